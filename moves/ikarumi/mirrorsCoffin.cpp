// Ikarumi's mirror coffin. The caster side (row 91) gathers smoke at her arms;
// at the first cue it starts the coffin (row 92): two halves of dark mirror
// open 800 to either side of the opponent, spin, grow to the opponent's size and
// snap shut on it. Caught (being hit, no barrier, the coffin's kind from the
// front or behind) the opponent is held flattened between the halves while dark
// rays spread; at the second cue she throws a stake that flies at the held
// opponent for 20 moving frames, and 10 moving frames after it strikes one burst
// of radius 400 shatters the coffin into twelve shards and ten spinning flashes.
// A stake that misses, a guard or the caster being hit lets the coffin go; a
// hold whose stake never comes (her cast over without the blow's cue) lasts the
// coffin's own 1,000 moving frames.
//
// Unlike the common move frame: the caster keeps its coffin as a checked slot
// reference, and the coffin keeps its halves' items as typed process locals
// (not in the slot's 32-bit private words), each used only while still taken. A
// fighter number beyond the size table takes the common size.
#include <cmath>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "VXLlib/Mtxbymtx.h"

namespace {

// Degrees in one step of a 12-bit angle: 4096 x 0.087890625 = 360. rotY is masked with 0xfff
// before it is scaled by this.
constexpr float kMirrorsCoffinUnit = 0.087890625f;
constexpr float kMirrorsCoffinRad = 0.01745328f;
constexpr int kSmokes = 5;
constexpr int kSweeps = 5;  // per half
constexpr int kMirrorsCoffinShards = 12;
constexpr int kMirrorsCoffinRays = 6;
constexpr int kMirrorsCoffinSoundStart = 47, kSoundStake = 38, kSoundStrike = 39;  // own bank
constexpr int kRowSmoke = 15, kRowSweep = 14;                          // ikarumiEffectInfo
constexpr int kPartHalf = 1, kPartStake = 2;                           // effect-model parts
constexpr uint32_t kItemFlags = 0x10206;  // EM_NSP | EM_NO_SHADING | EM_TRANSLUCENT | EM_OWN_XYZ

// The caster side's states (private word 1).
enum : int32_t { MC_GATHER, MC_COFFIN, MC_WINDUP, MC_FLIGHT, MC_IMPACT, MC_FADE };

// A record already being freed counts as not listed, so callers that test this first do not pass
// it to deleteDrawList again.
bool mirrorsCoffinListed(const EFF_WORK& e) { return (e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING); }
bool taken(const EM_ITEM* it) { return it && (it->flags & EM_TAKEN); }
// Frees the item only while it still carries EM_TAKEN and clears the caller's pointer either way,
// so a repeated call, or a call on a null pointer, does nothing.
void mirrorsCoffinRelease(EM_ITEM*& it) {
    if (taken(it)) EMFree(it);
    it = nullptr;
}

// Unit vector for an angle in degrees, counted from the negative x axis: 0 gives (-1, 0), 90 gives
// (0, 1), 180 gives (1, 0). getTargetAng returns angles in the same convention, so feeding its
// result in here yields the direction from its first point to its second.
void vec(float deg, float* x, float* y) {
    const float r = (180.0f - deg) * kMirrorsCoffinRad;
    *x = std::cos(r);
    *y = std::sin(r);
}

bool mirrorsCoffinFrozen() { return !faMovingFrame(); }

// The two masks are one bit pattern and the same pattern shifted left by one (0x51115 x 2 =
// 0xa222a), so the sides share no bit. impact() uses this for the burst, in place of the single
// bit launchStake gives the stake.
uint32_t sideMask(const PL_DATA* pl) { return (pl->side & 1) ? 0x51115u : 0xa222au; }

}  // namespace

// ---- the caster side's services ------------------------------------------------------

void smokeMove(EFF_WORK* const* effects, const float (*parts)[3], float target, float rate) {
    for (int i = 0; i < kSmokes; ++i) {
        EFF_WORK* e = effects[i];
        if (!e) continue;
        for (int a = 0; a < 3; ++a) e->pos[a] += (parts[i][a] - e->pos[a]) * rate;
        // The step is cut toward zero, so the alpha stops short of its target: at rate 0.25 toward
        // 128 it rests at 125, where 3 x 0.25 truncates to 0. Toward 0 it likewise never arrives,
        // which is why checkEffectErase compares with 8 and not with 0.
        e->alpha = int16_t(e->alpha + int((target - float(e->alpha)) * rate));
    }
}

// Deletes the sprites that have faded below alpha 8, clears their entries so that smokeMove skips
// them, and returns how many remain. Smoke starts at alpha 0, so calling this before it has risen
// would delete it; gather() and hold() therefore do without it.
int checkEffectErase(EFF_WORK** effects, int count) {
    int left = 0;
    for (int i = 0; i < count; ++i) {
        EFF_WORK* e = effects[i];
        if (!e) continue;
        // At the fade's rate of 0.125 an alpha of 8 drops to 7 and then stays there, since 7 x
        // 0.125 truncates to 0. A lower limit than 8 would leave the fade waiting forever.
        if (e->alpha < 8) {
            if (mirrorsCoffinListed(*e)) deleteDrawList(&e->head);
            effects[i] = nullptr;
        } else {
            ++left;
        }
    }
    return left;
}

// Registers three circles in a row along the flight. The factor 180 x 0.004166667 is 0.75, so the
// extra circles lie 1.5 and 3 velocities ahead: 360 and 720 units at the stake's speed of 240.
// Without threat, or while time is stopped, nothing is registered and attackId keeps its old
// value.
void cpileAttack(FA_DATA* fa, float radius) {
    if (fa->threat == 0 || timeStop) return;
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, radius));
    const float u = fa->velX * 180.0f * 0.004166667f, w = fa->velY * 180.0f * 0.004166667f;
    addAttack(uint16_t(fa->attackId), fa->posX + 2.0f * u, fa->posY + 2.0f * w, radius);
    addAttack(uint16_t(fa->attackId), fa->posX + 4.0f * u, fa->posY + 4.0f * w, radius);
}

// Angle from a to b in the convention of vec, brought into 0 up to but not including 360. For b
// straight along positive x, atan2 gives 0 and the result is 180.
float getTargetAng(const float* a, const float* b) {
    float d = 180.0f - std::atan2(b[1] - a[1], b[0] - a[0]) * (1.0f / 0.017453278f);
    while (d < 0.0f) d += 360.0f;
    while (d >= 360.0f) d -= 360.0f;
    return d;
}

namespace {

constexpr int kJoints[kSmokes] = {11, 8, 17, 14, 3};
constexpr float kSmokeSize[kSmokes] = {0.4f, 0.4f, 0.4f, 0.4f, 0.5f};
constexpr float kGhostF[3] = {0.9f, 0.8f, 0.7f};

struct STAKE {
    EM_ITEM* item = nullptr;
    // Three smaller copies of the stake that trail behind it in flight and close up on it during
    // the impact.
    EM_ITEM* ghost[3] = {};
    float scale[3] = {0.8f, 0.2f, 0.2f};
    int16_t ghostAlpha = 0;
    // Three points joined by two lines. They move by 8 velocities a frame against the stake's one,
    // so the streak runs far ahead of the stake.
    float trail[3][2] = {};
    LINE* line[2] = {};
};

void drawTrail(STAKE& s) {
    static const uint8_t c[3][4] = {{64, 64, 64, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
    for (int k = 0; k < 2; ++k) {
        const float p[6] = {s.trail[k][0], s.trail[k][1], 0.0f, s.trail[k + 1][0], s.trail[k + 1][1], 0.0f};
        // The line pointers are kept so that flight() can delete the lines it has just drawn on
        // the frame it turns to the impact.
        s.line[k] = setLine(p, c[k], c[k + 1]);
    }
}

void placeItem(EM_ITEM* it, const float* pos, float rotZ, const float* scale, int alpha) {
    if (!taken(it)) return;
    for (int a = 0; a < 3; ++a) it->trans[a] = pos[a], it->scale[a] = scale[a];
    it->rot[0] = it->rot[1] = 0.0f;
    it->rot[2] = rotZ;
    it->alpha = int16_t(alpha);
}

// Turns the caster's slot into the stake: it takes over the slot's position, velocity, attack kind
// and mask. The approach angle comes from a random point 300 units round the caster; without an
// opponent her own position serves as the goal.
void launchStake(FA_DATA* fa, PL_DATA* pl, STAKE& s) {
    const PL_DATA* opp = pl->opponent;
    fa->priv[0] = MC_FLIGHT;
    // flight() takes 2 from this on each moving frame and ends the flight once it is below 0.
    fa->priv[1] = 40;
    fa->threat = 1;
    plSound(pl, kSoundStake, 0);
    fa->atkKind = DAM_BIND;
    fa->attackMask = (pl->side & 1) ? 0x100000u : 0x200000u;
    float vx, vy;
    vec(float(ksRand() % 360), &vx, &vy);
    const float p[2] = {pl->posX + 300.0f * vx, pl->posY + 300.0f * vy};
    const float o[2] = {opp ? opp->posX : pl->posX, opp ? opp->posY : pl->posY};
    const float beta = getTargetAng(p, o);
    vec(beta, &vx, &vy);
    fa->velX = 240.0f * vx, fa->velY = 240.0f * vy, fa->work0 = 0.0f;
    // Ten velocities back from the goal, or 2400 units at speed 240, so the stake reaches the
    // point where the opponent stood at launch on its tenth moving frame and then flies on beyond
    // it.
    fa->posX = o[0] - 10.0f * fa->velX, fa->posY = o[1] - 10.0f * fa->velY, fa->posZ = 0.0f;
    const float pos[3] = {fa->posX, fa->posY, fa->posZ};
    const float vel[3] = {fa->velX, fa->velY, 0.0f};
    for (int a = 0; a < 3; ++a) s.scale[a] = a == 0 ? 0.8f : 0.2f;
    s.item = EMBasicSet(pl->effectModels, kPartStake, kItemFlags);
    placeItem(s.item, pos, 360.0f - beta, s.scale, 255);
    s.ghostAlpha = 0;
    for (int k = 0; k < 3; ++k) {
        s.ghost[k] = EMBasicSet(pl->effectModels, kPartStake, kItemFlags);
        float gp[3], gs[3];
        // The copies start a quarter of a velocity apart behind the stake, at 60, 120 and 180
        // units, with alpha 0 so that flight() can fade them in.
        for (int a = 0; a < 3; ++a) gp[a] = pos[a] - float(k + 1) * vel[a] / 4.0f, gs[a] = s.scale[a] * kGhostF[k];
        placeItem(s.ghost[k], gp, 360.0f - beta, gs, 0);
    }
    fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, o[0], o[1]));
    s.trail[0][0] = fa->posX, s.trail[0][1] = fa->posY;
    for (int k = 1; k < 3; ++k)
        s.trail[k][0] = s.trail[k - 1][0] - 12.0f * fa->velX, s.trail[k][1] = s.trail[k - 1][1] - 12.0f * fa->velY;
    drawTrail(s);
}

}  // namespace

namespace {

// The casting half of one mirrors coffin: the smoke at her joints, the coffin
// child it starts, and the stake it throws; its stages follow fa->priv[0].
struct MirrorsMother {
    FA_DATA* fa;
    PL_DATA* pl;
    int side, oppSide;
    EFF_WORK smokeRec[kSmokes]{};
    // smoke holds the sprites still in play and loses entries as they fade or if they could not be
    // set; own keeps the address of each of the five records, so the final release covers them
    // regardless.
    EFF_WORK* smoke[kSmokes] = {};
    EFF_WORK* own[kSmokes];
    FA_REF child;
    // Tells a coffin that has ended from one that could not be started, since child.get() gives
    // null for both. In hold() only the former counts as over.
    bool hadChild = false;
    STAKE s;
    bool hit = false;
    // Where the stake first touched a fighter, filled in by readHit. The burst is centred here and
    // not on the stake, which moves one more step before flight() acts on the hit.
    float contact[2] = {8000.0f, 8000.0f};
    // Counts up by 2 on each moving frame once the ghosts have all closed up; at 20, ten moving
    // frames later, the burst is released.
    int merge = 0;
    // This frame's pace and her joints.
    bool still = false;
    float r = 0.25f, step = 1.0f;
    float parts[kSmokes][3];
    bool ownerHit = false;

    MirrorsMother(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), side(p->side & 1), oppSide((p->side & 1) ^ 1) {}
    MirrorsMother(const MirrorsMother&) = delete;
    MirrorsMother& operator=(const MirrorsMother&) = delete;

    void setUp() {
        fa->cls = FA_CLS_SPECIAL;
        fa->threat = 0;
        fa->targetId = fa->attackId = -1;
        for (int i = 0; i < kSmokes; ++i) {
            own[i] = &smokeRec[i];
            if (!effectSet(&smokeRec[i], &ikarumiEffectInfo[kRowSmoke], side, 4)) continue;
            smoke[i] = &smokeRec[i];
            faPartPosition(pl, kJoints[i], smokeRec[i].pos);
            smokeRec[i].scaleX = smokeRec[i].scaleY = kSmokeSize[i] * 32.0f * 0.2f;
            smokeRec[i].alpha = 0;
            smokeRec[i].rot = 270.0f;
        }
        fa->priv[0] = MC_GATHER;
        fa->priv[1] = 0;
    }

    // Does nothing once the coffin has ended, because the reference then gives null; callers need
    // no test of their own.
    void cueChild(uint16_t cue) {
        if (FA_DATA* c = child.get()) c->cue = cue;
    }
    // Counterpart of ACC_PLANE_START, which hold() raises on the opponent's side while he is
    // trapped. The ways out of hold(), flight() and impact() that end the hold pass through here.
    void letGo() { accessoryFlag[oppSide] |= ACC_PLANE_END; }

    void frameStart() {
        still = mirrorsCoffinFrozen();
        // On a frozen frame the rate is tiny instead of 0: positions barely creep, and the alpha
        // steps of at most 128 x 0.0001 truncate to 0.
        r = still ? 0.0001f : 0.25f;
        step = still ? 0.0f : 1.0f;
        for (int i = 0; i < kSmokes; ++i) faPartPosition(pl, kJoints[i], parts[i]);
        ownerHit = (pl->status & PL_ST_BEING_HIT) != 0;
    }

    // The smoke gathers at her joints; cue 1 starts the coffin.
    void gather() {
        smokeMove(smoke, parts, 128.0f, r);
        if (fa->cue == COFFIN_CUE_LOOSE) {
            fa->priv[0] = MC_COFFIN;
            FA_DATA* c = startFA(pl->slots, MV_MIRRORS_COFFIN_CHILD, fa->atkKind, fa->power, fa->targetType,
                                 fa->attackMask);
            child = c;
            hadChild = c != nullptr;
            if (c) {
                // Clears the coffin's cue and state before it runs, so hold() reads CC_OPEN from
                // it. This has to come before the hit test below, whose cue 2 would otherwise be
                // wiped.
                c->cue = 0;
                for (int32_t& w : c->priv) w = 0;
            }
            plSound(pl, kMirrorsCoffinSoundStart, 0);
        }
        if (ownerHit) {
            fa->priv[0] = MC_FADE;
            cueChild(2);
        }
    }

    // The coffin holds the opponent; cue 2 winds up the stake.
    void hold() {
        smokeMove(smoke, parts, 128.0f, r);
        // State 2 is CC_TRAPPED in the coffin's own list, and the 4 below is CC_GIVE_UP, the first
        // of its ending states. CC_SHATTERED (3) is neither. Renumbering that list would break
        // both tests.
        if (const FA_DATA* c = child.get(); c && c->priv[0] == 2) {
            accessoryFlag[oppSide] |= ACC_PLANE_START;
            fa->priv[1] = COFFIN_HOLDS;
        } else {
            fa->priv[1] = 0;
        }
        const FA_DATA* c = child.get();
        const bool over = c ? (c->priv[0] >= 4) : hadChild;  // a coffin gone is over
        // The blow cue is tested before the hit on her and before the coffin's end, so it wins
        // when they fall on the same frame. From here priv[1] stops reporting the hold and becomes
        // the wind-up's countdown: 4, less 2 a moving frame, makes two moving frames.
        if (fa->cue == COFFIN_CUE_BLOW) {
            fa->priv[0] = MC_WINDUP;
            fa->priv[1] = 4;
        } else if (ownerHit) {
            fa->priv[0] = MC_FADE;
            cueChild(2);
            letGo();
        } else if (over) {
            fa->priv[0] = MC_FADE;
            letGo();
        }
    }

    void windUp() {
        if (!still) fa->priv[1] -= 2;
        smokeMove(smoke, parts, 0.0f, r);
        checkEffectErase(smoke, kSmokes);
        if (fa->priv[1] <= 0) launchStake(fa, pl, s);
    }

    // The stake flies with its ghosts and trail until it strikes or runs out.
    void flight() {
        if (!still) {
            fa->priv[1] -= 2;
            if (s.ghostAlpha < 64) s.ghostAlpha = int16_t(s.ghostAlpha + 32);
        }
        smokeMove(smoke, parts, 0.0f, 2.0f * r);
        fa->posX += fa->velX * step, fa->posY += fa->velY * step, fa->posZ += fa->work0 * step;
        s.scale[0] += (2.2f - s.scale[0]) * r;
        s.scale[1] += (1.6f - s.scale[1]) * r;
        s.scale[2] += (1.6f - s.scale[2]) * r;
        const float pos[3] = {fa->posX, fa->posY, fa->posZ};
        if (taken(s.item))
            for (int a = 0; a < 3; ++a) s.item->trans[a] = pos[a], s.item->scale[a] = s.scale[a];
        // Each ghost moves at 0.8 of the pace of the one before it: 192, 153.6 and 122.88 units a
        // frame against the stake's 240, so they spread out behind it as it flies.
        float w[3] = {fa->velX, fa->velY, fa->work0};
        for (int k = 0; k < 3; ++k) {
            for (float& x : w) x *= 0.8f;
            if (!taken(s.ghost[k])) continue;
            for (int a = 0; a < 3; ++a)
                s.ghost[k]->trans[a] += w[a] * step, s.ghost[k]->scale[a] = s.scale[a] * kGhostF[k];
            s.ghost[k]->alpha = int16_t(s.ghostAlpha & 0xff);
        }
        for (auto& t : s.trail) t[0] += 8.0f * fa->velX * step, t[1] += 8.0f * fa->velY * step;
        drawTrail(s);
        // A hit is tested before the countdown, so a contact read after the last flying frame
        // still leads to the impact. With neither, the circles are registered again for this frame
        // at the new position.
        if (hit) {
            fa->priv[0] = MC_IMPACT;
            merge = 0;
            for (LINE*& l : s.line)
                if (l) deleteDrawList(&l->head), l = nullptr;
            plSound(pl, kSoundStrike, 0);
        } else if (fa->priv[1] < 0) {
            fa->priv[0] = MC_FADE;
            cueChild(2);
            letGo();
        } else {
            cpileAttack(fa, 100.0f);
        }
    }

    // The ghosts catch up with the stake; merged, it strikes the blow.
    void impact() {
        if (!still && s.ghostAlpha < 64) s.ghostAlpha = int16_t(s.ghostAlpha + 8);
        smokeMove(smoke, parts, 0.0f, 2.0f * r);
        checkEffectErase(smoke, kSmokes);
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            EM_ITEM* g = s.ghost[k];
            // A ghost that could not be set or is gone counts as arrived; otherwise n could not
            // reach 3 and the impact would never end.
            if (!taken(g)) {
                ++n;
                continue;
            }
            const float d = taken(s.item) ? getDistance3Dvec3(g->trans, s.item->trans) : 0.0f;
            // A ghost moves 240 units a frame, so a reach of 264 on either side cannot be stepped
            // over. Inside it the ghost is put exactly on the stake. If the stake's item is gone
            // the distance is taken as 0 and the ghosts arrive at once.
            if (d < 264.0f) {
                g->trans[0] = fa->posX, g->trans[1] = fa->posY, g->trans[2] = fa->posZ;
                ++n;
            } else {
                g->trans[0] += fa->velX * step, g->trans[1] += fa->velY * step, g->trans[2] += fa->work0 * step;
                g->alpha = int16_t(s.ghostAlpha & 0xff);
            }
        }
        if (n == 3 && !still) merge += 2;
        // Leaving for MC_FADE in the same pass means the burst is registered on one frame only. It
        // changes the kind from the binding one to DAM_BLOW4 and the mask to the wider one before
        // setAttack reads the mask.
        if (merge >= 20) {
            fa->priv[0] = MC_FADE;
            fa->atkKind = DAM_BLOW4;
            fa->attackMask = sideMask(pl);
            fa->attackId =
                int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), contact[0], contact[1], 400.0f));
            fa->radius = 400.0f;
            letGo();
            if (FA_DATA* c = child.get()) {
                // The stake's velocity is copied now because fade() starts to cut it on the next
                // pass. startShatter uses the copy to carry the shards along.
                c->cue = 1;
                c->velX = fa->velX, c->velY = fa->velY, c->work0 = fa->work0;
            }
        }
    }

    // Smoke and stake shrink away; false once all is gone and released.
    bool fade() {
        const float q = still ? 0.0f : 0.125f;
        if (still) fa->velX = fa->velY = fa->work0 = 0.0f;
        for (EFF_WORK* e : smoke)
            if (e) e->alpha = int16_t(e->alpha + int(-float(e->alpha) * q));
        const int n = checkEffectErase(smoke, kSmokes);
        // The stake keeps its length and thins by an eighth each moving frame; from 1.6 that takes
        // about 21 frames to reach 0.1. The velocity is multiplied by 0.125 each time (240, 30,
        // 3.75), so it practically stops at once.
        if (taken(s.item)) {
            fa->velX *= q, fa->velY *= q, fa->work0 *= q;
            fa->posX += fa->velX, fa->posY += fa->velY, fa->posZ += fa->work0;
            s.scale[1] -= s.scale[1] * q;
            s.scale[2] -= s.scale[2] * q;
            for (int a = 0; a < 3; ++a) s.item->scale[a] = s.scale[a];
            s.item->trans[0] = fa->posX, s.item->trans[1] = fa->posY, s.item->trans[2] = fa->posZ;
            if (s.scale[1] <= 0.1f) mirrorsCoffinRelease(s.item);
            for (int k = 0; k < 3; ++k) {
                if (!taken(s.ghost[k])) continue;
                s.ghost[k]->trans[0] = fa->posX, s.ghost[k]->trans[1] = fa->posY, s.ghost[k]->trans[2] = fa->posZ;
                s.ghost[k]->alpha = int16_t(s.ghostAlpha & 0xff);
                for (int a = 0; a < 3; ++a) s.ghost[k]->scale[a] = s.scale[a] * kGhostF[k];
            }
        } else {
            s.item = nullptr;
        }
        // With no stake thrown only the smoke is waited for. The ghosts are released here,
        // together with the smoke records, which live inside this object and must leave the lists
        // before it is destroyed.
        if (!s.item && n == 0) {
            for (EM_ITEM*& g : s.ghost) mirrorsCoffinRelease(g);
            faReleaseOwn(own, kSmokes);
            fa->threat = 0;
            return false;
        }
        return true;
    }

    // The stake's first contact with a fighter, read after the frame's yield.
    void readHit(int32_t wasState, uint16_t wasThreat, bool wasStopped) {
        // The arguments describe the frame on which the circles were set. If time was stopped
        // then, cpileAttack registered nothing and attackId is from an earlier frame, so it is not
        // read. Only the first contact with a fighter (side 0 or 1) is kept.
        if (wasState == MC_FLIGHT && wasThreat != 0 && !wasStopped && !hit)
            if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                const auto* who = static_cast<const PL_DATA*>(h->target);
                if (who && who->side < 2) {
                    hit = true;
                    contact[0] = h->x, contact[1] = h->y;
                }
            }
    }
};

}  // namespace

// Runs the caster's side as a loop over the stage in priv[0]: take the frame's pace and joints,
// run one stage, yield, then read what the stake met. The usual path is gather, coffin, wind-up,
// flight, impact, fade; the stages that can fail lead straight to the fade, the one stage that
// returns.
void mirrorsCoffinMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    // Waits three moving frames (2 added each time, up to 6); frozen frames do not count. Nothing
    // has been created yet, so a hit on her or leaving her special action can simply return.
    for (int g = 0; g < 6;) {
        TSNextProcess(1);
        if ((pl->status & PL_ST_BEING_HIT) || pl->action < ACT_SPECIAL1) return;
        if (faMovingFrame()) g += 2;
    }
    MirrorsMother m(fa, pl);
    m.setUp();

    for (;;) {
        m.frameStart();
        switch (fa->priv[0]) {
        case MC_GATHER: m.gather(); break;
        case MC_COFFIN: m.hold(); break;
        case MC_WINDUP: m.windUp(); break;
        case MC_FLIGHT: m.flight(); break;
        case MC_IMPACT: m.impact(); break;
        case MC_FADE:
            if (!m.fade()) return;
            break;
        default: break;
        }

        // Taken after the stage and before the yield, so that readHit judges the contact by the
        // state in which this frame's attack was set.
        const int32_t wasState = fa->priv[0];
        const uint16_t wasThreat = fa->threat;
        const bool wasStopped = timeStop != 0;
        TSNextProcess(1);
        m.readHit(wasState, wasThreat, wasStopped);
    }
}

// ---- the coffin ------------------------------------------------------------------------

namespace {

// Full scale (x, y, z) of a half for each fighter number. coffinSetUp checks the number against 13
// before it indexes this; the shards are stretched by the same x and y.
const float kCoffinSize[13][3] = {
    {1.5f, 1.5f, 1.5f},  {1.5f, 1.5f, 1.5f},  {1.5f, 1.5f, 1.5f}, {1.5f, 1.2f, 1.5f}, {1.8f, 1.5f, 1.5f},
    {1.5f, 1.35f, 1.5f}, {1.5f, 1.5f, 1.5f},  {1.5f, 1.5f, 1.5f}, {2.25f, 1.8f, 1.5f}, {1.5f, 1.5f, 1.5f},
    {1.35f, 1.2f, 1.5f}, {1.5f, 1.5f, 1.5f},  {1.5f, 1.5f, 1.5f},
};

// The shards: two outer corners and the centre of each, on a half of unit scale.
const float kShard[kMirrorsCoffinShards][3][2] = {
    {{168, 156}, {132, 232}, {100, 388.0f / 3}},
    {{124, 238}, {90, 314}, {214.0f / 3, 184}},
    {{82, 314}, {4, 314}, {86.0f / 3, 628.0f / 3}},
    {{-4, 314}, {-82, 314}, {-86.0f / 3, 628.0f / 3}},
    {{-90, 314}, {-124, 238}, {-214.0f / 3, 184}},
    {{-132, 232}, {-168, 156}, {-100, 388.0f / 3}},
    {{-186, 148}, {-132, -80}, {-106, 68.0f / 3}},
    {{-124, -88}, {-90, -314}, {-214.0f / 3, -134}},
    {{-82, -314}, {-4, -314}, {-86.0f / 3, -628.0f / 3}},
    {{4, -314}, {82, -314}, {122.0f / 3, -628.0f / 3}},  // its centre as it stands
    {{90, -314}, {124, -88}, {214.0f / 3, -134}},
    {{132, -80}, {168, 148}, {100, 68.0f / 3}},
};

// The caster reads these numbers through the coffin's priv[0]: 2 as holding, 4 and above as over.
// New states must keep that order.
enum : int32_t { CC_OPEN, CC_CLOSE, CC_TRAPPED, CC_SHATTERED, CC_GIVE_UP, CC_RELEASE, CC_END };

// One half, built from two linked items: the parent carries the position and the turn about z, the
// shown item the tilt, scale and alpha. The values are kept here too, so attacks, rays and flashes
// still have a place to work from once the items are released.
struct HALF {
    EM_ITEM* shown = nullptr;
    EM_ITEM* parent = nullptr;
    float pos[2] = {}, z = 0.0f;
    // offset is how far from the trap point the half comes to rest; rate holds the turning steps
    // per frame used while he is trapped.
    float rot[3] = {}, scale[3] = {}, offset[2] = {}, rate[3] = {};
    EFF_WORK sweep[kSweeps]{};
    bool present() const { return taken(shown); }
};

struct COFFIN {
    FA_DATA* fa = nullptr;
    PL_DATA* pl = nullptr;
    HALF half[2];
    float size[3] = {1.5f, 1.5f, 1.5f};
    // a is the facing in degrees and f the tilt of the halves derived from it; trap is the point
    // they close on, r the victim's own tilt. D shrinks the flashes with depth.
    float a = 0.0f, f = 0.0f, trap[2] = {}, D = 1.0f, r = 0.0f;
    float rayAng[kMirrorsCoffinRays] = {}, rayWidth[kMirrorsCoffinRays] = {}, rayRadius = 0.0f;
    // Serves first as a delay and then as the rays' alpha; see doBlackPoly.
    int16_t rayCount = 0;
    // The first two values of shardVel are a shard's velocity. The third is not: shardVel[0][2]
    // holds the one scale that the twelve shards share.
    float shardPos[kMirrorsCoffinShards][3] = {}, shardRot[kMirrorsCoffinShards][3] = {},
          shardVel[kMirrorsCoffinShards][3] = {};
    float ring[2][3] = {};
    int16_t ringAlpha[2] = {};
    int16_t flashAlpha = 0;
    float P = 0.0f, Sx = 0.3f, Sy = 0.1f, W = 6.0f, spin = 0.0f;
    EFF_WORK flash[2][kSweeps]{};
    bool shattered = false;
};

// Eases pos toward the target but stops it at target plus offset, axis by axis. With target 0,
// offset 20 and rate 1/12, a half at 800 comes in and rests at 20. The offset must point to the
// side pos comes from, as coffinSetUp arranges.
void setEmPos(float* pos, const float* target, const float* offset, float rate) {
    for (int a = 0; a < 2; ++a) {
        const float d = (target[a] - pos[a]) * rate;
        pos[a] += d;
        const float lim = target[a] + offset[a];
        if (d < 0.0f && pos[a] < lim) pos[a] = lim;
        if (d > 0.0f && pos[a] > lim) pos[a] = lim;
    }
}

// Writes the half's values into its items. The alpha is cut to 8 bits, so a step that took it
// below 0 or above 255 would wrap round; closingStep and fadingStep stay inside that range.
void mccEmDataSet(HALF& h, int alphaStep) {
    if (taken(h.parent)) {
        h.parent->trans[0] = h.pos[0], h.parent->trans[1] = h.pos[1];
        h.parent->rot[2] = h.rot[2];
    }
    if (taken(h.shown)) {
        for (int a = 0; a < 3; ++a) h.shown->scale[a] = h.scale[a];
        h.shown->rot[0] = h.rot[0], h.shown->rot[1] = h.rot[1];
        h.shown->alpha = int16_t((h.shown->alpha + alphaStep) & 0xff);
    }
}

int alphaOf(const HALF& h) { return taken(h.shown) ? h.shown->alpha : 0; }

// Alpha step toward 96, at least 1 until it is reached: from 80, 16 / 30 gives 0 and so 1 a call.
// It expects an alpha of 96 or less, which coffinOpen keeps.
int closingStep(const HALF& h) {
    const int a = alphaOf(h);
    int s = (96 - a) / 30;
    if (s == 0 && a != 96) s = 1;
    return s;
}

// Alpha step that spreads the fade over the countdown, at least 1 while something is left: 60 with
// 10 to go gives -6. At a countdown of 0 or less the whole remainder goes at once, so the half is
// invisible when its state ends.
int fadingStep(const HALF& h, int countdown) {
    const int a = alphaOf(h);
    if (countdown == 0) return -a;
    int s = countdown > 0 ? -a / countdown : -a;
    if (s == 0 && a != 0) s = -1;
    return s;
}

// A half's place: its parent item's, where the visible part hangs.
void halfWorld(const HALF& h, float* p) { p[0] = h.pos[0], p[1] = h.pos[1]; }

// Four circles, two on each half at 180 units to either side of its place along the given angle,
// so at radius 180 the pair on a half just touches. The same spots are registered as targets,
// which lets the coffin itself be struck. Without threat or while time is stopped the old ids
// stay.
void coffinAttack(COFFIN& c, float angle, float attackR, float targetR) {
    FA_DATA* fa = c.fa;
    if (fa->threat == 0 || timeStop) return;
    float A[2], B[2];
    halfWorld(c.half[0], A);
    halfWorld(c.half[1], B);
    float ce, ee;
    vec(angle, &ce, &ee);
    ce *= 180.0f, ee *= 180.0f;
    const uint16_t dir = uint16_t(fa->rotY & 0xfff);
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, A[0] + ce, A[1] + ee, targetR));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, A[0] + ce, A[1] + ee, attackR));
    const float more[3][2] = {{A[0] - ce, A[1] - ee}, {B[0] + ce, B[1] + ee}, {B[0] - ce, B[1] - ee}};
    for (const auto& p : more) {
        addTarget(uint16_t(fa->targetId), p[0], p[1], targetR);
        addAttack(uint16_t(fa->attackId), p[0], p[1], attackR);
    }
    fa->radius = 2.0f * attackR;
}

void renewDirection(COFFIN& c) {
    const PL_DATA* o = c.pl->opponent;
    // Only the attack's direction follows the opponent. The tilt c.f and the axis c.a of the
    // circles stay as set up.
    if (o) c.fa->rotY = uint16_t(vecAcchi2Kocchi(c.pl->posX, c.pl->posY, o->posX, o->posY));
}

// Each streak slides down by 38.57143 a step, is shown between 270 and -270 (14 steps) and deleted
// below that.
void sweepMove(COFFIN& c, float step) {
    for (HALF& h : c.half)
        for (EFF_WORK& e : h.sweep) {
            if (!mirrorsCoffinListed(e)) continue;
            e.offsetY += -38.57143f * step;
            if (e.offsetY < -270.0f) deleteDrawList(&e.head);
            else if (e.offsetY < 270.0f) e.flags &= ~EFF_HIDDEN;
        }
}

// ---- the polygon effects ----

void initBombPoly(COFFIN& c) {
    // Sets the shared scale to 1 and clears the velocities, so it has to run before startShatter
    // fills them in.
    for (int i = 0; i < kMirrorsCoffinShards; ++i)
        for (int a = 0; a < 3; ++a) c.shardRot[i][a] = 0.0f, c.shardVel[i][a] = a == 2 ? 1.0f : 0.0f;
}

void shardPoly(const float (*v)[3], const float* pos, const float* rot, float S, int alpha) {
    POLY_WORK* p = SetPolyFT3(nullptr, nullptr, -1, alpha);
    if (!p) return;
    p->bias = 0.0f;
    const float sc[3] = {S, S, S};
    setPolyMatrix(p, nullptr, pos, rot, sc);
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a) p->vertex[k][a] = v[k][a];
    decideSortPos(p, pos, &p->vertex[0][0]);
    p->flags = 0;
    for (auto& col : p->color) col[0] = col[1] = col[2] = col[3] = 255;
}

// Draws one broken mirror in two ways. Not flying, the twelve triangles meet at the half's centre
// and stand in its place at full alpha. Flying, each is drawn about its own centre and moves and
// turns by itself while the countdown fades it: 60 gives alpha 255, 30 gives 127.
void mirrorsCoffinSetBombPoly(COFFIN& c, bool flying, int countdown, const float* cpos, const float* crot,
                              const EM_ITEM* item) {
    if (timeStop) return;
    const bool moving = faMovingFrame();
    // Shared by the shards; in flight it loses 1/48 each moving frame, so after 30 of them about
    // 0.53 is left.
    float& S = c.shardVel[0][2];
    if (flying && moving) S -= S / 48.0f;
    const float rate = moving ? 1.0f / 32.0f : 0.0f, step = moving ? 1.0f : 0.0f;
    int alpha = 255;
    if (flying) alpha = countdown * 255 / 60 < 0 ? 0 : countdown * 255 / 60;
    const float sx = c.size[0], sy = c.size[1];
    for (int i = 0; i < kMirrorsCoffinShards; ++i) {
        const auto& t = kShard[i];
        float v[3][3];
        if (!flying) {
            const float cv[3][3] = {{t[0][0] * sx, t[0][1] * sy, 0}, {t[1][0] * sx, t[1][1] * sy, 0}, {0, 0, 0}};
            shardPoly(cv, cpos, crot, S, alpha);
            if (taken(item)) {
                float m[16];
                for (int k = 0; k < 16; ++k) m[k] = item->worldMatrix[k];
                // unit scale: take the part scale and the item's own scale out of the axes
                for (int col = 0; col < 3; ++col) {
                    const float n = std::sqrt(m[col * 4] * m[col * 4] + m[col * 4 + 1] * m[col * 4 + 1] +
                                              m[col * 4 + 2] * m[col * 4 + 2]);
                    if (n > 0.0f)
                        for (int row = 0; row < 3; ++row) m[col * 4 + row] /= n;
                }
                const float local[4] = {-t[2][0] * sx, -t[2][1] * sy, 0.0f, 1.0f};
                float out[4];
                NgrMtxbyvect(out, m, local);
                for (int a = 0; a < 3; ++a) c.shardPos[i][a] = out[a];
            }
            continue;
        }
        // Odd shards are drawn at 0.6 of their size, ease more slowly and spin faster, so the
        // pieces do not move as one sheet.
        const float m = (i & 1) ? 0.6f : 1.0f;
        for (int k = 0; k < 2; ++k)
            v[k][0] = (t[k][0] - t[2][0]) * sx * m, v[k][1] = (t[k][1] - t[2][1]) * sy * m, v[k][2] = 0.0f;
        v[2][0] = -t[2][0] * sx * m, v[2][1] = -t[2][1] * sy * m, v[2][2] = 0.0f;
        float* vel = c.shardVel[i];
        // The sideways speed dies away and the other eases to 8. Both are subtracted from the
        // position below, so a positive value moves a shard toward the negative axis.
        vel[0] += (0.0f - vel[0]) * rate * m;
        vel[1] += (8.0f - vel[1]) * rate * m;
        c.shardRot[i][0] += vel[0] * ((i & 1) ? 0.8f : 0.5f) * step;
        c.shardRot[i][2] += vel[1] * ((i & 1) ? 0.6f : 0.3f) * step;
        c.shardPos[i][0] -= vel[0] * step;
        c.shardPos[i][1] -= vel[1] * step;
        shardPoly(v, c.shardPos[i], c.shardRot[i], S, alpha);
    }
}

void initBlackPoly(COFFIN& c) {
    c.rayCount = 448;
    c.rayRadius = 0.0f;
    for (int i = 0; i < kMirrorsCoffinRays; ++i) {
        // A random shift of -256 to 255 units, about 22.5 degrees either way, on rays spaced 60
        // degrees apart.
        const int t = ((ksRand() % 512) - 256) & 0xfff;
        c.rayAng[i] =
            (180.0f - float(t) * kMirrorsCoffinUnit) * kMirrorsCoffinRad + float(i) * 6.28318f / kMirrorsCoffinRays;
        c.rayWidth[i] = float(ksRand() % 16) * 0.015625f + 0.2617992f;
    }
}

void doBlackPoly(COFFIN& c) {
    if (timeStop) return;
    if (!(timeSlow & 1)) {
        // From 448 the count falls by 16 a time. It returns early above 256, so the rays start to
        // grow on the twelfth counted frame, and from there the count is their alpha, down to 0.
        if (c.rayCount > 0) {
            c.rayCount = int16_t(c.rayCount - 16);
            if (c.rayCount > 256) return;
        }
        c.rayRadius += (4096.0f - c.rayRadius) * 0.125f;
        for (float& w : c.rayWidth)
            if (w != 0.0f) {
                w += (0.006135918f - w) * 0.0833333f;
                // The width eases toward a value below this limit, so it is certain to cross it; 0
                // then marks the ray as finished and it is skipped.
                if (w < 0.012271836f) w = 0.0f;
            }
    }
    const bool even = (c.pl->costume & 1) == 0;
    const uint8_t centre[4] = {uint8_t(even ? 127 : 191), uint8_t(even ? 0 : 95), uint8_t(even ? 127 : 0), 255};
    for (int i = 0; i < kMirrorsCoffinRays; ++i) {
        if (c.rayWidth[i] == 0.0f) continue;
        // Rays alternate between the halves, three on each, and take that half's turn. Each is a
        // fan from the centre to three rim points, whose alpha is 0 at the edges and 32 in the
        // middle.
        const HALF& h = c.half[i % 2];
        POLY_WORK* p = SetPolyGT4(nullptr, nullptr, -1, c.rayCount);
        if (!p) continue;
        p->bias = 0.0f;
        const float pos[3] = {h.pos[0], h.pos[1], h.z}, one[3] = {1.0f, 1.0f, 1.0f};
        setPolyMatrix(p, nullptr, pos, h.rot, one);
        p->vertex[0][0] = p->vertex[0][1] = 0.0f, p->vertex[0][2] = 20.0f;
        for (int k = 0; k < 3; ++k) {
            const float an = c.rayAng[i] + float(k - 1) * c.rayWidth[i];
            p->vertex[k + 1][0] = c.rayRadius * std::cos(an);
            p->vertex[k + 1][1] = c.rayRadius * std::sin(an);
            p->vertex[k + 1][2] = 20.0f;
        }
        decideSortPos(p, pos, &p->vertex[0][0]);
        p->flags = POLY_DEPTH_LESS;
        for (int a = 0; a < 4; ++a) p->color[0][a] = centre[a];
        const uint8_t rim[3] = {0, 32, 0};
        for (int k = 0; k < 3; ++k) p->color[k + 1][0] = p->color[k + 1][1] = p->color[k + 1][2] = 0, p->color[k + 1][3] = rim[k];
    }
}

void initCirclePoly(COFFIN& c) {
    // coffinTrapped calls this again on each frame of the burst; rings already running are left
    // alone instead of starting over.
    if (c.ringAlpha[0] != 0) return;
    for (auto& r : c.ring) r[0] = r[1] = r[2] = 0.0f;
    c.ringAlpha[0] = c.ringAlpha[1] = 255;
}

void setInpactPoly(COFFIN& c, const float* pos, const float* rot) {
    // Both rings start at alpha 255 and fade by the same rule, so the first one's alpha speaks for
    // both.
    if (c.ringAlpha[0] == 0) return;
    const float step = faMovingFrame() ? 1.0f : 0.0f;
    const bool even = (c.pl->costume & 1) == 0;
    static const float target[2][2] = {{2048, 1024}, {1024, 512}};
    for (int k = 0; k < 2; ++k) {
        const uint8_t hi = k == 0 ? 255 : 191;
        const uint8_t col[4] = {hi, uint8_t(even ? 0 : (k == 0 ? 127 : 95)), uint8_t(even ? hi : 0), hi};
        const uint8_t colours[16] = {0, 0, 0, 0, col[0], col[1], col[2], col[3],
                                     col[0], col[1], col[2], col[3], 0, 0, 0, 0};
        const float one[3] = {1.0f, 1.0f, 1.0f};
        setCirclePoly(c.ring[k], c.ringAlpha[k], pos, rot, one, colours, 12);
        c.ring[k][0] += (target[k][0] - c.ring[k][0]) * 0.125f * step;
        c.ring[k][1] += (target[k][1] - c.ring[k][1]) * 0.125f * step;
        c.ring[k][2] += 90.0f * step;
        c.ringAlpha[k] = int16_t(c.ringAlpha[k] + int(-float(c.ringAlpha[k]) * 0.125f * step));
        // The truncated step would stop at 7, so the last faint values are cut to 0, which also
        // ends the effect.
        if (c.ringAlpha[k] < 16) c.ringAlpha[k] = 0;
    }
}

void startShatter(COFFIN& c) {
    FA_DATA* fa = c.fa;
    fa->priv[0] = CC_SHATTERED;
    fa->priv[1] = 60;
    c.shattered = true;
    // The halves' items go now, but pos, z and rot stay in HALF: the shards, rings and flashes are
    // placed from them.
    for (HALF& h : c.half) mirrorsCoffinRelease(h.shown), mirrorsCoffinRelease(h.parent);
    for (int k = 0; k < kMirrorsCoffinShards; ++k) {
        float x, y;
        // One shard every 30 degrees with up to 9 degrees of scatter: the first between -20 and
        // -11, the next between -50 and -41. Since positions subtract the velocity, taking off
        // half the stake's velocity sends the shards the way the stake flew.
        vec(float(-30 * k + int(ksRand() % 10) - 20), &x, &y);
        c.shardVel[k][0] = 18.0f * x - 0.5f * fa->velX;
        c.shardVel[k][1] = 18.0f * y - 0.5f * fa->velY;
    }
    c.flashAlpha = 224, c.P = 0.0f, c.spin = 0.0f, c.W = 6.0f, c.Sx = 0.3f, c.Sy = 0.1f;
    const int side = c.pl->side & 1;
    for (int k = 0; k < 2; ++k) {
        for (EFF_WORK& e : c.half[k].sweep)
            if (mirrorsCoffinListed(e)) deleteDrawList(&e.head);
        for (int j = 0; j < kSweeps; ++j) {
            EFF_WORK& e = c.flash[k][j];
            if (!effectSet(&e, &ikarumiEffectInfo[kRowSweep], side, 0)) continue;
            e.pos[0] = c.half[k].pos[0], e.pos[1] = c.half[k].pos[1], e.pos[2] = c.half[k].z;
            e.scaleX = 0.3f * c.D * 6.4f, e.scaleY = 0.1f * c.D * 6.4f;
            e.offsetY = -40.0f * c.D;
            // Five flashes 36 degrees apart on each half, the second set turned by 180, so the ten
            // together go evenly round the circle.
            e.rot = float((2 * j + 1) * 18 + 90 + 180 * k);
            e.alpha = 224;
        }
    }
}

void flashes(COFFIN& c, float rate, float step) {
    if (!timeStop) {
        // On a slowed frame the rate is 0 and this step becomes 1, so the flashes keep fading
        // unless time is stopped. At full pace 224 goes to 211, then 199.
        int d = int(float(c.flashAlpha) * rate * 0.7f);
        if (d == 0) d = 1;
        c.flashAlpha = int16_t(c.flashAlpha - d);
        if (c.flashAlpha < 0) c.flashAlpha = 0;
    }
    c.P += (-60.0f - c.P) * rate;
    c.Sx += (0.4f - c.Sx) * rate;
    c.Sy += (0.6f - c.Sy) * rate;
    c.W *= 1.0f - rate / 2.0f;
    c.spin += c.W * step;
    const bool moving = faMovingFrame();
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < kSweeps; ++j) {
            EFF_WORK& e = c.flash[k][j];
            if (!mirrorsCoffinListed(e)) continue;
            const float b = float((2 * j + 1) * 18) + c.spin;
            const float s = std::fabs(std::sin((180.0f - b) * kMirrorsCoffinRad));
            // The sine makes the distance swing between 0.2 and 1 times P as a flash goes round,
            // so the ring of flashes looks flattened and not circular.
            e.offsetY = ((0.8f * s + 0.2f) * c.P - 40.0f) * c.D;
            e.rot = b + 90.0f + 180.0f * float(k);
            e.scaleX = c.Sx * c.D * 6.4f, e.scaleY = c.Sy * c.D * 6.4f;
            e.alpha = c.flashAlpha;
            if (moving) {
                const uint8_t col[3] = {uint8_t(255 - ksRand() % 128), uint8_t(255 - ksRand() % 128),
                                        uint8_t(255 - ksRand() % 128)};
                for (auto& q : e.color) q[0] = col[0], q[1] = col[1], q[2] = col[2];
            }
        }
}

// With y false the height is left as it is, which the giving-up and release states use while they
// fade.
void easeScale(HALF& h, const float* size, float rate, bool y) {
    for (int a = 0; a < 3; ++a)
        if (a != 1 || y) h.scale[a] += (size[a] - h.scale[a]) * rate;
}

void endCoffin(COFFIN& c) {
    for (HALF& h : c.half) mirrorsCoffinRelease(h.shown), mirrorsCoffinRelease(h.parent);
    // These twenty records are part of the coffin, a local of the process, so they have to be
    // handed back before the function returns.
    EFF_WORK* own[4 * kSweeps];
    int n = 0;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < kSweeps; ++j) own[n++] = &c.half[k].sweep[j], own[n++] = &c.flash[k][j];
    faReleaseOwn(own, n);
    c.fa->threat = 0;
}

// The two halves open on either side of the opponent, their sweeps around them.
void coffinSetUp(COFFIN& c, FA_DATA* fa, PL_DATA* pl, const PL_DATA* opp) {
    c.fa = fa, c.pl = pl;
    fa->cls = FA_CLS_SPECIAL;
    fa->threat = 0;
    fa->targetId = fa->attackId = -1;
    fa->posX = opp->posX, fa->posY = opp->posY, fa->posZ = opp->posZ;
    c.trap[0] = opp->posX, c.trap[1] = opp->posY;
    renewDirection(c);
    c.a = float(fa->rotY & 0xfff) * kMirrorsCoffinUnit;
    while (c.a >= 360.0f) c.a -= 360.0f;
    // Brings the tilt into -90 to 90, so opposite facings give the same one: both 30 and 210 give
    // 60.
    c.f = c.a <= 180.0f ? 90.0f - c.a : 90.0f - (c.a - 180.0f);
    if (opp->fighter < 13)
        for (int a = 0; a < 3; ++a) c.size[a] = kCoffinSize[opp->fighter][a];
    const int side = pl->side & 1;
    for (int k = 0; k < 2; ++k) {
        HALF& h = c.half[k];
        h.shown = EMBasicSet(pl->effectModels, kPartHalf, kItemFlags);
        // A half has both items or neither: if no parent can be had, the shown item is given back
        // and present() turns false.
        h.parent = h.shown ? EMSearch(pl->effectModels) : nullptr;
        if (!h.parent) mirrorsCoffinRelease(h.shown);
        // The halves start at right angles to the line from caster to opponent. Their resting
        // offsets of 20 use the same direction, as setEmPos needs.
        const float g = k == 0 ? c.a + 90.0f : c.a - 90.0f;
        float gx, gy;
        vec(g, &gx, &gy);
        h.pos[0] = opp->posX + 800.0f * gx, h.pos[1] = opp->posY + 800.0f * gy;
        h.z = k == 0 ? -10.0f : 10.0f;
        h.offset[0] = 20.0f * gx, h.offset[1] = 20.0f * gy;
        h.rot[0] = h.rot[1] = 0.0f, h.rot[2] = c.f;
        h.scale[0] = 0.3f, h.scale[1] = 1.5f, h.scale[2] = 0.3f;
        if (h.present()) {
            h.shown->parent = h.parent;
            EMLinkPart(h.parent, EM_OWN_XYZ);
            h.parent->trans[0] = h.pos[0], h.parent->trans[1] = h.pos[1], h.parent->trans[2] = h.z;
            h.parent->rot[0] = h.parent->rot[1] = 0.0f, h.parent->rot[2] = c.f;
            h.parent->scale[0] = h.parent->scale[1] = h.parent->scale[2] = 1.0f;
            for (int a = 0; a < 3; ++a) h.shown->trans[a] = 0.0f, h.shown->rot[a] = 0.0f, h.shown->scale[a] = h.scale[a];
            h.shown->alpha = 80;
        }
        for (int j = 0; j < kSweeps; ++j) {
            EFF_WORK& e = h.sweep[j];
            if (!effectSet(&e, &ikarumiEffectInfo[kRowSweep], side, 0x44)) continue;
            e.pos[0] = h.pos[0], e.pos[1] = h.pos[1], e.pos[2] = h.z;
            e.scaleX = 3.84f, e.scaleY = 1.92f;
            e.rot = -c.f;
            // The streaks start 135 apart above the visible range and so enter one after another.
            // The last, from 810, is through after about 28 steps, within the 30 moving frames of
            // the opening.
            e.offsetY = 270.0f + 135.0f * float(j);
            e.alpha = 224;
        }
    }
    fa->priv[0] = CC_OPEN;
    fa->priv[1] = 60;
    // Sixteen turns one way and fifteen and a half the other. Both lie 5670 degrees from the 90
    // they ease to, so the halves spin as mirror images.
    c.half[0].rot[1] = 5760.0f;
    c.half[1].rot[1] = -5580.0f;
}

// Opening: the halves turn upright and grow; then they close (or give up on cue 2).
void coffinOpen(COFFIN& c, bool moving, float step) {
    FA_DATA* fa = c.fa;
    const float rate = moving ? 1.0f / 30.0f : 0.0f;
    sweepMove(c, step);
    for (HALF& h : c.half) {
        h.rot[1] += (90.0f - h.rot[1]) * rate;
        easeScale(h, c.size, rate, true);
        const int al = alphaOf(h);
        mccEmDataSet(h, al > 96 ? 96 - al : 0);
    }
    // The easing covers only about two thirds of the turn in 30 moving frames, so the angle is set
    // to 90 outright here. The first attack goes out on this same frame, and coffinReadHit reads
    // it because the state is already CC_CLOSE.
    if (fa->priv[1] <= 0) {
        fa->priv[0] = CC_CLOSE;
        fa->priv[1] = 48;
        fa->threat = 1;
        for (HALF& h : c.half) {
            h.rot[1] = 90.0f;
            if (taken(h.shown)) h.shown->rot[1] = 90.0f;
        }
        renewDirection(c);
        coffinAttack(c, c.a, 180.0f, 180.0f);
    } else if (fa->cue == 2) {
        fa->priv[0] = CC_GIVE_UP;
        fa->priv[1] = 60;
    }
}

// The halves ease toward the trap point and their size: closing (their
// height too), or fading as they go.
void coffinToTrap(COFFIN& c, float rate, bool closing) {
    for (HALF& h : c.half) {
        easeScale(h, c.size, rate, closing);
        setEmPos(h.pos, c.trap, h.offset, rate);
        mccEmDataSet(h, closing ? closingStep(h) : fadingStep(h, c.fa->priv[1]));
    }
}

// Closing on the trap point, striking as they come.
void coffinClose(COFFIN& c, bool moving) {
    FA_DATA* fa = c.fa;
    coffinToTrap(c, moving ? 1.0f / 12.0f : 0.0f, true);
    // After 24 moving frames with nothing caught the halves fade out. Dropping the threat stops
    // coffinAttack and keeps the main loop from reading further hits.
    if (fa->priv[1] <= 0) {
        fa->priv[0] = CC_RELEASE;
        fa->priv[1] = 60;
        fa->threat = 0;
    } else {
        renewDirection(c);
        coffinAttack(c, c.a, 180.0f, 180.0f);
    }
}

// Shut on the caught opponent, turned with him; his release lets the coffin
// burst (shattering on cue 1).
void coffinTrapped(COFFIN& c, const PL_DATA* opp, bool moving, float step) {
    FA_DATA* fa = c.fa;
    const float rate = moving ? 1.0f / 8.0f : 0.0f;
    const float zero[2] = {0.0f, 0.0f};
    for (HALF& h : c.half) {
        easeScale(h, c.size, rate, true);
        for (int a : {0, 2}) {
            const float goal = a == 0 ? c.r : 0.0f;
            // When less than one step remains the angle is set to its goal and its rate cleared,
            // so it does not swing past.
            if (std::fabs(goal - h.rot[a]) < std::fabs(h.rate[a])) h.rot[a] = goal, h.rate[a] = 0.0f;
            else h.rot[a] += h.rate[a] * step;
        }
        // Without a goal test this turn does not stop at 0: at -90 / 32 = -2.8125 degrees a frame
        // the closed coffin keeps turning, once round in 128 moving frames.
        h.rot[1] += h.rate[1] * step;
        setEmPos(h.pos, c.trap, zero, rate);
        mccEmDataSet(h, closingStep(h));
    }
    // Passes the half's current angles to the opponent's side, indexed by the other player's
    // number, so his plane follows the mirror's turn.
    accPlaneAng[(c.pl->side & 1) ^ 1][0] = c.half[0].rot[0];
    accPlaneAng[(c.pl->side & 1) ^ 1][1] = c.half[0].rot[1];
    doBlackPoly(c);
    if (fa->cue == 2 || fa->priv[1] <= 0) {
        fa->priv[0] = CC_RELEASE;
        // He counts as released once his damage kind is neither the coffin's kind nor the one
        // after it, the same two coffinReadHit accepts. The tests before it come first: cue 2 or
        // the end of the countdown skips the burst.
        fa->priv[1] = 60;
    } else if (opp->damKind != fa->atkKind && opp->damKind != fa->atkKind + 1) {
        for (HALF& h : c.half) h.rate[1] = h.rate[2] = 0.0f;
        initBombPoly(c);
        initCirclePoly(c);
        if (fa->cue == 1) startShatter(c);
        // Also runs on the frame startShatter has released the halves: the twelve joined triangles
        // then stand in for the mirror, so it does not blink out before the shards fly.
        const float pos[3] = {c.half[0].pos[0], c.half[0].pos[1], c.half[0].z};
        mirrorsCoffinSetBombPoly(c, false, fa->priv[1], pos, c.half[0].rot, c.half[0].shown);
        setInpactPoly(c, pos, c.half[0].rot);
    }
}

void coffinShattered(COFFIN& c, bool moving, float step) {
    FA_DATA* fa = c.fa;
    const float rate = moving ? 1.0f / 12.0f : 0.0f;
    const float pos[3] = {c.half[0].pos[0], c.half[0].pos[1], c.half[0].z};
    mirrorsCoffinSetBombPoly(c, true, fa->priv[1], pos, c.half[0].rot, nullptr);
    setInpactPoly(c, pos, c.half[0].rot);
    flashes(c, rate, step);
    // The countdown ends after 30 moving frames, when at full pace the flashes still have an alpha
    // near 44, so it is normally their fading that decides the end.
    if (c.flashAlpha <= 24 && fa->priv[1] <= 0) fa->priv[0] = CC_END;
}

void coffinGiveUp(COFFIN& c, bool moving) {
    FA_DATA* fa = c.fa;
    const float rate = moving ? 1.0f / 30.0f : 0.0f;
    sweepMove(c, 1.0f);
    for (HALF& h : c.half) {
        h.rot[1] += (90.0f - h.rot[1]) * rate;
        easeScale(h, c.size, rate, false);
        // Coming from coffinReadHit the countdown still holds what was left of the closing, so the
        // fade is shorter then: with 30 left it takes 15 moving frames.
        mccEmDataSet(h, fadingStep(h, fa->priv[1]));
    }
    if (fa->priv[1] <= 0) fa->priv[0] = CC_END;
}

void coffinRelease(COFFIN& c, bool moving) {
    FA_DATA* fa = c.fa;
    coffinToTrap(c, moving ? 1.0f / 8.0f : 0.0f, false);
    if (fa->priv[1] <= 0) fa->priv[0] = CC_END;
}

// What the closing halves met: a fighter caught cleanly is trapped; a guard,
// a barrier or a shot makes the coffin give up.
void coffinReadHit(COFFIN& c) {
    FA_DATA* fa = c.fa;
    if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
        const auto* who = static_cast<PL_DATA*>(h->target);
        if (!who) return;
        if (who->side < 2) {
            // All three must hold: no barrier up, he is being hit, and by this coffin's kind.
            // Being struck by something else at the same moment therefore does not trap him.
            const bool caught = !(who->status & PL_ST_BARRIER) && (who->status & PL_ST_BEING_HIT) &&
                                (who->damKind == fa->atkKind || who->damKind == fa->atkKind + 1);
            fa->threat = 0;
            if (!caught) {
                fa->priv[0] = CC_GIVE_UP;
                return;
            }
            fa->priv[0] = CC_TRAPPED;
            fa->priv[1] = 2000;
            // The trap moves to where he was struck; until now it was his position when the coffin
            // was set up.
            c.trap[0] = who->posX, c.trap[1] = who->posY;
            c.r = setRotDiff(float(who->rotX) * kMirrorsCoffinUnit);
            for (HALF& hf : c.half) {
                // coffinTrapped passes its own zero offset, but a later coffinRelease uses this
                // one, and it too should close fully.
                hf.offset[0] = hf.offset[1] = 0.0f;
                hf.rate[0] = (c.r - hf.rot[0]) / 32.0f;
                hf.rate[1] = (0.0f - hf.rot[1]) / 32.0f;
                hf.rate[2] = (0.0f - hf.rot[2]) / 16.0f;
            }
            initBlackPoly(c);
        } else if (who->side > 2) {
            fa->priv[0] = CC_GIVE_UP;
            fa->threat = 0;
        }
    } else if (fa->status & FA_ST_HIT) {
        // No attack of the coffin landed, but one of its own target circles was struck, which also
        // breaks it off.
        fa->priv[0] = CC_GIVE_UP;
        fa->threat = 0;
    }
}

}  // namespace

// Runs the coffin as a loop over the state in priv[0], which the caster watches from outside: step
// the countdown, run one state, yield, then read what the closing halves met. Any value outside
// the six handled states, CC_END among them, releases what it holds and ends the process.
void mirrorsCoffinChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    PL_DATA* opp = pl ? pl->opponent : nullptr;
    if (!pl || !opp) return;
    COFFIN c;
    coffinSetUp(c, fa, pl, opp);

    for (;;) {
        for (const HALF& h : c.half)
            if (h.present()) {
                // Taken from the first half that still has its items; once shattered, the last
                // value stays. It is 1 up to depth 0.0085 and falls to its floor of 0.7 at 0.011.
                const float d = h.shown->head.depth;
                c.D = d <= 0.0085f ? 1.0f : std::fmax(0.7f, 1.0f - (d - 0.0085f) * 120.0f);
                break;
            }
        // A hit on the caster disarms the closing coffin: coffinAttack then registers nothing, and
        // the halves run out their countdown without catching anyone.
        if (pl->status & PL_ST_BEING_HIT) fa->threat = 0;
        const bool moving = faMovingFrame();
        const float step = moving ? 1.0f : 0.0f;
        // Counted before the state runs, so a state entered with 60 sees 58 on its first moving
        // frame and 0 on its thirtieth.
        if (moving) fa->priv[1] -= 2;

        switch (fa->priv[0]) {
        case CC_OPEN: coffinOpen(c, moving, step); break;
        case CC_CLOSE: coffinClose(c, moving); break;
        case CC_TRAPPED: coffinTrapped(c, opp, moving, step); break;
        case CC_SHATTERED: coffinShattered(c, moving, step); break;
        case CC_GIVE_UP: coffinGiveUp(c, moving); break;
        case CC_RELEASE: coffinRelease(c, moving); break;
        default:
            endCoffin(c);
            return;
        }

        // Taken after the state has run, so the attack coffinOpen sets while passing to CC_CLOSE
        // is read too. Unless the coffin was armed and time was running, attackId is not from this
        // frame and is left unread.
        const int32_t wasState = fa->priv[0];
        const bool armed = fa->threat != 0 && !timeStop;
        TSNextProcess(1);
        if (wasState == CC_CLOSE && armed) coffinReadHit(c);
    }
}
