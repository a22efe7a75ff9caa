// The move test bench: any two fighters in a round in play on the generated
// data, the real hit check, the drawing pass at the end of every frame (the
// effect callbacks run, the registrations end), a seeded rand. A fighter is
// either driven by its own main loop (the moves' launchers, pad words and
// requests as in a game) or stands in a body process of the bench that holds
// the action the test names (its model and effect models set up as the fighter
// process sets them up), so a move can be launched into its slot directly and
// cued by hand. Each frame the bench keeps what one watched slot registered
// (its target and attack circles) and the sound cues queued; it looks up slots
// and sprites by row, puts up an opponent's decoy shot or special, and runs time
// stop and slow motion as the match flow would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "fighter/fighter_fixture.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "game/mother.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/ds.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/world.h"
#include "support/game_state.h"

namespace mbench {

// The action a bench body stands in, by side.
inline uint16_t bodyStands[2] = {ACT_NEUTRAL, ACT_NEUTRAL};

// A fighter's body without its main loop: set up as the fighter process sets
// it up, then every frame the action the test names and the per-frame step
// (movement, motion, damage taken).
template <int Side>
void benchBodyTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    PL_DATA* pl = Side ? &pl2data : &pl1data;
    if (Side)
        player2WorkInit();
    else
        player1WorkInit();
    MTInit(pl->motion, pl->fighter, 0);
    EMInit(pl->effectModels, pl->fighter, 0);
    plWorkReset(pl);
    firstPose(pl);
    for (;;) {
        pl->action = bodyStands[Side];
        plPutObj(pl);
    }
}

// The decoy: a slot of `decoySide` of class 2 (small shot) or 3 (special) that
// registers, every frame after the shot processes and before the hit check, a
// target circle (and with `decoyStrikes` an attack circle of the special masks)
// of radius decoyR at its own position.
inline FA_DATA* decoy = nullptr;
inline bool decoyStrikes = false;
inline float decoyR = 150.0f;
inline void decoyTask(void*) {
    for (;;) {
        if (decoy) {
            decoy->targetId = int16_t(
                setTarget(decoy, decoy->targetType, decoy->ownerTag, decoy->posX, decoy->posY, decoyR));
            decoy->attackId =
                decoyStrikes ? int16_t(setAttack(decoy, decoy->attackMask, uint16_t(decoy->rotY & 0xfff), decoy->posX,
                                                 decoy->posY, decoyR))
                             : int16_t(-1);
        }
        TSNextProcess(1);
    }
}

// What a slot registered in one frame.
struct Circles {
    int targets = 0, attacks = 0;  // entries
    int targetCircles = 0, attackCircles = 0;
    float targetR = 0.0f, attackR = 0.0f;  // the largest radius of each
    float attackX = 0.0f, attackY = 0.0f;  // the centre of the first attack circle
};

class MoveBench : public ftest::FightData {
protected:
    static constexpr int kDecoyType = 56;  // a demo's type, which the bench never runs otherwise

    void SetUp() override {
        FightData::SetUp();
        drawFlag = 1;
        kekkaiWidth = 4000.0f;
        bodyStands[0] = bodyStands[1] = ACT_NEUTRAL;
        decoy = nullptr;
        decoyStrikes = false;
        decoyR = 150.0f;
        slow = false;
        beforeDrawing = nullptr;
        ksSrand(1);
    }
    void TearDown() override {
        drawFlag = 0;
        timeStop = 0;
        timeSlow = 0;
        FightData::TearDown();
    }

    // Fighter f1 as player 1 and f2 as player 2, `d` apart along x (player 1 at
    // +d/2 facing the opponent at -d/2); a side with `body` set stands in a bench
    // body, otherwise its main loop runs.
    void start(int f1, int f2, float d = 2400.0f, bool body1 = true, bool body2 = false) {
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(body1 ? TSCreateProcess2(PROC_PLAYER1, benchBodyTask<0>, 4096, 32, nullptr)
                        : TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr),
                  nullptr);
        ASSERT_NE(body2 ? TSCreateProcess2(PROC_PLAYER2, benchBodyTask<1>, 4096, 33, nullptr)
                        : TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr),
                  nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        readEffectTexture();
        frames(3);
        apart(d);
    }
    void apart(float d) {
        pl1data.posX = d / 2;
        pl2data.posX = -d / 2;
        pl1data.posY = pl2data.posY = 0.0f;
        frames(2);
    }

    // A move of `row` launched for the fighter of `side` standing in `action`
    // (its launcher's fill: in use, no cue, the row, the damage kind and power,
    // the special masks, the shot process made): the move first runs in the
    // next frame.
    FA_DATA* launch(int side, uint16_t action, int row, int atk, int power) {
        PL_DATA* pl = side ? &pl2data : &pl1data;
        bodyStands[side & 1] = action;
        pl->action = action;
        return launchMove(pl, row, atk, power);
    }

    // The opponent's decoy of class `cls` for `side` at (x, y) from the next frame.
    void startDecoy(int side, uint16_t cls, float x, float y, bool strikes = false) {
        FA_DATA* d = searchFA(side ? fa2data : fa1data);
        ASSERT_NE(d, nullptr);
        d->status = FA_ST_USED;
        d->cls = cls;
        d->owner = side ? &pl2data : &pl1data;
        d->targetType = launchTargetType(side);
        d->attackMask = launchAttackMask(side);
        d->ownerTag = uint16_t(PROC_P1_SHOT + side);
        d->posX = x;
        d->posY = y;
        decoy = d;
        decoyStrikes = strikes;
        ASSERT_NE(TSCreateProcess2(kDecoyType, decoyTask, 4096, 45, nullptr), nullptr);
        TSSortProcess();
    }
    void stopDecoy() {
        if (decoy) decoy->status = 0;
        decoy = nullptr;
    }

    // One frame: the processes, what the watched slot registered, the sound
    // cues queued, the drawing pass (callbacks, the registrations' end); slow
    // motion counts on.
    void frame() {
        dsInitCue();
        TSServeProcess();
        if (beforeDrawing) beforeDrawing();
        seen = watch(watched);
        cues.insert(cues.end(), aiPlayCue, aiPlayCue + iCuePos);
        drawFrame();
        TSSortProcess();
        NgrD3DDrawBufferedPrimitive();
        dev.reset();
        if (slow) ++timeSlow;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `done` holds (at most `limit`); how many ran.
    template <class F>
    int until(F done, int limit = 300) {
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    // Slow motion from the next frame (timeSlow counts frames; odd ones are held).
    void slowMotion(bool on) {
        slow = on;
        timeSlow = 0;
    }

    // What `fa` registered in the frame that just ran (read before the drawing
    // pass empties the buffers).
    static Circles watch(const FA_DATA* fa) {
        Circles c;
        if (!fa) return c;
        for (int id = 0; id < hitTargetCount(); ++id)
            if (const HIT_DATA* e = hitTargetEntry(id); e && e->owner == fa) {
                ++c.targets;
                for (const HIT_CIRCLE* h = e->circle; h; h = h->next) {
                    ++c.targetCircles;
                    c.targetR = std::max(c.targetR, h->r);
                }
            }
        for (int id = 0; id < hitAttackCount(); ++id)
            if (const HIT_DATA* e = hitAttackEntry(id); e && e->owner == fa) {
                ++c.attacks;
                for (const HIT_CIRCLE* h = e->circle; h; h = h->next) {
                    if (c.attackCircles == 0) {
                        c.attackX = h->x;
                        c.attackY = h->y;
                    }
                    ++c.attackCircles;
                    c.attackR = std::max(c.attackR, h->r);
                }
            }
        return c;
    }

    // The live slot of `side` running `row` (the n-th of them), or null.
    static FA_DATA* slotOf(int row, int side = 0, int n = 0) {
        FA_DATA* slots = side ? fa2data : fa1data;
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row && n-- == 0) return &slots[i];
        return nullptr;
    }
    static int countSlots(int row, int side = 0) {
        int n = 0;
        while (slotOf(row, side, n)) ++n;
        return n;
    }
    // The listed sprites made from a row (stack and pool records alike).
    static std::vector<EFF_WORK*> sprites(const EFFECT_INFO& row) {
        std::vector<EFF_WORK*> out;
        for (int list : {0, 1})
            for (int i = 0; DRAW_LIST* n = drawListNode(list, i); ++i)
                if ((n->kind & DRAW_KIND_EFFECT) && reinterpret_cast<EFF_WORK*>(n)->coord == row.coord) {
                    auto* e = reinterpret_cast<EFF_WORK*>(n);
                    if (!(e->flags & EFF_FREEING)) out.push_back(e);
                }
        return out;
    }
    // The listed sprites that carry a callback.
    static std::vector<EFF_WORK*> spritesWith(void (*func)(EFF_WORK*)) {
        std::vector<EFF_WORK*> out;
        for (int list : {0, 1})
            for (int i = 0; DRAW_LIST* n = drawListNode(list, i); ++i)
                if ((n->kind & DRAW_KIND_EFFECT) && reinterpret_cast<EFF_WORK*>(n)->func == func) {
                    auto* e = reinterpret_cast<EFF_WORK*>(n);
                    if (!(e->flags & EFF_FREEING)) out.push_back(e);
                }
        return out;
    }
    // True when some listed sprite record lies within the slot's process stack
    // range [lo, hi): a move's own records must be out before it returns.
    static bool listedWithin(const void* lo, const void* hi) {
        for (int list : {0, 1})
            for (int i = 0; DRAW_LIST* n = drawListNode(list, i); ++i) {
                const void* p = n;
                if (p >= lo && p < hi) return true;
            }
        return false;
    }
    // The sound cue `n` of a fighter's bank (common bank with fighter -1), queued
    // since the last clear.
    int cueCount(int fighter, int n) const {
        const int bank = fighter < 0 ? SE_BANK_COMMON : plSoundBank(fighter, 0);
        return int(std::count(cues.begin(), cues.end(), dsCue(bank, n)));
    }

    // Called each frame after the processes, before the drawing pass drops the
    // frame's polygons; none when empty.
    std::function<void()> beforeDrawing;
    FA_DATA* watched = nullptr;
    Circles seen;
    std::vector<int> cues;
    bool slow = false;
};

}  // namespace mbench
