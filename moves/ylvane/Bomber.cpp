// Ylvane's bomber (rows 131 and 132): a fire head leaves her hand on her cue
// and flies 16 frames at 200, steered by the lever (at most 128 of 4096 a
// frame), dropping a fire point every other frame (the first, where it leaves
// the hand, is not kept: 7 points); a glowing line runs from her hand along its
// path. On her follow-up's signal (the first and second private words set to
// 1) the points explode one after another in the order dropped, every fourth
// frame: each explosion (row 132) grows with its flash (radius table x 0.6,
// 60 up to 210), strikes toward the opponent, paints her element on a fighter
// it strikes and throws up to four side blasts (bombEffFunc).
//
// The parent registers nothing; it writes cue 2 as it ends. Explosions started
// go on by themselves; points not yet exploded when she is hit never explode.
//
// Past its guard only a hit on her ends the parent before the signal: if she
// leaves the bomber's actions otherwise, it stays at her hand with its line
// until she is next hit.
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/mtctrl.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"

const uint16_t bomberRadius[9] = {100, 180, 230, 250, 270, 300, 320, 350, 0};

namespace {

constexpr float kBomberSpeed = 200.0f;
constexpr int kBomberFlight = 16;
constexpr int kBomberTurn = 128;
constexpr int kBomberHistory = 12;
constexpr int kBomberPoints = 12;
constexpr int kLinePoints = 13;
constexpr float kEmpty = 100000.0f, kStored = 10000.0f;
constexpr int kBomberSoundRelease = 48, kSoundFirst = 49;  // own bank
constexpr float kExplosionRadius = 210.0f;
constexpr float kCircleScale = 0.6f;
constexpr int kSideBlasts = 4;
constexpr uint8_t kBomberLineColour[3] = {255, 127, 0};

struct Hand {
    float pos[3];
    float axis[3];  // the part's y axis in the world (its matrix's second row)
};

// The hand: the world position of the attack part and its y axis.
Hand handNow(const PL_DATA* pl) {
    Hand h{};
    faPartPosition(pl, pl->attackPart, h.pos);
    const MT_DATA* mt = pl->motion;
    if (mt && pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX)
        for (int k = 0; k < 3; ++k) h.axis[k] = mt->matrix[pl->attackPart][4 + k];
    return h;
}

// A dropped flame: the centre glow near the point, fading after 3 ticks.
void dropFlame(int side, float x, float y) {
    EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[7], side, 0);  // EFD08
    const int dist = ksRand() & 127;
    const int angle = ksRand() % 360;
    const int rot = ksRand() % 360;
    if (!e) return;
    const float a = float(angle) * 0.01745329f;
    e->pos[0] = x + float(dist) * std::cos(a);
    e->pos[1] = y + float(dist) * std::sin(a);
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 1.92f;
    e->rot = float(rot);
    e->work[1] = 0;
    effSetWorkF(e, 3, 3.0f);
    e->work[4] = uint16_t(int16_t(-64));
    e->func = timeFadeEffect;
}

struct Bomber {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    Hand hist[kBomberHistory];
    float point[kBomberPoints][2];
    float line[kLinePoints][3];
    int drops = 0;
    int flight = 0, lineTimer = 0, fadeTimer = 0;
    uint16_t lastCue = 0;

    bool stored(int i) const { return i >= 0 && i < kBomberPoints && point[i][0] < kStored; }

    void pushHand() {
        for (int i = kBomberHistory - 1; i > 0; --i) hist[i] = hist[i - 1];
        hist[0] = handNow(pl);
    }

    void handEnd(float* p) const {
        for (int k = 0; k < 3; ++k) p[k] = hist[0].pos[k] + 0.7f * hist[0].axis[k];
    }

    // Steering by the lever: the wanted direction from its eight ways, at most
    // kBomberTurn a frame, and the velocity along the new direction.
    void steer() {
        const int wanted = leverFacing(pl->padLevel & 0xf000u);
        if (wanted >= 0 && wanted != (fa->rotY & 0xfff)) {
            const int d = (wanted - fa->rotY) & 0xfff;
            if (d > kBomberTurn && d < 2048)
                fa->rotY = uint16_t((fa->rotY + kBomberTurn) & 0xfff);
            else if (d >= 2048 && d < 4096 - kBomberTurn)
                fa->rotY = uint16_t((fa->rotY - kBomberTurn) & 0xfff);
            else
                fa->rotY = uint16_t(wanted & 0xfff);
        }
        faSetVelocity(fa, kBomberSpeed);
    }

    // A drop: the point kept (not the first), its flames shown.
    void drop() {
        if (drops >= kBomberPoints) return;
        point[drops][0] = fa->posX;
        point[drops][1] = fa->posY;
        do dropFlame(side, fa->posX, fa->posY);
        while (ksRand() & 1);
        if (drops == 0) point[0][0] = point[0][1] = kEmpty;
        ++drops;
    }

    // The next stored point explodes; false once none is left.
    bool explodeNext() {
        int i = 0;
        while (i < kBomberPoints && !stored(i)) ++i;
        if (i >= kBomberPoints) return false;
        if (FA_DATA* c = faStartChild(fa, fa->move + 1, fa->rotY, point[i][0], point[i][1])) {
            c->threat = FA_THREAT_CLOSE;
            c->radius = kExplosionRadius;
            if (i == 1) plSound(pl, kSoundFirst, 0);
            point[i][0] = point[i][1] = kEmpty;
        }
        return true;
    }

    void updateLine() {
        const bool signal = fa->priv[1] != 0;
        const bool onPoints = drops > 0 && stored(drops - 1);
        for (int i = kBomberHistory - 1; i >= 1; --i) {
            if (fadeTimer % 4 == 0) hist[i] = hist[i - 1];
            float* p = line[i + 1];
            if (signal) {
                for (int k = 0; k < 3; ++k) {
                    const float to = hist[i].pos[k] + 4.0f * float(i) * hist[i].axis[k];
                    p[k] += (to - p[k]) * 0.1f;
                }
            } else if (onPoints) {
                const int j = std::min(i, drops - 1);
                if (stored(j)) {
                    p[0] += (point[j][0] - p[0]) * 0.4f;
                    p[1] += (point[j][1] - p[1]) * 0.4f;
                }
                p[2] -= p[2] * 0.2f;
            } else {
                for (int k = 0; k < 3; ++k) p[k] = hist[i].pos[k] + 2.0f * float(i) * hist[i].axis[k];
            }
        }
        hist[0] = handNow(pl);
        handEnd(line[0]);
        handEnd(line[1]);
    }

    void drawLine() const {
        const bool signal = fa->priv[1] != 0;
        const int b = fadeTimer / 4;
        for (int i = 0; i < kLinePoints - 1; ++i) {
            if (signal && i >= drops) continue;
            int a0, a1;
            if (signal) {
                a0 = std::max(0, 255 - 16 * (i + b));
                a1 = std::max(0, 255 - 16 * (i + 1 + b));
            } else {
                a0 = std::min(255, 2 * lineTimer * (13 - i));
                a1 = std::min(255, 2 * lineTimer * (12 - i));
            }
            const uint8_t c0[4] = {kBomberLineColour[0], kBomberLineColour[1], kBomberLineColour[2], uint8_t(a0)};
            const uint8_t c1[4] = {kBomberLineColour[0], kBomberLineColour[1], kBomberLineColour[2], uint8_t(a1)};
            float seg[6];
            for (int k = 0; k < 3; ++k) {
                seg[k] = line[i][k];
                seg[3 + k] = line[i + 1][k];
            }
            setLine(seg, c0, c1);
        }
    }
};

}  // namespace

void bomberParent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    Bomber B{fa, pl, pl->side & 1, {}, {}, {}};
    const Hand h0 = handNow(pl);
    std::fill(B.hist, B.hist + kBomberHistory, h0);
    // The waiting guard, the hand history kept meanwhile.
    for (int frames = 3; frames > 0;) {
        B.pushHand();
        TSNextProcess(1);
        if ((pl->status & PL_ST_BEING_HIT) || pl->action < ACT_SPECIAL1 || pl->fighter != FT_YLVANE) return;
        if (faMovingFrame()) --frames;
    }
    fa->posX = fa->posY = fa->posZ = 0.0f;
    fa->velX = fa->velY = 0.0f;
    fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->radius = 100.0f;
    fa->targetId = fa->attackId = -1;
    fa->priv[0] = fa->priv[1] = 0;
    for (auto& p : B.point) p[0] = p[1] = kEmpty;
    for (auto& p : B.line)
        for (int k = 0; k < 3; ++k) p[k] = B.hist[0].pos[k];

    for (;;) {
        const bool moving = !(timeSlow & 1);
        if (fa->cue == BOMBER_CUE_HAND) {
            float p[3];
            faAttackPartPosition(pl, p);
            fa->posX = p[0];
            fa->posY = p[1];
            fa->posZ = p[2];
        } else if (fa->cue == BOMBER_CUE_FLY) {
            if (B.lastCue != BOMBER_CUE_FLY) {
                fa->rotY = uint16_t(pl->rotY & 0xfff);
                faSetVelocity(fa, kBomberSpeed);
                B.flight = 0;
                plSound(pl, kBomberSoundRelease, 0);
            }
            if (moving) {
                B.steer();
                if (B.flight < kBomberFlight) {
                    fa->posX += fa->velX;
                    fa->posY += fa->velY;
                    if (B.flight % 2 == 0) B.drop();
                }
                if (fa->priv[0] && B.flight % 4 == 0 && !B.explodeNext()) break;
                fa->posZ -= fa->posZ * 0.1f;
                if (fa->priv[1]) ++B.fadeTimer;
            }
        }
        if (moving) B.updateLine();
        B.drawLine();
        B.lastCue = fa->cue;
        if (moving) {
            if (fa->cue == BOMBER_CUE_FLY) ++B.flight;
            ++B.lineTimer;
        }
        faYield();
        if (faOwnerHit(fa)) break;
    }
    fa->cue = BOMBER_CUE_ENDED;
    TSNextProcess(1);
    TSNextProcess(1);
}

// ---- an explosion ------------------------------------------------------------------------

namespace {

// The explosion's radius at the flash's animation index (0 ends it).
float explosionRadius(int index) {
    if (index < 0 || index >= 3 * 8) return 0.0f;
    return float(bomberRadius[index / 3]);
}

}  // namespace

void bomberChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->threat = FA_THREAT_CLOSE;
    fa->velX = fa->velY = 0.0f;
    fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->posZ = 0.0f;
    while (timeStop) TSNextProcess(1);
    const int rot = ksRand() % 360;
    EFF_WORK* flash = effectSet(nullptr, &commonEffectInfo[7], 2, 0);  // EF008
    if (flash) {
        flash->pos[0] = fa->posX;
        flash->pos[1] = fa->posY;
        flash->pos[2] = 0.0f;
        flash->scaleX = flash->scaleY = 2.56f;
        flash->rot = float(rot);
        flash->work[4] = 0;
        flash->func = bombEffFunc;
    }
    const EFF_REF ref(flash);
    while (ref.get()) {
        const float r = explosionRadius(ref.get()->frame);
        if (r <= 0.0f) break;
        const PL_DATA* opp = pl->opponent;
        if (opp) fa->rotY = faDirectionTo(fa, opp->posX, opp->posY);
        const float c = r * kCircleScale;
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, c));
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, c));
        fa->radius = c;
        TSNextProcess(1);
        const FA_READ m = faRead(fa);
        if (m.clash) break;
        if (m.strike) {
            damageEffect2(pl);
            break;
        }
        while (timeStop) TSNextProcess(1);
    }
    faUnregister(fa);
    TSNextProcess(1);
}

void bombEffFunc(EFF_WORK* e) {
    if (e->work[4] >= uintptr_t(kSideBlasts)) return;
    if ((ksRand() & 7) != 0) return;
    const int angle = ksRand() % 360;
    const int dist = 100 + (ksRand() & 255);
    const int z = 100 - ksRand() % 100;
    const int rot = ksRand() % 360;
    const int size = ksRand() & 3;
    ++e->work[4];
    EFF_WORK* s = effectSet(nullptr, &commonEffectInfo[7], 2, 0);
    if (!s) return;
    const float a = float(angle) * 0.01745329f;
    s->pos[0] = e->pos[0] + float(dist) * std::cos(a);
    s->pos[1] = e->pos[1] + float(dist) * std::sin(a);
    s->pos[2] = float(z);
    s->scaleX = s->scaleY = size == 0 ? 1.408f : size == 1 ? 1.152f : 1.28f;
    s->rot = float(rot);
}
