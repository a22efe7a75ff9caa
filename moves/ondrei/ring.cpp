// Ondrei's ring (row 135): three glowing rings gather in his hand, circled by
// eight sparkles, and fly off along his facing with a trail of sparkles. They
// deal no damage: a touch that goes through closes them round the victim, where
// they cling for up to 902 fight frames and break a barrier held more than 16
// frames; a guarded touch or 52 frames of flight shrink them away; his being hit
// fades them out. One ring per player lives at a time (ondreiRingFlag, up until
// its last trail sparkle has faded).
//
// In detail (ondreiRingWork): the rings are his effect-model part 4, the
// sparkles EF704; his action gone or a hit ends them in the hand (cue 0) at
// once. Thrown on cue 1 at 60 with circles of 140 at the ring and at its place
// a frame before, they fly 52 counted frames and shrink away in four (also when
// a guard or a barrier takes them). A touch that goes through (read before the
// clash) closes them from 4, 5 and 6 down to 1.6 round the victim in 45 frames;
// a barrier he holds more than 16 frames sets his PL_ST_HELD once (the fighter
// core breaks it) and the ring tightens to 1.0. A hit on Ondrei (not a barrier
// push) fades them out (scale + 0.4, alpha - 10); the round's end ends the
// cling, a time stop makes them let go, and every ending clears the victim's
// bit. The trail is EF701 sparkles, one on every even frame, 16 at most, living
// 17 frames. Its z is the arena's plane until a catch.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/ondreiActions.h"
#include "state/world.h"

ONDREI_RING_WORK ondreiRingWork[2];

namespace {

constexpr float kRingDeg = 0.087890625f;  // degrees of one direction unit
constexpr float kOndreiRingRadius = 140.0f;
constexpr float kRingSpeed = 60.0f;
constexpr int kRingFlight = 50;       // thrown frames before it shrinks (52 counted frames in all)
constexpr int kCling = 900;           // fight frames of clinging before it fades (902nd)
constexpr int kBarrierHeld = 16;      // barrier frames a clinging ring suffers
constexpr int kRingRingPart = 4;      // the ring of light in his effect-model set
constexpr uint32_t kRingModelLink = EM_OWN_XYZ | EM_TRANSLUCENT;
constexpr int kRingSparks = 8, kRingTrail = 16;
constexpr int kRingSoundThrow = 30, kRingSoundCatch = 31;  // common bank

enum : uint16_t { RING_CUE_HAND = 0, CUE_THROWN = 1, CUE_SHRINK = 2, CUE_CLOSE = 3, CUE_CLING = 4, RING_CUE_FADE = 5 };

struct Model {
    EM_ITEM* item = nullptr;
    float pos[3] = {};
    float rot[3] = {};
    float scale[3] = {};
    int16_t alpha = 0;
    void setScale(float s) { scale[0] = scale[1] = scale[2] = s; }
};

struct RingTrail {
    EFF_REF e;
    int16_t word = 256;
};

// The slot's rotation (rotX, rotY, rotZ) in degrees.
void rotDegrees(const FA_DATA* fa, float* out) {
    out[0] = float(fa->rotX) * kRingDeg;
    out[1] = float(fa->rotY) * kRingDeg;
    out[2] = float(fa->rotZ) * kRingDeg;
}

bool ringListed(const EFF_WORK& e) { return (e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING); }

// The rings' tilt from his facing: 4096 less the angle between his facing and
// the horizontal axis (3072 to 4096).
uint16_t ringTiltOf(uint16_t z) {
    z &= 0xfff;
    if (z < 1024) return uint16_t(4096 - z);
    if (z < 2048) return uint16_t(z + 2048);
    if (z < 3072) return uint16_t(6144 - z);
    return z;
}

class OndreiRing {
public:
    explicit OndreiRing(FA_DATA* fa) : fa_(fa), pl_(fa->owner), side_(fa->owner->side & 1) {}

    void run();

private:
    FA_DATA* fa_;
    PL_DATA* pl_;
    int side_;
    Model model_[3];
    EFF_WORK spark_[kRingSparks]{};
    RingTrail trail_[kRingTrail];
    float s_ = 0.0f;     // the ring scale
    float R_ = 500.0f;   // the sparkles' circle
    int phi_ = 0;        // its turn, degrees
    int16_t A_ = 256;    // the sparkles' alpha
    float t_ = 0.5f;     // the trail sparkles' scale factor
    int32_t j_ = 0;
    int32_t b_ = 0;      // barrier break: 0 none, 1 tightening, -1 tightened

    PL_DATA* victim() const { return pl_->opponent; }
    void releaseHeld() {
        if (PL_DATA* v = victim()) v->status &= ~PL_ST_HELD;
    }
    void scalesFrom(float s) {
        for (int i = 0; i < 3; ++i) model_[i].setScale(s - s / 6.0f * float(i));
    }
    void placeSparks(float cx, float cy, bool withAlpha) {
        for (int i = 0; i < kRingSparks; ++i) {
            const float a = (180.0f - float(45 * i + phi_)) * 0.017453292519943f;
            spark_[i].pos[0] = cx + std::cos(a) * R_;
            spark_[i].pos[1] = cy + std::sin(a) * R_;
            spark_[i].pos[2] = 0.0f;
            if (withAlpha) spark_[i].alpha = A_;
        }
    }
    void takeVictim() {
        if (const PL_DATA* v = victim()) {
            fa_->posX = v->posX;
            fa_->posY = v->posY;
            fa_->posZ = v->posZ;
            fa_->rotX = v->rotX;
            fa_->rotY = v->rotY;
            fa_->rotZ = v->rotZ;
        }
    }
    bool stage();  // false: the final ending
    void tail();
    void trailStep();
    void freeModelsAndSparks();
    void finalEnding();
};

bool OndreiRing::stage() {
    const bool first = fa_->cue != fa_->counter;
    switch (fa_->cue) {
    case RING_CUE_HAND: {
        if (!faHandGuard(fa_, ONDREI_RING)) return false;
        float p[3];
        faAttackPartPosition(pl_, p);
        fa_->posX = p[0];
        fa_->posY = p[1];
        fa_->rotX = ringTiltOf(pl_->rotY);
        fa_->rotY = pl_->rotY;
        fa_->rotZ = pl_->rotZ;
        if (s_ < 1.0f) s_ += 0.05f;
        scalesFrom(s_);
        for (Model& m : model_) rotDegrees(fa_, m.rot);
        R_ -= 20.0f;
        phi_ += 80;
        placeSparks(pl_->posX, pl_->posY, false);
        break;
    }
    case CUE_THROWN:
        if (first) {
            fa_->status &= ~FA_ST_NO_CIRCLE;
            fa_->rotY = pl_->rotY;
            faSetVelocity(fa_, kRingSpeed);
            fa_->threat = FA_THREAT_SHOT;
            s_ = 1.0f;
            j_ = 0;
            soundOnSE(kRingSoundThrow);
            fa_->counter = fa_->cue;
        }
        if (j_ > kRingFlight) fa_->cue = CUE_SHRINK;
        ++j_;
        scalesFrom(s_);
        phi_ += 80;
        if (A_ != 0) A_ = int16_t(A_ - 16);
        placeSparks(pl_->posX, pl_->posY, true);
        break;
    case CUE_SHRINK:
        fa_->status |= FA_ST_NO_CIRCLE;
        fa_->threat = FA_THREAT_NONE;
        if (!(s_ > 0.4f)) return false;
        s_ -= 0.2f;
        scalesFrom(s_);
        break;
    case CUE_CLOSE: {
        if (first) {
            fa_->status |= FA_ST_NO_CIRCLE;
            fa_->velX = fa_->velY = 0.0f;
            fa_->threat = FA_THREAT_NONE;
            for (int i = 0; i < 3; ++i) {
                model_[i].setScale(4.0f + float(i));
                model_[i].alpha = int16_t(191 - 42 * i);
            }
            A_ = 256;
            for (EFF_WORK& e : spark_)
                if (ringListed(e)) e.flags &= ~EFF_HIDDEN;
            t_ = 0.2f;
            soundOnSE(kRingSoundCatch);
            fa_->counter = fa_->cue;
        }
        takeVictim();
        j_ = 0;
        for (Model& m : model_) {
            if (!m.item || !(m.scale[0] > 1.6f)) continue;
            for (float& c : m.scale) c -= 0.1f;
            ++j_;
            if (m.scale[0] < 1.6f) m.setScale(1.6f);
        }
        if (j_ == 0) fa_->cue = CUE_CLING;
        R_ += 40.0f;
        phi_ += 80;
        if (A_ != 0) A_ = int16_t(A_ - 16);
        placeSparks(fa_->posX, fa_->posY, true);
        break;
    }
    case CUE_CLING: {
        if (first) {
            for (int i = 1; i < 3; ++i)
                if (model_[i].item) EMUnlinkPart(model_[i].item, kRingModelLink);
            fa_->priv[0] = 0;
            fa_->threat = FA_THREAT_NONE;
            b_ = 0;
            j_ = 0;
            fa_->counter = fa_->cue;
        }
        if (playFlag != 1 || fa_->priv[0] > kCling) fa_->cue = RING_CUE_FADE;
        if (playFlag == 1) ++fa_->priv[0];
        takeVictim();
        Model& m0 = model_[0];
        if (PL_DATA* v = victim()) {
            if (v->status & PL_ST_BARRIER) {
                ++j_;
                for (float& c : m0.scale) c = 1.6f - 0.1f * float(ksRand() & 1);
            } else if (!(v->status & PL_ST_GUARD)) {
                b_ = 0;
                j_ = 0;
                v->status &= ~PL_ST_HELD;
                if (m0.scale[0] < 1.6f)
                    for (float& c : m0.scale) c += 0.1f;
                if (m0.scale[0] > 1.6f) m0.setScale(1.6f);
            }
            if (j_ > kBarrierHeld) {
                if (b_ == 0) {
                    b_ = 1;
                    v->status |= PL_ST_HELD;  // the barrier breaks
                    m0.setScale(1.6f);
                } else if (m0.scale[0] > 1.0f) {
                    for (float& c : m0.scale) c -= 0.1f;
                } else if (b_ == 1) {
                    b_ = -1;
                }
            }
        }
        break;
    }
    case RING_CUE_FADE:
        releaseHeld();
        fa_->status |= FA_ST_NO_CIRCLE;
        fa_->threat = FA_THREAT_NONE;
        if (model_[0].alpha == 0) return false;
        for (Model& m : model_) {
            for (float& c : m.scale) c += 0.4f;
            m.alpha = int16_t(std::max(0, m.alpha - 10));
        }
        break;
    default:
        break;
    }
    return true;
}

void OndreiRing::tail() {
    std::copy(model_[1].pos, model_[1].pos + 3, model_[2].pos);
    std::copy(model_[0].pos, model_[0].pos + 3, model_[1].pos);
    if (b_ == 0) {
        std::copy(model_[1].rot, model_[1].rot + 3, model_[2].rot);
        std::copy(model_[0].rot, model_[0].rot + 3, model_[1].rot);
        rotDegrees(fa_, model_[0].rot);
    }
    fa_->posX += fa_->velX;
    fa_->posY += fa_->velY;
    model_[0].pos[0] = fa_->posX;
    model_[0].pos[1] = fa_->posY;
    model_[0].pos[2] = fa_->posZ;
    for (Model& m : model_) {
        if (!m.item) continue;
        std::copy(m.pos, m.pos + 3, m.item->trans);
        std::copy(m.rot, m.rot + 3, m.item->rot);
        std::copy(m.scale, m.scale + 3, m.item->scale);
        m.item->alpha = int16_t(m.alpha & 0xff);
        if (tsSysTime & 1)
            EMLinkPart(m.item, EM_NO_SHADING);
        else
            EMUnlinkPart(m.item, EM_NO_SHADING);
    }
    float ux, uy;
    faDirection(fa_->rotY, &ux, &uy);
    if (!(tsSysTime & 1))
        for (RingTrail& tr : trail_) {
            if (tr.e.get()) continue;
            const float r1 = float((ksRand() & 0xff) - 127), r2 = float((ksRand() & 0xff) - 127);
            if (EFF_WORK* e = effectSet(nullptr, &ondreiEffectInfo[0], side_, EFF_AWAY)) {
                e->pos[0] = fa_->posX + 100.0f * ux + r1;
                e->pos[1] = fa_->posY + 100.0f * uy + r2;
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = t_ * 32.0f * 0.2f;
                tr.e = e;
                tr.word = 256;
            }
            break;
        }
    trailStep();
}

// One step of the trail sparkles: each fades by 16 and drifts back 20 against
// the ring's direction; one at 0 goes.
void OndreiRing::trailStep() {
    float ux, uy;
    faDirection(fa_->rotY, &ux, &uy);
    for (RingTrail& tr : trail_) {
        EFF_WORK* e = tr.e.get();
        if (!e) {
            tr.e = nullptr;
            continue;
        }
        if (tr.word != 0) {
            tr.word = int16_t(tr.word - 16);
            e->alpha = tr.word;
            e->pos[0] -= 20.0f * ux;
            e->pos[1] -= 20.0f * uy;
        } else {
            deleteDrawList(&e->head);
            tr.e = nullptr;
            tr.word = 256;
        }
    }
}

void OndreiRing::freeModelsAndSparks() {
    for (Model& m : model_)
        if (m.item) {
            EMFree(m.item);
            m.item = nullptr;
        }
    EFF_WORK* own[kRingSparks];
    for (int i = 0; i < kRingSparks; ++i) own[i] = &spark_[i];
    faReleaseOwn(own, kRingSparks);
}

void OndreiRing::finalEnding() {
    releaseHeld();
    fa_->status |= FA_ST_NO_CIRCLE;
    faUnregister(fa_);
    freeModelsAndSparks();
    // The trail fades out before the flag drops.
    float ux, uy;
    faDirection(fa_->rotY, &ux, &uy);
    for (;;) {
        int32_t sum = 0;
        for (RingTrail& tr : trail_) {
            EFF_WORK* e = tr.e.get();
            if (!e) {
                tr.e = nullptr;
                tr.word = 0;
                continue;
            }
            sum += tr.word;
            if (tr.word == 0) {
                deleteDrawList(&e->head);
                tr.e = nullptr;
            } else {
                tr.word = int16_t(tr.word - 16);
                e->alpha = tr.word;
                e->pos[0] -= 20.0f * ux;
                e->pos[1] -= 20.0f * uy;
            }
        }
        fa_->priv[0] = sum;
        TSNextProcess(1);
        if (sum == 0) break;
    }
    ondreiRingWork[side_].ondreiRingFlag = 0;
    TSNextProcess(1);
}

void OndreiRing::run() {
    ondreiRingWork[side_].ondreiRingFlag = 1;
    faSetUp(fa_);
    fa_->status |= FA_ST_NO_CIRCLE;
    fa_->counter = 0;
    fa_->velX = fa_->velY = 0.0f;
    fa_->posZ = 0.0f;  // the arena's plane until a victim is caught
    fa_->radius = kOndreiRingRadius;
    float hand[3];
    faAttackPartPosition(pl_, hand);
    for (int i = 0; i < 3; ++i) {
        Model& m = model_[i];
        m.alpha = int16_t(255 - 42 * i);
        m.item = pl_->effectModels ? EMSearch(pl_->effectModels) : nullptr;
        if (!m.item) continue;
        EMSetItem(m.item, kRingRingPart);
        std::copy(hand, hand + 3, m.pos);
        std::copy(hand, hand + 3, m.item->trans);
        EMLinkPart(m.item, kRingModelLink);
    }
    for (int i = 0; i < kRingSparks; ++i)
        if (effectSet(&spark_[i], &ondreiEffectInfo[3], side_, EFF_AWAY)) {
            spark_[i].pos[0] = hand[0];
            spark_[i].pos[1] = hand[1];
            spark_[i].pos[2] = 0.0f;
            spark_[i].scaleX = spark_[i].scaleY = (i & 1) ? 3.2f : 1.6f;
        }

    bool work = true;
    for (;;) {
        if (work) {
            if (fa_->cue <= RING_CUE_FADE && !stage()) {
                finalEnding();
                return;
            }
            tail();
        }
        // Registration: the ring and its place a frame before.
        if (!(fa_->status & FA_ST_NO_CIRCLE) && !timeStop) {
            fa_->targetId =
                int16_t(setTarget(fa_, fa_->targetType, fa_->ownerTag, fa_->posX, fa_->posY, kOndreiRingRadius));
            fa_->attackId =
                int16_t(setAttack(fa_, fa_->attackMask, fa_->rotY & 0xfff, fa_->posX, fa_->posY, kOndreiRingRadius));
            addTarget(uint16_t(fa_->targetId), model_[1].pos[0], model_[1].pos[1], kOndreiRingRadius);
            addAttack(uint16_t(fa_->attackId), model_[1].pos[0], model_[1].pos[1], kOndreiRingRadius);
        } else {
            fa_->targetId = fa_->attackId = -1;
        }
        for (;;) {
            TSNextProcess(1);
            const bool holding = fa_->cue == CUE_CLOSE || fa_->cue == CUE_CLING;
            if (timeStop && holding) {  // a time stop makes the rings let go
                fa_->cue = CUE_SHRINK;
                fa_->status |= FA_ST_NO_CIRCLE;
            }
            if (!(fa_->status & FA_ST_NO_CIRCLE)) {
                // The catch first: a clash in the same frame is ignored.
                if (const HIT_INFO* h = getHitInfo(fa_->attackId)) {
                    const PL_DATA* who = static_cast<const PL_DATA*>(h->target);
                    if (who && who->side < 2) {  // a fighter (a slot keeps its class there)
                        fa_->cue = (who->status & PL_ST_BEING_HIT) ? CUE_CLOSE : CUE_SHRINK;
                        fa_->status &= ~FA_ST_HIT;
                    }
                }
                if (fa_->status & FA_ST_HIT) {
                    getDamInfo(fa_->targetId);
                    faUnregister(fa_);
                    shotOutSel(fa_);
                    freeModelsAndSparks();
                    for (RingTrail& tr : trail_)
                        if (EFF_WORK* e = tr.e.get()) deleteDrawList(&e->head);
                    ondreiRingWork[side_].ondreiRingFlag = 0;
                    TSNextProcess(1);
                    return;
                }
            }
            if ((pl_->status & PL_ST_BEING_HIT) && pl_->damKind != DAM_BARRIER && pl_->damKind != DAM_BARRIER_BACK) {
                fa_->cue = RING_CUE_FADE;
                fa_->status |= FA_ST_NO_CIRCLE;
            }
            const bool holds = fa_->cue == CUE_CLOSE || fa_->cue == CUE_CLING;
            if (timeStop && !holds) {
                fa_->targetId = fa_->attackId = -1;  // nothing registered: read nothing
                continue;
            }
            work = !((timeSlow & 1) && !holds);
            break;
        }
    }
}

}  // namespace

void ondreiRing(FA_DATA* fa) {
    if (!fa || !fa->owner) return;
    OndreiRing ring(fa);
    ring.run();
}
