// The CPU's routine of Fenro's liquid teeth in a whole game: Ravo (player 1,
// scripted) against Fenro, whose side is driven by a CPU process that runs the
// routine (or the special choice that leads to it) in place of the decision
// loop. A teeth that runs its course answers 0, one whose launch falls back to
// his attack before the jaws came (his slots all taken) answers 3, one cut by a
// hit answers 3; and the choice that fired the teeth goes on to its next move.
//
// A long test: one start of the whole game (the join and the first round's
// intro) and some 450 fighting frames, logic only, nothing drawn. The routine
// answers only in play: its jaws come from his own action and move.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/Think.h"
#include "moves/common/moveFrame.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "state/actions/fenroActions.h"
#include "state/records.h"
#include "state/world.h"
#include "support/match_session.h"

namespace cpu_teeth_test {

namespace {

// What the CPU's process runs, and what it answered.
std::function<uint8_t(PL_DATA*)> routine;
uint8_t answer = 0xFF;
bool running = false;

void routineTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    answer = routine(&pl2data);
    running = false;
    for (;;) TSNextProcess(1);
}

// Fenro's liquid teeth still in one of his slots.
bool jawsLive() {
    for (const FA_DATA& fa : fa2data)
        if (fa.status && fa.move == MV_LIQUID_TEETH_PARENT) return true;
    return false;
}

class CpuTeeth : public kstest::MatchSession {
protected:
    // Fenro's CPU process made anew to run `f` from the next frame.
    void run(std::function<uint8_t(PL_DATA*)> f) {
        TSDealJob(PROC_THINK, TS_JOB_KILL);
        routine = std::move(f);
        answer = 0xFF;
        running = true;
        ASSERT_NE(TSCreateProcess2(PROC_THINK, routineTask, 4096, 30, &pl2data), nullptr);
    }
    // Runs until the routine has answered (at most `limit` frames), keeping
    // his gauge full; `each` sees every frame.
    void untilAnswered(uint32_t limit, const std::function<void()>& each = {}) {
        for (uint32_t n = 0; n < limit && running; ++n) {
            pl2data.gauge = pl2data.gaugeCap;
            until(now + 1);
            ++now;
            ASSERT_FALSE(HasFatalFailure());
            if (each) each();
        }
        ASSERT_FALSE(running) << "the routine did not answer";
    }
    // Frames until Fenro stands in NEUTRAL again.
    void untilNeutral() {
        for (int n = 0; n < 300 && (pl2data.action != ACT_NEUTRAL || (pl2data.status & PL_ST_BEING_HIT)); ++n) {
            until(now + 1);
            ++now;
        }
        ASSERT_EQ(pl2data.action, ACT_NEUTRAL);
    }
    uint32_t now = kstest::kFightStart;
};

float apart() { return std::hypot(pl1data.posX - pl2data.posX, pl1data.posY - pl2data.posY); }

// The first seed whose first two draws walk the priority list forward and pass
// the teeth's 30 percent (Fenro's first entry).
uint32_t teethFirst() {
    for (uint32_t s = 1;; ++s) {
        ksSrand(s);
        const int forward = (ksRand() * 10) >> 15;
        const int percent = (ksRand() * 100) >> 15;
        if (forward < 5 && percent < 30) return s;
    }
}

TEST_F(CpuTeeth, FinishedCutAndHitTeethAnswerZeroThreeThreeAndTheChoiceGoesOn) {
    fighter[0] = FT_RAVO;
    fighter[1] = FT_FENRO;
    // Ravo's basic shot (forward, forward and the strong button) as the fight begins.
    play("0 0 0\n" + kstest::padCommand(62, kstest::C66, PAD_STRONG));
    ASSERT_FALSE(HasFatalFailure());
    until(now);
    std::vector<uint16_t> actions;  // Fenro's actions while the routine ran, NEUTRAL left out
    auto record = [&actions] {
        if (pl2data.action != ACT_NEUTRAL && (actions.empty() || actions.back() != pl2data.action))
            actions.push_back(pl2data.action);
    };
    {
        SCOPED_TRACE("hit in his teeth");
        bool near = false;
        for (int n = 0; n < 80 && !near; ++n) {
            until(now + 1);
            ++now;
            for (const FA_DATA& fa : fa1data)
                near |= fa.status && fa.threat == FA_THREAT_SHOT &&
                        std::hypot(fa.posX - pl2data.posX, fa.posY - pl2data.posY) < 600.0f;
        }
        ASSERT_TRUE(near) << "Ravo's shot comes";
        run(setLiquidTeeth);
        bool teeth = false, hitInTeeth = false;
        untilAnswered(200, [&] {
            hitInTeeth |= teeth && (pl2data.status & PL_ST_BEING_HIT);
            teeth |= pl2data.action == FENRO_LIQUID_TEETH;
        });
        EXPECT_TRUE(hitInTeeth);
        EXPECT_EQ(answer, 3);
        untilNeutral();
    }
    {
        SCOPED_TRACE("finished");
        actions.clear();
        run(setLiquidTeeth);
        untilAnswered(400, record);
        EXPECT_EQ(actions, (std::vector<uint16_t>{FENRO_LIQUID_TEETH, FENRO_TEETH_BITE})) << "the jaws closed";
        EXPECT_EQ(answer, 0) << "no success to report";
        untilNeutral();
    }
    {
        SCOPED_TRACE("the choice that fired a finished teeth");
        // Ravo backs off beyond every later entry of Fenro's list: the
        // choice's last resort is its strong shot.
        std::string err;
        ASSERT_TRUE(padScriptParse(std::to_string(gameFrame(now + 2)) + " 8000 0\n" +
                                       std::to_string(gameFrame(now + 42)) + " 0 0\n",
                                   "back", &err))
            << err;
        for (int n = 0; n < 45; ++n) {
            until(now + 1);
            ++now;
        }
        ASSERT_GT(apart(), 3000.0f);
        const uint32_t seed = teethFirst();
        actions.clear();
        run([seed](PL_DATA* p) {
            thinkBreath(p);
            ksSrand(seed);
            gameLevel = 31;  // the jaws routine rather than the timed press
            return choicePrioritySpecial(p);
        });
        untilAnswered(600, record);
        EXPECT_EQ(actions, (std::vector<uint16_t>{FENRO_LIQUID_TEETH, FENRO_TEETH_BITE, ACT_SHOOT_S0}))
            << "the teeth taken as not performed: the same choice goes on to its shot";
        EXPECT_EQ(answer, 0) << "no special performed";
        untilNeutral();
    }
    {
        SCOPED_TRACE("cut before the jaws");
        // The last teeth gone and every slot of his taken: the launch falls
        // back to his weak attack and no jaws come.
        for (int n = 0; n < 200 && jawsLive(); ++n) {
            until(now + 1);
            ++now;
        }
        ASSERT_FALSE(jawsLive());
        std::vector<FA_DATA*> taken;
        for (FA_DATA& fa : fa2data)
            if (!fa.status) {
                fa.status = FA_ST_USED;
                fa.move = 0;
                taken.push_back(&fa);
            }
        actions.clear();
        bool jaws = false;
        run(setLiquidTeeth);
        untilAnswered(100, [&] {
            record();
            jaws |= jawsLive();
        });
        for (FA_DATA* fa : taken) fa->status = 0;
        EXPECT_FALSE(jaws);
        EXPECT_EQ(actions, std::vector<uint16_t>{ACT_ATTACK_W});
        EXPECT_EQ(answer, 3);
    }
}

}  // namespace

}  // namespace cpu_teeth_test
