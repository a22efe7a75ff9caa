// MR compression, the encoder side: LZSS over the decoder's 4096-byte ring,
// then a static Huffman code over the LZSS bytes. The game only decodes
// (VXLlib/NgrMRDecode); this is what the stand-in data tools use to make blocks
// it can read.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace content {

struct MrOptions {
    // Candidates tried per position in the hash chain; more finds longer
    // matches at the cost of speed.
    int chainLimit = 128;
    // Try the next position before taking a match (one-step lazy matching).
    bool lazy = true;
};

// The LZSS stage: the decoded size (u32 LE) followed by flag bytes and items.
// References stay within what the decoder's ring is known to hold: bytes
// already written by this block, or the zeros of its first 4078 positions that
// are not yet overwritten; never the last 18 positions before they are written.
std::vector<uint8_t> mrLzss(std::span<const uint8_t> data, const MrOptions& opt = {});

// The Huffman stage: tree (512 u16 LE), symbol count (u32 LE), code bits padded
// to a whole 16-bit word plus one spare word.
std::vector<uint8_t> mrHuffman(std::span<const uint8_t> symbols);

// A whole packed block for `data` (at most 2^31 - 1 bytes).
std::vector<uint8_t> mrEncode(std::span<const uint8_t> data, const MrOptions& opt = {});

}  // namespace content
