// Nessa's noise beam (row 75): her stance (action 54) raises a noise field at
// her, two quads of her noise picture (EFB20) swaying against each other. A
// special move that strikes her in the stance's window is taken into the field
// (her launchers store minus its power in the slot's power) and she passes to
// the counter (action 55), whose cue 1 releases the field as a beam toward the
// opponent: 100 a moving frame, its attack circle (a0 + a1) x 125, for the 30
// frames from the frame counter's 20 to 50. A beam that catches the opponent in
// a hit reaction holds them by an electric arc (her costume's colour) for 75
// moving frames, then strikes them at their position with radius 200, ATK 16
// and the absorbed power. Without a counter the stance's cue 2 dissolves the
// field; a hit on her before the release, a guarded blow, a clash, the end of
// the flight and the final strike dissolve it too: twelve end sparkles scatter
// and the quads fade 16 a moving frame. Its attack mask is the special one: it
// sets off no key trap.
//
// Its second private word is 1 while the beam lives (her counter reads it).
// A field still at her (cue 0) dissolves when she is hit; past its guard it
// waits for her cues whatever action she is in. The sprites that follow a
// record (the end sparkles) keep it as a fighter record (a global) or as a
// slot reference, never as a bare slot pointer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kTynoiseSpeed = 100.0f;
constexpr int kFlightFrom = 20, kFlightTo = 50;
constexpr int kTynoiseHold = 75;
constexpr float kTynoiseStrikeR = 200.0f;
constexpr float kRadiusPerAmp = 125.0f;
constexpr int kFieldRow = 19;   // EFB20, the noise
constexpr int kTynoiseSparkleRow = 7;  // EFB08
constexpr int kRaiseSound = 42, kReleaseSound = 45;  // own bank
constexpr float kHalf = 250.0f;
constexpr int kTynoiseFade = 16;

enum ANCHOR : int { ANCHOR_OWNER = 0, ANCHOR_SELF = 1, ANCHOR_OPPONENT = 2 };

// End sparkle owner words: [0] the anchor's kind (ANCHOR_*, + 4 for the half
// turned 180 degrees), [1], [2] the anchor (a fighter record in [1], or the
// slot as a reference), [3] its offset d, [4] its phase (floats).
constexpr int kAnchorKind = 0, kAnchorRef = 1, kOffset = 3, kPhase = 4;
constexpr uintptr_t kTurned = 4;

// The position of an anchor, or false when it is gone.
bool anchorPosition(const EFF_WORK* e, float* p) {
    const int kind = int(e->work[kAnchorKind] & 3);
    if (kind == ANCHOR_SELF) {
        const FA_DATA* fa = faEffSlot(e, kAnchorRef);
        if (!fa) return false;
        p[0] = fa->posX, p[1] = fa->posY, p[2] = fa->posZ;
        return true;
    }
    const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[kAnchorRef]);
    if (!pl) return false;
    p[0] = pl->posX, p[1] = pl->posY, p[2] = pl->posZ;
    return true;
}

}  // namespace

// A sparkle of the field: jitters about its centre, shrinking and fading.
void noiseFx::kiraEffFunc(EFF_WORK* e) {
    for (int i = 0; i < 3; ++i) e->pos[i] = effWorkF(e, 1 + i) + 10.0f - float(ksRand() % 20);
    e->scaleX -= 0.03f;
    e->scaleY -= 0.03f;
    if (e->scaleX < 0.0f) {
        deleteDrawList(&e->head);
        return;
    }
    e->alpha = int16_t(e->alpha - 32);
    if (e->age > 5) deleteDrawList(&e->head);
}

// An end sparkle: flickers about its anchor on the dissolving field's circle.
void noiseFx::delEffFunc(EFF_WORK* e) {
    if ((ksRand() & 1) == 0) {
        e->flags |= EFF_HIDDEN;
        return;
    }
    e->flags &= ~EFF_HIDDEN;
    const float ds = ksRand() % 4 != 0 ? -0.05f : 0.05f;
    e->scaleX += ds;
    e->scaleY += ds;
    const float phase = effWorkF(e, kPhase) + float(e->age + 5);
    effSetWorkF(e, kPhase, phase);
    const float r = float(ksRand() % (3 * std::max(0, int(e->age)) + 1));
    float at[3];
    if (anchorPosition(e, at)) {
        const float x = (e->work[kAnchorKind] & kTurned) ? -r : r, y = 1.1f * effWorkF(e, kOffset);
        const float a = phase * 0.017453292f;
        e->pos[0] = at[0] + x * std::cos(a) - y * std::sin(a);
        e->pos[1] = at[1] + x * std::sin(a) + y * std::cos(a);
        e->pos[2] = at[2];
    }
    if (e->age < 30) {
        e->alpha = int16_t(128 + (ksRand() & 127));
    } else {
        e->alpha = int16_t(e->alpha - 16);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

namespace {

// One tyrant noise: the two turning quads of its field, anchored on Nessa,
// then flying, then on the opponent it caught; the sparkles it sheds.
struct TyrantNoise {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int counter = 0;
    float s = 45.0f;
    float amp[2] = {0.0f, 0.0f};
    int anchor = ANCHOR_OWNER;
    int hold = 0;
    int alpha = 256;
    bool caught = false, done = false;
    EFF_REF lastSparkle;

    TyrantNoise(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), side(p->side & 1) {}

    void anchorAt(float* p) const {
        const PL_DATA* who = anchor == ANCHOR_OWNER ? pl : anchor == ANCHOR_OPPONENT ? pl->opponent : nullptr;
        if (who) {
            p[0] = who->posX, p[1] = who->posY, p[2] = who->posZ;
        } else {
            p[0] = fa->posX, p[1] = fa->posY, p[2] = fa->posZ;
        }
    }

    // The field breaks into sparkles along both quads; no more registrations.
    void dissolve() {
        fa->threat = FA_THREAT_NONE;
        for (int p = 0; p < 2; ++p)
            for (int m = 0; m < 2; ++m)
                for (int k = 0; k < 3; ++k) {
                    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[kTynoiseSparkleRow], side, EFF_HIDDEN);
                    if (!e) continue;
                    e->scaleX = e->scaleY = 1.28f;
                    const float d = (float(k) + 0.5f) * 250.0f * amp[p] / 3.0f;
                    e->work[kAnchorKind] = uintptr_t(anchor) | (p == 0 ? kTurned : 0);
                    if (anchor == ANCHOR_SELF)
                        faEffSlotSet(e, kAnchorRef, fa);
                    else
                        e->work[kAnchorRef] = reinterpret_cast<uintptr_t>(anchor == ANCHOR_OWNER ? pl : pl->opponent);
                    effSetWorkF(e, kOffset, m ? -d : d);
                    effSetWorkF(e, kPhase, s);
                    anchorAt(e->pos);
                    e->func = noiseFx::delEffFunc;
                    lastSparkle = e;
                }
        fa->targetId = fa->attackId = -1;
        done = true;
    }

    // One quad of the field, turned by yaw, and (while it lasts) a sparkle at its rim.
    void drawHalf(int h, const float* uv, const EFFECT_COORD* frame, const float* centre, bool moving) {
        static constexpr float kCorners[4][3] = {
            {0, -kHalf, kHalf}, {0, -kHalf, -kHalf}, {0, kHalf, -kHalf}, {0, kHalf, kHalf}};
        const float yaw = h ? 180.0f : 0.0f;
        if (moving) {
            const bool first = s >= 0.0f && s < 90.0f;
            amp[h] += (h == 0) == first ? -0.03f : 0.03f;
            if (counter < 10) amp[h] += 0.15f;
        }
        if (uv && frame && effectSceneID[side] >= 0 && alpha > 0) {
            if (POLY_WORK* q = SetPolyFT4(nullptr, uv, int(uint32_t(effectSceneID[side]) | frame->texture), alpha)) {
                q->bias = 0.0f;
                q->flags = 0;
                std::memcpy(q->vertex, kCorners, sizeof q->vertex);
                for (auto& c : q->color) c[0] = c[1] = c[2] = c[3] = 255;
                const float rot[3] = {0.0f, yaw, s};
                const float scale[3] = {amp[h], amp[h], amp[h]};
                setPolyMatrix(q, nullptr, centre, rot, scale);
                decideSortPos(q, centre, &kCorners[0][0]);
            }
        }
        if (moving && !done) {
            const float local[3] = {0.0f, counter % 2 == 0 ? 200.0f : -200.0f, 0.0f};
            float world[3];
            NgrPushMatrix();
            NgrLoadIdentity();
            NgrTranslatef(centre[0], centre[1], centre[2]);
            NgrRotateYf(yaw);
            NgrRotateZf(s);
            NgrScalef(amp[h]);
            NgrTransToWorld(local, world);
            NgrPopMatrix();
            if (EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[kTynoiseSparkleRow], side, 0)) {
                std::copy(world, world + 3, e->pos);
                e->scaleX = e->scaleY = amp[h] * 0.64f;
                e->flags &= ~EFF_TOWARD;
                for (int i = 0; i < 3; ++i) effSetWorkF(e, 1 + i, world[i]);
                e->func = noiseFx::kiraEffFunc;
            }
        }
    }

    // The field follows its anchor (at most 100 a frame), turning.
    void draw(bool moving) {
        float at[3];
        anchorAt(at);
        const float dx = at[0] - fa->posX, dy = at[1] - fa->posY;
        const float dist = std::hypot(dx, dy);
        if (dist <= 100.0f) {
            fa->posX = at[0], fa->posY = at[1], fa->posZ = at[2];
        } else {
            fa->posX += dx / dist * 100.0f;
            fa->posY += dy / dist * 100.0f;
        }
        if (moving) {
            s += 5.0f;
            if (s >= 180.0f) s = 0.0f;
        }
        const EFFECT_INFO* row = &nessaEffectInfo[kFieldRow];
        const float* uv = effTexture(row, 0);
        const EFFECT_COORD* frame = effTextureFrame(row, 0);
        const float centre[3] = {fa->posX, fa->posY, fa->posZ};
        for (int h = 0; h < 2; ++h) drawHalf(h, uv, frame, centre, moving);
        if (moving) ++counter;
    }

    // The beam's first frame: it leaves toward the opponent at negative power.
    void release(const PL_DATA* opp) {
        fa->threat = FA_THREAT_SHOT;
        if (opp) fa->rotY = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff);
        faSetVelocity(fa, kTynoiseSpeed);
        anchor = ANCHOR_SELF;
        counter = kFlightFrom;
        if (fa->power > 0) fa->power = int16_t(-fa->power);
        plSound(pl, kReleaseSound);
    }

    // Holding the caught opponent, a current between them, until the blow.
    void holdCaught(const PL_DATA* opp, bool moving) {
        if (moving) --hold;
        if (hold <= 0) {
            fa->atkKind = DAM_BLOW6;
            fa->power = int16_t(-fa->power);
            if (opp) setAttack(fa, fa->attackMask, fa->rotY, opp->posX, opp->posY, kTynoiseStrikeR);
            dissolve();
        } else if (opp) {
            const uint16_t bearing = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff);
            const float dist = getDistance2D(pl->posX, pl->posY, opp->posX, opp->posY);
            const float from[3] = {pl->posX, pl->posY, pl->posZ};
            const float rot[3] = {0.0f, 0.0f, 180.0f - float(bearing) * 0.087890625f};
            uint8_t colour[3];
            if (pl->costume == 0) {
                colour[0] = 255;
                colour[1] = uint8_t(std::min(127 + (ksRand() & 255), 255));
                colour[2] = 255;
            } else {
                colour[0] = uint8_t(std::min(7 + (ksRand() & 255), 255));
                colour[1] = 211;
                colour[2] = 213;
            }
            setElectric(from, rot, colour, nullptr, dist, int(dist / 500.0f) + 1, 100.0f, 3.0f);
        }
    }

    void fly(bool moving) {
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        if (counter >= kFlightTo) {
            dissolve();
        } else {
            fa->radius = (amp[0] + amp[1]) * kRadiusPerAmp;
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, fa->rotY, fa->posX, fa->posY, fa->radius));
        }
    }

    // What the frame met: a fighter is caught, anything else dissolves it.
    void readMet() {
        const FA_READ r = faRead(fa);
        if (r.strike) {
            if (r.strike == FA_MET_FIGHTER) {
                caught = true;
                fa->attackId = -1;
                anchor = ANCHOR_OPPONENT;
                hold = kTynoiseHold;
            } else {
                dissolve();
            }
        } else if (fa->status & FA_ST_HIT) {
            getDamInfo(fa->targetId);
            shotOutSel(fa);
            dissolve();
        }
    }
};

}  // namespace

void tyrantNoise(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->priv[1] = NOISE_LIVE;
    for (int n = 0; n < 3;) {
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (pl->action < ACT_SPECIAL1 || (pl->status & PL_ST_BEING_HIT)) {
            fa->priv[1] = NOISE_GONE;
            return;
        }
        if (!(timeSlow & 1)) ++n;
    }

    faSetUp(fa);
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->targetId = fa->attackId = -1;
    fa->priv[0] = 0;
    plSound(pl, kRaiseSound);

    TyrantNoise t(fa, pl);
    uint16_t prev = fa->cue;
    while (!t.done) {
        const bool moving = faMovingFrame();
        const PL_DATA* opp = pl->opponent;
        if (fa->cue == NOISE_CUE_FIELD) {
            if (faOwnerHit(fa)) t.dissolve();
        } else if (fa->cue == NOISE_CUE_BEAM) {
            if (prev != NOISE_CUE_BEAM) t.release(opp);
            if (t.caught)
                t.holdCaught(opp, moving);
            else
                t.fly(moving);
        } else if (fa->cue == NOISE_CUE_DISSOLVE) {
            t.dissolve();
        }
        t.draw(moving);
        if (t.done) break;
        prev = fa->cue;
        TSNextProcess(1);
        t.readMet();
        while (timeStop) TSNextProcess(1);
    }

    // The fade of the quads.
    while (t.alpha > 0) {
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        const bool moving = faMovingFrame();
        if (moving) t.alpha = std::max(0, t.alpha - kTynoiseFade);
        t.draw(moving);
    }
    fa->priv[1] = NOISE_GONE;
    while (t.lastSparkle.get() && t.anchor == ANCHOR_SELF) TSNextProcess(1);
}
