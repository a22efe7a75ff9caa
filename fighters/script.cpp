// The frame the thirteen main loops share: one pass per action (cancel window,
// damage first, the motion of the request, then the fighter's own routine or
// the shared one with the fighter's constants), the constants of the shared
// attack rows and the hand tables of the entrance, win and lose poses.
#include "fighters/fighters.h"

#include "fighters/throw.h"
#include "state/world.h"

#include "player/anim/Accmain.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

// The three values one hit carries, written together so none is left over from the previous
// attack. The arguments run power, kind, part, while the last two land in atkKind and attackPart.
// fighterCatch calls it directly; the table-driven attacks come through writeCell.
void attackValues(PL_DATA* pl, int16_t power, uint16_t kind, int16_t part) {
    pl->power = power;
    pl->atkKind = kind;
    pl->attackPart = part;
}

// The damage kind of each fighter's catch (the throw it leads to; Dorak's is
// Ikarumi's).
constexpr uint16_t kCatchKind[FIGHTER_NUM] = {
    DAM_THROW_RAVO,    DAM_THROW_SOLEN,  DAM_THROW_IKARUMI, DAM_THROW_TAMURON, DAM_THROW_VORLASH,
    DAM_THROW_LIREL,   DAM_THROW_ONDREI, DAM_THROW_ZHAL,    DAM_THROW_BROND,   DAM_THROW_IKARUMI,
    DAM_THROW_NESSA,   DAM_THROW_FENRO,  DAM_THROW_YLVANE,
};

// One attack's values: power, ATK and attack part written before the shared
// attack routine, and the second ATK and part that attack_s and combo put in at
// their key flagged 0x40 (0, 0: no second hit).
struct AttackCell {
    // One power serves the whole attack: only a second kind and part are handed to attack_s and
    // combo, so a two-hit cell has no second number here.
    int16_t power;
    uint16_t atk;
    int16_t part;
    // Only attack_s and combo are given this pair. A value put into a weak attack cell or into the
    // dash attack's cell would go nowhere, and those cells all hold 0, 0.
    uint16_t atk2;
    int16_t part2;
};
// The order is the column order of the rows in kConst, which are filled by position. Moving a name
// without moving the column gives every fighter the wrong values with no compile error.
enum : int {
    CELL_ATTACK_W,   // 26, 28
    CELL_ATTACK_S,   // 27, 29
    CELL_COMBO_A1,   // 30
    CELL_COMBO_A2,   // 31
    CELL_COMBO_A3,   // 32
    CELL_COMBO_B1,   // 33
    CELL_COMBO_B2,   // 34
    // B3 and C1 share this cell, so a change to it alters both actions.
    CELL_COMBO_B3,   // 35, 36
    // Also the cell of C3, which cellOf reaches through its default.
    CELL_COMBO_C2,   // 37, 38
    CELL_NUM,
};
// Each fighter's constants of the shared attack rows.
struct FighterConst {
    // Indexed by the CELL_ names; CELL_NUM sizes it, so a new cell name must stay ahead of
    // CELL_NUM and get its column in all thirteen rows.
    AttackCell cell[CELL_NUM];
    // The shot has no damage kind among its constants: fighterAction writes only its power and
    // part before shoot_w.
    int16_t shotPower, shotPart;  // the normal shot (39)
    uint8_t shotRow;              // its program row
    AttackCell aba;               // the body attack of the dash attack (45)
};
// Indexed by fighter number, in the same order as kCatchKind, kHands, kTalk, ownActionTable and
// funcTable, so a fighter must stand at the same place in all of them. A missing row would compile
// and read as zeros. Example: Solen's COMBO_C1 uses his eighth cell, {35, DAM_FLINCH3, 14,
// DAM_BLOW3, 17}: the attack starts with power 35 and DAM_FLINCH3 on part 14, and combo is handed
// DAM_BLOW3 and 17 for the second hit.
constexpr FighterConst kConst[FIGHTER_NUM] = {
    {{{60, DAM_FLINCH1, 8, 0, 0}, {120, DAM_BLOW2, 11, 0, 0}, {30, DAM_FLINCH3, 11, 0, 0}, {50, DAM_BLOW1, 8, 0, 0}, {70, DAM_BLOW2, 9, 0, 0}, {70, DAM_BLOW2, 9, 0, 0}, {70, DAM_BLOW4, 14, 0, 0}, {70, DAM_BLOW4, 14, 0, 0}, {70, DAM_BLOW4, 14, 0, 0}}, 100, 8, 0, {180, DAM_BLOW5, 11, 0, 0}},  // Ravo
    {{{30, DAM_FLINCH2, 11, 0, 0}, {130, DAM_BLOW2, 14, 0, 0}, {40, DAM_FLINCH1, 11, 0, 0}, {60, DAM_BLOW2, 8, 0, 0}, {70, DAM_BLOW2, 17, 0, 0}, {70, DAM_BLOW2, 17, 0, 0}, {35, DAM_FLINCH3, 14, DAM_BLOW3, 17}, {35, DAM_FLINCH3, 14, DAM_BLOW3, 17}, {35, DAM_FLINCH3, 14, DAM_BLOW3, 17}}, 100, 11, 0, {180, DAM_BLOW6, 17, 0, 0}},  // Solen
    {{{40, DAM_FLINCH1, 11, 0, 0}, {110, DAM_BLOW2, 6, 0, 0}, {30, DAM_FLINCH2, 8, 0, 0}, {40, DAM_FLINCH3, 11, 0, 0}, {40, DAM_BLOW1, 8, 0, 0}, {70, DAM_BLOW2, 8, 0, 0}, {100, DAM_BLOW4, 7, 0, 0}, {80, DAM_BLOW4, 11, 0, 0}, {80, DAM_BLOW4, 11, 0, 0}}, 100, 11, 0, {180, DAM_BLOW6, 11, 0, 0}},  // Dorak
    {{{40, DAM_FLINCH1, 8, 0, 0}, {110, DAM_BLOW2, 11, 0, 0}, {20, DAM_FLINCH1, 14, 0, 0}, {40, DAM_FLINCH2, 14, 0, 0}, {50, DAM_BLOW2, 8, 0, 0}, {70, DAM_BLOW2, 11, 0, 0}, {50, DAM_FLINCH2, 14, DAM_BLOW4, 17}, {80, DAM_BLOW4, 3, 0, 0}, {80, DAM_BLOW4, 3, 0, 0}}, 100, 11, 40, {180, DAM_BLOW6, 49, 0, 0}},  // Tamuron
    {{{60, DAM_FLINCH2, 11, 0, 0}, {75, DAM_FLINCH1, 11, DAM_BLOW1, 8}, {50, DAM_FLINCH2, 14, DAM_BLOW4, 14}, {110, DAM_BLOW1, 8, 0, 0}, {110, DAM_BLOW1, 8, 0, 0}, {110, DAM_BLOW1, 8, 0, 0}, {110, DAM_BLOW1, 8, 0, 0}, {110, DAM_BLOW1, 8, 0, 0}, {100, DAM_BLOW4, 7, 0, 0}}, 100, 11, 0, {200, DAM_BLOW6, 14, 0, 0}},  // Vorlash
    {{{40, DAM_FLINCH1, 11, 0, 0}, {100, DAM_BLOW2, 11, 0, 0}, {20, DAM_FLINCH1, 8, 0, 0}, {30, DAM_FLINCH1, 17, 0, 0}, {30, DAM_BLOW4, 14, 0, 0}, {60, DAM_BLOW1, 11, 0, 0}, {65, DAM_BLOW4, 17, 0, 0}, {70, DAM_BLOW4, 5, 0, 0}, {70, DAM_BLOW4, 5, 0, 0}}, 100, 11, 0, {180, DAM_BLOW5, 17, 0, 0}},  // Lirel
    {{{40, DAM_FLINCH1, 11, 0, 0}, {110, DAM_BLOW2, 11, 0, 0}, {30, DAM_FLINCH2, 8, 0, 0}, {30, DAM_FLINCH2, 11, 0, 0}, {60, DAM_BLOW1, 17, 0, 0}, {60, DAM_BLOW2, 17, 0, 0}, {80, DAM_BLOW4, 16, 0, 0}, {60, DAM_BLOW4, 17, 0, 0}, {60, DAM_BLOW4, 17, 0, 0}}, 100, 11, 0, {180, DAM_BLOW6, 11, 0, 0}},  // Ondrei
    {{{40, DAM_FLINCH3, 7, 0, 0}, {130, DAM_BLOW2, 11, 0, 0}, {40, DAM_FLINCH1, 8, 0, 0}, {60, DAM_BLOW3, 17, 0, 0}, {70, DAM_BLOW2, 8, 0, 0}, {70, DAM_BLOW2, 8, 0, 0}, {35, DAM_FLINCH1, 11, DAM_BLOW3, 14}, {35, DAM_FLINCH1, 11, DAM_BLOW3, 14}, {35, DAM_FLINCH1, 11, DAM_BLOW3, 14}}, 100, 11, 0, {180, DAM_BLOW6, 11, 0, 0}},  // Zhal
    {{{60, DAM_FLINCH3, 11, 0, 0}, {140, DAM_BLOW2, 11, 0, 0}, {80, DAM_BLOW4, 8, 0, 0}, {100, DAM_BLOW2, 11, 0, 0}, {100, DAM_BLOW2, 11, 0, 0}, {100, DAM_BLOW2, 11, 0, 0}, {100, DAM_BLOW2, 11, 0, 0}, {100, DAM_BLOW2, 11, 0, 0}, {80, DAM_BLOW4, 14, 0, 0}}, 100, 11, 0, {200, DAM_BLOW6, 17, 0, 0}},  // Brond
    {{{30, DAM_FLINCH2, 8, 0, 0}, {110, DAM_BLOW2, 11, 0, 0}, {40, DAM_FLINCH1, 8, 0, 0}, {70, DAM_BLOW1, 11, 0, 0}, {80, DAM_BLOW2, 14, 0, 0}, {80, DAM_BLOW2, 14, 0, 0}, {80, DAM_BLOW4, 14, 0, 0}, {80, DAM_BLOW4, 14, 0, 0}, {80, DAM_BLOW4, 14, 0, 0}}, 100, 11, 0, {180, DAM_BLOW5, 11, 0, 0}},  // Ikarumi
    {{{40, DAM_FLINCH1, 11, 0, 0}, {100, DAM_BLOW2, 8, 0, 0}, {20, DAM_FLINCH2, 11, 0, 0}, {30, DAM_FLINCH3, 11, 0, 0}, {30, DAM_BLOW2, 17, 0, 0}, {60, DAM_BLOW2, 14, 0, 0}, {100, DAM_BLOW4, 14, 0, 0}, {70, DAM_BLOW3, 14, 0, 0}, {70, DAM_BLOW3, 14, 0, 0}}, 100, 11, 0, {180, DAM_BLOW6, 11, 0, 0}},  // Nessa
    {{{40, DAM_FLINCH2, 14, 0, 0}, {120, DAM_BLOW2, 17, 0, 0}, {30, DAM_FLINCH2, 17, 0, 0}, {60, DAM_BLOW4, 17, 0, 0}, {70, DAM_BLOW2, 13, 0, 0}, {70, DAM_BLOW2, 13, 0, 0}, {35, DAM_FLINCH3, 14, DAM_BLOW4, 17}, {35, DAM_FLINCH3, 14, DAM_BLOW4, 17}, {35, DAM_FLINCH3, 14, DAM_BLOW4, 17}}, 100, 8, 0, {180, DAM_BLOW6, 17, 0, 0}},  // Fenro
    {{{40, DAM_FLINCH1, 11, 0, 0}, {60, DAM_FLINCH1, 17, DAM_BLOW2, 14}, {30, DAM_FLINCH3, 8, 0, 0}, {70, DAM_BLOW2, 17, 0, 0}, {90, DAM_BLOW1, 8, 0, 0}, {90, DAM_BLOW1, 8, 0, 0}, {40, DAM_FLINCH1, 11, DAM_BLOW4, 7}, {40, DAM_FLINCH1, 11, DAM_BLOW4, 7}, {40, DAM_FLINCH1, 11, DAM_BLOW4, 7}}, 100, 8, 0, {180, DAM_BLOW6, 11, 0, 0}},  // Ylvane
};

// Turns an action into its column of kConst. Several actions may share a column, so this is a
// mapping and not a subtraction from the first attack row.
int cellOf(uint16_t action) {
    switch (action) {
    case ACT_ATTACK_W:
    case ACT_DATTACK_W: return CELL_ATTACK_W;
    case ACT_ATTACK_S:
    case ACT_DATTACK_S: return CELL_ATTACK_S;
    case ACT_COMBO_A1: return CELL_COMBO_A1;
    case ACT_COMBO_A2: return CELL_COMBO_A2;
    case ACT_COMBO_A3: return CELL_COMBO_A3;
    case ACT_COMBO_B1: return CELL_COMBO_B1;
    case ACT_COMBO_B2: return CELL_COMBO_B2;
    case ACT_COMBO_B3:
    case ACT_COMBO_C1: return CELL_COMBO_B3;
    // Any action not named above lands here too, so the caller must pass only attack and combo
    // rows. fighterAction calls it from its nine combo cases, which leaves C2 and C3 for this
    // line.
    default: return CELL_COMBO_C2;  // 37, 38
    }
}

// Writes the first hit only. The second kind and part stay in the cell, and the caller passes them
// to the attack routine itself.
void writeCell(PL_DATA* pl, const AttackCell& c) { attackValues(pl, c.power, c.atk, c.part); }

// ---- hand tables -------------------------------------------------------------------
// {left, right} pairs, one per key flagged 0x40 of the motion handed with them;
// keys beyond the end change nothing.
constexpr uint8_t kRavoStart[] = {3, 3, 7, 7, 8, 8, 7, 7, 3, 3, 6, 6, HAND_LIST_END, HAND_LIST_END};
// Read in pairs: the first flagged key of the motion gives 6, 6, the second 3, 3, the third 6, 6,
// and a fourth would change nothing. The list is thus tied to the motion's flagged keys: adding
// one early in the motion shifts every later pair.
constexpr uint8_t kRavoWon0[] = {6, 6, 3, 3, 6, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kRavoWon1[] = {6, 6, 3, 3, 3, 4, 3, 5, 3, 4, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kRavoWon2[] = {6, 6, 4, 6, 5, 6, 5, 3, 4, 3, 3, 3, 3, 4, 3, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kRavoWonS[] = {6, 6, 4, 4, 5, 5, 4, 4, 7, 7, 8, 8, 7, 7, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kRavoLost0[] = {3, 3, 4, 3, 5, 3, 4, 3, 3, 6, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kRavoLost1[] = {3, 3, 3, 4, 3, 5, 3, 4, 3, 3, HAND_LIST_END, HAND_LIST_END};
// A pair names both hands even when one stays as it is: from 6, 6 to 6, 3 only the right hand
// changes, and the left value has to be repeated.
constexpr uint8_t kRavoLostS[] = {6, 6, 6, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kSolenStart[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kSolenWon1[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kSolenWonS[] = {4, 4, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kSolenLost0[] = {6, 3, 7, 3, 6, 3, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kSolenLostS[] = {5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakStart[] = {5, 5, 5, 4, 5, 8, 4, 7, 3, 3, 3, 7, 3, 8, 4, 4, 5, 5, 4, 4, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakWon0[] = {4, 6, 5, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakWon1[] = {3, 3, 4, 3, 5, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakWon2[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakWonS[] = {7, 7, 8, 8, 2, 2, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakLost0[] = {3, 3, 4, 3, 5, 3, 9, 3, 10, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakLost1[] = {6, 3, 4, 3, 5, 3, 6, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kDorakLostS[] = {3, 3, 4, 3, 5, 3, 4, 3, 6, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kTamuronStart[] = {4, 8, 4, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kTamuronWon0[] = {5, 6, HAND_LIST_END, HAND_LIST_END};
// Same content as the table for WON0 but a separate list, so a change to one pose leaves the other
// alone.
constexpr uint8_t kTamuronWon1[] = {5, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kTamuronWon2[] = {5, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kTamuronWonS[] = {5, 4, 5, 7, 5, 8, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kTamuronLostS[] = {5, 4, 5, 5, 5, 7, 5, 8, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kVorlashStart[] = {3, 3, 6, 3, 7, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kVorlashWon0[] = {4, 4, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kVorlashWon1[] = {4, 4, 5, 5, 5, 4, 5, 11, 5, 4, 4, 5, 11, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kVorlashWon2[] = {11, 3, 11, 6, 11, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kVorlashWonS[] = {11, 11, 6, 11, 7, 11, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kVorlashLost1[] = {4, 4, 5, 5, 5, 8, 5, 9, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelStart[] = {3, 3, 4, 4, 5, 5, 7, 7, 6, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelWon0[] = {3, 3, 8, 8, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelWon1[] = {3, 3, 6, 3, 3, 3, 4, 3, 5, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelWon2[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelWonS[] = {3, 3, 4, 3, 5, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelLost0[] = {3, 3, 3, 4, 6, 7, 3, 4, 8, 3, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelLost1[] = {7, 7, 7, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kLirelLostS[] = {3, 3, 4, 4, 5, 5, 4, 4, 6, 6, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiStart[] = {3, 3, 6, 6, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiWon0[] = {3, 3, 6, 3, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiWon1[] = {3, 5, 3, 4, 3, 3, 3, 10, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiWon2[] = {9, 9, 9, 4, 6, 3, 3, 3, 6, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiLost0[] = {3, 3, 7, 7, 8, 8, 0, 0, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiLost1[] = {3, 3, 7, 3, 8, 3, 7, 3, 3, 6, 6, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kZhalStart[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kZhalWon1[] = {4, 3, 5, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kZhalWon2[] = {3, 7, 3, 8, 3, 7, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kZhalLost0[] = {3, 7, 3, 8, 3, 7, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kZhalLost1[] = {6, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kZhalLostS[] = {3, 10, 3, 9, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kBrondStart[] = {7, 7, 6, 6, 3, 3, 4, 4, 5, 5, 4, 4, 6, 6, 7, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kBrondWon0[] = {7, 7, 6, 6, 7, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kBrondWon1[] = {7, 7, 7, 6, 7, 4, 7, 5, 7, 4, 7, 6, 7, 7, 6, 6, 4, 4, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kBrondWon2[] = {7, 7, 6, 6, 3, 3, 6, 6, 7, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kBrondWonS[] = {7, 7, 6, 6, 3, 3, 6, 3, 7, 3, 6, 3, 3, 3, HAND_LIST_END, HAND_LIST_END};
// Twelve pairs, so the last ones are reached only if the motion has twelve flagged keys; with
// fewer, the tail of the list is never used.
constexpr uint8_t kBrondLost0[] = {3, 3, 4, 4, 5, 5, 4, 4, 6, 6, 7, 7, 6, 6, 4, 4, 5, 5, 4, 4, 6, 6, 7, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kBrondLost1[] = {7, 7, 6, 6, 3, 3, 6, 6, 7, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kBrondLostS[] = {7, 8, 7, 9, 7, 8, 7, 3, 7, 6, 7, 7, 6, 7, 4, 7, 5, 7, 4, 7, 6, 7, 7, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiStart[] = {8, 8, 3, 3, 7, 7, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiWon0[] = {8, 8, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiWon1[] = {6, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiWon2[] = {6, 6, 8, 8, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiWonS[] = {8, 8, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiLost0[] = {3, 3, 8, 8, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiLost1[] = {6, 6, 8, 8, 8, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kIkarumiLostS[] = {7, 7, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaStart[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaWon0[] = {7, 3, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaWon1[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaWon2[] = {3, 3, 8, 8, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaWonS[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaLost0[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaLost1[] = {3, 3, 3, 4, 3, 5, 3, 4, 7, 3, 7, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kNessaLostS[] = {3, 3, 3, 4, 3, 5, 3, 4, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroStart[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroWon0[] = {4, 4, 6, 6, 6, 4, 3, 5, 3, 4, 3, 6, 4, 4, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroWon1[] = {4, 4, 3, 3, 3, 4, 3, 5, 3, 7, 3, 8, 4, 7, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroWon2[] = {5, 4, 5, 3, 5, 4, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroWonS[] = {4, 4, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroLost0[] = {5, 9, 5, 10, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroLost1[] = {4, 4, 3, 3, 4, 4, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kFenroLostS[] = {4, 4, 3, 3, 4, 3, 5, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kYlvaneStart[] = {3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kYlvaneWon0[] = {6, 6, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kYlvaneLost1[] = {4, 7, 3, 4, 3, 5, HAND_LIST_END, HAND_LIST_END};

// One fighter's hand lists by pose. A null member means the pose has no list, and fighterPoseHands
// hands that null on unchanged. All members have the same type, so two swapped entries in kHands
// would compile and simply show the wrong hands.
struct HandSet {
    const uint8_t* start;
    const uint8_t* won0;
    const uint8_t* won1;
    const uint8_t* won2;
    const uint8_t* wonS;
    const uint8_t* lost0;
    const uint8_t* lost1;
    const uint8_t* lostS;
};
// Rows in fighter order. Solen, the second row, has no list for WON0 and WON2, so a lookup of
// those poses yields null, while WON1 yields kSolenWon1.
constexpr HandSet kHands[FIGHTER_NUM] = {
    {kRavoStart, kRavoWon0, kRavoWon1, kRavoWon2, kRavoWonS, kRavoLost0, kRavoLost1, kRavoLostS},  // Ravo
    {kSolenStart, nullptr, kSolenWon1, nullptr, kSolenWonS, kSolenLost0, nullptr, kSolenLostS},  // Solen
    {kDorakStart, kDorakWon0, kDorakWon1, kDorakWon2, kDorakWonS, kDorakLost0, kDorakLost1, kDorakLostS},  // Dorak
    {kTamuronStart, kTamuronWon0, kTamuronWon1, kTamuronWon2, kTamuronWonS, nullptr, nullptr, kTamuronLostS},  // Tamuron
    {kVorlashStart, kVorlashWon0, kVorlashWon1, kVorlashWon2, kVorlashWonS, nullptr, kVorlashLost1, nullptr},  // Vorlash
    {kLirelStart, kLirelWon0, kLirelWon1, kLirelWon2, kLirelWonS, kLirelLost0, kLirelLost1, kLirelLostS},  // Lirel
    {kOndreiStart, kOndreiWon0, kOndreiWon1, kOndreiWon2, nullptr, kOndreiLost0, kOndreiLost1, nullptr},  // Ondrei
    {kZhalStart, nullptr, kZhalWon1, kZhalWon2, nullptr, kZhalLost0, kZhalLost1, kZhalLostS},  // Zhal
    {kBrondStart, kBrondWon0, kBrondWon1, kBrondWon2, kBrondWonS, kBrondLost0, kBrondLost1, kBrondLostS},  // Brond
    {kIkarumiStart, kIkarumiWon0, kIkarumiWon1, kIkarumiWon2, kIkarumiWonS, kIkarumiLost0, kIkarumiLost1, kIkarumiLostS},  // Ikarumi
    {kNessaStart, kNessaWon0, kNessaWon1, kNessaWon2, kNessaWonS, kNessaLost0, kNessaLost1, kNessaLostS},  // Nessa
    {kFenroStart, kFenroWon0, kFenroWon1, kFenroWon2, kFenroWonS, kFenroLost0, kFenroLost1, kFenroLostS},  // Fenro
    {kYlvaneStart, kYlvaneWon0, nullptr, nullptr, nullptr, nullptr, kYlvaneLost1, nullptr},  // Ylvane
};

// Talk hand models {left, right} of rows 3 and 4.
constexpr uint8_t kTalk[FIGHTER_NUM][2][2] = {
    {{0, 0}, {0, 0}},  // Ravo stands in neutral
    {{3, 3}, {3, 3}}, {{3, 3}, {3, 3}}, {{5, 6}, {5, 6}}, {{3, 3}, {3, 3}}, {{6, 7}, {5, 7}},
    {{3, 3}, {5, 3}}, {{3, 3}, {3, 3}}, {{7, 7}, {7, 7}}, {{8, 8}, {8, 8}}, {{3, 3}, {7, 7}},
    {{5, 5}, {5, 5}}, {{3, 3}, {3, 3}},
};

}  // namespace

// Finds the motion entry of an action in the fighter's own table. Both indices fall back to 0 when
// too high, so the lookup stays inside the tables, but a bad number then quietly plays the first
// fighter's motion or the first row instead of failing.
const MOT_ANIM* motionRow(const PL_DATA* pl, uint16_t action) {
    return (*motTblP[pl->fighter < FIGHTER_NUM ? pl->fighter : 0])[action < ACTION_NUM ? action : 0];
}

// Looks up the hand list of an entrance, win or lose pose. Unlike motionRow it does not fall back
// to the first fighter: a fighter out of range, an action that is no such pose and a pose without
// a list all give null, so a caller cannot tell these cases apart.
const uint8_t* fighterPoseHands(int fighter, uint16_t action) {
    if (fighter < 0 || fighter >= FIGHTER_NUM) return nullptr;
    const HandSet& h = kHands[fighter];
    switch (action) {
    // Both entrances use one list, so their motions must agree on what each flagged key means for
    // the hands.
    case ACT_START0:
    case ACT_START1: return h.start;
    case ACT_WON0: return h.won0;
    case ACT_WON1: return h.won1;
    case ACT_WON2: return h.won2;
    case ACT_WONS: return h.wonS;
    case ACT_LOST0: return h.lost0;
    case ACT_LOST1: return h.lost1;
    case ACT_LOSTS: return h.lostS;
    default: return nullptr;
    }
}

// A lose pose is the shared win and lose routine with the pose set directly before and after it.
// The win poses call wl_demo without this frame.
void lostDemo(PL_DATA* pl, const uint8_t* hands) {
    MTSetAngle(pl->motion, motionRow(pl, pl->request));
    wl_demo(pl, hands);
    // Solen in the attract demo leaves here, so he keeps the pose and rotation wl_demo ended with.
    if (pl->fighter == FT_SOLEN && attractDemoFlag) return;
    // The request is read afresh: if it changed while wl_demo ran, this sets the pose of the new
    // action, not of the one the routine started with.
    MTSetAngle(pl->motion, motionRow(pl, pl->request));
    plRotateY(pl, 1);
    plRotateX(pl, 1);
}

// The catch itself has power 0. What tells one fighter's catch from another is the damage kind,
// which names the throw that follows; part 8 is the same for all. The values must be in place
// before catch_ runs.
void fighterCatch(PL_DATA* pl) {
    // A fighter number past the end takes Ravo's row instead of reading beyond the table.
    const int f = pl->fighter < FIGHTER_NUM ? pl->fighter : 0;
    attackValues(pl, 0, kCatchKind[f], 8);
    catch_(pl);
}

// Loads the body attack's values, then runs the shared dash attack. For Ravo that is power 180,
// DAM_BLOW5 and part 11.
void fighterABA(PL_DATA* pl) {
    writeCell(pl, kConst[pl->fighter < FIGHTER_NUM ? pl->fighter : 0].aba);
    aba(pl);
}

// Each routine returns true once it has run the action and false to leave it to the shared switch.
// ravoAction, for instance, takes THROW0 itself, so fighterThrow is not reached for him, but
// returns false for ATTACK_W, which then uses his cell in kConst.
const OWN_ACTION ownActionTable[FIGHTER_NUM] = {
    ravoAction,  solenAction,   dorakAction, tamuronAction, vorlashAction, lirelAction,  ondreiAction,
    zhalAction,  brondAction,   ikarumiAction, nessaAction, fenroAction,   ylvaneAction,
};

// Runs one whole action, not one frame: the routines called here loop over their own frames and
// return when the action is over. The next action is whatever stands in pl->request by then, as
// trail1 shows by ending in getNextAction.
void fighterAction(PL_DATA* pl) {
    // Set anew on every pass, and before the damage test, so a count left by the last action does
    // not carry into this one even when he has been hit.
    pl->cancelCount = (pl->status & PL_ST_NO_CANCEL) ? 4 : 0;
    // Damage comes before anything else: on this pass the request is neither checked nor started,
    // and no motion is set here.
    if (pl->status & PL_ST_HIT) {
        plDamage(pl);
        return;
    }
    // A request beyond the last action has no motion row: it stands in neutral
    // (which spends its frames) rather than reading past the table.
    if (pl->request >= ACTION_NUM) pl->request = ACT_NEUTRAL;
    // A copy, because the routines write pl->request while they run. The switch and the table
    // lookups below need the action this pass began with.
    const uint16_t r = pl->request;
    const int f = pl->fighter < FIGHTER_NUM ? pl->fighter : 0;
    const FighterConst& k = kConst[f];
    // The motion goes in before any routine runs, since his own rows as well as the shared ones
    // step through it. With PL_ST_KEEP_MOTION set, the motion already playing goes on under the
    // new action.
    if (!(pl->status & PL_ST_KEEP_MOTION)) MTSetAnim(pl->motion, motionRow(pl, r));
    // His own routine is asked first, so it can replace a shared row as well as add special ones.
    // After true the action is finished, and falling into the switch would run a second one.
    if (ownActionTable[f](pl, r)) return;
    switch (r) {
    case ACT_START0:
    case ACT_START1:
        start(pl, fighterPoseHands(f, r));
        break;
    case ACT_TALK0:
    case ACT_TALK1:
        // The subtraction needs the two talk rows to be neighbours: row 3 gives index 0 and row 4
        // gives 1. Lirel's second talk row thus has left 5 and right 7. Ravo's zero pair is not
        // read, since ravoAction takes both talk rows.
        talk(pl, kTalk[f][r - ACT_TALK0][0], kTalk[f][r - ACT_TALK0][1]);
        break;
    case ACT_WON0:
    case ACT_WON1:
    case ACT_WON2:
    case ACT_WONS:
        wl_demo(pl, fighterPoseHands(f, r));
        break;
    case ACT_LOST0:
    case ACT_LOST1:
    case ACT_LOSTS:
        lostDemo(pl, fighterPoseHands(f, r));
        break;
    case ACT_MOVE_R:
    case ACT_MOVE_L:
    case ACT_MOVE_U:
    case ACT_MOVE_D:
    case ACT_MOVE_RU:
    case ACT_MOVE_RD:
    case ACT_MOVE_LU:
    case ACT_MOVE_LD:
        // The eight directions differ here only by the motion set above, which comes from each
        // direction's own row.
        move(pl);
        break;
    case ACT_DASH:
        dash(pl);
        break;
    case ACT_DASH_T:
        dash_t(pl);
        break;
    case ACT_QDASH:
        qDash(pl);
        break;
    case ACT_QDASH_T:
        qDash_t(pl);
        break;
    case ACT_GUARD:
        guard(pl);
        break;
    case ACT_BGUARD:
        guard_b(pl);
        break;
    case ACT_NCHARGE:
        charge(pl);
        break;
    case ACT_HCHARGE:
        h_charge(pl);
        break;
    case ACT_ATTACK_W:
    case ACT_DATTACK_W:
        // attack_w takes no second kind or part, so this attack has one set of values from start
        // to end.
        writeCell(pl, k.cell[CELL_ATTACK_W]);
        attack_w(pl);
        break;
    case ACT_ATTACK_S:
    case ACT_DATTACK_S: {
        // Vorlash's strong attack shows a two-hit cell: it starts with 75, DAM_FLINCH1 and part
        // 11, and attack_s is handed DAM_BLOW1 and part 8. Ravo's passes 0, 0 and stays a single
        // hit.
        const AttackCell& c = k.cell[CELL_ATTACK_S];
        writeCell(pl, c);
        attack_s(pl, c.atk2, c.part2);
        break;
    }
    case ACT_COMBO_A1:
    case ACT_COMBO_A2:
    case ACT_COMBO_A3:
    case ACT_COMBO_B1:
    case ACT_COMBO_B2:
    case ACT_COMBO_B3:
    case ACT_COMBO_C1:
    case ACT_COMBO_C2:
    case ACT_COMBO_C3: {
        // Every link of a combo is an action of its own and loads its own cell, so links can
        // differ in kind: Tamuron's B2 starts as DAM_FLINCH2 on part 14 and goes on to DAM_BLOW4
        // on part 17, while his B3 is one hit on part 3.
        const AttackCell& c = k.cell[cellOf(r)];
        writeCell(pl, c);
        combo(pl, c.atk2, c.part2);
        break;
    }
    case ACT_SHOOT_W:
        // Power and part are written one by one because attackValues would also overwrite the
        // damage kind, for which the shot has no constant. The program row is passed as an
        // argument: 40 for Tamuron, 0 for the others.
        pl->power = k.shotPower;
        pl->attackPart = k.shotPart;
        shoot_w(pl, k.shotRow);
        break;
    case ACT_CATCH:
        fighterCatch(pl);
        break;
    case ACT_THROW0:
    case ACT_THROW1:
        // Reached only by fighters whose own routine leaves the throw rows alone.
        fighterThrow(pl);
        break;
    case ACT_ABA:
        fighterABA(pl);
        break;
    case ACT_REVERSAL0:
    case ACT_REVERSAL1:
        // The same power for every fighter, so it is not in kConst. Both rows share one routine,
        // and param[0], written before the call, tells it which of the two was asked for.
        pl->power = 120;
        pl->param[0] = r == ACT_REVERSAL0 ? 0 : 1;
        reversal(pl);
        break;
    case ACT_WAIT:
    case ACT_DUMMY:
        dummy(pl);
        break;
    default:
        // Every special row a fighter has is run by its own routine above; any
        // other stands in neutral.
        neutral(pl);
        break;
    }
}

// Never returns, so a fighter's entry function must do all its set-up before calling it, as ravo
// does. There is no wait in the loop: each action has to spend frames itself, or the loop would
// turn without letting a frame pass.
void fighterMainLoop(PL_DATA* pl) {
    for (;;) fighterAction(pl);
}

// Before the loop: the first pose of NEUTRAL at once.
void firstPose(PL_DATA* pl) { MTSetAngle(pl->motion, motionRow(pl, ACT_NEUTRAL)); }

// Claims an effect slot of this player for a program row and gives it its first cue. It returns
// null when searchFA finds no slot, so the caller must test the result. Only the four fields below
// are written; anything else the row needs is up to the caller.
FA_DATA* mainSlot(PL_DATA* pl, int row, uint16_t cue) {
    FA_DATA* fa = searchFA(pl->slots);
    if (!fa) return nullptr;
    fa->status = FA_ST_USED;
    fa->cue = cue;
    fa->move = uint16_t(row);
    // Side 0 gets PROC_P1_SHOT and side 1 the number right after it, so the two process numbers
    // must stay adjacent.
    fa->ownerTag = uint16_t(PROC_P1_SHOT + (pl->side & 1));
    return fa;
}

// The entry function of each fighter, in fighter order. Each is the start of that fighter's
// script; ravo sets the first pose, clears his work for his side and then stays in
// fighterMainLoop.
const FIGHTER_FUNC funcTable[FIGHTER_NUM] = {
    ravo, solen, dorak, tamuron, vorlash, lirel, ondrei, zhal, brond, ikarumi, nessa, fenro, ylvane,
};

// Puts back state that is kept outside PL_DATA and would otherwise last from one use to the next.
// The two sides start mirrored about x = 0, at 400 and -400 and so 800 apart, both at y = 0.
void fightersReset() {
    shudderPosX[0] = 400.0f;
    shudderPosX[1] = -400.0f;
    shudderPosY[0] = shudderPosY[1] = 0.0f;
    shudderVecY[0] = 0;
    shudderVecY[1] = 2048;
    // Lirel's and Brond's scripts are reset whoever is playing, as there is no test of the
    // fighters here. Ravo needs no call: his flags are cleared for his side when ravo starts.
    lirelScriptReset();
    brondScriptReset();
}
