// The pad-script reader on arbitrary text: an accepted script gives words of at
// most 16 bits for every frame; a refused one names the file and leaves the
// loaded script alone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "runtime/PadScript.h"

namespace {
fuzzsupport::Bytes text(const char* s) { return fuzzsupport::Bytes(s, s + std::string(s).size()); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked({text("# pads\n0 0 0\n60 0x3010 0\n90 0 80c0  # guard, start\n"),
                                    text("\n  12\t0010 0020\r\n2147483647 ffff FFFF\n")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    padScriptParse("0 1234 4321\n", "seed", nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string err;
    uint32_t p1 = 0, p2 = 0;
    if (padScriptParse(text, "fuzz.txt", &err)) {
        for (uint32_t f : {0u, 1u, 59u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            padScriptWords(f, &p1, &p2);
            if (p1 > 0xFFFF || p2 > 0xFFFF) std::abort();
        }
    } else {
        if (err.rfind("fuzz.txt:", 0) != 0) std::abort();
        padScriptWords(0, &p1, &p2);
        if (p1 != 0x1234 || p2 != 0x4321) std::abort();
    }
    return 0;
}
