// The vital and power columns: per side one column of 167 units at the outer edge
// of the screen, the vital hanging from the top and the power gauge rising from
// the bottom, the gauge cap between them; beside it the gauge as a number, the
// attack bonus and, in AUTO mode, the barrier stock.
#include <algorithm>

#include "game/dispCells.h"
#include "game/dispWork.h"
#include "game/mother.h"
#include "player/Hitcheck.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "state/records.h"
#include "state/world.h"

namespace {

constexpr int L = DISP_COLUMN_LENGTH;

const uint8_t kGaugeBottom[4] = {0, 0, 191, 255};
const uint8_t kGaugeTop[4] = {191, 63, 255, 255};
const uint8_t kVitalTop[4] = {0, 191, 0, 255};
const uint8_t kColumnVitalLow[4] = {255, 255, 63, 255};

// Lengths of the record's values, kept within the column.
int32_t lengthOf(int value) { return std::clamp(value, 0, 2000) * L / 2000; }

// A piece whose size changes: side 1 mirrors it about the screen's middle.
void place(const GAME_DISP* w, DISP_SPRITE* s, int side, float x, float y, float width, float h) {
    dispSideRect(w, s, side, x, y, width, h);
}

void columnInit(DISP_SPRITE* s, int priority, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) {
    *s = DISP_SPRITE{};
    s->priority = priority;
    dispColour(s, r, g, b);
}

// The gauge readout's cells at their usual places.
float gaugeCellX(const GAME_DISP* w, int side, int cell) {
    const float W = float(w->layoutW);
    return side == 0 ? float(18 + 12 * cell) : W - float(66 - 12 * cell);
}

// One readout cell at x showing a glyph, or blank (glyph -1).
void setGaugeCell(DISP_SPRITE* s, float x, int glyph) {
    dispRect(s, x, 11, 12, 16);
    if (glyph < 0)
        dispTexels(s, 0, 0, 0, 0);  // blank: a texel rectangle of no size on a clear texel
    else
        dispTexels(s, dispcell::gaugeGlyph(glyph));
}

// The pieces whose lengths follow the drawing cap and the bars' lengths.
void layoutColumn(GAME_DISP* w, int side) {
    DISP_SIDE& s = w->side[side];
    const DISP_COLUMN_STATE& c = s.col;
    const int cap = c.drawCap;
    const int f = std::max(0, cap - 2);
    place(w, &s.gaugeFill, side, 5, 14, 11, float(std::max(0, std::min(c.gaugeLen, cap - 2))));
    place(w, &s.gaugeAbove, side, 5, float(cap + 12), 10, float(std::max(0, c.gaugeLen - cap + 2)));
    place(w, &s.gaugeTrail, side, 5, 14, 11, float(std::max(0, std::min(c.shownGauge, cap - 2))));
    place(w, &s.trailAbove, side, 5, float(cap + 12), 10, float(std::max(0, c.shownGauge - cap + 2)));
    place(w, &s.vitalBar, side, 5, 181, 8, -float(c.vitalLen));
    place(w, &s.vitalTrail, side, 5, 181, 8, -float(L - cap));
    place(w, &s.backLow, side, 2, 11, 17, float(f + 3));
    place(w, &s.backCap, side, 2, float(f + 14), 15, 3);
    place(w, &s.backHigh, side, 2, float(cap + 14), 14, float(170 - cap));
    place(w, &s.frameLow, side, 1, 10, 19, float(f + 4));
    dispTexels(&s.frameLow, dispcell::FRAME_LOW.u, dispcell::FRAME_LOW.v, dispcell::FRAME_LOW.w, float(f + 4));
    place(w, &s.frameCap, side, 1, float(f + 14), 19, 3);
    place(w, &s.frameHigh, side, 1, float(cap + 15), 16, float(std::max(0, 166 - cap)));
}

}  // namespace

void dispColumnBuild(GAME_DISP* w, int side) {
    DISP_SIDE& s = w->side[side];
    const PL_DATA* pl = dispPlayer(side);
    const float W = float(w->layoutW), H = float(w->layoutH);

    DISP_COLUMN_STATE& c = s.col;
    c.gaugeLen = c.shownGauge = lengthOf(pl->gauge);
    c.capLen = c.shownCap = c.capHold = lengthOf(pl->gaugeCap);
    c.vitalLen = L - c.capLen;
    c.drawCap = c.capLen;
    c.lastStatus = pl->status;
    c.lastCap = 1000;
    c.lastVital = pl->vital;
    c.hitDistance = 0.0f;

    columnInit(&s.gaugeFill, 127);
    dispGradient(&s.gaugeFill, kGaugeBottom, kGaugeTop);
    columnInit(&s.gaugeAbove, 128, kGaugeTop[0], kGaugeTop[1], kGaugeTop[2]);
    columnInit(&s.gaugeTrail, 129);
    columnInit(&s.trailAbove, 130);
    columnInit(&s.vitalBar, 127);
    dispGradient(&s.vitalBar, kVitalTop, kColumnVitalLow);
    columnInit(&s.vitalTrail, 128, 255, 0, 0);
    columnInit(&s.backLow, 132, 0, 0, 0);
    columnInit(&s.backCap, 132, 0, 0, 0);
    columnInit(&s.backHigh, 132, 0, 0, 0);
    columnInit(&s.frameLow, 127);
    columnInit(&s.frameCap, 127);
    dispTexels(&s.frameCap, dispcell::FRAME_CAP);
    columnInit(&s.frameHigh, 127);
    dispTexels(&s.frameHigh, dispcell::FRAME_HIGH);
    columnInit(&s.frameTop, 127);
    place(w, &s.frameTop, side, 1, 181, 16, 4);
    dispTexels(&s.frameTop, dispcell::FRAME_TOP);
    columnInit(&s.frameTopEmpty, 126);
    place(w, &s.frameTopEmpty, side, 1, 181, 19, 4);
    dispTexels(&s.frameTopEmpty, dispcell::FRAME_TOP_EMPTY);
    layoutColumn(w, side);

    for (int i = 0; i < 4; ++i) {
        columnInit(&s.gaugeNum[i], 127);
        setGaugeCell(&s.gaugeNum[i], gaugeCellX(w, side, i), -1);
    }
    columnInit(&s.gaugeLabel, 127);
    dispRect(&s.gaugeLabel, side == 0 ? 18 : W - 37, 27, 19, 9);
    dispTexels(&s.gaugeLabel, dispcell::GAUGE_LABEL);
    columnInit(&s.readoutFrame, 131);
    place(w, &s.readoutFrame, side, 18, 10, 56, 27);
    dispTexels(&s.readoutFrame, dispcell::READOUT_FRAME);
    columnInit(&s.readoutShade, 132, 0, 0, 0);
    place(w, &s.readoutShade, side, 18, 10, 56, 27);
    dispTexels(&s.readoutShade, dispcell::READOUT_SHADE);

    for (int i = 0; i < 3; ++i) {
        columnInit(&s.bonusNum[i], 127);
        dispRect(&s.bonusNum[i], side == 0 ? float(5 + 7 * i) : W - float(25 - 7 * i), H - 35, 6, 9);
        dispTexels(&s.bonusNum[i], dispcell::bonusGlyph(0));
    }
    columnInit(&s.bonusLabel, 127);
    dispRect(&s.bonusLabel, side == 0 ? 2 : W - 23, H - 47, 21, 9);
    dispTexels(&s.bonusLabel, dispcell::BONUS_LABEL);

    columnInit(&s.stockLabel, 127);
    dispRect(&s.stockLabel, side == 0 ? 79 : W - 135, 11, 40, 12);
    dispTexels(&s.stockLabel, dispcell::BARRIER_LABEL);
    for (int i = 0; i < 2; ++i) {
        columnInit(&s.stockNum[i], 127);
        dispRect(&s.stockNum[i], side == 0 ? float(119 + 8 * i) : W - float(95 - 8 * i), 11, 8, 12);
        dispTexels(&s.stockNum[i], dispcell::fontDigit(0));
    }
}

void dispColumnFrame(GAME_DISP* w, int side) {
    DISP_SIDE& s = w->side[side];
    DISP_COLUMN_STATE& c = s.col;
    const PL_DATA* pl = dispPlayer(side);

    // 1. The gauge and its white trail, which runs down 2 a frame and fades.
    c.gaugeLen = lengthOf(pl->gauge);
    if (playFlag == 0 || playFlag == -1) c.shownGauge = c.gaugeLen;
    if (c.shownGauge > c.gaugeLen) {
        c.shownGauge -= 2;
        for (uint8_t& byte : s.gaugeTrail.rgba[0]) byte = uint8_t(std::max(0, byte - 4));
        for (int k = 1; k < 4; ++k) std::copy(s.gaugeTrail.rgba[0], s.gaugeTrail.rgba[0] + 4, s.gaugeTrail.rgba[k]);
        for (auto& corner : s.trailAbove.rgba) std::copy(s.gaugeTrail.rgba[0], s.gaugeTrail.rgba[0] + 4, corner);
    } else {
        c.shownGauge = c.gaugeLen;
        dispColour(&s.gaugeTrail, 255, 255, 255);
        dispColour(&s.trailAbove, 255, 255, 255);
    }

    // 2. The cap: the vital bar shrinks at once, the red trail (drawn from the
    // shown cap) waits for the hit reaction to end, then follows 2 a frame.
    c.capLen = lengthOf(pl->gaugeCap);
    c.vitalLen = L - c.capLen;
    c.drawCap = c.capLen;
    if (c.shownCap < c.gaugeLen) {
        if (suddendeath && playFlag != 1) {
            c.shownCap = std::min(c.shownCap + 2, c.gaugeLen);
            c.vitalLen = L - c.shownCap;
        } else {
            c.shownCap = c.gaugeLen;
        }
    }
    if (c.shownCap < c.capLen) {
        const bool hitEnded = (c.lastStatus & PL_ST_BEING_HIT) && !(pl->status & PL_ST_BEING_HIT);
        if (hitEnded || (pl->status & (PL_ST_KO | PL_ST_GUARD))) c.capHold = c.capLen;
        if (c.capHold > c.shownCap) c.shownCap = std::min(c.shownCap + 2, c.capHold);
        c.drawCap = c.shownCap;
    }
    if (c.shownCap > c.drawCap) c.shownCap = c.capHold = c.drawCap;

    // 3. Where the last hit landed, for the clear time's penalty.
    if (pl->status & PL_ST_HIT) {
        if (const DAMAGE_INFO* info = getDamInfo(pl->targetId)) {
            const float at[3] = {pl->posX, pl->posY, pl->posZ};
            const float contact[3] = {info->x, info->y, 0.0f};
            c.hitDistance = getDistance2Dvec3(at, contact);
        }
    }

    // 4, 6. Lengths of the bars, the frame and the backing.
    layoutColumn(w, side);

    // 5. Colours: the gauge flashes white while charging hard, the vital while low.
    const bool flash = (tsSysTime & 2) != 0;
    if (flash && pl->action == ACT_HCHARGE) {
        dispColour(&s.gaugeFill, 255, 255, 255);
        dispColour(&s.gaugeAbove, 255, 255, 255);
    } else {
        dispGradient(&s.gaugeFill, kGaugeBottom, kGaugeTop);
        dispColour(&s.gaugeAbove, kGaugeTop[0], kGaugeTop[1], kGaugeTop[2]);
    }
    const bool drainingSuddenDeath = suddendeath && playFlag != 1 && c.lastVital > 200;
    if (flash && pl->vital <= 200 && !drainingSuddenDeath)
        dispColour(&s.vitalBar, 255, 255, 255);
    else
        dispGradient(&s.vitalBar, kVitalTop, kColumnVitalLow);

    // 7. The gauge as a number, or the full-gauge sign for 15 frames of every 60.
    const int gauge = std::clamp<int>(pl->gauge, 0, 9999);
    if (pl->gauge == pl->gaugeCap && pl->gaugeCap == c.lastCap && tsSysTime % 60 < 15) {
        const int first = side == 0 ? 0 : 1;  // the sign's three cells, moved to the middle
        const float shift = side == 0 ? 6.0f : -6.0f;
        for (int k = 0; k < 3; ++k)
            setGaugeCell(&s.gaugeNum[first + k], gaugeCellX(w, side, first + k) + shift,
                         dispcell::GAUGE_GLYPH_SIGN + k);
        const int blank = side == 0 ? 3 : 0;
        setGaugeCell(&s.gaugeNum[blank], gaugeCellX(w, side, blank), -1);
    } else {
        const int thousands = gauge / 1000, hundreds = gauge % 1000 / 100;
        setGaugeCell(&s.gaugeNum[0], gaugeCellX(w, side, 0), thousands ? thousands : -1);
        setGaugeCell(&s.gaugeNum[1], gaugeCellX(w, side, 1), thousands || hundreds ? hundreds : -1);
        setGaugeCell(&s.gaugeNum[2], gaugeCellX(w, side, 2), gauge % 100 / 10);
        setGaugeCell(&s.gaugeNum[3], gaugeCellX(w, side, 3), dispcell::GAUGE_GLYPH_UNIT);
    }
    c.lastCap = pl->gaugeCap;
    if (!suddendeath) c.lastVital = pl->vital;

    // 8. The attack bonus as a per-mille factor (1000 + bonus), blinking black
    // while the bonus is above 10.
    const int v = std::clamp(pl->attackBonus + 1000, 0, 9999);
    dispTexels(&s.bonusNum[0], dispcell::bonusGlyph(v / 1000));
    dispTexels(&s.bonusNum[1], dispcell::bonusGlyph(v % 1000 / 100));
    dispTexels(&s.bonusNum[2], dispcell::bonusGlyph(v % 100 / 10));
    if (pl->attackBonus > 10)
        for (DISP_SPRITE& d : s.bonusNum) {
            if (flash)
                dispColour(&d, 0, 0, 0);
            else
                dispColour(&d, 255, 255, 255);
        }
}
