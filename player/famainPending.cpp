// Stand-ins for the slot search and the circle recogniser until the special-move
// slots and command recognition land (they then replace this unit): the slot
// search and the circle count behave as those will; the both-button command
// check recognises nothing, like the weak and strong ones for now.
#include <cstdint>

#include "player/famain.h"
#include "player/plctrl.h"
#include "player/player.h"

// Hands out the lowest slot with status 0. The status is left for the caller to set; until then
// another search finds the same slot.
FA_DATA* searchFA(FA_DATA* slots) {
    if (!slots) return nullptr;
    PL_DATA* owner = slots[0].owner;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        FA_DATA* s = &slots[i];
        if (s->status != 0) continue;
        s->cls = uint16_t(2 * i);
        s->threat = 0;
        s->radius = -1.0f;
        for (int32_t& w : s->priv) w = 0;
        if (owner) owner->status &= ~PL_ST_SPECIAL_REFUSED;
        return s;
    }
    if (owner) owner->status |= PL_ST_SPECIAL_REFUSED;
    return nullptr;
}

namespace {

// The top four key bits as a ring of eight directions, each diagonal being the OR of its
// neighbours (0x9000 = 0x8000 | 0x1000). The second table walks the same ring the other way.
constexpr uint16_t kTable0[8] = {0x8000, 0x9000, 0x1000, 0x3000, 0x2000, 0x6000, 0x4000, 0xc000};
constexpr uint16_t kTable1[8] = {0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xc000, 0x4000, 0x6000};

// Counts how many ring directions follow one another from h[at]. With the first table, 8, 8, 9, 1
// (top digits) gives 3, as the repeated 8 is passed over.
int circlePass(const uint16_t* h, int at, const uint16_t* table, int w, bool skip) {
    const uint16_t first = uint16_t(h[at] & 0xf000);
    int t = 0;
    while (t < 8 && table[t] != first) ++t;
    if (t == 8) return 0;
    int count = 1;
    int p = at + 1;
    ++t;
    for (int step = 1; step < 9; ++step) {
        bool matched = false;
        for (int scanned = 0; scanned < w && p < KEY_HISTORY_NUM; ++scanned) {
            const uint16_t e = uint16_t(h[p] & 0xf000);
            if (e == table[t & 7]) {
                count += 1, t += 1, p += 1;
                matched = true;
                break;
            }
            // The next direction is missing but the one after is there: this counts as two steps
            // if skipping is allowed and ends the run otherwise.
            if (e == table[(t + 1) & 7]) {
                if (!skip) return count;
                count += 2, t += 2, p += 1;
                matched = true;
                break;
            }
            // The previous direction is still held. It adds nothing but uses up one of the w
            // entries allowed per step.
            if (e == table[(t + 7) & 7]) {
                ++p;
                continue;
            }
            return count;
        }
        if (!matched) return count;
    }
    return count;
}

}  // namespace

int16_t check236(const uint16_t* h, int16_t extra, int16_t allowSkip) {
    if (!h) return 0;
    const int w = extra + 6;
    // Tries later starting points until either rotation yields at least two directions, and
    // returns that count.
    for (int s = 0; s <= w; ++s) {
        int k = -1;
        for (int i = 0; i <= w && s + i < KEY_HISTORY_NUM; ++i)
            if (h[s + i] & 0xf000) {
                k = s + i;
                break;
            }
        if (k < 0) continue;
        int n = circlePass(h, k, kTable0, w, allowSkip != 0);
        if (n < 2) n = circlePass(h, k, kTable1, w, allowSkip != 0);
        if (n >= 2) return int16_t(n);
    }
    return 0;
}

int32_t commandCheckWS(PL_DATA*) { return 0; }
