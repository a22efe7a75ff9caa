// Lirel's further blades on the move bench, cued by hand as her actions cue
// them: the tri crescent (three blades circling out to 210, the group's
// release, its letting go at the arena's edge and after 130 frames, the
// follow-up's fling), the sylpheed slash (two mirrored blades sweeping about
// 285 degrees, armed 24 frames, an early owner hit), the air slasher (25
// striking frames) and the crescent combination (six blades on circles of
// radius D x 0.707 through the opponent, blade 5's damage kind), and the
// wind wisps that close in on a slot (triCrescentEffectTask).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/lirel/airBlade.h"
#include "moves/lirel/lirelMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/lirelActions.h"

namespace lirel_blades_test {
namespace {

using mbench::MoveBench;

class LirelBlades : public MoveBench {
protected:
    // Lirel (player 1, a bench body facing -x) against Ravo `d` away, both
    // standing in bench bodies.
    void both(float d) {
        start(FT_LIREL, FT_RAVO, d, true, true);
        pl1data.rotY = 0;
    }
    std::vector<FA_DATA*> blades(int row) {
        std::vector<FA_DATA*> out;
        for (int n = 0; FA_DATA* b = slotOf(row, 0, n); ++n) out.push_back(b);
        return out;
    }
};

// ---- the tri crescent ------------------------------------------------------------------

class TriCrescent : public LirelBlades {
protected:
    // Strong 236: the group raised and held `held` frames after its guard.
    FA_DATA* raise(float d, int held = 24) {
        both(d);
        fa = launch(0, LIREL_TRI_CRESCENT, MV_TRI_CRESCENT, DAM_BLOW4, 160);
        if (!fa) return nullptr;
        frames(5 + held);
        return fa;
    }
    int8_t flag() const { return triCrescentWork[0].triCrescentCtrlFlag; }
    FA_DATA* fa = nullptr;
};

TEST_F(TriCrescent, ThreeBladesCircleHerOutToTwoHundredTen) {
    ASSERT_NE(raise(3000.0f), nullptr);
    EXPECT_EQ(flag(), 1);
    const auto b = blades(MV_TRI_CRESCENT2);
    ASSERT_EQ(b.size(), 3u);
    std::vector<int> bearings;
    for (FA_DATA* x : b) {
        EXPECT_NEAR(std::hypot(x->posX - pl1data.posX, x->posY - pl1data.posY), 210.0f, 1.0f);
        EXPECT_EQ(x->cls, FA_CLS_SPECIAL);
        bearings.push_back(x->priv[0]);
    }
    const int before = b[0]->priv[0];
    frame();
    EXPECT_EQ((b[0]->priv[0] - before) & 4095, 4096 - 200) << "no cue yet: circling the negative way";
    std::sort(bearings.begin(), bearings.end());
    EXPECT_NEAR(bearings[1] - bearings[0], 1365, 2);
    EXPECT_NEAR(bearings[2] - bearings[1], 1365, 2);
}

// Out of her action before the release, the group stays held at her side with
// the flag up (only a hit would end it); her follow-up's cue still flings it,
// and the flag clears.
TEST_F(TriCrescent, OutOfHerActionBeforeTheReleaseTheFollowUpStillFlingsIt) {
    ASSERT_NE(raise(3000.0f), nullptr);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(countSlots(MV_TRI_CRESCENT2), 3);
    EXPECT_NEAR(fa->posX, pl1data.posX, 0.5f) << "held at her side";
    fa->cue = TRI_CUE_FLING;
    EXPECT_LT(until([&] { return flag() == 0; }, 60), 60);
    EXPECT_LT(until([&] { return countSlots(MV_TRI_CRESCENT) == 0; }, 60), 60);
}

// Released and never followed up, with the opponent out of its way: the group
// flies to the arena's edge, lets its blades go there (the flag clears), and
// ends once they have faded.
TEST_F(TriCrescent, NeverFollowedUpItLetsGoAtTheEdge) {
    ASSERT_NE(raise(3000.0f), nullptr);
    fa->cue = TRI_CUE_TRAVEL;
    frame();
    pl2data.posY = 3000.0f;  // out of the group's way
    const int n = until([&] { return flag() == 0; }, 200);
    ASSERT_LT(n, 200);
    EXPECT_GT(std::fabs(fa->posX), kekkaiWidth / 2) << "let go at the edge";
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    const auto b = blades(MV_TRI_CRESCENT2);
    ASSERT_EQ(b.size(), 3u);
    frames(2);
    for (FA_DATA* x : b) EXPECT_EQ(x->attackId, -1) << "let go: no more strikes";
    until([&] { return fa->status == 0; }, 120);
    EXPECT_EQ(countSlots(MV_TRI_CRESCENT2), 0);
    EXPECT_EQ(countSlots(MV_TRI_CRESCENT), 0);
}

// A group that never reaches an edge lets its blades go on its 130th frame and
// waits for them: no blade outlives its parent (the parent's words are the
// parent's own to the end).
TEST_F(TriCrescent, OnTheLongPathTheParentOutlivesEveryBlade) {
    kekkaiWidth = 100000.0f;
    ASSERT_NE(raise(3000.0f), nullptr);
    fa->cue = TRI_CUE_TRAVEL;
    frame();
    pl2data.posY = 3000.0f;
    const uint32_t serial = fa->serial;
    const auto b = blades(MV_TRI_CRESCENT2);
    ASSERT_EQ(b.size(), 3u);
    std::array<uint32_t, 3> bs{};
    for (int i = 0; i < 3; ++i) bs[size_t(i)] = b[size_t(i)]->serial;
    int frames = 0;
    bool orphan = false;
    while (frames < 400 && fa->status && fa->serial == serial) {
        frame();
        ++frames;
        const bool parentLives = fa->status && fa->serial == serial;
        for (int i = 0; i < 3; ++i)
            if (b[size_t(i)]->status && b[size_t(i)]->serial == bs[size_t(i)] && !parentLives) orphan = true;
    }
    EXPECT_GT(frames, 130);
    EXPECT_LT(frames, 400);
    EXPECT_FALSE(orphan) << "a blade lived on past its parent";
    EXPECT_EQ(flag(), 0);
}

// The follow-up's cue 3 flings the fresh blades along their tangents: each
// curves 40 a frame and speeds up from 48 to 80; the parent ends.
TEST_F(TriCrescent, TheFollowUpFlingsTheBladesAlongTheirTangents) {
    ASSERT_NE(raise(3000.0f), nullptr);
    fa->cue = TRI_CUE_TRAVEL;
    frames(4);
    pl2data.posY = 3000.0f;
    cues.clear();
    fa->priv[3] = TRI_SECOND_STAGE;
    fa->cue = TRI_CUE_FLING;
    frames(2);
    EXPECT_EQ(cueCount(FT_LIREL, 39), 1);
    const auto b = blades(MV_TRI_CRESCENT2);
    ASSERT_EQ(b.size(), 3u);
    FA_DATA* x = b[0];
    EXPECT_EQ(x->cue, TRI_CUE_FLING);
    EXPECT_EQ(x->threat, FA_THREAT_CLOSE);
    float lastX = x->posX, lastY = x->posY;
    uint16_t lastDir = x->rotY;
    std::vector<float> speeds;
    for (int i = 0; i < 40; ++i) {
        frame();
        EXPECT_EQ((x->rotY - lastDir) & 4095, 4096 - 40) << "curving the way it circled";
        speeds.push_back(std::hypot(x->posX - lastX, x->posY - lastY));
        lastX = x->posX, lastY = x->posY, lastDir = x->rotY;
    }
    EXPECT_NEAR(speeds.front(), 51.0f, 1.0f);
    EXPECT_NEAR(speeds.back(), 80.0f, 0.5f);
    EXPECT_EQ(fa->status, 0u) << "the parent has ended";
    EXPECT_EQ(flag(), 0);
    until([&] { return countSlots(MV_TRI_CRESCENT2) == 0; }, 60);
    EXPECT_EQ(countSlots(MV_TRI_CRESCENT2), 0);
}

// Once every blade has struck, the follow-up's cue flings nothing.
TEST_F(TriCrescent, AFollowUpAfterEveryBladeHasStruckDoesNothing) {
    ASSERT_NE(raise(3000.0f), nullptr);
    fa->cue = TRI_CUE_TRAVEL;
    frames(2);
    pl2data.posY = 3000.0f;
    fa->priv[2] = 0;  // as if each had struck
    cues.clear();
    fa->priv[3] = TRI_SECOND_STAGE;
    fa->cue = TRI_CUE_FLING;
    frames(3);
    EXPECT_EQ(cueCount(FT_LIREL, 39), 0);
    for (FA_DATA* x : blades(MV_TRI_CRESCENT2)) EXPECT_EQ(x->cue, 0);
}

// ---- the wisps -----------------------------------------------------------------------

class Wisps : public LirelBlades {
protected:
    // One frame: the ribbon quads listed by the processes (the wisps' only
    // drawing), each quad's corners' distances from the slot.
    std::vector<std::array<float, 4>> frameQuads() {
        dsInitCue();
        TSServeProcess();
        std::vector<std::array<float, 4>> out;
        for (int k = 0; DRAW_LIST* node = drawListNode(1, k); ++k) {
            if ((node->kind & ~DRAW_LIST_BITS) != DRAW_KIND_POLY_GT4) continue;
            const auto* p = reinterpret_cast<const POLY_WORK*>(node);
            std::array<float, 4> d{};
            for (int c = 0; c < 4; ++c) d[size_t(c)] = std::hypot(p->vertex[c][0] - slot.posX, p->vertex[c][1] - slot.posY);
            out.push_back(d);
        }
        drawFrame();
        TSSortProcess();
        NgrD3DDrawBufferedPrimitive();
        dev.reset();
        return out;
    }
    FA_DATA& slot = fa1data[7];
};

// Given a slot, three wisps start every 12 running frames on a circle of 600
// round it and close in by 10 a frame (each a ribbon of four quads 30 to each
// side of its way); none is drawn in a frozen frame; once the slot's cue is 2
// no more start, and the process ends when the last is freed below 200.
TEST_F(Wisps, ThreeEveryTwelveFramesCloseInOnTheSlotUntilItsCueIsTwo) {
    both(3000.0f);
    slot.status = FA_ST_USED;
    slot.owner = &pl1data;
    slot.posX = 500.0f, slot.posY = -200.0f, slot.posZ = 0.0f;
    slot.cue = TRI_CUE_RAISE;
    ASSERT_NE(TSCreateProcess2(PROC_FREE, triCrescentEffectTask, 8192, 41, &slot), nullptr);
    frameQuads();  // the process starts in the pass after its creation
    auto quads = frameQuads();
    ASSERT_EQ(quads.size(), 12u) << "three wisps of four quads";
    for (const auto& q : quads)
        for (float d : q) EXPECT_NEAR(d, 600.0f, 31.0f) << "on the circle of 600, 30 to either side";
    timeStop = 1;
    EXPECT_EQ(frameQuads().size(), 0u) << "a frozen frame draws nothing";
    timeStop = 0;
    for (int i = 0; i < 11; ++i) frameQuads();
    quads = frameQuads();
    ASSERT_EQ(quads.size(), 24u) << "three more twelve running frames on";
    float nearest = 1e9f;
    for (const auto& q : quads) nearest = std::min(nearest, *std::min_element(q.begin(), q.end()));
    EXPECT_NEAR(nearest, 600.0f - 12 * 10.0f - 30.0f, 1.0f) << "the first three closed in by 10 a frame";
    slot.cue = TRI_CUE_TRAVEL;
    int n = 0;
    while (TSCountActiveProcess(PROC_FREE) > 0 && n < 60) {
        EXPECT_LE(frameQuads().size(), 24u) << "no more start";
        ++n;
    }
    EXPECT_GT(n, 20);
    EXPECT_LT(n, 45) << "ended when the last wisp went below 200";
    slot = FA_DATA{};
}

// ---- the sylpheed slash -----------------------------------------------------------------

class SylpheedSlash : public LirelBlades {
protected:
    // Weak 46: the swing's cue after the action's first frames; the two blades.
    std::array<FA_DATA*, 2> swing(float d) {
        both(d);
        fa = launch(0, LIREL_SYLPHEED_SLASH, MV_SYLPHEED_SLASH, DAM_BLOW4, 170);
        std::array<FA_DATA*, 2> out{};
        if (!fa) return out;
        frames(3);
        cues.clear();
        fa->cue = 2;
        frame();
        for (FA_DATA* b : blades(MV_SYLPHEED_SLASH2)) out[size_t(b->priv[0] & 1)] = b;
        return out;
    }
    FA_DATA* fa = nullptr;
};

// Blade 0 starts at her facing + 1536 and turns +192, blade 1 at facing - 1536
// turning -192: mirror images across her facing; each sweeps about 285 degrees.
TEST_F(SylpheedSlash, TheTwoBladesAreMirrorImagesAndSweepAbout285Degrees) {
    const auto b = swing(3000.0f);
    ASSERT_NE(b[0], nullptr);
    ASSERT_NE(b[1], nullptr);
    EXPECT_EQ(cueCount(FT_LIREL, 37), 1);
    const uint32_t s0 = b[0]->serial, s1 = b[1]->serial;
    int sweep0 = 0, sweep1 = 0;
    // Their first headings: facing + 1536 + 1600 and facing + 2560 + 2496.
    uint16_t d0 = uint16_t((pl1data.rotY + 3136) & 4095), d1 = uint16_t((pl1data.rotY + 5056) & 4095);
    int n = 0;
    for (; n < 60 && b[0]->status && b[0]->serial == s0; ++n) {
        frame();
        if (!b[0]->status || b[0]->serial != s0) break;
        ASSERT_TRUE(b[1]->status && b[1]->serial == s1);
        EXPECT_NEAR(b[0]->posX, b[1]->posX, 0.01f) << n;
        EXPECT_NEAR(b[0]->posY - pl1data.posY, -(b[1]->posY - pl1data.posY), 0.01f) << n;
        sweep0 += int16_t(uint16_t((b[0]->rotY - d0) << 4)) >> 4;
        sweep1 += int16_t(uint16_t((b[1]->rotY - d1) << 4)) >> 4;
        d0 = b[0]->rotY, d1 = b[1]->rotY;
    }
    EXPECT_EQ(sweep0, 14 * 192 + 551);
    EXPECT_EQ(sweep1, -(14 * 192 + 551));
    EXPECT_NEAR(float(sweep0) * 360.0f / 4096.0f, 285.0f, 1.0f);
    EXPECT_GE(n, 30);
    EXPECT_LE(n, 34) << "24 armed frames, then 8 of fading";
}

// A blade that strikes stops striking at once and fades out over 8 frames.
TEST_F(SylpheedSlash, AfterAHitItFadesOverEight) {
    const auto b = swing(400.0f);
    ASSERT_NE(b[0], nullptr);
    ASSERT_NE(b[1], nullptr);
    const uint32_t serial[2] = {b[0]->serial, b[1]->serial};
    int struck[2] = {-1, -1}, gone[2] = {-1, -1};
    for (int i = 0; i < 40; ++i) {
        const int attackBefore[2] = {b[0]->attackId, b[1]->attackId};
        frame();
        for (int j = 0; j < 2; ++j) {
            const bool lives = b[j]->status && b[j]->serial == serial[j];
            if (struck[j] < 0 && lives && attackBefore[j] >= 0 && b[j]->attackId < 0 && i < 20) struck[j] = i;
            if (gone[j] < 0 && !lives) gone[j] = i;
        }
    }
    const int j = struck[0] >= 0 ? 0 : 1;
    ASSERT_GE(struck[j], 0) << "a blade met Ravo";
    ASSERT_GE(gone[j], 0);
    EXPECT_GE(gone[j] - struck[j], 8);
    EXPECT_LE(gone[j] - struck[j], 10);
}

// An owner hit in the blades' first 10 frames cancels them: they stop
// striking and fade.
TEST_F(SylpheedSlash, AnEarlyOwnerHitCancelsTheBlades) {
    const auto b = swing(3000.0f);
    ASSERT_NE(b[0], nullptr);
    frames(3);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    frame();
    EXPECT_EQ(b[0]->attackId, -1);
    EXPECT_EQ(b[1]->attackId, -1);
    until([&] { return countSlots(MV_SYLPHEED_SLASH2) == 0; }, 20);
    EXPECT_EQ(countSlots(MV_SYLPHEED_SLASH2), 0) << "gone within 8 frames of fading";
}

// Out of her action before the swing, past its first four frames: the parent
// waits on, and a swing's cue still starts the blades; hit before it, none.
TEST_F(SylpheedSlash, OutOfHerActionItWaitsForTheSwingAHitStartsNoBlades) {
    both(3000.0f);
    FA_DATA* fa = launch(0, LIREL_SYLPHEED_SLASH, MV_SYLPHEED_SLASH, DAM_BLOW4, 170);
    ASSERT_NE(fa, nullptr);
    frames(6);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(2);
    fa->cue = 2;
    frames(2);
    EXPECT_EQ(countSlots(MV_SYLPHEED_SLASH2), 2);
    EXPECT_LT(until([&] { return countSlots(MV_SYLPHEED_SLASH2) == 0; }, 60), 60);

    FA_DATA* again = launch(0, LIREL_SYLPHEED_SLASH, MV_SYLPHEED_SLASH, DAM_BLOW4, 170);
    ASSERT_NE(again, nullptr);
    frames(6);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    again->cue = 2;
    frames(2);
    EXPECT_EQ(again->status, 0u);
    EXPECT_EQ(countSlots(MV_SYLPHEED_SLASH2), 0);
}

// ---- the air slasher and the crescent combination ------------------------------------------

// Thrown from her weak shot: it strikes for 25 frames of flight, then fades.
TEST_F(LirelBlades, TheAirSlasherStopsStrikingAfter25Frames) {
    both(3000.0f);
    pl2data.posY = 3000.0f;  // nothing in its way
    FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_AIR_SLASHER, DAM_BLOW4, 100);
    ASSERT_NE(fa, nullptr);
    frames(12);
    EXPECT_GT(spritesWith(chargeEnergyEffect).size(), 0u) << "the charge";
    cues.clear();
    watched = fa;
    fa->cue = 1;
    int struck = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        if (seen.attacks) {
            ++struck;
            EXPECT_EQ(seen.attackR, 100.0f);
        }
    }
    EXPECT_EQ(cueCount(FT_LIREL, 37), 1);
    EXPECT_EQ(struck, 25);
    until([&] { return fa->status == 0; }, 60);
    EXPECT_EQ(fa->status, 0u);
}

// Its head triangle lasts one frame, so a time stop does not pile them up.
TEST_F(LirelBlades, TheAirSlashersHeadDoesNotPileUpInATimeStop) {
    both(3000.0f);
    pl2data.posY = 3000.0f;
    FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_AIR_SLASHER, DAM_BLOW4, 100);
    ASSERT_NE(fa, nullptr);
    frames(8);
    fa->cue = 1;
    frames(3);
    timeStop = 1;
    std::vector<size_t> polys;
    for (int i = 0; i < 5; ++i) {
        dsInitCue();
        TSServeProcess();
        size_t n = 0;
        for (int k = 0; DRAW_LIST* node = drawListNode(1, k); ++k)
            if ((node->kind & ~DRAW_LIST_BITS) == DRAW_KIND_POLY_GT4) ++n;
        polys.push_back(n);
        drawFrame();
        TSSortProcess();
        NgrD3DDrawBufferedPrimitive();
        dev.reset();
    }
    timeStop = 0;
    EXPECT_EQ(polys.front(), polys.back()) << "as many polygons on the fifth stopped frame as on the first";
}

// D = the hand's distance to Ravo: the circle of blade 0 (in the arena plane)
// has radius D x 0.707 and passes through Ravo; blade 5 deals kind 16.
TEST_F(LirelBlades, TheCombinationsCirclesPassThroughTheOpponent) {
    both(2000.0f);
    FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_CRESCENT_COMBINATION, DAM_BLOW4, 100);
    ASSERT_NE(fa, nullptr);
    frames(3);
    FA_DATA* b0 = slotOf(MV_CRESCENT_COMBINATION2);
    ASSERT_NE(b0, nullptr);
    EXPECT_EQ(b0->cls, FA_CLS_SPECIAL) << "never taken for a fighter";
    EXPECT_EQ(b0->atkKind, DAM_FLINCH2);
    float hand[3];
    faAttackPartPosition(&pl1data, hand);
    const float D = std::hypot(pl2data.posX - hand[0], pl2data.posY - hand[1]);
    const float ox = pl2data.posX, oy = pl2data.posY;
    until([&] { return b0->priv[1] == 1; }, 30);
    ASSERT_EQ(b0->priv[1], 1) << "launched";
    std::vector<std::array<float, 2>> path;
    for (int i = 0; i < 60 && b0->priv[1] == 1 && b0->status; ++i) {
        path.push_back({b0->posX, b0->posY});
        frame();
    }
    ASSERT_GT(path.size(), 20u);
    // The centre lies a = D/2 off the chord's midpoint, to one side.
    const float mx = (hand[0] + ox) / 2, my = (hand[1] + oy) / 2;
    const float ux = (ox - hand[0]) / D, uy = (oy - hand[1]) / D;
    bool fits = false;
    for (float side : {1.0f, -1.0f}) {
        const float cx = mx - side * uy * D / 2, cy = my + side * ux * D / 2;
        float worst = 0.0f;
        for (const auto& p : path) worst = std::max(worst, std::fabs(std::hypot(p[0] - cx, p[1] - cy) - D * 0.7071f));
        fits = fits || worst < 0.02f * D;
    }
    EXPECT_TRUE(fits) << "a circle of radius D x 0.707";
    float nearest = 1e9f;
    for (const auto& p : path) nearest = std::min(nearest, std::hypot(p[0] - ox, p[1] - oy));
    EXPECT_LT(nearest, 60.0f) << "through the opponent";
    until([&] { return countSlots(MV_CRESCENT_COMBINATION2) == 6 || fa->status == 0; }, 60);
    FA_DATA* b5 = nullptr;
    for (FA_DATA* b : blades(MV_CRESCENT_COMBINATION2))
        if (b->priv[2] == 5) b5 = b;
    ASSERT_NE(b5, nullptr);
    EXPECT_EQ(b5->atkKind, DAM_BLOW6);
    until([&] { return countSlots(MV_CRESCENT_COMBINATION2) == 0; }, 200);
    EXPECT_EQ(countSlots(MV_CRESCENT_COMBINATION2), 0);
}

}  // namespace
}  // namespace lirel_blades_test
