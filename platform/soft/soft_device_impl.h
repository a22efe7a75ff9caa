// The software device's state (SoftDevice::Impl, which soft_device.h keeps
// out of sight): its buffers, texture slots and render state, the queue of
// draws, clears and depth fills and the band threads that draw it; and what
// that state draws with: the primitives of one draw call, the fill of a run of
// a buffer, the stores of released textures kept for the next upload.
// SoftDevice's calls (soft_device.cpp, its only includer) work on it; all of
// it is defined here, inline, so that it is compiled into those calls as one
// unit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/memory.h"
#include "platform/soft/soft_bands.h"
#include "platform/soft/soft_device.h"
#include "platform/soft/soft_pieces.h"
#include "platform/soft/soft_raster.h"
#include "platform/soft/soft_span.h"
#include "platform/video.h"

#if KS_SOFT_SSE2
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace plat::soft {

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
inline SpareStores& spareStores() {
    static SpareStores* const stores = new SpareStores;
    return *stores;
}

inline bool validFormat(TexFormat fmt) {
    return fmt == TexFormat::ARGB1555 || fmt == TexFormat::ARGB4444;
}

// Fills [from, to) with v sixteen bytes a store (a plain loop of 16- or
// 32-bit stores is what the compiler makes of std::fill here, four to eight
// times the stores for the clears every frame starts with).
template <typename T>
void fillRun(T* from, T* to, T v) {
#if KS_SOFT_SSE2
    constexpr size_t kLanes = 16 / sizeof(T);
    const __m128i pattern = sizeof(T) == 4 ? _mm_set1_epi32(static_cast<int>(v)) : _mm_set1_epi16(static_cast<short>(v));
    for (; to - from >= static_cast<ptrdiff_t>(kLanes); from += kLanes)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(from), pattern);
#endif
    for (; from < to; ++from) *from = v;
}

#if KS_SOFT_SSE2
// fillRun thirty-two bytes a store, on processors with AVX2: a run of at least
// 32 bytes is written from its first 32-byte boundary with aligned stores,
// its unaligned head and tail each with one store that overlaps them.
template <typename T>
__attribute__((target("avx2"))) void fillRunAvx2(T* from, T* to, T v) {
    constexpr ptrdiff_t kLanes = 32 / sizeof(T);
    if (to - from < kLanes) {
        fillRun(from, to, v);
        return;
    }
    const __m256i pattern =
        sizeof(T) == 4 ? _mm256_set1_epi32(static_cast<int>(v)) : _mm256_set1_epi16(static_cast<short>(v));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(from), pattern);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to - kLanes), pattern);
    // Whole elements to the boundary (the buffers hold whole elements from an
    // aligned start).
    T* at = reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(from) + 32) & ~uintptr_t{31});
    for (; to - at >= kLanes; at += kLanes) _mm256_store_si256(reinterpret_cast<__m256i*>(at), pattern);
}
#endif

// A run's fill by the widest stores the processor has.
template <typename T>
void fillRunWide(T* from, T* to, T v) {
#if KS_SOFT_SSE2
    if (haveAvx2()) {
        fillRunAvx2(from, to, v);
        return;
    }
#endif
    fillRun(from, to, v);
}

// Draws the primitives of one draw call (ok: each vertex's finiteness). With
// st drawing a band of rows, primitives whose vertices all lie more than a
// row above or below it are passed over: they cover no pixel centre there
// (snapping moves a vertex by at most 1/32 pixel).
inline void drawVertices(const DrawState& st, uint32_t type, const TLVertex* v, const uint8_t* ok, uint32_t count) {
    const bool band = st.rowLo > 0 || st.rowHi < st.height - 1;
    const float lo = static_cast<float>(st.rowLo) - 1.f, hi = static_cast<float>(st.rowHi) + 1.f;
    auto out = [&](const TLVertex& a) { return a.sy < lo ? 1 : (a.sy > hi ? 2 : 0); };
    auto away2 = [&](const TLVertex& a, const TLVertex& b) {
        if (!band) return false;
        const int oa = out(a);
        return oa != 0 && oa == out(b);
    };
    auto away3 = [&](const TLVertex& a, const TLVertex& b, const TLVertex& c) {
        if (!band) return false;
        const int oa = out(a);
        return oa != 0 && oa == out(b) && oa == out(c);
    };
    switch (type) {
        case PT_POINTLIST:
            for (uint32_t i = 0; i < count; ++i)
                if (ok[i] && !(band && out(v[i]))) drawPoint(st, v[i]);
            break;
        case PT_LINELIST:
            for (uint32_t i = 0; i + 1 < count; i += 2)
                if (ok[i] && ok[i + 1] && !away2(v[i], v[i + 1])) drawLine(st, v[i], v[i + 1]);
            break;
        case PT_LINESTRIP:
            for (uint32_t i = 0; i + 1 < count; ++i)
                if (ok[i] && ok[i + 1] && !away2(v[i], v[i + 1])) drawLine(st, v[i], v[i + 1]);
            break;
        case PT_TRIANGLELIST:
            for (uint32_t i = 0; i + 2 < count; i += 3)
                if (ok[i] && ok[i + 1] && ok[i + 2] && !away3(v[i], v[i + 1], v[i + 2]))
                    drawTriangle(st, v[i], v[i + 1], v[i + 2]);
            break;
        case PT_TRIANGLESTRIP:
            for (uint32_t i = 0; i + 2 < count; ++i)
                if (ok[i] && ok[i + 1] && ok[i + 2] && !away3(v[i], v[i + 1], v[i + 2]))
                    drawTriangle(st, v[i], v[i + 1], v[i + 2]);
            break;
        case PT_TRIANGLEFAN:
            for (uint32_t i = 1; i + 1 < count; ++i)
                if (ok[0] && ok[i] && ok[i + 1] && !away3(v[0], v[i], v[i + 1]))
                    drawTriangle(st, v[0], v[i], v[i + 1]);
            break;
        default:
            break;
    }
}

}  // namespace plat::soft

namespace plat {

struct SoftDevice::Impl {
    int w, h;
    // A colour buffer and what is known of it: outside its dirty columns every
    // pixel holds `fill` (when `known`).
    struct Frame {
        std::vector<uint16_t> px;
        soft::DirtyRows dirty;
        bool known = true;
        uint16_t fill = 0;
        Frame(int width, int height)
            : px(static_cast<size_t>(width) * height + soft::kBufferPad, 0), dirty(height) {}
    };
    // The frame being drawn and the presented one trade places on present.
    // Right after a present the back buffer still holds the frame before; it is
    // brought up to the presented frame (copied) only when something reads it or
    // draws into it before a whole-frame clear (backStale).
    Frame back, front;
    bool backStale = false;
    std::vector<uint32_t> depth;
    soft::DirtyRows depthDirty;
    bool depthKnown = true;
    uint32_t depthFillValue = soft::kDepthOne;
    uint32_t rs[RS_COUNT] = {};
    bool scene = false;
    uint16_t clear565 = 0;

    struct Slot {
        uint32_t handle = 0;
        soft::Texture tex;
    };
    std::vector<Slot> slots;
    uint32_t serial = 0;  // makes every upload's handle new
    std::unordered_map<SysTexId, soft::Texture> system;
    SysTexId nextSystem = 1;

    std::vector<uint8_t> finite;  // scratch: per-vertex finiteness of a draw (one thread)
    bool simd = true;
    bool wide = true;  // the AVX2 code where the machine has it
    bool avx512 = true;  // ... built for AVX-512 where the machine has that
    std::unique_ptr<soft::ShadeCount> shadeCount;  // countShading

    // What one thread writes while it draws: rows' depth results and pass
    // bits, a triangle's row arrays and the fragment-stage set-ups of a draw.
    // One per thread, so bands share nothing they write but their own rows.
    struct Scratch {
        soft::RowScratch row;
        soft::SpanCache spans;
        Scratch(int width, int height) : row(width, height) {}
    };
    std::vector<std::unique_ptr<Scratch>> scratch;  // [thread]

    // ---- drawing in bands -----------------------------------------------------
    // With more than one thread, draws, clears and depth fills are queued with
    // everything they need (the draw state as it was, the vertices) and drawn
    // when the queue is flushed: the frame is cut into horizontal bands of
    // rows (one per thread, of about the same estimated cost) and each band
    // draws every queued command clipped to its rows, in the order they
    // came. A thread with no band left splits the part of a band with the
    // most left to draw and draws its lower rows from there on
    // (soft_pieces.h), so the threads finish together. Every pixel is drawn
    // by one thread at a time in submission order, so the pixels are those
    // of one thread, whatever the cut.
    //
    // The SIMD code reads and writes pixels in groups that may run up to
    // fifteen pixels past the end of a row into the next one (putting back
    // what it read). So a triangle's row that is the last of a band or piece
    // (but the frame's last) leaves its last sixteen columns to the scalar
    // code (shadeRows in soft_raster.cpp), and the bands draw side by side in one pass.
    //
    // The queue is flushed before anything reads the buffers or changes what
    // queued commands use (a texture slot they draw with), at the scene's end
    // and at present, and when it holds kQueueCommands commands or
    // kQueueVertices vertices.
    static constexpr size_t kQueueCommands = 4096;
    static constexpr size_t kQueueVertices = 65536;
    static constexpr uint32_t kRunTriangles = 32;
    struct Command {
        enum Kind : uint8_t { Draw, FillColor, FillDepth } kind = Draw;
        bool whole = false;      // fill: the whole buffer (dirty marks reset)
        bool onlyDirty = false;  // ... only its dirty columns (the rest holds the value)
        bool pad = false;        // ... and the spare elements after its end
        bool mark = false;       // fill of a rectangle: widen the dirty columns over it
        uint32_t type = 0;       // draw: primitive type, vertices [first, first + count), states[state]
        uint32_t first = 0, count = 0, state = 0;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // fill: columns x1..x2 - 1 of rows y1..y2 - 1
        uint32_t value = 0;
        float yMin = 0, yMax = 0;  // draw: the rows its finite vertices span
    };
    // The commands queued, drawn together at the next flush.
    struct Batch {
        Impl* d = nullptr;
        std::vector<Command> cmds;
        std::vector<TLVertex> verts;
        std::vector<uint8_t> finite;
        std::vector<soft::DrawState> states;
        // The estimated cost of each row of the batch, as differences from
        // the row before ([h] unused): a triangle adds half its bounding
        // box's width to each of its rows. The bands are cut to share it
        // evenly.
        std::vector<float> rowCost;
        std::vector<int> bandStarts;  // band b's rows: bandStarts[b] .. bandStarts[b + 1] - 1
        // [i]: the estimated cost of commands 0..i - 1 ([cmds.size()]: of all).
        std::vector<double> costBefore{0.0};
        void clear() {
            cmds.clear();
            verts.clear();
            finite.clear();
            states.clear();
            costBefore.assign(1, 0.0);
        }
    };
    Batch queue;
    std::vector<double> rowCostBefore;  // [y]: cutBands' estimated cost of rows 0..y - 1

    // The bands as they are drawn, split further while threads are idle.
    soft::FramePieces pieces;
    static constexpr int kSplitsPerThread = 8;  // room for pieces split a frame, per thread

    // The draw state may differ from the last queued draw's (a render state,
    // a texture or the code chosen changed since).
    bool stateChanged = true;
    std::vector<uint8_t> slotQueued;  // [slot]: a queued draw uses its texture
    std::vector<int> slotsMarked;     // the slots marked, cleared at a flush
    int threads = 1;                  // threads drawing (at most h / 2)
    int bands = 1;                    // bands of the frame: kBandsPerThread a thread, at most h / 2
    static constexpr int kBandsPerThread = 1;
    std::unique_ptr<soft::BandPool> pool;  // null: one thread, drawn at once

    // The band threads sleep between frames and are woken just before the
    // scene's run, so that they are awake when it is published without
    // spinning through the queueing: wakeAheadNs before the time the last
    // scene took from its start to its run. The workers are woken together,
    // and a sleeping thread takes 15-250 us to run again (more on a virtual
    // machine): the time ahead grows by what the last worker came late to a
    // scene's run, and shrinks by a sixteenth after a run all came to in time
    // (they spun waiting for it).
    static constexpr int64_t kWakeAheadStartNs = 200'000;
    static constexpr int64_t kWakeAheadMaxNs = 500'000;
    static constexpr int64_t kInTimeNs = 2'000;  // a worker this late to a run came in time
    static constexpr uint32_t kCommandsPerLook = 4;  // queued commands between looks at the clock
    int64_t wakeAheadNs = 0;
    int64_t sceneStart = 0;   // when the scene began (ns)
    int64_t lastQueueNs = 0;  // the last scene's time from its start to its run; 0: none yet
    bool wakePending = false;  // the threads are still to be woken for this scene
    uint32_t untilLook = 0;

    Impl(int width, int height)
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

    // The back buffer as the presented frame, if it is not already.
    void syncBack() { syncBackExcept(0, 0, 0, 0); }

    // Right after a present the back buffer holds the frame presented before,
    // which a window may still show by reference: it is told before the first
    // write into it (every first write ends backStale).
    void backChanging() { framePixelsChanging(back.px.data()); }

    // The same, but for columns x1..x2 - 1 of rows y1..y2 - 1, which the
    // caller fills at once (a clear of part of the frame).
    void syncBackExcept(int x1, int y1, int x2, int y2) {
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

    const soft::Texture* boundTexture() const {
        uint32_t hnd = rs[RS_TEXTUREHANDLE];
        if (hnd == 0) return nullptr;
        const Slot& s = slots[(hnd - 1) % MAX_TEXTURE_SLOTS];
        return s.handle == hnd ? &s.tex : nullptr;
    }

    soft::DrawState drawState() {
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
        st.simd = simd;
        st.wide = wide;
        st.avx512 = avx512;
        return st;
    }

    // ---- commands --------------------------------------------------------------
    // Fills what command c fills of rows lo..hi.
    template <typename T>
    void fillRows(T* px, soft::DirtyRows& dirty, const Command& c, int lo, int hi) {
        const T v = static_cast<T>(c.value);
        const int y0 = std::max(c.y1, lo), y1 = std::min(c.y2 - 1, hi);
        for (int y = y0; y <= y1; ++y) {
            T* row = px + static_cast<size_t>(y) * w;
            if (c.whole) {
                // The columns to fill, run on into the rows below while a row's
                // run ends at its last column and the next row's starts at its
                // first: one run over the rows that are dirty all through.
                int32_t first = c.onlyDirty ? dirty.lo[y] : 0;
                int32_t last = c.onlyDirty ? dirty.hi[y] : w - 1;
                dirty.lo[y] = INT32_MAX;
                dirty.hi[y] = -1;
                if (first > last) continue;
                while (last == w - 1 && y < y1 && (!c.onlyDirty || dirty.lo[y + 1] == 0)) {
                    ++y;
                    last = c.onlyDirty ? dirty.hi[y] : w - 1;
                    dirty.lo[y] = INT32_MAX;
                    dirty.hi[y] = -1;
                }
                soft::fillRunWide(row + first, px + static_cast<size_t>(y) * w + last + 1, v);
            } else {
                soft::fillRunWide(row + c.x1, row + c.x2, v);
                if (c.mark) dirty.mark(y, c.x1, c.x2 - 1);
            }
        }
        if (c.pad && lo <= h - 1 && h - 1 <= hi) {
            T* end = px + static_cast<size_t>(w) * h;
            std::fill(end, end + soft::kBufferPad, v);
        }
    }

    // A draw's state for rows lo..hi with a thread's scratch, its span
    // set-ups made afresh.
    static void bandState(soft::DrawState& band, const soft::DrawState& st, int lo, int hi, Scratch& s) {
        band = st;
        band.row = &s.row;
        s.spans.reset();
        band.spanCache = &s.spans;
        band.rowLo = lo;
        band.rowHi = hi;
    }

    // Runs command c over rows lo..hi; a draw's vertices are v (finiteness
    // ok), its state st as bandState made it.
    void runCommand(const Command& c, const soft::DrawState* st, const TLVertex* v, const uint8_t* ok, int lo, int hi) {
        switch (c.kind) {
            case Command::Draw:
                soft::drawVertices(*st, c.type, v, ok, c.count);
                break;
            case Command::FillColor:
                fillRows(back.px.data(), back.dirty, c, lo, hi);
                break;
            case Command::FillDepth:
                fillRows(depth.data(), depthDirty, c, lo, hi);
                break;
        }
    }

    // A draw, clear or depth fill: drawn at once with one thread, else queued
    // (a draw's vertices and state copied).
    void submit(const Command& c, const soft::DrawState* st = nullptr, const TLVertex* v = nullptr,
                const uint8_t* ok = nullptr) {
        soft::DrawState counted;
        if (shadeCount && c.kind == Command::Draw) {
            counted = *st;
            counted.simd = false;
            counted.shadeCount = opaqueDraw(*st, c.type, v, ok, c.count) ? shadeCount.get() : nullptr;
            st = &counted;
        }
        if (!pool || shadeCount) {  // counted on this thread, in order
            flush();
            soft::DrawState whole;
            if (st) bandState(whole, *st, 0, h - 1, *scratch[0]);
            runCommand(c, &whole, v, ok, 0, h - 1);
            return;
        }
        Batch& b = queue;
        if (!b.cmds.empty() && (b.cmds.size() >= kQueueCommands || b.verts.size() + c.count > kQueueVertices)) flush();
        Command q = c;
        // A fill's pixels are about a fiftieth of a drawn pixel's cost.
        const double cost = 0.02 * (c.whole ? static_cast<double>(w) * h
                                            : static_cast<double>(std::max(0, c.x2 - c.x1)) * std::max(0, c.y2 - c.y1));
        if (c.kind == Command::Draw) {
            const uint32_t first = static_cast<uint32_t>(b.verts.size());
            b.verts.insert(b.verts.end(), v, v + c.count);
            b.finite.insert(b.finite.end(), ok, ok + c.count);
            // Draws in a row with the same state share one copy, and a band
            // keeps its span set-ups from one to the next.
            if (stateChanged || b.states.empty()) {
                b.states.push_back(*st);
                stateChanged = false;
            }
            q.state = static_cast<uint32_t>(b.states.size() - 1);
            const uint32_t hnd = rs[RS_TEXTUREHANDLE];
            if (st->tex != nullptr) {
                const int slot = static_cast<int>((hnd - 1) % MAX_TEXTURE_SLOTS);
                if (!slotQueued[slot]) {
                    slotQueued[slot] = 1;
                    slotsMarked.push_back(slot);
                }
            }
            // A long list or strip is queued in runs of kRunTriangles
            // triangles, drawn one after the other as the whole would be:
            // a band passes over the runs away from its rows, and a thread
            // splitting a band waits for one run, not the whole draw.
            const uint32_t step = c.type == PT_TRIANGLELIST ? 3 : 1, overlap = c.type == PT_TRIANGLESTRIP ? 2 : 0;
            const bool runs = (c.type == PT_TRIANGLELIST || c.type == PT_TRIANGLESTRIP) &&
                              c.count > kRunTriangles * step + overlap;
            const uint32_t runVerts = runs ? kRunTriangles * step : c.count;
            for (uint32_t at = 0; at == 0 || at + overlap < c.count; at += runVerts) {
                q.first = first + at;
                q.count = std::min(c.count - at, runVerts + overlap);
                queueDraw(b, q, v + at, ok + at);
            }
        } else {
            b.cmds.push_back(q);
            b.costBefore.push_back(b.costBefore.back() + cost);
        }
        if (wakePending && ++untilLook >= kCommandsPerLook) {
            untilLook = 0;
            if (soft::nowNs() - sceneStart >= lastQueueNs - wakeAheadNs) wakeThreads();
        }
    }

    void wakeThreads() {
        wakePending = false;
        pool->prepare();
    }

    // Queues draw q (its vertices queued already; v and ok: the caller's).
    void queueDraw(Batch& b, Command& q, const TLVertex* v, const uint8_t* ok) {
        q.yMin = INFINITY;
        q.yMax = -INFINITY;
        for (uint32_t i = 0; i < q.count; ++i)
            if (ok[i]) {
                q.yMin = std::min(q.yMin, v[i].sy);
                q.yMax = std::max(q.yMax, v[i].sy);
            }
        b.cmds.push_back(q);
        b.costBefore.push_back(b.costBefore.back() + estimateCost(b, q.type, v, ok, q.count));
    }

    // Adds a draw's primitives to the batch's rowCost.
    // Returns the draw's estimated cost.
    double estimateCost(Batch& batch, uint32_t type, const TLVertex* v, const uint8_t* ok, uint32_t count) {
        double total = 0;
        auto add = [&](float y0, float y1, float cost) {
            const float fh = static_cast<float>(h);
            const int a = std::max(0, static_cast<int>(std::clamp(y0, -1.f, fh)));
            const int b = std::min(h - 1, static_cast<int>(std::clamp(y1, -1.f, fh)));
            if (a > b) return;
            batch.rowCost[static_cast<size_t>(a)] += cost;
            batch.rowCost[static_cast<size_t>(b) + 1] -= cost;
            total += static_cast<double>(cost) * (b - a + 1);
        };
        auto tri = [&](const TLVertex& a, const TLVertex& b, const TLVertex& c) {
            const float x0 = std::max(0.f, std::min({a.sx, b.sx, c.sx}));
            const float x1 = std::min(static_cast<float>(w), std::max({a.sx, b.sx, c.sx}));
            if (x1 > x0) add(std::min({a.sy, b.sy, c.sy}), std::max({a.sy, b.sy, c.sy}), 0.5f * (x1 - x0) + 1.f);
        };
        if (type == PT_TRIANGLELIST || type == PT_TRIANGLESTRIP || type == PT_TRIANGLEFAN) {
            const uint32_t step = type == PT_TRIANGLELIST ? 3 : 1;
            for (uint32_t i = 0; i + 2 < count; i += step) {
                const uint32_t i0 = type == PT_TRIANGLEFAN ? 0 : i;
                if (ok[i0] && ok[i + 1] && ok[i + 2]) tri(v[i0], v[i + 1], v[i + 2]);
            }
        } else {
            for (uint32_t i = 0; i < count; ++i)
                if (ok[i]) add(v[i].sy, v[i].sy, 1.f);
        }
        return total;
    }

    // Cuts the frame into bands of about the same estimated cost, each of at
    // least two rows.
    void cutBands(Batch& batch) {
        std::vector<int>& bandStarts = batch.bandStarts;
        std::vector<float>& rowCost = batch.rowCost;
        bandStarts.assign(static_cast<size_t>(bands) + 1, h);
        bandStarts[0] = 0;
        // Every row costs a little on its own (the walk over the commands).
        std::vector<double>& cum = rowCostBefore;
        cum.assign(static_cast<size_t>(h) + 1, 0.0);
        double run = 0;
        for (int y = 0; y < h; ++y) {
            run += rowCost[static_cast<size_t>(y)];
            cum[static_cast<size_t>(y) + 1] = cum[static_cast<size_t>(y)] + std::max(run, 0.0) + 0.02 * w;
        }
        const double total = cum[static_cast<size_t>(h)];
        int y = 0;
        for (int b = 1; b < bands; ++b) {
            const double target = total * b / bands;
            int at = std::max(y + 2, bandStarts[static_cast<size_t>(b) - 1] + 2);
            while (at < h && cum[static_cast<size_t>(at)] < target) ++at;
            at = std::min(at, h - 2 * (bands - b));  // room for the bands after
            bandStarts[static_cast<size_t>(b)] = at;
            y = at;
        }
        std::fill(rowCost.begin(), rowCost.end(), 0.f);
    }

    // True when every fragment of the draw that passes the depth test writes
    // its depth and a colour that does not depend on the pixel beneath it:
    // triangles under LESSEQUAL or LESS with depth writes, whose fragments
    // all have alpha 255 (an opaque texture under MODULATE, or untextured
    // with alpha 255 at every vertex) or are neither blended nor alpha-tested.
    static bool opaqueDraw(const soft::DrawState& st, uint32_t type, const TLVertex* v, const uint8_t* ok,
                           uint32_t count) {
        if (type != PT_TRIANGLELIST && type != PT_TRIANGLESTRIP && type != PT_TRIANGLEFAN) return false;
        if (!st.zEnable || !st.zWrite || (st.zFunc != CMP_LESSEQUAL && st.zFunc != CMP_LESS)) return false;
        bool alphaOne = false;
        if (st.tex != nullptr) {
            alphaOne = st.tex->opaque && st.texBlend == TBLEND_MODULATE;
        } else if (st.blend || st.alphaTest) {
            alphaOne = true;
            for (uint32_t i = 0; i < count && alphaOne; ++i) alphaOne = !ok[i] || (v[i].color >> 24) == 255u;
        }
        const bool blendKeeps = !st.blend || (alphaOne && st.srcBlend == BLEND_SRCALPHA && st.dstBlend == BLEND_INVSRCALPHA);
        const bool testKeeps =
            !st.alphaTest || (alphaOne && soft::passes(soft::compareMask(st.alphaFunc), 255u, st.alphaRef));
        return blendKeeps && testKeeps;
    }

    // Job `job` of batch arg: band `job` drawn, or, for the jobs after the
    // bands (one a thread), pieces split off and drawn while some are worth
    // a split.
    static void drawJob(void* arg, int job, int thread) {
        Batch& b = *static_cast<Batch*>(arg);
        Impl& d = *b.d;
        if (job < d.bands) {
            d.drawPiece(b, job, thread);
            return;
        }
        for (soft::FramePieces::Split sp;
             d.pieces.split(d.rowCostBefore.data(), d.h, b.costBefore.data(), sp);) {
            d.pieces.waitFor(sp);
            d.drawPiece(b, sp.piece, thread);
        }
    }

    // Every queued command drawn (all bands done).
    void flush() {
        if (queue.cmds.empty()) return;
        cutBands(queue);
        pieces.start(queue.bandStarts, static_cast<uint32_t>(queue.cmds.size()));
        // The pool's run publishes the pieces to its threads.
        pool->run(bands + threads, drawJob, &queue);
        queue.clear();
        for (int slot : slotsMarked) slotQueued[slot] = 0;
        slotsMarked.clear();
    }

    // Draws piece p of batch b on thread `thread`: its commands from its next
    // on, each over the rows it has when the command is taken.
    void drawPiece(const Batch& b, int p, int thread) {
        Scratch& s = *scratch[static_cast<size_t>(thread)];
        // A fill is clipped to the rows; a draw is passed over when nothing
        // of it is in them.
        auto touches = [&b](uint32_t k, int lo, int hi) {
            const Command& c = b.cmds[k];
            return c.kind != Command::Draw ||
                   (c.yMax >= static_cast<float>(lo) - 1.f && c.yMin <= static_cast<float>(hi) + 1.f);
        };
        soft::DrawState band;
        uint32_t bandOf = UINT32_MAX;  // the state band was made from
        int bandHi = -1;               // ... and its last row
        for (soft::FramePieces::Take t; pieces.take(p, touches, t);) {
            const Command& c = b.cmds[t.command];
            if (c.kind != Command::Draw) {
                runCommand(c, nullptr, nullptr, nullptr, t.lo, t.hi);
            } else {
                if (c.state != bandOf || t.hi != bandHi) {
                    bandState(band, b.states[c.state], t.lo, t.hi, s);
                    bandOf = c.state;
                    bandHi = t.hi;
                }
                runCommand(c, &band, b.verts.data() + c.first, b.finite.data() + c.first, t.lo, t.hi);
            }
            pieces.drawn(p, t);
        }
    }

    // Flushes when a queued draw uses the texture of slot.
    void flushForSlot(int slot) {
        if (slotQueued[static_cast<size_t>(slot)]) flush();
    }

    void setThreads(int n) {
        flush();
        n = std::clamp(n, 1, soft::BandPool::kMaxThreads);
        pool.reset();
        wakePending = false;
        lastQueueNs = 0;
        // Bands of at least two rows.
        threads = std::max(1, std::min(n, h / 2));
        wakeAheadNs = kWakeAheadStartNs;
        bands = std::max(1, std::min(threads * kBandsPerThread, h / 2));
        if (threads > 1) pool = std::make_unique<soft::BandPool>(threads);
        pieces.reserve(bands + kSplitsPerThread * threads);
        while (static_cast<int>(scratch.size()) < threads) scratch.push_back(std::make_unique<Scratch>(w, h));
        scratch.resize(static_cast<size_t>(threads));
    }

    // Empties t, keeping its store for a later upload when nothing else holds it.
    static void retire(soft::Texture& t) {
        std::shared_ptr<uint32_t[]> store = std::move(t.store);
        const size_t words = soft::textureWords(t.w, t.h);
        t = soft::Texture{};
        if (store && store.use_count() == 1) soft::spareStores().keep(std::move(store), words);
    }

    // Decodes an upload into a kept store of its size, or a new one.
    static void decode(soft::Texture& t, int w, int h, TexFormat fmt, const uint16_t* texels) {
        soft::decodeTexture(t, w, h, fmt, texels, soft::spareStores().take(soft::textureWords(w, h)));
    }

    static bool validUpload(int w, int h, TexFormat fmt, const uint16_t* texels, size_t count) {
        return validTextureSize(w, h) && soft::validFormat(fmt) && texels != nullptr &&
               count >= static_cast<size_t>(w) * static_cast<size_t>(h);
    }
};

}  // namespace plat
