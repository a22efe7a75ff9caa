// Brond's rocket fist and its follow-ups: the second strike that hooks the
// opponent, the pull and the pile driver, the second fist on the wire boost,
// and the catch of the returning fist.
#include "effect/Effect.h"
#include "fighters/brond/brondCommands.h"
#include "fighters/brond/brondScript.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/anim/Accmain.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plctrl.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/actions/brondActions.h"
#include "state/think.h"

namespace {

constexpr int kBoostCost = BROND_BOOST_ARM_COST;  // the fist, each follow-up that fires again, the pull
constexpr float kPileReach = 1250.0f;  // the pull ends in the pile driver this close
constexpr int kArmPart = 7;            // the part-index entry of his other arm, and the pile driver's muzzle
constexpr int16_t kPilePart = 25;
// The CPU's choice of follow-up (its think record).
constexpr int8_t kCpuSecondStrike = 2;
constexpr int8_t kCpuWireBoost = 1;

int32_t phaseOf(const FA_REF& fist) {
    const FA_DATA* fa = fist.get();
    return fa ? fa->priv[1] : 0;
}

// Enters a follow-up: not guarding, no barrier, the request, standing still,
// facing the opponent at once with expression 1.
void enter(PL_DATA* pl) {
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
}

// A lever roll of at least five steps in the key history.
bool rolled(const PL_DATA* pl) { return pl->keyHistory && check236(pl->keyHistory, pl->cmdExtra, 1) > 4; }

// His other arm is shown (the fist on the wire leaves with it).
bool armShown(const PL_DATA* pl) {
    const MT_DATA* mt = pl->motion;
    return mt && (mt->mtd[mt->change[kArmPart]].flag & MT_LINK);
}

struct Fist {
    int step = 0;   // 0 before payment, 1 paid, 2 fired, 3 second strike ordered
    int presses = 0;  // frames with a new attack press
};

void secondStrike(FA_REF& fist, Fist& f) {
    if (FA_DATA* fa = fist.get()) {
        fa->cue = BOOST_CUE_SECOND_STRIKE;
        fa->atkKind = DAM_PILE;  // hooked on the wire
        fa->power = -220;
    }
    f.step = 3;
}

}  // namespace

void boost0(PL_DATA* pl) {
    FA_REF fist = launchMove(pl, MV_BOOST_ARM_MOTHER, DAM_BLOW4, 220);
    if (!fist) return;
    holdSlot(pl, fist.get());
    enter(pl);
    LAUNCH_STATE st;
    Fist f;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (phaseOf(fist) == BOOST_PHASE_DONE) {
            pl->request = BROND_BOOST_CATCH;
            return;
        }
        const int flags = launchKeyFlags(pl);
        switch (f.step) {
        case 0:
            if (launchPay(pl, st, kBoostCost)) f.step = 1;
            break;
        case 1:
            if (flags & MTK_RELEASE) {
                if (FA_DATA* fa = fist.get()) fa->cue = BOOST_CUE_RIGHT_ARM;
                f.step = 2;
            }
            break;
        case 2: {
            if (f.presses != 0 || phaseOf(fist) != BOOST_PHASE_OUT) break;
            const bool gauge = pl->gauge >= kBoostCost;
            if ((flags & MTK_CUE40) && gauge && pl->request == ACT_ATTACK_S && rolled(pl)) {
                secondStrike(fist, f);
                break;
            }
            if ((flags & MTK_CUE80) && gauge && pl->request == ACT_ATTACK_W && armShown(pl) && rolled(pl)) {
                pl->request = BROND_WIRE_BOOST;
                return;
            }
            // The CPU chooses its follow-up beforehand.
            if (pl->controller == 1 && pl->think && gauge) {
                const int8_t choice = pl->think->followUp;
                if ((flags & MTK_CUE40) && choice == kCpuSecondStrike) {
                    secondStrike(fist, f);
                    break;
                }
                if ((flags & MTK_CUE80) && choice == kCpuWireBoost) {
                    pl->request = BROND_WIRE_BOOST;
                    return;
                }
            }
            break;
        }
        case 3: {
            const FA_DATA* fa = fist.get();
            if (fa && fa->priv[0] == BOOST_MOTHER_ARMED && fa->priv[1] == BOOST_PHASE_BACK) {
                pl->request = BROND_PILE_PULL;
                return;
            }
            break;
        }
        default: break;
        }
        // A press of either attack button from the start forfeits the follow-ups.
        if (pl->padTrig & (PAD_WEAK | PAD_STRONG)) ++f.presses;
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

void boost1(PL_DATA* pl) { launchPlayMotion(pl); }

void pile0(PL_DATA* pl) {
    pl->gauge = int16_t(pl->gauge - kBoostCost);
    enter(pl);
    const FA_REF fist = takeHeldRef(pl, MV_BOOST_ARM_MOTHER);
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (plDistance() < kPileReach) {
            pl->request = BROND_PILE_DRIVER;
            return;
        }
        if (phaseOf(fist) == BOOST_PHASE_DONE) {
            pl->request = BROND_BOOST_CATCH;
            return;
        }
        // The opponent no longer hangs on the wire.
        const PL_DATA* opp = pl->opponent;
        if (!opp || (opp->damKind & ~1) != DAM_PILE) break;
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

void pile1(PL_DATA* pl) {
    const int side = pl->side & 1;
    launchEnter(pl, kPilePart);
    pl->status &= ~PL_ST_CONNECTED;
    pl->atkKind = DAM_PILE_BLOW;
    pl->power = 380;
    pl->attackRadius = 300;
    faceAnimInit(pl, 1);
    accBrondFlag[side] |= ACC_BROND_SLIDER_A_START;
    const FA_REF fist = takeHeldRef(pl, MV_BOOST_ARM_MOTHER);
    bool struck = false;
    for (;;) {
        plRotateY(pl, 0);
        plRotateX(pl, 0);
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!struck && (launchKeyFlags(pl) & MTK_ATTACK)) {
            struck = true;
            if (FA_DATA* fa = fist.get()) fa->cue = BOOST_CUE_PILE_DRIVER;
            float at[3];
            faPartPosition(pl, kArmPart, at);
            searchCartridge(side, at[0], at[1]);
            if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[2], side, 0)) {
                e->pos[0] = at[0];
                e->pos[1] = at[1];
                e->pos[2] = at[2];
                e->scaleX = e->scaleY = 3.84f;
                e->rot = 90.0f;
            }
        }
        if (!launchAnimate(pl)) break;
    }
    accBrondFlag[side] |= ACC_BROND_SLIDER_A_END;
    getNextAction(pl);
}

void wboost0(PL_DATA* pl) {
    const FA_REF first = takeHeldRef(pl, MV_BOOST_ARM_MOTHER);
    const FA_REF second = launchMove(pl, MV_BOOST_ARM_MOTHER, DAM_BLOW4, 180);
    if (!second) return;
    pl->gauge = int16_t(pl->gauge - kBoostCost);
    enter(pl);
    // The first fist learns of the second at once and of its release at the cue.
    const auto tell = [&](int32_t what) {
        if (int32_t* word = boostArmLaunchWord(first.get())) *word = what;
    };
    tell(BOOST_HOLD_OTHER_ARM);
    bool released = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!released && (launchKeyFlags(pl) & MTK_RELEASE)) {
            if (FA_DATA* fa = second.get()) fa->cue = BOOST_CUE_LEFT_ARM;
            tell(BOOST_HOLD_RELEASED);
            released = true;
        }
        if (phaseOf(first) == BOOST_PHASE_DONE) {
            holdSlot(pl, second.get());
            pl->request = BROND_WIRE_BOOST_WAIT;
            return;
        }
        if (!launchAnimate(pl)) return;  // ends without a request
    }
}

void wboost1(PL_DATA* pl) {
    enter(pl);
    const FA_REF fist = takeHeldRef(pl, MV_BOOST_ARM_MOTHER);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (phaseOf(fist) == BOOST_PHASE_DONE) {
            pl->request = BROND_WIRE_BOOST_CATCH;
            return;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
