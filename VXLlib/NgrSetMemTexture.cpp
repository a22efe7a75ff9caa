// In-memory texture blocks and the memory stream.
#include "VXLlib/NgrSetMemTexture.h"

#include <cstdio>
#include <cstring>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrScene.h"

namespace {

// One stream serves the whole program: opening another block drops the position in the first. The
// caller's memory is not copied and must stay valid while it is read.
const uint8_t* data_ptr;  // read position
int32_t length;           // bytes left

const char* const kBlockName = "NgrSetMemTexture";

size_t memRead(void* dst, size_t n) {
    // Turns the stream's -1 for "nothing left" into 0 bytes and caps the request to what an int
    // can hold.
    int got = NgrMemFSfread(dst, 1, n > 0x7FFFFFFF ? 0x7FFFFFFF : int(n));
    return got > 0 ? size_t(got) : 0;
}

int64_t memLeft() { return length > 0 ? length : 0; }

// Each texture overwrites the number in ctx, so after a section of several it holds the last
// one's.
int createMemTexture(void* ctx, int, const Gu3dfInfo* info, uint16_t* texels, size_t texelCount, int mipmapMode) {
    int n = NgrD3DLoadTextureSurfOwned_Buff(int(info->width), int(info->height), info->format, mipmapMode,
                                            info->small_lod, info->large_lod, texels, texelCount);
    *static_cast<int*>(ctx) = n;
    return n;
}

}  // namespace

int NgrMemFSfopen(const void* data, int len) {
    data_ptr = static_cast<const uint8_t*>(data);
    length = data ? len : 0;
    return 1;
}

int NgrMemFSfgetc() {
    if (length <= 0) return -1;
    --length;
    return *data_ptr++;
}

int NgrMemFSfread(void* dst, int size, int count) {
    if (length <= 0) return -1;
    // The product is taken in 64 bits, so large arguments cannot wrap before the cut to the bytes
    // left.
    int64_t want = int64_t(size) * int64_t(count);
    if (want < 0) want = 0;
    int n = want < length ? int(want) : length;
    std::memcpy(dst, data_ptr, size_t(n));
    data_ptr += n;
    length -= n;
    return n;
}

void NgrMemFSfclose() {}

int NgrSetMemTexture(const void* data, int len) {
    NgrMemFSfopen(data, len);
    const NgrSceneSource src{kBlockName, NgrMemFSfgetc, memRead, memLeft, true};
    int last = -1;
    for (;;) {
        int tag = NgrMemFSfgetc();
        if (tag < 0) break;
        uint8_t v[4];
        if (memRead(v, 4) != 4) {
            std::fprintf(stderr, "Error %s : ends inside a record\n", kBlockName);
            last = -1;
            break;
        }
        uint32_t value = uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16 | uint32_t(v[3]) << 24;
        // A record with another tag or a zero count is passed over by its five bytes alone. The
        // section reader shares this stream, so the loop goes on from where it stopped.
        if (tag == 64 && value > 0) {
            int made = -1;
            if (!NgrReadTextureSection(src, value, createMemTexture, &made)) {
                last = -1;
                break;
            }
            last = made;
        }
    }
    NgrMemFSfclose();
    return last;
}
