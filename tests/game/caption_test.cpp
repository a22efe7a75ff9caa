// The 3D captions: the request record's handshake, each caption's length, the
// letters it holds on the way (READY then GO, the CONTINUE digit, the result's
// name and word), the glow of a won caption, a cancel, and letters that run out.
// The caption process runs on the kernel, drawing into a small software device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "VXLlib/NgrD3DSnapShot.h"
#include "effect/Emctrl.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/cameraWork.h"
#include "state/records.h"

#include "caption_fixture.h"

namespace caption_test {

namespace {

class Caption : public kstest::CaptionTest {
protected:
    // Frames until the caption has ended (at most `limit`); how many ran, or -1.
    static int framesToEnd(int limit) {
        // The state is tested after each frame, so the result includes the frame in which the
        // caption ended: 60 drawn frames return 61. At least one frame is run even if the caption
        // had already ended.
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (mmConnect.state == -1) return i;
        }
        return -1;
    }
    // An empty letter slot reads as part 0, the same value that ends a row set, so it cannot be
    // taken for a letter.
    static int part(int index) { return emNonAlphaP[index] ? emPartNumber(emNonAlphaP[index]) : 0; }
    // An empty slot gives -1, which keeps it distinct from a letter whose glow has alpha 0.
    static int glow(int index) { return emAlphaP[index] ? emAlphaP[index]->alpha : -1; }
};

TEST(CaptionRows, EveryRowSetSpellsItsWordsWithTheLetterParts) {
    auto spelled = [](int set) {
        std::string s;
        for (const MM_LETTER* r = dataMM[set]; r->opaquePart != 0; ++r) {
            const int p = r->opaquePart;
            EXPECT_EQ(r->glowPart, p + 1);
            // Letters start at part 25 and digits at part 5, two parts each because the glow part
            // follows the opaque one: 25 is 'A', 63 is 'T' and 19 is '7'.
            s += p >= 25 ? char('A' + (p - 25) / 2) : char('0' + (p - 5) / 2);
        }
        return s;
    };
    // Fighter numbers index the same table as the MM_ROWS sets, so a name is spelled just like a
    // word.
    EXPECT_EQ(spelled(FT_TAMURON), "TAMURON");
    EXPECT_EQ(spelled(FT_YLVANE), "YLVANE");
    EXPECT_EQ(spelled(MM_ROWS_WON), "WON");
    EXPECT_EQ(spelled(MM_ROWS_DOUBLE_KO), "DOUBLEKO");
    EXPECT_EQ(spelled(MM_ROWS_SUDDEN_DEATH), "SUDDENDEATH");
    EXPECT_EQ(spelled(MM_ROWS_PUSH_1P2P), "PUSH1POR2PSTARTBUTTON");
    EXPECT_EQ(spelled(MM_ROWS_DIGIT0 + 7), "7");
    // Two-line rows: the second line below the first, smaller letters.
    const MM_LETTER* push = dataMM[MM_ROWS_PUSH_1P];
    EXPECT_FLOAT_EQ(push[0].y, 0.4f);
    EXPECT_FLOAT_EQ(push[6].y, -0.4f);
    EXPECT_FLOAT_EQ(push[6].x, 2.2f);
    EXPECT_FLOAT_EQ(push[0].scale, 0.003f);
    // The first letter is the leftmost on screen (+x is to the left).
    for (int set = 0; set < MM_ROW_SETS; ++set)
        for (const MM_LETTER* r = dataMM[set]; r[0].opaquePart && r[1].opaquePart; ++r)
            if (r[1].y == r[0].y) {
                // Neighbours are compared within one line alone; where y changes, x starts again
                // from the left.
                EXPECT_GT(r[0].x, r[1].x) << "row set " << set;
            }
}

TEST_F(Caption, ReadyThenGoLastsExactlyOneHundredFramesAndFreesItsLetters) {
    conditionDisp(MM_READY);
    // The request creates a process, and this sort brings it into the running order so that the
    // next frame is the caption's first.
    TSSortProcess();
    frame();
    EXPECT_EQ(part(0), mmLetterPart('R', false));
    EXPECT_EQ(part(4), mmLetterPart('Y', false));
    // Five letters, each with an opaque item and a glow item.
    EXPECT_EQ(itemsTaken(), 10);
    for (int i = 1; i < 60; ++i) frame();
    EXPECT_EQ(part(0), mmLetterPart('G', false)) << "GO replaced READY after 40 + 10 frames";
    EXPECT_EQ(part(1), mmLetterPart('O', false));
    // GO has two letters, so READY's third slot must have been emptied and not left behind.
    EXPECT_EQ(part(2), 0);
    const int rest = framesToEnd(200);
    EXPECT_EQ(60 + rest, 101) << "100 frames drawn, the end in the frame after";
    EXPECT_EQ(itemsTaken(), 0);
    EXPECT_EQ(part(0), 0);
}

// READY in the middle of its glow wave, drawn over a dark screen with the depth
// test on: build/tests/caption_ready.bmp is the picture to look at. All five
// letters stand whole in a row across the middle.
TEST_F(Caption, ReadyStandsWholeAcrossTheMiddleOfTheScreen) {
    fov = 63.0f;
    conditionDisp(MM_READY);
    TSSortProcess();
    frames(29);
    // The screen is cleared after 29 undrawn-over frames, so the picture holds the thirtieth frame
    // alone; present() then moves it to the front buffer that is read below.
    NgrSetDepthMode(2);
    NgrClearColor(20, 24, 40, 0);
    NgrClear();
    frame();
    dev.present();
    const std::string path = std::string(KS_BINARY_DIR) + "/tests/caption_ready.bmp";
    NgrD3DSnapShot(&dev, path.c_str());
    const uint16_t* f = dev.frontBuffer();
    // The corner pixel serves as the background, in the device's own 16-bit form of the clear
    // colour. The word must therefore stay clear of that corner.
    const uint16_t clear = f[0];
    // The box starts inside out so that the first lit pixel sets all four sides. If nothing is
    // drawn, top stays 240 and the first check fails.
    int top = 240, bottom = 0, left = 320, right = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (f[y * 320 + x] != clear) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    EXPECT_LT(top, 120);
    EXPECT_GT(bottom, 120);
    EXPECT_NEAR((left + right) / 2, 160, 12) << "centred";
    EXPECT_GT(right - left, 120) << "a wide word";
}

TEST_F(Caption, StillAndGameOverCaptionsRunTheirLengths) {
    const struct {
        int kind;
        int frames;
    } cases[] = {{MM_TIME_OVER, 60}, {MM_SUDDEN_DEATH, 60}, {MM_GAME_OVER, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        conditionDisp(c.kind);
        TSSortProcess();
        EXPECT_EQ(framesToEnd(400), c.frames + 1);
        EXPECT_EQ(itemsTaken(), 0);
    }
    // A draw is requested through resultDisp but runs as long as the still captions: 60 frames and
    // the one that ends it.
    resultDisp(MM_DRAW_GAME, 0);
    TSSortProcess();
    EXPECT_EQ(framesToEnd(400), 61);
}

TEST_F(Caption, ContinueDigitFollowsTheCountAndTheCaptionEndsAtZero) {
    // The digit is cntCount / 90, so 899 shows 9, and each digit lasts 90 counts.
    cntCount = 899;
    conditionDisp(MM_CONTINUE);
    TSSortProcess();
    for (int i = 0; i < 19; ++i) frame();
    EXPECT_EQ(mmConnect.state, 0) << "the entrance is 20 frames";
    frame();
    EXPECT_EQ(mmConnect.state, 1) << "the countdown phase";
    EXPECT_EQ(part(0), mmLetterPart('C', false));
    EXPECT_EQ(part(8), mmLetterPart('9', false)) << "the digit after the word's 8 letters";
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(glow(8), 95) << "the digit's glow has faded";
    cntCount = 810;
    frame();
    EXPECT_EQ(part(8), mmLetterPart('9', false)) << "810 / 90 is still 9";
    cntCount = 809;
    frame();
    EXPECT_EQ(part(8), mmLetterPart('8', false));
    frame();
    // The sum is done in integers: 4365 / 45 is 97, so the glow is 192, well above the faded 95.
    EXPECT_EQ(glow(8), 95 + 45 * 97 / 45) << "a new digit glows again";
    // Digit 0 covers the counts 89 to 0, so the caption is still running at 5; the end depends on
    // the count reaching 0, not on the digit.
    cntCount = 5;
    frame();
    EXPECT_EQ(part(8), mmLetterPart('0', false));
    EXPECT_EQ(mmConnect.state, 1);
    cntCount = 0;
    frame();
    EXPECT_EQ(mmConnect.state, -1) << "ends in the frame that sees 0";
    EXPECT_EQ(itemsTaken(), 0);
}

TEST_F(Caption, AWithdrawnContinueFliesOutAndEnds) {
    cntCount = 899;
    conditionDisp(MM_CONTINUE);
    TSSortProcess();
    frame();
    // -1 withdraws the offer, unlike 0, which means the count ran out. It comes after one frame,
    // while the entrance is still under way.
    cntCount = -1;
    const int n = framesToEnd(100);
    EXPECT_EQ(n, 23) << "the withdrawal seen, 21 frames of exit, then the end";
    EXPECT_NE(mmConnect.state, 1) << "the countdown phase never began";
}

TEST_F(Caption, ResultNameGlowsOnlyWhenWonAndTheCaptionLasts141Frames) {
    for (int result : {MM_WON, MM_LOST}) {
        SCOPED_TRACE(result);
        resultDisp(result, FT_TAMURON);
        TSSortProcess();
        // The word fills the first slots, three for WON and four for LOST, so the name's seven
        // letters start at this index.
        const int word = result == MM_WON ? 3 : 4;
        int brightest = 0, frames = 0;
        for (; frames < 300 && mmConnect.state != -1; ++frames) {
            frame();
            // The letters are already freed in the ending frame, so the loop leaves before looking
            // at them. It also skips the increment, which is why the check below adds 1.
            if (mmConnect.state == -1) break;
            EXPECT_EQ(part(0), mmLetterPart(result == MM_WON ? 'W' : 'L', false));
            EXPECT_EQ(part(word), mmLetterPart('T', false)) << "the name after the word";
            for (int i = word; i < word + 7; ++i) brightest = std::max(brightest, glow(i));
        }
        EXPECT_EQ(frames + 1, 142) << "141 frames drawn";
        // 95 is the resting glow, so a lost caption's name never rises above it, while a won one
        // reaches full brightness.
        if (result == MM_WON)
            EXPECT_EQ(brightest, 255);
        else
            EXPECT_EQ(brightest, 95);
        EXPECT_EQ(itemsTaken(), 0);
    }
}

TEST_F(Caption, ACancelEndsAnyCaptionWithinAFrameAndFreesItsLetters) {
    for (int kind : {MM_READY, MM_GAME_OVER, MM_PUSH_1P}) {
        conditionDisp(kind);
        TSSortProcess();
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_GT(itemsTaken(), 0);
        // The state works in both directions: the caption writes -1 when it ends, and a requester
        // writes -1 to cancel it.
        mmConnect.state = -1;
        frame();
        EXPECT_EQ(TSCountActiveProcess(PROC_MODEL_MES), 0) << kind;
        EXPECT_EQ(itemsTaken(), 0);
    }
}

TEST_F(Caption, ACaptionThatCannotStartHasEndedSoNoRequesterWaits) {
    // Every process slot taken: the request finds no process.
    while (TSCreateProcess2(40, [](void*) {
        // The fillers just hold their slots; creation returning null is what ends the outer loop.
        for (;;) TSNextProcess(1);
    }, 256, 100, nullptr)) {
    }
    conditionDisp(MM_GAME_OVER);
    // No frame has run since the request, so the request itself must have set the ended state.
    EXPECT_EQ(mmConnect.state, -1);
    resultDisp(MM_WON, FT_RAVO);
    EXPECT_EQ(mmConnect.state, -1);
}

TEST_F(Caption, LettersStopWhenTheCommonItemsRunOut) {
    for (int i = 0; i < EM_ITEM_MAX - 5; ++i) ASSERT_NE(EMBasicSet(&emCommon, 1, 0), nullptr);
    // Two letters use four of the five free items. The third letter gets one item but not its
    // pair, so it returns that item and the count stops at 2.
    EXPECT_EQ(initStrData(dataMM[MM_ROWS_GAME_OVER], 0), 2) << "five free items make two letter pairs";
    EXPECT_EQ(itemsTaken(), EM_ITEM_MAX - 1) << "the odd item was given back";
    // Gives back the two letters from slot 0 on, so five items are free again for the next call,
    // which starts at slot 58.
    freeStrData(2, 0);
    EXPECT_EQ(initStrData(dataMM[MM_ROWS_GAME_OVER], 58), 2) << "indices end at 59";
    freeStrData(2, 58);
}

}  // namespace

}  // namespace caption_test
