// The plane operation: a fighter's parts swapped group by group for their
// flattened copies, held, and restored; Brond's variant with an arm away.
#include <vector>

#include "acc_fixture.h"
#include "player/anim/Accroutine.h"

namespace plane_test {

namespace {

using namespace acctest;

// The groups of a list: runs of positions between the separators.
std::vector<std::vector<int>> groupsOf(const int8_t* d) {
    std::vector<std::vector<int>> g;
    std::vector<int> cur;
    for (int i = 2; d[i] != -1; ++i) {
        if (d[i] == 0) {
            if (!cur.empty()) g.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(i);
        }
    }
    if (!cur.empty()) g.push_back(cur);
    return g;
}

class PlaneTest : public AccData {
protected:
    // The flags of every part that has a mesh (a part index without one, such as
    // the shoulder plates that only the "c" models carry, may come back linked).
    std::vector<uint16_t> allFlags(PL_DATA* pl) {
        std::vector<uint16_t> f;
        MT_DATA* mt = pl->motion;
        for (int p = 0; p < mt->objectNum; ++p) f.push_back(mt->mtd[mt->change[p]].part ? flagsOf(pl, p) : 0);
        return f;
    }
    // Moves the fighter to a new place, then runs one frame.
    void runAt(PL_DATA* pl, float x) {
        place(pl, x, 100.0f);
        frame();
    }
    // The copies' root was computed this frame at the fighter's place.
    bool rootAt(PL_DATA* pl, float x) { return std::fabs(pl->motion->pos[64][0] - x) < 1e-3f; }
};

TEST_F(PlaneTest, GroupsSwapOneAFrameHoldAndComeBackAllAtOnce) {
    PL_DATA* pl = load(FT_RAVO, 0, 1);  // the "c" model, with its shoulder plates
    const int8_t* d = defaultDataP[FT_RAVO];
    const int8_t* p = planeDataP[FT_RAVO];
    const int8_t* c = changeDataP[FT_RAVO];
    const auto groups = groupsOf(d);
    ASSERT_GE(groups.size(), 4u);
    startAccessory(pl);
    runAt(pl, 0.0f);
    changeHandPartCore(pl, 0, 2);
    const std::vector<uint16_t> before = [&] {
        PL_DATA* q = pl;
        changeHandPart(q, 0);
        return allFlags(q);
    }();
    changeHandPartCore(pl, 0, 2);
    accPlaneAng[0][0] = 0.0f;
    accPlaneAng[0][1] = 90.0f;
    accessoryFlag[0] = ACC_PLANE_START;
    for (size_t k = 0; k < groups.size(); ++k) {
        const float x = 10.0f * float(k + 1);
        runAt(pl, x);
        EXPECT_TRUE(rootAt(pl, x)) << k;
        for (size_t g = 0; g < groups.size(); ++g)
            for (int i : groups[g]) {
                const bool swapped = g <= k;
                EXPECT_EQ(linked(pl, d[i], MT_LINK), !swapped && (before[size_t(d[i])] & MT_LINK))
                    << "group " << g << " part " << int(d[i]) << " frame " << k;
                if (swapped && i > 2) {
                    EXPECT_TRUE(linked(pl, p[i], MT_LINK | uint16_t(c[i]))) << int(p[i]);
                }
            }
    }
    EXPECT_EQ(nowHandData[0][0], 0);  // the hands went back to their base models
    // Holding: the copies stand at the fighter's place every frame.
    for (int i = 0; i < 3; ++i) {
        runAt(pl, 300.0f + float(i));
        EXPECT_TRUE(rootAt(pl, 300.0f + float(i)));
    }
    // The copies are turned by the side's angles: the root's x axis (upside down
    // about z, then a quarter about y) lies along z of the world, its y axis down.
    const float* m = pl->motion->matrix[64];
    EXPECT_NEAR(m[0], 0.0f, 1e-3);
    EXPECT_NEAR(std::fabs(m[2]), 32.0f, 1e-3);
    EXPECT_NEAR(m[5], -32.0f, 1e-3);
    accessoryFlag[0] |= ACC_PLANE_END;
    runAt(pl, 400.0f);
    EXPECT_FALSE(rootAt(pl, 400.0f));  // restored in the same turn, nothing computed
    EXPECT_EQ(allFlags(pl), before);
    EXPECT_EQ(accessoryFlag[0], 0);
    accPlaneAng[0][1] = 0.0f;
}

TEST_F(PlaneTest, AnEndAskedForFromTheStartStillSwapsOneGroupAndComputesTwice) {
    PL_DATA* pl = load(FT_DORAK);
    startAccessory(pl);
    runAt(pl, 0.0f);
    const std::vector<uint16_t> before = allFlags(pl);
    accessoryFlag[0] = ACC_PLANE_START | ACC_PLANE_END;
    runAt(pl, 1.0f);  // the first group, computed
    EXPECT_TRUE(rootAt(pl, 1.0f));
    EXPECT_FALSE(linked(pl, 2, MT_LINK));
    EXPECT_TRUE(linked(pl, 3, MT_LINK));  // the second group is never swapped
    runAt(pl, 2.0f);  // holding, computed once
    EXPECT_TRUE(rootAt(pl, 2.0f));
    runAt(pl, 3.0f);  // restored
    EXPECT_FALSE(rootAt(pl, 3.0f));
    EXPECT_EQ(allFlags(pl), before);
    EXPECT_EQ(accessoryFlag[0], 0);
}

TEST_F(PlaneTest, ListsAreWellFormedForEveryFighterAndModel) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        const int8_t* lists[3] = {defaultDataP[f], planeDataP[f], changeDataP[f]};
        for (const int8_t* l : lists) {
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l[0], -1);
            EXPECT_EQ(l[1], 0);
        }
        int n = 2;
        while (lists[0][n] != -1) ++n;
        for (int i = 0; i <= n; ++i) {
            // Equal layout: separators and the end at the same positions.
            EXPECT_EQ(lists[1][i] == 0, lists[0][i] == 0) << f << " " << i;
            EXPECT_EQ(lists[1][i] == -1, lists[0][i] == -1) << f << " " << i;
        }
        for (int costume = 0; costume < (f == FT_ONDREI ? 4 : 2); ++costume) {
            PL_DATA* pl = load(f, 0, costume);
            // Every part the model draws is swapped; every copy is unlinked.
            std::vector<bool> listed(128, false);
            for (int i = 2; i < n; ++i) {
                if (lists[0][i] <= 0) continue;
                listed[size_t(lists[0][i])] = true;
                EXPECT_EQ(flagsOf(pl, lists[1][i]), 0) << f << " copy " << int(lists[1][i]);
                EXPECT_LT(lists[1][i], pl->motion->objectNum);
            }
            for (int part = 1; part < 64; ++part) {
                const uint16_t fl = flagsOf(pl, part);
                if ((fl & MT_LINK) && (fl & (MT_OPAQUE | MT_TRANSLUCENT))) {
                    EXPECT_TRUE(listed[size_t(part)]) << "fighter " << f << " part " << part;
                }
            }
            TearDown();
            SetUp();
        }
    }
    EXPECT_EQ(planeDataP[13], nullptr);
}

TEST_F(PlaneTest, BrondsArmThatIsAwayWaitsUntilItIsBack) {
    PL_DATA* pl = load(FT_BROND);
    startAccessory(pl);
    runAt(pl, 0.0f);
    const std::vector<uint16_t> before = allFlags(pl);
    MTUnlink(pl->motion, MT_LINK, 7, 0);  // the arm fired away
    accessoryFlag[0] = ACC_PLANE_START;
    for (int i = 0; i < 8; ++i) runAt(pl, float(i));
    // The other arm and the body are swapped; the away arm is left alone.
    EXPECT_FALSE(linked(pl, 10, MT_LINK));
    EXPECT_FALSE(linked(pl, 9, MT_LINK));
    EXPECT_FALSE(linked(pl, 2, MT_LINK));
    EXPECT_TRUE(linked(pl, 6, MT_LINK | MT_OPAQUE));
    EXPECT_TRUE(linked(pl, 8, MT_LINK | MT_OPAQUE));
    // Back again: it takes part, a group a frame.
    MTLink(pl->motion, MT_LINK, 7, 0);
    runAt(pl, 20.0f);
    EXPECT_FALSE(linked(pl, 6, MT_LINK));
    EXPECT_TRUE(linked(pl, 7, MT_LINK));
    runAt(pl, 21.0f);
    EXPECT_FALSE(linked(pl, 7, MT_LINK));
    EXPECT_FALSE(linked(pl, 8, MT_LINK));
    EXPECT_TRUE(rootAt(pl, 21.0f));
    // The end: one body group a frame, then every ordinary part back.
    accessoryFlag[0] |= ACC_PLANE_END;
    for (int i = 0; i < 12 && accessoryFlag[0] != 0; ++i) runAt(pl, 30.0f);
    EXPECT_EQ(accessoryFlag[0], 0);
    EXPECT_EQ(allFlags(pl), before);
}

}  // namespace

}  // namespace plane_test
