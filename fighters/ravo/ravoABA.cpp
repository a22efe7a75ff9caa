// Ravo's dash attack: a fireball rides his striking fist, turned along its
// path, and while he strikes it leaves burning after-images behind it.
#include <cmath>
#include <cstring>

#include "fighters/abaEffect.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"

namespace {

constexpr float kRavoABAScale = 1.92f;  // 0.3 x 6.4
constexpr float kRavoABARayOffset = -50.0f;
constexpr float kRaise = 20.0f;       // screen offset y
constexpr int kRavoABAShownFrom = 4;  // frames hidden while it settles on the fist
constexpr float kImageShrink = 0.03f;
constexpr int16_t kImageFade = 8;
constexpr int kImageAge = 10;

// An after-image shrinks and fades, and plays its end animation once it is old.
void ravoEffFunc(EFF_WORK* e) {
    e->scaleX -= kImageShrink;
    e->scaleY -= kImageShrink;
    e->alpha = int16_t(e->alpha - kImageFade);
    if (e->age > kImageAge && !(e->flags & EFF_END_ANIM)) e->flags |= EFF_END_ANIM;
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

bool ravoABALive(const EFF_WORK* e) { return e && (e->flags & EFF_IN_USE); }

}  // namespace

void ravoABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int p = abaAttackPart(pl);
    const EFFECT_INFO* row = &ravoEffectInfo[1];  // EF102
    static constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    EFF_WORK* m = abaSprite(pl, row, EFF_HIDDEN, kOrigin, kRavoABAScale, kRavoABAScale);
    if (m) {
        m->rayOffset = kRavoABARayOffset;
        m->offsetY = kRaise;
    }
    float prev[3] = {0.0f, 0.0f, 0.0f};
    int c = 0;
    uint16_t prevCue = ABA_NO_CUE;
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (cue == ABA_CUE_STRIKE && ravoABALive(m)) {
            if (EFF_WORK* img = abaSprite(pl, row, EFF_END_ANIM, prev, m->scaleX, m->scaleY)) {
                img->rot = m->rot;
                img->rayOffset = kRavoABARayOffset;
                img->offsetY = kRaise;
                img->func = ravoEffFunc;
            }
        }
        if (ravoABALive(m)) {
            // The fist, pushed out along the forearm.
            abaPart(pl, p, m->pos);
            if (const float* fore = abaPartMatrix(pl, p - 1))
                for (int k = 0; k < 3; ++k) m->pos[k] += fore[4 + k];
            if (c >= kRavoABAShownFrom) {
                m->flags &= ~EFF_HIDDEN;
                const float dx = m->pos[0] - prev[0], dy = m->pos[1] - prev[1];
                float e = -90.0f - std::atan2(dy, dx) * 57.29578f;
                while (m->rot + 180.0f <= e) e -= 360.0f;
                while (m->rot - 180.0f >= e) e += 360.0f;
                m->rot = e;
            }
            std::memcpy(prev, m->pos, sizeof prev);
        }
        prevCue = cue;
        ++c;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
    if (ravoABALive(m)) m->flags |= EFF_END_ANIM;
}
