/*
 * Appends one DeviceCall to a single list for each drawing, texture and present request. Beside
 * the list it keeps a table of filled slots and a set of live system textures, so handles and
 * overwrite results depend on the calls that came before. Slot uploads and system textures share
 * one acceptance check, which also spends the scripted failures. The query functions only read the
 * list, and emptying it between steps leaves the textures in place.
 */
#include "support/recording_device.h"

#include <cstdio>

namespace kstest {

// Without a default case, a compiler that checks enum switches can point out a kind added without
// a name.
const char* kindName(DeviceCall::Kind k) {
    switch (k) {
    case DeviceCall::BeginScene: return "BeginScene";
    case DeviceCall::EndScene: return "EndScene";
    case DeviceCall::RenderState: return "RenderState";
    case DeviceCall::Draw: return "Draw";
    case DeviceCall::Clear: return "Clear";
    case DeviceCall::ClearColor: return "ClearColor";
    case DeviceCall::DepthFill: return "DepthFill";
    case DeviceCall::Upload: return "Upload";
    case DeviceCall::CreateSystem: return "CreateSystem";
    case DeviceCall::ReleaseSystem: return "ReleaseSystem";
    case DeviceCall::Overwrite: return "Overwrite";
    case DeviceCall::Release: return "Release";
    case DeviceCall::ReleaseAll: return "ReleaseAll";
    case DeviceCall::Present: return "Present";
    }
    return "?";
}

// The cast comes before the product, so the size is computed in size_t; 640 x 480 gives 307200
// pixels, all black at first.
RecordingDevice::RecordingDevice(int width, int height)
    : front(static_cast<size_t>(width) * height, 0), width_(width), height_(height) {}

int RecordingDevice::count(DeviceCall::Kind k) const {
    int n = 0;
    for (const DeviceCall& c : calls) n += c.kind == k;
    return n;
}

// Returns copies, so the result stays valid after reset() or further recorded calls.
std::vector<DeviceCall> RecordingDevice::of(DeviceCall::Kind k) const {
    std::vector<DeviceCall> out;
    for (const DeviceCall& c : calls)
        if (c.kind == k) out.push_back(c);
    return out;
}

std::vector<std::pair<uint32_t, uint32_t>> RecordingDevice::states() const {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const DeviceCall& c : calls)
        if (c.kind == DeviceCall::RenderState) out.emplace_back(c.a, c.b);
    return out;
}

std::string RecordingDevice::summary() const {
    std::string s;
    // The longest line, a ReleaseSystem with every number at full width, takes about 75
    // characters, so nothing is cut off.
    char line[128];
    for (const DeviceCall& c : calls) {
        std::snprintf(line, sizeof line, "%s a=%u b=%u slot=%d result=%u\n", kindName(c.kind), c.a,
                      c.b, c.slot, c.result);
        s += line;
    }
    return s;
}

void RecordingDevice::beginScene() {
    calls.push_back({DeviceCall::BeginScene});
}

void RecordingDevice::endScene() {
    calls.push_back({DeviceCall::EndScene});
}

void RecordingDevice::setRenderState(uint32_t state, uint32_t value) {
    DeviceCall c{DeviceCall::RenderState};
    c.a = state;
    c.b = value;
    calls.push_back(c);
}

void RecordingDevice::drawPrimitive(uint32_t type, const plat::TLVertex* v, uint32_t count) {
    DeviceCall c{DeviceCall::Draw};
    c.a = type;
    c.b = count;
    // The vertices are copied because the caller may reuse its buffer before the test looks at the
    // call.
    c.vertices.assign(v, v + count);
    calls.push_back(std::move(c));
}

void RecordingDevice::clear(const plat::ClearRect* rects, uint32_t count, uint32_t flags) {
    DeviceCall c{DeviceCall::Clear};
    c.a = count;
    c.b = flags;
    c.rects.assign(rects, rects + count);
    calls.push_back(std::move(c));
}

void RecordingDevice::setClearColor(float r, float g, float b) {
    DeviceCall c{DeviceCall::ClearColor};
    c.r = r;
    c.g = g;
    c.bl = b;
    calls.push_back(c);
}

void RecordingDevice::depthFill(float depth) {
    DeviceCall c{DeviceCall::DepthFill};
    c.depth = depth;
    calls.push_back(c);
}

// Sides must be powers of two from 1 to 256, and neither more than 8 times the other: 256x32
// passes, 256x16 does not (256 > 128). Surplus texels are accepted. The scripted failure is tested
// last, so an upload refused for its size does not use one up.
bool RecordingDevice::acceptable(int w, int h, size_t texelCount) {
    auto side = [](int s) { return s >= 1 && s <= 256 && (s & (s - 1)) == 0; };
    if (!side(w) || !side(h) || w > 8 * h || h > 8 * w) return false;
    if (texelCount < static_cast<size_t>(w) * h) return false;
    if (failUploads > 0) {
        --failUploads;
        return false;
    }
    return true;
}

uint32_t RecordingDevice::uploadTexture(int slot, int w, int h, plat::TexFormat fmt,
                                        const uint16_t* texels, size_t texelCount) {
    DeviceCall c{DeviceCall::Upload};
    c.slot = slot;
    c.a = static_cast<uint32_t>(slot);
    c.w = w;
    c.h = h;
    c.format = fmt;
    c.texelCount = texelCount;
    // The slot is emptied before the checks, so a refused upload leaves it empty instead of
    // keeping the earlier texture.
    slots_.erase(slot);
    // The range test comes first, so a slot outside the table does not spend a scripted failure.
    if (slot >= 0 && slot < plat::MAX_TEXTURE_SLOTS && acceptable(w, h, texelCount)) {
        c.texels.assign(texels, texels + static_cast<size_t>(w) * h);
        c.result = handleFor(slot);
        slots_[slot] = c.result;
    }
    calls.push_back(std::move(c));
    // `c` has been moved from, so the result is read from the stored call; it is 0 when the upload
    // was refused.
    return calls.back().result;
}

uint32_t RecordingDevice::textureHandle(int slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? 0 : it->second;
}

plat::SysTexId RecordingDevice::createSystemTexture(int w, int h, plat::TexFormat fmt,
                                                    const uint16_t* texels, size_t texelCount) {
    DeviceCall c{DeviceCall::CreateSystem};
    c.w = w;
    c.h = h;
    c.format = fmt;
    c.texelCount = texelCount;
    if (acceptable(w, h, texelCount)) {
        c.texels.assign(texels, texels + static_cast<size_t>(w) * h);
        // Ids start at 1 and are not handed out again after a release, which leaves 0 free to mean
        // failure.
        c.result = nextSys_++;
        live_.insert(c.result);
    }
    calls.push_back(std::move(c));
    return calls.back().result;
}

void RecordingDevice::releaseSystemTexture(plat::SysTexId id) {
    DeviceCall c{DeviceCall::ReleaseSystem};
    c.a = id;
    live_.erase(id);
    calls.push_back(c);
}

// Succeeds only when the slot is filled and the source is still live. The slot keeps its handle,
// and no texels are copied.
bool RecordingDevice::overwriteTexture(int slot, plat::SysTexId src) {
    DeviceCall c{DeviceCall::Overwrite};
    c.slot = slot;
    c.a = static_cast<uint32_t>(slot);
    c.b = src;
    c.result = slots_.count(slot) != 0 && live_.count(src) != 0;
    calls.push_back(c);
    return c.result != 0;
}

void RecordingDevice::releaseTexture(int slot) {
    DeviceCall c{DeviceCall::Release};
    c.slot = slot;
    c.a = static_cast<uint32_t>(slot);
    slots_.erase(slot);
    calls.push_back(c);
}

void RecordingDevice::releaseAllTextures() {
    // System textures stay live; only the slots are emptied.
    slots_.clear();
    calls.push_back({DeviceCall::ReleaseAll});
}

void RecordingDevice::present() {
    calls.push_back({DeviceCall::Present});
}

}  // namespace kstest
