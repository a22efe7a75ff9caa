// Meshes of the stand-in fighters' cloth pieces.
#include "content/AccessoryMesh.h"
#include "content/ContentShared.h"

#include <cmath>

#include "player/anim/standin/AccessoryRig.h"

namespace content {

using namespace standin;

namespace {

// Cross product of pb - pa and pc - pa, not normalised: its length is twice the triangle's area,
// and the callers use only its sign along a direction. Points (0,0,0), (1,0,0), (0,1,0) give
// (0,0,1); swapping the last two gives (0,0,-1).
Vec3 normalOf(const Vec3& pa, const Vec3& pb, const Vec3& pc) {
    const float u[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const float v[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

}  // namespace

// The three vertices must already be in `out`, and their indices must fit int16_t. One entry goes
// to each of the three triangle lists, which keeps them in step.
void addFacingAway(ScenePart& out, int a, int b, int c, const Vec3& inside, int16_t color, int16_t texture) {
    const Vec3& pa = out.vertices[size_t(a)];
    const Vec3& pb = out.vertices[size_t(b)];
    const Vec3& pc = out.vertices[size_t(c)];
    const Vec3 n = normalOf(pa, pb, pc);
    float dot = 0;
    // Compares the normal with the direction from `inside` to the triangle's centroid; a negative
    // sum means the front looks inwards, so b and c are swapped. With normal (0,0,1), centroid z 0
    // and `inside` at (0,0,1) the sum is -1 and the triangle is turned. A zero sum, as from a
    // triangle without area, keeps the given order.
    for (size_t k = 0; k < 3; ++k) dot += n[k] * ((pa[k] + pb[k] + pc[k]) / 3 - inside[k]);
    if (dot < 0)
        out.vertexIndex.push_back({int16_t(a), int16_t(c), int16_t(b)});
    else
        out.vertexIndex.push_back({int16_t(a), int16_t(b), int16_t(c)});
    out.colorIndex.push_back(color);
    out.textureIndex.push_back(texture);
}

namespace {


// Appends straight into the referenced part. Since vertex() scales z as it stores, the stored
// points are already scaled, and an `inside` point given to away() has to be scaled by its caller.
struct Builder {
    ScenePart& part;
    float zScale = 1.0f;

    int vertex(float x, float y, float z) {
        part.vertices.push_back({x, y, z * zScale});
        return int(part.vertices.size()) - 1;
    }
    Vec3 normal(int a, int b, int c) const {
        return normalOf(part.vertices[size_t(a)], part.vertices[size_t(b)], part.vertices[size_t(c)]);
    }
    void add(int a, int b, int c, int16_t color) {
        part.vertexIndex.push_back({int16_t(a), int16_t(b), int16_t(c)});
        part.colorIndex.push_back(color);
        part.textureIndex.push_back(0);
    }
    // A triangle whose front faces away from `inside`.
    void away(int a, int b, int c, const Vec3& inside, int16_t color) { addFacingAway(part, a, b, c, inside, color); }
    // A triangle whose front faces +x (sign 1) or -x (sign -1).
    void facing(int a, int b, int c, float sign, int16_t color) {
        // Only the x component of the normal decides; at zero the given order stays.
        if (normal(a, b, c)[0] * sign < 0)
            add(a, c, b, color);
        else
            add(a, b, c, color);
    }
};

// The part's own box, in the corner order of the bounding box.
void bodyBox(Builder& m, const RigPart& q) {
    // Bit 0 of the corner number picks x, bit 1 y and bit 2 z, so corner 5 is high x, low y, high
    // z.
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = m.vertex((i & 1) ? q.hi[0] : q.lo[0], (i & 2) ? q.hi[1] : q.lo[1], (i & 4) ? q.hi[2] : q.lo[2]);
    const Vec3 in{(q.lo[0] + q.hi[0]) / 2, (q.lo[1] + q.hi[1]) / 2, (q.lo[2] + q.hi[2]) / 2 * m.zScale};
    // Corners run round each face's edge, so the cut from the first to the third yields two
    // triangles that fill it. Their winding here does not matter, as away() sets it.
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}};
    for (const auto& f : quads) {
        m.away(v[f[0]], v[f[1]], v[f[2]], in, 0);
        m.away(v[f[0]], v[f[2]], v[f[3]], in, 0);
    }
}

// Height of ring r below the attachment (the lowest ring of a tipped piece sits
// a little above the tip).
float ringT(const ClothPiece& s, int r) { return s.rings > 1 ? float(r) / float(s.rings - 1) : 0.0f; }
// With a tip, the last ring stops at 0.85 of the length and leaves the rest for the point: length
// 2 puts that ring 1.7 below the attachment and the tip 2 below.
float ringY(const ClothPiece& s, int r) { return s.at[1] - s.length * ringT(s, r) * (s.tip ? 0.85f : 1.0f); }

// The faces find their vertices through clothVertex() and clothTip(), so the order of writing is
// fixed: rings from the top down, then the tip if there is one, then the cap's centre.
void tubeMesh(Builder& m, const ClothPiece& s, int16_t color) {
    const int n = s.sides;
    for (int r = 0; r < s.rings; ++r) {
        const float t = ringT(s, r);
        const float k = 1.0f + (s.taper - 1.0f) * t;
        // The bend grows with the square of the way down, so the middle of the piece has moved
        // only a quarter of it.
        const float cx = s.at[0] + s.bend * t * t;
        for (int p = 0; p < n; ++p) {
            const float a = 2.0f * kPi * float(p) / float(n);
            m.vertex(cx + s.halfDepth * k * std::cos(a), ringY(s, r), s.at[2] + s.halfWidth * k * std::sin(a));
        }
    }
    if (s.tip) m.vertex(s.at[0] + s.bend, s.at[1] - s.length, s.at[2]);
    const int centre = m.vertex(s.at[0], s.at[1], s.at[2]);  // the top cap
    // Centre line of the tube, used for `inside` points. It has to match ringY() in its 0.85 and
    // vertex() in its z scale, or faces could be turned the wrong way.
    auto axis = [&](float t) {
        return Vec3{s.at[0] + s.bend * t * t, s.at[1] - s.length * t * (s.tip ? 0.85f : 1.0f), s.at[2] * m.zScale};
    };
    for (int r = 0; r + 1 < s.rings; ++r) {
        const Vec3 in = axis((ringT(s, r) + ringT(s, r + 1)) / 2);
        for (int p = 0; p < n; ++p) {
            const int a = clothVertex(s, r, p), b = clothVertex(s, r, (p + 1) % n);
            const int c = clothVertex(s, r + 1, (p + 1) % n), d = clothVertex(s, r + 1, p);
            m.away(a, b, c, in, color);
            m.away(a, c, d, in, color);
        }
    }
    if (s.tip) {
        // The centre of the last ring lies in the base of the tip's cone; raising it by 0.1 puts
        // it clearly behind the cone's faces.
        Vec3 in = axis(1.0f);
        in[1] += 0.1f;
        for (int p = 0; p < n; ++p)
            m.away(clothVertex(s, s.rings - 1, p), clothVertex(s, s.rings - 1, (p + 1) % n), clothTip(s), in, color);
    }
    // A point under the top ring makes the cap face upwards.
    Vec3 below = axis(0.0f);
    below[1] -= 1.0f;
    for (int p = 0; p < n; ++p) m.away(clothVertex(s, 0, p), clothVertex(s, 0, (p + 1) % n), centre, below, color);
}

void sheetMesh(Builder& m, const ClothPiece& s, int16_t color) {
    const int n = s.sides;
    for (int r = 0; r < s.rings; ++r) {
        const float t = ringT(s, r);
        const float k = 1.0f + (s.taper - 1.0f) * t;
        for (int p = 0; p < n; ++p) {
            // Three columns give u = -1, 0, 1. The curve term uses u squared, so both side edges
            // shift equally in x while the middle stays.
            const float u = n > 1 ? float(p) / float(n - 1) * 2.0f - 1.0f : 0.0f;  // -1 .. 1 across
            m.vertex(s.at[0] + s.bend * t * t + s.curve * u * u, ringY(s, r), s.at[2] + s.halfWidth * k * u);
        }
    }
    if (s.tip) m.vertex(s.at[0] + s.bend, s.at[1] - s.length, s.at[2]);
    const float sign = s.back ? 1.0f : -1.0f;
    // Unlike the tube, the columns do not wrap round: n columns make n - 1 quads, each written
    // once and facing one side only.
    for (int r = 0; r + 1 < s.rings; ++r)
        for (int p = 0; p + 1 < n; ++p) {
            const int a = clothVertex(s, r, p), b = clothVertex(s, r, p + 1);
            const int c = clothVertex(s, r + 1, p + 1), d = clothVertex(s, r + 1, p);
            m.facing(a, b, c, sign, color);
            m.facing(a, c, d, sign, color);
        }
    if (s.tip)
        for (int p = 0; p + 1 < n; ++p)
            m.facing(clothVertex(s, s.rings - 1, p), clothVertex(s, s.rings - 1, p + 1), clothTip(s), sign, color);
}

}  // namespace

void clothMesh(ScenePart& out, const Rig& g, int p) {
    const bool flat = g.part[p].mesh == MESH_CLOTH_FLAT;
    // A flattened copy takes its cloth piece from the part it was made from.
    const int source = flat ? rigPlaneSource(g, p) : p;
    const ClothPiece* s = clothOf(g.fighter, source);
    if (!s) return;
    Builder m{out, flat ? RIG_PLANE_DEPTH : 1.0f};
    const int16_t color = s->color < 0 ? int16_t(0) : int16_t(1 + s->color);
    if (s->withBody) {
        // The part's own box; a flattened copy's box is flattened already, and
        // the builder flattens every vertex it writes.
        RigPart q = g.part[p];
        if (flat) {
            q.lo[2] /= RIG_PLANE_DEPTH;
            q.hi[2] /= RIG_PLANE_DEPTH;
        }
        bodyBox(m, q);
    }
    // The box, if any, is written before the cloth's vertices. ringMesh() does not go through the
    // builder, so it is handed the z scale itself.
    if (s->shape == CLOTH_RINGS)
        ringMesh(out, ringLayoutOf(s->fighter, s->part), m.zScale, color);
    else if (s->shape == CLOTH_TUBE)
        tubeMesh(m, *s, color);
    else
        sheetMesh(m, *s, color);
}

}  // namespace content
