// Command recognition: the four lever recognisers on key-history fixtures, and the
// fighters' command tables with their gauge thresholds and state conditions.
#include <initializer_list>
#include <memory>
#include <vector>

#include "core_fixture.h"
#include "fighters/commands.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/di.h"
#include "state/actions/brondActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/solenActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/actions/zhalActions.h"

namespace command_test {
using namespace fcore;
namespace {

// Lever words of one frame, held as bits, so a diagonal is simply two bits set. The tests build
// whole key histories from them with history() and taps(), hand these straight to a recogniser or
// copy them into key1data, and compare the returned count or the requested action with a fixed
// answer. The command tests run on the Commands fixture, which rebuilds the records and empties
// both players' slots, because that state is global and one case would otherwise leak into the
// next.
constexpr uint16_t U = PAD_UP, R = PAD_RIGHT, D = PAD_DOWN, L = PAD_LEFT;
constexpr uint16_t UR = U | R, UL = U | L, DR = D | R, DL = D | L;

// A key history from lever holds in time order (oldest first): {lever, frames}.
// The newest frame is entry 0; the rest of the 60 entries are neutral.
struct Hold {
    uint16_t lever;
    // Number of history entries the hold fills. A neutral hold at the end, such as {0, 12}, pushes
    // every earlier direction back to entry 12 and beyond.
    int frames;
};
// Spreads the holds into one entry per frame, oldest first, then reverses them. {L, 2}, {D, 2},
// {R, 1} becomes R, D, D, L, L followed by 55 neutral entries.
std::vector<uint16_t> history(std::initializer_list<Hold> holds) {
    std::vector<uint16_t> time;
    for (const Hold& h : holds)
        for (int i = 0; i < h.frames; ++i) time.push_back(h.lever);
    std::vector<uint16_t> h(KEY_HISTORY_NUM, 0);
    // Both bounds matter: a short list leaves the zero fill in place, and a list longer than the
    // history loses its oldest frames. With no holds the loop body never runs, so time.size() - 1
    // is not evaluated on an empty vector.
    for (size_t i = 0; i < time.size() && i < h.size(); ++i) h[i] = time[time.size() - 1 - i];
    return h;
}

// Each direction once, in time order.
std::vector<uint16_t> taps(std::initializer_list<uint16_t> levers) {
    // Same reversal as history(), with one frame per direction and no neutral frame between them.
    std::vector<uint16_t> time(levers);
    std::vector<uint16_t> h(KEY_HISTORY_NUM, 0);
    // There is no check against h.size() here, so a caller must pass at most KEY_HISTORY_NUM
    // directions. The longest list in use has ten.
    for (size_t i = 0; i < time.size(); ++i) h[i] = time[time.size() - 1 - i];
    return h;
}

using Recognisers = CoreTest;

// The expected value is a count: the first direction gives 1, a move to the neighbouring direction
// adds 1, and a move that jumps over one direction adds 2 when skips are allowed. Left, down,
// right is thus 1 + 2 + 2 = 5 with skips and 0 without. When a rotation breaks, only its newest
// part counts: down held for 7 frames leaves down, down+right, right, which is 3.
TEST_F(Recognisers, CircleCountsStepsAroundTheCircle) {
    const struct {
        const char* name;
        std::vector<uint16_t> h;
        // The first two go to check236 as they stand: extra lengthens how long a direction may be
        // held between steps (7 frames pass with an extra of 1), and skip set to 1 allows the
        // jumps.
        int16_t extra, skip, want;
    } cases[] = {
        {"left, down, right with skips: 1 + 2 + 2", history({{L, 2}, {D, 2}, {R, 1}}), 0, 1, 5},
        {"left, down, right without skips", history({{L, 2}, {D, 2}, {R, 1}}), 0, 0, 0},
        {"down, down+right, right", history({{D, 2}, {DR, 2}, {R, 1}}), 0, 1, 3},
        {"a half circle through the diagonals", taps({L, DL, D, DR, R}), 0, 0, 5},
        {"the other sense: over the top", taps({L, UL, U, UR, R}), 0, 0, 5},
        {"the other sense with skips", history({{L, 1}, {U, 3}, {R, 1}}), 0, 1, 5},
        {"a full circle", taps({UR, U, UL, L, DL, D, DR, R}), 0, 0, 8},
        {"nine steps at most", taps({R, UR, U, UL, L, DL, D, DR, R, UR}), 0, 0, 9},
        {"held 6 frames between steps", history({{L, 1}, {DL, 1}, {D, 6}, {DR, 1}, {R, 1}}), 0, 0, 5},
        {"held 7 frames: the rotation breaks", history({{L, 1}, {DL, 1}, {D, 7}, {DR, 1}, {R, 1}}), 0, 0, 3},
        {"held 7 frames with one extra frame", history({{L, 1}, {DL, 1}, {D, 7}, {DR, 1}, {R, 1}}), 1, 0, 5},
        {"a neutral frame breaks it", history({{L, 1}, {0, 1}, {D, 1}, {R, 1}}), 0, 1, 3},
        // Each of the 7 starts looks 7 entries deep: the newest step may lie up to 12
        // entries back.
        {"it may end 12 frames ago", history({{L, 1}, {D, 1}, {R, 1}, {0, 12}}), 0, 1, 5},
        {"not 13 frames ago", history({{L, 1}, {D, 1}, {R, 1}, {0, 13}}), 0, 1, 0},
        {"a single direction is no circle", history({{R, 3}}), 0, 1, 0},
        {"opposite bits together are no direction", history({{L | R, 3}}), 0, 1, 0},
        {"nothing", history({}), 0, 1, 0},
    };
    // The row name is printed on failure, since every row reports from this same line.
    for (const auto& c : cases) EXPECT_EQ(check236(c.h.data(), c.extra, c.skip), c.want) << c.name;
}

// Twice around the circle with skips: the walk goes on around the table (its
// index taken mod 8), counting 1 + 8 x 2.
TEST_F(Recognisers, CircleWalksAroundTheTableWithSkips) {
    // Each entry lies two places further round the circle than the one before it, so without skips
    // there would be no neighbouring pair to count.
    const auto h = taps({DL, DR, UR, UL, DL, DR, UR, UL, DL});
    EXPECT_EQ(check236(h.data(), 0, 1), 17);
    // The same walk in the opposite sense, which has to give the same sum.
    const auto other = taps({DR, DL, UL, UR, DR, DL, UL, UR, DR});
    EXPECT_EQ(check236(other.data(), 0, 1), 17);
}

// A slow circle that reaches the last entry of the history: the count stops there
// and nothing past the 60 entries is read (the buffer here holds exactly 60, and
// a longer one holds bait past them).
TEST_F(Recognisers, CircleNeverReadsPastTheHistory) {
    // Newest first: 12 neutral entries, then 8 directions of 6 entries each, the
    // ninth step's direction starting at entry 60.
    const uint16_t order[9] = {R, DR, D, DL, L, UL, U, UR, R};
    // Fills n entries newest first. Entry 12 gives k = 0 (R), entry 59 gives k = 7 (UR) and entry
    // 60 gives k = 8 (R again). Below 12 the value of k is not used, and the clamp to 8 keeps the
    // index inside order for a larger n.
    auto fill = [&](uint16_t* h, int n) {
        for (int i = 0; i < n; ++i) {
            const int k = (i - 12) / 6;
            h[i] = i < 12 ? 0 : order[k < 9 ? k : 8];
        }
    };
    // A heap block of exactly 60 entries, so a read of entry 60 would leave the allocation instead
    // of landing in neighbouring test data.
    auto exact = std::make_unique<uint16_t[]>(KEY_HISTORY_NUM);
    fill(exact.get(), KEY_HISTORY_NUM);
    // R starts at entry 12 and UR, the eighth direction, fills entries 54 to 59, so the count is 8
    // although the circle would go on.
    EXPECT_EQ(check236(exact.get(), 0, 1), 8);
    uint16_t bait[64];
    // Entries 60 to 63 now hold the R that would be a ninth step. A recogniser that read them
    // would answer 9.
    fill(bait, 64);
    EXPECT_EQ(check236(bait, 0, 1), 8) << "an entry past the 60 counted";
    // The other three recognisers get windows widened by 20 frames on the same exact buffer. None
    // of them may find its pattern in the slow circle.
    EXPECT_EQ(check66(exact.get(), 20), 0);
    EXPECT_EQ(check466(exact.get(), 20), 0);
    EXPECT_EQ(check46(exact.get(), 20), 0);
    // A shorter history than the 60: only its entries are read.
    const auto h = history({{L, 1}, {D, 1}, {R, 1}});
    // The last argument limits the history to its first 2 entries, R and D. That leaves 1 + 2 = 3
    // instead of the 5 that the full history gives.
    EXPECT_EQ(check236(h.data(), 0, 1, 2), 3);
}

// All three recognisers run on every row, because the patterns overlap. Left, right, release,
// right satisfies all of them, which is why the order in which a command table tries them matters.
// The rows also show the differences: a diagonal is enough as the opposite direction for check46,
// while check466 wants the exact opposite, and a lever held without a release before it starts
// nothing.
TEST_F(Recognisers, DoubleTapReversalAndBoth) {
    const struct {
        const char* name;
        std::vector<uint16_t> h;
        int16_t extra;
        // One column for each recogniser. The window edges come in pairs, such as 8 neutral frames
        // accepted and 9 refused between two taps, with an extra frame making 9 acceptable again.
        int16_t want46, want66, want466;
    } cases[] = {
        {"release, left, right", history({{0, 1}, {L, 2}, {R, 1}}), 0, 1, 0, 0},
        {"a diagonal counts as opposite", history({{0, 1}, {DL, 1}, {R, 1}}), 0, 1, 0, 0},
        {"held left with no release before it", history({{L, 20}, {R, 1}}), 0, 0, 0, 0},
        {"6 neutral frames between left and right", history({{0, 1}, {L, 1}, {0, 6}, {R, 1}}), 0, 0, 0, 0},
        {"5 neutral frames between left and right", history({{0, 1}, {L, 1}, {0, 5}, {R, 1}}), 0, 1, 0, 0},
        {"right, release, right", history({{0, 1}, {R, 1}, {0, 1}, {R, 1}}), 0, 0, 1, 0},
        {"right held: no tap", history({{0, 1}, {R, 3}}), 0, 0, 0, 0},
        {"another direction between the taps", history({{0, 1}, {R, 1}, {L, 1}, {R, 1}}), 0, 1, 0, 0},
        {"8 neutral frames between the taps", history({{0, 1}, {R, 1}, {0, 8}, {R, 1}}), 0, 0, 1, 0},
        {"9 neutral frames between the taps", history({{0, 1}, {R, 1}, {0, 9}, {R, 1}}), 0, 0, 0, 0},
        {"9 neutral frames with an extra frame", history({{0, 1}, {R, 1}, {0, 9}, {R, 1}}), 1, 0, 1, 0},
        {"left, right, release, right", history({{0, 1}, {L, 1}, {R, 1}, {0, 1}, {R, 1}}), 0, 1, 1, 1},
        {"only the exact opposite starts it", history({{0, 1}, {UL, 1}, {R, 1}, {0, 1}, {R, 1}}), 0, 1, 1, 0},
        {"no opposite before the taps", history({{0, 1}, {U, 1}, {R, 1}, {0, 1}, {R, 1}}), 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check46(c.h.data(), c.extra), c.want46) << c.name;
        EXPECT_EQ(check66(c.h.data(), c.extra), c.want66) << c.name;
        EXPECT_EQ(check466(c.h.data(), c.extra), c.want466) << c.name;
    }
}

// ---- command tables -------------------------------------------------------------------

// The key histories of the five patterns, each ending in a press toward +x on the
// pad (the lever word "right"); each shows its own pattern only (466 also shows
// 66 and 46, which is why it is tested first).
enum Pat { P466, P66, P236, P236X8, P46, PNONE };
// The histories that start with {0, 1} need that neutral frame, since a tap counts only after a
// release. The eight directions of P236X8 also contain a half circle, so a fighter whose table
// asks only for the plain circle accepts them too.
std::vector<uint16_t> pattern(Pat p) {
    switch (p) {
    case P466: return history({{0, 1}, {L, 1}, {R, 1}, {0, 1}, {R, 1}});
    case P66: return history({{0, 1}, {R, 1}, {0, 1}, {R, 1}});
    case P236: return taps({L, DL, D, DR, R});
    case P236X8: return taps({UR, U, UL, L, DL, D, DR, R});
    case P46: return history({{0, 1}, {L, 1}, {R, 1}});
    default: return history({});
    }
}

struct Commands : CoreTest {
    // Runs before each test and again for each row of the big table, so it must be safe to call
    // repeatedly. Clearing status is enough to free a slot; the other fields stay until liveSlot()
    // overwrites them.
    void SetUp() override {
        CoreTest::SetUp();
        for (FA_DATA* slots : {fa1data, fa2data})
            for (int i = 0; i < FA_SLOT_NUM; ++i) slots[i].status = 0;
    }
    void TearDown() override {
        // Goes through SetUp() once more so that no live slot or changed record is left for the
        // next test.
        SetUp();
        CoreTest::TearDown();
    }
    // A live slot of player 1 for a move's state.
    FA_DATA* liveSlot(int index) {
        FA_DATA* fa = &fa1data[index];
        // Everything not named here becomes zero, including cue and priv, so a setup must set
        // those after the call. The old serial is read before the slot is overwritten, and the new
        // one is one higher, which sets this use of the slot apart from the previous one.
        const FA_DATA fresh{.status = 1, .owner = &pl1data, .serial = fa->serial + 1};
        *fa = fresh;
        return fa;
    }
};

// Chooses which of the three command checks the row calls: weak, strong or both buttons.
enum Button { BW, BS, BWS };

// Each row sets up one fighter, button, pattern and gauge, and then expects either an accepted
// command with its request or a refusal that leaves the record alone.
TEST_F(Commands, TableOfCases) {
    struct Case {
        const char* name;
        int fighter;
        Button button;
        Pat pat;
        int16_t gauge;
        // The lambdas capture nothing, so they convert to plain function pointers. The fixture
        // comes in as an argument because liveSlot() is its member; null means no extra state.
        void (*setup)(Commands*);
        int32_t want;
        uint16_t request;   // when recognised
        int32_t param0;     // -1: left alone
    };
    // Thresholds are tested on both sides: 400 is enough for Ravo's weak 66 and 399 is not. A
    // refused condition ends the search, as the second row shows: its history also contains 66 and
    // 46 and the gauge is 1000, yet nothing is requested.
    const Case cases[] = {
        {"Ravo W 466", 0, BW, P466, 3, nullptr, 1, RAVO_NOVA_STANCE, -1},
        {"Ravo W 466 in his stance: refused, nothing weaker tried", 0, BW, P466, 1000,
         [](Commands*) { novaFlareWork[0].novaFlareFlag = 1; }, 0, 0, -1},
        {"Ravo W 66", 0, BW, P66, 400, nullptr, 1, RAVO_BURNING_TRAIL, -1},
        {"Ravo W 66 one short", 0, BW, P66, 399, nullptr, 0, 0, -1},
        {"Ravo W 236", 0, BW, P236, 500, nullptr, 1, RAVO_BURST_END, -1},
        {"Ravo W 46", 0, BW, P46, 400, nullptr, 1, RAVO_SPARK_RAIN, -1},
        {"Ravo S 66 in his stance, no gauge", 0, BS, P66, 0, [](Commands*) { novaFlareWork[0].novaFlareFlag = 1; },
         1, RAVO_NOVA_SHOT, 1},
        {"Ravo S 66 without it", 0, BS, P66, 300, nullptr, 1, ACT_SHOOT_S0, -1},
        {"Ravo S 66 without it, one short", 0, BS, P66, 299, nullptr, 0, 0, -1},
        {"Ravo S 236 with his grab shot at cue 2", 0, BS, P236, 0,
         [](Commands* t) { triangleHeatWork[0].triangleFA = t->liveSlot(3); triangleHeatWork[0].triangleFA->cue = TRIANGLE_CUE_CAUGHT; }, 1, RAVO_TRIANGLE_SEND, -1},
        {"Ravo S 236 with his grab shot at cue 1", 0, BS, P236, 450,
         [](Commands* t) { triangleHeatWork[0].triangleFA = t->liveSlot(3); triangleHeatWork[0].triangleFA->cue = TRIANGLE_CUE_FLIGHT; }, 1, RAVO_TRIANGLE_HEAT, -1},
        {"Ravo S 236, a freed grab shot is gone", 0, BS, P236, 449,
         [](Commands* t) { triangleHeatWork[0].triangleFA = t->liveSlot(3); fa1data[3].cue = TRIANGLE_CUE_CAUGHT; fa1data[3].status = 0; }, 0, 0, -1},
        {"Ravo S 236x8 is a circle too", 0, BS, P236X8, 450, nullptr, 1, RAVO_TRIANGLE_HEAT, -1},
        {"Ravo S 46: no such command", 0, BS, P46, 1000, nullptr, 0, 0, -1},
        {"Solen W 46", 1, BW, P46, 500, nullptr, 1, SOLEN_FREEZIT_SPEAR, -1},
        {"Solen W 46 on a frozen opponent", 1, BW, P46, 1000, [](Commands*) { pl2data.damKind = DAM_SPEAR_BACK; },
         0, 0, -1},
        {"Solen W 236 with his prison up", 1, BW, P236, 1000, [](Commands*) { freezitPrisonWork[0].prisonFlag = 1; }, 0, 0, -1},
        {"Dorak W 466 in a special state", 2, BW, P466, 1000, [](Commands*) { pl1data.effectTimer = 5; }, 0, 0, -1},
        {"Dorak W 236 on a stunned opponent", 2, BW, P236, 1000, [](Commands*) { pl2data.damKind = DAM_MAGNET_BACK; },
         0, 0, -1},
        {"Tamuron W 236 without his orb", 3, BW, P236, 1000, nullptr, 0, 0, -1},
        {"Tamuron W 236 with his orb idle", 3, BW, P236, 400, [](Commands* t) { kouraijyuWork[0].jyuzuFA = t->liveSlot(0); },
         1, TAMURON_KOURAIJYU, -1},
        {"Tamuron W 46 with 5 talismans out", 3, BW, P46, 1000, [](Commands*) { renenfuWork[0].renenfuNum = 5; }, 0, 0, -1},
        {"Tamuron W 66 with a talisman settled", 3, BW, P66, 300, [](Commands*) { renenfuWork[0].renenfuNum2 = 1; },
         1, TAMURON_GOHOUJIN, -1},
        {"Vorlash W 236x8", 4, BW, P236X8, 700, nullptr, 1, VORLASH_BUTCHER_GRAB, -1},
        {"Vorlash W half circle: only a full one counts", 4, BW, P236, 1000, nullptr, 0, 0, -1},
        {"Vorlash S 236 with his rock ring ready", 4, BS, P236, 0,
         [](Commands* t) { asteroidMotherWork[0].asteroidFA = t->liveSlot(5); fa1data[5].priv[0] = 1; fa1data[5].priv[1] = ASTEROID_CIRCLING; },
         1, VORLASH_SEND_ROCK, -1},
        {"Vorlash S 236 with his rock ring not ready", 4, BS, P236, 1000,
         [](Commands* t) { asteroidMotherWork[0].asteroidFA = t->liveSlot(5); fa1data[5].priv[0] = 1; }, 0, 0, -1},
        {"Vorlash S 236 without a ring", 4, BS, P236, 700, nullptr, 1, VORLASH_ASTEROID_FIELD, -1},
        {"Vorlash S 466 with a gravity well live", 4, BS, P466, 1000,
         [](Commands* t) { gravityMotherWork[0].gravityFA = t->liveSlot(6); }, 0, 0, -1},
        {"Vorlash W+S 236 with two rocks", 4, BWS, P236, 0,
         [](Commands* t) { asteroidMotherWork[0].asteroidFA = t->liveSlot(5); fa1data[5].priv[0] = 2; fa1data[5].priv[1] = ASTEROID_CIRCLING; },
         1, VORLASH_SEND_ROCKS, -1},
        {"Vorlash W+S 236 with one rock", 4, BWS, P236, 0,
         [](Commands* t) { asteroidMotherWork[0].asteroidFA = t->liveSlot(5); fa1data[5].priv[0] = 1; fa1data[5].priv[1] = ASTEROID_CIRCLING; },
         1, VORLASH_SEND_ROCK, -1},
        {"Vorlash W+S 236 with none", 4, BWS, P236, 1000,
         [](Commands* t) { asteroidMotherWork[0].asteroidFA = t->liveSlot(5); fa1data[5].priv[1] = ASTEROID_CIRCLING; }, 0, 0, -1},
        {"Ravo W+S: nothing", 0, BWS, P236, 1000, nullptr, 0, 0, -1},
        {"Lirel S 236 with blades out", 5, BS, P236, 0, [](Commands*) { triCrescentWork[0].triCrescentCtrlFlag = 2; },
         1, LIREL_TRI_CRESCENT2, -1},
        {"Lirel S 466 with the corridor live", 5, BS, P466, 1000, [](Commands*) { earthGaleWork[0].earthGaleCtrlFlag = 1; }, 0, 0,
         -1},
        {"Ondrei S 236 in costume 2", 6, BS, P236, 400, [](Commands*) { pl1data.costume = 2; },
         1, ONDREI_SEAL_FORM3, -1},
        {"Ondrei S 236", 6, BS, P236, 400, nullptr, 1, ONDREI_SEAL, -1},
        {"Zhal W 236x8", 7, BW, P236X8, 1000, nullptr, 1, ZHAL_TWILIGHT, -1},
        {"Zhal W 236x8 in slow motion", 7, BW, P236X8, 1000, [](Commands*) { timeSlow = 2; }, 0, 0, -1},
        {"Zhal W 236x8 while the other Zhal stops time", 7, BW, P236X8, 1000,
         [](Commands*) { pl2data.fighter = FT_ZHAL; pl2data.action = ZHAL_TWILIGHT; }, 0, 0, -1},
        {"Zhal W 236 sets the variant", 7, BW, P236, 300, nullptr, 1, ZHAL_DESTINY, 1},
        {"Zhal W 46 sets the variant", 7, BW, P46, 300, nullptr, 1, ZHAL_DIMENSION, 0},
        {"Zhal S 236 sets the variant", 7, BS, P236, 300, nullptr, 1, ZHAL_DESTINY, 0},
        {"Zhal S 46 sets the variant", 7, BS, P46, 300, nullptr, 1, ZHAL_DIMENSION, 1},
        {"Brond S 236 without his arm", 8, BS, P236, 1000, nullptr, 0, 0, -1},
        {"Brond S 466 with missiles in flight", 8, BS, P466, 1000,
         [](Commands*) { allRangeMissileWork[0].allRangeCtrlFlag = 1; }, 0, 0, -1},
        {"Ikarumi S 466 in darkness", 9, BS, P466, 1000, [](Commands*) { darknessFlag = 1; }, 0, 0, -1},
        {"Ikarumi S 466", 9, BS, P466, 1000, nullptr, 1, IKARUMI_DARKNESS, -1},
        {"Nessa W 236 with her fairy at cue 1: no gauge", 10, BW, P236, 0,
         [](Commands* t) { tinkerBellWork[0].optionFA = t->liveSlot(2); fa1data[2].cue = BELL_ORBIT; }, 1, NESSA_BELL_RING, -1},
        {"Nessa W 236 with her fairy at cue 2", 10, BW, P236, 200,
         [](Commands* t) { tinkerBellWork[0].optionFA = t->liveSlot(2); fa1data[2].cue = BELL_OUT; }, 1, NESSA_BELL_FOLLOW, -1},
        {"Nessa W 236 with her fairy at cue 2, one short", 10, BW, P236, 199,
         [](Commands* t) { tinkerBellWork[0].optionFA = t->liveSlot(2); fa1data[2].cue = BELL_OUT; }, 0, 0, -1},
        {"Nessa W 236 without a fairy", 10, BW, P236, 1000, nullptr, 0, 0, -1},
        {"Nessa W 46 with her fairy at cue 4", 10, BW, P46, 1000,
         [](Commands* t) { tinkerBellWork[0].optionFA = t->liveSlot(2); fa1data[2].cue = BELL_DASH; }, 0, 0, -1},
        {"Nessa W 46", 10, BW, P46, 200, [](Commands* t) { tinkerBellWork[0].optionFA = t->liveSlot(2); }, 1, NESSA_PRELUDE_KEY, -1},
        {"Fenro W 466 with his mine out", 11, BW, P466, 1000, [](Commands*) { bubbleMineWork[0].bubbleMineFlag = 1; }, 0, 0, -1},
        {"Ylvane W 46", 12, BW, P46, 400, nullptr, 1, YLVANE_SPARK_RAIN, -1},
        {"no pattern", 0, BW, PNONE, 1000, nullptr, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // The flags and slots set by the previous row's setup must not reach this one.
        SetUp();
        pl1data.fighter = uint16_t(c.fighter);
        pl1data.gauge = c.gauge;
        // The request and param[0] start at known marks, so a refusal that still wrote one of them
        // is noticed. The mark is -7 and not 0 because 0 is a real variant value in some Zhal
        // rows.
        pl1data.request = ACT_ATTACK_W;
        pl1data.param[0] = -7;
        const auto h = pattern(c.pat);
        std::copy(h.begin(), h.end(), key1data);
        // Runs last, so it can override what was set above and relies on the records already being
        // reset.
        if (c.setup) c.setup(this);
        const int32_t got = c.button == BW ? commandCheckW(&pl1data)
                            : c.button == BS ? commandCheckS(&pl1data)
                                             : commandCheckWS(&pl1data);
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(pl1data.request, c.want ? c.request : uint16_t(ACT_ATTACK_W)) << c.name;
        // A param0 of -1 in the row means that the mark must survive; 0 or more is the variant the
        // command has to store.
        EXPECT_EQ(pl1data.param[0], c.param0 >= 0 ? c.param0 : -7) << c.name;
    }
}

// 300 is the exact price: the same history is accepted at 300 and refused at 299, for each fighter
// index.
TEST_F(Commands, TheStrongDoubleTapIsTheStrongShotForEveryFighter) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SetUp();
        pl1data.fighter = uint16_t(f);
        pl1data.gauge = 300;
        const auto h = pattern(P66);
        std::copy(h.begin(), h.end(), key1data);
        EXPECT_EQ(commandCheckS(&pl1data), 1) << f;
        EXPECT_EQ(pl1data.request, ACT_SHOOT_S0) << f;
        // The history in key1data is still the same; only the gauge drops and the request is put
        // back.
        pl1data.gauge = 299;
        pl1data.request = ACT_ATTACK_S;
        EXPECT_EQ(commandCheckS(&pl1data), 0) << f;
    }
}

// Brond's arm cannon: the circle fires only while the arm (part 10) is linked.
TEST_F(Commands, BrondsCircleNeedsHisArm) {
    auto mt = std::make_unique<MT_DATA>();
    mt->objectNum = 20;
    // Part 10 is looked up through change and lands on object 12, so the link flag is set on
    // mtd[12] and not on mtd[10].
    mt->change[10] = 12;
    pl1data.motion = mt.get();
    pl1data.fighter = FT_BROND;
    pl1data.gauge = 300;
    const auto h = pattern(P236);
    std::copy(h.begin(), h.end(), key1data);
    EXPECT_EQ(commandCheckS(&pl1data), 0);
    // Gauge and history stay as they were, so the link flag alone turns the refusal into a
    // command.
    mt->mtd[12].flag = MT_LINK;
    EXPECT_EQ(commandCheckS(&pl1data), 1);
    EXPECT_EQ(pl1data.request, BROND_BOOST_ARM);
    // The model is a local object while pl1data is global, so the pointer has to go before mt is
    // destroyed.
    pl1data.motion = nullptr;
}

// The fighter's own window: cmdExtra widens every recogniser.
TEST_F(Commands, TheFightersExtraFramesWidenTheWindows) {
    pl1data.fighter = FT_RAVO;
    pl1data.gauge = 1000;
    // Down is held for 7 frames, one too many without extra frames. With cmdExtra at 1 the half
    // circle is whole again, and the gauge of 1000 keeps the price out of the question.
    const auto h = history({{L, 1}, {DL, 1}, {D, 7}, {DR, 1}, {R, 1}});
    std::copy(h.begin(), h.end(), key1data);
    EXPECT_EQ(commandCheckW(&pl1data), 0);
    pl1data.cmdExtra = 1;
    EXPECT_EQ(commandCheckW(&pl1data), 1);
    EXPECT_EQ(pl1data.request, RAVO_BURST_END);
}

// Looks up the price from the action instead of the pattern. A 0 has two meanings here: a command
// that costs nothing, such as RAVO_NOVA_SHOT, or an action or fighter that has no entry.
TEST_F(Commands, GaugeOfTheCommandThatGivesAnAction) {
    EXPECT_EQ(commandGauge(FT_RAVO, RAVO_BURST_END), 500);
    EXPECT_EQ(commandGauge(FT_RAVO, ACT_SHOOT_S0), 300);
    EXPECT_EQ(commandGauge(FT_RAVO, RAVO_NOVA_SHOT), 0);
    EXPECT_EQ(commandGauge(FT_VORLASH, VORLASH_GRAVITY_FIELD), 900);
    EXPECT_EQ(commandGauge(FT_NESSA, NESSA_BELL_RING), 0);
    // The two actions share Nessa's weak circle and differ only in the state of her fairy, so the
    // price belongs to the action and not to the pattern.
    EXPECT_EQ(commandGauge(FT_NESSA, NESSA_BELL_FOLLOW), 200);
    EXPECT_EQ(commandGauge(FT_RAVO, ACT_SPECIAL20), 0);
    EXPECT_EQ(commandGauge(13, RAVO_BURST_END), 0) << "no fighter: no cost";
}

// The core knows only the table it is handed: another table, other commands;
// none, or a fighter or button without rows, no command at all.
TEST_F(Commands, TheCoreReadsTheTableItIsHanded) {
    // Gives RAVO_SPARK_RAIN on a double tap at no cost, whereas the usual table gives it on 46 for
    // 400. Only the weak rows are filled, so the strong button has none.
    static const FIGHTER_COMMANDS kTapOnly{.weak = {{CMD_66, {{RAVO_SPARK_RAIN, 0}}}}};
    // Only entry 0, Ravo's, is set; the remaining pointers are null and stand for fighters without
    // commands.
    const FIGHTER_COMMANDS* table[FIGHTER_NUM] = {&kTapOnly};
    pl1data.fighter = FT_RAVO;
    pl1data.gauge = 0;
    const auto h = pattern(P66);
    std::copy(h.begin(), h.end(), key1data);

    // Declared after table, so it is destroyed first: the fighters' own table is back in place
    // before the local array goes away.
    struct Restore {
        ~Restore() { commandSetTable(fighterCommands); }
    } restore;
    commandSetTable(table);
    EXPECT_EQ(commandCheckW(&pl1data), 1);
    EXPECT_EQ(pl1data.request, RAVO_SPARK_RAIN);
    EXPECT_EQ(commandCheckS(&pl1data), 0);
    pl1data.fighter = FT_SOLEN;
    EXPECT_EQ(commandCheckW(&pl1data), 0);
    EXPECT_EQ(commandGauge(FT_SOLEN, SOLEN_FREEZIT_SHELL), 0);
    // With no table at all, the check and the price lookup must both answer 0 and not follow the
    // null pointer.
    commandSetTable(nullptr);
    pl1data.fighter = FT_RAVO;
    EXPECT_EQ(commandCheckW(&pl1data), 0);
    EXPECT_EQ(commandGauge(FT_RAVO, RAVO_BURST_END), 0);
}

}  // namespace
}  // namespace command_test
