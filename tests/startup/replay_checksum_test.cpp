// A whole game replayed from a pad script and checked against stored checksums:
// every 50 frames the presented picture and both fighters' state are hashed and
// compared with tests/startup/replay_checksums.txt. Any change to what the game
// does with the same input shows here, at the first checkpoint that differs.
// When a change of behaviour is intended, KS_UPDATE_GOLDEN=1 writes the file anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/mother.h"
#include "platform/headless/headless.h"
#include "player/player.h"
#include "runtime/mainx.h"
#include "support/game_session.h"

namespace {

// Player 1 (Ravo, human) against the stand-in CPU (Fenro): the opening with the
// entrance and the barrier's build, then guarding, the barrier, the charge,
// dashes, combos, a catch and its throw, and flight in every direction.
constexpr const char* kScript = R"(0 0 0
400 0080 0
430 4080 0
431 6080 0
432 2080 0
433 3080 0
434 1080 0
435 9080 0
436 8080 0
437 c080 0
438 0080 0
470 0 0
480 00b0 0
540 0 0
550 1030 0
552 0 0
590 0030 0
591 0 0
603 0010 0
604 0 0
640 0010 0
641 0 0
646 0010 0
647 0 0
654 0020 0
655 0 0
700 0010 0
701 0 0
707 0020 0
708 0 0
750 0090 0
751 0 0
900 8000 0
930 9000 0
960 1000 0
990 3000 0
1020 2000 0
1050 6000 0
1080 4000 0
1110 c000 0
1140 0 0
1180 0020 0
1181 0 0
)";

constexpr int kFrames = 1300;
constexpr int kEvery = 50;

uint64_t fnv(uint64_t h, const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}

constexpr uint64_t kFnvBasis = 14695981039346656037ull;

uint64_t fighterHash(uint64_t h, const PL_DATA& pl) {
    h = fnv(h, &pl.posX, sizeof pl.posX);
    h = fnv(h, &pl.posY, sizeof pl.posY);
    h = fnv(h, &pl.posZ, sizeof pl.posZ);
    h = fnv(h, &pl.rotY, sizeof pl.rotY);
    h = fnv(h, &pl.vital, sizeof pl.vital);
    h = fnv(h, &pl.gauge, sizeof pl.gauge);
    h = fnv(h, &pl.action, sizeof pl.action);
    h = fnv(h, &pl.status, sizeof pl.status);
    return h;
}

// The game's own matches (the match flow's start values: Ravo, human, against
// Fenro, the computer, 2 rounds of 3600 frames).
using ReplayChecksum = kstest::GameSession;

TEST_F(ReplayChecksum, TheSameScriptGivesTheStoredFrames) {
    const std::string path = run.file("pads.txt");
    std::ofstream(path) << kScript;
    KS_OPTIONS opt;
    opt.frames = kFrames + 10;
    opt.padScript = path;
    ASSERT_TRUE(start(opt));

    std::ostringstream got;
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(runFrames(1), 1) << "the game stopped at frame " << f;
        if (f % kEvery != kEvery - 1) continue;
        int w = 0, h = 0;
        const std::vector<uint16_t>& frame = plat::headless::presentedFrame(&w, &h);
        ASSERT_EQ(frame.size(), size_t(w) * size_t(h));
        const uint64_t picture = fnv(kFnvBasis, frame.data(), frame.size() * sizeof(uint16_t));
        const uint64_t state = fighterHash(fighterHash(kFnvBasis, pl1data), pl2data);
        char line[96];
        std::snprintf(line, sizeof line, "%04d %016llx %016llx\n", f, static_cast<unsigned long long>(picture),
                      static_cast<unsigned long long>(state));
        got << line;
    }

    const std::string golden = std::string(KS_SOURCE_DIR) + "/tests/startup/replay_checksums.txt";
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        std::ofstream(golden) << "# frame picture-hash state-hash (tests/startup/replay_checksum_test.cpp)\n"
                              << got.str();
        GTEST_SKIP() << "wrote " << golden;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in) << "missing " << golden << " (KS_UPDATE_GOLDEN=1 writes it)";
    std::string wantLine, gotLine;
    std::istringstream gotIn(got.str());
    while (std::getline(in, wantLine)) {
        if (wantLine.empty() || wantLine[0] == '#') continue;
        ASSERT_TRUE(std::getline(gotIn, gotLine)) << "fewer checkpoints than stored";
        ASSERT_EQ(gotLine, wantLine) << "the first checkpoint that differs (frame, picture, state); if the change "
                                        "is intended, run with KS_UPDATE_GOLDEN=1";
    }
    EXPECT_FALSE(std::getline(gotIn, gotLine)) << "more checkpoints than stored";
}

}  // namespace
