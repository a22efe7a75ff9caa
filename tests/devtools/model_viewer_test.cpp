// The model viewer's working key list: the combo chains, the branch points, the
// end row always present, the edited frame counts, the action wrap.
#include <gtest/gtest.h>

#include <array>

#include "player/anim/mtctrl.h"
#include "tools/modelv.h"

namespace model_viewer_test {

namespace {

alignas(8) const char kPoseBytes[4][64] = {};
const MOT_AP* pose(int i) { return reinterpret_cast<const MOT_AP*>(kPoseBytes[i]); }

TEST(ModelViewer, ActionNumbersWrap) {
    EXPECT_EQ(modelvStep(70, 10, MV_ACTIONS), 5);
    EXPECT_EQ(modelvStep(3, -10, MV_ACTIONS), 68);
    EXPECT_EQ(modelvStep(74, 1, MV_ACTIONS), 0);
}

TEST(ModelViewer, ComboChainsByFighter) {
    int m[4];
    ASSERT_EQ(modelvComboChain(4, 72, m), 2);
    EXPECT_EQ(m[0], 26);
    EXPECT_EQ(m[1], 30);
    ASSERT_EQ(modelvComboChain(5, 72, m), 4);
    EXPECT_EQ(m[3], 32);
    ASSERT_EQ(modelvComboChain(0, 73, m), 2);
    EXPECT_EQ(m[1], 33);
    EXPECT_EQ(modelvComboChain(0, 71, m), 0);
}

TEST(ModelViewer, ComboRowsFollowTheChainAndTheLastLoopsToNinetyRows) {
    // Motion 26: two keys, a branch point, one more key and its end; motion 30:
    // a key, a branch point and its end.
    static const MOT_ANIM weak[] = {{pose(0), 4, 0}, {pose(1), 3, MTK_ATTACK}, {pose(2), 5, MTK_BRANCH},
                                    {pose(3), 6, 0}, {nullptr, 0, 0}};
    static const MOT_ANIM second[] = {{pose(2), 2, 0}, {pose(3), 7, MTK_BRANCH}, {nullptr, 0, 0}};
    MOT_TBL table{};
    table[26] = weak;
    table[30] = second;
    MOT_ANIM out[MV_KEY_ROWS];
    // The weak attack alone keeps its branch point as it is.
    EXPECT_EQ(modelvBuildKeys(out, table, 4, 26), 5);
    EXPECT_EQ(out[2].flags, MTK_BRANCH);
    // "COMBO A" of fighter 4: 26 up to its branch point, a 1-frame row on the pose
    // before, then 30, whose own branch point starts it again until the list is full.
    const int n = modelvBuildKeys(out, table, 4, 72);
    ASSERT_EQ(n, MV_KEY_ROWS);
    EXPECT_EQ(out[0].pose, pose(0));
    EXPECT_EQ(out[2].pose, pose(1));
    EXPECT_EQ(out[2].frames, 1);
    EXPECT_EQ(out[3].pose, pose(2));
    EXPECT_EQ(out[3].frames, 2);
    EXPECT_EQ(out[5].pose, pose(2));  // 30 again
    // The list still ends.
    EXPECT_EQ(out[MV_KEY_ROWS - 1].pose, nullptr);
    EXPECT_EQ(modelvKeyCount(out), MV_KEY_ROWS - 1);
}

TEST(ModelViewer, EditedCountsStayAtOneOrMore) {
    MOT_ANIM key{pose(0), 2, 0};
    modelvEditFrames(&key, -1);
    modelvEditFrames(&key, -1);
    EXPECT_EQ(key.frames, 1);
    modelvEditFrames(&key, 1);
    EXPECT_EQ(key.frames, 2);
    MOT_ANIM end{nullptr, 3, 1};
    modelvEditFrames(&end, -5);  // an end row is not a key
    EXPECT_EQ(end.frames, 3);
}

TEST(ModelViewer, RealTablesBuildEndedLists) {
    MOT_ANIM out[MV_KEY_ROWS];
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a = 0; a < MV_ACTIONS; ++a) {
            const int n = modelvBuildKeys(out, *motTblP[f], f, a);
            if (n == 0) continue;
            ASSERT_LE(n, MV_KEY_ROWS);
            EXPECT_EQ(out[n - 1].pose, nullptr) << f << " " << a;
        }
}

}  // namespace

}  // namespace model_viewer_test
