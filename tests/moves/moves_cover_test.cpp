// Every special move of every fighter is seen: launched from a pad script on the
// debug select against an idle opponent (the moves sheet's table and scripts),
// within its first 90 frames its own draws (effects, effect models, polygons,
// lines; not the fighters' models, not the stage) are seen on a visible share of
// the screen, on a night stage and on a bright day stage. Seen means: a cell of
// the screen the move's draws cover (counted from the triangles and lines they
// record into the frame's command buffer) whose colour differs visibly from the
// same cell in the next frame drawn without them (moveSheetPlay,
// moveCoverSeen), so a dark picture on the night or a faint one on the day sky
// does not count. The cells seen before the command (a fighter's companion, a
// set-up standing where it stood) are left out. Every move's command starts
// its action; a move the table gives no picture of its own prints why.
//
// Each move is a game of its own from the boot (about 150 frames to the fight
// and up to 100 more, up to 20 of them drawn) on each of the two stages, one
// test per fighter, so that CTest runs them side by side. A move's play ends
// as soon as it is seen, and a move unseen on the first stage is not played on
// the second, which cannot change the outcome; the shares printed are then
// lower bounds (the moves sheet plays every frame and prints the largest).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "state/records.h"
#include "state/world.h"
#include "support/game_session.h"
#include "support/game_state.h"
#include "tools/moveSheet.h"

namespace moves_cover_test {

namespace {

// A move whose draws are seen on less than this share of the screen (about a
// patch of 40 x 40 pixels) is not seen.
constexpr double kSeen = 0.005;

// Moves still below the share on one of the stages at least, each with what is
// seen of it now; the list may only shrink (a listed move seen on both stages
// fails the test, to be struck off).
struct Faint {
    int fighter;
    const char* name;
};
constexpr std::array<Faint, 0> kStillFaint{};

bool stillFaint(int fighter, const char* name) {
    return std::any_of(std::begin(kStillFaint), std::end(kStillFaint), [&](const Faint& f) {
        return f.fighter == fighter && std::string(f.name) == name;
    });
}

// The night stage and the day stage of the debug select.
constexpr int kStages[] = {13, 5};

class MovesCover : public kstest::GameSession, public ::testing::WithParamInterface<int> {
protected:
    // The largest share the move's draws are seen on in the frames after its
    // command, the cells seen before it left out; -1 when the game did not
    // reach the fight. *started: player 1 reached the move's action.
    double play(int fighter, int stage, const MOVE_SHEET_MOVE& m, bool* started) {
        MOVE_SHEET_RUNNER run;
        run.start = [this](std::function<bool(uint32_t)> drawn) {
            KS_OPTIONS opt;
            opt.devScreen = "select";
            opt.drawnFrames = std::move(drawn);
            return start(opt);
        };
        run.step = [this] { return runFrames(1) == 1 ? ksFrameNo : 0u; };
        run.stop = [this] {
            shutdownGame();
            kstest::resetGameState();
        };
        run.enough = kSeen;  // the test asks only whether it is seen
        double share = 0.0;
        std::string err;
        return moveSheetPlay(fighter, stage, m, run, &share, started, &err) ? share : -1.0;
    }
};

TEST_P(MovesCover, EverySpecialMoveIsSeen) {
    const int fighter = GetParam();
    for (const MOVE_SHEET_MOVE& m : moveSheetMoves(fighter)) {
        if (m.noPicture) {
            std::printf("%-20s no picture of its own: %s\n", m.name, m.noPicture);
            continue;
        }
        double least = 1.0;
        for (int stage : kStages) {
            bool started = false;
            const double share = play(fighter, stage, m, &started);
            ASSERT_GE(share, 0.0) << m.name << ": the game did not reach the fight on stage " << stage;
            EXPECT_TRUE(started) << m.name << ": its command did not start the move on stage " << stage;
            std::printf("%-20s stage %2d: seen on %5.2f %%\n", m.name, stage, share * 100.0);
            least = std::min(least, share);
            if (least < kSeen) break;  // unseen on one stage: the other cannot change the outcome
        }
        if (stillFaint(fighter, m.name))
            EXPECT_LT(least, kSeen) << m.name << " is seen on both stages now: strike it off kStillFaint";
        else
            EXPECT_GE(least, kSeen) << m.name << " is seen on only " << least * 100.0 << " % of the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Fighters, MovesCover, ::testing::Range(0, FIGHTER_NUM));

}  // namespace

}  // namespace moves_cover_test
