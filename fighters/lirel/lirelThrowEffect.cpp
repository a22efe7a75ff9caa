// The whirlwind of Lirel's throw: five wind blades, each drawn three times a
// third of a turn apart, spinning about her while she swings her victim; they
// open out from a compact form into a wide one and disperse when the swing ends.
// Purely visual: the program registers nothing.
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "fighters/lirel/lirelScript.h"
#include "moves/common/moveFrame.h"
#include "moves/common/throwCue.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

// The blades' start shapes and the shapes they open into: four corners each in
// her frame (x outward, y along the body, z the blade's thickness).
constexpr float kStart[LIREL_BLADES][4][3] = {
    {{300, -250, -40}, {300, -250, 40}, {200, -400, 20}, {200, -400, -20}},
    {{400, 0, -60}, {400, 0, 60}, {300, -250, 40}, {300, -250, -40}},
    {{400, 0, -60}, {400, 0, 60}, {300, 250, 40}, {300, 250, -40}},
    {{300, 250, -40}, {300, 250, 40}, {200, 400, 20}, {200, 400, -20}},
    {{240, 220, -135}, {240, 220, 135}, {240, -220, 135}, {240, -220, -135}},
};
constexpr float kOpen[LIREL_BLADES][4][3] = {
    {{330, -500, -60}, {330, -500, 60}, {680, -1000, 30}, {680, -1000, -30}},
    {{180, 0, -90}, {180, 0, 90}, {330, -500, 60}, {330, -500, -60}},
    {{180, 0, -90}, {180, 0, 90}, {330, 500, 60}, {330, 500, -60}},
    {{330, 500, -60}, {330, 500, 60}, {680, 1000, 30}, {680, 1000, -30}},
    {{170, 250, -120}, {170, 250, 120}, {170, -250, 120}, {170, -250, -120}},
};
// The spin speeds the blades ease toward (degrees a moving frame).
constexpr float kSpinTarget[LIREL_BLADES] = {-7.2f, -9.0f, -11.25f, -14.4f, -12.857142f};
constexpr float kStartSpin = -5.142857f;
constexpr int kAlphaTarget = 96;
constexpr int32_t kWindUp = 60;       // the phase counter's start: 31 moving frames of winding up
constexpr int kWhirlSound = 43;
constexpr int kFadedAt = 24;          // blade 0 fainter than this: the whirlwind is gone
constexpr float kRadians = 0.01745329252f;

// The rates of one frame: nothing turns, opens or fades on a frame on which
// time stands or skips (the dispersal still fades by 1).
struct LirelThrowEffectRates {
    float ease;
    int divisor;
    float spin;
};
LirelThrowEffectRates rates(bool moving, float ease, int divisor) {
    return moving ? LirelThrowEffectRates{ease, divisor, 1.0f} : LirelThrowEffectRates{0.0f, 32767, 0.0f};
}

void turnBlade(LIREL_WHIRL& w, int k, const LirelThrowEffectRates& r) {
    w.speed[k] += (kSpinTarget[k] - w.speed[k]) * r.ease;
    w.angle[k] += w.speed[k] * r.spin;
}

void brighten(LIREL_WHIRL& w, int k, int divisor) {
    w.alpha[k] = int16_t(w.alpha[k] + (kAlphaTarget - w.alpha[k]) / divisor);
}

// Draws blades 0..count-1 around the owner, three copies each.
void dispPoly(const PL_DATA* owner, const LIREL_WHIRL& w, int count) {
    if (timeStop || !owner) return;  // the draw list holds the last frame's polygons
    const EFFECT_INFO* row = &lirelEffectInfo[7];
    const float* uv = effTexture(row, 0);
    const EFFECT_COORD* frame = effTextureFrame(row, 0);
    const int side = owner->side & 1;
    const int texture = uv && frame && effectSceneID[side] >= 0 ? int(frame->texture) | effectSceneID[side] : -1;
    const float centre[3] = {owner->posX, owner->posY, owner->posZ};
    for (int k = 0; k < count; ++k) {
        for (int copy = 0; copy < 3; ++copy) {
            POLY_WORK* p = SetPolyFT4(nullptr, texture >= 0 ? uv : nullptr, texture, w.alpha[k]);
            if (!p) continue;  // no polygon free: this copy is skipped this frame
            const float rot[3] = {float(owner->rotX) * 0.087890625f, w.angle[k] + 120.0f * float(copy),
                                  float(owner->rotZ) * 0.087890625f};
            p->bias = 0.0f;
            p->flags = 0;
            std::memcpy(p->vertex, w.shape[k], sizeof p->vertex);
            std::memset(p->color, 255, sizeof p->color);
            setPolyMatrix(p, nullptr, centre, rot, w.scale);
            decideSortPos(p, centre, w.shape[k][0]);
        }
    }
}

}  // namespace

void lirelWhirlStart(LIREL_WHIRL& w) {
    w.state = WHIRL_WINDING;
    w.phase = kWindUp;
    for (float& s : w.scale) s = 1.0f;
    for (int k = 0; k < LIREL_BLADES; ++k) {
        w.angle[k] = float(ksRand());
        w.speed[k] = kStartSpin;
        w.alpha[k] = 0;
        std::memcpy(w.shape[k], kStart[k], sizeof w.shape[k]);
    }
}

int lirelWhirlStep(LIREL_WHIRL& w, bool moving, bool end) {
    switch (w.state) {
    case WHIRL_WINDING: {  // winding up: the first four blades
        const LirelThrowEffectRates r = rates(moving, 1.0f / 6.0f, 12);
        if (moving) w.phase -= 2;
        for (int k = 0; k < 4; ++k) {
            brighten(w, k, r.divisor);
            turnBlade(w, k, r);
        }
        if (w.phase < 0) {
            w.state = WHIRL_OPEN;
            w.speed[4] = kSpinTarget[4];
            w.phase = 0;
        } else if (end) {
            w.state = WHIRL_DISPERSING;
        }
        return 4;
    }
    case WHIRL_OPEN: {  // open: all five, the blades opening out and the whirl breathing
        LirelThrowEffectRates r = rates(moving, 1.0f / 32.0f, 8);
        if (moving) w.phase += 8;
        const float s = 0.025f * std::sin(float(w.phase) * kRadians) * r.spin;
        w.scale[0] += s;
        w.scale[2] -= s;
        for (int k = 0; k < LIREL_BLADES; ++k)
            for (int c = 0; c < 4; ++c)
                for (int j = 0; j < 3; ++j) w.shape[k][c][j] += (kOpen[k][c][j] - w.shape[k][c][j]) * r.ease;
        r.ease *= 2.0f;
        for (int k = 0; k < LIREL_BLADES; ++k) {
            turnBlade(w, k, r);
            brighten(w, k, r.divisor);
        }
        if (end) w.state = WHIRL_DISPERSING;
        return LIREL_BLADES;
    }
    case WHIRL_DISPERSING: {  // dispersal: growing evenly, every blade fading by at least 1 a frame
        const LirelThrowEffectRates r = rates(moving, 1.0f / 8.0f, 16);
        w.scale[2] += 0.1f * r.spin;
        w.scale[0] = w.scale[1] = w.scale[2];
        for (int k = 0; k < LIREL_BLADES; ++k) {
            turnBlade(w, k, r);
            const int drop = w.alpha[k] / r.divisor;
            // Blade 4, never shown when the dispersal follows the wind-up, starts
            // at 0: no alpha goes below 0.
            const int a = w.alpha[k] - (drop > 1 ? drop : 1);
            w.alpha[k] = int16_t(a > 0 ? a : 0);
        }
        if (w.alpha[0] < kFadedAt) w.state = WHIRL_OVER;
        return LIREL_BLADES;
    }
    default:
        return 0;
    }
}

void lirelThrowEffect(FA_DATA* fa) {
    faSetUp(fa);
    PL_DATA* owner = fa->owner;
    LIREL_WHIRL w;
    lirelWhirlStart(w);
    fa->priv[0] = w.state;
    fa->priv[1] = w.phase;
    plSound(owner, kWhirlSound);
    TSNextProcess(1);
    while (w.state != WHIRL_OVER) {
        // The swing's end: its cue, the owner being hit, or the owner gone from
        // the throw some other way (the whirlwind never outlives it).
        const bool end = fa->cue == THROW_CUE_FIRST ||
                         (owner && ((owner->status & PL_ST_BEING_HIT) ||
                                    (owner->action != ACT_THROW0 && owner->action != ACT_THROW1)));
        const int count = lirelWhirlStep(w, faMovingFrame(), end);
        fa->priv[0] = w.state;
        fa->priv[1] = w.phase;
        dispPoly(owner, w, count);
        TSNextProcess(1);
    }
}
