// The throwers' poses as the model shows them: from the grab to the blow every
// thrower holds its victim before it, a hand at least reaching ahead of its
// chest toward the victim and the two hands close, not flung out to the sides;
// and each holds it its own way, its hands and head placed apart from every
// other thrower's at the hold.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "fighter_fixture.h"
#include "game/profile.h"
#include "player/anim/mtctrl.h"
#include "player/anim/motionRoster.h"

namespace throw_pose_test {

namespace {

using ftest::FighterData;

// The parts the hold is measured on: the chest, both upper arms and both hands.
constexpr int kChest = 3, kHead = 4, kRightShoulder = 6, kRightHand = 8, kLeftShoulder = 9, kLeftHand = 11;
// The hold's keys: those of the throw before its first active key, from the
// one after the grab, long enough to be seen (Zhal's flurry of one- and
// two-frame blows aside).
constexpr int kSeenFrames = 6;

class ThrowPose : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        mt = std::make_unique<MT_DATA>();
    }
    // The model in the pose of `key`, facing -x from the origin.
    void pose(const MOT_ANIM& key) {
        MTSetAngle(mt.get(), &key);
        for (int k = 0; k < 3; ++k) mt->rootPos[k] = mt->rootRot[k] = 0.0f;
        MTCalc(mt.get());
    }
    float apart(int a, int b) const {
        float d = 0.0f;
        for (int k = 0; k < 3; ++k) d += (mt->pos[a][k] - mt->pos[b][k]) * (mt->pos[a][k] - mt->pos[b][k]);
        return std::sqrt(d);
    }
    std::unique_ptr<MT_DATA> mt;
};

TEST_F(ThrowPose, EveryThrowerHoldsItsVictimBeforeIt) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        release();
        ASSERT_EQ(MTInit(mt.get(), f, 0), 0);
        const MOT_ANIM* l = (*motTblP[f])[ACT_THROW0];
        int held = 0;
        for (int i = 1; l[i].pose && !(l[i].flags & MTK_ATTACK); ++i) {
            if (l[i].frames < kSeenFrames) continue;
            pose(l[i]);
            const float shoulders = apart(kRightShoulder, kLeftShoulder);
            // Ahead is -x for a model at rest.
            const float ahead = mt->pos[kChest][0] - std::min(mt->pos[kRightHand][0], mt->pos[kLeftHand][0]);
            const float hands = apart(kRightHand, kLeftHand);
            EXPECT_GT(ahead, 0.5f * shoulders) << profile[f][PROF_NAME] << " key " << i << ": no hand reaches out before the chest";
            EXPECT_LT(hands, 2.0f * shoulders) << profile[f][PROF_NAME] << " key " << i << ": the hands are flung apart";
            ++held;
        }
        // Zhal holds his victim with a flurry of blows, each too short to be seen.
        if (f != FT_ZHAL) {
            EXPECT_GT(held, 0) << profile[f][PROF_NAME] << " holds no key before his blow";
        }
    }
}

// The hold's key of every thrower that has a hold of its own: the first key of
// its throw on the hold's pose, read from the stand-in description.
int holdKey(int f) {
    const standin::ListSpec l = standin::actionList(f, ACT_THROW0);
    for (int i = 0; i < l.n; ++i)
        if (l.key[i].pose == standin::poseIndex(standin::P_THROW_HOLD) ||
            l.key[i].pose == standin::poseIndex(standin::P_THROW_HOLD, 1))
            return i;
    return -1;
}

// At the hold, the two hands and the head, each from the chest, in shoulder
// widths: a thrower whose hold is not its own (the same grip, the same lean)
// lands within a fraction of a shoulder of another's. Every fighter that has a
// hold keys it in its throw.
TEST_F(ThrowPose, EachThrowerHoldsItsVictimItsOwnWay) {
    constexpr int kMeasured[] = {kRightHand, kLeftHand, kHead};
    constexpr float kApart = 0.5f;  // shoulder widths
    struct Hold {
        int fighter;
        float at[3][3];
    };
    std::vector<Hold> holds;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        if (standin::throwHoldOf(f) == standin::HOLD_NONE) continue;
        const int i = holdKey(f);
        ASSERT_GE(i, 0) << profile[f][PROF_NAME] << " has a hold but keys none";
        release();
        ASSERT_EQ(MTInit(mt.get(), f, 0), 0);
        pose((*motTblP[f])[ACT_THROW0][i]);
        const float shoulders = apart(kRightShoulder, kLeftShoulder);
        Hold h{f, {}};
        for (int m = 0; m < 3; ++m)
            for (int k = 0; k < 3; ++k) h.at[m][k] = (mt->pos[kMeasured[m]][k] - mt->pos[kChest][k]) / shoulders;
        holds.push_back(h);
    }
    EXPECT_GE(holds.size(), 10u) << "most throwers hold their victims their own way";
    for (size_t a = 0; a < holds.size(); ++a)
        for (size_t b = a + 1; b < holds.size(); ++b) {
            float d = 0.0f;
            for (int m = 0; m < 3; ++m)
                for (int k = 0; k < 3; ++k) d += (holds[a].at[m][k] - holds[b].at[m][k]) * (holds[a].at[m][k] - holds[b].at[m][k]);
            EXPECT_GE(std::sqrt(d), kApart) << profile[holds[a].fighter][PROF_NAME] << " and "
                                            << profile[holds[b].fighter][PROF_NAME] << " hold alike";
        }
}

}  // namespace

}  // namespace throw_pose_test
