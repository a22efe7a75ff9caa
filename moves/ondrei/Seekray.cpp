// Ondrei's seeker ray (row 33): light gathers in front of him for 37 counted
// frames, creeping forward along the launched direction, then fires as a
// straight beam at 175 a frame. As it fires it may turn into one of his settled
// prisms (decideDirection): the one the stick points at, else the farthest.
// A ray steered into a prism passes through the opponent (painting the light
// hit) and strikes the prism; any other ray ends at its first hit, at a clash
// or out of range, and narrows away. The beam is three flat quads of EF709 (a
// cap at each end, the body between) from the firing point to the head.
//
// Unlike the common move frame: a start delay in its fourth private word
// instead of the waiting guard; a hit on Ondrei cancels the charge only in its
// first 30 counted frames. The prism it steers into and the ray a prism holds
// are FA_REFs in seekerRayWork, never pointers in private words, so a prism
// that has gone meanwhile (a stand-in's end) leaves the ray flying on
// unsteered, and a prism whose ray has ended reads as released. The beam stays
// drawn through a time stop.
#include <cmath>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/Hitcheck.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "state/world.h"

SEEKER_RAY_WORK seekerRayWork[2];

namespace {

constexpr float kSeekraySpeed = 175.0f;
constexpr float kSeekrayRadius = 100.0f;
constexpr float kSeekrayHalfWidth = 100.0f;
constexpr float kNarrowFlying = 0.5f, kNarrowEnding = 7.5f;
constexpr float kChargeStep = 10.0f;
constexpr float kCapLength = 100.0f;
constexpr float kPrismReach = 175.0f;
constexpr float kDemoRange = 4000.0f;
constexpr int32_t kChargeFrames = 36;   // fires once the count passes this
constexpr int32_t kCancelWindow = 30;   // a hit on Ondrei cancels the charge below this count
constexpr int kStartCount = 3;          // the flash shows once the start counter passes this
constexpr int kFadeStep = 16;
constexpr int kSeekraySoundFire = 41;
constexpr int kStickReach = 1024;       // a quarter turn either side of the stick
constexpr int kSeekrayFlashRow = 4, kBeamRow = 8;  // EF705, EF709
constexpr int kBeamAlpha = 254;


FA_DATA* slotsOf(const PL_DATA* pl) { return (pl->side & 1) ? fa2data : fa1data; }
int slotIndex(const FA_DATA* fa) {
    const FA_DATA* base = (fa >= fa2data && fa < fa2data + FA_SLOT_NUM) ? fa2data : fa1data;
    const long i = fa - base;
    return i >= 0 && i < FA_SLOT_NUM ? int(i) : -1;
}
int seekraySideOf(const FA_DATA* fa) { return (fa >= fa2data && fa < fa2data + FA_SLOT_NUM) ? 1 : 0; }

// A settled prism of the owner that no ray holds.
bool prismFree(const FA_DATA& p) {
    return (p.status & FA_ST_USED) && (p.move == MV_PRISM_REFLECTER || p.move == MV_REFLECTER_DASH) &&
           p.cue == PRISM_SETTLED && !(p.priv[2] & PRISM_RESERVED) && !prismRayOf(&p);
}

FA_REF& steeredPrism(const FA_DATA* ray) { return seekerRayWork[seekraySideOf(ray)].prism[slotIndex(ray)]; }

// Gives the prism back: its bit and its record cleared, if it still holds this ray.
void releasePrism(FA_DATA* ray) {
    FA_REF& ref = steeredPrism(ray);
    if (FA_DATA* p = ref.get()) {
        const int i = slotIndex(p);
        if (i >= 0 && seekerRayWork[seekraySideOf(p)].ray[i].get() == ray) {
            p->priv[2] &= ~PRISM_RESERVED;
            seekerRayWork[seekraySideOf(p)].ray[i] = nullptr;
        }
    }
    ref = nullptr;
}

// The three quads of the beam: head cap, body, tail cap.
void seekrayDrawBeam(int side, const float* s, const float* p, float c, float sn, float w) {
    const EFFECT_INFO* row = &ondreiEffectInfo[kBeamRow];
    if (effectSceneID[side] < 0) return;
    const float nx = -sn * w, ny = c * w;
    const float hx = p[0] + kCapLength * c, hy = p[1] + kCapLength * sn;
    const float tx = s[0] - kCapLength * c, ty = s[1] - kCapLength * sn;
    const float quads[3][4][2] = {
        {{hx + nx, hy + ny}, {p[0] + nx, p[1] + ny}, {p[0] - nx, p[1] - ny}, {hx - nx, hy - ny}},
        {{s[0] + nx, s[1] + ny}, {p[0] + nx, p[1] + ny}, {p[0] - nx, p[1] - ny}, {s[0] - nx, s[1] - ny}},
        {{tx + nx, ty + ny}, {s[0] + nx, s[1] + ny}, {s[0] - nx, s[1] - ny}, {tx - nx, ty - ny}},
    };
    static constexpr int kFrame[3] = {0, 1, 0};
    static constexpr float kZero[3] = {0.0f, 0.0f, 0.0f}, kUnit[3] = {1.0f, 1.0f, 1.0f};
    for (int q = 0; q < 3; ++q) {
        const float* uv = effTexture(row, kFrame[q]);
        const EFFECT_COORD* frame = effTextureFrame(row, kFrame[q]);
        if (!uv || !frame) continue;
        POLY_WORK* poly = SetPolyFT4(nullptr, uv, int(uint32_t(effectSceneID[side]) | frame->texture), kBeamAlpha);
        if (!poly) continue;  // the pool is full this frame
        poly->bias = 0.0f;
        setPolyMatrix(poly, nullptr, kZero, kZero, kUnit);
        for (int k = 0; k < 4; ++k) {
            poly->vertex[k][0] = quads[q][k][0];
            poly->vertex[k][1] = quads[q][k][1];
            poly->vertex[k][2] = 0.0f;
        }
        decideSortPos(poly, kZero, &poly->vertex[0][0]);
        poly->flags = 0;
        for (auto& col : poly->color) col[0] = col[1] = col[2] = col[3] = 255;
    }
}

}  // namespace

FA_DATA* prismRayOf(const FA_DATA* prism) {
    const int i = prism ? slotIndex(prism) : -1;
    return i < 0 ? nullptr : seekerRayWork[seekraySideOf(prism)].ray[i].get();
}

void decideDirection(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    if (attractDemoFlag) {
        fa->rotY = pl->rotY;
        return;
    }
    FA_DATA* slots = slotsOf(pl);
    FA_DATA* taken = nullptr;
    const int b = fa->priv[0] == SEEKER_STEER_STICK ? leverFacing(pl->padLevel) : -1;
    if (b >= 0) {
        int best = kStickReach + 1;
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            if (!prismFree(slots[i])) continue;
            const int d = vecAcchi2Kocchi(pl->posX, pl->posY, slots[i].posX, slots[i].posY) & 0xfff;
            const int e = (b - d) & 0xfff;
            const int m = e < 4096 - e ? e : 4096 - e;
            if (m < best) best = m, taken = &slots[i];
        }
    }
    if (!taken && !(pl->padLevel & PAD_GUARD) && playFlag == 1) {
        float far = -1.0f;
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            if (!prismFree(slots[i])) continue;
            const float d = getDistance2D(fa->posX, fa->posY, slots[i].posX, slots[i].posY);
            if (d > far) far = d, taken = &slots[i];
        }
    }
    if (taken) {
        fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, taken->posX, taken->posY) & 0xfff);
        steeredPrism(fa) = taken;
        taken->priv[2] |= PRISM_RESERVED;
        seekerRayWork[seekraySideOf(taken)].ray[slotIndex(taken)] = fa;
    } else if (fa->priv[0] == SEEKER_STEER_OPPONENT && pl->opponent) {
        const PL_DATA* o = pl->opponent;
        fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, o->posX, o->posY) & 0xfff);
    }
}

namespace {

// One ray: the flash at its head and the beam drawn from where it fired.
struct Ray {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int startCount;
    float halfWidth = kSeekrayHalfWidth;
    bool circles = true;
    float originX, originY;
    float stepX = 0.0f, stepY = 0.0f;
    float start[2];
    float c = 1.0f, s = 0.0f;
    EFF_WORK flash{};

    Ray(FA_DATA* f, int counted)
        : fa(f), pl(f->owner), side(f->owner->side & 1), startCount(counted), originX(f->owner->posX),
          originY(f->owner->posY), start{f->posX, f->posY} {}

    // The flash at its head (hidden while it charges).
    void setUp() {
        faDirection(fa->rotY, &stepX, &stepY);
        stepX *= kChargeStep;
        stepY *= kChargeStep;
        start[0] = fa->posX;
        start[1] = fa->posY;
        if (effectSet(&flash, &ondreiEffectInfo[kSeekrayFlashRow], side, EFF_NO_SCALE)) {
            flash.pos[0] = fa->posX;
            flash.pos[1] = fa->posY;
            flash.pos[2] = 0.0f;
            flash.depthBias = 0.002f;
            flash.scaleX = flash.scaleY = 4.48f;
            if (fa->cue == RAY_CHARGING) flash.flags |= EFF_HIDDEN;
        }
    }

    void draw() {
        const float head[2] = {fa->posX, fa->posY};
        if (fa->cue >= RAY_FLYING) seekrayDrawBeam(side, start, head, c, s, halfWidth);
    }
    // Time stands: the beam stays drawn as it is.
    void waitStop() {
        while (timeStop) {
            draw();
            TSNextProcess(1);
        }
    }
    void deleteFlash() {
        if ((flash.flags & EFF_IN_USE) && !(flash.flags & EFF_FREEING)) deleteDrawList(&flash.head);
    }
    void finish() {
        EFF_WORK* own[1] = {&flash};
        releasePrism(fa);
        faUnregister(fa);
        deleteFlash();
        faReleaseOwn(own, 1);
    }
    void end() {
        circles = false;
        faUnregister(fa);
        fa->cue = RAY_ENDING;
    }

    // Charging: the light creeps out from where he stood; false once it has
    // ended (a hit early in the charge, or his action lost).
    bool charging() {
        if (fa->priv[3] < kCancelWindow && (pl->status & PL_ST_BEING_HIT)) {
            // Hit early in the charge: the light fades unfired.
            while ((flash.flags & EFF_IN_USE) && flash.alpha > 0) {
                flash.alpha = int16_t(flash.alpha - kFadeStep);
                TSNextProcess(1);
            }
            finish();
            return false;
        }
        if (startCount > kStartCount) {
            flash.flags &= ~EFF_HIDDEN;
            fa->posX = originX + float(flash.age) * stepX;
            fa->posY = originY + float(flash.age) * stepY;
            flash.pos[0] = fa->posX;
            flash.pos[1] = fa->posY;
        } else if (pl->action < ACT_SPECIAL1) {
            finish();
            return false;
        }
        if (!(timeSlow & 1)) {
            ++startCount;
            if (++fa->priv[3] > kChargeFrames) fa->cue = RAY_FIRING;
        }
        waitStop();
        return true;
    }

    // Firing: steered (or along its direction), the beam starts here.
    void fire() {
        fa->threat = FA_THREAT_SHOT;
        fa->posZ = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
        if (fa->priv[0] != SEEKER_STEER_KEEP) decideDirection(fa);
        faDirection(fa->rotY, &c, &s);
        fa->velX = c * kSeekraySpeed;
        fa->velY = s * kSeekraySpeed;
        start[0] = fa->posX;
        start[1] = fa->posY;
        flash.flags &= ~EFF_HIDDEN;
        fa->cue = RAY_FLYING;
        faRegister(fa, kSeekrayRadius);
        plSound(pl, kSeekraySoundFire, 0);
    }

    // Flying: a clash ends it; a fighter struck is passed on through to its
    // prism (or ends it); it strikes its prism, or ends beyond the arena.
    void flying() {
        const FA_READ r = circles ? faRead(fa) : FA_READ{};
        if (r.clash) {
            shotOutSel(fa);
            circles = false;
            releasePrism(fa);
            faUnregister(fa);
            fa->cue = RAY_ENDING;
            return;
        }
        if (r.strike) {
            fa->threat = FA_THREAT_NONE;
            if (r.strike == FA_MET_FIGHTER) damageLight(pl);
            if (steeredPrism(fa).get()) {
                circles = false;  // on through him to the prism
                faUnregister(fa);
            } else {
                end();
                return;
            }
        }
        FA_REF& prism = steeredPrism(fa);
        if (FA_DATA* p = prism.get()) {
            if (getDistance2D(fa->posX, fa->posY, p->posX, p->posY) < kPrismReach) {
                p->cue = PRISM_STRUCK;  // it stays reserved with this ray recorded
                prism = nullptr;
                end();
                return;
            }
        } else {
            prism = nullptr;  // its prism has gone: on unsteered
        }
        const bool demoRange = attractDemoFlag && (std::fabs(fa->posX - pl->posX) > kDemoRange ||
                                                   std::fabs(fa->posY - pl->posY) > kDemoRange);
        if (faOutOfBounds(fa) || demoRange) {
            releasePrism(fa);
            end();
            return;
        }
        waitStop();
        if (!(timeSlow & 1)) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            halfWidth -= kNarrowFlying;
        }
        flash.pos[0] = fa->posX + 0.5f * fa->velX;
        flash.pos[1] = fa->posY + 0.5f * fa->velY;
        if (circles) faRegister(fa, kSeekrayRadius);
    }

    // Ending: the beam narrows away; false once it is gone.
    bool ending() {
        flash.flags |= EFF_HIDDEN;
        if (!(timeSlow & 1)) halfWidth -= kNarrowEnding;
        if (halfWidth <= 0.0f) {
            finish();
            return false;
        }
        waitStop();
        return true;
    }
};

}  // namespace

void seekerRay(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || slotIndex(fa) < 0) return;
    int startCount = 0;

    // The start delay: nothing shown; Ondrei hit, or out of the special actions
    // in its first four counted frames, takes the ray back.
    while (fa->priv[3] > 0) {
        if (pl->status & PL_ST_BEING_HIT) return;
        if (startCount <= kStartCount) {
            if (pl->action < ACT_SPECIAL1) return;
            if (!(timeSlow & 1)) ++startCount;
        }
        TSNextProcess(1);
        if (!(timeSlow & 1)) --fa->priv[3];
    }
    fa->priv[3] = 0;

    faSetUp(fa);
    steeredPrism(fa) = nullptr;
    Ray r(fa, startCount);
    r.setUp();

    for (;;) {
        switch (fa->cue) {
        case RAY_CHARGING:
            if (!r.charging()) return;
            break;
        case RAY_FIRING: r.fire(); break;
        case RAY_FLYING: r.flying(); break;
        default:
            if (!r.ending()) return;
            break;
        }
        r.draw();
        TSNextProcess(1);
    }
}
