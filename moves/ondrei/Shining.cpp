// Ondrei's shining arrow (row 35): a bow of light drawn between his hands, an
// arrow nocked and loosed along his facing. An arrow that meets the opponent
// unguarded does no damage of its own: it sticks in the body, gathers sparks
// for 41 frames and bursts, a second hit of its own kind and power. A guarded
// arrow vanishes in a flash; one whose own target is struck by another shot is
// erased by the clash.
#include <cmath>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "moves/common/moveFrame.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kShiningSpeed = 140.0f;
constexpr float kShiningRadius = 80.0f;
constexpr int kShiningFlight = 22;  // the arrow flies while its counter is at most this
constexpr int kStuck = 40;          // it bursts once its counter passes this
constexpr int kBurstPower = 160;
constexpr int kSoundBow = 38, kSoundStuck = 43;  // own bank
constexpr int kDrawPart = 11, kBowPart = 8, kShiningVictimPart = 4;

enum : int32_t { BOW_WAIT = 0, BOW_DRAWN = 1, BOW_FADING = 2, BOW_GONE = 3 };
enum : int32_t { ARROW_WAIT = 0, ARROW_NOCKED = 1, ARROW_FLYING = 2, ARROW_STUCK = 3, ARROW_GONE = 7 };
enum : uint16_t { CUE_BOW = 1, CUE_LOOSE = 2, CUE_STUCK = 3, CUE_END4 = 4, SHINING_CUE_END = 5 };

// A point given in a part's own axes, in the world: the part's matrix
// translated by t (elements 12 to 14 of the result).
void shiningPartPoint(const PL_DATA* pl, int part, const float* t, float* m) {
    const MT_DATA* mt = pl->motion;
    if (!mt || part < 0 || part >= MT_PART_MAX) {
        for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        m[12] = pl->posX;
        m[13] = pl->posY;
        m[14] = pl->posZ;
        return;
    }
    const float* s = mt->matrix[part];
    std::memcpy(m, s, 16 * sizeof(float));
    for (int i = 0; i < 3; ++i) m[12 + i] = s[12 + i] + t[0] * s[i] + t[1] * s[4 + i] + t[2] * s[8 + i];
}

void shiningDeleteOwn(EFF_WORK* e) {
    if ((e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
}

}  // namespace

void calcBowPosition(const PL_DATA* pl, float* drawMatrix, float* bowMatrix) {
    static constexpr float kDraw[3] = {0.0f, 0.48f, 0.48f}, kBow[3] = {0.0f, 0.32f, -0.32f};
    shiningPartPoint(pl, kDrawPart, kDraw, drawMatrix);
    shiningPartPoint(pl, kBowPart, kBow, bowMatrix);
}

void moveCenterEffect(EFF_WORK* e) {
    float dx, dy;
    faDirection(uint16_t(e->work[4] & 0xfff), &dx, &dy);
    const float r = effWorkF(e, 3);
    e->pos[0] = dx * r + effWorkF(e, 1);
    e->pos[1] = dy * r + effWorkF(e, 2);
    e->scaleX += 0.3f;
    e->scaleY += 0.3f;
    effSetWorkF(e, 3, r - 50.0f);
    if (r - 50.0f < 0.0f) deleteDrawList(&e->head);
}

namespace {

// One shot: the bow and the arrow, records of the move's own.
struct Shot {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int32_t& bowStage;
    int32_t& arrowStage;
    int lastCue = -1;
    int16_t count = 0;
    bool circles = false;
    EFF_WORK bow{}, arrow{};

    explicit Shot(FA_DATA* f)
        : fa(f), pl(f->owner), side(f->owner->side & 1), bowStage(f->priv[0]), arrowStage(f->priv[1]) {}

    // A new cue: the bow drawn, the arrow loosed, stuck in its victim, or ended.
    void onCue(const float* drawP, const float* bowP) {
        count = 0;
        switch (fa->cue) {
        case 0: bowStage = BOW_WAIT, arrowStage = ARROW_WAIT; break;
        case CUE_BOW:
            plSound(pl, kSoundBow, 0);
            if (effectSet(&bow, &ondreiEffectInfo[9], side, 0)) {
                std::memcpy(bow.pos, bowP, sizeof bow.pos);
                bow.scaleX = bow.scaleY = 4.48f;
            }
            bowStage = BOW_DRAWN;
            if (effectSet(&arrow, &ondreiEffectInfo[7], side, 0)) {
                std::memcpy(arrow.pos, drawP, sizeof arrow.pos);
                arrow.scaleX = arrow.scaleY = 2.56f;
                arrow.flags &= ~EFF_TOWARD;
            }
            arrowStage = ARROW_NOCKED;
            break;
        case CUE_LOOSE:
            if (bow.flags & EFF_IN_USE) effectToEndAnimation(&bow);
            bowStage = BOW_FADING;
            fa->posX = bowP[0];
            fa->posY = bowP[1];
            fa->rotY = pl->rotY;
            faSetVelocity(fa, kShiningSpeed);
            fa->threat = FA_THREAT_SHOT;
            arrow.rot = faDegrees(pl->rotY) - 90.0f;
            arrow.scaleX = arrow.scaleY = 1.92f;
            arrowStage = ARROW_FLYING;
            circles = true;
            break;
        case CUE_STUCK:
            fa->atkKind = DAM_BLOW6;
            fa->power = kBurstPower;
            arrowStage = ARROW_STUCK;
            plSound(pl, kSoundStuck, 0);
            break;
        case CUE_END4:
        case SHINING_CUE_END:
            if (EFF_WORK* f = effectSet(nullptr, &ondreiEffectInfo[2], side, 0)) {
                f->pos[0] = arrow.pos[0];
                f->pos[1] = arrow.pos[1];
                f->pos[2] = 0.0f;
                f->scaleX = f->scaleY = 1.28f;
                f->func = timeFadeEffect;
                effSetWorkF(f, 1, 0.3f);
                effSetWorkF(f, 3, 5.0f);
                f->work[4] = uint16_t(int16_t(-16));
                f->rot -= 45.0f;
            }
            shiningDeleteOwn(&arrow);
            arrowStage = ARROW_GONE;
            break;
        default: break;
        }
    }

    void bowFrame(const float* bowP) {
        switch (bowStage) {
        case BOW_WAIT:
            // Out of his action in the first four frames, or hit: nothing is shown.
            if ((count <= 3 && pl->action != ACT_SHOOT_S0) || faOwnerHit(fa))
                bowStage = BOW_GONE, arrowStage = ARROW_GONE;
            break;
        case BOW_DRAWN:
            std::memcpy(bow.pos, bowP, sizeof bow.pos);
            bow.rot = faDegrees(fa->rotY);
            break;
        case BOW_FADING:
            bow.scaleX += 0.3f;
            bow.scaleY += 0.03f;
            if (!(bow.flags & EFF_IN_USE)) bowStage = BOW_GONE;
            break;
        default: break;
        }
    }

    // The nocked arrow stretches from his drawing hand to the bow.
    void nocked(const float* drawP, const float* bowP) {
        const float dx = drawP[0] - bowP[0], dy = drawP[1] - bowP[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        arrow.pos[0] = drawP[0];
        arrow.pos[1] = drawP[1];
        arrow.pos[2] = 0.0f;
        arrow.rot = -std::atan2(dy, dx) * 57.29577957855f - 90.0f;
        arrow.scaleY = d / 600.0f * 32.0f * 0.2f;
    }

    // The flying arrow sheds sparkles; past its flight it goes.
    void flying() {
        if (count > kShiningFlight) {
            circles = false;
            faUnregister(fa);
            shiningDeleteOwn(&arrow);
            arrowStage = ARROW_GONE;
        }
        const float s = float(2 * (ksRand() % 20) + 60) / 100.0f;
        const float x = arrow.pos[0] + float(10 * (ksRand() % 16 - 8));
        const float y = arrow.pos[1] + float(10 * (ksRand() % 16 - 8));
        if (EFF_WORK* e = effectSet(nullptr, &ondreiEffectInfo[0], side, 0)) {
            e->pos[0] = x;
            e->pos[1] = y;
            e->pos[2] = 0.0f;
            e->scaleX = e->scaleY = 0.4f * s * 32.0f * 0.2f;
            effSetWorkF(e, 1, 0.0f);
            effSetWorkF(e, 2, 0.0f);
            effSetWorkF(e, 3, 0.0f);
            e->work[4] = 0x5018;
            e->alpha = 0;
            e->func = moveAppearEffect;
        }
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        arrow.pos[0] = fa->posX;
        arrow.pos[1] = fa->posY;
        arrow.pos[2] = fa->posZ;
    }

    // Stuck in the victim, gathering light, until it bursts.
    void stuck() {
        float p[3];
        const PL_DATA* opp = pl->opponent;
        if (opp) {
            faPartPosition(opp, kShiningVictimPart, p);
            fa->posX = p[0];
            fa->posY = p[1];
            std::memcpy(arrow.pos, p, sizeof arrow.pos);
        }
        if (count & 1)
            for (int i = 0; i < 3; ++i)
                if (EFF_WORK* e = effectSet(nullptr, &ondreiEffectInfo[0], side, 0)) {
                    e->pos[0] = arrow.pos[0];
                    e->pos[1] = arrow.pos[1];
                    e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 0.0f;
                    effSetWorkF(e, 1, arrow.pos[0]);
                    effSetWorkF(e, 2, arrow.pos[1]);
                    effSetWorkF(e, 3, float((ksRand() * 700) >> 15));
                    e->work[4] = uintptr_t((ksRand() * 128) >> 10);
                    e->func = moveCenterEffect;
                }
        if (count > kStuck) {
            circles = true;
            fa->cue = SHINING_CUE_END;  // the burst
        }
    }

    // A moving frame: the cue, the bow and the arrow.
    void frame() {
        float drawM[16], bowM[16];
        calcBowPosition(pl, drawM, bowM);
        const float* drawP = drawM + 12;
        const float* bowP = bowM + 12;
        if (int(fa->cue) != lastCue) onCue(drawP, bowP);
        bowFrame(bowP);
        lastCue = fa->cue;
        switch (arrowStage) {
        case ARROW_NOCKED: nocked(drawP, bowP); break;
        case ARROW_FLYING: flying(); break;
        case ARROW_STUCK: stuck(); break;
        default: break;
        }
        ++count;
    }

    // What the circles met: a fighter struck in flight takes the arrow, the
    // burst lands; a guard ends it, a clash breaks it.
    void read() {
        const FA_READ r = faRead(fa);
        if (r.strike) {
            fa->threat = FA_THREAT_NONE;
            circles = false;
            if (r.strike == FA_MET_FIGHTER) {
                if (arrowStage == ARROW_FLYING)
                    fa->cue = CUE_STUCK;
                else
                    damageEffect2(pl);  // the burst landed
            } else {
                fa->cue = SHINING_CUE_END;
            }
        } else if (r.clash) {
            fa->threat = FA_THREAT_NONE;
            circles = false;
            shotOutSel(fa);
            shiningDeleteOwn(&arrow);
            arrowStage = ARROW_GONE;
        }
        if (!circles) fa->targetId = fa->attackId = -1;
    }
};

}  // namespace

void shiningArrow(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;

    faSetUp(fa);
    fa->rotY = pl->rotY;
    fa->posZ = 0.0f;  // the arrow stays in the arena's plane
    Shot s(fa);
    s.bowStage = BOW_WAIT;
    s.arrowStage = ARROW_WAIT;
    EFF_WORK* own[2] = {&s.bow, &s.arrow};

    for (;;) {
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) s.frame();

        if (s.circles) faRegister2(fa, kShiningRadius, kShiningRadius, fa->rotY);
        TSNextProcess(1);
        if (s.circles) s.read();
        // Ondrei hit: a drawn bow and a nocked arrow go at once. A loosed arrow
        // is his no longer.
        if (faOwnerHit(fa)) {
            if (s.bowStage == BOW_DRAWN) {
                shiningDeleteOwn(&s.bow);
                s.bowStage = BOW_GONE;
            }
            if (s.arrowStage == ARROW_NOCKED) {
                shiningDeleteOwn(&s.arrow);
                s.arrowStage = ARROW_GONE;
            }
        }
        if (s.bowStage == BOW_GONE && s.arrowStage == ARROW_GONE) break;
    }
    fa->threat = FA_THREAT_NONE;
    faReleaseOwn(own, 2);
}
