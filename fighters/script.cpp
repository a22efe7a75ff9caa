// The main loop of the fighter scripts, shared by all thirteen fighters until
// their own scripts land.
#include "fighters/fighters.h"

#include "player/Accmain.h"
#include "player/mtctrl.h"
#include "player/plact.h"
#include "player/pldam.h"
#include "runtime/Tssvc.h"

namespace {

void attackValues(PL_DATA* pl, int16_t power, uint16_t kind, int16_t part) {
    pl->power = power;
    pl->atkKind = kind;
    pl->attackPart = part;
}

// The damage kind of each fighter's catch (the throw it leads to).
constexpr uint16_t kCatchKind[FIGHTER_NUM] = {219, 220, 216, 213, 201, 211, 212, 218, 214, 216, 217, 215, 209};

// Stand-in hand-pose lists {left, right} of the entrance and of the win and lose
// poses (hand model 1 open, 2 blade), each pair taken at a key flagged 0x40.
constexpr uint8_t kStartHands[] = {1, 1, 2, 2, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kPoseHands[] = {2, 1, HAND_LIST_END, HAND_LIST_END};

}  // namespace

void fighterAction(PL_DATA* pl) {
    pl->cancelCount = (pl->status & PL_ST_NO_CANCEL) ? 4 : 0;
    if (pl->status & PL_ST_HIT) {
        plDamage(pl);
        return;
    }
    const uint16_t r = pl->request;
    if (r >= ACTION_NUM) {
        // Nothing runs for a request above the last action; wait for the next one
        // rather than asking again within the same frame.
        TSNextProcess(1);
        return;
    }
    if (!(pl->status & PL_ST_KEEP_MOTION)) MTSetAnim(pl->motion, (*motTblP[pl->fighter])[r]);
    switch (r) {
    case ACT_START0:
    case ACT_START1:
        start(pl, kStartHands);
        break;
    case ACT_TALK0:
    case ACT_TALK1:
        if (pl->fighter == FT_RAVO)
            neutral(pl);
        else
            talk(pl, 0, 0);
        break;
    case ACT_WON0:
    case ACT_WON1:
    case ACT_WON2:
    case ACT_LOST0:
    case ACT_LOST1:
    case ACT_WONS:
    case ACT_LOSTS:
        wl_demo(pl, kPoseHands);
        break;
    case ACT_MOVE_R:
    case ACT_MOVE_L:
    case ACT_MOVE_U:
    case ACT_MOVE_D:
    case ACT_MOVE_RU:
    case ACT_MOVE_RD:
    case ACT_MOVE_LU:
    case ACT_MOVE_LD:
        move(pl);
        break;
    case ACT_DASH:
        dash(pl);
        break;
    case ACT_DASH_T:
        dash_t(pl);
        break;
    case ACT_QDASH:
        qDash(pl);
        break;
    case ACT_QDASH_T:
        qDash_t(pl);
        break;
    case ACT_GUARD:
        guard(pl);
        break;
    case ACT_BGUARD:
        guard_b(pl);
        break;
    case ACT_NCHARGE:
        charge(pl);
        break;
    case ACT_HCHARGE:
        h_charge(pl);
        break;
    case ACT_ATTACK_W:
    case ACT_DATTACK_W:
        attackValues(pl, 60, 0, 8);
        attack_w(pl);
        break;
    case ACT_ATTACK_S:
    case ACT_DATTACK_S:
        attackValues(pl, 120, 8, 11);
        attack_s(pl, 10, 8);
        break;
    case ACT_COMBO_A1:
    case ACT_COMBO_A2:
    case ACT_COMBO_A3:
    case ACT_COMBO_B1:
    case ACT_COMBO_B2:
    case ACT_COMBO_B3:
    case ACT_COMBO_C1:
    case ACT_COMBO_C2:
    case ACT_COMBO_C3:
        // Each chain: a weak step, a strong step, a finisher that knocks away.
        if ((r - ACT_COMBO_A1) % 3 == 0) {
            attackValues(pl, 60, 0, 8);
            combo(pl, 2, 11);
        } else if ((r - ACT_COMBO_A1) % 3 == 1) {
            attackValues(pl, 90, 8, 11);
            combo(pl, 10, 8);
        } else {
            attackValues(pl, 120, 8, 11);
            combo(pl, 22, 11);
        }
        break;
    case ACT_SHOOT_W:
        attackValues(pl, 100, 0, 8);
        shoot_w(pl, pl->fighter == FT_TAMURON ? 40 : 0);  // Tamuron throws his talisman
        break;
    case ACT_CATCH:
        attackValues(pl, 0, kCatchKind[pl->fighter < FIGHTER_NUM ? pl->fighter : 0], 8);
        catch_(pl);
        break;
    case ACT_ABA:
        attackValues(pl, 180, 14, 11);
        aba(pl);
        break;
    case ACT_REVERSAL0:
    case ACT_REVERSAL1:
        attackValues(pl, 120, 0, 11);
        pl->param[0] = r == ACT_REVERSAL0 ? 0 : 1;
        reversal(pl);
        break;
    case ACT_WAIT:
    case ACT_DUMMY:
        dummy(pl);
        break;
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1:
    case ACT_THROW0:
    case ACT_THROW1:
        plPlayAction(pl);
        break;
    default:
        if (r >= ACT_SPECIAL1 && r <= ACT_SPECIAL20)
            plPlayAction(pl);
        else
            neutral(pl);
        break;
    }
}

void fighterMainLoop(PL_DATA* pl) {
    // Snap into the first pose of the current request before any motion runs.
    const uint16_t r = pl->request < ACTION_NUM ? pl->request : 0;
    MTSetAngle(pl->motion, (*motTblP[pl->fighter])[r]);
    for (;;) fighterAction(pl);
}

void ravo(PL_DATA* pl) { fighterMainLoop(pl); }
void solen(PL_DATA* pl) { fighterMainLoop(pl); }
void dorak(PL_DATA* pl) { fighterMainLoop(pl); }
void tamuron(PL_DATA* pl) {
    accTamuronFlag[pl->side & 1] = 0;
    fighterMainLoop(pl);
}
void vorlash(PL_DATA* pl) { fighterMainLoop(pl); }
void lirel(PL_DATA* pl) { fighterMainLoop(pl); }
void ondrei(PL_DATA* pl) { fighterMainLoop(pl); }
void zhal(PL_DATA* pl) { fighterMainLoop(pl); }
void brond(PL_DATA* pl) {
    accBrondFlag[pl->side & 1] = 0;
    fighterMainLoop(pl);
}
void ikarumi(PL_DATA* pl) { fighterMainLoop(pl); }
void nessa(PL_DATA* pl) { fighterMainLoop(pl); }
void fenro(PL_DATA* pl) { fighterMainLoop(pl); }
void ylvane(PL_DATA* pl) { fighterMainLoop(pl); }

const FIGHTER_FUNC funcTable[FIGHTER_NUM] = {
    ravo, solen, dorak, tamuron, vorlash, lirel, ondrei, zhal, brond, ikarumi, nessa, fenro, ylvane,
};

void searchCartridge(float, float) {}
