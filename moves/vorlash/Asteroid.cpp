// Vorlash's asteroid belt: the belt (row 11) calls up to five rocks (row 12)
// from far below the arena; they rise, close in and circle him as a tilting,
// spinning ring that strikes whatever touches it. Cue 1 throws the first rock
// still in the belt (slot order), cue 2 all of them; a pulling gravity field
// whose capture delay has run out (his own, or the opponent's in a mirror
// match) captures the rest, and they serve that field's fighter.
//
// Unlike the common move frame: the belt and its rocks register nothing of the
// belt slot; a rock reads its own hits. The belt's tilt and spin start at 0. A
// rock keeps its items and its field in asteroidBeltWork (by slot), never in
// its private words.
#include <cmath>
#include <cstring>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/vorlashActions.h"
#include "state/world.h"

ASTEROID_MOTHER_WORK asteroidMotherWork[2];
ASTEROID_BELT_WORK asteroidBeltWork[2][FA_SLOT_NUM];

namespace {

constexpr int kAsteroidRocks = 5;
constexpr float kAsteroidDeg = 0.087890625f;  // degrees of one 12-bit unit
constexpr int kAsteroidLife = 2000;           // circling: 1000 fighting frames, 2 a frame
constexpr float kCloseRing = 480.00003f;
constexpr int kAsteroidFlight = 200;  // a thrown rock: 100 running frames
constexpr int kAsteroidBurst = 20;    // burst sprite: 10 running frames
constexpr float kBurstScale = 6.4f;
constexpr float kAsteroidFallY = -8000.0f;
constexpr float kTrailLetGo = 1600.0f;
constexpr int kTrailWait = 120;       // the most a finished rock waits for its trail to die out
constexpr int kSparkMove = 93;        // contact with this row leaves a circling rock whole

// The rock part numbers of the effect-model set; 3 is the rare rock.
constexpr uint8_t asteroType[16] = {1, 2, 1, 4, 5, 1, 2, 2, 4, 5, 1, 2, 3, 3, 3, 3};

// Sounds of his bank.
enum : int {
    ASTEROID_SND_RISE = 44, SND_ONE = 37, SND_ALL = 47, SND_CONTACT = 50,
};

// Rock states (private word 0).
enum : int32_t {
    ROCK_BELT = 0, ROCK_ONE = 1, ROCK_ALL = 2, ASTEROID_ROCK_PULLED = 3, ROCK_MINE = 4, ROCK_THEIRS = 5,
    ROCK_BURST = 6, ASTEROID_ROCK_FALL = 7, ROCK_FREE = 8, ASTEROID_ROCK_DONE = 9,
};

constexpr uint8_t kTrailColour[4] = {128, 48, 48, 255};

int stepOf() { return faMovingFrame() ? 1 : 0; }

int asteroidSideOf(const FA_DATA* fa) { return fa->owner ? fa->owner->side & 1 : 0; }
int asteroidIndexOf(const FA_DATA* fa) {
    const int i = int(fa - fa->owner->slots);
    return i >= 0 && i < FA_SLOT_NUM ? i : 0;
}

float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// One axis of the roll: its speed and its word (bit 15 the direction, the low
// 12 bits a countdown).
struct ROLL_AXIS {
    float speed = 0.0f;
    uint16_t word = 0;
};
void rollAxis(ROLL_AXIS& r, float target, float gain, float threshold, int step) {
    const float want = (r.word & 0x8000) ? target : -target;
    r.speed += (want - r.speed) / gain * float(step);
    if (r.speed > threshold || r.speed < -threshold) {
        const int count = int(r.word & 0xfff) - 2 * step;
        if (count < 0)
            r.word = uint16_t(((r.word ^ 0x8000) & 0x8000) | (ksRand() & 255));
        else
            r.word = uint16_t((r.word & 0x8000) | count);
    }
}

// The rocks still in the belt, in slot order.
int beltRocks(const FA_REF* rocks, FA_DATA** out) {
    int m = 0;
    for (int i = 0; i < kAsteroidRocks; ++i)
        if (FA_DATA* r = rocks[i].get(); r && r->priv[0] == ROCK_BELT) out[m++] = r;
    return m;
}

}  // namespace

// ---- shared with the gravity field ------------------------------------------------------------

void rockWorldPosition(const EM_ITEM* carrier, const EM_ITEM* rock, float* out) {
    if (!carrier) {
        std::memcpy(out, rock ? rock->trans : out, 3 * sizeof(float));
        return;
    }
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (rock) std::memcpy(v, rock->trans, sizeof v);
    // The carrier's own transform: translate, then about x, y and z (z applies first).
    const float rx = carrier->rot[0] * 3.14159265f / 180.0f;
    const float ry = carrier->rot[1] * 3.14159265f / 180.0f;
    const float rz = carrier->rot[2] * 3.14159265f / 180.0f;
    for (int k = 0; k < 3; ++k) v[k] *= carrier->scale[k];
    float x = v[0] * std::cos(rz) - v[1] * std::sin(rz), y = v[0] * std::sin(rz) + v[1] * std::cos(rz), z = v[2];
    const float x2 = x * std::cos(ry) + z * std::sin(ry), z2 = -x * std::sin(ry) + z * std::cos(ry);
    x = x2;
    z = z2;
    const float y3 = y * std::cos(rx) - z * std::sin(rx), z3 = y * std::sin(rx) + z * std::cos(rx);
    out[0] = carrier->trans[0] + x;
    out[1] = carrier->trans[1] + y3;
    out[2] = carrier->trans[2] + z3;
}

void becomeSatellite(FA_DATA* rock, const PL_DATA* owner) {
    becomeGravity(rock, owner);
    rock->atkKind = DAM_BLOW4;
}

void becomeGravity(FA_DATA* rock, const PL_DATA* fighter) {
    const int side = fighter ? fighter->side & 1 : 0;
    rock->cls = FA_CLS_SPECIAL;
    rock->priv[1] = 1;
    rock->threat = FA_THREAT_SHOT;
    rock->power = 120;
    rock->attackMask = launchAttackMask(side);
    rock->targetType = launchTargetType(side);
}

void rockAttack(FA_DATA* fa, const float* at, float attackR, float targetR) {
    if (fa->priv[1] == 0 || timeStop) return;
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, at[0], at[1], targetR));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), at[0], at[1], attackR));
    fa->radius = attackR;
}

void targetMove(EM_ITEM* item, FA_DATA* fa, float x, float y, float speed, int turn, int divisor, int step) {
    const uint16_t want = faDirectionTo(fa, x, y);
    int diff = int16_t(uint16_t(want - fa->rotY));
    if (step) {
        while (diff > 2047) diff -= 4096;
        while (diff < -2047) diff += 4096;
    }
    const int lim = turn * step;
    diff = diff > lim ? lim : (diff < -lim ? -lim : diff);
    fa->rotY = uint16_t((fa->rotY + diff) & 0xfff);
    if (!step) return;  // time stands: the flight is frozen
    float dx, dy;
    faDirection(fa->rotY, &dx, &dy);
    fa->velX += (speed * dx - fa->velX) / float(divisor);
    fa->velY += (speed * dy - fa->velY) / float(divisor);
    if (item) {
        item->trans[0] += fa->velX;
        item->trans[1] += fa->velY;
    }
}

// ---- the belt ----------------------------------------------------------------------------------

namespace {

// The belt's private state.
struct BELT {
    FA_REF rock[kAsteroidRocks];
    float depth[kAsteroidRocks] = {}, ring[kAsteroidRocks] = {}, angle[kAsteroidRocks] = {};
    int16_t delay[kAsteroidRocks] = {};
    int life = 0, rollTimer = 0;
    ROLL_AXIS tilt, spin;
};

void motherMove(FA_DATA* fa, const PL_DATA* pl, float& spdZ) {
    fa->velX = pl->posX - fa->posX;
    fa->velY = pl->posY - fa->posY;
    spdZ = pl->posZ - fa->posZ;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
}

void chieldSpeed(BELT& b, int step) {
    for (int i = 0; i < kAsteroidRocks; ++i) {
        b.delay[i] = int16_t(b.delay[i] - 2 * step);
        if (b.delay[i] < 0) {
            float v = b.depth[i] / 24.0f;
            v = v > 128.0f ? 128.0f : (v < -128.0f ? -128.0f : v);
            b.depth[i] -= v * float(step);
            b.ring[i] = std::fabs(b.depth[i]) * 0.5f + 400.0f;
        }
    }
}

void chieldMove(const BELT& b, const FA_DATA* fa, float tilt, float spin) {
    for (int i = 0; i < kAsteroidRocks; ++i) {
        const FA_DATA* r = b.rock[i].get();
        if (!r || r->priv[0] != ROCK_BELT) continue;
        const ASTEROID_BELT_WORK& w = asteroidBeltWork[asteroidSideOf(r)][asteroidIndexOf(r)];
        if (!w.carrier || !w.rock) continue;
        w.carrier->trans[0] = fa->posX;
        w.carrier->trans[1] = fa->posY + b.depth[i];
        w.carrier->trans[2] = fa->posZ;
        w.carrier->rot[0] = tilt;
        w.carrier->rot[1] = spin + b.angle[i];
        w.rock->trans[0] = b.ring[i];
    }
}

void asteroidRoll(FA_DATA* fa, BELT& b, int step) {
    if (b.rollTimer > 0) {
        b.rollTimer -= 2 * step;
        return;
    }
    rollAxis(b.tilt, 2.8125f, 32.0f, 2.109375f, step);
    rollAxis(b.spin, 5.625f, 64.0f, 4.21875f, step);
    if (step) {
        fa->rotX = uint16_t((int(fa->rotX) + int(b.tilt.speed / kAsteroidDeg)) & 0xfff);
        fa->rotY = uint16_t((int(fa->rotY) + int(b.spin.speed / kAsteroidDeg)) & 0xfff);
    }
}

}  // namespace

// Evens out the ring: the largest gap closes by a sixteenth of its excess, the
// pairs further out by half as much each.
void asteroidDivision(float* angles, const FA_REF* rocks, int n) {
    if (n <= 1 || !faMovingFrame()) return;
    int idx[kAsteroidRocks];
    int m = 0;
    for (int i = 0; i < kAsteroidRocks; ++i)
        if (const FA_DATA* r = rocks[i].get(); r && r->priv[0] == ROCK_BELT) idx[m++] = i;
    if (m < 2) return;
    const float even = 360.0f / float(n);
    int j = 0;
    float largest = -1.0f;
    for (int k = 0; k < m; ++k) {
        const float gap = wrap360(angles[idx[(k + 1) % m]] - angles[idx[k]]);
        if (gap > largest) {
            largest = gap;
            j = k;
        }
    }
    float c = (largest - even) / 16.0f;
    int lo = j, hi = (j + 1) % m;
    for (;;) {
        angles[idx[lo]] = wrap360(angles[idx[lo]] + c);
        angles[idx[hi]] = wrap360(angles[idx[hi]] - c);
        c *= 0.5f;
        lo = (lo + m - 1) % m;
        hi = (hi + 1) % m;
        if (lo == hi || (hi + 1) % m == lo) break;
    }
}

namespace {

// One asteroid belt's centre: the rocks it raises around him, their ring,
// and what his cues and the gravity fields make of them.
struct AsteroidRing {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    FA_REF& published;
    BELT b;
    float spdZ = 0.0f;
    int lastCount = 0;

    AsteroidRing(FA_DATA* f, PL_DATA* p)
        : fa(f), pl(p), side(p->side & 1), published(asteroidMotherWork[p->side & 1].asteroidFA) {}
    AsteroidRing(const AsteroidRing&) = delete;
    AsteroidRing& operator=(const AsteroidRing&) = delete;

    // The rocks, each on a carrier deep below him spaced around the ring (at
    // most one of the rare shapes); the number kept.
    int startBelt() {
        FA_DATA* started[kAsteroidRocks] = {};
        int n = 0;
        for (int i = 0; i < kAsteroidRocks; ++i)
            if (FA_DATA* r = faStartChild(fa, MV_ASTEROID_BELT, 0, pl->posX, pl->posY)) started[n++] = r;
        fa->posX = pl->posX;
        fa->posY = pl->posY;
        fa->posZ = pl->posZ;
        const float spacing = n ? 360.0f / float(n) : 0.0f;
        float running = 0.0f;
        bool rare = false;
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            FA_DATA* r = started[i];
            ASTEROID_BELT_WORK& w = asteroidBeltWork[side][asteroidIndexOf(r)];
            w = {};
            EM_ITEM* carrier = pl->effectModels ? EMSearch(pl->effectModels) : nullptr;
            EM_ITEM* rock = pl->effectModels ? EMSearch(pl->effectModels) : nullptr;
            if (!carrier || !rock) {
                EMFree(carrier);
                EMFree(rock);
                r->priv[0] = ASTEROID_ROCK_DONE;
                continue;
            }
            w.carrier = carrier;
            w.rock = rock;
            EMLinkPart(carrier, EM_OWN_XYZ);
            int index;
            if (!rare) {
                index = ksRand() & 15;
                rare = index >= 12;
            } else {
                index = ksRand() % 12;
            }
            EMSetItem(rock, asteroType[index]);
            EMLinkPart(rock, EM_OPAQUE | EM_OWN_XYZ);
            rock->parent = carrier;
            r->priv[0] = ROCK_BELT;
            r->priv[1] = 0;
            r->threat = FA_THREAT_NONE;
            const int rr = ksRand() % 500;
            b.depth[i] = -8000.0f - fa->posY + float(rr) + 250.0f;
            b.ring[i] = std::fabs(b.depth[i]) * 0.5f + 400.0f;
            b.delay[i] = int16_t(ksRand() % 20 + ((i & 1) ? 10 : 0));
            carrier->trans[0] = fa->posX;
            carrier->trans[1] = fa->posY + b.depth[i];
            carrier->trans[2] = fa->posZ;
            carrier->rot[0] = 0.0f;
            carrier->rot[1] = running;
            carrier->rot[2] = 0.0f;
            for (float& s : carrier->scale) s = 1.0f;
            rock->trans[0] = 0.0f;
            rock->trans[1] = float(ksRand() % 100 - 50);
            rock->trans[2] = 0.0f;
            rock->rot[0] = float(ksRand() % 360);
            rock->rot[1] = float(ksRand() % 360);
            rock->rot[2] = 0.0f;
            for (float& s : rock->scale) s = 1.0f;
            b.angle[i] = running;
            running += spacing;
            b.rock[i] = r;
            ++kept;
        }
        return kept;
    }

    void breakUp() {
        fa->priv[1] = ASTEROID_BREAKING;
        for (FA_REF& ref : b.rock)
            if (FA_DATA* r = ref.get(); r && r->priv[0] == ROCK_BELT) {
                r->priv[0] = ASTEROID_ROCK_FALL;
                r->priv[1] = 0;
                r->threat = FA_THREAT_NONE;
            }
    }
    template <class F>
    void everyInBelt(F&& f) {
        for (FA_REF& ref : b.rock)
            if (FA_DATA* r = ref.get(); r && r->priv[0] == ROCK_BELT) f(r);
    }

    // Rising to him; closed in, the ring starts circling armed.
    void rising(int step, float tilt, float spin) {
        motherMove(fa, pl, spdZ);
        chieldSpeed(b, step);
        chieldMove(b, fa, tilt, spin);
        if (pl->status & PL_ST_BEING_HIT) {
            breakUp();
        } else if (b.ring[0] < kCloseRing) {
            b.life = kAsteroidLife;
            b.rollTimer = 20;
            fa->priv[1] = ASTEROID_CIRCLING;
            everyInBelt([](FA_DATA* r) {
                r->priv[1] = 1;
                r->threat = FA_THREAT_CLOSE;
            });
        }
    }

    // Circling him: cue 1 sends one rock, cue 2 all of them; a gravity field
    // past its start takes them; its life over (spent while he does not send),
    // a hit on him or the round's end breaks it up.
    void circling(int step) {
        motherMove(fa, pl, spdZ);
        asteroidRoll(fa, b, step);
        asteroidDivision(b.angle, b.rock, lastCount);
        chieldSpeed(b, step);
        chieldMove(b, fa, float(fa->rotX) * kAsteroidDeg, float(fa->rotY) * kAsteroidDeg);
        if (playFlag == 1 && step && pl->action != VORLASH_SEND_ROCK && pl->action != VORLASH_SEND_ROCKS) b.life -= 2;
        if (fa->cue == ASTEROID_CUE_ONE) {
            for (FA_REF& ref : b.rock)
                if (FA_DATA* r = ref.get(); r && r->priv[0] == ROCK_BELT) {
                    r->priv[0] = ROCK_ONE;
                    becomeSatellite(r, pl);
                    break;
                }
            plSound(pl, SND_ONE, 0);
            fa->cue = ASTEROID_CUE_NONE;
        } else if (fa->cue == ASTEROID_CUE_ALL) {
            everyInBelt([&](FA_DATA* r) {
                r->priv[0] = ROCK_ALL;
                becomeSatellite(r, pl);
            });
            plSound(pl, SND_ALL, 0);
            fa->cue = ASTEROID_CUE_NONE;
        }
        const FA_DATA* mine = gravityMotherWork[side].gravityFA;
        const FA_DATA* theirs = gravityMotherWork[side ^ 1].gravityFA;
        if (mine && mine->priv[1] == 1 && mine->priv[3] < 0) {
            everyInBelt([&](FA_DATA* r) {
                r->priv[0] = ROCK_MINE;
                becomeGravity(r, pl);
            });
        } else if (theirs && theirs->priv[1] == 1 && theirs->priv[3] < 0 && pl->opponent) {
            everyInBelt([&](FA_DATA* r) {
                r->priv[0] = ROCK_THEIRS;
                becomeGravity(r, pl->opponent);
            });
        }
        if (b.life < 0 || (pl->status & PL_ST_BEING_HIT) || faRoundOver()) breakUp();
    }

    // The rocks still in the belt (the others go on in their own slots); 0 ends it.
    int stillInBelt() {
        FA_DATA* in[kAsteroidRocks];
        const int m = beltRocks(b.rock, in);
        for (FA_REF& ref : b.rock)
            if (FA_DATA* r = ref.get(); !r || r->priv[0] != ROCK_BELT) ref = nullptr;
        fa->priv[0] = m;
        lastCount = m;
        return m;
    }
};

}  // namespace

void asteroidMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->rotX = fa->rotY = 0;  // the ring starts level and unturned
    fa->priv[0] = fa->priv[1] = 0;
    if (!faWaitingGuard(fa, 3)) return;
    fa->cue = ASTEROID_CUE_NONE;
    AsteroidRing a(fa, pl);
    a.published = fa;

    const int kept = a.startBelt();
    fa->priv[0] = kept;
    fa->priv[1] = ASTEROID_RISING;
    if (kept == 0) {
        if (a.published.get() == fa) a.published = nullptr;
        return;
    }
    a.b.rollTimer = 120 + 2 * (ksRand() % 20);
    plSound(pl, ASTEROID_SND_RISE, 0);

    a.lastCount = kept;
    for (;;) {
        TSNextProcess(1);
        const int step = stepOf();
        const float tilt = float(fa->rotX) * kAsteroidDeg, spin = float(fa->rotY) * kAsteroidDeg;
        if (fa->priv[1] == ASTEROID_RISING)
            a.rising(step, tilt, spin);
        else if (fa->priv[1] == ASTEROID_CIRCLING)
            a.circling(step);
        if (a.stillInBelt() == 0) break;
    }
    if (a.published.get() == fa) a.published = nullptr;
}

// ---- a rock ------------------------------------------------------------------------------------

namespace {

// What a rock's hit read met: 0 nothing, 1 a fighter or a clash, 2 a slot.
const FA_DATA* struckSlot(const FA_DATA* fa, bool* fighter) {
    *fighter = false;
    const HIT_INFO* h = getHitInfo(fa->attackId);
    if (!h || !h->target) return nullptr;
    const PL_DATA* who = static_cast<const PL_DATA*>(h->target);
    if (who->side < 2) {
        *fighter = true;
        return nullptr;
    }
    return static_cast<const FA_DATA*>(h->target);
}

// One rock of the belt: its carrier and model, its dot trail and debris, the
// burst that ends it.
struct AsteroidRock {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    ASTEROID_BELT_WORK& w;
    EM_ITEM* carrier = nullptr;
    EM_ITEM* rock = nullptr;
    bool sheds = false;
    float at[3] = {0.0f, 0.0f, 0.0f};
    float last[3] = {0.0f, 0.0f, 0.0f};
    float spdZ = 0.0f;
    DOTS* trail = nullptr;
    bool trailLetGo = false;
    int debrisTimer = 0, debrisPeriod = 8;
    bool debris = true;
    EFF_WORK burst{};
    EFF_WORK* own[1] = {&burst};
    int burstTimer = 0;
    int flight = kAsteroidFlight;
    int prevState = 0, prevArmed = 0;
    bool firstAll = true;
    int trailWait = 0;

    AsteroidRock(FA_DATA* f, PL_DATA* p)
        : fa(f), pl(p), side(p->side & 1), w(asteroidBeltWork[p->side & 1][asteroidIndexOf(f)]) {}
    AsteroidRock(const AsteroidRock&) = delete;
    AsteroidRock& operator=(const AsteroidRock&) = delete;

    // At its place in the belt, a dot trail rising behind it.
    void setUp() {
        carrier = w.carrier;
        rock = w.rock;
        sheds = rock && (emPartNumber(rock) == 1 || emPartNumber(rock) == 2 || emPartNumber(rock) == 3);
        rockWorldPosition(carrier, rock, at);
        std::memcpy(last, at, sizeof last);
        fa->posX = at[0];
        fa->posY = at[1];
        fa->posZ = at[2];
        const float trailRot[3] = {0.0f, 0.0f, -90.0f};
        trail = setDots(at, nullptr, 300.0f, 800.0f, trailRot, 20.0f, -20.0f, kTrailColour, 8);
        debrisTimer = 18 + ksRand() % 18;
        prevState = fa->priv[0];
        prevArmed = fa->priv[1];
    }

    void burstNow() {
        fa->priv[0] = ROCK_BURST;
        fa->priv[1] = 0;
        fa->threat = FA_THREAT_NONE;
        fa->targetId = fa->attackId = -1;
        rockWorldPosition(carrier, rock, at);
        if (effectSet(&burst, &vorlashEffectInfo[1], side, EFF_NO_SCALE)) {
            std::memcpy(burst.pos, at, sizeof burst.pos);
            burst.scaleX = burst.scaleY = kBurstScale;
        }
        burstTimer = kAsteroidBurst;
    }
    void letTrailGo() {
        if (!trailLetGo && trail) trail->state |= PARTICLE_ONE_SHOT;
        trailLetGo = true;
        debris = false;
        debrisTimer = 18 + ksRand() % 18;
    }

    // In the belt: armed, it faces the opponent; hidden with him.
    void inBelt(int step) {
        if (fa->priv[1] && pl->opponent) {
            fa->rotY = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, pl->opponent->posX, pl->opponent->posY) & 0xfff);
            rockWorldPosition(carrier, rock, at);
            rockAttack(fa, at, 100.0f, 100.0f);
        }
        if (pl->status & PL_ST_HIDDEN)
            EMUnlinkPart(rock, EM_OPAQUE);
        else
            EMLinkPart(rock, EM_OPAQUE);
        if (step) {
            rockWorldPosition(carrier, rock, at);
            fa->velX = at[0] - last[0];
            fa->velY = at[1] - last[1];
            spdZ = at[2] - last[2];
        }
    }

    // Sent at the opponent, alone or with all the others (those leave along
    // the ring's turn, shedding), bursting when its flight is over.
    void sent(int state, int step) {
        EMLinkPart(rock, EM_OPAQUE);
        if (state == ROCK_ALL && firstAll) {
            firstAll = false;
            rockWorldPosition(carrier, rock, at);
            fa->rotY = uint16_t(vecAcchi2Kocchi(last[0], last[1], at[0], at[1]) & 0xfff);
            faSetVelocity(fa, 80.0f);
            spdZ = 0.0f;
            if (sheds)
                for (int k = 0; k < 3; ++k) {
                    const float v[3] = {fa->velX + float(ksRand() % 20 - 10), fa->velY + float(ksRand() % 20 - 10),
                                        spdZ};
                    setAstDropEff(uint16_t(side), &vorlashEffectInfo[19], last, v, int16_t((ksRand() & 3) * 2), 0.2f, 1,
                                  -24.0f);
                }
        }
        const PL_DATA* opp = pl->opponent;
        targetMove(carrier, fa, opp ? opp->posX : fa->posX, opp ? opp->posY : fa->posY, 80.0f, 21, 16, step);
        if (state == ROCK_ONE && step)
            for (float& t : rock->trans) t -= t / 32.0f;
        rockWorldPosition(carrier, rock, at);
        rockAttack(fa, at, 100.0f, 100.0f);
        flight -= 2 * step;
        if (flight < 0) burstNow();
    }

    // Pulled into a gravity field, shrinking near it, bursting at its core;
    // falling once the field is gone or collapsing.
    void pulled(int step) {
        const FA_DATA* field = w.field.get();
        if (!field || field->priv[1] == 2) {
            fa->priv[0] = ASTEROID_ROCK_FALL;
            fa->priv[1] = 0;
            fa->threat = FA_THREAT_NONE;
            return;
        }
        targetMove(carrier, fa, field->posX, field->posY, 40.0f, 128, 32, step);
        const float d = getDistance2D(fa->posX, fa->posY, field->posX, field->posY);
        rockWorldPosition(carrier, rock, at);
        if (d < 1000.0f) {
            for (float& s : rock->scale) s = (d + 1000.0f) * 0.0005f;
            if (d < 125.0f)
                burstNow();
            else
                rockAttack(fa, at, d * 0.1f, d * 0.1f);
        } else {
            if (step)
                for (float& s : rock->scale) s += (1.0f - s) / 8.0f;
            rockAttack(fa, at, 100.0f, 100.0f);
        }
    }

    void fall(int step) {
        if (step) {
            fa->velX += (0.0f - fa->velX) / 48.0f;
            fa->velY += (-96.0f - fa->velY) / 48.0f;
            spdZ += (0.0f - spdZ) / 48.0f;
            carrier->trans[0] += fa->velX;
            carrier->trans[1] += fa->velY;
            carrier->trans[2] += spdZ;
        }
        rockWorldPosition(carrier, rock, at);
        if (at[1] < kAsteroidFallY) fa->priv[0] = ROCK_FREE;
    }

    void bursting(int step) {
        if (step) {
            carrier->trans[0] += fa->velX;
            carrier->trans[1] += fa->velY;
            carrier->trans[2] += spdZ;
            burst.pos[0] += fa->velX;
            burst.pos[1] += fa->velY;
            burst.pos[2] += spdZ;
            for (float& s : carrier->scale) s -= s / 8.0f;
        }
        burstTimer -= 2 * step;
        if (burstTimer < 0) {
            if (burst.flags & EFF_IN_USE) deleteDrawList(&burst.head);
            fa->priv[0] = ROCK_FREE;
        }
    }

    // The dot trail (let go once the rock leaves the belt, is armed or is far
    // from him) and the debris a sent rock sheds.
    void trailAndDebris(int step) {
        const int now = fa->priv[0];
        if (carrier && rock) rockWorldPosition(carrier, rock, at);
        if (!trailLetGo && (now != ROCK_BELT || (prevArmed == 0 && fa->priv[1] == 1) ||
                            getDistance3D(at[0], at[1], at[2], pl->posX, pl->posY, pl->posZ) > kTrailLetGo))
            letTrailGo();
        if (trail && !trailLetGo) std::memcpy(trail->pos, at, sizeof trail->pos);
        if (now != prevState && (now == ROCK_ONE || now == ROCK_ALL)) {
            debris = true;
            debrisPeriod = now == ROCK_ONE ? 4 : 8;
        }
        if (now >= ROCK_BURST) debris = false;
        if (debris && sheds && step) {
            if (--debrisTimer < 0) {
                const float v[3] = {fa->velX, fa->velY, spdZ};
                setAstDropEff(uint16_t(side), &vorlashEffectInfo[19], last, v, int16_t((ksRand() & 3) * 2), 0.2f, 1,
                              -24.0f);
                debrisTimer = debrisPeriod + ksRand() % debrisPeriod;
            }
        }
        if (step && carrier && rock) {
            std::memcpy(last, at, sizeof last);
            fa->posX = at[0];
            fa->posY = at[1];
            fa->posZ = at[2];
        }
    }

    // The hit read of an armed frame: in the belt anything but the sparks
    // bursts it; sent or pulled, a clash, a fighter or a special move does.
    void readHit() {
        bool fighter = false;
        const FA_DATA* other = struckSlot(fa, &fighter);
        const bool clash = (fa->status & FA_ST_HIT) != 0;
        fa->status &= ~FA_ST_HIT;
        if (fa->priv[0] != prevState || fa->priv[1] == 0) return;  // the belt or the field has changed it
        if (prevState == ROCK_BELT) {
            if (clash || fighter || (other && other->move != kSparkMove)) {
                burstNow();
                plSound(pl, SND_CONTACT, 0);
            }
        } else if (prevState >= ROCK_ONE && prevState <= ASTEROID_ROCK_PULLED) {
            const bool bursts = clash || fighter ||
                                (other && other->cls >= FA_CLS_SPECIAL && other->move != MV_ASTEROID_BELT &&
                                 other->priv[0] != 0);
            if (bursts) burstNow();
        }
    }
};

}  // namespace

void asteroidBelt(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa, FA_CLS_SHOT);
    AsteroidRock a(fa, pl);
    if (fa->priv[0] == ASTEROID_ROCK_DONE || !a.w.carrier || !a.w.rock) {
        a.w = {};
        return;
    }
    a.setUp();
    TSNextProcess(1);

    for (;;) {
        const int step = stepOf();
        const int state = fa->priv[0];
        if (a.trail && (!isDrawListed(&a.trail->head) || (a.trail->state & PARTICLE_FINISHED))) a.trail = nullptr;
        if (state == ASTEROID_ROCK_DONE) {
            if (!a.trail || ++a.trailWait > kTrailWait) break;
        } else if (state == ROCK_FREE) {
            EMFree(a.carrier);
            EMFree(a.rock);
            a.carrier = a.rock = nullptr;
            a.w.carrier = a.w.rock = nullptr;
            fa->priv[0] = ASTEROID_ROCK_DONE;
        } else if (state == ROCK_BELT) {
            a.inBelt(step);
        } else if (state == ROCK_ONE || state == ROCK_ALL) {
            a.sent(state, step);
        } else if (state == ROCK_MINE || state == ROCK_THEIRS) {
            a.w.field = gravityMotherWork[state == ROCK_MINE ? a.side : a.side ^ 1].gravityFA.get();
            fa->priv[0] = ASTEROID_ROCK_PULLED;
            EMLinkPart(a.rock, EM_OPAQUE);
        }
        if (fa->priv[0] == ASTEROID_ROCK_PULLED && state != ROCK_BURST)
            a.pulled(step);
        else if (state == ASTEROID_ROCK_FALL)
            a.fall(step);
        else if (state == ROCK_BURST)
            a.bursting(step);
        a.trailAndDebris(step);

        // The frame's end; the hit read when it was armed and time ran.
        a.prevState = fa->priv[0];
        a.prevArmed = fa->priv[1];
        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (!stopped && a.prevArmed) a.readHit();
    }
    if (a.trail) a.trail->state |= PARTICLE_ONE_SHOT;
    EMFree(a.carrier);
    EMFree(a.rock);
    a.w = {};
    faReleaseOwn(a.own, 1);
}
