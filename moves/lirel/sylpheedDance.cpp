// Lirel's sylpheed dance (row 8), her action 53: while her effect timer runs
// the fighter core moves her faster, and the dance shows it: four wind sprites
// close in on her from 800 to 160 (41 frames), circling in vertical planes at
// four heights 96 apart, neighbours turning opposite ways; her model flashes
// part by part; once the timer has run out the sprites spread out again (40
// frames) and vanish. It registers nothing and, past its guard, no hit on her
// ends it.
//
// A cue above 1 while she dances releases four whirlwinds (row 9,
// sylpheedStorm) from the sprites; no action writes that cue yet. A whirlwind
// flies out on a curve for 39 armed frames and shrinks away; one that strikes
// a fighter becomes a column of nine turning sprites that grows, holds and
// spreads apart.
//
// A whirlwind keeps its bearing in its first private word and the dance's slot
// in its second and third (faSlotRef).
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/bodyFlicker.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/lirelMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

enum : int { DANCE_CLOSING = 0, DANCE_DANCING = 1, DANCE_SPREADING = 2, DANCE_RELEASING = 3, DANCE_DONE = 4 };

constexpr int kWinds = 4;
constexpr float kSylpheedDanceFar = 800.0f;
constexpr float kSylpheedDanceNear = 160.0f;
constexpr float kSylpheedDanceStep = 16.0f;
constexpr int kSylpheedDanceTurn = 128;
constexpr int kSoundDance = 40;  // own bank
constexpr float kSylpheedDanceUnit = 0.087890625f;
constexpr float kSylpheedDanceDegToRad = 0.01745329f;
constexpr uint32_t kInvisible = 0x200000;  // her status bit: not shown

// The flicker over her body, for at most 3600 frames.
constexpr auto kDanceLight = moveBodyFlicker(3600);

// The whirlwinds and their caught column.
constexpr float kStormR = 80.0f;
constexpr int kStormArmed = 40;       // registers while its counter is below this
constexpr int kStormTurn = -50;
constexpr int kStormSpeed = 40;
constexpr int kStormSpeedMax = 60;
constexpr int kColumn = 9;
constexpr int kColumnTurn = 763;
constexpr int kColumnHold = 10;
constexpr int kColumnSpread = 20;

}  // namespace

void sylpheedDance(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const int side = pl->side & 1;
    fa->rotY = pl->rotY & 4095;
    float R = kSylpheedDanceFar;
    int phase = DANCE_CLOSING;
    if (!faWaitingGuard(fa, 4)) return;
    plSound(pl, kSoundDance, 0);
    EFF_WORK wind[kWinds] = {};
    EFF_WORK* own[kWinds];
    for (int i = 0; i < kWinds; ++i) {
        own[i] = &wind[i];
        if (effectSet(&wind[i], &lirelEffectInfo[10], side, 0)) {
            wind[i].scaleX = wind[i].scaleY = 1.28f;
            wind[i].flags &= ~EFF_TOWARD;
        }
    }
    bool light = false;
    int lastAngle[kWinds] = {};
    auto lightOff = [&] {
        if (light && pl->motion) MTFinLightAnim(pl->motion);
        light = false;
    };
    auto release = [&] {
        for (int i = 0; i < kWinds; ++i) {
            FA_DATA* s = faStartChild(fa, MV_SYLPHEED_STORM, 1024, wind[i].pos[0], wind[i].pos[1]);
            if (!s) continue;
            s->posZ = wind[i].pos[2];
            s->priv[0] = (lastAngle[i] + i * 1024) & 4095;
            faSlotRefSet(s, 1, fa);
        }
    };

    for (int counter = 0;; ++counter) {
        if (faMovingFrame()) {
            bool over = false;
            switch (phase) {
            case DANCE_CLOSING:
                if (R > kSylpheedDanceNear) {
                    R -= kSylpheedDanceStep;
                } else {
                    R = kSylpheedDanceNear;
                    phase = DANCE_DANCING;
                    if (pl->motion) light = MTSetLightAnim(pl->motion, kDanceLight.data(), side) != 0;
                }
                break;
            case DANCE_DANCING:
                if (fa->cue > 1) phase = DANCE_RELEASING;
                break;
            case DANCE_SPREADING:
                if (R < kSylpheedDanceFar)
                    R += kSylpheedDanceStep;
                else
                    over = true;
                break;
            case DANCE_RELEASING:
                lightOff();
                release();
                phase = DANCE_DONE;
                break;
            default: over = true; break;
            }
            if (over) break;
            fa->rotY = uint16_t((fa->rotY + kSylpheedDanceTurn) & 4095);
        }
        // The winds circle her in vertical planes, following her every frame.
        for (int i = 0; i < kWinds; ++i) {
            const int angle = ((i % 2 == 0 ? fa->rotY : (4096 - fa->rotY) & 4095) + i * 1024) & 4095;
            lastAngle[i] = angle;
            const float a = (180.0f - float(angle) * kSylpheedDanceUnit) * kSylpheedDanceDegToRad;
            wind[i].pos[0] = pl->posX + std::cos(a) * R;
            wind[i].pos[1] = pl->posY - 192.0f + float(i) * 96.0f;
            wind[i].pos[2] = pl->posZ + std::sin(a) * R;
            if (pl->status & kInvisible)
                wind[i].flags |= EFF_HIDDEN;
            else
                wind[i].flags &= ~EFF_HIDDEN;
        }
        fa->posX = wind[kWinds - 1].pos[0], fa->posY = wind[kWinds - 1].pos[1], fa->posZ = wind[kWinds - 1].pos[2];
        TSNextProcess(1);
        if (pl->effectTimer < 1 && phase < DANCE_RELEASING) {
            lightOff();
            phase = DANCE_SPREADING;
        }
    }
    lightOff();
    faReleaseOwn(own, kWinds);
}

void sylpheedStorm(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const int side = pl->side & 1;
    float size = 0.2f;
    EFF_WORK sprite{};
    EFF_WORK* own1[] = {&sprite};
    if (effectSet(&sprite, &lirelEffectInfo[10], side, EFF_TIME_STOP | EFF_TIME_SLOW)) {
        sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY, sprite.pos[2] = fa->posZ;
        sprite.scaleX = sprite.scaleY = size * 6.4f;
    }
    int speed = kStormSpeed;
    fa->rotY = 1024;
    bool caught = false;
    for (int counter = 1;; ++counter) {
        const bool armed = counter < kStormArmed;
        if (armed) faRegister2(fa, kStormR, kStormR, uint16_t(fa->rotY & 0xfff));
        fa->priv[0] = (fa->priv[0] + kStormTurn) & 4095;
        speed = std::min(speed + 1, kStormSpeedMax);
        float dx, dy;
        faDirection(uint16_t(fa->priv[0]), &dx, &dy);
        fa->posX += float(speed) * dx, fa->posY += float(speed) * dy;
        if (armed && fa->attackId >= 0) faAddCircle(fa, fa->posX, fa->posY, kStormR);
        sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY;
        TSNextProcess(1);
        if (armed) {
            const FA_READ met = faRead(fa);
            const DAMAGE_INFO* d = met.clash ? getDamInfo(fa->targetId) : nullptr;
            const auto* by = d ? static_cast<const FA_DATA*>(d->attacker) : nullptr;
            if (by && by->cls > 1) break;
            if (met.strike) {
                caught = true;
                break;
            }
        }
        if (!armed) {
            size -= 0.05f;
            sprite.scaleX = sprite.scaleY = std::max(size, 0.0f) * 6.4f;
            if (size < 0.0f) break;
        }
    }
    faUnregister(fa);
    faReleaseOwn(own1, 1);
    if (!caught) return;

    // The caught column: nine sprites turning round the point, growing, holding
    // and spreading apart.
    EFF_WORK column[kColumn] = {};
    EFF_WORK* own[kColumn];
    for (int k = 0; k < kColumn; ++k) {
        own[k] = &column[k];
        if (effectSet(&column[k], &lirelEffectInfo[10], side, EFF_TIME_STOP | EFF_TIME_SLOW)) {
            column[k].scaleX = 2.56f;
            column[k].scaleY = 1.28f;
        }
    }
    const float cx = fa->posX, cy = fa->posY, cz = fa->posZ;
    float grow = 0.0f, h = 0.0f;
    int hold = 0;
    float radius[kColumn];
    for (int k = 0; k < kColumn; ++k) radius[k] = float(k);
    int turn = 0;
    for (;;) {
        if (grow < 0.2f) {
            grow = std::min(grow + 0.01f, 0.2f);
            h += 0.15f;
        } else if (hold < kColumnHold) {
            ++hold;
        } else {
            bool past = false;
            for (float& r : radius) {
                r += 1.0f;
                past = past || r > float(kColumnSpread);
            }
            if (past) break;
        }
        turn = (turn + kColumnTurn) & 4095;
        for (int k = 0; k < kColumn; ++k) {
            const int angle = (k % 2 == 0 ? turn : 4096 - turn) & 4095;
            float dx, dy;
            faDirection(uint16_t(angle), &dx, &dy);
            column[k].pos[0] = cx + dx * radius[k] * 32.0f;
            column[k].pos[1] = cy + dy * radius[k] * 32.0f;
            column[k].pos[2] = cz - float(k) * h * 32.0f;
            column[k].scaleX = (0.4f + 0.1f * float(k)) * 6.4f;
            column[k].scaleY = grow * 6.4f;
        }
        TSNextProcess(1);
    }
    faReleaseOwn(own, kColumn);
}
