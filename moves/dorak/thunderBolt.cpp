// The thunder bolt aura: a bolt of lightning that drops from high above the
// arena onto one point of Dorak's model (his hand), three arcs crackling out of
// it, a flash and a burst of lines where it lands and streaks converging on it
// for as long as its creator asked. A process of its own (type 28), not a
// slot's move: it registers nothing. Also the two sprite callbacks Dorak's
// electric moves share: the converging streaks and the sparks along his limbs.
#include <cmath>

#include "VXLlib/Exproduc.h"
#include "VXLlib/Ngr.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/world.h"

namespace {

constexpr int kThunderBoltSegments = 32;  // at most, walked from the hand up to the sky
constexpr int kThunderBoltWindow = 13;    // the stroke window the aura writes into its work
constexpr float kSkyY = 4000.0f;
constexpr float kThunderBoltHalfWidth = 125.0f;  // half the ribbon's width
constexpr float kThunderBoltStep = 600.0f;       // a segment's length along the bolt
constexpr int kLanded = 5;                       // the counted frame on which the bolt lands
constexpr float kArcMax = 300.0f;

// The actions the aura serves besides every special action (50 on): the win
// poses and the shots, the catch and the throws.
bool auraAction(uint16_t a) {
    return a >= ACT_SPECIAL1 || (a >= ACT_WON0 && a <= ACT_WON2) || (a >= ACT_SHOOT_S0 && a <= ACT_THROW1);
}

struct AURA {
    THUNDER_BOLT_WORK* w;
    PL_DATA* owner;
    int length = 0;
    int counter = 0;
    float sky[3] = {};
    float offset[kThunderBoltSegments] = {};
    int choice[kThunderBoltSegments] = {};
    int prevCount = 0;
    float base = 0.0f;       // degrees
    float arcSize = 30.0f;
    float arcLength = 100.0f;
    float dir[3][3] = {};
    EFF_REF arc[3];
    uint8_t colour[4][4];
    EFF_REF flash;
    LINES* burst = nullptr;
};

float drawOffset() { return float(384 - (ksRand() & 0x300)); }

LINES* thunderBoltLiveBurst(LINES* l) { return l && isDrawListed(&l->head) ? l : nullptr; }

// Start: false when the aura ends before it has made anything.
bool thunderBoltStart(AURA& a) {
    THUNDER_BOLT_WORK* w = a.w;
    if (w->frames < 1 || !w->anchor) return false;
    a.sky[0] = w->anchor[0] + 1000.0f - float(ksRand() % 2000);
    a.sky[1] = kSkyY;
    a.sky[2] = 0.0f;
    for (int i = 0; i < kThunderBoltSegments; ++i) a.offset[i] = drawOffset();
    for (int i = 0; i < kThunderBoltSegments; ++i) a.choice[i] = ksRand() & 7;
    a.length = w->frames;
    w->frames = kThunderBoltWindow;
    a.counter = 0;
    a.base = float(ksRand() % 120);
    for (auto& c : a.colour) c[0] = c[1] = c[2] = c[3] = 255;
    a.owner = (w->player & 1) ? &pl2data : &pl1data;
    if (!auraAction(a.owner->action)) return false;
    const float size[2] = {a.arcSize, a.arcLength};
    for (int i = 0; i < 3; ++i) {
        const float t = -(float(i) * 120.0f + a.base - 180.0f) * dorak::kRadPerDeg;
        a.dir[i][0] = std::cos(t);
        a.dir[i][1] = std::sin(t);
        a.dir[i][2] = 0.0f;
        a.arc[i] = setElectric2(a.owner, &a.owner->posX, a.dir[i], size, 5);
    }
    return true;
}

// The owner struck, out of the allowed actions, or an end request: everything
// goes at once.
void thunderBoltRelease(AURA& a) {
    if (EFF_WORK* f = a.flash) deleteDrawList(&f->head);
    if (LINES* l = thunderBoltLiveBurst(a.burst)) deleteDrawList(&l->head);
    for (EFF_REF& r : a.arc)
        if (EFF_WORK* e = r) deleteDrawList(&e->head);
}

// The length reached: the arcs and the burst run out on their own.
void thunderBoltFinish(AURA& a) {
    if (EFF_WORK* f = a.flash) deleteDrawList(&f->head);
    if (LINES* l = thunderBoltLiveBurst(a.burst)) l->state |= PARTICLE_ONE_SHOT;
    for (EFF_REF& r : a.arc)
        if (EFF_WORK* e = r) e->frame = 0;
    if (a.owner->action == ACT_THROW0) damageElec(a.owner);
}

// The bolt ribbon: from the anchor up toward the sky point, the window of
// segments [5 - counter, 13 - counter) drawn.
void ribbon(AURA& a, const float* P, bool moving) {
    const int window = a.w->frames;
    const float dx = a.sky[0] - P[0], dy = kSkyY - P[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    const float d[2] = {len > 0.0f ? dx / len : 0.0f, len > 0.0f ? dy / len : 1.0f};
    float L[3] = {P[0] - kThunderBoltHalfWidth * d[1], P[1] + kThunderBoltHalfWidth * d[0], 0.0f};
    float R[3] = {P[0] + kThunderBoltHalfWidth * d[1], P[1] - kThunderBoltHalfWidth * d[0], 0.0f};
    a.colour[0][3] = a.colour[3][3] = 0;
    a.colour[1][3] = a.colour[2][3] = 255;
    if (moving) {
        const uint8_t v = (ksRand() & 3) == 0 ? 0 : 255;
        for (auto& c : a.colour) c[0] = c[1] = c[2] = v;
    }
    int walked = 0;
    for (int i = 0; i < kThunderBoltSegments && L[1] < kSkyY; ++i) {
        const float pl[3] = {L[0], L[1], 0.0f}, pr[3] = {R[0], R[1], 0.0f};
        if (a.counter > 5 && window - a.counter - a.prevCount > 0) a.offset[i] = drawOffset();
        const float sx = kThunderBoltStep * d[0] + a.offset[i] * d[1],
                    sy = kThunderBoltStep * d[1] + a.offset[i] * d[0];
        L[0] += sx, L[1] += sy;
        R[0] += sx, R[1] += sy;
        ++walked;
        if (a.counter + i >= 5 && a.counter + i < window) {
            if (moving) a.choice[i] = ksRand() & 7;
            const float v[4][3] = {{pl[0], pl[1], 0.0f}, {L[0], L[1], 0.0f}, {R[0], R[1], 0.0f}, {pr[0], pr[1], 0.0f}};
            dorak::boltQuad(int(a.w->player & 1), a.choice[i], v, a.colour, 0);
            for (auto& c : a.colour) c[3] = 255;
        }
    }
    a.prevCount = walked;
}

// The arcs' directions while the owner throws: in the screen plane, turned by
// the arc's angle about the line of sight.
void screenPlaneDirection(const AURA& a, int i, const float* at, float* out) {
    NgrPushMatrix();
    NgrLoadIdentity();
    float s[3];
    if (NgrProjectToScreen(at, s)) {
        const float b = -(float(i) * 120.0f + a.base - 180.0f) * dorak::kRadPerDeg;
        const float dx = cameraPosition[0] - targetPosition[0], dy = cameraPosition[1] - targetPosition[1],
                    dz = cameraPosition[2] - targetPosition[2];
        const float depth = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float p[3] = {std::cos(b), std::sin(b), depth}, o[3] = {0.0f, 0.0f, depth};
        float wp[3], wo[3];
        NgrScreenToWorld(p, wp);
        NgrScreenToWorld(o, wo);
        const float diff[3] = {wp[0] - wo[0], wp[1] - wo[1], wp[2] - wo[2]};
        NgrExproduct(out, cameraVector, diff);
    }
    NgrPopMatrix();
}

// One counted or held frame; false when the aura is over (it has finished or
// released everything).
bool frameStep(AURA& a) {
    THUNDER_BOLT_WORK* w = a.w;
    PL_DATA* pl = a.owner;
    if (pl->status & PL_ST_BEING_HIT) w->frames = 0;
    if ((pl->status & PL_ST_BEING_HIT) || !auraAction(pl->action)) {
        thunderBoltRelease(a);
        return false;
    }
    if (a.counter > a.length || w->frames == 0) {
        thunderBoltFinish(a);
        return false;
    }
    const bool moving = !(timeSlow & 1);
    if (moving) ++a.counter;
    const float P[3] = {w->anchor[0], w->anchor[1], w->anchor[2]};
    ribbon(a, P, moving);

    const int side = int(w->player & 1);
    if (moving && a.counter == kLanded) {
        if (EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[1], side, 0)) {
            for (int k = 0; k < 3; ++k) e->pos[k] = P[k];
            e->scaleX = e->scaleY = 0.64f;
            e->flags &= ~EFF_TOWARD;
            e->rayOffset = -75.0f;
            a.flash = e;
        }
        static const float kNoRot[3] = {0.0f, 0.0f, 0.0f};
        static const uint8_t kInner[4] = {0, 127, 127, 255}, kOuter[4] = {255, 255, 255, 0};
        a.burst = setLines(P, nullptr, 500.0f, 500.0f, kNoRot, 91.0f, 50.0f, 175.0f, kInner, kOuter, 8);
    }
    if (a.counter >= kLanded && moving && (ksRand() & 3) == 0) {
        if (EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[9], side, 0)) {
            e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
            e->scaleX = 7.68f;
            e->scaleY = 2.56f;
            e->flags &= ~EFF_TOWARD;
            e->rayOffset = -75.0f;
            e->func = gatherElecFunc;
            e->work[0] = reinterpret_cast<uintptr_t>(w->anchor);
            const float t = -(float(ksRand() % 360) - 180.0f) * dorak::kRadPerDeg;
            effSetWorkF(e, 1, 500.0f * std::cos(t));
            effSetWorkF(e, 2, 500.0f * std::sin(t));
            effSetWorkF(e, 3, 0.0f);
        }
    }
    if (EFF_WORK* f = a.flash) {
        for (int k = 0; k < 3; ++k) f->pos[k] = P[k];
        if (moving) {
            dorak::setRgb(f, (ksRand() & 7) == 0 ? 0 : 255);
            if (a.counter <= 10) {
                f->scaleX += 0.5f;
                f->scaleY += 0.5f;
            }
        }
    }
    if (LINES* l = thunderBoltLiveBurst(a.burst))
        for (int k = 0; k < 3; ++k) l->pos[k] = P[k];
    a.arcSize = std::fmin(a.arcSize + 30.0f, kArcMax);
    if (moving) a.base += float(ksRand() & 3);
    if (moving && (ksRand() & 7) == 0) a.base = float(ksRand() % 120);

    // A small random turn that sets the arcs wandering.
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrRotateXf(float(ksRand() & 7));
    NgrRotateYf(float(ksRand() & 7));
    NgrRotateZf(float(ksRand() & 7));
    if (moving) {
        const bool throwing = pl->action == ACT_CATCH || pl->action == ACT_THROW0;
        for (int i = 0; i < 3; ++i) {
            EFF_WORK* e = a.arc[i];
            if (!e) continue;
            for (int k = 0; k < 3; ++k) e->pos[k] = P[k];
            e->scaleX = a.arcSize;
            float d[3] = {a.dir[i][0], a.dir[i][1], a.dir[i][2]};
            if (throwing)
                screenPlaneDirection(a, i, e->pos, d);
            else
                NgrTransToWorld(a.dir[i], d);
            for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, d[k]);
        }
    }
    NgrPopMatrix();
    return true;
}

}  // namespace

THUNDER_BOLT_WORK* startThunderBolt(PL_DATA* pl, int frames) {
    auto* w = static_cast<THUNDER_BOLT_WORK*>(TSCreateProcess(PROC_THUNDER_BOLT, 4096, 0, nullptr));
    if (!w) return nullptr;
    w->anchor = dorak::handPos(pl);
    w->player = uint16_t(pl->side & 1);
    w->frames = int16_t(frames);
    return w;
}

void thunderBoltTask(void* work) {
    AURA a{};
    a.w = static_cast<THUNDER_BOLT_WORK*>(work);
    a.owner = (a.w->player & 1) ? &pl2data : &pl1data;
    TSSetEventMask(1, TS_EV_END);
    for (;;) {
        TS_EVENT ev;
        while (TSGetEvent(&ev)) {
            switch (ev.kind) {
            case TS_EV_CREATE:
                if (!thunderBoltStart(a)) return;
                if (!frameStep(a)) return;
                break;
            case TS_EV_WAKE:
                if (!frameStep(a)) return;
                break;
            case TS_EV_END:
                thunderBoltRelease(a);
                return;
            default:
                break;
            }
        }
        TSNextProcess(1);
        while (timeStop) {
            TSNextProcess(1);
            TSThrowMyEvent();
        }
    }
}

void gatherElecFunc(EFF_WORK* e) {
    const auto* anchor = reinterpret_cast<const float*>(e->work[0]);
    if (!anchor) return;
    for (int k = 0; k < 3; ++k) e->pos[k] = anchor[k] + effWorkF(e, 1 + k);
    e->rot = -std::atan2(e->pos[1] - anchor[1], e->pos[0] - anchor[0]) / dorak::kRadPerDeg;
}

void dorakElecEffFunc(EFF_WORK* e) {
    auto* pl = reinterpret_cast<PL_DATA*>(e->work[0]);
    if (!pl) return;
    if (pl->status & PL_ST_HIDDEN)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
    const int k = int(e->work[4]);
    const float* a = dorak::partPos(pl, k);
    const float* b = dorak::partPos(pl, k + 1);
    for (int i = 0; i < 3; ++i) e->pos[i] = (a[i] + b[i]) * 0.5f;
    e->rot = -std::atan2(e->pos[1] - b[1], e->pos[0] - b[0]) / dorak::kRadPerDeg + 90.0f;
    if (effWorkF(e, 1) == 0.0f || !dorak::twoTicksBeforeEnd(e)) return;
    EFF_WORK* n = effectSet(nullptr, &dorakEffectInfo[8], pl->side & 1, 0);
    if (!n) return;
    n->pos[0] = n->pos[1] = n->pos[2] = 0.0f;
    const float* c = dorak::partPos(pl, k + 2);
    const float s = getDistance3Dvec3(b, c) * float(dorakEffectInfo[8].coord[0].divisor) / 512.0f;
    n->scaleX = e->scaleX > 0.0f ? -s : s;
    n->scaleY = s;
    n->flags &= ~EFF_TOWARD;
    n->flags |= EFF_HIDDEN;
    n->rayOffset = -75.0f;
    n->offsetX = -16.0f;
    n->func = dorakElecEffFunc;
    n->work[0] = reinterpret_cast<uintptr_t>(pl);
    n->work[4] = uintptr_t(k + 1);
    effSetWorkF(n, 1, 0.0f);
}

EFF_WORK* dorakLimbSpark(PL_DATA* pl, int k) {
    EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[8], pl->side & 1, 0);
    if (!e) return nullptr;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    const float s = getDistance3Dvec3(dorak::partPos(pl, k), dorak::partPos(pl, k + 1)) *
                    float(dorakEffectInfo[8].coord[0].divisor) / 512.0f;
    e->scaleX = (ksRand() & 1) ? -s : s;
    e->scaleY = s;
    e->flags &= ~EFF_TOWARD;
    e->rayOffset = -75.0f;
    e->offsetX = -16.0f;
    e->func = dorakElecEffFunc;
    e->work[0] = reinterpret_cast<uintptr_t>(pl);
    e->work[4] = uintptr_t(k);
    effSetWorkF(e, 1, 1.0f);
    return e;
}
