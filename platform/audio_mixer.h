// The mixer behind platform/audio.h. Internal to the platform layer.
//
// One lock guards everything: the audio thread holds it while it mixes a block,
// the game thread while it starts, stops or inspects a voice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"

namespace plat::detail {

bool pcmSupported(const PcmFormat& fmt);

class Mixer {
public:
    // Effects voices (static buffers).
    SoundHandle create(const PcmFormat& fmt, uint32_t bytes);
    // A voice playing the caller's samples in place (they outlive the voice).
    SoundHandle createView(const PcmFormat& fmt, const void* samples, uint32_t bytes);
    bool write(SoundHandle h, const void* data, uint32_t bytes);
    void release(SoundHandle h);
    void releaseAll();
    uint32_t size(SoundHandle h);
    bool play(SoundHandle h);
    bool stop(SoundHandle h);
    bool isPlaying(SoundHandle h);
    bool setLoop(SoundHandle h, uint32_t restartOffset);
    uint32_t takeStopNotices(SoundHandle h);

    // The music voice: one buffer at a time, played once.
    void startMusic(const PcmFormat& fmt, std::vector<uint8_t> data);
    void stopMusic();  // also forgets an end not yet taken
    bool musicPlaying();
    // True once after the music voice played to its end.
    bool takeMusicEnded();

    void setLevel(int level);
    int level();
    void setMute(bool on);
    bool mute();

    // Mixes `frames` output frames (interleaved stereo) into `out`, advancing every
    // playing voice. A limiter keeps every output sample within 0.95 of full
    // scale; sums below that pass unchanged. Called from the audio thread, or the game thread when the
    // mixer is driven by the clock.
    void mix(int16_t* out, size_t frames);

    // Back to the start state: no voices, level 10, not muted.
    void reset();

private:
    struct Voice {
        PcmFormat fmt;
        std::vector<uint8_t> data;        // the samples the voice owns (empty for a view)
        const uint8_t* samples = nullptr;  // what it plays: data's, or the caller's
        uint32_t bytes = 0;                // at samples
        uint32_t frames = 0;      // whole frames at samples
        uint32_t blockAlign = 1;  // bytes per frame
        bool playing = false;
        bool loop = false;
        uint32_t loopFrame = 0;
        uint32_t pos = 0;   // current source frame
        uint32_t frac = 0;  // position between pos and the next frame, in 1/OUTPUT_RATE
        uint32_t stopNotices = 0;
    };

    Voice* find(SoundHandle h);
    SoundHandle add(std::unique_ptr<Voice> v);
    // Adds the voice into acc (stereo int32) for `frames` frames; returns false
    // when the voice ran to its end (and did not loop).
    static bool render(Voice& v, int32_t* acc, size_t frames);

    std::mutex m_;
    std::vector<std::unique_ptr<Voice>> voices_;  // handle h is voices_[h - 1]; never reused
    Voice music_;
    bool musicEnded_ = false;
    int level_ = 10;
    bool mute_ = false;
    float limit_ = 1.0f;  // the limiter's gain, 1 while sums stay below its ceiling
};

// WAVE files for the music player: RIFF/WAVE with "fmt " (PCM) and "data" chunks,
// every length checked against the bytes at hand. On success `data` and `bytes`
// point into `image`. `why` names the fault otherwise.
bool parseWave(const uint8_t* image, size_t imageLen, PcmFormat& fmt, const uint8_t*& data, uint32_t& bytes,
               const char*& why);

Mixer& mixer();

// The audio output of the active backend.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // AUDIO_OK when the output runs, else why it cannot.
    virtual uint32_t status() const = 0;
};

// Music player hooks run on the game thread (audio_music.cpp).
void musicReset();
void musicPump();

// Advances a clock-driven mixer up to plat::ticks(); nothing when a real device
// drives it. Every audio call of the game thread runs this first.
void audioSync();

}  // namespace plat::detail
