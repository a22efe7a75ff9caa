// A 640 x 480 device that does nothing: the replay's draws are kept from being
// optimised away, textures upload to handles 1 + slot, and there is no screen.
#pragma once

#include <benchmark/benchmark.h>

#include "VXLlib/Ngr.h"

namespace bench {

// Satisfies the device interface with empty or constant answers, so a benchmark that replays into
// it times the caller's side alone. uploadTexture() and textureHandle() compute the same handle
// for a slot, which keeps the two consistent although nothing is stored.
class NullDevice : public plat::Device3D {
public:
    int width() const override { return 640; }
    int height() const override { return 480; }
    void beginScene() override {}
    void endScene() override {}
    void setRenderState(uint32_t, uint32_t) override {}
    void drawPrimitive(uint32_t, const plat::TLVertex* v, uint32_t count) override {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(count);
    }
    void clear(const plat::ClearRect*, uint32_t, uint32_t) override {}
    void setClearColor(float, float, float) override {}
    void depthFill(float) override {}
    // Slot 0 gives handle 1, so a slot from 0 up does not get handle 0.
    uint32_t uploadTexture(int slot, int, int, plat::TexFormat, const uint16_t*, size_t) override {
        return 1u + static_cast<uint32_t>(slot);
    }
    uint32_t textureHandle(int slot) const override { return 1u + static_cast<uint32_t>(slot); }
    plat::SysTexId createSystemTexture(int, int, plat::TexFormat, const uint16_t*, size_t) override { return 1; }
    void releaseSystemTexture(plat::SysTexId) override {}
    bool overwriteTexture(int, plat::SysTexId) override { return true; }
    void releaseTexture(int) override {}
    void releaseAllTextures() override {}
    void present() override {}
    // With no screen there are no pixels, so a caller must not read through this pointer.
    const uint16_t* frontBuffer() const override { return nullptr; }
    const uint16_t* backBuffer() const override { return nullptr; }
};

}  // namespace bench
