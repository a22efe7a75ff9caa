// The ranking table's loading, the ranking screen of the attract sequence and
// the ranking font's drawing routines ("rankdata.bin": texture 2001 the font,
// place suffixes, the time label and the fighters' names; 2002 titles and tabs;
// 2003 + fighter the portraits).
#include "game/Ranking.h"

#include <algorithm>
#include <cstring>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "game/Clrdemo.h"
#include "game/demo.h"
#include "game/frontQuad.h"
#include "game/mother.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "state/records.h"

// Loads the ranking scene, draws the ranking font and runs the timed ranking screen. ranking()
// advances one frame counter and gives each panel a delayed copy of it; drawCharRank works out
// positions and alpha from that number alone, so a panel keeps no state between frames. The
// drawing routines take their textures from rankingSceneID, so readRankingData must run first, and
// they add ofsPriority to their depth. drawCharRank sets ofsPriority and returns it to 0, so later
// users of the font draw at normal depth. rankGroup carries the next group from one showing to the
// next.
uint8_t rankGroup = 0;
int32_t rankingSceneID = -1;
int32_t ofsPriority = 0;

const int8_t rankGroupFighter[RANK_GROUPS][RANK_PANELS] = {
    {2, 10, 3, 5, 0}, {12, 11, 8, 1, -1}, {6, 9, 4, 7, -1}};
const uint8_t rankGroupColour[RANK_GROUPS][3] = {{0, 191, 74}, {0, 97, 255}, {255, 15, 31}};

namespace {

constexpr int kFontFirst = '0';
constexpr int kFontLast = '_';  // the last cell of the five rows
constexpr int kCellW = 24, kCellH = 20;
// Indexed by fighter. In group 0 the pairs 2/10 and 3/5 share the screen at 130 and 38, while
// fighter 0, alone in the last pair, sits between them at 77.
constexpr int kPanelHeight[RANK_FIGHTERS] = {77, 38, 130, 38, 77, 130, 130, 38, 77, 38, 38, 130, 38};
constexpr int kNameOffset[RANK_FIGHTERS] = {24, 16, 16, 4, 0, 12, 12, 20, 20, 4, 20, 16, 8};
// Also the time a panel stays fully opaque: drawCharRank starts its fade after the same number of
// frames, just as the next pair begins.
constexpr int kStagger = 150;  // frames between the pairs of panels
constexpr int kSlide = 16;     // units a frame

void rankingSelectTexture(int number) {
    // The texture number is ORed into the scene id. Without a loaded scene, -1 selects no texture.
    NgrTextureID(rankingSceneID >= 0 ? NgrGetSceneTextureID(rankingSceneID | number) : -1);
}

bool hidden(int fighter) {
    return (fighter == FT_RAVO && !selRavoFlag) || (fighter == FT_SOLEN && !selSolenFlag) ||
           (fighter == FT_ZHAL && !selZhalFlag);
}

void glyph(int c, float x, float y) {
    // The font's '!' is drawn from the cell of '<', which is cell 12: u 48, v 20.
    if (c == '!') c = '<';
    if (c < kFontFirst || c > kFontLast) return;  // outside the font: not drawn
    const int cell = c - kFontFirst;
    rankingSelectTexture(2001);
    frontQuad::quad(x, y, kCellW, kCellH, 126 + ofsPriority, frontQuad::kWhite, float(cell % 10 * kCellW),
                    float(cell / 10 * kCellH), kCellW, kCellH);
}

}  // namespace

void rankingReset() {
    rankGroup = 0;
    rankingSceneID = -1;
    ofsPriority = 0;
}

void initRankData() {
    regLoadRanking();
    rankGroup = 0;
}

void readRankingData() {
    constexpr const char* kPath = ".\\BIN\\rankdata.bin";
    rankingSceneID = NgrReadSceneInfBin(plat::resolvePath(kPath).c_str());
    if (rankingSceneID < 0) readErrorReport(kPath);
}

int rankGroupOf(int fighter) {
    for (int g = 0; g < RANK_GROUPS; ++g)
        for (int8_t f : rankGroupFighter[g])
            if (f == fighter) return g;
    // An unlisted fighter gets group 0, so the result can index rankGroupColour unchecked.
    return 0;
}

int rankPanelHeight(int fighter) {
    if (fighter < 0 || fighter >= RANK_FIGHTERS) return kPanelHeight[0];
    // These two move to the upper position once the named fighter is unlocked; the table holds
    // their height before that.
    if (fighter == FT_BROND && selSolenFlag) return 130;
    if (fighter == FT_VORLASH && selZhalFlag) return 130;
    return kPanelHeight[fighter];
}

void clearTimeDigits(uint32_t time, int d[6]) {
    // The marker shares the word with the frame count and must be masked off before the limit test
    // and the divisions.
    const uint32_t t = time & RANK_TIME_FRAMES;
    if (t >= 360000) {
        const int full[6] = {9, 9, 5, 9, 9, 9};
        std::copy(full, full + 6, d);
        return;
    }
    // At 60 frames a second, 5025 frames are 83.75 seconds: the digits become 0, 1, 2, 3, 7, 5, or
    // a final 6 with the marker.
    d[0] = int(t / 36000 % 10);
    d[1] = int(t / 3600 % 10);
    d[2] = int(t / 600 % 6);
    d[3] = int(t / 60 % 10);
    d[4] = int(t / 6 % 10);
    // The marker adds one to the hundredths; a 9 stays 9 (there is no digit after it).
    d[5] = std::min(9, int(uint64_t(t) * 100 / 60 % 10) + ((time & RANK_TIME_MARKER) ? 1 : 0));
}

void drawRankAscii(const char* text, float x, float y, int max) {
    if (!text) return;
    // A character that glyph() refuses, such as a space, still takes its 24 units, so the letters
    // after it keep their place.
    for (int i = 0; i < max && text[i]; ++i) glyph(uint8_t(text[i]), x + float(kCellW * i), y);
}

void drawNumber(int digit, float x, float y) {
    if (digit < 0 || digit > 9) return;
    rankingSelectTexture(2001);
    // Only the middle 13 texels of the 24 wide cell are used, so digits pack closer than letters:
    // digit 7 starts at u 173.
    frontQuad::quad(x, y, 13, kCellH, 126 + ofsPriority, frontQuad::kWhite, float(digit * kCellW + 5), 0, 13, kCellH);
}

void drawClearTime(uint32_t time, float x, float y) {
    int d[6];
    clearTimeDigits(time, d);
    drawNumber(d[0], x, y);
    drawNumber(d[1], x + 13, y);
    // The '^' advances only 7 units and the '_' 13, although each is drawn as a full 24 wide cell.
    glyph('^', x + 26, y);
    drawNumber(d[2], x + 33, y);
    drawNumber(d[3], x + 46, y);
    glyph('_', x + 59, y);
    drawNumber(d[4], x + 72, y);
    drawNumber(d[5], x + 85, y);
}

void drawRank(int place, float x, float y) {
    if (place < 1 || place > 3) return;
    const char digit[2] = {char('0' + place), 0};
    drawRankAscii(digit, x, y);
    rankingSelectTexture(2001);
    // The suffix cells lie side by side at v 100, in the order of the places.
    frontQuad::quad(x + (place == 1 ? 20 : 18), y, kCellW, kCellH, 126 + ofsPriority, frontQuad::kWhite,
                    float(kCellW * (place - 1)), 100, kCellW, kCellH);
}

void drawName(int fighter, float x, float y) {
    if (fighter < 0 || fighter >= RANK_FIGHTERS) return;
    rankingSelectTexture(2001);
    // Two columns of names. Fighters 0 to 5 start at v 120, because the place suffixes occupy v
    // 100 of the left column; fighters 6 to 12 use v 100 to 220 of the right one.
    frontQuad::quad(x + float(kNameOffset[fighter]), y, 120, 20, 124 + ofsPriority, frontQuad::kWhite,
                    fighter <= 5 ? 0.0f : 120.0f, float(100 + 20 * ((fighter + 1) % 7)), 120, 20);
}

void drawFace(int fighter, float x, float y) {
    if (fighter < 0 || fighter >= RANK_FIGHTERS) return;
    rankingSelectTexture(2003 + fighter);
    // Height of the soft upper band. With 0 the second row of quads has no height, so these three
    // portraits keep a hard upper edge.
    const int h = fighter == 7 || fighter == 9 || fighter == 11 ? 0 : 8;
    const float colX[4] = {0, 8, 88, 96}, colU[4] = {0, 16, 144, 160};
    const float rowY[3] = {0, float(60 - h), 60}, rowV[3] = {0, float(2 * (60 - h)), 120};
    const int oldFunction = NgrGetAplaBlendFunction();
    NgrSetAlphaBlendFunction(1);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            uint8_t col[4][4];
            for (auto& k : col) std::copy(frontQuad::kWhite, frontQuad::kWhite + 4, k);
            // Corners (x, y), (x + w, y), (x + w, y + h), (x, y + h): the outer left,
            // right and upper edges are transparent.
            if (c == 0) col[0][3] = col[3][3] = 0;
            if (c == 2) col[1][3] = col[2][3] = 0;
            if (r == 1) col[2][3] = col[3][3] = 0;
            const int priority = (c == 2 ? 127 : 126) + ofsPriority;
            frontQuad::quad4(x + colX[c], y + rowY[r], colX[c + 1] - colX[c], rowY[r + 1] - rowY[r], priority, col,
                             colU[c], rowV[r], colU[c + 1] - colU[c], rowV[r + 1] - rowV[r]);
        }
    }
    NgrSetAlphaBlendFunction(oldFunction);
}

int drawCharRank(int fighter, int t) {
    if (fighter < 0 || fighter >= RANK_FIGHTERS || hidden(fighter)) return 0;
    // Waiting counts as active; otherwise ranking() could begin its closing fade before a later
    // pair has started.
    if (t < 0) return 1;
    // Opaque up to t 150, then 239 at 151, 15 at 165 and 0 from 166 on.
    const int alpha = std::clamp(255 - 16 * (t - kStagger), 0, 255);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(float(alpha));
    // A fading panel moves behind the pair that is sliding in over the same area.
    ofsPriority = alpha < 255 ? -3 : 0;
    const int y = rankPanelHeight(fighter);
    const uint8_t* g = rankGroupColour[rankGroupOf(fighter)];
    const uint8_t colour[4] = {g[0], g[1], g[2], 255};
    rankingSelectTexture(2002);
    frontQuad::quad(0, float(y), 40, 16, 125, colour, 0, 72, 40, 16);
    NgrTextureID(-1);
    const float line[2][2] = {{40, float(y + 1)}, {float(40 + std::max(0, kSlide * t)), float(y + 1)}};
    const uint8_t ends[2][4] = {{g[0], g[1], g[2], 255}, {g[0], g[1], g[2], 255}};
    const float uv[2][2] = {};
    NgruDraw2DGradLine(line, 125 + ofsPriority, ends, uv);
    // The portrait comes from the right and the name from the left, and they stop together: with a
    // width of 640, both arrive at t 38.
    drawFace(fighter, float(std::max(windowSizeX - kSlide * t, 32)), float(y + 1));
    drawName(fighter, float(std::min(kSlide * t + 52 - windowSizeX, 20)), float(y - 22));
    for (int p = 0; p < RANK_PLACES; ++p) {
        // Each place starts 100 units further right, so the rows settle one after another: at t
        // 47, 53 and 59 for a width of 640.
        const int base = windowSizeX - kSlide * t + 100 * p + 100;
        const float rowY = float(y + 20 * (2 - p) + 1);
        const RANK_ENTRY& e = rankData.entry[fighter][p];
        drawRank(p + 1, float(std::max(base + 128, 128)), rowY);
        drawClearTime(e.time, float(std::max(base + 186, 186)), rowY);
        drawRankAscii(e.name, float(std::max(base + 300, 300)), rowY, 3);
    }
    ofsPriority = 0;
    NgrAlphaBlendingMode(0);
    // A fading panel already reports 0, but it keeps being drawn for as long as ranking() calls
    // this.
    return alpha == 255 ? 1 : 0;
}

void ranking() {
    readRankingData();
    readStartBg();
    NgrSetTexturePointSample(1);
    goFadeIn(30);
    NgrTextureID(-1);
    frontQuad::quad(0, 0, float(windowSizeX), float(windowSizeY), 2, frontQuad::kBlack);
    const int group = rankGroup % RANK_GROUPS;
    // t starts below 0, so the first pair waits 14 frames while the screen fades in. e counts the
    // closing frames.
    for (int t = -14, e = 0;; ++t) {
        drawStartBg();
        rankingSelectTexture(2002);
        frontQuad::quad(float((windowSizeX - 240) / 2), 200, 240, 24, 126, frontQuad::kWhite, 0, 0, 240, 24);
        int active = 0;
        for (int i = RANK_PANELS - 1; i >= 0; --i) {
            const int f = rankGroupFighter[group][i];
            if (f >= 0 && drawCharRank(f, t - (i / 2) * kStagger)) ++active;
        }
        if (!active) {
            // The fade-out is started once, and the loop draws 30 more frames under it, enough for
            // the last panels' own 16 step fade.
            if (e == 0) goFadeOut(30);
            if (e == 30) break;
            ++e;
        }
        TSNextProcess(1);
    }
    NgrSetTexturePointSample(0);
    rankGroup = uint8_t((group + 1) % RANK_GROUPS);
}
