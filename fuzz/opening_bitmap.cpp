// The opening picture's reader on arbitrary bytes, at each size the game reads it
// (the 640 x 480 and 512 x 384 display sizes): a picture is accepted only when all
// of it lies inside the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "VXLlib/NgrAppWindow.h"
#include "fuzz_support.h"

namespace {

// The sizes the game asks of the picture: its two display sizes.
constexpr int kSizes[][2] = {{640, 480}, {512, 384}};

// A w x h picture, bottom-up or top-down.
fuzzsupport::Bytes bitmap(uint32_t w, uint32_t h, bool topDown) {
    const uint32_t row = (w * 3 + 3) & ~3u, size = 54 + row * h;
    fuzzsupport::Bytes b(size, 0);
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, topDown ? static_cast<uint32_t>(-static_cast<int32_t>(h)) : h);
    b[26] = 1;
    b[28] = 24;
    for (uint32_t i = 54; i < size; ++i) b[i] = static_cast<uint8_t>(i * 37);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked({bitmap(640, 480, false), bitmap(512, 384, true), bitmap(8, 6, false)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& wh : kSizes) {
        std::vector<uint16_t> pixels;
        std::string why;
        if (NgrDecodeBitmap24(data, size, wh[0], wh[1], &pixels, &why)) {
            if (pixels.size() != size_t(wh[0]) * size_t(wh[1])) std::abort();
        } else if (why.empty()) {
            std::abort();
        }
    }
    return 0;
}
