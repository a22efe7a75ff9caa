// Tamuron's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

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
// The rosary's cue word, written by his rosary actions: at rest, gathered into
// a ring at his hand, thrown; his order of the bolt writes the fourth. Its
// phase (the first private word), which his actions and the CPU read: at rest
// (free to gather), gathered, thrown, locked onto a victim, scattering, on its
// way back.
enum : uint16_t { JYUZU_CUE_REST = 0, JYUZU_CUE_GATHER = 1, JYUZU_CUE_THROW = 2, JYUZU_CUE_ORDER = 4 };
enum : int32_t { JYUZU_REST, JYUZU_GATHERED, JYUZU_THROWN, JYUZU_LOCKED, JYUZU_SCATTER, JYUZU_BACK };

// The ring attack (kongourin, row 38): its cue word, the release his ring
// action writes; its state (the first private word): gathering, spreading,
// spinning a caught fighter, then collapsing, the flare, the end and the
// wait, from which on his action takes its ending.
enum : uint16_t { KONGOU_CUE_GATHER = 0, KONGOU_CUE_RELEASE = 1 };
enum : int32_t {
    KONGOU_GATHER,
    KONGOU_SPREAD,
    KONGOU_SPIN,
    KONGOU_COLLAPSE,
    KONGOU_FLARE,
    KONGOU_DELETE,
    KONGOU_WAIT,
};

// Kept by jubakusatsu (row 44).
struct JUBAKUSATSU_WORK {
    float kanjiDefaultScale;  // the seal sign's scale factor, from the fighters' distance
    float kanjiOffsetScale;   // its shrink per frame (-kanjiDefaultScale / 5)
};
extern JUBAKUSATSU_WORK jubakusatsuWork[2];
// The binding spell's cue word: thrown by his casting action. Its first
// private word reports the capture his cast waits on; its second counts the
// chanting contest's windows (from 1, written by his contest action) and then
// holds the contest's report.
enum : uint16_t { JYUBAKU_CUE_HELD = 0, JYUBAKU_CUE_THROW = 1 };
constexpr int32_t JYUBAKU_CAPTURED = 1;
constexpr int32_t JYUBAKU_FIRST_WINDOW = 1;
enum : int32_t {
    JYUBAKU_FAILED = -2,   // he missed a window
    JYUBAKU_ESCAPED = -1,  // the victim matched every window
    JYUBAKU_SEALED = 10,   // the spell completes
};

// ---- helpers of the moves that the script calls --------------------------------
// The talisman volley (his SPECIAL7, at its frame 20): ten talismans of row 40,
// one on each of ten parts of his body, each leaving for the opponent after its
// own wait. A talisman that finds no free slot is left out.
void fugojutsuShot(PL_DATA* pl);

// ---- processes of the moves -------------------------------------------------
void renenfuManageTask(void* work);  // the talisman manager (type 27, major 39)
void fugojutsuFireTask(void* work);  // the talisman volley's fire (type 29, major 80)
void bonjiTask(void* work);          // the binding spell's letters (type 31, major 80)
