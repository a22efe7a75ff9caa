// The clash and vanish routines the selection tables name. Each runs in its own
// effect process with its request slot: it starts its companions (further
// routines in processes of their own), sets up its parts from the slot, hands
// the slot back, runs the parts frame by frame until all are over and removes
// what is left. Most are lone sprites and fans; the vortex of fire and wind,
// the explosives, the darkness trail, the water rings, the sound spray, the
// light blades, the talisman group, the ice chain and the wind sprite have
// mechanics of their own.
#include <cmath>

#include "effect/Watereff.h"
#include "effect/eraseeff.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// Plays the effects shown where shots meet or are stopped, each routine running to its end in its
// own process. Many routines only name rows of effLoneType and effFireType and leave the timing to
// the operateLone runners or to Parts. The request slot is the shared input: companions and
// set-ups read it in order, so a change to its velocity reaches only what is set up afterwards,
// and nothing may read it once freeEraseEffWork has run. Hand-written loops usually count down by
// 2 per running frame and by 0 on a held one.
constexpr float kEraseSpriteScale = 6.4f;
constexpr int16_t kNone = -1;

#define EI(table, n) (&table##EffectInfo[(n) - 1])

// A sprite can end by itself between two frames, so a kept pointer is tested here before use.
// Null, not in use and already being freed all count as gone.
bool eraseAlive(const EFF_WORK* e) { return e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING); }
// The stricter test, used for EFF_WORK records that live on a routine's own stack: only a record
// still in the draw list may be moved or deleted from it.
bool eraseListed(const EFF_WORK* e) { return eraseAlive(e) && isDrawListed(&e->head); }

// Takes the pointer by reference and clears it even when the sprite had already ended, so a second
// call does nothing.
void eraseRemoveSprite(EFF_WORK*& e) {
    if (eraseAlive(e)) deleteDrawList(&e->head);
    e = nullptr;
}

int16_t dirOf(const ERASE_EFF_DATA* s) { return int16_t(s->dir); }

// Same convention as the 12-bit angles but with degrees as input: 0 gives (-1, 0) and 90 gives (0,
// 1). Angles beyond 360 need no wrapping.
void cosSinDeg(float deg, float* c, float* s) {
    const float r = (deg - 180.0f) * -1.0f * ERASE_DEG_TO_RAD;
    *c = std::cos(r);
    *s = std::sin(r);
}

void setVel(ERASE_EFF_DATA* s, float x, float y, float z) {
    s->vel[0] = x;
    s->vel[1] = y;
    s->vel[2] = z;
}

// Starts a companion; a talisman companion gets direction -1 (it then ignores
// the velocity).
void companion(const ERASE_EFF_DATA* s, ERASE_EFF_FUNC func, int mode = 0, bool now = false) {
    // Works on a copy, because the caller's slot must keep its real direction for the parts set up
    // after this call. 0xffff reads as -1 once dirOf turns it into a signed number.
    if (func == Fu) {
        ERASE_EFF_DATA c = *s;
        c.dir = 0xffff;
        startEraseEffCompanion(&c, func, mode, now);
        return;
    }
    // Taking a slot can wait several frames when all are in use. The caller still holds its own
    // slot during that wait, and its own parts start that much later.
    startEraseEffCompanion(s, func, mode, now);
}

// The parts of a routine: up to four lone sprites, a fan and a light burst, run
// together until all are over.
struct Parts {
    // Zeroed so that an entry whose set-up was never reached holds a null sprite.
    LONE_WORK lone[4] = {};
    int lones = 0;
    FIRE_WORK fire{};
    bool hasFire = false;
    LIT_SPRITE lit[8] = {};
    float litSize = 0.0f;
    bool hasLit = false;

    void L(const ERASE_EFF_DATA* s, int type, int16_t dir, uint32_t flags = 0) {
        // A fifth lone sprite is dropped silently; raise the array size together with this limit.
        if (lones >= 4) return;
        LONE_WORK& l = lone[lones++];
        initLone(&l, s->pos, s->vel, dir, type, s->side);
        // initLone can leave the sprite null, so extra flags are added only when there is one.
        if (l.sprite && flags) l.sprite->flags |= flags;
    }
    // There is a single fan per Parts, so a second call would overwrite the first one's sprites.
    // count x length must stay within FIRE_ELEM_MAX: 4 chains of 3 use 12 of the 16 entries.
    void F(const ERASE_EFF_DATA* s, int type, int count, int length, int16_t dir) {
        initFire(&fire, s->pos, s->vel, dir, count, length, type, s->side);
        hasFire = true;
    }
    void burst(const ERASE_EFF_DATA* s) {
        initLit(lit, s, &litSize, 8);
        hasLit = true;
    }
    int step() {
        int any = 0;
        // |= rather than || keeps every part stepping each frame; a short-circuit would freeze the
        // later sprites while an earlier one is alive.
        for (int i = 0; i < lones; ++i) any |= doLone(&lone[i]);
        if (hasFire && doFire(&fire) > 0) any = 1;
        if (hasLit && doLit(lit, &litSize, 8)) any = 1;
        return any;
    }
    void erase() {
        for (int i = 0; i < lones; ++i) eraseLone(&lone[i]);
        if (hasFire) eraseFire(&fire);
        if (hasLit) eraseLit(lit, 8);
    }
    // Hands the slot back, runs everything to its end and cleans up.
    void run(ERASE_EFF_DATA* s) {
        // The slot goes back before the first frame, so that other requests can use it while the
        // parts play. Everything taken from the slot must therefore be set up before run is
        // called.
        freeEraseEffWork(s);
        while (step()) TSNextProcess(1);
        erase();
    }
};

// The darkness sprites: the orb (by the costume of the side's player), the
// sparkles and the cloud disc pushed away from the camera.
void darkParts(Parts& p, const ERASE_EFF_DATA* s, int first, int16_t firstDir) {
    p.L(s, first, firstDir);
    p.L(s, 23, kNone);
    p.L(s, 24, kNone, EFF_AWAY);
}
// Any side other than 1 counts as player 1. Costume 0 gets row 18, every other costume row 28.
int darkOrb(const ERASE_EFF_DATA* s) {
    const PL_DATA& pl = s->side == 1 ? pl2data : pl1data;
    return pl.costume == 0 ? 18 : 28;
}

}  // namespace

// ---- routines of lone sprites ----------------------------------------------------------------

void ExpL(ERASE_EFF_DATA* s) { operateLone(s, 9, kNone); }
void Wbst(ERASE_EFF_DATA* s) { operateLone2(s, 21, 27, dirOf(s)); }
void TimSpl(ERASE_EFF_DATA* s) { Wbst(s); }
void WbstM(ERASE_EFF_DATA* s) { operateLone(s, 21, dirOf(s)); }
void Ibrk(ERASE_EFF_DATA* s) { operateLone2(s, 29, 30, dirOf(s)); }
void Spk(ERASE_EFF_DATA* s) { operateLone2(s, 3, 4, kNone); }
void Grv(ERASE_EFF_DATA* s) { operateLone2(s, 1, 6, kNone); }
void Tim(ERASE_EFF_DATA* s) { operateLone(s, 32, dirOf(s)); }
void Wnd(ERASE_EFF_DATA* s) { operateLone2(s, 2, 22, kNone); }
void Swv(ERASE_EFF_DATA* s) { operateLone2(s, 19, 20, dirOf(s)); }
void ExpFu(ERASE_EFF_DATA* s) { operateLone2(s, 7, 8, kNone); }
void ExpSwv(ERASE_EFF_DATA* s) { operateLone2(s, 9, 20, kNone); }
void IbrkSpk(ERASE_EFF_DATA* s) { operateLone2(s, 3, 30, dirOf(s)); }
void IbrkGrv(ERASE_EFF_DATA* s) { operateLone2(s, 6, 31, dirOf(s)); }
void IbrkWnd(ERASE_EFF_DATA* s) { operateLone2(s, 2, 29, dirOf(s)); }
void IbrkDrk(ERASE_EFF_DATA* s) { operateLone2(s, 24, 29, dirOf(s)); }
void SpkGrv(ERASE_EFF_DATA* s) { operateLone2(s, 3, 6, kNone); }
void SpkSwv(ERASE_EFF_DATA* s) { operateLone2(s, 3, 20, kNone); }
void SpkSpl(ERASE_EFF_DATA* s) { operateLone2(s, 21, 3, kNone); }
void GrvWbst(ERASE_EFF_DATA* s) { operateLone2(s, 6, 26, kNone); }
void WndSwv(ERASE_EFF_DATA* s) { operateLone2(s, 2, 20, kNone); }
void WndSpl(ERASE_EFF_DATA* s) { operateLone2(s, 22, 21, kNone); }
void SwvSpl(ERASE_EFF_DATA* s) { operateLone2(s, 20, 21, kNone); }
void SpkL(ERASE_EFF_DATA* s) { operateLone3(s, 11, dirOf(s), 26); }
void GrvL(ERASE_EFF_DATA* s) { operateLone3(s, 10, dirOf(s), 30); }
void GrvL2(ERASE_EFF_DATA* s) { operateLone3(s, 16, dirOf(s), 15); }

void Drk(ERASE_EFF_DATA* s) {
    Parts p;
    darkParts(p, s, darkOrb(s), kNone);
    p.run(s);
}
void FpowDrk(ERASE_EFF_DATA* s) { Drk(s); }
void DrkSpl(ERASE_EFF_DATA* s) { Drk(s); }
void GrvDrk(ERASE_EFF_DATA* s) {
    Parts p;
    darkParts(p, s, 6, kNone);
    p.run(s);
}
void BomDrk(ERASE_EFF_DATA* s) {
    Parts p;
    darkParts(p, s, 17, 0);
    p.run(s);
}
void IbrkSwv(ERASE_EFF_DATA* s) {
    Parts p;
    p.L(s, 20, kNone);
    p.L(s, 19, kNone);
    p.L(s, 29, kNone);
    p.run(s);
}

// ---- routines with flame fans ---------------------------------------------------------------

void WbstS(ERASE_EFF_DATA* s) {
    // Doubled in the slot itself, before F reads it, so the fan flies at twice the shot's speed.
    setVel(s, s->vel[0] * 2.0f, s->vel[1] * 2.0f, s->vel[2] * 2.0f);
    Parts p;
    p.F(s, 5, 1, 4, dirOf(s));
    p.run(s);
}
void TimSS(ERASE_EFF_DATA* s) {
    Parts p;
    p.F(s, 7, 6, 1, dirOf(s));
    p.run(s);
}
void TimSL(ERASE_EFF_DATA* s) {
    Parts p;
    p.F(s, 8, 4, 1, dirOf(s));
    p.run(s);
}
void SpkL2(ERASE_EFF_DATA* s) {
    Parts p;
    p.F(s, 2, 4, 3, dirOf(s));
    p.L(s, 3, kNone);
    p.run(s);
}
void Bom(ERASE_EFF_DATA* s) {
    Parts p;
    p.L(s, 17, 0);
    // Mode 1 halves the fan from 4 chains to 2, which is 6 sprites instead of 12.
    p.F(s, 4, s->mode == 1 ? 2 : 4, 3, dirOf(s));
    p.run(s);
}
void BomSwv(ERASE_EFF_DATA* s) {
    Parts p;
    p.F(s, 4, 4, 3, dirOf(s));
    p.L(s, 19, kNone);
    p.L(s, 20, kNone);
    p.run(s);
}
void FuL2(ERASE_EFF_DATA* s) {
    // Only mode 0 starts a partner, and the partner runs in mode 1, so exactly one extra fan is
    // requested and the chain stops there.
    if (s->mode == 0) companion(s, FuL2, 1);
    Parts p;
    p.F(s, 1, 4, 3, dirOf(s));
    p.run(s);
}
void WbstF(ERASE_EFF_DATA* s) {
    Parts p;
    p.L(s, 36, dirOf(s));
    p.L(s, 37, dirOf(s));
    // The two lone sprites above have already taken the shot's velocity. From here the slot points
    // straight up, so the fan rises with speed 10 along +y, and 1024 is the matching heading.
    setVel(s, 0, 10, 0);
    p.F(s, 11, 4, 2, 1024);
    p.run(s);
}
void WbstF2(ERASE_EFF_DATA* s) {
    Parts p;
    p.L(s, 5, dirOf(s));
    setVel(s, 0, 10, 0);
    p.F(s, 11, 4, 2, 1024);
    p.run(s);
}
void VapBsmk(ERASE_EFF_DATA* s) {
    // Both companions copy the slot before setVel below, so they keep the shot's own velocity
    // while the fan of this routine rises. Mode 1 is the fan of Exp, mode 2 its lone sprite.
    companion(s, Exp, 1);
    companion(s, Exp, 2);
    setVel(s, 0, 10, 0);
    Parts p;
    p.F(s, 9, 4, 2, 1024);
    p.run(s);
}
void WndL(ERASE_EFF_DATA* s) {
    FIRE_WORK f;
    float speed = 0;
    int32_t timers[6];
    // Six chains of two sprites take 12 of the 16 fan entries. The timers array has six entries to
    // match the count of 6, so the two must change together.
    initRandRun(&f, s->pos, s->vel, dirOf(s), 6, 2, 3, &speed, timers, s->side);
    LONE_WORK l;
    initLone(&l, s->pos, s->vel, kNone, 2, s->side);
    freeEraseEffWork(s);
    int elapsed = 0;
    for (;;) {
        const int a = doRandRun(&f, speed, elapsed, timers);
        const int b = doLone(&l);
        // Speed and age move only on running frames. Each one takes 1% off the speed, so after 50
        // of them about 60% is left.
        if (eraseEffRunning()) {
            speed *= 0.99f;
            elapsed += 2;
        }
        // Both parts have been stepped by now, so neither is skipped when the other ends first.
        if (!a && !b) break;
        TSNextProcess(1);
    }
    eraseRandRun(&f);
    eraseLone(&l);
}

// ---- routines with modes ---------------------------------------------------------------------

void Exp(ERASE_EFF_DATA* s) {
    Parts p;
    // Mode 0 shows the lone sprite and a fan and asks for a second fan; mode 1 is a fan alone and
    // mode 2 the lone sprite alone. Only mode 0 starts a companion, otherwise each Exp would start
    // another without end.
    if (s->mode == 0) companion(s, Exp, 1);
    if (s->mode == 0 || s->mode == 2) p.L(s, 5, kNone);
    if (s->mode == 0 || s->mode == 1) p.F(s, 10, 4, 3, dirOf(s));
    p.run(s);
}
void Lit(ERASE_EFF_DATA* s) {
    Parts p;
    // Mode 0 shows sprite and burst, 1 the burst alone, 2 the sprite alone. Other routines ask for
    // mode 1 when they bring lone sprites of their own.
    if (s->mode == 0 || s->mode == 2) p.L(s, 0, kNone);
    if (s->mode == 0 || s->mode == 1) p.burst(s);
    p.run(s);
}
void BomWbst(ERASE_EFF_DATA* s) {
    Parts p;
    // A mode other than 0 or 1 sets nothing up; run then only frees the slot and returns without
    // waiting a frame.
    if (s->mode == 0) {
        p.F(s, 4, 4, 3, dirOf(s));
        p.L(s, 17, 0);
    } else if (s->mode == 1) {
        p.F(s, 5, 1, 4, dirOf(s));
    }
    p.run(s);
}

void Fu(ERASE_EFF_DATA* s) {
    FU_PIECE p[8];
    initFu(p, s);
    freeEraseEffWork(s);
    while (doFu(p)) TSNextProcess(1);
}
void FuWbst(ERASE_EFF_DATA* s) {
    // Called directly and not through companion, so the talisman keeps the shot's direction here.
    // Fu frees the slot itself, hence the return.
    if (s->mode == 0) return Fu(s);
    Parts p;
    if (s->mode == 1) p.F(s, 5, 1, 4, dirOf(s));
    p.run(s);
}

void IbrkPoly(ERASE_EFF_DATA* s) {
    ICE_SHARD shards[8];
    initIcePoly(shards, s);
    freeEraseEffWork(s);
    while (doIcePoly(shards)) TSNextProcess(1);
}

void WndLit(ERASE_EFF_DATA* s) {
    LONE_WORK l;
    initLone(&l, s->pos, s->vel, kNone, 2, s->side);
    LIT_SPRITE b[8];
    float size = 0;
    initLit(b, s, &size, 8);
    freeEraseEffWork(s);
    // Over with the burst, whatever the wind sprite is doing.
    for (;;) {
        doLone(&l);
        if (!doLit(b, &size, 8)) break;
        TSNextProcess(1);
    }
    // The wind sprite may still be alive when the burst ends, and its work record is about to go
    // out of scope.
    eraseLone(&l);
    eraseLit(b, 8);
}

// ---- routines that start others --------------------------------------------------------------

namespace {

void fpow(ERASE_EFF_DATA* s, int lone) {
    // Two fans from two processes, both with the shot's velocity and direction. The dot cloud also
    // reads the slot, so it is requested before run frees it.
    companion(s, Exp, 1);
    companion(s, Exp, 1);
    goDotTask(s, 0, 23);
    Parts p;
    p.L(s, lone, kNone);
    p.run(s);
}

// Companions, then the velocity set to 0, then the parts.
template <class Setup>
void afterTalisman(ERASE_EFF_DATA* s, Setup setup) {
    companion(s, Fu);
    // Zeroed only after the companion has copied the slot. The sprites made by setup then stay at
    // the spot instead of flying on with the shot.
    setVel(s, 0, 0, 0);
    Parts p;
    setup(p);
    p.run(s);
}

}  // namespace

void FpowSpk(ERASE_EFF_DATA* s) { fpow(s, 4); }
void FpowWnd(ERASE_EFF_DATA* s) { fpow(s, 2); }
void FpowLit(ERASE_EFF_DATA* s) { fpow(s, 0); }

void GrvLit(ERASE_EFF_DATA* s) {
    const PL_DATA& mine = s->side == 1 ? pl2data : pl1data;
    const PL_DATA& other = s->side == 1 ? pl1data : pl2data;
    // The fighter can be on either side, so the shot's owner is checked first and the other player
    // is taken otherwise.
    const PL_DATA& ondrei = mine.fighter == FT_ONDREI ? mine : other;
    // The low two bits of the costume choose dot kinds 2 to 5: costume 3 gives kind 5, and costume
    // 4 wraps back to kind 2.
    goDotTask(s, 2 + (ondrei.costume & 3), 34);
    Parts p;
    p.L(s, 1, kNone);
    p.L(s, 6, kNone);
    p.run(s);
}

void SpkLit(ERASE_EFF_DATA* s) {
    companion(s, Lit, 1);
    Parts p;
    p.L(s, 4, kNone);
    p.run(s);
}
void LitSwv(ERASE_EFF_DATA* s) {
    companion(s, Lit, 1);
    Parts p;
    p.L(s, 19, kNone);
    p.L(s, 20, kNone);
    p.run(s);
}
void LitSpl(ERASE_EFF_DATA* s) {
    companion(s, Lit, 1);
    Parts p;
    p.L(s, 21, kNone);
    p.run(s);
}
void IbrkLit(ERASE_EFF_DATA* s) {
    companion(s, Lit, 1);
    Parts p;
    p.L(s, 29, dirOf(s));
    p.run(s);
}
void IbrkBom(ERASE_EFF_DATA* s) {
    companion(s, Bom);
    Parts p;
    p.L(s, 29, dirOf(s));
    p.run(s);
}
void IbrkSL(ERASE_EFF_DATA* s) {
    companion(s, IbrkPoly);
    Parts p;
    p.L(s, 33, dirOf(s));
    p.run(s);
}
void SpkBom(ERASE_EFF_DATA* s) {
    companion(s, Spk);
    companion(s, Bom);
    // With no parts of its own there is no Parts::run to hand the slot back, so it is freed here,
    // after both companions have copied it.
    freeEraseEffWork(s);
}
void LitBom(ERASE_EFF_DATA* s) {
    companion(s, Lit, 1);
    companion(s, Bom);
    freeEraseEffWork(s);
}
void GrvBom(ERASE_EFF_DATA* s) {
    companion(s, Grv);
    companion(s, Bom);
    freeEraseEffWork(s);
}
void FuBom(ERASE_EFF_DATA* s) {
    companion(s, Fu);
    companion(s, Bom);
    freeEraseEffWork(s);
}
void FuLit(ERASE_EFF_DATA* s) {
    // Both companions start with now set, so they run within this same pass and the sprite and the
    // talisman appear together. Mode 2 leaves out the light burst.
    companion(s, Lit, 2, true);
    companion(s, Fu, 0, true);
    freeEraseEffWork(s);
}
void TimFu(ERASE_EFF_DATA* s) {
    afterTalisman(s, [&](Parts& p) { p.L(s, 32, kNone); });
}
void IbrkFu(ERASE_EFF_DATA* s) {
    afterTalisman(s, [&](Parts& p) { p.L(s, 29, kNone); });
}
void SpkFu(ERASE_EFF_DATA* s) {
    afterTalisman(s, [&](Parts& p) { p.L(s, 4, kNone); });
}
void FuDrk(ERASE_EFF_DATA* s) {
    afterTalisman(s, [&](Parts& p) { darkParts(p, s, darkOrb(s), kNone); });
}
void FuSwv(ERASE_EFF_DATA* s) {
    afterTalisman(s, [&](Parts& p) {
        p.L(s, 19, kNone);
        p.L(s, 20, kNone);
    });
}

// ---- routines of their own ---------------------------------------------------------------------

void Roll(ERASE_EFF_DATA* s) {
    // R is the radius and S the size of each column, both multiplied by W, which eases towards
    // Wend. The three radii start at 90, 175 and 180 and grow towards 150, 315 and 382.5.
    static const float R[3] = {300, 700, 900}, S[3] = {0.5f, 0.8f, 1.1f}, Wend[3] = {0.5f, 0.45f, 0.425f};
    static const int period[3] = {6, 4, 2};
    float W[3] = {0.3f, 0.25f, 0.2f};
    const float centre[3] = {s->pos[0], s->pos[1], s->pos[2]};
    float dc, ds;
    eraseEffCosSin(s->dir, &dc, &ds);
    EFF_WORK middle{};
    EFF_WORK ring[3][3] = {};
    float A[3][3];
    int counter[3];
    // effectSet fills a record on this stack instead of returning one of its own. The routine must
    // therefore not return while middle or a ring sprite is still in the draw list.
    if (effectSet(&middle, EI(common, 8), 2, 0)) {
        for (int k = 0; k < 3; ++k) middle.pos[k] = centre[k];
        middle.scaleX = middle.scaleY = 1.92f;
    }
    // Puts one sprite on an ellipse around the centre. The long axis lies along the shot's
    // direction of travel and the short one is half as long. Sprites that failed to start or have
    // ended are skipped.
    auto place = [&](int m, int c) {
        EFF_WORK& e = ring[m][c];
        if (!eraseListed(&e)) return;
        float ca, sa;
        cosSinDeg(A[m][c], &ca, &sa);
        const float a = ca * R[c] * W[c], b = sa * R[c] * W[c] * 0.5f;
        e.pos[0] = centre[0] - a * dc - b * ds;
        e.pos[1] = centre[1] - a * ds + b * dc;
        e.pos[2] = centre[2];
        e.scaleX = e.scaleY = S[c] * W[c] * kEraseSpriteScale;
    };
    for (int m = 0; m < 3; ++m) {
        for (int c = 0; c < 3; ++c) {
            // Three arms a third of a turn apart (1365 of 4096), with neighbours in an arm 136
            // units or about 12 degrees apart. For direction 0, arm 1, column 2 this is 1637
            // units, or 143.9 degrees.
            A[m][c] = float((s->dir + m * 1365 + c * 136) & 0xfff) * ERASE_DEG_PER_UNIT;
            effectSet(&ring[m][c], EI(common, 8), 2, 0);
            place(m, c);
        }
        counter[m] = period[m];
    }
    goDotTask(s, 0, 46);
    freeEraseEffWork(s);
    int age = 0;
    float spin = 0.0f;
    while (age < 100) {
        // Stays 0 on a held frame, which stops the turning below while the sprites are still
        // placed.
        float f = 0.0f;
        if (eraseEffRunning()) {
            age += 2;
            // Age gains 2 per running frame, so the loop has 50 of them and the spin ends near 10
            // degrees a frame, below its limit of 12.
            spin = std::min(spin + 0.2f, 12.0f);
            for (int c = 0; c < 3; ++c) W[c] += (Wend[c] - W[c]) / 16.0f;
            for (int& k : counter) k -= 2;
            f = 1.0f;
        }
        for (int m = 0; m < 3; ++m)
            for (int c = 0; c < 3; ++c) {
                place(m, c);
                // Outer columns turn more slowly, which bends the arms, and the lag doubles from
                // age 50 on. On the first running frame column 2 even turns backwards: 0.2 - 2 x
                // 1.1 = -2 degrees.
                A[m][c] += (spin - float(c) * (age < 50 ? 1.1f : 2.2f)) * f;
            }
        if (age < 50) {
            for (int m = 0; m < 3; ++m) {
                for (int c = 0; c < 3; ++c) {
                    EFF_WORK& e = ring[m][c];
                    if (counter[c] >= 0 || !eraseListed(&e) || !e.anim[0]) continue;
                    const uint8_t b = e.anim[0][e.frame];
                    // Stepping back one position holds the animation up while the vortex is young.
                    // The test for frame > 0 matters because the position is unsigned and would
                    // wrap to 65535.
                    if (e.frame > 0 && b != 0x80 && b != 0x81) e.frame = uint16_t(e.frame - 1);
                }
                if (counter[m] < 0) counter[m] = period[m];
            }
        }
        TSNextProcess(1);
    }
    // These records are locals, so each one still listed must be taken out before the function
    // returns.
    if (eraseListed(&middle)) deleteDrawList(&middle.head);
    for (auto& row : ring)
        for (EFF_WORK& e : row)
            if (eraseListed(&e)) deleteDrawList(&e.head);
}

void BomH(ERASE_EFF_DATA* s) {
    // The explosion comes long after the slot has been freed and perhaps reused, so the whole
    // request is copied first.
    const ERASE_EFF_DATA from = *s;
    float p[3] = {s->pos[0], s->pos[1], s->pos[2]};
    float v[3] = {s->vel[0] * 0.5f, s->vel[1] * 0.5f, s->vel[2] * 0.5f};
    EFF_WORK* main = effectSet(nullptr, EI(common, 8), 2, 0);
    if (main) {
        for (int k = 0; k < 3; ++k) main->pos[k] = p[k];
        main->scaleX = main->scaleY = 1.6f;
    }
    freeEraseEffWork(s);
    // Starts the explosion as a fan and a lone sprite at the current position p. v began as half
    // the shot's velocity, so a factor of 2 before any drag restores the original speed.
    auto halves = [&](float factor) {
        ERASE_EFF_DATA c = from;
        for (int k = 0; k < 3; ++k) {
            c.pos[k] = p[k];
            c.vel[k] = v[k] * factor;
        }
        startEraseEffCompanion(&c, Exp, 1);
        startEraseEffCompanion(&c, Exp, 2);
    };
    // Without the main sprite there is nothing to fly, so the explosion happens at once at the
    // starting point.
    if (!main) {
        halves(2.0f);
        return;
    }
    struct Trail {
        EFF_WORK* sprite = nullptr;
        int delay = 0;
        int bright = 192;
        float drift[3] = {};
    } trail[4];
    // Delays of 12, 24, 36 and 48 fall by 2 and must drop below 0, so the trail sprites appear on
    // running frames 7, 13, 19 and 25.
    for (int k = 0; k < 4; ++k) trail[k].delay = 12 * (k + 1);
    int blast = 60, life = 120;
    while (life >= 0) {
        const bool run = eraseEffRunning();
        const int step = run ? 2 : 0;
        const float drag = run ? 1.0f / 32.0f : 0.0f;
        for (int k = 0; k < 4; ++k) {
            Trail& t = trail[k];
            if (t.delay >= 0) {
                t.delay -= step;
                if (t.delay < 0) {
                    t.sprite = effectSet(nullptr, EI(common, 8), 2, 0);
                    if (t.sprite) {
                        for (int i = 0; i < 3; ++i) {
                            // Each trail sprite is born where the main one is now and keeps a
                            // quarter of its present velocity, so it falls behind.
                            t.sprite->pos[i] = main ? main->pos[i] : p[i];
                            t.drift[i] = v[i] * 0.25f;
                        }
                        t.sprite->scaleX = t.sprite->scaleY = (0.25f - 0.02f * float(k)) * kEraseSpriteScale;
                        for (auto& c : t.sprite->color) c[0] = c[1] = c[2] = uint8_t(t.bright);
                    }
                }
            } else if (t.sprite) {
                if (!eraseAlive(t.sprite)) {
                    t.sprite = nullptr;
                } else {
                    for (int i = 0; i < 3; ++i) t.sprite->pos[i] += t.drift[i];
                    for (auto& c : t.sprite->color) c[0] = c[1] = c[2] = uint8_t(t.bright);
                    // Brightness loses 4 per running frame from 192 and stops at 4. The test keeps
                    // it above 0, which the conversion to uint8_t relies on.
                    if (t.bright > 2 * step) t.bright -= 2 * step;
                }
            }
        }
        for (int k = 0; k < 3; ++k) p[k] += v[k];
        if (main && eraseAlive(main)) {
            for (int k = 0; k < 3; ++k) main->pos[k] = p[k];
        } else {
            // Once the main sprite has ended, p goes on moving without it, so the explosion still
            // has a position.
            main = nullptr;
        }
        for (float& c : v) c -= c * drag;
        // The loop above has already taken 1/32 off the y velocity. With this second pull towards
        // -12 the two balance at about -6.1, which is the real falling speed in the long run.
        v[1] += (-12.0f - v[1]) * drag;
        for (Trail& t : trail)
            for (float& d : t.drift) d -= d * 2.0f * drag;
        if (blast >= 0) {
            // From 60 in steps of 2 this passes below 0 on the 31st running frame. The outer test
            // then fails for good, so the explosion starts only once.
            blast -= step;
            if (blast < 0) halves(3.0f);
        }
        TSNextProcess(1);
        life -= step;
    }
    // The wreck and its trail end with their own animations.
}

void BomT(ERASE_EFF_DATA* s) {
    LONE_WORK l;
    initLone(&l, s->pos, s->vel, dirOf(s), 35, s->side);
    // Read before the slot is freed; every later frame needs it as the scene for the flashes.
    const int scene = s->param;
    freeEraseEffWork(s);
    float base = 400.0f;
    int countdown = 12;
    int frame[3] = {0, 0, 0};
    float length[3] = {0, 0, 0};
    for (;;) {
        const int on = doLone(&l);
        // The base length holds at 400 for 11 passes and then loses an eighth per pass: 350,
        // 306.25 and so on.
        if (--countdown < 1) base -= base / 8.0f;
        // Tested before l.sprite is read further down, since the sprite pointer is null once it
        // has gone.
        if (!on) {
            eraseLone(&l);
            return;
        }
        float a = float(ksRand() & 0xfff) * ERASE_DEG_PER_UNIT;
        if (eraseEffRunning())
            for (int k = 0; k < 3; ++k) {
                frame[k] = ksRand() % 16;
                const int b = int(base);
                // Gives a length from base to just under twice base, such as 400 to 799 at the
                // start. When base has shrunk below 1 the integer is 0, and the test avoids a
                // modulo by zero.
                length[k] = base + float(b > 0 ? ksRand() % b : 0);
            }
        // Three lines through the sprite's position, 120 degrees apart, each reaching equally far
        // to both sides. Direction and brightness are drawn anew on every pass, while lengths and
        // animation positions keep their values on held frames.
        for (int k = 0; k < 3; ++k) {
            float c, sn;
            cosSinDeg(a, &c, &sn);
            const float* at = l.sprite->pos;
            const float A[3] = {at[0] + c * length[k], at[1] + sn * length[k], 20.0f};
            const float B[3] = {at[0] - c * length[k], at[1] - sn * length[k], 20.0f};
            setRhombusPoly(scene, EI(brond, 14), A, B, nullptr, int16_t(128 + ksRand() % 64), int16_t(frame[k]), 0,
                           200.0f, nullptr, nullptr, nullptr);
            a += 120.0f;
        }
        TSNextProcess(1);
    }
}

void demoBomb(ERASE_EFF_DATA* s) {
    // Headings are direction + 120, + 360 and + 600 degrees, which means 120 to one side, straight
    // ahead and 120 to the other side.
    float a = float(s->dir) * ERASE_DEG_PER_UNIT + 120.0f;
    LONE_WORK l[3];
    for (int k = 0; k < 3; ++k) {
        const float r = float(24 + ksRand() % 16);
        // A spread of -0.32 to 0.31 in radians, about 18 degrees either way. That is why it is
        // added after the conversion from degrees.
        const float j = float(ksRand() % 64 - 32) * 0.01f;
        const float rad = (a - 180.0f) * -1.0f * ERASE_DEG_TO_RAD + j;
        const float v[3] = {r * std::cos(rad), r * std::sin(rad), 0.0f};
        // Each sprite starts two frames of travel out from the centre, so the three do not begin
        // on top of each other.
        const float at[3] = {s->pos[0] + 2.0f * v[0], s->pos[1] + 2.0f * v[1], s->pos[2]};
        initLone(&l[k], at, v, dirOf(s), 39, s->side);
        a += 240.0f;
    }
    freeEraseEffWork(s);
    for (;;) {
        int any = 0;
        for (LONE_WORK& e : l) any |= doLone(&e);
        if (!any) break;
        TSNextProcess(1);
    }
    for (LONE_WORK& e : l) eraseLone(&e);
}

void DrkL(ERASE_EFF_DATA* s) {
    LONE_WORK l;
    initLone(&l, s->pos, s->vel, dirOf(s), 25, s->side);
    EFF_WORK* trail[3] = {};
    int delay[3];
    for (int k = 0; k < 3; ++k) {
        delay[k] = 8 + 4 * k;
        // Made hidden, and revealed by the delay counters in the loop.
        EFF_WORK* e = effectSet(nullptr, EI(ikarumi, 15), s->side == 1 ? 1 : 0, EFF_HIDDEN);
        trail[k] = e;
        if (!e) continue;
        // Sprite k starts 2k frames of travel behind the shot, and the sizes below grow with k, so
        // the trail widens towards its rear.
        e->pos[0] = s->pos[0] - 2.0f * float(k) * s->vel[0];
        e->pos[1] = s->pos[1] - 2.0f * float(k) * s->vel[1];
        e->pos[2] = 0.0f;
        e->scaleX = float(k + 1) * 0.125f * kEraseSpriteScale;
        e->scaleY = (float(k + 1) * 0.125f + 0.5f) * kEraseSpriteScale;
        e->rot = float(s->dir) * ERASE_DEG_PER_UNIT + 90.0f;
    }
    float drift[2] = {s->vel[0], s->vel[1]};
    freeEraseEffWork(s);
    for (;;) {
        const bool run = eraseEffRunning();
        const int step = run ? 2 : 0;
        if (run) {
            drift[0] *= 0.92f;
            drift[1] *= 0.92f;
        }
        // A trail sprite that is still waiting does not set any. Until the first one shows, only
        // the lone sprite keeps the loop going.
        int any = doLone(&l);
        for (int k = 0; k < 3; ++k) {
            EFF_WORK* e = trail[k];
            if (!eraseAlive(e)) {
                trail[k] = nullptr;
                continue;
            }
            delay[k] -= step;
            e->pos[0] += drift[0];
            e->pos[1] += drift[1];
            // Shown while the counter runs from 0 down to -34, which is 18 running frames. Sprite
            // 0 starts at 8 and so appears on the 4th; the others follow two running frames apart.
            if (delay[k] <= 0 && delay[k] >= -35) {
                e->flags &= ~EFF_HIDDEN;
                any = 1;
                // Fades by an eighth or so per running frame. The division is in whole numbers:
                // 128 becomes 112, then 98, and an alpha below 16 no longer changes.
                if (delay[k] < -18) e->alpha = int16_t(e->alpha - (e->alpha / 16) * step);
            } else if (delay[k] < -35) {
                e->flags |= EFF_HIDDEN;
            }
        }
        if (!any) break;
        TSNextProcess(1);
    }
    eraseLone(&l);
    // Sprites past their time were only hidden, so they are still listed and have to be removed
    // here.
    for (EFF_WORK*& e : trail) eraseRemoveSprite(e);
}

void WbstR(ERASE_EFF_DATA* s) {
    EFF_WORK* ring[3];
    int delay[3] = {0, 16, 32};
    for (EFF_WORK*& e : ring) {
        e = effectSet(nullptr, EI(common, 15), 2, EFF_HIDDEN);
        if (!e) continue;
        for (int k = 0; k < 3; ++k) e->pos[k] = s->pos[k];
        e->scaleX = e->scaleY = 0.2f * kEraseSpriteScale;
        e->alpha = 128;
        for (auto& c : e->color) {
            c[0] = 127;
            c[1] = 255;
            c[2] = 255;
        }
    }
    freeEraseEffWork(s);
    for (;;) {
        const bool run = eraseEffRunning();
        const int dstep = run ? 2 : 0, astep = run ? 6 : 0;
        const float grow = run ? 0.05f * kEraseSpriteScale : 0.0f;
        int done = 0;
        for (int k = 0; k < 3; ++k) {
            EFF_WORK*& e = ring[k];
            if (!eraseAlive(e)) {
                e = nullptr;
                ++done;
                continue;
            }
            if (delay[k] >= 0) {
                // The counter must drop below 0, so the rings appear on running frames 1, 9 and
                // 17. A ring starts to fade and grow on the pass after it is shown.
                delay[k] -= dstep;
                if (delay[k] < 0) e->flags &= ~EFF_HIDDEN;
                continue;
            }
            e->alpha = int16_t(e->alpha - astep);
            e->scaleX += grow;
            e->scaleY += grow;
            // From 128 in steps of 6 the alpha is 2 after 21 running frames and -4 after 22, when
            // the ring is removed.
            if (e->alpha < 0) {
                eraseRemoveSprite(e);
                ++done;
            }
        }
        // done is counted afresh on each pass, and rings that are gone or never started count too,
        // so the loop also ends when no sprite could be made.
        if (done == 3) return;
        TSNextProcess(1);
    }
}

void SwvL(ERASE_EFF_DATA* s) {
    companion(s, SwvL2, 0);
    Parts p;
    p.L(s, 19, 0);
    p.F(s, 6, 4, 3, dirOf(s));
    static const float spin[3] = {30, 25, 20};
    // The fan's entries are stored chain after chain, three to a chain, so j is the place within
    // the chain. The head turns fastest. This must follow F, which sets the entries up.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) p.fire.elem[i * 3 + j].spinSpeed = spin[j];
    p.run(s);
}

void SwvL2(ERASE_EFF_DATA* s) {
    EFF_WORK* spray[8];
    float target[8][2];
    for (int k = 0; k < 8; ++k) {
        float c, sn;
        // Steps of 135 degrees reach all eight multiples of 45 in scattered order: 0, 135, 270, 45
        // and so on. The random -22.5 to 21.5 keeps each sprite within its own sector.
        cosSinDeg(float(k) * 135.0f + float(ksRand() % 45) - 22.5f, &c, &sn);
        target[k][0] = 400.0f * c;
        target[k][1] = 400.0f * sn;
        EFF_WORK* e = effectSet(nullptr, EI(nessa, 8), s->side == 1 ? 1 : 0, 0);
        spray[k] = e;
        if (!e) continue;
        e->pos[0] = s->pos[0];
        e->pos[1] = s->pos[1];
        e->pos[2] = 0.0f;
        // k / 2 is a whole-number division, so the sprites come in pairs of equal size: 0.10,
        // 0.10, 0.11, 0.11 up to 0.13, before the common factor.
        e->scaleX = e->scaleY = (0.1f + float(k / 2) * 0.01f) * kEraseSpriteScale;
    }
    float drift[3] = {s->vel[0] * 0.25f, s->vel[1] * 0.25f, s->vel[2] * 0.25f};
    // Takes its length from the row of the lone sprite that SwvL shows beside it. Counting from
    // start to -start in steps of 2 lasts start running frames: a life of 10 would give 20.
    const int start = 2 * effLoneType[19].life;
    int counter = start;
    freeEraseEffWork(s);
    while (counter > -start) {
        for (int k = 0; k < 8; ++k) {
            EFF_WORK* e = spray[k];
            if (!eraseAlive(e)) {
                spray[k] = nullptr;
                continue;
            }
            // The offset covers a sixteenth of the remaining way each pass, so the spray bursts
            // out fast and slows towards a radius of 400. The position drifts separately.
            e->offsetX += (target[k][0] - e->offsetX) / 16.0f;
            e->offsetY += (target[k][1] - e->offsetY) / 16.0f;
            e->rot += 125.0f;
            for (int i = 0; i < 3; ++i) e->pos[i] += drift[i];
        }
        for (float& d : drift) d -= d / 32.0f;
        if (eraseEffRunning()) counter -= 2;
        TSNextProcess(1);
    }
    for (EFF_WORK*& e : spray) eraseRemoveSprite(e);
}

void LitL(ERASE_EFF_DATA* s) {
    companion(s, Lit, 1);
    LONE_WORK l[3];
    for (int k = 0; k < 3; ++k) {
        initLone(&l[k], s->pos, s->vel, dirOf(s), 15, s->side);
        if (l[k].sprite) l[k].sprite->rot += 120.0f * float(k);
    }
    freeEraseEffWork(s);
    for (;;) {
        int any = 0;
        const bool run = eraseEffRunning();
        for (LONE_WORK& e : l)
            if (doLone(&e)) {
                any = 1;
                // doLone has just reported the sprite as alive, so the pointer can be used. All
                // three turn by the same amount and stay 120 degrees apart.
                if (run) e.sprite->rot += 5.625f;
            }
        if (!any) break;
        TSNextProcess(1);
    }
    for (LONE_WORK& e : l) eraseLone(&e);
}

void FuL(ERASE_EFF_DATA* s) {
    Parts p;
    p.L(s, 12, dirOf(s));
    p.L(s, 13, dirOf(s));
    p.L(s, 14, dirOf(s));
    p.run(s);
}

void IbrkSS(ERASE_EFF_DATA* s) {
    companion(s, IbrkPoly, 0);
    float spawn[3] = {s->pos[0], s->pos[1], s->pos[2]};
    float step[3] = {2.0f * s->vel[0], 2.0f * s->vel[1], 2.0f * s->vel[2]};
    const int side = s->side;
    const int16_t dir = dirOf(s);
    // Zeroed because the final loop erases all three entries, including any that were never
    // started.
    LONE_WORK l[3] = {};
    initLone(&l[0], spawn, step, dir, 34, side);
    int started = 1, countdown = 6;
    freeEraseEffWork(s);
    for (;;) {
        if (started < 3) {
            // Starting from 6 in steps of 2, this passes below 0 on the 4th pass, or on the 7th in
            // slow motion.
            countdown -= (timeSlow ? 1 : 2);
            if (countdown < 0) {
                // Start point and velocity change only after the sprite has been made. With a shot
                // velocity of 10 along x from 0, the three start at 0, 0 and 20 with velocities
                // 20, 20 and 16.
                initLone(&l[started++], spawn, step, dir, 34, side);
                countdown = 6;
                for (int k = 0; k < 3; ++k) {
                    spawn[k] += step[k];
                    step[k] *= 0.8f;
                }
            }
        }
        int any = 0;
        for (int k = 0; k < started; ++k) any |= doLone(&l[k]);
        if (!any) break;
        TSNextProcess(1);
    }
    for (LONE_WORK& e : l) eraseLone(&e);
}

void FuWnd(ERASE_EFF_DATA* s) {
    if (s->mode == 0) {
        FU_PIECE halves[2];
        EFF_WORK puffs[2] = {};
        initFu2(halves, puffs, s);
        freeEraseEffWork(s);
        while (doFu2(halves, puffs)) TSNextProcess(1);
        // Nothing listed may outlive this stack.
        for (EFF_WORK& e : puffs)
            if (eraseListed(&e)) deleteDrawList(&e.head);
        return;
    }
    // Only modes 0 and 1 show anything; any other mode still has to hand the slot back.
    if (s->mode != 1) {
        freeEraseEffWork(s);
        return;
    }
    EFF_WORK wind{};
    // In this mode param is used as a scene slot. A value outside 0 to 3 falls back to 2, the
    // common one.
    const int scene = s->param >= 0 && s->param < 4 ? s->param : 2;
    float vel[2] = {s->vel[0], s->vel[1]};
    if (effectSet(&wind, EI(lirel, 1), scene, 0)) {
        for (int k = 0; k < 3; ++k) wind.pos[k] = s->pos[k];
        wind.rot = float(s->dir) * ERASE_DEG_PER_UNIT;
        wind.scaleX = 0.5f * kEraseSpriteScale;
        wind.scaleY = 0.2f * kEraseSpriteScale;
    }
    freeEraseEffWork(s);
    // Kept apart from the sprite because scaleX also times the loop, which then ends even when
    // effectSet failed.
    float scaleX = 0.5f * kEraseSpriteScale, scaleY = 0.2f * kEraseSpriteScale;
    while (scaleX >= 0.1f * kEraseSpriteScale) {
        // Shrinking from 0.5 to below 0.1 of the common factor takes 25 passes at 1/16, or 51 at
        // 1/32 in slow motion.
        const float drag = timeSlow ? 1.0f / 32.0f : 1.0f / 16.0f;
        scaleX -= scaleX * drag;
        scaleY -= scaleY * drag;
        if (eraseListed(&wind)) {
            wind.pos[0] += vel[0];
            wind.pos[1] += vel[1];
            wind.scaleX = scaleX;
            wind.scaleY = scaleY;
        }
        vel[0] -= vel[0] * drag;
        vel[1] -= vel[1] * drag;
        TSNextProcess(1);
    }
    if (eraseListed(&wind)) deleteDrawList(&wind.head);
}

void testEffect(ERASE_EFF_DATA* s) {
    EFF_WORK e{};
    if (effectSet(&e, EI(common, 15), 2, 0)) {
        e.pos[0] = s->pos[0];
        e.pos[1] = s->pos[1];
        e.pos[2] = 0.0f;
        e.scaleX = e.scaleY = 3.2f;
    }
    freeEraseEffWork(s);
    // Counts passes, not running frames, so held frames use up the time as well.
    for (int i = 0; i < 30; ++i) TSNextProcess(1);
    if (eraseListed(&e)) deleteDrawList(&e.head);
}
void SpkTim(ERASE_EFF_DATA* s) { testEffect(s); }
void LitTim(ERASE_EFF_DATA* s) { testEffect(s); }

#undef EI
