// The attacks, shots and dashes all fighters share: the weak and strong
// attacks, the combo steps, the normal shot, the dash attack, the dash, the
// quick dash and the circling dash, with the command specials they give way
// to; and their tables: each fighter's speeds, combo follow-ups and quick-dash
// voice and homing. The actions of stance and pose are plact.cpp.
#include "player/plact.h"

#include "state/think.h"
#include "state/world.h"
#include "player/anim/Accmain.h"
#include "player/anim/Accpose.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/anim/mtctrl.h"
#include "player/plctrl.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"

// ---- tables ----------------------------------------------------------------------------

const SPEED_DATA speedData[FIGHTER_NUM] = {
    {22, 15.556f, 65, 37, 26.163f, 30, 30, 45},  // Ravo
    {22, 15.556f, 61, 37, 26.163f, 30, 30, 45},  // Solen
    {23, 16.263f, 61, 37, 26.163f, 30, 30, 45},  // Dorak
    {21, 14.849f, 55, 31, 21.92f, 30, 30, 45},   // Tamuron
    {21, 14.849f, 65, 33, 23.335f, 30, 30, 45},  // Vorlash
    {24, 16.97f, 63, 37, 26.163f, 30, 30, 45},   // Lirel
    {24, 16.97f, 60, 37, 26.163f, 30, 30, 45},   // Ondrei
    {22, 15.556f, 61, 31, 21.92f, 30, 30, 45},   // Zhal
    {20, 14.142f, 59, 33, 23.335f, 30, 30, 45},  // Brond
    {22, 15.556f, 55, 37, 26.163f, 30, 30, 45},  // Ikarumi
    {23, 16.236f, 55, 35, 24.749f, 30, 30, 45},  // Nessa
    {22, 15.556f, 59, 33, 23.335f, 30, 30, 45},  // Fenro
    {22, 15.556f, 61, 35, 24.749f, 30, 30, 45},  // Ylvane
};

const int16_t attackWTblW[FIGHTER_NUM] = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
const int16_t attackWTblS[FIGHTER_NUM] = {33, 33, 33, 33, 36, 33, 33, 33, 36, 33, 33, 33, 33};
const int16_t comboA1TblW[FIGHTER_NUM] = {31, 31, 31, 31, 0, 31, 31, 31, 0, 31, 31, 31, 31};
const int16_t comboA1TblS[FIGHTER_NUM] = {36, 36, 36, 36, 0, 36, 36, 36, 0, 36, 36, 36, 36};
const int16_t comboA2TblW[FIGHTER_NUM] = {0, 0, 32, 32, 0, 32, 32, 32, 0, 0, 32, 0, 0};
const int16_t comboA2TblS[FIGHTER_NUM] = {0, 0, 32, 32, 0, 32, 32, 32, 0, 0, 32, 0, 0};
const int16_t comboB1TblW[FIGHTER_NUM] = {0, 0, 34, 34, 0, 34, 34, 34, 0, 0, 34, 0, 0};
const int16_t comboB1TblS[FIGHTER_NUM] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int16_t comboC1TblW[FIGHTER_NUM] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int16_t comboC1TblS[FIGHTER_NUM] = {0, 0, 0, 0, 37, 0, 0, 0, 37, 0, 0, 0, 0};

const int16_t qDashVoiceTbl[FIGHTER_NUM] = {-1, 26, 21, 23, -1, 24, -1, -1, -1, -1, -1, 23, 25};
const int16_t DashHomingTbl[FIGHTER_NUM] = {12, 12, 10, 10, 14, 10, 10, 12, 14, 12, 10, 12, 12};

namespace {

// The body target of each side.
constexpr uint32_t kBodyType[2] = {1, 2};

constexpr int kPlattackStack = 4096;

constexpr float kShotRange = 800.0f;  // a weak or strong attack from farther is a shot
constexpr int16_t kAbaCost = 500;

// A frame of a dash at its action speed, moved and put; true when a new hit
// arrived.
bool dashFrame(PL_DATA* pl) {
    pl->speedX = pl->actSpeedX;
    pl->speedY = pl->actSpeedY;
    plMove(pl);
    return plPutObj(pl) != 0;
}

// The action speed: the unit vector of the yaw times v.
void setLunge(PL_DATA* pl, float v) {
    float x, y;
    plDirVector(pl->rotY, &x, &y);
    pl->actSpeedX = x * v;
    pl->actSpeedY = y * v;
}

void restoreBodyType(PL_DATA* pl) {
    if (pl->targetType != 0x400 && pl->targetType != 0x800) pl->targetType = kBodyType[actSide(pl)];
}

// The special a CPU opponent has chosen for the next cancel point (0 none).
int16_t cpuPendingSpecial(const PL_DATA* pl) {
    if (pl->controller == 0 || !pl->think) return 0;
    return int16_t(pl->think->pendingAction);
}

// A button request whose command was entered becomes the pending special p.
void pendingCommand(PL_DATA* pl, uint16_t& p) {
    if (p) return;
    switch (pl->request) {
    case ACT_DUMMY:
        if (commandCheckWS(pl)) {
            p = pl->request;
            pl->originAction = ACT_DUMMY;
        }
        break;
    case ACT_ATTACK_W:
        if (commandCheckW(pl)) {
            p = pl->request;
            pl->originAction = ACT_ATTACK_W;
        }
        break;
    case ACT_ATTACK_S:
        if (commandCheckS(pl)) {
            p = pl->request;
            pl->originAction = ACT_ATTACK_S;
        }
        break;
    default:
        break;
    }
}

// At an attack's command key the pending special p (or the computer's) fires:
// true when it did and the action ends here.
bool firePending(PL_DATA* pl, uint16_t p) {
    const int16_t cpu = p ? 0 : cpuPendingSpecial(pl);
    if (!p && !cpu) return false;
    pl->status |= PL_ST_NO_CANCEL;
    pl->request = p ? p : uint16_t(cpu);
    return true;
}

// The end of a dash: the special entered during it, else the next action.
void pendingOrNext(PL_DATA* pl, uint16_t p) {
    if (p) {
        pl->status &= ~PL_ST_NO_CANCEL;
        pl->request = p;
    } else {
        getNextAction(pl);
    }
}

// The combo branch key: a follow-up queued during the action becomes the request.
// True when the action ends here (the script then starts the combo step).
bool comboBranch(PL_DATA* pl, const int16_t* tblW, const int16_t* tblS) {
    if (pl->request == ACT_GUARD) {
        pl->status &= ~(PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED);
        return false;
    }
    int16_t next;
    if (pl->status & PL_ST_WEAK_QUEUED)
        next = tblW[actFighter(pl)];
    else if (pl->status & PL_ST_STRONG_QUEUED)
        next = tblS[actFighter(pl)];
    else
        return false;
    pl->request = uint16_t(next);
    if (next == 0) return false;
    pl->status &= ~(PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED | PL_ST_SPECIAL_REFUSED);
    return true;
}

// The dash trail (or Ikarumi's dark dash while darkness reigns).
void startTrail(PL_DATA* pl) {
    const int side = actSide(pl);
    if (pl->fighter == FT_IKARUMI && darknessFlag) {
        TSDealJob(PROC_IKARUMI_DASH_1P + side, TS_JOB_KILL);
        TSCreateProcess(PROC_IKARUMI_DASH_1P + side, kPlattackStack, 0, pl);
    } else {
        TSCreateProcess(PROC_EF_DASH_1P + side, kPlattackStack, 0, pl);
    }
}
void endTrail(PL_DATA* pl) { TSDistributeEvent(PROC_EF_DASH_1P + actSide(pl), TS_EV_END, 0); }

}  // namespace

// ---- attacks ---------------------------------------------------------------------------

namespace {

// The opening of the button attacks: out of any stance, the request kept as the
// origin. After a refused special the attack neither looks for commands again nor
// turns into the shot; otherwise a command entered fires instead, and from afar
// the attack becomes `shot`. False when the request changed.
bool attackOpens(PL_DATA* pl, int32_t (*commandCheck)(PL_DATA*), uint16_t shot) {
    actClearStance(pl);
    pl->status &= ~PL_ST_NO_CANCEL;
    pl->originAction = int16_t(pl->request);
    if (!(pl->status & PL_ST_SPECIAL_REFUSED)) {
        if (commandCheck(pl)) return false;
        if (plDistance() > kShotRange) {
            pl->request = shot;
            return false;
        }
    }
    return true;
}

// The swing of a button attack begins: nothing connected or queued, turned at
// the opponent, lunging at `lunge`; out of a quick dash the attack keeps its
// speed and its cancel count.
void swingStart(PL_DATA* pl, int16_t radius, float lunge) {
    pl->status &= ~(PL_ST_CONNECTED | PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED | PL_ST_SPEED_TAKEN);
    actZeroAccel(pl);
    pl->attackRadius = radius;
    pl->actionFrames = 0;
    actTurnAtOnce(pl);
    faceAnimInit(pl, 1);
    if (pl->action != ACT_QDASH) {
        actZeroSpeed(pl);
        setLunge(pl, lunge);
        pl->cancelCount = 0;
    }
    pl->action = pl->request;
}

// A frame of a button attack is put: true when a new hit or a dash ends the
// attack.
bool swingPut(PL_DATA* pl) {
    plMove(pl);
    if (plPutObj(pl) || dashCheck(pl)) {
        pl->status &= ~PL_ST_SPECIAL_REFUSED;
        return true;
    }
    return false;
}

// The frame is counted and the motion advanced: true when the attack is over
// (the next action chosen).
bool swingAdvance(PL_DATA* pl) {
    ++pl->actionFrames;
    if (actStepMotion(pl) != 0) return false;
    pl->status &= ~PL_ST_SPECIAL_REFUSED;
    getNextAction(pl);
    return true;
}

}  // namespace

void attack_w(PL_DATA* pl) {
    if (!attackOpens(pl, commandCheckW, ACT_SHOOT_W)) return;
    swingStart(pl, 50, actSpeed(pl).weak);

    bool voiced = false;
    for (;;) {
        if (swingPut(pl)) return;
        if (!(pl->status & (PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED))) {
            if (pl->request == ACT_ATTACK_W && !commandCheckW(pl)) {
                pl->status |= PL_ST_WEAK_QUEUED;
                pl->status &= ~PL_ST_STRONG_QUEUED;
            } else if (pl->request == ACT_ATTACK_S && !commandCheckS(pl)) {
                pl->status |= PL_ST_STRONG_QUEUED;
                pl->status &= ~PL_ST_WEAK_QUEUED;
            }
        }
        const int f = actKeyFlags(pl);
        if ((f & MTK_BRANCH) && comboBranch(pl, attackWTblW, attackWTblS)) return;
        if ((f & MTK_VOICE) && !voiced) {
            voiced = true;
            plSound(pl, VOICE_WEAK, 0);
        }
        if (swingAdvance(pl)) return;
    }
}

void attack_s(PL_DATA* pl, uint16_t atk2, int16_t part2) {
    if (!attackOpens(pl, commandCheckS, ACT_SHOOT_S0)) return;
    // With the lever and half the gauge, a fresh strong attack is the dash attack.
    if (pl->cancelCount == 0 && (pl->padLevel & PAD_LEVER) && pl->gauge >= kAbaCost) {
        pl->request = ACT_ABA;
        return;
    }
    swingStart(pl, 100, actSpeed(pl).strong);

    uint16_t p = 0;
    bool voiced = false;
    for (;;) {
        if (swingPut(pl)) return;
        const int f = actKeyFlags(pl);
        if (f & MTK_CUE40) {  // the second hit
            pl->status &= ~(PL_ST_CONNECTED | PL_ST_SPEED_TAKEN);
            pl->atkKind = atk2;
            pl->attackPart = part2;
        }
        pendingCommand(pl, p);
        if ((f & MTK_COMMAND) && firePending(pl, p)) {  // a command entered during the attack fires here
            pl->status &= ~PL_ST_SPECIAL_REFUSED;
            return;
        }
        if ((f & MTK_VOICE) && !voiced) {
            voiced = true;
            if (!attractDemoFlag) plSound(pl, VOICE_STRONG, 0);
        }
        if (swingAdvance(pl)) return;
    }
}

void combo(PL_DATA* pl, uint16_t atk2, int16_t part2) {
    actTakeRequest(pl);
    pl->status &= ~(PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED | PL_ST_SPEED_TAKEN | PL_ST_NO_CANCEL);
    pl->attackRadius = 50;
    pl->actionFrames = 0;
    pl->originAction = ACT_NEUTRAL;
    faceAnimInit(pl, 1);
    if (pl->status & PL_ST_CONNECTED) actTurnAtOnce(pl);
    pl->status &= ~PL_ST_CONNECTED;

    const int fighter = actFighter(pl);
    float lunge = actSpeed(pl).combo;
    if (pl->action == ACT_COMBO_B2 && (fighter == FT_DORAK || fighter == FT_TAMURON || fighter == FT_LIREL ||
                                       fighter == FT_ONDREI || fighter == FT_NESSA))
        lunge *= 3.0f;
    if (pl->action == ACT_COMBO_C2 && (fighter == FT_VORLASH || fighter == FT_BROND)) lunge *= 3.0f;
    setLunge(pl, lunge);

    const int16_t* tblW = nullptr;
    const int16_t* tblS = nullptr;
    switch (pl->action) {
    case ACT_COMBO_A1: tblW = comboA1TblW, tblS = comboA1TblS; break;
    case ACT_COMBO_A2: tblW = comboA2TblW, tblS = comboA2TblS; break;
    case ACT_COMBO_B1: tblW = comboB1TblW, tblS = comboB1TblS; break;
    case ACT_COMBO_C1: tblW = comboC1TblW, tblS = comboC1TblS; break;
    default: break;
    }
    int voice = -1;
    if (pl->action == ACT_COMBO_A1 || pl->action == ACT_COMBO_A2 || pl->action == ACT_COMBO_B1) voice = 1;
    if (pl->action == ACT_COMBO_A3 || pl->action == ACT_COMBO_B2 || pl->action == ACT_COMBO_C1) voice = 2;

    uint16_t p = 0, q = 0;
    bool voiced = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        pendingCommand(pl, p);
        if (pl->request == ACT_ATTACK_W) {
            pl->status |= PL_ST_WEAK_QUEUED;
            pl->status &= ~PL_ST_STRONG_QUEUED;
        } else if (pl->request == ACT_ATTACK_S) {
            pl->status |= PL_ST_STRONG_QUEUED;
            pl->status &= ~PL_ST_WEAK_QUEUED;
        }
        if (q == 0 && pl->request == ACT_ATTACK_S && (pl->padLevel & PAD_LEVER) && pl->gauge >= kAbaCost) q = ACT_ABA;
        const int f = actKeyFlags(pl);
        if ((f & MTK_COMMAND) && firePending(pl, p)) return;
        if ((f & MTK_BRANCH) && tblW && comboBranch(pl, tblW, tblS)) return;
        if ((f & MTK_COMBO) && q) {
            pl->status |= PL_ST_NO_CANCEL;
            pl->request = ACT_ABA;
            return;
        }
        ++pl->actionFrames;
        if (f & MTK_CUE40) {  // the second hit
            if (pl->status & PL_ST_CONNECTED) actTurnAtOnce(pl);
            pl->status &= ~(PL_ST_CONNECTED | PL_ST_SPEED_TAKEN);
            pl->atkKind = atk2;
            pl->attackPart = part2;
        }
        if ((f & MTK_VOICE) && !voiced) {
            voiced = true;
            if (voice >= 0) plSound(pl, voice, 0);
        }
        if (actStepMotion(pl) == 0) {
            getNextAction(pl);
            return;
        }
    }
}

// ---- the normal shot and the dash attack -----------------------------------------------

void shoot_w(PL_DATA* pl, int row) {
    const int side = actSide(pl);
    FA_DATA* fa = pl->slots ? searchFA(pl->slots) : nullptr;
    if (!fa) {
        // No free slot: a weak attack instead (searchFA has marked the special
        // refused, so it neither looks for commands nor shoots again).
        pl->request = ACT_ATTACK_W;
        return;
    }
    fa->cue = 0;
    fa->move = uint16_t(row);
    fa->atkKind = DAM_SHOT;
    fa->power = pl->power;
    fa->targetType = side == 0 ? 4 : 8;
    fa->attackMask = side == 0 ? 0x8200a : 0x41005;
    if (row == MV_FUDA) fa->priv[1] = 1;  // Tamuron's talisman
    const FA_REF slot = actStartSlot(pl, fa);
    if (!slot) {
        pl->status |= PL_ST_SPECIAL_REFUSED;
        pl->request = ACT_ATTACK_W;
        return;
    }

    actTakeRequest(pl);
    pl->originAction = ACT_ATTACK_W;
    plRotateY(pl, 1);
    setShootVec(pl, 512);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);

    bool released = false;
    do {
        plMove(pl);
        if (plPutObj(pl) || dashCheck(pl)) return;
        if (!released && (actKeyFlags(pl) & MTK_RELEASE)) {
            released = true;
            FA_DATA* s = slot.get();
            if (s && s->cue != SHOT_CUE_RELEASE) s->cue = SHOT_CUE_RELEASE;
        }
    } while (actStepMotion(pl));
    getNextAction(pl);
}

void aba(PL_DATA* pl) {
    const int side = actSide(pl);
    FA_REF slot;
    if (FA_DATA* fa = pl->slots ? searchFA(pl->slots) : nullptr) {
        fa->cue = 0;
        fa->move = uint16_t(MV_RAVO_ABA + actFighter(pl));  // the fighter's dash-attack move
        slot = actStartSlot(pl, fa);
    }

    actClearStance(pl);
    pl->status &= ~(PL_ST_SPECIAL_REFUSED | PL_ST_CONNECTED | PL_ST_SPEED_TAKEN);
    if (pl->action != ACT_QDASH) actZeroSpeed(pl);
    pl->action = pl->request;
    actZeroAccel(pl);
    pl->targetType = side == 0 ? 0x1000 : 0x2000;
    pl->attackRadius = 150;
    actTurnAtOnce(pl);
    faceAnimInit(pl, 1);
    setLunge(pl, actSpeed(pl).strong);
    if (pl->fighter == FT_TAMURON) accTamuronFlag[side] |= ACC_SPIN_START;
    if (pl->fighter == FT_BROND) accBrondFlag[side] |= ACC_BROND_BEND_A_START;

    int phase = 0;
    bool voiced = false;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (dashCheck(pl)) {
            pl->targetType = kBodyType[side];
            if (pl->fighter == FT_TAMURON) accTamuronFlag[side] |= ACC_SPIN_END;
            if (pl->fighter == FT_BROND) accBrondFlag[side] |= ACC_BROND_BEND_A_END;
            return;
        }
        const int f = actKeyFlags(pl);
        FA_DATA* fa = slot.get();
        if ((f & MTK_CUE40) && phase != 1 && fa) {
            phase = 1;
            fa->cue = 1;
        }
        if ((f & MTK_CUE80) && phase != 2) {
            // The cost is paid once, with or without a slot.
            pl->gauge = int16_t(pl->gauge - kAbaCost);
            phase = 2;
            if (fa) fa->cue = 2;
        }
        if ((f & MTK_CUE100) && phase != 3 && fa) {
            phase = 3;
            fa->cue = 3;
        }
        if ((f & MTK_VOICE) && !voiced) {
            voiced = true;
            plSound(pl, VOICE_ABA, 0);
        }
    } while (actStepMotion(pl));
    pl->targetType = kBodyType[side];
    if (pl->fighter == FT_BROND) accBrondFlag[side] |= ACC_BROND_BEND_A_END;
    getNextAction(pl);
}

void dummy(PL_DATA* pl) {
    pl->status &= ~PL_ST_NO_CANCEL;
    if (!commandCheckWS(pl)) pl->request = ACT_DASH;
}

// ---- dashes ----------------------------------------------------------------------------

void dash(PL_DATA* pl) {
    if (pl->keyHistory && check46(pl->keyHistory, pl->cmdExtra)) {
        pl->request = ACT_DASH_T;
        return;
    }
    const SPEED_DATA& sp = actSpeed(pl);
    float x, y;
    uint16_t yaw, pitch;
    switch (pl->padLevel & PAD_LEVER) {
    case PAD_UP | PAD_RIGHT: x = -sp.dashDiag, y = sp.dashDiag, yaw = 511, pitch = 3583; break;
    case PAD_RIGHT | PAD_DOWN: x = -sp.dashDiag, y = -sp.dashDiag, yaw = 3583, pitch = 3583; break;
    case PAD_UP | PAD_LEFT: x = sp.dashDiag, y = sp.dashDiag, yaw = 1535, pitch = 3583; break;
    case PAD_DOWN | PAD_LEFT: x = sp.dashDiag, y = -sp.dashDiag, yaw = 2559, pitch = 3583; break;
    case PAD_RIGHT: x = -sp.dash, y = 0, yaw = 0, pitch = 4095; break;
    case PAD_LEFT: x = sp.dash, y = 0, yaw = 2047, pitch = 4095; break;
    case PAD_UP: x = 0, y = sp.dash, yaw = 1023, pitch = 3071; break;
    case PAD_DOWN: x = 0, y = -sp.dash, yaw = 3071, pitch = 3071; break;
    default:
        // Without the lever the dash goes at the opponent.
        pl->request = ACT_QDASH;
        return;
    }
    pl->actSpeedX = x;
    pl->actSpeedY = y;
    pl->rotY = yaw;
    pl->rotX = pitch;

    actTakeRequest(pl);
    pl->status &= ~PL_ST_NO_CANCEL;
    pl->rotZ = 0;
    pl->originAction = ACT_NEUTRAL;
    pl->actionFrames = 0;
    faceAnimInit(pl, 0);

    uint16_t p = 0;
    bool trail = false;
    do {
        if (dashFrame(pl)) return;
        if (dashCheck(pl)) pl->speedX = pl->speedY = 0.0f;
        if (!trail && pl->cancelCount > 3) {
            trail = true;
            startTrail(pl);
            soundOnSE(SE_DASH);
        }
        pendingCommand(pl, p);
        ++pl->actionFrames;
    } while (actStepMotion(pl));
    endTrail(pl);
    pendingOrNext(pl, p);
}

namespace {

// Homing of the dashes: the yaw turns toward the opponent by at most `limit`
// units a frame, and the lunge follows the new yaw.
void homing(PL_DATA* pl, int limit, float speed) {
    const uint16_t old = pl->rotY;
    plRotateY(pl, 1);
    if (pl->rotY == old) return;
    const int d = (int(pl->rotY) - int(old)) & 0xfff;
    if (d > limit && d < 2048)
        pl->rotY = uint16_t((old + limit) & 0xfff);
    else if (d >= 2048 && d < 4096 - limit)
        pl->rotY = uint16_t((old - limit) & 0xfff);
    plRotateX(pl, 1);
    setLunge(pl, speed);
}

}  // namespace

void qDash(PL_DATA* pl) {
    const int fighter = actFighter(pl);
    actTakeRequest(pl);
    pl->status &= ~PL_ST_NO_CANCEL;
    pl->originAction = ACT_NEUTRAL;
    pl->cancelCount = 2;  // only two frames of cancel window
    // The quick-dash body, which normal shots do not hit.
    if (pl->targetType != 0x400 && pl->targetType != 0x800) pl->targetType = actSide(pl) == 0 ? 0x100 : 0x200;
    actTurnAtOnce(pl);
    faceAnimInit(pl, 0);
    const float speed = actSpeed(pl).qDash;
    setLunge(pl, speed);

    int i = 0, k = 0;
    uint16_t p = 0;
    bool trail = false;
    do {
        pl->status &= ~PL_ST_CONNECTED;
        if (dashFrame(pl)) return;
        if (dashCheck(pl)) {
            actZeroSpeed(pl);
            restoreBodyType(pl);
            return;
        }
        if (!trail && pl->cancelCount > 3) {
            trail = true;
            const int16_t voice = qDashVoiceTbl[fighter];
            if (voice != -1 && !(fighter == FT_IKARUMI && darknessFlag) && (!(ksRand() & 4) || attractDemoFlag))
                plSound(pl, voice, 0);
            startTrail(pl);
            soundOnSE(SE_DASH);
        }
        if (p == 0) {
            // A press during the quick dash ends it at once in a dash attack (a
            // command entered with it becomes the pending special instead); one
            // made in its first 15 frames gets no cancel window.
            const uint32_t noCancel = i <= 14 ? uint32_t(PL_ST_NO_CANCEL) : 0u;
            const uint16_t request = pl->request;
            pendingCommand(pl, p);
            switch (request) {
            case ACT_DUMMY:
                if (pl->keyHistory && check46(pl->keyHistory, pl->cmdExtra)) {
                    p = ACT_DASH_T;
                    pl->originAction = ACT_DUMMY;
                    k = 4;
                }
                break;
            case ACT_ATTACK_W:
                if (!p) {
                    pl->status |= PL_ST_SPECIAL_REFUSED | noCancel;
                    pl->request = ACT_DATTACK_W;
                    restoreBodyType(pl);
                    return;
                }
                break;
            case ACT_ATTACK_S:
                if (!p) {
                    pl->status |= PL_ST_SPECIAL_REFUSED | noCancel;
                    pl->request = (pl->padLevel & PAD_LEVER) && pl->gauge >= kAbaCost ? ACT_ABA : ACT_DATTACK_S;
                    restoreBodyType(pl);
                    return;
                }
                break;
            case ACT_CATCH:
                pl->status |= noCancel;
                restoreBodyType(pl);
                return;
            default:
                break;
            }
        }
        if (p) {
            if (p == ACT_DASH_T && i > 14) {
                pl->request = ACT_DASH_T;
                pl->originAction = ACT_DUMMY;
                restoreBodyType(pl);
                endTrail(pl);
                return;
            }
            if (k < 4) {
                if (dashCheckSub(pl, 0) && pl->request == ACT_DASH_T) {
                    p = ACT_DASH_T;
                    pl->originAction = ACT_DUMMY;
                    k = 4;
                } else {
                    ++k;
                }
            }
        }
        homing(pl, DashHomingTbl[fighter], speed);
        ++i;
    } while (actStepMotion(pl));
    endTrail(pl);
    pl->action = ACT_NEUTRAL;
    restoreBodyType(pl);
    pendingOrNext(pl, p);
}

void qDash_t(PL_DATA*) {}

void dash_t(PL_DATA* pl) {
    actTakeRequest(pl);
    pl->status &= ~PL_ST_NO_CANCEL;
    pl->status |= PL_ST_UNTARGET;
    pl->originAction = ACT_NEUTRAL;
    actTurnAtOnce(pl);
    faceAnimInit(pl, 0);

    // A quarter turn toward the arena's centre line, by the facing and position.
    const uint16_t yaw = pl->rotY & 0xfff;
    bool minus;
    if (yaw >= 3584 || yaw < 512)
        minus = pl->posY > 0;
    else if (yaw < 1536)
        minus = pl->posX > 0;
    else if (yaw < 2560)
        minus = pl->posY < 0;
    else
        minus = pl->posX < 0;
    pl->rotY = uint16_t((yaw + (minus ? -1024 : 1024)) & 0xfff);
    pl->param[1] = minus ? 0 : 1;

    // Farther away the dash is faster, turns less and loops longer.
    const float d = plDistance() - float(pl->bodyRadius);
    const float k = d / 5000.0f / 2.0f + 1.0f;
    setLunge(pl, 40.0f * k);
    const float turn = 100.0f - 0.02f * d;
    const int limit = turn > 0.0f ? int(turn) : 0;
    int loops = int(d / 333.3f);
    if (loops < 0) loops = 0;
    const float speed = actSpeed(pl).dash * k;

    int i = 0;
    uint16_t p = 0;
    bool trail = false;
    do {
        if (dashFrame(pl)) return;
        if (dashCheck(pl)) {
            pl->status &= ~PL_ST_UNTARGET;
            actZeroSpeed(pl);
            return;
        }
        if (!trail && pl->cancelCount > 3) {
            trail = true;
            startTrail(pl);
            soundOnSE(SE_DASH_CIRCLE);
        }
        if (actKeyFlags(pl) & MTK_CUE80) {
            if (loops == 0) break;
            --loops;
        }
        if (i == 5) pl->status &= ~PL_ST_UNTARGET;
        ++i;
        pendingCommand(pl, p);
        homing(pl, limit, speed);
    } while (actStepMotion(pl));
    pl->status &= ~PL_ST_UNTARGET;
    endTrail(pl);
    pendingOrNext(pl, p);
}
