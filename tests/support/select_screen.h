// Going through the fighter select screen in whole-game tests, as a person does:
// start pressed in the attract, then the decide button tapped until the fighter
// under the cursor is chosen and, once the mode phase has run 25 frames, the
// mode (NORMAL) confirmed. The cursor starts on the command line's fighter
// (--fighters, KS_OPTIONS::fighters) when that fighter is unlocked.
#pragma once

#include <cstdint>
#include <string>

namespace kstest {

// Frames after the join frame within which the presses of selectPresses take a
// side through the screen (the intro, the portrait's arrival, the choice, the
// mode phase's 25 frames and the confirmation), with room to spare.
constexpr uint32_t kSelectPressFrames = 90;
// Frames from the join to the first frame of the match after the screen (the
// exit's 61 frames included); a script's next line may start from here.
constexpr uint32_t kSelectDoneFrames = kSelectPressFrames + 70;

// Pad-script lines (frame p1 p2): start at `joinFrame` for player 1 (and player 2
// when `both`), then the weak button tapped every other frame for the joined
// sides until joinFrame + kSelectPressFrames, and both pads idle after that.
std::string joinAndSelect(uint32_t joinFrame, bool both = false);
// Only the taps, from `from` (exclusive) for kSelectPressFrames frames, for the
// sides asked; a join or continue the script makes itself comes before.
std::string selectPresses(uint32_t from, bool p1, bool p2);

// The fighters a test names on the command line are opened for the select
// screen only while it offers them (call between frames of the game, every
// frame until the screen is over): locked Ravo, Solen or Zhal would leave the
// cursor on the side's start fighter. The unlock flags are put back once every
// person has chosen, so the routes and stages the match flow picks are those of
// the stored settings.
class SelectOpener {
public:
    SelectOpener(int32_t fighter1, int32_t fighter2) : want_{fighter1, fighter2} {}
    void step();

private:
    int32_t want_[2];
    bool opened_ = false, closed_ = false;
    int8_t saved_[3] = {};
};

}  // namespace kstest
