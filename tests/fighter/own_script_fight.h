// The script tests of Nessa, Fenro and Ylvane: a fighter against another in a
// round in play on the fixture of Solen's moves (both fighters' processes, the
// hit check, slots by row, frames until a condition, no drawing unless a test
// starts it), with what they add: a hit on player 1 by a given attacker as the
// hit check pairs them, a throw effect's slot, the sprites of a row, and the
// frames until a key flag shows. (Where a flag first shows in a fighter's own
// motion: script_fight.h's keyFrame.)
#pragma once

#include <vector>

#include "effect/Effect.h"
#include "moves/solen_fixture.h"
#include "script_fight.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace ftest {

class OwnScriptFight : public mtest::SolenFight {
protected:
    // One frame in which `attacker` (a fighter record or a slot) strikes player
    // 1's body with the attack mask `mask`: player 1 reads the hit on the next
    // frame, as from the hit check.
    static void struckBy(void* attacker, uint32_t mask) {
        TSServeProcess();
        setAttack(attacker, mask, 0, pl1data.posX, pl1data.posY, 10.0f);
        hitCheckPass();
        hitBuffClear();
        TSSortProcess();
    }
    // Player 2's slot `i` as a live attacker of class `cls`, ATK and power.
    static FA_DATA* attackerSlot(int i, uint16_t cls, uint16_t atk, int16_t power) {
        FA_DATA& fa = fa2data[i];
        fa.status = FA_ST_USED;
        fa.cls = cls;
        fa.atkKind = atk;
        fa.power = power;
        return &fa;
    }
    // A slot of player 1 for the program of `row` (a throw effect) with its shot
    // process, which runs from the next frame; null when none can be had.
    static FA_DATA* effectSlot(int row) {
        FA_DATA* fa = searchFA(fa1data);
        if (!fa) return nullptr;
        fa->status = FA_ST_USED;
        fa->cue = 0;
        fa->move = uint16_t(row);
        fa->ownerTag = PROC_P1_SHOT;
        if (!TSCreateProcess(PROC_P1_SHOT, 4096, 0, fa)) return nullptr;
        TSSortProcess();
        return fa;
    }
    // The pooled sprites of an effect row that are still in use.
    static std::vector<EFF_WORK*> sprites(const EFFECT_INFO& row) {
        std::vector<EFF_WORK*> out;
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) && e.coord == row.coord) out.push_back(&e);
        return out;
    }
    // Runs player 1's current action until its motion's key carries `flag` (at
    // most `limit` frames); true when it does.
    static bool untilKey(int flag, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (MTKeyFlags(&mt1data) & flag) return true;
            step();
        }
        return (MTKeyFlags(&mt1data) & flag) != 0;
    }
};

// Attack masks of player 2 against player 1's body: a fighter's close attack, a
// normal shot and a special move.
constexpr uint32_t kP2CloseMask = 0x401501, kP2ShotMask = 0x41005, kP2SpecialMask = 0x51115;

}  // namespace ftest
