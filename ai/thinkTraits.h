// What the CPU opponent knows of one fighter, gathered in one record per fighter
// (`k<Name>Think` in ai/<name>/<name>Think.h) and laid out by fighter number in
// ai/thinkTables.h, from which the CPU's tables by fighter are made when the
// program is compiled. A record names its fighter and writes each table's entries by
// the fighter's action names (state/actions/<name>Actions.h); every field must
// be written (`Required`, the lists of thinkColumns.h, `kNoEntries` for none).
// A record also holds how the CPU answers the fighter's moves, by his actions.
// What belongs to one fighter's move only (a chance by level, Zhal's objects he
// does not dodge) stands below his record in the same file, and the record's
// first comment says where his rules are: they stay with their routines, under
// his `FT_*`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "ai/thinkColumns.h"
#include "player/moveRows.h"
#include "state/records.h"
#include "state/required.h"

// ---- the words of the entries ------------------------------------------------------------

// How a chosen special is performed: the `method` of setSpecial2 and of every
// table that names a move to perform.
enum : int16_t {
    METHOD_PLAIN = 0,    // setSpecialAttack
    METHOD_HELD = 1,     // setSpecialAttackP, the strong button held
    METHOD_COMMAND = 2,  // setSpecialAttackC, completed by the command of exCommandData after 60 frames
    METHOD_RULE = 3,     // the fighter's own rule for the move (thinkPerform.cpp)
    METHOD_STEER = 4,    // setSpecialAttackJ, steered towards the enemy
    METHOD_LEAD = 5,     // setSpecialAttackL, the lever leading the moving enemy on the 10th frame
    METHOD_LEAD2 = 6,    // the same as METHOD_LEAD
    // A combo routine's method when the combo has no special finisher.
    METHOD_NO_FINISHER = -1,
};

// The request a move counts as coming from (specialNextTable): the weak
// button, the strong one, or both.
enum : int16_t {
    BUTTON_W = ACT_ATTACK_W,
    BUTTON_S = ACT_ATTACK_S,
    BUTTON_WS = ACT_DUMMY,
};

// Time to strike and covered sector of a move (9999 area: no such move).
struct TH_TIMERAG {
    int16_t time;
    int16_t area;
};
// One entry of the priority list: it applies when nearDist^2 < enemyDist2 <
// farDist^2 and a roll below `percent` comes up; dashFirst 1 asks
// randomPrioritySpecial for a side dash first.
struct TH_PRIORITY {
    int16_t action = 0, method = METHOD_PLAIN, nearDist = 0, farDist = 0, percent = 0, dashFirst = 0;
};
constexpr int16_t ANY_DISTANCE = 9999;  // farDist: no upper bound of the band
// A move and its input method.
struct TH_MOVE {
    int16_t action = 0;
    int8_t method = METHOD_PLAIN;
    int8_t pad = 0;
};

// The combo types (comboTypeTable): four combos each of comboDataTable.
enum : int16_t {
    COMBO_TYPE_L = 0,
    COMBO_TYPE_M = 1,
    COMBO_TYPE_S = 2,
};
// The combo routines by their index in comboDataTable2.
enum : int16_t {
    COMBO_L1, COMBO_L2, COMBO_L3, COMBO_L4, COMBO_M1, COMBO_M2, COMBO_M3,
    COMBO_S1, COMBO_S2, COMBO_S3, COMBO_S4,
};
// One entry of comboSpecialTable2: the combo routine (COMBO_*) and its finisher.
struct TH_COMBO_SPECIAL {
    int16_t routine, action, method;
};

// The shot defence's answers to an enemy move (defenceAnswers; checkNearFa,
// thinkDefence.cpp): each the routine of its name.
enum : int16_t {
    DEFENCE_NONE = 0,
    DEFENCE_BURST_END,        // defBurstEnd
    DEFENCE_FREEZIT_PRISON,   // defFreezitPrison
    DEFENCE_LIGHTNING_SWORD,  // defLightningSword
    DEFENCE_METEOR_HAMMER,    // defMeteorHammer
    DEFENCE_METEOR_BUTCHER,   // defMeteorButcher
    DEFENCE_VORTEX_STREAM,    // defVortexStream
    DEFENCE_ARCH_ANGEL,       // defArchAngel
    DEFENCE_STAN_COLLEDER,    // defStanColleder
    DEFENCE_MIRRORS_COFFIN,   // defMirrorsCoffin
    DEFENCE_SARPENT_PRESS,    // defSarpentPress
};

// The counter watch's answers to an enemy special (counterAnswers;
// checkCounter, thinkCounter.cpp). d is the distance the watch measures, D the
// think record's (both squared, 1500 units 2250000); a close attack is the
// close-attack choice within reach, else a quick-dash attack; the S shot (m, l)
// is setNormalShotSW(p, m, l), "then W" the weak shot when the gauge cannot pay it.
enum : int16_t {
    COUNTER_NONE = 0,            // none: the watch goes on to its timer and charge
    COUNTER_DEF_SPECIAL,         // defSpecialAttack
    COUNTER_DEF_SPECIAL_MARKED,  // counterMark set, then defSpecialAttack
    COUNTER_QUICK_DASH_ATTACK,   // setQuickDashAttack
    COUNTER_DEF_DIMENSION_WARP,  // defDimensionWarp
    COUNTER_DEF_STAN_COLLEDER,   // defStanColleder
    COUNTER_DEF_METEOR_HAMMER,   // defMeteorHammer
    COUNTER_DEF_ARCH_ANGEL,      // defArchAngel, and antiLaser when it answered 1
    COUNTER_PRIORITY_SPECIAL,    // choicePrioritySpecial
    // After 40 frames of the move, D within 500 units and an impalseGuardTable
    // roll: the barrier, and the watch ends there (no timer, no charge).
    COUNTER_IMPULSE_BARRIER,
    COUNTER_BARRIER_WITHIN,      // the barrier while D < (own radius + reach)^2, else the S shot (0, 0)
    COUNTER_BARRIER_NEAR,        // the barrier while d is within 400 units, else the S shot (0, 0)
    COUNTER_CLOSE_OR_SHOT,       // D within 1500 units a close attack, else the S shot (2, 0) then W
    COUNTER_CLOSE_OR_W_SHOT,     // D within 1500 units a close attack, else the weak shot
    COUNTER_SIDE_DASH,           // d within 1500 units dashSideEnemy(p, 1), else none
    COUNTER_COIN_RUSH,           // D within 1500 units a coin: a quick-dash attack or the weak shot
    COUNTER_W_SHOT,              // the weak shot
};
// One answer of the counter watch: the answer (COUNTER_*) and, for
// COUNTER_BARRIER_WITHIN and no other, its reach beyond the own radius.
struct TH_COUNTER {
    constexpr TH_COUNTER() = default;
    consteval TH_COUNTER(int16_t a, int16_t r = 0) : answer(a), reach(r) {
        if ((answer == COUNTER_BARRIER_WITHIN) != (reach > 0)) throw "a reach goes with the barrier within it alone";
    }
    int16_t answer = COUNTER_NONE;
    int16_t reach = 0;
};

// An opening combo of the hand-made plans (choicePlayersCombo): the combo
// (COMBO_*) and special of `finisher` when the own gauge is `gauge` or more;
// otherwise `combo`, ending on the strong shot's cancel (METHOD_NO_FINISHER).
constexpr int16_t NO_GAUGE_FINISHER = -1;  // gauge: no finisher
struct TH_OPENING {
    int16_t gauge = NO_GAUGE_FINISHER;
    TH_COMBO_SPECIAL finisher{};
    Required<int16_t> combo;
};

// A special answering an enemy quick dash, tried while nearDist2 < D <
// farDist2 (D the squared distance between the fighters).
constexpr int32_t ANY_NEAR = -1;  // nearDist2: no lower bound
struct TH_QUICK_DASH_SPECIAL {
    int32_t nearDist2 = ANY_NEAR, farDist2 = 0;
    int16_t action = 0, method = METHOD_PLAIN;
};

// ---- lists of moves ------------------------------------------------------------------------

// A list of at most N entries, in their order; the places after the last are
// empty (`T{}`). `kNoEntries` for none.
template <class T, std::size_t N>
class UpTo {
public:
    UpTo() = delete;
    consteval UpTo(NoEntries) {}
    consteval UpTo(std::initializer_list<T> entries) {
        if (entries.size() > N) throw "a list holds more entries than its table has places";
        for (const T& e : entries) entries_[count_++] = e;
    }

    constexpr const std::array<T, N>& entries() const { return entries_; }
    constexpr std::size_t size() const { return count_; }

private:
    std::array<T, N> entries_{};
    std::size_t count_ = 0;
};

// A list of exactly N entries, in their order.
template <class T, std::size_t N>
class Exactly {
public:
    Exactly() = delete;
    consteval Exactly(std::initializer_list<T> entries) {
        if (entries.size() != N) throw "a list holds every entry of its table's row";
        std::size_t i = 0;
        for (const T& e : entries) entries_[i++] = e;
    }

    constexpr const std::array<T, N>& entries() const { return entries_; }

private:
    std::array<T, N> entries_{};
};

// A table of one entry for each slot row (player/moveRows.h): the rows named 1,
// every other 0. The rows are named by their MV_* names in their order, each
// once, and a row added to the slot table has its entry.
class MoveRowMarks {
public:
    MoveRowMarks() = delete;
    consteval MoveRowMarks(std::initializer_list<int> rows) {
        int last = -1;
        for (const int row : rows) {
            if (row < 0 || row >= FUNC_TBL_NUM) throw "a marked row is no row of the slot table";
            if (row <= last) throw "the marked rows go in their order, each once";
            marks_[std::size_t(row)] = 1;
            last = row;
        }
    }

    // `row` within 0..FUNC_TBL_NUM - 1.
    constexpr uint8_t operator[](std::size_t row) const { return marks_[row]; }

private:
    std::array<uint8_t, FUNC_TBL_NUM> marks_{};
};

// The ranges of rangeOfSpecial.
constexpr int THINK_RANGE_NUM = 4;

// ---- one fighter's record ------------------------------------------------------------------

struct ThinkTraits {
    int fighter;  // FT_*: its place in the tables by fighter

    // Its moves by action (the tables by action column, thinkColumns.h).
    // specialTimerag: frames until the move strikes and the half-width of the
    // sector it covers (2048 the whole circle), from SHOOT_W on; the columns
    // after the last listed have no move (0/9999).
    ColumnRun<MoveColumns<TH_TIMERAG>> specialTimerag;
    // rollData: the largest turn by which the lever aims the move; every move
    // not listed is not aimed (0).
    ColumnMarks<MoveColumns<int16_t>> rollData;
    // specialNextTable: the request each special counts as coming from, from
    // SPECIAL1 on; the columns after the last listed BUTTON_WS (the shots are
    // every fighter's W and S, thinkInput.cpp).
    ColumnRun<SpecialColumns<int16_t>> specialNextTable;
    // kirelaGageData: the gauge cost of each special, from SPECIAL1 on; the
    // columns after the last listed 0 (the shots and the other shared actions
    // cost every fighter the same, thinkAttack.cpp).
    ColumnRun<SpecialColumns<int16_t>> kirelaGageData;
    // useDemoSpecialTable: the moves allowed in the attract's demo match while
    // its close-up camera is on.
    ColumnSet<MoveColumns<uint8_t>> useDemoSpecialTable;
    // exCommandData: the commandData row with which the command launch
    // completes a special; every other none (0).
    ColumnMarks<SpecialColumns<uint8_t>> exCommandData;
    // guardNumberTable: the fighter's moves (ABA, SPECIAL1..SPECIAL13) whose
    // connection against a guard counts one hit of a series; every other ends
    // the series.
    ColumnSet<GuardColumns<uint8_t>> guardNumberTable;

    // The choice of specials (thinkChoice.cpp).
    // priorityData: the priority list, entries 0..6 (those after the last empty).
    UpTo<TH_PRIORITY, 7> priorityData;
    // rangeOfSpecial: the moves answering an enemy special, by range 0..3
    // (rangeNumber counts each list).
    UpTo<TH_MOVE, 10> rangeOfSpecial[THINK_RANGE_NUM];
    // faSpecial: the moves for use against an enemy object.
    UpTo<TH_MOVE, 3> faSpecial;

    // The combos (thinkCombo.cpp).
    Required<int16_t> comboTypeTable;  // COMBO_TYPE_*
    // comboSpecialTable2: entries 0..4 for an ordinary position, 5..9 when the
    // blow drives the enemy into the wall.
    Exactly<TH_COMBO_SPECIAL, 10> comboSpecialTable2;
    Required<int16_t> comboFailTable;  // the combo (COMBO_*) when no drawn finisher is affordable
    // normalCspecial: the default finisher, entries 0, 1 with the enemy
    // predicted near a wall, 2, 3 in the middle, 4 the rare choice.
    Exactly<TH_MOVE, 5> normalCspecial;
    // The opening combos of the hand-made plans against an enemy Zhal and an
    // enemy Tamuron (choicePlayersCombo, thinkPlayersCombo.cpp).
    TH_OPENING openingAgainstZhal;
    TH_OPENING openingAgainstTamuron;

    // Launches, counters and defences.
    Required<int16_t> buttonHoldTime;     // base frames the pressed launch holds its button (thinkLaunch.cpp)
    Required<uint8_t> shotSdata;          // 1: the strong shot may be fired held (thinkAttack.cpp)
    Required<int32_t> quickDashCheckArea; // distance within which a quick-dash attack starts (thinkCounter.cpp)
    // quickDashSpecial: the specials answering an enemy quick dash, tried in
    // their order (the counter watch, thinkCounter.cpp).
    UpTo<TH_QUICK_DASH_SPECIAL, 2> quickDashSpecial;
    // antiLaserSpecial: the special fired against a beam (antiLaser; none: the
    // weak shot). warpSpecials: the special fired after Zhal's warp
    // (defDimensionWarp); of two, a draw of 5 or less takes the first, a
    // higher one the second (both thinkDefence.cpp).
    UpTo<TH_MOVE, 1> antiLaserSpecial;
    UpTo<TH_MOVE, 2> warpSpecials;
    Required<float> antiRenenfuDist;      // distance within which a settled talisman is shot at (thinkDefence.cpp)

    // How the CPU answers the fighter's moves, by his action.
    // defenceAnswers: the shot defence's answer (DEFENCE_*) while he is in the
    // action (checkNearFa, thinkDefence.cpp).
    ColumnMarks<SpecialColumns<int16_t>> defenceAnswers;
    // counterAnswers: the counter watch's answer to his SPECIAL1..SPECIAL12
    // (checkCounter, thinkCounter.cpp).
    ColumnMarks<AnswerColumns<TH_COUNTER>> counterAnswers;
};
