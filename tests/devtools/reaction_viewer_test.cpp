// The reaction viewer: its four sets and their counts, the working list of a
// motion (ended within 90 rows), and the motion wrap of its sets.
#include <gtest/gtest.h>

#include "player/anim/mtctrl.h"
#include "tools/devScreen.h"
#include "tools/dmodelv.h"
#include "tools/modelv.h"

namespace reaction_viewer_test {

namespace {

alignas(8) const char kPoseBytes[64] = {};
const MOT_AP* pose() { return reinterpret_cast<const MOT_AP*>(kPoseBytes); }

TEST(ReactionViewer, SetsAndCounts) {
    EXPECT_STREQ(dmodelvSetName[3], "KAIHI");
    EXPECT_EQ(maxTbl[0], 114);
    EXPECT_EQ(maxTbl[1], 22);
    EXPECT_EQ(dmodelvMotion(0, 114), nullptr);
    EXPECT_EQ(dmodelvMotion(4, 0), nullptr);
    EXPECT_EQ(dmodelvMotion(2, -1), nullptr);
    EXPECT_EQ(modelvStep(3, -10, maxTbl[2]), 6);  // down on motion 3 of "GUARD"
    EXPECT_EQ(devScreenFind("reaction"), 5);
}

TEST(ReactionViewer, EveryMotionBuildsAnEndedList) {
    MOT_ANIM out[MV_KEY_ROWS];
    int built = 0;
    for (int s = 0; s < DMV_SETS; ++s)
        for (int m = 0; m < maxTbl[s]; ++m) {
            const int n = dmodelvBuildKeys(out, dmodelvMotion(s, m));
            if (n == 0) continue;
            ++built;
            ASSERT_LE(n, MV_KEY_ROWS);
            EXPECT_EQ(out[n - 1].pose, nullptr) << s << " " << m;
        }
    EXPECT_GT(built, 100);
}

TEST(ReactionViewer, AListWithoutItsEndRowWithinNinetyRowsIsEnded) {
    static MOT_ANIM longer[MV_KEY_ROWS + 5];
    for (MOT_ANIM& k : longer) k = MOT_ANIM{pose(), 2, 0};
    MOT_ANIM out[MV_KEY_ROWS];
    EXPECT_EQ(dmodelvBuildKeys(out, longer), MV_KEY_ROWS);
    EXPECT_EQ(out[MV_KEY_ROWS - 1].pose, nullptr);
    EXPECT_EQ(modelvKeyCount(out), MV_KEY_ROWS - 1);
    EXPECT_EQ(dmodelvBuildKeys(out, nullptr), 0);
}

}  // namespace

}  // namespace reaction_viewer_test
