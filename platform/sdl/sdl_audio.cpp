// SDL2 audio output: one 44100 Hz 16-bit stereo device whose callback (on SDL's
// audio thread) pulls blocks from our mixer. The mixer holds its own lock while it
// mixes, so the game thread never sees a half-updated voice.
#include <SDL.h>

#include <cstring>
#include <memory>

#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/plat.h"

namespace plat::sdl {

namespace {

// Opens the default output device in the constructor and leaves the outcome in status_, so a
// failure is read through status() and not thrown. Once the device is unpaused, SDL calls callback
// by itself; it fills each block from the shared mixer and uses no member of this object. The
// destructor undoes just what the constructor managed to set up, as dev_ and subsystem_ record.
class SdlAudioOutput final : public detail::AudioOutput {
public:
    SdlAudioOutput() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            debugf("audio: no audio output device (SDL: %s)\n", SDL_GetError());
            status_ = AUDIOERR_NODRIVER;
            return;
        }
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = AUDIO_OUTPUT_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = AUDIO_OUTPUT_CHANNELS;
        want.samples = 1024;
        want.callback = &SdlAudioOutput::callback;
        SDL_AudioSpec have{};
        // The last 0 allows no changes: SDL converts for hardware that differs, so callback can
        // rely on the requested format.
        dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (dev_ == 0) {
            const char* err = SDL_GetError();
            debugf("audio: the audio output device cannot be opened (SDL: %s)\n", err);
            // SDL gives no error code here, so a device that is taken is recognised by the message
            // text.
            if (std::strstr(err, "busy") || std::strstr(err, "in use")) {
                status_ = AUDIOERR_ALLOCATED;
            } else if (SDL_GetNumAudioDevices(0) == 0) {
                status_ = AUDIOERR_NODRIVER;
            } else {
                status_ = AUDIOERR_GENERIC;
            }
            return;
        }
        status_ = AUDIO_OK;
        SDL_PauseAudioDevice(dev_, 0);
    }

    ~SdlAudioOutput() override {
        // Closing the device first ends the callbacks before the subsystem goes.
        if (dev_) SDL_CloseAudioDevice(dev_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    uint32_t status() const override { return status_; }

private:
    static void SDLCALL callback(void*, Uint8* stream, int len) {
        // len counts bytes while mix takes frames: with two 16-bit channels, 4096 bytes are 1024
        // frames.
        detail::mixer().mix(reinterpret_cast<int16_t*>(stream),
                            static_cast<size_t>(len) / (sizeof(int16_t) * AUDIO_OUTPUT_CHANNELS));
    }

    SDL_AudioDeviceID dev_ = 0;
    bool subsystem_ = false;
    uint32_t status_ = AUDIOERR_GENERIC;
};

}  // namespace

std::unique_ptr<detail::AudioOutput> makeAudioOutput() { return std::make_unique<SdlAudioOutput>(); }

}  // namespace plat::sdl
