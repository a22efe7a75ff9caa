// The compile-time builder of accessory descriptions from the cloth and ring
// layouts of the stand-in fighters (player/anim/standin/AccessoryRig.h and
// player/anim/standin/AccessorySwing.h): the vertex lists of a piece as plain arrays, from
// which a data unit makes its MIME_DATA rows, so that every vertex number names
// a vertex the scene generator writes.
#pragma once

#include <cstdint>

#include "player/anim/standin/FighterRig.h"
#include "player/anim/Accmain.h"

namespace accbuild {

struct ClothLists {
    uint8_t baseNum = 0;
    uint8_t aroundNum = 0;
    uint8_t flags = 0;
    bool keeps = true;  // false: the row has no keep list (no length limits)
    int8_t base[standin::CLOTH_MAX_BASE] = {};
    int8_t keep[standin::CLOTH_MAX_BASE] = {};
    float affect[standin::CLOTH_MAX_BASE][3] = {};
    MIME_AROUND_DATA around[standin::CLOTH_MAX_MOVING] = {};
    uint8_t move[standin::CLOTH_MAX_BASE + standin::CLOTH_MAX_MOVING] = {};
    uint8_t belong[standin::CLOTH_MAX_BASE + 1][2] = {};  // the legs' classes, ended by class 5
};

// The flags of the piece on a fighter's part.
constexpr uint8_t flagsOf(int fighter, int part) { return standin::clothOf(fighter, part)->flags; }

// The lists a cloth or ring layout's description shares: counts, base, keep,
// affect, around and move.
template <class Mime>
constexpr void copyLists(ClothLists& b, const Mime& m) {
    b.baseNum = uint8_t(m.baseNum);
    b.aroundNum = uint8_t(m.aroundNum);
    for (int i = 0; i < m.baseNum; ++i) {
        b.base[i] = m.base[i];
        b.keep[i] = m.keep[i];
        for (int j = 0; j < 3; ++j) b.affect[i][j] = m.affect[i][j];
    }
    for (int i = 0; i < m.aroundNum; ++i)
        b.around[i] = MIME_AROUND_DATA{m.aroundVertex[i], m.link1[i], m.link2[i], m.weight1[i], m.weight2[i]};
    for (int i = 0; i < m.baseNum + m.aroundNum; ++i) b.move[i] = m.move[i];
}

// The lists of the cloth piece on a fighter's part (which must carry one); the
// belong list names the base vertices the legs push.
constexpr ClothLists clothLists(int fighter, int part) {
    const standin::ClothPiece* s = standin::clothOf(fighter, part);
    const standin::ClothMime m = standin::clothMime(*s);
    ClothLists b{};
    copyLists(b, m);
    b.flags = s->flags;
    int n = 0;
    for (int i = 0; i < m.baseNum; ++i) {
        if (m.legClass[i] >= 0) {
            b.belong[n][0] = uint8_t(m.base[i]);
            b.belong[n][1] = uint8_t(m.legClass[i]);
            ++n;
        }
    }
    b.belong[n][0] = 0;
    b.belong[n][1] = 5;
    return b;
}

// The lists of the ring piece on a fighter's part (player/anim/standin/AccessorySwing.h);
// its belong list is empty.
constexpr ClothLists ringLists(int fighter, int part) {
    const standin::RingMime m = standin::ringMime(fighter, part);
    ClothLists b{};
    copyLists(b, m);
    b.flags = flagsOf(fighter, part);
    b.keeps = m.keeps;
    b.belong[0][1] = 5;
    return b;
}

// A description row on part `part` with the given flags and lists.
constexpr MIME_DATA mimeRow(int part, uint8_t flags, const ClothLists& b) {
    return MIME_DATA{uint8_t(part), b.baseNum, b.aroundNum, flags, b.base, b.keeps ? b.keep : nullptr, b.affect,
                     b.around, b.move, {0.0625f, 0.0625f, 0.0625f}, {0.7f, 0.7f, 0.7f}};
}

// The rest positions of the first N vertices of a ring layout (in model units,
// as the generator writes the mesh), as a table a data unit spreads into its
// float[N][3] with KS_REST and KS_REST8.
template <int N>
struct Rest {
    float v[N][3] = {};
};
template <int N>
constexpr Rest<N> restOf(const standin::RingLayout& L) {
    Rest<N> r{};
    for (int i = 0; i < N; ++i) {
        const standin::RingPoint p = standin::ringVertex(L, i);
        for (int j = 0; j < 3; ++j) r.v[i][j] = p.v[j] * standin::RIG_SCALE;
    }
    return r;
}

}  // namespace accbuild

// The rows of a rest table, one at a time or eight from row i on.
#define KS_REST(t, i) {t.v[i][0], t.v[i][1], t.v[i][2]}
#define KS_REST8(t, i)                                                                                            \
    KS_REST(t, i), KS_REST(t, i + 1), KS_REST(t, i + 2), KS_REST(t, i + 3), KS_REST(t, i + 4), KS_REST(t, i + 5), \
        KS_REST(t, i + 6), KS_REST(t, i + 7)
