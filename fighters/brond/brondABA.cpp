// Brond's dash attack: a ribbon swept behind his striking limb, from the joint
// above it (the inner edge) to its tip, over the last eight frames; between two
// recorded frames the tip edge bends through a mid-arc point, so the ribbon
// curves like the sweep. It grows by two segments a frame to sixteen, is white
// at the limb fading to blue along the trail (from its twelfth moving frame the
// new end cools to blue and the old end warms to red), opaque at the limb and
// clear at its end, and flickers at half the frame rate. It stays as long as the
// dash attack does, recovery included.
#include <cmath>
#include <cstring>

#include "fighters/abaEffect.h"
#include "moves/common/moveFrame.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"

namespace {

constexpr int kHistory = 9;        // recorded frames of the limb (H)
constexpr int kArcs = 8;           // mid-arc points (M)
constexpr int kSegmentsMax = 16;
constexpr int kColourFrom = 10;    // the colours move once the colour timer passes this
constexpr int kColourStep = 32;

struct P2 {
    float x = 0.0f, y = 0.0f;
};
struct Edge {
    P2 a, b;  // the joint above the tip, and the tip
};
struct Rgb {
    int r, g, b;
};

P2 mid(const P2& p, const P2& q) { return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f}; }

P2 at(const PL_DATA* pl, int k) {
    float v[3];
    abaPart(pl, k, v);
    return {v[0], v[1]};
}

struct Ribbon {
    int n = -2;
    Edge h[kHistory];
    P2 m[kArcs];
    float d = 0.0f, dPrev = 0.0f;
    P2 p2Prev;
    Rgb head{255, 255, 255};
    Rgb tail{0, 0, 255};
    int colourTimer = 0;
};

int clampColour(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The colour of segment j of n: from the tail colour at the old end to the head
// colour at the limb, opaque at the limb.
void segmentColour(const Ribbon& r, int j, uint8_t* out) {
    const int n = r.n, k = n - j;
    out[0] = uint8_t(r.tail.r + k * (r.head.r - r.tail.r) / n);
    out[1] = uint8_t(r.tail.g + k * (r.head.g - r.tail.g) / n);
    out[2] = uint8_t(r.tail.b + k * (r.head.b - r.tail.b) / n);
    const int a = k * 256 / n;
    out[3] = uint8_t(a > 255 ? 255 : a);
}

// A recorded frame and a new mid-arc point, on a moving frame.
void record(Ribbon& r, const PL_DATA* pl, int p) {
    const P2 p2 = at(pl, p - 2);
    for (int k = kHistory - 1; k >= 1; --k) r.h[k] = r.h[k - 1];
    r.h[0] = {at(pl, p - 1), at(pl, p)};
    for (int k = kArcs - 1; k >= 1; --k) r.m[k] = r.m[k - 1];
    r.dPrev = r.d;
    r.d = getDistance2D(p2.x, p2.y, r.h[0].b.x, r.h[0].b.y);
    const P2 c = mid(r.p2Prev, p2);
    float ux = (r.h[0].b.x + r.h[1].b.x) * 0.5f - c.x, uy = (r.h[0].b.y + r.h[1].b.y) * 0.5f - c.y;
    const float len = std::sqrt(ux * ux + uy * uy);
    if (len > 0.0f) ux /= len, uy /= len;
    const float reach = (r.d + r.dPrev) * 0.5f;
    r.m[0] = {ux * reach + c.x, uy * reach + c.y};
    r.n = r.n + 2 > kSegmentsMax ? kSegmentsMax : r.n + 2;
    if (r.colourTimer > kColourFrom) {
        r.head.r = clampColour(r.head.r - kColourStep);
        r.head.g = clampColour(r.head.g - kColourStep);
        r.tail.r = clampColour(r.tail.r + kColourStep);
        r.tail.b = clampColour(r.tail.b - kColourStep);
    }
    ++r.colourTimer;
}

void draw(const Ribbon& r, float z, bool blank) {
    if (r.n <= 0) return;
    for (int j = r.n - 1; j >= 0; --j) {
        const int h = j / 2;
        const P2 inner = mid(r.h[h].a, r.h[h + 1].a);
        P2 c[4];
        if (j & 1) {
            c[0] = inner, c[1] = r.m[h], c[2] = r.h[h + 1].b, c[3] = r.h[h + 1].a;
        } else {
            c[0] = r.h[h].a, c[1] = r.h[h].b, c[2] = r.m[h], c[3] = inner;
        }
        const float corner[4][3] = {{c[0].x, c[0].y, z}, {c[1].x, c[1].y, z}, {c[2].x, c[2].y, z},
                                    {c[3].x, c[3].y, z}};
        uint8_t colour[4][4] = {};
        segmentColour(r, j, colour[1]);
        segmentColour(r, j + 1, colour[2]);
        if (blank)
            for (auto& col : colour) col[0] = col[1] = col[2] = 0;
        abaQuad(nullptr, nullptr, -1, 256, nullptr, nullptr, nullptr, corner, colour);
    }
}

}  // namespace

void brondABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !abaGuardA(fa)) return;
    const int p = abaAttackPart(pl);
    Ribbon r;
    int frames = 0;  // moving frames
    uint16_t prevCue = fa->cue;
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        const bool moving = faMovingFrame();
        if (cue == ABA_CUE_RECOVER && moving) {
            r.n -= 2;
            if (r.n == 0) return;
        }
        if (cue == ABA_CUE_STRIKE || cue == ABA_CUE_RECOVER) {
            if (prevCue == ABA_CUE_STRIKE_BEGIN) {
                const Edge now{at(pl, p - 1), at(pl, p)};
                for (int k = 1; k <= 7; ++k) r.h[k] = now;
                const P2 p2 = at(pl, p - 2);
                r.d = getDistance2D(p2.x, p2.y, now.b.x, now.b.y);
                r.p2Prev = p2;
            }
            if (moving) record(r, pl, p);
            float tip[3];
            abaPart(pl, p, tip);
            draw(r, tip[2], (frames & 1) != 0);
            r.p2Prev = at(pl, p - 2);
        }
        prevCue = cue;
        TSNextProcess(1);
        if (faMovingFrame()) ++frames;
        if (!abaRunning(pl)) return;
        abaWaitStop();
    }
}
