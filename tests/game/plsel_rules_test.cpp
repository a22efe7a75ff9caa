// The select screen's per-side rules, as plain logic: conditionCheck (a side's
// set-up from its condition) and readPad (cursor moves over the grid with its
// wraps and blocks, the fighter and costume decision, the mode toggle and
// confirmation, a continuing side's story bit).
#include <gtest/gtest.h>

#include "game/Plsel.h"
#include "game/mother.h"
#include "runtime/di.h"
#include "state/world.h"
#include "support/game_state.h"

namespace plsel_rules_test {

namespace {

// Calls conditionCheck and readPad directly, with no process running and nothing drawn. Both work
// on globals (the PL_DATA pair, the pad words, selX/selY, decidePlayer, the cnt* stores), so what
// one call leaves is the next call's input. Tests that loop over cases must therefore put back by
// hand whatever a case changed.
class PlselRules : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        pl1data = PL_DATA{};
        pl2data = PL_DATA{};
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        p1Ctrl = p1CtrlOld = p2Ctrl = p2CtrlOld = 0;
        // The three extra fighters start locked, so a test that needs one of them must open it
        // before it sets up the cursor.
        unlock(false, false, false);
    }
    void TearDown() override { kstest::resetGameState(); }
    // Keeps the three flags and the selOK_Flag table in agreement: an open fighter's entry holds
    // its own number, a locked one's holds -1. The whole table is refilled first, so a later call
    // can open a fighter that an earlier one locked.
    static void unlock(bool ravo, bool solen, bool zhal) {
        selRavoFlag = ravo;
        selSolenFlag = solen;
        selZhalFlag = zhal;
        for (int f = 0; f < FIGHTER_NUM; ++f) selOK_Flag[f] = int8_t(f);
        if (!ravo) selOK_Flag[FT_RAVO] = -1;
        if (!solen) selOK_Flag[FT_SOLEN] = -1;
        if (!zhal) selOK_Flag[FT_ZHAL] = -1;
    }
    // Player 1 presses `word` after a frame of nothing.
    static void press1(uint32_t word) {
        // With the old word cleared, the same button can be pressed twice in a row and still count
        // as a new press, with no release frame between.
        p1CtrlOld = 0;
        p1Ctrl = word;
        readPad(&pl1data);
    }
    static void press2(uint32_t word) {
        p2CtrlOld = 0;
        p2Ctrl = word;
        readPad(&pl2data);
    }
    static int cursor(int s) { return plselCursorFighterOf(s); }
    // Despite the names, selX is the row and selY the column. Row 2, column 3 reads selPlayer[2 *
    // SEL_COLS + 3], which is Dorak.
    static int plselCursorFighterOf(int s) { return selPlayer[selX[s] * SEL_COLS + selY[s]]; }
};

TEST_F(PlselRules, AFirstStartBeginsOnDorakOrNessaInNormalMode) {
    pl1data.condition = pl2data.condition = COND_FIRSTSTART;
    // The mode, play time and preDemoFlag are given leftover values first, so the zeros expected
    // below show that a first start clears them.
    pl1data.ctrlMode = pl2data.ctrlMode = 1;
    pl1data.savedPlayTime = 99;
    preDemoFlag[0] = 1;
    storyFlag = 3;
    conditionCheck(&pl1data);
    conditionCheck(&pl2data);
    EXPECT_EQ(cursor(0), FT_DORAK);
    EXPECT_EQ(cursor(1), FT_NESSA);
    EXPECT_EQ(pl1data.fighter, FT_DORAK);
    EXPECT_EQ(pl2data.fighter, FT_NESSA);
    EXPECT_EQ(pl1data.ctrlMode, 0);
    EXPECT_EQ(pl1data.controller, 0);
    EXPECT_EQ(pl1data.savedPlayTime, 0);
    EXPECT_EQ(preDemoFlag[0], 0);
    // Each side keeps its own bit of storyFlag: from 3, side 0 stores 3 & 1 = 1 and side 1 stores
    // 3 & 2 = 2.
    EXPECT_EQ(cntStoryFlag[0], 1);
    EXPECT_EQ(cntStoryFlag[1], 2);
    EXPECT_EQ(modeAngle[0], 315);
    EXPECT_EQ(modeAngle[1], 225);
    EXPECT_EQ(modeColor[0][0], 255);
    EXPECT_EQ(modeColor[0][3], 63);
}

TEST_F(PlselRules, TheCommandLinesFighterStartsTheCursorOnlyWhenItCanBeChosen) {
    struct Case {
        int32_t want;
        bool ravo;
        int expect;
    };
    // Ravo is refused while locked and taken once open. 13 and -1 fall back to Dorak even with
    // Ravo open, so a number that names no choosable fighter does no harm to the cursor.
    const Case cases[] = {{FT_LIREL, false, FT_LIREL}, {FT_RAVO, false, FT_DORAK}, {FT_RAVO, true, FT_RAVO},
                          {13, true, FT_DORAK},         {-1, true, FT_DORAK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        unlock(c.ravo, false, false);
        selStartFighter[0] = c.want;
        pl1data.condition = COND_FIRSTSTART;
        conditionCheck(&pl1data);
        EXPECT_EQ(cursor(0), c.expect);
        EXPECT_EQ(pl1data.fighter, c.expect);
    }
}

// The cnt* stores carry a side over a continue: cntPlNumber gives the cursor, cntAutoFlag the mode
// and cntAutoCount the barrier stock. The cards then rest at 45, half a turn from side 1's
// normal-mode angle of 225.
TEST_F(PlselRules, AContinueStartsOnTheFighterItLostWithAndTheModeItHad) {
    cntPlNumber[1] = FT_FENRO;
    cntAutoFlag[1] = 1;
    cntAutoCount[1] = 3;
    pl2data.condition = COND_CONTSTART;
    conditionCheck(&pl2data);
    EXPECT_EQ(cursor(1), FT_FENRO);
    EXPECT_EQ(pl2data.ctrlMode, 1);
    EXPECT_EQ(pl2data.barrierStock, 3);
    EXPECT_EQ(cntStart[1], 1);
    EXPECT_EQ(modeAngle[1], 45);
}

TEST_F(PlselRules, AStoredFighterThatCannotBeChosenFallsBackToTheStartCell) {
    // A continue stored with Ravo while Ravo is locked, or a damaged number.
    for (uint16_t stored : {uint16_t(FT_RAVO), uint16_t(FT_ZHAL), uint16_t(200)}) {
        SCOPED_TRACE(stored);
        cntPlNumber[0] = stored;
        pl1data.condition = COND_CONTSTART;
        conditionCheck(&pl1data);
        EXPECT_EQ(cursor(0), FT_DORAK) << "never on a wall or a locked fighter";
        EXPECT_EQ(pl1data.fighter, FT_DORAK);
    }
}

// The mode and barrier stock left by a person are cleared, while the fighter and the condition
// stay as they were.
TEST_F(PlselRules, ASideNotPlayingBecomesTheCpuAtEveryStart) {
    for (uint8_t cond : {COND_NOTPLAYING, COND_CONTINUE}) {
        pl2data.condition = cond;
        pl2data.controller = 0;
        pl2data.ctrlMode = 1;
        pl2data.barrierStock = 4;
        pl2data.fighter = FT_ZHAL;
        conditionCheck(&pl2data);
        EXPECT_EQ(pl2data.controller, 1);
        EXPECT_EQ(pl2data.ctrlMode, 0);
        EXPECT_EQ(pl2data.barrierStock, 0);
        EXPECT_EQ(pl2data.fighter, FT_ZHAL) << "the opponent choice sets it";
        EXPECT_EQ(pl2data.condition, cond);
    }
}

TEST_F(PlselRules, TheLeverMovesOverTheGridWithItsWrapsAndBlocks) {
    struct Case {
        const char* what;
        bool ravo, solen, zhal;
        int row, col;
        uint32_t pad;
        int wantRow, wantCol;
    };
    // Rows and columns are grid cells. Ravo fills both (1,3) and (1,4), so left and right are
    // refused there, and the column is kept for the way down. A locked cell is passed over: right
    // from Ondrei at (3,5) skips Zhal at (3,6) and wraps to Solen at (3,1), or to (3,2) when Solen
    // is locked too. Where the column holds nothing else to choose, as for Ylvane with Solen
    // locked, the cursor stays.
    const Case cases[] = {
        {"up from Dorak, Ravo locked: wraps to Lirel", false, false, false, 2, 3, PAD_UP, 3, 3},
        {"up from Dorak, Ravo open", true, false, false, 2, 3, PAD_UP, 1, 3},
        {"up from Nessa, Ravo open", true, false, false, 2, 4, PAD_UP, 1, 4},
        {"Ravo refuses right", true, false, false, 1, 3, PAD_RIGHT, 1, 3},
        {"Ravo refuses left", true, false, false, 1, 4, PAD_LEFT, 1, 4},
        {"down from Ravo's column 3", true, false, false, 1, 3, PAD_DOWN, 2, 3},
        {"down from Ravo's column 4", true, false, false, 1, 4, PAD_DOWN, 2, 4},
        {"down from Lirel wraps up to Dorak", false, false, false, 3, 3, PAD_DOWN, 2, 3},
        {"right from Ondrei, Zhal and Solen locked", false, false, false, 3, 5, PAD_RIGHT, 3, 2},
        {"right from Ondrei, Zhal locked, Solen open", false, true, false, 3, 5, PAD_RIGHT, 3, 1},
        {"right from Ondrei, Zhal open", false, false, true, 3, 5, PAD_RIGHT, 3, 6},
        {"left from Ylvane wraps to Vorlash", false, false, false, 2, 1, PAD_LEFT, 2, 6},
        {"up and right together: up only", false, false, false, 2, 4, PAD_UP | PAD_RIGHT, 3, 4},
        {"Ylvane does not move up with Solen locked", false, false, false, 2, 1, PAD_UP, 2, 1},
        {"Ylvane does not move down with Solen locked", false, false, false, 2, 1, PAD_DOWN, 2, 1},
        {"Ylvane moves down with Solen open", false, true, false, 2, 1, PAD_DOWN, 3, 1},
        {"Vorlash does not move with Zhal locked", false, false, false, 2, 6, PAD_DOWN, 2, 6},
        {"Vorlash moves right: wraps to Ylvane", false, false, false, 2, 6, PAD_RIGHT, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlock(c.ravo, c.solen, c.zhal);
        pl1data.condition = COND_FIRSTSTART;
        decidePlayer[0] = 0;
        selX[0] = int8_t(c.row);
        selY[0] = int8_t(c.col);
        press1(c.pad);
        EXPECT_EQ(selX[0], c.wantRow);
        EXPECT_EQ(selY[0], c.wantCol);
        // A lever move must not count as a decision.
        EXPECT_EQ(decidePlayer[0], 0);
    }
}

// Ravo stands in two cells, so the cell the continue picks matters: from column 4 down leads to
// Nessa at (2,4), from column 3 it would lead to Dorak.
TEST_F(PlselRules, AContinueCursorOnRavoStandsInColumnFourAndGoesDownToNessa) {
    unlock(true, false, false);
    cntPlNumber[0] = FT_RAVO;
    pl1data.condition = COND_CONTSTART;
    conditionCheck(&pl1data);
    EXPECT_EQ(selX[0], 1);
    EXPECT_EQ(selY[0], 4);
    press1(PAD_DOWN);
    EXPECT_EQ(cursor(0), FT_NESSA);
}

TEST_F(PlselRules, DecisionsPickTheCostumeByButtonAndKeepTwoPeopleApart) {
    struct Case {
        const char* what;
        uint32_t first, second;  // player 1's press, then player 2's on the same fighter
        uint8_t want1, want2;
    };
    // An attack button asks for costume 0 and start for costume 1; attack wins when both are
    // pressed. If the other side already has that costume on the same fighter, the second side
    // gets the other one: weak then weak gives 0, then 0 is taken, so 1.
    const Case cases[] = {
        {"both weak: the second gets the other costume", PAD_WEAK, PAD_WEAK, 0, 1},
        {"both start", PAD_START, PAD_START, 1, 0},
        {"weak then start", PAD_WEAK, PAD_START, 0, 1},
        {"guard and strong count as attack", PAD_GUARD, PAD_STRONG, 0, 1},
        {"start and attack on one frame: attack", PAD_START | PAD_WEAK, PAD_STRONG | PAD_START, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A decision changes the condition, decidePlayer and the stored costume, so each case
        // needs a new set-up.
        SetUp();
        pl1data.condition = pl2data.condition = COND_FIRSTSTART;
        conditionCheck(&pl1data);
        conditionCheck(&pl2data);
        // Side 1 would start on Nessa, where no costume could clash, so its cursor is moved to
        // side 0's cell.
        selX[1] = selX[0];
        selY[1] = selY[0];  // both on Dorak
        press1(c.first);
        EXPECT_EQ(pl1data.condition, COND_NOWPLAYING);
        EXPECT_EQ(decidePlayer[0], 1);
        EXPECT_EQ(pl1data.fighter, FT_DORAK);
        EXPECT_EQ(pl1data.costume, c.want1);
        press2(c.second);
        EXPECT_EQ(pl2data.costume, c.want2);
        EXPECT_EQ(cntColor[0], c.want1);
        EXPECT_EQ(cntColor[1], c.want2);
    }
}

TEST_F(PlselRules, AChosenSideTurnsItsModeCardsAndConfirmsOnlyAfterTwentyFiveFrames) {
    pl1data.condition = COND_FIRSTSTART;
    conditionCheck(&pl1data);
    press1(PAD_WEAK);
    ASSERT_EQ(decidePlayer[0], 1);
    modeSelFlag = 1;
    press1(PAD_RIGHT);
    EXPECT_EQ(pl1data.ctrlMode, 1) << "a toggle is taken at once";
    // readPad sets just the step of the turn; drawFace, which is not run here, adds it to the
    // angle. Ten steps of 18 make the half turn, so this test moves modeAngle by hand.
    EXPECT_EQ(modeOfsAngle[0], 18);
    modeAngle[0] = 0;  // turning
    press1(PAD_LEFT);
    EXPECT_EQ(pl1data.ctrlMode, 1) << "no toggle while the cards turn";
    // The cards are put at the automatic mode's rest angle, to match ctrlMode 1, so that the frame
    // count alone decides whether the next press confirms.
    modeAngle[0] = MODE_REST_AUTO[0];
    modeSelFlag = 25;
    press1(PAD_WEAK);
    EXPECT_EQ(decidePlayer[0], 1) << "no confirmation in the first 25 frames";
    // 26 is the first count at which a confirmation is taken. Confirming in automatic mode gives a
    // barrier stock of 5 and stores it for a continue.
    modeSelFlag = 26;
    press1(PAD_WEAK);
    EXPECT_EQ(decidePlayer[0], 2);
    EXPECT_EQ(pl1data.barrierStock, 5);
    EXPECT_EQ(cntAutoCount[0], 5);
}

TEST_F(PlselRules, TheModeLeverTurnsEachSidesCardsItsOwnWay) {
    struct Case {
        int side;
        uint32_t pad;
        int turn;
    };
    // Left and right turn both sides' cards the same way, but up and down are mirrored: up is +18
    // for side 0 and -18 for side 1.
    const Case cases[] = {{0, PAD_UP, 18},  {0, PAD_DOWN, -18}, {0, PAD_RIGHT, 18}, {0, PAD_LEFT, -18},
                          {1, PAD_UP, -18}, {1, PAD_DOWN, 18},  {1, PAD_RIGHT, 18}, {1, PAD_LEFT, -18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.pad);
        decidePlayer[c.side] = 1;
        modeSelFlag = 1;
        // A toggle needs the cards at a rest angle, so the angle is set again for each case. The
        // step left by the case before does not block the press, which overwrites it.
        modeAngle[c.side] = MODE_REST_NORMAL[c.side];
        (c.side ? press2 : press1)(c.pad);
        EXPECT_EQ(modeOfsAngle[c.side], c.turn);
    }
}

// Side 0's story bit follows the cursor: cleared when it leaves the stored fighter, set again on
// its return. The stored copy in cntStoryFlag is what allows the bit to come back, and it changes
// on the decision, so deciding on Nessa makes the loss last.
TEST_F(PlselRules, AContinuingSideLosesItsStoryBitOffItsOldFighterAndGetsItBack) {
    storyFlag = 1;
    cntStoryFlag[0] = 1;
    cntPlNumber[0] = FT_DORAK;
    pl1data.condition = COND_CONTSTART;
    conditionCheck(&pl1data);
    EXPECT_EQ(storyFlag, 1);
    press1(PAD_RIGHT);  // to Nessa
    EXPECT_EQ(storyFlag, 0) << "left the fighter it lost with";
    EXPECT_EQ(selCursorMove, 1) << "the notice overlay moves to its story notice";
    press1(PAD_LEFT);  // back on Dorak
    EXPECT_EQ(storyFlag, 1);
    press1(PAD_RIGHT);
    press1(PAD_WEAK);
    EXPECT_EQ(cntStoryFlag[0], 0) << "deciding stores the bit it has then";
}

}  // namespace

}  // namespace plsel_rules_test
