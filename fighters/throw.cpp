// The throw every fighter runs once his catch has connected (throw.h).
#include "fighters/throw.h"

#include "fighters/launcher.h"
#include "moves/common/throwCue.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace {

constexpr float kNudge = 1.1f;         // two fighters on one point are parted this far
constexpr int kThunderFrames = 75;     // Dorak's aura lasts through the throw
constexpr int kSolenFxPower = 90;      // Solen's needles hit with their own attacks
constexpr int16_t kSolenSwingPart = 8;

}  // namespace

// The blow ATK: 16 (Solen 80, Fenro and Ylvane 14, Lirel her spinning blow). The
// fighters whose own throws write other values run their own routines; the
// values here are what their throws deal through this one until then (Zhal's
// own throw starts with his row: the victim 350 ahead, his sound, the phase
// word kept). Fenro and Ylvane leap onto their victims in routines of their own
// (below), with their rows' effect, blow, part and power.
const THROW_DATA throwTbl[FIGHTER_NUM] = {
    {THROW_STYLE_RAVO, THROW_FX_SLOT, MV_BLAZE_CORE, DAM_BLOW6, 0, 180, 0, 20, false},             // Ravo
    {THROW_STYLE_SOLEN, THROW_FX_SLOT, MV_FREEZIT_NEEDLE, DAM_CARRY2, 17, 90, 300, 23, false},     // Solen
    {THROW_STYLE_DORAK, THROW_FX_THUNDER_BOLT, 0, DAM_BLOW6, 11, 180, 0, 43, false},               // Dorak
    {THROW_STYLE_TAMURON, THROW_FX_SLOT, MV_FUUMETSU, DAM_BLOW6, 0, 180, 300, 25, true},           // Tamuron
    {THROW_STYLE_RAVO, THROW_FX_NONE, 0, DAM_BLOW6, 0, 180, 0, -1, false},                         // Vorlash
    {THROW_STYLE_RAVO, THROW_FX_SLOT, MV_LIREL_THROW_EFFECT, DAM_SPIN_BLOW, 0, 180, 0, -1, false}, // Lirel
    {THROW_STYLE_ONDREI, THROW_FX_SLOT, MV_ONDREI_THROW_EFFECT, DAM_BLOW6, 0, 180, 300, 24, false}, // Ondrei
    {THROW_STYLE_RAVO, THROW_FX_NONE, 0, DAM_BLOW6, 6, 30, 350, 27, true},                         // Zhal
    {THROW_STYLE_RAVO, THROW_FX_NONE, 0, DAM_BLOW6, 0, 180, 0, -1, false},                         // Brond
    {THROW_STYLE_RAVO, THROW_FX_SLOT, MV_IKARUMI_THROW_EFFECT, DAM_BLOW6, 11, 180, 0, 27, false},  // Ikarumi
    {THROW_STYLE_NESSA, THROW_FX_SLOT, MV_NESSA_THROW_EFFECT, DAM_BLOW6, 0, 180, 300, 22, false},  // Nessa
    {THROW_STYLE_RAVO, THROW_FX_NONE, 0, DAM_BLOW5, 17, 180, 0, 27, false},                        // Fenro
    {THROW_STYLE_RAVO, THROW_FX_SLOT, MV_YLVANE_THROW_EFFECT, DAM_BLOW5, 11, 180, 0, 26, false},   // Ylvane
};

uint32_t throwCloseMask(int side) { return side ? 0x401501u : 0x802a02u; }

namespace {

// The throw effect's slot of the fighter's row; Solen's needles strike with
// the special attack mask, and have no target.
FA_REF startSlot(PL_DATA* pl, const THROW_DATA& t) {
    const FA_REF fx = throwEffectSlot(pl, t.row);
    FA_DATA* fa = fx.get();
    if (fa && t.style == THROW_STYLE_SOLEN) {
        fa->atkKind = DAM_BLOW4;
        fa->power = kSolenFxPower;
        fa->targetType = 0;
        fa->attackMask = launchAttackMask(pl->side & 1);
    }
    return fx;
}


// The victim put `d` in front of the thrower along his facing.
void placeAhead(const PL_DATA* pl, PL_DATA* opp, float d) {
    float ux, uy;
    plDirVector(pl->rotY & 0xfff, &ux, &uy);
    opp->posX = pl->posX + d * ux;
    opp->posY = pl->posY + d * uy;
}

struct ThrowState {
    int phase = 0;
    bool sounded = false;  // the first 0x80 key's sound (Dorak, Tamuron)
};

void setCue(const FA_REF& fx, uint16_t cue) {
    if (FA_DATA* fa = fx.get()) fa->cue = cue;
}

// The step of the current throw phase, before the frame's move and per-frame step.
void throwStep(PL_DATA* pl, const THROW_DATA& t, const FA_REF& fx, ThrowState& st) {
    const int flags = pl->motion ? MTKeyFlags(pl->motion) : 0;
    switch (t.style) {
    case THROW_STYLE_RAVO:
        switch (st.phase) {
        case 0:
            if (!(flags & MTK_CUE40)) break;
            pl->atkKind = t.blowAtk;
            setCue(fx, THROW_CUE_FIRST);
            st.phase = 1;
            break;
        case 1:
            if (!(flags & MTK_CUE80)) break;
            if (FA_DATA* fa = fx.get()) fa->cue = uint16_t(fa->cue + 1);
            st.phase = 2;
            break;
        case 2:
            if (!(flags & MTK_CUE100)) break;
            if (FA_DATA* fa = fx.get()) fa->cue = uint16_t(fa->cue + 1);
            st.phase = 3;
            break;
        case 3:
            if (!(flags & MTK_ATTACK)) break;
            setCue(fx, THROW_CUE_BLOW);
            st.phase = 4;
            break;
        default: break;
        }
        break;
    case THROW_STYLE_SOLEN:
        if (st.phase == 0 && (flags & MTK_CUE40)) {
            pl->atkKind = t.blowAtk;
            st.phase = 1;
        } else if (st.phase == 1 && (flags & MTK_RELEASE)) {
            setCue(fx, THROW_CUE_SECOND);
            pl->attackPart = kSolenSwingPart;
            st.phase = 2;
        }
        break;
    case THROW_STYLE_DORAK:
        if (st.phase == 0 && (flags & MTK_CUE40)) {
            pl->actionFrames = 1;  // the victim's hold ends
            pl->atkKind = t.blowAtk;
            st.phase = 1;
        }
        break;
    case THROW_STYLE_ONDREI: {
        FA_DATA* fa = fx.get();
        if (st.phase == 0 && (flags & MTK_CUE40)) {
            pl->actionFrames = 1;
            pl->atkKind = t.blowAtk;
            if (fa && fa->priv[0] == ONDREI_THROW_CLOSING) fa->cue = THROW_CUE_FIRST;
            st.phase = 1;
        }
        if ((flags & MTK_ATTACK) && fa && fa->priv[0] == ONDREI_THROW_CIRCLING) fa->cue = THROW_CUE_SECOND;
        break;
    }
    case THROW_STYLE_TAMURON:
        if (FA_DATA* fa = fx.get()) {
            if ((flags & MTK_CUE40) && fa->cue != THROW_CUE_FIRST) fa->cue = THROW_CUE_FIRST;
            if ((flags & MTK_ATTACK) && fa->cue != THROW_CUE_SECOND) fa->cue = THROW_CUE_SECOND;
        }
        if (flags & MTK_CUE40) pl->atkKind = t.blowAtk;
        if ((flags & MTK_CUE80) && !st.sounded) {
            plSound(pl, (ksRand() & 1) ? 24 : 22);
            st.sounded = true;
        }
        break;
    case THROW_STYLE_NESSA:
        if (pl->actionFrames == 0 && (flags & MTK_CUE40)) {
            pl->actionFrames = 1;
            pl->atkKind = t.blowAtk;
            setCue(fx, THROW_CUE_FIRST);
        }
        if (pl->actionFrames == 1 && (flags & MTK_ATTACK)) {
            pl->actionFrames = 2;
            setCue(fx, THROW_CUE_SECOND);
        }
        break;
    default: break;
    }
    // Whatever order a throw's keys come in, its blow never deals the throw
    // kind again (that would catch the victim anew instead of striking it).
    if ((flags & MTK_ATTACK) && pl->atkKind >= DAM_THROW) pl->atkKind = t.blowAtk;
}

}  // namespace

void throwEnter(PL_DATA* pl, const THROW_DATA& t) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X | PL_ST_CONNECTED);
    pl->action = pl->request;
    pl->speedY = pl->speedX = 0.0f;
    pl->attackPart = t.attackPart;
    pl->power = t.power;
    pl->attackRadius = 300;
    if (!t.keepPhase) pl->actionFrames = 0;

    throwFaceVictim(pl);
    if (pl->opponent && t.ahead) placeAhead(pl, pl->opponent, float(t.ahead));
    if (t.sound >= 0) plSound(pl, t.sound);
    faceAnimInit(pl, 1);
    awayFlag = 1;
}

void throwAction(PL_DATA* pl, const THROW_DATA& t) {
    const int side = pl->side & 1;
    const FA_REF fx = t.effect == THROW_FX_SLOT ? startSlot(pl, t) : FA_REF();
    throwEnter(pl, t);
    if (t.effect == THROW_FX_THUNDER_BOLT) startThunderBolt(pl, kThunderFrames);

    ThrowState st;
    for (;;) {
        throwStep(pl, t, fx, st);
        plMove(pl);
        if (plPutObj(pl)) return;
        if (t.style == THROW_STYLE_DORAK && !st.sounded && pl->motion && (MTKeyFlags(pl->motion) & MTK_CUE80)) {
            plSound(pl, 28);
            st.sounded = true;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    pl->attackMask = throwCloseMask(side);
    getNextAction(pl);
}

FA_REF throwEffectSlot(PL_DATA* pl, int row) {
    FA_DATA* fa = searchFA(pl->slots);
    if (!fa) return nullptr;
    fa->status = FA_ST_USED;
    fa->cue = THROW_CUE_START;
    fa->move = uint16_t(row);
    fa->ownerTag = uint16_t(PROC_P1_SHOT + (pl->side & 1));
    if (!TSCreateProcess(fa->ownerTag, 4096, 0, fa)) {
        fa->status = 0;
        return nullptr;
    }
    return fa;
}

void throwFaceVictim(PL_DATA* pl) {
    PL_DATA* opp = pl->opponent;
    // Two fighters on the very same point could not face each other.
    if (opp && opp->posX == pl->posX && opp->posY == pl->posY) placeAhead(pl, opp, kNudge);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    if (opp) {
        plRotateY(opp, 1);
        plRotateX(opp, 1);
    }
}

void fighterThrow(PL_DATA* pl) { throwAction(pl, throwTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0]); }

// ---- the leaping throws -------------------------------------------------------------

THROW_LEAP throwLeapStart(PL_DATA* pl, int16_t part, int16_t power, int sound, const float (*offsets)[3]) {
    PL_DATA* opp = pl->opponent;
    const THROW_DATA entry{THROW_STYLE_RAVO, THROW_FX_NONE, 0, 0, part, power, 0, int16_t(sound), true};
    throwEnter(pl, entry);
    pl->status |= PL_ST_NO_CLAMP;

    THROW_LEAP leap;
    if (opp) {
        float d[3];
        plOffsetToWorld(opp, offsets[opp->fighter < FIGHTER_NUM ? opp->fighter : 0], d);
        const float at[3] = {opp->posX + d[0], opp->posY + d[1], opp->posZ + d[2]};
        const float from[3] = {pl->posX, pl->posY, pl->posZ};
        for (int k = 0; k < 3; ++k) leap.step[k] = (at[k] - from[k]) / float(THROW_LEAP_FRAMES);
    }
    leap.zStep = leap.step[2];
    return leap;
}

void throwLeapApproach(PL_DATA* pl, THROW_LEAP& leap) {
    if (leap.made >= THROW_LEAP_FRAMES) return;
    pl->posX += leap.step[0];
    pl->posY += leap.step[1];
    pl->posZ += leap.zStep;
    ++leap.made;
}

void throwLeapDrop(PL_DATA* pl, THROW_LEAP& leap) {
    // A key of no length would give no drop at all: it counts as one frame.
    const int length = pl->motion && pl->motion->nowKey ? pl->motion->nowKey->frames : 1;
    leap.zStep = pl->posZ / float(length > 0 ? length : 1);
}

void throwLeapHit(PL_DATA* pl) {
    pl->status &= ~PL_ST_NO_CLAMP;
    pl->posZ = 0.0f;
}

void throwLeapEnd(PL_DATA* pl) {
    pl->status &= ~PL_ST_NO_CLAMP;
    pl->posZ = 0.0f;
    pl->attackMask = throwCloseMask(pl->side & 1);
    if (!koFlag) awayFlag = 0;
    getNextAction(pl);
}
