// Ondrei's prisms: the prism reflecter (row 31) and the reflecter dash (row 32).
// A glow gathers on him (PRISM_GATHERING), the prism slides out along his
// facing, slowing (PRISM_SLIDING), and settles (PRISM_SETTLED) as a spinning
// crystal. It has no circles of its
// own: it relays his seeker rays. A settled prism that no ray holds breaks after
// its life (counted fight frames only) or when a sudden-death round is settled;
// a ray that strikes it (PRISM_STRUCK, written by the ray) makes it fire on: the
// reflecter one ray 10 counted frames later (mode 2: the farthest other prism,
// else the opponent), the dash nine rays from its 10th frame, every third, the
// first at the opponent and each next 45 degrees on. Then it breaks
// (PRISM_BREAKING) and fades (PRISM_FADING) for 16 counted frames.
//
// The ray that reserved or struck the prism is seekerRayWork's FA_REF (see
// Seekray.cpp): a reservation whose ray has ended reads as released, so the
// prism expires as usual. Unlike the common move frame: PRISM_STRUCK with no
// ray recorded is taken as the break; the fading prism shows steadily.
#include <cmath>

#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/world.h"

PRISM_REFLECTER_WORK prismReflecterWork[2];
REFLECTER_DASH_WORK reflecterDashWork[2];

namespace {

constexpr float kReflectPi = 3.14159265358979f;
constexpr int kGlowRow = 3, kReflectFlashRow = 2, kStrikeRow = 4,
              kReflectSparkleRow = 14;  // EF704, EF703, EF705, EF715
constexpr float kReflectGlowScale = 12.8f, kLaunchFlashScale = 1.28f, kStrikeScale = 4.48f,
                kReflectSparkleScale = 1.28f;
constexpr int kGlowAlphaStep = 32;
constexpr int kModelAlphaStep = 8, kModelAlpha = 127;
constexpr uint32_t kReflectModelLink = EM_OWN_XYZ | EM_TRANSLUCENT;
constexpr int kStartFrames = 4;
constexpr uint32_t kReflectFadeFrames = 15;  // the move ends once the fade count passes this
constexpr uint32_t kRefire = 10;             // counted frames from the strike to the first ray
constexpr int kReflectFanStep = 3, kFanShots = 9, kFanTurn = 512;
constexpr int kSoundSet = 40, kReflectSoundLaunch = 42;
constexpr int kSparkles = 6;
constexpr float kSparkleRadius = 500.0f, kSparkleInward = 25.0f;
constexpr int kSparkleTurn = 10, kSparkleLife = 15;
constexpr int32_t kRefireMode = 2, kFanMode = 0;

struct VARIANT {
    bool dash;
    int part;            // of his effect-model set
    float glowShrink;    // a counted frame
    float speed;         // at the launch
    float loss;          // of the speed a counted frame
    uint32_t life;       // counted fight frames once settled
    float spin[3];       // degrees a counted frame about x, y, z
    float breakScale;    // of the break flash
};

constexpr VARIANT kReflecter = {false, 1, 0.4f, 75.0f, 0.05f, 1500, {2.10938f, 0.703125f, 0.351563f}, 1.92f};
constexpr VARIANT kDash = {true, 2, 0.3f, 50.0f, 0.10f, 900, {0.351563f, 2.10938f, 0.703125f}, 1.28f};

int reflectSlotIndexOf(const FA_DATA* fa) {
    for (const FA_DATA* base : {fa1data, fa2data})
        if (fa >= base && fa < base + FA_SLOT_NUM) return int(fa - base);
    return -1;
}

// A flash of EF703 that grows and fades by itself.
void fadingFlash(int side, float x, float y, float scale) {
    EFF_WORK* e = effectSet(nullptr, &ondreiEffectInfo[kReflectFlashRow], side, 0);
    if (!e) return;
    e->pos[0] = x;
    e->pos[1] = y;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = scale;
    e->func = timeFadeEffect;
    effSetWorkF(e, 1, 0.1f);
    effSetWorkF(e, 3, 5.0f);
    e->work[4] = uint16_t(int16_t(-16));
}

// One prism: its model and glow, the strike flash, and what it took of the
// ray that struck it (to fire its own rays with).
struct Prism {
    FA_DATA* fa;
    PL_DATA* pl;
    const VARIANT& v;
    int index;
    int side;
    EM_ITEM* model = nullptr;
    EFF_REF glow;
    EFF_WORK strike{};
    uint32_t counter = 0;
    bool settled = false, counted = false;
    FA_DATA* takenSlots = nullptr;
    int32_t takenAtk = 0, takenPower = 0;
    uint32_t takenTarget = 0, takenMask = 0;
    int shots = 0;
    uint16_t base = 0;
    bool goOn = false, ended = false;

    Prism(FA_DATA* f, const VARIANT& variant, int i)
        : fa(f), pl(f->owner), v(variant), index(i), side(f->owner->side & 1) {}

    // Its model (not yet drawn) and the glow at his feet; the dash prism's
    // sparkles.
    void setUp() {
        faSetUp(fa);
        fa->priv[0] = fa->cue;
        fa->priv[2] |= PRISM_RESERVED;
        seekerRayWork[side].ray[index] = nullptr;

        model = pl->effectModels ? EMSearch(pl->effectModels) : nullptr;
        if (model) {
            EMSetItem(model, v.part);
            model->trans[0] = fa->posX;
            model->trans[1] = fa->posY;
            model->trans[2] = 0.0f;
            for (float& r : model->rot) r = 0.0f;
            for (float& s : model->scale) s = 1.0f;
            model->alpha = 0;
        }
        glow = effectSet(nullptr, &ondreiEffectInfo[kGlowRow], side, EFF_AWAY);
        if (EFF_WORK* g = glow.get()) {
            g->pos[0] = pl->posX;
            g->pos[1] = pl->posY;
            g->pos[2] = 0.0f;
            g->scaleX = g->scaleY = kReflectGlowScale;
            g->alpha = 0;
        }
        if (v.dash)
            for (int i = 0; i < kSparkles; ++i) {
                EFF_WORK* e = effectSet(nullptr, &ondreiEffectInfo[kReflectSparkleRow], side, EFF_HIDDEN);
                if (!e) break;
                e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = kReflectSparkleScale;
                e->func = kirakiraFunc;
                faEffSlotSet(e, 0, fa);
                e->work[2] = uintptr_t(i);
                effSetWorkF(e, 3, kSparkleRadius);
                e->work[4] = 0;
            }
        plSound(pl, kSoundSet, 0);
    }

    void deleteStrike() {
        if ((strike.flags & EFF_IN_USE) && !(strike.flags & EFF_FREEING)) deleteDrawList(&strike.head);
    }
    bool fire(int32_t mode, bool aimed, uint16_t dir) {
        if (!takenSlots) return false;
        FA_DATA* ray = startFA(takenSlots, MV_SEEKER_RAY, takenAtk, takenPower, takenTarget, takenMask);
        if (!ray) return false;
        ray->cue = RAY_FIRING;
        ray->posX = fa->posX;
        ray->posY = fa->posY;
        ray->priv[0] = mode;
        ray->priv[3] = 0;
        if (aimed) ray->rotY = uint16_t(dir & 0xfff);
        return true;
    }

    // Gathering at his feet (the glow shrinking onto it), then sliding out
    // along his facing; a hit on him or a lost cast ends it.
    void gatherAndSlide(bool first, bool moving) {
        EFF_WORK* g = glow.get();
        if (fa->cue == PRISM_GATHERING) {
            fa->posX = pl->posX;
            fa->posY = pl->posY;
            if (g && moving) {
                g->alpha = int16_t(std::min(255, g->alpha + kGlowAlphaStep));
                if (g->scaleX > 0.0f) {
                    g->scaleX -= v.glowShrink;
                    g->scaleY -= v.glowShrink;
                }
                if (g->scaleX <= 0.0f) g->scaleX = g->scaleY = 0.0f;
            }
        } else {
            if (first) {
                fadingFlash(side, pl->posX, pl->posY, kLaunchFlashScale);
                faDirection(pl->rotY, &fa->velX, &fa->velY);
                fa->velX *= v.speed;
                fa->velY *= v.speed;
                plSound(pl, kReflectSoundLaunch, 0);
            }
            if (moving) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                fa->velX -= fa->velX * v.loss;
                fa->velY -= fa->velY * v.loss;
            }
        }
        if (g) {
            g->pos[0] = fa->posX;
            g->pos[1] = fa->posY;
        }
        // Hit before it settles: it vanishes.
        if (faOwnerHit(fa)) {
            if (g) deleteDrawList(&g->head);
            ended = true;
        }
    }

    // Settled: the model shows and counts among his prisms; it stands until
    // its life is spent (or the round is over) with no ray on it.
    void settle(bool first, bool moving) {
        if (first && !settled) {
            settled = true;
            if (model) {
                model->trans[0] = fa->posX;
                model->trans[1] = fa->posY;
                EMLinkPart(model, kReflectModelLink);
            }
            if (EFF_WORK* g = glow.get()) effectToEndAnimation(g);
            fa->priv[2] &= ~PRISM_RESERVED;
            if (v.dash) {
                reflecterDashWork[side].reflecterDashFlag = 1;
            } else {
                ++prismReflecterWork[side].prismNum;
                counted = true;
            }
            counter = 0;
            return;
        }
        if (model && moving) model->alpha = int16_t(std::min(kModelAlpha, model->alpha + kModelAlphaStep));
        if ((fa->priv[2] & PRISM_RESERVED) && !prismRayOf(fa)) fa->priv[2] &= ~PRISM_RESERVED;
        if (!(fa->priv[2] & PRISM_RESERVED) && (counter > v.life || faRoundOver())) {
            fa->cue = PRISM_BREAKING;
            fa->priv[2] |= PRISM_RESERVED;
        }
        if (moving && playFlag == 1) ++counter;
    }

    // The break: it leaves his count and flashes, then fades (the plain prism
    // at once).
    void breakUp() {
        deleteStrike();
        counter = 0;
        if (counted) {
            if (prismReflecterWork[side].prismNum > 0) --prismReflecterWork[side].prismNum;
            counted = false;
        }
        if (model) fadingFlash(side, model->trans[0], model->trans[1], v.breakScale);
        fa->cue = PRISM_FADING;
        fa->priv[2] |= PRISM_RESERVED;
        goOn = !v.dash;
    }

    // Struck by a ray: it flashes and takes the ray's make to fire its own.
    void struck() {
        if (FA_DATA* ray = prismRayOf(fa)) {
            if (effectSet(&strike, &ondreiEffectInfo[kStrikeRow], side, 0)) {
                strike.pos[0] = fa->posX;
                strike.pos[1] = fa->posY;
                strike.pos[2] = 0.0f;
                strike.scaleX = strike.scaleY = kStrikeScale;
            }
            takenSlots = ray->owner ? ray->owner->slots : nullptr;
            takenAtk = ray->atkKind;
            takenPower = ray->power;
            takenTarget = ray->targetType;
            takenMask = ray->attackMask;
            fa->cue = PRISM_REFIRING;
            counter = 0;
        } else {
            fa->cue = PRISM_BREAKING;  // struck by no ray: it breaks
        }
        goOn = true;
    }

    // Refiring: the plain prism sends one ray on; the dash prism fans nine at
    // the opponent. Then it breaks.
    void refire(bool moving) {
        if (!v.dash) {
            if (counter == kRefire) {
                fire(kRefireMode, false, 0);
                fa->cue = PRISM_BREAKING;
                goOn = true;
                return;
            }
        } else if (moving && counter >= kRefire && (counter - kRefire) % kReflectFanStep == 0) {
            uint16_t dir;
            if (shots == 0) {
                const PL_DATA* o = pl->opponent;
                base = o ? faDirectionTo(fa, o->posX, o->posY) : pl->rotY;
                dir = base;
            } else {
                dir = uint16_t(base - kFanTurn * shots);
            }
            if (fire(kFanMode, true, dir)) ++shots;
            if (shots >= kFanShots) {
                fa->cue = PRISM_BREAKING;
                goOn = true;
                return;
            }
        }
        if (moving) ++counter;
    }

    // One pass over the cue; goOn asks for another pass in the same frame.
    void pass(bool moving) {
        goOn = false;
        const bool first = fa->cue != uint16_t(fa->priv[0]);
        switch (fa->cue) {
        case PRISM_GATHERING:
        case PRISM_SLIDING: gatherAndSlide(first, moving); break;
        case PRISM_SETTLED: settle(first, moving); break;
        case PRISM_BREAKING: breakUp(); break;
        case PRISM_FADING:
            if (moving && ++counter > kReflectFadeFrames) ended = true;
            break;
        case PRISM_STRUCK: struck(); break;
        case PRISM_REFIRING: refire(moving); break;
        default:  // a cue no one writes: as the break
            fa->cue = PRISM_BREAKING;
            goOn = true;
            break;
        }
    }

    // The tail: the spin, and no model in views 5 and 6.
    void spin(bool moving) {
        if (!model || !settled) return;
        if (moving)
            for (int k = 0; k < 3; ++k) model->rot[k] += v.spin[k];
        if (viewNumber == 5 || viewNumber == 6)
            EMUnlinkPart(model, kReflectModelLink);
        else
            EMLinkPart(model, kReflectModelLink);
    }
};

void prismMove(FA_DATA* fa, const VARIANT& v) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    const int index = reflectSlotIndexOf(fa);
    if (!pl || index < 0) return;

    // The waiting guard: four counted frames while he stays in a special action.
    for (int counted = 0; counted < kStartFrames;) {
        if (pl->action < ACT_SPECIAL1) return;
        faYield();
        if (!(timeSlow & 1)) ++counted;
    }

    Prism p(fa, v, index);
    p.setUp();
    EFF_WORK* own[1] = {&p.strike};

    while (!p.ended) {
        const bool moving = !(timeSlow & 1);
        p.goOn = true;
        while (p.goOn && !p.ended) p.pass(moving);
        if (p.ended) break;
        p.spin(moving);
        fa->priv[0] = fa->cue;
        faYield();
    }

    const int side = p.side;
    if (p.model) EMFree(p.model);
    if (p.counted && prismReflecterWork[side].prismNum > 0) --prismReflecterWork[side].prismNum;
    if (v.dash) reflecterDashWork[side].reflecterDashFlag = 0;
    seekerRayWork[side].ray[index] = nullptr;
    faReleaseOwn(own, 1);
}

}  // namespace

void kirakiraFunc(EFF_WORK* e) {
    const FA_DATA* fa = faEffSlot(e, 0);
    const PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || e->age > kSparkleLife) {
        deleteDrawList(&e->head);
        return;
    }
    e->flags &= ~EFF_HIDDEN;
    e->rot = float(ksRand() % 360);
    e->alpha = int16_t(((ksRand() & 7) + 1) * 31);
    const float a0 = (180.0f - 60.0f * float(e->work[2])) * kReflectPi / 180.0f;
    const float r = effWorkF(e, 3);
    const float px = r * std::cos(a0), py = r * std::sin(a0);
    const float t = float(int32_t(e->work[4])) * kReflectPi / 180.0f;
    e->pos[0] = pl->posX + px * std::cos(t) - py * std::sin(t);
    e->pos[1] = pl->posY + px * std::sin(t) + py * std::cos(t);
    e->pos[2] = 0.0f;
    effSetWorkF(e, 3, r - kSparkleInward);
    e->work[4] = uintptr_t(int32_t(e->work[4]) + kSparkleTurn);
}

void prismReflecter(FA_DATA* fa) { prismMove(fa, kReflecter); }

void reflecterDash(FA_DATA* fa) { prismMove(fa, kDash); }
