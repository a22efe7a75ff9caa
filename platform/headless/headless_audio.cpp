// The headless backend's audio: no device, the mixer runs on the virtual clock
// (see audio_service.cpp) and tests pull samples through mixAudio.
#include "platform/headless/headless_audio.h"

#include <atomic>

#include "platform/audio.h"
#include "platform/audio_mixer.h"

namespace plat::headless {

namespace {
std::atomic<uint32_t> g_startResult{AUDIO_OK};
std::atomic<bool> g_noMixer{false};
}  // namespace

void resetAudio() {
    g_startResult = AUDIO_OK;
    g_noMixer = false;
}

uint32_t audioStartResult() { return g_startResult; }
bool mixerMissing() { return g_noMixer; }

void failAudioStart(uint32_t code) { g_startResult = code; }
void failMixer(bool on) { g_noMixer = on; }

std::vector<int16_t> mixAudio(size_t frames) {
    std::vector<int16_t> out(frames * AUDIO_OUTPUT_CHANNELS);
    if (frames) detail::mixer().mix(out.data(), frames);
    return out;
}

}  // namespace plat::headless
