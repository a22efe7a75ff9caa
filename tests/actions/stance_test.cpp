// The actions all fighters share besides the attacks: the gauge rule, standing,
// guard, barrier, charge and hyper charge, catch, wake-up attack, entrance and
// the win and lose poses, and the story-mode poses.
#include <algorithm>

#include "action_fixture.h"
#include "effect/Wleffect.h"
#include "moves/moves.h"
#include "player/damKind.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"

namespace stance_test {
using namespace act;
namespace {

// ---- the gauge rule ----------------------------------------------------------------------

TEST_F(ActionTest, GaugeRatesAndWhatBlocksThem) {
    const struct {
        const char* name;
        uint16_t action;
        uint16_t fighter;
        int16_t gauge, cap;
        int cloud, nova, dark;
        int16_t want;
        int32_t ran;
    } cases[] = {
        {"neutral", ACT_NEUTRAL, FT_SOLEN, 500, 1000, 0, 0, 0, 502, 1},
        {"guard", ACT_GUARD, FT_SOLEN, 500, 1000, 0, 0, 0, 501, 1},
        {"charge", ACT_NCHARGE, FT_SOLEN, 500, 1000, 0, 0, 0, 516, 1},
        {"walking gains nothing", ACT_MOVE_R, FT_SOLEN, 500, 1000, 0, 0, 0, 500, 1},
        {"never past the cap", ACT_NCHARGE, FT_SOLEN, 990, 1000, 0, 0, 0, 1000, 1},
        {"a raised cap", ACT_NCHARGE, FT_SOLEN, 1990, 2000, 0, 0, 0, 2000, 1},
        {"full", ACT_NEUTRAL, FT_SOLEN, 1000, 1000, 0, 0, 0, 1000, 0},
        {"above the cap is cut back", ACT_NEUTRAL, FT_SOLEN, 1300, 1000, 0, 0, 0, 1000, 0},
        {"the opponent's cloud", ACT_NCHARGE, FT_SOLEN, 500, 1000, 1, 0, 0, 500, 0},
        {"Ravo's stance", ACT_NEUTRAL, FT_RAVO, 500, 1000, 0, 1, 0, 500, 0},
        {"another's stance flag", ACT_NEUTRAL, FT_SOLEN, 500, 1000, 0, 1, 0, 502, 1},
        {"darkness", ACT_GUARD, FT_SOLEN, 500, 1000, 0, 0, 1, 500, 0},
        {"darkness spares Ikarumi", ACT_GUARD, FT_IKARUMI, 500, 1000, 0, 0, 1, 501, 1},
    };
    player1WorkInit();
    player2WorkInit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pl1data.action = c.action;
        pl1data.fighter = c.fighter;
        pl1data.gauge = c.gauge;
        pl1data.gaugeCap = c.cap;
        shadyCloudWork[1].shadyCloudTouchFlag = int8_t(c.cloud);
        novaFlareWork[0].novaFlareFlag = uint8_t(c.nova);
        darknessFlag = uint8_t(c.dark);
        EXPECT_EQ(kirelaPlus(&pl1data), c.ran);
        EXPECT_EQ(pl1data.gauge, c.want);
    }
}

TEST_F(ActionTest, NeutralAndGuardRaiseTheGaugeEachFrame) {
    begin(FT_SOLEN, FT_DORAK);
    pl1data.gauge = 100;
    hold(0, 10);
    EXPECT_EQ(pl1data.gauge, 120);
    hold(G, 2);
    ASSERT_EQ(pl1data.action, ACT_GUARD);
    const int16_t g = pl1data.gauge;
    hold(G, 10);
    EXPECT_EQ(pl1data.gauge, g + 10);
    EXPECT_NE(pl1data.status & PL_ST_GUARD, 0u);
    hold(0, 2);  // released: the guard ends and its bits go
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    EXPECT_EQ(pl1data.status & (PL_ST_GUARD | PL_ST_HELD), 0u);
}

// ---- charge -------------------------------------------------------------------------------

TEST_F(ActionTest, ChargeRisesBySixteenUntilFullThenTheButtonsGuard) {
    begin(FT_SOLEN, FT_DORAK);
    pl1data.gauge = 600;
    ASSERT_TRUE(until(ACT_NCHARGE, G | W | S, 3));
    step(G | W | S);
    const int16_t g = pl1data.gauge;
    step(G | W | S);
    EXPECT_EQ(pl1data.gauge, g + 16);
    // Full: the charge gives up its request; the same buttons now ask for a guard.
    ASSERT_TRUE(until(ACT_GUARD, G | W | S, 40));
    EXPECT_EQ(pl1data.gauge, 1000);
    hold(G | W | S, 5);
    EXPECT_EQ(pl1data.action, ACT_GUARD);
}

TEST_F(ActionTest, AFullGaugeEndsTheChargeAtOnce) {
    begin(FT_LIREL, FT_DORAK, false);
    pl1data.request = ACT_NCHARGE;
    step();
    // The charge returned at once with request 0, and neutral runs again.
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    EXPECT_EQ(pl1data.gauge, 1000);
}

TEST_F(ActionTest, TheChargeStopsWhenTheGainIsBlockedOrReleased) {
    begin(FT_SOLEN, FT_DORAK);
    pl1data.gauge = 300;
    ASSERT_TRUE(until(ACT_NCHARGE, G | W | S, 3));
    hold(G | W | S, 3);
    shadyCloudWork[1].shadyCloudTouchFlag = 1;  // the opponent's cloud touches player 1
    step(G | W | S);
    const int16_t g = pl1data.gauge;
    hold(G | W | S, 3);
    EXPECT_NE(pl1data.action, ACT_NCHARGE);
    EXPECT_EQ(pl1data.gauge, g);
    shadyCloudWork[1].shadyCloudTouchFlag = 0;
    ASSERT_TRUE(until(ACT_NCHARGE, G | W | S, 3));
    hold(0, 2);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
}

TEST_F(ActionTest, AutoModeChargesByItselfInNeutral) {
    begin(FT_SOLEN, FT_DORAK);
    pl1data.ctrlMode = 1;
    pl1data.gauge = 900;
    ASSERT_TRUE(until(ACT_NCHARGE, 0, 3));
    // It keeps charging without the buttons until the gauge is full.
    ASSERT_TRUE(until(ACT_NEUTRAL, 0, 20));
    EXPECT_EQ(pl1data.gauge, 1000);
}

// ---- guard, barrier and hyper charge --------------------------------------------------------

TEST_F(ActionTest, ALeverCircleWhileGuardingRaisesTheBarrierOrTheHyperCharge) {
    const struct {
        const char* name;
        uint16_t buttons;  // held with the guard through the circle
        int16_t gauge, bonus;
        uint32_t status;
        uint8_t dark;  // darkness holds the gauge where it is
        uint16_t want;
    } cases[] = {
        {"barrier", 0, 500, 0, 0, 0, ACT_BGUARD},
        {"barrier with a full gauge", 0, 1000, 0, 0, 0, ACT_BGUARD},
        {"barrier needs more than 20", 0, 20, 0, 0, 1, ACT_GUARD},
        {"barrier with 21", 0, 21, 0, 0, 1, ACT_BGUARD},
        {"no barrier while held by a move", 0, 500, 0, PL_ST_HELD, 0, ACT_GUARD},
        {"no barrier with a button held", W, 500, 0, 0, 0, ACT_GUARD},
        {"hyper charge", W | S, 1000, 0, 0, 0, ACT_HCHARGE},
        {"no hyper charge at full bonus", W | S, 1000, 1000, 0, 0, ACT_GUARD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSInit();
        fcore::resetWorld();
        begin(FT_ZHAL, FT_FENRO);
        // The guard first (a weak press within 4 frames of it would be a catch).
        hold(G, 6);
        ASSERT_TRUE(until(ACT_GUARD, uint16_t(G | c.buttons), 5));
        pl1data.gauge = c.gauge;
        pl1data.attackBonus = c.bonus;
        pl1data.status |= c.status;
        darknessFlag = c.dark;
        circle(uint16_t(G | c.buttons));
        EXPECT_EQ(pl1data.action, c.want);
        darknessFlag = 0;
        if (c.want == ACT_BGUARD) {
            EXPECT_NE(pl1data.status & PL_ST_BARRIER, 0u);
            EXPECT_EQ(pl1data.status & PL_ST_GUARD, 0u);
        }
    }
}

class Barrier : public ActionTest {
protected:
    // Player 1 raises the barrier with a full gauge, far from player 2.
    void raise() {
        begin(FT_ONDREI, FT_FENRO);
        apart(1500);
        ASSERT_TRUE(until(ACT_GUARD, G, 5));
        circle(G);
        ASSERT_TRUE(until(ACT_BGUARD, G, 2));
    }
};

TEST_F(Barrier, CostsTenAFrameWhileHeldAndDropsToGuardWhenEmpty) {
    raise();
    const int16_t g = pl1data.gauge;
    hold(G, 10);
    EXPECT_EQ(pl1data.gauge, g - 100);
    EXPECT_EQ(pl1data.action, ACT_BGUARD);
    EXPECT_EQ(pl1data.atkKind, DAM_BARRIER);
    EXPECT_EQ(pl1data.power, 0);
    pl1data.gauge = 25;
    ASSERT_TRUE(until(ACT_GUARD, G, 6));  // 25, 15, 5, -5, then cut to 0 and back to the guard
    EXPECT_EQ(pl1data.gauge, 0);
    EXPECT_EQ(pl1data.status & PL_ST_BARRIER, 0u);
    EXPECT_NE(pl1data.status & PL_ST_GUARD, 0u);
}

TEST_F(Barrier, ReleasedItEndsAndTheCloseAttackMaskComesBack) {
    raise();
    pl1data.attackMask = 0x82;  // left from a catch
    hold(G, 3);
    hold(0, 2);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    EXPECT_EQ(pl1data.status & (PL_ST_BARRIER | PL_ST_BURST | PL_ST_BURST_FIRST), 0u);
    EXPECT_EQ(pl1data.attackMask, 0x802a02u);
}

TEST_F(Barrier, ABurstIsFreeForItsFirstFortyFrames) {
    begin(FT_NESSA, FT_FENRO, false);
    apart(1500);
    pl1data.status |= PL_ST_KEEP_MOTION;  // the damage code raises a burst this way
    pl1data.request = ACT_BGUARD;
    step();
    ASSERT_EQ(pl1data.action, ACT_BGUARD);
    pl1data.gauge = 800;
    EXPECT_EQ(pl1data.status & (PL_ST_BURST | PL_ST_BURST_FIRST), PL_ST_BURST | PL_ST_BURST_FIRST);
    EXPECT_TRUE(cued(24));  // Nessa's burst voice
    hold(0, 40);
    EXPECT_EQ(pl1data.gauge, 800);
    EXPECT_NE(pl1data.status & PL_ST_BURST_FIRST, 0u);
    step();
    EXPECT_EQ(pl1data.gauge, 790);
    EXPECT_EQ(pl1data.status & PL_ST_BURST_FIRST, 0u);
    EXPECT_NE(pl1data.status & PL_ST_BURST, 0u);
    pl1data.request = ACT_NEUTRAL;
    hold(0, 2);
    EXPECT_EQ(pl1data.status & (PL_ST_BURST | PL_ST_BARRIER | PL_ST_KEEP_MOTION), 0u);
}

TEST_F(Barrier, ItsBodyAttackBouncesOffTheOpponentAndIsFreeWhileBouncing) {
    raise();
    hold(G, 2);
    apart(350);  // within the barrier's 270 and the opponent's body
    pl1data.gauge = 900;
    int bounced = -1;
    for (int f = 0; f < 6 && bounced < 0; ++f) {
        step(G);
        if (pl1data.speedX > 20.0f) bounced = f;  // pushed away toward +x
    }
    ASSERT_GE(bounced, 0) << "the barrier never struck";
    EXPECT_NE(pl1data.status & PL_ST_CONNECTED, 0u);
    const int16_t g = pl1data.gauge;
    hold(G, 19);
    EXPECT_EQ(pl1data.gauge, g) << "no cost during the 20 bounce frames";
    EXPECT_GT(pl1data.posX, -400.0f + 350.0f + 200.0f);
    step(G);
    EXPECT_EQ(pl1data.gauge, g - 10);
    EXPECT_EQ(pl1data.status & PL_ST_CONNECTED, 0u);
}

TEST_F(ActionTest, TheHyperChargeTradesVitalForGaugeAndBonus) {
    begin(FT_DORAK, FT_FENRO);
    ASSERT_TRUE(until(ACT_GUARD, G | W | S, 5));
    circle(G | W | S);
    ASSERT_EQ(pl1data.action, ACT_HCHARGE);
    int frames = 0;
    while (pl1data.action == ACT_HCHARGE && frames < 300) {
        step(G | W | S);
        ++frames;
    }
    // From vital 1000 and bonus 0 both limits come on the 125th frame; the vital
    // test, made first, ends it.
    EXPECT_EQ(frames, 125);
    EXPECT_EQ(pl1data.vital, 0);
    EXPECT_EQ(pl1data.gauge, 2000);
    EXPECT_EQ(pl1data.gaugeCap, 2000);
    EXPECT_EQ(pl1data.attackBonus, 1000);
    step(G | W | S);
    EXPECT_EQ(pl1data.action, ACT_GUARD);  // the buttons held with a full gauge
}

TEST_F(ActionTest, TheHyperChargeEndsWithTheButtonsOrAtFullBonus) {
    begin(FT_DORAK, FT_FENRO);
    ASSERT_TRUE(until(ACT_GUARD, G | W | S, 5));
    circle(G | W | S);
    ASSERT_EQ(pl1data.action, ACT_HCHARGE);
    hold(G | W | S, 10);
    step(G | W);  // S released
    EXPECT_NE(pl1data.action, ACT_HCHARGE);
    EXPECT_EQ(pl1data.vital, 1000 - 80);
    EXPECT_EQ(pl1data.gauge, 1080);
    EXPECT_EQ(pl1data.gaugeCap, 1080);
    EXPECT_EQ(pl1data.attackBonus, 80);

    // Near the bonus limit the charge ends there, vital to spare.
    hold(0, 3);
    pl1data.attackBonus = 960;
    ASSERT_TRUE(until(ACT_GUARD, G | W | S, 5));
    circle(G | W | S);
    ASSERT_EQ(pl1data.action, ACT_HCHARGE);
    hold(G | W | S, 5);
    EXPECT_NE(pl1data.action, ACT_HCHARGE);
    EXPECT_EQ(pl1data.attackBonus, 1000);
    EXPECT_EQ(pl1data.vital, 920 - 40);
    EXPECT_EQ(pl1data.gaugeCap, 1080 + 40);
}

// ---- catch ------------------------------------------------------------------------------------

TEST_F(ActionTest, ACatchThatConnectsLeadsToTheThrow) {
    begin(FT_VORLASH, FT_FENRO);
    apart(330);
    autoRotateFlag = 0;
    step(G | W);  // guard and weak in the same frame
    ASSERT_EQ(pl1data.action, ACT_CATCH);
    EXPECT_EQ(pl1data.atkKind, DAM_THROW_VORLASH);
    EXPECT_EQ(pl1data.attackRadius, plSizeTbl[FT_VORLASH] - 30);
    bool camera = false;
    for (int f = 0; f < 20 && pl1data.request != ACT_THROW0; ++f) {
        step(G);
        camera = camera || TSCountActiveProcess(PROC_THROW_CAMERA) > 0;
    }
    ASSERT_EQ(pl1data.request, ACT_THROW0);
    EXPECT_EQ(pl1data.attackMask, 0x82u);
    EXPECT_EQ(autoRotateFlag, 1);
    EXPECT_TRUE(camera || TSCountActiveProcess(PROC_THROW_CAMERA) > 0) << "the throw camera";
    step(G);
    EXPECT_EQ(pl1data.action, ACT_THROW0);
}

TEST_F(ActionTest, ACatchOutOfReachPlaysOutAndStandsAgain) {
    begin(FT_VORLASH, FT_FENRO);
    apart(1200);
    step(G | W);
    ASSERT_EQ(pl1data.action, ACT_CATCH);
    ASSERT_TRUE(until(ACT_NEUTRAL, 0, 60));
    EXPECT_EQ(pl1data.attackMask, 0x802a02u);
    EXPECT_EQ(pl1data.status & PL_ST_CONNECTED, 0u);
}

// ---- the wake-up attack ---------------------------------------------------------------------

TEST_F(ActionTest, TheWakeUpAttackCostsAndIsUntargetableUntilAfterItsCue) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        TSInit();
        fcore::resetWorld();
        std::memset(fa1data, 0, sizeof fa1data);
        begin(FT_LIREL, FT_FENRO, false);
        pl1data.request = uint16_t(ACT_REVERSAL0 + variant);
        step();
        pl1data.request = ACT_NEUTRAL;
        ASSERT_EQ(pl1data.action, ACT_REVERSAL0 + variant);
        EXPECT_EQ(pl1data.gauge, 750);
        EXPECT_EQ(pl1data.atkKind, DAM_BLOW6);
        EXPECT_NE(pl1data.status & PL_ST_UNTARGET, 0u);
        // The wake-up move runs in a slot.
        const FA_DATA& slot = fa1data[0];
        EXPECT_EQ(slot.status, 1u);
        EXPECT_EQ(slot.move, MV_WAKE_UP_ATTACK);
        EXPECT_EQ(slot.atkKind, DAM_BLOW6);
        EXPECT_EQ(slot.power, pl1data.power);
        EXPECT_EQ(slot.priv[2], variant ? 1400 : 900);
        EXPECT_EQ(slot.priv[3], variant ? 5 : 10);
        EXPECT_EQ(slot.targetType, 0x10u);
        EXPECT_EQ(slot.attackMask, 0xa222au);
        EXPECT_EQ(slot.ownerTag, PROC_P1_SHOT);
        // Frame by frame: untargetable (and no body target) until the 10th (5th)
        // frame after the cue frame.
        int cueFrame = -1, clearFrame = -1;
        for (int f = 0; f < 80 && pl1data.action == ACT_REVERSAL0 + variant; ++f) {
            step();
            if (cueFrame < 0 && slot.cue == 1) {
                cueFrame = f;
                EXPECT_TRUE(cued(VOICE_STRONG));
            }
            if (clearFrame < 0 && !(pl1data.status & PL_ST_UNTARGET)) clearFrame = f;
            if (pl1data.status & PL_ST_UNTARGET) {
                EXPECT_EQ(pl1data.targetId, -1);
            }
        }
        ASSERT_GE(cueFrame, 0);
        EXPECT_EQ(clearFrame - cueFrame, variant ? 5 : 10);
        EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    }
}

TEST_F(ActionTest, AWakeUpMotionEndingBeforeTheCountLeavesNoUntargetableFighter) {
    beginDirect(FT_SOLEN, FT_FENRO);
    const MOT_AP* pose = (*motTblP[FT_SOLEN])[ACT_NEUTRAL][0].pose;
    // A short motion whose cue key is followed by only 3 frames, and one with no
    // cue key at all.
    const MOT_ANIM shortList[] = {{pose, 4, 0}, {pose, 2, MTK_CUE40}, {pose, 2, 0}, {nullptr, 0, 0}};
    const MOT_ANIM noCue[] = {{pose, 4, 0}, {pose, 4, 0}, {nullptr, 0, 0}};
    for (const MOT_ANIM* l : {shortList, noCue}) {
        directReturns = 0;
        pl1data.param[0] = 0;
        runDirect(ACT_REVERSAL0, reversal, l);
        for (int f = 0; f < 30 && !returned(); ++f) step();
        ASSERT_TRUE(returned());
        EXPECT_EQ(pl1data.status & PL_ST_UNTARGET, 0u);
        EXPECT_EQ(pl1data.param[1], 0);
    }
}

// ---- entrance, talk and poses ---------------------------------------------------------------

TEST_F(ActionTest, TheEntranceDrivesTheArenaAppearanceFromItsKeys) {
    for (int fighter : {FT_SOLEN, FT_BROND}) {
        SCOPED_TRACE(fighter);
        TSInit();
        fcore::resetWorld();
        accBrondFlag[0] = 0;
        begin(fighter, FT_FENRO, false);
        cubeGrow = 1;
        kekkaiAppearFlag = 7;
        cubeMoveFlag = 0;
        // A human in neutral idles 40 frames, then makes its entrance.
        int idle = 0;
        while (pl1data.action != ACT_START0 && idle < 60) {
            step();
            ++idle;
        }
        ASSERT_EQ(pl1data.action, ACT_START0);
        EXPECT_GE(idle, 40);
        EXPECT_LE(idle, 42);
        std::vector<int32_t> stages{kekkaiAppearFlag};
        std::vector<int> hands;
        bool armsSwapped = false;  // Brond's forearms 7 and 10 swapped for their attachments
        while (pl1data.action == ACT_START0) {
            step();
            if (stages.back() != kekkaiAppearFlag) stages.push_back(kekkaiAppearFlag);
            if (hands.empty() || hands.back() != nowHandData[0][0]) hands.push_back(nowHandData[0][0]);
            armsSwapped = armsSwapped || ((mt1data.mtd[mt1data.change[26]].flag & MT_OPAQUE) &&
                                          (mt1data.mtd[mt1data.change[43]].flag & MT_OPAQUE));
        }
        EXPECT_EQ(stages, (std::vector<int32_t>{0, 1, 3, 2}));
        EXPECT_EQ(cubeMoveFlag, 1);
        EXPECT_EQ(cubeGrow, 2);
        EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
        EXPECT_EQ(pl1data.attackPart, 11);
        // The fighter's own hand pairs in turn, one at each of the motion's keys
        // flagged 0x40 (Solen's one pair, Brond's eight; the first on the
        // entrance's first key), then the normal hands again.
        const std::vector<int> wanted =
            fighter == FT_SOLEN ? std::vector<int>{3, 0} : std::vector<int>{7, 6, 3, 4, 5, 4, 6, 7, 0};
        EXPECT_EQ(hands, wanted);
        if (fighter == FT_BROND) {
            // His accessory routine took the start bits (0x10001 at the 0x400 key);
            // the end bits (0x20002) stay while the attachments fold back.
            EXPECT_TRUE(armsSwapped);
            EXPECT_EQ(accBrondFlag[0], 0x20002);
        }
        cubeGrow = 0;
    }
}

TEST_F(ActionTest, HandPairsStopAtTheEndOfTheirList) {
    beginDirect(FT_SOLEN, FT_FENRO);
    const MOT_AP* pose = (*motTblP[FT_SOLEN])[ACT_NEUTRAL][0].pose;
    // Four cue keys and a list of one pair: the later keys change nothing and
    // nothing is read past the list.
    static const uint8_t onePair[] = {2, 1, HAND_LIST_END, HAND_LIST_END};
    const MOT_ANIM list[] = {{pose, 2, MTK_CUE40}, {pose, 2, MTK_CUE40}, {pose, 2, MTK_CUE40},
                             {pose, 2, MTK_CUE40}, {nullptr, 0, 0}};
    pl1data.request = ACT_WON0;
    runDirect(ACT_WON0, [](PL_DATA* pl) { wl_demo(pl, onePair); }, list);
    step();  // the pose starts
    for (int f = 0; f < 20 && !returned(); ++f) {
        step();
        EXPECT_EQ(nowHandData[0][1], 2);
        EXPECT_EQ(nowHandData[0][0], 1);
    }
    EXPECT_TRUE(returned());
    // An empty list (or none) changes nothing.
    static const uint8_t none[] = {HAND_LIST_END, HAND_LIST_END};
    directReturns = 0;
    runDirect(ACT_WON0, [](PL_DATA* pl) { wl_demo(pl, none); }, list);
    for (int f = 0; f < 20 && !returned(); ++f) step();
    EXPECT_EQ(nowHandData[0][1], 2);
}

TEST_F(ActionTest, ALosePoseEndsWhenTheMatchFlowIsDoneAWinPosePlaysOnSilently) {
    beginDirect(FT_DORAK, FT_FENRO);
    runDirect(ACT_LOST0, [](PL_DATA* pl) { wl_demo(pl, nullptr); });
    hold(0, 5);
    EXPECT_FALSE(returned());
    EXPECT_EQ(pl1data.faceExpr, 9);
    pl1data.request = ACT_NEUTRAL;
    step();
    EXPECT_TRUE(returned());
    EXPECT_TRUE(cued(15, true)) << "the pose sounds stop";

    directReturns = 0;
    runDirect(ACT_WON1, [](PL_DATA* pl) { wl_demo(pl, nullptr); });
    bool sound11 = false;
    for (int f = 0; f < 20; ++f) {
        step();
        sound11 = sound11 || cued(11);
    }
    EXPECT_TRUE(sound11) << "the 0x80 key's sound of WON1";
    pl1data.request = ACT_NEUTRAL;
    step();
    EXPECT_TRUE(cued(11, true));
    EXPECT_TRUE(cued(12, true));
    bool later = false;
    while (!returned()) {
        step();
        later = later || cued(12);
    }
    EXPECT_FALSE(later) << "silent after the release";
}

TEST_F(ActionTest, PoseEventsOfTheFighters) {
    // Brond's lose pose: its event at the 0x200 key, its end flags and eyes.
    beginDirect(FT_BROND, FT_FENRO);
    accBrondFlag[0] = 0;
    runDirect(ACT_LOST0, [](PL_DATA* pl) { wl_demo(pl, nullptr); });
    bool event = false;
    while (!returned()) {
        step();
        if (!event && (accBrondFlag[0] & 0x500)) {
            event = true;
            EXPECT_TRUE(cued(48));
        }
    }
    EXPECT_TRUE(event);
    EXPECT_EQ(accBrondFlag[0], 0x500 | 0xa00);

    // Ylvane's late 0x400 key clears its flag.
    TSInit();
    fcore::resetWorld();
    beginDirect(FT_YLVANE, FT_FENRO);
    ylvaneWon0Flag = 1;
    runDirect(ACT_WON0, [](PL_DATA* pl) { wl_demo(pl, nullptr); });
    bool voice = false;
    while (!returned()) {
        step();
        voice = voice || cued(37);
    }
    EXPECT_TRUE(voice);
    EXPECT_EQ(ylvaneWon0Flag, 0);

    // Ondrei's lose pose whose motion has no event key still regrows the wings.
    TSInit();
    fcore::resetWorld();
    beginDirect(FT_ONDREI, FT_FENRO);
    accOndreiFlag[0] = 0;
    const MOT_AP* pose = (*motTblP[FT_ONDREI])[ACT_NEUTRAL][0].pose;
    const MOT_ANIM plain[] = {{pose, 3, 0}, {pose, 3, 0}, {nullptr, 0, 0}};
    runDirect(ACT_LOST1, [](PL_DATA* pl) { wl_demo(pl, nullptr); }, plain);
    while (!returned()) step();
    EXPECT_EQ(accOndreiFlag[0], 4);
}

TEST_F(ActionTest, FivePosesStartTheirEffectsAtTheirEventKey) {
    const struct {
        int fighter;
        uint16_t action;
        void (*func)(EFF_WORK*);
        int sprites;
    } cases[] = {
        {FT_RAVO, ACT_WON0, ravoHandEffFunc, 1},     {FT_VORLASH, ACT_WON0, polyManageEffFunc, 1},
        {FT_BROND, ACT_WON2, waistSmokeFunc, 2},     {FT_BROND, ACT_LOST1, brondLost1EffFunc, 1},
        {FT_YLVANE, ACT_WON0, handFireFunc, 2},      {FT_RAVO, ACT_WON1, nullptr, 0},
        {FT_DORAK, ACT_WON0, nullptr, 0},
    };
    for (const auto& c : cases) {
        TSInit();
        fcore::resetWorld();
        initDrawList();
        beginDirect(c.fighter, FT_FENRO);
        runDirect(c.action, [](PL_DATA* pl) { wl_demo(pl, nullptr); });
        int most = 0, frames = 0;
        for (; frames < 400 && !returned(); ++frames) {
            step();
            int n = 0;
            for (const EFF_WORK& e : effWork) n += ((e.flags & EFF_IN_USE) && c.func && e.func == c.func) ? 1 : 0;
            most = std::max(most, n);
            if (frames == 150) pl1data.request = ACT_NEUTRAL;  // the shot is over
        }
        EXPECT_EQ(most, c.sprites) << c.fighter << " " << c.action;
        if (c.func) {
            int effects = 0;
            for (const EFF_WORK& e : effWork) effects += (e.flags & EFF_IN_USE) ? 1 : 0;
            EXPECT_GT(effects, 0);
        }
        initDrawList();
    }
}

// ---- the story poses --------------------------------------------------------------------------

TEST_F(ActionTest, StoryPoseRowsStayWithinTheirTables) {
    const struct {
        int fighter, row, wantFighter, wantRow;
    } cases[] = {
        {3, 0, 3, 0},  {3, 7, 3, 7},  {3, -1, 3, 0},    // the clear pose of episode 1
        {3, 8, 3, 7},  {3, 250, 3, 7}, {13, 2, 0, 2}, {-1, 2, 0, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(&storyPose(playerClearData, c.fighter, c.row), &playerClearData[c.wantFighter][c.wantRow])
            << c.fighter << "/" << c.row;
    }
}

TEST_F(ActionTest, AfterAClearedMatchTheStoryWinPoseFollowsInAnyEpisode) {
    for (int ep : {1, 2, 12}) {
        SCOPED_TRACE(ep);
        TSInit();
        fcore::resetWorld();
        begin(FT_NESSA, FT_FENRO, false);
        storyFlag = 1;
        storyDemoTime = 1;
        episode = uint8_t(ep);
        playFlag = 3;
        step();
        const STORY_CAMERA_ENTRY& row = playerClearData[FT_NESSA][ep == 1 ? 0 : ep == 2 ? 0 : 7];
        EXPECT_EQ(pl1data.action, row.talkAction);
        EXPECT_EQ(pl1data.faceExpr, int16_t(row.talkParameter));
        storyFlag = 0;
        storyDemoTime = 0;
    }
}

TEST(StoryPoseData, EveryRowNamesAPoseThatPlays) {
    // A row naming neutral (or, for Ravo, whose script has no talk, a talk) would
    // hand the fighter straight back to neutral without a frame passing; the CPU's
    // rows are chosen by the human's fighter, so any fighter may take them.
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int e = 0; e < STORY_EPISODE_NUM; ++e) {
            for (const STORY_CAMERA_ENTRY* row : {&playerStartData[f][e], &playerClearData[f][e]}) {
                EXPECT_NE(row->talkAction, ACT_NEUTRAL);
                if (f == FT_RAVO) {
                    EXPECT_TRUE(row->talkAction != ACT_TALK0 && row->talkAction != ACT_TALK1);
                }
            }
            const uint16_t cpu = enemyStartData[f][e].talkAction;
            EXPECT_TRUE(cpu >= ACT_WON0 && cpu <= ACT_WON2) << f << "/" << e;
            EXPECT_GE(playerClearData[f][e].talkAction, ACT_WON0);
            EXPECT_LE(playerClearData[f][e].talkAction, ACT_WON2);
        }
}

}  // namespace
}  // namespace stance_test
