// Nessa's own action routines: the launchers of her songs that are more than a
// row of her table (nessa.cpp), the bells her fairy answers, the harp, the
// noise stance and its counter. Each takes her record
// and returns when its action is over (after getNextAction or the follow-up's
// request), at once when she is hit or the action is cancelled. Her throw is
// the shared throw with her row (fighters/throw.h).
#pragma once

#include <cstdint>

struct PL_DATA;
struct LAUNCH_MASKS;

// SHOOT_S0: the sound wave (row 74), ended early at a key flagged 0x40 once the
// wave has reported; SHOOT_S1, which nothing requests, only plays its motion.
void sonic0(PL_DATA* pl);
void sonic1(PL_DATA* pl);
// SPECIAL1: a key trap (row 72), set where her fairy is when she has one.
void prelude0(PL_DATA* pl);
// SPECIAL2 / SPECIAL3 (`order` 4 / 2) and SPECIAL9: orders to her fairy.
void bell0(PL_DATA* pl, uint16_t order);
void bell1(PL_DATA* pl);
// SPECIAL4: the harp (row 80), only while a key trap of hers stands.
void harp(PL_DATA* pl);
// SPECIAL5 / SPECIAL6: the noise stance (row 75), which counters a special move
// striking her on its keys flagged 0x40, and the counter's blow.
void noise0(PL_DATA* pl);
void noise1(PL_DATA* pl);
// The masks of her discs (the wave, the code, the requiem).
extern const LAUNCH_MASKS nessaDiscMasks;

// ---- the throw effect (row 98, nessaThrowEffect) ----------------------------------------
// The ring tint of a costume (0..3), red, green and blue.
const uint8_t* nessaRingTint(int costume);
