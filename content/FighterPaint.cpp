// The painted materials of the stand-in fighters: skin, hair strands and the
// costume's cloth, robes, suits, leather and armour with their folds, seams,
// trims and the chest's emblem; and the numbers of a model's textures.
#include "content/FighterBody.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/FighterLook.h"
#include "content/FighterMeshKit.h"
#include "content/MeshKit.h"

namespace content {

// The painting's own names keep to this namespace, apart from the other
// generator units' painters.
namespace fighterpaint {

using namespace standin;
using namespace fighterlook;

namespace {

// ---- painting ---------------------------------------------------------------------------

using Colour = PaintColour;
// Channels stay as floats on the 0 to 255 scale and may run past 255 while painting;
// `paintedTexture` clamps them at the end.
Colour colourOf(Rgb8 c) { return {float(c.r), float(c.g), float(c.b)}; }
Colour scaled(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// A square picture that starts as one flat colour. `scale` shades what is already there, while
// `set` replaces it, so the order of the painters matters.
struct BodyPaint {
    int size;
    std::vector<Colour> px;
    explicit BodyPaint(int n, Colour c) : size(n), px(size_t(n * n), c) {}
    // Both coordinates wrap, negative ones too, so a painter may step over an edge: on a 32 texel
    // picture x = -1 lands on 31 and x = 32 on 0.
    Colour& at(int x, int y) { return px[size_t(((y % size + size) % size) * size + ((x % size + size) % size))]; }
    void scale(int x, int y, float k) { at(x, y) = scaled(at(x, y), k); }
    void set(int x, int y, Colour c) { at(x, y) = c; }
    SceneTexture texture() const { return paintedTexture(size, px); }
};

// Fine grain over the whole picture (tiling).
void grain(BodyPaint& p, float amount, int seed) {
    // Noise of 0.5 leaves a texel unchanged; the rest is lightened or darkened in proportion to
    // `amount`. The sampling runs over size / 4 noise cells, the same number handed to the noise.
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x)
            p.scale(x, y, 1.0f + amount * (tiledNoise(float(x) / 4.0f, float(y) / 4.0f, p.size / 4, 2, seed) - 0.5f));
}

// Vertical folds: soft shading that rises and falls across u.
void folds(BodyPaint& p, int count, float depth, int seed) {
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            const float u = float(x) / float(p.size);
            // The wobble depends on the row alone, so a whole row of folds shifts together and
            // their spacing holds.
            const float wob = 0.08f * (tiledNoise(0.0f, float(y) / 8.0f, p.size / 8, 1, seed) - 0.5f);
            // `count` must be whole for the last fold to meet the first where the picture wraps
            // round the body.
            const float f = std::sin((u + wob) * 2.0f * kPi * float(count));
            // Folds deepen toward the foot: with depth 0.14 a crest brightens by about 0.084 in
            // the top row and nearly 0.14 in the last.
            p.scale(x, y, 1.0f + depth * f * (0.6f + 0.4f * float(y) / float(p.size)));
        }
}

// Draws a dark groove in column x and a dashed thread beside it in x + 1: rows 0 and 1 are thread,
// 2 and 3 bare, and so on.
void stitches(BodyPaint& p, int x, Colour c) {
    for (int y = 0; y < p.size; ++y) {
        p.scale(x, y, 0.7f);
        if ((y / 2) % 2 == 0) p.set(x + 1, y, c);
    }
}

// Both end rows are included and the old texels are replaced, so a band belongs after the shading
// it should cover. A ridged band has a light first row and a dark last one, which makes it look
// raised.
void band(BodyPaint& p, int y0, int y1, Colour c, bool ridged) {
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < p.size; ++x) {
            float k = 1.0f;
            if (ridged && (y == y0 || y == y1)) k = y == y0 ? 1.15f : 0.7f;
            p.set(x, y, scaled(c, k));
        }
}

// An emblem centred at (cx, cy), radius r, on the chest's front.
void emblem(BodyPaint& p, int kind, float cx, float cy, float r, Colour c) {
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            // Measured from the texel's middle in units of the radius, so the shapes below are
            // written for a radius of 1 whatever size they are drawn.
            const float dx = (float(x) + 0.5f - cx) / r, dy = (float(y) + 0.5f - cy) / r;
            bool in = false;
            switch (kind) {
            case 1:  // flame: a tongue rising to a point
                in = dy > -1.0f && dy < 0.9f && std::fabs(dx) < (0.9f - 0.45f * (dy + 1.0f) * (dy + 1.0f) * 0.5f) * 0.8f +
                                                                     0.15f * std::sin(dy * 7.0f);
                break;
            case 2: {  // star of four points
                // The product pinches the sides in and the sum ends the arms: (0.5, 0.1) gives
                // 0.05 and is inside, (0.3, 0.3) gives 0.09 and is not.
                const float ax = std::fabs(dx), ay = std::fabs(dy);
                in = ax * ay < 0.06f && ax + ay < 1.0f;
                break;
            }
            // Two slanted strokes, the lower one set off from the upper, joined by a short bar
            // across the middle.
            case 3:  // bolt
                in = (std::fabs(dx - dy * 0.5f) < 0.22f && dy < 0.1f && dy > -1.0f) ||
                     (std::fabs(dx + 0.1f - (dy - 0.4f) * 0.5f) < 0.22f && dy > -0.1f && dy < 1.0f) ||
                     (std::fabs(dy) < 0.12f && dx > -0.35f && dx < 0.45f);
                break;
            case 4: {  // ring with a dot
                const float d = std::sqrt(dx * dx + dy * dy);
                in = (d > 0.7f && d < 1.0f) || d < 0.3f;
                break;
            }
            // The lower limit leaves the middle open, so only a frame is painted.
            case 5:  // diamond
                in = std::fabs(dx) + std::fabs(dy) < 1.0f && std::fabs(dx) + std::fabs(dy) > 0.45f;
                break;
            // The crossbar sits 0.2 of the radius above the centre.
            case 6:  // cross
                in = (std::fabs(dx) < 0.25f && std::fabs(dy) < 1.0f) || (std::fabs(dy + 0.2f) < 0.25f && std::fabs(dx) < 0.75f);
                break;
            default:
                break;
            }
            // The colour fades down the emblem, from full at dy = -1 to three quarters at dy = 1.
            if (in) p.set(x, y, scaled(c, 1.0f - 0.25f * (dy + 1.0f) * 0.5f));
        }
}

// Every fabric follows one order: shading that multiplies the base first, then seams and bands
// that overwrite it. Turned round, the grain and folds would also mark the trims. Sizes are
// fractions of n, so the same recipe serves pictures of 32 and 64 texels.
void paintFabric(BodyPaint& p, Fabric f, Colour base, Colour trim, int seed) {
    const int n = p.size;
    switch (f) {
    case FAB_CLOTH:
        grain(p, 0.12f, seed);
        folds(p, 3, 0.09f, seed + 1);
        // The groove and its thread fall on either side of the picture's middle, columns 31 and 32
        // of 64.
        stitches(p, n / 2 - 1, scaled(base, 1.25f));
        band(p, n - n / 8, n - 1, trim, true);
        break;
    case FAB_ROBE:
        grain(p, 0.08f, seed);
        folds(p, 5, 0.14f, seed + 1);
        band(p, n - n / 6, n - 1, trim, true);
        band(p, 0, n / 16, trim, false);
        break;
    case FAB_SUIT:  // close-fitting: a sheen, panel seams and piping
        grain(p, 0.06f, seed);
        // Two waves fit across the picture: 1.08 at the edge and the middle, 0.72 at the quarters,
        // where the piping then covers the darkest columns.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) p.scale(x, y, 0.9f + 0.18f * std::cos(float(x) / float(n) * 4.0f * kPi));
        for (int y = 0; y < n; ++y)
            for (int x : {n / 4, n / 4 + 1, 3 * n / 4, 3 * n / 4 + 1}) p.set(x, y, scaled(trim, 0.9f));
        band(p, n - n / 10, n - 1, scaled(base, 0.6f), true);
        break;
    case FAB_LEATHER:
        grain(p, 0.22f, seed);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) p.scale(x, y, 0.92f + 0.12f * valueNoise(float(x) / 3.0f, float(y) / 3.0f, seed + 4));
        // One seam runs where the picture's sides meet and the other half way round. The band
        // comes after them and covers their top ends.
        stitches(p, 0, scaled(base, 1.4f));
        stitches(p, n / 2, scaled(base, 1.4f));
        band(p, 0, n / 8, scaled(base, 0.7f), true);
        break;
    case FAB_METAL: {  // brushed plates, seams and rivets, a bright band
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Dividing y by 4 holds each streak for four rows, which gives the brushed look.
                const float brush = 0.94f + 0.1f * hash01(x, y / 4, seed);
                // A bright column down the middle: 1.2 at half the width, falling to about 0.85 at
                // the sides.
                const float gleam = 0.85f + 0.35f * std::exp(-std::pow((float(x) / float(n) - 0.5f) * 5.0f, 2.0f));
                p.scale(x, y, brush * gleam);
            }
        for (int k = 0; k < 2; ++k) {
            // Seams lie a quarter and three quarters of the way down, rows 8 and 24 of 32. A dark
            // row over a light one reads as a groove, and scaling keeps the gleam in both.
            const int y = k * n / 2 + n / 4;
            for (int x = 0; x < n; ++x) {
                p.scale(x, y, 0.55f);
                p.scale(x, y + 1, 1.2f);
            }
            // Four rivets a seam, at columns 2, 10, 18 and 26 of 32, each a light texel beside a
            // dark one, two rows above the groove.
            for (int x = n / 16; x < n; x += n / 4) {
                p.set(x, y - 2, scaled(base, 1.45f));
                p.set(x + 1, y - 2, scaled(base, 0.75f));
            }
        }
        band(p, n - n / 12, n - 1, trim, true);
        break;
    }
    }
}

}  // namespace

SceneTexture material(const Rig& g, int c) {
    const FighterLook& look = kFighterLooks[g.fighter];
    const Colour base = colourOf(g.color[c]);
    // The trim's own material borrows the accent for its edging, which would otherwise be the same
    // colour as the cloth under it.
    const Colour trim = colourOf(g.color[c == COL_TRIM ? COL_ACCENT : COL_TRIM]);
    // The seed is worked out from the rig, so a model's pictures come out the same each time while
    // its slots and variants differ: fighter 2, slot 3, variant 1 gives 62 + 21 + 3 = 86.
    const int seed = g.fighter * 31 + c * 7 + g.variant * 3;
    switch (c) {
    case COL_SKIN: {
        BodyPaint p(32, base);
        grain(p, 0.05f, seed);
        return p.texture();
    }
    case COL_HAIR: {
        BodyPaint p(32, base);
        for (int x = 0; x < 32; ++x) {
            // One value for the whole column makes a strand; x / 2 is shared by two neighbours, so
            // strands gather in pairs.
            const float strand = 0.72f + 0.45f * hash01(x, 0, seed) * hash01(x / 2, 1, seed);
            for (int y = 0; y < 32; ++y) {
                // A highlight across the hair, strongest at row 10 with 1.25 and nearly gone eight
                // rows away.
                const float sheen = 1.0f + 0.25f * std::exp(-std::pow((float(y) - 10.0f) / 4.0f, 2.0f));
                p.scale(x, y, strand * sheen * (0.92f + 0.1f * hash01(x, y / 3, seed + 1)));
            }
        }
        return p.texture();
    }
    case COL_MAIN: {
        BodyPaint p(64, base);
        paintFabric(p, look.main, base, trim, seed);
        return p.texture();
    }
    // The second and accent materials edge themselves in a darker shade of their own colour and do
    // not use the trim colour.
    case COL_SECOND: {
        BodyPaint p(32, base);
        paintFabric(p, look.second, base, scaled(base, 0.7f), seed);
        return p.texture();
    }
    case COL_ACCENT: {
        BodyPaint p(32, base);
        paintFabric(p, look.accent, base, scaled(base, 0.65f), seed);
        return p.texture();
    }
    // Any slot not named above, the trim among them, gets the look's trim fabric.
    default: {
        BodyPaint p(32, base);
        paintFabric(p, look.trim, base, trim, seed);
        return p.texture();
    }
    }
}

// The chest's picture: the main material with a collar, the emblem on the front
// (u 0.5 faces -x) and a belt at its foot.
SceneTexture chestMaterial(const Rig& g) {
    const FighterLook& look = kFighterLooks[g.fighter];
    const Colour base = colourOf(g.color[COL_MAIN]), trim = colourOf(g.color[COL_TRIM]);
    BodyPaint p(64, base);
    paintFabric(p, look.main, base, trim, g.fighter * 31 + 5);
    // The collar goes on after the fabric, so it covers whatever band that fabric has in rows 0 to
    // 5.
    band(p, 0, 5, trim, true);
    // Drawn last so that no fold or seam crosses it. Centred on column 32, the front, it stays
    // within 9 texels; emblem 0 leaves the chest plain.
    if (look.emblem) emblem(p, look.emblem, 32.0f, 26.0f, 9.0f, colourOf(g.color[COL_ACCENT]));
    return p.texture();
}

// The bands of shades: each from kToneLow to kToneHigh times its colour, the
// shades above 1 running toward white.
SceneTexture toneMaterial(const Rig& g) {
    BodyPaint p(64, {0, 0, 0});
    // The third form takes the costume's own colours too, unlike `costumeLook`, which tests for
    // the costume alone.
    const bool costume = g.variant == RIG_COSTUME || g.variant == RIG_FORM3;
    // Each band takes 8 of the 64 rows, so there is room for eight; a ninth would wrap round and
    // overwrite the first.
    for (int band = 0; band < fighterkit::TONE_BANDS; ++band) {
        const Rgb8 c = band < COL_NUM ? g.color[band] : toneColour(g.fighter, costume, band - COL_NUM);
        const Colour base = colourOf(c);
        for (int x = 0; x < 64; ++x) {
            // The inverse of `toneUv`, and the two must change together. The four columns at
            // either end clamp to the end shades, so the darkest and lightest never blend where
            // the picture wraps.
            const float t = std::clamp((float(x) + 0.5f - 4.0f) / 56.0f, 0.0f, 1.0f);
            const float tone = fighterkit::kToneLow + (fighterkit::kToneHigh - fighterkit::kToneLow) * t;
            // Mixing toward white lifts dark colours that multiplying would barely change: at 1.45
            // a channel of 24 moves 0.36 of the way to 255, about 107, instead of 35.
            const Colour shade = tone <= 1.0f ? scaled(base, tone)
                                              : Colour{base.r + (255.0f - base.r) * (tone - 1.0f) * 0.8f,
                                                       base.g + (255.0f - base.g) * (tone - 1.0f) * 0.8f,
                                                       base.b + (255.0f - base.b) * (tone - 1.0f) * 0.8f};
            for (int y = band * 8; y < band * 8 + 8; ++y) p.set(x, y, shade);
        }
    }
    return p.texture();
}

}  // namespace fighterpaint

// Packs each texel into 16 bits: the top bit set for opaque, then five bits each of red, green and
// blue. The list must hold size * size texels, row by row.
SceneTexture paintedTexture(int size, const std::vector<PaintColour>& texels) {
    std::vector<uint16_t> t(texels.size());
    for (size_t i = 0; i < texels.size(); ++i) {
        // Rounds and clamps before dropping the low three bits, so overbright paint stops at 31
        // and does not spill into the next channel: (255, 128, 0) becomes 31, 16, 0, or 0xFE00.
        auto q = [](float v) { return uint16_t(std::clamp(int(v + 0.5f), 0, 255) >> 3); };
        t[i] = uint16_t(0x8000 | q(texels[i].r) << 10 | q(texels[i].g) << 5 | q(texels[i].b));
    }
    return SceneTexture::argb(uint32_t(size), uint32_t(size), 11, t);
}

// Hands out numbers from 1 in a fixed order, the colour slots, the chest, then the tones, stepping
// round those the face and eyes already hold.
FighterTextures fighterTextureNumbers(const standin::Rig& g) {
    FighterTextures t;
    int next = 1;
    // An eye texture of 0 means there is none. The loop repeats because the two may be neighbours:
    // with face 1 and eyes 2, the first number given is 3.
    auto take = [&]() {
        while (next == g.faceTexture || (g.eyeTexture && next == g.eyeTexture)) ++next;
        return int16_t(next++);
    };
    for (int c = 0; c < standin::COL_NUM; ++c) t.slot[c] = take();
    t.chest = take();
    t.tones = take();
    // The highest number in use may be the face's or the eyes' rather than the last one given out,
    // and the count never falls below the rig's own.
    t.count = std::max({next - 1, g.faceTexture, g.eyeTexture, g.textureCount});
    return t;
}

// Each call paints its picture afresh and keeps nothing, so a caller needing it twice should hold
// on to it. `c` indexes the rig's colours and must be below COL_NUM.
SceneTexture fighterMaterial(const standin::Rig& g, int c) { return fighterpaint::material(g, c); }
SceneTexture fighterChestMaterial(const standin::Rig& g) { return fighterpaint::chestMaterial(g); }
SceneTexture fighterToneMaterial(const standin::Rig& g) { return fighterpaint::toneMaterial(g); }

}  // namespace content
