// The effects services the fighters use: effect sprites from effect-info rows,
// polygons, lines, particle clouds, flashes, and the effects started when shots
// meet or vanish. The records themselves (EFF_WORK, EFFECT_INFO, POLY_WORK, LINE,
// LINES, DOTS) belong to the effects; callers hold pointers to them only.
//
// Until the effects land every service here makes nothing: the makers return
// null (which every caller must already expect, the pools being finite) and the
// rest do nothing.
#pragma once

#include <cstdint>

#include "effect/Draw.h"

struct EFF_WORK;
struct EFFECT_INFO;
struct LINE;
struct DOTS;
struct FA_DATA;
struct PL_DATA;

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

// Scene ids of the effect textures: player 1, player 2, common, stage.
extern int32_t effectSceneID[4];
// The last effect record and polygon made.
extern EFF_WORK* tmpEffectP;
extern POLY_WORK* tmpPolyP;

// An effect sprite from a row of an effect table, in the caller's record or (with
// null) a free one of the pool; null when none could be made.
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
