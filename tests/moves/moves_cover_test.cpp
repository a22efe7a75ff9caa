// Every special move of every fighter is seen: launched from a pad script on the
// debug select against an idle opponent (the moves sheet's table and scripts),
// within the frames it is watched (its first 90, or those of its table's later
// window) its own draws (effects, effect models, polygons,
// lines; not the fighters' models, not the stage, not the arena barrier's
// flashes) are seen as a person sees them, on a night stage, a bright day stage
// and the black stage. Seen means (moveSheetPlay, moveCoverSeen, moveCoverIsSeen):
// in one of the frames drawn, the cells of the screen the move's draws cover
// (counted from the triangles and lines they record into the frame's command
// buffer) take a step of lightness against the same cells of the next frame
// drawn without them that a person notices, weighed by the step so that a large
// faint wash counts for little, on a large enough share of the screen, and the
// strongest patch of them stands out from the stage by a clear step. The cells
// seen before the command (a fighter's companion, a set-up standing where it
// stood) are left out. Every move's command starts its action. A move the table
// gives no picture of its own prints why and is held to its fighter's figure
// instead: the pose, lunge or dash that carries it.
//
// Each move is a game of its own from the boot (about 150 frames to the fight
// and up to 100 more, up to 36 of them drawn) on each stage, one test per
// fighter, so that CTest runs them side by side. A move's play ends as soon as
// it is seen, and a move unseen on one stage is not played on the next, which
// cannot change the outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "state/records.h"
#include "state/world.h"
#include "support/game_session.h"
#include "support/game_state.h"
#include "tools/moveSheet.h"

namespace moves_cover_test {

namespace {

// The night stage, the day stage and the black stage of the debug select.
constexpr int kStages[] = {12, 5, 0};

class MovesCover : public kstest::GameSession, public ::testing::WithParamInterface<int> {
protected:
    // What is seen of the move in its most visible frame after its command, the
    // cells seen before it left out; false when the game did not reach the
    // fight. *started: player 1 reached the move's action.
    bool play(int fighter, int stage, const MOVE_SHEET_MOVE& m, MOVE_COVER_SEEN* seen, bool* started) {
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
        run.untilSeen = true;  // the test asks only whether it is seen
        std::string err;
        return moveSheetPlay(fighter, stage, m, run, seen, started, &err);
    }
};

TEST_P(MovesCover, EverySpecialMoveIsSeen) {
    const int fighter = GetParam();
    for (const MOVE_SHEET_MOVE& m : moveSheetMoves(fighter)) {
        if (m.noPicture) std::printf("%-20s no picture of its own: %s\n", m.name, m.noPicture);
        bool everywhere = true;
        std::string where;
        for (int stage : kStages) {
            MOVE_COVER_SEEN seen;
            bool started = false;
            ASSERT_TRUE(play(fighter, stage, m, &seen, &started))
                << m.name << ": the game did not reach the fight on stage " << stage;
            EXPECT_TRUE(started) << m.name << ": its command did not start the move on stage " << stage;
            char line[160];
            std::snprintf(line, sizeof line, "stage %2d: share %5.2f %%, contrast %3.0f, figure %5.2f %%", stage,
                          seen.share * 100.0, seen.contrast, seen.motion * 100.0);
            std::printf("%-20s %s\n", m.name, line);
            where += std::string("\n  ") + line;
            if (!moveCoverIsSeen(seen, m.noPicture != nullptr)) {
                everywhere = false;
                break;  // unseen on one stage: the others cannot change the outcome
            }
        }
        EXPECT_TRUE(everywhere) << m.name << " is not seen:" << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Fighters, MovesCover, ::testing::Range(0, FIGHTER_NUM));

// ---- what a person sees, on made-up frames ------------------------------------------------

constexpr int kW = 640, kH = 480, kCellsX = kW / 4, kCellsY = kH / 4;

uint16_t rgb565(int r, int g, int b) { return uint16_t(((r * 31 / 255) << 11) | ((g * 63 / 255) << 5) | (b * 31 / 255)); }

struct Rect {
    int x, y, w, h;  // pixels, multiples of 4
};

// A frame of one colour with a rectangle of another.
std::vector<uint16_t> frame(uint16_t back, Rect r, uint16_t front) {
    std::vector<uint16_t> f(size_t(kW) * kH, back);
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) f[size_t(y) * kW + x] = front;
    return f;
}

// The cells of a rectangle.
std::vector<uint8_t> cellsOf(Rect r) {
    std::vector<uint8_t> c(size_t(kCellsX) * kCellsY, 0);
    for (int cy = r.y / 4; cy < (r.y + r.h) / 4; ++cy)
        for (int cx = r.x / 4; cx < (r.x + r.w) / 4; ++cx) c[size_t(cy) * kCellsX + cx] = 1;
    return c;
}

TEST(MoveCoverLook, ABrightPictureIsSeenAndAFaintWashOrAColourOfTheStagesBrightnessIsNot) {
    const uint16_t night = rgb565(20, 24, 48), grey = rgb565(128, 128, 128);
    const Rect ball{300, 200, 64, 64}, spark{300, 200, 16, 16}, wash{0, 0, 640, 192};
    struct Case {
        const char* what;
        uint16_t back, front;
        Rect drawn, counted;
        bool seen;
    } cases[] = {
        {"a bright fireball of 64 x 64 on the night", night, rgb565(255, 200, 80), ball, ball, true},
        {"a white flash over the day's grey", grey, rgb565(255, 255, 255), ball, ball, true},
        {"a dark smoke ball over the day's grey", grey, rgb565(30, 20, 40), ball, ball, true},
        {"a spark of 16 x 16 on the night", night, rgb565(255, 255, 255), spark, spark, false},
        {"a faint violet wash over 40 % of the night", night, rgb565(60, 40, 90), wash, wash, false},
        {"a light wash over 40 % of the grey", grey, rgb565(150, 150, 150), wash, wash, false},
        {"a red as bright as the grey behind it", grey, rgb565(255, 0, 0), ball, ball, false},
        {"a fireball the move's draws do not cover", night, rgb565(255, 200, 80), ball, spark, false},
    };
    for (const Case& c : cases) {
        const MOVE_COVER_SEEN s =
            moveCoverLook(cellsOf(c.counted), frame(c.back, c.drawn, c.front), frame(c.back, c.drawn, c.back), kW, kH);
        EXPECT_EQ(moveCoverIsSeen(s, false), c.seen)
            << c.what << ": share " << s.share * 100.0 << " %, contrast " << s.contrast;
    }
}

TEST(MoveCoverLook, AWashCountsForLessThanItsAreaAndAStrongPatchForAll) {
    const uint16_t night = rgb565(20, 24, 48);
    const Rect wash{0, 0, 640, 192}, ball{300, 200, 64, 64};
    const MOVE_COVER_SEEN faint =
        moveCoverLook(cellsOf(wash), frame(night, wash, rgb565(70, 60, 110)), frame(night, wash, night), kW, kH);
    EXPECT_GT(faint.share, 0.0);
    EXPECT_LT(faint.share, 0.4 * 0.5) << "a faint wash counts for less than half of its 40 %";
    const MOVE_COVER_SEEN bright =
        moveCoverLook(cellsOf(ball), frame(night, ball, rgb565(255, 255, 255)), frame(night, ball, night), kW, kH);
    EXPECT_NEAR(bright.share, 64.0 * 64.0 / (640.0 * 480.0), 1e-6) << "a clear step counts in full";
    EXPECT_GT(bright.contrast, 80.0);
}

}  // namespace

}  // namespace moves_cover_test
