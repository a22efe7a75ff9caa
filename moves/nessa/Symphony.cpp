// Nessa's paired notes, the terror symphony (rows 78 and 79). No action, script
// or move starts row 78: a slot filled with it directly (cue 0 to hold, 1 to
// release, and the damage kind, power and masks the notes take) is the only way
// in.
//
// The parent starts two notes at her hands (parts 8 and 11). On the release
// they fly out 80 a frame to opposite sides, curving back toward each other in
// front of her (48 a frame, from their 25th frame of life 84 or 28 by the
// parent's first private word: 0 or 2); five frames after the release, once
// both are less than 300 apart, the parent starts a resonant disc (row 73) at
// their midpoint (tone 500, no life, no radius: silent, registering nothing,
// its ring shown its ten frames) and the notes end. The parent registers the
// notes' circles (150) and reads their results: a clash (the clash effect) or a
// fighter struck ends a note. A note lives 120 frames, held at her hand while
// the cue is 0, and ends early when she is hit before the release.
//
// A note ends by fading its sprite: the step (its second private word) is -256
// once a disc formed, -64 after a hit or a clash, -32 at the end of its life.
// Each note keeps its sprite in its own process; the parent holds its notes as
// FA_REFs and forgets a note once it has ended (or was never made, which it
// marks in its second private word), ending when it knows none.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"

namespace {

constexpr int kNotes = 2;
constexpr int16_t kHands[kNotes] = {8, 11};
constexpr float kNoteR = 150.0f;
constexpr float kFormWithin = 300.0f;
constexpr int kFormWait = 5;
constexpr int32_t kDiscTone = 500;
constexpr int32_t kFadeFormed = -256, kFadeStruck = -64, kFadeLife = -32;
constexpr int kSymphonyLife = 120;
constexpr int kTurnAt = 95;   // the life at which the turn changes
constexpr int kSymphonyTurn = 48;
constexpr float kSymphonySpeed = 80.0f;
constexpr int kNoteRow = 1;   // EFB02, the note
constexpr float kNoteScale = 3.2f;
constexpr uint16_t kNoteFrame = 3;
constexpr int kSymphonyFadeWord = 0;  // the sprite's owner word holding its fade step

enum : uint16_t { SYMPHONY_CUE_HOLD = 0, SYMPHONY_CUE_RELEASE = 1 };

bool symphonyStruckFighter(const FA_DATA* n) {
    const HIT_INFO* h = getHitInfo(n->attackId);
    const auto* who = h ? static_cast<const PL_DATA*>(h->target) : nullptr;
    return who && who->side < 2;
}

}  // namespace

// A tail copy of a note: shrinking and fading 32 a call.
void symphonyFx::tailFunc(EFF_WORK* e) {
    e->frame = kNoteFrame;
    e->scaleX -= 0.15f;
    e->scaleY -= 0.15f;
    e->alpha = int16_t(e->alpha - 32);
    if (e->alpha < 0) deleteDrawList(&e->head);
}

// A note's sprite: leaves a tail copy every second call, and fades by its step.
void symphonyFx::putTail(EFF_WORK* e) {
    if (e->age & 1) {
        if (EFF_WORK* t = effectSet(nullptr, &nessaEffectInfo[kNoteRow], e->slot, 0)) {
            std::copy(e->pos, e->pos + 3, t->pos);
            t->scaleX = t->scaleY = kNoteScale;
            t->alpha = e->alpha;
            t->func = tailFunc;
        }
        e->frame = kNoteFrame;
    }
    const int32_t step = int32_t(static_cast<intptr_t>(e->work[kSymphonyFadeWord]));
    if (step != 0) {
        e->alpha = int16_t(std::max(-1, e->alpha + step));
        if (e->alpha < 0) deleteDrawList(&e->head);
    }
}

void terrorSymphonyParent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    for (int n = 0; n < 3; ++n) {
        TSNextProcess(1);
        if (pl->action < ACT_SPECIAL1 || (pl->status & PL_ST_BEING_HIT)) return;
    }
    fa->priv[1] = 0;
    faSetUp(fa);
    fa->priv[0] = 2;

    FA_REF note[kNotes];
    for (int k = 0; k < kNotes; ++k) {
        FA_DATA* n = startFA(pl->slots, MV_TERROR_SYMPHONY_CHILD, fa->atkKind, fa->power, fa->targetType,
                             fa->attackMask);
        if (!n) continue;
        n->cue = fa->cue;
        n->priv[0] = 2;
        n->priv[1] = 0;
        n->priv[2] = kHands[k];
        note[k] = n;
    }
    const auto forget = [&](int k, int32_t fade) {
        if (FA_DATA* n = note[k].get()) n->priv[1] = fade;
        note[k] = nullptr;
    };

    uint16_t prev = fa->cue;
    int wait = 0;
    while (note[0].get() || note[1].get()) {
        if (fa->cue == SYMPHONY_CUE_RELEASE) {
            if (prev == SYMPHONY_CUE_HOLD) {
                wait = kFormWait;
            } else {
                for (int k = 0; k < kNotes; ++k) {
                    FA_DATA* n = note[k].get();
                    if (!n) continue;
                    if (n->status & FA_ST_HIT) {
                        getDamInfo(n->targetId);
                        shotOutSel(n);
                        forget(k, kFadeStruck);
                    } else if (symphonyStruckFighter(n)) {
                        forget(k, kFadeStruck);
                    }
                }
            }
            FA_DATA* a = note[0].get();
            FA_DATA* b = note[1].get();
            if (wait == 0 && a && b && getDistance2D(a->posX, a->posY, b->posX, b->posY) < kFormWithin) {
                if (FA_DATA* disc = startFA(pl->slots, MV_DISCODE, 0, 0, 0, 0)) {
                    disc->posX = (a->posX + b->posX) * 0.5f;
                    disc->posY = (a->posY + b->posY) * 0.5f;
                    disc->posZ = 0.0f;
                    disc->priv[0] = kDiscTone;
                }
                forget(0, kFadeFormed);
                forget(1, kFadeFormed);
            }
            for (const FA_REF& r : note)
                if (FA_DATA* n = r.get()) {
                    n->attackId = int16_t(setAttack(n, n->attackMask, n->rotY, n->posX, n->posY, kNoteR));
                    n->targetId = int16_t(setTarget(n, n->targetType, n->ownerTag, n->posX, n->posY, kNoteR));
                }
            if (wait > 0) --wait;
        }
        prev = fa->cue;
        TSNextProcess(1);
        for (int k = 0; k < kNotes; ++k) {
            FA_DATA* n = note[k].get();
            if (!n) {
                fa->priv[1] = 1;
                note[k] = nullptr;
            } else if (n->priv[1] != 0) {
                note[k] = nullptr;
            } else {
                n->cue = fa->cue;
            }
        }
    }
    TSNextProcess(1);
}

void terrorSymphonyChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->targetId = fa->attackId = -1;

    EFF_WORK sprite{};
    if (!effectSet(&sprite, &nessaEffectInfo[kNoteRow], side, 0)) {
        fa->priv[1] = 1;
        TSNextProcess(1);
        return;
    }
    sprite.scaleX = sprite.scaleY = kNoteScale;
    sprite.flags &= ~EFF_TOWARD;
    sprite.work[kSymphonyFadeWord] = 0;
    sprite.func = symphonyFx::putTail;
    const bool first = fa->priv[2] == kHands[0];
    fa->rotY = uint16_t((pl->rotY + (first ? 1024 : -1024)) & 0xfff);
    int turn = first ? -kSymphonyTurn : kSymphonyTurn;
    const auto toHand = [&] {
        float hand[3];
        faPartPosition(pl, fa->priv[2], hand);
        fa->posX = hand[0];
        fa->posY = hand[1];
        fa->posZ = hand[2];
    };
    toHand();
    sprite.pos[0] = fa->posX;
    sprite.pos[1] = fa->posY;
    sprite.pos[2] = fa->posZ;

    int life = kSymphonyLife;
    bool done = false;
    uint16_t prev = SYMPHONY_CUE_HOLD;
    while ((sprite.flags & EFF_IN_USE) && !(sprite.flags & EFF_FREEING)) {
        if (fa->cue == SYMPHONY_CUE_HOLD) {
            if (pl->status & PL_ST_BEING_HIT) done = true;
            toHand();
        } else if (fa->cue == SYMPHONY_CUE_RELEASE) {
            if (prev == SYMPHONY_CUE_HOLD) fa->threat = FA_THREAT_CLOSE;
            fa->rotY = uint16_t((fa->rotY + turn) & 0xfff);
            if (life == kTurnAt) {
                if (fa->priv[0] == 0) turn = turn * 7 / 4;
                else if (fa->priv[0] == 2) turn = turn * 3 / 5;
            }
            faSetVelocity(fa, kSymphonySpeed);
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        sprite.pos[0] = fa->posX;
        sprite.pos[1] = fa->posY;
        sprite.pos[2] = fa->posZ;
        sprite.frame = kNoteFrame;
        prev = fa->cue;
        TSNextProcess(1);
        if (!done && fa->priv[1] == 0 && --life > 0) continue;
        if (fa->priv[1] == 0) fa->priv[1] = kFadeLife;
        turn = 0;
        sprite.work[kSymphonyFadeWord] = static_cast<uintptr_t>(static_cast<intptr_t>(fa->priv[1]));
        fa->threat = FA_THREAT_NONE;
    }
    EFF_WORK* own[1] = {&sprite};
    faWaitUnlinked(own, 1);
}
