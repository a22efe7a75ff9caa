// The tables and sprite callbacks of the stage animations of stages 4, 12 and
// 13: the canyon run, the night traffic, the ship and the clouds (the routines
// are in stageSubTbl, stage/haikeiSub.h).
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "stage/cameraPath.h"
#include "stage/haikeiSub.h"

// Stage 4: the sky flashes ("BE502".."BE504"); the canyon's floor, where the
// ground fires burn and the sparks die.
extern const EFFECT_INFO* const st4EffData[3];
constexpr float ST4_FLOOR_Y = -8159.808f;

// Stage 12: a course of a car, ten control points of the quadratic B-spline.
constexpr int COURSE_POINTS = 10;
struct CAR_COURSE {
    int32_t count;
    int32_t point[COURSE_POINTS][3];
};
extern const CAR_COURSE courseData1, courseData2, courseData3, courseData4;
extern const CAR_COURSE* const courseDataTable[8];
constexpr int32_t CAR_START = 2048;   // a car's first curve parameter
constexpr int32_t CAR_END = 40960;    // the parameter at which it leaves
// The search-light beam: a triangle along +x, and its vertex colours.
extern const float lightPosit[2][3][3];
extern const uint8_t lightC[3][4];
// One frame's beam at a lamp: a gouraud triangle without texture in the
// translucent list, turned by `rotation` (degrees about x, y, z) and scaled by
// scale[0].
void setSearchLight(const float* position, const float* rotation, const float* scale);

// Stage 13: the ship's twitching parts, the splash sources.
extern const float tankerPartsTable[3][3];
extern const float tankerSplashTable[2][3];
extern const float tankerSplashScale[2];
extern const int tankerTimer[2];  // the burst count of each source
extern const int tankerDir[2];    // its direction, 12-bit turn

// Sprite callbacks: the ground fire and its sparks, a splash drop; and two that
// no routine installs (a sprite drifting toward -x, a spark along a B-spline).
void stage4fire(EFF_WORK* e);
void stage4fire2(EFF_WORK* e);
void stageDsplash(EFF_WORK* e);
void stage5moveLtoR(EFF_WORK* e);
void stageEspark(EFF_WORK* e);
