// The MR decoder as it was first written (a tree walk with an eight-bit first
// lookup, a ring buffer of its own): the reference the faster decoder is
// compared with, byte for byte and refusal for refusal, including the ring
// tail one block leaves to the next.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VXLlib/NgrMRDecode.h"

namespace mrref {

constexpr uint32_t TREE_BYTES = 1024;
constexpr uint32_t HEAD_BYTES = TREE_BYTES + 4;  // tree + symbol count
constexpr unsigned RING = 4096;
constexpr unsigned RING_START = RING - 18;      // 4078

// Decoder state, one instance for the program. The ring keeps its last 18
// bytes from one block to the next.
inline uint16_t hafftree[512];
inline const unsigned char* buf_ptr;  // first byte of the code bits
inline uint64_t bit_pos;              // next code bit
inline uint64_t bit_end;              // code bits in the block
inline uint32_t dc_size;              // symbols still to decode
inline bool broken;                   // the block is malformed
inline unsigned char text[RING];

// The first eight bits of a code, looked up at once: the leaf they reach with
// the code's length, or the inner node reached after all eight. Entries whose
// walk meets an entry above 511 are left to the bit-by-bit walk, which refuses
// the block when it really gets there.
struct Fast {
    uint16_t value;  // leaf byte or inner node
    uint8_t len;     // bits used; 0: take the slow walk
    uint8_t leaf;
};
inline Fast fast[256];

inline void buildFast() {
    for (unsigned idx = 0; idx < 256; ++idx) {
        unsigned node = 256;
        Fast f{0, 0, 0};
        for (unsigned k = 0; k < 8; ++k) {
            unsigned e = hafftree[2 * (node - 256) + ((idx >> (7 - k)) & 1u)];
            if (e < 256) {
                f = {uint16_t(e), uint8_t(k + 1), 1};
                break;
            }
            if (e > 511) break;
            node = e;
            if (k == 7) f = {uint16_t(node), 8, 0};
        }
        fast[idx] = f;
    }
}

inline bool hafinit(const unsigned char* packed, uint32_t packedSize) {
    if (packedSize < HEAD_BYTES) return false;
    for (int i = 0; i < 512; ++i)
        hafftree[i] = uint16_t(packed[2 * i] | (packed[2 * i + 1] << 8));
    const unsigned char* p = packed + TREE_BYTES;
    dc_size = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    buf_ptr = packed + HEAD_BYTES;
    bit_pos = 0;
    bit_end = uint64_t(packedSize - HEAD_BYTES) * 8;
    broken = false;
    buildFast();
    // Every symbol costs at least one bit.
    return dc_size <= bit_end;
}

// One symbol, or -1 when none is left (or the block turns out broken).
inline int get_haf() {
    if (dc_size == 0) return -1;
    unsigned node = 256;
    if (bit_end - bit_pos >= 16) {
        // At least two whole bytes from the current one on: peek eight bits.
        const unsigned char* b = buf_ptr + (bit_pos >> 3);
        unsigned idx = ((unsigned(b[0]) << 8 | b[1]) >> (8 - (bit_pos & 7))) & 0xFFu;
        const Fast f = fast[idx];
        if (f.len) {
            bit_pos += f.len;
            if (f.leaf) {
                --dc_size;
                return f.value;
            }
            node = f.value;
        }
    }
    for (;;) {
        if (bit_pos >= bit_end) {
            broken = true;
            return -1;
        }
        unsigned bit = (buf_ptr[bit_pos >> 3] >> (7 - (bit_pos & 7))) & 1u;
        ++bit_pos;
        unsigned e = hafftree[2 * (node - 256) + bit];
        if (e < 256) {
            --dc_size;
            return int(e);
        }
        if (e > 511) {
            broken = true;
            return -1;
        }
        node = e;
    }
}

// The LZSS stage into `out` of exactly `size` bytes; false when the stream
// would write past it, stops short of it, or the code bits are broken.
inline bool decode(unsigned char* out, uint32_t size) {
    std::memset(text, 0, RING_START);
    unsigned r = RING_START;
    uint32_t o = 0;
    unsigned flags = 0;
    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            int c = get_haf();
            if (c < 0) break;
            flags = unsigned(c) | 0xFF00u;
        }
        if (flags & 1) {
            int c = get_haf();
            if (c < 0) break;
            if (o >= size) return false;
            out[o++] = uint8_t(c);
            text[r] = uint8_t(c);
            r = (r + 1) & (RING - 1);
        } else {
            int b0 = get_haf();
            if (b0 < 0) break;
            int b1 = get_haf();
            if (b1 < 0) break;
            unsigned pos = unsigned(b0) | ((unsigned(b1) & 0xF0u) << 4);
            unsigned len = (unsigned(b1) & 0x0Fu) + 3;
            if (size - o < len) return false;
            // Byte by byte: a reference may cover bytes it writes itself.
            for (unsigned k = 0; k < len; ++k) {
                uint8_t c = text[(pos + k) & (RING - 1)];
                out[o++] = c;
                text[r] = c;
                r = (r + 1) & (RING - 1);
            }
        }
    }
    return !broken && o == size;
}

inline unsigned char* decodeBlock(const unsigned char* packed, uint32_t packedSize, int* length) {
    if (length) *length = 0;
    if (!packed || !hafinit(packed, packedSize)) return nullptr;

    uint32_t sizeBytes[4];
    for (auto& b : sizeBytes) {
        int c = get_haf();
        if (c < 0) return nullptr;
        b = uint32_t(c);
    }
    uint32_t size = sizeBytes[0] | sizeBytes[1] << 8 | sizeBytes[2] << 16 | sizeBytes[3] << 24;
    // A reference (two symbols) yields at most 18 bytes, so no stream yields
    // more than 9 bytes per remaining symbol.
    if (size > NGR_MR_MAX_DECODED || uint64_t(size) > uint64_t(dc_size) * 9) return nullptr;

    unsigned char* out = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (!out) {
        std::perror("Memorry Allocation2");
        return nullptr;
    }
    if (!decode(out, size)) {
        std::free(out);
        return nullptr;
    }
    if (length) *length = int(size);
    return out;
}

}  // namespace mrref
