// Tamuron's own actions (the ghost fire is a row of his table, tamuron.cpp):
// the talismans and their protective circle, the rosary, the binding spell with
// its chanting contest, the talisman volley that escapes a hit, and the ring
// attack.
#pragma once

#include <cstdint>

struct PL_DATA;

// SPECIAL1: a ring of five talismans (row 27) for 300; it ends with its motion
// without choosing the next action, so a held lever moves him at once.
void renen(PL_DATA* pl);
// SPECIAL2: asks his talisman manager to turn a settled seal into the
// protective circle, for 300; without a settled seal the originating action.
void gohou(PL_DATA* pl);
// SPECIAL3: arms and throws the rosary (his persistent slot) for 400.
void kourai0(PL_DATA* pl);
// SPECIAL4: the rosary's later order (cue 4 on the frames of its 0x40 keys).
void kourai1(PL_DATA* pl);
// SPECIAL5: the binding spell (row 44) for 600; once it has bound the victim,
// the chanting contest (SPECIAL6) with the spell's slot held.
void jyubaku0(PL_DATA* pl);
// SPECIAL6: the chanting contest of the binding spell.
void jyubaku1(PL_DATA* pl);
// SPECIAL7: the talisman volley, an escape from a hit reaction, for 700 at once.
void fugo(PL_DATA* pl);
// SPECIAL8..10: the ring attack (row 38) for 400; its endings SPECIAL11..14.
void kongou0(PL_DATA* pl);
void kongou1(PL_DATA* pl);

// The chanting contest's patterns (pad level AND 0xf0f0), one per window; the
// first pattern he enters chooses the table for the whole contest.
constexpr int JYUBAKU_WINDOWS = 9;
extern const uint16_t jyubakuCmd1[JYUBAKU_WINDOWS + 1];
extern const uint16_t jyubakuCmd2[JYUBAKU_WINDOWS + 1];

// The entry of his special actions: not guarding, standing, the attack part,
// facing the opponent at once, the casting face.
void tamuronEnter(PL_DATA* pl, int16_t attackPart);
