// The software 3D device: a deterministic rasterizer behind plat::Device3D.
//
// Transformed-and-lit vertices in, RGB565 pixels out, exactly as the original
// 16-bit hardware device presented them:
//  - pixel centres at integer coordinates, top-left fill rule on 1/16-pixel
//    snapped vertex positions (shared edges: no gaps, nothing drawn twice);
//  - perspective-correct texture coordinates and Gouraud colour through rhw;
//  - depth interpolated linearly in screen space, kept with 31 bits (1.0 is the
//    far value that clears write), fragments with z outside 0..1 discarded;
//  - every primitive clipped to the frame; a primitive with a non-finite vertex
//    draws nothing; no culling, both windings drawn;
//  - textures decoded once at upload (ARGB1555 / ARGB4444 to 8-bit channels).
//
// All per-pixel arithmetic is integer and all set-up arithmetic is IEEE double
// with contraction disabled, so the same calls give the same pixels everywhere.
//
// The device starts in the render states the original device set-up leaves:
// depth test on with LESSEQUAL, depth writes on, alpha test on (GREATEREQUAL 129),
// blending on with SRCALPHA / INVSRCALPHA, MODULATE, linear magnification and
// point minification, wrap addressing, no texture, no culling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/device.h"

namespace plat {

class SoftDevice final : public Device3D {
public:
    // Frame size in pixels (640 x 480 for the game, 512 x 384 when asked; tests
    // use small frames). Sides are clamped to 1..4096.
    SoftDevice(int width = 640, int height = 480);
    ~SoftDevice() override;
    SoftDevice(const SoftDevice&) = delete;
    SoftDevice& operator=(const SoftDevice&) = delete;

    int width() const override;
    int height() const override;

    void beginScene() override;
    void endScene() override;

    void setRenderState(uint32_t state, uint32_t value) override;
    void drawPrimitive(uint32_t type, const TLVertex* v, uint32_t count) override;

    // rects == nullptr clears the whole frame; otherwise each rectangle is
    // clipped to the frame (x2, y2 exclusive).
    void clear(const ClearRect* rects, uint32_t count, uint32_t flags) override;
    void setClearColor(float r, float g, float b) override;
    void depthFill(float depth) override;

    uint32_t uploadTexture(int slot, int w, int h, TexFormat fmt, const uint16_t* texels,
                           size_t texelCount) override;
    uint32_t textureHandle(int slot) const override;
    SysTexId createSystemTexture(int w, int h, TexFormat fmt, const uint16_t* texels,
                                 size_t texelCount) override;
    void releaseSystemTexture(SysTexId id) override;
    bool overwriteTexture(int slot, SysTexId src) override;
    void releaseTexture(int slot) override;
    void releaseAllTextures() override;

    void present() override;
    const uint16_t* frontBuffer() const override;
    const uint16_t* backBuffer() const override;
    bool tellsFrameChanges() const override { return true; }

    // ---- inspection (tests, tools) ---------------------------------------------
    // The depth buffer, width() x height(): depth z in units of 2^-31 (1.0 is
    // 0x80000000).
    const uint32_t* depthBuffer() const;
    uint32_t renderState(uint32_t state) const;  // 0 for an unknown state
    bool inScene() const;
    // The clear colour as the RGB565 word it fills with.
    uint16_t clearColor565() const;
    // The code the device draws with; every path gives the same pixels (tests
    // compare them): the scalar reference, the SSE2 code (x86-64: groups of
    // four pixels), its AVX2 build (rows in groups of eight) and its AVX-512
    // build (the same groups with mask registers and masked stores, the
    // stage's rows sixteen at a time).
    enum class Path { Scalar, Sse2, Avx2, Avx512 };
    // Draws with the widest path up to p that the processor runs. A new
    // device takes the widest, or the one the environment variable
    // KS_SOFT_PATH names (scalar, sse2, avx2, avx512: a benchmark measures a
    // narrower path on a wider machine that way).
    void setPath(Path p);
    Path path() const;  // the path that draws
    static const char* pathName(Path p);
    // Counting what opaque draws shade, for the benchmarks. An opaque draw is
    // one whose every fragment that passes the depth test (LESSEQUAL or LESS,
    // with writes) writes its colour whatever lies beneath: no blend or alpha
    // test that lets the pixel beneath show or a fragment fail. While on, the
    // device draws at once on one thread with its scalar code (the same
    // pixels) and counts the fragments of opaque draws that reach the shading
    // and the pixels they fall on (each pixel once), from zero when switched
    // on.
    struct ShadingCount {
        uint64_t fragments = 0, pixels = 0;
    };
    void countShading(bool on);
    ShadingCount shadingCount() const;
    // Threads that draw (1, the default: every call draws at once). With n > 1
    // draws, clears and depth fills are queued and drawn when the queue is
    // flushed, the frame cut into horizontal bands of rows, each drawn whole by
    // one of the n threads (the caller's among them); the pixels and depths are
    // those of one thread. The queue is flushed by present, by reading a
    // buffer, by a change to a texture a queued draw uses, and when it is full.
    // Bands keep at least two rows (a frame of fewer than 2n rows gets fewer
    // threads); n is clamped to 1..16.
    void setThreads(int n);
    int threads() const;  // the threads in use
    // Draws everything queued (nothing to do with one thread).
    void flush();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Drawing on or off, for every software device of the process (on at start).
// Off, the device draws no pixel: draws, clears and depth fills are dropped and
// a present keeps the frame presented before, while render states and textures
// follow every call. Headless runs that look at a few frames only (tests, timed
// runs) switch it on for those frames: a frame that clears the whole buffer
// before it draws, as every frame of the game does, comes out byte for byte as
// it would with every frame before it drawn.
void setDrawing(bool on);
bool drawing();

// True when w x h is a texture size the device accepts: powers of two from 1 to
// 256 per side and an aspect ratio of at most 8:1.
bool validTextureSize(int w, int h);

}  // namespace plat
