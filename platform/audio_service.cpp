// Audio service: brings the backend's output up and down, drives the mixer by the
// clock when no device does, and carries the public calls of platform/audio.h.
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/detail.h"
#include "platform/headless/headless_audio.h"
#include "platform/plat.h"

namespace plat {

namespace headless {
void resetAudio();
uint32_t audioStartResult();
bool mixerMissing();
}  // namespace headless

#ifdef KS_HAVE_SDL
namespace sdl {
std::unique_ptr<detail::AudioOutput> makeAudioOutput();
}  // namespace sdl
#endif

namespace {

struct Service {
    Backend backend = Backend::Headless;
    std::unique_ptr<detail::AudioOutput> out;
    // True while audioSync does the mixing. initAudio turns it off only when an output exists and
    // reports AUDIO_OK, so a missing or failed device leaves the clock in charge and voices still
    // run to their ends.
    bool clockDriven = true;
    uint64_t clockFrames = 0;  // output frames mixed against the clock so far
    bool started = false;
};

Service& svc() {
    static Service s;
    return s;
}

// Headless always counts as working here. On another backend a null output, which is also what a
// build without KS_HAVE_SDL has, reads as no driver.
uint32_t outputStatus() {
    Service& s = svc();
    if (s.backend == Backend::Headless) return AUDIO_OK;
    return s.out ? s.out->status() : AUDIOERR_NODRIVER;
}

}  // namespace

namespace detail {

void audioSync() {
    Service& s = svc();
    if (!s.clockDriven) return;
    // Taken from the absolute time, not added up per call, so rounding doesn't pile up: at a rate
    // of 44100, 15 ms gives 661 frames and 30 ms gives 1323, not 2 x 661. The cast widens before
    // the multiplication, which could overflow 32 bits.
    uint64_t target = static_cast<uint64_t>(ticks()) * AUDIO_OUTPUT_RATE / 1000;
    // Without this the loop would mix nothing until the clock passed the old count again.
    if (target < s.clockFrames) s.clockFrames = target;  // the clock was reset
    // The mixed samples are thrown away; the call matters for advancing the voices. The block size
    // bounds the buffer, so a gap of 10000 frames goes as 4096, 4096 and 1808.
    static int16_t scratch[4096 * 2];
    while (s.clockFrames < target) {
        uint64_t n = target - s.clockFrames;
        if (n > 4096) n = 4096;
        mixer().mix(scratch, static_cast<size_t>(n));
        s.clockFrames += n;
    }
}

// The order matters: the sync may be what plays the music voice to its end, and musicPump then
// collects that end in the same call.
void pumpAudio() {
    audioSync();
    musicPump();
}

bool initAudio(const InitOptions& opt) {
    Service& s = svc();
    // The old output goes first, so its audio thread cannot mix while the state below is rebuilt.
    s.out.reset();
    mixer().reset();
    musicReset();
    s.backend = opt.backend;
    s.started = false;
    // Counting starts at the present time; from 0, the first sync would mix all the time since
    // tick zero.
    s.clockFrames = static_cast<uint64_t>(ticks()) * AUDIO_OUTPUT_RATE / 1000;
    s.clockDriven = true;
    if (opt.backend == Backend::Headless) {
        headless::resetAudio();
        return true;
    }
#ifdef KS_HAVE_SDL
    s.out = sdl::makeAudioOutput();
    s.clockDriven = !s.out || s.out->status() != AUDIO_OK;
#endif
    return true;
}

void shutdownAudio() {
    Service& s = svc();
    s.out.reset();  // the audio thread is gone after this
    mixer().reset();
    musicReset();
    s.started = false;
}

}  // namespace detail

// Null for AUDIO_OK, so a caller must check the code before printing the text, as audioStart does.
const char* audioFailureText(uint32_t code) {
    switch (code) {
        case AUDIO_OK: return nullptr;
        case AUDIOERR_ALLOCATED: return "the audio output device is in use by another program";
        case AUDIOERR_NODRIVER:
            return "no audio output device (no sound card, or no sound server such as PipeWire or PulseAudio "
                   "is running)";
        default: return "the audio output device cannot be opened";
    }
}

uint32_t audioStart() {
    detail::audioSync();
    Service& s = svc();
    // Headless takes its result from its own hook, because outputStatus reports AUDIO_OK for that
    // backend whatever happens.
    uint32_t code = s.backend == Backend::Headless ? headless::audioStartResult() : outputStatus();
    s.started = code == AUDIO_OK;
    if (!s.started) debugf("audio: %s; sound effects and music are off\n", audioFailureText(code));
    return code;
}

void audioStop() {
    detail::audioSync();
    detail::mixer().releaseAll();
    // From here soundCreate and soundCreateView return NO_SOUND until an audioStart succeeds.
    svc().started = false;
}

bool audioStarted() { return svc().started; }

bool pcmFormatSupported(const PcmFormat& fmt) { return detail::pcmSupported(fmt); }

SoundHandle soundCreate(const PcmFormat& fmt, uint32_t bytes) {
    detail::audioSync();
    if (!svc().started) return NO_SOUND;
    return detail::mixer().create(fmt, bytes);
}

SoundHandle soundCreateView(const PcmFormat& fmt, const void* samples, uint32_t bytes) {
    detail::audioSync();
    if (!svc().started) return NO_SOUND;
    return detail::mixer().createView(fmt, samples, bytes);
}

bool soundWrite(SoundHandle h, const void* data, uint32_t bytes) { return detail::mixer().write(h, data, bytes); }

void soundRelease(SoundHandle h) {
    detail::audioSync();
    detail::mixer().release(h);
}

uint32_t soundSize(SoundHandle h) { return detail::mixer().size(h); }

bool soundPlay(SoundHandle h) {
    // Syncing before the voice starts keeps time that passed before this call from being played
    // out of it.
    detail::audioSync();
    return detail::mixer().play(h);
}

bool soundStop(SoundHandle h) {
    detail::audioSync();
    return detail::mixer().stop(h);
}

bool soundIsPlaying(SoundHandle h) {
    // A voice whose end has passed by the clock is still marked playing until the mixer catches
    // up.
    detail::audioSync();
    return detail::mixer().isPlaying(h);
}

bool soundSetLoop(SoundHandle h, uint32_t restartOffset) { return detail::mixer().setLoop(h, restartOffset); }

uint32_t soundTakeStopNotices(SoundHandle h) {
    detail::audioSync();
    return detail::mixer().takeStopNotices(h);
}

// Independent of audioStart: the answer comes from the backend, not from the started flag.
bool masterVolumeAvailable() {
    Service& s = svc();
    if (s.backend == Backend::Headless) return !headless::mixerMissing();
    return outputStatus() == AUDIO_OK;
}

int masterVolume() { return detail::mixer().level(); }

void setMasterVolume(int level) {
    // Frames already due are mixed at the old level before it changes.
    detail::audioSync();
    detail::mixer().setLevel(level);
}

bool masterMute() { return detail::mixer().mute(); }

void setMasterMute(bool on) {
    detail::audioSync();
    detail::mixer().setMute(on);
}

}  // namespace plat
