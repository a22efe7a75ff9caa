// Zhal's dangerous fragrance (row 104): a scented cloud drawn as two crossed
// sprite layers ("EF806" held on its last cell, "EF802" turned a quarter turn)
// leaves his hand (cue 1), flies straight at 70, stretches as it goes and sheds
// fading puffs behind it. Let go of the strong button in the window of his
// motion (cue 2) and the cloud shrinks away, waits 31 frames unseen, reappears
// mirrored through the opponent and regrows, aimed back at him. A landed hit
// lets it fly on, narrowing to nothing; a guard or a clash knocks it away,
// spinning and fading. Without either it blinks in place and shrinks away once
// its counter, counted from the slot's start, passes 65.
//
// The slot's first private word is 1 once released, its second the phase
// (FRAG_*). The cloud writes cue 3 when its teleport window closes (50 frames
// after the slot's start) and when it takes cue 4, 5, 6 or 7; his action waits
// on that.
//
// Unlike the common move frame: no frame pace at all (it flies on through his
// own time stop and slow motion, its sprites too: flags 0x180), its own hit
// read (no clash, vanish or painting effect) and its own ending; its life
// bounded by its counter, no arena-edge test. A cloud never released whose
// counter passes 65 ends at once (it has no layers to fade).
#include <cmath>

#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "moves/common/moveFrame.h"
#include "moves/zhal/zhalMoves.h"
#include "player/Hitcheck.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"

namespace {

// The two crossed layers, per layer: the turn added to the direction, the base
// scales and the sprite offsets.
constexpr int16_t angOfs[2] = {0, 1024};
constexpr float effectScaleX[2] = {0.5f, 0.4f};
constexpr float effectScaleY[2] = {0.5f, 0.8f};
constexpr float effectOffsetX[2] = {-40.0f, -2.0f};
constexpr float effectOffsetY[2] = {2.0f, 24.0f};

enum : int32_t {
    FRAG_WAIT = 0,      // launched, nothing drawn
    FRAG_WINDOW = 1,    // flying, the teleport still possible
    FRAG_TELEPORT = 2,  // shrinking, unseen, regrowing
    FRAG_FLYING = 3,
    FRAG_LIFE_END = 4,  // blinking and shrinking in place
    FRAG_DISSOLVE = 5,  // flying on through the victim, narrowing
    FRAG_KNOCKED = 6,   // spun back in an arc, fading
    FRAG_END = 7,
};
enum : uint16_t {
    CUE_WAIT = 0, DANGEROUS_FRAGRANCE_CUE_RELEASE = 1, CUE_TELEPORT = 2, CUE_CLOSED = 3,
    CUE_LIFE_END = 4, CUE_DISSOLVE = 5, CUE_KNOCKED = 6, DANGEROUS_FRAGRANCE_CUE_END = 7,
};

constexpr float kDangerousFragranceUnit = 0.087890625f;
constexpr float kDangerousFragranceSpriteUnit = 32.0f * 0.2f;
constexpr float kDangerousFragranceRadius = 60.0f;
constexpr int kDangerousFragranceWindow = 49;  // the teleport window closes once the counter passes this
constexpr int kDangerousFragranceLife = 65;    // the cloud's life, counted from the slot's start
constexpr int kUnseen = 30;                    // the teleport's wait counter (31 frames unseen)
constexpr int kDangerousFragrancePuffEvery = 6;
constexpr uint32_t kRunsAlways = EFF_TIME_STOP | EFF_TIME_SLOW;
constexpr int kDangerousFragranceSoundRelease = 37, kSoundTeleport = 40;  // own bank

void dangerousFragranceDeleteOwn(EFF_WORK* e) {
    if ((e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
}

}  // namespace

void setFragDir(float* offsetX, float* offsetY, float* speedX, float* speedY, int dir) {
    const float a = (180.0f - float(dir) * kDangerousFragranceUnit) * 0.01745328f;
    const float c = std::cos(a), s = std::sin(a);
    *offsetX = 120.0f * c;
    *offsetY = 120.0f * s;
    *speedX = 70.0f * c;
    *speedY = 70.0f * s;
}

namespace {

// One dangerous fragrance: the cloud's two crossed layers, its size and
// trail, the state of its flight; the phase and release words are the slot's.
struct Fragrance {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int32_t& released;
    int32_t& phase;
    int counter = 0;
    bool hitSwitch = false;
    float lengthF = 0.0f, widthF = 1.0f;
    float trailX = 0.0f, trailY = 0.0f;
    int step = 0, wait = 0;
    int spin = 0, fadeAlpha = 256;
    EFF_WORK layer[2] = {};
    EFF_WORK* own[2] = {&layer[0], &layer[1]};

    Fragrance(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), side(p->side & 1), released(f->priv[0]), phase(f->priv[1]) {}
    Fragrance(const Fragrance&) = delete;
    Fragrance& operator=(const Fragrance&) = delete;

    void turn(int i) { layer[i].rot = float((fa->rotY + angOfs[i]) & 0xfff) * kDangerousFragranceUnit; }
    void at(int i) { layer[i].pos[0] = fa->posX, layer[i].pos[1] = fa->posY, layer[i].pos[2] = float(i); }

    // A flying frame: the cloud moves on, sized, shedding a puff every so often.
    void flight() {
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        for (int i = 0; i < 2; ++i) {
            turn(i);
            at(i);
        }
        layer[0].scaleX = 0.5f * lengthF * kDangerousFragranceSpriteUnit;
        layer[0].scaleY = 0.5f * widthF * kDangerousFragranceSpriteUnit;
        layer[1].scaleX = 0.4f * widthF * kDangerousFragranceSpriteUnit;
        layer[1].scaleY = 0.8f * lengthF * kDangerousFragranceSpriteUnit;
        if (counter % kDangerousFragrancePuffEvery != 0) return;
        EFF_WORK* e = effectSet(nullptr, &zhalEffectInfo[1], side, kRunsAlways);
        if (!e) return;
        e->pos[0] = fa->posX - trailX, e->pos[1] = fa->posY - trailY, e->pos[2] = 2.0f;
        e->scaleX = 0.3f * widthF * kDangerousFragranceSpriteUnit;
        e->scaleY = 3.84f;
        effSetWorkF(e, 1, -0.1f);
        effSetWorkF(e, 3, 0.0f);
        e->work[4] = uint16_t(int16_t(-16));
        e->func = timeFadeEffect;
        e->flags = (e->flags | EFF_AWAY) & ~EFF_TOWARD;
        e->rot = float((fa->rotY + 1024) & 0xfff) * kDangerousFragranceUnit;
    }

    // Cue 1: released from his hand along his facing, its layers made.
    void release() {
        static const EFFECT_INFO* const kRow[2] = {&zhalEffectInfo[5], &zhalEffectInfo[1]};
        plSound(pl, kDangerousFragranceSoundRelease, 0);
        hitSwitch = true;
        lengthF = 0.5f;
        widthF = 1.0f;
        float h[3];
        faAttackPartPosition(pl, h);
        fa->posX = h[0], fa->posY = h[1], fa->posZ = 0.0f;
        fa->rotY = pl->rotY;
        fa->threat = FA_THREAT_SHOT;
        for (int i = 0; i < 2; ++i) {
            EFF_WORK& e = layer[i];
            if (!effectSet(&e, kRow[i], side, kRunsAlways)) continue;
            at(i);
            e.scaleX = effectScaleX[i] * lengthF * kDangerousFragranceSpriteUnit;
            e.scaleY = effectScaleY[i] * lengthF * kDangerousFragranceSpriteUnit;
            if (i == 0) e.frame = 16;  // the held last cell
            e.flags &= ~EFF_TOWARD;
            e.offsetX = effectOffsetX[i];
            e.offsetY = effectOffsetY[i];
        }
        setFragDir(&trailX, &trailY, &fa->velX, &fa->velY, fa->rotY);
        phase = FRAG_WINDOW;
        released = 1;
    }

    // The ends that close the cue word: disarmed, in the given phase.
    void close(int to) {
        hitSwitch = false;
        fa->threat = FA_THREAT_NONE;
        fa->cue = CUE_CLOSED;
        phase = to;
    }

    // A new cue (DANGEROUS_FRAGRANCE_CUE_END is taken every frame it stands).
    void onCue(int cue) {
        switch (cue) {
        case CUE_WAIT:
            phase = FRAG_WAIT;
            released = 0;
            break;
        case DANGEROUS_FRAGRANCE_CUE_RELEASE: release(); break;
        case CUE_TELEPORT:
            plSound(pl, kSoundTeleport, 0);
            hitSwitch = false;
            step = 0;
            phase = FRAG_TELEPORT;
            break;
        case CUE_LIFE_END:
            hitSwitch = false;
            fa->threat = FA_THREAT_NONE;
            counter = 0;
            fa->cue = CUE_CLOSED;
            phase = FRAG_LIFE_END;
            break;
        case CUE_DISSOLVE: close(FRAG_DISSOLVE); break;
        case CUE_KNOCKED:
            close(FRAG_KNOCKED);
            for (EFF_WORK& e : layer) e.offsetX = e.offsetY = 0.0f;
            if (fa->velX > 0.0f) {
                spin = -768;
                fa->velX = -20.0f;
            } else {
                spin = 768;
                fa->velX = 20.0f;
            }
            fa->velY = 40.0f;
            fadeAlpha = 256;
            break;
        case DANGEROUS_FRAGRANCE_CUE_END:
            for (EFF_WORK& e : layer) dangerousFragranceDeleteOwn(&e);
            close(FRAG_END);
            break;
        default: break;
        }
    }

    // Shrunk away, held unseen, then grown back mirrored through the opponent.
    void teleport() {
        if (step == 0) {
            lengthF -= 0.3f;
            if (lengthF < 0.0f) {
                lengthF = 0.0f;
                step = 1;
                wait = kUnseen;
                if (const PL_DATA* opp = pl->opponent) {
                    fa->posX = 2.0f * opp->posX - fa->posX;
                    fa->posY = 2.0f * opp->posY - fa->posY;
                    fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff);
                }
                setFragDir(&trailX, &trailY, &fa->velX, &fa->velY, fa->rotY);
            }
        } else if (step == 1) {
            if (--wait < 0) step = 2;
        } else {
            lengthF += 0.3f;
            if (lengthF > 1.0f) {
                lengthF = 1.0f;
                hitSwitch = true;
                phase = FRAG_FLYING;
            }
        }
        for (int i = 0; i < 2; ++i) {
            turn(i);
            at(i);
        }
        layer[0].scaleX = 0.5f * lengthF * kDangerousFragranceSpriteUnit;
        layer[0].scaleY = 0.5f * kDangerousFragranceSpriteUnit;
        layer[1].scaleX = (1.0f + 3.0f * (1.0f - lengthF)) * 0.4f * kDangerousFragranceSpriteUnit;
        layer[1].scaleY = 0.8f * lengthF * kDangerousFragranceSpriteUnit;
    }

    // Its life over: blinking while it shrinks.
    void lifeEnd() {
        for (int i = 0; i < 2; ++i) {
            turn(i);
            at(i);
            if (counter & 1)
                layer[i].flags |= EFF_HIDDEN;
            else
                layer[i].flags &= ~EFF_HIDDEN;
        }
        layer[0].scaleX = 0.5f * lengthF * kDangerousFragranceSpriteUnit;
        layer[0].scaleY = 0.5f * kDangerousFragranceSpriteUnit;
        layer[1].scaleX = 0.4f * kDangerousFragranceSpriteUnit;
        layer[1].scaleY = 0.8f * lengthF * kDangerousFragranceSpriteUnit;
        lengthF -= 0.1f;
        if (lengthF < 0.0f) fa->cue = DANGEROUS_FRAGRANCE_CUE_END;
    }

    // Knocked away spinning, falling and fading.
    void knocked() {
        fa->rotY = uint16_t((fa->rotY + spin) & 0xfff);
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        fa->velY -= 5.0f;
        for (int i = 0; i < 2; ++i) {
            layer[i].alpha = int16_t(fadeAlpha);
            turn(i);
            at(i);
            layer[i].scaleX = effectScaleX[i] * kDangerousFragranceSpriteUnit;
            layer[i].scaleY = effectScaleY[i] * kDangerousFragranceSpriteUnit;
        }
        fadeAlpha -= 10;
        if (fadeAlpha < 0) fa->cue = DANGEROUS_FRAGRANCE_CUE_END;
    }

    void phaseFrame() {
        switch (phase) {
        case FRAG_WAIT:
            if ((counter <= 3 && pl->action != ACT_SHOOT_S0) || (pl->status & PL_ST_BEING_HIT)) phase = FRAG_END;
            break;
        case FRAG_WINDOW:
        case FRAG_FLYING:
            if (phase == FRAG_WINDOW && counter > kDangerousFragranceWindow) fa->cue = CUE_CLOSED;
            lengthF = lengthF + 0.1f > 1.0f ? 1.0f : lengthF + 0.1f;
            flight();
            break;
        case FRAG_TELEPORT: teleport(); break;
        case FRAG_LIFE_END: lifeEnd(); break;
        case FRAG_DISSOLVE:
            widthF -= 0.1f;
            if (widthF < 0.0f)
                fa->cue = DANGEROUS_FRAGRANCE_CUE_END;
            else
                flight();
            break;
        case FRAG_KNOCKED: knocked(); break;
        default: break;
        }
    }

    // What the armed frame met: a shot knocks it away, a landed hit lets it
    // fly on narrowing, a guard knocks it away.
    void readMet() {
        if (fa->status & FA_ST_HIT) {
            getDamInfo(fa->targetId);
            fa->cue = CUE_KNOCKED;
        }
        const FA_READ met = faRead(fa);
        if (met.strike == FA_MET_FIGHTER)
            fa->cue = CUE_DISSOLVE;
        else if (met.strike == FA_MET_GUARD)
            fa->cue = CUE_KNOCKED;
    }
};

}  // namespace

void dangerousFragrance(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    Fragrance f(fa, pl);
    f.released = 0;
    f.phase = FRAG_WAIT;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    int lastCue = 0xffff;

    for (;;) {
        // 1. The cue, 2. the phase.
        if (int(fa->cue) != lastCue || fa->cue == DANGEROUS_FRAGRANCE_CUE_END) f.onCue(fa->cue);
        f.phaseFrame();

        // 3. The circles (a pair, 120 apart along the path) and the yield.
        const bool circles = f.hitSwitch;
        if (circles) {
            faRegister(fa, kDangerousFragranceRadius);
            faAddCircle(fa, fa->posX - f.trailX, fa->posY - f.trailY, kDangerousFragranceRadius);
        } else {
            fa->targetId = fa->attackId = -1;
        }
        lastCue = fa->cue;
        TSNextProcess(1);
        if (circles) f.readMet();

        // 4. The counter and the life.
        if (f.phase != FRAG_TELEPORT) {
            ++f.counter;
            if (f.phase == FRAG_WAIT && f.counter > kDangerousFragranceLife)
                f.phase = FRAG_END;  // never released: nothing to fade
            if (f.phase < FRAG_LIFE_END && fa->cue < CUE_LIFE_END && f.counter > kDangerousFragranceLife)
                fa->cue = CUE_LIFE_END;
        }
        if (f.phase == FRAG_END) break;
    }
    faUnregister(fa);
    faReleaseOwn(f.own, 2);
}
