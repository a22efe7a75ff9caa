// Lirel's blade ribbon drawn alone (its zero length after the set-up, the cut
// growing it back out of its head, the rails' shifts, a frozen frame, the
// textured newest segment) and her air crescent on the move bench, cued by hand
// as her actions cue it: where the blade's arc passes, its two curls, its
// shots-only first frames, the sparks of the wind-up and a cast lost before the
// release, the colours of a costume without a row of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/lirel/airBlade.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/lirelActions.h"

namespace lirel_crescent_test {

namespace {

using mbench::MoveBench;

// ---- the ribbon --------------------------------------------------------------------

class Ribbon : public ::testing::Test {
protected:
    static constexpr int N = 6;
    void SetUp() override {
        effectReset();
        timeStop = 0;
        timeSlow = 0;
        std::memset(colour, 0xff, sizeof colour);
    }
    void TearDown() override {
        timeStop = 0;
        timeSlow = 0;
        effectReset();
    }
    // One frame of the ribbon with the head at x (rail B 100 units across):
    // the segments it made, oldest first.
    std::vector<POLY_WORK> set(float x, int shiftA = 0, int shiftB = 0, int scene = -1,
                               const EFFECT_INFO* info = nullptr, const float* drift = noSpeed) {
        initDrawList();
        const float A[3] = {x, 0.0f, 0.0f}, B[3] = {x, 100.0f, 0.0f};
        airBladeSet(A, B, N, N, &cut, colour, railA, railB, shiftA, shiftB, drift, scene, info);
        std::vector<POLY_WORK> out;
        for (int i = 0; i < POLY_WORK_MAX && isDrawListed(&polyWork[i].head); ++i) out.push_back(polyWork[i]);
        return out;
    }
    void init(float x) {
        const float A[3] = {x, 0.0f, 0.0f}, B[3] = {x, 100.0f, 0.0f};
        airBladeInit(A, B, N, railA, railB);
    }
    static bool visible(const POLY_WORK& p) {
        for (const auto& c : p.color)
            if (c[3]) return true;
        return false;
    }

    float railA[N * 3] = {}, railB[N * 3] = {};
    int16_t cut = -1;
    uint8_t colour[16];
};

TEST_F(Ribbon, RightAfterItsSetUpEverySegmentHasZeroLength) {
    init(500.0f);
    const auto segs = set(500.0f);
    ASSERT_EQ(segs.size(), size_t(N - 1));
    for (const POLY_WORK& p : segs) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p.vertex[0][k], p.vertex[1][k]);
            EXPECT_EQ(p.vertex[3][k], p.vertex[2][k]);
        }
        EXPECT_EQ(p.texture, -1);
        EXPECT_EQ(p.alpha, 256) << "sorted with the translucent ones at full strength";
        EXPECT_EQ(p.flags, POLY_ONE_FRAME | POLY_DEPTH_LESS) << "additive, depth test less, one frame";
    }
}

// The cut starts at n - 1 and falls by one a frame: one more segment shows each
// frame, the one at the cut transparent at its older end.
TEST_F(Ribbon, TheCutGrowsTheRibbonBackOneSegmentAFrameWithASoftStart) {
    init(0.0f);
    const int shown[] = {0, 1, 2, 3, 4, 5, 5};
    int frame = 0;
    for (cut = N - 1; cut >= -1; --cut, ++frame) {
        const auto segs = set(50.0f * float(frame + 1));
        ASSERT_EQ(segs.size(), size_t(N - 1));
        int n = 0;
        for (const POLY_WORK& p : segs) n += visible(p);
        EXPECT_EQ(n, shown[frame]) << "cut " << cut;
        if (cut >= 0 && cut < N - 1) {
            const POLY_WORK& soft = segs[size_t(cut)];
            EXPECT_EQ(soft.color[0][3], 0);
            EXPECT_EQ(soft.color[3][3], 0);
            EXPECT_GT(soft.color[1][3], 0);
            EXPECT_GT(soft.color[2][3], 0);
        }
    }
}

TEST_F(Ribbon, AlphasRiseFromTheOldestSegmentAndAShiftOfEightHidesARail) {
    struct Case {
        int shiftA, shiftB;
        bool railAShows, railBShows;
    };
    const Case cases[] = {{0, 0, true, true}, {0, 8, true, false}, {8, 0, false, true}, {8, 8, false, false}};
    const int step = 255 / N;
    for (const Case& c : cases) {
        init(0.0f);
        for (int f = 1; f < N; ++f) set(40.0f * float(f), c.shiftA, c.shiftB);
        const auto segs = set(400.0f, c.shiftA, c.shiftB);
        ASSERT_EQ(segs.size(), size_t(N - 1));
        bool a = false, b = false;
        for (const POLY_WORK& p : segs) {
            a = a || p.color[0][3] || p.color[1][3];
            b = b || p.color[2][3] || p.color[3][3];
        }
        EXPECT_EQ(a, c.railAShows) << c.shiftA << " " << c.shiftB;
        EXPECT_EQ(b, c.railBShows) << c.shiftA << " " << c.shiftB;
        if (c.shiftA == 0) {
            EXPECT_EQ(segs[0].color[0][3], 0) << "the oldest end";
            EXPECT_EQ(segs[N - 2].color[0][3], (N - 2) * step) << "the newest segment";
            EXPECT_EQ(segs[N - 2].color[1][3], (N - 1) * step);
        }
    }
}

TEST_F(Ribbon, AFrozenFrameMovesOnlyTheNewestSegment) {
    init(0.0f);
    const float drift[3] = {0.0f, 0.0f, 5.0f};
    for (int f = 1; f < N; ++f) set(40.0f * float(f), 0, 0, -1, nullptr, drift);
    float before[N * 3];
    std::memcpy(before, railA, sizeof before);
    timeStop = 1;
    auto segs = set(1000.0f, 0, 0, -1, nullptr, drift);
    for (int i = 0; i < 3 * (N - 2); ++i) EXPECT_EQ(railA[i], before[i]) << "stored point " << i / 3;
    EXPECT_EQ(segs[N - 2].vertex[1][0], 1000.0f) << "the newest segment follows the blade";
    EXPECT_EQ(segs[0].vertex[0][2], before[2]) << "no drift";
    timeStop = 0;
    timeSlow = 1;  // a held slow-motion frame is frozen too
    set(1100.0f, 0, 0, -1, nullptr, drift);
    for (int i = 0; i < 3 * (N - 2); ++i) EXPECT_EQ(railA[i], before[i]) << "stored point " << i / 3;
    timeSlow = 2;
    segs = set(1200.0f, 0, 0, -1, nullptr, drift);
    EXPECT_EQ(segs[0].vertex[0][2], before[2] + 5.0f) << "a running frame carries the trail by the drift";
}

TEST_F(Ribbon, ATexturedNewestSegmentIsDoubledInLengthInItsOwnColours) {
    effectSceneID[0] = 0x10000;
    init(0.0f);
    set(100.0f, 0, 0, 0, &lirelEffectInfo[2]);
    const auto segs = set(200.0f, 0, 0, 0, &lirelEffectInfo[2]);
    effectSceneID[0] = -1;
    ASSERT_EQ(segs.size(), size_t(N - 1));
    const POLY_WORK& head = segs[N - 2];
    EXPECT_NE(head.texture, -1);
    EXPECT_EQ(head.vertex[0][0], 100.0f);
    EXPECT_EQ(head.vertex[1][0], 300.0f) << "pushed one segment further";
    EXPECT_EQ(head.color[1][3], airColor5[1 * 4 + 3]);
    EXPECT_EQ(segs[0].texture, -1);
}

// ---- the air crescent ---------------------------------------------------------------

class AirCrescent : public MoveBench {
protected:
    // Lirel (player 1, in her action 50 or 51) winding up against Ravo `d` away.
    FA_DATA* windUp(float d, uint16_t action = ACT_SPECIAL1) {
        start(FT_LIREL, FT_RAVO, d);
        pl1data.rotY = 0;  // facing Ravo at -x
        fa = launch(0, action, MV_AIR_CRESCENT, DAM_BLOW4, 180);
        if (!fa) return nullptr;
        frames(6);  // the waiting guard and the wind-up's first frames
        fa->cue = 1;
        frames(3);
        return fa;
    }
    // The release by `cue` (2 or 3): the hand's position then.
    void release(int cue) {
        fa->cue = uint16_t(cue);
        frame();
        faAttackPartPosition(&pl1data, hand);
    }
    // The blade's positions while it flies or fades.
    std::vector<std::array<float, 2>> path(int limit = 120) {
        std::vector<std::array<float, 2>> out;
        for (int i = 0; i < limit && fa->status && fa->priv[2] >= 1 && fa->priv[2] <= 4; ++i) {
            out.push_back({fa->posX, fa->posY});
            frame();
        }
        return out;
    }
    static float nearest(const std::vector<std::array<float, 2>>& p, float x, float y) {
        float best = 1e9f;
        for (const auto& q : p) best = std::min(best, std::hypot(q[0] - x, q[1] - y));
        return best;
    }

    FA_DATA* fa = nullptr;
    float hand[3] = {};
};

// Without the fighters facing each other, or facing away from him at the
// wind-up, the blade aims 3000 straight ahead of her facing then (at the
// release she faces Ravo, who stands far beyond, in line, so the release keeps
// the aim); facing him with autoRotateFlag set, at Ravo.
class CrescentAim : public AirCrescent {
protected:
    void aim(uint16_t autoRotate, bool awayAtWindUp, bool ahead) {
        autoRotateFlag = autoRotate;
        start(FT_LIREL, FT_RAVO, 3900.0f);
        pl1data.rotY = awayAtWindUp ? 2048 : 0;
        fa = launch(0, ACT_SPECIAL1, MV_AIR_CRESCENT, DAM_BLOW4, 180);
        ASSERT_NE(fa, nullptr);
        float windUpHand[3] = {};
        for (int i = 0; i < 6; ++i) {
            pl1data.rotY = awayAtWindUp ? 2048 : 0;
            frame();
            if (i == 4) faAttackPartPosition(&pl1data, windUpHand);  // the frame the move aims
        }
        pl1data.rotY = 0;
        fa->cue = 1;
        frames(3);
        pl1data.rotY = 0;
        release(2);
        const auto p = path();
        ASSERT_GT(p.size(), 10u);
        // 3000 along her facing at the wind-up.
        const float aheadX = hand[0] + (awayAtWindUp ? 3000.0f : -3000.0f), aheadY = hand[1];
        const float ravoX = hand[0] + (pl2data.posX - windUpHand[0]);
        const float ravoY = hand[1] + (pl2data.posY - windUpHand[1]);
        if (ahead) {
            EXPECT_LT(nearest(p, aheadX, aheadY), 60.0f);
        } else {
            EXPECT_LT(nearest(p, ravoX, ravoY), 60.0f);
            EXPECT_GT(nearest(p, aheadX, aheadY), 300.0f);
        }
    }
};

TEST_F(CrescentAim, WithAutoRotateFlagClearThreeThousandAhead) { aim(0, false, true); }
TEST_F(CrescentAim, FacingAwayAtTheWindUpThreeThousandAhead) { aim(1, true, true); }
TEST_F(CrescentAim, FacingHimAtHim) { aim(1, false, false); }

// A target closer than 1000 still gives a half-chord of 500: the blade passes
// 1000 from the hand, beyond him.
TEST_F(AirCrescent, ACloseTargetStillGivesAHalfChordOfFiveHundred) {
    autoRotateFlag = 1;
    ASSERT_NE(windUp(900.0f), nullptr);
    float h[3];
    faAttackPartPosition(&pl1data, h);
    const float tx = pl2data.posX - h[0], ty = pl2data.posY - h[1];
    ASSERT_LT(std::hypot(tx, ty), 950.0f);
    release(2);
    const float k = 1000.0f / std::hypot(tx, ty);
    const auto p = path();
    EXPECT_LT(nearest(p, hand[0] + k * tx, hand[1] + k * ty), 60.0f);
}

// Cue 2 (action 50) curls the blade to one side of the line to the aim point
// (+y, facing -x), cue 3 (action 51) to the other.
class CrescentCurl : public AirCrescent {
protected:
    float across(int cue) {
        autoRotateFlag = 0;
        if (!windUp(3900.0f, cue == 2 ? LIREL_AIR_CRESCENT : LIREL_AIR_CRESCENT2)) return 0.0f;
        release(cue);
        const auto p = path();
        if (p.size() < 20) return 0.0f;
        return p[p.size() / 4][1] - hand[1];
    }
};

TEST_F(CrescentCurl, CueTwoOneWay) { EXPECT_GT(across(2), 150.0f); }
TEST_F(CrescentCurl, CueThreeTheOther) { EXPECT_LT(across(3), -150.0f); }

TEST_F(AirCrescent, ItsFirstSixArmedFramesStrikeOnlyShots) {
    ASSERT_NE(windUp(3900.0f), nullptr);
    const uint32_t full = launchAttackMask(0);
    cues.clear();
    watched = fa;
    release(2);
    EXPECT_EQ(cueCount(FT_LIREL, 37), 1);
    EXPECT_EQ(fa->threat, FA_THREAT_CLOSE);
    for (int armed = 1; armed <= 8; ++armed) {
        if (armed > 1) frame();
        EXPECT_EQ(seen.attackR, 90.0f) << armed;
        EXPECT_EQ(fa->attackMask, armed <= 6 ? 0xa8028u : full) << "armed frame " << armed;
    }
}

// The wind-up's sparks come on the counts 0, 3, 6 and 9 only, three at a time.
TEST_F(AirCrescent, TheWindUpSendsTwelveSparksIntoTheHand) {
    ASSERT_NE(windUp(3900.0f), nullptr);
    size_t most = 0;
    for (int i = 0; i < 40; ++i) {
        most = std::max(most, spritesWith(chargeEnergyEffect).size());
        frame();
    }
    EXPECT_EQ(most, 12u);
    EXPECT_TRUE(spritesWith(chargeEnergyEffect).empty());
    EXPECT_EQ(fa->priv[0], 0) << "each spark counted off";
    EXPECT_TRUE(fa->status) << "still waiting for the release";
}

// Hit before the release: the sparks already sent finish their spiral, no blade
// is thrown (not even on a cue in the same frame), and the move ends. Out of
// her action instead, the move waits on for the release.
TEST_F(AirCrescent, AHitBeforeTheReleaseLetsTheSparksFinish) {
    start(FT_LIREL, FT_RAVO, 3900.0f);
    fa = launch(0, ACT_SPECIAL1, MV_AIR_CRESCENT, DAM_BLOW4, 180);
    ASSERT_NE(fa, nullptr);
    frames(8);
    ASSERT_FALSE(spritesWith(chargeEnergyEffect).empty());
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(20);
    ASSERT_NE(fa->status, 0u) << "out of her action it waits on";
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    fa->cue = 2;  // too late: the cast is lost first
    const int n = until([&] { return fa->status == 0; }, 40);
    EXPECT_LT(n, 20);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(spritesWith(chargeEnergyEffect).empty());
    EXPECT_TRUE(sprites(lirelEffectInfo[0]).empty()) << "no blade";
}

// Out of her action after the release, without its cue 4: the hand trail
// follows her hand on while the blade flies and fades; a hit on her fades the
// trail, and the move ends.
TEST_F(AirCrescent, OutOfHerActionAfterTheReleaseTheTrailWaitsForItsCueOrAHit) {
    ASSERT_NE(windUp(3900.0f), nullptr);
    release(2);
    frames(2);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(150);
    ASSERT_NE(fa->status, 0u);
    EXPECT_EQ(fa->priv[1], 1) << "the trail still follows her hand";
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    const int n = until([&] { return fa->status == 0; }, 150);
    EXPECT_LT(n, 150);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(sprites(lirelEffectInfo[6]).empty()) << "no trail left";
}

// Costume 3 has no row of its own: its blades take costume 1's turquoise.
TEST_F(AirCrescent, ACostumeWithoutARowTakesItsParitysColours) {
    ASSERT_NE(windUp(3900.0f), nullptr);
    pl1data.costume = 3;
    release(2);
    dsInitCue();
    TSServeProcess();
    int turquoise = 0, other = 0;
    for (int i = 0; DRAW_LIST* n = drawListNode(1, i); ++i) {
        if ((n->kind & ~DRAW_LIST_BITS) != DRAW_KIND_POLY_GT4) continue;
        const auto* p = reinterpret_cast<const POLY_WORK*>(n);
        if (p->texture != -1 || p->flags != (POLY_ONE_FRAME | POLY_DEPTH_LESS)) continue;
        (p->color[0][0] == 0x31 && p->color[0][1] == 0xe7 && p->color[0][2] == 0xc9 ? turquoise : other)++;
    }
    drawFrame();
    TSSortProcess();
    NgrD3DDrawBufferedPrimitive();
    dev.reset();
    EXPECT_EQ(turquoise, 12) << "the 13-point ribbon";
    EXPECT_EQ(other, 0);
}

}  // namespace

}  // namespace lirel_crescent_test
