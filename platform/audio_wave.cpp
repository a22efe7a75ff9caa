// WAVE reading for the music player. The bytes come from a file on disk: every
// chunk length is checked against the RIFF size and the bytes actually read.
#include <cstring>

#include "platform/audio_mixer.h"

namespace plat::detail {

namespace {
// Built byte by byte, so neither the host's byte order nor the alignment of p matters. The casts
// keep the top byte's shift out of signed arithmetic.
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// The outputs are filled in as chunks are met, so after a false return they may hold partial
// results and must not be used.
bool parseWave(const uint8_t* image, size_t imageLen, PcmFormat& fmt, const uint8_t*& data, uint32_t& bytes,
               const char*& why) {
    why = nullptr;
    if (!image || imageLen < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return false;
    }
    // The RIFF size counts from byte 8: a size of 36 ends at offset 44. The 64-bit sum cannot
    // wrap, and bytes after the end are ignored.
    uint64_t end = 8ull + le32(image + 4);
    if (end > imageLen) {
        why = "RIFF size runs past the end of the file";
        return false;
    }
    bool haveFmt = false, haveData = false;
    uint64_t at = 12;
    // Needs room for a whole chunk header, and stops once both chunks are found, in either order;
    // chunks after that are not examined.
    while (at + 8 <= end && !(haveFmt && haveData)) {
        const uint8_t* ck = image + at;
        uint32_t len = le32(ck + 4);
        if (at + 8 + len > end) {
            why = "a chunk runs past the end of the RIFF data";
            return false;
        }
        const uint8_t* body = ck + 8;
        if (std::memcmp(ck, "fmt ", 4) == 0) {
            if (len < 14) {
                why = "fmt chunk too short";
                return false;
            }
            uint16_t tag = le16(body);
            uint16_t channels = le16(body + 2);
            uint32_t rate = le32(body + 4);
            uint16_t align = le16(body + 12);
            // A 14-byte fmt chunk has no bit depth, so it is derived from the frame size: align 4
            // with 2 channels gives 4 / 2 * 8 = 16. Zero channels gives 0 instead of a division by
            // zero.
            uint16_t bits = len >= 16 ? le16(body + 14) : static_cast<uint16_t>(channels ? align / channels * 8 : 0);
            if (tag != 1) {
                why = "not PCM";
                return false;
            }
            fmt.channels = channels;
            fmt.samplesPerSec = rate;
            fmt.bitsPerSample = bits;
            // The file's frame size must agree with the other fields, since fmt doesn't carry it
            // on: 16-bit stereo needs 4.
            if (!pcmSupported(fmt) || align != channels * (bits / 8)) {
                why = "unsupported PCM format";
                return false;
            }
            haveFmt = true;
        } else if (std::memcmp(ck, "data", 4) == 0) {
            data = body;
            bytes = len;
            haveData = true;
        }
        // Chunks are padded to an even length: a 5-byte body advances 8 + 5 + 1 = 14. A missing
        // final pad byte only puts the offset past the end, which stops the loop.
        at += 8ull + len + (len & 1);
    }
    if (!haveFmt || !haveData) {
        why = haveFmt ? "no data chunk" : "no fmt chunk";
        return false;
    }
    return true;
}

}  // namespace plat::detail
