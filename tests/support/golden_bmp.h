// Stored frames of the golden-image tests: RGB565 frames kept as bitmaps. A
// frame of at most 256 colours is stored run-length encoded with a palette
// (small for text screens); any other as a 24-bit bitmap. Both read back to the
// exact RGB565 words.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kstest {

inline uint32_t expand565(uint16_t p) {
    const uint32_t r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    return ((r5 << 3 | r5 >> 2) << 16) | ((g6 << 2 | g6 >> 4) << 8) | (b5 << 3 | b5 >> 2);
}

inline uint16_t pack565(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

inline void putLE(std::vector<uint8_t>& f, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint32_t getLE(const std::vector<uint8_t>& f, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(f.at(at + i)) << (8 * i);
    return v;
}

inline bool writeFrameBmp(const std::string& path, const uint16_t* px, int w, int h) {
    std::map<uint16_t, int> index;
    for (int i = 0; i < w * h; ++i) index.emplace(px[i], 0);
    const bool rle = index.size() <= 256;
    std::vector<uint8_t> data;
    size_t colours = 0;
    if (rle) {
        for (auto& [c, i] : index) i = static_cast<int>(colours++);
        for (int y = h - 1; y >= 0; --y) {  // bottom-up
            const uint16_t* row = px + static_cast<size_t>(y) * w;
            for (int x = 0; x < w;) {
                int n = 1;
                while (x + n < w && n < 255 && row[x + n] == row[x]) ++n;
                data.push_back(static_cast<uint8_t>(n));
                data.push_back(static_cast<uint8_t>(index[row[x]]));
                x += n;
            }
            data.push_back(0);
            data.push_back(0);  // end of line
        }
        data.push_back(0);
        data.push_back(1);  // end of bitmap
    } else {
        const int stride = (w * 3 + 3) & ~3;
        data.assign(static_cast<size_t>(stride) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = expand565(px[static_cast<size_t>(h - 1 - y) * w + x]);
                uint8_t* o = &data[static_cast<size_t>(y) * stride + x * 3];
                o[0] = static_cast<uint8_t>(c);
                o[1] = static_cast<uint8_t>(c >> 8);
                o[2] = static_cast<uint8_t>(c >> 16);
            }
    }
    const size_t offset = 54 + 4 * colours;
    std::vector<uint8_t> f(offset, 0);
    f[0] = 'B';
    f[1] = 'M';
    putLE(f, 2, static_cast<uint32_t>(offset + data.size()), 4);
    putLE(f, 10, static_cast<uint32_t>(offset), 4);
    putLE(f, 14, 40, 4);
    putLE(f, 18, static_cast<uint32_t>(w), 4);
    putLE(f, 22, static_cast<uint32_t>(h), 4);
    putLE(f, 26, 1, 2);
    putLE(f, 28, rle ? 8 : 24, 2);
    putLE(f, 30, rle ? 1 : 0, 4);
    putLE(f, 34, static_cast<uint32_t>(data.size()), 4);
    putLE(f, 38, 2834, 4);
    putLE(f, 42, 2834, 4);
    putLE(f, 46, static_cast<uint32_t>(colours), 4);
    for (const auto& [c, i] : index) {
        if (!rle) break;
        putLE(f, 54 + 4 * static_cast<size_t>(i), expand565(c), 4);
    }
    f.insert(f.end(), data.begin(), data.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    return static_cast<bool>(out);
}

// The bytes of a file, read in one go (empty when it cannot be read). The test
// code is compiled unoptimised: read a byte at a time through a stream iterator
// and decoded through the vectors' calls, a stored frame cost about a quarter
// of a second of CPU a megabyte under the sanitizers, a tenth of that now.
inline std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : std::streamoff(-1);
    if (size <= 0) return {};
    std::vector<uint8_t> f(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(f.data()), size)) return {};
    return f;
}

// Reads a bitmap written by writeFrameBmp into RGB565 words (row 0 at the top).
// The pixel loops walk pointers.
inline bool readFrameBmp(const std::string& path, std::vector<uint16_t>& out, int w, int h) {
    const std::vector<uint8_t> f = readFileBytes(path);
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') return false;
    if (int(getLE(f, 18, 4)) != w || int(getLE(f, 22, 4)) != h) return false;
    const uint32_t bits = getLE(f, 28, 2), compression = getLE(f, 30, 4), offset = getLE(f, 10, 4);
    out.assign(static_cast<size_t>(w) * h, 0);
    uint16_t* const px = out.data();
    if (bits == 24 && compression == 0) {
        const int stride = (w * 3 + 3) & ~3;
        if (f.size() < offset + static_cast<size_t>(stride) * h) return false;
        for (int y = 0; y < h; ++y) {
            const uint8_t* o = f.data() + offset + static_cast<size_t>(y) * stride;
            uint16_t* row = px + static_cast<size_t>(h - 1 - y) * w;
            for (int x = 0; x < w; ++x, o += 3) row[x] = pack565(o[2], o[1], o[0]);
        }
        return true;
    }
    if (bits != 8 || compression != 1) return false;
    const uint32_t colours = getLE(f, 46, 4);
    if (colours > 256 || 54 + 4 * colours > f.size()) return false;
    std::vector<uint16_t> palette(colours);
    for (uint32_t i = 0; i < colours; ++i) {
        const uint32_t c = getLE(f, 54 + 4 * i, 4);
        palette[i] = pack565(c >> 16 & 255, c >> 8 & 255, c & 255);
    }
    const uint8_t* const bytes = f.data();
    int x = 0, y = h - 1;
    for (size_t p = offset; p + 1 < f.size();) {
        const uint8_t n = bytes[p], v = bytes[p + 1];
        p += 2;
        if (n > 0) {
            if (v >= colours || y < 0 || x + n > w) return false;
            uint16_t* run = px + static_cast<size_t>(y) * w + x;
            for (int k = 0; k < n; ++k) run[k] = palette[v];
            x += n;
        } else if (v == 0) {
            x = 0;
            --y;
        } else if (v == 1) {
            return y == -1;
        } else {
            return false;  // this writer uses no other escapes
        }
    }
    return false;
}

// The largest difference of one colour channel between two RGB565 pixels, in
// 5-bit steps (green halved): the tolerance of pictures that filtering may move.
inline int channelDiff565(uint16_t a, uint16_t b) {
    const int dr = std::abs(((a >> 11) & 31) - ((b >> 11) & 31));
    const int dg = std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) / 2;
    const int db = std::abs((a & 31) - (b & 31));
    return dr > dg ? (dr > db ? dr : db) : (dg > db ? dg : db);
}

// A frame against its stored golden image `rel` (a path below the source
// tree). With KS_UPDATE_GOLDEN=1 the image is written anew (`Written`: the test
// skips); on a difference the frame is left beside the build's tests as
// <name>.actual.bmp, and `message` says where and at which pixel.
enum class GoldenResult { Written, Missing, Same, Differs };
struct GoldenCheck {
    GoldenResult result;
    std::string message;
};

inline GoldenCheck checkGoldenFrame(const std::string& rel, const uint16_t* frame, int w, int h) {
    const std::string path = std::string(KS_SOURCE_DIR) + "/" + rel;
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!writeFrameBmp(path, frame, w, h)) return {GoldenResult::Missing, "cannot write " + path};
        return {GoldenResult::Written, "golden image written: " + path};
    }
    std::vector<uint16_t> want;
    if (!readFrameBmp(path, want, w, h))
        return {GoldenResult::Missing, "missing " + path + " (KS_UPDATE_GOLDEN=1 writes it)"};
    if (std::memcmp(want.data(), frame, size_t(w) * size_t(h) * sizeof(uint16_t)) == 0)
        return {GoldenResult::Same, ""};
    const uint16_t* const stored = want.data();
    int diff = 0, first = -1;
    for (int i = 0; i < w * h; ++i)
        if (stored[i] != frame[i]) {
            if (first < 0) first = i;
            ++diff;
        }
    std::string name = rel.substr(rel.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.')) + ".actual.bmp";
    writeFrameBmp(std::string(KS_BINARY_DIR) + "/tests/" + name, frame, w, h);
    return {GoldenResult::Differs, std::to_string(diff) + " pixels differ, the first at " + std::to_string(first % w) +
                                       "," + std::to_string(first / w) + "; the frame is in tests/" + name +
                                       " of the build"};
}

// checkGoldenFrame for pictures that filtering may move: `Same` while at most
// one pixel in 500 is more than one channel step (channelDiff565) off.
inline GoldenCheck checkGoldenFrameNear(const std::string& rel, const uint16_t* frame, int w, int h) {
    const std::string path = std::string(KS_SOURCE_DIR) + "/" + rel;
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!writeFrameBmp(path, frame, w, h)) return {GoldenResult::Missing, "cannot write " + path};
        return {GoldenResult::Written, "golden image written: " + path};
    }
    std::vector<uint16_t> want;
    if (!readFrameBmp(path, want, w, h))
        return {GoldenResult::Missing, "missing " + path + " (KS_UPDATE_GOLDEN=1 writes it)"};
    const uint16_t* const stored = want.data();
    int diff = 0, first = -1;
    for (int i = 0; i < w * h; ++i) {
        if (stored[i] == frame[i] || channelDiff565(stored[i], frame[i]) <= 1) continue;
        if (first < 0) first = i;
        ++diff;
    }
    if (diff <= w * h / 500) return {GoldenResult::Same, ""};
    return {GoldenResult::Differs, std::to_string(diff) + " pixels differ, the first at " + std::to_string(first % w) +
                                       "," + std::to_string(first / w)};
}

// A sheet of pictures at half size, two across: `add` averages each 2 x 2 block
// of a w x h frame into the sheet's next cell.
class HalfSheet {
public:
    HalfSheet(int w, int h, int cells) : w_(w), h_(h), px_(size_t(w) * size_t(h / 2) * size_t((cells + 1) / 2), 0) {}
    void add(const uint16_t* f) {
        const int cx = (cell_ % 2) * w_ / 2, cy = (cell_ / 2) * h_ / 2;
        if (size_t(cy + h_ / 2) * size_t(w_) > px_.size()) return;
        for (int y = 0; y < h_ / 2; ++y)
            for (int x = 0; x < w_ / 2; ++x) {
                uint32_t r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    const uint16_t p = f[size_t(2 * y + k / 2) * size_t(w_) + size_t(2 * x + k % 2)];
                    r += p >> 11, g += (p >> 5) & 63, b += p & 31;
                }
                px_[size_t(cy + y) * size_t(w_) + size_t(cx + x)] = uint16_t((r / 4) << 11 | (g / 4) << 5 | (b / 4));
            }
        ++cell_;
    }
    int cells() const { return cell_; }
    const uint16_t* data() const { return px_.data(); }
    int width() const { return w_; }
    int height() const { return int(px_.size() / size_t(w_)); }

private:
    int w_, h_;
    std::vector<uint16_t> px_;
    int cell_ = 0;
};

}  // namespace kstest
