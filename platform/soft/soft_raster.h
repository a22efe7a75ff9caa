// Internals of the software device: decoded textures, the per-draw state and
// the primitive rasterizers. Only platform/soft uses this header.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device.h"

namespace plat::soft {

// Depth as stored: z x 2^31 (1.0 = 0x80000000).
constexpr uint32_t kDepthOne = 0x80000000u;

// The frame, depth and row buffers handed to the rasterizers have this many
// spare elements after their end: the SIMD code reads and writes pixels in
// groups of four (SSE2), eight (AVX2) or sixteen (AVX-512) and may touch up
// to fifteen past the last one (putting back what it read, or masking it).
constexpr int kBufferPad = 16;

// A texture decoded for sampling: ARGB8888 words, rows of w + 1 words whose
// last word repeats the row's first (so the right-hand neighbour of any texel is
// the next word, for wrapping and clamped bilinear filtering alike), and after
// the h rows a copy of the first (so the texel below any texel is one row on:
// the wrapped one, or under clamping one whose bilinear weight is 0).
// The decoded texels are not written while anything but their decoder holds
// them, so textures share them (a slot overwritten from a system texture takes
// that texture's texels without a copy, and keeps them after the system texture
// is released); a store nothing else holds any more may be decoded into again.
struct Texture {
    int w = 0, h = 0;
    TexFormat fmt = TexFormat::ARGB1555;
    std::shared_ptr<uint32_t[]> store;  // textureWords(w, h) words
    bool opaque = false;  // every texel has alpha 255
    int stride() const { return w + 1; }
    const uint32_t* texels() const { return store.get(); }
};

// The words of a decoded w x h texture's store.
inline size_t textureWords(int w, int h) { return static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1); }

// Decodes w x h 16-bit texels into t (t.w, t.h, t.fmt set), into `into` when
// given (a store of textureWords(w, h) words nothing else reads), else into a
// new store. Every word of the store is written.
void decodeTexture(Texture& t, int w, int h, TexFormat fmt, const uint16_t* src,
                   std::shared_ptr<uint32_t[]> into = nullptr);
uint32_t decodeTexel(TexFormat fmt, uint16_t texel);

// The columns of each row of a buffer that may no longer hold the value the
// buffer was last filled with: the device's clears fill only these when they
// fill with the same value again. The rasterizers widen them over every row
// they draw, four rows at a time: three spare rows after the last stay empty
// (a group's rows past the primitive's last are widened by nothing).
struct DirtyRows {
    std::vector<int32_t> lo, hi;  // per row, inclusive; lo > hi: the row holds the fill
    explicit DirtyRows(int height) : lo(static_cast<size_t>(height) + 3), hi(static_cast<size_t>(height) + 3) { reset(); }
    void reset() {
        std::fill(lo.begin(), lo.end(), INT32_MAX);
        std::fill(hi.begin(), hi.end(), -1);
    }
    void mark(int y, int x0, int x1) {
        lo[y] = std::min(lo[y], x0);
        hi[y] = std::max(hi[y], x1);
    }
    // Rows y0..y1 with columns first[y - y0] .. last[y - y0] (an empty row,
    // first > last, may widen a row by what lies between its old columns).
    void mark(int y0, int y1, const int32_t* first, const int32_t* last) {
        int32_t* const l = lo.data() + y0;
        int32_t* const h = hi.data() + y0;
        for (int i = 0; i <= y1 - y0; ++i) {
            l[i] = std::min(l[i], first[i]);
            h[i] = std::max(h[i], last[i]);
        }
    }
};

// What the opaque draws of a frame shade, counted by the scalar code when the
// device is asked to (SoftDevice::countShading): the fragments that reach the
// shading and, per pixel, whether any did.
struct ShadeCount {
    uint64_t fragments = 0;
    std::vector<uint8_t> touched;  // width x height
};

// Everything a primitive needs from the device for one draw call.
struct DrawState {
    uint16_t* color = nullptr;  // RGB565 back buffer
    uint32_t* depth = nullptr;
    int width = 0, height = 0;
    // Rows drawn: rowLo..rowHi (a band of the frame; the whole frame unless
    // set). A primitive is set up as for the whole frame and only its pixels
    // in these rows are drawn and marked, the same pixels as whole.
    int rowLo = 0, rowHi = INT32_MAX;

    const Texture* tex = nullptr;  // null: untextured
    uint32_t magFilter = FILTER_LINEAR, minFilter = FILTER_NEAREST;
    uint32_t addrU = TADDRESS_WRAP, addrV = TADDRESS_WRAP;
    uint32_t texBlend = TBLEND_MODULATE;

    bool zEnable = true, zWrite = true;
    uint32_t zFunc = CMP_LESSEQUAL;
    bool alphaTest = true;
    uint32_t alphaFunc = CMP_GREATEREQUAL, alphaRef = 129;
    bool blend = true;
    uint32_t srcBlend = BLEND_SRCALPHA, dstBlend = BLEND_INVSRCALPHA;

    ShadeCount* shadeCount = nullptr;      // counted here (scalar code only)
    DirtyRows* colorDirty = nullptr;       // widened over what a primitive may draw
    DirtyRows* depthDirty = nullptr;       // ... and over what it may write to the depth buffer
    struct RowScratch* row = nullptr;      // scratch for one row of the frame
    struct SpanCache* spanCache = nullptr; // fragment-stage set-ups of this draw (reset with each DrawState)
    bool simd = true;                      // SSE2 code where there is one; false: scalar reference only
    bool wide = true;                      // ... and AVX2 code (eight pixels a group) where the machine has it
    bool avx512 = true;                    // ... and that code's AVX-512 build where the machine has it
};

// Scratch for the rows of a primitive, sized for the frame: each pixel's
// depth-pass result and one pass bit per pixel of a row, the first and last
// covered column of every row of a triangle, and room for the start values of
// every row (depth; eight words or floats of attributes).
struct RowScratch {
    std::vector<uint32_t> depth;
    std::vector<uint64_t> bits;
    std::vector<int32_t> first, last;
    std::vector<int64_t> z;
    std::vector<uint32_t> start;
    std::vector<float> planes;
    RowScratch(int width, int height)
        : depth(static_cast<size_t>(width) + kBufferPad),
          bits(static_cast<size_t>(width) / 64 + 2),
          first(static_cast<size_t>(height) + 4),  // the edge walk stores four rows at a time
          last(static_cast<size_t>(height) + 4),
          z(static_cast<size_t>(height)),
          start(static_cast<size_t>(height) * 8),
          planes(static_cast<size_t>(height) * 8) {}
};

// True when the processor runs the AVX2 code, and the AVX-512 code (F, VL,
// BW and DQ) (checked once).
bool haveAvx2();
bool haveAvx512();

// The rasterizers. Vertices must be finite (the device rejects others).
void drawTriangle(const DrawState& st, const TLVertex& a, const TLVertex& b, const TLVertex& c);
void drawLine(const DrawState& st, const TLVertex& a, const TLVertex& b);
void drawPoint(const DrawState& st, const TLVertex& a);

}  // namespace plat::soft
