// The fighter select screen's pictures: each fighter's panel, icon and large
// portrait grow from the in-match display's face of the fighter (its model's
// palette and marks), set on a backdrop in the fighter's own colours; the sprite
// sheet's lettering uses the stand-in pixel font with outline, shadow and an
// embossed gradient.
#include "content/SelectContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/Canvas.h"
#include "content/DisplayContent.h"
#include "content/DisplayPaint.h"
#include "content/SceneWriter.h"
#include "content/Tex3dfWriter.h"
#include "game/profile.h"
#include "game/plselCells.h"
#include "player/anim/standin/FighterRig.h"

namespace content {

namespace {

using namespace plselCells;

constexpr int kSelectSide = 256;
const Rgba kSelectInk = rgb(10, 12, 30);

Rgba decode1555(uint16_t t) {
    auto c = [](int v) { return uint8_t((v << 3) | (v >> 2)); };
    return {c((t >> 10) & 31), c((t >> 5) & 31), c(t & 31), uint8_t(t & 0x8000 ? 255 : 0)};
}

Rgba toRgba(standin::Rgb8 c) { return rgb(c.r, c.g, c.b); }
Rgba mainColour(int f) { return toRgba(standin::makeRig(f, standin::RIG_PLAIN).color[standin::COL_MAIN]); }
Rgba secondColour(int f) { return toRgba(standin::makeRig(f, standin::RIG_PLAIN).color[standin::COL_SECOND]); }
Rgba trimColour(int f) { return toRgba(standin::makeRig(f, standin::RIG_PLAIN).color[standin::COL_TRIM]); }

// The display's face of a fighter, upright: 184 x 100, transparent round it.
Canvas paintFaceUpright(int f) {
    const std::vector<uint16_t> t = displayFaceTexels(f);
    Canvas c(184, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 184; ++x) {
            // Stored row r is upright row 255 - r; the face fills upright rows 156..255.
            const int stored = 255 - (156 + y);
            c.put(x, y, decode1555(t[size_t(stored) * kSelectSide + x]));
        }
    return c;
}

// The same, painted once per fighter: the panel, the icon and the portrait all
// start from it.
const Canvas& faceUpright(int f) {
    static std::vector<Canvas> faces;
    if (faces.empty())
        for (int i = 0; i < FIGHTER_NUM; ++i) faces.push_back(paintFaceUpright(i));
    return faces[size_t(f)];
}

// Samples the face (bilinear on colour, nearest on coverage) at (fx, fy).
Rgba sampleFace(const Canvas& face, float fx, float fy) {
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float ax = fx - float(x0), ay = fy - float(y0);
    float r = 0, g = 0, b = 0, wsum = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const Rgba p = face.at(x0 + i, y0 + j);
            if (!p.a) continue;
            const float w = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
            r += w * p.r;
            g += w * p.g;
            b += w * p.b;
            wsum += w;
        }
    const Rgba nearest = face.at(int(fx + 0.5f), int(fy + 0.5f));
    if (!nearest.a || wsum <= 0) return {};
    return rgb(uint8_t(r / wsum), uint8_t(g / wsum), uint8_t(b / wsum));
}

// The face scaled by k into the canvas with its crop (cx0, cy0)-(cx1, cy1) from
// (x, y); rows below the face repeat its last row (the shoulders go on down) to
// `extendTo`.
void putFace(Canvas& c, const Canvas& face, int x, int y, float k, int cx0, int cy0, int cx1, int cy1, int extendTo) {
    const int w = int(float(cx1 - cx0) * k), h = int(float(cy1 - cy0) * k);
    for (int py = y; py < std::max(y + h, extendTo); ++py)
        for (int px = x; px < x + w; ++px) {
            const float fx = float(cx0) + float(px - x) / k;
            const float fy = std::min(float(cy0) + float(py - y) / k, float(cy1 - 1));
            const Rgba p = sampleFace(face, fx, fy);
            if (p.a) c.put(px, py, p);
        }
}

// A backdrop in the fighter's colours: a dark gradient, rays from a glow.
void fighterBackdrop(Canvas& c, int x, int y, int w, int h, int f, float gx, float gy) {
    const Rgba top = scaled(mainColour(f), 0.22f), bottom = mix(scaled(secondColour(f), 0.55f), rgb(8, 8, 24), 90);
    c.verticalGradient(x, y, w, h, top, bottom);
    const Rgba glow = mix(trimColour(f), rgb(255, 255, 255), 80);
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const float dx = float(px) - gx, dy = float(py) - gy;
            const float d = std::sqrt(dx * dx + dy * dy) / float(std::max(w, h));
            const float a = std::atan2(dy, dx);
            const float ray = 0.5f + 0.5f * std::cos(a * 14.0f);
            const float k = std::clamp(0.9f - d * 1.6f, 0.0f, 1.0f) * (0.35f + 0.4f * ray);
            Rgba g = glow;
            g.a = uint8_t(std::clamp(k * 200.0f, 0.0f, 255.0f));
            c.add(px, py, g);
        }
}

void frame(Canvas& c, int x, int y, int w, int h, Rgba light, Rgba dark) {
    for (int i = 0; i < w; ++i) {
        c.put(x + i, y, light);
        c.put(x + i, y + h - 1, dark);
    }
    for (int j = 0; j < h; ++j) {
        c.put(x, y + j, light);
        c.put(x + w - 1, y + j, dark);
    }
}

Paint letterPaint(Rgba top, Rgba bottom) {
    Paint p;
    p.top = top;
    p.bottom = bottom;
    p.outline = kSelectInk;
    p.shadow = rgb(0, 0, 0);
    p.light = rgb(255, 255, 255);
    p.dark = scaled(bottom, 0.6f);
    return p;
}

void textIn(Canvas& c, const CELL& cell, const std::string& text, const Paint& p, int sx, int sy) {
    const CellRect r = uprightCell(cell.u, cell.v, cell.w, cell.h);
    Mask m = textMask(text, sx, sy, 1);
    while (m.width() + 4 > r.w && sx > 1) m = textMask(text, --sx, sy, 1, true, 1);
    Canvas tmp(r.w, r.h);
    stampCentred(tmp, m, 0, 0, r.w, r.h, p);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (tmp.at(x, y).a) c.put(r.x + x, r.y + y, tmp.at(x, y));
}

std::vector<uint8_t> scene(const std::vector<std::vector<uint16_t>>& textures) {
    Scene s;
    for (const auto& t : textures) s.textures.push_back(SceneTexture::argb(kSelectSide, kSelectSide, 11, t));
    return writeScene(s, Compression::Whole);
}

std::vector<uint8_t> sheet3df(const std::vector<uint16_t>& texels, int side) {
    Texture3df t;
    t.format = 11;
    t.largeSide = side;
    t.smallSide = side;
    t.texels = texels;
    return write3df(t);
}

bool save(const BinFolder& bin, const std::string& name, const std::vector<uint8_t>& bytes, std::string& err) {
    return bin.save(name, bytes, err);
}

// The portrait: 320 x 480, upright.
Canvas portrait(int f) {
    Canvas c(320, 480);
    fighterBackdrop(c, 0, 0, 320, 480, f, 150, 150);
    // Big faint lettering of the name behind the figure.
    Paint ghost;
    ghost.top = scaled(trimColour(f), 0.5f);
    ghost.bottom = scaled(mainColour(f), 0.35f);
    const Mask name = textMask(profile[f][PROF_NAME], 6, 9, 2);
    Canvas back(320, 480);
    stampCentred(back, name, 0, 20, 320, 80, ghost);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x)
            if (back.at(x, y).a) c.blend(x, y, {back.at(x, y).r, back.at(x, y).g, back.at(x, y).b, 150});
    const Canvas& face = faceUpright(f);
    // The head and shoulders (crop 24..144 of the face's 184 columns) at 2.6 times.
    putFace(c, face, 4, 100, 2.6f, 24, 0, 144, 100, 480);
    // A soft light band along the outer edge.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 10; ++x) c.add(x, y, {255, 255, 255, uint8_t(60 - 6 * x)});
    return c;
}

}  // namespace

Canvas plselPortrait(int fighter) { return portrait(std::clamp(fighter, 0, FIGHTER_NUM - 1)); }

std::vector<uint16_t> plselPanelTexels(int fighter) {
    const int f = std::clamp(fighter, 0, FIGHTER_NUM - 1);
    Canvas c(kSelectSide, kSelectSide);
    const CellRect r = uprightCell(PANEL.u, PANEL.v, PANEL.w, PANEL.h);
    fighterBackdrop(c, r.x, r.y, r.w, r.h, f, float(r.x + r.w / 2), float(r.y + r.h / 2));
    const Canvas& face = faceUpright(f);
    // The face's middle (columns 44..124, rows 4..72) fills the card.
    putFace(c, face, r.x + 2, r.y + 2, 0.45f, 44, 4, 124, 72, r.y + r.h - 2);
    frame(c, r.x, r.y, r.w, r.h, mix(trimColour(f), rgb(255, 255, 255), 160), scaled(mainColour(f), 0.4f));
    return finishPicture(c);
}

std::vector<uint16_t> plselIconTexels(int fighter) {
    const int f = std::clamp(fighter, 0, FIGHTER_NUM - 1);
    Canvas c(kSelectSide, kSelectSide);
    const CellRect r = uprightCell(ICON.u, ICON.v, ICON.w, ICON.h);
    fighterBackdrop(c, r.x, r.y, r.w, r.h, f, float(r.x + r.w / 2), float(r.y + r.h / 3));
    const Canvas& face = faceUpright(f);
    putFace(c, face, r.x + 4, r.y + 6, 1.05f, 30, 0, 150, 100, r.y + r.h - 4);
    for (int i = 0; i < 3; ++i)
        frame(c, r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i, mix(trimColour(f), rgb(255, 255, 255), 200 - 50 * i),
              scaled(mainColour(f), 0.3f + 0.1f * float(i)));
    return finishPicture(c);
}

std::array<std::vector<uint16_t>, 4> plselPortraitTiles(int fighter) {
    const int f = std::clamp(fighter, 0, FIGHTER_NUM - 1);
    Canvas p = portrait(f);
    p.flipVertical();  // row 0 the bottom, as the tiles are stored
    std::array<std::vector<uint16_t>, 4> tiles;
    for (int k = 0; k < PORTRAIT_TILES; ++k) {
        const CELL& t = PORTRAIT_TILE[k];
        Canvas c(kSelectSide, kSelectSide);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x) c.put(x, y, p.at(t.u + x, t.v + y));
        tiles[size_t(k)] = c.toArgb1555();  // already in stored order
    }
    return tiles;
}

std::vector<uint16_t> plselSheetTexels() {
    Canvas c(kSelectSide, kSelectSide);
    const Paint name = letterPaint(rgb(255, 255, 255), rgb(150, 200, 255));
    for (int f = 0; f < FIGHTER_NUM; ++f) textIn(c, NAME[f], profile[f][PROF_NAME], name, 2, 3);
    // The name plate: a steel bar with a bright top edge and a notch at the right end.
    {
        const CellRect r = uprightCell(NAME_PLATE.u, NAME_PLATE.v, NAME_PLATE.w, NAME_PLATE.h);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                if (x > r.w - 12 && (r.w - x) * r.h < (x - (r.w - 12)) * 4) continue;
                const int t = y * 255 / (r.h - 1);
                Rgba col = mix(rgb(230, 236, 250), rgb(60, 70, 100), t);
                if (y == 0 || y == r.h - 1 || x == 0) col = rgb(255, 255, 255);
                c.put(r.x + x, r.y + y, col);
            }
    }
    const Paint digits = letterPaint(rgb(255, 255, 200), rgb(255, 160, 40));
    for (int d = 0; d < 10; ++d) textIn(c, digit(d), std::string(1, char('0' + d)), digits, 3, 4);
    textIn(c, digit(PLAYER_MARK), "P", letterPaint(rgb(255, 255, 255), rgb(200, 220, 255)), 3, 4);
    textIn(c, TIME_LABEL, "TIME", letterPaint(rgb(255, 255, 220), rgb(255, 180, 60)), 2, 2);
    // The cursor halves: white brackets (the screen tints them), the top half of a frame.
    for (int s = 0; s < 2; ++s) {
        const CellRect r = uprightCell(CURSOR_HALF[s].u, CURSOR_HALF[s].v, CURSOR_HALF[s].w, CURSOR_HALF[s].h);
        // Stored rows run from the frame's edge (v) inward: upright the edge is the bottom row.
        for (int x = 0; x < r.w; ++x)
            for (int k = 0; k < 3; ++k) c.put(r.x + x, r.y + r.h - 1 - k, rgb(255, 255, 255));
        for (int y = 0; y < r.h; ++y)
            for (int k = 0; k < 3; ++k) {
                c.put(r.x + k, r.y + y, rgb(255, 255, 255));
                c.put(r.x + r.w - 1 - k, r.y + y, rgb(255, 255, 255));
            }
        for (int x = 3; x < r.w - 3; ++x) c.put(r.x + x, r.y + r.h - 4, rgb(170, 170, 170));
    }
    textIn(c, PLAYER_TAG[0], "1P", letterPaint(rgb(220, 230, 255), rgb(80, 120, 255)), 1, 1);
    textIn(c, PLAYER_TAG[1], "2P", letterPaint(rgb(255, 230, 220), rgb(255, 80, 80)), 1, 1);
    auto cellOf = [](int i) { return CELL{int16_t(modeSize[i][0]), int16_t(modeSize[i][1]), int16_t(modeSize[i][2]),
                                          int16_t(modeSize[i][3])}; };
    textIn(c, cellOf(MODE_TITLE), "SELECT MODE", letterPaint(rgb(255, 255, 255), rgb(120, 220, 255)), 2, 2);
    {
        const CellRect r = uprightCell(modeSize[MODE_BAR][0], modeSize[MODE_BAR][1], modeSize[MODE_BAR][2],
                                       modeSize[MODE_BAR][3]);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const int t = x * 255 / (r.w - 1);
                Rgba col = mix(rgb(20, 40, 120), rgb(160, 220, 255), t);
                if (y == 1 || y == r.h - 2) col = mix(col, rgb(255, 255, 255), 160);
                c.put(r.x + x, r.y + y, col);
            }
    }
    textIn(c, cellOf(MODE_NORMAL), "NORMAL", letterPaint(rgb(255, 255, 255), rgb(255, 220, 120)), 2, 2);
    textIn(c, cellOf(MODE_BEGINNER), "BEGINNER", letterPaint(rgb(255, 255, 255), rgb(140, 255, 160)), 2, 2);
    // The card caption lies under the label: a plate of light with chevrons at its ends.
    {
        const CELL cap = cellOf(MODE_CAPTION);
        const CellRect r = uprightCell(cap.u, cap.v, cap.w, cap.h);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const int edge = std::min(x, r.w - 1 - x);
                const int t = std::abs(2 * y - r.h) * 255 / r.h;
                Rgba col = mix(rgb(250, 250, 255), rgb(90, 120, 200), t);
                if (edge < 10 && (edge + y) % 5 < 2) col = rgb(255, 255, 255);
                if (y == 0 || y == r.h - 1) col = rgb(40, 60, 120);
                c.put(r.x + x, r.y + y, col);
            }
    }
    return finishPicture(c);
}

std::vector<uint16_t> plselExplainTexels(bool japan) {
    Canvas c(kSelectSide, kSelectSide);
    struct PANEL_TEXT {
        int v;
        const char* lines[3];
        Rgba tint;
    };
    const PANEL_TEXT panels[2] = {
        {EXPLAIN_BEGINNER_V,
         {japan ? "AUTO BARRIER" : "AUTOMATIC", japan ? "GUARDS 5 TIMES" : "BARRIER x5", "EASY COMBOS"},
         rgb(120, 255, 150)},
        {EXPLAIN_NORMAL_V,
         {japan ? "FULL CONTROL" : "ALL MOVES", japan ? "BY HAND" : "BY YOUR HAND", "FOR EXPERTS"},
         rgb(255, 220, 120)},
    };
    // The text keeps to the panel's lower part: its top band (a plain strip in
    // the card's tint) is what the card behind shows in the glass between the
    // front card's label and panel, at rest and while the cards turn, so no
    // line of the card behind reads through there.
    constexpr int kBand = 24, kLine = 18;
    for (const PANEL_TEXT& p : panels) {
        const CellRect r = uprightCell(0, p.v, greenBg[2], greenBg[3]);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                Rgba col = mix(rgb(10, 40, 30), rgb(20, 90, 60), y * 255 / r.h);
                if ((x + y) % 6 == 0) col = mix(col, rgb(40, 140, 90), 60);
                if (y < kBand) {
                    // The band: the tint dimmed, a soft sheen across its middle.
                    const int sheen = 255 - std::abs(2 * y - kBand) * 255 / kBand;
                    col = mix(scaled(p.tint, 0.35f), scaled(p.tint, 0.55f), sheen);
                    if (y == kBand - 1) col = scaled(p.tint, 0.2f);
                }
                c.put(r.x + x, r.y + y, col);
            }
        frame(c, r.x, r.y, r.w, r.h, mix(p.tint, rgb(255, 255, 255), 120), rgb(0, 30, 20));
        for (int i = 0; i < 3; ++i) {
            const CELL line{0, int16_t(p.v + 80 - kBand - kLine * (i + 1)), 152, kLine};
            textIn(c, line, p.lines[i], letterPaint(rgb(255, 255, 255), p.tint), 2, 2);
        }
    }
    // The backing: a soft glass gradient from row 160 on.
    const CellRect r = uprightCell(0, EXPLAIN_BACKING_V, kSelectSide, kSelectSide - EXPLAIN_BACKING_V);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const int t = std::abs(y - r.h / 2) * 255 / (r.h / 2);
            c.put(r.x + x, r.y + y, mix(rgb(255, 255, 255), rgb(90, 110, 160), t));
        }
    return finishPicture(c);
}

std::vector<uint16_t> titleBgTexels() {
    Canvas c(kSelectSide, kSelectSide);
    // The backdrop uses texels 0..255 x 0..191: upright rows 64..255.
    const int top = kSelectSide - 192;
    c.verticalGradient(0, top, kSelectSide, 192, rgb(6, 8, 36), rgb(40, 10, 60));
    // A floor grid of energy lines in perspective and a horizon glow.
    const float horizonY = float(top + 120);
    for (int y = top; y < kSelectSide; ++y)
        for (int x = 0; x < kSelectSide; ++x) {
            const float dy = float(y) - horizonY;
            float k = std::exp(-std::fabs(dy) / 14.0f) * 0.8f;
            if (dy > 2) {
                const float z = 60.0f / dy;
                const float gx = (float(x) - 128.0f) * z / 40.0f;
                const float fz = z * 1.5f;
                const float lx = std::fabs(gx - std::round(gx)), lz = std::fabs(fz - std::round(fz));
                if (lx < 0.04f * z || lz < 0.05f) k += 0.7f * std::min(1.0f, dy / 40.0f);
            }
            const Rgba glow = rgb(120, 200, 255);
            c.add(x, y, {glow.r, glow.g, glow.b, uint8_t(std::clamp(k, 0.0f, 1.0f) * 200.0f)});
        }
    // Stars above the horizon.
    uint32_t seed = 0x3030u;
    for (int i = 0; i < 140; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % kSelectSide);
        seed = seed * 1103515245u + 12345u;
        const int y = top + int((seed >> 8) % 110);
        const uint8_t b = uint8_t(120 + (seed >> 4) % 135);
        c.add(x, y, {b, b, 255, 255});
    }
    return finishPicture(c);
}

bool writeSelectContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    std::vector<std::vector<uint16_t>> sel;
    for (int f = 0; f < FIGHTER_NUM; ++f) sel.push_back(plselPanelTexels(f));
    sel.push_back(plselSheetTexels());
    sel.push_back(plselExplainTexels(true));
    sel.push_back(plselExplainTexels(false));
    if (!save(bin, "plsel.bin", scene(sel), err)) return false;
    std::vector<std::vector<uint16_t>> icons;
    for (int f = 0; f < FIGHTER_NUM; ++f) icons.push_back(plselIconTexels(f));
    if (!save(bin, "plselface.bin", scene(icons), err)) return false;
    std::vector<SceneTexture> frames;
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (const std::vector<uint16_t>& t : plselPortraitTiles(f)) frames.push_back(SceneTexture::argb(kSelectSide, kSelectSide, 11, t));
    if (!save(bin, "plselbig.bin", writeMultiTexture(frames, Compression::Whole), err)) return false;
    // The portrait holders: four dim textures the tiles are copied over.
    std::vector<std::vector<uint16_t>> holder;
    for (int k = 0; k < PORTRAIT_TILES; ++k) {
        Canvas h(kSelectSide, kSelectSide);
        h.verticalGradient(0, 0, kSelectSide, kSelectSide, rgb(10, 10, 30), rgb(30, 20, 50));
        holder.push_back(h.toArgb1555());
    }
    if (!save(bin, "dor_05a.bin", scene(holder), err)) return false;
    if (!save(bin, "titlebg.3df", sheet3df(titleBgTexels(), kSelectSide), err)) return false;
    for (int i = 1; i <= 4; ++i) {
        Canvas op(64, 64);
        op.verticalGradient(0, 0, 64, 64, rgb(uint8_t(40 * i), 20, 80), rgb(10, 10, uint8_t(30 + 40 * i)));
        stampCentred(op, textMask(std::to_string(i), 4, 4, 1), 0, 0, 64, 64, letterPaint(rgb(255, 255, 255), rgb(255, 200, 80)));
        op.flipVertical();
        if (!save(bin, "op" + std::to_string(i) + ".3df", sheet3df(op.toArgb1555(), 64), err)) return false;
    }
    return true;
}

}  // namespace content
