// The wake-up attack (row 42): the attack every fighter makes when it rises with
// a reversal. Around the fighter a glow swells and lines gather inward; at the
// reversal's cue a burst of sparks flies out and two rings, each with two
// trailing echoes, expand to the attack's radius, striking everything within it:
// the opponent's body once, and the opponent's shots and objects.
//
// The reversal fills the slot (ATK, power, masks, the radius in private word 2
// and the level in private word 3) and writes WAKE_UP_CUE_BURST at its motion's
// key flagged 0x40. The program stays centred on its owner. It registers its
// one circle in the names of three child slots of its own row, so that up to
// three targets are struck in a frame (the hit check gives each entry one hit a
// frame); a child (private word 3 negative) only waits for the burst and
// returns.
//
// States (private word 0, WU_* in player/famain.h): charging, expanding,
// holding, fading, ended; private word 1 is the state's timer. Zhal's runs through time stop and
// slow motion; everyone else's counts and moves only on moving frames.
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "fighters/fighters.h"
#include "moves/common/moveFrame.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kChildren = 3;
constexpr int kWakeUpAttackRings = 2;
constexpr int kEchoes = 2;
constexpr int kRingPart = 1;              // emCommon: the ring of light
constexpr uint32_t kRingLink = EM_NO_SHADING | EM_TRANSLUCENT | EM_OWN_XYZ;
constexpr float kRingTurn[kWakeUpAttackRings] = {120.0f, -120.0f};
constexpr float kRingHoldTurn[kWakeUpAttackRings] = {270.0f, -270.0f};
constexpr float kRingRest = 1.2f;         // the rings' scale while charging
constexpr float kRingPerRadius = 0.0062f; // their scale at the attack's radius, per unit
constexpr int kRingAlpha = 160;
constexpr float kGlowRest = 3.0f;
constexpr int kGlowAlpha = 128;
constexpr float kGlowPerRadius = 0.016f;  // the glow's scale in the hold, per unit of radius
constexpr float kLinesOuter = 1800.0f;
constexpr int kFadeAfterHold = 16;
constexpr int kFadeInterrupted = 40;
constexpr uint32_t kNoBodyMask[2] = {0xa8028, 0x54014};  // shots and objects only

struct WakeUpAttackRing {
    EM_ITEM* item = nullptr;
    EM_ITEM* echo[kEchoes] = {};
    float savedRot[3] = {};
    float savedScale[3] = {};
};

struct WakeUp {
    FA_DATA* fa = nullptr;
    PL_DATA* pl = nullptr;
    int side = 0;
    bool zhal = false;
    FA_REF child[kChildren];
    WakeUpAttackRing ring[kWakeUpAttackRings];
    EFF_WORK glow{};           // on this stack: out of the list before the program returns
    bool glowMade = false;
    LINES* lines = nullptr;
    DOTS* dots = nullptr;
    int skip = 0;              // registrations left without the opponent's body
    float radius = 0.0f;
};

bool reversing(const PL_DATA* pl) { return pl->action == ACT_REVERSAL0 || pl->action == ACT_REVERSAL1; }

// Zhal's wake-up attack runs through time stop and slow motion.
bool active(const WakeUp& w) { return faMovingFrame() || w.zhal; }
bool stopped(const WakeUp& w) { return timeStop && !w.zhal; }
bool hitInStop(const WakeUp& w) { return stopped(w) && (w.pl->status & PL_ST_BEING_HIT); }

// A child slot: nothing but waiting for its parent's cue.
void childMode(FA_DATA* fa) {
    fa->cls = FA_CLS_SPECIAL;
    while (fa->cue != WAKE_UP_CUE_BURST) TSNextProcess(1);
}

bool linesAlive(const LINES* l) { return l && (l->head.kind & DRAW_IN_LIST) && !(l->state & PARTICLE_FINISHED); }
bool dotsAlive(const DOTS* d) { return d && (d->head.kind & DRAW_IN_LIST) && !(d->state & PARTICLE_FINISHED); }

// The bursts follow the slot; one that has run out is forgotten.
void followBursts(WakeUp& w) {
    const float at[3] = {w.fa->posX, w.fa->posY, w.fa->posZ};
    if (!linesAlive(w.lines)) w.lines = nullptr;
    if (!dotsAlive(w.dots)) w.dots = nullptr;
    if (w.lines) std::memcpy(w.lines->pos, at, sizeof at);
    if (w.dots) std::memcpy(w.dots->pos, at, sizeof at);
}

void endLines(WakeUp& w) {
    if (linesAlive(w.lines)) w.lines->state |= PARTICLE_ONE_SHOT;
}

int towardAlpha(int alpha, int target) {
    const int a = alpha + (target - alpha) / 3;
    return a < 0 ? 0 : a > 255 ? 255 : a;
}

// The rings ease 2/7 of the way toward a scale each active frame, and their alpha
// a third of the way toward `alpha`.
void easeRings(WakeUp& w, float scale, int alpha, bool turn) {
    if (!active(w)) return;
    for (int i = 0; i < kWakeUpAttackRings; ++i) {
        EM_ITEM* r = w.ring[i].item;
        if (!r) continue;
        for (float& s : r->scale) s += (scale - s) * 2.0f / 7.0f;
        if (turn) r->rot[2] += (kRingTurn[i] - r->rot[2]) * 2.0f / 7.0f;
        r->alpha = int16_t(towardAlpha(r->alpha, alpha));
    }
}

// Each ring's echoes trail its last turn by a third and two thirds, smaller and
// fainter.
void echoes(WakeUp& w) {
    for (WakeUpAttackRing& ring : w.ring) {
        EM_ITEM* r = ring.item;
        if (!r) continue;
        float d[3];
        for (int k = 0; k < 3; ++k) d[k] = (r->rot[k] - ring.savedRot[k]) / 3.0f;
        const int a1 = r->alpha * 2 / 3;
        const int a2 = a1 - a1 / 3;
        for (int e = 0; e < kEchoes; ++e) {
            EM_ITEM* echo = ring.echo[e];
            if (!echo) continue;
            for (int k = 0; k < 3; ++k) {
                echo->rot[k] = r->rot[k] - d[k] * float(e + 1);
                echo->scale[k] = r->scale[k] * (e == 0 ? 2.0f / 3.0f : 4.0f / 9.0f);
            }
            echo->alpha = int16_t(e == 0 ? a1 : a2);
        }
        std::memcpy(ring.savedRot, r->rot, sizeof ring.savedRot);
        std::memcpy(ring.savedScale, r->scale, sizeof ring.savedScale);
    }
}

void glowTowardRest(WakeUp& w) {
    if (!w.glowMade || !active(w)) return;
    w.glow.alpha = int16_t(w.glow.alpha + int(float(kGlowAlpha - w.glow.alpha) * 0.125f));
    const float s = (kGlowRest - w.glow.scaleX) * 0.125f;
    w.glow.scaleX += s;
    w.glow.scaleY += s;
}

// One circle in each child's name (the slot's own power and masks), aimed at
// the opponent; the opponent's body is left out while the skip count runs.
void registerAttack(WakeUp& w) {
    FA_DATA* fa = w.fa;
    uint32_t mask = fa->attackMask;
    if (w.skip > 0) {
        mask = kNoBodyMask[w.side];
        --w.skip;
    }
    const PL_DATA* opp = w.pl->opponent;
    const uint16_t dir = uint16_t(opp ? vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff : 0);
    for (FA_REF& ref : w.child) {
        FA_DATA* c = ref.get();
        if (!c) continue;
        c->power = fa->power;
        c->attackId = int16_t(setAttack(c, mask, dir, fa->posX, fa->posY, w.radius));
        c->radius = w.radius;
        c->posX = fa->posX;
        c->posY = fa->posY;
        c->posZ = fa->posZ;
        c->velX = c->velY = 0.0f;
    }
}

// What the children's circles struck last frame: a fighter in the being-hit
// state is struck once only (the body leaves the mask); one that guarded is
// struck again, without damage, every second registration (every fourth in
// stopped or slowed time, but for Zhal's).
void readStrikes(WakeUp& w) {
    for (FA_REF& ref : w.child) {
        const FA_DATA* c = ref.get();
        if (!c) continue;
        const FA_READ r = faRead(c);
        if (r.strike == FA_MET_FIGHTER) {
            w.skip = 0;
            w.fa->attackMask = kNoBodyMask[w.side];
        } else if (r.strike == FA_MET_GUARD) {
            w.fa->power = 0;
            w.skip = ((timeStop == 0 && timeSlow == 0) || w.zhal) ? 1 : 3;
        }
    }
}

void wakeUpAttackSetUp(WakeUp& w) {
    FA_DATA* fa = w.fa;
    PL_DATA* pl = w.pl;
    fa->cls = FA_CLS_SPECIAL;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    fa->targetId = fa->attackId = -1;
    for (FA_REF& ref : w.child) {
        FA_DATA* c = startFA(pl->slots, MV_WAKE_UP_ATTACK, fa->atkKind, fa->power, fa->targetType, fa->attackMask);
        if (!c) continue;
        c->cue = WAKE_UP_CUE_CHARGE;
        c->priv[3] = -1;
        c->targetId = c->attackId = -1;
        ref = FA_REF(c);
    }
    const float at[3] = {pl->posX, pl->posY, pl->posZ};
    for (WakeUpAttackRing& ring : w.ring) {
        EM_ITEM** items[1 + kEchoes] = {&ring.item, &ring.echo[0], &ring.echo[1]};
        for (EM_ITEM** it : items) {
            *it = EMBasicSet(&emCommon, kRingPart, kRingLink);
            if (!*it) continue;
            std::memcpy((*it)->trans, at, sizeof at);
            for (int k = 0; k < 3; ++k) (*it)->rot[k] = (*it)->scale[k] = 0.0f;
            (*it)->alpha = 0;
        }
    }
    if (effectSet(&w.glow, &commonEffectInfo[2], 2, 0)) {  // EF003
        std::memcpy(w.glow.pos, at, sizeof at);
        w.glow.scaleX = w.glow.scaleY = 0.0f;
        w.glowMade = true;
    }
    static constexpr uint8_t kInner[4] = {255, 255, 255, 255}, kOuter[4] = {63, 127, 255, 0};
    static constexpr float kStill[3] = {0.0f, 0.0f, 0.0f};
    w.lines = setLines(at, nullptr, 300.0f, 600.0f, kStill, 360.0f, 20.0f, 70.0f, kInner, kOuter, 32);
    if (w.lines && w.zhal) w.lines->state |= PARTICLE_TIME_STOP | PARTICLE_TIME_SLOW;
    fa->priv[0] = WU_CHARGING;
    w.skip = 0;
}

// The burst at the reversal's cue.
void wakeUpAttackRelease(WakeUp& w) {
    FA_DATA* fa = w.fa;
    endLines(w);
    for (WakeUpAttackRing& ring : w.ring) {
        if (!ring.item) continue;
        std::memcpy(ring.savedRot, ring.item->rot, sizeof ring.savedRot);
        std::memcpy(ring.savedScale, ring.item->scale, sizeof ring.savedScale);
    }
    float root[3] = {w.pl->posX, w.pl->posY, w.pl->posZ};
    if (w.pl->rootPos) std::memcpy(root, w.pl->rootPos, sizeof root);
    static constexpr uint8_t kSpark[4] = {192, 192, 255, 224};
    static constexpr float kStill[3] = {0.0f, 0.0f, 0.0f};
    w.dots = setDots(root, nullptr, 200.0f, w.radius, kStill, 360.0f, -64.0f, kSpark, 64);
    if (w.dots) w.dots->state |= PARTICLE_ONE_SHOT | (w.zhal ? PARTICLE_TIME_STOP | PARTICLE_TIME_SLOW : 0);
    if (w.glowMade) w.glow.alpha = 255;
    fa->priv[0] = WU_EXPANDING;
    fa->priv[1] = fa->priv[3] < 5 ? fa->priv[3] * 2 : 8;
    fa->priv[3] -= 5;
    registerAttack(w);
    soundOnSE(SE_WAKE_UP);
    fa->threat = 2;
}

void fade(WakeUp& w, int timer) {
    w.fa->priv[0] = WU_FADING;
    w.fa->priv[1] = timer;
}

void stepCharging(WakeUp& w) {
    FA_DATA* fa = w.fa;
    easeRings(w, kRingRest, kRingAlpha, true);
    glowTowardRest(w);
    followBursts(w);
    if (w.lines && active(w)) w.lines->keepRadius += (kLinesOuter - w.lines->keepRadius) / 8.0f;
    if (fa->cue == WAKE_UP_CUE_BURST) {
        wakeUpAttackRelease(w);
    } else if (hitInStop(w)) {
        fade(w, kFadeInterrupted);
        endLines(w);
    } else if (!reversing(w.pl)) {
        // The reversal ended (or was broken off) before its cue: the attack
        // fades away instead of holding its slots for the rest of the round.
        fade(w, kFadeAfterHold);
        endLines(w);
    }
}

void stepExpanding(WakeUp& w) {
    FA_DATA* fa = w.fa;
    if (active(w)) fa->priv[1] -= 2;
    easeRings(w, kRingPerRadius * w.radius, kRingAlpha, false);
    glowTowardRest(w);
    echoes(w);
    followBursts(w);
    if (!stopped(w)) registerAttack(w);
    if (fa->priv[1] <= 0) {
        fa->priv[0] = WU_HOLDING;
        fa->priv[1] = fa->priv[3] * 2;
        for (int i = 0; i < kWakeUpAttackRings; ++i) {
            if (!w.ring[i].item) continue;
            w.ring[i].item->rot[1] = w.ring[i].item->rot[2] = kRingHoldTurn[i];
        }
        if (w.glowMade) {
            w.glow.alpha = 255;
            w.glow.scaleX = w.glow.scaleY = kGlowPerRadius * w.radius;
        }
    } else if (hitInStop(w)) {
        fade(w, kFadeInterrupted);
    }
}

void stepHolding(WakeUp& w) {
    FA_DATA* fa = w.fa;
    if (active(w)) fa->priv[1] -= 2;
    followBursts(w);
    if (fa->priv[1] < 0) {
        fade(w, kFadeAfterHold);
        fa->threat = 0;
    } else if (hitInStop(w)) {
        fade(w, kFadeInterrupted);
    } else {
        easeRings(w, kRingPerRadius * w.radius, kRingAlpha, false);
        if (!stopped(w)) registerAttack(w);
        echoes(w);
    }
}

void stepFading(WakeUp& w) {
    FA_DATA* fa = w.fa;
    if (active(w)) {
        fa->priv[1] -= 2;
        if (w.glowMade) w.glow.alpha = int16_t(w.glow.alpha - (w.glow.alpha + 3) / 4);
    }
    easeRings(w, kRingPerRadius * w.radius, 0, false);
    echoes(w);
    followBursts(w);
    if (fa->priv[1] < 0) {
        fa->priv[0] = WU_ENDED;
        for (WakeUpAttackRing& ring : w.ring)
            if (ring.item) EMUnlinkPart(ring.item, kRingLink);
    }
}

void finish(WakeUp& w) {
    for (WakeUpAttackRing& ring : w.ring) {
        EMFree(ring.item);
        for (EM_ITEM* e : ring.echo) EMFree(e);
        ring = WakeUpAttackRing{};
    }
    if (w.glowMade && (w.glow.flags & EFF_IN_USE)) deleteDrawList(&w.glow.head);
    for (FA_REF& ref : w.child)
        if (FA_DATA* c = ref.get()) c->cue = WAKE_UP_CUE_BURST;
    w.fa->threat = 0;
    w.fa->radius = -1.0f;
    EFF_WORK* own[1] = {w.glowMade ? &w.glow : nullptr};
    faWaitUnlinked(own, 1);
}

}  // namespace

void wakeUpAttack(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    if (fa->priv[3] < 0) {
        childMode(fa);
        return;
    }
    WakeUp w;
    w.fa = fa;
    w.pl = pl;
    w.side = pl->side & 1;
    w.zhal = pl->fighter == FT_ZHAL;
    w.radius = float(fa->priv[2]);
    wakeUpAttackSetUp(w);

    for (;;) {
        // The attack stays centred on its owner.
        fa->posX = pl->posX;
        fa->posY = pl->posY;
        fa->posZ = pl->posZ;
        const float at[3] = {fa->posX, fa->posY, fa->posZ};
        for (WakeUpAttackRing& ring : w.ring) {
            if (ring.item) std::memcpy(ring.item->trans, at, sizeof at);
            for (EM_ITEM* e : ring.echo)
                if (e) std::memcpy(e->trans, at, sizeof at);
        }
        if (w.glowMade) std::memcpy(w.glow.pos, at, sizeof at);

        switch (fa->priv[0]) {
        case WU_CHARGING: stepCharging(w); break;
        case WU_EXPANDING: stepExpanding(w); break;
        case WU_HOLDING: stepHolding(w); break;
        case WU_FADING: stepFading(w); break;
        default:
            finish(w);
            return;
        }

        const int32_t state = fa->priv[0];
        const bool stoppedAtYield = stopped(w);
        TSNextProcess(1);
        if (!stoppedAtYield && (state == WU_EXPANDING || state == WU_HOLDING)) readStrikes(w);
    }
}
