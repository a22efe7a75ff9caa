// Ravo's throw effect: it answers nobody but Ravo, flashes at each new cue of
// his throw, sets off a chain of five explosions at the blow and none when he
// is hit before it, and makes no sparks on the frames slow motion holds.
#include <set>

#include "effect/Effect.h"
#include "fighter_fixture.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/common/throwCue.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace blaze_core_test {

namespace {

class BlazeCore : public ftest::FightData {
protected:
    void TearDown() override {
        drawFlag = 0;
        timeSlow = 0;
        ftest::FightData::TearDown();
    }
    void start(int f1 = FT_RAVO, int f2 = FT_FENRO) {
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_HIT_CHECK, PROC_CAMERA_MAIN, PROC_DRAW})
            ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
        readEffectTexture();
        drawFlag = 1;  // the drawing pass plays the effects and their callbacks
        ksSrand(37);   // the sparks come at random: the same ones in every run
        TSSortProcess();
        steps(3);
        pl1data.posX = 100.0f;
        pl2data.posX = -100.0f;
        step();
    }
    // Catches player 2; true once the throw has begun.
    static bool throwHim() {
        pl1data.request = ACT_CATCH;
        step();
        pl1data.request = ACT_NEUTRAL;
        for (int i = 0; i < 40 && pl1data.action != ACT_THROW0; ++i) step();
        pl1data.request = ACT_NEUTRAL;
        return pl1data.action == ACT_THROW0;
    }
    static FA_DATA* core() {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_BLAZE_CORE) return &fa;
        return nullptr;
    }
    // The pool records in use that a predicate picks.
    template <class F>
    static std::set<const EFF_WORK*> records(F&& pick) {
        std::set<const EFF_WORK*> out;
        for (const EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) && pick(e)) out.insert(&e);
        return out;
    }
    static bool isFlash(const EFF_WORK& e) {
        return e.coord == commonEffectInfo[7].coord && (e.flags & EFF_NO_CULL) && e.func == nullptr;
    }
    static bool isBomb(const EFF_WORK& e) { return e.func == ravoScript::bombEffFunc; }
    static bool isSpark(const EFF_WORK& e) { return e.func == ravoScript::sparkEffFunc; }

    // What the effect showed over n frames: flashes and sparks made, the most
    // explosions burning at once.
    struct Seen {
        int flashes = 0, sparks = 0;
        size_t bombs = 0;
    };
    static Seen watch(int n) {
        Seen s;
        std::set<const EFF_WORK*> flash = records(isFlash), spark = records(isSpark);
        for (int i = 0; i < n; ++i) {
            step();
            const auto f = records(isFlash), k = records(isSpark);
            for (const EFF_WORK* e : f) s.flashes += flash.count(e) ? 0 : 1;
            for (const EFF_WORK* e : k) s.sparks += spark.count(e) ? 0 : 1;
            flash = f;
            spark = k;
            s.bombs = std::max(s.bombs, records(isBomb).size());
        }
        return s;
    }
};

TEST_F(BlazeCore, ItAnswersNobodyButRavo) {
    start(FT_FENRO, FT_RAVO);
    FA_DATA* fa = startFA(fa1data, MV_BLAZE_CORE, 0, 0, 0, 0);
    ASSERT_NE(fa, nullptr);
    const Seen s = watch(3);
    EXPECT_EQ(fa->status, 0u) << "returned at once";
    EXPECT_EQ(s.flashes + s.sparks, 0);
}

TEST_F(BlazeCore, AFlashAtEachStepOfTheThrowAndFiveExplosionsAtTheBlow) {
    start();
    ASSERT_TRUE(throwHim());
    FA_DATA* fa = core();
    ASSERT_NE(fa, nullptr);
    const Seen hold = watch(100);
    EXPECT_EQ(hold.flashes, 3) << "at the cues 1, 2 and 3";
    EXPECT_GT(hold.sparks, 0) << "sparks run down his body";
    EXPECT_EQ(hold.bombs, 0u);
    const Seen blow = watch(30);
    EXPECT_EQ(blow.bombs, 5u) << "the first and four more in a chain";
    EXPECT_EQ(fa->status, 0u) << "returned at the blow";
}

TEST_F(BlazeCore, AThrowerHitBeforeTheBlowShowsNoExplosion) {
    start();
    ASSERT_TRUE(throwHim());
    FA_DATA* fa = core();
    ASSERT_NE(fa, nullptr);
    steps(30);
    pl1data.status |= PL_ST_BEING_HIT;
    step();
    pl1data.status &= ~PL_ST_BEING_HIT;
    const Seen rest = watch(150);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(rest.bombs, 0u);
}

TEST_F(BlazeCore, NoSparksOnTheFramesSlowMotionHoldsButTheFlashStillComes) {
    start();
    ASSERT_TRUE(throwHim());
    FA_DATA* fa = core();
    ASSERT_NE(fa, nullptr);
    timeSlow = 1;  // every frame an odd one: everything but the effect stands
    Seen held = watch(100);
    EXPECT_EQ(held.sparks, 0);
    fa->cue = THROW_CUE_FIRST;
    held = watch(2);
    EXPECT_EQ(held.flashes, 1);
    timeSlow = 0;
    EXPECT_GT(watch(100).sparks, 0);
}

}  // namespace

}  // namespace blaze_core_test
