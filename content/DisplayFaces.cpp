// The face pictures of the in-match display: one portrait per fighter, head and
// shoulders, in the colours of the fighter's model (its plain costume's palette:
// skin, hair, eyes in the accent colour, collar in the torso colour) with the
// model's own marks: Ravo's flame hair, Tamuron's bald head and beads, Brond's
// helmet and glowing eyes, Nessa's pointed ears, Ondrei's halo. The picture
// fills the window the display shows (184 x 100 texels, drawn at 54 x 25 units,
// about half a texel a pixel), so every shape is broad and outlined.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/DisplayContent.h"
#include "content/DisplayPaint.h"
#include "player/anim/standin/FighterRig.h"
#include "state/records.h"

namespace content {

namespace {

// A square texture: the display's texels are those of a 256 x 256 texture.
constexpr int kW = 256, kH = 256;
// The window the display shows: stored rows 0..99, that is upright rows 156..255.
constexpr int kTop = kH - 100;

constexpr const char* kFaceCodes[13] = {"rav", "sol", "dor", "tam", "vor", "lir", "ond",
                                        "zha", "bro", "ika", "nes", "fen", "ylv"};

Rgba toRgba(standin::Rgb8 c) { return rgb(c.r, c.g, c.b); }

// A layered portrait: masks painted in order, then one outline round them all.
class Portrait {
public:
    Portrait() : canvas_(kW, kH), all_(kW, kH) {}

    void paint(const Mask& m, Rgba top, Rgba bottom) {
        const int h = m.height();
        int y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < m.width(); ++x)
                if (m.at(x, y)) {
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        for (int y = y0; y <= y1; ++y) {
            const Rgba c = mix(top, bottom, y1 > y0 ? (y - y0) * 255 / (y1 - y0) : 0);
            for (int x = 0; x < m.width(); ++x)
                if (m.at(x, y)) put(x, y, c);
        }
    }
    void paint(const Mask& m, Rgba c) { paint(m, c, c); }
    // Darkens the part of a mask right of x (the side turned from the light).
    void shadeRight(const Mask& m, int x0, float k) {
        for (int y = 0; y < m.height(); ++y)
            for (int x = x0; x < m.width(); ++x)
                if (m.at(x, y)) canvas_.put(x, y + kTop, scaled(canvas_.at(x, y + kTop), k));
    }
    // Portrait coordinates: x 0..183 (the window's 4 leading texels wrap to the
    // texture's right edge and stay clear), y 0..99 from the top.
    Mask poly(const std::vector<float>& xy) const { return polygonMask(kW, 100, xy); }
    Mask ellipse(float cx, float cy, float rx, float ry) const { return ellipseMask(kW, 100, cx, cy, rx, ry); }
    Mask rect(int x0, int y0, int x1, int y1) const {
        Mask m(kW, 100);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) m.set(x, y);
        return m;
    }
    void line(float x0, float y0, float x1, float y1, float width, Rgba c) {
        const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / float(n);
            paint(ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2), c);
        }
    }
    // The dark outline round everything painted, `reach` texels wide.
    void outline(int reach, Rgba ink) {
        const Mask grown = all_.grown(reach, reach);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < kW - 4; ++x)
                if (grown.at(x + reach, y + reach) && !all_.at(x, y)) canvas_.put(x, y + kTop, ink);
    }
    std::vector<uint16_t> texels() {
        canvas_.flipVertical();
        return canvas_.toArgb1555();
    }

private:
    void put(int x, int y, Rgba c) {
        if (x < 0 || x >= kW - 4 || y < 0 || y >= 100) return;  // the wrapped columns stay clear
        canvas_.put(x, y + kTop, c);
        all_.set(x, y);
    }
    Canvas canvas_;
    Mask all_;
};

Mask unite(const Mask& a, const Mask& b) {
    Mask m(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) m.set(x, y, a.at(x, y) || b.at(x, y));
    return m;
}

Mask minus(const Mask& a, const Mask& b) {
    Mask m(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) m.set(x, y, a.at(x, y) && !b.at(x, y));
    return m;
}

}  // namespace

std::string displayFaceName(int fighter) {
    return std::string(kFaceCodes[fighter >= 0 && fighter < 13 ? fighter : 0]) + "_05c.3df";
}

std::vector<uint16_t> displayFaceTexels(int fighter) {
    using namespace standin;
    const int f = fighter >= 0 && fighter < 13 ? fighter : 0;
    const Rig g = makeRig(f, RIG_PLAIN);
    const Rgba skin = toRgba(g.color[COL_SKIN]), hair = toRgba(g.color[COL_HAIR]);
    const Rgba eyes = toRgba(g.color[COL_ACCENT]), torso = toRgba(g.color[COL_MAIN]);
    const Rgba second = toRgba(g.color[COL_SECOND]), trim = toRgba(g.color[COL_TRIM]);
    const Rgba ink = rgb(20, 12, 26), white = rgb(248, 248, 244), mouth = rgb(112, 36, 40);
    const Rgba hairLight = mix(hair, rgb(255, 255, 255), 90), hairDark = scaled(hair, 0.6f);

    Portrait p;
    const bool female = f == FT_LIREL || f == FT_IKARUMI || f == FT_NESSA;
    const float hx = 84, hy = 50;
    const float rx = f == FT_NESSA ? 31.0f : (female ? 26.0f : 28.0f), ry = f == FT_NESSA ? 33.0f : 32.0f;

    // Behind the head: long hair, tails, the halo.
    if (f == FT_ONDREI) {
        const Mask halo = minus(p.ellipse(hx, 12, 34, 9), p.ellipse(hx, 12, 28, 5));
        p.paint(halo, mix(trim, white, 120), trim);
    }
    if (f == FT_SOLEN || f == FT_ONDREI || f == FT_ZHAL || f == FT_IKARUMI || f == FT_YLVANE) {
        const float len = f == FT_YLVANE ? 80.0f : 99.0f;
        p.paint(p.poly({hx - rx - 6, 40, hx - rx + 2, 14, hx, 8, hx + rx - 2, 14, hx + rx + 6, 40, hx + rx + 10, len,
                        hx + rx - 8, len, hx - rx + 8, len, hx - rx - 10, len}),
                hair, hairDark);
    }
    if (f == FT_LIREL) {
        p.paint(p.ellipse(hx - rx - 8, 62, 10, 26), hair, hairDark);
        p.paint(p.ellipse(hx + rx + 8, 62, 10, 26), hair, hairDark);
        p.paint(p.ellipse(hx - rx - 4, 36, 5, 5), eyes);
        p.paint(p.ellipse(hx + rx + 4, 36, 5, 5), eyes);
    }
    if (f == FT_NESSA) {  // pointed ears
        p.paint(p.poly({hx - rx + 4, 44, hx - rx - 12, 10, hx - rx + 12, 34}), skin, scaled(skin, 0.85f));
        p.paint(p.poly({hx + rx - 4, 44, hx + rx + 12, 10, hx + rx - 12, 34}), skin, scaled(skin, 0.85f));
    }

    // Shoulders and collar.
    const Mask shoulders = p.poly({14, 100, 30, 84, 58, 77, 110, 77, 138, 84, 154, 100});
    p.paint(shoulders, mix(torso, white, 40), scaled(torso, 0.7f));
    p.shadeRight(shoulders, 110, 0.8f);
    p.paint(p.poly({62, 77, 84, 96, 106, 77, 98, 77, 84, 88, 70, 77}), trim, scaled(trim, 0.75f));
    if (f == FT_ZHAL || f == FT_BROND) p.paint(p.rect(64, 72, 104, 80), second, scaled(second, 0.7f));
    // Neck.
    p.paint(p.rect(72, 66, 96, 80), scaled(skin, 0.8f));

    // The head: skull and chin, ears, the side turned from the light darker.
    const Mask head =
        unite(p.ellipse(hx, hy, rx, ry), p.poly({hx - rx + 2, 56, hx + rx - 2, 56, hx + 16, 76, hx, 84, hx - 16, 76}));
    if (f != FT_NESSA) {
        p.paint(p.ellipse(hx - rx + 1, 54, 5, 8), scaled(skin, 0.9f));
        p.paint(p.ellipse(hx + rx - 1, 54, 5, 8), scaled(skin, 0.8f));
    }
    p.paint(head, mix(skin, white, 30), skin);
    p.shadeRight(head, int(hx + 12), 0.86f);

    // Eyes, brows, nose, mouth.
    const float ey = 52, lx = hx - 11, rxe = hx + 11;
    if (f == FT_BROND) {
        p.paint(p.rect(int(hx - rx + 2), 44, int(hx + rx - 2), 58), rgb(26, 26, 32));
        for (float ex : {lx, rxe}) {
            p.paint(p.ellipse(ex, ey, 8, 4), eyes);
            p.paint(p.ellipse(ex, ey, 4, 2), rgb(255, 250, 220));
        }
        for (int k = 0; k < 3; ++k)
            p.paint(p.rect(int(hx) - 10, 66 + 4 * k, int(hx) + 10, 67 + 4 * k), rgb(60, 62, 70));
        p.paint(p.rect(int(hx - rx) - 4, 46, int(hx - rx) + 1, 60), trim);
        p.paint(p.rect(int(hx + rx) - 1, 46, int(hx + rx) + 4, 60), trim);
    } else {
        const float eyeR = f == FT_NESSA ? 8.0f : 7.0f;
        for (float ex : {lx, rxe}) {
            p.paint(p.ellipse(ex, ey, eyeR, 4.5f), white);
            p.paint(p.ellipse(ex, ey, 4, 4.5f), eyes, scaled(eyes, 0.6f));
            p.paint(p.ellipse(ex, ey, 1.8f, 2.5f), ink);
            p.paint(p.rect(int(ex - eyeR), int(ey) - 5, int(ex + eyeR), int(ey) - 4), ink);
        }
        const Rgba brow = f == FT_TAMURON ? scaled(skin, 0.55f) : hairDark;
        const float fierce = female ? 0.0f : 3.0f;
        p.line(lx - 8, 42 - fierce, lx + 7, 44 + fierce * 0.5f, 3.0f, brow);
        p.line(rxe + 8, 42 - fierce, rxe - 7, 44 + fierce * 0.5f, 3.0f, brow);
        p.paint(p.poly({hx + 1, 54, hx + 5, 64, hx - 3, 64}), scaled(skin, 0.75f));
        p.paint(p.rect(int(hx) - 8, 70, int(hx) + 8, 71), f == FT_IKARUMI ? eyes : mouth);
        if (f == FT_VORLASH)
            for (float ex : {lx, rxe}) p.paint(p.rect(int(ex) - 1, 58, int(ex) + 1, 66), eyes);
    }

    // Hair over the head, by fighter.
    switch (f) {
    case FT_RAVO:  // flames
        p.paint(p.poly({hx - 30, 46, hx - 34, 20, hx - 22, 28, hx - 22, 4,  hx - 10, 22, hx, 0,  hx + 8,  20,
                        hx + 20, 4,  hx + 22, 26, hx + 34, 14, hx + 30, 46, hx + 20, 34, hx, 30, hx - 20, 34}),
                rgb(255, 232, 110), hair);
        break;
    case FT_SOLEN:
    case FT_ONDREI:
    case FT_YLVANE:
        p.paint(p.poly({hx - rx - 2, 46, hx - rx + 2, 18, hx, 10, hx + rx - 2, 18, hx + rx + 2, 46, hx + 20, 32, hx + 6,
                        36, hx - 6, 30, hx - 20, 38}),
                hairLight, hair);
        if (f == FT_YLVANE) {
            p.paint(p.rect(int(hx - rx) + 2, 30, int(hx + rx) - 2, 35), torso, scaled(torso, 0.7f));
            p.paint(p.poly({hx, 26, hx + 5, 32, hx, 38, hx - 5, 32}), second);
        }
        break;
    case FT_DORAK:  // spikes and a headband
        p.paint(
            p.poly({hx - rx - 2, 44, hx - 30, 14, hx - 20, 20, hx - 16,     4,  hx - 4,  16, hx + 4,  2, hx + 12, 16,
                    hx + 22,     6,  hx + 24, 20, hx + 32, 14, hx + rx + 2, 44, hx + 10, 30, hx - 14, 32}),
            hairLight, hair);
        p.paint(p.rect(int(hx - rx) + 1, 33, int(hx + rx) - 1, 38), torso, scaled(torso, 0.75f));
        break;
    case FT_TAMURON:  // bald: a shine, the mark, the beads
        p.paint(p.ellipse(hx - 10, 28, 8, 5), mix(skin, white, 150));
        p.paint(p.poly({hx, 30, hx + 3, 34, hx, 38, hx - 3, 34}), eyes);
        for (int k = 0; k < 8; ++k)
            p.paint(p.ellipse(60.0f + 7.0f * float(k), 82.0f + (k == 0 || k == 7 ? -3.0f : 0.0f), 3.5f, 3.5f), trim,
                    scaled(trim, 0.6f));
        break;
    case FT_VORLASH:  // slicked back, a widow's peak
        p.paint(p.poly({hx - rx - 1, 44, hx - rx + 2, 18, hx, 8, hx + rx - 2, 18, hx + rx + 1, 44, hx + 18, 26, hx, 36,
                        hx - 18, 26}),
                hairLight, hair);
        break;
    case FT_LIREL:
    case FT_FENRO:  // swept bangs
        p.paint(p.poly({hx - rx - 2, 48, hx - rx + 2, 16, hx + 4, 8, hx + rx, 18, hx + rx + 2, 48, hx + 18, 30, hx + 4,
                        40, hx - 8, 30, hx - 22, 42}),
                hairLight, hair);
        break;
    case FT_ZHAL:  // the fringe over his right eye
        p.paint(p.poly({hx - rx - 2, 46, hx - rx + 2, 16, hx, 8, hx + rx, 18, hx + rx + 2, 62, hx + 20, 62, hx + 8, 42,
                        hx - 6, 34, hx - 20, 40}),
                hairLight, hair);
        break;
    case FT_BROND:  // the helmet's crown
        p.paint(p.poly({hx - rx - 1, 44, hx - rx + 4, 16, hx, 10, hx + rx - 4, 16, hx + rx + 1, 44}),
                mix(hair, white, 60), hair);
        p.paint(p.rect(int(hx) - 2, 8, int(hx) + 2, 40), trim);
        break;
    case FT_IKARUMI:  // a straight-cut fringe
        p.paint(p.poly({hx - rx - 3, 50, hx - rx + 1, 16, hx, 8, hx + rx - 1, 16, hx + rx + 3, 50, hx + rx - 4, 40,
                        hx - rx + 4, 40}),
                hairLight, hair);
        break;
    case FT_NESSA:  // fluffy
        p.paint(p.poly({hx - rx - 4, 44, hx - rx, 18, hx - 16, 8,  hx,     12, hx + 16, 6, hx + rx, 18,
                        hx + rx + 4, 44, hx + 20, 30, hx + 8,  36, hx - 6, 28, hx - 20, 36}),
                hairLight, hair);
        break;
    default:
        break;
    }

    p.outline(2, ink);
    return p.texels();
}

}  // namespace content
