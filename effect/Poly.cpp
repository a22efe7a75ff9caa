// Line nodes of the draw list.
#include "effect/Poly.h"

#include "VXLlib/Ngr.h"

namespace {

LINE lineWork[LINE_MAX];

}  // namespace

LINE* setLine(const float* points, const uint8_t* colour0, const uint8_t* colour1) {
    if (!points || !colour0 || !colour1) return nullptr;
    for (LINE& l : lineWork) {
        if (l.head.kind & DRAW_IN_LIST) continue;
        for (int k = 0; k < 3; ++k) {
            l.point[0][k] = points[k];
            l.point[1][k] = points[3 + k];
            l.pos[k] = (points[k] + points[3 + k]) / 2.0f;
        }
        for (int c = 0; c < 4; ++c) {
            l.color[0][c] = colour0[c];
            l.color[1][c] = colour1[c];
        }
        l.flags = 0;
        l.head.kind = DRAW_KIND_LINE;
        l.head.depth = 0.5f;
        if (!addDrawList(&l.head, 1)) return nullptr;
        return &l;
    }
    return nullptr;
}

void drawLine(LINE* line) {
    if (!line) return;
    NgrPushMatrix();
    NgrLoadIdentity();
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    NgruDraw3DLine(line->point, line->color, nullptr);
    NgrTextureID(oldTex);
    NgrPopMatrix();
}
