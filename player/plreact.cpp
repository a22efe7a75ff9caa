// The hit reactions and wall impacts (see pldam.h): damActionSelect, which
// runs the reaction the damage kind names (a flinch, a knock-back flight, a
// wall impact, a knock-out flight, or one of the holds of special moves of
// pldamhold.cpp); the reaction routines, the wall test and the wall break of a
// deciding knock-out, the escapes from a blow, the hit sparks, the camera shake
// and the combo count.
#include "player/pldam.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "effect/Effect.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/zhalActions.h"
#include "state/world.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/anim/facectrl.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "player/plhooks.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

// Picks the reaction for a damage kind and plays it, frame by frame, in the struck fighter's
// process. damActionSelect prepares the fighter, then two dispatchers set speed and pose and call
// a routine that loops over plMove, plPutObj and damStepMotion. A result of 1 means the routine
// has put a follow-up kind, such as a wall impact, in pl->damKind. By side, wallCrashFlag is 0,
// then 1 once wallCrashCheck arms the wall break, then 2 once checkWallHit has broken the wall.
uint8_t wallCrashFlag[2] = {0, 0};

namespace {

constexpr float kReactTurnToRad = 6.2831853f / 4096.0f;

// A frame counts as lever-held when this and the previous pad word hold a lever
// bit and this one no attack button.
bool leverHeld(const PL_DATA* pl) {
    return (pl->padLevel & PAD_LEVER) && (pl->padOld & PAD_LEVER) && !(pl->padLevel & (PAD_WEAK | PAD_STRONG));
}

// The attacker's own voice: a fighter's, or the owner's of a special-move slot.
void attackerVoice(const DAMAGE_INFO* info, int n) {
    const DAM_ATTACKER a = damAttacker(info);
    if (a.fighter)
        plSound(a.fighter, n);
    else if (a.slot && a.slot->owner)
        plSound(a.slot->owner, n);
}

void counterFlash(const PL_DATA* pl, const DAMAGE_INFO* info, int size) {
    if (!info || !(pl->status & PL_ST_COUNTER)) return;
    const float at[3] = {info->x, info->y, 0.0f};
    static const uint8_t colour[3] = {255, 255, 96};
    setFlash(at, size, colour, 2, 255);
}

// Facing snapped to the nearer of the two side-wall poses.
uint16_t snappedFacing(uint16_t facing) { return facing < 1024 || facing >= 3072 ? 0 : 2048; }

void clearPushBits(PL_DATA* pl) {
    pl->status &= ~(PL_ST_PUSH_X | PL_ST_PUSH_Y);
    if (pl->opponent) pl->opponent->status &= ~(PL_ST_PUSH_X | PL_ST_PUSH_Y);
}

// One frame of a knocked-out fighter: new hits are ignored.
void koFrame(PL_DATA* pl) {
    plMove(pl);
    // A non-zero result means a new hit. The stun and blow loops leave on it; this one drops
    // PL_ST_HIT, so the knock-out fall is not cut short.
    if (plPutObj(pl)) pl->status &= ~PL_ST_HIT;
}

void koAwayFlag(const PL_DATA* pl) { awayFlag = (pl->fighter == FT_ZHAL || !timeStop) ? 1 : 0; }

// While the deciding knock-out waits for the broken wall, the round is settled on
// the 122nd counted frame.
void wallBreakCount(PL_DATA* pl) {
    // Both non-zero values of wallCrashFlag count. damBlowKo zeroes param[1] and koWall leaves it
    // alone, so a fall from the side wall goes on with the same count. The step from 120 to 121
    // sets playFlag to 3, which also stops the counting.
    if (playFlag != 3 && (pl->status & PL_ST_KO) && wallCrashFlag[damSide(pl)]) {
        if (++pl->param[1] > 120) playFlag = 3;
    }
}

// ---- the wall stuns -------------------------------------------------------------------

enum WallStun { WALL_BOUNCE, WALL_CEILING, WALL_FLOOR, WALL_HIGH, WALL_LOW };

// Plays the five wall stuns, with w choosing the pose, speeds and turning. It returns 1 when the
// slide down a low side wall meets the floor; a new hit and the ordinary end give 0.
int wallStun(PL_DATA* pl, WallStun w) {
    const uint16_t kind = pl->damKind;
    const int side = damSide(pl);
    // The floor stun after a slide makes no second ripple or voice, because the low-wall stun
    // before it has made both.
    const bool ripple = w != WALL_FLOOR || kind == DAM_WALL_FLOOR || kind == DAM_WALL_FLOOR_BACK;
    if (ripple) TSCreateProcess(PROC_EF_KEKKAI_HIT, 4096, 0, pl);
    soundOnSE(SE_WALL_HIT);
    if (ripple) plSound(pl, VOICE_WALL);
    if (w != WALL_BOUNCE) pl->status |= PL_ST_UNTARGET;
    pl->posZ = 0.0f;
    damZeroAccel(pl);
    switch (w) {
    case WALL_BOUNCE:  // the speeds are those the kind set
        pl->speedZ = 0.0f;
        ++pl->scaledHits;
        plRotateX(pl, 1);
        break;
    case WALL_CEILING:
        // The loop below takes 32 off this pitch each frame while it is above 2048: after 31
        // frames it is 2079, after 32 it is 2047, and the turning stops there.
        pl->rotX = 3071;
        pl->rotZ = 0;
        pl->speedX = pl->speedY = pl->speedZ = 0.0f;
        pl->accelY = -0.5f;
        break;
    case WALL_FLOOR:
        pl->speedX = pl->speedY = pl->speedZ = 0.0f;
        break;
    case WALL_HIGH:
    case WALL_LOW:
        pl->rotX = 0;
        // Facings from 1024 to 3071 become 2048 and the rest 0, so 700 gives 0 and 1500 gives
        // 2048.
        pl->rotY = snappedFacing(pl->rotY);
        pl->speedX = pl->posX < 0.0f ? 8.0f : -8.0f;
        pl->speedY = w == WALL_LOW ? 10.0f : 0.0f;
        pl->speedZ = 0.0f;
        pl->accelY = -0.5f;
        if (w == WALL_LOW) pl->bodyRadius = 90;
        break;
    }
    faceAnimInit(pl, w == WALL_FLOOR ? 4 : 2);

    // The press counts start at zero; only the floor after a slide carries the
    // counts of the slide over.
    int weak = 0, strong = 0;
    // The low-wall stun stored its counts in param[1] and param[2] before returning 1, so presses
    // made during the slide still reach damWakeUp.
    if (w == WALL_FLOOR && (kind == DAM_WALL_SLIDE_FLOOR || kind == DAM_WALL_SLIDE_FLOOR_BACK)) {
        weak = pl->param[1];
        strong = pl->param[2];
    }

    for (;;) {
        if (w == WALL_LOW) {
            damRollTowardSide(pl);
        } else if (w == WALL_HIGH) {
            damRollTowardHalf(pl);
        } else if (w == WALL_CEILING) {
            if (pl->rotX > 2048) pl->rotX = uint16_t(pl->rotX - 32);
        }
        plMove(pl);
        if (plPutObj(pl)) return 0;
        if (w == WALL_LOW && pl->posY < 0.0f && (pl->status & PL_ST_WALL_Y)) {
            pl->damKind = uint16_t((kind & 1) ? DAM_WALL_SLIDE_FLOOR_BACK : DAM_WALL_SLIDE_FLOOR);
            pl->param[1] = weak;
            pl->param[2] = strong;
            setFlashSurface(5, side);
            return 1;
        }
        damCountPresses(pl, weak, strong);
        // Holding the lever shortens the stun. A bounce loses a frame of knockback here, so from 3
        // the fourth such frame ends it at the latest; the other stuns step their motion a second
        // time in the same frame.
        if (leverHeld(pl)) {
            if (w == WALL_BOUNCE) {
                if (--pl->knockback < 0) break;
            } else if (!damStepMotion(pl)) {
                break;
            }
        }
        if (!damStepMotion(pl)) break;
    }
    // All this is undone before damWakeUp, so the wake-up starts with the reaction bits clear, the
    // fighter's own body radius and the combo closed.
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_UNTARGET | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    pl->accelY = 0.0f;
    pl->bodyRadius = damBodyRadius(pl);
    damZeroCombo(pl);
    if (w == WALL_FLOOR) pl->param[2] = 0;
    damWakeUp(pl, weak, strong);
    return 0;
}

// The knock-out falls from the ceiling and from a side wall.
int koWall(PL_DATA* pl, bool sideWall) {
    // The fall ends in one of two ways: on the floor, with the matching floor kind in damKind and
    // a result of 1, or with the motion running out first, which clears damKind and returns 0.
    const uint16_t kind = pl->damKind;
    const int side = damSide(pl);
    TSCreateProcess(PROC_EF_KEKKAI_HIT, 4096, 0, pl);
    if (playFlag < 3) soundOnSE(SE_WALL_HIT);
    clearPushBits(pl);
    pl->posZ = 0.0f;
    damZeroAccel(pl);
    if (sideWall) {
        pl->rotX = 0;
        pl->rotY = snappedFacing(pl->rotY);
        pl->speedX = pl->posX < 0.0f ? 10.0f : -10.0f;
        pl->speedY = 10.0f;
    } else {
        pl->rotX = 3071;
        pl->rotZ = 0;
        pl->speedX = pl->speedY = 0.0f;
    }
    pl->speedZ = 0.0f;
    pl->accelY = -0.5f;
    pl->bodyRadius = 45;
    pl->comboHits = pl->damageTotal = pl->scaledHits = 0;
    faceAnimInit(pl, 2);
    awayFlag = 1;
    for (;;) {
        if (sideWall) damRollTowardSide(pl);
        koFrame(pl);
        koAwayFlag(pl);
        if (pl->posY < 0.0f && (pl->status & PL_ST_WALL_Y)) {
            if (sideWall) {
                pl->damKind = uint16_t(kind == DAM_KO_SIDE ? DAM_KO_SIDE_FLOOR : DAM_KO_SIDE_FLOOR_BACK);
            } else {
                // A fall from the ceiling swaps front and back, and the aim turns half a circle
                // with it: 1024 becomes 3072, and 3072 wraps to 1024.
                pl->damKind = uint16_t(kind == DAM_KO_CEILING ? DAM_KO_FLOOR_BACK : DAM_KO_FLOOR);
                pl->aimDir = uint16_t((pl->aimDir + 2048) & 0xfff);
            }
            pl->param[3] = 1;
            // While the break is armed but has not happened, the floor stays unlit; with the flag
            // at 0 or 2 the flash shows.
            if (wallCrashFlag[side] != 1) setFlashSurface(5, side);
            return 1;
        }
        if (sideWall) wallBreakCount(pl);
        if (!damStepMotion(pl)) break;
    }
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_UNTARGET | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    pl->accelY = 0.0f;
    pl->bodyRadius = damBodyRadius(pl);
    pl->damKind = 0;
    return 0;
}

}  // namespace

// ---- reactions ------------------------------------------------------------------------

void getWeightSpeed(uint16_t fighter, float* x, float* y) {
    // One factor scales both axes, so the direction is kept. A speed of 76 becomes 83.6 in the
    // first group and 68.4 in the second; other fighters keep 76.
    float w = 1.0f;
    switch (fighter) {
    case FT_DORAK:
    case FT_TAMURON:
    case FT_LIREL:
    case FT_ONDREI:
    case FT_NESSA:
        w = 1.1f;
        break;
    case FT_VORLASH:
    case FT_BROND:
        w = 0.9f;
        break;
    default:
        break;
    }
    *x *= w;
    *y *= w;
}

// The test for exactly 2 starts the side's combo process once, at the second hit, after killing
// any process of that type still running. Later hits raise the count and nothing more.
void hitComboSet(PL_DATA* pl) {
    if (!csFlag || attractDemoFlag || teachFlag) return;
    if (++pl->comboHits == 2) {
        const int type = PROC_COMBO_1P + damSide(pl);
        TSDealJob(type, TS_JOB_KILL);
        TSCreateProcess(type, 4096, 0, pl);
    }
}

void hitImpact(PL_DATA* pl, const DAMAGE_INFO* info, int force) {
    const DAM_ATTACKER a = damAttacker(info);
    if (!force && !(info && (a.cls == 3 || (a.targetType & 0x3000)))) return;
    impactCameraFlag = 1;
    const uint16_t d = pl->aimDir;
    // Aims within 512 of straight up (1024) or straight down (3072) give 0, others 1: 1500 gives 0
    // and 2048 gives 1.
    impactCameraDir = ((d >= 512 && d <= 1536) || (d >= 2560 && d <= 3584)) ? 0 : 1;
}

void setHitEffect0(PL_DATA* pl, const DAMAGE_INFO* info) {
    counterFlash(pl, info, 200);
    damContactEffect(info, 6, 0.96f, 0.0f);
}

void setHitEffect1(PL_DATA* pl, const DAMAGE_INFO* info) {
    counterFlash(pl, info, 800);
    damContactEffect(info, 6, 2.24f, 0.0f);
}

void setBarrierEffect(const DAMAGE_INFO* info) { damContactEffect(info, 12, 1.92f, 0.0f); }

// Decides whether a flying fighter strikes a wall. Three things must agree: the wall bit, an aim
// within an eighth of a turn of that wall's direction, and a position on that wall's half. A
// fighter sliding along a wall therefore gives 0. On 1, damKind holds the impact and param[3] the
// face: 0 ceiling, 1 floor, 2 and 3 the sides at negative and positive x.
int checkWallHit(PL_DATA* pl, int flash) {
    const int side = damSide(pl);
    if (wallCrashFlag[side]) flash = 0;
    const uint16_t aim = pl->aimDir;
    const bool ko = pl->status & PL_ST_KO;
    auto lit = [&](int face) {
        if (flash) setFlashSurface(face, side);
    };
    // A knocked-out fighter against a side wall breaks it when the break is armed.
    auto koSide = [&](int face) {
        // An armed break turns the impact into a way through: the wall bits go, the flag becomes
        // 2, and the 0 lets damBlowKo keep flying.
        if (wallCrashFlag[side] == 1) {
            pl->status &= ~(PL_ST_WALL_X | PL_ST_WALL_Y);
            setFlashSurface2(face, side);
            wallCrashFlag[side] = 2;
            impactCameraDir = 1;
            impactCameraFlag = 4;
            return 0;
        }
        pl->damKind = DAM_KO_SIDE;
        lit(face);
        return 1;
    };
    // The ranges share their end points and this test comes first, so an aim of exactly 512 in the
    // upper corner at negative x counts as the ceiling.
    if ((pl->status & PL_ST_WALL_Y) && aim >= 512 && aim <= 1536 && pl->posY > 0.0f) {
        pl->param[3] = 0;
        pl->damKind = ko ? DAM_KO_CEILING : DAM_WALL_CEILING;
        lit(4);
        return 1;
    }
    if ((pl->status & PL_ST_WALL_Y) && aim >= 2560 && aim <= 3584 && pl->posY < 0.0f) {
        pl->param[3] = 1;
        pl->damKind = ko ? DAM_KO_FLOOR : DAM_WALL_FLOOR;
        lit(5);
        return 1;
    }
    // Aim 0 points to negative x, so the range wraps: 3584 to 4095 and 0 to 512.
    if ((pl->status & PL_ST_WALL_X) && (aim <= 512 || aim >= 3584) && pl->posX < 0.0f) {
        pl->param[3] = 2;
        if (ko) return koSide(1);
        pl->damKind = pl->posY >= 0.0f ? DAM_WALL_UPPER : DAM_WALL_LOWER;
        lit(1);
        return 1;
    }
    if ((pl->status & PL_ST_WALL_X) && aim >= 1536 && aim <= 2560 && pl->posX > 0.0f) {
        pl->param[3] = 3;
        if (ko) return koSide(3);
        pl->damKind = pl->posY >= 0.0f ? DAM_WALL_UPPER : DAM_WALL_LOWER;
        lit(3);
        return 1;
    }
    return 0;
}

// Arms the wall break when this knock-out decides the match; each early return is a condition that
// fails. It must run before the flight's first frame, because checkWallHit reads the flag during
// the flight.
void wallCrashCheck(PL_DATA* pl, const DAMAGE_INFO* info) {
    const PL_DATA* opp = pl->opponent;
    if (!opp) return;
    if (stageNumber == 1 || stageNumber == 3 || stageNumber == 4 || stageNumber == 10) return;
    const int needed = (pl->controller || opp->controller) ? systemRam.vsCpu : systemRam.vsHuman;
    if (int(opp->roundsWon) != needed - 1) return;
    if (!(pl->status & PL_ST_KO)) return;
    if (opp->status & (PL_ST_BEING_HIT | PL_ST_HIT)) return;
    if (damAttacker(info).cls <= 2) return;
    const uint16_t d = pl->aimDir;
    // The flight must be nearly level, within 256 of either x direction: 200 and 3900 pass, 300
    // does not.
    if (!(d <= 256 || d >= 3840 || (d >= 1792 && d <= 2304))) return;
    viewNumber = 9;
    cameraTargetPlayer = pl->opponent;
    wallCrashFlag[damSide(pl)] = 1;
}

// Looks for a special move that may interrupt the reaction, puts it in pl->request and returns 1.
// The gauge is tested here but not charged, and fighters other than Tamuron and Zhal get 0.
int specialAvoidCheck(PL_DATA* pl) {
    if (!pl->keyHistory) return 0;
    if (pl->fighter == FT_TAMURON) {
        // A dash press after a half circle: his special 7.
        dashCheckSub(pl, 0);
        if (pl->gauge >= 700 && pl->request == ACT_DUMMY && check236(pl->keyHistory, pl->cmdExtra, 1) > 4) {
            pl->request = TAMURON_FUGOJUTSU;
            return 1;
        }
        return 0;
    }
    if (pl->fighter == FT_ZHAL) {
        // Weak after a double tap: his special 3.
        if (pl->gauge >= 400 && pl->request == ACT_ATTACK_W && check66(pl->keyHistory, pl->cmdExtra)) {
            pl->request = ZHAL_ILLUSION;
            return 1;
        }
    }
    return 0;
}

// Runs the escape, once per frame of the reaction. Input is accepted while the count is 7 to 39. A
// barrier escape then restarts the count and waits until it passes 12, while a special move
// escapes at once. On DAM_ESCAPED the caller leaves its loop without damCommonEnd, since
// pl->request already names the next action.
DAM_ESCAPE_STATE damEscapeFrame(PL_DATA* pl, DAM_ESCAPE& esc) {
    // The count restarts at 0 and is 1 when the input frame ends, so this holds on the 13th call
    // after it.
    if (esc.avoiding && esc.frames > 12) {
        // The escape: a barrier guard, paid with 500 gauge.
        pl->status |= PL_ST_BARRIER | PL_ST_KEEP_MOTION;
        pl->status &= ~(PL_ST_BURST | PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE);
        pl->request = ACT_BGUARD;
        // avoidCheck asked for the 500 at the input, but it is taken here, so a new hit during the
        // wait costs no gauge.
        pl->gauge = int16_t(pl->gauge - 500);
        damZeroCombo(pl);
        TSCreateProcess(PROC_EF_BARRIER, 4096, 0, pl);
        return DAM_ESCAPED;
    }
    if (!esc.avoiding && esc.frames > 6 && esc.frames < 40) {
        if (avoidCheck(pl)) {
            esc.frames = 0;
            esc.avoiding = true;
            if (pl->opponent)
                esc.direction =
                    uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, pl->opponent->posX, pl->opponent->posY) & 0xfff);
        } else if (specialAvoidCheck(pl)) {
            pl->status &= ~(PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE);
            damZeroCombo(pl);
            return DAM_ESCAPED;
        }
    }
    if (esc.avoiding) plRotateY2(pl, esc.direction);
    ++esc.frames;
    return esc.avoiding ? DAM_AVOIDING : DAM_NOT_AVOIDING;
}

int avoidCheck(PL_DATA* pl) {
    if (pl->gauge < 500 || pl->damKind == DAM_BARRIER || pl->damKind == DAM_BARRIER_BACK) return 0;
    if (!(pl->padTrig & PAD_GUARD) || !pl->keyHistory || !check46(pl->keyHistory, pl->cmdExtra)) return 0;
    if (pl->motion) MTSetAnim(pl->motion, motAGTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0]);
    return 1;
}

void damCombo(PL_DATA* pl, const DAMAGE_INFO* info) {
    setHitEffect0(pl, info);
    pl->posZ = 0.0f;
    pl->rotZ = 0;
    pl->speedZ = 0.0f;
    damZeroAccel(pl);  // the speed the kind set decays by friction
    plRotateX(pl, 1);
    hitComboSet(pl);
    faceAnimInit(pl, damPairIn(pl->damKind, {DAM_FLINCH3, DAM_PUSH3, DAM_CARRIED_FLINCH3}) ? 3 : 2);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!damStepMotion(pl)) break;
    }
    damCommonEnd(pl);
}

// Plays a knock-back flight, which ends on a new hit, a wall, the release of a carry, an escape or
// the end of the motion. The wall gives 1; a new hit and an escape skip damCommonEnd.
int damBlow(PL_DATA* pl, const DAMAGE_INFO* info) {
    const uint16_t kind = pl->damKind;
    const DAM_ATTACKER a = damAttacker(info);
    if (kind == DAM_BARRIER || kind == DAM_BARRIER_BACK)
        setBarrierEffect(info);
    else
        setHitEffect1(pl, info);
    if (!(a.cls < 2 && a.word4 == ACT_ABA)) plSound(pl, VOICE_BLOW);
    pl->posZ = 0.0f;
    pl->speedZ = 0.0f;
    damZeroAccel(pl);
    plRotateX(pl, 1);
    hitComboSet(pl);
    if (a.word4 >= ACT_COMBO_A1 && a.word4 <= ACT_COMBO_A3) pl->knockback = int16_t(pl->knockback * 9 / 10);

    // Barrier bodies, carried blows and normal shots cannot be escaped.
    DAM_ESCAPE escape;
    // A count of 1000 lies past the window of 7 to 39, so damEscapeFrame keeps answering
    // DAM_NOT_AVOIDING. These kinds also leave scaledHits as it is.
    if (damPairIn(kind, {DAM_BARRIER, DAM_CARRY, DAM_SHOT, DAM_CARRY2}))
        escape.frames = 1000;
    else
        ++pl->scaledHits;

    int16_t face = 3;
    if (damPairIn(kind, {DAM_BLOW1, DAM_BLOW3, DAM_BLOW5, DAM_BARRIER}))
        face = 2;
    else if (kind == DAM_SPIN_BLOW || kind == DAM_SPIN_BLOW_BACK)
        face = (pl->fighter == FT_LIREL && (ksRand() & 3) == 0) ? 16 : 2;
    faceAnimInit(pl, face);

    const bool carried = damPairIn(kind, {DAM_CARRY, DAM_CARRY2});
    bool attackerHit = false;
    int spin = 256;
    for (;;) {
        // Remembered across frames, because the key that releases the victim may come after the
        // opponent's own reaction has ended.
        if (carried && pl->opponent && (pl->opponent->status & PL_ST_BEING_HIT)) attackerHit = true;
        plMove(pl);
        if (plPutObj(pl)) return 0;
        if (!carried && checkWallHit(pl, 1)) {
            // Read now, from the copy of the hit: a fighter's blow loses half its
            // knock-back frames at the wall.
            if (damAttacker(info).cls < 2) pl->knockback = int16_t(pl->knockback / 2);
            return 1;
        }
        if (carried && attackerHit && (damKeyFlags(pl) & MTK_CUE40)) break;
        const DAM_ESCAPE_STATE state = damEscapeFrame(pl, escape);
        if (state == DAM_ESCAPED) return 0;
        // The spin starts at 256, a sixteenth of a turn, and loses 4 each frame: 256, 252, 248. It
        // pauses during an escape, when damEscapeFrame turns the fighter instead.
        if (state == DAM_NOT_AVOIDING && (kind == DAM_SPIN_BLOW || kind == DAM_SPIN_BLOW_BACK)) {
            pl->rotY = uint16_t((pl->rotY + spin) % 4096);
            spin -= 4;
        }
        if (!damStepMotion(pl)) break;
    }
    damCommonEnd(pl);
    return 0;
}

// Flies the knocked-out fighter until a wall or the end of the motion. DAM_FLIGHT and its back
// kind share the loop but stay at the wall instead of starting an impact.
int damBlowKo(PL_DATA* pl, const DAMAGE_INFO* info) {
    setHitEffect1(pl, info);
    soundOnSE(SE_BLOW_HEAVY);
    clearPushBits(pl);
    pl->posZ = 0.0f;
    pl->speedZ = 0.0f;
    damZeroAccel(pl);
    pl->param[1] = 0;
    plRotateX(pl, 1);
    hitComboSet(pl);
    faceAnimInit(pl, 2);
    const uint16_t kind = pl->damKind;
    wallCrashCheck(pl, info);
    const bool held = kind >= DAM_FLIGHT;  // the flight without the knock-out stops at a wall
    for (;;) {
        if (held && timeStop) {
            pl->speedX = pl->speedY = 0.0f;
        } else {
            // Written anew each frame, so friction cannot slow the flight.
            pl->speedX = pl->actSpeedX;
            pl->speedY = pl->actSpeedY;
        }
        plMove(pl);
        if (plPutObj(pl)) return 0;
        if (!held) {
            if (checkWallHit(pl, 1)) return 1;
            koAwayFlag(pl);
        } else if (checkWallHit(pl, 0)) {
            // checkWallHit has just put an impact kind in damKind, so the flight's own kind is
            // restored below. actSpeed is cleared too, or the next frame would copy it back and
            // set the fighter moving again.
            pl->actSpeedX = pl->actSpeedY = 0.0f;
            pl->speedX = pl->speedY = 0.0f;
            pl->damKind = kind;
        }
        wallBreakCount(pl);
        if (!damStepMotion(pl)) break;
    }
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    damZeroCombo(pl);
    return 0;  // the knocked-out fighter stays down
}

// Of the five stuns, damWall_L alone can return 1, when its slide meets the floor; both knock-out
// falls can.
int damWall(PL_DATA* pl) { return wallStun(pl, WALL_BOUNCE); }
int damWall_R(PL_DATA* pl) { return wallStun(pl, WALL_CEILING); }
int damWall_F(PL_DATA* pl) { return wallStun(pl, WALL_FLOOR); }
int damWall_H(PL_DATA* pl) { return wallStun(pl, WALL_HIGH); }
int damWall_L(PL_DATA* pl) { return wallStun(pl, WALL_LOW); }
int damWall_RKo(PL_DATA* pl) { return koWall(pl, false); }
int damWall_LKo(PL_DATA* pl) { return koWall(pl, true); }

// Holds the loser on the floor and settles the round, in a fixed order: the motion, the winner's
// reaction, playFlag 3, then a wait until PL_ST_KO is cleared from outside this routine.
int damWall_FKo(PL_DATA* pl) {
    const uint16_t kind = pl->damKind;
    PL_DATA* opp = pl->opponent;
    if (kind == DAM_KO_FLOOR || kind == DAM_KO_FLOOR_BACK) TSCreateProcess(PROC_EF_KEKKAI_HIT, 4096, 0, pl);
    if (playFlag < 3) soundOnSE(SE_WALL_HIT);
    clearPushBits(pl);
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
    damZeroAccel(pl);
    pl->bodyRadius = 45;
    pl->comboHits = pl->damageTotal = pl->scaledHits = 0;
    pl->param[1] = 0;
    faceAnimInit(pl, 4);
    awayFlag = 0;
    auto pressed = [pl] {
        pl->speedY = -50.0f;
        koFrame(pl);
    };
    // Pressed to the floor while the motion plays, then until the winner's own
    // reaction is over; then the round is settled.
    do {
        pressed();
    } while (damStepMotion(pl));
    // In a double knock-out both fighters keep PL_ST_BEING_HIT while they lie on the floor.
    // Without the test of the opponent's damKind each would wait here for the other.
    while (opp && (opp->status & PL_ST_BEING_HIT) && !damPairIn(opp->damKind, {DAM_KO_FLOOR, DAM_KO_SIDE_FLOOR}))
        pressed();
    playFlag = 3;
    while (pl->status & PL_ST_KO) pressed();  // until the match flow revives the fighter
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_UNTARGET | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    pl->speedY = 0.0f;
    pl->bodyRadius = damBodyRadius(pl);
    pl->damKind = 0;
    if (opp) opp->status &= ~PL_ST_UNTARGET;
    awayFlag = 0;
    return 0;
}

// ---- damActionSelect ------------------------------------------------------------------

namespace {

// The knock-back along the aim, the fighter's weight taken in or not.
void damReactSpeed(PL_DATA* pl, float s, bool weight) {
    damSpeedAlong(pl, s, pl->aimDir);
    if (weight) getWeightSpeed(pl->fighter, &pl->speedX, &pl->speedY);
}

// A blow's knock-back, its frames and its sound (none below 0).
void damReactBlow(PL_DATA* pl, float s, bool weight, int16_t frames, int se) {
    damReactSpeed(pl, s, weight);
    pl->knockback = frames;
    if (se >= 0) soundOnSE(se);
}

// The reactions to flinches, pushes, blows, the walls and the knock-outs; false
// for a kind that is none of them.
bool damReactToBlow(PL_DATA* pl, const DAMAGE_INFO* info, uint16_t kind, int& r) {
    // Each case finishes its set-up before calling its routine, because the routine plays the
    // whole reaction before it returns. Flinches and pushes do not write r, so it stays at the 0
    // the caller gave it.
    switch (kind) {
    case DAM_FLINCH1: case DAM_FLINCH1_BACK:
    case DAM_FLINCH2: case DAM_FLINCH2_BACK:
    case DAM_FLINCH3: case DAM_FLINCH3_BACK:
        plSound(pl, VOICE_HIT);
        [[fallthrough]];
    case DAM_PUSH1: case DAM_PUSH1_BACK:
    case DAM_PUSH2: case DAM_PUSH2_BACK:
    case DAM_PUSH3: case DAM_PUSH3_BACK:
        damReactSpeed(pl, 20.0f, false);
        soundOnSE(SE_FLINCH);
        damCombo(pl, info);
        break;
    case DAM_CARRIED_FLINCH: case DAM_CARRIED_FLINCH_BACK:
    case DAM_CARRIED_FLINCH1: case DAM_CARRIED_FLINCH1_BACK:
    case DAM_CARRIED_FLINCH2: case DAM_CARRIED_FLINCH2_BACK:
    case DAM_CARRIED_FLINCH3: case DAM_CARRIED_FLINCH3_BACK:
        // No speed is set: a carried flinch keeps the one the fighter already has.
        soundOnSE(SE_FLINCH);
        damCombo(pl, info);
        break;
    case DAM_CHAIN_LINKS: case DAM_CHAIN_LINKS_BACK:
        damReactSpeed(pl, 20.0f, false);
        attackerVoice(info, 38);
        damCombo(pl, info);
        break;
    case DAM_BLOW1: case DAM_BLOW1_BACK:
    case DAM_BLOW2: case DAM_BLOW2_BACK:
        damReactBlow(pl, 76.0f, true, 69, SE_BLOW_LIGHT);
        r = damBlow(pl, info);
        break;
    case DAM_BLOW3: case DAM_BLOW3_BACK:
    case DAM_BLOW4: case DAM_BLOW4_BACK:
        damReactBlow(pl, 88.0f, true, 69, SE_BLOW_HEAVY);
        hitImpact(pl, info, 0);
        r = damBlow(pl, info);
        break;
    case DAM_BLOW5: case DAM_BLOW5_BACK:
    case DAM_BLOW6: case DAM_BLOW6_BACK: {
        damReactBlow(pl, 104.0f, true, 78, SE_BLOW_HEAVY);
        hitImpact(pl, info, 0);
        const DAM_ATTACKER a = damAttacker(info);
        // With this bit set, a light flinch landing during the flight is raised to DAM_BLOW6 by
        // damActionSelect. It must come before damBlow, which returns after the flight is over.
        if (a.cls < 2 && a.word4 == ACT_ABA) pl->status |= PL_ST_REACTION;
        r = damBlow(pl, info);
        break;
    }
    case DAM_BARRIER: case DAM_BARRIER_BACK:
        damReactBlow(pl, 52.5f, true, 50, SE_BARRIER_BLOW);
        r = damBlow(pl, info);
        break;
    case DAM_WALL_BOUNCE: case DAM_WALL_BOUNCE_BACK:
        // The fighter comes back with a third of its speed: 90 becomes -30. damWall keeps these x
        // and y speeds, while the other stuns set their own.
        pl->speedX *= -1.0f / 3.0f;
        pl->speedY *= -1.0f / 3.0f;
        r = damWall(pl);
        break;
    case DAM_WALL_CEILING: case DAM_WALL_CEILING_BACK:
        pl->rotY = kind == DAM_WALL_CEILING ? 3072 : 1024;
        r = damWall_R(pl);
        break;
    case DAM_WALL_FLOOR: case DAM_WALL_FLOOR_BACK:
        pl->rotX = 3072;
        pl->rotY = kind == DAM_WALL_FLOOR ? 1024 : 3072;
        pl->rotZ = 0;
        r = damWall_F(pl);
        break;
    case DAM_WALL_UPPER: case DAM_WALL_UPPER_BACK:
        pl->rotZ = kind == DAM_WALL_UPPER ? 0 : 4096;
        r = damWall_H(pl);
        break;
    case DAM_WALL_LOWER: case DAM_WALL_LOWER_BACK:
        pl->rotZ = kind == DAM_WALL_LOWER ? 0 : 4096;
        r = damWall_L(pl);
        break;
    case DAM_WALL_SLIDE_FLOOR: case DAM_WALL_SLIDE_FLOOR_BACK:
        pl->rotZ = kind == DAM_WALL_SLIDE_FLOOR ? 1024 : 3072;
        r = damWall_F(pl);
        break;
    case DAM_KO: case DAM_KO_BACK:
        pl->status |= PL_ST_UNTARGET;
        pl->bodyRadius = 45;
        awayFlag = (pl->fighter == FT_ZHAL || !timeStop) ? 1 : 0;
        hitImpact(pl, info, 0);
        [[fallthrough]];
    case DAM_FLIGHT: case DAM_FLIGHT_BACK: {
        // Aim 0 gives (-80, 0) and 1024 gives (0, 80). The pair goes into actSpeed because
        // damBlowKo copies it into the speed each frame.
        const float t = float(pl->aimDir) * kReactTurnToRad;
        pl->actSpeedX = -80.0f * std::cos(t);
        pl->actSpeedY = 80.0f * std::sin(t);
        r = damBlowKo(pl, info);
        break;
    }
    case DAM_KO_CEILING: case DAM_KO_CEILING_BACK:
        pl->rotY = kind == DAM_KO_CEILING ? 3072 : 1024;
        r = damWall_RKo(pl);
        break;
    case DAM_KO_FLOOR: case DAM_KO_FLOOR_BACK:
        pl->rotX = 3072;
        pl->rotY = kind == DAM_KO_FLOOR ? 1024 : 3072;
        pl->rotZ = 0;
        r = damWall_FKo(pl);
        break;
    case DAM_KO_SIDE: case DAM_KO_SIDE_BACK:
        pl->rotZ = kind == DAM_KO_SIDE ? 0 : 4096;
        r = damWall_LKo(pl);
        break;
    case DAM_KO_SIDE_FLOOR: case DAM_KO_SIDE_FLOOR_BACK:
        pl->rotZ = kind == DAM_KO_SIDE_FLOOR ? 1024 : 3072;
        r = damWall_FKo(pl);
        break;
    default:
        return false;
    }
    return true;
}

// The reactions to the carries, rolls and shots and to the special moves'
// holds; nothing for any other kind.
void damReactToHold(PL_DATA* pl, const DAMAGE_INFO* info, uint16_t kind, int& r) {
    switch (kind) {
    case DAM_CARRY: case DAM_CARRY_BACK:
        // The 9999 frames keep the knock-back from running out; damBlow lets go at the 0x40 key
        // once the attacker has been struck.
        damReactBlow(pl, 88.0f, false, 9999, SE_BLOW_HEAVY);
        hitImpact(pl, info, 1);
        r = damBlow(pl, info);
        break;
    case DAM_ROLL: case DAM_ROLL_BACK:
        hitImpact(pl, info, 1);
        r = damRoll(pl, info);
        // Set after damRoll has returned, so it serves what follows the roll, not the roll itself.
        pl->knockback = 50;
        break;
    case DAM_SPIN_BLOW: case DAM_SPIN_BLOW_BACK:
        damReactBlow(pl, 104.0f, true, 50, SE_BLOW_HEAVY);
        hitImpact(pl, info, 0);
        r = damBlow(pl, info);
        break;
    case DAM_SHOT: case DAM_SHOT_BACK:
        damReactBlow(pl, 40.0f, true, 10, SE_SHOT_HIT);
        r = damBlow(pl, info);
        break;
    case DAM_PILE_BLOW: case DAM_PILE_BLOW_BACK:
        damReactBlow(pl, 120.0f, true, 78, -1);
        attackerVoice(info, 43);
        hitImpact(pl, info, 1);
        r = damBlow(pl, info);
        break;
    case DAM_CARRY2: case DAM_CARRY2_BACK:
        damReactBlow(pl, 76.0f, false, 9999, SE_BLOW_HEAVY);
        hitImpact(pl, info, 1);
        r = damBlow(pl, info);
        break;
    case DAM_MISTRAL: case DAM_MISTRAL_BACK: damMistral(pl, info); break;
    case DAM_MAGNET: case DAM_MAGNET_BACK: damMagnet(pl, info); break;
    case DAM_BUTCHER: case DAM_BUTCHER_BACK: damButcher(pl, info); break;
    case DAM_CANNON: case DAM_CANNON_BACK:
    case DAM_BUBBLE: case DAM_BUBBLE_BACK: damCannon(pl, info); break;
    case DAM_PILE: case DAM_PILE_BACK: damPile0(pl, info); break;
    case DAM_PRISON: case DAM_PRISON_BACK: damPrison(pl, info); break;
    case DAM_COFFIN: case DAM_COFFIN_BACK: damCoffin(pl, info); break;
    case DAM_VORTEX: case DAM_VORTEX_BACK: damVortex(pl, info); break;
    case DAM_NOISE: case DAM_NOISE_BACK: damNoise(pl, info); break;
    case DAM_HEAT: case DAM_HEAT_BACK: damHeat(pl, info); break;
    case DAM_SPEAR: case DAM_SPEAR_BACK:
        // A 1 from damSpear means a new hit, not a follow-up, so it skips the second phase and is
        // not passed on in r. On 0, damKind already holds the second kind, which picks the motion
        // below.
        if (damSpear(pl, info, 0) == 0) {
            // The spear's second phase: the new kind's motion, shaken.
            damStartMotion(pl, motDMTbl[pl->damKind < DAM_KIND_NUM ? pl->damKind : kind]);
            hitImpact(pl, info, 1);
            damSpear(pl, info, 1);
        }
        break;
    case DAM_SPEAR2: case DAM_SPEAR2_BACK: damSpear(pl, info, 1); break;
    case DAM_HELD: case DAM_HELD_BACK:
        // damExecute sets the target type back to 1 or 2, by side, when the hold ends without a
        // new hit.
        pl->targetType = damSide(pl) == 0 ? 0x100000 : 0x200000;  // the held target
        damExecute(pl, info, 1);
        break;
    case DAM_CAPTURE: case DAM_CAPTURE_BACK:
    case DAM_BURST_END: case DAM_BURST_END_BACK:
    case DAM_RING: case DAM_RING_BACK:
    case DAM_EXECUTION: case DAM_EXECUTION_BACK:
        damExecute(pl, info, 1);
        break;
    case DAM_CHAIN: case DAM_CHAIN_BACK:
        attackerVoice(info, 38);
        damExecute(pl, info, 0);
        break;
    case DAM_GOD_PHOENIX: case DAM_GOD_PHOENIX_BACK:
        attackerVoice(info, 22);
        damExecute(pl, info, 0);
        break;
    case DAM_BLIZZARD_TOOTH: case DAM_BLIZZARD_TOOTH_BACK:
        attackerVoice(info, 21);
        damExecute(pl, info, 0);
        break;
    case DAM_BIND: case DAM_BIND_BACK:
    case DAM_ROSARY: case DAM_ROSARY_BACK:
        damExecute(pl, info, 0);
        break;
    default:
        break;
    }
}

}  // namespace

// Plays the reaction named by pl->damKind and returns when it is over. The caller must heed the
// result: on 1, damKind names the next reaction to run.
int damActionSelect(PL_DATA* pl, const DAMAGE_INFO* info) {
    // 1. A light hit during a reaction becomes a heavy one.
    if (pl->status & PL_ST_REACTION) {
        // Front kinds become DAM_BLOW6 and back kinds DAM_BLOW6_BACK, before kind is read, so
        // motion and routine both follow the heavier blow.
        if (pl->damKind == DAM_FLINCH1 || pl->damKind == DAM_FLINCH2 || pl->damKind == DAM_FLINCH3)
            pl->damKind = DAM_BLOW6;
        else if (pl->damKind == DAM_FLINCH1_BACK || pl->damKind == DAM_FLINCH2_BACK || pl->damKind == DAM_FLINCH3_BACK)
            pl->damKind = DAM_BLOW6_BACK;
    }
    // A copy, because the routines rewrite pl->damKind, while the effect timer test at the end
    // needs the kind dealt.
    const uint16_t kind = pl->damKind;
    if (kind >= DAM_KIND_NUM) {
        // No attack deals these kinds; they have no motion and no reaction.
        damCommonEnd(pl);
        return 0;
    }
    // 2. The reaction motion, except for the holds that freeze the pose.
    if (kind < DAM_PRISON || kind > DAM_COFFIN_BACK) damStartMotion(pl, motDMTbl[kind]);
    // 3.
    pl->status |= PL_ST_BEING_HIT;
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_NO_CLAMP);
    pl->action = ACT_NEUTRAL;
    pl->attackId = -1;
    if (koFlag == 0) awayFlag = 0;

    // The gravity ball pulls its victims the way it pulls.
    if (kind >= DAM_BLOW1 && kind <= DAM_BLOW6_BACK && info) {
        const DAM_ATTACKER a = damAttacker(info);
        // This must come before the dispatch, since the knock-back speed and the wall test both
        // read aimDir.
        if (a.slot && a.cls == 3 && a.number == MV_GRAVITY_BULLET) pl->aimDir = uint16_t(a.slot->priv[0] & 0xffff);
    }
    // 4. By kind.
    int r = 0;
    if (!damReactToBlow(pl, info, kind, r)) damReactToHold(pl, info, kind, r);
    // 5. The effect timer ends with the reaction; after the knock-back of a
    // barrier's body only Solen loses it.
    if (!((kind == DAM_BARRIER || kind == DAM_BARRIER_BACK) && pl->fighter != FT_SOLEN)) pl->effectTimer = 0;
    return r;
}
