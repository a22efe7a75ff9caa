// Tamuron's ring attack (row 38): five rings appear where he stands, burst
// outward to orbit him at a distance, and catch a fighter who takes the hit in
// their spinning circle for a series of hits ending in a flare; otherwise they
// spiral back in and vanish. From the release on they stay centred on him.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/tamuronActions.h"
#include "state/world.h"

namespace {

constexpr int kKongourinRings = 5;
constexpr float kKongourinOrbit = 360.0f;  // the targets lie 1.5 x this from him
constexpr float kSpreadRadius = 380.0f;
constexpr float kSpinRadius = 570.0f;
constexpr float kImpactDistance = 640.0f;
// The rings turn 12 degrees a step, so a window of 72 degrees lasts six steps, and ten windows
// make two full turns.
constexpr int kWindowDegrees = 72;
constexpr int kWindows = 10;
constexpr int kKongourinSoundRelease = 41;

bool moving() { return faMovingFrame(); }

// One burst at the release: factor eases toward goal and drives the size, and alphaDiv sets what
// share of its alpha it loses per step once it nears the goal.
struct Impact {
    EFF_REF ref;
    float factor = 0.0f;
    float goal = 1.0f;
    int alphaDiv = 4;
};

// All that the states share. Rings and flares are held here by value and linked by address, so
// they must be unlinked before kongourin returns. In the slot, priv[2] is first the hit result and
// later the window number, and priv[3] delays the strike.
struct Rings {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EFF_WORK ring[kKongourinRings] = {};
    EFF_WORK flare[kKongourinRings] = {};
    float vel[kKongourinRings][2] = {};
    float target[kKongourinRings][2] = {};
    Impact impact[2];
    float s = 0.0f;
    float orbit = 0.0f, rotation = 0.0f, spinTotal = 0.0f;
    float attackRadius = 0.0f;
    bool hitInWindow = false;

    int32_t& state() { return fa->priv[0]; }
    int32_t& timer() { return fa->priv[1]; }

    void showRings(float scale) {
        for (EFF_WORK& r : ring) r.scaleX = r.scaleY = scale;
    }
    // Each ring eases toward its target; on held frames the owner carries them.
    void move(bool step) {
        for (int i = 0; i < kKongourinRings; ++i) {
            EFF_WORK& r = ring[i];
            if (step) {
                // The old speed is applied first, then blended with an eighth of the remaining
                // way. With 360 to go and a speed of 30, the ring moves to 30 and its next speed
                // is (330 / 8 + 30) / 2, about 35.6.
                r.pos[0] += vel[i][0];
                r.pos[1] += vel[i][1];
                r.rot = rotation;
                vel[i][0] = ((target[i][0] - r.pos[0]) * 0.125f + vel[i][0]) * 0.5f;
                vel[i][1] = ((target[i][1] - r.pos[1]) * 0.125f + vel[i][1]) * 0.5f;
            } else {
                r.pos[0] += fa->velX;
                r.pos[1] += fa->velY;
            }
        }
    }
    void setTargets(float angle, float radius) {
        // The owner's movement must be taken before the position is overwritten. It is no speed of
        // the slot's own: move(false) uses it to carry the rings along with him on held frames.
        fa->velX = pl->posX - fa->posX;
        fa->velY = pl->posY - fa->posY;
        fa->posX = pl->posX;
        fa->posY = pl->posY;
        for (int i = 0; i < kKongourinRings; ++i) {
            const float t = -(angle + 72.0f * float(i) - 180.0f) * 0.01745328f;
            // With the usual orbit of 360 the rings aim for 540 units from him, 72 degrees apart.
            target[i][0] = pl->posX + 1.5f * radius * std::cos(t);
            target[i][1] = pl->posY + 1.5f * radius * std::sin(t);
        }
    }
    void attack(float r) {
        // readHits clears threat at the first contact in the spread, which makes this call do
        // nothing from then on.
        if (timeStop || fa->threat == 0) return;
        faRegister(fa, r);
    }
    void collapse() {
        state() = KONGOU_COLLAPSE;
        timer() = 36;
        // The old speed is dropped so that the rings do not drift outward first, and they aim at
        // the centre until setTargets gives them a shrinking orbit.
        for (int i = 0; i < kKongourinRings; ++i) {
            vel[i][0] = vel[i][1] = 0.0f;
            target[i][0] = fa->posX;
            target[i][1] = fa->posY;
        }
        s = 1.0f;
    }
    void startImpacts() {
        // At close range the bursts are left out; their references stay empty, and doImpacts then
        // reports none alive.
        if (plDistance() < kImpactDistance) return;
        const float goals[2] = {1.4f, 1.0f};
        for (int k = 0; k < 2; ++k) {
            EFF_WORK* e = effectSet(nullptr, &tamuronEffectInfo[23], side, EFF_NO_SCALE | EFF_AWAY);
            if (!e) continue;
            e->pos[0] = pl->posX;
            e->pos[1] = pl->posY;
            e->pos[2] = pl->posZ + 20.0f;
            e->scaleX = e->scaleY = 0.0f;
            e->rot = 180.0f + float(ksRand() % 180);
            e->alpha = 191;
            impact[k].ref = EFF_REF(e);
            impact[k].factor = 0.0f;
            impact[k].goal = goals[k];
            impact[k].alphaDiv = k == 0 ? 4 : 3;
        }
    }
    int doImpacts() {
        int live = 0;
        for (Impact& m : impact) {
            EFF_WORK* e = m.ref.get();
            if (!e) continue;
            // Tested before the held-frame check, so a burst that has faded is removed even in
            // slow motion. Clearing the reference keeps it out of later counts.
            if (e->alpha <= 16) {
                deleteDrawList(&e->head);
                m.ref = {};
                continue;
            }
            ++live;
            if (!moving()) continue;
            m.factor += (m.goal - m.factor) / 6.0f;
            e->scaleX = e->scaleY = 6.4f * m.factor;
            // The fade starts at 80 percent of the goal. With a divisor of 4, an alpha of 191
            // loses 47 and becomes 144, so the steps get smaller as it fades.
            if (m.factor > 0.8f * m.goal) e->alpha = int16_t(e->alpha - std::max(1, e->alpha / m.alphaDiv));
        }
        return live;
    }

    void release() {
        state() = KONGOU_SPREAD;
        timer() = 36;
        fa->threat = 3;
        const PL_DATA* opp = pl->opponent;
        fa->rotY = uint16_t(opp ? vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff : pl->rotY);
        orbit = rotation = float(fa->rotY) * 0.087890625f;
        for (int i = 0; i < kKongourinRings; ++i) {
            float dx, dy;
            // 819 is about a fifth of the 4096 units in a turn, which spreads the five rings
            // evenly, the first one toward the opponent.
            faDirection(uint16_t(fa->rotY + 819 * i), &dx, &dy);
            vel[i][0] = 30.0f * dx;
            vel[i][1] = 30.0f * dy;
            target[i][0] = fa->posX + 360.0f * dx;
            target[i][1] = fa->posY + 360.0f * dy;
        }
        showRings(4.8f);
        // Falling by 2 a step, this gives twelve steps in which the rings travel out before the
        // attack gets its real radius.
        fa->priv[3] = 24;
        attack(0.0f);
        startImpacts();
        plSound(pl, kKongourinSoundRelease);
    }
};

}  // namespace

namespace {

// Gathering: the rings grow round him until the release cue.
void kongourinGather(Rings& k, bool step) {
    // Half of what is missing is added per step: 0.5, 0.75, 0.875. The release cue is looked at
    // before the hit state, so a release on the frame he is struck still starts the spread, which
    // then collapses.
    if (step) k.s += (1.0f - k.s) / 2.0f;
    k.showRings(4.8f * k.s);
    if (k.fa->cue == KONGOU_CUE_RELEASE)
        k.release();
    else if (k.pl->status & PL_ST_BEING_HIT)
        k.collapse();
}

// The spread: the rings circle out and strike; a fighter caught by them
// starts the spin once the spread's time is up, else they collapse.
void kongourinSpread(Rings& k, bool step) {
    FA_DATA* fa = k.fa;
    if (step) {
        // The strike opens on step 12. The timer starts at 36 and must fall below 0, which happens
        // on step 19, so the full radius of 380 is registered on steps 12 to 18.
        if (fa->priv[3] > 0 && (fa->priv[3] -= 2) <= 0) {
            fa->priv[3] = 0;
            k.attackRadius = kSpreadRadius;
        }
        k.orbit += 12.0f;
        k.rotation += 12.0f;
        k.move(true);
        k.timer() -= 2;
    } else if (fa->priv[3] > 0) {
        k.move(false);
    }
    k.setTargets(k.orbit, kKongourinOrbit);
    if (k.timer() < 0) {
        // Only a 1 from readHits leads on to the spin; a contact that was not taken (2) and no
        // contact at all (0) both collapse.
        if (fa->priv[2] == 1) {
            k.state() = KONGOU_SPIN;
            k.timer() = 120;
            // From here priv[2] counts the windows, so the hit result has to be cleared.
            fa->priv[2] = 0;
            fa->power = 26;
            k.spinTotal = 0.0f;
            k.s = 1.0f;
            k.attackRadius = kSpinRadius;
            k.showRings(4.8f);
            k.hitInWindow = true;  // the contact that began it: the first window opens at 72 degrees
        } else {
            k.collapse();
        }
    } else if (k.pl->status & PL_ST_BEING_HIT) {
        k.collapse();
    } else {
        k.attack(k.attackRadius);
    }
}

// The spin: the rings whirl round the caught fighter, one blow in each
// window of turn, the last a knock-away; then they flare.
void spin(Rings& k, bool step) {
    FA_DATA* fa = k.fa;
    if (step) {
        k.move(true);
        // This replaces the angle that move has just set, so in the spin the rings are turned by
        // the orbit and not by rotation.
        for (EFF_WORK& r : k.ring) r.rot = k.orbit;
        k.orbit += 12.0f;
        k.spinTotal += 12.0f;
        k.rotation += 12.0f;
        k.timer() -= 2;
    } else {
        k.move(false);
    }
    k.setTargets(k.orbit, kKongourinOrbit);
    // The comparison is strict: with 12 degrees a step, window 1 opens at 84, on the seventh step.
    // Window 10 opens at 732, on step 61, the same step that takes the timer from 0 to -2.
    if (float((fa->priv[2] + 1) * kWindowDegrees) < k.spinTotal) {
        k.hitInWindow = false;
        ++fa->priv[2];
    }
    // The attack is registered again on every running frame until readHits sees a hit, so each
    // window lands one blow at most.
    if (!k.hitInWindow && !timeStop) {
        fa->atkKind = fa->priv[2] >= kWindows ? DAM_BLOW4 : DAM_BUTCHER;
        fa->targetId = -1;
        fa->attackId =
            int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, k.attackRadius));
        fa->radius = k.attackRadius;
    }
    // This follows the attack above because the knock-away is registered on this very step, just
    // before the state changes to the flare.
    if (k.timer() < 0) {
        k.state() = KONGOU_FLARE;
        k.timer() = 50;
        for (int i = 0; i < kKongourinRings; ++i) {
            EFF_WORK& f = k.flare[i];
            if (!effectSet(&f, &tamuronEffectInfo[0], k.side, EFF_NO_SCALE)) continue;
            std::memcpy(f.pos, k.ring[i].pos, sizeof f.pos);
            f.scaleX = f.scaleY = 0.0f;
            f.frame = 3;
            f.offsetY = 20.0f;
        }
    } else if (k.pl->status & PL_ST_BEING_HIT) {
        k.collapse();
    }
}

// The collapse: the rings shrink and spiral in.
void collapsing(Rings& k, bool step) {
    k.showRings(4.8f * k.s);
    if (step) {
        k.move(true);
        k.orbit += 12.0f;
        k.rotation += 12.0f;
        // The scale loses a twelfth of itself per step, so after the eighteen steps of the timer
        // about a fifth is left when the rings are deleted.
        k.s -= k.s / 12.0f;
        k.timer() -= 2;
    } else {
        k.move(false);
    }
    if (k.timer() <= 0)
        k.state() = KONGOU_DELETE;
    else
        k.setTargets(k.orbit, 10.0f * float(k.timer() * k.timer()) / 36.0f);
}

// The flare: a flame rises from each ring and both shrink away.
void flare(Rings& k, bool step) {
    // From 50 the timer passes 48 to 26 in the first twelve steps, and each moves the flames by 4,
    // 48 units in all.
    if (step) {
        k.timer() -= 2;
        if (k.timer() > 25)
            for (EFF_WORK& f : k.flare) f.pos[2] -= 4.0f;
    }
    const int n = k.timer();
    const float fn = float(n) / 25.0f;
    if (n <= 0) {
        k.showRings(0.0f);
        for (EFF_WORK& f : k.flare) f.scaleX = f.scaleY = 0.0f;
    } else if (n < 25) {
        // The rings shrink with the square and the flames in proportion, so the rings go first: at
        // n = 12 they are at about 1.1 and the flames at 2.3.
        k.showRings(4.8f * fn * fn);
        for (EFF_WORK& f : k.flare) f.scaleX = f.scaleY = 4.8f * fn;
    } else if (n > 37) {
        // The flames grow from about 1.4 at n = 48 to 3.3 at n = 38. Between 37 and 25 no branch
        // applies and they keep that size.
        const float v = 4.8f * ((12.0f - float(n - 37)) * 2.0f / 50.0f + 0.25f);
        for (EFF_WORK& f : k.flare) f.scaleX = f.scaleY = v;
    }
    if (n <= 0) {
        k.state() = KONGOU_DELETE;
        for (EFF_WORK& f : k.flare) deleteDrawList(&f.head);
    }
}

// Read one frame after the registration: in the spread, a fighter struck (1
// when he takes the blow, 2 when not); in the spin, a hit closes its window.
void readHits(Rings& k, int32_t kept, uint16_t keptThreat) {
    FA_DATA* fa = k.fa;
    // The state and threat from before the yield are used, since they tell which attack the hit
    // belongs to; the current ones may have changed in the meantime.
    if (kept == KONGOU_SPREAD && keptThreat != 0) {
        if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            const PL_DATA* who = static_cast<const PL_DATA*>(h->target);
            if (who && who->side < 2) {
                // Being struck is not enough: the damage kind must be this attack's own, so a
                // fighter reeling from some other blow does not start the spin.
                const bool own = (who->status & PL_ST_BEING_HIT) &&
                                 (who->damKind == DAM_BUTCHER || who->damKind == DAM_BUTCHER_BACK);
                fa->priv[2] = own ? 1 : 2;
                fa->threat = 0;
            }
        }
    } else if (kept == KONGOU_SPIN && !k.hitInWindow) {
        if (getHitInfo(fa->attackId)) k.hitInWindow = true;
    }
}

}  // namespace

void kongourin(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    if (!faStartupGuard(fa, TAMURON_KONGOURIN_ALT0, -1, 3, true)) return;

    Rings k{fa, pl, pl->side & 1};
    fa->cls = FA_CLS_SPECIAL;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    fa->targetId = fa->attackId = -1;
    for (EFF_WORK& r : k.ring) {
        if (!effectSet(&r, &tamuronEffectInfo[21], k.side, EFF_NO_SCALE)) continue;
        r.pos[0] = fa->posX;
        r.pos[1] = fa->posY;
        r.pos[2] = fa->posZ + 20.0f;
        r.scaleX = r.scaleY = 0.0f;
    }
    for (int32_t& w : fa->priv) w = 0;
    TSNextProcess(1);

    for (;;) {
        const bool step = moving();
        switch (k.state()) {
        case KONGOU_GATHER: kongourinGather(k, step); break;
        case KONGOU_SPREAD: kongourinSpread(k, step); break;
        case KONGOU_SPIN: spin(k, step); break;
        case KONGOU_COLLAPSE: collapsing(k, step); break;
        case KONGOU_FLARE: flare(k, step); break;
        default: break;
        }
        // Any state can end up here. The rings are deleted once, and the wait state then keeps the
        // loop turning until the last burst has faded.
        if (k.state() == KONGOU_DELETE) {
            for (EFF_WORK& r : k.ring) deleteDrawList(&r.head);
            k.state() = KONGOU_WAIT;
        }
        const int live = k.doImpacts();
        if (k.state() == KONGOU_WAIT && live == 0) break;

        const int32_t kept = k.state();
        const uint16_t keptThreat = fa->threat;
        const bool keptStop = timeStop != 0;
        TSNextProcess(1);
        // Nothing new is registered while time is stopped, so there is no hit to read for that
        // frame.
        if (keptStop) continue;
        readHits(k, kept, keptThreat);
    }
    fa->threat = 0;
    fa->targetId = fa->attackId = -1;
    EFF_WORK* own[2 * kKongourinRings];
    for (int i = 0; i < kKongourinRings; ++i) {
        own[i] = &k.ring[i];
        own[kKongourinRings + i] = &k.flare[i];
    }
    // Rings and flares are waited for together, ten in all, including the flares that were never
    // started.
    faWaitUnlinked(own, 2 * kKongourinRings);
}
