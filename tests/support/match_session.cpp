#include "support/match_session.h"

#include <cstdio>
#include <fstream>

#include "game/mother.h"
#include "player/player.h"
#include "runtime/mainx.h"

namespace kstest {

void MatchSession::SetUp() {
    GameSession::SetUp();
    matchFighter[0] = FT_RAVO;
    matchFighter[1] = FT_FENRO;
    matchBarrierShow = 0;  // the scripts count frames from a fight that starts at once
}

void MatchSession::play(const std::string& script, long frames) {
    const std::string path = run.file("pads.txt");
    std::ofstream(path) << script;
    KS_OPTIONS opt;
    opt.frames = frames;
    opt.padScript = path;
    ASSERT_TRUE(start(opt));
}

void MatchSession::until(uint32_t n) {
    if (ksFrameNo < n) runFrames(int(n - ksFrameNo));
    ASSERT_EQ(ksFrameNo, n);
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

}  // namespace kstest
