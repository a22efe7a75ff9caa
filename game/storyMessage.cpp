// The dialogue pages' English renderer: the page state, the proportional font
// "font_01.bin", speaker recognition, centred and justified lines, typing with a
// cursor; and the tables of the pre-rendered pages.
#include <algorithm>
#include <cstring>

#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "game/Story.h"
#include "game/frontQuad.h"
#include "state/world.h"
#include "player/player.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"

// Draws dialogue pages in two ways: drawMessageE sets text letter by letter from a font texture,
// drawMessageJ reveals character cells from pre-rendered textures. Both advance storyDemoTime2 as
// the page's clock, use storyDemoTime as the number of characters revealed, set talkPlID to the
// side speaking and raise nextMessage when a page has waited or finished. These counters are only
// raised here, so starting a new page means resetting them elsewhere. readMessageE has to run
// before drawMessageE can show the font.
int32_t storyDemoTime2 = 0;
uint32_t nextMessage = 0;
int16_t prePlID = 0;
PL_DATA* storyPlDataP = nullptr;
int32_t messageTexID = -1;

const char* const speakerName[SPEAKER_COUNT] = {"Ravo",  "Solen", "Dorak",   "Tamuron", "Vorlash",
                                                "Lirel", "Ondrei", "Zhal",   "Brond",   "Ikarumi",
                                                "Nessa", "Fenro",  "Ylvane", "??????"};

// Indexed by mode - 1, then fighter. drawMessageJ adds the three groups to find the last page: {5,
// 9, 0} makes 14 pages, 0..13. A sum above 16 would run past the page tables.
const int8_t demoMessage[2][13][3] = {
    {{3, 3, 0}, {5, 3, 0}, {5, 6, 0}, {5, 3, 0}, {3, 4, 0}, {5, 4, 0}, {2, 3, 0},
     {3, 4, 0}, {2, 2, 0}, {4, 4, 0}, {6, 6, 0}, {5, 9, 0}, {3, 5, 0}},
    {{4, 5, 3}, {2, 1, 2}, {3, 4, 3}, {4, 3, 2}, {2, 1, 1}, {6, 4, 3}, {2, 2, 0},
     {3, 3, 2}, {7, 6, 3}, {2, 1, 3}, {4, 2, 2}, {4, 3, 3}, {2, 2, 1}},
};

const int8_t preRoundMessage[13][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {3, 2, 3, 3, 3, 3, 3, 0}, {3, 3, 3, 2, 3, 4, 3, 0}, {3, 2, 2, 3, 3, 2, 3, 0},
    {2, 2, 3, 4, 3, 3, 3, 0}, {3, 4, 3, 3, 3, 3, 6, 3}, {3, 2, 3, 4, 3, 4, 5, 6}, {3, 3, 2, 3, 3, 2, 3, 0},
    {4, 3, 3, 3, 4, 4, 3, 0}, {2, 3, 3, 3, 4, 3, 0, 4}, {3, 4, 4, 5, 3, 5, 4, 3}, {3, 3, 3, 3, 3, 2, 4, 0},
    {3, 3, 3, 2, 3, 3, 3, 0},
};

// Each row gives the plate's texture corner and its length in cells. A cell is 32 texels here and
// 16 units on screen, so {0, 64, 6} is 192 texels wide and drawn 96 units wide.
const STORY_NAME storyName[STORY_NAME_COUNT] = {
    {0, 224, 3},  {0, 192, 3},  {96, 192, 3}, {192, 224, 2}, {0, 128, 3},  {0, 64, 6},  {128, 96, 4},
    {96, 128, 3}, {96, 224, 3}, {192, 192, 2}, {0, 160, 3},  {96, 160, 3}, {0, 96, 4},  {192, 64, 1},
    {96, 32, 4},  {0, 32, 3},   {0, 0, 3},    {192, 128, 2}, {192, 160, 2}, {96, 32, 3}, {224, 64, 1},
};

// Filled from the story's script (storyeng.cpp).
int8_t messageString[13][8][7][3] = {};
// Line lengths in cells, by mode - 1, fighter, page and line.
int8_t demoMesString[2][13][16][3] = {};
// Speaker index by fighter, part and page. Parts 0..7 are the episodes, 8 and 9 the sequences of
// modes 1 and 2. A value outside storyName means no plate; 0 is a real speaker, so "none" has to
// be stored explicitly.
int8_t nameDispMes[13][10][16] = {};

int32_t storyTexID = -1, demoTexID = -1, nameTexID = -1;

namespace {

// Glyph widths in screen units; 0 marks a character the font lacks. '#' and '_' hold the joined
// glyphs for "!?" and "...", so a page can't show those two characters themselves.
constexpr int8_t kWidth[MESSAGE_LAST_CHAR - MESSAGE_FIRST_CHAR + 1] = {
    8, 3, 8, 11, 0, 0, 0, 3, 7, 7, 0, 8, 3, 8, 2, 7,         // 32..47
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9,                            // digits
    2, 0, 0, 0, 0, 9, 0,                                     // 58..64
    9, 8, 8, 8, 8, 8, 8, 8, 4, 9, 8, 8, 10,                  // A..M
    8, 9, 8, 9, 8, 8, 10, 8, 9, 12, 10, 10, 8,               // N..Z
    0, 0, 0, 0, 10, 3,                                       // 91..96
    8, 8, 8, 8, 8, 7, 8, 8, 2, 6, 7, 2, 8,                   // a..m
    8, 8, 8, 8, 5, 8, 6, 8, 8, 9, 8, 8, 8,                   // n..z
};

constexpr int kSpace = 8;        // the space's width: the indent and the cursor too
constexpr int kLineStep = 13;    // units from one line to the next
constexpr int kGlyphHeight = 12;
constexpr int kFirstShown = 15;  // storyDemoTime2 at which a page shows
constexpr int kPriority = 62;
constexpr uint32_t kWaitStart = 60;

bool ligatureQ(const char* s) { return s[0] == '!' && s[1] == '?'; }
bool ligatureDots(const char* s) { return s[0] == '.' && s[1] == '.' && s[2] == '.'; }

// storyDemoTime does double duty: 0 shows the whole page at once, any other value is the number of
// letters typed so far.
bool typingMode() { return storyDemoTime != 0; }

// The side the page's speaker prefix names; prePlID when none does.
int16_t speakerSide(const char* page) {
    for (int i = 0; i < SPEAKER_COUNT; ++i) {
        const size_t n = std::strlen(speakerName[i]);
        if (std::strncmp(page, speakerName[i], n) != 0) continue;
        const PL_DATA* story = storyPlDataP;
        const int16_t own = story ? int16_t(story->side & 1) : 0;
        // Only the story fighter's own name gives the story player's side. Any other name, the
        // stranger's included, gives the opposite one. Without a story player own is 0, so a named
        // speaker is on side 1.
        if (i != SPEAKER_STRANGER && story && story->fighter == i) return own;
        return int16_t(own ^ 1);
    }
    return prePlID;
}

// Width of a centred line from s up to '|' or the end.
int centredWidth(const char* s) {
    int w = 0;
    // Mirrors the advances in drawMessageE: a letter takes its width plus 2, a space 6. "A B" is
    // 11 + 6 + 10, less the gap after the last letter, so 25.
    for (const char* p = s; *p && *p != '|'; ++p) w += *p == ' ' ? messageCharWidth(' ') - 2 : messageCharWidth(*p) + 2;
    return w > 0 ? w - 2 : 0;
}

// Extra units for each space of a line, and how many of its first spaces get one more.
struct Justify {
    int extra = 0, remainder = 0;
};

// Measures a justified line from s, starting at x: when its words overflow the
// screen it breaks at the last space and the gap is spread over the spaces
// before it. A line that fits, or one with no space left to stretch, gets none.
Justify justifyLine(const char* s, int x) {
    Justify j;
    const int room = windowSizeX - x;
    int width = 0, spaces = 0, widthAtBreak = -1;
    for (const char* p = s; *p && *p != '|'; ++p) {
        const char c = *p;
        if (c == ' ' && width > 0) {
            ++spaces;
            widthAtBreak = width;
        } else {
            // The 2-unit gap is left out before a space, whose 8 units already include it. A
            // leading space lands here too and counts as a fixed indent. "!?" measures 3 + 2 + 9 +
            // 2 = 16 but is drawn as 11 + 2, hence the 3 taken off; "..." comes to 12 either way.
            width += messageCharWidth(c);
            if (c == ' ') width -= 2;
            if (p[1] != ' ') width += 2;
            if (ligatureQ(p)) width -= 3;
        }
        if (width + spaces * kSpace > room) {
            if (widthAtBreak < 0) return j;
            // The last space is where the line breaks, so it isn't stretched. With a gap of 11
            // over 3 spaces, extra is 3 and remainder 2: the spaces grow by 4, 4 and 3.
            --spaces;
            if (spaces <= 0) return j;  // nothing to stretch: no extra
            const int used = widthAtBreak + spaces * kSpace;
            const int gap = room - used;
            if (gap <= 0) return j;
            j.extra = gap / spaces;
            j.remainder = gap % spaces;
            return j;
        }
    }
    return j;
}

}  // namespace

int messageCharWidth(int c) {
    // Keeps the table index in range, also for bytes above 127, whether char is signed or not.
    if (c < MESSAGE_FIRST_CHAR || c > MESSAGE_LAST_CHAR) return 0;
    return kWidth[c - MESSAGE_FIRST_CHAR];
}

void readMessageE() {
    constexpr const char* kPath = ".\\BIN\\font_01.bin";
    messageTexID = NgrReadSceneInfBin(plat::resolvePath(kPath).c_str());
    if (messageTexID < 0) readErrorReport(kPath);
}

// page may carry a small code instead of a pointer, so the codes are tested before anything reads
// through it. A negative x centres each line, and such a page skips the opening delay, the cursor
// and the automatic advance. placed, when given, collects the glyphs drawn, with "!?" and "..."
// recorded as '#' and '_'.
void drawMessageE(const char* page, int x, int y, std::vector<MESSAGE_GLYPH>* placed) {
    const uintptr_t code = reinterpret_cast<uintptr_t>(page);
    if (code <= MESSAGE_GROUP) return;
    ++storyDemoTime2;
    const bool typing = typingMode();
    if (typing && x >= 0 && storyDemoTime2 < kFirstShown) return;
    if (code == MESSAGE_WAIT) {
        if (typing) nextMessage = nextMessage ? nextMessage + 1 : kWaitStart;
        return;
    }
    if (typing) {
        prePlID = speakerSide(page);
        talkPlID = uint16_t(prePlID);
    }

    // The early returns all lie above this point, so the old sampling mode is always restored at
    // the end.
    const int oldSample = NgrSetTexturePointSample(1);
    NgrTextureID(messageTexID >= 0 ? NgrGetSceneTextureID(messageTexID | 2001) : -1);
    const bool centred = x < 0;
    int cx = 0, cy = y;
    bool lineStart = true;
    int spaceCount = 0;
    Justify just;
    int drawn = 0;
    bool finished = true;
    auto newLine = [&] {
        // Typed pages indent each line after the first by one space. y grows upwards, so the next
        // line is lower.
        cx = typing ? kSpace : 0;
        cy -= kLineStep;
        lineStart = true;
    };
    for (const char* p = page; *p; ++p) {
        const char c = *p;
        if (c == '|') {
            newLine();
            continue;
        }
        char glyph = c;
        int skip = 0;
        if (ligatureQ(p)) {
            glyph = '#';
            skip = 1;
        } else if (ligatureDots(p)) {
            glyph = '_';
            skip = 2;
        }
        const int w = messageCharWidth(glyph);
        // The first pass places the glyph; if it overflows, the second places it on a new line and
        // accepts it even if it still doesn't fit, so an overlong glyph can't loop.
        for (int pass = 0; pass < 2; ++pass) {
            if (lineStart) {
                // With the w - 2 advance below, a leading space takes the full 8 units that
                // justifyLine counted for it.
                if (c == ' ') cx += 2;
                if (centred) {
                    cx = (windowSizeX - centredWidth(p)) >> 1;
                } else {
                    cx += x;
                    just = justifyLine(p, cx);
                }
                // -1 keeps a leading space from being stretched, as justifyLine didn't count it.
                spaceCount = c == ' ' ? -1 : 0;
                lineStart = false;
            }
            // A stretched line ends exactly at the right edge, so the space after its last word
            // fails this test and the break falls between words.
            if (cx + w <= windowSizeX || pass == 1) break;
            newLine();  // wraps; a space that wraps is dropped
            if (c == ' ') break;
        }
        if (lineStart) continue;  // the dropped space
        // Skipped only now, because the line measuring above must start at the ligature's first
        // character.
        p += skip;
        if (c == ' ') {
            cx += w - 2;
            if (spaceCount >= 0) {
                cx += just.extra;
                if (just.remainder > 0) {
                    ++cx;
                    --just.remainder;
                }
            }
            ++spaceCount;
            continue;
        }
        if (w == 0) continue;  // no glyph in the font: nothing drawn
        // Types one glyph per call. Spaces and missing glyphs aren't counted, so they cost no
        // time, and stopping here leaves cx and cy where the cursor belongs.
        if (typing && drawn >= storyDemoTime) {
            ++storyDemoTime;
            finished = false;
            break;
        }
        const int cell = uint8_t(glyph) - MESSAGE_FIRST_CHAR;
        const float u = float(cell % MESSAGE_CELLS_A_ROW * MESSAGE_CELL);
        const float v = float(cell / MESSAGE_CELLS_A_ROW * MESSAGE_CELL);
        // The font has two texels to a unit: a 9-unit letter samples 18.
        frontQuad::quad(float(cx), float(cy), float(w), float(kGlyphHeight), kPriority, frontQuad::kWhite, u, v,
                        float(2 * w), float(MESSAGE_CELL));
        if (placed) placed->push_back({glyph, cx, cy, w});
        ++drawn;
        cx += w + 2;
    }
    if (typing && x >= 0) {
        if (tsSysTime & 4) {
            NgrTextureID(-1);
            frontQuad::quad(float(cx), float(cy), float(kSpace), float(kGlyphHeight), kPriority, frontQuad::kWhite);
        }
        const PL_DATA* other = storyPlDataP ? storyPlDataP->opponent : nullptr;
        // The page moves on by itself only when no opponent is in play. nextMessage then rises on
        // each call after the last letter.
        if (finished && (!other || other->condition == COND_NOTPLAYING || other->condition == COND_CONTINUE)) ++nextMessage;
    }
    NgrTextureID(-1);
    NgrSetTexturePointSample(oldSample);
}

// ---- pre-rendered pages ------------------------------------------------------------------

namespace {

constexpr int kCellUnits = 16;  // a character cell on screen
constexpr int kCellTexels = 64;
constexpr int kLineCells = 24;
// These two limits match the page dimensions of messageString and of demoMesString and
// nameDispMes; change them together.
constexpr int kPagesJ = 7;       // pages of an episode's table
constexpr int kPagesSeq = 16;    // pages of a mid or ending sequence

void waitPage() { nextMessage = nextMessage ? nextMessage + 1 : kWaitStart; }

// The side a speaker index names, seen from the story player.
uint16_t speakerOf(const PL_DATA* pl, int s) {
    const uint16_t own = uint16_t(pl->side & 1);
    return s == pl->fighter ? own : uint16_t(own ^ 1);
}

}  // namespace

// Mode 0 is an episode's dialogue, 1 and 2 are the sequences. cells returns the number of cells
// drawn, 0 on an early return. Unlike in drawMessageE, a storyDemoTime of 0 shows nothing yet.
void drawMessageJ(PL_DATA* pl, int mode, int page, int* cells) {
    if (cells) *cells = 0;
    ++storyDemoTime2;
    if (storyDemoTime2 < kFirstShown || !pl || pl->fighter >= 13 || mode < 0 || mode > 2 || page < 0) return;
    const int f = pl->fighter;
    int part = 0;
    const int8_t* lengths = nullptr;
    if (mode == 0) {
        // Once pl has won a round, the previous episode's table is used: in episode 3 the index
        // goes from 2 to 1. An index or page out of range counts as a wait.
        const int e = int(episode) - (pl->roundsWon ? 2 : 1);
        if (e < 0 || e >= 8 || page >= kPagesJ) {
            waitPage();
            return;
        }
        part = e;
        lengths = messageString[f][e][page];
    } else {
        const int8_t* groups = demoMessage[mode - 1][f];
        const int last = -1 + groups[0] + groups[1] + groups[2];
        if (page > last || page >= kPagesSeq) {
            waitPage();
            return;
        }
        part = 7 + mode;
        lengths = demoMesString[mode - 1][f][page];
    }
    int total = 0;
    for (int line = 0; line < 3; ++line) total += std::clamp<int>(lengths[line], 0, kLineCells);

    // The speaker: a plate when the page names one; in the episode dialogue the
    // last page that named one before sets the talking side.
    const int8_t* speakers = nameDispMes[f][std::min(part, 9)];
    const int s = speakers[std::min(page, kPagesSeq - 1)];
    const bool plate = s >= 0 && s < STORY_NAME_COUNT;
    if (mode == 0) {
        if (plate) {
            talkPlID = speakerOf(pl, s);
        } else {
            // If no earlier page names a speaker either, talkPlID stays as it was.
            for (int q = std::min(page, kPagesSeq - 1) - 1; q >= 0; --q)
                if (speakers[q] >= 0 && speakers[q] < STORY_NAME_COUNT) {
                    talkPlID = speakerOf(pl, speakers[q]);
                    break;
                }
        }
    }
    // Makes room on the first line for the plate and one separator cell: 64 units for a 3-cell
    // name.
    const int shift = plate ? (storyName[s].cells + 1) * kCellUnits : 0;

    int drawn = 0;
    for (int line = 0; line < 3; ++line) {
        const int len = std::clamp<int>(lengths[line], 0, kLineCells);
        int before = 0;
        for (int l = 0; l < line; ++l) before += std::clamp<int>(lengths[l], 0, kLineCells);
        for (int col = 0; col < len; ++col) {
            const int i = col + before;
            if (i >= storyDemoTime) continue;
            // A new cell opens from its middle: g goes 6, 4, 2, 0 as storyDemoTime advances,
            // giving heights of 4, 8, 12 and 16.
            const int g = std::max(0, 8 - 2 * (storyDemoTime - i));
            const float x = float(kCellUnits * col + (line == 0 ? shift : 0));
            const float y = float((3 - line) * kCellUnits + g - 6);
            const float h = float(kCellUnits - 2 * g);
            // This single cell is a black square instead of a texture, but it opens and counts
            // like the others.
            if (mode == 2 && f == 6 && page == 3 && line == 0 && col == 0) {
                NgrTextureID(-1);
                frontQuad::quad(x, y, kCellUnits, h, 61, frontQuad::kBlack);
            } else {
                const int scene = mode == 0 ? storyTexID : demoTexID;
                // A texture holds four cells across and a page takes six textures; the line is
                // picked by v instead. In mode 1, page 2, column 9 gives 2005 + 12 + 2 = 2019.
                const int tex = mode == 0 ? 2001 + col / 4 : 2003 + 2 * mode + 6 * page + col / 4;
                NgrTextureID(scene >= 0 ? NgrGetSceneTextureID(scene | tex) : -1);
                frontQuad::quad(x, y, kCellUnits, h, 61, frontQuad::kWhite, float(col % 4 * kCellTexels),
                                float((3 - line) * kCellTexels), kCellTexels, kCellTexels);
            }
            ++drawn;
            if (line == 0 && plate) {
                // Drawn inside the cell loop, so the plate first appears together with the line's
                // first cell.
                const STORY_NAME& n = storyName[s];
                const STORY_NAME& sep = storyName[STORY_NAME_SEPARATOR];
                NgrTextureID(nameTexID >= 0 ? NgrGetSceneTextureID(nameTexID | 2001) : -1);
                const float w = float(n.cells * kCellUnits);
                frontQuad::quad(0, 42, w, 16, 61, frontQuad::kWhite, float(n.u), float(n.v), float(32 * n.cells), 32);
                frontQuad::quad(w + 3, 42, kCellUnits, 16, 61, frontQuad::kWhite, float(sep.u), float(sep.v),
                                float(32 * sep.cells), 32);
            }
        }
    }
    NgrTextureID(-1);
    if (cells) *cells = drawn;
    // Reveals one cell every second call and keeps counting when the page is full. The test below
    // relies on that: a page of 20 cells starts raising nextMessage at 29, which leaves time to
    // read the end.
    if (!(storyDemoTime2 & 1)) ++storyDemoTime;
    if (total < storyDemoTime - 8) {
        const PL_DATA* other = pl->opponent;
        if (!other || other->condition == COND_NOTPLAYING || other->condition == COND_CONTINUE) ++nextMessage;
    }
}
