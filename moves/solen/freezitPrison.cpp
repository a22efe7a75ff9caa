// Solen's ice prison (row 114): a fan of six ice shards leaves his body, slows
// down and stops; the first one that strikes a fighter in the prison reaction
// vanishes and locks the victim in a cage of ice sized to that fighter. The
// cage bursts when the victim's damage kind changes. One process carries the
// whole fan (the slot of shard 0): its own circle is the first shard, and the
// five others are sprites whose circles are added to the slot's entries. The
// shards are pool sprites kept through checked references, so a sprite the
// pool has made anew is never taken for a shard.
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

FREEZIT_PRISON_WORK freezitPrisonWork[2];

namespace {

constexpr int kFreezitPrisonShards = 5;  // besides the first, carried by the slot
constexpr float kFreezitPrisonSpeed = 110.0f;
constexpr float kBrake = -0.06f;
constexpr float kFreezitPrisonRadius = 80.0f;
constexpr float kShardScale = 2.56f;
constexpr int kFreezitPrisonSpread = 102;  // angle between neighbouring shards
constexpr float kFreezitPrisonFar = 10000000.0f;
constexpr int kCagePart = 3;
constexpr uint32_t kCageLink = EM_NO_SHADING | EM_TRANSLUCENT | EM_OWN_XYZ;  // 0x206
constexpr uint32_t kPivotLink = EM_FAR_DEPTH | EM_OWN_XYZ;                     // 0x2002
constexpr int kFreezitPrisonSoundCast = 38, kFreezitPrisonSoundBurst = 42;  // own bank
// The cage's size per victim fighter (Ravo .. Ylvane).
constexpr float kSize[13] = {3.5f, 3.5f, 3.0f, 3.0f, 3.5f, 2.5f, 2.5f, 3.0f, 4.0f, 3.0f, 2.5f, 3.0f, 3.0f};
constexpr float kFreezitPrisonBurst[7][2] = {{0, 0}, {30, 30}, {30, -30}, {-30, -30}, {-30, 30}, {0, 80}, {0, -80}};

struct Shard {
    EFF_REF effect;
    float vx = 0, vy = 0, ax = 0, ay = 0;
    bool live = false;  // in the table
};

bool prisonKind(uint16_t kind) { return kind == DAM_PRISON || kind == DAM_PRISON_BACK; }

// At rest once velocity and braking no longer oppose each other on either axis.
bool atRest(float vx, float vy, float ax, float ay) { return vx * ax >= 0.0f && vy * ay >= 0.0f; }

float signOf(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

void trail(EFF_WORK* shard, int side) {
    if (EFF_WORK* t = effectSet(nullptr, &solenEffectInfo[0], side, 0)) {
        std::memcpy(t->pos, shard->pos, sizeof t->pos);
        t->scaleX = 0.8f * shard->scaleX;
        t->scaleY = 0.8f * shard->scaleY;
    }
}

bool shown(const EFF_WORK* e) { return e && !(e->flags & EFF_HIDDEN); }

}  // namespace

// A shard waits hidden for its countdown, then plays its nine frames.
void subEffFunc(EFF_WORK* e) {
    const int32_t count = int32_t(uint32_t(e->work[4]));
    if (count == 0) e->flags &= ~EFF_HIDDEN;
    if (count <= 0) e->frame = 0;
    e->work[4] = uint32_t(count + 1);
}

// A piece of the bursting cage arcs away and grows.
void breakEffFunc(EFF_WORK* e) {
    const float sx = effWorkF(e, 1);
    float sy = effWorkF(e, 2);
    e->pos[0] += 5.0f * sx;
    e->pos[1] += 5.0f * sy;
    sy -= 0.2f;
    effSetWorkF(e, 2, sy);
    e->scaleX += 0.1f;
    e->scaleY += 0.1f;
}

namespace {

// One cast: the fan of shards (shard 0 the slot's own, the others in the
// table), and the cage round a victim it holds.
struct Prison {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    bool firstMoving = true;
    EFF_REF first;
    Shard shard[kFreezitPrisonShards + 1];
    bool latched = false;
    int pending = -1;  // a shard to remove at the end of the frame (0 the first)
    EM_ITEM* cage = nullptr;
    EM_ITEM* pivot = nullptr;
    int counter = 0;
    PL_DATA* opp = nullptr;
    float size = 3.0f;

    explicit Prison(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {}

    // The fan cast from his feet: shard 0 on the slot, the others spread
    // either side of his facing.
    void cast() {
        fa->threat = 3;
        fa->radius = kFreezitPrisonRadius;
        fa->targetId = fa->attackId = -1;
        pl->attackPart = 0;
        float at[3];
        solenPartWorld(pl, 0, at);
        fa->posX = at[0];
        fa->posY = at[1];
        fa->posZ = at[2];
        fa->rotY = uint16_t((pl->rotY - 5 * kFreezitPrisonSpread) & 0xfff);
        float ux, uy;
        faDirection(fa->rotY, &ux, &uy);
        fa->velX = kFreezitPrisonSpeed * ux;
        fa->velY = kFreezitPrisonSpeed * uy;
        fa->work2 = 0.0f;
        fa->work0 = kBrake * fa->velX;
        fa->work1 = kBrake * fa->velY;
        fa->work3 = 0.0f;

        first = effectSet(nullptr, &solenEffectInfo[1], side, 0);
        if (EFF_WORK* e = first.get()) {
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            e->pos[2] = 0.0f;
            e->scaleX = e->scaleY = kShardScale;
            e->rot = float(ksRand());
        }
        for (int i = 1; i <= kFreezitPrisonShards; ++i) {
            Shard& s = shard[i];
            float dx, dy;
            faDirection(uint16_t((pl->rotY + (2 * i - 5) * kFreezitPrisonSpread) & 0xfff), &dx, &dy);
            s.vx = kFreezitPrisonSpeed * dx;
            s.vy = kFreezitPrisonSpeed * dy;
            s.ax = kBrake * s.vx;
            s.ay = kBrake * s.vy;
            if (EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[1], side, EFF_HIDDEN)) {
                e->pos[0] = fa->posX + s.vx;
                e->pos[1] = fa->posY + s.vy;
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = kShardScale;
                e->rot = float(ksRand());
                e->func = subEffFunc;
                e->work[4] = uint32_t(-2 * i);
                s.effect = e;
                s.live = true;
            }
            s.vx += s.ax;
            s.vy += s.ay;
        }
        plSound(pl, kFreezitPrisonSoundCast);
        opp = pl->opponent;
        size = opp ? kSize[opp->fighter < 13 ? opp->fighter : 0] : 3.0f;
    }

    bool tableEmpty() const {
        for (int i = 1; i <= kFreezitPrisonShards; ++i)
            if (shard[i].live) return false;
        return true;
    }
    void removeShard(int i) {
        if (i == 0) {
            if (EFF_WORK* e = first.get()) deleteDrawList(&e->head);
            first = nullptr;
            return;
        }
        if (EFF_WORK* e = shard[i].effect.get()) deleteDrawList(&e->head);
        shard[i].effect = nullptr;
        shard[i].live = false;
    }
    // The shard nearest the contact point: the first shard, then the shown ones
    // of the table in order; the earlier wins a tie.
    int nearest(float x, float y) {
        int best = -1;
        float bestD = 0.0f;
        auto consider = [&](int i, const EFF_WORK* e) {
            const float d = (e->pos[0] - x) * (e->pos[0] - x) + (e->pos[1] - y) * (e->pos[1] - y);
            if (best < 0 || d < bestD) best = i, bestD = d;
        };
        if (EFF_WORK* e = first.get()) consider(0, e);
        for (int i = 1; i <= kFreezitPrisonShards; ++i)
            if (EFF_WORK* e = shard[i].live ? shard[i].effect.get() : nullptr)
                if (shown(e)) consider(i, e);
        return best;
    }

    // The shards slide out and brake to rest, trailing frost; shard 0 carries
    // the slot.
    void slide(bool moving) {
        if (pl->status & PL_ST_BEING_HIT)
            for (int i = 1; i <= kFreezitPrisonShards; ++i)
                if (shard[i].live && !shown(shard[i].effect.get())) removeShard(i);
        for (int i = 1; i <= kFreezitPrisonShards; ++i) {
            Shard& s = shard[i];
            EFF_WORK* e = s.live ? s.effect.get() : nullptr;
            if (!shown(e)) continue;
            if (moving) {
                e->pos[0] += s.vx;
                e->pos[1] += s.vy;
                s.vx += s.ax;
                s.vy += s.ay;
            }
            if (atRest(s.vx, s.vy, s.ax, s.ay)) {
                s.vx = s.vy = s.ax = s.ay = 0.0f;
                s.live = false;  // it plays out by itself
            } else if (moving) {
                const int32_t count = int32_t(uint32_t(e->work[4]));
                if (count != 0 && count % 4 == 0) trail(e, side);
            }
        }
        if (moving && firstMoving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->velX += fa->work0;
            fa->velY += fa->work1;
        }
        if (firstMoving && atRest(fa->velX, fa->velY, fa->work0, fa->work1)) {
            fa->velX = fa->velY = fa->work0 = fa->work1 = 0.0f;
            firstMoving = false;
        }
        if (EFF_WORK* e = first.get()) {
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            if (firstMoving && moving && counter != 0 && counter % 4 == 0) trail(e, side);
        }
    }

    // The circles: one on shard 0 while it slides (else far away), one on each
    // shard shown for more than three frames.
    void registerCircles() {
        if ((opp && prisonKind(opp->damKind)) || latched) fa->attackMask = launchAttackMask(side, true);
        if (counter <= 3) return;
        float x = fa->posX, y = fa->posY;
        if (!first.get() || !firstMoving) x = y = side == 0 ? kFreezitPrisonFar : -kFreezitPrisonFar;
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(pl->rotY & 0xfff), x, y, kFreezitPrisonRadius));
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, x, y, kFreezitPrisonRadius));
        for (int i = 1; i <= kFreezitPrisonShards; ++i) {
            EFF_WORK* e = shard[i].live ? shard[i].effect.get() : nullptr;
            if (!e || int32_t(uint32_t(e->work[4])) <= 3) continue;
            addAttack(uint16_t(fa->attackId), e->pos[0], e->pos[1], kFreezitPrisonRadius);
            addTarget(uint16_t(fa->targetId), e->pos[0], e->pos[1], kFreezitPrisonRadius);
        }
    }

    // The cage holds the victim, growing round him; false once it has burst
    // (the victim no longer held).
    bool holdCage(bool moving) {
        if (!opp || !prisonKind(opp->damKind)) {
            // The victim is no longer held: the cage bursts.
            for (const auto& b : kFreezitPrisonBurst) {
                EFF_WORK* p = effectSet(nullptr, &solenEffectInfo[5], side, 0);
                if (!p) continue;
                p->pos[0] = (opp ? opp->posX : fa->posX) + b[0] * size;
                p->pos[1] = (opp ? opp->posY : fa->posY) + b[1] * size;
                p->pos[2] = 0.0f;
                p->scaleX = p->scaleY = 0.96f * size;
                effSetWorkF(p, 1, signOf(b[0]));
                effSetWorkF(p, 2, signOf(b[1]));
                p->func = breakEffFunc;
            }
            EMFree(pivot);
            EMFree(cage);
            pivot = cage = nullptr;
            freezitPrisonWork[side].prisonFlag = 0;
            plSound(pl, kFreezitPrisonSoundBurst);
            return false;
        }
        if (cage) {
            cage->trans[0] = opp->posZ;
            cage->trans[1] = opp->posY;
            cage->trans[2] = -opp->posX;
            if (moving) {
                cage->rot[0] = std::fmin(cage->rot[0] + 20.0f, 0.0f);
                for (float& s : cage->scale) s = std::fmin(s + size / 20.0f, size);
                if ((ksRand() & 0x3f) == 0 && cage->alpha == 127) cage->alpha = 255;
                cage->alpha = int16_t(std::max(cage->alpha - 16, 127));
            }
        }
        return true;
    }

    // The victim caught: the prison holds him and its cage is made round him.
    void imprison() {
        freezitPrisonWork[side].prisonFlag = 1;
        fa->threat = 0;
        EM_DATA* em = pl->effectModels;
        cage = em ? EMBasicSet(em, kCagePart, kCageLink) : nullptr;
        if (cage) {
            pivot = EMBasicSet(em, 0, kPivotLink);
            if (pivot) {
                for (float& t : pivot->trans) t = 0.0f;
                pivot->rot[0] = pivot->rot[2] = 0.0f;
                pivot->rot[1] = -90.0f;
                cage->parent = pivot;
            }
            cage->rot[0] = -400.0f;
            cage->rot[1] = cage->rot[2] = 0.0f;
            for (float& s : cage->scale) s = 0.0f;
            cage->alpha = 127;
        }
    }

    // Read one frame after the registration: a fighter struck (held if he
    // takes it) costs the nearest shard, a special met costs one at the frame's
    // end; a hit on the slot costs the nearest shard too.
    void readHits() {
        if (!latched) {
            if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                latched = true;
                const int cls = static_cast<const PL_DATA*>(h->target)->side;
                if (cls < 2) {
                    auto* who = static_cast<PL_DATA*>(h->target);
                    if ((who->status & PL_ST_BEING_HIT) && prisonKind(who->damKind) &&
                        !freezitPrisonWork[side].prisonFlag)
                        imprison();
                    const int i = nearest(h->x, h->y);
                    if (i >= 0) removeShard(i);
                } else if (cls == FA_CLS_SPECIAL) {
                    pending = nearest(h->x, h->y);
                    latched = false;
                } else {
                    latched = false;
                }
            }
        }
        if (fa->status & FA_ST_HIT) {
            if (const DAMAGE_INFO* d = getDamInfo(fa->targetId)) {
                shotOutSel(fa);
                const int i = nearest(d->x, d->y);
                if (i >= 0) removeShard(i);
                fa->status &= ~FA_ST_HIT;
            }
        }
        if (pending >= 0) removeShard(pending);
        pending = -1;
    }
};

}  // namespace

void freezitPrison(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    // Only shard 0's slot carries the fan; the others' slots are given back.
    if (fa->cue != 0) return;
    Prison p(fa);
    p.cast();

    for (;;) {
        for (int i = 1; i <= kFreezitPrisonShards; ++i)
            if (p.shard[i].live && !p.shard[i].effect.get()) p.shard[i].live = false;  // played out
        if (!p.first.get() && !p.latched && p.tableEmpty()) break;
        const bool moving = faMovingFrame();
        p.slide(moving);
        p.registerCircles();
        if (freezitPrisonWork[p.side].prisonFlag) {
            if (!p.holdCage(moving)) break;
        } else if (p.tableEmpty()) {
            p.latched = false;
        }
        if (moving) ++p.counter;
        TSNextProcess(1);
        p.readHits();
        while (timeStop) TSNextProcess(1);
    }
    fa->threat = 0;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
}
