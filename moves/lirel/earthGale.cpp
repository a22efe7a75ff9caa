// Lirel's earth gale (rows 118 and 119), her actions 55 to 57: for up to 300
// frames a wind blows across the arena along her facing. The wind does no
// damage; it pushes the opponent (the fighter core asks checkEarthGaleArea
// each frame and adds 4 a frame along the wind), from her cue 1 on. The
// corridor runs through the arena's centre from 8000 behind it to 4000 ahead
// of it along her facing, 2500 to each side. Hand puffs, wind and leaf sprites
// show the flow; up to 22 pieces of debris (row 119: stones, a branch, a plank,
// grass, a roof tile of her effect-model set) fly along the corridor, strike
// what they meet and bounce away at 100 when struck. The wind's sound (46)
// runs until the gale ends.
//
// The gale's private words: 0 set once the hand puffs run, 1 its state
// (GALE_*). A debris piece keeps the gale in its first two (faSlotRef).
//
// Unlike the common move frame: one gale per player (a second returns at once);
// a leaf keeps its player's side in its record for its fading test (its fourth
// owner word, as the wind sprites); a debris piece that never comes within 6000
// of the arena's centre ends after kDebrisMax frames.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/lirelMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsense.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

EARTH_GALE_WORK earthGaleWork[2];

namespace {

enum : int32_t { GALE_WAITING = 0, GALE_BLOWING = 1, GALE_ENDING = 2 };

constexpr float kEarthGaleBehind = 8000.0f;
constexpr float kEarthGaleAhead = 4000.0f;
constexpr float kEarthGaleHalfWidth = 2500.0f;
constexpr int32_t kHalfWidth2 = 6250000;  // kEarthGaleHalfWidth squared
constexpr int kEarthGaleLife = 300;
constexpr int kPuffs = 6;
constexpr int kDebrisUntil = 66;          // debris starts while the counter is below this
constexpr int kEarthGaleSoundStart = 44;  // own bank
constexpr int kEarthGaleSoundWind = 46;   // the wind's loop, stopped at the end
constexpr float kEarthGaleUnit = 0.087890625f;

// The debris: its effect-model item, scale and link flag by kind, its top
// speed by a second draw.
constexpr int gomiNumber[8] = {1, 2, 3, 4, 5, 7, 8, 9};
constexpr float gomiScale[8] = {3, 2, 1, 2, 3, 3, 2, 2};
constexpr uint32_t gomiFlag[8] = {EM_NO_SHADING, 0, 0, 0, 0, 0, 0, 0};
constexpr float gomiSpeed[5] = {120, 110, 140, 130, 150};
constexpr float kDebrisAcc = 40.0f;
constexpr float kBounce = 100.0f;
constexpr float kArena = 6000.0f;
constexpr int kDebrisMax = 600;

bool earthGaleSlowed() { return (timeSlow & 1) != 0; }

void alongDir(int d, float len, float* x, float* y) {
    float dx, dy;
    faDirection(uint16_t(d & 4095), &dx, &dy);
    *x = len * dx;
    *y = len * dy;
}

// The drift, lifetime and fade the wind sprites and leaves share: the fade
// follows the gale of the side in owner word `sideWord`. False once deleted.
bool galeDrift(EFF_WORK* e, int sideWord) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    const int side = int(effWorkF(e, sideWord)) & 1;
    if (earthGaleWork[side].earthGaleCtrlFlag == 0) {
        e->alpha = int16_t(e->alpha - 4);
        if (e->alpha < 0) {
            deleteDrawList(&e->head);
            return false;
        }
    }
    const float life = effWorkF(e, 4) - 1.0f;
    effSetWorkF(e, 4, life);
    if (life < 0.0f) {
        deleteDrawList(&e->head);
        return false;
    }
    return true;
}

}  // namespace

uint16_t checkEarthGaleArea(PL_DATA* pl) {
    const PL_DATA* opp = pl ? pl->opponent : nullptr;
    if (!opp) return 0xffff;
    const EARTH_GALE_WORK& w = earthGaleWork[opp->side & 1];
    if (!w.earthGaleCtrlFlag || !w.earthGaleCheckFlag) return 0xffff;
    const float p1[2] = {w.earthGalePos1[0], w.earthGalePos1[1]};
    const float dx = (w.earthGalePos2[0] - p1[0]) / 4.0f, dy = (w.earthGalePos2[1] - p1[1]) / 4.0f;
    const float at[2] = {pl->posX, pl->posY};
    const int32_t t = calcCrossPos(p1, at, dx, dy);
    if (t < 0 || t > 1024) return 0xffff;
    const float q[2] = {p1[0] + float(t) * dx / 256.0f, p1[1] + float(t) * dy / 256.0f};
    return getDist2(q, at) < kHalfWidth2 ? w.direction : uint16_t(0xffff);
}

// A wind sprite: owner words 1 and 2 its velocity, 3 its side, 4 its lifetime.
void earthGaleEffect(EFF_WORK* e) { galeDrift(e, 3); }

// A leaf: as a wind sprite, its side in owner word 3, spinning a degree a frame
// (its angle in owner word 0).
void earthGaleEffect2(EFF_WORK* e) {
    if (!galeDrift(e, 3)) return;
    float spin = effWorkF(e, 0) + 1.0f;
    if (spin > 360.0f) spin -= 360.0f;
    effSetWorkF(e, 0, spin);
    e->rot = spin;
}

void earthGale(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    EARTH_GALE_WORK& w = earthGaleWork[side];
    if (w.earthGaleCtrlFlag) return;
    w.earthGaleCtrlFlag = 1;
    w.earthGaleCheckFlag = 0;
    faSetUp(fa);
    fa->rotY = pl->rotY & 4095;
    w.direction = fa->rotY;
    fa->priv[0] = fa->priv[1] = 0;
    alongDir(fa->rotY + 2048, kEarthGaleBehind, &w.earthGalePos1[0], &w.earthGalePos1[1]);
    alongDir(fa->rotY, kEarthGaleAhead, &w.earthGalePos2[0], &w.earthGalePos2[1]);
    w.earthGalePos1[2] = w.earthGalePos2[2] = 0.0f;
    int counter = 0, puffs = 0;
    int lastCue = 0xffff;
    bool windOn = false;

    while (fa->priv[1] != GALE_ENDING) {
        if (timeStop) {
            TSNextProcess(1);
            continue;
        }
        if (!earthGaleSlowed()) {
            if (fa->cue != lastCue) {
                if (fa->cue == 0) {
                    fa->priv[0] = fa->priv[1] = 0;
                } else if (fa->cue == 1) {
                    plSound(pl, kEarthGaleSoundStart, 0);
                    fa->priv[1] = GALE_BLOWING;
                    fa->priv[0] = 1;
                    w.earthGaleCheckFlag = 1;
                    plSound(pl, kEarthGaleSoundWind, 0);
                    windOn = true;
                }
            }
            if (fa->priv[0] == 1 && counter % 2 == 0 && puffs < kPuffs) {
                if (EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[6], side, 0)) {
                    faAttackPartPosition(pl, e->pos);
                    e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 2.56f;
                    e->frame = 13;
                    float vx, vy;
                    alongDir(fa->rotY - 768 + 256 * puffs, 120.0f, &vx, &vy);
                    effSetWorkF(e, 1, vx);
                    effSetWorkF(e, 2, vy);
                    effSetWorkF(e, 3, 0.0f);
                    e->work[4] = 0x5010;
                    e->func = moveAppearEffect;
                }
                ++puffs;
            }
            if (fa->priv[1] == GALE_WAITING) {
                if ((counter < 4 && pl->action < ACT_SPECIAL1) || (pl->status & PL_ST_BEING_HIT))
                    fa->priv[1] = GALE_ENDING;
            } else if (fa->priv[1] == GALE_BLOWING) {
                if (counter % 15 == 0)
                    if (EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[7], side, 0)) {
                        e->pos[0] = w.earthGalePos1[0], e->pos[1] = w.earthGalePos1[1], e->pos[2] = 0.0f;
                        e->scaleX = 12.8f;
                        e->scaleY = 9.6f;
                        float vx, vy;
                        alongDir(fa->rotY + ksRand() * 256 / 32768 - 128, 120.0f, &vx, &vy);
                        effSetWorkF(e, 1, vx);
                        effSetWorkF(e, 2, vy);
                        effSetWorkF(e, 3, float(side));
                        effSetWorkF(e, 4, 100.0f);
                        e->func = earthGaleEffect;
                        e->flags = (e->flags & ~EFF_TOWARD) | EFF_AWAY;
                        e->rot = float(fa->rotY) * kEarthGaleUnit;
                        e->alpha = 64;
                    }
                if (counter < kDebrisUntil && counter % 3 == 0) {
                    float x, y;
                    alongDir(ksRand() / 8, kEarthGaleHalfWidth, &x, &y);
                    if (FA_DATA* b = faStartChild(fa, MV_EARTH_GALE2, fa->rotY, w.earthGalePos1[0] + x,
                                                  w.earthGalePos1[1] + y)) {
                        faSlotRefSet(b, 0, fa);
                        b->posZ = 0.0f;
                    }
                }
                if (counter % 17 == 0) {
                    const int r = ksRand() / 8;
                    const float speed = 120.0f + 10.0f * float(ksRand() * 5 / 32768);
                    if (EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[21], side, 0)) {
                        float x, y;
                        alongDir(r, kEarthGaleHalfWidth, &x, &y);
                        e->pos[0] = w.earthGalePos1[0] + x, e->pos[1] = w.earthGalePos1[1] + y, e->pos[2] = 0.0f;
                        e->scaleX = e->scaleY = 1.92f;
                        float vx, vy;
                        alongDir(fa->rotY, speed, &vx, &vy);
                        effSetWorkF(e, 0, float(r) * kEarthGaleUnit);
                        effSetWorkF(e, 1, vx);
                        effSetWorkF(e, 2, vy);
                        effSetWorkF(e, 3, float(side));
                        effSetWorkF(e, 4, 100.0f);
                        e->func = earthGaleEffect2;
                        e->flags = (e->flags & ~EFF_TOWARD) | EFF_AWAY;
                    }
                }
            }
            ++counter;
            lastCue = fa->cue;
        }
        TSNextProcess(1);
        if (counter > kEarthGaleLife || playFlag != 1) fa->priv[1] = GALE_ENDING;
    }
    if (windOn) plSoundOff(pl, kEarthGaleSoundWind);
    w.earthGaleCheckFlag = 0;
    w.earthGaleCtrlFlag = 0;
}

void earthGale2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const int t = ksRand() * 8 / 32768;
    EM_ITEM* model = pl->effectModels ? EMBasicSet(pl->effectModels, gomiNumber[t], EM_OWN_XYZ | EM_OPAQUE) : nullptr;
    if (!model) return;
    model->trans[0] = fa->posX, model->trans[1] = fa->posY, model->trans[2] = 0.0f;
    for (float& s : model->scale) s = gomiScale[t];
    fa->radius = 60.0f * gomiScale[t];
    const float top = gomiSpeed[ksRand() * 5 / 32768];
    EMLinkPart(model, gomiFlag[t]);
    for (float& r : model->rot) r = float(ksRand() * 360 / 32768);
    float ax, ay;
    alongDir(fa->rotY, kDebrisAcc, &ax, &ay);
    fa->velX = fa->velY = 0.0f;
    fa->threat = FA_THREAT_SHOT;
    bool armed = true, inside = false;
    const float r = fa->radius;

    // Thrown back at 100 along the direction from (x, y) to the piece.
    auto bounce = [&](float x, float y) {
        alongDir(vecAcchi2Kocchi(x, y, fa->posX, fa->posY), kBounce, &fa->velX, &fa->velY);
        armed = false;
        faUnregister(fa);
        fa->threat = FA_THREAT_SHOT;
        fa->radius = r;
    };
    for (int frames = 0; frames < kDebrisMax; ++frames) {
        if (timeStop) {
            TSNextProcess(1);
            continue;
        }
        if (!earthGaleSlowed()) {
            fa->velX += ax, fa->velY += ay;
            const float len = std::hypot(fa->velX, fa->velY);
            if (len > top) {
                fa->velX *= top / len;
                fa->velY *= top / len;
            }
            fa->posX += fa->velX, fa->posY += fa->velY;
            model->trans[0] = fa->posX, model->trans[1] = fa->posY;
            if (getDistance2D(0.0f, 0.0f, fa->posX, fa->posY) <= kArena)
                inside = true;
            else if (inside)
                break;
        }
        if (armed) {
            faRegister2(fa, r, r, uint16_t(fa->rotY & 0xfff));
            fa->radius = r;
            TSNextProcess(1);
            const FA_READ met = faRead(fa);
            if (met.clash) {
                const DAMAGE_INFO* d = getDamInfo(fa->targetId);
                const auto* by = d ? static_cast<const FA_DATA*>(d->attacker) : nullptr;
                bounce(by ? by->posX : fa->posX - ax, by ? by->posY : fa->posY - ay);
            } else if (met.struck) {
                bounce(met.struck->posX, met.struck->posY);
            }
        } else {
            TSNextProcess(1);
        }
    }
    faUnregister(fa);
    fa->threat = FA_THREAT_NONE;
    EMFree(model);
}
