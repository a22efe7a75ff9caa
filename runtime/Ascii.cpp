// Sprite-font text, the episode caption and the fatal data-error screen.
#include "runtime/Ascii.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "platform/video.h"
#include "runtime/Tssvc.h"
#include "runtime/fatal.h"
#include "runtime/sysram.h"

float ascPosition[2];
int ascDispSize[2];
uint8_t ascColor[4][4];
int ascPriority = 1;
uint8_t ascKind = 0;

int ascNormalSize = 0;
// The two ratios are constants: a caller may divide by their second halves at
// any time, also before the font has loaded.
int maskSizeRate[2] = {8, 9};
int asciiSizeRate[2] = {15, 9};
int maskSize[2];
int asciiSize[2];
int ascii2Size[2];
int windowSizeX = 0;
int windowSizeY = 0;
int ascSceneID = -1;
int ascTexID = -1;
int overseaFile = 0;

namespace {

// The number buffer of the number printers and the digits they use.
char tmp[16];
const char hexTbl[] = "0123456789ABCDEF";

// Texts longer than this are cut: no line of the 2D space holds more than a
// few dozen glyphs, and the bound keeps a text without its terminator from
// being read on and on.
constexpr size_t kMaxText = 1024;

const char kFontScene[] = ".\\BIN\\ascii384.bin";
const char kSecondLayoutJ[] = ".\\BIN\\ascii01a.3df";
const char kSecondLayoutOther[] = ".\\BIN\\ascii01b.3df";

}  // namespace

const char* const asciiDataFiles[3] = {kFontScene, kSecondLayoutJ, kSecondLayoutOther};

namespace {

// How long the fatal message stays in a window before the program ends.

int textLength(const char* text) {
    return text ? static_cast<int>(strnlen(text, kMaxText)) : 0;
}

int countOf(const char* text, int n) {
    const int len = textLength(text);
    if (n < 0) return 0;
    return n < len ? n : len;
}

void setNormalCell() {
    ascDispSize[0] = ascNormalSize;
    ascDispSize[1] = ascNormalSize * maskSizeRate[0] / maskSizeRate[1];
}

void setWhite() { std::memset(ascColor, 255, sizeof ascColor); }

// One glyph rectangle: corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) with the
// cell's texels in the same order, so the cell's first texel row is the bottom.
void drawGlyph(float x0, float x1, float u0, float v0, float cellW, float cellH) {
    const float y0 = ascPosition[1];
    const float y1 = y0 + static_cast<float>(ascDispSize[1]);
    const float points[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const float uvs[4][2] = {{u0, v0}, {u0 + cellW, v0}, {u0 + cellW, v0 + cellH}, {u0, v0 + cellH}};
    NgruDraw2DGradRectangle(points, ascPriority, ascColor, uvs);
}

// Layout 0: the first `count` characters of the text in the sprite font.
void drawSpriteFont(const char* text, int count) {
    const int oldPointSample = NgrSetTexturePointSample(1);
    NgrSetColorAlphaValue(255.0f);
    NgrTextureID(NgrGetSceneTextureID(ascSceneID | 2001));
    const float w = static_cast<float>(ascDispSize[0]);
    for (int i = 0; i < count; ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        if (c == ' ') continue;
        const int cell = c - 32;
        const float x0 = ascPosition[0] + static_cast<float>(i) * w;
        drawGlyph(x0, x0 + w, static_cast<float>((cell % 10) * maskSize[0]),
                  static_cast<float>((cell / 10) * maskSize[1]), static_cast<float>(maskSize[0]),
                  static_cast<float>(maskSize[1]));
    }
    ascPosition[0] += static_cast<float>(count) * w;
    NgrSetTexturePointSample(oldPointSample);
}

// Layout 1: the second-layout texture, each glyph inset by one unit on both sides.
void drawSecondLayout(const char* text, int count) {
    const int oldPointSample = NgrSetTexturePointSample(1);
    NgrTextureID(ascTexID);
    const float w = static_cast<float>(ascDispSize[0]);
    for (int i = 0; i < count; ++i) {
        const int c = static_cast<unsigned char>(asciiSecondLayoutChar(text[i]));
        if (c == ' ') continue;
        const int cell = c - 48;
        const float x0 = ascPosition[0] + 1.0f + static_cast<float>(i) * w;
        drawGlyph(x0, x0 + w - 2.0f, static_cast<float>((cell % 10) * asciiSize[0]),
                  static_cast<float>((cell / 10) * asciiSize[1]), static_cast<float>(asciiSize[0]),
                  static_cast<float>(asciiSize[1]));
    }
    ascPosition[0] += static_cast<float>(count) * w;
    NgrSetTexturePointSample(oldPointSample);
}

// Layout 2 draws only in a 512-wide 2D space, which this game never sets up,
// and there is no third-layout texture: nothing is drawn and the cursor stays.
void drawThirdLayout(const char* text, int count) {
    (void)text;
    (void)count;
}

// The current layout, `count` characters.
void printCount(const char* text, int count) {
    if (!text || count <= 0) return;
    switch (ascKind) {
    case 0: drawSpriteFont(text, count); break;
    case 1: drawSecondLayout(text, count); break;
    case 2: drawThirdLayout(text, count); break;
    default: break;
    }
}

void centreFor(int characters) {
    ascPosition[0] = static_cast<float>((windowSizeX - characters * ascDispSize[0]) >> 1);
}

void rightAlignFor(int characters) {
    ascPosition[0] -= static_cast<float>((characters - 1) * ascDispSize[0]);
}

// The digits of a value's magnitude, with a "-" first when it is negative.
// The magnitude is taken unsigned, so the most negative value prints whole.
void signedDigits(int value, char* out, size_t size, bool withSign) {
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    std::snprintf(out, size, "%s%u", withSign && value < 0 ? "-" : "", magnitude);
}

void hexDigits(unsigned value, int digits) {
    for (int i = 0; i < digits; ++i) tmp[i] = hexTbl[(value >> (4 * (digits - 1 - i))) & 15];
    tmp[digits] = '\0';
    pstr(tmp);
}

// "On screen": in front of the near threshold and within the projected square.
bool projectOnScreen(float x, float y, float z, float* out) {
    const float p[3] = {x, y, z};
    if (!NgrProjectToScreen(p, out)) return false;
    return out[0] >= -1.0f && out[0] <= 1.0f && out[1] >= -1.0f && out[1] <= 1.0f;
}

// Whether the debug output already reaches the standard error stream.
// One conversion of debugPrint: flags, width, precision and length of a
// "%...c" directive starting at fmt[0] == '%' within `end`; the directive's
// length, or 0 when the format ends inside it.
size_t directiveLength(const char* fmt, const char* end) {
    const char* p = fmt + 1;
    while (p < end && std::strchr("-+ #0", *p)) ++p;
    while (p < end && ((*p >= '0' && *p <= '9') || *p == '*')) ++p;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && ((*p >= '0' && *p <= '9') || *p == '*')) ++p;
    }
    while (p < end && std::strchr("hlLqjzt", *p)) ++p;
    if (p >= end) return 0;
    return static_cast<size_t>(p - fmt) + 1;
}

}  // namespace

char asciiSecondLayoutChar(char c) {
    switch (c) {
    case '!': return '<';
    case '"': return '_';
    case '\'': return '^';
    case '(': return '`';
    case ')': return 'a';
    case '-': return '=';
    case '.': return '?';
    default: return c;
    }
}

void initAscii() {
    NgrGetWindowSize(&windowSizeX, &windowSizeY);
    ascSceneID = NgrReadSceneInfBin(plat::resolvePath(kFontScene).c_str());
    if (ascSceneID < 0) {
        // A font file that is there but cannot be read is a damaged data file.
        if (plat::fileExists(kFontScene)) readErrorReport(kFontScene);
        // Without the font every cell is zero-sized: text is invisible. Said once
        // for a folder, however often the font is asked for again.
        static std::string told;
        const std::string path = plat::resolvePath(kFontScene);
        if (told != path) {
            plat::debugOut("initAscii: Sceneファイルがありません\n");
            plat::debugf("initAscii: %s is missing; the text of this font is not shown\n", path.c_str());
            told = path;
        }
        ascSceneID = -1;
        ascNormalSize = 0;
        maskSize[0] = maskSize[1] = 0;
        asciiSize[0] = asciiSize[1] = 0;
        ascDispSize[0] = ascDispSize[1] = 0;
        return;
    }
    ascNormalSize = 9;
    maskSizeRate[0] = 8;
    maskSizeRate[1] = 9;
    maskSize[0] = 18;
    maskSize[1] = 16;
    asciiSize[0] = 18;
    asciiSize[1] = 30;
    asciiSizeRate[0] = 15;
    asciiSizeRate[1] = 9;

    const char* second = kSecondLayoutOther;
    overseaFile = 1;
    if (systemRam.region == 'J') {
        second = kSecondLayoutJ;
        overseaFile = 0;
    }
    ascTexID = NgrSet3DfTexture(plat::resolvePath(second).c_str());
    if (ascTexID < 0) readErrorReport(second);

    setNormalCell();
    ascKind = 0;
    setWhite();
    ascPriority = 1;
    ascPosition[0] = 0.0f;
    ascPosition[1] = static_cast<float>(windowSizeY - ascDispSize[1]);
    NgrPerspective(0.0f, 384.0f / 240.0f, 0.0f);
}

void pstr(const char* text) { printCount(text, textLength(text)); }

void pstrC(const char* text) {
    centreFor(textLength(text));
    pstr(text);
}

void pstrR(const char* text) {
    rightAlignFor(textLength(text));
    pstr(text);
}

void pstrOrder(const char* text, int n) { printCount(text, countOf(text, n)); }

void pstrCOrder(const char* text, int n) {
    centreFor(textLength(text));
    pstrOrder(text, n);
}

void pdecU(unsigned value) {
    std::snprintf(tmp, sizeof tmp, "%u", value);
    pstr(tmp);
}

void pdec(int value) {
    signedDigits(value, tmp, sizeof tmp, true);
    pstr(tmp);
}

void pdec8(int value) {
    std::snprintf(tmp, sizeof tmp, "%3u", static_cast<unsigned>(value) & 0xFFu);
    pstr(tmp);
}

void pdec16(int value) {
    std::snprintf(tmp, sizeof tmp, "%5u", static_cast<unsigned>(value) & 0xFFFFu);
    pstr(tmp);
}

void pdecF(float value) {
    std::snprintf(tmp, sizeof tmp, "%g", static_cast<double>(value));
    pstr(tmp);
}

void phex4(unsigned value) { hexDigits(value, 1); }
void phex8(unsigned value) { hexDigits(value, 2); }
void phex16(unsigned value) { hexDigits(value, 4); }
void phex32(unsigned value) { hexDigits(value, 8); }

void pbin8(unsigned value) {
    for (int i = 0; i < 8; ++i) tmp[i] = (value >> (7 - i)) & 1 ? '1' : '0';
    tmp[8] = '\0';
    pstr(tmp);
}

void pstr2(const char* text) { drawSecondLayout(text ? text : "", textLength(text)); }

void pstr2C(const char* text) {
    centreFor(textLength(text));
    pstr2(text);
}

void pstr2R(const char* text) {
    rightAlignFor(textLength(text));
    pstr2(text);
}

void pstr2Order(const char* text, int n) { drawSecondLayout(text ? text : "", countOf(text, n)); }

void pstr2COrder(const char* text, int n) {
    centreFor(textLength(text));
    pstr2Order(text, n);
}

void pdec2(int value) {
    if (value < 0) drawSpriteFont("-", 1);
    signedDigits(value, tmp, sizeof tmp, false);
    pstr2(tmp);
}

void pstr3(const char* text) { drawThirdLayout(text, textLength(text)); }

void pstr3C(const char* text) {
    centreFor(textLength(text));
    pstr3(text);
}

void pstr3R(const char* text) {
    rightAlignFor(textLength(text));
    pstr3(text);
}

void pstr3Order(const char* text, int n) { drawThirdLayout(text, countOf(text, n)); }

void pstr3COrder(const char* text, int n) {
    centreFor(textLength(text));
    pstr3Order(text, n);
}

void pdec3(int value) {
    if (value < 0) drawSpriteFont("-", 1);
    signedDigits(value, tmp, sizeof tmp, false);
    pstr3(tmp);
}

void LOCATE3D(float x, float y, float z) {
    NgrPushMatrix();
    NgrLoadIdentity();
    float s[3];
    if (projectOnScreen(x, y, z, s)) {
        const int halfX = windowSizeX / 2, halfY = windowSizeY / 2;
        ascPosition[0] = static_cast<float>(halfX) + static_cast<float>(halfX) * s[0];
        ascPosition[1] = static_cast<float>(halfY) + static_cast<float>(halfY) * s[1] -
                         static_cast<float>(ascDispSize[1] / 2);
    }
    NgrPopMatrix();
}

void drawCursor(int height) {
    if (((tsSysTime / 10) & 1) == 0) return;
    NgrTextureID(-1);
    const float x0 = ascPosition[0], y0 = ascPosition[1];
    const float x1 = x0 + static_cast<float>(ascDispSize[0]);
    const float y1 = y0 + static_cast<float>(height);
    const float points[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    NgruDraw2DGradRectangle(points, ascPriority, ascColor, nullptr);
}

void readErrorReport(const char* fileName, const char* detail) {
    const char* name = fileName ? fileName : "";
    // Carry out what the frame has recorded so far, uploads included: a texture
    // has its handle only once its upload has been replayed, and the font may
    // have been loaded in this very frame (a read error at start-up).
    if (_ngr_d3dDevice) NgrD3DDrawBufferedPrimitive();
    NgrD3DBeginScene();
    // The normal cell first, then the cursor from it: placed from the size in
    // force, the message of a read error inside initAscii (cell size still 0)
    // would stand above the top of the screen.
    setNormalCell();
    ascPosition[0] = static_cast<float>(ascDispSize[0]);
    ascPosition[1] = static_cast<float>(windowSizeY - 4 * ascDispSize[1]);
    ascKind = 0;
    setWhite();
    ascPriority = 1;
    pstr("READ ERROR! ");
    pstr(name);
    if (detail) {
        ascPosition[0] = static_cast<float>(ascDispSize[0]);
        ascPosition[1] = static_cast<float>(windowSizeY - 3 * ascDispSize[1]);
        pstr(detail);
    }
    NgrD3DEndScene();
    NgrSwapBuffers_Buff(1);
    std::string line = std::string("READ ERROR!! ") + name;
    if (detail) line += std::string(" (") + detail + ")";
    // The game's own name for the file above; where it lies on this machine on
    // a line of its own.
    const char* file = detail ? detail : name;
    if (std::strpbrk(file, "\\/")) line += "\n" + plat::absoluteHostPath(plat::resolvePath(file));
    fatalExit(line.c_str(), READ_ERROR_EXIT_STATUS, FATAL_HOLD_MOMENT);
}

void debugPrint(const char* format, ...) {
    if (!format) return;
    // At most 128 characters of format; a conversion cut by that bound is dropped.
    const char* end = format + strnlen(format, 128);
    char out[512];
    size_t used = 0;
    auto put = [&](const char* s, size_t n) {
        const size_t room = sizeof out - 1 - used;
        if (n > room) n = room;
        std::memcpy(out + used, s, n);
        used += n;
    };
    va_list ap;
    va_start(ap, format);
    for (const char* p = format; p < end;) {
        if (*p != '%') {
            put(p++, 1);
            continue;
        }
        const size_t len = directiveLength(p, end);
        if (len == 0) break;
        char directive[32];
        if (len >= sizeof directive) {
            put(p, len);
            p += len;
            continue;
        }
        std::memcpy(directive, p, len);
        directive[len] = '\0';
        p += len;
        const char conv = directive[len - 1];
        if (std::strchr(directive, '*')) {  // widths from the arguments are not taken
            put(directive, len);
            continue;
        }
        // The argument's type follows the length modifier.
        const bool isLongLong = std::strstr(directive, "ll") || std::strchr(directive, 'j') || std::strchr(directive, 'q');
        const bool isLong = !isLongLong && (std::strchr(directive, 'l') || std::strchr(directive, 'z') || std::strchr(directive, 't'));
        char piece[512];
        int n = 0;
        switch (conv) {
        case 'd':
        case 'i':
            n = isLongLong ? std::snprintf(piece, sizeof piece, directive, va_arg(ap, long long))
                : isLong   ? std::snprintf(piece, sizeof piece, directive, va_arg(ap, long))
                           : std::snprintf(piece, sizeof piece, directive, va_arg(ap, int));
            break;
        case 'o':
        case 'x':
        case 'X':
        case 'u':
            n = isLongLong ? std::snprintf(piece, sizeof piece, directive, va_arg(ap, unsigned long long))
                : isLong   ? std::snprintf(piece, sizeof piece, directive, va_arg(ap, unsigned long))
                           : std::snprintf(piece, sizeof piece, directive, va_arg(ap, unsigned));
            break;
        case 'f':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            if (std::strchr(directive, 'L')) {
                n = std::snprintf(piece, sizeof piece, directive, va_arg(ap, long double));
            } else {
                n = std::snprintf(piece, sizeof piece, directive, va_arg(ap, double));
            }
            break;
        case 's': {
            const char* s = va_arg(ap, const char*);
            n = std::snprintf(piece, sizeof piece, directive, s ? s : "(null)");
            break;
        }
        case 'c':
            n = std::snprintf(piece, sizeof piece, directive, va_arg(ap, int));
            break;
        case '%':
            piece[0] = '%';
            n = 1;
            break;
        default:  // not a conversion of ours: shown as written, no argument taken
            put(directive, len);
            continue;
        }
        if (n > 0) put(piece, static_cast<size_t>(n) < sizeof piece ? static_cast<size_t>(n) : sizeof piece - 1);
    }
    va_end(ap);
    out[used] = '\0';
    plat::debugOut(out);
}

int drawEpisodeCaption(int versus, int episode, int story) {
    struct Cell {
        int u, v, w, h;
    };
    static const Cell kVersusFirst = {0, 32, 112, 24};
    static const Cell kVersusSecond = {0, 8, 80, 24};
    static const Cell kEpisodeLabel = {0, 56, 104, 24};
    static const Cell kStoryLabel = {0, 104, 128, 24};
    static const Cell kNumber[8] = {{96, 80, 16, 24}, {112, 80, 16, 24}, {112, 56, 16, 24}, {112, 32, 16, 24},
                                    {80, 8, 16, 24},  {96, 8, 16, 24},   {112, 8, 16, 24},  {0, 80, 96, 24}};

    Cell first, second;
    if (versus) {  // two humans
        first = kVersusFirst;
        second = kVersusSecond;
    } else {
        if (episode < 1 || episode > 8) return 0;  // no caption beyond the last opponent
        const Cell label = story ? kStoryLabel : kEpisodeLabel;
        const Cell number = kNumber[episode - 1];
        first = episode == 8 ? number : label;
        second = episode == 8 ? label : number;
    }

    // Without the sprite font (a data folder without it) nothing is drawn: two
    // untextured quads would be flat white boxes. The caption still counts as
    // shown, so the notices stay off while it would be up.
    const int texture = ascSceneID < 0 ? -1 : NgrGetSceneTextureID(ascSceneID | 2002);
    if (texture < 0) return 1;
    const int oldPointSample = NgrSetTexturePointSample(1);
    NgrTextureID(texture);
    uint8_t white[4][4];
    std::memset(white, 255, sizeof white);
    const int span = first.w + second.w + 16;
    const int left[2] = {192 - span / 2, 192 + span / 2 - second.w};
    const Cell* cells[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
        const Cell& c = *cells[k];
        const float x0 = static_cast<float>(left[k]), x1 = static_cast<float>(left[k] + c.w);
        const float y0 = static_cast<float>(120 - c.h / 2), y1 = y0 + static_cast<float>(c.h);
        const float u0 = static_cast<float>(2 * c.u), u1 = static_cast<float>(2 * (c.u + c.w));
        const float v0 = static_cast<float>(2 * c.v), v1 = static_cast<float>(2 * (c.v + c.h));
        const float points[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        NgruDraw2DGradRectangle(points, 3, white, uvs);
    }
    NgrSetTexturePointSample(oldPointSample);
    return 1;
}
