// What the stage animations (stage/haikeiFlight.cpp, stage/haikeiCanyon.cpp)
// share: the unfrozen-frame test, the roll in degrees, the angle helpers and
// the frame of a routine that owns one group.
#pragma once

#include <cstdint>

#include "stage/haikeiSub.h"

// A frame on which the background stands still: time stopped, or a frame slow
// motion holds.
bool haikeiFrozen();
// The background roll in degrees.
float haikeiRollDegrees();
// An item angle kept within 0..360 (360 taken off above, added below 0).
float haikeiWrap(float degrees);
// The direction (cos phi, sin phi) in the x, z plane of a 12-bit angle: phi =
// 180 - a x 360 / 4096 degrees.
void haikeiDirection(int angle, float& c, float& s);
// A point of the quadratic B-spline through n control points (read cyclically)
// at t (12-bit fraction), as the camera paths read theirs.
void haikeiCurve12(int32_t t, const int32_t (*points)[3], int n, float* out);
// One frame's wait of a background routine.
void haikeiNextFrame();
// 1 when the camera reported a view change this frame.
bool haikeiViewChanged();

// The frame of a routine that owns one group and never ends: builds the group
// (a group that cannot be built ends the routine), calls `start` once, then each
// frame: on an unfrozen frame the root's z rotation follows the roll, `work`
// runs and the sprites follow their anchors; one frame's wait; with the view
// switch, the view bytes are applied after a frame the camera changed its view.
template <class Start, class Work>
void haikeiRunGroup(const HAIKEI_MODEL* models, const HAIKEI_EFFECT* sprites, bool viewSwitch, Start start,
                    Work work) {
    HAIKEI_GROUP g{};
    if (initHaikeiModel(models, sprites, &g) != 0) return;
    start(g);
    for (;;) {
        if (!haikeiFrozen()) {
            g.item[0]->rot[2] = haikeiRollDegrees();
            work(g);
            mainHaikeiModel(&g);
        }
        haikeiNextFrame();
        if (viewSwitch && haikeiViewChanged()) changeViewSub(g.item);
    }
}
