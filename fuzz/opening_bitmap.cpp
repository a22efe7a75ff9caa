// The opening picture's reader on arbitrary bytes: a picture is accepted only
// when all of it lies inside the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "VXLlib/NgrAppWindow.h"
#include "fuzz_support.h"

namespace {

// An 8 x 6 picture, bottom-up or top-down.
fuzzsupport::Bytes bitmap(bool topDown) {
    const uint32_t w = 8, h = 6, row = (w * 3 + 3) & ~3u, size = 54 + row * h;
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
    fuzzsupport::writeSeedsIfAsked({bitmap(false), bitmap(true)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint16_t> pixels;
    std::string why;
    // A small size keeps runs fast; the checks do not depend on it.
    if (NgrDecodeBitmap24(data, size, 8, 6, &pixels, &why)) {
        if (pixels.size() != 8 * 6) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    return 0;
}
