// The screens around a cleared game: the backdrop they share with the ranking
// screens, the push-start text, the ending with the winner's portrait and the
// clear time, and the staff roll rising to the logo.
#include "game/Clrdemo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "VXLlib/NgrSetMemTexture.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "effect/Emctrl.h"
#include "game/Plsel.h"
#include "game/Ranking.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/frontQuad.h"
#include "game/mother.h"
#include "platform/files.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"

// Draws these screens one frame per loop pass, each pass ending in TSNextProcess(1), so the code
// reads straight down while other processes run between passes. The push-start text and the ending
// share the backdrop scene held in pushBgSceneID, which readStartBg must fill before drawStartBg
// uses it. The ending loads its pictures, counts a fixed number of frames that a key can shorten,
// then resets what it borrowed. The staff roll has no fixed length: it scrolls a table until its
// heading has rested long enough or a key is pressed, then leaves once its fade has finished.
int32_t pushBgSceneID = -1;

namespace {

constexpr int kEndingMusic = 4;
// A key counts on frames 61 to 269 and jumps to 270. Frames 270 to 299 are 30 passes, exactly the
// length of the closing fade, so these numbers must change together with goFadeOut(30).
constexpr int kEndingFrames = 300, kEndingSkipFrom = 61, kEndingSkipTo = 270;
constexpr int kRollFade = 45, kHeadingRest = 150;

int32_t clrdemoLoadScene(const char* path) {
    const int id = NgrReadSceneInfBin(plat::resolvePath(path).c_str());
    if (id < 0) readErrorReport(path);
    return id;
}

// The texture number is ORed into the scene id, which works only for a valid id; a failed scene
// selects texture -1, the untextured state drawBands also uses.
void sceneTexture(int32_t scene, int number) { NgrTextureID(scene >= 0 ? NgrGetSceneTextureID(scene | number) : -1); }

const char* const kPushMessage[4] = {"PUSH 1P OR 2P START BUTTON", "PUSH ONLY 1P START BUTTON",
                                     "PUSH ONLY 2P START BUTTON", "ADD   COIN(S) TO START"};

// The advance is added before the letter is drawn, so it is the distance from the previous letter,
// and the first one is the left margin: C lands at x = 35, O at 56, N at 77. The null letter ends
// the drawing loop.
struct LETTER {
    const char* letter;
    uint8_t advance;
};
constexpr LETTER congratulation[17] = {
    {"C", 35}, {"O", 21}, {"N", 21}, {"G", 20}, {"R", 21}, {"A", 22}, {"T", 18}, {"U", 19},
    {"L", 21}, {"A", 20}, {"T", 18}, {"I", 17}, {"O", 18}, {"N", 21}, {"S", 19}, {"!", 16}, {nullptr, 0}};

struct CAPTION {
    const char* text;
    int x, y;
};
// y grows upward, so each later line has a smaller y: 17 units between lines of a sentence and 31
// between the two sentences.
constexpr CAPTION kCaptions[6] = {{"YOU ARE", 255, 165},          {"THE", 272, 148},   {"GREATEST KIRELANCER.", 191, 131},
                                  {"NEXT, CHALLENGE,", 212, 100}, {"USING", 265, 83}, {"OTHER CHARACTER!", 209, 66}};

// The winner's portrait, 320 x 480 of the 640 x 480 space at the left: the
// plselbig tiles copied over the placeholder's textures 2001..2004, the two
// narrow tiles added with their right edge transparent.
void drawEndingFace(const PL_DATA* pl, int32_t holder, int set) {
    // Set numbers start at 1; anything outside 1..TEX_ANIM_MAX_SETS leaves info null, and the
    // portrait is skipped while the rest of the ending still runs.
    const TEXTURE_ANIM_INFO* info = set >= 1 && set <= TEX_ANIM_MAX_SETS ? &textureAnimInfo[set - 1] : nullptr;
    if (!pl || !info || holder < 0 || pl->fighter >= FIGHTER_NUM) return;
    const int oldClamp = NgrSetTextureClampMode(1);
    Ngr2DForceMode(1, 640, 480);
    struct Tile {
        float x, y, w, h, uw, vh;
    };
    constexpr Tile tiles[4] = {{0, 0, 256, 256, 256, 256}, {256, 0, 64, 256, 64, 256}, {0, 256, 256, 224, 256, 224},
                               {255, 256, 64, 224, 64, 224}};
    for (int k = 0; k < 4; ++k) {
        // Each fighter owns four consecutive source textures: fighter 3 uses 2013 to 2016. The
        // destination numbers stay the same for every fighter.
        NgrOverWriteMultiTexture_Buff(holder | (2001 + k), info, 2001 + 4 * pl->fighter + k);
        sceneTexture(holder, 2001 + k);
        const Tile& t = tiles[k];
        uint8_t col[4][4];
        for (auto& c : col) std::copy(frontQuad::kWhite, frontQuad::kWhite + 4, c);
        const bool narrow = k == 1 || k == 3;
        if (narrow) {
            // Corners run lower left, lower right, upper right, upper left, so 1 and 2 are the
            // right edge.
            col[1][3] = col[2][3] = 0;
            NgrSetAlphaBlendFunction(1);
            NgrAlphaBlendingMode(1);
            NgrSetColorAlphaValue(255.0f);
        }
        frontQuad::quad4(t.x, t.y, t.w, t.h, 130, col, 0, 0, t.uw, t.vh);
        if (narrow) {
            // Blending goes back off here because the next wide tile must be drawn opaque.
            NgrAlphaBlendingMode(0);
            NgrSetAlphaBlendFunction(0);
        }
    }
    Ngr2DForceMode(1, windowSizeX, windowSizeY);
    NgrSetTextureClampMode(oldClamp);
}

// Call this only after the last portrait frame, since drawEndingFace copies from the replacement
// textures released here.
void cleanUp() {
    haikeiEffectReset();
    releaseReplaceTexture();
    initAscii();
    EMInitCommon();
}

}  // namespace

// ---- backdrop ----------------------------------------------------------------------------

const char* startBgFile() { return systemRam.region == 'J' ? ".\\BIN\\push_a.bin" : ".\\BIN\\push_b.bin"; }

void readStartBg() { pushBgSceneID = clrdemoLoadScene(startBgFile()); }

void drawStartBg() {
    const int oldSample = NgrSetTexturePointSample(1);
    for (int k = 0; k < 2; ++k) {
        sceneTexture(pushBgSceneID, 2001 + k);
        frontQuad::quad(float(192 * k), 0, 192, 240, 256, frontQuad::kWhite, 0, 0, 192, 240);
    }
    NgrSetTexturePointSample(oldSample);
}

// ---- push start --------------------------------------------------------------------------

int pushStartMessage(int previous, bool* stay0) {
    const int c0 = pl1data.condition == COND_CONTINUE, c1 = pl2data.condition == COND_CONTINUE;
    const bool coins = motherResCoin(0) + motherResCoin(1) > 0;
    switch (systemRam.cabinet) {
    case 'D':
    case 'E': {
        // Cabinets 'D' and 'E' share the coin logic and differ only in the plain message, 0 or 1.
        const int plain = systemRam.cabinet == 'D' ? 0 : 1;
        // A zero from motherCheckNeedCoin means the side cannot start yet, as case 'I' also reads
        // it. The first frame on which these conditions do not all hold sets the flag, and the
        // plain message then stays for as long as the caller keeps that flag.
        if (!*stay0 && motherCheckNeedCoin(0, c0) == 0 && coins && systemRam.region == 'A') return 3;
        *stay0 = true;
        return plain;
    }
    case 'I': {
        const bool a = motherCheckNeedCoin(0, c0) != 0, b = motherCheckNeedCoin(1, c1) != 0;
        if (a && b) return 0;
        if (a) return 1;
        if (b) return 2;
        return previous >= 0 ? previous : 0;  // no side can start: the first frame shows message 0
    }
    default: return 0;
    }
}

void dispPushStart(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    readStartBg();
    int message = -1;
    bool stay0 = false;
    // Blue falls from 255 by 8 a frame; the 32nd step gives -1, is held at 0 and turns the step
    // round. 32 steps up reach 256, held at 255, so the upper half of the text pulses between
    // white and yellow every 64 frames.
    int blue = 255, step = -8;
    while (gameFlag != -1) {
        message = pushStartMessage(message, &stay0);
        const int h = asciiSizeRate[1] ? ascNormalSize * asciiSizeRate[0] / asciiSizeRate[1] : ascNormalSize;
        ascDispSize[0] = ascNormalSize + 2;
        ascDispSize[1] = h;
        ascKind = 1;
        ascPriority = 3;
        for (int c = 0; c < 4; ++c) {
            const bool upper = c >= 2;
            ascColor[c][0] = ascColor[c][1] = 255;
            ascColor[c][2] = upper ? uint8_t(blue) : 255;
            ascColor[c][3] = 255;
        }
        blue += step;
        if (blue <= 0 || blue >= 255) {
            blue = std::clamp(blue, 0, 255);
            step = -step;
        }
        ascPosition[1] = float((windowSizeY - h) / 2);
        pstrC(kPushMessage[message]);
        if (message == 3) {
            // The price is the part of coinStart above its low four bits: 0x30 with one reserved
            // coin gives 3 - 1 = 2 still to add.
            const int need = (systemRam.coinStart[0] >> 4) - motherResCoin(0);
            const int len = int(std::strlen(kPushMessage[3]));
            // The message has 22 characters, so the digit goes to cell 22 - 18 = 4, the middle of
            // the three blanks after ADD. Changing the wording means changing the 18.
            ascPosition[0] = float((windowSizeX - len * ascDispSize[0]) / 2 + (len - 18) * ascDispSize[0]);
            pdec(std::max(0, need));
        }
        // Drawn after the text yet behind it, because depth 256 is farther than the text's
        // priority 3.
        drawStartBg();
        TSNextProcess(1);
    }
}

// ---- ending ------------------------------------------------------------------------------

void endingClearTime(uint32_t time, char line[22]) {
    // The copy is 21 characters plus the terminating zero, filling the buffer exactly.
    std::memcpy(line, "CLEAR TIME : 00'00\"00", 22);
    int d[6];
    clearTimeDigits(time, d);
    // Positions 15 and 18 are skipped to keep the separators: digits 0,1,2,3,4,5 give 01'23"45.
    const int at[6] = {13, 14, 16, 17, 19, 20};
    for (int i = 0; i < 6; ++i) line[at[i]] = char('0' + d[i]);
}

int endingSkip(int frame, bool pressed) {
    return pressed && frame >= kEndingSkipFrom && frame < kEndingSkipTo ? kEndingSkipTo : frame;
}

// A null winner is allowed: the time shows as zero, no portrait is drawn and player 1's keys are
// read.
void normalEnding(PL_DATA* winner) {
    if (storyOkFlag && storyFlag) return;  // a story game ends with its own pictures
    readStartBg();
    readRankingData();
    readMessageE();
    storyDemoTime = 0;
    const int32_t holder = clrdemoLoadScene(PLSELBIG_HOLDER_FILE);
    const int set = readReplaceTexture2(PLSELBIG_FILE);
    soundAllStop();
    TSNextProcess(2);
    soundOnBGM(kEndingMusic);
    TSNextProcess(20);
    goFadeIn(30);
    TSNextProcess(1);
    char timeLine[22];
    endingClearTime(winner ? uint32_t(winner->savedPlayTime) : 0, timeLine);
    const bool side2 = winner && (winner->side & 1);
    for (int f = 0; f < kEndingFrames; ++f) {
        drawStartBg();
        drawEndingFace(winner, holder, set);
        int x = 0;
        for (const LETTER* l = congratulation; l->letter; ++l) {
            x += l->advance;
            drawRankAscii(l->letter, float(x), 200);
        }
        for (const CAPTION& c : kCaptions) drawMessageE(c.text, c.x, c.y);
        drawMessageE(timeLine, 190, 25);
        const uint32_t trg = side2 ? p2CtrlTrg : p1CtrlTrg;
        // The skip must come before the fade test: a key on frame 100 sets f to 270 and starts the
        // fade in the same pass. Later keys leave f alone, so the fade starts once.
        f = endingSkip(f, (trg & FRONT_DECIDE_KEYS) != 0);
        if (f == kEndingSkipTo) goFadeOut(30);
        TSNextProcess(1);
    }
    cleanUp();
}

// ---- staff roll --------------------------------------------------------------------------

int staffSecondRow() {
    // Searching from the end finds the last matching row; row 0 is not tried, which leaves 0 free
    // to mean not found.
    for (int r = STAFF_ROWS - 1; r >= 1; --r)
        if (staff[r].text && std::strcmp(staff[r].text, staffSecondName) == 0) return r;
    return 0;
}

namespace {

// In region 'J' these rows keep their pieces but are not written as text.
bool teamRow(const char* text) {
    return text && (std::strcmp(text, staffTeam[0]) == 0 || std::strcmp(text, staffTeam[1]) == 0);
}

// Measures the row first, then draws it. Texture 0 with a negative width marks a flexible gap,
// texture 1 is the ornament tile, and other numbers are textures of the given scene.
void drawPieces(const STAFF_ROW& row, float y, int32_t scene, int hideTex) {
    int sum = 0;
    for (const STAFF_PIECE& p : row.piece)
        if (p.texture != 0 || p.width > 0) sum += std::max<int>(p.width, 0);
    // Gaps pad a row towards 100 units but never shrink below 8: pieces totalling 60 get a gap of
    // 40, and pieces totalling 95 get 8. With one gap of 40 in a 384-wide window, a centred row
    // starts at (384 - 100) / 2 = 142.
    int gap = std::max(100 - sum, 8);
    int total = sum;
    for (const STAFF_PIECE& p : row.piece)
        if (p.texture == 0 && p.width < 0) total += gap;
    float x = row.x == -1 ? float((windowSizeX - total) / 2) : float(row.x);
    for (const STAFF_PIECE& p : row.piece) {
        if (p.texture == 0) {
            if (p.width < 0) x += float(gap);
            continue;
        }
        if (p.texture == 1) {
            NgrTextureID(hideTex);
            // The tile's coordinates are scaled by 8, so a piece 10 wide spans 80 texels.
            frontQuad::quad(x, y, p.width, 19, 126, frontQuad::kWhite, float(8 * p.u), float(8 * p.v),
                            float(8 * p.width), 160);
        } else {
            sceneTexture(scene, p.texture);
            frontQuad::quad(x, y, p.width, 19, 126, frontQuad::kWhite, p.u, p.v, p.width, 19);
        }
        x += float(p.width);
    }
}

// Black bands at the bottom and the top, opaque at the edge.
void drawBands() {
    NgrTextureID(-1);
    NgrAlphaBlendingMode(1);
    NgrSetColorAlphaValue(255.0f);
    // The first two corners are the lower edge and the last two the upper, so each band is solid
    // at the screen's edge and clear 32 units in. Depth 61 puts both in front of the ornaments at
    // 126.
    const uint8_t bottom[4][4] = {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const uint8_t top[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}};
    frontQuad::quad4(0, 0, float(windowSizeX), 32, 61, bottom);
    frontQuad::quad4(0, float(windowSizeY - 32), float(windowSizeX), 32, 61, top);
    NgrAlphaBlendingMode(0);
}

}  // namespace

void staffRoll(PL_DATA* winner) {
    TSNextProcess(30);
    const int32_t scene1 = clrdemoLoadScene(".\\BIN\\staff.bin");
    const int32_t scene2 = clrdemoLoadScene(".\\BIN\\staff2.bin");
    const int hideTex = NgrSetMemTexture(hide, hideSize);
    if (hideTex < 0) readErrorReport("hide");
    constexpr const char* kLogo = ".\\BIN\\logoeb.3df";
    const int logoTex = NgrSet3DfTexture(plat::resolvePath(kLogo).c_str());
    if (logoTex < 0) readErrorReport(kLogo);
    readMessageE();
    storyDemoTime = 0;
    const int second = staffSecondRow();
    const bool japan = systemRam.region == 'J';
    // p is the scroll height, rest counts frames the heading has stood still, and fade is 0 until
    // the fade-out starts, then counts its frames.
    int p = 0, rest = 0, fade = 0;
    (void)winner;
    for (;;) {
        if (((p1CtrlTrg | p2CtrlTrg) & FRONT_DECIDE_KEYS) && fade == 0) {
            goFadeOut(kRollFade);
            fade = 1;
        }
        // Row positions are rebuilt from p every frame; o moves down by each row's spacing, so one
        // row's spacing shifts all rows after it.
        int o = 0;
        for (int r = 0; staff[r].text || staff[r].piece[0].texture != 0; ++r) {
            const STAFF_ROW& row = staff[r];
            o -= row.spacing;
            const bool heading = row.text && std::strcmp(row.text, staffHeading) == 0;
            if (japan) {
                float y = float(p + o);
                // The heading's pieces, text and logo all stop when p + o reaches 143: pieces at
                // 143, text at 143 - 13 = 130, logo at 143 - 112 = 31. Change one limit and they
                // drift apart.
                if (heading) y = std::min(y, 143.0f);
                // The test for second > 0 keeps a name that was not found from sending the first
                // three rows to scene2.
                const bool fromSecond = second > 0 && r >= second && r <= second + 2;
                drawPieces(row, y, fromSecond ? scene2 : scene1, hideTex);
            } else {
                // No pieces are drawn outside region 'J', so each row gives back 20 units of its
                // spacing.
                o += 20;
            }
            if (row.text) {
                if (!(japan && teamRow(row.text))) {
                    int y = p + o - 13;
                    if (heading && y >= 130) {
                        y = 130;
                        ++rest;
                    }
                    drawMessageE(row.text, row.x == -1 ? -1 : row.x, y);
                }
            } else {
                o += 13;
            }
            if (heading) {
                NgrTextureID(logoTex);
                frontQuad::quad(float(windowSizeX / 2 - 64), float(std::min(p + o - 112, 31)), 128, 128, 126,
                                frontQuad::kWhite, 0, 0, 256, 256);
            }
        }
        ++p;
        if (rest >= kHeadingRest && fade == 0) {
            goFadeOut(kRollFade);
            fade = 1;
        }
        // Counting from 1, the loop breaks when fade is 46, after 45 yielded frames, the number
        // the fade process draws for a count of 45.
        if (fade && fade++ == kRollFade + 1) break;  // the fade has covered the screen
        drawBands();
        TSNextProcess(1);
    }
    TSNextProcess(30);
}
