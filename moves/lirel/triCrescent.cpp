// Lirel's tri crescent (rows 2 and 3): her action 58 raises three wind blades
// that circle her at a growing radius (up to 210); on its cue 2 the group of
// three travels toward the opponent, speeding up to 48 a frame, its blades still
// circling it and striking whatever they touch. The follow-up (action 59) writes
// cue 3, which flings every blade of the group that has not struck yet away
// along its circle's tangent, curving 40 a frame and speeding up from 48 to 80,
// armed for 40 frames. triCrescentCtrlFlag is set from the start until the
// group ends or lets its blades go at the arena's edge (± kekkaiWidth / 2).
//
// The parent (row 2) moves the group and speaks to the blades; each blade (row
// 3) draws and registers itself. The parent's private words: 0 its travel
// speed, 1 bit i = blade i still lives, 2 bit i = blade i has not struck yet,
// 3 set by the follow-up. A blade's: 0 its bearing round the group centre,
// 1 its state (bit 0: held by the group, bit 1: circling the positive way),
// 2 and 3 its parent (faSlotRef); its index 0..2 in the slot counter.
//
// triCrescentEffectTask, which no move starts, draws wind wisps closing in on a
// slot while the slot's cue is below 2.
//
// Unlike the common move frame: a blade finds its parent only through its
// reference, so a parent gone leaves it letting go and fading; on its 130th
// travelling frame the parent lets its blades go and then, as at the edge,
// waits until each has faded (at most kLetGoWait frames) before it ends. Held,
// the group ends only on a hit on her (her follow-up's cue releases it whatever
// she does meanwhile). Letting go clears the held bit rather than toggling
// it, so a blade let go at the edge stays let go at the 130th frame.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/airBlade.h"
#include "moves/lirel/lirelMoves.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kTriCrescentBlades = 3;
constexpr int kBearingStep = 1365;     // a third of a turn
constexpr int kTriCrescentTurn = 200;  // a held or travelling blade's turn a frame
constexpr float kTriCrescentOrbitGrow = 10.0f;
constexpr float kTriCrescentOrbitMax = 210.0f;
constexpr int kTriCrescentSpeedStep = 5;
constexpr int kTriCrescentSpeedMax = 48;
constexpr int kTravelMax = 130;     // travelling frames before the group lets go
constexpr int kLetGoWait = 120;     // the longest wait for blades let go to fade
constexpr int kTriCrescentEndWait = 10;
constexpr float kGroupRadius = 250.0f;
constexpr float kTriCrescentGlowScale = 8.96f;
constexpr int kSoundRaise = 38;     // own bank
constexpr int kSoundFling = 39;

constexpr int kTriCrescentPoints = 6;  // a blade's ribbon
constexpr float kTriCrescentHalfBar = 208.0f;
constexpr float kTriCrescentTip = 166.4f;
constexpr float kTriCrescentBladeR = 80.0f;
constexpr int kTriCrescentFadeSteps = 8;
constexpr int kFlingSpeed = 48;
constexpr int kFlingSpeedMax = 80;
constexpr int kFlingCurve = 40;
constexpr int kFlingArmed = 40;
constexpr float kTriCrescentUnit = 0.087890625f;

constexpr int32_t kHeld = 1;        // blade state bit 0
constexpr int32_t kPositive = 2;    // blade state bit 1

// A blade on its circle round the group at (x, y): its offset in its speed
// words, its position.
void placeOnCircle(FA_DATA* b, float x, float y, float radius) {
    float dx, dy;
    faDirection(uint16_t(b->priv[0] & 4095), &dx, &dy);
    b->velX = radius * dx;
    b->velY = radius * dy;
    b->posX = x + b->velX;
    b->posY = y + b->velY;
    b->posZ = 0.0f;
}

}  // namespace

TRI_CRESCENT_WORK triCrescentWork[2];

void triCrescent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    int8_t& flag = triCrescentWork[side].triCrescentCtrlFlag;
    flag = 1;
    fa->posX = pl->posX, fa->posY = pl->posY, fa->posZ = 0.0f;
    fa->velX = fa->velY = 0.0f;
    for (int32_t& w : fa->priv) w = 0;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 4)) {
        flag = 0;
        return;
    }

    plSound(pl, kSoundRaise, 0);
    int glowAlpha = 256;
    const int s = fa->cue != 0 ? 1 : -1;
    const int32_t state = fa->cue != 0 ? (kHeld | kPositive) : kHeld;
    FA_REF blade[kTriCrescentBlades];
    auto letGo = [&] {
        for (int i = 0; i < kTriCrescentBlades; ++i)
            if (fa->priv[1] & (1 << i))
                if (FA_DATA* b = blade[i].get()) b->priv[1] &= ~kHeld;
    };
    for (int i = 0; i < kTriCrescentBlades; ++i) {
        FA_DATA* b = faStartChild(fa, MV_TRI_CRESCENT2, pl->rotY, fa->posX, fa->posY);
        if (!b) {
            letGo();
            flag = 0;
            return;
        }
        b->cue = 0;
        b->priv[0] = i * kBearingStep;
        b->priv[1] = state;
        faSlotRefSet(b, 2, fa);
        b->counter = uint16_t(i);
        b->posZ = 0.0f;
        blade[i] = b;
        fa->priv[1] |= 1 << i;
        fa->priv[2] |= 1 << i;
    }
    EFF_WORK glow{};
    EFF_WORK* own[] = {&glow};
    if (effectSet(&glow, &lirelEffectInfo[6], side, EFF_DEPTH_CURVE)) {
        glow.pos[0] = fa->posX, glow.pos[1] = fa->posY, glow.pos[2] = 0.0f;
        glow.scaleX = glow.scaleY = kTriCrescentGlowScale;
    }
    auto turnGroup = [&](float radius) {
        for (int i = 0; i < kTriCrescentBlades; ++i) {
            if (!(fa->priv[1] & (1 << i))) continue;
            FA_DATA* b = blade[i].get();
            if (!b) continue;
            b->rotY = fa->rotY;
            b->priv[0] = (b->priv[0] + s * kTriCrescentTurn) & 4095;
            placeOnCircle(b, fa->posX, fa->posY, radius);
        }
    };

    // Held at her side until the release.
    float orbit = 0.0f;
    while (fa->cue < TRI_CUE_TRAVEL) {
        fa->posX = pl->posX, fa->posY = pl->posY;
        if (faMovingFrame()) {
            orbit = std::min(orbit + kTriCrescentOrbitGrow, kTriCrescentOrbitMax);
            turnGroup(orbit);
            glow.pos[0] = fa->posX, glow.pos[1] = fa->posY;
        }
        TSNextProcess(1);
        const bool hit = faOwnerHit(fa);
        if (hit || fa->priv[1] == 0) {
            if (hit) letGo();
            flag = 0;
            faReleaseOwn(own, 1);
            return;
        }
    }

    // The release: the group travels toward the opponent.
    if (const PL_DATA* opp = pl->opponent)
        fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 4095);
    fa->threat = FA_THREAT_SHOT;
    fa->radius = kGroupRadius;
    int counter = 0, waited = 0;
    bool edge = false, lettingGo = false;
    const float half = kekkaiWidth / 2.0f;
    for (;;) {
        const bool running = faMovingFrame();
        if (running) {
            if (glowAlpha - 64 < 0) {
                glowAlpha = 0;
                glow.flags |= EFF_HIDDEN;
            } else {
                glowAlpha -= 64;
            }
            fa->priv[0] = std::min(fa->priv[0] + kTriCrescentSpeedStep, kTriCrescentSpeedMax);
            faSetVelocity(fa, float(fa->priv[0]));
            fa->posX += fa->velX, fa->posY += fa->velY;
            turnGroup(orbit);
            glow.pos[0] = fa->posX, glow.pos[1] = fa->posY;
            glow.alpha = int16_t(std::min(glowAlpha, 255));
        }
        TSNextProcess(1);
        if (!running) continue;
        if (fa->cue >= TRI_CUE_FLING && fa->priv[2] != 0 && !lettingGo) {
            for (int i = 0; i < kTriCrescentBlades; ++i)
                if (fa->priv[1] & (1 << i))
                    if (FA_DATA* b = blade[i].get()) b->cue = TRI_CUE_FLING;
            if (EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[6], side, EFF_END_ANIM | EFF_DEPTH_CURVE)) {
                e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = kTriCrescentGlowScale;
            }
            fa->threat = FA_THREAT_NONE;
            plSound(pl, kSoundFling, 0);
            break;
        }
        if (!edge && fa->priv[3] != TRI_SECOND_STAGE && (std::fabs(fa->posX) > half || std::fabs(fa->posY) > half)) {
            letGo();
            flag = 0;
            edge = true;
        }
        if (fa->priv[1] == 0) break;
        if (lettingGo) {
            if (++waited >= kLetGoWait) break;
        } else if (++counter >= kTravelMax) {
            letGo();
            lettingGo = true;
        }
    }
    faReleaseOwn(own, 1);
    flag = 0;
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    for (int i = 0; i < kTriCrescentEndWait; ++i) TSNextProcess(1);
}

namespace {

// One blade of the tri-crescent: circling her with its group, carried with
// it, then flung along its circle's tangent.
struct TriBlade {
    FA_DATA* fa;
    PL_DATA* pl;
    int s;      // the turn: 1 or -1
    int index;  // its bit in the group's words
    FA_REF parentRef;
    EFF_WORK sprite{};
    EFF_WORK* own[1] = {&sprite};
    int16_t cut = 4;
    int fade = kTriCrescentFadeSteps;
    int counter = 0;
    bool stopped = false;
    float railA[kTriCrescentPoints * 3] = {}, railB[kTriCrescentPoints * 3] = {};
    float A[3] = {}, B[3] = {}, tip[3] = {};
    float drift[3] = {};

    TriBlade(FA_DATA* f, PL_DATA* p)
        : fa(f), pl(p), s((f->priv[1] & kPositive) ? 1 : -1), index(f->counter % kTriCrescentBlades),
          parentRef(faSlotRef(f, 2)) {}
    TriBlade(const TriBlade&) = delete;
    TriBlade& operator=(const TriBlade&) = delete;

    // The parent's words, while it is still the use it had.
    FA_DATA* parent() const { return parentRef.get(); }

    void setUp() {
        if (effectSet(&sprite, &lirelEffectInfo[0], pl->side & 1, EFF_DEPTH_CURVE)) {
            sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY, sprite.pos[2] = 0.0f;
            sprite.scaleX = sprite.scaleY = 3.2f;
            sprite.offsetX = 18.0f;
            sprite.alpha = 0;
        }
        radial();
        airBladeInit(A, B, kTriCrescentPoints, railA, railB);
    }

    // The radial bar of a circling blade, and its tip ahead on its circle.
    void radial() {
        float dx, dy;
        faDirection(uint16_t(fa->priv[0] & 4095), &dx, &dy);
        A[0] = fa->posX + kTriCrescentHalfBar * dx, A[1] = fa->posY + kTriCrescentHalfBar * dy, A[2] = 0.0f;
        B[0] = fa->posX - kTriCrescentHalfBar * dx, B[1] = fa->posY - kTriCrescentHalfBar * dy, B[2] = 0.0f;
        faDirection(uint16_t((fa->priv[0] - 1024) & 4095), &dx, &dy);
        tip[0] = fa->posX + kTriCrescentTip * dx, tip[1] = fa->posY + kTriCrescentTip * dy, tip[2] = 0.0f;
        sprite.rot = float((fa->priv[0] + s * 1024) & 4095) * kTriCrescentUnit;
    }
    void spriteFollows() {
        sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY;
        sprite.alpha = int16_t(std::min(255, 256 >> std::min(fade, 9)));
    }
    void draw(const float* d) {
        const int row = airColorRow(pl->costume);
        airBladeSet(A, B, kTriCrescentPoints, kTriCrescentPoints, &cut, airColor2[row], railA, railB, std::min(fade, 8),
                    8, d, -1, nullptr);
        airBladeHead(A, B, tip, 256 >> std::min(fade, 9), airColor4[row]);
    }
    // A registered frame's result: a clash or a fighter met stops the blade.
    bool struck() {
        const int met = faStandardRead(fa, nullptr, FA_GUARD_SILENT);
        if (met == FA_MET_FIGHTER || met == FA_MET_GUARD) crescentHitEffect(fa);
        return met != FA_MET_NOTHING;
    }
    void stop() {
        stopped = true;
        faUnregister(fa);
    }

    // The frame's yield, the blade registered while it is not stopped; false
    // in a time stop (nothing registered, nothing to read).
    bool yieldRegistered() {
        if (timeStop) {
            TSNextProcess(1);
            return false;
        }
        if (!stopped) {
            fa->radius = kTriCrescentBladeR;
            faRegister2(fa, kTriCrescentBladeR, kTriCrescentBladeR, uint16_t(fa->rotY & 0xfff));
        }
        TSNextProcess(1);
        return true;
    }

    // Held: fading in while the group circles her; false when the group
    // let it go (the blade has ended).
    bool held() {
        for (;;) {
            FA_DATA* p = parent();
            if (!p || p->cue >= 2) break;
            const bool running = faMovingFrame();
            if (running) {
                spriteFollows();
                radial();
                if (cut >= 0) --cut;
                if (counter % 3 == 0 && fade > 0) --fade;
                ++counter;
            }
            draw(noSpeed);
            TSNextProcess(1);
            if (running && !(fa->priv[1] & kHeld)) {
                faReleaseOwn(own, 1);
                return false;
            }
        }
        return true;
    }

    // Travelling with the group until cue 3: the trail is carried by the
    // group's velocity; a stopped blade fades out and ends (false).
    bool travel() {
        if (!parent()) stop();
        while (fa->cue != TRI_CUE_FLING) {
            const bool running = faMovingFrame();
            const bool wasStopped = stopped;
            FA_DATA* p = parent();
            if (running) {
                drift[0] = p ? p->velX : 0.0f;
                drift[1] = p ? p->velY : 0.0f;
                spriteFollows();
                radial();
                if (cut >= 0) --cut;
                ++counter;
            }
            draw(running ? drift : noSpeed);
            if (!yieldRegistered()) continue;
            if (!stopped) {
                if (!(fa->priv[1] & kHeld) || !parent()) {
                    stop();
                } else if (struck()) {
                    if (FA_DATA* q = parent()) q->priv[2] ^= 1 << index;
                    stop();
                }
            }
            if (wasStopped && running && counter % 4 == 0 && ++fade > kTriCrescentFadeSteps) {
                if (FA_DATA* q = parent()) q->priv[1] ^= 1 << index;
                faUnregister(fa);
                faReleaseOwn(own, 1);
                return false;
            }
        }
        return true;
    }

    // Flung along the tangent of its circle, curving on, until faded.
    void fling() {
        counter = 0;
        int speed = kFlingSpeed;
        fa->rotY = uint16_t((fa->priv[0] + s * 1024) & 4095);
        fa->threat = FA_THREAT_CLOSE;
        while (fade < kTriCrescentFadeSteps) {
            const bool running = faMovingFrame();
            const bool wasStopped = stopped;
            if (running) {
                if (++counter > kFlingArmed && !stopped) stop();
                speed = std::min(speed + 1, kFlingSpeedMax);
                fa->rotY = uint16_t((fa->rotY + s * kFlingCurve) & 4095);
                faSetVelocity(fa, float(speed));
                fa->posX += fa->velX, fa->posY += fa->velY;
                spriteFollows();
                sprite.rot = float(fa->rotY) * kTriCrescentUnit;
                float dx, dy;
                faDirection(uint16_t((fa->rotY + 1024) & 4095), &dx, &dy);
                A[0] = fa->posX + kTriCrescentHalfBar * dx, A[1] = fa->posY + kTriCrescentHalfBar * dy, A[2] = 0.0f;
                B[0] = fa->posX - kTriCrescentHalfBar * dx, B[1] = fa->posY - kTriCrescentHalfBar * dy, B[2] = 0.0f;
                faDirection(fa->rotY, &dx, &dy);
                tip[0] = fa->posX + kTriCrescentTip * dx, tip[1] = fa->posY + kTriCrescentTip * dy, tip[2] = 0.0f;
                if (cut >= 0) --cut;
            }
            draw(noSpeed);
            if (!yieldRegistered()) continue;
            if (!stopped && struck()) stop();
            if (wasStopped && running && counter % 3 == 0) {
                fa->threat = FA_THREAT_NONE;
                ++fade;
            }
        }
    }
};

}  // namespace

void triCrescent2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!(fa->priv[1] & kHeld)) return;
    TriBlade b(fa, pl);
    b.setUp();
    if (!b.held() || !b.travel()) return;
    b.fling();
    faUnregister(fa);
    fa->threat = FA_THREAT_NONE;
    faReleaseOwn(b.own, 1);
}

// ---- the wisps -------------------------------------------------------------------------

namespace {

constexpr int kWisps = 32;
constexpr int kWispPoints = 5;
constexpr int kWispEvery = 12;        // running frames between two sets of three
constexpr float kWispStart = 600.0f;  // the circle they start on
constexpr float kWispEnd = 200.0f;    // freed below this radius
constexpr float kWispShrink = 10.0f;
constexpr int kWispTurn = -128;
constexpr float kWispHalf = 30.0f;

struct WISP {
    bool live = false;
    int bearing = 0;
    float radius = 0.0f;
    int16_t cut = 0;
    float railA[kWispPoints * 3] = {}, railB[kWispPoints * 3] = {};
};

// The wisp's place on its circle round (x, y, z) and its ribbon's ends, 30 to
// each side of its way (it turns the negative way round the centre).
void wispPlace(const WISP& w, const float* c, float* A, float* B) {
    float dx, dy;
    faDirection(uint16_t(w.bearing & 4095), &dx, &dy);
    const float x = c[0] + w.radius * dx, y = c[1] + w.radius * dy;
    // Its way is the circle's tangent; across it is the radius itself.
    A[0] = x + kWispHalf * dx, A[1] = y + kWispHalf * dy, A[2] = c[2] - 10.0f;
    B[0] = x - kWispHalf * dx, B[1] = y - kWispHalf * dy, B[2] = c[2] - 10.0f;
}

}  // namespace

void triCrescentEffectTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    const FA_REF slot = reinterpret_cast<FA_DATA*>(ev.param);
    TSThrowMyEvent();
    TSSetEventMask(0, 1 << 9);
    const FA_DATA* first = slot.get();
    if (!first || !first->owner) return;
    const int row = airColorRow(first->owner->costume);
    WISP wisp[kWisps];
    int frames = 0;
    for (;;) {
        const FA_DATA* fa = slot.get();
        const bool adding = fa && fa->cue < TRI_CUE_TRAVEL;
        int left = 0;
        for (const WISP& w : wisp) left += w.live;
        if (!adding && left == 0) break;
        if (fa && faMovingFrame()) {
            const float c[3] = {fa->posX, fa->posY, fa->posZ + 1.0f};
            if (adding && frames++ % kWispEvery == 0) {
                int bearing = ksRand() >> 3;
                for (int k = 0, made = 0; k < kWisps && made < 3; ++k) {
                    if (wisp[k].live) continue;
                    WISP& w = wisp[k];
                    w = WISP{};
                    w.live = true;
                    w.bearing = (bearing + made * kBearingStep) & 4095;
                    w.radius = kWispStart;
                    w.cut = 4;
                    float A[3], B[3];
                    wispPlace(w, c, A, B);
                    airBladeInit(A, B, kWispPoints, w.railA, w.railB);
                    bearing += 128;
                    ++made;
                }
            }
            for (WISP& w : wisp) {
                if (!w.live) continue;
                float A[3], B[3];
                wispPlace(w, c, A, B);
                airBladeSet(A, B, kWispPoints, kWispPoints, &w.cut, airColor2[row], w.railA, w.railB, 0, 1, noSpeed,
                            -1, nullptr);
                if (w.cut >= 0) --w.cut;
                w.bearing = (w.bearing + kWispTurn) & 4095;
                w.radius -= kWispShrink;
                if (w.radius < kWispEnd) w.live = false;
            }
        } else if (!fa) {
            for (WISP& w : wisp) w.live = false;
        }
        TSNextProcess(1);
    }
}
