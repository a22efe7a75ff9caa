// MR decompression and our encoder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "VXLlib/NgrMRDecode.h"
#include "content/MrEncode.h"

namespace mr_test {

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes a packed block from memory; `ok` tells whether it was accepted.
Bytes decode(const Bytes& packed, bool* ok = nullptr) {
    int len = -1;
    unsigned char* out = NgrMRDecodeBlock(packed.data(), uint32_t(packed.size()), &len);
    if (ok) *ok = out != nullptr;
    Bytes r;
    if (out) r.assign(out, out + len);
    std::free(out);
    return r;
}

// The LZSS symbols: decoded size (u32 LE) then the given stream bytes.
Bytes symbols(uint32_t size, std::initializer_list<uint8_t> stream) {
    Bytes s;
    for (int i = 0; i < 4; ++i) s.push_back(uint8_t(size >> (8 * i)));
    s.insert(s.end(), stream);
    return s;
}

// A packed block from a hand-made tree, symbol count and code bits ("0110...").
Bytes handBlock(const std::vector<uint16_t>& tree, uint32_t count, const std::string& bits) {
    Bytes b;
    for (int i = 0; i < 512; ++i) {
        uint16_t e = i < int(tree.size()) ? tree[size_t(i)] : 0;
        b.push_back(uint8_t(e));
        b.push_back(uint8_t(e >> 8));
    }
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(count >> (8 * i)));
    Bytes code((bits.size() + 15) / 16 * 2, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') code[i / 8] |= uint8_t(0x80 >> (i % 8));
    b.insert(b.end(), code.begin(), code.end());
    return b;
}

TEST(MrDecode, HandMadeStreams) {
    struct Case {
        const char* name;
        Bytes syms;
        Bytes expect;
    };
    const Case cases[] = {
        // Symbol count 4: the decoded size only, nothing written.
        {"empty", symbols(0, {}), {}},
        // First reference into the zeroed ring: position 0, length 3.
        {"zero ring", symbols(3, {0x00, 0x00, 0x00}), {0, 0, 0}},
        // Literal 'A' lands at 4078; a reference to 4078 of length 18 repeats it.
        {"self overlap", symbols(19, {0x01, 'A', 0xEE, 0xFF}), Bytes(19, 'A')},
        // Flag bits from the least significant: one literal, then seven references.
        {"flag order",
         symbols(1 + 7 * 3, {0x01, 'x', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         [] {
             Bytes e{'x'};
             e.resize(22, 0);
             return e;
         }()},
        // Eight literals fill one flag byte; the ninth item takes a new flag.
        {"second flag", symbols(9, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x01, 9}), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        Bytes got = decode(content::mrHuffman(c.syms), &ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(got, c.expect) << c.name;
    }
}

TEST(MrDecode, CodeStraddlingTwoWordsReadsOnInTheNextWord) {
    // A balanced tree of the symbols 0..7: every code is the symbol's 3 bits,
    // so the sixth symbol takes bits 15..17 across the first word boundary.
    std::vector<uint16_t> tree = {257, 258, 259, 260, 261, 262, 0, 1, 2, 3, 4, 5, 6, 7};
    // size 3, flag 7 (three literals), literals 1 2 3
    const int syms[] = {3, 0, 0, 0, 7, 1, 2, 3};
    std::string bits;
    for (int s : syms)
        for (int k = 2; k >= 0; --k) bits += ((s >> k) & 1) ? '1' : '0';
    bool ok = false;
    EXPECT_EQ(decode(handBlock(tree, 8, bits), &ok), (Bytes{1, 2, 3}));
    EXPECT_TRUE(ok);
}

TEST(MrDecode, ReferenceMayReachPastWhatIsWrittenIntoTheZeros) {
    // Two literals, then a reference starting just before them (4077) that
    // reads a zero, the two literals and then its own output.
    Bytes got = decode(content::mrHuffman(symbols(7, {0x03, 'a', 'b', 0xED, 0xF2})));
    EXPECT_EQ(got, (Bytes{'a', 'b', 0, 'a', 'b', 0, 'a'}));
}

TEST(MrDecode, MalformedBlocksAreRefused) {
    const Bytes good = content::mrEncode(Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o'});
    ASSERT_EQ(decode(good), (Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o'}));

    struct Case {
        const char* name;
        Bytes packed;
    };
    std::vector<Case> cases;
    // Output beyond the declared size: three literals into a size of 2.
    cases.push_back({"writes past size", content::mrHuffman(symbols(2, {0x07, 1, 2, 3}))});
    // A reference longer than the room left.
    cases.push_back({"reference past size", content::mrHuffman(symbols(2, {0x00, 0, 0}))});
    // Fewer bytes than declared.
    cases.push_back({"short output", content::mrHuffman(symbols(5, {0x07, 1, 2, 3}))});
    // Code bits cut off: the symbol count promises more than the bits hold.
    {
        Bytes b = good;
        b.resize(1028 + 2);
        cases.push_back({"bits cut off", b});
    }
    // A symbol count larger than the bits could ever hold.
    {
        Bytes b = good;
        b[1024] = b[1025] = b[1026] = 0xFF;
        b[1027] = 0x7F;
        cases.push_back({"huge symbol count", b});
    }
    // Tree entries above 511 met on the walk.
    {
        Bytes b = good;
        b[0] = 0x58;  // entry 0 = 600
        b[1] = 0x02;
        b[2] = 0x58;  // entry 1 = 600
        b[3] = 0x02;
        cases.push_back({"tree entry above 511", b});
    }
    // A declared size no stream of this many symbols could fill.
    cases.push_back({"huge size", content::mrHuffman(symbols(0x7FFF0000u, {0x00, 0, 0x0F}))});
    cases.push_back({"size over 2 GiB", content::mrHuffman(symbols(0xFFFFFFF0u, {0x00, 0, 0x0F}))});
    // Too short to hold the tree and the count.
    cases.push_back({"no tree", Bytes(1027, 0)});
    // Fewer than four symbols: no decoded size.
    cases.push_back({"no size", content::mrHuffman(Bytes{1, 2})});

    for (const Case& c : cases) {
        bool ok = true;
        decode(c.packed, &ok);
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(MrDecode, FromFileReadsExactlyThePackedBytes) {
    Bytes data(3000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 / 5);
    Bytes packed = content::mrEncode(data);
    Bytes file = packed;
    file.push_back(0xAB);  // what follows the block
    FILE* f = fmemopen(file.data(), file.size(), "rb");
    ASSERT_NE(f, nullptr);
    int len = 0;
    unsigned char* out = NgrMRDecode(f, uint32_t(packed.size()), &len);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Bytes(out, out + len), data);
    std::free(out);
    EXPECT_EQ(std::fgetc(f), 0xAB);
    // A packed size larger than the file: refused without reading on.
    std::rewind(f);
    EXPECT_EQ(NgrMRDecode(f, 0xFFFFFFF0u, &len), nullptr);
    std::fclose(f);
}

Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = uint8_t(rng());
    return b;
}

// Blocks one after another in one stream, small, large (packed past 64 KB) and
// small again, each followed by a marker byte; from a file of known size and
// from a pipe, whose size is not known. The last block claims more bytes than
// the stream holds and is refused.
TEST(MrDecode, FromStreamBlocksOneAfterAnother) {
    std::vector<Bytes> data = {Bytes(3000, 7), randomBytes(150000, 11), Bytes(500, 9)};
    for (size_t i = 0; i < data[0].size(); ++i) data[0][i] = uint8_t(i * 7 / 5);
    Bytes file;
    std::vector<Bytes> packed;
    for (const Bytes& d : data) {
        packed.push_back(content::mrEncode(d));
        file.insert(file.end(), packed.back().begin(), packed.back().end());
        file.push_back(0xAB);
    }
    ASSERT_GT(packed[1].size(), 0x10000u);
    const Bytes tail = {1, 2, 3, 4};
    file.insert(file.end(), tail.begin(), tail.end());
    for (const bool fromPipe : {false, true}) {
        SCOPED_TRACE(fromPipe ? "pipe" : "file");
        FILE* f = nullptr;
        std::thread writer;
        if (fromPipe) {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            writer = std::thread([&file, fd = fds[1]] {
                for (size_t at = 0; at < file.size();) {
                    const ssize_t n = write(fd, file.data() + at, file.size() - at);
                    if (n <= 0) break;
                    at += size_t(n);
                }
                close(fd);
            });
            f = fdopen(fds[0], "rb");
        } else {
            f = fmemopen(file.data(), file.size(), "rb");
        }
        ASSERT_NE(f, nullptr);
        for (size_t k = 0; k < data.size(); ++k) {
            int len = 0;
            unsigned char* out = NgrMRDecode(f, uint32_t(packed[k].size()), &len);
            ASSERT_NE(out, nullptr) << "block " << k;
            EXPECT_EQ(Bytes(out, out + len), data[k]) << "block " << k;
            std::free(out);
            EXPECT_EQ(std::fgetc(f), 0xAB) << "block " << k;
        }
        int len = -1;
        EXPECT_EQ(NgrMRDecode(f, 0x7FFFFFF0u, &len), nullptr);
        EXPECT_EQ(len, 0);
        std::fclose(f);
        if (writer.joinable()) writer.join();
    }
}

// A block given back is decoded into again by the next block it has room for,
// and only by such a block; a larger one gets a block of its own, and a block
// handed out either way may still be freed.
TEST(MrDecode, AGivenBackBlockTakesTheNextBlockItHasRoomFor) {
    const Bytes large = randomBytes(20000, 3), small(700, 5), larger = randomBytes(30000, 4);
    const Bytes packedLarge = content::mrEncode(large), packedSmall = content::mrEncode(small),
                packedLarger = content::mrEncode(larger);
    int len = 0;
    unsigned char* first = NgrMRDecodeBlock(packedLarge.data(), uint32_t(packedLarge.size()), &len);
    ASSERT_NE(first, nullptr);
    NgrMRRelease(first, len);
    unsigned char* second = NgrMRDecodeBlock(packedSmall.data(), uint32_t(packedSmall.size()), &len);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Bytes(second, second + len), small);
    NgrMRRelease(second, len);  // kept as a block of 700 bytes' room
    unsigned char* third = NgrMRDecodeBlock(packedLarger.data(), uint32_t(packedLarger.size()), &len);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
    EXPECT_EQ(Bytes(third, third + len), larger);
    std::free(third);
    unsigned char* fourth = NgrMRDecodeBlock(packedSmall.data(), uint32_t(packedSmall.size()), &len);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth, second);
    EXPECT_EQ(Bytes(fourth, fourth + len), small);
    std::free(fourth);
}

TEST(MrEncode, RoundTrips) {
    std::vector<std::pair<std::string, Bytes>> inputs;
    inputs.push_back({"empty", {}});
    inputs.push_back({"one byte", {42}});
    inputs.push_back({"one symbol only", Bytes(1, 0)});
    inputs.push_back({"random 1", randomBytes(1, 1)});
    inputs.push_back({"random 100k", randomBytes(100000, 2)});
    inputs.push_back({"zeros", Bytes(70000, 0)});
    inputs.push_back({"ones", Bytes(70000, 0xFF)});
    {
        Bytes b;
        for (int i = 0; i < 50000; ++i) b.push_back(uint8_t("abcabcabd"[i % 9]));
        inputs.push_back({"repetitive", b});
    }
    {
        // Repeats at distances around the ring size.
        Bytes chunk = randomBytes(4093, 3);
        Bytes b;
        for (int i = 0; i < 6; ++i) b.insert(b.end(), chunk.begin(), chunk.end());
        Bytes chunk2 = randomBytes(4095, 4);
        for (int i = 0; i < 4; ++i) b.insert(b.end(), chunk2.begin(), chunk2.end());
        Bytes chunk3 = randomBytes(4096, 5);
        for (int i = 0; i < 3; ++i) b.insert(b.end(), chunk3.begin(), chunk3.end());
        inputs.push_back({"ring distances", b});
    }
    {
        // Skewed symbol frequencies make long Huffman codes.
        Bytes b;
        std::mt19937 rng(6);
        for (int i = 0; i < 200000; ++i) {
            uint32_t r = rng();
            int s = 0;
            while (s < 30 && (r & (1u << s))) ++s;
            b.push_back(uint8_t(s * 37));
        }
        inputs.push_back({"skewed", b});
    }
    for (const auto& [name, data] : inputs) {
        for (bool lazy : {false, true}) {
            content::MrOptions opt;
            opt.lazy = lazy;
            bool ok = false;
            Bytes packed = content::mrEncode(data, opt);
            EXPECT_EQ(decode(packed, &ok), data) << name << " lazy " << lazy;
            EXPECT_TRUE(ok) << name;
            EXPECT_EQ((packed.size() - 1028) % 2, 0u) << name;  // whole 16-bit words
        }
    }
}

TEST(MrEncode, DoesNotDependOnTheRingTailOfAnEarlierBlock) {
    // The decoder's ring keeps its last 18 bytes from the previous block; our
    // blocks must decode the same whatever they hold.
    Bytes a = randomBytes(5000, 7);
    Bytes b(300, 0);  // zeros tempt a reference into the unwritten tail
    Bytes packedB = content::mrEncode(b);
    EXPECT_EQ(decode(packedB), b);
    EXPECT_EQ(decode(content::mrEncode(a)), a);
    EXPECT_EQ(decode(packedB), b);
}

TEST(MrEncode, CompressesOrdinaryData) {
    // Text-like and mesh-like data: a real compressor gets well under the size.
    std::string text;
    const char* words[] = {"scene ", "part ", "texture ", "vertex ", "normal ", "the ", "of ", "and "};
    std::mt19937 rng(8);
    while (text.size() < 200000) text += words[rng() % 8];
    Bytes t(text.begin(), text.end());
    Bytes pt = content::mrEncode(t);
    EXPECT_LT(pt.size() * 4, t.size()) << "text ratio " << double(t.size()) / double(pt.size());

    Bytes mesh;
    for (int i = 0; i < 20000; ++i) {
        float v[3] = {float(i % 100) * 0.5f, float(i / 100) * 0.25f, 10.0f};
        const uint8_t* p = reinterpret_cast<const uint8_t*>(v);
        mesh.insert(mesh.end(), p, p + 12);
    }
    Bytes pm = content::mrEncode(mesh);
    EXPECT_LT(pm.size() * 3, mesh.size()) << "mesh ratio " << double(mesh.size()) / double(pm.size());

    // Random bytes cannot shrink, but must not grow by more than the tree and
    // the flag bytes.
    Bytes r = randomBytes(100000, 9);
    EXPECT_LT(content::mrEncode(r).size(), r.size() + r.size() / 8 + 1100);
}

}  // namespace

}  // namespace mr_test
