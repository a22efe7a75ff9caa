// The reset of the special moves' state (moves/moves.h).
#include "moves/moves.h"

#include <cstring>

// A move that adds a record adds its line here.
void movesReset() {
    for (int s = 0; s < 2; ++s) {
        novaFlareWork[s] = {};
        triangleHeatWork[s] = {};
        freezitShellWork[s] = {};
        freezitPrisonWork[s] = {};
        renenfuWork[s] = {};
        kouraijyuWork[s] = {};
        jubakusatsuWork[s] = {};
        asteroidMotherWork[s] = {};
        gravityMotherWork[s] = {};
        // These two keep a record per slot as well as per player, so each side clears FA_SLOT_NUM
        // entries.
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            asteroidBeltWork[s][i] = {};
            gravityInfinityWork[s][i] = {};
        }
        triCrescentWork[s] = {};
        earthGaleWork[s] = {};
        prismReflecterWork[s] = {};
        reflecterDashWork[s] = {};
        seekerRayWork[s] = {};
        prismSealChieldWork[s] = {};
        ondreiRingWork[s] = {};
        plasmaCannonWork[s] = {};
        allRangeMissileWork[s] = {};
        shadyCloudWork[s] = {};
        preludeKeyWork[s] = {};
        holyPurgeMotherWork[s] = {};
        tinkerBellWork[s] = {};
        // A resonanceFlag bit left set would silence that tone for the player, since discode()
        // clears only a bit its own disc took.
        discodeWork[s] = {};
        bubbleMineWork[s] = {};
        flameChaserWork[s] = {};
        unmeiWork[s] = {};
    }
    // One call clears the whole array, since sizeof takes its full size; all-zero bytes must stay
    // a valid empty state for its elements.
    std::memset(static_cast<void*>(flameChaserFA), 0, sizeof flameChaserFA);
    for (float& f : fudaTex) f = 0.0f;
    for (uint8_t& b : revAnim) b = 0;
}
