// Nessa's throw effect (row 98): on the victim's chest a pulsing orb grows, six
// tinted rings close in on it one after the other and electric arcs crackle
// out of it in growing numbers while her throw builds up; at her throw's first
// cue the orb takes its charged form and the rings fade, at the blow it bursts
// and the rings vanish; then whatever is left fades away. It registers nothing.
//
// The slot's first private word is the phase (building, charged, burst,
// fading), its second the burst's countdown. Every record is the pool's and is
// kept through a checked reference, so a record that ended by itself (or was
// made anew for someone else) is simply absent. Frames in time stop or on the
// still frames of slow motion advance nothing (a ring still fades by one).
#include "effect/Direct.h"
#include "effect/Effect.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/common/moveFrame.h"
#include "moves/common/throwCue.h"
#include "moves/nessa/nessaMoves.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/records.h"
#include "state/world.h"

namespace {

constexpr int kNessaThrowEffectRings = 6;
constexpr int kRingDelay[kNessaThrowEffectRings] = {0, 16, 32, 48, 64, 80};
constexpr float kRingStart = 1.8f, kRingEnd = 0.15f;
constexpr int kRingStartAlpha = 16, kRingFull = 192, kRingGone = 32;
constexpr int kVictimPart = 1;                   // the chest
constexpr int kNessaThrowEffectSoundStart = 28;  // common bank
constexpr int kBurstFrames = 32;                 // counted in steps of 2
constexpr int kPulseFrames = 24;
constexpr uint16_t kBurstFrame = 15;

// NessaThrowEffectRing tints by costume; the dark costumes' rings are black.
constexpr uint8_t kRingTint[4][3] = {{255, 128, 192}, {7, 211, 213}, {0, 0, 0}, {0, 0, 0}};
// The arcs: a random bright colour darkened at random by the mask, and their
// directions about y and z.
constexpr uint8_t kArcColour[4][3] = {{255, 128, 224}, {255, 64, 112}, {255, 128, 64}, {255, 255, 255}};
constexpr uint8_t kArcMask[3] = {96, 32, 64};
constexpr float kArcDir[8][2] = {{30, 30},   {-30, 30},   {30, 150},  {-30, 150},
                                 {-30, -150}, {30, -150}, {-30, -30}, {30, -30}};

struct NessaThrowEffectRing {
    EFF_REF e;
    int delay;
    float factor;
    int alpha;
};

// What a frame may advance: everything on a moving frame, nothing (but the
// fade's last unit) otherwise.
struct FrameStep {
    bool moving;
    int step;
    float ease;
};

void place(EFF_WORK* e, const float* p) {
    for (int k = 0; k < 3; ++k) e->pos[k] = p[k];
}

void setScale(EFF_WORK* e, float factor) { e->scaleX = e->scaleY = factor * 6.4f; }

// The faded ring's alpha: halves on a moving frame, drops by one on another.
int faded(int alpha, const FrameStep& f) { return alpha + (f.moving ? (-alpha) >> 1 : (-alpha) >> 16); }

void arcs(const float* p, int m) {
    const int n = m / 12 + 1;
    for (int j = 0; j < n; ++j) {
        const float* d = kArcDir[j % 8];
        const float ay = d[0] + float(ksRand() % 30 - 15);
        const float az = d[1] + float(ksRand() % 30 - 15);
        const float rot[3] = {0.0f, ay, az};
        const float length = float(40 + 2 * (ksRand() % m));
        setElectric(p, rot, kArcColour[ksRand() & 3], kArcMask, length, 4, 16.0f, 4.0f);
    }
}

// One throw effect: the orb on the victim's chest and its rings, the orb's
// size (s easing toward t) and the arcs' growth.
struct ThrowGlow {
    FA_DATA* fa;
    int side;
    float p[3] = {0.0f, 0.0f, 0.0f};
    float s = 0.1f, t = 0.1f;
    EFF_REF orb;
    bool haveOrb = false;
    NessaThrowEffectRing ring[kNessaThrowEffectRings];
    int n = 0, m = -20;

    ThrowGlow(FA_DATA* f, const PL_DATA* owner) : fa(f), side(owner->side & 1) {}

    // The orb, faint and small, and the rings hidden at their start size in
    // the costume's tint.
    void setUp(const PL_DATA* owner) {
        orb = effectSet(nullptr, &nessaEffectInfo[4], side, EFF_AWAY);
        haveOrb = orb.get() != nullptr;
        if (EFF_WORK* e = orb.get()) {
            place(e, p);
            setScale(e, s);
            e->alpha = 64;
        }
        const uint8_t* tint = nessaRingTint(owner->costume);
        for (int i = 0; i < kNessaThrowEffectRings; ++i) {
            ring[i] = NessaThrowEffectRing{nullptr, kRingDelay[i], kRingStart, kRingStartAlpha};
            EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[14], 2, EFF_AWAY | EFF_HIDDEN);
            if (!e) continue;
            ring[i].e = e;
            place(e, p);
            setScale(e, kRingStart);
            e->alpha = 0;
            for (auto& c : e->color)
                for (int k = 0; k < 3; ++k) c[k] = tint[k];
        }
    }

    // The orb in a new form (the first cue its charged form, the second its burst); one
    // that has ended is made anew on the victim.
    EFF_WORK* reform(const EFFECT_INFO* row, const EFFECT_INFO* fresh, uint32_t freshFlags) {
        if (EFF_WORK* e = orb.get()) {
            EffectChange(e, row, side);
            return e;
        }
        EFF_WORK* e = effectSet(nullptr, fresh, side, freshFlags);
        if (!e) return nullptr;
        place(e, p);
        orb = e;
        haveOrb = true;
        return e;
    }

    // Building: the orb pulses bigger, the rings close in one after another,
    // arcs crackle in growing numbers; the first cue charges it, a hit fades it.
    void building(const FrameStep& f, bool hit) {
        if (EFF_WORK* e = orb.get()) {
            place(e, p);
            setScale(e, s);
            s += (t - s) * f.ease;
            n -= f.step;
            if (n < 0) {
                t += 0.03f;
                s = 3.0f * t;
                n = kPulseFrames;
                e->alpha = int16_t(e->alpha + 32 > 255 ? 255 : e->alpha + 32);
            }
        }
        for (NessaThrowEffectRing& r : ring) {
            EFF_WORK* e = r.e.get();
            if (!e) continue;
            if (r.delay > 0) {
                r.delay -= f.step;
                continue;
            }
            r.factor += (kRingEnd - r.factor) * f.ease;
            if (f.moving) r.alpha += (kRingFull - r.alpha) >> 3;
            e->flags &= ~EFF_HIDDEN;
            place(e, p);
            e->alpha = int16_t(r.alpha);
            setScale(e, r.factor);
        }
        if (!timeStop) {
            m += f.step;
            if (m > 0) arcs(p, m);
        }
        if (fa->cue >= THROW_CUE_FIRST) {
            s = 0.5f;
            reform(&nessaEffectInfo[3], &nessaEffectInfo[3], EFF_AWAY);
            if (EFF_WORK* e = orb.get()) {
                setScale(e, 0.5f);
                e->alpha = 224;
                e->rot = 45.0f;
            }
            fa->priv[0] = NESSA_THROW_CHARGED;
        } else if (hit) {
            fa->priv[0] = NESSA_THROW_FADING;
        }
    }

    // Charged: the rings fade as they close; the second cue bursts the orb and takes
    // the rings away, a hit fades it.
    void charged(const FrameStep& f, bool hit) {
        if (EFF_WORK* e = orb.get()) place(e, p);
        s += (0.2f - s) * f.ease;
        for (NessaThrowEffectRing& r : ring) {
            EFF_WORK* e = r.e.get();
            if (!e) continue;
            if (r.delay > 0) {
                r.delay -= f.step;  // still waiting: it stays hidden
                continue;
            }
            r.factor += (kRingEnd - r.factor) * f.ease;
            r.alpha = faded(r.alpha, f);
            place(e, p);
            e->alpha = int16_t(r.alpha);
            setScale(e, r.factor);
        }
        if (fa->cue >= THROW_CUE_SECOND) {
            s = 3.0f * t;
            const bool had = orb.get() != nullptr;
            if (EFF_WORK* e = reform(&nessaEffectInfo[5], &nessaEffectInfo[3], EFF_TOWARD)) {
                e->frame = kBurstFrame;
                if (had) e->flags = (e->flags & ~EFF_AWAY) | EFF_TOWARD;
            }
            for (NessaThrowEffectRing& r : ring)
                if (EFF_WORK* e = r.e.get()) deleteDrawList(&e->head);
            fa->priv[1] = kBurstFrames;
            fa->priv[0] = NESSA_THROW_BURST;
        } else if (hit) {
            fa->priv[0] = NESSA_THROW_FADING;
        }
    }

    void burst(const FrameStep& f, bool hit) {
        s += (0.8f - s) * f.ease;
        // The burst's animation has played out: nothing left to wait for.
        if (haveOrb && !orb.get()) {
            haveOrb = false;
            fa->priv[1] = 0;
        }
        fa->priv[1] -= f.step;
        if (fa->priv[1] < 0 || hit) fa->priv[0] = NESSA_THROW_FADING;
    }

    // Fading: the orb shrinks away, waiting rings go at once, the others fade
    // out; the records still shown.
    int fading(const FrameStep& f) {
        int live = 0;
        if (EFF_WORK* e = orb.get()) {
            setScale(e, s);
            s += (0.0f - s) * f.ease;
            if (s < 0.1f)
                deleteDrawList(&e->head);
            else
                ++live;
        }
        for (NessaThrowEffectRing& r : ring) {
            EFF_WORK* e = r.e.get();
            if (!e) continue;
            if (r.delay > 0) {
                deleteDrawList(&e->head);
                continue;
            }
            r.alpha = faded(r.alpha, f);
            if (r.alpha < kRingGone) {
                deleteDrawList(&e->head);
                continue;
            }
            r.factor += (kRingEnd - r.factor) * f.ease;
            place(e, p);
            e->alpha = int16_t(r.alpha);
            setScale(e, r.factor);
            ++live;
        }
        return live;
    }
};

}  // namespace

const uint8_t* nessaRingTint(int costume) { return kRingTint[costume & 3]; }

void nessaThrowEffect(FA_DATA* fa) {
    PL_DATA* owner = fa ? fa->owner : nullptr;
    PL_DATA* victim = owner ? owner->opponent : nullptr;
    if (!victim) return;
    faSetUp(fa);
    ThrowGlow g(fa, owner);
    faPartPosition(victim, kVictimPart, g.p);
    g.setUp(owner);
    fa->priv[0] = NESSA_THROW_BUILDING;
    plSound(nullptr, kNessaThrowEffectSoundStart);

    for (;;) {
        const bool moving = !timeStop && !(timeSlow & 1);
        const FrameStep f{moving, moving ? 2 : 0, moving ? 0.125f : 0.0f};
        const bool hit = (owner->status & PL_ST_BEING_HIT) != 0;
        faPartPosition(victim, kVictimPart, g.p);
        int live = 0;
        const int32_t phase = fa->priv[0];
        switch (phase) {
        case NESSA_THROW_BUILDING: g.building(f, hit); break;
        case NESSA_THROW_CHARGED: g.charged(f, hit); break;
        case NESSA_THROW_BURST: g.burst(f, hit); break;
        default: live = g.fading(f); break;
        }
        TSNextProcess(1);
        // Only a fading step judges the end: a phase that turns to fading fades first.
        if (phase == NESSA_THROW_FADING && live == 0) break;
    }
}
