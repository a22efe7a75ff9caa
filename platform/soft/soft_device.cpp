// The software device's calls: render states, texture slots, clears and
// presentation around the rasterizers of soft_raster.cpp; the set-up of the
// device's state (soft_device_impl.h) and its textures, with the stores of
// released textures kept for the next upload. The queue that draws at once
// (one thread) or in bands of rows on a pool of threads is soft_queue.cpp.
#include "platform/soft/soft_device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/memory.h"
#include "platform/soft/soft_device_impl.h"
#include "platform/soft/soft_span.h"
#include "platform/video.h"

#if KS_SOFT_SSE2
#include <emmintrin.h>
#endif

namespace plat {

namespace soft {
namespace {

// The stores of textures released while nothing else held them, by their word
// count, up to kBytes in all, for every device of the program (where the heap
// does not keep freed blocks itself, plat::heapKeepsFreedBlocks): the next upload
// of that size decodes into one instead of a new store (a game started again
// makes a new device and uploads the same textures). A store a queued draw
// reads is never among them (a slot's texture is released only after the
// draws using it are drawn), nor one another texture shares.
class SpareStores {
public:
    static constexpr size_t kBytes = size_t{32} << 20;

    void keep(std::shared_ptr<uint32_t[]> store, size_t words) {
        if (heapKeepsFreedBlocks()) return;  // the heap reuses its room
        std::lock_guard<std::mutex> lock(mutex_);
        if (bytes_ + words * 4 > kBytes) return;
        bytes_ += words * 4;
        stores_.emplace(words, std::move(store));
    }

    // A kept store of `words` words, or null.
    std::shared_ptr<uint32_t[]> take(size_t words) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = stores_.find(words);
        if (it == stores_.end()) return nullptr;
        std::shared_ptr<uint32_t[]> store = std::move(it->second);
        stores_.erase(it);
        bytes_ -= words * 4;
        return store;
    }

private:
    std::mutex mutex_;
    std::unordered_multimap<size_t, std::shared_ptr<uint32_t[]>> stores_;
    size_t bytes_ = 0;
};

// Never destroyed: a device destroyed at the program's exit still keeps its stores.
SpareStores& spareStores() {
    static SpareStores* const stores = new SpareStores;
    return *stores;
}

bool validFormat(TexFormat fmt) {
    return fmt == TexFormat::ARGB1555 || fmt == TexFormat::ARGB4444;
}

}  // namespace
}  // namespace soft

namespace {

bool isPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Every float of the vertex finite: none with all its exponent bits set
// (the two colours are not floats). Without a branch a field: every vertex
// of a draw is looked at.
bool finiteVertex(const TLVertex& v) {
#if KS_SOFT_SSE2
    static_assert(offsetof(TLVertex, rhw) == 12 && offsetof(TLVertex, tu) == 24 && offsetof(TLVertex, tv) == 28);
    const __m128i* const p = reinterpret_cast<const __m128i*>(&v);
    const __m128i exponent = _mm_set1_epi32(0x7F800000);
    auto full = [&](__m128i w) {  // lanes whose exponent bits are all set
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(w, exponent), exponent)));
    };
    return ((full(_mm_loadu_si128(p)) | full(_mm_loadu_si128(p + 1)) << 4) & 0xCF) == 0;  // not color, specular
#else
    return std::isfinite(v.sx) && std::isfinite(v.sy) && std::isfinite(v.sz) &&
           std::isfinite(v.rhw) && std::isfinite(v.tu) && std::isfinite(v.tv);
#endif
}

bool g_drawing = true;

// The widest path this processor runs.
SoftDevice::Path widestPath() {
    if (soft::haveAvx512()) return SoftDevice::Path::Avx512;
    if (soft::haveAvx2()) return SoftDevice::Path::Avx2;
    return KS_SOFT_SSE2 ? SoftDevice::Path::Sse2 : SoftDevice::Path::Scalar;
}

// A new device's path: the one KS_SOFT_PATH names, else the widest (read
// once; a name that is no path is told once, and the widest taken).
SoftDevice::Path startPath() {
    static const SoftDevice::Path path = [] {
        const char* name = std::getenv("KS_SOFT_PATH");
        if (name == nullptr || *name == '\0') return widestPath();
        for (SoftDevice::Path p : {SoftDevice::Path::Scalar, SoftDevice::Path::Sse2, SoftDevice::Path::Avx2,
                                   SoftDevice::Path::Avx512})
            if (std::strcmp(name, SoftDevice::pathName(p)) == 0) return std::min(p, widestPath());
        std::fprintf(stderr, "KS_SOFT_PATH=%s: not a path of the software device (scalar, sse2, avx2, avx512)\n", name);
        return widestPath();
    }();
    return path;
}

}  // namespace

void setDrawing(bool on) { g_drawing = on; }
bool drawing() { return g_drawing; }

bool validTextureSize(int w, int h) {
    if (!isPow2(w) || !isPow2(h) || w > 256 || h > 256) return false;
    return w <= 8 * h && h <= 8 * w;
}

SoftDevice::Impl::Impl(int width, int height)
    : w(width),
      h(height),
      back(width, height),
      front(width, height),
      depth(static_cast<size_t>(width) * height + soft::kBufferPad, soft::kDepthOne),
      depthDirty(height),
      slots(MAX_TEXTURE_SLOTS),
      slotQueued(MAX_TEXTURE_SLOTS, 0) {
    queue.d = this;
    queue.rowCost.assign(static_cast<size_t>(height) + 1, 0.f);
    scratch.push_back(std::make_unique<Scratch>(width, height));
    // The states the original device set-up leaves behind.
    rs[RS_TEXTUREHANDLE] = 0;
    rs[RS_TEXTUREPERSPECTIVE] = 1;
    rs[RS_WRAPU] = 0;
    rs[RS_WRAPV] = 0;
    rs[RS_ZENABLE] = 1;
    rs[RS_ZWRITEENABLE] = 1;
    rs[RS_ALPHATESTENABLE] = 1;
    rs[RS_TEXTUREMAG] = FILTER_LINEAR;
    rs[RS_TEXTUREMIN] = FILTER_NEAREST;
    rs[RS_SRCBLEND] = BLEND_SRCALPHA;
    rs[RS_DESTBLEND] = BLEND_INVSRCALPHA;
    rs[RS_TEXTUREMAPBLEND] = TBLEND_MODULATE;
    rs[RS_CULLMODE] = CULL_NONE;
    rs[RS_ZFUNC] = CMP_LESSEQUAL;
    rs[RS_ALPHAREF] = 129;
    rs[RS_ALPHAFUNC] = CMP_GREATEREQUAL;
    rs[RS_ALPHABLENDENABLE] = 1;
    rs[RS_TEXTUREADDRESSU] = TADDRESS_WRAP;
    rs[RS_TEXTUREADDRESSV] = TADDRESS_WRAP;
}

void SoftDevice::Impl::syncBackExcept(int x1, int y1, int x2, int y2) {
    if (!backStale) return;
    backChanging();
    uint16_t* to = back.px.data();
    const uint16_t* from = front.px.data();
    const size_t row = static_cast<size_t>(w);
    if (x1 >= x2 || y1 >= y2) {
        std::memcpy(to, from, row * h * sizeof(uint16_t));
    } else {
        std::memcpy(to, from, row * y1 * sizeof(uint16_t));
        for (int y = y1; y < y2; ++y) {
            const size_t at = row * y;
            std::memcpy(to + at, from + at, static_cast<size_t>(x1) * sizeof(uint16_t));
            std::memcpy(to + at + x2, from + at + x2, static_cast<size_t>(w - x2) * sizeof(uint16_t));
        }
        std::memcpy(to + row * y2, from + row * y2, row * (h - y2) * sizeof(uint16_t));
    }
    back.dirty = front.dirty;
    back.known = front.known;
    back.fill = front.fill;
    backStale = false;
}

const soft::Texture* SoftDevice::Impl::boundTexture() const {
    uint32_t hnd = rs[RS_TEXTUREHANDLE];
    if (hnd == 0) return nullptr;
    const Slot& s = slots[(hnd - 1) % MAX_TEXTURE_SLOTS];
    return s.handle == hnd ? &s.tex : nullptr;
}

soft::DrawState SoftDevice::Impl::drawState() {
    soft::DrawState st;
    st.color = back.px.data();
    st.depth = depth.data();
    st.colorDirty = &back.dirty;
    st.depthDirty = &depthDirty;
    st.width = w;
    st.height = h;
    st.tex = boundTexture();
    st.magFilter = rs[RS_TEXTUREMAG];
    st.minFilter = rs[RS_TEXTUREMIN];
    st.addrU = rs[RS_TEXTUREADDRESSU];
    st.addrV = rs[RS_TEXTUREADDRESSV];
    st.texBlend = rs[RS_TEXTUREMAPBLEND];
    st.zEnable = rs[RS_ZENABLE] != 0;
    st.zWrite = rs[RS_ZWRITEENABLE] != 0;
    st.zFunc = rs[RS_ZFUNC];
    st.alphaTest = rs[RS_ALPHATESTENABLE] != 0;
    st.alphaFunc = rs[RS_ALPHAFUNC];
    st.alphaRef = rs[RS_ALPHAREF];
    st.blend = rs[RS_ALPHABLENDENABLE] != 0;
    st.srcBlend = rs[RS_SRCBLEND];
    st.dstBlend = rs[RS_DESTBLEND];
    st.simd = path >= SoftDevice::Path::Sse2;
    st.wide = path >= SoftDevice::Path::Avx2;
    st.avx512 = path >= SoftDevice::Path::Avx512;
    return st;
}

void SoftDevice::Impl::retire(soft::Texture& t) {
    std::shared_ptr<uint32_t[]> store = std::move(t.store);
    const size_t words = soft::textureWords(t.w, t.h);
    t = soft::Texture{};
    if (store && store.use_count() == 1) soft::spareStores().keep(std::move(store), words);
}

void SoftDevice::Impl::decode(soft::Texture& t, int w, int h, TexFormat fmt, const uint16_t* texels) {
    soft::decodeTexture(t, w, h, fmt, texels, soft::spareStores().take(soft::textureWords(w, h)));
}

bool SoftDevice::Impl::validUpload(int w, int h, TexFormat fmt, const uint16_t* texels, size_t count) {
    return validTextureSize(w, h) && soft::validFormat(fmt) && texels != nullptr &&
           count >= static_cast<size_t>(w) * static_cast<size_t>(h);
}

SoftDevice::SoftDevice(int width, int height)
    : d_(std::make_unique<Impl>(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096))) {
    d_->path = startPath();
}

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

void SoftDevice::setPath(Path p) {
    d_->path = std::min(p, widestPath());
    d_->stateChanged = true;
}
SoftDevice::Path SoftDevice::path() const { return d_->path; }

const char* SoftDevice::pathName(Path p) {
    switch (p) {
        case Path::Scalar: return "scalar";
        case Path::Sse2: return "sse2";
        case Path::Avx2: return "avx2";
        case Path::Avx512: return "avx512";
    }
    return "?";
}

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
