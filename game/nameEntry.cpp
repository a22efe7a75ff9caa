// Name entry after a cleared game: the place the clear time takes, the timed
// screen of three initials, and the table's save.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "effect/Emctrl.h"
#include "game/Clrdemo.h"
#include "game/Ranking.h"
#include "game/demo.h"
#include "game/frontQuad.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/fatal.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"

// Lets a winner whose clear time earns a ranking place enter three initials, then stores and saves
// them. nameEntry inserts a blank row first, then loops once a frame: nameEntryStep advances the
// NAME_ENTRY state from the winner's pad, and drawEntry shows it. The step function keeps its
// state in NAME_ENTRY, where pos is the slot being filled and cursor an index into this set.
// Besides letters the set holds a delete and an end entry, which are chosen like characters but
// must not stay in the finished name.
const char nameEntrySet[NAME_SET_COUNT + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789? \\[";

namespace {

constexpr int kCloseFrames = 45;  // after the entry closes, before the fade-out
constexpr int kFadeFrames = 30;
// The low byte 0x14 is the 20-frame delay and the high byte 5 the repeat interval.
constexpr int kLeverRate = 0x514;  // first repeat after 20 frames, then every 5

// A character outside the set falls back to index 0, the letter A.
int indexOf(char c) {
    for (int i = 0; i < NAME_SET_COUNT; ++i)
        if (nameEntrySet[i] == c) return i;
    return 0;
}

// Delete is skipped in the first slot, where there is nothing to remove. Once all three slots are
// filled (pos 3), wrapping goes to NAME_SET_DELETE instead of 0, so letters can't be reached and
// pos can't grow past 3.
void cursorForward(NAME_ENTRY* e) {
    ++e->cursor;
    if (e->pos == 0 && e->cursor == NAME_SET_DELETE) ++e->cursor;
    if (e->cursor >= NAME_SET_COUNT) e->cursor = int8_t(e->pos == 3 ? NAME_SET_DELETE : 0);
}

void cursorBackward(NAME_ENTRY* e) {
    // Setting the cursor one past the end lets the decrement below land on the last entry. At pos
    // 3 this happens already at NAME_SET_DELETE, which keeps the cursor out of the letters.
    if (e->cursor == 0 || (e->pos == 3 && e->cursor == NAME_SET_DELETE)) e->cursor = NAME_SET_COUNT;
    --e->cursor;
    if (e->pos == 0 && e->cursor == NAME_SET_DELETE) --e->cursor;
}

}  // namespace

// Returns the first place whose time is beaten, counted from 0. RANK_PLACES means no place, both
// for a time that beats none and for a fighter without a table.
int rankPlace(int fighter, uint32_t time) {
    if (fighter < 0 || fighter >= RANK_FIGHTERS) return RANK_PLACES;
    for (int p = 0; p < RANK_PLACES; ++p)
        if (regRankBeats(time, rankData.entry[fighter][p].time)) return p;
    return RANK_PLACES;
}

void rankInsert(int fighter, int place, const char* name, uint32_t time) {
    if (fighter < 0 || fighter >= RANK_FIGHTERS || place < 0 || place >= RANK_PLACES) return;
    RANK_ENTRY* row = rankData.entry[fighter];
    // Moves rows from the bottom up so that each is copied before it is overwritten; the last row
    // drops out.
    for (int k = RANK_PLACES - 1; k > place; --k) row[k] = row[k - 1];
    RANK_ENTRY& e = row[place];
    std::memset(e.name, 0, sizeof e.name);
    if (name)
        for (int i = 0; i < 3 && name[i]; ++i) e.name[i] = name[i];
    e.time = time;
}

bool nameRefused(const char* name) { return regRankNameRefused(name); }

void nameEntryStart(NAME_ENTRY* e, int place) {
    *e = NAME_ENTRY{};
    e->place = place;
    // Matches cursor 0, so the slot already shows the letter the cursor stands on.
    e->name[0] = 'A';
    e->timer = NAME_ENTRY_FRAMES;
}

// Advances the entry by one frame and returns true when the screen is finished. While a fade runs,
// input and the timer stand still; after closing, the fading frames are counted instead, and the
// 31st ends the screen.
bool nameEntryStep(NAME_ENTRY* e, uint32_t current, uint32_t previous, bool fading) {
    if (fading) {
        if (e->done && ++e->doneFrames > kFadeFrames) return true;
        return false;
    }
    if (!e->done && e->timer > 0) --e->timer;
    // Running out of time and choosing the end entry share this closing path. It runs again every
    // frame until the fade, so its steps must bear repetition; confirmed keeps the sound to one.
    if (e->timer == 0 || e->done) {
        if (!e->confirmed) {
            soundOnSE(SE_SELECT_DECIDE);
            e->confirmed = 1;
        }
        // The slot under the cursor holds whatever the cursor points at, so a delete or end
        // character has to be cut off here. A letter still under the cursor at timeout stays in
        // the name.
        if (e->cursor == NAME_SET_DELETE || e->cursor == NAME_SET_END) e->name[e->pos] = '\0';
        if (nameRefused(e->name)) {
            std::memcpy(e->name, "AAA", 4);
            // Moving pos past the letters matters because the line above runs again next frame:
            // with the cursor on the end entry and pos still 1, it would cut the replacement down
            // to a single A.
            e->pos = 3;
        }
        // done doubles as a frame counter, and the equality test starts the fade-out exactly once.
        if (++e->done == kCloseFrames) goFadeOut(kFadeFrames);
        return false;
    }
    if ((current & FRONT_DECIDE_KEYS) && !(previous & FRONT_DECIDE_KEYS)) {
        if (e->cursor == NAME_SET_END) {
            e->done = 1;
            return false;
        }
        if (e->cursor == NAME_SET_DELETE) {
            if (e->pos > 0) {
                e->name[e->pos] = '\0';
                // The cursor stays on delete so that repeated presses remove further letters. In
                // the first slot delete is not allowed, so the cursor returns to the letter
                // already there.
                if (--e->pos == 0) e->cursor = int8_t(indexOf(e->name[0]));
                soundOnSE(SE_SELECT_DECIDE);
            }
        } else {
            // The cursor keeps its letter for the next slot: deciding B in the first slot shows B
            // in the second. After the third letter it jumps to the end entry, so one more press
            // finishes.
            if (++e->pos == 3) e->cursor = NAME_SET_END;
            soundOnSE(SE_SELECT_DECIDE);
        }
    }
    const uint16_t r = repeatCtrl(current & PAD_LEVER, previous & PAD_LEVER, kLeverRate, &e->repeat);
    // A lever held up or down, diagonals included, does not move the cursor.
    if (!(current & (PAD_UP | PAD_DOWN))) {
        if (r & PAD_RIGHT) {
            cursorForward(e);
            soundOnSE(SE_SELECT_MOVE);
        } else if (r & PAD_LEFT) {
            cursorBackward(e);
            soundOnSE(SE_SELECT_MOVE);
        }
    }
    // Writes the current choice into the name every frame, which is how drawEntry shows it before
    // it is decided.
    e->name[e->pos] = nameEntrySet[e->cursor];
    return false;
}

namespace {

// Four light points running round the cell of the current position, each a
// short gradient trail.
void drawCursor(const NAME_ENTRY& e) {
    // Slots are 24 pixels apart, matching the name drawn from x 176; pos 3 gives 248, just after
    // the third letter.
    const float x0 = float(176 + 24 * std::min<int>(e.pos, 3)), y0 = 89, w = 25, h = 21;
    const float perimeter = 2 * (w + h);
    auto at = [&](float d, float* p) {
        // The double fmod brings negative distances into range as well, which the trails need
        // behind a head near 0. The perimeter is 92, so -2.5 becomes 89.5, a point on the left
        // edge 2.5 below the top.
        d = std::fmod(std::fmod(d, perimeter) + perimeter, perimeter);
        if (d < w) p[0] = x0 + d, p[1] = y0;
        else if (d < w + h) p[0] = x0 + w, p[1] = y0 + (d - w);
        else if (d < 2 * w + h) p[0] = x0 + w - (d - w - h), p[1] = y0 + h;
        else p[0] = x0, p[1] = y0 + h - (d - 2 * w - h);
    };
    NgrTextureID(-1);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(255.0f);
    for (int k = 0; k < 4; ++k) {
        const float head = float(tsSysTime % 1000) * 1.5f + perimeter * float(k) / 4.0f;
        for (int s = 0; s < 4; ++s) {
            float line[2][2];
            at(head - float(s) * 2.5f, line[0]);
            at(head - float(s + 1) * 2.5f, line[1]);
            // Each segment starts at the alpha where the one before it ended: 255 to 195, 195 to
            // 135, down to 15 at the tail.
            const uint8_t ends[2][4] = {{255, 255, 220, uint8_t(255 - 60 * s)}, {255, 200, 90, uint8_t(195 - 60 * s)}};
            const float uv[2][2] = {};
            NgruDraw2DGradLine(line, 125, ends, uv);
        }
    }
    NgrAlphaBlendingMode(0);
}

void drawEntry(const PL_DATA* pl, const NAME_ENTRY& e) {
    drawStartBg();
    // 296 is the width of both title pieces, 256 and 40. On a 640-wide window the margin is 172,
    // and the second piece starts at 428, right where the first ends.
    const int margin = (windowSizeX - 296) / 2;
    NgrTextureID(NgrGetSceneTextureID(rankingSceneID | 2002));
    frontQuad::quad(float(margin), 200, 256, 24, 126, frontQuad::kWhite, 0, 24, 256, 24);
    frontQuad::quad(float(windowSizeX - margin - 40), 200, 40, 24, 126, frontQuad::kWhite, 0, 48, 40, 24);
    NgrTextureID(NgrGetSceneTextureID(rankingSceneID | 2001));
    frontQuad::quad(float((windowSizeX - 35) / 2), 74, 35, 10, 126, frontQuad::kWhite, 72, 100, 35, 10);
    // Capped at 99 because only two digits are drawn.
    const int seconds = std::min(99, e.timer / 60);
    drawNumber(seconds / 10, float(windowSizeX / 2 - 13), 53);
    drawNumber(seconds % 10, float(windowSizeX / 2), 53);
    const uint8_t green[4] = {0, 191, 74, 255};
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(127.0f);
    NgrTextureID(NgrGetSceneTextureID(rankingSceneID | 2002));
    frontQuad::quad(0, 88, 40, 16, 126, green, 0, 72, 40, 16);
    NgrTextureID(-1);
    const float line[2][2] = {{40, 89}, {float(windowSizeX), 89}};
    const uint8_t ends[2][4] = {{0, 191, 74, 255}, {0, 191, 74, 255}};
    const float uv[2][2] = {};
    NgruDraw2DGradLine(line, 126, ends, uv);
    NgrAlphaBlendingMode(0);
    drawRank(e.place + 1, 126, 90);
    drawRankAscii(e.name, 176, 90);
    drawClearTime(uint32_t(pl->savedPlayTime), 280, 90);
    if (!e.done) drawCursor(e);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(255.0f);
    drawFace(pl->fighter, 32, 89);
    NgrAlphaBlendingMode(0);
    drawName(pl->fighter, 20, 66);
    drawNumber((pl->side & 1) + 1, 20, 151);
    drawRankAscii("P", 32, 151);
}

}  // namespace

// Does nothing without a winner, in story mode, or when the time earns no place. Otherwise it
// blocks until the entry is closed, so it must be called from a process that can wait.
void nameEntry(PL_DATA* winner) {
    if (!winner || storyFlag) return;
    const uint32_t time = uint32_t(winner->savedPlayTime);
    const int place = rankPlace(winner->fighter, time);
    if (place >= RANK_PLACES) return;
    rankInsert(winner->fighter, place, "", time);  // the rows below move down now

    readRankingData();
    readStartBg();
    goFadeIn(kFadeFrames);
    TSNextProcess(1);
    NgrSetTexturePointSample(1);
    ofsPriority = 0;
    NAME_ENTRY e;
    nameEntryStart(&e, place);
    for (;;) {
        const bool side2 = winner->side & 1;
        // Only the winner's own pad is read; the lowest bit of side selects it.
        const uint32_t cur = side2 ? p2Ctrl : p1Ctrl, prev = side2 ? p2CtrlOld : p1CtrlOld;
        const bool fading = TSCountActiveProcess(PROC_FADE_IN) + TSCountActiveProcess(PROC_FADE_OUT) > 0;
        if (nameEntryStep(&e, cur, prev, fading)) break;
        drawEntry(winner, e);
        TSNextProcess(1);
    }
    NgrSetTexturePointSample(0);
    // The fourth slot can hold a delete or end character, so it is cleared before the name goes
    // into the table row reserved above.
    e.name[3] = '\0';
    RANK_ENTRY& entry = rankData.entry[winner->fighter][place];
    std::memcpy(entry.name, e.name, sizeof entry.name);
    entry.time = time;
    // The new table stays in memory when the save fails.
    if (regSaveRanking() != 0)
        reportToUser("ks3030: the ranking could not be saved; the new initials are lost at exit");
    haikeiEffectReset();
    releaseReplaceTexture();
    initAscii();
    EMInitCommon();
    TSNextProcess(30);
}
