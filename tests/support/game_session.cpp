/*
 * Runs a whole game headless inside a test program. SetUp clears the globals, fills the data
 * folder and raises the platform; start then boots the game, and the run helpers advance ksFrameNo
 * by stepping the frame loop. The two drawing flags are read through a callback handed over in
 * start, so they decide frame by frame what is drawn. The writers at the end build small input
 * files for the data folder.
 */
#include "support/game_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "VXLlib/NgrAppWindow.h"
#include "content/SeArcWriter.h"
#include "content/SoundContent.h"
#include "platform/headless/headless.h"
#include "platform/instance.h"
#include "platform/plat.h"
#include "support/effect_data.h"
#include "support/game_state.h"

namespace kstest {


void GameSession::SetUp() {
    resetGameState();  // a game of an earlier test in this program leaves nothing behind
    // The match the game plays from its second frame loads the fighters' models
    // and the display's pictures.
    ASSERT_TRUE(copyFighterData(data.path()));
    ASSERT_TRUE(copyDisplayData(data.path()));
    ASSERT_TRUE(copyEffectData(data.path()));
    ::setenv("KS_INSTANCE_LOCK", lockPath().c_str(), 1);
    ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
}

// The game goes down before the platform it runs on. This also runs after a failed assertion in
// SetUp, when no game was started.
void GameSession::TearDown() {
    shutdownGame();
    plat::shutdown();
    plat::releaseSingleInstance();
    ::unsetenv("KS_INSTANCE_LOCK");
}

bool GameSession::start(KS_OPTIONS opt) {
    opt.headless = true;
    opt.platformReady = true;
    opt.dataDir = data.path();
    opt.requireData = false;  // the data folder holds the fighters only
    // The caller's predicate is copied into `also` before this field is overwritten, so the two
    // can be chained. The flags are read on each call, so a change made after start still counts.
    opt.drawnFrames = [this, also = opt.drawnFrames](uint32_t frame) {
        return drawEveryFrame || drawNow || (also && also(frame));
    };
    started_ = ksStartup(opt, &exitCode_);
    return started_;
}

int GameSession::runFrames(int frames) {
    const uint32_t first = ksFrameNo;
    // A pass need not complete a frame, hence the cap: for 10 frames the loop gives up after 104
    // passes, and the result is then below 10.
    for (int pass = 0; pass < frames * 4 + 64 && ksFrameNo - first < static_cast<uint32_t>(frames); ++pass) {
        if (!ksFrameLoopStep()) break;
    }
    return static_cast<int>(ksFrameNo - first);
}

// For 5 frames: three run undrawn, the fourth is drawn and the fifth presents it. Anything below 2
// is treated as 2.
int GameSession::runFramesToLook(int frames) {
    // Frame n is drawn in the pass that takes ksFrameNo from n to n + 1 and
    // presented in the next one.
    int ran = runFrames(std::max(frames, 2) - 2);
    drawNow = true;
    ran += runFrames(1);
    drawNow = false;
    return ran + runFrames(1);
}

int GameSession::step(int passes) {
    const uint32_t first = ksFrameNo;
    // The step's result is ignored, so unlike runFrames this goes on after the loop reports its
    // end.
    for (int i = 0; i < passes; ++i) ksFrameLoopStep();
    return static_cast<int>(ksFrameNo - first);
}

void GameSession::shutdownGame() {
    if (!started_) return;
    ksShutdown();
    started_ = false;
}

namespace {
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}
}  // namespace

void writeBitmap24(const std::string& path, int width, int height, uint32_t (*colour)(int x, int y)) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up
    // to 16.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> b(54 + row * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, 24);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so y = 0 lands in the last row of the file.
        uint8_t* dst = &b[54 + row * (height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            dst[3 * x] = static_cast<uint8_t>(c);
            dst[3 * x + 1] = static_cast<uint8_t>(c >> 8);
            dst[3 * x + 2] = static_cast<uint8_t>(c >> 16);
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                static_cast<std::streamsize>(b.size()));
}

uint16_t rgb565(uint32_t c) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    // Low bits are dropped, not rounded: 0xFF8040 gives 31, 32 and 8, packed as 0xFC08.
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void writeCommonSounds(const std::string& dir, const std::vector<int>& sounds) {
    content::SeArcWriter arc;
    std::string err;
    for (int n : sounds) ASSERT_TRUE(arc.add(content::soundEntryName(15, n), content::synthSoundEffect(15, n), err)) << err;
    ASSERT_TRUE(arc.save(dir + "/wave/se.arc", err)) << err;
}

}  // namespace kstest
