// Fenro's hydro blade (row 71): on his cue a splash bursts at his feet, twelve
// water blades whirl outward round him in a widening, fading ring (turning
// 1/32 of a turn, widening by 40 and fading by 8 a counted frame, 32 counted
// frames in all), two sprays a frame are flung off at a slant and two water
// clouds stream out. On counted frames 11 to 24 a circle of radius 1000 round
// him strikes the opponent; a hit on a fighter leaves the shots-only mask on
// for the next three armed frames (so at most four hits, four frames apart)
// and the first paints water (damageWater). Once he is hit, the whirl strikes
// no more but plays out.
//
// Private words: priv[3] the preset attack mask while the whirl runs.
//
// After its guard it waits for its cue as long as it takes, ending only on a
// hit on him; the slot's position follows him every counted frame whether or
// not a cloud was made, so a whirl without clouds still strikes where he is.
#include <cstdint>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

const uint8_t waterColor[2][4] = {{0, 0, 255, 255}, {0, 255, 255, 255}};

namespace {

constexpr int kHbladeBlades = 12;
constexpr float kHbladeReach = 1000.0f;
constexpr int kSoundWhirl = 44;  // own bank
constexpr float kHbladeUnit = 0.087890625f;

uint32_t hbladeShotsOnly(int side) { return side ? 0x54014u : 0xa8028u; }

void polar(float x, float y, float units, float r, float* out) {
    float dx, dy;
    faDirection(uint16_t(int(units) & 0xfff), &dx, &dy);
    out[0] = x + dx * r;
    out[1] = y + dy * r;
    out[2] = 0.0f;
}

}  // namespace

void hydroBlade(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 4)) return;
    while (fa->cue == 0) {
        TSNextProcess(1);
        if (faOwnerHit(fa)) return;
    }

    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = 0.0f;
    const float at[3] = {pl->posX, pl->posY, pl->posZ};
    EFF_WORK splash{};
    if (effectSet(&splash, &fenroEffectInfo[2], side, 0)) {
        splash.flags &= ~EFF_TOWARD;
        for (int k = 0; k < 3; ++k) splash.pos[k] = at[k];
        splash.scaleX = splash.scaleY = 6.4f;
    }
    DOTS* clouds[2] = {nullptr, nullptr};
    uint8_t done[2] = {0, 0};
    {
        const float rot[3] = {0.0f, 0.0f, 0.0f};
        for (int b = 0; b < 2; ++b)
            clouds[b] = setDots(at, nullptr, 400.0f, 1400.0f, rot, 91.0f, -60.0f, waterColor[b], 10);
    }
    EFF_WORK blades[kHbladeBlades]{};
    for (EFF_WORK& e : blades)
        if (effectSet(&e, &fenroEffectInfo[3], side, EFF_AWAY)) {
            e.flags &= ~EFF_TOWARD;
            for (int k = 0; k < 3; ++k) e.pos[k] = at[k];
            e.scaleX = e.scaleY = 3.84f;
        }
    int counter = 0;
    bool ownerHit = false;
    int painted = 0, restore = 0;
    int ringAngle = 0, sprayAngle = 0;
    int16_t ringAlpha = 256, ringRadius = 100;
    fa->priv[3] = int32_t(fa->attackMask);
    plSound(pl, kSoundWhirl, 0);

    while (ringAlpha > 0) {
        if (timeStop || (timeSlow & 1)) {
            fa->targetId = fa->attackId = -1;
            TSNextProcess(1);
            if (pl->status & PL_ST_BEING_HIT) ownerHit = true;
            continue;
        }
        ringAngle = (ringAngle + 0x80) & 0xfff;
        ringRadius = int16_t(ringRadius + 40);
        ringAlpha = int16_t(ringAlpha > 8 ? ringAlpha - 8 : 0);
        fa->posX = pl->posX;
        fa->posY = pl->posY;
        fa->posZ = 0.0f;
        faDotsForget(clouds, 2);
        for (DOTS* d : clouds) {
            if (!d) continue;
            d->pos[0] = fa->posX;
            d->pos[1] = fa->posY;
            d->pos[2] = 0.0f;
            d->rot[2] += 5.0f;
            if (d->rot[2] > 360.0f) d->rot[2] -= 360.0f;
        }
        for (int k = 0; k < kHbladeBlades; ++k) {
            EFF_WORK& e = blades[k];
            if (!(e.flags & EFF_IN_USE)) continue;
            polar(fa->posX, fa->posY, float(ringAngle + 341 * k), float(ringRadius), e.pos);
            e.alpha = ringAlpha;
            e.rot = float((ringAngle - 0x600 + 341 * k) & 0xfff) * kHbladeUnit;
        }
        for (int n = 0; n < 2; ++n) {
            if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[13], side, 0)) {
                e->flags &= ~EFF_TOWARD;
                polar(fa->posX, fa->posY, float(sprayAngle), 400.0f, e->pos);
                e->scaleX = e->scaleY = 1.92f;
                e->alpha = 192;
                effSetWorkF(e, 1, float((sprayAngle - 0x300) & 0xfff) * kHbladeUnit);
                effSetWorkF(e, 2, 120.0f);
                effSetWorkF(e, 3, 0.0f);
                e->work[4] = 0;
                e->func = rollMoveEffect;
            }
            sprayAngle = (sprayAngle - 0x300) & 0xfff;
        }
        if (counter > 10 && counter < 25 && !ownerHit) {
            fa->threat = FA_THREAT_OBJECT;
            const PL_DATA* opp = pl->opponent;
            if (opp) fa->rotY = faDirectionTo(fa, opp->posX, opp->posY);
            faRegister2(fa, kHbladeReach, kHbladeReach, fa->rotY);
            TSNextProcess(1);
            if (pl->status & PL_ST_BEING_HIT) ownerHit = true;
            const FA_READ r = faRead(fa);
            if (r.strike) {
                restore = 4;
                if (!painted++) damageWater(pl);
                fa->attackMask = hbladeShotsOnly(side);
            }
            if (restore > 0 && --restore == 0) fa->attackMask = uint32_t(fa->priv[3]);
        } else {
            fa->threat = FA_THREAT_NONE;
            fa->targetId = fa->attackId = -1;
            TSNextProcess(1);
            if (pl->status & PL_ST_BEING_HIT) ownerHit = true;
        }
        ++counter;
    }
    fa->threat = FA_THREAT_NONE;
    fa->targetId = fa->attackId = -1;
    fa->radius = -1.0f;
    fa->attackMask = uint32_t(fa->priv[3]);
    EFF_WORK* own[kHbladeBlades + 1];
    for (int k = 0; k < kHbladeBlades; ++k) own[k] = &blades[k];
    own[kHbladeBlades] = &splash;
    // The blades go at once; the splash ends by its own animation.
    faReleaseOwn(own, kHbladeBlades);
    eraseDot(clouds, done, 2);
    faWaitUnlinked(own, kHbladeBlades + 1);
}
