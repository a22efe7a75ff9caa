// Ondrei's prism seal (row 36) and its tracers (row 37). A light gathers in his
// hand (state 0); on his cue he flings it as a spinning prism at 68 a frame for
// 31 counted frames (state 1). A blow that goes through (the opponent in the
// capture reaction, no barrier) seals him in a crystal (state 2), held at most
// 241 counted frames; his follow-up's cue 2 detonates it (state 3): three rings
// of light after 16 counted frames, sound 45 on the 26th frame, and on the 49th
// the explosion (state 7), one attack circle of 600 with power 290, the crystal
// shattering into twelve flat shards. Without the follow-up, or with Ondrei hit,
// the seal dissolves (state 6); struck by anything else the victim breaks the
// crystal (state 8), no explosion. A throw that is guarded, blocked by a barrier
// or clashes fizzles (state 5); Ondrei hit with the light in his hand drops it
// (state 4). Every ending runs through state 9, which holds his first stage
// (through the third private word) before the slot goes.
//
// The private words: 0 the state (his first stage reads 2 as the catch), 1 the
// state's countdown, 2 the hold count his first stage waits on, 3 zero.
//
// The tracers (prismSealChield) follow the seal's path with eight sparkles of
// EF701 that burst out along six directions in turn; while the seal holds or
// ends, the path's head swirls round the crystal. The tracer finds its seal
// through prismSealChieldWork (an FA_REF by tracer slot), so a seal slot freed
// or handed out again reads as ended (state 9). The swirl starts at angle 0.
//
// Unlike the common move frame: the rings are played out in the ending state
// should any still show, so the move never waits on a ring count that no longer
// changes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

PRISM_SEAL_CHIELD_WORK prismSealChieldWork[2];

namespace {

constexpr float kPsealPi = 3.14159265358979f;
constexpr float kPsealDeg = kPsealPi / 180.0f;

constexpr int kPsealFlashRow = 4, kPsealSparkleRow = 0;  // EF705, EF701
constexpr int kCrystalPart = 3;
constexpr int kCrystalTexture = 0x7d1;
constexpr float kPsealSpeed = 68.0f;
constexpr float kFlyRadius = 150.0f, kPsealBlastRadius = 600.0f;
constexpr int32_t kStart = 128;
constexpr int32_t kPsealFlight = 60, kFlightDemo = 240, kFizzle = 32, kDrop = 20, kPsealHold = 480;
constexpr int32_t kDetonate = 96, kDissolve = 80, kBlast = 60, kBreak = 30;
constexpr int32_t kWholeUntil = 57;  // the exploded crystal shatters once the countdown is at most this
constexpr int16_t kPsealBlastPower = 290;
constexpr int kPsealSoundThrow = 44, kPsealSoundBlast = 45;
constexpr int kSoundAfter = 26;
constexpr int kPsealRings = 3, kRingSegmentsMax = 5, kRingFirst = 16, kRingNext = 6;
constexpr int16_t kRingAlpha = 127;
constexpr uint16_t kAutoLean = 0x300;
constexpr int kPsealShards = 12;
constexpr uint32_t kCrystalLink = EM_OWN_XYZ | EM_TRANSLUCENT | EM_ENV_TRANSLUCENT;

// The victim scale by fighter (Ravo .. Ylvane).
constexpr float kVictimScale[13] = {1.1f, 1.1f, 1.1f, 0.9f, 1.3f, 1.0f, 1.1f, 1.2f, 1.6f, 1.1f, 1.0f, 1.1f, 1.1f};

// The ring colours by costume: edge, middle, middle, edge.
constexpr uint8_t circleColor[4][4][4] = {
    {{191, 63, 255, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}, {191, 63, 255, 0}},
    {{127, 15, 127, 0}, {255, 0, 51, 255}, {255, 0, 51, 255}, {127, 15, 127, 0}},
    {{144, 144, 0, 0}, {255, 255, 244, 255}, {255, 255, 244, 255}, {144, 144, 0, 0}},
    {{191, 63, 255, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}, {191, 63, 255, 0}},
};
constexpr uint8_t kShardColour[4][3] = {{255, 255, 255}, {255, 0, 51}, {255, 255, 244}, {255, 255, 255}};
constexpr int16_t kCrystalAlpha[4] = {240, 192, 240, 240};

// The crystal's face: six triangles (A, B, the centre).
constexpr float kFace[6][2][2] = {
    {{192, 154}, {192, -154}},  {{0, 312}, {192, 154}},     {{-192, 154}, {0, 312}},
    {{-192, -154}, {-192, 154}}, {{0, -312}, {-192, -154}}, {{192, -154}, {0, -312}},
};

bool counted() { return !timeStop && !(timeSlow & 1); }

int psealSlotIndexOf(const FA_DATA* fa) {
    for (const FA_DATA* base : {fa1data, fa2data})
        if (fa >= base && fa < base + FA_SLOT_NUM) return int(fa - base);
    return -1;
}
int psealSideOf(const FA_DATA* fa) { return fa >= fa2data && fa < fa2data + FA_SLOT_NUM ? 1 : 0; }

// The depth factor of a sprite: 1 near, smaller farther, not below `floor`.
float psealDepthFactor(const EFF_WORK& e, float floor) {
    const float d = e.head.depth - 0.0085f;
    if (d <= 0.0f) return 1.0f;
    return std::max(floor, 1.0f - d * 120.0f);
}

// One ring: its inner and outer edge (radius, height, width, angle) and its turn.
struct SEAL_RING {
    float edge[2][4];
    float turn[3];
};

void psealInitEmissonPoly(SEAL_RING* rings, int n) {
    for (int i = 0; i < n; ++i) {
        for (auto& e : rings[i].edge) {
            e[0] = 0.0f;
            e[1] = 0.0f;
            e[2] = 40.0f;
            e[3] = 0.0f;
        }
        rings[i].turn[0] = 0.0f;
        rings[i].turn[1] = -60.0f;
        rings[i].turn[2] = 120.0f * float(i);
    }
}

// The rings of the detonation (mode 0), the dissolving (1) and the explosion
// (2): they ease toward the mode's radii and width on counted frames and are
// drawn every frame while wider than 2. Returns the rings drawn.
int doCirclePoly(const FA_DATA* fa, SEAL_RING* rings, const uint8_t* colours, int J, int16_t alpha, int n, int mode) {
    if (!colours || J == 0) return 0;
    static constexpr float kTarget[3][3][2] = {
        {{128.0f, 1.0f / 16}, {1024.0f, 1.0f / 16}, {10.0f, 1.0f / 12}},
        {{1024.0f, 1.0f / 12}, {1024.0f, 1.0f / 12}, {0.0f, 1.0f / 4}},
        {{1280.0f, 1.0f / 4}, {1536.0f, 1.0f / 4}, {0.0f, 1.0f / 8}},
    };
    const auto& t = kTarget[std::clamp(mode, 0, 2)];
    const int side = fa->owner ? fa->owner->side & 1 : 0;
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        SEAL_RING& r = rings[i];
        if (counted()) {
            r.edge[0][0] += (t[0][0] - r.edge[0][0]) * t[0][1];
            r.edge[1][0] += (t[1][0] - r.edge[1][0]) * t[1][1];
            r.edge[1][2] += (t[2][0] - r.edge[1][2]) * t[2][1];
            r.edge[0][2] = r.edge[1][2];
            r.edge[0][3] += 10.0f;
            r.edge[1][3] += 10.0f;
        }
        if (r.edge[1][2] <= 2.0f) continue;
        float mid[4];
        for (int k = 0; k < 4; ++k) mid[k] = 0.5f * (r.edge[0][k] + r.edge[1][k]);
        const float centre[3] = {fa->posX, fa->posY, fa->posZ};
        static constexpr float kUnit[3] = {1.0f, 1.0f, 1.0f};
        for (int e = 0; e < 2; ++e) {
            const float params[8] = {r.edge[e][0], r.edge[e][1], r.edge[e][2], r.edge[e][3],
                                     mid[0],       mid[1],       mid[2],       mid[3]};
            setEmissionPoly(side, nullptr, params, centre, r.turn, kUnit, alpha, 0, colours, J);
        }
        ++drawn;
    }
    return drawn;
}

struct SHARDS {
    float pos[kPsealShards][3];
    float turn[kPsealShards][3];
    float vel[kPsealShards][3];  // the first one's z is the shards' scale
};

// The crystal whole (six triangles in place) or its shards flying apart.
void psealSetBombPoly(const FA_DATA* fa, SHARDS& s, bool shatter, float x, int32_t countdown) {
    if (timeStop) return;
    const PL_DATA* pl = fa->owner;
    const int costume = pl ? pl->costume & 3 : 0;
    const float scale = s.vel[0][2];
    const bool moving = counted();
    if (shatter && moving) s.vel[0][2] -= s.vel[0][2] / 48.0f;
    const int16_t alpha = shatter ? int16_t(std::max(0, countdown * 192 / 60)) : kCrystalAlpha[costume];
    for (int d = 0; d < kPsealShards; ++d) {
        if (!shatter && d >= 6) break;
        const int f = d % 6;
        const float A[3] = {kFace[f][0][0], kFace[f][0][1], 0.0f}, B[3] = {kFace[f][1][0], kFace[f][1][1], 0.0f};
        float tri[3][3];
        for (int k = 0; k < 3; ++k) {
            if (!shatter) {
                tri[0][k] = x * A[k];
                tri[1][k] = x * B[k];
                tri[2][k] = 0.0f;
            } else if (d < 6) {
                tri[0][k] = x * A[k];
                tri[1][k] = B[k] + 0.7f * x * (A[k] - B[k]);
                tri[2][k] = 0.7f * x * A[k];
            } else {
                tri[0][k] = 0.5f * x * A[k];
                tri[1][k] = 0.5f * x * B[k];
                tri[2][k] = 0.0f;
            }
        }
        if (shatter && moving) {
            s.pos[d][0] -= s.vel[d][0];
            s.pos[d][1] -= s.vel[d][1];
            s.vel[d][0] += (0.0f - s.vel[d][0]) / 18.0f;
            s.vel[d][1] += (8.0f - s.vel[d][1]) / 18.0f;
            const float sign = d < 6 ? 1.0f : -1.0f;
            s.turn[d][0] += sign * s.vel[d][0];
            s.turn[d][1] += sign * s.vel[d][1];
        }
        POLY_WORK* poly = SetPolyFT3(nullptr, nullptr, -1, alpha);
        if (!poly) continue;  // the pool is full this frame
        poly->bias = 0.0f;
        const float sc[3] = {scale, scale, scale};
        setPolyMatrix(poly, nullptr, s.pos[d], s.turn[d], sc);
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < 3; ++k) poly->vertex[v][k] = tri[v][k];
        decideSortPos(poly, s.pos[d], &poly->vertex[0][0]);
        poly->flags = 0;
        for (auto& c : poly->color) {
            c[0] = kShardColour[costume][0];
            c[1] = kShardColour[costume][1];
            c[2] = kShardColour[costume][2];
            c[3] = 255;
        }
    }
}

// The crystal model: one item of his set, the seal crystal with its glinting
// environment layer, not drawn until the seal holds.
EM_ITEM* getPrismModelWork(EM_ITEM* model, EM_DATA* em) {
    if (model || !em) return model;
    EM_ITEM* it = EMSearch(em);
    if (!it) return nullptr;
    EMUnlinkPart(it, 0x8006);
    EMSetItem(it, kCrystalPart);
    EMSetEnvItemID(it, em->sceneId | kCrystalPart);
    it->envTexture = em->sceneId | kCrystalTexture;
    it->envAlpha = 0;
    for (float& s : it->envScale) s = 0.99f;
    return it;
}

// The tracer child, once: its seal recorded for it by tracer slot.
FA_REF getChieldTask(FA_REF child, FA_DATA* fa) {
    if (child.get()) return child;
    PL_DATA* pl = fa->owner;
    FA_DATA* c = startFA(pl->slots, fa->move + 1, pl->atkKind, pl->power, fa->targetType, fa->attackMask);
    if (!c) return nullptr;
    const int i = psealSlotIndexOf(c);
    if (i >= 0) prismSealChieldWork[psealSideOf(c)].seal[i] = fa;
    c->posX = fa->posX;
    c->posY = fa->posY;
    c->posZ = fa->posZ;
    return c;
}

// The flying prism's circles (none without a threat or while time stands).
void prismAttack(FA_DATA* fa, float attackR, float targetR) {
    if (fa->threat == FA_THREAT_NONE || timeStop) return;
    faRegister2(fa, targetR, attackR, fa->rotY);
}

bool captured(const PL_DATA* o) { return o && (o->damKind == DAM_CAPTURE || o->damKind == DAM_CAPTURE_BACK); }

uint16_t throwDirection(const FA_DATA* fa, const PL_DATA* pl, const PL_DATA* o) {
    if (attractDemoFlag) return o ? faDirectionTo(fa, o->posX, o->posY) : pl->rotY;
    if (pl->ctrlMode == 1 && o) {
        const uint16_t d = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, o->posX, o->posY) & 0xfff);
        const uint16_t w = uint16_t((d - pl->rotY) & 0xfff);
        if (w > kAutoLean && w < 0x800) return uint16_t((pl->rotY + kAutoLean) & 0xfff);
        if (w >= 0x800 && w < 0x1000 - kAutoLean) return uint16_t((pl->rotY - kAutoLean) & 0xfff);
        return d;
    }
    return pl->rotY;
}

// One cast of the seal: the flash of light, the crystal model, the rings and
// the shards, the victim it holds.
struct Seal {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int costume;
    PL_DATA* victim;
    float hand[3] = {0, 0, 0};
    FA_REF child;
    EFF_WORK flash{};
    EM_ITEM* model = nullptr;
    SEAL_RING rings[kPsealRings] = {};
    int J = 0, ringStep = 0, ringMode = 0, lastRings = 0, soundCount = 0;
    const uint8_t* colours = nullptr;
    SHARDS shards{};
    float victimScale = 1.0f;
    bool readPending = false;

    explicit Seal(FA_DATA* f)
        : fa(f), pl(f->owner), side(f->owner->side & 1), costume(f->owner->costume & 3), victim(f->owner->opponent) {}

    // The light at his hand, its tracer child and its flash.
    void setUp() {
        faSetUp(fa);
        faAttackPartPosition(pl, hand);
        fa->posX = hand[0];
        fa->posY = hand[1];
        fa->posZ = hand[2];
        child = getChieldTask(nullptr, fa);
        if (effectSet(&flash, &ondreiEffectInfo[kPsealFlashRow], side, EFF_NO_CULL | EFF_NO_SCALE)) {
            flash.pos[0] = fa->posX;
            flash.pos[1] = fa->posY;
            flash.pos[2] = fa->posZ;
            flash.depthBias = 0.0005f;
            flash.scaleX = flash.scaleY = 0.0f;
        }
        fa->priv[0] = SEAL_HAND;
        fa->priv[1] = kStart;
        fa->priv[2] = kStart;
        fa->priv[3] = 0;
    }

    void deleteFlash() {
        if ((flash.flags & EFF_IN_USE) && !(flash.flags & EFF_FREEING)) deleteDrawList(&flash.head);
    }
    void scaleFlash(float to, float rate, float k) {
        flash.scaleX += (to - flash.scaleX) * rate * k;
        flash.scaleY = flash.scaleX;
    }
    void victimPos(float* p) const {
        p[0] = victim ? victim->posX : fa->posX;
        p[1] = victim ? victim->posY : fa->posY;
        p[2] = victim ? victim->posZ : fa->posZ;
    }
    void fizzle() {
        fa->priv[0] = SEAL_FIZZLING;
        fa->priv[1] = kFizzle;
        fa->threat = FA_THREAT_NONE;
    }
    void dissolve() {
        fa->priv[0] = SEAL_DISSOLVING;
        fa->priv[1] = kDissolve;
        deleteFlash();
    }

    // What the flying prism's circles met in the frame before: a captured
    // fighter is sealed in the crystal; a barrier, a fighter not captured,
    // another slot or a hit on it fizzles it; a small shot is flown through.
    void readFlight() {
        const HIT_INFO* h = getHitInfo(fa->attackId);
        PL_DATA* who = h ? static_cast<PL_DATA*>(h->target) : nullptr;
        if (who && who->side < 2) {
            if ((who->status & PL_ST_BARRIER) || !(who->status & PL_ST_BEING_HIT) || !captured(who))
                fizzle();
            else
                seal(who);
        } else if (who && who->side == FA_CLS_SHOT) {
            // a small shot: flies on
        } else if (who || (fa->status & FA_ST_HIT)) {
            fizzle();  // another slot, or its target struck: no clash effect
        }
    }

    // The victim held in the crystal, which shows round him.
    void seal(PL_DATA* who) {
        victim = who;
        fa->priv[0] = SEAL_SEALED;
        fa->priv[1] = kPsealHold;
        fa->priv[2] = 0;
        fa->threat = FA_THREAT_NONE;
        victimScale = who->fighter < 13 ? kVictimScale[who->fighter] : 1.0f;
        model = getPrismModelWork(model, pl->effectModels);
        if (model) {
            EMLinkPart(model, kCrystalLink);
            model->trans[0] = who->posX;
            model->trans[1] = who->posY;
            model->trans[2] = who->posZ;
            model->rot[0] = 0.0f;
            model->rot[1] = -360.0f;
            model->rot[2] = 0.0f;
            for (float& s : model->scale) s = 0.8f * victimScale;
            model->alpha = 0;
        }
    }

    // In his hand the light follows it and grows until the throw cue; a lost
    // cast drops it.
    void inHand(bool moving, float k) {
        faAttackPartPosition(pl, hand);
        fa->velX = hand[0] - fa->posX;
        fa->velY = hand[1] - fa->posY;
        fa->posX = hand[0];
        fa->posY = hand[1];
        fa->posZ = hand[2];
        if (moving) {
            scaleFlash(4.0f, 1.0f / 8, k);
            model = getPrismModelWork(model, pl->effectModels);
            child = getChieldTask(child, fa);
        }
        if (fa->cue == SEAL_CUE_THROW) {
            fa->threat = FA_THREAT_SHOT;
            fa->priv[1] = attractDemoFlag ? kFlightDemo : kPsealFlight;
            fa->rotY = throwDirection(fa, pl, victim);
            faDirection(fa->rotY, &fa->velX, &fa->velY);
            fa->velX *= kPsealSpeed;
            fa->velY *= kPsealSpeed;
            fa->priv[0] = SEAL_FLYING;
            prismAttack(fa, kFlyRadius, kFlyRadius);
            plSound(pl, kPsealSoundThrow, 0);
        } else if (faOwnerHit(fa)) {
            // Hit with the light in his hand: it drops.
            const float len = std::sqrt(fa->velX * fa->velX + fa->velY * fa->velY);
            if (len > kPsealSpeed) {
                fa->velX *= kPsealSpeed / len;
                fa->velY *= kPsealSpeed / len;
            }
            fa->priv[0] = SEAL_DROPPED;
            fa->priv[1] = kDrop;
        }
    }

    // The thrown prism flies until its time runs out.
    void flying(bool moving, float k) {
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->posZ -= fa->posZ / 4.0f;
            fa->priv[1] -= 2;
            fa->priv[2] -= 2;
            scaleFlash(6.0f, 1.0f / 4, k);
        }
        model = getPrismModelWork(model, pl->effectModels);
        if (fa->priv[1] < 0) {
            fizzle();
            return;
        }
        prismAttack(fa, kFlyRadius, kFlyRadius);
    }

    // The seal holds: the crystal settles round the victim until the
    // detonation cue; a victim out of the capture breaks it, the hold's end or
    // a hit on Ondrei dissolves it.
    void sealed(bool moving, float k) {
        if (victim) {
            fa->rotY = faDirectionTo(fa, victim->posX, victim->posY);
            float dx, dy;
            faDirection(fa->rotY, &dx, &dy);
            fa->velX = (kPsealSpeed * dx + fa->velX) / 2.0f;
            fa->velY = (kPsealSpeed * dy + fa->velY) / 2.0f;
        }
        if (moving) {
            if (model) {
                model->rot[1] += (0.0f - model->rot[1]) / 6.0f;
                model->alpha = int16_t(uint8_t(model->alpha + (kRingAlpha - model->alpha) / 4));
                model->envAlpha = model->alpha;
                victimPos(model->trans);
            }
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            flash.scaleX -= flash.scaleX / 8.0f * k;
            flash.scaleY = flash.scaleX;
            fa->priv[1] -= 2;
        }
        if (fa->cue == SEAL_CUE_DETONATE) {
            fa->priv[0] = SEAL_DETONATING;
            fa->priv[1] = kDetonate;
            deleteFlash();
            psealInitEmissonPoly(rings, kPsealRings);
            ringStep = kRingFirst;
            J = 0;
            colours = &circleColor[costume][0][0];
            soundCount = kSoundAfter;
        } else if (!captured(victim)) {
            breakUp();
        } else if (fa->priv[1] < 0 || faOwnerHit(fa)) {
            dissolve();
        }
    }

    // The crystal breaks into shards flying out from it.
    void breakUp() {
        fa->priv[0] = SEAL_BROKEN;
        fa->priv[1] = kBreak;
        deleteFlash();
        for (int d = 0; d < kPsealShards; ++d) {
            shards.pos[d][0] = fa->posX;
            shards.pos[d][1] = fa->posY;
            shards.pos[d][2] = 192.0f;
            shards.turn[d][0] = shards.turn[d][1] = 0.0f;
            shards.turn[d][2] = float(30 * d + int(ksRand() % 20) - 10);
            const float a = (180.0f - shards.turn[d][2]) * kPsealDeg;
            shards.vel[d][0] = 24.0f * std::cos(a);
            shards.vel[d][1] = 24.0f * std::sin(a);
            shards.vel[d][2] = 1.0f;
        }
    }

    // The rings gather on the crystal until it explodes.
    void detonating(bool moving) {
        if (moving) {
            fa->priv[1] -= 2;
            if (model) model->rot[1] += (0.0f - model->rot[1]) / 6.0f;
        }
        ringMode = 0;
        if (--soundCount == 0) plSound(pl, kPsealSoundBlast, 0);
        if (fa->priv[1] < 0) {
            explode();
        } else if (faOwnerHit(fa) || !captured(victim)) {
            dissolve();
        }
    }

    // The explosion: the crystal shatters and the blast strikes the victim.
    void explode() {
        fa->priv[0] = SEAL_EXPLODED;
        fa->priv[1] = kBlast;
        float at[3];
        victimPos(at);
        for (int d = 0; d < kPsealShards; ++d) {
            for (int c = 0; c < 3; ++c) shards.pos[d][c] = at[c];
            shards.turn[d][0] = shards.turn[d][1] = shards.turn[d][2] = 0.0f;
            const int r = int(ksRand() % 10) - 20;
            const float a = float(d < 6 ? -60 * d + r : -60 * d + 30 + r) * kPsealDeg;
            const float sp = d < 6 ? 24.0f : 24.0f * 0.7f;
            shards.vel[d][0] = sp * std::cos(kPsealPi - a);
            shards.vel[d][1] = sp * std::sin(kPsealPi - a);
            shards.vel[d][2] = 1.0f;
        }
        psealSetBombPoly(fa, shards, false, victimScale, fa->priv[1]);
        if (model) model->alpha = model->envAlpha = 96;
        fa->power = kPsealBlastPower;
        fa->atkKind = DAM_BLOW4;
        if (victim) fa->rotY = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, victim->posX, victim->posY) & 0xfff);
        faRegisterAttack(fa, kPsealBlastRadius, fa->rotY);
    }

    // A dropped light slides to a stop and goes out.
    void dropped(bool moving, float k) {
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->posZ -= fa->posZ / 4.0f;
            fa->velX -= fa->velX / 4.0f;
            fa->velY -= fa->velY / 4.0f;
            scaleFlash(0.05f, 1.0f / 8, k);
            fa->priv[1] -= 2;
        }
        if (fa->priv[1] < 0) {
            fa->priv[0] = SEAL_ENDING;
            deleteFlash();
        }
    }

    // A prism that met nothing it could seal flies on and goes out.
    void fizzling(bool moving, float k) {
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->posZ -= fa->posZ / 4.0f;
            scaleFlash(0.05f, 1.0f / 4, k);
            fa->priv[1] -= 2;
            fa->priv[2] -= 2;
        }
        if (fa->priv[1] < 0) {
            fa->priv[0] = SEAL_ENDING;
            fa->threat = FA_THREAT_NONE;
            deleteFlash();
        }
    }

    void dissolving(bool moving) {
        if (moving) {
            fa->priv[1] -= 2;
            if (model) {
                model->alpha = int16_t(model->alpha - model->alpha / 8);
                model->envAlpha = model->alpha;
            }
        }
        ringMode = 1;
        if (fa->priv[1] < 0) fa->priv[0] = SEAL_ENDING;
    }

    void exploded(bool moving) {
        if (moving) {
            fa->priv[1] -= 2;
            if (model) {
                if (model->alpha <= 27) {
                    EMFree(model);
                    model = nullptr;
                } else {
                    model->alpha = int16_t(model->alpha - 27);
                    model->envAlpha = model->alpha;
                }
            }
        }
        ringMode = 2;
        psealSetBombPoly(fa, shards, fa->priv[1] <= kWholeUntil, victimScale, fa->priv[1]);
        if (fa->priv[1] < 0) fa->priv[0] = SEAL_ENDING;
    }

    void broken(bool moving) {
        if (moving) {
            fa->priv[1] -= 2;
            if (model) {
                model->alpha = int16_t(std::max(0, model->alpha - 6));
                model->envAlpha = model->alpha;
            }
        }
        psealSetBombPoly(fa, shards, true, victimScale, fa->priv[1]);
        if (fa->priv[1] < 0) fa->priv[0] = SEAL_ENDING;
    }

    void ending(bool moving) {
        fa->priv[0] = SEAL_ENDING;
        fa->threat = FA_THREAT_NONE;
        if (model) {
            EMFree(model);
            model = nullptr;
        }
        if (moving) fa->priv[2] -= 2;
    }

    // One frame's state; false once the seal has ended with no ring showing.
    bool frame(bool moving, float k) {
        const int32_t st0 = fa->priv[0];  // the state whose work this frame does
        switch (st0) {
        case SEAL_HAND: inHand(moving, k); break;
        case SEAL_FLYING: flying(moving, k); break;
        case SEAL_SEALED: sealed(moving, k); break;
        case SEAL_DETONATING: detonating(moving); break;
        case SEAL_DROPPED: dropped(moving, k); break;
        case SEAL_FIZZLING: fizzling(moving, k); break;
        case SEAL_DISSOLVING: dissolving(moving); break;
        case SEAL_EXPLODED: exploded(moving); break;
        case SEAL_BROKEN: broken(moving); break;
        default: ending(moving); break;
        }

        // The rings: every frame of the detonation, the dissolving and the
        // explosion, and played out in the ending should any still show.
        const int32_t st = fa->priv[0];
        const bool ringState = st0 == SEAL_DETONATING || st0 == SEAL_DISSOLVING || st0 == SEAL_EXPLODED;
        if (ringState || (st0 == SEAL_ENDING && lastRings > 0)) {
            lastRings = doCirclePoly(fa, rings, colours, J, kRingAlpha, kPsealRings, ringMode);
            if (ringState && counted() && --ringStep <= 0 && J < kRingSegmentsMax) {
                ringStep = kRingNext;
                ++J;
            }
        }
        if (st == SEAL_ENDING && fa->priv[2] < 0 && lastRings == 0) return false;

        flash.pos[0] = fa->posX;
        flash.pos[1] = fa->posY;
        flash.pos[2] = fa->posZ;
        readPending = !timeStop && st == SEAL_FLYING && fa->threat == FA_THREAT_SHOT;
        return true;
    }
};

}  // namespace

void prismSealMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || psealSlotIndexOf(fa) < 0) return;
    if (!faWaitingGuard(fa, 3)) return;
    Seal s(fa);
    s.setUp();
    EFF_WORK* own[1] = {&s.flash};
    TSNextProcess(1);

    for (;;) {
        const bool moving = counted();
        const float k = psealDepthFactor(s.flash, 0.8f);
        if (s.readPending && fa->priv[0] == SEAL_FLYING) s.readFlight();
        s.readPending = false;
        if (!s.frame(moving, k)) break;
        TSNextProcess(1);
    }
    if (s.model) EMFree(s.model);
    faUnregister(fa);
    faReleaseOwn(own, 1);
}

// ---- the tracers -------------------------------------------------------------------------

namespace {

constexpr int kPsealSparks = 8;
constexpr int kPsealHistory = 27;
constexpr int kPhaseCycle = 72;

struct TRACER_ROW {
    float dx, dy, scale;
    int16_t alpha;
};

// Six directions, six steps each: the scale falls by 0.15 a step, the offset
// grows as its inverse, the alpha falls by 16.
struct TRACER_TABLE {
    TRACER_ROW row[36];
    constexpr TRACER_TABLE() : row{} {
        constexpr float base[6][2] = {{25, -15}, {-25, -15}, {0, 30}, {-25, 15}, {25, 15}, {0, -30}};
        for (int d = 0; d < 6; ++d)
            for (int s = 0; s < 6; ++s) {
                const float sc = 1.0f - 0.15f * float(s);
                row[6 * d + s] = {base[d][0] / sc, base[d][1] / sc, sc, int16_t(192 - 16 * s)};
            }
    }
};
constexpr TRACER_TABLE tracerOffset;

struct TRACER {
    EFF_WORK spark[kPsealSparks];
    int phase[kPsealSparks];
    float size[kPsealSparks];
    float history[kPsealHistory][3];
    float swirl[4];  // a0, r0, a1, r1
    int32_t copy;    // the seal's state as last seen
};

bool sealRuns() { return !timeStop && !(timeSlow & 1); }

void setTracerDataPosSub(EFF_WORK& e, int phase, float size, const float* point) {
    const float k = psealDepthFactor(e, 0.6f);
    const TRACER_ROW& r = tracerOffset.row[std::clamp(phase / 2, 0, 35)];
    e.scaleX = e.scaleY = size * r.scale * k * 32.0f * 0.2f;
    e.alpha = r.alpha;
    e.pos[0] = point[0] + 2.0f * r.dx;
    e.pos[1] = point[1] + 2.0f * r.dy;
    e.pos[2] = point[2];
}

void setTracerDataPos(TRACER& t, int step) {
    for (int i = 0; i < kPsealSparks; ++i) {
        EFF_WORK& e = t.spark[i];
        const float* point = t.history[3 * (i + 1)];
        if (t.copy <= SEAL_DETONATING) {
            t.size[i] = 0.7f - 0.05f * float(i);
            if (t.phase[i] >= 0) {
                t.phase[i] += step;
                if (t.phase[i] >= kPhaseCycle) t.phase[i] -= kPhaseCycle;
                setTracerDataPosSub(e, t.phase[i], t.size[i], point);
            } else {
                t.phase[i] += step;
                if (t.phase[i] >= 0) {
                    e.flags &= ~EFF_HIDDEN;
                    setTracerDataPosSub(e, t.phase[i], t.size[i], point);
                }
            }
        } else if (t.phase[i] >= 0) {
            t.phase[i] += step;
            if (t.phase[i] >= kPhaseCycle) {
                t.phase[i] = -1;
                e.flags |= EFF_HIDDEN;
            } else {
                t.size[i] = (0.7f - 0.05f * float(i)) * float(t.phase[i]) / float(kPhaseCycle);
                setTracerDataPosSub(e, t.phase[i], t.size[i], point);
            }
        }
    }
}

void shiftHistory(TRACER& t) {
    for (int i = kPsealHistory - 1; i > 0; --i) std::memcpy(t.history[i], t.history[i - 1], sizeof t.history[i]);
}

void setTracerData(const FA_DATA* child, TRACER& t) {
    if (!sealRuns()) return;
    shiftHistory(t);
    t.history[0][0] = child->posX;
    t.history[0][1] = child->posY;
    t.history[0][2] = child->posZ;
    setTracerDataPos(t, 2);
}

void setTracerDataRoll0(const FA_DATA* child, float* point, float* swirl, float factor) {
    point[0] = std::cos(swirl[0]) * swirl[1] + child->posX;
    point[1] = std::cos(swirl[2]) * swirl[3] + child->posY;
    point[2] = std::sin(swirl[0]) * swirl[1] + child->posZ;
    swirl[0] += 10.0f;
    swirl[1] += (factor * 160.0f - swirl[1]) * 0.25f;
    swirl[2] += 15.0f;
    swirl[3] += (factor * 80.0f - swirl[3]) * 0.25f;
}

void setTracerDataRoll(const FA_DATA* child, TRACER& t, float factor) {
    if (!sealRuns()) return;
    shiftHistory(t);
    setTracerDataRoll0(child, t.history[0], t.swirl, factor);
    setTracerDataPos(t, 2);
}

}  // namespace

void prismSealChield(FA_DATA* fa) {
    const int index = psealSlotIndexOf(fa);
    if (!fa || index < 0) return;
    FA_REF& sealRef = prismSealChieldWork[psealSideOf(fa)].seal[index];
    const FA_REF seal = sealRef;
    sealRef = nullptr;
    const FA_DATA* s = seal.get();
    if (!s || !s->owner) return;
    const int side = s->owner->side & 1;
    const auto sealState = [&]() -> int32_t {
        const FA_DATA* p = seal.get();
        return p ? p->priv[0] : SEAL_ENDING;
    };
    faSetUp(fa);
    fa->posX = s->posX;
    fa->posY = s->posY;
    fa->posZ = s->posZ;

    TRACER t{};
    EFF_WORK* own[kPsealSparks];
    for (int i = 0; i < kPsealSparks; ++i) {
        own[i] = &t.spark[i];
        t.phase[i] = 2 * ((-8 * i) % 36) - 1;
        if (effectSet(&t.spark[i], &ondreiEffectInfo[kPsealSparkleRow], side, EFF_TOWARD | EFF_HIDDEN)) {
            t.spark[i].pos[0] = fa->posX;
            t.spark[i].pos[1] = fa->posY;
            t.spark[i].pos[2] = fa->posZ;
            t.spark[i].scaleX = t.spark[i].scaleY = 0.0f;
            t.spark[i].depthBias = 0.01f;
        }
    }
    for (auto& p : t.history) {
        p[0] = fa->posX;
        p[1] = fa->posY;
        p[2] = fa->posZ;
    }
    t.copy = sealState();
    fa->priv[0] = t.copy;
    const auto dropSparks = [&] {
        for (EFF_WORK& e : t.spark)
            if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING)) deleteDrawList(&e.head);
    };

    for (;;) {
        if (const FA_DATA* p = seal.get()) {
            fa->posX = p->posX;
            fa->posY = p->posY;
            fa->posZ = p->posZ;
        }
        const int32_t copy = t.copy;
        if (copy == SEAL_ENDING || copy < SEAL_HAND || copy > SEAL_ENDING) break;
        switch (copy) {
        case SEAL_HAND:
        case SEAL_FLYING:
            setTracerData(fa, t);
            break;
        case SEAL_SEALED:
        case SEAL_DETONATING:
            setTracerDataRoll(fa, t, 1.0f);
            break;
        case SEAL_DROPPED:
        case SEAL_FIZZLING:
            setTracerData(fa, t);
            if (sealState() != copy) dropSparks();
            break;
        default:  // dissolving, exploded, broken
            setTracerDataRoll(fa, t, 2.0f);
            if (sealState() != copy) dropSparks();
            break;
        }
        t.copy = sealState();
        fa->priv[0] = t.copy;
        TSNextProcess(1);
    }
    faReleaseOwn(own, kPsealSparks);
}
