// The dash attack's strike flash and the frame the dash-attack programs share
// (abaEffect.h).
#include "fighters/abaEffect.h"

#include <cmath>
#include <cstring>

#include "VXLlib/Exproduc.h"
#include "effect/Efffunc.h"
#include "effect/Poly.h"
#include "fighters/fighters.h"
#include "player/anim/mtctrl.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/world.h"

const float ABAEffectCameraOffset[FIGHTER_NUM] = {
    -50.0f,   // Ravo
    -50.0f,   // Solen
    -45.0f,   // Dorak
    -50.0f,   // Tamuron
    -80.0f,   // Vorlash
    -50.0f,   // Lirel
    -95.0f,   // Ondrei
    -50.0f,   // Zhal
    -125.0f,  // Brond
    -60.0f,   // Ikarumi
    -75.0f,   // Nessa
    -110.0f,  // Fenro
    -100.0f,  // Ylvane
};

namespace {

constexpr float kAbaEffectDegToRad = 0.01745328f;
constexpr int kStrikeStartupFrames = 4;  // the guards' frames

int fighterOf(const PL_DATA* pl) { return pl->fighter < FIGHTER_NUM ? pl->fighter : 0; }

}  // namespace

// ---- the programs' frame ---------------------------------------------------------------

bool abaRunning(const PL_DATA* pl) {
    return pl && (pl->action == ACT_ABA || (pl->fighter == FT_TAMURON && pl->action == ACT_THROW1));
}

bool abaEnded(const FA_DATA* fa) { return !abaRunning(fa->owner) || fa->cue == ABA_CUE_RECOVER; }

bool abaGuardA(const FA_DATA* fa) {
    for (int n = 0; n < kStrikeStartupFrames;) {
        if (!abaRunning(fa->owner)) return false;
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) ++n;
    }
    return true;
}

bool abaGuardB(const FA_DATA* fa) {
    for (int n = 0; n < kStrikeStartupFrames; ++n) {
        if (!abaRunning(fa->owner)) return false;
        TSNextProcess(1);
    }
    return true;
}

void abaWaitStopSlow() {
    while (timeStop || (timeSlow & 1)) TSNextProcess(1);
}

void abaWaitStop() {
    while (timeStop) TSNextProcess(1);
}

void abaFlash(PL_DATA* pl) { TSCreateProcess(PROC_ABA_EFFECT, 4096, 0, pl); }

void abaPart(const PL_DATA* pl, int k, float* out) {
    const MT_DATA* mt = pl->motion;
    if (mt && k >= 0 && k < MT_PART_MAX) {
        std::memcpy(out, mt->pos[k], 3 * sizeof(float));
        return;
    }
    out[0] = pl->posX;
    out[1] = pl->posY;
    out[2] = pl->posZ;
}

const float* abaPartMatrix(const PL_DATA* pl, int k) {
    const MT_DATA* mt = pl->motion;
    return mt && k >= 0 && k < MT_PART_MAX ? mt->matrix[k] : nullptr;
}

EFF_WORK* abaSprite(const PL_DATA* pl, const EFFECT_INFO* row, uint32_t flags, const float* pos, float sx, float sy,
                    bool untoward) {
    EFF_WORK* e = effectSet(nullptr, row, pl->side & 1, flags);
    if (!e) return nullptr;
    if (pos) std::memcpy(e->pos, pos, sizeof e->pos);
    e->scaleX = sx;
    e->scaleY = sy;
    if (untoward) e->flags &= ~EFF_TOWARD;
    return e;
}

void abaFade(EFF_WORK* e, int alphaStep, float scaleStep) {
    if (!e) return;
    e->func = timeFadeEffect;
    effSetWorkF(e, 1, scaleStep);
    effSetWorkF(e, 3, 0.0f);
    e->work[4] = uint16_t(int16_t(alphaStep));
}

void abaDelete(EFF_WORK* e) {
    if (e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
}

POLY_WORK* abaQuad(const float* plane, const float* uvs, int texture, int alpha, const float* base,
                   const float* trans, const float* rot, const float (*corner)[3], const uint8_t (*colour)[4]) {
    POLY_WORK* q = SetPolyGT4(plane, uvs, texture, alpha);
    if (!q) return nullptr;
    static constexpr float kOne[3] = {1.0f, 1.0f, 1.0f};
    static constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};
    setPolyMatrix(q, base, trans ? trans : kZero, rot ? rot : kZero, kOne);
    std::memcpy(q->vertex, corner, sizeof q->vertex);
    decideSortPos(q, trans ? trans : kZero, &q->vertex[0][0]);
    q->flags = 0;
    std::memcpy(q->color, colour, sizeof q->color);
    return q;
}

// ---- the strike flash -----------------------------------------------------------------
//
// A bright flash at the strike point, four thin rays spinning out of it and two
// rings growing from it. Its life rises by 64 a step to 256, holds, and after
// the eighth step falls by 64 to 0: it shows for 11 advancing frames, the rays
// growing by 100 a frame and opening to 10 degrees while their apex fades over
// the last three. It stands still through another fighter's time stop (rays
// held on screen) and on the frames slow motion holds; Zhal's runs through his
// own.

namespace {

constexpr int kRays = 4;
constexpr int16_t kLifeStep = 64;
constexpr int16_t kLifeFull = 256;
constexpr int kHoldSteps = 7;                  // the life falls once the step counter passes this
constexpr float kRayGrowth = 100.0f;           // per advancing frame
constexpr float kRaySpreadMax = 10.0f;         // degrees
constexpr int kRingEvery = 4;                  // steps
constexpr float kAbaEffectFlashScale = 1.92f;  // 0.3 x 6.4
constexpr float kRingGrowth = 2.0f;            // per call

struct Flash {
    PL_DATA* owner = nullptr;
    bool zhal = false;
    float offset = 0.0f;       // the owner's camera offset
    int16_t life = 1;          // also the rays' alpha
    int n = 0;                 // advancing steps
    float d = 0.0f;            // ray length
    float a = 0.0f;            // ray spread, degrees
    uint8_t outer[4] = {127, 127, 255, 0};
    uint8_t apex[4] = {255, 255, 255, 255};
    float rot[kRays][3] = {};
    float spin[kRays] = {};
    EFF_WORK* flash = nullptr; // a pool sprite: it removes itself once its alpha is below 0
    uint32_t stepped = 0;      // the frame (tsSysTime + 1) of the last step
};

// The ring follows the flash's place and alpha and grows; it goes with it.
void ringEffFunc(EFF_WORK* r) {
    const auto* f = reinterpret_cast<const EFF_WORK*>(r->work[0]);
    if (!f || !(f->flags & EFF_IN_USE)) {
        deleteDrawList(&r->head);
        return;
    }
    std::memcpy(r->pos, f->pos, sizeof r->pos);
    r->alpha = f->alpha;
    r->scaleX += kRingGrowth;
    r->scaleY += kRingGrowth;
}

// Where the dash attack strikes: between the hands for Ondrei, Nessa and Ylvane,
// between the feet for Fenro, the attack part for the others.
void strikePoint(const PL_DATA* pl, float* p) {
    int a = -1, b = -1;
    switch (pl->fighter) {
    case FT_ONDREI:
    case FT_NESSA:
    case FT_YLVANE: a = 8, b = 11; break;
    case FT_FENRO: a = 14, b = 17; break;
    default: break;
    }
    if (a < 0) {
        abaPart(pl, abaAttackPart(pl), p);
        return;
    }
    float pa[3], pb[3];
    abaPart(pl, a, pa);
    abaPart(pl, b, pb);
    for (int k = 0; k < 3; ++k) p[k] = (pa[k] + pb[k]) * 0.5f;
}

bool advancing(const Flash& w) { return !(timeSlow & 1) || w.zhal; }

void abaEffectSetUp(Flash& w, PL_DATA* pl) {
    w.owner = pl;
    w.zhal = pl->fighter == FT_ZHAL;
    w.offset = ABAEffectCameraOffset[fighterOf(pl)];
    if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[15], 2, EFF_TIME_STOP)) {  // EF016
        std::memset(f->pos, 0, sizeof f->pos);
        f->scaleX = f->scaleY = kAbaEffectFlashScale;
        f->flags &= ~EFF_TOWARD;
        f->rayOffset = w.offset;
        f->func = timeFadeEffect;
        effSetWorkF(f, 1, 0.0f);
        effSetWorkF(f, 3, 0.0f);
        f->work[4] = 0;
        w.flash = f;
    }
    for (int k = 0; k < kRays; ++k) {
        w.rot[k][0] = w.rot[k][1] = 0.0f;
        w.rot[k][2] = float(90 * k + ksRand() % 90);
        const float s = float(4 + (ksRand() & 3));
        w.spin[k] = (k & 1) ? s : -s;
    }
}

// One step; false once the flash is over.
bool step(Flash& w) {
    const bool adv = advancing(w);
    if (adv) {
        if (w.n > kHoldSteps) {
            w.life = int16_t(w.life - kLifeStep);
            w.apex[3] = uint8_t(w.apex[3] - kLifeStep);
        } else {
            w.life = int16_t(w.life + kLifeStep > kLifeFull ? kLifeFull : w.life + kLifeStep);
        }
    }
    float p[3];
    strikePoint(w.owner, p);
    float u[3] = {p[0] - cameraPosition[0], p[1] - cameraPosition[1], p[2] - cameraPosition[2]};
    NgrVect_normal(u);
    const float q[3] = {p[0] + u[0] * w.offset, p[1] + u[1] * w.offset, p[2] + u[2] * w.offset};
    if (w.flash) {
        std::memcpy(w.flash->pos, p, sizeof p);
        w.flash->alpha = int16_t(w.life - 1);
    }
    if (w.life <= 0) return false;
    if (adv) {
        ++w.n;
        w.d += kRayGrowth;
        if (w.a < kRaySpreadMax) w.a += 1.0f;
    }
    static constexpr float kOne[3] = {1.0f, 1.0f, 1.0f};
    const float ca = std::cos(w.a * kAbaEffectDegToRad), sa = std::sin(w.a * kAbaEffectDegToRad);
    for (int k = 0; k < kRays; ++k) {
        if (adv)
            for (float& r : w.rot[k]) r += w.spin[k];
        POLY_WORK* ray = SetPolyGT3(nullptr, nullptr, -1, w.life);
        if (!ray) continue;
        setPolyMatrix(ray, nullptr, q, w.rot[k], kOne);
        const float v[3][3] = {{-w.d, 0.0f, 0.0f}, {-w.d * ca, w.d * sa, 0.0f}, {0.0f, 0.0f, 0.0f}};
        std::memcpy(ray->vertex, v, sizeof v);
        decideSortPos(ray, q, &ray->vertex[0][0]);
        ray->flags = w.zhal ? POLY_ONE_FRAME : 0;
        std::memcpy(ray->color[0], w.outer, 4);
        std::memcpy(ray->color[1], w.outer, 4);
        std::memcpy(ray->color[2], w.apex, 4);
    }
    if (adv && w.n % kRingEvery == 0) {
        const uint32_t flags = w.zhal ? EFF_TIME_STOP | EFF_TIME_SLOW : 0;
        if (EFF_WORK* r = effectSet(nullptr, &commonEffectInfo[14], 2, flags)) {  // EF015
            r->scaleX = r->scaleY = kAbaEffectFlashScale;
            r->flags &= ~EFF_TOWARD;
            r->rayOffset = w.offset;
            if (w.flash) std::memcpy(r->pos, w.flash->pos, sizeof r->pos);
            r->func = ringEffFunc;
            r->work[0] = reinterpret_cast<uintptr_t>(w.flash);
        }
    }
    return true;
}

}  // namespace

void ABAEffectTask(void*) {
    Flash w;
    for (;;) {
        TS_EVENT ev{};
        if (!TSGetEvent(&ev)) {
            TSNextProcess(1);
            // Through another fighter's time stop nothing is taken: the frames'
            // wakes are dropped, and the first frame of running time steps.
            while (timeStop && !w.zhal) {
                TSThrowMyEvent();
                TSNextProcess(1);
            }
            continue;
        }
        if (ev.kind == TS_EV_CREATE && !w.owner) {
            auto* pl = reinterpret_cast<PL_DATA*>(ev.param);
            if (!pl) return;
            abaEffectSetUp(w, pl);
        } else if (ev.kind != TS_EV_WAKE || !w.owner) {
            continue;
        }
        // One step a frame: the wake that comes with the first run does not
        // step again.
        if (w.stepped == tsSysTime + 1) continue;
        w.stepped = tsSysTime + 1;
        if (!step(w)) return;
    }
}
