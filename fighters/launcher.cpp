// The launchers' protocol (launcher.h).
#include "fighters/launcher.h"

#include "effect/Effect.h"
#include "player/Hitcheck.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace {

// Fills a slot found by the slot search for the move `row` and makes its shot
// process; false (the slot free again) when no process can be made.
bool fillAndStart(PL_DATA* pl, FA_DATA* fa, int row, int atkKind, int power, uint16_t cue, bool shotsToo) {
    const int side = pl->side & 1;
    // The whole slot is filled before the process is made, since the process is handed this slot
    // as its argument. If no process can be made, only the status is cleared; the other fields
    // stay as written until the next fill.
    fa->status = FA_ST_USED;
    fa->cue = cue;
    fa->move = uint16_t(row);
    fa->atkKind = uint16_t(atkKind);
    fa->power = int16_t(power);
    fa->targetType = launchTargetType(side);
    fa->attackMask = launchAttackMask(side, shotsToo);
    // The tag doubles as the process type given to TSCreateProcess: side 0 gives PROC_P1_SHOT,
    // side 1 the value after it.
    fa->ownerTag = uint16_t(PROC_P1_SHOT + side);
    if (!TSCreateProcess(fa->ownerTag, 4096, 0, fa)) {
        fa->status = 0;
        return false;
    }
    return true;
}

}  // namespace

FA_DATA* launchMove(PL_DATA* pl, int row, int atkKind, int power, bool shotsToo) {
    FA_DATA* fa = searchFA(pl->slots);
    if (!fa) {
        pl->request = uint16_t(pl->originAction);
        return nullptr;
    }
    if (!fillAndStart(pl, fa, row, atkKind, power, 0, shotsToo)) {
        pl->request = uint16_t(pl->originAction);
        // The refused bit is set by hand here because a slot was found; the search raises it only
        // when there is none.
        pl->status |= PL_ST_SPECIAL_REFUSED;
        return nullptr;
    }
    return fa;
}

bool launchGaugeOk(PL_DATA* pl, int cost) {
    // A gauge equal to the cost passes. This runs before a slot is taken, so a refusal has no
    // process to undo.
    if (pl->gauge >= cost) return true;
    pl->status |= PL_ST_SPECIAL_REFUSED;
    pl->request = ACT_SHOOT_W;
    return false;
}

void launchEnter(PL_DATA* pl, int16_t attackPart) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
    // Callers enter only after launchMove has succeeded, because a failed launch rewrites the
    // request, and that value would become the current action here.
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->attackPart = attackPart;
}

bool launchFrame(PL_DATA* pl) {
    plMove(pl);
    // The hit is tested before the cancel, so a frame that brings both ends the launcher as a hit
    // and dashCheck is not called.
    if (plPutObj(pl)) return false;
    if (dashCheck(pl)) return false;
    return true;
}

bool launchPay(PL_DATA* pl, LAUNCH_STATE& st, int cost) {
    // The phase test keeps the cost from being taken twice. The first paying frame is the one on
    // which cancelCount reads 4 or more.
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

// ---- the pieces of the protocol ------------------------------------------------------

void launchFace(PL_DATA* pl, int maxTurn) {
    plRotateY(pl, 1);
    if (maxTurn > 0) setShootVec(pl, maxTurn);
    plRotateX(pl, 1);
}

void launchStart(PL_DATA* pl, int16_t attackPart, int maxTurn) {
    launchEnter(pl, attackPart);
    launchFace(pl, maxTurn);
    faceAnimInit(pl, 1);
}

int launchKeyFlags(const PL_DATA* pl) { return pl->motion ? MTKeyFlags(pl->motion) : 0; }

// Without a motion this is false, so a loop that ends on it still runs one frame of movement and
// plPutObj before it stops.
bool launchAnimate(PL_DATA* pl) { return pl->motion && MTChangeAnim(pl->motion, 1) != 0; }

uint16_t launchCues(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& move, const LAUNCH_CUE* cues, int n) {
    // Phase 1 looks at cues[0]. With the three cues of soul, phases 1, 2 and 3 wait for MTK_CUE40,
    // MTK_CUE80 and MTK_RELEASE and write 1, 2 and 3; phase 4 gives i = 3, which equals n, so
    // nothing more is written. Phase 0 gives -1 and is turned away too.
    const int i = st.phase - 1;
    if (!cues || i < 0 || i >= n) return 0;
    if (!(launchKeyFlags(pl) & cues[i].flag)) return 0;
    if (FA_DATA* fa = move.get()) fa->cue = cues[i].cue;
    // The phase advances and the cue is returned even when the move's slot is gone, so the
    // launcher keeps step with its motion whether or not the move still lives.
    ++st.phase;
    return cues[i].cue;
}

void launchSetMasks(FA_DATA* fa, const LAUNCH_MASKS& m, int side) {
    fa->targetType = m.targetType[side & 1];
    fa->attackMask = m.attackMask[side & 1];
}

FA_REF launchSpecial(PL_DATA* pl, const LAUNCH_SPEC& s, LAUNCH_HOOK hook, void* ctx) {
    if (s.shotLauncher && !launchGaugeOk(pl, s.cost)) return nullptr;
    const FA_REF move = launchMove(pl, s.row, s.atkKind, s.power, s.shotsToo);
    if (!move) return nullptr;
    // The move runs from the next frame: what it reads is written before that.
    if (s.masks) launchSetMasks(move.get(), *s.masks, pl->side);
    if (s.priv)
        for (int i = 0; i < 4; ++i) move->priv[i] = s.priv[i];
    if (s.holdsSlot) holdSlot(pl, move.get());
    launchEnter(pl, s.part);
    if (s.pitch) {
        launchFace(pl, s.maxTurn);
    } else {
        // The same turns as launchFace without the pitch: yaw to the opponent first, then the
        // lever's turn on top of it.
        plRotateY(pl, 1);
        if (s.maxTurn > 0) setShootVec(pl, s.maxTurn);
    }
    if (s.expression >= 0) faceAnimInit(pl, s.expression);
    // Called after the slot's masks and private words and after the entry, so whatever it writes
    // there stands over the spec's values.
    if (s.start) s.start(pl, move.get(), ctx);
    LAUNCH_STATE st;
    // A launcher that pays nothing answers its keys from its first frame.
    if (s.cost <= 0) st.phase = 1;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) {
            // The result of the end call is ignored on a hit or a cancel; it counts only at the
            // motion's end.
            if (s.end) s.end(pl, LAUNCH_ENDED_HIT, move, ctx);
            return move;
        }
        if (dashCheck(pl)) {
            if (s.end) s.end(pl, LAUNCH_ENDED_CANCEL, move, ctx);
            return move;
        }
        // Stands ahead of the cue step, so a re-press on the very frame of the first cue still
        // turns the aim before that cue is written.
        if (s.reaimTurn > 0 && st.phase <= 1) launchReaim(pl, st, s.reaimTurn);
        st.paidNow = false;
        // Payment and cues are exclusive within a frame: a flagged key on the paying frame goes
        // unanswered, and is answered on the next frame only if the key still carries the flag.
        if (st.phase == 0) {
            st.paidNow = launchPay(pl, st, s.cost);
            if (st.paidNow && s.paySound >= 0) plSound(pl, s.paySound, 0);
        } else {
            launchCues(pl, st, move, s.cues, s.cueNum);
        }
        if (hook && !hook(pl, st, move, ctx)) return move;
        const bool playing = launchAnimate(pl);
        // The motion is advanced in both cases, but with untilReport its end is ignored and only
        // the loss of the slot breaks the loop.
        if (s.untilReport ? !move.get() : !playing) break;
    }
    // A true result skips the follow-up as well as getNextAction, so the end call must have left a
    // valid request.
    if (s.end && s.end(pl, LAUNCH_ENDED_MOTION, move, ctx)) return move;
    if (s.followUp && !s.untilReport)
        pl->request = s.followUp;
    else
        getNextAction(pl);
    return move;
}

bool launchRow(PL_DATA* pl, uint16_t action, std::span<const LAUNCH_ROW> rows) {
    for (const LAUNCH_ROW& r : rows) {
        if (r.action != action && r.alsoAction != action) continue;
        // The first five fields are filled by position, so their order in LAUNCH_SPEC must not
        // change. LAUNCH_ATTACK_PART is replaced here by the part held at the moment of launch.
        LAUNCH_SPEC s{r.row, r.cost, r.atkKind, r.power, r.part == LAUNCH_ATTACK_PART ? pl->attackPart : r.part};
        s.maxTurn = r.maxTurn;
        s.reaimTurn = r.reaimTurn;
        s.shotLauncher = r.shotLauncher;
        s.paySound = r.paySound;
        // The cues are counted up to the first flag of 0 or the row's limit: two flagged entries
        // and an empty one give cueNum 2. An empty entry in the middle would cut off those after
        // it.
        s.cues = r.cues;
        while (s.cueNum < LAUNCH_ROW_CUES && r.cues[s.cueNum].flag) ++s.cueNum;
        s.masks = r.masks;
        s.priv = r.priv;
        launchSpecial(pl, s);
        // True means that a row answered the action, even if launchSpecial then refused; the
        // request tells what runs next. The first matching row wins.
        return true;
    }
    return false;
}

// ---- launchers that make several slots -------------------------------------------------

FA_REF launchExtra(PL_DATA* pl, int row, int atkKind, int power, uint16_t cue, bool shotsToo) {
    FA_DATA* fa = searchFA(pl->slots);
    if (!fa || !fillAndStart(pl, fa, row, atkKind, power, cue, shotsToo)) return nullptr;
    return fa;
}

int launchKeyRun(const PL_DATA* pl, LAUNCH_RUN& run, int flag) {
    // For frames off, on, on, off the results are NONE, START, ON, END, leaving runs at 1 and
    // frames at 2. The end is reported one frame after the last flagged one.
    const bool on = (launchKeyFlags(pl) & flag) != 0;
    int step = LAUNCH_RUN_NONE;
    if (on) {
        ++run.frames;
        if (!run.in) {
            ++run.runs;
            step = LAUNCH_RUN_START;
        } else {
            step = LAUNCH_RUN_ON;
        }
    } else if (run.in) {
        step = LAUNCH_RUN_END;
    }
    run.in = on;
    return step;
}

void launchVolley(PL_DATA* pl, const LAUNCH_VOLLEY& v) {
    pl->actionFrames = 0;  // pieces thrown
    LAUNCH_STATE st;
    bool lastRelease = false;
    const MOT_ANIM* lastKey = nullptr;
    for (;;) {
        if (!launchFrame(pl)) return;
        launchPay(pl, st, v.cost);
        const bool release = (launchKeyFlags(pl) & MTK_RELEASE) != 0;
        const MOT_ANIM* key = pl->motion ? pl->motion->nowKey : nullptr;
        // Keys are told apart by address. Two flagged keys in a row, A then B, throw two pieces
        // without perRun and one with it; staying on A throws nothing more.
        if (release && (!lastRelease || (!v.perRun && key != lastKey))) {
            // Closes the aim by re-press before launchReaim is reached below, even if this release
            // throws no piece.
            st.aimed = true;
            // The index is the count before this release: with most at 5 the pieces get 0 to 4,
            // and a sixth release only raises the count.
            if (pl->actionFrames < v.most) launchExtra(pl, v.row, v.atkKind, v.power, uint16_t(pl->actionFrames));
            pl->actionFrames = int16_t(pl->actionFrames + 1);
        } else if (!release && lastRelease) {
            // Hands swap only on the first unflagged frame, so pieces from adjoining flagged keys
            // leave the same hand.
            pl->attackPart = pl->attackPart == v.hands[0] ? v.hands[1] : v.hands[0];
        }
        lastRelease = release;
        lastKey = key;
        launchReaim(pl, st, v.reaimTurn);
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

// ---- counter stances ---------------------------------------------------------------------

int launchCounterLook(PL_DATA* pl, const DAMAGE_INFO** info) {
    *info = nullptr;
    if (!(launchKeyFlags(pl) & MTK_CUE40) || timeStop) return LAUNCH_HIT_STANDS;
    *info = getDamInfo(pl->targetId);
    if (*info) return LAUNCH_HIT_COUNTERABLE;
    pl->status &= ~PL_ST_HIT;
    pl->request = ACT_NEUTRAL;
    return LAUNCH_HIT_NO_RECORD;
}

void launchStance(PL_DATA* pl, const LAUNCH_STANCE& s, LAUNCH_COUNTER_HOOK counter) {
    const FA_REF move = launchMove(pl, s.row, s.atkKind, 0);
    if (!move) return;
    launchEnter(pl, s.part);
    launchFace(pl, 0);
    faceAnimInit(pl, s.expression);
    holdSlot(pl, move.get());
    LAUNCH_STATE st;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) {
            // Called for every hit, on a counter frame or not, so the hook itself must tell them
            // apart, as launchCounterLook does. A cancel does not reach it.
            counter(pl, move);
            return;
        }
        if (dashCheck(pl)) return;
        if (st.phase == 0) {
            // launchPay stands first in the test so that the cost is taken even when there is no
            // sound to play.
            if (launchPay(pl, st, s.cost) && s.paySound >= 0) plSound(pl, s.paySound);
        } else if (st.phase == 1 && (launchKeyFlags(pl) & s.cueFlag)) {
            if (FA_DATA* fa = move.get()) fa->cue = s.cue;
            st.phase = 2;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

void launchCounterTake(PL_DATA* pl, const DAMAGE_INFO& info) {
    constexpr float kScale = 0.96f;
    pl->status &= ~PL_ST_HIT;
    // The flash is optional: without a free effect record the hit is still dropped and the sound
    // still plays.
    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[9], 2, 0)) {
        e->pos[0] = info.x;
        e->pos[1] = info.y;
        e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = kScale;
    }
    soundOnSE(SE_GUARD);
}

void launchPayCounter(PL_DATA* pl, int cost) {
    // A gauge of 300 against a cost of 500 becomes 0, not -200.
    pl->gauge = int16_t(pl->gauge > cost ? pl->gauge - cost : 0);
}

// ---- follow-ups ------------------------------------------------------------------------

void launchPlay(PL_DATA* pl, int expression, bool face) {
    // Passing his own attack part back keeps it unchanged through the entry.
    launchEnter(pl, pl->attackPart);
    if (face) launchFace(pl, 0);
    if (expression >= 0) faceAnimInit(pl, expression);
    for (;;) {
        if (!launchFrame(pl)) return;
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

void launchFallBack(PL_DATA* pl, bool refused) {
    pl->request = uint16_t(pl->originAction);
    if (refused) pl->status |= PL_ST_SPECIAL_REFUSED;
}

FA_REF takeHeldRef(const PL_DATA* pl, int row) { return FA_REF(takeHeldSlot(pl, row)); }

void launchPlayMotion(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    for (;;) {
        // Has no dashCheck, unlike launchFrame, so this motion cannot be cancelled; the attack
        // part and the facing are also left as they were.
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
