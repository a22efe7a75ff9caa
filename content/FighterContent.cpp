// The stand-in fighters' scene files and face-texture sets, made from the rig.
#include "content/FighterContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "content/AccessoryMesh.h"
#include "content/FighterBody.h"
#include "content/FighterFacePaint.h"
#include "content/FighterMeshKit.h"
#include "content/MeshKit.h"
#include "player/anim/standin/FighterFace.h"
#include "player/anim/standin/FighterRig.h"
#include "state/records.h"

namespace content {

using namespace standin;

namespace {

constexpr char kDigits[] = "123456789abcd";
constexpr size_t kTamuronRingImage = 48;

// ---- meshes ----------------------------------------------------------------------------

struct MeshBuilder {
    ScenePart part;
    Vec3 centre{0, 0, 0};  // triangles are turned to face away from it

    int vertex(float x, float y, float z) {
        part.vertices.push_back({x, y, z});
        return int(part.vertices.size()) - 1;
    }
    // A triangle facing away from `centre` (or from `inside` when given).
    void tri(int a, int b, int c, int16_t color = 0, int16_t texture = 0, const Vec3* inside = nullptr) {
        addFacingAway(part, a, b, c, inside ? *inside : centre, color, texture);
    }
    void quad(int a, int b, int c, int d, int16_t color = 0, int16_t texture = 0, const Vec3* inside = nullptr) {
        tri(a, b, c, color, texture, inside);
        tri(a, c, d, color, texture, inside);
    }
    // A box lo..hi whose bottom (lo y) face is scaled by `taper` about its middle.
    void box(const float* lo, const float* hi, int16_t color = 0, float taper = 1.0f) {
        const float mx = (lo[0] + hi[0]) / 2, mz = (lo[2] + hi[2]) / 2;
        int v[8];
        for (int i = 0; i < 8; ++i) {
            float x = (i & 1) ? hi[0] : lo[0];
            const float y = (i & 2) ? hi[1] : lo[1];
            float z = (i & 4) ? hi[2] : lo[2];
            if (!(i & 2)) {
                x = mx + (x - mx) * taper;
                z = mz + (z - mz) * taper;
            }
            v[i] = vertex(x, y, z);
        }
        const Vec3 inside{mx, (lo[1] + hi[1]) / 2, mz};
        quad(v[0], v[1], v[3], v[2], color, 0, &inside);  // -z
        quad(v[4], v[5], v[7], v[6], color, 0, &inside);  // +z
        quad(v[0], v[2], v[6], v[4], color, 0, &inside);  // -x
        quad(v[1], v[3], v[7], v[5], color, 0, &inside);  // +x
        quad(v[0], v[1], v[5], v[4], color, 0, &inside);  // -y
        quad(v[2], v[3], v[7], v[6], color, 0, &inside);  // +y
    }
};

uint16_t rgb555(Rgb8 c) { return uint16_t(0x8000 | (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)); }


// Colour table of every mesh: the part's colour, then the palette.
void setColors(ScenePart& p, const Rig& g, RigColor main) {
    p.colorFlag = 1;
    p.colors.push_back({g.color[main].r, g.color[main].g, g.color[main].b});
    for (int c = 0; c < COL_NUM; ++c) p.colors.push_back({g.color[c].r, g.color[c].g, g.color[c].b});
}

// A tube hanging along -y: `rings` rings of `seg` points from the top radius r0 to
// the bottom radius r1, bent backward (+x) by `bend`, closed by a tip when asked.
void tube(MeshBuilder& m, float top, float bottom, float r0, float r1, int rings, int seg, float bend, bool tip,
          bool squareOnly, int16_t color) {
    std::vector<int> ring;
    std::vector<Vec3> axis;
    for (int r = 0; r < rings; ++r) {
        const float t = rings > 1 ? float(r) / float(rings - 1) : 0.0f;
        const float y = top + (bottom - top) * (tip ? t * 0.85f : t);
        const float rad = r0 + (r1 - r0) * t;
        const float cx = bend * t * t;
        axis.push_back({cx, y, 0});
        for (int s = 0; s < seg; ++s) {
            const float a = 2 * kPi * float(s) / float(seg) + (squareOnly ? kPi / 4 : 0);
            ring.push_back(m.vertex(cx + rad * std::cos(a), y, rad * std::sin(a)));
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < seg; ++s) {
            const int a = ring[size_t(r * seg + s)], b = ring[size_t(r * seg + (s + 1) % seg)];
            const int c = ring[size_t((r + 1) * seg + (s + 1) % seg)], d = ring[size_t((r + 1) * seg + s)];
            const Vec3 in{(axis[size_t(r)][0] + axis[size_t(r + 1)][0]) / 2, (axis[size_t(r)][1] + axis[size_t(r + 1)][1]) / 2,
                          0};
            m.quad(a, b, c, d, color, 0, &in);
        }
    if (tip) {
        const int t = m.vertex(bend, bottom, 0);
        const Vec3 in{axis.back()[0], axis.back()[1] + 0.1f, 0};
        for (int s = 0; s < seg; ++s)
            m.tri(ring[size_t((rings - 1) * seg + s)], ring[size_t((rings - 1) * seg + (s + 1) % seg)], t, color, 0, &in);
    }
}

// One of Ondrei's wings (side 0 the left) in the vertex order of
// player/anim/standin/AccessoryRig.h: both layers' outlines, then the two roots; each layer
// a fan around its root, the rim closed by quads. A flattened copy of the plane
// operation takes the wing with its depth scaled by `zScale`.
void wingMesh(MeshBuilder& m, int side, float zScale, int16_t color) {
    for (int v = 0; v < WING_VERTICES; ++v) {
        float p[3] = {};
        wingVertex(side, v, false, p);
        m.vertex(p[0], p[1], p[2] * zScale);
    }
    Vec3 mid{0, 0, 0};
    for (int i = 0; i < WING_OUTLINE; ++i)
        for (int k = 0; k < 3; ++k) mid[size_t(k)] += m.part.vertices[size_t(i)][size_t(k)] / float(WING_OUTLINE);
    const Vec3 under{mid[0] - 1.0f, mid[1], mid[2]}, over{mid[0] + 1.0f, mid[1], mid[2]};
    const int outer = 2 * WING_OUTLINE, inner = 2 * WING_OUTLINE + 1;
    for (int i = 0; i + 1 < WING_OUTLINE; ++i) {
        m.tri(outer, i, i + 1, color, 0, &under);
        m.tri(inner, WING_OUTLINE + i, WING_OUTLINE + i + 1, color, 0, &over);
    }
    // The rim: root, outline 0 .. 8, back to the root.
    int rimA[WING_OUTLINE + 1] = {}, rimB[WING_OUTLINE + 1] = {};
    rimA[0] = outer;
    rimB[0] = inner;
    for (int i = 0; i < WING_OUTLINE; ++i) {
        rimA[i + 1] = i;
        rimB[i + 1] = WING_OUTLINE + i;
    }
    for (int i = 0; i <= WING_OUTLINE; ++i) {
        const int n = (i + 1) % (WING_OUTLINE + 1);
        m.quad(rimA[i], rimA[n], rimB[n], rimB[i], color, 0, &mid);
    }
}

// Tamuron's beads. Each is a ball about its middle, flattened a little
// along the axis that faces the ring's viewer (-x, the ring lying in the y-z
// plane behind his back): its outline as the ring is seen is its rim, so the
// rim has the most points; the front half closes over it in a ring of half as
// many and a point; the back half, against his back and seen only while the
// ring spins, is a cone of half as many tucked inside the rim. On the front
// lies the lacquer's gloss, a small spot just over the surface. A lens (the
// beads of the flattened copy, and of the ring kept as scene part 48, which
// no picture shows) is a rim closed by a point before and behind.
constexpr int kBeadRim = 16, kBeadFront = kBeadRim / 2, kBeadBack = kBeadRim / 2, kGlossPoints = 6;
constexpr int kLensRim = 10, kKeptLensRim = 8;
constexpr float kBeadFrontLatitude = 50.0f * kPi / 180.0f;  // of the front half's ring
constexpr float kBeadDepth = 0.92f;                         // the poles' distance, of the radius
constexpr float kBeadBackTuck = 0.97f;                      // the back's corners' distance, of the rim's
constexpr float kGlossSize = 0.24f, kGlossLift = 1.02f;      // the spot's radius and height, of the bead's
constexpr int kBeads = 12, kMasterBead = kBeads / 2;

// Where the point at angle `e` round the bead's axis and `latitude` from its
// rim toward the pole lies, the pole before it (-x) for `side` -1.
Vec3 beadPoint(const Vec3& at, float r, float e, float latitude, float side) {
    const float across = r * std::cos(latitude);
    return {at[0] + side * kBeadDepth * r * std::sin(latitude), at[1] + across * std::cos(e), at[2] + across * std::sin(e)};
}

// The point of the bead's surface (`kGlossLift` over it) that way from its
// middle.
Vec3 beadSurface(const Vec3& at, float r, const Vec3& way) {
    const Vec3 d = norm3({way[0] / kBeadDepth, way[1], way[2]});
    return add3(at, {kGlossLift * r * kBeadDepth * d[0], kGlossLift * r * d[1], kGlossLift * r * d[2]});
}

// A bead about `at`, `r` across the rim, its gloss where `light` meets it,
// or a lens of `lensRim` points round when that is not 0. The bead's
// vertices' normals are the ball's own (`normal`, by vertex number), so that
// it shades round whatever its few triangles; a lens keeps those of its
// faces. Returns the gloss's middle vertex (-1 for a lens).
int bead(fighterkit::Body& b, const Vec3& at, float r, int lensRim, const Vec3& light, std::vector<Vec3>& normal) {
    const size_t firstVertex = b.part.vertices.size();
    const bool lens = lensRim > 0;
    const int rimPoints = lens ? lensRim : kBeadRim;
    std::vector<int> rim;
    for (int k = 0; k < rimPoints; ++k) rim.push_back(b.vertex(beadPoint(at, r, 2.0f * kPi * float(k) / float(rimPoints), 0.0f, 0.0f)));
    auto fan = [&](const std::vector<int>& around, int pole) {
        for (size_t k = 0; k < around.size(); ++k) b.tri(around[k], around[(k + 1) % around.size()], pole, at);
    };
    const float pole = kPi / 2;
    int gloss = -1;
    if (lens) {
        fan(rim, b.vertex(beadPoint(at, r, 0.0f, pole, -1.0f)));
        fan(rim, b.vertex(beadPoint(at, r, 0.0f, pole, 1.0f)));
    } else {
        // The front: each point of its ring between two of the rim's.
        std::vector<int> front;
        for (int j = 0; j < kBeadFront; ++j)
            front.push_back(b.vertex(beadPoint(at, r, 2.0f * kPi * float(2 * j + 1) / float(kBeadRim), kBeadFrontLatitude, -1.0f)));
        for (int j = 0; j < kBeadFront; ++j) {
            const int j1 = (j + 1) % kBeadFront, next = rim[size_t((2 * j + 2) % kBeadRim)];
            b.tri(rim[size_t(2 * j)], rim[size_t(2 * j + 1)], front[size_t(j)], at);
            b.tri(rim[size_t(2 * j + 1)], next, front[size_t(j)], at);
            b.tri(next, front[size_t(j1)], front[size_t(j)], at);
        }
        fan(front, b.vertex(beadPoint(at, r, 0.0f, pole, -1.0f)));
        // The back: its base in the rim's plane, inside the rim's outline.
        std::vector<int> back;
        for (int j = 0; j < kBeadBack; ++j)
            back.push_back(b.vertex(beadPoint(at, kBeadBackTuck * r, 2.0f * kPi * float(j) / float(kBeadBack), 0.0f, 0.0f)));
        fan(back, b.vertex(beadPoint(at, r, 0.0f, pole, 1.0f)));
        // The gloss: a point where the light meets the surface, and a ring
        // round it across the surface.
        Vec3 u = cross3(light, kX);
        u = norm3(dot3(u, u) > 1e-6f ? u : kY);
        const Vec3 w = cross3(light, u);
        gloss = b.vertex(beadSurface(at, r, light));
        std::vector<int> spot;
        for (int k = 0; k < kGlossPoints; ++k) {
            const float e = 2.0f * kPi * float(k) / float(kGlossPoints);
            const Vec3 off = add3(scale3(u, kGlossSize * std::cos(e)), scale3(w, kGlossSize * std::sin(e)));
            spot.push_back(b.vertex(beadSurface(at, r, add3(light, off))));
        }
        fan(spot, gloss);
    }
    if (lens) return gloss;
    normal.resize(b.part.vertices.size());
    for (size_t v = firstVertex; v < b.part.vertices.size(); ++v) {
        const Vec3 d = sub3(b.part.vertices[v], at);
        normal[v] = norm3({d[0] / (kBeadDepth * kBeadDepth), d[1], d[2]});
    }
    return gloss;
}

// Tamuron's prayer beads: twelve round beads of lacquered wood strung round
// the middle of the part's extent, nearly touching, the one at the foot (the
// master bead) larger with a tassel hanging from it; smooth-shaded, deep at
// each bead's rim and glossed on its upper front (the fighter's first own
// colour; the tassel his second). `lensRim` as `bead`'s; `normal` takes the
// beads' own normals.
void ringMesh(MeshBuilder& m, const RigPart& q, int lensRim, std::vector<Vec3>& normal) {
    fighterkit::Body b{m.part, 0};
    const float R = (q.hi[1] - q.lo[1]) * 0.45f;
    const Vec3 c{(q.lo[0] + q.hi[0]) / 2, (q.lo[1] + q.hi[1]) / 2, (q.lo[2] + q.hi[2]) / 2};
    const Vec3 light = norm3({-1.0f, 0.25f, 0.4f});     // the gloss's way, toward the close-ups' eye
    const Vec3 sheen = norm3({-0.75f, 0.6f, -0.28f});  // a lens's, from the front and above
    for (int i = 0; i < kBeads; ++i) {
        const float a = 2.0f * kPi * float(i) / float(kBeads);
        const bool master = i == kMasterBead;
        const float r = master ? 0.62f : 0.5f;
        const Vec3 at{c[0], c[1] + R * std::cos(a), c[2] + R * std::sin(a)};
        const size_t first = m.part.vertexIndex.size();
        const int gloss = bead(b, at, r, lensRim, light, normal);
        // Lacquer: deep at the rim, where the bead turns from whoever sees its
        // front or back, the gloss's middle as bright as the tones go. A lens,
        // seen small and flattened, keeps a broad sheen on its upper front.
        fighterkit::toneCorners(b, first, fighterkit::TONE_OWN1, [&](int v) {
            if (v == gloss) return fighterkit::kToneHigh;
            const Vec3 n = norm3(sub3(m.part.vertices[size_t(v)], at));
            if (lensRim > 0) {
                const float lit = std::max(0.0f, dot3(n, sheen));
                return 0.6f + 0.4f * lit + 0.55f * std::pow(lit, 6.0f);
            }
            const float lit = std::max(0.0f, dot3(n, light)), facing = std::abs(n[0]);
            return 0.45f + 0.3f * facing + 0.3f * lit;
        });
        if (!master) continue;
        // The tassel: a knot under the bead and a cone of threads hanging from it.
        const Vec3 knot = add3(at, {0.0f, -r * 1.05f, 0.0f});
        const size_t tassel = m.part.vertexIndex.size();
        fighterkit::spike(b, add3(knot, {0.0f, -1.0f, 0.0f}), {0.0f, 1.0f, 0.0f}, 0.3f, 6);
        fighterkit::spike(b, add3(knot, {0.0f, -0.15f, 0.0f}), {0.0f, 0.3f, 0.0f}, 0.14f, 4);
        fighterkit::toneTriangles(b, tassel, fighterkit::TONE_OWN2,
                                  [&](const Vec3& p, const Vec3& n) { return 0.75f + 0.3f * (p[1] - knot[1]) - 0.3f * n[0]; });
    }
}

// Gives every corner whose vertex has a normal in `normal` (a non-zero one)
// that normal in place of the one made from its faces; the normals no corner
// uses any more are dropped.
void keepNormals(ScenePart& part, const std::vector<Vec3>& normal) {
    std::vector<Vec3> kept;
    std::vector<int16_t> ofVertex(normal.size(), -1), ofNormal(part.normals.size(), -1);
    for (size_t t = 0; t < part.normalIndex.size(); ++t)
        for (size_t k = 0; k < 3; ++k) {
            int16_t& corner = part.normalIndex[t][k];
            const size_t v = size_t(part.vertexIndex[t][k]);
            const bool own = v < normal.size() && dot3(normal[v], normal[v]) > 0.0f;
            int16_t& to = own ? ofVertex[v] : ofNormal[size_t(corner)];
            if (to < 0) {
                kept.push_back(own ? normal[v] : part.normals[size_t(corner)]);
                to = int16_t(kept.size() - 1);
            }
            corner = to;
        }
    part.normals = kept;
}

void crestMesh(MeshBuilder& m, const RigPart& q, int16_t color) {
    const float* lo = q.lo;
    const float* hi = q.hi;
    const int a = m.vertex(lo[0], lo[1], lo[2]), b = m.vertex(hi[0], lo[1], lo[2]);
    const int c = m.vertex(hi[0], lo[1], hi[2]), d = m.vertex(lo[0], lo[1], hi[2]);
    const int e = m.vertex(hi[0] * 0.6f, hi[1], 0), f = m.vertex(hi[0] * 1.1f, hi[1] * 0.7f, 0);
    m.centre = {(lo[0] + hi[0]) / 2, hi[1] * 0.3f, 0};
    m.quad(a, b, c, d, color);
    m.tri(a, d, e, color);
    m.quad(a, e, f, b, color);
    m.quad(d, e, f, c, color);
    m.tri(b, f, c, color);
}

// A rod lo..hi with a point 0.5 below the middle of its bottom. Vertex i < 8 is
// a corner: bottom when bit 0 is set, x hi with bit 1, z hi with bit 2; vertex 8
// is the point (Brond's sliding rods move their bottom 1, 3, 5, 7 and 8).
void pileMesh(MeshBuilder& m, const RigPart& q) {
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = m.vertex((i & 2) ? q.hi[0] : q.lo[0], (i & 1) ? q.lo[1] : q.hi[1], (i & 4) ? q.hi[2] : q.lo[2]);
    const int tip = m.vertex((q.lo[0] + q.hi[0]) / 2, q.lo[1] - 0.5f, (q.lo[2] + q.hi[2]) / 2);
    m.quad(v[0], v[2], v[3], v[1]);  // -z
    m.quad(v[4], v[6], v[7], v[5]);  // +z
    m.quad(v[0], v[4], v[5], v[1]);  // -x
    m.quad(v[2], v[6], v[7], v[3]);  // +x
    m.quad(v[0], v[2], v[6], v[4]);  // top
    m.tri(v[1], v[3], tip);
    m.tri(v[3], v[7], tip);
    m.tri(v[7], v[5], tip);
    m.tri(v[5], v[1], tip);
}

// Appends the triangles of `src` (same colour table) to `dst`, their depth
// scaled by zScale.
void appendPart(ScenePart& dst, const ScenePart& src, float zScale) {
    const int16_t base = int16_t(dst.vertices.size());
    for (Vec3 v : src.vertices) {
        v[2] *= zScale;
        dst.vertices.push_back(v);
    }
    const int16_t uvBase = int16_t(dst.uvs.size());
    dst.uvs.insert(dst.uvs.end(), src.uvs.begin(), src.uvs.end());
    dst.uvIndex.resize(dst.vertexIndex.size(), Index3{-1, -1, -1});
    for (size_t t = 0; t < src.vertexIndex.size(); ++t) {
        const Index3& i = src.vertexIndex[t];
        dst.vertexIndex.push_back({int16_t(i[0] + base), int16_t(i[1] + base), int16_t(i[2] + base)});
        dst.colorIndex.push_back(src.colorIndex[t]);
        dst.textureIndex.push_back(src.textureIndex[t]);
        Index3 uv{-1, -1, -1};
        if (t < src.uvIndex.size() && src.uvIndex[t][0] >= 0)
            uv = {int16_t(src.uvIndex[t][0] + uvBase), int16_t(src.uvIndex[t][1] + uvBase), int16_t(src.uvIndex[t][2] + uvBase)};
        dst.uvIndex.push_back(uv);
    }
}

// How sharp an edge of a part's surface stays: boxes and plates keep their
// edges, round shapes and cloth are smooth all over.
float creaseOf(RigMesh mesh) {
    switch (mesh) {
    case MESH_BOX:
    case MESH_PILE:
    case MESH_WING:
    case MESH_CREST:
        return 40.0f;
    case MESH_RING:
        return 110.0f;
    default:
        return 75.0f;
    }
}

// Lirel's skirt, the one part whose mesh is reshaped after its data's layout.
bool skirtOf(const Rig& g, int source) { return g.fighter == FT_LIREL && source == 5; }

// The mesh of part `p`; a flattened copy of the ring takes lenses of
// `lensRim` points round.
ScenePart partMesh(const Rig& g, int p, const FighterTextures& tex, int lensRim = kLensRim) {
    const RigPart& q = g.part[p];
    MeshBuilder m;
    setColors(m.part, g, q.color);
    m.centre = {(q.lo[0] + q.hi[0]) / 2, (q.lo[1] + q.hi[1]) / 2, (q.lo[2] + q.hi[2]) / 2};
    // A flattened copy of the plane operation is its source's mesh, flattened.
    const bool flat = p > RIG_PLANE_ROOT;
    const int source = flat ? rigPlaneSource(g, p) : p;
    const RigPart& src = g.part[source];
    const float zScale = flat ? RIG_PLANE_DEPTH : 1.0f;
    ScenePart body;
    std::vector<Vec3> ownNormal;  // by vertex: a normal the part's shape gives it (none: zero)
    body.colors = m.part.colors;
    const bool rounded = (q.mesh == MESH_BOX || q.mesh == MESH_LIMB || q.mesh == MESH_HEAD || q.mesh == MESH_SKIRT ||
                          ((q.mesh == MESH_CLOTH || q.mesh == MESH_CLOTH_FLAT) && source == 1)) &&
                         bodyMesh(body, g, source, src);
    switch (rounded && source != 1 ? MESH_NONE : q.mesh) {
    case MESH_BOX:
        m.box(q.lo, q.hi);
        // The pelvis's box (its first eight vertices, as the cloth's) sits
        // inside the rounded hips.
        if (rounded)
            for (Vec3& v : m.part.vertices)
                for (int k = 0; k < 3; ++k) v[size_t(k)] = m.centre[size_t(k)] + (v[size_t(k)] - m.centre[size_t(k)]) * 0.5f;
        break;
    case MESH_LIMB:
        m.box(q.lo, q.hi, 0, q.taper);
        break;
    case MESH_SKIRT: {
        tube(m, q.hi[1], q.lo[1], q.lo[0], q.hi[0], q.rings, 24, 0.0f, false, false, 0);
        // The cloth falls in six folds, from none at the waist to deep at the
        // hem (the vertices stay where the tube put them in order).
        for (Vec3& v : m.part.vertices) {
            const float t = std::clamp((q.hi[1] - v[1]) / (q.hi[1] - q.lo[1]), 0.0f, 1.0f);
            const float k = 1.0f + 0.14f * t * std::cos(6.0f * std::atan2(v[2], v[0]));
            v[0] *= k;
            v[2] *= k;
        }
        break;
    }
    case MESH_TAIL:
        tube(m, 0.0f, q.lo[1], q.hi[0], q.hi[0] * 0.35f, q.rings, 12, 2.5f, true, false, 0);
        break;
    case MESH_HAIR:
        tube(m, 0.0f, q.lo[1], q.hi[2], q.hi[2] * 0.4f, q.rings, 4, 1.2f, true, true, 0);
        break;
    case MESH_WING:
        wingMesh(m, source == 58 ? 1 : 0, flat ? RIG_PLANE_DEPTH : 1.0f, 0);
        break;
    case MESH_RING:
        ringMesh(m, q, flat ? lensRim : 0, ownNormal);
        break;
    case MESH_CREST:
        crestMesh(m, q, 0);
        break;
    case MESH_CLOTH:
    case MESH_CLOTH_FLAT:
        clothMesh(m.part, g, p);
        if (skirtOf(g, source)) shapeLirelSkirt(m.part);
        if (rounded) {
            // The pelvis box that comes first for the cloth's vertex numbers
            // shrinks into the rounded hips.
            for (int v = 0; v < 8; ++v)
                for (int k = 0; k < 3; ++k)
                    m.part.vertices[size_t(v)][size_t(k)] = m.centre[size_t(k)] +
                                                            (m.part.vertices[size_t(v)][size_t(k)] - m.centre[size_t(k)]) * 0.5f;
        }
        break;
    case MESH_PILE:
        pileMesh(m, q);
        break;
    default:
        break;
    }
    if (rounded) appendPart(m.part, body, zScale);
    const int16_t own = source == 3 && rounded ? tex.chest : tex.slot[q.color];
    const bool skirt = skirtOf(g, source);
    dressPart(m.part, tex, own, skirt ? kSkirtCrease : rounded && source != 1 ? 75.0f : creaseOf(q.mesh));
    if (!ownNormal.empty()) keepNormals(m.part, ownNormal);
    // The mesh is shaped in the rig's units and written in model units.
    const float unit = rigUnit(q);
    for (Vec3& v : m.part.vertices)
        for (float& c : v) c *= unit;
    if (q.flags & RIG_TURNED) {
        // Shaped in the body's frame, written in the part's turned one.
        for (Vec3& v : m.part.vertices) v[0] = -v[0], v[2] = -v[2];
        for (Vec3& n : m.part.normals) n[0] = -n[0], n[2] = -n[2];
    }
    finishPart(m.part);
    return m.part;
}

// The first triangle of a part, with what it uses of the part's corners,
// normals and texture coordinates.
ScenePart firstTriangle(ScenePart p) {
    ScenePart one = p;
    one.vertexIndex.assign(1, p.vertexIndex[0]);
    one.colorIndex.assign(1, p.colorIndex[0]);
    one.textureIndex.assign(1, p.textureIndex[0]);
    one.vertices.clear();
    one.normals.clear();
    one.uvs.clear();
    for (size_t k = 0; k < 3; ++k) {
        one.vertices.push_back(p.vertices[size_t(p.vertexIndex[0][k])]);
        one.normals.push_back(p.normals[size_t(p.normalIndex[0][k])]);
        one.uvs.push_back(p.uvs[size_t(p.uvIndex[0][k])]);
    }
    one.vertexIndex[0] = one.normalIndex[0] = one.uvIndex[0] = Index3{0, 1, 2};
    one.normalIndex.resize(1);
    one.uvIndex.resize(1);
    finishPart(one);
    return one;
}

// ---- pictures ---------------------------------------------------------------------------

SceneTexture swatch(Rgb8 a, Rgb8 b) {
    std::vector<uint16_t> t(64);
    for (int i = 0; i < 64; ++i) t[size_t(i)] = ((i / 8 + i % 8) % 2) ? rgb555(a) : rgb555(b);
    return SceneTexture::argb(8, 8, 11, t);
}

}  // namespace

std::string fighterSceneName(int fighter, int variant) {
    if (fighter == 6 && variant == RIG_FORM2) return "pescn.bin";
    if (fighter == 6 && variant == RIG_FORM3) return "pecscn.bin";
    return std::string("p") + kDigits[fighter] + (variant == RIG_COSTUME ? "cscn.bin" : "scn.bin");
}

std::string fighterFaceName(int fighter, int variant) {
    if (fighter == 6 && variant == RIG_FORM2) return "p7c2face.bin";
    if (fighter == 6 && variant == RIG_FORM3) return "p7c3face.bin";
    return std::string("p") + kDigits[fighter] + (variant == RIG_COSTUME ? "cface.bin" : "face.bin");
}

Scene fighterScene(int fighter, int variant) {
    const Rig g = makeRig(fighter, variant);
    const FighterTextures tex = fighterTextureNumbers(g);
    Scene s;
    for (int p = 0; p < RIG_PARTS; ++p)
        if (g.part[p].mesh != MESH_NONE) s.parts.push_back(partMesh(g, p, tex));
    // Tamuron's model keeps a ring of beads as its scene part 48, the number
    // his dash attack's after-images go by; the dash attack draws them from
    // the ring's own part (`mtd[...].part` of part 49). Nothing draws part 48
    // nor the parts between the model's own and it, which each hold one
    // triangle of a bead; 48's beads are lenses of the fewest points.
    if (fighter == 3) {
        const int lensRing = rigPlanePart(g, 49);
        while (s.parts.size() + 1 < kTamuronRingImage) s.parts.push_back(firstTriangle(partMesh(g, lensRing, tex)));
        s.parts.push_back(partMesh(g, lensRing, tex, kKeptLensRim));
    }
    for (int t = 1; t <= tex.count; ++t) {
        const int16_t* slot = std::find(std::begin(tex.slot), std::end(tex.slot), int16_t(t));
        if (t == g.faceTexture) {
            s.textures.push_back(fighterFacePicture(g, FACE_IMG_NEUTRAL));
        } else if (t == g.eyeTexture) {
            s.textures.push_back(fighterEyePicture(g, EYE_IMG_NORMAL));
        } else if (t == tex.chest) {
            s.textures.push_back(fighterChestMaterial(g));
        } else if (t == tex.tones) {
            s.textures.push_back(fighterToneMaterial(g));
        } else if (slot != std::end(tex.slot)) {
            s.textures.push_back(fighterMaterial(g, int(slot - std::begin(tex.slot))));
        } else {
            s.textures.push_back(swatch(g.color[t % COL_NUM], g.color[(t + 2) % COL_NUM]));
        }
    }
    return s;
}

std::vector<SceneTexture> fighterFaceSet(int fighter, int variant) {
    const Rig g = makeRig(fighter, variant);
    std::vector<SceneTexture> frames;
    for (int i = 0; i < FACE_IMG_NUM; ++i) frames.push_back(fighterFacePicture(g, i));
    if (g.eyeTexture)
        for (int i = EYE_IMG_NORMAL; i < EYE_IMG_END; ++i) frames.push_back(fighterEyePicture(g, i));
    return frames;
}

bool writeFighterContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    auto save = [&](const std::string& name, const std::vector<uint8_t>& bytes) { return bin.save(name, bytes, err); };
    for (int f = 0; f < 13; ++f) {
        const int variants = f == 6 ? 4 : 2;
        for (int v = 0; v < variants; ++v) {
            if (!save(fighterSceneName(f, v), writeScene(fighterScene(f, v), Compression::Whole)) ||
                !save(fighterFaceName(f, v), writeMultiTexture(fighterFaceSet(f, v), Compression::Whole)))
                return false;
        }
    }
    return true;
}

}  // namespace content
