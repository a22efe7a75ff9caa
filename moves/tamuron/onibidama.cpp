// Tamuron's ghost-fire ball (row 22): a ball of blue spirit fire charges in his
// hand until the release cue, then flies straight ahead with a fire circling its
// line of flight on a widening orbit and a three-piece trail, and bursts into
// five sparks: a fan thrown at a fighter it struck, a turning ring otherwise.
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/tamuronMoves.h"
#include "moves/tamuron/turnWithin.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kOnibidamaSpeed = 30.0f;
constexpr float kOnibidamaRadius = 160.0f;
constexpr int kOnibidamaLife = 180;  // minus 2 a moving frame: 91 frames of flight
constexpr int kOrbitFrom = 176;      // the orbit opens after the first three frames
// About 7.5 degrees a frame, so one orbit takes some 48 moving frames.
constexpr int kOrbitSpeed = 85;
// Reached after 25 frames at 8 a frame.
constexpr float kOnibidamaOrbitMax = 200.0f;
constexpr int kOnibidamaAimLimit = 512;  // AUTO control aims at most this far off the facing
constexpr int kFirePart = 2;             // the fire model in his effect-model set
constexpr int kOnibidamaSoundRelease = 44;
constexpr int kOnibidamaTrail = 3, kOnibidamaSparks = 5, kOnibidamaHistory = 22;
constexpr float kOnibidamaDegPerUnit = 0.087890625f;

enum : int32_t { ONI_CHARGE, ONI_FLIGHT, ONI_DYING, ONI_FADING };
// The effect word: one 4-bit field per group.
enum : int { F_FLASH = 0, F_GLOW = 4, F_TRAIL = 8, F_SPARKS = 12 };
// A group at 0 has nothing left to do. The other values are stages that the matching step method
// works through, and the program may end only when the whole word is 0.
int field(const FA_DATA* fa, int f) { return (fa->priv[2] >> f) & 0xf; }
// The value is masked so that it cannot spill into the neighbouring group.
void setField(FA_DATA* fa, int f, int v) { fa->priv[2] = (fa->priv[2] & ~(0xf << f)) | ((v & 0xf) << f); }

// Sparks thrown at a struck fighter: angle offset (4096ths) and distance.
constexpr int16_t kFan[kOnibidamaSparks][2] = {{-682, 480}, {-341, 373}, {0, 320}, {341, 373}, {682, 480}};
constexpr float kTrailGoal[kOnibidamaTrail] = {4.5f, 3.3f, 2.1f};

// The slot's position is the centre of the orbit and the fire is a child node circling it, so
// hits, trail and sparks all start from firePos() and not from fa->posX. fa->priv[0] is the state,
// priv[1] is 1 while the ball can strike, priv[2] is the effect word, and priv[3] counts the life
// in flight and then times the sparks. The effects are members, so this object must outlive them.
struct Ball {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    const float* hand;
    EM_ITEM* centre = nullptr;
    EM_ITEM* fire = nullptr;
    int orbitAngle = 0, orbitSpeed = kOrbitSpeed;
    float orbitRadius = 0.0f;
    uint16_t sparkAngle = 0;
    float history[kOnibidamaHistory][3];
    float sparkOffset[kOnibidamaSparks][2];
    float sparkVel[kOnibidamaSparks][3];
    EFF_WORK glow, flash, trail[kOnibidamaTrail], spark[kOnibidamaSparks];

    // Where the fire is: its orbit point in the centre node's own axes.
    void firePos(float* out) const {
        const float p[3] = {fire->trans[0], fire->trans[1], fire->trans[2]};
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrTranslatef(centre->trans[0], centre->trans[1], centre->trans[2]);
        NgrRotateXf(centre->rot[0]);
        NgrRotateYf(centre->rot[1]);
        NgrRotateZf(centre->rot[2]);
        NgrTransToWorld(p, out);
        NgrPopMatrix();
    }
    float fireScale() const { return fire->scale[0]; }
    void setFireScale(float s) { fire->scale[0] = fire->scale[1] = fire->scale[2] = s; }

    void place() {
        centre->trans[0] = fa->posX;
        centre->trans[1] = fa->posY;
        centre->trans[2] = fa->posZ;
        // The circle lies in the centre node's YZ plane: angle 1024 at radius 200 gives (0, 0,
        // 200). During the charge the fire keeps the zero offset it was set up with.
        if (fa->priv[0] != ONI_CHARGE) {
            const float a = float(orbitAngle & 0xfff) * kOnibidamaDegPerUnit * 0.01745328f;
            fire->trans[0] = 0.0f;
            fire->trans[1] = orbitRadius * std::cos(a);
            fire->trans[2] = orbitRadius * std::sin(a);
        }
    }

    // The dying motion of the fire (states 2 and 3).
    void dyingStep() {
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        fa->velX += (0.0f - fa->velX) / 8.0f;
        fa->velY += (0.0f - fa->velY) / 8.0f;
        orbitAngle += orbitSpeed;
        // Rounding down makes sure the spin really stops: 85 drops by 22 to 63, and a last 1 still
        // drops to 0, where truncation would leave it turning.
        orbitSpeed += int(std::floor(float(-orbitSpeed) / 4.0f));
        setFireScale(fireScale() + (0.0f - fireScale()) / 12.0f);
    }

    // Needs the nodes in place, so place() comes first. Both registrations sit on the fire itself,
    // while fa->radius grows with the orbit to as much as 360. read() collects the outcome after
    // the next yield.
    void attack() {
        float p[3];
        firePos(p);
        const uint16_t dir = uint16_t(fa->rotY & 0xfff);
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, p[0], p[1], kOnibidamaRadius));
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, p[0], p[1], kOnibidamaRadius));
        fa->radius = kOnibidamaRadius + orbitRadius;
    }

    // The ball ends: the fire dies and the five sparks start at it.
    void end(int sparks, int counter, bool dropFlash) {
        fa->priv[0] = ONI_DYING;
        fa->priv[1] = 0;
        fa->threat = 0;
        fa->targetId = fa->attackId = -1;
        setField(fa, F_TRAIL, 2);
        setField(fa, F_SPARKS, sparks);
        fa->priv[3] = counter;
        // Only a flash still burning is told to go; one already removed must not be deleted again.
        if (dropFlash && field(fa, F_FLASH) == 2) setField(fa, F_FLASH, 1);
        float f[3];
        firePos(f);
        for (int i = 0; i < kOnibidamaSparks; ++i) {
            if (!effectSet(&spark[i], &tamuronEffectInfo[0], side, 0)) continue;
            std::memcpy(spark[i].pos, f, sizeof f);
            spark[i].scaleX = spark[i].scaleY = 0.0f;
        }
    }

    void release() {
        fa->priv[0] = ONI_FLIGHT;
        fa->priv[1] = 1;
        setField(fa, F_GLOW, 2);
        setField(fa, F_TRAIL, 1);
        fa->priv[3] = kOnibidamaLife;
        fa->threat = 1;
        float f[3];
        firePos(f);
        // The whole history starts at the fire, so the trail grows out of the ball and not out of
        // earlier hand positions.
        for (auto& h : history) std::memcpy(h, f, sizeof f);
        fa->rotY = pl->rotY;
        if (pl->ctrlMode != 0 && pl->opponent) {
            const int to = vecAcchi2Kocchi(fa->posX, fa->posY, pl->opponent->posX, pl->opponent->posY);
            fa->rotY = turnWithin(pl->rotY, to, kOnibidamaAimLimit);
        }
        faSetVelocity(fa, kOnibidamaSpeed);
        for (EFF_WORK& t : trail) {
            if (!effectSet(&t, &tamuronEffectInfo[0], side, EFF_NO_SCALE)) continue;
            t.pos[0] = fa->posX;
            t.pos[1] = fa->posY;
            t.pos[2] = fa->posZ;
            t.scaleX = t.scaleY = 0.0f;
        }
        // The main loop reads hits under the same timeStop condition, so a registration is made
        // exactly when one will be read.
        if (!timeStop) attack();
        plSound(pl, kOnibidamaSoundRelease);
    }

    // ---- the effects, on moving frames -------------------------------------------
    void flashStep() {
        if (field(fa, F_FLASH) == 2) {
            firePos(flash.pos);
            if (fireScale() > 1.0f) flash.alpha = int16_t(flash.alpha - flash.alpha / 8);
            if (fireScale() > 4.0f / 3.0f) setField(fa, F_FLASH, 1);
        } else if (field(fa, F_FLASH) == 1) {
            deleteDrawList(&flash.head);
            setField(fa, F_FLASH, 0);
        }
    }
    void glowStep() {
        const int g = field(fa, F_GLOW);
        if (g == 0) return;
        glow.pos[0] = fa->posX;
        glow.pos[1] = fa->posY;
        glow.pos[2] = fa->posZ;
        // Stage 1 closes a quarter of the gap to 3.0 a frame. Stage 2 loses an eighth a frame and
        // frees the glow after about 21 frames from full size.
        if (g == 1) {
            const float d = (3.0f - glow.scaleX) / 4.0f;
            glow.scaleX += d;
            glow.scaleY += d;
        } else {
            const float d = glow.scaleX / 8.0f;
            glow.scaleX -= d;
            glow.scaleY -= d;
            if (glow.scaleX < 0.1875f) {
                deleteDrawList(&glow.head);
                setField(fa, F_GLOW, 0);
            }
        }
    }
    void trailStep() {
        // Copied from the far end down, so no entry is overwritten before it has moved. Each frame
        // takes two entries: the new position and, in entry 1, the midpoint to the last one.
        for (int k = kOnibidamaHistory - 3; k >= 0; --k) std::memcpy(history[k + 2], history[k], sizeof history[k]);
        firePos(history[0]);
        for (int c = 0; c < 3; ++c) history[1][c] = (history[0][c] + history[2][c]) * 0.5f;
        const int t = field(fa, F_TRAIL);
        if (t == 0) return;
        for (int i = 0; i < kOnibidamaTrail; ++i) {
            // Entries 9, 15 and 21 lie 4.5, 7.5 and 10.5 frames back.
            std::memcpy(trail[i].pos, history[9 + 6 * i], sizeof trail[i].pos);
            const float goal = t == 3 ? 0.0f : kTrailGoal[i];
            trail[i].scaleX += (goal - trail[i].scaleX) / 8.0f;
            trail[i].scaleY = trail[i].scaleX;
        }
        // The first piece is the largest and all shrink at the same rate, so when it is small
        // enough the others are too.
        if (t == 3 && trail[0].scaleX < 0.375f) {
            for (EFF_WORK& e : trail) deleteDrawList(&e.head);
            setField(fa, F_TRAIL, 0);
        }
    }
    void sparkStep() {
        const int s = field(fa, F_SPARKS);
        if (s == 0) return;
        float f[3];
        firePos(f);
        // The fan snaps out by two thirds of the distance a frame; the ring and the fade move by a
        // sixth.
        const float k = s == 1 ? 2.0f / 3.0f : 1.0f / 6.0f;
        const float goal = s == 3 ? 0.0f : 4.5f;
        // In the last stage the ring closes in step with the shrinking sparks.
        const float ring = s == 3 ? 300.0f * spark[0].scaleX / 4.5f : 300.0f;
        for (int i = 0; i < kOnibidamaSparks; ++i) {
            if (s != 1) {
                float dx, dy;
                // 819 is a fifth of a turn, and sparkAngle moves on 85 a frame to turn the ring.
                // The fan keeps the offsets read() gave it.
                faDirection(uint16_t(sparkAngle + 1638 + 819 * i), &dx, &dy);
                sparkOffset[i][0] = ring * dx;
                sparkOffset[i][1] = ring * dy;
            }
            EFF_WORK& e = spark[i];
            // The step worked out last frame is applied before the new one is computed, so the
            // sparks lag the fire by a frame.
            for (int c = 0; c < 3; ++c) e.pos[c] += sparkVel[i][c];
            sparkVel[i][0] = (sparkOffset[i][0] + f[0] - e.pos[0]) * k;
            sparkVel[i][1] = (sparkOffset[i][1] + f[1] - e.pos[1]) * k;
            sparkVel[i][2] = (f[2] - e.pos[2]) * k;
            e.scaleX += (goal - e.scaleX) * k;
            e.scaleY = e.scaleX;
        }
        // The tests use the stage read at the top, so one call makes at most one change. A fan
        // with counter 12 runs 13 frames, then a ring with counter 8 runs 9, then the fade.
        if (s == 1 && --fa->priv[3] < 0) {
            setField(fa, F_SPARKS, 2);
            fa->priv[3] = 8;
        } else if (s == 2 && --fa->priv[3] < 0) {
            setField(fa, F_SPARKS, 3);
        } else if (s == 3 && spark[0].scaleX < 0.28125f) {
            for (EFF_WORK& e : spark) deleteDrawList(&e.head);
            setField(fa, F_SPARKS, 0);
        }
        if (field(fa, F_SPARKS) != 0) sparkAngle = uint16_t(sparkAngle + 85);
    }

    // ---- what the last registration met --------------------------------------------
    void read() {
        const FA_READ r = faRead(fa);
        // A clash is settled first and ends the ball whatever else it met.
        if (r.clash) {
            end(2, 16, true);
            shotOutSel(fa);
            return;
        }
        const HIT_INFO* h = getHitInfo(fa->attackId);
        if (!h || !h->target) return;
        const PL_DATA* who = static_cast<const PL_DATA*>(h->target);
        // A side below 2 marks a fighter; otherwise the same pointer is read as another move's
        // slot below.
        if (who->side < 2) {
            if (who->status & PL_ST_BEING_HIT) {
                end(1, 12, true);
                // The fan opens towards the victim. This has to follow end(), which places the
                // sparks but leaves their offsets alone.
                sparkAngle = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, who->posX, who->posY));
                for (int i = 0; i < kOnibidamaSparks; ++i) {
                    float dx, dy;
                    faDirection(uint16_t(sparkAngle + kFan[i][0]), &dx, &dy);
                    sparkOffset[i][0] = kFan[i][1] * dx;
                    sparkOffset[i][1] = kFan[i][1] * dy;
                }
                damageEffect2(pl);
            } else {
                end(2, 16, true);
            }
            return;
        }
        // Another special that still runs (not a normal shot, not the asteroid belt)
        // stops the ball; anything else it flies through.
        const FA_DATA* slot = static_cast<const FA_DATA*>(h->target);
        if (slot->cls > FA_CLS_SHOT && slot->move != MV_ASTEROID_BELT && slot->priv[0] != 0) end(2, 16, true);
    }
};

}  // namespace

void onibidama(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !pl->motion) return;
    if (!faStartupGuard(fa, ACT_SHOOT_S0, -1)) return;

    Ball b{fa, pl, pl->side & 1, nullptr};
    // The effects and spark arrays have no initialisers, so they are cleared here before
    // effectSet() or sparkStep() uses them.
    std::memset(&b.glow, 0, sizeof b.glow);
    std::memset(&b.flash, 0, sizeof b.flash);
    std::memset(b.trail, 0, sizeof b.trail);
    std::memset(b.spark, 0, sizeof b.spark);
    std::memset(b.sparkOffset, 0, sizeof b.sparkOffset);
    std::memset(b.sparkVel, 0, sizeof b.sparkVel);
    // An attack part outside the model's range falls back to part 11.
    const int part = pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX ? pl->attackPart : 11;
    // A pointer into the model, not a copy, so the charging ball can follow the hand every frame.
    b.hand = pl->motion->pos[part];

    fa->cls = FA_CLS_SPECIAL;
    fa->rotY = pl->rotY;
    b.centre = EMSearch(pl->effectModels);
    if (!b.centre) return;
    b.fire = EMSearch(pl->effectModels);
    if (!b.fire) {
        // The first node must be given back when the second cannot be had.
        EMFree(b.centre);
        return;
    }
    EMSetItem(b.fire, kFirePart);
    EMLinkPart(b.fire, EM_OWN_XYZ | EM_OPAQUE);
    b.fire->parent = b.centre;
    EMLinkPart(b.centre, EM_OWN_XYZ);
    b.centre->rot[0] = float(pl->rotX) * kOnibidamaDegPerUnit;
    b.centre->rot[1] = float(pl->rotY) * kOnibidamaDegPerUnit;
    b.centre->rot[2] = float(pl->rotZ) * kOnibidamaDegPerUnit;
    for (float& s : b.centre->scale) s = 1.0f;
    std::memcpy(b.centre->trans, b.hand, 3 * sizeof(float));
    // Scale 0 keeps the fire from showing until the orbit opens; the charge is seen only as glow
    // and flash.
    for (int c = 0; c < 3; ++c) b.fire->trans[c] = b.fire->rot[c] = b.fire->scale[c] = 0.0f;
    for (auto& h : b.history) std::memcpy(h, b.hand, 3 * sizeof(float));

    if (effectSet(&b.glow, &tamuronEffectInfo[0], b.side, EFF_NO_CULL)) {
        std::memcpy(b.glow.pos, b.hand, sizeof b.glow.pos);
        b.glow.scaleX = b.glow.scaleY = 0.0f;
    }
    if (effectSet(&b.flash, &tamuronEffectInfo[4], b.side, EFF_NO_CULL)) {
        std::memcpy(b.flash.pos, b.hand, sizeof b.flash.pos);
        b.flash.scaleX = b.flash.scaleY = 1.28f;
    }
    fa->velX = fa->velY = fa->work2 = 0.0f;
    fa->priv[0] = ONI_CHARGE;
    fa->priv[1] = 0;
    // Flash at 2 and glow at 1, with no trail or sparks yet.
    fa->priv[2] = 0x12;
    fa->threat = 0;
    fa->targetId = fa->attackId = -1;
    std::memcpy(&fa->posX, b.hand, 3 * sizeof(float));
    TSNextProcess(1);

    for (;;) {
        const bool moving = faMovingFrame();
        switch (fa->priv[0]) {
        case ONI_CHARGE:
            std::memcpy(&fa->posX, b.hand, 3 * sizeof(float));
            b.place();
            // The release cue is tested first, so it wins over a hit arriving in the same frame.
            if (fa->cue == 1) {
                b.release();
            } else if (pl->status & PL_ST_BEING_HIT) {
                fa->priv[0] = ONI_FADING;
                // Flash to 1 and glow to 2, so both go away. A ball lost in the hand has no sparks
                // to play and skips ONI_DYING.
                fa->priv[2] = (fa->priv[2] & ~0xff) | 0x21;
            }
            break;
        case ONI_FLIGHT:
            if (moving) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                if (fa->priv[3] < kOrbitFrom) {
                    b.orbitAngle += kOrbitSpeed;
                    b.orbitRadius = std::min(b.orbitRadius + 8.0f, kOnibidamaOrbitMax);
                    b.setFireScale(b.fireScale() + (2.0f - b.fireScale()) / 8.0f);
                }
                fa->priv[3] -= 2;
            }
            b.place();
            // The flash can be left out of it here: a ball that lives this long has dropped it
            // many frames ago.
            if (fa->priv[3] < 0)
                b.end(2, 16, false);
            else if (!timeStop)
                b.attack();
            break;
        case ONI_DYING:
            if (moving) b.dyingStep();
            b.place();
            if (b.fireScale() < 0.5f) {
                fa->priv[0] = ONI_FADING;
                setField(fa, F_TRAIL, 3);
            }
            break;
        default:
            if (moving) b.dyingStep();
            b.place();
            // Waits for every effect group to finish, since the effects live in b and would still
            // be listed after it is gone.
            if (b.fireScale() < 0.0625f && fa->priv[2] == 0) {
                EMFree(b.fire);
                EMFree(b.centre);
                return;
            }
            break;
        }
        // Runs after the state step, so the effects see the nodes where this frame put them.
        if (moving) {
            b.flashStep();
            b.glowStep();
            b.trailStep();
            b.sparkStep();
        }
        // Decided before the yield, because the state and timeStop may be different by the time
        // the process runs again.
        const bool reading = fa->priv[0] == ONI_FLIGHT && fa->priv[1] == 1 && !timeStop;
        TSNextProcess(1);
        if (reading) b.read();
    }
}
