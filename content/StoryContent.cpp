/*
 * Paints the pictures, text pages and name plates of story mode from code and writes them as scene
 * and multi-texture files. writeStoryContent drives the rest: for each fighter it turns script
 * text into pages of six textures, then paints the pictures and cuts them into tiles; the black
 * scene and the plates come last. Everything is painted upright, row 0 at the top, and flipped
 * once by stored() as the final step, so no painter may flip for itself. Stars, speckles and
 * flames are scattered by a hash of coordinates rather than by a running random state, so the
 * order of drawing does not change them.
 */
#include "content/StoryContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "content/DisplayContent.h"
#include "content/DisplayPaint.h"
#include "content/SceneWriter.h"
#include "content/StagePaint.h"
#include "game/storyScript.h"
#include "player/anim/standin/FighterRig.h"

namespace content {

namespace {

constexpr int kStorySide = 256;
constexpr int kPicW = 768, kPicH = 512;
constexpr int kFighters = 13;
// Each entry is u, v and the width in cells of 32 texels: record 5, {0, 64, 6}, is a plate 192
// wide and 32 high.
constexpr int kPlateCells[21][3] = {
    {0, 224, 3},  {0, 192, 3},  {96, 192, 3}, {192, 224, 2}, {0, 128, 3},  {0, 64, 6},  {128, 96, 4},
    {96, 128, 3}, {96, 224, 3}, {192, 192, 2}, {0, 160, 3},  {96, 160, 3}, {0, 96, 4},  {192, 64, 1},
    {96, 32, 4},  {0, 32, 3},   {0, 0, 3},    {192, 128, 2}, {192, 160, 2}, {96, 32, 3}, {224, 64, 1},
};
// Indexed by the same record as kPlateCells but one entry shorter, because record 20 is a drawn
// shape without a name. Record 19 has a name here that is not painted.
const char* const kPlateName[20] = {"RAVO",  "SOLEN", "DORAK", "TAMURON", "VORLASH", "LIREL", "ONDREI",
                                    "ZHAL",  "BROND", "IKARUMI", "NESSA", "FENRO",   "YLVANE", "?",
                                    "ELDER", "GUARD", "VOICE", "KID",     "ORB",     "ELDER"};

// The route's last opponent of each fighter (the ending's adversary).
constexpr int kFinalFoe[kFighters] = {1, 0, 7, 7, 11, 1, 6, 1, 1, 7, 7, 1, 4};

Rgba storyRgba(standin::Rgb8 c) { return rgb(c.r, c.g, c.b); }
Rgba storyMainColour(int f) { return storyRgba(standin::makeRig(f, standin::RIG_PLAIN).color[standin::COL_MAIN]); }
Rgba storyTrimColour(int f) { return storyRgba(standin::makeRig(f, standin::RIG_PLAIN).color[standin::COL_TRIM]); }

// Each five-bit channel is widened by repeating its top three bits below it, so the ends of the
// range stay exact: 31 gives 248 + 7 = 255, 16 gives 128 + 4 = 132. Bit 15 alone decides between
// opaque and transparent.
Rgba storyDecode1555(uint16_t t) {
    auto c = [](int v) { return uint8_t((v << 3) | (v >> 2)); };
    return {c((t >> 10) & 31), c((t >> 5) & 31), c(t & 31), uint8_t(t & 0x8000 ? 255 : 0)};
}

// The flip is applied to the by-value parameter, just before the conversion.
std::vector<uint16_t> stored(Canvas c) {
    c.flipVertical();
    return c.toArgb1555();
}

// Fighter 0 gives '1' and fighter 12 gives 'd'; f must stay in 0..12.
char hexDigit(int f) { return "123456789abcd"[f]; }

// ---- pages -----------------------------------------------------------------------

// The lines of a page's text.
std::array<std::string, 3> lines(const char* text) {
    std::array<std::string, 3> out;
    int l = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '|') {
            // A third bar ends the text: "a|b||c" gives "a", "b" and an empty line, and the c is
            // dropped.
            if (++l >= 3) break;
        } else {
            out[size_t(l)] += *p;
        }
    }
    return out;
}

// ---- pictures ----------------------------------------------------------------------

struct Mood {
    Rgba zenith, horizon, ground, light;
    float lightX, lightY, lightR;  // the glow's place and reach
    float stars;
    bool tower, storm;
};

// Kinds other than 1 count as the ending, and picture numbers past the listed ones fall to the
// last mood of their kind, so every input gets a mood.
Mood moodOf(int kind, int picture) {
    if (kind == 1 && picture == 0)  // night camp
        return {rgb(8, 10, 40), rgb(60, 40, 90), rgb(20, 16, 24), rgb(255, 150, 60), 250, 440, 230, 1.0f, true, false};
    if (kind == 1)  // dawn on the road
        return {rgb(60, 90, 170), rgb(250, 170, 110), rgb(60, 50, 46), rgb(255, 210, 150), 560, 300, 320, 0.1f, true, false};
    if (picture == 0)  // the storm over the tower
        return {rgb(20, 14, 34), rgb(90, 60, 110), rgb(24, 20, 30), rgb(200, 170, 255), 384, 200, 260, 0.0f, true, true};
    if (picture == 1)  // the light of the broken tower
        return {rgb(140, 120, 200), rgb(255, 235, 200), rgb(90, 80, 90), rgb(255, 250, 220), 384, 250, 380, 0.0f, true, false};
    return {rgb(40, 80, 160), rgb(255, 190, 120), rgb(70, 80, 60), rgb(255, 220, 160), 600, 330, 300, 0.0f, false, false};
}

// A repeatable value in 0..1, both ends included, for a pair of whole numbers. The arithmetic is
// unsigned so that its overflow wraps, which signed integers would not guarantee.
float hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// The three weights add up to 1, so the result stays within -amp..amp. The seed shifts each wave
// by a different amount, which changes the outline and not just its position.
float ridge(float x, float seed, float amp) {
    return amp * (0.5f * std::sin(x * 0.011f + seed) + 0.3f * std::sin(x * 0.027f + seed * 2.1f) +
                  0.2f * std::sin(x * 0.061f + seed * 3.7f));
}

// The display's face of a fighter, upright: 184 x 100, transparent round it.
Canvas faceOf(int f) {
    const std::vector<uint16_t> t = displayFaceTexels(f);
    Canvas c(184, 100);
    // The face occupies upright rows 156..255 of a texture stored upside down: y = 0 reads stored
    // row 99 and y = 99 reads stored row 0.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 184; ++x) c.put(x, y, storyDecode1555(t[size_t(255 - (156 + y)) * kStorySide + x]));
    return c;
}

// Painted once per fighter and kept.
const Canvas& storyFaceUpright(int f) {
    // The first call decodes all the faces, whichever fighter it asks for. The vector is not
    // changed afterwards, so the returned references stay valid; f must be in 0..12.
    static const std::vector<Canvas> faces = [] {
        std::vector<Canvas> v;
        for (int i = 0; i < kFighters; ++i) v.push_back(faceOf(i));
        return v;
    }();
    return faces[size_t(f)];
}

// The fighter's head and shoulders, `scale` times, its bottom at row `bottom`,
// centred at column cx; lit by `light` from the side `lightFromRight`, with a
// rim of it on that edge; `dim` darkens a figure in the background.
void putFigure(Canvas& c, int f, float cx, int bottom, float scale, bool mirror, Rgba light, bool lightFromRight,
               float dim) {
    const Canvas& face = storyFaceUpright(f);
    const int w = int(184 * scale), h = int(100 * scale);
    const int x0 = int(cx) - w / 2, y0 = bottom - h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Nearest-texel scaling: at scale 3, columns 0..2 of the figure read face column 0 and
            // columns 549..551 read column 183.
            int sx = int(float(x) / scale);
            if (mirror) sx = 183 - sx;
            const Rgba p = face.at(sx, int(float(y) / scale));
            if (p.a < 128) continue;
            // Light falls across the figure from one side.
            const float t = lightFromRight ? float(x) / float(w) : 1.0f - float(x) / float(w);
            // The factor runs from 0.45 on the far side to 1.2 on the lit side before dimming. It
            // can exceed 1, hence the limits of 255 below.
            const float k = (0.45f + 0.75f * t) * dim;
            Rgba q{uint8_t(std::min(255.0f, p.r * k * (0.6f + 0.4f * light.r / 255.0f))),
                   uint8_t(std::min(255.0f, p.g * k * (0.6f + 0.4f * light.g / 255.0f))),
                   uint8_t(std::min(255.0f, p.b * k * (0.6f + 0.4f * light.b / 255.0f))), 255};
            c.put(x0 + x, y0 + y, q);
            // Rim light where the figure meets the air on the lit side.
            const int nx = mirror ? 183 - int(float(x + (lightFromRight ? 3 : -3)) / scale)
                                  : int(float(x + (lightFromRight ? 3 : -3)) / scale);
            // The probe steps three picture pixels towards the light before mirroring, so the rim
            // stays on the lit side for mirrored figures too. A transparent texel there means this
            // pixel is at the outline.
            if (face.at(nx, int(float(y) / scale)).a < 128)
                c.add(x0 + x, y0 + y, {light.r, light.g, light.b, uint8_t(170 * dim)});
        }
}

// Adds a round glow that fades with the square of the remaining distance: at half the radius a
// strength of 1 leaves a quarter, alpha 63. The bounds are those of the full picture, so c must be
// kPicW x kPicH, and r must be above zero because it divides.
void glow(Canvas& c, float gx, float gy, float r, Rgba col, float strength) {
    const int x0 = std::max(0, int(gx - r)), x1 = std::min(kPicW, int(gx + r));
    const int y0 = std::max(0, int(gy - r)), y1 = std::min(kPicH, int(gy + r));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = std::hypot(float(x) - gx, float(y) - gy) / r;
            if (d >= 1.0f) continue;
            const float a = strength * (1.0f - d) * (1.0f - d);
            c.add(x, y, {col.r, col.g, col.b, uint8_t(std::min(255.0f, 255.0f * a))});
        }
}

}  // namespace

std::vector<std::vector<uint16_t>> storyPageTexels(const char* text) {
    std::vector<Canvas> tex(6, Canvas(kStoryPageSide, kStoryPageSide));
    const std::array<std::string, 3> ls = lines(text);
    Paint p;
    p.top = rgb(255, 255, 255);
    p.bottom = rgb(190, 215, 255);
    p.outline = rgb(14, 18, 44);
    p.shadow = rgb(0, 0, 0);
    p.shadowX = p.shadowY = 1;
    for (int l = 0; l < 3; ++l)
        for (size_t col = 0; col < ls[size_t(l)].size() && col < 24; ++col) {
            const char ch = ls[size_t(l)][col];
            if (ch == ' ') continue;
            // At offset (3, 1) a 10 x 14 glyph covers columns 3..12 and rows 1..14 of its 16 x 16
            // cell, leaving a margin for outline and shadow. The cast keeps character codes above
            // 127 from turning negative.
            const Mask m = glyphStretched(uint8_t(ch), 10, 14);
            // Column 13, for example, lands in texture 3 at cell 1, so its glyph starts at x = 19.
            Canvas& t = tex[col / 4];
            // Line l's cells are the upright rows l x 16 (v = (3 - l) x 16 stored).
            stamp(t, m, int(col % 4) * kStoryCell + 3, l * kStoryCell + 1, p);
        }
    std::vector<std::vector<uint16_t>> out;
    for (Canvas& t : tex) out.push_back(stored(t));
    return out;
}

// Works from back to front, each step painting over the ones before: sky, glow, clouds, mountains,
// tower, ground, road, fire, figures, then tint and vignette. Moving a step changes what hides
// what. The fighter number is clamped, so it can index the tables below.
Canvas storyPicture(int fighter, int kind, int picture) {
    const int f = std::clamp(fighter, 0, kFighters - 1);
    const Mood m = moodOf(kind, picture);
    Canvas c(kPicW, kPicH);
    // What shows lies in rows 180..510 and columns 0..640; the horizon at row 380.
    constexpr int kHorizon = 380;
    for (int y = 0; y < kPicH; ++y) {
        // t is 0 down to row 150 and 1 at the horizon. Squaring it holds the zenith colour longer:
        // halfway, at row 265, the mix is only a quarter horizon colour.
        const float t = std::clamp(float(y - 150) / float(kHorizon - 150), 0.0f, 1.0f);
        const Rgba sky = paint::mix(m.zenith, m.horizon, t * t);
        for (int x = 0; x < kPicW; ++x) {
            Rgba p = sky;
            // With stars at 1 the threshold is 0.9975, about one pixel in 400; at 0.1 it is about
            // one in 4000.
            if (y < kHorizon && m.stars > 0 && hash(x, y) > 1.0f - 0.0025f * m.stars) p = rgb(255, 255, 240);
            c.put(x, y, p);
        }
    }
    glow(c, m.lightX, m.lightY, m.lightR, m.light, kind == 2 && picture == 1 ? 1.0f : 0.6f);
    // Storm clouds and a bolt.
    if (m.storm) {
        for (int y = 180; y < 300; ++y)
            for (int x = 0; x < kPicW; ++x) {
                // The hash is taken per 16 x 16 block, so each block shifts the wave by its own
                // amount and breaks up the regular bands.
                const float n = 0.5f + 0.5f * std::sin(x * 0.02f + y * 0.05f + 3.0f * hash(x / 16, y / 16));
                c.blend(x, y, {30, 24, 44, uint8_t(120 * n)});
            }
        float bx = 470, by = 180;
        // Twelve steps of 17 rows take the bolt from row 180 to 384, just past the horizon, each
        // moving at most 20 columns sideways. Hashing with f gives each fighter another path, and
        // the hills painted next cover its foot.
        for (int i = 0; i < 12; ++i) {
            const float nx = bx + (hash(i, f) - 0.5f) * 40.0f, ny = by + 17.0f;
            c.line(bx, by, nx, ny, 3.0f, {230, 220, 255, 255}, true);
            c.line(bx, by, nx, ny, 9.0f, {150, 120, 255, 90}, true);
            bx = nx;
            by = ny;
        }
    }
    // Far mountains, then the tower on them.
    for (int layer = 0; layer < 2; ++layer) {
        // The second layer is nearer: it takes 85 percent of the ground colour against 55, and its
        // ridge is lower, 28 against 40, so the first shows above it in places.
        const Rgba hill = paint::mix(m.horizon, m.ground, 0.55f + 0.3f * float(layer));
        for (int x = 0; x < kPicW; ++x) {
            // The fighter number shifts the ridge, so the skyline differs from fighter to fighter.
            // Filling down to the last row leaves no gap before the ground is painted.
            const int top = kHorizon - 30 - int(ridge(float(x), 1.3f + 2.0f * float(layer) + float(f), 40.0f - 12.0f * float(layer)));
            for (int y = top; y < kPicH; ++y) c.put(x, y, hill);
        }
    }
    if (m.tower) {
        const int tx = kind == 1 ? 520 : 330, base = kHorizon - 20;
        const Rgba dark = paint::scaleRgb(m.ground, 0.6f);
        c.fillRect(tx, base - 150, 34, 150, dark);
        c.fillRect(tx - 8, base - 160, 50, 14, dark);
        c.line(float(tx + 17), float(base - 200), float(tx + 17), float(base - 160), 5.0f, dark);
        for (int w = 0; w < 6; ++w) c.fillRect(tx + 13, base - 140 + 22 * w, 7, 9, paint::mix(m.light, dark, 0.3f));
        // This glow comes after the tower so that the light spills over its top; the earlier one
        // lies behind it.
        if (kind == 2 && picture == 1) glow(c, float(tx + 17), float(base - 160), 200, rgb(255, 255, 230), 1.0f);
    }
    // Ground with light falling across it.
    for (int y = kHorizon; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) {
            // Rows count three times as far as columns, which flattens the pool of light as on
            // ground seen at a low angle: it reaches 600 columns sideways from the light.
            const float d = std::clamp(1.0f - std::hypot(float(x) - m.lightX, float(y - kHorizon) * 3.0f) / 600.0f, 0.0f, 1.0f);
            Rgba g = paint::mix(m.ground, paint::scaleRgb(m.ground, 0.5f), float(y - kHorizon) / float(kPicH - kHorizon));
            g = paint::mix(g, m.light, 0.35f * d);
            // About 7 percent of the pixels are brightened as grain.
            if (hash(x, y) > 0.93f) g = paint::scaleRgb(g, 1.15f);
            c.put(x, y, g);
        }
    // A winding road toward the light.
    for (int y = kHorizon; y < kPicH; ++y) {
        const float t = float(y - kHorizon) / float(kPicH - kHorizon);
        // The centre moves from below the light at the horizon to column 200 at the bottom while
        // the road widens. At dawn, row 446 has t = 0.5, so the centre is 380 and the half width
        // 66.
        const float cx = m.lightX + (200.0f - m.lightX) * t;
        const float hw = 6.0f + 120.0f * t;
        for (int x = int(cx - hw); x < int(cx + hw); ++x) c.blend(x, y, {180, 160, 130, uint8_t(70 + 60 * t)});
    }
    // The campfire of the night camp.
    if (kind == 1 && picture == 0) {
        for (int i = 0; i < 5; ++i)
            c.line(230.0f + 8.0f * float(i), 470, 250.0f + 4.0f * float(i % 3), 440, 6.0f, rgb(70, 40, 20));
        for (int i = 0; i < 30; ++i) {
            // Tips end between rows 395 and 445 while the feet stand at row 450, so the flames
            // differ in height; the green channel varies them from orange to yellow.
            const float fx = 250 + (hash(i, 7) - 0.5f) * 30.0f, fy = 445 - hash(i, 9) * 50.0f;
            c.line(fx, 450, fx + (hash(i, 3) - 0.5f) * 10.0f, fy, 4.0f, {255, uint8_t(120 + 100 * hash(i, 5)), 40, 200}, true);
        }
        glow(c, 250, 440, 160, rgb(255, 140, 40), 0.9f);
    }
    // The figures: the fighter, and in the ending's first picture the last opponent.
    const bool fromRight = m.lightX > 384;
    if (kind == 2 && picture == 0) {
        // The opponent goes first, smaller and dimmed, so the fighter overlaps him. The light at
        // column 384 stands between the two, which is why one is lit from the left and the other
        // from the right.
        putFigure(c, kFinalFoe[f], 500, 512, 2.6f, true, m.light, false, 0.55f);
        putFigure(c, f, 190, 512, 3.0f, false, m.light, true, 1.0f);
    } else if (kind == 2 && picture == 2) {
        putFigure(c, f, 200, 512, 2.2f, false, m.light, true, 1.0f);
    } else if (kind == 1 && picture == 0) {
        // The fire's colour replaces the mood's light here, and the figure at column 420 is lit
        // from the left, where the fire burns at 250.
        putFigure(c, f, 420, 512, 2.8f, true, rgb(255, 170, 90), false, 1.0f);
    } else {
        putFigure(c, f, fromRight ? 230 : 430, 512, 3.0f, !fromRight, m.light, fromRight, 1.0f);
    }
    // The fighter's colour in the air, and a vignette.
    const Rgba tint = storyTrimColour(f);
    const Rgba cloth = storyMainColour(f);
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) {
            // Centred on the part that shows, not on the canvas. Subtracting 0.35 keeps the middle
            // clear: at column 0, row 345, dx is -0.8, so v = 0.64 - 0.35 = 0.29 and the black
            // gets alpha 52.
            const float dx = (float(x) - 320.0f) / 400.0f, dy = (float(y) - 345.0f) / 220.0f;
            const float v = std::clamp(dx * dx + dy * dy - 0.35f, 0.0f, 1.0f);
            c.blend(x, y, {0, 0, 0, uint8_t(180 * v)});
            if (y < 260) c.blend(x, y, {tint.r, tint.g, tint.b, uint8_t(30 * (1.0f - float(y) / 260.0f))});
            if (y > 470) c.blend(x, y, {cloth.r, cloth.g, cloth.b, 20});
        }
    // What the bars and the screen's edge hide is left plain.
    constexpr int kShownTop = 176, kShownRight = 648;
    // This must stay the last step, as it copies the finished column 647 over the columns right of
    // it. The limits leave four rows and eight columns beyond the visible area.
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x)
            if (y < kShownTop)
                c.put(x, y, rgb(0, 0, 0));
            else if (x >= kShownRight)
                c.put(x, y, c.at(kShownRight - 1, y));
    return c;
}

std::vector<uint16_t> storyPictureTile(const Canvas& picture, int k) {
    Canvas t(kStorySide, kStorySide);
    // Tile 0 starts at column 0, row 256; tile 4 at column 256, row 0. k must be 0..5 and the
    // picture full size.
    const int x0 = (k % 3) * kStorySide, y0 = k < 3 ? kStorySide : 0;
    for (int y = 0; y < kStorySide; ++y)
        for (int x = 0; x < kStorySide; ++x) t.put(x, y, picture.at(x0 + x, y0 + y));
    return stored(t);
}

std::vector<uint16_t> storyNamePlateTexels() {
    Canvas c(kStorySide, kStorySide);
    for (int i = 0; i < 21; ++i) {
        // Painting it would cover the start of the longer name already there.
        if (i == 19) continue;  // the first three cells of record 14's plate
        const int u = kPlateCells[i][0], v = kPlateCells[i][1], w = 32 * kPlateCells[i][2];
        const CellRect r = uprightCell(u, v, w, 32);
        // Must leave the loop body before the name lookup, since kPlateName has no entry 20.
        if (i == 20) {
            // The separator: a small lit diamond.
            const Mask d = polygonMask(32, 32, {16, 6, 26, 16, 16, 26, 6, 16});
            Paint p;
            p.top = rgb(255, 240, 170);
            p.bottom = rgb(230, 150, 40);
            p.outline = rgb(30, 16, 0);
            stamp(c, d, r.x, r.y, p);
            continue;
        }
        // Records from 13 on belong to no fighter in the rig table's range, so they share a
        // neutral grey-blue.
        const Rgba base = i < kFighters ? storyMainColour(i) : rgb(90, 90, 110);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < w; ++x) {
                const float t = float(y) / 31.0f;
                Rgba p = paint::mix(paint::mix(base, rgb(255, 255, 255), 0.35f), paint::scaleRgb(base, 0.45f), t);
                if (y < 2 || y > 29 || x < 2 || x > w - 3) p = paint::scaleRgb(base, 0.3f);
                c.put(r.x + x, r.y + y, p);
            }
        const std::string name = kPlateName[i];
        // The horizontal scale drops from 3 until the name fits with three texels free on each
        // side, but not below 1; the height stays at 3, so long names get narrower, not lower.
        int sx = 3;
        while (sx > 1 && textWidth(name, sx, sx) > w - 6) --sx;
        const Mask m = textMask(name, sx, 3, sx);
        Paint p;
        p.top = rgb(255, 255, 255);
        p.bottom = rgb(255, 230, 170);
        p.outline = rgb(10, 10, 20);
        stampCentred(c, m, r.x, r.y, w, 32, p);
    }
    return stored(c);
}

// Stops at the first file that cannot be saved and returns false; the files written before it are
// left in place.
bool writeStoryContent(const std::string& dataDir, std::string& err) {
    const std::string bin = dataDir + "/BIN/";
    auto sceneOf = [](const std::vector<std::vector<uint16_t>>& textures, int side) {
        Scene s;
        for (const auto& t : textures) s.textures.push_back(SceneTexture::argb(uint32_t(side), uint32_t(side), 11, t));
        return writeScene(s, Compression::Whole);
    };
    auto framesOf = [](const std::vector<std::vector<uint16_t>>& textures, int side) {
        std::vector<SceneTexture> frames;
        for (const auto& t : textures) frames.push_back(SceneTexture::argb(uint32_t(side), uint32_t(side), 11, t));
        return writeMultiTexture(frames, Compression::Whole);
    };
    constexpr int kPages = int(sizeof storyPages / sizeof storyPages[0]);
    const std::vector<uint16_t> blank(size_t(kStoryPageSide) * kStoryPageSide, 0);
    for (int f = 0; f < kFighters; ++f) {
        const std::string h(1, hexDigit(f));
        // Parts 0..7 are the episodes, 8 is the mid sequence and 9 the ending.
        for (int part = 0; part < 10; ++part) {
            const STORY_LIST& l = storyLists[f][part];
            // A first page outside the script means this part has no text, and no file is written
            // for it.
            if (l.first < 0 || l.first >= kPages) continue;
            const int count = part < 8 ? l.pre + l.post : l.pre + l.post + l.third;
            std::vector<std::vector<uint16_t>> pages;
            // Each page appends exactly six textures, so texture k of page i is at 6 * i + k, and
            // the splits at 6 below fall between pages.
            for (int i = 0; i < count && l.first + i < kPages; ++i)
                for (auto& t : storyPageTexels(storyPages[l.first + i].text)) pages.push_back(std::move(t));
            if (part < 8) {
                if (f == 0) continue;  // fighter 0 has no episode pages
                const std::string stem = bin + "p" + h + "e" + std::to_string(part + 1);
                // The minimum keeps the range valid when a part has no pages at all.
                std::vector<std::vector<uint16_t>> first(pages.begin(), pages.begin() + std::min<size_t>(6, pages.size()));
                if (!saveOrSay(stem + "a.bin", sceneOf(first, kStoryPageSide), err)) return false;
                // An episode with a single page gets no second file.
                if (pages.size() > 6) {
                    std::vector<std::vector<uint16_t>> later(pages.begin() + 6, pages.end());
                    if (!saveOrSay(stem + "b.bin", framesOf(later, kStoryPageSide), err)) return false;
                }
            } else {
                // Pages from texture 2005 (mid) or 2007 (end).
                std::vector<std::vector<uint16_t>> all(part == 8 ? 4 : 6, blank);
                // The blanks push the text to its place: after four of them, the first page fills
                // the fifth to tenth textures.
                for (auto& t : pages) all.push_back(std::move(t));
                if (!saveOrSay(bin + "p" + h + (part == 8 ? "mid.bin" : "end.bin"), sceneOf(all, kStoryPageSide), err))
                    return false;
            }
        }
        for (int kind = 1; kind <= 2; ++kind) {
            std::vector<std::vector<uint16_t>> tiles;
            // Two pictures for kind 1 and three for kind 2, so the files hold 12 and 18 frames,
            // with tile k of picture p at 6 * p + k.
            for (int p = 0; p < kind + 1; ++p) {
                const Canvas pic = storyPicture(f, kind, p);
                for (int k = 0; k < 6; ++k) tiles.push_back(storyPictureTile(pic, k));
            }
            if (!saveOrSay(bin + "p" + h + (kind == 1 ? "midp.bin" : "endp.bin"), framesOf(tiles, kStorySide), err)) return false;
        }
    }
    // 0x8000 sets only the alpha bit, which makes opaque black; the 0 used for the blanks above is
    // transparent.
    const std::vector<uint16_t> black(size_t(kStorySide) * kStorySide, 0x8000);
    return saveOrSay(bin + "black.bin", sceneOf(std::vector<std::vector<uint16_t>>(6, black), kStorySide), err) &&
           saveOrSay(bin + "charname.bin", sceneOf({storyNamePlateTexels()}, kStorySide), err);
}

}  // namespace content
