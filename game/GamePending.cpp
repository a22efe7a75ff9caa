// Stand-ins for the parts of the match flow and the front-end that have not landed:
// each keeps the name and the contract the match flow relies on, and the line that
// says what replaces it. Delete a stand-in when its body lands.
#include <cstdio>
#include <initializer_list>

#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Announce.h"
#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "game/Plsel.h"
#include "game/Ranking.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"

// Replaced by Dorak's dark aura in the first opening fight (three dark emission
// shapes where he hovers, widening and fading as he leaves): nothing drawn.
KS_PENDING_TASK(doDorakShadow)

// Replaced by the camera work of the opening fights and the teaching demo: the
// stage's fight view, glided into and followed until the view changes.
void attract1CameraSub() {
    initStandInSub();
    viewStandInSub();
}
void attract2CameraSub() {
    initStandInSub();
    viewStandInSub();
}
void initTeachSub() { initStandInSub(); }
void teachCameraSub() { viewStandInSub(); }
