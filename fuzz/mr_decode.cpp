// The MR decoder on arbitrary packed blocks; and our encoder, whose blocks must
// decode back to the input.
#include <cstdlib>
#include <cstring>

#include "VXLlib/NgrMRDecode.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked(fuzzsupport::mrSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int len = 0;
    unsigned char* out = NgrMRDecodeBlock(data, uint32_t(size), &len);
    std::free(out);

    if (size <= 2048) {
        content::MrOptions opt;
        opt.chainLimit = 1 + int(size % 64);  // short and long searches alike
        opt.lazy = (size & 1) != 0;
        std::vector<uint8_t> packed = content::mrEncode(std::span<const uint8_t>(data, size), opt);
        unsigned char* back = NgrMRDecodeBlock(packed.data(), uint32_t(packed.size()), &len);
        if (!back || size_t(len) != size || (size && std::memcmp(back, data, size) != 0)) std::abort();
        std::free(back);
    }
    return 0;
}
