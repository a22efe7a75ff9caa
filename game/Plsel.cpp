// The fighter select screen: its flow (entry, intro, choose, mode, challenger
// announcement, exit), its results, and the per-side rules (conditionCheck,
// readPad). The drawing is in plselDraw.cpp.
#include "game/Plsel.h"

#include <cstdio>
#include <string>

#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "VXLlib/NgrTexGroup.h"
#include "game/demo.h"
#include "game/mother.h"
#include "game/plselWork.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/world.h"

// clang-format off
const int8_t selPlayer[SEL_ROWS * SEL_COLS] = {
    -1, -1,        -1,         -1,         -1,         -1,          -1,        -1,
    -1, -1,        -1,         FT_RAVO,    FT_RAVO,    -1,          -1,        -1,
    -1, FT_YLVANE, FT_FENRO,   FT_DORAK,   FT_NESSA,   FT_IKARUMI,  FT_VORLASH, -1,
    -1, FT_SOLEN,  FT_BROND,   FT_LIREL,   FT_TAMURON, FT_ONDREI,   FT_ZHAL,   -1,
    -1, -1,        -1,         -1,         -1,         -1,          -1,        -1,
};
// clang-format on

int8_t selX[2] = {0, 0};
// selX holds the row and selY the column, so a cell is read as selPlayer[selX * SEL_COLS + selY].
int8_t selY[2] = {0, 0};
// A fighter's own number while selectable, -1 while locked. Readers test only the sign, so the
// zeros here count as unlocked until buildLockTable runs.
int8_t selOK_Flag[FIGHTER_NUM] = {};
// Per side: 0 choosing a fighter, 1 fighter chosen and mode still open, 2 finished.
int8_t decidePlayer[2] = {0, 0};
float faceZ[2] = {FACE_Z_START, FACE_Z_START};
int32_t modeAngle[2] = {MODE_REST_NORMAL[0], MODE_REST_NORMAL[1]};
int32_t modeOfsAngle[2] = {0, 0};
// Entries 0..2 are the normal card's brightness and 3..5 the auto card's.
uint8_t modeColor[2][6] = {};
int32_t modeOfsPos[2] = {0, 0};
uint8_t ofsFaceCol[2] = {0, 0};
int32_t profileSize[2] = {0, 0};
// 0 while fighters are chosen; from 1 up it counts the frames of the mode phase.
int32_t modeSelFlag = 0;
// 0 when idle, otherwise the current frame of the challenger announcement.
int8_t bargeInFlag = 0;
int32_t profileY = 0;
uint8_t playerSelectFlag = 0;
uint8_t selCursorMove = 0;
// The costume (0 or 1) a side last confirmed with a button. It stands in for the side's costume
// when that is above 1.
uint8_t cntColor[2] = {0, 0};
int32_t selStartFighter[2] = {-1, -1};
int32_t plselSceneID = -1, plselfaceSceneID = -1, plselbigSceneID = -1, plselbigSceneID2 = -1;
int32_t titleTexID = -1, workNumberID = -1;
int32_t sceneID2[4] = {-1, -1, -1, -1};
// Counts down to 0, which forces the decisions; -1 means the choice is over and the mode timer is
// shown instead.
int32_t plselSelectTimer = 0;
int32_t plselModeTimer = 0;

namespace {

constexpr int kSelectTime = 899;   // frames to choose fighters
constexpr int kModeTime = 599;     // frames to choose modes
constexpr int kModeWait = 25;      // mode-phase frames before a confirmation counts
constexpr int kAnnounceFrames = 120;
constexpr int kAnnounceMusicBack = 100;
constexpr int kExitFrames = 60;
constexpr int kExitFadeAt = 30;
constexpr int kMusicStop = 0;
constexpr int kMusicSelect = 3;
// The cursor's start by side: Dorak for player 1, Nessa for player 2.
constexpr uint16_t kStartFighter[2] = {FT_DORAK, FT_NESSA};
// These cells hold Dorak and Nessa in selPlayer. buildLockTable locks neither, so falling back to
// them gives a fighter that can be chosen.
constexpr int8_t kStartRow = 2, kStartCol[2] = {3, 4};
constexpr uint16_t kAttackButtons = PAD_WEAK | PAD_STRONG | PAD_GUARD;
constexpr uint16_t kStartButtons = PAD_START | PAD_WOLF_START;

PL_DATA* plselSideRecord(int s) { return s ? &pl2data : &pl1data; }
uint8_t sideBit(int s) { return s ? 2 : 1; }
bool notPlaying(const PL_DATA* pl) { return pl->condition == COND_NOTPLAYING || pl->condition == COND_CONTINUE; }

// The bounds test comes first, so callers may pass a cell one step off the grid. Walls (-1) and
// locked fighters are refused alike.
bool usable(int row, int col) {
    if (row < 0 || row >= SEL_ROWS || col < 0 || col >= SEL_COLS) return false;
    const int f = selPlayer[row * SEL_COLS + col];
    return f >= 0 && selOK_Flag[f] >= 0;
}

bool plselUnlocked(int f) { return f >= 0 && f < FIGHTER_NUM && selOK_Flag[f] >= 0; }

// Puts a side's cursor on fighter f's cell (the last match of the scan, so
// Ravo's cursor stands in column 4); a fighter that is not on the grid or is
// locked leaves the cursor on the side's start cell instead, so no cursor rests
// on a wall or a locked fighter. True when f's cell was found.
bool placeCursor(int s, int f) {
    bool found = false;
    if (plselUnlocked(f)) {
        for (int r = 0; r < SEL_ROWS; ++r)
            for (int c = 0; c < SEL_COLS; ++c)
                if (selPlayer[r * SEL_COLS + c] == f) {
                    selX[s] = int8_t(r);
                    selY[s] = int8_t(c);
                    found = true;
                }
    }
    if (!found) {
        selX[s] = kStartRow;
        selY[s] = kStartCol[s];
    }
    return found;
}

// The comparison is exact: a card part-way through its turn matches neither rest angle, and
// readPad then ignores both lever and confirmation in the mode phase.
bool atRest(int s) { return modeAngle[s] == MODE_REST_NORMAL[s] || modeAngle[s] == MODE_REST_AUTO[s]; }

// Fills the whole table before locking, so an unlock flag that has been set since the last visit
// takes effect. It must run before placeCursor and usable can give the right answer.
void buildLockTable() {
    for (int f = 0; f < FIGHTER_NUM; ++f) selOK_Flag[f] = int8_t(f);
    if (!selRavoFlag) selOK_Flag[FT_RAVO] = -1;
    if (!selSolenFlag) selOK_Flag[FT_SOLEN] = -1;
    if (!selZhalFlag) selOK_Flag[FT_ZHAL] = -1;
}

// The decision a time-out makes for a side: the cursor's fighter in costume 0,
// or 1 when the other side plays the same fighter in costume 0.
void decideByTimeOut(PL_DATA* pl) {
    const int s = pl->side & 1;
    const int f = plselCursorFighter(s);
    // On a wall or off the grid the side keeps the fighter it already had.
    if (f >= 0) pl->fighter = uint16_t(f);
    pl->condition = COND_NOWPLAYING;
    pl->costume = 0;
    decidePlayer[s] = 1;
    const PL_DATA* other = plselSideRecord(s ^ 1);
    // When both sides time out on the same fighter in one frame, side 0 is handled first and gets
    // costume 0; side 1 then finds it in play and takes costume 1.
    if (other->condition == COND_NOWPLAYING && other->fighter == pl->fighter && other->costume == pl->costume)
        pl->costume = 1;
}

// Closes a side's mode choice. With the condition already COND_NOWPLAYING, the value 2 makes
// plselActive false, and the main loop ends once that holds for both sides.
void modeDone(PL_DATA* pl) {
    const int s = pl->side & 1;
    decidePlayer[s] = 2;
    if (pl->ctrlMode == 1) {
        pl->barrierStock = 5;
        // conditionCheck reloads barrierStock from this copy, so the stock of 5 survives a later
        // visit to the screen.
        cntAutoCount[s] = 5;
    } else {
        pl->barrierStock = 0;
    }
}

// ".\BIN\..." or "bin\..." as a scene; a file that does not load is fatal.
int32_t plselLoadScene(const char* path) {
    const int id = NgrReadSceneInfBin(plat::resolvePath(path).c_str());
    if (id < 0) readErrorReport(path);
    return id;
}

int32_t plselLoadTexture(const char* path) {
    const int id = NgrSet3DfTexture(plat::resolvePath(path).c_str());
    if (id < 0) readErrorReport(path);
    return id;
}

void loadFiles() {
    plselSceneID = plselLoadScene(PLSEL_FILE);
    titleTexID = plselLoadTexture(TITLEBG_FILE);
    // The drawing needs the icons and both portrait holders: a file that does not
    // load ends the program like the screen's other files.
    plselfaceSceneID = plselLoadScene(PLSELFACE_FILE);
    plselbigSceneID = plselLoadScene(PLSELBIG_HOLDER_FILE);
    // The same holder file is loaded a second time to get a second, separate scene number.
    plselbigSceneID2 = plselLoadScene(PLSELBIG_HOLDER_FILE);
    workNumberID = readReplaceTexture2(PLSELBIG_FILE);
    for (int i = 0; i < 4; ++i) {
        char path[32];
        // i = 0..3 gives op1.3df to op4.3df.
        std::snprintf(path, sizeof path, "bin\\op%d.3df", i + 1);
        sceneID2[i] = plselLoadTexture(path);
    }
}

void setCamera() {
    fov = 60.375f;
    initCameraWork();
    // Set after initCameraWork, so 63 is the angle that remains in force for this screen.
    fov = 63.0f;
    cameraPosition[0] = 0.0f;
    cameraPosition[1] = 0.0f;
    cameraPosition[2] = -260.0f;
    cameraVector[0] = 0.0f;
    cameraVector[1] = 0.0f;
    cameraVector[2] = 1.0f;
    NgrLookAt(cameraPosition, cameraVector, upperDirection);
}

// Takes the result of bargeInBreath: 1 or 2 names the joining side counted from one, and other
// values are ignored.
void joined(int8_t who) {
    if (who == 1 || who == 2) conditionCheck(plselSideRecord(who - 1));
}

void drawBackground() {
    drawTitleBg();
    drawFace();
}

}  // namespace

// Returns -1 both for a cursor off the grid and for a wall cell, so callers need a single sign
// test.
int plselCursorFighter(int side) {
    const int s = side & 1;
    if (selX[s] < 0 || selX[s] >= SEL_ROWS || selY[s] < 0 || selY[s] >= SEL_COLS) return -1;
    return selPlayer[selX[s] * SEL_COLS + selY[s]];
}

// True while the side still owes a decision: its condition stays a start condition until a fighter
// is confirmed, then decidePlayer is 1 until the mode is confirmed.
bool plselActive(const PL_DATA* pl) {
    return pl->condition == COND_FIRSTSTART || pl->condition == COND_CONTSTART || decidePlayer[pl->side & 1] == 1;
}

// Prepares a side from its condition. A first start resets the carried-over values, a continue
// reuses them, and a side already in play keeps its fighter and mode; all three then get cursor,
// cards and story bit set. It runs on a join and again at each (re)start, so it must stay
// repeatable.
void conditionCheck(PL_DATA* pl) {
    const int s = pl->side & 1;
    int start = 0;
    switch (pl->condition) {
    case COND_NOTPLAYING:
    case COND_CONTINUE:
        // Marks the side as not played: the main loop does not wait for its face, and the exit
        // does not treat the match as one between two players.
        pl->controller = 1;
        pl->barrierStock = 0;
        pl->ctrlMode = 0;
        return;
    case COND_FIRSTSTART: {
        // The command line may name the fighter the cursor starts on.
        const int32_t want = selStartFighter[s];
        // plselUnlocked also rejects -1 and numbers past the table, so an unset or bad request
        // falls back to the side's usual fighter.
        cntPlNumber[s] = plselUnlocked(want) ? uint16_t(want) : kStartFighter[s];
        // Keeps just this side's bit: with storyFlag at 3, side 0 stores 1 and side 1 stores 2.
        cntStoryFlag[s] = storyFlag & sideBit(s);
        cntAutoFlag[s] = 0;
        pl->savedPlayTime = 0;
        preDemoFlag[s] = 0;
        start = 0;
        break;
    }
    case COND_CONTSTART:
        start = 1;
        break;
    case COND_NOWPLAYING:
        break;
    default:
        return;
    }
    if (pl->condition != COND_NOWPLAYING) {
        pl->fighter = cntPlNumber[s];
        pl->ctrlMode = cntAutoFlag[s] ? 1 : 0;
        cntStart[s] = uint8_t(start);
    }
    pl->barrierStock = cntAutoCount[s];
    // placeCursor runs for every side that gets here, as it also moves the cursor. A side in play
    // whose fighter is not found keeps that fighter, although its cursor goes to the start cell.
    if (!placeCursor(s, pl->fighter) && pl->condition != COND_NOWPLAYING) {
        // A stored fighter that cannot be chosen: the side starts on its start cell.
        pl->fighter = uint16_t(plselCursorFighter(s));
    }
    pl->controller = 0;
    const bool normal = pl->ctrlMode == 0;
    // Starting exactly on a rest angle is what lets atRest accept the first input.
    modeAngle[s] = normal ? MODE_REST_NORMAL[s] : MODE_REST_AUTO[s];
    // Normal mode gives 255 for entries 0..2 and 63 for 3..5; auto mode gives the reverse.
    for (int i = 0; i < 6; ++i) modeColor[s][i] = (i < 3) == normal ? 255 : 63;
    storyFlag |= cntStoryFlag[s];
}

// Handles one frame of a side's input: lever, then story bit, then buttons. The order matters,
// because a confirmation in the same frame uses the moved cursor and stores the story bit just
// worked out for it.
void readPad(PL_DATA* pl) {
    const int s = pl->side & 1;
    const uint16_t now = uint16_t(s ? p2Ctrl : p1Ctrl);
    const uint16_t old = uint16_t(s ? p2CtrlOld : p1CtrlOld);
    const uint16_t trig = now & ~old;

    // 1. The lever: the first newly pressed of up, down, right, left.
    uint16_t lever = 0;
    // Up and right pressed in the same frame count as up alone, so the cursor never moves
    // diagonally.
    for (uint16_t d : {uint16_t(PAD_UP), uint16_t(PAD_DOWN), uint16_t(PAD_RIGHT), uint16_t(PAD_LEFT)})
        if (trig & d) {
            lever = d;
            break;
        }
    if (lever && decidePlayer[s] == 0) {
        const int f = plselCursorFighter(s);
        int8_t& row = selX[s];
        int8_t& col = selY[s];
        if (lever == PAD_UP || lever == PAD_DOWN) {
            // Ylvane's and Vorlash's columns would end on a locked fighter.
            const bool blocked = (f == FT_YLVANE && !selSolenFlag) || (f == FT_VORLASH && !selZhalFlag);
            if (!blocked) {
                soundOnSE(SE_SELECT_MOVE);
                profileSize[s] = 0;
                if (lever == PAD_UP) {
                    if (usable(row - 1, col)) {
                        --row;
                    } else {
                        // Wraps to the far end of the column. From Ravo in row 1 the cursor steps
                        // to row 2, then row 3 is usable, so it ends on Lirel. The first step is
                        // not tested: it relies on the column having another usable cell, which
                        // the blocked test secures for the two outer columns.
                        ++row;
                        while (usable(row + 1, col)) ++row;
                    }
                } else {
                    if (usable(row + 1, col)) {
                        ++row;
                    } else {
                        // The same wrap the other way: from Lirel it goes to Dorak in row 2, and
                        // on to Ravo in row 1 only if he is unlocked.
                        --row;
                        while (usable(row - 1, col)) --row;
                    }
                }
                selCursorMove = 1;
            }
        } else if (f != FT_RAVO) {
            // Ravo is left out because his row holds nothing but his own two cells, so a sideways
            // move could not change the fighter.
            soundOnSE(SE_SELECT_MOVE);
            profileSize[s] = 0;
            if (lever == PAD_RIGHT) {
                if (usable(row, col + 1)) {
                    ++col;
                } else {
                    // Wraps to the left end of the run of usable cells. With Zhal and Solen
                    // locked, right from Ondrei in column 5 walks back through 4 and 3 and stops
                    // at Brond in column 2.
                    --col;
                    while (usable(row, col - 1)) --col;
                }
            } else {
                if (usable(row, col - 1)) {
                    --col;
                } else {
                    ++col;
                    while (usable(row, col + 1)) ++col;
                }
            }
            selCursorMove = 1;
        }
    } else if (lever && modeSelFlag != 0 && bargeInFlag == 0 && atRest(s)) {
        // The mode cards turn half a turn; side 1's up and down turn the other way.
        int turn = lever == PAD_RIGHT || lever == PAD_UP ? 18 : -18;
        if (s == 1 && (lever == PAD_UP || lever == PAD_DOWN)) turn = -turn;
        modeOfsAngle[s] = turn;
        soundOnSE(SE_SELECT_MOVE);
        // There are just two modes, so either direction selects the other one; the sign of the
        // turn affects only the way the cards rotate.
        pl->ctrlMode ^= 1;
    }

    // 2. A continuing side keeps its story bit only on the fighter it lost with.
    if (pl->condition == COND_CONTSTART) {
        // cntStoryFlag keeps the stored bit while the cursor roams, so returning to the old
        // fighter restores it in storyFlag. It is overwritten only on confirmation.
        if (plselCursorFighter(s) == int(cntPlNumber[s]))
            storyFlag |= cntStoryFlag[s];
        else if (storyFlag & cntStoryFlag[s])
            storyFlag &= uint8_t(~cntStoryFlag[s]);
        else
            selCursorMove = 0;
    } else {
        // selCursorMove is shared by both sides and outlives this step only for a continuing side,
        // on its old fighter or in the frame its story bit is dropped.
        selCursorMove = 0;
    }

    // 3. Buttons: an attack button (A) before start (B).
    int kind = 0;
    // The whole group must have been up in the previous frame: pressing a second attack button
    // while holding the first does not count as a new press.
    if ((now & kAttackButtons) && !(old & kAttackButtons))
        kind = 1;
    else if ((now & kStartButtons) && !(old & kStartButtons))
        kind = 2;
    if (!kind) return;
    if (decidePlayer[s] == 0) {
        const int f = plselCursorFighter(s);
        if (f < 0) return;  // never on a wall
        soundOnSE(SE_SELECT_DECIDE);
        // Must come before the condition changes below, since the test needs COND_CONTSTART. It
        // makes the kept or dropped story bit permanent.
        if (pl->condition == COND_CONTSTART) cntStoryFlag[s] = storyFlag & sideBit(s);
        pl->fighter = uint16_t(f);
        pl->condition = COND_NOWPLAYING;
        // An attack button asks for costume 0, start for costume 1.
        const uint8_t pressed = kind == 1 ? 0 : 1;
        pl->costume = pressed;
        decidePlayer[s] = 1;
        const PL_DATA* other = plselSideRecord(s ^ 1);
        if (other->condition == COND_NOWPLAYING && other->fighter == pl->fighter) {
            // Two equal fighters must look different: if the other side already wears costume 0,
            // an attack press yields 1.
            if (other->costume == pl->costume) pl->costume = pressed ^ 1;
            // A costume above 1 may later be turned back into cntColor, so that colour is avoided
            // too. With the other side in costume 2 and its cntColor 0, an attack press gives 1.
            if (other->costume > 1 && pl->costume == cntColor[s ^ 1]) pl->costume = pressed ^ 1;
        }
        cntColor[s] = pl->costume;
    } else if (modeSelFlag > kModeWait && bargeInFlag == 0 && atRest(s)) {
        // The wait of kModeWait frames keeps the press that confirmed the fighter, or one just
        // after it, from confirming the mode as well.
        soundOnSE(SE_SELECT_DECIDE);
        modeDone(pl);
    }
}

// Runs the whole screen and returns when it has closed, leaving the results in pl1data, pl2data
// and the cnt values. The outer loop repeats intro and choice after a challenger announcement;
// files are loaded once, before it.
void playerSelect() {
    // Entry: one black frame while the fade-in starts.
    playFlag = 0;
    plselDrawCover();
    goFadeIn(15);
    joined(bargeInBreath(1));
    playerSelectFlag = 1;
    pl1data.opponent = &pl2data;
    pl2data.opponent = &pl1data;
    pl1data.side = 0;
    pl2data.side = 1;
    plselPanelHome();
    loadFiles();
    setCamera();
    // Must precede the conditionCheck calls below, which place the cursors by this table.
    buildLockTable();
    // A side already in play enters as finished, so only the side that is joining has to choose.
    for (int s = 0; s < 2; ++s) decidePlayer[s] = plselSideRecord(s)->condition == COND_NOWPLAYING ? 2 : 0;

    int blinkStep = 1;
    int32_t& selTimer = plselSelectTimer;
    int32_t& modeTimer = plselModeTimer;
    for (bool restart = true; restart;) {
        restart = false;
        // (Re)start.
        profileSize[0] = profileSize[1] = 0;
        // decidePlayer is not cleared on a restart: a side that had picked its fighter keeps it
        // and owes only its mode, while the challenger chooses from the start.
        conditionCheck(&pl1data);
        conditionCheck(&pl2data);
        plselPanelStart();
        faceZ[0] = faceZ[1] = FACE_Z_START;
        selTimer = kSelectTime;
        modeTimer = kModeTime;
        for (int s = 0; s < 2; ++s) modeOfsAngle[s] = ofsFaceCol[s] = modeOfsPos[s] = 0;
        bargeInFlag = 0;
        modeSelFlag = 0;
        profileY = 0;
        // plselBlink runs between 0 and 128; resetting the step to a positive value makes it rise
        // first.
        plselBlink = 0;
        blinkStep = 1;
        NgrSetTexturePointSample(1);

        // Intro: the panels fly in.
        for (;;) {
            drawBackground();
            const bool arrived = plselPanelsIn();
            // A side may join while the panels are still moving; it is set up at once and needs no
            // restart.
            joined(bargeInBreath(1));
            if (arrived) break;
        }

        // Choose and mode.
        for (;;) {
            if (!plselActive(&pl1data) && !plselActive(&pl2data)) break;
            for (int s = 0; s < 2; ++s)
                if (plselSideRecord(s)->controller == 0 && faceZ[s] != 0.0f) {
                    // Both timers are held full while the face of a played side has not reached 0.
                    // This also lifts selTimer from -1 when such a side joins late, so it gets the
                    // full time.
                    selTimer = kSelectTime;
                    modeTimer = kModeTime;
                }
            if (selTimer == 0) {
                for (int s = 0; s < 2; ++s)
                    if (plselActive(plselSideRecord(s)) && faceZ[s] == 0.0f) decideByTimeOut(plselSideRecord(s));
                soundOnSE(SE_SELECT_DECIDE);
            }
            // Every side that plays has decided, so the countdown is parked at -1. After a
            // time-out this also replaces the 0, which would otherwise force the decisions again
            // in the next pass.
            if ((decidePlayer[0] && notPlaying(&pl2data)) || (decidePlayer[1] && notPlaying(&pl1data)) ||
                (decidePlayer[0] && decidePlayer[1]))
                selTimer = -1;
            if (modeTimer == 0) {
                // Time is up: sides still at 1 are finished with the mode their card shows, and
                // the break leads straight to the exit because restart is false.
                for (int s = 0; s < 2; ++s)
                    if (decidePlayer[s] == 1) modeDone(plselSideRecord(s));
                soundOnSE(SE_SELECT_DECIDE);
                break;
            }
            for (int s = 0; s < 2; ++s) {
                PL_DATA* pl = plselSideRecord(s);
                // Input waits until the side's face has arrived at 0.
                if (plselActive(pl) && faceZ[s] == 0.0f) {
                    readPad(pl);
                    drawProfile(pl);
                }
            }
            if (selTimer >= 1) {
                drawTime(selTimer);
                --selTimer;
            } else {
                drawTime(modeTimer);
                // modeSelFlag stays 0 during the fighter choice. It is 1 when the phase opens, so
                // the 25th pass makes it 26 and takes the first frame off modeTimer; readPad
                // accepts confirmations from the following pass.
                if (modeSelFlag != 0 && ++modeSelFlag > kModeWait) --modeTimer;
            }
            // Only the sign of the previous step matters, so the starting value 1 becomes 16. The
            // level climbs from 0 to 128 in eight passes and falls back in eight.
            blinkStep = blinkStep < 0 ? -16 : 16;
            plselBlink += blinkStep;
            if (plselBlink <= 0) {
                plselBlink = 0;
                blinkStep = 16;
            } else if (plselBlink >= 128) {
                plselBlink = 128;
                blinkStep = -16;
            }
            if (modeSelFlag == 0)
                plselDrawGrid();
            else
                plselPanelsOut();
            drawBackground();
            if (bargeInFlag != 0) {
                if (bargeInFlag == 1) {
                    soundOnBGM(kMusicStop);
                    soundOnSE(SE_SELECT_DECIDE);
                }
                plselDrawAnnounce();
                ++bargeInFlag;
                if (bargeInFlag == kAnnounceMusicBack) soundOnBGM(kMusicSelect);
                // The count starts at 1, so the announcement is drawn 120 times and ends at 121,
                // which still fits the int8_t.
                if (bargeInFlag > kAnnounceFrames) {
                    restart = true;
                    break;
                }
            }
            const int8_t who = bargeInBreath(1);
            if (who == 1 || who == 2) {
                joined(who);
                // During the fighter choice a newcomer simply starts choosing. Once the mode phase
                // is open, the screen must go back, so the announcement runs and then restarts it.
                if (modeSelFlag != 0) bargeInFlag = 1;
            }
            if (bargeInFlag == 0 && modeSelFlag == 0) {
                const bool now1 = pl1data.condition == COND_NOWPLAYING, now2 = pl2data.condition == COND_NOWPLAYING;
                // Opens the mode phase when each side is either in play or not playing, with at
                // least one in play. A side still choosing holds it back.
                if ((now1 && now2) || (now1 && notPlaying(&pl2data)) || (now2 && notPlaying(&pl1data))) {
                    modeSelFlag = 1;
                    plselPanelAway();
                }
            }
        }
    }

    // Exit.
    soundFadeOutBGM(50);
    for (int i = 0; i < kExitFrames; ++i) {
        // The fade starts with 30 of the 60 frames left, while the panels are still leaving.
        if (i == kExitFadeAt) goFadeOut(30);
        drawBackground();
        drawProfile(&pl1data);
        drawProfile(&pl2data);
        plselPanelsOut();
        TSNextProcess(1);
    }
    TSNextProcess(1);
    NgrSetTexturePointSample(0);
    playerSelectFlag = 0;
    // Both sides are played, so the match is not part of a story: the story bits are dropped and
    // costumes above 1 become the colour last confirmed.
    if (pl1data.controller == 0 && pl2data.controller == 0) {
        storyFlag = 0;
        for (int s = 0; s < 2; ++s)
            if (plselSideRecord(s)->costume > 1) plselSideRecord(s)->costume = cntColor[s];
    }
    releaseReplaceTexture();
    // Forgets the numbers so that none is used after the screen closes; the next run fills them
    // all again in loadFiles.
    plselSceneID = plselfaceSceneID = plselbigSceneID = plselbigSceneID2 = -1;
    titleTexID = workNumberID = -1;
    for (int32_t& id : sceneID2) id = -1;
}

// Returns the screen's own variables to their starting values without releasing any loaded file.
// It leaves the cnt values of continuing players alone, apart from cntColor, and clears
// selStartFighter, so a requested starting fighter has to be set after this call.
void plselReset() {
    selX[0] = selX[1] = selY[0] = selY[1] = 0;
    // Zero reads as unlocked; the real locks come back with buildLockTable when the screen next
    // opens.
    for (int f = 0; f < FIGHTER_NUM; ++f) selOK_Flag[f] = 0;
    for (int s = 0; s < 2; ++s) {
        decidePlayer[s] = 0;
        faceZ[s] = FACE_Z_START;
        modeAngle[s] = MODE_REST_NORMAL[s];
        modeOfsAngle[s] = modeOfsPos[s] = profileSize[s] = 0;
        for (uint8_t& g : modeColor[s]) g = 0;
        ofsFaceCol[s] = 0;
        cntColor[s] = 0;
        selStartFighter[s] = -1;
    }
    modeSelFlag = 0;
    bargeInFlag = 0;
    profileY = 0;
    playerSelectFlag = 0;
    selCursorMove = 0;
    plselSceneID = plselfaceSceneID = plselbigSceneID = plselbigSceneID2 = -1;
    titleTexID = workNumberID = -1;
    for (int32_t& id : sceneID2) id = -1;
    plselBlink = 0;
    plselSelectTimer = plselModeTimer = 0;
    for (PLSEL_PANEL& p : plselPanel) p = PLSEL_PANEL{};
}
