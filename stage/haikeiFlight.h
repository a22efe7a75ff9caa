// The tables of the stage animations of stages 1, 2, 3, 5 to 11, 14 and 15
// (the routines are in stageSubTbl, stage/haikeiSub.h).
#pragma once

#include <cstdint>

#include "stage/haikeiSub.h"

// The gate groups of the flight (gate g = sub-routine index - 13): model list,
// sprite list, start distance / 32, the root's z below which the doors move, and
// the z below which the group is released.
constexpr int GATE_NUM = 6;
extern const HAIKEI_MODEL* const gateModelTable[GATE_NUM];
extern const HAIKEI_EFFECT* const gateEffectTable[GATE_NUM];
extern const float gatePosStartAdj[GATE_NUM];
extern const float gateLimit[GATE_NUM];
extern const float gateEnd[GATE_NUM];

// Stage 2's smoke sources: place, colour and interval in frames.
extern const float smokePosit[2][3];
extern const uint8_t smokeColor[2][3];
extern const int smokeTime[2];

// Stage 5's lens flare: five sprites stepped back from the sun along its
// direction by distance x 32, scaled by size x 6.4.
constexpr int FLARE_NUM = 5;
extern const float flareDist[FLARE_NUM];
extern const float flareSize[FLARE_NUM];
extern const uint8_t flareColor[FLARE_NUM][3];
extern const float flareSunPoint[3];  // the sun sprite's anchor times the root scale
// The flare's strength for the sun at `sun`: 1 with the sun projected at the
// screen's centre, falling to 0 at 1.5 from it; 0 when the sun does not project.
float flareStrength(const float* sun);
