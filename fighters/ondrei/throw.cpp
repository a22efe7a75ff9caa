// Ondrei's throw: the victim held 300 before him, the prisms of light closing
// on it (the effect's slot, row 41) and the blow; the throw cues the effect by
// the state the effect reports, so each cue is written once (fighters/throw.h,
// Ondrei's style).
#include "fighters/ondrei/ondreiScript.h"
#include "fighters/throw.h"

void ondreiScript::throw_(PL_DATA* pl) { throwAction(pl, throwTbl[FT_ONDREI]); }
