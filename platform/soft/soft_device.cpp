// The software device's calls: render states, texture slots, clears and
// presentation around the rasterizers of soft_raster.cpp, on the device's
// state (soft_device_impl.h), which draws them at once (one thread) or queued
// in bands of rows by a pool of threads (soft_bands.h).
#include "platform/soft/soft_device.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/soft/soft_device_impl.h"
#include "platform/soft/soft_span.h"
#include "platform/video.h"

namespace plat {

namespace {

bool isPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

bool finiteVertex(const TLVertex& v) {
    return std::isfinite(v.sx) && std::isfinite(v.sy) && std::isfinite(v.sz) &&
           std::isfinite(v.rhw) && std::isfinite(v.tu) && std::isfinite(v.tv);
}

bool g_drawing = true;

}  // namespace

void setDrawing(bool on) { g_drawing = on; }
bool drawing() { return g_drawing; }

bool validTextureSize(int w, int h) {
    if (!isPow2(w) || !isPow2(h) || w > 256 || h > 256) return false;
    return w <= 8 * h && h <= 8 * w;
}

SoftDevice::SoftDevice(int width, int height)
    : d_(std::make_unique<Impl>(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096))) {}

SoftDevice::~SoftDevice() {
    d_->flush();
    for (Impl::Slot& s : d_->slots) Impl::retire(s.tex);
    for (auto& [id, t] : d_->system) Impl::retire(t);
    framePixelsChanging(d_->front.px.data());
    framePixelsChanging(d_->back.px.data());
}

int SoftDevice::width() const { return d_->w; }
int SoftDevice::height() const { return d_->h; }

void SoftDevice::beginScene() {
    Impl& d = *d_;
    d.scene = true;
    // The scene's draws are queued next and drawn when it ends: the band
    // threads are woken on the way, to be awake by then.
    if (d.pool) {
        d.sceneStart = soft::nowNs();
        d.untilLook = 0;
        d.wakePending = true;
        if (d.lastQueueNs <= d.wakeAheadNs) d.wakeThreads();
    }
}
void SoftDevice::endScene() {
    Impl& d = *d_;
    // Drawn now, not at the present: the game waits for the frame's time
    // between the two, and the threads woken for the scene would be asleep
    // again (one thread draws every draw as it comes, before the wait too).
    const bool timed = d.pool && d.scene && !d.queue.cmds.empty();
    if (timed) {
        d.lastQueueNs = soft::nowNs() - d.sceneStart;
        d.wakePending = false;
    }
    d.scene = false;
    d.flush();
    if (timed) {
        const int64_t late = d.pool->lateNs();
        d.wakeAheadNs = late > Impl::kInTimeNs ? std::min(d.wakeAheadNs + late, Impl::kWakeAheadMaxNs)
                                               : d.wakeAheadNs - d.wakeAheadNs / 16;
    }
}
bool SoftDevice::inScene() const { return d_->scene; }

void SoftDevice::setSimd(bool on) {
    d_->simd = on;
    d_->stateChanged = true;
}
bool SoftDevice::simd() const { return d_->simd; }
void SoftDevice::setWide(bool on) {
    d_->wide = on;
    d_->stateChanged = true;
}
bool SoftDevice::wide() const { return d_->simd && d_->wide && soft::haveAvx2(); }
void SoftDevice::setAvx512(bool on) {
    d_->avx512 = on;
    d_->stateChanged = true;
}
bool SoftDevice::avx512() const { return wide() && d_->avx512 && soft::haveAvx512(); }

void SoftDevice::setRenderState(uint32_t state, uint32_t value) {
    if (state < RS_COUNT && d_->rs[state] != value) {
        d_->rs[state] = value;
        d_->stateChanged = true;
    }
}

uint32_t SoftDevice::renderState(uint32_t state) const {
    return state < RS_COUNT ? d_->rs[state] : 0;
}

void SoftDevice::drawPrimitive(uint32_t type, const TLVertex* v, uint32_t count) {
    if (!g_drawing) return;
    if (v == nullptr || count == 0 || type < PT_POINTLIST || type > PT_TRIANGLEFAN) return;
    Impl& d = *d_;
    d.syncBack();
    d.finite.resize(count);
    for (uint32_t i = 0; i < count; ++i) d.finite[i] = finiteVertex(v[i]) ? 1 : 0;
    const soft::DrawState st = d.drawState();
    Impl::Command c;
    c.kind = Impl::Command::Draw;
    c.type = type;
    c.count = count;
    d.submit(c, &st, v, d.finite.data());
}

void SoftDevice::clear(const ClearRect* rects, uint32_t count, uint32_t flags) {
    if (!g_drawing) return;
    Impl& d = *d_;
    ClearRect whole{0, 0, d.w, d.h};
    if (rects == nullptr) {
        rects = &whole;
        count = 1;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int x1 = std::max(rects[i].x1, 0), y1 = std::max(rects[i].y1, 0);
        int x2 = std::min(rects[i].x2, d.w), y2 = std::min(rects[i].y2, d.h);
        if (x1 >= x2 || y1 >= y2) continue;
        const bool all = x1 == 0 && y1 == 0 && x2 == d.w && y2 == d.h;
        // A whole fill with the value the buffer was last filled with fills
        // only the dirty columns; a fill of part of it widens them unless it
        // fills with that value.
        Impl::Command c;
        c.x1 = x1;
        c.y1 = y1;
        c.x2 = x2;
        c.y2 = y2;
        c.whole = all;
        if (flags & CLEAR_TARGET) {
            Impl::Frame& b = d.back;
            if (all) {
                if (d.backStale) d.backChanging();
                d.backStale = false;  // nothing of the frame before is left
            } else
                d.syncBackExcept(x1, y1, x2, y2);
            c.kind = Impl::Command::FillColor;
            c.value = d.clear565;
            c.onlyDirty = all && b.known && b.fill == d.clear565;
            c.mark = !all && b.known && b.fill != d.clear565;
            if (all) {
                b.known = true;
                b.fill = d.clear565;
            }
            d.submit(c);
        }
        if (flags & CLEAR_ZBUFFER) {
            c.kind = Impl::Command::FillDepth;
            c.value = soft::kDepthOne;
            c.onlyDirty = all && d.depthKnown && d.depthFillValue == soft::kDepthOne;
            c.mark = !all && d.depthKnown && d.depthFillValue != soft::kDepthOne;
            if (all) {
                d.depthKnown = true;
                d.depthFillValue = soft::kDepthOne;
            }
            d.submit(c);
        }
    }
}

void SoftDevice::setClearColor(float r, float g, float b) {
    // The material holds byte / 256 per channel: scale back to the byte.
    auto byte = [](float c) -> uint32_t {
        double v = std::floor(static_cast<double>(c) * 256.0);
        if (!(v >= 0.0)) return 0;
        return v > 255.0 ? 255u : static_cast<uint32_t>(v);
    };
    uint32_t r8 = byte(r), g8 = byte(g), b8 = byte(b);
    d_->clear565 = static_cast<uint16_t>(((r8 >> 3) << 11) | ((g8 >> 2) << 5) | (b8 >> 3));
}

uint16_t SoftDevice::clearColor565() const { return d_->clear565; }

void SoftDevice::depthFill(float depth) {
    if (!g_drawing) return;
    double z = static_cast<double>(depth);
    if (!(z >= 0.0)) z = 0.0;
    if (z > 1.0) z = 1.0;
    uint32_t v = static_cast<uint32_t>(std::floor(z * 2147483648.0 + 0.5));
    Impl& d = *d_;
    Impl::Command c;
    c.kind = Impl::Command::FillDepth;
    c.whole = true;
    c.pad = true;
    c.x2 = d.w;
    c.y2 = d.h;
    c.value = v;
    d.submit(c);
    d.depthKnown = true;
    d.depthFillValue = v;
}

uint32_t SoftDevice::uploadTexture(int slot, int w, int h, TexFormat fmt, const uint16_t* texels,
                                   size_t texelCount) {
    if (slot < 0 || slot >= MAX_TEXTURE_SLOTS) return 0;
    d_->flushForSlot(slot);
    d_->stateChanged = true;
    Impl::Slot& s = d_->slots[slot];
    s.handle = 0;
    Impl::retire(s.tex);
    if (!Impl::validUpload(w, h, fmt, texels, texelCount)) return 0;
    Impl::decode(s.tex, w, h, fmt, texels);
    // Handles: slot + 1 plus a multiple of the slot count that changes with every
    // upload, so a handle left in the render state never names a newer texture.
    ++d_->serial;
    if (d_->serial >= 0xFFFFFFFFu / MAX_TEXTURE_SLOTS) d_->serial = 1;
    s.handle = d_->serial * MAX_TEXTURE_SLOTS + static_cast<uint32_t>(slot) + 1;
    return s.handle;
}

uint32_t SoftDevice::textureHandle(int slot) const {
    if (slot < 0 || slot >= MAX_TEXTURE_SLOTS) return 0;
    return d_->slots[slot].handle;
}

SysTexId SoftDevice::createSystemTexture(int w, int h, TexFormat fmt, const uint16_t* texels,
                                         size_t texelCount) {
    if (!Impl::validUpload(w, h, fmt, texels, texelCount)) return 0;
    SysTexId id = d_->nextSystem++;
    if (d_->nextSystem == 0) d_->nextSystem = 1;
    Impl::decode(d_->system[id], w, h, fmt, texels);
    return id;
}

// Queued draws never use a system texture (a slot overwritten from one holds
// its own reference to the texels).
void SoftDevice::releaseSystemTexture(SysTexId id) {
    auto it = d_->system.find(id);
    if (it == d_->system.end()) return;
    Impl::retire(it->second);
    d_->system.erase(it);
}

bool SoftDevice::overwriteTexture(int slot, SysTexId src) {
    if (slot < 0 || slot >= MAX_TEXTURE_SLOTS) return false;
    Impl::Slot& s = d_->slots[slot];
    auto it = d_->system.find(src);
    if (s.handle == 0 || it == d_->system.end()) return false;
    const soft::Texture& from = it->second;
    if (from.w != s.tex.w || from.h != s.tex.h || from.fmt != s.tex.fmt) return false;
    d_->flushForSlot(slot);
    d_->stateChanged = true;
    s.tex.store = from.store;  // shared, never written
    s.tex.opaque = from.opaque;
    return true;
}

void SoftDevice::releaseTexture(int slot) {
    if (slot < 0 || slot >= MAX_TEXTURE_SLOTS) return;
    d_->flushForSlot(slot);
    d_->stateChanged = true;
    d_->slots[slot].handle = 0;
    Impl::retire(d_->slots[slot].tex);
}

void SoftDevice::releaseAllTextures() {
    d_->flush();
    for (int i = 0; i < MAX_TEXTURE_SLOTS; ++i) releaseTexture(i);
}

void SoftDevice::present() {
    // The buffers trade places; a back buffer still standing for the presented
    // frame already is what would be presented.
    Impl& d = *d_;
    d.flush();
    if (d.backStale || !g_drawing) return;
    std::swap(d.back, d.front);
    d.backStale = true;
}

const uint16_t* SoftDevice::frontBuffer() const {
    d_->flush();
    return d_->front.px.data();
}
const uint16_t* SoftDevice::backBuffer() const {
    d_->flush();
    d_->syncBack();
    return d_->back.px.data();
}
const uint32_t* SoftDevice::depthBuffer() const {
    d_->flush();
    return d_->depth.data();
}

void SoftDevice::countShading(bool on) {
    d_->flush();
    d_->shadeCount.reset();
    if (!on) return;
    d_->shadeCount = std::make_unique<soft::ShadeCount>();
    d_->shadeCount->touched.assign(static_cast<size_t>(d_->w) * d_->h, 0);
}

SoftDevice::ShadingCount SoftDevice::shadingCount() const {
    d_->flush();
    ShadingCount n;
    if (!d_->shadeCount) return n;
    n.fragments = d_->shadeCount->fragments;
    for (uint8_t t : d_->shadeCount->touched) n.pixels += t;
    return n;
}

void SoftDevice::setThreads(int n) { d_->setThreads(n); }
int SoftDevice::threads() const { return d_->threads; }
void SoftDevice::flush() { d_->flush(); }

}  // namespace plat
