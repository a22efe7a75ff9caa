// Ravo's nova flare: the stance (row 106) that lights a flame in his hand (the
// pictures of its own that EF102 holds after the hand fire's), makes his body
// flash and his limbs trail fire while the gauge drains, and the
// fireball (row 107) he throws from it, a straight flame with a dissolving
// trail of flames and sparks.
//
// In detail (novaFlareWork): the stance costs 3 of the gauge a moving frame in
// play and ends on a hit, an empty gauge or a settled sudden death; a stance
// whose action ends before its cue leaves nothing. The fireball flies at 100
// with a radius of 150, slows for 15 frames after striking a fighter in the
// being-hit state, and its trail of flames (shotEffFunc) dissolves newest
// first.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Poly.h"
#include "effect/ownRun.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/ravoActions.h"
#include "state/world.h"

// Runs the stance and the thrown fireball as two loops that do a frame's work, yield with
// TSNextProcess and then act on what happened meanwhile. The stance loop places its flame and
// sheds fire first, and after the yield takes the gauge and checks for its end; novaFlareFlag of
// his side is 1 from the cue until that end. The fireball loop follows fa->cue, which the
// collision result read after the yield can change for the next pass. Its trail flames run on by
// themselves in shotEffFunc, which looks back at the slot only through a checked reference.
NOVA_FLARE_WORK novaFlareWork[2];

namespace {

constexpr uint16_t kStanceAction = RAVO_NOVA_STANCE;
constexpr uint16_t kLastSpecial = RAVO_NOVA_SHOT;  // the stance drains up to the nova shot
constexpr int kNovaFlareSoundStance = 39;
constexpr int kSoundShot = 38;
constexpr float kNovaFlareDegPerUnit = 0.087890625f;
constexpr float kNovaFlarePi = 3.14159265f;
const uint8_t kEmber[4][4] = {{192, 0, 0, 255}, {255, 192, 0, 255}, {255, 127, 0, 255}, {255, 127, 63, 255}};

// The hand flame's pulse, by its age mod 12.
constexpr float kPulse[12] = {0.1f, 0.06f, 0.03f, 0.0f, -0.03f, -0.06f, -0.1f, -0.06f, -0.03f, 0.0f, 0.03f, 0.06f};

// The model's light flash while the stance holds: four steps, then again.
const int8_t kFlash4[] = {0, 1, 1, 1, -2};
const int8_t kFlash1001[] = {1, 0, 0, 1, -2};
const int8_t kFlash1110[] = {1, 1, 1, 0, -2};
const int8_t kFlash0011[] = {0, 0, 1, 1, -2};
const int8_t kFlash0110[] = {0, 1, 1, 0, -2};
const MT_LIGHT_ANIM kStanceFlash[] = {
    {4, 0x7fff, -2, kFlash4},     {3, 0x7fff, -2, kFlash1001},  {5, 0x7fff, -2, kFlash1001},
    {2, 0x7fff, -2, kFlash1110},  {1, 0x7fff, -2, kFlash0011},  {6, 0x7fff, -2, kFlash0110},
    {7, 0x7fff, -2, kFlash1001},  {8, 0x7fff, -2, kFlash1110},  {9, 0x7fff, -2, kFlash0110},
    {10, 0x7fff, -2, kFlash1001}, {11, 0x7fff, -2, kFlash1110}, {12, 0x7fff, -2, kFlash0110},
    {13, 0x7fff, -2, kFlash1001}, {14, 0x7fff, -2, kFlash1110}, {15, 0x7fff, -2, kFlash0110},
    {16, 0x7fff, -2, kFlash1001}, {17, 0x7fff, -2, kFlash1110}, {-1, 0, 0, nullptr},
};

// A record that is being freed already counts as gone, so the loops let go of their pointer before
// it can serve another effect. Null is accepted.
bool novaFlareInUse(const EFF_WORK* e) { return e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING); }

void novaFlareToEnd(EFF_WORK* e) {
    if (novaFlareInUse(e)) effectToEndAnimation(e);
}

// Clears the flag as well as setting it, so a flame passed here on every frame comes back when he
// does.
void hideUnder(EFF_WORK* e, const PL_DATA* pl) {
    if (pl->status & PL_ST_HIDDEN)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
}

float novaFlareRandomSign(float v) { return (ksRand() & 1) ? -v : v; }

void novaFlarePartPos(const PL_DATA* pl, int part, float* p) { faPartPosition(pl, part, p); }

// A fire spark cloud rising from a point.
DOTS* novaFlareSparks(float x, float y, float z, float rotZ, float cone, uint16_t flags) {
    const float at[3] = {x, y, z};
    const float rot[3] = {0.0f, 0.0f, rotZ};
    const float keep = float(400 + (ksRand() & 127));
    const float speed = float((ksRand() & 3) * 2 - 12);
    DOTS* d = setDots(at, nullptr, 300.0f, keep, rot, cone, speed, kEmber[ksRand() & 3], 2);
    if (d) {
        d->speedAbs = 200.0f;
        d->state = int16_t(flags);
    }
    return d;
}

// A flame puff (the burst of fire where a limb strikes or the hand burns).
void novaFlarePuff(const PL_DATA* pl, const float* at, float scale, float ray) {
    EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[4], pl->side & 1, EFF_END_ANIM);
    if (!e) return;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = novaFlareRandomSign(scale);
    e->scaleY = scale;
    hideUnder(e, pl);
    e->flags &= ~EFF_TOWARD;
    e->rayOffset = ray;
    e->rot = -90.0f;
    e->alpha = 191;
}

// An arm fire: a flame that rises and fades from the hand.
void armFire(const PL_DATA* pl, const float* at, float sx, float sy) {
    EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[1], pl->side & 1, EFF_END_ANIM);
    if (!e) return;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = sx;
    e->scaleY = sy;
    e->flags &= ~EFF_TOWARD;
    e->offsetY = 20.0f;
    e->frame = 2;
    // The callback repeats the hiding test on each call, so none is made here.
    e->func = armFireFunc;
}

}  // namespace

void armFireFunc(EFF_WORK* e) {
    const PL_DATA* pl = e->slot == 1 ? &pl2data : &pl1data;
    hideUnder(e, pl);
    e->pos[1] += float(18 + (ksRand() & 7));
    e->alpha = int16_t(e->alpha - 16);
}

void novaFlare(FA_DATA* fa) {
    if (!faStartupGuard(fa, 0, FT_RAVO, 3, true)) return;
    PL_DATA* pl = fa->owner;
    const int side = pl->side & 1;
    fa->cls = FA_CLS_SPECIAL;
    fa->threat = 0;
    // The stance waits for the action's cue; a hit on him meanwhile leaves no
    // stance behind.
    while (fa->cue == NOVA_CUE_WAIT) {
        TSNextProcess(1);
        // No flame, flag or light flash has been set yet, so a plain return is enough. After this
        // loop the end has to go through the ending branch below.
        if (pl->status & PL_ST_BEING_HIT) return;
    }

    plSound(pl, kNovaFlareSoundStance);
    // Made hidden and at size 0. If none can be had the stance goes on without it: the gauge, the
    // burning fists and the end do not depend on the flame.
    EFF_WORK* flame = effectSet(nullptr, &ravoEffectInfo[1], side, EFF_HIDDEN);
    if (flame) {
        flame->pos[0] = flame->pos[1] = flame->pos[2] = 0.0f;
        flame->scaleX = flame->scaleY = 0.0f;
        flame->flags &= ~EFF_TOWARD;
        flame->rayOffset = -50.0f;
        flame->alpha = 255;
        flame->offsetY = 20.0f;
    }
    novaFlareWork[side].novaFlareFlag = 1;
    if (pl->motion) MTSetLightAnim(pl->motion, kStanceFlash, side);

    // priv[0] names the hand part when it lies between 1 and MT_PART_MAX - 1; anything else falls
    // back to part 11.
    const int hand = fa->priv[0] > 0 && fa->priv[0] < MT_PART_MAX ? fa->priv[0] : 11;
    int counter = 0;
    bool ending = false;
    float lastArm[3] = {0.0f, 0.0f, 0.0f};
    uint16_t lastAction = pl->action;
    float struck[3] = {0.0f, 0.0f, 0.0f};
    for (;;) {
        const bool moving = faMovingFrame();
        if (!novaFlareInUse(flame)) flame = nullptr;
        if (moving) ++counter;
        // Out of the palm: the hand's second axis, reversed.
        float v[3] = {0.0f, 0.0f, 0.0f};
        if (pl->motion) {
            // Elements 4 to 6 are that axis. Dividing by its length takes out any scale in the
            // matrix, and a zero axis leaves v at 0.
            const float* m = pl->motion->matrix[hand];
            const float len = std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]);
            if (len > 0.0f)
                for (int i = 0; i < 3; ++i) v[i] = -m[4 + i] / len;
        }
        if (flame && moving) {
            // Age 0 marks a flame not yet shown. Setting the age to 7 below marks it as shown and
            // starts the pulse at kPulse[7], -0.06.
            if (flame->age == 0) {
                flame->flags &= ~EFF_HIDDEN;
                EffectChange(flame, &ravoEffectInfo[1], side);
                effectOwnRun(flame);  // the stance's own flame
                flame->age = 7;
                flame->scaleX = flame->scaleY = 1.92f;
            }
            float p[3];
            novaFlarePartPos(pl, hand, p);
            for (int i = 0; i < 3; ++i) flame->pos[i] = p[i] - 10.0f * v[i];
            // The twelve steps add up to 0, so a full cycle brings the size back instead of
            // letting it drift. The opposite signs make the flame narrower as it grows taller.
            flame->scaleX += kPulse[flame->age % 12];
            flame->scaleY -= kPulse[flame->age % 12];
            if ((ksRand() & 7) == 0 && !(pl->status & PL_ST_HIDDEN))
                novaFlareSparks(flame->pos[0], flame->pos[1] - 200.0f, flame->pos[2], 90.0f, 10.0f, PARTICLE_ONE_SHOT);
            // The fire licking up the arm.
            float ux, uy;
            faDirection(uint16_t(flame->age * 20), &ux, &uy);
            const float at[3] = {flame->pos[0] + 10.0f * uy, flame->pos[1], flame->pos[2]};
            armFire(pl, at, novaFlareRandomSign(flame->scaleX), flame->scaleX);
            // An x of 0 stands for no earlier point. When the hand has moved more than 50 since
            // the last fire, one more is put halfway to close the gap: a move of 60 leaves fires
            // 30 apart.
            if (lastArm[0] != 0.0f) {
                const float dx = at[0] - lastArm[0], dy = at[1] - lastArm[1], dz = at[2] - lastArm[2];
                if (std::sqrt(dx * dx + dy * dy + dz * dz) > 50.0f) {
                    const float mid[3] = {(at[0] + lastArm[0]) / 2.0f, (at[1] + lastArm[1]) / 2.0f,
                                          (at[2] + lastArm[2]) / 2.0f};
                    armFire(pl, mid, novaFlareRandomSign(1.28f), 1.28f);
                }
            }
            std::memcpy(lastArm, at, sizeof lastArm);
        }
        // Comes after EFF_HIDDEN was cleared above and runs on stopped frames too, so his own
        // hidden state has the last word.
        if (flame) hideUnder(flame, pl);
        if (moving && !(counter & 1) && pl->action == kStanceAction) {
            float p[3];
            novaFlarePartPos(pl, hand, p);
            novaFlarePuff(pl, p, 2.56f, 0.0f);
        }
        // His fists burn where they strike.
        if (moving && pl->action >= ACT_ATTACK_W && pl->action <= ACT_COMBO_C3) {
            float p[3];
            novaFlarePartPos(pl, pl->attackPart, p);
            // A new attack measures from where the fist is now. A fist moving 60 a frame in a line
            // is 60 away, then 120, so the second step gives a puff and the distance starts again
            // from there.
            if (pl->action != lastAction) std::memcpy(struck, p, sizeof struck);
            const float dx = p[0] - struck[0], dy = p[1] - struck[1], dz = p[2] - struck[2];
            if (std::sqrt(dx * dx + dy * dy + dz * dz) > 100.0f) {
                novaFlarePuff(pl, p, 1.92f, -50.0f);
                std::memcpy(struck, p, sizeof struck);
            }
        }
        lastAction = pl->action;

        TSNextProcess(1);

        if (!ending) {
            if (playFlag == 1 && faMovingFrame() && pl->action <= kLastSpecial) {
                // priv[1] is the cost per moving frame. Gauge 2 at cost 3 gives -1, is held at 0
                // and so meets the end test below in the same pass.
                const int g = pl->gauge - fa->priv[1];
                pl->gauge = int16_t(g < 0 ? 0 : g);
            }
            if ((pl->status & PL_ST_BEING_HIT) || pl->gauge == 0 || (playFlag == 3 && suddendeath)) {
                ending = true;
                novaFlareWork[side].novaFlareFlag = 0;
                novaFlareToEnd(flame);
                if (pl->motion) MTFinLightAnim(pl->motion);
            }
        }
        // The loop goes on after the end until the flame's record is given up, since the code
        // above still places it. With no flame it returns at once.
        if (ending && !novaFlareInUse(flame)) return;
        while (timeStop) TSNextProcess(1);
    }
}

// ---- the fireball ---------------------------------------------------------------

namespace {

constexpr float kNovaFlareShotSpeed = 100.0f;
constexpr float kShotRadius = 150.0f;
constexpr int kStruckFrames = 15;

// A trail flame's owner words: the slot (a checked reference: its address and
// its use), the velocity, and its countdown with its sequence number.
void setTrailSlot(EFF_WORK* e, const FA_DATA* fa) {
    // The address alone is not enough, since a slot can be taken again for another move. trailSlot
    // compares the serial kept here and gives null once it differs or the slot's status is 0.
    e->work[0] = reinterpret_cast<uintptr_t>(fa);
    e->work[1] = fa ? fa->serial : 0;
}
const FA_DATA* trailSlot(const EFF_WORK* e) {
    const auto* fa = reinterpret_cast<const FA_DATA*>(e->work[0]);
    return fa && fa->status && fa->serial == uint32_t(e->work[1]) ? fa : nullptr;
}
int32_t trailCountdown(const EFF_WORK* e) { return int32_t(uint32_t(e->work[4] >> 32)); }
int32_t trailSequence(const EFF_WORK* e) { return int32_t(uint32_t(e->work[4])); }
void setTrailCount(EFF_WORK* e, int32_t countdown, int32_t sequence) {
    // Countdown in the upper half, sequence in the lower. The cast to uint32_t keeps a negative
    // sequence from spreading its sign bits over the countdown. Countdown -1 with sequence 5 is
    // stored as 0xffffffff00000005.
    e->work[4] = (uint64_t(uint32_t(countdown)) << 32) | uint32_t(sequence);
}

}  // namespace

void shotEffFunc(EFF_WORK* e) {
    int32_t countdown = trailCountdown(e);
    const int32_t seq = trailSequence(e);
    bool forgotten = e->work[0] == 0;
    if (!forgotten) {
        const FA_DATA* fa = trailSlot(e);
        // The fireball ends (or is gone): the flames dissolve newest first.
        if (!fa || fa->cue == NOVA_SHOT_END) {
            // With 5 flames made, the countdown starts at 5 and drops by 1 a call, so flame 4 ends
            // on the next call and flame 3 on the one after. If the slot is gone it starts at 0
            // and they all end at once.
            countdown = fa ? fa->priv[1] : 0;
            e->work[0] = 0;
            forgotten = true;
        }
    } else {
        --countdown;
    }
    float vx = effWorkF(e, 2), vy = effWorkF(e, 3);
    e->pos[0] += vx;
    e->pos[1] += vy;
    vx *= 0.98f;
    vy *= 0.98f;
    effSetWorkF(e, 2, vx);
    effSetWorkF(e, 3, vy);
    e->rayOffset -= 10.0f;
    e->alpha = int16_t(e->alpha - 12);
    if (e->alpha < 127) effectToEndAnimation(e);
    // 1000 is a speed of about 31.6. A flame that starts at 60 falls below it after 32 calls at
    // 0.98, unless its alpha, which loses 12 a call, ends it first.
    if (vx * vx + vy * vy < 1000.0f || (forgotten && countdown <= seq)) {
        effectToEndAnimation(e);
        e->work[0] = 0;
    }
    setTrailCount(e, countdown, seq);
    // Stays last, after the count is stored, since the record must not be written once it is
    // deleted.
    if (std::fabs(e->scaleX) <= 0.001f || std::fabs(e->scaleY) <= 0.001f || e->alpha <= 0) deleteDrawList(&e->head);
}

void novaFlareShot(FA_DATA* fa) {
    if (!faStartupGuard(fa, 0, FT_RAVO, 3, true)) return;
    PL_DATA* pl = fa->owner;
    const int side = pl->side & 1;
    fa->cls = FA_CLS_SPECIAL;
    fa->rotY = 3072;
    fa->posZ = 0.0f;
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->radius = kShotRadius;
    fa->targetId = fa->attackId = -1;
    // priv[1] counts the trail flames made so far: it numbers each new one and later gives
    // shotEffFunc its countdown.
    fa->priv[0] = fa->priv[1] = 0;
    EFF_WORK* flame = nullptr;
    uint16_t prev = NOVA_SHOT_HELD;
    int counter = 0;
    bool registered = false;

    for (;;) {
        if (flame && !novaFlareInUse(flame)) flame = nullptr;
        const bool moving = faMovingFrame();
        const uint16_t cue = fa->cue;
        bool drift = false;
        switch (cue) {
        case NOVA_SHOT_HELD: {
            // The switch works on the copy in cue, so this takes effect on the next pass, which
            // finds no flame and leaves the loop.
            if (pl->status & PL_ST_BEING_HIT) fa->cue = NOVA_SHOT_END;
            float p[3];
            novaFlarePartPos(pl, pl->attackPart, p);
            fa->posX = p[0];
            fa->posY = p[1];
            break;
        }
        case NOVA_SHOT_FLIGHT:
            // prev holds the last pass's cue, so this runs once, on entering flight. The heading
            // is fixed here from the way he faces, and his later turns do not bend the shot.
            if (prev != NOVA_SHOT_FLIGHT) {
                fa->rotY = uint16_t(pl->rotY & 0xfff);
                faSetVelocity(fa, kNovaFlareShotSpeed);
                fa->threat = 1;
                float p[3];
                novaFlarePartPos(pl, pl->attackPart, p);
                fa->posX = p[0];
                fa->posY = p[1];
                flame = effectSet(nullptr, &ravoEffectInfo[1], side, 0);
                if (flame) {
                    flame->pos[0] = fa->posX;
                    flame->pos[1] = fa->posY;
                    flame->pos[2] = 0.0f;
                    flame->scaleX = flame->scaleY = 3.2f;
                }
                plSound(pl, kSoundShot);
            }
            if (moving) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            }
            // The ball is registered anew on each flight pass, and this flag tells the code after
            // the yield whether there is a result to read.
            registered = false;
            if (faOutOfBounds(fa)) {
                fa->cue = NOVA_SHOT_END;
            } else {
                faRegister(fa, kShotRadius);
                registered = true;
            }
            break;
        case NOVA_SHOT_STRUCK:
            if (prev != NOVA_SHOT_STRUCK) {
                // Counts moving frames down. At 0.95 a frame the speed falls from 100 to about 46
                // in 15 of them, and then the cue turns to NOVA_SHOT_END.
                counter = kStruckFrames;
                fa->targetId = fa->attackId = -1;
            }
            drift = true;
            break;
        default:  // NOVA_SHOT_END: the flame burns out while the ball drifts on
            novaFlareToEnd(flame);
            counter = -1;
            drift = true;
            break;
        }
        if (drift) {
            registered = false;
            if (moving) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                fa->velX *= 0.95f;
                fa->velY *= 0.95f;
            }
            // This leaves the frame loop, not the switch above. The slot is held until the flame
            // has burned out, while a ball that has no flame ends on its first drifting pass.
            if (!flame) break;
            if (cue == NOVA_SHOT_STRUCK && counter == 0) fa->cue = NOVA_SHOT_END;
        }

        if (flame) {
            flame->rot = float(fa->rotY) * kNovaFlareDegPerUnit + 90.0f;
            // fa->cue is read again here: a pass that has just turned to the end adds no flame, so
            // priv[1] is final before the trail takes it as its countdown.
            if (fa->cue != NOVA_SHOT_END && moving) {
                // counter goes below 0 in flight, and -4 % 4 is 0 too, so a flame is left every
                // fourth moving frame. While struck they come at 12, 8 and 4.
                if (counter % 4 == 0) {
                    if (EFF_WORK* t = effectSet(nullptr, &ravoEffectInfo[1], side, 0)) {
                        // The flame still stands where the last pass left it, so the trail starts
                        // a step behind the ball.
                        t->pos[0] = flame->pos[0];
                        t->pos[1] = flame->pos[1];
                        t->pos[2] = 0.0f;
                        t->scaleX = novaFlareRandomSign(3.2f);
                        t->scaleY = 3.2f;
                        t->rot = flame->rot;
                        t->func = shotEffFunc;
                        setTrailSlot(t, fa);
                        effSetWorkF(t, 2, fa->velX * 0.6f);
                        effSetWorkF(t, 3, fa->velY * 0.6f);
                        setTrailCount(t, 0, fa->priv[1]);
                        ++fa->priv[1];
                    }
                }
                if ((ksRand() & 1) == 0) {
                    const float x = flame->pos[0] + float(150 - ksRand() % 300);
                    const float y = flame->pos[1] + float(150 - ksRand() % 300);
                    novaFlareSparks(x, y, flame->pos[2], 90.0f - flame->rot, 20.0f, PARTICLE_RISE | PARTICLE_ONE_SHOT);
                }
            }
            flame->pos[0] = fa->posX;
            flame->pos[1] = fa->posY;
        }

        // Taken before the yield, so a cue changed during it or by the result below counts as new
        // on the next pass and runs its entry steps.
        prev = fa->cue;
        if (moving) --counter;
        TSNextProcess(1);

        if (registered) {
            const FA_READ r = faRead(fa);
            if (r.clash) {
                shotOutSel(fa);
                fa->cue = NOVA_SHOT_END;
                fa->attackId = -1;
            }
            else if (r.strike)
                fa->cue = r.strike == FA_MET_FIGHTER ? NOVA_SHOT_STRUCK : NOVA_SHOT_END;
        }
        while (timeStop) TSNextProcess(1);
    }
    fa->targetId = fa->attackId = -1;
}
