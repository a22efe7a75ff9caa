// MR decompression (see NgrMRDecode.h for the block layout).
//
// A block is taken as unreadable, and null returned, when its code bits run out
// in the middle of a symbol, when a tree walk meets an entry above 511, or when
// the LZSS stream does not yield exactly the decoded size its first four
// symbols declare. The decoded size is also checked against what the symbols
// could possibly yield before the output is allocated, so a few bytes cannot
// ask for gigabytes.
//
// Symbols: the first 11 code bits are looked up at once (a table built from the
// tree per block); longer codes walk on bit by bit. Code bits come from a 64-bit
// buffer refilled eight bytes at a time. References copy from the output itself:
// the ring position of output byte j is 4078 + j (mod 4096), so a reference
// reads the output from a fixed distance back, or, before the start of the
// output, the ring as the block found it (zeros, and the 18 bytes the previous
// block left at its end, which are brought up to date when a block ends).
#include "VXLlib/NgrMRDecode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VXLlib/Cmalloc.h"
#include "platform/memory.h"

namespace {

constexpr uint32_t TREE_BYTES = 1024;
constexpr uint32_t HEAD_BYTES = TREE_BYTES + 4;  // tree + symbol count
constexpr unsigned RING = 4096;
constexpr unsigned RING_START = RING - 18;      // 4078
constexpr unsigned LOOKUP = 11;                 // code bits looked up at once
constexpr size_t OUT_SLACK = 32;                // room after the output for whole-word copies (copyBack)

// Decoder state, one instance for the program. The ring's last 18 bytes carry
// over from one block to the next.
uint16_t hafftree[512];
uint32_t dc_size;  // symbols still to decode
bool broken;       // the block is malformed
unsigned char ringTail[RING - RING_START];
// The packed bytes of the block being read from a file (NgrMRDecode), kept
// for the next block.
unsigned char* packedBuf;
size_t packedCap;
// An output block given back (NgrMRRelease) and kept for the next block it has
// room for; unaddressable under AddressSanitizer while kept.
unsigned char* spareOut;
size_t spareCap;

// Room for `bytes` of output: the kept block when it is large enough, else a
// new one.
unsigned char* outputBlock(size_t bytes) {
    if (spareOut != nullptr && spareCap >= bytes) {
        unsigned char* out = spareOut;
        spareOut = nullptr;
        spareCap = 0;
        NgruCmarkKept(out, bytes, false);  // the rest of it stays unaddressable
        return out;
    }
    return static_cast<unsigned char*>(std::malloc(bytes));
}

// The first LOOKUP bits of a code: the leaf they reach with the code's length,
// or the inner node reached after all of them. Entries whose walk meets an
// entry above 511 are left to the bit-by-bit walk, which refuses the block
// when it really gets there.
enum : uint8_t { FAST_WALK = 0, FAST_INNER = 1, FAST_LEAF = 2 };
constexpr uint8_t NOT_A_LEAF = 0xFF;  // len of the other entries: more bits than the buffer ever holds
struct Fast {
    uint16_t value;  // leaf byte or inner node
    uint8_t len;     // the code's length (leaves)
    uint8_t kind;
};
Fast fast[1u << LOOKUP];

// Fills the entries of every code prefix below `node` (reached with `depth`
// bits `prefix`); the depth bounds the walk even for a tree with loops.
void fillFast(unsigned node, unsigned depth, unsigned prefix) {
    for (unsigned bit = 0; bit < 2; ++bit) {
        const unsigned e = hafftree[2 * (node - 256) + bit];
        const unsigned d = depth + 1, p = (prefix << 1) | bit;
        if (e < 256) {
            const Fast f{uint16_t(e), uint8_t(d), FAST_LEAF};
            for (unsigned i = p << (LOOKUP - d), n = i + (1u << (LOOKUP - d)); i < n; ++i) fast[i] = f;
        } else if (e <= 511) {
            if (d == LOOKUP)
                fast[p] = Fast{uint16_t(e), NOT_A_LEAF, FAST_INNER};
            else
                fillFast(e, d, p);
        }
    }
}

void buildFast() {
    for (Fast& f : fast) f = Fast{0, NOT_A_LEAF, FAST_WALK};
    fillFast(256, 0, 0);
}

// The code bits, most significant first: `buf` holds the next `cnt` of them at
// its top (and possibly a few more of the byte at `p`, which a refill puts
// there again); nothing past the block's end is ever read.
struct Bits {
    const unsigned char* p;
    const unsigned char* end;
    uint64_t buf = 0;
    unsigned cnt = 0;

    // At least 57 bits in the buffer, or every bit left.
    inline void refill() {
        if (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            buf |= __builtin_bswap64(w) >> cnt;
            p += (63 - cnt) >> 3;
            cnt |= 56;
        } else {
            while (cnt <= 56 && p < end) {
                buf |= uint64_t(*p++) << (56 - cnt);
                cnt += 8;
            }
        }
    }
    inline void skip(unsigned n) {
        buf <<= n;
        cnt -= n;
    }
};

// The walk for codes the table does not finish, from its entry f.
int slowSymbol(Bits& b, Fast f) {
    unsigned node = 256;
    if (f.kind == FAST_INNER && LOOKUP <= b.cnt) {
        b.skip(LOOKUP);
        node = f.value;
    }
    for (;;) {
        if (b.cnt == 0) {
            b.refill();
            if (b.cnt == 0) {
                broken = true;
                return -1;
            }
        }
        const unsigned bit = unsigned(b.buf >> 63);
        b.skip(1);
        const unsigned e = hafftree[2 * (node - 256) + bit];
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

// One symbol, or -1 when none is left (or the block turns out broken).
inline int symbol(Bits& b) {
    if (dc_size == 0) return -1;
    if (b.cnt < LOOKUP) b.refill();
    const Fast f = fast[b.buf >> (64 - LOOKUP)];
    if (f.len <= b.cnt) {  // a leaf within the bits (those past the end read as zeros)
        b.skip(f.len);
        --dc_size;
        return f.value;
    }
    return slowSymbol(b, f);
}

// The same where it is known that a symbol is left and that the buffer holds
// the bits of the item's codes as far as the table reads them (it is refilled
// after a long code).
inline int quickSymbol(Bits& b) {
    const Fast f = fast[b.buf >> (64 - LOOKUP)];
    if (f.len <= b.cnt) {
        b.skip(f.len);
        --dc_size;
        return f.value;
    }
    const int c = slowSymbol(b, f);
    b.refill();
    return c;
}

// Byte k of a reference reaching back `dist` bytes from output position o,
// where the source lies (partly) before the output: the ring as the block
// found it (zeros, then the previous block's last bytes at 4078..4095).
inline unsigned char ringByte(const unsigned char* out, int64_t j) {
    if (j >= 0) return out[j];
    const unsigned pos = unsigned((int64_t(RING_START) + j) & int64_t(RING - 1));
    return pos >= RING_START ? ringTail[pos - RING_START] : 0;
}

// Writes at `to` what a reference `dist` bytes back yields (up to 18 bytes,
// and up to 31 in all, what runs past the reference's length landing in the
// output's slack or being written again by the items after it). A reference
// may cover bytes it writes itself: it repeats the last `dist` bytes.
inline void copyBack(unsigned char* to, unsigned dist) {
    const unsigned char* from = to - dist;
    if (dist >= 8) {
        // Whole words in order, each read after the words it reads are written.
        for (unsigned k = 0; k < 24; k += 8) std::memcpy(to + k, from + k, 8);
        return;
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The repeated bytes as one word, stored every whole number of repeats.
    uint64_t w;
    std::memcpy(&w, from, 8);
    uint64_t pattern = w & (~uint64_t(0) >> (64 - 8 * dist));
    pattern |= pattern << (8 * dist);
    if (dist < 4) pattern |= pattern << (16 * dist);
    if (dist < 2) pattern |= pattern << (32 * dist);
    const unsigned step = 8 - 8 % dist;
    for (unsigned k = 0; k < 4 * step; k += step) std::memcpy(to + k, &pattern, 8);
#else
    for (unsigned k = 0; k < 18; ++k) to[k] = from[k];
#endif
}

// Stores the first n bytes of `run` (byte k at to[k]) as one word; the word's
// other bytes land where the output is written again or in its slack.
inline void storeRun(unsigned char* to, uint64_t run, unsigned n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    (void)n;
    std::memcpy(to, &run, 8);
#else
    for (unsigned k = 0; k < n; ++k) to[k] = uint8_t(run >> (8 * k));
#endif
}

// One LZSS item (and the flag byte before it when one is due) into `out`;
// false when decoding stops: the symbols end or are broken, or (ok false) the
// item would write past `size`.
template <bool kQuick>
inline bool item(Bits& b, unsigned char* out, uint32_t size, uint32_t& o, unsigned& flags, bool& ok) {
    auto next = [&b] { return kQuick ? quickSymbol(b) : symbol(b); };
    flags >>= 1;
    if ((flags & 0x100) == 0) {
        const int c = next();
        if (c < 0) return false;
        flags = unsigned(c) | 0xFF00u;
    }
    if (flags & 1) {
        // The literals of this flag byte in a row, up to eight, stored as one
        // word (what lies past the run is written again by the items after it,
        // or falls in the output's slack).
        uint64_t run = 0;
        unsigned n = 0;
        for (;;) {
            const int c = n == 0 ? next() : symbol(b);
            if (c < 0 || o + n >= size) {
                storeRun(out + o, run, n);
                o += n;
                if (c < 0) return false;
                return ok = false;
            }
            run |= uint64_t(c) << (8 * n);
            ++n;
            if (n == 8 || (flags & 0x202) != 0x202) break;
            flags >>= 1;
        }
        storeRun(out + o, run, n);
        o += n;
        return true;
    }
    const int b0 = next();
    if (b0 < 0) return false;
    const int b1 = next();
    if (b1 < 0) return false;
    const unsigned pos = unsigned(b0) | ((unsigned(b1) & 0xF0u) << 4);
    const unsigned len = (unsigned(b1) & 0x0Fu) + 3;
    if (size - o < len) return ok = false;
    // The ring position being written is 4078 + o: the reference reads the
    // output `dist` bytes back (a whole ring back when it names the position
    // about to be written).
    unsigned dist = ((RING_START + o) - pos) & (RING - 1);
    if (dist == 0) dist = RING;
    unsigned char* to = out + o;
    if (dist <= o) {
        copyBack(to, dist);
    } else {
        for (unsigned k = 0; k < len; ++k) to[k] = ringByte(out, int64_t(o) + k - dist);
    }
    o += len;
    return true;
}

// The LZSS stage into `out` of exactly `size` bytes (with OUT_SLACK bytes of
// room after them); false when the stream would write past it, stops short of
// it, or the code bits are broken. `written` is what was written.
bool decode(Bits& b, unsigned char* out, uint32_t size, uint32_t& written) {
    uint32_t o = 0;
    unsigned flags = 0;
    bool ok = true;
    // While an item's three symbols are surely left and the bits of three
    // codes of up to 255 bits beside eight bytes for a refill, the symbols of
    // an item need neither count nor refill checks.
    bool more = true;
    while (more && dc_size >= 3 && b.end - b.p >= 3 * 32 + 8) {
        if (b.cnt < 3 * LOOKUP) b.refill();
        more = item<true>(b, out, size, o, flags, ok);
    }
    while (more) more = item<false>(b, out, size, o, flags, ok);
    written = o;
    return ok && !broken && o == size;
}

// The ring's last 18 positions after `written` output bytes: position 4078 + i
// last held output byte i + 4096 m for the largest such below `written`.
void keepRingTail(const unsigned char* out, uint32_t written) {
    for (unsigned i = 0; i < RING - RING_START; ++i) {
        if (written <= i) break;
        ringTail[i] = out[i + (written - 1 - i) / RING * RING];
    }
}

bool hafinit(const unsigned char* packed, uint32_t packedSize, Bits& b) {
    if (packedSize < HEAD_BYTES) return false;
    for (int i = 0; i < 512; ++i)
        hafftree[i] = uint16_t(packed[2 * i] | (packed[2 * i + 1] << 8));
    const unsigned char* p = packed + TREE_BYTES;
    dc_size = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    b.p = packed + HEAD_BYTES;
    b.end = packed + packedSize;
    broken = false;
    // Every symbol costs at least one bit.
    if (dc_size > uint64_t(packedSize - HEAD_BYTES) * 8) return false;
    buildFast();
    return true;
}

}  // namespace

unsigned char* NgrMRDecodeBlock(const unsigned char* packed, uint32_t packedSize, int* length) {
    if (length) *length = 0;
    Bits b{};
    if (!packed || !hafinit(packed, packedSize, b)) return nullptr;

    uint32_t sizeBytes[4];
    for (auto& s : sizeBytes) {
        int c = symbol(b);
        if (c < 0) return nullptr;
        s = uint32_t(c);
    }
    uint32_t size = sizeBytes[0] | sizeBytes[1] << 8 | sizeBytes[2] << 16 | sizeBytes[3] << 24;
    // A reference (two symbols) yields at most 18 bytes, so no stream yields
    // more than 9 bytes per remaining symbol.
    if (size > NGR_MR_MAX_DECODED || uint64_t(size) > uint64_t(dc_size) * 9) return nullptr;

    unsigned char* out = outputBlock(size_t(size) + OUT_SLACK);
    if (!out) {
        std::perror("Memorry Allocation2");
        return nullptr;
    }
    uint32_t written = 0;
    const bool ok = decode(b, out, size, written);
    keepRingTail(out, written);
    if (!ok) {
        std::free(out);
        return nullptr;
    }
    if (length) *length = int(size);
    return out;
}

unsigned char* NgrMRDecode(FILE* fp, uint32_t packedSize, int* length) {
    if (length) *length = 0;
    if (!fp) return nullptr;
    // The packed bytes go to a buffer the decoder keeps from one block to the
    // next, grown only for a larger block, so loading a scene's blocks does not
    // allocate (and fault in) fresh memory for each. A file whose size is
    // known is read in one go, into room for no more than it holds past the
    // current position; another (a pipe) in growing steps, so that a packed
    // size larger than what the file holds costs no more memory than the file
    // itself.
    size_t want = packedSize;
    const long pos = std::ftell(fp);
    long end = -1;
    if (pos >= 0 && std::fseek(fp, 0, SEEK_END) == 0) {
        end = std::ftell(fp);
        if (std::fseek(fp, pos, SEEK_SET) != 0) return nullptr;
    }
    const bool sized = end >= 0;
    if (sized) {
        const uint64_t left = end > pos ? uint64_t(end - pos) : 0;
        if (left < want) want = size_t(left);
    } else if (want > 0x10000u) {
        want = 0x10000u;
    }
    size_t have = 0;
    for (;;) {
        if (want > packedCap) {
            // What the buffer held is kept only when this block's first bytes are in it.
            unsigned char* grown;
            if (have == 0) {
                std::free(packedBuf);
                packedBuf = nullptr;
                packedCap = 0;
                grown = static_cast<unsigned char*>(std::malloc(want));
            } else {
                grown = static_cast<unsigned char*>(std::realloc(packedBuf, want));
            }
            if (!grown) {
                std::perror("Memorry Allocation1");
                return nullptr;
            }
            packedBuf = grown;
            packedCap = want;
        }
        while (have < want) {
            const size_t got = std::fread(packedBuf + have, 1, want - have, fp);
            if (got == 0) break;
            have += got;
        }
        if (sized || have < want || have == packedSize) break;
        // Not sized, and every byte so far there: twice the room, up to the
        // packed size.
        want = want * 2 < packedSize ? want * 2 : size_t(packedSize);
    }
    if (have != packedSize) return nullptr;
    unsigned char* const out = NgrMRDecodeBlock(packedBuf, packedSize, length);
    if (plat::heapKeepsFreedBlocks()) {
        // The heap keeps the room for whatever comes next.
        std::free(packedBuf);
        packedBuf = nullptr;
        packedCap = 0;
    }
    return out;
}

void NgrMRRelease(unsigned char* block, int length) {
    if (block == nullptr) return;
    const size_t cap = length > 0 ? size_t(length) + OUT_SLACK : OUT_SLACK;
    if (cap > NGR_MR_KEPT_BYTES || (spareOut != nullptr && spareCap >= cap) || plat::heapKeepsFreedBlocks()) {
        std::free(block);
        return;
    }
    std::free(spareOut);
    spareOut = block;
    spareCap = cap;
    NgruCmarkKept(block, cap, true);
}
