// Ylvane's atomic burner (rows 6 and 7). Stage one (her action 53): on her
// cue a fan of six fire balls (row 7, kind 0: 50 from her, 60 a frame, radius
// 50, 15 frames, then a burst) leaves her, 204 apart from -512 off her facing.
// The first ball to strike a fighter being hit paints fire and sets the
// mother's first private word (her launcher then goes on to action 54); a
// guarded ball sets the second; either stops every ball's circles. Stage two
// (cue 4 from action 54): a point 300 ahead of her gathers fire (centre, two
// particle clouds, orbiting sparks, glows) for up to 90 frames; cue 5 (her key,
// or the 90 frames) throws a ring of twelve flames and fires 25 beams (row 7,
// kind 1), one every fourth frame: attacks alone of radius 150, 300 ahead of
// the beam, flying at 100 to the fixed +-3000 bounds with power 15 each; beams
// 0, 6, 12, 18 and 24 paint fire, 0 and 1 burst a ring of eleven flames where
// they strike, 24 strikes with damage kind 16. Then the centre fades and the
// move lingers 60 frames.
//
// The mother's states 0 to 7 are in its fourth private word (the orbiting
// sparks read it); its first three private words: a ball struck, a ball was
// guarded, balls still alive. A child keeps its mother in its first two private
// words (faSlotRef), never as a pointer, its kind in the third and a beam's
// flags in the fourth (1 paints, 2 a ring of flames, 4 damage kind 16); its
// direction is its rotY.
//
// Before the release her leaving the special actions ends the mother only in
// its first four counted frames, a hit on her at any time; a ball that strikes
// after her key flagged 0x40 has passed leaves the mother waiting in state 3
// until she is hit. A mother whose balls have all ended while one struck waits
// for stage two instead of ending.
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

const uint8_t fireDataAB[2][4] = {{255, 255, 0, 255}, {255, 128, 0, 255}};

float calcCirclePosX(float x, uint16_t d, float r) {
    const float a = (180.0f - float(d & 0xfff) * 0.087890625f) * 0.01745329f;
    return x + std::cos(a) * r;
}

float calcCirclePosY(float y, uint16_t d, float r) {
    const float a = (180.0f - float(d & 0xfff) * 0.087890625f) * 0.01745329f;
    return y + std::sin(a) * r;
}

void leftFireEffect(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
}

namespace {

enum State : int32_t {
    ST_WAIT = 0, ST_FAN = 1, ST_FLYING = 2, ST_STRUCK = 3, ST_GATHER = 4, ST_FIRE = 5, ST_FADE = 6, ST_LINGER = 7,
};
enum : int32_t { KIND_BALL = 0, KIND_BEAM = 1 };
enum : int32_t { BEAM_PAINT = 1, BEAM_RING = 2, BEAM_KIND16 = 4 };

constexpr float kAburnerAhead = 300.0f;
constexpr int kFanBalls = 6;
constexpr int kFanStart = -512, kAburnerFanStep = 204;
constexpr int kBeams = 25;
constexpr int kGatherMax = 90, kGatherFx = 60, kLinger = 60;
constexpr int kAimTurn = 30;
constexpr float kBallSpeed = 60.0f, kBallRadius = 50.0f, kBallFrom = 50.0f;
constexpr int kBallLife = 15;
constexpr float kBeamSpeed = 100.0f, kBeamRadius = 150.0f, kBeamBound = 3000.0f;
constexpr uint16_t kBeamKind16 = 16;
constexpr int kSoundFan = 46, kAburnerSoundGather = 43, kSoundBeams = 40;  // own bank

// A flame of a ring: from `at` along `v` every frame, fading in and out.
void ringFlame(int side, const float* at, const float* v) {
    EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[4], side, 0);  // EFD05
    if (!e) return;
    for (int k = 0; k < 3; ++k) e->pos[k] = at[k] + v[k];
    e->scaleX = e->scaleY = 1.92f;
    for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, v[k]);
    e->work[4] = moveAppearWord(0x50, 4);
    e->func = moveAppearEffect;
}

// A ring of n flames round the axis of `direction` at `at` (z from `z0`),
// spreading 15 a frame and drifting `forward` a frame along the direction.
void flameRing(int side, const float* at, float z0, uint16_t direction, int n, float forward) {
    const float t = (360.0f - faDegrees(direction)) * 0.01745329f;
    const float ct = std::cos(t), st = std::sin(t);
    for (int i = 0; i < n; ++i) {
        const float f = (180.0f - 360.0f * float(i) / float(n)) * 0.01745329f;
        const float u[3] = {-forward, 15.0f * std::cos(f), 15.0f * std::sin(f)};
        const float v[3] = {u[0] * ct - u[1] * st, u[0] * st + u[1] * ct, u[2]};
        const float p[3] = {at[0], at[1], z0};
        ringFlame(side, p, v);
    }
}

struct Burner {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int counter = 0;
    int fanAngle = kFanStart;
    int fanDone = 0;
    int beam = 0;
    int fade = 0;
    float size = 0.1f;
    bool hitHandled = false;
    float offset[2] = {0.0f, 0.0f};
    EFF_WORK centre{};
    DOTS* clouds[2] = {nullptr, nullptr};

    int32_t& state() { return fa->priv[3]; }
    void aimOffset() {
        float dx, dy;
        faDirection(fa->rotY, &dx, &dy);
        offset[0] = kAburnerAhead * dx;
        offset[1] = kAburnerAhead * dy;
    }
    void gatherPoint(float* p) const {
        p[0] = pl->posX + offset[0];
        p[1] = pl->posY + offset[1];
        p[2] = pl->posZ;
    }
    void endClouds() {
        faDotsForget(clouds, 2);
        for (DOTS* d : clouds)
            if (d) d->state |= PARTICLE_ONE_SHOT;
    }
    bool centreListed() const { return (centre.flags & EFF_IN_USE) && !(centre.flags & EFF_FREEING); }

    // The slot and the centre at the gathering point (the centre at z 0 while
    // gathering, at her height from the firing on).
    void follow(bool centreAtHeight) {
        float p[3];
        gatherPoint(p);
        fa->posX = p[0];
        fa->posY = p[1];
        fa->posZ = p[2];
        if (centreListed()) {
            centre.pos[0] = p[0];
            centre.pos[1] = p[1];
            centre.pos[2] = centreAtHeight ? p[2] : 0.0f;
        }
    }

    void onCue(uint16_t cue) {
        switch (cue) {
        case BURNER_CUE_RELEASE:
            state() = ST_FAN;
            if (pl->ctrlMode == 1 && pl->opponent) {
                const int D = vecAcchi2Kocchi(pl->posX, pl->posY, pl->opponent->posX, pl->opponent->posY) & 0xfff;
                const int d = (D - fa->rotY) & 0xfff;
                if (d > kAimTurn && d < 2048)
                    fa->rotY = uint16_t((fa->rotY + kAimTurn) & 0xfff);
                else if (d >= 2048 && d < 4096 - kAimTurn)
                    fa->rotY = uint16_t((fa->rotY - kAimTurn) & 0xfff);
                else
                    fa->rotY = uint16_t(D);
            }
            break;
        case 2: state() = ST_FLYING; break;
        case BURNER_CUE_STRUCK: state() = ST_STRUCK; break;
        case BURNER_CUE_GATHER: {
            float p[3];
            gatherPoint(p);
            fa->posX = p[0];
            fa->posY = p[1];
            fa->posZ = p[2];
            if (effectSet(&centre, &ylvaneEffectInfo[7], side, 0)) {  // EFD08
                centre.pos[0] = p[0];
                centre.pos[1] = p[1];
                centre.pos[2] = 0.0f;
                centre.scaleX = centre.scaleY = 0.0f;
            }
            const float here[3] = {fa->posX, fa->posY, fa->posZ};
            const float rot[3] = {0.0f, 0.0f, 0.0f};
            for (int k = 0; k < 2; ++k) clouds[k] = setDots(here, nullptr, 500.0f, 1000.0f, rot, 91.0f, 12.0f, fireDataAB[k], 10);
            counter = 0;
            state() = ST_GATHER;
            break;
        }
        case BURNER_CUE_FIRE: {
            float p[3];
            gatherPoint(p);
            flameRing(side, p, p[2], fa->rotY, 12, 5.0f);
            endClouds();
            counter = 0;
            beam = 0;
            fade = 256;
            state() = ST_FIRE;
            plSound(pl, kSoundBeams, 0);
            break;
        }
        case BURNER_CUE_FADE:
            fade = 256;
            state() = ST_FADE;
            break;
        case BURNER_CUE_LINGER:
            if (centreListed()) deleteDrawList(&centre.head);
            counter = 0;
            state() = ST_LINGER;
            break;
        default: break;
        }
    }

    FA_DATA* child(int32_t kind, uint16_t direction) {
        FA_DATA* c = faStartChild(fa, fa->move + 1, direction, fa->posX, fa->posY);
        if (!c) return nullptr;
        faSlotRefSet(c, 0, fa);
        c->priv[2] = kind;
        c->priv[3] = 0;
        return c;
    }

    void spark() {
        const int a1 = ((ksRand() * 36) >> 15) * 10;
        const int a2 = ((ksRand() * 36) >> 15) * 10;
        const int a3 = ((ksRand() * 36) >> 15) * 10;
        EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[4], side, 0);  // EFD05
        if (!e) return;
        e->pos[0] = fa->posX;
        e->pos[1] = fa->posY;
        e->pos[2] = fa->posZ;
        e->scaleX = e->scaleY = 1.28f;
        effSetWorkF(e, 1, float(a1));
        effSetWorkF(e, 2, float(a2));
        effSetWorkF(e, 3, float(a3));
        nearTargetSlot(e, fa, 700);
        e->alpha = 0;
        e->func = nearTargetEffect;
    }

    void glow() {
        EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[14], 2, 0);  // EF015
        if (!e) return;
        float p[3];
        gatherPoint(p);
        e->pos[0] = p[0];
        e->pos[1] = p[1];
        e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = 10.24f;
        for (auto& c : e->color) {
            c[0] = 255;
            c[1] = 158;
            c[2] = 0;
        }
        e->alpha = 0;
        effSetWorkF(e, 1, -0.3f);
        effSetWorkF(e, 3, 0.0f);
        e->work[4] = 2;
        e->func = timeFadeEffect;
    }

    // One frame of the state; false when the move ends.
    bool run() {
        switch (state()) {
        case ST_WAIT:
            if (counter < 4 && pl->action < ACT_SPECIAL1) return false;
            break;
        case ST_FAN:
            if (counter % 2 == 0) {
                if (!hitHandled) {
                    if (child(KIND_BALL, uint16_t((fa->rotY + fanAngle) & 0xfff))) ++fa->priv[2];
                }
                fanAngle += kAburnerFanStep;
                if (fanDone == 0) plSound(pl, kSoundFan, 0);
                if (++fanDone >= kFanBalls) state() = ST_FLYING;
            }
            break;
        case ST_FLYING:
            if (fa->priv[0] && !hitHandled)
                fa->cue = BURNER_CUE_STRUCK;
            else if (fa->priv[2] <= 0)
                return false;
            break;
        case ST_STRUCK: break;
        case ST_GATHER: {
            follow(false);
            faDotsForget(clouds, 2);
            for (DOTS* d : clouds) {
                if (!d) continue;
                d->pos[0] = fa->posX;
                d->pos[1] = fa->posY;
                for (float& r : d->rot) {
                    r += 0.4f;
                    if (r > 360.0f) r -= 360.0f;
                }
            }
            if (counter == kGatherFx) endClouds();
            if (centreListed()) centre.scaleX = centre.scaleY = size * 6.4f;
            if (counter < kGatherFx) {
                if (counter % 4 == 0) spark();
                if (counter % 10 == 0) glow();
            }
            if (counter == 20) plSound(pl, kAburnerSoundGather, 0);
            size += 0.006f;
            if (counter > kGatherMax) fa->cue = BURNER_CUE_FIRE;
            break;
        }
        case ST_FIRE:
            if (counter % 4 == 0) {
                if (FA_DATA* c = child(KIND_BEAM, fa->rotY)) {
                    int32_t flags = 0;
                    if (beam <= 1) flags |= BEAM_RING;
                    if (beam % 6 == 0) flags |= BEAM_PAINT;
                    if (beam == kBeams - 1) flags |= BEAM_RING | BEAM_KIND16;
                    c->priv[3] = flags;
                    ++beam;
                }
            }
            follow(true);
            if (beam >= kBeams) fa->cue = BURNER_CUE_FADE;
            break;
        case ST_FADE:
            follow(true);
            if (centreListed()) centre.alpha = int16_t(std::clamp(fade, 0, 255));
            fade -= 16;
            if (fade < 0) fa->cue = BURNER_CUE_LINGER;
            break;
        case ST_LINGER:
            if (counter > kLinger) return false;
            break;
        default: return false;
        }
        return true;
    }

    // A hit on her, once: before the release or waiting for stage two it ends
    // the move; gathering or firing it cuts to the fade.
    bool ownerHit() {
        if (!(pl->status & PL_ST_BEING_HIT) || hitHandled) return true;
        hitHandled = true;
        switch (state()) {
        case ST_WAIT:
        case ST_STRUCK: return false;
        case ST_GATHER:
            endClouds();
            fa->cue = BURNER_CUE_FADE;
            break;
        case ST_FIRE: fa->cue = BURNER_CUE_FADE; break;
        default: break;
        }
        return true;
    }
};

}  // namespace

void atomicBurner(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    Burner B{fa, pl, pl->side & 1};
    fa->rotY = uint16_t(pl->rotY & 0xfff);
    B.aimOffset();
    for (int k = 0; k < 4; ++k) fa->priv[k] = 0;
    int lastCue = -1;
    for (;;) {
        while (timeStop || (timeSlow & 1)) TSNextProcess(1);
        if (fa->cue != lastCue) {
            lastCue = fa->cue;
            B.onCue(fa->cue);
        }
        if (!B.run()) break;
        ++B.counter;
        TSNextProcess(1);
        if (!B.ownerHit()) break;
        if (B.state() >= ST_STRUCK) {
            fa->rotY = uint16_t(pl->rotY & 0xfff);
            B.aimOffset();
        }
    }
    faUnregister(fa);
    B.endClouds();
    EFF_WORK* own[1] = {&B.centre};
    faReleaseOwn(own, 1);
}

// ---- the children: fan balls and beams ------------------------------------------------------------

namespace {

void placeRecord(EFF_WORK& e, float x, float y, float z) {
    if (!(e.flags & EFF_IN_USE)) return;
    e.pos[0] = x;
    e.pos[1] = y;
    e.pos[2] = z;
}

void fanBall(FA_DATA* fa, PL_DATA* pl) {
    const int side = pl->side & 1;
    fa->posX = calcCirclePosX(pl->posX, fa->rotY, kBallFrom);
    fa->posY = calcCirclePosY(pl->posY, fa->rotY, kBallFrom);
    fa->posZ = 0.0f;
    EFF_WORK rec{};
    if (effectSet(&rec, &ylvaneEffectInfo[0], side, 0)) {  // EFD01
        placeRecord(rec, fa->posX, fa->posY, 0.0f);
        rec.scaleX = rec.scaleY = 1.92f;
        rec.rot = faDegrees(fa->rotY) + 90.0f;
    }
    faSetVelocity(fa, kBallSpeed);
    fa->threat = FA_THREAT_SHOT;
    int count = 0;
    bool burst = false, struck = false;
    while (!burst) {
        if (faMovingFrame()) {
            ++count;
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            placeRecord(rec, fa->posX, fa->posY, 0.0f);
        }
        if (count >= kBallLife) {
            burst = true;
            faUnregister(fa);
            if (rec.flags & EFF_IN_USE) {
                EffectChange(&rec, &commonEffectInfo[7], 2);  // EF008
                rec.scaleX = rec.scaleY = 5.12f;
            }
            break;
        }
        FA_DATA* mother = faSlotRef(fa, 0).get();
        const bool open =
            !struck && mother && mother->priv[0] != BURNER_BALL_STRUCK && mother->priv[1] != BURNER_BALL_GUARDED;
        if (open)
            faRegister(fa, kBallRadius);
        else
            fa->targetId = fa->attackId = -1;
        faYield();
        if (!open) continue;
        const FA_READ r = faRead(fa);
        mother = faSlotRef(fa, 0).get();
        if (r.strike == FA_MET_FIGHTER) {
            if (mother && mother->priv[0] != BURNER_BALL_STRUCK) {
                damageFire(pl);
                mother->priv[0] = BURNER_BALL_STRUCK;
            }
            struck = true;
        } else if (r.strike == FA_MET_GUARD) {
            if (mother) mother->priv[1] = BURNER_BALL_GUARDED;
            struck = true;
        } else if (r.clash) {
            shotOutSel(fa);
            struck = true;
        }
        if (struck) {
            fa->threat = FA_THREAT_NONE;
            fa->radius = -1.0f;
            fa->targetId = fa->attackId = -1;
        }
    }
    EFF_WORK* own[1] = {&rec};
    faWaitUnlinked(own, 1);
    if (FA_DATA* mother = faSlotRef(fa, 0).get(); mother && mother->priv[3] <= ST_FLYING) --mother->priv[2];
}

void beamShot(FA_DATA* fa, PL_DATA* pl) {
    const int side = pl->side & 1;
    const int32_t flags = fa->priv[3];
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    if (flags & BEAM_KIND16) fa->atkKind = kBeamKind16;
    float dx, dy;
    faDirection(fa->rotY, &dx, &dy);
    const float off[2] = {kAburnerAhead * dx, kAburnerAhead * dy};
    const float s = 0.6f + 0.1f * float((ksRand() * 4) >> 15);
    EFF_WORK rec{};
    if (effectSet(&rec, &ylvaneEffectInfo[0], side, 0)) {  // EFD01
        placeRecord(rec, fa->posX + off[0], fa->posY + off[1], 0.0f);
        rec.scaleX = 8.32f * s;
        rec.scaleY = 6.4f * s;
        rec.frame = 4;
        rec.rot = faDegrees(fa->rotY) + 90.0f;
        rec.alpha = 127;
    }
    faSetVelocity(fa, kBeamSpeed);
    fa->threat = FA_THREAT_SHOT;
    int count = 0;
    bool struck = false;
    for (;;) {
        if (faMovingFrame()) {
            ++count;
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            if (std::fabs(fa->posX) > kBeamBound || std::fabs(fa->posY) > kBeamBound) break;
            placeRecord(rec, fa->posX + off[0], fa->posY + off[1], 0.0f);
            if (count % 8 == 0)
                if (EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[6], side, 0)) {  // EFD07
                    e->pos[0] = fa->posX + off[0];
                    e->pos[1] = fa->posY + off[1];
                    e->pos[2] = 1.0f;
                    e->scaleX = e->scaleY = 5.12f;
                    effSetWorkF(e, 1, 0.3f * fa->velX);
                    effSetWorkF(e, 2, 0.3f * fa->velY);
                    e->rot = faDegrees(fa->rotY);
                    e->alpha = 127;
                    e->func = leftFireEffect;
                }
        }
        if (!struck) {
            fa->targetId = -1;
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX + off[0],
                                             fa->posY + off[1], kBeamRadius));
            fa->radius = kBeamRadius;
        }
        faYield();
        if (struck) continue;
        const FA_READ r = faRead(fa);
        if (!r.strike) continue;
        if (r.strike == FA_MET_FIGHTER) {
            if (flags & BEAM_RING)
                if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                    const float at[3] = {h->x, h->y, 0.0f};
                    flameRing(side, at, 0.0f, fa->rotY, 11, 15.0f);
                }
            if (flags & BEAM_PAINT) damageFire(pl);
        }
        struck = true;
        fa->threat = FA_THREAT_NONE;
        fa->radius = -1.0f;
        fa->targetId = fa->attackId = -1;
    }
    faUnregister(fa);
    EFF_WORK* own[1] = {&rec};
    faReleaseOwn(own, 1);
}

}  // namespace

void atomicBurner2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (fa->priv[2] == KIND_BEAM)
        beamShot(fa, pl);
    else
        fanBall(fa, pl);
}
