// The CPU opponent's launches of special moves and shots: it requests the move's
// action as the fighter core would after recognising the command, then plays the
// move's lever and buttons while it runs.
#include "ai/Think.h"
#include "player/plsub.h"
#include "player/state/records.h"

const int16_t buttonHoldTime[13] = {30, 30, 30, 30, 30, 30, 60, 30, 30, 120, 30, 30, 30};

namespace {

bool beingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }

// The head every launch shares: the move (26 and 27 stand for the two shots) in
// range, the gauge, the originating action, and the start of the action as the
// caller names it (queued for the running attack's cancel point while a combo
// asks for its finisher). `wait`: the start waits for NEUTRAL too.
uint8_t launchHead(PL_DATA* p, int16_t action, bool wait) {
    const int16_t n = action == ACT_ATTACK_W || action == ACT_ATTACK_S ? int16_t(action + 13) : action;
    if (n < ACT_SHOOT_W || n > ACT_SPECIAL20) return 0;
    if (kirelaGageCheck(p, n) == 0) return 2;
    setNextAction(p, n);
    const uint16_t a = uint16_t(action);
    uint8_t r;
    if (p->think->comboLink == 0)
        r = wait ? setNewActionW(p, a) : setNewAction(p, a);
    else
        r = wait ? setNewActionWsp(p, a) : setNewActionSp(p, a);
    return r == 0 ? 0 : 1;
}

}  // namespace

uint8_t setSpecialAttack(PL_DATA* p, int16_t action) {
    p->think->label = "SPECIAL(NORMAL)";
    const uint8_t h = launchHead(p, action, true);
    if (h != 1) return h;
    p->padLevel = 0;
    p->originAction = 0;
    p->think->pendingAction = 0;
    return 1;
}

uint8_t setSpecialAttackJ(PL_DATA* p, int16_t action) {
    p->think->label = "SPECIAL(CONTROL)";
    p->padLevel = 0;
    const uint8_t h = launchHead(p, action, false);
    if (h != 1) return h;
    while (p->action != ACT_NEUTRAL) {
        const PL_DATA* e = p->opponent;
        const int a = vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY);
        const int f = p->rotY & 0xFFF;
        const int cw = a - f + (a < f ? 4096 : 0);
        const int ccw = 4096 - cw;
        if (cw == ccw)
            p->padLevel = 0;
        else
            p->padLevel = uint16_t(joyData[angleOctant((cw < ccw ? f + 512 : f - 512) & 0xFFF)]);
        p->request = ACT_NEUTRAL;
        thinkBreath(p);
        if (beingHit(p)) {
            p->padLevel = 0;
            return 3;
        }
    }
    p->padLevel = 0;
    return 1;
}
