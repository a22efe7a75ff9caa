/*
 * Paints stage textures pixel by pixel from tiled noise, per-pixel hashes and sine waves, and
 * returns each as a new Canvas. The painters share no changing state: a picture depends on its
 * arguments alone, and small offsets added to the seed give its layers separate noise. Painters
 * that take a phase or pulse move or brighten the same pattern, so calls that differ only in that
 * value give the frames of an animation. Colours go through mix and scaleRgb, which keep channels
 * within a byte, while the glow, smoke and cloud painters also write alpha for blending.
 */
#include "content/StagePaint.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>

#include "content/MeshKit.h"

namespace content::paint {

namespace {
// Many painters below use fixed pixel positions such as 32, 58 or 60 that assume 64, so changing
// this value alone would put their shapes off centre.
constexpr int S = 64;  // the usual picture size

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Tiled fractal noise over a picture of `size`: `cells` noise cells across.
float tn(int x, int y, int size, int cells, int octaves, int seed) {
    // Scales pixels to noise cells by the width for both axes, keeping cells square. With size 64
    // and 4 cells a cell is 16 pixels, and pixel 64 lands on 4.0, the period handed to tiledNoise;
    // more cells give finer grain.
    const float k = float(cells) / float(size);
    return tiledNoise(float(x) * k, float(y) * k, cells, octaves, seed);
}
}  // namespace

// Blends all four channels, alpha included. The weight is clamped, so callers may pass values
// outside 0 to 1, and adding 0.5 rounds to nearest: 10 to 20 at 0.25 is 12.5 and becomes 13.
Rgba mix(Rgba a, Rgba b, float t) {
    t = clamp01(t);
    auto f = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t + 0.5f); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

// Alpha is left alone. Factors above 1 brighten until a channel saturates: 220 times 1.25 is 275
// and is held at 255 instead of wrapping.
Rgba scaleRgb(Rgba c, float k) {
    auto f = [k](uint8_t v) { return uint8_t(std::clamp(float(v) * k + 0.5f, 0.0f, 255.0f)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// Each layer is mixed over the one before, so stars show in front of aurora and clouds. Row 0 is
// the horizon, and h must be at least 2 because the row is divided by h - 1.
Canvas sky(const SkyStyle& s, int w, int h, float phase) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float t = float(y) / float(h - 1);  // 0 horizon, 1 zenith
        const Rgba base = t < 0.35f ? mix(s.horizon, s.middle, t / 0.35f) : mix(s.middle, s.zenith, (t - 0.35f) / 0.65f);
        for (int x = 0; x < w; ++x) {
            Rgba p = base;
            if (s.glowBand > 0) {
                // The glow fades fast with height: a quarter of the way up, exp(-2.25) leaves
                // about a tenth of glowBand.
                const float g = std::exp(-t * 9.0f) * s.glowBand;
                p = mix(p, s.glow, g);
            }
            if (s.clouds > 0) {
                const float n = tn(x, y, w, 8, 4, s.seed + 3);
                // Tripling y squeezes this noise vertically, which turns its blobs into horizontal
                // streaks.
                const float streak = tn(x, y * 3, w, 4, 3, s.seed + 5);
                // The cloud amount works as a threshold. With clouds at 0.5 and both noises at 0.5
                // the sum is 0.6, which gives a cover of 0.2; towards the zenith the cover is cut
                // to 30 percent.
                const float cl = clamp01((n * 0.6f + streak * 0.6f - (1.0f - s.clouds)) * 2.0f) * (1.0f - t * 0.7f);
                p = mix(p, s.cloud, cl);
            }
            if (s.aurora > 0 && t > 0.15f && t < 0.8f) {
                // Three whole waves fit across the width, so the left and right edges meet. The
                // noise is read at row 0 to bend whole columns together.
                const float wave = std::sin(float(x) / float(w) * 2.0f * kPi * 3.0f + phase + 2.0f * tn(x, 0, w, 4, 2, s.seed + 9));
                // A bell-shaped band around 0.42 of the height, moved up or down by up to 0.08 by
                // the wave.
                const float band = std::exp(-std::pow((t - 0.42f - 0.08f * wave) * 7.0f, 2.0f));
                const float curtain = 0.5f + 0.5f * std::sin(float(x) * 0.9f + phase * 3.0f + 3.0f * tn(x, y, w, 16, 2, s.seed + 11));
                p = mix(p, s.auroraColour, band * curtain * s.aurora);
            }
            if (s.stars > 0) {
                const float r = hash01(x, y, s.seed + 17);
                // The share of star pixels grows with height: with stars at 1 it is about 0.9
                // percent at the horizon and 3.9 percent at the zenith.
                if (r > 1.0f - 0.03f * s.stars * (0.3f + t)) {
                    const float b = 0.5f + 0.5f * hash01(x, y, s.seed + 19);
                    p = mix(p, rgb(255, 255, 240), b);
                }
            }
            c.put(x, y, p);
        }
    }
    return c;
}

Canvas rock(Rgba dark, Rgba light, int seed, float strata) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float n = tn(x, y, S, 4, 4, seed);
            // strata blends from plain noise at 0 to pure layers at 1. The layers repeat about
            // every 10 rows, and the noise inside the sine bends them.
            if (strata > 0) n = n * (1.0f - strata) + strata * (0.5f + 0.5f * std::sin(float(y) * 0.6f + 4.0f * tn(x, y, S, 2, 2, seed + 1)));
            const float crack = tn(x, y, S, 16, 1, seed + 2) > 0.82f ? 0.6f : 1.0f;
            c.put(x, y, scaleRgb(mix(dark, light, n), crack));
        }
    return c;
}

Canvas sand(Rgba base, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // One ripple is 16 rows, so four fit the picture and the top meets the bottom; the
            // noise shifts a crest by up to 6 rows.
            const float ripple = 0.5f + 0.5f * std::sin((float(y) + 6.0f * tn(x, y, S, 2, 2, seed)) * 2.0f * kPi / 16.0f);
            const float n = tn(x, y, S, 16, 2, seed + 1);
            c.put(x, y, scaleRgb(base, 0.8f + 0.15f * ripple + 0.15f * n));
        }
    return c;
}

Canvas grass(Rgba base, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // One hash value drives both blade tests below, so a pixel is either brightened or
            // yellowed, never both.
            const float n = tn(x, y, S, 4, 3, seed), blade = hash01(x, y, seed + 3);
            Rgba p = scaleRgb(base, 0.7f + 0.5f * n);
            if (blade > 0.9f) p = scaleRgb(p, 1.25f);
            if (blade < 0.05f) p = mix(p, rgb(240, 230, 120), 0.6f);
            c.put(x, y, p);
        }
    return c;
}

Canvas snow(int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 4, 3, seed);
            Rgba p = mix(rgb(190, 205, 235), rgb(250, 252, 255), n);
            if (hash01(x, y, seed + 1) > 0.97f) p = rgb(255, 255, 255);
            c.put(x, y, p);
        }
    return c;
}

Canvas water(Rgba deep, Rgba light, int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // One full turn across the picture per axis. The waves below use whole multiples of a
            // and b, which is what makes them tile; phase pushes the two in opposite directions.
            const float a = float(x) / float(S) * 2.0f * kPi, b = float(y) / float(S) * 2.0f * kPi;
            const float w = std::sin(a * 2.0f + b + phase) * 0.5f + std::sin(a - b * 3.0f - phase * 0.7f) * 0.3f +
                            (tn(x, y, S, 8, 2, seed) - 0.5f);
            const float k = clamp01(0.5f + 0.45f * w);
            // Squaring keeps the middle tones dark: a k of 0.5 takes only a quarter of the light
            // colour. White is added above 0.9, up to a weight of 0.6.
            Rgba p = mix(deep, light, k * k);
            if (k > 0.9f) p = mix(p, rgb(255, 255, 255), (k - 0.9f) * 6.0f);
            c.put(x, y, p);
        }
    return c;
}

Canvas lava(int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 4, 4, seed);
            // The veins follow the lines where the noise crosses 0.5. Without the flicker term
            // heat reaches 0 at v of about 0.29, which is noise below 0.36 or above 0.64.
            const float v = std::fabs(n - 0.5f) * 2.0f;  // 0 on the veins
            const float heat = clamp01(1.0f - v * 3.5f + 0.15f * std::sin(phase + float(x + y) * 0.2f));
            Rgba crust = mix(rgb(20, 8, 6), rgb(70, 25, 15), tn(x, y, S, 16, 2, seed + 1));
            Rgba hot = mix(rgb(200, 40, 0), rgb(255, 230, 120), heat * heat);
            c.put(x, y, mix(crust, hot, heat));
        }
    return c;
}

Canvas ice(int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 4, 3, seed);
            Rgba p = mix(rgb(80, 130, 170), rgb(200, 235, 250), n);
            // The narrow range from 0.48 to 0.52 traces a contour of the noise, giving thin pale
            // lines instead of patches.
            if (std::fabs(tn(x, y, S, 8, 2, seed + 2) - 0.5f) < 0.02f) p = rgb(240, 250, 255);
            c.put(x, y, p);
        }
    return c;
}

Canvas cloudTops(Rgba shade, Rgba light, int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The drift is in whole pixels, 4 per unit of phase, so phase steps smaller than 0.25
            // may show no movement.
            const float n = tn(x + int(phase * 4.0f), y, S, 4, 5, seed);
            c.put(x, y, mix(shade, light, clamp01((n - 0.3f) * 2.0f)));
        }
    return c;
}

Canvas foliage(Rgba dark, Rgba light, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = (float(x) - 32.0f) / 32.0f, dy = (float(y) - 36.0f) / 30.0f;
            const float body = 1.0f - (dx * dx + dy * dy);
            const float n = tn(x, y, S, 8, 3, seed);
            // body is 0 on the ellipse's rim, and the noise moves that limit by up to 0.4 either
            // way for a ragged outline. Skipped pixels keep the canvas's initial fill.
            if (body + (n - 0.5f) * 0.8f < 0.0f) continue;
            c.put(x, y, mix(dark, light, n * (1.0f - float(y) / 80.0f)));
        }
    return c;
}

Canvas bricks(Rgba brick, Rgba mortar, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Odd rows are shifted by half of the 16-pixel brick, which gives the running bond.
            // The hash below uses the shifted column, so one shade covers a whole brick.
            const int row = y / 8, off = (row & 1) * 8;
            const bool joint = (y % 8) == 7 || ((x + off) % 16) == 15;
            const float n = hash01((x + off) / 16, row, seed) * 0.3f + tn(x, y, S, 16, 2, seed + 1) * 0.2f;
            c.put(x, y, joint ? mortar : scaleRgb(brick, 0.8f + n));
        }
    return c;
}

Canvas stoneBlocks(Rgba stone, Rgba joint, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int row = y / 16, off = (row & 1) * 16;
            const bool j = (y % 16) >= 15 || ((x + off) % 32) >= 31;
            const float n = hash01((x + off) / 32, row, seed) * 0.25f + tn(x, y, S, 8, 3, seed + 1) * 0.3f;
            Rgba p = scaleRgb(stone, 0.75f + n);
            // Lightens the top row of each 16-row block as a lit edge; a vertical joint still
            // covers it, since the joint is chosen last.
            if ((y % 16) == 0) p = scaleRgb(p, 1.12f);
            c.put(x, y, j ? joint : p);
        }
    return c;
}

Canvas marble(Rgba base, Rgba vein, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 4, 4, seed);
            // The absolute value folds the sine into sharp creases at its zero crossings, and
            // these become the veins. Above about 0.77 the base colour is pure.
            const float v = std::fabs(std::sin((float(x) + float(y)) * 0.1f + n * 8.0f));
            c.put(x, y, mix(vein, base, clamp01(v * 1.3f)));
        }
    return c;
}

Canvas planks(Rgba wood, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int plank = x / 16;
            // Adding the plank number to the seed gives each of the four boards its own grain.
            const float grain = 0.5f + 0.5f * std::sin(float(y) * 0.5f + 6.0f * tn(x, y, S, 2, 2, seed + plank));
            Rgba p = scaleRgb(wood, 0.7f + 0.25f * grain + 0.15f * hash01(plank, 0, seed));
            if (x % 16 == 0) p = scaleRgb(p, 0.5f);
            c.put(x, y, p);
        }
    return c;
}

Canvas roofTiles(Rgba tile, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The folded sine makes arches 8 pixels wide, matching the 8 by 8 cells whose hash
            // varies the shade from tile to tile.
            const float wave = std::fabs(std::sin(float(x) * kPi / 8.0f));
            const float edge = float(y % 8) / 8.0f;
            Rgba p = scaleRgb(tile, 0.55f + 0.35f * wave + 0.2f * edge * 0.0f);
            if (y % 8 == 7) p = scaleRgb(p, 0.55f);
            p = scaleRgb(p, 0.9f + 0.2f * hash01(x / 8, y / 8, seed));
            c.put(x, y, p);
        }
    return c;
}

Canvas metal(Rgba base, int seed, bool rivets) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 8, 2, seed);
            Rgba p = scaleRgb(base, 0.8f + 0.3f * n);
            // A dark groove and, one pixel further, a bright edge make each 32-pixel panel look
            // raised. Where the two cross both factors apply: 0.6 times 1.25 is 0.75.
            if (x % 32 == 0 || y % 32 == 0) p = scaleRgb(p, 0.6f);
            if (x % 32 == 1 || y % 32 == 1) p = scaleRgb(p, 1.25f);
            if (rivets && ((x % 32 == 4 || x % 32 == 28) && (y % 8 == 4))) p = scaleRgb(p, 1.5f);
            c.put(x, y, p);
        }
    return c;
}

Canvas rust(int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 8, 4, seed);
            // Stretches the contrast: noise up to about 0.19 stays bare metal, and from about 0.81
            // it is full rust.
            c.put(x, y, mix(rgb(70, 60, 55), rgb(150, 70, 30), clamp01(n * 1.6f - 0.3f)));
        }
    return c;
}

Canvas concrete(Rgba base, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 8, 3, seed);
            Rgba p = scaleRgb(base, 0.8f + 0.3f * n);
            if (y % 32 == 0) p = scaleRgb(p, 0.7f);
            if (hash01(x, y, seed + 1) > 0.985f) p = scaleRgb(p, 0.6f);
            c.put(x, y, p);
        }
    return c;
}

Canvas asphalt(int seed, bool markings) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = hash01(x, y, seed) * 0.2f + tn(x, y, S, 8, 2, seed + 1) * 0.2f;
            Rgba p = scaleRgb(rgb(52, 52, 58), 0.8f + n);
            if (markings) {
                // Dashes of 18 rows repeat every 32, so two fit the picture and the line continues
                // across stacked tiles. The side lines are unbroken.
                if ((x == 31 || x == 32) && (y % 32) < 18) p = rgb(230, 200, 60);
                if (x < 3 || x > 60) p = rgb(200, 200, 200);
            }
            c.put(x, y, p);
        }
    return c;
}

Canvas windows(Rgba wall, Rgba frame, Rgba light, float lit, int rows, int cols, int seed, int phase) {
    Canvas c(S, S);
    // rows and cols must be from 1 to 64, or a division by zero follows. With 4 columns a cell is
    // 16 wide, its glass covers columns 4 to 12 and the frame stands at 3 and 13.
    const int cw = S / cols, ch = S / rows;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int cx = x / cw, cy = y / ch, ix = x % cw, iy = y % ch;
            Rgba p = scaleRgb(wall, 0.85f + 0.2f * tn(x, y, S, 8, 2, seed));
            const bool inWindow = ix > cw / 5 && ix < cw - cw / 5 && iy > ch / 4 && iy < ch - ch / 5;
            if (inWindow) {
                // phase shifts which cell's hash is read, so other windows light up in each frame.
                // The warm hash leaves phase out, so a window keeps its tint whenever it is lit.
                const float h = hash01(cx + phase * 7, cy + phase * 3, seed + 5);
                if (h < lit) {
                    const float warm = hash01(cx, cy, seed + 9);
                    p = mix(light, rgb(255, 255, 230), warm * 0.4f);
                    p = scaleRgb(p, 0.85f + 0.15f * float(iy) / float(ch));
                } else {
                    p = mix(frame, rgb(10, 14, 24), 0.6f);
                }
            } else if ((ix == cw / 5 || ix == cw - cw / 5) && iy > ch / 4 && iy < ch - ch / 5) {
                p = frame;
            }
            c.put(x, y, p);
        }
    return c;
}

Canvas hazard(Rgba a, Rgba b) {
    Canvas c(S, S);
    // Stripes are 8 pixels wide along a row and repeat every 16, which divides 64, so the
    // diagonals join at the edges.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) c.put(x, y, ((x + y) / 8) % 2 ? a : b);
    return c;
}

Canvas crystal(Rgba deep, Rgba bright, int seed, float pulse) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = tn(x, y, S, 4, 3, seed);
            const float facet = std::fabs(std::sin(float(x) * 0.35f + n * 5.0f));
            // pulse lifts the whole surface by up to half the blend, while the white glints below
            // depend on the facet alone and stay put.
            Rgba p = mix(deep, bright, clamp01(facet * 0.7f + pulse * 0.5f));
            if (facet > 0.97f) p = mix(p, rgb(255, 255, 255), 0.7f);
            c.put(x, y, p);
        }
    return c;
}

Canvas runes(Rgba stone, Rgba glow, int seed, float pulse) {
    Canvas c = stoneBlocks(stone, scaleRgb(stone, 0.5f), seed);
    for (int k = 0; k < 6; ++k) {
        // Stroke positions come from the seed only. pulse changes nothing but the alpha, from 120
        // to 255, so the signs glow without moving.
        const float x0 = 8.0f + 48.0f * hash01(k, 1, seed), y0 = 6.0f + 50.0f * hash01(k, 2, seed);
        const float x1 = x0 + 12.0f * (hash01(k, 3, seed) - 0.5f), y1 = y0 + 10.0f * hash01(k, 4, seed);
        Rgba g = glow;
        g.a = uint8_t(120 + 135 * clamp01(pulse));
        c.line(x0, y0, x1, y1, 2.0f, g, true);
        c.line(x1, y1, x1 + 5, y1 - 3, 1.5f, g, true);
    }
    return c;
}

Canvas neon(Rgba colour, int seed, int phase) {
    Canvas c(S, S, rgb(12, 10, 20));
    const int n = 3;
    for (int k = 0; k < n; ++k) {
        // Each of the three tubes is hashed anew for every phase and is lit about three times in
        // four; an unlit one is drawn at quarter brightness, not left out.
        const bool on = hash01(k, phase, seed) > 0.25f;
        Rgba g = on ? colour : scaleRgb(colour, 0.25f);
        const float y = 12.0f + 20.0f * float(k);
        c.line(6, y, 58, y, 3.0f, g);
        c.line(6, y, 6, y + 8, 3.0f, g);
        c.line(58, y, 50, y + 8, 3.0f, g);
    }
    return c;
}

Canvas fabric(Rgba base, Rgba pattern, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            Rgba p = scaleRgb(base, 0.85f + 0.2f * tn(x, y, S, 8, 2, seed));
            // The pattern is a 3-row band every 16 rows, plus diamonds of radius 6 centred at
            // column 32, rows 16 and 48.
            if ((y % 16) < 3 || std::fabs(float(x) - 32.0f) + std::fabs(float(y % 32) - 16.0f) < 6.0f) p = pattern;
            c.put(x, y, p);
        }
    return c;
}

Canvas starfield(int seed, int w, int h) {
    Canvas c(w, h, rgb(2, 2, 8));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The picture is a soft violet haze over near black, with no single points drawn;
            // noise below a third leaves the dark colour.
            const float neb = tn(x, y, w, 4, 4, seed + 3);
            Rgba p = mix(rgb(2, 2, 8), rgb(40, 20, 70), clamp01(neb * 1.5f - 0.5f));
            c.put(x, y, p);
        }
    return c;
}

Canvas grid(Rgba base, Rgba line, int cells, float pulse) {
    Canvas c(S, S, base);
    // cells must be from 1 to 64 to keep the step above zero. Lines lie on the first row and
    // column of a cell, so a neighbouring tile closes the last one.
    const int step = S / cells;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (x % step == 0 || y % step == 0) c.put(x, y, mix(scaleRgb(line, 0.6f), line, pulse));
    return c;
}

Canvas radialGlow(Rgba centre, Rgba edge, float falloff, int size) {
    Canvas c(size, size);
    const float h = float(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel centres the disc between the middle pixels. Corners lie beyond 1 and
            // clamp to no glow.
            const float d = std::sqrt((float(x) + 0.5f - h) * (float(x) + 0.5f - h) + (float(y) + 0.5f - h) * (float(y) + 0.5f - h)) / h;
            const float t = clamp01(1.0f - d);
            Rgba p = mix(edge, centre, std::pow(t, falloff));
            // The smaller exponent makes alpha fade more slowly than colour, so the edge colour
            // shows in the rim. At t 0.5 and falloff 2 the colour weight is 0.25 and alpha 84.
            // falloff has to be above 0, or the corners turn opaque.
            p.a = uint8_t(255.0f * std::pow(t, 0.8f * falloff));
            c.put(x, y, p);
        }
    return c;
}

Canvas verticalGlow(Rgba bottom, Rgba top, float alphaBottom, float alphaTop, int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float t = float(y) / float(S - 1);  // 0 at the top row
            // Reading further down as phase grows makes the pattern climb, 8 rows per unit.
            const float n = tn(x, y + int(phase * 8.0f), S, 4, 3, seed);
            Rgba p = mix(top, bottom, t);
            p.a = uint8_t(255.0f * clamp01((alphaTop + (alphaBottom - alphaTop) * t) * (0.6f + 0.8f * n)));
            c.put(x, y, p);
        }
    return c;
}

Canvas flame(int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float t = float(y) / float(S - 1);  // 0 top
            const float dx = std::fabs(float(x) - 32.0f) / 32.0f;
            const float n = tn(x, y + int(phase * 10.0f), S, 4, 3, seed);
            // Side distance counts against height, so the flame narrows upwards: with neutral
            // noise it ends at 0.86 of the half width in the bottom row and at 0.43 halfway up.
            const float heat = clamp01((t * 1.2f - dx * 1.4f) + (n - 0.5f) * 0.9f);
            Rgba p = mix(rgb(200, 40, 0), rgb(255, 240, 150), heat);
            p.a = uint8_t(255.0f * clamp01(heat * 1.8f));
            c.put(x, y, p);
        }
    return c;
}

Canvas smoke(Rgba colour, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = std::fabs(float(x) - 32.0f) / 32.0f;
            const float n = tn(x, y, S, 4, 4, seed);
            // Only the sideways distance thins the smoke, so the column runs the full height.
            // Squaring the result softens its sides, and alpha stops at 200.
            const float a = clamp01((1.0f - dx * 1.3f) * (0.4f + n));
            Rgba p = scaleRgb(colour, 0.7f + 0.5f * n);
            p.a = uint8_t(200.0f * a * a);
            c.put(x, y, p);
        }
    return c;
}

Canvas puffCloud(Rgba light, Rgba shade, int seed) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = (float(x) - 32.0f) / 32.0f, dy = (float(y) - 34.0f) / 28.0f;
            const float n = tn(x, y, S, 4, 4, seed);
            const float body = 1.0f - (dx * dx + dy * dy) + (n - 0.5f);
            // Pixels outside the noisy ellipse keep the initial fill; inside, alpha rises from the
            // rim and is full once body reaches 0.4.
            if (body <= 0.0f) continue;
            Rgba p = mix(shade, light, clamp01(1.0f - float(y) / 64.0f + (n - 0.5f)));
            p.a = uint8_t(255.0f * clamp01(body * 2.5f));
            c.put(x, y, p);
        }
    return c;
}

Canvas aurora(Rgba colour, int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float t = float(y) / float(S - 1);
            const float curtain = 0.5f + 0.5f * std::sin(float(x) / float(S) * 2.0f * kPi * 3.0f + phase +
                                                         3.0f * tn(x, 0, S, 4, 2, seed));
            // Falls to zero at the top and bottom rows, so the sheet has no hard edge there.
            const float fade = std::sin(t * kPi);
            Rgba p = mix(colour, rgb(255, 120, 220), t * 0.6f);
            p.a = uint8_t(230.0f * clamp01(curtain * fade * (0.5f + tn(x, y, S, 8, 2, seed + 2))));
            c.put(x, y, p);
        }
    return c;
}

Canvas caustics(Rgba base, Rgba light, int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float a = tn(x + int(phase * 5.0f), y, S, 4, 2, seed);
            const float b = tn(x, y + int(phase * 3.0f), S, 4, 2, seed + 7);
            // Light appears where the two sliding noise fields nearly agree: a difference of 0.1
            // gives 0.4, and from a sixth on there is none.
            const float k = 1.0f - std::fabs(a - b) * 6.0f;
            const float sandN = tn(x, y, S, 16, 2, seed + 9);
            c.put(x, y, mix(scaleRgb(base, 0.8f + 0.3f * sandN), light, clamp01(k)));
        }
    return c;
}

Canvas vortex(Rgba inner, Rgba outer, int seed, float phase) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = (float(x) - 31.5f) / 32.0f, dy = (float(y) - 31.5f) / 32.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            // A whole number of arms, four, hides the jump of atan2 at the left side. The radius
            // term twists them, and a phase of 2 pi brings back the same picture.
            const float swirl = 0.5f + 0.5f * std::sin(a * 4.0f + r * 12.0f - phase);
            const float n = valueNoise(float(x) * 0.15f, float(y) * 0.15f, seed);
            Rgba p = mix(inner, outer, clamp01(r + (swirl - 0.5f) * 0.4f));
            p.a = uint8_t(255.0f * clamp01((1.0f - r) * (0.5f + swirl * 0.8f + 0.3f * n)));
            c.put(x, y, p);
        }
    return c;
}

Canvas mirrorMap(Rgba skyC, Rgba ground, Rgba sun) {
    Canvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float v = float(y) / float(S - 1);
            // Rows below 32 are ground, darkening away from the horizon, and the rest is sky,
            // reaching 80 percent white in the last row.
            Rgba p = v < 0.5f ? mix(ground, scaleRgb(ground, 0.4f), 1.0f - v * 2.0f) : mix(skyC, rgb(255, 255, 255), (v - 0.5f) * 1.6f);
            const float dx = float(x) - 20.0f, dy = float(y) - 46.0f;
            p = mix(p, sun, std::exp(-(dx * dx + dy * dy) / 30.0f));
            // Drawn last, over the sun as well, so rows 31 and 32 form an unbroken white horizon.
            if (std::fabs(v - 0.5f) < 0.02f) p = rgb(255, 255, 255);
            c.put(x, y, p);
        }
    return c;
}

Canvas billboard(int picture) {
    Canvas c(S, S, rgb(10, 10, 20));
    const Rgba cols[4] = {rgb(255, 60, 120), rgb(60, 200, 255), rgb(255, 200, 40), rgb(120, 255, 120)};
    // The colours wrap after four pictures, but the circle's shift below does not: picture 4 has
    // the colours of picture 0 with its circle at column 52 instead of 20.
    const Rgba a = cols[picture & 3], b = cols[(picture + 1) & 3];
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 60; ++x) c.put(x, y, mix(a, b, float(y) / 64.0f));
    // A simple figure: a circle and bars, different per picture.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = float(x) - (20.0f + 8.0f * float(picture)), dy = float(y) - 26.0f;
            if (dx * dx + dy * dy < 80.0f) c.put(x, y, rgb(255, 255, 255));
        }
    for (int k = 0; k < 3; ++k) c.fillRect(12, 42 + k * 5, 40 - k * 8, 3, rgb(255, 255, 255));
    return c;
}

}  // namespace content::paint
