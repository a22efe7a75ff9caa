// The screen fades: a rectangle over the whole 2D space whose alpha rises
// (fade-out) or falls (fade-in) frame by frame, black, or white for a negative
// frame count. Each fade is a short-lived process of type 4 or 5 (major 127), so
// it runs after every other process of the frame and draws over the screen that
// asked for it while that screen carries on.
#include <cstdint>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/demo.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

// The fade's 2D depth priority: nearer than screen text (3), behind the attract's
// "GAME OVER" / "DEMO PLAY" notice (1).
constexpr int kFadePriority = 2;

struct FADE {
    uint8_t colour[3];
    float corners[4][2];
};

// Takes the create event; the frame count n (negative: white) becomes the colour
// and the number of frames.
int fadeStart(FADE* f) {
    TS_EVENT ev;
    int n = TSGetEvent(&ev) ? int(intptr_t(ev.param)) : 0;
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    const uint8_t c = n < 0 ? 255 : 0;
    if (n < 0) n = -n;
    f->colour[0] = f->colour[1] = f->colour[2] = c;
    const float w = float(windowSizeX), h = float(windowSizeY);
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        f->corners[i][0] = corners[i][0];
        f->corners[i][1] = corners[i][1];
    }
    return n;
}

void fadeDraw(const FADE& f, float alpha) {
    NgrAlphaBlendingMode(1);
    NgrTextureID(-1);
    NgrSetColorAlphaValue(float(int(alpha)));  // truncated; the library holds it to 0..255
    NgruDraw2DRectangle(f.corners, kFadePriority, f.colour, nullptr);
    NgrAlphaBlendingMode(0);
    NgrTextureID(0);
}

// The step per frame of an n-frame fade: 256 / (n - 1) in single precision.
// Fades of 0 or 1 frames have no loop and no step (no division by zero).
float fadeStep(int n) { return n > 1 ? 256.0f / (float(n) - 1.0f) : 0.0f; }

void* createFade(int type, int n) { return TSCreateProcess(type, 0, 0, reinterpret_cast<void*>(intptr_t(n))); }

}  // namespace

void FadeOutTask(void*) {
    FADE f;
    const int n = fadeStart(&f);
    const float step = fadeStep(n);
    float alpha = 0.0f;
    for (int i = 0; i <= n - 2; ++i) {
        alpha += step;
        // The screen behind is black once it is covered, whatever the fade's colour.
        if (i == n - 2) NgrClearColor(0, 0, 0, 0);
        fadeDraw(f, alpha);
        TSNextProcess(1);
    }
    fadeDraw(f, 255.0f);
    TSNextProcess(1);
}

void FadeInTask(void*) {
    FADE f;
    const int n = fadeStart(&f);
    const float step = fadeStep(n);
    float alpha = 255.0f;
    for (int i = 0; i <= n - 2; ++i) {
        alpha -= step;
        fadeDraw(f, alpha);
        TSNextProcess(1);
    }
    fadeDraw(f, 0.0f);
}

void* goFadeOut(int frames) { return createFade(PROC_FADE_OUT, frames); }
void* goFadeOutW(int frames) { return createFade(PROC_FADE_OUT, -frames); }
void* goFadeIn(int frames) { return createFade(PROC_FADE_IN, frames); }
void* goFadeInW(int frames) { return createFade(PROC_FADE_IN, -frames); }
