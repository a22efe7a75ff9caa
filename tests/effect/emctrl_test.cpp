// The effect models: draw classes, taking and freeing items, parents computed
// once a frame, a given world matrix under its parent's part scale, the listing
// by the drawing process, the loaders' refusal of a set whose items are still
// held, and the caption glyphs of the common scene.
#include <cmath>
#include <cstring>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "content/EffectModelContent.h"
#include "effect/Emctrl.h"
#include "effect_fixture.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "support/effect_data.h"

namespace emctrl_test {

namespace {

using fxtest::EffectTest;

class EffectModels : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, kstest::effectDataDir()}));
        EMInitCommon();
        ASSERT_GE(emCommon.sceneId, 0);
    }
    void TearDown() override {
        EffectTest::TearDown();
        plat::shutdown();
    }
    static float at(const EM_ITEM* it, int k) { return it->worldMatrix[12 + k]; }
};

TEST_F(EffectModels, TheCommonSetLoadsWithEveryItemFree) {
    EXPECT_EQ(emCommon.owner, 2);
    EXPECT_GE(NgrScenePartNum(emCommon.sceneId >> 24), 76);
    for (const EM_ITEM& it : emCommon.item) {
        EXPECT_EQ(it.flags, 0u);
        EXPECT_EQ(it.part, emCommon.sceneId);
        EXPECT_EQ(it.alpha, 255);
        EXPECT_EQ(it.scale[1], 1.0f);
    }
}

TEST_F(EffectModels, DrawClassesFollowTheFlagsInTheirOrder) {
    struct Case {
        uint32_t flags;
        uint32_t cls;
    } cases[] = {
        {EM_BG_OPAQUE | EM_TRANSLUCENT, EM_BG_OPAQUE},  // the background's opaque class wins
        {EM_BG_TRANSLUCENT | EM_TRANSLUCENT, EM_BG_TRANSLUCENT},
        {EM_ENV_TRANSLUCENT, EM_TRANSLUCENT},
        {EM_TRANSLUCENT | EM_OPAQUE, EM_TRANSLUCENT},
        {EM_ENV_OPAQUE, EM_OPAQUE},
        {EM_CLASS_80 | EM_CLASS_100, EM_CLASS_80},
        {EM_BG_SHELL, EM_BG_SHELL},
        {EM_BG_SHELL | EM_CLASS_100, EM_CLASS_100},
        {EM_TAKEN | EM_OWN_XYZ, 0},
    };
    for (const Case& c : cases) {
        EM_ITEM* it = EMBasicSet(&emCommon, 2, c.flags);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(EMCheck(&emCommon, int(it - emCommon.item)), c.cls) << std::hex << c.flags;
        EMFree(it);
    }
    // A free item, an item without a part and an index outside the set have none.
    EXPECT_EQ(EMCheck(&emCommon, 0), 0u);
    EM_ITEM* node = EMBasicSet(&emCommon, 0, EM_OPAQUE);
    EXPECT_EQ(EMCheck(&emCommon, int(node - emCommon.item)), 0u);
    EXPECT_EQ(EMCheck(&emCommon, 60), 0u);
    EXPECT_EQ(EMCheck(&emCommon, -1), 0u);
}

TEST_F(EffectModels, BasicSetWithoutFlagsIsAnOpaqueItemWithItsOwnMatrix) {
    EM_ITEM* it = EMBasicSet(&emCommon, 3, 0);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->flags, uint32_t(EM_TAKEN | EM_OWN_XYZ | EM_OPAQUE));
    EXPECT_EQ(emPartNumber(it), 3);
    EXPECT_EQ(it->scale[0], 1.0f);
    // The bounding box is the part's, its centre their mean.
    const NGR_PART* p = NgrGetScenePart(it->part);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(it->corner[7][1], p->bbox[7][1]);
    EXPECT_FLOAT_EQ(it->centre[1], (p->bbox[0][1] + p->bbox[7][1]) / 2.0f);
    // Taken items are handed out lowest first; all 60, then none.
    EMFree(it);
    EM_ITEM* items[60];
    for (EM_ITEM*& i : items) ASSERT_NE(i = EMSearch(&emCommon), nullptr);
    EXPECT_EQ(items[0], &emCommon.item[0]);
    EXPECT_EQ(EMSearch(&emCommon), nullptr);
    EXPECT_EQ(EMBasicSet(&emCommon, 1, 0), nullptr);
    EMFree(items[5]);
    EXPECT_EQ(EMSearch(&emCommon), items[5]);
    // A set without a scene hands out nothing.
    EXPECT_EQ(EMSearch(&em1data), nullptr);
}

TEST_F(EffectModels, AChildOfAGivenMatrixHangsUnderItWithoutItsPartScale) {
    EM_ITEM* parent = EMBasicSet(&emCommon, 2, EM_GIVEN_MATRIX | EM_OPAQUE);
    EM_ITEM* child = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_OPAQUE);
    ASSERT_TRUE(parent && child);
    // The owner's matrix: scaled by 32 (a part's scale), moved to (100, 0, 0).
    std::memset(parent->worldMatrix, 0, sizeof parent->worldMatrix);
    parent->worldMatrix[0] = parent->worldMatrix[5] = parent->worldMatrix[10] = 32.0f;
    parent->worldMatrix[12] = 100.0f;
    parent->worldMatrix[15] = 1.0f;
    child->parent = parent;
    child->trans[0] = 1.0f;
    NgrLoadIdentity();
    EMCalcFinClear();
    EMCalc(child);
    EXPECT_FLOAT_EQ(at(child, 0), 101.0f) << "one unit along the parent's unscaled axis";
    EXPECT_FLOAT_EQ(child->worldMatrix[0], 32.0f) << "the child's own part scale";
    EXPECT_FLOAT_EQ(parent->childMatrix[0], 1.0f);
    EXPECT_NE(parent->flags & EM_COMPUTED, 0u);
}

TEST_F(EffectModels, ChildrenShareTheirParentsComputationWithinAFrame) {
    EM_ITEM* parent = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_OPAQUE);
    EM_ITEM* a = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_OPAQUE);
    EM_ITEM* b = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_OPAQUE);
    a->parent = b->parent = parent;
    parent->trans[0] = 10.0f;
    NgrLoadIdentity();
    EMCalcFinClear();
    EMCalc(a);
    parent->trans[0] = 20.0f;  // too late for this frame
    EMCalc(b);
    EXPECT_FLOAT_EQ(at(a, 0), 10.0f);
    EXPECT_FLOAT_EQ(at(b, 0), 10.0f) << "the second child loads the stored child matrix";
    EMCalcFinClear();
    EMCalc(b);
    EXPECT_FLOAT_EQ(at(b, 0), 20.0f) << "the next frame computes the parent anew";
    // The item's own matrix: translate, rotate x, y, z, scale, then the part scale.
    a->parent = nullptr;
    a->trans[1] = 5.0f;
    a->rot[2] = 90.0f;
    a->scale[0] = 2.0f;
    EMCalcFinClear();
    EMCalc(a);
    EXPECT_FLOAT_EQ(at(a, 1), 5.0f);
    EXPECT_NEAR(a->worldMatrix[1], 64.0f, 1e-3f) << "x axis turned onto y, scaled 2 x 32";
    EXPECT_NEAR(a->childMatrix[1], 2.0f, 1e-5f);
}

TEST_F(EffectModels, ParentsThatFormALoopStillGiveAMatrix) {
    EM_ITEM* a = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_OPAQUE);
    EM_ITEM* b = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_OPAQUE);
    a->parent = b;
    b->parent = a;
    NgrLoadIdentity();
    EMCalcFinClear();
    EMCalc(a);
    EXPECT_TRUE(std::isfinite(at(a, 0)));
}

TEST_F(EffectModels, TranslucentItemsSortByTheirNearestOrFarthestCorner) {
    // The camera at the origin looking down -z: an item 100 away.
    EM_ITEM* it = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_TRANSLUCENT);
    it->trans[2] = -100.0f;
    NgrLoadIdentity();
    EMCalc(it);
    const float nearDepth = it->head.depth;
    it->flags |= EM_FAR_DEPTH;
    EMCalc(it);
    const float farDepth = it->head.depth;
    // The orb reaches 32 units each way. Its first four corners (the far side,
    // 132 away) are projected, the four opposite ones mirrored through the
    // centre's projection (1/100): the nearest counts 2/100 - 1/132.
    EXPECT_NEAR(nearDepth, 2.0f / 100.0f - 1.0f / 132.0f, 1e-5f);
    EXPECT_NEAR(farDepth, 1.0f / 132.0f, 1e-5f);
    // An opaque item sorts by its centre; behind the camera nothing projects.
    it->flags = EM_TAKEN | EM_OWN_XYZ | EM_OPAQUE;
    EMCalc(it);
    EXPECT_NEAR(it->head.depth, 0.01f, 1e-5f);
    it->flags |= EM_TRANSLUCENT;
    it->trans[2] = 500.0f;
    EMCalc(it);
    EXPECT_EQ(it->head.depth, -1.0f);
    EXPECT_EQ(it->centreScreen[0], EM_NO_PROJECTION);
}

TEST_F(EffectModels, TheDrawingProcessListsAndDrawsTheCommonItemsOfItsClasses) {
    EM_ITEM* opaque = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_OPAQUE);
    EM_ITEM* glow = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_TRANSLUCENT);
    EM_ITEM* caller = EMBasicSet(&emCommon, 2, EM_OWN_XYZ | EM_CLASS_80);
    for (EM_ITEM* it : {opaque, glow, caller}) it->trans[2] = -200.0f;
    glow->alpha = 90;
    EXPECT_GT(frameDraws(), 0);
    const int drawn = int(recorded().size());
    EMFree(caller);
    EXPECT_EQ(frameDraws(), drawn) << "a class the drawing process does not draw draws nothing";
    EMFree(glow);
    const int opaqueOnly = frameDraws();
    EXPECT_LT(opaqueOnly, drawn);
    EMFree(opaque);
    EXPECT_EQ(frameDraws(), 0);
    // Nothing stays listed after its frame.
    EXPECT_EQ(drawListCount(0), 0);
}

TEST_F(EffectModels, ASetIsNotLoadedAgainWhileARunningProcessHoldsItsItems) {
    static EM_ITEM* held = nullptr;
    held = nullptr;
    ASSERT_NE(TSCreateProcess2(50, [](void*) {
        held = EMBasicSet(&emCommon, 2, 0);
        for (;;) TSNextProcess(1);
    }, 4096, 10, nullptr), nullptr);
    TSSortProcess();
    TSServeProcess();
    ASSERT_NE(held, nullptr);
    const int scenes = NgrSceneCount();
    EXPECT_EQ(EMLiveItems(&emCommon), 1);
    EMInitCommon();
    EXPECT_EQ(NgrSceneCount(), scenes) << "refused: nothing read";
    EXPECT_EQ(held->flags, uint32_t(EM_TAKEN | EM_OWN_XYZ | EM_OPAQUE)) << "the live item is left alone";
    // Once its holder has gone the set loads again and every item is free.
    TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
    TSSortProcess();
    EXPECT_EQ(EMLiveItems(&emCommon), 0);
    EMInitCommon();
    EXPECT_EQ(NgrSceneCount(), scenes + 1);
    EXPECT_EQ(held->flags, 0u);
    // An item taken outside any process counts as held too.
    EMBasicSet(&emCommon, 2, 0);
    EXPECT_EQ(EMLiveItems(&emCommon), 1);
}

TEST_F(EffectModels, AFighterWithoutEffectModelsGetsAnEmptySet) {
    EMInit(&em1data, FT_DORAK, 0);
    EXPECT_EQ(em1data.owner, -1);
    EXPECT_EQ(em1data.sceneId, -1);
    EXPECT_EQ(EMSearch(&em1data), nullptr);
    EMInit(&em1data, FT_RAVO, 0);
    EXPECT_EQ(em1data.owner, FT_RAVO);
    EXPECT_GE(em1data.sceneId, 0);
    EXPECT_GT(em1data.texSet, 0) << "Ravo's animated texture set";
    EMInit(&em2data, 99, 0);  // no such fighter
    EXPECT_EQ(em2data.sceneId, -1);
}

TEST_F(EffectModels, CaptionGlyphsArePairsOfChromeLettersAndTheirGlow) {
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        const int opaque = content::captionPart(c, false), glow = content::captionPart(c, true);
        EXPECT_EQ(glow, opaque + 1);
        const NGR_PART* o = NgrGetScenePart(emCommon.sceneId | opaque);
        const NGR_PART* g = NgrGetScenePart(emCommon.sceneId | glow);
        ASSERT_TRUE(o && g) << c;
        EXPECT_GT(o->triangle_num, 40) << c << ": bevelled blocks, front, sides and back";
        EXPECT_TRUE(o->textured);
        // About 3.5 x 4.9, a unit deep; the glow lies just in front (toward -z).
        EXPECT_NEAR(o->bbox[7][1] - o->bbox[0][1], 4.9f, 0.01f) << c;
        EXPECT_LE(o->bbox[7][0] - o->bbox[0][0], 3.51f) << c;
        EXPECT_NEAR(o->bbox[7][2] - o->bbox[0][2], 1.0f, 0.01f) << c;
        EXPECT_LT(g->bbox[0][2], o->bbox[0][2]) << c;
    }
    EXPECT_EQ(content::captionPart('a', false), 0);
    EXPECT_EQ(content::captionPart('A', false), 25);
    EXPECT_EQ(content::captionPart('Z', true), 76);
    EXPECT_EQ(content::captionPart('9', true), 24);
}

}  // namespace

}  // namespace emctrl_test
