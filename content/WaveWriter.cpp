// WAVE writer.
#include "content/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace content {

namespace {
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

std::vector<uint8_t> encodePcm(const WaveFormat& fmt, const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    out.reserve(samples.size() * (fmt.bitsPerSample / 8));
    for (float s : samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        if (fmt.bitsPerSample == 8) {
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
    const uint32_t pad = dataLen & 1;
    std::vector<uint8_t> b;
    b.reserve(44 + dataLen + pad);
    putTag(b, "RIFF");
    put32(b, 36 + dataLen + pad);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, fmt.channels);
    put32(b, fmt.sampleRate);
    put32(b, fmt.sampleRate * align);
    put16(b, align);
    put16(b, fmt.bitsPerSample);
    putTag(b, "data");
    put32(b, dataLen);
    b.insert(b.end(), pcm.begin(), pcm.end());
    if (pad) b.push_back(0);
    return b;
}

std::vector<uint8_t> makeWave(const WaveFormat& fmt, const std::vector<float>& samples) {
    return makeWave(fmt, encodePcm(fmt, samples));
}

bool writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& err) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        err = "cannot create " + path;
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) err = "cannot write " + path;
    return ok;
}

}  // namespace content
