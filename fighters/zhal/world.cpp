// Zhal's time stop and slow motion: the two actions that cast them and the two
// processes that own the time flags while they last.
//
// The processes run after both fighters and the moves of the frame (priority
// 112), so a flag a process sets first acts on the frame after it.
#include "fighters/zhal/zhalScript.h"

#include <cstdint>

#include "fighters/launcher.h"
#include "fighters/zhal/zhalCommands.h"
#include "fighters/zhal/zhalCommon.h"
#include "player/anim/facectrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

namespace {

constexpr int kSoundCast = 28;      // the time stop's cast (own bank)
constexpr int kSoundSlowCast = 24;  // the slow motion's cast
constexpr int kSoundSlowKey = 25;   // the slow motion's second key
constexpr int kSoundStop = 44;      // the world standing still (the Zhal side's bank)
constexpr int kSoundSlow = 43;      // time slowing
constexpr int kSlowCost = ZHAL_TWILIGHT_COST;

// The process's creation argument; other queued events are dropped and the
// process then sleeps only by its own frame counts.
uintptr_t takeParameter() {
    return TSTakeArgument();
}

// The bank the time sounds play in: player 1's when he is Zhal, else player 2's.
PL_DATA* zhalSideRecord() { return pl1data.fighter == FT_ZHAL ? &pl1data : &pl2data; }

// Neither time move while one runs, nor while the other side's Zhal casts one.
bool timeRefused(const PL_DATA* pl) {
    if (timeStop || timeSlow) return true;
    const PL_DATA* o = pl->opponent;
    return o && o->fighter == FT_ZHAL && (o->action == ZHAL_TIME_STOP || o->action == ZHAL_TWILIGHT);
}

// The frame the gauge is paid: the first whose cancel counter exceeds 3,
// looked at before the frame's movement.
bool payFrame(const PL_DATA* pl, bool paid) { return !paid && pl->cancelCount > 3; }

}  // namespace

int worldDuration(int gauge) { return 30 + gauge * 60 / 1000; }

// Both processes give way to the round flow, which clears the time flags when a
// round ends and when the next is set up: a process that finds its flag
// cleared ends there, so no stop or slow motion runs on into another round.
void worldTask(void*) {
    const int gauge = int(intptr_t(takeParameter()));
    const int frames = worldDuration(gauge);
    timeStop = 1;
    if (!(pl1data.fighter == FT_ZHAL && pl2data.fighter == FT_ZHAL)) awayFlag = 0;
    plSound(zhalSideRecord(), kSoundStop);
    for (int i = 0; i < frames; ++i) {
        TSNextProcess(1);
        if (!timeStop) return;
    }
    timeStop = 0;
}

void twilightTask(void*) {
    takeParameter();
    plSound(zhalSideRecord(), kSoundSlow);
    uint8_t count = timeSlow;
    for (int i = 0; i < TWILIGHT_FRAMES; ++i) {
        if (timeSlow != count) return;
        timeSlow = count = uint8_t(count + 1);
        TSNextProcess(1);
    }
    if (timeSlow == count) timeSlow = 0;
}

// The time stop (SPECIAL7 and SPECIAL8): the whole gauge is spent once the cancel
// window has passed, and the stop begins at the motion's key flagged 0x40.
void world(PL_DATA* pl) {
    if (timeRefused(pl)) {
        pl->request = uint16_t(pl->originAction);
        return;
    }
    zhalEnter(pl);
    faceAnimInit(pl, 0);
    bool paid = false, started = false;
    int spent = 0;
    for (;;) {
        if (payFrame(pl, paid)) {
            paid = true;
            plSound(pl, kSoundCast);
            spent = pl->gauge;
            pl->gauge = 0;
        }
        if (!launchFrame(pl)) return;
        if (paid && !started && (launchKeyFlags(pl) & MTK_CUE40)) {
            started = true;
            TSDealJob(PROC_WORLD, TS_JOB_KILL);
            TSCreateProcess(PROC_WORLD, 4096, 0, reinterpret_cast<void*>(intptr_t(spent)));
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

// The slow motion (SPECIAL9): 1000 of the gauge once the cancel window has
// passed; it begins at the key flagged 0x40, and his voice follows at 0x80.
void twilight(PL_DATA* pl) {
    if (timeRefused(pl)) {
        pl->request = uint16_t(pl->originAction);
        return;
    }
    zhalEnter(pl);
    faceAnimInit(pl, 0);
    bool paid = false;
    int state = 0;
    for (;;) {
        if (payFrame(pl, paid)) {
            paid = true;
            plSound(pl, kSoundSlowCast);
            pl->gauge = int16_t(pl->gauge - kSlowCost);
        }
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        if (paid && state == 0 && (flags & MTK_CUE40)) {
            state = 1;
            TSDealJob(PROC_WORLD, TS_JOB_KILL);
            TSCreateProcess(PROC_TWILIGHT, 4096, 0, nullptr);
        } else if (state == 1 && (flags & MTK_CUE80)) {
            state = 2;
            plSound(pl, kSoundSlowKey);
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
