// Two fighters with their main loops in a round in play, for the tests of a
// fighter's own actions: player 1 runs the fighter under test, both records set
// up and loaded as a match does (models, effect models, faces, the effect
// scenes), a hit check, the camera and the drawing process (which runs the
// sprites' callbacks) into a small software screen, and no input process (the
// test writes the requests and pad words itself). Each frame's sound cues of
// player 1's bank are collected. No test of the fixture reads a pixel: every
// frame builds and replays its draws, but the screen draws none of them
// (plat::setDrawing).
#pragma once

#include <functional>
#include <vector>

#include "effect/Effect.h"
#include "fighter_fixture.h"
#include "platform/soft/soft_device.h"
#include "player/anim/motionRoster.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "state/world.h"
#include "VXLlib/Ngr.h"
#include "runtime/ds.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"

namespace ftest {

// The frame (from the motion's start) of the first key of the fighter's action
// `a` carrying `flag` at or after frame `from`; -1 when none.
inline int keyFrame(int fighter, int a, int flag, int from = 0) {
    const standin::ListSpec l = standin::actionList(fighter, a);
    int t = 0;
    for (int i = 0; i < l.n; ++i) {
        if ((l.key[i].flags & flag) && t >= from) return t;
        t += l.key[i].frames;
    }
    return -1;
}
// The frames of the fighter's motion of action `a`.
inline int motionFrames(int fighter, int a) {
    const standin::ListSpec l = standin::actionList(fighter, a);
    int t = 0;
    for (int i = 0; i < l.n; ++i) t += l.key[i].frames;
    return t;
}

class ScriptFight : public FightData {
protected:
    void SetUp() override {
        FightData::SetUp();
        NgrSetD3DDevice(&soft);
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        drawFlag = 1;  // the match flow turns drawing on
        plat::setDrawing(false);
    }
    void TearDown() override {
        plat::setDrawing(true);
        drawFlag = 0;
        FightData::TearDown();
    }
    // Player 1 is `f1` in costume `costume`, player 2 is `f2`; both at full gauge.
    void start(int f1, int f2, int costume = 0) {
        pl1data.fighter = uint16_t(f1);
        pl1data.costume = uint8_t(costume);
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        for (int type : {PROC_HIT_CHECK, PROC_CAMERA_MAIN, PROC_DRAW})
            ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        readEffectTexture();
        run(3);
        pl1data.gauge = pl1data.gaugeCap = 1000;
    }
    // Player 1 at x = d / 2, player 2 at -d / 2.
    void apart(float d) {
        pl1data.posX = d / 2;
        pl2data.posX = -d / 2;
        pl1data.posY = pl2data.posY = 0.0f;
        run();
    }
    // One frame with player 1's pad word `pad`; the frame's cues are kept.
    void run(int n = 1, uint16_t pad = 0) {
        for (int i = 0; i < n; ++i) {
            pl1data.padLevel = pad;
            dsInitCue();
            NgrClearColor(0, 0, 0, 0);
            NgrClear();
            NgrD3DBeginScene();
            TSServeProcess();
            TSSortProcess();
            NgrD3DEndScene();
            NgrD3DDrawBufferedPrimitive();
            soft.present();
            for (int c = 0; c < iCuePos; ++c) heard.push_back(aiPlayCue[c]);
        }
    }
    // Requests `a` for one frame (the routine starts in that frame).
    void press(uint16_t a, uint16_t pad = 0) {
        pl1data.request = a;
        run(1, pad);
        pl1data.request = ACT_NEUTRAL;
    }
    // Player 1 catches player 2 (targetable again, 200 apart) and runs to the
    // throw; the request is neutral again, as the pad's next would be. True when
    // the throw came.
    bool throwIt() {
        pl2data.status &= ~PL_ST_UNTARGET;
        apart(200);
        pl1data.request = ACT_CATCH;
        run();
        pl1data.request = ACT_NEUTRAL;
        const bool in = until([] { return pl1data.action == ACT_THROW0; }, 40);
        pl1data.request = ACT_NEUTRAL;
        return in;
    }
    // Runs until `done` (at most n frames); true when it came.
    bool until(const std::function<bool()>& done, int n, uint16_t pad = 0) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            run(1, pad);
        }
        return done();
    }
    // Whether player 1's sound n was queued since the list was last cleared.
    bool heardSound(int n) const {
        const int want = dsCue(plSoundBank(pl1data.fighter, pl1data.costume), n);
        for (int c : heard)
            if (c == want) return true;
        return false;
    }
    // The live slot of player `slots` running `row` (the first), or null.
    static FA_DATA* slotOf(FA_DATA* slots, int row) {
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row) return &slots[i];
        return nullptr;
    }
    static int slotsOf(FA_DATA* slots, int row) {
        int n = 0;
        for (int i = 0; i < FA_SLOT_NUM; ++i) n += (slots[i].status && slots[i].move == row) ? 1 : 0;
        return n;
    }

    std::vector<int> heard;
    plat::SoftDevice soft{320, 240};
};

}  // namespace ftest
