// Ravo's fire shot (row 99): a flame gathers sparks in his hand while the cast
// winds up, leaves on the release cue and flies along his facing, homing on the
// opponent, with a tail of flame sprites and smoke puffs; a fighter it strikes
// in the being-hit state is set on fire.
//
// The shot has a second release, the split (cue 2), which no action of the
// fighters writes today: the shot bursts in a small explosion into six
// sub-flames (row 100, flameShoot2) spread round its direction and ends. A
// sub-flame flies off fast and slows down, strikes or meets what it touches,
// and fades away; it keeps no record of its own beyond its sprite, on its stack.
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Fblast.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kFlameShootTail = 9;   // tail elements; every third carries a sprite
constexpr int kTailEvery = 3;
constexpr float kFlameShootSpeed = 70.0f;    // per moving frame
constexpr float kFlameShootRadius = 160.0f;  // target and attack circle
constexpr int kFlameShootHoming = 20;        // the error is divided by this on turning frames
constexpr int kFlameShootLifetime = 100;     // moving frames in the hand and in flight
constexpr int kFlameShootFadeFrames = 8;     // the fade ends once the counter passes this
constexpr int kFlameShootSoundRelease = 38;  // own bank
constexpr uint16_t kNoCue = 0xffff;          // the previous cue before the first turn

// The split: six sub-flames a sixth of a turn apart, and the small explosion.
constexpr int kSubFlames = 6;
constexpr int kSubFlameSpread = 682;  // 4096 / 6, the directions' step
constexpr int kSplitBlast = 60;       // the explosion's scale, percent

// A sub-flame.
constexpr float kSubSpeed = 120.0f;   // at the start; times a factor that slows it
constexpr float kSubSlowing = 0.9f;   // the factor's own factor, each moving frame
constexpr float kSubStop = 0.1f;      // it stops once the factor falls below this
constexpr int kSubLifetime = 50;      // moving frames at most
constexpr float kSubRadius = 40.0f;   // target and attack circle
constexpr int kSubFade = 8;           // moving frames of the fade, alpha 256 - 32 j

// The shot's state (private word 1) and release mark (private word 0).
enum : int32_t { FS_HELD = 0, FS_FLIGHT = 1, FS_FADING = 4, FS_ENDED = 5 };
enum : uint16_t {
    FLAME_SHOOT_CUE_HOLD = 0,
    FLAME_SHOOT_CUE_RELEASE = 1,
    CUE_SPLIT = 2,
    FLAME_SHOOT_CUE_FADE = 4,
    FLAME_SHOOT_CUE_END = 5
};

// The hand spark burns out after ten calls (owner word 4 counts them down).
void timeEndAnim(EFF_WORK* e) {
    if (e->work[4] == 0) return;
    if (--e->work[4] == 0 && e->anim[0] != e->animEnd[0]) e->flags |= EFF_END_ANIM;
}

// A smoke puff shrinks as it plays.
void smallScaleAnim(EFF_WORK* e) {
    e->scaleX -= 0.3f;
    e->scaleY -= 0.3f;
}

void attackPartPosition(const PL_DATA* pl, float* p) {
    p[0] = pl->posX;
    p[1] = pl->posY;
    p[2] = pl->posZ;
    const MT_DATA* mt = pl->motion;
    if (mt && pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX) std::memcpy(p, mt->pos[pl->attackPart], 12);
}

bool launching(uint16_t action) { return action == ACT_SHOOT_S0 || action == ACT_SHOOT_S1; }

// The three tail sprites go when the shot ends.
void flameShootDeleteTail(TAILS* tail) {
    for (int i = 0; i < kFlameShootTail; i += kTailEvery)
        if (tail[i].sprite.flags & EFF_IN_USE) deleteDrawList(&tail[i].sprite.head);
}

// The split: the small explosion at the shot and the six sub-flames from where
// it is, a sixth of a turn apart starting along its direction, each with the
// shot's damage kind, power and masks (a child for which no slot or process is
// free is left out).
void split(FA_DATA* fa) {
    bombAnimationStart(bombAnimationTask2, fa, kSplitBlast);
    for (int i = 0; i < kSubFlames; ++i)
        faStartChild(fa, MV_FLAME_SHOOT2, uint16_t((fa->rotY + i * kSubFlameSpread) & 0xfff), fa->posX, fa->posY);
}

// A sub-flame's sprite goes along with its slot.
void flameShootFollow(EFF_WORK* e, const FA_DATA* fa) {
    e->pos[0] = fa->posX;
    e->pos[1] = fa->posY;
    e->pos[2] = fa->posZ;
}

}  // namespace

namespace {

// One flame shot: its tail of sprites (records of the move's own).
struct FlameShootFlame {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    uint16_t prevCue = kNoCue;
    int counter = 0;
    bool registered = false;
    bool tailMade = false;
    TAILS tail[kFlameShootTail];

    explicit FlameShootFlame(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {
        std::memset(tail, 0, sizeof tail);
    }

    // The release (once): the shot leaves his hand along his facing, its
    // tail laid behind it.
    void release() {
        if (fa->priv[0] != 0) return;  // released once
        plSound(pl, kFlameShootSoundRelease, 0);
        registered = true;
        float p[3];
        attackPartPosition(pl, p);
        fa->posX = p[0];
        fa->posY = p[1];
        fa->posZ = 0.0f;
        const float at[3] = {fa->posX, fa->posY, fa->posZ};
        tailsInit(kFlameShootTail, tail, at, 0.0f, 0.0f, uint16_t(side), &ravoEffectInfo[1], 0.7f, 0.97f, 28,
                  kTailEvery, pl->rotY);
        for (int i = 0; i < kFlameShootTail; i += kTailEvery) tail[i].sprite.offsetY += 24.0f;
        tailMade = true;
        fa->rotY = pl->rotY;
        fa->threat = 1;
        fa->priv[1] = FS_FLIGHT;
        fa->priv[0] = 1;
    }

    // A new cue: held, released, split, faded or ended.
    void onCue() {
        switch (fa->cue) {
        case FLAME_SHOOT_CUE_HOLD:
            fa->priv[1] = FS_HELD;
            fa->priv[0] = 0;
            break;
        case FLAME_SHOOT_CUE_RELEASE: release(); break;
        case CUE_SPLIT:
            // A spent shot (fading or ended) has nothing left to split.
            if (fa->priv[1] >= FS_FADING) break;
            registered = false;
            faUnregister(fa);
            split(fa);
            // Then it ends as on cue 5.
            fa->priv[1] = FS_ENDED;
            if (tailMade) flameShootDeleteTail(tail);
            break;
        case FLAME_SHOOT_CUE_FADE:
            registered = false;
            faUnregister(fa);
            counter = 0;
            fa->priv[1] = FS_FADING;
            break;
        case FLAME_SHOOT_CUE_END:
            fa->priv[1] = FS_ENDED;
            fa->threat = 0;
            if (tailMade) flameShootDeleteTail(tail);
            break;
        default: break;
        }
    }

    // Embers at his hand while the flame is held.
    void embers() {
        const bool every = attractDemoFlag ? counter % 3 == 0 : (counter & 1) == 0;
        if (!every) return;
        float p[3];
        attackPartPosition(pl, p);
        if (EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[1], side, 0)) {
            std::memcpy(e->pos, p, sizeof p);
            e->scaleX = e->scaleY = 1.92f;
            if (!attractDemoFlag) e->offsetY = -24.0f;
            e->func = timeEndAnim;
            e->work[4] = 10;
        }
    }

    // The flight: homing every other counted frame under auto-rotation, its
    // tail following, a glow at the tail's end every fourth.
    void fly() {
        const PL_DATA* opp = pl->opponent;
        if ((counter & 1) && autoRotateFlag && opp) faHomeToward(fa, opp->posX, opp->posY, kFlameShootHoming);
        faSetVelocity(fa, kFlameShootSpeed);
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        const float head[3] = {fa->posX, fa->posY, fa->posZ};
        tailsMain(kFlameShootTail, tail, head, 1.0f, kTailEvery, 1024);
        if ((counter & 3) == 0) {
            if (EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[4], side, 0)) {
                e->pos[0] = tail[kFlameShootTail - 1].prev[0];
                e->pos[1] = tail[kFlameShootTail - 1].prev[1];
                e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = 7.68f;
                e->flags &= ~EFF_TOWARD;
                e->alpha = 96;
                e->rot = float(fa->rotY & 0xfff) * 0.087890625f;
                e->func = smallScaleAnim;
            }
        }
        if (fa->priv[1] == FS_FADING) tailsEndAlpha(tail, 32, kFlameShootTail, kTailEvery);
    }

    void move() {
        if (fa->priv[0] == 0 && fa->priv[1] != FS_ENDED && counter > 3) embers();
        if (fa->priv[1] == FS_HELD) {
            // The cast must still stand: the launching action through the
            // first frames, and no hit on Ravo while the flame is in his hand.
            if ((counter <= 3 && !launching(pl->action)) || (pl->status & PL_ST_BEING_HIT)) fa->priv[1] = FS_ENDED;
        } else if ((fa->priv[1] == FS_FLIGHT || fa->priv[1] == FS_FADING) && fa->priv[0]) {
            fly();
        }
        ++counter;
    }

    // What the flight met: a clash or a strike fades it.
    void read() {
        const FA_READ r = faRead(fa);
        if (r.clash) {
            fa->threat = 0;
            shotOutSel(fa);
            registered = false;
            fa->cue = FLAME_SHOOT_CUE_FADE;
        }
        if (r.strike) {
            fa->threat = 0;
            if (r.strike == FA_MET_FIGHTER)
                damageFire(pl);
            else
                shotOutSel2(fa);
            fa->cue = FLAME_SHOOT_CUE_FADE;
            registered = false;
        }
        if (!registered) fa->targetId = fa->attackId = -1;
    }
};

}  // namespace

void flameShoot(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;

    fa->cls = FA_CLS_SPECIAL;
    fa->priv[0] = 0;
    fa->priv[1] = FS_HELD;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    fa->targetId = fa->attackId = -1;
    FlameShootFlame f(fa);

    for (;;) {
        while (timeStop) TSNextProcess(1);
        if (fa->cue != f.prevCue) f.onCue();
        if (faMovingFrame()) f.move();

        const bool wasRegistered = f.registered;
        if (f.registered) faRegister(fa, kFlameShootRadius);
        f.prevCue = fa->cue;
        TSNextProcess(1);
        if (wasRegistered) f.read();
        if (fa->priv[1] < 3 && f.counter > kFlameShootLifetime) {
            fa->threat = 0;
            fa->cue = FLAME_SHOOT_CUE_FADE;
        }
        if (fa->priv[1] == FS_FADING && f.counter > kFlameShootFadeFrames) fa->cue = FLAME_SHOOT_CUE_END;
        if (fa->priv[1] == FS_ENDED) break;
    }

    fa->threat = 0;
    fa->radius = -1.0f;
    // The tail's records lie on this stack: they must be out of the lists first.
    EFF_WORK* own[kFlameShootTail / kTailEvery];
    for (int i = 0; i < kFlameShootTail / kTailEvery; ++i)
        own[i] = f.tailMade ? &f.tail[i * kTailEvery].sprite : nullptr;
    for (EFF_WORK* e : own)
        if (e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
    faWaitUnlinked(own, kFlameShootTail / kTailEvery);
}

// A sub-flame of the split (row 100): it leaves the shot along its direction
// at 120 a moving frame, slower by a tenth every moving frame, with a puff of
// smoke now and then; its circles (40) strike on every frame time does not
// stand. It stops on its first contact (fire on a fighter in the being-hit
// state, the clash effect when another attack meets it, nothing on a guard),
// once it has slowed below a tenth of its speed or after 50 moving frames, then
// fades over 8 moving frames and is gone.
void flameShoot2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->posZ = 0.0f;
    fa->threat = FA_THREAT_SHOT;
    EFF_WORK flame{};
    if (effectSet(&flame, &ravoEffectInfo[0], side, 0)) {
        flameShootFollow(&flame, fa);
        flame.scaleX = flame.scaleY = 1.92f;
        flame.offsetY = -24.0f;
    }
    float factor = 1.0f;
    int counter = 0;

    for (;;) {
        while (timeStop) TSNextProcess(1);
        if (faMovingFrame()) {
            faSetVelocity(fa, kSubSpeed * factor);
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            factor *= kSubSlowing;
            flameShootFollow(&flame, fa);
            if ((counter & 5) == 0)
                if (EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[4], side, 0)) {
                    e->pos[0] = fa->posX;
                    e->pos[1] = fa->posY;
                    e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 3.2f;
                    e->rot = faDegrees(fa->rotY);
                }
            ++counter;
        }
        faRegister(fa, kSubRadius);
        TSNextProcess(1);
        if (faStandardRead(fa, damageFire, FA_GUARD_SILENT) != FA_MET_NOTHING) break;
        if (factor < kSubStop || counter >= kSubLifetime) break;
    }

    faUnregister(fa);
    fa->velX = fa->velY = 0.0f;
    for (int j = 1; j <= kSubFade;) {
        faYield();
        if (timeSlow & 1) continue;
        if (flame.flags & EFF_IN_USE) flame.alpha = int16_t(256 - 32 * j);
        ++j;
    }
    EFF_WORK* own[1] = {&flame};
    faReleaseOwn(own, 1);
}
