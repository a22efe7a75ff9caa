// Each fighter's bearing and carriage (the columns of its motion record, in each
// fighter's player/anim/<name>/<name>Motion.h): the legs and the head (the bearing), the
// arms, the lean and the chest (the carriage) its neutral stance, its flight and
// its guard take, laid over the style's poses. They change the poses only: every
// key list keeps its keys' frames and flags (their timings are kept in
// motion_timings.txt beside this test; KS_UPDATE_GOLDEN=1 writes it anew), and
// the compiled-in tables hold the lists and the poses the description gives. No
// pose but those of the three families changes: the poses a special move, a
// close attack or a throw keys are the style's. Each fighter stands, flies and
// guards apart from every other, its legs and head and its arms alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/profile.h"
#include "player/anim/mtctrl.h"
#include "player/anim/motionRoster.h"
#include "support/checksum_file.h"

namespace bearing_test {

namespace {

// The rotation channels of a pose: the head's, and the legs' (thighs, shins and
// feet of both sides).
constexpr int kHeadChannel = 4 + 1;
constexpr int kLeadThighChannel = 12 + 1;
constexpr int kFirstLegChannel = 12 + 1, kLastLegChannel = 17 + 1;

bool legOrHead(int channel) {
    return channel == kHeadChannel || (channel >= kFirstLegChannel && channel <= kLastLegChannel);
}

// The channels a carriage holds: the root's rotation (the lean), the chest's and
// both arms' (upper arm, forearm and hand of each side).
constexpr int kRootRotationChannel = 1, kChestChannel = 3 + 1;
constexpr int kFirstArmChannel = 6 + 1, kLastArmChannel = 11 + 1;

bool carried(int channel) {
    return channel == kRootRotationChannel || channel == kChestChannel ||
           (channel >= kFirstArmChannel && channel <= kLastArmChannel);
}

// The poses of the neutral stance, the flight and the guard.
constexpr int kBearingPoses[] = {
    standin::P_IDLE,    standin::P_IDLE_CHAMBER, standin::P_IDLE_FIST_HIP, standin::P_IDLE_HIPS_CHARGE,
    standin::P_MOVE_F,  standin::P_MOVE_B,       standin::P_MOVE_U,        standin::P_MOVE_D,
    standin::P_MOVE_FU, standin::P_MOVE_FD,      standin::P_MOVE_BU,       standin::P_MOVE_BD,
    standin::P_GUARD,   standin::P_BGUARD,       standin::P_GUARD_PUSH,      standin::P_HAUL,
};
// The poses a carriage holds: the plain idle, the flight and the guard.
constexpr int kCarriagePoses[] = {
    standin::P_IDLE,    standin::P_MOVE_F,  standin::P_MOVE_B,  standin::P_MOVE_U,     standin::P_MOVE_D,
    standin::P_MOVE_FU, standin::P_MOVE_FD, standin::P_MOVE_BU, standin::P_MOVE_BD,
    standin::P_GUARD,   standin::P_GUARD_PUSH,
};

// A bearing is written column by column: one that leaves a column out, short
// or named, is refused when it is compiled rather than taking 0 there.
template <class B>
concept WholeBearing = requires {
    B{.legs = standin::LEGS_HANG, .crouch = 1, .width = 1, .split = 1, .rock = 1, .trail = 1,
      .stride = 1, .tuck = 1, .nod = 1, .tilt = 1, .keepLeadThigh = false};
};
template <class B>
concept BearingWithoutTilt = requires {
    B{.legs = standin::LEGS_HANG, .crouch = 1, .width = 1, .split = 1, .rock = 1, .trail = 1,
      .stride = 1, .tuck = 1, .nod = 1, .keepLeadThigh = false};
};
template <class B>
concept BearingShortOfItsLastColumn = requires { B{standin::LEGS_HANG, 1, 1, 1, 1, 1, 1, 1, 1, 1}; };
static_assert(WholeBearing<standin::Bearing>);
static_assert(!BearingWithoutTilt<standin::Bearing>);
static_assert(!BearingShortOfItsLastColumn<standin::Bearing>);

bool bearingPose(int id) { return std::find(std::begin(kBearingPoses), std::end(kBearingPoses), id) != std::end(kBearingPoses); }
bool carriagePose(int id) {
    return std::find(std::begin(kCarriagePoses), std::end(kCarriagePoses), id) != std::end(kCarriagePoses);
}

// The difference of two angles, the shorter way round.
float angleApart(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// The compiled-in key list of list a (an action, or one of the guard and avoid
// lists after them).
const MOT_ANIM* compiledList(int fighter, int a) {
    if (a < ACTION_NUM) return (*motTblP[fighter])[size_t(a)];
    if (a == standin::LIST_NG) return motNGTbl[size_t(fighter)];
    if (a == standin::LIST_SG) return motSGTbl[size_t(fighter)];
    return motAGTbl[size_t(fighter)];
}

bool samePose(const MOT_AP& a, const MOT_AP& b) {
    for (int c = 0; c < MT_POSE_CHANNELS; ++c)
        for (int j = 0; j < 3; ++j)
            if (a.ch[c][j] != b.ch[c][j]) return false;
    return true;
}

// Every key list of every fighter holds the keys of its description, each on
// its pose of the fighter's style and bearing, and their frames and flags hash to
// the stored timings.
TEST(Bearing, KeyTimingsAreTheStoredOnesAndTheTablesHoldTheLists) {
    std::string got;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        const auto poses = standin::buildPoses(standin::motionOf(f));
        uint64_t h = kstest::kFnvBasis;
        int keys = 0, frames = 0;
        for (int a = 0; a < standin::FIGHTER_LISTS; ++a) {
            SCOPED_TRACE(std::string(profile[f][PROF_NAME]) + " list " + std::to_string(a));
            const standin::ListSpec want = standin::actionList(f, a);
            const MOT_ANIM* l = compiledList(f, a);
            ASSERT_NE(l, nullptr);
            for (int i = 0; i < want.n; ++i) {
                ASSERT_NE(l[i].pose, nullptr) << "key " << i;
                EXPECT_EQ(l[i].frames, want.key[i].frames) << "key " << i;
                EXPECT_EQ(l[i].flags, want.key[i].flags) << "key " << i;
                EXPECT_TRUE(samePose(*l[i].pose, poses[size_t(want.key[i].pose)])) << "key " << i;
                h = kstest::fnv(h, &l[i].frames, sizeof l[i].frames);
                h = kstest::fnv(h, &l[i].flags, sizeof l[i].flags);
                ++keys;
                frames += l[i].frames;
            }
            const MOT_ANIM& end = l[want.n];
            ASSERT_EQ(end.pose, nullptr) << "the end row";
            EXPECT_EQ(end.frames, want.back);
            EXPECT_EQ(end.flags, want.loop);
            h = kstest::fnv(h, &end.frames, sizeof end.frames);
            h = kstest::fnv(h, &end.flags, sizeof end.flags);
        }
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %d %016llx\n", profile[f][PROF_NAME], keys, frames,
                      static_cast<unsigned long long>(h));
        got += line;
    }
    const std::string stored = std::string(KS_SOURCE_DIR) + "/tests/fighter/motion_timings.txt";
    if (kstest::writeOrCompareChecksums(stored, "# fighter keys frames timing-hash (tests/fighter/bearing_test.cpp)",
                                        got))
        GTEST_SKIP() << "wrote " << stored;
}

// Against the same style without a bearing and a carriage: the poses of the
// three families differ in the legs and the head (the bearing; Ylvane's lead
// thigh, whose knee her flame chaser reads, not at all) and in the arms, the
// lean and the chest (the carriage: the plain idle, the flight and the guard,
// not the barrier), every other pose not at all.
TEST(Bearing, OnlyTheStanceFlightAndGuardChange) {
    const standin::Bearing& none = standin::kNoBearing;
    ASSERT_EQ(none.legs, standin::LEGS_STYLE);
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        const standin::MotionTraits& m = standin::motionOf(f);
        const auto own = standin::buildPoses(m);
        const auto plain = standin::buildPoses(m.style, none, nullptr, m.throwHold);
        int legs = 0, arms = 0;
        for (int id = 0; id < standin::P_NUM; ++id)
            for (int ph = 0; ph < 2; ++ph) {
                const MOT_AP& a = own[size_t(standin::poseIndex(id, ph))];
                const MOT_AP& b = plain[size_t(standin::poseIndex(id, ph))];
                for (int c = 0; c < MT_POSE_CHANNELS; ++c) {
                    const bool borne = bearingPose(id) && legOrHead(c) &&
                                       !(m.bearing.keepLeadThigh && c == kLeadThighChannel);
                    const bool held = carriagePose(id) && carried(c);
                    for (int j = 0; j < 3; ++j) {
                        if (a.ch[c][j] == b.ch[c][j]) continue;
                        legs += borne ? 1 : 0;
                        arms += held && !borne ? 1 : 0;
                        EXPECT_TRUE(borne || held)
                            << profile[f][PROF_NAME] << " pose " << id << "/" << ph << " channel " << c;
                    }
                }
            }
        EXPECT_GT(legs, 0) << profile[f][PROF_NAME] << " bears his legs as the style does";
        EXPECT_GT(arms, 0) << profile[f][PROF_NAME] << " holds his arms as the style does";
    }
}

// The stance (as the neutral list opens), the forward flight and the guard (as
// their key lists hold them) of each fighter differ from every other fighter's
// by 10 degrees or more at some joint of the legs and the head, and again at
// some joint of the arms, the lean or the chest.
TEST(Bearing, EveryFighterStandsFliesAndGuardsApart) {
    struct Family {
        const char* name;
        int action, key;
    };
    const Family families[] = {{"stance", ACT_NEUTRAL, 0}, {"flight", ACT_MOVE_R, 0}, {"guard", ACT_GUARD, 1}};
    for (const Family& fam : families)
        for (int a = 0; a < FIGHTER_NUM; ++a)
            for (int b = a + 1; b < FIGHTER_NUM; ++b) {
                const MOT_AP& pa = *(*motTblP[a])[size_t(fam.action)][fam.key].pose;
                const MOT_AP& pb = *(*motTblP[b])[size_t(fam.action)][fam.key].pose;
                float legs = 0.0f, arms = 0.0f;
                for (int c = 0; c < MT_POSE_CHANNELS; ++c)
                    for (int j = 0; j < 3; ++j) {
                        const float apart = angleApart(pa.ch[c][j], pb.ch[c][j]);
                        if (legOrHead(c)) legs = std::max(legs, apart);
                        if (carried(c)) arms = std::max(arms, apart);
                    }
                EXPECT_GE(legs, 10.0f) << fam.name << " legs: " << profile[a][PROF_NAME] << " and " << profile[b][PROF_NAME];
                EXPECT_GE(arms, 10.0f) << fam.name << " arms: " << profile[a][PROF_NAME] << " and " << profile[b][PROF_NAME];
            }
}

// No key list opens on an active key: a close attack's circle (at a hand or a
// foot) is placed on keys its action reaches through its own earlier keys, never
// while the motion still turns out of the pose it started in.
TEST(Bearing, NoKeyListOpensOnAnActiveKey) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a = 0; a < standin::FIGHTER_LISTS; ++a) {
            const MOT_ANIM* l = compiledList(f, a);
            ASSERT_NE(l->pose, nullptr) << profile[f][PROF_NAME] << " list " << a;
            EXPECT_EQ(l->flags & (MTK_ATTACK | MTK_BODY), 0) << profile[f][PROF_NAME] << " list " << a;
        }
}

}  // namespace

}  // namespace bearing_test
