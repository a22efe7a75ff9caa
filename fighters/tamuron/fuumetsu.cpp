// Tamuron's throw effect (row 58): a talisman shows in his hand; on the throw's
// first cue talismans are stuck one by one on the victim's body and a large
// sigil flares at the victim; on the second they burst, with six flares arcing
// away. It only draws.
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "fighters/tamuron/tamuronScript.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/fudaDraw.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "VXLlib/NgrPrjGroup.h"

namespace {

// The victim's parts that receive a talisman, in order.
constexpr int8_t fudaPutParts[] = {3, 12, 15, 6, 9, 13, 16, 1, 8, 11, 14, 17, -1};
constexpr float kHandCorner[4][3] = {{1, -2, 0}, {-1, -2, 0}, {-1, 2, 0}, {1, 2, 0}};
constexpr float kBodyCorner[4][3] = {{0.8f, -2, 0}, {-0.8f, -2, 0}, {-0.8f, 2, 0}, {0.8f, 2, 0}};
constexpr int kFuumetsuHandPart = 8;
constexpr int kTalismanEvery = 4;    // moving frames per talisman
constexpr int kSigilFrame = 60;
constexpr float kSigilScale = 5.12f;
constexpr float kSigilShrink = 0.2f;
constexpr float kBurstScale = 4.8f;
constexpr float kFlareScale = 1.92f;
constexpr int kFlares = 6;
constexpr float kInFront = 100.0f;   // talismans are drawn this far toward the camera
constexpr int kSoundStick = 42;
constexpr int kFuumetsuSoundBurst = 45;
constexpr int kCommonSlot = 2;

// A flare's parabola: it rises to 100 at 200 units out and lands 500 out.
constexpr float kFlareStep = 20.0f;
constexpr float kFlareB = 5.0f;

bool aroundY(int part) { return (part >= 1 && part <= 5) || (part >= 12 && part <= 17); }

}  // namespace

// A flare flies outward along its own direction in a plane tilted 30 degrees,
// rising and falling: owner words 1, 2 the start, 3 the distance flown, 4 its
// heading in degrees.
void moveExplode(EFF_WORK* e) {
    const float t = effWorkF(e, 3);
    const float ba = kFlareB * kFlareStep;
    const float h = ba - ba * (t - 2 * ba) * (t - 2 * ba) / ((3 * ba) * (3 * ba));
    const float p[3] = {t, h, 0.0f};
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(effWorkF(e, 1), effWorkF(e, 2), 0.0f);
    NgrRotateXf(-30.0f);
    NgrRotateYf(effWorkF(e, 4));
    NgrTransToWorld(p, e->pos);
    NgrPopMatrix();
    effSetWorkF(e, 3, t + kFlareStep);
}

void fuumetsu(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    fa->cls = FA_CLS_SPECIAL;

    float uvs[8];
    const int32_t texture = fudaTexture(&tamuronEffectInfo[4], side, uvs);
    // The sigil, later the burst. Its in-use bit is the program's run condition.
    EFF_WORK rec;
    std::memset(&rec, 0, sizeof rec);
    rec.flags = EFF_IN_USE;
    int frames = 0;
    int soundMark = 1;

    while (rec.flags & EFF_IN_USE) {
        const PL_DATA* victim = pl->opponent;
        const bool moving = faMovingFrame();
        const bool changed = fa->cue != uint16_t(fa->priv[0]);
        switch (fa->cue) {
        case 0:
            if (texture >= 0 && pl->motion) {
                float w[4][3];
                fudaCorners(pl->motion->matrix[kFuumetsuHandPart], 1.0f, 0.75f, 0.15f, 0, 0, -90.0f, kHandCorner, w);
                const float zero[3] = {0, 0, 0};
                fudaQuad(w, uvs, texture, zero, zero, 1.0f);
            }
            break;
        case 1: {
            if (changed) {
                frames = 0;
                soundMark = 1;
            }
            if (!victim || !victim->motion) break;
            if (moving && frames == kSigilFrame &&
                effectSet(&rec, &tamuronEffectInfo[14], side, EFF_NO_CULL)) {
                rec.pos[0] = victim->posX;
                rec.pos[1] = victim->posY;
                rec.pos[2] = 0.0f;
                rec.scaleX = rec.scaleY = kSigilScale;
                rec.rayOffset = -60.0f;
            }
            if (frames > kSigilFrame && rec.scaleX > 0.0f) {
                rec.pos[0] = victim->posX;
                rec.pos[1] = victim->posY;
                if (moving) {
                    rec.scaleX -= kSigilShrink;
                    rec.scaleY -= kSigilShrink;
                }
                if (rec.scaleX < 0.0f) rec.flags |= EFF_HIDDEN;
            }
            // The talismans, each drawn in front of the body toward the camera.
            const float* centre = victim->motion->pos[pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX ? pl->attackPart : 0];
            float toCamera[3] = {cameraPosition[0] - centre[0], cameraPosition[1] - centre[1],
                                 cameraPosition[2] - centre[2]};
            const float len = std::sqrt(toCamera[0] * toCamera[0] + toCamera[1] * toCamera[1] + toCamera[2] * toCamera[2]);
            for (float& c : toCamera) c = len > 0.0f ? c / len * kInFront : 0.0f;
            int drawn = 0;
            for (int i = 0; i < frames / kTalismanEvery && fudaPutParts[i] >= 0; ++i) {
                const int part = fudaPutParts[i];
                float w[4][3];
                fudaCorners(victim->motion->matrix[part], 0, 0, 0, 180.0f, aroundY(part) ? 90.0f : 0.0f, 0,
                            kBodyCorner, w);
                if (texture >= 0) fudaQuad(w, uvs, texture, toCamera, nullptr, 1.0f);
                ++drawn;
            }
            if (moving && drawn == soundMark) {
                plSound(pl, kSoundStick);
                soundMark = drawn + 2;
            }
            break;
        }
        case 2:
            if (!changed) break;
            // A sigil that never showed (the burst came early, or no record could
            // be listed) is made anew as the burst; without it the program ends.
            if (isDrawListed(&rec.head)) {
                EffectChange(&rec, &commonEffectInfo[7], kCommonSlot);
            } else if (!effectSet(&rec, &commonEffectInfo[7], kCommonSlot, 0)) {
                rec.flags &= ~EFF_IN_USE;
                break;
            }
            rec.scaleX = rec.scaleY = kBurstScale;
            rec.flags &= ~EFF_HIDDEN;
            frames = 0;
            if (victim) {
                rec.pos[0] = victim->posX;
                rec.pos[1] = victim->posY;
                rec.pos[2] = 0.0f;
                const int base = ksRand() % 360;
                for (int k = 0; k < kFlares; ++k) {
                    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], kCommonSlot, 0);
                    if (!e) continue;
                    e->pos[0] = victim->posX;
                    e->pos[1] = victim->posY;
                    e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = kFlareScale;
                    e->flags &= ~EFF_TOWARD;
                    if (k & 1) e->frame = 3;
                    e->func = moveExplode;
                    effSetWorkF(e, 1, victim->posX);
                    effSetWorkF(e, 2, victim->posY);
                    effSetWorkF(e, 3, 0.0f);
                    effSetWorkF(e, 4, float(k * 60 + base));
                }
            }
            plSound(pl, kFuumetsuSoundBurst);
            break;
        default:
            break;
        }
        fa->priv[0] = fa->cue;
        if (moving) ++frames;
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) {
            if (isDrawListed(&rec.head)) deleteDrawList(&rec.head);
            rec.flags &= ~EFF_IN_USE;
        }
        while (timeStop) TSNextProcess(1);
    }
    // The record lies on this stack: it must be out of the lists first.
    EFF_WORK* own[1] = {&rec};
    faWaitUnlinked(own, 1);
}
