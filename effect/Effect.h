// The effects services the fighters use: effect sprites from effect-info rows,
// polygons, lines, particle clouds, flashes, and the effects started when shots
// meet or vanish.
//
// The records belong to the effects; callers hold pointers to them, or hold an
// effect record of their own (EFF_WORK, for example on a process's stack) that
// effectSet lists. Callers write only the fields documented below after making a
// record. A record that effectSet listed for a process is dropped from the draw
// lists, without being read again, once that process has ended or been killed.
//
// Until the effects land the pools are not here: the makers of pooled records
// return null (which every caller must already expect, the pools being finite),
// the effect-info tables hold only empty rows (so effectSet makes nothing for
// them) and the rest do nothing.
#pragma once

#include <cstdint>

#include "effect/Draw.h"

struct LINE;
struct FA_DATA;
struct PL_DATA;

// One frame of an effect: the frame rectangle on a texture of an effect scene.
struct EFFECT_COORD {
    float x, y;             // centre of the frame rectangle in sprite units
    int16_t u, v;           // texel position
    int16_t width, height;  // texel size; negative mirrors the frame
    uint8_t divisor;        // texels per sprite unit
    uint32_t texture;       // texture number within the effect scene (2001 on)
};

// One row of an effect-info table (compiled-in data).
struct EFFECT_INFO {
    const EFFECT_COORD* coord;  // frame table; null marks an empty row
    const uint8_t* anim[4];     // animation string of each layer
    const uint8_t* animEnd[4];  // end animation of each layer
    uint32_t flags;             // EFF_* bits the row gives its effects
    const char* name;
};

// Flag bits of an effect record (EFF_WORK::flags).
enum : uint32_t {
    EFF_TRANSLUCENT = 0x1,   // listed in the translucent list
    EFF_HIDDEN = 0x40,       // not drawn, but animated and called back
    EFF_TIME_STOP = 0x80,    // keeps running while time is stopped
    EFF_TIME_SLOW = 0x100,   // keeps running on the skipped frames of slow motion
    EFF_DEPTH_CURVE = 0x800,
    EFF_IN_USE = 0x10000,
};

// An effect sprite. Callers set position, colours, scale, rotation, alpha and the
// hidden bit after effectSet.
struct EFF_WORK {
    DRAW_LIST head;          // kind DRAW_KIND_EFFECT
    float pos[3];            // world position
    float screenX, screenY;  // written by the depth computation
    float depthBias;
    float viewPos[3];
    uint8_t color[4][4];     // RGBA of the corners: lower-left, lower-right, upper-right, upper-left
    float scaleX, scaleY;
    float rot;               // degrees
    float offsetX, offsetY;
    float rayOffset;
    int32_t slot;            // effect scene slot: 0 player 1, 1 player 2, 2 common, 3 stage
    const EFFECT_COORD* coord;
    const uint8_t* anim[4];
    const uint8_t* animEnd[4];
    uint16_t frame;
    int32_t age;
    int16_t alpha;           // 0..255, 255 opaque
    uint32_t flags;          // EFF_* bits
    void (*func)(EFF_WORK*); // per-frame callback
    uintptr_t work[5];       // owner words
};

// A textured triangle or quad of one frame. Callers fill bias, flags, vertices
// and colours after SetPolyFT3/SetPolyFT4 and place it with setPolyMatrix and
// decideSortPos.
struct POLY_WORK {
    DRAW_LIST head;
    float pos[3];
    float bias;              // added to the sort depth (larger: further back)
    float matrix[16];
    int32_t texture;         // -1 none
    int16_t alpha;
    int16_t flags;           // 0x2: removed after drawing also while time is stopped
    float vertex[4][3];      // model space
    float plane[4];
    float uv[4][2];
    uint8_t color[4][4];     // RGBA per corner
};

// A burst of moving line particles, and a cloud of moving sprite particles.
// Callers may move the centre (pos) and set bits of `state` (0x1: particles that
// leave their band are not renewed; the cloud's display bits 0x1, 0x2, 0x10 and
// 0x100 as the effect needs).
struct LINES {
    DRAW_LIST head;
    float pos[3];
    uint8_t point[32];
    float spawnRadius, keepRadius, speedAbs;
    float rot[3];
    float cone;
    float speed;
    float length;
    uint8_t color[2][4];
    uint16_t count;
    int16_t state;
};
struct DOTS {
    DRAW_LIST head;
    float pos[3];
    uint8_t point[32];
    float spawnRadius, keepRadius, speedAbs;
    float rot[3];
    float cone;
    float speed;
    EFF_WORK* sprite[32];
    uint8_t color[4];
    uint16_t count;
    int16_t state;
};

// The effect-info tables, each ended by a row named "END_EFFECT_INFO" (flags
// 0x200000). Moves pass the address of a row, so row numbers are fixed.
extern const EFFECT_INFO commonEffectInfo[20];
extern const EFFECT_INFO ravoEffectInfo[14];
extern const EFFECT_INFO solenEffectInfo[25];
extern const EFFECT_INFO dorakEffectInfo[15];
extern const EFFECT_INFO tamuronEffectInfo[29];
extern const EFFECT_INFO vorlashEffectInfo[21];
extern const EFFECT_INFO lirelEffectInfo[28];
extern const EFFECT_INFO ondreiEffectInfo[19];
extern const EFFECT_INFO zhalEffectInfo[14];
extern const EFFECT_INFO brondEffectInfo[22];
extern const EFFECT_INFO ikarumiEffectInfo[21];
extern const EFFECT_INFO nessaEffectInfo[22];
extern const EFFECT_INFO fenroEffectInfo[29];
extern const EFFECT_INFO ylvaneEffectInfo[10];

// Scene ids of the effect textures: player 1, player 2, common, stage.
extern int32_t effectSceneID[4];
// The last effect record and polygon made.
extern EFF_WORK* tmpEffectP;
extern POLY_WORK* tmpPolyP;

// The effects' globals back to their program-start values: both draw lists empty
// (the nodes still alive leave them, so the line and polygon pools are free), the
// polygon pool cleared, no last record or polygon, no effect-texture scenes and
// both effect-model sets empty.
void effectReset();

// An effect sprite from a row of an effect table, in the caller's record or (with
// null) a free one of the pool; null when none could be made (the row is empty,
// no pool record is free or the draw list refuses it). It lists the record,
// sets its frames from the row, all four corner colours and the alpha to 255,
// clears the callback and the counters and ORs the flags, the row's flags and
// EFF_IN_USE into the record's flags; position, scale and rotation are left as
// they were. A caller's record is listed for the calling process.
EFF_WORK* effectSet(EFF_WORK* work, const EFFECT_INFO* row, int sceneIndex, uint32_t flags);
// Switches a live record to another row.
void EffectChange(EFF_WORK* work, const EFFECT_INFO* row, int side);
// The texture id of a frame of an effect row.
int effTexture(const EFFECT_INFO* row, int frame, int sceneTexture, int16_t alpha);

// A textured triangle or quad for this frame (translucent when alpha is not 255);
// null when the pool is empty.
POLY_WORK* SetPolyFT3(const float* plane, const float* uvs, int texture, int16_t alpha);
POLY_WORK* SetPolyFT4(const float* plane, const float* uvs, int texture, int16_t alpha);
void setPolyMatrix(POLY_WORK* poly, const float* base, const float* trans, const float* rot, const float* scale);
void decideSortPos(POLY_WORK* poly, const float* trans, const float* vertices);
// The face plane (unit normal and distance) through the first three vertices,
// flipped when asked; the result stays valid until the next call.
const float* calcSpe(const float* vertices, int flip);

// A line between two points for this frame; null when the pool is full.
LINE* setLine(const float* points, const uint8_t* colour0, const uint8_t* colour1);
// A burst of moving line particles around a centre; null when none is free.
LINES* setLines(const float* centre, const void* unused, float nearDistance, float farDistance, const float* rot,
                float angle, int width, int value, const uint8_t* colour0, const uint8_t* colour1, int count);
// A cloud of moving particles; null when none is free.
DOTS* setDots(float x, float y, float z, const void* unused, float size, float range, float ax, float ay, float az,
              int count, float speed, const uint8_t* colour, int mode);
// A glow with five rays; null when none could be made.
EFF_WORK* setFlash(const float* position, int size, const uint8_t* colour, int hold, int alphaStep);
// The electric discharge effect at a position.
void initEmissonThunder(int side, const float* position, const float* rotation, int unused, int mode);
// The clash effect of a slot struck by another shot, and the vanish effect of a
// slot that struck a guard or a barrier.
void shotOutSel(FA_DATA* slot);
void shotOutSel2(FA_DATA* slot);
// The extra effect of the fighter's current win or lose pose.
void WinLostEffect(PL_DATA* pl);
// The charge effect process (type 21).
void EFChargeTask(void* work);

// The shot clash and vanish effect process (type 33, major 80).
void eraseEffTask(void* work);
// Loads the effect textures of a match: the common scene, both players' scenes
// and the stage's.
void readEffectTexture();
// Frees every slot of the shot clash and vanish effects (once per match).
void initEraseEffWork();
