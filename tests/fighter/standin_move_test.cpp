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

TEST_F(StandinMove, EachKeepsItsSlotAnswersItsCuesReportsAndFreesItsSlot) {
    const Course courses[] = {
        // Nessa
        {"saintRequiemParent", FT_NESSA, MV_SAINT_REQUIEM_PARENT, {{5, 1}, {10, 2}}, 45},
        // Fenro
        {"serpentPressMother", FT_FENRO, MV_SERPENT_PRESS_MOTHER, {{5, 1}, {10, 5}}, 70},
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

// In the hand a stand-in gives up, reporting nothing, when its owner is hit or
// leaves the launching actions.
TEST_F(StandinMove, InTheHandItGivesUpWithItsCast) {
    struct Case {
        const char* name;
        int fighter;
        int row;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"hit", FT_NESSA, MV_SAINT_REQUIEM_PARENT, [] { pl1data.status |= PL_ST_BEING_HIT; }},
        {"left", FT_NESSA, MV_SAINT_REQUIEM_PARENT, [] { pl1data.action = ACT_NEUTRAL; }},
        {"left, a flag", FT_IKARUMI, MV_SHADY_CLOUD, [] { pl1data.action = ACT_GUARD; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FA_DATA* fa = launch(c.fighter, c.row);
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
