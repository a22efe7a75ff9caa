// Texture descriptions and `.3df` texture files.
//
// A `.3df` file starts with four text lines ("3df v1.0", the format name,
// "lod range: <smallest side> <largest side>", "aspect ratio: <w> <h>") and then
// holds, big-endian, the format's table (YIQ formats: colour-compression table;
// P8/AP88: 256-entry palette) and the texels level by level from the largest.
#pragma once

#include <cstdint>

// Texel format codes (the names a `.3df` header uses are in the comments).
enum : int32_t {
    NGU3DF_RGB332 = 0,     // "RGB332"
    NGU3DF_YIQ = 1,        // "YIQ"
    NGU3DF_A8 = 2,         // "A8"
    NGU3DF_I8 = 3,         // "I8"
    NGU3DF_AI44 = 4,       // "AI44"
    NGU3DF_P8 = 5,         // "P8"
    NGU3DF_ARGB8332 = 8,   // "ARGB8332"
    NGU3DF_AYIQ8422 = 9,   // "AYIQ8422"
    NGU3DF_RGB565 = 10,    // "RGB565"
    NGU3DF_ARGB1555 = 11,  // "ARGB1555"
    NGU3DF_ARGB4444 = 12,  // "ARGB4444"
    NGU3DF_AI88 = 13,      // "AI88"
    NGU3DF_AP88 = 14,      // "AP88"
};

// Level-of-detail codes: 0 is a 256-texel side, 8 a 1-texel side.
// Aspect codes: 0 = 8:1, 1 = 4:1, 2 = 2:1, 3 = 1:1, 4 = 1:2, 5 = 1:4, 6 = 1:8 (w:h).
enum : int32_t { NGR_LOD_MAX = 8, NGR_ASPECT_MAX = 6 };

// The colour-compression table of the YIQ formats (112 of the table's 1024 bytes).
struct NgrNccTable {
    uint8_t y[16];
    int16_t i[4][3];
    int16_t q[4][3];
    uint32_t packed[12];  // 4 words of Y bytes, 4 of I, 4 of Q
};

// A texture description. In a scene file it is stored as 1056 bytes: width,
// height, smallest LOD, largest LOD, aspect, format (32-bit each), the 1024-byte
// table, a 4-byte texel slot (ignored) and the texel byte count.
struct Gu3dfInfo {
    uint32_t width;
    uint32_t height;
    int32_t small_lod;   // LOD code of the smallest level
    int32_t large_lod;   // LOD code of the largest level
    int32_t aspect;      // aspect code
    int32_t format;      // texel format code
    union {
        uint32_t palette[256];
        NgrNccTable ncc;
        uint8_t raw[1024];
    } table;
    void* data;             // the texels (owned by whoever filled the description)
    uint32_t texel_bytes;   // their byte count
};

// The header of a 4-bit packed texture. In a scene file: 64 bytes, width,
// height, smallest and largest LOD, aspect, packing (240 or 241), 16 colours
// (u16), a 4-byte data slot (ignored) and the packed length in bytes.
struct NGu3df4bitInfo {
    uint32_t width;
    uint32_t height;
    int32_t small_lod;
    int32_t large_lod;
    int32_t aspect;
    int32_t packing;
    uint16_t table[16];
    void* data;
    int32_t length;
};

// Texel counts per aspect class (1:1, 2:1, 4:1, 8:1) and LOD code.
extern const uint32_t _grMipMapHostSize[4][9];
// Aspect class of each aspect code.
extern const int32_t _gr_aspect_index_table[7];
// Width and height per aspect code and LOD code.
extern const int32_t _grMipMapHostWH[7][9][2];

// The format code of a `.3df` format name (any case), or -1.
int32_t Ngu3dfFormatCode(const char* name);
// 1 or 2 bytes per texel; 0 for codes that are not formats.
int Ngu3dfBytesPerTexel(int32_t format);

// Reads the header of a `.3df` file into the description and computes its texel
// byte count; 1, or 0 when the file cannot be opened or the header is refused.
int Ngu3dfGetInfo(const char* path, Gu3dfInfo* info);
// Reads the table and the texels into the description; info->data must hold
// info->texel_bytes bytes. 1, or 0 when the file cannot be opened, the format
// has no reading rule or the body is cut short.
int Ngu3dfLoad(const char* path, Gu3dfInfo* info);
// The bytes a whole file of this description holds (the header as the file has
// it, the colour table, every level's texels), without reading past the header;
// -1 when the header cannot be read.
int64_t Ngu3dfFileBytes(const char* path, const Gu3dfInfo* info);
