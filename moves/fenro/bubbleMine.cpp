// Fenro's bubble mine (row 89): droplets swirl in to his raised hand and a water
// bubble forms there (cue 0); on his release key (cue 1) it floats off toward
// the opponent at 5 a frame on a wavy path (+-100 across, 120 frames a period),
// turning 8 a frame after him while the fighters face each other. Its attack
// circle is 175, its target circle half as large again (the opponent's normal
// shots strike it too). A fighter it touches unguarded is caught and held up
// to 120 frames, bobbing, losing 2 vital and gaining 2 of gauge cap (to 2000) a
// frame; working the lever and the buttons shortens the hold (at least 40
// frames), and a victim drained to 0 takes a finishing blow (power 1, kind 16).
// A guarded contact, the wake-up attack, the end of its 300 frames, a round
// leaving play or Fenro being hit pop it in a small splash; any other shot
// bursts it: a blast (power 120, kind 8) swelling from 175 to 750 that ends
// with its pop, at its first hit on a fighter or after two clashes.
// bubbleMineFlag is set from the end of the waiting guard to the end.
//
// Private words: priv[0] 1 while a fighter is held, priv[1] 1 while a shot's
// blast lives.
//
// A bubble still at his hand when he leaves the bubble action (before the
// release key) stays there, its flag set, until he is hit; the bubble's sprite
// is followed through an EFF_REF, since the pool may hand it out again once its
// pop has ended.
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

BUBBLE_MINE_WORK bubbleMineWork[2];
uint8_t revAnim[64];

namespace {

constexpr float kBubbleMineSpeed = 5.0f;
constexpr float kBubbleMineCircle = 175.0f;
constexpr float kTargetFactor = 1.5f;
constexpr int kBubbleMineFlight = 300;
constexpr int kBubbleMineHold = 120;
constexpr int kBubbleMineDrain = 2;
constexpr int16_t kCapMax = 2000;
constexpr float kBlastMax = 750.0f;
constexpr int kSoundPop = 38, kBubbleMineSoundCatch = 39, kBubbleMineSoundRelease = 40;  // own bank
constexpr float kBubbleMineDeg = 0.01745329252f;
constexpr int kEnvMax = 191;

struct Bubble {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EFF_REF rec;           // the bubble's sprite (hidden until it pops)
    EM_ITEM* item = nullptr;  // the bubble drawn as a model
    float vel[2] = {0, 0};
    float axis[2] = {0, 0};
    double phase = 0.0;
    float wobble = 0.0f;

    void grow(EFF_WORK* e) {
        if (e->scaleX * 5.0f / 32.0f < 0.7f) {
            e->scaleX += 0.1f;
            e->scaleY += 0.1f;
        }
    }
    // The sprite and the model follow the bubble (moving: they also grow,
    // brighten and turn).
    void follow(bool moving, bool growing) {
        if (EFF_WORK* e = rec.get()) {
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            e->pos[2] = 0.0f;
            if (moving) {
                if (growing) grow(e);
                e->alpha = int16_t(std::min(e->alpha + 16, 255));
            }
        }
        if (item) {
            item->trans[0] = fa->posX;
            item->trans[1] = fa->posY;
            if (moving) {
                item->rot[1] += 2.0f;
                item->rot[2] += 1.0f;
                if (item->envAlpha) item->envAlpha = int16_t(std::min(item->envAlpha + 16, kEnvMax));
            }
        }
    }
    void course(uint16_t direction, bool released) {
        float c, s;
        faDirection(direction, &c, &s);
        vel[0] = kBubbleMineSpeed * c;
        vel[1] = kBubbleMineSpeed * s;
        if (released) {
            axis[0] = -s;  // (cos(a + 90), sin(a + 90))
            axis[1] = c;
        } else {
            axis[0] = s;
            axis[1] = -c;
        }
    }
};

void handXY(const PL_DATA* pl, float* p) {
    float h[3];
    faAttackPartPosition(pl, h);
    p[0] = h[0];
    p[1] = h[1];
    p[2] = 0.0f;
}

// A droplet of the splash: row 0, flying at `speed` along g degrees with a
// random rise, moved out by `out` steps.
EFF_WORK* droplet(const FA_DATA* fa, int side, float g, float speed, float zSpeed, int out, bool noFall) {
    EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[0], side, 0);
    if (!e) return nullptr;
    e->flags &= ~EFF_TOWARD;
    const float a = (180.0f - g) * kBubbleMineDeg;
    const float vx = speed * std::cos(a), vy = speed * std::sin(a);
    e->pos[0] = fa->posX + float(out) * vx;
    e->pos[1] = fa->posY + float(out) * vy;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 3.84f;
    e->rot = g + 180.0f;
    effSetWorkF(e, 1, vx);
    effSetWorkF(e, 2, vy);
    effSetWorkF(e, 3, zSpeed);
    e->work[4] = noFall ? 1 : 0;
    e->func = bubbleFx::splashEffFunc;
    return e;
}

float zRule(float s) { return s - float(ksRand() & int(std::trunc(2.0f * s))); }

void gatherDroplet(const PL_DATA* pl, int side, float radius, float step, float angle, uint32_t flags) {
    EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[0], side, flags | EFF_HIDDEN);
    if (!e) return;
    e->flags &= ~EFF_TOWARD;
    e->flags |= EFF_HIDDEN;
    e->scaleX = e->scaleY = 3.2f;
    e->anim[0] = revAnim;
    e->frame = 0;
    e->alpha = 256;
    e->work[0] = reinterpret_cast<uintptr_t>(pl);
    effSetWorkF(e, 1, radius);
    effSetWorkF(e, 2, step);
    effSetWorkF(e, 3, angle);
    e->func = bubbleFx::gatherEffFunc;
}

// Rebuilds revAnim from the first string of row 0; the number of its cells.
int buildRevAnim() {
    const uint8_t* a = fenroEffectInfo[0].anim[0];
    int n = 0;
    if (a)
        while (n < int(sizeof revAnim) - 1 && a[n] < 0x80) ++n;
    for (int i = 0; i < n; ++i) revAnim[i] = a[n - 1 - i];
    revAnim[n] = 0x81;
    return n;
}

}  // namespace

// ---- the callbacks ---------------------------------------------------------------------------

namespace bubbleFx {

void gatherEffFunc(EFF_WORK* e) {
    e->flags &= ~EFF_HIDDEN;
    const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    float hand[3] = {0, 0, 0};
    if (pl) handXY(pl, hand);
    const float r = effWorkF(e, 1), ang = effWorkF(e, 3);
    e->pos[0] = hand[0] + r * std::cos(ang * kBubbleMineDeg);
    e->pos[1] = hand[1] + r * std::sin(ang * kBubbleMineDeg);
    e->pos[2] = 0.0f;
    e->rot = -ang;
    effSetWorkF(e, 1, r - effWorkF(e, 2));
    effSetWorkF(e, 3, ang + float((ksRand() & 3) + 3));
    e->alpha = int16_t(e->alpha - 8);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

void bubbleEffFunc(EFF_WORK* e) {
    auto* item = reinterpret_cast<EM_ITEM*>(e->work[0]);
    const int quarter = (e->age / 32) & 3;
    const float d = (quarter == 0 || quarter == 3) ? 0.003f : -0.003f;
    e->scaleX -= d;
    e->scaleY += d;
    e->rot += d > 0.0f ? 0.25f : -0.25f;
    if (item) {
        item->scale[0] -= d;
        item->scale[1] += d;
    }
}

void splashEffFunc(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->pos[2] += effWorkF(e, 3);
    if (!e->work[4]) effSetWorkF(e, 2, effWorkF(e, 2) - 0.7f);
    e->alpha = int16_t(e->alpha - 4);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

}  // namespace bubbleFx

// ---- the move ---------------------------------------------------------------------------------

namespace {

// One bubble's life: gathered at his hand, sent out, holding a caught
// opponent, popped, and the blast of a burst a shot set off.
struct Mine {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int16_t savedPower = 0;
    float circle = 0.0f;
    int n = 0;
    float gatherStep = 0.0f;
    Bubble B;
    float hand[3] = {0, 0, 0};
    int counter = 0;
    uint16_t lastCue = 0;
    PL_DATA* victim = nullptr;
    float size = 0.0f;  // the pop's droplet spread

    explicit Mine(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1), B{f, f->owner, f->owner->side & 1} {}

    // The droplets start to gather; the bubble (hidden) and its model at his hand.
    void setUp() {
        bubbleMineWork[side].bubbleMineFlag = 1;
        fa->cls = FA_CLS_SPECIAL;
        fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
        fa->posZ = 0.0f;
        savedPower = fa->power;
        fa->power = 0;
        fa->priv[0] = fa->priv[1] = 0;
        n = buildRevAnim();
        gatherStep = 150.0f / float(n > 0 ? n : 1);

        for (int k = 0; k < 8; ++k)
            gatherDroplet(pl, side, float((ksRand() & 0xff) + 73), 0.1f * gatherStep, float(k * 45), 0);

        handXY(pl, hand);
        fa->posX = hand[0];
        fa->posY = hand[1];
        if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[3], side, EFF_DEPTH_CURVE)) {
            e->pos[0] = hand[0];
            e->pos[1] = hand[1];
            e->pos[2] = 0.0f;
            e->scaleX = e->scaleY = 3.2f;
            e->alpha = 0;
            e->func = bubbleFx::bubbleEffFunc;
            e->flags |= EFF_HIDDEN;
            B.rec = EFF_REF(e);
        }
        if (pl->effectModels) {
            EM_DATA* em = pl->effectModels;
            B.item = EMBasicSet(em, 4, EM_NSP | EM_ENV_TRANSLUCENT | EM_OWN_XYZ);
            if (B.item) {
                EMSetEnvItemID(B.item, em->sceneId | 4);
                B.item->envTexture = em->sceneId | 0x7d5;
                B.item->envAlpha = 0;
                for (float& s : B.item->envScale) s = 1.5f;
                for (float& r : B.item->rot) r = 0.0f;
                B.item->trans[0] = hand[0];
                B.item->trans[1] = hand[1];
                B.item->trans[2] = 0.0f;
            }
        }
        if (EFF_WORK* e = B.rec.get()) e->work[0] = reinterpret_cast<uintptr_t>(B.item);
    }

    // At his hand (no cue yet): the bubble gathers its droplets and shows.
    void atHand(bool moving) {
        handXY(pl, hand);
        fa->posX = hand[0];
        fa->posY = hand[1];
        if (moving) {
            if (counter % 2 == 0)
                if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[0], side, 0)) {
                    e->flags &= ~EFF_TOWARD;
                    e->pos[0] = hand[0];
                    e->pos[1] = hand[1];
                    e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 3.2f;
                    e->frame = 20;
                }
            if (counter < n - 15)
                gatherDroplet(pl, side, float((ksRand() & 0x7f) + 137), gatherStep, float(ksRand() % 360), EFF_HIDDEN);
            if (counter > n) {
                if (EFF_WORK* e = B.rec.get()) e->alpha = int16_t(std::min(e->alpha + 16, 255));
                if (B.item) B.item->envAlpha = int16_t(std::min(B.item->envAlpha + 1, kEnvMax));
            }
        }
    }

    // Sent out (cue 1): it drifts along his facing, wobbling across it and
    // turning toward the opponent under auto-rotation; false once its time
    // is up or the round is no longer fought.
    bool sentOut(bool moving) {
        if (lastCue != 1) {
            fa->threat = FA_THREAT_CLOSE;
            fa->rotY = pl->rotY;
            B.course(fa->rotY, true);
            B.wobble = 0.0f;
            B.phase = 0.0;
            circle = kBubbleMineCircle;
            counter = 0;
            if (EFF_WORK* e = B.rec.get()) e->alpha = 255;
            if (B.item) B.item->envAlpha = kEnvMax;
            plSound(pl, kBubbleMineSoundRelease, 0);
        }
        const PL_DATA* opp = pl->opponent;
        if (autoRotateFlag && opp) {
            const uint16_t b = faDirectionTo(fa, opp->posX, opp->posY);
            if (fa->rotY != b) {
                const int D = (int(b) - int(fa->rotY)) & 0xfff;
                if (D > 8 && D < 2048)
                    fa->rotY = uint16_t((fa->rotY + 8) & 0xfff);
                else if (D >= 2048 && D < 4088)
                    fa->rotY = uint16_t((fa->rotY - 8) & 0xfff);
                else
                    fa->rotY = b;
                B.course(fa->rotY, false);
            }
        }
        if (moving) {
            fa->posX -= B.wobble * B.axis[0];
            fa->posY -= B.wobble * B.axis[1];
            B.phase += 0.0523598775;
            B.wobble = float(100.0 * std::sin(B.phase));
            fa->posX += B.wobble * B.axis[0];
            fa->posY += B.wobble * B.axis[1];
            if (EFF_WORK* e = B.rec.get()) B.grow(e);
        }
        return !(counter > kBubbleMineFlight || playFlag != 1);
    }

    // The flight and the charge; true when it has caught a fighter (then held),
    // false when it is to pop.
    bool fly() {
        for (;;) {
            const bool moving = !(timeSlow & 1);
            if (fa->cue == 0) {
                atHand(moving);
            } else if (fa->cue == 1) {
                if (!sentOut(moving)) return false;
            }
            if (moving) {
                fa->posX += B.vel[0];
                fa->posY += B.vel[1];
            }
            B.follow(moving, false);
            fa->radius = circle > 0.0f ? circle : -1.0f;
            if (circle > 0.0f) {
                fa->attackId =
                    int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, circle));
                fa->targetId = int16_t(
                    setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, circle * kTargetFactor));
            } else {
                fa->targetId = fa->attackId = -1;
            }
            if (moving) ++counter;
            lastCue = fa->cue;
            TSNextProcess(1);
            if (circle > 0.0f) {
                const FA_READ r = faRead(fa);
                if (r.strike == FA_MET_FIGHTER) {
                    fa->priv[0] = 1;
                    victim = r.struck;
                    plSound(pl, kBubbleMineSoundCatch, 0);
                    return true;
                }
                if (r.strike == FA_MET_GUARD) return false;
                if (fa->status & FA_ST_HIT) {
                    if (const FA_DATA* by = faStriker(fa)) {
                        shotOutSel(fa);
                        if (by->move != MV_WAKE_UP_ATTACK) {
                            fa->priv[1] = 1;
                            fa->atkKind = DAM_BLOW2;
                            fa->power = savedPower;
                        }
                        return false;
                    }
                    fa->status &= ~FA_ST_HIT;
                }
            }
            while (timeStop) TSNextProcess(1);
            if (faOwnerHit(fa)) return false;
        }
    }

    // The hold: the caught fighter floats in the bubble, drained of vitality
    // into his gauge's cap, until he struggles free, the hold runs out or he
    // is knocked out (a final blow).
    void hold() {
        fa->threat = FA_THREAT_NONE;
        fa->targetId = fa->attackId = -1;
        B.wobble = 0.0f;
        B.phase = 0.0;
        float off[2] = {fa->posX - victim->posX, fa->posY - victim->posY};
        int left = kBubbleMineHold;
        while (playFlag == 1 && left > 0) {
            if (victim->damKind != DAM_BUBBLE && victim->damKind != DAM_BUBBLE_BACK) break;
            const bool moving = !(timeSlow & 1);
            if (moving) {
                int c = kBubbleMineDrain;
                for (int h = 0; h < victim->scaledHits && c * 3 / 10 > 0; ++h) c -= c * 3 / 10;
                victim->vital = int16_t(std::max(victim->vital - c, 0));
                victim->gaugeCap = int16_t(std::min(victim->gaugeCap + c, int(kCapMax)));
                if ((victim->padLevel & PAD_LEVER) && (victim->padLevel & PAD_LEVER) != (victim->padOld & PAD_LEVER))
                    --left;
                if ((victim->padLevel & PAD_BUTTONS) &&
                    (victim->padLevel & PAD_BUTTONS) != (victim->padOld & PAD_BUTTONS))
                    --left;
                victim->posY -= B.wobble;
                B.phase += 0.02617993875;
                B.wobble = float(100.0 * std::sin(B.phase));
                victim->posY += B.wobble;
                off[0] *= 0.9f;
                off[1] *= 0.9f;
                fa->posX = victim->posX + off[0];
                fa->posY = victim->posY + off[1];
            }
            B.follow(moving, true);
            if (victim->vital == 0) {
                fa->power = 1;
                fa->atkKind = DAM_BLOW6;
                fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t((victim->rotY + 2048) & 0xfff),
                                                 victim->posX, victim->posY, 100.0f));
            } else {
                fa->attackId = -1;
            }
            if (moving) --left;
            TSNextProcess(1);
            while (timeStop) TSNextProcess(1);
        }
        fa->priv[0] = 0;
    }

    // The pop: the sprite shows its burst, droplets fly; whether a shot's
    // burst blasts on.
    bool pop() {
        fa->targetId = fa->attackId = -1;
        const bool blasts = fa->priv[1] == 1 && B.rec.get();
        if (!blasts) fa->priv[1] = 0;
        EFF_WORK* burst = B.rec.get();
        if (burst) {
            EffectChange(burst, &fenroEffectInfo[11], side);
            burst->func = nullptr;
            burst->flags &= ~EFF_HIDDEN;
        }
        B.rec = EFF_REF(burst && (burst->flags & EFF_IN_USE) ? burst : nullptr);
        plSound(pl, kSoundPop, 0);
        if (B.item) {
            EMFree(B.item);
            B.item = nullptr;
        }
        size = (1.5f * float(fa->priv[1]) + 1.0f) * 15.0f;
        for (int k = 11; k >= 0; --k) {
            const float g = 30.0f * float(k);
            const float z = zRule(size);
            const int out = (ksRand() & 7) + 3;
            if (EFF_WORK* e = droplet(fa, side, g, size, z, out, fa->priv[1] != 0))
                if (k % 2 == 0) e->frame = 4;
            if (fa->priv[1] == 1) {
                const float z2 = zRule(size);
                const int out2 = (ksRand() & 3) * 2;
                if (EFF_WORK* e = droplet(fa, side, g + 15.0f, 0.8f * size, z2, out2, false)) {
                    changeAnimPat(e, 5);
                    e->frame = uint16_t(ksRand() & 7);
                }
            }
        }
        return blasts;
    }

    // The blast of a shot's burst: a ring of water grows to 750, rippling,
    // until it strikes a fighter, meets two specials or its sprite ends.
    void blast() {
        fa->threat = FA_THREAT_CLOSE;
        counter = 0;
        float radius = kBubbleMineCircle;
        fa->status &= ~FA_ST_HIT;
        int clashes = 0, extra = 0;
        static const uint8_t kRing[2][3] = {{0, 140, 222}, {111, 166, 252}};
        while (fa->priv[1] == 1 && B.rec.get()) {
            const bool moving = !(timeSlow & 1);
            if (moving) {
                if (extra < 4) {
                    ++extra;
                    const float g = float(ksRand() % 12) * 30.0f;
                    const float z = zRule(size);
                    const int out = (ksRand() & 3) * 2;
                    if (EFF_WORK* e = droplet(fa, side, g, 0.5f * size, z, out, false)) {
                        changeAnimPat(e, 6);
                        e->frame = uint16_t(ksRand() & 7);
                    }
                }
                radius = std::min(radius + 50.0f, kBlastMax);
                if (counter % 8 == 0)
                    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[14], 2, 0)) {
                        e->flags &= ~EFF_TOWARD;
                        e->pos[0] = fa->posX;
                        e->pos[1] = fa->posY;
                        e->pos[2] = 0.0f;
                        e->scaleX = e->scaleY = 3.84f;
                        for (auto& c : e->color) {
                            c[0] = kRing[side][0];
                            c[1] = kRing[side][1];
                            c[2] = kRing[side][2];
                        }
                        effSetWorkF(e, 1, 0.5f);
                        effSetWorkF(e, 3, 0.0f);
                        e->work[4] = uint16_t(int16_t(-16));
                        e->func = timeFadeEffect;
                    }
            }
            const PL_DATA* opp = pl->opponent;
            if (opp) fa->rotY = faDirectionTo(fa, opp->posX, opp->posY);
            faRegister(fa, radius);
            if (moving) ++counter;
            TSNextProcess(1);
            if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                const auto* who = static_cast<const PL_DATA*>(h->target);
                if (who && who->side < 2) {
                    fa->priv[1] = 0;
                    damageEffect2(pl);
                } else if (who) {
                    fa->status &= ~FA_ST_HIT;
                    if (static_cast<const FA_DATA*>(h->target)->cls > 2) ++clashes;
                }
            }
            if (fa->status & FA_ST_HIT) {
                if (const FA_DATA* by = faStriker(fa); by && by->cls > 2) ++clashes;
                fa->status &= ~FA_ST_HIT;
            }
            if (clashes >= 2) fa->priv[1] = 0;
            while (timeStop) TSNextProcess(1);
        }
        fa->priv[1] = 0;
    }
};

}  // namespace

void bubbleMine(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faStartupGuard(fa, 0, -1, 3, true)) return;
    Mine m(fa);
    m.setUp();
    if (m.fly() && m.victim) m.hold();
    if (m.pop()) m.blast();

    fa->threat = FA_THREAT_NONE;
    fa->targetId = fa->attackId = -1;
    fa->radius = -1.0f;
    bubbleMineWork[m.side].bubbleMineFlag = 0;
    TSNextProcess(1);
    TSNextProcess(1);
}
