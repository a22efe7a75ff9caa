// Being thrown: the reactions of a fighter caught by a throw (the throw kinds,
// DAM_THROW and above, the thrower's atkKind).
//
// The thrower plays its own throw script; the victim, in its own process, plays
// the reaction of the throw's kind in step with the cues the thrower leaves in
// the two records: the victim's actionFrames word (a phase number for Vorlash's
// catch and wall throw), the thrower's own actionFrames word (0 when the throw
// starts, then a phase number) and the victim's motion key flags. The victim is
// carried, pinned to a part of the thrower's model (parts 8, 10 and 11; its own
// part 1), lifted, shaken or slammed, and takes the throw's damage at fixed
// moments.
//
// The thrower is the victim's opponent record. A reaction ends with its motion,
// when the thrower is hit (the stop test, after the frame), when a new hit lands
// on the victim (the throw effects' attacks strike the thrown target type) or at
// a wall.
#include <cstddef>
#include <cstdint>

#include "VXLlib/Exproduc.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "state/actions/vorlashActions.h"
#include "player/Hitcheck.h"
#include "player/anim/facectrl.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"

namespace {

// Process types started here.

// Model parts the throws use (the same numbers in every fighter's model).
constexpr int kPartVictim = 1;
constexpr int kPartHand8 = 8;
constexpr int kPartHand10 = 10;
constexpr int kPartHand11 = 11;

// A knocked-out victim of Ikarumi's catch flies on after its motion until it
// meets a wall; 240 frames cross the arena many times at 80 a frame.
constexpr int kKoFlightFrames = 240;

struct Offset2 {
    float x, y;
};

// Where the thrower's hand holds each victim (by the victim's fighter number), in
// the thrower's model frame.
constexpr Offset2 dorakOffsetTbl[FIGHTER_NUM] = {
    {-69, -87}, {-64, -85}, {-70, -74}, {-61, -37}, {-104, -77}, {-49, -45}, {-80.5f, -65.9f},
    {-53, -87}, {-118, -120}, {-75, -63}, {-45, -39}, {-75, -61}, {-67, -63},
};
constexpr Offset2 meteoOffsetTbl[FIGHTER_NUM] = {
    {-49, -104}, {-44, -81}, {-50, -64}, {-44, -39}, {-60, -95}, {-46, -30}, {-66.5f, -52.9f},
    {-38, -82}, {-60, -122}, {-33, -90}, {-43, -35}, {-59, -82}, {-50, -39},
};
constexpr Offset2 ikarumiOffsetTbl[FIGHTER_NUM] = {
    {-73, -112}, {-60, -102}, {-64, -86}, {-78, -74}, {-85, -106}, {-47, -58}, {-73.5f, -77.9f},
    {-70, -97}, {-101, -158}, {-62, -111}, {-44, -58}, {-67, -98}, {-53, -90},
};
constexpr float ikarumiOffsetTbl2[FIGHTER_NUM] = {-55, -67, -29, -17, -49, -10, -21, -61, -100, -54, -10, -41, -33};

// The routine of each throw kind, from DAM_THROW_FLICK on.
enum Routine : uint8_t { R_FLICK, R_VORLASH, R_BUTCHER, R_WALL, R_YLVANE, R_DORAK, R_LIREL, R_BROND,
                         R_IKARUMI, R_NESSA, R_ZHAL, R_NEGATIVE };
constexpr Routine kRoutine[MOT_DT_NUM] = {
    R_FLICK,   R_VORLASH, R_BUTCHER, R_BUTCHER, R_WALL,    R_WALL,    R_WALL,  R_WALL,
    R_WALL,    R_YLVANE,  R_DORAK,   R_LIREL,   R_YLVANE,  R_YLVANE,  R_BROND, R_YLVANE,
    R_IKARUMI, R_NESSA,   R_ZHAL,    R_DORAK,   R_YLVANE,  R_NEGATIVE,
};

std::size_t victimRow(const PL_DATA* pl) { return pl->fighter < FIGHTER_NUM ? pl->fighter : 0; }

uint32_t bodyTarget(const PL_DATA* pl) { return damSide(pl) == 0 ? 1u : 2u; }

// The thrower's cue word.
int throwerCue(const PL_DATA* pl) { return pl->opponent ? pl->opponent->actionFrames : 0; }

int16_t throwerPower(const PL_DATA* pl) { return pl->opponent ? pl->opponent->power : 0; }

// The stop test: the thrower is hit (or gone), so the reaction ends after this
// frame.
bool stopTest(const PL_DATA* pl) { return !pl->opponent || (pl->opponent->status & PL_ST_BEING_HIT); }

// The world position of a model part (the record's position without a model).
void partPos(const PL_DATA* pl, int part, float* out) {
    if (pl->motion) {
        for (int k = 0; k < 3; ++k) out[k] = pl->motion->pos[part][k];
    } else {
        out[0] = pl->posX;
        out[1] = pl->posY;
        out[2] = pl->posZ;
    }
}

// The victim placed at the thrower's part plus the turned offset (x, y, 0).
void pinAt(PL_DATA* pl, const PL_DATA* thr, int part, float ox, float oy) {
    const float o[3] = {ox, oy, 0.0f};
    float r[3], p[3];
    plOffsetToWorld(thr, o, r);
    partPos(thr, part, p);
    pl->posX = p[0] + r[0];
    pl->posY = p[1] + r[1];
    pl->posZ = p[2] + r[2];
}

void zeroSpeeds(PL_DATA* pl) {
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
}

// What every routine but the flick does first.
void commonStart(PL_DATA* pl, bool actionSpeed) {
    pl->status &= ~(PL_ST_PUSH_X | PL_ST_PUSH_Y);
    pl->posZ = 0.0f;
    pl->rotZ = 0;
    zeroSpeeds(pl);
    if (actionSpeed) pl->actSpeedX = pl->actSpeedY = 0.0f;
    faceAnimInit(pl, 2);
}

// The common thrown ending.
void thrownEnd(PL_DATA* pl) {
    pl->posZ = 0.0f;
    damCommonEnd(pl);
}

uint16_t turn12(int a) { return uint16_t(a & 0xfff); }

// The direction from point a to point b in the fight plane, or in x and z when the
// victim's pitch is level (0 or above 3584).
uint16_t facingTo(const PL_DATA* pl, const float* a, const float* b) {
    const bool level = pl->rotX == 0 || pl->rotX > 3584;
    return turn12(level ? vecAcchi2Kocchi(a[0], a[2], b[0], b[2]) : vecAcchi2Kocchi(a[0], a[1], b[0], b[1]));
}

// Plays the running motion with a per-frame positioning step before the move;
// 0 on a new hit, 1 when the motion ended or the stop test fired.
template <class F>
int playThrown(PL_DATA* pl, F&& position) {
    for (int frame = 0;; ++frame) {
        const bool stop = stopTest(pl);
        position(frame);
        plMove(pl);
        if (plPutObj(pl)) return 0;
        if (!damStepMotion(pl) || stop) return 1;
    }
}

}  // namespace

// ---- the routines ---------------------------------------------------------------------

void thrFlick(PL_DATA* pl, const DAMAGE_INFO* info) {
    setBarrierEffect(info);
    pl->status &= ~PL_ST_NO_CLAMP;
    pl->posZ = 0.0f;
    pl->rotZ = 0;
    damSpeedAlong(pl, 50.0f, pl->aimDir);
    pl->speedZ = 0.0f;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
    pl->comboHits = 0;
    pl->damageTotal = 0;
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!damStepMotion(pl)) break;
    }
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    pl->damKind = 0;
    getNextAction(pl);
}

int thrVorlash(PL_DATA* pl) {
    PL_DATA* thr = pl->opponent;
    commonStart(pl, false);
    pl->actionFrames = 0;  // the thrower's script writes the phase here
    plRotateX(pl, 1);
    int hits = 0;
    int lastFlags = 0;
    for (;;) {
        const int phase = pl->actionFrames;
        if (phase == 0 && thr) {
            // Carried at the thrower's hand, at most 30 a frame on each axis.
            const float o[3] = {-160.0f, 40.0f, 0.0f};
            float r[3], p[3];
            plOffsetToWorld(thr, o, r);
            partPos(thr, kPartHand8, p);
            auto limit = [](float d) { return d < -30.0f ? -30.0f : (d > 30.0f ? 30.0f : d); };
            pl->speedX = limit(p[0] + r[0] - pl->posX);
            pl->speedY = limit(p[1] + r[1] - pl->posY);
            pl->speedZ = limit(p[2] + r[2] - pl->posZ);
        } else if (phase == 1 || phase == 2) {
            // Thrown up (1) or down (2) into the wall.
            const bool up = phase == 1;
            pl->status &= ~PL_ST_NO_CLAMP;
            pl->speedX = 0.0f;
            pl->speedY = up ? 90.0f : -90.0f;
            pl->aimDir = up ? 1024 : 3072;
            pl->knockback = 9999;
            plRotateY2(pl, up ? 3072 : 1023);
            plRotateX2(pl, 3072);
            if ((pl->status & PL_ST_WALL_Y) && (up ? pl->posY > 0.0f : pl->posY < 0.0f)) {
                pl->damKind = 0;  // the wall blow may knock out
                addDamage(pl, int16_t(throwerPower(pl) / 4), 0);
                checkWallHit(pl, 1);
                hitComboSet(pl);
                return 1;
            }
        }
        // A blow at every change of the motion's key flags.
        const int flags = damKeyFlags(pl);
        if (flags != 0 && flags != lastFlags) {
            lastFlags = flags;
            addDamage(pl, int16_t(throwerPower(pl) / 4), 0);
            hitComboSet(pl);
            plSound(pl, VOICE_THROWN + hits);
            if (thr) plSound(thr, hits < 2 ? 38 : 39);
            ++hits;
        }
        plMove(pl);
        plRotateY(pl, 0);
        plRotateX(pl, 0);
        if (plPutObj(pl)) return 0;
        const bool stop = stopTest(pl);
        if (!damStepMotion(pl) || stop) break;
    }
    thrownEnd(pl);
    return 0;
}

int thrButcher(PL_DATA* pl) {
    PL_DATA* thr = pl->opponent;
    commonStart(pl, false);
    const std::size_t row = victimRow(pl);
    for (;;) {
        const bool stop = stopTest(pl);
        const int cue = throwerCue(pl);
        if (cue == 1 && pl->damKind == DAM_THROW_BUTCHER && thr) {
            // The second stage, once: a cue word that keeps counting (a thrower
            // gone on to other actions) cannot restart it again and again.
            pl->damKind = DAM_THROW_BUTCHER2;
            thr->actionFrames = 0;
            return -1;
        }
        if ((cue == 0 || cue == 1) && thr) {
            pinAt(pl, thr, kPartHand11, meteoOffsetTbl[row].x, meteoOffsetTbl[row].y);
            plRotateY2(pl, turn12(thr->rotY + 2048));
            pl->rotX = thr->rotX;
        } else if (cue == 2) {
            pl->status &= ~PL_ST_NO_CLAMP;
            pl->speedX = 0.0f;
            pl->speedY = -90.0f;
            pl->aimDir = 3072;
            pl->knockback = 9999;
            plRotateY2(pl, 1024);
            plRotateX2(pl, 3072);
            if (checkWallHit(pl, 1)) {  // straight down: only the floor
                pl->speedX = pl->speedY = pl->speedZ = 0.0f;
                return 1;
            }
        }
        plMove(pl);
        if (plPutObj(pl)) return 0;
        if (!damStepMotion(pl) || stop) break;
    }
    thrownEnd(pl);
    return 0;
}

namespace {

// Slammed against the wall the thrower's new action names: the blow, the
// flash on that face, thunder, sparks and the wall's sound.
void thrWallSlam(PL_DATA* pl, PL_DATA* thr, uint16_t a, int side) {
    int face = -1;
    float rot[3] = {0.0f, 0.0f, 0.0f};
    if (a == VORLASH_WALL_DRAG_UP || a == VORLASH_WALL_DRAG_DOWN) {
        pl->damKind = a == VORLASH_WALL_DRAG_UP ? DAM_THROW_WALL_SIDE : DAM_THROW_WALL_SIDE2;
        if (pl->posX < 0.0f) {
            pl->param[3] = 2;
            face = 1;
        } else {
            pl->param[3] = 3;
            face = 3;
            rot[2] = 180.0f;
        }
        impactCameraDir = 1;
    } else if (a == VORLASH_WALL_THROW_UP) {
        pl->damKind = DAM_THROW_WALL_CEILING;
        pl->param[3] = 0;
        face = 4;
        rot[2] = 270.0f;
        impactCameraDir = 0;
    } else if (a == VORLASH_WALL_THROW_DOWN) {
        pl->damKind = DAM_THROW_WALL_FLOOR;
        pl->param[3] = 1;
        face = 5;
        rot[2] = 90.0f;
        impactCameraDir = 0;
    }
    if (face >= 0) {
        setFlashSurface(face, side);
        const float at[3] = {pl->posX, pl->posY, pl->posZ};
        initEmissonThunder(damSide(thr), at, rot, nullptr, 0);
        impactCameraFlag = 4;
    }
    const int ko = addDamage(pl, int16_t(throwerPower(pl) / 2), 1);
    hitComboSet(pl);
    if (!ko && !(pl->status & PL_ST_KO)) plSound(pl, VOICE_HIT);
    TSCreateProcess(PROC_EF_KEKKAI_HIT2, 4096, 0, pl);
    float v1[3];
    partPos(pl, kPartVictim, v1);
    DAMAGE_INFO spark{};
    spark.attacker = thr;
    spark.x = v1[0];
    spark.y = v1[1];
    setHitEffect1(pl, &spark);
    soundOnSE(SE_WALL_HIT);
}

// Carried: the victim's part 1 held 50 units along the y axis of the
// thrower's part 11; dragged along a side wall, sparks where he scrapes it.
void thrWallCarry(PL_DATA* pl, PL_DATA* thr, int& sparkFrames) {
    float v1[3], t11[3];
    partPos(pl, kPartVictim, v1);
    partPos(thr, kPartHand11, t11);
    float axis[3] = {0.0f, 0.0f, 0.0f};
    if (thr->motion)
        for (int k = 0; k < 3; ++k) axis[k] = thr->motion->matrix[kPartHand11][4 + k];
    NgrVect_normal(axis);
    pl->posX += t11[0] - v1[0] + 50.0f * axis[0];
    pl->posY += t11[1] - v1[1] + 50.0f * axis[1];
    pl->posZ += t11[2] - v1[2] + 50.0f * axis[2];
    plRotateY2(pl, turn12(thr->rotY + 2048));
    plRotateX2(pl, thr->rotX);
    // Dragged along a side wall: sparks where the victim scrapes it.
    if ((pl->damKind == DAM_THROW_WALL_SIDE || pl->damKind == DAM_THROW_WALL_SIDE2) && thr->speedY != 0.0f) {
        if (sparkFrames == 0) TSCreateProcess(PROC_EF_SWALL, 4096, 0, pl);
        if (sparkFrames % 4 == 0) {
            EFF_WORK* e = effectSet(nullptr, &vorlashEffectInfo[13], damSide(thr), EFF_TIME_STOP | EFF_TIME_SLOW);
            if (e) {
                e->pos[0] = pl->posX < 0.0f ? -kekkaiWidth / 2.0f : kekkaiWidth / 2.0f;
                e->pos[1] = v1[1];
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = 3.2f;
                e->rot = pl->posX < 0.0f ? 270.0f : 90.0f;
            }
        }
        if (sparkFrames % 8 == 0) plSound(thr, 49);
        ++sparkFrames;
    }
}

}  // namespace

int thrWall(PL_DATA* pl) {
    PL_DATA* thr = pl->opponent;
    const int side = damSide(pl);
    commonStart(pl, false);
    pl->actionFrames = 0;  // the thrower's script writes the phase here
    const uint16_t startAction = thr ? thr->action : 0;
    int weak = 0, strong = 0;
    bool released = false, dropped = false;
    int sparkFrames = 0;
    for (;;) {
        const int phase = pl->actionFrames;
        if (phase == 0 && thr) {
            const uint16_t a = thr->action;
            if (a != startAction && a > VORLASH_WALL_CARRY) {
                thrWallSlam(pl, thr, a, side);
                return -1;
            }
            thrWallCarry(pl, thr, sparkFrames);
        } else if (phase == 1) {
            // Let go at a side wall: sliding down it.
            if (!released) {
                released = true;
                if (pl->status & PL_ST_KO) {
                    pl->rotY = turn12(pl->rotY + 2048);
                    pl->damKind = DAM_KO_SIDE_BACK;
                    pl->aimDir = turn12(pl->rotY - 2048);
                    plSound(pl, VOICE_KO);
                    return 1;
                }
                pl->status |= PL_ST_UNTARGET;
                pl->posZ = 0.0f;
                pl->speedX = pl->posX < 0.0f ? 8.0f : -8.0f;
                pl->speedY = -0.5f;
                pl->accelY = -0.5f;
                awayFlag = 0;
            }
            damRollTowardHalf(pl);
            damCountPresses(pl, weak, strong);
        } else if (phase == 2) {
            // Dropped to the floor.
            if (!dropped) {
                dropped = true;
                if (pl->status & PL_ST_KO) plSound(pl, VOICE_KO);
                pl->status |= PL_ST_UNTARGET;
                pl->status &= ~PL_ST_NO_CLAMP;
                pl->posY += 4.0f;
                pl->posZ = 0.0f;
                pl->speedX = pl->posX < 0.0f ? 8.0f : -8.0f;
                pl->speedY = -0.5f;
                pl->accelY = -0.5f;
                pl->bodyRadius = 45;
                awayFlag = 0;
            }
            damRollTowardSide(pl);
            if (pl->posY < 0.0f && (pl->status & PL_ST_WALL_Y)) {
                if (pl->status & PL_ST_KO) {
                    pl->damKind = DAM_KO_SIDE_FLOOR_BACK;
                } else {
                    pl->damKind = DAM_WALL_SLIDE_FLOOR_BACK;
                    pl->param[1] = weak;
                    pl->param[2] = strong;
                }
                pl->aimDir = turn12(pl->rotY - 2048);
                return 1;
            }
            damCountPresses(pl, weak, strong);
        }
        plMove(pl);
        if (plPutObj(pl)) return 0;
        const bool stop = stopTest(pl);
        if (!damStepMotion(pl) || stop) break;
    }
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_UNTARGET | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    pl->posZ = 0.0f;
    pl->accelY = 0.0f;
    pl->bodyRadius = plSizeTbl[victimRow(pl)];
    pl->damKind = 0;
    pl->comboHits = pl->damageTotal = pl->scaledHits = 0;
    damWakeUp(pl, weak, strong);
    return 0;
}

void thrYlvane(PL_DATA* pl, int turn) {
    commonStart(pl, false);
    if (turn) {
        plRotateY(pl, 0);
        plRotateX(pl, 0);
    }
    // The thrower's throw effect moves the victim and strikes it.
    if (playThrown(pl, [](int) {})) thrownEnd(pl);
}

void thrDorak(PL_DATA* pl) {
    const PL_DATA* thr = pl->opponent;
    commonStart(pl, false);
    const std::size_t row = victimRow(pl);
    const float bonus = thr && thr->fighter == FT_RAVO ? 20.0f : 0.0f;
    const int ended = playThrown(pl, [&](int frame) {
        // Held at the hand until the thrower's cue lets go; the first frame waits
        // for the thrower's script to reset its cue.
        if (frame >= 1 && thr && thr->actionFrames == 0)
            pinAt(pl, thr, kPartHand8, dorakOffsetTbl[row].x + bonus, dorakOffsetTbl[row].y);
    });
    if (ended) thrownEnd(pl);
}

void thrLirel(PL_DATA* pl) {
    const PL_DATA* thr = pl->opponent;
    commonStart(pl, false);
    if (pl->fighter == FT_LIREL && (ksRand() & 3) == 0) faceAnimInit(pl, 16);
    float d = plDistance();
    if (d < 350.0f) d = 350.0f;
    for (;;) {
        const bool stop = stopTest(pl);
        plMove(pl);
        if (plPutObj(pl)) return;
        if (thr) {
            // Held at arm's length in front of the thrower, facing it.
            const float o[3] = {-d, 0.0f, 0.0f};
            float r[3];
            plOffsetToWorld(thr, o, r);
            pl->posX = thr->posX + r[0];
            pl->posY = thr->posY + r[1];
            pl->posZ = thr->posZ + r[2];
            const float a[3] = {pl->posX, pl->posY, pl->posZ};
            const float b[3] = {thr->posX, thr->posY, thr->posZ};
            pl->rotY = facingTo(pl, a, b);
        }
        if (!damStepMotion(pl) || stop) break;
    }
    thrownEnd(pl);
}

void thrBrond(PL_DATA* pl) {
    const PL_DATA* thr = pl->opponent;
    commonStart(pl, true);
    const int ended = playThrown(pl, [&](int frame) {
        if (frame < 1 || !thr) return;
        // The victim's part 1 on the thrower's part 11, then turned aside.
        float v1[3], t11[3], r[3];
        partPos(pl, kPartVictim, v1);
        partPos(thr, kPartHand11, t11);
        const float o[3] = {-50.0f, 0.0f, 45.0f};
        plOffsetToWorld(thr, o, r);
        pl->posX += t11[0] - v1[0] + r[0];
        pl->posY += t11[1] - v1[1] + r[1];
        pl->posZ += t11[2] - v1[2] + r[2];
    });
    if (ended) thrownEnd(pl);
}

int thrIkarumi(PL_DATA* pl) {
    PL_DATA* thr = pl->opponent;
    commonStart(pl, true);
    const std::size_t row = victimRow(pl);
    int phase = 0;
    int h = 0;
    int flight = 0;
    for (;;) {
        const bool stop = stopTest(pl);
        plMove(pl);
        if (plPutObj(pl)) return 0;
        switch (phase) {
        case 0:
            if (thr) pinAt(pl, thr, kPartHand8, ikarumiOffsetTbl[row].x, ikarumiOffsetTbl[row].y);
            break;
        case 2:
            if (h == 0) {
                if (addDamage(pl, throwerPower(pl), 1) && thr) thr->status |= PL_ST_UNTARGET;
                hitComboSet(pl);
                plSound(pl, VOICE_HIT);
                if (thr) plSound(thr, 44);
                faceAnimInit(pl, 3);
                h = 1;
            }
            if (thr) {
                float p10[3], p11[3];
                partPos(thr, kPartHand10, p10);
                partPos(thr, kPartHand11, p11);
                pl->posX = p10[0];
                pl->posY = p10[1] + ikarumiOffsetTbl2[row];
                pl->posZ = p10[2];
                pl->rotY = facingTo(pl, p11, p10);
            }
            break;
        case 3: {
            if (h == 1) {
                const uint16_t away = turn12((thr ? thr->rotY : pl->rotY) + 2048);
                if (pl->status & PL_ST_KO) {
                    const float s = 80.0f;
                    damSpeedAlong(pl, s, away);
                    pl->actSpeedX = pl->speedX;
                    pl->actSpeedY = pl->speedY;
                    pl->bodyRadius = 45;
                    plSound(pl, VOICE_KO);
                } else {
                    damSpeedAlong(pl, 104.0f, away);
                }
                pl->status &= ~PL_ST_NO_CLAMP;
                pl->aimDir = away;
                pl->rotZ = 0;
                awayFlag = 0;
                h = 2;
            }
            pl->posZ += pl->posZ < 0.0f ? 1.0f : -1.0f;
            if (checkWallHit(pl, 1)) {
                pl->posZ = 0.0f;
                return 1;
            }
            if (pl->actSpeedX != 0.0f || pl->actSpeedY != 0.0f) {
                pl->speedX = pl->actSpeedX;
                pl->speedY = pl->actSpeedY;
            }
            break;
        }
        default:  // 1: free in the thrower's hands; other cue values: nothing
            break;
        }
        if (phase >= 0 && phase <= 2) phase = throwerCue(pl);
        const int running = damStepMotion(pl);
        if (stop) break;
        if (!running) {
            // A knocked-out victim flies on to a wall, but only once in flight, and
            // not forever.
            if (!(pl->status & PL_ST_KO) || phase != 3 || ++flight > kKoFlightFrames) break;
        }
    }
    thrownEnd(pl);
    awayFlag = 0;
    return 0;
}

void thrNessa(PL_DATA* pl) {
    commonStart(pl, false);
    float a = 8.0f;
    bool growing = false;
    const int ended = playThrown(pl, [&](int frame) {
        // Shaken to and fro, harder and harder once the motion's 0x40 key is reached.
        if (damKeyFlags(pl) & MTK_CUE40) growing = true;
        if (growing) a += 1.0f;
        pl->speedX = (frame & 1) ? a : -a;
    });
    if (ended) thrownEnd(pl);
}

void thrZhal(PL_DATA* pl) {
    commonStart(pl, false);
    bool armed = true;
    const int ended = playThrown(pl, [&](int) {
        // A blow at each 0x40 key; a 0x80 key arms the next.
        const int flags = damKeyFlags(pl);
        if (armed && (flags & MTK_CUE40)) {
            addDamage(pl, throwerPower(pl), 0);
            hitComboSet(pl);
            faceAnimInit(pl, 2);
            armed = false;
        }
        if (flags & MTK_CUE80) armed = true;
    });
    if (ended) thrownEnd(pl);
}

void thrNegative(PL_DATA* pl) {
    PL_DATA* thr = pl->opponent;
    commonStart(pl, true);
    float r = 0.0f;
    const int ended = playThrown(pl, [&](int frame) {
        if (!thr) return;
        const float o[3] = {0.0f, r, 0.0f};
        float d[3];
        plOffsetToWorld(thr, o, d);
        pl->posX += d[0];
        pl->posY += d[1];
        pl->posZ += d[2];
        r += 0.01f;
        if (frame % 4 == 0 && thr->actionFrames != 0) {
            // Drained: the thrower takes the vital the victim loses, never past 1000.
            const int16_t v = pl->vital;
            addDamage(pl, 6, 0);
            const int lost = v - pl->vital;
            thr->vital = int16_t(thr->vital + lost);
            thr->gaugeCap = int16_t(thr->gaugeCap - lost);
            if (thr->vital > 1000) thr->vital = thr->gaugeCap = 1000;
        }
    });
    if (ended) thrownEnd(pl);
}

// ---- thrActionSelect ------------------------------------------------------------------

int thrActionSelect(PL_DATA* pl, const DAMAGE_INFO* info) {
    // The hit result is the caller's: keep a copy for the whole reaction.
    DAMAGE_INFO hit{};
    if (info) hit = *info;
    const DAMAGE_INFO* own = info ? &hit : nullptr;

    soundOnSE(SE_THROWN);
    // A clamp from before the catch says nothing about the walls the throw meets.
    pl->status &= ~(PL_ST_WALL_X | PL_ST_WALL_Y);
    int r = 0;
    for (;;) {
        const int k = int(pl->damKind) - DAM_THROW;
        if (k < 0 || k >= MOT_DT_NUM) {
            // No throw deals this kind: no motion and no reaction.
            pl->status &= ~PL_ST_NO_CLAMP;
            thrownEnd(pl);
            r = 0;
            break;
        }
        if (pl->motion && motDTTbl[std::size_t(k)]) MTSetAnim(pl->motion, motDTTbl[std::size_t(k)]);
        pl->status |= PL_ST_BEING_HIT | PL_ST_NO_CLAMP | PL_ST_REACTION;
        pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_BODY_ATTACK);
        pl->action = ACT_NEUTRAL;
        pl->attackId = -1;
        pl->targetType = damSide(pl) == 0 ? 0x40 : 0x80;  // the thrown target
        if (pl->damKind != DAM_THROW_FLICK) pl->effectTimer = 0;
        switch (kRoutine[k]) {
        case R_FLICK:
            pl->targetType = bodyTarget(pl);
            thrFlick(pl, own);
            r = 0;
            break;
        case R_VORLASH: r = thrVorlash(pl); break;
        case R_BUTCHER:
            pl->status &= ~PL_ST_REACTION;
            r = thrButcher(pl);
            break;
        case R_WALL: r = thrWall(pl); break;
        case R_YLVANE: thrYlvane(pl, 0); r = 0; break;
        case R_DORAK: thrDorak(pl); r = 0; break;
        case R_LIREL: thrLirel(pl); r = 0; break;
        case R_BROND: thrBrond(pl); r = 0; break;
        case R_IKARUMI: r = thrIkarumi(pl); break;
        case R_NESSA: thrNessa(pl); r = 0; break;
        case R_ZHAL: thrZhal(pl); r = 0; break;
        case R_NEGATIVE: thrNegative(pl); r = 0; break;
        }
        if (r >= 0) break;
    }
    pl->status &= ~PL_ST_NO_CLAMP;
    pl->targetType = bodyTarget(pl);
    return r > 0 ? 1 : 0;
}
