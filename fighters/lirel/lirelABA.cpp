// Lirel's dash attack: a whirl of three wind blades, textured quads turning
// round her striking leg. They start wide, shrink onto the limb while they turn
// and brighten, and open out again as they fade when the strike is over.
#include "fighters/abaEffect.h"
#include "moves/common/moveFrame.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"

namespace {

constexpr int kBlades = 3;
constexpr float kLirelABATurn = 20.0f;  // degrees a moving frame
constexpr float kBladeApart = 120.0f;
constexpr int16_t kLirelABAAlphaStep = 16;
constexpr int16_t kAlphaFull = 256;
constexpr float kSizeStep = 0.5f;
constexpr float kSizeStart = 10.0f;
constexpr float kSizeRest = 1.0f;
constexpr float kHalfWidth = 1.2990f;   // 1.5 sin 120
constexpr float kHalfHeight = 2.0f;
constexpr float kDepth = -0.75f;          // 1.5 cos 120
constexpr float kLirelABARise = 2.6667f;  // along the limb
constexpr float kRiseApart = 0.3f;

}  // namespace

void lirelABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !abaGuardA(fa)) return;
    const int side = pl->side & 1;
    const EFFECT_INFO* row = &lirelEffectInfo[7];  // EF608
    int16_t alpha = kLirelABAAlphaStep;
    float size = kSizeStart;
    float base = 0.0f;
    bool closing = false;
    float plane[4] = {0.0f, 0.0f, -1.0f, 0.0f};
    float t[3] = {-0.2f, 0.0f, 0.0f};
    static constexpr uint8_t kWhite[4][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                                             {255, 255, 255, 255}};
    uint16_t prevCue = uint16_t(fa->cue + 1);
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        const bool moving = faMovingFrame();
        if (moving) {
            base += kLirelABATurn;
            if (!closing) {
                if (alpha < kAlphaFull) alpha = int16_t(alpha + kLirelABAAlphaStep);
                if (size > kSizeRest) size -= kSizeStep;
            } else {
                alpha = int16_t(alpha - kLirelABAAlphaStep);
                size += kSizeStep;
            }
        }
        // The texture of the wind's first frame, in her effect scene.
        const float* uv = effTexture(row, 0);
        const EFFECT_COORD* frame = effTextureFrame(row, 0);
        const int texture = frame && effectSceneID[side] >= 0 ? int(frame->texture) | effectSceneID[side] : -1;
        float uvs[8] = {};
        if (uv) for (int k = 0; k < 8; ++k) uvs[k] = uv[k];
        const float w = kHalfWidth * size, h = kHalfHeight * size, d = kDepth * size;
        const float corner[4][3] = {{w, -h, d}, {-w, -h, d}, {-w, h, d}, {w, h, d}};
        const float* limb = abaPartMatrix(pl, abaAttackPart(pl) - 1);
        float ry = base;
        for (int i = 0; i < kBlades; ++i) {
            if (moving) t[1] = (i & 1) ? kLirelABARise + kRiseApart : kLirelABARise - kRiseApart;
            ry += kBladeApart;
            const float rot[3] = {0.0f, ry, 0.0f};
            // One quad for each facing.
            for (int face = 0; face < 2; ++face) {
                abaQuad(plane, uv ? uvs : nullptr, texture, alpha, limb, t, rot, corner, kWhite);
                plane[2] = -plane[2];
            }
        }
        prevCue = cue;
        TSNextProcess(1);
        if (!closing && abaEnded(fa)) closing = true;
        if (alpha <= 0) return;
        abaWaitStop();
    }
}
