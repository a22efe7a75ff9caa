/*
 * Copies the device's front buffer upside down and passes it to the bitmap writer, which expands
 * each 16-bit pixel to three bytes and writes the file row by row. The writer also works alone on
 * pixels already stored bottom row first. Both give up with 0 before touching the disk when the
 * input is empty.
 */
#include "VXLlib/NgrD3DSnapShot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "VXLlib/Cmalloc.h"
#include "platform/files.h"
#include "platform/plat.h"

namespace {

// Stores the low byte first whatever the host's byte order, and drops bits above 16, which lets
// put32 pass its whole value for the lower half.
void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

}  // namespace

int NgrD3DSnapShot(plat::Device3D* device, const char* fileName) {
    if (device == nullptr) return 0;
    const uint16_t* frame = device->frontBuffer();
    const int width = device->width(), height = device->height();
    if (frame == nullptr || width <= 0 || height <= 0) return 0;

    const size_t rowPixels = static_cast<size_t>(width);
    uint16_t* pixels =
        static_cast<uint16_t*>(NgruCmalloc(rowPixels * static_cast<size_t>(height) * sizeof(uint16_t)));
    for (int y = 0; y < height; ++y)  // the top row last
        std::memcpy(pixels + static_cast<size_t>(height - 1 - y) * rowPixels,
                    frame + static_cast<size_t>(y) * rowPixels, rowPixels * sizeof(uint16_t));
    const int result = NgrWriteFbImage(fileName, width, height, pixels);
    NgruCfree(pixels);
    return result;
}

int NgrWriteFbImage(const char* fileName, int width, int height, const uint16_t* pixels) {
    if (fileName == nullptr || pixels == nullptr || width <= 0 || height <= 0) return 0;
    // Rounds up to a multiple of 4: width 5 needs 15 bytes and gets 16. The 64-bit arithmetic
    // keeps the size from wrapping before the limit check.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
    const uint64_t fileSize = rowBytes * static_cast<uint64_t>(height) + 54;
    if (fileSize > 0xFFFFFFFFu) return 0;  // beyond what the header can hold

    FILE* f = plat::openHostFile(fileName, "wb");
    if (f == nullptr) {
        // Saved first, since later calls may change errno.
        const int err = errno;
        plat::debugf("%s\nWrite Open: %s\n", fileName, std::strerror(err));
        return 0;
    }

    uint8_t head[54] = {};
    head[0] = 'B';
    head[1] = 'M';
    put32(head + 2, static_cast<uint32_t>(fileSize));
    put32(head + 10, 54);
    put32(head + 14, 40);
    put32(head + 18, static_cast<uint32_t>(width));
    // A positive height marks the rows as bottom-up.
    put32(head + 22, static_cast<uint32_t>(height));
    put16(head + 26, 1);
    put16(head + 28, 24);
    put32(head + 38, 2834);
    put32(head + 42, 2834);
    bool ok = std::fwrite(head, sizeof head, 1, f) == 1;

    // The padding bytes are never written below, so they stay zero in every row.
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
    for (int y = 0; y < height && ok; ++y) {
        const uint16_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const uint16_t p = src[x];
            // The low bits stay zero, so 0xFFFF becomes 248, 252, 248.
            row[3 * x + 0] = static_cast<uint8_t>((p & 0x1F) << 3);
            row[3 * x + 1] = static_cast<uint8_t>((p >> 3) & 0xFC);
            row[3 * x + 2] = static_cast<uint8_t>((p >> 8) & 0xF8);
        }
        ok = std::fwrite(row.data(), row.size(), 1, f) == 1;
    }
    // Closing comes first so it happens even after a failed write; it flushes buffered data, so
    // its failure counts too.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) plat::debugf("%s\nWrite failed\n", fileName);
    return ok ? 1 : 0;
}
