// Fenro's aqua gimlet (rows 82 and 83): while he winds up, a funnel of
// droplets swirls in about his aim towards his hand (an inner ring of eight
// looping sprites and an outer ring of eight cycling droplets, spiralling in by
// 35 and turning 12 degrees a counted frame, respawning at the rim); each of
// his thrust cues 1 to 3 shoots a drill of water (a child slot, row 83) along
// the aim, cue 4 winds the swirl down, longer after more thrusts.
//
// A drill is two items of his effect-model set: a pivot at his hand and the
// spinning drill (part 1) under it, growing on 7 counted frames to 7/8 of
// {3, 6, 9} x 2.5 x 2.5 (735, 1470, 2205 long), out until 20 counted frames have
// passed, then shrinking over 14. It strikes along a line of up to three
// circles of 130, 390 apart from its tip (gimletAttack), throws droplets every
// other counted frame and four mist sprites; its first fighter struck (guarded
// too) gets his water hit and ends its circles, and a struck target ends them
// without a clash effect.
//
// Neither slot waits out a time stop: both yield frame by frame and skip their
// updates on stopped and slowed frames alike.
//
// Mother's private words: priv[0] its state (0 charging, 1 winding down, 2
// done), which his thrust action reads before cueing; priv[1] and priv[2] the
// wind-down counters; priv[3] the thrust cues taken. Child's: priv[0] its state
// (0 out, 1 shrinking, 2 waiting for its mist), priv[1] the thrust index.
//
// Charging, the mother winds down only on cue 4 or a hit on him, whatever
// action he is in; a drill reads his hand from its owner every frame.
#include <cmath>
#include <cstdint>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kAquaGimletUnit = 0.087890625f;  // degrees per 12-bit unit
constexpr float kAquaGimletRad = 0.01745328f;
constexpr float kAquaGimletHalfPi = 1.570795f;
constexpr int kAquaGimletRing = 8;
constexpr int kAquaGimletMaxTurn = 400;  // the AUTO aim's reach either side of his facing
constexpr int kSoundDrill = 43;          // own bank
constexpr float kLengthUnit = 280.0f;    // drill length per unit of x-scale
constexpr float kAquaGimletCircle = 130.0f;
constexpr int kMist = 4;
constexpr uint32_t kDrillFlags = EM_NSP | EM_NO_SHADING | EM_TRANSLUCENT | EM_OWN_XYZ;
constexpr int kDrillPart = 1;

enum : int32_t { kOut = 0, kShrinking = 1, kMistOnly = 2 };

// One swirl sprite.
struct SWIRL {
    EFF_REF e;
    float angle, radius, size;
    int16_t alpha;
    int cell;  // outer ring: its forced animation cell
};

// The aim toward the opponent from `from`, held within kAquaGimletMaxTurn of his facing.
uint16_t autoAim(const PL_DATA* pl, const float* from) {
    const PL_DATA* opp = pl->opponent;
    if (!opp) return pl->rotY;
    const int aim = vecAcchi2Kocchi(from[0], from[1], opp->posX, opp->posY);
    const int d = (aim - int(pl->rotY)) & 0xfff;
    if (d > kAquaGimletMaxTurn && d < 2048) return uint16_t((pl->rotY + kAquaGimletMaxTurn) & 0xfff);
    if (d >= 2048 && d < 4096 - kAquaGimletMaxTurn) return uint16_t((pl->rotY - kAquaGimletMaxTurn) & 0xfff);
    return uint16_t(aim & 0xfff);
}

float drillDepthShrink(float depth) { return setReduceRate(depth); }

}  // namespace

// The aim frame of the gimlet and the splash about `centre`: turned about z by -a, then about x by +a
// (bit 0x800 set) or -a.
void pushAimFrame(const float* centre, uint16_t rotY) {
    const float a = float(rotY & 0xfff) * kAquaGimletUnit;
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(centre[0], centre[1], centre[2]);
    NgrRotateZf(-a);
    NgrRotateXf((rotY & 0x800) ? a : -a);
}

float setReduceRate(float depth) {
    const float t = depth - 0.0085f;
    if (t <= 0.0f) return 1.0f;
    const float r = 1.0f - 120.0f * t;
    return r < 0.7f ? 0.7f : r;
}

void gimletAttack(FA_DATA* fa, const float* base, float ra, float rt) {
    if (!fa || fa->threat == 0 || timeStop) return;
    const float d = getDistance2D(base[0], base[1], fa->posX, fa->posY);
    float q = ra != 0.0f ? d / (3.0f * ra) : 0.0f;
    if (q == 0.0f) q = 1.0f;
    const int m = int(q);
    const float sx = (base[0] - fa->posX) / q, sy = (base[1] - fa->posY) / q;
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, rt));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, ra));
    fa->radius = ra;
    for (int k = 1; k <= m && k <= 2; ++k) {
        const float x = fa->posX + sx * float(k), y = fa->posY + sy * float(k);
        addTarget(uint16_t(fa->targetId), x, y, rt);
        addAttack(uint16_t(fa->attackId), x, y, ra);
    }
}

namespace {

// The two rings of swirls made at his hand: the inner of spray, the outer of
// droplets.
void makeSwirls(SWIRL* inner, SWIRL* outer, int side, const float* hand) {
    for (int i = 0; i < kAquaGimletRing; ++i) {
        const int k = (3 * i) % kAquaGimletRing;
        SWIRL& a = inner[i];
        SWIRL& b = outer[i];
        a.angle = b.angle = 45.0f * float(i);
        a.radius = 400.0f + 70.0f * float(k);
        a.size = float(8 - k) * 0.0125f;
        a.alpha = int16_t(8 * (8 - k));
        a.cell = -1;
        b.radius = 400.0f + 140.0f * float(k);
        b.size = float(8 - k) * 0.025f + 0.4f;
        b.alpha = int16_t(8 * (8 - k) + 64);
        b.cell = (8 * i) % 20;
        for (SWIRL* s : {&a, &b}) {
            const EFFECT_INFO* row = s == &a ? &fenroEffectInfo[3] : &fenroEffectInfo[0];
            const uint32_t hidden = (s == &a && i < 4) ? uint32_t(EFF_HIDDEN) : 0u;
            if (EFF_WORK* e = effectSet(nullptr, row, side, EFF_TOWARD | hidden)) {
                for (int c = 0; c < 3; ++c) e->pos[c] = hand[c];
                e->scaleX = e->scaleY = 2.56f;
                s->e = e;
            }
        }
    }
}

// A counted frame of the swirls: charging, both rings close in and grow;
// winding down, the inner one closes and fades, the outer one turns on.
void turnSwirls(FA_DATA* fa, SWIRL* inner, SWIRL* outer, bool charging) {
    if (charging) {
        for (SWIRL* ring : {inner, outer})
            for (int i = 0; i < kAquaGimletRing; ++i) {
                SWIRL& s = ring[i];
                s.radius -= 35.0f;
                s.size += 0.0125f;
                s.angle -= 12.0f;
                s.alpha = int16_t(s.alpha + 4 > 128 ? 128 : s.alpha + 4);
                if (ring == outer && ++s.cell >= 20) s.cell = 0;
            }
        return;
    }
    fa->priv[1] -= 2;
    fa->priv[2] -= 2;
    for (int i = 0; i < kAquaGimletRing; ++i) {
        SWIRL& s = inner[i];
        s.radius = s.radius - 35.0f < 0.0f ? 0.0f : s.radius - 35.0f;
        s.angle -= 12.0f;
        if (fa->priv[2] < 0) {
            s.size += 0.0125f;
            s.alpha = int16_t(s.alpha - (s.alpha >> 2));
        }
    }
    for (int i = 0; i < kAquaGimletRing; ++i) {
        SWIRL& s = outer[i];
        s.angle -= 12.0f;
        ++s.cell;
        if (fa->priv[1] > 0 && s.cell >= 20) s.cell = 0;
    }
}

// The rings placed about the aim at the centre; the number of swirls gone or
// hidden.
int placeSwirls(const FA_DATA* fa, SWIRL* inner, SWIRL* outer, const float* centre, bool charging) {
    pushAimFrame(centre, fa->rotY);
    int gone = 0;
    for (int i = 0; i < kAquaGimletRing; ++i) {
        SWIRL& s = inner[i];
        EFF_WORK* e = s.e.get();
        if (!e) {
            ++gone;
            continue;
        }
        if (s.radius <= 120.0f) {
            s.radius = 400.0f;
            s.size = 0.4f;
            s.angle += 48.0f;
            s.alpha = 64;
            if (charging || fa->priv[1] > 0)
                e->flags &= ~EFF_HIDDEN;
            else
                e->flags |= EFF_HIDDEN;
        }
        if (e->flags & EFF_HIDDEN) ++gone;
        const float r = setReduceRate(e->head.depth);
        const float th = (180.0f - s.angle) * kAquaGimletRad;
        setSLoneEff(e, -kAquaGimletHalfPi, th, th + kAquaGimletHalfPi, 0.0f, s.radius, s.radius, -1, s.alpha,
                    s.size * r, s.size * r);
        e->rot = s.angle;
    }
    for (int i = 0; i < kAquaGimletRing; ++i) {
        SWIRL& s = outer[i];
        EFF_WORK* e = s.e.get();
        if (!e) {
            s.e = nullptr;
            ++gone;
            continue;
        }
        if (charging && s.radius <= 400.0f) {
            s.radius = 680.0f;
            s.size = 0.6f;
            s.angle += 48.0f;
            s.alpha = 64;
            e->flags &= ~EFF_HIDDEN;
        }
        if (e->flags & EFF_HIDDEN) ++gone;
        const float r = setReduceRate(e->head.depth);
        const float th = (180.0f - s.angle) * kAquaGimletRad;
        // Past its last cell the droplet runs out its own animation and goes.
        const int16_t cell = int16_t(s.cell < 24 ? s.cell : -1);
        setSLoneEff(e, -kAquaGimletHalfPi, th, th + kAquaGimletHalfPi, -128.0f, s.radius, s.radius, cell, s.alpha,
                    s.size * r, s.size * r);
    }
    NgrPopMatrix();
    return gone;
}

}  // namespace

void aquaGimletMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;

    float hand[3];
    faAttackPartPosition(pl, hand);
    SWIRL inner[kAquaGimletRing], outer[kAquaGimletRing];
    makeSwirls(inner, outer, side, hand);
    fa->priv[0] = GIMLET_CHARGING;
    fa->priv[3] = 0;
    uint16_t lastCue = fa->cue;
    float centre[3] = {hand[0], hand[1], hand[2]};

    for (;;) {
        const bool moving = faMovingFrame();
        faAttackPartPosition(pl, hand);
        if (lastCue == 0) {
            if (pl->ctrlMode == 1) fa->rotY = autoAim(pl, hand);
            else fa->rotY = pl->rotY;
        }
        if (fa->priv[0] == GIMLET_DONE) return;
        const bool charging = fa->priv[0] == GIMLET_CHARGING;
        if (charging)
            for (int c = 0; c < 3; ++c) centre[c] = hand[c];
        if (moving) turnSwirls(fa, inner, outer, charging);
        const int gone = placeSwirls(fa, inner, outer, centre, charging);

        if (charging) {
            if (fa->cue != lastCue && fa->cue >= GIMLET_CUE_STAB1 && fa->cue <= GIMLET_CUE_STAB3) {
                if (FA_DATA* child = faStartChild(fa, MV_AQUA_GIMLET_CHILD, fa->rotY, hand[0], hand[1])) {
                    child->priv[1] = int32_t(fa->cue) - GIMLET_CUE_STAB1;
                    child->posZ = hand[2];
                }
                ++fa->priv[3];
            }
            if (pl->status & PL_ST_BEING_HIT) {
                fa->priv[0] = GIMLET_WINDING_DOWN;
                fa->priv[1] = fa->priv[2] = 0;
            } else if (fa->cue == GIMLET_CUE_END) {
                fa->priv[0] = GIMLET_WINDING_DOWN;
                fa->priv[1] = 4 * fa->priv[3];
                fa->priv[2] = 2 * fa->priv[3];
            }
        } else if (gone == 2 * kAquaGimletRing) {
            for (SWIRL& s : inner)
                if (EFF_WORK* e = s.e.get()) effectToEndAnimation(e);
            fa->priv[0] = GIMLET_DONE;
        }
        lastCue = fa->cue;
        TSNextProcess(1);
    }
}

namespace {

// One stab's drill: its model on a pivot at his hand, growing and shrinking,
// the splash it throws and the mist puffs it leaves.
struct Drill {
    struct MIST {
        EFF_REF e;
        int counter;
        float size, goal;
        float vel[2];
    };

    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EM_ITEM* pivot = nullptr;
    EM_ITEM* drill = nullptr;
    int n = 0;
    float hand[3] = {0, 0, 0};
    float scale[3] = {0.0f, 4.0f, 4.0f};
    float target[3] = {0, 0, 0};
    int life = 40, growth = 16, emission = 0, shrink = 0;
    float dx = 0.0f, dy = 0.0f;
    float step[3] = {0, 0, 0}, shrinkStep[3] = {0.0f, 0.0f, 0.0f};
    MIST mist[kMist];
    float splashVel[3] = {0.0f, 0.0f, 0.0f};
    bool first = true, hit = false;

    explicit Drill(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {}

    // The drill's model at his hand, aimed along the slot; false without it.
    bool setUp() {
        EM_DATA* em = pl->effectModels;
        pivot = em ? EMSearch(em) : nullptr;
        drill = em ? EMBasicSet(em, kDrillPart, kDrillFlags) : nullptr;
        if (!pivot || !drill) {
            EMFree(pivot);
            EMFree(drill);
            return false;
        }
        n = fa->priv[1] < 0 ? 0 : (fa->priv[1] > 2 ? 2 : fa->priv[1]);
        faAttackPartPosition(pl, hand);
        for (int c = 0; c < 3; ++c) {
            pivot->trans[c] = hand[c];
            drill->trans[c] = 0.0f;
            pivot->scale[c] = 1.0f;
        }
        pivot->rot[0] = 180.0f;
        pivot->rot[1] = 0.0f;
        pivot->rot[2] = float(fa->rotY & 0xfff) * kAquaGimletUnit;
        EMLinkPart(pivot, EM_OWN_XYZ);
        drill->parent = pivot;
        drill->rot[0] = 120.0f * float(n);
        drill->rot[1] = drill->rot[2] = 0.0f;
        target[0] = 3.0f * float(n + 1);
        target[1] = target[2] = 2.5f;
        for (int c = 0; c < 3; ++c) drill->scale[c] = scale[c];
        drill->alpha = 96;
        fa->posX = hand[0];
        fa->posY = hand[1];
        fa->posZ = hand[2];
        fa->velX = fa->velY = 0.0f;
        fa->priv[0] = kOut;
        emission = n + 1;
        fa->threat = FA_THREAT_SHOT;
        faDirection(fa->rotY, &dx, &dy);
        for (int c = 0; c < 3; ++c) step[c] = (target[c] - scale[c]) / 16.0f;
        for (int j = 0; j < kMist; ++j) {
            mist[j].counter = 3 * j + n + 1;
            mist[j].size = 0.75f - 0.0625f * float(j);
            mist[j].goal = 1.0f + 0.125f * float(j);
            mist[j].vel[0] = mist[j].vel[1] = 0.0f;
        }
        plSound(pl, kSoundDrill);
        return true;
    }

    void toShrink(int frames, bool fromCurrent) {
        fa->priv[0] = kShrinking;
        shrink = frames;
        for (int c = 0; c < 3; ++c) {
            if (fromCurrent)
                shrinkStep[c] = -0.25f * scale[c] / float(frames);
            else if (c == 0)
                shrinkStep[c] = (0.25f * target[0] - target[0]) / float(frames);
            else
                shrinkStep[c] = (0.2f - target[c]) / float(frames);
        }
    }

    // Out: the drill grows and spins, throwing splash from its tip, striking
    // until its life is spent or he is hit; whether it registered its circles.
    bool out(bool moving, float r) {
        if (moving) {
            life -= 2;
            growth -= 2;
            emission -= 2;
            if (growth > 0) {
                for (int c = 0; c < 3; ++c) scale[c] += 2.0f * step[c];
                drill->alpha = int16_t(uint8_t(drill->alpha + ((160 - drill->alpha) >> 2)));
            }
            drill->rot[0] -= 12.0f;
        }
        drill->scale[0] = scale[0];
        drill->scale[1] = scale[1] * r;
        drill->scale[2] = scale[2] * r;
        // (Its matrix is the drawing pass's: none before its first frame drawn.)
        if (emission < 0 && drill->worldMatrix[15] != 0.0f) {
            const float offset[3] = {0.0f, 24.0f, 0.0f};
            const float tip[3] = {fa->posX, fa->posY, fa->posZ};
            if (EFF_WORK* d = setSplashEff(uint16_t(side), &fenroEffectInfo[0], drill->worldMatrix, tip, splashVel,
                                           offset, 0.5f, 0.5f, 0.5f))
                changeAnimPat(d, 3);
            for (float& v : splashVel) v *= 0.95f;
            emission = 2;
        } else if (emission < 0) {
            emission = 2;
        }
        if (pl->status & PL_ST_BEING_HIT) {
            if (growth < 0)
                toShrink(28, false);
            else
                toShrink(28 - growth, true);
        } else if (life <= 0) {
            toShrink(28, false);
        } else if (!hit) {
            gimletAttack(fa, hand, kAquaGimletCircle, kAquaGimletCircle);
            return fa->attackId >= 0;
        }
        return false;
    }

    // Shrinking, fading, then the model goes and only the mist is left.
    void shrinking(bool moving, float r) {
        if (moving) {
            shrink -= 2;
            for (int c = 0; c < 3; ++c) scale[c] += 2.0f * shrinkStep[c];
            if (drill->alpha > 80) drill->alpha = int16_t(drill->alpha - 40);
            drill->rot[0] -= 12.0f;
        }
        drill->scale[0] = scale[0];
        drill->scale[1] = scale[1] * r;
        drill->scale[2] = scale[2] * r;
        if (shrink <= 0) {
            EMFree(drill);
            EMFree(pivot);
            drill = pivot = nullptr;
            fa->priv[0] = kMistOnly;
        }
    }

    // The mist puffs: each made at the tip when its counter runs out, then
    // drifting down and fading; the number still to come or showing.
    int mists(bool moving) {
        int mistLeft = 0;
        for (int j = 0; j < kMist; ++j) {
            MIST& m = mist[j];
            if (m.counter > 0) {
                ++mistLeft;
                if (!moving || (m.counter -= 2) > 0) continue;
                EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[0], side, EFF_TOWARD);
                if (!e) continue;
                e->pos[0] = fa->posX;
                e->pos[1] = fa->posY;
                e->pos[2] = fa->posZ;
                e->scaleX = e->scaleY = m.size * 6.4f;
                e->alpha = int16_t(128 - ksRand() % 10);
                e->rot = float(fa->rotY & 0xfff) * kAquaGimletUnit + 90.0f;
                const float phi = float(ksRand() % 360) * kAquaGimletRad;
                float mx, my;
                faDirection(uint16_t((int(fa->rotY) + int(341.0f * std::cos(phi))) & 0xfff), &mx, &my);
                m.vel[0] = 24.5f * mx;
                m.vel[1] = 24.5f * my;
                changeAnimPat(e, 5);
                m.e = e;
                continue;
            }
            EFF_WORK* e = m.e.get();
            if (!e) continue;
            ++mistLeft;
            if (!moving) continue;
            m.counter -= 2;
            if (m.counter <= -28) {
                e->alpha = int16_t(e->alpha + ((-e->alpha) >> 2));
                if (e->alpha <= 16) {
                    deleteDrawList(&e->head);
                    m.e = nullptr;
                    --mistLeft;
                    continue;
                }
            }
            e->pos[0] += m.vel[0];
            e->pos[1] += m.vel[1];
            m.vel[0] = m.vel[0] * 11.0f / 12.0f;
            m.vel[1] += (-16.0f - m.vel[1]) / 12.0f;
            m.size += (m.goal - m.size) * 0.0625f;
            const float depth = e->head.depth;
            const float q = depth > 0.01f ? 1.0f - 12.0f * (depth - 0.01f) : 1.0f;
            e->scaleX = e->scaleY = m.size * q * 6.4f;
        }
        return mistLeft;
    }

    // The slot at the drill's tip, its movement the slot's velocity.
    void followTip() {
        const float ox = fa->posX, oy = fa->posY;
        const float len = kLengthUnit * scale[0];
        fa->posX = hand[0] + len * dx;
        fa->posY = hand[1] + len * dy;
        fa->posZ = hand[2];
        fa->velX = fa->posX - ox;
        fa->velY = fa->posY - oy;
        if (first) {
            splashVel[0] = fa->velX * 0.5f;
            splashVel[1] = fa->velY * 0.5f;
            first = false;
        }
    }
};

}  // namespace

void aquaGimletChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    Drill d(fa);
    if (!d.setUp()) return;

    for (;;) {
        const bool moving = faMovingFrame();
        const int32_t state = fa->priv[0];
        bool registered = false;
        faAttackPartPosition(pl, d.hand);
        if (d.drill) {
            const float r = drillDepthShrink(d.drill->head.depth);
            for (int c = 0; c < 3; ++c) d.pivot->trans[c] = d.hand[c];
            if (state == kOut)
                registered = d.out(moving, r);
            else if (state == kShrinking)
                d.shrinking(moving, r);
        }
        if (!registered) {
            fa->targetId = fa->attackId = -1;
            fa->radius = -1.0f;
        }
        if (d.mists(moving) == 0 && fa->priv[0] == kMistOnly) break;
        if (d.drill) d.followTip();

        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (registered && !stopped && !d.hit) {
            const FA_READ rd = faRead(fa);
            if (rd.clash) {
                d.hit = true;
            } else if (rd.strike) {
                damageEffect2(pl);
                d.hit = true;
            }
        }
    }
    fa->threat = FA_THREAT_NONE;
    faUnregister(fa);
}
