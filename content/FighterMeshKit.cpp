// The rounded shapes of the stand-in fighters' meshes.
#include "content/FighterMeshKit.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/AccessoryMesh.h"
#include "content/MeshKit.h"

namespace content {
namespace fighterkit {

// Vertices are only ever appended, never merged, so a returned index stays valid while the part
// grows; two calls with equal points give two vertices.
int Body::vertex(const Vec3& p) {
    part.vertices.push_back(p);
    return int(part.vertices.size()) - 1;
}
// The corners may come in either order, since the winding is settled by `inside`. That point must
// lie off the triangle's plane, or there is no side to face away from.
void Body::tri(int a, int b, int c, const Vec3& inside) { addFacingAway(part, a, b, c, inside, color); }
// The corners must run round the outline, as the split is along a to c; both halves take the same
// inside point.
void Body::quad(int a, int b, int c, int d, const Vec3& inside) {
    tri(a, b, c, inside);
    tri(a, c, d, inside);
}

// Only the half with a negative cosine is scaled by `front`. Where the halves meet the cosine is
// zero, so the outline stays closed. With ra 2 and front 1.5, angle 0 lies 2 along e1 and angle pi
// lies 3 the other way.
Vec3 ringPoint(const Ring& r, const Vec3& e1, const Vec3& e2, float a) {
    const float ca = std::cos(a), sa = std::sin(a);
    const float ka = ca < 0 ? r.ra * r.front : r.ra;
    return add3(r.c, add3(scale3(e1, ka * ca), scale3(e2, r.rb * sa)));
}

// A tube through the rings, n points round each, closed at either end by a
// dome (or a flat cap when `dome` is false).
void loft(Body& b, std::vector<Ring> rings, const Vec3& e1, const Vec3& e2, int n, bool capStart, bool capEnd,
          bool dome) {
    // Works out one end's extra ring and pole. The outward direction comes from the neighbouring
    // ring, so a capped tube needs at least two rings with different middles. The results are
    // returned by value because the inserts below would invalidate references into `rings`.
    auto domeRings = [&](bool start) {
        const Ring& end = start ? rings.front() : rings.back();
        const Ring& next = start ? rings[1] : rings[rings.size() - 2];
        const Vec3 d = norm3(sub3(end.c, next.c));
        const float r = (end.ra + end.rb) * 0.5f;
        std::vector<Ring> cap;
        // One ring between rim and pole is enough to look round: 0.62 out and 0.78 wide lie almost
        // on a unit circle (0.38 + 0.61 = 0.99).
        if (dome) cap.push_back({add3(end.c, scale3(d, r * 0.62f)), end.ra * 0.78f, end.rb * 0.78f, end.front});
        return std::make_pair(cap, add3(end.c, scale3(d, dome ? r : 0.0f)));
    };
    Vec3 poleStart{}, poleEnd{};
    if (capStart) {
        auto [cap, pole] = domeRings(true);
        rings.insert(rings.begin(), cap.rbegin(), cap.rend());
        poleStart = pole;
    }
    // The start cap's ring is already in front by now, but the last two rings are still the
    // caller's own, so the end direction is unaffected.
    if (capEnd) {
        auto [cap, pole] = domeRings(false);
        rings.insert(rings.end(), cap.begin(), cap.end());
        poleEnd = pole;
    }
    // Point s of ring r gets slot r * n + s; the walls and caps below rely on this layout.
    std::vector<int> v;
    for (const Ring& r : rings)
        for (int s = 0; s < n; ++s) v.push_back(b.vertex(ringPoint(r, e1, e2, 2.0f * kPi * float(s) / float(n))));
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        // Each band faces away from the middle of its own two rings, not of the whole tube, so a
        // bent tube still turns its walls outward.
        const Vec3 in = scale3(add3(rings[r].c, rings[r + 1].c), 0.5f);
        for (int s = 0; s < n; ++s) {
            // The last point joins back to the first, sharing its vertices rather than doubling
            // them along the seam.
            const int s1 = (s + 1) % n;
            b.quad(v[r * size_t(n) + size_t(s)], v[r * size_t(n) + size_t(s1)], v[(r + 1) * size_t(n) + size_t(s1)],
                   v[(r + 1) * size_t(n) + size_t(s)], in);
        }
    }
    auto close = [&](size_t r, const Vec3& pole, const Vec3& in) {
        const int p = b.vertex(pole);
        for (int s = 0; s < n; ++s) b.tri(v[r * size_t(n) + size_t(s)], v[r * size_t(n) + size_t((s + 1) % n)], p, in);
    };
    // A flat cap's pole lies in the plane of its ring, so the caps need a reference point well
    // inside the tube.
    const Vec3 mid = scale3(add3(rings.front().c, rings.back().c), 0.5f);
    if (capStart) close(0, poleStart, mid);
    if (capEnd) close(rings.size() - 1, poleEnd, mid);
}

// rx runs along x and rz along z, and a level's own cx shifts its ring along x only, which lets a
// column lean forward or back. `front` widens the -x side.
void column(Body& b, float cx, float cz, const std::vector<Level>& levels, int n, bool capTop, bool capBottom) {
    std::vector<Ring> rings;
    for (const Level& l : levels) rings.push_back({{cx + l.cx, l.y, cz}, l.rx, l.rz, l.front});
    // Rings run from the top down: the start cap is the top.
    loft(b, rings, kX, kZ, n, capTop, capBottom);
}

void ellipsoid(Body& b, const Vec3& c, float rx, float ry, float rz, int n, int m) {
    std::vector<Ring> rings;
    // The poles are left out of the rings, where the radius would be zero. With m = 4 the rings
    // lie at latitudes 45, 0 and -45 degrees; m must be at least 2.
    for (int j = 1; j < m; ++j) {
        const float la = kPi / 2 - kPi * float(j) / float(m);
        rings.push_back({{c[0], c[1] + ry * std::sin(la), c[2]}, rx * std::cos(la), rz * std::cos(la)});
    }
    std::vector<int> v;
    for (const Ring& r : rings)
        for (int s = 0; s < n; ++s) v.push_back(b.vertex(ringPoint(r, kX, kZ, 2.0f * kPi * float(s) / float(n))));
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < n; ++s) {
            const int s1 = (s + 1) % n;
            b.quad(v[r * size_t(n) + size_t(s)], v[r * size_t(n) + size_t(s1)], v[(r + 1) * size_t(n) + size_t(s1)],
                   v[(r + 1) * size_t(n) + size_t(s)], c);
        }
    // A single vertex closes each end in a fan. The shape is convex, so its centre serves as the
    // inside point for every triangle.
    const int top = b.vertex({c[0], c[1] + ry, c[2]}), bottom = b.vertex({c[0], c[1] - ry, c[2]});
    const size_t last = rings.size() - 1;
    for (int s = 0; s < n; ++s) {
        b.tri(v[size_t(s)], v[size_t((s + 1) % n)], top, c);
        b.tri(v[last * size_t(n) + size_t(s)], v[last * size_t(n) + size_t((s + 1) % n)], bottom, c);
    }
}

// A cone from a base centre along `dir`, n sides.
void spike(Body& b, const Vec3& base, const Vec3& dir, float r, int n) {
    // The length of `dir` is the cone's height; only its direction goes into the frame.
    const Vec3 d = norm3(dir);
    // Crossing with y would vanish for a nearly upright cone, so x takes over there: dir (0, 2, 0)
    // gives d[1] = 1 and uses x.
    Vec3 e1 = norm3(cross3(d, std::fabs(d[1]) < 0.9f ? kY : kX));
    const Vec3 e2 = cross3(d, e1);
    const int tip = b.vertex(add3(base, dir));
    std::vector<int> v;
    for (int s = 0; s < n; ++s) {
        const float a = 2.0f * kPi * float(s) / float(n);
        v.push_back(b.vertex(add3(base, add3(scale3(e1, r * std::cos(a)), scale3(e2, r * std::sin(a))))));
    }
    for (int s = 0; s < n; ++s) b.tri(v[size_t(s)], v[size_t((s + 1) % n)], tip, base);
    // The base fan must face away from the tip, so its reference point lies on the tip's side: 0.2
    // r back, then 2 r forward, which is 1.8 r above the base.
    const Vec3 under = sub3(base, scale3(d, 0.2f * r));
    for (int s = 1; s + 1 < n; ++s) b.tri(v[0], v[size_t(s)], v[size_t(s + 1)], add3(under, scale3(d, 2 * r)));
}

// A tapered tube along a bent path (locks, tails, fingers).
void strand(Body& b, const std::vector<Vec3>& path, float r0, float r1, int n) {
    std::vector<Ring> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        // The path needs at least two points, or this divides by zero.
        const float t = float(i) / float(path.size() - 1);
        const float r = r0 + (r1 - r0) * t;
        rings.push_back({path[i], r, r});
    }
    // A frame across the path's overall direction.
    const Vec3 d = norm3(sub3(path.back(), path.front()));
    // One frame serves every ring, so the rings stay parallel and the tube does not twist, but it
    // gets thinner where the path turns far from the line between its ends. Those ends must not
    // coincide.
    const Vec3 e1 = norm3(cross3(d, std::fabs(d[1]) < 0.9f ? kY : kX));
    const Vec3 e2 = cross3(d, e1);
    loft(b, rings, e1, e2, n, true, true);
}

Vec2 toneUv(int band, float tone) {
    const float t = std::clamp((tone - kToneLow) / (kToneHigh - kToneLow), 0.0f, 1.0f);
    // Each band 8 texels high, its shades along 56 of its 64 texels (a
    // margin at either end, as the picture wraps).
    return {(4.0f + 56.0f * t) * 4.0f, (float(band) * 8.0f + 4.0f) * 4.0f};
}

void toneTriangles(Body& b, size_t first, int band, const ToneOf& tone, size_t end) {
    ScenePart& part = b.part;
    // Triangles added since the last toning get placeholder entries, so both lists match the
    // triangle list before they are indexed.
    part.uvIndex.resize(part.vertexIndex.size(), Index3{-1, -1, -1});
    part.textureIndex.resize(part.vertexIndex.size(), 0);
    if (end == 0 || end > part.vertexIndex.size()) end = part.vertexIndex.size();
    for (size_t t = first; t < end; ++t) {
        const Index3& v = part.vertexIndex[t];
        const Vec3 &a = part.vertices[size_t(v[0])], &bb = part.vertices[size_t(v[1])], &c = part.vertices[size_t(v[2])];
        // The normal is read from the winding, so it points outward only because `tri` has already
        // turned the triangle.
        const Vec3 n = norm3(cross3(sub3(bb, a), sub3(c, a)));
        part.textureIndex[t] = kToneTexture;
        for (int k = 0; k < 3; ++k) {
            part.uvs.push_back(toneUv(band, tone(part.vertices[size_t(v[size_t(k)])], n)));
            // Each corner gets a UV of its own, three a triangle, and the index is 16 bits wide: a
            // part must stay within 32768 UVs.
            part.uvIndex[t][size_t(k)] = int16_t(part.uvs.size() - 1);
        }
    }
}

// The shade depends on the vertex alone, so triangles sharing a vertex agree there and the shading
// runs smoothly across their edge, where a shade taken from the normal could break.
void toneCorners(Body& b, size_t first, int band, const std::function<float(int vertex)>& tone, size_t end) {
    ScenePart& part = b.part;
    part.uvIndex.resize(part.vertexIndex.size(), Index3{-1, -1, -1});
    part.textureIndex.resize(part.vertexIndex.size(), 0);
    if (end == 0 || end > part.vertexIndex.size()) end = part.vertexIndex.size();
    for (size_t t = first; t < end; ++t) {
        part.textureIndex[t] = kToneTexture;
        for (int k = 0; k < 3; ++k) {
            part.uvs.push_back(toneUv(band, tone(part.vertexIndex[t][size_t(k)])));
            part.uvIndex[t][size_t(k)] = int16_t(part.uvs.size() - 1);
        }
    }
}

}  // namespace fighterkit
}  // namespace content
