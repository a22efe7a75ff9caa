// Shared set-up of the audio tests: a headless platform on a fresh data folder,
// the settings store sandboxed, the game's globals (kstest::resetGameState) and
// the sound and music globals at their start values. Archives and tracks are made with the content writers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/SeArcWriter.h"
#include "content/WaveWriter.h"
#include "game/mother.h"
#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/plat.h"
#include "program/mainx.h"
#include "runtime/ds.h"
#include "runtime/mcicdda.h"
#include "runtime/sound.h"
#include "support/game_state.h"
#include "support/store_sandbox.h"

namespace audiotest {

// 16-bit mono PCM bytes of the given sample values.
inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& v) {
    std::vector<uint8_t> b;
    for (int16_t s : v) {
        b.push_back(static_cast<uint8_t>(s));
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return b;
}

// A WAVE of `frames` frames of 8-bit mono at `rate`, a ramp so that every sound
// is distinguishable by its first bytes.
inline std::vector<uint8_t> rampWave(uint32_t frames, uint32_t rate = 11025, uint8_t start = 0x40) {
    std::vector<uint8_t> pcm(frames);
    for (uint32_t i = 0; i < frames; ++i) pcm[i] = static_cast<uint8_t>(start + i);
    return content::makeWave(content::WaveFormat{1, rate, 8}, pcm);
}

// Debug output reaches stderr (where a test can capture it) unless it is silenced
// or sent to a file.
inline bool debugOnStderr() {
    const char* q = std::getenv("KS_QUIET");
    const char* f = std::getenv("KS_DEBUG_LOG");
    return !(q && *q && *q != '0') && !(f && *f);
}

class AudioTest : public ::testing::Test {
protected:
    kstest::StoreSandbox store;
    kstest::TempDir data;

    void SetUp() override {
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        resetGame();
    }

    void TearDown() override {
        for (int b = 0; b < DS_BANKS; ++b) UnloadDS_SE(b);
        CloseCDAudio();
        plat::shutdown();
    }

    static void resetGame() {
        std::memset(&systemRam, 0, sizeof systemRam);
        systemRam.demoSound = 1;
        kstest::resetGameState();
        gameFlag = -1;
        dsInitCue();
        gBgmNo = -1;
        gBgmFadeout = 0;
        bNoLoopBGM = 0;
        guStartVolume = 10;
        for (auto& row : acLoopStart) {
            row.stopped = 0;
            row.buffer = 0;
        }
    }

    void writeArchive(const content::SeArcWriter& arc, const std::string& dir = "wave") {
        std::string err;
        ASSERT_TRUE(content::writeBinaryFile(data.path() + "/" + dir + "/se.arc", arc.bytes(), err)) << err;
    }

    // Tracks first..last as `seconds`-long 8-bit mono 8000 Hz files.
    void writeTracks(int first, int last, double seconds) {
        for (int t = first; t <= last; ++t) {
            std::vector<uint8_t> pcm(static_cast<size_t>(seconds * 8000), static_cast<uint8_t>(0x80 + t));
            char name[32];
            std::snprintf(name, sizeof name, "/music/track%02d.wav", t);
            std::string err;
            ASSERT_TRUE(content::writeBinaryFile(data.path() + name,
                                                 content::makeWave(content::WaveFormat{1, 8000, 8}, pcm), err))
                << err;
        }
    }
};

}  // namespace audiotest
