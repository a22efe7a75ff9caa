// Ikarumi's darkside soul (row 86): a dark orb forms between his hands, sized by
// how far apart they are (cue 1), rests against his hand (cue 2) and is thrown
// (cue 3). In flight it grows, turns 8 units a frame toward the opponent,
// trails a tail of smaller orbs and strikes up to four times, riding at its
// victim's speed between the blows (the fourth with atk 16); after 100 counted
// frames, a guard, a clash or the fourth blow it drifts on at half speed and
// fades.
//
// Four layers drawn at the orb: the black common "EF016", "EFA13" (shown once
// thrown), "EFA12" and "EFA16", each scaled by its factor of effectDefaultSize.
//
// Unlike the common move frame: the cast stands in the action that launched it
// (his soul launches from action 40 and 41 alike); no arena-edge test. Leaving
// that action ends the orb only in the first four frames of its cue guard; from
// then on only a hit on him takes it out of his hands before the throw.
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Fblast.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

// The layers' sizes: the black core, the thrown ring, the held disc and the
// aura (a layer's scale is its factor x the orb's size x 6.4).
constexpr float effectDefaultSize[4] = {0.15f, 0.15f, 0.25f, 0.2f};

constexpr int kDarksideSoulLayers = 4;
constexpr int kDarksideSoulTail = 12;
constexpr float kDarksideSoulUnit = 0.087890625f;
constexpr float kDarksideSoulSpriteUnit = 32.0f * 0.2f;
constexpr float kDarksideSoulSpeed = 50.0f;
constexpr int kDarksideSoulTurn = 8;
constexpr int kDarksideSoulPause = 3;  // frames without an attack circle after a blow
constexpr int kBlows = 4;
constexpr int kDarksideSoulFlight = 100;    // counted frames of flight
constexpr int kDarksideSoulSoundThrow = 43;  // own bank
constexpr int kDarksideSoulHandPart = 8, kOtherHand = 11;

// A point given in a part's own axes, in the world (the owner's position
// without a model).
void darksideSoulPartPoint(const PL_DATA* pl, int part, const float* t, float* out) {
    const MT_DATA* mt = pl->motion;
    if (!mt || part < 0 || part >= MT_PART_MAX) {
        out[0] = pl->posX, out[1] = pl->posY, out[2] = pl->posZ;
        return;
    }
    const float* s = mt->matrix[part];
    for (int i = 0; i < 3; ++i) out[i] = s[12 + i] + t[0] * s[i] + t[1] * s[4 + i] + t[2] * s[8 + i];
}

void darksideSoulDeleteOwn(EFF_WORK* e) {
    if ((e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
}

}  // namespace

void calcSoulPosit(const PL_DATA* pl, float* position, float* size) {
    static constexpr float kA[3] = {0.0f, 0.48f, -0.48f}, kB[3] = {0.0f, 0.48f, 0.48f};
    float a[3], b[3];
    darksideSoulPartPoint(pl, kDarksideSoulHandPart, kA, a);
    darksideSoulPartPoint(pl, kOtherHand, kB, b);
    for (int i = 0; i < 3; ++i) position[i] = (a[i] + b[i]) / 2.0f;
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    *size = std::sqrt(dx * dx + dy * dy + dz * dz) / 100.0f;
}

namespace {

// One darkside soul: its layers and tail, held between his hands, then thrown
// homing until it has struck its blows.
struct DarksideSoul {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EFF_WORK layer[kDarksideSoulLayers] = {};
    TAILS tail[kDarksideSoulTail] = {};
    EFF_WORK* own[kDarksideSoulLayers + kDarksideSoulTail];
    int held = 0;
    float size = 0.0f;
    int counter = 0;
    float tailScale = 0.5f, stretch = 1.0f, speed = kDarksideSoulSpeed;
    float head[3] = {0.0f, 0.0f, 0.0f};
    int pause = 0, blows = 0;

    DarksideSoul(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), side(p->side & 1) {}
    DarksideSoul(const DarksideSoul&) = delete;
    DarksideSoul& operator=(const DarksideSoul&) = delete;

    void setUp() {
        static const EFFECT_INFO* const kRow[kDarksideSoulLayers] = {&commonEffectInfo[15], &ikarumiEffectInfo[12],
                                                         &ikarumiEffectInfo[11], &ikarumiEffectInfo[15]};
        for (int i = 0; i < kDarksideSoulLayers; ++i) own[i] = &layer[i];
        for (int i = 0; i < kDarksideSoulTail; ++i) own[kDarksideSoulLayers + i] = &tail[i].sprite;

        for (int i = 0; i < kDarksideSoulLayers; ++i) {
            if (!effectSet(&layer[i], kRow[i], i == 0 ? 2 : side, 0)) continue;
            layer[i].pos[0] = pl->posX, layer[i].pos[1] = pl->posY, layer[i].pos[2] = pl->posZ + float(i);
            layer[i].scaleX = layer[i].scaleY = kDarksideSoulSpriteUnit;
            layer[i].flags &= ~EFF_TOWARD;
            layer[i].rot = float(fa->rotY) * kDarksideSoulUnit;
        }
        for (auto& c : layer[0].color) c[0] = c[1] = c[2] = 0;
        layer[1].flags |= EFF_HIDDEN;
        layer[1].offsetX = 9.0f;
        layer[1].offsetY = 2.0f;
    }

    void placeLayers(bool depth, bool scaled) {
        for (int i = 0; i < kDarksideSoulLayers; ++i) {
            layer[i].pos[0] = fa->posX, layer[i].pos[1] = fa->posY;
            layer[i].pos[2] = fa->posZ + (depth ? float(i) : 0.0f);
            if (scaled) layer[i].scaleX = layer[i].scaleY = effectDefaultSize[i] * size * kDarksideSoulSpriteUnit;
        }
    }
    bool lost() {
        if (!faOwnerHit(fa)) return false;
        faReleaseOwn(own, kDarksideSoulLayers);
        return true;
    }

    // Between the hands while cue 1 stands, then against his hand for at
    // least one frame and while cue 2 stands; false when he was hit.
    bool hold() {
        while (fa->cue == 1) {
            if (faMovingFrame()) {
                held = held + 20 > 255 ? 255 : held + 20;
                layer[0].alpha = layer[2].alpha = int16_t(held);
                float p[3];
                calcSoulPosit(pl, p, &size);
                fa->posX = p[0], fa->posY = p[1], fa->posZ = p[2];
                placeLayers(true, true);
            }
            TSNextProcess(1);
            if (lost()) return false;
        }
        do {
            if (faMovingFrame()) {
                const float t[3] = {0.0f, 0.48f, -0.08f * size * 32.0f};
                float p[3];
                darksideSoulPartPoint(pl, kDarksideSoulHandPart, t, p);
                fa->posX = p[0], fa->posY = p[1], fa->posZ = p[2];
                placeLayers(true, true);
            }
            TSNextProcess(1);
            if (lost()) return false;
        } while (fa->cue == 2);
        return true;
    }

    void throwSoul() {
        layer[1].flags &= ~EFF_HIDDEN;
        fa->threat = FA_THREAT_SHOT;
        faSetVelocity(fa, speed);
        head[0] = fa->posX, head[1] = fa->posY, head[2] = fa->posZ + 4.0f;
        tailsInit(kDarksideSoulTail, tail, head, 0.0f, 0.0f, uint16_t(side), &ikarumiEffectInfo[15], 0.4f, 0.9f, 21, 2,
                  fa->rotY);
        plSound(pl, kDarksideSoulSoundThrow, 0);
    }

    // A moving frame of the flight: turning toward the opponent, the held
    // glow stretching away, the tail growing.
    void fly() {
        const PL_DATA* opp = pl->opponent;
        if (autoRotateFlag && opp) {
            const int e = (vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) - int(fa->rotY)) & 0xfff;
            fa->rotY = uint16_t((fa->rotY + (e > 0x7ff ? -kDarksideSoulTurn : kDarksideSoulTurn)) & 0xfff);
            faSetVelocity(fa, speed);
            layer[1].rot = float(fa->rotY) * kDarksideSoulUnit;
        }
        if (held > 0) {
            held -= 10;
            if (held <= 0) {
                held = 0;
                layer[0].flags |= EFF_HIDDEN;
                layer[2].flags |= EFF_HIDDEN;
            }
            stretch += 0.1f;
            layer[0].scaleX = 0.15f * size * stretch * kDarksideSoulSpriteUnit;
            layer[0].scaleY = 0.15f * size * kDarksideSoulSpriteUnit;
            layer[2].scaleX = 0.25f * size * stretch * kDarksideSoulSpriteUnit;
            layer[2].scaleY = 0.25f * size * kDarksideSoulSpriteUnit;
            layer[0].alpha = layer[2].alpha = int16_t(held);
            layer[1].alpha = int16_t(255 - held);
        }
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        head[0] = fa->posX, head[1] = fa->posY, head[2] = fa->posZ + 4.0f;
        placeLayers(true, false);
        tailsMain(kDarksideSoulTail, tail, head, 0.5f * tailScale, 2, 0);
        layer[1].scaleX = layer[1].scaleY = 0.35f * tailScale * kDarksideSoulSpriteUnit;
        if (tailScale < 1.3f) tailScale += 0.03f;
        ++counter;
    }

    void publish() {
        const float r = 100.0f * tailScale;
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, r));
        fa->attackId = pause == 0 ? int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX,
                                                      fa->posY, r))
                                  : int16_t(-1);
        fa->radius = r;
    }

    // What the frame met; true when the flight is over (struck by a shot,
    // guarded, its blows struck, a victim knocked out early, or out of time).
    bool flightOver() {
        if (fa->status & FA_ST_HIT) {
            getDamInfo(fa->targetId);
            return true;
        }
        if (pause == 0) {
            const FA_READ met = faRead(fa);
            if (met.strike == FA_MET_GUARD) return true;
            if (met.strike == FA_MET_FIGHTER) {
                pause = kDarksideSoulPause;
                ++blows;
                speed = getDistance2D(0.0f, 0.0f, met.struck->speedX, met.struck->speedY);
                if (blows == 3) fa->atkKind = DAM_BLOW6;
                if (blows >= kBlows) return true;
                if (blows < 3 && (met.struck->status & PL_ST_KO)) return true;
            }
            if (counter > kDarksideSoulFlight) return true;
        } else if (!(timeSlow & 1)) {
            --pause;
        }
        return false;
    }

    // The ending: drifting on at half speed and fading.
    void fadeOut() {
        faUnregister(fa);
        for (;;) {
            if (faMovingFrame()) {
                fa->posX += fa->velX / 2.0f;
                fa->posY += fa->velY / 2.0f;
                head[0] = fa->posX, head[1] = fa->posY, head[2] = fa->posZ + 4.0f;
                placeLayers(false, false);
                tailsMain(kDarksideSoulTail, tail, head, 0.5f * tailScale, 2, 0);
            }
            TSNextProcess(1);
            if (faMovingFrame())
                for (EFF_WORK& e : layer) e.alpha = int16_t(e.alpha > 15 ? e.alpha - 15 : 0);
            const int gone = tailsEndAlpha(tail, 5, kDarksideSoulTail, 2);
            bool faded = true;
            for (const EFF_WORK& e : layer)
                if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) && e.alpha > 0) faded = false;
            if (gone >= kDarksideSoulTail && faded) break;
        }
        for (EFF_WORK& e : layer) darksideSoulDeleteOwn(&e);
        tailsEndLoop(kDarksideSoulTail, tail, 2);
        faReleaseOwn(own, kDarksideSoulLayers + kDarksideSoulTail);
    }
};

// The cue guard: at least four frames, and on until the cue comes; in the first
// four leaving the casting action ends the orb (nothing made yet), on every
// frame a hit on him does.
bool darksideSoulGuard(FA_DATA* fa, PL_DATA* pl, uint16_t casting) {
    for (int n = 0; n < 4 || fa->cue == 0; ++n) {
        TSNextProcess(1);
        if (faOwnerHit(fa) || (n < 4 && pl->action != casting)) return false;
    }
    return true;
}

}  // namespace

void darksideSoul(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->rotY = pl->rotY;
    const uint16_t casting = pl->action;
    if (!darksideSoulGuard(fa, pl, casting)) return;
    DarksideSoul s(fa, pl);
    s.setUp();
    if (!s.hold()) return;

    s.throwSoul();
    for (;;) {
        if (timeStop) {
            TSNextProcess(1);
            continue;
        }
        if (faMovingFrame()) s.fly();
        s.publish();
        TSNextProcess(1);
        if (s.flightOver()) break;
    }
    s.fadeOut();
}
