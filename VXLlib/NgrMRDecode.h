// MR decompression: a static Huffman code whose tree travels in front of the
// block, over an LZSS stream with a 4096-byte ring.
//
// Packed block: 512 tree entries (u16 LE; node n >= 256 has its children in
// entries 2(n-256) and 2(n-256)+1, entries below 256 are leaves), the symbol
// count (u32 LE), then the code bits, most significant bit of each byte first.
// The symbols are the decoded size (u32 LE) followed by the LZSS stream: a flag
// byte per eight items, least significant bit first; 1 is a literal byte, 0 a
// reference b0 b1 to the absolute ring position b0 | (b1 & 0xF0) << 4 of length
// (b1 & 15) + 3. The ring's first 4078 bytes are zeroed per block, writing starts
// at 4078, and the last 18 bytes keep what the previous block left there.
#pragma once

#include <cstdint>
#include <cstdio>

// Reads `packedSize` bytes from `fp` and decodes them as one MR block. Returns a
// malloc'd buffer the caller frees, with the decoded size in *length; null when
// the bytes are not all there or do not form a well-made block (nothing is read
// or written outside the block and the output).
unsigned char* NgrMRDecode(FILE* fp, uint32_t packedSize, int* length);

// The same on a packed block already in memory.
unsigned char* NgrMRDecodeBlock(const unsigned char* packed, uint32_t packedSize, int* length);

// Gives back a block NgrMRDecode or NgrMRDecodeBlock returned, with the length
// it was returned with, instead of freeing it: the decoder keeps the largest one
// given back, up to NGR_MR_KEPT_BYTES, for the next block it has room for, so a
// scene's blocks loaded one after another do not each take (and fault in) fresh
// memory (where the heap does not keep freed blocks itself,
// plat::heapKeepsFreedBlocks; the file's packed bytes likewise). Freeing a
// block stays as good.
void NgrMRRelease(unsigned char* block, int length);

// The largest decoded size accepted for one block.
constexpr uint32_t NGR_MR_MAX_DECODED = 0x7FFFFFFFu;
// The largest output block NgrMRRelease keeps.
constexpr size_t NGR_MR_KEPT_BYTES = size_t{16} << 20;
