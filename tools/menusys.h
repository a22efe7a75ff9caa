// The developer menus: a menu record, its definition and items, and the engine
// that draws it and moves its cursor or value from a key word, one frame a call.
// The engine allocates nothing: the tool owns the records.
#pragma once

#include <cstddef>
#include <cstdint>

struct MENU_DATA;
using MENU_CALLBACK = int (*)(MENU_DATA* menu, int brightness, int emphasis);

// One item: its label (null ends the array), three words the engine does not
// read, and the enabled word (0: neither drawn nor reachable).
struct MENU_ITEM {
    const char* label;
    int32_t reserved[3];
    int32_t enabled;
};

// A definition's head; its items follow it directly (MENU_DEF_OF).
struct MENU_DEF {
    const char* title;   // never null; "" for no title
    const char* format;  // the value's format, or null
    int32_t reserved[3];
};

// A definition with its item array (the last item's label null).
template <size_t N>
struct MENU_DEF_OF {
    MENU_DEF def;
    MENU_ITEM items[N];
};

// Kinds (flags bits 0..2).
enum : uint32_t {
    MENU_SPINNER = 0,   // one item at a time, with its index
    MENU_VLIST = 1,     // vertical list
    MENU_HLIST = 2,     // horizontal list
    MENU_BAR = 3,       // value with a bar, clamped to its range
    MENU_VALUE = 7,     // value as text, wrapping round its range
    MENU_KIND_MASK = 7,
    MENU_REDRAW = 0x100,   // draw the whole menu on every call
    MENU_FIRST = 0x8000,   // first call pending (MENUInit)
};

// Key word bits, active-low: a cleared bit is a pressed control.
enum : uint32_t {
    MENU_KEY_NEXT_V = 0x02,  // next item of a vertical list
    MENU_KEY_PREV_V = 0x01,
    MENU_KEY_NEXT = 0x08,    // next item across, or value + 1
    MENU_KEY_PREV = 0x04,
    MENU_KEY_CHOOSE = 0x10 | 0x20 | 0x40 | 0x80,
    MENU_KEY_CANCEL = 0x100 | 0x400,
};

// What MENUSelect returns besides a chosen item or value.
enum : int { MENU_NONE = -2, MENU_CANCEL = -1 };

struct MENU_DATA {
    uint32_t flags;
    int32_t x, y;        // top-left corner, y counted down from the top edge
    int32_t count;       // items (MENUInit)
    int32_t longest;     // the longest label in bytes (MENUInit)
    int32_t current;     // item index or value
    int32_t initial;     // copied into current on the first call
    int32_t minimum, maximum;
    MENU_CALLBACK putTitle, focusIn, focusOut;
    const MENU_DEF* def;
    const MENU_ITEM* items;  // MENUInit
};

// The item array that follows a definition's head.
const MENU_ITEM* MENUItemsOf(const MENU_DEF* def);
// Binds the definition and its items, marks the first call pending, counts the
// items and the longest label; returns the item count.
int MENUInitItems(MENU_DATA* menu, const MENU_DEF* def, const MENU_ITEM* items);
inline int MENUInit(MENU_DATA* menu, const MENU_DEF* def) { return MENUInitItems(menu, def, MENUItemsOf(def)); }
template <size_t N>
int MENUInit(MENU_DATA* menu, const MENU_DEF_OF<N>* def) {
    return MENUInitItems(menu, &def->def, def->items);
}
// One frame of the menu: MENU_NONE (the cursor or value may have moved),
// MENU_CANCEL, or the chosen item or value.
int MENUSelect(MENU_DATA* menu, int brightness, int emphasis, uint32_t key);

// The kind that acts: bit 2 counts only with bits 0 and 1.
uint32_t MENUKind(const MENU_DATA* menu);

int MENUDefaultPutTitle(MENU_DATA* menu, int brightness, int emphasis);
int MENUDefaultFocusIn(MENU_DATA* menu, int brightness, int emphasis);
int MENUDefaultFocusOut(MENU_DATA* menu, int brightness, int emphasis);
// A bar of `length` pixels from x to the right (direction 1) or the left (0),
// from the single-byte sheet's bar pieces.
void PutBar(int x, int y, const uint8_t* colour, int brightness, int length, int direction);

extern const uint8_t colourBarBase[4];
extern const uint8_t colourBarValue[4];
extern const uint8_t colourBarBaseE[4];
extern const uint8_t colourBarValueE[4];
