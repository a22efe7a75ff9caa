// The CPU opponent's look at the shots coming at a fighter (Think.h).
#include <cmath>

#include "ai/Think.h"
#include "player/state/records.h"

// Picks the opponent's threat 1 slot whose centre, moved on by its velocity for the given frames,
// comes closest to where pl stands now, and returns it if that distance is at most radius. A null
// pl, opponent or slot table gives null.
FA_DATA* checkFa(const PL_DATA* pl, int frames, float radius) {
    const PL_DATA* opp = pl ? pl->opponent : nullptr;
    if (!opp || !opp->slots) return nullptr;
    FA_DATA* best = nullptr;
    float bestD = 0.0f;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        FA_DATA* fa = &opp->slots[i];
        if (fa->status == 0 || fa->threat != 1) continue;
        const float x = fa->posX + float(frames) * fa->velX;
        const float y = fa->posY + float(frames) * fa->velY;
        const float d = std::hypot(x - pl->posX, y - pl->posY);
        // bestD starts at 0, so the test on best is what lets the first candidate in. On a tie the
        // earlier slot stays.
        if (!best || d < bestD) best = fa, bestD = d;
    }
    return best && bestD <= radius ? best : nullptr;
}
