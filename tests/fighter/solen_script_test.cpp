// Solen's script: his own keys (the flags and timings his launchers wait for)
// and his launchers: each pays once its cancel window has passed and writes its
// cues, in order, on the first frames of its flagged keys.
#include <vector>

#include "fighter_fixture.h"
#include "moves/solen_fixture.h"
#include "player/anim/motionRoster.h"
#include "state/actions/solenActions.h"

namespace solen_script_test {

namespace {

// The frame (from the motion's start) of the first key of `a` carrying `flag`
// at or after frame `from`; -1 when none.
int keyFrame(int a, int flag, int from = 0) {
    const standin::ListSpec l = standin::actionList(FT_SOLEN, a);
    int t = 0;
    for (int i = 0; i < l.n; ++i) {
        if ((l.key[i].flags & flag) && t >= from) return t;
        t += l.key[i].frames;
    }
    return -1;
}

TEST(SolenKeys, TheFlagsOfHisActionsComeWhereHisLaunchersWaitForThem) {
    struct Case {
        int action, flag, frame;
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MTK_RELEASE, 28},     {ACT_SHOOT_S1, MTK_RELEASE, 28},
        {ACT_THROW0, MTK_RELEASE, 80},       {SOLEN_FREEZIT_SPINE, MTK_RELEASE, 12},
        {SOLEN_FREEZIT_SPINE, MTK_CUE40, 62},       {SOLEN_FREEZIT_SHELL, MTK_RELEASE, 33},
        {SOLEN_FREEZIT_PRISON, MTK_RELEASE, 16}, {SOLEN_FREEZIT_SPEAR, MTK_CUE40, 6},
        {SOLEN_SPEAR_THROW, MTK_RELEASE, 15}, {SOLEN_BLIZZARD_TOOTH, MTK_CUE40, 6},
        {SOLEN_BLIZZARD_TOOTH, MTK_RELEASE, 48},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFrame(c.action, c.flag), c.frame) << c.action << " " << c.flag;
    // The prison's flagged keys run on to frame 66, then the recovery.
    const standin::ListSpec p = standin::actionList(FT_SOLEN, SOLEN_FREEZIT_PRISON);
    int t = 0, lastFlagged = -1;
    for (int i = 0; i < p.n; ++i) {
        if (p.key[i].flags & MTK_RELEASE) lastFlagged = t + p.key[i].frames;
        t += p.key[i].frames;
    }
    EXPECT_EQ(lastFlagged, 67);
    // No spear shown after it was thrown: the throw's key comes in the follow-up only.
    EXPECT_EQ(keyFrame(SOLEN_FREEZIT_SPEAR, MTK_RELEASE), -1);
}

class SolenLaunch : public mtest::SolenFight {};

TEST_F(SolenLaunch, EachLauncherPaysOnceAfterItsWindowAndCuesItsMoveInOrder) {
    struct Case {
        uint16_t action;
        int row, cost;
        std::vector<int> cueFlags;  // the flags whose first keys bring cues 1, 2, ...
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MV_FREEZIT_LANCE, 300, {MTK_RELEASE}},
        {SOLEN_FREEZIT_SPINE, MV_FREEZIT_SPINE, 400, {MTK_RELEASE, MTK_CUE40}},
        {SOLEN_FREEZIT_SHELL, MV_FREEZIT_SHELL, 600, {MTK_RELEASE}},
        {SOLEN_BLIZZARD_TOOTH, MV_BLIZZARD_TOOTH, 900, {MTK_CUE40, MTK_RELEASE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        start();
        apart(3600);
        pl2data.status |= PL_ST_UNTARGET;
        pl1data.gaugeCap = pl1data.gauge = 1000;
        press(pl1data, c.action);
        FA_DATA* fa = slotOf(fa1data, c.row);
        ASSERT_NE(fa, nullptr);
        std::vector<int> seen;
        uint16_t cue = 0;
        // Counted from the press; the press runs the motion's first frame, and a
        // cue written on the step of frame f is read after it.
        for (int f = 1; f < 70 && seen.size() < c.cueFlags.size(); ++f) {
            if (fa->cue != cue && fa->cue == cue + 1) {
                cue = fa->cue;
                seen.push_back(f);
            }
            if (f == 5) {
                EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "paid after the window";
            }
            step();
        }
        ASSERT_EQ(seen.size(), c.cueFlags.size());
        int from = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            const int key = keyFrame(c.action, c.cueFlags[i], from);
            EXPECT_EQ(seen[i], key + 2) << "cue " << i + 1 << " on the first frame of its key";
            from = key;
        }
        EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "once";
        TearDown();
        SetUp();
    }
}

TEST_F(SolenLaunch, TheSpearsLauncherHandsItsSlotToTheThrow) {
    start();
    apart(3600);
    pl2data.status |= PL_ST_UNTARGET;
    press(pl1data, SOLEN_FREEZIT_SPEAR);
    FA_DATA* fa = slotOf(fa1data, MV_FREEZIT_SPEAR);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->atkKind, DAM_SPEAR);
    EXPECT_EQ(fa->power, -240);
    EXPECT_EQ(pl1data.heldSlot, fa);
    until([&] { return pl1data.action == SOLEN_SPEAR_THROW; }, 60);
    ASSERT_EQ(pl1data.action, SOLEN_SPEAR_THROW) << "the follow-up";
    EXPECT_EQ(pl1data.gauge, 500);
    until([&] { return fa->cue == 2; }, 30);
    EXPECT_EQ(fa->cue, 2) << "thrown by the follow-up";
}

}  // namespace

}  // namespace solen_script_test
