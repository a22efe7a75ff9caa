// Ikarumi's mirror coffin on the move bench, cued by hand as her actions cue
// it: hit in the start-up it leaves nothing; loosed, the coffin opens at the
// opponent, snaps shut and holds (Brond in a coffin of 2.25 x 1.8 x 1.5), the
// stake strikes the held opponent and the burst shatters the coffin; the caster
// hit while the coffin opens lets it give up; a catch after her cast holds to
// the coffin's own end; the closed halves' model has the outline of the white
// shards the struck coffin flashes as.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/move_bench.h"
#include "player/anim/Accmain.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ikarumiActions.h"

namespace ikarumi_coffin_test {

namespace {

using mbench::MoveBench;

class Coffin : public MoveBench {
protected:
    // Ikarumi (player 1) facing `foe` (its main loop running) 1200 away, the
    // coffin's caster side launched as her action launches it.
    void cast(int foe = FT_BROND) {
        start(FT_IKARUMI, foe, 1200.0f, true, false);
        fa = launch(0, IKARUMI_MIRRORS_COFFIN, MV_MIRRORS_COFFIN_MOTHER, DAM_COFFIN, -300);
        ASSERT_NE(fa, nullptr);
    }
    FA_DATA* child() const { return slotOf(MV_MIRRORS_COFFIN_CHILD); }
    // Cast at `foe` and loosed: the coffin's slot once it has shut on the
    // opponent and holds it, or null when it did not catch it.
    FA_DATA* caught(int foe) {
        cast(foe);
        if (!fa) return nullptr;
        frames(5);
        fa->cue = 1;
        frame();
        FA_DATA* c = child();
        if (!c) return nullptr;
        until([&] { return c->priv[0] == 2 || c->priv[0] >= 4; }, 80);
        return c->priv[0] == 2 ? c : nullptr;
    }
    FA_DATA* fa = nullptr;
};

// Hit before its start-up is through, the move returns with nothing made.
TEST_F(Coffin, HitInTheStartUpItLeavesNothing) {
    cast();
    frame();
    pl1data.status |= PL_ST_BEING_HIT;
    frames(4);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(sprites(ikarumiEffectInfo[15]).empty());
    pl1data.status &= ~PL_ST_BEING_HIT;
}

// Loosed, the coffin opens beside the opponent, shuts on it and holds it; the
// caster reports the hold; the stake strikes and 10 moving frames after its
// afterimages merged the burst tells the coffin to shatter; everything ends.
TEST_F(Coffin, ItCatchesHoldsAndShattersOnTheStake) {
    cast(FT_BROND);
    frames(5);
    EXPECT_EQ(sprites(ikarumiEffectInfo[15]).size(), 5u) << "the smoke at her arms";
    fa->cue = 1;
    frame();
    FA_DATA* c = child();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(fa->priv[0], 1);
    ASSERT_LT(until([&] { return c->priv[0] != 0; }, 40), 40);
    EXPECT_EQ(c->priv[0], 1) << "closing";
    ASSERT_LT(until([&] { return c->priv[0] != 1; }, 30), 30);
    ASSERT_EQ(c->priv[0], 2) << "caught";
    EXPECT_TRUE(pl2data.damKind == DAM_COFFIN || pl2data.damKind == DAM_COFFIN_BACK);
    frames(2);
    EXPECT_EQ(fa->priv[1], 1) << "the caster reports the hold";
    EXPECT_TRUE(accessoryFlag[1] & ACC_PLANE_START);
    fa->power = 150;
    fa->atkKind = DAM_BLOW4;
    fa->cue = 2;
    ASSERT_LT(until([&] { return fa->priv[0] != 1 && fa->priv[0] != 2; }, 10), 10);
    ASSERT_EQ(fa->priv[0], 3) << "the stake flies";
    ASSERT_LT(until([&] { return fa->priv[0] != 3; }, 30), 30);
    ASSERT_EQ(fa->priv[0], 4) << "it struck the held opponent";
    ASSERT_LT(until([&] { return fa->priv[0] != 4; }, 60), 60);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_FLOAT_EQ(fa->radius, 400.0f);
    EXPECT_EQ(accessoryFlag[1] & (ACC_PLANE_START | ACC_PLANE_END), 0) << "its plane parts given back";
    frame();
    EXPECT_EQ(c->priv[0], 3) << "shattered";
    EXPECT_LT(until([&] { return fa->status == 0 && c->status == 0; }, 200), 200);
}

// Her cast over before the catch could bring the finish: no blow will come,
// and the coffin holds the opponent until its own countdown of 1,000 moving
// frames runs out (here cut short by hand), then lets go, and both end.
TEST_F(Coffin, ACatchAfterHerCastHoldsToTheCoffinsOwnEnd) {
    FA_DATA* c = caught(FT_BROND);
    ASSERT_NE(c, nullptr) << "caught";
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(60);
    EXPECT_EQ(fa->priv[0], 1);
    EXPECT_EQ(fa->priv[1], 1) << "the caster still reports the hold";
    EXPECT_EQ(c->priv[0], 2) << "held";
    EXPECT_TRUE(pl2data.damKind == DAM_COFFIN || pl2data.damKind == DAM_COFFIN_BACK);
    c->priv[1] = 4;  // the countdown's last two moving frames
    frames(3);
    EXPECT_EQ(c->priv[0], 5) << "released";
    EXPECT_EQ(fa->priv[0], 5);
    EXPECT_LT(until([&] { return fa->status == 0 && c->status == 0; }, 120), 120);
}

// The caster hit while the coffin opens: the coffin gives up and fades, and
// both end.
TEST_F(Coffin, TheCasterHitLetsTheCoffinGiveUp) {
    cast(FT_RAVO);
    frames(5);
    fa->cue = 1;
    frames(3);
    FA_DATA* c = child();
    ASSERT_NE(c, nullptr);
    pl1data.status |= PL_ST_BEING_HIT;
    frames(2);
    EXPECT_EQ(fa->priv[0], 5);
    EXPECT_EQ(c->priv[0], 4);
    EXPECT_LT(until([&] { return fa->status == 0 && c->status == 0; }, 120), 120);
    pl1data.status &= ~PL_ST_BEING_HIT;
}

// Struck while held, the coffin flashes as twelve white shards laid over its
// closed halves: the halves' model has the shards' outline. At the caught
// fighter's size, the corners of the model's box in the frame the shards are
// placed in (half 0's position and turn) reach as far as the shards' corners
// on every side, within 3 % of the coffin's width and height, for a small and
// a large fighter's coffin.
TEST_F(Coffin, TheClosedCoffinHasTheOutlineOfItsWhiteShards) {
    struct Case {
        int foe;
        float sx, sy;  // the coffin's size for that fighter, across and along
    };
    // The shards' outline at unit size: 354 across (-186 to 168), 628 long.
    constexpr float kShardsAcross = 354.0f, kShardsLong = 628.0f;
    const Case cases[] = {{FT_NESSA, 1.35f, 1.2f}, {FT_BROND, 2.25f, 1.8f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.foe);
        TearDown();
        SetUp();
        ASSERT_NE(caught(k.foe), nullptr) << "caught";
        frames(40);  // its turns settled on the caught fighter
        std::vector<POLY_WORK> shards;
        beforeDrawing = [&] {
            shards.clear();
            for (const POLY_WORK& p : polyWork)
                if (isDrawListed(&p.head) && (p.head.kind & DRAW_KIND_POLY3) && p.texture == -1 && p.alpha == 255)
                    shards.push_back(p);
        };
        fa->power = 150;
        fa->atkKind = DAM_BLOW4;
        fa->cue = 2;
        ASSERT_LT(until([&] { return shards.size() == 12; }, 60), 60) << "the white shards";
        beforeDrawing = nullptr;
        const float* m = shards[0].matrix;
        // The shards' frame: its axes (unit, the shards' scale 1) and origin.
        auto toCoffin = [&](const float* w, float* out) {
            const float d[3] = {w[0] - m[12], w[1] - m[13], w[2] - m[14]};
            for (int a = 0; a < 3; ++a) out[a] = d[0] * m[a * 4] + d[1] * m[a * 4 + 1] + d[2] * m[a * 4 + 2];
        };
        float shardLo[2] = {1e9f, 1e9f}, shardHi[2] = {-1e9f, -1e9f};
        for (const POLY_WORK& p : shards)
            for (int v = 0; v < 3; ++v)
                for (int a = 0; a < 2; ++a) {
                    shardLo[a] = std::min(shardLo[a], p.vertex[v][a]);
                    shardHi[a] = std::max(shardHi[a], p.vertex[v][a]);
                }
        const EM_ITEM* half = nullptr;
        for (const EM_ITEM& it : pl1data.effectModels->item)
            if ((it.flags & EM_TAKEN) && emPartNumber(&it) == 1 && std::fabs(it.worldMatrix[12] - m[12]) < 0.5f &&
                std::fabs(it.worldMatrix[13] - m[13]) < 0.5f && std::fabs(it.worldMatrix[14] - m[14]) < 0.5f)
                half = &it;
        ASSERT_NE(half, nullptr) << "half 0 where the shards are";
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const auto& corner : half->corner) {
            const float* w = half->worldMatrix;
            float world[3], local[3];
            for (int a = 0; a < 3; ++a)
                world[a] = w[a] * corner[0] + w[4 + a] * corner[1] + w[8 + a] * corner[2] + w[12 + a];
            toCoffin(world, local);
            for (int a = 0; a < 2; ++a) lo[a] = std::min(lo[a], local[a]), hi[a] = std::max(hi[a], local[a]);
        }
        const float span[2] = {shardHi[0] - shardLo[0], shardHi[1] - shardLo[1]};
        EXPECT_NEAR(span[0], kShardsAcross * k.sx, 1.0f) << "the shards at the fighter's size";
        EXPECT_NEAR(span[1], kShardsLong * k.sy, 1.0f);
        for (int a = 0; a < 2; ++a) {
            EXPECT_NEAR(lo[a], shardLo[a], 0.03f * span[a]) << "axis " << a;
            EXPECT_NEAR(hi[a], shardHi[a], 0.03f * span[a]) << "axis " << a;
        }
    }
}

}  // namespace

}  // namespace ikarumi_coffin_test
