// The stage's opaque items in the opaque pass: drawn near to far, whatever
// their order in the set (the pass blends nothing, so the order changes only
// how many hidden pixels get textured).
#include <algorithm>

#include "VXLlib/Ngr.h"
#include "effect/Draw.h"
#include "effect/Emctrl.h"
#include "effect_fixture.h"
#include "platform/plat.h"
#include "stage/Haikei.h"
#include "support/effect_data.h"

namespace stage_order_test {

namespace {

using fxtest::EffectTest;

class StageOrder : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, kstest::effectDataDir()}));
        EMInitCommon();
        ASSERT_GE(emCommon.sceneId, 0);
        // The common scene's parts stand in for a stage's.
        bgData.sceneId = emCommon.sceneId;
        EMInitWork(&bgData);
    }
    void TearDown() override {
        emClear(&bgData);
        EffectTest::TearDown();
        plat::shutdown();
    }
};

TEST_F(StageOrder, TheNearerItemIsDrawnFirstWhicheverComesFirstInTheSet) {
    constexpr float kNear = -300.0f, kFar = -1500.0f;
    for (const bool nearFirstInSet : {true, false}) {
        SCOPED_TRACE(nearFirstInSet ? "the near item first in the set" : "the far item first in the set");
        EM_ITEM* a = EMBasicSet(&bgData, 2, EM_OWN_XYZ | EM_BG_OPAQUE);
        EM_ITEM* b = EMBasicSet(&bgData, 2, EM_OWN_XYZ | EM_BG_OPAQUE);
        ASSERT_TRUE(a && b);
        a->trans[2] = nearFirstInSet ? kNear : kFar;
        b->trans[2] = nearFirstInSet ? kFar : kNear;
        clearRecords();
        ASSERT_GT(frameDraws(), 0);
        // Every vertex of the near item has the larger 1/w; the recorded
        // vertices must show all of the near item's before any of the far one's.
        float most = 0.0f;
        for (const auto& p : recorded())
            for (const auto& v : p.v) most = std::max(most, v.rhw);
        ASSERT_GT(most, 0.0f);
        int nearVerts = 0, farVerts = 0;
        bool farSeen = false, nearAfterFar = false;
        for (const auto& p : recorded())
            for (const auto& v : p.v) {
                const bool isNear = v.rhw > most * 0.5f;
                if (isNear) {
                    ++nearVerts;
                    nearAfterFar = nearAfterFar || farSeen;
                } else {
                    ++farVerts;
                    farSeen = true;
                }
            }
        EXPECT_GT(nearVerts, 0);
        EXPECT_GT(farVerts, 0);
        EXPECT_FALSE(nearAfterFar) << "a near vertex came after a far one";
        EMFree(a);
        EMFree(b);
    }
}

}  // namespace

}  // namespace stage_order_test
