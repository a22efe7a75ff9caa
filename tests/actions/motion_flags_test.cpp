// The stand-in motions of the shared actions carry their key flags where the
// actions read them, with timings the actions rely on.
#include <gtest/gtest.h>

#include <vector>

#include "player/anim/mtctrl.h"
#include "player/anim/motionRoster.h"
#include "player/player.h"

namespace motion_flags_test {

namespace {

struct Key {
    int frames;
    int flags;
};

std::vector<Key> keysOf(int fighter, int action) {
    std::vector<Key> out;
    for (const MOT_ANIM* k = (*motTblP[fighter])[size_t(action)]; k->pose; ++k)
        out.push_back({k->frames, uint16_t(k->flags)});
    return out;
}
const MOT_ANIM* endRow(int fighter, int action) {
    const MOT_ANIM* k = (*motTblP[fighter])[size_t(action)];
    while (k->pose) ++k;
    return k;
}
int total(const std::vector<Key>& keys) {
    int n = 0;
    for (const Key& k : keys) n += k.frames;
    return n;
}
// Index of the first (last) key with the flag, or -1.
int first(const std::vector<Key>& keys, int flag) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].flags & flag) return int(i);
    return -1;
}
int last(const std::vector<Key>& keys, int flag) {
    for (size_t i = keys.size(); i-- > 0;)
        if (keys[i].flags & flag) return int(i);
    return -1;
}
int count(const std::vector<Key>& keys, int flag) {
    int n = 0;
    for (const Key& k : keys) n += (k.flags & flag) ? 1 : 0;
    return n;
}

TEST(SharedActionMotions, AttacksVoiceLungeHitThenBranchOrCancel) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        for (int a : {26, 28, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}) {
            SCOPED_TRACE(a);
            const std::vector<Key> k = keysOf(f, a);
            EXPECT_EQ(endRow(f, a)->flags, 0) << "plays once";
            EXPECT_EQ(first(k, MTK_VOICE), 0);
            EXPECT_EQ(count(k, MTK_VOICE), 1);
            // The lunge starts with the first active key.
            EXPECT_EQ(first(k, MTK_SPEED), first(k, MTK_ATTACK));
            EXPECT_EQ(count(k, MTK_SPEED), 1);
            EXPECT_GT(first(k, MTK_ATTACK), 0);
            EXPECT_EQ(count(k, MTK_COMBO), 0);
            const bool weak = a == ACT_ATTACK_W || a == ACT_DATTACK_W;
            if (weak) {
                EXPECT_EQ(count(k, MTK_CUE40), 0);
            } else {
                // The second hit: its cue key clears the connected bit on every
                // frame it is current, so it is not active itself, and active keys
                // follow it.
                const int cue = first(k, MTK_CUE40);
                ASSERT_GT(cue, first(k, MTK_ATTACK));
                EXPECT_EQ(count(k, MTK_CUE40), 1);
                EXPECT_EQ(k[size_t(cue)].flags & MTK_ATTACK, 0);
                EXPECT_EQ(k[size_t(cue + 1)].flags & MTK_ATTACK, MTK_ATTACK);
            }
            // Branch and cancel come after every active key.
            const bool branch = weak || a == 30 || a == 31 || a == 33 || a == 36;
            EXPECT_EQ(count(k, MTK_BRANCH) > 0, branch);
            if (branch) {
                EXPECT_GT(first(k, MTK_BRANCH), last(k, MTK_ATTACK));
            }
            const bool cancel = !weak;
            EXPECT_EQ(count(k, MTK_COMMAND) > 0, cancel);
            if (cancel) {
                EXPECT_GT(first(k, MTK_COMMAND), last(k, MTK_ATTACK));
            }
        }
        // A weak attack of a third of a second, a strong one longer.
        EXPECT_EQ(total(keysOf(f, ACT_ATTACK_W)), 20);
        EXPECT_GE(total(keysOf(f, ACT_ATTACK_S)), 30);
        EXPECT_LE(total(keysOf(f, ACT_ATTACK_S)), 40);
    }
}

TEST(SharedActionMotions, ShotCatchDashAttackAndWakeUp) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        const std::vector<Key> shot = keysOf(f, ACT_SHOOT_W);
        EXPECT_EQ(count(shot, MTK_RELEASE), 1);
        EXPECT_GT(first(shot, MTK_RELEASE), 0);

        const std::vector<Key> grab = keysOf(f, ACT_CATCH);
        EXPECT_GT(count(grab, MTK_ATTACK | MTK_BODY), 0);

        // The dash attack: voice, lunge with the first active key, then its cues
        // 0x40, 0x80 (the cost) and 0x100, each on one key, in that order.
        const std::vector<Key> aba = keysOf(f, ACT_ABA);
        EXPECT_EQ(first(aba, MTK_VOICE), 0);
        EXPECT_EQ(first(aba, MTK_SPEED), first(aba, MTK_ATTACK));
        EXPECT_EQ(count(aba, MTK_CUE40), 1);
        EXPECT_EQ(count(aba, MTK_CUE80), 1);
        EXPECT_EQ(count(aba, MTK_CUE100), 1);
        EXPECT_LT(first(aba, MTK_CUE40), first(aba, MTK_CUE80));
        EXPECT_LT(first(aba, MTK_CUE80), first(aba, MTK_CUE100));

        // The wake-up attacks: one cue key and enough frames after it.
        for (int a : {ACT_REVERSAL0, ACT_REVERSAL1}) {
            const std::vector<Key> k = keysOf(f, a);
            const int cue = first(k, MTK_CUE40);
            ASSERT_GE(cue, 0);
            EXPECT_EQ(count(k, MTK_CUE40), 1);
            int after = 0;
            for (size_t i = size_t(cue); i < k.size(); ++i) after += k[i].frames;
            EXPECT_GT(after - 1, a == ACT_REVERSAL0 ? 10 : 5) << "frames after the cue frame";
        }
    }
}

TEST(SharedActionMotions, Dashes) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(endRow(f, ACT_DASH)->flags, 0);
        EXPECT_EQ(endRow(f, ACT_QDASH)->flags, 0);
        EXPECT_GT(total(keysOf(f, ACT_QDASH)), 15);
        // The circling dash loops; its one 0x80 key lies inside the loop and lasts
        // a single frame, so each pass of the loop counts once.
        const std::vector<Key> k = keysOf(f, ACT_DASH_T);
        const MOT_ANIM* end = endRow(f, ACT_DASH_T);
        ASSERT_NE(end->flags, 0);
        const int loopStart = int(k.size()) - end->frames;
        const int cue = first(k, MTK_CUE80);
        EXPECT_EQ(count(k, MTK_CUE80), 1);
        EXPECT_GE(cue, loopStart);
        EXPECT_EQ(k[size_t(cue)].frames, 1);
    }
}

TEST(SharedActionMotions, EntranceAndPoses) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        for (int a : {ACT_START0, ACT_START1}) {
            const std::vector<Key> k = keysOf(f, a);
            EXPECT_EQ(count(k, MTK_CUE40), standin::poseHandPairs(f, a)) << "one key per hand pair";
            EXPECT_EQ(count(k, MTK_CUE80), 1);
            EXPECT_EQ(count(k, MTK_CUE100), 1);
            EXPECT_EQ(count(k, MTK_CUE200), 1);
        }
        for (int a : {ACT_WON0, ACT_WON1, ACT_WON2, ACT_LOST0, ACT_LOST1, ACT_WONS, ACT_LOSTS}) {
            const std::vector<Key> k = keysOf(f, a);
            // Dorak's sword win pose holds on its last key until he is struck.
            EXPECT_EQ(endRow(f, a)->flags, f == FT_DORAK && a == ACT_WON0 ? 1 : 0) << a;
            EXPECT_EQ(count(k, MTK_CUE40), standin::poseHandPairs(f, a)) << a << ": one key per hand pair";
            EXPECT_EQ(count(k, MTK_CUE200), 1) << a << ": one pose event";
        }
    }
}

}  // namespace

}  // namespace motion_flags_test
