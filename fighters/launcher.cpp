// The launchers' protocol (launcher.h).
#include "fighters/launcher.h"

#include "player/anim/facectrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

uint32_t launchTargetType(int side) { return side ? 0x20 : 0x10; }

uint32_t launchAttackMask(int side, bool shotsToo) {
    if (shotsToo) return side ? 0x54014 : 0xa8028;
    return side ? 0x51115 : 0xa222a;
}

FA_DATA* launchMove(PL_DATA* pl, int row, int atkKind, int power, bool shotsToo) {
    FA_DATA* fa = searchFA(pl->slots);
    if (!fa) {
        pl->request = uint16_t(pl->originAction);
        return nullptr;
    }
    const int side = pl->side & 1;
    fa->status = FA_ST_USED;
    fa->cue = 0;
    fa->move = uint16_t(row);
    fa->atkKind = uint16_t(atkKind);
    fa->power = int16_t(power);
    fa->targetType = launchTargetType(side);
    fa->attackMask = launchAttackMask(side, shotsToo);
    fa->ownerTag = uint16_t(PROC_P1_SHOT + side);
    if (!TSCreateProcess(fa->ownerTag, 4096, 0, fa)) {
        fa->status = 0;
        pl->request = uint16_t(pl->originAction);
        pl->status |= PL_ST_SPECIAL_REFUSED;
        return nullptr;
    }
    return fa;
}

bool launchGaugeOk(PL_DATA* pl, int cost) {
    if (pl->gauge >= cost) return true;
    pl->status |= PL_ST_SPECIAL_REFUSED;
    pl->request = ACT_SHOOT_W;
    return false;
}

void launchEnter(PL_DATA* pl, int16_t attackPart) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->attackPart = attackPart;
}

bool launchFrame(PL_DATA* pl) {
    plMove(pl);
    if (plPutObj(pl)) return false;
    if (dashCheck(pl)) return false;
    return true;
}

bool launchPay(PL_DATA* pl, LAUNCH_STATE& st, int cost) {
    if (st.phase != 0 || pl->cancelCount <= 3) return false;
    pl->gauge = int16_t(pl->gauge - cost);
    st.phase = 1;
    return true;
}

void launchReaim(PL_DATA* pl, LAUNCH_STATE& st, int maxTurn) {
    if (st.aimed || pl->request != uint16_t(pl->originAction)) return;
    setShootVec(pl, maxTurn);
    st.aimed = true;
}

void holdSlot(PL_DATA* pl, FA_DATA* fa) {
    pl->heldSlot = fa;
    pl->heldSerial = fa ? fa->serial : 0;
}

FA_DATA* takeHeldSlot(const PL_DATA* pl, int row) {
    FA_DATA* fa = pl->heldSlot;
    if (!fa || fa->status == 0 || fa->serial != pl->heldSerial || fa->move != row) return nullptr;
    return fa;
}
