// The stand-in fighters' hands.
#include "content/FighterHands.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/MeshKit.h"
#include "state/records.h"

namespace content {

using namespace standin;
using namespace fighterkit;

namespace {

// Who fights in gloves (or gauntlets): their hands are the accent colour, the
// others' their skin.
constexpr bool kGloved[FIGHTER_NUM] = {
    true,   // Ravo
    true,   // Solen: gloves of frost
    true,   // Dorak
    false,  // Tamuron
    true,   // Vorlash
    false,  // Lirel
    false,  // Ondrei
    true,   // Zhal
    true,   // Brond
    true,   // Ikarumi
    false,  // Nessa
    true,   // Fenro
    true,   // Ylvane
};

// A digit: a four-sided tube along the path, its flat sides facing `across`
// and the way across that, tapering from r0 to r1 (its thickness `depth`
// times its width), closed at its end by a blunt point unless `open` (a curled
// finger's end pressed into the palm); its start lies inside the palm.
void handDigit(Body& b, const std::vector<Vec3>& path, const Vec3& across, float r0, float r1, float depth, bool open = false) {
    std::vector<int> ring;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 d = norm3(sub3(path[std::min(i + 1, path.size() - 1)], path[i == 0 ? 0 : i - 1]));
        const Vec3 e1 = norm3(sub3(across, scale3(d, dot3(across, d))));
        const Vec3 e2 = cross3(d, e1);
        const float r = r0 + (r1 - r0) * float(i) / float(path.size() - 1);
        for (int s = 0; s < 4; ++s) {
            const float a = kPi * 0.5f * float(s) + kPi * 0.25f;
            ring.push_back(b.vertex(add3(path[i], add3(scale3(e1, r * std::cos(a)), scale3(e2, r * depth * std::sin(a))))));
        }
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 in = scale3(add3(path[i], path[i + 1]), 0.5f);
        for (int s = 0; s < 4; ++s) {
            const int s1 = (s + 1) % 4;
            b.quad(ring[i * 4 + size_t(s)], ring[i * 4 + size_t(s1)], ring[(i + 1) * 4 + size_t(s1)], ring[(i + 1) * 4 + size_t(s)], in);
        }
    }
    if (open) return;
    const Vec3 d = norm3(sub3(path.back(), path[path.size() - 2]));
    const int tip = b.vertex(add3(path.back(), scale3(d, r1 * 0.9f)));
    const size_t last = (path.size() - 1) * 4;
    for (int s = 0; s < 4; ++s) b.tri(ring[last + size_t(s)], ring[last + size_t((s + 1) % 4)], tip, path.back());
}

// The palm (or the back of a fist): a six-sided block through the levels from
// the wrist down, its end closed flat.
void handPalm(Body& b, float cx, const std::vector<Level>& levels) {
    std::vector<Ring> rings;
    for (const Level& l : levels) rings.push_back({{cx, l.y, 0.0f}, l.rx, l.rz});
    loft(b, rings, kX, kZ, 6, false, true, false);
}

// A curled finger or the fist's thumb: a five-sided tube along the path
// (smooth-shaded, so it reads round), a flat side out (away from `centre`)
// and an edge toward it, half `wide` across and `r0` to `r1` out from its
// path, closed at its end by a blunt point unless `open`. Its corners take the
// shades of `band` (the first segment's of `firstBand`) by their place.
void fistDigit(Body& b, const std::vector<Vec3>& path, const Vec3& centre, float wide, float r0, float r1, bool open, int band,
               int firstBand, const std::function<float(const Vec3&)>& tone) {
    constexpr int n = 5;
    std::vector<int> ring;
    float turn = 0.0f;  // which way round the rings go: set by the first, kept along the path
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 d = norm3(sub3(path[std::min(i + 1, path.size() - 1)], path[i == 0 ? 0 : i - 1]));
        const Vec3 e1 = norm3(sub3(kX, scale3(d, dot3(kX, d))));
        if (i == 0) turn = dot3(cross3(d, e1), sub3(path[0], centre)) < 0.0f ? -1.0f : 1.0f;
        const Vec3 e2 = scale3(cross3(d, e1), turn);
        const float r = r0 + (r1 - r0) * float(i) / float(path.size() - 1);
        for (int s = 0; s < n; ++s) {
            const float a = -kPi * 0.5f + 2.0f * kPi * float(s) / float(n);
            ring.push_back(b.vertex(add3(path[i], add3(scale3(e1, wide * std::cos(a)), scale3(e2, r * std::sin(a))))));
        }
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 in = scale3(add3(path[i], path[i + 1]), 0.5f);
        const size_t first = b.part.vertexIndex.size();
        for (int s = 0; s < n; ++s) {
            const int s1 = (s + 1) % n;
            b.quad(ring[i * n + size_t(s)], ring[i * n + size_t(s1)], ring[(i + 1) * n + size_t(s1)], ring[(i + 1) * n + size_t(s)], in);
        }
        toneTriangles(b, first, i == 0 ? firstBand : band, [&](const Vec3& p, const Vec3&) { return tone(p); });
    }
    if (open) return;
    const Vec3 d = norm3(sub3(path.back(), path[path.size() - 2]));
    const int tip = b.vertex(add3(path.back(), scale3(d, r1 * 0.8f)));
    const size_t last = (path.size() - 1) * n, first = b.part.vertexIndex.size();
    for (int s = 0; s < n; ++s) b.tri(ring[last + size_t(s)], ring[last + size_t((s + 1) % n)], tip, path.back());
    toneTriangles(b, first, band, [&](const Vec3& p, const Vec3&) { return tone(p); });
}

// The fist of part 8 or 11 (`side` 1 the right hand, whose palm faces +z): the
// back of the hand down to the knuckles, the four fingers curled from the
// knuckles round the punching face to the palm (the index in front, -x), the
// thumb folded over them from the front. Its shades keep it a fist when it is
// a dozen pixels across: a light row of knuckles (a glove's padded, in its
// trim) over the punching face, dark grooves between the fingers and under
// the thumb, the curl into the palm in shadow, the thumb lit over it.
void fistShape(Body& b, const Rig& g, const RigPart& q, float side) {
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), len = -q.lo[1];
    const bool gloved = kGloved[g.fighter];
    const int band = gloved ? COL_ACCENT : COL_SKIN, knuckleBand = gloved ? COL_TRIM : COL_SKIN;
    b.color = int16_t(1 + band);
    const Vec3 centre{cx, -len * 0.56f, side * rz * 0.2f};
    const float knuckles = -len * 0.52f;
    const Vec3 thumbBase{cx - rx * 0.55f, -len * 0.05f, side * rz * 0.5f}, thumbBend{cx - rx * 1.2f, -len * 0.4f, side * rz * 0.95f},
        thumbTip{cx - rx * 0.2f, -len * 0.64f, side * rz * 1.28f};
    // How clear a point lies of the thumb's fold over the fingers (0 under it, 1 clear).
    auto clearOfThumb = [&](const Vec3& p) {
        const Vec3 d = sub3(thumbTip, thumbBend);
        const float t = std::clamp(dot3(sub3(p, thumbBend), d) / dot3(d, d), 0.0f, 1.0f);
        const Vec3 o = sub3(p, add3(thumbBend, scale3(d, t)));
        return std::clamp((std::sqrt(dot3(o, o)) - rx * 0.2f) / (rx * 0.5f), 0.0f, 1.0f);
    };
    // How far out of the fist a point lies (0 at its middle, 1 at its rim).
    auto out = [&](const Vec3& p) {
        const Vec3 o = sub3(p, centre);
        return std::clamp(std::sqrt(o[1] * o[1] / (len * len * 0.16f) + o[2] * o[2] / (rz * rz * 0.8f)), 0.0f, 1.2f);
    };
    // The back of the hand, the palm's side a little lower, lit toward the knuckles.
    size_t first = b.part.vertexIndex.size();
    loft(b,
         {{{cx, 0.2f, side * rz * 0.1f}, rx * 0.68f, rz * 0.66f},
          {{cx - rx * 0.04f, knuckles, side * rz * 0.08f}, rx * 0.9f, rz * 0.72f}},
         kX, kZ, 6, false, true, false);
    toneTriangles(b, first, band, [&](const Vec3& p, const Vec3&) {
        const float back = -side * p[2] / rz, down = std::clamp(p[1] / knuckles, 0.0f, 1.0f);
        return (0.78f + 0.2f * back + 0.12f * down) * (0.6f + 0.4f * clearOfThumb(p));
    });
    // The fingers, pressed together: from the knuckle down round the punching
    // face and up the palm's side into the palm. Their sides darken into the
    // grooves between them; the knuckles are the light row.
    for (int i = 0; i < 4; ++i) {
        const float x = cx + rx * (-0.72f + 0.48f * float(i)), low = i == 1 || i == 2 ? 0.8f : 0.75f;
        const float r = rz * (i == 3 ? 0.36f : 0.4f), wide = rx * (i == 3 ? 0.25f : 0.28f);
        fistDigit(b,
                  {{x, knuckles + len * 0.06f, -side * rz * 0.28f},
                   {x, -len * low, side * rz * 0.34f},
                   {x, -len * 0.44f, side * rz * 0.74f}},
                  centre, wide, r, r * 0.85f, true, band, knuckleBand, [&](const Vec3& p) {
                      const float across = std::min(1.0f, std::fabs(p[0] - x) / wide);
                      const bool outer = (i == 0 && p[0] < x) || (i == 3 && p[0] > x);
                      const float groove = outer ? 1.0f : 1.0f - 0.55f * across * across;
                      return (0.45f + 0.75f * std::min(1.0f, out(p))) * groove * (0.55f + 0.45f * clearOfThumb(p));
                  });
    }
    // The thumb: out of the front of the hand, bent down and folded over the
    // fingers on the palm's side, the notch between it and the index open.
    fistDigit(b, {thumbBase, thumbBend, thumbTip}, centre, rx * 0.32f, rx * 0.42f, rx * 0.34f, false, band, band,
              [&](const Vec3& p) { return 0.65f + 0.75f * std::min(1.0f, out(p)); });
    // A glove's cuff, in its trim, over the wrist.
    if (gloved && g.fighter != FT_RAVO) {
        b.color = int16_t(1 + COL_TRIM);
        column(b, cx, side * rz * 0.1f, {{0.45f, rx * 0.82f, rz * 0.86f}, {-0.05f, rx * 0.9f, rz * 0.92f}}, 5, false, false);
    }
}

// The hand of part p at its rig size.
void handShape(Body& b, const Rig& g, const RigPart& q, int p);

}  // namespace

void fighterHandMesh(Body& b, const Rig& g, const RigPart& q, int p) {
    const size_t first = b.part.vertices.size();
    handShape(b, g, q, p);
    // Made a little larger than life about the wrist, so that at the fight's
    // distance a fist still shows its knuckles and thumb, not a mitt.
    const float grow = p == 8 || p == 11 ? 1.18f : 1.1f;
    for (size_t v = first; v < b.part.vertices.size(); ++v) b.part.vertices[v] = scale3(b.part.vertices[v], grow);
}

namespace {

void handShape(Body& b, const Rig& g, const RigPart& q, int p) {
    b.color = int16_t(1 + (kGloved[g.fighter] ? COL_ACCENT : COL_SKIN));
    const float rx = half(q, 0), rz = half(q, 2), cx = mid(q, 0), len = -q.lo[1];
    // The palm faces the body's middle: +z for the right hand (whose side is -z).
    const float side = (p == 8 || p == 18 || p == 19) ? 1.0f : -1.0f;
    switch (p) {
    case 8:
    case 11:
        fistShape(b, g, q, side);
        return;
    case 18:
    case 20: {
        // An open hand: the palm, four fingers a little apart and bent a
        // little toward the palm, the thumb out in front.
        handPalm(b, cx, {{0.2f, rx * 0.66f, rz * 0.9f}, {-len * 0.24f, rx * 0.92f, rz * 1.0f}, {-len * 0.46f, rx * 0.9f, rz * 0.85f}});
        const float lengths[4] = {0.47f, 0.52f, 0.48f, 0.38f};
        for (int i = 0; i < 4; ++i) {
            const float x = cx + rx * (-0.7f + 0.47f * float(i)), spread = (float(i) - 1.5f) * 0.1f;
            const float l = lengths[i] * len, r = rx * (i == 3 ? 0.17f : 0.2f);
            handDigit(b,
                  {{x, -len * 0.42f, 0.0f}, {x + spread * 0.6f, -len * 0.44f - l * 0.55f, side * rz * 0.5f},
                   {x + spread, -len * 0.44f - l, side * rz * 1.3f}},
                  kX, r, r * 0.8f, 0.85f);
        }
        handDigit(b,
              {{cx - rx * 0.72f, -len * 0.1f, side * rz * 0.5f}, {cx - rx * 1.35f, -len * 0.26f, side * rz * 1.7f},
               {cx - rx * 1.6f, -len * 0.42f, side * rz * 2.5f}},
              kZ, rx * 0.25f, rx * 0.18f, 0.85f);
        break;
    }
    default: {
        // The blade hand: the palm edge on, the fingers straight and together
        // (a joint each has nothing to bend), the thumb tucked along the palm.
        handPalm(b, cx, {{0.2f, rx * 0.8f, rz * 0.72f}, {-len * 0.42f, rx * 0.9f, rz * 0.92f}});
        const float lengths[4] = {0.5f, 0.55f, 0.5f, 0.42f};
        for (int i = 0; i < 4; ++i) {
            const float z = side * rz * (0.72f - 0.48f * float(i));
            const float l = lengths[i] * len, r = rz * (i == 3 ? 0.2f : 0.23f);
            handDigit(b, {{cx, -len * 0.38f, z}, {cx - rx * 0.1f, -len * 0.4f - l, z}}, kZ, r, r * 0.85f, 0.75f);
        }
        handDigit(b,
              {{cx - rx * 0.5f, -len * 0.08f, side * rz * 0.75f}, {cx - rx * 1.0f, -len * 0.24f, side * rz * 0.7f},
               {cx - rx * 0.95f, -len * 0.38f, side * rz * 0.35f}},
              kX, rz * 0.24f, rz * 0.2f, 0.8f);
        break;
    }
    }
    // A glove's cuff, in its trim, flaring over the wrist: the hand reads as
    // its own shape at the end of the arm. Ravo's gloves have none: the fire
    // of his nova stance burns over his wrist, and a cuff hides it.
    if (kGloved[g.fighter] && g.fighter != FT_RAVO) {
        b.color = int16_t(1 + COL_TRIM);
        column(b, cx, 0.0f, {{0.5f, rx * 0.98f, rz * 1.04f}, {0.0f, rx * 1.08f, rz * 1.12f}}, 5, false, false);
    }
}

}  // namespace

}  // namespace content
