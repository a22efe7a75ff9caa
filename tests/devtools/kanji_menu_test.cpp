// The developer font's formatter and decoder, and the menu engine's keys,
// cursor and drawing calls (callbacks that record what they are asked to draw).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/library_state.h"
#include "tools/kanjilib.h"
#include "tools/menusys.h"

namespace kanji_menu_test {

namespace {

std::string fmt(const char* format, int value) {
    char out[KANJI_TEXT_MAX];
    KanjiFormatTo(out, sizeof out, format, value);
    return out;
}

TEST(KanjiFormat, ConversionsAsATable) {
    struct Case {
        const char* format;
        int value;
        const char* expected;
    };
    const Case cases[] = {
        {"%3d", 7, "  7"},
        {"%03d", 7, "007"},
        {"%2d", 123, "23"},
        {"%d", 0, "0"},
        {"%ld", 42, "42"},
        {"%x", 0xBEEF, "beef"},
        {"%04X", 0xAB, "00AB"},
        {"%x", -1, "ffffffff"},
        {"%zd", 12, "\x82\x50\x82\x51"},          // two full-width digits
        {"%c", 0x8184, "\x81\x84"},               // one full-width character
        {"a%cb", 0, "a"},                         // a zero character ends the visible text
        {"100%%", 0, "100%"},
        {"%q", 0, "q"},
        {"end%", 5, "end"},                        // a format that ends inside a conversion
        {"%d", -5, "-5"},                          // the sign without a width
        {"%4d", -5, "  -5"},                       // just left of the digits
        {"%04d", -5, "-005"},                      // before the zeros
        {"%3d", -1234, "-34"},                     // the sign keeps its place, digits cut
        {"%3zd", -7, "\x81\x40\x81\x7C\x82\x56"},  // full-width space, minus, 7
    };
    for (const Case& c : cases) EXPECT_EQ(fmt(c.format, c.value), c.expected) << c.format << " " << c.value;
}

TEST(KanjiFormat, WidthIsCappedAndTextIsCutAtItsBound) {
    EXPECT_EQ(fmt("%99d", 1).size(), 47u);
    // A text longer than its room is cut, terminated, and never ends on half a pair.
    std::string longText(2000, 'A');
    char out[KANJI_TEXT_MAX];
    EXPECT_EQ(KanjiFormatTo(out, sizeof out, "%s", longText.c_str()), KANJI_TEXT_MAX - 1);
    char small[6];
    EXPECT_EQ(KanjiFormatTo(small, sizeof small, "ab%zd", 12), 4u);  // "ab" and one full-width digit
    EXPECT_EQ(std::string(small), "ab\x82\x50");
    EXPECT_EQ(KanjiFormatTo(small, sizeof small, "abcd\x82\x50"), 4u);
    EXPECT_EQ(KanjiFormatTo(small, sizeof small, nullptr), 0u);
}

std::vector<KANJI_GLYPH> decode(const char* text) {
    std::vector<KANJI_GLYPH> out;
    KANJI_GLYPH g;
    while (KanjiNextGlyph(&text, &g)) out.push_back(g);
    return out;
}

TEST(KanjiDecode, SheetsCellsAndSubstitutions) {
    // 'A' on the single-byte sheet; a full-width '0' on sheet 2; a kanji on sheet 8.
    auto g = decode("A\x82\x4F\x89\x40");
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].sheet, 0);
    EXPECT_EQ(g[0].column, 0x41 % 16);
    EXPECT_EQ(g[0].row, 0x41 / 16);
    EXPECT_EQ(g[0].width, KANJI_HALF_W);
    EXPECT_EQ(g[1].sheet, 2);
    EXPECT_EQ(g[1].column, 0xF);
    EXPECT_EQ(g[1].row, 0);
    EXPECT_EQ(g[2].sheet, 8);
    EXPECT_EQ(g[2].width, KANJI_FULL_W);
    // A broken pair and a code outside every sheet become the full-width space;
    // 0xE29E is drawn as 0x8670.
    for (const char* text : {"\x82\x20", "\x85\x40", "\xEA\xA0"}) {
        g = decode(text);
        ASSERT_EQ(g.size(), 1u) << text;
        EXPECT_EQ(g[0].code, KANJI_SPACE);
        EXPECT_EQ(g[0].sheet, 1);
    }
    g = decode("\xE2\x9E");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].code, 0x8670);
    EXPECT_EQ(g[0].sheet, 5);
    // A lead byte at the end ends the text.
    EXPECT_EQ(decode("A\x82").size(), 1u);
}

// ---- menus -------------------------------------------------------------------------

struct Drawn {
    char what;  // 't' title, 'i' focus in, 'o' focus out
    int current;
};
std::vector<Drawn> drawn;
int recTitle(MENU_DATA* m, int, int) {
    drawn.push_back({'t', m->current});
    return 0;
}
int recIn(MENU_DATA* m, int, int) {
    drawn.push_back({'i', m->current});
    return 0;
}
int recOut(MENU_DATA* m, int, int) {
    drawn.push_back({'o', m->current});
    return 0;
}

constexpr uint32_t kNoKey = 0xFFFFFFFF;
uint32_t press(uint32_t bits) { return kNoKey & ~bits; }

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        drawn.clear();
        def = MENU_DEF_OF<5>{{"TITLE", nullptr, {}},
                             {{"ZERO", {}, 1}, {"ONE", {}, 0}, {"TWO", {}, 0}, {"THREE", {}, 1}, {nullptr, {}, 0}}};
        menu = MENU_DATA{};
        menu.putTitle = recTitle;
        menu.focusIn = recIn;
        menu.focusOut = recOut;
    }
    MENU_DEF_OF<5> def{};
    MENU_DATA menu{};
};

TEST_F(Menu, InitCountsItemsAndTheLongestLabel) {
    menu.flags = MENU_VLIST;
    EXPECT_EQ(MENUInit(&menu, &def), 4);
    EXPECT_EQ(menu.longest, 5);
    EXPECT_TRUE(menu.flags & MENU_FIRST);
    // The plain definition head finds the same items.
    MENU_DATA other{};
    EXPECT_EQ(MENUInit(&other, &def.def), 4);
    EXPECT_EQ(other.items, menu.items);
}

TEST_F(Menu, VerticalListSkipsDisabledItemsAndWraps) {
    menu.flags = MENU_VLIST;
    MENUInit(&menu, &def);
    EXPECT_EQ(MENUSelect(&menu, 255, 0, press(MENU_KEY_NEXT_V)), MENU_NONE);
    EXPECT_EQ(menu.current, 3);
    MENUSelect(&menu, 255, 0, press(MENU_KEY_NEXT_V));
    EXPECT_EQ(menu.current, 0);
    MENUSelect(&menu, 255, 0, press(MENU_KEY_PREV_V));
    EXPECT_EQ(menu.current, 3);
    // Across keys do nothing to a vertical list; choose and cancel.
    MENUSelect(&menu, 255, 0, press(MENU_KEY_NEXT));
    EXPECT_EQ(menu.current, 3);
    EXPECT_EQ(MENUSelect(&menu, 255, 0, press(0x20)), 3);
    EXPECT_EQ(MENUSelect(&menu, 255, 0, press(0x400)), MENU_CANCEL);
}

TEST_F(Menu, AllDisabledListStaysPut) {
    for (int i = 0; i < 4; ++i) def.items[i].enabled = 0;
    menu.flags = MENU_HLIST;
    menu.initial = 2;
    MENUInit(&menu, &def);
    EXPECT_EQ(MENUSelect(&menu, 255, 0, press(MENU_KEY_NEXT)), MENU_NONE);
    EXPECT_EQ(menu.current, 2);
    MENUSelect(&menu, 255, 0, press(MENU_KEY_PREV));
    EXPECT_EQ(menu.current, 2);
}

TEST_F(Menu, ValueKindsClampOrWrap) {
    menu.flags = MENU_BAR;
    menu.minimum = -3;
    menu.maximum = 5;
    menu.initial = 5;
    MENUInit(&menu, &def);
    MENUSelect(&menu, 255, 0, press(MENU_KEY_NEXT));
    EXPECT_EQ(menu.current, 5);
    menu.flags = MENU_VALUE | MENU_FIRST;
    MENUSelect(&menu, 255, 0, press(MENU_KEY_NEXT));
    EXPECT_EQ(menu.current, -3);
    MENUSelect(&menu, 255, 0, press(MENU_KEY_PREV));
    EXPECT_EQ(menu.current, 5);
    // Kinds 4..6 act as 0..2.
    menu.flags = 5;
    EXPECT_EQ(MENUKind(&menu), MENU_VLIST);
}

TEST_F(Menu, IdleKeyDrawsOnlyOnTheFirstCallOrWithRedraw) {
    menu.flags = MENU_VLIST;
    MENUInit(&menu, &def);
    EXPECT_EQ(MENUSelect(&menu, 255, 0, kNoKey), MENU_NONE);
    // The first call: the title, then each item in turn, the current one focused.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].what, 't');
    EXPECT_EQ(drawn[1].what, 'i');
    EXPECT_EQ(drawn[2].what, 'o');
    drawn.clear();
    EXPECT_EQ(MENUSelect(&menu, 255, 0, kNoKey), MENU_NONE);
    EXPECT_TRUE(drawn.empty());
    // A move draws the old item out and the new one in.
    MENUSelect(&menu, 255, 0, press(MENU_KEY_NEXT_V));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].what, 'o');
    EXPECT_EQ(drawn[0].current, 0);
    EXPECT_EQ(drawn[1].what, 'i');
    EXPECT_EQ(drawn[1].current, 3);
    drawn.clear();
    menu.flags |= MENU_REDRAW;
    MENUSelect(&menu, 255, 0, kNoKey);
    EXPECT_EQ(drawn.size(), 5u);
}

// The default drawing through the rendering library: a bar menu whose range is
// empty draws its label and no bar (and divides by nothing).
class MenuDrawing : public kstest::RecordingLibraryTest {};

TEST_F(MenuDrawing, DefaultCallbacksDrawGlyphQuads) {
    kanjiReset();
    myWinGeom[0] = 384;
    myWinGeom[1] = 240;
    MENU_DEF_OF<2> def{{"", "%d", {}}, {{"LEVEL", {}, 1}, {nullptr, {}, 0}}};
    MENU_DATA m{};
    m.flags = MENU_BAR | MENU_REDRAW;
    m.minimum = 0;
    m.maximum = 16;
    m.initial = 8;
    m.putTitle = MENUDefaultPutTitle;
    m.focusIn = MENUDefaultFocusIn;
    m.focusOut = MENUDefaultFocusOut;
    MENUInit(&m, &def);
    MENUSelect(&m, 255, 0, kNoKey);
    replay();
    // "LEVEL", the value bar (8 * 128 / 16 + 1 = 65: 8 cells and a piece),
    // the base bar (129: 16 cells and a piece) and "8".
    EXPECT_EQ(dev.count(kstest::DeviceCall::Draw), 5 + 9 + 17 + 1);
    dev.reset();
    m.maximum = 0;  // an empty range
    MENUSelect(&m, 255, 0, kNoKey);
    replay();
    EXPECT_EQ(dev.count(kstest::DeviceCall::Draw), 5 + 1);
}

}  // namespace

}  // namespace kanji_menu_test
