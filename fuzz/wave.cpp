// The two WAVE readers on arbitrary bytes: the sound effects' (DSParseWave, with
// every choice of outputs) and the music player's. What they accept lies inside
// the input.
#include <cstdlib>
#include <vector>

#include "content/WaveWriter.h"
#include "fuzz_support.h"
#include "platform/audio_mixer.h"
#include "runtime/ds.h"

namespace {

fuzzsupport::Bytes shortFmt() {
    // A 14-byte fmt chunk (no bits field), an odd extra chunk with its pad byte.
    fuzzsupport::Bytes b = fuzzsupport::textBytes("RIFF");
    auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&b](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    put32(4 + 8 + 14 + 8 + 3 + 1 + 8 + 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    put32(14);
    put16(1);
    put16(2);
    put32(8000);
    put32(32000);
    put16(4);
    for (char c : std::string("note")) b.push_back(uint8_t(c));
    put32(3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    put32(4);
    b.insert(b.end(), {1, 2, 3, 4});
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked({content::makeWave(content::WaveFormat{1, 11025, 8}, std::vector<uint8_t>(40, 0x81)),
                                    content::makeWave(content::WaveFormat{2, 44100, 16}, std::vector<uint8_t>(64, 7)),
                                    shortFmt()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t n = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(size);
    DS_WAVEFORMAT fmt{};
    const uint8_t* samples = nullptr;
    uint32_t bytes = 0;
    if (DSParseWave(data, n, &fmt, &samples, &bytes) && (samples < data || samples + bytes > data + n)) std::abort();
    DSParseWave(data, n, &fmt, nullptr, nullptr);
    DSParseWave(data, n, nullptr, nullptr, &bytes);

    plat::PcmFormat pcm;
    const uint8_t* music = nullptr;
    uint32_t musicBytes = 0;
    const char* why = nullptr;
    if (plat::detail::parseWave(data, size, pcm, music, musicBytes, why)) {
        if (music < data || music + musicBytes > data + size) std::abort();
    } else if (!why) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
