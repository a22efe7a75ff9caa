// The settings block, built by start-up and read by every layer above.
#pragma once

#include <cstdint>

#include "runtime/settingList.h"

// The settings block: an image of the arcade board's settings memory, built once
// at start-up from the stored settings and read everywhere. 32 bytes, each at a
// fixed place. The bytes start-up sets itself are named here; each byte a
// stored setting fills is named by its row of the settings list
// (runtime/settingList.h), which gives its place, so a setting the block
// keeps is one row there. The other bytes stay 0.
union SYSTEM_RAM {
    uint8_t bytes[32];
    struct {
        uint8_t signature[5];  // not used
        uint8_t region;        // 'J'
        uint8_t coinStart[2];  // coins to start, side 1 and side 2
        uint8_t continueSet;   // high nibble: continues allowed; low nibble: coins to continue
        uint8_t unnamed9[6];   // 9 to 14: stored settings, and bytes not used
        uint8_t cabinet;       // 'I': one credit count per side; 'E': player 2 ignored
    };
#define KS_SYSRAM_FIELD_AT(byte, field) \
    struct {                            \
        uint8_t field##Before[byte];    \
        uint8_t field;                  \
    };
#define KS_SYSRAM_FIELD_NOWHERE
#define KS_SYSRAM_FIELD(index, name, def, lo, hi, where, added) KS_SYSRAM_FIELD_##where
    KS_SETTING_ROWS(KS_SYSRAM_FIELD)
    KS_SPFLAG_ROWS(KS_SYSRAM_FIELD)
#undef KS_SYSRAM_FIELD
#undef KS_SYSRAM_FIELD_NOWHERE
#undef KS_SYSRAM_FIELD_AT
};
static_assert(sizeof(SYSTEM_RAM) == 32, "the settings block is 32 bytes");

// Every stored setting's byte lies in the block, apart from the bytes start-up
// sets itself and from every other setting's.
constexpr bool sysramSettingBytesApart() {
    constexpr int kNone = -1;
    constexpr int kOwn[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15};
#define KS_SYSRAM_BYTE_AT(byte, field) byte,
#define KS_SYSRAM_BYTE_NOWHERE kNone,
#define KS_SYSRAM_BYTE(index, name, def, lo, hi, where, added) KS_SYSRAM_BYTE_##where
    constexpr int kStored[] = {KS_SETTING_ROWS(KS_SYSRAM_BYTE) KS_SPFLAG_ROWS(KS_SYSRAM_BYTE) kNone};
#undef KS_SYSRAM_BYTE
#undef KS_SYSRAM_BYTE_NOWHERE
#undef KS_SYSRAM_BYTE_AT
    bool taken[32] = {};
    for (int b : kOwn) taken[b] = true;
    for (int b : kStored) {
        if (b == kNone) continue;
        if (b < 0 || b >= 32 || taken[b]) return false;
        taken[b] = true;
    }
    return true;
}
static_assert(sysramSettingBytesApart(), "each stored setting has a byte of its own in the settings block");

extern SYSTEM_RAM systemRam;
