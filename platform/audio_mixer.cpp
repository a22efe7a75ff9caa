// The mixer: static PCM voices resampled to the output rate by linear
// interpolation, summed, scaled by the master gain and kept below full scale by a
// limiter: when a sum would pass kCeiling the gain drops at once to what keeps
// it at the ceiling, then recovers within some 50 ms. Sums below the ceiling, as
// every single stand-in sound is, come out exactly as they are.
//
// Positions are exact: a voice keeps a whole source frame and a remainder in units
// of 1/OUTPUT_RATE of a source frame; each output frame adds the source rate to the
// remainder. 22050 Hz therefore yields each source frame followed by the midpoint
// to the next one.
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat::detail {

namespace {
constexpr uint32_t kOutRate = AUDIO_OUTPUT_RATE;
constexpr size_t kChunk = 256;  // frames mixed per pass through the voices
// The limiter's ceiling (0.95 of full scale) and its recovery per output frame
// (an exponential approach to unity gain with a time constant of 50 ms).
constexpr int32_t kCeiling = 31129;
constexpr float kRelease = 1.0f / (0.05f * static_cast<float>(kOutRate));

// A limited sample: std::lround (halves away from zero) clamped to the
// ceiling, without the library call. Within the ceiling the truncation and the
// fraction left are exact.
int16_t limitedSample(float x) {
    if (!(x > -static_cast<float>(kCeiling))) return -kCeiling;  // NaN too, as lround's clamped result
    if (!(x < static_cast<float>(kCeiling))) return kCeiling;
    const int32_t i = static_cast<int32_t>(x);
    const float frac = x - static_cast<float>(i);
    return static_cast<int16_t>(i + (frac >= 0.5f ? 1 : 0) - (frac <= -0.5f ? 1 : 0));
}
}  // namespace

bool pcmSupported(const PcmFormat& f) {
    return (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.samplesPerSec >= 1000 && f.samplesPerSec <= 192000;
}

Mixer& mixer() {
    static Mixer m;
    return m;
}

Mixer::Voice* Mixer::find(SoundHandle h) {
    if (h <= 0 || static_cast<size_t>(h) > voices_.size()) return nullptr;
    return voices_[static_cast<size_t>(h) - 1].get();
}

SoundHandle Mixer::add(std::unique_ptr<Voice> v) {
    v->blockAlign = static_cast<uint32_t>(v->fmt.channels) * (v->fmt.bitsPerSample / 8);
    v->frames = v->bytes / v->blockAlign;
    std::lock_guard<std::mutex> lock(m_);
    voices_.push_back(std::move(v));
    return static_cast<SoundHandle>(voices_.size());
}

SoundHandle Mixer::create(const PcmFormat& fmt, uint32_t bytes) {
    if (!pcmSupported(fmt) || bytes == 0) return NO_SOUND;
    auto v = std::make_unique<Voice>();
    v->fmt = fmt;
    v->data.assign(bytes, fmt.bitsPerSample == 8 ? 0x80 : 0x00);
    v->samples = v->data.data();
    v->bytes = bytes;
    return add(std::move(v));
}

SoundHandle Mixer::createView(const PcmFormat& fmt, const void* samples, uint32_t bytes) {
    if (!pcmSupported(fmt) || bytes == 0 || !samples) return NO_SOUND;
    auto v = std::make_unique<Voice>();
    v->fmt = fmt;
    v->samples = static_cast<const uint8_t*>(samples);
    v->bytes = bytes;
    return add(std::move(v));
}

bool Mixer::write(SoundHandle h, const void* data, uint32_t bytes) {
    std::lock_guard<std::mutex> lock(m_);
    Voice* v = find(h);
    if (!v || !data || bytes > v->data.size()) return false;  // a view owns no samples to write
    std::memcpy(v->data.data(), data, bytes);
    return true;
}

void Mixer::release(SoundHandle h) {
    std::lock_guard<std::mutex> lock(m_);
    if (find(h)) voices_[static_cast<size_t>(h) - 1].reset();
}

void Mixer::releaseAll() {
    std::lock_guard<std::mutex> lock(m_);
    for (auto& v : voices_) v.reset();
}

uint32_t Mixer::size(SoundHandle h) {
    std::lock_guard<std::mutex> lock(m_);
    Voice* v = find(h);
    return v ? v->bytes : 0;
}

bool Mixer::play(SoundHandle h) {
    std::lock_guard<std::mutex> lock(m_);
    Voice* v = find(h);
    if (!v) return false;
    if (v->playing) ++v->stopNotices;  // the running play ends here
    v->pos = 0;
    v->frac = 0;
    v->playing = v->frames > 0;
    return true;
}

bool Mixer::stop(SoundHandle h) {
    std::lock_guard<std::mutex> lock(m_);
    Voice* v = find(h);
    if (!v) return false;
    if (v->playing) ++v->stopNotices;
    v->playing = false;
    return true;
}

bool Mixer::isPlaying(SoundHandle h) {
    std::lock_guard<std::mutex> lock(m_);
    Voice* v = find(h);
    return v && v->playing;
}

bool Mixer::setLoop(SoundHandle h, uint32_t restartOffset) {
    std::lock_guard<std::mutex> lock(m_);
    Voice* v = find(h);
    if (!v) return false;
    uint32_t frame = restartOffset / v->blockAlign;
    if (frame >= v->frames) return false;
    v->loop = true;
    v->loopFrame = frame;
    return true;
}

uint32_t Mixer::takeStopNotices(SoundHandle h) {
    std::lock_guard<std::mutex> lock(m_);
    Voice* v = find(h);
    if (!v) return 0;
    uint32_t n = v->stopNotices;
    v->stopNotices = 0;
    return n;
}

void Mixer::startMusic(const PcmFormat& fmt, std::vector<uint8_t> data) {
    Voice v;
    v.fmt = fmt;
    v.blockAlign = static_cast<uint32_t>(fmt.channels) * (fmt.bitsPerSample / 8);
    v.frames = static_cast<uint32_t>(data.size() / v.blockAlign);
    v.bytes = static_cast<uint32_t>(data.size());
    v.data = std::move(data);
    v.samples = v.data.data();
    v.playing = v.frames > 0;
    std::lock_guard<std::mutex> lock(m_);
    music_ = std::move(v);
    musicEnded_ = !music_.playing;  // an empty track ends at once
}

void Mixer::stopMusic() {
    std::lock_guard<std::mutex> lock(m_);
    music_ = Voice{};
    musicEnded_ = false;
}

bool Mixer::musicPlaying() {
    std::lock_guard<std::mutex> lock(m_);
    return music_.playing;
}

bool Mixer::takeMusicEnded() {
    std::lock_guard<std::mutex> lock(m_);
    bool e = musicEnded_;
    musicEnded_ = false;
    return e;
}

void Mixer::setLevel(int level) {
    std::lock_guard<std::mutex> lock(m_);
    level_ = std::clamp(level, 0, 10);
}

int Mixer::level() {
    std::lock_guard<std::mutex> lock(m_);
    return level_;
}

void Mixer::setMute(bool on) {
    std::lock_guard<std::mutex> lock(m_);
    mute_ = on;
}

bool Mixer::mute() {
    std::lock_guard<std::mutex> lock(m_);
    return mute_;
}

void Mixer::reset() {
    std::lock_guard<std::mutex> lock(m_);
    // The slots stay (empty), so a handle kept from before never names a new buffer.
    for (auto& v : voices_) v.reset();
    music_ = Voice{};
    musicEnded_ = false;
    level_ = 10;
    mute_ = false;
    limit_ = 1.0f;
}

namespace {

// One sample of a source frame in a format fixed when compiled: 8-bit samples
// centred and scaled to 16 bits, 16-bit ones little-endian as they stand.
template <int Bits>
int sampleOf(const uint8_t* frame, int ch) {
    if constexpr (Bits == 8) {
        return (static_cast<int>(frame[ch]) - 128) * 256;
    } else {
        const uint8_t* p = frame + ch * 2;
        return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    }
}

// Mixer::render for one source format, chosen once for the block rather than
// tested at every sample; a mono frame's one sample serves both sides.
template <int Bits, bool Stereo, typename Voice>
bool renderAs(Voice& v, int32_t* acc, size_t frames) {
    const uint32_t rate = v.fmt.samplesPerSec;
    const uint8_t* data = v.samples;
    const size_t align = v.blockAlign;
    for (size_t i = 0; i < frames; ++i) {
        uint32_t next = v.pos + 1;
        if (next >= v.frames) next = v.loop ? v.loopFrame : v.pos;
        const uint8_t* at = data + static_cast<size_t>(v.pos) * align;
        const int a0 = sampleOf<Bits>(at, 0);
        const int a1 = Stereo ? sampleOf<Bits>(at, 1) : a0;
        int s0 = a0, s1 = a1;
        if (v.frac) {
            const uint8_t* to = data + static_cast<size_t>(next) * align;
            const int b0 = sampleOf<Bits>(to, 0);
            s0 = a0 + static_cast<int>(static_cast<int64_t>(b0 - a0) * v.frac / kOutRate);
            if (Stereo) {
                const int b1 = sampleOf<Bits>(to, 1);
                s1 = a1 + static_cast<int>(static_cast<int64_t>(b1 - a1) * v.frac / kOutRate);
            } else {
                s1 = s0;
            }
        }
        acc[2 * i] += s0;
        acc[2 * i + 1] += s1;
        v.frac += rate;
        while (v.frac >= kOutRate) {
            v.frac -= kOutRate;
            if (++v.pos >= v.frames) {
                if (!v.loop) {
                    v.playing = false;
                    v.pos = 0;
                    v.frac = 0;
                    ++v.stopNotices;
                    return false;
                }
                v.pos = v.loopFrame;
            }
        }
    }
    return true;
}

}  // namespace

bool Mixer::render(Voice& v, int32_t* acc, size_t frames) {
    const bool stereo = v.fmt.channels == 2;
    if (v.fmt.bitsPerSample == 8)
        return stereo ? renderAs<8, true>(v, acc, frames) : renderAs<8, false>(v, acc, frames);
    return stereo ? renderAs<16, true>(v, acc, frames) : renderAs<16, false>(v, acc, frames);
}

void Mixer::mix(int16_t* out, size_t frames) {
    int32_t acc[kChunk * 2];
    std::lock_guard<std::mutex> lock(m_);
    while (frames > 0) {
        size_t n = std::min(frames, kChunk);
        std::memset(acc, 0, n * 2 * sizeof(int32_t));
        for (auto& vp : voices_) {
            if (vp && vp->playing) render(*vp, acc, n);
        }
        if (music_.playing && !render(music_, acc, n)) musicEnded_ = true;
        const int gain = mute_ ? 0 : level_;
        for (size_t i = 0; i < n * 2; i += 2) {
            const int32_t l = acc[i] * gain / 10, r = acc[i + 1] * gain / 10;
            const int32_t peak = std::max(std::abs(l), std::abs(r));
            if (static_cast<float>(peak) * limit_ > static_cast<float>(kCeiling))
                limit_ = static_cast<float>(kCeiling) / static_cast<float>(peak);
            if (limit_ < 1.0f) {
                out[i] = limitedSample(static_cast<float>(l) * limit_);
                out[i + 1] = limitedSample(static_cast<float>(r) * limit_);
                limit_ += (1.0f - limit_) * kRelease;
                if (limit_ > 0.9999f) limit_ = 1.0f;
            } else {
                out[i] = static_cast<int16_t>(l);
                out[i + 1] = static_cast<int16_t>(r);
            }
        }
        out += n * 2;
        frames -= n;
    }
}

}  // namespace plat::detail
