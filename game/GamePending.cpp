// Stand-ins for the processes of the match flow and the front-end until they
// land: each process ends at once. Delete a line when its body lands.
#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "game/Plsel.h"
#include "game/Story.h"
#include "game/demo.h"
#include "runtime/Tssvc.h"

KS_PENDING_TASK(FadeOutTask)
KS_PENDING_TASK(FadeInTask)
KS_PENDING_TASK(modelMesTask)
KS_PENDING_TASK(attention)
KS_PENDING_TASK(storyDemoTask)
KS_PENDING_TASK(thDemoTask1)
KS_PENDING_TASK(thDemoTask2)

// The select screen's profile table replaces this: the display names only.
const char* const profile[FIGHTER_NUM][PROFILE_COLUMNS] = {
    {"RAVO", "", "", "", "", "", ""},    {"SOLEN", "", "", "", "", "", ""}, {"DORAK", "", "", "", "", "", ""},
    {"TAMURON", "", "", "", "", "", ""}, {"VORLASH", "", "", "", "", "", ""}, {"LIREL", "", "", "", "", "", ""},
    {"ONDREI", "", "", "", "", "", ""},  {"ZHAL", "", "", "", "", "", ""},  {"BROND", "", "", "", "", "", ""},
    {"IKARUMI", "", "", "", "", "", ""}, {"NESSA", "", "", "", "", "", ""}, {"FENRO", "", "", "", "", "", ""},
    {"YLVANE", "", "", "", "", "", ""},
};
