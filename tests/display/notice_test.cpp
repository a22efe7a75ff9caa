// The notice overlay: its pictures' layout, the per-side notices by condition
// and clock slot, the continue countdown with its presses, GAME OVER, CANNOT
// JOIN, the banners, and the text forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "game/Attend.h"
#include "game/Plsel.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "state/world.h"

namespace notice_test {

namespace {

using disptest::DisplayTest;
using disptest::Quad;
using disptest::Rect;
using disptest::rectOf;
using disptest::texelsOf;

// ---- the pictures ----------------------------------------------------------------------

// x from the first piece's left edge to the last piece's right edge.
std::pair<float, float> span(const DISP_SPRITE* pieces, int n) {
    // Corner 0 of a piece is its left edge and corner 2 its right, so the pieces must be given
    // from left to right and n must be at least 1.
    return {pieces[0].xy[0][0], pieces[n - 1].xy[2][0]};
}

class NoticePictures : public DisplayTest {};

TEST_F(NoticePictures, EveryNoticeStandsInItsBandAt384By240) {
    ASSERT_EQ(windowSizeX, 384);
    ASSERT_EQ(windowSizeY, 240);
    attentionWork.overseaFlag = 0;
    // The call builds the pictures from the flag and window size as they stand now, so both must
    // be set first. A later change to either needs another call.
    initAttentionPrim();
    const ATTENTION_PRIM& a = attentionPrim;
    struct Case {
        const char* name;
        const DISP_SPRITE* pieces[2];
        int n;
        float x[2][2];  // side 0, side 1
        float y0, y1;
    };
    // The prompts share one centre per side: PUSH START from 71 to 146 and INSERT from 58 to 159
    // both centre on 108.5. The three banners swap halves: side 0's story spans 231 to 320,
    // centred on 275.5 over side 1's half. GAME OVER and the countdown keep 50 units from the
    // outer edges, 50 on the left and 384 - 334 on the right.
    const Case cases[] = {
        {"pushStart", {&a.pushStart[0], &a.pushStart[1]}, 1, {{71, 146}, {238, 313}}, 224, 236},
        {"insertCoin", {&a.insertCoin[0], &a.insertCoin[1]}, 1, {{65, 153}, {231, 319}}, 224, 236},
        {"cannotJoin", {&a.cannotJoin[0], &a.cannotJoin[1]}, 1, {{69, 149}, {235, 315}}, 224, 236},
        {"insert", {a.insert[0], a.insert[1]}, 3, {{58, 159}, {225, 326}}, 224, 236},
        {"add", {a.add[0], a.add[1]}, 3, {{67, 151}, {233, 317}}, 224, 236},
        {"toStart", {a.toStart[0], a.toStart[1]}, 2, {{79, 139}, {245, 305}}, 224, 236},
        {"toContinue", {a.toContinue[0], a.toContinue[1]}, 2, {{70, 148}, {236, 314}}, 224, 236},
        {"wait", {a.wait[0], a.wait[1]}, 4, {{59, 159}, {225, 325}}, 224, 236},
        {"story", {&a.story[0], &a.story[1]}, 1, {{231, 320}, {64, 153}}, 224, 240},
        {"challenger", {&a.challenger[0], &a.challenger[1]}, 1, {{242, 308}, {76, 142}}, 224, 240},
        {"beginner", {&a.beginner[0], &a.beginner[1]}, 1, {{235, 315}, {69, 149}}, 224, 240},
        {"gameOver", {&a.gameOver[0], &a.gameOver[1]}, 1, {{50, 116}, {268, 334}}, 209, 221},
        {"continueString", {&a.continueString[0], &a.continueString[1]}, 1, {{50, 107}, {265, 322}}, 209, 221},
        {"continueCount", {&a.continueCount[0], &a.continueCount[1]}, 1, {{111, 119}, {326, 334}}, 209, 221},
    };
    for (const Case& c : cases) {
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(std::string(c.name) + " side " + std::to_string(s));
            const auto [x0, x1] = span(c.pieces[s], c.n);
            EXPECT_FLOAT_EQ(x0, c.x[s][0]);
            EXPECT_FLOAT_EQ(x1, c.x[s][1]);
            // The span covers only the outer edges, so each piece is also checked for its height,
            // priority and colour; otherwise a middle piece could leave the row unnoticed.
            for (int k = 0; k < c.n; ++k) {
                const Rect r = rectOf(c.pieces[s][k]);
                EXPECT_FLOAT_EQ(r.y, c.y0);
                EXPECT_FLOAT_EQ(r.y + r.h, c.y1);
                EXPECT_EQ(c.pieces[s][k].priority, 1);
                EXPECT_EQ(disptest::colourOf(c.pieces[s][k], 3), 0xFFFFFFFFu);
            }
        }
    }
    // The pieces are half their texels: INSERT, the digit, COIN(S) with 4-unit gaps,
    // and the group one unit towards the band's start (118 - 101 is odd).
    EXPECT_FLOAT_EQ(rectOf(a.insert[0][1]).x, 58 + 42 + 4);
    EXPECT_FLOAT_EQ(rectOf(a.insert[0][1]).w, 8);
    // COIN(S) is 86 / 2 = 43 units wide. With INSERT at 42, the digit at 8 and two gaps of 4 the
    // group is 101 wide, which takes it from 58 to 159.
    EXPECT_FLOAT_EQ(texelsOf(a.insert[0][2]).w, 86);
    // The wait notice's last two pieces touch.
    EXPECT_FLOAT_EQ(rectOf(a.wait[0][3]).x, rectOf(a.wait[0][2]).x + rectOf(a.wait[0][2]).w);

    // The other sheet's banners.
    attentionWork.overseaFlag = 1;
    initAttentionPrim();
    // This sheet's banners have other sizes but the same centres: the story banner now spans 230
    // to 321, still around 275.5. Whatever their top, they end at the window's bottom edge, 240.
    const struct {
        const DISP_SPRITE* b;
        float x[2][2];
        float y0;
    } other[] = {{a.story, {{230, 321}, {63, 154}}, 225},
                 {a.challenger, {{227, 323}, {61, 157}}, 224},
                 {a.beginner, {{219, 331}, {53, 165}}, 224}};
    for (const auto& o : other)
        for (int s = 0; s < 2; ++s) {
            const Rect r = rectOf(o.b[s]);
            EXPECT_FLOAT_EQ(r.x, o.x[s][0]);
            EXPECT_FLOAT_EQ(r.x + r.w, o.x[s][1]);
            EXPECT_FLOAT_EQ(r.y, o.y0);
            EXPECT_FLOAT_EQ(r.y + r.h, 240);
        }
}

// The samples fit cells of 16 by 24 texels, four to a row from u 192: 9 is row 2, column 1, so 192
// + 16 = 208 and 2 * 24 = 48. The out-of-range 12 gets the cell of 9.
TEST_F(NoticePictures, DigitCellsOfTheLargeDigitBlock) {
    DISP_SPRITE s{};
    const struct {
        int d;
        Rect cell;
    } cases[] = {{9, {208, 48, 16, 24}}, {0, {192, 0, 16, 24}}, {5, {208, 24, 16, 24}}, {12, {208, 48, 16, 24}}};
    for (const auto& c : cases) {
        attentionDigit(&s, c.d);
        const Rect t = texelsOf(s);
        EXPECT_FLOAT_EQ(t.x, c.cell.x) << c.d;
        EXPECT_FLOAT_EQ(t.y, c.cell.y) << c.d;
        EXPECT_FLOAT_EQ(t.w, c.cell.w) << c.d;
        EXPECT_FLOAT_EQ(t.h, c.cell.h) << c.d;
    }
}

// ---- the overlay -------------------------------------------------------------------------

// Which notices one frame of the overlay drew, as "name@x" in drawing order,
// named by their texels.
class Overlay : public DisplayTest {
protected:
    // The starting point is side 0 playing alone in a fight with free play on, so an ordinary
    // frame yields side 1's PUSH START. The closing replay discards what the set-up left behind,
    // so the first frame's text holds the overlay's pieces alone.
    void SetUp() override {
        DisplayTest::SetUp();
        systemRam.continueSet = 0x11;
        systemRam.cabinet = 'I';
        freePlayFlag = 1;
        attentionFlag = 1;
        gameFlag = -1;
        playFlag = 1;
        episode = 1;
        storyOkFlag = 0;
        storyFlag = 0;
        p1CtrlTrg = p2CtrlTrg = 0;
        (void)replay();
    }

    // Both triggers are cleared after the draw, so a press lasts exactly one frame. Each entry
    // ends in a space, which the expected strings must carry too, and x is cut to a whole number.
    std::string frame(uint32_t trig1 = 0, uint32_t trig2 = 0) {
        p1CtrlTrg = trig1;
        p2CtrlTrg = trig2;
        drawAttention();
        p1CtrlTrg = p2CtrlTrg = 0;
        std::string out;
        for (const Quad& q : replay()) out += name(q) + "@" + std::to_string(int(q.x0)) + " ";
        return out;
    }

    // A cell is recognised by its texel corner and width, not by its place on screen. Cells absent
    // from the table, such as the later pieces of the wait notice, come out as "?".
    static std::string name(const Quad& q) {
        const struct {
            const char* name;
            ATTENTION_CELL c;
        } cells[] = {{"PUSH", attcell::PUSH_START}, {"INSERTCOIN", attcell::INSERT_COIN},
                     {"CANNOT", attcell::CANNOT_JOIN}, {"GAMEOVER", attcell::GAME_OVER},
                     {"CONTINUE", attcell::CONTINUE}, {"INSERT", attcell::INSERT},
                     {"COINS", attcell::COINS}, {"ADD", attcell::ADD},
                     {"TO", attcell::TO}, {"START", attcell::START},
                     {"WAIT", attcell::WAIT[0]}, {"STORY", attcell::STORY[0]},
                     {"CHALLENGER", attcell::CHALLENGER[0]}, {"BEGINNER", attcell::BEGINNER[0]}};
        for (const auto& c : cells)
            if (q.u0 == c.c.u && q.v0 == c.c.v && q.u1 - q.u0 == c.c.w) return c.name;
        for (int d = 0; d < 10; ++d) {
            const ATTENTION_CELL c = attcell::digit(d);
            if (q.u0 == c.u && q.v0 == c.v) return std::string("D") + char('0' + d);
        }
        return "?";
    }

    // Side 1 left the game and counts down to continue.
    void continuing(int16_t count) {
        // A nonzero controller marks the side as not played by a person. With 0 on both sides the
        // overlay would treat the match as two humans and stop the countdown.
        pl2data.controller = 1;
        pl2data.condition = COND_CONTINUE;
        pl2data.continueCount = count;
    }

    // Runs the overlay until its clock has started (the first frame on draws nothing).
    void start() {
        // -1 means the clock is stopped. The one frame run here moves it to 0, so the next frame
        // is the first to draw and to count down.
        attentionWork.attentionTime = -1;
        (void)frame();
    }
};

TEST_F(Overlay, TheFirstFrameBackAfterTheOverlayWasOffDrawsNothing) {
    start();
    EXPECT_EQ(frame(), "PUSH@238 ");
    attentionFlag = 0;
    EXPECT_EQ(frame(), "");
    // Switching the overlay off stops its clock again, which is why the first frame after
    // switching it on is blank a second time.
    EXPECT_EQ(attentionWork.attentionTime, -1);
    attentionFlag = 1;
    continuing(500);
    pl2data.condition = COND_CONTINUE;
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(pl2data.continueCount, 500);  // no countdown on the first frame back
    // The picture's digit is the count divided by 90: 500 / 90 gives 5. The same frame then takes
    // one off the count.
    EXPECT_EQ(frame(), "CONTINUE@265 D5@326 PUSH@238 ");
    EXPECT_EQ(pl2data.continueCount, 499);
}

TEST_F(Overlay, PushStartBlinksInSlotsOf45Frames) {
    start();
    std::string seen;
    for (int f = 0; f < 180; ++f) {
        const std::string s = frame();
        if (f == 0 || f == 44 || f == 45 || f == 89 || f == 90) seen += s + "|";
    }
    // Frames 0 and 44 lie in the first slot and show the notice, 45 and 89 in the blank second
    // one, and 90 opens the third. The blank frames add only their separators, hence the three
    // bars in a row.
    EXPECT_EQ(seen, "PUSH@238 |PUSH@238 |||PUSH@238 |");
}

// The countdown must not depend on the drawing: if missing pictures stopped the whole overlay, a
// side waiting to continue would wait for ever.
TEST_F(Overlay, WithoutTheFontNoPictureIsDrawnAndTheCountdownStillRuns) {
    start();
    continuing(500);
    ascSceneID = -1;  // a data folder without the font (the next set-up loads it again)
    ascTexID = -1;
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(pl2data.continueCount, 499);
    playFlag = 2;  // the round-over wait: the wait notice, from the notice sheet
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(pl2data.continueCount, 499);
}

// The controllers outweigh the condition here: side 1 is set to continue, yet nothing counts. The
// clock also falls back to -1, as when the overlay is off.
TEST_F(Overlay, TwoHumansGetNoNoticesAndNoCountdown) {
    start();
    pl2data.controller = 0;
    pl2data.condition = COND_CONTINUE;
    pl2data.continueCount = 500;
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(pl2data.continueCount, 500);
    EXPECT_EQ(attentionWork.attentionTime, -1);
}

// A press drops the count to the start of the digit it is in, replacing that frame's ordinary
// step: 850 / 90 is 9, so 9 * 90 = 810. The next frame still shows 9, since the digit is taken
// before the count steps to 809. From 809 the digit is 8 and a press leaves 720.
TEST_F(Overlay, AButtonPressCutsTheCountdownToItsDigit) {
    start();
    continuing(850);
    EXPECT_EQ(frame(0, PAD_WEAK), "CONTINUE@265 D9@326 PUSH@238 ");
    EXPECT_EQ(pl2data.continueCount, 810);
    EXPECT_EQ(frame(), "CONTINUE@265 D9@326 PUSH@238 ");
    EXPECT_EQ(pl2data.continueCount, 809);
    EXPECT_EQ(frame(0, PAD_GUARD), "CONTINUE@265 D8@326 PUSH@238 ");
    EXPECT_EQ(pl2data.continueCount, 720);
    // The other side's presses and start do not count.
    (void)frame(PAD_STRONG, PAD_START);
    // Only the ordinary step from 720 to 719 happened: side 0's button and side 1's own start
    // button cut nothing.
    EXPECT_EQ(pl2data.continueCount, 719);
}

TEST_F(Overlay, APressAt89EndsTheSideWithGameOverFor179Frames) {
    start();
    continuing(89);
    (void)frame(0, PAD_STRONG);
    // 89 / 90 is 0, so the press cuts the count to 0, and reaching 0 ends the side within the same
    // frame.
    EXPECT_EQ(pl2data.continueCount, 0);
    EXPECT_EQ(pl2data.condition, COND_NOTPLAYING);
    EXPECT_EQ(attentionWork.gameOverTime[1], GAME_OVER_FRAMES);
    int shown = 0;
    // The press frame's own output was dropped above, so the 179 counts the frames after it.
    // Running 200 frames also shows that the notice stops.
    for (int f = 0; f < 200; ++f)
        if (frame().find("GAMEOVER@268") != std::string::npos) ++shown;
    EXPECT_EQ(shown, 179);
    EXPECT_EQ(attentionWork.gameOverTime[1], 0);
}

TEST_F(Overlay, AFullCountdownTakes899Frames) {
    start();
    continuing(CONTINUE_COUNT_START);
    int frames = 0;
    // The limit of 2000 turns a countdown that never ends into a failed check instead of a hung
    // test.
    while (pl2data.condition == COND_CONTINUE && frames < 2000) {
        (void)frame();
        ++frames;
    }
    EXPECT_EQ(frames, 899);
}

TEST_F(Overlay, TheRoundOverWaitHoldsTheCountdownAndShowsTheWaitNotice) {
    start();
    continuing(500);
    attentionWork.gameOverTime[0] = 0;
    playFlag = 2;
    for (int f = 0; f < 100; ++f) {
        const std::string s = frame();
        EXPECT_EQ(s, "WAIT@225 ?@261 ?@275 ?@301 ") << f;
        // The clock is held at 0 through the wait, so the notice stays in the first slot and does
        // not blink, even over 100 frames.
        EXPECT_EQ(attentionWork.attentionTime, 0);
    }
    EXPECT_EQ(pl2data.continueCount, 500);
    // A GAME OVER of the other half keeps its own course meanwhile.
    pl1data.condition = COND_NOTPLAYING;
    pl1data.controller = 0;
    attentionWork.gameOverTime[0] = 10;
    (void)frame();
    EXPECT_EQ(attentionWork.gameOverTime[0], 9);
    // Settled: the wait lasts the first frame of phase 3 only.
    playFlag = 3;
    // The notice in phase 3 depends on the phase before it being 2, so that is set here. The
    // second frame no longer follows phase 2 and drops the notice.
    attentionWork.prePlayFlag = 2;
    EXPECT_NE(frame().find("WAIT"), std::string::npos);
    EXPECT_EQ(frame().find("WAIT"), std::string::npos);
}

// The condition is checked against the running timer each frame: leaving COND_NOTPLAYING clears
// the remaining time at once, so an old GAME OVER cannot come back later.
TEST_F(Overlay, ASideThatRejoinsLosesItsGameOverAtOnce) {
    start();
    pl2data.condition = COND_NOTPLAYING;
    attentionWork.gameOverTime[1] = 100;
    EXPECT_NE(frame().find("GAMEOVER"), std::string::npos);
    pl2data.condition = COND_FIRSTSTART;
    EXPECT_EQ(frame().find("GAMEOVER"), std::string::npos);
    EXPECT_EQ(attentionWork.gameOverTime[1], 0);
}

TEST_F(Overlay, TheEighthMatchWonByThePersonShowsCannotJoinOnBothHalves) {
    start();
    episode = 8;
    systemRam.vsCpu = 2;
    continuing(500);
    pl1data.roundsWon = 1;
    pl1data.vital = 300;
    pl2data.vital = -10;
    koFlag = 1;
    playFlag = 2;
    // Both sides have a banner request pending, to show that CANNOT JOIN clears the requests as
    // well as taking their place.
    attentionWork.dispMess[0] = 1;
    attentionWork.dispMess[1] = 2;
    EXPECT_EQ(frame(), "CANNOT@69 CANNOT@235 ");
    EXPECT_EQ(pl2data.condition, COND_NOTPLAYING);  // the counting side was ended
    EXPECT_EQ(attentionWork.dispMess[0], 0);
    EXPECT_EQ(attentionWork.dispMess[1], 0);
    // Not decided yet (equal vital): the usual notices.
    pl2data.condition = COND_CONTINUE;
    // Levelling the vitals is enough to leave the match undecided, although the knock-out flag and
    // the round count still stand. The condition is put back first because the frame before ended
    // the side.
    pl2data.vital = 300;
    EXPECT_EQ(frame().find("CANNOT"), std::string::npos);
}

TEST_F(Overlay, BannerPressesInTheFirst30FramesOfTheIntroAreIgnored) {
    start();
    playFlag = -1;
    for (int f = 0; f < 28; ++f) (void)frame();
    EXPECT_EQ(attentionWork.playFlagTime, 28u);
    (void)frame(PAD_START);  // frame 29 of the intro
    EXPECT_EQ(attentionWork.dispMess[0], 0);
    // Frame 30 of the intro: taken, and the banner shows at once on the empty half.
    EXPECT_EQ(frame(PAD_START), "CHALLENGER@242 ");
    EXPECT_EQ(attentionWork.playFlagTime, 30u);
    EXPECT_EQ(attentionWork.dispMess[0], 1);
    // With no story mode a further press steps the request from 1, the challenger, to 2, the
    // beginner, and the third returns it to 0, no banner.
    EXPECT_EQ(frame(PAD_START), "BEGINNER@235 ");
    (void)frame(PAD_START);
    EXPECT_EQ(attentionWork.dispMess[0], 0);
    // During the fight the empty half alternates PUSH START and the banner.
    playFlag = 1;
    (void)frame(PAD_START);
    std::string seen;
    for (int f = 0; f < 90; f += 45) {
        // Setting the clock directly picks the slot without running 45 frames: 0 falls in the PUSH
        // START slot and 45 in the one that is otherwise blank, where the banner goes.
        attentionWork.attentionTime = f;
        seen += frame() + "|";
    }
    EXPECT_EQ(seen, "PUSH@238 |CHALLENGER@242 |");
}

TEST_F(Overlay, ASelectingSideMovingItsCursorInStoryModeShowsTheStoryBanner) {
    start();
    storyOkFlag = 1;
    storyFlag = 1;
    pl1data.condition = COND_FIRSTSTART;
    EXPECT_EQ(frame(), "PUSH@238 ");
    selCursorMove = 1;
    EXPECT_EQ(frame(), "STORY@231 ");
    // The move is used up by the frame that reads it, so one cursor move raises one request.
    EXPECT_EQ(selCursorMove, 0);
}

// The unserved side is left wholly alone: its count stays at 500 and no prompt appears. With the
// roles swapped, side 0 gets its PUSH START at 71 as usual.
TEST_F(Overlay, CabinetEServesOnlySideZero) {
    start();
    systemRam.cabinet = 'E';
    continuing(500);
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(pl2data.continueCount, 500);
    pl1data.condition = COND_NOTPLAYING;
    pl2data.condition = COND_NOWPLAYING;
    EXPECT_EQ(frame(), "PUSH@71 ");
}

TEST_F(Overlay, ACreditPromptWhenFreePlayIsOff) {
    int credit[2] = {0, 0}, resCoin[2] = {0, 0};
    motherSetServices({nullptr, nullptr, nullptr, nullptr, credit, resCoin});
    freePlayFlag = 0;
    start();
    EXPECT_EQ(frame(), "INSERTCOIN@231 ");
    // A payment restarts a continuing side's countdown.
    continuing(300);
    (void)frame();
    // The services hold pointers to these arrays, so changing the element is enough for the next
    // frame to see the payment. The count restarts and takes its usual step in that same frame,
    // hence the start value less one.
    credit[1] = 1;
    (void)frame();
    EXPECT_EQ(pl2data.continueCount, CONTINUE_COUNT_START - 1);
    // The arrays are locals of this test, so the pointers must be withdrawn before it returns or
    // later frames would read dead memory.
    motherSetServices({});
}

// ---- the text forms ------------------------------------------------------------------------

// The characters a replayed frame printed in the sprite font, in order.
std::string printedText(const std::vector<Quad>& quads) {
    std::string out;
    for (const Quad& q : quads) {
        // The font has ten cells of 18 by 16 texels to a row, starting at character 32. 'C' is 67
        // - 32 = 35, so row 3, column 5, at u 90 and v 48. Spaces leave no quad, so the expected
        // texts have none.
        const int col = int(q.u0) / 18, row = int(q.v0) / 16;
        if (q.u1 - q.u0 != 18.0f) continue;
        out += char(32 + row * 10 + col);
    }
    return out;
}

TEST_F(Overlay, TextFormsOfTheCountdownAndTheMessage) {
    // The text form divides by 60, not by 90 as the picture does: 899 / 60 is 14, and 59 / 60 is
    // 0.
    pl1data.continueCount = 899;
    drawContinueCount(&pl1data);
    EXPECT_EQ(printedText(replay()), "CONTINUE14");
    pl2data.continueCount = 59;
    drawContinueCount(&pl2data);
    EXPECT_EQ(printedText(replay()), "CONTINUE0");
    drawGameOver(&pl2data);
    EXPECT_EQ(printedText(replay()), "GAMEOVER");

    // The message blinks in 45-frame slots.
    std::string seen;
    for (int t : {0, 44, 45, 89, 90}) {
        attentionWork.attentionTime = t;
        drawMessage(&pl2data, "CANNOT JOIN");
        seen += printedText(replay()) + "|";
    }
    EXPECT_EQ(seen, "CANNOTJOIN|CANNOTJOIN|||CANNOTJOIN|");
}

TEST_F(Overlay, A512WideLayoutShowsTheCountdownAndGameOverAsText) {
    windowSizeX = 512;
    // The positions are fixed when the pictures are built, so every change of width is followed by
    // a rebuild. The end of the test does the same to give the next one the 384 layout.
    initAttentionPrim();
    EXPECT_FLOAT_EQ(rectOf(attentionPrim.pushStart[1]).x, 355);
    EXPECT_FLOAT_EQ(rectOf(attentionPrim.pushStart[1]).x + rectOf(attentionPrim.pushStart[1]).w, 462);
    start();
    continuing(899);
    p1CtrlTrg = p2CtrlTrg = 0;
    // The overlay is called directly because frame() would use up the replay and return cell
    // names, while this test needs the quads to read the text.
    drawAttention();
    std::string text = printedText(replay());
    EXPECT_NE(text.find("CONTINUE14"), std::string::npos) << text;
    pl2data.condition = COND_NOTPLAYING;
    attentionWork.gameOverTime[1] = 50;
    drawAttention();
    text = printedText(replay());
    EXPECT_NE(text.find("GAMEOVER"), std::string::npos) << text;
    windowSizeX = 384;
    initAttentionPrim();
}

TEST_F(Overlay, RegionAExplainsTheContinueUnderTheContinueScreen) {
    systemRam.region = 'A';
    start();
    continuing(500);
    // A count of 700 puts the continue screen up; outside it the value is -1, as the readout test
    // prints it.
    cntCount = 700;
    drawAttention();
    const std::string text = printedText(replay());
    // The player number is printed after its line, into the gap left for it, so it comes last here
    // although it stands near the front on screen.
    EXPECT_NE(text.find("PPUSHSTARTBUTTONTOSTART1"), std::string::npos) << text;
    EXPECT_NE(text.find("PPUSHSTARTBUTTONTOCONTINUE2"), std::string::npos) << text;
    // The timer shows the picture's digit, 500 / 90 = 5; the 60-frame division would give 8.
    EXPECT_NE(text.find("BEFORETIMERREACHES\"0\"TIMER5"), std::string::npos) << text;
    // The countdown runs on under the continue screen but ends nothing by itself.
    pl2data.continueCount = 1;
    drawAttention();
    EXPECT_EQ(pl2data.condition, COND_CONTINUE);
    systemRam.region = 'J';
}

TEST_F(Overlay, TheDeveloperReadoutNamesBothSidesState) {
    attentionWork.conditionFlag = 1;
    start();
    continuing(500);
    drawAttention();
    const std::string text = printedText(replay());
    // COND_NOWPLAYING and HUMAN belong to side 0, COND_CONTINUE and CPU to side 1. Searching for
    // each piece leaves the order and layout of the readout open.
    for (const char* want : {"gameFlag:-1", "playFlag:1", "cntCount:-1", "COND_NOWPLAYING", "HUMAN", "CNTCOUNT:",
                             "COND_CONTINUE", "CPU", "POWUP:0", "CREDIT:0", "CNTSTART:0"})
        EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
    attentionWork.conditionFlag = 0;
}

TEST_F(Overlay, TheInsertLineForSideOne) {
    int credit[2] = {0, 0}, resCoin[2] = {0, 0};
    motherSetServices({nullptr, nullptr, nullptr, nullptr, credit, resCoin});
    freePlayFlag = 0;
    // The coins to start come from the upper four bits: 0x30 gives the 3 in the text below,
    // followed by the 2 of the player number.
    systemRam.coinStart[1] = 0x30;
    ascDispSize[0] = 9;
    ascDispSize[1] = 8;
    pl2data.condition = COND_NOTPLAYING;
    addCntExplain(&pl2data);
    const std::vector<Quad> q = replay();
    EXPECT_EQ(printedText(q), "PINSERTCOIN(S)TOSTART32");
    // The line at 8 cells up; the player number in its first cell, the coins in the gap.
    const float lineStart = float((384 - 32 * 9) >> 1);
    for (const Quad& k : q) EXPECT_FLOAT_EQ(k.y0, 64.0f);
    EXPECT_FLOAT_EQ(q.back().x0, lineStart);
    EXPECT_FLOAT_EQ(q[q.size() - 2].x0, lineStart + 10 * 9 + 4);
    motherSetServices({});
}

}  // namespace

}  // namespace notice_test
