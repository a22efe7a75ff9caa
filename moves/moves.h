// The special moves, one folder per fighter (moves/<fighter>/, the shared move
// tools in moves/common/). Their entry functions are rows of the special-move
// table (funcTbl, fighters/coreHooks.cpp; declared with their rows in
// player/moveRows.h); what the fighters' scripts, the match flow and the CPU
// opponent read of them is declared in the fighters' headers included here:
// per move one record per player (novaFlareWork[side].novaFlareFlag), the
// wind-corridor check of movement (Lirel's checkEarthGaleArea) and the moves'
// processes; the fighter core below reads them through moveCoreHooks. Until a
// move lands its record stays 0 and its slots null.
//
// A live slot kept in a record is an FA_REF: it reads as null once the move's
// slot has been freed or handed out again.
#pragma once

#include "moves/brond/brondMoves.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/fenro/fenroMoves.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/lirel/lirelMoves.h"
#include "moves/nessa/nessaMoves.h"
#include "moves/ondrei/ondreiMoves.h"
#include "moves/ravo/ravoMoves.h"
#include "moves/solen/solenMoves.h"
#include "moves/tamuron/tamuronMoves.h"
#include "moves/vorlash/vorlashMoves.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "moves/zhal/zhalMoves.h"
#include "player/plhooks.h"

// What start-up hands the fighter core of the moves' records (plSetMoveHooks).
extern const PL_MOVE_HOOKS moveCoreHooks;

// Every move's records back to their program-start values (no move live: flags
// and counts 0, slots null).
void movesReset();
