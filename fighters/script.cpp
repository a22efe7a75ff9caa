// The main loop of the fighter scripts, shared by all thirteen fighters until
// their own scripts land.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "fighters/ravo/ravoScript.h"

#include "player/anim/Accmain.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

// Until each fighter's own actions land, each of its special actions (40, 41,
// 50..69) launches one of the fighter's own moves in turn: a stand-in pairing,
// not the game's.
struct OwnRows {
    int count;
    uint8_t row[12];
};
constexpr OwnRows kOwnRows[FIGHTER_NUM] = {
    {8, {MV_SPARK_RAIN, MV_FLAME_SHOOT, MV_TRIANGLE_HEAT, MV_BURNING_TRAIL, MV_NOVA_FLARE, MV_NOVA_FLARE_SHOT,
         MV_BURST_END, MV_GOD_PHOENIX}},
    {7, {MV_FREEZIT_SPINE, MV_FREEZIT_LANCE, MV_FREEZIT_LANCE_CHILD, MV_FREEZIT_PRISON, MV_FREEZIT_SPEAR,
         MV_FREEZIT_SHELL, MV_BLIZZARD_TOOTH}},
    {7, {MV_ELEC_TRIGGER, MV_MAGNET_ANCHOR, MV_LIGHTNING_SWORD, MV_EXECUTION_MOTHER, MV_EXECUTION_CHIELD,
         MV_LIGHTNING_LANCER, MV_THUNDER_BREAK}},
    {7, {MV_ONIBIDAMA, MV_RENENFU, MV_GOHOUJIN, MV_KOURAIJYU, MV_KONGOURIN, MV_FUDA, MV_JUBAKUSATSU}},
    {7, {MV_ASTEROID_MOTHER, MV_ASTEROID_BELT, MV_GRAVITY_MOTHER, MV_GRAVITY_INFINITY, MV_METEO_HAMMER,
         MV_GRAVITY_BULLET, MV_METEO_BUTCHER_ROCK}},
    {11, {MV_AIR_CRESCENT, MV_TRI_CRESCENT, MV_TRI_CRESCENT2, MV_MISTRAL_TRAP, MV_SYLPHEED_DANCE, MV_SYLPHEED_STORM,
          MV_VORTEX_STREAM, MV_EARTH_GALE, MV_EARTH_GALE2, MV_SYLPHEED_SLASH, MV_SYLPHEED_SLASH2}},
    {8, {MV_PRISM_REFLECTER, MV_REFLECTER_DASH, MV_SEEKER_RAY, MV_SHINING_ARROW, MV_PRISM_SEAL_MOTHER,
         MV_PRISM_SEAL_CHIELD, MV_ARC_ANGEL, MV_ONDREI_RING}},
    {3, {MV_IMASHIME, MV_DANGEROUS_FRAGRANCE, MV_UNMEI}},
    {9, {MV_STAN_CHOREDER, MV_PLASMA_CANNON, MV_ALL_RANGE_MISSILE, MV_ALL_RANGE_MISSILE2, MV_TOW_MISSILE,
         MV_BOOST_ARM_MOTHER, MV_BOOST_ARM_CHIELD, MV_CRACKER_PARENT, MV_CRACKER_CHILD}},
    {9, {MV_DARKSIDE_SOUL, MV_DAGGERS_SHADOW_PARENT, MV_DAGGERS_SHADOW_CHILD, MV_BLACK_SUN, MV_MIRRORS_COFFIN_MOTHER,
         MV_MIRRORS_COFFIN_CHILD, MV_SHADY_CLOUD, MV_DARK_WEDGE, MV_NEGATIVE_DRAIN}},
    {10, {MV_RABIDLY_CODE, MV_PRELUDE_KEY, MV_DISCODE, MV_SONIC_RHAPSODY, MV_TYRANT_NOISE, MV_SAINT_REQUIEM_PARENT,
          MV_BRUTAL_HARP_PARENT, MV_TINKER_BELL, MV_HOLY_PURGE_MOTHER, MV_HOLY_PURGE_CHILD}},
    {11, {MV_HYDRO_SPIRAL, MV_HYDRO_BLADE, MV_AQUA_GIMLET_MOTHER, MV_AQUA_GIMLET_CHILD, MV_LIQUID_TEETH_PARENT,
          MV_LIQUID_TEETH_CHILD, MV_BUBBLE_MINE, MV_AQUA_SPLASH, MV_SERPENT_PRESS_MOTHER, MV_SERPENT_PRESS_CHILD,
          MV_SERPENT_PRESS_WATER}},
    {11, {MV_SPARK_RAIN, MV_ATOMIC_BURNER, MV_ATOMIC_BURNER2, MV_HYPER_NAPALM, MV_FLARE_BLAST, MV_FLARE_BLAST2,
          MV_FLAME_CHASER, MV_BLAZE_SHOT_MOTHER, MV_BLAZE_SHOT_CHILD, MV_BOMBER_PARENT, MV_BOMBER_CHILD}},
};

int ownRow(int fighter, int action) {
    const OwnRows& r = kOwnRows[fighter < FIGHTER_NUM ? fighter : 0];
    const int i = action >= ACT_SPECIAL1 ? 2 + action - ACT_SPECIAL1 : action - ACT_SHOOT_S0;
    return r.row[i % r.count];
}

void attackValues(PL_DATA* pl, int16_t power, uint16_t kind, int16_t part) {
    pl->power = power;
    pl->atkKind = kind;
    pl->attackPart = part;
}

// The damage kind of each fighter's catch (the throw it leads to; Dorak's is
// Ikarumi's).
constexpr uint16_t kCatchKind[FIGHTER_NUM] = {
    DAM_THROW_RAVO,    DAM_THROW_SOLEN,  DAM_THROW_IKARUMI, DAM_THROW_TAMURON, DAM_THROW_VORLASH,
    DAM_THROW_LIREL,   DAM_THROW_ONDREI, DAM_THROW_ZHAL,    DAM_THROW_BROND,   DAM_THROW_IKARUMI,
    DAM_THROW_NESSA,   DAM_THROW_FENRO,  DAM_THROW_YLVANE,
};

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
        attackValues(pl, 60, DAM_FLINCH1, 8);
        attack_w(pl);
        break;
    case ACT_ATTACK_S:
    case ACT_DATTACK_S:
        attackValues(pl, 120, DAM_BLOW2, 11);
        attack_s(pl, DAM_BLOW3, 8);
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
            attackValues(pl, 60, DAM_FLINCH1, 8);
            combo(pl, DAM_FLINCH2, 11);
        } else if ((r - ACT_COMBO_A1) % 3 == 1) {
            attackValues(pl, 90, DAM_BLOW2, 11);
            combo(pl, DAM_BLOW3, 8);
        } else {
            attackValues(pl, 120, DAM_BLOW2, 11);
            combo(pl, DAM_WALL_CEILING, 11);
        }
        break;
    case ACT_SHOOT_W:
        attackValues(pl, 100, DAM_FLINCH1, 8);
        // Tamuron throws his talisman as his normal shot.
        shoot_w(pl, pl->fighter == FT_TAMURON ? MV_FUDA : MV_NORMAL_SHOT);
        break;
    case ACT_CATCH:
        attackValues(pl, 0, kCatchKind[pl->fighter < FIGHTER_NUM ? pl->fighter : 0], 8);
        catch_(pl);
        break;
    case ACT_ABA:
        attackValues(pl, 180, DAM_BLOW5, 11);
        aba(pl);
        break;
    case ACT_REVERSAL0:
    case ACT_REVERSAL1:
        attackValues(pl, 120, DAM_FLINCH1, 11);
        pl->param[0] = r == ACT_REVERSAL0 ? 0 : 1;
        reversal(pl);
        break;
    case ACT_WAIT:
    case ACT_DUMMY:
        dummy(pl);
        break;
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1:
        if (pl->fighter == FT_RAVO)
            flame1(pl);
        else
            specialAction(pl, ownRow(pl->fighter, r), commandGauge(pl->fighter, r));
        break;
    case ACT_THROW0:
    case ACT_THROW1:
        plPlayAction(pl);
        break;
    default:
        if (r >= ACT_SPECIAL1 && r <= ACT_SPECIAL20)
            specialAction(pl, ownRow(pl->fighter, r), commandGauge(pl->fighter, r));
        else
            neutral(pl);
        break;
    }
}

void specialAction(PL_DATA* pl, int row, int cost) {
    // The shot launchers (40, 41) fall back to the normal shot short of gauge;
    // the others were offered only with enough of it.
    const bool shotLauncher = pl->request == ACT_SHOOT_S0 || pl->request == ACT_SHOOT_S1;
    if (shotLauncher && !launchGaugeOk(pl, cost)) return;
    const FA_REF move = launchMove(pl, row, DAM_BLOW4, pl->power);
    if (!move) return;
    launchEnter(pl, pl->attackPart);
    pl->status &= ~PL_ST_KEEP_MOTION;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
    pl->speedZ = 0.0f;
    pl->status &= ~PL_ST_SPEED_TAKEN;
    LAUNCH_STATE st;
    uint16_t cue = 0;
    for (;;) {
        plRotateY(pl, 0);
        plRotateX(pl, 0);
        if (!launchFrame(pl)) return;
        // A command made during the first four frames may still cancel the special
        // (and it costs nothing then); cues come only once it is paid for.
        if (st.phase == 0) {
            if (launchPay(pl, st, cost) && pl->gauge < 0) pl->gauge = 0;
        } else {
            const int flags = pl->motion ? MTKeyFlags(pl->motion) : 0;
            uint16_t next = cue;
            if ((flags & MTK_RELEASE) && next < 1) next = 1;
            if ((flags & MTK_CUE80) && next < 2) next = 2;
            if ((flags & MTK_CUE100) && next < 3) next = 3;
            if ((flags & MTK_CUE200) && next < 4) next = 4;
            if (next != cue) {
                cue = next;
                if (FA_DATA* s = move.get()) s->cue = cue;
            }
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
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

void fightersReset() {
    shudderPosX[0] = 400.0f;
    shudderPosX[1] = -400.0f;
    shudderPosY[0] = shudderPosY[1] = 0.0f;
    lirelSdXpos1[0] = lirelSdXpos1[1] = 0.0f;
    lirelSdYpos1[0] = lirelSdYpos1[1] = 0.0f;
    shudderVecY[0] = 0;
    shudderVecY[1] = 2048;
}
