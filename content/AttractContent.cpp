/*
 * Paints the attract pictures from shapes, gradients and text, and writes them as square texture
 * tiles. Each picture function builds an upright canvas in layers, from the ground up to the
 * lettering, so the order of its calls decides what covers what. writeAttractContent() makes the
 * folder first, then cuts the larger pictures with crop() and passes each tile through tile3df(),
 * which flips and packs it. The first failure ends the run with its message in `err`, and files
 * already saved stay.
 */
#include "content/AttractContent.h"

#include <algorithm>
#include <cmath>

#include "content/DisplayPaint.h"
#include "content/SceneWriter.h"
#include "content/Tex3dfWriter.h"

namespace content {

namespace {

// Side of each saved tile; the larger canvases are whole multiples of it, so they cut up without a
// remainder.
constexpr int kAttractSide = 256;
const Rgba kAttractInk = rgb(8, 10, 28);

Paint letters(Rgba top, Rgba bottom, int outline = 1) {
    Paint p;
    p.top = top;
    p.bottom = bottom;
    p.outline = kAttractInk;
    p.outlineX = p.outlineY = outline;
    p.shadow = rgb(0, 0, 0);
    // One pixel further than the outline, so that the shadow shows past it: outline 2 gives shadow
    // offset 3.
    p.shadowX = p.shadowY = outline + 1;
    p.light = rgb(255, 255, 255);
    p.dark = scaled(bottom, 0.55f);
    return p;
}

// A line of text centred across [x, x + w) with its top at y.
void line(Canvas& c, const std::string& text, int x, int y, int w, int sx, int sy, const Paint& p, int bold = 0) {
    // The text is not fitted to w: a mask wider than w gets a negative offset and sticks out on
    // both sides.
    const Mask m = textMask(text, sx, sy, sx, true, bold);
    stamp(c, m, x + (w - m.width()) / 2, y, p);
}

// A soft glow (added light) round (cx, cy) of radius r, on what is painted
// already (a clear pixel stays clear: the texels have one bit of alpha).
void glow(Canvas& c, float cx, float cy, float r, Rgba colour, float strength) {
    for (int y = std::max(0, int(cy - r)); y < std::min(c.height(), int(cy + r) + 1); ++y)
        for (int x = std::max(0, int(cx - r)); x < std::min(c.width(), int(cx + r) + 1); ++x) {
            // Distance as a fraction of the radius, so r must be above zero. The light falls off
            // with (1 - d) squared: halfway out a quarter of the strength is left. Strength may
            // not exceed 1, or the value would not fit the byte.
            const float d = std::hypot(float(x) - cx, float(y) - cy) / r;
            if (d >= 1 || c.at(x, y).a == 0) continue;
            // add() raises a pixel's alpha to that of the light when this is higher, so the old
            // alpha is kept and put back.
            const Rgba was = c.at(x, y);
            c.add(x, y, {colour.r, colour.g, colour.b, uint8_t(255 * strength * (1 - d) * (1 - d))});
            Rgba now = c.at(x, y);
            now.a = was.a;
            c.put(x, y, now);
        }
}

// A framed panel: a gradient ground, a bevelled double border.
void panel(Canvas& c, int x, int y, int w, int h, Rgba top, Rgba bottom, Rgba border) {
    c.verticalGradient(x, y, w, h, top, bottom);
    // Three one-pixel frames, each one further in; the darker middle one separates the two bright
    // ones. The top row of the outermost is white, but the side strokes come later and take its
    // corners.
    for (int i = 0; i < 3; ++i) {
        const Rgba b = i == 1 ? scaled(border, 0.45f) : border;
        c.fillRect(x + i, y + i, w - 2 * i, 1, i == 0 ? rgb(255, 255, 255) : b);
        c.fillRect(x + i, y + h - 1 - i, w - 2 * i, 1, b);
        c.fillRect(x + i, y + i, 1, h - 2 * i, b);
        c.fillRect(x + w - 1 - i, y + i, 1, h - 2 * i, b);
    }
}

// Stars: small crosses of added light, placed by a fixed sequence.
void stars(Canvas& c, int x, int y, int w, int h, int count, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // The seed wraps at 32 bits, so a given seed gives the same stars on each run. Positions
        // come from bit 8 upwards, as the lowest bits of such a generator repeat after short
        // cycles.
        seed = seed * 1103515245u + 12345u;
        const int sx = x + int((seed >> 8) % uint32_t(w));
        seed = seed * 1103515245u + 12345u;
        const int sy = y + int((seed >> 8) % uint32_t(h));
        const uint8_t b = uint8_t(110 + (seed >> 3) % 140);
        c.add(sx, sy, {b, b, 255, 255});
        if (i % 5 == 0)
            for (int d = 1; d < 3; ++d) {
                // Every fifth star gets arms of alpha 160 and then 80. On clear ground the outer
                // ones stay below the 128 that toArgb1555() needs for an opaque pixel and vanish
                // from the tile.
                const Rgba arm{b, b, 255, uint8_t(160 / d)};
                c.add(sx + d, sy, arm);
                c.add(sx - d, sy, arm);
                c.add(sx, sy + d, arm);
                c.add(sx, sy - d, arm);
            }
    }
}

// at() yields a default pixel outside the source, so a window reaching over the edge is padded,
// not an error.
Canvas crop(const Canvas& src, int x, int y, int w, int h) {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.put(i, j, src.at(x + i, y + j));
    return out;
}

// Takes a copy, since the flip changes it. The canvas must be kAttractSide square, as the header
// fields say so whatever its size, and the format number has to go with the 1555 texels.
std::vector<uint8_t> tile3df(Canvas c) {
    c.flipVertical();
    Texture3df t;
    t.format = 11;
    t.largeSide = t.smallSide = kAttractSide;
    t.texels = c.toArgb1555();
    return write3df(t);
}

}  // namespace

Canvas signPicture() {
    Canvas c(kAttractSide, kAttractSide, rgb(0, 0, 0));
    // A deep blue vignette, a hexagonal badge with a bevelled rim, the team's mark
    // in it and the name under it.
    for (int y = 0; y < kAttractSide; ++y)
        for (int x = 0; x < kAttractSide; ++x) {
            // The blend reaches black at d = 1 / 1.4, about 129 pixels from (128, 110).
            const float d = std::hypot(float(x) - 128, float(y) - 110) / 180.0f;
            c.put(x, y, mix(rgb(20, 30, 80), rgb(0, 0, 0), int(255 * std::min(1.0f, d * 1.4f))));
        }
    stars(c, 0, 0, kAttractSide, kAttractSide, 60, 0x5161u);
    glow(c, 128, 96, 90, rgb(80, 150, 255), 0.45f);
    std::vector<float> hex, inner;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts one corner straight up and one straight down. The lists hold
        // x and y in turn; the smaller hexagon, stamped second, leaves the larger visible as a rim
        // 12 pixels wide at the corners.
        const float a = 3.14159265f / 3 * float(i) + 3.14159265f / 6;
        hex.push_back(128 + 70 * std::cos(a));
        hex.push_back(96 + 70 * std::sin(a));
        inner.push_back(128 + 58 * std::cos(a));
        inner.push_back(96 + 58 * std::sin(a));
    }
    Paint rim = letters(rgb(255, 240, 190), rgb(190, 120, 30), 2);
    stamp(c, polygonMask(kAttractSide, kAttractSide, hex), 0, 0, rim);
    Paint face;
    face.top = rgb(40, 60, 140);
    face.bottom = rgb(8, 12, 50);
    face.light = rgb(120, 160, 255);
    face.dark = rgb(0, 0, 20);
    stamp(c, polygonMask(kAttractSide, kAttractSide, inner), 0, 0, face);
    // The mark: a stretched K with a bolt of light through it.
    const Mask k = glyphStretched('K', 50, 70, 4);
    // Half the mark's 50 x 70 size is taken off, which centres it on the badge.
    stamp(c, k, 128 - 25, 96 - 35, letters(rgb(255, 255, 255), rgb(120, 200, 255), 2));
    c.line(84, 130, 172, 62, 3, rgb(255, 230, 120), true);
    glow(c, 128, 96, 40, rgb(255, 220, 140), 0.3f);
    line(c, "SURGE TEAM", 0, 182, kAttractSide, 3, 4, letters(rgb(255, 255, 255), rgb(255, 190, 70), 1), 1);
    line(c, "PRESENTS", 0, 220, kAttractSide, 2, 2, letters(rgb(200, 220, 255), rgb(120, 150, 220)));
    return c;
}

// n must be 0, 1 or 2, as it indexes the colour tables before the switch is reached.
Canvas signaturePicture(int n) {
    // Only x 64..447 and rows 16..255 are on screen; the program's pictures go to
    // the bottom rows (screen 0: x 256..383, screen 1: x 192..447).
    Canvas c(2 * kAttractSide, kAttractSide);
    const Rgba tops[3] = {rgb(60, 10, 14), rgb(8, 44, 30), rgb(12, 20, 60)};
    const Rgba bottoms[3] = {rgb(14, 2, 4), rgb(2, 12, 8), rgb(2, 4, 16)};
    const Rgba borders[3] = {rgb(230, 180, 70), rgb(150, 220, 140), rgb(140, 190, 255)};
    panel(c, 64, 16, 384, 240, tops[n], bottoms[n], borders[n]);
    stars(c, 68, 20, 376, 232, 40, 0x0500u + uint32_t(n));
    const Paint head = letters(rgb(255, 255, 255), borders[n], 1);
    const Paint body = letters(rgb(240, 240, 240), rgb(190, 200, 220));
    switch (n) {
    case 0:
        // The glow reaches above the panel, but the rows there are clear and glow() leaves them
        // so. It needs the panel painted first.
        glow(c, 256, 40, 120, rgb(255, 80, 40), 0.35f);
        line(c, "WARNING", 64, 26, 384, 5, 4, head, 1);
        line(c, "THIS GAME IS PROTECTED BY LAW.", 64, 70, 384, 2, 2, body);
        line(c, "COPYING, RENTING OR SHOWING", 64, 90, 384, 2, 2, body);
        line(c, "IT IN PUBLIC WITHOUT", 64, 110, 384, 2, 2, body);
        line(c, "PERMISSION IS FORBIDDEN.", 64, 130, 384, 2, 2, body);
        // Centred in x 72..247, these lines keep clear of the program's picture, which starts at x
        // 256.
        line(c, "OFFENDERS", 72, 170, 176, 2, 2, body);
        line(c, "WILL BE", 72, 190, 176, 2, 2, body);
        line(c, "PROSECUTED.", 72, 210, 176, 2, 2, body);
        glow(c, 320, 192, 70, rgb(255, 220, 120), 0.3f);
        break;
    case 1:
        glow(c, 256, 40, 120, rgb(80, 255, 120), 0.3f);
        line(c, "CARE FOR OUR WORLD", 64, 28, 384, 3, 4, head, 1);
        line(c, "PLEASE RECYCLE THE BOX AND", 64, 76, 384, 2, 2, body);
        line(c, "THE PAPERS OF THIS GAME", 64, 96, 384, 2, 2, body);
        line(c, "WHERE YOU CAN.", 64, 116, 384, 2, 2, body);
        glow(c, 256, 192, 100, rgb(140, 255, 160), 0.25f);
        break;
    default:
        glow(c, 256, 90, 150, rgb(90, 140, 255), 0.35f);
        line(c, "KIRELAN SURGE 3030", 64, 30, 384, 3, 4, head, 1);
        line(c, "THANK YOU FOR PLAYING.", 64, 82, 384, 2, 2, body);
        line(c, "TAKE A BREAK EVERY HOUR", 64, 122, 384, 2, 2, body);
        line(c, "AND PLAY IN A BRIGHT ROOM.", 64, 142, 384, 2, 2, body);
        line(c, "PLEASE WAIT", 64, 196, 384, 3, 3, letters(rgb(255, 250, 200), rgb(255, 180, 60)), 1);
        break;
    }
    return c;
}

Canvas titleLogoPicture() {
    // On screen: x 0..639 and rows 72..511 (the lower tiles from screen y 40); the
    // emblem covers the bottom middle, so the name stands above it.
    Canvas c(3 * kAttractSide, 2 * kAttractSide);
    // An energy ring behind the name, a blade of light across it and sparks.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < 640; ++x) {
            // Scaled this way, the ellipse with radii 300 and 120 becomes a unit circle, and d is
            // the distance from it. The limit 0.035 is therefore about 10 pixels to either side at
            // the left and right ends, but only about 4 at the top and bottom.
            const float dx = (float(x) - 320) / 300.0f, dy = (float(y) - 235) / 120.0f;
            const float d = std::fabs(std::hypot(dx, dy) - 1.0f);
            if (d < 0.035f) c.put(x, y, mix(rgb(235, 248, 255), rgb(30, 90, 230), int(255 * d / 0.035f)));
        }
    // The broad orange stroke goes first, so that the thin pale one forms its bright core.
    c.line(24, 262, 616, 208, 5, rgb(255, 170, 60));
    c.line(40, 260, 600, 210, 2, rgb(255, 250, 225));
    // Lightens just the ring and the blade, since the rest of the canvas is still clear; the names
    // are stamped afterwards and keep their own colours.
    glow(c, 320, 235, 220, rgb(60, 110, 255), 0.35f);
    stars(c, 10, 80, 620, 300, 70, 0x3030u);
    line(c, "KIRELAN", 0, 112, 640, 13, 14, letters(rgb(255, 252, 220), rgb(230, 120, 20), 3), 2);
    line(c, "SURGE 3030", 0, 232, 640, 9, 10, letters(rgb(230, 250, 255), rgb(40, 120, 255), 3), 1);
    // A thin underline with bright ends.
    c.line(60, 330, 580, 330, 3, rgb(255, 190, 80));
    c.line(90, 330, 550, 330, 1, rgb(255, 250, 220));
    glow(c, 60, 330, 10, rgb(255, 230, 160), 0.8f);
    glow(c, 580, 330, 10, rgb(255, 230, 160), 0.8f);
    return c;
}

bool writeAttractContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    if (!bin.save("sig01.3df", tile3df(signPicture()), err)) return false;
    const char* const pairs[3] = {"sig02", "sig03", "sig04"};
    for (int n = 0; n < 3; ++n) {
        const Canvas pic = signaturePicture(n);
        // The left half goes to the "a" file, the right half, from x 256, to the "b" file.
        if (!bin.save(std::string(pairs[n]) + "a.3df", tile3df(crop(pic, 0, 0, kAttractSide, kAttractSide)), err) ||
            !bin.save(std::string(pairs[n]) + "b.3df", tile3df(crop(pic, kAttractSide, 0, kAttractSide, kAttractSide)), err))
            return false;
    }
    const Canvas logo = titleLogoPicture();
    for (int i = 0; i < 6; ++i) {
        // The first three tiles come from the lower row, the others from the upper: i = 4 cuts at
        // x 256, y 0 and becomes rogoa5.
        const Canvas tile = crop(logo, kAttractSide * (i % 3), i < 3 ? kAttractSide : 0, kAttractSide, kAttractSide);
        if (!bin.save("rogoa" + std::to_string(i + 1) + ".3df", tile3df(tile), err)) return false;
    }
    return true;
}

}  // namespace content
