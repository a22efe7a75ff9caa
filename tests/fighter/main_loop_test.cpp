// The fighters' main loop: the damage routine before the request, the motion
// restarted for a repeated request, the constants written before the shared
// attack rows, the talk and pose rows that differ per fighter, and requests
// that have no routine or no motion row.
#include <cstring>
#include <utility>
#include <vector>

#include "fighter_fixture.h"
#include "fighters/fighters.h"
#include "game/mother.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"
#include "runtime/tsTypes.h"
#include "support/game_state.h"

namespace main_loop_test {

namespace {

using ftest::FighterData;

class MainLoop : public ftest::FightData {
protected:
    void start(int f1, int f2 = FT_FENRO, uint8_t costume = 0) {
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        pl1data.costume = costume;
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        steps(3);
    }
    static const MOT_ANIM* row(uint16_t a) { return (*motTblP[pl1data.fighter])[a]; }
    // The {left, right} hand pairs a pose hands out while it runs: one on the frame
    // the pose's routine meets each key flagged 0x40 (the key current before that
    // frame), in order. The pose is held by the match flow (faceCheckFlag) so that
    // a lose pose runs to its end.
    static std::vector<std::pair<int, int>> handsOfPose(uint16_t action, int frames) {
        std::vector<std::pair<int, int>> got;
        faceCheckFlag = 1;
        pl1data.request = action;
        const MOT_ANIM* seen = nullptr;
        bool running = false;  // the pose's routine ran in the frame before
        for (int i = 0; i < frames; ++i) {
            const MOT_ANIM* key = mt1data.nowKey;
            const bool ran = running;
            step();
            pl1data.request = ACT_NEUTRAL;
            if (pl1data.action != action) break;
            running = true;
            if (!ran) continue;
            if (key && key != seen && (uint16_t(key->flags) & MTK_CUE40))
                got.emplace_back(nowHandData[0][1], nowHandData[0][0]);
            seen = key;
        }
        faceCheckFlag = 0;
        return got;
    }
};

TEST_F(MainLoop, TheSameRequestTwiceRestartsItsMotion) {
    start(FT_RAVO);
    press(ACT_GUARD);
    ASSERT_EQ(pl1data.action, ACT_GUARD);
    pl1data.request = ACT_GUARD;
    steps(12);
    const MOT_ANIM* later = mt1data.nowKey;
    ASSERT_NE(later, row(ACT_GUARD)) << "the guard's motion went on";
    pl1data.request = ACT_NEUTRAL;
    steps(30);
    press(ACT_GUARD);
    EXPECT_EQ(mt1data.firstKey, row(ACT_GUARD));
    EXPECT_EQ(mt1data.nowKey, row(ACT_GUARD)) << "from its first key again";
}

// A hit that arrives on the frame an action ends: the next pass runs the damage
// routine first; the request is started only once the reaction is over.
TEST_F(MainLoop, AHitOnTheFrameAnActionEndsRunsTheDamageRoutineFirst) {
    start(FT_RAVO);
    // The frame on which the weak attack's successor starts (the press is frame 1).
    press(ACT_ATTACK_W);
    int length = 1;
    while (pl1data.action == ACT_ATTACK_W && length < 100) {
        step();
        ++length;
    }
    ASSERT_LT(length, 100);
    steps(30);
    press(ACT_ATTACK_W);
    steps(length - 3);
    ASSERT_EQ(pl1data.action, ACT_ATTACK_W);
    // Frame length - 1: player 2 strikes player 1's body, as the hit check pairs them.
    TSServeProcess();
    pl2data.atkKind = DAM_FLINCH1;
    pl2data.power = 10;
    setAttack(&pl2data, pl2data.attackMask, 2048, pl1data.posX, pl1data.posY, 10.0f);
    hitCheckPass();
    hitBuffClear();
    TSSortProcess();
    ASSERT_NE(pl1data.status & PL_ST_HIT, 0u);
    // Frame length: the attack's last; the request is the guard.
    pl1data.request = ACT_GUARD;
    step();
    EXPECT_NE(pl1data.action, ACT_GUARD) << "not started before the reaction";
    EXPECT_NE(mt1data.firstKey, row(ACT_GUARD));
    EXPECT_NE(pl1data.status & PL_ST_BEING_HIT, 0u) << "the reaction runs";
    int n = 0;
    while (pl1data.action != ACT_GUARD && n < 200) {
        pl1data.request = ACT_GUARD;
        step();
        ++n;
    }
    EXPECT_EQ(pl1data.action, ACT_GUARD) << "started once the reaction is over";
    EXPECT_GT(n, 3);
}

TEST_F(MainLoop, TheSharedAttacksTakeTheFightersConstants) {
    struct Case {
        int fighter;
        uint16_t action;
        int16_t power;
        uint16_t atk;
        int16_t part;
    };
    const Case cases[] = {
        {FT_RAVO, ACT_ATTACK_W, 60, DAM_FLINCH1, 8},   {FT_RAVO, ACT_ATTACK_S, 120, DAM_BLOW2, 11},
        {FT_SOLEN, ACT_COMBO_B2, 35, DAM_FLINCH3, 14}, {FT_BROND, ACT_COMBO_A1, 80, DAM_BLOW4, 8},
        {FT_YLVANE, ACT_COMBO_C3, 40, DAM_FLINCH1, 11}, {FT_TAMURON, ACT_ABA, 180, DAM_BLOW6, 49},
        {FT_RAVO, ACT_CATCH, 0, DAM_THROW_RAVO, 8},    {FT_DORAK, ACT_CATCH, 0, DAM_THROW_IKARUMI, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighter * 100 + c.action);
        TearDown();
        SetUp();
        start(c.fighter);
        press(c.action);
        EXPECT_EQ(pl1data.action, c.action);
        EXPECT_EQ(pl1data.power, c.power);
        EXPECT_EQ(pl1data.atkKind, c.atk);
        EXPECT_EQ(pl1data.attackPart, c.part);
    }
}

TEST_F(MainLoop, TamuronsSecondThrowIsTheDashAttackAndHisStrongSpecialACatch) {
    start(FT_TAMURON);
    press(ACT_THROW1);
    EXPECT_EQ(pl1data.action, ACT_THROW1);
    EXPECT_EQ(mt1data.firstKey, row(ACT_THROW1));
    EXPECT_EQ(pl1data.power, 180) << "the dash attack's constants";
    EXPECT_EQ(pl1data.atkKind, DAM_BLOW6);
    EXPECT_EQ(pl1data.attackPart, 49);
    steps(120);
    const int16_t gauge = pl1data.gauge;
    press(ACT_SHOOT_S1);
    EXPECT_EQ(pl1data.action, ACT_SHOOT_S1);
    EXPECT_EQ(pl1data.atkKind, DAM_THROW_TAMURON);
    steps(6);
    EXPECT_GE(pl1data.gauge, gauge) << "a catch, no special paid";
}

TEST_F(MainLoop, TalkRowsPerFighter) {
    // Ravo stands in neutral: his hands stay; Solen talks with hands 3 and 3.
    start(FT_RAVO);
    press(ACT_TALK0);
    steps(5);
    EXPECT_EQ(nowHandData[0][0], 0);
    EXPECT_EQ(nowHandData[0][1], 0);
    TearDown();
    SetUp();
    start(FT_SOLEN);
    press(ACT_TALK0);
    steps(5);
    EXPECT_EQ(nowHandData[0][0], 3);
    EXPECT_EQ(nowHandData[0][1], 3);
    TearDown();
    SetUp();
    start(FT_ONDREI, FT_FENRO, 2);
    press(ACT_TALK0);
    EXPECT_EQ(mt1data.firstKey, row(ACT_TALK1)) << "his third costume answers with the second talk";
    TearDown();
    SetUp();
    start(FT_ONDREI, FT_FENRO, 0);
    press(ACT_TALK0);
    EXPECT_EQ(mt1data.firstKey, row(ACT_TALK0));
}

TEST_F(MainLoop, OndreisFormPosesHandOutTheirPairsOneAKey) {
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case {
        uint16_t action;
        Pairs pairs;
    };
    const Case cases[] = {
        {61, {{3, 3}, {6, 6}, {3, 3}}},
        {62, {}},
        {63, {}},
        {64, {{3, 4}, {6, 5}}},
        {65, {{4, 4}, {5, 5}}},
        {66, {{3, 3}, {3, 4}, {3, 5}, {3, 9}, {3, 6}}},
        {67, {{3, 3}, {3, 6}, {3, 3}}},
        {68, {}},
        {69, {{5, 5}, {3, 4}, {3, 3}}},
        {ACT_WONS, {{3, 3}, {4, 3}, {5, 3}}},
        {ACT_LOSTS, {{3, 3}, {3, 7}, {3, 8}}},
        {ACT_LOST0, {{3, 3}, {7, 7}, {8, 8}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        TearDown();
        SetUp();
        start(FT_ONDREI);
        // A hand keeps its model for a number its model has not got (the stand-in
        // models have hand models 0..11).
        Pairs shown;
        int left = nowHandData[0][1], right = nowHandData[0][0];
        for (auto [l, r] : c.pairs) {
            if (l < maxItemNum[0][1]) left = l;
            if (r < maxItemNum[0][0]) right = r;
            shown.emplace_back(left, right);
        }
        EXPECT_EQ(handsOfPose(c.action, 400), shown);
    }
}

TEST_F(MainLoop, RequestsWithoutARoutineOrARowStandInNeutralAndSpendFrames) {
    start(FT_SOLEN);
    // Solen's 55, 56 and 58..60 have no routine: their motions under the neutral
    // routine (which spends its frames: the pass returns), no slot.
    for (int r : {55, 56, 58, 59, 60}) {
        SCOPED_TRACE(r);
        const uint32_t before = tsSysTime;
        press(uint16_t(r));
        EXPECT_EQ(mt1data.firstKey, row(uint16_t(r)));
        EXPECT_EQ(tsSysTime, before + 1);
        for (const FA_DATA& fa : fa1data) EXPECT_EQ(fa.status, 0u);
        steps(40);
    }
    // A request beyond 71 has no motion row: neutral.
    for (uint16_t r : {uint16_t(72), uint16_t(500)}) {
        SCOPED_TRACE(r);
        const uint32_t before = tsSysTime;
        press(r);
        EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
        EXPECT_EQ(mt1data.firstKey, row(ACT_NEUTRAL));
        EXPECT_EQ(tsSysTime, before + 1) << "one frame, the loop waited in neutral";
        for (const FA_DATA& fa : fa1data) EXPECT_EQ(fa.status, 0u);
        steps(3);
    }
}

TEST_F(MainLoop, OneSetUpPerMatchForTheFightersWithPersistentThings) {
    kouraijyuWork[0].jyuzuFA = nullptr;
    start(FT_TAMURON);
    // The rosary's stand-in ends at once; the rosary slot was taken and started.
    EXPECT_EQ(renenfuWork[0].renenfuNum, 0);
    TearDown();
    SetUp();
    attractDemoFlag = 1;
    start(FT_NESSA);
    for (const FA_DATA& fa : fa1data) EXPECT_NE(fa.move == MV_TINKER_BELL && fa.status, true) << "no fairy in a demo";
    attractDemoFlag = 0;
}

}  // namespace

}  // namespace main_loop_test
