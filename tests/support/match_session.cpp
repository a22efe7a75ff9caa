#include "support/match_session.h"

#include <cstdio>
#include <sstream>

#include "ai/Think.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/PadScript.h"
#include "runtime/mainx.h"
#include "support/select_screen.h"

namespace kstest {

void MatchSession::SetUp() {
    GameSession::SetUp();
    motherTest.barrierShow = 0;  // the scripts count frames from a fight that starts at once
    thinkTest.standStill = 1;    // the CPU side stands by; a test that fights it sets 0
}

void MatchSession::play(const std::string& script, long) {
    motherTest.enemy = fighter[1];
    const std::string join = joinAndSelect(kJoinFrame, secondPerson);
    SelectOpener opener(fighter[0], secondPerson ? fighter[1] : -1);
    KS_OPTIONS opt;
    opt.fighters[0] = fighter[0];
    opt.fighters[1] = fighter[1];
    ASSERT_TRUE(start(opt));
    std::string err;
    ASSERT_TRUE(padScriptParse(join, "join", &err)) << err;
    // Through the select screen to the first round's READY and GO: the fight
    // begins 100 frames after them.
    for (int i = 0; i < 4000 && playFlag != -1; ++i) {
        opener.step();
        runFrames(1);
    }
    ASSERT_EQ(playFlag, -1) << "the first round begins";
    shift_ = ksFrameNo - 1 + kReadyFrames - kFightStart;
    ASSERT_TRUE(padScriptParse(shiftScript(script, long(shift_)), "test", &err)) << err;
}

void MatchSession::until(uint32_t n) {
    const uint32_t target = gameFrame(n);
    if (ksFrameNo < target) runFrames(int(target - ksFrameNo));
    ASSERT_EQ(ksFrameNo, target);
}

void MatchSession::untilToLook(uint32_t n) {
    const uint32_t target = gameFrame(n);
    ASSERT_GE(target, ksFrameNo + 2) << "too late to draw the picture of fight frame " << n;
    runFramesToLook(int(target - ksFrameNo));
    ASSERT_EQ(ksFrameNo, target);
}

std::string padTaps(int from, int to, int every, uint16_t down, uint16_t up) {
    std::string s;
    char line[48];
    for (int f = from; f < to; f += every) {
        std::snprintf(line, sizeof line, "%d %04x 0\n%d %04x 0\n", f, down, f + 1, up);
        s += line;
    }
    return s;
}

std::string shiftScript(const std::string& script, long by) {
    std::istringstream in(script);
    std::string line, out;
    while (std::getline(in, line)) {
        long frame = 0;
        char rest[128] = {};
        if (std::sscanf(line.c_str(), "%ld %127[^\n]", &frame, rest) != 2) {
            out += line + "\n";
            continue;
        }
        out += std::to_string(frame + by) + " " + rest + "\n";
    }
    return out;
}

}  // namespace kstest
