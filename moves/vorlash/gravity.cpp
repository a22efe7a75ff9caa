// Vorlash's gravity field: a dark sphere gathers in his hand with lightning
// spiralling in (row 13), is thrown on cue 2 at 80 and coasts to a stop,
// swells, pulses and crackles with arcs while rings contract into it. While it
// pulls (its second private word 1; its third the life, 600 less 2 a running
// frame; its fourth the capture delay) the opponent is drawn toward it, ten
// rocks (row 14) converge on it from their own sectors far outside the arena
// and strike what is in their way, his hanging gravity balls drift into it and
// a circling asteroid belt is captured. Then it collapses.
//
// Unlike the common move frame: the start-up guard ends the field when he
// leaves action 63, but once past it a field forming in his hand waits for the
// throw whatever he does, until a hit on him, a knock-out or the round's end
// collapses it; the arc colours of costumes 2 and 3 are those of costume & 1. A
// rock keeps its item in gravityInfinityWork (by slot), never in its private
// words.
#include <cmath>
#include <cstring>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/vorlashActions.h"
#include "state/world.h"

GRAVITY_MOTHER_WORK gravityMotherWork[2];
GRAVITY_INFINITY_WORK gravityInfinityWork[2][FA_SLOT_NUM];

namespace {

constexpr int kGravityRocks = 10;
constexpr int kLights = 4;
constexpr int kGravityRings = 3;
constexpr float kGravitySpriteScale = 6.4f;
constexpr uint16_t kGravityCasting = VORLASH_GRAVITY_FIELD;  // action 63
constexpr float kGravityPi = 3.14159265f;

// Every rock of the field shows this part.
constexpr uint8_t gravityType[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

enum : int { SND_FORM = 41, SND_CRUSH = 42 };

// Field states (private word 1).
enum : int32_t { FIELD_FORMING = 0, FIELD_PULLING = 1, FIELD_COLLAPSING = 2 };
// Rock states (private word 0).
enum : int32_t {
    ROCK_REST = 0, ROCK_RISE = 1, ROCK_RISING = 2, GRAVITY_ROCK_PULLED = 3, ROCK_CRUSHED = 4, ROCK_WAIT = 5,
    GRAVITY_ROCK_FALL = 6, GRAVITY_ROCK_DONE = 7, ROCK_NO_MODEL = 8,
};

// The arc colours by costume & 1.
constexpr uint8_t kArc[2][2][4] = {
    {{237, 63, 162, 255}, {243, 127, 184, 255}},
    {{230, 63, 63, 255}, {238, 127, 127, 255}},
};

int gravityIndexOf(const FA_DATA* fa) {
    const int i = int(fa - fa->owner->slots);
    return i >= 0 && i < FA_SLOT_NUM ? i : 0;
}

// The direction convention for an angle in degrees: (cos(180 - a), sin(180 - a)).
void gravityUnitOf(float degrees, float* dx, float* dy) {
    const float r = (180.0f - degrees) * kGravityPi / 180.0f;
    *dx = std::cos(r);
    *dy = std::sin(r);
}

// The field's four lightning slots.
struct SUCK_EFF {
    EFF_REF rec[kLights];
    float angle[kLights] = {}, radius[kLights] = {};
    float size[kLights][2] = {};
    int timer[kLights] = {};
};

void initSuckEff(SUCK_EFF& s, const float* pair) {
    for (int i = 0; i < kLights; ++i) {
        s.rec[i] = nullptr;
        s.angle[i] = 0.0f;
        s.size[i][0] = pair[0];
        s.size[i][1] = pair[1];
        s.radius[i] = 0.0f;
        s.timer[i] = -1;
    }
}

int shownOf(const SUCK_EFF& s) {
    int n = 0;
    for (const EFF_REF& r : s.rec)
        if (r.get()) ++n;
    return n;
}

void setSuckEff(PL_DATA* pl, SUCK_EFF& s, const float* pair, int most, const float* centre, float radius, int period,
                int gap) {
    if (most <= 0 || shownOf(s) >= most) return;
    int slot = -1;
    for (int i = 0; i < kLights; ++i)
        if (!s.rec[i].get()) {
            slot = i;
            break;
        }
    if (slot < 0 || s.timer[slot] >= -gap) return;
    const int sector = 360 / most;
    s.angle[slot] = float(ksRand() % sector + sector * slot);
    s.radius[slot] = radius;
    s.size[slot][0] = pair[0];
    s.size[slot][1] = pair[1];
    float dx, dy;
    gravityUnitOf(s.angle[slot], &dx, &dy);
    const float at[3] = {centre[0] + radius * dx, centre[1] + radius * dy, centre[2]};
    const float dir[3] = {dx, dy, 0.0f};
    s.rec[slot] = setElectric2(pl, at, dir, s.size[slot], 4);
    s.timer[slot] = ksRand() % (period > 0 ? period : 1);
}

int doSuckEff(SUCK_EFF& s, const float* centre, int step) {
    int shown = 0;
    float turn = -4.0f;
    for (int i = 0; i < kLights; ++i) {
        s.timer[i] -= step;
        EFF_WORK* e = s.rec[i].get();
        if (!e) continue;
        if (s.timer[i] < 0) {
            deleteDrawList(&e->head);
            s.rec[i] = nullptr;
            continue;
        }
        s.angle[i] += turn * float(step);
        turn = -turn;
        s.radius[i] -= s.radius[i] / 4.0f * float(step);
        float dx, dy;
        gravityUnitOf(s.angle[i], &dx, &dy);
        e->pos[0] = centre[0] + s.radius[i] * dx;
        e->pos[1] = centre[1] + s.radius[i] * dy;
        e->pos[2] = centre[2];
        ++shown;
    }
    return shown;
}

// The three rings that contract into the field.
struct SUCK_CIRCLE {
    EFF_REF rec[kGravityRings];
    float scale[kGravityRings] = {};
    int delay[kGravityRings] = {12, 24, 36};
};

void initSuckCircle(const FA_DATA* fa, int side, SUCK_CIRCLE& c) {
    for (EFF_REF& r : c.rec) {
        EFF_WORK* e = effectSet(nullptr, &vorlashEffectInfo[0], side, EFF_AWAY | EFF_HIDDEN);
        if (e) {
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            e->pos[2] = fa->posZ + 10.0f;
            e->scaleX = e->scaleY = 0.0f;
            e->alpha = 0;
        }
        r = e;
    }
}

int doSuckCircle(const FA_DATA* fa, SUCK_CIRCLE& c, float f, bool collapsing, int step) {
    const float k = step ? 1.0f / 16.0f : 0.0f;
    int shown = 0;
    for (int i = 0; i < kGravityRings; ++i) {
        EFF_WORK* e = c.rec[i].get();
        if (!e) continue;
        if (c.delay[i] >= 0) {
            c.delay[i] -= step;
            if (c.delay[i] >= 0) continue;
            e->flags &= ~EFF_HIDDEN;
            c.scale[i] = f;
        }
        c.scale[i] -= c.scale[i] * k;
        if (c.scale[i] >= 0.2f) {
            e->alpha = int16_t(e->alpha + int((127 - e->alpha) * 2.0f * k));
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            e->pos[2] = fa->posZ + 10.0f;
            e->scaleX = e->scaleY = c.scale[i] * kGravitySpriteScale;
            ++shown;
        } else if (collapsing) {
            deleteDrawList(&e->head);
            c.rec[i] = nullptr;
        } else {
            c.scale[i] = 2.0f * f;
            e->alpha = 0;
            ++shown;
        }
    }
    return shown;
}

}  // namespace

// One segment of an arc round the field, from angle a to angle b (degrees),
// shown for this frame.
void gravityLine(const FA_DATA* fa, float a, float b, const uint8_t* colour) {
    float ax, ay, bx, by;
    gravityUnitOf(a, &ax, &ay);
    gravityUnitOf(b, &bx, &by);
    const float A[3] = {fa->posX + 360.0f * ax, fa->posY + 360.0f * ay, fa->posZ};
    const float B[3] = {fa->posX + 360.0f * bx, fa->posY + 360.0f * by, fa->posZ};
    const float d = std::atan2(B[1] - A[1], B[0] - A[0]) * 180.0f / kGravityPi;
    const float rot[3] = {0.0f, 0.0f, d};
    setElectric(A, rot, colour, nullptr, getDistance2D(A[0], A[1], B[0], B[1]), 3, 32.0f, 1.0f);
}

// Places a rock far out on its own sector and aims it at the field.
void gravityRestart(FA_DATA* rock, const FA_DATA* field) {
    if (!field || field->priv[1] == FIELD_COLLAPSING) {
        rock->priv[0] = GRAVITY_ROCK_DONE;
        rock->priv[1] = 0;
        rock->threat = FA_THREAT_NONE;
        return;
    }
    const int side = rock->owner->side & 1;
    EM_ITEM* item = gravityInfinityWork[side][gravityIndexOf(rock)].item;
    const int i = rock->priv[2];
    const float r = -10400.0f + float(ksRand() % (480 * (i + 1)));
    const uint16_t a = uint16_t(409 * i + ksRand() % 409);
    if (!item) return;
    EMSetItem(item, gravityType[ksRand() & 15]);
    EMLinkPart(item, EM_OPAQUE | EM_OWN_XYZ);
    float dx, dy;
    faDirection(a, &dx, &dy);
    item->trans[0] = field->posX + r * dx;
    item->trans[1] = field->posY + r * dy;
    item->trans[2] = 0.0f;
    rock->rotY = uint16_t(a & 0xfff);
    item->rot[0] = float(ksRand() % 360);
    item->rot[1] = float(ksRand() % 360);
    item->rot[2] = 0.0f;
    for (float& s : item->scale) s = 0.0f;
    rock->posX = item->trans[0];
    rock->posY = item->trans[1];
    rock->posZ = item->trans[2];
    faSetVelocity(rock, 50.0f);
    rock->work0 = 0.0f;  // spdZ
}

namespace {

// One gravity field: the core at his hand, the rocks it raises and pulls, the
// lights and rings drawn in toward it, the halo and arcs of the thrown field.
struct GravityField {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    FA_REF& published;
    float hand[3] = {0.0f, 0.0f, 0.0f};
    EFF_WORK core{};
    EFF_WORK* own[1] = {&core};
    float f = 0.0f, w = 0.0f;
    FA_REF rocks[kGravityRocks];
    int started = 0;
    uint16_t setUpCue = 0;
    const uint8_t (*arc)[4];
    SUCK_EFF lights;
    float pair[2] = {64.0f, 32.0f};
    int period = 16, gap = 8;
    SUCK_CIRCLE rings;
    EFF_REF halo;
    bool haloMade = false;
    int haloDir = 1;
    int growth = 30, arcDelay = 45, arcTimer = 0;
    float arcAngle = 0.0f, arcStep = 32.0f;
    int wDir = 1, redDir = -1;
    int ringsShown = 0, lightsShown = 0;

    GravityField(FA_DATA* fa_, PL_DATA* p)
        : fa(fa_), pl(p), side(p->side & 1), published(gravityMotherWork[p->side & 1].gravityFA),
          arc(kArc[p->costume & 1]) {}
    GravityField(const GravityField&) = delete;
    GravityField& operator=(const GravityField&) = delete;

    // The core at his hand, growing from nothing.
    void setUp() {
        published = fa;
        faAttackPartPosition(pl, hand);
        fa->posX = hand[0];
        fa->posY = hand[1];
        fa->posZ = hand[2];
        if (effectSet(&core, &vorlashEffectInfo[0], side, EFF_AWAY)) {
            core.pos[0] = fa->posX;
            core.pos[1] = fa->posY;
            core.pos[2] = fa->posZ + 20.0f;
            core.scaleX = core.scaleY = 0.0f;
        }
    }

    // The rocks: each given a model and a delay; on cue 1 they start deep
    // below the arena, spread across its width.
    void startRocks() {
        for (int i = 0; i < kGravityRocks; ++i)
            if (FA_DATA* r = faStartChild(fa, MV_GRAVITY_INFINITY, 0, fa->posX, fa->posY)) rocks[started++] = r;
        fa->priv[0] = started;
        setUpCue = fa->cue;
        for (int i = 0; i < started; ++i) {
            FA_DATA* r = rocks[i].get();
            GRAVITY_INFINITY_WORK& rw = gravityInfinityWork[side][gravityIndexOf(r)];
            rw = {};
            EM_ITEM* item = pl->effectModels ? EMSearch(pl->effectModels) : nullptr;
            if (!item) {
                r->priv[0] = ROCK_NO_MODEL;
                rocks[i] = nullptr;
                continue;
            }
            r->priv[2] = i;
            rw.item = item;
            rw.delay = int16_t(ksRand() % 10 + ((i & 1) ? 5 : 0));
            r->priv[0] = r->priv[1] = 0;
            r->threat = FA_THREAT_NONE;
            if (setUpCue == 1) {
                EMSetItem(item, gravityType[ksRand() & 15]);
                EMLinkPart(item, EM_OPAQUE | EM_OWN_XYZ);
                const float dxw = float(ksRand() % int(kekkaiWidth > 1.0f ? kekkaiWidth : 1.0f));
                item->trans[0] = pl->posX + ((i & 1) ? dxw : -dxw);
                item->trans[1] = -8200.0f + float(ksRand() % 400);
                item->trans[2] = float(ksRand() % 100 - 50);
                item->rot[0] = float(ksRand() % 360);
                item->rot[1] = float(ksRand() % 360);
                item->rot[2] = 0.0f;
                for (float& s : item->scale) s = 1.0f;
            }
        }
        fa->priv[1] = FIELD_FORMING;
        initSuckEff(lights, pair);
    }

    void collapse(bool fromForming) {
        fa->priv[1] = FIELD_COLLAPSING;
        for (FA_REF& ref : rocks) {
            FA_DATA* r = ref.get();
            if (!r) continue;
            if (fromForming && setUpCue == 0) {
                r->priv[0] = GRAVITY_ROCK_DONE;
            } else if (r->priv[0] <= GRAVITY_ROCK_PULLED) {
                r->priv[0] = GRAVITY_ROCK_FALL;
                r->priv[1] = 0;
                r->threat = FA_THREAT_NONE;
            }
        }
    }

    // Cue 2: the field leaves his hand along his facing, pulling the risen
    // rocks (or bringing them anew), its halo and rings shown.
    void throwField() {
        fa->priv[1] = FIELD_PULLING;
        fa->priv[2] = 600;
        fa->priv[3] = 32;
        fa->rotY = uint16_t(pl->rotY & 0xfff);
        faSetVelocity(fa, 80.0f);
        growth = 30;
        arcDelay = 45;
        arcTimer = 0;
        for (FA_REF& ref : rocks) {
            FA_DATA* r = ref.get();
            if (!r) continue;
            if (setUpCue == 1) {
                if (r->priv[0] <= ROCK_RISING) {
                    r->priv[0] = GRAVITY_ROCK_PULLED;
                    r->priv[1] = 1;
                    r->threat = FA_THREAT_SHOT;
                }
            } else {
                r->priv[0] = ROCK_WAIT;
                r->priv[1] = 0;
                r->threat = FA_THREAT_NONE;
                gravityRestart(r, fa);
            }
        }
        if (!haloMade) {
            haloMade = true;
            if (EFF_WORK* h = effectSet(nullptr, &vorlashEffectInfo[8], side, EFF_AWAY)) {
                h->pos[0] = fa->posX;
                h->pos[1] = fa->posY;
                h->pos[2] = fa->posZ;
                h->scaleX = h->scaleY = 3.84f;
                h->alpha = 0;
                halo = h;
            }
        }
        initSuckCircle(fa, side, rings);
    }

    // Forming at his hand: the rocks rise in turn, the core swells, lights
    // are drawn in.
    void forming(int step) {
        fa->posX = hand[0];
        fa->posY = hand[1];
        fa->posZ = hand[2];
        for (FA_REF& ref : rocks)
            if (FA_DATA* r = ref.get(); r && r->priv[0] == ROCK_REST) {
                GRAVITY_INFINITY_WORK& rw = gravityInfinityWork[side][gravityIndexOf(r)];
                if (rw.delay == 0)
                    r->priv[0] = ROCK_RISE;
                else
                    --rw.delay;
            }
        f += (0.234375f - f) / 24.0f * float(step);
        core.scaleX = core.scaleY = f * kGravitySpriteScale;
        if (step) setSuckEff(pl, lights, pair, 2, hand, 128.0f, period, gap);
        if (fa->cue == 2) {
            throwField();
        } else if ((pl->status & PL_ST_BEING_HIT) || koFlag || playFlag != 1) {
            collapse(true);  // never thrown: a hit, a knock-out or the phase
        }
    }

    // The thrown core: shrinking first, then swelling and wobbling, its red
    // throbbing.
    void pullingCore(int step) {
        if (growth > 0) {
            f += (0.140625f - f) / 32.0f * float(step);
            core.scaleX = core.scaleY = f * kGravitySpriteScale;
        } else {
            f += (0.703125f - f) / 16.0f * float(step);
            core.scaleX = (f + w) * kGravitySpriteScale;
            core.scaleY = (f - w) * kGravitySpriteScale;
            core.rot += 0.2f * float(step);
            w += float(wDir) * 0.0035156249f * float(step);
            if (w > 0.03515625f) wDir = -1;
            if (w < -0.03515625f) wDir = 1;
            const int red = int(core.color[0][0]) + redDir * 4 * step;
            const int r = red < 127 ? 127 : (red > 245 ? 245 : red);
            if (red <= 127) redDir = 1;
            if (red >= 245) redDir = -1;
            for (auto& c : core.color) c[0] = uint8_t(r);
        }
    }

    // A moving frame's arcs (a burst of them now and then) and wider lights.
    void pullingArcs() {
        const float a = float(ksRand() % 360);
        if (arcTimer > 0) {
            gravityLine(fa, arcAngle, arcAngle + arcStep, arc[0]);
            gravityLine(fa, arcAngle + arcStep, arcAngle + 2.0f * arcStep, arc[1]);
            arcAngle += 2.0f * arcStep;
        } else if (arcDelay < 0) {
            arcAngle = a;
            arcStep = (int(a) & 1) ? 32.0f : -32.0f;
            gravityLine(fa, arcAngle, arcAngle + arcStep, arc[0]);
            gravityLine(fa, arcAngle + arcStep, arcAngle + 2.0f * arcStep, arc[1]);
            arcAngle += 2.0f * arcStep;
            arcTimer = 3 + ksRand() % 6;
        }
        pair[0] += (256.0f - pair[0]) / 8.0f;
        pair[1] += (128.0f - pair[1]) / 8.0f;
        period = period > 8 ? period - 1 : 8;
        gap = gap > 2 ? gap - 1 : 2;
        setSuckEff(pl, lights, pair, 4, hand, f * 2048.0f, period, gap);
    }

    // Pulling: the field glides out and slows, its halo pulsing; it collapses
    // when its time is over or the round is.
    void pulling(int step) {
        if (step) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->posZ += (100.0f - fa->posZ) / 24.0f;
            fa->velX -= fa->velX / 16.0f;
            fa->velY -= fa->velY / 16.0f;
        }
        const int k = 2 * step;
        if (EFF_WORK* h = halo.get()) {
            if (haloDir > 0 && h->alpha > 64) haloDir = -1;
            if (haloDir < 0 && h->alpha < 32) haloDir = 1;
            h->alpha = int16_t(h->alpha + haloDir * k);
        }
        growth -= k;
        arcDelay -= k;
        arcTimer -= k;
        fa->priv[2] -= k;
        fa->priv[3] -= k;
        pullingCore(step);
        if (step) pullingArcs();
        if (fa->priv[2] < 0 || koFlag || playFlag != 1) collapse(false);
    }

    // Collapsing: the core and halo shrink away; false once nothing shows.
    bool collapsing(int step) {
        if (step) {
            f += (0.0f - f) / 24.0f;
            if (EFF_WORK* h = halo.get()) {
                if (h->alpha > 8) h->alpha = int16_t(h->alpha - 2);
                h->scaleX += 0.01f;
                h->scaleY += 0.01f;
            }
        }
        core.scaleX = core.scaleY = f * kGravitySpriteScale;
        if (core.scaleX < 0.2f && ringsShown == 0 && lightsShown == 0) return false;
        if (step) {
            pair[0] -= pair[0] / 64.0f;
            pair[1] -= pair[1] / 64.0f;
            gap = gap < 16 ? gap + 1 : 16;
            setSuckEff(pl, lights, pair, 2, hand, f * 2048.0f, period, gap);
        }
        return true;
    }

    // Every frame: core and halo follow the field, rings and lights run, the
    // rocks that are done are let go.
    void follow(int step) {
        core.pos[0] = fa->posX;
        core.pos[1] = fa->posY;
        core.pos[2] = fa->posZ + 20.0f;
        if (EFF_WORK* h = halo.get()) {
            h->pos[0] = fa->posX;
            h->pos[1] = fa->posY;
            h->pos[2] = fa->posZ;
        }
        const float centre[3] = {fa->posX, fa->posY, fa->posZ};
        ringsShown = doSuckCircle(fa, rings, f, fa->priv[1] == FIELD_COLLAPSING, step);
        lightsShown = doSuckEff(lights, centre, step);
        for (FA_REF& ref : rocks)
            if (FA_DATA* r = ref.get(); !r || r->priv[0] == GRAVITY_ROCK_DONE) ref = nullptr;
    }

    void cleanUp() {
        if (published.get() == fa) published = nullptr;
        if (EFF_WORK* h = halo.get()) deleteDrawList(&h->head);
        for (EFF_REF& r : rings.rec)
            if (EFF_WORK* e = r.get()) deleteDrawList(&e->head);
        for (EFF_REF& r : lights.rec)
            if (EFF_WORK* e = r.get()) deleteDrawList(&e->head);
        faReleaseOwn(own, 1);
    }
};

}  // namespace

void gravityMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->priv[0] = fa->priv[1] = fa->priv[2] = fa->priv[3] = 0;
    if (!faWaitingGuard(fa, 3, kGravityCasting)) return;
    GravityField g(fa, pl);
    g.setUp();
    g.startRocks();
    plSound(pl, SND_FORM, 0);
    TSNextProcess(1);

    for (;;) {
        const int step = faMovingFrame() ? 1 : 0;
        faAttackPartPosition(pl, g.hand);
        if (fa->priv[1] == FIELD_FORMING) {
            g.forming(step);
        } else if (fa->priv[1] == FIELD_PULLING) {
            g.pulling(step);
        } else if (!g.collapsing(step)) {
            break;
        }
        g.follow(step);
        TSNextProcess(1);
    }
    g.cleanUp();
}

// ---- a rock ------------------------------------------------------------------------------------

namespace {

// One rock of the gravity field: its model and glow, and where it rises to.
struct GravityRock {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    GRAVITY_INFINITY_WORK& rw;
    EM_ITEM* item;
    float s = 1.0f;
    EFF_WORK glow{};
    EFF_WORK* own[1] = {&glow};
    float glowFactor = 0.0f;
    float target[3] = {0.0f, 0.0f, 0.0f};
    int burstTimer = 0;
    float& spdZ;

    GravityRock(FA_DATA* f, PL_DATA* p)
        : fa(f), pl(p), side(p->side & 1), rw(gravityInfinityWork[p->side & 1][gravityIndexOf(f)]), item(rw.item),
          spdZ(f->work0) {}
    GravityRock(const GravityRock&) = delete;
    GravityRock& operator=(const GravityRock&) = delete;

    void crush() {
        fa->priv[0] = ROCK_CRUSHED;
        fa->priv[1] = 0;
        fa->threat = FA_THREAT_NONE;
        fa->targetId = fa->attackId = -1;
        burstTimer = 20;
    }
    bool startGlow(uint32_t flags) {
        if (!(glow.flags & EFF_IN_USE) && effectSet(&glow, &vorlashEffectInfo[1], side, flags)) {
            std::memcpy(glow.pos, item->trans, sizeof glow.pos);
            glow.scaleX = glow.scaleY = 5.12f;
            glowFactor = 0.8f;
            return true;
        }
        return false;
    }

    // Rising from below to a height across the arena on its own side.
    void rise(int state, int step) {
        if (state == ROCK_RISE) {
            const float kw = kekkaiWidth > 1.0f ? kekkaiWidth : 1.0f;
            const float t = float(ksRand() % int(kw));
            target[0] = item->trans[0];
            target[1] = (fa->priv[2] & 1) ? t : -t;
            target[2] = item->trans[2];
            fa->velX = 0.0f;
            fa->velY = 128.0f;
            fa->rotY = uint16_t(vecAcchi2Kocchi(0.0f, 0.0f, 0.0f, 128.0f) & 0xfff);
            fa->priv[0] = ROCK_RISING;
        }
        const float kw = kekkaiWidth > 1.0f ? kekkaiWidth : 1.0f;
        fa->velX += (target[0] - item->trans[0]) / 16.0f;
        spdZ += (target[2] - item->trans[2]) / 16.0f;
        const float d = getDistance2D(fa->posX, fa->posY, target[0], target[1]);
        fa->velY = d > kw ? 128.0f : 128.0f * d / kw;
        targetMove(item, fa, target[0], target[1], 120.0f, 128, 32, step);
    }

    // Brought anew by a thrown field: pulled once the field has flown a while.
    void wait(const FA_DATA* field) {
        if (!field || field->priv[1] != FIELD_PULLING) {
            fa->priv[0] = GRAVITY_ROCK_DONE;
        } else if (field->priv[2] >= 400) {
            fa->velX = fa->velY = spdZ = 0.0f;
            fa->priv[0] = GRAVITY_ROCK_PULLED;
            fa->priv[1] = 1;
            fa->threat = FA_THREAT_SHOT;
            rockAttack(fa, item->trans, 100.0f, 100.0f);
        } else if (field->priv[2] <= 0) {
            fa->priv[0] = GRAVITY_ROCK_DONE;
        }
    }

    // Pulled toward the field, shrinking and glowing near it, crushed at its core.
    void pulled(const FA_DATA* field, int step) {
        if (!field || field->priv[1] == FIELD_COLLAPSING) {
            fa->priv[0] = GRAVITY_ROCK_FALL;
            fa->priv[1] = 0;
            fa->threat = FA_THREAT_NONE;
            return;
        }
        const float d = getDistance2D(field->posX, field->posY, fa->posX, fa->posY);
        if (d < 1000.0f) {
            targetMove(item, fa, field->posX, field->posY, 100.0f, 1024, 1, step);
            s = d / 1000.0f;
            for (float& v : item->scale) v = s;
            if (!startGlow(EFF_NO_SCALE) && (glow.flags & EFF_IN_USE))
                std::memcpy(glow.pos, item->trans, sizeof glow.pos);
            if (d < 125.0f)
                crush();
            else
                rockAttack(fa, item->trans, d / 10.0f, d / 10.0f);
        } else {
            targetMove(item, fa, field->posX, field->posY, 100.0f, 128, 32, step);
            for (float& v : item->scale) v += (1.0f - v) / 8.0f;
            rockAttack(fa, item->trans, 100.0f, 100.0f);
        }
    }

    // Crushed: drawn into the field (or slowing away from it), shrinking, its glow dying.
    void crushed(const FA_DATA* field, int step) {
        const float d = field ? getDistance2D(field->posX, field->posY, fa->posX, fa->posY) : 1000.0f;
        if (d < 1000.0f) {
            fa->velX = (fa->velX + (field->posX - item->trans[0]) / 4.0f) / 2.0f;
            fa->velY = (fa->velY + (field->posY - item->trans[1]) / 4.0f) / 2.0f;
            spdZ = (spdZ + (field->posZ - item->trans[2]) / 4.0f) / 2.0f;
        } else if (step) {
            fa->velX -= fa->velX / 8.0f;
            fa->velY -= fa->velY / 8.0f;
            spdZ -= spdZ / 8.0f;
        }
        if (step) {
            const float v[3] = {fa->velX, fa->velY, spdZ};
            for (int k = 0; k < 3; ++k) {
                item->trans[k] += v[k];
                glow.pos[k] += v[k];
            }
            glowFactor *= 0.9f;
            glow.scaleX = glow.scaleY = glowFactor * kGravitySpriteScale;
            s -= s / 16.0f;
            burstTimer -= 2;
        }
        for (float& v : item->scale) v = s;
        if (burstTimer < 0) {
            if (glow.flags & EFF_IN_USE) deleteDrawList(&glow.head);
            fa->priv[0] = GRAVITY_ROCK_DONE;
        }
    }

    void fall(int step) {
        fa->velX += (0.0f - fa->velX) / 48.0f;
        fa->velY += (-96.0f - fa->velY) / 48.0f;
        spdZ += (0.0f - spdZ) / 48.0f;
        if (step) {
            item->trans[0] += fa->velX;
            item->trans[1] += fa->velY;
            item->trans[2] += spdZ;
        }
        if (item->trans[1] < -8000.0f) fa->priv[0] = GRAVITY_ROCK_DONE;
    }

    // A pulled rock struck by a shot, or striking a fighter or a special move
    // (not the asteroid belt's): crushed, with a glow and its sound.
    void readHit() {
        bool hit = false;
        if (fa->status & FA_ST_HIT) {
            hit = true;
            fa->status &= ~FA_ST_HIT;
        } else if (const HIT_INFO* h = getHitInfo(fa->attackId); h && h->target) {
            const PL_DATA* who = static_cast<const PL_DATA*>(h->target);
            if (who->side < 2) {
                hit = true;
            } else {
                const FA_DATA* o = static_cast<const FA_DATA*>(h->target);
                if (o->cls >= FA_CLS_SPECIAL && o->move != MV_ASTEROID_BELT && o->priv[0] != 0) {
                    hit = true;
                    fa->status &= ~FA_ST_HIT;
                }
            }
        }
        if (hit) {
            crush();
            if (startGlow(0)) plSound(pl, SND_CRUSH, 0);
        }
    }
};

}  // namespace

void gravityInfinity(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa, FA_CLS_SPECIAL);
    GravityRock g(fa, pl);
    EM_ITEM* const item = g.item;
    TSNextProcess(1);

    for (;;) {
        const int step = faMovingFrame() ? 1 : 0;
        int state = fa->priv[0];
        if (state == ROCK_NO_MODEL || !item) break;
        const FA_DATA* field = gravityMotherWork[side].gravityFA;
        if (state == ROCK_REST) {
            item->rot[0] += 1.0f;
        } else if (state == ROCK_RISE || state == ROCK_RISING) {
            g.rise(state, step);
        } else if (state == ROCK_WAIT) {
            g.wait(field);
        } else if (state == GRAVITY_ROCK_PULLED) {
            g.pulled(field, step);
        } else if (state == ROCK_CRUSHED) {
            g.crushed(field, step);
        } else if (state == GRAVITY_ROCK_FALL) {
            g.fall(step);
        }
        if (fa->priv[0] == GRAVITY_ROCK_DONE) break;
        fa->posX = item->trans[0];
        fa->posY = item->trans[1];
        fa->posZ = item->trans[2];
        state = fa->priv[0];
        const int armed = fa->priv[1];
        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (state == GRAVITY_ROCK_PULLED && armed && !stopped && fa->priv[0] == GRAVITY_ROCK_PULLED) g.readHit();
    }
    EMFree(item);
    g.rw = {};
    faReleaseOwn(g.own, 1);
}
