// Dorak's electric trigger (row 18): a ball of electricity gathers in his hand
// under a thunder bolt aura, flies along his facing on the release cue and
// drags a beam of lightning behind it from where it was fired. Stopped by the
// player (cue 2), it halts with a flash and 28 counted frames later sets off
// again, turned toward the opponent. It flies until it strikes, clashes, is
// guarded or leaves the arena.
//
// The beam's elements and the stop flash are pool sprites that outlive the
// move and read the ball sprite (its use flag, its fade trigger, its relaunch
// mark and its colour) every frame until they are gone: the ball therefore
// lives in a ring of records of its own rather than on the process's stack,
// and a record is made anew only once no element reads it any more.
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kElecTriggerSpeed = 100.0f;  // x the speed factor
constexpr float kElecTriggerRadius = 100.0f;
constexpr int kElecTriggerAuraFrames = 24;
constexpr int kElecTriggerSoundFire = 39;     // own bank
constexpr int kBallRing = 8;       // ball records per player
constexpr float kElementStep = 112.0f;  // an element's length, in sprite units

// The ball sprite's words that the trail reads.
constexpr int kElecTriggerFadeWord = 1;  // +0x98: the fade trigger (float)
constexpr int kRelaunchWord = 4;         // +0xa4: 1 during the frame of a relaunch
// A trail element's words: 0 the ball, 1 dying (float), 2 the dying count
// (float), 3 keeps its own colour when non-zero (float), 4 its index.

EFF_WORK elecBall[2][kBallRing];

bool inFlightAction(const PL_DATA* pl) { return pl->action == ACT_SHOOT_S0; }

// A trail element (and the stop flash once handed over): flickers with the
// ball, fades by age once the ball's fade trigger is set, and dissolves from
// the end where it was fired once the ball has gone or been relaunched.
void elecTriggerDeleteTail(EFF_WORK* e) {
    const auto* ball = reinterpret_cast<const EFF_WORK*>(e->work[0]);
    const int i = int(e->work[4]);
    bool dying = effWorkF(e, 1) != 0.0f;
    if (dying) {
        dorak::setRgb(e, 255);
    } else if (!ball || !(ball->flags & EFF_IN_USE) || ball->work[kRelaunchWord]) {
        effSetWorkF(e, 1, 1.0f);
        effSetWorkF(e, 2, 0.0f);
        dying = true;
    } else if (effWorkF(e, 3) == 0.0f) {
        for (auto& c : e->color)
            for (int k = 0; k < 3; ++k) c[k] = ball->color[0][k];
    }
    const int age = e->age;
    const float fade = ball ? effWorkF(ball, kElecTriggerFadeWord) : 0.0f;
    if (age > 20 - 4 * (i < 1 ? i : 1) + i && fade != 0.0f) {
        auto drop = [](uint8_t& a) { a = a > 32 ? uint8_t(a - 32) : 0; };
        drop(e->color[0][3]);
        drop(e->color[3][3]);
        if (e->color[0][3] < 127) {
            drop(e->color[1][3]);
            drop(e->color[2][3]);
            if (e->color[1][3] == 31) {
                deleteDrawList(&e->head);
                return;
            }
        }
    }
    if (dying) {
        const int count = int(effWorkF(e, 2));
        if (count == i) {
            deleteDrawList(&e->head);
            return;
        }
        if (count >= i - 1) e->color[0][3] = e->color[3][3] = 0;
        effSetWorkF(e, 2, float(count + 1));
    }
}

// One shot of the trigger: the ball, the glow at his hand, the stop's flash
// and the beam's trail elements; b and s count the frames since the release
// and since the stop.
struct Trigger {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    bool powered;
    float factor;
    float trailScale;
    EFF_WORK* ball = nullptr;
    EFF_REF glow, flash, last;
    bool flashOurs = false;
    float origin[3] = {0, 0, 0};
    int b = 2;
    int s = 0;
    int8_t G = 0;
    int n = 0;
    float anchor[2] = {0, 0};
    uint8_t arcColour[3] = {255, 255, 255};

    // `charged`: he was charged by the thunder break when he cast it.
    Trigger(FA_DATA* f, bool charged)
        : fa(f), pl(f->owner), side(f->owner->side & 1), powered(charged), factor(powered ? 1.2f : 1.0f),
          trailScale(powered ? 0.51f : 0.43f) {}

    // The thunder aura, and the ball (hidden) at his hand.
    void setUp() {
        startThunderBolt(pl, kElecTriggerAuraFrames);
        ball = dorak::freeRingRecord(elecBall[side], kBallRing, elecTriggerDeleteTail);
        if (ball && !effectSet(ball, &dorakEffectInfo[2], side, 0)) ball = nullptr;
        if (ball) {
            const float* h = dorak::handPos(pl);
            ball->pos[0] = h[0];
            ball->pos[1] = h[1];
            ball->pos[2] = 0.0f;
            ball->scaleX = ball->scaleY = 3.2f;
            ball->rot = dorak::degOf(pl->rotY) + 90.0f;
            ball->flags = (ball->flags | EFF_HIDDEN) & ~EFF_TOWARD;
            effSetWorkF(ball, kElecTriggerFadeWord, 0.0f);
            ball->work[kRelaunchWord] = 0;
        }
        fa->cls = FA_CLS_SPECIAL;
        fa->targetId = fa->attackId = -1;
    }

    void end() {
        if (ball) deleteDrawList(&ball->head);
        if (EFF_WORK* f = flash; f && flashOurs) deleteDrawList(&f->head);
        if (EFF_WORK* g = glow) deleteDrawList(&g->head);
        fa->cue = ELEC_CUE_END;
        fa->threat = 0;
        fa->radius = -1.0f;
        fa->targetId = fa->attackId = -1;
        TSNextProcess(1);
        TSNextProcess(1);
    }

    // Charging at his hand until the release cue; false once it has ended (he
    // was hit or left the cast).
    bool charge() {
        while (fa->cue == ELEC_CUE_CHARGE) {
            if (ball) {
                const float* h = dorak::handPos(pl);
                ball->pos[0] = h[0];
                ball->pos[1] = h[1];
            }
            TSNextProcess(1);
            if ((pl->status & PL_ST_BEING_HIT) || !inFlightAction(pl)) {
                end();
                return false;
            }
            while (timeStop) TSNextProcess(1);
        }
        return true;
    }

    // The release: the ball flies along his facing, a glow at his hand.
    void release() {
        const float* h = dorak::handPos(pl);
        fa->threat = 1;
        fa->posX = h[0];
        fa->posY = h[1];
        fa->posZ = 0.0f;
        fa->rotY = pl->rotY;
        faSetVelocity(fa, kElecTriggerSpeed * factor);
        fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
        origin[0] = fa->posX;
        origin[1] = fa->posY;
        origin[2] = fa->posZ;
        if (ball) ball->flags = (ball->flags & ~EFF_HIDDEN) | EFF_TOWARD;
        glow = effectSet(nullptr, &dorakEffectInfo[1], side, 0);
        if (EFF_WORK* g = glow) {
            for (int k = 0; k < 3; ++k) g->pos[k] = h[k];
            g->scaleX = g->scaleY = 3.2f;
        }
        plSound(pl, kElecTriggerSoundFire, 0);
        anchor[0] = fa->posX;
        anchor[1] = fa->posY;
    }

    // The beam's tail end catches up once the cast is over or the beam is long
    // enough, and two arcs run from it to the ball; sparks on his limbs.
    void arcs(bool moving) {
        if (moving && (fa->cue == ELEC_CUE_END || s >= 50 || b >= 24)) {
            const float k = (2.0f + 0.01f * float(G)) / 3.0f;
            origin[0] += fa->velX * k;
            origin[1] += fa->velY * k;
            G = int8_t(uint8_t(G) + 1);
        }
        const float len = getDistance2D(origin[0], origin[1], fa->posX, fa->posY);
        const float rot[3] = {0.0f, 0.0f, 180.0f - dorak::degOf(fa->rotY)};
        for (int i = 0; i < 2; ++i) {
            if (moving) {
                if (ksRand() & 3) {
                    arcColour[0] = uint8_t(255 - (ksRand() & 255));
                    arcColour[1] = arcColour[2] = 255;
                } else {
                    arcColour[0] = arcColour[1] = arcColour[2] = 0;
                }
            }
            setElectric(origin, rot, arcColour, nullptr, len, int(len / 250.0f), 125.0f, 1.0f);
        }
        if (moving && (ksRand() & 7) == 0 && fa->cue != ELEC_CUE_END && s < 65) {
            const int k = fa->cue == ELEC_CUE_RELEASE ? pl->attackPart - 2 : ((ksRand() & 1) ? 9 : 6);
            dorakLimbSpark(pl, k);
        }
    }

    // The glow at his hand fades; the ball marks where its trail starts to fade.
    void fadeGlow(bool moving) {
        if (EFF_WORK* g = glow) {
            const float* hp = dorak::handPos(pl);
            for (int k = 0; k < 3; ++k) g->pos[k] = hp[k];
            if (moving && (s == 30 || fa->cue == ELEC_CUE_END || b >= 24 || g->alpha != 255)) {
                g->alpha = int16_t(g->alpha - 32);
                if (g->alpha <= 0) deleteDrawList(&g->head);
            }
        }
        if (ball && effWorkF(ball, kElecTriggerFadeWord) == 0.0f) {
            if (fa->cue == ELEC_CUE_END || b == 24 || s == 50) effSetWorkF(ball, kElecTriggerFadeWord, float(n));
        }
    }

    // The stop (once): the ball halts in a flash and stands as an object.
    void stop() {
        b = 0;
        s = 2;
        fa->velX = fa->velY = 0.0f;
        flash = effectSet(nullptr, &dorakEffectInfo[7], side, 0);
        flashOurs = false;
        n = 0;
        if (EFF_WORK* f = flash) {
            f->pos[0] = fa->posX;
            f->pos[1] = fa->posY;
            f->pos[2] = 0.0f;
            f->scaleX = f->scaleY = 5.12f;
            f->rayOffset = 50.0f;
            f->work[0] = reinterpret_cast<uintptr_t>(ball);
            effSetWorkF(f, 1, 0.0f);
            effSetWorkF(f, 3, 1.0f);
            f->work[4] = 0;
            flashOurs = true;
            n = 1;
        }
        fa->threat = 2;
    }

    // The relaunch from the stop: turned a quarter toward the opponent under
    // auto-rotation, a new beam from where it stood.
    void relaunch() {
        if (ball) ball->work[kRelaunchWord] = 1;
        b = 1;
        if (autoRotateFlag && pl->opponent) {
            const int aim = vecAcchi2Kocchi(fa->posX, fa->posY, pl->opponent->posX, pl->opponent->posY) & 0xfff;
            const int diff = (aim - int(fa->rotY)) & 0xfff;
            if (diff >= 1 && diff <= 1023)
                fa->rotY = uint16_t((fa->rotY + 1024) & 0xfff);
            else if (diff >= 3072)
                fa->rotY = uint16_t((fa->rotY - 1024) & 0xfff);
            else if (diff != 0)
                fa->rotY = uint16_t(aim);
        }
        faSetVelocity(fa, kElecTriggerSpeed * factor);
        if (ball) ball->rot = dorak::degOf(fa->rotY) + 90.0f;
        fa->threat = 1;
        origin[0] = fa->posX;
        origin[1] = fa->posY;
        origin[2] = fa->posZ;
        anchor[0] = fa->posX;
        anchor[1] = fa->posY;
        plSound(pl, kElecTriggerSoundFire, 0);
    }

    // A trail element of the beam every third counted frame.
    void layTrail() {
        if (EFF_WORK* p = last) p->color[1][3] = p->color[2][3] = 255;
        if (n == 0) {
            anchor[0] = fa->posX;
            anchor[1] = fa->posY;
        }
        if (EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[0], side, EFF_FLAT | EFF_NO_SCALE | EFF_NO_CULL)) {
            e->pos[0] = anchor[0];
            e->pos[1] = anchor[1];
            e->pos[2] = 0.0f;
            e->scaleX = trailScale * 32.0f * 0.2f;
            e->scaleY = 2.752f;
            if (n == 0)
                e->color[0][3] = e->color[3][3] = 0;
            else
                e->offsetX = float(n) * kElementStep;
            e->color[1][3] = e->color[2][3] = 0;
            e->rot = dorak::degOf(fa->rotY);
            e->func = elecTriggerDeleteTail;
            e->work[0] = reinterpret_cast<uintptr_t>(ball);
            effSetWorkF(e, 3, 0.0f);
            effSetWorkF(e, 1, 0.0f);
            e->work[4] = uintptr_t(n);
            e->flags &= ~EFF_TOWARD;
            last = e;
            ++n;
        }
    }

    // One frame of the flight, up to its registration.
    void frame(bool moving) {
        arcs(moving);
        fadeGlow(moving);
        if (fa->cue == ELEC_CUE_STOP && s == 0) stop();
        if (ball) ball->work[kRelaunchWord] = 0;
        if (moving && s == 30) relaunch();
        if (moving && s == 32) {
            if (EFF_WORK* f = flash; f && flashOurs) f->func = elecTriggerDeleteTail;
            flashOurs = false;
        }
        if (moving && b % 3 == 0 && (s == 0 || s > 30)) layTrail();
        if (moving) {
            if (b) ++b;
            if (s) ++s;
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            if (ball) dorak::setRgb(ball, (ksRand() & 7) == 0 ? 0 : 255);
        }
        if (ball) {
            ball->pos[0] = fa->posX;
            ball->pos[1] = fa->posY;
        }
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kElecTriggerRadius));
        fa->radius = kElecTriggerRadius;
        fa->attackId =
            int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, kElecTriggerRadius));
    }

    // What the circles met, read after the yield; false once it has ended.
    bool read() {
        const FA_READ r = faReadShot(fa);
        if (r.clash) {
            end();
            return false;
        }
        if (r.strike == FA_MET_FIGHTER) {
            damageEffect(pl, &dorakEffectInfo[1], side, 0.5f, 3, 7);
            end();
            return false;
        }
        if (r.strike == FA_MET_GUARD) {
            shotOutSel2(fa);
            end();
            return false;
        }
        return true;
    }
};

}  // namespace

void elecTrigger(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const bool powered = pl->effectTimer != 0;

    // The start-up guard: three moving frames in the cast.
    for (int b = 3; b > 0;) {
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (!inFlightAction(pl) || (pl->status & PL_ST_BEING_HIT)) return;
        if (faMovingFrame()) --b;
    }

    Trigger t(fa, powered);
    t.setUp();
    if (!t.charge()) return;
    t.release();

    const float edge = 1.5f * kekkaiWidth;
    for (;;) {
        if (std::fabs(fa->posX) >= edge || std::fabs(fa->posY) >= edge) return t.end();
        t.frame(faMovingFrame());
        TSNextProcess(1);
        if (!t.read()) return;
        while (timeStop) TSNextProcess(1);
    }
}
