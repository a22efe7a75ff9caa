#include "support/match_session.h"

#include <cstdio>
#include <sstream>

#include "game/mother.h"
#include "player/player.h"
#include "runtime/PadScript.h"
#include "runtime/mainx.h"

namespace kstest {

void MatchSession::SetUp() {
    GameSession::SetUp();
    motherTest.barrierShow = 0;  // the scripts count frames from a fight that starts at once
}

void MatchSession::play(const std::string& script, long) {
    motherTest.enemy = fighter[1];
    char join[96];
    std::snprintf(join, sizeof join, "0 0 0\n%u 0040 %s\n%u 0 0\n", kJoinFrame, secondPerson ? "0040" : "0",
                  kJoinFrame + 1);
    KS_OPTIONS opt;
    opt.fighters[0] = fighter[0];
    opt.fighters[1] = fighter[1];
    ASSERT_TRUE(start(opt));
    std::string err;
    ASSERT_TRUE(padScriptParse(join, "join", &err)) << err;
    // The first round's READY and GO: the fight begins 100 frames after them.
    for (int i = 0; i < 4000 && playFlag != -1; ++i) runFrames(1);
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
