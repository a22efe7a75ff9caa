// The attract sequence in the whole game, headless from the boot: the notice,
// the sign, the titles and the ranking of two passes checked every 100 frames by
// the presented picture and the attract state against
// tests/game/attract_checksums.txt (KS_UPDATE_GOLDEN=1 writes it anew), and a
// join during the second title, which ends the loop on its frame.
// Why it is long (about 1,900 frames): it is the only check of the passes as the
// frame loop runs them; the opening fight, the lesson and the demo match are cut
// to a few frames each here (they have their own tests and would cost thousands),
// and only the checkpoints are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "game/demo.h"
#include "game/mother.h"
#include "platform/headless/headless.h"
#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/world.h"
#include "support/checksum_file.h"
#include "support/effect_data.h"
#include "support/game_session.h"
#include "support/select_screen.h"

namespace attract_game_test {

namespace {

using kstest::kFnvBasis;
using kstest::fnv;

int shortOpening(int) {
    attractDemoFlag = 1;
    TSNextProcess(10);
    return 0;
}
void noLesson() {}
void shortDemo() {
    goFadeIn(30);
    TSNextProcess(60);
    goFadeOut(30);
    TSNextProcess(30);
    killGameProcesses();
    game2Demo();
}

constexpr int kEvery = 100;

using AttractGame = kstest::GameSession;

TEST_F(AttractGame, TwoPassesShowTheStoredFramesAndAJoinEndsTheLoopAtOnce) {
    // The sprite font, so that the notice and the title's lines show.
    for (const char* name : {"ascii384.bin", "ascii01a.3df", "ascii01b.3df"})
        std::filesystem::copy_file(kstest::storyDataDir() + "/BIN/" + name, data.path() + "/BIN/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    attractSteps.opening = shortOpening;
    attractSteps.teach = noLesson;
    attractSteps.demo = shortDemo;
    KS_OPTIONS opt;
    opt.drawnFrames = [](uint32_t frame) { return (frame + 1) % kEvery == kEvery - 1; };
    ASSERT_TRUE(start(opt));
    std::string err;
    ASSERT_TRUE(padScriptParse("0 0 0\n", "idle", &err)) << err;

    std::ostringstream got;
    int titleOfPass2 = -1;
    for (int f = 0; f < 4000 && titleOfPass2 < 0; ++f) {
        ASSERT_EQ(runFrames(1), 1);
        if (demoCount == 2 && titleOfPass2 < 0 && TSCountActiveProcess(PROC_FADE_IN)) titleOfPass2 = f;
        if (f % kEvery != kEvery - 1) continue;
        int w = 0, h = 0;
        const std::vector<uint16_t>& picture = plat::headless::presentedFrame(&w, &h);
        uint64_t state = fnv(kFnvBasis, &demoCount, sizeof demoCount);
        state = fnv(state, &attractDemoFlag, sizeof attractDemoFlag);
        state = fnv(state, &gameFlag, sizeof gameFlag);
        char line[96];
        std::snprintf(line, sizeof line, "%04d %016llx %016llx\n", f,
                      static_cast<unsigned long long>(fnv(kFnvBasis, picture.data(), picture.size() * 2)),
                      static_cast<unsigned long long>(state));
        got << line;
    }
    ASSERT_GE(titleOfPass2, 0) << "the second pass's title";
    EXPECT_EQ(canNotStart, 0);

    // A join 200 frames into the title ends the loop on that frame; the pass
    // count stays for the next attract entry.
    for (int i = 0; i < 200; ++i) runFrames(1);
    const uint32_t join = ksFrameNo + 2;
    ASSERT_TRUE(padScriptParse(kstest::joinAndSelect(join), "join", &err)) << err;
    for (int i = 0; i < 10 && gameFlag != -1; ++i) runFrames(1);
    EXPECT_EQ(gameFlag, -1);
    EXPECT_EQ(ksFrameNo, join + 1) << "joined on the frame start was pressed";
    EXPECT_EQ(TSCountActiveProcess(PROC_DEMO), 0);
    EXPECT_EQ(demoCount, 2);

    const std::string golden = std::string(KS_SOURCE_DIR) + "/tests/game/attract_checksums.txt";
    if (kstest::writeOrCompareChecksums(golden, "# frame picture-hash state-hash (tests/game/attract_game_test.cpp)",
                                        got.str()))
        GTEST_SKIP() << "wrote " << golden;
}

}  // namespace

}  // namespace attract_game_test
