// Ondrei's throw effect (row 41): five prisms of light close in on the caught
// opponent where it stood; on the throw's first cue they stack into a column
// and four glints circle the victim; on the blow eight sparkles burst outward
// while the prisms swell and fade, and the glints settle above or below and
// fade. It only draws. The throw reads its state (first private word) to time
// its cues. While time stands or a slow frame holds, everything all but stands
// still (rates of 0.0001, alpha steps of nothing, no counting).
//
// The glints and sparkles are records of the program's own (on its stack):
// they are out of the lists before it returns.
#include <cmath>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/eraseeff.h"
#include "fighters/ondrei/ondreiScript.h"
#include "moves/common/moveFrame.h"
#include "moves/common/throwCue.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kItems = 5, kGlints = 4, kSparkles = 8;
constexpr int kPrismPart = 5;   // the prism of his effect-model set (part 4 is his ring's)
constexpr float kOndreiThrowEffectDeg = 3.14159265f / 180.0f;

// The base prism's size by the victim's fighter (Ravo .. Ylvane).
constexpr float kVictimScale[13] = {1.0f, 1.0f, 1.0f, 0.8f, 1.2f, 0.9f, 1.0f, 1.0f, 1.5f, 1.0f, 0.9f, 1.0f, 1.0f};

// The frame's factors: easing rate, alpha divisor and whether counters advance.
struct OndreiThrowEffectRates {
    float e;
    int q;
    int v;
};
OndreiThrowEffectRates ratesNow() {
    if (timeStop || (timeSlow & 1)) return {0.0001f, 10000, 0};
    return {0.125f, 8, 1};
}

struct Prisms {
    EM_ITEM* item[kItems] = {};
    int32_t target[kItems] = {};
};

// Scale eases toward `to`; the same step is added to all three axes.
void easeScale(EM_ITEM* it, float to, float e) {
    const float step = (to - it->scale[0]) * e;
    for (float& s : it->scale) s += step;
}

// The prisms' easing of states 0 and 1: the base toward the victim's size, the
// others toward 1 (closing) or their place in the column (circling); alphas
// toward their targets.
void easePrisms(Prisms& p, float victimScale, bool column, const OndreiThrowEffectRates& r) {
    for (int k = 0; k < kItems; ++k) {
        EM_ITEM* it = p.item[k];
        if (!it) continue;
        const float to = k == 0 ? victimScale : column ? 1.0f - 0.2f * float((k + 1) / 2) : 1.0f;
        easeScale(it, to, r.e);
        it->alpha = int16_t((it->alpha + (p.target[k] - it->alpha) / r.q) & 0xff);
    }
}

void freePrisms(Prisms& p) {
    for (EM_ITEM*& it : p.item) {
        if (it) EMFree(it);
        it = nullptr;
    }
}

PL_DATA* victimOf(const PL_DATA* owner) { return owner ? owner->opponent : nullptr; }

void victimPoint(const PL_DATA* v, float* xyz) {
    xyz[0] = v->posX;
    xyz[1] = v->posY;
    xyz[2] = v->posZ;
}

}  // namespace

void setLightEff(EFF_WORK* records, float* g, float* z, float* offset, float r, int mode, int v) {
    if (mode == 0) {
        *z += (0.1f - *z) * r;
        *g += 30.0f * float(v);
        if (*g > 360.0f) *g -= 360.0f;
    } else {
        *z += (0.6f - *z) * r;
        // Straight above (90 or 450) or below (270) the victim, whichever is nearer.
        const float goal = *g > 270.0f ? 450.0f : *g < 90.0f ? 90.0f : 270.0f;
        const float s = (goal - *g) * r;
        if (s > 30.0f)
            *g += 30.0f * float(v);
        else
            *g += s;
    }
    offset[0] = 33.0f * std::cos((180.0f - *g) * kOndreiThrowEffectDeg);
    offset[1] = 100.0f * std::sin((180.0f - *g) * kOndreiThrowEffectDeg);
    for (int i = 0; i < kGlints; ++i) {
        EFF_WORK& e = records[i];
        e.offsetX = offset[0];
        e.offsetY = offset[1];
        e.scaleX = e.scaleY = *z * 6.4f;
        e.rot += 7.5f * float(v);
    }
}

void setKiraEff(EFF_WORK* records, float (*pos)[3], float (*vel)[3], float r, int fade, int v) {
    (void)v;
    if (timeStop || (timeSlow & 1)) return;
    for (int i = 0; i < kSparkles; ++i) {
        EFF_WORK& e = records[i];
        float size = effWorkF(&e, 1);
        const float target = effWorkF(&e, 2);
        float bright = effWorkF(&e, 3);
        int counter = int(int32_t(e.work[4]));
        if (fade) bright += (0.0f - bright) * r;
        const float* row = tracerOffset[(counter / 2) % 36];
        counter = counter + 1 >= 72 ? 0 : counter + 1;
        size += (target - size) * r;
        for (int k = 0; k < 3; ++k) {
            pos[i][k] += vel[i][k];
            vel[i][k] += (0.0f - vel[i][k]) * r;
        }
        e.alpha = int16_t(bright * row[3] / 256.0f);
        e.scaleX = e.scaleY = size * row[2] * 6.4f;
        e.pos[0] = pos[i][0] + row[0];
        e.pos[1] = pos[i][1] + row[1];
        e.pos[2] = pos[i][2];
        effSetWorkF(&e, 1, size);
        effSetWorkF(&e, 3, bright);
        e.work[4] = uint32_t(counter);
    }
}

void ondreiThrowEffect(FA_DATA* fa) {
    if (!fa) return;
    faSetUp(fa);
    PL_DATA* owner = fa->owner;
    PL_DATA* victim = victimOf(owner);
    if (!owner || !victim) return;
    const int side = owner->side & 1;
    const float victimScale = kVictimScale[victim->fighter < 13 ? victim->fighter : 0];

    // The records this program owns, zeroed: one never made reads as faded.
    EFF_WORK glint[kGlints]{};
    EFF_WORK kira[kSparkles]{};
    float kiraPos[kSparkles][3] = {}, kiraVel[kSparkles][3] = {};
    float g = 0.0f, z = 0.0f, offset[2] = {0.0f, 0.0f};
    float d = 0.0f;

    // The prisms, where the victim stands now, turned as its body; the odd ones
    // are in no list until the column forms.
    Prisms p;
    for (int k = 0; k < kItems; ++k) {
        const uint32_t link = (k % 2 == 0) ? (EM_OWN_XYZ | EM_TRANSLUCENT) : EM_TAKEN;
        EM_ITEM* it = owner->effectModels ? EMBasicSet(owner->effectModels, kPrismPart, link) : nullptr;
        p.item[k] = it;
        if (!it) continue;
        victimPoint(victim, it->trans);
        for (int a = 0; a < 3; ++a) it->rot[a] = victim->motion ? victim->motion->rootRot[a] : 0.0f;
        for (float& s : it->scale) s = 10.0f + 1.6f * float(k);
        it->alpha = 0;
        p.target[k] = 192 - 25 * k;
    }
    fa->priv[0] = ONDREI_THROW_CLOSING;
    fa->priv[3] = fa->priv[2] = fa->priv[1] = 0;
    plSound(owner, 39);
    TSNextProcess(1);

    while (fa->priv[0] != ONDREI_THROW_OVER) {
        const OndreiThrowEffectRates r = ratesNow();
        switch (fa->priv[0]) {
        case ONDREI_THROW_CLOSING:
            easePrisms(p, victimScale, false, r);
            if (fa->cue == THROW_CUE_FIRST) {
                fa->priv[0] = ONDREI_THROW_CIRCLING;
                for (int k = 0; k < kItems; ++k) p.target[k] = 192 - ((k + 1) / 2) * 64;
                // The column: 1 and 2 on the base, 3 on 1, 4 on 2.
                constexpr int kParent[kItems] = {-1, 0, 0, 1, 2};
                for (int k = 1; k < kItems; ++k) {
                    EM_ITEM* it = p.item[k];
                    if (!it) continue;
                    it->parent = p.item[kParent[k]];
                    for (int a = 0; a < 3; ++a) {
                        it->trans[a] = 0.0f;
                        it->rot[a] = 0.0f;
                        it->scale[a] = 1.0f;
                    }
                    if (k % 2 == 1) EMLinkPart(it, EM_OWN_XYZ | EM_TRANSLUCENT);
                }
                g = z = 0.0f;
                for (int i = 0; i < kGlints; ++i) {
                    EFF_WORK* e = &glint[i];
                    victimPoint(victim, e->pos);
                    e->scaleX = e->scaleY = 0.0f;
                    if (!effectSet(e, &ondreiEffectInfo[3], side, EFF_NO_SCALE)) continue;  // EF704
                    e->rot = 135.0f + 90.0f * float(i);
                }
            } else if (owner->status & PL_ST_BEING_HIT) {
                fa->priv[0] = ONDREI_THROW_OVER;
            }
            break;
        case ONDREI_THROW_CIRCLING: {
            d = p.item[1] ? (80.0f - p.item[1]->trans[1]) * r.e : 0.0f;
            easePrisms(p, victimScale, true, r);
            for (int k = 1; k < kItems; ++k)
                if (p.item[k]) p.item[k]->trans[1] += (k % 2 == 1) ? d : -d;
            setLightEff(glint, &g, &z, offset, r.e * 0.25f, 0, r.v);
            if (fa->cue == THROW_CUE_SECOND) {
                fa->priv[0] = ONDREI_THROW_BURST;
                fa->priv[1] = 32;
                d = -0.8f;
                for (int i = 0; i < kSparkles; ++i) {
                    EFF_WORK* e = &kira[i];
                    victimPoint(victim, e->pos);
                    victimPoint(victim, kiraPos[i]);
                    e->scaleX = e->scaleY = 0.0f;
                    effSetWorkF(e, 1, 0.0f);    // size
                    effSetWorkF(e, 2, 0.5f);    // its target
                    effSetWorkF(e, 3, 255.0f);  // brightness
                    e->work[4] = uint32_t(8 * i);  // four rows apart in the trail
                    const float a = (180.0f - (22.5f + 45.0f * float(i))) * kOndreiThrowEffectDeg;
                    kiraVel[i][0] = 40.0f * std::cos(a);
                    kiraVel[i][1] = 40.0f * std::sin(a);
                    kiraVel[i][2] = 0.0f;
                    effectSet(e, &ondreiEffectInfo[0], side, 0);  // EF701
                }
            } else if (owner->status & PL_ST_BEING_HIT) {
                for (EFF_WORK& e : glint) deleteDrawList(&e.head);
                fa->priv[0] = ONDREI_THROW_OVER;
            }
            break;
        }
        case ONDREI_THROW_BURST:
            if (r.v) fa->priv[1] -= 2;
            d = (0.2f - d) * r.e;
            for (EM_ITEM*& it : p.item) {
                if (!it) continue;
                for (float& s : it->scale) s += d;
                it->alpha = int16_t((it->alpha - it->alpha / r.q) & 0xff);
                if (it->alpha < 16) {
                    EMFree(it);
                    it = nullptr;
                }
            }
            setLightEff(glint, &g, &z, offset, r.e * 0.25f, 1, r.v);
            setKiraEff(kira, kiraPos, kiraVel, r.e, 0, r.v);
            if (fa->priv[1] < 0) {
                freePrisms(p);
                fa->priv[0] = ONDREI_THROW_FADING;
            }
            break;
        case ONDREI_THROW_FADING: {
            setLightEff(glint, &g, &z, offset, r.e * 0.25f, 1, r.v);
            bool faded = true;
            for (EFF_WORK& e : glint) {
                e.alpha = int16_t(e.alpha + (0 - e.alpha) / r.q);
                if ((e.flags & EFF_IN_USE) && e.alpha > 15) faded = false;
            }
            setKiraEff(kira, kiraPos, kiraVel, r.e, 1, r.v);
            if (faded) {
                for (EFF_WORK& e : glint) deleteDrawList(&e.head);
                for (EFF_WORK& e : kira) deleteDrawList(&e.head);
                fa->priv[0] = ONDREI_THROW_OVER;
            }
            break;
        }
        default:
            fa->priv[0] = ONDREI_THROW_OVER;
            break;
        }
        if (fa->priv[0] == ONDREI_THROW_OVER) break;
        TSNextProcess(1);
    }
    freePrisms(p);
    EFF_WORK* own[kGlints + kSparkles];
    for (int i = 0; i < kGlints; ++i) own[i] = &glint[i];
    for (int i = 0; i < kSparkles; ++i) own[kGlints + i] = &kira[i];
    faReleaseOwn(own, kGlints + kSparkles);
}
