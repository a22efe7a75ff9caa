// The fighter's frame machinery: per-frame step, movement, turning, aiming, the
// cancel window and the choice of the next action.
#include "player/plsub.h"

#include <cmath>

#include "state/world.h"
#include "player/Hitcheck.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "player/plhooks.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "stage/Haikei.h"
#include "VXLlib/NgrPrjGroup.h"

namespace {

constexpr float kPlsubDegPerUnit = 0.087890625f;          // 360 / 4096
constexpr float kPlsubDegToRad = 0.01745328f;
constexpr double kRadToDegDivisor = 0.017453278435601127;

constexpr uint32_t kBarrierMask[2] = {0xa02, 0x501};  // the barrier's body attack
constexpr uint32_t kQuickDashMask[2] = {8, 4};        // quick dash: erases normal shots
constexpr float kBarrierRadius = 270.0f;

// Position, then acceleration or friction.
void moveAxis(float& pos, float& speed, float accel, float step) {
    // The caller works out step from the speed as it was, so a change of speed made below shows in
    // the position one frame later.
    pos += step;
    // Friction applies only without acceleration and takes a sixteenth each call: 16 becomes 15,
    // then 14.0625.
    if (accel != 0.0f)
        speed += accel;
    else
        speed -= speed / 16.0f;
}

// Direction from the fighter to its opponent.
uint16_t directionToOpponent(const PL_DATA* pl) {
    const PL_DATA* opp = pl->opponent;
    if (!opp) return uint16_t(pl->rotY & 0xfff);
    return uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY));
}

bool isCpu(const PL_DATA* pl) { return pl->controller != 0; }

bool pressedRecently(const PL_DATA* pl, uint16_t bits) {
    // The four trigger words are merged before the test, so two buttons pressed on different
    // frames still count as a pair, as long as both are among the four.
    const uint16_t any = pl->padTrig | pl->padTrig1 | pl->padTrig2 | pl->padTrig3;
    return (any & bits) == bits;
}

int plsubSideOf(const PL_DATA* pl) { return pl->side & 1; }

// The charge rule shared with the input process: the gauge may be charged unless
// the opponent's cloud touches the fighter, Ravo holds his stance, or darkness
// reigns for anyone but Ikarumi.
bool mayCharge(const PL_DATA* pl) {
    const int oppSide = pl->opponent ? plsubSideOf(pl->opponent) : (plsubSideOf(pl) ^ 1);
    if (plMoveHooks().gaugeHeld(pl, oppSide)) return false;
    if (darknessFlag && pl->fighter != FT_IKARUMI) return false;
    return true;
}

}  // namespace

// ---- geometry ---------------------------------------------------------------------

int32_t vecAcchi2Kocchi(float x1, float y1, float x2, float y2) {
    // The angle runs opposite to atan2 and starts half a turn away: a target at smaller x gives 0,
    // one at greater x 2048. The divisor is slightly below pi / 180 and the cast truncates, so a
    // target straight along +y comes out as 1023, not 1024.
    const double deg = std::atan2(double(y2 - y1), double(x2 - x1)) / kRadToDegDivisor;
    // Exactly a full turn (and the rounding just below it) comes out as 4096:
    // kept within the 12 bits of an angle.
    return int32_t((180.0 - deg) / double(kPlsubDegPerUnit)) & 0xfff;
}

void plDirVector(int32_t direction, float* x, float* y) {
    // Inverse of vecAcchi2Kocchi: direction 0 gives (-1, 0), 1024 gives (0, 1) and 2048 gives (1,
    // 0), apart from rounding.
    const float a = (float(direction) * kPlsubDegPerUnit - 180.0f) * -1.0f * kPlsubDegToRad;
    *x = std::cos(a);
    *y = std::sin(a);
}

void plOffsetToWorld(const PL_DATA* by, const float* offset, float* out) {
    // The push and pop keep the caller's matrix intact. Only the rotations enter the identity
    // matrix, not the fighter's position, so out is the turned offset relative to the fighter.
    NgrPushMatrix();
    NgrLoadIdentity();
    if (by->rotX) NgrRotateXf(float(by->rotX) * kPlsubDegPerUnit);
    if (by->rotY) NgrRotateYf(float(by->rotY) * kPlsubDegPerUnit);
    if (by->rotZ) NgrRotateZf(float(by->rotZ) * kPlsubDegPerUnit);
    NgrTransToWorld(offset, out);
    NgrPopMatrix();
}

float getDistance2D(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

float getDistance2Dvec3(const float* a, const float* b) { return getDistance2D(a[0], a[1], b[0], b[1]); }

float getDistance3D(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float d = getDistance2D(x1, y1, x2, y2);
    return std::sqrt(d * d + (z1 - z2) * (z1 - z2));
}

float getDistance3Dvec3(const float* a, const float* b) {
    return getDistance3D(a[0], a[1], a[2], b[0], b[1], b[2]);
}

float plDistance() {
    // The root position is preferred where there is one. plPutObj copies posX and posY into it, so
    // after a plMove this still measures the last position put there.
    const float* a = pl1data.rootPos;
    const float* b = pl2data.rootPos;
    const float ax = a ? a[0] : pl1data.posX, ay = a ? a[1] : pl1data.posY;
    const float bx = b ? b[0] : pl2data.posX, by = b ? b[1] : pl2data.posY;
    return getDistance2D(ax, ay, bx, by);
}

// ---- turning ------------------------------------------------------------------------

uint16_t plTurnAngle(uint16_t now, uint16_t target, int instant) {
    // Shifted up by four, a 12-bit angle fills 16 bits, so the signed difference wraps at a full
    // turn and gives the shorter way round. From 4000 to 100 it is 3136, which is cut to 2048, and
    // the result is 32: 128 units on, through zero.
    const uint16_t t = uint16_t(target << 4);
    if (instant) return uint16_t(t >> 4);
    const uint16_t c = uint16_t(now << 4);
    int d = int16_t(uint16_t(t - c));
    // 0x800 in the shifted scale is 128 angle units, or 11.25 degrees, the most one call turns
    // unless instant is set.
    if (d > 0x800) d = 0x800;
    if (d < -0x800) d = -0x800;
    return uint16_t(uint16_t(c + d) >> 4);
}

void plRotateY(PL_DATA* pl, uint16_t instant) {
    int target = -1;
    if (autoRotateFlag && pl->opponent) {
        // Truncated to whole units, so movement by a fraction of a unit does not swing the facing.
        const float x = float(int(pl->posX)), y = float(int(pl->posY));
        const float ox = float(int(pl->opponent->posX)), oy = float(int(pl->opponent->posY));
        target = vecAcchi2Kocchi(x, y, ox, oy);
    } else {
        // Indexed by the distance from ACT_MOVE_R, so the entries must follow the order of the
        // action values up to ACT_MOVE_LD. Adding or reordering a move action means changing this
        // table too.
        static const int16_t byAction[8] = {0, 2047, 1023, 3071, 511, 3583, 1535, 2559};
        if (pl->action >= ACT_MOVE_R && pl->action <= ACT_MOVE_LD) target = byAction[pl->action - ACT_MOVE_R];
    }
    // A target still at -1 leaves rotY as it is, while rotZ is brought back to 0 either way.
    if (target >= 0) pl->rotY = plTurnAngle(pl->rotY, uint16_t(target), instant);
    pl->rotZ = plTurnAngle(pl->rotZ, 0, instant);
}

void plRotateX(PL_DATA* pl, uint16_t instant) {
    int target = -1;
    if (autoRotateFlag && pl->opponent) {
        const float dx = std::fabs(float(int(pl->posX)) - float(int(pl->opponent->posX)));
        const float dy = std::fabs(float(int(pl->posY)) - float(int(pl->opponent->posY)));
        // Negated absolute differences make the tilt the same on whichever side the opponent
        // stands. A level opponent gives 0, one straight above or below 3072, and equal distances
        // on both axes 3584.
        target = vecAcchi2Kocchi(0.0f, 0.0f, -dx, -dy);
    } else if (pl->action == ACT_MOVE_R || pl->action == ACT_MOVE_L) {
        target = 4095;
    } else if (pl->action == ACT_MOVE_U || pl->action == ACT_MOVE_D) {
        target = 3071;
    } else if (pl->action >= ACT_MOVE_RU && pl->action <= ACT_MOVE_LD) {
        target = 3583;
    }
    if (target >= 0) pl->rotX = plTurnAngle(pl->rotX, uint16_t(target), instant);
}

void plRotateY2(PL_DATA* pl, uint16_t angle) {
    pl->rotY = plTurnAngle(pl->rotY, angle, 0);
    pl->rotZ = plTurnAngle(pl->rotZ, 0, 0);
}

void plRotateX2(PL_DATA* pl, uint16_t angle) { pl->rotX = plTurnAngle(pl->rotX, angle, 0); }

void setShootVec(PL_DATA* pl, int32_t maxTurn) {
    if (pl->ctrlMode != 0 || (pl->status & PL_ST_NO_CANCEL)) return;
    int aim;
    // With no lever direction, or a combination not listed, the default case returns and the aim
    // stays where it was.
    switch (pl->padLevel & PAD_LEVER) {
    case PAD_UP | PAD_RIGHT: aim = 512; break;
    case PAD_RIGHT | PAD_DOWN: aim = 3584; break;
    case PAD_UP | PAD_LEFT: aim = 1536; break;
    case PAD_DOWN | PAD_LEFT: aim = 2560; break;
    case PAD_RIGHT: aim = 0; break;
    case PAD_LEFT: aim = 2048; break;
    case PAD_UP: aim = 1024; break;
    case PAD_DOWN: aim = 3072; break;
    default: return;
    }
    // d is how far rotY lies past the aim, modulo a full turn; below half a turn the shorter way
    // is down, otherwise up. With rotY 100, aim 3584 and maxTurn 200, d is 612 and rotY becomes
    // 3996, the mask carrying it through zero.
    const int d = (int(pl->rotY) - aim) & 0xfff;
    if (d < 2048) {
        if (d <= maxTurn)
            pl->rotY = uint16_t(aim);
        else
            pl->rotY = uint16_t((pl->rotY - maxTurn) & 0xfff);
    } else {
        if (d > 4096 - maxTurn)
            pl->rotY = uint16_t(aim);
        else
            pl->rotY = uint16_t((pl->rotY + maxTurn) & 0xfff);
    }
}

// ---- movement -----------------------------------------------------------------------

void plMove(PL_DATA* pl) {
    const PL_DATA* opp = pl->opponent;
    const bool zhal = pl->fighter == FT_ZHAL;
    const uint16_t a = pl->action;
    if (opp && !timeStop && !(timeSlow & 1) && !(pl->status & PL_ST_KO) && a != ACT_SHOOT_S0 && a != ACT_SHOOT_S1 &&
        a != ACT_THROW0 && a != ACT_THROW1 && a < ACT_SPECIAL1 && pl->damKind < DAM_THROW) {
        const FA_DATA* well = plMoveHooks().gravityWell(plsubSideOf(opp));
        if (opp->fighter == FT_VORLASH && well && well->priv[1] == 1) {
            if (getDistance2D(pl->posX, pl->posY, well->posX, well->posY) < 3500.0f) {
                float ux, uy;
                plDirVector(vecAcchi2Kocchi(pl->posX, pl->posY, well->posX, well->posY), &ux, &uy);
                // The pull goes into the speed before the axes move, so it acts this frame. Under
                // a steady direction and friction alone the speed levels off at 56, where a
                // sixteenth equals the 3.5 added.
                pl->speedX += 3.5f * ux;
                pl->speedY += 3.5f * uy;
            }
        } else if (opp->fighter == FT_LIREL && plMoveHooks().earthGaleOn(plsubSideOf(opp))) {
            const uint16_t d = plMoveHooks().earthGalePush(pl);
            // 0xffff lies outside the 12-bit angles and stands for no push.
            if (d != 0xffff) {
                float ux, uy;
                plDirVector(d, &ux, &uy);
                pl->speedX += 4.0f * ux;
                pl->speedY += 4.0f * uy;
            }
        }
    }
    // The boost enlarges only the step, not the stored speed, so it does not build up from frame
    // to frame and is gone once effectTimer reaches 0.
    const bool lirelBoost = pl->fighter == FT_LIREL && pl->effectTimer > 0;
    const bool pushMoves = !timeStop || zhal;

    // While pushed, the displacement comes from pushX alone, but speedX still accelerates or
    // decays underneath and is what moves the fighter once the flag is cleared.
    if (pl->status & PL_ST_PUSH_X)
        moveAxis(pl->posX, pl->speedX, pl->accelX, pushMoves ? pl->pushX : 0.0f);
    else
        moveAxis(pl->posX, pl->speedX, pl->accelX, lirelBoost ? pl->speedX * 1.35f : pl->speedX);
    if (pl->status & PL_ST_PUSH_Y)
        moveAxis(pl->posY, pl->speedY, pl->accelY, pushMoves ? pl->pushY : 0.0f);
    else
        moveAxis(pl->posY, pl->speedY, pl->accelY, lirelBoost ? pl->speedY * 1.35f : pl->speedY);
    moveAxis(pl->posZ, pl->speedZ, pl->accelZ, lirelBoost ? pl->speedZ * 1.5f : pl->speedZ);

    // Leaving here also keeps the wall bits of an earlier frame, since they are cleared only
    // below.
    if (pl->status & PL_ST_NO_CLAMP) return;
    // Must come before the area check: its result is merged in with OR, so an old wall contact
    // would otherwise stay set.
    pl->status &= ~(PL_ST_WALL_X | PL_ST_WALL_Y);
    int r;
    if (pl->status & PL_ST_KO) {
        const int margin = 2 * pl->bodyRadius;
        r = wallCrashFlag[plsubSideOf(pl)] == 2 ? playerAreaCheck2(pl, margin) : playerAreaCheck(pl, margin);
    } else {
        r = playerAreaCheck(pl, pl->bodyRadius);
    }
    // The two low bits of the result become status bits 28 and 29; a result of 3 sets both.
    pl->status |= uint32_t(r & 3) << 28;
}

// ---- the per-frame step -------------------------------------------------------------

int32_t plPutObj(PL_DATA* pl) {
    // The loop below repeats inside this call for as long as the fighter is frozen, so the caller
    // gets control back only when a frame may proceed (0) or a hit was taken (1).
    MT_DATA* mt = pl->motion;
    if (pl->rootPos) {
        pl->rootPos[0] = pl->posX;
        pl->rootPos[1] = pl->posY;
        pl->rootPos[2] = pl->posZ;
    }
    if (pl->rootRot) {
        pl->rootRot[0] = float(pl->rotX) * kPlsubDegPerUnit;
        pl->rootRot[1] = float(pl->rotY) * kPlsubDegPerUnit;
        pl->rootRot[2] = float(pl->rotZ) * kPlsubDegPerUnit;
    }
    faceAnimation(pl);

    const bool zhal = pl->fighter == FT_ZHAL;
    const int side = plsubSideOf(pl);
    bool saved = false;
    uint32_t savedStatus = 0, savedType = 0;
    int16_t savedRadius = 0;
    bool remembered = false;
    uint16_t rememberedRequest = 0;

    for (;;) {
        if (mt) MTCalc(mt);
        const int keyFlags = mt ? MTKeyFlags(mt) : 0;

        // The body target.
        if ((pl->status & PL_ST_BARRIER) || !(pl->status & PL_ST_UNTARGET))
            pl->targetId = int16_t(setTarget(pl, pl->targetType, pl->ownerTag, pl->posX, pl->posY,
                                             float(pl->bodyRadius)));
        else
            pl->targetId = -1;

        // At most one attack; nothing while time stands still for this fighter.
        if (!timeStop || zhal) {
            // Once an attack has connected, the barrier, key and body attacks are held back until
            // the flag is cleared. The quick dash does not look at it.
            const bool connected = pl->status & PL_ST_CONNECTED;
            if ((pl->status & PL_ST_BARRIER) && !connected) {
                pl->attackId = int16_t(setAttack(pl, kBarrierMask[side], directionToOpponent(pl), pl->posX,
                                                 pl->posY, kBarrierRadius));
            } else if ((keyFlags & MTK_ATTACK) && !connected) {
                float x = pl->posX, y = pl->posY;
                // The attack sits on the animated part when attackPart names a valid one;
                // otherwise it stays at the fighter's own position.
                if (mt && pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX) {
                    x = mt->pos[pl->attackPart][0];
                    y = mt->pos[pl->attackPart][1];
                }
                pl->attackId = int16_t(setAttack(pl, pl->attackMask, uint16_t(pl->rotY & 0xfff), x, y,
                                                 float(pl->attackRadius)));
            } else if ((keyFlags & MTK_BODY) && !connected && !(pl->status & PL_ST_BODY_ATTACK_DONE)) {
                pl->attackId = int16_t(setAttack(pl, pl->attackMask, directionToOpponent(pl), pl->posX, pl->posY,
                                                 float(pl->attackRadius)));
                pl->status |= PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK;
            } else if (pl->action == ACT_QDASH) {
                pl->attackId = int16_t(setAttack(pl, kQuickDashMask[side], uint16_t(pl->rotY & 0xfff), pl->posX,
                                                 pl->posY, float(pl->bodyRadius)));
            } else {
                pl->attackId = -1;
            }
        }

        // The lunge starts at the flagged key, once per action.
        if (!(pl->status & PL_ST_SPEED_TAKEN) && (keyFlags & MTK_SPEED)) {
            pl->status |= PL_ST_SPEED_TAKEN;
            pl->speedX = pl->actSpeedX;
            pl->speedY = pl->actSpeedY;
        }

        if (statusFlag) dispStatus(pl);

        // Target and attack are registered before this call and their outcome is read after it.
        // Moving either across it would pair a result with the wrong pass.
        TSNextProcess(1);

        // A frozen fighter is a plain hittable body.
        if (timeStop && !zhal && !saved && !(pl->status & PL_ST_KO)) {
            // Taken once only: a later frozen pass would otherwise save the altered status, radius
            // and target type over the real ones.
            saved = true;
            savedStatus = pl->status;
            savedRadius = pl->bodyRadius;
            savedType = pl->targetType;
            if (!(pl->status & PL_ST_STOP_UNTARGET)) pl->status &= ~PL_ST_UNTARGET;
            pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
            pl->bodyRadius = pl->fighter < FIGHTER_NUM ? plSizeTbl[pl->fighter] : plSizeTbl[0];
            pl->targetType = side == 0 ? 1 : 2;
        }

        // A press made on a skipped slow-motion frame is kept for later.
        if ((timeSlow & 1) && (pl->request == ACT_CATCH || pl->request == ACT_DUMMY ||
                               pl->request == ACT_ATTACK_W || pl->request == ACT_ATTACK_S)) {
            remembered = true;
            rememberedRequest = pl->request;
        }

        if (getHitInfo(pl->attackId)) {
            pl->status |= PL_ST_CONNECTED;
            // The saved copy needs the flag too, because restoring savedStatus after the loop
            // would otherwise wipe it and let the same attack connect again.
            savedStatus |= PL_ST_CONNECTED;
        }
        // While time is stopped the next pass may register no attack, and an id left here would be
        // asked about twice.
        pl->attackId = -1;

        // A hit leaves at once, so neither the remembered request nor the saved fields are written
        // back and the effect timer does not tick.
        if (pl->status & PL_ST_HIT) return 1;

        const bool stopped = timeStop || (timeSlow & 1);
        const bool oppZhal = pl->opponent && pl->opponent->fighter == FT_ZHAL;
        // A fighter other than FT_ZHAL freezes on a stopped or skipped frame, unless the opponent
        // is FT_ZHAL and damKind is above DAM_THROW_FLICK. FT_ZHAL itself freezes only while being
        // hit with such a damKind by an opponent who is not FT_ZHAL.
        bool frozen;
        if (!zhal)
            frozen = stopped && (!oppZhal || pl->damKind <= DAM_THROW_FLICK);
        else
            frozen = !oppZhal && stopped && (pl->status & PL_ST_BEING_HIT) && pl->damKind > DAM_THROW_FLICK;
        if (!frozen) break;
    }

    if (remembered) pl->request = rememberedRequest;
    if (saved) {
        pl->status = savedStatus;
        pl->bodyRadius = savedRadius;
        pl->targetType = savedType;
    }
    // Reached only after the loop ends, so frozen frames do not use up the effect.
    if (pl->effectTimer > 0 && !(pl->status & PL_ST_BEING_HIT) && playFlag == 1) --pl->effectTimer;
    return 0;
}

// ---- cancel window and action chaining ----------------------------------------------

int32_t dashCheckSub(PL_DATA* pl, int32_t allowCommands) {
    if (isCpu(pl)) return 0;
    const uint16_t level = pl->padLevel;
    // Charging tests held buttons and comes first, so it wins over the recent presses below. With
    // the gauge already at its cap the same buttons request a guard.
    if ((level & CHARGE_BUTTONS) == CHARGE_BUTTONS && mayCharge(pl) && pl->action != ACT_NCHARGE) {
        pl->request = pl->gauge < pl->gaugeCap ? ACT_NCHARGE : ACT_GUARD;
        return 1;
    }
    if (pressedRecently(pl, PAD_WEAK | PAD_STRONG) && !(level & PAD_GUARD)) {
        if (pl->action != ACT_DASH_T && pl->keyHistory && check46(pl->keyHistory, pl->cmdExtra)) {
            pl->request = ACT_DASH_T;
            return 1;
        }
        // Returning here, instead of going on, keeps the pair from being read further down as a
        // single weak or strong command.
        if (pl->action == ACT_DASH || pl->action == ACT_QDASH || pl->action == ACT_DASH_T) return 0;
        pl->request = ACT_DUMMY;
        return 1;
    }
    if (pressedRecently(pl, PAD_GUARD | PAD_WEAK) && !(level & PAD_STRONG) && pl->action < ACT_SPECIAL1 &&
        pl->action != ACT_CATCH) {
        pl->request = ACT_CATCH;
        return 1;
    }
    if (!allowCommands) return 0;
    // Single buttons come last because pressedRecently is also true for one button of a pair;
    // tested earlier, they would swallow the dash and the catch.
    if (pressedRecently(pl, PAD_WEAK)) return commandCheckW(pl);
    if (pressedRecently(pl, PAD_STRONG)) return commandCheckS(pl);
    return 0;
}

int32_t dashCheck(PL_DATA* pl) {
    if (playFlag != 1) {
        ++pl->cancelCount;
        return 0;
    }
    // Counts 0 to 3 pass, so at most four calls examine the input before cancelCount has to be
    // reset. Calls made while playFlag is not 1 use up the same count.
    if (pl->cancelCount > 3) return 0;
    ++pl->cancelCount;
    if (isCpu(pl)) return 0;
    switch (pl->action) {
    case ACT_ATTACK_W:
    case ACT_ATTACK_S:
    case ACT_SHOOT_W:
        return dashCheckSub(pl, 1);
    case ACT_SHOOT_S0:
        // Another ACT_SHOOT_S0 is not a cancel of itself. Callers must go by the return value,
        // since dashCheckSub may have written pl->request even when this gives 0.
        return dashCheckSub(pl, 1) && pl->request != ACT_SHOOT_S0 ? 1 : 0;
    case ACT_ABA:
        // Only at a complete standstill is the full set of dash checks open; with speed left on
        // either axis the case falls through and accepts ACT_DASH_T alone.
        if (pl->speedX == 0.0f && pl->speedY == 0.0f) return dashCheckSub(pl, 0);
        [[fallthrough]];
    case ACT_DATTACK_W:
    case ACT_DATTACK_S:
        return dashCheckSub(pl, 0) && pl->request == ACT_DASH_T ? 1 : 0;
    case ACT_CATCH:
        return dashCheckSub(pl, 0) && pl->request == ACT_NCHARGE ? 1 : 0;
    default:
        return dashCheckSub(pl, 0);
    }
}

void getNextAction(PL_DATA* pl) {
    // Set before dashCheckSub, which reads pl->action: the finished action must not block a
    // charge, dash or catch that follows it.
    pl->action = ACT_NEUTRAL;
    if (isCpu(pl)) return;
    if (dashCheckSub(pl, 0)) return;
    const int16_t* keep = plActionKeep[plsubSideOf(pl)];
    int n = -1;
    // The lowest index holding a value of 26 or more wins; smaller values are passed over and do
    // not become requests here.
    for (int i = 0; i < ACTION_KEEP_NUM; ++i) {
        if (keep[i] >= 26) {
            n = i;
            break;
        }
    }
    if (n < 0) return;
    pl->request = uint16_t(keep[n]);
    // Starts the history at entry i and shortens the length by i, so check46 stays inside the
    // array. This relies on plActionKeep and keyHistory using the same index for the same moment.
    auto reversalAt = [pl](int i) {
        return pl->keyHistory && check46(pl->keyHistory + i, pl->cmdExtra, KEY_HISTORY_NUM - i) != 0;
    };
    switch (keep[n]) {
    case ACT_DUMMY:
        if (reversalAt(n)) pl->request = ACT_DASH_T;
        break;
    case ACT_ATTACK_W:
    case ACT_ATTACK_S: {
        const int16_t partner = keep[n] == ACT_ATTACK_W ? ACT_ATTACK_S : ACT_ATTACK_W;
        // The two buttons of a pair may be up to two entries apart. With ACT_ATTACK_W at 1 and
        // ACT_ATTACK_S at 3, n is 1 and i = 3 finds the partner, turning the weak attack into
        // ACT_DUMMY, or ACT_DASH_T if the history from 3 matches.
        for (int i = n; i <= n + 2 && i < ACTION_KEEP_NUM; ++i) {
            if (keep[i] == partner) {
                pl->request = reversalAt(i) ? ACT_DASH_T : ACT_DUMMY;
                break;
            }
            // Guard pairs only with the weak attack. Whichever partner has the lower index
            // decides, as both branches end the search.
            if (keep[n] == ACT_ATTACK_W && keep[i] == ACT_GUARD) {
                pl->request = ACT_CATCH;
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}
