// WAVE writer.
#include "content/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace content {

namespace {
// Turns float samples into PCM bytes, puts a 44-byte RIFF/WAVE header before them and saves byte
// buffers to disk. The float makeWave passes through encodePcm to the byte overload, so one
// WaveFormat governs both samples and header. writeBinaryFile is independent of the format and
// keeps no state.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void set16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void set32(uint8_t* p, uint32_t v) {
    set16(p, v & 0xFFFF);
    set16(p + 2, v >> 16);
}
}  // namespace

std::vector<uint8_t> encodePcm(const WaveFormat& fmt, const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    out.reserve(samples.size() * (fmt.bitsPerSample / 8));
    for (float s : samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        if (fmt.bitsPerSample == 8) {
            // Unsigned 8-bit sound is centred on 128: -1 gives 1, 0 gives 128, 1 gives 255.
            out.push_back(static_cast<uint8_t>(std::lround(c * 127.0f) + 128));
        } else {
            put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
        }
    }
    return out;
}

std::vector<uint8_t> makeWave(const WaveFormat& fmt, const std::vector<uint8_t>& pcm) {
    const uint32_t align = fmt.channels * (fmt.bitsPerSample / 8u);
    const uint32_t dataLen = static_cast<uint32_t>(pcm.size());
    // RIFF chunks are word-aligned: 3 data bytes make a 48-byte file with RIFF size 40, while the
    // data size stays 3.
    const uint32_t pad = dataLen & 1;
    std::vector<uint8_t> b(44 + dataLen + pad, 0);
    uint8_t* p = b.data();
    std::memcpy(p, "RIFF", 4);
    set32(p + 4, 36 + dataLen + pad);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    set32(p + 16, 16);
    set16(p + 20, 1);  // PCM
    set16(p + 22, fmt.channels);
    set32(p + 24, fmt.sampleRate);
    set32(p + 28, fmt.sampleRate * align);
    set16(p + 32, align);
    set16(p + 34, fmt.bitsPerSample);
    std::memcpy(p + 36, "data", 4);
    set32(p + 40, dataLen);
    if (dataLen) std::memcpy(p + 44, pcm.data(), dataLen);
    return b;
}

std::vector<uint8_t> makeWave(const WaveFormat& fmt, const std::vector<float>& samples) {
    return makeWave(fmt, encodePcm(fmt, samples));
}

bool writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& err) {
    std::error_code ec;
    std::filesystem::path p(path);
    // A bare file name has no folder to create; a failure here is left in ec and surfaces when
    // fopen fails.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        err = "cannot create " + path;
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it also flushes, so a
    // full disk may show only here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) err = "cannot write " + path;
    return ok;
}

}  // namespace content
