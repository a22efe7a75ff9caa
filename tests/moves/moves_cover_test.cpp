// Every special move of every fighter is seen: launched from a pad script on the
// debug select against an idle opponent (the moves sheet's table and scripts),
// within its first 90 frames its own draws (effects, effect models, polygons,
// lines; not the fighters' models, not the stage) cover a visible share of the
// screen, counted from the triangles and lines they record into the frame's
// command buffer (moveCoverShare) with no pixel drawn. The share before the
// command (a fighter's companion, say) is taken off.
//
// Each move is a game of its own from the boot (about 150 frames to the fight
// and 100 more), one test per fighter, so that CTest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/state/world.h"
#include "player/state/records.h"
#include "runtime/PadScript.h"
#include "runtime/mainx.h"
#include "support/game_session.h"
#include "support/game_state.h"
#include "tools/moveSheet.h"

namespace moves_cover_test {

namespace {

// A move whose draws cover less than this share of the screen is not seen.
constexpr double kSeen = 0.01;

// Moves still below the share, each with what is seen of it now; the list may
// only shrink (a listed move that is seen fails the test, to be struck off).
struct Faint {
    int fighter;
    const char* name;
};
constexpr Faint kStillFaint[] = {
    {FT_RAVO, "NOVA SHOT"},           // the stance's flame at his hand; no shot seen leaving it
    {FT_VORLASH, "BUTCHER GRAB"},     // at range: the grab misses, nothing of its own is drawn
    {FT_VORLASH, "ASTEROID FIELD"},   // small dark rocks round him
    {FT_LIREL, "SUPER DASH"},         // a dash: his own model only
    {FT_IKARUMI, "NEGATIVE GRAB"},    // at range: the grab misses, nothing of its own is drawn
    {FT_NESSA, "BELL RING"},          // the fairy, a speck flying out
    {FT_NESSA, "BELL FOLLOW"},        // the fairy's burst far off
};

bool stillFaint(int fighter, const char* name) {
    return std::any_of(std::begin(kStillFaint), std::end(kStillFaint), [&](const Faint& f) {
        return f.fighter == fighter && std::string(f.name) == name;
    });
}

class MovesCover : public kstest::GameSession, public ::testing::WithParamInterface<int> {
protected:
    // The largest share the move's draws cover in one of the 90 frames after its
    // command, less the share of the frame before it.
    double play(int fighter, const MOVE_SHEET_MOVE& m) {
        KS_OPTIONS opt;
        opt.devScreen = "select";
        if (!start(opt)) return -1.0;
        std::string err;
        const int opponent = fighter == FT_FENRO ? FT_RAVO : FT_FENRO;
        if (!padScriptParse(moveSheetSelect(20, fighter, opponent, 0), "select", &err)) return -1.0;
        for (int i = 0; i < 3000 && playFlag != 1; ++i) runFrames(1);
        if (playFlag != 1) return -1.0;
        runFrames(10);
        const uint32_t at = ksFrameNo + 1;
        std::string script = "0 0 0\n";
        uint32_t cmd = at;
        const auto& list = moveSheetMoves(fighter);
        if (m.setup >= 0) {
            const MOVE_SHEET_MOVE& s = list[size_t(m.setup)];
            script += moveSheetCommand(at, s.cmd, s.button);
            cmd = at + uint32_t(m.setupFrames);
        }
        uint32_t end = 0;
        script += moveSheetCommand(cmd, m.cmd, m.button, &end);
        if (!padScriptParse(script, "command", &err)) return -1.0;
        moveCoverStart();
        double before = 0.0, most = 0.0;
        while (ksFrameNo <= end + 90) {
            pl1data.gauge = pl1data.gaugeCap = 1000;
            moveCoverClear();
            if (runFrames(1) != 1) break;
            if (ksFrameNo < end)
                before = moveCoverShare();
            else
                most = std::max(most, moveCoverShare() - before);
        }
        moveCoverStop();
        shutdownGame();
        kstest::resetGameState();
        return most;
    }
};

TEST_P(MovesCover, EverySpecialMoveIsSeen) {
    const int fighter = GetParam();
    for (const MOVE_SHEET_MOVE& m : moveSheetMoves(fighter)) {
        if (m.noPicture) continue;  // the table says why
        const double share = play(fighter, m);
        ASSERT_GE(share, 0.0) << m.name << ": the game did not reach the move";
        if (stillFaint(fighter, m.name))
            EXPECT_LT(share, kSeen) << m.name << " is seen now: strike it off kStillFaint";
        else
            EXPECT_GE(share, kSeen) << m.name << " covers " << share * 100.0 << " % of the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Fighters, MovesCover, ::testing::Range(0, FIGHTER_NUM));

}  // namespace

}  // namespace moves_cover_test
