#include "content/EffectModelContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/Glyphs.h"
#include "content/MeshKit.h"
#include "content/models/BrondModels.h"
#include "content/models/ZhalModels.h"
#include "content/models/DorakModels.h"
#include "content/models/FenroModels.h"
#include "content/models/RavoModels.h"
#include "content/models/OndreiModels.h"
#include "content/models/IkarumiModels.h"
#include "content/models/SolenModels.h"
#include "content/models/TamuronModels.h"
#include "content/models/VorlashModels.h"
#include "content/models/LirelModels.h"
#include "content/models/NessaModels.h"
#include "player/anim/standin/FighterRig.h"

namespace content {

namespace {


Rgba lerpRgba(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto f = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t + 0.5f); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

// A vertical ramp through stops (position 0..1 from the top, colour).
Canvas ramp(int w, int h, std::initializer_list<std::pair<float, Rgba>> stops, float grain = 0.0f, int seed = 1) {
    Canvas c(w, h);
    std::vector<std::pair<float, Rgba>> s(stops);
    for (int y = 0; y < h; ++y) {
        const float t = float(y) / float(h - 1);
        Rgba col = s.front().second;
        for (size_t i = 0; i + 1 < s.size(); ++i)
            if (t >= s[i].first && t <= s[i + 1].first) {
                col = lerpRgba(s[i].second, s[i + 1].second, (t - s[i].first) / std::max(1e-4f, s[i + 1].first - s[i].first));
                break;
            }
        if (t > s.back().first) col = s.back().second;
        for (int x = 0; x < w; ++x) {
            Rgba p = col;
            if (grain > 0) {
                const float g = (tiledNoise(float(x) * 0.25f, float(y) * 2.0f, w / 4, 2, seed) - 0.5f) * grain;
                auto f = [g](uint8_t v) { return uint8_t(std::clamp(float(v) * (1.0f + g), 0.0f, 255.0f)); };
                p = {f(p.r), f(p.g), f(p.b), p.a};
            }
            c.put(x, y, p);
        }
    }
    return c;
}

// ---- caption glyphs ---------------------------------------------------------------------------

constexpr float kPix = 0.7f;  // a caption glyph pixel, and the caption letters' grid step
constexpr float kDepth = 1.0f;
constexpr float kCaptionStroke = 0.7f;  // the caption letters' stroke width

struct GlyphMaterials {
    int front, bevel, side, glow;
};

// One glyph extruded, centred on (ox, oy): pixel (col, row) spans x from ox +
// (2.5 - col) pixels (+x is to the left, as the caption view sees it) and y from
// oy + (3.5 - row) pixels down; a pixel is `tall` times as high as it is wide.
// The glow variant is the glyph's face just in front.
void glyphMesh(Mesh& m, char c, const GlyphMaterials& mat, bool glow, float pix, float depth, float ox, float oy,
               float tall = 1.0f) {
    const float pixY = pix * tall;
    const float h = 7.0f * pixY;
    auto lit = [c](int col, int row) { return glyphPixel(c, col, row); };
    const float zf = -depth * 0.5f, zb = depth * 0.5f, bevel = pix * 0.26f;
    auto vOf = [&](float y) { return std::clamp((h * 0.5f - (y - oy)) / h, 0.01f, 0.99f); };
    for (int row = 0; row < kGlyphH; ++row)
        for (int col = 0; col < kGlyphW; ++col) {
            if (!lit(col, row)) continue;
            const float xl = ox + (2.5f - float(col)) * pix, xr = xl - pix;  // xl: the left edge (larger x)
            const float yt = oy + (3.5f - float(row)) * pixY, yb = yt - pixY;
            const bool openL = !lit(col - 1, row), openR = !lit(col + 1, row);
            const bool openT = !lit(col, row - 1), openB = !lit(col, row + 1);
            if (glow) {
                m.material = mat.glow;
                m.fixedBrightness = 1.0f;
                const float zg = zf - 0.06f;
                m.quadUV({xl, yb, zg}, {xr, yb, zg}, {xr, yt, zg}, {xl, yt, zg}, {0, 0, -1}, {0.2f, vOf(yb)},
                         {0.8f, vOf(yb)}, {0.8f, vOf(yt)}, {0.2f, vOf(yt)});
                continue;
            }
            // The face and its bevels on both sides, so that a letter turned
            // round (a caption tumbling in) is the same chrome from behind: the
            // face inset where its edge is open, the bevels toward the open edges
            // lit by the painted light.
            const float fl = xl - (openL ? bevel : 0), fr = xr + (openR ? bevel : 0);
            const float ft = yt - (openT ? bevel : 0), fb = yb + (openB ? bevel : 0);
            for (const float zFace : {zf, zb}) {
                const float n = zFace < 0.0f ? -1.0f : 1.0f;  // the face's normal along z
                const float zs = zFace - n * bevel;
                m.material = mat.front;
                m.fixedBrightness = 1.0f;
                m.quadUV({fl, fb, zFace}, {fr, fb, zFace}, {fr, ft, zFace}, {fl, ft, zFace}, {0, 0, n},
                         {0.1f, vOf(fb)}, {0.9f, vOf(fb)}, {0.9f, vOf(ft)}, {0.1f, vOf(ft)});
                m.material = mat.bevel;
                m.fixedBrightness = -1.0f;
                if (openT)
                    m.quadUV({fl, ft, zFace}, {fr, ft, zFace}, {xr, yt, zs}, {xl, yt, zs}, {0, 1, n}, {0.1f, 0.15f},
                             {0.9f, 0.15f}, {0.9f, 0.05f}, {0.1f, 0.05f});
                if (openB)
                    m.quadUV({fl, fb, zFace}, {fr, fb, zFace}, {xr, yb, zs}, {xl, yb, zs}, {0, -1, n}, {0.1f, 0.85f},
                             {0.9f, 0.85f}, {0.9f, 0.95f}, {0.1f, 0.95f});
                if (openL)
                    m.quadUV({fl, fb, zFace}, {fl, ft, zFace}, {xl, yt, zs}, {xl, yb, zs}, {1, 0, n},
                             {0.5f, vOf(fb)}, {0.5f, vOf(ft)}, {0.6f, vOf(yt)}, {0.6f, vOf(yb)});
                if (openR)
                    m.quadUV({fr, fb, zFace}, {fr, ft, zFace}, {xr, yt, zs}, {xr, yb, zs}, {-1, 0, n},
                             {0.5f, vOf(fb)}, {0.5f, vOf(ft)}, {0.6f, vOf(yt)}, {0.6f, vOf(yb)});
            }
            // The sides between the two bevels.
            m.material = mat.side;
            const float zs0 = zf + bevel, zs1 = zb - bevel;
            if (openT) m.quad({xl, yt, zs0}, {xr, yt, zs0}, {xr, yt, zs1}, {xl, yt, zs1}, {0, 1, 0});
            if (openB) m.quad({xl, yb, zs0}, {xr, yb, zs0}, {xr, yb, zs1}, {xl, yb, zs1}, {0, -1, 0});
            if (openL) m.quad({xl, yb, zs0}, {xl, yt, zs0}, {xl, yt, zs1}, {xl, yb, zs1}, {1, 0, 0});
            if (openR) m.quad({xr, yb, zs0}, {xr, yt, zs0}, {xr, yt, zs1}, {xr, yb, zs1}, {-1, 0, 0});
        }
}

// ---- caption letters ----------------------------------------------------------------------------
// The 3D captions' letters are drawn as strokes, not as the pixel font's blocks:
// each letter is a few polylines on a grid 4 wide and 6 high (x to the right, y
// up, as the letter is read), every line a bar of the stroke's width with its
// corners cut at 45 degrees, so that diagonals and corners join solidly and a
// letter reads as itself small, tumbling or seen at a slant.
struct CaptionStrokes {
    char c;
    const char* lines;  // polylines "x,y x,y ...", separated by '|'
};
constexpr CaptionStrokes kCaptionStrokes[] = {
    {'A', "0,0 0,5 1,6 3,6 4,5 4,0|0,3 4,3"},
    {'B', "0,0 0,6 3,6 4,5 4,4 3,3 0,3|3,3 4,2 4,1 3,0 0,0"},
    {'C', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1"},
    {'D', "0,0 0,6 3,6 4,5 4,1 3,0 0,0"},
    {'E', "4,6 0,6 0,0 4,0|0,3 3,3"},
    {'F', "4,6 0,6 0,0|0,3 3,3"},
    {'G', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,3 2,3"},
    {'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
    {'I', "1,6 3,6|2,6 2,0|1,0 3,0"},
    {'J', "2,6 4,6|4,6 4,1 3,0 1,0 0,1"},
    {'K', "0,0 0,6|4,6 1,3 0,3|1,3 4,0"},
    {'L', "0,6 0,0 4,0"},
    {'M', "0,0 0,6 2,3 4,6 4,0"},
    {'N', "0,0 0,6 4,0 4,6"},
    {'O', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0"},
    {'P', "0,0 0,6 3,6 4,5 4,4 3,3 0,3"},
    {'Q', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0|2,2 4,0"},
    {'R', "0,0 0,6 3,6 4,5 4,4 3,3 0,3|2,3 4,0"},
    {'S', "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1"},
    {'T', "0,6 4,6|2,6 2,0"},
    {'U', "0,6 0,1 1,0 3,0 4,1 4,6"},
    {'V', "0,6 0,3 2,0 4,3 4,6"},
    {'W', "0,6 0,0 2,3 4,0 4,6"},
    {'X', "0,6 0,5 4,1 4,0|4,6 4,5 0,1 0,0"},
    {'Y', "0,6 0,5 2,3 4,5 4,6|2,3 2,0"},
    {'Z', "0,6 4,6 4,5 0,1 0,0 4,0"},
    {'0', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0|3,4 1,2"},
    {'1', "1,5 2,6 2,0|1,0 3,0"},
    {'2', "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
    {'3', "0,5 1,6 3,6 4,5 4,4 3,3 4,2 4,1 3,0 1,0 0,1|1,3 3,3"},
    {'4', "3,0 3,6 0,2 4,2"},
    {'5', "4,6 0,6 0,3 3,3 4,2 4,1 3,0 0,0"},
    {'6', "3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 0,3"},
    {'7', "0,6 4,6 4,5 1,0"},
    {'8', "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
    {'9', "4,3 1,3 0,4 0,5 1,6 3,6 4,5 4,1 3,0 1,0"},
};

// The letter's polylines, in grid units.
std::vector<std::vector<std::pair<float, float>>> captionStrokes(char c) {
    std::vector<std::vector<std::pair<float, float>>> out;
    for (const CaptionStrokes& s : kCaptionStrokes) {
        if (s.c != c) continue;
        out.emplace_back();
        for (const char* p = s.lines; *p;) {
            if (*p == '|') {
                out.emplace_back();
                ++p;
                continue;
            }
            if (*p == ' ') {
                ++p;
                continue;
            }
            char* end = nullptr;
            const float x = std::strtof(p, &end);
            const float y = std::strtof(end + 1, &end);
            out.back().push_back({x, y});
            p = end;
        }
    }
    return out;
}

// One caption letter centred on (ox, oy), `pix` the grid step (x grows to the
// left in the caption view, so the grid's x is mirrored), strokes `width` wide
// and `depth` deep: chrome faces on both sides (a letter turned round reads the
// same chrome from behind) with bevels lit by the painted light and steel sides.
// The glow variant is the letter's outline face just in front.
void captionLetterMesh(Mesh& m, char c, const GlyphMaterials& mat, bool glow, float pix, float width, float depth,
                       float ox, float oy) {
    const float hw = width * 0.5f, bevel = width * 0.22f;
    const float zf = -depth * 0.5f, zb = depth * 0.5f;
    const float h = 6.0f * pix + width;
    auto place = [&](std::pair<float, float> g) { return Vec2{ox + (2.0f - g.first) * pix, oy + (g.second - 3.0f) * pix}; };
    auto uv = [&](float x, float y, float u0, float u1) {
        const float u = u0 + (u1 - u0) * std::clamp((ox + h * 0.5f - x) / h, 0.0f, 1.0f);
        return Vec2{u, std::clamp((h * 0.5f - (y - oy)) / h, 0.01f, 0.99f)};
    };
    // A flat face at z through the outline `pts` (convex, any turn), facing `n`.
    auto face = [&](const std::vector<Vec2>& pts, float z, float n, float u0, float u1) {
        Vec2 mid{0, 0};
        for (const Vec2& p : pts) mid = {mid[0] + p[0] / float(pts.size()), mid[1] + p[1] / float(pts.size())};
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2& a = pts[i];
            const Vec2& b = pts[(i + 1) % pts.size()];
            m.triUV({mid[0], mid[1], z}, {a[0], a[1], z}, {b[0], b[1], z}, {0, 0, n}, uv(mid[0], mid[1], u0, u1),
                    uv(a[0], a[1], u0, u1), uv(b[0], b[1], u0, u1));
        }
    };
    // The bevels and the side of one edge from a to b of a shape whose outer
    // outline is a-b and whose faces are inset to ia-ib; `out` its outward
    // direction in the letter's plane.
    auto edge = [&](Vec2 a, Vec2 b, Vec2 ia, Vec2 ib, Vec2 out) {
        const float vBevel = 0.5f - 0.42f * out[1];
        for (const float zFace : {zf, zb}) {
            const float n = zFace < 0.0f ? -1.0f : 1.0f;
            const float zs = zFace - n * bevel;
            m.material = mat.bevel;
            m.fixedBrightness = -1.0f;
            m.quadUV({ia[0], ia[1], zFace}, {ib[0], ib[1], zFace}, {b[0], b[1], zs}, {a[0], a[1], zs},
                     {out[0], out[1], n}, {0.1f, vBevel - 0.04f}, {0.9f, vBevel - 0.04f}, {0.9f, vBevel + 0.04f},
                     {0.1f, vBevel + 0.04f});
        }
        m.material = mat.side;
        m.fixedBrightness = -1.0f;
        m.quad({a[0], a[1], zf + bevel}, {b[0], b[1], zf + bevel}, {b[0], b[1], zb - bevel}, {a[0], a[1], zb - bevel},
               {out[0], out[1], 0});
    };
    // The octagon round a joint or an end: its flat sides hw from the centre.
    auto octagon = [&](Vec2 centre, float apothem) {
        std::vector<Vec2> pts;
        const float r = apothem / std::cos(kPi / 8.0f);
        for (int k = 0; k < 8; ++k) {
            const float a = kPi / 8.0f + float(k) * kPi / 4.0f;
            pts.push_back({centre[0] + r * std::cos(a), centre[1] + r * std::sin(a)});
        }
        return pts;
    };
    // A bar from p to q, hw either side of its line, and its inset face.
    auto bar = [&](Vec2 p, Vec2 q, float half) {
        const float dx = q[0] - p[0], dy = q[1] - p[1], len = std::sqrt(dx * dx + dy * dy);
        const Vec2 n{-dy / len * half, dx / len * half};
        return std::vector<Vec2>{{p[0] + n[0], p[1] + n[1]}, {q[0] + n[0], q[1] + n[1]}, {q[0] - n[0], q[1] - n[1]},
                                 {p[0] - n[0], p[1] - n[1]}};
    };
    for (const auto& line : captionStrokes(c)) {
        std::vector<Vec2> pts;
        for (const auto& g : line) pts.push_back(place(g));
        for (size_t i = 0; i < pts.size(); ++i) {
            // The joint (or end) at point i.
            if (glow) {
                m.material = mat.glow;
                m.fixedBrightness = 1.0f;
                face(octagon(pts[i], hw), zf - 0.06f, -1.0f, 0.2f, 0.8f);
            } else {
                const std::vector<Vec2> outer = octagon(pts[i], hw), inner = octagon(pts[i], hw - bevel);
                m.material = mat.front;
                m.fixedBrightness = 1.0f;
                face(inner, zf, -1.0f, 0.1f, 0.9f);
                m.material = mat.front;
                m.fixedBrightness = 1.0f;
                face(inner, zb, 1.0f, 0.1f, 0.9f);
                for (int k = 0; k < 8; ++k) {
                    const float a = float(k) * kPi / 4.0f + kPi / 4.0f;
                    edge(outer[size_t(k)], outer[size_t((k + 1) % 8)], inner[size_t(k)], inner[size_t((k + 1) % 8)],
                         {std::cos(a), std::sin(a)});
                }
            }
            if (i + 1 == pts.size()) continue;
            // The bar to the next point.
            const Vec2 p = pts[i], q = pts[i + 1];
            if (glow) {
                m.material = mat.glow;
                m.fixedBrightness = 1.0f;
                face(bar(p, q, hw), zf - 0.06f, -1.0f, 0.2f, 0.8f);
                continue;
            }
            const std::vector<Vec2> outer = bar(p, q, hw), inner = bar(p, q, hw - bevel);
            m.material = mat.front;
            m.fixedBrightness = 1.0f;
            face(inner, zf, -1.0f, 0.1f, 0.9f);
            face(inner, zb, 1.0f, 0.1f, 0.9f);
            const float dx = q[0] - p[0], dy = q[1] - p[1], len = std::sqrt(dx * dx + dy * dy);
            const Vec2 side{-dy / len, dx / len};
            edge(outer[0], outer[1], inner[0], inner[1], side);
            edge(outer[3], outer[2], inner[3], inner[2], {-side[0], -side[1]});
        }
    }
}

// A word of glyphs in a row centred on x = cx (and y = cy), the first letter at +x;
// `tall` stretches the glyphs' height.
void wordMesh(Mesh& m, const std::string& text, const GlyphMaterials& mat, bool glow, float pix, float depth,
              float cx, float cy = 0.0f, float tall = 1.0f) {
    const float pitch = 6.0f * pix;
    const float width = pitch * float(text.size()) - pix;
    for (size_t i = 0; i < text.size(); ++i) {
        const float centre = cx + width * 0.5f - 2.5f * pix - pitch * float(i);
        glyphMesh(m, text[i], mat, glow, pix, depth, centre, cy, tall);
    }
}

// The chrome of the letters: sky above a dark horizon line, warm ground below.
Canvas chromePicture() {
    return ramp(64, 64,
                {{0.0f, rgb(250, 252, 255)}, {0.3f, rgb(150, 190, 240)}, {0.52f, rgb(235, 245, 255)},
                 {0.55f, rgb(40, 36, 60)}, {0.62f, rgb(150, 90, 40)}, {0.8f, rgb(255, 200, 90)},
                 {1.0f, rgb(255, 245, 200)}},
                0.25f, 3);
}
Canvas bevelPicture() {
    return ramp(64, 64,
                {{0.0f, rgb(255, 255, 255)}, {0.2f, rgb(200, 220, 255)}, {0.5f, rgb(120, 130, 160)},
                 {0.8f, rgb(90, 60, 40)}, {1.0f, rgb(60, 40, 30)}},
                0.2f, 4);
}
Canvas steelPicture() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float n = tiledNoise(float(x) * 0.5f, float(y) * 0.125f, 16, 3, 9);
            const uint8_t v = uint8_t(70 + 60 * n);
            c.put(x, y, rgb(v, uint8_t(v + 6), uint8_t(v + 18)));
        }
    return c;
}
Canvas glowPicture(Rgba top, Rgba bottom) {
    Canvas c = ramp(64, 64, {{0.0f, top}, {0.5f, rgb(255, 255, 230)}, {1.0f, bottom}});
    return c;
}

GlyphMaterials captionMaterials(TextureBank& bank) {
    GlyphMaterials g;
    g.front = bank.addMaterial({chromePicture(), false, false});
    g.bevel = bank.addMaterial({bevelPicture(), false, false});
    g.side = bank.addMaterial({steelPicture(), false, false});
    Material glow{glowPicture(rgb(255, 210, 80), rgb(255, 110, 20)), false, true};
    g.glow = bank.addMaterial(glow);
    return g;
}

// A soft round glow (alpha), for rings and orbs.
Canvas energyPicture(Rgba inner, Rgba outer, int seed) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float v = float(y) / 63.0f;
            const float n = tiledNoise(float(x) * 0.125f, float(y) * 0.125f, 8, 3, seed);
            const float band = std::pow(std::sin(v * kPi), 0.6f);
            Rgba p = lerpRgba(outer, inner, std::clamp(band * (0.6f + 0.6f * n), 0.0f, 1.0f));
            p.a = 255;
            c.put(x, y, p);
        }
    return c;
}


}  // namespace

int captionPart(char c, bool glow) {
    if (c >= '0' && c <= '9') return 5 + 2 * (c - '0') + (glow ? 1 : 0);
    if (c >= 'A' && c <= 'Z') return 25 + 2 * (c - 'A') + (glow ? 1 : 0);
    return 0;
}

Scene emCommonScene() {
    TextureBank bank;
    PaintLight light;
    light.toLight = {0.55f, 0.8f, -0.5f};  // from the upper left of the caption view
    light.ambient = 0.35f;
    light.diffuse = 0.75f;
    const GlyphMaterials glyph = captionMaterials(bank);
    const int ring = bank.addMaterial({energyPicture(rgb(255, 255, 255), rgb(60, 140, 255), 31), false, true});
    const int orb = bank.addMaterial({energyPicture(rgb(255, 250, 220), rgb(255, 120, 40), 32), false, true});
    const int shard = bank.addMaterial({energyPicture(rgb(230, 250, 255), rgb(90, 160, 220), 33), false, false});
    Scene s;
    {  // 1: a ring of light, five units round: at the wake-up attack's scale of
       // 0.0062 a unit of radius it reaches the attack's radius
        Mesh m(&bank, light);
        m.material = ring;
        m.fixedBrightness = 1.0f;
        m.ringBand({0, 0, 0}, 5.0f, 0.45f, 48);
        s.parts.push_back(m.finish());
    }
    {  // 2: an orb
        Mesh m(&bank, light);
        m.material = orb;
        m.sphere({0, 0, 0}, 1.0f, 16, 8);
        s.parts.push_back(m.finish());
    }
    {  // 3: a crystal shard
        Mesh m(&bank, light);
        m.material = shard;
        m.prism({0, -1.2f, 0}, 0.0f, 0.45f, 0.9f, 5, false, false);
        m.prism({0, -0.3f, 0}, 0.45f, 0.0f, 1.5f, 5, false, false);
        s.parts.push_back(m.finish());
    }
    {  // 4: the execution's panel
        Mesh m(&bank, light);
        executionPanelPart(m, bank);
        s.parts.push_back(m.finish());
    }
    // 5..76: the caption glyphs.
    std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char c : chars)
        for (int g = 0; g < 2; ++g) {
            Mesh m(&bank, light);
            captionLetterMesh(m, c, glyph, g == 1, kPix, kCaptionStroke, kDepth, 0.0f, 0.0f);
            s.parts.push_back(m.finish());
        }
    s.textures = bank.textures();
    return s;
}

Scene logoScene() {
    TextureBank bank(4);  // texture 4: the environment map of the mirror copies
    PaintLight light;
    light.toLight = {0.5f, 0.8f, -0.55f};
    light.ambient = 0.35f;
    light.diffuse = 0.75f;
    GlyphMaterials glyph = captionMaterials(bank);
    {
        // The mirror map: a bright sky over a dark floor, with a warm sun.
        Canvas env(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float v = float(y) / 63.0f;
                Rgba p = v < 0.5f ? lerpRgba(rgb(255, 255, 255), rgb(90, 150, 255), v * 2)
                                  : lerpRgba(rgb(40, 30, 50), rgb(200, 120, 60), (v - 0.5f) * 2);
                const float dx = float(x) - 20.0f, dy = float(y) - 16.0f;
                const float sun = std::exp(-(dx * dx + dy * dy) / 40.0f);
                p = lerpRgba(p, rgb(255, 250, 210), sun);
                env.put(x, y, p);
            }
        bank.place(4, env, false);
    }
    const int emblemMat = bank.addMaterial({energyPicture(rgb(255, 240, 200), rgb(230, 60, 20), 41), false, false});
    auto emblem = [&](Mesh& m, float k) {
        // A cube standing on a corner, ringed.
        m.material = emblemMat;
        m.boxTurned({0, 0, 0}, {4.5f * k, 4.5f * k, 4.5f * k}, 45.0f);
        m.material = glyph.front;
        m.ringBand({0, 0, 0}, 7.5f * k, 1.0f * k, 32, true);
    };
    const int heatMat = bank.addMaterial({energyPicture(rgb(255, 250, 210), rgb(255, 90, 20), 42), false, false});
    // A slim bevelled bar under a word, in the emblem's fire.
    auto bar = [&](Mesh& m, float halfWidth, float y) {
        m.material = heatMat;
        m.box({-halfWidth, y - 0.35f, -0.5f}, {halfWidth, y + 0.35f, 0.5f});
        m.material = glyph.front;
        m.box({-halfWidth - 0.9f, y - 0.6f, -0.7f}, {-halfWidth, y + 0.6f, 0.7f});
        m.box({halfWidth, y - 0.6f, -0.7f}, {halfWidth + 0.9f, y + 0.6f, 0.7f});
    };
    // The falling logo is seen from +z (the opening fights' logo shots look along
    // -z at it), so its pieces face +z and read along +x: the caption glyphs built
    // as usual, then turned half round y.
    // The words' glyphs: tall pixels, so that the row of pieces stands high on the
    // screen within the places the logo's pieces land at (KIRELAN ~650 units
    // wide, SURGE ~460, at the pieces' scale of 0.5 x 32).
    constexpr float kLogoPix = 0.93f, kLogoTall = 1.8f;
    // A dark steel plate behind a word, trimmed with fire along its edges: the two
    // words' plates meet in one banner between the emblems once they have landed.
    auto plate = [&](Mesh& m, float halfWidth) {
        m.material = glyph.side;
        m.box({-halfWidth, -12.5f, 1.3f}, {halfWidth, 9.5f, 2.1f});
        m.material = heatMat;
        m.box({-halfWidth, 8.7f, 0.9f}, {halfWidth, 9.5f, 2.3f});
        m.box({-halfWidth, -12.5f, 0.9f}, {halfWidth, -11.7f, 2.3f});
    };
    auto turned = [](Mesh& m) {
        ScenePart part = m.finish();
        for (Vec3& v : part.vertices) v[0] = -v[0], v[2] = -v[2];
        for (Vec3& n : part.normals) n[0] = -n[0], n[2] = -n[2];
        finishPart(part);
        return part;
    };
    Scene s;
    for (int copy = 0; copy < 2; ++copy) {
        {  // 1 (5): KIRELAN over a bar of fire
            Mesh m(&bank, light);
            wordMesh(m, "KIRELAN", glyph, false, kLogoPix, 2.4f, 0.0f, 0.0f, kLogoTall);
            bar(m, 18.0f, -8.6f);
            plate(m, 20.5f);
            s.parts.push_back(turned(m));
        }
        {  // 2 (6): SURGE with "3030" hanging under it, glowing
            Mesh m(&bank, light);
            wordMesh(m, "SURGE", glyph, false, kLogoPix, 2.4f, 0.0f, 0.0f, kLogoTall);
            GlyphMaterials hot = glyph;
            hot.front = heatMat;
            wordMesh(m, "3030", hot, false, 0.6f, 1.6f, 0.0f, -8.9f);
            plate(m, 17.5f);
            s.parts.push_back(turned(m));
        }
        {  // 3 (7): the emblem, as tall as the words with their bars, at both ends
            Mesh m(&bank, light);
            emblem(m, 1.55f);
            s.parts.push_back(turned(m));
        }
        {  // 4 (8): "3030" on its own
            Mesh m(&bank, light);
            wordMesh(m, "3030", glyph, false, 0.5f, 0.8f, 0.0f);
            s.parts.push_back(turned(m));
        }
    }
    s.textures = bank.textures();
    return s;
}

// ---- the fighters' effect models ------------------------------------------------------------

namespace {

struct KitColours {
    Rgba main, accent, light;
};

KitColours kitColours(int fighter, int variant) {
    const standin::Rig g = standin::makeRig(fighter, variant);
    auto c = [&](int slot) { return rgb(g.color[slot].r, g.color[slot].g, g.color[slot].b); };
    const Rgba main = c(standin::COL_MAIN), accent = c(standin::COL_ACCENT);
    return {main, accent, lerpRgba(accent, rgb(255, 255, 255), 0.6f)};
}

// Frame f of a flame texture (64 x 64): tongues rising, shifted each frame.
Canvas flamePicture(int f, Rgba hot, Rgba cool) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float n = tiledNoise(float(x) * 0.125f, float(y) * 0.125f + float(f) * 1.0f, 8, 3, 51);
            const float t = float(y) / 63.0f;  // 0 at the top
            const float heat = std::clamp(n * 1.4f - (1.0f - t) * 0.6f, 0.0f, 1.0f);
            c.put(x, y, lerpRgba(cool, hot, heat));
        }
    return c;
}

}  // namespace

namespace {
// The effect-model scenes the model table names, with the fighter and model
// variant whose colours they take (a test checks the list against the table).
struct ModelFile {
    const char* name;
    int fighter;
    int variant;
};
constexpr ModelFile kModelFiles[] = {
    {"p1mf.bin", 0, standin::RIG_PLAIN},  {"p2mf.bin", 1, standin::RIG_PLAIN},
    {"p4mf.bin", 3, standin::RIG_PLAIN},  {"p4mfc.bin", 3, standin::RIG_COSTUME},
    {"p5mf.bin", 4, standin::RIG_PLAIN},  {"p6mf.bin", 5, standin::RIG_PLAIN},
    {"p7mf.bin", 6, standin::RIG_PLAIN},  {"p7mfc2.bin", 6, standin::RIG_FORM2},
    {"p8mf.bin", 7, standin::RIG_PLAIN},  {"p9mf.bin", 8, standin::RIG_PLAIN},
    {"pamf.bin", 9, standin::RIG_PLAIN},  {"pbmf.bin", 10, standin::RIG_PLAIN},
    {"pcmf.bin", 11, standin::RIG_PLAIN},
};
}  // namespace

std::vector<std::string> fighterModelFiles() {
    std::vector<std::string> out;
    for (const ModelFile& f : kModelFiles) out.emplace_back(f.name);
    return out;
}

Scene fighterModelScene(const std::string& file) {
    if (file == "p1mf.bin") return ravoModelScene();
    if (file == "p2mf.bin") return solenModelScene();
    if (file == "p5mf.bin") return vorlashModelScene();
    if (file == "p6mf.bin") return lirelModelScene();
    if (file == "pamf.bin") return ikarumiModelScene();
    int fighter = -1, variant = standin::RIG_PLAIN;
    for (const ModelFile& f : kModelFiles)
        if (file == f.name) {
            fighter = f.fighter;
            variant = f.variant;
        }
    if (fighter < 0) return {};
    const KitColours col = kitColours(fighter, variant);
    TextureBank bank;
    PaintLight light;
    // Texture 1: the fighter's energy; 2: flame; 3: crystal; 4: metal.
    const int energy = bank.addMaterial({energyPicture(col.light, col.main, 60 + fighter), false, true});
    const int flame =
        bank.addMaterial({flamePicture(0, rgb(255, 240, 160), lerpRgba(col.main, rgb(200, 30, 0), 0.5f)), false, true});
    const int crystal = bank.addMaterial({energyPicture(rgb(240, 250, 255), col.accent, 70 + fighter), false, true});
    const int metal = bank.addMaterial({steelPicture(), false, false});
    // The emissive ones take their texture numbers in this order.
    bank.texture(energy, 1.0f);
    bank.texture(flame, 1.0f);
    bank.texture(crystal, 1.0f);
    // Fenro: textures 4 and 5 his bubble's glass and rainbow sheen.
    const int bubbleGlass = fighter == 11 ? fenroBubbleMaterials(bank) : -1;
    Scene s;
    auto part = [&](int mat, const std::function<void(Mesh&)>& build) {
        Mesh m(&bank, light);
        m.material = mat;
        build(m);
        s.parts.push_back(m.finish());
    };
    // 1: a crescent blade
    part(energy, [](Mesh& m) {
        m.twoSided = true;
        for (int i = 0; i < 12; ++i) {
            const float a0 = (-70.0f + 140.0f * float(i) / 12.0f) * kPi / 180.0f;
            const float a1 = (-70.0f + 140.0f * float(i + 1) / 12.0f) * kPi / 180.0f;
            const float w0 = 0.35f * std::cos(a0), w1 = 0.35f * std::cos(a1);
            m.quad({std::cos(a0), std::sin(a0), 0}, {std::cos(a1), std::sin(a1), 0},
                   {(1 - w1) * std::cos(a1), (1 - w1) * std::sin(a1), 0}, {(1 - w0) * std::cos(a0), (1 - w0) * std::sin(a0), 0},
                   {0, 0, -1});
        }
    });
    part(energy, [](Mesh& m) { m.sphere({0, 0, 0}, 1.0f, 12, 6); });                  // 2: orb
    part(energy, [](Mesh& m) { m.ringBand({0, 0, 0}, 1.0f, 0.15f, 24); });            // 3: ring
    part(energy, [](Mesh& m) {  // 4: shell (Fenro's bubble below)
        m.twoSided = true;
        m.sphere({0, 0, 0}, 1.0f, 12, 6);
    });
    part(flame, [](Mesh& m) {                                                        // 5: a beast's head
        m.boxTurned({0, 0, 0}, {0.9f, 0.5f, 0.5f}, 0.0f);
        m.prism({-0.9f, 0.2f, 0}, 0.35f, 0.0f, 0.8f, 4);
        m.box({0.9f, -0.3f, -0.3f}, {1.6f, 0.1f, 0.3f});
    });
    part(flame, [](Mesh& m) { m.prism({0, -0.5f, 0}, 0.6f, 0.6f, 1.0f, 8); });        // 6: body segment
    part(flame, [](Mesh& m) { m.prism({0, -0.5f, 0}, 0.6f, 0.0f, 1.6f, 8); });        // 7: tail segment
    part(crystal, [](Mesh& m) { m.box({-1, -1, -1}, {1, 1, 1}); });                    // 8: ice block
    part(energy, [](Mesh& m) { m.twoSided = true; m.disc({0, 0, 0}, 0.0f, 1.0f, 16); });  // 9: disc
    part(metal, [](Mesh& m) {                                                        // 10: spear
        m.prism({0, -2.0f, 0}, 0.08f, 0.08f, 3.0f, 6);
        m.prism({0, 1.0f, 0}, 0.25f, 0.0f, 1.0f, 4);
    });
    part(crystal, [](Mesh& m) { m.prism({0, -1.5f, 0}, 0.1f, 0.0f, 3.0f, 4); });      // 11: needle
    part(crystal, [](Mesh& m) {                                                      // 12: shard
        m.prism({0, -0.6f, 0}, 0.0f, 0.5f, 0.5f, 3, false, false, 20.0f);
        m.prism({0, -0.1f, 0}, 0.5f, 0.0f, 1.3f, 3, false, false, 20.0f);
    });
    part(energy, [](Mesh& m) {                                                       // 13: star
        m.twoSided = true;
        for (int i = 0; i < 5; ++i) {
            const float a = float(i) * 72.0f * kPi / 180.0f + kPi / 2;
            const float b0 = a - 36.0f * kPi / 180.0f, b1 = a + 36.0f * kPi / 180.0f;
            m.tri({0, 0, 0}, {0.4f * std::cos(b0), 0.4f * std::sin(b0), 0}, {std::cos(a), std::sin(a), 0}, {0, 0, -1});
            m.tri({0, 0, 0}, {std::cos(a), std::sin(a), 0}, {0.4f * std::cos(b1), 0.4f * std::sin(b1), 0}, {0, 0, -1});
        }
    });
    part(metal, [](Mesh& m) { m.box({-0.7f, -0.7f, -0.7f}, {0.7f, 0.7f, 0.7f}); });   // 14: cube
    part(flame, [](Mesh& m) { m.prism({0, -1.0f, 0}, 0.5f, 0.0f, 2.0f, 6); });        // 15: spike
    part(energy, [](Mesh& m) {                                                       // 16: wing
        m.twoSided = true;
        m.quad({0, 0, 0}, {2.0f, 0.6f, 0}, {1.6f, -0.2f, 0}, {0.4f, -0.8f, 0}, {0, 0, -1});
    });
    if (fighter == 3) tamuronModels(s.parts, bank, light, variant);
    if (fighter == 7) zhalModels(s.parts, bank, light, metal);  // Zhal: his chain and its turning link
    if (fighter == 8) brondModels(s.parts, bank, light, metal, flame);  // Brond: his tow missile
    if (fighter == 11) {  // Fenro: his gimlet's drill, his water serpent's front and trunk, his bubble
        s.parts[0] = fenroDrill(bank, light);
        s.parts[3] = fenroBubble(bank, light, bubbleGlass);
        const int water = fenroSerpentWater(bank);
        s.parts[1] = fenroSerpentFront(bank, light, water);
        s.parts[2] = fenroSerpentTrunk(bank, light, water);
    }
    if (fighter == 10) s.parts[0] = nessaHarp(bank, light);   // Nessa: her golden harp
    s.textures = bank.textures();
    if (fighter == 6) ondreiModels(s);  // Ondrei: his crystals, his ring of light and his prism of light
    return s;
}

std::vector<SceneTexture> ravoModelTextureSet() { return ravoFlameFrames(); }

bool writeEffectModelContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    if (!bin.make(err)) return false;
    auto save = [&](const std::string& name, const std::vector<uint8_t>& bytes) { return bin.save(name, bytes, err); };
    if (!save("emcommon.bin", writeScene(emCommonScene(), Compression::Whole))) return false;
    if (!save("logo.bin", writeScene(logoScene(), Compression::Whole))) return false;
    for (const std::string& name : fighterModelFiles())
        if (!save(name, writeScene(fighterModelScene(name), Compression::Whole))) return false;
    if (!save("p1mftex.bin", writeMultiTexture(ravoModelTextureSet(), Compression::Whole))) return false;
    return true;
}

}  // namespace content
