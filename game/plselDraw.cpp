// The select screen's drawing: the title background, the flying panels, the icon
// grid and cursors, the portraits with name plates and mode cards, the timer, the
// profile and the challenger announcement. Every routine records one frame's
// primitives; nothing here waits.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Plsel.h"
#include "game/mother.h"
#include "game/plselCells.h"
#include "game/plselWork.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"

// Draws the select screen a frame at a time; the same calls also step its animation, so an extra
// call in a frame speeds it up. The panels live in plselPanel: plselPanelHome lays out the resting
// places, plselPanelStart aims at them and so must come later, plselPanelsIn flies the panels
// there, and plselPanelAway with plselPanelsOut sends them off. drawFace handles both sides'
// portraits and leads on to drawName and drawMode, which layers two cards through drawCard. The
// shared faceZ, decidePlayer and modeSelFlag settle what a side shows. Texture, blend and text
// settings are global, so several are put back after use.
PLSEL_PANEL plselPanel[FIGHTER_NUM] = {};
int32_t plselBlink = 0;

namespace plselDraw {
using namespace plselCells;
namespace {

// Panel start places (x, y) and turns about x, y and z in degrees, by fighter.
constexpr int8_t kPanelStart[FIGHTER_NUM][2] = {{64, 5},   {-84, -24}, {64, 67},  {17, 78},  {-83, 54},
                                                 {8, -50},  {-19, 89},  {64, -74}, {-63, 46}, {-39, -44},
                                                 {82, -68}, {79, -32},  {-44, 6}};
// Each entry is 0 or 12 either way, and its sign also picks the direction in which turnedFurther
// goes on turning that axis.
constexpr int8_t kPanelTurn[FIGHTER_NUM][3] = {{-12, 0, -12}, {0, -12, 12},  {-12, 0, 12},   {-12, -12, -12},
                                                {12, 0, 12},   {0, 12, -12},  {12, -12, 0},   {-12, 12, 12},
                                                {12, -12, -12}, {12, 0, -12}, {0, -12, 12},   {-12, -12, 0},
                                                {12, -12, 12}};
constexpr float kPanelStartZ = -180.0f, kPanelAwayZ = -500.0f, kPanelSpeed = 10.0f, kTurnStep = 12.0f;
constexpr int kIconY = 72;

using PlselColour = uint8_t[4];
constexpr uint8_t kPlselWhite[4] = {255, 255, 255, 255};
constexpr uint8_t kPlselBlack[4] = {0, 0, 0, 255};

bool plselJapan() { return systemRam.region == 'J'; }
// A negative selOK_Flag hides a fighter from the flying panels and the icon grid alike. The range
// test comes first so that the flag is not read outside its array.
bool plselShown(int f) { return f >= 0 && f < FIGHTER_NUM && selOK_Flag[f] >= 0; }
PL_DATA* plselDrawSideRecord(int s) { return s ? &pl2data : &pl1data; }

// The handle and the number are joined by OR, so the handle must have the number's bits clear. A
// negative handle selects -1, the same value the plain coloured quads below use.
void selectSceneTexture(int32_t scene, int number) {
    NgrTextureID(scene >= 0 ? NgrGetSceneTextureID(scene | number) : -1);
}

// A quad from (x, y), w x h (negative sizes mirror it), texels from (u, v) over
// uw x vh, every corner in one colour.
void plselQuad(float x, float y, float w, float h, int priority, const uint8_t* colour, float u = 0, float v = 0,
          float uw = 0, float vh = 0) {
    // Texels belong to the corner index, not to the place on screen, which is why a negative size
    // flips the picture: y + 34 with h -17 covers y + 17 to y + 34 with the cell's bottom row
    // uppermost.
    const float p[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const float t[4][2] = {{u, v}, {u + uw, v}, {u + uw, v + vh}, {u, v + vh}};
    uint8_t c[4][4];
    for (auto& corner : c) std::copy(colour, colour + 4, corner);
    NgruDraw2DGradRectangle(p, priority, c, t);
}
void plselQuad(float x, float y, float w, float h, int priority, const uint8_t* colour, const CELL& cell) {
    plselQuad(x, y, w, h, priority, colour, cell.u, cell.v, cell.w, cell.h);
}
// Four explicit corners, no texture.
void flat(const float (*p)[2], int priority, const uint8_t* colour) {
    uint8_t c[4][4];
    for (auto& corner : c) std::copy(colour, colour + 4, corner);
    // All texels are zero, so both callers select texture -1 before coming here.
    const float t[4][2] = {};
    NgruDraw2DGradRectangle(p, priority, c, t);
}

// Blending stays on for whatever is drawn next, so each routine that calls this ends the stretch
// with blendOff.
void blendOn(float alpha) {
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(alpha);
}
void blendOff() { NgrAlphaBlendingMode(0); }

// False for counts 0 and 1, true for 2 and 3, then over again: two counts lit, two dark.
bool blinkOff() { return (tsSysTime & 2) != 0; }

// The panels: a square of side 32 under translate, rotate x, y, z, projected; drawn
// only when all four corners project.
void drawPanel(int f) {
    const PLSEL_PANEL& p = plselPanel[f];
    // Each panel builds its transform from the identity. The last one's stays loaded, which is why
    // both panel loops finish with another NgrLoadIdentity.
    NgrLoadIdentity();
    NgrTranslatef(p.pos[0], p.pos[1], p.pos[2]);
    NgrRotateXf(p.rot[0]);
    NgrRotateYf(p.rot[1]);
    NgrRotateZf(p.rot[2]);
    // The picture's left edge (u 192) is tied to x +16. That agrees with plselPanelHome, where a
    // column further to the right has a smaller x.
    const float corners[4][3] = {{16, -16, 0}, {-16, -16, 0}, {-16, 16, 0}, {16, 16, 0}};
    const float texels[4][2] = {{float(PANEL.u), float(PANEL.v)},
                                {float(PANEL.u + PANEL.w), float(PANEL.v)},
                                {float(PANEL.u + PANEL.w), float(PANEL.v + PANEL.h)},
                                {float(PANEL.u), float(PANEL.v + PANEL.h)}};
    const float hw = float(windowSizeX) / 2.0f, hh = float(windowSizeY) / 2.0f;
    float pts[4][2];
    for (int i = 0; i < 4; ++i) {
        float out[3];
        // The caller has already stepped the position and turns, so a panel left out here still
        // arrives on time.
        if (!NgrProjectToScreen(corners[i], out)) return;
        // Maps -1..1 to the window: with a width of 640, an out[0] of 0.5 gives 320 + 160 = 480.
        pts[i][0] = hw + hw * out[0];
        pts[i][1] = hh + hh * out[1];
    }
    uint8_t c[4][4];
    for (auto& corner : c) std::copy(kPlselWhite, kPlselWhite + 4, corner);
    selectSceneTexture(plselSceneID, TEX_PANEL + f);
    NgruDraw2DGradRectangle(pts, 127, c, texels);
}

void flyTowards(PLSEL_PANEL& p) {
    const float d[3] = {p.target[0] - p.pos[0], p.target[1] - p.pos[1], p.target[2] - p.pos[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // At the target len is 0, and the test avoids dividing by it. The step is a full 10 units even
    // when less remains, so a panel can pass its target; plselPanelsIn deals with that by
    // snapping.
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k) p.pos[k] += kPanelSpeed * d[k] / len;
}

// A turn of exactly 0 counts as negative and goes to -12. plselPanelsIn leaves such axes alone,
// but plselPanelsOut sets them turning too.
float turnedFurther(float r) { return r + (r > 0.0f ? kTurnStep : -kTurnStep); }

}  // namespace
}  // namespace plselDraw

// ---- panels ------------------------------------------------------------------------

void plselPanelHome() {
    for (int r = 0; r < SEL_ROWS; ++r)
        for (int c = 0; c < SEL_COLS; ++c) {
            const int f = selPlayer[r * SEL_COLS + c];
            // A negative entry is an empty slot. A fighter found in no slot keeps the home it had,
            // all zero at start-up.
            if (f < 0) continue;
            PLSEL_PANEL& p = plselPanel[f];
            // Columns lie 32 apart, the side of a panel: c 3 gives 16 and c 4 gives -16, either
            // side of the centre. FT_RAVO is centred whatever its column.
            p.home[0] = f == FT_RAVO ? 0.0f : float((7 - 2 * c) * 16);
            p.home[1] = float((5 - 2 * r) * 16 - 45);
            p.home[2] = 0.0f;
            // Offset of the icon's left edge from the window's centre. Icons are 40 wide, so -20
            // centres FT_RAVO's.
            p.iconOfs[0] = f == FT_RAVO ? -20.0f : float((c - 4) * 40);
            // Row 0 is the top one: with kIconY it lands at 72 + 68 = 140, row 2 at 72.
            p.iconOfs[1] = float((2 - r) * 34);
        }
}

void plselPanelStart() {
    using namespace plselDraw;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        PLSEL_PANEL& p = plselPanel[f];
        p.pos[0] = kPanelStart[f][0];
        p.pos[1] = kPanelStart[f][1];
        p.pos[2] = kPanelStartZ;
        for (int k = 0; k < 3; ++k) {
            p.rot[k] = kPanelTurn[f][k];
            // Copies home as it stands now, so a later plselPanelHome does not redirect panels
            // already in flight.
            p.target[k] = p.home[k];
        }
    }
}

void plselPanelAway() {
    using namespace plselDraw;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        PLSEL_PANEL& p = plselPanel[f];
        // The position is left alone, so the panels depart from wherever they are. The target is
        // the start place pushed three times as far out: (64, 5) becomes (192, 15).
        p.target[0] = 3.0f * kPanelStart[f][0];
        p.target[1] = 3.0f * kPanelStart[f][1];
        p.target[2] = kPanelAwayZ;
        // After a finished flight in, a turn rests at 0 or at 360 either way, so going back to 12
        // looks like the next step of the same rotation and nothing jumps.
        for (int k = 0; k < 3; ++k) p.rot[k] = kPanelTurn[f][k];
    }
}

bool plselPanelsIn() {
    using namespace plselDraw;
    int turns = 0;
    float sumZ = 0.0f;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        if (!plselShown(f)) continue;
        PLSEL_PANEL& p = plselPanel[f];
        flyTowards(p);
        // Arrival is judged by z alone, which works because plselPanelStart copies a home z of 0
        // into the target. Snapping removes the overshoot of the last step and makes z exactly 0
        // for the test at the end.
        if (p.pos[2] >= 0.0f)
            for (int k = 0; k < 3; ++k) p.pos[k] = p.target[k];
        // An axis turns until it reaches a multiple of 360: from 12 that takes 29 calls. The 12
        // degree step must divide 360, or an axis could miss the stop. An axis that starts at 0
        // stays still.
        for (float& r : p.rot)
            if (int(r) % 360 != 0) {
                r = turnedFurther(r);
                ++turns;
            }
        sumZ += p.pos[2];
        drawPanel(f);
    }
    NgrLoadIdentity();
    // After the snap no z is above 0, so the sum is 0 only when each shown panel is home. An axis
    // turned in this call still counts, so true comes one call after the last turn at the
    // earliest.
    return turns == 0 && sumZ == 0.0f;
}

// Reports no end and does not snap, so the caller must decide when to stop. From z 0 to -500 a
// panel needs at least 50 calls.
void plselPanelsOut() {
    using namespace plselDraw;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        if (!plselShown(f)) continue;
        PLSEL_PANEL& p = plselPanel[f];
        flyTowards(p);
        for (float& r : p.rot) r = turnedFurther(r);
        drawPanel(f);
    }
    NgrLoadIdentity();
}

// ---- grid and cursors --------------------------------------------------------------

void plselDrawGrid() {
    using namespace plselDraw;
    // A side's cursor waits for its portrait to finish sliding in and is hidden while decidePlayer
    // is 1, the state in which drawMode shows the mode title.
    const bool cursor[2] = {plselActive(&pl1data) && faceZ[0] == 0.0f && decidePlayer[0] != 1,
                            plselActive(&pl2data) && faceZ[1] == 0.0f && decidePlayer[1] != 1};
    // -1 matches no fighter in the loop, so a side without a cursor needs no further test there.
    const int on[2] = {cursor[0] ? plselCursorFighter(0) : -1, cursor[1] ? plselCursorFighter(1) : -1};
    // The clamp keeps the level within a byte. At 0 player 1's colour is (30, 30, 255) and player
    // 2's (255, 0, 0); both get paler as the level rises.
    const uint8_t b = uint8_t(std::clamp(plselBlink, 0, 128));
    const uint8_t b30 = std::max<uint8_t>(b, 30);
    const uint8_t colour[2][4] = {{b30, b30, 255, 255}, {255, b, b, 255}};
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        if (!plselShown(f)) continue;
        const float x = float(windowSizeX / 2) + plselPanel[f].iconOfs[0];
        const float y = float(kIconY) + plselPanel[f].iconOfs[1];
        selectSceneTexture(plselfaceSceneID, TEX_ICON + f);
        plselQuad(x, y, 40, 34, 128, kPlselWhite, ICON);
        const bool p1 = on[0] == f, p2 = on[1] == f;
        if (!p1 && !p2) continue;
        NgrSetDepthMode(2);
        selectSceneTexture(plselSceneID, TEX_SHEET);
        const bool both = p1 && p2;
        // A cursor is one half picture drawn twice, the second time flipped. Alone on an icon, a
        // player gets both halves; when both players share it, these two lines are skipped,
        // leaving player 1 the upper half and player 2 the lower.
        if (p1 && !p2) plselQuad(x, y, 40, 17, 127, colour[0], CURSOR_HALF[0]);
        if (p2 && !p1) plselQuad(x, y + 17, 40, 17, 128, colour[1], CURSOR_HALF[1]);
        if (p1) {
            plselQuad(x, y + 34, 40, -17, both ? 128 : 127, colour[0], CURSOR_HALF[0]);
            plselQuad(x, y + 25, 18, 9, both ? 126 : 125, kPlselWhite, PLAYER_TAG[0]);
        }
        if (p2) {
            plselQuad(x, y + 17, 40, -17, both ? 125 : 127, colour[1], CURSOR_HALF[1]);
            // The tags sit in opposite corners so that both can be read on a shared icon: player
            // 1's at the top left (25 + 9 = 34), player 2's at the bottom right (22 + 18 = 40).
            plselQuad(x + 22, y, 18, 9, both ? 123 : 125, kPlselWhite, PLAYER_TAG[1]);
        }
        NgrSetDepthMode(1);
    }
}

// ---- title, cover, announcement ----------------------------------------------------

void drawTitleBg() {
    using namespace plselDraw;
    const int oldSample = NgrSetTexturePointSample(0);
    NgrTextureID(titleTexID);
    // The quad reaches one pixel past the window on each side, so no border is left uncovered.
    plselQuad(-1, -1, float(windowSizeX + 2), float(windowSizeY + 2), 256, kPlselWhite, 0, 0, 256, 192);
    NgrSetTexturePointSample(oldSample);
}

void plselDrawCover() {
    using namespace plselDraw;
    NgrTextureID(-1);
    plselQuad(0, 0, float(windowSizeX), float(windowSizeY), 3, kPlselBlack);
    NgrTextureID(0);
}

void plselDrawAnnounce() {
    using namespace plselDraw;
    // The rate's divisor may be 0, in which case 1 is used instead.
    const int h = ascNormalSize * asciiSizeRate[0] / (asciiSizeRate[1] ? asciiSizeRate[1] : 1);
    ascDispSize[0] = ascNormalSize + 2;
    ascDispSize[1] = h;
    ascKind = 1;
    ascPriority = 1;
    for (auto& corner : ascColor) {
        corner[0] = 63;
        corner[1] = 255;
        corner[2] = 63;
        corner[3] = 255;
    }
    // Centres the line vertically: with a window height of 480 and h 24 this is 228, so the text
    // fills 228 to 252 around 240.
    ascPosition[1] = float(windowSizeY - (windowSizeY / 2 - h / 2 + h));
    pstr2C("ANOTHER CHALLENGER APPEARS!");
    // Lit when the count modulo 4 is 3 or 0, the same rhythm as blinkOff but one count earlier.
    if (((tsSysTime + 1) & 2) == 0) {
        blendOn(127.0f);
        NgrTextureID(-1);
        // Starts from where printing left ascPosition and runs back to the left, so it must follow
        // pstr2C. The 27 is the number of characters in the message and has to change with it.
        plselQuad(ascPosition[0] + 2, ascPosition[1] - 2, -float(11 * 27 + 4), float(h + 4), 1, kPlselWhite);
        blendOff();
    }
    ascKind = 0;
}

// ---- portraits, name plates, mode cards --------------------------------------------

void drawFace() {
    using namespace plselDraw;
    constexpr float kFaceStep = 12.5f;
    for (int s = 0; s < 2; ++s) {
        PL_DATA* pl = plselDrawSideRecord(s);
        if (pl->controller == 0) {
            // The portrait darkens during the mode choice and brightens again once the side has
            // decided. Steps of 16 take the offset from 0 to 127 in 8 calls, so the grey c moves
            // between 255 and 128.
            if (decidePlayer[s] == 2)
                ofsFaceCol[s] = uint8_t(std::max(0, ofsFaceCol[s] - 16));
            else if (modeSelFlag != 0)
                ofsFaceCol[s] = uint8_t(std::min(127, ofsFaceCol[s] + 16));
            const uint8_t c = uint8_t(255 - ofsFaceCol[s]);
            const int f = plselCursorFighter(s);
            // workNumberID counts from 1. Outside the valid range set is null and the portrait is
            // skipped, while the name plate and mode cards still follow.
            const TEXTURE_ANIM_INFO* set =
                workNumberID >= 1 && workNumberID <= TEX_ANIM_MAX_SETS ? &textureAnimInfo[workNumberID - 1] : nullptr;
            // The tile textures are overwritten with the chosen fighter's picture, so each side
            // needs a holder scene of its own for the two to show different fighters.
            const int32_t holder = s ? plselbigSceneID2 : plselbigSceneID;
            if (f >= 0 && f < FIGHTER_NUM && set && holder >= 0) {
                // Each fighter owns four consecutive source numbers: fighter 3 has 2013 to 2016.
                // The holder's own numbers stay 2001 to 2004.
                const int baseTexData = TEX_PORTRAIT + PORTRAIT_TILES * f;
                // The tiles meet edge to edge: clamped, no tile samples its opposite edge.
                const int oldClamp = NgrSetTextureClampMode(1);
                // The tile table is in 640 x 480 units, so that space is forced for the tiles and
                // the window's size is put back after them.
                Ngr2DForceMode(1, 640, 480);
                for (int k = 0; k < PORTRAIT_TILES; ++k) {
                    NgrOverWriteMultiTexture_Buff(holder | (TEX_PORTRAIT + k), set, baseTexData + k);
                    selectSceneTexture(holder, TEX_PORTRAIT + k);
                    const CELL& t = PORTRAIT_TILE[k];
                    const bool edge = k == 1 || k == 3;
                    // Side 1 is mirrored about x = 320: its texels run backwards.
                    const float x0 = s ? float(640 - t.u - t.w) : float(t.u);
                    // On side 1, tile 0 starts at x 384 with u running from 256 down to 0, and
                    // tile 1 at x 320, so the narrow tiles meet the centre line on both sides.
                    const float u0 = s ? float(t.w) : 0.0f, uw = s ? -float(t.w) : float(t.w);
                    const float p[4][2] = {{x0, float(t.v)}, {x0 + t.w, float(t.v)}, {x0 + t.w, float(t.v + t.h)},
                                           {x0, float(t.v + t.h)}};
                    const float uv[4][2] = {{u0, 0}, {u0 + uw, 0}, {u0 + uw, float(t.h)}, {u0, float(t.h)}};
                    uint8_t col[4][4];
                    for (int i = 0; i < 4; ++i) {
                        col[i][0] = col[i][1] = col[i][2] = c;
                        col[i][3] = 255;
                    }
                    if (edge) {
                        // Fading toward the centre line x = 320.
                        const bool leftOuter = s == 1;  // side 1's outer edge is its right one
                        // The corners on the centre line get alpha 0: 1 and 2 (right) for side 0,
                        // 0 and 3 (left) for side 1.
                        const int inner[2] = {leftOuter ? 0 : 1, leftOuter ? 3 : 2};
                        for (int i : inner) col[i][3] = 0;
                        NgrSetAlphaBlendFunction(1);
                        NgrAlphaBlendingMode(1);
                        NgrSetColorAlphaValue(255.0f);
                    }
                    NgruDraw2DGradRectangle(p, 130, col, uv);
                    if (edge) {
                        NgrAlphaBlendingMode(0);
                        NgrSetAlphaBlendFunction(0);  // back to inverse source alpha
                    }
                }
                Ngr2DForceMode(1, windowSizeX, windowSizeY);
                NgrSetTextureClampMode(oldClamp);
            }
            if (faceZ[s] == 0.0f) drawName(pl);
            if (decidePlayer[s] != 0) {
                // The % operator keeps the sign, so 360 is added before the second one: -30
                // becomes 330.
                modeAngle[s] = ((modeAngle[s] + modeOfsAngle[s]) % 360 + 360) % 360;
                // The spin ends only on an exact match, so modeOfsAngle must be a step that lands
                // on a rest angle.
                if (modeAngle[s] == MODE_REST_NORMAL[s] || modeAngle[s] == MODE_REST_AUTO[s]) modeOfsAngle[s] = 0;
                if (modeSelFlag != 0) drawMode(pl);
            }
            // faceZ climbs from below 0 and is held there while bargeInFlag is set. It moves after
            // the name test above, so the name first appears one call after the portrait arrives.
            if (bargeInFlag == 0) {
                faceZ[s] += kFaceStep;
                if (faceZ[s] >= 0.0f) faceZ[s] = 0.0f;
            }
        }
        NgrTextureID(0);
    }
}

void drawName(PL_DATA* pl) {
    using namespace plselDraw;
    const int s = pl->side & 1;
    const int f = plselCursorFighter(s);
    if (f < 0 || f >= FIGHTER_NUM) return;
    const int W = windowSizeX;
    // Margin that centres the 144 wide plate in one half of the window, less the 50 in the middle
    // that the time label takes up. A width of 640 gives (295 - 144) / 2 = 75.
    const int P = (((W - 50) / 2) - 144) / 2;
    const CELL& name = NAME[f];
    selectSceneTexture(plselSceneID, TEX_SHEET);
    const bool dark = decidePlayer[s] != 0 && blinkOff();
    // Centres the name on the plate: an 88 wide name at width 640 starts at 75 + 28 = 103 on side
    // 0 and at 449 on side 1. The name itself is not mirrored.
    const float nameX = s ? float(W - (P + (144 - name.w) / 2 + name.w)) : float(P + (144 - name.w) / 2);
    plselQuad(nameX, 12, name.w, 24, 128, dark ? kPlselBlack : kPlselWhite, name);
    // Side 1 mirrors every x about the screen.
    auto X = [&](float x) { return s ? float(W) - x : x; };
    const float dir = s ? -1.0f : 1.0f;
    plselQuad(X(P), 15, dir * 144, 19, 128, kPlselWhite, NAME_PLATE);
    blendOn(127.0f);
    NgrTextureID(-1);
    static constexpr uint8_t kRed[4] = {255, 0, 0, 255};
    plselQuad(X(P), 15, dir * 132, 19, 128, kRed);
    // The red tint is a 132 wide bar plus this 12 wide end, whose top edge slopes from 34 down to
    // 23. Together they span the plate's 144.
    const float end[4][2] = {{X(P + 132), 15}, {X(P + 144), 15}, {X(P + 144), 23}, {X(P + 132), 34}};
    flat(end, 128, kRed);
    blendOff();
    // These places are not passed through X, so the digit stands to the left of the player mark on
    // both sides.
    if (s) {
        plselDrawNumber(W - P - 40, 36, s + 1);
        plselDrawNumber(W - P - 20, 36, PLAYER_MARK);
    } else {
        plselDrawNumber(P, 36, s + 1);
        plselDrawNumber(P + 20, 36, PLAYER_MARK);
    }
}

void plselDrawNumber(int x, int y, int digit) {
    using namespace plselDraw;
    if (digit < 0 || digit > PLAYER_MARK) return;
    selectSceneTexture(plselSceneID, TEX_SHEET);
    // The parameter hides the function of the same name, hence the qualified call. Digit 7 is the
    // second cell of the second row: u 148, v 191.
    plselQuad(float(x), float(y), 20, 32, 128, kPlselWhite, plselCells::digit(digit));
}

void drawTime(int frames) {
    using namespace plselDraw;
    if (frames < 0) frames = 0;
    // The timer moves up 34 for selRavoFlag 1 and sinks by 5 for each count of modeSelFlag, but
    // not below -12: with flags 0 and 3, -15 becomes -12.
    const int o = std::max(-12, 34 * selRavoFlag - 5 * modeSelFlag);
    const int cx = windowSizeX / 2;
    // Sixty frames make one unit on the display: 1234 frames show 20 and 599 show 09. From 6000 on
    // the tens digit wraps.
    plselDrawNumber(cx - 20, o + 112, (frames / 600) % 10);
    plselDrawNumber(cx, o + 112, (frames / 60) % 10);
    selectSceneTexture(plselSceneID, TEX_SHEET);
    plselQuad(float(cx - 25), float(o + 144), 50, 24, 128, kPlselWhite, TIME_LABEL);
}

void drawMode(PL_DATA* pl) {
    using namespace plselDraw;
    const int s = pl->side & 1;
    const int W = windowSizeX;
    if (decidePlayer[s] == 1) {
        selectSceneTexture(plselSceneID, TEX_SHEET);
        const auto* t = modeSize[MODE_TITLE];
        plselQuad(float((W - t[2]) / 2), 202, float(t[2]), float(t[3]), 128, kPlselWhite, float(t[0]), float(t[1]), float(t[2]),
             float(t[3]));
        const auto* bar = modeSize[MODE_BAR];
        // Only the right 86 texels of the bar are used; drawing them once each way from the centre
        // makes a symmetrical bar 172 wide.
        const float barW = float(bar[2] - MODE_BAR_SHOWN_U);
        plselQuad(float(W / 2), 203, barW, 15, 128, kPlselWhite, float(bar[0] + MODE_BAR_SHOWN_U), float(bar[1]), barW, 15);
        plselQuad(float(W / 2), 203, -barW, 15, 128, kPlselWhite, float(bar[0] + MODE_BAR_SHOWN_U), float(bar[1]), barW, 15);
        blendOn(127.0f);
        NgrTextureID(-1);
        static constexpr uint8_t kBlue[4] = {0, 0, 255, 255};
        plselQuad(float(W / 2), 203, 75, 15, 128, kBlue);
        plselQuad(float(W / 2), 203, -75, 15, 128, kBlue);
        // The blue tint's straight part reaches 75 from the centre and each slanted end adds 11,
        // which matches the bar's 86.
        const float l = float(W / 2 - 75), r = float(W / 2 + 75);
        const float leftEnd[4][2] = {{l, 203}, {l - 11, 216}, {l - 11, 218}, {l, 218}};
        const float rightEnd[4][2] = {{r, 203}, {r + 11, 216}, {r + 11, 218}, {r, 218}};
        flat(leftEnd, 128, kBlue);
        flat(rightEnd, 128, kBlue);
        blendOff();
    }
    const int a = modeAngle[s];
    // NORMAL is in front for half of the circle: 225 to 44 on side 0, 316 to 135 on side 1.
    const bool normalFront = s == 0 ? (a < 45 || a > 224) : (a < 136 || a > 315);
    // The card behind first, then the one in front over it.
    if (normalFront) {
        drawBeginner(pl, 1);
        drawNormal(pl, 0);
    } else {
        drawNormal(pl, 1);
        drawBeginner(pl, 0);
    }
    // Once decided, the cards sink 10 a call and stop at -93, ten calls from 0. The move comes
    // after drawing, so it shows from the next call.
    if (decidePlayer[s] == 2) modeOfsPos[s] = std::max(-93, modeOfsPos[s] - 10);
}

namespace plselDraw {
using namespace plselCells;
namespace {

// One mode card; `beginner` picks the beginner card's label, angle, grey levels
// and explanation rows.
void drawCard(PL_DATA* pl, int back, bool beginner) {
    const int s = pl->side & 1;
    const int W = windowSizeX;
    const int L = (((W - 50) / 2) - 152) / 2;
    // Six bytes per side: the first three are the NORMAL card's grey, the last three the beginner
    // card's.
    uint8_t* g = &modeColor[s][beginner ? 3 : 0];
    const bool chosen = pl->ctrlMode == (beginner ? 1 : 0);
    // The chosen card brightens and the other dims, six calls between 63 and 255. This runs before
    // the return below, so a card no longer drawn keeps fading.
    for (int i = 0; i < 3; ++i) g[i] = uint8_t(chosen ? std::min(255, g[i] + 32) : std::max(63, g[i] - 32));
    if (decidePlayer[s] == 2 && !chosen) return;
    const int priority = 128 + back;
    // The two cards sit opposite each other on one ellipse, 5 wide and 10 high each way, so a
    // single angle moves both.
    const double a = (modeAngle[s] + (beginner ? 180 : 0)) * 3.14159265358979323846 / 180.0;
    const auto* label = modeSize[beginner ? MODE_BEGINNER : MODE_NORMAL];
    const auto* caption = modeSize[MODE_CAPTION];
    auto xOf = [&](int w) {
        // A quarter of the spare width: an 86 wide label gets (152 - 86) / 4 = 16.
        const int m = (152 - w) / 2 / 2;
        return s == 0 ? int(L + m + 5 * std::cos(a)) : int(W - (L + m + w) + 5 * std::cos(a));
    };
    const int y0 = int(80 + 85 + 10 * std::sin(a)) + modeOfsPos[s];
    const uint8_t grey[4] = {g[0], g[1], g[2], 255};
    const bool dark = decidePlayer[s] == 2 && blinkOff();
    selectSceneTexture(plselSceneID, TEX_SHEET);
    const int lx = xOf(label[2]);
    plselQuad(float(lx), float(y0), float(label[2]), float(label[3]), priority, dark ? kPlselBlack : grey, float(label[0]),
         float(label[1]), float(label[2]), float(label[3]));
    const int cx = xOf(caption[2]);
    const int Y = y0 + 1;
    plselQuad(float(cx), float(Y), float(caption[2]), float(caption[3]), priority, grey, float(caption[0]),
         float(caption[1]), float(caption[2]), float(caption[3]));
    const float alpha = float(std::clamp<int>(g[0], 127, 191));
    blendOn(alpha);
    NgrTextureID(-1);
    // Turns bluer as the card sinks: 30 at -10, and 180 from -60 down. This relies on modeOfsPos
    // not being positive.
    const uint8_t shade[4] = {0, 0, uint8_t(std::min(3 * -modeOfsPos[s], 180)), 255};
    if (decidePlayer[s] != 2) {
        const float bx0 = s == 0 ? float(cx + 2) : float(cx - 4);
        plselQuad(bx0, float(Y - 3), 105, 14, priority, shade);
    } else {
        plselQuad(float(cx), float(Y), float(caption[2]), float(caption[3]), priority, shade);
    }
    blendOff();
    if (decidePlayer[s] != 2) {
        selectSceneTexture(plselSceneID, plselJapan() ? TEX_EXPLAIN_J : TEX_EXPLAIN);
        const int px = s == 0 ? int(L + 5 * std::cos(a)) + 1 : int(W - 152 - L + 5 * std::cos(a));
        const int py = Y - 90;
        plselQuad(float(px), float(py), 152, 80, priority, grey, 0, float(beginner ? EXPLAIN_BEGINNER_V : EXPLAIN_NORMAL_V),
             152, 80);
        blendOn(alpha);
        const uint8_t backing[4] = {0, 0, g[2], 255};
        // Height from the panel's foot to 4 above the label: 18 + 4 + 89 = 111. The backing is two
        // halves of 56, the upper one flipped, and overlaps the panel by 2 on each side.
        const int H = (y0 + label[3] + 4) - py;
        const float half = float(H / 2 + 1);
        plselQuad(float(px - 2), float(py), 156, half, priority, backing, 0, float(EXPLAIN_BACKING_V), 152, half);
        plselQuad(float(px - 2), float(py) + 2 * half, 156, -half, priority, backing, 0, float(EXPLAIN_BACKING_V), 152,
             half);
        blendOff();
    }
}

}  // namespace
}  // namespace plselDraw

void drawNormal(PL_DATA* pl, int back) { plselDraw::drawCard(pl, back, false); }
void drawBeginner(PL_DATA* pl, int back) { plselDraw::drawCard(pl, back, true); }

// ---- profile -----------------------------------------------------------------------

void drawProfile(PL_DATA* pl) {
    using namespace plselDraw;
    const int s = pl->side & 1;
    if (pl->controller != 0) return;
    // The profile appears for a human side whose opponent is not human, or for either human side
    // while bargeInFlag is set.
    const bool againstCpu = pl->opponent && pl->opponent->controller != 0;
    if (!againstCpu && bargeInFlag == 0) return;
    const int f = plselCursorFighter(s);
    if (f < 0 || f >= FIGHTER_NUM) return;
    // The text grows by one pixel of cell width a call until it reaches ascNormalSize + 2.
    const int cell = std::min(profileSize[s], ascNormalSize) + 2;
    const int h = ascNormalSize * asciiSizeRate[0] / (asciiSizeRate[1] ? asciiSizeRate[1] : 1);
    ascKind = 1;
    ascDispSize[0] = cell;
    ascDispSize[1] = h;
    ascPriority = 128;
    ++profileSize[s];
    // x depends on the cell, so the block shifts as it grows. On side 1 it starts about two cells
    // left of the window, where only the labels' leading blanks fall.
    const float x = s == 0 ? float(windowSizeX - 17 * cell + 3) : float(3 - 2 * cell);
    // Both sides share profileY, so with two profiles on show it moves twice a frame until it
    // reaches 45.
    if (modeSelFlag != 0) profileY = std::min(45, profileY + 5);
    float y = float(windowSizeY - h - (profileY + 35));
    struct ROW {
        const char* label;
        int column;
    };
    static constexpr ROW kRows[4] = {
        {"    AGE", PROF_AGE}, {"    SEX", PROF_SEX}, {"    KIR", PROF_KIR}, {"  GROUP", PROF_GROUP}};
    auto colours = [](const uint8_t* bottom) {
        // Corners 0, 1 at the bottom, 2, 3 at the top.
        for (int i = 0; i < 4; ++i) {
            const uint8_t* c = i < 2 ? bottom : kPlselWhite;
            std::copy(c, c + 4, ascColor[i]);
        }
    };
    static constexpr uint8_t kYellow[4] = {255, 255, 0, 255}, kValue[4] = {127, 127, 191, 255};
    static constexpr uint8_t kGreen[4] = {0, 255, 0, 255}, kBlue[4] = {0, 0, 255, 255}, kRedG[4] = {255, 0, 0, 255};
    for (const ROW& row : kRows) {
        ascPosition[0] = x;
        ascPosition[1] = y;
        colours(kYellow);
        pstr2(row.label);
        // Printing has moved ascPosition past the label; stepping back 3 tightens the gap before
        // the colon, and again after it.
        ascPosition[0] -= 3;
        pstr2(":");
        ascPosition[0] -= 3;
        const char* value = profile[f][row.column];
        const uint8_t* bottom = kValue;
        if (row.column == PROF_GROUP) {
            // The view compares the text itself rather than the pointers. The colour is picked
            // from the stored name before the longer one replaces it outside region 'J'.
            const std::string_view v = value;
            bottom = v == "NOTHING" ? kGreen : v == "VEY" ? kBlue : kRedG;
            if (v == "VEY" && !plselJapan()) value = "VEYRA";
        }
        colours(bottom);
        pstr2(value);
        y -= float(h + 10);
    }
    ascDispSize[0] = ascNormalSize;
    ascDispSize[1] = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    ascKind = 0;
}
