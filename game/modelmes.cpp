// The 3D captions: every big word of a match is a row of letters of the common
// effect-model set, an opaque letter with a glowing copy hung under it, animated
// in a view of its own in front of the game camera by one short-lived process.
#include "game/modelmes.h"

#include <array>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "effect/Emctrl.h"
#include "game/mother.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/records.h"

// Builds, animates and removes the match captions, one request at a time through mmConnect. A
// request stores what to show, sets the state to 0 and starts modelMesTask, which picks one
// builder. The builder turns a constant letter row into effect items held in two shared slot
// arrays, then draws and yields once per frame until its motion is over. State -1 means no
// caption: the task writes it at the end, and a requester can write it to stop a running caption.
// Slots must be freed before they are filled again, because filling overwrites the pointers.
MM_CONNECT mmConnect = {0, 0, 0, -1};
// Slot i here and slot i in emAlphaP belong to the same letter: the opaque item and its glow. Both
// are null while the slot is empty.
EM_ITEM* emNonAlphaP[MM_LETTER_MAX] = {};
EM_ITEM* emAlphaP[MM_LETTER_MAX] = {};

// ---- the letter rows --------------------------------------------------------------------

namespace {

// A row set as written: up to two lines of text (spaces skip), the letters' x
// positions, the lines' heights and one scale.
struct MMSource {
    const char* text[2];
    // One x per letter, not per character, since spaces take no entry. The first letter has the
    // largest x, so words read from positive x to negative.
    float x[2][12];
    float y[2];
    float scale;
};

constexpr float S = 0.0045f;

// The position in this table is the row set's number. Names must stay in fighter order and digits
// in 0 to 9 order, because callers add the fighter or digit to the first number of the group.
constexpr MMSource kSource[MM_ROW_SETS] = {
    {{"RAVO", nullptr}, {{0.9f, 0.3f, -0.3f, -0.9f}}, {0, 0}, S},
    {{"SOLEN", nullptr}, {{1.05f, 0.45f, 0, -0.45f, -1.05f}}, {0, 0}, S},
    {{"DORAK", nullptr}, {{1.05f, 0.6f, 0.15f, -0.45f, -1.05f}}, {0, 0}, S},
    {{"TAMURON", nullptr}, {{1.5f, 0.95f, 0.4f, -0.15f, -0.7f, -1.1f, -1.5f}}, {0, 0}, S},
    {{"VORLASH", nullptr}, {{1.53f, 1.01f, 0.49f, -0.03f, -0.51f, -1.01f, -1.53f}}, {0, 0}, S},
    {{"LIREL", nullptr}, {{1.2f, 0.6f, 0, -0.6f, -1.2f}}, {0, 0}, S},
    {{"ONDREI", nullptr}, {{1.2f, 0.6f, 0.1f, -0.3f, -0.75f, -1.2f}}, {0, 0}, S},
    {{"ZHAL", nullptr}, {{0.9f, 0.3f, -0.3f, -0.9f}}, {0, 0}, S},
    {{"BROND", nullptr}, {{1.2f, 0.6f, 0, -0.6f, -1.2f}}, {0, 0}, S},
    {{"IKARUMI", nullptr}, {{1.7f, 1.12f, 0.55f, 0, -0.55f, -1.12f, -1.7f}}, {0, 0}, S},
    {{"NESSA", nullptr}, {{1.2f, 0.6f, 0, -0.6f, -1.2f}}, {0, 0}, S},
    {{"FENRO", nullptr}, {{1.2f, 0.6f, 0, -0.6f, -1.2f}}, {0, 0}, S},
    {{"YLVANE", nullptr}, {{1.25f, 0.75f, 0.25f, -0.25f, -0.75f, -1.25f}}, {0, 0}, S},
    {{"WON", nullptr}, {{0.6f, 0, -0.6f}}, {0, 0}, S},
    {{"LOST", nullptr}, {{0.9f, 0.3f, -0.3f, -0.9f}}, {0, 0}, S},
    {{"DRAW GAME", nullptr}, {{2.2f, 1.62f, 1.04f, 0.46f, -0.46f, -1.04f, -1.62f, -2.2f}}, {0, 0}, S},
    {{"DOUBLE KO", nullptr}, {{2.2f, 1.62f, 1.04f, 0.44f, -0.18f, -0.7f, -1.6f, -2.2f}}, {0, 0}, S},
    {{"READY", nullptr}, {{1.2f, 0.58f, 0, -0.6f, -1.2f}}, {0, 0}, S},
    {{"GO", nullptr}, {{0.3f, -0.3f}}, {0, 0}, S},
    {{"TIME OVER", nullptr}, {{2.15f, 1.7f, 1.25f, 0.65f, -0.35f, -0.95f, -1.55f, -2.15f}}, {0, 0}, S},
    {{"CONTINUE", nullptr}, {{1.82f, 1.26f, 0.7f, 0.14f, -0.28f, -0.7f, -1.26f, -1.82f}}, {0, 0}, S},
    {{"GAME OVER", nullptr}, {{2.3f, 1.7f, 1.1f, 0.5f, -0.5f, -1.1f, -1.7f, -2.3f}}, {0, 0}, S},
    {{"PUSH 1P", "START BUTTON"},
     {{1.4f, 1.0f, 0.6f, 0.2f, -1.0f, -1.4f}, {2.2f, 1.8f, 1.4f, 1.0f, 0.6f, -0.2f, -0.6f, -1.0f, -1.4f, -1.8f, -2.2f}},
     {0.4f, -0.4f},
     0.003f},
    {{"PUSH 1P OR 2P", "START BUTTON"},
     {{2.4f, 2.0f, 1.6f, 1.2f, 0.4f, 0, -0.8f, -1.2f, -2.0f, -2.4f},
      {2.2f, 1.8f, 1.4f, 1.0f, 0.6f, -0.2f, -0.6f, -1.0f, -1.4f, -1.8f, -2.2f}},
     {0.4f, -0.4f},
     0.003f},
    {{"ADD 1COINS", "TO START"},
     {{2.0f, 1.6f, 1.2f, 0.2f, -0.2f, -0.6f, -1.0f, -1.4f, -1.8f}, {1.4f, 1.0f, 0.2f, -0.2f, -0.6f, -1.0f, -1.4f}},
     {0.4f, -0.4f},
     0.003f},
    {{"SUDDENDEATH", nullptr}, {{2.25f, 1.8f, 1.36f, 0.92f, 0.47f, 0.05f, -0.38f, -0.86f, -1.31f, -1.75f, -2.2f}}, {0, 0}, 0.004f},
    {{"0", nullptr}, {{0}}, {0, 0}, S},
    {{"1", nullptr}, {{0}}, {0, 0}, S},
    {{"2", nullptr}, {{0}}, {0, 0}, S},
    {{"3", nullptr}, {{0}}, {0, 0}, S},
    {{"4", nullptr}, {{0}}, {0, 0}, S},
    {{"5", nullptr}, {{0}}, {0, 0}, S},
    {{"6", nullptr}, {{0}}, {0, 0}, S},
    {{"7", nullptr}, {{0}}, {0, 0}, S},
    {{"8", nullptr}, {{0}}, {0, 0}, S},
    {{"9", nullptr}, {{0}}, {0, 0}, S},
};

using MMRowSet = std::array<MM_LETTER, MM_ROW_SET_MAX>;

// Expands kSource at compile time into rows that initStrData can walk. The longest set, "PUSH 1P
// OR 2P" over "START BUTTON", gives 10 + 11 letters plus the end row, so MM_ROW_SET_MAX must be at
// least 22.
constexpr std::array<MMRowSet, MM_ROW_SETS> buildRows() {
    std::array<MMRowSet, MM_ROW_SETS> out{};
    for (int set = 0; set < MM_ROW_SETS; ++set) {
        // Runs on across both lines, while i restarts for each line to match that line's own x
        // list.
        int n = 0;
        for (int line = 0; line < 2; ++line) {
            const char* t = kSource[set].text[line];
            if (!t) continue;
            int i = 0;
            for (; *t; ++t) {
                const char c = *t;
                // Skipped before i advances: in "DRAW GAME" the G is the fifth letter and takes
                // x[4], -0.46.
                if (c == ' ') continue;
                out[set][n++] = MM_LETTER{int16_t(mmLetterPart(c, false)), int16_t(mmLetterPart(c, true)),
                                          kSource[set].x[line][i++], kSource[set].y[line], kSource[set].scale};
            }
        }
        // initStrData stops at an opaque part of 0, so no real letter may have part number 0.
        out[set][n] = MM_LETTER{0, 0, 0, 0, 0};  // the end row
    }
    return out;
}

constexpr std::array<MMRowSet, MM_ROW_SETS> kRows = buildRows();

constexpr const MM_LETTER* rowPointers(int i) { return kRows[i].data(); }

}  // namespace

// Pointers into kRows, which lives as long as the program. A new row set needs an entry in
// kSource, a larger MM_ROW_SETS and one more pointer here.
const MM_LETTER* const dataMM[MM_ROW_SETS] = {
    rowPointers(0),  rowPointers(1),  rowPointers(2),  rowPointers(3),  rowPointers(4),  rowPointers(5),
    rowPointers(6),  rowPointers(7),  rowPointers(8),  rowPointers(9),  rowPointers(10), rowPointers(11),
    rowPointers(12), rowPointers(13), rowPointers(14), rowPointers(15), rowPointers(16), rowPointers(17),
    rowPointers(18), rowPointers(19), rowPointers(20), rowPointers(21), rowPointers(22), rowPointers(23),
    rowPointers(24), rowPointers(25), rowPointers(26), rowPointers(27), rowPointers(28), rowPointers(29),
    rowPointers(30), rowPointers(31), rowPointers(32), rowPointers(33), rowPointers(34), rowPointers(35),
};

const float contOffs[2][3] = {{0.45f, 0, 0}, {-2.2f, 0, 0}};
const float resultOffs[2][3] = {{0, -0.4f, 0}, {0, -1.2f, 0}};

// Forgets the slots without calling EMFree, so it is no substitute for freeStrData while a caption
// still owns letters.
void modelMesReset() {
    mmConnect = MM_CONNECT{0, 0, 0, -1};
    for (int i = 0; i < MM_LETTER_MAX; ++i) emNonAlphaP[i] = emAlphaP[i] = nullptr;
}

// ---- letters -----------------------------------------------------------------------------

int initStrData(const MM_LETTER* rows, int start) {
    int made = 0;
    if (!rows || start < 0) return 0;
    for (int i = start; i < MM_LETTER_MAX && rows->opaquePart != 0; ++i, ++rows) {
        EM_ITEM* o = EMBasicSet(&emCommon, rows->opaquePart, EM_CLASS_80 | EM_NO_SHADING | EM_OWN_XYZ);
        if (!o) break;
        EM_ITEM* g = EMBasicSet(&emCommon, rows->glowPart, EM_CLASS_100 | EM_NO_SHADING | EM_OWN_XYZ);
        // A letter without its glow is given back, so counted slots always hold complete pairs.
        if (!g) {
            EMFree(o);
            break;
        }
        o->trans[0] = rows->x;
        o->trans[1] = rows->y;
        o->trans[2] = 0.0f;
        for (int k = 0; k < 3; ++k) {
            o->rot[k] = 0.0f;
            o->scale[k] = rows->scale;
            // The glow's own transform is neutral because its parent, set below, supplies the
            // letter's place and size.
            g->trans[k] = 0.0f;
            g->rot[k] = 0.0f;
            g->scale[k] = 1.0f;
        }
        o->alpha = 255;
        g->parent = o;
        // 95 is the glow's resting level; the animations brighten from it and mostly settle back
        // near it.
        g->alpha = 95;
        emNonAlphaP[i] = o;
        emAlphaP[i] = g;
        ++made;
    }
    return made;
}

// Draws all opaque letters first and the glows in a second pass, so that the blending mode is
// switched only once and the glows blend over finished letters. Empty slots are skipped.
void putStrData(int n, int start) {
    for (int i = start; i < start + n && i < MM_LETTER_MAX; ++i)
        if (i >= 0 && emNonAlphaP[i]) EMCalcPut(emNonAlphaP[i], EM_CLASS_80);
    NgrAlphaBlendingMode(1);
    for (int i = start; i < start + n && i < MM_LETTER_MAX; ++i)
        if (i >= 0 && emAlphaP[i]) EMCalcPut(emAlphaP[i], EM_CLASS_100);
    // Blending and the selected texture are put back here so that later drawing does not inherit
    // the caption's settings.
    NgrAlphaBlendingMode(0);
    NgrTextureID(-1);
}

void freeStrData(int n, int start) {
    for (int i = start; i < start + n && i < MM_LETTER_MAX; ++i) {
        if (i < 0) continue;
        // The glow goes first because it still points to the opaque item as its parent.
        if (emAlphaP[i]) EMFree(emAlphaP[i]);
        if (emNonAlphaP[i]) EMFree(emNonAlphaP[i]);
        // Cleared pointers let putStrData and setGlow pass over the slot, and make a second free
        // of the same range harmless.
        emAlphaP[i] = emNonAlphaP[i] = nullptr;
    }
}

// ---- the frame of reference -----------------------------------------------------------------

namespace {

// With the eye at z -500 looking along +z, a caption at -495 rests 5 units in front of it. The
// result caption, at -247.5 with the eye at -250, rests at 2.5 units.
constexpr float kCaptionDistance = 495.0f;
constexpr float kResultDistance = 247.5f;
// Nineteen steps make one full turn.
constexpr float kTurn = 360.0f / 19.0f;

// The caption's own view (the result caption's is nearer and wider).
void captionView(bool result) {
    const float eye[3] = {0.0f, 0.0f, result ? -250.0f : -500.0f};
    const float dir[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    NgrPerspective(result ? 90.0f : 60.0f, CAMERA_ASPECT, 1.0f);
    NgrLookAt(eye, dir, up);
}

// The game camera back as the camera process left it.
void gameView() {
    NgrPerspective(fov, CAMERA_ASPECT, clip);
    NgrLookAt(cameraPosition, cameraVector, upperDirection);
}

// One frame of a caption with one motion: z offset, rotations about x and y
// (degrees) and one scale, for the letters [start, start + n).
void drawFrame(float z, float rx, float ry, float scale, int n, int start) {
    captionView(false);
    NgrPushMatrix();
    NgrLoadIdentity();
    // A positive z moves the caption away from the eye: z -2 is 3 units away, z 0 is 5.
    NgrTranslatef(0.0f, 0.0f, -kCaptionDistance + z);
    NgrRotateXf(rx);
    NgrRotateYf(ry);
    NgrScalef(scale);
    putStrData(n, start);
    NgrPopMatrix();
    gameView();
}

// After drawing: true while the caption goes on (no cancel); the frame passes.
bool frameEnd() {
    // The state is tested before the wait, so a cancel made by another process during the wait is
    // noticed after one more drawn frame. The caller must then free its letters.
    if (mmConnect.state == -1) return false;
    TSNextProcess(1);
    return true;
}

void setGlow(int index, int alpha) {
    // The null test lets callers address letters that were never made, as when a row came out
    // short.
    if (index >= 0 && index < MM_LETTER_MAX && emAlphaP[index]) emAlphaP[index]->alpha = int16_t(alpha);
}

// A caption without motion: `frames` frames (0: while the state stays 0).
void stillCaption(int set, int frames) {
    const int n = initStrData(dataMM[set], 0);
    // With frames 0 any change of state away from 0 ends the caption, not just -1.
    for (int i = 0; frames == 0 ? mmConnect.state == 0 : i < frames; ++i) {
        drawFrame(0.0f, 0.0f, 0.0f, 1.0f, n, 0);
        if (!frameEnd()) break;
    }
    freeStrData(n, 0);
}

}  // namespace

// ---- the builders ------------------------------------------------------------------------

void mmReady() {
    int n = initStrData(dataMM[MM_ROWS_READY], 0);
    float z = -2.0f, rx = 0.0f, ry = 0.0f, scale = 3.0f;
    int wave[5] = {0, 0, 0, 0, 0};
    int flash = 5;
    static constexpr int kPhase[6] = {20, 20, 10, 10, 20, 20};
    for (int phase = 0; phase < 6; ++phase) {
        for (int k = 0; k < kPhase[phase]; ++k) {
            switch (phase) {
            case 0:
                // Twenty steps bring z from -2 to 0 and the scale from 3 to 1.2, the values phase
                // 1 then sets exactly, which also drops the rounding error and the extra twentieth
                // turn step.
                z += 0.1f;
                rx += kTurn;
                scale -= 0.09f;
                break;
            case 1:
                z = rx = ry = 0.0f;
                scale = 1.2f;
                for (int i = 0; i < 5; ++i) {
                    const int a = wave[i];
                    // Each letter's glow climbs 95, 114, 133, 152, 171, then falls 192, 173, 154,
                    // 135, 116 and stays there. Negative counts are letters still waiting.
                    if (a >= 0 && a < 5)
                        setGlow(i, 95 + 19 * a);
                    else if (a >= 5 && a < 10)
                        setGlow(i, 192 - 19 * (a - 5));
                    wave[i] = a + 1;
                }
                break;
            case 2:
            case 3:
                ry += 10.0f;
                break;
            case 4:
                ry = 0.0f;
                // The flash starts at 95 + 160 = 255 and drops by 32 a frame to 95, where it holds
                // once flash is 0.
                for (int i = 0; i < n; ++i) setGlow(i, 95 + 32 * flash);
                if (flash > 0) --flash;
                break;
            default:
                z -= 0.1f;
                rx -= kTurn;
                scale += 0.19f;
                for (int i = 0; i < n; ++i) setGlow(i, 95 - 4 * k);
                break;
            }
            drawFrame(z, rx, ry, scale, n, 0);
            if (!frameEnd()) {
                freeStrData(n, 0);
                return;
            }
        }
        if (phase == 0) {
            // Letter i starts 2i frames late, so the last one begins at frame 8 and finishes at
            // frame 17, within the phase's 20.
            for (int i = 0; i < 5; ++i) wave[i] = -2 * i;
            soundOnSE(SE_READY);
        } else if (phase == 2) {
            // READY has turned 100 degrees, just past edge-on, so the words are exchanged while
            // barely visible. GO starts from -90 and turns to face the viewer.
            ry = -90.0f;
            // The old word must be freed with its own count before n is replaced by the count for
            // GO.
            freeStrData(n, 0);
            n = initStrData(dataMM[MM_ROWS_GO], 0);
        } else if (phase == 4) {
            soundOnSE(SE_GO);
        }
    }
    freeStrData(n, 0);
}

void mmTimeOver() { stillCaption(MM_ROWS_TIME_OVER, 60); }
void mmDrawgame() { stillCaption(MM_ROWS_DRAW_GAME, 60); }
void mmDoubleKO() { stillCaption(MM_ROWS_DOUBLE_KO, 60); }
void mmAddcoin() { stillCaption(MM_ROWS_ADD_COIN, 60); }
void mmPush1p() { stillCaption(MM_ROWS_PUSH_1P, 0); }
void mmPush1p2p() { stillCaption(MM_ROWS_PUSH_1P2P, 0); }

void mmGameover() {
    const int n = initStrData(dataMM[MM_ROWS_GAME_OVER], 0);
    for (int f = 0; f < 180; ++f) {
        // Shrinks from 12 to about 1 over the first 60 frames, then stands still for the other
        // 120.
        const float scale = f <= 60 ? 12.0f - 0.183333f * float(f) : 1.0f;
        drawFrame(0.0f, 0.0f, 0.0f, scale, n, 0);
        if (!frameEnd()) break;
    }
    freeStrData(n, 0);
}

void mmSuddenDeath() {
    const int n = initStrData(dataMM[MM_ROWS_SUDDEN_DEATH], 0);
    for (int f = 0; f < 60; ++f) {
        // Shrinks from 12 to 1 by frame 20, holds to frame 40, then shrinks to 0.05 at frame 59,
        // the last one.
        const float scale = f <= 20 ? 12.0f - 0.55f * float(f) : f <= 40 ? 1.0f : 1.0f - 0.05f * float(f - 40);
        drawFrame(0.0f, 0.0f, 0.0f, scale, n, 0);
        if (!frameEnd()) break;
    }
    freeStrData(n, 0);
}

namespace {

int digitOf(int32_t count) {
    // One digit lasts 90 counts: 899 shows 9 and 89 shows 0. The clamp keeps the row number within
    // the ten digit sets, also for -1.
    const int d = count / 90;
    return d < 0 ? 0 : d > 9 ? 9 : d;
}

// One frame of the CONTINUE caption: the word at its offset, the digit at its own.
void drawContinue(float z, float ry, float scale, int word, int digits) {
    captionView(false);
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(0.0f, 0.0f, -kCaptionDistance + z);
    NgrRotateYf(ry);
    NgrScalef(scale);
    // The inner push keeps the word's offset from reaching the digit, while both share the outer
    // turn and scale.
    NgrPushMatrix();
    NgrTranslatef(contOffs[0][0], contOffs[0][1], contOffs[0][2]);
    putStrData(word, 0);
    NgrPopMatrix();
    NgrPushMatrix();
    NgrTranslatef(contOffs[1][0], contOffs[1][1], contOffs[1][2]);
    putStrData(digits, word);
    NgrPopMatrix();
    NgrPopMatrix();
    gameView();
}

}  // namespace

// The word fills slots from 0 and the digit the slots right after it, so the digit can be replaced
// alone. Phase 1 flies in, phase 2 counts down, and phase 3 is the exit taken when the count turns
// -1 during the fly-in.
void mmContinue() {
    int shown = digitOf(cntCount);
    const int word = initStrData(dataMM[MM_ROWS_CONTINUE], 0);
    int digits = initStrData(dataMM[MM_ROWS_DIGIT0 + shown], word);
    float z = -2.0f, ry = 0.0f, scale = 3.0f, speed = 0.1f;
    int glow = 30;
    int phase = 1, left = 20;
    for (;;) {
        if (phase == 1) {
            z += speed;
            ry += kTurn;
            // Ties size to distance: at z -1.9 the scale is 2.9, and it reaches 1 as z reaches 0.
            scale = 1.0f - z;
            if (cntCount == -1) {
                phase = 3;
                left = 20;
            } else if (--left == 0) {
                // State 1 tells the requester that the word has arrived and the countdown is on
                // show.
                mmConnect.state = 1;
                soundOnSE(SE_CAPTION);
                phase = 2;
            }
        } else if (phase == 2) {
            z = ry = 0.0f;
            scale = 1.0f;
            if (glow >= 0) {
                // Multiplying before dividing keeps the integer steps fine: glow 45 gives 192 for
                // a fresh digit, the opening 30 gives 159, and 0 gives the resting 95.
                for (int i = word; i < word + digits; ++i) setGlow(i, 95 + glow * 97 / 45);
                --glow;
            }
            if (cntCount == 0) break;
            if (digitOf(cntCount) != shown) {
                shown = digitOf(cntCount);
                freeStrData(digits, word);
                digits = initStrData(dataMM[MM_ROWS_DIGIT0 + shown], word);
                glow = 45;
                soundOnSE(SE_CAPTION);
            }
        } else {
            speed += (0.1f - speed) / 8.0f;
            z += speed;
            ry += kTurn;
            scale = 1.0f - z;
            if (left-- < 0) break;
        }
        drawContinue(z, ry, scale, word, digits);
        if (!frameEnd()) break;
    }
    // Word and digit lie next to each other, so one call from slot 0 frees both.
    freeStrData(word + digits, 0);
}

namespace {

// One animated line of the result caption.
struct ResultLine {
    // 0 waits, 1 rises, 2 slows and sinks back, 3 changes size, 4 flashes the name if won, 5 is
    // finished.
    int state;
    int wait;
    int counter;
    float pos[3];
    float speed;
    float scale;
    float angle;
};

}  // namespace

void mmResult(int fighter, int first, int won) {
    const int f = fighter >= 0 && fighter < FIGHTER_NUM ? fighter : 0;
    const int name = initStrData(dataMM[MM_ROWS_NAME0 + f], first);
    ResultLine line[2];
    // The wait of 16 starts the word 16 frames after the name. Until then it is still drawn, at
    // its starting place.
    for (int l = 0; l < 2; ++l) line[l] = ResultLine{0, l == 0 ? 0 : 16, 0, {0.0f, -2.0f, -2.0f}, 1.0f / 15.0f, 1.0f, 120.0f};
    const int count[2] = {name, first}, start[2] = {first, 0};
    for (;;) {
        for (int l = 0; l < 2; ++l) {
            ResultLine& r = line[l];
            switch (r.state) {
            case 0:
                if (--r.wait < 0) {
                    r.state = 1;
                    r.counter = 30;
                }
                continue;
            case 1:
                r.pos[1] += r.speed;
                r.pos[2] += 1.0f / 30.0f;
                r.angle -= 2.0f;
                break;
            case 2:
                r.pos[1] += r.speed;
                // Over the state's 31 frames the speed runs from 15/225 down to -15/225, so the
                // line rises about 0.53 further and comes back to the height where the state
                // began.
                r.speed -= 1.0f / 225.0f;
                r.pos[2] += 1.0f / 30.0f;
                r.angle -= 2.0f;
                break;
            case 3:
                if (l == 0) {
                    // Aiming at 1.3 but stopping at 1.2 gets the name to its final size in 26
                    // frames, where aiming at 1.2 itself would only creep closer.
                    r.scale += (1.3f - r.scale) / 24.0f;
                    if (r.scale > 1.2f) r.scale = 1.2f;
                } else {
                    r.scale += (0.6f - r.scale) / 24.0f;
                    if (r.scale < 0.7f) r.scale = 0.7f;
                }
                break;
            case 4:
                if (won && l == 0 && r.counter > 10)
                    for (int i = start[0]; i < start[0] + count[0]; ++i) setGlow(i, 8 * r.counter + 15);
                break;
            default:
                continue;
            }
            // Counting from 30 to below 0 gives each moving state 31 frames.
            if (--r.counter < 0) {
                ++r.state;
                r.counter = 30;
            }
        }
        captionView(true);
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrTranslatef(0.0f, 0.0f, -kResultDistance);
        for (int l = 0; l < 2; ++l) {
            NgrPushMatrix();
            NgrTranslatef(line[l].pos[0] + resultOffs[l][0], line[l].pos[1] + resultOffs[l][1],
                          line[l].pos[2] + resultOffs[l][2]);
            NgrRotateXf(line[l].angle);
            NgrScalef(line[l].scale);
            putStrData(count[l], start[l]);
            NgrPopMatrix();
        }
        NgrPopMatrix();
        gameView();
        if (!frameEnd()) break;
        // Tested after drawing, so the final pose is shown. The word finishes last, at frame 141.
        if (line[0].state >= 5 && line[1].state >= 5) break;
    }
    freeStrData(first + name, 0);
}

// The argument is evaluated first, so the word is in its slots and counted before mmResult places
// the name.
void mmWon(int fighter) { mmResult(fighter, initStrData(dataMM[MM_ROWS_WON], 0), 1); }
void mmLost(int fighter) { mmResult(fighter, initStrData(dataMM[MM_ROWS_LOST], 0), 0); }

void mmTest() {}

// ---- requests and the process ----------------------------------------------------------------

namespace {

// The caption process; a caption that cannot be started has ended at once, so
// that no requester waits for it.
void startCaption() {
    if (!TSCreateProcess(PROC_MODEL_MES, 0, 0, nullptr)) mmConnect.state = -1;
}

}  // namespace

// The request must be complete before the process starts, and state 0 must come before
// startCaption, which may replace it with -1.
void conditionDisp(int kind) {
    mmConnect.kind = kind;
    mmConnect.state = 0;
    startCaption();
}

// The kind only marks this as a result; modelMesTask then chooses by the result field.
void resultDisp(int result, int fighter) {
    mmConnect.kind = MM_RESULT;
    mmConnect.state = 0;
    mmConnect.fighter = fighter;
    mmConnect.result = result;
    startCaption();
}

void modelMesTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (mmConnect.kind == MM_RESULT) {
        switch (mmConnect.result) {
        case MM_WON: mmWon(mmConnect.fighter); break;
        case MM_LOST: mmLost(mmConnect.fighter); break;
        case MM_DRAW_GAME: mmDrawgame(); break;
        case MM_DOUBLE_KO: mmDoubleKO(); break;
        default: break;
        }
    } else {
        switch (mmConnect.kind) {
        case MM_READY: mmReady(); break;
        case MM_TIME_OVER: mmTimeOver(); break;
        case MM_CONTINUE: mmContinue(); break;
        case MM_GAME_OVER: mmGameover(); break;
        case MM_PUSH_1P: mmPush1p(); break;
        case MM_PUSH_1P2P: mmPush1p2p(); break;
        case MM_ADD_COIN: mmAddcoin(); break;
        case MM_SUDDEN_DEATH: mmSuddenDeath(); break;
        default: break;
        }
    }
    // Reached after each builder, and at once for an unknown kind or result, so a requester
    // waiting for -1 is released.
    mmConnect.state = -1;
}
