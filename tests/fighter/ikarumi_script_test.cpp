// Ikarumi's script: her launchers against the stand-ins of her moves (payment,
// cues in order, the charged daggers and the held black sun, the coffin's and
// the drain's follow-ups, the dark wedges), the darkness (its flag, its 600
// running frames, its refusals, its aura), her dash under darkness, her throw
// with its phase word, and her throw effect.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effect/Direct.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fighters/fighters.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "moves/common/throwCue.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/anim/motionRoster.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "script_fight.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/actions/ikarumiActions.h"
#include "state/world.h"

namespace ikarumi_script_test {

namespace {

int keyFrame(int a, int flag, int from = 0) { return ftest::keyFrame(FT_IKARUMI, a, flag, from); }
int motionFrames(int a) { return ftest::motionFrames(FT_IKARUMI, a); }

class IkarumiScript : public ftest::ScriptFight {
protected:
    void begin(int opponent = FT_FENRO, float d = 3600.0f) {
        start(FT_IKARUMI, opponent);
        apart(d);
        pl2data.status |= PL_ST_UNTARGET;
        pl1data.gauge = pl1data.gaugeCap = 1000;
    }
    void TearDown() override {
        darknessFlag = 0;
        timeStop = timeSlow = 0;
        koFlag = 0;
        ScriptFight::TearDown();
    }
    // The aura of player 1 started as her darkness starts it, after its first
    // frame: its four bolts.
    std::vector<EFF_WORK*> startAura() {
        EXPECT_NE(TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(darkEffectTask1P)), nullptr);
        TSSortProcess();
        run();
        std::vector<EFF_WORK*> bolts;
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == elec) bolts.push_back(&e);
        return bolts;
    }
};

TEST(IkarumiKeys, HerActionsCarryTheKeysHerScriptWaitsFor) {
    struct Case {
        int action, flag, frame;
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MTK_CUE40, 8},  {ACT_SHOOT_S0, MTK_CUE80, 14}, {ACT_SHOOT_S0, MTK_RELEASE, 22},
        {ACT_THROW0, MTK_CUE40, 20},   {ACT_THROW0, MTK_CUE80, 40},   {ACT_THROW0, MTK_CUE100, 60},
        {ACT_THROW0, MTK_CUE200, 64},  {IKARUMI_COFFIN_FINISH, MTK_CUE80, 10},         {IKARUMI_COFFIN_FINISH, MTK_CUE40, 28},
        {IKARUMI_COFFIN_FINISH, MTK_RELEASE, 46},       {IKARUMI_NEGATIVE_GRAB, MTK_ATTACK, 6},         {IKARUMI_NEGATIVE_DRAIN, MTK_CUE40, 8},
        {IKARUMI_NEGATIVE_DRAIN, MTK_CUE80, 78},         {IKARUMI_NEGATIVE_DRAIN, MTK_ATTACK, 86},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFrame(c.action, c.flag), c.frame) << c.action << " " << c.flag;
    // Her throw's blow is the victim's reaction: her motion has no active key.
    EXPECT_EQ(keyFrame(ACT_THROW0, MTK_ATTACK), -1);
    // The shared lists of her other launchers keep 0x40 before 2, and 0x80 after 0x40.
    for (int a : {IKARUMI_SHADY_CLOUD, IKARUMI_DAGGERS_SHADOW, IKARUMI_DARKNESS_ALT, IKARUMI_DARKNESS, IKARUMI_DARK_WEDGE}) EXPECT_LT(keyFrame(a, MTK_CUE40), keyFrame(a, MTK_RELEASE)) << a;
    EXPECT_GT(keyFrame(IKARUMI_DARKNESS, MTK_CUE80), keyFrame(IKARUMI_DARKNESS, MTK_CUE40));
    // Her dash hides parts 53 and 54 (her cape's two sheets): her model's part map reaches them.
    const standin::Rig rig = standin::makeRig(FT_IKARUMI, standin::RIG_PLAIN);
    EXPECT_GE(standin::RIG_PARTS, 55);
    for (int p : {53, 54}) EXPECT_TRUE(rig.part[p].inTree && (rig.part[p].flags & 1)) << p;
}

TEST_F(IkarumiScript, EachLauncherPaysOnceCuesInOrderAndRunsToItsEnd) {
    struct Case {
        uint16_t action;
        int row, cost, atk, power;
        std::vector<std::pair<int, int>> cues;  // {flag, cue} in order
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MV_DARKSIDE_SOUL, 300, DAM_FLINCH3, 40, {{MTK_CUE40, 1}, {MTK_CUE80, 2}, {MTK_RELEASE, 3}}},
        {IKARUMI_MIRRORS_COFFIN, MV_MIRRORS_COFFIN_MOTHER, 500, DAM_COFFIN, -300, {{MTK_RELEASE, 1}}},
        {IKARUMI_SHADY_CLOUD, MV_SHADY_CLOUD, 400, DAM_BLOW4, 0, {{MTK_CUE40, 1}, {MTK_RELEASE, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        begin();
        press(c.action);
        FA_DATA* fa = slotOf(fa1data, c.row);
        ASSERT_NE(fa, nullptr);
        EXPECT_EQ(fa->atkKind, c.atk);
        EXPECT_EQ(fa->power, c.power);
        std::vector<int> seen;
        uint16_t cue = 0;
        int f = 1;
        for (; f < 200 && pl1data.action == c.action; ++f) {
            if (fa->cue != cue) {
                cue = fa->cue;
                seen.push_back(f);
                ASSERT_LE(seen.size(), c.cues.size());
                EXPECT_EQ(cue, c.cues[seen.size() - 1].second);
            }
            if (f == 5) {
                EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "paid after the window";
            }
            if (f == 2 && c.action == IKARUMI_SHADY_CLOUD) {
                EXPECT_EQ(fa->targetType, 0x40000u) << "the cloud's own target";
                EXPECT_EQ(fa->attackMask, 0u);
            }
            run();
        }
        EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
        ASSERT_EQ(seen.size(), c.cues.size());
        int from = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            const int key = keyFrame(c.action, c.cues[i].first, from);
            EXPECT_EQ(seen[i], key + 2) << "cue " << i + 1;
            from = key;
        }
        EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "once";
        // The cloud glides, homes for 900 counted frames and fades.
        const int course = c.row == MV_SHADY_CLOUD ? 1100 : 500;
        EXPECT_TRUE(until([&] { return slotOf(fa1data, c.row) == nullptr; }, course)) << "the move ran out";
        TearDown();
        SetUp();
    }
}

// The daggers charge while the weak button is held: held past the motion the
// charge goes on to level 6 (the counter past 150) and then the daggers are
// loosed; let go before the 0x40 key, the cue stays at the first level and the
// follow-up comes at the motion's end.
TEST_F(IkarumiScript, TheDaggersChargeWhileTheButtonIsHeld) {
    begin();
    press(IKARUMI_DAGGERS_SHADOW, PAD_WEAK);
    FA_DATA* fa = slotOf(fa1data, MV_DAGGERS_SHADOW_PARENT);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(pl1data.heldSlot, fa);
    std::vector<uint16_t> cues;
    int frames = 1;
    while (pl1data.action == IKARUMI_DAGGERS_SHADOW && frames < 400) {
        if (cues.empty() || cues.back() != fa->cue) cues.push_back(fa->cue);
        run(1, PAD_WEAK);
        ++frames;
    }
    EXPECT_EQ(cues, (std::vector<uint16_t>{DAGGERS_CUE_GATHER, DAGGERS_CUE_FORMED, DAGGERS_CUE_FORMED + 1,
                                           DAGGERS_CUE_FORMED + 2, DAGGERS_CUE_FORMED + 3, DAGGERS_CUE_FORMED + 4,
                                           DAGGERS_CUE_FORMED + 5}));
    EXPECT_GT(frames, motionFrames(IKARUMI_DAGGERS_SHADOW)) << "held past the motion";
    EXPECT_EQ(pl1data.action, IKARUMI_DAGGERS_LOOSE);
    pl1data.request = ACT_NEUTRAL;  // as the pad's next request would
    EXPECT_TRUE(until([&] { return fa->cue == DAGGERS_CUE_LOOSE; }, 60)) << "loosed by the follow-up";
    EXPECT_TRUE(heardSound(30));
    EXPECT_TRUE(until([] { return pl1data.action == ACT_NEUTRAL; }, 80));

    TearDown();
    SetUp();
    begin();
    press(IKARUMI_DAGGERS_SHADOW, PAD_WEAK);
    fa = slotOf(fa1data, MV_DAGGERS_SHADOW_PARENT);
    ASSERT_NE(fa, nullptr);
    run(2, PAD_WEAK);
    frames = 3;
    while (pl1data.action == IKARUMI_DAGGERS_SHADOW && frames < 200) {
        run();
        ++frames;
    }
    EXPECT_EQ(frames, motionFrames(IKARUMI_DAGGERS_SHADOW) + 1) << "the follow-up at the motion's end";
    EXPECT_EQ(pl1data.action, IKARUMI_DAGGERS_LOOSE);
    EXPECT_EQ(fa->cue, DAGGERS_CUE_FORMED);
}

// The black sun is held while the strong button is, at most 181 frames past its
// motion; the follow-up then turns her to the opponent (no lever) and launches
// it along her facing. Let go with the lever up, the follow-up comes at the
// motion's end and turns her toward the lever.
TEST_F(IkarumiScript, TheBlackSunIsHeldThenLaunchedAlongHerFacing) {
    begin();
    press(IKARUMI_BLACK_SUN, PAD_STRONG);
    FA_DATA* fa = slotOf(fa1data, MV_BLACK_SUN);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->priv[2], 60);
    EXPECT_EQ(fa->priv[3], 12);
    EXPECT_EQ(fa->targetType, 0u);
    EXPECT_EQ(fa->attackMask, 0xa222au);
    int frames = 1;
    while (pl1data.action == IKARUMI_BLACK_SUN && frames < 600) {
        run(1, PAD_STRONG);
        ++frames;
    }
    EXPECT_EQ(frames, motionFrames(IKARUMI_BLACK_SUN) + 1 + 181) << "the longest hold";
    EXPECT_EQ(fa->cue, SUN_CUE_FORMED);
    EXPECT_EQ(pl1data.action, IKARUMI_BLACK_SUN_LAUNCH);
    pl1data.request = ACT_NEUTRAL;
    ASSERT_TRUE(until([&] { return fa->cue == SUN_CUE_THROW; }, 60));
    EXPECT_EQ(pl1data.rotY, 0) << "toward the opponent";
    EXPECT_EQ(fa->rotY, pl1data.rotY);
    EXPECT_TRUE(heardSound(26));

    TearDown();
    SetUp();
    begin();
    press(IKARUMI_BLACK_SUN, PAD_STRONG);
    fa = slotOf(fa1data, MV_BLACK_SUN);
    ASSERT_NE(fa, nullptr);
    frames = 1;
    while (pl1data.action == IKARUMI_BLACK_SUN && frames < 600) {
        run(1, PAD_UP);
        ++frames;
    }
    EXPECT_EQ(frames, motionFrames(IKARUMI_BLACK_SUN) + 1) << "let go: at the motion's end";
    EXPECT_EQ(pl1data.action, IKARUMI_BLACK_SUN_LAUNCH);
    pl1data.request = ACT_NEUTRAL;
    ASSERT_TRUE(until([&] { return fa->cue == SUN_CUE_THROW; }, 60, PAD_UP));
    EXPECT_EQ(pl1data.rotY, 1024) << "toward the lever, by up to 1024";
    EXPECT_EQ(fa->rotY, 1024);
}

// The coffin: when it has caught the opponent the finish follows at once on
// the held slot, with the finishing blow's values, the throw camera, and the
// cue 2 only while the coffin still holds.
TEST_F(IkarumiScript, TheCoffinsCatchBringsItsFinishOnTheHeldSlot) {
    begin();
    ksSrand(1);  // the throw camera takes no camera in one case of eight: a draw that takes one
    press(IKARUMI_MIRRORS_COFFIN);
    FA_DATA* fa = slotOf(fa1data, MV_MIRRORS_COFFIN_MOTHER);
    ASSERT_NE(fa, nullptr);
    run(20);
    EXPECT_EQ(pl1data.heldSlot, fa);
    pl2data.damKind = DAM_COFFIN_BACK;  // caught from behind
    run(2);
    EXPECT_EQ(pl1data.action, IKARUMI_COFFIN_FINISH);
    pl1data.request = ACT_NEUTRAL;
    EXPECT_EQ(fa->power, 150);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_EQ(TSCountActiveProcess(PROC_THROW_CAMERA), 1);
    // It holds (the coffin rewrites the word each frame from its trap's state,
    // so the hold is kept up before each frame).
    EXPECT_TRUE(until(
        [&] {
            fa->priv[1] = COFFIN_HOLDS;
            return fa->cue == COFFIN_CUE_BLOW;
        },
        80));
    EXPECT_TRUE(until([] { return pl1data.action == ACT_NEUTRAL; }, 80));
}

// The drain grab connects and brings the drain; the drain pays 450 at once,
// drains while its phase word is 1, runs faster for the victim's presses, and
// its final blow knocks out a victim drained to exactly -1 with kind 32.
TEST_F(IkarumiScript, TheDrainGrabsDrainsAndStrikes) {
    for (bool presses : {false, true}) {
        SCOPED_TRACE(presses);
        begin(FT_RAVO);
        pl2data.status &= ~PL_ST_UNTARGET;
        apart(200);
        press(IKARUMI_NEGATIVE_GRAB);
        EXPECT_EQ(pl1data.atkKind, DAM_THROW_NEGATIVE);
        ASSERT_TRUE(until([] { return pl1data.action == IKARUMI_NEGATIVE_DRAIN; }, 30));
        pl1data.request = ACT_NEUTRAL;
        EXPECT_EQ(pl1data.attackMask, 0x82u);
        EXPECT_EQ(pl1data.gauge, 550) << "paid at once";
        FA_DATA* drain = slotOf(fa1data, MV_NEGATIVE_DRAIN);
        ASSERT_NE(drain, nullptr);
        int drained = 0, frames = 0;
        while (pl1data.action == IKARUMI_NEGATIVE_DRAIN && drain->cue < DRAIN_CUE_DRAW && frames < 50) {
            run();
            ++frames;
        }
        EXPECT_EQ(drain->cue, DRAIN_CUE_DRAW);
        while (pl1data.action == IKARUMI_NEGATIVE_DRAIN && pl1data.actionFrames == 1 && frames < 200) {
            pl2data.padTrig = presses ? uint16_t(PAD_WEAK) : uint16_t(0);
            run();
            ++drained;
            ++frames;
        }
        pl2data.padTrig = 0;
        const int full = keyFrame(IKARUMI_NEGATIVE_DRAIN, MTK_CUE80) - keyFrame(IKARUMI_NEGATIVE_DRAIN, MTK_CUE40);
        if (presses)
            EXPECT_NEAR(drained, full * 2 / 3, 2) << "half again as fast";
        else
            EXPECT_NEAR(drained, full, 1);
        pl2data.vital = -1;
        EXPECT_TRUE(until([&] { return drain->cue == DRAIN_CUE_END; }, 40));
        EXPECT_EQ(pl1data.atkKind, DAM_KO);
        EXPECT_TRUE(pl2data.status & PL_ST_KO);
        EXPECT_TRUE(until([] { return pl1data.action != IKARUMI_NEGATIVE_DRAIN; }, 60));
        EXPECT_EQ(pl1data.attackMask, 0x802a02u);
        TearDown();
        SetUp();
    }
}

// ---- the dark wedges: the second needs a process of its own ----------------------

TEST_F(IkarumiScript, TheWedgesGoTogetherAndTheFirstGoesAloneWithoutTheSecond) {
    begin();
    press(IKARUMI_DARK_WEDGE);
    ASSERT_EQ(slotsOf(fa1data, MV_DARK_WEDGE), 2);
    std::vector<FA_DATA*> w;
    for (FA_DATA& fa : fa1data)
        if (fa.status && fa.move == MV_DARK_WEDGE) w.push_back(&fa);
    EXPECT_EQ(w[0]->priv[0], WEDGE_FIRST);
    EXPECT_EQ(w[1]->priv[0], WEDGE_SECOND);
    ASSERT_TRUE(until([&] { return w[0]->priv[1] == WEDGE_AIMED; }, 40));
    EXPECT_EQ(w[1]->priv[1], WEDGE_AIMED) << "both readied at 0x40";
    ASSERT_TRUE(until([&] { return w[0]->cue == WEDGE_CUE_FLY; }, 40));
    EXPECT_EQ(w[1]->cue, WEDGE_CUE_FLY) << "both loosed at 2";
    EXPECT_EQ(pl1data.gauge, 600);
}

// The kernel can make one process more: the first wedge's. Its slot stays in
// use as long as its program runs on it; the second slot is given back and the
// first wedge goes alone.
TEST_F(IkarumiScript, AWedgeWithoutItsProcessNeverFreesTheSlotTheOtherRunsOn) {
    begin();
    static int sleepers = 0;
    auto sleeper = [](void*) {
        ++sleepers;
        for (;;) TSNextProcess(1);
    };
    while (TSCreateProcess2(57, sleeper, 4096, 10, nullptr)) {
    }
    TSDealJob(57, TS_JOB_KILL);  // one of them goes: room for one process
    run();
    // Fill the kernel again but for one.
    int made = 0;
    while (TSCreateProcess2(56, sleeper, 4096, 10, nullptr)) ++made;
    TSDealJob(56, TS_JOB_KILL);
    run();
    for (int i = 0; i < made - 1; ++i) ASSERT_NE(TSCreateProcess2(56, sleeper, 4096, 10, nullptr), nullptr);
    TSSortProcess();
    press(IKARUMI_DARK_WEDGE);
    EXPECT_EQ(pl1data.action, IKARUMI_DARK_WEDGE) << "the first goes alone";
    ASSERT_EQ(slotsOf(fa1data, MV_DARK_WEDGE), 1);
    FA_DATA* first = slotOf(fa1data, MV_DARK_WEDGE);
    EXPECT_EQ(first->priv[0], WEDGE_FIRST);
    EXPECT_EQ(TSCountActiveProcess(PROC_P1_SHOT), 1) << "its program runs";
    EXPECT_EQ(pl1data.status & PL_ST_SPECIAL_REFUSED, 0u);
    TSDealJob(56, TS_JOB_KILL);
    TSDealJob(57, TS_JOB_KILL);
    // The slot stays in use while its program runs, and is freed by it.
    ASSERT_TRUE(until([&] { return first->cue == WEDGE_CUE_FLY; }, 60));
    while (TSCountActiveProcess(PROC_P1_SHOT) > 0 && first->status) run();
    EXPECT_EQ(TSCountActiveProcess(PROC_P1_SHOT), 0);
    EXPECT_EQ(first->status, 0u);
}

// ---- darkness ------------------------------------------------------------------

TEST_F(IkarumiScript, DarknessHoldsItsFlagForSixHundredRunningFrames) {
    begin();
    heard.clear();
    press(IKARUMI_DARKNESS_ALT);
    ASSERT_TRUE(until([] { return darknessFlag != 0; }, 60));
    EXPECT_EQ(pl1data.gauge, 0);
    EXPECT_TRUE(heardSound(32));
    EXPECT_EQ(TSCountActiveProcess(PROC_DARKNESS), 1);
    EXPECT_TRUE(until([] { return pl1data.action == ACT_NEUTRAL; }, 80));
    EXPECT_TRUE(heardSound(33));
    EXPECT_TRUE(heardSound(48));
    // Stopped frames and held slow frames do not count.
    timeStop = 1;
    run(100);
    timeStop = 0;
    for (int i = 0; i < 40; ++i) {
        timeSlow = uint8_t(i + 1);
        run();
    }
    timeSlow = 0;
    int n = 0;
    while (darknessFlag && n < 700) {
        run();
        ++n;
    }
    EXPECT_EQ(darknessFlag, 0);
    EXPECT_EQ(TSCountActiveProcess(PROC_DARKNESS), 0);
    const int counted = n + 20 + (motionFrames(IKARUMI_DARKNESS_ALT) - keyFrame(IKARUMI_DARKNESS_ALT, MTK_CUE40));
    EXPECT_NEAR(counted, 600, 3) << n;
}

TEST_F(IkarumiScript, AKnockOutEndsTheDarknessAtItsNextCount) {
    begin();
    press(IKARUMI_DARKNESS);
    ASSERT_TRUE(until([] { return darknessFlag != 0; }, 60));
    run(10);
    koFlag = 1;
    run(2);
    EXPECT_EQ(darknessFlag, 0);
}

TEST_F(IkarumiScript, DarknessIsRefusedInTheDarkAndAgainstIkarumiCastingHers) {
    struct Case {
        bool dark;
        int opponent;
        uint16_t oppAction;
        bool refused;
    };
    const Case cases[] = {
        {true, FT_FENRO, ACT_NEUTRAL, true},
        {false, FT_IKARUMI, IKARUMI_DARKNESS, true},
        {false, FT_IKARUMI, IKARUMI_DARKNESS_ALT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oppAction);
        begin(c.opponent, 400.0f);  // near: the strong attack stays an attack
        darknessFlag = c.dark ? 1 : 0;
        pl1data.originAction = ACT_ATTACK_S;
        pl2data.action = c.oppAction;
        pl1data.request = IKARUMI_DARKNESS;
        run();
        if (c.refused) {
            EXPECT_EQ(pl1data.action, ACT_ATTACK_S) << "the originating action instead";
        } else {
            EXPECT_EQ(pl1data.action, IKARUMI_DARKNESS);
        }
        pl1data.request = ACT_NEUTRAL;
        TearDown();
        SetUp();
    }
}

// A second darkness kills the first's process: one lives.
TEST_F(IkarumiScript, OneDarknessLivesAtATime) {
    begin();
    press(IKARUMI_DARKNESS_ALT);
    ASSERT_TRUE(until([] { return darknessFlag != 0; }, 60));
    ASSERT_TRUE(until([] { return pl1data.action == ACT_NEUTRAL; }, 80));
    darknessFlag = 0;  // cleared as Zhal's time stop clears it
    pl1data.gauge = 1000;
    press(IKARUMI_DARKNESS_ALT);
    ASSERT_TRUE(until([] { return darknessFlag != 0; }, 60));
    run();
    EXPECT_EQ(TSCountActiveProcess(PROC_DARKNESS), 1);
}

// The aura's discs fade over 64 frames with the fighters far apart, fewer as
// they stand nearer (a single frame nearer than 19); its lightning follows her
// hand, whipping from side to side, for fifty frames while the aura lasts, and
// is smaller with the fighters nearer than 1000.
TEST_F(IkarumiScript, TheAurasFadeAndBoltsFollowTheDistance) {
    struct Case {
        float d;
        int fade;        // frames the discs are listed: the fade's length
        float boltSize;  // the bolts' length
    };
    const Case cases[] = {{10.0f, 1, 4.0f}, {600.0f, 32, 240.0f}, {3600.0f, 64, 400.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        begin(FT_FENRO, c.d);
        const int listed = drawListCount(1);
        const std::vector<EFF_WORK*> bolts = startAura();
        ASSERT_EQ(bolts.size(), 4u);
        EXPECT_EQ(drawListCount(1), listed + 4 + 2) << "the two discs";
        int discs = 1, followed = 0;
        for (int f = 1; f < 80 && TSCountActiveProcess(PROC_FREE) > 0; ++f) {
            const float d0 = effWorkF(bolts[0], 1);
            run();
            const int live = int(std::count_if(bolts.begin(), bolts.end(),
                                               [](EFF_WORK* e) { return (e->flags & EFF_IN_USE) != 0; }));
            if (drawListCount(1) == listed + live + 2) ++discs;
            if ((bolts[0]->flags & EFF_IN_USE) && effWorkF(bolts[0], 1) == -d0) {
                ++followed;
                EXPECT_NEAR(bolts[0]->pos[0], mt1data.pos[11][0], 0.01f);
                EXPECT_NEAR(bolts[0]->scaleX, c.boltSize, 0.5f);
            }
        }
        EXPECT_EQ(discs, c.fade);
        // The aura lasts the fade and two frames more (the discs' last frame and
        // the one that finds them gone); its first frame made the bolts.
        EXPECT_EQ(followed, std::min(c.fade + 2, 50) - 1) << "followed while the aura lasts, at most 50 frames";
        EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0);
        TearDown();
        SetUp();
    }
}

// In slow motion the bolts live on their own clock and end before the aura's
// fifty frames: a record made anew from the pool is not moved by the aura.
TEST_F(IkarumiScript, TheAuraLeavesARecordMadeAnewAlone) {
    begin();
    const std::vector<EFF_WORK*> bolts = startAura();
    ASSERT_EQ(bolts.size(), 4u);
    std::vector<EFF_WORK*> taken;
    for (int i = 0; i < 90 && taken.empty(); ++i) {
        timeSlow = uint8_t(i + 1);
        run();
        for (EFF_WORK* b : bolts)
            if (!(b->flags & (EFF_IN_USE | EFF_FREEING))) {
                // Take the freed record with a plain sprite of her own.
                EFF_WORK* e = nullptr;
                while ((e = effectSet(nullptr, &ikarumiEffectInfo[8], 0, 0)) && e != b) taken.push_back(e);
                if (e) taken.push_back(e);
                e->pos[0] = e->pos[1] = e->pos[2] = 12345.0f;
                effSetWorkF(e, 1, 7.0f);
                break;
            }
    }
    ASSERT_FALSE(taken.empty()) << "a bolt's record was made anew";
    EFF_WORK* anew = taken.back();
    for (int i = 0; i < 10; ++i) {
        timeSlow = uint8_t(100 + i);
        run();
        EXPECT_EQ(anew->pos[0], 12345.0f);
        EXPECT_EQ(effWorkF(anew, 1), 7.0f);
    }
    timeSlow = 0;
    for (EFF_WORK* e : taken) deleteDrawList(&e->head);
}

// ---- her dash in the dark ------------------------------------------------------

TEST_F(IkarumiScript, HerDashInTheDarkHidesHerBodyThreePartsAFrameAndShowsItAgain) {
    begin();
    MT_DATA& mt = mt1data;
    // How many of the table's entries, from its first, are hidden (or shown)
    // while the others are not; -1 when they are not in the table's order.
    auto prefix = [&](bool hidden) {
        int n = 0;
        for (int i = 0; i < 19; ++i) {
            const bool shown = (mt.mtd[mt.change[ikarumiDashTbl[i]]].flag & MT_OPAQUE) != 0;
            if (shown != hidden) {
                if (n != i) return -1;
                ++n;
            }
        }
        return n;
    };
    ASSERT_EQ(prefix(true), 0);
    // Out of the dark her dash leaves its trail and she stays in sight.
    press(ACT_DASH, PAD_RIGHT);
    run(8, PAD_RIGHT);
    EXPECT_EQ(TSCountActiveProcess(PROC_IKARUMI_DASH_1P), 0);
    EXPECT_EQ(prefix(true), 0);
    ASSERT_TRUE(until([] { return pl1data.action == ACT_NEUTRAL; }, 60));

    darknessFlag = 1;
    press(ACT_DASH, PAD_RIGHT);
    ASSERT_TRUE(until([] { return TSCountActiveProcess(PROC_IKARUMI_DASH_1P) == 1; }, 8));
    std::vector<int> fading;
    for (int i = 0; i < 8; ++i) {
        run();
        fading.push_back(prefix(true));
    }
    EXPECT_EQ(fading, (std::vector<int>{3, 6, 9, 12, 15, 18, 19, 19}));
    int last = 0;
    while (pl1data.action == ACT_DASH && last >= 0) {
        last = prefix(true);
        run();
    }
    EXPECT_EQ(last, 19) << "unseen to the end of her dash";
    std::vector<int> back{prefix(false)};
    for (int i = 0; i < 7; ++i) {
        run();
        back.push_back(prefix(false));
    }
    EXPECT_EQ(back, (std::vector<int>{3, 6, 9, 12, 15, 18, 19, 19}));
    EXPECT_EQ(TSCountActiveProcess(PROC_IKARUMI_DASH_1P), 0);
}

// ---- her throw and its effect -------------------------------------------------

// The victim's reaction follows her phase word and deals the damage; the effect
// is released at the 0x80 key; the close mask and her body radius come back.
TEST_F(IkarumiScript, TheThrowsPhasesDriveTheVictimAndTheEffect) {
    begin(FT_RAVO);
    const int16_t vital = pl2data.vital;
    ASSERT_TRUE(throwIt());
    FA_DATA* fx = slotOf(fa1data, MV_IKARUMI_THROW_EFFECT);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(pl1data.bodyRadius, 360);
    EXPECT_EQ(pl1data.atkKind, DAM_THROW_IKARUMI);
    std::vector<int> phases;
    int released = -1, f = 0;
    while (pl1data.action == ACT_THROW0 && f < 200) {
        if (phases.empty() || phases.back() != pl1data.actionFrames) phases.push_back(pl1data.actionFrames);
        if (released < 0 && fx->status && fx->cue != THROW_CUE_START) released = f;
        run();
        ++f;
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NEAR(released, keyFrame(ACT_THROW0, MTK_CUE80), 2);
    EXPECT_LT(pl2data.vital, vital) << "the reaction's damage";
    EXPECT_EQ(pl1data.attackMask, 0x802a02u);
    EXPECT_EQ(pl1data.bodyRadius, 200);
}

class DarkHands : public IkarumiScript {
protected:
    void begin() {
        IkarumiScript::begin(FT_RAVO, 600.0f);
        pl1data.attackPart = 11;
        fx = launchExtra(&pl1data, MV_IKARUMI_THROW_EFFECT, 0, 0, 0).get();
        ASSERT_NE(fx, nullptr);
        TSSortProcess();
        run();
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == handEffFunc) hands.push_back(&e);
        ASSERT_EQ(hands.size(), 2u);
    }
    static int particles() {
        int n = 0;
        for (EFF_WORK& e : effWork) n += ((e.flags & EFF_IN_USE) && e.func == darkEffFunc) ? 1 : 0;
        return n;
    }
    FA_DATA* fx = nullptr;
    std::vector<EFF_WORK*> hands;
};

// Held, the hands fade in to 191 and 127 and ride her hand; released, they fly
// along her forearm and are gone 24 and 16 frames later, the particles come
// every frame, and the program ends 31 frames after the release.
TEST_F(DarkHands, TheHandsFadeInFlyOnTheCueAndTheProgramEnds) {
    begin();
    run(40);
    EXPECT_EQ(hands[0]->alpha, 191);
    EXPECT_EQ(hands[1]->alpha, 127);
    EXPECT_NEAR(hands[0]->pos[0], mt1data.pos[11][0] + 0.5f * mt1data.matrix[10][4], 0.5f);
    const float x0 = hands[0]->pos[0];
    fx->cue = THROW_CUE_FIRST;
    run();
    EXPECT_EQ(fx->cue, THROW_CUE_SECOND);
    EXPECT_EQ(hands[0]->func, nullptr) << "the program moves them now";
    EXPECT_NE(hands[0]->pos[0], x0);
    int gone[2] = {-1, -1}, frames = 1;
    std::vector<int> counts;
    while (fx->status && frames < 80) {
        for (int h = 0; h < 2; ++h)
            if (gone[h] < 0 && !(hands[size_t(h)]->flags & EFF_IN_USE)) gone[h] = frames;
        counts.push_back(particles());
        run();
        ++frames;
    }
    EXPECT_NEAR(gone[0], 24, 1);
    EXPECT_NEAR(gone[1], 16, 1);
    EXPECT_NEAR(frames, 32, 1);
    EXPECT_GT(counts[3], counts[0]) << "a particle a frame";
}

TEST_F(DarkHands, AHitBeforeTheReleaseFadesTheHandsWhereTheyAre) {
    begin();
    run(10);
    const int16_t a = hands[0]->alpha;
    pl1data.status |= PL_ST_BEING_HIT;
    run();
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fx->status, 0u) << "the program ended";
    run();
    EXPECT_LT(hands[0]->alpha, a);
    EXPECT_TRUE(until([&] { return !(hands[0]->flags & EFF_IN_USE) && !(hands[1]->flags & EFF_IN_USE); }, 40));
}

// In slow motion the particles still come every frame; the hands, the streak
// and the count move only on the frames time runs.
TEST_F(DarkHands, InSlowMotionOnlyTheParticlesKeepTheirPace) {
    begin();
    run(20);
    fx->cue = THROW_CUE_FIRST;
    run();
    float x = hands[0]->pos[0];
    int n = particles();
    for (int i = 0; i < 8; ++i) {
        timeSlow = uint8_t(i + 1);
        run();
        EXPECT_GT(particles(), n) << i;
        n = particles();
        if (timeSlow & 1) {  // held: the hands wait
            EXPECT_EQ(hands[0]->pos[0], x) << i;
        }
        x = hands[0]->pos[0];
    }
    timeSlow = 0;
}

}  // namespace

}  // namespace ikarumi_script_test
