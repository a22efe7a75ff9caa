// Pad input: the request rules, the input process, the key history and the lever
// reversal recogniser.
#include <vector>

#include "core_fixture.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"

namespace plctrl_test {
using namespace fcore;
namespace {

using Input = CoreTest;

// The tables below build pad words by OR-ing these bits. A level word holds what is down in the
// frame, and a trigger word holds the subset that went down in that frame.
constexpr uint16_t G = PAD_GUARD, W = PAD_WEAK, S = PAD_STRONG, START = PAD_START;
constexpr uint16_t UP = PAD_UP, RIGHT = PAD_RIGHT, DOWN = PAD_DOWN, LEFT = PAD_LEFT;

// The rows fix an order of precedence. Charge needs G, W and S down, no start and room in the
// gauge, and it wins even over a fresh G+W. With the gauge at 1000 the same fresh G+W gives a
// catch, but only if S was not pressed in that frame too; otherwise G falls back to guard. Attacks
// need a trigger bit, and the lever counts only when no button rule applies. Lever bits must form
// one of eight exact patterns: UP, LEFT and RIGHT together give 0, not ACT_MOVE_U.
TEST_F(Input, RequestPriorityWhileFighting) {
    const struct {
        const char* name;
        uint16_t level, trig;
        int16_t gauge;
        uint16_t want;
    } cases[] = {
        {"G+W+S held, gauge below its cap: charge", G | W | S, 0, 500, ACT_NCHARGE},
        {"G+W+S held, full gauge: guard", G | W | S, 0, 1000, ACT_GUARD},
        {"G+W+S and start held: guard", G | W | S | START, 0, 500, ACT_GUARD},
        {"G+W pressed while S is held: charge", G | W | S, G | W, 500, ACT_NCHARGE},
        {"G+W pressed while S is held, full gauge: catch", G | W | S, G | W, 1000, ACT_CATCH},
        {"G+W pressed together", G | W, G | W, 1000, ACT_CATCH},
        {"G+W+S pressed together, full gauge: guard", G | W | S, G | W | S, 1000, ACT_GUARD},
        {"G held", G | RIGHT, 0, 500, ACT_GUARD},
        {"W+S pressed together: dash", W | S, W | S, 500, ACT_DUMMY},
        {"W+S pressed with the lever", W | S | UP, W | S, 500, ACT_DUMMY},
        {"W pressed", W | RIGHT, W, 500, ACT_ATTACK_W},
        {"S pressed", S, S, 500, ACT_ATTACK_S},
        {"W held, S pressed", W | S, S, 500, ACT_ATTACK_S},
        {"W and S held, nothing new", W | S, 0, 500, 0},
        {"start pressed", START, START, 500, 0},
        {"up+right", UP | RIGHT, 0, 500, ACT_MOVE_RU},
        {"right+down", RIGHT | DOWN, 0, 500, ACT_MOVE_RD},
        {"up+left", UP | LEFT, 0, 500, ACT_MOVE_LU},
        {"down+left", DOWN | LEFT, 0, 500, ACT_MOVE_LD},
        {"right", RIGHT, 0, 500, ACT_MOVE_R},
        {"left", LEFT, 0, 500, ACT_MOVE_L},
        {"up", UP, 0, 500, ACT_MOVE_U},
        {"down", DOWN, 0, 500, ACT_MOVE_D},
        {"left and right together", LEFT | RIGHT, 0, 500, 0},
        {"up and down together", UP | DOWN, 0, 500, 0},
        {"three directions", UP | LEFT | RIGHT, 0, 500, 0},
        {"nothing", 0, 0, 500, 0},
    };
    // The record's fields are written directly, so neither the input process nor p1Ctrl takes
    // part. playFlag is left as the fixture set it, and the button rows depend on that phase
    // accepting buttons.
    for (const auto& c : cases) {
        pl1data.padLevel = c.level;
        pl1data.padTrig = c.trig;
        pl1data.gauge = c.gauge;
        EXPECT_EQ(plCtrlRequest(&pl1data), c.want) << c.name;
    }
}

// Each row holds G, W and S with a gauge of 10, so charge would be granted on pad and gauge alone.
// A guard result can therefore come only from the flags. Two of the flags depend on the fighter:
// the stance blocks only Ravo among the fighters tried, and darkness spares Ikarumi.
TEST_F(Input, ChargeIsRefusedByTheOpponentsCloudRavosStanceAndDarkness) {
    const struct {
        const char* name;
        uint16_t fighter;
        int8_t cloud;      // the opponent's cloud touches
        uint8_t nova;      // this player's stance flag
        uint8_t darkness;
        uint16_t want;
    } cases[] = {
        {"free", FT_SOLEN, 0, 0, 0, ACT_NCHARGE},
        {"opponent's cloud", FT_SOLEN, 1, 0, 0, ACT_GUARD},
        {"Ravo in his stance", FT_RAVO, 0, 1, 0, ACT_GUARD},
        {"the stance flag means nothing to others", FT_SOLEN, 0, 1, 0, ACT_NCHARGE},
        {"darkness", FT_SOLEN, 0, 0, 1, ACT_GUARD},
        {"Ikarumi in her darkness", FT_IKARUMI, 0, 0, 1, ACT_NCHARGE},
    };
    for (const auto& c : cases) {
        pl1data.fighter = c.fighter;
        // The work arrays are indexed by side: entry 1 is the opponent's cloud as seen from player
        // 1, while the stance flag is read from player 1's own entry 0.
        shadyCloudWork[1].shadyCloudTouchFlag = c.cloud;
        novaFlareWork[0].novaFlareFlag = c.nova;
        darknessFlag = c.darkness;
        pl1data.padLevel = G | W | S;
        pl1data.padTrig = 0;
        pl1data.gauge = 10;
        EXPECT_EQ(plCtrlRequest(&pl1data), c.want) << c.name;
    }
    // Player 1's own cloud does not matter.
    shadyCloudWork[1].shadyCloudTouchFlag = 0;
    // Pad, gauge and fighter carry over from the last row. The stance and darkness flags are
    // cleared as well, so the cloud in entry 0 is the one condition left that could refuse the
    // charge.
    shadyCloudWork[0].shadyCloudTouchFlag = 1;
    novaFlareWork[0].novaFlareFlag = 0;
    darknessFlag = 0;
    EXPECT_EQ(plCtrlRequest(&pl1data), ACT_NCHARGE);
}

// The expected values separate three kinds of refusal. Time over and a knocked-out opponent give 0
// whatever the pad holds. A slowed frame does too, except for Zhal; of the timeSlow values tried,
// 3 is a skipped frame and 4 a running one. The phase decides what is read at all: 1 takes buttons
// and lever, -1 the lever alone, and 0, 2 and 3 nothing.
TEST_F(Input, NothingIsRequestedAfterTimeOverAKnockOutOrOnASlowedFrame) {
    const struct {
        const char* name;
        int16_t timer;
        uint32_t oppStatus;
        uint8_t slow;
        uint16_t fighter;
        int8_t phase;
        uint16_t want;
    } cases[] = {
        {"fighting", 100, 0, 0, FT_RAVO, 1, ACT_ATTACK_W},
        {"time over", -1, 0, 0, FT_RAVO, 1, 0},
        {"opponent knocked out", 100, PL_ST_KO, 0, FT_RAVO, 1, 0},
        {"slowed frame", 100, 0, 3, FT_RAVO, 1, 0},
        {"running slow-motion frame", 100, 0, 4, FT_RAVO, 1, ACT_ATTACK_W},
        {"Zhal is never slowed", 100, 0, 3, FT_ZHAL, 1, ACT_ATTACK_W},
        {"intro: the button does nothing", 100, 0, 0, FT_RAVO, -1, ACT_MOVE_R},
        {"intro, time over", -5, 0, 0, FT_RAVO, -1, 0},
        {"set-up", 100, 0, 0, FT_RAVO, 0, 0},
        {"round over", 100, 0, 0, FT_RAVO, 2, 0},
        {"settled", 100, 0, 0, FT_RAVO, 3, 0},
    };
    // The pad is the same in every row, W newly pressed with RIGHT held, so a changed result must
    // come from the game state. In the fight the button outranks the lever; in the intro the same
    // words give ACT_MOVE_R.
    for (const auto& c : cases) {
        gameTimer = c.timer;
        pl2data.status = c.oppStatus;
        timeSlow = c.slow;
        pl1data.fighter = c.fighter;
        playFlag = c.phase;
        pl1data.padLevel = W | RIGHT;
        pl1data.padTrig = W;
        EXPECT_EQ(plCtrlRequest(&pl1data), c.want) << c.name;
    }
}

TEST_F(Input, IntroTakesOnlyTheLever) {
    playFlag = -1;
    const struct {
        uint16_t level, trig, want;
    } cases[] = {{UP | RIGHT, 0, ACT_MOVE_RU}, {LEFT, 0, ACT_MOVE_L}, {G | W | S, G | W | S, 0},
                 {G, 0, 0}, {W | S, W | S, 0}, {LEFT | RIGHT, 0, 0}};
    for (const auto& c : cases) {
        pl1data.padLevel = c.level;
        pl1data.padTrig = c.trig;
        // An empty gauge leaves room for a charge, so the 0 expected for G+W+S shows that the
        // phase blocks it and not a full gauge.
        pl1data.gauge = 0;
        EXPECT_EQ(plCtrlRequest(&pl1data), c.want) << std::hex << c.level;
    }
}

// Saving the words 1 to 61 makes each value tell its age: index i holds 61 - i, so index 59 holds
// 2 and word 1 has been pushed out. Player 2's history must stay all zero, which shows that the
// sides do not share storage.
TEST_F(Input, KeySavePushesNewestFirstAndDropsTheSixtieth) {
    for (int i = 1; i <= 61; ++i) keySave(&pl1data, uint16_t(i));
    EXPECT_EQ(key1data[0], 61);
    EXPECT_EQ(key1data[1], 60);
    EXPECT_EQ(key1data[59], 2);
    EXPECT_EQ(keyOld[0], 61);
    EXPECT_EQ(pl1data.keyHistory, key1data);
    for (uint16_t k : key2data) EXPECT_EQ(k, 0);
}

// A silenced side still gets a 0 saved, not a skipped save. The rows run on the same histories, so
// a skipped save would leave the previous row's word at index 0 and fail the check. The teaching
// demo lifts the E cabinet's block on player 2, but not the one on a CPU side.
TEST_F(Input, KeySaveSilencesCpuSidesAndPlayerTwoOnAnECabinet) {
    const struct {
        const char* name;
        uint8_t cabinet;
        uint8_t teach;
        uint8_t cpu1, cpu2;
        uint16_t want1, want2;
    } cases[] = {
        {"two humans", 'I', 0, 0, 0, PAD_RIGHT | PAD_WEAK, PAD_LEFT | PAD_STRONG},
        {"player 1 is the CPU", 'I', 0, 1, 0, 0, PAD_LEFT | PAD_STRONG},
        {"player 2 is the CPU", 'I', 0, 0, 1, PAD_RIGHT | PAD_WEAK, 0},
        {"E cabinet", 'E', 0, 0, 0, PAD_RIGHT | PAD_WEAK, 0},
        {"E cabinet in the teaching demo", 'E', 1, 0, 0, PAD_RIGHT | PAD_WEAK, PAD_LEFT | PAD_STRONG},
        {"E cabinet, teaching demo, CPU player 2", 'E', 1, 0, 1, PAD_RIGHT | PAD_WEAK, 0},
    };
    for (const auto& c : cases) {
        systemRam.cabinet = c.cabinet;
        teachFlag = c.teach;
        pl1data.controller = c.cpu1;
        pl2data.controller = c.cpu2;
        keySave(&pl1data, PAD_RIGHT | PAD_WEAK);
        keySave(&pl2data, PAD_LEFT | PAD_STRONG);
        EXPECT_EQ(key1data[0], c.want1) << c.name;
        EXPECT_EQ(key2data[0], c.want2) << c.name;
        EXPECT_EQ(keyOld[1], c.want2) << c.name;
    }
}

// Lever and buttons are compared with the previous word separately. A changed lever is logged
// whole, while buttons are logged only as they go down. Going from DOWN|G to DOWN|RIGHT|G
// therefore logs DOWN|RIGHT: the lever is new as a whole and the held G is left out.
TEST_F(Input, TheKeyLogKeepsOnlyNewEvents) {
    keyFlag = 1;
    const struct {
        uint16_t word;
        uint16_t newest;  // keyKeep[0][0] afterwards
        int kept;         // entries that are non-zero
    } steps[] = {
        {RIGHT, RIGHT, 1},            // a new lever
        {RIGHT, RIGHT, 1},            // held: nothing new
        {RIGHT | W, W, 2},            // the button is new, the lever is not
        {RIGHT | W, W, 2},
        {0, W, 2},                    // a neutral word is no event
        {DOWN | G, DOWN | G, 3},
        {DOWN | RIGHT | G, DOWN | RIGHT, 4},
    };
    // The steps form one sequence, since each word is judged against the one saved before it;
    // reordering rows changes what counts as new.
    for (const auto& s : steps) {
        keySave(&pl1data, s.word);
        EXPECT_EQ(keyKeep[0][0], s.newest) << std::hex << s.word;
        int kept = 0;
        for (uint16_t k : keyKeep[0]) kept += k ? 1 : 0;
        EXPECT_EQ(kept, s.kept) << std::hex << s.word;
    }
    EXPECT_EQ(keyKeep[1][0], 0);
}

// A match needs, going back in time, a newest lever direction, then one within 45 degrees of its
// opposite, then a release. Neutral words may lie between them, but the search reaches back only
// so far, and extra widens it: LEFT at index 7 is missed with 0 and found with 1.
TEST_F(Input, LeverReversal) {
    const struct {
        const char* name;
        std::vector<uint16_t> history;  // newest first
        int16_t extra;
        int16_t want;
    } cases[] = {
        {"release, left, right", {RIGHT, LEFT, 0}, 0, 1},
        {"neutral between", {RIGHT, 0, LEFT, 0}, 0, 1},
        {"right held", {RIGHT, RIGHT, RIGHT, LEFT, 0}, 0, 1},
        {"within 45 degrees of the opposite", {RIGHT, UP | LEFT, 0}, 0, 1},
        {"diagonal reversal", {UP | RIGHT, DOWN | LEFT, 0}, 0, 1},
        {"a quarter turn", {RIGHT, UP, 0}, 0, 0},
        {"no release before", {RIGHT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT}, 0, 0},
        {"the newest lever a little back", {0, 0, RIGHT, LEFT, 0}, 0, 1},
        {"opposite too far back", {RIGHT, 0, 0, 0, 0, 0, 0, LEFT, 0}, 0, 0},
        {"the same, one extra frame", {RIGHT, 0, 0, 0, 0, 0, 0, LEFT, 0}, 1, 1},
        {"only neutral", {0, 0, 0, 0}, 0, 0},
        {"left and right together is no direction", {LEFT | RIGHT, LEFT, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        // Zero filling makes everything older than the listed words read as neutral, which counts
        // as a release. That is why the "no release before" row needs its long run of LEFT: it
        // keeps the filler out of reach.
        uint16_t h[KEY_HISTORY_NUM] = {};
        for (size_t i = 0; i < c.history.size(); ++i) h[i] = c.history[i];
        EXPECT_EQ(check46(h, c.extra), c.want) << c.name;
    }
    // The recogniser reads no further than it is told.
    uint16_t h[KEY_HISTORY_NUM];
    for (uint16_t& k : h) k = RIGHT;
    h[KEY_HISTORY_NUM - 2] = LEFT;
    // Only three words remain from this pointer to the end of the array, so the third argument
    // must bound the search even though extra asks for 100 more. Those words are RIGHT, LEFT,
    // RIGHT, a reversal with no release, hence 0.
    EXPECT_EQ(check46(h + KEY_HISTORY_NUM - 3, 100, 3), 0);
}

// The input process, driven as the frame loop drives it: the pad words of each
// frame are sampled before the processes run.
class InputProcess : public Input {
protected:
    void SetUp() override {
        Input::SetUp();
        ASSERT_NE(TSCreateProcess(PROC_PL_CTRL, 4096, 0, &pl1data), nullptr);
        TSSortProcess();
        pad(0);
        frame();  // the process takes its creation event and waits a frame
        frame();  // the first request, from the record's old pad words
    }
    // Samples player 1's pad for a frame as setSystemCtrl does, and runs it.
    void pad(uint16_t word) {
        // The old word must be kept before the new one replaces it, as the trigger is the bits set
        // now and clear before: RIGHT followed by RIGHT|W gives W. Call this once per frame, or a
        // press is lost or seen twice.
        p1CtrlOld = p1Ctrl;
        p1Ctrl = word;
        p1CtrlTrg = p1Ctrl & ~p1CtrlOld;
    }
    uint16_t step(uint16_t word) {
        pad(word);
        frame();
        return pl1data.request;
    }
};

// The steps depend on each other, because the record shifts its triggers back one place per frame.
// After the final neutral word the S press is one frame old, W sits in padTrig2 and the first
// RIGHT in padTrig3.
TEST_F(InputProcess, TheRequestOfAFrameComesFromThatFramesPad) {
    EXPECT_EQ(step(RIGHT), ACT_MOVE_R);
    EXPECT_EQ(pl1data.padLevel, RIGHT);
    EXPECT_EQ(step(RIGHT | W), ACT_ATTACK_W);
    EXPECT_EQ(pl1data.padTrig, W);
    EXPECT_EQ(step(RIGHT | W | S), ACT_ATTACK_S);
    EXPECT_EQ(pl1data.padTrig1, W);
    EXPECT_EQ(step(0), 0);
    EXPECT_EQ(pl1data.padOld, RIGHT | W | S);
    EXPECT_EQ(pl1data.padTrig2, W);
    EXPECT_EQ(pl1data.padTrig3, RIGHT);
    // The kept requests: newest first, those below ACT_DASH as 0.
    const int16_t want[ACTION_KEEP_NUM] = {0, ACT_ATTACK_S, ACT_ATTACK_W, 0, 0, 0, 0, 0};
    for (int i = 0; i < ACTION_KEEP_NUM; ++i) EXPECT_EQ(plActionKeep[0][i], want[i]) << i;
}

// The global trigger lasts one frame, so a press made on a skipped frame has to be held over until
// the record is next updated. In the second step p1CtrlTrg is already 0, yet W still arrives as a
// trigger.
TEST_F(InputProcess, APressOnASkippedSlowFrameIsDeliveredOnTheNextRunningFrame) {
    timeSlow = 1;  // skipped
    EXPECT_EQ(step(W), 0);
    EXPECT_EQ(pl1data.padLevel, 0);  // the record is left alone
    timeSlow = 2;  // running; the button is already released
    EXPECT_EQ(step(0), ACT_ATTACK_W);
    EXPECT_EQ(pl1data.padTrig, W);
    timeSlow = 3;
    EXPECT_EQ(step(RIGHT), 0);
    timeSlow = 4;  // a lever change alone is not carried over
    // Had the skipped RIGHT been merged in, the lever would read LEFT|RIGHT, which requests
    // nothing; ACT_MOVE_L shows that only the current lever is used.
    EXPECT_EQ(step(LEFT), ACT_MOVE_L);
    // A release on the skipped frame is carried over too.
    timeSlow = 4;
    EXPECT_EQ(step(G), ACT_GUARD);
    timeSlow = 5;
    step(0);
    timeSlow = 6;
    EXPECT_EQ(step(0), 0);
    // The record last saw G before the skipped frame, so the running frame moves that G to padOld
    // and the release shows up there one frame late.
    EXPECT_EQ(pl1data.padOld, G);
}

TEST_F(InputProcess, ZhalsInputIsNeverSlowed) {
    pl1data.fighter = FT_ZHAL;
    timeSlow = 1;
    EXPECT_EQ(step(W), ACT_ATTACK_W);
    timeSlow = 2;
    // The press was taken at once on the skipped frame, so it must not be held over and delivered
    // a second time here.
    EXPECT_EQ(step(0), 0);
}

}  // namespace
}  // namespace plctrl_test
