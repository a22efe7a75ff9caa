// Stand-ins for the CPU opponent's services that have not landed yet. Delete a
// line when its body lands.
#include "ai/Think.h"

#include "player/state/records.h"

// Replaced by the CPU opponent's own search (the same contract).
FA_DATA* checkSelectFa(const PL_DATA* pl, FA_DATA* slots, int row, float* distance2) {
    if (!pl || !slots) return nullptr;
    FA_DATA* best = nullptr;
    float bestD2 = 0.0f;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        FA_DATA* fa = &slots[i];
        if (fa->status == 0 || fa->move != row) continue;
        const float dx = fa->posX - pl->posX, dy = fa->posY - pl->posY;
        const float d2 = dx * dx + dy * dy;
        if (!best || d2 < bestD2) best = fa, bestD2 = d2;
    }
    if (best && distance2) *distance2 = bestD2;
    return best;
}
