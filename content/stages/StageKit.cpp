// The kit every stand-in stage is built with: the parts most stages have (a
// sky, a flat or rising ground, a horizon band, ruined walls on an arc,
// glowing stars), the shapes the stages share (tubes, rocks, crags, trees,
// buildings, columns, arches, mountains, glows, bands, specks and stars) and
// what a stage's texture animation needs (the frames its scripts name, frame 0
// put in place).
#include "content/stages/StageKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/ContentShared.h"
#include "content/StagePaint.h"

namespace content::stagekit {

// ---- the parts most stages have ---------------------------------------------------------------

paint::SkyStyle skyStyle(Rgba horizon, Rgba middle, Rgba zenith, int seed) {
    // The fields not set here keep SkyStyle's own defaults, and the builders below rely on that:
    // each one starts from the simpler one and sets only what it adds.
    paint::SkyStyle s{horizon, middle, zenith};
    s.seed = seed;
    return s;
}

paint::SkyStyle cloudySky(Rgba horizon, Rgba middle, Rgba zenith, float clouds, Rgba cloud, int seed) {
    paint::SkyStyle s = skyStyle(horizon, middle, zenith, seed);
    s.clouds = clouds;
    s.cloud = cloud;
    return s;
}

paint::SkyStyle glowingSky(Rgba horizon, Rgba middle, Rgba zenith, float clouds, Rgba cloud, float glowBand, Rgba glow,
                           int seed) {
    paint::SkyStyle s = cloudySky(horizon, middle, zenith, clouds, cloud, seed);
    s.glowBand = glowBand;
    s.glow = glow;
    return s;
}

// Takes the style by value and returns the changed copy, so it can wrap the result of any of the
// three builders above without touching the caller's style.
paint::SkyStyle withAurora(paint::SkyStyle s, float aurora, Rgba colour) {
    s.aurora = aurora;
    s.auroraColour = colour;
    return s;
}

void wear(Mesh& m, const Look& look) {
    // A texture number of 0 or more wins over the material, so 0 itself counts as a texture. The
    // material branch leaves texture and fixedBrightness as they are, so this expects a fresh
    // mesh, as Stage::part hands out, and not one that has already worn an animated look.
    if (look.texture >= 0) {
        m.texture = look.texture;
        m.fixedBrightness = 1.0f;
    } else {
        m.material = look.material;
    }
}

void skyPart(Stage& st, int n, const Look& look, const Dome& dome) {
    st.part(n, [&](Mesh& m) {
        wear(m, look);
        m.skyDome({0, 0, 0}, dome.r, dome.lowLat, 90, 24, dome.rings, dome.uRepeats);
        // The specks go in after the dome because starSpecks puts back texture and material but
        // leaves fixedBrightness at 1, which would otherwise carry over to the dome.
        if (dome.stars > 0) starSpecks(m, {0, 0, 0}, dome.r, dome.stars, dome.starSeed, dome.starMinLat);
    });
}

void groundPart(Stage& st, int n, const Look& look, float tile, float half, float y, int cells,
                const std::function<float(float, float)>& relief) {
    st.part(n, [&](Mesh& m) {
        wear(m, look);
        m.tile = tile;
        // The square runs from -half to half on both axes, so a cell is 2 * half / cells wide:
        // half 1450 with 12 cells gives cells of about 242. Relief finer than a cell is lost
        // between the grid points.
        m.ground(-half, -half, half, half, y, cells, relief);
    });
}

void bandPart(Stage& st, int n, const Look& look, float r, float y0, float y1, int sides, float uRepeats) {
    st.part(n, [&](Mesh& m) {
        wear(m, look);
        band(m, {0, 0, 0}, r, y0, y1, sides, uRepeats);
    });
}

void ruinedWallPart(Stage& st, int n, int stoneMat, float y, const WallArc& arc) {
    st.part(n, [&](Mesh& m) {
        m.material = stoneMat;
        m.tile = 40;
        for (int i = 0; i < arc.count; ++i) {
            const float a = arc.fromDeg + float(i) * arc.stepDeg;
            // This is half the block's height, because boxTurned gets half sizes. With baseH 20,
            // varH 10 and a hash of 0.5, h is 25 and the wall is 50 high.
            const float h = arc.baseH + arc.varH * hash01(i, 0, arc.seed);
            // The centre is lifted by h so that the foot of every block rests at y whatever its
            // height. The turn follows the block's angle on the arc to keep its broad side toward
            // the centre.
            m.boxTurned(add3(onRing(arc.r, a, y), {0, h, 0}), {arc.halfW, h, arc.halfD}, -a + 90);
        }
    });
}

void starGlowPart(Stage& st, int n, int glowMat, int count, float lowElev, float size, int seed) {
    st.part(n, [&](Mesh& m) {
        m.material = glowMat;
        for (int i = 0; i < count; ++i) {
            // The hash's second argument picks separate random values for angle and elevation;
            // sharing one would line the stars up along a curve. With lowElev 10 and a hash of
            // 0.5, e is 40 degrees.
            const float a = 360.0f * hash01(i, 0, seed), e = lowElev + 60 * hash01(i, 1, seed);
            // The distance over the ground shrinks as the star climbs, so each star stays exactly
            // 1300 from the origin: at 40 degrees it is about 996 out and 836 up. The negated
            // direction of p then faces the glow back at the origin.
            const float flat = 1300 * std::cos(e * kRad);
            const Vec3 p = {flat * std::cos(a * kRad), 1300 * std::sin(e * kRad), flat * std::sin(a * kRad)};
            glowQuad(m, p, size, size, scale3(norm3(p), -1));
        }
    });
}

std::function<float(float, float)> risingRim(float flat, float slope, float scale, int seed, float bias) {
    // Captures by value, since the returned function outlives this call's arguments.
    return [=](float x, float z) {
        const float d = std::sqrt(x * x + z * z);
        // The rise starts from zero at d = flat, so there is no step at the rim. With flat 300,
        // slope 0.5, bias 0.2 and noise 0.4, a point 500 out rises 200 * 0.5 * 0.6 = 60. A bias of
        // 0 lets the ground sink back to level wherever the noise is 0. The scale divides, so it
        // must not be 0.
        return d > flat ? (d - flat) * slope * (bias + fractalNoise(x / scale, z / scale, 2, seed)) : 0.0f;
    };
}

// ---- shapes -----------------------------------------------------------------------------------

Vec3 perpendicular(const Vec3& d) {
    // Crossing d with an axis nearly parallel to it gives a vector close to zero that has no
    // usable direction, so a steep d is crossed with x instead of y. The 0.9 limit assumes d has
    // unit length; it then switches within about 26 degrees of the vertical.
    const Vec3 a = std::fabs(d[1]) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return norm3(cross3(d, a));
}

// A tube from a to b of radius r (n sides), capped.
void beam(Mesh& m, const Vec3& a, const Vec3& b, float r, int n, bool caps) {
    // The ends must differ, as the axis comes from b - a.
    const Vec3 d = norm3(sub3(b, a));
    // d and u are unit vectors at right angles, so v is one too and needs no norm3; u and v span
    // the tube's round section.
    const Vec3 u = perpendicular(d), v = cross3(d, u);
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
        const Vec3 o0 = add3(scale3(u, r * std::cos(a0)), scale3(v, r * std::sin(a0)));
        const Vec3 o1 = add3(scale3(u, r * std::cos(a1)), scale3(v, r * std::sin(a1)));
        // The sum of two neighbouring offsets points through the middle of the side between them,
        // which is the way that side faces.
        const Vec3 out = add3(o0, o1);
        m.quad(add3(a, o0), add3(a, o1), add3(b, o1), add3(b, o0), out);
        if (caps) {
            // Each cap is a fan round the end point, one triangle per side, facing away from the
            // tube along its axis.
            m.tri(a, add3(a, o0), add3(a, o1), scale3(d, -1));
            m.tri(b, add3(b, o0), add3(b, o1), d);
        }
    }
}

// An irregular rock round c: radii (rx, ry, rz), noise by seed.
void rockBlob(Mesh& m, const Vec3& c, const Vec3& r, int seed, int n, int rings) {
    auto pt = [&](int i, int j) {
        // Row j runs from the bottom pole to the top one: with 4 rings the latitudes are -90, -45,
        // 0, 45 and 90 degrees.
        const float la = (-90.0f + 180.0f * float(j) / float(rings)) * kRad;
        // The wrap makes column n the same as column 0, here and in the hash below, so the rock
        // closes without a seam.
        const float lo = 2 * kPi * float(i % n) / float(n);
        // Radii vary between 0.75 and 1.25 of the given ones, but not at the poles: there every
        // column must give the same point, and a different k for each would split the pole into
        // several heights.
        const float k = (j == 0 || j == rings) ? 1.0f : 0.75f + 0.5f * hash01(i % n, j, seed);
        return add3(c, {r[0] * k * std::cos(la) * std::cos(lo), r[1] * k * std::sin(la), r[2] * k * std::cos(la) * std::sin(lo)});
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < n; ++i) {
            const Vec3 a = pt(i, j), b = pt(i + 1, j), cc = pt(i + 1, j + 1), d = pt(i, j + 1);
            const Vec3 mid = scale3(add3(add3(a, b), add3(cc, d)), 0.25f);
            const Vec3 out = sub3(mid, c);
            // In the bottom row a and b are the same pole point, and in the top row cc and d are,
            // so these rows take triangles rather than quads with a side of no length. This needs
            // at least 2 rings; with 1, both rows of points would be poles.
            if (j == 0)
                m.tri(a, cc, d, out);
            else if (j == rings - 1)
                m.tri(a, b, cc, out);
            else
                m.quad(a, b, cc, d, out);
        }
}

// A spiky crag: a prism narrowing to a point, leaning.
void crag(Mesh& m, const Vec3& base, float r, float h, int seed) {
    const int n = 5;
    // The tip leans by up to half the radius along x and z. The crag keeps whatever material the
    // mesh already has.
    const Vec3 tip = add3(base, {r * (hash01(seed, 1, 7) - 0.5f), h, r * (hash01(seed, 2, 7) - 0.5f)});
    for (int i = 0; i < n; ++i) {
        const float a0 = (360.0f * float(i) / float(n) + 30.0f * hash01(seed, i, 3)) * kRad;
        // The jitter is looked up by (i + 1) % n so that this corner matches the next side's first
        // corner, including where the last side meets the first. At up to 30 degrees against a
        // step of 72, corners cannot change places.
        const float a1 = (360.0f * float(i + 1) / float(n) + 30.0f * hash01(seed, (i + 1) % n, 3)) * kRad;
        const Vec3 b0 = add3(base, {r * std::cos(a0), 0, r * std::sin(a0)});
        const Vec3 b1 = add3(base, {r * std::cos(a1), 0, r * std::sin(a1)});
        const Vec3 mid = add3(base, {r * std::cos((a0 + a1) / 2), h * 0.3f, r * std::sin((a0 + a1) / 2)});
        // The raised 0.3 * h cancels in the subtraction, so each side is given a purely horizontal
        // facing, however tall the crag is.
        m.tri(b0, b1, tip, sub3(mid, add3(base, {0, h * 0.3f, 0})));
    }
}

// A pine: a trunk and stacked cones.
void pine(Mesh& m, const Vec3& base, float h, int foliageMat, int trunkMat, int snowMat) {
    m.material = trunkMat;
    m.prism(base, h * 0.05f, h * 0.04f, h * 0.25f, 5, false, false);
    for (int k = 0; k < 3; ++k) {
        // The cones overlap so that no gap shows between them: for h = 100 they span 20 to 62, 45
        // to 87 and 70 to 112. The tip therefore stands 12 percent above h, and the trunk's open
        // top at 25 is hidden in the lowest cone.
        const float y0 = h * (0.2f + 0.25f * float(k)), r = h * (0.3f - 0.07f * float(k));
        m.material = (snowMat >= 0 && k == 2) ? snowMat : foliageMat;
        m.prism(add3(base, {0, y0, 0}), r, 0.0f, h * 0.42f, 7, true, false, float(k) * 20.0f);
    }
}

// A round tree: trunk and a ball of leaves.
void roundTree(Mesh& m, const Vec3& base, float h, int foliageMat, int trunkMat, int seed) {
    m.material = trunkMat;
    m.prism(base, h * 0.06f, h * 0.05f, h * 0.5f, 5, false, false);
    m.material = foliageMat;
    // For h = 100 the ball reaches from 33 to 97, so it covers the trunk's open top at 50.
    rockBlob(m, add3(base, {0, h * 0.65f, 0}), {h * 0.35f, h * 0.32f, h * 0.35f}, seed, 7, 4);
}

// Crossed upright sprites (both sides drawn).
void crossed(Mesh& m, const Vec3& base, float w, float h) {
    // The old value is put back at the end, so a caller that already draws both sides keeps doing
    // so.
    const bool two = m.twoSided;
    m.twoSided = true;
    m.sprite(base, w, h, {0, 0, -1});
    m.sprite(base, w, h, {1, 0, 0});
    m.twoSided = two;
}

// A building: walls (the wall material), a flat roof, optional setbacks.
void building(Mesh& m, float x, float z, float y0, float w, float d, float h, int wallMat, int roofMat,
              int setbacks) {
    float cw = w, cd = d, y = y0, ch = h;
    for (int s = 0; s <= setbacks; ++s) {
        // Without setbacks one tier takes the full height. Otherwise the first takes 60 percent
        // and the rest share 40 equally, so the tiers add up to h: h = 100 with 2 setbacks gives
        // 60, 20 and 20. The outer test also keeps the division away from 0.
        const float seg = setbacks ? ch * (s == 0 ? 0.6f : 0.4f / float(setbacks)) : ch;
        m.material = wallMat;
        const Vec3 lo = {x - cw / 2, y, z - cd / 2}, hi = {x + cw / 2, y + seg, z + cd / 2};
        m.quad({lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]}, {0, 0, -1});
        m.quad({lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}, {0, 0, 1});
        m.quad({lo[0], lo[1], lo[2]}, {lo[0], hi[1], lo[2]}, {lo[0], hi[1], hi[2]}, {lo[0], lo[1], hi[2]}, {-1, 0, 0});
        m.quad({hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {hi[0], hi[1], hi[2]}, {hi[0], lo[1], hi[2]}, {1, 0, 0});
        m.material = roofMat;
        // Every tier gets a whole roof, since the narrower tier above leaves a ledge of it in
        // view. No floor is drawn.
        m.quad({lo[0], hi[1], lo[2]}, {hi[0], hi[1], lo[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}, {0, 1, 0});
        y += seg;
        // Each tier is 0.72 as wide as the one under it, so a third tier is about 0.52 of w.
        cw *= 0.72f;
        cd *= 0.72f;
    }
}

// A classical column: base, shaft, capital.
void column(Mesh& m, const Vec3& base, float r, float h, int stoneMat) {
    m.material = stoneMat;
    m.box({base[0] - r * 1.4f, base[1], base[2] - r * 1.4f}, {base[0] + r * 1.4f, base[1] + r * 0.6f, base[2] + r * 1.4f});
    // The shaft starts on top of the base block and ends where the capital begins: with r = 10 and
    // h = 100 the three span 0 to 6, 6 to 92 and 92 to 100. Its ends need no caps because both
    // blocks are wider. h must be more than 1.4 * r, or the shaft has no height.
    m.prism(add3(base, {0, r * 0.6f, 0}), r, r * 0.88f, h - r * 1.4f, 10, false, false);
    m.box({base[0] - r * 1.5f, base[1] + h - r * 0.8f, base[2] - r * 1.5f}, {base[0] + r * 1.5f, base[1] + h, base[2] + r * 1.5f});
}

// An arch in the x-y plane at z, spanning x0..x1, from y0 with a round top.
void arch(Mesh& m, float x0, float x1, float y0, float legH, float z, float thick, float depth) {
    // x0..x1 is the clear opening; the legs stand outside it. From -50 to 50 with legH 80 and
    // thick 10, the opening is 130 high in the middle and the whole arch 120 wide and 140 high.
    const float cx = (x0 + x1) / 2, r = (x1 - x0) / 2;
    m.box({x0 - thick, y0, z - depth / 2}, {x0, y0 + legH, z + depth / 2});
    m.box({x1, y0, z - depth / 2}, {x1 + thick, y0 + legH, z + depth / 2});
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        // The half circle runs from the x1 leg over to the x0 leg. At both ends its inner and
        // outer radii meet the leg's two edges, so the curve sits on the legs without a step.
        const float a0 = kPi * float(i) / float(n), a1 = kPi * float(i + 1) / float(n);
        auto p = [&](float a, float rr, float dz) { return Vec3{cx + rr * std::cos(a), y0 + legH + rr * std::sin(a), z + dz}; };
        const float ri = r, ro = r + thick, h = depth / 2;
        m.quad(p(a0, ri, -h), p(a1, ri, -h), p(a1, ro, -h), p(a0, ro, -h), {0, 0, -1});
        m.quad(p(a0, ri, h), p(a1, ri, h), p(a1, ro, h), p(a0, ro, h), {0, 0, 1});
        const float am = (a0 + a1) / 2;
        m.quad(p(a0, ro, -h), p(a1, ro, -h), p(a1, ro, h), p(a0, ro, h), {std::cos(am), std::sin(am), 0});
        m.quad(p(a0, ri, -h), p(a1, ri, -h), p(a1, ri, h), p(a0, ri, h), {-std::cos(am), -std::sin(am), 0});
    }
}

// A mountain: a jagged cone with a snowy (or other) cap.
void mountain(Mesh& m, const Vec3& base, float r, float h, int seed, int rockMat, int capMat) {
    // The side count, the angle jitter and the radius factor must stay the same as in
    // mountainFoot, or the two rings no longer meet.
    const int n = 7;
    const Vec3 tip = add3(base, {r * 0.1f * (hash01(seed, 0, 5) - 0.5f), h, 0});
    std::vector<Vec3> ring, mid;
    for (int i = 0; i < n; ++i) {
        const float a = (360.0f * float(i) / float(n) + 25.0f * hash01(seed, i, 1)) * kRad;
        const float k = 0.8f + 0.4f * hash01(seed, i, 2);
        ring.push_back(add3(base, {r * k * std::cos(a), 0, r * k * std::sin(a)}));
        // Uses the same angle and k as the base corner, so the ridges run straight up. The cap
        // covers the top 32 percent: for h = 300 it begins at 204.
        mid.push_back(add3(base, {r * 0.35f * k * std::cos(a), h * 0.68f, r * 0.35f * k * std::sin(a)}));
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vec3 out = sub3(scale3(add3(ring[size_t(i)], ring[size_t(j)]), 0.5f), base);
        m.material = rockMat;
        // The upward push tilts the facing above the horizontal, and the cap's larger push below
        // tilts it further. Both depend on r alone, so a taller mountain does not get flatter
        // facings.
        m.quad(ring[size_t(i)], ring[size_t(j)], mid[size_t(j)], mid[size_t(i)], add3(out, {0, r * 0.5f, 0}));
        m.material = capMat;
        m.tri(mid[size_t(i)], mid[size_t(j)], tip, add3(out, {0, r * 0.8f, 0}));
    }
}

// The foot of `mountain` (same base, radius and seed) reaching `depth` below its
// base: its base ring, widening down to a third more, in rock.
void mountainFoot(Mesh& m, const Vec3& base, float r, float depth, int seed, int rockMat) {
    const int n = 7;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < n; ++i) {
        const float a = (360.0f * float(i) / float(n) + 25.0f * hash01(seed, i, 1)) * kRad;
        // Same formula and hash arguments as in mountain, so the top ring falls exactly on that
        // mountain's base corners.
        const float k = 0.8f + 0.4f * hash01(seed, i, 2);
        top.push_back(add3(base, {r * k * std::cos(a), 0, r * k * std::sin(a)}));
        bottom.push_back(add3(base, {1.35f * r * k * std::cos(a), -depth, 1.35f * r * k * std::sin(a)}));
    }
    m.material = rockMat;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // The top ring lies at the height of base, so this direction is horizontal.
        const Vec3 out = sub3(scale3(add3(top[size_t(i)], top[size_t(j)]), 0.5f), base);
        m.quad(bottom[size_t(i)], bottom[size_t(j)], top[size_t(j)], top[size_t(i)], out);
    }
}

// Points on a ring (for scattering).
Vec3 onRing(float r, float deg, float y) { return {r * std::cos(deg * kRad), y, r * std::sin(deg * kRad)}; }

// A soft glow: a flat quad facing `out` with an alpha glow material (both sides).
void glowQuad(Mesh& m, const Vec3& c, float w, float h, const Vec3& out) {
    const bool two = m.twoSided;
    m.twoSided = true;
    // When out is nearly vertical, crossing it with the y axis would leave almost nothing, so z is
    // used instead. In the usual case up then has a positive y and the picture stands upright.
    const Vec3 side = norm3(cross3(std::fabs(out[1]) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0}, out));
    const Vec3 up = norm3(cross3(out, side));
    const Vec3 a = add3(c, add3(scale3(side, -w / 2), scale3(up, -h / 2)));
    const Vec3 b = add3(c, add3(scale3(side, w / 2), scale3(up, -h / 2)));
    const Vec3 cc = add3(c, add3(scale3(side, w / 2), scale3(up, h / 2)));
    const Vec3 d = add3(c, add3(scale3(side, -w / 2), scale3(up, h / 2)));
    // The coordinates stop 0.01 short of the picture's edges, and v runs from 0.99 at the bottom
    // to 0.01 at the top.
    m.quadUV(a, b, cc, d, out, {0.01f, 0.99f}, {0.99f, 0.99f}, {0.99f, 0.01f}, {0.01f, 0.01f});
    m.twoSided = two;
}

// A vertical band round the centre (a horizon glow or an aurora curtain):
// inward faces, texture u around, v over the height (0 at the top).
void band(Mesh& m, const Vec3& c, float r, float y0, float y1, int n, float uRepeats) {
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
        const Vec3 p0 = add3(c, {r * std::cos(a0), y0, r * std::sin(a0)}), p1 = add3(c, {r * std::cos(a1), y0, r * std::sin(a1)});
        const Vec3 q0 = add3(p0, {0, y1 - y0, 0}), q1 = add3(p1, {0, y1 - y0, 0});
        // u keeps growing to uRepeats on the last side instead of wrapping to 0, which would
        // squeeze the picture backwards across that side. With 24 sides and 6 repeats each side
        // shows a quarter of the picture. A whole number of repeats is needed for the seam to
        // match.
        const float u0 = uRepeats * float(i) / float(n), u1 = uRepeats * float(i + 1) / float(n);
        const Vec3 in = {-std::cos((a0 + a1) / 2), 0, -std::sin((a0 + a1) / 2)};
        m.quadUV(p0, p1, q1, q0, in, {u0, 0.99f}, {u1, 0.99f}, {u1, 0.01f}, {u0, 0.01f});
    }
}

// Loose triangles scattered in a box (embers, bubbles, stars), each facing -z
// and +x alike (both sides drawn).
void specks(Mesh& m, const Vec3& lo, const Vec3& hi, int count, float size, int seed) {
    const bool two = m.twoSided;
    m.twoSided = true;
    for (int i = 0; i < count; ++i) {
        const Vec3 p = {lo[0] + (hi[0] - lo[0]) * hash01(i, 1, seed), lo[1] + (hi[1] - lo[1]) * hash01(i, 2, seed),
                        lo[2] + (hi[2] - lo[2]) * hash01(i, 3, seed)};
        // Between half and one and a half times size; a speck is 2 * s wide and 1.6 * s high.
        const float s = size * (0.5f + hash01(i, 4, seed));
        const float a = hash01(i, 5, seed) * 2 * kPi;
        // Each speck gets a random heading about the vertical. The 0.3 tips the given facing
        // upward, while the triangle itself stands upright, its base level and its point straight
        // above p.
        const Vec3 out = {std::cos(a), 0.3f, std::sin(a)};
        const Vec3 side = norm3(cross3({0, 1, 0}, out));
        m.triUV(add3(p, scale3(side, -s)), add3(p, scale3(side, s)), add3(p, {0, s * 1.6f, 0}), out, {0.1f, 0.9f},
                {0.9f, 0.9f}, {0.5f, 0.1f});
    }
    m.twoSided = two;
}

// Stars: small bright triangles on the inside of the sky dome (a picture's
// texels would be drawn many pixels wide).
void starSpecks(Mesh& m, const Vec3& c, float r, int count, int seed, float minLat) {
    const int16_t tex = m.texture;
    const int mat = m.material;
    // No texture and no material, so the triangles show the plain colour set for each star below.
    m.texture = 0;
    m.material = -1;
    m.fixedBrightness = 1.0f;
    for (int i = 0; i < count; ++i) {
        const float lo = 2 * kPi * hash01(i, 0, seed);
        // Picks the sine of the latitude evenly, not the latitude, because equal steps in height
        // cover equal areas of a sphere; even latitudes would crowd the stars at the zenith. With
        // minLat 8 a hash of 0.5 gives about 35 degrees, not 49.
        const float la = std::asin(std::sin(minLat * kRad) + (1.0f - std::sin(minLat * kRad)) * hash01(i, 1, seed));
        const Vec3 dir = {std::cos(la) * std::cos(lo), std::sin(la), std::cos(la) * std::sin(lo)};
        // The stars sit 2 percent inside the dome to stay in front of its picture: at radius 1450
        // they are at 1421. A value much nearer 1 would fail, since the dome's flat sides cut
        // inside the radius; halfway along one of 24 sides that is already cos 7.5 degrees, about
        // 0.991.
        const Vec3 p = add3(c, scale3(dir, r * 0.98f));
        const Vec3 u = perpendicular(dir), v = cross3(dir, u);
        const float size = r * (0.0016f + 0.0022f * hash01(i, 2, seed));
        const uint8_t b = uint8_t(170 + 85 * hash01(i, 3, seed));
        // The blue tint is clamped before the cast, as 250 + 20 would wrap round to 14 in a byte.
        m.colour = {b, b, uint8_t(std::min(255, int(b) + 20))};
        m.tri(add3(p, scale3(u, size)), add3(p, scale3(v, size)), add3(p, scale3(add3(u, v), -size * 0.7f)), scale3(dir, -1));
    }
    m.texture = tex;
    m.material = mat;
}

// The frames a script names, in order (its loop's frames once each).
std::vector<int> scriptFrames(const TEX_ANIM_SCRIPT* script) {
    std::vector<int> out;
    // Starts at 1 because entry 0 holds the texture the script animates, which placeAnimated
    // reads. The limit of 256 ends the walk if neither a jump nor a stop turns up before it.
    for (int i = 1; i < 256 && script[i].value != TEX_ANIM_JUMP && script[i].value != TEX_ANIM_STOP; ++i)
        if (script[i].value > 2000 && std::find(out.begin(), out.end(), script[i].value) == out.end())
            out.push_back(script[i].value);
    return out;
}

// Puts frame 0 of each animated texture at its reserved number.
void placeAnimated(Stage& st, const TEX_ANIM_SCRIPT* const* scripts, const FramePainter& frame,
                   const std::vector<bool>& alpha) {
    // The list ends at a null entry, and a null list places nothing.
    for (int k = 0; scripts && scripts[k]; ++k) {
        // Script numbers are 2000 above the bank's, so 2005 stands for texture 5. The target also
        // indexes alpha, which therefore needs at least target + 1 entries.
        const int target = scripts[k][0].value - 2000;
        // The count can be 0 for a script that names no frames, so a painter that divides by it
        // has to guard against that, as bg14Frame does with std::max.
        const int n = int(scriptFrames(scripts[k]).size());
        st.bank.place(target, frame(target, 0, n), alpha[size_t(target)]);
    }
}

}  // namespace content::stagekit
