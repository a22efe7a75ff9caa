// A whole game replayed from a pad script and checked against stored checksums:
// every 50 frames the presented picture, both fighters' state and the match
// flow's are hashed and compared with tests/startup/replay_checksums.txt. Any change to what the game
// does with the same input shows here, at the first checkpoint that differs.
// When a change of behaviour is intended, KS_UPDATE_GOLDEN=1 writes the file anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "platform/headless/headless.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/reg.h"
#include "state/world.h"
#include "support/checksum_file.h"
#include "support/game_session.h"
#include "support/match_session.h"
#include "support/select_screen.h"

namespace replay_checksum_test {

namespace {

// A whole game, from the boot: player 1 presses start in the attract pass, takes
// Ravo on the select screen (opened for it; the command line puts the cursor on
// him) in NORMAL mode and plays him against the route's opponents, one round to win each match, 45-second
// rounds. The first match is won by knock-out (walking up and jabbing) and its
// victory shot skipped with start, the second by time after a few hits, and in
// the third the abort chord (guard, weak and strong on both pads) ends the game
// and the attract sequence comes back.
// Player 1's start in the attract pass and the select screen: the script's first
// lines. The screen puts kSelect frames between a join and its match (its first
// frame and 120 more with these presses); the lines after it are timed from the
// join as they were before the screen and moved by that much.
const std::string kJoin = kstest::joinAndSelect(200);
constexpr long kSelect = 120;

// Forward and a weak jab every 34 frames from `from` until `to`.
std::string jabs(int from, int to) {
    std::string s;
    char line[64];
    for (int f = from; f < to; f += 34) {
        std::snprintf(line, sizeof line, "%d 2000 0\n%d 0010 0\n%d 0 0\n", f, f + 8, f + 9);
        s += line;
    }
    return s;
}

std::string script() {
    std::string s = jabs(660, 1300);
    s += "1400 0040 0\n1401 0 0\n";
    s += jabs(1650, 1800);
    s += "5350 00b0 00b0\n5351 0 0\n";
    return kJoin + kstest::shiftScript(s, kSelect);
}

constexpr int kFrames = 5700 + kSelect;
constexpr int kEvery = 50;

using kstest::fnv;

using kstest::kFnvBasis;

uint64_t fighterHash(uint64_t h, const PL_DATA& pl) {
    h = fnv(h, &pl.posX, sizeof pl.posX);
    h = fnv(h, &pl.posY, sizeof pl.posY);
    h = fnv(h, &pl.posZ, sizeof pl.posZ);
    h = fnv(h, &pl.rotY, sizeof pl.rotY);
    h = fnv(h, &pl.vital, sizeof pl.vital);
    h = fnv(h, &pl.gauge, sizeof pl.gauge);
    h = fnv(h, &pl.action, sizeof pl.action);
    h = fnv(h, &pl.status, sizeof pl.status);
    h = fnv(h, &pl.fighter, sizeof pl.fighter);
    h = fnv(h, &pl.condition, sizeof pl.condition);
    h = fnv(h, &pl.roundsWon, sizeof pl.roundsWon);
    return h;
}

// The match flow's state: phases, timer, episode and stage.
uint64_t flowHash(uint64_t h) {
    h = fnv(h, &gameFlag, sizeof gameFlag);
    h = fnv(h, &playFlag, sizeof playFlag);
    h = fnv(h, &gameTimer, sizeof gameTimer);
    h = fnv(h, &episode, sizeof episode);
    h = fnv(h, &stageNumber, sizeof stageNumber);
    return h;
}

using ReplayChecksum = kstest::GameSession;

TEST_F(ReplayChecksum, TheSameScriptGivesTheStoredFrames) {
    thinkTest.standStill = 1;  // the script's knock-out and time win need an opponent that stands
    ASSERT_EQ(regLoadSetting(), 0);
    GameSetting[SET_VS_CPU] = 1;      // one round wins a match
    GameSetting[SET_TIME_LIMIT] = 1;  // 45 seconds
    ASSERT_EQ(regSaveSetting(), 0);
    const std::string path = run.file("pads.txt");
    std::ofstream(path) << script();
    KS_OPTIONS opt;
    opt.frames = kFrames + 10;
    opt.padScript = path;
    // Only the checkpoints' pictures are drawn: the one presented after loop
    // pass f is frame f - 1. Every other frame runs as it would if drawn.
    opt.drawnFrames = [](uint32_t frame) { return (frame + 1) % kEvery == kEvery - 1; };
    opt.fighters[0] = FT_RAVO;
    opt.fighters[1] = FT_FENRO;
    kstest::SelectOpener opener(FT_RAVO, -1);
    ASSERT_TRUE(start(opt));

    // The path the script takes.
    bool knockOut = false, timeOver = false, aborted = false;
    uint8_t lastEpisode = 0;
    std::ostringstream got;
    for (int f = 0; f < kFrames; ++f) {
        const int8_t wasGame = gameFlag, wasPlay = playFlag;
        opener.step();
        ASSERT_EQ(runFrames(1), 1) << "the game stopped at frame " << f;
        if (episode == 1 && koFlag) knockOut = true;
        if (episode == 2 && gameTimer < 0 && playFlag == 2) timeOver = true;
        if (wasGame == -1 && wasPlay == 1 && gameFlag == 1) aborted = episode == 3;
        if (gameFlag == -1) lastEpisode = episode;
        if (f % kEvery != kEvery - 1) continue;
        int w = 0, h = 0;
        const std::vector<uint16_t>& frame = plat::headless::presentedFrame(&w, &h);
        ASSERT_EQ(frame.size(), size_t(w) * size_t(h));
        const uint64_t picture = fnv(kFnvBasis, frame.data(), frame.size() * sizeof(uint16_t));
        const uint64_t state = flowHash(fighterHash(fighterHash(kFnvBasis, pl1data), pl2data));
        char line[96];
        std::snprintf(line, sizeof line, "%04d %016llx %016llx\n", f, static_cast<unsigned long long>(picture),
                      static_cast<unsigned long long>(state));
        got << line;
    }

    EXPECT_TRUE(knockOut) << "the first match is won by knock-out";
    EXPECT_TRUE(timeOver) << "the second by time";
    EXPECT_TRUE(aborted) << "the abort chord ends the game in the third";
    EXPECT_EQ(lastEpisode, 3);
    EXPECT_EQ(gameFlag, 1) << "back in the attract sequence";
    EXPECT_EQ(pl1data.condition, COND_NOTPLAYING);

    const std::string golden = std::string(KS_SOURCE_DIR) + "/tests/startup/replay_checksums.txt";
    if (kstest::writeOrCompareChecksums(golden,
                                        "# frame picture-hash state-hash (tests/startup/replay_checksum_test.cpp)",
                                        got.str()))
        GTEST_SKIP() << "wrote " << golden;
}

// ---- a second start in the same process -------------------------------------------------

// A shorter game: player 1 joins, fights a few seconds of the first match, ends
// the game with the abort chord, and once the attract sequence is back starts a
// new game and fights again.
std::string twoGamesScript() {
    std::string s = kJoin;
    s += kstest::shiftScript(jabs(660, 900) + "950 00b0 00b0\n951 0 0\n1300 0040 0\n1301 0 0\n", kSelect);
    s += kstest::selectPresses(1300 + kSelect, true, false);
    s += kstest::shiftScript(jabs(1750, 1840), 2 * kSelect);
    return s;
}

constexpr int kTwoGamesFrames = 1850 + 2 * kSelect;

// What one frame of a game shows and holds: the presented picture, both fighters'
// and the match flow's state, and the motion works (every part's matrix, the
// accessories' base points), which follow the rendering library's transforms.
struct FrameHashes {
    uint64_t picture, state, motion;
    bool operator==(const FrameHashes&) const = default;
};

// The hash of the presented picture, made again only when the picture changed:
// a headless game presents its last drawn picture again until it draws the
// next, and hashing 600 KB a frame in the unoptimised test code cost most of
// the test's time.
class PictureHash {
public:
    uint64_t of(const std::vector<uint16_t>& frame) {
        if (frame.size() != last_.size() ||
            (!frame.empty() && std::memcmp(frame.data(), last_.data(), frame.size() * sizeof(uint16_t)) != 0)) {
            last_ = frame;
            hash_ = fnv(kFnvBasis, frame.data(), frame.size() * sizeof(uint16_t));
        }
        return hash_;
    }

private:
    std::vector<uint16_t> last_;
    uint64_t hash_ = kFnvBasis;  // the hash of no bytes
};

FrameHashes frameHashes(PictureHash& pictures) {
    int w = 0, h = 0;
    const std::vector<uint16_t>& frame = plat::headless::presentedFrame(&w, &h);
    FrameHashes f;
    f.picture = pictures.of(frame);
    f.state = flowHash(fighterHash(fighterHash(kFnvBasis, pl1data), pl2data));
    f.motion = fnv(kFnvBasis, mt1data.matrix, sizeof mt1data.matrix);
    f.motion = fnv(f.motion, mt2data.matrix, sizeof mt2data.matrix);
    f.motion = fnv(f.motion, baseData1P, sizeof baseData1P);
    f.motion = fnv(f.motion, baseData2P, sizeof baseData2P);
    return f;
}

// The game is started twice in one process, the second time after the first was
// shut down in the middle of a fight: start-up puts back everything a game
// leaves behind (the fighter records and slots, the subsystems' globals, the
// rendering library's transforms, the window's picture), so the second run
// plays frame for frame as the first, the new game after the attract included.
TEST_F(ReplayChecksum, ASecondStartInOneProcessPlaysFrameForFrameAsTheFirst) {
    thinkTest.standStill = 1;  // the script's games run as planned against an opponent that stands
    ASSERT_EQ(regLoadSetting(), 0);
    GameSetting[SET_VS_CPU] = 1;
    GameSetting[SET_TIME_LIMIT] = 1;
    ASSERT_EQ(regSaveSetting(), 0);
    const std::string path = run.file("pads.txt");
    std::ofstream(path) << twoGamesScript();

    std::vector<FrameHashes> first;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first start" : "second start");
        PictureHash pictures;
        KS_OPTIONS opt;
        opt.frames = kTwoGamesFrames + 10;
        opt.padScript = path;
        // Every 16th frame is drawn (a frame drawn alone is the frame drawn
        // after all the others, as the test below shows); the frames between
        // present the last picture again, in both starts alike.
        opt.drawnFrames = [](uint32_t n) { return n % 16 == 0; };
        ASSERT_TRUE(start(opt));
        int games = 0, fights = 0;
        bool aborted = false;
        for (int f = 0; f < kTwoGamesFrames; ++f) {
            const int8_t wasGame = gameFlag, wasPlay = playFlag;
            ASSERT_EQ(runFrames(1), 1) << "the game stopped at frame " << f;
            if (wasGame != -1 && gameFlag == -1) ++games;
            if (gameFlag == -1 && wasPlay != 1 && playFlag == 1) ++fights;  // the attract's demo fights aside
            if (wasGame == -1 && gameFlag == 1) aborted = true;
            const FrameHashes got = frameHashes(pictures);
            if (pass == 0) {
                first.push_back(got);
                continue;
            }
            const FrameHashes& want = first[size_t(f)];
            ASSERT_EQ(got.picture, want.picture) << "the picture of frame " << f << " differs";
            ASSERT_EQ(got.state, want.state) << "the fighters' or the match flow's state of frame " << f << " differs";
            ASSERT_EQ(got.motion, want.motion) << "the motion works of frame " << f << " differ";
        }
        EXPECT_EQ(games, 2) << "a game, then a new one after the attract";
        EXPECT_TRUE(aborted) << "the abort chord ends the first game";
        EXPECT_EQ(fights, 2) << "both games reach their fight";
        shutdownGame();
    }
}

// ---- frames drawn alone --------------------------------------------------------------

// A headless game draws only the frames someone looks at. A frame drawn after
// hundreds that were not (the attract sequence, the join, the select screen
// and its counters) is byte for byte the frame of a game that drew every one of
// them. (The stored checkpoints above show the same of the fights.)
TEST_F(ReplayChecksum, AFrameDrawnAloneIsTheFrameDrawnAfterAllTheOthers) {
    const std::string path = run.file("pads.txt");
    std::ofstream(path) << kJoin;
    constexpr int kRun = 340;
    const std::vector<uint32_t> looked = {40, 180, 260, 330};  // attract, before and after the join
    std::vector<uint64_t> pictures[2];
    for (int pass = 0; pass < 2; ++pass) {
        KS_OPTIONS opt;
        opt.frames = kRun + 10;
        opt.padScript = path;
        if (pass == 0)
            opt.drawnFrames = [](uint32_t) { return true; };
        else
            opt.drawnFrames = [&looked](uint32_t f) { return std::find(looked.begin(), looked.end(), f) != looked.end(); };
        ASSERT_TRUE(start(opt));
        for (int f = 0; f < kRun; ++f) {
            ASSERT_EQ(runFrames(1), 1);
            if (std::find(looked.begin(), looked.end(), kstest::presentedAfter(ksFrameNo)) == looked.end()) continue;
            int w = 0, h = 0;
            const std::vector<uint16_t>& frame = plat::headless::presentedFrame(&w, &h);
            pictures[pass].push_back(fnv(kFnvBasis, frame.data(), frame.size() * sizeof(uint16_t)));
        }
        shutdownGame();
    }
    ASSERT_EQ(pictures[0].size(), looked.size());
    EXPECT_EQ(pictures[1], pictures[0]);
    // The frames differ from one another: each is a picture of its own moment.
    for (size_t i = 1; i < pictures[0].size(); ++i) EXPECT_NE(pictures[0][i], pictures[0][i - 1]);
}

}  // namespace

}  // namespace replay_checksum_test
