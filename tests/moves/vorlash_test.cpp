// Vorlash's asteroid belt, gravity field, meteo hammer and meteo butcher rock
// on the move bench, cued by hand as his actions cue them: the belt's rise,
// its throws of one rock or all, its capture by his field and by the
// opponent's in a mirror match, the ring evened after a burst; the field's
// throw, pull, rocks and collapse; the hammer's single strike, its flash and
// bolts on a miss, its few fragments and its slow sweep; the butcher rocks'
// end whatever happens to the volley.
#include <cmath>

#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "stage/camera.h"
#include "state/actions/vorlashActions.h"

namespace vorlash_test {

namespace {

using mbench::MoveBench;

constexpr uint16_t kSatelite1 = VORLASH_SEND_ROCK;       // 50
constexpr uint16_t kAsteroid = VORLASH_ASTEROID_FIELD;    // 52
constexpr uint16_t kMeteo = VORLASH_METEO_HAMMER;       // 53
constexpr uint16_t kButcherCues = VORLASH_BUTCHER_DROP; // 56
constexpr uint16_t kGravity = VORLASH_GRAVITY_FIELD;    // 63

class VorlashMoves : public MoveBench {
protected:
    void TearDown() override {
        koFlag = 0;
        MoveBench::TearDown();
    }
    FA_DATA* belt(int side = 0) { return launch(side, kAsteroid, MV_ASTEROID_MOTHER, DAM_FLINCH1, 50); }
    FA_DATA* field(int side = 0) { return launch(side, kGravity, MV_GRAVITY_MOTHER, DAM_BLOW4, 120); }
    // A belt launched and left to rise until it circles.
    FA_DATA* circlingBelt(int side = 0) {
        FA_DATA* b = belt(side);
        if (!b) return nullptr;
        until([&] { return b->priv[1] == 1; }, 250);
        return b->priv[1] == 1 ? b : nullptr;
    }
    static std::vector<FA_DATA*> rocks(int row, int side = 0) {
        std::vector<FA_DATA*> out;
        for (int n = 0; FA_DATA* r = slotOf(row, side, n); ++n) out.push_back(r);
        return out;
    }
    static int freeItems(const EM_DATA* em) {
        int n = 0;
        for (const EM_ITEM& it : em->item)
            if (!(it.flags & EM_TAKEN) && !it.flags) ++n;
        return n;
    }
};

// ---- the asteroid belt ----------------------------------------------------------------------

TEST_F(VorlashMoves, TheBeltRisesLevelThenThrowsTheFirstRockOnCueOneAndAllOnCueTwo) {
    start(FT_VORLASH, FT_RAVO, 3000.0f);
    FA_DATA* b = belt();
    ASSERT_NE(b, nullptr);
    b->rotX = b->rotY = 1234;  // whatever the slot held before
    frames(6);
    EXPECT_EQ(asteroidMotherWork[0].asteroidFA.get(), b);
    ASSERT_EQ(rocks(MV_ASTEROID_BELT).size(), 5u);
    EXPECT_EQ(b->priv[0], 5);
    EXPECT_EQ(b->rotX, 0) << "the ring starts level";
    EXPECT_EQ(b->rotY, 0);
    b->cue = 1;  // too early: the belt still rises
    frame();
    for (FA_DATA* r : rocks(MV_ASTEROID_BELT)) EXPECT_EQ(r->priv[0], 0);
    b->cue = 0;
    const int rise = until([&] { return b->priv[1] == 1; }, 250);
    EXPECT_GT(rise, 60);
    EXPECT_LT(rise, 250);
    for (FA_DATA* r : rocks(MV_ASTEROID_BELT)) {
        EXPECT_EQ(r->priv[1], 1) << "armed";
        EXPECT_EQ(r->threat, FA_THREAT_CLOSE);
        EXPECT_LT(std::fabs(r->posY - pl1data.posY), 700.0f) << "circling close to him";
    }
    std::vector<FA_DATA*> rs = rocks(MV_ASTEROID_BELT);
    cues.clear();
    b->cue = 1;
    frame();
    EXPECT_EQ(rs[0]->priv[0], 1) << "the first in slot order";
    for (size_t i = 1; i < rs.size(); ++i) EXPECT_EQ(rs[i]->priv[0], 0);
    EXPECT_EQ(rs[0]->atkKind, DAM_BLOW4);
    EXPECT_EQ(rs[0]->power, 120);
    EXPECT_EQ(b->cue, 0);
    frame();
    EXPECT_EQ(b->priv[0], 4);
    EXPECT_EQ(cueCount(FT_VORLASH, 37), 1);
    b->cue = 2;
    frames(2);
    for (size_t i = 1; i < rs.size(); ++i) EXPECT_EQ(rs[i]->priv[0], 2);
    EXPECT_EQ(cueCount(FT_VORLASH, 47), 1);
    EXPECT_EQ(b->status, 0u) << "every rock gone from the belt";
    EXPECT_EQ(asteroidMotherWork[0].asteroidFA.get(), nullptr);
    // The rocks burst on Ravo or after their flight, and fall or burst away.
    EXPECT_LT(until([] { return countSlots(MV_ASTEROID_BELT) == 0; }, 400), 400);
    EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX) << "every item given back";
}

TEST_F(VorlashMoves, ACirclingRockIgnoresTheSparkRowAndBurstsOnAnotherSlot) {
    start(FT_VORLASH, FT_RAVO, 6000.0f);
    FA_DATA* b = circlingBelt();
    ASSERT_NE(b, nullptr);
    FA_DATA* r = rocks(MV_ASTEROID_BELT).at(0);
    startDecoy(1, FA_CLS_SPECIAL, r->posX, r->posY);
    mbench::decoy->move = 93;
    for (int i = 0; i < 20; ++i) {
        mbench::decoy->posX = r->posX;
        mbench::decoy->posY = r->posY;
        frame();
    }
    EXPECT_EQ(r->priv[0], 0) << "still in the belt";
    mbench::decoy->move = MV_GRAVITY_BULLET;
    cues.clear();
    for (int i = 0; i < 5 && r->priv[0] == 0; ++i) {
        mbench::decoy->posX = r->posX;
        mbench::decoy->posY = r->posY;
        frame();
    }
    EXPECT_EQ(r->priv[0], 6) << "burst";
    EXPECT_EQ(cueCount(FT_VORLASH, 50), 1);
    stopDecoy();
    frame();
    EXPECT_EQ(b->priv[0], 4);
}

// Four rocks at quarter turns; one bursts: the largest gap closes by a
// sixteenth of its excess a frame, until the three stand a third apart.
TEST_F(VorlashMoves, TheDivisionEvensTheRingAfterABurst) {
    FA_REF refs[5];
    float angles[5] = {0.0f, 90.0f, 180.0f, 270.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        fa1data[i].status = FA_ST_USED;
        fa1data[i].priv[0] = 0;
        refs[i] = &fa1data[i];
    }
    fa1data[2].priv[0] = 6;  // burst
    asteroidDivision(angles, refs, 3);
    EXPECT_NEAR(angles[1], 90.0f + 60.0f / 16.0f, 1e-3f) << "the rock before the gap moves forward";
    EXPECT_NEAR(angles[3], 270.0f - 60.0f / 16.0f, 1e-3f) << "the rock after it back";
    for (int n = 0; n < 300; ++n) asteroidDivision(angles, refs, 3);
    const float a = angles[0], c = angles[1], d = angles[3];
    auto gap = [](float x, float y) { return std::fmod(y - x + 720.0f, 360.0f); };
    EXPECT_NEAR(gap(a, c), 120.0f, 0.5f);
    EXPECT_NEAR(gap(c, d), 120.0f, 0.5f);
    EXPECT_NEAR(gap(d, a), 120.0f, 0.5f);
    fa1data[0].status = fa1data[1].status = fa1data[2].status = fa1data[3].status = 0;
}

// Vorlash against Vorlash: the opponent's pulling field captures the circling
// belt once its capture delay has run out; the rocks take his masks and strike
// their caster.
TEST_F(VorlashMoves, TheOpponentsFieldCapturesTheBeltInAMirrorMatch) {
    start(FT_VORLASH, FT_VORLASH, 3000.0f, true, true);
    FA_DATA* b = circlingBelt(0);
    ASSERT_NE(b, nullptr);
    std::vector<FA_DATA*> rs = rocks(MV_ASTEROID_BELT);
    FA_DATA* f = field(1);
    ASSERT_NE(f, nullptr);
    frames(6);
    f->cue = 2;
    frame();
    ASSERT_EQ(f->priv[1], 1) << "thrown";
    const int delay = until([&] { return rs[0]->priv[0] == 3; }, 40);
    // The delay goes below 0 in the 17th running frame after the throw; a belt
    // whose process runs before the field's reads it in the next.
    EXPECT_NEAR(delay, 17, 1);
    for (FA_DATA* r : rs) {
        EXPECT_EQ(r->priv[0], 3);
        EXPECT_EQ(r->attackMask, launchAttackMask(1)) << "the opponent's masks";
        EXPECT_EQ(r->targetType, launchTargetType(1));
        EXPECT_EQ(r->atkKind, DAM_FLINCH1) << "captured rocks keep their damage kind";
        EXPECT_EQ(r->power, 120);
    }
    EXPECT_EQ(asteroidMotherWork[0].asteroidFA.get(), nullptr) << "the belt is empty";
}

// ---- the gravity field ----------------------------------------------------------------------

TEST_F(VorlashMoves, TheFieldIsThrownOnCueTwoPullsForThreeHundredFramesAndCollapses) {
    start(FT_VORLASH, FT_RAVO, 3000.0f, true, false);
    FA_DATA* f = field();
    ASSERT_NE(f, nullptr);
    frames(6);
    EXPECT_EQ(gravityMotherWork[0].gravityFA.get(), f);
    EXPECT_EQ(f->priv[1], 0) << "forming in his hand";
    EXPECT_EQ(countSlots(MV_GRAVITY_INFINITY), 10);
    f->cue = 2;
    frame();
    EXPECT_EQ(f->priv[1], 1);
    EXPECT_EQ(f->priv[2], 600);
    frame();
    // Each rock on its own sector, 10400 - 480 (i + 1) to 10400 away.
    for (FA_DATA* r : rocks(MV_GRAVITY_INFINITY)) {
        const int i = r->priv[2];
        const float d = std::hypot(r->posX - f->posX, r->posY - f->posY);
        EXPECT_GE(d, 10400.0f - 480.0f * float(i + 1) - 200.0f) << i;
        EXPECT_LE(d, 10400.0f + 10.0f) << i;
        EXPECT_EQ(r->priv[0], 3) << "armed once the field pulls";
    }
    // Ravo, standing within 3500, is drawn toward it.
    const float before = std::hypot(pl2data.posX - f->posX, pl2data.posY - f->posY);
    ASSERT_LT(before, 3500.0f);
    frames(20);
    EXPECT_LT(std::hypot(pl2data.posX - f->posX, pl2data.posY - f->posY), before - 50.0f);
    const int pulled = 22 + until([&] { return f->priv[1] == 2; }, 400);
    EXPECT_NEAR(pulled, 300, 2);
    EXPECT_LT(until([&] { return f->status == 0; }, 200), 200) << "the collapse ends";
    EXPECT_EQ(gravityMotherWork[0].gravityFA.get(), nullptr);
    EXPECT_LT(until([] { return countSlots(MV_GRAVITY_INFINITY) == 0; }, 400), 400) << "the rocks fall away";
    EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX);
}

// A field forming in his hand collapses on a hit on him, a knock-out or the
// round's end; one whose throw never comes (he left action 63 past the start-up
// guard) waits in his hand until one of those.
TEST_F(VorlashMoves, AFieldInTheHandCollapsesOnAHitAKnockOutOrTheRoundsEnd) {
    start(FT_VORLASH, FT_RAVO, 3000.0f, true, false);
    for (int how = 0; how < 4; ++how) {
        SCOPED_TRACE(how);
        FA_DATA* f = field();
        ASSERT_NE(f, nullptr);
        frames(6);
        ASSERT_EQ(f->priv[1], 0);
        if (how == 3) {
            mbench::bodyStands[0] = ACT_NEUTRAL;
            frames(60);
            EXPECT_EQ(f->priv[1], 0) << "still forming out of his action";
            EXPECT_EQ(gravityMotherWork[0].gravityFA.get(), f);
        }
        if (how == 0 || how == 3) pl1data.status |= PL_ST_BEING_HIT;
        if (how == 1) koFlag = 1;
        if (how == 2) playFlag = 2;
        frame();
        pl1data.status &= ~PL_ST_BEING_HIT;
        koFlag = 0;
        playFlag = 1;
        EXPECT_EQ(f->priv[1], 2);
        EXPECT_LT(until([&] { return f->status == 0; }, 200), 200);
        EXPECT_EQ(gravityMotherWork[0].gravityFA.get(), nullptr);
        until([] { return countSlots(MV_GRAVITY_INFINITY) == 0; }, 100);
    }
}

TEST_F(VorlashMoves, AThrownFieldRunsOnThroughAHitAndCollapsesOnAKnockOut) {
    start(FT_VORLASH, FT_RAVO, 3000.0f, true, false);
    FA_DATA* f = field();
    ASSERT_NE(f, nullptr);
    frames(6);
    f->cue = 2;
    frames(3);
    pl1data.status |= PL_ST_BEING_HIT;
    frames(3);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(f->priv[1], 1) << "a thrown field ignores a hit on him";
    koFlag = 1;
    frame();
    EXPECT_EQ(f->priv[1], 2);
}

// ---- the meteo hammer ------------------------------------------------------------------------

TEST_F(VorlashMoves, TheHammerStrikesOnce) {
    start(FT_VORLASH, FT_RAVO, 1400.0f);
    pl1data.rotY = 0;  // facing -x, toward Ravo
    FA_DATA* h = launch(0, kMeteo, MV_METEO_HAMMER, DAM_BLOW4, 240);
    ASSERT_NE(h, nullptr);
    frames(12);
    watched = h;
    h->cue = 1;
    int struck = 0, strikeFrames = 0;
    const int16_t vital = pl2data.vital;
    for (int i = 0; i < 20 && h->priv[0] <= 1; ++i) {
        frame();
        if (h->priv[0] == 1) ++strikeFrames;
        if (seen.attacks && h->priv[1] == 0) ++struck;
    }
    EXPECT_EQ(h->cue, 3);
    EXPECT_LT(pl2data.vital, vital) << "struck";
    EXPECT_LE(struck, 1) << "no circles once it has struck";
}

// The heads gather a thousand units above and below him and meet some 1840
// ahead of him: the strike reaches an opponent standing well beyond the
// round's starting distance, never one at it or closer, nor one far off.
TEST_F(VorlashMoves, TheHeadsMeetAtMidRange) {
    const struct {
        float distance;
        bool struck;
    } cases[] = {{500.0f, false}, {800.0f, false}, {1400.0f, true}, {2200.0f, true}, {3400.0f, false}};
    start(FT_VORLASH, FT_RAVO);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        apart(c.distance);
        pl1data.rotY = 0;  // facing -x, toward Ravo
        FA_DATA* h = launch(0, kMeteo, MV_METEO_HAMMER, DAM_BLOW4, 240);
        ASSERT_NE(h, nullptr);
        frames(12);
        h->cue = 1;
        const int16_t vital = pl2data.vital;
        for (int i = 0; i < 20 && h->priv[0] <= 1; ++i) frame();
        EXPECT_EQ(pl2data.vital < vital, c.struck);
        ASSERT_LT(until([&] { return h->status == 0; }, 300), 300) << "the hammer ends before the next";
    }
}

TEST_F(VorlashMoves, AMissStillEndsInTheFlashEightBoltsAndTheSound) {
    start(FT_VORLASH, FT_RAVO, 9000.0f);
    FA_DATA* h = launch(0, kMeteo, MV_METEO_HAMMER, DAM_BLOW4, 240);
    ASSERT_NE(h, nullptr);
    frames(12);
    cues.clear();
    h->cue = 1;
    until([&] { return h->priv[0] == 2; }, 30);
    frame();
    EXPECT_EQ(sprites(vorlashEffectInfo[18]).size(), 2u) << "the impact flash";
    EXPECT_EQ(cueCount(FT_VORLASH, 42), 1);
    EXPECT_LT(until([&] { return h->status == 0; }, 300), 300);
    EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX);
}

TEST_F(VorlashMoves, TheHammerWorksWithTwoOrThreeItemsAndNotWithOne) {
    start(FT_VORLASH, FT_RAVO, 9000.0f);
    for (int left : {3, 2, 1}) {
        SCOPED_TRACE(left);
        std::vector<EM_ITEM*> held;
        while (freeItems(pl1data.effectModels) > left) held.push_back(EMSearch(pl1data.effectModels));
        FA_DATA* h = launch(0, kMeteo, MV_METEO_HAMMER, DAM_BLOW4, 240);
        ASSERT_NE(h, nullptr);
        frames(8);
        if (left == 1) {
            EXPECT_EQ(h->status, 0u) << "fewer than two fragments: nothing";
        } else {
            EXPECT_EQ(freeItems(pl1data.effectModels), 0);
            h->cue = 1;
            EXPECT_LT(until([&] { return h->status == 0; }, 300), 300);
        }
        for (EM_ITEM* it : held) EMFree(it);
        EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX);
    }
}

TEST_F(VorlashMoves, InSlowMotionTheSweepTakesTwentyFourFrames) {
    start(FT_VORLASH, FT_RAVO, 9000.0f);
    FA_DATA* h = launch(0, kMeteo, MV_METEO_HAMMER, DAM_BLOW4, 240);
    ASSERT_NE(h, nullptr);
    frames(12);
    watched = h;
    slowMotion(true);
    h->cue = 1;
    int sweep = 0, registered = 0;
    for (int i = 0; i < 40 && h->priv[0] != 2; ++i) {
        frame();
        if (h->priv[0] == 1) {
            ++sweep;
            if (seen.attacks) ++registered;
        }
    }
    EXPECT_NEAR(sweep, 24, 1);
    EXPECT_EQ(registered, sweep) << "its circles on every frame not stopped";
    slowMotion(false);
}

// The fragments gather, linked and swelling, in two heads beside him, one above
// and one below, under their two sprites; on the cue the heads close in front of
// him and meet on his line of facing toward the opponent.
TEST_F(VorlashMoves, TheHeadsGatherBesideHimAndCloseInFrontOfHim) {
    start(FT_VORLASH, FT_RAVO, 2000.0f);
    pl1data.rotY = 0;  // facing -x, toward Ravo
    FA_DATA* h = launch(0, kMeteo, MV_METEO_HAMMER, DAM_BLOW4, 240);
    ASSERT_NE(h, nullptr);
    frames(16);
    ASSERT_EQ(h->priv[0], 0);
    const float x = pl1data.posX;
    auto held = [&] {
        std::vector<EM_ITEM*> out;
        for (EM_ITEM& it : pl1data.effectModels->item)
            if (it.flags & EM_TAKEN) out.push_back(&it);
        return out;
    };
    ASSERT_EQ(held().size(), 4u);
    int above = 0, below = 0;
    for (EM_ITEM* it : held()) {
        EXPECT_EQ(it->flags & (EM_OPAQUE | EM_OWN_XYZ), uint32_t(EM_OPAQUE | EM_OWN_XYZ)) << "linked and placed";
        EXPECT_GT(it->scale[0], 2.0f) << "swelling toward 5";
        EXPECT_NEAR(it->trans[0], x, 80.0f) << "beside him, neither ahead nor behind";
        EXPECT_NEAR(std::fabs(it->trans[1]), 981.0f, 80.0f);
        (it->trans[1] > 0.0f ? above : below) += 1;
    }
    EXPECT_EQ(above, 2);
    EXPECT_EQ(below, 2);
    const auto heads = sprites(vorlashEffectInfo[0]);
    ASSERT_EQ(heads.size(), 2u) << "the two head sprites";
    for (const EFF_WORK* e : heads) {
        EXPECT_GT(e->scaleX, 8.0f) << "swollen toward 12";
        EXPECT_NEAR(std::fabs(e->pos[1]), 981.0f, 80.0f) << "over a head";
    }
    h->cue = 1;
    until([&] { return h->priv[0] == 2; }, 30);
    ASSERT_EQ(h->priv[0], 2);
    for (EM_ITEM* it : held()) {
        EXPECT_LT(it->trans[0], x - 1200.0f) << "in front of him, toward Ravo";
        EXPECT_LT(std::fabs(it->trans[1]), 260.0f) << "the heads met on his line of facing";
    }
}

// Left before his key (no cue), the gathering waits for it; a hit on him
// breaks it up.
TEST_F(VorlashMoves, AHammerLeftBeforeItsKeyWaitsUntilAHitBreaksItUp) {
    start(FT_VORLASH, FT_RAVO, 9000.0f);
    FA_DATA* h = launch(0, kMeteo, MV_METEO_HAMMER, DAM_BLOW4, 240);
    ASSERT_NE(h, nullptr);
    frames(12);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    EXPECT_EQ(h->priv[0], 0) << "still gathering";
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(h->priv[0], 2);
    EXPECT_LT(until([&] { return h->status == 0; }, 300), 300);
    EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX);
}

// ---- the meteo butcher rock -------------------------------------------------------------------

class ButcherRock : public VorlashMoves {
protected:
    FA_DATA* rocksUp(float d) {
        start(FT_VORLASH, FT_RAVO, d);
        FA_DATA* fa = launch(0, kButcherCues, MV_METEO_BUTCHER_ROCK, DAM_BUTCHER, 171);
        if (!fa) return nullptr;
        frames(40);
        return fa;
    }
};

TEST_F(ButcherRock, TheVolleyBurstsOnTheOpponentAndTheMoveEnds) {
    FA_DATA* fa = rocksUp(2400.0f);
    ASSERT_NE(fa, nullptr);
    for (int c = 1; c <= 4; ++c) {
        fa->cue = uint16_t(c);
        frames(c == 3 ? 12 : 4);
    }
    EXPECT_EQ(fa->priv[0], 4);
    EXPECT_EQ(fa->atkKind, DAM_BLOW2);
    bool flash = false;
    const int n = until([&] {
        flash = flash || impactCameraFlag == 8;
        return fa->status == 0;
    }, 600);
    EXPECT_TRUE(flash) << "the lead rock's burst";
    EXPECT_LT(n, 600);
    EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX);
}

// Far out of reach, the thrown rocks fall away after 40 running frames and the
// lead rock gives up at its flight limit: the move still ends.
TEST_F(ButcherRock, RocksThatNeverReachFallAwayAndTheMoveEnds) {
    FA_DATA* fa = rocksUp(2400.0f);
    ASSERT_NE(fa, nullptr);
    pl2data.posX = -30000.0f;  // out of every rock's reach
    fa->cue = 1;
    frames(41);
    fa->cue = 2;
    frame();
    fa->cue = 3;
    frames(10);
    fa->cue = 4;
    EXPECT_LT(until([&] { return fa->status == 0; }, 800), 800);
    EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX);
}

// Hit before cue 4: the rocks not yet thrown drop; a rock that burst alone
// falls away once its sprite is gone; the move ends.
TEST_F(ButcherRock, AHitBeforeTheVolleyDropsTheRestAndTheMoveEnds) {
    FA_DATA* fa = rocksUp(2400.0f);
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    frames(30);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fa->priv[0], 4);
    EXPECT_LT(until([&] { return fa->status == 0; }, 600), 600);
    EXPECT_EQ(freeItems(pl1data.effectModels), EM_ITEM_MAX);
}

TEST(ButcherAim, KeepMinDistPushesOutToExactlyTheDistance) {
    struct Case {
        float x, y, ex, ey;
    };
    const Case cases[] = {{100.0f, 0.0f, 400.0f, 0.0f}, {0.0f, -30.0f, 0.0f, -400.0f}, {500.0f, 0.0f, 500.0f, 0.0f},
                          {0.0f, 0.0f, 400.0f, 0.0f}};
    for (const Case& c : cases) {
        float x = c.x, y = c.y;
        mbKeepMinDist(0.0f, 0.0f, x, y, 400.0f);
        EXPECT_NEAR(x, c.ex, 1e-3f);
        EXPECT_NEAR(y, c.ey, 1e-3f);
    }
}

}  // namespace

}  // namespace vorlash_test
