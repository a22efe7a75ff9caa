// The software device's queue (soft_device_impl.h): draws, clears and depth
// fills drawn at once on one thread, or queued and drawn in bands of rows by
// the band threads (soft_bands.h, soft_pieces.h), and what they draw with:
// the primitives of a draw call and the fills of the buffers' runs.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/soft/soft_device_impl.h"

#if KS_SOFT_SSE2
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace plat::soft {

namespace {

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
void drawVertices(const DrawState& st, uint32_t type, const TLVertex* v, const uint8_t* ok, uint32_t count) {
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

}  // namespace

}  // namespace plat::soft

namespace plat {

template <typename T>
void SoftDevice::Impl::fillRows(T* px, soft::DirtyRows& dirty, const Command& c, int lo, int hi) {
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

void SoftDevice::Impl::bandState(soft::DrawState& band, const soft::DrawState& st, int lo, int hi,
                                 Scratch& s) {
    band = st;
    band.row = &s.row;
    s.spans.reset();
    band.spanCache = &s.spans;
    band.rowLo = lo;
    band.rowHi = hi;
}

void SoftDevice::Impl::runCommand(const Command& c, const soft::DrawState* st, const TLVertex* v, const uint8_t* ok,
                                  int lo, int hi) {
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

void SoftDevice::Impl::submit(const Command& c, const soft::DrawState* st, const TLVertex* v, const uint8_t* ok) {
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

void SoftDevice::Impl::wakeThreads() {
    wakePending = false;
    pool->prepare();
}

void SoftDevice::Impl::queueDraw(Batch& b, Command& q, const TLVertex* v, const uint8_t* ok) {
    // In locals: kept in q (which may alias the vertices), each step waited
    // on the store of the last, and the command's copy on both.
    float yMin = INFINITY, yMax = -INFINITY;
    for (uint32_t i = 0; i < q.count; ++i) {
        const float y = v[i].sy;
        yMin = ok[i] ? std::min(yMin, y) : yMin;
        yMax = ok[i] ? std::max(yMax, y) : yMax;
    }
    q.yMin = yMin;
    q.yMax = yMax;
    b.cmds.push_back(q);
    b.costBefore.push_back(b.costBefore.back() + estimateCost(b, q.type, v, ok, q.count));
}

double SoftDevice::Impl::estimateCost(Batch& batch, uint32_t type, const TLVertex* v, const uint8_t* ok,
                                      uint32_t count) {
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

void SoftDevice::Impl::cutBands(Batch& batch) {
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

bool SoftDevice::Impl::opaqueDraw(const soft::DrawState& st, uint32_t type, const TLVertex* v, const uint8_t* ok,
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

void SoftDevice::Impl::drawJob(void* arg, int job, int thread) {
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

void SoftDevice::Impl::flush() {
    if (queue.cmds.empty()) return;
    cutBands(queue);
    pieces.start(queue.bandStarts, static_cast<uint32_t>(queue.cmds.size()));
    // The pool's run publishes the pieces to its threads.
    pool->run(bands + threads, drawJob, &queue);
    queue.clear();
    for (int slot : slotsMarked) slotQueued[slot] = 0;
    slotsMarked.clear();
}

void SoftDevice::Impl::drawPiece(const Batch& b, int p, int thread) {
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

void SoftDevice::Impl::flushForSlot(int slot) {
    if (slotQueued[static_cast<size_t>(slot)]) flush();
}

void SoftDevice::Impl::setThreads(int n) {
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

}  // namespace plat
