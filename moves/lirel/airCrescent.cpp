// Lirel's air crescent (row 1): while her arm winds up, sparks spiral into her
// hand; on the release a wind blade leaves the hand on a circular arc that
// starts at the hand and passes through the aim point, curving one way (cue 2,
// her action 50) or the other (cue 3, action 51), with a fading ribbon behind
// it and a short trail of sprites following the hand through the swing. The
// blade hits once, fighter or shot, and fades in eight steps; during its first
// six armed frames it meets shots but not the opponent's body.
//
// The slot's first private word counts the live sparks (their callback lowers
// it), the second is the hand part (HAND_*), the third the blade (BLADE_*).
//
// Unlike the common move frame: the frame counter rises on every running frame
// (the sparks come on its counts 0, 3, 6 and 9 only).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Fblast.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/lirel/airBlade.h"
#include "moves/lirel/lirelMoves.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

enum : int32_t { HAND_WINDING = 0, HAND_TRAIL = 1, HAND_FADING = 2, HAND_SPARKS = 3, HAND_DONE = 4 };
enum : int32_t {
    BLADE_WAIT = 0,
    BLADE_ONE_WAY = 1,    // a cue-2 arc
    BLADE_OTHER_WAY = 2,  // a cue-3 arc
    BLADE_FADE_ONE = 3,
    BLADE_FADE_OTHER = 4,
    BLADE_GONE = 5,
};

constexpr int kAirCrescentPoints = 13;  // the ribbon's history
constexpr int kAirCrescentTrail = 4;    // elements of the hand trail
constexpr float kAirCrescentRadius = 90.0f;
constexpr float kHalfBlade = 192.0f;
constexpr float kAirCrescentTip = 158.4f;
constexpr float kAirCrescentAhead = 3000.0f;  // the aim without a target in view
constexpr float kMinHalfChord = 500.0f;
constexpr int kAirCrescentSoundBlade = 37;  // own bank
constexpr int kAirCrescentFadeSteps = 8;
constexpr int kSparkLife = 16;  // the longest wait for the last spark
constexpr float kAirCrescentUnit = 0.087890625f;  // degrees per 4096th of a turn
constexpr float kAirCrescentDegToRad = 0.01745329f;
// The first armed frames strike only the opponent's shots, discs, clouds and
// objects, not his body, quick dash or dash attack.
constexpr uint32_t kShotsOnly[2] = {0xa8028, 0x54014};

void airCrescentUnitOf(float degrees, float* x, float* y) {
    *x = std::cos(degrees * kAirCrescentDegToRad);
    *y = std::sin(degrees * kAirCrescentDegToRad);
}

void airCrescentDeleteOwn(EFF_WORK* e) {
    if ((e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
}

// One air crescent: the wind-up at her hand (glow and sparks, then a hand
// trail) and the blade that sweeps an arc through the aim and fades.
struct AirCrescent {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int32_t& sparks;
    int32_t& hand;
    int32_t& blade;
    int fade = 0;
    uint32_t savedMask = 0;
    float Tx = 0.0f, Ty = 0.0f;            // the aim
    float Cx = 0.0f, Cy = 0.0f, R = 0.0f;  // the arc
    float phi = 0.0f, omega = 0.0f, sweep = 0.0f;
    float headingOffset = 0.0f;
    float railA[kAirCrescentPoints * 3] = {}, railB[kAirCrescentPoints * 3] = {};
    int16_t cut = kAirCrescentPoints - 1;
    float A[3] = {}, B[3] = {}, tip[3] = {};
    int sparkBase = 0;
    int maskCount = 0;
    bool ownerHit = false, done = false;
    int counter = 0;
    int sparkWait = 0;
    EFF_WORK glow{}, sprite{};
    TAILS trail[kAirCrescentTrail] = {};
    EFF_WORK* own[2 + kAirCrescentTrail] = {&glow, &sprite};

    AirCrescent(FA_DATA* f, PL_DATA* p)
        : fa(f), pl(p), side(p->side & 1), sparks(f->priv[0]), hand(f->priv[1]), blade(f->priv[2]) {
        for (int i = 0; i < kAirCrescentTrail; ++i) own[2 + i] = &trail[i].sprite;
    }
    AirCrescent(const AirCrescent&) = delete;
    AirCrescent& operator=(const AirCrescent&) = delete;

    // d: the opponent's bearing from her facing, signed.
    int16_t bearing() const {
        const PL_DATA* opp = pl->opponent;
        if (!opp) return int16_t(0);
        return int16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) - int(pl->rotY));
    }
    void toOpponent() {
        const PL_DATA* opp = pl->opponent;
        float h[3];
        faAttackPartPosition(pl, h);
        Tx = (opp ? opp->posX : h[0]) - h[0];
        Ty = (opp ? opp->posY : h[1]) - h[1];
    }
    // The blade's ends and tip from its position and heading.
    void place(bool withTip) {
        fa->rotY = uint16_t(int((phi + headingOffset) / kAirCrescentUnit) & 0xfff);
        float x, y;
        airCrescentUnitOf(180.0f - float((fa->rotY + 1024) & 4095) * kAirCrescentUnit, &x, &y);
        A[0] = fa->posX + kHalfBlade * x, A[1] = fa->posY + kHalfBlade * y, A[2] = 0.0f;
        B[0] = fa->posX - kHalfBlade * x, B[1] = fa->posY - kHalfBlade * y, B[2] = 0.0f;
        if (withTip) {
            airCrescentUnitOf(180.0f - float(fa->rotY) * kAirCrescentUnit, &x, &y);
            tip[0] = fa->posX + kAirCrescentTip * x, tip[1] = fa->posY + kAirCrescentTip * y, tip[2] = 0.0f;
        }
    }

    // Cue 2 or 3: the blade leaves her hand on an arc through the aim, one
    // way or the other; the aim is the opponent unless he stands in line.
    void launch(int cue) {
        blade = cue - 1;
        float h[3];
        faAttackPartPosition(pl, h);
        if (effectSet(&sprite, &lirelEffectInfo[0], side, 0x800 | EFF_TOWARD)) {
            std::memcpy(sprite.pos, h, sizeof sprite.pos);
            sprite.scaleX = sprite.scaleY = 3.2f;
            sprite.offsetX = 18.0f;
        }
        const int d = bearing();
        const float s = cue == 2 ? -1.0f : 1.0f;
        headingOffset = cue == 2 ? 0.0f : 180.0f;
        const bool inLine = cue == 2 ? (d >= -256 && d <= 64) : (d >= -64 && d <= 256);
        if (!inLine) toOpponent();
        float L = std::sqrt(Tx * Tx + Ty * Ty) / 2.0f;
        if (L < kMinHalfChord) L = kMinHalfChord;
        R = std::sqrt(L * L + (0.3f * L) * (0.3f * L));
        const float thetaT = calcDir2D(Tx, Ty);
        const float beta = calcDir2D(L, 0.3f * L);
        float theta = thetaT + s * (90.0f - beta);
        if (theta < 0.0f) theta += 360.0f;
        if (theta > 360.0f) theta -= 360.0f;
        Cx = h[0] + R * std::sin(theta * kAirCrescentDegToRad);
        Cy = h[1] + R * std::cos(theta * kAirCrescentDegToRad);
        omega = 2.0f * beta / (L / 30.0f);
        phi = theta + 180.0f;
        if (phi > 360.0f) phi -= 360.0f;
        sweep = 2.0f * beta + 50.0f;
        maskCount = 5;
        fa->posX = Cx + R * std::sin(phi * kAirCrescentDegToRad);
        fa->posY = Cy + R * std::cos(phi * kAirCrescentDegToRad);
        fa->posZ = 0.0f;
        fa->threat = FA_THREAT_CLOSE;
        plSound(pl, kAirCrescentSoundBlade, 0);
        cut = kAirCrescentPoints - 1;
        place(false);
        airBladeInit(A, B, kAirCrescentPoints, railA, railB);
    }

    // A new cue: 0 winds up (a glow at her hand, the aim taken), 2 and 3
    // trail the hand and launch the blade, 4 fades the trail.
    void onCue(int cue) {
        switch (cue) {
        case 0: {
            hand = HAND_WINDING;
            sparkBase = pl->rotY;
            if (effectSet(&glow, &lirelEffectInfo[6], side, EFF_TOWARD)) {
                faAttackPartPosition(pl, glow.pos);
                glow.scaleX = glow.scaleY = 0.64f;
            }
            blade = BLADE_WAIT;
            const int d = bearing();
            if (autoRotateFlag && d >= -1024 && d <= 1024) {
                toOpponent();
            } else {
                float x, y;
                airCrescentUnitOf(180.0f - float(pl->rotY) * kAirCrescentUnit, &x, &y);
                Tx = kAirCrescentAhead * x, Ty = kAirCrescentAhead * y;
            }
            break;
        }
        case 2:
        case 3: {
            hand = HAND_TRAIL;
            airCrescentDeleteOwn(&glow);
            float h[3];
            faAttackPartPosition(pl, h);
            tailsInit(kAirCrescentTrail, trail, h, 0.0f, 0.0f, uint16_t(side), &lirelEffectInfo[6], 0.24f, 0.9f, 64, 1,
                      pl->rotY);
            for (TAILS& t : trail) {
                t.sprite.flags &= ~EFF_AWAY;
                t.sprite.frame = 12;
            }
            if (blade == BLADE_WAIT) launch(cue);
            break;
        }
        case 4: hand = HAND_FADING; break;
        default: break;
        }
    }

    // A moving frame at her hand: the glow and sparks, the trail, its fade.
    void handFrame() {
        float h[3];
        faAttackPartPosition(pl, h);
        switch (hand) {
        case HAND_WINDING:
            fa->posX = h[0], fa->posY = h[1], fa->posZ = h[2];
            std::memcpy(glow.pos, h, sizeof glow.pos);
            if (counter == 0 || counter == 3 || counter == 6 || counter == 9)
                sparks += airWindUpSparks(fa, side, sparkBase);
            break;
        case HAND_TRAIL: tailsMain(kAirCrescentTrail, trail, h, 1.0f, 1, 0); break;
        case HAND_FADING:
            if (tailsEndAlpha(trail, 16, kAirCrescentTrail, 1) >= kAirCrescentTrail) {
                for (TAILS& t : trail) airCrescentDeleteOwn(&t.sprite);
                hand = HAND_DONE;
                done = true;
            }
            break;
        case HAND_SPARKS:
            // A spark lives 12 frames; one the pool lost no longer counts.
            if (sparks <= 0 || ++sparkWait > kSparkLife) {
                hand = HAND_DONE;
                done = true;
            }
            break;
        default: break;
        }
    }

    // A moving frame of the blade: along its arc, fading once the sweep is over.
    void bladeFrame() {
        const bool oneWay = blade == BLADE_ONE_WAY || blade == BLADE_FADE_ONE;
        phi += oneWay ? -omega : omega;
        if (phi < 0.0f) phi += 360.0f;
        if (phi > 360.0f) phi -= 360.0f;
        if (sweep > 0.0f) {
            sweep -= omega;
            if (sweep <= 0.0f && blade <= BLADE_OTHER_WAY) blade += 2;
        }
        if (blade > BLADE_OTHER_WAY && counter % 3 == 0) {
            fa->threat = FA_THREAT_NONE;
            if (++fade >= kAirCrescentFadeSteps) {
                airCrescentDeleteOwn(&sprite);
                blade = BLADE_GONE;
            }
        }
        fa->posX = Cx + R * std::sin(phi * kAirCrescentDegToRad);
        fa->posY = Cy + R * std::cos(phi * kAirCrescentDegToRad);
        place(true);
        if (cut >= 0) --cut;
        sprite.rot = float(fa->rotY) * kAirCrescentUnit;
        sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY, sprite.pos[2] = -1.0f;
        sprite.alpha = int16_t(std::min(255, 256 >> fade));
    }

    bool bladeOut() const { return blade >= BLADE_ONE_WAY && blade <= BLADE_FADE_OTHER; }

    // The ribbon and the head, every frame the blade is out.
    void drawBlade() {
        const int row = airColorRow(pl->costume);
        const bool oneWay = blade == BLADE_ONE_WAY || blade == BLADE_FADE_ONE;
        airBladeSet(A, B, kAirCrescentPoints, kAirCrescentPoints, &cut, airColor2[row], railA, railB, oneWay ? fade : 8,
                    oneWay ? 8 : fade, noSpeed, -1, nullptr);
        airBladeHead(A, B, tip, 256 >> fade, oneWay ? airColor4[row] : airColor4A[row]);
    }

    // The frame's yield; a sweeping blade registers first and reads what it met.
    void yieldFrame() {
        if ((blade == BLADE_ONE_WAY || blade == BLADE_OTHER_WAY) && !timeStop) {
            faRegister2(fa, kAirCrescentRadius, kAirCrescentRadius, uint16_t(fa->rotY & 0xfff));
            TSNextProcess(1);
            const int met = faStandardRead(fa, nullptr, FA_GUARD_SILENT);
            if (met == FA_MET_FIGHTER || met == FA_MET_GUARD) crescentHitEffect(fa);
            if (met != FA_MET_NOTHING) {
                blade += 2;
                faUnregister(fa);
            }
            if (--maskCount < 0) {
                fa->attackMask = savedMask;
                maskCount = 0;
            }
        } else {
            if (blade > BLADE_OTHER_WAY) faUnregister(fa);
            TSNextProcess(1);
        }
    }

    // A hit on her, read after the yield, gives up what is not launched yet; a
    // blade already flying flies on. Nothing else of hers ends the move.
    void checkOwner() {
        if (faOwnerHit(fa)) ownerHit = true;
        if (ownerHit) {
            if (hand == HAND_WINDING) {
                airCrescentDeleteOwn(&glow);
                hand = HAND_SPARKS;
            } else if (hand == HAND_TRAIL) {
                hand = HAND_FADING;
            }
            if (blade == BLADE_WAIT) {
                fade = kAirCrescentFadeSteps;
                blade = BLADE_GONE;
            }
        }
    }
};

}  // namespace

void airCrescent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 4)) return;
    AirCrescent c(fa, pl);
    float handPos[3];
    faAttackPartPosition(pl, handPos);
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    c.sparks = 0;
    c.hand = HAND_WINDING;
    c.blade = BLADE_WAIT;
    c.savedMask = fa->attackMask;
    fa->attackMask = kShotsOnly[c.side];
    int lastCue = -1;

    for (;;) {
        if (c.done && c.fade >= kAirCrescentFadeSteps) break;
        const bool running = faMovingFrame();
        if (running && int(fa->cue) != lastCue && !c.ownerHit) c.onCue(fa->cue);
        if (running) {
            c.handFrame();
            if (c.bladeOut()) c.bladeFrame();
            ++c.counter;
        }
        if (c.bladeOut()) c.drawBlade();
        lastCue = fa->cue;
        c.yieldFrame();
        c.checkOwner();
    }
    faUnregister(fa);
    fa->threat = FA_THREAT_NONE;
    faReleaseOwn(c.own, 2 + kAirCrescentTrail);
}
