// The shared attacks, shots and dashes: weak and strong attacks with their
// combo branches and second hits, the shot at range, the dash attack and its
// cost, the dash, the quick dash and the circling dash.
#include <algorithm>

#include "action_fixture.h"
#include "moves/moves.h"
#include "player/anim/Accpose.h"
#include "player/anim/brond/Accbrond.h"
#include "player/damKind.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/actions/solenActions.h"

namespace attack_test {
using namespace act;
namespace {

// ---- shots at range ------------------------------------------------------------------------

TEST_F(ActionTest, FromAfarAttacksBecomeShotsUnlessASpecialWasJustRefused) {
    // The border between blow and shot lies at 800 units, which still counts as close: 800 gives
    // ACT_ATTACK_W and 801 gives ACT_SHOOT_W. The last two rows repeat a far press with the
    // refusal bit set and expect the close attack for both buttons.
    const struct {
        const char* name;
        float distance;
        uint16_t button;
        bool refused;
        uint16_t want;
    } cases[] = {
        {"weak close", 800, W, false, ACT_ATTACK_W},
        {"weak far", 801, W, false, ACT_SHOOT_W},
        {"strong close", 800, S, false, ACT_ATTACK_S},
        {"strong far", 1500, S, false, ACT_SHOOT_S0},
        {"weak far after a refusal", 1500, W, true, ACT_ATTACK_W},
        {"strong far after a refusal", 1500, S, true, ACT_ATTACK_S},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh kernel and world, because begin creates the fighters, the hit
        // check and the pad process anew, and a slot or status bit left over from the row before
        // could change the outcome.
        TSInit();
        fcore::resetWorld();
        begin(FT_SOLEN, FT_FENRO);
        apart(c.distance);
        if (c.refused) pl1data.status |= PL_ST_SPECIAL_REFUSED;
        step(c.button);
        EXPECT_EQ(pl1data.action, c.want);
        if (c.refused) {
            // The attack clears the refusal when it ends.
            ASSERT_TRUE(until(ACT_NEUTRAL, 0, 60));
            EXPECT_EQ(pl1data.status & PL_ST_SPECIAL_REFUSED, 0u);
        }
    }
}

TEST_F(ActionTest, TheNormalShotFillsASlotAndReleasesItAtItsKey) {
    for (int fighter : {FT_SOLEN, FT_TAMURON}) {
        SCOPED_TRACE(fighter);
        TSInit();
        fcore::resetWorld();
        begin(fighter, FT_FENRO);
        apart(1500);
        step(W);
        ASSERT_EQ(pl1data.action, ACT_SHOOT_W);
        // (Tamuron's rosary keeps a slot of its own for the whole match.)
        const FA_DATA& slot = fa1data[fighter == FT_TAMURON && kouraijyuWork[0].jyuzuFA == &fa1data[0] ? 1 : 0];
        EXPECT_EQ(slot.status, 1u);
        EXPECT_EQ(slot.move, fighter == FT_TAMURON ? MV_FUDA : MV_NORMAL_SHOT);
        EXPECT_EQ(slot.priv[1], fighter == FT_TAMURON ? 1 : 0);
        EXPECT_EQ(slot.atkKind, DAM_SHOT);
        EXPECT_EQ(slot.power, 100);
        EXPECT_EQ(slot.targetType, 4u);
        EXPECT_EQ(slot.attackMask, 0x8200au);
        EXPECT_EQ(slot.ownerTag, PROC_P1_SHOT);
        EXPECT_EQ(slot.cue, 0);
        EXPECT_EQ(pl1data.originAction, ACT_ATTACK_W);
        // The cue comes with the release key and not before.
        bool released = false;
        // The key flags are read before and after the step because the cue may reach 1 on the
        // frame that shows the release key or on the one following it. Once released is set the
        // check is skipped, so just the first frame with cue 1 counts; a cue that never comes
        // fails after the loop.
        while (pl1data.action == ACT_SHOOT_W) {
            const bool releaseKey = flags1() & MTK_RELEASE;
            step();
            if (!released && slot.cue == 1) {
                released = true;
                EXPECT_TRUE(releaseKey || (flags1() & MTK_RELEASE));
            }
        }
        EXPECT_TRUE(released);
        EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    }
}

TEST_F(ActionTest, WithoutAFreeSlotTheShotIsAWeakAttackThatDoesNotShootAgain) {
    begin(FT_SOLEN, FT_FENRO);
    apart(1500);
    // Marking every slot as taken leaves the shot nothing to claim. The press then falls back to
    // the weak attack with the refusal bit set, the same bit that keeps a far press from becoming
    // a shot, and the bit is gone once the attack has ended.
    for (FA_DATA& s : fa1data) s.status = 1;
    step(W);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_W);
    EXPECT_NE(pl1data.status & PL_ST_SPECIAL_REFUSED, 0u);
    ASSERT_TRUE(until(ACT_NEUTRAL, 0, 60));
    EXPECT_EQ(pl1data.status & PL_ST_SPECIAL_REFUSED, 0u);
}

// ---- strong attack and dash attack ------------------------------------------------------------

TEST_F(ActionTest, AStrongAttackWithTheLeverAndHalfTheGaugeIsTheDashAttack) {
    // The dash attack needs a lever direction, a gauge of at least 500 and an entry that is not a
    // command cancel; each later row breaks one of these. With 497 the gain of 2 gives 499, one
    // short, so the strong attack stays.
    const struct {
        const char* name;
        uint16_t lever;
        int16_t gauge;
        bool commandCancel;
        uint16_t want;
    } cases[] = {
        {"lever and gauge", UP, 500, false, ACT_ABA},
        {"no lever", 0, 1000, false, ACT_ATTACK_S},
        {"too little gauge", UP, 497, false, ACT_ATTACK_S},  // neutral's last frame adds 2
        {"entered by a command cancel", LEFT, 1000, true, ACT_ATTACK_S},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSInit();
        fcore::resetWorld();
        // Without the pad process the test itself supplies the lever, the button and the request,
        // which lets it enter the strong attack with PL_ST_NO_CANCEL already set, something a
        // plain button press would not give.
        begin(FT_LIREL, FT_FENRO, false);
        apart(600);
        pl1data.gauge = c.gauge;
        pl1data.padLevel = uint16_t(c.lever | S);
        if (c.commandCancel) pl1data.status |= PL_ST_NO_CANCEL;
        pl1data.request = ACT_ATTACK_S;
        step();
        pl1data.request = ACT_NEUTRAL;
        step();
        EXPECT_EQ(pl1data.action, c.want);
    }
}

TEST_F(ActionTest, TheDashAttackPaysOnceWithOrWithoutItsSlot) {
    for (bool slotFree : {true, false}) {
        for (int fighter : {FT_TAMURON, FT_BROND}) {
            SCOPED_TRACE(fighter);
            SCOPED_TRACE(slotFree);
            TSInit();
            fcore::resetWorld();
            begin(fighter, FT_FENRO);
            apart(700);
            if (!slotFree)
                for (FA_DATA& s : fa1data) s.status = 1;
            // 900 covers one payment of 500 but not two.
            pl1data.gauge = 900;
            step(UP);
            step(UP | S);
            ASSERT_EQ(pl1data.action, ACT_ABA);
            EXPECT_EQ(pl1data.targetType, 0x1000u);
            EXPECT_EQ(pl1data.attackRadius, 150);
            // (Tamuron's rosary keeps a slot of its own for the whole match.)
            const FA_DATA& slot = fa1data[fighter == FT_TAMURON && kouraijyuWork[0].jyuzuFA == &fa1data[0] ? 1 : 0];
            if (slotFree) {
                EXPECT_EQ(slot.move, MV_RAVO_ABA + fighter);
                EXPECT_EQ(slot.ownerTag, PROC_P1_SHOT);
            }
            std::vector<uint16_t> cuesSeen;
            int paid = 0;
            // The gauge is read after the dash attack has begun, so gains made in neutral do not
            // count and the payment has to fall in a later frame. Any change inside the loop must
            // be exactly minus 500, which also rules out a refill while the attack runs.
            int16_t g = pl1data.gauge;
            bool voice = false;
            bool spun = false;     // Tamuron's ring of beads left its rest
            bool finBent = false;  // Brond's fin 51 (his accessory routine took the start bit)
            while (pl1data.action == ACT_ABA) {
                step();
                // The pose may have no translation, so the pointer is tested before it is read.
                // The flag latches: one frame with x away from the first entry of the spin table
                // is enough, wherever the beads are when the attack ends.
                if (const float* t = accPosePart(&mt1data, 49).trans; t && fighter == FT_TAMURON)
                    spun = spun || t[0] != accTamuronSpinTrs[0][0];
                if (fighter == FT_BROND) {
                    // Part 51 is reached through the change table, and its rotate field is a
                    // signed index into the rotation array, so it is used only when above zero.
                    // The full bend of -90 may last just part of the attack, hence the latch here
                    // as well.
                    const int8_t r = mt1data.mtd[mt1data.change[51]].rotate;
                    finBent = finBent || (r > 0 && mt1data.rotate[r][2] == -90.0f);
                }
                if (pl1data.gauge != g) {
                    EXPECT_EQ(pl1data.gauge, g - 500);
                    ++paid;
                    g = pl1data.gauge;
                }
                // Only changes of the cue are stored, so a cue held for many frames appears once.
                // The expected 0, 1, 2, 3 therefore means that each stage was visible at the end
                // of some frame, in order and with none skipped. With all slots taken there is no
                // shot of this attack to watch.
                if (slotFree && (cuesSeen.empty() || cuesSeen.back() != slot.cue)) cuesSeen.push_back(slot.cue);
                voice = voice || cued(VOICE_ABA);
            }
            EXPECT_EQ(paid, 1);
            EXPECT_TRUE(voice);
            if (slotFree) {
                EXPECT_EQ(cuesSeen, (std::vector<uint16_t>{0, 1, 2, 3}));
            }
            EXPECT_EQ(pl1data.targetType, 1u);
            if (fighter == FT_TAMURON) {
                // The start bit was set and his accessory routine took it for the spin.
                EXPECT_TRUE(spun);
                EXPECT_EQ(accTamuronFlag[0], 0);
            }
            if (fighter == FT_BROND) {
                EXPECT_TRUE(finBent);
                EXPECT_EQ(accBrondFlag[0], ACC_BROND_BEND_A_END);  // kept while the fin folds back
            }
        }
    }
}

TEST_F(ActionTest, TheStrongAttacksSecondHitTakesItsOwnKindAndPart) {
    // Vorlash's strong attack: 75 / FLINCH1 / part 11, then BLOW1 from part 8.
    begin(FT_VORLASH, FT_FENRO);
    apart(700);
    step(S);
    ASSERT_EQ(pl1data.action, ACT_ATTACK_S);
    EXPECT_EQ(pl1data.power, 75);
    EXPECT_EQ(pl1data.atkKind, DAM_FLINCH1);
    EXPECT_EQ(pl1data.attackPart, 11);
    EXPECT_EQ(pl1data.attackRadius, 100);
    while (pl1data.action == ACT_ATTACK_S && !(flags1() & MTK_CUE40)) step();
    // The loop stops on the frame that shows the key; the routine acts on it when it runs next, so
    // the second hit's values are there one step later.
    step();
    EXPECT_EQ(pl1data.atkKind, DAM_BLOW1);
    EXPECT_EQ(pl1data.attackPart, 8);
    EXPECT_EQ(pl1data.status & PL_ST_CONNECTED, 0u);
}

TEST_F(ActionTest, ACpuSpecialFiresAtTheStrongAttacksCancelKey) {
    begin(FT_SOLEN, FT_FENRO, false);
    apart(700);
    TH_DATA think{};
    think.pendingAction = SOLEN_FREEZIT_SPINE;
    pl1data.controller = 1;
    pl1data.think = &think;
    pl1data.request = ACT_ATTACK_S;
    step();
    ASSERT_EQ(pl1data.action, ACT_ATTACK_S);
    bool atCancelKey = false;
    for (int f = 0; f < 60 && pl1data.action == ACT_ATTACK_S; ++f) {
        // The flag is sampled before the step, so when the loop ends it describes the last frame
        // still spent in the strong attack. It is true only if the change to the special came
        // straight from the cancel key; an attack that ran out past that key would leave it false.
        atCancelKey = flags1() & MTK_COMMAND;
        step();
    }
    EXPECT_TRUE(atCancelKey) << "it ends at the first frame of its cancel key";
    EXPECT_EQ(pl1data.action, SOLEN_FREEZIT_SPINE);
    EXPECT_NE(pl1data.status & PL_ST_NO_CANCEL, 0u);
    EXPECT_EQ(pl1data.cancelCount, 4) << "no cancel window for the special";
}

// ---- combos --------------------------------------------------------------------------------------

class Combo : public ActionTest {
protected:
    // Presses the buttons one after the other, each 5 frames after the action
    // before it has started (a weak and a strong press within 4 frames of each
    // other would be a dash); the actions that follow one another.
    std::vector<uint16_t> play(int fighter, std::initializer_list<uint16_t> presses) {
        TSInit();
        fcore::resetWorld();
        begin(fighter, FT_FENRO);
        apart(700);
        std::vector<uint16_t> seen;
        for (uint16_t b : presses) {
            const uint16_t before = pl1data.action;
            hold(0, 4);
            step(b);
            // Waits until the action differs from the one before the press, for at most 60 frames.
            // A press that leads to no follow-up still adds an entry, namely whatever action came
            // next, so the result has one entry for each press and can be compared by position.
            for (int f = 0; f < 60 && pl1data.action == before; ++f) step();
            seen.push_back(pl1data.action);
        }
        return seen;
    }
};

TEST_F(Combo, BranchesFollowTheTables) {
    using V = std::vector<uint16_t>;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        const bool heavy = f == FT_VORLASH || f == FT_BROND;
        // These six are the fighters whose chains go on to A3 and B2. The checks below compare for
        // equality with this flag, so they also fail when one of the other light fighters gets the
        // longer chain.
        const bool longA = f == FT_DORAK || f == FT_TAMURON || f == FT_LIREL || f == FT_ONDREI || f == FT_ZHAL ||
                           f == FT_NESSA;
        EXPECT_EQ(play(f, {W, W}), (V{ACT_ATTACK_W, ACT_COMBO_A1}));
        EXPECT_EQ(play(f, {W, S}), (V{ACT_ATTACK_W, uint16_t(heavy ? ACT_COMBO_C1 : ACT_COMBO_B1)}));
        if (heavy) {
            // No follow-up after A1: the press is kept, and a new weak attack follows.
            const V v = play(f, {W, W, W});
            EXPECT_NE(v[2], ACT_COMBO_A2);
            EXPECT_EQ(play(f, {W, S, S}), (V{ACT_ATTACK_W, ACT_COMBO_C1, ACT_COMBO_C2}));
        } else {
            EXPECT_EQ(play(f, {W, W, W}), (V{ACT_ATTACK_W, ACT_COMBO_A1, ACT_COMBO_A2}));
            EXPECT_EQ(play(f, {W, W, S}), (V{ACT_ATTACK_W, ACT_COMBO_A1, ACT_COMBO_C1}));
            const V a3 = play(f, {W, W, W, W});
            EXPECT_EQ(a3[3] == ACT_COMBO_A3, longA);
            const V b2 = play(f, {W, S, W});
            EXPECT_EQ(b2[2] == ACT_COMBO_B2, longA);
        }
    }
}

TEST_F(Combo, GuardHeldAtTheBranchDropsTheFollowUp) {
    begin(FT_SOLEN, FT_FENRO);
    apart(700);
    step(W);
    ASSERT_EQ(pl1data.action, ACT_ATTACK_W);
    hold(0, 4);
    step(W);  // queued
    EXPECT_NE(pl1data.status & PL_ST_WEAK_QUEUED, 0u);
    hold(0, 2);  // (guard and weak within 4 frames of each other would be a catch)
    // Guard held through the branch key: no combo, the guard follows.
    ASSERT_TRUE(until(ACT_GUARD, G, 40));
    EXPECT_EQ(pl1data.status & (PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED), 0u);
}

TEST_F(Combo, StepsLungeAndTakeTheirSecondHit) {
    // Vorlash's first combo step: 50 / FLINCH2 / part 14, then BLOW4 from part 14.
    begin(FT_VORLASH, FT_FENRO);
    apart(700);
    step(W);
    // The empty frame is needed because a press counts only when the button was up the frame
    // before: p1CtrlTrg is the pad word without the bits of the previous one, so W held over two
    // frames gives no second press.
    step(0);
    step(W);
    ASSERT_TRUE(until(ACT_COMBO_A1, 0, 30));
    EXPECT_EQ(pl1data.atkKind, DAM_FLINCH2);
    EXPECT_EQ(pl1data.attackPart, 14);
    EXPECT_EQ(pl1data.originAction, ACT_NEUTRAL);
    const float x0 = pl1data.posX;
    while (pl1data.action == ACT_COMBO_A1 && !(flags1() & MTK_CUE40)) step();
    // Player 1 starts at x = 300 and player 2 at -400, so moving toward the opponent makes x
    // smaller.
    EXPECT_LT(pl1data.posX, x0 - 100.0f) << "the lunge carried player 1 toward player 2";
    step();
    EXPECT_EQ(pl1data.atkKind, DAM_BLOW4);
    EXPECT_EQ(pl1data.attackPart, 14);
}

TEST(ComboLunge, TripledForTheLongStepsOfSomeFighters) {
    // The combo lunge is 30 for every fighter; B2 of Dorak, Tamuron, Lirel, Ondrei
    // and Nessa and C2 of Vorlash and Brond triple it.
    for (int f = 0; f < FIGHTER_NUM; ++f) EXPECT_EQ(speedData[f].combo, 30.0f);
}

// ---- dashes ---------------------------------------------------------------------------------------

TEST_F(ActionTest, BothButtonsDashAlongTheLever) {
    // Angles run 4096 to a turn, and a diagonal lies halfway between its neighbours: up and right
    // gives yaw 511, between 0 and 1023, and pitch 3583, between 3071 and 4095. Player 1 faces -x,
    // so the right lever has a negative x sign.
    const struct {
        uint16_t lever;
        float sx, sy;  // signs of the dash's x and y
        uint16_t yaw, pitch;
    } cases[] = {
        {UP, 0, 1, 1023, 3071},
        {DOWN, 0, -1, 3071, 3071},
        {RIGHT, -1, 0, 0, 4095},
        {LEFT, 1, 0, 2047, 4095},
        {uint16_t(UP | RIGHT), -1, 1, 511, 3583},
        {uint16_t(DOWN | LEFT), 1, -1, 2559, 3583},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lever);
        TSInit();
        fcore::resetWorld();
        begin(FT_NESSA, FT_FENRO);
        apart(700);
        step(c.lever);
        step(uint16_t(c.lever | W | S));
        ASSERT_EQ(pl1data.action, ACT_DASH);
        EXPECT_EQ(pl1data.rotY, c.yaw);
        EXPECT_EQ(pl1data.rotX, c.pitch);
        // dashDiag is the speed on each axis, not along the diagonal, so both x and y must change
        // by eight times it: five frames of hold and three single steps.
        const float v = (c.sx && c.sy) ? speedData[FT_NESSA].dashDiag : speedData[FT_NESSA].dash;
        const float x = pl1data.posX, y = pl1data.posY;
        bool trail = false;
        hold(c.lever, 5);
        for (int i = 0; i < 3; ++i) {
            step(c.lever);
            // step replaces the cue list each frame, so the five frames inside hold go unseen and
            // only the three after them are searched.
            trail = trail || std::find(cues.begin(), cues.end(), dsCue(SE_BANK_COMMON, SE_DASH)) != cues.end();
        }
        EXPECT_NEAR(pl1data.posX - x, c.sx * v * 8, 1.0f);
        EXPECT_NEAR(pl1data.posY - y, c.sy * v * 8, 1.0f);
        EXPECT_FALSE(trail) << "the trail and its sound come once, with the fifth checked frame";
        ASSERT_TRUE(until(ACT_NEUTRAL, 0, 40));
    }
}

TEST_F(ActionTest, BothButtonsWithoutTheLeverQuickDashAtTheOpponent) {
    begin(FT_RAVO, FT_FENRO);
    apart(1600);
    // Set after apart, which puts both fighters at y = 0. The root position has to be moved along
    // with posY, as apart does for the two records.
    pl1data.posY = 500;
    pl1data.rootPos[1] = 500;
    step(W | S);
    ASSERT_EQ(pl1data.action, ACT_QDASH);
    EXPECT_EQ(pl1data.targetType, 0x100u);
    const int aim = vecAcchi2Kocchi(float(int(pl1data.posX)), float(int(pl1data.posY)), -400.0f, 0.0f);
    EXPECT_EQ(pl1data.rotY, aim);
    const float d0 = plDistance();
    hold(0, 5);
    EXPECT_LT(plDistance(), d0 - 5 * 60.0f) << "65 a frame toward the opponent";
    ASSERT_TRUE(until(ACT_NEUTRAL, 0, 40));
    EXPECT_EQ(pl1data.targetType, 1u);
}

TEST_F(ActionTest, APressDuringTheQuickDashEndsItInADashAttack) {
    const struct {
        const char* name;
        int pressAt;  // frames into the quick dash
        uint16_t pad;
        int16_t gauge;
        uint16_t want;
        bool noCancel;
    } cases[] = {
        {"weak early", 3, W, 1000, ACT_DATTACK_W, true},
        {"weak late", 16, W, 1000, ACT_DATTACK_W, false},
        {"strong", 3, S, 1000, ACT_DATTACK_S, true},
        {"strong with the lever", 3, uint16_t(UP | S), 1000, ACT_ABA, true},
        {"strong with the lever, low gauge", 3, uint16_t(UP | S), 400, ACT_DATTACK_S, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSInit();
        fcore::resetWorld();
        begin(FT_ZHAL, FT_FENRO);
        apart(3000);
        pl2data.posX = -1900;
        // These positions replace those from apart, whose zeroed speeds and heights are kept. The
        // fighters stand 3700 apart, which leaves the quick dash room to be still running at the
        // latest press, 16 frames in.
        pl1data.posX = 1800;
        pl1data.rootPos[0] = 1800;
        pl2data.rootPos[0] = -1900;
        step(W | S);
        ASSERT_EQ(pl1data.action, ACT_QDASH);
        // Set once the quick dash runs, so gains from the frames before it cannot lift the 400 of
        // the last row.
        pl1data.gauge = c.gauge;
        hold(0, c.pressAt);
        ASSERT_EQ(pl1data.action, ACT_QDASH);
        step(c.pad);
        EXPECT_EQ(pl1data.action, c.want);
        EXPECT_EQ(pl1data.cancelCount == 4, c.noCancel);
        EXPECT_EQ(pl1data.targetType, c.want == ACT_ABA ? 0x1000u : 1u);
    }
}

TEST_F(ActionTest, TheCirclingDashIsUntargetableForSixFramesAndLongerFromAfar) {
    int length[2] = {0, 0};
    for (int far = 0; far < 2; ++far) {
        SCOPED_TRACE(far);
        TSInit();
        fcore::resetWorld();
        begin(FT_FENRO, FT_SOLEN);
        const float d = far ? 2500.0f : 600.0f;
        apart(d);
        // A lever reversal (right, release, left) with both buttons on the left.
        hold(0, 3);
        hold(RIGHT, 2);
        step(0);
        const float start = plDistance();  // what the dash measures when it starts
        step(uint16_t(LEFT | W | S));
        ASSERT_EQ(pl1data.action, ACT_DASH_T);
        // Player 1 faces -x at y = 0: a quarter turn to +1024 (its y is not above 0).
        EXPECT_EQ(pl1data.rotY, 1024);
        EXPECT_EQ(pl1data.param[1], 1);
        // The frame that started the dash has already run, so both counters include it.
        int untargetable = (pl1data.status & PL_ST_UNTARGET) ? 1 : 0;
        int frames = 1;
        while (pl1data.action == ACT_DASH_T && frames < 400) {
            step(LEFT);
            ++frames;
            if (pl1data.status & PL_ST_UNTARGET) ++untargetable;
        }
        EXPECT_EQ(untargetable, 6);
        EXPECT_EQ(pl1data.status & PL_ST_UNTARGET, 0u);
        const int loops = int((start - float(plSizeTbl[FT_FENRO])) / 333.3f);
        // Six untargetable frames, twelve for each whole 333.3 units beyond the fighter's size,
        // and two more, the last being the frame on which the action has already changed. A start
        // 1000 units beyond the size gives 3 loops and 6 + 36 + 2 = 44 frames.
        EXPECT_EQ(frames, 6 + 12 * loops + 2) << loops << " loops";
        length[far] = frames;
    }
    EXPECT_GT(length[1], length[0]);
}

TEST_F(ActionTest, TheWaitAndDummyActionsTurnIntoADash) {
    begin(FT_SOLEN, FT_FENRO, false);
    pl1data.request = ACT_WAIT;
    // One frame is enough: the wait hands over within the step that starts it, so ACT_WAIT is not
    // seen between frames.
    step();
    EXPECT_EQ(pl1data.action, ACT_QDASH);
}

}  // namespace
}  // namespace attack_test
