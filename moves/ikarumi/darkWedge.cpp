// Ikarumi's dark wedges (row 97): action 61 runs this entry in two slots (their
// first private words 0 and 1). Each wedge swings out from his body, easing to
// 750 from the pivot and to -120 (the first) or +120 degrees (the second) off
// his facing, trailing after-images and glitter; at the aim (second private
// word 1) it turns toward the opponent with two bursts, and on cue 1 both fly
// at 150 with target and attack circles of 125, the second playing the launch
// sound for the pair. Behind a flying wedge a flat wake of three quads (a black
// body fading toward the launch point and two edge bands, magenta for costume
// 0 and orange otherwise) stretches from the launch point to the wedge, at most
// 5000 long. A wedge ends on touching a fighter (once, guarded or not), a
// clash or the arena's edge; its sprite then drifts on and flattens, taking
// the wake and the tail marker with it.
//
// The wedge sprite lives in a ring of records of the move's own, with its
// state beside it: the slot it follows (a checked reference), the tail marker
// (a checked reference), an explicit "ended" flag and the drift, so a drift of
// exactly 0 never reads a freed slot. Before the launch only a hit on Ikarumi
// ends a held wedge (it flattens where it stands, without a wake); a wedge
// sprite whose slot is gone without an ending flattens where it is.
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kDarkWedgeRing = 4;      // wedge sprites per side (two wedges, two fading)
constexpr float kDarkWedgeReach = 750.0f;
constexpr float kSwing = 120.0f;
constexpr float kDarkWedgeSpeed = 150.0f;
constexpr float kDarkWedgeRadius = 125.0f;
constexpr float kDarkWedgeUnit = 0.087890625f;
constexpr float kDarkWedgeDegToRad = 0.01745329f;
constexpr int kDarkWedgeSoundLaunch = 37;  // own bank
constexpr float kWakeMax = 5000.0f;

// A wedge sprite and what its callback keeps of the move.
struct WEDGE_SPRITE {
    EFF_WORK e;
    FA_REF slot;       // the move's slot while it runs
    EFF_REF tail;      // the tail marker at the launch point
    bool ended;        // the move has ended: drift and flatten
    bool aimed;        // no more after-images
    float driftX, driftY;
    float height;      // the wake's height
};
WEDGE_SPRITE wedgeSprite[2][kDarkWedgeRing];

WEDGE_SPRITE* wedgeOf(EFF_WORK* e) {
    for (auto& side : wedgeSprite)
        for (WEDGE_SPRITE& w : side)
            if (&w.e == e) return &w;
    return nullptr;
}

WEDGE_SPRITE* freeWedge(int side) {
    for (WEDGE_SPRITE& w : wedgeSprite[side & 1])
        if (!isDrawListed(&w.e.head)) return &w;
    return nullptr;
}

bool unslowed() { return !(timeSlow & 1); }

// A quad of the wake: no texture, corners and their colours.
void wakeQuad(const float (*v)[3], const uint8_t (*c)[4]) {
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    static const float kOne[3] = {1.0f, 1.0f, 1.0f};
    POLY_WORK* p = SetPolyGT4(nullptr, nullptr, -1, 256);
    if (!p) return;
    p->bias = 0.0f;
    setPolyMatrix(p, nullptr, kZero, kZero, kOne);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) p->vertex[i][k] = v[i][k];
    decideSortPos(p, kZero, &v[0][0]);
    p->flags = 0;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) p->color[i][k] = c[i][k];
}

void drawWake(const EFF_WORK* e, const float* tail, float height) {
    float v[4][2];
    if (!darkWedgeWake(e->pos, tail, e->scaleY, v)) return;
    float q[4][3];
    auto put = [&](int i, const float* p) { q[i][0] = p[0], q[i][1] = p[1], q[i][2] = height; };
    // The body: black, transparent at the far end.
    uint8_t body[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}};
    for (int i = 0; i < 4; ++i) put(i, v[i]);
    wakeQuad(q, body);
    // The edge bands, bright only at the wedge.
    const float dx = e->pos[0] - tail[0], dy = e->pos[1] - tail[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    const float p[2] = {dy / len, -dx / len};
    const float edge = 10.0f * e->scaleY;
    const PL_DATA* pl = e->slot == 0 ? &pl1data : &pl2data;
    const uint8_t g = pl->costume == 0 ? 0 : 191, b = pl->costume == 0 ? 255 : 0;
    uint8_t band[4][4] = {{255, g, b, 0}, {255, g, b, 0}, {255, g, b, 255}, {255, g, b, 0}};
    const float s[2] = {1.0f, -1.0f};
    const int far[2] = {0, 1}, near[2] = {3, 2};
    for (int k = 0; k < 2; ++k) {
        const float* a = v[far[k]];
        const float* h = v[near[k]];
        const float a2[2] = {a[0] + s[k] * edge * p[0], a[1] + s[k] * edge * p[1]};
        const float h2[2] = {h[0] + s[k] * edge * p[0], h[1] + s[k] * edge * p[1]};
        put(0, a2), put(1, a), put(2, h), put(3, h2);
        wakeQuad(q, band);
    }
}

// A burst (at the aim) or a glitter sprite following the slot.
EFF_WORK* occurSprite(const EFFECT_INFO* row, int scene, FA_DATA* fa, float scale, float sx, float sy, int da) {
    EFF_WORK* e = effectSet(nullptr, row, scene, 0);
    if (!e) return nullptr;
    e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = fa->posZ;
    e->scaleX = e->scaleY = scale;
    faEffSlotSet(e, 0, fa);
    effSetWorkF(e, 2, sx);
    effSetWorkF(e, 3, sy);
    e->work[4] = uintptr_t(intptr_t(da));
    e->func = wedgeFx::occurEffFunc;
    return e;
}

}  // namespace

bool darkWedgeWake(const float* head, const float* tail, float scaleY, float (*v)[2]) {
    float dx = head[0] - tail[0], dy = head[1] - tail[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0f)) return false;
    dx /= len, dy /= len;
    float t[2] = {tail[0], tail[1]};
    if (len > kWakeMax) t[0] = head[0] - kWakeMax * dx, t[1] = head[1] - kWakeMax * dy;
    const float p[2] = {dy, -dx};
    const float w = 13.0f * scaleY;
    const float k = 1.0f + len / 2500.0f;
    v[0][0] = t[0] + w * k * p[0], v[0][1] = t[1] + w * k * p[1];
    v[1][0] = t[0] - w * k * p[0], v[1][1] = t[1] - w * k * p[1];
    v[2][0] = head[0] - w * p[0], v[2][1] = head[1] - w * p[1];
    v[3][0] = head[0] + w * p[0], v[3][1] = head[1] + w * p[1];
    return true;
}

void wedgeFx::wedgeEffFunc(EFF_WORK* e) {
    WEDGE_SPRITE* w = wedgeOf(e);
    if (!w) {
        deleteDrawList(&e->head);
        return;
    }
    // After-images at the place before this call moves it.
    if (!w->aimed && ((timeSlow == 0 && !(e->age & 1)) || (timeSlow != 0 && !(e->age & 3)))) {
        if (EFF_WORK* a = effectSet(nullptr, &ikarumiEffectInfo[5], e->slot, 0)) {
            for (int i = 0; i < 3; ++i) a->pos[i] = e->pos[i];
            a->scaleX = e->scaleX, a->scaleY = e->scaleY;
            a->rot = e->rot;
            a->alpha = e->alpha;
            a->work[4] = 0;
            a->func = wedgeFx::wedgeEffFunc2;
        }
    }
    const FA_DATA* fa = w->slot.get();
    if (!w->ended && !fa) {
        // The slot went without an ending (its process killed): flatten here.
        w->ended = true;
        w->driftX = w->driftY = 0.0f;
    }
    const float* tail = nullptr;
    if (!w->ended) {
        if (fa->priv[1] == WEDGE_AIMED) w->aimed = true;
        e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = fa->posZ;
        if (unslowed()) {
            if (fa->cue == WEDGE_CUE_FLY) {
                if (e->scaleY > 2.4f) e->scaleY -= 0.03f;
            } else {
                e->scaleX += (3.2f - e->scaleX) * 0.2f;
                e->scaleY += (3.2f - e->scaleY) * 0.1f;
            }
        }
        float r = float(fa->rotY & 0xfff) * kDarkWedgeUnit + 180.0f;
        while (r < 360.0f) r += 360.0f;
        while (r >= 720.0f) r -= 360.0f;
        e->rot = r;
    } else {
        if (unslowed()) {
            e->pos[0] += w->driftX;
            e->pos[1] += w->driftY;
            e->scaleY -= 0.3f;
        }
        if (e->scaleY <= 0.0f) {
            if (EFF_WORK* t = w->tail.get()) deleteDrawList(&t->head);
            w->tail = nullptr;
            deleteDrawList(&e->head);
            return;
        }
    }
    if (const EFF_WORK* t = w->tail.get()) tail = t->pos;
    if (tail) drawWake(e, tail, w->height);
}

void wedgeFx::wedgeEffFunc2(EFF_WORK* e) {
    e->alpha = int16_t(e->alpha - 32);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

void wedgeFx::occurEffFunc(EFF_WORK* e) {
    if (const FA_DATA* fa = faEffSlot(e, 0)) e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = fa->posZ;
    e->scaleX += effWorkF(e, 2);
    e->scaleY += effWorkF(e, 3);
    const int a = int(e->alpha) + int(intptr_t(e->work[4]));
    e->alpha = int16_t(a < 0 ? 0 : a > 255 ? 255 : a);
    if (e->scaleX <= 0.0f || e->scaleY <= 0.0f || e->alpha <= 0) deleteDrawList(&e->head);
}

void darkWedge(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;
    const int side = pl->side & 1;
    const bool second = fa->priv[0] == WEDGE_SECOND;

    WEDGE_SPRITE* w = freeWedge(side);
    if (!w || !effectSet(&w->e, &ikarumiEffectInfo[5], side, EFF_TIME_SLOW | EFF_DEPTH_CURVE)) return;
    const EFF_REF sprite(&w->e);
    w->e.pos[0] = w->e.pos[1] = w->e.pos[2] = 0.0f;
    w->e.scaleX = 19.2f;
    w->e.scaleY = 0.0f;
    w->slot = fa;
    w->tail = nullptr;
    w->ended = w->aimed = false;
    w->driftX = w->driftY = 0.0f;
    w->height = second ? 2.5f : -2.5f;
    w->e.func = wedgeFx::wedgeEffFunc;

    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->targetId = fa->attackId = -1;
    fa->priv[1] = 0;
    fa->radius = kDarkWedgeRadius;
    float reach = 0.0f, swing = 0.0f;
    const float swingTo = second ? kSwing : -kSwing;
    bool aimed = false, flying = false;
    int counter = 0;
    uint16_t last = 0xfffe;

    // The sprite's ending: it drifts by (dx, dy) and flattens, with the wake
    // while it has its tail marker.
    auto end = [&](float dx, float dy, bool wake) {
        if (sprite.get()) {
            w->ended = true;
            w->driftX = dx, w->driftY = dy;
            if (!wake) {
                if (EFF_WORK* t = w->tail.get()) deleteDrawList(&t->head);
                w->tail = nullptr;
            }
        }
        fa->threat = FA_THREAT_NONE;
        faUnregister(fa);
        TSNextProcess(2);
    };

    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue == WEDGE_CUE_SWING) {
            if (faOwnerHit(fa)) {
                end(0.1f, 0.1f, false);
                return;
            }
            const float f = float(pl->rotY & 0xfff) * kDarkWedgeUnit;
            if (faMovingFrame()) {
                reach += (kDarkWedgeReach - reach) * 0.25f;
                swing += (swingTo - swing) * 0.15f;
            }
            float piv[3] = {pl->posX, pl->posY, pl->posZ};
            if (const MT_DATA* mt = pl->motion)
                for (int i = 0; i < 3; ++i) piv[i] += 3.0f * mt->matrix[0][8 + i];
            const float a = (180.0f - f + swing) * kDarkWedgeDegToRad;
            fa->posX = piv[0] + reach * std::cos(a);
            fa->posY = piv[1] + reach * std::sin(a);
            fa->posZ = piv[2];
            if (fa->priv[1] != WEDGE_AIMED) {
                fa->rotY = uint16_t(pl->rotY & 0xfff);
                if (faMovingFrame() && counter != 0 && counter % 4 == 0) {
                    if (EFF_WORK* g = occurSprite(&commonEffectInfo[14], 2, fa, 9.6f, -0.75f, -0.75f, 32)) {
                        g->alpha = 0;
                        for (auto& c : g->color) {
                            c[0] = uint8_t(255 - (ksRand() & 0x3f));
                            c[1] = uint8_t(pl->costume == 0 ? 0 : 191 - (ksRand() & 0x3f));
                            c[2] = uint8_t(pl->costume == 0 ? 255 - (ksRand() & 0x3f) : 0);
                        }
                    }
                }
            } else if (!aimed) {
                aimed = true;
                if (autoRotateFlag && pl->opponent)
                    fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, pl->opponent->posX, pl->opponent->posY) &
                                        0xfff);
                for (int i = 0; i < 2; ++i) {
                    if (EFF_WORK* b = occurSprite(&ikarumiEffectInfo[19], side, fa, 0.0f, 0.5f, 0.1f, -16))
                        b->rot = float(fa->rotY & 0xfff) * kDarkWedgeUnit - 45.0f * float(i) + float(ksRand() % 45);
                }
            }
        } else if (cue == 1) {
            if (cue != last) {
                flying = true;
                faSetVelocity(fa, kDarkWedgeSpeed);
                fa->threat = FA_THREAT_SHOT;
                if (EFF_WORK* t = effectSet(nullptr, &ikarumiEffectInfo[5], side, EFF_HIDDEN)) {
                    t->pos[0] = fa->posX, t->pos[1] = fa->posY, t->pos[2] = 0.0f;
                    t->scaleX = t->scaleY = 0.0f;
                    if (sprite.get()) w->tail = t;
                }
                if (second) plSound(pl, kDarkWedgeSoundLaunch, 0);
            }
            if (faMovingFrame()) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            }
            if (faOutOfBounds(fa)) {
                end(fa->velX, fa->velY, true);
                return;
            }
            faRegister(fa, kDarkWedgeRadius);
        }
        last = cue;
        if (faMovingFrame()) ++counter;
        TSNextProcess(1);
        if (flying) {
            const int met = faStandardRead(fa, nullptr, FA_GUARD_SILENT);
            if (met == FA_MET_CLASH) {
                end(0.5f, 0.5f, true);
                return;
            }
            if (met != FA_MET_NOTHING) {
                end(fa->velX, fa->velY, true);
                return;
            }
        }
        while (timeStop) TSNextProcess(1);
    }
}
