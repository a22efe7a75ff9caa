// Solen's blizzard tooth (row 123): ice motes gather at his hand; at the first
// cue an ice egg swells in front of him, ringed by spinning motes, and pushes
// away what comes near; at the second cue the egg bursts and an ice serpent (a
// root, a head and six body segments) shoots out at 90 a frame, unfolding its
// body segment by segment. A head that strikes a fighter who takes the hit
// coils around the victim in seven key poses, frost walks down its body and it
// bursts with a final blow. A head that meets the arena wall is crushed against
// it segment by segment; one that is guarded, barriered or met dissolves.
//
// It runs every frame, also while time stands, with its changes scaled by r (1
// on a moving frame, else 0); nothing is registered on a time-stopped frame.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "VXLlib/Exproduc.h"

namespace {

enum : int32_t { BT_HAND = 0, BT_EGG = 1, BT_FLIGHT = 2, BT_BITE = 3, BT_FROST = 4, BT_WALL = 5, BT_DISSOLVE = 7, BT_END = 8 };
constexpr int kBlizzardToothItems = 8;
constexpr int16_t emPartTbl[kBlizzardToothItems] = {0, 5, 7, 7, 7, 7, 7, 7};
constexpr float kSeg = 122.496f;  // a body segment's offset from the one before
constexpr float emPartFirstOffset[kBlizzardToothItems][3] = {{0, 0, 0},    {-32, 0, 0},   {64.896f, 0, 0}, {kSeg, 0, 0},
                                                {kSeg, 0, 0}, {kSeg, 0, 0}, {kSeg, 0, 0},    {kSeg, 0, 0}};
constexpr float emPartFirstScale[kBlizzardToothItems][3] = {{3, 3, 3},          {1, 1, 1},          {1, 0.7f, 0.9f},
                                               {1, 1.12f, 1.12f}, {1, 1.12f, 1.12f}, {1, 1.12f, 1.12f},
                                               {1, 1.12f, 1.12f}, {1, 1.12f, 1.12f}};
constexpr int16_t emPartFirstAlpha[kBlizzardToothItems] = {192, 192, 168, 144, 120, 96, 72, 48};
constexpr int kKeys = 7, kKeyFrames = 6;
// The coil: per key, item 1's translation and the rotations of items 1 to 7
// (items 2 to 7 keep their starting translations).
struct HIT_KEY {
    float head[3];
    float rot[7][3];
};
constexpr HIT_KEY emPartHitData[kKeys] = {
    {{-48, 16, -80}, {{0, 30, -20}, {0, -30, 25}, {0, -30, 0}, {0, 20, 0}, {0, 10, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{-96, 32, -16}, {{0, 90, -20}, {0, -60, 0}, {0, -30, 30}, {0, -30, 0}, {0, 20, 0}, {0, 10, 0}, {0, 0, 0}}},
    {{-64, 48, 96}, {{20, 150, 20}, {20, -60, 0}, {0, -60, 0}, {0, -30, 10}, {0, -30, 0}, {0, 20, 0}, {0, 10, 0}}},
    {{64, 64, 64}, {{0, 210, 20}, {20, -60, 0}, {10, -60, 0}, {10, -60, -10}, {10, -30, -10}, {0, -30, 0}, {0, 20, 0}}},
    {{112, 80, 0},
     {{-10, 270, 10}, {20, -60, -20}, {20, -60, -20}, {20, -60, -20}, {20, -60, -20}, {20, -30, -20}, {0, 0, 0}}},
    {{64, 96, -64},
     {{20, 330, -20}, {20, -60, -10}, {20, -60, -10}, {20, -60, -10}, {20, -60, -10}, {20, -60, -10}, {20, -30, -10}}},
    {{-32, 112, -64},
     {{0, 390, -20}, {30, -60, -20}, {30, -60, -20}, {30, -60, -20}, {30, -60, -20}, {30, -60, -20}, {30, -30, -20}}},
};
constexpr float kBlizzardToothSpeed = 90.0f;
constexpr float kEggAhead = 450.0f;
constexpr float kUnfold = 367.488f;  // the root's scale times a segment
constexpr int kEggPause = 24;
constexpr int kSoundEgg = 44, kBlizzardToothSoundLaunch = 41;  // own bank

// dir(phi): the arena-plane direction of an angle in degrees.
void dirOf(float phi, float* x, float* y) {
    const float u = (180.0f - phi) * 0.01745328f;
    *x = std::cos(u);
    *y = std::sin(u);
}

struct ToothSerpent {
    EM_ITEM* item[kBlizzardToothItems] = {};
    float trans[kBlizzardToothItems][3] = {}, rot[kBlizzardToothItems][3] = {}, scale[kBlizzardToothItems][3] = {};
    int16_t alpha[kBlizzardToothItems] = {};

    void operate(FA_DATA* fa) {
        for (int i = 0; i < kBlizzardToothItems; ++i) {
            EM_ITEM* it = item[i];
            if (!it) continue;
            std::memcpy(it->trans, trans[i], sizeof trans[i]);
            std::memcpy(it->rot, rot[i], sizeof rot[i]);
            std::memcpy(it->scale, scale[i], sizeof scale[i]);
            it->alpha = int16_t(alpha[i] & 0xff);
        }
        fa->posX = trans[0][0];
        fa->posY = trans[0][1];
        fa->posZ = trans[0][2];
    }
    // One more segment when the distance allows (at most one a frame).
    void unfold(int& n, float distance) {
        if (n >= 6 || float(n + 1) * kUnfold > distance) return;
        if (item[n + 2]) EMLinkPart(item[n + 2], EM_OWN_ZYX | EM_TRANSLUCENT);
        if (n > 0 && item[n + 1]) {
            EMSetItem(item[n + 1], 6);
            EMLinkPart(item[n + 1], EM_NO_SHADING);
        }
        ++n;
    }
};

float dist3(const float* a, const float* b) {
    return getDistance3D(a[0], a[1], a[2], b[0], b[1], b[2]);
}

// A registration of points (one target and one attack entry), or only a zero
// radius on a time-stopped frame or without points.
void bltEffectAttack(FA_DATA* fa, const float (*points)[3], int m, float radius) {
    if (timeStop || m == 0) {
        fa->radius = 0.0f;
        return;
    }
    fa->posX = points[0][0];
    fa->posY = points[0][1];
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, points[0][0], points[0][1], radius));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), points[0][0], points[0][1], radius));
    for (int i = 1; i < m; ++i) {
        addTarget(uint16_t(fa->targetId), points[i][0], points[i][1], radius);
        addAttack(uint16_t(fa->attackId), points[i][0], points[i][1], radius);
    }
    fa->radius = m == 1 ? radius : getDistance2D(points[0][0], points[0][1], points[1][0], points[1][1]) + radius;
}

void bltModelAttack(FA_DATA* fa, float radius) {
    if (timeStop) {
        fa->radius = 0.0f;
        return;
    }
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, radius));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, radius));
    fa->radius = radius;
}

// The body closing up against the wall: 1 while it still closes, 0 once closed.
int bltModelMissOperate(FA_DATA* fa, ToothSerpent& s, float* virt) {
    virt[0] += fa->velX;
    virt[1] += fa->velY;
    virt[2] += fa->work2;
    float d = dist3(s.trans[0], virt);
    if (d <= 97.344f) {
        s.trans[2][0] = 64.896f - d / 3.0f;
        s.alpha[2] = emPartFirstAlpha[1];
        return 1;
    }
    s.trans[2][0] = 32.448f;
    s.alpha[2] = 192;
    d -= 97.344f;
    int i = 3;
    for (; i <= 7 && d >= 183.744f; ++i) {
        s.trans[i][0] = 61.248f;
        s.alpha[i] = 192;
        d -= 183.744f;
    }
    if (i > 7) return 0;
    if (d >= 0.0f) s.trans[i][0] = kSeg - d / 3.0f;
    for (int k = i, a = 2; k < kBlizzardToothItems; ++k, ++a)
        s.alpha[k] = emPartFirstAlpha[std::min(a, kBlizzardToothItems - 1)];
    return 1;
}

// One cast: the serpent's models, the motes (points and their steps), the egg,
// the coil's key poses and the frost and break counters.
struct Tooth {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int32_t& state;
    int32_t& pause;
    ToothSerpent s;
    float points[12][3] = {}, steps[12][3] = {};
    int16_t count = 0, index = 0, emitTimer = 4;
    int key = 0, keyCounter = 0;
    float transStep[kBlizzardToothItems][3] = {}, rotStep[kBlizzardToothItems][3] = {};
    EFF_REF egg;
    float eggDistance = 0.0f, eggScale = 0.0f;
    int eggAlpha = 0;
    float e[3] = {0, 0, 0}, eggPos[3] = {0, 0, 0};
    float ring = 0.0f, ringR = 0.0f;
    int n = 0, trailTimer = 0;
    float virt[3] = {0, 0, 0};
    int16_t freezeIndex = 0, freezeTimer = 0, breakIndex = 0, breakTimer = 0;
    PL_DATA* victim = nullptr;

    explicit Tooth(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1), state(f->priv[0]), pause(f->priv[2]) {}

    // The serpent's models made (hidden) and chained, the slot at his feet.
    void setUp() {
        EM_DATA* em = pl->effectModels;
        fa->rotY = pl->rotY;
        fa->posX = pl->posX;
        fa->posY = pl->posY;
        fa->posZ = pl->posZ;
        for (int i = 0; i < kBlizzardToothItems; ++i) {
            s.item[i] = em ? EMBasicSet(em, emPartTbl[i], EM_NO_SHADING) : nullptr;
            std::memcpy(s.trans[i], emPartFirstOffset[i], sizeof s.trans[i]);
            std::memcpy(s.scale[i], emPartFirstScale[i], sizeof s.scale[i]);
            s.alpha[i] = 0;
        }
        s.alpha[0] = 192;
        s.alpha[1] = 192;
        s.alpha[2] = emPartFirstAlpha[2] / 2;
        if (s.item[0])
            for (int i = 1; i < kBlizzardToothItems; ++i)
                if (s.item[i]) {
                    s.item[i]->parent = s.item[i - 1];
                    s.item[i]->alpha = int16_t(s.alpha[i] & 0xff);
                }
        fa->priv[0] = BT_HAND;
        fa->priv[1] = 0;
        fa->threat = 0;
        fa->targetId = fa->attackId = -1;
    }

    void eggAttack() {
        if (eggScale >= 0.25f) {
            const float p[1][3] = {{eggPos[0], eggPos[1], eggPos[2]}};
            bltEffectAttack(fa, p, 1, 400.0f * eggScale);
        } else {
            const float p[1][3] = {{pl->posX, pl->posY, pl->posZ}};
            bltEffectAttack(fa, p, 1, 0.0f);
        }
    }
    void erase() { bltEraseEff(fa, s.trans[0][0], s.trans[0][1], s.trans[0][2]); }
    // The head drawn toward the victim at its flight speed.
    void home(int r) {
        if (!victim) return;
        const float to[3] = {victim->posX, victim->posY, victim->posZ};
        const float D = dist3(s.trans[0], to);
        if (D <= 0.0f) return;
        const float k = std::min(D, kBlizzardToothSpeed) / D * float(r);
        for (int a = 0; a < 3; ++a) s.trans[0][a] += (to[a] - s.trans[0][a]) * k;
    }
    // The tail's virtual point, carried on at the slot's velocity.
    void carryVirt(int r) {
        for (int a = 0; a < 3; ++a) virt[a] += (a == 0 ? fa->velX : a == 1 ? fa->velY : fa->work2) * float(r);
    }

    // The motes gather at his hand until the egg cue.
    void hand(int r, float d) {
        checkAppearEffect(fa, points, steps, &count, &index, &emitTimer, r, 4, d);
        float at[3];
        solenPartWorld(pl, pl->attackPart, at);
        for (int j = count; j < 12; ++j) std::memcpy(points[j], at, sizeof at);
        if (pause > 0) pause = std::max(pause - 2 * r, 0);
        if (fa->cue == 1) {
            showEgg(d);
        } else if (pl->status & PL_ST_BEING_HIT) {
            state = BT_END;
        }
    }

    // The egg appears at his feet and starts to swell ahead of him.
    void showEgg(float d) {
        pause = 0;
        eggScale = 0.0f;
        eggAlpha = 0;
        eggDistance = 0.0f;
        faDirection(fa->rotY, &e[0], &e[1]);
        e[2] = 0.0f;
        eggPos[0] = pl->posX;
        eggPos[1] = pl->posY;
        eggPos[2] = pl->posZ;
        if (s.item[1]) std::memcpy(s.item[1]->pos, eggPos, sizeof eggPos);
        ring = float(fa->rotY) * SOLEN_DEG;
        egg = effectSet(nullptr, &solenEffectInfo[7], side, EFF_TOWARD);
        if (EFF_WORK* g = egg.get()) {
            std::memcpy(g->pos, eggPos, sizeof eggPos);
            g->scaleX = g->scaleY = 6.4f * d * eggScale;
            g->alpha = int16_t(eggAlpha);
            g->rot = float(fa->rotY) * SOLEN_DEG;
        }
        plSound(pl, kSoundEgg);
        fa->threat = 2;
        state = BT_EGG;
        if (pause == 0) eggAttack();
    }

    // The egg swells 450 ahead of him, the motes spinning round it, pushing
    // away what comes near, until the launch cue.
    void eggStage(int r, float d) {
        eggDistance += (kEggAhead - eggDistance) / 8.0f * float(r);
        eggScale += (1.0f - eggScale) / 24.0f * float(r);
        eggAlpha += (192 - eggAlpha) / 32 * r;
        eggPos[0] = pl->posX + e[0] * eggDistance;
        eggPos[1] = pl->posY + e[1] * eggDistance;
        eggPos[2] = pl->posZ;
        if (EFF_WORK* g = egg.get()) {
            std::memcpy(g->pos, eggPos, sizeof eggPos);
            g->scaleX = g->scaleY = 6.4f * d * eggScale;
            g->alpha = int16_t(eggAlpha);
        }
        checkAppearEffect(fa, points, steps, &count, &index, &emitTimer, r, 2, d);
        ring += 11.25f * float(r);
        ringR = 280.0f * eggScale;
        for (int j = 0; j < 12; ++j) {
            float qx, qy;
            dirOf(ring + 30.0f * float(j), &qx, &qy);
            const float Q[3] = {eggPos[0] + ringR * qx, eggPos[1] + ringR * qy, eggPos[2]};
            if (j < count) {
                float v[3] = {Q[0] - points[j][0], Q[1] - points[j][1], Q[2] - points[j][2]};
                NgrVect_normal(v);
                for (int a = 0; a < 3; ++a) {
                    steps[j][a] = 6.0f * v[a];
                    points[j][a] += steps[j][a] * 8.0f * float(r);
                }
            } else {
                std::memcpy(points[j], Q, sizeof Q);
            }
        }
        if (pause > 0) pause = std::max(pause - 2 * r, 0);
        if (fa->cue == 2) {
            launch();
        } else if (pl->status & PL_ST_BEING_HIT) {
            state = BT_END;
        } else if (pause == 0) {
            eggAttack();
        }
    }

    // The launch: the egg bursts into shards and the serpent shoots out of it.
    void launch() {
        state = BT_FLIGHT;
        trailTimer = 8;
        fa->threat = 1;
        fa->status &= ~FA_ST_HIT;
        fa->rotX = pl->rotX & 0xfff;
        fa->rotY = pl->rotY & 0xfff;
        fa->rotZ = pl->rotZ & 0xfff;
        float tx, ty;
        faDirection(fa->rotY, &tx, &ty);
        fa->velX = kBlizzardToothSpeed * tx;
        fa->velY = kBlizzardToothSpeed * ty;
        fa->work2 = 0.0f;
        s.trans[0][0] = pl->posX + kEggAhead * tx;
        s.trans[0][1] = pl->posY + kEggAhead * ty;
        s.trans[0][2] = pl->posZ;
        const int a = fa->rotY;
        s.rot[0][0] = (a & 0x800) ? float(a) * SOLEN_DEG : -float(a) * SOLEN_DEG;
        s.rot[0][1] = 0.0f;
        s.rot[0][2] = -float(a) * SOLEN_DEG;
        if (s.item[0]) EMLinkPart(s.item[0], EM_OWN_ZYX);
        if (s.item[1]) EMLinkPart(s.item[1], EM_OWN_ZYX | EM_TRANSLUCENT);
        s.operate(fa);
        for (int j = 0; j < 12; j += 2) {
            EFF_WORK* sh = effectSet(nullptr, &solenEffectInfo[5], side, EFF_TOWARD);
            if (!sh) continue;
            std::memcpy(sh->pos, points[j], sizeof points[j]);
            sh->scaleX = 5.76f;
            sh->scaleY = 3.84f;
            sh->rot = ring + 30.0f * float(j) - 90.0f;
            sh->offsetY = 24.0f;
            sh->alpha = 0;
            sh->work[4] = uint32_t(ksRand() % 6);
            sh->func = bltMoveBrokenEgg;
        }
        if (EFF_WORK* g = egg.get()) {
            g->alpha = 255;
            g->work[4] = uint32_t(g->age + 10);
            g->func = bltMoveEraseEgg;
        }
        egg = nullptr;  // it fades by itself
        plSound(pl, kBlizzardToothSoundLaunch);
        fa->atkKind = DAM_BLIZZARD_TOOTH;
        fa->power = int16_t(fa->priv[3]);
        bltModelAttack(fa, 400.0f);
        n = 0;
    }

    // The flight: the head shoots on, unfolding its body and shedding cold
    // puffs, until it meets the wall.
    void flight(int r) {
        ring += 11.25f * float(r);
        trailTimer -= 2 * r;
        if (trailTimer < 0) {
            EM_ITEM* i2 = s.item[2];
            if (i2 && (i2->flags & EM_TRANSLUCENT)) {
                if (EFF_WORK* t = effectSet(nullptr, &solenEffectInfo[0], side, EFF_AWAY)) {
                    t->pos[0] = i2->pos[0] + float(int(ksRand() % 20) - 10);
                    t->pos[1] = i2->pos[1] + float(int(ksRand() % 20) - 10);
                    t->pos[2] = i2->pos[2];
                    t->scaleX = t->scaleY = 1.28f;
                    effSetWorkF(t, 1, fa->velX / 4.0f);
                    effSetWorkF(t, 2, fa->velY / 4.0f);
                    effSetWorkF(t, 3, fa->work2 / 4.0f);
                    t->work[4] = 0x2d00;
                    t->rot = ring;
                    t->offsetX = 8.0f;
                    t->alpha = 128;
                    t->func = bltMoveTailCool;
                }
            }
            trailTimer = 16;
        }
        s.trans[0][0] += fa->velX * float(r);
        s.trans[0][1] += fa->velY * float(r);
        s.trans[0][2] += fa->work2 * float(r);
        s.unfold(n, dist3(s.trans[0], eggPos));
        for (int i = 0; i <= n + 1 && i < kBlizzardToothItems; ++i)
            s.alpha[i] = int16_t(s.alpha[i] + ((emPartFirstAlpha[i] - s.alpha[i]) >> 3));
        s.operate(fa);
        float p[3] = {fa->posX, fa->posY, fa->posZ};
        if (gpKekkaiHitCheck(p)) {
            state = BT_WALL;
            virt[0] = fa->posX;
            virt[1] = fa->posY;
            virt[2] = fa->posZ;
            breakIndex = 0;
            breakTimer = 24;
        } else {
            bltModelAttack(fa, 400.0f);
        }
    }

    // The bite: the body coils round the victim through its seven key poses.
    void bite(int r) {
        carryVirt(r);
        s.unfold(n, dist3(virt, eggPos));
        for (int i = 1; i < kBlizzardToothItems; ++i) s.alpha[i] = int16_t(s.alpha[i] + ((255 - s.alpha[i]) >> 6));
        home(r);
        if (keyCounter == 0 && key < kKeys) {
            const HIT_KEY& k = emPartHitData[key];
            for (int i = 1; i < kBlizzardToothItems; ++i)
                for (int a = 0; a < 3; ++a) {
                    const float t = i == 1 ? k.head[a] : emPartFirstOffset[i][a];
                    transStep[i][a] = (t - s.trans[i][a]) / float(kKeyFrames);
                    rotStep[i][a] = (k.rot[i - 1][a] - s.rot[i][a]) / float(kKeyFrames);
                }
        }
        for (int i = 1; i < kBlizzardToothItems; ++i)
            for (int a = 0; a < 3; ++a) {
                s.trans[i][a] += transStep[i][a] * float(r);
                s.rot[i][a] += rotStep[i][a] * float(r);
            }
        keyCounter += 2 * r;
        if (keyCounter >= 2 * kKeyFrames) {
            ++key;
            keyCounter = 0;
        }
        s.operate(fa);
        if (key >= kKeys) {
            state = BT_FROST;
            fa->atkKind = DAM_BLOW4;
            fa->power = int16_t(-fa->power);
            freezeIndex = 0;
            freezeTimer = 24;
        }
    }

    // Frost walks down the coiled body; then it bursts with the final blow.
    void frost(int r) {
        home(r);
        s.operate(fa);
        carryVirt(r);
        s.unfold(n, dist3(virt, eggPos));
        for (int i = 1; i <= std::min<int>(freezeIndex, 7); ++i)
            s.alpha[i] = int16_t(s.alpha[i] - s.alpha[i] / 32 * r);
        const int k = checkFreezeEffect(fa, &s.item[1], n, &freezeIndex, &freezeTimer, 1, r);
        if (k == 0 || k > n) {
            checkBrokenBombEffect(fa, &s.item[1]);
            fa->attackId = int16_t(
                setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), s.trans[0][0], s.trans[0][1], 200.0f));
            state = BT_END;
        }
    }

    // Against the wall the body is crushed segment by segment.
    void wall(int r) {
        bltModelMissOperate(fa, s, virt);
        for (int i = 1; i < breakIndex && i < kBlizzardToothItems; ++i)
            if (s.item[i]) EMUnlinkPart(s.item[i], EM_TRANSLUCENT);
        s.operate(fa);
        const int k = checkBrokenEffect(fa, &s.item[1], n, &breakIndex, &breakTimer, 2, r);
        if (k == 0 || k > n) state = BT_END;
    }

    // A guarded, barriered or met serpent slows and dissolves (in the attract's
    // demo it also shrinks and curls).
    void dissolve(int r) {
        s.trans[0][0] += fa->velX * float(r);
        s.trans[0][1] += fa->velY * float(r);
        s.trans[0][2] += fa->work2 * float(r);
        for (int i = 1; i <= std::min<int>(freezeIndex, 7); ++i)
            s.alpha[i] = int16_t(s.alpha[i] - s.alpha[i] / 16 * r);
        fa->velX -= fa->velX / 8.0f;
        fa->velY -= fa->velY / 8.0f;
        fa->work2 -= fa->work2 / 8.0f;
        if (attractDemoFlag) {
            for (float& sc : s.scale[0]) sc += (0.2f - sc) / 12.0f;
            s.rot[0][1] += 3.0f;
            for (int i = 2; i <= std::min<int>(freezeIndex, 7); ++i) s.rot[i][2] += (-32.0f - s.rot[i][2]) / 4.0f;
        }
        s.operate(fa);
        const int k = checkFreezeEffect(fa, &s.item[1], n, &freezeIndex, &freezeTimer, 0, r);
        if ((k == 0 || k > n) && (!attractDemoFlag || s.scale[0][0] < 0.4f)) state = BT_END;
    }

    // The flight's strike read one frame after its registration: a fighter who
    // takes it is bitten; a guard, a barrier, a special met or a hit on the
    // slot dissolves it.
    void readFlight() {
        const int cls = solenHitClass(fa->attackId);
        if (cls >= 0 && cls < FA_CLS_SHOT) {
            PL_DATA* who = solenHitFighter(fa->attackId);
            if (!(who->status & PL_ST_BARRIER) && (who->status & PL_ST_BEING_HIT) &&
                (who->damKind == fa->atkKind || who->damKind == fa->atkKind + 1)) {
                state = BT_BITE;
                victim = who;
                fa->threat = 0;
                std::memcpy(virt, s.trans[0], sizeof virt);
                key = keyCounter = 0;
            } else {
                dissolveNow();
            }
        } else if (cls >= FA_CLS_SPECIAL) {
            dissolveNow();
        } else if (cls < 0 && (fa->status & FA_ST_HIT)) {
            dissolveNow();
        }
    }
    void dissolveNow() {
        state = BT_DISSOLVE;
        fa->threat = 0;
        erase();
    }
};

}  // namespace

void blizzardTooth(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    if (!faStartupGuard(fa, ACT_SPECIAL1, -1, 3, true)) return;
    Tooth t(fa);
    t.setUp();
    int32_t& state = t.state;

    while (state != BT_END) {
        fa->targetId = fa->attackId = -1;
        const int r = faMovingFrame() ? 1 : 0;
        const float d = std::clamp(plDistance() * 0.00125f, 0.8f, 1.0f);
        switch (state) {
        case BT_HAND: t.hand(r, d); break;
        case BT_EGG: t.eggStage(r, d); break;
        case BT_FLIGHT: t.flight(r); break;
        case BT_BITE: t.bite(r); break;
        case BT_FROST: t.frost(r); break;
        case BT_WALL: t.wall(r); break;
        case BT_DISSOLVE: t.dissolve(r); break;
        default: state = BT_END; break;
        }
        if (state == BT_END) break;

        const int prevState = state;
        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (stopped) continue;
        if (prevState == BT_FLIGHT) {
            t.readFlight();
        } else if (prevState == BT_EGG && t.pause == 0) {
            if (solenHitFighter(fa->attackId)) t.pause = kEggPause;
        }
    }
    for (EM_ITEM* it : t.s.item) EMFree(it);
    if (EFF_WORK* g = t.egg.get()) deleteDrawList(&g->head);
    fa->threat = 0;
}
