// Pad input, action requests and the key history.
//
// A human fighter is driven by its input process plCtrlTask: each frame it copies
// the side's pad words into the fighter record and turns them into the record's
// `request`, the action the fighter's script runs next (0 when nothing is
// pressed); it also keeps the last 8 requests, which the end of an action uses to
// pick up a press made during the action. Independently, the frame loop pushes
// each side's pad word of every frame of a round into that side's key history
// (keySave); the command recognisers read only that history.
#pragma once

#include <cstdint>

#include "runtime/di.h"

struct PL_DATA;

// Guard and both attack buttons held together: the charge.
constexpr uint32_t CHARGE_BUTTONS = PAD_GUARD | PAD_WEAK | PAD_STRONG;

constexpr int KEY_HISTORY_NUM = 60;
constexpr int ACTION_KEEP_NUM = 8;
constexpr int KEY_KEEP_NUM = 30;

// Per side the pad words of the last 60 frames, newest first (index 0 is this
// frame); reached through the record's keyHistory.
extern uint16_t key1data[KEY_HISTORY_NUM];
extern uint16_t key2data[KEY_HISTORY_NUM];
// Per side the requests of the last 8 frames, newest first (below 18 kept as 0).
extern int16_t plActionKeep[2][ACTION_KEEP_NUM];

// Debug key log: switched on by a developer menu (the input process clears it).
extern uint8_t keyFlag;
extern uint16_t keyKeep[2][KEY_KEEP_NUM];  // per side the last 30 distinct pad events
extern uint16_t keyOld[2];                 // per side the last word pushed
// The arrows of the key log, one sprite-font character each.
extern const char upData[], dwData[], leData[], riData[], ulData[], dlData[], urData[], drData[];

// Empties a side's kept requests.
void plActionKeepInit(uint16_t side);
// Pushes one pad word into the record's key history. Player 2's word is 0 on an
// 'E' cabinet (outside the teaching demo), and a CPU-controlled side always gets 0.
void keySave(PL_DATA* pl, uint16_t word);

// The request of one frame from the record's pad words and the round state
// (the first rule of the priority table that applies).
uint16_t plCtrlRequest(const PL_DATA* pl);

// The input process (type 8); its create event carries the fighter record.
void plCtrlTask(void* work);

// ---- lever recognisers and command checks ----------------------------------------
//
// Special moves are entered as lever motions followed by an attack button. The
// recognisers read only the lever bits (PAD_LEVER) of the key history, newest first,
// and never more than `length` entries (at most the 60 of a history). Each
// widens its frame windows by `extra` (the fighter's cmdExtra).

// The circle tables: the 8 lever directions twice, in turning order. Going down a
// table is going back in time, so cmdTable0 recognises a lever turning (in time)
// from down over down+right to right and on, cmdTable1 the other sense.
extern const uint16_t cmdTable0[16];
extern const uint16_t cmdTable1[16];

// The number of consecutive lever steps around the circle (either sense) that end
// at the newest lever entry, at least 2, else 0. With `skip` a diagonal left out
// counts as two steps. A direction may be held at most 6 + extra entries between
// steps; neutral breaks the rotation. 5 or more is a half circle, 8 a full one.
int16_t check236(const uint16_t* history, int16_t extra, int16_t skip, int length = KEY_HISTORY_NUM);
// 1 for a lever reversal: a release, the direction opposite to d (within 45
// degrees), then d, inside a few frames.
int16_t check46(const uint16_t* history, int16_t extra, int length = KEY_HISTORY_NUM);
// 1 for a double tap of one direction: d, release, d (each tap started).
int16_t check66(const uint16_t* history, int16_t extra, int length = KEY_HISTORY_NUM);
// 1 for a reversal followed by a double tap: the exact opposite of d, then d, then d
// again.
int16_t check466(const uint16_t* history, int16_t extra, int length = KEY_HISTORY_NUM);

// ---- the fighters' commands ---------------------------------------------------------
//
// Each fighter's commands are his own (fighters/<name>/<name>Commands.cpp): per
// button a few rows, each a lever pattern and what it gives. Start-up hands the
// core the table of all of them (commandSetTable); the core reads only that.

// The lever patterns a command row asks for: the reversal and double tap, the
// double tap, the half circle, the full circle and the reversal.
enum : uint8_t { CMD_466, CMD_66, CMD_236, CMD_236X8, CMD_46, CMD_PATTERN_NUM };

// One outcome of a recognised pattern: taken when its condition holds (null:
// always); then the gauge decides. A pattern whose outcomes all fail is refused.
struct CMD_OUTCOME {
    int16_t action = 0;                      // the special action requested (0: no outcome)
    int16_t gauge = 0;                       // the gauge needed
    bool (*cond)(const PL_DATA*) = nullptr;  // further test, null none
    int8_t param0 = -1;                      // written to param[0] when 0 or above
};
constexpr uint8_t CMD_UNUSED = 0xff;  // the pattern of an unused row
struct CMD_ROW {
    uint8_t pattern = CMD_UNUSED;  // CMD_*
    CMD_OUTCOME out[2];
};
// A button's rows: CMD_ROW_NUM of them, tried in order, unused ones at the end.
constexpr int CMD_ROW_NUM = 5;
// A fighter's rows of the weak button, the strong button and both buttons
// together, as data: the rows left out are unused, and a button without rows
// starts no special.
struct FIGHTER_COMMANDS {
    CMD_ROW weak[CMD_ROW_NUM];
    CMD_ROW strong[CMD_ROW_NUM];
    CMD_ROW both[CMD_ROW_NUM];
};
// Hands the core the fighters' commands, FIGHTER_NUM entries in roster order
// (null: a fighter without commands); until then no command is recognised.
void commandSetTable(const FIGHTER_COMMANDS* const* table);
// The side (0, 1) of a record as the command conditions read it: the two global
// records by identity, any other by its side field.
int commandSide(const PL_DATA* pl);

// The fighter's special-move checks for the weak button, the strong button and
// both buttons: the patterns are tried in the fighter's order, and the first one
// found decides by the gauge and the state of the fighter's running moves. 1 when
// `request` was replaced by the special's action (40 or 50..69; Zhal's variants
// also write param[0]); 0 when no pattern was found or the one found is refused.
int32_t commandCheckW(PL_DATA* pl);
int32_t commandCheckS(PL_DATA* pl);
int32_t commandCheckWS(PL_DATA* pl);
// The gauge a fighter's command asks for the special action (the first command
// of the weak, then the strong button that gives it); 0 when none does or no
// gauge is needed.
int16_t commandGauge(int fighter, int action);
