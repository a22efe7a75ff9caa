// The top band of the match screen: each fighter's face with its frame and
// tints, the name beside it, the round-win marks on both sides of the timer, the
// timer, the divider lines, and in a one-human game the win streak and the
// running clear time.
#include <algorithm>

#include "game/Attend.h"
#include "game/Plsel.h"
#include "game/dispCells.h"
#include "game/dispWork.h"
#include "game/mother.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// Resets the whole sprite first, so it must run before dispRect, dispSideRect and dispTexels,
// whose results it would otherwise wipe out.
void bandInit(DISP_SPRITE* s, int priority, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) {
    *s = DISP_SPRITE{};
    s->priority = priority;
    dispColour(s, r, g, b);
}

// The newest won mark's colour step and its limits.
constexpr int kMarkStep = 32;

uint8_t clampByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// True throughout playFlag 2. In playFlag 3 it turns true once prePlayFlag is no longer 3 or
// either fighter has PL_ST_UNTARGET set; in other phases it is false.
bool bandRoundOverPhase() {
    if (playFlag == 2) return true;
    if (playFlag != 3) return false;
    return attentionWork.prePlayFlag != 3 || ((pl1data.status | pl2data.status) & PL_ST_UNTARGET) != 0;
}

}  // namespace

void dispBandBuild(GAME_DISP* w) {
    const float W = float(w->layoutW), H = float(w->layoutH);
    // Halved as an integer, so an odd width still gives a whole pixel position.
    const float mid = float(w->layoutW / 2);

    for (int side = 0; side < 2; ++side) {
        DISP_SIDE& s = w->side[side];
        // Lower priorities lie in front: the face at 129 covers the tints at 130, which cover the
        // frame at 131.
        bandInit(&s.face, 129);
        dispSideRect(w, &s.face, side, 2, H - 27, 54, 25);
        dispTexels(&s.face, dispcell::FACE_PICTURE);
        bandInit(&s.faceFrame, 131);
        dispSideRect(w, &s.faceFrame, side, 2, H - 47, 48, 45);
        dispTexels(&s.faceFrame, dispcell::FACE_FRAME);
        bandInit(&s.faceTintUpper, 130, 63, 0, 63);
        dispSideRect(w, &s.faceTintUpper, side, 2, H - 47, 35, 23);
        dispTexels(&s.faceTintUpper, dispcell::FACE_TINT_UPPER);
        bandInit(&s.faceTintLower, 130, 0, 0, 127);
        dispSideRect(w, &s.faceTintLower, side, 2, H - 27, 46, 25);
        dispTexels(&s.faceTintLower, dispcell::FACE_TINT_LOWER);

        bandInit(&s.streakIcon, 127);
        dispRect(&s.streakIcon, side == 0 ? 54 : W - 86, H - 16, 16, 12);
        dispTexels(&s.streakIcon, dispcell::STREAK_ICON);
        for (int k = 0; k < 2; ++k) {
            bandInit(&s.streakNum[k], 127);
            // The digits are not mirrored: they stand at 70 and 78 on the left, at W - 70 and W -
            // 62 on the right, so tens and units read left to right right after the icon on both
            // sides.
            dispRect(&s.streakNum[k], side == 0 ? float(70 + 8 * k) : W - float(70 - 8 * k), H - 16, 8, 12);
            dispTexels(&s.streakNum[k], dispcell::fontDigit(0));
        }
        // A streak is kept within two digits.
        PL_DATA* pl = dispPlayer(side);
        // This changes the player's record itself, not just the number shown.
        if (pl->winStreak > 99) pl->winStreak = 99;
        // Starting from 0 means that a side which already has rounds won differs at the first
        // dispMarksFrame and gets its newest mark pulsing.
        s.roundsLast = 0;
        s.markStep[0] = s.markStep[1] = s.markStep[2] = 0;
        s.nameShown = 0;
    }

    // The timer: two halves of one frame, its tint, two digits.
    for (int k = 0; k < 2; ++k) {
        bandInit(&w->timerFrame[k], 128);
        bandInit(&w->timerTint[k], 128, 63, 0, 63);
        if (k == 0) {
            dispRect(&w->timerFrame[k], mid - 24, H - 28, 24, 26);
            dispRect(&w->timerTint[k], mid - 24, H - 28, 24, 26);
        } else {
            // The negative width runs from mid + 24 back to mid, which mirrors the left half's
            // cell.
            dispRect(&w->timerFrame[k], mid + 24, H - 28, -24, 26);
            dispRect(&w->timerTint[k], mid + 24, H - 28, -24, 26);
        }
        dispTexels(&w->timerFrame[k], dispcell::TIMER_FRAME);
        dispTexels(&w->timerTint[k], dispcell::TIMER_TINT);
        bandInit(&w->timerNum[k], 127);
        // The digits are 20 wide but only 18 apart, so their cells overlap by two pixels.
        dispRect(&w->timerNum[k], k == 0 ? mid - 19 : mid - 1, H - 33, 20, 32);
        dispTexels(&w->timerNum[k], dispcell::timerGlyph(9));
    }
    bandInit(&w->dividerLight, 129, 248, 248, 248);
    dispRect(&w->dividerLight, 50, H - 17, W - 100, 1);
    bandInit(&w->dividerDark, 129, 32, 32, 32);
    dispRect(&w->dividerDark, 50, H - 18, W - 100, 1);

    // The round-win marks: as many as the rounds to win (versus or against the
    // computer), 13 apart for up to 3, 10 apart for 4 or 5; kept within the five
    // slots whatever the settings say.
    const bool versus = pl1data.controller == 0 && pl2data.controller == 0;
    // The upper limit also protects the mark arrays, since dispMarksFrame uses markCount as its
    // loop bound.
    w->markCount = std::clamp<int>(versus ? systemRam.vsHuman : systemRam.vsCpu, 1, DISP_MARK_SLOTS);
    const bool close = w->markCount > 3;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < DISP_MARK_SLOTS; ++i) {
            // Distance from the middle to the mark's outer edge, slot 0 being nearest the timer:
            // 39, 52, 65 in the wide spacing, 35, 45, 55, 65, 75 in the close one. All five slots
            // are laid out, whatever markCount is.
            const float off = close ? float(10 * i + 35) : float(13 * i + 39);
            DISP_SIDE& s = w->side[side];
            bandInit(&s.emptyMark[i], 127);
            // Black stands for a round not won; dispMarksFrame later colours the mark.
            bandInit(&s.wonMark[i], 127, 0, 0, 0);
            if (side == 0) {
                dispRect(&s.emptyMark[i], mid - off, H - 28, 20, 9);
                dispRect(&s.wonMark[i], mid - off, H - 28, 20, 9);
            } else {
                dispRect(&s.emptyMark[i], mid + off, H - 28, -20, 9);
                dispRect(&s.wonMark[i], mid + off, H - 28, -20, 9);
            }
            dispTexels(&s.emptyMark[i], dispcell::MARK_EMPTY);
            dispTexels(&s.wonMark[i], dispcell::MARK_WON);
        }

    // The clear time: kept only when exactly one side is a person and the game is
    // not in debug mode, on the person's side of the timer.
    const bool oneHuman = (pl1data.controller == 0) != (pl2data.controller == 0);
    w->clearEnabled = oneHuman && !debugFlag ? 1 : 0;
    // Cells 0 to 7 take 64 pixels, so the row ends 28 short of the middle on the left and begins
    // 28 past it on the right.
    const float x0 = pl1data.controller == 0 ? mid - 92 : mid + 28;
    for (int k = 0; k < DISP_CLEAR_CELLS; ++k) {
        bandInit(&w->clearCell[k], 127);
        dispRect(&w->clearCell[k], x0 + float(8 * k), H - 16, 8, 12);
        // Cells 2 and 5 get their separators only here; dispClearTimeFrame rewrites just the six
        // digit cells.
        dispTexels(&w->clearCell[k], dispcell::fontDigit(k == 2 || k == 5 ? dispcell::FONT_DIGIT_SEPARATOR : 0));
    }
}

void dispName(GAME_DISP* w, int side) {
    DISP_SIDE& s = w->side[side];
    // Cleared first, so that each early return below leaves the name marked as not shown; it
    // becomes 1 only after the text is drawn.
    s.nameShown = 0;
    if (teachFlag || !dispFlag) return;
    const PL_DATA* pl = dispPlayer(side);
    bool shown = false;
    switch (pl->condition) {
    case COND_FIRSTSTART:
    case COND_NOWPLAYING:
    case COND_CONTSTART:
        shown = true;
        break;
    case COND_CONTINUE:
        // While continuing, the name stays during the countdown (cntCount at 0 or more), in the
        // round-over phase with gameFlag -1, or when both sides have controller 1 in playFlag 3
        // with cntCount at -1.
        shown = cntCount >= 0 || (gameFlag == -1 && bandRoundOverPhase()) ||
                (pl1data.controller == 1 && pl2data.controller == 1 && playFlag == 3 && cntCount == -1);
        break;
    case COND_NOTPLAYING:
        shown = !(attentionWork.gameOverTime[side] > 1);
        break;
    default:
        break;
    }
    // The bound on fighter keeps the index into profile below valid.
    if (!shown || pl->fighter >= FIGHTER_NUM) return;
    const int gw = ascNormalSize;
    const int gh = gw * maskSizeRate[0] / maskSizeRate[1];
    ascDispSize[0] = gw;
    ascDispSize[1] = gh;
    ascKind = 0;
    ascPriority = 127;
    const uint8_t top[4] = {20, 20, 255, 255}, autoTop[4] = {255, 0, 0, 255};
    for (int k = 0; k < 4; ++k) {
        // Corners 0 and 1 are white and the other two blue, or red when ctrlMode is set, so the
        // name shows a colour gradient.
        const uint8_t* c = k < 2 ? nullptr : (pl->ctrlMode ? autoTop : top);
        for (int b = 0; b < 4; ++b) ascColor[k][b] = c ? c[b] : 255;
    }
    ascPosition[1] = float(w->layoutH - (gh + 19));
    const char* name = profile[pl->fighter][0];
    if (side == 0) {
        ascPosition[0] = 50;
        pstr(name);
    } else {
        ascPosition[0] = float(w->layoutW - gw - 50);
        pstrR(name);
    }
    s.nameShown = 1;
}

void dispTimerFrame(GAME_DISP* w) {
    const int frames = gameTime * 60;
    // The timer shows the percentage left, not seconds: with gameTime 40 there are 2400 frames,
    // and a gameTimer of 1200 shows 50. A gameTime of zero or less gives 0 without dividing.
    int p = frames > 0 ? gameTimer * 100 / frames : 0;
    if (p < 0) p = 0;
    // A full timer gives 100, which does not fit two digits, so it is shown as 99.
    if (p > 99) {
        dispTexels(&w->timerNum[0], dispcell::timerGlyph(9));
        dispTexels(&w->timerNum[1], dispcell::timerGlyph(9));
        return;
    }
    const int tens = p / 10, units = p % 10;
    if (p <= 10) {
        dispTexels(&w->timerNum[0], dispcell::timerLowGlyph(tens));
        dispTexels(&w->timerNum[1], dispcell::timerLowGlyph(units));
        for (DISP_SPRITE& d : w->timerNum) {
            // Bit 1 of the clock changes every two ticks, so the digits blink white and red from
            // 10 percent down.
            if (tsSysTime & 2)
                dispColour(&d, 255, 255, 255);
            else
                dispColour(&d, 255, 0, 0);
        }
    } else {
        dispTexels(&w->timerNum[0], dispcell::timerGlyph(tens));
        dispTexels(&w->timerNum[1], dispcell::timerGlyph(units));
    }
}

void dispClearTimeFrame(GAME_DISP* w) {
    if (!w->clearEnabled) return;
    bool humanPlaying = false;
    for (int side = 0; side < 2; ++side) {
        const PL_DATA* pl = dispPlayer(side);
        if (pl->controller == 0 && pl->condition == COND_NOWPLAYING) humanPlaying = true;
    }
    // With no person playing, the cells keep the digits last written.
    if (!humanPlaying) return;
    // The penalty flag is a bit inside the timer and must be masked off before the value is used
    // as a frame count.
    const uint32_t t = playTimer & ~PLAY_TIMER_PENALTY;
    int cell[6];
    if (t >= PLAY_TIMER_MAX) {
        // Also writes the limit back, so the timer itself is held at the maximum, not just its
        // display.
        playTimer = PLAY_TIMER_MAX;
        const int top[6] = {9, 9, 5, 9, 9, 9};
        std::copy(top, top + 6, cell);
    } else {
        // Sixty frames make a second: 3600 are a minute and 6 a tenth. For t = 5000 the digits
        // come out as 0 1, 2 3, 3 3, that is 1 minute 23.33 seconds.
        cell[0] = int(t / 36000 % 10);
        cell[1] = int(t / 3600 % 10);
        cell[2] = int(t / 600 % 6);
        cell[3] = int(t / 60 % 10);
        cell[4] = int(t / 6 % 10);
        // The penalty shows as one hundredth more (a 9 becomes the separator).
        cell[5] = int(t * 100 / 60 % 10) + ((playTimer & PLAY_TIMER_PENALTY) ? 1 : 0);
    }
    const int at[6] = {0, 1, 3, 4, 6, 7};
    for (int k = 0; k < 6; ++k) dispTexels(&w->clearCell[at[k]], dispcell::fontDigit(cell[k]));
}

void dispMarksFrame(GAME_DISP* w) {
    for (int side = 0; side < 2; ++side) {
        DISP_SIDE& s = w->side[side];
        const int rounds = dispPlayer(side)->roundsWon;
        const int won = std::min(rounds, int(w->markCount));
        // While roundsLast lags behind, the step is set to +32 again each frame, so the newest
        // mark climbs to white and stays there. The way down to red begins once dispMarksDone has
        // caught up.
        if (rounds != s.roundsLast) s.markStep[0] = s.markStep[1] = s.markStep[2] = kMarkStep;
        for (int i = 0; i < won - 1; ++i) dispColour(&s.wonMark[i], 255, 0, 0);
        if (won > 0 && s.markStep[1] != 0) {
            // The newest won mark pulses between white and red.
            DISP_SPRITE& m = s.wonMark[won - 1];
            for (auto& corner : m.rgba) {
                // From black, +32 reaches 255 on the eighth frame through the clamp (224 + 32).
                // Then green and blue fall for eight frames to 0 while red stays at 255, which
                // makes the mark red.
                for (int ch = 0; ch < 3; ++ch) corner[ch] = clampByte(corner[ch] + s.markStep[ch]);
                corner[3] = 255;
            }
            const int green = m.rgba[0][1];
            if (green >= 255) {
                s.markStep[0] = 0;
                s.markStep[1] = s.markStep[2] = -kMarkStep;
            } else if (green <= 0) {
                // In playFlag -1 the pulse ends at its red point: with all steps 0 the test above
                // skips the mark until the round count changes.
                const int8_t step = playFlag == -1 ? 0 : kMarkStep;
                s.markStep[0] = s.markStep[1] = s.markStep[2] = step;
            }
        }
        // Also darkens marks again when the count goes back down; the max keeps a negative count
        // from indexing before slot 0.
        for (int i = std::max(won, 0); i < w->markCount; ++i) dispColour(&s.wonMark[i], 0, 0, 0);
    }
}

// Has to run after dispMarksFrame has seen a new count: called between the change and that frame,
// it would hide the difference and the pulse would not start.
void dispMarksDone(GAME_DISP* w) {
    for (int side = 0; side < 2; ++side) w->side[side].roundsLast = dispPlayer(side)->roundsWon;
}
