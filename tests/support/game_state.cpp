#include "support/game_state.h"

#include "runtime/mainx.h"

namespace kstest {

void resetGameState() { resetSubsystems(); }

}  // namespace kstest
