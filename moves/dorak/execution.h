// What Dorak's execution construct and its four satellites share: the
// satellites' bond to their construct (a slot reference and a corner index,
// where the design keeps pointers into the construct's stack in a satellite's
// private words) and the construct's corner points, kept in storage of their
// own by player and construct slot. Only the execution's units include this.
#pragma once

#include "state/records.h"

constexpr int EXEC_CORNERS = 4;

// A satellite's bond: its construct and the corner it rides on, by the
// satellite's player and slot index.
struct EXEC_CHIELD_LINK {
    FA_REF mother;
    int corner;
};
extern EXEC_CHIELD_LINK execChieldLink[2][FA_SLOT_NUM];

// The world positions of each construct's corners, recomputed every frame, by
// the construct's player and slot index.
extern float execCorner[2][FA_SLOT_NUM][EXEC_CORNERS][3];

// The construct's phase word (its third private word), as the satellites read it.
enum : int32_t {
    EXEC_PHASE_CHARGING = 0,
    EXEC_PHASE_FIRED = 1,
    EXEC_PHASE_WITHDRAWING = 3,
    EXEC_PHASE_DETONATED = 4,
    EXEC_PHASE_FINISHING = 5,
};

// A satellite's state word (its first private word): 3 the construct makes it
// withdraw, 8 it has ended.
enum : int32_t { EXEC_CHIELD_WITHDRAW = 3, EXEC_CHIELD_ENDED = 8 };

// The slot index of a slot in its player's array.
inline int execSlotIndex(const FA_DATA* fa) {
    const PL_DATA* pl = fa->owner;
    return pl && pl->slots ? int(fa - pl->slots) : 0;
}

// The satellites' lightning ribbons, drawn for this frame in the slot's scene:
// from S to E (flag 1 a wide one), the six texture choices drawn anew on
// counted frames; and the same from a start point P that closes on the end
// point with its velocity v (both kept by the caller).
void setThunderEff(const FA_DATA* fa, const float* S, const float* E, int flag, uint16_t* choice);
void eraseThunderEff(const FA_DATA* fa, float* P, const float* end, float* v, int flag, uint16_t* choice);
