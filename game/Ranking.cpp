// The ranking screens. Until the name entry lands no name is entered and the
// ranking stays as loaded.
#include "game/Ranking.h"

void nameEntry(PL_DATA*) {}
