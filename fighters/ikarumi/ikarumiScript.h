// Ikarumi's own actions and the processes of her script: the launchers of her
// dark moves (the dark soul is a row of her table, ikarumi.cpp) with their
// follow-ups on the held slot, the drain grab, the darkness with its aura, her
// dash under darkness and her throw with its effect. Each action takes her record and returns when its action is over (a
// hit or a cancel ends it at once).
#pragma once

#include <cstdint>

#include "state/records.h"

struct EFF_WORK;

// 50: the mirrors' coffin (row 91), its slot held; 51 follows at once when the
// coffin has caught the opponent.
void coffin0(PL_DATA* pl);
// 51: the coffin's finishing blow on the held slot, with the throw camera.
void coffin1(PL_DATA* pl);
// 52: the shady cloud (row 93).
void shady(PL_DATA* pl);
// 53: the dagger volley (row 87), charged while the weak button is held; 54
// follows with the daggers' slot held.
void shadow0(PL_DATA* pl);
// 54: the daggers loosed.
void shadow1(PL_DATA* pl);
// 55: the drain grab; its contact leads to 56.
void negative0(PL_DATA* pl);
// 56: the drain (row 133) and its final blow.
void negative1(PL_DATA* pl);
// 57: the black sun (row 90) formed in her hand while the strong button is
// held; 58 follows with its slot held.
void black0(PL_DATA* pl);
// 58: the black sun launched.
void black1(PL_DATA* pl);
// 59 and 60: darkness over the arena for 600 frames of running time.
void darkness(PL_DATA* pl);
// 61: the two dark wedges (row 97).
void dark(PL_DATA* pl);

namespace ikarumiScript {
// THROW0 / THROW1: the throw, with her dark hands (row 109) as its effect; the
// victim's reaction follows her phase word and deals the damage.
void throw_(PL_DATA* pl);
// The entry of the holds (the throw and the drain): the effect's slot of `row`
// with its shot process (null without one: the hold goes on without it), the
// action taken standing, attack part and power, attack radius 300, her phase
// word 0, the two fighters face to face (throwFaceVictim), her expression and
// `awayFlag`.
FA_REF holdVictim(PL_DATA* pl, int row, int16_t attackPart, int16_t power);
// The launchers whose motion is followed by a hold while a button stays held
// (the daggers and the black sun): the move's slot, held for the follow-up.
struct HOLD_SPEC {
    int row, cost, atkKind, power;
    uint16_t button;   // PAD_* bit that holds the pose
    uint16_t next;     // the follow-up requested on the release
    bool charge;       // the cue rises with the charge after cue 1 (the daggers)
    int maxHold;       // frames the pose is held at most past the motion (0: by the charge)
};
void holdLaunch(PL_DATA* pl, const HOLD_SPEC& h, void (*preset)(FA_DATA* fa));
// Their follow-ups' frames once entered: at the first key flagged 2 the held
// move gets `cue` (and her facing as its direction, `alongFacing`) and her own
// `sound` plays (-1 none); the motion to its end.
void looseHeld(PL_DATA* pl, const FA_REF& move, uint16_t cue, int sound, bool alongFacing);
// A script process's creation argument (her record, or nothing for the free
// processes); further queued events are dropped and the process then sleeps
// only by frame counts.
void* taskArgument();
}  // namespace ikarumiScript

// The darkness aura of a side's caster (free processes): lightning from her
// hand and two discs, her own and a black one, that swell and fade over the
// arena, as fast as the fighters stand close.
void darkEffectTask1P(void* work);
void darkEffectTask2P(void* work);
void darkEffect(PL_DATA* pl);

// Her dash under darkness: her body's parts vanish three a frame while she
// dashes in the dark, and come back three a frame afterwards. The entries are
// positions in her model's part-index list.
extern const int ikarumiDashTbl[19];
void ikarumiDash(PL_DATA* pl);

// The throw effect's callbacks: the two hand effects riding on her hand, and
// the dark particles that spray from her elbow.
void handEffFunc(EFF_WORK* e);
void darkEffFunc(EFF_WORK* e);
