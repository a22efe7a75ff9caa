// The actions of stance and pose all fighters share: neutral, walking, guard,
// the barrier guard, the charge and the hyper charge, the catch, the wake-up
// attack, the entrance, talk and the win and lose poses; the power-gauge rule
// kirelaPlus and the story poses; and a fighter's own action played without
// its script (plPlayAction). The attacks, shots and dashes are plattack.cpp;
// what the two share is defined here (plact.h).
#include "player/plact.h"

#include <cmath>

#include "effect/Effect.h"
#include "state/world.h"
#include "player/anim/Accmain.h"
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
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

// wl_demo sets this back to 0 at the 0x400 key of Ylvane's pose, provided the pose event came at
// an earlier key.
uint8_t ylvaneWon0Flag = 0;

// Both indexes are forced into the table, so callers may pass raw arithmetic on the episode
// number. In neutral, episode 1 minus 2 gives row -1, which reads row 0; a row past the end reads
// the last one. An unknown fighter reads fighter 0. The result refers into the caller's table and
// is not a copy.
const STORY_CAMERA_ENTRY& storyPose(const STORY_CAMERA_ENTRY (*table)[STORY_EPISODE_NUM], int fighter, int row) {
    if (fighter < 0 || fighter >= FIGHTER_NUM) fighter = 0;
    if (row < 0) row = 0;
    if (row >= STORY_EPISODE_NUM) row = STORY_EPISODE_NUM - 1;
    return table[fighter][row];
}

// ---- what the action units share -------------------------------------------------------

int actSide(const PL_DATA* pl) { return pl->side & 1; }
// A number at or past FIGHTER_NUM counts as fighter 0, so the per-fighter tables indexed through
// this function stay within bounds.
int actFighter(const PL_DATA* pl) { return pl->fighter < FIGHTER_NUM ? pl->fighter : 0; }
const SPEED_DATA& actSpeed(const PL_DATA* pl) { return speedData[actFighter(pl)]; }
void actClearStance(PL_DATA* pl) { pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION); }
void actZeroAccel(PL_DATA* pl) { pl->accelX = pl->accelY = pl->accelZ = 0.0f; }
void actZeroSpeed(PL_DATA* pl) { pl->speedX = pl->speedY = pl->speedZ = 0.0f; }

// For actions that begin from a standstill, such as the charges, the catch, the entrance and the
// poses. Neutral, guard, the barrier and the wake-up attack clear only the acceleration and leave
// the incoming speed as it is.
void actTakeRequest(PL_DATA* pl) {
    actClearStance(pl);
    pl->action = pl->request;
    actZeroSpeed(pl);
    actZeroAccel(pl);
}

// Passing 1 turns the fighter fully in one call, where the per-frame calls pass 0 and turn by a
// step.
void actTurnAtOnce(PL_DATA* pl) {
    plRotateY(pl, 1);
    plRotateX(pl, 1);
}

// Without a motion no flag is set, so the loops that wait for a cue key simply never see one.
int actKeyFlags(const PL_DATA* pl) { return pl->motion ? MTKeyFlags(pl->motion) : 0; }
// Loops read 0 as the end of the motion. A fighter without a motion also gives 0, so an action
// that runs until its motion ends lasts one frame instead of hanging.
int actStepMotion(PL_DATA* pl) { return pl->motion ? MTChangeAnim(pl->motion, 1) : 0; }

// The caller fills in the move's fields first; this marks the slot used, tags it with the shot
// process of the fighter's side (PROC_P1_SHOT + 0 or 1) and hands it to a new process. If no
// process can be made, the slot is given back and the returned reference is empty, so callers must
// test get() before using it.
FA_REF actStartSlot(PL_DATA* pl, FA_DATA* slot) {
    slot->status = FA_ST_USED;
    slot->ownerTag = uint16_t(PROC_P1_SHOT + actSide(pl));
    if (!TSCreateProcess(slot->ownerTag, 0, 0, slot)) {
        slot->status = 0;
        return nullptr;
    }
    return FA_REF(slot);
}

namespace {

// The close-attack mask of each side.
constexpr uint32_t kCloseMask[2] = {0x802a02, 0x401501};

constexpr int kPlactStack = 4096;

// Controller 0 is the player's own pad; neutral uses this to choose the story table and to decide
// who starts the entrance.
bool isHuman(const PL_DATA* pl) { return pl->controller == 0; }
// With no opponent set, the other side is taken: 0 gives 1 and 1 gives 0.
int opponentSide(const PL_DATA* pl) { return pl->opponent ? actSide(pl->opponent) : actSide(pl) ^ 1; }
// Zhal keeps acting while time is stopped. For the others the barrier's bounce count stands still
// and no new bounce begins until time runs again.
bool timeRunsFor(const PL_DATA* pl) { return !timeStop || pl->fighter == FT_ZHAL; }

const MOT_ANIM* currentKey(const PL_DATA* pl) { return pl->motion ? pl->motion->nowKey : nullptr; }
// A frame of standing or walking: moved, turned (toward the opponent or the
// walking direction) by the turning step, put, and the motion advanced; true
// when a new hit arrived.
bool standFrame(PL_DATA* pl) {
    // The motion is advanced last, and not at all on a hit, so the caller can leave at once and
    // the motion is not stepped again under the old action.
    plMove(pl);
    plRotateY(pl, 0);
    plRotateX(pl, 0);
    if (plPutObj(pl)) return true;
    actStepMotion(pl);
    return false;
}

// Whether a special move or darkness blocks the gauge gain and the charge.
bool gainBlocked(const PL_DATA* pl) {
    if (plMoveHooks().gaugeHeld(pl, opponentSide(pl))) return true;
    if (darknessFlag && pl->fighter != FT_IKARUMI) return true;
    return false;
}

// The next pair of a hand-pose list; the list stays at its end.
void nextHandPair(PL_DATA* pl, const uint8_t*& hands) {
    // The list holds pairs, left hand (1) first and then right (0), so the end mark is looked for
    // only at the start of a pair. With {3, 5, HAND_LIST_END} the first call sets left 3 and right
    // 5, and later calls do nothing. The caller's pointer itself is moved on; a null list is
    // allowed.
    if (!hands || hands[0] == HAND_LIST_END) return;
    changeHandPartCore(pl, 1, hands[0]);
    changeHandPartCore(pl, 0, hands[1]);
    hands += 2;
}

}  // namespace

// ---- the gauge rule --------------------------------------------------------------------

int32_t kirelaPlus(PL_DATA* pl) {
    // A return of 0 means that no gain is possible, because the gauge is full or blocked, and
    // charge ends on it. A return of 1 says only that the gain was open: an action other than the
    // three below adds nothing and still gives 1.
    if (pl->gauge >= pl->gaugeCap) {
        pl->gauge = pl->gaugeCap;
        return 0;
    }
    if (gainBlocked(pl)) return 0;
    int add = 0;
    if (pl->action == ACT_NEUTRAL) add = 2;
    if (pl->action == ACT_GUARD) add = 1;
    if (pl->action == ACT_NCHARGE) add = 16;
    // Summed as int and capped before it is narrowed to 16 bits. With 1990 of 2000 while charging,
    // 1990 + 16 = 2006 is stored as 2000 and 1 is returned; the full gauge gives 0 on the next
    // call.
    const int g = pl->gauge + add;
    pl->gauge = int16_t(g > pl->gaugeCap ? pl->gaugeCap : g);
    return 1;
}

// ---- stance and movement ---------------------------------------------------------------

void neutral(PL_DATA* pl) {
    const PL_DATA* opp = pl->opponent;
    // Story mode: the pose before the first round of an episode.
    if (storyFlag && matchCheckInsertDemo() == 0 && playFlag == 0) {
        // The computer's fighter is looked up by its opponent's number, since the enemy table is
        // arranged by the player's fighter. Rows start at 0, so episode 1 reads row 0.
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

    actClearStance(pl);
    pl->action = pl->request;
    actZeroAccel(pl);
    // The count starts at 1000 so that the opponent's idle-voice test, which asks for more than
    // 1000, can tell a fighter in neutral from one in another action.
    pl->actionFrames = 1000;
    faceAnimInit(pl, 0);

    for (;;) {
        if (cubeGrow == 1 && isHuman(pl)) {
            // The arena is about to appear: a short idle, then the entrance.
            for (int i = 0; i < 40; ++i)
                if (standFrame(pl)) return;
            // start sets cubeGrow to 2 when the entrance ends, so the return to neutral does not
            // bring it on again.
            pl->request = ACT_START0;
            return;
        }
        if (storyFlag && storyDemoTime != 0 && playFlag == 3) {
            // One row earlier than the opening pose reads for the same episode number: episode 3
            // gives row 1 here and row 2 there.
            const STORY_CAMERA_ENTRY& row = storyPose(playerClearData, pl->fighter, int(episode) - 2);
            if (row.talkAction != ACT_NEUTRAL) {
                pl->request = row.talkAction;
                faceAnimInit(pl, int16_t(row.talkParameter));
                // Solen goes on to stand one more frame with the pose already requested, then
                // leaves through the request test at the bottom of the loop.
                if (pl->fighter != FT_SOLEN) return;
            }
        }
        if (standFrame(pl)) break;

        // AUTO mode charges the gauge by itself.
        if (pl->ctrlMode != 0 && pl->gauge < pl->gaugeCap && !gainBlocked(pl) && playFlag == 1) {
            // Charging gains 16 a frame against neutral's 2. In AUTO mode charge accepts a neutral
            // request as well, so it runs on without the button being held.
            pl->request = ACT_NCHARGE;
            return;
        }
        kirelaPlus(pl);
        // Only frames of a running round count, so waiting before or after it does not bring the
        // idle voice nearer.
        if (gameFlag == -1 && playFlag == 1) ++pl->actionFrames;

        // The idle voice, while the opponent has stood in neutral a while.
        if (opp) {
            uint16_t v = uint16_t(opp->actionFrames);
            if (v > 1000) {
                // The two sides subtract different amounts so that they do not speak together. The
                // voice comes when the remainder is a multiple of 512: on side 0 at an opponent
                // count of 1312 (1312 - 800 = 512) and then 1824, on side 1 at 1512 and then 2024.
                v = uint16_t(v - (actSide(pl) == 0 ? 800 : 1000));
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
    // Zero tells the opponent's neutral that this fighter no longer stands idle, which silences
    // its idle voice.
    pl->actionFrames = 0;
}

// Walks in one of eight directions until another action is requested or a hit arrives. The
// direction is chosen once on entry, so a change of direction has to come as a new request, which
// ends this loop and enters the function again.
void move(PL_DATA* pl) {
    actClearStance(pl);
    pl->action = pl->request;
    actZeroAccel(pl);
    const SPEED_DATA& sp = actSpeed(pl);
    float x = 0, y = 0;
    switch (pl->action) {
    // Moving right is negative x and left positive, while up is positive y. Diagonals put walkDiag
    // on both axes instead of walk.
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
        // Written again every frame from the stored walking speed, so any change made to the speed
        // during a frame does not build up.
        pl->speedX = pl->actSpeedX;
        pl->speedY = pl->actSpeedY;
        if (standFrame(pl)) return;
    } while (pl->request == pl->action);
}

// ---- guard, barrier and charge ---------------------------------------------------------

void guard(PL_DATA* pl) {
    // The guard bit goes up here, so actClearStance, which would drop it, is not used; the other
    // two stance bits are cleared by hand.
    pl->status |= PL_ST_GUARD;
    pl->status &= ~(PL_ST_BARRIER | PL_ST_KEEP_MOTION);
    pl->action = pl->request;
    actZeroAccel(pl);
    actTurnAtOnce(pl);
    faceAnimInit(pl, 0);
    do {
        // A lever circle while guarding raises the barrier, or with all three
        // buttons held and a full gauge starts the hyper charge.
        const int n = pl->keyHistory ? check236(pl->keyHistory, pl->cmdExtra, 1) : 0;
        // These conditions are what h_charge relies on, as it does not test them itself: bonus
        // left to gain, a gauge level with its cap and some vital to spend.
        if (n > 6 && pl->attackBonus < 1000 && pl->gauge == pl->gaugeCap && pl->vital > 0 && playFlag == 1 &&
            (pl->padLevel & PAD_BUTTONS) == CHARGE_BUTTONS) {
            pl->request = ACT_HCHARGE;
            break;
        }
        // The barrier costs 10 a frame, so asking for more than 20 gives it at least three paid
        // frames: 21 goes to 11, 1 and -9 before the empty test ends it. The weak and strong
        // buttons must be up, which keeps this apart from the hyper charge input.
        if (n > 6 && !(pl->padLevel & (PAD_WEAK | PAD_STRONG)) && !(pl->status & PL_ST_HELD) && playFlag == 1 &&
            pl->gauge > 20) {
            pl->request = ACT_BGUARD;
            break;
        }
        pl->status |= PL_ST_GUARD;
        plMove(pl);
        plRotateX(pl, 0);
        // A hit leaves with the guard bit still set; the other ways out pass through the clearing
        // below the loop.
        if (plPutObj(pl)) return;
        actStepMotion(pl);
        if (dashCheck(pl)) break;
        kirelaPlus(pl);
    } while (pl->request == ACT_GUARD);
    pl->status &= ~(PL_ST_GUARD | PL_ST_HELD);
}

void guard_b(PL_DATA* pl) {
    const int side = actSide(pl);
    // Entering with the barrier already up keeps the running effect, so a second one is not
    // stacked on it.
    if (!(pl->status & PL_ST_BARRIER)) {
        TSCreateProcess(PROC_EF_BARRIER, kPlactStack, 0, pl);  // the barrier's look
        plRotateX(pl, 1);
    }
    pl->status |= PL_ST_BARRIER;
    // An old contact must not remain here, or the loop below would take it for a strike of the
    // barrier and bounce at once.
    pl->status &= ~(PL_ST_GUARD | PL_ST_CONNECTED);
    pl->rotZ = 0;
    pl->action = pl->request;
    actZeroAccel(pl);
    pl->atkKind = DAM_BARRIER;
    pl->power = 0;
    faceAnimInit(pl, 0);

    // A burst (raised by the damage code with the keep-motion bit) is free for its
    // first 40 frames.
    int burst = 0;
    if ((pl->status & PL_ST_KEEP_MOTION) && !(pl->status & PL_ST_BURST)) {
        pl->status |= PL_ST_BURST_FIRST | PL_ST_BURST;
        // Counted down after the cost test, so frames 1 to 40 are free and frame 41 is the first
        // to pay. The loop condition looks for more than 15 left, which holds through frame 24, so
        // letting go of guard cannot end the burst before frame 25. A hit, the held bit or an
        // empty gauge still can.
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
        actStepMotion(pl);
        if (pl->status & PL_ST_HELD) break;
        // Once the lock runs out the contact bit is dropped, so only a new touch can cause the
        // next bounce. This count runs on even while time is stopped.
        if (lock > 0 && --lock == 0) pl->status &= ~PL_ST_CONNECTED;
        if (timeRunsFor(pl) && knock > 0) --knock;
        if (timeRunsFor(pl) && lock == 0 && (pl->status & PL_ST_CONNECTED) && pl->opponent) {
            // The barrier's body attack struck: bounce back from the opponent.
            const double a = std::atan2(double(pl->opponent->posY - pl->posY), double(pl->opponent->posX - pl->posX));
            // Speed 30 straight away from the opponent. An opponent directly at +x gives an angle
            // of 0 and so a speed of -30 in x and none in y; two fighters on the same spot also
            // give 0, since atan2(0, 0) is 0.
            pl->speedX = float(-std::cos(a) * 30.0);
            pl->speedY = float(-std::sin(a) * 30.0);
            // Counting the frame of the strike, 20 frames cost nothing and keep the barrier up
            // whatever is requested. The shorter lock allows another bounce before they are over,
            // which starts both counts afresh.
            knock = 20;
            lock = 10;
        }
        // Tested before the cost is taken, so a gauge of 5 drops to -5 in one frame and is set
        // back to 0 here in the next, when guard is requested.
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
        // Holding guard is enough to keep the barrier raised; the lever circle is needed only to
        // start it.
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
    // Unlike standFrame this leaves out the turn about Y, so a charging fighter keeps the facing
    // that chargeStart gave it.
    plMove(pl);
    plRotateX(pl, 0);
    if (plPutObj(pl)) return true;
    actStepMotion(pl);
    return false;
}

// The start both charges share.
void chargeStart(PL_DATA* pl) {
    actTakeRequest(pl);
    actTurnAtOnce(pl);
    faceAnimInit(pl, 0);
    TSCreateProcess(PROC_EF_CHARGE, kPlactStack, 0, pl);  // the charge effect
}

}  // namespace

void charge(PL_DATA* pl) {
    // A full gauge turns the request back to neutral before the action or its effect begins.
    if (pl->gauge >= pl->gaugeCap) {
        pl->gauge = pl->gaugeCap;
        pl->request = ACT_NEUTRAL;
        return;
    }
    chargeStart(pl);
    for (;;) {
        if (chargeFrame(pl)) return;
        if (playFlag != 1) return;
        // In manual mode the request must stay on the charge. In AUTO mode neutral asked for it
        // and no button is held, so a neutral request does not end it.
        if (pl->ctrlMode == 0) {
            if (pl->request != ACT_NCHARGE) return;
        } else if (pl->request != ACT_NCHARGE && pl->request != ACT_NEUTRAL) {
            return;
        }
        // The last gain and the end fall on different frames: from 1976 with a cap of 2000 the
        // gauge goes to 1992, then 2000, and the third call returns 0.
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
        // Releasing any of the charge buttons stops the exchange, and what has been gained so far
        // is kept.
        if ((pl->padLevel & PAD_BUTTONS) != CHARGE_BUTTONS || playFlag != 1) return;
        // Vital turns into gauge, gauge cap and attack bonus.
        pl->gauge = int16_t(pl->gauge + 8);
        // Gauge and cap rise together, so a gauge that starts full stays full. A bonus going from
        // 0 to 1000 takes 125 frames and 1000 vital.
        pl->gaugeCap = int16_t(pl->gaugeCap + 8);
        pl->vital = int16_t(pl->vital - 8);
        pl->attackBonus = int16_t(pl->attackBonus + 8);
        // Vital is floored at 0 instead of being left negative: from 20 it goes 12, 4, -4, and the
        // third frame ends here with gauge and cap set to 2000.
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
    const int side = actSide(pl);
    actTakeRequest(pl);
    // Contact left over from an earlier attack would otherwise count as a successful grab on the
    // first frame.
    pl->status &= ~(PL_ST_SPECIAL_REFUSED | PL_ST_CONNECTED | PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK);
    // The grab's reach is 30 less than the fighter's size entry, so an entry of 80 would give 50.
    pl->attackRadius = int16_t(plSizeTbl[actFighter(pl)] - 30);
    pl->actionFrames = 0;
    actTurnAtOnce(pl);
    faceAnimInit(pl, 1);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        // Cleared after each put, so a body-attack bit that plPutObj meets was raised since the
        // last frame's clear and is not left over.
        pl->status &= ~PL_ST_BODY_ATTACK;
        if (dashCheck(pl)) return;
        if (pl->status & PL_ST_CONNECTED) {
            // The grab held: the throw follows, aimed at the thrown-target bits.
            pl->request = onContact;
            pl->attackId = -1;
            pl->attackMask = side == 0 ? 0x82 : 0x41;
            if (!debugFlag) TSCreateProcess(PROC_THROW_CAMERA, kPlactStack, 0, pl);  // the throw camera
            autoRotateFlag = 1;
            return;
        }
        // The motion ran out without contact, so the catch has missed.
        if (actStepMotion(pl) == 0) return;
    }
}

// Plays the wake-up attack in its two strengths, chosen by param[0]. The blow itself is a move in
// its own slot, started in its charging state and told to burst when the fighter's motion reaches
// the cue key. If no slot or process is free, the motion still plays and the gauge is still paid,
// but there is no burst and no voice.
void reversal(PL_DATA* pl) {
    const int side = actSide(pl);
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
        // Started after its fields are filled in, so the move's process finds its cue, power and
        // masks already set.
        slot = actStartSlot(pl, fa);
    }

    actClearStance(pl);
    pl->status |= PL_ST_UNTARGET;
    pl->action = pl->request;
    actZeroAccel(pl);
    pl->atkKind = DAM_BLOW6;
    // Taken without a test here, so the gauge has to hold at least 250 when this action is
    // requested.
    pl->gauge = int16_t(pl->gauge - 250);
    actTurnAtOnce(pl);
    faceAnimInit(pl, 1);

    // Untargetable until the 10th (REVERSAL0) or 5th (REVERSAL1) frame after the
    // cue key.
    const int untilFrame = second ? 5 : 10;
    // Stays 0 until the cue key and is set to 1 at the end of that frame, so on the nth frame
    // after it the test sees i equal to n. It also keeps the cue from being answered twice.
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
        if (i == 0 && (actKeyFlags(pl) & MTK_CUE40)) {
            // Asked for again at the cue, since the slot may never have been started or the move
            // may be over by now.
            if (FA_DATA* fa = slot.get()) {
                fa->cue = WAKE_UP_CUE_BURST;
                plSound(pl, VOICE_STRONG, 0);
            }
            i = 1;
        }
    } while (actStepMotion(pl));
    // A motion that ends before the count (or has no cue key), or a hit, must not
    // leave the fighter untargetable for the rest of the round.
    pl->status &= ~PL_ST_UNTARGET;
    pl->param[1] = 0;
    // After a hit the next action is left to whatever the hit has set up.
    if (!hit) getNextAction(pl);
}

// ---- entrance, talk, win and lose poses ------------------------------------------------

void start(PL_DATA* pl, const uint8_t* hands) {
    const int side = actSide(pl);
    actTakeRequest(pl);
    pl->attackPart = 11;
    faceAnimInit(pl, 0);
    kekkaiAppearFlag = 0;
    // A key usually stays current for several frames. Remembering the last one makes its flags act
    // once, on the frame it first appears, and starting from null lets the first key count too.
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
    } while (actStepMotion(pl));
    // Raised on every way out, so the arms are put away even if a hit cut the entrance short.
    if (pl->fighter == FT_BROND) accBrondFlag[side] |= ACC_BROND_ARM_A_END | ACC_BROND_ARM_B_END;
    pl->request = ACT_NEUTRAL;
    cubeGrow = 2;
    changeHandPart(pl, 0);
}

// Holds one pair of hand poses for the whole motion. The end of the motion, a hit or playFlag
// going to -1 all lead to the same clean-up, which puts the hands back and asks for neutral.
void talk(PL_DATA* pl, int left, int right) {
    actTakeRequest(pl);
    pl->attackPart = 11;
    changeHandPartCore(pl, 1, left);
    changeHandPartCore(pl, 0, right);
    do {
        plMove(pl);
        if (plPutObj(pl)) break;
        if (playFlag == -1) break;
    } while (actStepMotion(pl));
    if (pl->fighter == FT_BROND && pl->motion) changeFaceTex(pl->motion, BROND_EYE_FRAME);
    pl->request = ACT_NEUTRAL;
    changeHandPart(pl, 0);
}

namespace {

// What a win or lose pose shows and plays.
struct POSE_INFO {
    int16_t face;
    // Decides what happens once the match flow is done with the pose: a win pose plays on silently
    // to the end of its motion, a lose pose stops at once.
    bool win;
    int16_t sound80;   // at keys flagged 0x80 (-1 none)
    int16_t sound100;  // at keys flagged 0x100
};

// Depends only on the action and the fighter, so wl_soundStop can look up the same sounds again
// while pl->action still holds the pose. Any other action gets face 0 and no sounds.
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
    const int side = actSide(pl);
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
                    // No effect may be free, in which case the cartridge is still ejected but has
                    // no puff.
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

// Runs a win or lose pose by the flags on its motion keys: 0x40 changes the hands, 0x80 and 0x100
// play the pose's sounds, and 0x200 fires the fighter's own event once.
void wl_demo(PL_DATA* pl, const uint8_t* hands) {
    const int side = actSide(pl);
    actTakeRequest(pl);
    const POSE_INFO info = poseInfo(pl->action, pl->fighter);
    faceAnimInit(pl, info.face);

    bool released = false;  // the match flow is done with the pose
    bool stopped = false;   // the pose plays on silently
    bool event = false;     // the fighter's pose event has fired
    const MOT_ANIM* seen = nullptr;
    do {
        plMove(pl);
        if (plPutObj(pl)) break;
        // Both are awaited: the request has returned to neutral and no face check is pending. The
        // released flag makes this happen once, so a win pose's sounds are not cut off again every
        // frame.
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
            // The event and the 0x400 step exclude each other on one key, so a key carrying both
            // flags fires only the event.
            if (!event && (f & MTK_CUE200)) {
                event = true;
                poseEvent(pl, stopped);
            } else if (event && (f & MTK_CUE400) && pl->fighter == FT_YLVANE) {
                ylvaneWon0Flag = 0;
            }
        }
    } while (actStepMotion(pl));

    // A lose pose that ended before its 0x200 key still asks for the regrowth, which the pose
    // event would otherwise have done.
    if (pl->fighter == FT_ONDREI && !info.win && !event) accOndreiFlag[side] |= ONDREI_REGROW;
    if (pl->fighter == FT_BROND) {
        if (pl->motion) changeFaceTex(pl->motion, BROND_EYE_FRAME);
        if (pl->action == ACT_WON2)
            accBrondFlag[side] |= ACC_BROND_ARM_A_END | ACC_BROND_ARM_B_END | ACC_BROND_CANNON1_END |
                                  ACC_BROND_CANNON2_END | ACC_BROND_MISSILE_END;
        if (pl->action == ACT_LOST0) accBrondFlag[side] |= ACC_BROND_SLIDER_A_END | ACC_BROND_SLIDER_B_END;
    }
    // Every way out passes here, a hit included, so the pose's sounds do not outlast it.
    wl_soundStop(pl);
}

void wl_soundStop(PL_DATA* pl) {
    // pl->action must still be the pose's own action; after a change of action the lookup would
    // give other sounds or none.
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

// ---- the fighters' own actions ---------------------------------------------------------

void plPlayAction(PL_DATA* pl) {
    actClearStance(pl);
    pl->action = pl->request;
    actZeroAccel(pl);
    // A mark left by the previous action would otherwise carry over into this one.
    pl->status &= ~PL_ST_SPEED_TAKEN;
    do {
        plMove(pl);
        plRotateY(pl, 0);
        plRotateX(pl, 0);
        if (plPutObj(pl)) return;
    } while (actStepMotion(pl));
    // Reached only when the motion has played out; a hit returns above and keeps the action that
    // the hit chose.
    getNextAction(pl);
}
