// The credit line, the free-play coin rules, the story shortcut and the unlocks of
// a cleared game.
#include <gtest/gtest.h>

#include <cstring>

#include "game/mother.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "platform/store.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "program/coin.h"
#include "program/mainx.h"
#include "runtime/reg.h"
#include "support/store_sandbox.h"

namespace credit_test {

namespace {

class CreditTest : public ::testing::Test {
protected:
    int savedSize = 0;
    void SetUp() override {
        savedSize = ascNormalSize;
        ascNormalSize = 9;  // the normal cell, 9 x 8, as the font sets it
        Ngr2DForceMode(1, 384, 240);
        worldReset();
        gameFlag = 1;
        muteki_use = 0;
        muteki_flag = -1;
        ascPriority = 7;
        ascPosition[0] = ascPosition[1] = -1;
        coinInit();
    }
    void TearDown() override {
        ascNormalSize = savedSize;
        Ngr2DForceMode(0, 0, 0);
        worldReset();
        muteki_use = 0;
        muteki_flag = -1;
    }
};

TEST_F(CreditTest, CreditLineOnlyOutsideFreePlayAndTheDepthLeftAfterIt) {
    struct Case {
        const char* name;
        int8_t game;
        uint8_t hidden, freePlay;
        int priority;   // the text depth left behind
        float cursorX;  // where the last text left the cursor
    };
    const Case cases[] = {
        // Side 2's "CREDIT " starts at column 33 and leaves the cursor at column 40.
        {"credits shown", 1, 0, 0, 3, 40 * 9},
        {"free play", 1, 0, 1, 3, -1},
        {"viewers (game flag 0)", 0, 0, 0, 7, -1},
        {"hidden by the sequence", 1, 1, 0, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameFlag = c.game;
        creditNotDisp = c.hidden;
        freePlayFlag = c.freePlay;
        ascPriority = 7;
        ascPosition[0] = ascPosition[1] = -1;
        dispCredit();
        EXPECT_EQ(ascPriority, c.priority);
        EXPECT_EQ(ascPosition[0], c.cursorX);
        if (c.cursorX >= 0) {
            EXPECT_EQ(ascPosition[1], 240 - 30 * 8);  // the bottom text row
        }
    }
}

TEST_F(CreditTest, InvincibilityMarkOnlyWhileTheHiddenModeIsOn) {
    freePlayFlag = 1;
    muteki_flag = 1;
    dispCredit();
    EXPECT_EQ(ascPosition[0], -1);  // not found at start-up: no mark
    muteki_use = 1;
    dispCredit();
    EXPECT_EQ(ascPosition[0], 9);  // one character from the left edge
    EXPECT_EQ(ascPosition[1], 0);
    muteki_flag = -1;
    ascPosition[0] = -1;
    dispCredit();
    EXPECT_EQ(ascPosition[0], -1);
}

TEST(CoinTest, FreePlayNeverAsksForCredits) {
    coinInit();
    EXPECT_EQ(credit[0] + credit[1] + resCoin[0] + resCoin[1], 0);
    EXPECT_EQ(checkNeedCoin(0, 3), 0);
    EXPECT_EQ(subCredit(), 0);
    freePlayFlag = 1;
    credit[0] = 2;
    EXPECT_EQ(checkExitDemo(), 0);
    freePlayFlag = 0;
    EXPECT_EQ(checkExitDemo(), 1);
    coinInit();
    resCoin[1] = 1;
    systemRam.region = 'J';
    EXPECT_EQ(checkExitDemo(), 0);  // a reserved coin counts only in region 'A'
    systemRam.region = 'A';
    EXPECT_EQ(checkExitDemo(), 1);
    coinInit();
    std::memset(&systemRam, 0, sizeof systemRam);
}

TEST(StoryForceTest, EpisodeSixOrFiveForIkarumi) {
    for (uint16_t fighter : {0, 9, 12}) {
        pl1data.fighter = fighter;
        setStoryForce();
        const int want = fighter == 9 ? 5 : 6;
        EXPECT_EQ(episode, want);
        EXPECT_EQ(pl1data.episodeReached, want);
    }
    pl1data.fighter = 0;
    episode = 1;
}

TEST(EpisodeClearTest, UnlocksEverythingInTheBlockAndTheStore) {
    kstest::StoreSandbox store;
    std::memset(&systemRam, 0, sizeof systemRam);
    systemRam.region = 'J';
    ASSERT_EQ(regLoadSetting(), 0);  // the game's settings exist by then
    unlockAll();
    EXPECT_EQ(systemRam.storyUnlocked, 1);
    EXPECT_EQ(systemRam.zhalUnlocked, 1);
    EXPECT_EQ(systemRam.solenUnlocked, 1);
    EXPECT_EQ(systemRam.ravoUnlocked, 1);
    int32_t flags[SPFLAG_COUNT] = {0, 0, 0, 0};
    ASSERT_EQ(regLoadSpFlags(flags), 0);
    for (int32_t f : flags) EXPECT_EQ(f, 1);
    plat::StoreKey key;
    ASSERT_EQ(plat::storeOpenKey(REG_KEY_SETTING, &key), plat::STORE_OK);
    uint32_t spflag = 0;
    EXPECT_EQ(plat::storeQueryDword(key, "spflag", &spflag), plat::STORE_OK);
    EXPECT_EQ(spflag, 1u);
    std::memset(&systemRam, 0, sizeof systemRam);
}

}  // namespace

}  // namespace credit_test
