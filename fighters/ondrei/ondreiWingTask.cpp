// Ondrei's wing pulse (process type 38): the wings (parts 57 and 58 of his
// motion) breathe between alphas 192 and 64, thirty frames each way. No action
// of his starts it.
#include "fighters/fighters.h"
#include "player/anim/mtctrl.h"
#include "runtime/Tssvc.h"
#include "runtime/tsStart.h"

namespace {

constexpr float kStep = 4.26667f;  // 128 over thirty frames
constexpr int kOndreiWingTaskFrames = 30;
constexpr int kWings[2] = {57, 58};

void ondreiWingTaskShow(PL_DATA* pl, float a) {
    for (int part : kWings) MTSetAlpha(pl->motion, part, int(a));
}

}  // namespace

void ondreiWingTask(void*) {
    auto* pl = reinterpret_cast<PL_DATA*>(TSTakeArgument());
    if (!pl || !pl->motion) return;
    for (;;) {
        float a = 192.0f;
        for (int i = 0; i < kOndreiWingTaskFrames; ++i, a -= kStep) {
            ondreiWingTaskShow(pl, a);
            TSNextProcess(1);
        }
        a = 64.0f;
        for (int i = 0; i < kOndreiWingTaskFrames; ++i, a += kStep) {
            ondreiWingTaskShow(pl, a);
            TSNextProcess(1);
        }
    }
}
