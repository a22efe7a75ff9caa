// Damage, guard and barrier (see pldam.h): plDamage, the entry of every hit,
// which decides what the hit becomes; the damage arithmetic (addDamage, chip
// damage shaveDamage); the three guard reactions; and the helpers the reaction
// units share (the end of pldam.h). The hit reactions and wall impacts are
// plreact.cpp, being thrown plthrow.cpp, the holds of special moves
// pldamhold.cpp.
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


// The common head of fighter records and special-move slots.
static_assert(offsetof(PL_DATA, status) == offsetof(FA_DATA, status));
static_assert(offsetof(PL_DATA, side) == offsetof(FA_DATA, cls));
static_assert(offsetof(PL_DATA, fighter) == offsetof(FA_DATA, move));
static_assert(offsetof(PL_DATA, request) == offsetof(FA_DATA, cue));
static_assert(offsetof(PL_DATA, action) == offsetof(FA_DATA, counter));
static_assert(offsetof(PL_DATA, atkKind) == offsetof(FA_DATA, atkKind));
static_assert(offsetof(PL_DATA, targetType) == offsetof(FA_DATA, targetType));

namespace {

constexpr float kTurnToRad = 6.2831853f / 4096.0f;
constexpr float kPldamDegPerUnit = 0.087890625f;  // 360 / 4096

// Body target and close-attack mask of each side.
constexpr uint32_t kPldamBodyTarget[2] = {1, 2};
constexpr uint32_t kBodyAttack[2] = {0x802a02, 0x401501};

constexpr uint32_t kGuardBits = PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION | PL_ST_BURST | PL_ST_BURST_FIRST;

template <class T>
T readHead(const void* record, std::size_t offset) {
    T v;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

bool isFighterRecord(const void* p) { return p == &pl1data || p == &pl2data; }

bool kindIn(uint16_t k, std::initializer_list<int> kinds) {
    for (int v : kinds)
        if (k == v) return true;
    return false;
}

void restoreBody(PL_DATA* pl) {
    pl->targetType = kPldamBodyTarget[damSide(pl)];
    pl->attackMask = kBodyAttack[damSide(pl)];
}

// A hit from the front lies more than a quarter turn either way from the facing.
bool fromBehind(uint16_t aim, uint16_t facing) {
    const int d = std::abs(int(aim) - int(facing));
    return !(d > 1024 && d < 3072);
}

}  // namespace

// ---- shared by the reaction units -----------------------------------------------------

DAM_ATTACKER damAttacker(const DAMAGE_INFO* info) {
    DAM_ATTACKER a{};
    if (!info || !info->attacker) return a;
    const void* p = info->attacker;
    a.status = readHead<uint32_t>(p, offsetof(PL_DATA, status));
    a.cls = readHead<uint16_t>(p, offsetof(PL_DATA, side));
    a.number = readHead<uint16_t>(p, offsetof(PL_DATA, fighter));
    a.word4 = readHead<uint16_t>(p, offsetof(PL_DATA, action));
    a.atkKind = readHead<uint16_t>(p, offsetof(PL_DATA, atkKind));
    a.targetType = readHead<uint32_t>(p, offsetof(PL_DATA, targetType));
    if (isFighterRecord(p))
        a.fighter = static_cast<PL_DATA*>(info->attacker);
    else
        a.slot = static_cast<FA_DATA*>(info->attacker);
    return a;
}

int damSide(const PL_DATA* pl) { return pl->side & 1; }

int damStepMotion(PL_DATA* pl) { return pl->motion ? MTChangeAnim(pl->motion, 1) : 0; }

int damKeyFlags(const PL_DATA* pl) { return pl->motion ? MTKeyFlags(pl->motion) : 0; }

void damCommonEnd(PL_DATA* pl) {
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    damZeroCombo(pl);
    getNextAction(pl);
}

void damStartMotion(PL_DATA* pl, const MOT_ANIM* list) {
    if (!pl->motion || !list) return;
    MTSetAnim(pl->motion, list);
    MTSetAngle(pl->motion, list);
}

void damSpeedAlong(PL_DATA* pl, float s, uint16_t direction) {
    const float t = float(direction) * kTurnToRad;
    pl->speedX = -s * std::cos(t);
    pl->speedY = s * std::sin(t);
}

void damWakeUp(PL_DATA* pl, int weak, int strong) {
    if ((weak >= 6 || strong >= 6) && pl->gauge >= 250)
        pl->request = weak > strong ? ACT_REVERSAL0 : ACT_REVERSAL1;
    else
        getNextAction(pl);
}

void damCountPresses(const PL_DATA* pl, int& weak, int& strong) {
    if (pl->padTrig & PAD_WEAK) ++weak;
    if (pl->padTrig & PAD_STRONG) ++strong;
}

void damRollTowardSide(PL_DATA* pl) {
    int r = pl->rotZ;
    if (r < 1024)
        r = r + 32 > 1024 ? 1024 : r + 32;
    else if (r > 3072)
        r = r - 32 < 3072 ? 3072 : r - 32;
    pl->rotZ = uint16_t(r % 4096);
}

void damRollTowardHalf(PL_DATA* pl) {
    if (pl->rotZ < 2048)
        pl->rotZ = uint16_t(pl->rotZ + 32 > 2048 ? 2048 : pl->rotZ + 32);
    else if (pl->rotZ > 2048)
        pl->rotZ = uint16_t(pl->rotZ - 32 < 2048 ? 2048 : pl->rotZ - 32);
}

bool damPairIn(uint16_t kind, std::initializer_list<int> pairs) {
    for (int v : pairs)
        if ((kind & ~1) == v) return true;
    return false;
}

int16_t damBodyRadius(const PL_DATA* pl) { return plSizeTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0]; }

void damZeroCombo(PL_DATA* pl) {
    pl->damKind = 0;
    pl->comboHits = 0;
    pl->damageTotal = 0;
    pl->scaledHits = 0;
}

void damZeroAccel(PL_DATA* pl) { pl->accelX = pl->accelY = pl->accelZ = 0.0f; }

void damContactEffect(const DAMAGE_INFO* info, int row, float scale, float rot) {
    if (!info) return;
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[row], 2, EFF_TIME_STOP | EFF_TIME_SLOW);
    if (!e) return;
    e->pos[0] = info->x;
    e->pos[1] = info->y;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = scale;
    e->rot = rot;
}

// ---- damage ---------------------------------------------------------------------------

namespace {

// `p` off the vital, onto the gauge cap and the combo's damage total.
void takeDamage(PL_DATA* pl, int32_t p) {
    pl->gaugeCap = int16_t(pl->gaugeCap + p);
    pl->damageTotal = int16_t(pl->damageTotal + p);
    pl->vital = int16_t(pl->vital - p);
}

// The knock-out: no longer a target, the vital at -1, the gauge cap full, and the
// voice unless `silent`.
void knockOut(PL_DATA* pl, int16_t silent) {
    pl->status |= PL_ST_KO | PL_ST_UNTARGET;
    pl->vital = -1;
    pl->gaugeCap = 2000;
    if (!silent) plSound(pl, VOICE_KO);
}

}  // namespace

int addDamage(PL_DATA* pl, int16_t power, int16_t silent) {
    if (playFlag != 1 || (pl->status & PL_ST_KO) || pl->vital < 0) return 0;
    int32_t p = power;
    // Counter hit: a hit during a quick dash, or early in a dash attack, marks the
    // whole combo.
    if (pl->status & PL_ST_COUNTER) {
        p += p / 5;
    } else if (pl->action == ACT_QDASH ||
               ((pl->action == ACT_DATTACK_W || pl->action == ACT_DATTACK_S) && pl->actionFrames < 12)) {
        pl->status |= PL_ST_COUNTER;
        p += p / 5;
    }
    if (damPairIn(pl->damKind, {DAM_MAGNET, DAM_CANNON, DAM_BUBBLE, DAM_PRISON, DAM_HEAT})) pl->status |= PL_ST_SOFT_SCALE;
    if (p <= 0) return 0;
    const int32_t bonus = pl->opponent ? pl->opponent->attackBonus : 0;
    if (bonus != 0) p += p * bonus / 1000;
    for (int i = 0; i < pl->scaledHits; ++i) {
        if (pl->status & PL_ST_SOFT_SCALE) {
            p -= p * 2 / 10;
            pl->status &= ~PL_ST_SOFT_SCALE;
        } else {
            p -= p * 3 / 10;
        }
    }
    takeDamage(pl, p);
    if (pl->vital < 0) {
        // Hits inside multi-hit moves and throws leave the fighter standing at 0.
        if (damPairIn(pl->damKind, {DAM_CARRY, DAM_CAPTURE, DAM_BIND, DAM_BUTCHER, DAM_ROSARY, DAM_PUSH1, DAM_PUSH2,
                                 DAM_PUSH3, DAM_CARRY2, DAM_CARRIED_FLINCH, DAM_FLIGHT, DAM_CARRIED_FLINCH1,
                                 DAM_CARRIED_FLINCH2, DAM_CARRIED_FLINCH3, DAM_CHAIN_LINKS}) ||
            kindIn(pl->damKind, {DAM_THROW_VORLASH, DAM_THROW_WALL_SIDE, DAM_THROW_WALL_SIDE2, DAM_THROW_ZHAL,
                                 DAM_THROW_NEGATIVE})) {
            if (pl->opponent) pl->opponent->status |= PL_ST_UNTARGET;
            pl->vital = 0;
            pl->gaugeCap = 2000;
            return 0;
        }
        knockOut(pl, silent);
        return 1;
    }
    return 0;
}

int shaveDamage(PL_DATA* pl, const DAMAGE_INFO* info, int16_t silent) {
    const DAM_ATTACKER a = damAttacker(info);
    const int32_t p = info ? info->power : 0;
    if (a.cls < 3 || p == 0 || playFlag != 1 || (pl->status & PL_ST_KO) || pl->vital < 0) return 0;
    if (p < 0) {
        const int32_t h = -p / 2;
        if (h > 2000 - pl->gaugeCap) {
            pl->gaugeCap = 2000;
            pl->vital = 0;
            return 1;
        }
        takeDamage(pl, h);
        return 0;
    }
    takeDamage(pl, p / 2);
    if (pl->vital < 0) {
        knockOut(pl, silent);
        return 1;
    }
    return 0;
}

// ---- the guard reactions --------------------------------------------------------------

void setGuardEffect0(const DAMAGE_INFO* info) { damContactEffect(info, 9, 0.96f, 0.0f); }

void setGuardEffect1(const DAMAGE_INFO* info) {
    damContactEffect(info, 8, 3.2f, info ? float(info->direction) * kPldamDegPerUnit : 0.0f);
}

namespace {

// Solen's ice shell turns his guard into the guard-reaction target.
void shellTarget(PL_DATA* pl) {
    if (pl->fighter == FT_SOLEN && pl->effectTimer > 0 && plMoveHooks().shellUp(damSide(pl)))
        pl->targetType = damSide(pl) == 0 ? 0x400 : 0x800;
}

// Guard and special guard: `special` pushes harder and stops at a wall.
int guardPush(PL_DATA* pl, const DAMAGE_INFO* info, bool special) {
    const uint16_t f = pl->fighter < FIGHTER_NUM ? pl->fighter : 0;
    damStartMotion(pl, special ? motSGTbl[f] : motNGTbl[f]);
    if (special)
        setGuardEffect1(info);
    else
        setGuardEffect0(info);
    soundOnSE(SE_GUARD);
    shellTarget(pl);
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE);
    pl->action = ACT_NEUTRAL;
    pl->posZ = 0.0f;
    pl->rotY = uint16_t((pl->aimDir + 2048) & 0xfff);
    pl->rotZ = 0;
    damSpeedAlong(pl, special ? 90.0f : 25.0f, pl->aimDir);
    pl->speedZ = 0.0f;
    damZeroAccel(pl);
    damZeroCombo(pl);  // a guard ends the opponent's combo
    if (special) pl->knockback = 50;
    plRotateX(pl, 1);
    faceAnimInit(pl, 0);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return 0;
        if (special && checkWallHit(pl, 1)) return 1;
        if (!damStepMotion(pl)) break;
    }
    pl->damKind = 0;
    getNextAction(pl);
    return 0;
}

}  // namespace

void guardNormal(PL_DATA* pl, const DAMAGE_INFO* info) { guardPush(pl, info, false); }

int guardSpecial(PL_DATA* pl, const DAMAGE_INFO* info) { return guardPush(pl, info, true); }

void guardBarrier(PL_DATA* pl, const DAMAGE_INFO* info) {
    const int side = damSide(pl);
    int allowed;
    if (!(pl->status & PL_ST_KEEP_MOTION)) {
        damStartMotion(pl, motNGTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0]);
        allowed = 9999;
    } else {
        allowed = 23;  // the barrier-guard action holds its own motion
    }
    setGuardEffect1(info);
    soundOnSE(SE_BARRIER_GUARD);
    shellTarget(pl);
    pl->status &= ~(PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE | PL_ST_CONNECTED);
    pl->action = ACT_NEUTRAL;
    pl->posZ = 0.0f;
    pl->rotZ = 0;
    const DAM_ATTACKER a = damAttacker(info);
    // The wake-up attack pushes the barrier twice as hard.
    damSpeedAlong(pl, a.cls > 2 && a.number == MV_WAKE_UP_ATTACK ? 50.0f : 25.0f, pl->aimDir);
    pl->speedZ = 0.0f;
    damZeroAccel(pl);
    pl->atkKind = DAM_BARRIER;  // the barrier's body attack
    damZeroCombo(pl);
    pl->power = 0;
    plRotateX(pl, 1);
    faceAnimInit(pl, 0);

    int recoil = 0, coolDown = 0;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (pl->status & PL_ST_HELD) break;
        if (coolDown > 0 && --coolDown == 0) pl->status &= ~PL_ST_CONNECTED;
        if (!timeStop || pl->fighter == FT_ZHAL) {
            if (recoil > 0) --recoil;
            if (coolDown == 0 && (pl->status & PL_ST_CONNECTED) && pl->opponent) {
                // The barrier's body attack touched the opponent: bounce back.
                const float t = std::atan2(pl->opponent->posY - pl->posY, pl->opponent->posX - pl->posX);
                pl->speedX = -30.0f * std::cos(t);
                pl->speedY = -30.0f * std::sin(t);
                recoil = 20;
                coolDown = 10;
            }
        }
        --allowed;
        const int running = damStepMotion(pl);
        if (!((running && allowed > 0) || recoil > 0)) break;
    }
    pl->damKind = 0;
    if (pl->request == ACT_GUARD) {
        pl->request = ACT_BGUARD;  // guard held: the barrier stays up
    } else {
        pl->status &= ~(PL_ST_KEEP_MOTION | PL_ST_BURST | PL_ST_BURST_FIRST);
        getNextAction(pl);
    }
    pl->attackMask = kBodyAttack[side];
}

// ---- plDamage -------------------------------------------------------------------------

int32_t plDamage(PL_DATA* pl) {
    // 1. The hit result, copied: the hit check reuses its buffers at its next
    // pass, and the reactions run for many frames.
    const DAMAGE_INFO* found = getDamInfo(pl->targetId);
    if (!found) {
        // Nothing to take: drop the mark, or the script would ask again at once.
        pl->status &= ~PL_ST_HIT;
        return 0;
    }
    const DAMAGE_INFO hit = *found;
    const DAMAGE_INFO* info = &hit;
    pl->targetId = -1;
    const int side = damSide(pl);
    const DAM_ATTACKER atk = damAttacker(info);

    // 2. During a time stop everyone but Zhal loses guard and barrier.
    if (pl->fighter != FT_ZHAL && timeStop) pl->status &= ~kGuardBits;

    // 3. The body comes back.
    pl->status &= ~(PL_ST_HIT | PL_ST_UNTARGET | PL_ST_STOP_UNTARGET);
    restoreBody(pl);
    pl->bodyRadius = damBodyRadius(pl);
    pl->knockback = 0;
    pl->rotZ = 0;
    autoRotateFlag = 1;
    wallCrashFlag[side] = 0;

    // 4. Kind and direction.
    pl->damKind = atk.atkKind;
    pl->aimDir = info->direction;
    const bool behind = fromBehind(pl->aimDir, pl->rotY);

    const bool autoAction = pl->action < ACT_DASH ||
                            ((pl->action == ACT_NCHARGE || pl->action == ACT_HCHARGE) && pl->request == ACT_NEUTRAL);
    const bool autoMode = pl->controller == 0 && !timeStop && pl->ctrlMode == 1 && pl->barrierStock > 0;

    int chain = 0;
    bool react = false;
    if (pl->damKind >= DAM_THROW) {
        // 5. A throw; shaken off when the victim was attacking or the thrower is hit.
        const PL_DATA* thrower = pl->opponent;
        if ((pl->status & PL_ST_BODY_ATTACK) ||
            (thrower && (thrower->status & (PL_ST_HIT | PL_ST_BEING_HIT))))
            pl->damKind = DAM_THROW_FLICK;
        pl->status &= ~PL_ST_BODY_ATTACK;
        addDamage(pl, 0, 0);  // deals nothing, but may set the counter mark
        chain = thrActionSelect(pl, info);
    } else if (((pl->status & PL_ST_GUARD) && !(pl->status & PL_ST_BARRIER) && !behind) ||
               (autoMode && !(pl->status & (PL_ST_GUARD | PL_ST_BARRIER | PL_ST_BEING_HIT)) && atk.cls < 3 &&
                autoAction)) {
        // 6. Guard.
        if (!(pl->status & PL_ST_GUARD) && playFlag == 1) {
            pl->status |= PL_ST_GUARD;
            --pl->barrierStock;
        }
        if (shaveDamage(pl, info, 0) == 1) {
            // The guard broke.
            if (pl->status & PL_ST_KO) pl->damKind = DAM_KO;
            pl->status &= ~kGuardBits;
            react = true;
        } else if (atk.cls == 3) {
            chain = guardSpecial(pl, info);
            if (!chain) return 0;
        } else {
            guardNormal(pl, info);
            return 0;
        }
    } else if (((pl->status & PL_ST_BARRIER) && !(pl->status & PL_ST_GUARD) && atk.word4 != ACT_ABA) ||
               (autoMode && !(pl->status & (PL_ST_BARRIER | PL_ST_BEING_HIT)) && pl->gauge != 0 && atk.cls > 2 &&
                autoAction)) {
        // 7. Barrier.
        if (!(pl->status & PL_ST_BARRIER) && playFlag == 1) {
            pl->status |= PL_ST_BARRIER;
            --pl->barrierStock;
            TSCreateProcess(PROC_EF_BARRIER, 4096, 0, pl);
        }
        guardBarrier(pl, info);
        return 0;
    } else {
        // 8. The hit lands.
        pl->status &= ~(kGuardBits | PL_ST_BODY_ATTACK);
        if (addDamage(pl, info->power, 0) == 1) pl->damKind = DAM_KO;
        react = true;
    }

    if (react) {
        // 9. Face the attacker; a hit from behind plays the back reaction.
        pl->rotY = pl->aimDir;
        if (behind)
            ++pl->damKind;
        else
            pl->rotY = uint16_t((pl->aimDir + 2048) & 0xfff);
        // 10. Gauge from being hit.
        const uint16_t k = pl->damKind;
        if ((pl->fighter == FT_IKARUMI || !darknessFlag) && pl->gauge < 1000 &&
            ((k >= 6 && k <= 17) || (k >= 52 && k <= 55)))
            pl->gauge = int16_t(pl->gauge + 100 > 1000 ? 1000 : pl->gauge + 100);
        chain = damActionSelect(pl, info);
    }

    if (chain) {
        // 11. The wall impacts, each naming the next.
        restoreBody(pl);
        if (!(pl->status & (PL_ST_KO | PL_ST_REACTION))) {
            pl->status |= PL_ST_REACTION;
            pl->damKind = DAM_WALL_BOUNCE;  // the first wall a fighter meets bounces it off
        }
        if (fromBehind(pl->aimDir, pl->rotY)) ++pl->damKind;
        while (damActionSelect(pl, nullptr)) {
        }
    }

    // 12. The counter mark lasts as long as the combo.
    if (!(pl->status & PL_ST_HIT)) pl->status &= ~PL_ST_COUNTER;
    return 0;
}
