// The text forms of some notices: CONTINUE with its seconds, GAME OVER and
// CANNOT JOIN for a 512-wide layout, and region 'A''s lines under the continue
// screen. All through the sprite font's text output.
#include <cstring>

#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Attend.h"
#include "game/mother.h"
#include "runtime/Ascii.h"
#include "runtime/sysram.h"
#include "state/records.h"

namespace {

// The height is the normal size scaled by maskSizeRate[0] / maskSizeRate[1]; a zero divisor falls
// back to a square cell. The cursor sums below read ascDispSize, so the cell must be set before
// them.
void normalCell() {
    ascDispSize[0] = ascNormalSize;
    ascDispSize[1] = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    ascKind = 0;
}

void textColour(uint8_t r, uint8_t g, uint8_t b) {
    for (auto& c : ascColor) {
        c[0] = r;
        c[1] = g;
        c[2] = b;
        c[3] = 255;
    }
}

int textSideOf(const PL_DATA* pl) { return pl->side ? 1 : 0; }
PL_DATA* otherSide(const PL_DATA* pl) { return textSideOf(pl) ? &pl1data : &pl2data; }

// The side's credit index: its own counters with cabinet 'I', else the shared ones.
int textCreditIndex(int side) { return systemRam.cabinet == 'I' ? side : 0; }
// Coin prices are packed in nibbles: the continue price in the low one, the start price in the
// high one, so a coinStart of 0x21 gives 2.
int coinsToContinue() { return systemRam.continueSet & 0x0f; }
int coinsToStart(int ci) { return systemRam.coinStart[ci] >> 4; }

// The cursor for a side's line on the notice rows: right-aligned towards the
// screen's middle for side 0, from the 24th cell for side 1.
void sideCursor(int side, float y) {
    // Uses the cell width at the time of the call; a later change of width does not move the
    // starting point.
    const int w = ascDispSize[0];
    ascPosition[0] = side == 0 ? float(windowSizeX - 25 * w) : float(24 * w);
    ascPosition[1] = y;
}

}  // namespace

// Sets its colour but not its cell, so it prints at whatever size is current. On side 0 the
// trailing blank reserves a cell, and stepping back one cell puts the digit there; a count of 599
// shows 9.
void drawContinueCount(PL_DATA* pl) {
    textColour(255, 255, 255);
    const int side = textSideOf(pl);
    sideCursor(side, float(windowSizeY - 2 * ascDispSize[1] - 7));
    if (side == 0) {
        pstrR("CONTINUE ");
        ascPosition[0] -= float(ascDispSize[0]);
    } else {
        pstr("CONTINUE");
    }
    pdec(pl->continueCount / 60);
}

void drawGameOver(PL_DATA* pl) {
    textColour(255, 255, 255);
    const int side = textSideOf(pl);
    sideCursor(side, float(windowSizeY - 2 * ascDispSize[1] - 7));
    if (side == 0)
        pstrR("GAME OVER");
    else
        pstr("GAME OVER");
}

// Blinks by drawing nothing in every odd slot of attentionTime. The cell is reset first because
// the width of 9 set below stays in ascDispSize after the call.
void drawMessage(PL_DATA* pl, const char* text) {
    if ((attentionWork.attentionTime / ATTENTION_SLOT_FRAMES) & 1) return;
    normalCell();
    for (int k = 0; k < 4; ++k) {
        ascColor[k][0] = 255;
        ascColor[k][1] = k < 2 ? 0 : 255;
        ascColor[k][2] = k < 2 ? 0 : 255;
        ascColor[k][3] = 255;
    }
    const int side = textSideOf(pl);
    sideCursor(side, float(windowSizeY - ascDispSize[1] - 1));
    if (side == 0) {
        if (text[0] == 'I') ascDispSize[0] = 9;
        pstrR(text);
    } else {
        pstr(text);
    }
    // The underline under exactly the printed text.
    const float right = ascPosition[0];
    // The cursor stands at the text's right end after either print call, so the left end is found
    // by counting back: 11 characters 9 wide give a line of 99.
    const float left = right - float(std::strlen(text)) * float(ascDispSize[0]);
    const float y = ascPosition[1] - 1.0f;
    const float line[2][2] = {{left, y}, {right, y}};
    const uint8_t colour[4] = {255, 63, 63, 255};
    NgrTextureID(-1);
    NgruDraw2DLine(line, 1, colour, nullptr);
}

// Prints one player's line with the cell, colour and priority set by drawContinueExplain. Side 0
// takes row 9, side 1 row 8.
void addCntExplain(PL_DATA* pl) {
    const int side = textSideOf(pl);
    const int ci = textCreditIndex(side);
    const bool cont = pl->condition == COND_CONTINUE;
    const int w = ascDispSize[0];
    ascPosition[1] = float((9 - side) * ascDispSize[1]);
    // A true result selects the PUSH START line, just as free play does; the second argument is 1
    // for a continue and 0 for a start.
    if (freePlayFlag || motherCheckNeedCoin(side, cont ? 1 : 0)) {
        pstrC(cont ? " P PUSH START BUTTON TO CONTINUE" : " P PUSH START BUTTON TO START   ");
    } else {
        // INSERT shows the full price, ADD what is left of it: a price of 3 with 1 coin in shows
        // 2.
        const int needed = cont ? coinsToContinue() : coinsToStart(ci);
        if (motherCredit(ci) == 0 && motherResCoin(ci) == 0) {
            pstrC(cont ? " P INSERT    COIN(S) TO CONTINUE" : " P INSERT    COIN(S) TO START   ");
            ascPosition[0] += float(-22 * w + 4);
            pdec(needed);
        } else {
            pstrC(cont ? " P ADD       COIN(S) TO CONTINUE" : " P ADD       COIN(S) TO START   ");
            ascPosition[0] -= float(23 * w);
            pdec(needed - motherResCoin(ci));
        }
        // Printing the number moved the cursor; 32 centred blanks bring it back to the line's end.
        pstrC("                                ");
    }
    // Each line is padded to 32 characters, so 32 cells back is its leading blank, where the
    // player number goes. Changing a text's length shifts it.
    ascPosition[0] -= float(32 * w);
    pdec(side + 1);
}

void drawContinueExplain(PL_DATA* pl) {
    normalCell();
    textColour(255, 255, 255);
    ascPriority = 3;
    const int w = ascDispSize[0], h = ascDispSize[1];
    if (systemRam.cabinet == 'E') {
        ascPosition[1] = float(8 * h);
        if (motherCheckNeedCoin(textSideOf(pl), 1) || freePlayFlag) {
            pstrC("PUSH START BUTTON TO CONTINUE");
        } else if (motherCredit(0) == 0 && motherResCoin(0) == 0) {
            pstrC("INSERT   COIN(S) TO CONTINUE");
            // Both texts have 21 characters from the middle of their three-blank gap to the end,
            // so the same step back serves INSERT and ADD.
            ascPosition[0] -= float(21 * w);
            pdec(coinsToContinue());
        } else {
            pstrC("ADD   COIN(S) TO CONTINUE");
            ascPosition[0] -= float(21 * w);
            pdec(coinsToContinue() - motherResCoin(0));
        }
    } else {
        addCntExplain(pl);
        addCntExplain(otherSide(pl));
    }
    ascPosition[1] = float(6 * h);
    pstrC("BEFORE TIMER REACHES \"0\"");
    ascPosition[1] = float(4 * h);
    pstrC("TIMER  ");
    // Back onto the second of the two trailing blanks, where the count is printed.
    ascPosition[0] -= float(w);
    pdec(pl->continueCount / int(CONTINUE_DIGIT_FRAMES));
}
