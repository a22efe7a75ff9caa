#include "support/game_state.h"

#include "effect/Effect.h"
#include "game/mother.h"
#include "fighters/fighters.h"
#include "game/state/world.h"
#include "moves/moves.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "stage/Haikei.h"
#include "tools/Tiltmenu.h"

namespace kstest {

void resetGameState() {
    worldReset();
    plReset();
    effectReset();  // before the animation's works are cleared: listed parts leave the lists first
    animReset();
    stageReset();
    motherReset();
    movesReset();
    fightersReset();
    toolsReset();
}

}  // namespace kstest
