// The MR decoder against its first, plain version (mr_reference.h): the same
// bytes out and the same refusals for encoded blocks, hand-made symbol streams
// with references anywhere in the ring, damaged blocks and random trees, each
// in sequences of blocks, so that the ring tail one block leaves to the next
// is compared too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "VXLlib/NgrMRDecode.h"
#include "content/MrEncode.h"
#include "scene/mr_reference.h"

namespace mr_reference_test {

namespace {

using Bytes = std::vector<uint8_t>;

struct Result {
    bool ok;
    Bytes bytes;
    bool operator==(const Result&) const = default;
};

Result run(unsigned char* (*decoder)(const unsigned char*, uint32_t, int*), const Bytes& packed) {
    int len = -1;
    unsigned char* out = decoder(packed.data(), uint32_t(packed.size()), &len);
    Result r{out != nullptr, {}};
    if (out) r.bytes.assign(out, out + len);
    std::free(out);
    return r;
}

// Both decoders keep the last 18 bytes of their ring from one block to the next,
// and other cases of the program may have decoded blocks with one of them only:
// a block of zeros decoded by both gives their rings the same tail to start from.
void startWithTheSameRing() {
    const Bytes zeros = content::mrEncode(Bytes(64, 0));
    run(mrref::decodeBlock, zeros);
    run(NgrMRDecodeBlock, zeros);
}

// Decodes the blocks in turn with both decoders; every result must agree.
void expectSame(const std::vector<Bytes>& blocks, const std::string& what) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Result want = run(mrref::decodeBlock, blocks[i]);
        const Result got = run(NgrMRDecodeBlock, blocks[i]);
        ASSERT_EQ(got.ok, want.ok) << what << ", block " << i;
        ASSERT_EQ(got.bytes, want.bytes) << what << ", block " << i;
    }
}

// An LZSS symbol stream of `items` random items: literals, and references to
// any ring position (the last 18 among them, which hold what the block before
// left), with the true decoded size or, now and then, a wrong one.
Bytes randomSymbols(std::mt19937& rng, int items) {
    Bytes s(4, 0);
    uint32_t size = 0;
    for (int i = 0; i < items; i += 8) {
        const uint8_t flags = uint8_t(rng());
        s.push_back(flags);
        for (int k = 0; k < 8 && i + k < items; ++k) {
            if (flags & (1 << k)) {
                s.push_back(uint8_t(rng() % 7 == 0 ? rng() : rng() % 4));  // few distinct bytes: long matches
                ++size;
            } else {
                unsigned pos;
                switch (rng() % 4) {
                    case 0: pos = 4078 + rng() % 18; break;                        // the carried-over tail
                    case 1: pos = (4078 + size - 1 - rng() % 20) & 4095; break;   // just written
                    default: pos = rng() % 4096; break;                            // anywhere
                }
                const unsigned len = rng() % 16;
                s.push_back(uint8_t(pos));
                s.push_back(uint8_t(((pos >> 4) & 0xF0) | len));
                size += len + 3;
            }
        }
    }
    if (rng() % 8 == 0) size += int(rng() % 5) - 2;
    for (int k = 0; k < 4; ++k) s[size_t(k)] = uint8_t(size >> (8 * k));
    return s;
}

Bytes randomData(std::mt19937& rng, size_t n) {
    Bytes b(n);
    for (auto& x : b) x = uint8_t(rng() % 5 == 0 ? rng() : rng() % 3);
    return b;
}

TEST(MrReference, EncodedBlocksInSequence) {
    startWithTheSameRing();
    std::mt19937 rng(101);
    std::vector<Bytes> blocks;
    for (size_t n : {0, 1, 17, 18, 19, 4095, 4096, 4097, 9000, 70000}) blocks.push_back(content::mrEncode(randomData(rng, n)));
    expectSame(blocks, "encoded");
}

TEST(MrReference, ReferencesAnywhereInTheRing) {
    startWithTheSameRing();
    std::mt19937 rng(202);
    for (int seq = 0; seq < 60; ++seq) {
        std::vector<Bytes> blocks;
        for (int k = 0; k < 4; ++k) blocks.push_back(content::mrHuffman(randomSymbols(rng, 1 + int(rng() % 3000))));
        expectSame(blocks, "sequence " + std::to_string(seq));
    }
}

TEST(MrReference, DamagedBlocks) {
    startWithTheSameRing();
    std::mt19937 rng(303);
    const Bytes good = content::mrEncode(randomData(rng, 20000));
    const Bytes hand = content::mrHuffman(randomSymbols(rng, 2000));
    for (int trial = 0; trial < 400; ++trial) {
        Bytes b = trial % 2 ? good : hand;
        switch (trial % 5) {
            case 0:  // flipped bits in the code
                for (int k = 0; k < 1 + int(rng() % 4); ++k) b[1028 + rng() % (b.size() - 1028)] ^= uint8_t(1u << (rng() % 8));
                break;
            case 1:  // cut short
                b.resize(1028 + rng() % (b.size() - 1028));
                break;
            case 2:  // tree entries changed, some above 511
                for (int k = 0; k < 1 + int(rng() % 6); ++k) {
                    const size_t e = rng() % 512;
                    const uint16_t v = uint16_t(rng() % 3 == 0 ? 400 + rng() % 200 : rng() % 512);
                    b[2 * e] = uint8_t(v);
                    b[2 * e + 1] = uint8_t(v >> 8);
                }
                break;
            case 3: {  // symbol count changed
                const uint32_t count = uint32_t(b[1024] | b[1025] << 8 | b[1026] << 16) + uint32_t(rng() % 9) - 4;
                for (int k = 0; k < 4; ++k) b[1024 + size_t(k)] = uint8_t(count >> (8 * k));
                break;
            }
            default:  // random bytes after a random tree
                for (size_t i = 0; i < b.size(); ++i)
                    if (i < 1024 ? i % 2 == 1 : i >= 1028) b[i] = uint8_t(i < 1024 ? rng() % 2 : rng());
                break;
        }
        // A good block after each: it must see the same ring tail.
        expectSame({b, hand}, "trial " + std::to_string(trial));
    }
}

// Long codes: a tree as deep as it gets (a chain), codes of up to 255 bits.
TEST(MrReference, CodesLongerThanTheFirstLookup) {
    startWithTheSameRing();
    std::vector<uint16_t> tree(512, 0);
    for (int n = 0; n < 255; ++n) {
        tree[size_t(2 * n)] = uint16_t(n);             // bit 0: leaf n
        tree[size_t(2 * n + 1)] = uint16_t(257 + n);   // bit 1: deeper
    }
    tree[2 * 254 + 1] = 255;
    Bytes sym = {7, 0, 0, 0, 0x7F, 200, 3, 250, 1, 0, 255, 9};
    std::string bits;
    for (uint8_t s : sym) {
        bits += std::string(s, '1');
        if (s != 255) bits += '0';
    }
    Bytes b;
    for (uint16_t e : tree) {
        b.push_back(uint8_t(e));
        b.push_back(uint8_t(e >> 8));
    }
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(sym.size() >> (8 * k)));
    Bytes code((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') code[i / 8] |= uint8_t(0x80 >> (i % 8));
    b.insert(b.end(), code.begin(), code.end());
    const Result want = run(mrref::decodeBlock, b);
    EXPECT_TRUE(want.ok);
    EXPECT_EQ(want.bytes, (Bytes{200, 3, 250, 1, 0, 255, 9}));
    EXPECT_EQ(run(NgrMRDecodeBlock, b), want);
    // Every cut of the code bits: refused alike.
    for (size_t cut = 1028; cut < b.size(); cut += 3) expectSame({Bytes(b.begin(), b.begin() + long(cut))}, "cut");
}

// A loop in the tree lets a code run on over any number of bits: one that
// takes the code bits almost to their end in the middle of an item.
TEST(MrReference, CodeRunningToTheEndOfTheBits) {
    startWithTheSameRing();
    std::vector<uint16_t> tree(512, 0);
    // 256: 0 stays, 1 goes on to 257; 257, 258, 259: two more bits name 0..3.
    const uint16_t nodes[] = {256, 257, 258, 259, 0, 1, 2, 3};
    std::copy(std::begin(nodes), std::end(nodes), tree.begin());
    auto code = [](int s) { return std::string("1") + ((s & 2) ? '1' : '0') + ((s & 1) ? '1' : '0'); };
    for (const char* tail : {"", "1", "10", "100"}) {
        // size 3 (symbols 3 0 0 0), a flag 0 after about 1,000 loop bits, then
        // a reference 0 0 (three zeros) whose second symbol is cut or whole,
        // the bits ending with the last byte.
        const size_t loop = 1000 + (8 - (18 + std::strlen(tail)) % 8) % 8;
        std::string bits = code(3) + code(0) + code(0) + code(0) + std::string(loop, '0') + code(0) + code(0) + tail;
        Bytes b;
        for (uint16_t e : tree) {
            b.push_back(uint8_t(e));
            b.push_back(uint8_t(e >> 8));
        }
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t(7u >> (8 * k)));
        Bytes packedBits((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i] == '1') packedBits[i / 8] |= uint8_t(0x80 >> (i % 8));
        b.insert(b.end(), packedBits.begin(), packedBits.end());
        expectSame({b}, std::string("tail ") + tail);
        if (std::strlen(tail) == 3) {
            EXPECT_EQ(run(NgrMRDecodeBlock, b), (Result{true, Bytes(3, 0)}));
        }
    }
}

}  // namespace

}  // namespace mr_reference_test
