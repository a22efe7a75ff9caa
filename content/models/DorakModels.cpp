#include "content/models/DorakModels.h"

#include <algorithm>
#include <cmath>

#include "content/Canvas.h"
#include "content/MeshKit.h"

namespace content {

namespace {

// The panel's glass: a deep blue pane framed in white-hot lines, with a circuit
// of traces and nodes running to a glowing core, and a haze of static.
Canvas executionPanelPicture() {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize * 2.0f - 1.0f, v = (float(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            const float haze = fractalNoise(float(x) * 0.2f, float(y) * 0.2f, 3, 77);
            const float glow = std::exp(-r * r * 3.0f);
            auto ch = [](float f) { return uint8_t(std::clamp(f, 0.0f, 255.0f)); };
            c.put(x, y, Rgba{ch(20 + 90 * glow + 40 * haze), ch(40 + 140 * glow + 50 * haze), ch(120 + 120 * glow + 30 * haze), 255});
        }
    const Rgba hot = rgb(235, 245, 255), trace = rgb(120, 200, 255);
    // The frame.
    for (int i = 0; i < kSize; ++i)
        for (int w = 0; w < 2; ++w) {
            c.put(i, w, hot);
            c.put(i, kSize - 1 - w, hot);
            c.put(w, i, hot);
            c.put(kSize - 1 - w, i, hot);
        }
    // Traces from the edges toward the core, bending once, each ending in a node.
    struct Trace {
        float x0, y0, xm, ym;
    };
    const Trace traces[] = {{4, 12, 20, 12},  {4, 40, 18, 40},  {60, 22, 44, 22}, {60, 50, 46, 50},
                            {14, 4, 14, 18},  {40, 4, 40, 16},  {24, 60, 24, 46}, {50, 60, 50, 44}};
    for (const Trace& t : traces) {
        c.line(t.x0, t.y0, t.xm, t.ym, 1.2f, trace, true);
        c.line(t.xm, t.ym, 32.0f + (t.xm - 32.0f) * 0.45f, 32.0f + (t.ym - 32.0f) * 0.45f, 1.2f, trace, true);
        c.fillRect(int(t.xm) - 1, int(t.ym) - 1, 3, 3, hot);
    }
    // The core.
    for (int y = 26; y < 38; ++y)
        for (int x = 26; x < 38; ++x) {
            const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            if (d < 6.0f) c.add(x, y, Rgba{uint8_t(180 - 25 * d), uint8_t(200 - 25 * d), 255, 255});
        }
    return c;
}

}  // namespace

void executionPanelPart(Mesh& m, TextureBank& bank) {
    m.material = bank.addMaterial({executionPanelPicture(), false, true});
    m.fixedBrightness = 1.0f;
    m.twoSided = true;
    m.quadUV({1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {0, 0, -1}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
}

}  // namespace content
