// The win/lose camera editor: a fighter model playing its motions (the model
// viewer's machinery) with a camera path of up to 100 points placed round a
// target point, flown along a closed spline and written out as a table in the
// layout of the win/lose camera tables. A process body that never ends.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
class StoreFiles;
}

constexpr int WDV_POINTS = 100;
constexpr int WDV_STEP = 4096;        // playback time per point interval
constexpr int WDV_END_HOLD = 120;     // frames the end of the path is held
constexpr int WDV_SPEED = 100;        // the default speed

// The path: its count (1..100) and points.
struct WDV_PATH {
    int32_t count;
    int32_t point[WDV_POINTS][3];
};
// A point's handle: pitch and yaw in degrees, distance from the target.
struct WDV_ANGLE {
    float pitch, yaw, dist;
};
extern WDV_PATH sprainData;
extern WDV_ANGLE angleData[WDV_POINTS];
extern float camTrg[3];
// The labels of the two spline types.
extern const char* const sprainName[2];

// The editor's reset: one point, every point (0, 0, 0) with handle (0, 0, 1000),
// the target at the origin.
void wdvReset();
// Inserts a copy of point `cur` (and its handle) after it; returns the new
// current index. A path of 100 points is left as it is (cur returned).
int wdvInsert(int cur);
// Deletes point `cur` (and its handle), the count not below 1; returns the new
// current index.
int wdvDelete(int cur);
// The next and previous point, wrapping over the count.
int wdvNext(int cur);
int wdvPrev(int cur);
// Puts point `cur` where its handle places it round the target: eye = target +
// offset; returns the offset in `offset` (the view direction is its negation).
void wdvPlacePoint(int cur, float* offset);
// The path's point at time t: type 0 the quadratic B-spline, 1 the four-point
// cubic, both over the closed list.
void wdvCurvePoint(int type, int32_t t, float* out);
// One frame of playing: adds the speed to *time, holding it at the path's end
// (count x 4096 - 4096) and counting *hold up there. false when the hold has
// passed 120 frames (playing ends).
bool wdvPlayStep(int32_t* time, int* hold, int speed);

// The path file's name ("camDat" + fighter + costume + ".tmp", fighters 10..12
// as 'a'..'c') and text (a C table named sprainData<f><c>).
std::string wdvFileName(int fighter, int costume);
std::string wdvPathText(int fighter, int costume, int speed, int type);
// Writes the path file through `files` (a temporary file renamed into place).
// 0 written, 1 too few points, 2 the file could not be created or written.
int wdvWritePath(plat::StoreFiles& files, int fighter, int costume, int speed, int type);
// wdvWritePath on the disk with the editor's messages on standard output.
void outToFile2(int fighter, int costume, int speed, uint8_t type);

// The process body.
void winlosev(void* work);
