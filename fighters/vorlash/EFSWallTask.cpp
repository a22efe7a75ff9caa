// The sparks where the victim of Vorlash's wall grab scrapes along the wall.
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "fighters/fighters.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsStart.h"

namespace {

// The spray's turn (degrees about z) from the victim's side of the arena and the
// way Vorlash drags it (his y speed): the sparks fly back from the scrape.
float sprayAngle(const PL_DATA* victim, float dragY) {
    const float x = victim->posX;
    if (x <= 0.0f && dragY < 0.0f) return 60.0f;
    if (x >= 0.0f && dragY < 0.0f) return 120.0f;
    if (x >= 0.0f && dragY > 0.0f) return 240.0f;
    if (x <= 0.0f && dragY > 0.0f) return 300.0f;
    return 0.0f;
}

}  // namespace

void EFSWallTask(void*) {
    const PL_DATA* victim = reinterpret_cast<const PL_DATA*>(TSTakeArgument());
    if (!victim) return;
    const PL_DATA* vorlash = victim->opponent;
    if (!vorlash) return;
    const float rot[3] = {0.0f, 0.0f, sprayAngle(victim, vorlash->speedY)};
    static const uint8_t kYellow[4] = {255, 255, 0, 255};
    static const uint8_t kRed[4] = {255, 127, 127, 255};
    while (vorlash->speedY != 0.0f && !(vorlash->status & PL_ST_BEING_HIT)) {
        const float at[3] = {victim->posX, victim->posY, 0.0f};
        if (DOTS* dots = setDots(at, nullptr, 10, 300, rot, 100, -20, (ksRand() & 1) ? kYellow : kRed, 3))
            dots->state |= PARTICLE_TIME_STOP | PARTICLE_TIME_SLOW | PARTICLE_ONE_SHOT;
        TSNextProcess(1);
    }
}
