// Tamuron's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by renenfu (row 27) and its manager.
struct RENENFU_WORK {
    uint8_t renenfuNum;    // his talisman rings in play (thrown and not yet gone)
    uint8_t renenfuNum2;   // his settled seals
    uint8_t gohoujinFlag;  // a protective circle is asked for (his SPECIAL2), until the manager takes it
    int32_t fudaSceneID;   // the talisman's texture in this side's effect scene
};
extern RENENFU_WORK renenfuWork[2];
// The talisman's texture coordinates (four u, v pairs, texels): frame 0 of his
// row "EF405", made by the manager when it starts. The ring and the volley's
// talismans draw their quads with them.
extern float fudaTex[8];

// Kept by kouraijyu (row 34).
struct KOURAIJYU_WORK {
    FA_REF jyuzuFA;  // his rosary's slot, made by his main loop for the whole match
};
extern KOURAIJYU_WORK kouraijyuWork[2];

// Kept by jubakusatsu (row 44).
struct JUBAKUSATSU_WORK {
    float kanjiDefaultScale;  // the seal sign's scale factor, from the fighters' distance
    float kanjiOffsetScale;   // its shrink per frame (-kanjiDefaultScale / 5)
};
extern JUBAKUSATSU_WORK jubakusatsuWork[2];

// ---- helpers of the moves that the script calls --------------------------------
// The talisman volley (his SPECIAL7, at its frame 20): ten talismans of row 40,
// one on each of ten parts of his body, each leaving for the opponent after its
// own wait. A talisman that finds no free slot is left out.
void fugojutsuShot(PL_DATA* pl);

// ---- processes of the moves -------------------------------------------------
void renenfuManageTask(void* work);  // the talisman manager (type 27, major 39)
void fugojutsuFireTask(void* work);  // the talisman volley's fire (type 29, major 80)
void bonjiTask(void* work);          // the binding spell's letters (type 31, major 80)
