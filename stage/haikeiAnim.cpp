// What the stage animations share.
#include "stage/haikeiAnim.h"

#include <cmath>

#include "runtime/Tssvc.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "state/world.h"

// Small per-frame helpers for the background routines: they read the shared time, roll and camera
// state, turn 12-bit angles (4096 to a circle) into degrees or directions, and wait out a frame.
bool haikeiFrozen() { return timeStop != 0 || (timeSlow & 1) != 0; }

float haikeiRollDegrees() { return float(reverseRoll) * 360.0f / 4096.0f; }

// Corrects by one turn at most: 370 becomes 10, but 800 only becomes 440.
float haikeiWrap(float d) {
    if (d > 360.0f) d -= 360.0f;
    if (d < 0.0f) d += 360.0f;
    return d;
}

void haikeiDirection(int angle, float& c, float& s) {
    const float phi = (180.0f - float(angle) * 360.0f / 4096.0f) * 0.01745328f;
    c = std::cos(phi);
    s = std::sin(phi);
}

void haikeiCurve12(int32_t t, const int32_t (*points)[3], int n, float* out) { splineLoop12(t, points, n, out); }

void haikeiNextFrame() { TSNextProcess(1); }

bool haikeiViewChanged() { return cameraChangeFlag != 0; }
