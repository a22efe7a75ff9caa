/*
 * Writes the pad lines that take players through the select screen, and lends out fighter unlocks
 * while it is up. SelectOpener::step moves one way, from waiting to opened to closed, so a second
 * select screen is left alone. The flags are saved on opening and restored on closing.
 */
#include "support/select_screen.h"

#include <cstdio>

#include "game/Plsel.h"
#include "game/mother.h"
#include "runtime/di.h"
#include "state/records.h"
#include "state/world.h"

namespace kstest {

std::string selectPresses(uint32_t from, bool p1, bool p2) {
    std::string s;
    char line[64];
    // Each press is released one frame later, so every tap is a new press: from 130, presses fall
    // on 132, 134 and so on to 218.
    for (uint32_t f = from + 2; f < from + kSelectPressFrames; f += 2) {
        std::snprintf(line, sizeof line, "%u %04x %04x\n%u 0 0\n", f, p1 ? unsigned(PAD_WEAK) : 0u,
                      p2 ? unsigned(PAD_WEAK) : 0u, f + 1);
        s += line;
    }
    return s;
}

std::string joinAndSelect(uint32_t joinFrame, bool both) {
    char head[96];
    std::snprintf(head, sizeof head, "0 0 0\n%u 0040 %s\n%u 0 0\n", joinFrame, both ? "0040" : "0", joinFrame + 1);
    return head + selectPresses(joinFrame, true, both);
}

void SelectOpener::step() {
    int8_t* flags[3] = {&selRavoFlag, &selSolenFlag, &selZhalFlag};
    const int32_t fighters[3] = {FT_RAVO, FT_SOLEN, FT_ZHAL};
    if (!opened_ && gameFlag == -1 && !playerSelectFlag) {
        // The screen's first frame has run; its lock table is built on the next.
        opened_ = true;
        for (int i = 0; i < 3; ++i) {
            saved_[i] = *flags[i];
            if (want_[0] == fighters[i] || want_[1] == fighters[i]) *flags[i] = 1;
        }
        return;
    }
    if (opened_ && !closed_ && playerSelectFlag) {
        for (int s = 0; s < 2; ++s) {
            const PL_DATA* pl = s ? &pl2data : &pl1data;
            // A side with a nonzero controller is not waited for.
            if (pl->controller == 0 && decidePlayer[s] != 2) return;
        }
        closed_ = true;
        for (int i = 0; i < 3; ++i) *flags[i] = saved_[i];
    }
}

}  // namespace kstest
