// Ravo's triangle heat (row 102): a spinning fire triangle ringed by six flames,
// held in his hand, then thrown (cue 1); a fighter it catches is held (the kind
// 94, or 95 from behind) while the triangle closes in, and his follow-up pulls
// (cue 3) and ignites it (cue 4): six fire ticks on the victim (five in slow
// motion, where the timer's 0 falls on a held frame), of which only the first
// carries the cast's power. The live triangle is published in
// triangleHeatWork[side].triangleFA for his script and his commands.
//
// The triangle and its flames are pool sprites that outlive the move while
// they shrink away. Their owner words name the slot by its index and its use
// (serial), and the flames name the triangle's sprite together with a key of
// the triangle's own, so no callback ever reads a freed slot or a reused
// sprite as its own.
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/ravoMoves.h"
#include "player/Hitcheck.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/ravoActions.h"
#include "state/world.h"

TRIANGLE_HEAT_WORK triangleHeatWork[2];

namespace {

constexpr float kTriangleHeatSpeed = 85.0f;    // flight, and the pull's largest step
constexpr float kTriangleHeatRadius = 300.0f;  // flight circles
constexpr float kFireRadius = 100.0f;
constexpr int kTriangleHeatFlight = 25;  // moving frames in flight
constexpr int kMiss = 45;                // moving frames a missed triangle shrinks
constexpr int kTriangleHeatWindow = 90;  // moving frames the catch waits for the follow-up
constexpr int kIgnite = 30;              // moving frames of fire, a tick every 6
constexpr float kFlashApart = 300.0f;
constexpr int kTriangleHeatSoundThrow = 38, kTriangleHeatSoundCatch = 39, kTriangleHeatSoundFire = 44;
constexpr uint16_t kFollowUp = RAVO_TRIANGLE_SEND;  // his SPECIAL8, the follow-up action

// ---- owner words -----------------------------------------------------------------------
//
// triangle: 0 the slot (triangleHeatSlotWord, 0 once forgotten), 1 the scale limit (low half)
//           and the triangle's key (high half), 2 the scale step, 3 the depth
//           factor, 4 the rotation's restart value;
// flame:    0 the triangle's sprite, 1 the orbit radius (low half) and the
//           triangle's key (high half), 2 the angle in degrees, 3 the settle
//           flag, 4 the flame's index.

float lowF(uintptr_t w) {
    const uint32_t bits = uint32_t(w);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
uintptr_t withLowF(uintptr_t w, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (w & ~uintptr_t(0xffffffffu)) | bits;
}
uint32_t keyOf(uintptr_t w) { return uint32_t(uint64_t(w) >> 32); }
uintptr_t withKey(uintptr_t w, uint32_t key) { return uintptr_t((uint64_t(key) << 32) | uint32_t(w)); }

// A slot as an owner word: its place among the players' slots and its use.
uintptr_t triangleHeatSlotWord(const FA_DATA* fa) {
    int index = -1;
    if (fa >= fa1data && fa < fa1data + FA_SLOT_NUM) index = int(fa - fa1data);
    if (fa >= fa2data && fa < fa2data + FA_SLOT_NUM) index = FA_SLOT_NUM + int(fa - fa2data);
    if (index < 0) return 0;
    return uintptr_t((uint64_t(fa->serial) << 32) | uint32_t(index + 1));
}
// The slot a word names, while it is still that use of the slot.
FA_DATA* slotOf(uintptr_t w) {
    const int index = int(uint32_t(w)) - 1;
    if (index < 0 || index >= 2 * FA_SLOT_NUM) return nullptr;
    FA_DATA* fa = index < FA_SLOT_NUM ? &fa1data[index] : &fa2data[index - FA_SLOT_NUM];
    return fa->status != 0 && fa->serial == uint32_t(uint64_t(w) >> 32) ? fa : nullptr;
}

uint32_t nextKey = 0;
uint32_t takeKey() {
    if (++nextKey == 0) ++nextKey;
    return nextKey;
}

void triangleEffFunc(EFF_WORK* e);

// The triangle's sprite a flame (or the move) holds, while it is still that
// triangle.
EFF_WORK* triangleOf(const EFF_WORK* tri, uint32_t key) {
    if (!tri || !(tri->flags & EFF_IN_USE) || (tri->flags & EFF_FREEING)) return nullptr;
    if (tri->func != triangleEffFunc || keyOf(tri->work[1]) != key) return nullptr;
    return const_cast<EFF_WORK*>(tri);
}

bool onEndAnimation(const EFF_WORK* e) { return e->anim[0] == e->animEnd[0] || (e->flags & EFF_END_ANIM); }

// The depth factor of the triangle: curve 4 of its projected depth, at most 1.1.
float triangleHeatDepthFactor(const EFF_WORK* e, float last) {
    if (attractDemoFlag && effDefScaleFlag) return 0.8f;
    float out[3];
    if (!NgrProjectToScreen(e->pos, out)) return last;
    const float s = effectDepthScale(4, out[2]);
    return s > 1.1f ? 1.1f : s;
}

void triangleEffFunc(EFF_WORK* e) {
    FA_DATA* fa = slotOf(e->work[0]);
    if (!fa) e->work[0] = 0;
    if (fa) {
        e->pos[0] = fa->posX;
        e->pos[1] = fa->posY;
    }
    const float depth = triangleHeatDepthFactor(e, lowF(e->work[3]));
    e->work[3] = withLowF(e->work[3], depth);

    // Turning: always while held, flying or missed; otherwise on to its next full turn.
    const bool spinning =
        fa && (fa->cue == TRIANGLE_CUE_HELD || fa->cue == TRIANGLE_CUE_FLIGHT || fa->cue == TRIANGLE_CUE_MISS);
    if (spinning || int(e->rot) % 360 != 0) {
        if (fa && fa->cue == TRIANGLE_CUE_CAUGHT)
            e->rot = 0.0f;
        else
            e->rot += fa && fa->cue == TRIANGLE_CUE_HELD ? 22.5f : 9.0f;
        if (e->rot >= 360.0f) e->rot = float(e->work[4]);
    }

    const float limit = lowF(e->work[1]);
    float step = lowF(e->work[2]);
    float s = e->scaleX / 6.4f + step;
    if (s > limit) s = limit;
    e->scaleX = e->scaleY = 6.4f * s;

    if (fa && fa->cue >= TRIANGLE_CUE_IGNITE) {
        if (fa->cue == TRIANGLE_CUE_MISS) e->work[4] = 1;
        e->work[0] = 0;
        step = -step;
        e->work[2] = withLowF(e->work[2], step);
    }
    if (step <= 0.0f && s <= limit * 0.5f && !(e->flags & EFF_HIDDEN)) {
        effectToEndAnimation(e);
        e->flags |= EFF_HIDDEN;
    }
}

void fireEffFunc(EFF_WORK* e) {
    EFF_WORK* tri = triangleOf(reinterpret_cast<const EFF_WORK*>(e->work[0]), keyOf(e->work[1]));
    const int k = int(e->work[4]);
    if (e->age == 2 * k && (e->flags & EFF_HIDDEN) && !onEndAnimation(e)) {
        e->flags &= ~EFF_HIDDEN;
        e->frame = 0;
    }
    if (!tri || onEndAnimation(tri) || (tri->flags & EFF_HIDDEN)) {
        // The triangle is going (or gone): so is the flame.
        if (!onEndAnimation(e)) effectToEndAnimation(e);
        if (!tri) return;
    }
    const FA_DATA* fa = slotOf(tri->work[0]);
    float angle = lowF(e->work[2]);
    if (e->work[3] == 0) {
        if (fa && fa->cue == TRIANGLE_CUE_CAUGHT) {
            e->work[3] = 1;
        } else {
            angle -= fa && fa->cue == TRIANGLE_CUE_HELD ? 13.5f : 9.0f;
            while (angle < 30.0f) angle += 360.0f;
            while (angle >= 390.0f) angle -= 360.0f;
        }
    } else {
        const float sector = 30.0f + 60.0f * std::floor((angle - 30.0f) / 60.0f);
        angle += (sector - angle) * 0.1f;
    }
    e->work[2] = withLowF(e->work[2], angle);

    float orbit = lowF(e->work[1]);
    const float divisor = e->coord && e->coord->divisor ? float(e->coord->divisor) : 4.0f;
    float r = 0.9f * tri->scaleX * lowF(tri->work[3]) * 256.0f / divisor;
    if (r > orbit) r = orbit;
    e->pos[0] = tri->pos[0];
    e->pos[1] = tri->pos[1];
    e->pos[2] = tri->pos[2];
    const float t = (angle - 180.0f) * -1.0f * 0.01745328f;
    e->offsetX = r * std::cos(t);
    e->offsetY = r * std::sin(t) + 10.0f;
    if (!(e->flags & EFF_HIDDEN)) orbit -= orbit * 0.075f;
    e->work[1] = withLowF(e->work[1], orbit);
}

// The triangle and its six flames; null when the pool has no record for the
// triangle (the flames need it).
EFF_WORK* makeTriangle(FA_DATA* fa, int side, uint32_t key) {
    EFF_WORK* tri = effectSet(nullptr, &ravoEffectInfo[3], side, EFF_NO_CULL | EFF_DEPTH_CURVE);
    if (!tri) return nullptr;
    tri->pos[0] = tri->pos[1] = tri->pos[2] = 0.0f;
    tri->scaleX = tri->scaleY = 0.0f;
    tri->offsetY = 5.0f;
    tri->rot = float(ksRand() % 6) * 60.0f;
    const float divisor = tri->coord && tri->coord->divisor ? float(tri->coord->divisor) : 4.0f;
    const float limit = 1.46484375f / divisor;
    tri->work[0] = triangleHeatSlotWord(fa);
    tri->work[1] = withKey(withLowF(0, limit), key);
    tri->work[2] = withLowF(0, 0.04f);
    tri->work[3] = withLowF(0, 1.0f);
    tri->work[4] = 0;
    tri->func = triangleEffFunc;
    for (int k = 5; k >= 0; --k) {
        EFF_WORK* f = effectSet(nullptr, &ravoEffectInfo[1], side, EFF_DEPTH_CURVE | EFF_HIDDEN);
        if (!f) continue;
        f->pos[0] = f->pos[1] = f->pos[2] = 0.0f;
        f->scaleX = f->scaleY = limit * 0.8f * 6.4f;
        f->offsetY = 12.0f;
        f->work[0] = reinterpret_cast<uintptr_t>(tri);
        f->work[1] = withKey(withLowF(0, 1500.0f), key);
        f->work[2] = withLowF(0, float(k * 60 + 90));
        f->work[3] = 0;
        f->work[4] = uintptr_t(k);
        f->func = fireEffFunc;
    }
    return tri;
}

void forgetTriangle(FA_DATA* fa, int side) {
    if (triangleHeatWork[side].triangleFA.get() == fa) triangleHeatWork[side].triangleFA = nullptr;
}

}  // namespace

namespace {

// One triangle: its sprite, the victim it holds and where it holds him.
struct Heat {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int16_t saved = 0;
    uint32_t key = 0;
    EFF_WORK* tri = nullptr;
    PL_DATA* victim = nullptr;
    float ux = 0.0f, uy = 0.0f, dist = 0.0f;
    float lastFlash[3] = {10000.0f, 10000.0f, 10000.0f};
    int timer = 0;

    explicit Heat(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {}

    // The triangle made at his feet, its power kept for the fire.
    void setUp() {
        saved = fa->power;
        fa->power = 0;
        fa->posZ = 0.0f;
        fa->velX = fa->velY = fa->work2 = 0.0f;
        fa->work0 = fa->work1 = fa->work3 = 0.0f;
        fa->radius = kTriangleHeatRadius;
        fa->targetId = fa->attackId = -1;
        triangleHeatWork[side].triangleFA = fa;
        key = takeKey();
        tri = makeTriangle(fa, side, key);
    }

    // The flight: at the opponent under auto-rotation; missed once its time
    // runs out. Whether it registered its circles.
    bool flight(bool first, bool moving) {
        if (first) {
            const PL_DATA* opp = pl->opponent;
            fa->rotY = autoRotateFlag && opp ? uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY))
                                             : pl->rotY;
            faSetVelocity(fa, kTriangleHeatSpeed);
            fa->threat = 1;
            timer = kTriangleHeatFlight;
            plSound(pl, kTriangleHeatSoundThrow);
        }
        if (timer == 0) {
            fa->cue = TRIANGLE_CUE_MISS;
            timer = kMiss;
            return false;
        }
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        faRegister(fa, kTriangleHeatRadius);
        return true;
    }

    // Caught (and pulled): the triangle closes on the victim; the catch ends
    // with its window unless his follow-up runs, the pull when he is hit, both
    // once the victim is out of the triangle's hold.
    void holding(uint16_t cue, bool first, bool moving) {
        if (cue == TRIANGLE_CUE_CAUGHT) {
            if (first) timer = kTriangleHeatWindow;
            if (timer == 0) {
                if (pl->action == kFollowUp) {
                    timer = 1;  // the window stays open while the follow-up runs
                } else {
                    fa->cue = TRIANGLE_CUE_END;
                    forgetTriangle(fa, side);
                }
            }
        }
        if (victim) {
            if (moving) {
                const float step = std::fmin(dist * 0.2f, kTriangleHeatSpeed);
                dist -= step;
            }
            fa->posX = victim->posX + dist * ux;
            fa->posY = victim->posY + dist * uy;
        }
        if (cue == TRIANGLE_CUE_PULL && (pl->status & PL_ST_BEING_HIT)) fa->cue = TRIANGLE_CUE_END;
        if (!victim || (victim->damKind != fa->atkKind && victim->damKind != fa->atkKind + 1))
            fa->cue = TRIANGLE_CUE_END;
    }

    // The ignition: fire strikes the victim every sixth counted frame, with
    // flashes spread about him.
    void ignite(bool first, bool moving) {
        if (first) {
            timer = kIgnite;
            if (victim) fa->rotY = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, victim->posX, victim->posY));
            lastFlash[0] = lastFlash[1] = lastFlash[2] = 10000.0f;
        }
        if (moving && timer % 6 == 0 && victim) {
            fa->power = saved;
            saved = 0;
            const uint16_t dir = uint16_t((int(fa->rotY) + (ksRand() >> 4) - 1024) & 0xfff);
            setAttack(fa, fa->attackMask, dir, victim->posX, victim->posY, kFireRadius);
            const float at[3] = {victim->posX, victim->posY, victim->posZ};
            if (getDistance3Dvec3(at, lastFlash) > kFlashApart) {
                if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
                    for (int i = 0; i < 3; ++i) f->pos[i] = at[i] + float(511 - (ksRand() & 1023));
                    static constexpr float kScale[4] = {1.0f, 1.1f, 1.2f, 1.3f};
                    f->scaleX = f->scaleY = 6.4f * kScale[ksRand() & 3];
                    std::memcpy(lastFlash, f->pos, sizeof lastFlash);
                }
            }
            plSound(pl, kTriangleHeatSoundFire);
        }
        // Timer 0 ends it on any frame: in slow motion the frame after the
        // timer's last count is a held one, and the tick at 0 does not come
        // (five ticks).
        if (timer == 0) fa->cue = TRIANGLE_CUE_END;
    }

    // The end: the triangle lets go of the slot now, whatever time does to its
    // callback.
    void end() {
        forgetTriangle(fa, side);
        if (EFF_WORK* t = triangleOf(tri, key)) t->work[0] = 0;
        fa->targetId = fa->attackId = -1;
        fa->threat = 0;
        fa->radius = -1.0f;
        TSNextProcess(2);
    }

    // What the flight struck: a fighter who takes it is caught; anything else
    // met, or a hit on it, is a miss.
    void readFlight() {
        if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            PL_DATA* who = static_cast<PL_DATA*>(h->target);
            if (who && who->side < 2) {
                if ((who->status & PL_ST_BEING_HIT) &&
                    (who->damKind == fa->atkKind || who->damKind == fa->atkKind + 1)) {
                    fa->cue = TRIANGLE_CUE_CAUGHT;
                    victim = who;
                    const float dx = fa->posX - who->posX, dy = fa->posY - who->posY;
                    dist = std::sqrt(dx * dx + dy * dy);
                    ux = dist > 0.0f ? dx / dist : 0.0f;
                    uy = dist > 0.0f ? dy / dist : 0.0f;
                    plSound(pl, kTriangleHeatSoundCatch);
                } else {
                    fa->cue = TRIANGLE_CUE_MISS;
                }
                fa->targetId = -1;
            }
        }
        if ((fa->status & FA_ST_HIT) && getDamInfo(fa->targetId)) {
            fa->cue = TRIANGLE_CUE_MISS;
            shotOutSel(fa);
        }
    }
};

}  // namespace

void triangleHeat(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faStartupGuard(fa, 0, FT_RAVO, 3, true)) return;
    Heat t(fa);
    t.setUp();

    uint16_t prevCue = 0xffff;
    for (;;) {
        const bool moving = faMovingFrame();
        const uint16_t cue = fa->cue;
        const bool first = cue != prevCue;
        bool registered = false;
        switch (cue) {
        case TRIANGLE_CUE_HELD:
            if (pl->status & PL_ST_BEING_HIT) fa->cue = TRIANGLE_CUE_END;
            fa->posX = pl->posX;
            fa->posY = pl->posY;
            break;
        case TRIANGLE_CUE_FLIGHT: registered = t.flight(first, moving); break;
        case TRIANGLE_CUE_CAUGHT:
        case TRIANGLE_CUE_PULL: t.holding(cue, first, moving); break;
        case TRIANGLE_CUE_IGNITE: t.ignite(first, moving); break;
        case TRIANGLE_CUE_MISS:
            if (first) t.timer += kMiss;
            forgetTriangle(fa, t.side);
            if (t.timer == 0) fa->cue = TRIANGLE_CUE_END;
            break;
        default: break;
        }

        if (fa->cue == TRIANGLE_CUE_END) return t.end();
        if (fa->cue != TRIANGLE_CUE_FLIGHT) {
            fa->targetId = fa->attackId = -1;
            fa->threat = 0;
        }
        prevCue = fa->cue;  // a cue the step itself wrote has had its first frame
        if (moving && t.timer > 0) --t.timer;
        TSNextProcess(1);
        if (registered) t.readFlight();
        while (timeStop) TSNextProcess(1);
    }
}
