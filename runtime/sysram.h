// The settings block, built by start-up and read by every layer above.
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
