// Ring meshes of the swinging accessories (player/anim/standin/AccessorySwing.h).
#include <vector>

#include "content/AccessoryMesh.h"
#include "player/anim/standin/AccessoryRig.h"

namespace content {

using namespace standin;

namespace {

struct RingBuilder {
    ScenePart& part;
    int16_t color;

    void away(int a, int b, int c, const Vec3& inside) { addFacingAway(part, a, b, c, inside, color); }
};

}  // namespace

// The vertices are made first, all at once, because the layout's numbering need not follow the
// rings' order; each point is then written into its numbered place.
void ringMesh(ScenePart& out, const RingLayout& L, float zScale, int16_t color) {
    const size_t first = out.vertices.size();
    out.vertices.resize(first + size_t(L.count), Vec3{0, 0, 0});
    // Turns a logical point of the layout into its index in the part, after the vertices that were
    // there before.
    auto num = [&](int logical) { return int(first) + L.number[logical]; };
    for (int i = 0; i < L.count; ++i) {
        const RingPoint p = ringPoint(L, i);
        out.vertices[size_t(num(i))] = {p.v[0], p.v[1], p.v[2] * zScale};
    }
    RingBuilder m{out, color};
    // Neighbouring rings of different sizes are stitched by their fraction of
    // the way round.
    for (int r = 0; r + 1 < L.rings; ++r) {
        const int a0 = ringStart(L, r), b0 = ringStart(L, r + 1);
        const int na = L.size[r], nb = L.size[r + 1];
        const Vec3 in{(L.cx[r] + L.cx[r + 1]) / 2, (L.y[r] + L.y[r + 1]) / 2, 0};
        int i = 0, j = 0;
        while (i < na || j < nb) {
            // Steps along the ring whose next point comes first, comparing (i + 1) / na with (j +
            // 1) / nb without dividing. Sizes 4 and 2 give the steps A A B A A B, na + nb
            // triangles in all. When one ring is used up, the other takes the remaining steps, and
            // the modulo brings the finished ring back to its first point.
            const bool takeA = j == nb || (i < na && (i + 1) * nb <= (j + 1) * na);
            if (takeA) {
                m.away(num(a0 + i), num(a0 + (i + 1) % na), num(b0 + j % nb), in);
                ++i;
            } else {
                m.away(num(a0 + i % na), num(b0 + (j + 1) % nb), num(b0 + j), in);
                ++j;
            }
        }
    }
    const int lastRing = L.rings - 1, l0 = ringStart(L, lastRing), ln = L.size[lastRing];
    if (L.tip) {
        const Vec3 in{L.cx[lastRing], L.y[lastRing] + 0.1f, 0};
        for (int p = 0; p < ln; ++p) m.away(num(l0 + p), num(l0 + (p + 1) % ln), num(ringTipLogical(L)), in);
    }
    if (L.cap) {
        const Vec3 below{L.cx[0], L.y[0] - 1.0f, 0};
        for (int p = 0; p < L.size[0]; ++p) m.away(num(p), num((p + 1) % L.size[0]), num(ringCapLogical(L)), below);
    }
}

}  // namespace content
