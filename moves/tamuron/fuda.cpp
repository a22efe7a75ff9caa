// Tamuron's paper talisman (row 40), drawn as a textured quad with a fading
// ribbon behind it in flight. It is his normal shot (held in the hand, then
// flying along his facing and turning slowly toward the opponent) and each of
// the ten talismans of his volley (placed on his body, hanging there, then
// flying straight at the opponent one after another). The volley's ring of
// fire (fugojutsuFireTask) spreads round him while he casts it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/fudaDraw.h"
#include "moves/tamuron/tamuronMoves.h"
#include "moves/tamuron/turnWithin.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsStart.h"
#include "state/world.h"

namespace {

// Runs each talisman as its own process, with the slot's cue as its state and a FudaTalisman on
// the stack for its shape and ribbon. A pass moves and draws the talisman, reads what the last
// registration met, waits out stopped time, registers again if in flight, and yields. priv[0]
// holds the cue of the previous pass, so a change to flight is noticed once and triggers the
// release. fugojutsuShot starts the volley by filling in the private words that fuda reads, while
// fugojutsuFireTask animates the ring separately and shares nothing with the talismans.
constexpr float kFudaCorner[4][3] = {{1, -2, 0}, {-1, -2, 0}, {-1, 2, 0}, {1, 2, 0}};
constexpr int kFudaHistory = 8;
constexpr float kFudaReach = 75.0f;
constexpr float kFudaShotSpeed = 50.0f;
constexpr float kVolleySpeed = 60.0f;
constexpr int kVolleyFrames = 45;    // a volley talisman flies 46 moving frames
constexpr int kHomingFrames = 100;
// In 12-bit angle units: 8 * 360 / 4096 is about 0.7 degrees.
constexpr int kHomingStep = 8;
constexpr float kFudaSpin = 10.0f;   // degrees a moving frame about its length
constexpr float kFudaDegPerUnit = 0.087890625f;
constexpr float kFudaDeg = 0.01745328f;
constexpr int kFudaSoundRelease = 43;
constexpr int kSoundHit = 38;
constexpr int kVolleyParts[10] = {1, 0, 8, 7, 11, 10, 14, 13, 17, 16};

// FD_PLACE turns into FD_WAIT within one pass, and FD_WAIT into FD_FLIGHT when its delay is over.
// A held talisman stays held until its cue is changed from outside the process.
enum : uint16_t { FD_HELD = 0, FD_FLIGHT = 1, FD_PLACE = 2, FD_WAIT = 3 };
// Bits of priv[1]. The volley sets only FD_VOLLEY, so its talismans never steer after release.
enum : int32_t { FD_HOMING = 1, FD_VOLLEY = 2 };

// Normal time has timeSlow 0, which is even, so callers that skip odd values lose frames only in
// slow motion.
bool fudaOddSlow() { return (timeSlow & 1) != 0; }

void transform(const float* m, const float (*in)[3], float (*out)[3]) {
    NgrPushMatrix();
    NgrLoadMatrixf(m);
    for (int i = 0; i < 4; ++i) NgrTransToWorld(in[i], out[i]);
    NgrPopMatrix();
}

// The corners in local carry the spin, world is the quad as drawn, and history keeps earlier world
// quads with the newest at index 0.
struct FudaTalisman {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    float local[4][3] = {};
    float world[4][3] = {};
    float history[kFudaHistory][4][3] = {};
    int length = 0;
    bool visible = false;
    int frames = 0;
    float heading = 0.0f;
    float placed[16] = {};

    // Filling every entry with the present quad makes the ribbon start folded up on the talisman;
    // zeroed entries would stretch it to the arena's origin.
    void fillHistory() {
        for (auto& h : history) std::memcpy(h, world, sizeof world);
        length = kFudaHistory;
    }
    // The quad's long side lies along local Y. A rotY of 1024 (90 degrees) gives heading 0 and
    // leaves it there, while rotY 0 gives 90 and lays it along world X.
    void headingFromDirection() { heading = 90.0f - float(fa->rotY & 0xfff) * kFudaDegPerUnit; }
    void worldFromLocal() {
        const float c = std::cos(heading * kFudaDeg), s = std::sin(heading * kFudaDeg);
        for (int i = 0; i < 4; ++i) {
            world[i][0] = fa->posX + local[i][0] * c - local[i][1] * s;
            world[i][1] = fa->posY + local[i][0] * s + local[i][1] * c;
            world[i][2] = fa->posZ + local[i][2];
        }
    }
    // Called on the pass that enters flight. It fixes start point, direction and speed, and
    // rebuilds the corners at 32 times their unit size, a quad 64 wide and 128 long.
    void release() {
        fa->threat = 1;
        float speed = kFudaShotSpeed;
        if (fa->priv[1] & FD_VOLLEY) {
            // Elements 12 and 13 are the translation of the matrix saved at placement, so the
            // flight starts where the talisman hangs, not where the body part is now.
            fa->posX = placed[12];
            fa->posY = placed[13];
            const PL_DATA* opp = pl->opponent;
            fa->rotY = uint16_t(opp ? vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff : pl->rotY);
            speed = kVolleySpeed;
        } else {
            const int part = pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX ? pl->attackPart : 11;
            fa->posX = pl->motion->pos[part][0];
            fa->posY = pl->motion->pos[part][1];
            fa->rotY = pl->rotY;
        }
        fa->posZ = 0.0f;
        faSetVelocity(fa, speed);
        fa->work2 = 0.0f;
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c) local[i][c] = kFudaCorner[i][c] * 32.0f;
        headingFromDirection();
        // Restarting the count here makes both the homing limit and the volley's lifetime run from
        // the release.
        frames = 0;
        plSound(pl, kFudaSoundRelease);
    }
    void home() {
        const PL_DATA* opp = pl->opponent;
        if (!(fa->priv[1] & FD_HOMING) || frames >= kHomingFrames || !autoRotateFlag || !opp) return;
        const int want = vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff;
        if (want == fa->rotY) return;
        fa->rotY = turnWithin(fa->rotY, want, kHomingStep);
        // Velocity and heading both derive from rotY, so each must be renewed after a turn or the
        // talisman would drift off its drawn direction.
        faSetVelocity(fa, kFudaShotSpeed);
        headingFromDirection();
    }
    void fly() {
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        const float c = std::cos(kFudaSpin * kFudaDeg), s = std::sin(kFudaSpin * kFudaDeg);
        for (auto& p : local) {
            // Both results need the old x and z, so neither is stored before both are computed.
            // The spin accumulates in local, a full turn taking 36 moving frames.
            const float x = p[0] * c + p[2] * s, z = -p[0] * s + p[2] * c;
            p[0] = x;
            p[2] = z;
        }
        worldFromLocal();
        home();
    }

    void ribbonTriangle(const float* a, const float* b, const float* c, uint8_t aa, uint8_t ab, uint8_t ac) {
        POLY_WORK* p = SetPolyGT3(nullptr, nullptr, -1, 256);
        if (!p) return;
        setPolyMatrix(p, nullptr, nullptr, nullptr, nullptr);
        std::memcpy(p->vertex[0], a, 12);
        std::memcpy(p->vertex[1], b, 12);
        std::memcpy(p->vertex[2], c, 12);
        p->flags = 0;
        const uint8_t alpha[3] = {aa, ab, ac};
        for (int i = 0; i < 4; ++i) {
            p->color[i][0] = p->color[i][1] = p->color[i][2] = 255;
            // There are four colour entries but three corners; the last entry repeats the third
            // alpha.
            p->color[i][3] = alpha[std::min(i, 2)];
        }
        decideSortPos(p, nullptr, a);
    }
    void draw() {
        fudaQuad(world, fudaTex, renenfuWork[side].fudaSceneID, nullptr, nullptr, 1.0f);
        if (fa->cue == FD_FLIGHT && length > 3) {
            uint8_t lo = 128, hi = 255;
            const float(*front)[3] = world;
            // With the full length of 8 this visits entries 3 and 7, giving two strips. The first
            // fades from 255 to 128 and the second from 127 to 0, so the fade looks continuous. A
            // third strip would wrap the 8-bit alphas round to bright again.
            for (int i = 3; i < length; i += 4) {
                const float(*back)[3] = history[i];
                ribbonTriangle(back[0], back[1], front[1], lo, lo, hi);
                ribbonTriangle(front[1], front[0], back[0], hi, hi, lo);
                front = back;
                lo = uint8_t(lo - 128);
                hi = uint8_t(hi - 128);
            }
        }
        // Copying from the oldest end down keeps an entry from being overwritten before it is
        // passed on. On a slowed frame with an even timeSlow only entry 0 is refreshed.
        if (timeSlow == 0 || fudaOddSlow())
            for (int i = kFudaHistory - 1; i > 0; --i) std::memcpy(history[i], history[i - 1], sizeof history[i]);
        std::memcpy(history[0], world, sizeof world);
    }
};

}  // namespace

void fuda(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !pl->motion) return;
    FudaTalisman t{fa, pl, pl->side & 1};
    fa->cls = FA_CLS_SPECIAL;
    // Starting equal to the cue means the first pass sees no change of state.
    fa->priv[0] = fa->cue;
    fa->radius = kFudaReach;
    fa->posX = fa->posY = fa->posZ = 0.0f;
    fa->work0 = fa->work1 = fa->work3 = 0.0f;
    fa->targetId = fa->attackId = -1;

    for (;;) {
        const float edge = 1.5f * kekkaiWidth;
        // The position stays 0 until release, so this can end only a talisman in flight. Each axis
        // is tested by itself, which makes the limit a square.
        if (std::fabs(fa->posX) >= edge || std::fabs(fa->posY) >= edge) return;
        const bool moving = faMovingFrame();
        switch (fa->cue) {
        case FD_HELD: {
            // A talisman still in the hand vanishes when its owner is hit or leaves the shooting
            // action.
            if ((pl->status & PL_ST_HIT) || pl->action != ACT_SHOOT_W) return;
            if (t.frames > 3) t.visible = true;
            fa->cls = FA_CLS_SHOT;
            const int part = pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX ? pl->attackPart : 11;
            fudaCorners(pl->motion->matrix[part], 1.0f, 0.75f, 0.15f, 0, 0, -90.0f, kFudaCorner, t.world);
            t.fillHistory();
            break;
        }
        case FD_PLACE: {
            t.visible = true;
            const int part = fa->priv[2] >= 0 && fa->priv[2] < MT_PART_MAX ? fa->priv[2] : 0;
            // The matrix is copied once and the waiting state does not recompute the quad, so the
            // talisman hangs still even if the body moves on.
            std::memcpy(t.placed, pl->motion->matrix[part], sizeof t.placed);
            transform(t.placed, kFudaCorner, t.world);
            t.fillHistory();
            fa->cue = FD_WAIT;
            t.frames = 0;
            [[fallthrough]];
        }
        case FD_WAIT:
            if (fa->cue == FD_WAIT) {
                if (t.frames < fa->priv[3]) break;
                t.length = kFudaHistory;
                // Makes priv[0] differ from the new cue, so the flight case below releases in this
                // same pass.
                fa->priv[0] = FD_WAIT;
                fa->cue = FD_FLIGHT;
            }
            [[fallthrough]];
        case FD_FLIGHT:
            if (fa->cue != uint16_t(fa->priv[0])) t.release();
            // A normal shot has no such time limit and flies until it meets something or passes
            // the edge.
            if ((fa->priv[1] & FD_VOLLEY) && t.frames > kVolleyFrames) return;
            if (moving) t.fly();
            break;
        default:
            break;
        }
        if (t.visible && !timeStop) t.draw();

        // What the last registration met.
        if (fa->status & FA_ST_HIT) {
            // Something struck the talisman: the ending depends on whether that was a fighter
            // (side below 2) or another slot. Without damage info it carries on.
            if (const DAMAGE_INFO* d = getDamInfo(fa->targetId)) {
                const PL_DATA* by = static_cast<const PL_DATA*>(d->attacker);
                if (by && by->side < 2)
                    shotOutSel2(fa);
                else
                    shotOutSel(fa);
                return;
            }
        } else if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            const PL_DATA* who = static_cast<const PL_DATA*>(h->target);
            // Only a fighter ends the flight here; a struck slot is ignored. The burst and hit
            // sound are for volley talismans whose target is in the being-hit state.
            if (who && who->side < 2) {
                if (!(who->status & PL_ST_BEING_HIT)) {
                    shotOutSel2(fa);
                } else if (fa->priv[1] & FD_VOLLEY) {
                    if (EFF_WORK* e = effectSet(nullptr, &tamuronEffectInfo[24], t.side, 0)) {
                        e->pos[0] = fa->posX;
                        e->pos[1] = fa->posY;
                        e->pos[2] = 0.0f;
                        e->scaleX = 1.92f;
                        e->scaleY = 3.2f;
                        e->rot = float(fa->rotY & 0xfff) * kFudaDegPerUnit - 90.0f;
                    }
                    plSound(pl, kSoundHit);
                }
                return;
            }
        }
        while (timeStop) TSNextProcess(1);
        // The old ids have been read by now and may be replaced. Outside flight they are -1, so a
        // held or hanging talisman registers no circles.
        if (fa->cue == FD_FLIGHT) {
            faRegister(fa, kFudaReach);
        } else {
            fa->targetId = fa->attackId = -1;
        }
        fa->priv[0] = fa->cue;
        // Odd slow-motion frames are not counted, which stretches the delays and limits measured
        // in frames.
        if (!fudaOddSlow()) ++t.frames;
        TSNextProcess(1);
    }
}

void fugojutsuShot(PL_DATA* pl) {
    const int side = pl->side & 1;
    const uint32_t targetType = side ? 0x20 : 0x10;
    const uint32_t mask = side ? 0x51115 : 0xa222a;
    for (int i = 0; i < 10; ++i) {
        FA_DATA* fa = startFA(pl->slots, MV_FUDA, DAM_BLOW2, 120, targetType, mask);
        // With no slot to be had, that talisman is left out and the others keep their own delays.
        if (!fa) continue;
        fa->cue = FD_PLACE;
        fa->priv[1] = FD_VOLLEY;
        fa->priv[2] = kVolleyParts[i];
        // The delays run 30, 35 and so on up to 75, so the talismans leave one after another, five
        // counted frames apart.
        fa->priv[3] = 30 + 5 * i;
    }
}

// ---- the volley's ring of fire -------------------------------------------------------

void fugojutsuFireTask(void*) {
    const PL_DATA* pl = reinterpret_cast<const PL_DATA*>(TSTakeArgument());
    if (!pl) return;
    // The sprites live on this process's stack while the draw list refers to them, so they must be
    // unlinked before the function returns.
    EFF_WORK fire[6] = {};
    for (EFF_WORK& f : fire)
        if (effectSet(&f, &tamuronEffectInfo[0], pl->side & 1, 0)) f.scaleX = f.scaleY = 0.0f;
    // Taken once, so the ring stays where it was cast.
    const float centre[2] = {pl->posX, pl->posY};
    plSound(const_cast<PL_DATA*>(pl), 37);
    float r = 0.0f, spin = 0.0f;
    for (;;) {
        const bool step = !fudaOddSlow();
        if (step) {
            r += 5.5f;
            spin += 7.5f;
        }
        for (int i = 0; i < 6; ++i) {
            EFF_WORK& f = fire[i];
            const float a = (spin + 60.0f * float(i + 1)) * kFudaDeg;
            f.pos[0] = centre[0] + r * std::cos(a);
            f.pos[1] = centre[1] + r * std::sin(a);
            f.pos[2] = 0.0f;
            if (!step) continue;
            // At 5.5 a step the radius passes 300 on step 55. By then the scale has long stopped
            // growing, at about 2.7 after 18 steps, and it now shrinks to nothing in some 36 more
            // while the ring keeps widening.
            if (r > 300.0f)
                f.scaleX -= 0.075f;
            else if (f.scaleX < 2.56f)
                f.scaleX += 0.15f;
            f.scaleY = f.scaleX;
        }
        // All six scales change in step, so the first one speaks for the rest.
        if (fire[0].scaleX < 0.0f) break;
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
    }
    for (EFF_WORK& f : fire)
        if (isDrawListed(&f.head)) deleteDrawList(&f.head);
    EFF_WORK* own[6];
    for (int i = 0; i < 6; ++i) own[i] = &fire[i];
    // Waits on all six sprites before their storage goes out of scope.
    faWaitUnlinked(own, 6);
}
