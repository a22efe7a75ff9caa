// Tamuron's talisman ring (row 27): five paper talismans fan out at his hand,
// fly forward as a spinning, widening ring that sweeps enemy shots away, close
// in and settle into a standing seal (a centre fire with one talisman above and
// three circling below) that strikes a fighter who touches it and lasts 600
// fighting frames. Its manager (renenfuManageTask) turns a settled seal into the
// protective circle when his SPECIAL2 asks for it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/fudaDraw.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/actions/tamuronActions.h"
#include "state/world.h"

// Runs each ring as a process that yields once a frame, beside a manager process that trades a
// settled seal for another move. fa->cue holds the phase and fa->priv[0] the phase last handled,
// so a difference between them marks the entry into a phase. RenenfuRing places, burns and hands
// over the talismans, while renenfu decides when. The two processes meet in the cue and in
// renenfuWork, whose counts rise at the throw and at the settling and must come down once on
// whichever path ends the ring.
RENENFU_WORK renenfuWork[2];
float fudaTex[8];

namespace {

constexpr int kTalismans = 5;
constexpr float kRenenfuSpeed = 30.0f;
constexpr int kFlightFrames = 45;     // then it closes in
constexpr float kOpenRadius = 250.0f;
constexpr float kSettleRadius = 80.0f;
constexpr float kApexHeight = 150.0f;
constexpr int kRenenfuLifetime = 600;  // fighting frames of a settled seal
constexpr float kTalismanScale = 30.0f;
constexpr float kRenenfuCorner[4][3] = {{1, -2, 0}, {-1, -2, 0}, {-1, 2, 0}, {1, 2, 0}};
constexpr int kRenenfuSoundThrow = 40;
constexpr int kSoundSettle = 37;
constexpr uint16_t kCirclesAsked = 1;
constexpr float kRenenfuDeg = 0.01745328f;

// Used for both fa->cue and fa->priv[0]. RF_HANDED has to stay the highest value, because the test
// priv[0] < RF_HANDED is what makes handOver run once.
enum : uint16_t { RF_HAND, RF_FLY, RF_CLOSE, RF_SETTLED, RF_FLARE, RF_FLARING, RF_HANDED };

// True on the frames of slow motion that hold movement and counters still; with timeSlow at 0 it
// is false and everything advances.
bool renenfuOddSlow() { return (timeSlow & 1) != 0; }
// The ring widens and narrows on every frame without slow motion and on the
// odd frames of slow motion.
bool ringFrame() { return timeSlow == 0 || renenfuOddSlow(); }
float renenfuRandomSign() { return (ksRand() & 1) ? -1.0f : 1.0f; }
bool winLoseView() { return viewNumber == 5 || viewNumber == 6; }

struct RenenfuTalisman {
    float pos[3];
    float rot[3];  // tilt about x, about y, roll about z (degrees)
    EFF_REF flame;
    bool burnt;    // it has had its flame
};

}  // namespace

// The end-animation switch of the ring's fires.
void fudaFireFunc(EFF_WORK* e) {
    if (e->age == 15) effectToEndAnimation(e);
}

// The fires at the foot of a seal handed over: they spiral out and back in
// about the centre (owner words 0, 1), owner word 2 the radius, 3 the angle.
void footFireFunc(EFF_WORK* e) {
    float r = effWorkF(e, 2);
    const float a = effWorkF(e, 3);
    const float t = -(a - 180.0f) * kRenenfuDeg;
    e->pos[0] = effWorkF(e, 0) + std::cos(t) * r;
    e->pos[1] = effWorkF(e, 1) + std::sin(t) * r;
    // The cap comes before the shrink, so past age 11 the radius loses a net 5 a call (+10, then
    // -15). The angle gains 10 degrees a call, a full turn in 36.
    r = std::min(r + 10.0f, 250.0f);
    if (e->age > 11) r -= 15.0f;
    effSetWorkF(e, 2, r);
    effSetWorkF(e, 3, a + 10.0f);
    if (e->age > 30) effectToEndAnimation(e);
}

namespace {

// Lives on renenfu's stack, and its seal is put on the draw list by address. renenfu must
// therefore not return while the seal is in use: the flare and the handover wait for it, and
// setAlight takes it off the list first.
struct RenenfuRing {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    float R = 20.0f, h = 0.0f;
    int n = 0;
    int8_t handCount = 0;
    int pause = 0;
    RenenfuTalisman t[kTalismans] = {};
    EFF_WORK seal{};

    // Frames since the throw, then since the settling, as both reset it. It drives the spin angle
    // as well as the time limits, so a reset also moves the talismans.
    int32_t& counter() { return fa->priv[1]; }
    const float* hand() const {
        // An attack part outside the motion's table falls back to part 11, which keeps the index
        // into pos in range.
        const int p = pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX ? pl->attackPart : 11;
        return pl->motion->pos[p];
    }
    // Stops at 0, where a plain decrement of the 8-bit count would wrap to 255.
    static uint8_t dec(uint8_t v) { return v ? uint8_t(v - 1) : 0; }

    // RenenfuTalisman i on the flying ring at angle a (degrees), turned about x by its tilt.
    void ringPlace(int i, float a) {
        // Angle 0 is the bottom of the ring. With R = 260 and a tilt of 60 degrees, that point
        // lies 130 below the centre and about 225 toward negative z.
        const float ox = R * std::sin(a * kRenenfuDeg), oy = -R * std::cos(a * kRenenfuDeg);
        const float tilt = t[i].rot[0] * kRenenfuDeg;
        t[i].pos[0] = fa->posX + ox;
        t[i].pos[1] = fa->posY + oy * std::cos(tilt);
        t[i].pos[2] = fa->posZ + oy * std::sin(tilt);
    }
    void flying(int tiltStep, float tiltLimit, bool growing) {
        // Ten degrees for each count, so the ring turns once in 36 counted frames, its talismans
        // 72 degrees apart.
        const float b = float(counter()) * 10.0f;
        for (int i = 0; i < kTalismans; ++i) {
            if (!renenfuOddSlow()) {
                if (growing && t[i].rot[0] < tiltLimit) t[i].rot[0] += float(tiltStep);
                if (!growing) t[i].rot[0] -= float(tiltStep);
            }
            t[i].rot[2] = float((i - 2) * 72);
            ringPlace(i, float((i - 2) * 72) + b);
        }
    }
    // The settled formation: the apex above, three turning round below.
    void formation(float apexLift) {
        t[0].pos[0] = fa->posX;
        // Fully risen, h is 157.5 and R is 260: the apex stands 220.5 above the centre, and the
        // other three circle 102.5 below it, one degree a frame.
        t[0].pos[1] = fa->posY + 1.4f * h + apexLift;
        t[0].pos[2] = fa->posZ;
        for (int i = 1; i < 4; ++i) {
            const float a = (120.0f * float(i) + float(counter())) * kRenenfuDeg;
            t[i].pos[0] = fa->posX + R * std::sin(a);
            t[i].pos[1] = fa->posY + h - R;
            t[i].pos[2] = fa->posZ - R * std::cos(a);
        }
    }

    void settle() {
        fa->cue = RF_SETTLED;
        // The shot check later in this same frame still has to treat the ring as flying. The
        // settled count rises only in the next frame, so a clash now goes to setAlight, which
        // lowers renenfuNum alone.
        fa->priv[0] = RF_CLOSE;
        if (effectSet(&seal, &tamuronEffectInfo[0], side, EFF_NO_SCALE)) {
            seal.pos[0] = fa->posX;
            seal.pos[1] = fa->posY;
            seal.pos[2] = fa->posZ;
            seal.scaleY = 4.16f;
            seal.scaleX = 4.16f * renenfuRandomSign();
            seal.flags &= ~EFF_TOWARD;
            seal.offsetY = 10.0f;
            seal.frame = 3;
        }
        // The fifth talisman is dropped here: the formation places four, and draw and the flare go
        // by n.
        n = 4;
        for (RenenfuTalisman& k : t) {
            std::memcpy(k.pos, &fa->posX, sizeof k.pos);
            k.rot[0] = k.rot[1] = k.rot[2] = 0.0f;
        }
        counter() = 0;
        plSound(pl, kSoundSettle);
    }

    // Lowers both counts, so it may run only for a seal that was counted as settled, and once.
    // Moving the cue on to RF_FLARING prevents a second run.
    void flareOut() {
        renenfuWork[side].renenfuNum = dec(renenfuWork[side].renenfuNum);
        renenfuWork[side].renenfuNum2 = dec(renenfuWork[side].renenfuNum2);
        effectToEndAnimation(&seal);
        for (int i = 0; i < n; ++i) {
            EFF_WORK* e = effectSet(nullptr, &tamuronEffectInfo[0], side, 0);
            if (!e) continue;
            std::memcpy(e->pos, t[i].pos, sizeof e->pos);
            e->scaleY = 2.08f;
            e->scaleX = 2.08f * renenfuRandomSign();
            e->frame = 3;
            e->func = fudaFireFunc;
        }
        fa->cue = RF_FLARING;
        // The fires replace the talismans, so draw has nothing left to show while the seal's own
        // animation runs out.
        n = 0;
    }

    // Leaves the counts alone, because the manager has already lowered them when it set RF_HANDED.
    void handOver() {
        for (int i = 0; i < 4; ++i) {
            EFF_WORK* e = effectSet(nullptr, &tamuronEffectInfo[0], side, EFF_DEPTH_CURVE);
            if (!e) continue;
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            e->pos[2] = 0.0f;
            e->scaleY = 4.48f;
            e->scaleX = 4.48f * renenfuRandomSign();
            e->frame = 2;
            e->func = footFireFunc;
            // The fires get a copy of the centre, so footFireFunc never needs the slot, which may
            // be gone before they are.
            effSetWorkF(e, 0, fa->posX);
            effSetWorkF(e, 1, fa->posY + 100.0f);
            effSetWorkF(e, 2, 100.0f);
            effSetWorkF(e, 3, float(90 * i));
        }
        effectToEndAnimation(&seal);
    }

    void draw() {
        if (winLoseView()) return;
        const int32_t tex = renenfuWork[side].fudaSceneID;
        for (int i = 0; i < n; ++i) fudaQuad(kRenenfuCorner, fudaTex, tex, t[i].pos, t[i].rot, kTalismanScale);
    }

    // Shot down in flight: the ring burns, drifting to a stop, and ends once its
    // first talisman's fire has burnt out.
    void setAlight() {
        fa->priv[0] = RF_CLOSE;
        renenfuWork[side].renenfuNum = dec(renenfuWork[side].renenfuNum);
        if (isDrawListed(&seal.head)) deleteDrawList(&seal.head);
        fa->threat = 0;
        fa->targetId = fa->attackId = -1;
        // Starts at the 10 degrees a count that flying uses, so with five talismans the fires take
        // over at the same angles without a jump.
        float k = 10.0f;
        for (;;) {
            if (!renenfuOddSlow()) {
                // The speed falls by a tenth each step, so a ring hit at speed 30 drifts about 300
                // units at most. One hit while closing in has no velocity left and burns in place.
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                fa->velX *= 0.9f;
                fa->velY *= 0.9f;
            }
            for (int i = 0; i < n; ++i) {
                RenenfuTalisman& s = t[i];
                EFF_WORK* e = s.flame.get();
                // A full effect pool leaves burnt false, so the fire is tried again next frame.
                // Once lit, a talisman never gets a second one.
                if (!e && !s.burnt) {
                    if ((e = effectSet(nullptr, &tamuronEffectInfo[0], side, 0)) != nullptr) {
                        std::memcpy(e->pos, s.pos, sizeof e->pos);
                        e->scaleY = 2.08f;
                        e->scaleX = 2.08f * renenfuRandomSign();
                        s.flame = EFF_REF(e);
                        s.burnt = true;
                    }
                }
                if (!e) continue;
                e->func = fudaFireFunc;
                // The angle is the counter times a shrinking k, not a running sum, so the turn
                // slows and then reverses: counter 20 with k 10 gives 200 degrees, the next step
                // 21 times 9.5 gives 199.5.
                const float a = (360.0f / float(n)) * float(i - 2) + float(counter()) * k;
                const float off[3] = {R * std::sin(a * kRenenfuDeg), -R * std::cos(a * kRenenfuDeg), 0.0f};
                float w[3];
                NgrPushMatrix();
                NgrLoadIdentity();
                NgrRotateXf(s.rot[0]);
                NgrRotateYf(s.rot[1]);
                NgrRotateZf(s.rot[2]);
                NgrTransToWorld(off, w);
                NgrPopMatrix();
                e->pos[0] = fa->posX + w[0];
                e->pos[1] = fa->posY + w[1];
                e->pos[2] = fa->posZ + w[2];
            }
            if (!renenfuOddSlow()) {
                k -= 0.5f;
                ++counter();
            }
            TSNextProcess(1);
            while (timeStop) TSNextProcess(1);
            // The ring is over once its first fire reaches its end; a fire that
            // went unseen (deleted or handed out again) ends it as well.
            const EFF_WORK* first = n > 0 ? t[0].flame.get() : nullptr;
            if (first && first->anim[0] && first->anim[0][first->frame + 1] == 0x81) return;
            if (n == 0 || (t[0].burnt && !first)) return;
        }
    }
};

}  // namespace

void renenfu(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !pl->motion) return;
    RenenfuRing r{fa, pl, pl->side & 1};
    fa->cls = FA_CLS_SPECIAL;
    fa->radius = 20.0f;
    fa->threat = 0;
    fa->targetId = fa->attackId = -1;
    RENENFU_WORK& w = renenfuWork[r.side];

    for (;;) {
        switch (fa->cue) {
        case RF_HAND:
            // Nothing has been counted or put on the draw list before the throw, so a plain return
            // is enough here.
            if (pl->status & PL_ST_BEING_HIT) return;
            if (r.handCount <= 3) {
                if (pl->action < ACT_SPECIAL1) return;
            } else {
                r.n = kTalismans;
                std::memcpy(&fa->posX, r.hand(), 3 * sizeof(float));
                for (int i = 0; i < kTalismans; ++i) {
                    float& roll = r.t[i].rot[2];
                    const float goal = float((i - 2) * 20);
                    // The fan opens from count 11 in five steps: the outer talismans go 8 degrees
                    // at a time to 40, the inner ones 4 to 20. The steps land exactly on the goal,
                    // which the float comparison depends on.
                    if (r.handCount > 10 && !renenfuOddSlow() && roll != goal) roll += float((i - 2) * 4);
                    r.t[i].pos[0] = fa->posX - 60.0f * std::sin(roll * kRenenfuDeg);
                    r.t[i].pos[1] = fa->posY + 60.0f * std::cos(roll * kRenenfuDeg);
                    r.t[i].pos[2] = fa->posZ;
                }
            }
            if (!renenfuOddSlow()) ++r.handCount;
            break;
        case RF_FLY:
            if (fa->priv[0] != RF_FLY) {
                const float* h = r.hand();
                fa->posX = h[0];
                fa->posY = h[1];
                fa->posZ = 0.0f;
                fa->rotY = pl->rotY;
                faSetVelocity(fa, kRenenfuSpeed);
                fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
                r.counter() = 0;
                ++w.renenfuNum;
                plSound(pl, kRenenfuSoundThrow);
            }
            if (!renenfuOddSlow()) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            }
            r.flying(6, 60.0f, true);
            // Steps of 20 from 20 overshoot the limit and stop at 260, not 250.
            if (ringFrame() && r.R < kOpenRadius) r.R += 20.0f;
            // The counter rises at the end of a frame, so counts 0 to 45 fly; count 46 falls
            // through and starts closing in within the same frame.
            if (r.counter() <= kFlightFrames) break;
            fa->cue = RF_CLOSE;
            [[fallthrough]];
        case RF_CLOSE:
            if (fa->priv[0] != RF_CLOSE) {
                fa->threat = 2;
                fa->velX = fa->velY = 0.0f;
            }
            if (r.R > kSettleRadius) {
                r.flying(2, 0.0f, false);
                if (ringFrame()) r.R -= 10.0f;
            }
            // From 260 in steps of 10, the ring reaches 80 on its 18th narrowing and settles in
            // that frame.
            if (r.R <= kSettleRadius) r.settle();
            break;
        case RF_SETTLED: {
            const uint32_t settledMask = r.side ? 0x51115u : 0xa222au;
            // The mask doubles as a first-frame mark: once it is set, the seal is not counted
            // again.
            if (fa->attackMask != settledMask) {
                ++w.renenfuNum2;
                fa->attackMask = settledMask;
            }
            if (!renenfuOddSlow()) {
                if (r.h < kApexHeight) r.h += 17.5f;
                if (r.R < kOpenRadius) r.R += 20.0f;
                // A slow bob with a period of 180 counts: the vertical speed is -1 at count 0, 0
                // at 45 and +1 at 90, so the seal sinks first.
                fa->posY += std::cos((2.0f * float(r.counter()) - 180.0f) * -1.0f * kRenenfuDeg);
            }
            r.seal.pos[1] = fa->posY;
            if (winLoseView())
                r.seal.flags |= EFF_HIDDEN;
            else
                r.seal.flags &= ~EFF_HIDDEN;
            r.formation(0.0f);
            // Frames outside the fight extend the limit. After 90 of them, the seal expires when
            // the counter passes 690.
            if (!renenfuOddSlow() && playFlag != 1) ++r.pause;
            if (pl->action != TAMURON_GOHOUJIN &&
                (r.counter() > r.pause + kRenenfuLifetime || (playFlag == 3 && suddendeath)))
                fa->cue = RF_FLARE;
            break;
        }
        case RF_FLARE:
            r.flareOut();
            [[fallthrough]];
        case RF_FLARING:
            // The seal's memory belongs to this call, so the process stays until its end animation
            // has released it.
            if (!(r.seal.flags & EFF_IN_USE)) return;
            break;
        case RF_HANDED:
            if (fa->priv[0] < RF_HANDED) r.handOver();
            r.formation(r.R - kOpenRadius);
            if (!(r.seal.flags & EFF_IN_USE)) return;
            break;
        default:
            break;
        }

        // A flying ring struck by an enemy special burns; a settled seal ends on
        // a shot meeting it or on any fighter it touches, guarded or not.
        if (fa->priv[0] == RF_FLY || fa->priv[0] == RF_CLOSE) {
            if (faRead(fa).clash) {
                r.setAlight();
                return;
            }
        } else if (fa->priv[0] == RF_SETTLED && fa->cue != RF_HANDED) {
            if (faRead(fa).clash) {
                shotOutSel(fa);
                fa->cue = RF_FLARE;
            } else if (const HIT_INFO* hit = getHitInfo(fa->attackId)) {
                const PL_DATA* who = static_cast<const PL_DATA*>(hit->target);
                // A hit target can be a fighter or a slot; a side below 2 marks a fighter.
                if (who && who->side < 2) {
                    damageBlueFire(pl);
                    fa->cue = RF_FLARE;
                }
            }
        }
        fa->priv[0] = fa->cue;
        while (timeStop) TSNextProcess(1);
        r.draw();
        if (fa->cue == RF_FLY || fa->cue == RF_CLOSE || fa->cue == RF_SETTLED) {
            const PL_DATA* opp = pl->opponent;
            // Only the facing follows the opponent. The velocity was fixed at the throw, so this
            // does not steer the ring.
            fa->rotY = uint16_t(opp ? vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff : fa->rotY);
            faRegister(fa, fa->radius);
        } else {
            fa->targetId = fa->attackId = -1;
        }
        TSNextProcess(1);
        if (!renenfuOddSlow()) ++r.counter();
        // Takes effect at the next registration. A fully open seal has R = 260 but registers with
        // 200.
        fa->radius = std::min(r.R, 200.0f);
    }
}

// ---- the manager ---------------------------------------------------------------------

void renenfuManageTask(void*) {
    PL_DATA* pl = nullptr;
    for (;;) {
        TS_EVENT ev{};
        // Events are drained without yielding; the process gives up its turn only when none is
        // waiting.
        if (!TSGetEvent(&ev)) {
            TSNextProcess(1);
            continue;
        }
        if (ev.kind == TS_EV_CREATE) {
            pl = reinterpret_cast<PL_DATA*>(ev.param);
            if (!pl) continue;
            const int side = pl->side & 1;
            renenfuWork[side].gohoujinFlag = 0;
            const int32_t tex = fudaTexture(&tamuronEffectInfo[4], side, fudaTex);
            renenfuWork[side].fudaSceneID = tex;
        } else if (ev.kind == TS_EV_WAKE && pl) {
            RENENFU_WORK& w = renenfuWork[pl->side & 1];
            if (!w.gohoujinFlag) continue;
            // The settled seal nearest to the opponent (the first found on a tie).
            FA_DATA* best = nullptr;
            // Also the reach of the search: a seal 10000 units or more from the opponent is not
            // taken.
            float nearest = 10000.0f;
            const PL_DATA* opp = pl->opponent;
            for (int i = 0; i < FA_SLOT_NUM && pl->slots && opp; ++i) {
                FA_DATA& s = pl->slots[i];
                if (!s.status || s.move != MV_RENENFU || s.cue != RF_SETTLED) continue;
                const float d = getDistance2D(s.posX, s.posY, opp->posX, opp->posY);
                if (d < nearest) {
                    nearest = d;
                    best = &s;
                }
            }
            if (best) {
                // Claims the seal before the new move starts. If startFA finds no slot, the seal
                // is still spent and the counts still fall.
                best->cue = RF_HANDED;
                if (FA_DATA* c = startFA(pl->slots, MV_GOHOUJIN, best->atkKind, best->priv[2], best->targetType,
                                         best->attackMask)) {
                    c->posX = best->posX;
                    c->posY = best->posY;
                }
                w.renenfuNum = RenenfuRing::dec(w.renenfuNum);
                w.renenfuNum2 = RenenfuRing::dec(w.renenfuNum2);
            }
            // Cleared even when no seal was found, so an unmet request does not wait for a later
            // one.
            w.gohoujinFlag = 0;
        }
    }
}
