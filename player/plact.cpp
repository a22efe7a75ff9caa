// The actions all fighters share: stance, movement, guard, barrier, charge,
// catch, wake-up and poses, and the attacks, shots and dashes.
#include "player/plact.h"

#include <cmath>

#include "state/think.h"
#include "effect/Effect.h"
#include "state/world.h"
#include "player/anim/Accmain.h"
#include "player/anim/Accpose.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/facectrl.h"
#include "player/anim/ondrei/Accondrei.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/plctrl.h"
#include "player/plhooks.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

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

uint8_t ylvaneWon0Flag = 0;

const STORY_CAMERA_ENTRY& storyPose(const STORY_CAMERA_ENTRY (*table)[STORY_EPISODE_NUM], int fighter, int row) {
    if (fighter < 0 || fighter >= FIGHTER_NUM) fighter = 0;
    if (row < 0) row = 0;
    if (row >= STORY_EPISODE_NUM) row = STORY_EPISODE_NUM - 1;
    return table[fighter][row];
}

namespace {

// Hit-check values of the two sides.
constexpr uint32_t kBodyType[2] = {1, 2};
constexpr uint32_t kCloseMask[2] = {0x802a02, 0x401501};

constexpr int kStack = 4096;

constexpr float kShotRange = 800.0f;  // a weak or strong attack from farther is a shot
constexpr int16_t kAbaCost = 500;

int plactSideOf(const PL_DATA* pl) { return pl->side & 1; }
int fighterOf(const PL_DATA* pl) { return pl->fighter < FIGHTER_NUM ? pl->fighter : 0; }
const SPEED_DATA& speedOf(const PL_DATA* pl) { return speedData[fighterOf(pl)]; }
bool isHuman(const PL_DATA* pl) { return pl->controller == 0; }
int opponentSide(const PL_DATA* pl) { return pl->opponent ? plactSideOf(pl->opponent) : plactSideOf(pl) ^ 1; }
bool timeRunsFor(const PL_DATA* pl) { return !timeStop || pl->fighter == FT_ZHAL; }

void clearStance(PL_DATA* pl) { pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION); }
void plactZeroAccel(PL_DATA* pl) { pl->accelX = pl->accelY = pl->accelZ = 0.0f; }
void zeroSpeed(PL_DATA* pl) { pl->speedX = pl->speedY = pl->speedZ = 0.0f; }
// The request becomes the action, from a standstill and out of any guard stance.
void takeRequest(PL_DATA* pl) {
    clearStance(pl);
    pl->action = pl->request;
    zeroSpeed(pl);
    plactZeroAccel(pl);
}
void turnAtOnce(PL_DATA* pl) {
    plRotateY(pl, 1);
    plRotateX(pl, 1);
}
int keyFlags(const PL_DATA* pl) { return pl->motion ? MTKeyFlags(pl->motion) : 0; }
int advance(PL_DATA* pl) { return pl->motion ? MTChangeAnim(pl->motion, 1) : 0; }
const MOT_ANIM* currentKey(const PL_DATA* pl) { return pl->motion ? pl->motion->nowKey : nullptr; }
// A frame of standing or walking: moved, turned (toward the opponent or the
// walking direction) by the turning step, put, and the motion advanced; true
// when a new hit arrived.
bool standFrame(PL_DATA* pl) {
    plMove(pl);
    plRotateY(pl, 0);
    plRotateX(pl, 0);
    if (plPutObj(pl)) return true;
    advance(pl);
    return false;
}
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
    if (pl->targetType != 0x400 && pl->targetType != 0x800) pl->targetType = kBodyType[plactSideOf(pl)];
}

// Whether a special move or darkness blocks the gauge gain and the charge.
bool gainBlocked(const PL_DATA* pl) {
    if (plMoveHooks().gaugeHeld(pl, opponentSide(pl))) return true;
    if (darknessFlag && pl->fighter != FT_IKARUMI) return true;
    return false;
}

// The special a CPU opponent has chosen for the next cancel point (0 none).
int16_t cpuPendingSpecial(const PL_DATA* pl) {
    if (isHuman(pl) || !pl->think) return 0;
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
        next = tblW[fighterOf(pl)];
    else if (pl->status & PL_ST_STRONG_QUEUED)
        next = tblS[fighterOf(pl)];
    else
        return false;
    pl->request = uint16_t(next);
    if (next == 0) return false;
    pl->status &= ~(PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED | PL_ST_SPECIAL_REFUSED);
    return true;
}

// The dash trail (or Ikarumi's dark dash while darkness reigns).
void startTrail(PL_DATA* pl) {
    const int side = plactSideOf(pl);
    if (pl->fighter == FT_IKARUMI && darknessFlag) {
        TSDealJob(PROC_IKARUMI_DASH_1P + side, TS_JOB_KILL);
        TSCreateProcess(PROC_IKARUMI_DASH_1P + side, kStack, 0, pl);
    } else {
        TSCreateProcess(PROC_EF_DASH_1P + side, kStack, 0, pl);
    }
}
void endTrail(PL_DATA* pl) { TSDistributeEvent(PROC_EF_DASH_1P + plactSideOf(pl), TS_EV_END, 0); }

// Starts the fighter's shot process on a slot it has filled: a reference to the
// slot (a move that ends frees its slot, which another move may take), or null
// when the process could not start (the slot is free again then).
FA_REF startSlot(PL_DATA* pl, FA_DATA* slot) {
    slot->status = FA_ST_USED;
    slot->ownerTag = uint16_t(PROC_P1_SHOT + plactSideOf(pl));
    if (!TSCreateProcess(slot->ownerTag, 0, 0, slot)) {
        slot->status = 0;
        return nullptr;
    }
    return FA_REF(slot);
}

// The next pair of a hand-pose list; the list stays at its end.
void nextHandPair(PL_DATA* pl, const uint8_t*& hands) {
    if (!hands || hands[0] == HAND_LIST_END) return;
    changeHandPartCore(pl, 1, hands[0]);
    changeHandPartCore(pl, 0, hands[1]);
    hands += 2;
}

}  // namespace

// ---- the gauge rule --------------------------------------------------------------------

int32_t kirelaPlus(PL_DATA* pl) {
    if (pl->gauge >= pl->gaugeCap) {
        pl->gauge = pl->gaugeCap;
        return 0;
    }
    if (gainBlocked(pl)) return 0;
    int add = 0;
    if (pl->action == ACT_NEUTRAL) add = 2;
    if (pl->action == ACT_GUARD) add = 1;
    if (pl->action == ACT_NCHARGE) add = 16;
    const int g = pl->gauge + add;
    pl->gauge = int16_t(g > pl->gaugeCap ? pl->gaugeCap : g);
    return 1;
}

// ---- stance and movement ---------------------------------------------------------------

void neutral(PL_DATA* pl) {
    const PL_DATA* opp = pl->opponent;
    // Story mode: the pose before the first round of an episode.
    if (storyFlag && matchCheckInsertDemo() == 0 && playFlag == 0) {
        const STORY_CAMERA_ENTRY& row = isHuman(pl) || !opp
                                         ? storyPose(playerStartData, pl->fighter, int(episode) - 1)
                                         : storyPose(enemyStartData, opp->fighter, int(episode) - 1);
        // A row naming neutral itself would come straight back here without a frame.
        if (row.talkAction != ACT_NEUTRAL) {
            pl->request = row.talkAction;
            faceAnimInit(pl, int16_t(row.talkParameter));
            return;
        }
    }

    clearStance(pl);
    pl->action = pl->request;
    plactZeroAccel(pl);
    pl->actionFrames = 1000;
    faceAnimInit(pl, 0);

    for (;;) {
        if (cubeGrow == 1 && isHuman(pl)) {
            // The arena is about to appear: a short idle, then the entrance.
            for (int i = 0; i < 40; ++i)
                if (standFrame(pl)) return;
            pl->request = ACT_START0;
            return;
        }
        if (storyFlag && storyDemoTime != 0 && playFlag == 3) {
            const STORY_CAMERA_ENTRY& row = storyPose(playerClearData, pl->fighter, int(episode) - 2);
            if (row.talkAction != ACT_NEUTRAL) {
                pl->request = row.talkAction;
                faceAnimInit(pl, int16_t(row.talkParameter));
                if (pl->fighter != FT_SOLEN) return;
            }
        }
        if (standFrame(pl)) break;

        // AUTO mode charges the gauge by itself.
        if (pl->ctrlMode != 0 && pl->gauge < pl->gaugeCap && !gainBlocked(pl) && playFlag == 1) {
            pl->request = ACT_NCHARGE;
            return;
        }
        kirelaPlus(pl);
        if (gameFlag == -1 && playFlag == 1) ++pl->actionFrames;

        // The idle voice, while the opponent has stood in neutral a while.
        if (opp) {
            uint16_t v = uint16_t(opp->actionFrames);
            if (v > 1000) {
                v = uint16_t(v - (plactSideOf(pl) == 0 ? 800 : 1000));
                if ((v & 0x1ff) == 0) {
                    switch (pl->fighter) {
                    case FT_TAMURON:
                    case FT_ZHAL:
                    case FT_BROND:
                    case FT_YLVANE:
                        plSound(pl, 21, 0);
                        break;
                    case FT_NESSA:
                        plSound(pl, 25, 0);
                        break;
                    case FT_FENRO:
                        if (opp->fighter == FT_YLVANE) plSound(pl, 32, 0);
                        break;
                    default:
                        break;
                    }
                }
            }
        }
        if (pl->request != ACT_NEUTRAL) break;
    }
    pl->actionFrames = 0;
}

void move(PL_DATA* pl) {
    clearStance(pl);
    pl->action = pl->request;
    plactZeroAccel(pl);
    const SPEED_DATA& sp = speedOf(pl);
    float x = 0, y = 0;
    switch (pl->action) {
    case ACT_MOVE_R: x = -sp.walk; break;
    case ACT_MOVE_L: x = sp.walk; break;
    case ACT_MOVE_U: y = sp.walk; break;
    case ACT_MOVE_D: y = -sp.walk; break;
    case ACT_MOVE_RU: x = -sp.walkDiag, y = sp.walkDiag; break;
    case ACT_MOVE_RD: x = -sp.walkDiag, y = -sp.walkDiag; break;
    case ACT_MOVE_LU: x = sp.walkDiag, y = sp.walkDiag; break;
    case ACT_MOVE_LD: x = sp.walkDiag, y = -sp.walkDiag; break;
    default: break;
    }
    pl->actSpeedX = x;
    pl->actSpeedY = y;
    do {
        pl->speedX = pl->actSpeedX;
        pl->speedY = pl->actSpeedY;
        if (standFrame(pl)) return;
    } while (pl->request == pl->action);
}

// ---- guard, barrier and charge ---------------------------------------------------------

void guard(PL_DATA* pl) {
    pl->status |= PL_ST_GUARD;
    pl->status &= ~(PL_ST_BARRIER | PL_ST_KEEP_MOTION);
    pl->action = pl->request;
    plactZeroAccel(pl);
    turnAtOnce(pl);
    faceAnimInit(pl, 0);
    do {
        // A lever circle while guarding raises the barrier, or with all three
        // buttons held and a full gauge starts the hyper charge.
        const int n = pl->keyHistory ? check236(pl->keyHistory, pl->cmdExtra, 1) : 0;
        if (n > 6 && pl->attackBonus < 1000 && pl->gauge == pl->gaugeCap && pl->vital > 0 && playFlag == 1 &&
            (pl->padLevel & PAD_BUTTONS) == CHARGE_BUTTONS) {
            pl->request = ACT_HCHARGE;
            break;
        }
        if (n > 6 && !(pl->padLevel & (PAD_WEAK | PAD_STRONG)) && !(pl->status & PL_ST_HELD) && playFlag == 1 &&
            pl->gauge > 20) {
            pl->request = ACT_BGUARD;
            break;
        }
        pl->status |= PL_ST_GUARD;
        plMove(pl);
        plRotateX(pl, 0);
        if (plPutObj(pl)) return;
        advance(pl);
        if (dashCheck(pl)) break;
        kirelaPlus(pl);
    } while (pl->request == ACT_GUARD);
    pl->status &= ~(PL_ST_GUARD | PL_ST_HELD);
}

void guard_b(PL_DATA* pl) {
    const int side = plactSideOf(pl);
    if (!(pl->status & PL_ST_BARRIER)) {
        TSCreateProcess(PROC_EF_BARRIER, kStack, 0, pl);  // the barrier's look
        plRotateX(pl, 1);
    }
    pl->status |= PL_ST_BARRIER;
    pl->status &= ~(PL_ST_GUARD | PL_ST_CONNECTED);
    pl->rotZ = 0;
    pl->action = pl->request;
    plactZeroAccel(pl);
    pl->atkKind = DAM_BARRIER;
    pl->power = 0;
    faceAnimInit(pl, 0);

    // A burst (raised by the damage code with the keep-motion bit) is free for its
    // first 40 frames.
    int burst = 0;
    if ((pl->status & PL_ST_KEEP_MOTION) && !(pl->status & PL_ST_BURST)) {
        pl->status |= PL_ST_BURST_FIRST | PL_ST_BURST;
        burst = 40;
        if (!attractDemoFlag) {
            switch (pl->fighter) {
            case FT_SOLEN:
            case FT_NESSA:
                plSound(pl, 24, 0);
                break;
            case FT_ONDREI:
                if (pl->costume != 2) plSound(pl, 21, 0);
                break;
            case FT_BROND:
                plSound(pl, 20, 0);
                accBrondFlag[side] |= ACC_BROND_ARM_A_START;
                break;
            case FT_YLVANE:
                soundOnSE(SE_YLVANE_BURST);
                break;
            default:
                break;
            }
        }
    }

    int knock = 0;  // bounce frames: the barrier costs nothing
    int lock = 0;   // frames before the next bounce
    for (;;) {
        pl->status |= PL_ST_BARRIER;
        plMove(pl);
        if (plPutObj(pl)) return;
        advance(pl);
        if (pl->status & PL_ST_HELD) break;
        if (lock > 0 && --lock == 0) pl->status &= ~PL_ST_CONNECTED;
        if (timeRunsFor(pl) && knock > 0) --knock;
        if (timeRunsFor(pl) && lock == 0 && (pl->status & PL_ST_CONNECTED) && pl->opponent) {
            // The barrier's body attack struck: bounce back from the opponent.
            const double a = std::atan2(double(pl->opponent->posY - pl->posY), double(pl->opponent->posX - pl->posX));
            pl->speedX = float(-std::cos(a) * 30.0);
            pl->speedY = float(-std::sin(a) * 30.0);
            knock = 20;
            lock = 10;
        }
        if (pl->gauge <= 0) {
            pl->gauge = 0;
            pl->request = ACT_GUARD;
            break;
        }
        if (burst == 0 && knock == 0) pl->gauge = int16_t(pl->gauge - 10);
        if (burst > 0)
            --burst;
        else
            pl->status &= ~PL_ST_BURST_FIRST;
        if (!(burst > 15 || pl->request == ACT_GUARD || pl->request == ACT_BGUARD || knock > 0)) break;
    }
    pl->status &= ~(PL_ST_BARRIER | PL_ST_KEEP_MOTION | PL_ST_BURST_FIRST | PL_ST_BURST);
    pl->attackMask = kCloseMask[side];
    if (pl->fighter == FT_BROND) accBrondFlag[side] |= ACC_BROND_ARM_A_END;
    getNextAction(pl);
}

namespace {

// A frame of charging: moved, pitched by the turning step, put and the motion
// advanced; true when a new hit arrived.
bool chargeFrame(PL_DATA* pl) {
    plMove(pl);
    plRotateX(pl, 0);
    if (plPutObj(pl)) return true;
    advance(pl);
    return false;
}

// The start both charges share.
void chargeStart(PL_DATA* pl) {
    takeRequest(pl);
    turnAtOnce(pl);
    faceAnimInit(pl, 0);
    TSCreateProcess(PROC_EF_CHARGE, kStack, 0, pl);  // the charge effect
}

}  // namespace

void charge(PL_DATA* pl) {
    if (pl->gauge >= pl->gaugeCap) {
        pl->gauge = pl->gaugeCap;
        pl->request = ACT_NEUTRAL;
        return;
    }
    chargeStart(pl);
    for (;;) {
        if (chargeFrame(pl)) return;
        if (playFlag != 1) return;
        if (pl->ctrlMode == 0) {
            if (pl->request != ACT_NCHARGE) return;
        } else if (pl->request != ACT_NCHARGE && pl->request != ACT_NEUTRAL) {
            return;
        }
        if (kirelaPlus(pl) == 0) {
            pl->request = ACT_NEUTRAL;
            return;
        }
    }
}

void h_charge(PL_DATA* pl) {
    chargeStart(pl);
    for (;;) {
        if (chargeFrame(pl)) return;
        if ((pl->padLevel & PAD_BUTTONS) != CHARGE_BUTTONS || playFlag != 1) return;
        // Vital turns into gauge, gauge cap and attack bonus.
        pl->gauge = int16_t(pl->gauge + 8);
        pl->gaugeCap = int16_t(pl->gaugeCap + 8);
        pl->vital = int16_t(pl->vital - 8);
        pl->attackBonus = int16_t(pl->attackBonus + 8);
        if (pl->vital < 1) {
            pl->gaugeCap = 2000;
            pl->gauge = 2000;
            pl->vital = 0;
            pl->request = ACT_NEUTRAL;
            return;
        }
        if (pl->attackBonus >= 1000) {
            pl->attackBonus = 1000;
            pl->request = ACT_NEUTRAL;
            return;
        }
    }
}

// ---- catch and wake-up -----------------------------------------------------------------

void catch_(PL_DATA* pl, uint16_t onContact) {
    const int side = plactSideOf(pl);
    takeRequest(pl);
    pl->status &= ~(PL_ST_SPECIAL_REFUSED | PL_ST_CONNECTED | PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK);
    pl->attackRadius = int16_t(plSizeTbl[fighterOf(pl)] - 30);
    pl->actionFrames = 0;
    turnAtOnce(pl);
    faceAnimInit(pl, 1);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        pl->status &= ~PL_ST_BODY_ATTACK;
        if (dashCheck(pl)) return;
        if (pl->status & PL_ST_CONNECTED) {
            // The grab held: the throw follows, aimed at the thrown-target bits.
            pl->request = onContact;
            pl->attackId = -1;
            pl->attackMask = side == 0 ? 0x82 : 0x41;
            if (!debugFlag) TSCreateProcess(PROC_THROW_CAMERA, kStack, 0, pl);  // the throw camera
            autoRotateFlag = 1;
            return;
        }
        if (advance(pl) == 0) return;
    }
}

void reversal(PL_DATA* pl) {
    const int side = plactSideOf(pl);
    const bool second = pl->param[0] != 0;
    FA_REF slot;
    if (FA_DATA* fa = pl->slots ? searchFA(pl->slots) : nullptr) {
        fa->cue = WAKE_UP_CUE_CHARGE;
        fa->move = MV_WAKE_UP_ATTACK;
        fa->atkKind = DAM_BLOW6;
        fa->power = pl->power;
        fa->priv[0] = WU_CHARGING;
        fa->priv[2] = second ? 1400 : 900;
        fa->priv[3] = second ? 5 : 10;
        fa->targetType = side == 0 ? 0x10 : 0x20;
        fa->attackMask = side == 0 ? 0xa222a : 0x51115;
        slot = startSlot(pl, fa);
    }

    clearStance(pl);
    pl->status |= PL_ST_UNTARGET;
    pl->action = pl->request;
    plactZeroAccel(pl);
    pl->atkKind = DAM_BLOW6;
    pl->gauge = int16_t(pl->gauge - 250);
    turnAtOnce(pl);
    faceAnimInit(pl, 1);

    // Untargetable until the 10th (REVERSAL0) or 5th (REVERSAL1) frame after the
    // cue key.
    const int untilFrame = second ? 5 : 10;
    int i = 0;
    bool hit = false;
    do {
        plMove(pl);
        plRotateX(pl, 0);
        if (plPutObj(pl)) {
            hit = true;
            break;
        }
        if (i > 0) {
            if (i == untilFrame) pl->status &= ~PL_ST_UNTARGET;
            ++i;
        }
        if (i == 0 && (keyFlags(pl) & MTK_CUE40)) {
            if (FA_DATA* fa = slot.get()) {
                fa->cue = WAKE_UP_CUE_BURST;
                plSound(pl, VOICE_STRONG, 0);
            }
            i = 1;
        }
    } while (advance(pl));
    // A motion that ends before the count (or has no cue key), or a hit, must not
    // leave the fighter untargetable for the rest of the round.
    pl->status &= ~PL_ST_UNTARGET;
    pl->param[1] = 0;
    if (!hit) getNextAction(pl);
}

// ---- entrance, talk, win and lose poses ------------------------------------------------

void start(PL_DATA* pl, const uint8_t* hands) {
    const int side = plactSideOf(pl);
    takeRequest(pl);
    pl->attackPart = 11;
    faceAnimInit(pl, 0);
    kekkaiAppearFlag = 0;
    const MOT_ANIM* seen = nullptr;
    do {
        plMove(pl);
        if (plPutObj(pl)) break;
        const MOT_ANIM* key = currentKey(pl);
        if (key && key != seen) {
            seen = key;
            const int f = uint16_t(key->flags);
            if (f & MTK_CUE40) nextHandPair(pl, hands);
            // The arena barrier's appearance stages.
            if (f & MTK_CUE80) {
                kekkaiAppearFlag = 1;
                cubeMoveFlag = 1;
            }
            if (f & MTK_CUE100) kekkaiAppearFlag = 3;
            if (f & MTK_CUE200) kekkaiAppearFlag = 2;
            if ((f & MTK_CUE400) && pl->fighter == FT_BROND)
                accBrondFlag[side] |= ACC_BROND_ARM_A_START | ACC_BROND_ARM_B_START;
        }
    } while (advance(pl));
    if (pl->fighter == FT_BROND) accBrondFlag[side] |= ACC_BROND_ARM_A_END | ACC_BROND_ARM_B_END;
    pl->request = ACT_NEUTRAL;
    cubeGrow = 2;
    changeHandPart(pl, 0);
}

void talk(PL_DATA* pl, int left, int right) {
    takeRequest(pl);
    pl->attackPart = 11;
    changeHandPartCore(pl, 1, left);
    changeHandPartCore(pl, 0, right);
    do {
        plMove(pl);
        if (plPutObj(pl)) break;
        if (playFlag == -1) break;
    } while (advance(pl));
    if (pl->fighter == FT_BROND && pl->motion) changeFaceTex(pl->motion, BROND_EYE_FRAME);
    pl->request = ACT_NEUTRAL;
    changeHandPart(pl, 0);
}

namespace {

// What a win or lose pose shows and plays.
struct POSE_INFO {
    int16_t face;
    bool win;
    int16_t sound80;   // at keys flagged 0x80 (-1 none)
    int16_t sound100;  // at keys flagged 0x100
};

POSE_INFO poseInfo(uint16_t action, uint16_t fighter) {
    switch (action) {
    case ACT_WON0: case ACT_ONDREI2_WON0: return {5, true, 9, 10};
    case ACT_WON1: case ACT_ONDREI2_WON1: return {6, true, 11, 12};
    case ACT_WON2: case ACT_ONDREI2_WON2: return {7, true, 13, -1};
    case ACT_LOST0: case ACT_ONDREI2_LOST0: return {9, false, 15, 16};
    case ACT_LOST1: case ACT_ONDREI2_LOST1: return {10, false, 17, 18};
    case ACT_ONDREI3_WONS: case ACT_ONDREI2_WONS: case ACT_WONS: return {8, true, 14, -1};
    case ACT_ONDREI3_LOSTS: case ACT_LOSTS: return {11, false, 19, -1};
    case ACT_SPECIAL20: return {int16_t(fighter == FT_DORAK ? 16 : 11), false, 19, -1};
    default: return {0, true, -1, -1};
    }
}

// The fighter's event of its pose (at the pose's 0x200 key).
void poseEvent(PL_DATA* pl, bool stopped) {
    const int side = plactSideOf(pl);
    switch (pl->fighter) {
    case FT_RAVO:
        WinLostEffect(pl);
        if (!stopped) plSound(pl, 45, 0);
        if (attractDemoFlag && demoTimer == 680) faceAnimInit(pl, 17);
        break;
    case FT_DORAK:
        if (attractDemoFlag && demoTimer == 680) faceAnimInit(pl, 17);
        break;
    case FT_VORLASH:
        WinLostEffect(pl);
        soundOnSE(SE_VORLASH_POSE);
        break;
    case FT_ONDREI:
        accOndreiFlag[side] |= ONDREI_REGROW;
        plSound(pl, 46, 0);
        break;
    case FT_BROND:
        if (pl->action == ACT_WON2) {
            accBrondFlag[side] |= ACC_BROND_ARM_A_START | ACC_BROND_ARM_B_START | ACC_BROND_CANNON1_START |
                                  ACC_BROND_CANNON2_START | ACC_BROND_MISSILE_START;
            WinLostEffect(pl);
            plSound(pl, 47, 0);
        } else if (pl->action == ACT_LOST0) {
            accBrondFlag[side] |= ACC_BROND_SLIDER_A_START | ACC_BROND_SLIDER_B_START;
            // Two cartridges ejected from the guns at parts 7 and 10, each with
            // its puff.
            if (pl->motion) {
                for (int part : {7, 10}) {
                    const float* at = pl->motion->pos[part];
                    plScriptHooks().ejectCartridge(side, at[0], at[1]);
                    if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[2], side, 0)) {
                        e->pos[0] = at[0];
                        e->pos[1] = at[1];
                        e->pos[2] = at[2];
                        e->scaleX = e->scaleY = 3.84f;
                        e->rot = 90.0f;
                    }
                }
            }
            plSound(pl, 48, 0);
        } else if (pl->action == ACT_LOST1) {
            WinLostEffect(pl);
            plSound(pl, 49, 0);
        }
        break;
    case FT_YLVANE:
        WinLostEffect(pl);
        plSound(pl, 37, 0);
        break;
    default:
        break;
    }
}

}  // namespace

void wl_demo(PL_DATA* pl, const uint8_t* hands) {
    const int side = plactSideOf(pl);
    takeRequest(pl);
    const POSE_INFO info = poseInfo(pl->action, pl->fighter);
    faceAnimInit(pl, info.face);

    bool released = false;  // the match flow is done with the pose
    bool stopped = false;   // the pose plays on silently
    bool event = false;     // the fighter's pose event has fired
    const MOT_ANIM* seen = nullptr;
    do {
        plMove(pl);
        if (plPutObj(pl)) break;
        if (!released && pl->request == ACT_NEUTRAL && faceCheckFlag == 0) {
            released = true;
            if (!info.win) break;
            wl_soundStop(pl);
            stopped = true;
        }
        const MOT_ANIM* key = currentKey(pl);
        if (key && key != seen) {
            seen = key;
            const int f = uint16_t(key->flags);
            if (f & MTK_CUE40) nextHandPair(pl, hands);
            if ((f & MTK_CUE80) && !stopped && info.sound80 >= 0) plSound(pl, info.sound80, 0);
            if ((f & MTK_CUE100) && !stopped && info.sound100 >= 0) plSound(pl, info.sound100, 0);
            if (!event && (f & MTK_CUE200)) {
                event = true;
                poseEvent(pl, stopped);
            } else if (event && (f & MTK_CUE400) && pl->fighter == FT_YLVANE) {
                ylvaneWon0Flag = 0;
            }
        }
    } while (advance(pl));

    if (pl->fighter == FT_ONDREI && !info.win && !event) accOndreiFlag[side] |= ONDREI_REGROW;
    if (pl->fighter == FT_BROND) {
        if (pl->motion) changeFaceTex(pl->motion, BROND_EYE_FRAME);
        if (pl->action == ACT_WON2)
            accBrondFlag[side] |= ACC_BROND_ARM_A_END | ACC_BROND_ARM_B_END | ACC_BROND_CANNON1_END |
                                  ACC_BROND_CANNON2_END | ACC_BROND_MISSILE_END;
        if (pl->action == ACT_LOST0) accBrondFlag[side] |= ACC_BROND_SLIDER_A_END | ACC_BROND_SLIDER_B_END;
    }
    wl_soundStop(pl);
}

void wl_soundStop(PL_DATA* pl) {
    const POSE_INFO info = poseInfo(pl->action, pl->fighter);
    if (info.sound80 >= 0) plSoundOff(pl, info.sound80);
    if (info.sound100 >= 0) plSoundOff(pl, info.sound100);
    switch (pl->fighter) {
    case FT_RAVO:
        plSoundOff(pl, 45);
        break;
    case FT_VORLASH:
        soundOffSE(SE_VORLASH_POSE);
        break;
    case FT_ONDREI:
        plSoundOff(pl, 46);
        break;
    case FT_BROND:
        plSoundOff(pl, 47);
        plSoundOff(pl, 48);
        plSoundOff(pl, 49);
        break;
    case FT_YLVANE:
        plSoundOff(pl, 37);
        break;
    default:
        break;
    }
}

// ---- attacks -----------------------------------------------------------------------------

namespace {

// The opening of the button attacks: out of any stance, the request kept as the
// origin. After a refused special the attack neither looks for commands again nor
// turns into the shot; otherwise a command entered fires instead, and from afar
// the attack becomes `shot`. False when the request changed.
bool attackOpens(PL_DATA* pl, int32_t (*commandCheck)(PL_DATA*), uint16_t shot) {
    clearStance(pl);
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
    plactZeroAccel(pl);
    pl->attackRadius = radius;
    pl->actionFrames = 0;
    turnAtOnce(pl);
    faceAnimInit(pl, 1);
    if (pl->action != ACT_QDASH) {
        zeroSpeed(pl);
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
    if (advance(pl) != 0) return false;
    pl->status &= ~PL_ST_SPECIAL_REFUSED;
    getNextAction(pl);
    return true;
}

}  // namespace

void attack_w(PL_DATA* pl) {
    if (!attackOpens(pl, commandCheckW, ACT_SHOOT_W)) return;
    swingStart(pl, 50, speedOf(pl).weak);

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
        const int f = keyFlags(pl);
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
    swingStart(pl, 100, speedOf(pl).strong);

    uint16_t p = 0;
    bool voiced = false;
    for (;;) {
        if (swingPut(pl)) return;
        const int f = keyFlags(pl);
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
    takeRequest(pl);
    pl->status &= ~(PL_ST_WEAK_QUEUED | PL_ST_STRONG_QUEUED | PL_ST_SPEED_TAKEN | PL_ST_NO_CANCEL);
    pl->attackRadius = 50;
    pl->actionFrames = 0;
    pl->originAction = ACT_NEUTRAL;
    faceAnimInit(pl, 1);
    if (pl->status & PL_ST_CONNECTED) turnAtOnce(pl);
    pl->status &= ~PL_ST_CONNECTED;

    const int fighter = fighterOf(pl);
    float lunge = speedOf(pl).combo;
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
        const int f = keyFlags(pl);
        if ((f & MTK_COMMAND) && firePending(pl, p)) return;
        if ((f & MTK_BRANCH) && tblW && comboBranch(pl, tblW, tblS)) return;
        if ((f & MTK_COMBO) && q) {
            pl->status |= PL_ST_NO_CANCEL;
            pl->request = ACT_ABA;
            return;
        }
        ++pl->actionFrames;
        if (f & MTK_CUE40) {  // the second hit
            if (pl->status & PL_ST_CONNECTED) turnAtOnce(pl);
            pl->status &= ~(PL_ST_CONNECTED | PL_ST_SPEED_TAKEN);
            pl->atkKind = atk2;
            pl->attackPart = part2;
        }
        if ((f & MTK_VOICE) && !voiced) {
            voiced = true;
            if (voice >= 0) plSound(pl, voice, 0);
        }
        if (advance(pl) == 0) {
            getNextAction(pl);
            return;
        }
    }
}

// ---- the normal shot and the dash attack -------------------------------------------------

void shoot_w(PL_DATA* pl, int row) {
    const int side = plactSideOf(pl);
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
    const FA_REF slot = startSlot(pl, fa);
    if (!slot) {
        pl->status |= PL_ST_SPECIAL_REFUSED;
        pl->request = ACT_ATTACK_W;
        return;
    }

    takeRequest(pl);
    pl->originAction = ACT_ATTACK_W;
    plRotateY(pl, 1);
    setShootVec(pl, 512);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);

    bool released = false;
    do {
        plMove(pl);
        if (plPutObj(pl) || dashCheck(pl)) return;
        if (!released && (keyFlags(pl) & MTK_RELEASE)) {
            released = true;
            FA_DATA* s = slot.get();
            if (s && s->cue != SHOT_CUE_RELEASE) s->cue = SHOT_CUE_RELEASE;
        }
    } while (advance(pl));
    getNextAction(pl);
}

void aba(PL_DATA* pl) {
    const int side = plactSideOf(pl);
    FA_REF slot;
    if (FA_DATA* fa = pl->slots ? searchFA(pl->slots) : nullptr) {
        fa->cue = 0;
        fa->move = uint16_t(MV_RAVO_ABA + fighterOf(pl));  // the fighter's dash-attack move
        slot = startSlot(pl, fa);
    }

    clearStance(pl);
    pl->status &= ~(PL_ST_SPECIAL_REFUSED | PL_ST_CONNECTED | PL_ST_SPEED_TAKEN);
    if (pl->action != ACT_QDASH) zeroSpeed(pl);
    pl->action = pl->request;
    plactZeroAccel(pl);
    pl->targetType = side == 0 ? 0x1000 : 0x2000;
    pl->attackRadius = 150;
    turnAtOnce(pl);
    faceAnimInit(pl, 1);
    setLunge(pl, speedOf(pl).strong);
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
        const int f = keyFlags(pl);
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
    } while (advance(pl));
    pl->targetType = kBodyType[side];
    if (pl->fighter == FT_BROND) accBrondFlag[side] |= ACC_BROND_BEND_A_END;
    getNextAction(pl);
}

void dummy(PL_DATA* pl) {
    pl->status &= ~PL_ST_NO_CANCEL;
    if (!commandCheckWS(pl)) pl->request = ACT_DASH;
}

// ---- dashes --------------------------------------------------------------------------------

void dash(PL_DATA* pl) {
    if (pl->keyHistory && check46(pl->keyHistory, pl->cmdExtra)) {
        pl->request = ACT_DASH_T;
        return;
    }
    const SPEED_DATA& sp = speedOf(pl);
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

    takeRequest(pl);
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
    } while (advance(pl));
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
    const int fighter = fighterOf(pl);
    takeRequest(pl);
    pl->status &= ~PL_ST_NO_CANCEL;
    pl->originAction = ACT_NEUTRAL;
    pl->cancelCount = 2;  // only two frames of cancel window
    // The quick-dash body, which normal shots do not hit.
    if (pl->targetType != 0x400 && pl->targetType != 0x800) pl->targetType = plactSideOf(pl) == 0 ? 0x100 : 0x200;
    turnAtOnce(pl);
    faceAnimInit(pl, 0);
    const float speed = speedOf(pl).qDash;
    setLunge(pl, speed);

    int i = 0, k = 0;
    uint16_t p = 0;
    bool trail = false;
    do {
        pl->status &= ~PL_ST_CONNECTED;
        if (dashFrame(pl)) return;
        if (dashCheck(pl)) {
            zeroSpeed(pl);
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
    } while (advance(pl));
    endTrail(pl);
    pl->action = ACT_NEUTRAL;
    restoreBodyType(pl);
    pendingOrNext(pl, p);
}

void qDash_t(PL_DATA*) {}

void dash_t(PL_DATA* pl) {
    takeRequest(pl);
    pl->status &= ~PL_ST_NO_CANCEL;
    pl->status |= PL_ST_UNTARGET;
    pl->originAction = ACT_NEUTRAL;
    turnAtOnce(pl);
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
    const float speed = speedOf(pl).dash * k;

    int i = 0;
    uint16_t p = 0;
    bool trail = false;
    do {
        if (dashFrame(pl)) return;
        if (dashCheck(pl)) {
            pl->status &= ~PL_ST_UNTARGET;
            zeroSpeed(pl);
            return;
        }
        if (!trail && pl->cancelCount > 3) {
            trail = true;
            startTrail(pl);
            soundOnSE(SE_DASH_CIRCLE);
        }
        if (keyFlags(pl) & MTK_CUE80) {
            if (loops == 0) break;
            --loops;
        }
        if (i == 5) pl->status &= ~PL_ST_UNTARGET;
        ++i;
        pendingCommand(pl, p);
        homing(pl, limit, speed);
    } while (advance(pl));
    pl->status &= ~PL_ST_UNTARGET;
    endTrail(pl);
    pendingOrNext(pl, p);
}

// ---- the fighters' own actions ---------------------------------------------------------------

void plPlayAction(PL_DATA* pl) {
    clearStance(pl);
    pl->action = pl->request;
    plactZeroAccel(pl);
    pl->status &= ~PL_ST_SPEED_TAKEN;
    do {
        plMove(pl);
        plRotateY(pl, 0);
        plRotateX(pl, 0);
        if (plPutObj(pl)) return;
    } while (advance(pl));
    getNextAction(pl);
}
