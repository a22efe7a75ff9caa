// Ondrei's arc angel on the move bench: the beam's hit area (none for its
// first 21 counted frames, then the chain out to the walls, a pause after each
// hit while shots are still swept), its kind below 30 vitality, its endings
// (the opponent's finishing wall crash, the action gone while gathering), and
// its drawing (the back fan from one cone edge to the other, the cross only in
// the 'J' region, every polygon untextured with its own colours and alphas).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effect/Poly.h"
#include "state/actions/ondreiActions.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/pldam.h"
#include "runtime/sysram.h"
#include "moves/move_bench.h"

namespace ondrei_arc_angel_test {
namespace {

using mbench::MoveBench;

constexpr int kGuard = 3;
constexpr uint32_t kSweepMask1 = 0xa8028;  // player 1's sweep: shots and special targets only
constexpr int kFirstCircles = 22;          // the counted beam frame whose chains come first

class ArcAngel : public MoveBench {
protected:
    void TearDown() override {
        effectSceneID[0] = -1;
        wallCrashFlag[0] = wallCrashFlag[1] = 0;
        systemRam.region = region_;
        MoveBench::TearDown();
    }
    // Ondrei (player 1, in his beam action, `d` from Ravo) with the beam
    // launched along his facing and past its start-up guard, still gathering.
    FA_DATA* beam(float d = 2400.0f) {
        start(FT_ONDREI, FT_RAVO, d);
        FA_DATA* fa = launch(0, ONDREI_ARC_ANGEL, MV_ARC_ANGEL, DAM_PUSH1, 30);
        if (!fa) return nullptr;
        fa->priv[1] = pl1data.rotY & 0xfff;
        watched = fa;
        frames(kGuard + 1);
        return fa;
    }
    // One frame, with `look` run on the polygons listed before the drawing
    // pass takes them.
    template <class F>
    void frameLooking(F look) {
        dsInitCue();
        TSServeProcess();
        seen = watch(watched);
        std::vector<const POLY_WORK*> polys;
        for (const POLY_WORK& p : polyWork)
            if ((p.head.kind & DRAW_IN_LIST) && (p.head.kind & DRAW_KIND_POLY)) polys.push_back(&p);
        look(polys);
        drawFrame();
        TSSortProcess();
        NgrD3DDrawBufferedPrimitive();
        dev.reset();
    }
    uint8_t region_ = systemRam.region;
};

// Cue 1: nothing registers for 21 counted frames, then the chain; the hit on
// Ravo switches the body chain off for 6 frames (the slot's mask then the
// sweep's), while a shot of his in the cone is struck on every frame.
TEST_F(ArcAngel, TheChainsComeOnTheTwentySecondFrameAndPauseSixAfterEachHit) {
    FA_DATA* fa = beam();
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->priv[0], 0) << "no light while gathering";
    fa->cue = 1;
    int first = -1;
    for (int n = 1; n <= kFirstCircles; ++n) {
        frame();
        if (first < 0 && seen.attacks) first = n;
    }
    EXPECT_EQ(first, kFirstCircles);
    EXPECT_GT(seen.attackCircles, 1) << "the chain grows out to the wall";
    std::vector<int> hits;
    bool swept = true;
    startDecoy(1, FA_CLS_SHOT, 300.0f, 0.0f);
    for (int n = kFirstCircles + 1; n < kFirstCircles + 30; ++n) {
        const uint32_t before = fa->attackMask;
        frame();
        if (fa->attackMask == kSweepMask1 && before != kSweepMask1) hits.push_back(n);
        if (!hits.empty() && fa->attackMask == kSweepMask1 && !getDamInfo(mbench::decoy->targetId)) swept = false;
    }
    stopDecoy();
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0], kFirstCircles + 1) << "read the frame after the first circles";
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 6) << i;
    EXPECT_EQ(hits[1] - hits[0], 6);
    EXPECT_TRUE(swept) << "shots in the cone are struck during the pause";
    EXPECT_EQ(fa->atkKind, DAM_PUSH1);
}

// Below 30 vitality the beam's kind is 16; his finishing wall crash ends it:
// cue 2 on the next frame, the light going by 16 a frame, the slot freed.
TEST_F(ArcAngel, LowVitalityMakesItKindSixteenAndTheFinishingWallCrashEndsIt) {
    FA_DATA* fa = beam();
    ASSERT_NE(fa, nullptr);
    pl2data.vital = 20;
    pl2data.posY = 1500.0f;  // out of the cone: no knock-out
    fa->cue = 1;
    frames(kFirstCircles);
    EXPECT_EQ(fa->atkKind, DAM_BLOW6);
    const int light = fa->priv[0];
    EXPECT_GT(light, 0);
    wallCrashFlag[1] = 1;
    frame();
    EXPECT_EQ(fa->cue, 2);
    EXPECT_EQ(fa->priv[0], light - 16) << "fading from that frame";
    frame();
    EXPECT_EQ(fa->priv[0], light - 32);
    const int n = until([&] { return fa->status == 0; }, 40);
    EXPECT_LE(n, light / 16 + 3);
    EXPECT_EQ(fa->status, 0u);
}

// Out of the beam action while the light gathers, the move waits on for his
// cue; a hit on him ends it without a beam.
TEST_F(ArcAngel, WhileGatheringAHitEndsItWithoutABeam) {
    FA_DATA* fa = beam();
    ASSERT_NE(fa, nullptr);
    frames(2);  // well past the guard's last read
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    ASSERT_NE(fa->status, 0u) << "out of his action it waits on";
    pl1data.status |= PL_ST_BEING_HIT;
    int lit = 0;
    const int n = until([&] {
        lit = std::max(lit, int(fa->priv[0]));
        return fa->status == 0;
    }, 40);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_LT(n, 40);
    EXPECT_EQ(lit, 0);
}

// A beam whose origin lies beyond the wall registers only the first circle of
// its chain.
TEST_F(ArcAngel, AnOriginBeyondTheWallGivesOneCirclePerChain) {
    FA_DATA* fa = beam();
    ASSERT_NE(fa, nullptr);
    pl1data.posX = 1900.0f;
    fa->priv[1] = 2048;  // along +x: the origin at 2400, past the wall at 2000
    fa->cue = 1;
    frames(kFirstCircles);
    for (int i = 0; i < 4; ++i) {
        pl1data.posX = 1900.0f;
        frame();
        EXPECT_EQ(seen.attacks, 1) << i;
        EXPECT_EQ(seen.attackCircles, 1) << i;
    }
}

// The back fan runs from one cone edge round to the other (its last corner
// mirrors its first), and the cross stands only in the 'J' region.
TEST_F(ArcAngel, TheBackFanSpansTheBackAndTheCrossNeedsTheRegionJ) {
    FA_DATA* fa = beam();
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    frames(8);
    for (uint8_t region : {uint8_t('J'), uint8_t('U')}) {
        systemRam.region = region;
        int crossPolys = 0;
        std::vector<const POLY_WORK*> fan;
        frameLooking([&](const std::vector<const POLY_WORK*>& polys) {
            for (const POLY_WORK* p : polys) {
                if (p->flags == 0 && p->bias == 0.0f) ++crossPolys;  // the beam's carry flag 4 and a bias
                if ((p->head.kind & DRAW_KIND_POLY_GT3) && p->flags == POLY_DEPTH_LESS) fan.push_back(p);
            }
        });
        EXPECT_EQ(crossPolys, region == 'J' ? 5 : 0) << region;
        ASSERT_EQ(fan.size(), 6u);
        // Every corner of the fan round the back (x below 0), and its two ends
        // mirrored across the beam's axis: from 90 + c round to 270 - c degrees.
        float lo = 360.0f, hi = 0.0f;
        for (const POLY_WORK* p : fan)
            for (int v = 1; v < 3; ++v) {
                EXPECT_LT(p->vertex[v][0], 0.0f);
                float deg = std::atan2(p->vertex[v][1], p->vertex[v][0]) * 57.29578f;
                if (deg < 0.0f) deg += 360.0f;
                lo = std::min(lo, deg);
                hi = std::max(hi, deg);
            }
        EXPECT_NEAR(lo + hi, 360.0f, 0.05f);
        EXPECT_GT(lo, 90.0f);
    }
}

// Every polygon of the beam and the cross is untextured, whatever scene is
// loaded, with its own colours and alphas: the body solid white at alpha 255 at
// every corner, the glow bands white fading to clear lavender at their outside
// (costume 0), the beam at the light's alpha with flag 4 and player 1's bias
// 0.8; the cross at most 128, flags 0 and no bias, its middle solid, its arms
// fading; the gathering rays white at their tip, clear at their ends.
TEST_F(ArcAngel, TheBeamTheCrossAndTheRaysAreUntexturedWithTheirOwnColours) {
    constexpr uint8_t kWhite[4] = {255, 255, 255, 255}, kClear[4] = {191, 63, 255, 0};
    const auto colourIs = [](const POLY_WORK* p, int i, const uint8_t* c) {
        return p->color[i][0] == c[0] && p->color[i][1] == c[1] && p->color[i][2] == c[2] && p->color[i][3] == c[3];
    };
    FA_DATA* fa = beam();
    ASSERT_NE(fa, nullptr);
    effectSceneID[0] = 0x30000;  // his scene loaded: nothing here takes a picture of it
    systemRam.region = 'J';
    int rays = 0;
    frameLooking([&](const std::vector<const POLY_WORK*>& polys) {
        for (const POLY_WORK* p : polys) {
            if (!(p->head.kind & DRAW_KIND_POLY_GT3)) continue;
            ++rays;
            EXPECT_EQ(p->texture, -1);
            EXPECT_TRUE(colourIs(p, 0, kWhite));
            EXPECT_EQ(p->color[1][3], 0);
            EXPECT_EQ(p->color[2][3], 0);
        }
    });
    EXPECT_EQ(rays, 5);
    fa->cue = 1;
    frames(8);
    int bodies = 0, bands = 0, cross = 0;
    frameLooking([&](const std::vector<const POLY_WORK*>& polys) {
        const int light = fa->priv[0];
        for (const POLY_WORK* p : polys) {
            EXPECT_EQ(p->texture, -1);
            if (!(p->head.kind & DRAW_KIND_POLY_GT4)) continue;
            if (p->flags != POLY_DEPTH_LESS) {
                ++cross;
                EXPECT_EQ(p->alpha, std::min(light, 128));
                EXPECT_EQ(p->bias, 0.0f);
                const bool middle = colourIs(p, 2, kWhite);
                for (int i = 0; i < 4; ++i) EXPECT_TRUE(colourIs(p, i, middle || i < 2 ? kWhite : kClear)) << i;
                continue;
            }
            EXPECT_EQ(p->alpha, light);
            EXPECT_FLOAT_EQ(p->bias, 0.8f);
            const bool band = p->color[2][3] == 0;  // the glow band fades to clear at its outside
            band ? ++bands : ++bodies;
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(colourIs(p, i, band && i >= 2 ? kClear : kWhite)) << i;
        }
    });
    EXPECT_EQ(bodies, 2);
    EXPECT_EQ(bands, 8);  // two along the cone, six round the back
    EXPECT_EQ(cross, 5);
}

}  // namespace
}  // namespace ondrei_arc_angel_test
