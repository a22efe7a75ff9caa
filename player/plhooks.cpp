// The hooks start-up hands the fighter core (plhooks.h).
#include "player/plhooks.h"

namespace {

// Holds the two function-pointer records behind the accessors below. Constant defaults fill both,
// so a hook read before installation finds a function for every query.
bool noGaugeHeld(const PL_DATA*, int) { return false; }
const FA_DATA* noGravityWell(int) { return nullptr; }
bool noEarthGale(int) { return false; }
uint16_t noEarthGalePush(PL_DATA*) { return 0xffff; }
bool noShell(int) { return false; }
void noCartridge(int, float, float) {}
void ownCentrePoint(const PL_DATA*, float*) {}

constexpr PL_MOVE_HOOKS kNoMoveHooks = {noGaugeHeld, noGravityWell, noEarthGale, noEarthGalePush, noShell};
constexpr PL_SCRIPT_HOOKS kNoScriptHooks = {nullptr, nullptr, noCartridge, ownCentrePoint};

PL_MOVE_HOOKS plMoveHookSet = kNoMoveHooks;
PL_SCRIPT_HOOKS plScriptHookSet = kNoScriptHooks;

}  // namespace

// The record is copied whole, pointers left null included, and references handed out earlier by
// plMoveHooks show the new values.
void plSetMoveHooks(const PL_MOVE_HOOKS& hooks) { plMoveHookSet = hooks; }
void plSetScriptHooks(const PL_SCRIPT_HOOKS& hooks) { plScriptHookSet = hooks; }
const PL_MOVE_HOOKS& plMoveHooks() { return plMoveHookSet; }
const PL_SCRIPT_HOOKS& plScriptHooks() { return plScriptHookSet; }
