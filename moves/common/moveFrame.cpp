// The frame every move program follows (moveFrame.h).
#include "moves/common/moveFrame.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

// These are the shared steps a move program strings together around its FA_DATA slot. A program
// sets the slot up, passes a start-up guard, then loops: steer, register circles, yield, read what
// they met. The ids that registration leaves in the slot link one frame to the next, so the read
// has to follow the yield and precede the registration that overwrites them. Other helpers start
// child slots, wait until effect records and particle clouds are gone, and keep slot references
// that a serial number exposes as stale once the slot is reused.
bool faMovingFrame() { return !timeStop && !(timeSlow & 1); }

void faDirection(uint16_t direction, float* dx, float* dy) {
    // The factor is 360/4096 degrees per unit, and the angle is mirrored after the half-turn
    // shift. So 2048 gives 0 degrees and (1, 0), while 3072 gives 270 - 180 = 90, negated to -90,
    // and (0, -1).
    const float t = (float(direction & 0xfff) * 0.087890625f - 180.0f) * -1.0f * 0.01745328f;
    *dx = std::cos(t);
    *dy = std::sin(t);
}

void faSetVelocity(FA_DATA* fa, float speed) {
    float dx, dy;
    faDirection(fa->rotY, &dx, &dy);
    fa->velX = dx * speed;
    fa->velY = dy * speed;
}

void faHomeToward(FA_DATA* fa, float x, float y, int k) {
    // A zero divisor means no homing: the direction stays as it is and the division below is not
    // reached.
    if (k == 0) return;
    // The mask and the fold pick the shorter way round. From 4000 toward 100 the error is 196, and
    // with k = 8 the slot turns 24 units to 4024; from 100 toward 4000 it is 3900, folded to -196,
    // giving 76. An error smaller than k divides to 0, so the slot can stay up to k - 1 units off.
    int e = (vecAcchi2Kocchi(fa->posX, fa->posY, x, y) - int(fa->rotY)) & 0xfff;
    if (e > 2047) e -= 4096;
    fa->rotY = uint16_t((int(fa->rotY) + e / k) & 0xfff);
}

bool faStartupGuard(FA_DATA* fa, uint16_t action, int fighter, int frames, bool anySpecial) {
    return faWaitingGuard(fa, frames, anySpecial ? FA_ANY_SPECIAL : action, FA_WAIT_OUT_STOP, fighter);
}

void faPartPosition(const PL_DATA* pl, int part, float* p) {
    const MT_DATA* mt = pl->motion;
    // Callers may pass a computed part: the closing of stanChoreder asks for attackPart - 1, which
    // is -1 for part 0. The range test sends that to the fighter's own position instead of
    // indexing before the array.
    if (mt && part >= 0 && part < MT_PART_MAX) {
        for (int i = 0; i < 3; ++i) p[i] = mt->pos[part][i];
        return;
    }
    p[0] = pl->posX;
    p[1] = pl->posY;
    p[2] = pl->posZ;
}

void faRegister(FA_DATA* fa, float r) {
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, r));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, r));
    fa->radius = r;
}

void faUnregister(FA_DATA* fa) {
    fa->targetId = -1;
    fa->attackId = -1;
    fa->radius = -1.0f;
    fa->threat = 0;
}

FA_READ faRead(const FA_DATA* fa) {
    FA_READ r{FA_MET_NOTHING, FA_MET_NOTHING, nullptr};
    // The flag alone is not enough: without a damage record for the current target id the read
    // reports no clash.
    if ((fa->status & FA_ST_HIT) && getDamInfo(fa->targetId)) r.clash = FA_MET_CLASH;
    if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
        // The hit record's target may be a fighter or another slot, so the pointer counts as a
        // fighter only after the side test. A slot whose class were 0 or 1 would pass it, which is
        // why a program writes its class before its circles can be struck.
        PL_DATA* who = static_cast<PL_DATA*>(h->target);
        // The class field of a slot sits where a fighter record keeps its side.
        if (who && who->side < 2) {
            r.struck = who;
            r.strike = (who->status & PL_ST_BEING_HIT) ? FA_MET_FIGHTER : FA_MET_GUARD;
        }
    }
    return r;
}

FA_READ faReadShot(FA_DATA* fa) {
    const FA_READ r = faRead(fa);
    if (r.clash) shotOutSel(fa);
    return r;
}

bool faOutOfBounds(const FA_DATA* fa) {
    const float edge = 1.5f * kekkaiWidth;
    return std::fabs(fa->posX) > edge || std::fabs(fa->posY) > edge;
}

void faWaitUnlinked(EFF_WORK* const* records, int n) {
    for (;;) {
        // The scan comes before the yield, so with nothing listed, or n = 0, the call returns
        // within the same frame.
        bool listed = false;
        for (int i = 0; i < n; ++i)
            if (records[i] && (records[i]->flags & EFF_IN_USE)) listed = true;
        if (!listed) return;
        TSNextProcess(1);
    }
}

void faReleaseOwn(EFF_WORK* const* records, int n) {
    for (int i = 0; i < n; ++i) {
        EFF_WORK* e = records[i];
        // A record already being freed is not deleted a second time, but it still carries the
        // in-use flag and is waited for below.
        if (e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
    }
    faWaitUnlinked(records, n);
}

void faEndAnimations(EFF_WORK* const* records, int n) {
    for (int i = 0; i < n; ++i)
        if (records[i] && (records[i]->flags & EFF_IN_USE)) effectToEndAnimation(records[i]);
}

void faFadeAlpha(EFF_WORK* e, int step) {
    if (!e) return;
    e->alpha = int16_t(e->alpha > step ? e->alpha - step : 0);
}

// ---- the set-up and the per-frame wait ---------------------------------------------

void faSetUp(FA_DATA* fa, uint16_t cls) {
    fa->cls = cls;
    fa->targetId = fa->attackId = -1;
    fa->radius = -1.0f;
    fa->threat = FA_THREAT_NONE;
}

void faYield() {
    TSNextProcess(1);
    while (timeStop) TSNextProcess(1);
}

void faAttackPartPosition(const PL_DATA* pl, float* xyz) { faPartPosition(pl, pl->attackPart, xyz); }

bool faOwnerHit(const FA_DATA* fa) { return fa->owner && (fa->owner->status & PL_ST_BEING_HIT); }

bool faRoundOver() { return playFlag == 3 && suddendeath; }

bool faAttacksOpen() { return playFlag == 1; }

// ---- directions ----------------------------------------------------------------------

float faDegrees(uint16_t direction) { return float(direction & 0xfff) * 0.087890625f; }

uint16_t faDirectionTo(const FA_DATA* fa, float x, float y) {
    return uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, x, y) & 0xfff);
}

void faHome(FA_DATA* fa, int counter, int k, float speed) {
    const PL_DATA* opp = fa->owner ? fa->owner->opponent : nullptr;
    // Steering runs on odd counts only, but the velocity is recomputed on even ones too, so a
    // changed speed takes effect at once even without an opponent.
    if ((counter & 1) && autoRotateFlag && opp) faHomeToward(fa, opp->posX, opp->posY, k);
    faSetVelocity(fa, speed);
}

// ---- registration --------------------------------------------------------------------

void faAddCircle(FA_DATA* fa, float x, float y, float r) {
    // An id of -1 means that side was not registered. This must therefore follow the frame's
    // registration, and after faRegisterAttack it widens the attack alone.
    if (fa->targetId >= 0) addTarget(uint16_t(fa->targetId), x, y, r);
    if (fa->attackId >= 0) addAttack(uint16_t(fa->attackId), x, y, r);
}

// ---- children and free processes -----------------------------------------------------

FA_DATA* faStartChild(FA_DATA* parent, int row, uint16_t direction, float x, float y) {
    PL_DATA* pl = parent ? parent->owner : nullptr;
    if (!pl) return nullptr;
    // The child gets the parent's values as they stand now, so a mask or power the parent has
    // changed since its own start is passed on changed.
    FA_DATA* child =
        startFA(pl->slots, row, parent->atkKind, parent->power, parent->targetType, parent->attackMask);
    if (!child) return nullptr;
    child->rotY = uint16_t(direction & 0xfff);
    child->posX = x;
    child->posY = y;
    return child;
}

void* faFreeProcess(void (*entry)(void* work), int stackBytes) {
    return TSCreateProcess2(PROC_FREE, entry, stackBytes, 41, nullptr);
}

// ---- the start-up guards ------------------------------------------------------------

namespace {

// The owner's action keeps the cast: any special action, or the one named.
bool faInCasting(const PL_DATA* pl, uint16_t casting) {
    return casting == FA_ANY_SPECIAL ? pl->action >= ACT_SPECIAL1 : pl->action == casting;
}

}  // namespace

bool faWaitingGuard(FA_DATA* fa, int frames, uint16_t casting, int form, int fighter) {
    const PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return false;
    // With frames at 0 or below the guard succeeds without yielding.
    while (frames > 0) {
        TSNextProcess(1);
        if (form == FA_WAIT_OUT_STOP)
            while (timeStop) TSNextProcess(1);
        // The owner is checked after uncounted frames as well, so a hit during slowed time still
        // cancels the cast.
        if ((pl->status & PL_ST_BEING_HIT) || !faInCasting(pl, casting)) return false;
        if (fighter >= 0 && pl->fighter != fighter) return false;
        // In the counted form, if timeSlow is odd on every second frame, three counted frames take
        // about six yields. After waiting out a stop, only an odd timeSlow can hold the count
        // back.
        if (form == FA_WAIT_EVERY_FRAME || faMovingFrame()) --frames;
    }
    return true;
}

bool faCueGuard(FA_DATA* fa, uint16_t casting, int form) {
    const PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return false;
    // A cue that is already set still costs four yields; with no cue the loop goes on past four
    // until one comes or the guard fails.
    for (int n = 0; n < 4 || fa->cue == 0; ++n) {
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) return false;
        // From the fifth yield on, the first-four form no longer looks at the action, so the owner
        // may change action while the cue is awaited; a hit still ends the wait.
        if ((n < 4 || form == FA_CUE_TO_THE_CUE) && pl->action != casting) return false;
    }
    return true;
}

bool faHandGuard(const FA_DATA* fa, uint16_t casting) {
    const PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return false;
    // The cue is tested before the owner, so a hit that comes after the cue does not make this
    // false. The end cue 3 written by faEndBegin passes as well.
    if (fa->cue != 0) return true;
    return !(pl->status & PL_ST_BEING_HIT) && pl->action == casting;
}

// ---- circles of different sizes ------------------------------------------------------------

void faRegister2(FA_DATA* fa, float targetR, float attackR, uint16_t direction) {
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, targetR));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(direction & 0xfff), fa->posX, fa->posY, attackR));
    fa->radius = attackR;
}

void faRegisterAttack(FA_DATA* fa, float attackR, uint16_t direction) {
    // Clearing the target id matters: an id left from an earlier frame would be read by faRead and
    // extended by faAddCircle.
    fa->targetId = -1;
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(direction & 0xfff), fa->posX, fa->posY, attackR));
    fa->radius = attackR;
}

// ---- the standard hit read and the standard ending -------------------------------------------

namespace {

// The painter is given the owner of the slot, not the fighter struck. The result is 0 when no
// fighter was struck, which faStandardReadHitFirst uses as its test.
int readStrike(FA_DATA* fa, const FA_READ& r, void (*painter)(PL_DATA*), int guard) {
    if (r.strike == FA_MET_FIGHTER) {
        if (painter && fa->owner) painter(fa->owner);
        return FA_MET_FIGHTER;
    }
    if (r.strike == FA_MET_GUARD) {
        if (guard == FA_GUARD_VANISH) shotOutSel2(fa);
        return FA_MET_GUARD;
    }
    return FA_MET_NOTHING;
}

}  // namespace

int faStandardRead(FA_DATA* fa, void (*painter)(PL_DATA*), int guard) {
    const FA_READ r = faReadShot(fa);
    if (r.clash) return FA_MET_CLASH;
    return readStrike(fa, r, painter, guard);
}

// The order matters when a clash and a strike fall in the same frame: here the strike wins and
// shotOutSel is not called, whereas faStandardRead reports the clash and the painter does not run.
int faStandardReadHitFirst(FA_DATA* fa, void (*painter)(PL_DATA*), int guard) {
    const FA_READ r = faRead(fa);
    if (const int s = readStrike(fa, r, painter, guard)) return s;
    if (r.clash) {
        shotOutSel(fa);
        return FA_MET_CLASH;
    }
    return FA_MET_NOTHING;
}

void faEndBegin(FA_DATA* fa) {
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    fa->cue = 3;
}

// ---- a slot named by a pool sprite -------------------------------------------------------

void faEffSlotSet(EFF_WORK* e, int word, const FA_DATA* fa) {
    e->work[word] = reinterpret_cast<uintptr_t>(fa);
    e->work[word + 1] = fa ? fa->serial : 0;
}

const FA_DATA* faEffSlot(const EFF_WORK* e, int word) {
    const FA_DATA* fa = reinterpret_cast<const FA_DATA*>(e->work[word]);
    // The pointer alone cannot show reuse. Status 0 marks a freed slot, and a differing serial
    // marks one handed out again since the reference was taken.
    if (!fa || fa->status == 0 || fa->serial != uint32_t(e->work[word + 1])) return nullptr;
    return fa;
}

// ---- a slot named in another slot's private words --------------------------------------------

void faSlotRefSet(FA_DATA* holder, int word, const FA_DATA* target) {
    if (!target) {
        holder->priv[word] = -1;
        holder->priv[word + 1] = 0;
        return;
    }
    const bool second = target >= fa2data && target < fa2data + FA_SLOT_NUM;
    const FA_DATA* base = second ? fa2data : fa1data;
    const ptrdiff_t index = target - base;
    if (index < 0 || index >= FA_SLOT_NUM) {
        holder->priv[word] = -1;
        holder->priv[word + 1] = 0;
        return;
    }
    // The word packs the array in bit 8 and the index in the low byte: index 5 of fa2data is
    // stored as 0x105, index 5 of fa1data as 5. A null target is stored as -1, which faSlotRef
    // rejects by its sign.
    holder->priv[word] = int32_t((second ? 0x100 : 0) | int32_t(index));
    holder->priv[word + 1] = int32_t(target->serial);
}

FA_REF faSlotRef(const FA_DATA* holder, int word) {
    const int32_t w = holder->priv[word];
    // The word is checked before it is used as an index: negative values, an index past the slot
    // count and stray bits above bit 8 all give null.
    if (w < 0 || (w & 0xff) >= FA_SLOT_NUM || (w & ~0x1ff) != 0) return nullptr;
    FA_DATA* slot = ((w & 0x100) ? fa2data : fa1data) + (w & 0xff);
    if (slot->status == 0 || slot->serial != uint32_t(holder->priv[word + 1])) return nullptr;
    return FA_REF(slot);
}

// ---- particle clouds a move keeps ------------------------------------------------------------

bool faDotsLive(const DOTS* d) { return d && (d->head.kind & DRAW_IN_LIST) && !(d->state & PARTICLE_FINISHED); }

void faDotsForget(DOTS** clouds, int n) {
    for (int i = 0; i < n; ++i)
        if (clouds[i] && !faDotsLive(clouds[i])) clouds[i] = nullptr;
}

int16_t eraseDot(DOTS** clouds, uint8_t* done, int n) {
    // A negative count is treated as 0, which still yields once and returns 0.
    if (n < 0) n = 0;
    int finished = 0;
    for (int i = 0; i < n; ++i) {
        // The done bytes keep a cloud from being counted twice. With three clouds of which one is
        // null, finished starts at 1 and the loop runs until the other two have gone.
        done[i] = 0;
        if (faDotsLive(clouds[i])) {
            clouds[i]->state |= PARTICLE_ONE_SHOT;
        } else {
            clouds[i] = nullptr;
            done[i] = 1;
            ++finished;
        }
    }
    do {
        TSNextProcess(1);
        for (int i = 0; i < n; ++i)
            if (!done[i] && !faDotsLive(clouds[i])) {
                // The pointer is dropped in the frame the cloud stops being live, because its
                // record may then be handed to another user.
                clouds[i] = nullptr;
                done[i] = 1;
                ++finished;
            }
    } while (finished < n);
    return int16_t(n);
}

// ---- who struck the slot --------------------------------------------------------------------

const FA_DATA* faStriker(const FA_DATA* fa) {
    if (!(fa->status & FA_ST_HIT)) return nullptr;
    const DAMAGE_INFO* d = getDamInfo(fa->targetId);
    if (!d || !d->attacker) return nullptr;
    // The class field of a slot sits where a fighter record keeps its side.
    const auto* who = static_cast<const FA_DATA*>(d->attacker);
    // Fighters carry a side of 0 or 1 in the place where slots keep their class, so a value of 2
    // or more shows that the attacker really is a slot.
    return who->cls >= 2 ? who : nullptr;
}

bool faStruckByWakeUp(const FA_DATA* fa) {
    const FA_DATA* by = faStriker(fa);
    return by && by->move == MV_WAKE_UP_ATTACK;
}
