// The 3D device: what the rendering library's command-buffer replay talks to.
//
// It stands where the hardware 3D device stood: transformed-and-lit vertices in,
// pixels out. One software rasterizer (platform/soft) implements it for every
// backend; the SDL backend only presents its frame buffer. Tests use a recording
// double (tests/support) to assert on the exact calls a replay makes.
//
// Conventions: screen x, y in pixels with y down and pixel centres at integer
// coordinates; depth z in 0..1 (larger is further); rhw = 1/w for perspective-
// correct interpolation; colours are ARGB words (A in bits 24-31, R 16-23, G 8-15,
// B 0-7); u, v run 0..1 across a texture.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

struct TLVertex {
    float sx, sy, sz, rhw;
    uint32_t color;     // diffuse ARGB
    uint32_t specular;  // recorded but not used by the device
    float tu, tv;
};
static_assert(sizeof(TLVertex) == 32, "a transformed-and-lit vertex is 8 dwords");

// Primitive types as recorded in the command buffer.
enum PrimitiveType : uint32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

// The vertex type the library records (transformed and lit).
enum : uint32_t { VT_TLVERTEX = 3 };

// Render states (our own numbering) and their values.
enum RenderState : uint32_t {
    RS_TEXTUREHANDLE = 1,       // texture handle from uploadTexture, 0 = none
    RS_TEXTUREPERSPECTIVE = 2,  // 1 on (always on)
    RS_WRAPU = 3,               // 0 (texture wrapping across the seam; never on)
    RS_WRAPV = 4,
    RS_ZENABLE = 5,             // 1 on
    RS_ZWRITEENABLE = 6,        // 1 on (always on)
    RS_ALPHATESTENABLE = 7,     // 1 on
    RS_TEXTUREMAG = 8,          // FILTER_*
    RS_TEXTUREMIN = 9,          // FILTER_*
    RS_SRCBLEND = 10,           // BLEND_*
    RS_DESTBLEND = 11,          // BLEND_*
    RS_TEXTUREMAPBLEND = 12,    // TBLEND_*
    RS_CULLMODE = 13,           // CULL_NONE (nothing is culled by the device)
    RS_ZFUNC = 14,              // CMP_*
    RS_ALPHAREF = 15,           // 0..255, compared with 8-bit alpha
    RS_ALPHAFUNC = 16,          // CMP_*
    RS_ALPHABLENDENABLE = 17,   // 1 on (always on)
    RS_TEXTUREADDRESSU = 18,    // TADDRESS_*
    RS_TEXTUREADDRESSV = 19,    // TADDRESS_*
    RS_COUNT = 20
};

enum : uint32_t {
    // comparison functions
    CMP_NEVER = 1, CMP_LESS = 2, CMP_EQUAL = 3, CMP_LESSEQUAL = 4, CMP_GREATER = 5,
    CMP_NOTEQUAL = 6, CMP_GREATEREQUAL = 7, CMP_ALWAYS = 8,
    // blend factors
    BLEND_ZERO = 1, BLEND_ONE = 2, BLEND_SRCCOLOR = 3, BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5, BLEND_INVSRCALPHA = 6,
    // texture map blend
    TBLEND_DECAL = 1, TBLEND_MODULATE = 2, TBLEND_DECALALPHA = 3, TBLEND_MODULATEALPHA = 4,
    // texture filter
    FILTER_NEAREST = 1, FILTER_LINEAR = 2,
    // texture addressing
    TADDRESS_WRAP = 1, TADDRESS_MIRROR = 2, TADDRESS_CLAMP = 3,
    // cull mode
    CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3,
};

// Clear flags.
enum : uint32_t { CLEAR_TARGET = 1, CLEAR_ZBUFFER = 2 };

struct ClearRect {
    int32_t x1, y1, x2, y2;  // pixels, x2/y2 exclusive
};

// Texel formats the device accepts: 16-bit words, row after row.
enum class TexFormat : uint32_t {
    ARGB1555 = 0,  // A bit 15, R 14-10, G 9-5, B 4-0
    ARGB4444 = 1,  // A 15-12, R 11-8, G 7-4, B 3-0
};

enum : int { MAX_TEXTURE_SLOTS = 512 };

// A system-memory texture (a frame of a multi-texture set), created outside the
// slot table and later copied into a slot. 0 is never a valid id.
using SysTexId = uint32_t;

class Device3D {
public:
    virtual ~Device3D() = default;

    // Frame buffer size in pixels (640 x 480, or 512 x 384 when asked).
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void beginScene() = 0;
    virtual void endScene() = 0;

    virtual void setRenderState(uint32_t state, uint32_t value) = 0;
    virtual void drawPrimitive(uint32_t type, const TLVertex* v, uint32_t count) = 0;

    // Clears the rectangles of the back buffer: CLEAR_TARGET with the clear colour,
    // CLEAR_ZBUFFER to depth 1.0.
    virtual void clear(const ClearRect* rects, uint32_t count, uint32_t flags) = 0;
    // The background material's colour, each channel 0..1; alpha is ignored.
    virtual void setClearColor(float r, float g, float b) = 0;
    // Fills the whole depth buffer with a value (0..1).
    virtual void depthFill(float depth) = 0;

    // Textures. uploadTexture fills a slot (0..511) and returns its handle for
    // RS_TEXTUREHANDLE, or 0 on failure (bad size or format, too few texels); the
    // slot is then empty. Sides are powers of two from 1 to 256, aspect up to 8:1.
    virtual uint32_t uploadTexture(int slot, int w, int h, TexFormat fmt,
                                   const uint16_t* texels, size_t texelCount) = 0;
    virtual uint32_t textureHandle(int slot) const = 0;  // 0 when empty or out of range
    virtual SysTexId createSystemTexture(int w, int h, TexFormat fmt,
                                         const uint16_t* texels, size_t texelCount) = 0;
    virtual void releaseSystemTexture(SysTexId id) = 0;
    // Copies a system texture into a slot's texture: same size and format only.
    virtual bool overwriteTexture(int slot, SysTexId src) = 0;
    virtual void releaseTexture(int slot) = 0;
    virtual void releaseAllTextures() = 0;

    // Makes the back buffer the presented (front) frame.
    virtual void present() = 0;
    // The last presented frame, RGB565, width() x height(), row 0 at the top.
    virtual const uint16_t* frontBuffer() const = 0;
    // True when the device calls framePixelsChanging (platform/video.h) before
    // it writes into or frees the pixels frontBuffer gave, so that a window may
    // show them by reference (Video::presentKept).
    virtual bool tellsFrameChanges() const { return false; }
    // The frame being drawn, RGB565 (for tests and overlays).
    virtual const uint16_t* backBuffer() const = 0;
};

}  // namespace plat
