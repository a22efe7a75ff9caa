// A whole game played from a pad script, the way a player starts one: GameSession
// with player 1 pressing start in the attract pass and choosing FT_RAVO on the
// select screen (the command line's fighter choice puts the cursor there; the
// fixture opens a locked fighter for the screen, support/select_screen.h)
// against the CPU playing FT_FENRO, standing still unless the
// test clears thinkTest.standStill (player 2 may join as a second person
// instead), the first match without the barrier's build, and the test's
// pad script timed from the fight: the script's frame 60 is the first fighting
// frame of the first round, as if the round had begun at frame 0 with a 60-frame
// intro.
#pragma once

#include <cstdint>
#include <string>

#include "state/records.h"
#include "support/game_session.h"

namespace kstest {

class MatchSession : public GameSession {
protected:
    void SetUp() override;
    // Starts the game, joins, plays up to the first round's READY (fight time -39)
    // and from there on feeds `script` ("frame p1 p2" lines in fight time).
    // `frames` is not used.
    void play(const std::string& script, long frames = 2000);
    // Runs up to fight-time frame `n`.
    void until(uint32_t n);
    // Player 1 played by the CPU as well from now on: his input process replaced
    // by the opponent's, as the demo match has them.
    static void bothCpu();
    // The same, drawing the frames whose picture is presented then (at least
    // two frames must be left to run).
    void untilToLook(uint32_t n);
    // Game frame of fight-time frame n.
    uint32_t gameFrame(uint32_t n) const { return n + shift_; }

    int32_t fighter[2] = {0, 11};  // player 1's fighter; player 2's (the CPU's, or the second person's)
    bool secondPerson = false;     // player 2 joins too: a match between two people

private:
    uint32_t shift_ = 0;
};

// A match of player 1's fighter `who` against Ravo, played by a second person
// who stands still unless the script moves him: the fixture of a fighter's
// special moves checked in a whole game.
class SpecialsGame : public MatchSession {
protected:
    explicit SpecialsGame(int who) : who_(who) {}
    void SetUp() override;
    // Player 1's live slots of `row`: how many, and the first (null: none).
    static int count(int row);
    static FA_DATA* slotOf(int row);
    // Player 1's gauge full.
    static void fullGauge();

private:
    int who_;
};

// The fight-time frame of the first fighting frame.
constexpr uint32_t kFightStart = 60;
// Frames of READY and GO before the fight.
constexpr uint32_t kReadyFrames = 100;
// The attract frame on which MatchSession's players press start.
constexpr uint32_t kJoinFrame = 130;

// Pad-script lines "frame p1 p2" with player 2 idle: player 1's word `down` on
// every `every`-th frame from `from` until before `to`, and `up` on the frame
// after each.
std::string padTaps(int from, int to, int every, uint16_t down, uint16_t up);
// The same script with every frame number moved by `by`.
std::string shiftScript(const std::string& script, long by);

// Player 1's special commands for a fighter standing on the right, facing left.
enum PadCommand { C466, C66, C236, C46 };
// The pad lines of a command entered from frame `at` with `button` on its last
// step: back, forward, forward (466); forward twice (66); the upper half circle
// from forward round to back (236); back, forward (46). Player 2 idle.
std::string padCommand(int at, PadCommand c, uint16_t button);

}  // namespace kstest
