// Start-up, frame loop and shutdown: the settings block and the globals of the
// program's main unit.
#pragma once

#include <cstdint>

// The settings block: an image of the arcade board's settings memory, built once
// at start-up from the stored settings and read everywhere. 32 bytes, field order fixed.
struct SYSTEM_RAM {
    uint8_t signature[5];    // not used
    uint8_t region;          // 'J'
    uint8_t coinStart[2];    // coins to start, side 1 and side 2
    uint8_t continueSet;     // high nibble: continues allowed; low nibble: coins to continue
    uint8_t reserved0;
    uint8_t volSe;           // effects volume (copied, not read)
    uint8_t volBgm;          // music volume (copied, not read)
    uint8_t reserved1[2];
    uint8_t demoSound;       // low nibble 0: the attract sequence is silent
    uint8_t cabinet;         // 'I': one credit count per side; 'E': player 2 ignored
    uint8_t reserved2[6];
    uint8_t difficulty;      // 0..7
    uint8_t roundTime;       // round-time index
    uint8_t vsCpu;           // rounds to win against the computer
    uint8_t vsHuman;         // rounds to win in versus
    uint8_t storyUnlocked;
    uint8_t zhalUnlocked;
    uint8_t solenUnlocked;
    uint8_t ravoUnlocked;
    uint8_t reserved3[2];
};
static_assert(sizeof(SYSTEM_RAM) == 32, "the settings block is 32 bytes");

extern SYSTEM_RAM systemRam;

extern int bIsMainLoop;  // 1 while the frame loop runs
extern int bAppInit;     // 0 until the first frame has been completed
extern int nose_flag;    // 1 when the sound device failed: nothing is loaded or played
extern int dipad_flag;   // pads are read through the input devices
extern int muteki_use;   // the hidden invincibility mode was found at start-up
extern int muteki_flag;  // its switch, on while positive
extern int fps_flag;     // frame-rate display, on while positive
