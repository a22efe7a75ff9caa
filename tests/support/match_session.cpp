/*
 * Drives a game from start-up through the select screen into a fight, then feeds it a pad script.
 * Scripts count in fight frames; play works out the offset to ksFrameNo once the first round
 * begins, and until and untilToLook run to a given fight frame. The string helpers build and move
 * script text, and the last fixture adds queries on the fa1data slots.
 */
#include "support/match_session.h"

#include <cstdio>
#include <sstream>
#include <vector>
#include <utility>

#include "ai/Think.h"
#include "game/mother.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "runtime/di.h"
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
    // With this offset, script frame kFightStart falls kReadyFrames after the last frame run.
    shift_ = ksFrameNo - 1 + kReadyFrames - kFightStart;
    ASSERT_TRUE(padScriptParse(shiftScript(script, long(shift_)), "test", &err)) << err;
}

void MatchSession::bothCpu() {
    pl1data.controller = 1;
    TSDealJob(PROC_PL_CTRL, TS_JOB_KILL);
    TSCreateProcess(PROC_THINK, 4096, 0, &pl1data);
}

void MatchSession::until(uint32_t n) {
    const uint32_t target = gameFrame(n);
    if (ksFrameNo < target) runFrames(int(target - ksFrameNo));
    // A frame already passed cannot be reached again, so a late call fails here.
    ASSERT_EQ(ksFrameNo, target);
}

void MatchSession::untilToLook(uint32_t n) {
    const uint32_t target = gameFrame(n);
    // runFramesToLook runs at least two frames, so a target only one frame ahead would be
    // overshot.
    ASSERT_GE(target, ksFrameNo + 2) << "too late to draw the picture of fight frame " << n;
    runFramesToLook(int(target - ksFrameNo));
    ASSERT_EQ(ksFrameNo, target);
}

// `to` is excluded: from 10 to 16 every 3 presses at 10 and 13 and releases at 11 and 14. `every`
// must be at least 2 for a release to come before the next press.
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
        // Lines without a leading frame number and a rest pass through unchanged. Moved by 300,
        // "12 0010 0" becomes "312 0010 0".
        if (std::sscanf(line.c_str(), "%ld %127[^\n]", &frame, rest) != 2) {
            out += line + "\n";
            continue;
        }
        out += std::to_string(frame + by) + " " + rest + "\n";
    }
    return out;
}

std::string padCommand(int at, PadCommand c, uint16_t button) {
    constexpr uint16_t kUL = PAD_UP | PAD_LEFT, kUR = PAD_UP | PAD_RIGHT;
    std::vector<std::pair<int, uint16_t>> steps;
    switch (c) {
    case C466: steps = {{0, PAD_LEFT}, {2, PAD_RIGHT}, {4, 0}, {6, PAD_RIGHT}, {7, uint16_t(PAD_RIGHT | button)}}; break;
    case C66: steps = {{0, PAD_RIGHT}, {1, 0}, {3, PAD_RIGHT}, {4, uint16_t(PAD_RIGHT | button)}}; break;
    case C236:
        steps = {{0, PAD_RIGHT}, {1, kUR}, {2, PAD_UP}, {3, kUL}, {4, PAD_LEFT}, {5, uint16_t(PAD_LEFT | button)}};
        break;
    case C46: steps = {{0, 0}, {1, PAD_LEFT}, {3, PAD_RIGHT}, {4, uint16_t(PAD_RIGHT | button)}}; break;
    }
    std::string s;
    char line[48];
    for (const auto& [f, pad] : steps) {
        std::snprintf(line, sizeof line, "%d %04x 0\n", at + f, pad);
        s += line;
    }
    // Lets go of everything one frame after the button: C66 at 100 presses it at 104 and releases
    // at 105.
    std::snprintf(line, sizeof line, "%d 0 0\n", at + steps.back().first + 1);
    return s + line;
}

void SpecialsGame::SetUp() {
    MatchSession::SetUp();
    // Set before the test calls play, which reads the fighters and secondPerson.
    fighter[0] = who_;
    fighter[1] = FT_RAVO;
    secondPerson = true;
}

int SpecialsGame::count(int row) {
    int n = 0;
    for (const FA_DATA& fa : fa1data)
        if (fa.status && fa.move == row) ++n;
    return n;
}

// Gives the first match in array order, or null when no live slot has this move.
FA_DATA* SpecialsGame::slotOf(int row) {
    for (FA_DATA& fa : fa1data)
        if (fa.status && fa.move == row) return &fa;
    return nullptr;
}

void SpecialsGame::fullGauge() { pl1data.gauge = pl1data.gaugeCap = 1000; }

}  // namespace kstest
