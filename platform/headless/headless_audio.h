// Controls of the headless audio: injectable device failures and direct access to
// the mixer's output, so tests can check the samples a sound produces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::headless {

// The next plat::audioStart() calls return `code` (AUDIO_OK = 0 to succeed again).
void failAudioStart(uint32_t code);
// Without a mixer the master volume is not available (plat::masterVolumeAvailable).
void failMixer(bool on);

// Mixes `frames` output frames now and returns them, interleaved stereo at
// AUDIO_OUTPUT_RATE. Independent of the clock: the clock drives the mixer on its
// own when it advances, these frames come on top. May be called from any thread.
std::vector<int16_t> mixAudio(size_t frames);

}  // namespace plat::headless
