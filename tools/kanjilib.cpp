// The developer tools' bitmap font and its formatted print.
#include "tools/kanjilib.h"

#include <cstring>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/NgrPartCntl.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "platform/files.h"

// Formats text into a buffer of Shift-JIS bytes and draws it glyph by glyph from bitmap font
// sheets. KanjiPut formats through KanjiFormat, centres the line if asked and passes the bytes to
// KanjiRawPut, which takes them apart with KanjiNextGlyph and draws a rectangle for each glyph.
// KanjiInit has to come first, since positions depend on myWinGeom and the textures on sceneID. In
// this table row 0 serves the one-byte codes, the rows after it are searched by code range, and
// the zero row ends the search.
const FONT_TAB fontTab[FONT_SHEETS + 1] = {
    {2001, 0x00, 0x7F, 128, 128},      {2002, 0x8140, 0x81FC, 256, 256}, {2003, 0x824F, 0x82F1, 256, 256},
    {2004, 0x8340, 0x83D6, 256, 256},  {2005, 0x8440, 0x84BE, 256, 256}, {2006, 0x8640, 0x86ED, 256, 256},
    {2007, 0x8740, 0x879C, 256, 256},  {2008, 0x889F, 0x88FC, 256, 256}, {2009, 0x8940, 0x89FC, 256, 256},
    {2010, 0x8A40, 0x8AFC, 256, 256},  {2011, 0x8B40, 0x8BFC, 256, 256}, {2012, 0x8C40, 0x8CFC, 256, 256},
    {2013, 0x8D40, 0x8DFC, 256, 256},  {2014, 0x8E40, 0x8EFC, 256, 256}, {2015, 0x8F40, 0x8FFC, 256, 256},
    {2016, 0x9040, 0x90FC, 256, 256},  {2017, 0x9140, 0x91FC, 256, 256}, {2018, 0x9240, 0x92FC, 256, 256},
    {2019, 0x9340, 0x93FC, 256, 256},  {2020, 0x9440, 0x94FC, 256, 256}, {2021, 0x9540, 0x95FC, 256, 256},
    {2022, 0x9640, 0x96FC, 256, 256},  {2023, 0x9740, 0x97FC, 256, 256}, {2024, 0x9840, 0x9872, 256, 256},
    {0, 0, 0, 0, 0},
};

int32_t myWinGeom[2] = {0, 0};
// Negative means no font is loaded; KanjiRawPut then draws plain blocks in place of glyphs.
int sceneID = -1;

const uint8_t colourBlack[4] = {0, 0, 0, 255};
const uint8_t colourBlue[4] = {64, 64, 255, 255};
const uint8_t colourRed[4] = {255, 64, 64, 255};
const uint8_t colourMagenta[4] = {255, 64, 255, 255};
const uint8_t colourGreen[4] = {64, 255, 64, 255};
const uint8_t colourCyan[4] = {64, 255, 255, 255};
const uint8_t colourYellow[4] = {255, 255, 0, 255};
const uint8_t colourWhite[4] = {255, 255, 255, 255};

void kanjiReset() {
    myWinGeom[0] = myWinGeom[1] = 0;
    sceneID = -1;
}

int KanjiInit() {
    NgrGetWindowSize(&myWinGeom[0], &myWinGeom[1]);
    sceneID = NgrReadSceneInfBin(plat::resolvePath(KANJI_FONT_FILE).c_str());
    return sceneID;
}

// ---- decoding ----------------------------------------------------------------------

namespace {

bool leadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// 0x7F is left out, as Shift-JIS has no such second byte.
bool trailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace

// Moves *p past the glyph it returns, one byte or two. At the end of the text it returns false and
// leaves *p where it was.
bool KanjiNextGlyph(const char** p, KANJI_GLYPH* glyph) {
    const auto* s = reinterpret_cast<const uint8_t*>(*p);
    if (s[0] == 0) return false;
    if (!leadByte(s[0])) {
        // The sheet holds 0..0x7F; a byte above it (half-width kana) is drawn blank.
        const uint8_t c = s[0] <= 0x7F ? s[0] : ' ';
        *glyph = KANJI_GLYPH{c, 0, uint8_t(c % 16), uint8_t(c / 16), KANJI_HALF_W};
        *p += 1;
        return true;
    }
    if (s[1] == 0) return false;  // a lead byte at the end ends the text
    // A bad second byte is used up together with its lead byte and becomes one space, so the scan
    // always moves on.
    uint16_t code = trailByte(s[1]) ? uint16_t(s[0] << 8 | s[1]) : KANJI_SPACE;
    *p += 2;
    // 0xE29E lies outside every sheet's range, while 0x8670 is on the sheet that starts at 0x8640.
    if (code == 0xE29E) code = 0x8670;
    int sheet = 0;
    for (int k = 1; fontTab[k].first != 0; ++k) {
        if (code >= fontTab[k].first && code <= fontTab[k].last) {
            sheet = k;
            break;
        }
    }
    // A code in the gaps between the sheets becomes a space, taken from sheet 1.
    if (sheet == 0) {
        code = KANJI_SPACE;
        sheet = 1;
    }
    // Rows count from the sheet's first code rounded down to a multiple of 16, so the low four
    // bits are always the column: 0x889F has base 0x8890 and falls in row 0, column 15.
    const int base = fontTab[sheet].first & ~0xF;
    *glyph = KANJI_GLYPH{code, uint8_t(sheet), uint8_t(code % 16), uint8_t((code - base) / 16), KANJI_FULL_W};
    return true;
}

void KanjiRawPut(int x, int y, const uint8_t* colour, int brightness, const char* text) {
    if (!text || !colour) return;
    if (brightness < 0) brightness = 0;
    if (brightness > 255) brightness = 255;
    // Clamping brightness to 0..255 keeps each product within a byte: 64 at brightness 128 gives
    // 32.
    const uint8_t rgb[3] = {uint8_t(colour[0] * brightness / 255), uint8_t(colour[1] * brightness / 255),
                            uint8_t(colour[2] * brightness / 255)};
    const float H = static_cast<float>(myWinGeom[1]);
    // -2 differs both from -1, which stands for no texture, and from a sheet's id, so the first
    // glyph always makes its selection. Later glyphs switch only when the sheet changes.
    int selected = -2;  // nothing selected yet in this call
    NgrSetColorAlphaValue(255.0f);
    const int oldPointSample = NgrSetTexturePointSample(1);
    KANJI_GLYPH g;
    float px = static_cast<float>(x);
    while (KanjiNextGlyph(&text, &g)) {
        const FONT_TAB& t = fontTab[g.sheet];
        const float w = g.width;
        // y counts down from the top of the window, but the rectangle's coordinates count up,
        // hence H - y.
        const float top = H - static_cast<float>(y);
        const float points[4][2] = {{px, top}, {px, top - KANJI_CELL_H}, {px + w, top - KANJI_CELL_H}, {px + w, top}};
        if (sceneID < 0) {
            if (selected != -1) NgrSceneTextureID(-1);
            selected = -1;
            NgruDraw2DRectangle(points, 1, rgb, nullptr);
        } else {
            const int id = t.texture | sceneID;
            if (id != selected) NgrSceneTextureID(id);
            selected = id;
            // Texture coordinates run 0 to 256 across a sheet whatever its size, and v runs
            // upward, so row 0 starts at 256. The divisions are whole-number ones, made before the
            // conversion to float.
            const float u = float(g.column * g.width * 256 / t.width);
            const float v = float((t.height - g.row * KANJI_CELL_H) * 256 / t.height);
            const float du = float(g.width * 256 / t.width);
            const float dv = float(3072 / t.height);
            const float uvs[4][2] = {{u, v}, {u, v - dv}, {u + du, v - dv}, {u + du, v}};
            NgruDraw2DRectangle(points, 1, rgb, uvs);
        }
        px += w;
    }
    // The next primitive of the frame is not to inherit a glyph sheet.
    if (selected >= 0) NgrSceneTextureID(-1);
    NgrSetTexturePointSample(oldPointSample);
}

// ---- formatting --------------------------------------------------------------------

namespace {

// The text being formatted: bytes go in while there is room; the first that does
// not fit ends it.
struct Out {
    char* p;
    size_t size;
    size_t n = 0;
    bool full = false;
    void put(char c) {
        // One byte is kept for the ending zero: with size 8 the seventh character still goes in
        // and the eighth sets full.
        if (full || n + 1 >= size) {
            full = true;
            return;
        }
        p[n++] = c;
    }
    // A two-byte code goes in whole or not at all.
    void put2(uint16_t code) {
        if (full || n + 2 >= size) {
            full = true;
            return;
        }
        p[n++] = char(code >> 8);
        p[n++] = char(code & 0xFF);
    }
};

// Covers every character numberField can write. 0 means no two-byte form, and KanjiFormat then
// leaves the character out.
uint16_t fullWidth(char c) {
    if (c >= '0' && c <= '9') return uint16_t(0x824F + (c - '0'));
    if (c >= 'a' && c <= 'f') return uint16_t(0x8281 + (c - 'a'));
    if (c >= 'A' && c <= 'F') return uint16_t(0x8260 + (c - 'A'));
    if (c == ' ') return 0x8140;
    if (c == '-') return 0x817C;
    if (c == '+') return 0x817B;
    return 0;
}

// Keeps a padded number within KanjiFormat's 64-byte field: at most 47 characters and the ending
// zero.
constexpr int kMaxWidth = 47;

// The field of a number: exactly `width` characters when a width is given (the
// digits cut to their last ones), else as long as the number. A negative value
// keeps one position for its "-" just left of the digits (before zero padding's
// zeros, after space padding), so the field still shows it is negative.
void numberField(char* field, uint32_t magnitude, bool negative, int base, bool upper, int width, bool zeroPad) {
    char digits[40];
    int nd = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The digits come out last first, and the loop runs at least once so that zero gives "0".
    do {
        digits[nd++] = set[magnitude % unsigned(base)];
        magnitude /= unsigned(base);
    } while (magnitude != 0);
    int n = 0;
    if (width <= 0) {
        if (negative) field[n++] = '-';
        for (int i = nd - 1; i >= 0; --i) field[n++] = digits[i];
        field[n] = 0;
        return;
    }
    // With width 5, -42 has room 4, shown 2 and pad 2: "-0042" with zeros, "  -42" with spaces.
    // With width 2 the room is 1 and the field is "-2".
    const int room = negative ? width - 1 : width;  // positions for the digits
    const int shown = nd < room ? nd : (room > 0 ? room : 0);
    const int pad = room - shown;
    if (negative && zeroPad && width > 1) field[n++] = '-';
    for (int i = 0; i < pad; ++i) field[n++] = zeroPad ? '0' : ' ';
    if (negative && !zeroPad && width > 1) field[n++] = '-';
    if (negative && width == 1) {
        field[n++] = digits[0];  // no room for the sign: the last digit alone
    } else {
        for (int i = shown - 1; i >= 0; --i) field[n++] = digits[i];
    }
    field[n] = 0;
}

}  // namespace

size_t KanjiFormat(char* out, size_t size, const char* format, va_list args) {
    if (!out || size == 0) return 0;
    out[0] = 0;
    if (!format) return 0;
    Out o{out, size};
    const char* f = format;
    while (*f && !o.full) {
        if (*f != '%') {
            o.put(*f++);
            continue;
        }
        ++f;
        int width = 0;
        bool zeroPad = false;
        // The leading zero only sets the flag here; the loop below reads it again as a digit worth
        // nothing, so "%05d" gives width 5.
        if (*f == '0') zeroPad = true;
        while (*f >= '0' && *f <= '9') {
            width = width * 10 + (*f - '0');
            // Clamped at each digit, so a long run of digits cannot overflow the int.
            if (width > kMaxWidth) width = kMaxWidth;
            ++f;
        }
        bool wide = false;
        while (*f == 'l' || *f == 'z') {
            // z asks for a number in two-byte characters; l is accepted and changes nothing, the
            // argument being read as an int either way.
            if (*f == 'z') wide = true;
            ++f;
        }
        if (*f == 0) break;  // the format ends inside a conversion
        const char conv = *f++;
        switch (conv) {
            case 'c': {
                const int v = va_arg(args, int);
                // The int may hold a two-byte code, written high byte first: 0x824F gives 0x82,
                // then 0x4F. A high byte of 0 is skipped.
                if ((v >> 8) & 0xFF) o.put(char((v >> 8) & 0xFF));
                o.put(char(v & 0xFF));
                break;
            }
            case 's': {
                const char* s = va_arg(args, const char*);
                if (!s) s = "(null)";
                while (*s && !o.full) o.put(*s++);
                break;
            }
            case 'd':
            case 'x':
            case 'X': {
                const int v = va_arg(args, int);
                char field[64];
                if (conv == 'd') {
                    const bool negative = v < 0;
                    // Negated as unsigned because the lowest int has no positive counterpart:
                    // -2147483648 gives 2147483648.
                    const uint32_t mag = negative ? 0u - uint32_t(v) : uint32_t(v);
                    numberField(field, mag, negative, 10, false, width, zeroPad);
                } else {
                    numberField(field, uint32_t(v), false, 16, conv == 'X', width, zeroPad);
                }
                for (const char* c = field; *c; ++c) {
                    if (!wide) {
                        o.put(*c);
                    } else if (const uint16_t code = fullWidth(*c)) {
                        o.put2(code);
                    }
                }
                break;
            }
            default:
                // An unknown conversion prints its own letter and takes no argument, which is also
                // how "%%" prints a percent sign.
                o.put(conv);
                break;
        }
    }
    // A cut text must not end on the first byte of a pair.
    if (o.full) {
        // Walks from the start because second bytes can have the same values as lead bytes, so the
        // last byte alone does not tell. If 7 bytes were kept and a lead byte stands at 6, i ends
        // at 8 and the text is cut to 6.
        size_t i = 0, last = 0;
        while (i < o.n) {
            last = i;
            i += leadByte(uint8_t(out[i])) ? 2 : 1;
        }
        if (i > o.n) o.n = last;
    }
    out[o.n] = 0;
    // Measured again instead of returning o.n, since a %c of 0 puts a zero byte in the middle and
    // the text ends there for the caller.
    return std::strlen(out);
}

size_t KanjiFormatTo(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const size_t n = KanjiFormat(out, size, format, args);
    va_end(args);
    return n;
}

void KanjiPut(int x, int y, const uint8_t* colour, int brightness, const char* format, ...) {
    if (!format) return;
    char text[KANJI_TEXT_MAX];
    va_list args;
    va_start(args, format);
    const size_t n = KanjiFormat(text, sizeof text, format, args);
    va_end(args);
    if (x == -1) {
        // An x of -1 asks for centring, at 8 pixels a byte: 10 bytes in a 640 window leave 560, so
        // x is 280. Text wider than the window gets a negative x, for example -2 when w is -3.
        const int w = myWinGeom[0] - 8 * static_cast<int>(n);
        x = w >= 0 ? w / 2 : -((-w + 1) / 2);  // rounded down
    }
    KanjiRawPut(x, y, colour, brightness, text);
}
