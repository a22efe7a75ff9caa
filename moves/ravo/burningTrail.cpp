// Ravo's burning trail (row 103), his flame rush, in stages (the slot's first
// private word): three fire orbs gather at his hand (0); on cue 1 they spring
// into a triangle ahead of him that strikes like a close attack (1); on cue 2
// a flame head rushes ahead of him as he flies, throwing cones of flame behind
// it (2). A fighter who takes its strike is blown away with the head clinging
// to him (3) until he reaches a wall across the axis of his facing, where the
// head explodes (4); a blocked, clashing or cut-short head fades (5, 6, 7).
// The move cleans up (8) and frees its slot once its last flame cone has
// burned out (9). The second private word becomes 1 when the head clings:
// with stage 5 it tells his script that the flight is over.
//
// The orbs and the flame sprite are records on the move's own stack, taken out
// of the lists before it returns; the flash and the sparks are pool effects.
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "effect/eraseeff.h"
#include "state/actions/ravoActions.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/ravoMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"

namespace {

constexpr float kBurningTrailDegPerUnit = 0.087890625f;
constexpr double kRadPerDeg = 0.017453278435601127;  // the degrees' divisor of the head's angles
constexpr int kBurningTrailHandPart = 11;
constexpr float kTriangleRadius = 180.0f;
constexpr float kBurningTrailHeadRadius = 60.0f;
constexpr float kBurningTrailBlastRadius = 800.0f;
constexpr int kBurningTrailSoundRelease = 43, kSoundFlight = 37, kBurningTrailSoundBlast = 44;
constexpr int kCones = 6;
constexpr uint8_t kSparkColour[4][4] = {{255, 32, 32, 255}, {255, 32, 32, 255}, {255, 96, 32, 255}, {255, 224, 32, 255}};

// The cosine and sine of a 12-bit angle, converted as every move converts it.
float cosA(int a) {
    float x, y;
    faDirection(uint16_t(a & 0xfff), &x, &y);
    return x;
}
float sinA(int a) {
    float x, y;
    faDirection(uint16_t(a & 0xfff), &x, &y);
    return y;
}

float burningTrailLength3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A record of the move's own (an orb or the flame sprite).
struct OwnSprite {
    EFF_WORK rec{};
    bool held = false;  // made and not yet let go of
    bool alive() const { return held && (rec.flags & EFF_IN_USE) && !(rec.flags & EFF_FREEING); }
    void remove() {
        if (alive()) deleteDrawList(&rec.head);
        held = false;
    }
};

struct Orb {
    OwnSprite sprite;
    float offset[3] = {0, 0, 0};
    float vel[3] = {0, 0, 0};
};

struct Cone {
    float ring[8] = {};  // ring 0 then ring 1: radius, offset along the axis, aperture, angle
    int16_t age = -1;
    int16_t alpha = 0;
};

// ---- the move's own routines ---------------------------------------------------------------

void btAttack(FA_DATA* fa, float x, float y, float r) {
    if (timeStop) {
        fa->radius = 0.0f;
        return;
    }
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, x, y, r));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), x, y, r));
    fa->radius = r;
}

void burningTrailSparks(const float* at, const float* rot, float spread, float speed, const uint8_t* colour) {
    if (DOTS* d = setDots(at, nullptr, 300.0f, float(600 + ksRand() % 100), rot, spread, speed, colour, 4))
        d->state |= PARTICLE_ONE_SHOT;
}

// The orbs' spark trickle: from one orb in turn every 6 moving frames.
void btSetDots(const PL_DATA* pl, const Orb* orbs, int16_t phase) {
    if (timeStop || phase % 12 != 0) return;
    const int k = phase / 12;
    const Orb& o = orbs[k % 3];
    const float at[3] = {pl->posX + o.offset[0] + float(ksRand() % 40 - 20),
                         pl->posY + o.offset[1] + float(ksRand() % 40 - 20), pl->posZ + o.offset[2]};
    const float rot[3] = {0.0f, 0.0f, 90.0f};
    burningTrailSparks(at, rot, 30.0f, -18.0f, kSparkColour[k % 4]);
}

// A burst of sparks about a point.
void btSetDots2(const float* point, const float* rotation, float spread, int count) {
    if (timeStop) return;
    const float rot[3] = {rotation[0], rotation[1] - 180.0f, rotation[2]};
    for (int i = 0; i < count; ++i) {
        const float at[3] = {point[0] + float(ksRand() % 200 - 100), point[1] + float(ksRand() % 200 - 100),
                             point[2]};
        burningTrailSparks(at, rot, spread, -30.0f, kSparkColour[i % 4]);
    }
}

// The orbs let go: they drift and slow until their end animations have removed
// them; the number still there.
int btBurnEraseCheck(Orb* orbs, float yaw, float m) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        Orb& o = orbs[i];
        if (!o.sprite.held) continue;
        if (!o.sprite.alive()) {
            o.sprite.held = false;
            continue;
        }
        EFF_WORK& e = o.sprite.rec;
        for (int a = 0; a < 3; ++a) e.pos[a] += o.vel[a] * m;
        e.rot += (yaw + 90.0f - e.rot) * 0.125f * m;
        for (float& v : o.vel) v -= v * 0.125f * m;
        ++n;
    }
    return n;
}

// The head drifts to a stop while its model stretches and flattens; 0 once it
// has shrunk away.
int btEmErase(FA_DATA* fa, EM_ITEM*& item, float* head, float* scale, int16_t& alpha, float m) {
    fa->velX -= fa->velX * 0.05f * m;
    fa->velY -= fa->velY * 0.05f * m;
    fa->work2 -= fa->work2 * 0.05f * m;
    head[0] += fa->velX * m;
    head[1] += fa->velY * m;
    head[2] += fa->work2 * m;
    if (scale[2] < 0.2f) {
        if (item) EMFree(item);
        item = nullptr;
        return 0;
    }
    scale[0] += (6.0f - scale[0]) * 0.0625f * m;
    scale[1] += (0.0f - scale[1]) * 0.0625f * m;
    scale[2] += (0.0f - scale[2]) * 0.0625f * m;
    if (!item) return 1;
    alpha = int16_t(alpha - int(float(alpha) * 0.1f * m));
    std::memcpy(item->trans, head, sizeof item->trans);
    std::memcpy(item->scale, scale, sizeof item->scale);
    item->alpha = int16_t(alpha & 0xff);
    return 1;
}

float wrap180(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// The head's rotation from the slot's velocity.
void burningTrailGetTargetAng(float* angles, const FA_DATA* fa) {
    const double vx = fa->velX, vy = fa->velY;
    angles[0] = wrap180(float(180.0 - std::atan2(-std::fabs(vy), -std::fabs(vx)) / kRadPerDeg));
    angles[1] = wrap180(float(180.0 - std::atan2(vy, vx) / kRadPerDeg));
    angles[2] = 0.0f;
}

void burningTrailInitEmissonPoly(Cone& c, int index) {
    const float e = (index & 1) ? 60.0f : 0.0f;
    const float init[8] = {0.0f, -200.0f, 60.0f, 40.0f + e, 0.0f, -200.0f, 60.0f, 80.0f + e};
    std::memcpy(c.ring, init, sizeof init);
    c.alpha = 31;
    c.age = 0;
}

// Draws a live cone (also while time stands) and ages it on running frames;
// 1 while it lives.
int doEmissonPoly(int side, const float* head, const float* angles, const float* scale, Cone& c, int index) {
    if (c.age == -1) return 0;
    const float f = (index & 1) ? 0.8f + 0.05f * float(c.age % 4) : 1.0f + 0.02f * float(c.age % 4);
    float rings[8];
    std::memcpy(rings, c.ring, sizeof rings);
    rings[0] *= f;
    rings[4] *= f;
    setEmissionPoly(side, &ravoEffectInfo[12], rings, head, angles, scale, c.alpha, 0, nullptr, 6);
    if (timeStop || (timeSlow & 1)) return 1;
    if (++c.age > 16) c.age = -1;
    struct Row {
        float r0[3], r1[3], fraction;
        int alphaTarget, shift;
    };
    static constexpr Row kRows[3] = {
        {{0.0f, -200.0f, 60.0f}, {200.0f, -100.0f, 50.0f}, 0.33333334f, 191, 2},
        {{320.0f, 180.0f, 50.0f}, {360.0f, 580.0f, 50.0f}, 0.16666667f, 79, 4},
        {{340.0f, 720.0f, 45.0f}, {300.0f, 1520.0f, 40.0f}, 0.2f, 0, 2},
    };
    const Row& r = kRows[c.age < 4 ? 0 : c.age < 8 ? 1 : 2];
    for (int i = 0; i < 3; ++i) {
        c.ring[i] += (r.r0[i] - c.ring[i]) * r.fraction;
        c.ring[4 + i] += (r.r1[i] - c.ring[4 + i]) * r.fraction;
    }
    c.ring[3] -= 8.0f;
    c.ring[7] -= 8.0f;
    c.alpha = int16_t(c.alpha + ((r.alphaTarget - c.alpha) >> r.shift));
    return 1;
}

// One cast of the trail: the move's own records and the head's places, kept
// from stage to stage. H is the head, W where it is carried from Ravo (in
// flight) or from its victim (clinging), F where the flame sprite trails it, B
// where its attack circle sits; P is the triangle's centre from Ravo and C its
// corners.
struct BurningTrail {
    FA_DATA* fa;
    PL_DATA* pl;
    PL_DATA* victim;
    int side;
    int32_t& stage;
    float yaw = 0.0f;
    int16_t spin = 0;
    float s = 0.05f;
    Orb orbs[3];
    float hand[3] = {0, 0, 0};
    float P[3] = {0, 0, 0}, C[3][3] = {};
    float H[3] = {0, 0, 0}, W[3] = {0, 0, 0}, F[3] = {0, 0, 0}, B[3] = {0, 0, 0};
    EM_ITEM* model = nullptr;
    float modelScale[3] = {0.0f, 0.0f, 0.0f};  // below 0.2: a cast broken before the flight ends with its orbs
    int16_t modelAlpha = 0;
    float angles[3] = {0, 0, 0};
    OwnSprite flame;
    float sx = 0.0f, sy = 0.0f;
    Cone cones[kCones];
    int16_t coneTimer = 0;
    int liveCones = -1;
    int16_t dotPhase = 0;
    int pause = 0;

    explicit BurningTrail(FA_DATA* f)
        : fa(f), pl(f->owner), victim(f->owner->opponent), side(f->owner->side & 1), stage(f->priv[0]) {}

    void place(int i) {
        Orb& o = orbs[i];
        if (!o.sprite.alive()) return;
        const int a = spin + 1365 * i;
        EFF_WORK& e = o.sprite.rec;
        e.pos[0] = pl->posX + o.offset[0];
        e.pos[1] = pl->posY + o.offset[1];
        e.pos[2] = pl->posZ + o.offset[2];
        e.scaleX = 6.4f * (1.0f + 0.1f * cosA(a)) * s;
        e.scaleY = 6.4f * (1.0f + 0.1f * sinA(a)) * s;
    }
    void toEnd() {
        for (Orb& o : orbs)
            if (o.sprite.alive()) effectToEndAnimation(&o.sprite.rec);
    }
    void makeFlame(const float* at, uint32_t flags) {
        flame.remove();
        sx = 0.0f;
        sy = 1.6f;
        if (!effectSet(&flame.rec, &ravoEffectInfo[0], side, flags)) return;
        flame.held = true;
        std::memcpy(flame.rec.pos, at, sizeof flame.rec.pos);
        flame.rec.scaleX = 6.4f * sx;
        flame.rec.scaleY = 6.4f * sy;
        flame.rec.rot = yaw;
        flame.rec.alpha = 128;
        flame.rec.offsetX = -16.0f;
    }
    void placeFlame() {
        if (!flame.alive()) return;
        for (int a = 0; a < 3; ++a) flame.rec.pos[a] = H[a] - F[a];
        flame.rec.scaleX = 6.4f * (1.0f + 0.1f * cosA(spin)) * sx;
        flame.rec.scaleY = 6.4f * (1.0f + 0.1f * sinA(spin)) * sy;
    }
    void headModel() {
        if (!model) return;
        std::memcpy(model->trans, H, sizeof H);
        std::memcpy(model->scale, modelScale, sizeof modelScale);
        model->alpha = int16_t(modelAlpha & 0xff);
    }
    // A new flame cone every 4 moving frames, while one is free.
    void spawnCone(float m) {
        coneTimer = int16_t(coneTimer - int(2.0f * m));
        if (coneTimer >= 1) return;
        for (int i = 0; i < kCones; ++i)
            if (cones[i].age == -1) {
                burningTrailInitEmissonPoly(cones[i], i);
                coneTimer = 8;
                break;
            }
    }
    void ravoDegrees(float* r) const {
        r[0] = float(pl->rotX) * kBurningTrailDegPerUnit;
        r[1] = float(pl->rotY) * kBurningTrailDegPerUnit;
        r[2] = float(pl->rotZ) * kBurningTrailDegPerUnit;
    }
    // The head carried at W from `by`; its movement of a moving frame is the
    // slot's velocity.
    void carry(const PL_DATA* by, float m) {
        const float at[3] = {by->posX + W[0], by->posY + W[1], by->posZ + W[2]};
        if (m > 0.0f) {
            fa->velX = at[0] - H[0];
            fa->velY = at[1] - H[1];
            fa->work2 = at[2] - H[2];
        }
        std::memcpy(H, at, sizeof H);
    }
    // The orbs' sparks, one orb in turn every 6 moving frames.
    void trickle(float m) {
        dotPhase = int16_t(dotPhase + int(2.0f * m));
        btSetDots(pl, orbs, dotPhase);
    }
    void meanOffset(float* p) const {
        for (int a = 0; a < 3; ++a) p[a] = (orbs[0].offset[a] + orbs[1].offset[a] + orbs[2].offset[a]) / 3.0f;
    }
    // The triangle strikes as a close attack at the orbs' centre; whether it
    // registered (not while time stands).
    bool strikeTriangle() {
        float mean[3];
        meanOffset(mean);
        fa->posX = pl->posX + mean[0];
        fa->posY = pl->posY + mean[1];
        btAttack(fa, fa->posX, fa->posY, kTriangleRadius);
        return !timeStop;
    }
    // The head's attack circle, B behind it.
    void strikeHead() {
        fa->posX = H[0] + B[0];
        fa->posY = H[1] + B[1];
        fa->posZ = H[2] + B[2];
        btAttack(fa, fa->posX, fa->posY, kBurningTrailHeadRadius);
    }

    // The three orbs made at his hand.
    void setUp() {
        fa->rotY = uint16_t(pl->rotY & 0xfff);
        yaw = setRotDiff(float(fa->rotY) * kBurningTrailDegPerUnit);
        fa->velX = fa->velY = 0.0f;
        faPartPosition(pl, kBurningTrailHandPart, hand);
        for (int i = 0; i < 3; ++i) {
            Orb& o = orbs[i];
            o.offset[0] = hand[0] - pl->posX;
            o.offset[1] = hand[1] - pl->posY;
            o.offset[2] = hand[2] - pl->posZ;
            o.sprite.held = effectSet(&o.sprite.rec, &ravoEffectInfo[1], side, EFF_TOWARD) != nullptr;
            if (!o.sprite.held) continue;
            o.sprite.rec.alpha = int16_t(192 + int(63.0f * cosA(spin + 1365 * i)));
            o.sprite.rec.frame = uint16_t(4 * i);
            place(i);
        }
        stage = TRAIL_GATHER;
        fa->priv[1] = 0;
        fa->threat = 0;
    }

    // The orbs follow his hand until cue 1 sends them to the triangle; whether
    // the triangle registered its strike.
    bool gather(float m) {
        faPartPosition(pl, kBurningTrailHandPart, hand);
        for (int i = 0; i < 3; ++i) {
            Orb& o = orbs[i];
            float now[3] = {hand[0] - pl->posX, hand[1] - pl->posY, hand[2] - pl->posZ};
            for (int a = 0; a < 3; ++a) o.vel[a] = now[a] - o.offset[a];
            const float len = burningTrailLength3(o.vel);
            if (len > 60.0f)
                for (float& v : o.vel) v = v / len * 60.0f;
            std::memcpy(o.offset, now, sizeof now);
            if (o.sprite.alive()) o.sprite.rec.alpha = int16_t(192 + int(63.0f * cosA(spin + 1365 * i)));
            place(i);
        }
        trickle(m);
        if (fa->cue == TRAIL_CUE_TRIANGLE) return release();
        if (pl->status & PL_ST_BEING_HIT) {
            stage = TRAIL_BROKEN;
            toEnd();
        }
        return false;
    }

    // The release: the orbs head for a triangle 300 ahead, which strikes at once.
    bool release() {
        stage = TRAIL_TRIANGLE;
        fa->threat = 3;
        const int t = fa->rotY;
        P[0] = 300.0f * cosA(t);
        P[1] = 300.0f * sinA(t);
        P[2] = 0.0f;
        const float d[3][3] = {{0.0f, 180.0f, 80.0f * std::fabs(sinA(t))},
                               {180.0f, -90.0f, -80.0f * cosA(t)},
                               {-180.0f, -90.0f, 80.0f * cosA(t)}};
        for (int k = 0; k < 3; ++k) {
            const float len = burningTrailLength3(d[k]);
            for (int a = 0; a < 3; ++a) C[k][a] = P[a] + 180.0f * d[k][a] / len;
        }
        for (Orb& o : orbs)
            if (o.sprite.alive()) o.sprite.rec.alpha = 255;
        const bool registered = strikeTriangle();
        plSound(pl, kBurningTrailSoundRelease);
        return registered;
    }

    // The triangle stands ahead of him, striking (with a pause after it met a
    // fighter), until cue 2 starts the flight; whether it registered its strike.
    bool triangle(float m) {
        for (int k = 0; k < 3; ++k) {
            Orb& o = orbs[k];
            for (int a = 0; a < 3; ++a) {
                o.vel[a] += ((C[k][a] - o.offset[a]) * 0.125f - o.vel[a]) * 0.25f;
                o.offset[a] += o.vel[a] * m;
            }
            place(k);
        }
        trickle(m);
        if (fa->cue == TRAIL_CUE_FLIGHT) {
            takeOff();
        } else if (pl->status & PL_ST_BEING_HIT) {
            stage = TRAIL_BROKEN;
            fa->threat = 0;
            toEnd();
        } else if (pause != 0) {
            pause += int(2.0f * m);
            if (pause > 15) pause = 0;
        } else {
            return strikeTriangle();
        }
        return false;
    }

    // The flight: the head rushes ahead of him, the orbs scatter and a flash
    // marks where the triangle stood.
    void takeOff() {
        stage = TRAIL_FLIGHT;
        fa->threat = 1;
        fa->status &= ~FA_ST_HIT;
        fa->power = -260;
        fa->atkKind = DAM_FLIGHT;
        fa->velX = pl->actSpeedX;
        fa->velY = pl->actSpeedY;
        yaw = setRotDiff(float(180.0 - std::atan2(double(fa->velY), double(fa->velX)) / kRadPerDeg));
        fa->rotY = uint16_t(int(yaw / kBurningTrailDegPerUnit) & 0xfff);
        const float len = burningTrailLength3(P);
        const float u[3] = {len > 0.0f ? P[0] / len : 0.0f, len > 0.0f ? P[1] / len : 0.0f,
                            len > 0.0f ? P[2] / len : 0.0f};
        for (int a = 0; a < 3; ++a) {
            W[a] = F[a] = 300.0f * u[a];
            B[a] = -40.0f * u[a];
        }
        H[0] = pl->posX + W[0];
        H[1] = pl->posY + W[1];
        H[2] = pl->posZ + W[2];
        modelScale[0] = modelScale[1] = modelScale[2] = 1.0f;
        modelAlpha = 128;
        burningTrailGetTargetAng(angles, fa);
        model = pl->effectModels ? EMBasicSet(pl->effectModels, 1, EM_OWN_XYZ | EM_TRANSLUCENT | EM_NO_SHADING)
                                 : nullptr;
        if (model) {
            std::memcpy(model->rot, angles, sizeof angles);
            headModel();
        }
        for (Orb& o : orbs) {
            o.vel[0] = (o.offset[0] - P[0] + pl->actSpeedX) / 2.0f;
            o.vel[1] = (o.offset[1] - P[1] + pl->actSpeedY) / 2.0f;
            o.vel[2] = (o.offset[2] - P[2]) / 2.0f;
        }
        toEnd();
        if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
            f->pos[0] = pl->posX + P[0];
            f->pos[1] = pl->posY + P[1];
            f->pos[2] = pl->posZ + P[2];
            f->scaleX = f->scaleY = 3.84f;
            f->alpha = 192;
        }
        plSound(pl, kSoundFlight);
        strikeHead();
    }

    // The head carried ahead of him, striking, until he leaves the trail or is hit.
    void flight(float m) {
        carry(pl, m);
        if (modelScale[0] < 4.0f)
            for (float& v : modelScale) v += (4.0f - v) * 0.25f * m;
        headModel();
        spawnCone(m);
        btBurnEraseCheck(orbs, yaw, m);
        if (pl->action != RAVO_BURNING_TRAIL || (pl->status & PL_ST_BEING_HIT)) {
            stage = TRAIL_CUT;
            fa->threat = 0;
            makeFlame(H, EFF_FLAT | EFF_AWAY);
        } else {
            strikeHead();
        }
    }

    // The head clings to the victim blown away until he meets a wall across the
    // axis of his facing (it explodes) or leaves his flight (it fades).
    void cling(float m) {
        carry(victim, m);
        fa->posX = H[0];
        fa->posY = H[1];
        fa->posZ = H[2];
        if (modelScale[0] < 4.0f)
            for (float& v : modelScale) v += m;
        headModel();
        sx += (1.5f * sy - sx) * 0.08f * m;
        placeFlame();
        spawnCone(m);
        btBurnEraseCheck(orbs, yaw, m);
        const uint16_t f = victim->rotY & 0xfff;
        const bool yWall = (victim->status & PL_ST_WALL_Y) &&
                           ((f >= 512 && f <= 1536) || (f >= 2560 && f <= 3584));
        const bool xWall = (victim->status & PL_ST_WALL_X) && (f <= 512 || f >= 3584 || (f >= 1536 && f <= 2560));
        // Held back while time stands: the blast registers once time runs.
        if ((yWall || xWall) && !timeStop) {
            explode();
        } else if (!(victim->status & PL_ST_BEING_HIT) ||
                   (victim->damKind != DAM_FLIGHT && victim->damKind != DAM_FLIGHT_BACK)) {
            // Blown away short of such a wall: once he is out of the flight,
            // the head lets go and fades.
            stage = TRAIL_FADE;
        }
    }

    // The head explodes at the wall: a flash, sparks, the erase effect and the
    // blast's own attack circle.
    void explode() {
        EMFree(model);
        model = nullptr;
        flame.remove();
        if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
            e->pos[0] = victim->posX;
            e->pos[1] = victim->posY;
            e->pos[2] = victim->posZ;
            e->scaleX = e->scaleY = 6.4f;
            e->alpha = 192;
        }
        float rot[3];
        ravoDegrees(rot);
        btSetDots2(H, rot, 360.0f, 8);
        if (ERASE_EFF_DATA* x = searchEraseEffWork()) {
            x->pos[0] = fa->posX;
            x->pos[1] = fa->posY;
            x->pos[2] = fa->posZ;
            x->vel[0] = fa->velX;
            x->vel[1] = fa->velY;
            x->vel[2] = fa->work2;
            x->dir = fa->rotY;
            x->side = int16_t(side);
            x->mode = 0;
            x->param = side;
            x->func = Exp;
            startEraseEffTask(x, false);
        }
        fa->power = 260;
        fa->atkKind = DAM_BLOW4;
        fa->attackId = int16_t(
            setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, kBurningTrailBlastRadius));
        plSound(pl, kBurningTrailSoundBlast);
        stage = TRAIL_EXPLODED;
    }

    // The head drifts and shrinks away, the flame sprite stretches and thins,
    // the orbs burn out.
    void fade(float m) {
        int n = btEmErase(fa, model, H, modelScale, modelAlpha, m) + btBurnEraseCheck(orbs, yaw, m);
        sx += (3.2f - sx) * 0.12f * m;
        sy += (0.0f - sy) * 0.06f * m;
        if (flame.alive()) {
            if (sy >= 0.32f) {
                placeFlame();
                ++n;
            } else {
                flame.remove();
            }
        }
        if (n == 0) stage = TRAIL_CLEAN;
    }

    // One frame's stage; whether the triangle registered its strike.
    bool step(float m) {
        switch (stage) {
        case TRAIL_GATHER: return gather(m);
        case TRAIL_TRIANGLE: return triangle(m);
        case TRAIL_FLIGHT: flight(m); break;
        case TRAIL_CLING: cling(m); break;
        case TRAIL_EXPLODED:
            if (btBurnEraseCheck(orbs, yaw, m) == 0) stage = TRAIL_CLEAN;
            break;
        case TRAIL_FADE: fade(m); break;
        case TRAIL_CUT:
        case TRAIL_BROKEN:
            if (btEmErase(fa, model, H, modelScale, modelAlpha, m) + btBurnEraseCheck(orbs, yaw, m) == 0)
                stage = TRAIL_CLEAN;
            break;
        default: break;
        }
        return false;
    }

    void clean() {
        for (Orb& o : orbs) o.sprite.remove();
        flame.remove();
        EMFree(model);
        model = nullptr;
        fa->threat = 0;
        stage = TRAIL_WAIT;
    }

    // The triangle's strike read one frame after its registration: a fighter
    // met pauses it.
    void readTriangle() {
        if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            const auto* who = static_cast<const PL_DATA*>(h->target);
            if (who && who->side < 2) pause = 1;
        }
    }

    // The head's strike read one frame after its registration: a fighter who
    // takes it is clung to, anything else it met (or a hit on the slot) fades it;
    // a small shot is flown through.
    void readFlight() {
        const HIT_INFO* h = getHitInfo(fa->attackId);
        // A slot's class sits where a fighter record keeps its side.
        const auto* who = h ? static_cast<const PL_DATA*>(h->target) : nullptr;
        if (who && who->side == FA_CLS_SHOT) return;  // a small shot: the flight goes on
        float at[3];
        for (int a = 0; a < 3; ++a) at[a] = H[a] - F[a];
        if (who) {
            makeFlame(at, EFF_FLAT | EFF_AWAY);
            fa->threat = 0;
            if (who->side < 2) {
                if ((who->status & PL_ST_BEING_HIT) && !(who->status & PL_ST_BARRIER) &&
                    (who->damKind == fa->atkKind || who->damKind == fa->atkKind + 1)) {
                    clingTo(const_cast<PL_DATA*>(who));
                } else {
                    stage = TRAIL_FADE;
                    float rot[3];
                    ravoDegrees(rot);
                    btSetDots2(H, rot, 60.0f, 8);
                }
            } else {
                stage = TRAIL_FADE;
            }
        } else if (fa->status & FA_ST_HIT) {
            makeFlame(at, EFF_AWAY);
            fa->threat = 0;
            stage = TRAIL_FADE;
        }
    }

    // The head held where it struck, now carried from the victim.
    void clingTo(PL_DATA* who) {
        victim = who;
        stage = TRAIL_CLING;
        fa->priv[1] = TRAIL_CLUNG;
        const float was[3] = {pl->posX + W[0] + fa->velX, pl->posY + W[1] + fa->velY, pl->posZ + W[2] + fa->work2};
        W[0] = was[0] - victim->posX;
        W[1] = was[1] - victim->posY;
        W[2] = was[2] - victim->posZ;
        H[0] = victim->posX + W[0];
        H[1] = victim->posY + W[1];
        H[2] = victim->posZ + W[2];
    }
};

}  // namespace

void burningTrail(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;

    BurningTrail t(fa);
    t.setUp();
    const float unit[3] = {1.0f, 1.0f, 1.0f};
    for (;;) {
        const float m = faMovingFrame() ? 1.0f : 0.0f;
        t.spin = int16_t(t.spin + int(128.0f * m));
        t.s += (0.8f - t.s) * 0.125f * m;
        const bool triangleRegistered = t.step(m);
        if (t.stage == TRAIL_CLEAN) t.clean();
        if (t.stage == TRAIL_WAIT && t.liveCones == 0) break;

        t.liveCones = 0;
        for (int i = 0; i < kCones; ++i) t.liveCones += doEmissonPoly(t.side, t.H, t.angles, unit, t.cones[i], i);

        const int32_t noted = t.stage;
        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (stopped) continue;

        // Reading, one frame after the registration.
        if (noted == TRAIL_TRIANGLE && triangleRegistered) t.readTriangle();
        else if (noted == TRAIL_FLIGHT) t.readFlight();
    }

    // Everything of the move's own is out of the lists already; the drawing
    // lets go of the records before the stack goes.
    EFF_WORK* own[4] = {&t.orbs[0].sprite.rec, &t.orbs[1].sprite.rec, &t.orbs[2].sprite.rec, &t.flame.rec};
    faReleaseOwn(own, 4);
    fa->targetId = fa->attackId = -1;
    fa->radius = -1.0f;
}
