// The rain of stage 13 (initRain, setRain and drawRain are declared with the
// stage in stage/Haikei.h): the store of drops and its colour.
#pragma once

#include <cstdint>

#include "stage/Haikei.h"

// One drop: a point of the 2D space and its step a frame.
struct RAIN_WORK {
    uint8_t use;  // 1 while the drop exists
    float x, y;
    float speedX, speedY;
};

constexpr int RAIN_MAX = 60;
constexpr int16_t RAIN_ALPHA_FULL = 79;

extern RAIN_WORK rainWork[RAIN_MAX];
extern int16_t rainAlpha;            // alpha of all rain, 0..79
extern uint8_t White2[4];            // the rain's colour; its alpha follows rainAlpha
extern const float rainOfs[2];       // the streak's second end from the drop's point
extern const float lineArea[2][2];   // texture coordinates passed with the line (no texture is selected)

// The rain's globals back to program start (part of stageReset).
void rainReset();
