// The win and lose shots after a decided round: the camera's victory or defeat
// view aimed at one fighter, its pose chosen from the match situation (rivals,
// straight and close wins, clear defeats, Ondrei's forms), and the wait for the
// shot's length.
#include "game/modelmes.h"
#include "game/mother.h"
#include "player/anim/Accmain.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "stage/camera.h"
#include "state/records.h"

// Points the camera at one fighter through viewNumber and cameraTargetPlayer, then holds the
// calling process frame by frame until the shot runs out, a person presses start, or a join cuts
// it short. waitCameraTime drives this: it gets a pose from choiseWonMotion or choiseLostMotion
// and turns the pose into a frame count with cameraPoseLength. Both choosers also write
// cameraStoryFlag as a side effect, and the same number stands for different poses in a win and in
// a loss. In the tables a row is the pose's offset from its group's first pose and a column is the
// fighter.
const int16_t cameraTimeTbl[5][14] = {
    {350, 350, 480, 420, 460, 375, 450, 480, 515, 480, 400, 420, 440, 375},  // WON0 / 61
    {430, 430, 380, 490, 490, 350, 425, 410, 415, 410, 455, 380, 420, 425},  // WON1 / 62
    {400, 370, 390, 490, 470, 335, 385, 470, 530, 430, 415, 450, 440, 390},  // WON2 / 63
    {210, 170, 180, 270, 240, 185, 260, 230, 200, 140, 200, 200, 170, 250},  // LOST0 / 64
    {150, 160, 230, 240, 200, 200, 240, 230, 335, 240, 200, 200, 170, 170},  // LOST1 / 65
};

// Column 13 is Ondrei's form 2 and column 14 is form 3. The table above stops at column 13 because
// form 3 shares Ondrei's ordinary column for its non-special poses.
const int16_t cameraTimeTblS[2][15] = {
    {380, 390, 430, 430, 430, 360, 425, 400, 450, 400, 400, 420, 380, 380, 390},  // WONS / 68 / 66
    {145, 240, 250, 240, 300, 155, 280, 220, 210, 200, 245, 200, 130, 150, 240},  // LOSTS / 69 / 67
};

// Indexed by fighter; waitCameraTime passes the value to changeHandPart before the shot starts.
const int8_t handTbl[FIGHTER_NUM] = {6, 3, 7, 3, 3, 6, 3, 3, 7, 8, 3, 5, 3};

// Each row lists the opponents that count as rivals of that fighter, with repeats filling unused
// slots. The relation runs one way: fighter 5 lists 0 and 6, but fighter 0 lists only 1, so 5
// beating 0 is a rival win while 0 losing to 5 is no rival loss.
const int8_t specialEnemyTbl[FIGHTER_NUM][3] = {
    {1, 1, 1},  {0, 0, 0},   {10, 10, 10}, {9, 9, 9}, {9, 9, 9},   {0, 6, 0},   {0, 1, 5},
    {1, 1, 1},  {1, 1, 1},   {4, 4, 4},    {2, 2, 2}, {12, 12, 12}, {11, 11, 11},
};

namespace {

constexpr int kShotFrames = 200;     // a round's shot, and the story shot
constexpr int kMatchShotFrames = 999;
constexpr int kPoseStart = 220;      // the match shot's pose starts this far in
constexpr int kShotVitalLow = 333;
constexpr int kVitalClear = 500;

bool isOndrei(const PL_DATA* pl, int form) { return pl->fighter == FT_ONDREI && pl->costume == form; }

// Without a linked opponent the other of the two global players is taken, so the result is never
// null.
PL_DATA* opponentOf(PL_DATA* pl) {
    if (pl->opponent) return pl->opponent;
    return pl == &pl1data ? &pl2data : &pl1data;
}

bool rivals(const PL_DATA* pl, const PL_DATA* o) {
    if (pl->fighter >= FIGHTER_NUM) return false;
    for (int8_t r : specialEnemyTbl[pl->fighter])
        if (r == int8_t(o->fighter)) return true;
    return false;
}

// The story shot: a person's match won in story mode (the story scene follows).
bool storyShot(const PL_DATA* pl) {
    // With FT_RAVO this holds only once episode has passed EPISODE_NUM; before that his story win
    // gets an ordinary match shot.
    return storyFlag && pl->controller == 0 && (pl->fighter != FT_RAVO || episode > EPISODE_NUM);
}

// A person pressed start this frame.
bool skipPressed() {
    // The trigger words are tested, so a start button held since before the shot does not skip it.
    // Each pad counts only while its own player has controller 0.
    const uint32_t start = wolfFlag ? PAD_WOLF_START : PAD_START;
    return ((p1CtrlTrg & start) && pl1data.controller == 0) || ((p2CtrlTrg & start) && pl2data.controller == 0);
}

}  // namespace

// Gives the total frames for a pose. The special poses are tested first, since their codes lie
// above the ordinary ones of the same form. For example, fighter 0 in ACT_WON0 gives row 0, column
// 0, which is 350 frames.
int cameraPoseLength(const PL_DATA* pl, int pose) {
    int row = -1, column = pl->fighter;
    bool special = false;
    if (isOndrei(pl, 2)) {
        column = 13;
        if (pose >= ACT_ONDREI2_WONS) {
            special = true;
            row = pose - ACT_ONDREI2_WONS;
        } else {
            row = pose - ACT_ONDREI2_WON0;
        }
    } else if (isOndrei(pl, 3)) {
        if (pose >= ACT_ONDREI3_WONS) {
            special = true;
            row = pose - ACT_ONDREI3_WONS;
            column = 14;
        } else {
            // Form 3 has pose codes of its own only for the special pair; its other poses count
            // from the common ACT_WON0.
            row = pose - ACT_WON0;
            column = FT_ONDREI;
        }
    } else if (pose >= ACT_WONS) {
        special = true;
        row = pose - ACT_WONS;
    } else {
        row = pose - ACT_WON0;
    }
    // A pose the tables have no row for (none of the choices gives one) takes a
    // round shot's length rather than reading past a table.
    if (column < 0 || row < 0) return kShotFrames;
    if (special) return row < 2 && column < 15 ? cameraTimeTblS[row][column] : kShotFrames;
    return row < 5 && column < 14 ? cameraTimeTbl[row][column] : kShotFrames;
}

// The order of the tests sets the priority: story, then rivals, then straight, then close. A 1-0
// win with little vitality left is therefore straight, not close. Close needs a margin of one
// round and vital below 333, so 2-1 with 332 left qualifies and 2-1 with 333 does not.
uint16_t choiseWonMotion(PL_DATA* w) {
    const PL_DATA* o = opponentOf(w);
    const bool straight = o->roundsWon == 0;
    const bool close = int(w->roundsWon) - int(o->roundsWon) == 1 && w->vital < kShotVitalLow;
    uint16_t pose;
    int8_t flag;
    if (storyShot(w)) {
        pose = ACT_NEUTRAL;
        flag = 5;
    } else if (isOndrei(w, 2)) {
        if (o->fighter == FT_RAVO || o->fighter == FT_LIREL)
            pose = ACT_ONDREI2_WONS, flag = 9;
        else if (straight)
            pose = ACT_ONDREI2_WON0, flag = 6;
        else if (close)
            pose = ACT_ONDREI2_WON2, flag = 8;
        else
            pose = ACT_ONDREI2_WON1, flag = 7;
    } else if (isOndrei(w, 3)) {
        if (isOndrei(o, 2))
            pose = ACT_ONDREI3_WONS, flag = 13;
        else if (straight)
            pose = ACT_WON0, flag = 10;
        else if (close)
            pose = ACT_WON2, flag = 12;
        else
            pose = ACT_WON1, flag = 11;
    } else {
        // These two fighters have WON0 and WON1 exchanged. The flag is exchanged along with the
        // pose, so flag 1 still goes with ACT_WON0 and flag 2 with ACT_WON1.
        const bool swapped = w->fighter == FT_SOLEN || w->fighter == FT_VORLASH;
        if (rivals(w, o)) {
            pose = ACT_WONS, flag = 4;
        } else if (straight) {
            pose = swapped ? ACT_WON1 : ACT_WON0, flag = swapped ? 2 : 1;
            // The one place where choosing a pose also turns the fighter; it applies to the
            // straight win alone.
            if (w->fighter == FT_DORAK) w->rotY = 0;
        } else if (close) {
            pose = ACT_WON2, flag = 3;
        } else {
            pose = swapped ? ACT_WON0 : ACT_WON1, flag = swapped ? 1 : 2;
        }
    }
    cameraStoryFlag = flag;
    return pose;
}

uint16_t choiseLostMotion(PL_DATA* l) {
    const PL_DATA* o = opponentOf(l);
    // Judged by the winner's remaining vitality, not by rounds: 501 is a clear defeat, 500 is not.
    const bool clear = o->vital > kVitalClear;
    uint16_t pose;
    int8_t flag;
    if (isOndrei(l, 2)) {
        if (o->fighter == FT_RAVO || o->fighter == FT_LIREL)
            pose = ACT_ONDREI2_LOSTS, flag = 6;
        else if (clear)
            pose = ACT_ONDREI2_LOST1, flag = 5;
        else
            pose = ACT_ONDREI2_LOST0, flag = 4;
    } else if (isOndrei(l, 3)) {
        if (isOndrei(o, 2))
            pose = ACT_ONDREI3_LOSTS, flag = 9;
        else if (clear)
            pose = ACT_LOST1, flag = 8;
        else
            pose = ACT_LOST0, flag = 7;
    } else {
        const bool swapped = l->fighter == FT_VORLASH;
        if (rivals(l, o))
            pose = ACT_LOSTS, flag = 3;
        else if (clear)
            pose = swapped ? ACT_LOST0 : ACT_LOST1, flag = swapped ? 1 : 2;
        else
            pose = swapped ? ACT_LOST1 : ACT_LOST0, flag = swapped ? 2 : 1;
    }
    cameraStoryFlag = flag;
    return pose;
}

// Returns 1 when a join ended the shot and 0 otherwise, so with joinTest zero the result is always
// 0. It yields every frame and must run inside a process that may wait.
int waitCameraTime(int view, PL_DATA* pl, int joinTest) {
    // Outside region 'J' there is no defeat shot; this leaves before any camera or fighter state
    // is touched.
    if (view == CAM_VIEW_LOSE && systemRam.region != 'J') return 0;
    autoRotateFlag = 0;
    pl->rotX = 0;
    if (pl->fighter < FIGHTER_NUM) changeHandPart(pl, handTbl[pl->fighter]);

    const bool matchShot = view == CAM_VIEW_WIN && pl->roundsWon >= maxWin;
    int length = kShotFrames;
    uint16_t pose = ACT_NEUTRAL;
    if (view == CAM_VIEW_WIN) {
        if (!matchShot) {
            cameraStoryFlag = 0;
        } else if (pl->roundsWon == maxWin && storyShot(pl)) {
            cameraStoryFlag = 5;
        } else {
            // A long provisional length that keeps the loop running to kPoseStart, where the real
            // length replaces it. It also marks the shot as posed, which separates it from the
            // 200-frame story shot.
            length = kMatchShotFrames;
            pose = choiseWonMotion(pl);
        }
    } else {
        // A defeat requests its pose at once and runs for the table's length, whereas a match win
        // keeps its pose back until kPoseStart.
        pose = choiseLostMotion(pl);
        length = cameraPoseLength(pl, pose);
        pl->request = pose;
    }
    viewNumber = view;
    cameraTargetPlayer = pl;

    auto wait = [joinTest]() -> int {
        if (joinTest) return bargeInBreath(1);
        TSNextProcess(1);
        return 0;
    };
    const bool posed = matchShot && length == kMatchShotFrames;
    for (int i = 0; i < length; ++i) {
        if (wait()) return 1;
        if (skipPressed()) {
            // After a skip one more frame passes before the fighter goes back to neutral, and a
            // join during that frame still returns 1.
            mmConnect.state = -1;
            if (wait()) return 1;
            pl->request = ACT_NEUTRAL;
            return 0;
        }
        if (posed && i == kPoseStart) {
            if (systemRam.region != 'J') return 0;
            // The table's length counts from the start of the shot, not from the pose. With 350
            // frames the pose is requested at frame 220 and the loop ends about 130 frames later.
            // Outside region 'J' the shot is over here and the pose is never requested.
            length = cameraPoseLength(pl, pose);
            pl->request = pose;
        }
    }
    // A match shot that runs its full length leaves the fighter's request as it is, so the winner
    // is not sent back to neutral here.
    if (!matchShot) pl->request = ACT_NEUTRAL;
    return 0;
}
