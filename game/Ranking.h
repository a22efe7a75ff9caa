// The ranking: the table's loading, the attract sequence's ranking screen, the
// ranking font's drawing routines (shared by name entry and the ending) and
// name entry after a cleared game.
#pragma once

#include <cstdint>

#include "runtime/reg.h"

struct PL_DATA;

// ---- Ranking.cpp ---------------------------------------------------------------------
extern uint8_t rankGroup;        // 0..2: the colour group the next ranking screen shows
extern int32_t rankingSceneID;   // scene of "rankdata.bin"
extern int32_t ofsPriority;      // depth offset of a panel while it fades (-3), else 0
// Puts the ranking screen's state back to program start.
void rankingReset();

// Loads the ranking table (regLoadRanking) and starts with group 0; called once
// when the master sequence starts.
void initRankData();
// Reads ".\BIN\rankdata.bin" into rankingSceneID; fatal when it does not load.
void readRankingData();
// The ranking screen of the next group; returns when it has faded out.
void ranking();

enum { RANK_GROUPS = 3, RANK_PANELS = 5 };
// Fighters of each group in panel order (-1 none) and the groups' colours.
extern const int8_t rankGroupFighter[RANK_GROUPS][RANK_PANELS];
extern const uint8_t rankGroupColour[RANK_GROUPS][3];
// The group of a fighter (0..2).
int rankGroupOf(int fighter);
// y of a fighter's panel base line (by the unlocks of Solen and Zhal).
int rankPanelHeight(int fighter);
// One frame of a fighter's panel t frames after it started; whether it is still
// active (waiting, sliding in or shown). A hidden fighter's panel never is.
int drawCharRank(int fighter, int t);

// The six digits of a clear time: tens of minutes, minutes, tens of seconds,
// seconds, tenths, hundredths (the marker adds one to the hundredths, which
// stay at most 9); 99, 59, 99 from 360000 frames on.
void clearTimeDigits(uint32_t time, int digits[6]);

// Ranking font (texture 2001 of "rankdata.bin"), depth 126 + ofsPriority; y is
// the bottom of the glyphs. A character outside the font is not drawn; the
// string is read for at most `max` characters.
void drawRankAscii(const char* text, float x, float y, int max = 4);
void drawNumber(int digit, float x, float y);
void drawClearTime(uint32_t time, float x, float y);  // MM^SS_CC
void drawRank(int place, float x, float y);            // 1..3 with its suffix
void drawName(int fighter, float x, float y);
void drawFace(int fighter, float x, float y);          // the 96 x 60 portrait

// ---- nameEntry.cpp -----------------------------------------------------------------------
// Where a clear time goes in a fighter's table: 0..2, or 3 when it beats none.
// A shorter time wins; an equal time wins unless it carries the marker and the
// kept one does not.
int rankPlace(int fighter, uint32_t time);
// Moves the fighter's places from `place` down by one and writes the entry there.
void rankInsert(int fighter, int place, const char* name, uint32_t time);

// The entry set: 'A'..'Z', '0'..'9', '?', space, delete, end.
enum { NAME_SET_COUNT = 40, NAME_SET_DELETE = 38, NAME_SET_END = 39, NAME_ENTRY_FRAMES = 1259 };
extern const char nameEntrySet[NAME_SET_COUNT + 1];
// The working state of one name entry.
struct NAME_ENTRY {
    int32_t place;      // 0..2
    char name[5];       // the initials, the choice at pos 3 shown in name[3]; name[4] is always 0
    int8_t pos;         // 0..3
    int8_t cursor;      // index into nameEntrySet
    int32_t timer;      // frames left
    int8_t done;        // 0 entering; frames since it closed
    int8_t doneFrames;  // frames counted while the closing fade runs
    int8_t confirmed;   // the closing sound has played
    int16_t repeat;     // repeatCtrl's counter
};
void nameEntryStart(NAME_ENTRY* e, int place);
// One frame of the entry with the side's pad words; `fading` while a fade runs.
// True when the entry has ended (the closing fade is over).
bool nameEntryStep(NAME_ENTRY* e, uint32_t current, uint32_t previous, bool fading);
// True for initials that are refused ("KKK", "SEX", only spaces, empty).
bool nameRefused(const char* name);

// Name entry of the winner of a cleared game: nothing in a story game or when
// the time beats none of the fighter's three; the table is saved afterwards, a
// failed save reported to the player.
void nameEntry(PL_DATA* winner);
