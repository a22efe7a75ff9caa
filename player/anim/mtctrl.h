// The motion engine: a fighter's animated model.
//
// A model is a compiled-in part tree (MT_TREE) over the meshes of a scene file.
// Its rows carry translation, rotation and scale sources: a positive source names
// an entry of the model's static tables, a negative one a channel of the motion
// (channel -n - 1). Motions are key lists: each key is a pose (a value triple per
// channel) reached in a number of frames; the engine steps every channel from the
// current value toward the key's pose in half-steps (two per frame), rotations the
// shorter way round, and moves on to the next key when the current one is
// reached. Once per frame MTCalc computes every linked part's matrix and world
// position and the depth of its draw node; the drawing process draws the parts
// through MTPut.
//
// Three numbering spaces name a model's parts:
//   row:        position in the model's row table (tree order, from 0); the child
//               list holds rows counted from 1;
//   part index: the number by which the rest of the game names a part (attack
//               part, accessories, hand models); the part map turns it into a row;
//   scene part: the mesh in the scene database, the model's scene id OR the row's
//               scene part number.
// Model units are scaled by 32 into arena units by the root of the model.
#pragma once

#include <array>
#include <cstdint>

#include "effect/Draw.h"
#include "player/damKind.h"
#include "player/player.h"

constexpr int MT_PART_MAX = 128;     // rows, part indices and channels of a model
constexpr int MT_CHILD_MAX = 256;    // bytes of the child list
constexpr int MT_POSE_CHANNELS = 19; // channels of a compiled-in pose
constexpr int MT_FLASH_MAX = 128;    // light-flash entries (plus the end entry)

// Part flags (MT_PART::flag).
enum : uint16_t {
    MT_OPAQUE = 1,       // drawn opaque, sorted by the depth of its centre
    MT_LINK = 2,         // the part and its subtree are computed
    MT_TRANSLUCENT = 4,  // drawn with its alpha, sorted by its farthest box corner
    MT_NOSHADE = 8,      // drawn without shading
    MT_NSP = 0x10,       // drawn through the part display's both-sides variant
    MT_TURNED = 0x20,    // its own frame (its matrix, its mesh) turned half round about its y axis;
                         // its children hang from the frame before the turn
};

// One row of a model.
struct MT_PART {
    int16_t part;     // scene part number, 0: no mesh
    uint16_t flag;    // MT_* flags
    int8_t trans;     // translation source: n > 0 static entry n, n < 0 channel -n-1, 0 none
    int8_t rotate;    // rotation source
    int8_t scale;     // scale source (only the first value is applied)
    uint8_t child;    // start of the row's children in the child list
};

// A compiled-in model tree; every member points to compiled-in arrays named by
// the model file's stem (chanelNump1scn, objectNump1scn, mtdp1scn, ...).
struct MT_TREE {
    const int32_t* chanelNum;
    const int32_t* objectNum;
    const MT_PART* mtd;
    const float (*trans)[3];   // static translations, used from index 1
    const float (*rotate)[3];  // static rotations in degrees (x, y, z), from index 1
    const float (*scale)[3];   // static scales, from index 1
    const uint8_t* chield;     // child list: 1-based rows, 0 ends a row's children, 255 the list
    const uint8_t* change;     // part map: part index -> row
};

// A key pose: one value triple per channel and one reserved zero word. A rotation
// channel holds angles in degrees applied about Z (first), Y and X; channel 0 is
// the root row's translation; a scale channel's first value is a uniform scale.
struct MOT_AP {
    float ch[MT_POSE_CHANNELS][3];
    int32_t reserved;
};

// One key of a key list. The list ends with the row {null, back, loop}: loop 0
// ends the motion; any other loop continues at the row `back` rows before the end
// row (back 1 is the last key), or at the first key when back is 0 or reaches past
// the start.
struct MOT_ANIM {
    const MOT_AP* pose;  // null in the end row
    int16_t frames;      // frames to reach the pose; `back` in the end row
    int16_t flags;       // MTK_* key flags; `loop` in the end row
};

// Motion key flags, read while the key is the current one.
enum : uint16_t {
    MTK_ATTACK = 1,        // close attack active at the attack part; throw and hold steps
    MTK_RELEASE = 2,       // release cue of a special move
    MTK_SPEED = 4,         // take the action speed
    MTK_BRANCH = 8,        // combo branch point
    MTK_COMMAND = 0x10,    // a queued special-move command is taken here
    MTK_COMBO = 0x20,      // combo cue
    MTK_CUE40 = 0x40,      // general cue: hand pairs, throw steps, win-pose events
    MTK_CUE80 = 0x80,
    MTK_CUE100 = 0x100,
    MTK_CUE200 = 0x200,
    MTK_CUE400 = 0x400,
    MTK_BODY = 0x800,      // body attack: one per action
    MTK_VOICE = 0x1000,    // attack voice
};

// A fighter's motion table: a key list per action number.
using MOT_TBL = std::array<const MOT_ANIM*, ACTION_NUM>;

// Model, scene, face and effect-model files of a fighter and costume.
struct MODEL_DATA {
    const MT_TREE* tree;
    const char* scene;       // scene file
    const char* face;        // face-texture set, or null
    const char* effect;      // effect-model scene, or null
    const char* effectTex;   // effect-model texture set, or null
};

// Light-flash entry. The list ends with an entry whose part index is -1; part
// index 0 as the first entry means every part.
struct MT_LIGHT_ANIM {
    int32_t part;           // part index
    int16_t frames;         // frames the entry plays at most
    int16_t endState;       // -2 ends shaded, -1 ends unshaded, other: unchanged
    const int8_t* pattern;  // 1 shaded, 0 unshaded (lit up); -1 stop, -2 start again
};

struct MT_DATA;

// The draw node of one row.
struct MT_DRAW_NODE {
    DRAW_LIST head;       // kind 16
    float ref[3];         // world position of the centre (opaque) or farthest corner
    float point[8][4];    // model space: the 8 box corners (translucent) or the centre
    MT_DATA* owner;
    int32_t row;
};

// The motion work of one model.
struct MT_DATA {
    float rootPos[3];          // arena units
    float rootRot[3];          // degrees about X, Y, Z
    float rootScale[3];
    int32_t fighter;
    int32_t sceneId;
    int16_t faceTexSet;        // replacement-texture set of the faces, -1 none
    int16_t faceNum;           // face frames
    const int16_t* faceList;   // face frame -> frame of the face-texture set
    int32_t stepDone;          // half-steps done in the current key
    int32_t stepNum;           // half-steps of the current key (0 when reached)
    const MOT_ANIM* firstKey;
    const MOT_ANIM* nowKey;
    MT_LIGHT_ANIM* lightList;  // the running light flash, null when none
    int32_t chanelNum;
    int32_t objectNum;
    MT_PART mtd[MT_PART_MAX];
    float trans[MT_PART_MAX][3];
    float rotate[MT_PART_MAX][3];
    float scale[MT_PART_MAX][3];
    uint8_t chield[MT_CHILD_MAX];
    uint8_t change[MT_PART_MAX];
    MT_DRAW_NODE node[MT_PART_MAX];
    float pos[MT_PART_MAX][3];          // world position of each part index
    float matrix[MT_PART_MAX][16];      // model-to-world matrix of each part index
    int32_t alpha[MT_PART_MAX];         // per part index
    int32_t rowPart[MT_PART_MAX];       // part index of each row
    float step[MT_PART_MAX][3];         // per channel, per half-step
    float value[MT_PART_MAX][3];        // per channel
    uint8_t rotFlag[MT_PART_MAX];       // 1: the channel is a rotation
};

extern MT_DATA mt1data;
extern MT_DATA mt2data;
extern MT_LIGHT_ANIM mtFlashData1P[MT_FLASH_MAX + 1];
extern MT_LIGHT_ANIM mtFlashData2P[MT_FLASH_MAX + 1];

// The character animation's globals back to their program-start values: both
// motion works and light-flash buffers empty, the accessory switches
// (accessoryFlag, accTamuronFlag, accOndreiFlag, accBrondFlag, accPlaneAng) and
// hand-item state cleared, both sides' accessory pools empty with their fill
// points at the start.
void animReset();

// Compiled-in data (the data units).
extern const MODEL_DATA modelData[FIGHTER_NUM][4];
extern const int16_t* const changeFaceDataP[FIGHTER_NUM][4];
extern const MOT_TBL motP1Tbl, motP2Tbl, motP3Tbl, motP4Tbl, motP5Tbl, motP6Tbl, motP7Tbl,
    motP8Tbl, motP9Tbl, motPATbl, motPBTbl, motPCTbl, motPDTbl;
// Dorak's pose of the opening fight's first shot: hovering, head bowed, arms
// spread low and open, the right knee drawn up (one key, then the end row).
extern const MOT_ANIM motp3demo1Anim[2];
// The motion table of each fighter, in roster order.
extern const MOT_TBL* const motTblP[FIGHTER_NUM];
// Reaction tables shared by the damage, guard and throw code.
constexpr int MOT_DM_NUM = DAM_KIND_NUM;                      // hit reactions, by damage kind
constexpr int MOT_DT_NUM = DAM_THROW_NEGATIVE - DAM_THROW + 1;  // thrown, by throw kind from DAM_THROW
extern const std::array<const MOT_ANIM*, MOT_DM_NUM> motDMTbl;
extern const std::array<const MOT_ANIM*, MOT_DT_NUM> motDTTbl;
extern const std::array<const MOT_ANIM*, FIGHTER_NUM> motNGTbl;  // normal guard
extern const std::array<const MOT_ANIM*, FIGHTER_NUM> motSGTbl;  // special guard
extern const std::array<const MOT_ANIM*, FIGHTER_NUM> motAGTbl;  // avoid

// ---- loading ---------------------------------------------------------------------
// Loads and sets up the model of a fighter and costume. A scene or face file that
// cannot be read, or a model that fails MTValidateTree, is a fatal data error.
// Returns -1 (nothing loaded) when the fighter or costume is out of range, else 0.
int MTInit(MT_DATA* mt, int fighter, int costume);
// Sets up a model from a tree and an already loaded scene (the part of MTInit
// after the files are read). -1 when the tree fails MTValidateTree.
int MTSetupModel(MT_DATA* mt, const MT_TREE* tree, int sceneId, const char* name);
// Checks a tree before it is copied into a motion work: 1..19 channels, 1..128
// parts, every source within the static entries copied or the channels, a part
// map that is a permutation of the rows, a child list that ends within 256 bytes
// and forms a forest (no row is a child twice, no cycle, the root row is nobody's
// child). Returns 0, or -1 after a message naming `name`.
int MTValidateTree(const MT_TREE* tree, const char* name);

// ---- motion ----------------------------------------------------------------------
void MTSetAnim(MT_DATA* mt, const MOT_ANIM* list);
void MTSetAngle(MT_DATA* mt, const MOT_ANIM* key);
void MTDiff(MT_DATA* mt, const MOT_AP* pose, int16_t frames);
int MTStep(MT_DATA* mt, int frames);
int MTChangeAnim(MT_DATA* mt, int frames);
// The flags of the current key (0 while no key list runs).
inline int MTKeyFlags(const MT_DATA* mt) { return mt->nowKey ? uint16_t(mt->nowKey->flags) : 0; }

// Angle helpers (degrees): wrap180 into [-180, 180), wrap360 into [0, 360); a value
// that 360 cannot change (too large, infinite or not a number) gives 0.
float setRotDiff(float v);
float setRotDiff2(float v);

// ---- computing and drawing -------------------------------------------------------
void MTCalc(MT_DATA* mt);
void MTCalcSub(MT_DATA* mt, int row);
void MTCalcPart(MT_DATA* mt, int part, const float* pos, const float* rot, const float* scale);
int MTCheck(MT_DATA* mt, int row);
// The frame part `part`'s children hang from: its matrix with a turned row's
// turn undone (exactly). Without such a part, the identity.
void MTFrameMatrix(const MT_DATA* mt, int part, float* out);
void MTPut(DRAW_LIST* node);

// ---- part flags and alpha --------------------------------------------------------
// Flags, then part indices, ended by 0.
void MTLink(MT_DATA* mt, int flags, ...);
void MTUnlink(MT_DATA* mt, int flags, ...);
void MTSetAlpha(MT_DATA* mt, int part, int alpha);
int MTGetAlpha(MT_DATA* mt, int part);

// ---- light flash -----------------------------------------------------------------
int MTSetLightAnim(MT_DATA* mt, const MT_LIGHT_ANIM* list, int side);
void MTFinLightAnim(MT_DATA* mt);
void mtLightAnimTask(void* work);

void vec3Init(float (*v)[3], int count);
