// The story-mode announcement of the attract sequence: a framed picture over the
// demo match for ten seconds, on every other pass once story mode is unlocked.
#pragma once

#include <cstdint>

// 1 while the announcement is to be shown; the process copies its argument into
// it when it starts and clears it when it ends. Clearing it from outside hides
// the picture for the rest of the process's life.
extern uint8_t announceFlag;

// Frames the announcement shows, counted from the frame after the demo match's
// fade-in is first seen.
constexpr int ANNOUNCE_FRAMES = 600;
// The creator's settings: process type 3 with this entry, a 4 KiB stack, major 125.
constexpr int ANNOUNCE_STACK = 4096;
constexpr int ANNOUNCE_MAJOR = 125;

// The announcement's process body (created with TSCreateProcess2, argument 1).
// Ends at once while story mode is locked.
void storyAnnounce(void* work);
// The picture's file in BIN for a region letter: "st_demo.3df" in region 'J',
// else "st_demoe.3df".
const char* announceFile(uint8_t region);
