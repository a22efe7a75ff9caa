// The background groups: building a group from its lists (items, sprites on
// their anchors, parents), the failures that release what was taken, a sprite
// the pool cannot give, the sprites' update, the view switch, the sprite
// callbacks and the colour access to scene parts.
#include <cmath>
#include <limits>
#include <vector>

#include "VXLlib/NgrScene.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Effstage.h"
#include "effect/Emctrl.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/haikeiData.h"
#include "stage/haikeiSub.h"
#include "stage_fixture.h"
#include "state/world.h"

namespace groups_test {

namespace {

using sttest::StageData;

class StageGroups : public StageData {
protected:
    // The stage's scene and effect pictures loaded as the match flow loads them;
    // no process runs.
    void load(int stage) {
        stageNumber = stage;
        haikeiEffectReset();
        initDrawList();
        readEffectTexture();
        initSceneHaikei(stageData, stage, &bgData);
        ASSERT_GE(bgData.sceneId, 0);
    }
    static bool shown(const EM_ITEM* it) { return (it->flags & (EM_BG_SHELL | EM_BG_OPAQUE | EM_BG_TRANSLUCENT)) != 0; }
};

TEST_F(StageGroups, AGroupHoldsItsListsItemsAndItsSpritesFollowTheirAnchors) {
    // A list without sprites: only its items, and the update does nothing.
    load(7);
    HAIKEI_GROUP g{};
    ASSERT_EQ(initHaikeiModel(bg8ModelData, bg8EffectData, &g), 0);
    EXPECT_EQ(g.itemNum, haikeiModelCount(bg8ModelData));
    EXPECT_EQ(g.spriteNum, 0);
    mainHaikeiModel(&g);
    EXPECT_EQ(g.item[0]->scale[0], 32.0f) << "the root carries the scale";
    EXPECT_EQ(g.item[1]->scale[0], 1.0f);
    EXPECT_EQ(g.item[1]->parent, g.item[0]);
    EXPECT_EQ(emPartNumber(g.item[1]), bg8ModelData[1].part);
    releaseHaikeiModel(&g);
    EXPECT_EQ(EMLiveItems(&bgData), 0);

    // The sun of stage 5: its anchor follows the model items, hangs under the
    // root, and the sprite sits where the anchor is and counter-turns the roll.
    TearDown();
    SetUp();
    load(5);
    ASSERT_EQ(initHaikeiModel(bg6ModelData, bg6EffectData, &g), 0);
    const int rows = haikeiModelCount(bg6ModelData);
    EXPECT_EQ(g.itemNum, rows + 1);
    ASSERT_EQ(g.spriteNum, 1);
    EFF_WORK* sun = g.sprite[0];
    ASSERT_NE(sun, nullptr);
    EM_ITEM* anchor = g.item[rows];
    EXPECT_EQ(anchor->parent, g.item[0]);
    EXPECT_EQ(emPartNumber(anchor), 0);
    EXPECT_EQ(reinterpret_cast<EM_ITEM*>(sun->work[0]), anchor);
    EXPECT_FLOAT_EQ(sun->scaleX, 5.0f * 32.0f * 0.2f);
    EXPECT_EQ(sun->alpha, 255);
    EXPECT_EQ(sun->func, haikeiEffectFunc);
    EXPECT_EQ(sun->flags & EFF_TOWARD, 0u);
    reverseRoll = 1024;
    mainHaikeiModel(&g);
    EXPECT_NEAR(sun->pos[0], -175.0f * 32.0f, 0.5f);
    EXPECT_NEAR(sun->pos[1], 310.0f * 32.0f, 0.5f);
    EXPECT_NEAR(sun->pos[2], 335.0f * 32.0f, 0.5f);
    EXPECT_FLOAT_EQ(sun->rot, 270.0f);
    releaseHaikeiModel(&g);
    EXPECT_EQ(EMLiveItems(&bgData), 0);
    EXPECT_FALSE(isDrawListed(&sun->head)) << "the sprites go with the group";
}

TEST_F(StageGroups, AGroupThatCannotBeBuiltTakesNothingAndASpriteThePoolRefusesIsSkipped) {
    load(5);
    // More than 60 rows of its own.
    std::vector<HAIKEI_MODEL> longList(62, HAIKEI_MODEL{0, 2, 0, 1, 1, 1, 0});
    longList[0].parent = -1;
    longList.back() = HAIKEI_MODEL{-1, 0, -1, 0, 0, 0, 0};
    HAIKEI_GROUP g{};
    EXPECT_NE(initHaikeiModel(longList.data(), nullptr, &g), 0);
    EXPECT_EQ(EMLiveItems(&bgData), 0);
    EXPECT_EQ(g.itemNum, 0);

    // Too few free items in the set: what was taken is given back.
    std::vector<EM_ITEM*> held;
    while (held.size() < size_t(EM_ITEM_MAX - 20)) held.push_back(EMBasicSet(&bgData, 0, 2));
    EXPECT_NE(initHaikeiModel(bg6ModelData, bg6EffectData, &g), 0);
    EXPECT_EQ(EMLiveItems(&bgData), EM_ITEM_MAX - 20);
    EXPECT_EQ(drawListCount(1), 0) << "no sprite is left behind";
    for (EM_ITEM* it : held) EMFree(it);

    // The effect pool full: the sun's row has no sprite, the group still stands
    // and its update passes the missing sprite by.
    while (effectSet(nullptr, &stage6EffectInfo[0], 3, 0)) {
    }
    ASSERT_EQ(initHaikeiModel(bg6ModelData, bg6EffectData, &g), 0);
    EXPECT_EQ(g.sprite[0], nullptr);
    mainHaikeiModel(&g);
    releaseHaikeiModel(&g);
    EXPECT_EQ(EMLiveItems(&bgData), 0);
}

TEST_F(StageGroups, AZeroViewByteHidesTheItemAfterTheViewChange) {
    load(2);
    HAIKEI_GROUP g{};
    ASSERT_EQ(initHaikeiModel(bg3ModelData, bg3EffectData, &g), 0);
    int hiddenRow = -1;
    for (int i = 0; bg3ModelData[i].part >= 0; ++i)
        if (bg3ModelData[i].view3 == 0) hiddenRow = i;
    ASSERT_GT(hiddenRow, 0) << "a row the close fight view leaves out";
    ASSERT_TRUE(shown(g.item[hiddenRow]));
    viewNumber = CAM_VIEW_FIGHT3;
    changeViewSub(g.item);
    EXPECT_FALSE(shown(g.item[hiddenRow]));
    for (int i = 0; bg3ModelData[i].part >= 0; ++i)
        if (i != hiddenRow && (bg3ModelData[i].flags & 0x70)) {
            EXPECT_TRUE(shown(g.item[i])) << i;
        }
    // Any view other than 2, 3 and 37 shows every item with its list flags.
    for (int32_t view : {CAM_VIEW_FIGHT2, CAM_VIEW_CLOSEUP, CAM_VIEW_WIN}) {
        SCOPED_TRACE(view);
        viewNumber = CAM_VIEW_FIGHT3;
        changeViewSub(g.item);
        viewNumber = view;
        changeViewSub(g.item);
        EXPECT_TRUE(shown(g.item[hiddenRow]));
        const uint32_t listed = uint16_t(bg3ModelData[hiddenRow].flags);
        EXPECT_EQ(g.item[hiddenRow]->flags & listed, listed);
    }
    releaseHaikeiModel(&g);
}

TEST_F(StageGroups, ASmokePuffRisesGrowsFadesAndDiesOnItsThirtySecondRun) {
    load(2);
    EFF_WORK* e = effectSet(nullptr, &stage3EffectInfo[1], 3, EFF_TIME_STOP);
    ASSERT_NE(e, nullptr);
    e->pos[1] = 0.0f;
    e->scaleX = e->scaleY = 12.8f;
    effSetWorkF(e, 1, 0.0f);
    effSetWorkF(e, 2, 30.0f);
    effSetWorkF(e, 3, 0.03f);
    effSetWorkF(e, 4, 255.0f);
    for (int run = 1; run <= 31; ++run) {
        haikeiEffectFunc2(e);
        ASSERT_TRUE(isDrawListed(&e->head)) << run;
    }
    EXPECT_EQ(e->alpha, 255 - 31 * 8);
    EXPECT_FLOAT_EQ(e->pos[1], 31 * 30.0f);
    EXPECT_NEAR(e->scaleX, 12.8f + 31 * 0.03f, 1e-3f);
    EXPECT_EQ(e->flags & EFF_HIDDEN, 0u);
    bgDispSw = 1;
    haikeiEffectFunc2(e);
    EXPECT_FALSE(isDrawListed(&e->head)) << "the 32nd run ends it";
    EXPECT_EQ(effWorkF(e, 4), 0.0f);
    // The plain callback hides a sprite while the background is off.
    EFF_WORK* s = effectSet(nullptr, &stage3EffectInfo[0], 3, 0);
    ASSERT_NE(s, nullptr);
    haikeiEffectFunc(s);
    EXPECT_NE(s->flags & EFF_HIDDEN, 0u);
    bgDispSw = 0;
    haikeiEffectFunc(s);
    EXPECT_EQ(s->flags & EFF_HIDDEN, 0u);
}

TEST_F(StageGroups, ColourAccessSetsAndAddsWithWrapAround) {
    load(1);
    const int part = bgData.sceneId | BG2_LIGHT1;
    auto colour = [&]() {
        const uint8_t* c = freeParts->color[freeParts->color_index[9]];
        return std::vector<int>{c[0], c[1], c[2]};
    };
    struct Case {
        int mode, r, g, b;
        std::vector<int> want;
    };
    const Case cases[] = {
        {3, 200, 200, 200, {200, 200, 200}}, {7, 100, 100, 100, {44, 44, 44}}, {0, 10, 99, 99, {10, 44, 44}},
        {1, 99, 20, 99, {10, 20, 44}},       {2, 99, 99, 30, {10, 20, 30}},    {4, 250, 0, 0, {4, 20, 30}},
        {5, 0, 240, 0, {4, 4, 30}},          {6, 0, 0, 230, {4, 4, 4}},        {9, 1, 2, 3, {1, 2, 3}},
        {0x103, 7, 8, 9, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(partsColorAccess(part, 9, c.mode, c.r, c.g, c.b), 1);
        EXPECT_EQ(colour(), c.want);
    }
    // A triangle outside the part, or a part the scene does not have: nothing.
    ASSERT_NE(freeParts, nullptr);
    const int triangles = freeParts->triangle_num;
    EXPECT_EQ(partsColorAccess(part, triangles, 3, 0, 0, 0), 0);
    EXPECT_EQ(partsColorAccess(part, -1, 3, 0, 0, 0), 0);
    partsColorAccess(part, 9, 7, 0, 0, 0);
    EXPECT_EQ(colour(), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(partsColorAccess(bgData.sceneId | 0x7fff, 0, 3, 0, 0, 0), 0);
}

TEST_F(StageGroups, ASubProcessWithAnIndexOutsideTheTableRunsNothing) {
    load(1);
    for (float index : {-1.0f, 55.0f, 1000.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(haikeiSubCreate(index, 0.0f, 0.0f, 0.0f));
        TSSortProcess();
        pass();
        pass();
        EXPECT_EQ(TSCountActiveProcess(PROC_HAIKEI_SUB), 0);
        EXPECT_EQ(EMLiveItems(&bgData), 0);
    }
    // Indices 53 and 54 name a cliff segment that does not exist.
    for (float index : {53.0f, 54.0f}) {
        float w[3] = {0, 0, 0};
        stageSubTbl[int(index)](int(index), w);
        EXPECT_EQ(EMLiveItems(&bgData), 0);
    }
}

TEST_F(StageGroups, TheUnusedHelpersMoveTextureCoordinatesAndPlaceFixedSprites) {
    load(1);
    const int part = bgData.sceneId | BG2_SKY;
    NGR_PART* p = NgrGetScenePart(part);
    ASSERT_NE(p, nullptr);
    ASSERT_GE(p->uv_num, 3);
    const HAIKEI_UV_MOVE set[] = {{0, 10.0f, 500.0f}, {2, 1.0f, 2.0f}, {int16_t(p->uv_num), 9.0f, 9.0f}, {-1, 0, 0}};
    textureSetMoveI(part, set);
    EXPECT_EQ(p->uv[0][0], 10.0f);
    EXPECT_EQ(p->uv[0][1], 500.0f);
    EXPECT_EQ(p->uv[2][1], 2.0f);
    const HAIKEI_UV_MOVE move[] = {{2, 1.0f, 1.0f}, {-1, 0, 0}};
    textureOffsetMoveI(part, move);
    EXPECT_EQ(p->uv[2][0], 2.0f);
    EXPECT_EQ(p->uv[2][1], 3.0f);
    // The first v passes 512: every v comes back by 512, one that would fall
    // below 0 keeps its place.
    p->uv[1][1] = 300.0f;
    const float step[2] = {0.0f, 20.0f};
    textureOffsetMoveA(part, step, 3);
    EXPECT_EQ(p->uv[0][1], 8.0f);
    EXPECT_EQ(p->uv[1][1], 320.0f);
    EXPECT_EQ(p->uv[2][1], 23.0f);
    textureOffsetMoveA(part, step, 100000);  // no further than the part's pairs
    // Fixed sprites until a row with x or y 0.
    const HAIKEI_FIX_EFFECT rows[] = {{{1, 2, 3}, {1, 2}, 100}, {{4, 5, 6}, {1, 1}, 50}, {{7, 0, 0}, {1, 1}, 9}};
    const int before = drawListCount(1);
    haikeiInitEffect(rows, &stage2EffectInfo[0], 3);
    EXPECT_EQ(drawListCount(1), before + 2);
}

}  // namespace

}  // namespace groups_test
