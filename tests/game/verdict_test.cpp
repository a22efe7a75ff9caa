// The match loop's rules that need no running game: the verdict of a round, the
// abort chord, the walk back to the start points, the match music, and the
// choice of opponent and stage.
#include <gtest/gtest.h>

#include <set>

#include "game/mother.h"
#include "player/player.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "support/game_state.h"

namespace verdict_test {

namespace {

// Each test here sets the game's global variables by hand, calls one rule function directly and
// then reads back what it returned or left in those globals. Because the state is shared by the
// whole program, it is reset both before and after each test. A test must set every global its
// rule depends on, apart from the sides and the seed given in SetUp.
class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        pl1data.side = 0;
        pl2data.side = 1;
        // A fixed seed makes the random picks repeatable, so the tests that gather the results of
        // many draws see the same sequence on each run.
        ksSrand(1);
    }
    void TearDown() override {
        // The pad words and the track number are put back as well, so a chord or a track left by
        // one test cannot reach the next.
        p1CtrlTrg = p2CtrlTrg = 0;
        gBgmNo = -1;
        kstest::resetGameState();
    }
};

// ---- checkWinner ----------------------------------------------------------------------

TEST_F(Rules, TheVerdictOfARound) {
    // NONE stands for a pointer that checkWinner must leave as it was, not for a null result.
    enum Who { NONE, P1, P2 };
    // Control type 0 is a person and 1 the CPU. Against the CPU the verdict is 0 when the person
    // wins, 1 when the CPU wins and 2 when nobody does. Between two people it is 3 for player 1, 4
    // for player 2 and 5 for a draw.
    struct Case {
        const char* name;
        uint8_t cpu1, cpu2;          // control types
        int16_t vital1, vital2;
        uint8_t won1, won2;          // rounds won before
        uint8_t max;
        int16_t verdict;
        Who winner, loser;
        uint8_t after1, after2;      // rounds won after
    };
    // A tie gives both sides a round before the rounds to win are compared. From 1-0 with max 2 it
    // becomes 2-1, so player 1 wins with verdict 3. From 1-1 it becomes 2-2: two people get
    // another draw (5) with both pointers untouched, while against the CPU the verdict is 2 and
    // only the loser is set, to the person.
    const Case cases[] = {
        {"the person knocks the CPU out", 0, 1, 700, -1, 0, 0, 2, 0, P1, P2, 1, 0},
        {"the CPU knocks the person out", 0, 1, -1, 500, 0, 0, 2, 1, P2, P1, 0, 1},
        {"a person on side 2 beats the CPU", 1, 0, -1, 300, 1, 1, 2, 0, P2, P1, 1, 2},
        {"player 1 knocks player 2 out", 0, 0, 20, -1, 0, 0, 2, 3, P1, P2, 1, 0},
        {"player 2 knocks player 1 out", 0, 0, -1, 20, 0, 0, 2, 4, P2, P1, 0, 1},
        {"double knock-out against the CPU mid-match", 0, 1, -1, -1, 0, 0, 2, 2, NONE, NONE, 1, 1},
        {"time over, the person has more vital", 0, 1, 800, 600, 0, 0, 2, 0, P1, P2, 1, 0},
        {"time over, the CPU has more vital", 0, 1, 100, 600, 0, 0, 2, 1, P2, P1, 0, 1},
        {"two people draw before the rounds to win", 0, 0, 500, 500, 0, 0, 2, 5, NONE, NONE, 1, 1},
        {"sudden death then the next tie", 0, 0, 0, 0, 1, 1, 2, 5, NONE, NONE, 2, 2},
        {"two people tie, one reaches the rounds to win", 0, 0, 300, 300, 1, 0, 2, 3, P1, P2, 2, 1},
        {"a tie against the CPU, the CPU reaches the rounds to win first", 0, 1, 300, 300, 0, 1, 2, 1, P2, P1, 1, 2},
        {"a tie against the CPU at the rounds to win: the person loses", 0, 1, 400, 400, 1, 1, 2, 2, NONE, P1, 2, 2},
        {"the same with the person on side 2", 1, 0, -1, -1, 0, 0, 1, 2, NONE, P2, 1, 1},
    };
    // This address belongs to neither player, so a pointer that was not written can be told from
    // one set to a player or to null.
    PL_DATA sentinel{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pl1data.controller = c.cpu1;
        pl2data.controller = c.cpu2;
        pl1data.vital = c.vital1;
        pl2data.vital = c.vital2;
        // checkWinner adds to these counts in place, so they are loaded again for each row and
        // compared with the after values below.
        pl1data.roundsWon = c.won1;
        pl2data.roundsWon = c.won2;
        maxWin = c.max;
        PL_DATA* winner = &sentinel;
        PL_DATA* loser = &sentinel;
        EXPECT_EQ(checkWinner(&winner, &loser), c.verdict);
        auto who = [&](Who w) { return w == P1 ? &pl1data : w == P2 ? &pl2data : &sentinel; };
        EXPECT_EQ(winner, who(c.winner));
        EXPECT_EQ(loser, who(c.loser));
        EXPECT_EQ(pl1data.roundsWon, c.after1);
        EXPECT_EQ(pl2data.roundsWon, c.after2);
    }
}

// ---- the abort chord ------------------------------------------------------------------

TEST_F(Rules, TheAbortChordEndsOnlyAGameOfAPersonAgainstTheCpu) {
    // All three buttons must be down on both pads. Lever bits beside them are ignored, but start
    // is not.
    constexpr uint32_t kChord = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    struct Case {
        const char* name;
        int8_t game;
        uint8_t debug, freePlay, versus;
        uint32_t p1, p2;
        int want;
    };
    // Each refused row differs from the first row in a single condition, so a failure points at
    // the condition that is no longer checked.
    const Case cases[] = {
        {"a person against the CPU, both pads", -1, 0, 1, 0, kChord, kChord, 1},
        {"with the lever held too", -1, 0, 1, 0, kChord | PAD_UP, kChord | PAD_LEFT, 1},
        {"one pad only", -1, 0, 1, 0, kChord, 0, 0},
        {"start pressed with it", -1, 0, 1, 0, kChord | PAD_START, kChord, 0},
        {"two buttons only", -1, 0, 1, 0, PAD_WEAK | PAD_STRONG, kChord, 0},
        {"between two people", -1, 0, 1, 1, kChord, kChord, 0},
        {"in the attract sequence", 1, 0, 1, 0, kChord, kChord, 0},
        {"in debug mode", -1, 1, 1, 0, kChord, kChord, 0},
        {"without free play", -1, 0, 0, 0, kChord, kChord, 0},
    };
    for (const Case& c : cases) {
        gameFlag = c.game;
        debugFlag = c.debug;
        freePlayFlag = c.freePlay;
        vsFlag = c.versus;
        // The chord goes into the words of newly pressed buttons, which is where abortChord looks
        // for it.
        p1CtrlTrg = c.p1;
        p2CtrlTrg = c.p2;
        EXPECT_EQ(abortChord(), c.want) << c.name;
    }
}

// ---- movePlayer ------------------------------------------------------------------------

TEST_F(Rules, AFighterOnItsTargetIsThereAtOnce) {
    pl1data.posX = 400.0f;
    pl1data.posY = 0.0f;
    pl1data.speedX = 3.0f;
    pl1data.accelY = 1.0f;
    // A leftover dash, speed and acceleration are set up so the test can see that arriving clears
    // them. Otherwise the fighter would drift off the start point again.
    pl1data.request = ACT_DASH;
    uint8_t state = 0;
    EXPECT_EQ(movePlayer(&pl1data, 400.0f, 0.0f, &state), 0x0f);
    EXPECT_EQ(state, 0x0f);
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
    EXPECT_EQ(pl1data.speedX, 0.0f);
    EXPECT_EQ(pl1data.accelY, 0.0f);
}

// The state byte keeps two bits for each axis: 0x04 left and 0x08 right, 0x01 up and 0x02 down. A
// call adds the direction still needed, and an axis with both bits set is done, so 0x0f means
// arrived. With 0x04 before and x at 401, the fighter now needs right, which gives 0x0c: x is done
// and is set to 400.
TEST_F(Rules, TheWalkTakesTheLeverDirectionAndEndsOnceEachAxisIsReachedOrCrossed) {
    struct Case {
        float x, y;
        uint8_t before;
        uint16_t request;
        uint8_t after;
        float wantX, wantY;
    };
    // Target (400, 0); +x is the lever's left.
    const Case cases[] = {
        {0, -100, 0, ACT_MOVE_LU, 0x05, 0, -100},
        {0, 100, 0, ACT_MOVE_LD, 0x06, 0, 100},
        {900, -100, 0, ACT_MOVE_RU, 0x09, 900, -100},
        {900, 100, 0, ACT_MOVE_RD, 0x0a, 900, 100},
        {0, 0, 0, ACT_MOVE_L, 0x07, 0, 0},
        {900, 0, 0, ACT_MOVE_R, 0x0b, 900, 0},
        {400, -50, 0, ACT_MOVE_U, 0x0d, 400, -50},
        {400, 50, 0, ACT_MOVE_D, 0x0e, 400, 50},
        // Over the target after being below it: the axis is done, the fighter set on it.
        {401, 0, 0x04, ACT_NEUTRAL, 0x0f, 400, 0},
        {401, 20, 0x05, ACT_NEUTRAL, 0x0f, 400, 0},
        {401, 20, 0x04, ACT_MOVE_D, 0x0e, 400, 20},
    };
    for (const Case& c : cases) {
        pl1data.posX = c.x;
        pl1data.posY = c.y;
        // The state goes in and comes out through the pointer. The caller has to keep it between
        // calls, starting from 0, because a crossing shows only against the earlier direction.
        uint8_t state = c.before;
        EXPECT_EQ(movePlayer(&pl1data, 400.0f, 0.0f, &state), c.after) << c.x << " " << c.y;
        EXPECT_EQ(state, c.after);
        EXPECT_EQ(pl1data.request, c.request) << c.x << " " << c.y;
        EXPECT_EQ(pl1data.posX, c.wantX);
        EXPECT_EQ(pl1data.posY, c.wantY);
    }
}

TEST_F(Rules, AWalkThatOvershootsStillEnds) {
    // The x distance of 1400 is exactly 20 steps, while y goes 333, 263, 193, 123, 53, -17 and so
    // jumps over 0. Without the remembered direction it would swing between -17 and 53 for good.
    pl1data.posX = -1000.0f;
    pl1data.posY = 333.0f;
    uint8_t state = 0;
    int steps = 0;
    // The limit of 100 steps turns a walk that never arrives into a failed test instead of a hang.
    while (movePlayer(&pl1data, 400.0f, 0.0f, &state) != 0x0f && steps < 100) {
        // Steps of 70 units in the requested direction.
        const uint16_t r = pl1data.request;
        // A diagonal request moves both axes in the same step, so it appears in one x line and one
        // y line.
        if (r == ACT_MOVE_L || r == ACT_MOVE_LU || r == ACT_MOVE_LD) pl1data.posX += 70.0f;
        if (r == ACT_MOVE_R || r == ACT_MOVE_RU || r == ACT_MOVE_RD) pl1data.posX -= 70.0f;
        if (r == ACT_MOVE_U || r == ACT_MOVE_LU || r == ACT_MOVE_RU) pl1data.posY += 70.0f;
        if (r == ACT_MOVE_D || r == ACT_MOVE_LD || r == ACT_MOVE_RD) pl1data.posY -= 70.0f;
        ++steps;
    }
    EXPECT_LT(steps, 100);
    EXPECT_EQ(pl1data.posX, 400.0f);
    EXPECT_EQ(pl1data.posY, 0.0f);
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
}

// ---- the match music -------------------------------------------------------------------

TEST_F(Rules, TheMatchMusic) {
    struct Case {
        const char* name;
        uint8_t cpu1, cpu2;
        uint16_t f1, f2;
        uint8_t story, ep;
        uint8_t streak1, streak2;
        int want;
    };
    // Against the CPU the track follows the CPU's fighter, except at episode 8 and, in story mode,
    // at episode 4 for Zhal. Those story tracks depend on the person's fighter: Solen played by
    // the person gives 14, but Solen as the opponent gives 7. Between two people, a streak on one
    // side selects the other side's track.
    const Case cases[] = {
        {"the CPU fighter's track", 0, 1, FT_RAVO, FT_NESSA, 0, 3, 0, 0, bgmTbl[FT_NESSA]},
        {"the CPU on side 1", 1, 0, FT_BROND, FT_RAVO, 0, 1, 0, 0, bgmTbl[FT_BROND]},
        {"the last opponent", 0, 1, FT_RAVO, FT_SOLEN, 0, 8, 0, 0, 7},
        {"story, the last opponent, Ondrei", 0, 1, FT_ONDREI, FT_ONDREI, 1, 8, 0, 0, 16},
        {"story, the last opponent, Solen", 0, 1, FT_SOLEN, FT_RAVO, 1, 8, 0, 0, 14},
        {"story, the last opponent, another", 0, 1, FT_LIREL, FT_SOLEN, 1, 8, 0, 0, 7},
        {"story, the fourth opponent, Zhal", 0, 1, FT_ZHAL, FT_ONDREI, 1, 4, 0, 0, 17},
        {"story, the fourth opponent, another", 0, 1, FT_DORAK, FT_YLVANE, 1, 4, 0, 0, bgmTbl[FT_YLVANE]},
        {"two people, player 2 on a streak", 0, 0, FT_DORAK, FT_LIREL, 0, 1, 0, 3, bgmTbl[FT_DORAK]},
        {"two people, player 1 on a streak", 0, 0, FT_DORAK, FT_LIREL, 0, 1, 2, 0, bgmTbl[FT_LIREL]},
    };
    gameFlag = -1;
    for (const Case& c : cases) {
        pl1data.controller = c.cpu1;
        pl2data.controller = c.cpu2;
        pl1data.fighter = c.f1;
        pl2data.fighter = c.f2;
        storyFlag = c.story;
        episode = c.ep;
        pl1data.winStreak = c.streak1;
        pl2data.winStreak = c.streak2;
        // Clearing the track first keeps the result of the row before from passing as this row's.
        gBgmNo = -1;
        choiseBGM();
        EXPECT_EQ(gBgmNo, c.want) << c.name;
    }
    // Two people without a streak: either fighter's track.
    pl1data.winStreak = pl2data.winStreak = 0;
    // The controllers and fighters are still those of the last row, two people with Dorak and
    // Lirel, so that row has to stay last or the expected set must change with it.
    std::set<int> tracks;
    for (int i = 0; i < 50; ++i) {
        choiseBGM();
        tracks.insert(gBgmNo);
    }
    EXPECT_EQ(tracks, (std::set<int>{bgmTbl[FT_DORAK], bgmTbl[FT_LIREL]}));
    // No music of its own in the attract sequence.
    gameFlag = 1;
    gBgmNo = -1;
    choiseBGM();
    EXPECT_EQ(gBgmNo, -1);
}

// ---- opponent and stage ------------------------------------------------------------------

TEST_F(Rules, TheRouteGivesTheOpponentAndTheStage) {
    pl1data.controller = 0;
    pl1data.fighter = FT_RAVO;
    // A costume other than 0 is put in first to show that selectEnemy resets it for the opponent.
    pl2data.costume = 3;
    episode = 1;
    // The first argument is the side to fill in, and the row is taken from the fighter on the
    // other side. The second argument is the route.
    selectEnemy(&pl2data, 0);
    EXPECT_EQ(pl2data.fighter, FT_TAMURON);
    EXPECT_EQ(stageNumber, 13);
    EXPECT_EQ(pl2data.costume, 0);
    // The hidden fighters still come as opponents: route 0 of Ravo ends with Zhal
    // and Solen.
    episode = 7;
    selectEnemy(&pl2data, 0);
    EXPECT_EQ(pl2data.fighter, FT_ZHAL);
    episode = 8;
    selectEnemy(&pl2data, 0);
    EXPECT_EQ(pl2data.fighter, FT_SOLEN);
    EXPECT_EQ(stageNumber, 11);
    // The CPU on side 1 reads the person's row on side 2.
    pl2data.fighter = FT_YLVANE;
    // Episodes count from 1 and the tables from 0, so episode 2 reads column 1.
    episode = 2;
    selectEnemy(&pl1data, 3);
    EXPECT_EQ(pl1data.fighter, enemyPlayerTbl[FT_YLVANE][3][1]);
    EXPECT_EQ(stageNumber, enemyStageTbl[FT_YLVANE][3][1]);
    // Every entry is a fighter and a stage.
    for (const auto& fighter : enemyPlayerTbl)
        for (const auto& route : fighter)
            for (int16_t f : route) EXPECT_LT(unsigned(f), unsigned(FIGHTER_NUM));
    // The cast to unsigned turns a negative entry into a huge number, so one comparison checks
    // both ends of the range 0 to 15.
    for (const auto& fighter : enemyStageTbl)
        for (const auto& route : fighter)
            for (int16_t s : route) EXPECT_LT(unsigned(s), 16u);
}

TEST_F(Rules, StoryModeGivesOndreiHisForms) {
    storyFlag = 1;
    pl1data.controller = 0;
    pl1data.fighter = FT_ONDREI;
    pl1data.costume = 0;
    episode = 6;
    // In story mode the opponent comes from a table without a route index, so the 4 passed here
    // does not matter to the expected fighter. Episode 6 reads column 5.
    selectEnemy(&pl2data, 4);
    EXPECT_EQ(pl2data.fighter, storyPlayerTbl[FT_ONDREI][5]);
    EXPECT_EQ(pl1data.costume, 0);
    episode = 7;
    // This call also changes the person's own costume, not just the opponent's: Ondrei stays in
    // costume 0 through episode 6 and has costume 2 from episode 7.
    selectEnemy(&pl2data, 4);
    EXPECT_EQ(pl1data.costume, 2) << "his second form";
    EXPECT_EQ(pl2data.costume, 0);
    episode = 8;
    selectEnemy(&pl2data, 4);
    EXPECT_EQ(pl2data.fighter, FT_ONDREI);
    EXPECT_EQ(pl1data.costume, 2);
    EXPECT_EQ(pl2data.costume, 3) << "against his own third form";
    EXPECT_EQ(stageNumber, 14);
    // Zhal meets Ondrei in his second form.
    pl1data.fighter = FT_ZHAL;
    // The earlier calls left costume 2 on player 1, so it is cleared before the fighter changes.
    pl1data.costume = 0;
    episode = 4;
    selectEnemy(&pl2data, 0);
    EXPECT_EQ(pl2data.fighter, FT_ONDREI);
    EXPECT_EQ(pl2data.costume, 2);
}

TEST_F(Rules, VersusStagesLeaveOutTheLockedOnesAndStageFiveForOndreisFirstAndThirdForms) {
    // Each call starts a new set and draws 600 times for at most 11 stages. The sets are compared
    // exactly, so a stage that stops coming up fails the test just as a forbidden one does.
    auto draws = [] {
        std::set<int> seen;
        for (int i = 0; i < 600; ++i) {
            selectVersusStage();
            seen.insert(stageNumber);
        }
        return seen;
    };
    pl1data.fighter = FT_RAVO;
    pl2data.fighter = FT_ONDREI;
    pl2data.costume = 0;
    EXPECT_EQ(draws(), (std::set<int>{2, 4, 6, 8, 9, 11, 12, 13}));
    // Only the costume changes here, and stage 5 joins the set, so the form decides and not the
    // fighter alone.
    pl2data.costume = 2;
    EXPECT_EQ(draws(), (std::set<int>{2, 4, 5, 6, 8, 9, 11, 12, 13}));
    // The three unlock flags together add stages 1, 7 and 15. Stage 5 is gone again because
    // costume 3 is the third form.
    selZhalFlag = selSolenFlag = selRavoFlag = 1;
    pl2data.costume = 3;
    EXPECT_EQ(draws(), (std::set<int>{1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 15}));
}

TEST_F(Rules, DemoMatchesNeverRepeatAFighterOrTheStageOfThePreviousOne) {
    std::set<int> fighters, stages;
    // These starting values match no fighter and no stage, so the first match passes the
    // comparisons with a previous one.
    uint16_t lastA = 0xffff, lastB = 0xffff;
    int16_t lastStage = -1;
    for (int i = 0; i < 300; ++i) {
        selectDemoMatch();
        const uint16_t a = pl1data.fighter, b = pl2data.fighter;
        EXPECT_NE(a, b);
        // Both new fighters are compared with both old ones, since a fighter returning on the
        // other side would count as a repeat too.
        EXPECT_TRUE(a != lastA && a != lastB && b != lastA && b != lastB) << "match " << i;
        EXPECT_NE(stageNumber, lastStage);
        // After the call the demoLast variables hold the match just chosen, which is what the next
        // call has to avoid.
        EXPECT_EQ(demoLastP1Number, a);
        EXPECT_EQ(demoLastP2Number, b);
        EXPECT_EQ(demoLastStage, stageNumber);
        fighters.insert(a);
        fighters.insert(b);
        stages.insert(stageNumber);
        // The local copies are updated only after the checks, so that they still describe the
        // match before.
        lastA = a;
        lastB = b;
        lastStage = int16_t(stageNumber);
    }
    // Nothing unlocked: never Ravo, Solen or Zhal, never stages 1, 7 or 15.
    EXPECT_EQ(fighters, (std::set<int>{2, 3, 4, 5, 6, 8, 9, 10, 11, 12}));
    // Stages 0, 3, 10 and 14 do not come up here either, as in the versus draws.
    EXPECT_EQ(stages, (std::set<int>{2, 4, 5, 6, 8, 9, 11, 12, 13}));
}

}  // namespace

}  // namespace verdict_test
