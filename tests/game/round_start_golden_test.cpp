// The start of a first match as a player sees it, in the whole game from a pad
// script (a join in the attract pass, Dorak chosen, the CPU's first opponent):
// the flash sweeps crossing the barrier's faces as the cube completes, glints
// of light behind the fighters; and READY tumbling in over the fight, its letters
// chrome from behind as from the front. Two frames drawn, golden pictures under
// tests/game/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mother.h"
#include "game/modelmes.h"
#include "platform/headless/headless.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "support/game_session.h"
#include "support/golden_bmp.h"
#include "support/select_screen.h"

namespace round_start_golden_test {
namespace {

class RoundStart : public kstest::GameSession {
protected:
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            runFrames(1);
        }
        return done();
    }
    void check(const char* name) {
        int w = 0, h = 0;
        const std::vector<uint16_t>& f = plat::headless::presentedFrame(&w, &h);
        ASSERT_EQ(size_t(w) * size_t(h), f.size());
        const kstest::GoldenCheck g = kstest::checkGoldenFrame(std::string("tests/game/") + name, f.data(), w, h);
        if (g.result != kstest::GoldenResult::Written) {
            EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
        }
    }
};

TEST_F(RoundStart, SweepsAndReadyAsAPlayerSeesThem) {
    KS_OPTIONS opt;
    opt.fighters[0] = 2;  // Dorak
    ASSERT_TRUE(start(opt));
    std::string err;
    ASSERT_TRUE(padScriptParse(kstest::joinAndSelect(130), "test", &err)) << err;
    // The cube complete: five sweeps start together over faces 5 to 1.
    ASSERT_TRUE(runUntil([] { return TSCountActiveProcess(PROC_KEKKAI_FLUSH) >= 5; }, 900));
    runFramesToLook(15);
    check("golden_round_start_sweeps.bmp");
    // READY half way round its first turn, seen from behind.
    ASSERT_TRUE(runUntil([] { return TSCountActiveProcess(PROC_MODEL_MES) > 0; }, 300));
    EXPECT_EQ(mmConnect.kind, MM_READY);
    runFramesToLook(10);
    check("golden_round_start_ready.bmp");
}

}  // namespace
}  // namespace round_start_golden_test
