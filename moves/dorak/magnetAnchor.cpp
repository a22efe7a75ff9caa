// Dorak's magnet anchor (row 20): a crossed glow gathers in his hand; on the
// release an anchor head shoots out along his facing paying out a chain of
// electric links. A struck opponent is caught (damage kind 46, 47 from behind:
// the opponent's own reaction holds it) and the chain snaps onto its body; on
// Dorak's pull (cue 2) the opponent is yanked in and, once within 350, takes an
// electric hit and a flash. A miss, a guard or a clash pulls the chain back.
//
// The links read the head sprite (its use flag) every frame until they are
// gone, also after the move's process has ended: the head lives in a ring of
// records of its own, not on the process's stack.
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kLinkMax = 16;
constexpr int kStriking = 4;        // the newest links register with the head
constexpr float kMagnetAnchorRadius = 100.0f;
constexpr float kLinkHalf = 58.0f;  // half a link, in sprite units
constexpr float kLinkScale = 3.2f;
constexpr int kFlightEnd = 38;
constexpr float kCatchReach = 280.0f;
constexpr float kPulled = 350.0f;   // the pull ends within this distance
constexpr int kHoldFollow = 10;     // counted frames the chain follows the hand at the catch
constexpr int kHeadRing = 8;        // head records per player
constexpr int kMagnetAnchorSoundFire = 41, kMagnetAnchorSoundCatch = 42;  // own bank
constexpr int kMagnetAnchorVictimPart = 4;
constexpr int kPullPart = 8;

EFF_WORK anchorHead[2][kHeadRing];

// A chain link goes once the head sprite is gone; otherwise it stretches.
void magnetAnchorDeleteTail(EFF_WORK* e) {
    const auto* head = reinterpret_cast<const EFF_WORK*>(e->work[0]);
    if (!head || !(head->flags & EFF_IN_USE)) {
        deleteDrawList(&e->head);
        return;
    }
    e->scaleY += effWorkF(e, 2);
}

// A streak converging on a point (its first owner word) from its offset.
void magnetAnchorGatherEffFunc(EFF_WORK* e) {
    if (const auto* p = reinterpret_cast<const float*>(e->work[0])) {
        e->pos[0] = p[0] + effWorkF(e, 1);
        e->pos[1] = p[1] + effWorkF(e, 2);
    }
    e->flags &= ~EFF_HIDDEN;
}

// The hand sprite follows a part of its owner (none once the part is -1).
void magnetAnchorHandEffFunc(EFF_WORK* e) {
    const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    const auto part = static_cast<intptr_t>(e->work[4]);
    if (!pl || part < 0) return;
    const float* p = dorak::partPos(pl, int(part));
    for (int k = 0; k < 3; ++k) e->pos[k] = p[k];
    e->rot = dorak::degOf(pl->rotY) - 90.0f;
}

// A streak converging on `point` from `reach` + (rand() AND `spread`) away, at
// one of 36 angles; turned away from the point when `backward`.
EFF_WORK* magnetAnchorStreak(int side, const float* point, float scaleX, float scaleY, int reach, int spread,
                             bool backward, uint32_t flags = 0) {
    EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[9], side, flags);
    if (!e) return nullptr;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    e->scaleX = scaleX;
    e->scaleY = scaleY;
    e->func = magnetAnchorGatherEffFunc;
    e->work[0] = reinterpret_cast<uintptr_t>(point);
    const float d = float(reach + (ksRand() & spread));
    const float a = float(10 * (ksRand() % 36));
    e->rot = backward ? a + 180.0f : a;
    float cx, cy;
    dorak::dirOfDeg(a, &cx, &cy);
    effSetWorkF(e, 1, d * cx);
    effSetWorkF(e, 2, d * cy);
    return e;
}

// The finishing flash on the pulled opponent: it follows him, swells and fades,
// throwing streaks onto him.
void magnetAnchorFlashEffFunc(EFF_WORK* e) {
    const auto* opp = reinterpret_cast<const PL_DATA*>(e->work[0]);
    if (opp) {
        e->pos[0] = opp->posX;
        e->pos[1] = opp->posY;
    }
    e->scaleX += 0.2f;
    e->scaleY += 0.2f;
    e->alpha = int16_t(e->alpha - (e->alpha >> 3));
    if (e->alpha < 8) {
        deleteDrawList(&e->head);
        return;
    }
    if (opp && ksRand() % 4 == 0) magnetAnchorStreak(e->slot, &opp->posX, 1.92f, 1.92f, 300, 255, false, EFF_HIDDEN);
}

struct LINK {
    EFF_REF e;
    float centre[2];
};

// One cast of the anchor: the head and its cross, the hand sprite and the
// chain's links.
struct Anchor {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    PL_DATA* opp;
    bool charged;
    float factor;
    int linkEvery;
    EFF_WORK* head = nullptr;
    EFF_REF cross;
    EFF_REF hand;
    LINK link[kLinkMax] = {};
    int links = 0;
    uint16_t dir = 0;

    explicit Anchor(FA_DATA* f)
        : fa(f), pl(f->owner), side(f->owner->side & 1), opp(f->owner->opponent), charged(f->owner->effectTimer != 0),
          factor(charged ? 1.2f : 1.0f), linkEvery(charged ? 3 : 4) {}

    // The head and its cross at his hand, flat.
    void setUp() {
        head = dorak::freeRingRecord(anchorHead[side], kHeadRing, magnetAnchorDeleteTail);
        if (head && !effectSet(head, &dorakEffectInfo[1], side, 0)) head = nullptr;
        cross = effectSet(nullptr, &dorakEffectInfo[1], side, 0);
        const float* h = dorak::handPos(pl);
        for (EFF_WORK* e : {head, cross.get()}) {
            if (!e) continue;
            e->pos[0] = h[0];
            e->pos[1] = h[1];
            e->pos[2] = 0.0f;
            e->scaleX = 32.0f;
            e->scaleY = 0.0f;
            e->rot = dorak::degOf(pl->rotY) + 90.0f;
        }
        fa->cls = FA_CLS_SPECIAL;
        fa->priv[0] = MAGNET_LIVE;
        fa->targetId = fa->attackId = -1;
    }

    void end() {
        fa->priv[0] = MAGNET_ENDED;
        fa->threat = 0;
        fa->radius = -1.0f;
        fa->targetId = fa->attackId = -1;
        if (head) deleteDrawList(&head->head);
        if (EFF_WORK* c = cross) deleteDrawList(&c->head);
        if (EFF_WORK* s = hand) deleteDrawList(&s->head);
        TSNextProcess(1);
        TSNextProcess(1);
    }
    static void wait() {
        while (timeStop) TSNextProcess(1);
    }
    bool oppHeld() const { return opp && (opp->damKind == DAM_MAGNET || opp->damKind == DAM_MAGNET_BACK); }
    const float* oppPart() const { return dorak::partPos(opp, kMagnetAnchorVictimPart); }

    // Gathering at his hand until the release cue; false once it has ended (his
    // action lost early, or he was hit).
    bool gather() {
        int counter = 0;
        while (fa->cue == MAGNET_CUE_GATHER) {
            if (counter < 4 && pl->action < ACT_SPECIAL1) {
                end();
                return false;
            }
            const float* h = dorak::handPos(pl);
            if (head) {
                head->pos[0] = h[0];
                head->pos[1] = h[1];
                const float sx = 5.0f * head->scaleX / 32.0f, sy = 5.0f * head->scaleY / 32.0f;
                head->scaleX = (sx - (sx - 0.5f) * 0.3f) * 6.4f;
                head->scaleY = (sy - (sy - 0.5f) * 0.1f) * 6.4f;
                if (EFF_WORK* c = cross) {
                    c->pos[0] = h[0];
                    c->pos[1] = h[1];
                    c->scaleX = head->scaleY;
                    c->scaleY = head->scaleX;
                }
            }
            if (faMovingFrame() && (ksRand() & 3) == 0) magnetAnchorStreak(side, h, 4.8f, 3.2f, 350, 511, true);
            TSNextProcess(1);
            wait();
            if (faMovingFrame()) ++counter;
            if (pl->status & PL_ST_BEING_HIT) {
                end();
                return false;
            }
        }
        return true;
    }

    // The release: the head flies from his hand, aimed within 350 of his
    // facing at the opponent under auto-rotation; the hand sprite shows.
    void release() {
        if (EFF_WORK* c = cross) c->flags |= EFF_HIDDEN;
        fa->threat = 1;
        {
            const float* h = dorak::handPos(pl);
            fa->posX = h[0];
            fa->posY = h[1];
            fa->posZ = 0.0f;
        }
        dir = pl->rotY;
        if (pl->ctrlMode != 0 && autoRotateFlag && opp) {
            const int aim = vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff;
            const int d = (aim - int(pl->rotY)) & 0xfff;
            if (d >= 351 && d <= 2047)
                dir = uint16_t((pl->rotY + 350) & 0xfff);
            else if (d >= 2048 && d <= 3745)
                dir = uint16_t((pl->rotY - 350) & 0xfff);
            else
                dir = uint16_t(aim);
        }
        fa->rotY = dir;
        faSetVelocity(fa, 100.0f * factor);
        fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
        fa->radius = kMagnetAnchorRadius;
        if (EFF_WORK* s = effectSet(nullptr, &dorakEffectInfo[2], side, 0)) {
            s->pos[0] = s->pos[1] = s->pos[2] = 0.0f;
            s->scaleX = s->scaleY = 1.92f;
            s->flags &= ~EFF_TOWARD;
            s->rayOffset = -75.0f;
            s->offsetY = 20.0f;
            s->func = magnetAnchorHandEffFunc;
            s->work[0] = reinterpret_cast<uintptr_t>(pl);
            s->work[4] = uintptr_t(intptr_t(pl->attackPart));
            hand = s;
        }
        plSound(pl, kMagnetAnchorSoundFire, 0);
    }

    // The chain taken back a link a counted frame, then the end.
    void retract() {
        fa->priv[0] = MAGNET_ENDED;
        fa->threat = 0;
        fa->targetId = fa->attackId = -1;
        for (int i = 0; i < links && link[i].e;) {
            if (faMovingFrame()) {
                if (EFF_WORK* e = link[i].e) deleteDrawList(&e->head);
                ++i;
            }
            if (EFF_WORK* s = hand; s && s->alpha >= 0) s->alpha = int16_t(s->alpha - 16);
            TSNextProcess(1);
            wait();
        }
        end();
    }

    // A new link at his hand, along the flight.
    void addLink(float fdeg) {
        const int k = links;
        if (EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[3], side, EFF_FLAT | EFF_NO_SCALE | EFF_NO_CULL)) {
            const float* h = dorak::handPos(pl);
            for (int i = 0; i < 3; ++i) e->pos[i] = h[i];
            e->scaleX = e->scaleY = kLinkScale;
            e->rot = fdeg;
            e->offsetX = float(2 * k + 1) * kLinkHalf;
            e->flags &= ~EFF_TOWARD;
            e->func = magnetAnchorDeleteTail;
            e->work[0] = reinterpret_cast<uintptr_t>(head);
            effSetWorkF(e, 2, 0.0f);
            float cx, cy;
            dorak::dirOfDeg(fdeg, &cx, &cy);
            link[k].e = e;
            link[k].centre[0] = h[0] + e->offsetX * kLinkScale * cx;
            link[k].centre[1] = h[1] + e->offsetX * kLinkScale * cy;
            ++links;
        }
    }

    // The flight: the head flies out laying links, the newest four striking
    // with it; true when it has struck a fighter (the opponent), false when it
    // was taken back (a guard, a clash, a hit on him, or the flight's end).
    bool fly() {
        int counter = 0;
        bool steppedBack = false;
        bool caught = false;
        while (counter < kFlightEnd) {
            if (!charged && counter == 19) counter = 20;
            const float fdeg = dorak::degOf(dir);
            if (faMovingFrame() && links < kLinkMax && counter % linkEvery == 0) addLink(fdeg);
            if (faMovingFrame()) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            }
            if (head) {
                head->pos[0] = fa->posX;
                head->pos[1] = fa->posY;
            }
            fa->targetId =
                int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kMagnetAnchorRadius));
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, fa->posX, fa->posY, kMagnetAnchorRadius));
            for (int i = links > kStriking ? links - kStriking : 0; i < links; ++i) {
                addTarget(uint16_t(fa->targetId), link[i].centre[0], link[i].centre[1], kMagnetAnchorRadius);
                addAttack(uint16_t(fa->attackId), link[i].centre[0], link[i].centre[1], kMagnetAnchorRadius);
            }
            TSNextProcess(1);
            const FA_READ r = faRead(fa);
            if (r.strike == FA_MET_FIGHTER) {
                caught = true;
                break;
            }
            if (r.strike == FA_MET_GUARD) {
                shotOutSel2(fa);
                retract();
                return false;
            }
            if (r.clash) {
                shotOutSel(fa);
                retract();
                return false;
            }
            wait();
            if (pl->status & PL_ST_BEING_HIT) {
                if (EFF_WORK* s = hand) deleteDrawList(&s->head);
                retract();
                return false;
            }
            if (faMovingFrame()) {
                ++counter;
                if (charged && counter == 2 && !steppedBack) {
                    counter = 1;
                    steppedBack = true;
                }
            }
        }
        if (!caught || !opp) {
            retract();
            return false;
        }
        return true;
    }

    // The catch: the chain snaps onto the opponent's body, the links beyond
    // him taken away.
    void catchOn() {
        plSound(pl, kMagnetAnchorSoundCatch, 0);
        fa->priv[0] = MAGNET_ENDED;
        fa->threat = 0;
        fa->targetId = fa->attackId = -1;
        if (head) {
            head->pos[0] = oppPart()[0];
            head->pos[1] = oppPart()[1];
        }
        int last = links - 1;
        const float* h = dorak::handPos(pl);
        const float* v = oppPart();
        const float A = dorak::degOf(uint32_t(vecAcchi2Kocchi(h[0], h[1], v[0], v[1])));
        for (int i = 0; i < links; ++i) {
            if (EFF_WORK* e = link[i].e) e->rot = A;
            const float dx = link[i].centre[0] - v[0], dy = link[i].centre[1] - v[1];
            if (dx * dx + dy * dy < kCatchReach * kCatchReach) {
                last = i;
                break;
            }
        }
        for (int i = last + 1; i < links; ++i)
            if (EFF_WORK* e = link[i].e) deleteDrawList(&e->head);
        links = last + 1;
        stretch();
    }

    // Every link's scale so that the last one ends exactly on the opponent.
    void stretch() {
        if (links <= 0) return;
        EFF_WORK* l = link[links - 1].e;
        if (!l) return;
        const float* v = oppPart();
        float cx, cy;
        dorak::dirOfDeg(l->rot, &cx, &cy);
        const float reach = l->offsetX + kLinkHalf;
        const float ex = reach * cx, ey = reach * cy;
        const float fx = v[0] - l->pos[0], fy = v[1] - l->pos[1];
        float scale = l->scaleX;
        if (std::fabs(ex) > std::fabs(ey))
            scale = fx / ex;
        else if (std::fabs(ey) > std::fabs(ex))
            scale = fy / ey;
        for (int i = 0; i < links; ++i)
            if (EFF_WORK* e = link[i].e) e->scaleX = scale;
    }

    // The hold until the pull cue: the chain follows his hand a while; false
    // once it has ended (he was hit, or the opponent is out of its hold).
    bool holdOn() {
        int held = 0;
        while (fa->cue != MAGNET_CUE_PULL) {
            if (head) {
                head->pos[0] = oppPart()[0];
                head->pos[1] = oppPart()[1];
            }
            if (faMovingFrame() && (ksRand() & 7) == 0)
                magnetAnchorStreak(side, oppPart(), 3.2f, 2.56f, 300, 255, false);
            if (held < kHoldFollow) {
                const float* h = dorak::handPos(pl);
                const float* v = oppPart();
                const float A = dorak::degOf(uint32_t(vecAcchi2Kocchi(h[0], h[1], v[0], v[1])));
                for (int i = 0; i < links; ++i)
                    if (EFF_WORK* e = link[i].e) {
                        e->pos[0] = h[0];
                        e->pos[1] = h[1];
                        e->rot = A;
                    }
                if (faMovingFrame()) ++held;
            } else if (EFF_WORK* s = hand) {
                s->work[4] = uintptr_t(intptr_t(-1));
            }
            if ((pl->status & PL_ST_BEING_HIT) || !oppHeld()) {
                end();
                return false;
            }
            TSNextProcess(1);
            wait();
        }
        return true;
    }

    // The pull: the chain reels the opponent in to within 350 of him, where a
    // flash finishes it.
    void pull() {
        if (EFF_WORK* s = hand) s->work[4] = uintptr_t(kPullPart);
        for (;;) {
            if (plDistance() <= kPulled) {
                if (!(pl->status & PL_ST_BEING_HIT)) damageEffect2(pl);
                if (EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[1], side, EFF_END_ANIM)) {
                    e->pos[0] = oppPart()[0];
                    e->pos[1] = oppPart()[1];
                    e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 0.0f;
                    e->alpha = 256;
                    e->func = magnetAnchorFlashEffFunc;
                    e->work[0] = reinterpret_cast<uintptr_t>(opp);
                }
                return end();
            }
            const float* p8 = dorak::partPos(pl, kPullPart);
            const float* v = oppPart();
            const float A = dorak::degOf(uint32_t(vecAcchi2Kocchi(p8[0], p8[1], v[0], v[1])));
            for (int i = 0; i < links; ++i)
                if (EFF_WORK* e = link[i].e) {
                    e->rot = A;
                    for (int k = 0; k < 3; ++k) e->pos[k] = p8[k];
                    effSetWorkF(e, 2, 0.5f);
                }
            stretch();
            if (head) {
                head->pos[0] = v[0];
                head->pos[1] = v[1];
            }
            if ((pl->status & PL_ST_BEING_HIT) || !oppHeld()) return end();
            TSNextProcess(1);
            wait();
        }
    }
};

}  // namespace

void magnetAnchor(FA_DATA* fa) {
    if (!fa || !fa->owner) return;
    Anchor a(fa);
    a.setUp();
    if (!a.gather()) return;
    a.release();
    if (!a.fly()) return;
    a.catchOn();
    if (!a.holdOn()) return;
    a.pull();
}
