// What the stage animations share.
#include "stage/haikeiAnim.h"

#include <cmath>

#include "game/state/world.h"
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

bool haikeiFrozen() { return timeStop != 0 || (timeSlow & 1) != 0; }

float haikeiRollDegrees() { return float(reverseRoll) * 360.0f / 4096.0f; }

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

void haikeiCurve12(int32_t t, const int32_t (*points)[3], int n, float* out) {
    if (!points || n <= 0) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    int32_t i = (t >> 12) % n;
    if (i < 0) i += n;
    const int32_t j = i + 1 == n ? 0 : i + 1;
    const int32_t k = j + 1 == n ? 0 : j + 1;
    const int64_t f = t & 4095;
    const int64_t w0 = ((4096 - f) * (4096 - f) / 2) >> 12;
    const int64_t w1 = (((4096 - f) * f) >> 12) + 2048;
    const int64_t w2 = (f * f / 2) >> 12;
    for (int c = 0; c < 3; ++c)
        out[c] = float((w0 * points[i][c] + w1 * points[j][c] + w2 * points[k][c]) >> 12);
}

void haikeiNextFrame() { TSNextProcess(1); }

bool haikeiViewChanged() { return cameraChangeFlag != 0; }
