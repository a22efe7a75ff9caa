// The developer menu engine and its default drawing.
#include "tools/menusys.h"

#include <cstring>

#include "tools/kanjilib.h"

// Runs a menu from a record the tool owns and draws it through three callbacks, with a default set
// that prints text and bars in the kanjilib font. MENUInitItems binds the items and marks the
// first call pending; MENUSelect then takes one key word a call, works out the new item or value
// and has the changed parts drawn, or the whole menu on a full redraw. The callbacks get no item
// argument: MENUSelect puts the item or value in current first, and drawItem reads it there.
// Position, kind, callbacks, initial and range are the tool's to fill in.
const uint8_t colourBarBase[4] = {0, 64, 128, 255};
const uint8_t colourBarValue[4] = {0, 255, 128, 255};
// The E pair replaces the two above while emphasis is nonzero.
const uint8_t colourBarBaseE[4] = {192, 0, 0, 255};
const uint8_t colourBarValueE[4] = {255, 255, 64, 255};

// def must be the head of a MENU_DEF_OF. The offset is the same for every N, so the one-item form
// serves to find it.
const MENU_ITEM* MENUItemsOf(const MENU_DEF* def) {
    // MENU_DEF_OF lays the items right after the head.
    return reinterpret_cast<const MENU_ITEM*>(reinterpret_cast<const char*>(def) + offsetof(MENU_DEF_OF<1>, items));
}

int MENUInitItems(MENU_DATA* menu, const MENU_DEF* def, const MENU_ITEM* items) {
    menu->def = def;
    menu->items = items;
    // Added to the flags already there, so the kind and MENU_REDRAW survive.
    menu->flags |= MENU_FIRST;
    int n = 0, longest = 0;
    for (; items && items[n].label; ++n) {
        const int len = static_cast<int>(std::strlen(items[n].label));
        if (len > longest) longest = len;
    }
    menu->count = n;
    // Bytes also measure width: a single-byte code is 8 pixels wide and a two-byte code 16, so the
    // drawing uses 8 * longest.
    menu->longest = longest;
    return n;
}

uint32_t MENUKind(const MENU_DATA* menu) {
    const uint32_t k = menu->flags & MENU_KIND_MASK;
    // Bit 2 alone is dropped: 5 acts as 1 (vertical list) and 4 as 0 (spinner), while 7 stays 7.
    return k == MENU_VALUE ? k : (k & 3);
}

namespace {

// The range check lets callers pass any index, as current may start from an initial outside the
// items.
bool enabled(const MENU_DATA* m, int i) { return i >= 0 && i < m->count && m->items[i].enabled != 0; }

// The next (step +1) or previous (-1) enabled item, wrapping; the current one
// when no other is enabled within one round.
int stepItem(const MENU_DATA* m, int from, int step) {
    if (m->count <= 0) return from;
    int i = from;
    for (int n = 0; n < m->count; ++n) {
        // The second % keeps a backward step in range: with 3 items, from 0 by -1 gives (-1 + 3) %
        // 3 = 2.
        i = ((i + step) % m->count + m->count) % m->count;
        if (enabled(m, i)) return i;
    }
    return from;
}

void callBack(MENU_CALLBACK cb, MENU_DATA* m, int brightness, int emphasis) {
    if (cb) cb(m, brightness, emphasis);
}

}  // namespace

// Cancel wins over choose, and choose over movement. Without a full redraw or a move, no callback
// runs.
int MENUSelect(MENU_DATA* m, int brightness, int emphasis, uint32_t key) {
    const bool full = (m->flags & (MENU_REDRAW | MENU_FIRST)) != 0;
    if (full && m->def && m->def->title && m->def->title[0]) callBack(m->putTitle, m, brightness, emphasis);
    if (m->flags & MENU_FIRST) {
        m->current = m->initial;
        m->flags &= ~uint32_t(MENU_FIRST);
    }
    const uint32_t kind = MENUKind(m);
    const int old = m->current;
    int now = old;
    int result = MENU_NONE;
    // The key word is active-low, so inverting it makes a set bit mean pressed.
    const uint32_t pressed = ~key;
    if (pressed & MENU_KEY_CANCEL) {
        result = MENU_CANCEL;
    } else if (pressed & MENU_KEY_CHOOSE) {
        result = old;
    } else {
        static constexpr uint32_t order[4] = {MENU_KEY_NEXT_V, MENU_KEY_PREV_V, MENU_KEY_NEXT, MENU_KEY_PREV};
        for (uint32_t bit : order) {
            if (!(pressed & bit)) continue;
            const int step = (bit == MENU_KEY_NEXT_V || bit == MENU_KEY_NEXT) ? 1 : -1;
            if (bit == MENU_KEY_NEXT_V || bit == MENU_KEY_PREV_V) {
                if (kind == MENU_VLIST) now = stepItem(m, old, step);
            } else if (kind == MENU_SPINNER || kind == MENU_HLIST) {
                now = stepItem(m, old, step);
            } else if (kind == MENU_BAR) {
                // 64 bits, so that a step beyond the largest or smallest int still compares
                // correctly with the range.
                const int64_t v = int64_t(old) + step;
                now = static_cast<int>(v > m->maximum ? m->maximum : v < m->minimum ? m->minimum : v);
            } else if (kind == MENU_VALUE) {
                const int64_t v = int64_t(old) + step;
                // Steps past one end land on the other: in 0..9, 9 + 1 gives 0 and 0 - 1 gives 9.
                now = static_cast<int>(v > m->maximum ? m->minimum : v < m->minimum ? m->maximum : v);
            }
            // The first pressed direction ends the search even when this kind ignores it: a
            // vertical key held together with a horizontal one stops a horizontal list from
            // moving.
            break;
        }
    }
    if (full) {
        if (kind == MENU_BAR || kind == MENU_VALUE) {
            m->current = now;
            callBack(m->focusIn, m, brightness, emphasis);
        } else {
            for (int i = 0; i < m->count; ++i) {
                // current serves as the loop's item for the callbacks and is set to the real
                // position after the loop.
                m->current = i;
                callBack(i == now ? m->focusIn : m->focusOut, m, brightness, emphasis);
            }
            m->current = now;
        }
    } else if (now != old) {
        // focusOut must see the old position and focusIn the new one, so current changes between
        // the two calls.
        m->current = old;
        callBack(m->focusOut, m, brightness, emphasis);
        m->current = now;
        callBack(m->focusIn, m, brightness, emphasis);
    }
    m->current = now;
    return result;
}

// ---- default drawing ---------------------------------------------------------------

namespace {

// Uses the same test as MENUSelect's title call. drawItem leaves two 12-pixel rows for a title,
// hence its 24 * t.
int titleRows(const MENU_DATA* m) { return m->def && m->def->title && m->def->title[0] ? 1 : 0; }

const char* labelOf(const MENU_DATA* m, int i) {
    return i >= 0 && i < m->count && m->items[i].label ? m->items[i].label : "";
}

// The value's text with the menu's format ("" without one), cut to fit.
void valueText(char* out, size_t size, const MENU_DATA* m, int value) {
    out[0] = 0;
    if (m->def && m->def->format) KanjiFormatTo(out, size, m->def->format, value);
}

void drawItem(MENU_DATA* m, int brightness, int emphasis, bool focused) {
    const int t = titleRows(m);
    const uint32_t kind = MENUKind(m);
    const int i = m->current;
    const int L = m->longest;
    const uint8_t* hot = emphasis ? colourRed : colourWhite;
    switch (kind) {
        case MENU_VLIST:
            if (!enabled(m, i)) return;
            // The mark is one two-byte code, 16 pixels wide, and the two spaces of the unfocused
            // form match it, so the label stays in its column.
            if (focused)
                KanjiPut(m->x, m->y + (i + 2 * t) * 12, colourRed, brightness, "\x81\x84%s", labelOf(m, i));
            else
                KanjiPut(m->x, m->y + (i + 2 * t) * 12, colourWhite, brightness, "  %s", labelOf(m, i));
            return;
        case MENU_HLIST:
            if (!enabled(m, i)) return;
            // Each column is the longest label plus four cells: two for the brackets or spaces,
            // two as a gap. With L = 5, item 2 starts at 9 * 2 * 8 = 144 pixels.
            KanjiPut(m->x + (L + 4) * i * 8, m->y + 24 * t, focused ? colourRed : colourWhite, brightness,
                     focused ? "[%s]" : " %s ", labelOf(m, i));
            return;
        case MENU_SPINNER: {
            if (!focused || !enabled(m, i)) return;
            KanjiPut(m->x, m->y + 24 * t, hot, brightness, "%s", labelOf(m, i));
            if (m->def && m->def->format) {
                // ":" format "/" format, in 32 bytes: a longer format is cut.
                char fmt[32], text[64];
                const size_t f = std::strlen(m->def->format);
                // At most 14 bytes of format are kept: 1 + 14 + 1 + 14 and the terminator make 31,
                // within fmt's 32. "%d" becomes ":%d/%d", and item 2 of 5 prints ":2/4", counted
                // from 0.
                const size_t keep = f > 14 ? 14 : f;
                std::memcpy(fmt, ":", 1);
                std::memcpy(fmt + 1, m->def->format, keep);
                fmt[1 + keep] = '/';
                std::memcpy(fmt + 2 + keep, m->def->format, keep);
                fmt[2 + 2 * keep] = 0;
                KanjiFormatTo(text, sizeof text, fmt, i, m->count - 1);
                KanjiPut(m->x + 8 * L, m->y + 24 * t, hot, brightness, "%s", text);
            }
            return;
        }
        case MENU_VALUE: {
            KanjiPut(m->x, m->y + 24 * t, hot, brightness, "%s", labelOf(m, 0));
            char text[64];
            valueText(text, sizeof text, m, i);
            if (m->def && m->def->format) KanjiPut(m->x + 8 * L, m->y + 24 * t, hot, brightness, "%s", text);
            return;
        }
        case MENU_BAR: {
            const int y = m->y + 24 * t;
            KanjiPut(m->x, y, colourWhite, brightness, "%s", labelOf(m, 0));
            const int64_t r = int64_t(m->maximum) - m->minimum;
            const uint8_t* value = emphasis ? colourBarValueE : colourBarValue;
            const uint8_t* base = emphasis ? colourBarBaseE : colourBarBase;
            if (r > 0) {  // a range that is empty or upside down has no bar
                const int x0 = m->x + 8 * L;
                if (m->minimum >= 0 || m->maximum < 0) {
                    // The + 1 leaves one pixel at the minimum: in 0..100, 50 gives 50 * 128 / 100
                    // + 1 = 65 pixels, and 100 gives the full 129.
                    PutBar(x0, y, value, brightness, int((int64_t(i) - m->minimum) * 128 / r + 1), 1);
                    PutBar(x0, y, base, brightness, 129, 1);
                } else {
                    // A range across zero grows both ways from a zero point. For -30..70, z is 30
                    // * 128 / 100 = 38 pixels, rounded up to 5 cells, so zero lies 40 pixels after
                    // the label column and the left part stays clear of the label.
                    const int z = int(-int64_t(m->minimum) * 128 / r);
                    const int zero = m->x + 8 * (L + (z + 7) / 8);
                    if (i >= 0)
                        PutBar(zero, y, value, brightness, int(int64_t(i) * 128 / r + 1), 1);
                    else
                        PutBar(zero, y, value, brightness, int(-int64_t(i) * 128 / r), 0);
                    PutBar(zero, y, base, brightness, int(int64_t(m->maximum) * 128 / r + 1), 1);
                    PutBar(zero, y, base, brightness, z, 0);
                }
            }
            char text[64];
            valueText(text, sizeof text, m, i);
            // The value stands 16 cells, the bar's 128 pixels, after the label column.
            if (m->def && m->def->format) KanjiPut(m->x + 8 * (L + 16), y, hot, brightness, "%s", text);
            return;
        }
        default:
            return;
    }
}

}  // namespace

int MENUDefaultPutTitle(MENU_DATA* m, int brightness, int) {
    // Printed through "%s", so a % in the title is not taken as a conversion.
    if (m->def && m->def->title) KanjiPut(m->x, m->y, colourWhite, brightness, "%s", m->def->title);
    return 0;
}

int MENUDefaultFocusIn(MENU_DATA* m, int brightness, int emphasis) {
    drawItem(m, brightness, emphasis, true);
    return 0;
}

int MENUDefaultFocusOut(MENU_DATA* m, int brightness, int emphasis) {
    drawItem(m, brightness, emphasis, false);
    return 0;
}

// Codes 1 to 7 are the partial pieces to the right, 8 the full cell and 9 to 15 the partial pieces
// to the left. Length 20 to the right puts code 8 at x and x + 8, then code 4 at x + 16.
void PutBar(int x, int y, const uint8_t* colour, int brightness, int length, int direction) {
    if (length <= 0) return;
    const int cells = length / 8;
    const int rest = length % 8;
    const char full[2] = {8, 0};
    if (direction) {
        for (int k = 0; k < cells; ++k) KanjiRawPut(x + 8 * k, y, colour, brightness, full);
        if (rest) {
            const char piece[2] = {char(rest), 0};
            KanjiRawPut(x + 8 * cells, y, colour, brightness, piece);
        }
    } else {
        for (int k = 1; k <= cells; ++k) KanjiRawPut(x - 8 * k, y, colour, brightness, full);
        if (rest) {
            const char piece[2] = {char(16 - rest), 0};
            // Glyphs are placed by their left edge, so the last piece goes one cell beyond the
            // full ones: length 20 puts code 12 at x - 24.
            KanjiRawPut(x - 8 * (cells + 1), y, colour, brightness, piece);
        }
    }
}
