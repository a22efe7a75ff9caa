// The stand-in fighters' hands.
#include "content/FighterHands.h"
#include "content/ContentShared.h"

#include <cmath>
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
    case 11: {
        // A fist: the back of the hand, the four fingers curled under it from
        // the knuckles round to the palm (the index in front, -x), and the
        // thumb folded across them.
        handPalm(b, cx, {{0.2f, rx * 0.72f, rz * 0.78f}, {-len * 0.58f, rx * 0.96f, rz * 0.9f}});
        for (int i = 0; i < 4; ++i) {
            const float x = cx + rx * (-0.72f + 0.48f * float(i));
            // Thick, so that the row of knuckles stands as ridges over the fist.
            const float r = rx * (i == 3 ? 0.24f : 0.27f), low = i == 1 || i == 2 ? 0.97f : 0.9f;
            handDigit(b,
                  {{x, -len * 0.45f, -side * rz * 0.35f}, {x, -len * low, -side * rz * 0.05f},
                   {x, -len * (low - 0.22f), side * rz * 0.62f}},
                  kX, r, r * 0.9f, 1.1f, true);
        }
        // The thumb stands out of the front of the fist before it folds
        // across: the notch between it and the index shows at fight size.
        handDigit(b,
              {{cx - rx * 0.7f, -len * 0.18f, side * rz * 0.45f}, {cx - rx * 1.3f, -len * 0.48f, side * rz * 0.95f},
               {cx - rx * 0.35f, -len * 0.74f, side * rz * 1.15f}},
              kZ, rx * 0.34f, rx * 0.26f, 0.9f);
        // A glove's padded knuckles, in its trim: a light bar across the
        // punching face that tells a fist from a mitt.
        if (kGloved[g.fighter]) {
            b.color = int16_t(1 + COL_TRIM);
            ellipsoid(b, {cx - rx * 0.1f, -len * 0.9f, -side * rz * 0.12f}, rx * 1.02f, len * 0.13f, rz * 0.42f, 4, 2);
        }
        break;
    }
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
        // The blade hand: the palm edge on, the fingers straight and together,
        // the thumb tucked along the palm.
        handPalm(b, cx, {{0.2f, rx * 0.8f, rz * 0.72f}, {-len * 0.24f, rx * 0.9f, rz * 0.95f}, {-len * 0.42f, rx * 0.85f, rz * 0.9f}});
        const float lengths[4] = {0.5f, 0.55f, 0.5f, 0.42f};
        for (int i = 0; i < 4; ++i) {
            const float z = side * rz * (0.72f - 0.48f * float(i));
            const float l = lengths[i] * len, r = rz * (i == 3 ? 0.2f : 0.23f);
            handDigit(b, {{cx, -len * 0.38f, z}, {cx - rx * 0.04f, -len * 0.4f - l * 0.55f, z}, {cx - rx * 0.1f, -len * 0.4f - l, z}}, kZ, r,
                  r * 0.85f, 0.75f);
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
