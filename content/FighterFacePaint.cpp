// The stand-in fighters' face pictures.
#include "content/FighterFacePaint.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/FighterBody.h"
#include "content/FighterHead.h"
#include "content/MeshKit.h"
#include "player/anim/standin/FighterFace.h"
#include "state/records.h"

namespace content {

using namespace standin;

namespace {

// ---- painting -----------------------------------------------------------------------------

using FaceColour = PaintColour;
FaceColour faceColourOf(Rgb8 c) { return {float(c.r), float(c.g), float(c.b)}; }
FaceColour faceMix(FaceColour a, FaceColour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
FaceColour faceScaled(FaceColour a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Shapes are laid out on a 64-unit square (x across from the fighter's right,
// y down from the top) and painted with smooth edges on the picture's texels.
constexpr float kFaceUnits = 64.0f;

// A shape: its coverage of a point of the layout (0 outside, 1 inside) and the
// box outside which it covers nothing.
struct FaceShape {
    std::function<float(float, float)> cover;
    float x0 = 0, y0 = 0, x1 = kFaceUnits, y1 = kFaceUnits;
    float operator()(float x, float y) const { return cover(x, y); }
};

class FaceCanvas {
public:
    explicit FaceCanvas(FaceColour fill) : n_(FACE_TEX_SIZE), px_(size_t(n_ * n_), fill) {}

    // Paints colour c over every texel of the shape's box by its coverage, times alpha.
    void paint(const FaceShape& s, FaceColour c, float alpha = 1.0f) {
        each(s, [&](FaceColour& p, float a) { p = faceMix(p, c, a * alpha); });
    }
    // Darkens (k < 1) or brightens by a factor that fades with the coverage.
    void shade(const FaceShape& s, float k) {
        each(s, [&](FaceColour& p, float a) { p = faceScaled(p, 1.0f + (k - 1.0f) * a); });
    }
    SceneTexture texture() const { return paintedTexture(n_, px_); }

private:
    template <class F>
    void each(const FaceShape& s, F f) {
        const float k = float(n_) / kFaceUnits;
        const int x0 = std::max(0, int(std::floor(s.x0 * k)) - 1), x1 = std::min(n_ - 1, int(std::ceil(s.x1 * k)) + 1);
        const int y0 = std::max(0, int(std::floor(s.y0 * k)) - 1), y1 = std::min(n_ - 1, int(std::ceil(s.y1 * k)) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float a = std::clamp(s((float(x) + 0.5f) / k, (float(y) + 0.5f) / k), 0.0f, 1.0f);
                if (a > 0.0f) f(px_[size_t(y * n_ + x)], a);
            }
    }
    int n_;
    std::vector<FaceColour> px_;
};

// Coverage from a signed distance in layout units: a smooth edge a texel wide.
float faceEdge(float d) { return std::clamp(0.5f - d * (float(FACE_TEX_SIZE) / kFaceUnits), 0.0f, 1.0f); }

// An ellipse turned by `turn` radians.
FaceShape faceEllipse(float cx, float cy, float rx, float ry, float turn = 0.0f) {
    const float c = std::cos(turn), s = std::sin(turn), r = std::max(rx, ry);
    return {[=](float x, float y) {
                const float dx = x - cx, dy = y - cy;
                const float u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
                return faceEdge((std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry));
            },
            cx - r, cy - r, cx + r, cy + r};
}

// A soft round patch: 1 in the middle fading to 0 at the ellipse's rim.
FaceShape faceSoft(float cx, float cy, float rx, float ry) {
    return {[=](float x, float y) {
                const float u = (x - cx) / rx, v = (y - cy) / ry;
                const float d = u * u + v * v;
                return d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

// A stroke through points, its half width running from w0 to w1 along it.
FaceShape faceStroke(std::vector<Vec2> p, float w0, float w1) {
    FaceShape shape;
    shape.x0 = shape.y0 = 1e9f;
    shape.x1 = shape.y1 = -1e9f;
    const float w = std::max(w0, w1) + 1.0f;
    for (const Vec2& q : p) {
        shape.x0 = std::min(shape.x0, q[0] - w), shape.x1 = std::max(shape.x1, q[0] + w);
        shape.y0 = std::min(shape.y0, q[1] - w), shape.y1 = std::max(shape.y1, q[1] + w);
    }
    shape.cover = [p = std::move(p), w0, w1](float x, float y) {
        float best = 1e9f;
        float total = 0.0f;
        for (size_t i = 0; i + 1 < p.size(); ++i)
            total += std::hypot(p[i + 1][0] - p[i][0], p[i + 1][1] - p[i][1]);
        float at = 0.0f;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            const float ax = p[i][0], ay = p[i][1], bx = p[i + 1][0], by = p[i + 1][1];
            const float len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
            const float t = len2 > 0 ? std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / len2, 0.0f, 1.0f) : 0.0f;
            const float len = std::sqrt(len2);
            const float along = total > 0 ? (at + t * len) / total : 0.0f;
            const float w = w0 + (w1 - w0) * along;
            best = std::min(best, std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) - w);
            at += len;
        }
        return faceEdge(best);
    };
    return shape;
}

// A quadratic curve from a through the pull of b to c, as points.
std::vector<Vec2> faceCurve(Vec2 a, Vec2 b, Vec2 c, int steps = 10) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps), u = 1.0f - t;
        out.push_back({u * u * a[0] + 2 * u * t * b[0] + t * t * c[0], u * u * a[1] + 2 * u * t * b[1] + t * t * c[1]});
    }
    return out;
}

// A filled outline (counter-clockwise or not), sampled 4 x 4 within a texel.
FaceShape facePolygon(std::vector<Vec2> p) {
    FaceShape shape;
    shape.x0 = shape.y0 = 1e9f;
    shape.x1 = shape.y1 = -1e9f;
    for (const Vec2& q : p) {
        shape.x0 = std::min(shape.x0, q[0]), shape.x1 = std::max(shape.x1, q[0]);
        shape.y0 = std::min(shape.y0, q[1]), shape.y1 = std::max(shape.y1, q[1]);
    }
    shape.cover = [p = std::move(p)](float x, float y) {
        const float step = kFaceUnits / float(FACE_TEX_SIZE) / 4.0f;
        int in = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const float sx = x + (float(i) - 1.5f) * step, sy = y + (float(j) - 1.5f) * step;
                bool inside = false;
                for (size_t a = 0, b = p.size() - 1; a < p.size(); b = a++)
                    if ((p[a][1] > sy) != (p[b][1] > sy) &&
                        sx < (p[b][0] - p[a][0]) * (sy - p[a][1]) / (p[b][1] - p[a][1]) + p[a][0])
                        inside = !inside;
                in += inside ? 1 : 0;
            }
        return float(in) / 16.0f;
    };
    return shape;
}

// Coverage of both shapes (the first clipped to the second).
FaceShape faceWithin(FaceShape a, FaceShape b) {
    const float x0 = std::max(a.x0, b.x0), y0 = std::max(a.y0, b.y0), x1 = std::min(a.x1, b.x1), y1 = std::min(a.y1, b.y1);
    return {[a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); }, x0, y0, x1, y1};
}

// ---- each fighter's face --------------------------------------------------------------------

enum FaceMark : uint8_t { MARK_NONE, MARK_JEWEL, MARK_STRIPES, MARK_SCAR, MARK_BOLTS, MARK_TEARS, MARK_GEM };
enum FaceBeard : uint8_t { BEARD_NONE, BEARD_STUBBLE, BEARD_GOATEE };

struct FaceLook {
    float eyeW, eyeH;  // the eye's half width and half height (layout units)
    float tilt;        // the outer corner raised (+) or lowered, in units
    float lid;         // how far the upper lid comes down over the eye (0..1)
    bool lashes;
    float browW;       // the brow's half thickness at its inner end
    float browArch;    // how far its middle rises above its ends
    float browSlant;   // the inner end lower (+: a fierce brow)
    float mouthW;      // the mouth's half width
    Rgb8 iris;
    Rgb8 lips;         // {0, 0, 0}: the skin's own, a little redder
    FaceMark mark;
    FaceBeard beard;
    float blush;       // the cheeks' glow
};

// Layout of every face (units of the 64-unit square).
constexpr float kEyeY = 24.0f, kEyeX = 14.5f;  // the eyes' middle, and their distance from the face's middle
constexpr float kBrowY = 15.5f;
constexpr float kNoseY = 36.0f;
constexpr float kMouthY = 45.5f;

constexpr FaceLook kFaceLooks[FIGHTER_NUM] = {
    // eyeW  eyeH  tilt  lid   lash   browW arch slant mouthW iris             lips              mark          beard          blush
    {7.6f, 4.2f, 1.4f, 0.30f, false, 2.1f, 1.2f, 1.8f, 7.5f, {230, 140, 20}, {0, 0, 0}, MARK_NONE, BEARD_NONE, 0.0f},           // Ravo
    {7.8f, 3.4f, 1.0f, 0.45f, false, 1.5f, 0.8f, 0.8f, 6.0f, {90, 170, 240}, {0, 0, 0}, MARK_NONE, BEARD_NONE, 0.0f},           // Solen
    {7.2f, 3.6f, 0.5f, 0.45f, false, 2.4f, 0.4f, 1.4f, 8.5f, {150, 100, 40}, {0, 0, 0}, MARK_BOLTS, BEARD_STUBBLE, 0.0f},       // Dorak
    {7.2f, 3.2f, -0.6f, 0.55f, false, 2.5f, 1.8f, 0.2f, 7.0f, {90, 60, 40}, {0, 0, 0}, MARK_JEWEL, BEARD_NONE, 0.0f},           // Tamuron
    {6.8f, 3.2f, 2.0f, 0.40f, false, 2.6f, 0.2f, 2.6f, 8.5f, {190, 100, 250}, {0, 0, 0}, MARK_STRIPES, BEARD_NONE, 0.0f},       // Vorlash
    {8.4f, 5.2f, 0.7f, 0.15f, true, 1.2f, 1.6f, -0.3f, 5.5f, {50, 160, 70}, {220, 100, 115}, MARK_NONE, BEARD_NONE, 0.35f},    // Lirel
    {7.8f, 4.0f, 0.0f, 0.40f, false, 1.3f, 1.4f, -0.2f, 6.0f, {160, 110, 230}, {0, 0, 0}, MARK_GEM, BEARD_NONE, 0.0f},          // Ondrei
    {7.4f, 3.2f, 0.6f, 0.50f, false, 1.8f, 0.9f, 1.0f, 6.5f, {80, 130, 200}, {0, 0, 0}, MARK_SCAR, BEARD_GOATEE, 0.0f},         // Zhal
    {7.0f, 3.6f, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 7.0f, {255, 140, 40}, {0, 0, 0}, MARK_NONE, BEARD_NONE, 0.0f},            // Brond (a machine face)
    {8.2f, 4.6f, 1.8f, 0.30f, true, 1.2f, 1.2f, 0.7f, 5.5f, {210, 30, 70}, {150, 20, 60}, MARK_NONE, BEARD_NONE, 0.12f},        // Ikarumi
    {9.0f, 6.0f, 0.2f, 0.10f, true, 1.1f, 1.4f, -0.4f, 4.5f, {180, 80, 220}, {235, 110, 145}, MARK_TEARS, BEARD_NONE, 0.55f},   // Nessa
    {7.6f, 4.2f, 0.9f, 0.30f, false, 2.0f, 1.0f, 1.0f, 7.5f, {30, 160, 180}, {0, 0, 0}, MARK_NONE, BEARD_NONE, 0.0f},           // Fenro
    {8.2f, 4.6f, 1.0f, 0.25f, true, 1.4f, 0.7f, 0.9f, 6.0f, {200, 130, 30}, {195, 70, 65}, MARK_NONE, BEARD_NONE, 0.2f},        // Ylvane
};

// The expressions as shapes: how open the eyes are, which way the brows lean,
// the mouth.
enum EyeShape : uint8_t { EYE_OPEN, EYE_NARROW, EYE_CLOSED, EYE_SQUEEZED, EYE_HAPPY, EYE_DOWNCAST };
enum MouthShape : uint8_t { MOUTH_REST, MOUTH_SHOUT, MOUTH_ROAR, MOUTH_CLENCH, MOUTH_GASP, MOUTH_SMALL, MOUTH_SMILE,
                            MOUTH_GRIN, MOUTH_FROWN, MOUTH_TALK, MOUTH_TALK2 };
struct Expression {
    EyeShape eyes;
    float brows;  // + the inner ends down (anger), - up (pain, sorrow)
    MouthShape mouth;
};
constexpr Expression kExpressions[FACE_IMG_NUM] = {
    {EYE_OPEN, 0.0f, MOUTH_REST},        // neutral
    {EYE_CLOSED, 0.0f, MOUTH_REST},      // blink
    {EYE_NARROW, 2.6f, MOUTH_SHOUT},     // shout
    {EYE_NARROW, 3.2f, MOUTH_ROAR},      // shout 2
    {EYE_SQUEEZED, -2.6f, MOUTH_CLENCH}, // hurt
    {EYE_SQUEEZED, -3.0f, MOUTH_GASP},   // hurt 2
    {EYE_CLOSED, -2.0f, MOUTH_SMALL},    // down
    {EYE_HAPPY, -0.6f, MOUTH_SMILE},     // smile
    {EYE_OPEN, 0.8f, MOUTH_GRIN},        // grin
    {EYE_DOWNCAST, -2.4f, MOUTH_FROWN},  // sad
    {EYE_OPEN, 0.0f, MOUTH_TALK},        // talk
    {EYE_OPEN, 0.0f, MOUTH_TALK2},       // talk 2
};

const FaceColour kFaceInk{30, 18, 22}, kFaceWhite{236, 232, 228}, kFaceMouth{70, 18, 24}, kFaceTongue{196, 80, 90},
    kFaceTeeth{240, 236, 226};

void paintEye(FaceCanvas& p, const FaceLook& f, const Expression& e, float side, FaceColour skin, FaceColour lashInk) {
    // side -1: the fighter's right eye (the viewer's left), +1 the left; the
    // outer corner lies away from the face's middle.
    const float cx = 32.0f + side * kEyeX, cy = kEyeY;
    const float w = f.eyeW, tilt = f.tilt;
    const float outer = side, inner = -side;
    const Vec2 a{cx + inner * w, cy + tilt * 0.5f};  // inner corner
    const Vec2 b{cx + outer * w, cy - tilt * 0.5f};  // outer corner
    const FaceColour lidShade = faceScaled(skin, 0.8f);
    // The socket's shade and the crease above the lid.
    p.shade(faceSoft(cx, cy - 1.0f, w * 1.5f, f.eyeH * 2.2f), 0.76f);
    // Lash lines drawn bold: at the fight's distance the eye is two or three
    // texels of the screen, and the line is what remains of it.
    const float lashW = f.lashes ? 1.5f : 1.4f;
    switch (e.eyes) {
    case EYE_CLOSED:
    case EYE_DOWNCAST: {
        const bool down = e.eyes == EYE_DOWNCAST;
        const float sag = down ? 0.9f : 1.4f;
        if (down) {  // half open, looking down
            const float h = f.eyeH * 0.55f;
            auto white = facePolygon([&] {
                std::vector<Vec2> o = faceCurve(a, {cx, cy - h * 0.3f}, b);
                const std::vector<Vec2> lower = faceCurve(b, {cx, cy + h * 1.7f}, a);
                o.insert(o.end(), lower.begin(), lower.end());
                return o;
            }());
            p.paint(white, kFaceWhite);
            p.paint(faceWithin(faceEllipse(cx + side * 0.2f, cy + h * 0.9f, f.eyeH * 0.95f, f.eyeH * 0.95f), white),
                    faceColourOf(f.iris));
            p.paint(faceWithin(faceEllipse(cx + side * 0.2f, cy + h * 0.9f, f.eyeH * 0.45f, f.eyeH * 0.45f), white), kFaceInk);
        }
        p.paint(faceStroke(faceCurve(a, {cx, cy + sag + (down ? -0.8f : 0.0f)}, b), lashW, lashW * 1.1f), lashInk);
        if (f.lashes)
            for (float t : {0.65f, 0.85f})
                p.paint(faceStroke({{cx + outer * w * t, cy + sag * 0.4f}, {cx + outer * (w * t + 1.3f), cy + sag * 0.4f + 1.4f}},
                               0.45f, 0.2f),
                        lashInk);
        p.paint(faceStroke(faceCurve({a[0], a[1] - 1.6f}, {cx, cy - f.eyeH - 1.2f}, {b[0], b[1] - 1.6f}), 0.35f, 0.3f),
                lidShade, 0.7f);
        return;
    }
    case EYE_SQUEEZED: {  // shut tight: a > on one side, < on the other
        const Vec2 m{cx + inner * w * 0.35f, cy};
        p.paint(faceStroke({{cx + outer * w, cy - f.eyeH * 0.9f}, m, {cx + outer * w, cy + f.eyeH * 0.9f}}, 0.8f, 0.6f),
                lashInk);
        p.paint(faceStroke({{cx + outer * w * 1.1f, cy - f.eyeH * 0.2f}, {cx + outer * (w + 2.0f), cy - f.eyeH * 0.4f}}, 0.4f,
                       0.2f),
                lidShade);
        return;
    }
    case EYE_HAPPY: {  // closed in a smile: an arch
        p.paint(faceStroke(faceCurve({a[0], a[1] + 0.6f}, {cx, cy - f.eyeH * 1.3f}, {b[0], b[1] + 0.6f}), lashW, lashW), lashInk);
        if (f.lashes)
            p.paint(faceStroke({{b[0], b[1] + 0.4f}, {b[0] + outer * 1.4f, b[1] - 0.6f}}, 0.45f, 0.2f), lashInk);
        p.shade(faceSoft(cx, cy + f.eyeH * 1.2f, w * 0.9f, 1.6f), 1.06f);
        return;
    }
    case EYE_OPEN:
    case EYE_NARROW:
        break;
    }
    // Open: the white between an upper and a lower lid, the iris under the upper lid.
    const float h = f.eyeH * (e.eyes == EYE_NARROW ? 0.62f : 1.0f);
    const float top = cy - h * (1.0f - f.lid * 0.35f), bottom = cy + h * 0.85f;
    const std::vector<Vec2> upper = faceCurve(a, {cx - side * w * 0.1f, top - h * 0.55f}, b);
    const std::vector<Vec2> lower = faceCurve(b, {cx + side * w * 0.1f, bottom + h * 0.25f}, a);
    std::vector<Vec2> outline = upper;
    outline.insert(outline.end(), lower.begin(), lower.end());
    auto white = facePolygon(outline);
    p.paint(white, kFaceWhite);
    // The iris: large, under the upper lid, ringed darker; the pupil; a glint.
    const float ir = std::min(f.eyeH * 0.95f, w * 0.62f), ix = cx + inner * w * 0.06f, iy = cy + h * 0.12f;
    const FaceColour iris = faceColourOf(f.iris);
    p.paint(faceWithin(faceEllipse(ix, iy, ir, ir * 1.05f), white), faceScaled(iris, 0.4f));
    p.paint(faceWithin(faceEllipse(ix, iy, ir * 0.82f, ir * 0.88f), white), faceScaled(iris, 0.85f));
    p.paint(faceWithin(faceSoft(ix, iy + ir * 0.4f, ir * 0.7f, ir * 0.5f), white), faceMix(iris, kFaceWhite, 0.35f), 0.6f);
    p.paint(faceWithin(faceEllipse(ix, iy, ir * 0.42f, ir * 0.46f), white), kFaceInk);
    p.paint(faceWithin(faceEllipse(ix - 0.35f * ir, iy - 0.4f * ir, ir * 0.22f, ir * 0.22f), white), kFaceWhite);
    // The lid's shadow on the white, the lids, the lashes.
    p.paint(faceWithin(faceStroke(upper, 0.9f, 0.9f), white), faceScaled(skin, 0.6f), 0.5f);
    p.paint(faceStroke(upper, lashW * 0.8f, lashW * (f.lashes ? 1.6f : 1.15f)), lashInk);
    // The line runs on past the outer corner, so the eye still shows side-on.
    p.paint(faceStroke({b, {b[0] + outer * 2.2f, b[1] + 0.3f}}, lashW * 0.9f, lashW * 0.35f), lashInk);
    if (f.lashes) {
        p.paint(faceStroke({b, {b[0] + outer * 1.8f, b[1] - 1.4f}}, 0.7f, 0.2f), lashInk);
        p.paint(faceStroke({{b[0] - outer * 1.4f, b[1] - 0.9f}, {b[0] + outer * 0.6f, b[1] - 2.4f}}, 0.5f, 0.15f), lashInk);
    }
    p.paint(faceStroke(lower, 0.45f, 0.55f), faceMix(lashInk, skin, 0.45f));
    // The crease above the lid.
    p.paint(faceStroke(faceCurve({a[0] + outer * 0.5f, a[1] - h - 0.8f}, {cx, top - h * 1.2f - 0.8f}, {b[0], b[1] - h - 0.6f}), 0.35f,
                   0.25f),
            lidShade, 0.8f);
}

void paintBrow(FaceCanvas& p, const FaceLook& f, const Expression& e, float side, FaceColour brow) {
    const float cx = 32.0f + side * kEyeX, inner = -side, outer = side;
    const float slant = f.browSlant + e.brows;
    const Vec2 in{cx + inner * f.eyeW * 0.95f, kBrowY + slant * 0.6f};
    const Vec2 out{cx + outer * f.eyeW * 1.15f, kBrowY + 0.4f - f.tilt * 0.4f - slant * 0.25f};
    const Vec2 mid{cx + outer * f.eyeW * 0.25f, kBrowY - f.browArch - slant * 0.15f};
    p.paint(faceStroke(faceCurve(in, mid, out), f.browW * 1.5f, f.browW * 0.7f), brow);
}

void paintMouth(FaceCanvas& p, const FaceLook& f, const Expression& e, FaceColour skin) {
    const float w = f.mouthW, y = kMouthY;
    const bool ownLips = f.lips.r || f.lips.g || f.lips.b;
    const FaceColour lip = ownLips ? faceColourOf(f.lips) : faceMix(skin, FaceColour{170, 70, 70}, 0.45f);
    const FaceColour line = faceMix(faceScaled(lip, 0.4f), kFaceInk, 0.45f);
    // An open mouth: the dark inside, teeth, tongue, lips round it.
    auto open = [&](float hw, float up, float down, bool upperTeeth, bool lowerTeeth, bool tongue) {
        std::vector<Vec2> o = faceCurve({32.0f - hw, y}, {32.0f, y - up * 2.0f}, {32.0f + hw, y});
        const std::vector<Vec2> l = faceCurve({32.0f + hw, y}, {32.0f, y + down * 2.0f}, {32.0f - hw, y});
        o.insert(o.end(), l.begin(), l.end());
        auto inside = facePolygon(o);
        p.paint(inside, kFaceMouth);
        if (upperTeeth) p.paint(faceWithin(faceEllipse(32.0f, y - up - 0.2f, hw * 0.8f, 1.5f), inside), kFaceTeeth);
        if (lowerTeeth) p.paint(faceWithin(faceEllipse(32.0f, y + down + 0.3f, hw * 0.7f, 1.2f), inside), faceScaled(kFaceTeeth, 0.9f));
        if (tongue) p.paint(faceWithin(faceEllipse(32.0f, y + down * 0.8f, hw * 0.6f, down * 0.55f), inside), kFaceTongue);
        p.paint(faceStroke(o, 0.5f, 0.5f), lip);
        p.shade(faceSoft(32.0f, y + down + 2.5f, hw * 0.8f, 1.6f), 0.9f);
    };
    switch (e.mouth) {
    case MOUTH_REST:
        p.paint(faceStroke(faceCurve({32.0f - w, y + 0.3f}, {32.0f, y - 0.5f}, {32.0f + w, y + 0.3f}), 1.15f, 1.15f), line);
        p.paint(faceEllipse(32.0f, y + 1.8f, w * 0.6f, 1.3f), lip, ownLips ? 0.95f : 0.65f);
        if (ownLips) p.paint(faceEllipse(32.0f, y - 0.9f, w * 0.65f, 0.8f), faceScaled(lip, 0.85f), 0.9f);
        p.shade(faceSoft(32.0f, y + 3.8f, w * 0.7f, 1.5f), 0.8f);
        break;
    case MOUTH_SHOUT: open(w * 0.8f, 2.0f, 3.4f, true, false, true); break;
    case MOUTH_ROAR: open(w * 1.05f, 3.0f, 5.0f, true, true, true); break;
    case MOUTH_CLENCH: {  // bared, clenched teeth
        auto inside = faceEllipse(32.0f, y, w * 0.95f, 2.0f);
        p.paint(inside, kFaceTeeth);
        p.paint(faceWithin(faceStroke({{32.0f - w, y}, {32.0f + w, y}}, 0.3f, 0.3f), inside), faceScaled(kFaceTeeth, 0.6f));
        for (float x : {-0.5f, 0.0f, 0.5f})
            p.paint(faceWithin(faceStroke({{32.0f + x * w, y - 2.0f}, {32.0f + x * w, y + 2.0f}}, 0.2f, 0.2f), inside),
                    faceScaled(kFaceTeeth, 0.7f));
        p.paint(faceStroke(faceCurve({32.0f - w, y + 0.5f}, {32.0f, y - 4.0f}, {32.0f + w, y + 0.5f}), 0.45f, 0.45f), lip);
        p.paint(faceStroke(faceCurve({32.0f - w, y - 0.3f}, {32.0f, y + 4.0f}, {32.0f + w, y - 0.3f}), 0.45f, 0.45f), lip);
        break;
    }
    case MOUTH_GASP: open(w * 0.55f, 2.2f, 3.6f, false, false, false); break;
    case MOUTH_SMALL: open(w * 0.4f, 1.0f, 1.6f, false, false, false); break;
    case MOUTH_SMILE:
        p.paint(faceStroke(faceCurve({32.0f - w * 1.05f, y - 1.4f}, {32.0f, y + 2.6f}, {32.0f + w * 1.05f, y - 1.4f}), 0.6f, 0.6f),
                line);
        p.paint(faceEllipse(32.0f, y + 2.4f, w * 0.5f, 0.9f), lip, ownLips ? 0.8f : 0.4f);
        for (float s : {-1.0f, 1.0f}) p.shade(faceSoft(32.0f + s * (w + 2.5f), y - 2.0f, 2.5f, 2.0f), 1.06f);
        break;
    case MOUTH_GRIN: {
        std::vector<Vec2> o = faceCurve({32.0f - w * 1.1f, y - 1.6f}, {32.0f, y - 0.6f}, {32.0f + w * 1.1f, y - 1.6f});
        const std::vector<Vec2> l = faceCurve({32.0f + w * 1.1f, y - 1.6f}, {32.0f, y + 6.0f}, {32.0f - w * 1.1f, y - 1.6f});
        o.insert(o.end(), l.begin(), l.end());
        auto inside = facePolygon(o);
        p.paint(inside, kFaceMouth);
        p.paint(faceWithin(faceEllipse(32.0f, y - 1.2f, w * 1.0f, 1.6f), inside), kFaceTeeth);
        p.paint(faceWithin(faceEllipse(32.0f, y + 3.2f, w * 0.5f, 1.3f), inside), kFaceTongue);
        p.paint(faceStroke(o, 0.5f, 0.5f), lip);
        for (float s : {-1.0f, 1.0f}) p.shade(faceSoft(32.0f + s * (w + 2.8f), y - 2.4f, 2.8f, 2.2f), 1.07f);
        break;
    }
    case MOUTH_FROWN:
        p.paint(faceStroke(faceCurve({32.0f - w * 0.9f, y + 1.4f}, {32.0f, y - 2.0f}, {32.0f + w * 0.9f, y + 1.4f}), 0.55f, 0.55f),
                line);
        p.paint(faceEllipse(32.0f, y + 1.4f, w * 0.45f, 0.8f), lip, ownLips ? 0.8f : 0.4f);
        break;
    case MOUTH_TALK: open(w * 0.65f, 1.6f, 3.0f, true, false, true); break;
    case MOUTH_TALK2: open(w * 0.6f, 0.8f, 1.6f, true, false, false); break;
    }
}

// The nose's shading (its shape is the head mesh's): the bridge lit on the
// side of the light, a shade below the tip, the nostrils.
void paintNose(FaceCanvas& p, FaceColour skin, bool small) {
    const float k = small ? 0.75f : 1.0f;
    p.shade(faceStroke({{33.2f, kEyeY + 2.0f}, {34.2f, kNoseY - 1.5f}}, 0.9f * k, 1.3f * k), 0.9f);
    p.shade(faceSoft(31.0f, (kEyeY + kNoseY) * 0.5f, 1.0f * k, 5.0f), 1.04f);
    p.shade(faceSoft(32.0f, kNoseY + 1.7f, 4.2f * k, 1.6f), 0.86f);
    for (float s : {-1.0f, 1.0f}) p.paint(faceEllipse(32.0f + s * 1.7f * k, kNoseY + 0.6f, 0.9f * k, 0.55f * k), faceScaled(skin, 0.45f), 0.9f);
    // The groove above the lip.
    p.shade(faceSoft(32.0f, (kNoseY + kMouthY) * 0.5f + 0.5f, 1.3f, 2.6f), 0.93f);
}

void paintMark(FaceCanvas& p, const Rig& g, FaceMark mark, FaceColour skin) {
    const FaceColour accent = faceColourOf(g.color[COL_ACCENT]), trim = faceColourOf(g.color[COL_TRIM]);
    switch (mark) {
    case MARK_JEWEL:  // a round mark between the brows
        p.paint(faceEllipse(32.0f, kBrowY - 3.0f, 2.0f, 2.0f), faceScaled(accent, 0.6f));
        p.paint(faceEllipse(32.0f, kBrowY - 3.0f, 1.4f, 1.4f), accent);
        p.paint(faceEllipse(31.5f, kBrowY - 3.5f, 0.5f, 0.5f), faceMix(accent, kFaceWhite, 0.6f));
        break;
    case MARK_STRIPES:  // two stripes down each cheek
        for (float s : {-1.0f, 1.0f})
            for (float d : {-1.4f, 1.4f})
                p.paint(faceStroke({{32.0f + s * kEyeX + d, kEyeY + 4.0f}, {32.0f + s * kEyeX + d * 1.2f, kEyeY + 10.5f}}, 0.7f, 0.3f),
                        faceScaled(accent, 0.8f));
        break;
    case MARK_SCAR:  // a scar through the left brow
        p.paint(faceStroke({{32.0f + kEyeX + 2.0f, kBrowY - 4.0f}, {32.0f + kEyeX - 1.0f, kEyeY + 6.0f}}, 0.5f, 0.4f),
                faceMix(skin, FaceColour{150, 80, 80}, 0.5f));
        break;
    case MARK_BOLTS:  // a zigzag under each eye
        for (float s : {-1.0f, 1.0f})
            p.paint(faceStroke({{32.0f + s * (kEyeX + 5.0f), kEyeY + 4.0f},
                            {32.0f + s * (kEyeX + 2.0f), kEyeY + 6.5f},
                            {32.0f + s * (kEyeX + 4.0f), kEyeY + 7.0f},
                            {32.0f + s * (kEyeX + 1.0f), kEyeY + 10.0f}},
                           0.6f, 0.35f),
                    faceScaled(trim, 0.9f));
        break;
    case MARK_TEARS:  // a small star under the left eye
        p.paint(facePolygon({{32.0f + kEyeX + 3.0f, kEyeY + 5.0f}, {32.0f + kEyeX + 3.6f, kEyeY + 6.4f},
                         {32.0f + kEyeX + 5.0f, kEyeY + 7.0f}, {32.0f + kEyeX + 3.6f, kEyeY + 7.6f},
                         {32.0f + kEyeX + 3.0f, kEyeY + 9.0f}, {32.0f + kEyeX + 2.4f, kEyeY + 7.6f},
                         {32.0f + kEyeX + 1.0f, kEyeY + 7.0f}, {32.0f + kEyeX + 2.4f, kEyeY + 6.4f}}),
                faceColourOf(g.color[COL_TRIM]));
        break;
    case MARK_GEM:  // a diamond of light on the brow
        p.paint(facePolygon({{32.0f, kBrowY - 6.0f}, {33.6f, kBrowY - 3.5f}, {32.0f, kBrowY - 1.0f}, {30.4f, kBrowY - 3.5f}}),
                faceMix(trim, kFaceWhite, 0.3f));
        p.paint(facePolygon({{32.0f, kBrowY - 5.0f}, {32.8f, kBrowY - 3.5f}, {32.0f, kBrowY - 2.0f}, {31.2f, kBrowY - 3.5f}}),
                kFaceWhite);
        break;
    case MARK_NONE:
        break;
    }
}

// Brond's face: a plate of his metal with a grille for a mouth and vents on
// the cheeks; his eyes are a band of their own in front of it. A line of light
// behind the grille takes the expression's shape.
void paintMachineFace(FaceCanvas& p, const Rig& g, const Expression& e) {
    const FaceColour metal = faceColourOf(g.color[COL_SKIN]), accent = faceColourOf(g.color[COL_ACCENT]);
    // Panel seams and rivets.
    for (float s : {-1.0f, 1.0f}) {
        p.paint(faceStroke({{32.0f + s * 20.0f, 30.0f}, {32.0f + s * 16.0f, 58.0f}}, 0.45f, 0.45f), faceScaled(metal, 0.55f));
        p.paint(faceEllipse(32.0f + s * 22.0f, 33.0f, 0.9f, 0.9f), faceScaled(metal, 1.25f));
        for (int k = 0; k < 3; ++k)
            p.paint(faceStroke({{32.0f + s * 23.0f, 38.0f + 2.4f * float(k)}, {32.0f + s * 27.0f, 38.0f + 2.4f * float(k)}}, 0.5f, 0.5f),
                    faceScaled(metal, 0.45f));
    }
    p.paint(faceStroke({{32.0f, 33.0f}, {32.0f, 38.0f}}, 0.6f, 0.9f), faceScaled(metal, 0.8f));
    // The grille, opened wider as he shouts.
    const bool loud = e.mouth == MOUTH_SHOUT || e.mouth == MOUTH_ROAR || e.mouth == MOUTH_GASP;
    const float hw = loud ? 9.0f : 7.5f, hh = loud ? 4.5f : 3.2f, y = kMouthY;
    const FaceShape grille = faceEllipse(32.0f, y, hw, hh);
    p.paint(grille, faceScaled(metal, 0.25f));
    p.paint(faceStroke(faceCurve({32.0f - hw, y}, {32.0f, y - hh * 2.0f}, {32.0f + hw, y}), 0.5f, 0.5f), faceScaled(metal, 1.3f));
    // The light behind it.
    const FaceColour hot = faceMix(accent, FaceColour{255, 250, 220}, 0.35f), alarm{255, 60, 40};
    auto light = [&](const std::vector<Vec2>& line, FaceColour c, float w) {
        p.paint(faceWithin(faceStroke(line, w * 2.2f, w * 2.2f), grille), c, 0.35f);
        p.paint(faceWithin(faceStroke(line, w, w), grille), c);
    };
    const float a = hw * 0.8f;
    switch (e.mouth) {
    case MOUTH_REST: light({{32.0f - a, y}, {32.0f + a, y}}, accent, e.eyes == EYE_CLOSED ? 0.35f : 0.6f); break;
    case MOUTH_SHOUT: light(faceCurve({32.0f - a, y}, {32.0f, y + hh * 1.6f}, {32.0f + a, y}), hot, 0.8f); break;
    case MOUTH_ROAR: p.paint(faceWithin(faceSoft(32.0f, y, hw, hh), grille), hot); break;
    case MOUTH_CLENCH:
        light({{32.0f - a, y}, {32.0f - a * 0.5f, y - 1.6f}, {32.0f, y + 1.6f}, {32.0f + a * 0.5f, y - 1.6f}, {32.0f + a, y}}, alarm, 0.6f);
        break;
    case MOUTH_GASP: p.paint(faceWithin(faceStroke(faceCurve({32.0f - a * 0.5f, y}, {32.0f, y - 6.0f}, {32.0f + a * 0.5f, y}), 0.7f, 0.7f), grille), alarm); break;
    case MOUTH_SMALL: light({{31.0f, y}, {33.0f, y}}, faceScaled(accent, 0.5f), 0.6f); break;
    case MOUTH_SMILE: light(faceCurve({32.0f - a, y - 1.2f}, {32.0f, y + 3.2f}, {32.0f + a, y - 1.2f}), accent, 0.6f); break;
    case MOUTH_GRIN:
        light(faceCurve({32.0f - a, y - 1.8f}, {32.0f, y + 4.0f}, {32.0f + a, y - 1.8f}), hot, 0.9f);
        break;
    case MOUTH_FROWN: light(faceCurve({32.0f - a, y + 1.6f}, {32.0f, y - 3.0f}, {32.0f + a, y + 1.6f}), faceScaled(accent, 0.6f), 0.5f); break;
    case MOUTH_TALK:
        for (float x : {-2.2f, 0.0f, 2.2f}) light({{32.0f + x, y - 2.0f}, {32.0f + x, y + 2.0f}}, accent, 0.55f);
        break;
    case MOUTH_TALK2: light({{32.0f, y - 1.4f}, {32.0f, y + 1.4f}}, accent, 0.55f); break;
    }
    // The grille's bars over the light.
    for (int k = -3; k <= 3; ++k)
        p.paint(faceWithin(faceStroke({{32.0f + 2.2f * float(k) + 1.1f, y - hh}, {32.0f + 2.2f * float(k) + 1.1f, y + hh}}, 0.3f, 0.3f), grille),
                faceScaled(metal, 0.45f), 0.8f);
}

// The hair over the forehead, down to the line the fighter's hair style cuts
// (its shell's own edge lies a little above it), with strands, and its shade
// on the skin below.
void paintHairline(FaceCanvas& p, const Rig& g, FaceColour hair) {
    const Hairline kind = fighterHairline(g);
    if (kind == HAIRLINE_NONE) return;
    // The hair's lower edge across the face (x 0 .. 64).
    auto bottom = [kind](float x) {
        const float t = (x - 32.0f) / 32.0f, a = std::fabs(t);
        switch (kind) {
        case HAIRLINE_LEVEL: return 11.5f + 0.5f * std::sin(x * 1.3f) + (a > 0.72f ? (a - 0.72f) * 70.0f : 0.0f);
        case HAIRLINE_SWEPT: {
            float y = 5.0f + 6.5f * (1.0f - t) * 0.5f;
            for (float tip : {12.0f, 20.0f, 28.0f}) y = std::max(y, 12.5f - std::fabs(x - tip) * 0.9f + (tip - 12.0f) * -0.15f);
            return y;
        }
        case HAIRLINE_PEAK: return std::max(3.5f, 11.0f - 14.0f * a) + (a > 0.8f ? (a - 0.8f) * 30.0f : 0.0f);
        case HAIRLINE_PARTED: return 3.0f + 10.0f * std::pow(a, 0.8f);
        case HAIRLINE_LOCKS: {
            float y = 6.0f + 3.0f * a * a;
            for (float tip : {14.0f, 23.0f, 32.0f, 41.0f, 50.0f}) y = std::max(y, 12.0f - std::fabs(x - tip) * 1.15f);
            return y;
        }
        case HAIRLINE_BACK:
        case HAIRLINE_OVER_EYE:
        case HAIRLINE_NONE: break;
        }
        return 4.5f + 5.0f * a * a;
    };
    p.shade(FaceShape{[&](float x, float y) {
                const float d = y - bottom(x);
                return d < 0.0f ? 0.0f : std::max(0.0f, 1.0f - d / 3.0f);
            }, 0.0f, 0.0f, kFaceUnits, 36.0f},
            0.82f);
    const FaceShape region{[&](float x, float y) { return faceEdge(y - bottom(x)); }, 0.0f, 0.0f, kFaceUnits, 34.0f};
    p.paint(region, hair);
    // Strands: darker lines running down to the edge, and a sheen.
    const FaceColour dark = faceScaled(hair, 0.62f), light = faceMix(hair, FaceColour{255, 255, 255}, 0.25f);
    for (float x = 1.5f; x < 64.0f; x += 3.2f) {
        const float lean = kind == HAIRLINE_SWEPT ? 4.0f : kind == HAIRLINE_PARTED ? (x < 32.0f ? -3.0f : 3.0f) : 0.0f;
        p.paint(faceWithin(faceStroke({{x - lean, -2.0f}, {x, bottom(x) + 1.0f}}, 0.35f, 0.3f), region), dark, 0.7f);
    }
    p.paint(faceWithin(faceSoft(32.0f, 2.0f, 26.0f, 3.5f), region), light, 0.5f);
    if (kind == HAIRLINE_OVER_EYE) {
        // A long lock falls over the right eye (the picture's left).
        auto lockShape = facePolygon({{26.0f, -1.0f}, {34.0f, -1.0f}, {27.0f, 12.0f}, {22.0f, 24.0f}, {17.0f, 31.0f}, {12.5f, 33.0f},
                                  {13.0f, 25.0f}, {16.0f, 14.0f}, {20.0f, 4.0f}});
        p.shade(facePolygon({{28.0f, 0.0f}, {36.0f, 0.0f}, {29.0f, 13.0f}, {24.0f, 26.0f}, {19.0f, 33.0f}, {15.0f, 34.0f}}), 0.84f);
        p.paint(lockShape, hair);
        for (float o : {0.0f, 3.0f, 6.0f})
            p.paint(faceWithin(faceStroke(faceCurve({28.0f - o * 0.5f, 0.0f}, {22.0f - o * 0.6f, 14.0f}, {14.5f + o * 0.4f, 31.0f}), 0.35f, 0.25f),
                           lockShape),
                    dark, 0.8f);
    }
}

}  // namespace

SceneTexture fighterEyePicture(const Rig& g, int img) {
    FaceCanvas p(FaceColour{25, 25, 30});
    FaceColour glow = faceColourOf(g.color[COL_ACCENT]);
    float r = 7.0f;
    if (img == EYE_IMG_ALERT) glow = {255, 40, 30}, r = 10.0f;
    if (img == EYE_IMG_DIM) glow = faceScaled(glow, 0.3f), r = 5.0f;
    for (float x : {18.0f, 46.0f}) {
        p.paint(faceSoft(x, 32.0f, r * 2.4f, r * 1.6f), glow, 0.45f);
        p.paint(faceEllipse(x, 32.0f, r * 1.6f, r), glow);
        p.paint(faceEllipse(x, 32.0f, r * 0.6f, r * 0.4f), FaceColour{255, 255, 230});
    }
    // The band's rim.
    p.paint(FaceShape{[](float, float y) { return faceEdge(1.5f - y) + faceEdge(y - 62.5f); }}, FaceColour{70, 72, 80});
    return p.texture();
}

SceneTexture fighterFacePicture(const Rig& g, int img) {
    const FaceLook& f = kFaceLooks[g.fighter];
    const Expression& e = kExpressions[std::clamp(img, 0, FACE_IMG_NUM - 1)];
    const FaceColour skin = faceColourOf(g.color[COL_SKIN]), hair = faceColourOf(g.color[COL_HAIR]);
    FaceCanvas p(skin);
    if (g.fighter == FT_BROND) {
        paintMachineFace(p, g, e);
        return p.texture();
    }
    // The skin's own light and shade: the cheeks' glow, the jaw's shade.
    if (f.blush > 0.0f)
        for (float s : {-1.0f, 1.0f})
            p.paint(faceSoft(32.0f + s * (kEyeX + 2.5f), kEyeY + 8.5f, 5.5f, 3.2f), faceMix(skin, FaceColour{240, 120, 120}, 0.5f),
                    f.blush);
    if (f.beard == BEARD_STUBBLE) {  // a shadow of stubble round the mouth, the chin and along the jaw
        const FaceColour stubble = faceMix(skin, faceScaled(hair, 0.8f), 0.55f);
        p.paint(FaceShape{[](float x, float y) {
                              const float jaw = std::clamp((y - (kMouthY - 6.0f)) / 6.0f, 0.0f, 1.0f);
                              const float mouth = std::clamp(std::hypot(x - 32.0f, (y - kMouthY) * 1.7f) / 3.0f - 2.3f, 0.0f, 1.0f);
                              const float sides = std::clamp(1.0f - std::fabs(x - 32.0f) / 26.0f, 0.0f, 1.0f);
                              return jaw * mouth * std::min(1.0f, sides * 3.0f) * (0.75f + 0.25f * hash01(int(x * 4.0f), int(y * 4.0f), 5));
                          },
                          6.0f, kMouthY - 6.0f, 58.0f, kFaceUnits},
                stubble, 0.55f);
    }
    // The mark under the brows.
    paintMark(p, g, f.mark, skin);
    // The costume's war paint.
    if (g.variant == RIG_COSTUME) {
        const FaceColour paint = faceColourOf(g.color[COL_TRIM]);
        for (float s : {-1.0f, 1.0f})
            p.paint(faceStroke({{32.0f + s * 27.0f, kEyeY + 6.0f}, {32.0f + s * 20.5f, kEyeY + 8.0f}}, 0.8f, 0.4f), paint, 0.9f);
    }
    paintNose(p, skin, f.lashes);
    const FaceColour lashInk = faceMix(kFaceInk, faceScaled(hair, 0.4f), 0.3f);
    for (float side : {-1.0f, 1.0f}) paintEye(p, f, e, side, skin, lashInk);
    const FaceColour brow = hair.r + hair.g + hair.b > 450.0f ? faceMix(hair, kFaceInk, 0.35f) : faceScaled(hair, 0.75f);
    // Tamuron's brows are his skin's, darker: he shaves his head.
    for (float side : {-1.0f, 1.0f}) paintBrow(p, f, e, side, g.fighter == FT_TAMURON ? faceScaled(skin, 0.45f) : brow);
    paintMouth(p, f, e, skin);
    if (f.beard == BEARD_GOATEE) {  // a thin moustache and a pointed tuft on the chin
        const FaceColour beard = faceMix(skin, hair, 0.8f);
        for (float s : {-1.0f, 1.0f})
            p.paint(faceStroke(faceCurve({32.0f + s * 0.8f, kMouthY - 2.6f}, {32.0f + s * f.mouthW * 0.7f, kMouthY - 3.0f},
                                 {32.0f + s * (f.mouthW + 1.2f), kMouthY + 1.2f}),
                           0.7f, 0.35f),
                    beard);
        p.paint(facePolygon({{30.0f, kMouthY + 4.5f}, {34.0f, kMouthY + 4.5f}, {32.8f, 60.0f}, {32.0f, 62.0f}, {31.2f, 60.0f}}), beard);
    }
    // The hairline of the fighter's hair over the forehead.
    paintHairline(p, g, hair);
    return p.texture();
}

}  // namespace content
