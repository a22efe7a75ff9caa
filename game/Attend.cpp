// The notice overlay. The frame loop calls drawAttention once a frame after every
// process has run, so the overlay sees the state the frame left and its countdown
// changes reach the processes of the next frame. The overlay clock runs in
// 45-frame slots; in this game (two slots) an empty half alternates between its
// own PUSH START and the playing side's banner.
#include "game/Attend.h"

#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "game/Plsel.h"
#include "game/dispWork.h"
#include "game/mother.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

// Draws the notices of each side over the finished frame and runs the countdown of a side that may
// continue. drawAttention first looks for payments, then for each served side steps the countdown
// and chooses the notice, and last saves the credits and the phase for the next frame to compare
// with. The steps share attentionWork, whose clock decides which notice is up, and attentionPrim,
// whose pieces initAttention must build before they are drawn.
ATTENTION_WORK attentionWork;

namespace {

// Banner choices of a playing side.
enum : int8_t { MESS_NONE = 0, MESS_CHALLENGER = 1, MESS_BEGINNER = 2 };
// Frames of the round intro in which a banner press is not taken.
constexpr uint32_t kIntroPressFrames = 30;

PL_DATA* attendSideRecord(int side) { return side ? &pl2data : &pl1data; }
PL_DATA* otherRecord(int side) { return side ? &pl1data : &pl2data; }

// Slots of the overlay clock: three in a game in region 'A', else two.
int cycleLength() { return systemRam.region == 'A' && gameFlag == -1 ? 3 : 2; }
// With two 45-frame slots, times 0 to 44 give slot 0, 45 to 89 slot 1, and 90 is slot 0 again.
int phaseOf(int n) { return (attentionWork.attentionTime / ATTENTION_SLOT_FRAMES) % n; }
int servedSides() { return systemRam.cabinet == 'E' ? 1 : 2; }
// Side 1 has a credit counter of its own only in cabinet 'I'; otherwise both sides use counter 0.
int attendCreditIndex(int side) { return side == 1 && systemRam.cabinet == 'I' ? 1 : 0; }
// continueSet packs two values: a high half of zero forbids continuing, and the low half is the
// number a continue needs. 0x12 allows continues at 2 each.
bool attendContinuesAllowed() { return (systemRam.continueSet >> 4) != 0; }
bool continuingSide(const PL_DATA* pl) { return pl->condition == COND_CONTINUE && attendContinuesAllowed(); }
bool emptyCondition(uint8_t c) { return c == COND_CONTINUE || c == COND_NOTPLAYING; }
bool storyShown() { return storyFlag && storyOkFlag && episode <= EPISODE_NUM; }
bool wide() { return windowSizeX == 512; }

// The round is over: phase 2, phase 3 on its first frame, or phase 3 while
// either fighter is out of reach.
bool attendRoundOver() {
    if (playFlag == 2) return true;
    if (playFlag != 3) return false;
    // prePlayFlag still holds the phase saved at the end of the previous frame, which is how the
    // first frame of phase 3 is recognised.
    return attentionWork.prePlayFlag != 3 || ((pl1data.status | pl2data.status) & PL_ST_UNTARGET) != 0;
}

bool roundOverWait() { return gameFlag == -1 && attendRoundOver() && cntCount < 0; }

// The side that lost has just been handed to the computer.
bool computerFinish() {
    return gameFlag == -1 && pl1data.controller == 1 && pl2data.controller == 1 && playFlag == 3 && cntCount < 0;
}

// The last match is being won by the person: nobody may join any more.
bool finalWinHold() {
    if (episode > EPISODE_NUM) return true;
    if (episode != EPISODE_NUM || !attendRoundOver() || cntCount >= 0) return false;
    if ((pl1data.controller == 0) == (pl2data.controller == 0)) return false;
    const PL_DATA* human = pl1data.controller == 0 ? &pl1data : &pl2data;
    const PL_DATA* cpu = human == &pl1data ? &pl2data : &pl1data;
    // The test above only tells zero from nonzero, so a controller value other than 1 is turned
    // away here.
    if (cpu->controller != 1) return false;
    // Rounds to win are kept to 1..5, as the match flow keeps them.
    const int toWin = systemRam.vsCpu < 1 ? 1 : (systemRam.vsCpu > 5 ? 5 : systemRam.vsCpu);
    // With vsCpu at 3 the person must already have 2 rounds, so the round being won is the
    // deciding one. Having more vital is not enough: the timer must have run below zero or koFlag
    // be set.
    return int(human->roundsWon) >= toWin - 1 && human->vital > cpu->vital && (gameTimer < 0 || koFlag);
}

// Selects the sprite font's texture or the notice sheet for the pieces that
// follow; false when that texture is not loaded (a data folder without the
// font): its pieces are then not drawn, as the font's text is not, never as
// flat boxes.
bool attendSelectTexture(int id) {
    if (id < 0) return false;
    NgrTextureID(id);
    return true;
}
// No font scene gives -1, which attendSelectTexture refuses, so the caller skips its pieces.
bool selectFont() { return attendSelectTexture(ascSceneID >= 0 ? NgrGetSceneTextureID(ascSceneID | 2001) : -1); }
bool selectSheet() { return attendSelectTexture(ascTexID); }
void attendPut(const DISP_SPRITE& s) { NgruDraw2DGradRectangle(s.xy, s.priority, s.rgba, s.uv); }
template <int N>
void putAll(const DISP_SPRITE (&pieces)[N]) {
    for (const DISP_SPRITE& s : pieces) attendPut(s);
}

// ---- the developer readout --------------------------------------------------------------

const char* const kConditionNames[5] = {"COND_NOTPLAYING", "COND_FIRSTSTART", "COND_NOWPLAYING", "COND_CONTINUE",
                                        "COND_CONTSTART"};

void readoutColour(uint8_t r, uint8_t g, uint8_t b) {
    for (auto& c : ascColor) {
        c[0] = r;
        c[1] = g;
        c[2] = b;
        c[3] = 255;
    }
}

void attendAt(float x, int row) {
    ascPosition[0] = x;
    // Rows count back from windowSizeY: with cells 16 high and a size of 480, row 2 lies at 448.
    ascPosition[1] = float(windowSizeY - row * ascDispSize[1]);
}

void label(float x, int row, const char* text, int value) {
    attendAt(x, row);
    pstr(text);
    pdec(value);
}

int storyBit(int side) {
    // During player selection the choice is a bit for each side in storyFlag, so a value of 2
    // means side 1 alone; otherwise each side has its own entry in cntStoryFlag.
    return playerSelectFlag ? (storyFlag >> side) & 1 : cntStoryFlag[side];
}

// Uses the cell size in ascDispSize, which drawAttention sets just before. Side 0 is printed with
// labels at the left, and side 1 puts its values on the same rows at the right.
void drawReadout() {
    const float w = float(ascDispSize[0]);
    const float W = float(windowSizeX);
    const PL_DATA& p1 = pl1data;
    const PL_DATA& p2 = pl2data;
    // A condition past the end of the name table prints "?" instead of reading beyond it.
    auto condName = [](const PL_DATA& p) { return p.condition < 5 ? kConditionNames[p.condition] : "?"; };
    readoutColour(255, 255, 255);
    label(2 * w, 2, "gameFlag:", gameFlag);
    label(2 * w, 3, "playFlag:", playFlag);
    label(2 * w, 4, "cntCount:", cntCount);
    attendAt(2 * w, 6);
    pstr(condName(p1));
    attendAt(2 * w, 7);
    pstr(p1.controller ? "CPU" : "HUMAN");
    label(2 * w, 8, "CNT COUNT:", p1.continueCount);
    readoutColour(255, 0, 0);
    attendAt(2 * w, 9);
    pdec(p1.vital);
    readoutColour(0, 0, 255);
    attendAt(w, 10);
    pdec16(p1.gauge);
    pstr("/");
    ascPosition[0] -= w;
    pdec16(p1.gaugeCap);
    readoutColour(255, 255, 255);
    attendAt(2 * w, 11);
    pstr(p1.ctrlMode ? "AUTO" : "NORMAL");
    if (p1.ctrlMode) {
        pstr(" ");
        pdec(p1.barrierStock);
    }
    label(2 * w, 12, "POW UP:", p1.attackBonus);
    label(2 * w, 13, "CREDIT:", motherCredit(0));
    label(2 * w, 14, "RES COIN:", motherResCoin(0));
    label(2 * w, 15, "STORY:", storyBit(0));
    label(2 * w, 16, "CNT START:", cntStart[0]);

    // Side 1, right-aligned, values only.
    const int ci = attendCreditIndex(1);
    attendAt(W - 3 * w, 6);
    pstrR(condName(p2));
    attendAt(W - 3 * w, 7);
    pstrR(p2.controller ? "CPU" : "HUMAN");
    attendAt(W - 7 * w, 8);
    pdec16(p2.continueCount);
    readoutColour(255, 0, 0);
    attendAt(W - 7 * w, 9);
    pdec16(p2.vital);
    readoutColour(0, 0, 255);
    attendAt(W - 12 * w, 10);
    pdec16(p2.gauge);
    pstr("/");
    ascPosition[0] -= w;
    pdec16(p2.gaugeCap);
    readoutColour(255, 255, 255);
    if (p2.ctrlMode) {
        // Ends two cells further left than NORMAL does, leaving room for the blank and the stock
        // digit.
        attendAt(W - 5 * w, 11);
        pstrR("AUTO");
        pstr(" ");
        pdec(p2.barrierStock);
    } else {
        attendAt(W - 3 * w, 11);
        pstrR("NORMAL");
    }
    attendAt(W - 7 * w, 12);
    pdec16(p2.attackBonus);
    attendAt(W - 7 * w, 13);
    pdec16(motherCredit(ci));
    attendAt(W - 7 * w, 14);
    pdec16(motherResCoin(ci));
    attendAt(W - 7 * w, 15);
    pdec16(storyBit(1));
    attendAt(W - 7 * w, 16);
    pdec16(cntStart[1]);
}

// ---- the per-side steps -----------------------------------------------------------------

struct Frame {
    int n;          // slots of the clock
    bool hold;      // the final-win hold
    bool waitMark;  // a wait notice was chosen: the clock is held at 0
};

// Either steps a continuing side's countdown or, when it does not count, runs the game-over
// notice. The countdown stands still while the round is over or the computer finishes it, and does
// not run at all when continues are forbidden.
void countdownOrGameOver(int side, Frame& f) {
    PL_DATA* pl = attendSideRecord(side);
    const bool counts = continuingSide(pl) && pl->continueCount > 0 && !roundOverWait() && !computerFinish();
    if (!counts) {
        if (attentionWork.gameOverTime[side]) {
            // The time runs down only while the side is not playing; any other condition clears
            // it, so the notice goes as soon as the side is back. The step comes before the
            // drawing test, so a time of 1 draws nothing.
            if (pl->condition == COND_NOTPLAYING)
                --attentionWork.gameOverTime[side];
            else
                attentionWork.gameOverTime[side] = 0;
        }
        if (attentionWork.gameOverTime[side]) {
            if (wide())
                drawGameOver(pl);
            else if (selectFont())
                attendPut(attentionPrim.gameOver[side]);
        }
        return;
    }
    if (cntCount < 1) {
        if (wide()) {
            drawContinueCount(pl);
        } else if (selectFont()) {
            attentionDigit(&attentionPrim.continueCount[side], pl->continueCount / CONTINUE_DIGIT_FRAMES);
            attendPut(attentionPrim.continueString[side]);
            attendPut(attentionPrim.continueCount[side]);
        }
    } else if (systemRam.region == 'A' && cntCount != CONTINUE_COUNT_START &&
               TSCountActiveProcess(PROC_FADE_OUT) == 0) {
        drawContinueExplain(pl);
    }
    // A button press cuts the countdown to its digit's first frame, so the next
    // frame shows the next lower digit.
    const uint32_t trig = side ? p2CtrlTrg : p1CtrlTrg;
    // With D frames to a digit, a press at 5D+7 sets 5D; the next frame without a press counts on
    // to 5D-1, which is digit 4. Below D a press gives 0, and the test that follows can then end
    // the wait in the same frame.
    if (trig & (PAD_WEAK | PAD_STRONG | PAD_GUARD))
        pl->continueCount = int16_t(pl->continueCount / CONTINUE_DIGIT_FRAMES * CONTINUE_DIGIT_FRAMES);
    else
        --pl->continueCount;
    if (pl->continueCount < 1 && cntCount < 1) {
        deadPlayer(pl);
        attentionWork.gameOverTime[side] = GAME_OVER_FRAMES;
    }
}

// Decides whether a start press may change the banner. The phase tests apply only in this game
// with cntCount below zero; elsewhere only player selection and story mode refuse the press.
bool bannerPressTaken() {
    if (playerSelectFlag) return false;
    if (storyFlag && storyOkFlag) return false;
    if (gameFlag == -1 && cntCount < 0) {
        if (playFlag == 0 || playFlag == 2 || playFlag == 3) return false;
        // playFlagTime is raised before the sides are handled, so the first intro frame counts as
        // 1: presses in frames 1 to 29 are refused and frame 30 is the first to be taken.
        if (playFlag == -1 && attentionWork.playFlagTime < kIntroPressFrames) return false;
    }
    return true;
}

// Chooses the side's notice from its condition. A playing or starting side draws in the last slot,
// on behalf of the empty half opposite; an empty side uses the earlier slots, so the two
// alternate.
void notice(int side, Frame& f) {
    PL_DATA* pl = attendSideRecord(side);
    const PL_DATA* opp = otherRecord(side);
    ATTENTION_PRIM& a = attentionPrim;
    const int last = f.n - 1;
    if (f.hold) {
        // The hold clears the banner choice of the opposite side, so no invitation returns from
        // before it.
        attentionWork.dispMess[1 - side] = MESS_NONE;
        if (wide())
            drawMessage(pl, "CANNOT JOIN");
        else if (selectFont())
            attendPut(a.cannotJoin[side]);
        return;
    }
    switch (pl->condition) {
    case COND_FIRSTSTART:
    case COND_CONTSTART:
        if (!emptyCondition(opp->condition) || systemRam.cabinet == 'E') break;
        // Moving the cursor jumps the clock to the start of the last slot, 45 with two slots, so
        // the story notice shows in this same frame.
        if (selCursorMove) attentionWork.attentionTime = last * ATTENTION_SLOT_FRAMES;
        if (storyShown() && phaseOf(f.n) == last && selectSheet()) attendPut(a.story[side]);
        break;
    case COND_NOWPLAYING: {
        if (systemRam.cabinet == 'E' || !emptyCondition(opp->condition)) break;
        const uint32_t trig = side ? p2CtrlTrg : p1CtrlTrg;
        if ((trig & (PAD_START | PAD_WOLF_START)) && bannerPressTaken()) {
            // Each press steps from no banner to challenger, to beginner and back to none.
            attentionWork.dispMess[side] = int8_t((attentionWork.dispMess[side] + 1) % 3);
            // Side 0 is handled first, so when side 1 presses in an earlier slot, side 0 has
            // already drawn for that slot. The clock is then set one short, to 44 with two slots,
            // and the increment at the end of the frame brings both sides into the last slot
            // together. A press by side 0 can take effect at once, since side 1 is still to come.
            if (side == 0 || phaseOf(f.n) == last)
                attentionWork.attentionTime = last * ATTENTION_SLOT_FRAMES;
            else
                attentionWork.attentionTime = last * ATTENTION_SLOT_FRAMES - 1;
        }
        if (phaseOf(f.n) != last || !selectSheet()) break;
        if (storyShown())
            attendPut(a.story[side]);
        else if (attentionWork.dispMess[side] == MESS_CHALLENGER)
            attendPut(a.challenger[side]);
        else if (attentionWork.dispMess[side] == MESS_BEGINNER)
            attendPut(a.beginner[side]);
        break;
    }
    case COND_NOTPLAYING:
    case COND_CONTINUE: {
        const bool cont = continuingSide(pl);
        const int phase = phaseOf(f.n);
        if (freePlayFlag || motherCheckNeedCoin(side, cont ? 1 : 0)) {
            // While the round's end is being settled, a side that could join is told to wait
            // instead of being asked to push start. The mark is set even when the sheet is not
            // loaded.
            if (roundOverWait() || computerFinish()) {
                if (phase != last && selectSheet()) putAll(a.wait[side]);
                f.waitMark = true;
                break;
            }
            if (!selectFont()) break;
            // On the three-slot clock slot 0 shows PUSH START, slot 1 what it is for, and slot 2
            // is left to the playing side's banner.
            if (phase == 0)
                attendPut(a.pushStart[side]);
            else if (f.n == 3 && phase == 1)
                putAll(cont ? a.toContinue[side] : a.toStart[side]);
            break;
        }
        // A credit is needed.
        if (!selectFont()) break;
        if (f.n != 3) {
            if (phase == 0) attendPut(a.insertCoin[side]);
            break;
        }
        if (phase == 1) {
            putAll(cont ? a.toContinue[side] : a.toStart[side]);
        } else if (phase == 0) {
            const int ci = attendCreditIndex(side);
            // A continue needs the low half of continueSet, a start the high half of coinStart:
            // 0x21 there means 2.
            const int needed = cont ? (systemRam.continueSet & 0x0f) : (systemRam.coinStart[ci] >> 4);
            if (motherCredit(ci) == 0 && motherResCoin(ci) == 0) {
                attentionDigit(&a.insert[side][1], needed);
                putAll(a.insert[side]);
            } else {
                // Something is already paid, so the digit shows what remains: 3 needed with
                // motherResCoin at 1 shows 2.
                attentionDigit(&a.add[side][1], needed - motherResCoin(ci));
                putAll(a.add[side]);
            }
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace

// Leaves the overlay switched off; attention turns it on afterwards. overseaFlag is set before the
// pieces are built, and drawAttention rebuilds them if it later differs from overseaFile.
void initAttention() {
    attentionFlag = 0;
    dispEpisode = 0;
    attentionWork = ATTENTION_WORK{};
    attentionWork.overseaFlag = systemRam.region != 'J' ? 1 : 0;
    initAttentionPrim();
    playFlag = 0;
}

// Resets the pieces as well and does not build them again, which initAttention does.
void attentionReset() {
    attentionWork = ATTENTION_WORK{};
    attentionPrim = ATTENTION_PRIM{};
}

// Must run once a frame: besides drawing, it advances the clock and the countdowns and uses up
// one-frame requests. The readout, the final-win hold and the payment check work even when the
// overlay is off.
void drawAttention() {
    if (debugFlag) attentionFlag = 0;
    ascDispSize[0] = ascNormalSize;
    // The height follows the mask ratio: a size of 16 with rates 3 and 4 gives 12. A zero rate
    // keeps the cell square instead of dividing by zero.
    ascDispSize[1] = maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
    ascKind = 0;
    ascPriority = 1;
    if (attentionWork.conditionFlag) drawReadout();
    // Saved here and put back after the notices, so other drawing keeps its own sampling.
    const int oldPointSample = NgrGetTexturePointSample();
    NgrSetTexturePointSample(1);

    // Worked out once, before either side is stepped, so both sides go by the same hold and clock
    // length.
    Frame f{cycleLength(), finalWinHold(), false};
    if (f.hold) {
        deadPlayer(&pl1data);
        deadPlayer(&pl2data);
    }
    if (attentionWork.overseaFlag != uint8_t(overseaFile)) {
        attentionWork.overseaFlag = uint8_t(overseaFile);
        initAttentionPrim();
    }
    if (gameFlag == -1 && playFlag == -1)
        ++attentionWork.playFlagTime;
    else
        attentionWork.playFlagTime = 0;

    // A payment restarts a continuing side's countdown, whether or not the overlay is on.
    const int sides = servedSides();
    for (int side = 0; side < sides; ++side) {
        PL_DATA* pl = attendSideRecord(side);
        if (pl->condition != COND_CONTINUE || pl->continueCount <= 0) continue;
        bool paid;
        // In cabinet 'I' only the side's own counter restarts its countdown. Elsewhere counter 0
        // serves both sides, and regions 'O' and 'K' also watch counter 1. Any difference counts,
        // a drop as well as a rise.
        if (systemRam.cabinet == 'I') {
            paid = motherCredit(side) != attentionWork.preCredit[side] ||
                   motherResCoin(side) != attentionWork.preResCoin[side];
        } else {
            paid = motherCredit(0) != attentionWork.preCredit[0] || motherResCoin(0) != attentionWork.preResCoin[0];
            if (systemRam.region == 'O' || systemRam.region == 'K')
                paid = paid || motherCredit(1) != attentionWork.preCredit[1] ||
                       motherResCoin(1) != attentionWork.preResCoin[1];
        }
        if (paid) pl->continueCount = CONTINUE_COUNT_START;
    }

    const bool off = !attentionFlag || dispEpisode || (pl1data.controller == 0 && pl2data.controller == 0 && !teachFlag);
    if (off) {
        // The increment below makes this -1. The first frame switched on therefore draws nothing
        // and ends at 0, and the second starts the notices at slot 0.
        attentionWork.attentionTime = -2;
        attentionWork.gameOverTime[0] = attentionWork.gameOverTime[1] = 0;
    } else if (attentionWork.attentionTime >= 0) {
        for (int side = 0; side < sides; ++side) {
            if (attendSideRecord(side)->condition != COND_NOWPLAYING) attentionWork.dispMess[side] = MESS_NONE;
            // The countdown goes first because it can end the side's wait through deadPlayer, and
            // the notice then reads the condition that leaves.
            countdownOrGameOver(side, f);
            notice(side, f);
        }
    }

    NgrSetTexturePointSample(oldPointSample);
    ++attentionWork.attentionTime;
    // Taken after the payment check, so each change is noticed in one frame only.
    for (int i = 0; i < 2; ++i) {
        attentionWork.preCredit[i] = motherCredit(i);
        attentionWork.preResCoin[i] = motherResCoin(i);
    }
    // Both are requests for a single frame: whoever sets them must set them again for the next
    // one.
    dispEpisode = 0;
    selCursorMove = 0;
    // After the increment, so the next frame starts at slot 0 and the wait notice stays up without
    // blinking.
    if (f.waitMark) attentionWork.attentionTime = 0;
    // Saved last, since attendRoundOver needs the previous frame's phase throughout this one.
    attentionWork.prePlayFlag = playFlag;
}

// A process that draws the overlay itself every frame. If the frame loop also called
// drawAttention, the clock and countdowns would run at double speed.
void attention(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    initAttention();
    // Has to follow initAttention, which clears the flag.
    attentionFlag = 1;
    for (;;) {
        drawAttention();
        TSNextProcess(1);
    }
}
