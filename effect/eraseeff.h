// The effects of shots that meet (clash) or are stopped without a partner
// (vanish), and the building blocks they are made of.
//
// A move whose shot is stopped asks for an effect at the spot (shotOutSel,
// shotOutSel2). The request travels in one of eight work slots
// (ERASE_EFF_DATA) to a process of type 33 (eraseEffTask), which runs the
// routine the selection tables chose by the elements of the shots (the owners'
// fighter numbers) and by the moves that fired them. A routine copies what it
// needs from its slot, frees it, and runs its sprites to their end.
//
// The building blocks are caller-owned work records with a set-up, a per-frame
// step that says whether anything is left, and an erase:
// - a lone sprite (LONE_WORK) whose growth and fade come from a row of
//   effLoneType, and the runners operateLone / 2 / 3 made of them;
// - a fan of flames (FIRE_WORK): chains of sprites led by a flying head, from a
//   row of effFireType, and the variant whose flames change heading at random;
// - the talisman torn into eight triangles or cut into two halves, eight ice
//   shards, the light burst of eight sprites, and a dot cloud run as a process.
//
// Angles are 12-bit (4096 to a turn); degrees = angle x 0.087890625, and cos and
// sin are taken of (degrees - 180) x -1, so angle 0 points along -x and 1024
// along +y.
#pragma once

#include <cstdint>

#include "effect/Effect.h"

// ---- requests ------------------------------------------------------------------------

struct ERASE_EFF_DATA;
using ERASE_EFF_FUNC = void (*)(ERASE_EFF_DATA*);

// One request for a clash or vanish effect.
struct ERASE_EFF_DATA {
    float pos[3];         // where the effect starts
    float vel[3];         // the shot's velocity, or zero
    uint16_t dir;         // the shot's direction of travel (12-bit angle)
    int16_t side;         // side of the shot's owner: picks the scene slot of the sprites
    int16_t flags;        // bit 0 while the slot is taken
    int16_t mode;         // variant of the routine (0 normally)
    int32_t param;        // a routine argument (the owner's side, or twice a frame count)
    ERASE_EFF_FUNC func;  // the routine the process runs
};

constexpr int ERASE_EFF_MAX = 8;
extern ERASE_EFF_DATA eraseEffData[ERASE_EFF_MAX];

// The selection tables. Rows and columns are elements, in roster order (the
// owner's fighter number).
constexpr int ERASE_ELEMENTS = 13;
// Clash of two plain shots: [this shot's element][the other's].
extern const ERASE_EFF_FUNC eraseBothEffFunc[ERASE_ELEMENTS][ERASE_ELEMENTS];
// Vanish of a plain shot.
extern const ERASE_EFF_FUNC eraseEffFunc[ERASE_ELEMENTS];
// Clash or vanish of a move shot; row 1 for the moves of eraseEffMeddleType.
extern const ERASE_EFF_FUNC meddleEffFunc[2][ERASE_ELEMENTS];
// Bitmaps by move number (bit n of word n / 32): moves that never show an effect
// of their own, and moves that take the second row of meddleEffFunc.
extern const uint32_t eraseEffMeddle[6];
extern const uint32_t eraseEffMeddleType[6];
// The other move's numbers that make a fire or wind move shot show Roll from
// both sides; ends with -1.
extern const int16_t eraseeffOtherOn[];

// Frees every slot (once per match, and when a demo starts); processes still
// running are not stopped.
void initEraseEffWork();
// The first free slot, taken (flags bit 0); null when all 8 are taken.
ERASE_EFF_DATA* searchEraseEffWork();
void freeEraseEffWork(ERASE_EFF_DATA* slot);
// Takes a slot from within a process: up to 4 attempts, waiting one frame after
// each failure; null after the fourth.
ERASE_EFF_DATA* waitEraseEffWork();
// Creates the effect process (type 33, or -33 to run within this pass when
// `now`) with a filled slot; when the process cannot be made the slot is freed.
// 1 when the process was made.
int startEraseEffTask(ERASE_EFF_DATA* slot, bool now);
// Starts a companion routine from a routine's own slot: takes a slot (as
// waitEraseEffWork), copies position, velocity, direction, side and param,
// sets the mode and routine, creates the process. 1 when started.
int startEraseEffCompanion(const ERASE_EFF_DATA* from, ERASE_EFF_FUNC func, int mode, bool now = false);

// 1 when a slot of a special move is a plain shot (class 2, the normal shot or
// the talisman).
int eraseEffPlainShot(const FA_DATA* slot);
// 1 when the move's bit is set in a bitmap.
int eraseEffMoveBit(const uint32_t* bitmap, int move);

// The slots the globals of this unit start from (every slot free).
void eraseEffReset();

// ---- frames and angles -------------------------------------------------------------------

// 1 when this frame runs for the objects of the game: time not stopped and not a
// held slow-motion frame.
int eraseEffRunning();
// cos and sin of a 12-bit angle.
void eraseEffCosSin(int angle, float* c, float* s);
constexpr float ERASE_DEG_PER_UNIT = 0.087890625f;
constexpr float ERASE_DEG_TO_RAD = 0.01745328f;

// ---- lone sprites ------------------------------------------------------------------------

struct LONE_TYPE {
    const EFFECT_INFO* sprite;
    int8_t table;        // fighter number whose table holds the row, 13 the common table
    int8_t life;         // growth phase, in half-frames of a moving sprite
    int8_t fade;         // fade phase in frames
    uint8_t frame;       // starting animation position
    int8_t colour;       // colour override (0x80 red, 0x40 green, 0x20 blue, 0x10 alpha; low 4 bits x 16)
    uint8_t alpha;
    uint8_t endAlpha;
    uint8_t step;        // largest alpha change per frame while fading
    int8_t offsetX, offsetY;
    int16_t rotation;    // >= 0: + direction in degrees; < 0: random below -rotation
    float scale1[2];     // starting scale (x 6.4 when written)
    float scale2[2];     // approached while growing
    float scale3[2];     // approached while fading
    float rate;          // scale moves 1/rate of the distance a frame; 0 at once
    int32_t endAnim;     // 1: the end animations when the growth phase ends
};
constexpr int LONE_TYPE_NUM = 40;
extern const LONE_TYPE effLoneType[LONE_TYPE_NUM];

struct LONE_WORK {
    EFF_WORK* sprite;    // null once gone
    float vel[3];
    int16_t fighter;     // fighter whose table holds the sprite, -1 the common table
};

// The scene slot of a sprite of a fighter's table for a side: the side's own
// player first, then the other; 2 (common) when neither is that fighter or the
// side is neither 0 nor 1. `fighter` receives the matching fighter or -1.
int eraseEffSceneSlot(int table, int side, int16_t* fighter);

const LONE_TYPE* initLone(LONE_WORK* lone, const float* source, const float* vel, int16_t dir, int type, int side);
int doLone(LONE_WORK* lone);
void eraseLone(LONE_WORK* lone);
void operateLone(ERASE_EFF_DATA* slot, int type, int16_t dir);
void operateLone2(ERASE_EFF_DATA* slot, int type1, int type2, int16_t dir);
void operateLone3(ERASE_EFF_DATA* slot, int type, int16_t dir, int frames);

// ---- flame fans ------------------------------------------------------------------------

struct FIRE_TYPE {
    const EFFECT_INFO* sprite;
    int32_t table;
    float speed;
    float drift;         // a head's y velocity approaches -drift
    int16_t hold;
    int16_t rotation;    // degrees added to every heading
    int16_t delay;       // a head starts after 1..delay frames
    int16_t flags;       // FIRE_* bits
    uint8_t colour[4];
    float scale[2];
    float scaleStep[2];
};
enum : int16_t {
    FIRE_END_ANIM = 0x1,
    FIRE_FADE_16 = 0x2,
    FIRE_FADE_8 = 0x4,
    FIRE_FADE_32 = 0x8,
    FIRE_GROW = 0x10,
    FIRE_SHRINK = 0x40,
    FIRE_REMOVE_HEAD = 0x100,
    FIRE_BEHIND = 0x200,
    FIRE_NO_DRIFT = 0x400,
};
constexpr int FIRE_TYPE_NUM = 12;
extern const FIRE_TYPE effFireType[FIRE_TYPE_NUM];

struct FIRE_ELEM {
    EFF_WORK* sprite;
    float pos[3];
    float vel[3];
    float spin;
    float spinSpeed;
    int8_t delay;        // heads: frames (in steps of 2) before showing, then the age below 0
    int8_t step;         // frames (in steps of 2) to the next animation step
};
// A fan of at most FIRE_ELEM_MAX sprites (every routine stays within it).
constexpr int FIRE_ELEM_MAX = 16;
struct FIRE_WORK {
    FIRE_ELEM elem[FIRE_ELEM_MAX];
    uint8_t count;
    uint8_t length;
    uint8_t type;
    uint8_t endFlags;
};

void initFire(FIRE_WORK* fire, const float* source, const float* vel, int16_t dir, int count, int length, int type,
              int side);
int doFire(FIRE_WORK* fire);
void eraseFire(FIRE_WORK* fire);
void initRandRun(FIRE_WORK* fire, const float* source, const float* vel, int16_t dir, int count, int length, int type,
                 float* speed, int32_t* timers, int side);
int doRandRun(FIRE_WORK* fire, float speed, int elapsed, int32_t* timers);
void eraseRandRun(FIRE_WORK* fire);

// ---- talisman, ice, light and dots -------------------------------------------------------

struct FU_PIECE {
    float pos[3];
    float vel[3];
    float rot[3];
    int8_t spin[2];
    int8_t life;         // halves only
    uint8_t timer;       // first piece: frame timer
    uint8_t slot;        // first piece: scene slot of the talisman texture
};
struct ICE_SHARD {
    float pos[3];
    float vel[3];
    float rot[3];
    uint8_t alpha;
    int8_t spin[2];
    uint8_t timer;       // first shard: frame timer
};
struct LIT_SPRITE {
    EFF_WORK* sprite;
    float pos[3];
    float vel[3];
    uint8_t phase;       // 0..71
    uint8_t kind;        // 0..3
    uint8_t trail;
    int8_t life;         // first entry: the life counter
};

extern const float effGohuPolyPos[8][3][3];
extern const float effGohuTexUV[8][3][2];
extern const float effGohuPolyOffs[8][2];
extern const float effGohuPolyPos2[2][3][3];
extern const float effGohuTexUV2[2][3][2];
extern const float effIcePolyPos[4][3];
extern const float tracerOffset[36][4];

// The scene slot of Tamuron's textures for a side (see the talisman routines).
int fuSceneSlot(int side);
void initFu(FU_PIECE* pieces, const ERASE_EFF_DATA* slot);
int doFu(FU_PIECE* pieces);
void initFu2(FU_PIECE* halves, EFF_WORK* puffs, const ERASE_EFF_DATA* slot);
int doFu2(FU_PIECE* halves, EFF_WORK* puffs);
void initIcePoly(ICE_SHARD* shards, const ERASE_EFF_DATA* slot);
int doIcePoly(ICE_SHARD* shards);
void initLit(LIT_SPRITE* burst, const ERASE_EFF_DATA* slot, float* size, int count);
int doLit(LIT_SPRITE* burst, float* size, int count);
void eraseLit(LIT_SPRITE* burst, int count);
DOTS* setEffDots(const float* pos, int count, int kind);
void goDotTask(const ERASE_EFF_DATA* slot, int kind, int frames);

// ---- the routines ---------------------------------------------------------------------------

// Every routine the tables name, and the few reached only from other routines.
#define KS_ERASE_EFF_ROUTINES(X)                                                                           \
    X(Exp) X(ExpL) X(ExpFu) X(ExpSwv) X(VapBsmk) X(FpowSpk) X(FpowWnd) X(FpowLit) X(FpowDrk)               \
    X(Ibrk) X(IbrkSpk) X(IbrkFu) X(IbrkGrv) X(IbrkWnd) X(IbrkLit) X(IbrkBom) X(IbrkDrk) X(IbrkSwv)         \
    X(IbrkSL) X(IbrkSS) X(IbrkPoly)                                                                        \
    X(Spk) X(SpkFu) X(SpkGrv) X(SpkLit) X(SpkBom) X(SpkSwv) X(SpkSpl) X(SpkL) X(SpkL2)                     \
    X(Fu) X(FuWnd) X(FuLit) X(FuBom) X(FuDrk) X(FuSwv) X(FuWbst) X(FuL) X(FuL2) X(TimFu)                   \
    X(Grv) X(GrvLit) X(GrvBom) X(GrvDrk) X(GrvWbst) X(GrvL) X(GrvL2)                                       \
    X(Wnd) X(WndLit) X(WndSwv) X(WndSpl) X(WndL)                                                           \
    X(Lit) X(LitBom) X(LitSwv) X(LitSpl) X(LitL)                                                           \
    X(Tim) X(TimSL) X(TimSS)                                                                               \
    X(Bom) X(BomDrk) X(BomSwv) X(BomWbst) X(BomH) X(BomT)                                                  \
    X(Drk) X(DrkSpl) X(DrkL)                                                                               \
    X(Swv) X(SwvSpl) X(SwvL) X(SwvL2)                                                                      \
    X(Wbst) X(WbstM) X(WbstS) X(WbstF) X(WbstF2) X(WbstR)                                                  \
    X(Roll) X(demoBomb) X(Dot) X(testEffect) X(TimSpl) X(SpkTim) X(LitTim)

#define KS_ERASE_EFF_DECL(name) void name(ERASE_EFF_DATA* slot);
KS_ERASE_EFF_ROUTINES(KS_ERASE_EFF_DECL)
#undef KS_ERASE_EFF_DECL
