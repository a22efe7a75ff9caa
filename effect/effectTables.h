// How the compiled-in effect-info tables are written down: each table is a list
// of row descriptions (name, pictures, cell size, flags, how the animation and
// the end animation run) from which the frame tables, the animation strings and
// the EFFECT_INFO rows are made at compile time.
//
// Pictures are laid out on 256 x 256 textures numbered from 2001: a texture
// holds cells of one size (8 x 8 cells of 32 texels, 4 x 4 of 64, 2 x 2 of 128,
// one of 256, or two tall cells of 128 x 256), filled row by row in the order
// of the rows; a row may instead name its own texture and place. A frame takes
// its cell less a gutter of one texel all round (tall cells, and cells of 256
// of a one-layer row, take the whole cell). The divisor of every frame is 4 (a 64-texel cell's frame
// reaches 15.5 sprite units to each side), 4 / `growth` for the frames of a row
// from its `grown` frame on (drawn `growth` times the size, twice unless the row
// says more: a move's own run of pictures in a row that others share).
// Frames beyond a row's pictures show them again, mirrored across x on the
// second pass, across y on the third and both on the fourth.
//
// Only the effect data units include this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "effect/Effect.h"

namespace efftab {

enum Cell : uint8_t { C32, C64, C128, C256, CTALL };

enum AnimKind : uint8_t {
    A_DEFAULT,  // end animation: the row's pictures once, 2 ticks each, then delete
    A_LOOP,     // frames first.. first+count-1, `ticks` each, then 0x80
    A_ONCE,     // ... then 0x81
    A_HOLD,     // ... then 0xFF (the last frame stays)
    A_BACK,     // ... then a jump back by `back`
    A_CUSTOM,   // the string `bytes` as written
    A_SAME,     // end animation only: the animation itself (no switch)
};

struct Anim {
    AnimKind kind = A_DEFAULT;
    uint8_t first = 0;
    uint8_t count = 0;
    uint8_t ticks = 1;
    uint8_t back = 0;
    bool reverse = false;
    const uint8_t* bytes = nullptr;
};

constexpr Anim loop(int count, int ticks = 1, int first = 0) {
    return {A_LOOP, uint8_t(first), uint8_t(count), uint8_t(ticks), 0, false, nullptr};
}
constexpr Anim once(int count, int ticks = 1, int first = 0) {
    return {A_ONCE, uint8_t(first), uint8_t(count), uint8_t(ticks), 0, false, nullptr};
}
constexpr Anim hold(int count, int ticks = 1, int first = 0) {
    return {A_HOLD, uint8_t(first), uint8_t(count), uint8_t(ticks), 0, false, nullptr};
}
constexpr Anim back(int count, int ticks, int jump, int first = 0) {
    return {A_BACK, uint8_t(first), uint8_t(count), uint8_t(ticks), uint8_t(jump), false, nullptr};
}
constexpr Anim reversed(Anim a) {
    a.reverse = true;
    return a;
}
constexpr Anim custom(const uint8_t* bytes) { return {A_CUSTOM, 0, 0, 1, 0, false, bytes}; }
constexpr Anim same() { return {A_SAME, 0, 0, 1, 0, false, nullptr}; }

// Bytes a generated string takes (terminator included); 0 for the others.
constexpr int animBytes(const Anim& a) {
    switch (a.kind) {
    case A_LOOP:
    case A_ONCE:
    case A_HOLD:
    case A_BACK: return a.count * a.ticks + 1;
    default: return 0;
    }
}

struct RowDef {
    const char* name = nullptr;
    uint8_t pictures = 0;   // 0: an empty row
    uint8_t frames = 0;     // entries of the frame table (pictures and their mirrors)
    Cell cell = C64;
    uint32_t flags = 0;
    Anim anim{};
    Anim end{};
    int8_t share = -1;      // use the frame table of that row of the table
    uint16_t texture = 0;   // its own texture (0: laid out with the others) ...
    int16_t u = 0, v = 0;   // ... and place of its first picture
    uint8_t grown = 0;      // the frames from this one on drawn larger (0: none) ...
    uint8_t growth = 2;     // ... this many times the size (2 or 4)

    constexpr RowDef withFrames(int n) const {
        RowDef r = *this;
        r.frames = uint8_t(n);
        return r;
    }
    constexpr RowDef sharing(int row) const {
        RowDef r = *this;
        r.share = int8_t(row);
        return r;
    }
    constexpr RowDef grownFrom(int frame, int times = 2) const {
        RowDef r = *this;
        r.grown = uint8_t(frame);
        r.growth = uint8_t(times);
        return r;
    }
    constexpr RowDef placed(int tex, int pu, int pv) const {
        RowDef r = *this;
        r.texture = uint16_t(tex);
        r.u = int16_t(pu);
        r.v = int16_t(pv);
        return r;
    }
};

// A row with pictures; the end animation defaults to the pictures once.
constexpr RowDef row(const char* name, int pictures, Cell cell, uint32_t flags, Anim anim, Anim end = {}) {
    RowDef r;
    r.name = name;
    r.pictures = uint8_t(pictures);
    r.frames = uint8_t(pictures);
    r.cell = cell;
    r.flags = flags;
    r.anim = anim;
    r.end = end.kind == A_DEFAULT ? once(pictures, 2) : end;
    return r;
}
// An empty row (its name only).
constexpr RowDef none(const char* name) {
    RowDef r;
    r.name = name;
    return r;
}
// The row that ends every table.
constexpr RowDef endRow() {
    RowDef r;
    r.name = "END_EFFECT_INFO";
    r.flags = EFF_END_ROW;
    return r;
}

constexpr int cellSize(Cell c) { return c == C32 ? 32 : c == C64 ? 64 : c == C128 || c == CTALL ? 128 : 256; }
constexpr int cellHeight(Cell c) { return c == CTALL ? 256 : cellSize(c); }
constexpr int cellsPerTexture(Cell c) {
    return c == C32 ? 64 : c == C64 ? 16 : c == C128 ? 4 : c == CTALL ? 2 : 1;
}

template <size_t R>
constexpr int framesOf(const std::array<RowDef, R>& d) {
    int n = 0;
    for (const RowDef& r : d)
        if (r.pictures && r.share < 0) n += r.frames;
    return n;
}

template <size_t R>
constexpr int bytesOf(const std::array<RowDef, R>& d) {
    int n = 0;
    for (const RowDef& r : d)
        if (r.pictures) n += animBytes(r.anim) + animBytes(r.end);
    return n;
}

template <size_t R, size_t F, size_t B>
struct Built {
    std::array<EFFECT_COORD, F> coord{};
    std::array<uint8_t, B> bytes{};
    std::array<int16_t, R> coordAt{};  // first frame of each row, -1 none
    std::array<int16_t, R> animAt{};   // string of each row in `bytes`, -1 not generated
    std::array<int16_t, R> endAt{};
    std::array<uint8_t, R> frames{};
    int textures = 0;                  // highest texture number used
};

constexpr int writeAnim(const Anim& a, uint8_t* out) {
    int n = 0;
    for (int i = 0; i < a.count; ++i) {
        const int f = a.reverse ? a.first + a.count - 1 - i : a.first + i;
        for (int t = 0; t < a.ticks; ++t) out[n++] = uint8_t(f);
    }
    switch (a.kind) {
    case A_LOOP: out[n++] = 0x80; break;
    case A_ONCE: out[n++] = 0x81; break;
    case A_HOLD: out[n++] = 0xff; break;
    default: out[n++] = uint8_t(256 - a.back); break;
    }
    return n;
}

template <size_t F, size_t B, size_t R>
constexpr Built<R, F, B> build(const std::array<RowDef, R>& defs) {
    Built<R, F, B> out{};
    // Textures rows name for themselves are kept out of the layout.
    auto reserved = [&](int tex) {
        for (const RowDef& r : defs)
            if (r.pictures && r.texture == tex) return true;
        return false;
    };
    int nextTexture = 2001;
    int classTexture[5] = {0, 0, 0, 0, 0};
    int classSlot[5] = {0, 0, 0, 0, 0};
    int highest = 2000;
    int frame = 0, byte = 0;
    for (size_t i = 0; i < R; ++i) {
        const RowDef& r = defs[i];
        out.coordAt[i] = -1;
        out.animAt[i] = -1;
        out.endAt[i] = -1;
        if (!r.pictures) continue;
        if (animBytes(r.anim)) {
            out.animAt[i] = int16_t(byte);
            byte += writeAnim(r.anim, &out.bytes[size_t(byte)]);
        }
        if (animBytes(r.end)) {
            out.endAt[i] = int16_t(byte);
            byte += writeAnim(r.end, &out.bytes[size_t(byte)]);
        }
        if (r.share >= 0) {
            out.coordAt[i] = out.coordAt[size_t(r.share)];
            out.frames[i] = out.frames[size_t(r.share)];
            continue;
        }
        out.coordAt[i] = int16_t(frame);
        out.frames[i] = r.frames;
        const int w = cellSize(r.cell), h = cellHeight(r.cell);
        int tex[256] = {}, pu[256] = {}, pv[256] = {};
        for (int p = 0; p < r.pictures; ++p) {
            if (r.texture) {
                const int perRow = (256 - r.u) / w;
                tex[p] = r.texture;
                pu[p] = r.u + (p % perRow) * w;
                pv[p] = r.v + (p / perRow) * h;
            } else {
                const int c = int(r.cell);
                if (classTexture[c] == 0 || classSlot[c] >= cellsPerTexture(r.cell)) {
                    while (reserved(nextTexture)) ++nextTexture;
                    classTexture[c] = nextTexture++;
                    classSlot[c] = 0;
                }
                const int perRow = 256 / w;
                tex[p] = classTexture[c];
                pu[p] = (classSlot[c] % perRow) * w;
                pv[p] = (classSlot[c] / perRow) * h;
                ++classSlot[c];
            }
            if (tex[p] > highest) highest = tex[p];
        }
        // Cells keep a gutter of one texel all round, so that filtering at a
        // frame's edge never reaches the next picture (or, across a whole
        // texture, the far side); only tall cells and whole-texture pictures of
        // one layer take the whole cell.
        const int g = r.cell == CTALL || (r.cell == C256 && !(r.flags & EFF_LAYOUT)) ? 0 : 1;
        const int fw = w - 2 * g, fh = h - 2 * g;
        for (int f = 0; f < r.frames; ++f) {
            const int p = f % r.pictures, pass = f / r.pictures;
            const bool mx = (pass & 1) != 0, my = (pass & 2) != 0;
            EFFECT_COORD& c = out.coord[size_t(frame++)];
            c.x = 0.0f;
            c.y = 0.0f;
            c.u = int16_t(mx ? pu[p] + g + fw : pu[p] + g);
            c.v = int16_t(my ? pv[p] + g + fh : pv[p] + g);
            c.width = int16_t(mx ? -fw : fw);
            c.height = int16_t(my ? -fh : fh);
            c.divisor = uint8_t(r.grown && f >= r.grown ? 4 / r.growth : 4);
            c.texture = uint32_t(tex[p]);
        }
    }
    out.textures = highest;
    return out;
}

constexpr int layerCount(uint32_t flags) {
    switch (flags & EFF_LAYOUT) {
    case EFF_LAYOUT_WIDE:
    case EFF_LAYOUT_TALL: return 2;
    case EFF_LAYOUT_FOUR: return 4;
    default: return 1;
    }
}

template <const auto& BUILT, const auto& DEFS>
constexpr EFFECT_INFO info(size_t i) {
    const RowDef& r = DEFS[i];
    EFFECT_INFO e{};
    e.name = r.name;
    e.flags = r.flags;
    if (!r.pictures) return e;
    e.coord = &BUILT.coord[size_t(BUILT.coordAt[i])];
    const uint8_t* a = r.anim.kind == A_CUSTOM ? r.anim.bytes : &BUILT.bytes[size_t(BUILT.animAt[i])];
    const uint8_t* z = r.end.kind == A_CUSTOM ? r.end.bytes
                       : r.end.kind == A_SAME ? a
                                              : &BUILT.bytes[size_t(BUILT.endAt[i])];
    for (int l = 0; l < layerCount(r.flags); ++l) {
        e.anim[l] = a;
        e.animEnd[l] = z;
    }
    return e;
}

template <const auto& BUILT, const auto& DEFS, size_t... I>
constexpr std::array<EFFECT_INFO, sizeof...(I)> infoRowsOf(std::index_sequence<I...>) {
    return {info<BUILT, DEFS>(I)...};
}
// All rows of a table, as an array (the generator's view of the tables).
template <const auto& BUILT, const auto& DEFS>
constexpr auto infoRows() {
    return infoRowsOf<BUILT, DEFS>(std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(DEFS)>>>{});
}

// Frames of each row of a table, for the checks.
struct TableFrames {
    const EFFECT_INFO* rows;
    const uint8_t* frames;
    int count;
};

}  // namespace efftab

// The rows of a table T (its descriptions T##Defs, built into T##Built).
#define KS_EI(T, i) efftab::info<efftab::T##Built, efftab::T##Defs>(i)
#define KS_EI_10(T, b)                                                                                 \
    KS_EI(T, b + 0), KS_EI(T, b + 1), KS_EI(T, b + 2), KS_EI(T, b + 3), KS_EI(T, b + 4), KS_EI(T, b + 5), \
        KS_EI(T, b + 6), KS_EI(T, b + 7), KS_EI(T, b + 8), KS_EI(T, b + 9)
#define KS_EI_2(T, b) KS_EI(T, b), KS_EI(T, b + 1)
#define KS_EI_3(T, b) KS_EI_2(T, b), KS_EI(T, b + 2)
#define KS_EI_4(T, b) KS_EI_2(T, b), KS_EI_2(T, b + 2)
#define KS_EI_5(T, b) KS_EI_4(T, b), KS_EI(T, b + 4)
#define KS_EI_8(T, b) KS_EI_4(T, b), KS_EI_4(T, b + 4)
#define KS_EI_9(T, b) KS_EI_8(T, b), KS_EI(T, b + 8)
