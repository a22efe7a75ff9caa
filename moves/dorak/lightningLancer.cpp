// Dorak's lightning lancer (row 59): a lance of lightning on his front while he
// charges in a chain of up to three dashes that his script runs; the lance's
// tip, 125 ahead of him, carries one target and one attack circle from the
// start of each dash until its first strike. Invisible carriers that follow him
// throw arcs and sparks behind him, and a flash marks the end of each dash. A
// guard, a barrier or an attack on the lance ends the move and, through its
// third private word, his dash.
//
// The lance, the end flashes and the carriers lie on the process's own stack:
// the move waits until they have faded and left the lists before it returns.
#include <cmath>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "player/Hitcheck.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kDashes = 3;
constexpr int kCarriers = 4;        // per dash
constexpr float kCarrierEvery = 358.4f;
constexpr float kLightningLancerTip = 125.0f;  // the lance's tip ahead of Dorak
constexpr float kLightningLancerRadius = 150.0f;
constexpr int kSoundLance = 45;     // own bank: the lance appears
constexpr int kSoundDash = 44;      // each dash

// The lance flickers: its height swings through four values and it blinks out
// now and then.
void lancerAnim(EFF_WORK* e) {
    static constexpr float kScaleY[4] = {6.4f, -3.52f, -6.4f, 3.52f};
    e->scaleY = kScaleY[e->age & 3];
    e->alpha = 191;
    dorak::setRgb(e, (ksRand() & 7) == 0 ? 0 : 255);
}

// The start spark: once told to vanish it thins out and goes; it goes at once
// when Dorak is struck.
void lightningLancerOccurEffFunc(EFF_WORK* e) {
    const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    if (e->work[4]) {
        e->scaleX += 0.2f;
        e->scaleY -= 0.2f;
    }
    if ((pl && (pl->status & PL_ST_BEING_HIT)) || e->scaleX <= 0.0f || e->scaleY <= 0.0f) deleteDrawList(&e->head);
}

// A tail carrier or an end flash: a live carrier throws sparks and arcs behind
// itself; a fading record loses alpha (a flash of fade speed 2 without its
// fourth word also stretches) and goes at 0.
void tailEffFunc(EFF_WORK* e) {
    const float fade = effWorkF(e, 1);
    if (effWorkF(e, 2) != 0.0f && fade == 0.0f) {
        const float w = e->rot;
        float ex, ey;
        dorak::dirOfDeg(w, &ex, &ey);
        const float qx = -ey, qy = ex;
        const int r = ksRand() & 7;
        if (r == 0) {
            if (EFF_WORK* s = effectSet(nullptr, &dorakEffectInfo[9], e->slot, 0)) {
                const float back = 75.0f + float(ksRand() & 255);
                const float across = 20.0f * float(7 - ksRand() % 15);
                s->pos[0] = e->pos[0] - back * ex + across * qx;
                s->pos[1] = e->pos[1] - back * ey + across * qy;
                s->pos[2] = 0.0f;
                s->scaleX = s->scaleY = 3.2f;
                if (ksRand() & 1) s->scaleY = -s->scaleY;
                s->offsetX = 64.0f;
                s->rot = w + 180.0f;
            }
        } else if (r <= 3) {
            const float back = float(ksRand() % 350);
            const float across = float(127 - ksRand() % 254);
            const float start[3] = {e->pos[0] - back * ex + across * qx, e->pos[1] - back * ey + across * qy, 0.0f};
            const float rot[3] = {0.0f, 0.0f, 360.0f - w};
            static const uint8_t kWhite[3] = {255, 255, 255}, kRed[3] = {255, 0, 0}, kNone[3] = {0, 0, 0};
            const bool lit = (ksRand() & 1) != 0;
            setElectric(start, rot, lit ? kWhite : kNone, lit ? kRed : kNone, 300.0f, 3, 50.0f, 1.0f);
        }
    }
    if (fade != 0.0f) {
        e->alpha = int16_t(e->alpha + int(-16.0f / fade));
        if (e->alpha <= 0) {
            deleteDrawList(&e->head);
            return;
        }
        if (fade == 2.0f && effWorkF(e, 3) == 0.0f) {
            e->scaleX += 0.2f;
            e->scaleY -= 0.2f;
        }
    }
}

struct LANCE {
    EFF_WORK lance;
    EFF_WORK flash[kDashes];
    EFF_WORK tail[kDashes][kCarriers];
};

bool lightningLancerInUse(const EFF_WORK& e) { return (e.flags & EFF_IN_USE) != 0; }

void endFlash(EFF_WORK& h, int side, const PL_DATA* pl) {
    if (!effectSet(&h, &dorakEffectInfo[7], side, 0)) return;
    h.pos[0] = pl->posX;
    h.pos[1] = pl->posY;
    h.pos[2] = 0.0f;
    h.scaleX = h.scaleY = 4.8f;
    effSetWorkF(&h, 2, 0.0f);
    effSetWorkF(&h, 3, 1.0f);
    effSetWorkF(&h, 1, 0.0f);
    h.func = tailEffFunc;
}

// One cast of the lancer: the lance, its glow and start spark, the flashes
// and carriers of its dashes (records of the move's own).
struct Lancer {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    LANCE own;
    EFF_REF glow, spark;
    uint16_t prevCue = 0;
    int N = 0;
    float spawn[2] = {0, 0};

    explicit Lancer(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {}

    // The lance and its glow (hidden) and the start spark at his feet.
    void setUp() {
        std::memset(&own, 0, sizeof own);
        fa->cls = FA_CLS_SPECIAL;
        fa->targetId = fa->attackId = -1;
        if (effectSet(&own.lance, &dorakEffectInfo[4], side, EFF_DEPTH_CURVE | EFF_HIDDEN)) {
            own.lance.scaleX = own.lance.scaleY = 6.4f;
            own.lance.flags = (own.lance.flags & ~EFF_TOWARD) | EFF_AWAY;
            own.lance.offsetX = 15.0f;
            own.lance.func = lancerAnim;
        }
        glow = dorak::spriteAt(10, side, EFF_HIDDEN, pl->posX, pl->posY, 0.0f, 3.52f);
        if (EFF_WORK* g = glow) g->offsetX = 80.0f;
        spark = dorak::spriteAt(1, side, 0, pl->posX, pl->posY, 0.0f, 4.8f);
        if (EFF_WORK* s = spark) {
            s->flags = (s->flags & ~EFF_TOWARD) | EFF_AWAY;
            s->work[0] = reinterpret_cast<uintptr_t>(pl);
            s->work[4] = 0;
            s->func = lightningLancerOccurEffFunc;
        }
        for (EFF_WORK& h : own.flash) h.work[4] = 255;
        prevCue = fa->cue;
        fa->priv[0] = prevCue;
        fa->priv[1] = 0;
        fa->priv[2] = 0;
        plSound(pl, kSoundLance, 0);
        spawn[0] = pl->posX;
        spawn[1] = pl->posY;
    }

    void show(bool on) {
        for (EFF_WORK* e : {lightningLancerInUse(own.lance) ? &own.lance : nullptr, glow.get()})
            if (e) e->flags = on ? (e->flags & ~EFF_HIDDEN) : (e->flags | EFF_HIDDEN);
    }
    void vanishSpark() {
        if (EFF_WORK* s = spark) s->work[4] = 1;
    }

    // A dash begins: the lance shows, the last dash's flash and carriers fade.
    void startDash() {
        show(true);
        fa->priv[1] = 1;
        vanishSpark();
        spawn[0] = pl->posX;
        spawn[1] = pl->posY;
        if (N > 0) {
            EFF_WORK& h = own.flash[N - 1];
            effSetWorkF(&h, 1, 2.0f);
            effSetWorkF(&h, 3, 0.0f);
            for (EFF_WORK& t : own.tail[N - 1]) effSetWorkF(&t, 1, 1.0f);
        }
        if (N < kDashes) ++N;
        plSound(pl, kSoundDash, 0);
    }

    // The dash: the lance ahead of him, a carrier laid every so far, sparks.
    void dash(float ux, float uy, float f) {
        if (prevCue != LANCER_CUE_DASH) startDash();
        for (EFF_WORK* e : {lightningLancerInUse(own.lance) ? &own.lance : nullptr, glow.get()}) {
            if (!e) continue;
            e->pos[0] = pl->posX;
            e->pos[1] = pl->posY;
            e->pos[2] = 0.0f;
            e->rot = f + 180.0f;
        }
        fa->posX = pl->posX + kLightningLancerTip * ux;
        fa->posY = pl->posY + kLightningLancerTip * uy;
        EFF_WORK* tails = own.tail[N > 0 ? N - 1 : 0];
        int k = N > 0 ? 0 : kCarriers;
        for (; k < kCarriers && lightningLancerInUse(tails[k]); ++k) {
            tails[k].pos[0] = pl->posX;
            tails[k].pos[1] = pl->posY;
            tails[k].rot = f;
        }
        if (k < kCarriers && getDistance2D(spawn[0], spawn[1], pl->posX, pl->posY) > kCarrierEvery) {
            EFF_WORK& t = tails[k];
            if (effectSet(&t, &dorakEffectInfo[0], side, 0)) {
                t.pos[0] = pl->posX;
                t.pos[1] = pl->posY;
                t.pos[2] = 0.0f;
                t.rot = f;
                t.flags = (t.flags & ~EFF_TOWARD) | EFF_HIDDEN;
                effSetWorkF(&t, 2, 1.0f);
                effSetWorkF(&t, 1, 0.0f);
                t.func = tailEffFunc;
                for (int j = 1; j <= k; ++j) tails[j].work[0] = reinterpret_cast<uintptr_t>(&tails[j - 1]);
            }
            spawn[0] = pl->posX;
            spawn[1] = pl->posY;
        }
        if (!(timeSlow & 1) && (ksRand() & 3) == 0) {
            if (EFF_WORK* s = effectSet(nullptr, &dorakEffectInfo[9], side, 0)) {
                s->pos[0] = fa->posX + 100.0f * ux;
                s->pos[1] = fa->posY + 100.0f * uy;
                s->pos[2] = 0.0f;
                s->scaleX = s->scaleY = 3.2f;
                s->offsetX = 64.0f;
                s->rot = f + 180.0f + float(30 - ksRand() % 61);
            }
        }
    }

    // What the last registration met; false when the lance is to end (a
    // clash, a guard).
    bool read() {
        if (!fa->priv[1] || prevCue != LANCER_CUE_DASH) return true;
        const FA_READ r = faRead(fa);
        if (r.clash) {
            fa->priv[1] = 0;
            fa->priv[2] = LANCER_STOPPED;
            return false;
        }
        if (r.strike) {
            fa->priv[1] = 0;
            if (r.strike == FA_MET_FIGHTER) {
                damageEffect2(pl);
            } else {
                fa->priv[2] = LANCER_STOPPED;
                return false;
            }
        }
        return true;
    }

    // The tip's circles while dashing, and the threat and velocity of the slot.
    void registerCircles() {
        if (fa->priv[1] && fa->cue == LANCER_CUE_DASH) {
            fa->targetId =
                int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kLightningLancerRadius));
            fa->radius = kLightningLancerRadius;
            const PL_DATA* opp = pl->opponent;
            const uint16_t toward =
                opp ? uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff) : pl->rotY;
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, toward, fa->posX, fa->posY, kLightningLancerRadius));
        } else {
            fa->targetId = fa->attackId = -1;
        }
        if (fa->priv[1]) {
            fa->threat = 1;
            fa->velX = pl->speedX;
            fa->velY = pl->speedY;
            fa->work2 = pl->speedZ;
        } else {
            fa->threat = 0;
            fa->velX = fa->velY = fa->work2 = 0.0f;
        }
    }

    // The end: the lance and its glow go; the flashes and carriers fade out.
    void finish() {
        fa->threat = 0;
        fa->radius = -1.0f;
        fa->targetId = fa->attackId = -1;
        fa->velX = fa->velY = fa->work2 = 0.0f;
        if (lightningLancerInUse(own.lance)) deleteDrawList(&own.lance.head);
        if (EFF_WORK* g = glow) deleteDrawList(&g->head);
        for (;;) {
            bool any = false;
            for (EFF_WORK& h : own.flash)
                if (lightningLancerInUse(h)) {
                    effSetWorkF(&h, 1, 2.0f);
                    any = true;
                }
            for (auto& dash : own.tail)
                for (EFF_WORK& t : dash)
                    if (lightningLancerInUse(t)) {
                        effSetWorkF(&t, 1, 1.0f);
                        any = true;
                    }
            if (!any) break;
            TSNextProcess(1);
        }
        EFF_WORK* records[1 + kDashes + kDashes * kCarriers];
        int n = 0;
        records[n++] = &own.lance;
        for (EFF_WORK& h : own.flash) records[n++] = &h;
        for (auto& dash : own.tail)
            for (EFF_WORK& t : dash) records[n++] = &t;
        faWaitUnlinked(records, n);
    }
};

}  // namespace

void lightningLancer(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    auto stands = [pl] { return pl->action >= ACT_SPECIAL1 && !(pl->status & PL_ST_BEING_HIT); };

    // The start-up guard: tested now and after each of the next three moving frames.
    if (!stands()) return;
    for (int n = 0; n < 3;) {
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (!faMovingFrame()) continue;
        ++n;
        if (!stands()) return;
    }

    Lancer l(fa);
    l.setUp();
    for (;;) {
        // The cue's work.
        const uint16_t cue = fa->cue;
        float ux, uy;
        faDirection(pl->rotY, &ux, &uy);
        const float f = dorak::degOf(pl->rotY);
        if (cue == LANCER_CUE_DASH) {
            l.dash(ux, uy, f);
        } else if (cue == LANCER_CUE_CHAIN) {
            if (l.prevCue != LANCER_CUE_CHAIN && l.N > 0) endFlash(l.own.flash[l.N - 1], l.side, pl);
            l.show(false);
            fa->priv[1] = 0;
        } else if (cue == LANCER_CUE_END) {
            if (l.N > 0 && l.prevCue != LANCER_CUE_CHAIN) endFlash(l.own.flash[l.N - 1], l.side, pl);
            if (l.N == 0 && l.prevCue == LANCER_CUE_WAIT) {
                l.vanishSpark();
                plSound(pl, kSoundDash, 0);
            }
            fa->priv[1] = 0;
            break;
        }
        if (!l.read()) break;
        l.prevCue = fa->cue;
        fa->priv[0] = l.prevCue;

        bool ended = false;
        while (timeStop) {
            TSNextProcess(1);
            if (pl->status & PL_ST_BEING_HIT) {
                ended = true;
                break;
            }
        }
        if (ended) break;

        l.registerCircles();
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) break;
    }
    l.finish();
}
