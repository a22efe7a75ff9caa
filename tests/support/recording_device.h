// A recording double of the 3D device: keeps every call with its arguments, so a
// test can assert on exactly what a replay asked of the device. Textures behave
// like a small real table (slots, system textures, overwrite), and uploads can be
// made to fail; nothing is rasterized. The front buffer is whatever the test puts
// into `front`.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/device.h"

namespace kstest {

struct DeviceCall {
    enum Kind {
        BeginScene,
        EndScene,
        RenderState,
        Draw,
        Clear,
        ClearColor,
        DepthFill,
        Upload,
        CreateSystem,
        ReleaseSystem,
        Overwrite,
        Release,
        ReleaseAll,
        Present,
    };
    Kind kind;
    // RenderState: a = state, b = value. Draw: a = primitive type, b = count.
    // Clear: a = count, b = flags. Upload / CreateSystem: slot (-1 for system) in
    // a, w, h, format, texel count; result = handle or id. ReleaseSystem: a = id.
    // Overwrite: a = slot, b = source id, result = 1 on success. Release: a = slot.
    uint32_t a = 0, b = 0;
    int slot = -1, w = 0, h = 0;
    plat::TexFormat format = plat::TexFormat::ARGB1555;
    size_t texelCount = 0;
    uint32_t result = 0;
    float r = 0, g = 0, bl = 0, depth = 0;
    std::vector<plat::TLVertex> vertices;
    std::vector<plat::ClearRect> rects;
    std::vector<uint16_t> texels;
};

const char* kindName(DeviceCall::Kind k);

class RecordingDevice : public plat::Device3D {
public:
    explicit RecordingDevice(int width = 640, int height = 480);

    std::vector<DeviceCall> calls;
    std::vector<uint16_t> front;  // width x height RGB565, row 0 at the top
    // Uploads and system textures fail while this is above 0 (each failure counts
    // it down); also every upload with a bad size or too few texels fails.
    int failUploads = 0;

    void reset() { calls.clear(); }
    int count(DeviceCall::Kind k) const;
    std::vector<DeviceCall> of(DeviceCall::Kind k) const;
    // The render states set, in order, as (state, value) pairs.
    std::vector<std::pair<uint32_t, uint32_t>> states() const;
    // One line per call, for failure messages.
    std::string summary() const;
    bool systemTextureLive(plat::SysTexId id) const { return live_.count(id) != 0; }
    size_t liveSystemTextures() const { return live_.size(); }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void beginScene() override;
    void endScene() override;
    void setRenderState(uint32_t state, uint32_t value) override;
    void drawPrimitive(uint32_t type, const plat::TLVertex* v, uint32_t count) override;
    void clear(const plat::ClearRect* rects, uint32_t count, uint32_t flags) override;
    void setClearColor(float r, float g, float b) override;
    void depthFill(float depth) override;
    uint32_t uploadTexture(int slot, int w, int h, plat::TexFormat fmt, const uint16_t* texels,
                           size_t texelCount) override;
    uint32_t textureHandle(int slot) const override;
    plat::SysTexId createSystemTexture(int w, int h, plat::TexFormat fmt, const uint16_t* texels,
                                       size_t texelCount) override;
    void releaseSystemTexture(plat::SysTexId id) override;
    bool overwriteTexture(int slot, plat::SysTexId src) override;
    void releaseTexture(int slot) override;
    void releaseAllTextures() override;
    void present() override;
    const uint16_t* frontBuffer() const override { return front.data(); }
    const uint16_t* backBuffer() const override { return front.data(); }

    // The handle a filled slot reports.
    static uint32_t handleFor(int slot) { return 0x1000u + static_cast<uint32_t>(slot); }

private:
    bool acceptable(int w, int h, size_t texelCount);

    int width_, height_;
    std::map<int, uint32_t> slots_;  // slot -> handle
    std::set<plat::SysTexId> live_;
    plat::SysTexId nextSys_ = 1;
};

}  // namespace kstest
