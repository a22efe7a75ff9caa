// The texture check screen: a developer screen that shows the font and ranking
// textures one at a time (no path of the game calls it).
#pragma once

#include <cstdint>

// One texture file of the screen: a scene file holding `count` textures, or
// (count 0) a single .3df texture; `id` is what its loading returned.
struct CHAR_CHECK_ENTRY {
    const char* file;
    int32_t count;
    int32_t id;
};
constexpr int CHAR_CHECK_ENTRIES = 10;

// The screen's state: its files (ended by an entry without a name), the shown
// entry and texture, and the vertical scroll.
struct CHAR_CHECK {
    CHAR_CHECK_ENTRY entry[CHAR_CHECK_ENTRIES];
    int32_t current;
    int32_t index;
    int32_t scroll;
};

// The screen's files: "ascii384.bin" (2 textures), "ascii01a.3df",
// "ascii01b.3df", "font_01.bin" and "rankdata.bin" (1 texture each).
void charCheckInit(CHAR_CHECK* c);
// Loads every file from ".\BIN\"; a file that fails to load is kept with a
// negative id and never shown. Starts on the first file that loaded.
void charCheckLoad(CHAR_CHECK* c);
// One frame: draws the shown texture and takes player 1's input; 1 when a
// button ended the screen (the textures released, the clear colour black).
int charCheckFrame(CHAR_CHECK* c);
// The screen itself, run inside a process; returns when a button is pressed.
void charCheck();
