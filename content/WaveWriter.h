// WAVE files: canonical RIFF/WAVE images with a 16-byte PCM "fmt " chunk and a
// "data" chunk, as the sound archive and the music player read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct WaveFormat {
    uint16_t channels = 1;         // 1 or 2 (interleaved)
    uint32_t sampleRate = 22050;
    uint16_t bitsPerSample = 16;   // 8 (unsigned) or 16 (signed little-endian)
};

// PCM bytes of float samples in -1..1 (interleaved when stereo), clipped and
// rounded to the format.
std::vector<uint8_t> encodePcm(const WaveFormat& fmt, const std::vector<float>& samples);

// The whole WAVE file around PCM bytes (an odd data size gets its pad byte).
std::vector<uint8_t> makeWave(const WaveFormat& fmt, const std::vector<uint8_t>& pcm);
std::vector<uint8_t> makeWave(const WaveFormat& fmt, const std::vector<float>& samples);

// Writes bytes to a host path, creating missing folders; false with `err` set.
bool writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& err);

}  // namespace content
