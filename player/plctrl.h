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

struct PL_DATA;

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
// 1 for a lever reversal in the history: a release, the direction opposite to d
// (within 45 degrees), then d, inside a few frames. At most `length` entries of
// the history are read.
int16_t check46(const uint16_t* history, int16_t extra, int length = KEY_HISTORY_NUM);
// The number of consecutive lever steps around the circle ending at the newest
// lever entry (a left-out diagonal counts 2 when `allowSkip` is non-zero), at
// least 2, else 0.
int16_t check236(const uint16_t* history, int16_t extra, int16_t allowSkip);
// The special-move check for both buttons at once: 1 when `request` was replaced.
int32_t commandCheckWS(PL_DATA* pl);
// The fighter's special-move checks for the weak and the strong button: 1 when
// `request` was replaced by a special. Until command recognition lands they
// recognise nothing.
int32_t commandCheckW(PL_DATA* pl);
int32_t commandCheckS(PL_DATA* pl);
