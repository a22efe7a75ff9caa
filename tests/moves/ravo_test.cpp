// Ravo's spark rain and nova flare in a round in play: the sparks' directions
// (and the last one's for a number past the volley's six), their flight and
// its end, the strike that ends the circles while the spark dissolves, the
// hand glow; the nova stance's cue, drain and end, its hiding, and the
// fireball's flight to the bounds, its strike and its end at a guard.
#include <cmath>
#include <vector>

#include "effect/Effect.h"
#include "fighter/fighter_fixture.h"
#include "game/mother.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/actions/ravoActions.h"

namespace ravo_test {

namespace {

constexpr uint16_t kVolley = RAVO_SPARK_RAIN, kStance = RAVO_NOVA_STANCE, kNovaShot = RAVO_NOVA_SHOT;

class RavoMoves : public ftest::FightData {
protected:
    void TearDown() override {
        drawFlag = 0;
        ftest::FightData::TearDown();
    }
    void start() {
        pl1data.fighter = FT_RAVO;
        pl2data.fighter = FT_FENRO;
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        // The drawing pass plays the effects' animations and callbacks.
        ASSERT_NE(TSCreateProcess(PROC_CAMERA_MAIN, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_DRAW, 4096, 0, nullptr), nullptr);
        readEffectTexture();
        drawFlag = 1;  // the match flow turns drawing on
        TSSortProcess();
        steps(3);
        place(600.0f, 0.0f, -600.0f, 0.0f);  // Ravo faces -x (direction 0)
    }
    static void place(float x1, float y1, float x2, float y2) {
        pl1data.posX = x1;
        pl1data.posY = y1;
        pl2data.posX = x2;
        pl2data.posY = y2;
        step();
    }
    static FA_DATA* slotOf(int row) {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == row) return &fa;
        return nullptr;
    }
    // Pool sprites of a row that a predicate picks.
    template <class F>
    static std::vector<EFF_WORK*> sprites(const EFFECT_INFO& row, F&& pick) {
        std::vector<EFF_WORK*> out;
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) && e.coord == row.coord && pick(e)) out.push_back(&e);
        return out;
    }
};

// ---- spark rain ----------------------------------------------------------------------

// Spark n leaves at its angle off his facing, flies 57.6 a moving frame for 32
// moving frames (about 1843 units) with its circles, then dissolves; a number
// past the six the volley has flies as the sixth.
TEST_F(RavoMoves, EachSparkFliesAtItsAngleForThirtyTwoFrames) {
    const struct {
        uint16_t n;
        int offset;
    } cases[] = {{0, 0}, {1, -113}, {2, 56}, {3, -227}, {4, 170}, {5, 0}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        TearDown();
        SetUp();
        start();
        pl2data.posY = 3000.0f;  // out of the way
        steps(40);  // turned toward him
        FA_DATA* fa = startFA(fa1data, MV_SPARK_RAIN, DAM_BLOW4, 180, 0x10, 0xa222a);
        ASSERT_NE(fa, nullptr);
        fa->cue = c.n;
        steps(2);  // its shot process is listed, then runs
        EXPECT_EQ(fa->rotY, uint16_t((pl1data.rotY + c.offset) & 0xfff));
        EXPECT_EQ(fa->threat, 1);
        EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 57.6f, 0.01f);
        const float x0 = fa->posX, y0 = fa->posY;
        int registered = 1;
        float x = x0, y = y0;
        for (int i = 0; i < 60 && fa->radius > 0.0f; ++i) {
            step();
            if (fa->radius > 0.0f) {
                ++registered;
                x = fa->posX;
                y = fa->posY;
            }
        }
        EXPECT_EQ(registered, 32);
        EXPECT_NEAR(std::hypot(x - x0, y - y0), 31 * 57.6f, 0.5f);
        EXPECT_EQ(fa->attackId, -1);
        EXPECT_NE(fa->status, 0u) << "dissolving";
        for (int i = 0; i < 60 && fa->status; ++i) step();
        EXPECT_EQ(fa->status, 0u) << "its records unlinked, its slot freed";
    }
}

TEST_F(RavoMoves, ASparkThatStrikesStopsStrikingButStillDissolves) {
    start();
    const int16_t vital = pl2data.vital;
    FA_DATA* fa = startFA(fa1data, MV_SPARK_RAIN, DAM_BLOW4, 180, 0x10, 0xa222a);
    ASSERT_NE(fa, nullptr);
    fa->cue = 0;  // straight at him
    int n = 0;
    while (pl2data.vital == vital && n < 40) {
        step();
        ++n;
    }
    ASSERT_LT(n, 40) << "it struck him";
    step();
    EXPECT_EQ(fa->attackId, -1);
    EXPECT_LT(fa->radius, 0.0f);
    int dissolving = 0;
    while (fa->status && dissolving < 60) {
        EXPECT_EQ(fa->attackId, -1) << dissolving;
        step();
        ++dissolving;
    }
    EXPECT_GE(dissolving, 8) << "its sprites end one after the other";
    EXPECT_EQ(fa->status, 0u);
}

// The glow on both of his hands ends after the sixth spark, before the
// volley's motion does.
TEST_F(RavoMoves, TheHandGlowEndsAfterTheSixthSpark) {
    start();
    press(kVolley);
    ASSERT_EQ(pl1data.action, kVolley);
    auto glowing = [] {
        return sprites(ravoEffectInfo[1], [](const EFF_WORK& e) { return e.func == nullptr && e.work[4] == 1; })
            .size();
    };
    steps(8);
    EXPECT_EQ(glowing(), 2u) << "one glow on each hand";
    EXPECT_EQ(TSCountActiveProcess(PROC_SHOOT_SPARK_RAIN), 1);
    while (pl1data.actionFrames < 6) step();
    step();
    EXPECT_EQ(pl1data.action, kVolley);
    EXPECT_EQ(glowing(), 0u);
    steps(20);
    EXPECT_EQ(TSCountActiveProcess(PROC_SHOOT_SPARK_RAIN), 0) << "gone with its glows";
}

// ---- nova flare ----------------------------------------------------------------------

TEST_F(RavoMoves, TheStanceLightsAtItsCueDrainsInPlayAndEndsWhenTheGaugeIsEmpty) {
    start();
    press(kStance);
    FA_DATA* fa = slotOf(MV_NOVA_FLARE);
    ASSERT_NE(fa, nullptr);
    int n = 0;
    while (!novaFlareWork[0].novaFlareFlag && n < 40) {
        step();
        ++n;
    }
    ASSERT_EQ(novaFlareWork[0].novaFlareFlag, 1);
    EXPECT_EQ(fa->cue, 1);
    EXPECT_GE(n, 28) << "lit at the stance's 0x40 key";
    auto handFlame = [] {
        return sprites(ravoEffectInfo[1], [](const EFF_WORK& e) { return e.func == nullptr && e.rayOffset == -50.0f; });
    };
    steps(2);
    ASSERT_EQ(handFlame().size(), 1u);
    EXPECT_EQ(handFlame()[0]->flags & EFF_HIDDEN, 0u);
    EXPECT_GE(handFlame()[0]->anim[0][0], 15) << "the stance's own flame, not the hand fire the others play";

    int16_t g = pl1data.gauge;
    step();
    EXPECT_EQ(pl1data.gauge, g - 3) << "3 a moving frame";
    playFlag = 2;
    g = pl1data.gauge;
    steps(5);
    EXPECT_EQ(pl1data.gauge, g) << "only while the round is in play";
    playFlag = 1;

    // While he is kept out of sight the flame hides; the stance goes on.
    pl1data.status |= PL_ST_HIDDEN;
    steps(2);
    EXPECT_NE(handFlame()[0]->flags & EFF_HIDDEN, 0u);
    EXPECT_EQ(novaFlareWork[0].novaFlareFlag, 1);
    pl1data.status &= ~PL_ST_HIDDEN;
    steps(2);
    EXPECT_EQ(handFlame()[0]->flags & EFF_HIDDEN, 0u);

    pl1data.gauge = 7;
    steps(2);
    EXPECT_EQ(pl1data.gauge, 1);
    EXPECT_EQ(novaFlareWork[0].novaFlareFlag, 1);
    step();
    EXPECT_EQ(pl1data.gauge, 0);
    EXPECT_EQ(novaFlareWork[0].novaFlareFlag, 0) << "ended the frame the gauge ran out";
    for (int i = 0; i < 30 && fa->status; ++i) step();
    EXPECT_EQ(fa->status, 0u) << "gone once its flame has burnt out";
}

// A stance hit before its cue leaves no stance behind: its slot is freed and
// the flag never set.
TEST_F(RavoMoves, AStanceHitBeforeItsCueLeavesNothing) {
    start();
    press(kStance);
    FA_DATA* fa = slotOf(MV_NOVA_FLARE);
    ASSERT_NE(fa, nullptr);
    steps(8);  // past the move's start-up guard
    ASSERT_NE(fa->status, 0u);
    ASSERT_EQ(fa->cue, 0);
    pl1data.status |= PL_ST_BEING_HIT;
    steps(2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->status, 0u);
    steps(40);
    EXPECT_EQ(novaFlareWork[0].novaFlareFlag, 0);
}

TEST_F(RavoMoves, TheFireballFliesToTheBoundsStrikesAndFliesOnOrEndsAtAGuard) {
    struct Case {
        const char* name;
        bool aside;   // aimed off the line: it meets nothing
        bool guard;
    };
    for (const Case& c : {Case{"to the bounds", true, false}, Case{"a fighter struck", false, false},
                          Case{"a guard", false, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        if (c.guard) {
            pl2data.request = ACT_GUARD;
            pl2data.padLevel = PAD_GUARD;
            step();
        }
        const int16_t vital = pl2data.vital;
        novaFlareWork[0].novaFlareFlag = 1;
        if (c.aside) pl1data.padLevel = PAD_UP;
        press(ACT_SHOOT_S0);
        pl1data.padLevel = 0;
        novaFlareWork[0].novaFlareFlag = 0;
        ASSERT_EQ(pl1data.action, kNovaShot);
        FA_DATA* fa = slotOf(MV_NOVA_FLARE_SHOT);
        ASSERT_NE(fa, nullptr);
        std::vector<uint16_t> cues{fa->cue};
        int frames = 0, struckFor = 0;
        while (fa->status && frames < 200) {
            step();
            ++frames;
            if (fa->status && fa->cue != cues.back()) cues.push_back(fa->cue);
            if (fa->status && fa->cue == 2) ++struckFor;
        }
        EXPECT_EQ(fa->status, 0u) << "it ended";
        if (c.aside) {
            EXPECT_EQ(cues, (std::vector<uint16_t>{0, 1, 3}));
            EXPECT_EQ(pl2data.vital, vital);
        } else if (c.guard) {
            EXPECT_EQ(cues, (std::vector<uint16_t>{0, 1, 3})) << "dissolved at once";
        } else {
            EXPECT_EQ(cues, (std::vector<uint16_t>{0, 1, 2, 3}));
            EXPECT_EQ(struckFor, 15) << "on, slowing, for 15 moving frames";
            EXPECT_LT(pl2data.vital, vital);
        }
        pl2data.request = ACT_NEUTRAL;
        pl2data.padLevel = 0;
    }
}

}  // namespace

}  // namespace ravo_test
