// Ylvane's own action routines: the blazing shot that splits when its button is
// let go, the hyper napalm and its detonation, the flare blast, the atomic fire
// ring and its catch, the chasing flames, the bomber flight, the spark volley
// and her leaping throw. Each takes her record and returns when its action is
// over (after getNextAction or the follow-up's request), at once when she is
// hit or the action is cancelled.
#pragma once

struct PL_DATA;

// SHOOT_S0: the blazing shot (row 24) for 300 of the gauge; letting the strong
// button go on a key flagged 0x40 (or after the motion) splits it (SHOOT_S1,
// which plays its motion).
void blaze1(PL_DATA* pl);
void blaze2(PL_DATA* pl);
// SPECIAL1: the hyper napalm (row 10), held until the napalm is over; a second
// press at a key flagged 0x100 detonates it (SPECIAL2, which plays its motion).
void hyperN(PL_DATA* pl);
void napalm(PL_DATA* pl);
// SPECIAL3: the flare blast (row 15), ended at its key flagged 0x40 unless it struck.
void blast(PL_DATA* pl);
// SPECIAL4: the atomic burner (row 6); once its flames have caught the
// opponent, SPECIAL5 closes the fire ring on it.
void atomic0(PL_DATA* pl);
void atomic1(PL_DATA* pl);
// SPECIAL6: the chasing flames (row 17), loosed when the motion has ended.
void chaser(PL_DATA* pl);
// SPECIAL7: the bomber flight (row 131); SPECIAL8 drops its fire.
void burst0(PL_DATA* pl);
void burst1(PL_DATA* pl);
// SPECIAL9: the spark volley: a spark (row 4) at each of her release keys, from
// each hand in turn, with the glow on her hands.
void spark(PL_DATA* pl);

namespace ylvaneScript {
// THROW0 / THROW1: she leaps onto the held victim with her hands alight (the
// throw effect, row 60) and drops back down.
void throw_(PL_DATA* pl);
}  // namespace ylvaneScript

// ---- the throw effect (row 60, ylvaneThrowEffect) ----------------------------------------
struct EFF_WORK;
// The face fire's callback: it follows the victim's face and throws four bursts
// of sparks from it, then dies down at the age of 30.
void faceFireFunc(EFF_WORK* e);
// The colour of a burst of sparks (red, green, blue, alpha) by its number.
const unsigned char* faceFireColour(int burst);
