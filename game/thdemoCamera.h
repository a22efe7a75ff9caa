// The camera-position routines of the opening fights' scripted views (32 and 33):
// linear moves, shifts, speed eases and part points, all on float triples.
#pragma once

struct PL_DATA;

// dst = src.
void setCameraPos(float* dst, const float* src);
// step = (to - from) x (1 / n), the reciprocal taken in single precision. A frame
// count below 1 (a segment that began on or after its cut) is taken as 1: the
// move arrives at once instead of dividing by zero or running backwards.
void setCameraSpeed(float* step, const float* from, const float* to, int n);
// out = the translation of (matrix x translate(offset)), through the matrix stack.
void setCameraPosMatrix(const float* matrix, const float* offset, float* out);
// p += step.
void setCameraPosAddSpeed(float* p, const float* step);
// One axis of a speed ease: d = (target - value) x rate; the value moves by d when
// |d| < |speed|, else by speed; then speed closes half its gap to d.
void setCameraPosBySpeedCore(float* value, float target, float* speed, float rate);
// The speed ease on x, y and z with one rate.
void setCameraPosBySpeed(float* p, const float* target, float* speed, float rate);
// p += (target - p) x rate.
void setCameraPosByShift(float* p, const float* target, float rate);
// A fighter's part point: the translation of (part matrix x translate(offset))
// for an offset of the opening views' tables. Those tables are written for model
// parts whose y points down (up is -y), while the fighters' parts have y up, so
// the offset is first turned half a turn about x (y and z change sign) into the
// part's frame: a look-at written at the chest stays at the chest, an eye
// written above the fighter stays above it.
void demoPartPoint(const PL_DATA* pl, int part, const float* offset, float* out);
// outA and outB = the fighter's part points (part A + offset A, part B + offset B,
// offsets as demoPartPoint takes them); step = (outB - outA) / n (n below 1
// taken as 1).
void setCameraPosMatrixSpeed(const PL_DATA* pl, int partA, const float* offsetA, float* outA, int partB,
                             const float* offsetB, float* outB, float* step, int n);
// An eye offset on a circle round the fighters: with r = plDistance() x k1 and
// h = |y1 - y2| x k2, out = (cos a x r, -cos a x h, sin a x r), a in radians.
void rollCamera(float* out, float a, float k1, float k2);
