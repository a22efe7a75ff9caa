// What the layers above the fighter core hand it at start-up (ksInstallServices
// in program/mainx.cpp; the tests get the same through their common main). The
// core, the stage and the effects never call a special move or a fighter's
// script directly: they read the moves' records and reach the scripts through
// these two records.
//
// Until start-up hands them over, every query answers "no move live" and the
// tables are null (no script runs, no move's entry is called).
#pragma once

#include <cstdint>

#include "player/famain.h"

struct PL_DATA;
struct FA_DATA;

// What the special moves (moves/) tell the fighter core of their records.
struct PL_MOVE_HOOKS {
    // Whether a live move holds pl's gauge: the shady cloud of the side oppSide
    // touches pl, or pl is Ravo in the stance of his nova flare.
    bool (*gaugeHeld)(const PL_DATA* pl, int oppSide);
    // The slot of Vorlash's gravity well of a side, null when none.
    const FA_DATA* (*gravityWell)(int side);
    // Whether Lirel's earth gale of a side steers what is in its corridor.
    bool (*earthGaleOn)(int side);
    // The direction the earth gale pushes pl in, 0xffff when pl is outside it.
    uint16_t (*earthGalePush)(PL_DATA* pl);
    // Whether Solen's ice shell of a side is up.
    bool (*shellUp)(int side);
};

using PL_MAIN_LOOP = void (*)(PL_DATA* pl);

// What the fighters' scripts (fighters/) give the core and the stage.
struct PL_SCRIPT_HOOKS {
    // The special-move table, FUNC_TBL_NUM entry functions by row.
    const FA_FUNC* moveTable;
    // The fighters' main loops in roster order (FIGHTER_NUM).
    const PL_MAIN_LOOP* mainLoops;
    // Ejects a cartridge of Brond's guns of a side at (x, y).
    void (*ejectCartridge)(int side, float x, float y);
    // The camera's point for a fighter: out[0..2] holds its position, which a
    // move that keeps the fighter's place elsewhere (Zhal's after-image, Lirel's
    // super dash) moves there.
    void (*centrePoint)(const PL_DATA* pl, float* out);
};

void plSetMoveHooks(const PL_MOVE_HOOKS& hooks);
void plSetScriptHooks(const PL_SCRIPT_HOOKS& hooks);
const PL_MOVE_HOOKS& plMoveHooks();
const PL_SCRIPT_HOOKS& plScriptHooks();
