// Zhal's binding chains (row 101): a chain of dark steel shoots from his hand
// (action 53) or from where his last chain set off (action 55, with a flash
// there), a turning dial of time-blue light behind its tip. A clean hit binds
// the victim: 61 frames later the finishing blow lands with a trail of
// explosions. While the victim is bound his follow-up (action 54) makes twelve
// links burst out of the victim's body, spread to 700 and snap back one by one,
// each snap a blow of its own, before the finishing blow. A guarded hit or a
// clash throws the chain back spinning; a miss lets it fade where it stopped.
// Like all of Zhal's moves it runs through a time stop and slow motion.
//
// In detail: the chain waits in the hand until cue 1 (given up when he is
// hit), then flies at 75 for 24 frames with two
// pairs of circles of 112.5 (the replay adds the EF813 flash; the dial EF807
// turns behind the tip, zhalFx::backEffFunc). A clean hit binds (cue 2, or 3
// when he was struck in flight) and the blow (power and kind from private words
// 0 and 1) lands 61 frames later with up to four trailing explosions
// (zhalFx::bombEffFunc). On the follow-up's cue 4 the twelve links (his parts 2
// to 14, facing the camera, matrices written directly) grow out of the victim's
// parts 2 to 13 three frames apart, reach 700 and, once released (sword1's
// private word 2, or at timer 42 when he was struck), snap back one by one. A guard or a clash throws the chain
// back at 37.5. No frame pace, no edge test.
#include <algorithm>
#include <bit>
#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/zhal/zhalMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"

namespace {

constexpr float kImashimeDeg = 0.087890625f;  // degrees of one direction unit
constexpr float kImashimeRadius = 112.5f;
constexpr float kImashimeSpeed = 75.0f;
constexpr int kImashimeFlight = 24;    // frames the flying chain strikes
constexpr int kBound = 60;             // the blow on the frame after this one
constexpr int kLinks = 12;
constexpr float kLinkStart = 150.0f, kLinkReach = 700.0f, kLinkNear = 50.0f;
constexpr float kLinkOut = 50.0f, kLinkIn = 150.0f;
constexpr int kLinkGrow = 24;          // timer below which a link reaches out
constexpr int kLinkLast = 14;          // the link's last turning phase (parts 2 to 14)
constexpr int kReleaseAfterHit = 42;   // the links' release when Zhal is struck
constexpr int kImashimeEndCount = 12;          // frames after link 11 snapped
constexpr uint16_t kLinkAtk = DAM_CHAIN_LINKS;  // the kind of every frame of the link phase
constexpr int kChainPart = 1, kFirstLinkPart = 2;
constexpr float kChainScale = 0.75f, kChainGrow = 0.075f;
constexpr int kBombs = 4;
// The common bank: the throw and the blow; his own bank: the bind and the links.
constexpr int kImashimeSoundThrow = 34, kSoundBind = 38, kSoundLinks = 39, kSoundBlow = 40;

constexpr uint32_t kChainFlags = EM_NSP | EM_NO_SHADING | EM_OWN_XYZ | EM_OPAQUE;
constexpr uint32_t kLinkFlags = EM_GIVEN_MATRIX | EM_NO_SHADING | EM_OPAQUE;
constexpr uint32_t kSpriteFlags = EFF_TIME_STOP | EFF_TIME_SLOW;
constexpr uint32_t kBackFlags = EFF_FLAT | EFF_TIME_STOP | EFF_TIME_SLOW;

// Each link's turn about x, y and z (degrees) about the camera-facing frame.
constexpr float kLinkTurn[kLinks][3] = {
    {0, 0, 45},   {0, 120, 45},  {0, 240, 45},  {0, 0, -45}, {0, 120, -45}, {0, 240, -45},
    {0, 60, 0},   {0, 180, 0},   {0, 300, 0},   {0, 0, 90},  {0, 0, -90},   {0, 0, 0},
};

struct Link {
    EM_ITEM* item = nullptr;
    float dist = 0.0f;
    int timer = 0;
    int part = 0;        // index into the turning phases
    float base[3] = {};  // offset of the victim's part from the victim
    float far[2] = {};   // the point it reached
};

uint32_t fbits(float f) { return std::bit_cast<uint32_t>(f); }
float ffrom(uintptr_t w) { return std::bit_cast<float>(uint32_t(w)); }

PL_DATA* fighterOf(uintptr_t side) { return (side & 1) ? &pl2data : &pl1data; }

// The position a hit report's first field names (a fighter or a slot).
void sourcePos(const void* who, float* x, float* y) {
    *x = *y = 0.0f;
    if (!who) return;
    const PL_DATA* p = static_cast<const PL_DATA*>(who);
    if (p->side < 2) {
        *x = p->posX;
        *y = p->posY;
    } else {
        const FA_DATA* f = static_cast<const FA_DATA*>(who);
        *x = f->posX;
        *y = f->posY;
    }
}

EFF_WORK* makeBomb(PL_DATA* victim, float x, float y, float z, float scale, int left) {
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, kSpriteFlags);  // EF008
    if (!e) return nullptr;
    e->pos[0] = x;
    e->pos[1] = y;
    e->pos[2] = z;
    e->scaleX = e->scaleY = scale;
    e->func = zhalFx::bombEffFunc;
    e->work[0] = victim->side & 1;
    e->work[1] = fbits(victim->posX);
    e->work[2] = fbits(victim->posY);
    e->work[3] = fbits(victim->posZ);
    e->work[4] = uintptr_t(left);
    return e;
}

class Chains {
public:
    explicit Chains(FA_DATA* fa) : fa_(fa), pl_(fa->owner), side_(fa->owner->side & 1) {}
    void run();

private:
    bool frame();          // the cue work of one frame; false: the move ends
    void fly(bool fresh);
    void bound(bool fresh);
    void links(bool fresh);
    void blow();
    bool back(bool fresh);
    void placeChainOnVictim();
    void readHits();
    void end();

    FA_DATA* fa_;
    PL_DATA* pl_;
    int side_;
    PL_DATA* victim_ = nullptr;
    EM_ITEM* chain_ = nullptr;
    EFF_REF back_;
    bool backMade_ = false;
    Link link_[kLinks];
    int lastCue_ = CHAIN_CUE_WAIT;
    int counter_ = 0;
    bool ownerHit_ = false;
    bool hitSaved_ = false;
    float hitFrom_[2] = {}, hitAt_[2] = {};
    int spin_ = 0;
    int shown_ = 0;
    int release_ = 0;
    bool anchored_ = false;
    float anchor_[2] = {};
    int endCount_ = 0;
};

void Chains::run() {
    fa_->threat = FA_THREAT_NONE;
    if (!faWaitingGuard(fa_, 3, FA_ANY_SPECIAL, FA_WAIT_EVERY_FRAME)) return;
    fa_->counter = 0;
    fa_->threat = FA_THREAT_CLOSE;
    fa_->velX = fa_->velY = fa_->work0 = fa_->work1 = fa_->work2 = fa_->work3 = 0.0f;
    fa_->posZ = 0.0f;
    fa_->radius = kImashimeRadius;
    fa_->targetId = fa_->attackId = -1;
    fa_->priv[2] = 0;
    if (pl_->effectModels && (chain_ = EMSearch(pl_->effectModels)) != nullptr) {
        EMSetItem(chain_, kChainPart);
        chain_->trans[2] = 0.0f;
        chain_->rot[0] = chain_->rot[1] = 0.0f;
        chain_->scale[0] = chain_->scale[2] = kChainScale;
        chain_->scale[1] = 0.0f;
    }
    for (;;) {
        if (!frame()) break;
        if (chain_ && fa_->cue >= CHAIN_CUE_FLY && fa_->cue <= CHAIN_CUE_BLOW)
            chain_->scale[1] = std::min(chain_->scale[1] + kChainGrow, kChainScale);
        if (fa_->cue != CHAIN_CUE_FLY) fa_->targetId = fa_->attackId = -1;
        lastCue_ = fa_->cue;
        ++counter_;
        TSNextProcess(1);
        readHits();
    }
    end();
}

bool Chains::frame() {
    const int cue = fa_->cue;
    const bool fresh = cue != lastCue_;
    const bool counted =
        cue == CHAIN_CUE_FLY || cue == CHAIN_CUE_BOUND || cue == CHAIN_CUE_BOUND_HIT || cue == CHAIN_CUE_LINKS;
    if (fresh && counted) counter_ = 0;
    switch (cue) {
    case CHAIN_CUE_WAIT:
        // Still in the hand: a hit on him ends it.
        return !faOwnerHit(fa_);
    case CHAIN_CUE_FLY:
        fly(fresh);
        return true;
    case CHAIN_CUE_BOUND:
    case CHAIN_CUE_BOUND_HIT:
        bound(fresh);
        break;
    case CHAIN_CUE_LINKS:
        links(fresh);
        break;
    case CHAIN_CUE_BACK:
        return back(fresh);
    default:
        break;
    }
    if (fa_->cue == CHAIN_CUE_BLOW) {
        if (victim_) blow();
        return false;
    }
    return true;
}

void Chains::fly(bool fresh) {
    if (fresh) {
        if (fa_->priv[3] == CHAIN_REPLAY) {
            if (EFF_WORK* e = effectSet(nullptr, &zhalEffectInfo[12], side_, kSpriteFlags)) {  // EF813
                e->pos[0] = fa_->posX;
                e->pos[1] = fa_->posY;
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = 6.4f;
                e->rot = float(fa_->rotY) * kImashimeDeg;
            }
        }
        faSetVelocity(fa_, kImashimeSpeed);
        fa_->threat = FA_THREAT_SHOT;
        if (chain_) {
            chain_->rot[2] = 360.0f - float(fa_->rotY) * kImashimeDeg;
            EMLinkPart(chain_, kChainFlags);
        }
        if (EFF_WORK* e = effectSet(nullptr, &zhalEffectInfo[6], side_, kBackFlags)) {  // EF807
            e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
            e->scaleX = e->scaleY = 9.6f;
            e->offsetX = -1.0f;
            e->offsetY = -3.0f;
            e->func = zhalFx::backEffFunc;
            faEffSlotSet(e, 0, fa_);
            back_ = e;
            backMade_ = true;
        }
        counter_ = 0;
        soundOnSE(kImashimeSoundThrow);
    }
    if (pl_->status & PL_ST_BEING_HIT) ownerHit_ = true;
    fa_->posX += fa_->velX;
    fa_->posY += fa_->velY;
    if (chain_) {
        chain_->trans[0] = fa_->posX;
        chain_->trans[1] = fa_->posY;
    }
    if (counter_ < kImashimeFlight) {
        const uint16_t dir = fa_->rotY & 0xfff;
        float dx, dy;
        faDirection(dir, &dx, &dy);
        const float ax = fa_->posX + dx * 2.5f * kImashimeRadius, ay = fa_->posY + dy * 2.5f * kImashimeRadius;
        fa_->attackId = int16_t(setAttack(fa_, fa_->attackMask, dir, fa_->posX, fa_->posY, kImashimeRadius));
        addAttack(uint16_t(fa_->attackId), ax, ay, kImashimeRadius);
        fa_->targetId = int16_t(setTarget(fa_, fa_->targetType, fa_->ownerTag, fa_->posX, fa_->posY, kImashimeRadius));
        addTarget(uint16_t(fa_->targetId), ax, ay, kImashimeRadius);
    } else {
        fa_->cue = CHAIN_CUE_BACK;  // a miss: it stops where it is
        fa_->velX = fa_->velY = 0.0f;
    }
}

void Chains::placeChainOnVictim() {
    fa_->posX = victim_->posX;
    fa_->posY = victim_->posY;
    if (!chain_) return;
    chain_->trans[0] = fa_->posX + 5.0f * chain_->worldMatrix[0];
    chain_->trans[1] = fa_->posY + 5.0f * chain_->worldMatrix[1];
    chain_->trans[2] = 5.0f * chain_->worldMatrix[2];
}

void Chains::bound(bool fresh) {
    if (fresh) {
        plSound(pl_, kSoundBind);
        counter_ = 0;
    }
    if (victim_) placeChainOnVictim();
    if (counter_ > kBound) fa_->cue = CHAIN_CUE_BLOW;
}

void Chains::links(bool fresh) {
    if (!victim_) {  // no one bound (the cue written out of turn): the blow has no one to strike
        fa_->cue = CHAIN_CUE_BACK;
        return;
    }
    if (pl_->status & PL_ST_BEING_HIT) ownerHit_ = true;
    placeChainOnVictim();
    fa_->atkKind = kLinkAtk;
    constexpr float kRad = 57.29578f;
    const float ax = std::atan2(cameraVector[1], cameraVector[2]) * kRad;
    const float ay = std::atan2(cameraVector[2], cameraVector[0]) * kRad;
    const float az = std::atan2(cameraVector[0], cameraVector[1]) * kRad;
    if (fa_->priv[2] == CHAIN_RELEASED && release_ == 0) release_ = std::max(link_[0].timer, 1);
    if (ownerHit_ && release_ == 0) release_ = kReleaseAfterHit;
    if (fresh) {
        float p[3];
        for (int i = 0; i < kLinks; ++i) {
            Link& l = link_[i];
            l.dist = kLinkStart;
            l.timer = 0;
            l.part = 0;
            faPartPosition(victim_, i + 2, p);
            l.base[0] = p[0] - victim_->posX;
            l.base[1] = p[1] - victim_->posY;
            l.base[2] = p[2] - victim_->posZ;
            l.item = pl_->effectModels ? EMSearch(pl_->effectModels) : nullptr;
            if (l.item) EMSetItem(l.item, kFirstLinkPart);
        }
        shown_ = 0;
        counter_ = 0;
        plSound(pl_, kSoundLinks);
    }
    if (counter_ % 3 == 0 && shown_ < kLinks) ++shown_;
    for (int i = 0; i < shown_; ++i) {
        Link& l = link_[i];
        float b[3] = {0.0f, 0.0f, 0.0f};
        if (release_ && l.timer > release_ && l.dist <= kLinkNear) {
            faPartPosition(victim_, i + 2, b);
        } else if (!anchored_) {
            b[0] = victim_->posX + l.base[0];
            b[1] = victim_->posY + l.base[1];
        } else {
            b[0] = anchor_[0] + l.base[0];
            b[1] = anchor_[1] + l.base[1];
        }
        b[2] = 0.0f;
        const float* t = kLinkTurn[i];
        const float posLag = 5.0f * float(std::max(30 - l.timer, 0));
        const float rotLag = 5.0f * float(std::max(25 - l.timer, 0));
        float pos[3];
        const float at[3] = {l.dist, 0.0f, 0.0f};
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrTranslatef(b[0], b[1], b[2]);
        NgrRotateXf(ax);
        NgrRotateYf(ay);
        NgrRotateZf(az);
        NgrRotateXf(t[0] - posLag);
        NgrRotateYf(t[1] - posLag);
        NgrRotateZf(t[2] - posLag);
        NgrTransToWorld(at, pos);
        if (l.item) {
            // Facing the camera, spinning into its place and growing to full size.
            NgrLoadIdentity();
            NgrRotateXf(ax);
            NgrRotateYf(ay);
            NgrRotateZf(az);
            NgrRotateXf(t[0] - rotLag);
            NgrRotateYf(t[1] - rotLag);
            NgrRotateZf(t[2] - rotLag);
            NgrScalef(std::min(0.75f * float(l.timer), 16.8f));
            NgrGetMatrixf(l.item->worldMatrix);
            for (int k = 0; k < 3; ++k) l.item->trans[k] = l.item->worldMatrix[12 + k] = pos[k];
            EMLinkPart(l.item, kLinkFlags);
        }
        NgrPopMatrix();
        if (l.dist > kLinkReach - 14.0f) {
            l.far[0] = pos[0];
            l.far[1] = pos[1];
        }
        // Its turning phases, one on each even timer from 2 on.
        if (l.timer >= 2 && (l.timer & 1) == 0 && kFirstLinkPart + l.part < kLinkLast) {
            ++l.part;
            if (l.item) EMSetItem(l.item, kFirstLinkPart + l.part);
        }
        ++l.timer;
        if (l.timer < kLinkGrow) {
            l.dist = std::min(l.dist + kLinkOut, kLinkReach);
        } else if (release_ && l.timer > release_ && l.dist > kLinkNear) {
            l.dist = std::max(l.dist - kLinkIn, kLinkNear);
            if (l.dist <= kLinkNear) {
                // The snap: a blow of its own on the victim, from where the link was.
                const uint16_t dir = uint16_t(
                    int((180.0f - std::atan2(fa_->posY - l.far[1], fa_->posX - l.far[0]) * kRad) / kImashimeDeg) &
                    0xfff);
                setAttack(fa_, fa_->attackMask, dir, victim_->posX, victim_->posY, 100.0f);
                if (i == 0) {
                    anchored_ = true;
                    anchor_[0] = victim_->posX;
                    anchor_[1] = victim_->posY;
                }
            }
        }
    }
    if (ownerHit_ && link_[kLinks - 1].dist <= kLinkNear && ++endCount_ >= kImashimeEndCount)
        fa_->cue = CHAIN_CUE_BLOW;
}

void Chains::blow() {
    if (fa_->atkKind == kLinkAtk) victim_->rotY = uint16_t((fa_->rotY + 2048) & 0xfff);
    fa_->power = int16_t(fa_->priv[0]);
    fa_->atkKind = uint16_t(fa_->priv[1]);
    setAttack(fa_, fa_->attackMask, fa_->rotY & 0xfff, victim_->posX, victim_->posY, 100.0f);
    makeBomb(victim_, victim_->posX, victim_->posY, victim_->posZ, 6.4f, kBombs);
    soundOnSE(kSoundBlow);
}

bool Chains::back(bool fresh) {
    if (fresh) {
        fa_->velX = fa_->velY = 0.0f;
        if (hitSaved_) {
            constexpr float kRad = 57.29577957855f;
            const float dx = hitAt_[0] - hitFrom_[0], dy = hitAt_[1] - hitFrom_[1];
            const uint16_t d = uint16_t(int((180.0f - std::atan2(dy, dx) * kRad) / kImashimeDeg) & 0xfff);
            float ux, uy;
            faDirection(d, &ux, &uy);
            fa_->velX = ux * kImashimeSpeed * 0.5f;
            fa_->velY = uy * kImashimeSpeed * 0.5f;
            spin_ = 64 + (ksRand() & 63);
            if (ksRand() & 1) spin_ = 4095 - spin_;
        }
    }
    fa_->posX += fa_->velX;
    fa_->posY += fa_->velY;
    fa_->velX *= 0.9f;
    fa_->velY *= 0.9f;
    const bool moving = fa_->velX != 0.0f || fa_->velY != 0.0f;
    if (moving) fa_->rotY = uint16_t((fa_->rotY + spin_) & 0xfff);
    if (chain_) {
        chain_->trans[0] = fa_->posX;
        chain_->trans[1] = fa_->posY;
        chain_->rot[2] = 360.0f - float(fa_->rotY) * kImashimeDeg;
        chain_->scale[1] = std::max(chain_->scale[1] - kChainGrow, 0.0f);
    }
    if (backMade_) {
        EFF_WORK* e = back_.get();
        if (!e) return false;  // its end animation has deleted it
        if (moving) {
            e->scaleX = std::max(e->scaleX - 0.2f, 0.0f);
            e->scaleY = std::max(e->scaleY - 0.2f, 0.0f);
        }
        return true;
    }
    return chain_ && chain_->scale[1] > 0.0f;
}

void Chains::readHits() {
    // Only the flying chain registered: what it struck, then what struck it.
    if (const HIT_INFO* h = getHitInfo(fa_->attackId)) {
        PL_DATA* who = static_cast<PL_DATA*>(h->target);
        if (who && who->side < 2) {
            if ((who->status & PL_ST_BEING_HIT) && (who->damKind == fa_->atkKind || who->damKind == fa_->atkKind + 1)) {
                victim_ = who;
                fa_->cue = ownerHit_ ? CHAIN_CUE_BOUND_HIT : CHAIN_CUE_BOUND;
            } else {
                fa_->cue = CHAIN_CUE_BACK;  // guarded, or the damage came from another attack
                hitSaved_ = true;
                sourcePos(who, &hitFrom_[0], &hitFrom_[1]);
                hitAt_[0] = h->x;
                hitAt_[1] = h->y;
            }
            fa_->targetId = -1;
        }
    }
    if (fa_->status & FA_ST_HIT) {
        if (const DAMAGE_INFO* d = getDamInfo(fa_->targetId)) {
            fa_->cue = CHAIN_CUE_BACK;
            hitSaved_ = true;
            sourcePos(d->attacker, &hitFrom_[0], &hitFrom_[1]);
            hitAt_[0] = d->x;
            hitAt_[1] = d->y;
        }
    }
    // Cues that hold against what the owner writes.
    if (lastCue_ == CHAIN_CUE_BACK) fa_->cue = CHAIN_CUE_BACK;
    if (lastCue_ == CHAIN_CUE_BOUND && fa_->cue != CHAIN_CUE_LINKS && fa_->cue != CHAIN_CUE_BLOW)
        fa_->cue = CHAIN_CUE_BOUND;
    if (lastCue_ == CHAIN_CUE_BLOW) fa_->cue = CHAIN_CUE_BLOW;
}

void Chains::end() {
    faUnregister(fa_);
    if (chain_) EMFree(chain_);
    for (Link& l : link_)
        if (l.item) EMFree(l.item);
    TSNextProcess(2);
}

}  // namespace

namespace zhalFx {

void backEffFunc(EFF_WORK* e) {
    const FA_DATA* fa = e->work[0] ? faEffSlot(e, 0) : nullptr;
    if (fa) {
        e->pos[0] = fa->posX;
        e->pos[1] = fa->posY;
        e->rot = float(fa->rotY) * kImashimeDeg - 90.0f;
    }
    if (!fa || fa->cue != CHAIN_CUE_FLY) {
        e->work[0] = e->work[1] = 0;  // no longer looks at the slot
        effectToEndAnimation(e);
    }
}

void bombEffFunc(EFF_WORK* e) {
    if (e->frame != 6 || e->work[4] == 0) return;
    const PL_DATA* v = fighterOf(e->work[0]);
    const float dx = v->posX - ffrom(e->work[1]), dy = v->posY - ffrom(e->work[2]), dz = v->posZ - ffrom(e->work[3]);
    if (std::sqrt(dx * dx + dy * dy + dz * dz) <= 100.0f) return;
    const int left = int(e->work[4]);
    const float a = (180.0f - float(v->rotY) * kImashimeDeg) * 0.017453292f;
    const int k = (left + 1) >> 1;
    const float reach = 300.0f - 100.0f * float(k);
    const float side = (left & 1) ? 1.0f : -1.0f;
    const float z = float(500 - int(ksRand() % 1000));
    makeBomb(const_cast<PL_DATA*>(v), v->posX + std::sin(a) * reach * side, v->posY - std::cos(a) * reach * side, z,
             e->scaleX * 0.95f, left - 1);
    e->work[4] = 0;
}

}  // namespace zhalFx

void imashime(FA_DATA* fa) {
    if (!fa || !fa->owner) return;
    faSetUp(fa);
    Chains(fa).run();
}
