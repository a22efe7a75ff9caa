/*
 * Paints the title card in memory and turns it into the bytes of a bitmap file. The scene is
 * layered: sky and floor gradients fill the canvas, the wireframe cube goes over them, and the
 * lettering comes last so that nothing covers it. Each drawing step changes the one Canvas it is
 * given, so the order of the calls is the stacking order. The finished canvas passes through bmp24
 * to saveFile, and only that last step can report failure.
 */
#include "content/OpeningPicture.h"

#include <array>
#include <cmath>

#include "content/SceneWriter.h"

namespace content {

namespace {

constexpr int W = kOpeningWidth, H = kOpeningHeight;
constexpr int kHorizon = 300;

// A fixed-seed generator for the star field, so every run draws the same sky.
struct Lcg {
    uint32_t state = 0x3030u;
    // The low 8 bits of such a generator repeat after short cycles, so they are dropped; results
    // lie in 0 to 2^24 - 1.
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

void sky(Canvas& c) {
    c.verticalGradient(0, 0, W, kHorizon, rgb(6, 8, 30), rgb(72, 24, 98));
    Lcg rng;
    for (int i = 0; i < 220; ++i) {
        // Each star draws x, y and level in this order; adding, removing or reordering a draw
        // changes every later star.
        const int x = static_cast<int>(rng.next() % W);
        const int y = static_cast<int>(rng.next() % (kHorizon - 40));
        // Gives 90 to 255, the most a byte holds. Blue gets 40 more up to level 214 (254) and is
        // pinned at 255 above that, so it cannot wrap.
        const uint8_t level = static_cast<uint8_t>(90 + rng.next() % 166);
        c.add(x, y, {level, level, static_cast<uint8_t>(level < 215 ? level + 40 : 255), 255});
        if (level > 230) {  // the brightest get a small cross
            const Rgba glow = {level, level, 255, 90};
            c.add(x - 1, y, glow);
            c.add(x + 1, y, glow);
            c.add(x, y - 1, glow);
            c.add(x, y + 1, glow);
        }
    }
}

void floorGrid(Canvas& c) {
    c.verticalGradient(0, kHorizon, W, H - kHorizon, rgb(34, 10, 56), rgb(4, 4, 14));
    const Rgba grid = {60, 200, 255, 70};
    // Lines across, closer together towards the horizon.
    for (int k = 1; k <= 14; ++k) {
        // Squaring k makes the gaps grow towards the viewer: k = 1 lands at about 301, k = 7 at
        // 345 and k = 14 at 480, the bottom edge.
        const float y = kHorizon + 180.0f * (static_cast<float>(k * k) / 196.0f);
        c.line(0, y, W, y, 1.5f, grid, true);
    }
    // Lines into the distance, meeting at the horizon's centre.
    for (int k = -12; k <= 12; ++k) {
        // Rays stand 12 pixels apart on the horizon (176 to 464) and 90 apart at the bottom, where
        // the outer ones end outside the canvas (-760 and 1400).
        const float xFar = 320.0f + 12.0f * static_cast<float>(k);
        const float xNear = 320.0f + 90.0f * static_cast<float>(k);
        c.line(xFar, kHorizon, xNear, H, 1.5f, grid, true);
    }
    // A bright horizon.
    c.line(0, kHorizon, W, kHorizon, 3.0f, {140, 90, 255, 160}, true);
}

// The arena: a cube of energy walls, turned and tilted, in wireframe.
void energyCube(Canvas& c) {
    const float kCx = 320.0f, kCy = 352.0f, kHalf = 76.0f;
    const float yaw = 0.62f, pitch = 0.38f;
    std::array<std::array<float, 2>, 8> p{};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign of x, y and z, which is the numbering kEdges relies
        // on.
        const float x = (i & 1) ? kHalf : -kHalf, y = (i & 2) ? kHalf : -kHalf, z = (i & 4) ? kHalf : -kHalf;
        const float x1 = x * std::cos(yaw) + z * std::sin(yaw);
        const float z1 = -x * std::sin(yaw) + z * std::cos(yaw);
        const float y2 = y * std::cos(pitch) - z1 * std::sin(pitch);
        const float z2 = y * std::sin(pitch) + z1 * std::cos(pitch);
        // Perspective: a negative z2 is nearer and enlarges. Corner 0 gets z2 of about -45, so s
        // is about 1.09 and it lands near (204, 422). No corner is more than 132 from the centre,
        // so the divisor stays positive.
        const float s = 520.0f / (520.0f + z2);
        p[i] = {kCx + x1 * s, kCy - y2 * s};
    }
    // Joined corners differ in exactly one bit: four edges along x, then four along y, then four
    // along z.
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges) {
        const auto& a = p[e[0]];
        const auto& b = p[e[1]];
        // Three strokes, from wide and faint to thin and nearly opaque, build a glow around a
        // bright core.
        c.line(a[0], a[1], b[0], b[1], 11.0f, {40, 120, 255, 40}, true);
        c.line(a[0], a[1], b[0], b[1], 5.0f, {80, 200, 255, 90}, true);
        c.line(a[0], a[1], b[0], b[1], 1.8f, {220, 250, 255, 230}, true);
    }
    // Two sparks meeting in the middle: the fighters' shots.
    for (int r = 26; r > 0; r -= 2) {
        // Alpha rises from 20 at r = 26 to 140 at r = 2, so the centre is strongest; a radius
        // above 30 would make it negative and wrap.
        const uint8_t a = static_cast<uint8_t>(150 - r * 5);
        c.line(kCx - 40, kCy, kCx - 40, kCy, static_cast<float>(r), {255, 120, 40, a}, true);
        c.line(kCx + 40, kCy, kCx + 40, kCy, static_cast<float>(r), {120, 160, 255, a}, true);
    }
}

void title(Canvas& c) {
    TextStyle gold;
    gold.top = rgb(255, 250, 200);
    gold.bottom = rgb(255, 160, 24);
    gold.outline = rgb(40, 14, 0);
    gold.outlineWidth = 3;
    gold.shadow = {0, 0, 0, 160};
    gold.shadowDx = 4;
    gold.shadowDy = 4;
    const std::string name = "KIRELAN SURGE";
    // textWidth gets the first and third of drawText's three size numbers; change them together or
    // the text is no longer centred.
    drawText(c, name, (W - textWidth(name, 7, 7)) / 2, 42, 7, 7, 7, gold);

    TextStyle fire;
    fire.top = rgb(255, 236, 150);
    fire.bottom = rgb(224, 40, 16);
    fire.outline = rgb(34, 0, 0);
    fire.outlineWidth = 3;
    fire.shadow = {0, 0, 0, 160};
    fire.shadowDx = 5;
    fire.shadowDy = 5;
    const std::string number = "3030";
    drawText(c, number, (W - textWidth(number, 14, 14)) / 2, 112, 14, 12, 14, fire);

    c.line(120, 218, 520, 218, 2.0f, {255, 200, 120, 200}, true);

    TextStyle small;
    small.top = rgb(200, 220, 255);
    small.bottom = rgb(140, 160, 230);
    small.shadow = {0, 0, 0, 200};
    const std::string line = "TWO FIGHTERS - ONE CUBE";
    drawText(c, line, (W - textWidth(line, 2, 2)) / 2, 458, 2, 2, 2, small);
}

}  // namespace

Canvas openingPicture() {
    Canvas c(W, H, rgb(0, 0, 0));
    sky(c);
    floorGrid(c);
    energyCube(c);
    title(c);
    return c;
}

std::vector<uint8_t> bmp24(const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    // Rounds a row up to a multiple of 4 bytes: 3 pixels take 9 bytes and become 12, while 640
    // take 1920 and need no padding.
    const int stride = (w * 3 + 3) & ~3;
    // Starting from zeros supplies the row padding and each header field not set below, among them
    // compression.
    std::vector<uint8_t> f(54 + static_cast<size_t>(stride) * h, 0);
    auto put16 = [&f](size_t at, uint32_t v) {
        f[at] = static_cast<uint8_t>(v);
        f[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&f](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    put16(26, 1);
    put16(28, 24);
    put32(38, 2834);
    put32(42, 2834);
    for (int y = 0; y < h; ++y) {
        // A positive height means the bottom row is stored first, so canvas row 0 goes to the end
        // of the file.
        uint8_t* row = &f[54 + static_cast<size_t>(h - 1 - y) * stride];
        for (int x = 0; x < w; ++x) {
            const Rgba p = canvas.at(x, y);
            row[3 * x] = p.b;
            row[3 * x + 1] = p.g;
            row[3 * x + 2] = p.r;
        }
    }
    return f;
}

// Does not create dataDir, which must already exist; err is left alone on success.
bool writeOpeningPicture(const std::string& dataDir, std::string& err) {
    const std::string path = dataDir + "/opening.bmp";
    if (saveFile(path, bmp24(openingPicture()))) return true;
    err = "cannot write " + path;
    return false;
}

}  // namespace content
