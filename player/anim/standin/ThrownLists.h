// The victim's side of a throw: the shapes of the being-thrown key lists the
// throwers' records build their victims' lists from (each thrower's
// `<name>ThrownKeys` in player/anim/<name>/<name>Keys.h, named by its record;
// player/anim/motdata.cpp lays them out by throw kind, each stretched lying
// down to the common length). The poses are the shared reactions' (the held
// poses of PosesThrow.h among them), the flags the cues the being-thrown
// reactions and the throws' effects wait for.
#pragma once

#include "player/anim/standin/MotionKeys.h"

namespace standin {

// A thrower's being-thrown key list of its victim.
using ThrownKeys = void (*)(ListSpec& l);

namespace thrown {

// Held (struggling, the 0x40 key first) in `pose` for `held` frames, then
// thrown down.
constexpr void heldThenThrown(ListSpec& l, int held, int pose) {
    l.k(pose, 10);
    int i = 0;
    for (int at = 10; at < held; ++i) {
        const int len = held - at > 15 ? 15 : held - at;
        l.k(pose, len, i == 0 ? MTK_CUE40 : 0, (i + 1) % 2);
        at += len;
    }
    l.k(P_THROWN1, 15).k(P_THROWN2, 15).k(P_TUMBLE1, 5).k(P_TUMBLE2, 5).k(P_TUMBLE3, 5).k(P_DOWN, 15);
}

// Held in `pose` for `held` frames, then `n` blows of 10 frames, each a key
// whose non-zero flags differ from the last (0x40, 0x80 .. 0x200 round, or
// 0x40 and 0x80 in turn when `alternate`), in `pose` and `struck` by turns,
// then down.
constexpr void struckThenDown(ListSpec& l, int held, int pose, int struck, int n, bool alternate) {
    const int flags[] = {MTK_CUE40, MTK_CUE80, MTK_CUE40, MTK_CUE80, MTK_CUE100, MTK_CUE200, MTK_CUE100, MTK_CUE200};
    l.k(pose, held);
    for (int i = 0; i < n; ++i)
        l.k(i % 2 ? struck : pose, 10, alternate ? (i % 2 ? MTK_CUE80 : MTK_CUE40) : flags[i % 8], (i / 2) % 2);
    l.k(P_DOWN, 30);
}

}  // namespace thrown

}  // namespace standin
