// The thirteen dash-attack programs on a stand-in owner: each shows the flash
// once at the strike and something of its own (all but Zhal), ends on the
// recovery cue (Brond's ribbon only when the dash attack ends) or when the
// owner breaks off, frees its slot and leaves nothing of its stack listed; and
// the details of Solen's trail, Tamuron's after-images, Brond's ribbon and
// Ondrei's glows.
#include <algorithm>
#include <string>
#include <vector>

#include "dash_fixture.h"
#include "player/moveRows.h"

namespace program_test {

namespace {

using dashtest::listed;
using dashtest::listedOfKind;
using dashtest::spritesOf;

class Dash : public dashtest::Program {
protected:
    // Each fighter's dash attack strikes with its attack part of the dash attack.
    static int abaPart(int f) {
        static constexpr int kPart[FIGHTER_NUM] = {11, 17, 11, 49, 14, 17, 11, 11, 17, 11, 11, 17, 11};
        return kPart[f];
    }
    void start(int f) {
        owner(f, ACT_ABA, abaPart(f));
        if (f == FT_TAMURON) loadTamuron();
        swing(0);
        fa = launch(MV_RAVO_ABA + f);
        ASSERT_NE(fa, nullptr);
    }
    // Tamuron's model and effect models, for his ring's after-images.
    void loadTamuron() {
        ASSERT_EQ(MTInit(&mt1data, FT_TAMURON, 0), 0);
        EMInit(&em1data, FT_TAMURON, 0);
        pl1data.effectModels = &em1data;
    }
    // Frames with the owner swinging; the program's own pieces drawn in each
    // (its sprites in player 1's scene slot, polygon quads, effect-model items)
    // counted before the drawing drops the frame's polygons, the most returned.
    int run(int n) {
        int most = 0;
        for (int i = 0; i < n; ++i) {
            swing(++t);
            TSServeProcess();
            const int own = ownSprites() + listedOfKind(DRAW_KIND_POLY_GT4) + ownImages();
            most = own > most ? own : most;
            drawFrame();
            hitBuffClear();
            TSSortProcess();
        }
        return most;
    }
    static int ownSprites() {
        int n = 0;
        for (int list : {0, 1})
            for (int i = 0; i < drawListCount(list); ++i) {
                DRAW_LIST* d = drawListNode(list, i);
                if ((d->kind & DRAW_KIND_EFFECT) && reinterpret_cast<EFF_WORK*>(d)->slot == 0) ++n;
            }
        return n;
    }
    static int ownImages() {
        int n = 0;
        for (const EM_ITEM& it : em1data.item) n += (it.flags & EM_GIVEN_MATRIX) ? 1 : 0;
        return n;
    }
    // Records listed outside the pool (the programs' own records).
    static int ownRecordsListed() {
        int n = 0;
        for (EFF_WORK* e : autoEffP) n += e ? 1 : 0;
        return n;
    }
    // Frames until the slot is free (at most `limit`).
    int untilFree(int limit) {
        int n = 0;
        while (fa->status && n < limit) {
            run(1);
            ++n;
        }
        return n;
    }

    FA_DATA* fa = nullptr;
    int t = 0;
};

// Every dash-attack motion (and Tamuron's second throw, his dash attack) gives
// the cues once each and in order, after the voice.
TEST(DashMotion, TheCueKeysComeOnceEachInOrder) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        for (int a : {int(ACT_ABA), int(ACT_THROW1)}) {
            if (a == ACT_THROW1 && f != FT_TAMURON) continue;
            SCOPED_TRACE(std::to_string(f) + "/" + std::to_string(a));
            int at[3] = {-1, -1, -1}, count[3] = {}, voice = -1, i = 0;
            for (const MOT_ANIM* k = (*motTblP[f])[size_t(a)]; k->pose; ++k, ++i) {
                const int cue[3] = {MTK_CUE40, MTK_CUE80, MTK_CUE100};
                for (int c = 0; c < 3; ++c)
                    if (k->flags & cue[c]) {
                        ++count[c];
                        if (at[c] < 0) at[c] = i;
                    }
                if ((k->flags & MTK_VOICE) && voice < 0) voice = i;
            }
            EXPECT_EQ(count[0], 1);
            EXPECT_EQ(count[1], 1);
            EXPECT_EQ(count[2], 1);
            EXPECT_GE(voice, 0);
            EXPECT_LT(voice, at[0]);
            EXPECT_LT(at[0], at[1]);
            EXPECT_LT(at[1], at[2]);
        }
    }
}

TEST_F(Dash, EveryFighterFlashesOnceShowsItsOwnTrailAndEndsOnTheRecoveryButBrond) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        start(f);
        int own = run(8);  // the run-up, past the guards
        EXPECT_EQ(flashes(), 0) << "no flash before the strike";
        fa->cue = ABA_CUE_STRIKE_BEGIN;
        run(1);
        EXPECT_EQ(flashes(), 1) << "the flash at the strike";
        run(2);
        EXPECT_EQ(flashes(), 1) << "and only one";
        fa->cue = ABA_CUE_STRIKE;
        own = std::max(own, run(8));
        if (f == FT_ZHAL) {
            EXPECT_EQ(own, 0) << "Zhal's dash attack is the flash alone";
        } else {
            EXPECT_GT(own, 0) << "its own trail";
        }
        fa->cue = ABA_CUE_RECOVER;
        if (f == FT_BROND) {
            EXPECT_EQ(untilFree(40), 40) << "the ribbon stays through the recovery";
            pl1data.action = ACT_NEUTRAL;
        }
        EXPECT_LE(untilFree(40), 20) << "the program closes and frees its slot";
        run(24);
        EXPECT_EQ(flashes(), 0);
        EXPECT_EQ(ownRecordsListed(), 0) << "nothing of its stack left listed";
        EXPECT_EQ(ownImages(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(Dash, ABreakBeforeTheStrikeShowsNoFlash) {
    // Guard A returns within its four frames, the others at their next test.
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        for (int at : {1, 3, 8}) {
            SCOPED_TRACE(std::to_string(f) + " at " + std::to_string(at));
            start(f);
            run(at);
            pl1data.action = ACT_DASH;
            EXPECT_LE(untilFree(30), 20);
            run(12);
            EXPECT_EQ(flashes(), 0);
            EXPECT_EQ(ownRecordsListed(), 0);
            TearDown();
            SetUp();
        }
    }
}

TEST_F(Dash, SolensTrailShowsOnlyOnFramesItsPartMovesFasterThanSixty) {
    struct Case {
        float step;
        uint16_t cue;
        int crystals;
    };
    const Case cases[] = {{59.0f, ABA_CUE_STRIKE, 0}, {60.0f, ABA_CUE_STRIKE, 0}, {61.0f, ABA_CUE_STRIKE, 6},
                          {200.0f, ABA_CUE_RUN, 0}, {200.0f, ABA_CUE_STRIKE_BEGIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        owner(FT_SOLEN, ACT_ABA, 17);
        part(17, 0, 0);
        fa = launch(MV_SOLEN_ABA);
        ASSERT_NE(fa, nullptr);
        fa->cue = c.cue;
        frame();  // its first frame: the part as it found it
        for (int i = 1; i <= 6; ++i) {
            part(17, c.step * float(i), 0);
            frame();
        }
        EXPECT_EQ(spritesOf(&solenEffectInfo[0]), c.crystals);
        TearDown();
        SetUp();
    }
}

TEST_F(Dash, TamuronsImagesTrailTheRingByOneTwoAndThreeFramesAndFadeOverFour) {
    owner(FT_TAMURON, ACT_THROW1, 49);  // his second throw is the dash attack
    loadTamuron();
    auto ringAt = [](int frameNo) {
        part(49, 100.0f * float(frameNo), 0);
    };
    ringAt(0);
    fa = launch(MV_TAMURON_ABA);
    ASSERT_NE(fa, nullptr);
    frame();
    fa->cue = ABA_CUE_STRIKE;
    std::vector<EM_ITEM*> images;
    for (int n = 1; n <= 6; ++n) {
        ringAt(n);
        frame();
        if (n == 1)
            for (EM_ITEM& it : em1data.item)
                if (it.flags & EM_GIVEN_MATRIX) images.push_back(&it);
        ASSERT_EQ(images.size(), 3u);
        if (n < 4) continue;
        // Faintest first: the oldest pose.
        EXPECT_EQ(images[0]->alpha, 64);
        EXPECT_EQ(images[2]->alpha, 192);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(images[size_t(k)]->worldMatrix[12], 100.0f * float(n - 3 + k)) << n << "/" << k;
        EXPECT_EQ(images[0]->part & 0xffff, mt1data.mtd[mt1data.change[49]].part) << "the ring's own mesh";
    }
    fa->cue = ABA_CUE_RECOVER;
    int n = 0;
    while (fa->status && n < 10) {
        frame();
        ++n;
    }
    EXPECT_EQ(n, 4) << "four frames of fading, from the end test's frame on";
    EXPECT_EQ(EMLiveItems(&em1data), 0);
    for (const EM_ITEM& it : em1data.item) EXPECT_EQ(it.part, em1data.sceneId) << "back to the set's own scene";
}

TEST_F(Dash, BrondsRibbonGrowsTwoSegmentsAFrameToSixteenAndFlickers) {
    owner(FT_BROND, ACT_ABA, 17);
    swing(0);
    fa = launch(MV_BROND_ABA);
    ASSERT_NE(fa, nullptr);
    frames(5);
    fa->cue = ABA_CUE_STRIKE_BEGIN;
    frames(2);
    fa->cue = ABA_CUE_STRIKE;
    std::vector<int> quads, lit;
    for (int i = 0; i < 12; ++i) {
        swing(i);
        TSServeProcess();
        quads.push_back(listedOfKind(DRAW_KIND_POLY_GT4));
        int bright = 0;
        for (int k = 0; k < POLY_WORK_MAX; ++k)
            if ((polyWork[k].head.kind & DRAW_KIND_POLY_GT4) && (polyWork[k].head.kind & DRAW_IN_LIST))
                bright += polyWork[k].color[1][2] != 0 ? 1 : 0;
        lit.push_back(bright);
        drawFrame();
        hitBuffClear();
        TSSortProcess();
    }
    EXPECT_EQ(quads, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 16, 16, 16}));
    // Lit on every second frame (here the odd ones), all quads at once.
    for (size_t i = 1; i < lit.size(); ++i) EXPECT_EQ(lit[i], i % 2 ? quads[i] : 0) << i;
    fa->cue = ABA_CUE_RECOVER;
    for (int i = 0; i < 10; ++i) {
        TSServeProcess();
        EXPECT_EQ(listedOfKind(DRAW_KIND_POLY_GT4), 16) << "it does not shrink in the recovery";
        drawFrame();
        hitBuffClear();
        TSSortProcess();
    }
    pl1data.action = ACT_NEUTRAL;
    frames(2);
    EXPECT_EQ(fa->status, 0u);
}

TEST_F(Dash, OndreisGlowsLeaveTheListsWhenHisDashAttackEnds) {
    // With one record place left outside the pool, only the first glow is made.
    for (int left : {2, 1}) {
        SCOPED_TRACE(left);
        owner(FT_ONDREI, ACT_ABA, 11);
        swing(0);
        std::vector<EFF_WORK> filler(AUTO_EFF_MAX - size_t(left));
        for (EFF_WORK& e : filler) ASSERT_NE(effectSet(&e, &commonEffectInfo[4], 2, 0), nullptr);
        fa = launch(MV_ONDREI_ABA);
        ASSERT_NE(fa, nullptr);
        frames(6);
        EXPECT_EQ(spritesOf(&ondreiEffectInfo[14]), left);
        fa->cue = ABA_CUE_RECOVER;
        frames(2);
        EXPECT_EQ(fa->status, 0u);
        EXPECT_EQ(spritesOf(&ondreiEffectInfo[14]), 0);
        for (EFF_WORK& e : filler) deleteDrawList(&e.head);
        TearDown();
        SetUp();
    }
}

}  // namespace

}  // namespace program_test
