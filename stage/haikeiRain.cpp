// The rain of stage 13: streaks drawn in the 2D space of the screen (384 x 240,
// origin at the bottom left, y upward), fed one drop a frame by the stage's
// main routine and drawn by the in-match display. The rain fades out while the
// background is switched off and back in afterwards.
#include "stage/haikeiRain.h"

#include <cstring>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "stage/Haikei.h"
#include "state/world.h"

RAIN_WORK rainWork[RAIN_MAX] = {};
int16_t rainAlpha = RAIN_ALPHA_FULL;
uint8_t White2[4] = {255, 255, 255, RAIN_ALPHA_FULL};
const float rainOfs[2] = {-48.0f, 32.0f};
const float lineArea[2][2] = {{0.0f, 0.0f}, {0.0f, 256.0f}};

void initRain() {
    for (RAIN_WORK& r : rainWork) r.use = 0;
    rainAlpha = RAIN_ALPHA_FULL;
}

int16_t setRain(float x, float y, float speedX, float speedY) {
    for (RAIN_WORK& r : rainWork) {
        if (r.use) continue;
        r.use = 1;
        r.x = x;
        r.y = y;
        r.speedX = speedX;
        r.speedY = speedY;
        return 0;
    }
    return -1;
}

void drawRain() {
    if (bgDispSw)
        rainAlpha = int16_t(rainAlpha - 8 < 0 ? 0 : rainAlpha - 8);
    else
        rainAlpha = int16_t(rainAlpha + 8 > RAIN_ALPHA_FULL ? RAIN_ALPHA_FULL : rainAlpha + 8);
    White2[3] = uint8_t(rainAlpha);
    const bool still = timeStop != 0 || (timeSlow & 1) != 0;
    NgrAlphaBlendingMode(1);
    const uint8_t colours[2][4] = {{White2[0], White2[1], White2[2], White2[3]},
                                   {White2[0], White2[1], White2[2], White2[3]}};
    for (RAIN_WORK& r : rainWork) {
        if (!r.use) continue;
        if (!still) {
            r.x += r.speedX;
            r.y += r.speedY;
        }
        NgrTextureID(-1);
        const float points[2][2] = {{r.x, r.y}, {r.x + rainOfs[0], r.y + rainOfs[1]}};
        NgruDraw2DGradLine(points, 255, colours, lineArea);
        // Drawn once more past the edge, then freed.
        if (r.x > 434.0f || r.y < -50.0f) r.use = 0;
    }
    NgrAlphaBlendingMode(0);
    NgrTextureID(0);
}

void rainReset() {
    std::memset(static_cast<void*>(rainWork), 0, sizeof rainWork);
    rainAlpha = RAIN_ALPHA_FULL;
    White2[0] = White2[1] = White2[2] = 255;
    White2[3] = RAIN_ALPHA_FULL;
}
