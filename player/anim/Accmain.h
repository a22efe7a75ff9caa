// The accessory framework: the secondary motion of hair, cloth, tails and wings.
//
// An accessory is one mesh of a fighter's model whose vertices are edited in
// place every frame. A few *base* vertices chase the motion of the body with a
// lag; their distance to an anchoring *keep* vertex is held within limits;
// further *around* vertices follow the base vertices they are linked to; and the
// face planes of every triangle touching a moved vertex are recomputed.
//
// One accessory process per fighter (accessoryTask, type 40) runs the fighter's
// own routine from accFunc, which sets its accessories up with mimeDataInit and
// composes the per-frame operations below. The same process runs the plane
// operation (the fighter's body swapped group by group for an alternative set of
// parts while a special move holds it), and this unit owns the hand models.
//
// Buffers come from fixed per-side pools that are emptied when the side's
// accessory process starts; an accessory that does not fit is refused (with a
// debug message) and its routine then leaves it alone.
#pragma once

#include <cstdint>

struct PL_DATA;
struct MT_DATA;
struct NGR_PART;

// ---- descriptions ------------------------------------------------------------------

// Description flags (MIME_DATA::flag).
enum : uint8_t {
    MIME_NSP = 1,       // drawn through the both-sides part display; planes not recomputed
    MIME_SCALE099 = 2,  // the part's scale triple is set to 0.99 at set-up
    MIME_RATED = 4,     // the rated chase: target = rate x lag, eased by (1/4, 1/4, 1/16)
};

// One around vertex of a description: the vertex, up to two base vertices it
// hangs on (-1: none) and their weights. 12 bytes.
struct MIME_AROUND_DATA {
    int8_t vertex;
    int8_t link1;
    int8_t link2;
    float weight1;
    float weight2;
};
static_assert(sizeof(MIME_AROUND_DATA) == 12, "around record layout");

// The compiled-in description of one accessory.
struct MIME_DATA {
    uint8_t part;                      // part index of the mesh in the fighter's model
    uint8_t baseNum;                   // b
    uint8_t aroundNum;                 // a
    uint8_t flag;                      // MIME_* flags
    const int8_t* base;                // b vertex numbers
    const int8_t* keep;                // b anchor vertices (read unsigned), or null: no length limits
    const float (*affect)[3];          // b per-axis chase rates
    const MIME_AROUND_DATA* around;    // a records
    const uint8_t* move;               // b + a vertex numbers: base, then around
    float scaleA[3];                   // kept with the description, not read
    float scaleB[3];
};

// ---- working records -----------------------------------------------------------------

// One base vertex.
struct MIME_BASE {
    float rest[4];     // rest position (model space), w = 1
    float world[3];    // world position of the rest position
    float disp[3];     // its world displacement since the previous frame
    float spare0[3];
    float offset[3];   // the vertex sits at rest + offset
    float spare1[3];
    float length;      // rest distance to the keep vertex (with a keep list)
};

// One around vertex.
struct MIME_AROUND {
    float* vertex;     // the vertex in the mesh
    float rest[3];
    float* link1;      // null: no link
    float* link2;
    float rest1[3];
    float rest2[3];
    float dist1;       // rest distances (kept for the routines)
    float dist2;
};

constexpr int MIME_TRI_ROW = 17;  // per moving vertex up to 16 triangles and -1

// The state of one accessory, kept on its routine's stack.
struct MIME_WORK {
    NGR_PART* part;             // null: the accessory was refused
    MIME_BASE* base;
    MIME_AROUND* around;
    float* matrix;              // the part's matrix in the motion work
    float front1[2][4];         // mean of box corners 1, 3, 5, 7 and of 0, 2, 4, 6
    float frontVec1[4];         // the part's +x axis in the world
    float front2[2][4];         // mean of box corners 2, 3, 6, 7 and of 0, 1, 4, 5
    float frontVec2[4];         // the part's +y axis in the world
    float prevPos[3];           // world position of the part last frame
    float* pos;                 // the part's world position in the motion work
    float disp[3];              // displacement of the part since last frame
    float* depth;               // depth of the part's draw node
    int16_t (*triRow)[MIME_TRI_ROW];
    int16_t* triList;           // distinct triangles, ended by -1
};

// ---- per-side pools -------------------------------------------------------------------

constexpr int MIME_BASE_POOL = 112;
constexpr int MIME_AROUND_POOL = 252;
constexpr int MIME_ROW_POOL = 364;
constexpr int MIME_TRI_POOL = 366;

extern MIME_BASE baseData1P[MIME_BASE_POOL], baseData2P[MIME_BASE_POOL];
extern MIME_AROUND aroundOrgPos1P[MIME_AROUND_POOL], aroundOrgPos2P[MIME_AROUND_POOL];
extern int16_t buildTriNum1P[MIME_ROW_POOL][MIME_TRI_ROW], buildTriNum2P[MIME_ROW_POOL][MIME_TRI_ROW];
extern int16_t calcSpeData1P[MIME_TRI_POOL], calcSpeData2P[MIME_TRI_POOL];
// Fill points of the pools.
extern MIME_BASE* baseDataP1P;
extern MIME_BASE* baseDataP2P;
extern MIME_AROUND* aroundOrgPosP1P;
extern MIME_AROUND* aroundOrgPosP2P;
extern int16_t (*buildTriNumP1P)[MIME_TRI_ROW];
extern int16_t (*buildTriNumP2P)[MIME_TRI_ROW];
extern int16_t* calcSpeDataP1P;
extern int16_t* calcSpeDataP2P;

// Empties a side's pools (the accessory process does it when it starts).
void mimePoolReset(int side);

// ---- command words ----------------------------------------------------------------------

// Accessory command words, one per side: moves, shared actions, the match flow
// and the demos OR in start and end bits; the accessory routines read and clear
// them.
extern int32_t accessoryFlag[2];
extern int32_t accTamuronFlag[2];
extern int32_t accOndreiFlag[2];
extern int32_t accBrondFlag[2];

// accessoryFlag bits.
enum : int32_t {
    ACC_PLANE_START = 1,   // start the plane operation
    ACC_PLANE_END = 2,     // end it
    ACC_FOLLOW_START = 4,  // gated pieces: snap to rest, then follow in every view
    ACC_FOLLOW_ON = 8,     // gated pieces follow in every view
    ACC_FOLLOW_STOP = 0x10,// gated pieces: snap to rest, stop following
};

// Angles about X and Y (degrees) at which the alternative parts stand, per side;
// written by the special move that starts the plane operation.
extern float accPlaneAng[2][2];

// ---- routines ---------------------------------------------------------------------------

using ACC_FUNC = void (*)(PL_DATA* pl);
// The accessory routine of each fighter; each takes the record and loops forever.
extern const ACC_FUNC accFunc[13];

void accRavo(PL_DATA* pl);
void accSolen(PL_DATA* pl);
void accDorak(PL_DATA* pl);
void accTamuron(PL_DATA* pl);
void accVorlash(PL_DATA* pl);
void accLirel(PL_DATA* pl);
void accOndrei(PL_DATA* pl);
void accZhal(PL_DATA* pl);
void accBrond(PL_DATA* pl);
void accIkarumi(PL_DATA* pl);
void accNessa(PL_DATA* pl);
void accFenro(PL_DATA* pl);
void accYlvane(PL_DATA* pl);

// The accessory process (type 40, priority 112), created by the fighter process
// with the fighter record as its argument.
void accessoryTask(void* work);

// ---- set-up ----------------------------------------------------------------------------

// Hands the accessory its base, around and triangle-row space from the side's
// pools. 0, or -1 (and nothing taken, a debug message) when a pool has no room.
int getMimeWorks(PL_DATA* pl, MIME_WORK* work, const MIME_DATA* data);
// Sets up one accessory: the mesh, its draw variant and scale, the pointers into
// the motion work, the pool space, the triangle rows and list, the rest points
// and the front points. 0, or -1 when the accessory is refused: its mesh is
// missing, a vertex number lies outside the mesh, or the side's pools have no
// room. A refused accessory has a null part and every operation leaves it alone.
int mimeDataInit(const MIME_DATA* data, MIME_WORK* work, PL_DATA* pl);
void accInitBasePoint(NGR_PART* part, const MIME_DATA* data, const float* matrix, MIME_BASE* base);
void accInitAroundPoint(NGR_PART* part, const MIME_DATA* data, MIME_AROUND* around);
void accInitFrontPoint(NGR_PART* part, float (*first)[4], float (*second)[4]);

// ---- per frame ----------------------------------------------------------------------

// The part's box directions (its +x and +y faces) in the world, through `frame`
// when given (a turned part's frame before the turn), else the part's matrix.
void getFrontVect(MIME_WORK* work, const float* frame = nullptr);
void getBaseVect(MIME_BASE* base, const float* matrix, int count);
void getPartsVect(float* prev, float* disp, const float* cur);
// The lagging chase of the base vertices.
void movePartData(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* matrix);
// offset -= offset x rate, vertex = rest + offset (rate 1: at rest at once).
void movePartData0(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, float rate);
// Keeps each base vertex between (1 - shrink) and (1 + stretch) times its rest
// distance from its keep vertex.
void setLimitLength(NGR_PART* part, const MIME_DATA* data, MIME_BASE* base, float shrink, float stretch);
void checkMinMaxCube(float (*bbox)[3], const float* point);
void checkMinMaxCubeS(float (*bbox)[3], const float (*vertex)[3], const int8_t* list, int count);
void moveAroundData(MIME_AROUND* around, const MIME_DATA* data);
void calcSpeNormal(NGR_PART* part, const MIME_DATA* data, const int16_t* triList);
void copyVertSpe(NGR_PART* src, NGR_PART* dst, const int16_t* triList, const MIME_DATA* data);

// ---- helpers -------------------------------------------------------------------------

// Appends the triangle unless the first `count` entries hold it; the new count.
int setSpeData(int16_t* list, int count, int16_t tri);
// 1 when the view is in the list (ended by a negative value), else 0.
int checkCameraView(int32_t view, const int32_t* list);
float setMax(float value, float limit);
// The row of part b takes the translation, rotation and scale sources of the row
// of part a.
void rotationCopy(MT_DATA* mt, int a, int b);
// Computes row r (counted from 1) and its subtree under the matrix of part p.
void calcAccFirst(MT_DATA* mt, int p, int r);

// ---- plane operation -------------------------------------------------------------------

// Lists of the plane operation, per fighter (a null 14th entry): signed bytes,
// entry 0 is -1, entry 1 is 0, then groups of entries separated by 0, and a final
// -1. The plane list holds the alternative parts (entry 2 their root), the
// default list the parts they replace, the change list the flags to link.
extern const int8_t* const planeDataP[14];
extern const int8_t* const defaultDataP[14];
extern const int8_t* const changeDataP[14];
// Brond's body, left-arm and right-arm sets; changeDataBrondP[3] holds the unlink
// flags of his generic lists.
extern const int8_t* const planeDataBrondP[3];
extern const int8_t* const defaultDataBrondP[3];
extern const int8_t* const changeDataBrondP[4];
extern const float planeOffsetPos[13][3];

// Runs the plane operation until flag 2 of *flag ends it, then clears flags 1
// and 2. It spans many frames.
void planeOperate(PL_DATA* pl, int32_t* flag);
void planeOperateBrond(PL_DATA* pl, int32_t* flag);

// ---- hands ------------------------------------------------------------------------------

// Per fighter the right and left hand lists: part indices ended by -1; entry 0
// is the base hand of the ordinary model, entry n hand model n.
extern const int16_t* const changeRHandDataTbl[13];
extern const int16_t* const changeLHandDataTbl[13];
// Per side and hand (0 right, 1 left): the model shown and the number of models.
extern int32_t nowHandData[2][2];
extern int32_t maxItemNum[2][2];

// Both hands back to model 0; every model takes the transform of its base hand.
void initHandPart(PL_DATA* pl);
// One hand (0 right, 1 left) to model n: 0 when n is not below the hand's model
// count, else 1 << hand.
int changeHandPartCore(PL_DATA* pl, int hand, int n);
// Both hands: the OR of the two results.
int changeHandPart(PL_DATA* pl, int n);

// ---- descriptions of the fighters -----------------------------------------------------

extern const MIME_DATA mimeRavo[2];
extern const MIME_DATA mimeSolen[2];
extern const MIME_DATA mimeDorak[1];
extern const MIME_DATA mimeVorlash[1];
extern const MIME_DATA mimeIkarumi[2];
// Brond's two sliding rods (parts 25 and 42), moved by his machines.
extern const MIME_DATA mimeBrond[2];

// The legs' push of Solen's and Ikarumi's pieces: belong pairs {vertex, class}
// ended by a pair of class 5, and the parameters P0..P11.
extern const uint8_t solenMoveBelong[][2];
extern const uint8_t ikarumiMoveBelong[][2];
extern const float solenMimeRate[12];
extern const float ikarumiMimeRate[12];
