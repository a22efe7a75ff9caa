// The charge effect process (effect/Charge.h).
#include "effect/Charge.h"

#include <cmath>
#include <cstring>

#include "VXLlib/Ngr.h"
#include "effect/Poly.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

namespace {

constexpr int kRadius = 300;       // of the line band and the spikes, normal charge
constexpr int kHyperRadius = 500;  // hyper charge
constexpr float kRingStart = 9.6f; // size 1.5
constexpr float kRingShrink = 0.3f;
constexpr int16_t kFadeFull = 256;
constexpr int16_t kFadeStep = 32;
constexpr int kSpikes = 6;
constexpr int kRings = 3;

struct Spike {
    float rot[3];
    float turn[3];
    float p[3][3];
};

// Everything of one charge, on the process's stack.
struct ChargeWork {
    PL_DATA* pl = nullptr;
    bool hyper = false;
    bool zhal = false;
    int radius = 0;
    EFF_WORK ring[kRings]{};
    LINES* lines = nullptr;
    Spike spike[kSpikes]{};
    int16_t fade = 0;
    uint8_t colour[3][4]{};  // centre, edge, edge
    float life = 1.0f;
    uint32_t updated = 0;    // the frame (tsSysTime + 1) of the last update, 0 none
};

bool charging(const PL_DATA* pl) { return pl->action == ACT_NCHARGE || pl->action == ACT_HCHARGE; }
// A frame that slow motion holds, for everyone but Zhal, whose moves make it.
bool heldFrame(const ChargeWork& w) { return (timeSlow & 1) && !w.zhal; }
int chargeSound(const PL_DATA* pl) { return pl->side == 0 ? SE_CHARGE_1P : SE_CHARGE_2P; }

void transform(const float* in, float* out) { NgrTransToWorld(in, out); }

// The start of a charge; false when the fighter is no longer charging.
bool setUp(ChargeWork& w, PL_DATA* pl) {
    // An older charge effect of this side ends first.
    TSDistributeEvent(PROC_EF_CHARGE, TS_EV_END, pl->side);
    TSNextProcess(1);
    if (pl->action == ACT_NCHARGE) {
        w.radius = kRadius;
    } else if (pl->action == ACT_HCHARGE) {
        w.radius = kHyperRadius;
        w.hyper = true;
        soundOnSE(SE_HYPER_CHARGE);
    } else {
        return false;
    }
    w.pl = pl;
    w.zhal = pl->fighter == FT_ZHAL;
    const float at[3] = {pl->posX, pl->posY, pl->posZ};

    static constexpr uint8_t kInner[4] = {255, 255, 255, 255};
    static constexpr uint8_t kOuter[4] = {63, 255, 255, 0};
    static constexpr uint8_t kHyperOuter[4] = {191, 191, 0, 0};
    const float still[3] = {0.0f, 0.0f, 0.0f};
    w.lines = setLines(at, nullptr, float(w.radius), float(w.radius), still, 91.0f, w.hyper ? 22.5f : 15.0f, 175.0f,
                       kInner, w.hyper ? kHyperOuter : kOuter, 16);
    if (w.lines) {
        w.lines->speedAbs = 125.0f;  // a line that comes closer is placed anew
        if (w.zhal) w.lines->state |= PARTICLE_TIME_STOP | PARTICLE_TIME_SLOW;
    }
    soundOnSE(chargeSound(pl));

    const EFFECT_INFO* row = w.hyper ? &commonEffectInfo[18] : &commonEffectInfo[0];  // EF019, EF001
    for (int i = 0; i < kRings; ++i) {
        EFF_WORK& r = w.ring[i];
        effectSet(&r, row, 2, EFF_DEPTH_CURVE | (w.zhal ? EFF_TIME_STOP | EFF_TIME_SLOW : 0));
        r.pos[0] = at[0];
        r.pos[1] = at[1];
        r.pos[2] = at[2];
        // A third of a cycle apart.
        r.scaleX = r.scaleY = float(i) * 1.5f / 3.0f * 32.0f * 0.2f;
        r.flags = (r.flags & ~EFF_TOWARD) | EFF_AWAY;
        r.alpha = -1;
    }

    const float len = float(w.radius) * 1.75f * (w.hyper ? 1.5f : 1.0f);
    for (int i = 0; i < kSpikes; ++i) {
        Spike& s = w.spike[i];
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrRotateZf(-40.0f);
        if (i >= 3) NgrRotateZf(60.0f);
        NgrRotateZf(40.0f * float(i));
        const int jitter = ksRand() % 20;
        NgrRotateZf(float((ksRand() & 1) ? jitter : -jitter));
        const float wide = float((ksRand() & 0x1f) + (w.hyper ? 60 : 30));
        const float p0[3] = {1.0f, 0.0f, 0.0f}, p1[3] = {len, wide, 0.0f}, p2[3] = {len, -wide, 0.0f};
        transform(p0, s.p[0]);
        transform(p1, s.p[1]);
        transform(p2, s.p[2]);
        NgrPopMatrix();
        const float sense = (i & 1) ? 1.0f : -1.0f;
        s.rot[0] = s.rot[1] = s.rot[2] = 0.0f;
        s.turn[0] = s.turn[2] = 0.0f;
        s.turn[1] = sense * float((ksRand() & 3) + 4);
    }

    w.fade = kFadeFull;
    static constexpr uint8_t kCentre[4] = {127, 255, 255, 255}, kEdge[4] = {0, 127, 127, 0};
    static constexpr uint8_t kHyperCentre[4] = {255, 255, 255, 255}, kHyperEdge[4] = {127, 127, 0, 0};
    std::memcpy(w.colour[0], w.hyper ? kHyperCentre : kCentre, 4);
    std::memcpy(w.colour[1], w.hyper ? kHyperEdge : kEdge, 4);
    std::memcpy(w.colour[2], w.hyper ? kHyperEdge : kEdge, 4);
    return true;
}

// The burst, while it is still the one this charge made.
bool linesAlive(const ChargeWork& w) { return w.lines && (w.lines->head.kind & DRAW_IN_LIST) && isDrawListed(&w.lines->head); }

void update(ChargeWork& w) {
    PL_DATA* pl = w.pl;
    const bool on = charging(pl);
    const bool held = heldFrame(w);
    // Rings restart while charging.
    for (EFF_WORK& r : w.ring) {
        if (on && !held) {
            if (r.scaleX <= 0.0f) {
                r.scaleX = r.scaleY = kRingStart;
                r.alpha = -1;
            }
            r.alpha = int16_t(r.alpha + 8);
        }
        r.pos[0] = pl->posX;
        r.pos[1] = pl->posY;
        r.flags &= ~EFF_HIDDEN;
    }
    // Lines follow the fighter and run out once the charge is over.
    w.life = 0.0f;
    if (w.lines && !linesAlive(w)) w.lines = nullptr;
    if (w.lines) {
        w.lines->pos[0] = pl->posX;
        w.lines->pos[1] = pl->posY;
        w.lines->pos[2] = pl->posZ;
        if (w.lines->state & PARTICLE_FINISHED)
            w.lines = nullptr;
        else
            w.life = 1.0f;
    }
    if (!on && w.lines) w.lines->state |= PARTICLE_ONE_SHOT;
    // The spikes fade once the charge is over.
    if (!held) {
        if (!on && w.fade == kFadeFull) w.fade = int16_t(w.fade - kFadeStep);
        if (w.fade != kFadeFull && w.fade != 0) w.fade = int16_t(w.fade - kFadeStep < 0 ? 0 : w.fade - kFadeStep);
    }
    // Spikes: drawn anew each frame.
    const float trans[3] = {pl->posX, pl->posY, pl->posZ};
    const float one[3] = {1.0f, 1.0f, 1.0f};
    for (Spike& s : w.spike) {
        if (!held)
            for (int k = 0; k < 3; ++k) s.rot[k] += s.turn[k];
        POLY_WORK* poly = SetPolyGT3(nullptr, nullptr, -1, w.fade);
        if (!poly) continue;
        poly->bias = 0.0f;
        setPolyMatrix(poly, nullptr, trans, s.rot, one);
        std::memcpy(poly->vertex[0], s.p[0], sizeof s.p[0]);
        std::memcpy(poly->vertex[1], s.p[1], sizeof s.p[1]);
        std::memcpy(poly->vertex[2], s.p[2], sizeof s.p[2]);
        decideSortPos(poly, trans, &poly->vertex[0][0]);
        poly->flags = w.zhal ? POLY_ONE_FRAME : 0;
        for (int c = 0; c < 3; ++c) std::memcpy(poly->color[c], w.colour[c], 4);
    }
    // Rings contract, always on their first frame.
    for (EFF_WORK& r : w.ring) {
        r.frame = 0;
        r.pos[0] = pl->posX;
        r.pos[1] = pl->posY;
        if (!held) {
            if (r.scaleX <= 0.0f) {
                r.scaleX = 0.0f;
            } else {
                r.scaleX -= kRingShrink;
                r.scaleY -= kRingShrink;
            }
            if (r.alpha > 0) r.alpha = int16_t(r.alpha - 4);
        }
        w.life += r.scaleX;
    }
}

void chargeFinish(ChargeWork& w) {
    if (w.pl) soundOffSE(chargeSound(w.pl));
    for (EFF_WORK& r : w.ring)
        if (r.flags & EFF_IN_USE) deleteDrawList(&r.head);
}

}  // namespace

void EFChargeTask(void*) {
    TSSetEventMask(1, TS_EV_END);
    ChargeWork w;
    for (;;) {
        TS_EVENT ev{};
        bool end = false;
        while (!end && TSGetEvent(&ev)) {
            if (ev.kind == TS_EV_CREATE) {
                auto* pl = reinterpret_cast<PL_DATA*>(ev.param);
                if (w.pl || !pl || !setUp(w, pl)) end = !w.pl;
            } else if (ev.kind == TS_EV_WAKE) {
                // One update a frame: the wake left from the set-up's frame of
                // waiting does not run the frame again.
                if (w.pl && w.updated != tsSysTime + 1) {
                    w.updated = tsSysTime + 1;
                    update(w);
                }
            } else if (ev.kind == TS_EV_END) {
                // Only an end request for this side ends the charge; one for the
                // other side does nothing (the frame has its own wake).
                if (w.pl && ev.param == w.pl->side) {
                    if (linesAlive(w)) deleteDrawList(&w.lines->head);
                    w.lines = nullptr;
                    end = true;
                }
            }
        }
        if (end || (w.pl && w.life == 0.0f)) break;
        TSNextProcess(1);
        if (!w.zhal) {
            while (timeStop) {
                TSNextProcess(1);
                TSThrowMyEvent();
            }
        }
    }
    chargeFinish(w);
}
