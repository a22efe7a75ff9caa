// Story mode.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state/world.h"

// Which story scene belongs before the coming round: 0 none, 1 a mid-story scene,
// 2 the ending scene, 3 not a one-human story game or already shown, 4 story mode off.
int32_t checkInsertDemo();

// The story scenes of a match (type 53, major 126).
void storyDemoTask(void* work);

// ---- dialogue pages (storyMessage.cpp) ---------------------------------------------
// Page state shared by the two renderers and their callers. A caller starts a
// page with storyDemoTime = 1, nextMessage = 0 and storyDemoTime2 = 0 (first
// page of a dialogue) or 6 (later pages), then calls the renderer every frame;
// a key while nextMessage is 0 fills the page (storyDemoTime = its length), a
// key or nextMessage > 150 afterwards goes to the next page.
// storyDemoTime (game/state/world.h): 0 plain mode; else characters revealed + 1.
extern int32_t storyDemoTime2;  // frames since the page started; nothing shows before 15
extern uint32_t nextMessage;    // 0 while typing; frames since the page finished
// The side that talks in the running story scene (0 player 1, 1 player 2,
// TALK_NOBODY none); the talk shot (camera view 38) frames it.
extern uint16_t talkPlID;
enum : uint16_t { TALK_NOBODY = 0xFFFF };
extern int16_t prePlID;  // the last speaker side the English renderer found
struct PL_DATA;
extern PL_DATA* storyPlDataP;  // the story player's record
extern int32_t messageTexID;   // scene of the English font "font_01.bin"

// Codes stored in a page list in place of a page.
enum : uintptr_t { MESSAGE_END = 0, MESSAGE_SECTION = 1, MESSAGE_GROUP = 2, MESSAGE_WAIT = 3 };
inline const char* messageCode(uintptr_t code) { return reinterpret_cast<const char*>(code); }

// The English font: glyph widths of the characters 32..122 (0: no glyph), the
// 24 x 24 cells 10 to a row from character 32.
enum { MESSAGE_FIRST_CHAR = 32, MESSAGE_LAST_CHAR = 122, MESSAGE_CELL = 24, MESSAGE_CELLS_A_ROW = 10 };
int messageCharWidth(int c);
// The speaker names the English renderer knows at the start of a page ("Name : +").
enum { SPEAKER_COUNT = 14, SPEAKER_STRANGER = 13 };
extern const char* const speakerName[SPEAKER_COUNT];

// Reads ".\BIN\font_01.bin" into messageTexID; fatal when it does not load.
void readMessageE();
// One glyph as drawMessageE placed it (for the tests): the character drawn (the
// ligatures as '#' and '_'), its left x, bottom y and width.
struct MESSAGE_GLYPH {
    char c;
    int x, y, w;
};
// Draws an English page: x >= 0 a left offset (justified lines, typing with a
// cursor in typing mode), x < 0 every line centred; y the bottom of the first
// line. Codes 0..2 draw nothing, 3 is a wait page. `placed` (may be null)
// receives the glyphs drawn.
void drawMessageE(const char* page, int x, int y, std::vector<MESSAGE_GLYPH>* placed = nullptr);

// Pre-rendered pages (region 'J'): pages shown over each picture of a mid
// (row 0) and ending (row 1) sequence, pre-round pages per fighter and
// episode, and where each speaker's name plate lies in "charname.bin".
extern const int8_t demoMessage[2][13][3];
extern const int8_t preRoundMessage[13][8];
struct STORY_NAME {
    int32_t u, v;
    uint8_t cells;
};
enum { STORY_NAME_COUNT = 21, STORY_NAME_SEPARATOR = 20 };
extern const STORY_NAME storyName[STORY_NAME_COUNT];
// The per-page tables of the pre-rendered pages, content of story mode (empty
// until its pages land): characters on each of the three lines of up to 7
// pages per fighter and episode; the same for up to 16 pages of each mid and
// ending sequence; the speaker of each page per fighter and part (episodes
// 1..8, mid, end) as an index into storyName, -1 none.
extern int8_t messageString[13][8][7][3];
extern int8_t demoMesString[2][13][16][3];
extern int8_t nameDispMes[13][10][16];
// Scenes of the episode's page scene, of the mid or end sequence and of the
// name plates "charname.bin".
extern int32_t storyTexID, demoTexID, nameTexID;

// Draws a pre-rendered page (region 'J') of the story player `pl`: mode 0 the
// episode dialogue, 1 the mid sequence, 2 the ending. Each character cell opens
// from its middle in four steps, one cell every two frames; a mid or ending
// page past the sequence's last, or an episode page past the table's seven, is
// a wait page. `cells` (may be null) receives the number of cells drawn.
void drawMessageJ(PL_DATA* pl, int mode, int page, int* cells = nullptr);

struct PL_DATA;
// The all-clear ending of the winner and the staff roll; each returns when done.
void normalEnding(PL_DATA* winner);
void staffRoll(PL_DATA* winner);
