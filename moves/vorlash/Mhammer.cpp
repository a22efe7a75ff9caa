// Vorlash's meteo hammer (row 19): rock fragments gather in two heads at his
// sides, 0x480 off his facing either way; on the cue the heads sweep together
// in front of him toward the opponent in 12 running frames, reaching out from
// 1000 to 2000, with two attack circles of 625 that strike a fighter at most
// once. Where they meet the rock bursts in a flash with eight bolts of
// lightning while the fragments fly apart and fall away.
//
// Unlike the common move frame: no target circle (it cannot be clashed), no
// published threat.
#include <cmath>
#include <cstring>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

// Runs the hammer as a per-frame state machine on one HAMMER record that lives as long as the
// move's process. The main loop picks a handler by the first private word, going from gathering to
// the swing to breaking, and a hit on the owner skips straight to breaking. Each handler works out
// the two head positions, hangs the fragments on them and records their motion, which breaking
// then carries on. The second private word says the attack is armed, the third that the heads'
// glow still exists.
constexpr int kFragments = 4;
constexpr int kMhammerBolts = 8;
// Degrees per angle unit: a full turn is 4096 units, and 360 / 4096 = 0.087890625.
constexpr float kMhammerDeg = 0.087890625f;
constexpr float kMhammerPi = 3.14159265f;
constexpr uint16_t kMhammerSpread = 0x480;              // 101.25 degrees off his facing
constexpr float kMhammerReach = 195.09f;
constexpr float kMhammerStrikeR = 625.0f;
// Any timer of 28 or more is skipped by doThunder, so this value marks a bolt that was never
// started.
constexpr int kNoBolt = 0x7fff;

enum : int { SND_GATHER = 43, SND_IMPACT = 42 };

struct HAMMER {
    EM_ITEM* item[kFragments] = {};
    int found = 0;
    float offset[kFragments][3] = {}, velocity[kFragments][3] = {}, last[kFragments][3] = {};
    float spin[kFragments] = {};
    EFF_WORK head[2] = {};
    float base[3] = {}, heads[2][3] = {};
    uint16_t d0 = 0, d1 = 0;
    int t0 = 0, t1 = 0;
    float L = 1000.0f;
    int counter = 0;
    float lift = 100.0f;
    // Falls by 2 a running frame and is tested against zero, so the fragments are linked as
    // visible on the ninth running frame and start to grow on the tenth.
    int linkDelay = 16;
    // The impact.
    EFF_REF impact[2];
    int16_t alpha = 0;
    float scale = 0.0f;
    float point[3] = {};
    // The bolts.
    int timer[kMhammerBolts] = {};
    float angle[kMhammerBolts] = {}, radius[kMhammerBolts] = {};
    int bolts = kMhammerBolts;
    // Starts at -1 so that it cannot equal found before a running frame of breaking has counted
    // the fragments.
    int lastBelow = -1;  // fragments below -6000 in the last running frame
};

// The angle is cut to 12 bits here, so callers may let their 16-bit angles run past a full turn or
// below zero: 65536 is a multiple of 4096. Height is copied from the base unchanged.
void setPosition(const float* base, float* out, uint16_t d, float distance) {
    float dx, dy;
    faDirection(uint16_t(d & 0xfff), &dx, &dy);
    out[0] = base[0] + distance * dx;
    out[1] = base[1] + distance * dy;
    out[2] = base[2];
}

// Velocity is the distance moved since the previous call, so this must run once a frame, after
// hammerPlace has moved the fragments.
void keepSpeedPos(HAMMER& h) {
    for (int i = 0; i < kFragments; ++i) {
        if (!h.item[i]) continue;
        for (int k = 0; k < 3; ++k) {
            h.velocity[i][k] = h.item[i]->trans[k] - h.last[i][k];
            h.last[i][k] = h.item[i]->trans[k];
        }
    }
}

// Moves both sprites by one nth of the gap still open, measured on the first sprite alone, so the
// two must start at equal scale. With target 12 and n of 4 the scale goes 0, 3, 5.25 and closes in
// without arriving.
void effScaleChg(EFF_WORK* sprites, float target, int n) {
    if (n == 0) return;
    const float gx = (target - sprites[0].scaleX) / float(n), gy = (target - sprites[0].scaleY) / float(n);
    for (int k = 0; k < 2; ++k) {
        sprites[k].scaleX += gx;
        sprites[k].scaleY += gy;
    }
}

void effErase(EFF_WORK* sprites) {
    for (int k = 0; k < 2; ++k)
        if (sprites[k].flags & EFF_IN_USE) deleteDrawList(&sprites[k].head);
}

// Both circles go under one attack id, so a single getHitInfo call covers either head.
void mhRockAttack(FA_DATA* fa, const float (*heads)[3], float r) {
    if (fa->priv[1] == 0) return;
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), heads[0][0], heads[0][1], r));
    addAttack(uint16_t(fa->attackId), heads[1][0], heads[1][1], r);
}

void initImpact(const FA_DATA* fa, HAMMER& h, int side) {
    h.alpha = 224;
    h.scale = 0.2f;
    const float angle = float(fa->owner->rotY) * kMhammerDeg + 90.0f;
    for (int k = 0; k < 2; ++k) {
        EFF_WORK* e = effectSet(nullptr, &vorlashEffectInfo[18], side, 0);
        if (e) {
            std::memcpy(e->pos, h.point, sizeof e->pos);
            const float s = k ? h.scale * 0.5f : h.scale;
            e->scaleX = s * 3.2f;
            e->scaleY = s * 6.4f;
            e->alpha = int16_t(k ? h.alpha / 2 : h.alpha);
            e->rot = angle;
        }
        // A sprite that could not be made is stored as null, which impactLeft counts as already
        // finished.
        h.impact[k] = e;
    }
}

bool impactLeft(const HAMMER& h) { return h.impact[0].get() || h.impact[1].get(); }

void doImpact(HAMMER& h, int step) {
    if (step) {
        // Scale goes 0.2, 0.6, 0.9, 1.125 and so on, passing 1.44 on the sixth running frame. From
        // then alpha loses a third each time: 224, 150, 100, 67, 45, 30, 20, 14, which puts it
        // under the limit of 16 on the twelfth.
        h.scale += (1.8f - h.scale) / 4.0f;
        if (h.scale > 1.44f) {
            int d = -(h.alpha / 3);
            if (d > -1) d = -1;
            h.alpha = int16_t(h.alpha + d);
        }
    }
    if (h.alpha < 16) {
        for (EFF_REF& r : h.impact) {
            if (EFF_WORK* e = r.get()) deleteDrawList(&e->head);
            // Clearing the references is what makes impactLeft false and lets hammerBreak finish.
            r = nullptr;
        }
        return;
    }
    if (EFF_WORK* e = h.impact[0].get()) {
        e->alpha = h.alpha;
        e->scaleX = h.scale * 3.2f;
        e->scaleY = h.scale * 6.4f;
    }
    if (EFF_WORK* e = h.impact[1].get()) {
        e->alpha = int16_t(h.alpha >> 1);
        e->scaleX = 0.6f * h.scale * 3.2f;
        e->scaleY = 0.6f * h.scale * 6.4f;
    }
}

void boltRandom(HAMMER& h, int i) {
    h.angle[i] = (180.0f - float(ksRand() & 0xfff) * kMhammerDeg) * kMhammerPi / 180.0f;
    h.radius[i] = float(ksRand() & 0xff);
}

void initThunder(HAMMER& h) {
    for (int i = 0; i < kMhammerBolts; ++i) {
        // Gives even values from -6 to 4. A negative timer is a wait, so -6 holds the bolt back
        // three running frames, while 4 starts it partway through its life.
        h.timer[i] = (ksRand() % 6) * 2 - 6;
        boltRandom(h, i);
    }
}

// Returns how many bolts are still waiting or were drawn in this call; zero tells hammerBreak the
// thunder is over. Angles and radii are rolled again only on running frames, so a halted frame
// redraws the same bolts.
int doThunder(HAMMER& h, int side, int moving) {
    const int step = moving ? 2 : 0;
    if (moving)
        for (int i = 0; i < kMhammerBolts; ++i) boltRandom(h, i);
    int n = 0;
    for (int i = 0; i < kMhammerBolts; ++i) {
        if (h.timer[i] < 0) {
            h.timer[i] += step;
            ++n;
        } else if (h.timer[i] < 28) {
            // Even bolts lean toward negative z and odd ones toward positive. The vector has
            // length √2, not 1, so each bolt is 768 * √2, about 1086, long.
            const float dir[3] = {std::cos(h.angle[i]), std::sin(h.angle[i]), (i & 1) ? 1.0f : -1.0f};
            float inner[3], outer[3];
            for (int k = 0; k < 3; ++k) {
                inner[k] = h.point[k] + dir[k] * h.radius[i];
                outer[k] = h.point[k] + dir[k] * (h.radius[i] + 768.0f);
            }
            h.timer[i] += step;
            setSquarePoly(side, &vorlashEffectInfo[12], outer, inner, nullptr, 0x100, int16_t(h.timer[i]), 0, 256.0f,
                          nullptr, nullptr, nullptr);
            ++n;
        }
    }
    return n;
}

// The fragments (at least two) taken from his effect models, unseen and
// scattered about the two heads; the heads' glow far below, growing later.
bool hammerSetUp(FA_DATA* fa, const PL_DATA* pl, HAMMER& h) {
    const int side = pl->side & 1;
    for (int i = 0; i < kFragments; ++i) {
        EM_ITEM* it = pl->effectModels ? EMSearch(pl->effectModels) : nullptr;
        if (it) h.item[h.found++] = it;
    }
    // Two is the least that works: the glows sit on fragments 0 and 1, and the impact point is
    // taken midway between them.
    if (h.found < 2) {
        for (EM_ITEM* it : h.item) EMFree(it);
        return false;
    }
    for (int i = 0; i < h.found; ++i) {
        EM_ITEM* it = h.item[i];
        EMLinkPart(it, EM_TAKEN);
        EMSetItem(it, 6);
        for (float& s : it->scale) s = 0.0f;
        for (float& r : it->rot) r = float(ksRand() & 0xfff) * kMhammerDeg;
        for (int k = 0; k < 3; ++k) {
            const float v = float(ksRand() % (k == 2 ? 31 : 62));
            // Even fragments get offsets of zero or below and odd ones zero or above. The sign
            // matters again at the impact, where it sends the two groups opposite ways.
            h.offset[i][k] = (i & 1) ? v : -v;
        }
        h.spin[i] = float(ksRand() % 10 - 5);
    }
    for (EFF_WORK& e : h.head)
        if (effectSet(&e, &vorlashEffectInfo[0], side, EFF_NO_CULL | EFF_NO_SCALE)) {
            e.pos[0] = 0.0f;
            e.pos[1] = -6000.0f;
            e.pos[2] = 0.0f;
            e.scaleX = e.scaleY = 0.0f;
        }
    fa->priv[2] = 1;
    // If he is hit before the heads meet, initThunder never runs; with these values doThunder then
    // returns 0 at once and breaking does not wait for bolts.
    for (int& t : h.timer) t = kNoBolt;
    fa->priv[0] = HAMMER_GATHER;
    fa->priv[1] = 0;
    return true;
}

void hammerPlace(HAMMER& h, float lift) {
    for (int i = 0; i < h.found; ++i) {
        // Even fragments belong to head 0 and odd ones to head 1.
        const float* hd = h.heads[i & 1];
        h.item[i]->trans[0] = hd[0] + h.offset[i][0];
        h.item[i]->trans[1] = hd[1] + h.offset[i][1];
        h.item[i]->trans[2] = hd[2] + h.offset[i][2] + lift;
    }
}

// The heads' glow shrinks and fades once the hammer swings.
void hammerFade(FA_DATA* fa, HAMMER& h, int step) {
    // The glow shrinks by a quarter a running frame, so from near 12 it takes about 17 to drop
    // under 0.1. That outlasts the 12-frame swing, which is why breaking calls this too.
    if (fa->priv[2] != 1) return;
    if (step) {
        effScaleChg(h.head, 0.0f, 4);
        if (h.head[0].alpha > 10) h.head[0].alpha = int16_t(h.head[0].alpha - 10);
        h.head[1].alpha = h.head[0].alpha;
    }
    if (h.head[0].scaleX < 0.1f) {
        effErase(h.head);
        fa->priv[2] = 0;
    }
}

// Gathering: the two heads form before him, spread either side of his
// facing, sinking into place and growing; a cue swings them at the opponent.
void hammerGather(FA_DATA* fa, PL_DATA* pl, HAMMER& h, int step) {
    fa->rotY = pl->rotY;
    const float root[3] = {pl->posX, pl->posY, pl->posZ};
    // Follows him every frame while gathering. The swing no longer updates the base, so it pivots
    // on the spot held at the cue even if he moves.
    setPosition(root, h.base, fa->rotY, kMhammerReach);
    h.d0 = uint16_t(fa->rotY + kMhammerSpread);
    h.d1 = uint16_t(fa->rotY - kMhammerSpread);
    setPosition(h.base, h.heads[0], h.d0, 1000.0f);
    setPosition(h.base, h.heads[1], h.d1, 1000.0f);
    hammerPlace(h, h.lift);
    if (fa->priv[2] == 1) {
        for (int k = 0; k < 2; ++k) std::memcpy(h.head[k].pos, h.item[k]->trans, sizeof h.head[k].pos);
        if (step) effScaleChg(h.head, 12.0f, 4);
    }
    if (step) {
        h.lift -= h.lift / 8.0f;
        if (h.linkDelay >= 0) {
            h.linkDelay -= 2;
            if (h.linkDelay < 0)
                for (int i = 0; i < h.found; ++i) EMLinkPart(h.item[i], EM_OPAQUE | EM_OWN_XYZ);
        } else {
            // The step is measured on fragment 0 and added to all, which works because every scale
            // starts at zero.
            const float g = (5.0f - h.item[0]->scale[0]) * 0.25f;
            for (int i = 0; i < h.found; ++i)
                for (float& s : h.item[i]->scale) s += g;
        }
    }
    keepSpeedPos(h);
    // Tested before the cue, so a hit wins when both fall in one frame. The fragments then keep
    // the velocity just recorded, with no impact or thunder.
    if (pl->status & PL_ST_BEING_HIT) {
        fa->priv[0] = HAMMER_BREAK;
        fa->priv[1] = 0;
    } else if (fa->cue >= 1 && fa->cue <= 3) {
        fa->cue = 3;
        fa->priv[0] = HAMMER_STRIKE;
        fa->priv[1] = 1;
        const PL_DATA* opp = pl->opponent;
        fa->rotY = opp ? uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff) : fa->rotY;
        // Takes the shorter way round and splits it over 12 frames. With facing 4000, d0 is 5152;
        // for an opponent at 100 the difference is -5052, wrapped to -956, giving -79 a frame.
        // Integer division loses the remainder, so that head stops 8 units short.
        auto turn = [&](uint16_t d) {
            int t = int16_t(uint16_t(fa->rotY - d));
            if (t > 2048) t -= 4096;
            if (t < -2048) t += 4096;
            return t / 12;
        };
        h.t0 = turn(h.d0);
        h.t1 = turn(h.d1);
        // Drops by 2 a running frame, so it must stay twice the 12 that turn divides by.
        h.counter = 24;
        h.L = 1000.0f;
        // Needs the second private word set above, or mhRockAttack returns without placing
        // circles.
        if (!timeStop) mhRockAttack(fa, h.heads, kMhammerStrikeR);
    }
}

// The swing: both heads sweep together and reach out; where they meet the
// impact and thunder start and the fragments fly apart.
void hammerStrike(FA_DATA* fa, PL_DATA* pl, HAMMER& h, int step) {
    hammerFade(fa, h, step);
    if (step) {
        // Closes a twelfth of the gap each time, so the reach is about 1648 when the twelfth frame
        // ends the swing.
        h.L += (2000.0f - h.L) / 12.0f;
        h.d0 = uint16_t(h.d0 + h.t0);
        h.d1 = uint16_t(h.d1 + h.t1);
        h.counter -= 2;
    }
    setPosition(h.base, h.heads[0], h.d0, h.L);
    setPosition(h.base, h.heads[1], h.d1, h.L);
    hammerPlace(h, 0.0f);
    keepSpeedPos(h);
    if (pl->status & PL_ST_BEING_HIT) {
        fa->priv[0] = HAMMER_BREAK;
        fa->priv[1] = 0;
    } else if (h.counter <= 0) {
        fa->priv[0] = HAMMER_BREAK;
        fa->priv[1] = 0;
        // Uses the positions keepSpeedPos has just stored, so it must come after that call.
        for (int k = 0; k < 3; ++k) h.point[k] = (h.last[0][k] + h.last[1][k]) * 0.5f;
        initImpact(fa, h, pl->side & 1);
        initThunder(h);
        for (int i = 0; i < h.found; ++i)
            for (int k = 0; k < 3; ++k) h.velocity[i][k] = h.offset[i][k] * 3.0f;
        plSound(pl, SND_IMPACT, 0);
    } else if (fa->priv[1] == 1 && !timeStop) {
        mhRockAttack(fa, h.heads, kMhammerStrikeR);
    }
}

// Breaking: the fragments tumble away downward while the impact and the
// thunder run out.
void hammerBreak(FA_DATA* fa, HAMMER& h, int side, int step) {
    hammerFade(fa, h, step);
    int below = 0;
    if (step) {
        for (int i = 0; i < h.found; ++i) {
            EM_ITEM* it = h.item[i];
            float* v = h.velocity[i];
            for (int k = 0; k < 3; ++k) it->trans[k] += v[k];
            it->rot[0] += 1.5f * h.spin[i];
            v[0] += (0.0f - v[0]) / 64.0f;
            v[1] += (-128.0f - v[1]) / 48.0f;
            v[2] += (0.0f - v[2]) / 128.0f;
            if (it->trans[1] < -6000.0f) ++below;
        }
        // Kept for halted frames, which count nothing and would otherwise read as zero.
        h.lastBelow = below;
    }
    if (impactLeft(h)) doImpact(h, step);
    if (h.bolts != 0) h.bolts = doThunder(h, side, step);
    if (h.lastBelow == h.found && !impactLeft(h) && h.bolts == 0) fa->priv[0] = HAMMER_END;
}

}  // namespace

void meteoHammer(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->priv[0] = fa->priv[1] = fa->priv[2] = 0;
    if (!faWaitingGuard(fa, 3)) return;
    fa->cue = 0;
    fa->cls = FA_CLS_SPECIAL;
    fa->threat = FA_THREAT_NONE;
    fa->rotY = pl->rotY;

    HAMMER h;
    if (!hammerSetUp(fa, pl, h)) return;
    // The glow sprites are embedded in the local record, so they have to be released before this
    // function returns.
    EFF_WORK* own[2] = {&h.head[0], &h.head[1]};
    plSound(pl, SND_GATHER, 0);

    for (;;) {
        const int step = faMovingFrame() ? 1 : 0;
        const int state = fa->priv[0];
        if (state == HAMMER_GATHER)
            hammerGather(fa, pl, h, step);
        else if (state == HAMMER_STRIKE)
            hammerStrike(fa, pl, h, step);
        else if (state == HAMMER_BREAK)
            hammerBreak(fa, h, side, step);
        else
            break;
        // State, arming and time stop are noted before yielding because the hit is read a frame
        // later. Only a frame that really placed circles may have its attack id looked up.
        const int noted = fa->priv[0];
        const int armed = fa->priv[1];
        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (noted != HAMMER_STRIKE || armed != 1 || stopped) continue;
        if (const HIT_INFO* hi = getHitInfo(fa->attackId); hi && hi->target) {
            const PL_DATA* who = static_cast<const PL_DATA*>(hi->target);
            // A target whose side is 2 or more is not a fighter and leaves the attack armed.
            if (who->side < 2) fa->priv[1] = 0;  // it strikes once, then sweeps on harmlessly
        }
    }
    if (fa->priv[2] == 1) effErase(h.head);
    for (int i = 0; i < h.found; ++i) EMFree(h.item[i]);
    fa->threat = FA_THREAT_NONE;
    faReleaseOwn(own, 2);
}
