// What the fighter core measures of the records: squared distances and the
// crossing point of a path, and the slots nearest to a fighter. Pure functions;
// the CPU opponent senses with them, and so do the camera and the moves that
// look for a slot or a path.
#pragma once

#include <cstdint>

struct PL_DATA;
struct FA_DATA;

// What a measure reads as when there is nothing to measure.
constexpr int32_t SENSE_NONE = 0x7FFFFFFF;

// A float truncated toward zero, held within the 32-bit range (0 for NaN).
int64_t senseTrunc(double v);
// v held at most SENSE_NONE.
int32_t senseClampS32(int64_t v);
// The squared distance of the truncated differences.
int64_t senseDist2(float ax, float ay, float bx, float by);

// (b - a)^2 summed over x and y, each difference truncated to an integer first.
int32_t getDist2(const float a[2], const float b[2]);
// 256 x the parameter t of the point a + t * v nearest to b; 0x7FFFFFFF when v is
// too short (|v|^2 / 256 truncates to 0).
int32_t calcCrossPos(const float a[2], const float b[2], float vx, float vy);
// The enemy's flying object nearest to p after `frames` frames, when within
// `range`; null otherwise (and without an enemy).
FA_DATA* checkFa(const PL_DATA* p, int16_t frames, int16_t range);
// The slot of `slots` (20) running special-move row `row` nearest to p, null if
// none; *outDist2 (when given) its squared distance, 0x7FFFFFFF if none.
FA_DATA* checkSelectFa(const PL_DATA* p, FA_DATA* slots, int16_t row, int32_t* outDist2);
// The in-use slot nearest to p but the fairy option's (row 134).
FA_DATA* checkNearestFa(const PL_DATA* p, FA_DATA* slots, int32_t* outDist2);
