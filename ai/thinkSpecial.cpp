// The CPU opponent's routines for the special moves that need more than a launch:
// a follow-up command while the move holds the enemy, a button at the right
// moment while its object is in place, the lever of each phase of the binding
// spell, a precondition on where the move's earlier objects lie, and the escapes
// entered as commands from a damage reaction.
#include <cmath>

#include "ai/Think.h"
#include "ai/brond/brondThink.h"
#include "fighters/fighters.h"
#include "moves/fenro/fenroMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/actions/brondActions.h"
#include "state/actions/fenroActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

// The pad word held in each phase 1..12 of Tamuron's binding spell: a
// five-pointed star with the lever (the second table the inverted star), then
// three button chords.
const uint16_t jyubakuCmd1A[12] = {0x1000, 0xC000, 0x2000, 0x8000, 0x6000, 0x1000, 0x30, 0x90, 0xB0, 0, 0, 0};
const uint16_t jyubakuCmd2A[12] = {0x4000, 0x3000, 0x8000, 0x2000, 0x9000, 0x4000, 0x90, 0x30, 0xB0, 0, 0, 0};

namespace {

bool specialBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }
bool specialEnemyHit(const PL_DATA* p) { return (p->opponent->status & PL_ST_BEING_HIT) != 0; }
void specialRelease(PL_DATA* p) { p->request = ACT_NEUTRAL; }
void specialPress(PL_DATA* p) { p->request = uint16_t(p->originAction); }
void clearWords(PL_DATA* p) { p->padTrig = p->padLevel = 0; }

// The head of a launch for a fixed special (no shot alias).
uint8_t head(PL_DATA* p, int16_t action) { return specialHead(p, action, false); }

// Whether one of p's slots runs `row` within `dist` of the enemy.
bool ownSlotNearEnemy(const PL_DATA* p, int row, float dist) {
    if (!p->slots) return false;
    const PL_DATA* e = p->opponent;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        const FA_DATA& fa = p->slots[i];
        if (fa.status != 0 && fa.move == row && getDistance2D(fa.posX, fa.posY, e->posX, e->posY) < dist) return true;
    }
    return false;
}

// A damage escape: after a random pause, the command `row` with the request
// `button` each frame until the fighter takes `success`; 0 when the round leaves
// the fight or 30 frames pass.
uint8_t escape(PL_DATA* p, int16_t row, uint16_t button, uint16_t success, const char* label, const char* failed) {
    const int pause = (ksRand() * 40) >> 15;
    for (int n = 0; n < pause; ++n) {
        thinkBreath(p);
        if (playFlag != 1) return 0;
    }
    p->think->label = label;
    for (int n = 0; n < 30; ++n) {
        setCommandData(p, row);
        p->request = button;
        thinkBreath(p);
        if (p->action == success) {
            specialRelease(p);
            return 1;
        }
        if (playFlag != 1) {
            p->think->label = failed;
            specialRelease(p);
            return 0;
        }
    }
    specialRelease(p);
    return 0;
}

}  // namespace

// ---- Tamuron -----------------------------------------------------------------------------------

uint8_t jyubakuCommand(PL_DATA* caster, PL_DATA* input, int16_t asVictim) {
    // The spell's slot, held across frames: once freed (or handed to another
    // move) it reads as gone and the input ends.
    FA_REF spell = checkSelectFa(caster, caster->slots, MV_JUBAKUSATSU, nullptr);
    if (!spell) return 0;
    input->padLevel = 0;
    const uint16_t* t = ((ksRand() * 2) >> 15) == 1 ? jyubakuCmd2A : jyubakuCmd1A;
    int limit;
    if (asVictim == 0)
        limit = checkExecuteAction(caster, extendTable) ? 99 : 5 + ((ksRand() * 5) >> 15);
    else
        limit = checkExecuteAction(caster, counterJubakuTable) ? 99 : 3;
    for (;;) {
        const FA_DATA* s = spell;
        if (!s) break;
        const int32_t phase = s->priv[1];
        if (phase > 10) break;
        caster->request = ACT_NEUTRAL;
        // Within the limit the phase's word; beyond it (and before the first
        // phase) nothing is held.
        input->padLevel = phase > 0 && phase <= limit && phase <= 12 ? t[phase - 1] : 0;
        thinkBreath(input);
    }
    input->padLevel = 0;
    return 1;
}

uint8_t setJyuBakuSatsu(PL_DATA* p) {
    const uint8_t h = head(p, TAMURON_JUBAKUSATSU);
    if (h != 1) return h;
    p->think->label = "JYU.BAKU.SATSU";
    const PL_DATA* e = p->opponent;
    do {
        specialRelease(p);
        thinkBreath(p);
        if (specialBeingHit(p)) {
            p->padLevel = 0;
            p->think->pendingAction = 0;
            return 3;
        }
        if (specialEnemyHit(p) && (e->damKind == DAM_BIND || e->damKind == DAM_BIND_BACK)) {
            if (jyubakuCommand(p, p, 0) != 1) {
                p->think->pendingAction = 0;
                return 0;
            }
            break;
        }
    } while (p->action != ACT_NEUTRAL);
    p->think->pendingAction = 0;
    return 1;
}

uint8_t setGoHouKyaku(PL_DATA* p) {
    p->think->label = "Go.Hou.Kyaku";
    if (!ownSlotNearEnemy(p, MV_RENENFU, 1000.0f)) return 0;
    return setSpecialAttack(p, TAMURON_GOHOUJIN) == 1 ? 1 : 0;
}

uint8_t setFugoJyutsu(PL_DATA* p) {
    return escape(p, 6, ACT_DUMMY, TAMURON_FUGOJUTSU, "Fugo Jyutsu", "Fugo Failed");
}

// ---- Dorak -------------------------------------------------------------------------------------

uint8_t setLightningLancer(PL_DATA* p) {
    p->originAction = ACT_ATTACK_W;
    const uint8_t h = head(p, ACT_SPECIAL1);
    if (h != 1) return h;
    p->think->label = "LIGHTNING LANCER";
    // The first lance on frame 53 (at once when the enemy is hit), then every 30
    // frames (10 in an opening fight), three at most.
    int wait = 53, throws = 3;
    const PL_DATA* e = p->opponent;
    do {
        specialRelease(p);
        --wait;
        if ((wait <= 0 || specialEnemyHit(p)) && throws > 0) {
            p->padLevel = uint16_t(normalDashData[angleOctant(vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY))]);
            specialPress(p);
            wait = attractDemoFlag ? 10 : 30;
            --throws;
        }
        thinkBreath(p);
        if (specialBeingHit(p)) {
            p->padLevel = 0;
            p->think->pendingAction = 0;
            p->originAction = 0;
            return 3;
        }
    } while (p->action != ACT_NEUTRAL);
    p->think->pendingAction = 0;
    p->originAction = 0;
    return 1;
}

// ---- Brond -------------------------------------------------------------------------------------

uint8_t setBoostArm(PL_DATA* p) {
    TH_DATA* r = p->think;
    if (checkExecuteAction(p, brondPileTable)) {
        r->label = "DOUBLE-BOOST";
        r->followUp = 1;
    } else if (checkExecuteAction(p, brondPileTable)) {
        r->label = "PILE-BUNKER";
        r->followUp = 2;
    } else {
        r->label = "BOOST-ARM";
        r->followUp = 0;
    }
    if (setSpecialAttack(p, BROND_BOOST_ARM) != 1) return 0;
    r->followUp = 0;
    return 1;
}

// ---- Zhal --------------------------------------------------------------------------------------

uint8_t setSenrituNoFukusen(PL_DATA* p) {
    const int s = p->side & 1;
    const PL_DATA* e = p->opponent;
    // The 1000-unit line his sword move left, in four steps of 250.
    const float p0[2] = {shudderPosX[s], shudderPosY[s]};
    const double rad = (double(shudderVecY[s]) * 0.087890625 - 180.0) * -1.0 * 0.017453279;
    const float vx = 1000.0f * float(std::cos(rad)) / 4.0f, vy = 1000.0f * float(std::sin(rad)) / 4.0f;
    const float ep[2] = {e->posX, e->posY};
    const int32_t k = calcCrossPos(p0, ep, vx, vy);
    if (k < 0 || k > 1024) return 0;
    const float foot[2] = {p0[0] + float(k) * vx / 256.0f, p0[1] + float(k) * vy / 256.0f};
    if (getDist2(foot, ep) < 40000 && setSpecialAttack(p, ZHAL_SHUDDER) == 1) return 1;
    return 0;
}

uint8_t setImashimeCommand(PL_DATA* p) {
    for (int n = 0; n < 30; ++n) {
        setCommandData(p, 3);
        p->request = ACT_DUMMY;
        thinkBreath(p);
        if (p->action == ZHAL_CHAIN_PULL) {
            specialRelease(p);
            clearWords(p);
            return 1;
        }
    }
    specialRelease(p);
    clearWords(p);
    return 0;
}

uint8_t setImashimeNoSenrei(PL_DATA* p, int16_t follow, int16_t aim) {
    const uint8_t h = head(p, ZHAL_CHAIN_SWORD);
    if (h != 1) return h;
    p->think->label = "Imashime No Senrei";
    const PL_DATA* e = p->opponent;
    int i = 0;
    do {
        specialRelease(p);
        if (++i == 10 && aim) {
            setDirectJoy(p, 1, ZHAL_CHAIN_SWORD);
            if (p->padLevel) specialPress(p);
        }
        thinkBreath(p);
        if (specialBeingHit(p)) {
            clearWords(p);
            return 3;
        }
        if (specialEnemyHit(p) && follow && (e->damKind == DAM_CHAIN || e->damKind == DAM_CHAIN_BACK)) {
            if (setImashimeCommand(p) != 1) {
                p->think->pendingAction = 0;
                return 0;
            }
            break;
        }
    } while (p->action != ACT_NEUTRAL);
    p->think->pendingAction = 0;
    return 1;
}

uint8_t setKokuuNoGenei(PL_DATA* p) {
    return escape(p, 8, ACT_ATTACK_W, ZHAL_ILLUSION, "Kokuu No Genei", "Kokuu Failed");
}

uint8_t setDimensionWarp(PL_DATA* p) {
    const uint8_t h = head(p, ACT_SPECIAL1);
    if (h != 1) return h;
    p->think->label = "Jigen No Matataki";
    // The follow-up after 0, 10, .. 90 frames; after 0 it never comes.
    int n = ((ksRand() * 10) >> 15) * 10;
    do {
        thinkBreath(p);
        specialRelease(p);
        clearWords(p);
        if (specialBeingHit(p)) {
            p->think->pendingAction = 0;
            return 3;
        }
        if (--n == 0) {
            p->request = ((ksRand() * 2) >> 15) == 1 ? ACT_ATTACK_W : ACT_ATTACK_S;
            setCommandData(p, 9);
        }
    } while (p->action != ACT_NEUTRAL);
    clearWords(p);
    specialRelease(p);
    p->think->pendingAction = 0;
    return 1;
}

// ---- Fenro -------------------------------------------------------------------------------------

// Fenro's jaws, closed with W or S by where the enemy stands. 2 short of gauge;
// 3 when he is hit, or his action ends while the jaws' slot is still to come;
// 0 when the action ends (the teeth finished as well).
uint8_t setLiquidTeeth(PL_DATA* p) {
    constexpr uint16_t kTeeth = FENRO_LIQUID_TEETH;
    const uint8_t h = head(p, kTeeth);
    if (h != 1) return h;
    p->think->label = "Liquid Teeth";
    const PL_DATA* e = p->opponent;
    // The jaws' slot, held across frames.
    FA_REF jaws;
    for (;;) {
        jaws = checkSelectFa(p, p->slots, MV_LIQUID_TEETH_PARENT, nullptr);
        if (jaws) break;
        // A hit, or the action over before the jaws came.
        if (specialBeingHit(p) || p->action != kTeeth) {
            specialRelease(p);
            return 3;
        }
        thinkBreath(p);
    }
    int i = 0;
    bool fired = false;
    while (p->action == kTeeth) {
        if (++i == 5) {
            setDirectJoy(p, 1, kTeeth);
            specialPress(p);
        } else if (i < 10) {
            specialRelease(p);
        }
        const FA_DATA* s = jaws;
        bool ready = false;
        if (!fired && s && s->cue == TEETH_CUE_FLING) {
            const float sp[2] = {s->posX, s->posY};
            const float ep[2] = {e->posX, e->posY};
            ready = getDist2(sp, ep) < 3240000;
        }
        if (ready) {
            // The enemy ahead of or behind the jaws: W; at either side: S.
            const int d = (vecAcchi2Kocchi(s->posX, s->posY, e->posX, e->posY) - s->rotY) & 0xFFF;
            if (d < 128 || d > 3968 || (d > 1920 && d < 2176)) {
                fired = true;
                p->request = ACT_ATTACK_W;
            } else if ((d > 896 && d < 1152) || (d > 2944 && d < 3200)) {
                fired = true;
                p->request = ACT_ATTACK_S;
            }
        } else if (i > 120) {
            fired = true;
            p->request = ((ksRand() * 10) >> 15) >= 5 ? ACT_ATTACK_S : ACT_ATTACK_W;
        }
        thinkBreath(p);
        if (specialBeingHit(p)) {
            specialRelease(p);
            p->think->pendingAction = 0;
            p->originAction = 0;
            return 3;
        }
    }
    // No success: its caller takes the finished teeth as not performed and goes
    // on to its next choice.
    specialRelease(p);
    p->think->pendingAction = 0;
    p->originAction = 0;
    return 0;
}

// ---- Nessa -------------------------------------------------------------------------------------

uint8_t setEtarnalHarp(PL_DATA* p) {
    p->think->label = "Eternal Harp";
    if (!ownSlotNearEnemy(p, MV_PRELUDE_KEY, 600.0f)) return 0;
    return setSpecialAttack(p, NESSA_BRUTAL_HARP) == 1 ? 1 : 0;
}

// ---- Ylvane ------------------------------------------------------------------------------------

uint8_t setBurstWhip(PL_DATA* p) {
    constexpr uint16_t kWhip = YLVANE_BOMBER;
    const uint8_t h = head(p, kWhip);
    if (h != 1) return h;
    // The lever wanders round her facing, -128..+127 a frame.
    int a = p->rotY & 0xFFF;
    do {
        specialRelease(p);
        a = (a + ((ksRand() * 256) >> 15) - 128) & 0xFFF;
        p->padLevel = p->padTrig = uint16_t(joyData[angleOctant(a)]);
        thinkBreath(p);
        if (specialBeingHit(p)) {
            clearWords(p);
            return 3;
        }
    } while (p->action == kWhip);
    clearWords(p);
    return 1;
}
