// Fenro's aqua splash (row 94), his water counter. In his stance five rings of
// water (three sprites each) open one after another about his aim at his hand;
// his counter's catch registers a circle of 400 there (kind 76, no power) until
// it touches the opponent; on cue 2 the rings rush to where the opponent stands
// then and close into a sphere of 240 round that point; cue 4 registers the
// finishing circle of 400 there once (his finishing blow's power and kind) and
// a triple helix of spray streams from his hand to it. Then the water spreads
// and fades, or first collapses for 9 counted frames when the opponent is
// crashing into a wall. A stance that ends without a counter (cue 3) fades the
// rings at his hand; he falls drops from his hand meanwhile.
//
// It registers attack circles only (nothing can clash with it), never
// publishes a threat or a radius, and does not wait out a time stop: it
// yields frame by frame and skips its updates on stopped and slowed frames.
//
// Private words: priv[3] its state (0 stance, 1 catch, 2 rings to the
// opponent, 3 struck, 5 collapse or spread, 6 fade at the hand, 7 rings to
// their end, 8 done), which his actions read; priv[1] the state timer; priv[2]
// the drop timer.
//
// Only his cues and a hit on him move it on: in the stance and the catch, and
// while the rings wait at the opponent for the finishing cue, it waits for
// them whatever action he is in.
#include <cmath>
#include <cstdint>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kAquaSplashUnit = 0.087890625f;
constexpr float kAquaSplashRad = 0.01745328f;
constexpr float kAquaSplashHalfPi = 1.570795f;
constexpr int kAquaSplashRings = 5, kPerRing = 3, kSpray = 18;
constexpr float kAquaSplashReach = 400.0f;
constexpr float kSprayLength = 1600.0f;
constexpr float kSprayPitch = 88.888885f;
constexpr int kAquaSplashSoundStance = 37;  // own bank

// A wall crash: the reactions of the fighter core from a bounce off the wall
// in front to the lower half of a side wall.
bool wallCrash(const PL_DATA* opp) { return opp && opp->damKind >= DAM_WALL_BOUNCE && opp->damKind <= DAM_WALL_LOWER_BACK; }

// The counters of the cells step by 2 and wrap from 24 back to 8.
int nextCell(int n) {
    n += 2;
    return n >= 24 ? n - 16 : n;
}

struct SPLASH_RING {
    EFF_REF e[kPerRing];
    float angle[kPerRing];
    int cell[kPerRing];
    float scale, radius;
    int16_t alpha;
    int appear;
    float o[3];  // offset from the base
    float t[2];  // its target
};

struct SPRAY {
    EFF_REF e;
    float distance, radius, size;
    int16_t alpha;
    int cell;
};

struct SPLASH {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    SPLASH_RING ring[kAquaSplashRings];
    SPRAY spray[kSpray];
    int sprayState = 0;
    float sprayLength = 0.0f, sprayRot = 0.0f;
    float base[3];
    float spin = 0.0f;
    int16_t alphaTarget = 0;
    float radiusTarget[2] = {0.0f, 0.0f};
    float scaleTarget = 0.32f;
};

// Each ring appears after its counter has run out; then its alpha eases to the
// mode's target by an eighth and its sprites turn by the mode's speed.
void effWaterCheck(SPLASH& s, int mode) {
    static constexpr int16_t kTarget[2][kAquaSplashRings] = {{96, 112, 128, 144, 160}, {80, 80, 80, 80, 80}};
    static constexpr float kSpeed[2][kAquaSplashRings] = {{6, 7, 8, 9, 10}, {16, 18, 20, 18, 16}};
    if (!faMovingFrame()) return;
    for (int c = 0; c < kAquaSplashRings; ++c) {
        SPLASH_RING& r = s.ring[c];
        if (r.appear > 0) {
            r.appear -= 2;
            continue;
        }
        r.alpha = int16_t(r.alpha + ((kTarget[mode][c] - r.alpha) >> 3));
        for (float& a : r.angle) a += kSpeed[mode][c];
    }
}

// The rings' radii held to the sphere of 240 about the base: a radius within it
// takes it at once, a larger one eases towards it by an eighth.
void effWaterCheck2(SPLASH& s) {
    const float rate = faMovingFrame() ? 0.125f : 0.0f;
    for (SPLASH_RING& r : s.ring) {
        const float d = std::sqrt(r.o[0] * r.o[0] + r.o[1] * r.o[1]);
        const float t = std::sqrt(std::fmax(57600.0f - d * d, 0.0f));
        if (r.radius <= t)
            r.radius = t;
        else
            r.radius += (t - r.radius) * rate;
    }
}

// Places the appeared rings about the aim axis through the base, each its
// offset's length along the axis (the nearest so far ahead, the others behind).
void setWaterEffect(SPLASH& s) {
    pushAimFrame(s.base, s.fa->rotY);
    float nearest = 1024.0f;
    for (SPLASH_RING& r : s.ring) {
        float d = std::sqrt(r.o[0] * r.o[0] + r.o[1] * r.o[1] + r.o[2] * r.o[2]);
        if (d < nearest)
            nearest = d;
        else
            d = -d;
        if (r.appear > 0) continue;
        for (int k = 0; k < kPerRing; ++k) {
            const float th = (180.0f - r.angle[k]) * kAquaSplashRad;
            setSLoneEff(r.e[k].get(), -kAquaSplashHalfPi, th, th + kAquaSplashHalfPi, d, r.radius, r.radius,
                        effSLonePat[r.cell[k]], r.alpha, r.scale, r.scale);
        }
    }
    NgrPopMatrix();
}

void stepCells(SPLASH& s) {
    if (!faMovingFrame()) return;
    for (SPLASH_RING& r : s.ring)
        if (r.appear <= 0)
            for (int& n : r.cell) n = nextCell(n);
}

// The spray let go: every other sprite flies on as a droplet, the rest finish
// their animation; none is held any more.
void releaseSpray(SPLASH& s) {
    for (SPRAY& p : s.spray) {
        EFF_WORK* e = p.e.get();
        p.e = nullptr;
        if (!e || !(ksRand() & 1)) continue;
        EffectChange(e, &fenroEffectInfo[0], e->slot);
        changeAnimPat(e, 4 + ksRand() % 3);
        e->scaleX *= 2.0f;
        e->scaleY *= 2.0f;
        e->alpha = 192;
        for (int k = 1; k <= 3; ++k) effSetWorkF(e, k, effWorkF(e, k) * 0.5f);
        e->work[4] = uint32_t(int32_t(p.size * 4000.0f));
        e->flags &= ~EFF_HIDDEN;
        e->func = spSplashFin;
    }
    s.sprayState = 2;
}

void aquaSplashSpread(SPLASH& s, float targets) {
    for (SPLASH_RING& r : s.ring) {
        r.t[0] *= targets;
        r.t[1] *= targets;
    }
    s.alphaTarget = 0;
    s.radiusTarget[0] = 60.0f;
    s.radiusTarget[1] = 300.0f;
    s.scaleTarget = 0.32f;
}

void sprayFrame(SPLASH& s) {
    const bool moving = faMovingFrame();
    if (s.sprayState != 1) {
        for (SPRAY& p : s.spray)
            if (EFF_WORK* e = p.e.get()) e->frame = uint16_t(effSLonePat[p.cell]);
        return;
    }
    const float at[3] = {s.fa->posX, s.fa->posY, s.fa->posZ};
    pushAimFrame(at, s.fa->rotY);
    float m[16];
    NgrGetMatrixf(m);
    if (moving) {
        if (s.sprayLength < kSprayLength) s.sprayLength += 80.0f;
        s.sprayRot -= 0.3926987648f;
    }
    for (int i = 0; i < kSpray; ++i) {
        SPRAY& p = s.spray[i];
        EFF_WORK* e = p.e.get();
        if (!(float(i) < s.sprayLength / kSprayPitch)) {
            if (e) e->frame = uint16_t(effSLonePat[p.cell]);
            continue;
        }
        if (moving) {
            p.distance = p.distance < kSprayLength ? p.distance + 80.0f : 0.0f;
            p.cell = nextCell(p.cell);
        }
        p.radius = 160.0f - 140.0f * p.distance / kSprayLength;
        p.size = 0.3f - 0.15f * p.distance / kSprayLength;
        if (!e) continue;
        e->flags &= ~EFF_HIDDEN;
        const float phi = float(i) * 0.17453278f + s.sprayRot + float(i % 3) * 2.0943951f;
        setSLoneEff(e, -kAquaSplashHalfPi, phi, phi + kAquaSplashHalfPi, p.distance, p.radius, p.radius,
                    effSLonePat[p.cell], p.alpha, p.size, p.size);
    }
    NgrPopMatrix();
    if (s.fa->priv[3] == SPLASH_STRUCK && s.fa->priv[1] >= 0 && moving && (s.fa->priv[1] & 2)) {
        int front = int(s.sprayLength / kSprayPitch) - 1;
        if (front > kSpray - 1) front = kSpray - 1;
        if (front >= 0)
            if (EFF_WORK* e = s.spray[front].e.get()) {
                const float zero[3] = {0.0f, 0.0f, 0.0f};
                const float offset[3] = {0.0f, 1536.0f * std::sin(s.sprayRot), 1536.0f * std::cos(s.sprayRot)};
                setSplashEff(uint16_t(s.side), &fenroEffectInfo[0], m, e->pos, zero, offset, 0.6f, 0.6f, 1.0f);
            }
    }
}

// The rings (three of three cells each) and the spray set up at his hand.
void setUpSplash(SPLASH& s, const float* hand) {
    FA_DATA* fa = s.fa;
    PL_DATA* pl = s.pl;
    fa->posX = hand[0];
    fa->posY = hand[1];
    fa->posZ = hand[2];
    fa->rotX = pl->rotX;
    fa->rotY = pl->rotY;
    fa->rotZ = pl->rotZ;
    for (int c = 0; c < kAquaSplashRings; ++c) {
        SPLASH_RING& r = s.ring[c];
        r.scale = 0.16f + 0.04f * float(c);
        r.radius = 40.0f + 80.0f * float(c);
        r.alpha = 0;
        r.appear = 4 * c;
        r.o[0] = r.o[1] = r.o[2] = 0.0f;
        r.t[0] = r.t[1] = 0.0f;
        for (int k = 0; k < kPerRing; ++k) {
            r.angle[k] = 120.0f * float(k);
            r.cell[k] = 0;
            if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[11], s.side, 0)) {
                for (int i = 0; i < 3; ++i) e->pos[i] = hand[i];
                e->scaleX = e->scaleY = r.scale * 6.4f;
                e->alpha = 0;
                r.e[k] = e;
            }
        }
    }
    for (SPRAY& p : s.spray) {
        p.distance = 0.0f;
        p.radius = 160.0f;
        p.size = 0.3f;
        p.alpha = 192;
        p.cell = 0;
        if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[11], s.side, EFF_HIDDEN)) {
            for (int i = 0; i < 3; ++i) e->pos[i] = hand[i];
            e->scaleX = e->scaleY = 0.0f;
            p.e = e;
        }
    }
    fa->priv[3] = SPLASH_STANCE;
    fa->priv[1] = 0;
    fa->priv[2] = 40;
    plSound(pl, kAquaSplashSoundStance);
}

// The stance and the catch: the rings turn at his hand, a catching circle out
// once the catch cue has come; cue 2 sends them to the opponent, a lost
// stance fades them at his hand.
void atHand(SPLASH& s, const float* hand, bool ownerHit, bool caught) {
    FA_DATA* fa = s.fa;
    PL_DATA* pl = s.pl;
    int32_t& state = fa->priv[3];
    if (state == SPLASH_STANCE) fa->rotY = pl->rotY;
    effWaterCheck(s, 0);
    for (int i = 0; i < 3; ++i) s.base[i] = hand[i];
    setWaterEffect(s);
    stepCells(s);
    if (fa->cue == SPLASH_CUE_RUSH) {
        state = SPLASH_TO_OPPONENT;
        float dx, dy;
        faDirection(pl->rotY, &dx, &dy);
        for (int c = 0; c < kAquaSplashRings; ++c) {
            s.ring[c].t[0] = float(c - 2) * 110.76923f * dx;
            s.ring[c].t[1] = float(c - 2) * 110.76923f * dy;
        }
        if (const PL_DATA* opp = pl->opponent) {
            s.base[0] = opp->posX;
            s.base[1] = opp->posY;
            s.base[2] = opp->posZ;
        }
        for (SPLASH_RING& r : s.ring)
            for (int i = 0; i < 3; ++i) r.o[i] = hand[i] - s.base[i];
    } else if (ownerHit || fa->cue == SPLASH_CUE_STANCE_OVER) {
        state = SPLASH_FADE_AT_HAND;
        s.spin = 10.0f;
    } else if ((fa->cue == SPLASH_CUE_CATCH || state == SPLASH_CATCH) && !caught) {
        state = SPLASH_CATCH;
        if (!timeStop)
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, pl->rotY, hand[0], hand[1], kAquaSplashReach));
    }
}

// At the opponent: the rings close round him until the finishing cue strikes;
// struck, they hold him until a wall crash or their time, then fade.
void atOpponent(SPLASH& s, bool moving, bool ownerHit) {
    FA_DATA* fa = s.fa;
    PL_DATA* pl = s.pl;
    int32_t& state = fa->priv[3];
    float rate = 0.0f;
    if (moving) {
        rate = 0.125f;
        fa->priv[1] -= 2;
    }
    for (SPLASH_RING& r : s.ring) {
        r.o[0] += (r.t[0] - r.o[0]) * rate;
        r.o[1] += (r.t[1] - r.o[1]) * rate;
        r.scale += (0.32f - r.scale) * rate;
    }
    effWaterCheck(s, 1);
    effWaterCheck2(s);
    setWaterEffect(s);
    stepCells(s);
    if (state == SPLASH_TO_OPPONENT && fa->cue == SPLASH_CUE_FINISH) {
        state = SPLASH_STRUCK;
        fa->priv[1] = 40;
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, pl->rotY, s.base[0], s.base[1], kAquaSplashReach));
        damageEffect2(pl);
        s.sprayState = 1;
    } else if (state == SPLASH_STRUCK) {
        if (wallCrash(pl->opponent)) {
            releaseSpray(s);
            fa->priv[1] = 8;
            for (SPLASH_RING& r : s.ring) {
                r.t[0] *= 0.3f;
                r.t[1] *= 0.3f;
            }
            s.spin = 20.0f;
            s.alphaTarget = 255;
            s.radiusTarget[0] = s.radiusTarget[1] = 12.0f;
            s.scaleTarget = 0.3f;
            state = SPLASH_FADING;
        } else if (fa->priv[1] <= 0) {
            releaseSpray(s);
            fa->priv[1] = -1;
            aquaSplashSpread(s, 1.5f);
            s.spin = 20.0f;
            state = SPLASH_FADING;
        }
    } else if (fa->cue == SPLASH_CUE_STANCE_OVER || ownerHit) {
        fa->priv[1] = -1;
        aquaSplashSpread(s, 1.5f);
        s.spin = 20.0f;
        state = SPLASH_FADING;
    }
}

// The rings spread (or, after a wall crash, gather) and fade away.
void aquaSplashFading(SPLASH& s, bool moving) {
    FA_DATA* fa = s.fa;
    float rate = 0.0f;
    if (moving) {
        if (fa->priv[1] < 0) {
            rate = 0.125f;
        } else {
            rate = 0.0625f;
            if (--fa->priv[1] < 0) aquaSplashSpread(s, 5.0f);
        }
    }
    s.spin += (0.0f - s.spin) * rate;
    int gone = 0;
    for (int c = 0; c < kAquaSplashRings; ++c) {
        SPLASH_RING& r = s.ring[c];
        r.o[0] += (r.t[0] - r.o[0]) * rate;
        r.o[1] += (r.t[1] - r.o[1]) * rate;
        if (r.alpha < 4) {
            ++gone;
            continue;
        }
        if (!timeStop) {
            int step = int((float(s.alphaTarget) - float(r.alpha)) * 2.0f * rate);
            if (step == 0) step = -1;
            r.alpha = int16_t(r.alpha + step);
        }
        r.radius += (s.radiusTarget[c & 1] - r.radius) * 2.0f * rate;
        r.scale += (s.scaleTarget - r.scale) * rate;
        for (float& a : r.angle) a += s.spin * rate;
    }
    setWaterEffect(s);
    if (gone == kAquaSplashRings) fa->priv[3] = SPLASH_TO_END;
}

// The rings fade out turning at his hand.
void fadeAtHand(SPLASH& s, bool moving) {
    int gone = 0;
    if (moving)
        for (SPLASH_RING& r : s.ring) {
            if (r.alpha >= 4) r.alpha = int16_t(r.alpha + ((-r.alpha) >> 3));
            if (r.alpha < 4) ++gone;
            for (float& a : r.angle) a += s.spin;
        }
    setWaterEffect(s);
    if (moving && gone == kAquaSplashRings) s.fa->priv[3] = SPLASH_TO_END;
}

}  // namespace

void aquaSplash(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;

    SPLASH s;
    s.fa = fa;
    s.pl = pl;
    s.side = pl->side & 1;
    float hand[3];
    faAttackPartPosition(pl, hand);
    setUpSplash(s, hand);
    bool caught = false;
    int drops = 0;
    float handVel[3] = {0.0f, 0.0f, 0.0f};
    float lastHand[3] = {hand[0], hand[1], hand[2]};

    for (;;) {
        const bool moving = faMovingFrame();
        faAttackPartPosition(pl, hand);
        fa->attackId = -1;
        int32_t& state = fa->priv[3];
        if (state == SPLASH_STANCE || state == SPLASH_CATCH || state == SPLASH_TO_OPPONENT) {
            if (moving) fa->priv[2] -= 2;
            if (fa->priv[2] < 0) {
                fa->priv[2] = 20;
                setDropEff(uint16_t(s.side), hand, handVel, (drops++ & 1) ? 1 : 2);
            }
        }
        sprayFrame(s);
        const bool ownerHit = (pl->status & PL_ST_BEING_HIT) != 0;
        switch (state) {
        case SPLASH_STANCE:
        case SPLASH_CATCH: atHand(s, hand, ownerHit, caught); break;
        case SPLASH_TO_OPPONENT:
        case SPLASH_STRUCK: atOpponent(s, moving, ownerHit); break;
        case SPLASH_FADING: aquaSplashFading(s, moving); break;
        case SPLASH_FADE_AT_HAND: fadeAtHand(s, moving); break;
        case SPLASH_TO_END:
            for (SPLASH_RING& r : s.ring)
                for (EFF_REF& e : r.e) {
                    if (EFF_WORK* w = e.get()) effectToEndAnimation(w);
                    e = nullptr;
                }
            state = SPLASH_DONE;
            break;
        default:
            for (SPRAY& p : s.spray) {
                if (EFF_WORK* e = p.e.get()) deleteDrawList(&e->head);
                p.e = nullptr;
            }
            fa->attackId = -1;
            return;
        }

        const bool readCatch = state == SPLASH_CATCH && !timeStop && !caught;
        TSNextProcess(1);
        float now[3];
        faAttackPartPosition(pl, now);
        for (int i = 0; i < 3; ++i) {
            handVel[i] += ((now[i] - lastHand[i]) - handVel[i]) * 0.25f;
            lastHand[i] = now[i];
        }
        // A fighter touched counts as caught (no more catching circle); a slot does not.
        if (readCatch && fa->attackId >= 0 && faRead(fa).struck) caught = true;
    }
}
