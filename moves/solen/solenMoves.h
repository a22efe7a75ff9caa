// Solen's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

struct EFF_WORK;
struct EM_ITEM;

// Kept by freezitShell (row 117).
struct FREEZIT_SHELL_WORK {
    int8_t shellFlag;  // his ice shell is up
};
extern FREEZIT_SHELL_WORK freezitShellWork[2];

// Kept by freezitPrison (row 114).
struct FREEZIT_PRISON_WORK {
    int8_t prisonFlag;  // a fighter is held in his cage
};
extern FREEZIT_PRISON_WORK freezitPrisonWork[2];

// While the shell stands his body takes this target type: the one attacks meet
// as a guarding fighter's (side 0 0x400, side 1 0x800).
constexpr uint32_t shellGuardTarget(int side) { return side ? 0x800 : 0x400; }

// ---- processes of the moves -----------------------------------------------------------
// The ice block on the arena wall around a victim of the ice spear (a free
// process, major 41); its creation event names a SPEAR_HIT_WORK, which it reads
// on its first run and gives back. It holds while the spear's slot, still the
// spear's, keeps its third private word set.
struct SPEAR_HIT_WORK {
    FA_REF slot;
    PL_DATA* owner = nullptr;
    bool used = false;
};
void spearHitEffectTask(void* work);

// ---- the sprite callbacks the moves install -------------------------------------------
void occurEffFunc(EFF_WORK* e);       // ice lance: the charge glint in his hand
void ringManageEffFunc(EFF_WORK* e);  // ice lance: a frost ring's carrier
void gatherEffFunc(EFF_WORK* e);      // ice shell: frost streaming in
void shellEffFunc(EFF_WORK* e);       // ice shell: the shell
void endShellEffFunc(EFF_WORK* e);    // ice shell: a shard of the breaking shell
void subEffFunc(EFF_WORK* e);         // ice prison: a shard shown after its countdown
void breakEffFunc(EFF_WORK* e);       // ice prison: a piece of the bursting cage

// ---- the blizzard tooth's ice effects -------------------------------------------------
// Emitters called every frame of a state; each keeps its progress in an index
// and a timer the move owns, makes at most one sprite a call, and tells how far
// along the serpent's body it has come. `items` is the move's item 1 (the
// head); items 1 to 7 follow it.
void checkAppearEffect(FA_DATA* slot, float (*points)[3], float (*steps)[3], int16_t* count, int16_t* index,
                       int16_t* timer, int r, int period, float d);
int checkFreezeEffect(FA_DATA* slot, EM_ITEM* const* items, int n, int16_t* index, int16_t* timer, int period, int r);
int checkBrokenEffect(FA_DATA* slot, EM_ITEM* const* items, int n, int16_t* index, int16_t* timer, int period, int r);
void checkBrokenBombEffect(FA_DATA* slot, EM_ITEM* const* items);
void bltEraseEff(FA_DATA* slot, float x, float y, float z);
void bltMoveEraseCool(EFF_WORK* e);
void bltMoveEraseEgg(EFF_WORK* e);
void bltMoveBrokenEgg(EFF_WORK* e);
void bltMoveTailCool(EFF_WORK* e);
void bltMoveEraseFreeze(EFF_WORK* e);
void bltMoveEraseBroken(EFF_WORK* e);

// ---- what Solen's moves share ------------------------------------------------------------
constexpr float SOLEN_DEG = 0.087890625f;  // degrees per 12-bit angle unit
// The fighter whose effect scene slot (0, 1) a sprite was made in.
PL_DATA* solenSceneOwner(int sceneSlot);
// Owner words 2 and 3 (+0x98, +0x9c) of a sprite as a velocity in the arena plane.
void solenSetWorkVelocity(EFF_WORK* e, float vx, float vy);
// The world position of a part of the fighter's model (its position without a motion).
void solenPartWorld(const PL_DATA* pl, int part, float* out);
// The fighter the last registration of an attack id struck (class below 2), or null.
PL_DATA* solenHitFighter(int16_t attackId);
// The class of what the attack struck (0, 1 a fighter's side, 2 and up a slot's), -1 nothing.
int solenHitClass(int16_t attackId);
// A slot kept in two owner words of a sprite (the slot and its serial), read back
// only while it is still that use of the slot.
void solenKeepSlot(EFF_WORK* e, int wordSlot, int wordSerial, const FA_DATA* slot);
FA_DATA* solenKeptSlot(const EFF_WORK* e, int wordSlot, int wordSerial);
