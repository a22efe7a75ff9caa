// Brond's script against his moves (the rocket fist still a stand-in): every launcher runs to its
// end and pays once, the machine gun's burst from the slots it could have (and
// never a slot kept by a burst that did not fire), its lever steering, the
// cartridges (one pool and one process per side, even in a mirror match), the
// plasma cannon held while it lives and let go however its motion ends, and the
// rocket fist's follow-ups.
#include <vector>

#include "ai/Think.h"
#include "effect/Draw.h"
#include "fighter_fixture.h"
#include "fighters/brond/brondScript.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "moves/brond/brondMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/actions/brondActions.h"

namespace brond_script_test {

namespace {

class BrondScript : public ftest::OwnFight<FT_BROND> {
protected:
    static int slotsInUse() {
        int n = 0;
        for (const FA_DATA& fa : fa1data)
            if (fa.status) ++n;
        return n;
    }
    // Every slot but `free` taken by something else.
    static void leaveFree(int free) {
        for (int i = free; i < FA_SLOT_NUM; ++i) {
            fa1data[i].status = FA_ST_USED;
            fa1data[i].move = MV_GRAVITY_BULLET;  // any row not Brond's
        }
    }
    static int cartridgesOut(int side) {
        int n = 0;
        for (const CARTRIDGE& c : cartridge[side])
            if (c.state != CARTRIDGE_FREE) ++n;
        return n;
    }
    // The motion of the current action replaced from its current frame on.
    static void replaceKeys(const MOT_ANIM* keys) { MTSetAnim(&mt1data, keys); }
};

TEST_F(BrondScript, EveryLauncherRunsToItsEndAndPaysOnce) {
    struct Case {
        uint16_t action;
        int row;
        int cost;
        int cue;  // the last cue his action writes
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MV_TOW_MISSILE, 300, 1},
        {BROND_STAN_CHOREDER, MV_STAN_CHOREDER, 400, 2},
        {BROND_BOOST_ARM, MV_BOOST_ARM_MOTHER, 300, 1},  // the fist back: 52, then neutral
        {BROND_ALL_RANGE_MISSILE, MV_ALL_RANGE_MISSILE, 800, 1},
        {BROND_PLASMA_CANNON, MV_PLASMA_CANNON, 450, 1},     // held until the cannon has gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        pl1data.gauge = 1000;
        const SpecialRun r = runSpecial(c.action, c.row, 900);
        EXPECT_TRUE(r.ended);
        EXPECT_TRUE(r.freed) << "its move ended and freed its slot";
        EXPECT_EQ(r.gauge, 1000 - c.cost);
        EXPECT_EQ(r.maxCue, c.cue);
    }
}

// His attachments: each is called out once, with its step, and back once (the
// accessory machine takes a start bit as it moves the piece out; one written
// again would send the piece out anew). A watcher between the fighters and the
// accessory process sees the bits as the script leaves them each frame.
TEST_F(BrondScript, EachAttachmentIsCalledOutAndBackOnce) {
    struct Case {
        uint16_t action;
        uint32_t out, back;
    };
    const Case cases[] = {
        {BROND_STAN_CHOREDER, ACC_BROND_ARM_A_START, ACC_BROND_ARM_A_END},
        {BROND_ALL_RANGE_MISSILE, ACC_BROND_MISSILE_START, ACC_BROND_MISSILE_END},
        {BROND_PLASMA_CANNON, ACC_BROND_CANNON1_START | ACC_BROND_CANNON2_START,
         ACC_BROND_CANNON1_END | ACC_BROND_CANNON2_END},
    };
    static std::vector<uint32_t> left;
    ASSERT_NE(TSCreateProcess2(56, [](void*) {
        TS_EVENT ev{};
        TSGetEvent(&ev);
        TSThrowMyEvent();
        TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
        for (;;) {
            left.push_back(uint32_t(accBrondFlag[0]));
            TSNextProcess(1);
        }
    }, 4096, 100, nullptr), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        pl1data.gauge = 1000;
        left.clear();
        press(c.action);
        for (int i = 0; i < 400 && pl1data.action != ACT_NEUTRAL; ++i) step();
        uint32_t seen = 0;
        int outFrames = 0;
        for (uint32_t f : left) {
            if (f & c.out) ++outFrames;
            seen |= f & (c.out | c.back);
        }
        EXPECT_EQ(seen, c.out | c.back);
        EXPECT_EQ(outFrames, 1) << "called out once";
        steps(200);
    }
}

TEST_F(BrondScript, ShortOfGaugeTheTowedMissileIsTheMachineGun) {
    pl1data.gauge = pl1data.gaugeCap = 299;
    press(ACT_SHOOT_S0);
    EXPECT_EQ(pl1data.action, ACT_SHOOT_W);
    EXPECT_EQ(slotOf(MV_TOW_MISSILE), nullptr);
}

// The cracker starts in his hand (cue 10, settings 12 and 180), is readied at
// the 0x40 key (cue 0) and thrown at the next release key (cue 1).
TEST_F(BrondScript, TheCrackerIsHeldReadiedAndThrown) {
    press(BROND_CRACKER);
    FA_DATA* fa = slotOf(MV_CRACKER_PARENT);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->cue, 10);
    EXPECT_EQ(fa->priv[0], 12);
    EXPECT_EQ(fa->priv[1], 180);
    std::vector<int> cues{fa->cue};
    for (int i = 0; i < 80 && pl1data.action == BROND_CRACKER; ++i) {
        step();
        if (fa->status && fa->cue != cues.back()) cues.push_back(fa->cue);
    }
    // His action writes 10, 0 and 1; the bomb itself may write its burst (2)
    // and its end (3) after.
    ASSERT_GE(cues.size(), 3u);
    EXPECT_EQ(std::vector<int>(cues.begin(), cues.begin() + 3), (std::vector<int>{10, 0, 1}));
    EXPECT_EQ(pl1data.gauge, 600);
}

// With exactly three free slots the burst is three bullets, waiting 0, 4 and 8
// frames; their processes are made only at the release key, and a hit before it
// frees all three.
TEST_F(BrondScript, TheMachineGunFiresAsManyBulletsAsItHasSlots) {
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit);
        TearDown();
        SetUp();
        leaveFree(3);
        press(ACT_SHOOT_W);
        std::vector<int32_t> waits;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fa1data[i].move, MV_NORMAL_SHOT);
            EXPECT_EQ(fa1data[i].cue, 1);
            EXPECT_EQ(fa1data[i].atkKind, DAM_SHOT);
            waits.push_back(fa1data[i].priv[0]);
        }
        EXPECT_EQ(waits, (std::vector<int32_t>{0, 4, 8}));
        EXPECT_EQ(TSCountActiveProcess(PROC_P1_SHOT), 0) << "no bullet before the release key";
        if (hit) {
            pl1data.status |= PL_ST_HIT;
            steps(2);
            EXPECT_EQ(slotsInUse(), FA_SLOT_NUM - 3) << "the three slots freed";
            continue;
        }
        // The bullets leave one by one, each with its cartridge.
        std::vector<int> leftAt;
        int out = 0;
        for (int f = 0; f < 40; ++f) {
            step();
            if (cartridgesOut(0) > out) leftAt.push_back(f);
            out = cartridgesOut(0);
        }
        ASSERT_EQ(leftAt.size(), 3u);
        EXPECT_EQ(leftAt[1] - leftAt[0], 4);
        EXPECT_EQ(leftAt[2] - leftAt[1], 4);
    }
}

// A burst whose motion has no release key never fires: its slots go back when
// the motion ends, burst after burst.
TEST_F(BrondScript, ABurstThatNeverFiresKeepsNoSlot) {
    for (int n = 0; n < 100; ++n) {
        press(ACT_SHOOT_W);
        ASSERT_EQ(pl1data.action, ACT_SHOOT_W) << n;
        const MOT_AP* pose = mt1data.nowKey->pose;
        const MOT_ANIM keys[] = {{pose, 4, 0}, {pose, 4, 0}, {nullptr, 0, 0}};
        replaceKeys(keys);
        ASSERT_TRUE(until(ACT_NEUTRAL, 30)) << n;
        ASSERT_EQ(slotsInUse(), 0) << n;
    }
    // And bursts that fire leave nothing behind either.
    for (int n = 0; n < 10; ++n) {
        press(ACT_SHOOT_W);
        ASSERT_TRUE(until(ACT_NEUTRAL, 60)) << n;
    }
    steps(300);  // the last bullets' flight
    EXPECT_EQ(slotsInUse(), 0);
}

// The lever held up-right turns him toward facing 512 by 16 a frame; there he
// alternates between 512 and 496.
TEST_F(BrondScript, TheLeverSteersTheBurst) {
    pl1data.padLevel = PAD_UP | PAD_RIGHT;
    press(ACT_SHOOT_W);
    pl1data.rotY = 320;
    std::vector<int> facings;
    for (int i = 0; i < 20 && pl1data.action == ACT_SHOOT_W; ++i) {
        step();
        facings.push_back(pl1data.rotY & 0xfff);
    }
    ASSERT_GE(facings.size(), 18u);
    EXPECT_EQ(facings[0], 336);
    EXPECT_EQ(facings[1], 352);
    const int a = facings[16], b = facings[17];
    EXPECT_TRUE((a == 512 && b == 496) || (a == 496 && b == 512)) << a << " " << b;
    pl1data.padLevel = 0;
}

// A cartridge thrown out at x 600 starts at 2..5 across and 16 up, falls, and
// is gone below -2250; the seventeenth while sixteen fly is not shown.
TEST_F(BrondScript, CartridgesFallOutOfTheArenaAndTheSixteenthIsTheLast) {
    searchCartridge(0, 600.0f, 0.0f);
    step();
    const CARTRIDGE& c = cartridge[0][0];
    ASSERT_EQ(c.state, CARTRIDGE_FALLING);
    EXPECT_GE(c.speedX, 2.0f);
    EXPECT_LE(c.speedX, 5.0f);
    EXPECT_EQ(c.speedY, 16.0f);
    EXPECT_TRUE(c.effect.head.kind & DRAW_IN_LIST) << "the brass case is shown";
    int frames = 0;
    while (c.state != CARTRIDGE_FREE && frames < 400) {
        step();
        ++frames;
    }
    EXPECT_EQ(c.state, CARTRIDGE_FREE);
    EXPECT_FALSE(c.effect.head.kind & DRAW_IN_LIST);
    // 16 up, 0.45 less each frame: some 142 frames to fall below -2250.
    EXPECT_GT(frames, 138);
    EXPECT_LT(frames, 148);

    for (int i = 0; i < 17; ++i) searchCartridge(0, 100.0f * float(i), 0.0f);
    EXPECT_EQ(cartridgesOut(0), 16);
    step();
    for (const CARTRIDGE& k : cartridge[0]) EXPECT_NE(k.x, 1600.0f) << "the seventeenth";
}

// Two Brond: one cartridge process per side, each animating its own pool once
// a frame, and a second start for a side makes none.
using BrondMirror = ftest::FightData;

TEST_F(BrondMirror, OneCartridgeProcessPerSide) {
    fight(FT_BROND, FT_BROND);
    EXPECT_EQ(TSCountActiveProcess(PROC_CARTRIDGE), 2);
    EXPECT_FALSE(startCartridges(&pl1data));
    EXPECT_FALSE(startCartridges(&pl2data));
    TSSortProcess();
    EXPECT_EQ(TSCountActiveProcess(PROC_CARTRIDGE), 2);
    searchCartridge(0, 0.0f, 0.0f);
    searchCartridge(1, 0.0f, 0.0f);
    step();
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(cartridge[s][0].state, CARTRIDGE_FALLING);
        EXPECT_EQ(cartridge[s][1].state, CARTRIDGE_FREE);
    }
    steps(2);
    // Two moving frames: 16, then 15.55, each once.
    for (int s = 0; s < 2; ++s) EXPECT_FLOAT_EQ(cartridge[s][0].y, 31.55f) << s;
}

// The cannon holds him for as long as it lives and has caught nothing, past his
// motion's end: whether or not the motion ends on a key flagged 0x40, he lets
// go once the cannon has gone; a catch lets him go at once.
TEST_F(BrondScript, TheCannonHoldsHimWhileItLivesHoweverItsMotionEnds) {
    struct Case {
        const char* name;
        bool lastKey40;  // the stand-in motion (its last key flagged 0x40) or one without
        bool catches;
    };
    for (const Case c : {Case{"last key 0x40", true, false}, Case{"no 0x40 key", false, false},
                         Case{"a catch", false, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Ravo beyond the ball's reach (300 ahead, 1500 of flight, 250 round),
        // so that only the case that says so catches.
        pl1data.posX = 1900.0f;
        pl2data.posX = -1900.0f;
        pl1data.posY = pl2data.posY = 0.0f;
        press(BROND_PLASMA_CANNON);
        FA_DATA* fa = slotOf(MV_PLASMA_CANNON);
        ASSERT_NE(fa, nullptr);
        // The motion keeps reading its keys: they live as long as the case.
        const MOT_AP* pose = mt1data.nowKey->pose;
        const MOT_ANIM keys[] = {{pose, 6, 0}, {pose, 10, MTK_RELEASE}, {pose, 10, 0}, {nullptr, 0, 0}};
        if (!c.lastKey40) replaceKeys(keys);
        // Past the replaced motion's 26 frames, within the ball's 32 frames
        // of flight and shrinking after its release.
        steps(30);
        ASSERT_EQ(fa->cue, 1) << "fired";
        ASSERT_TRUE(plasmaCannonWork[0].plasmaCannonFlag);
        EXPECT_EQ(pl1data.action, BROND_PLASMA_CANNON) << "held past the motion";
        if (c.catches) {
            fa->priv[0] = 1;
            step();
            EXPECT_NE(pl1data.action, BROND_PLASMA_CANNON);
            EXPECT_EQ(accBrondFlag[0] & 0x28, 0x28) << "put away";
            continue;
        }
        // Once the cannon has gone, 30 more frames of stance.
        int after = 0;
        bool gone = false;
        for (int i = 0; i < 200 && pl1data.action == BROND_PLASMA_CANNON; ++i) {
            step();
            if (gone && pl1data.action == BROND_PLASMA_CANNON) ++after;
            gone = gone || !plasmaCannonWork[0].plasmaCannonFlag;
        }
        EXPECT_NE(pl1data.action, BROND_PLASMA_CANNON);
        EXPECT_EQ(after, 30);
    }
}

// The rocket fist: a strong press with a lever roll during its 0x40 key orders
// the second strike (its cue, ATK 70, power -220), a weak one during its 0x80 key
// the second fist; a press of either button earlier forfeits both; the CPU
// takes them from its think record.
TEST_F(BrondScript, TheRocketFistsFollowUps) {
    struct Case {
        const char* name;
        uint16_t key;   // the key flag during which the follow-up is asked for
        uint16_t press; // request (a human's press) or 0 for the CPU's choice
        int8_t choice;  // the CPU's choice
        bool early;     // an attack press before the 0x40 key
        int want;       // the second strike's cue, the second fist's action, 0 none
    };
    const Case cases[] = {
        {"second strike", MTK_CUE40, ACT_ATTACK_S, 0, false, BOOST_CUE_SECOND_STRIKE},
        {"second fist", MTK_CUE80, ACT_ATTACK_W, 0, false, BROND_WIRE_BOOST},
        {"pressed early", MTK_CUE40, ACT_ATTACK_S, 0, true, 0},
        {"the CPU's second strike", MTK_CUE40, 0, 2, false, BOOST_CUE_SECOND_STRIKE},
        {"the CPU's second fist", MTK_CUE80, 0, 1, false, BROND_WIRE_BOOST},
        {"the CPU pressed early", MTK_CUE80, 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TH_DATA think{};
        think.followUp = c.choice;
        if (!c.press) {
            pl1data.controller = 1;
            pl1data.think = &think;
        }
        // Far enough apart that the fist is still flying out at his keys.
        pl1data.posX = 1800.0f;
        pl2data.posX = -1800.0f;
        press(BROND_BOOST_ARM);
        FA_DATA* fist = slotOf(MV_BOOST_ARM_MOTHER);
        ASSERT_NE(fist, nullptr);
        // A lever roll from left round to right, newest first.
        const uint16_t roll[] = {PAD_RIGHT, PAD_DOWN | PAD_RIGHT, PAD_DOWN, PAD_DOWN | PAD_LEFT, PAD_LEFT};
        bool seen = false, asked = false;
        int got = 0;
        for (int i = 0; i < 60 && !got; ++i) {
            const bool inKey = (MTKeyFlags(&mt1data) & c.key) != 0;
            if (c.early && i == 8) pl1data.padTrig = PAD_WEAK;
            if (inKey && !asked && c.press) {
                for (int k = 0; k < 5; ++k) pl1data.keyHistory[k] = roll[k];
                pl1data.padTrig = c.press == ACT_ATTACK_S ? PAD_STRONG : PAD_WEAK;
                pl1data.request = c.press;
                asked = true;
            }
            seen |= inKey;
            FightData::step();
            pl1data.padTrig = 0;
            if (pl1data.action == BROND_WIRE_BOOST) got = BROND_WIRE_BOOST;
            else if (fist->cue == BOOST_CUE_SECOND_STRIKE) got = BOOST_CUE_SECOND_STRIKE;
            pl1data.request = ACT_NEUTRAL;
        }
        EXPECT_TRUE(seen);
        EXPECT_EQ(got, c.want);
        if (got == BOOST_CUE_SECOND_STRIKE) {
            EXPECT_EQ(fist->atkKind, DAM_PILE);
            EXPECT_EQ(fist->power, -220);
        }
        if (got == BROND_WIRE_BOOST) {
            // The second fist is out, the first told of it, then of its release.
            FA_DATA* second = nullptr;
            for (FA_DATA& fa : fa1data)
                if (fa.status && fa.move == MV_BOOST_ARM_MOTHER && &fa != fist) second = &fa;
            ASSERT_NE(second, nullptr);
            const int32_t* told = boostArmLaunchWord(fist);
            ASSERT_NE(told, nullptr);
            EXPECT_EQ(*told, BOOST_HOLD_OTHER_ARM);
            // Ravo steps into the first fist's way: it is struck and comes
            // back while the second arm's motion runs.
            for (const FA_DATA& fa : fa1data)
                if (fa.status && fa.move == MV_BOOST_ARM_CHIELD && fa.priv[3] == 0) {
                    pl2data.posX = fa.posX - 100.0f;
                    pl2data.posY = fa.posY;
                }
            for (int i = 0; i < 30 && second->cue != BOOST_CUE_LEFT_ARM; ++i) step();
            EXPECT_EQ(second->cue, BOOST_CUE_LEFT_ARM);
            EXPECT_EQ(*told, BOOST_HOLD_RELEASED);
            // Both fists back: the wait (56), the catch (57), then neutral.
            std::vector<uint16_t> actions;
            for (int i = 0; i < 200 && pl1data.action != ACT_NEUTRAL; ++i) {
                step();
                if (pl1data.action == BROND_WIRE_BOOST) continue;  // until the first fist is home
                if (actions.empty() || actions.back() != pl1data.action) actions.push_back(pl1data.action);
            }
            EXPECT_EQ(actions, (std::vector<uint16_t>{BROND_WIRE_BOOST_WAIT, BROND_WIRE_BOOST_CATCH, ACT_NEUTRAL}));
        }
        pl1data.think = nullptr;
    }
}

// The pull: the pile driver once he is close enough; he lets go as soon as the
// opponent no longer hangs on the wire (damage kinds 70 and 71).
TEST_F(BrondScript, ThePullEndsWhenTheOpponentIsOffTheWire) {
    pl1data.posX = 1600;
    pl2data.posX = -1600;
    FA_DATA* fist = searchFA(fa1data);
    ASSERT_NE(fist, nullptr);
    fist->status = FA_ST_USED;
    fist->move = MV_BOOST_ARM_MOTHER;
    fist->priv[1] = BOOST_PHASE_BACK;
    holdSlot(&pl1data, fist);
    pl2data.damKind = DAM_PILE_BACK;
    press(BROND_PILE_PULL);
    EXPECT_EQ(pl1data.action, BROND_PILE_PULL);
    EXPECT_EQ(pl1data.gauge, 700);
    EXPECT_EQ(TSCountActiveProcess(PROC_THROW_CAMERA), 1);
    steps(5);
    EXPECT_EQ(pl1data.action, BROND_PILE_PULL) << "while he hangs on the wire";
    pl2data.damKind = 0;
    step();
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);

    // Close enough: the pile driver cues the fist (4) at its blow and ejects a
    // cartridge.
    pl1data.posX = 400;
    pl2data.posX = -400;
    pl2data.damKind = DAM_PILE;
    step();
    press(BROND_PILE_PULL);
    step();
    EXPECT_EQ(pl1data.action, BROND_PILE_DRIVER);
    for (int i = 0; i < 40 && fist->cue != 4; ++i) step();
    EXPECT_EQ(fist->cue, 4);
    EXPECT_EQ(cartridgesOut(0), 1);
    ASSERT_TRUE(until(ACT_NEUTRAL, 60));
    fist->status = 0;
}

}  // namespace

}  // namespace brond_script_test
