// Ikarumi's black sun on the move bench, cued by hand as actions 57 and 58 cue
// it: thrown unformed it flies unseen at size 3.2 (radius 204.8); held long,
// its extra power stops at 60; other shots strike sparks off it while the
// wake-up attack ends it in smoke; a clean touch captures and, 45 frames on,
// crushes, unless the victim got out first; the ending's puffs start at its
// centre; held, it waits for the throw whatever his action until a hit on him
// ends it.
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ikarumiActions.h"

namespace ikarumi_sun_test {

namespace {

using mbench::MoveBench;

constexpr int kLoop = 41;  // his own bank

class Sun : public MoveBench {
protected:
    // Ikarumi (player 1, facing Ravo at -x, `d` away) holding the sun, its
    // words preset as his action presets them, past its guard.
    void hold(float d = 3000.0f) {
        start(FT_IKARUMI, FT_RAVO, d);
        pl1data.rotY = 0;
        fa = launch(0, IKARUMI_BLACK_SUN, MV_BLACK_SUN, DAM_CAPTURE, 300);
        ASSERT_NE(fa, nullptr);
        fa->priv[2] = 60;
        fa->priv[3] = 12;
        frames(4);
    }
    void thrown() {
        mbench::bodyStands[0] = IKARUMI_BLACK_SUN_LAUNCH;
        fa->cue = 2;
        frame();
    }
    FA_DATA* fa = nullptr;
};

// Thrown before it ever formed: unseen, at size 3.2, radius 204.8, no damage
// of its own in flight (power -300), speed 40 + 12 x 3.2.
TEST_F(Sun, ThrownUnformedItFliesUnseenWithRadius204) {
    hold();
    thrown();
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    EXPECT_FLOAT_EQ(fa->radius, 204.8f);
    EXPECT_EQ(fa->power, -300);
    EXPECT_NEAR(fa->velX, -(40.0f + 12.0f * 3.2f) + 2.0f, 0.01f) << "braked once";
    for (EFF_WORK* e : spritesWith(sunFx::mainEffFunc)) EXPECT_TRUE(e->flags & EFF_HIDDEN);
    EXPECT_EQ(fa->targetType, 4u) << "only what strikes normal shots meets it";
}

// Formed and held long, the extra power is at most 60 (size capped at 9).
TEST_F(Sun, HeldLongTheExtraPowerStopsAtSixty) {
    hold();
    cues.clear();
    fa->cue = 1;
    int formedAt = -1;
    for (int i = 0; i < 260; ++i) {
        frame();
        if (formedAt < 0 && cueCount(FT_IKARUMI, kLoop) > 0) formedAt = i;
    }
    ASSERT_GE(formedAt, 0) << "his hands met";
    thrown();
    EXPECT_EQ(fa->power, -360);
    EXPECT_GT(fa->radius, 64.0f * 9.0f) << "the radius keeps the size at the throw";
}

// Another shot gives sparks and the sun flies on; the wake-up attack ends it
// in smoke.
TEST_F(Sun, OtherShotsStrikeSparksTheWakeUpAttackEndsIt) {
    for (const bool wakeUp : {false, true}) {
        SCOPED_TRACE(wakeUp);
        hold();
        thrown();
        startDecoy(1, FA_CLS_SPECIAL, fa->posX + 3.0f * fa->velX, fa->posY, true);
        mbench::decoy->attackMask |= 0x4;
        mbench::decoy->move = wakeUp ? MV_WAKE_UP_ATTACK : MV_DARKSIDE_SOUL;
        const int n = until([&] { return !spritesWith(sunFx::elecEffFunc).empty() || fa->threat == FA_THREAT_NONE; }, 10);
        EXPECT_LT(n, 10) << "struck";
        stopDecoy();
        if (wakeUp) {
            EXPECT_EQ(fa->threat, FA_THREAT_NONE);
            EXPECT_TRUE(spritesWith(sunFx::elecEffFunc).empty());
            frame();
            EXPECT_GE(spritesWith(sunFx::smokeEffFunc).size(), 7u) << "the smoke burst";
            EXPECT_LT(until([&] { return fa->status == 0; }, 30), 30);
        } else {
            EXPECT_EQ(spritesWith(sunFx::elecEffFunc).size(), 2u);
            EXPECT_EQ(fa->threat, FA_THREAT_SHOT) << "flies on";
        }
        TearDown();
        SetUp();
    }
}

// A clean touch captures Ravo (atk 48); 45 frames on the sun crushes (atk 12, DAM_BLOW4);
// had he got out first, there is no crush.
TEST_F(Sun, ACaptureCrushesAfterFortyFiveFramesUnlessTheVictimEscapes) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        hold(1400.0f);
        thrown();
        ASSERT_LT(until([&] { return pl2data.damKind == DAM_CAPTURE || pl2data.damKind == DAM_CAPTURE_BACK; }, 30),
                  30);
        EXPECT_EQ(fa->radius, 0.0f) << "no more circles of the flight";
        bool crushed = false;
        for (int i = 0; i < 80 && fa->status; ++i) {
            if (escape && i == 20) pl2data.damKind = DAM_FLINCH3;
            frame();
            if (pl2data.damKind == DAM_BLOW4 || pl2data.damKind == DAM_BLOW4_BACK) crushed = true;
        }
        EXPECT_EQ(crushed, !escape);
        EXPECT_LT(until([&] { return fa->status == 0; }, 60), 60) << "it bursts into smoke and ends";
        TearDown();
        SetUp();
    }
}

// Leaving actions 57 and 58 before the throw leaves the sun held; a hit on him
// then ends it, the loop stopped.
TEST_F(Sun, LeftInTheHoldItWaitsUntilAHitEndsIt) {
    hold();
    fa->cue = 1;
    frames(3);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(40);
    ASSERT_NE(fa->status, 0u) << "held on";
    EXPECT_EQ(fa->cue, 1);
    cues.clear();
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return fa->status == 0; }, 40), 40);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(int(std::count(cues.begin(), cues.end(), dsCue(plSoundBank(FT_IKARUMI, 0), kLoop, true))), 1);
}

// Braked to a stop, the sun ends in smoke: on the ending's first frame six
// puffs pushed out by the sun's radius, 0 by then, and one more, all at its
// centre before they first drift.
TEST_F(Sun, TheEndingsPuffsStartAtItsCentre) {
    hold(6000.0f);
    fa->cue = 1;  // in front of him, as his action puts it before the throw
    frame();
    thrown();
    std::vector<EFF_WORK*> puffs;
    float at[2] = {};
    beforeDrawing = [&] {
        if (!puffs.empty()) return;
        puffs = spritesWith(sunFx::smokeEffFunc);
        at[0] = fa->posX, at[1] = fa->posY;
        for (EFF_WORK* e : puffs) {
            EXPECT_NEAR(e->pos[0], at[0], 0.001f);
            EXPECT_NEAR(e->pos[1], at[1], 0.001f);
        }
    };
    ASSERT_LT(until([&] { return !puffs.empty(); }, 120), 120);
    EXPECT_EQ(puffs.size(), 7u);
    EXPECT_EQ(fa->radius, 0.0f);
}

}  // namespace
}  // namespace ikarumi_sun_test
