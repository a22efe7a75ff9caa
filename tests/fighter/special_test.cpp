// The launch of special moves and normal shots by a fighter on the stand-in
// fighter data: the slot taken and freed, the cue written at the motion's flagged
// keys, the gauge paid once the cancel window has passed (and not when the special
// is cancelled), the fall-backs without a free slot, and the weak attack that
// becomes the normal shot from afar.
#include <algorithm>
#include <cstring>

#include "fighter_fixture.h"
#include "state/actions/ravoActions.h"
#include "game/mother.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "support/game_state.h"

namespace special_test {

namespace {

using ftest::FighterData;

class Launch : public ftest::FightData {
protected:
    // Both fighters as a match starts them, standing after their first frames.
    void start(int f1, int f2) {
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        steps(3);
    }
};

TEST_F(Launch, ACancelledSpecialCostsNothing) {
    start(FT_RAVO, FT_FENRO);
    press(RAVO_BURST_END);
    step();
    // Guard, weak and strong held: the charge (here the guard: the gauge is full)
    // cancels the special within its window.
    pl1data.padLevel = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    step();
    EXPECT_NE(pl1data.action, RAVO_BURST_END);
    steps(5);
    EXPECT_EQ(pl1data.gauge, 1000);
    EXPECT_EQ(fa1data[0].status, 0u);
}

TEST_F(Launch, AfterACommandCancelItPaysAtOnceAndCannotBeCancelled) {
    start(FT_RAVO, FT_FENRO);
    pl1data.status |= PL_ST_NO_CANCEL;
    press(RAVO_SPARK_RAIN);
    step();
    EXPECT_EQ(pl1data.gauge, 600) << "46's 400 paid on the first check";
    pl1data.padLevel = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    step();
    EXPECT_EQ(pl1data.action, RAVO_SPARK_RAIN);
}

TEST_F(Launch, WithoutAFreeSlotTheSpecialFallsBackToItsButtonAttack) {
    start(FT_RAVO, FT_FENRO);
    for (FA_DATA& fa : fa1data) fa.status = 1;
    pl1data.originAction = ACT_ATTACK_W;
    press(RAVO_BURST_END);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_W);
    EXPECT_EQ(pl1data.gauge, 1000);
}

TEST_F(Launch, AWeakAttackFromAfarIsTheNormalShot) {
    start(FT_RAVO, FT_FENRO);
    pl1data.posX = 700;  // 1100 apart
    step();
    press(ACT_ATTACK_W);
    EXPECT_EQ(pl1data.action, ACT_SHOOT_W);
    const FA_DATA& fa = fa1data[0];
    EXPECT_EQ(fa.move, MV_NORMAL_SHOT);
    EXPECT_EQ(fa.atkKind, DAM_SHOT);
    EXPECT_EQ(fa.power, 100);
    EXPECT_EQ(fa.targetType, 4u);
    EXPECT_EQ(fa.attackMask, 0x8200au);
    EXPECT_EQ(pl1data.originAction, ACT_ATTACK_W);
    int frames = 0;
    while (fa.cue == 0 && frames < 30) {
        step();
        ++frames;
    }
    EXPECT_EQ(fa.cue, 1) << "released at the flagged key";
    steps(2);
    EXPECT_EQ(fa.threat, 1);
    EXPECT_LT(fa.posX, 700.0f) << "flying toward the opponent";
    // Close by, the weak attack stays an attack.
    steps(60);
    pl1data.posX = 300;
    step();
    press(ACT_ATTACK_W);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_W);
}

// With all 20 slots busy the normal shot becomes the weak attack at once, and that
// attack looks for no command (a circle in the history would give a special).
TEST_F(Launch, WithoutAFreeSlotTheShotIsAWeakAttackThatSkipsTheCommands) {
    start(FT_RAVO, FT_FENRO);
    // Newest first.
    const uint16_t circle[5] = {PAD_RIGHT, PAD_RIGHT | PAD_DOWN, PAD_DOWN, PAD_DOWN | PAD_LEFT, PAD_LEFT};
    std::memcpy(key1data, circle, sizeof circle);
    for (FA_DATA& fa : fa1data) fa.status = 1;
    press(ACT_SHOOT_W);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_W);
    // With a slot free again the same history gives the special.
    for (FA_DATA& fa : fa1data) fa.status = 0;
    steps(60);
    std::memcpy(key1data, circle, sizeof circle);
    press(ACT_ATTACK_W);
    EXPECT_EQ(pl1data.action, RAVO_BURST_END);
}

// From afar the strong attack is the strong shot; short of its gauge the shot
// launcher refuses (status 0x80000) and the normal shot runs instead, the gauge
// untouched.
TEST_F(Launch, AStrongAttackFromAfarIsTheStrongShot) {
    start(FT_RAVO, FT_FENRO);
    pl1data.posX = 700;
    step();
    press(ACT_ATTACK_S);
    EXPECT_EQ(pl1data.action, ACT_SHOOT_S0);
    steps(4);
    EXPECT_EQ(pl1data.gauge, 700);
    steps(80);
    pl1data.gauge = 100;
    pl1data.gaugeCap = 100;
    press(ACT_ATTACK_S);
    EXPECT_EQ(pl1data.action, ACT_SHOOT_W);
    steps(4);
    EXPECT_EQ(pl1data.gauge, 100);
}

// Both buttons: Vorlash's rock ring command, anyone else dashes (without the
// lever, the quick dash at the opponent).
TEST_F(Launch, BothButtonsDashUnlessTheyFireACommand) {
    start(FT_RAVO, FT_FENRO);
    press(ACT_DUMMY);
    EXPECT_EQ(pl1data.action, ACT_QDASH);
}

// A command entered with a press during the quick dash does not end it in a dash
// attack: the special waits for the dash to end and starts then.
TEST_F(Launch, ACommandDuringTheQuickDashFiresWhenTheDashEnds) {
    start(FT_RAVO, FT_FENRO);
    press(ACT_DUMMY);
    ASSERT_EQ(pl1data.action, ACT_QDASH);
    steps(3);
    // Newest first.
    const uint16_t circle[5] = {PAD_RIGHT, PAD_RIGHT | PAD_DOWN, PAD_DOWN, PAD_DOWN | PAD_LEFT, PAD_LEFT};
    std::memcpy(key1data, circle, sizeof circle);
    press(ACT_ATTACK_W);
    EXPECT_EQ(pl1data.action, ACT_QDASH) << "no dash attack";
    EXPECT_EQ(pl1data.originAction, ACT_ATTACK_W);
    int frames = 0;
    while (pl1data.action == ACT_QDASH && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(pl1data.action, RAVO_BURST_END);
}

TEST_F(Launch, TamuronThrowsHisTalisman) {
    start(FT_TAMURON, FT_FENRO);
    press(ACT_SHOOT_W);
    // (His rosary keeps a slot of its own for the whole match.)
    const FA_DATA* talisman = nullptr;
    for (const FA_DATA& fa : fa1data)
        if (fa.status && fa.move == MV_FUDA) talisman = &fa;
    ASSERT_NE(talisman, nullptr);
    EXPECT_EQ(talisman->priv[1], 1);
}

}  // namespace

}  // namespace special_test
