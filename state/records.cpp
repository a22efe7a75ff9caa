// The two fighter records and the two players' special-move slots.
#include "state/records.h"

#include <cstring>
#include <type_traits>

PL_DATA pl1data;
PL_DATA pl2data;

// The 32-bit original was 256 bytes; native pointers and the held slot's serial
// make it larger here.
static_assert(sizeof(PL_DATA) == 272, "PL_DATA layout changed");

FA_DATA fa1data[FA_SLOT_NUM];
FA_DATA fa2data[FA_SLOT_NUM];

// Plain data: zero bytes are the records' program-start state.
static_assert(std::is_trivially_copyable_v<PL_DATA> && std::is_trivially_copyable_v<FA_DATA>);

void recordsReset() {
    std::memset(&pl1data, 0, sizeof pl1data);
    std::memset(&pl2data, 0, sizeof pl2data);
    std::memset(fa1data, 0, sizeof fa1data);
    std::memset(fa2data, 0, sizeof fa2data);
}
