// Synthesized stand-in sounds and music.
//
// Sound effects are short and small (8-bit mono 11025 Hz, except the common bank's
// first ten, 16-bit stereo 22050 Hz, and the looping sounds, 16-bit mono 22050 Hz).
// Within a bank the number picks the kind, the bank the pitch, so sounds are easy
// to tell apart by ear:
//   0..9    voices: pitched chirps around the fighter's voice pitch
//   10..19  hits: a noise crack over a falling thump
//   20..29  guards: a short metallic ring
//   30..39  shots: a falling buzz sweep
//   40..50  specials: a warbling FM tone
// Noise comes from a fixed-seed generator per sound, so the output is the same on
// every run. A few sounds are made apart (Lirel's gale wind, Nessa's musical
// sounds).
#include "content/SoundContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "content/SeArcWriter.h"

namespace content {

const char* const kSoundBankNames[kSoundBanks] = {"RAV", "SOL", "DOR", "TAM", "VOR", "LIR", "OND", "ZHA",
                                                  "BRO", "IKA", "NES", "FEN", "YLV", "ON3", "ON4", "ETC"};

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// The looping sounds and the byte offsets the game restarts them from.
struct LoopSound {
    int bank, sound;
    uint32_t restartOffset;
};
constexpr LoopSound kLoopSounds[] = {{15, 20, 18408}, {9, 41, 3600}, {9, 42, 17884}, {9, 46, 52280}, {4, 40, 578}};

class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    float next() {  // -1..1
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>((s_ >> 8) & 0xFFFF) / 32768.0f - 1.0f;
    }

private:
    uint32_t s_;
};

float envelope(float t, float len, float attack) {
    float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
    float r = std::fmin(1.0f, (len - t) / 0.02f);  // short release, no click at the end
    return a * (r < 0 ? 0 : r);
}

float voicePitch(int bank) { return 170.0f + 23.0f * static_cast<float>((bank * 7) % 16); }

// Mono samples of an effect at `rate`.
std::vector<float> effectMono(int bank, int n, uint32_t rate) {
    const int kind = n >= 40 ? 4 : n / 10;
    const int v = n % 10;
    const float pitch = voicePitch(bank);
    const float len = kind == 0 ? 0.16f + 0.015f * v : kind == 1 ? 0.12f + 0.01f * v : kind == 2 ? 0.14f : kind == 3 ? 0.22f : 0.28f + 0.01f * (n - 40);
    const size_t count = static_cast<size_t>(len * static_cast<float>(rate));
    std::vector<float> out(count);
    Noise noise(static_cast<uint32_t>(bank * 100 + n));
    float phase = 0, phase2 = 0, lp = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float u = t / len;  // 0..1 through the sound
        float s = 0;
        switch (kind) {
            case 0: {  // chirp: up then down, with a touch of second harmonic
                float f = pitch * (1.0f + 0.06f * v) * (1.0f + 0.5f * std::sin(3.14159f * u));
                phase += kTwoPi * f / static_cast<float>(rate);
                s = 0.55f * std::sin(phase) + 0.2f * std::sin(2 * phase);
                s *= envelope(t, len, 0.01f);
                break;
            }
            case 1: {  // hit: low-passed noise crack and a falling thump
                float cut = 0.15f + 0.07f * v;
                lp += cut * (noise.next() - lp);
                float f = 140.0f - 80.0f * u + 6.0f * bank;
                phase += kTwoPi * f / static_cast<float>(rate);
                s = 0.5f * lp * std::exp(-18.0f * t) + 0.45f * std::sin(phase) * std::exp(-9.0f * t);
                s *= envelope(t, len, 0.002f);
                break;
            }
            case 2: {  // guard: inharmonic ring
                float f = 520.0f + 45.0f * v + 0.5f * pitch;
                phase += kTwoPi * f / static_cast<float>(rate);
                s = 0.4f * std::sin(phase) + 0.25f * std::sin(2.76f * phase) + 0.15f * std::sin(5.4f * phase);
                s *= std::exp(-14.0f * t) * envelope(t, len, 0.001f);
                break;
            }
            case 3: {  // shot: falling buzz
                float f = (1400.0f + 60.0f * v) * (1.0f - 0.75f * u) + 0.5f * pitch;
                phase += f / static_cast<float>(rate);
                phase -= std::floor(phase);
                s = 0.35f * (phase < 0.5f ? 1.0f : -1.0f) + 0.1f * noise.next();
                s *= (1.0f - u) * envelope(t, len, 0.003f);
                break;
            }
            default: {  // special: FM warble, rising
                float fc = pitch * 2.0f * (1.0f + 0.04f * static_cast<float>(n - 40)) * (1.0f + 0.3f * u);
                phase2 += kTwoPi * (18.0f + 2.0f * static_cast<float>(n - 40)) / static_cast<float>(rate);
                phase += kTwoPi * fc / static_cast<float>(rate) * (1.0f + 0.25f * std::sin(phase2));
                s = 0.5f * std::sin(phase) * (0.6f + 0.4f * std::sin(phase2 * 0.5f));
                s *= envelope(t, len, 0.02f);
                break;
            }
        }
        out[i] = s;
    }
    return out;
}

// Lirel's gale wind (her bank's sound 46): not a loop of the sound system, so
// it is long enough to carry the longest gale (300 fighting frames) until the
// gale stops it: 5.5 s of band-passed noise whose pitch and strength gust.
constexpr int kGaleBank = 5;
constexpr int kGaleWind = 46;
std::vector<float> galeWindMono(uint32_t rate) {
    const float len = 5.5f;
    const size_t count = static_cast<size_t>(len * static_cast<float>(rate));
    std::vector<float> out(count);
    Noise noise(static_cast<uint32_t>(kGaleBank * 100 + kGaleWind));
    float lp = 0, lp2 = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float gust = 0.6f + 0.25f * std::sin(kTwoPi * 0.7f * t) + 0.15f * std::sin(kTwoPi * 1.9f * t + 1.0f);
        const float cut = 0.05f + 0.08f * gust;
        lp += cut * (noise.next() - lp);
        lp2 += cut * (lp - lp2);
        out[i] = 1.6f * (lp - lp2) * gust * envelope(t, len, 0.25f);
    }
    return out;
}

// Nessa's musical sounds (her bank): the fairy's burst (37) a bright major
// chord swelling and shimmering, a key set (38) a struck bell, her sound wave
// (45) a quick rising arpeggio with a tremolo, each partial a clean sine.
constexpr int kNessaBank = 10;
std::vector<float> nessaMono(int n, uint32_t rate) {
    const float len = n == 37 ? 0.6f : n == 38 ? 0.7f : 0.36f;
    const size_t count = static_cast<size_t>(len * static_cast<float>(rate));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float s = 0.0f;
        if (n == 37) {  // C major over two octaves, swelling in, a shimmer of vibrato
            const float vib = 1.0f + 0.004f * std::sin(kTwoPi * 6.0f * t);
            for (const float f : {523.25f, 659.25f, 783.99f, 1046.5f})
                s += 0.2f * std::sin(kTwoPi * f * vib * t);
            s *= std::fmin(1.0f, t / 0.12f) * std::exp(-2.0f * t) * envelope(t, len, 0.01f);
        } else if (n == 38) {  // a bell: the strike and its inharmonic partials dying away
            const float f = 880.0f;
            s = 0.45f * std::sin(kTwoPi * f * t) * std::exp(-4.0f * t) +
                0.2f * std::sin(kTwoPi * f * 2.76f * t) * std::exp(-7.0f * t) +
                0.12f * std::sin(kTwoPi * f * 5.4f * t) * std::exp(-12.0f * t);
            s *= envelope(t, len, 0.002f);
        } else {  // E, G#, B, E rising, a note every 90 ms, with a tremolo
            const float notes[4] = {659.25f, 830.61f, 987.77f, 1318.5f};
            const int k = std::min(3, static_cast<int>(t / 0.09f));
            const float tk = t - 0.09f * static_cast<float>(k);
            s = 0.45f * std::sin(kTwoPi * notes[k] * t) * std::exp(-6.0f * tk) * (0.8f + 0.2f * std::sin(kTwoPi * 12.0f * t));
            s *= envelope(t, len, 0.004f);
        }
        out[i] = s;
    }
    return out;
}

// A looping sound: an attack up to the restart offset, then a steady hum whose
// length holds a whole number of cycles, so the restart is seamless.
std::vector<float> loopMono(const LoopSound& ls, uint32_t rate) {
    const size_t introFrames = ls.restartOffset / 2;  // 16-bit mono
    const size_t loopFrames = rate / 2;              // half a second
    const int cycles = 60 + 10 * (ls.sound % 5) + ls.bank;
    std::vector<float> out(introFrames + loopFrames);
    Noise noise(static_cast<uint32_t>(ls.bank * 100 + ls.sound));
    for (size_t i = 0; i < introFrames; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(introFrames);
        float f = static_cast<float>(cycles) * 2.0f * (0.5f + 0.5f * u);
        float t = static_cast<float>(i) / static_cast<float>(rate);
        out[i] = (0.45f * std::sin(kTwoPi * f * t) + 0.15f * noise.next() * (1.0f - u)) * std::fmin(1.0f, t / 0.01f);
    }
    for (size_t i = 0; i < loopFrames; ++i) {
        float ph = kTwoPi * static_cast<float>(cycles) * static_cast<float>(i) / static_cast<float>(loopFrames);
        float wob = std::sin(kTwoPi * 4.0f * static_cast<float>(i) / static_cast<float>(loopFrames));
        out[introFrames + i] = 0.4f * std::sin(ph) + 0.12f * std::sin(3 * ph) * (0.5f + 0.5f * wob);
    }
    return out;
}

// Every stand-in sound peaks below full scale, with room to spare for the sums the
// mixer makes: a sound whose peak lies above this is scaled down to it (-1 dBFS);
// the others are left exactly as synthesized.
constexpr float kPeakCeiling = 0.891f;

std::vector<float> belowFullScale(std::vector<float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    if (peak > kPeakCeiling) {
        const float gain = kPeakCeiling / peak;
        for (float& s : samples) s *= gain;
    }
    return samples;
}

const LoopSound* findLoop(int bank, int n) {
    for (const LoopSound& ls : kLoopSounds) {
        if (ls.bank == bank && ls.sound == n) return &ls;
    }
    return nullptr;
}

}  // namespace

std::string soundEntryName(int bank, int n) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d.wav", kSoundBankNames[bank & 15], n % 100);
    return name;
}

std::vector<uint8_t> synthSoundEffect(int bank, int n) {
    if (const LoopSound* ls = findLoop(bank, n)) {
        WaveFormat fmt{1, 22050, 16};
        return makeWave(fmt, belowFullScale(loopMono(*ls, fmt.sampleRate)));
    }
    if (bank == 15 && n < 10) {  // the common bank's first sounds: stereo, wider
        WaveFormat fmt{2, 22050, 16};
        std::vector<float> mono = effectMono(bank, n, fmt.sampleRate);
        if (n == 0) {  // the start sound: a major chord, 0.8 s
            mono.assign(static_cast<size_t>(0.8f * fmt.sampleRate), 0.0f);
            for (size_t i = 0; i < mono.size(); ++i) {
                float t = static_cast<float>(i) / static_cast<float>(fmt.sampleRate);
                float s = std::sin(kTwoPi * 392.0f * t) + std::sin(kTwoPi * 493.88f * t) + std::sin(kTwoPi * 587.33f * t);
                mono[i] = 0.25f * s * std::exp(-2.5f * t) * envelope(t, 0.8f, 0.005f);
            }
        }
        std::vector<float> st(mono.size() * 2);
        const float pan = 0.2f + 0.06f * static_cast<float>(n);  // spread left to right
        for (size_t i = 0; i < mono.size(); ++i) {
            st[2 * i] = mono[i] * (1.0f - pan) * 1.4f;
            st[2 * i + 1] = mono[i] * pan * 1.4f;
        }
        return makeWave(fmt, belowFullScale(std::move(st)));
    }
    WaveFormat fmt{1, 11025, 8};
    if (bank == kGaleBank && n == kGaleWind) return makeWave(fmt, belowFullScale(galeWindMono(fmt.sampleRate)));
    if (bank == kNessaBank && (n == 37 || n == 38 || n == 45))
        return makeWave(fmt, belowFullScale(nessaMono(n, fmt.sampleRate)));
    return makeWave(fmt, belowFullScale(effectMono(bank, n, fmt.sampleRate)));
}

std::vector<uint8_t> buildSoundArchive() {
    SeArcWriter arc;
    std::string err;
    for (int bank = 0; bank < kSoundBanks; ++bank) {
        for (int n = 0; n < kSoundsPerBank; ++n) arc.add(soundEntryName(bank, n), synthSoundEffect(bank, n), err);
    }
    return arc.bytes();
}

bool writeSoundArchive(const std::string& dataDir, std::string& err) {
    return writeBinaryFile(dataDir + "/wave/se.arc", buildSoundArchive(), err);
}

std::vector<uint8_t> synthMusicTrack(int track) {
    // Two bars of 4/4 in a minor pentatonic key of the track's own, bass and lead:
    // 8 beats, 2.5 to 3.2 seconds.
    WaveFormat fmt{1, 11025, 16};
    const float bpm = 150.0f + 8.0f * static_cast<float>(track % 6);
    const float beat = 60.0f / bpm;
    const float root = 110.0f * std::pow(2.0f, static_cast<float>((track * 5) % 12) / 12.0f);
    static const int kScale[5] = {0, 3, 5, 7, 10};
    const int beats = 8;
    const size_t frames = static_cast<size_t>(beat * beats * static_cast<float>(fmt.sampleRate));
    std::vector<float> out(frames, 0.0f);
    Noise pick(static_cast<uint32_t>(1000 + track));
    int melody[8];
    for (int& m : melody) m = static_cast<int>((pick.next() + 1.0f) * 4.99f) % 10;  // scale steps, 2 octaves
    for (int b = 0; b < beats; ++b) {
        const size_t start = static_cast<size_t>(beat * b * static_cast<float>(fmt.sampleRate));
        // bass: root or fifth, one per beat
        const float bassF = root * (b % 4 == 2 ? 1.5f : 1.0f) * 0.5f;
        // lead: two eighth notes per beat
        for (int half = 0; half < 2; ++half) {
            int step = melody[(b * 2 + half) % 8];
            float f = root * 2.0f * std::pow(2.0f, static_cast<float>(kScale[step % 5] + 12 * (step / 5)) / 12.0f);
            size_t s0 = start + static_cast<size_t>(half * beat * 0.5f * static_cast<float>(fmt.sampleRate));
            size_t len = static_cast<size_t>(beat * 0.45f * static_cast<float>(fmt.sampleRate));
            for (size_t i = 0; i < len && s0 + i < frames; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(fmt.sampleRate);
                float env = std::fmin(1.0f, t / 0.005f) * std::exp(-6.0f * t) * std::fmin(1.0f, (static_cast<float>(len - i)) / 60.0f);
                out[s0 + i] += 0.22f * env * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t));
            }
        }
        size_t len = static_cast<size_t>(beat * 0.9f * static_cast<float>(fmt.sampleRate));
        for (size_t i = 0; i < len && start + i < frames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(fmt.sampleRate);
            float env = std::fmin(1.0f, t / 0.01f) * std::fmin(1.0f, static_cast<float>(len - i) / 110.0f);
            out[start + i] += 0.3f * env * std::sin(kTwoPi * bassF * t);
        }
        if (b % 2 == 1) {  // a soft tick on the off beats
            Noise hat(static_cast<uint32_t>(track * 64 + b));
            for (size_t i = 0; i < 400 && start + i < frames; ++i)
                out[start + i] += 0.06f * hat.next() * std::exp(-static_cast<float>(i) / 80.0f);
        }
    }
    return makeWave(fmt, belowFullScale(std::move(out)));
}

bool writeMusicTracks(const std::string& dataDir, std::string& err) {
    for (int t = kFirstMusicTrack; t <= kLastMusicTrack; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "/music/track%02d.wav", t);
        if (!writeBinaryFile(dataDir + name, synthMusicTrack(t), err)) return false;
    }
    return true;
}

}  // namespace content
