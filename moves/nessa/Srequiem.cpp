// Nessa's light pillar (row 76; row 77 is its empty child): while she raises it
// sparkles fly into her and a burst of lines gathers about her; at her release
// (cue 1) a star of six rays of light spins about her (64 a moving frame) and
// grows 100 a moving frame to 1650, a circle of light lies at her feet and a
// wave of light leaves her every ten frames; its attack circle (no target
// circle: shots pass through it) grows with the rays to 1500 and strikes again
// and again. After a hit on a fighter it strikes only shots and key traps for
// 20 moving frames (21 under slow motion). Its attack mask carries her own key
// trap bit, so it sets her keys off. On cue 2 or when she is hit it fades 16 a
// moving frame and ends; past its guard nothing else ends it, whatever action
// she is in.
//
// Its second private word is the pillar's alpha, which the circle and the waves
// read (through a slot reference) to fade with it.
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/Srequiem.h"
#include "player/Hitcheck.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace {

constexpr int kSrequiemSparkleRow = 7;  // Nessa's EFB08
constexpr int kSrequiemWaveRow = 14;    // common: the wave of light
constexpr int kCircleRow = 15;          // common: the circle at her feet
constexpr int kCommonScene = 2;
constexpr int kRaySound = 44;    // own bank
constexpr int kAlpha = 256;
constexpr int kSrequiemFade = 16;
constexpr float kRayStart = 500.0f, kRayMax = 1650.0f, kRayGrow = 100.0f;
constexpr float kAttackMax = 1500.0f;
constexpr int kSpinStep = 64;
constexpr int kSrequiemRays = 6, kRayTurn = 682;
constexpr int kWaveEvery = 10;
constexpr int kSrequiemPause = 20;
constexpr uint32_t kPauseMask[2] = {0xac028, 0x5c014};  // shots and key traps only
constexpr float kT1 = -0.061163f;  // tan 176.5 degrees
constexpr float kT2 = -0.149451f;  // tan 171.5 degrees

enum : uint16_t { SREQUIEM_CUE_GATHER = 0, CUE_RAYS = 1, SREQUIEM_CUE_FADE = 2 };

// The ray, circle and wave colour by costume.
constexpr uint8_t kRayColour[2][3] = {{255, 127, 255}, {7, 211, 213}};
// The gathering burst's pair (at the particle, at its far end). Only two
// pairs are made: costumes 2 and 3 take the pair of (costume & 1).
constexpr uint8_t kSrequiemLineColour[2][2][4] = {{{255, 255, 255, 255}, {255, 127, 255, 0}},
                                          {{255, 255, 255, 255}, {7, 211, 213, 0}}};

const uint8_t* rayColour(const PL_DATA* pl) { return kRayColour[pl->costume == 0 ? 0 : 1]; }

LINES* srequiemLiveBurst(LINES* l) { return l && isDrawListed(&l->head) ? l : nullptr; }

// The slot's owner of a sprite attached to the pillar, or null once it is gone.
const PL_DATA* slotOwner(const EFF_WORK* e, const FA_DATA** slot = nullptr) {
    const FA_DATA* fa = faEffSlot(e, 0);
    if (slot) *slot = fa;
    return fa ? fa->owner : nullptr;
}

void srequiemSparkle(const PL_DATA* pl, int side) {
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[kSrequiemSparkleRow], side, EFF_DEPTH_CURVE);
    if (!e) return;
    const float r = float(300 + (ksRand() & 511));
    float dx, dy;
    faDirection(uint16_t(ksRand() & 4095), &dx, &dy);
    e->pos[0] = pl->posX + dx * r;
    e->pos[1] = pl->posY + dy * r;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 0.96f;
    e->func = requiemFx::kiraEffFunc;
}

EFF_WORK* circle(const FA_DATA* fa, const PL_DATA* pl) {
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[kCircleRow], kCommonScene, EFF_DEPTH_CURVE | EFF_AWAY);
    if (!e) return nullptr;
    e->flags &= ~EFF_TOWARD;
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 0.0f;
    const uint8_t* c = rayColour(pl);
    for (auto& k : e->color) k[0] = c[0], k[1] = c[1], k[2] = c[2];
    faEffSlotSet(e, 0, fa);
    e->func = requiemFx::circleEffFunc;
    return e;
}

void wave(const FA_DATA* fa, const PL_DATA* pl) {
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[kSrequiemWaveRow], kCommonScene, EFF_DEPTH_CURVE);
    if (!e) return;
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 1.92f;
    const uint8_t* c = rayColour(pl);
    for (auto& k : e->color) {
        k[0] = c[0];
        k[1] = uint8_t(std::max(0, int(c[1]) - int(ksRand() & 127)));
        k[2] = c[2];
    }
    faEffSlotSet(e, 0, fa);
    e->func = requiemFx::waveEffFunc;
}

// One untextured gouraud polygon of a ray (3 or 4 corners in the ray's plane,
// each with its alpha), turned by `turn` degrees about z at `at`.
void rayPolygon(int n, const float (*xy)[2], const int* cornerAlpha, const uint8_t* colour, int alpha,
                const float* at, float turn) {
    POLY_WORK* p = n == 3 ? SetPolyGT3(nullptr, nullptr, -1, alpha) : SetPolyGT4(nullptr, nullptr, -1, alpha);
    if (!p) return;
    p->bias = 0.0f;
    p->flags = 0;
    for (int i = 0; i < 4; ++i) {
        const int k = i < n ? i : n - 1;
        p->vertex[i][0] = xy[k][0];
        p->vertex[i][1] = xy[k][1];
        p->vertex[i][2] = 0.0f;
        p->color[i][0] = colour[0];
        p->color[i][1] = colour[1];
        p->color[i][2] = colour[2];
        p->color[i][3] = uint8_t(std::clamp(cornerAlpha[k], 0, 255));
    }
    const float rot[3] = {0.0f, 0.0f, turn};
    const float scale[3] = {1.0f, 1.0f, 1.0f};
    setPolyMatrix(p, nullptr, at, rot, scale);
    decideSortPos(p, at, &p->vertex[0][0]);
}

// The six rays of length R at the owner, the first along `spin`.
void drawRays(const PL_DATA* pl, float R, uint16_t spin, int alpha) {
    const float at[3] = {pl->posX, pl->posY, pl->posZ};
    const uint8_t* c = rayColour(pl);
    const int a = std::min(alpha, 255);
    const float y1 = 1000.0f * kT1;
    const float y3 = std::min(0.15f * (R * kT2 - R * kT1), y1 - 10.0f);
    const float y4 = std::min(y3 - y1, -10.0f);
    for (int i = 0; i < kSrequiemRays; ++i) {
        const int d = (spin + kRayTurn * i) & 4095;
        const float turn = 180.0f - float(d) * 0.087890625f;
        for (float m : {1.0f, -1.0f}) {
            // The fringe and inner quads, and their mirror images.
            const float fringe[4][2] = {{500.0f, m * y1}, {R, m * R * kT1}, {R, m * R * kT2}, {500.0f, m * y3}};
            const int fringeA[4] = {255, 0, 0, 0};
            rayPolygon(4, fringe, fringeA, c, alpha, at, turn);
            const float inner[4][2] = {{500.0f, m * y1}, {0.0f, 0.0f}, {0.0f, m * y4}, {500.0f, m * y3}};
            const int innerA[4] = {255, a, 0, 0};
            rayPolygon(4, inner, innerA, c, alpha, at, turn);
        }
        const float tri[3][2] = {{0.0f, 0.0f}, {500.0f, y1}, {500.0f, -y1}};
        const int triA[3] = {a, 255, 255};
        rayPolygon(3, tri, triA, c, alpha, at, turn);
        const float core[4][2] = {{500.0f, y1}, {R, R * kT1}, {R, -R * kT1}, {500.0f, -y1}};
        const int coreA[4] = {255, 0, 0, 255};
        rayPolygon(4, core, coreA, c, alpha, at, turn);
    }
}

}  // namespace

namespace requiemFx {

void kiraEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = e->slot == 0 ? &pl1data : &pl2data;
    const float dx = pl->posX - e->pos[0], dy = pl->posY - e->pos[1];
    if (std::hypot(dx, dy) < 100.0f || e->age > 6) {
        deleteDrawList(&e->head);
        return;
    }
    e->pos[0] += dx * 0.07f;
    e->pos[1] += dy * 0.07f;
    switch (ksRand() % 4) {
    case 0: e->scaleX = e->scaleY = 0.96f; break;
    case 1: e->scaleX += 0.1f, e->scaleY += 0.1f; break;
    case 2: e->scaleX -= 0.1f, e->scaleY -= 0.1f; break;
    default: break;
    }
    e->rot = float(ksRand() % 360);
    e->alpha = int16_t(ksRand() & 255);
}

void circleEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = slotOwner(e);
    if (!pl || e->alpha <= 0) {
        deleteDrawList(&e->head);  // faded with the pillar, or the pillar is gone
        return;
    }
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    if (e->scaleX * 5.0f / 32.0f < 0.6f) {
        e->scaleX += 0.3f;
        e->scaleY += 0.3f;
    } else {
        e->scaleX = e->scaleY = 3.84f;
    }
}

void waveEffFunc(EFF_WORK* e) {
    const FA_DATA* fa = nullptr;
    const PL_DATA* pl = slotOwner(e, &fa);
    if (!pl) {
        deleteDrawList(&e->head);
        return;
    }
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    e->scaleX += 1.1f;
    e->scaleY += 1.1f;
    const float k = e->coord && e->coord->divisor ? float(e->coord->divisor) : 4.0f;
    int alpha = e->alpha;
    if (e->scaleX * 256.0f / k > 1400.0f) alpha -= 64;
    alpha = std::min(alpha, int(fa->priv[1]));
    e->alpha = int16_t(std::min(alpha, 255));
    if (alpha <= 0) deleteDrawList(&e->head);
}

void initEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = slotOwner(e);
    if (!pl) {
        deleteDrawList(&e->head);
        return;
    }
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    e->frame = 3;
    e->scaleX -= 0.175f;
    e->scaleY -= 0.175f;
    if (e->age < 20) {
        if (e->alpha < 256) e->alpha = int16_t(std::min(e->alpha + 8, 255));
    } else {
        e->alpha = int16_t(e->alpha - 8);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

}  // namespace requiemFx

void saintRequiemParent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    fa->threat = FA_THREAT_NONE;
    if (!faStartupGuard(fa, NESSA_SAINT_REQUIEM, -1, 3, true)) return;

    faSetUp(fa, FA_CLS_SPECIAL);
    fa->radius = 0.0f;
    fa->rotY = 0;
    fa->targetId = fa->attackId = -1;
    const uint32_t savedMask = fa->attackMask;
    uint32_t mask = savedMask;
    fa->priv[1] = kAlpha;

    float R = kRayStart;
    int counter = 0, pause = 0;
    bool done = false;
    uint16_t prev = SREQUIEM_CUE_GATHER;
    EFF_REF ring;
    LINES* burst = nullptr;
    {
        const float at[3] = {fa->posX, fa->posY, fa->posZ};
        const float rot[3] = {0.0f, 0.0f, 0.0f};
        const auto& c = kSrequiemLineColour[pl->costume & 1];
        burst = setLines(at, nullptr, 700.0f, 700.0f, rot, 91.0f, 50.0f, 150.0f, c[0], c[1], 8);
        if (burst) burst->speedAbs = 150.0f;
    }

    while (fa->priv[1] > 0) {
        const bool moving = faMovingFrame();
        const uint16_t cue = fa->cue;
        fa->posX = pl->posX;
        fa->posY = pl->posY;
        if (cue == SREQUIEM_CUE_GATHER) {
            if (moving && (counter & 1)) srequiemSparkle(pl, side);
            if (LINES* l = srequiemLiveBurst(burst)) {
                l->pos[0] = pl->posX;
                l->pos[1] = pl->posY;
            }
        }
        if (cue == SREQUIEM_CUE_FADE) {
            done = true;
            fa->attackId = -1;
            fa->threat = FA_THREAT_NONE;
            if (moving) fa->priv[1] = int32_t(fa->priv[1] - kSrequiemFade);
        }
        if (cue == CUE_RAYS || cue == SREQUIEM_CUE_FADE) {
            if (prev == SREQUIEM_CUE_GATHER) {
                ring = circle(fa, pl);
                counter = 0;
                if (LINES* l = srequiemLiveBurst(burst)) deleteDrawList(&l->head);
                burst = nullptr;
                if (!done) fa->threat = FA_THREAT_CLOSE;
                plSound(pl, kRaySound);
            }
            if (EFF_WORK* e = ring) e->alpha = int16_t(std::clamp(int(fa->priv[1]), 0, 255));
            if (moving) {
                R = std::min(R + kRayGrow, kRayMax);
                fa->radius = std::min(R, kAttackMax);
                fa->rotY = uint16_t((fa->rotY + kSpinStep) & 4095);
            }
            if (fa->priv[1] > 0) drawRays(pl, R, fa->rotY, int(fa->priv[1]));
            if (moving && counter % kWaveEvery == 0) wave(fa, pl);
            if (pause > 0) {
                if (moving) --pause;
                if (pause == 0) mask = savedMask;
            }
            if (!done) {
                const PL_DATA* opp = pl->opponent;
                const uint16_t dir =
                    opp ? uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff) : 0;
                fa->attackId = int16_t(setAttack(fa, mask, dir, pl->posX, pl->posY, fa->radius));
            }
        }
        if (moving) ++counter;
        prev = cue;
        TSNextProcess(1);
        if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            const auto* who = static_cast<const PL_DATA*>(h->target);
            if (who && who->side < 2) {
                pause = timeSlow ? kSrequiemPause + 1 : kSrequiemPause;
                mask = kPauseMask[side];
                damageEffect2(pl);
            }
        }
        while (timeStop) TSNextProcess(1);
        if (fa->cue != SREQUIEM_CUE_FADE && faOwnerHit(fa)) {
            fa->cue = SREQUIEM_CUE_FADE;
            done = true;
        }
    }
    if (LINES* l = srequiemLiveBurst(burst)) deleteDrawList(&l->head);
    fa->threat = FA_THREAT_NONE;
    fa->attackId = fa->targetId = -1;
}

// Nothing starts the pillar's child.
void saintRequiemChild(FA_DATA*) {}
