// Dorak's lightning sword (row 21): a glow gathers in his hand, then a long
// blade of light grows out of it along the hand's own axis and is swung by the
// motion, leaving a fading swept trail behind its edge. The blade is cut into a
// row of radius-64 attack circles, the area swept between two frames is filled
// with more, and a second slot carries a copy of the blade's circles as an
// extra attack entry (it keeps cutting shots once the blade has struck the
// opponent's body). A thunder bolt aura strikes the hand when the move starts.
// Nothing can strike the blade.
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/actions/dorakActions.h"
#include "state/world.h"

namespace {

constexpr int kLightningSwordHistory = 17;
constexpr int kTrailMax = 16;
constexpr float kLightningSwordCircle = 64.0f;
constexpr float kCircleStep = 224.0f;
constexpr float kHilt = 32.0f;       // the hilt from the hand along its second axis
constexpr float kFillChord = 500.0f; // a swing whose tips lie further apart is filled
constexpr int kFillDepth = 4;        // splits of one swing, at most (the frame's circle budget)
constexpr float kTrailChord = 250.0f;
constexpr int kTrailDepth = 6;
constexpr int kLightningSwordAuraFrames = 12;
constexpr int kSoundHum = 40;        // own bank

uint32_t shotsOnlyMask(int side) { return side ? 0x54014u : 0xa8028u; }

bool poseAction(uint16_t a) { return a == ACT_WON0 || a == ACT_WON1 || a == ACT_WON2; }

// The hand part's world matrix and position.
struct HAND {
    const float* pos;
    const float* m;
};
HAND handOf(const PL_DATA* pl) {
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const MT_DATA* mt = pl->motion;
    const int part = pl->attackPart;
    if (!mt || part < 0 || part >= MT_PART_MAX) return {&pl->posX, kIdentity};
    return {mt->pos[part], mt->matrix[part]};
}

void unit3(float* v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0.0f)
        for (int k = 0; k < 3; ++k) v[k] /= l;
}

// The blade's geometry: the hilt, and the blade direction laid into the arena plane.
void bladeOf(const PL_DATA* pl, float* hilt, float* u) {
    const HAND h = handOf(pl);
    float second[3] = {h.m[4], h.m[5], h.m[6]};
    unit3(second);
    for (int k = 0; k < 3; ++k) hilt[k] = h.pos[k] + kHilt * second[k];
    u[0] = h.m[0];
    u[1] = h.m[1];
    u[2] = 0.0f;
    unit3(u);
}

// The blade collapses into a thin streak at the hilt.
void endSword(EFF_WORK* e) {
    const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    if (pl) {
        float H[3], u[3];
        bladeOf(pl, H, u);
        for (int k = 0; k < 3; ++k) e->pos[k] = H[k];
        const float q[2] = {H[0] + u[0], H[1] + u[1]};
        e->rot = -std::atan2(e->pos[1] - q[1], e->pos[0] - q[0]) / dorak::kRadPerDeg + 90.0f * effWorkF(e, 1);
    }
    const float k = effWorkF(e, 2);
    e->scaleX += -0.15f * k;
    e->scaleY += 0.15f * k;
    if (e->scaleX <= 0.0f || e->scaleY <= 0.0f) deleteDrawList(&e->head);
}

// The blade thins out where it is.
void eraseSword(EFF_WORK* e) {
    e->scaleX += effWorkF(e, 1);
    if (e->scaleX < 0.0f) deleteDrawList(&e->head);
}

// Fills the area a fast swing swept with circles, until neighbouring blade
// positions' tips lie at most 500 apart.
void addAtk(const FA_DATA* fa, const float* t0, const float* t1, const float* h0, const float* h1, float L, int depth) {
    if (depth >= kFillDepth || getDistance2D(t0[0], t0[1], t1[0], t1[1]) <= kFillChord) return;
    const float M[3] = {(h0[0] + h1[0]) * 0.5f, (h0[1] + h1[1]) * 0.5f, (h0[2] + h1[2]) * 0.5f};
    float w[3] = {(t0[0] + t1[0]) * 0.5f - M[0], (t0[1] + t1[1]) * 0.5f - M[1], 0.0f};
    unit3(w);
    addAttack(uint16_t(fa->attackId), M[0] + 0.85f * L * w[0], M[1] + 0.85f * L * w[1], kLightningSwordCircle);
    addAttack(uint16_t(fa->attackId), M[0] + 0.6f * L * w[0], M[1] + 0.6f * L * w[1], kLightningSwordCircle);
    const float T[3] = {M[0] + L * w[0], M[1] + L * w[1], M[2]};
    addAtk(fa, t0, T, h0, M, L, depth + 1);
    addAtk(fa, T, t1, M, h1, L, depth + 1);
}

using Rgba = uint8_t[4];

void average(const uint8_t* a, const uint8_t* b, uint8_t* out) {
    for (int k = 0; k < 4; ++k) out[k] = uint8_t((int(a[k]) + int(b[k])) / 2);
}

// One quad of the trail, q0 q1 on the hilt side (newer, older), q2 q3 on the
// tip side (older, newer); a long tip edge is split so that it follows the
// blade's arc instead of the chord.
void locusFunc(const float (*q)[3], const Rgba* c, float L, int depth) {
    if (depth < kTrailDepth && getDistance2D(q[2][0], q[2][1], q[3][0], q[3][1]) > kTrailChord) {
        const float m[3] = {(q[0][0] + q[1][0]) * 0.5f, (q[0][1] + q[1][1]) * 0.5f, q[1][2]};
        float w[3] = {(q[2][0] + q[3][0]) * 0.5f - m[0], (q[2][1] + q[3][1]) * 0.5f - m[1], 0.0f};
        unit3(w);
        const float t[3] = {m[0] + L * w[0], m[1] + L * w[1], q[2][2]};
        uint8_t cm[4], ct[4], c0[4];
        average(c[0], c[1], cm);
        cm[3] = 0;
        average(c[2], c[3], ct);
        for (int k = 0; k < 4; ++k) c0[k] = c[0][k];
        c0[3] = 0;
        const float a[4][3] = {{q[0][0], q[0][1], q[0][2]}, {m[0], m[1], m[2]}, {t[0], t[1], t[2]}, {q[3][0], q[3][1], q[3][2]}};
        const Rgba ca[4] = {{c0[0], c0[1], c0[2], c0[3]}, {cm[0], cm[1], cm[2], cm[3]}, {ct[0], ct[1], ct[2], ct[3]},
                            {c[3][0], c[3][1], c[3][2], c[3][3]}};
        locusFunc(a, ca, L, depth + 1);
        const float b[4][3] = {{m[0], m[1], m[2]}, {q[1][0], q[1][1], q[1][2]}, {q[2][0], q[2][1], q[2][2]}, {t[0], t[1], t[2]}};
        const Rgba cb[4] = {{cm[0], cm[1], cm[2], cm[3]}, {c[1][0], c[1][1], c[1][2], c[1][3]},
                            {c[2][0], c[2][1], c[2][2], c[2][3]}, {ct[0], ct[1], ct[2], ct[3]}};
        locusFunc(b, cb, L, depth + 1);
        return;
    }
    if (POLY_WORK* p = SetPolyGT4(nullptr, nullptr, -1, 256)) dorak::placeQuad(p, q, c, POLY_DEPTH_LESS);
}

void shift(float (*h)[3]) {
    for (int i = kLightningSwordHistory - 1; i > 0; --i)
        for (int k = 0; k < 3; ++k) h[i][k] = h[i - 1][k];
}

// The slot that carries a copy of the blade's circles: no process of its own.
FA_DATA* takeSecondSlot(const FA_DATA* fa, int side) {
    FA_DATA* s = searchFA(fa->owner->slots);
    if (!s) return nullptr;
    s->status = FA_ST_USED;
    s->cls = FA_CLS_SPECIAL;  // not the search's preset, which may read as a fighter
    s->power = fa->power;
    s->atkKind = fa->atkKind;
    s->move = fa->move;
    s->attackMask = shotsOnlyMask(side);
    s->targetId = s->attackId = -1;
    return s;
}

// One drawing of the sword: its blade and core sprites, the glow at his hand,
// the trail's hilt and tip history and the second slot that carries a copy of
// its circles against shots.
struct Sword {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    bool charged;
    float A, B;
    int extra;
    float L1, L2;
    EFF_REF blade, core, glow;
    float hilt[kLightningSwordHistory][3] = {}, tip[kLightningSwordHistory][3] = {};
    int G = 0;
    Rgba colour[4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {191, 255, 255, 255}, {191, 255, 255, 255}};
    FA_REF second;

    explicit Sword(FA_DATA* f)
        : fa(f), pl(f->owner), side(f->owner->side & 1), charged(f->owner->effectTimer != 0),
          A(charged ? 0.9375f : 0.75f), B(charged ? 0.25f : 0.2f), extra(charged ? 4 : 3), L1(A * 6.4f * 3.5f * 32.0f),
          L2(A * 6.4f * 7.0f * 32.0f) {}

    // The blade and core (hidden) and the glow at his hand; the thunder aura.
    void setUp() {
        const HAND h0 = handOf(pl);
        auto sprite = [&](int row, float scale, uint32_t flags) -> EFF_REF {
            EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[row], side, flags);
            if (e) {
                for (int k = 0; k < 3; ++k) e->pos[k] = h0.pos[k];
                e->scaleX = e->scaleY = scale;
            }
            return e;
        };
        blade = sprite(5, A * 6.4f, EFF_NO_SCALE | EFF_HIDDEN);
        core = sprite(5, B * 6.4f, EFF_NO_SCALE | EFF_HIDDEN);
        glow = sprite(1, 1.28f, 0);
        if (EFF_WORK* g = glow) {
            g->flags &= ~EFF_TOWARD;
            g->rayOffset = -60.0f;
        }
        fa->priv[0] = fa->cue;
        fa->priv[1] = fa->priv[2] = fa->priv[3] = 0;
        startThunderBolt(pl, kLightningSwordAuraFrames);
    }

    void freeSecond() {
        if (FA_DATA* s = second.get()) s->status = 0;
        second = nullptr;
    }
    void erase() {
        if (EFF_WORK* e = blade) {
            e->func = eraseSword;
            effSetWorkF(e, 1, -0.5f);
        }
        if (EFF_WORK* e = core) {
            e->func = eraseSword;
            effSetWorkF(e, 1, -0.2f);
        }
        if (fa->cue == SWORD_CUE_GATHER)
            if (EFF_WORK* g = glow) deleteDrawList(&g->head);
        freeSecond();
    }
    void unregister() {
        fa->targetId = fa->attackId = -1;
        fa->radius = -1.0f;
    }

    // Gathering: the glow shrinks at his hand.
    void gather() {
        while (timeStop) TSNextProcess(1);
        if (EFF_WORK* g = glow) {
            const HAND h = handOf(pl);
            for (int k = 0; k < 3; ++k) g->pos[k] = h.pos[k];
            if (faMovingFrame()) {
                g->scaleX -= 0.05f;
                g->scaleY -= 0.05f;
            }
        }
    }

    // The blade drawn (and, withdrawn, its trail shortening to put it away);
    // false once a hit on him has erased it.
    bool drawn() {
        if (fa->cue == SWORD_CUE_WITHDRAW) {
            while (timeStop) TSNextProcess(1);
            fa->threat = 0;
            unregister();
            if (faMovingFrame()) --G;
            if (G <= 0) {
                fa->cue = SWORD_CUE_PUT_AWAY;
                return true;
            }
        }
        if (fa->cue == SWORD_CUE_BLADE && fa->priv[1] == SWORD_CUTTING && fa->priv[3]) readStrike();
        while (timeStop) TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) {
            erase();
            return false;
        }
        swing();
        return true;
    }

    // The blade's strike of the frame before: a fighter struck leaves only
    // shots for it to meet.
    void readStrike() {
        if (const HIT_INFO* hit = getHitInfo(fa->attackId)) {
            const auto* who = static_cast<const PL_DATA*>(hit->target);
            if (who && who->side < 2) {
                fa->attackMask = shotsOnlyMask(side);
                fa->threat = 0;
                damageElec(pl);
            }
        }
    }

    // The blade follows his hand: the first frame its circles are on it hums
    // and takes the second slot; its circles run along it, its trail behind.
    void swing() {
        const bool moving = faMovingFrame();
        if (fa->priv[1] == SWORD_CUTTING && !fa->priv[3]) {
            fa->threat = 2;
            for (int i = 1; i < kLightningSwordHistory; ++i)
                for (int k = 0; k < 3; ++k) {
                    hilt[i][k] = hilt[0][k];
                    tip[i][k] = tip[0][k];
                }
            fa->priv[3] = 1;
            fa->priv[2] = 1;
            if (!(pl->action < ACT_SPECIAL1 && pl->request == ACT_NEUTRAL)) plSound(pl, kSoundHum, 0);
            second = takeSecondSlot(fa, side);
        }
        float H[3], u[3];
        bladeOf(pl, H, u);
        if (moving) {
            shift(hilt);
            for (int k = 0; k < 3; ++k) hilt[0][k] = H[k];
        }
        for (EFF_WORK* e : {blade.get(), core.get()})
            if (e)
                for (int k = 0; k < 3; ++k) e->pos[k] = hilt[0][k];
        if (moving) {
            shift(tip);
            for (int k = 0; k < 3; ++k) tip[0][k] = hilt[0][k] + L2 * u[k];
        }
        if (EFF_WORK* g = glow) deleteDrawList(&g->head);
        glow = nullptr;
        for (EFF_WORK* e : {blade.get(), core.get()})
            if (e) e->flags &= ~EFF_HIDDEN;
        float P[3] = {H[0] + kCircleStep * u[0], H[1] + kCircleStep * u[1], H[2] + kCircleStep * u[2]};
        if (EFF_WORK* e = blade) e->rot = -std::atan2(e->pos[1] - P[1], e->pos[0] - P[0]) / dorak::kRadPerDeg - 90.0f;
        if (EFF_WORK* e = core) e->rot = -std::atan2(e->pos[1] - P[1], e->pos[0] - P[0]) / dorak::kRadPerDeg;
        if (fa->cue == SWORD_CUE_BLADE && fa->priv[1] == SWORD_CUTTING)
            registerCircles(P, u);
        else
            unregister();
        if (fa->priv[2]) drawTrail(P, moving);
    }

    // The circles along the blade (a copy on the second slot), and the swept
    // area between this frame's blade and the last.
    void registerCircles(float* P, const float* u) {
        const PL_DATA* opp = pl->opponent;
        const uint16_t toward =
            opp ? uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff) : pl->rotY;
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, toward, P[0], P[1], kLightningSwordCircle));
        fa->radius = kLightningSwordCircle;
        FA_DATA* s = second.get();
        if (s) s->attackId = int16_t(setAttack(s, s->attackMask, 0, P[0], P[1], kLightningSwordCircle));
        for (int i = 0; i < extra; ++i) {
            for (int k = 0; k < 3; ++k) P[k] += kCircleStep * u[k];
            addAttack(uint16_t(fa->attackId), P[0], P[1], kLightningSwordCircle);
            if (s) addAttack(uint16_t(s->attackId), P[0], P[1], kLightningSwordCircle);
        }
        if (fa->priv[0] != 0) addAtk(fa, tip[0], tip[1], hilt[0], hilt[1], L2, 0);
    }

    // The trail: G steps of the blade's history, fading toward the oldest.
    void drawTrail(const float* P, bool moving) {
        if (moving && fa->cue != SWORD_CUE_WITHDRAW && G < kTrailMax) ++G;
        for (EFF_WORK* e : {blade.get(), core.get()})
            if (e) e->depthBias = 0.004f;
        const HAND h = handOf(pl);
        float axis[3] = {h.m[0], h.m[1], h.m[2]};
        unit3(axis);
        float V[3];
        for (int k = 0; k < 3; ++k) V[k] = P[k] + L1 * axis[k] - cameraPosition[k];
        unit3(V);
        colour[0][3] = colour[1][3] = 0;
        int a2 = 255 - (17 - G) * 16;
        colour[2][3] = uint8_t(a2 < 0 ? 0 : a2);
        colour[3][3] = uint8_t(255 - (16 - G) * 16);
        const float z = hilt[0][2] + 150.0f * V[2];
        float q0[3] = {hilt[0][0] + 150.0f * V[0], hilt[0][1] + 150.0f * V[1], z};
        float q3[3] = {tip[0][0] + 150.0f * V[0], tip[0][1] + 150.0f * V[1], z};
        for (int i = 0; i < G; ++i) {
            if (i > 0) {
                q0[0] = hilt[i][0], q0[1] = hilt[i][1];
                q3[0] = tip[i][0], q3[1] = tip[i][1];
            }
            const float q[4][3] = {{q0[0], q0[1], z},
                                   {hilt[i + 1][0], hilt[i + 1][1], z},
                                   {tip[i + 1][0], tip[i + 1][1], z},
                                   {q3[0], q3[1], z}};
            locusFunc(q, colour, L2, 0);
            colour[3][3] = colour[2][3];
            colour[2][3] = uint8_t(colour[2][3] > 16 ? colour[2][3] - 16 : 0);
        }
    }

    // Put away: the blade and core collapse into his hand.
    void putAway() {
        if (EFF_WORK* e = blade) {
            e->func = endSword;
            e->work[0] = reinterpret_cast<uintptr_t>(pl);
            effSetWorkF(e, 1, -1.0f);
            effSetWorkF(e, 2, 4.0f);
        }
        if (EFF_WORK* e = core) {
            e->func = endSword;
            e->work[0] = reinterpret_cast<uintptr_t>(pl);
            effSetWorkF(e, 1, 1.0f);
            effSetWorkF(e, 2, 1.0f);
        }
        freeSecond();
        fa->threat = 0;
        unregister();
    }

    // Cut short: everything goes at once, the hum and the aura too.
    void abort() {
        for (EFF_WORK* e : {glow.get(), blade.get(), core.get()})
            if (e) deleteDrawList(&e->head);
        freeSecond();
        plSoundOff(pl, kSoundHum);
        TSDistributeEvent(PROC_THUNDER_BOLT, TS_EV_END, 0);
        fa->threat = 0;
        unregister();
    }

    // After the frame's yield: the cast cut short when he is out of the
    // special actions and poses, erased when he is hit or in another action;
    // false once it has ended.
    bool afterFrame() {
        const bool struck = (pl->status & PL_ST_BEING_HIT) != 0;
        if (!struck && pl->action < ACT_SPECIAL1 && !poseAction(pl->action)) fa->cue = SWORD_CUE_ABORT;
        if (fa->cue != SWORD_CUE_ABORT) {
            const uint16_t a = pl->action;
            if (struck || !(a == DORAK_LIGHTNING_SWORD || a == DORAK_LIGHTNING_SWORD_MIRRORED || poseAction(a))) {
                erase();
                fa->threat = 0;
                unregister();
                return false;
            }
        }
        if (fa->priv[0] == SWORD_CUE_PUT_AWAY) fa->cue = SWORD_CUE_PUT_AWAY;
        if (pl->action < ACT_SPECIAL1 && pl->request == ACT_NEUTRAL) plSoundOff(pl, kSoundHum);
        return true;
    }
};

}  // namespace

void lightningSword(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    auto stands = [pl] { return pl->action >= ACT_SPECIAL1 || poseAction(pl->action); };
    for (int n = 0; n < 4;) {
        if (!stands()) return;
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (faMovingFrame()) ++n;
    }

    fa->cls = FA_CLS_SPECIAL;
    fa->targetId = fa->attackId = -1;
    Sword s(fa);
    s.setUp();

    for (;;) {
        if (fa->cue == SWORD_CUE_GATHER) {
            s.gather();
        } else if (fa->cue == SWORD_CUE_BLADE || fa->cue == SWORD_CUE_WITHDRAW) {
            if (!s.drawn()) return;
        }
        if (fa->cue == SWORD_CUE_PUT_AWAY) return s.putAway();
        if (fa->cue == SWORD_CUE_ABORT) return s.abort();

        // The end of the frame.
        fa->priv[0] = fa->cue;
        TSNextProcess(1);
        if (!s.afterFrame()) return;
    }
}
