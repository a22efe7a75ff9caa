// Brond's ejected cartridges: each side's pool of 16 brass cases, made where a
// gun ejects one and animated by that side's cartridge process as they tumble
// down and out of the arena.
#include <cstring>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fighters/brond/brondScript.h"
#include "fighters/fighters.h"
#include "moves/common/moveFrame.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"

CARTRIDGE cartridge[2][CARTRIDGE_NUM];

namespace {

constexpr float kCartridgeScale = 1.28f;
constexpr float kEjectSpeedY = 16.0f;
constexpr float kGravity = 0.45f;
constexpr float kGoneBelow = -2250.0f;
constexpr float kTumble = 20.0f;  // degrees a moving frame

// The process that animates each side's pool: one per side, so that a match of
// two Brond animates each pool once a frame.
TS_HANDLE poolProcess[2];

void cartridgeRelease(CARTRIDGE& c) {
    c.state = CARTRIDGE_FREE;
    deleteDrawList(&c.effect.head);
}

void animate(CARTRIDGE& c, int side) {
    switch (c.state) {
    case CARTRIDGE_NEW:
        if (effectSet(&c.effect, &brondEffectInfo[4], side, 0)) {
            c.effect.pos[0] = c.x;
            c.effect.pos[1] = c.y;
            c.effect.pos[2] = 0.0f;
            c.effect.scaleX = c.effect.scaleY = kCartridgeScale;
        }
        // Thrown out and up, away from the arena's middle; an invisible case
        // (no sprite could be had) falls all the same.
        c.state = CARTRIDGE_FALLING;
        c.speedX = c.x / 300.0f + float(ksRand() & 3);
        c.speedY = kEjectSpeedY;
        break;
    case CARTRIDGE_FALLING:
        if (c.y < kGoneBelow) {
            cartridgeRelease(c);
            break;
        }
        if (!faMovingFrame()) break;
        c.x += c.speedX;
        c.y += c.speedY;
        c.speedY -= kGravity;
        c.effect.pos[0] = c.x;
        c.effect.pos[1] = c.y;
        c.effect.pos[2] = 0.0f;
        c.effect.rot += kTumble;
        break;
    default:
        break;
    }
}

}  // namespace

void searchCartridge(int side, float x, float y) {
    for (CARTRIDGE& c : cartridge[side & 1]) {
        if (c.state != CARTRIDGE_FREE) continue;
        c.state = CARTRIDGE_NEW;
        c.x = x;
        c.y = y;
        return;
    }
}

bool startCartridges(PL_DATA* pl) {
    if (TSHandleToTCB(poolProcess[pl->side & 1])) return false;
    return TSCreateProcess(PROC_CARTRIDGE, 4096, 0, pl) != nullptr;
}

void cartridgeTask(void*) {
    const PL_DATA* pl = reinterpret_cast<const PL_DATA*>(TSTakeArgument());
    const int side = pl ? pl->side & 1 : 0;
    // A side's pool is animated by one process only.
    TCB* self = TSGetTCBPointer();
    if (TCB* other = TSHandleToTCB(poolProcess[side]); other && other != self) return;
    poolProcess[side] = TSGetHandle(self);
    for (CARTRIDGE& c : cartridge[side]) cartridgeRelease(c);
    for (;;) {
        for (CARTRIDGE& c : cartridge[side]) animate(c, side);
        TSNextProcess(1);
    }
}

void brondScriptReset() {
    for (auto& pool : cartridge)
        for (CARTRIDGE& c : pool) {
            deleteDrawList(&c.effect.head);
            std::memset(&c, 0, sizeof c);
        }
    poolProcess[0] = poolProcess[1] = 0;
}
