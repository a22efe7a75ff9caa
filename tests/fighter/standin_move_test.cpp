// The stand-ins of the moves that have not landed but whose fighters' actions
// talk to them: each keeps its slot while its move would, takes the cues its
// fighter's actions write, writes back the report those actions wait for (a cue
// of its own, a private word), keeps the flags, counts and published slots its
// fighter's commands read while it lives, and frees its slot when its course is
// over, clearing them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fighter_fixture.h"
#include "fighters/launcher.h"
#include "game/mother.h"
#include "moves/moves.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"

namespace standin_move_test {

namespace {

class StandinMove : public ftest::FightData {
protected:
    void SetUp() override {
        ftest::FightData::SetUp();
        player1WorkInit();
        player2WorkInit();
        movesReset();
    }
    void TearDown() override {
        movesReset();
        ftest::FightData::TearDown();
    }
    // Player 1 as `fighter`, in a special action, with the move of `row` launched
    // on one of its slots (its cue word `cue`); the move runs from the next frame.
    FA_DATA* launch(int fighter, int row, uint16_t cue = 0) {
        pl1data.fighter = uint16_t(fighter);
        pl1data.request = pl1data.action = ACT_SPECIAL1 + 2;
        const FA_REF fa = launchExtra(&pl1data, row, 12, 100, cue);
        EXPECT_NE(fa.get(), nullptr);
        TSSortProcess();  // as a launch within the fighter's frame: it runs from the next
        return fa.get();
    }
};

// One move's course: the cues its fighter's actions write (at frames from the
// launch), what it reports, what its side shows while it lives, and the frame
// by which it has freed its slot.
struct Course {
    const char* name;
    int fighter;
    int row;
    std::vector<std::pair<int, uint16_t>> cues;
    int endBy;
    uint16_t report = 0;  // a cue it writes itself (0: none)
    int word = -1;        // a private word it sets to `value` (-1: none)
    int32_t value = 0;
    std::function<int()> live = nullptr;  // a flag, count or published slot of its side while it lives
    std::function<void(FA_DATA&, int)> act = nullptr;  // its fighter's further writes, each frame
    uint16_t launchCue = 0;
};

int flag(int8_t v) { return v; }

TEST_F(StandinMove, EachKeepsItsSlotAnswersItsCuesReportsAndFreesItsSlot) {
    const auto leaveAt = [](int f) {
        return [f](FA_DATA&, int frame) {
            if (frame == f) pl1data.action = ACT_NEUTRAL;
        };
    };
    const Course courses[] = {
        // Ikarumi
        {"daggersShadowParent", FT_IKARUMI, MV_DAGGERS_SHADOW_PARENT, {{5, 1}, {7, 2}, {10, 0xffff}}, 75},
        {"blackSun", FT_IKARUMI, MV_BLACK_SUN, {{5, 1}, {10, 2}}, 75},
        {"mirrorsCoffinMother", FT_IKARUMI, MV_MIRRORS_COFFIN_MOTHER, {{5, 1}, {10, 2}}, 45},
        {"shadyCloud", FT_IKARUMI, MV_SHADY_CLOUD, {{5, 1}, {20, 3}}, 310, 0, -1, 0,
         [] { return flag(shadyCloudWork[0].shadyCloudCtrlFlag); }},
        {"shadyCloud in the dark", FT_IKARUMI, MV_SHADY_CLOUD, {{5, 1}}, 160, 0, -1, 0,
         [] { return flag(shadyCloudWork[0].shadyCloudCtrlFlag); },
         [](FA_DATA&, int frame) { darknessFlag = frame < 200 ? 1 : 0; }},
        {"darkWedge", FT_IKARUMI, MV_DARK_WEDGE, {{5, 1}}, 70},
        {"negativeDrain", FT_IKARUMI, MV_NEGATIVE_DRAIN, {{5, 1}, {10, 2}}, 45},
        // Nessa
        {"sonicRhapsody", FT_NESSA, MV_SONIC_RHAPSODY, {{5, 1}}, 70, 0, 0, 1},
        {"preludeKey", FT_NESSA, MV_PRELUDE_KEY, {{5, 1}}, 610, 0, -1, 0,
         [] { return int(preludeKeyWork[0].preludeNum); }},
        {"brutalHarpParent", FT_NESSA, MV_BRUTAL_HARP_PARENT, {{5, 2}, {10, 3}}, 45},
        {"brutalHarpParent left", FT_NESSA, MV_BRUTAL_HARP_PARENT, {}, 25, 0, -1, 0, nullptr, leaveAt(20)},
        {"tyrantNoise", FT_NESSA, MV_TYRANT_NOISE, {{5, 2}, {10, 1}}, 45},
        {"rabidlyCode", FT_NESSA, MV_RABIDLY_CODE, {{5, 1}}, 70},
        {"saintRequiemParent", FT_NESSA, MV_SAINT_REQUIEM_PARENT, {{5, 1}, {10, 2}}, 45},
    };
    for (const Course& c : courses) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FA_DATA* slot = launch(c.fighter, c.row, c.launchCue);
        ASSERT_NE(slot, nullptr);
        const FA_REF ref(slot);
        if (c.act) c.act(*slot, 0);
        bool reported = false, worded = false, shown = false;
        int freedAt = -1;
        for (int frame = 1; frame <= c.endBy + 10 && freedAt < 0; ++frame) {
            for (auto [at, cue] : c.cues)
                if (at == frame && ref.get()) slot->cue = cue;
            if (c.act) c.act(*slot, frame);
            step();
            if (!ref.get()) {
                freedAt = frame;
                break;
            }
            EXPECT_EQ(slot->cls, FA_CLS_SPECIAL);
            reported = reported || (c.report && slot->cue == c.report);
            worded = worded || (c.word >= 0 && slot->priv[c.word] == c.value);
            shown = shown || (c.live && c.live() != 0);
        }
        EXPECT_GT(freedAt, 0) << "never freed its slot";
        EXPECT_LE(freedAt, c.endBy);
        if (c.report) {
            EXPECT_TRUE(reported) << "its cue " << c.report;
        }
        if (c.word >= 0) {
            EXPECT_TRUE(worded) << "its private word " << c.word << " = " << c.value;
        }
        if (c.live) {
            EXPECT_TRUE(shown) << "shown while it lived";
            EXPECT_EQ(c.live(), 0) << "cleared at its end";
        }
        darknessFlag = 0;
    }
}

// The fairy stays all match, published in optionFA, idle on cue 1: a ring (cue
// 2) waits for its follow-up and goes back to idle, as does a charge (cue 4); a
// second fairy of the same side gives way at once; it ends when the round is
// settled in sudden death.
TEST_F(StandinMove, TheFairyStaysIdlesAfterEachAttackAndIsTheOnlyOne) {
    FA_DATA* bell = launch(FT_NESSA, MV_TINKER_BELL, 1);
    ASSERT_NE(bell, nullptr);
    steps(2);
    EXPECT_EQ(tinkerBellWork[0].optionFA.get(), bell);
    bell->cue = 2;
    steps(60);
    EXPECT_EQ(bell->cue, 2) << "waiting for its follow-up";
    steps(40);
    EXPECT_EQ(bell->cue, 1) << "idle again";
    bell->cue = 4;
    steps(70);
    EXPECT_EQ(bell->cue, 1);
    FA_DATA* other = launch(FT_NESSA, MV_TINKER_BELL, 1);
    ASSERT_NE(other, nullptr);
    steps(2);
    EXPECT_EQ(other->status, 0u) << "one fairy a side";
    EXPECT_EQ(tinkerBellWork[0].optionFA.get(), bell);
    steps(600);
    EXPECT_NE(bell->status, 0u) << "it stays";
    playFlag = 3;
    suddendeath = 1;
    steps(2);
    EXPECT_EQ(bell->status, 0u);
    EXPECT_EQ(tinkerBellWork[0].optionFA.get(), nullptr);
    suddendeath = 0;
}

// In the hand a stand-in gives up, reporting nothing, when its owner is hit or
// leaves the launching actions.
TEST_F(StandinMove, InTheHandItGivesUpWithItsCast) {
    struct Case {
        const char* name;
        int row;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"hit", MV_DARK_WEDGE, [] { pl1data.status |= PL_ST_BEING_HIT; }},
        {"left", MV_DARK_WEDGE, [] { pl1data.action = ACT_NEUTRAL; }},
        {"left, a flag", MV_SHADY_CLOUD, [] { pl1data.action = ACT_GUARD; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FA_DATA* fa = launch(FT_IKARUMI, c.row);
        ASSERT_NE(fa, nullptr);
        steps(6);
        ASSERT_NE(fa->status, 0u);
        c.spoil();
        steps(2);
        EXPECT_EQ(fa->status, 0u);
        EXPECT_EQ(fa->cue, 0) << "no report";
        EXPECT_EQ(shadyCloudWork[0].shadyCloudCtrlFlag, 0);
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
}

}  // namespace

}  // namespace standin_move_test
