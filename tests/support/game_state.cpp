/*
 * Resets the game's globals between tests; closing a session flushes buffered drawing before the
 * device is unbound and the platform stopped.
 */
#include "support/game_state.h"

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "platform/plat.h"
#include "program/mainx.h"
#include "runtime/Tssvc.h"

namespace kstest {

void resetGameState() { resetSubsystems(); }

void closeGameSession() {
    TSInit();
    NgrResetScene();
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
    plat::shutdown();
    resetGameState();
}

}  // namespace kstest
