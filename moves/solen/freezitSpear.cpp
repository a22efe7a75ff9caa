// Solen's ice spear (row 115): a spear with five fading after-images whirls
// around him at radius 300 while two blade ribbons sweep around at 500 and ice
// gathers; on the throw cue it flies at the opponent, drawing a widening wave.
// A victim it strikes in the being-hit state is frozen onto its tip and carried
// to the arena wall, where a block of ice forms around him (spearHitEffectTask);
// 60 moving frames later the spear shatters with a final blow. A guarded
// strike, a meeting attack or a hit on Solen before the throw shatters it.
#include <cmath>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/airBlade.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace {

enum : int32_t { SS_WAIT = 0, SS_WHIRL = 1, SS_FLIGHT = 2, SS_PINNED = 3, SS_SHATTER = 4, SS_DONE = 5 };
constexpr int kFreezitSpearItems = 6;  // the spear and its five after-images
constexpr int kSpearPart = 10;
constexpr uint32_t kFreezitSpearTaken = EM_NO_SHADING | EM_TAKEN;  // 0x208: not yet drawn
constexpr uint32_t kShownBits = EM_TRANSLUCENT | EM_OWN_XYZ;
constexpr int kFreezitSpearHistory = 10;
constexpr float kWhirlRadius = 300.0f, kBladeRadius = 500.0f, kFreezitSpearSpeed = 100.0f;
constexpr int kFreezitSpearSoundShow = 45, kFreezitSpearSoundThrow = 43;  // own bank
constexpr int kSoundPin = 39;                                             // common bank

constexpr float spearAlphaOffset[kFreezitSpearItems] = {1.0f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
constexpr int16_t spearAngleOffset[kFreezitSpearItems] = {0, -300, -600, -900, -1200, -1500};
// The blade ribbons' colours per costume (0 to 3), drawn additively: rail A,
// the whirling blade's edge, frost white (older) to icy cyan (newer); rail B,
// at his side, a faint deep blue fading to nothing, so the sweep reads as a
// cold shimmer behind the blade and not as a filled fan.
constexpr uint8_t spearColor[4][4][4] = {
    {{90, 150, 220, 127}, {200, 235, 255, 127}, {10, 30, 70, 127}, {0, 0, 0, 127}},
    {{90, 150, 220, 127}, {200, 235, 255, 127}, {10, 30, 70, 127}, {0, 0, 0, 127}},
    {{110, 170, 230, 127}, {215, 245, 255, 127}, {15, 40, 80, 127}, {0, 0, 0, 127}},
    {{90, 150, 220, 127}, {200, 235, 255, 127}, {10, 30, 70, 127}, {0, 0, 0, 127}},
};

// The ice block's quad corners per wall, (x, y, z) x 4, and its texture frames.
constexpr float positData[4][4][3] = {
    {{0, -0.5f, -0.5f}, {0, -0.5f, 0.5f}, {0, 0.5f, 0.5f}, {0, 0.5f, -0.5f}},
    {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}},
    {{0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {0, -0.5f, 0.5f}, {0, -0.5f, -0.5f}},
    {{0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}},
};
constexpr int infoData[5] = {0x7fc, 0x7fd, 0x7fe, 0x7ff, 0x800};
constexpr uint8_t freezeData[2][4] = {{255, 255, 255, 255}, {0, 0, 255, 255}};
constexpr uint8_t iceColor[4] = {255, 255, 255, 255};

// The ice blocks' work records (a block gives its record back on its first run).
SPEAR_HIT_WORK spearHitPool[4];

void unit(int angle, float* x, float* y) { faDirection(uint16_t(angle & 0xfff), x, y); }

// The wave behind the flying spear: its far corners drift with the spear.
void spearWave(const FA_DATA* fa, float (*c)[3], int alpha) {
    if (faMovingFrame())
        for (int k = 2; k < 4; ++k) {
            c[k][0] += 0.2f * fa->velX;
            c[k][1] += 0.2f * fa->velY;
        }
    POLY_WORK* p = SetPolyGT4(nullptr, nullptr, -1, alpha);
    if (!p) return;
    static const uint8_t colours[4][4] = {{170, 225, 255, 207}, {170, 225, 255, 207}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    p->bias = 0.0f;
    p->flags = POLY_ONE_FRAME | POLY_DEPTH_LESS;
    float q[12];
    for (int k = 0; k < 4; ++k) {
        std::memcpy(p->vertex[k], c[k], sizeof c[k]);
        std::memcpy(q + 3 * k, c[k], sizeof c[k]);
        std::memcpy(p->color[k], colours[k], 4);
    }
    static const float kZero[3] = {0, 0, 0}, kOne[3] = {1, 1, 1};
    setPolyMatrix(p, nullptr, kZero, kZero, kOne);
    decideSortPos(p, kZero, q);
}

void freezitSpearGather(int direction, int side, int count, float radius, float speed, float speedOdd,
            float scale, uint32_t fade, float ox, float oy, bool inward) {
    for (int k = 0; k < count; ++k) {
        float dx, dy;
        unit(direction + k * (4096 / count), &dx, &dy);
        EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[0], side, 0);
        if (!e) continue;
        e->flags &= ~EFF_TOWARD;
        e->pos[0] = ox + radius * dx;
        e->pos[1] = oy + radius * dy;
        e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = scale;
        e->alpha = 0;
        const float v = (k & 1) ? speedOdd : speed;
        effSetWorkF(e, 1, inward ? -v * dx : v * dx);
        effSetWorkF(e, 2, inward ? -v * dy : v * dy);
        effSetWorkF(e, 3, 0.0f);
        e->work[4] = fade;
        e->func = moveAppearEffect;
    }
}

// One cast of the spear: its model and after-images, the two whirling
// ribbons, the wave it draws in flight and the victim it pins.
struct Spear {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EM_ITEM* item[kFreezitSpearItems] = {};
    int timer = 360, spearAlpha = 0, waveAlpha = 256, fade = 8;
    int16_t hidden = 9;  // the ribbon's cut
    int prevCue = -1;
    bool circles = false, frozen = false;
    int whirl = 0, throwDir = 0;
    int counter = 0;
    float head[2][kFreezitSpearHistory * 3] = {}, tail[2][kFreezitSpearHistory * 3] = {}, tailPoint[2][3] = {};
    float wave[4][3] = {};
    float q[2] = {0, 0};
    float vx = 0.0f, vy = 0.0f;
    PL_DATA* victim = nullptr;
    uint8_t colours[4][4];

    explicit Spear(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {
        std::memcpy(colours, spearColor[pl->costume & 3], sizeof colours);
    }

    // The spear's models (not yet drawn); false without them.
    bool setUp() {
        EM_DATA* em = pl->effectModels;
        for (EM_ITEM*& it : item) {
            it = em ? EMBasicSet(em, kSpearPart, kFreezitSpearTaken) : nullptr;
            if (!it) {
                for (EM_ITEM* t : item) EMFree(t);
                return false;
            }
            for (float& t : it->trans) t = 0.0f;
            for (float& r : it->rot) r = 0.0f;
        }
        fa->priv[0] = fa->priv[1] = fa->priv[2] = 0;
        fa->radius = 80.0f;
        fa->targetId = fa->attackId = -1;
        return true;
    }

    void drawRibbons() {
        if (fade > 7) return;
        for (int b = 0; b < 2; ++b) {
            float dx, dy;
            unit(whirl + 2048 * b, &dx, &dy);
            const float h[3] = {pl->posX + kBladeRadius * dx, pl->posY + kBladeRadius * dy, 0.0f};
            airBladeSet(h, tailPoint[b], kFreezitSpearHistory, kFreezitSpearHistory, &hidden, &colours[0][0], head[b],
                        tail[b], fade, fade, noSpeed, -1, nullptr);
        }
    }
    void draw() {
        if (fa->priv[1] == SS_FLIGHT) {
            spearWave(fa, wave, waveAlpha);
            drawRibbons();
        } else if (fa->priv[1] == SS_WHIRL) {
            drawRibbons();
        } else if (fa->priv[1] == SS_PINNED && waveAlpha > 0) {
            spearWave(fa, wave, waveAlpha);
        }
    }

    // A new cue: shown (1), thrown (2), pinned (3), shattered (4).
    void onCue() {
        switch (fa->cue) {
        case 0: fa->priv[1] = SS_WAIT; break;
        case 1: show(); break;
        case 2: throwIt(); break;
        case 3: pin(); break;
        case 4:
            fa->priv[1] = SS_SHATTER;
            circles = false;
            fa->threat = 0;
            timer = 4;
            break;
        default: break;
        }
        prevCue = fa->cue;
    }

    // The spear shows and starts to whirl round him, its ribbons behind it.
    void show() {
        plSound(pl, kFreezitSpearSoundShow);
        for (EM_ITEM* it : item) {
            it->alpha = 0;
            EMLinkPart(it, kShownBits);
            for (float& s : it->scale) s = 1.3f;
        }
        for (int b = 0; b < 2; ++b) {
            float dx, dy;
            unit(fa->rotY + 2048 * b, &dx, &dy);
            const float h[3] = {pl->posX + kBladeRadius * dx, pl->posY + kBladeRadius * dy, 0.0f};
            tailPoint[b][0] = pl->posX;
            tailPoint[b][1] = pl->posY;
            tailPoint[b][2] = 0.0f;
            airBladeInit(h, tailPoint[b], kFreezitSpearHistory, head[b], tail[b]);
        }
        fa->priv[1] = SS_WHIRL;
        whirl = pl->rotY;
    }

    // The throw: at the opponent from the whirl's circle, its wave spreading
    // behind it.
    void throwIt() {
        plSound(pl, kFreezitSpearSoundThrow);
        const PL_DATA* opp = pl->opponent;
        if (opp) fa->rotY = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff);
        throwDir = fa->rotY;
        unit(fa->rotY, &vx, &vy);
        fa->posX = pl->posX + kWhirlRadius * vx;
        fa->posY = pl->posY + kWhirlRadius * vy;
        fa->velX = kFreezitSpearSpeed * vx;
        fa->velY = kFreezitSpearSpeed * vy;
        fa->priv[1] = SS_FLIGHT;
        for (int i = 1; i < kFreezitSpearItems; ++i) EMUnlinkPart(item[i], kShownBits);
        fa->threat = 1;
        unit(fa->rotY + 1024, &q[0], &q[1]);
        q[0] *= 30.0f;
        q[1] *= 30.0f;
        const float ox = pl->posX, oy = pl->posY;
        const float k[4] = {1.0f, -1.0f, -3.0f, 3.0f};
        for (int c = 0; c < 4; ++c) {
            wave[c][0] = ox + k[c] * q[0];
            wave[c][1] = oy + k[c] * q[1];
            wave[c][2] = 0.0f;
        }
        spearAlpha = 128;
        circles = true;
    }

    // Pinned to the wall: the ice block grows there.
    void pin() {
        soundOnSE(kSoundPin);
        fa->priv[1] = SS_PINNED;
        if (frozen) fa->priv[2] = 1;
        for (SPEAR_HIT_WORK& w : spearHitPool) {
            if (w.used) continue;
            if (TSCreateProcess2(PROC_FREE, spearHitEffectTask, 8192, 41, &w)) {
                w.slot = fa;
                w.owner = pl;
                w.used = true;
            }
            break;
        }
        circles = false;
        fa->threat = 0;
        timer = 60;
    }

    // The whirl: the spear brightens and circles him, gathering ice.
    void whirlOn() {
        if (spearAlpha < 255)
            spearAlpha = std::min(spearAlpha + 8, 255);
        else
            --timer;
        if ((counter & 1) == 0 && fade > 1) --fade;
        whirl = (whirl + 192) & 0xfff;
        fa->rotY = uint16_t(whirl);
        unit(fa->rotY, &vx, &vy);
        fa->posX = pl->posX + kWhirlRadius * vx;
        fa->posY = pl->posY + kWhirlRadius * vy;
        if (hidden >= 0) --hidden;
        if (counter % 10 == 0)
            freezitSpearGather(fa->rotY, side, 8, 500.0f, 10.0f, 10.0f, 0.64f, 0x1008, pl->posX, pl->posY, true);
    }

    void flight() {
        if ((counter & 1) == 0 && fade < 8) ++fade;
        whirl = (whirl + 192) & 0xfff;
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        wave[0][0] = fa->posX + q[0];
        wave[0][1] = fa->posY + q[1];
        wave[1][0] = fa->posX - q[0];
        wave[1][1] = fa->posY - q[1];
    }

    // Pinned: the frozen victim held at the spear until the final blow.
    void pinned() {
        waveAlpha -= 8;
        if (frozen && victim) {
            victim->posX = fa->posX - 150.0f * vx;
            victim->posY = fa->posY - 150.0f * vy;
        }
        if (--timer == 0) {
            // The final blow.
            if (victim) fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, victim->posX, victim->posY) & 0xfff);
            fa->radius = 200.0f;
            fa->atkKind = DAM_BLOW4;
            vx = vy = 0.0f;
            fa->power = int16_t(fa->priv[3]);
            circles = true;
            fa->cue = 4;
            if (victim) victim->status &= ~PL_ST_NO_CLAMP;
            freezitSpearGather(fa->rotY, side, 16, 100.0f, 28.0f, 40.0f, 1.28f, 0x2010, fa->posX, fa->posY, false);
        }
    }

    // The spear shatters into six shards along its throw.
    void shatter() {
        if (--timer != 0) return;
        for (EM_ITEM*& it : item) {
            EMFree(it);
            it = nullptr;
        }
        float tx, ty;
        unit(throwDir, &tx, &ty);
        for (int i = 0; i < 6; ++i) {
            EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[5], side, 0);
            if (!e) continue;
            e->flags &= ~EFF_TOWARD;
            e->pos[0] = fa->posX - 150.0f * float(i) * tx;
            e->pos[1] = fa->posY - 150.0f * float(i) * ty;
            e->pos[2] = 0.0f;
            e->scaleX = e->scaleY = 1.28f;
            e->alpha = int16_t(spearAlpha);
            e->rot = float((throwDir + 1024) & 0xfff) * SOLEN_DEG;
            effSetWorkF(e, 1, 0.8f);
            effSetWorkF(e, 3, 2.0f);
            e->work[4] = uint32_t(uint16_t(int16_t(-32)));
            e->func = timeFadeEffect;
        }
        fa->priv[1] = SS_DONE;
    }

    // The spear and its after-images placed along its direction, the frozen
    // victim carried with it.
    void placeSpear() {
        unit(fa->rotY, &vx, &vy);
        for (int i = 0; i < kFreezitSpearItems; ++i) {
            EM_ITEM* it = item[i];
            it->alpha = int16_t(int(float(spearAlpha) * spearAlphaOffset[i]) & 0xff);
            it->rot[2] = 360.0f - float((fa->rotY + spearAngleOffset[i]) & 0xfff) * SOLEN_DEG;
            it->trans[0] = fa->posX - kWhirlRadius * vx;
            it->trans[1] = fa->posY - kWhirlRadius * vy;
        }
        fa->velX = kFreezitSpearSpeed * vx;
        fa->velY = kFreezitSpearSpeed * vy;
        if (frozen && victim) {
            victim->posX = fa->posX - 150.0f * vx;
            victim->posY = fa->posY - 150.0f * vy;
        }
    }

    // A moving frame of the state.
    void move() {
        switch (fa->priv[1]) {
        case SS_WAIT:
            if ((pl->status & PL_ST_BEING_HIT) || (counter <= 3 && pl->action < ACT_SPECIAL1)) fa->priv[1] = SS_DONE;
            break;
        case SS_WHIRL:
            whirlOn();
            placeSpear();
            break;
        case SS_FLIGHT:
            flight();
            placeSpear();
            break;
        case SS_PINNED: pinned(); break;
        case SS_SHATTER: shatter(); break;
        default: break;
        }
        ++counter;
    }

    // The strike read one frame after its registration: a fighter hit in
    // flight is frozen onto the spear; a guard or a hit on it shatters it.
    void readStrike() {
        if (PL_DATA* who = solenHitFighter(fa->attackId)) {
            if (who->status & PL_ST_BEING_HIT) {
                if (fa->priv[1] == SS_FLIGHT) {
                    frozen = true;
                    victim = who;
                    who->status |= PL_ST_NO_CLAMP;
                    damageEffect2(pl);
                } else if (fa->priv[1] == SS_PINNED || fa->priv[1] == SS_SHATTER) {
                    damageEffect2(pl);
                }
            } else {
                fa->cue = 4;  // guarded: the spear shatters
            }
            circles = false;
        } else if (fa->status & FA_ST_HIT) {
            fa->cue = 4;
            circles = false;
        }
        if (!circles) fa->targetId = fa->attackId = -1;
    }

    // The cues the spear gives itself: shattered when he is hit before the
    // throw, thrown when the whirl runs out, pinned (or shattered) at the
    // arena's edge.
    void selfCues() {
        if ((pl->status & PL_ST_BEING_HIT) && fa->priv[1] < SS_FLIGHT && !frozen) {
            fa->cue = 4;
            timer = -1;
        }
        if ((fa->priv[1] == SS_WAIT || fa->priv[1] == SS_WHIRL) && timer == 0) fa->cue = 2;
        if (fa->priv[1] == SS_FLIGHT && fa->cue < 3) {
            const float half = kekkaiWidth / 2.0f;
            if (std::fabs(fa->posX) > half || std::fabs(fa->posY) > half) fa->cue = frozen ? 3 : 4;
        }
    }
};

}  // namespace

void freezitSpear(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    Spear s(fa);
    if (!s.setUp()) return;

    while (fa->priv[1] != SS_DONE) {
        if (timeStop) {
            s.draw();
            TSNextProcess(1);
            continue;
        }
        if (fa->cue != s.prevCue) s.onCue();
        if (faMovingFrame()) s.move();
        if (fa->priv[1] == SS_DONE) break;
        s.draw();

        if (s.circles) {
            fa->targetId =
                int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX + s.vx, fa->posY + s.vy, fa->radius));
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX + s.vx,
                                             fa->posY + s.vy, fa->radius));
        }
        const bool read = s.circles;
        TSNextProcess(1);
        if (read) s.readStrike();
        s.selfCues();
    }
    for (EM_ITEM* it : s.item) EMFree(it);
    fa->threat = 0;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
}

// The ice block: on the wall the spear pinned its victim to, a block of ice
// grows to full size, holds while the spear holds its victim, and fades. It
// watches the spear's slot only while the slot is still the spear's.
void spearHitEffectTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    auto* w = reinterpret_cast<SPEAR_HIT_WORK*>(ev.param);
    TSThrowMyEvent();
    TSSetEventMask(0, 1 << 9);
    if (!w) return;
    const FA_REF slot = w->slot;
    PL_DATA* owner = w->owner;
    w->used = false;
    const FA_DATA* fa = slot.get();
    if (!fa || !owner) return;

    const float half = kekkaiWidth / 2.0f;
    float centre[3] = {fa->posX, fa->posY, fa->posZ};
    int wall = -1;
    if (centre[0] <= -half + 2.0f) wall = 0, centre[0] = -half + 2.0f;
    else if (centre[1] <= -half + 2.0f) wall = 1, centre[1] = -half + 2.0f;
    else if (centre[0] >= half - 2.0f) wall = 2, centre[0] = half - 2.0f;
    else if (centre[1] >= half - 2.0f) wall = 3, centre[1] = half - 2.0f;
    if (wall < 0) wall = 0;
    float size = 1.0f;
    int alpha = 128, frame = 0, hold = 80, phase = 0;
    const float rot[3] = {0.0f, 0.0f, 360.0f - float(fa->rotY) * SOLEN_DEG};
    const float tip[3] = {fa->posX, fa->posY, fa->posZ};
    for (int i = 0; i < 2; ++i)
        if (DOTS* d = setDots(tip, nullptr, 300.0f, 700.0f, rot, 45.0f, -50.0f, freezeData[i], 15))
            d->state |= PARTICLE_ONE_SHOT;
    const int sceneId = effectSceneID[owner->side & 1];
    float corner[4][3] = {};
    for (;;) {
        if (faMovingFrame()) {
            for (int k = 0; k < 4; ++k) {
                corner[k][0] = centre[0] + positData[wall][k][0] * size;
                corner[k][1] = centre[1] + positData[wall][k][1] * size;
                corner[k][2] = positData[wall][k][2] * size;
            }
            switch (phase) {
            case 0:
                size += 100.0f;
                if (size > 800.0f) {
                    size += 100.0f;
                    phase = 1;
                }
                break;
            case 1: {
                --hold;
                if ((hold & 1) && frame < 4) ++frame;
                // The hold lasts while the spear holds: a slot freed or handed to
                // another move no longer does.
                const FA_DATA* live = slot.get();
                if (!live || live->priv[2] == 0 || hold < 0) {
                    phase = 2;
                    for (int i = 0; i < 2; ++i)
                        if (DOTS* d = setDots(centre, nullptr, 300.0f, 800.0f, rot, 91.0f, -50.0f, freezeData[i], 15))
                            d->state |= PARTICLE_ONE_SHOT;
                }
                break;
            }
            case 2:
                alpha -= 16;
                if (alpha < 0) {
                    alpha = 0;
                    phase = 3;
                }
                break;
            default: break;
            }
        }
        if (phase == 3) return;
        static const float uv[8] = {0, 0, 0, 256, 256, 256, 256, 0};
        if (POLY_WORK* p = SetPolyFT4(nullptr, uv, (sceneId < 0 ? 0 : sceneId) | infoData[frame], alpha)) {
            p->bias = 0.0f;
            p->flags = POLY_ONE_FRAME;
            float q[12];
            for (int k = 0; k < 4; ++k) {
                std::memcpy(p->vertex[k], corner[k], sizeof corner[k]);
                std::memcpy(q + 3 * k, corner[k], sizeof corner[k]);
                std::memcpy(p->color[k], iceColor, 4);
            }
            static const float kZero[3] = {0, 0, 0}, kOne[3] = {1, 1, 1};
            setPolyMatrix(p, nullptr, kZero, kZero, kOne);
            decideSortPos(p, kZero, q);
        }
        TSNextProcess(1);
    }
}
