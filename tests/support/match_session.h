// A whole game played from a pad script: GameSession with the stand-in pair
// FT_RAVO (player 1) against FT_FENRO (player 2), the fight starting at once
// (no barrier cube building itself first), a pad script written into the run
// folder, and a step to a given frame.
#pragma once

#include <cstdint>
#include <string>

#include "support/game_session.h"

namespace kstest {

class MatchSession : public GameSession {
protected:
    void SetUp() override;
    // Starts the game with `script` as its pad script ("frame p1 p2" lines),
    // running at most `frames` frames.
    void play(const std::string& script, long frames = 2000);
    // Runs up to frame `n` (counted from 0).
    void until(uint32_t n);
};

// Pad-script lines "frame p1 p2" with player 2 idle: player 1's word `down` on
// every `every`-th frame from `from` until before `to`, and `up` on the frame
// after each.
std::string padTaps(int from, int to, int every, uint16_t down, uint16_t up);

}  // namespace kstest
