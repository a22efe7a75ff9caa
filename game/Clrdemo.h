// The screens around a cleared game: the backdrop of the push-start, ending,
// ranking and name-entry screens, the push-start text, the ending and the staff
// roll.
#pragma once

#include <cstdint>

#include "game/staffTable.h"
#include "runtime/di.h"

struct PL_DATA;

// The files of these screens and the ranking's (each fatal when it does not
// load), for start-up's check of the data folder.
inline constexpr const char* FRONT_END_DATA_FILES[] = {"push_a.bin", "push_b.bin", "rankdata.bin", "font_01.bin",
                                                       "staff.bin",  "staff2.bin", "logoeb.3df"};

// The keys that decide or skip on the ending, the staff roll and name entry.
constexpr uint32_t FRONT_DECIDE_KEYS = PAD_BUTTONS | PAD_WOLF_START;

extern int32_t pushBgSceneID;  // scene of the backdrop

// Reads the backdrop, ".\BIN\push_a.bin" in region 'J', else ".\BIN\push_b.bin"
// (startBgFile); fatal when it does not load.
const char* startBgFile();
void readStartBg();
// The backdrop: two 192 x 240 halves, depth 256.
void drawStartBg();
// The push-start message chosen for the frame (0..3) by the cabinet letter;
// `stay0` keeps 0 once the coin message gave way.
int pushStartMessage(int previous, bool* stay0);

// The clear-time line of the ending: "CLEAR TIME : MM'SS\"CC".
void endingClearTime(uint32_t time, char line[22]);
// The frame the ending goes to after the winner's key on frame f (f itself when
// the key does not count).
int endingSkip(int frame, bool pressed);

// The first of the three rows drawn from "staff2.bin" (0 when the name is not found).
int staffSecondRow();
// The built-in texture block of the staff roll's ornaments (a small tile the
// pieces repeat; the scene stream's texture section).
extern const uint8_t hide[];
extern const int hideSize;

