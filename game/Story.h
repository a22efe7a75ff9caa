// Story mode.
#pragma once

#include <cstdint>
#include <vector>

#include "state/world.h"

#include "game/mother.h"
#include "state/records.h"

// Which story scene belongs to the coming moment: 0 the episode dialogue, 1 the
// mid-story pictures (before the match, or after the won match of fighters 5, 6
// and 10), 2 the ending pictures, 3 not a one-person game against the CPU or
// already shown, 4 no scene (story mode off, or fighter 0's episodes).
int32_t checkInsertDemo();

// The story scenes of a match (type 53, major 126). Created at the top of every
// match, it runs one phase per release of the match and locks itself after
// each: A the sequence before the match and the episode's dialogue assets, B
// the pre-round dialogue, C the post-match dialogue, D the clean-up, E the
// sequence after the match.
void storyDemoTask(void* work);

// The debug story tester (nothing starts it): plays one story cycle of a chosen
// fighter and episode in either region; 1 on leaving.
int storyCheck();

// Parts of a fighter's story: episodes 1..8 (0..7), then the mid and the end.
enum { STORY_PARTS = 10, STORY_MID = 8, STORY_END = 9 };
// The page scene of each fighter and part ("p2e1a.bin", "p2mid.bin"; the
// fighter digit is the fighter number + 1 in hex) and the texture set of an
// episode's later pages ("p2e1b.bin"); null: none.
extern const char* const messageFile1[FIGHTER_NUM][STORY_PARTS];
extern const char* const messageFile2[FIGHTER_NUM][EPISODE_NUM];
// The picture sets of the mid and ending sequences ("p2midp.bin", "p2endp.bin").
extern const char* const pictureFile[FIGHTER_NUM][2];
// The English page lists (storyeng.cpp): per fighter and part, entries that are
// pages or the codes below, ended by null.
extern const char* const* messageE[FIGHTER_NUM][STORY_PARTS];
// The time-skip caption lines of the endings of fighters 8 and 10.
extern const char* const timeSkipLine[2];

// Letterbox bars: the lower edge of the top bar and the upper edge of the
// bottom bar at rest (59 in region 'J', else 63), and where they are now.
enum { BAR_TOP_TARGET = 224, BAR_BOTTOM_TARGET_J = 59, BAR_BOTTOM_TARGET = 63, BAR_PRIORITY = 63 };
extern int32_t targetHeight[2];
extern int32_t storyBarY, storyBarY2;
// One step of a bar edge toward its target: the distance over `div`, taken to
// the whole unit away from zero, so the edge lands exactly on the target.
int32_t barStep(int32_t edge, int32_t target, float div);
// Both bars, opaque black, across the screen (the top one above y, the bottom
// one below y2).
void drawStoryBars(int32_t y, int32_t y2, int priority);
// The texture set holding the episode's later pages (region 'J'), -1 none.
extern int32_t storyPageSet;

// ---- picture sequences (storyPicture.cpp) --------------------------------------------
// Plays the mid (kind 1) or ending (kind 2) sequence of the story player `pl`;
// any other kind returns at once. Leaves storyDemoTime 0 and, before a match,
// the side's preDemoFlag set.
void pictureDemo(PL_DATA* pl, int32_t kind);
// Music per fighter: the mid tune, the ending tune, the second ending tune (-1 none).
extern const int8_t demoSound[FIGHTER_NUM][3];
// The ending's fade: colour, starting level (256 opaque black that only a
// fighter's own moment lowers), the event picture whose end fades out and
// back in (255 none), random white flashes, a black picture after the fade.
struct DEMO_FADE {
    uint8_t rgb[4];
    int16_t level;
    uint8_t eventPicture;
    uint8_t flash;
    uint8_t blackout;
};
extern const DEMO_FADE demoFade[FIGHTER_NUM];
// The working state of the running sequence: page, picture (0..2), open (until
// ended or skipped), fade level (0 clear .. 255 opaque, 256 opaque too) and
// step, the event fade's hold, wait-for-fade, whether the late tune started,
// the music countdown, the pictures' colour and the frame counters.
struct PICTURE_WORK {
    int32_t page = 0, picture = 0;
    int32_t musicCount = 0;
    int32_t frames = 0, ownFrames = 0;
    int16_t level = 0;
    int16_t hold = 47;
    int8_t step = 0;
    bool open = true;
    bool waitFade = false, secondStarted = true;
    uint8_t colour[4] = {255, 255, 255, 255};
};
static_assert(sizeof(PICTURE_WORK) == 32, "no padding: the reset puts back every byte");
extern PICTURE_WORK pictureWork;
// The placeholder scene "black.bin" the picture's tiles are copied over, and
// the picture set.
extern int32_t dammyTexID, pictureSet;

// ---- dialogue pages (storyMessage.cpp) ---------------------------------------------
// Page state shared by the two renderers and their callers. A caller starts a
// page with storyDemoTime = 1, nextMessage = 0 and storyDemoTime2 = 0 (first
// page of a dialogue) or 6 (later pages), then calls the renderer every frame;
// a key while nextMessage is 0 fills the page (storyDemoTime = its length), a
// key or nextMessage > 150 afterwards goes to the next page.
// storyDemoTime (state/world.h): 0 plain mode; else characters revealed + 1.
extern int32_t storyDemoTime2;  // frames since the page started; nothing shows before 15
extern uint32_t nextMessage;    // 0 while typing; frames since the page finished
// talkPlID (state/world.h): the side that talks in the running story scene.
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
