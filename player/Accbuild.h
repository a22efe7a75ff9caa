// The compile-time builder of accessory descriptions from the cloth layout of
// the stand-in fighters (content/AccessoryRig.h): the vertex lists of a cloth
// piece as plain arrays, from which a data unit makes its MIME_DATA rows, so
// that every vertex number names a vertex the scene generator writes.
#pragma once

#include <cstdint>

#include "content/FighterRig.h"
#include "player/Accmain.h"

namespace accbuild {

struct ClothLists {
    uint8_t baseNum = 0;
    uint8_t aroundNum = 0;
    uint8_t flags = 0;
    int8_t base[content::CLOTH_MAX_BASE] = {};
    int8_t keep[content::CLOTH_MAX_BASE] = {};
    float affect[content::CLOTH_MAX_BASE][3] = {};
    MIME_AROUND_DATA around[content::CLOTH_MAX_MOVING] = {};
    uint8_t move[content::CLOTH_MAX_BASE + content::CLOTH_MAX_MOVING] = {};
};

// The lists of the cloth piece on a fighter's part (which must carry one).
constexpr ClothLists clothLists(int fighter, int part) {
    const content::ClothPiece* s = content::clothOf(fighter, part);
    const content::ClothMime m = content::clothMime(*s);
    ClothLists b{};
    b.baseNum = uint8_t(m.baseNum);
    b.aroundNum = uint8_t(m.aroundNum);
    b.flags = s->flags;
    for (int i = 0; i < m.baseNum; ++i) {
        b.base[i] = m.base[i];
        b.keep[i] = m.keep[i];
        for (int j = 0; j < 3; ++j) b.affect[i][j] = m.affect[i][j];
    }
    for (int i = 0; i < m.aroundNum; ++i)
        b.around[i] = MIME_AROUND_DATA{m.aroundVertex[i], m.link1[i], m.link2[i], m.weight1[i], m.weight2[i]};
    for (int i = 0; i < m.baseNum + m.aroundNum; ++i) b.move[i] = m.move[i];
    return b;
}

// A description row on part `part` with the given flags and lists.
constexpr MIME_DATA mimeRow(int part, uint8_t flags, const ClothLists& b) {
    return MIME_DATA{uint8_t(part), b.baseNum, b.aroundNum, flags, b.base, b.keep, b.affect, b.around, b.move,
                     {0.0625f, 0.0625f, 0.0625f}, {0.7f, 0.7f, 0.7f}};
}

}  // namespace accbuild
