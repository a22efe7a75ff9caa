// Ylvane's hyper napalm (row 10): sparks gather at her hands (cue 1), a glow and
// a spiral of embers charge her right hand (cue 2), and the bomb leaves it
// (cue 3) along her facing (in AUTO mode aimed at the opponent within +-450),
// trailed by a fire ball and flames, rings and two rising fire clouds, for 79
// steps of 60. Touching a fighter it bursts in the small explosion; her
// launcher may detonate it (cue 4: circles of 120, 120, 120, 300, 480, power
// priv[2]); a shot striking it sets off the large explosion (size x 1.3, 156
// growing to 956, power priv[3], napalmBombTask2), a wake-up attack makes it
// fizzle, as does the end of its flight. It writes cue 5 as its last act (her
// action waits for it); after an explosion it stays 21 frames in state 8 so
// that the explosion process can read the slot.
//
// Private words: priv[0] the target radius (truncated), priv[1] the state (the
// cue on its entry), priv[2] and priv[3] the detonation's and the large
// explosion's power (from the launcher).
//
// In the wind-up (states 0 to 2) only a hit on her ends it; it waits for her
// release cue whatever action she is in.
#include <cmath>
#include <cstring>

#include "player/Hitcheck.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Fblast.h"
#include "effect/Poly.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsStart.h"

const uint8_t napalmColor[4][4] = {{255, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 0, 255}, {255, 0, 0, 255}};
const float napalmSpcOffset[3] = {0.3f, 0.3f, 0.2f};

namespace {

constexpr float kHnapalmSpeed = 60.0f;
constexpr float kHnapalmRadius = 120.0f;
constexpr int16_t kHnapalmFlight = 80;
constexpr int kHnapalmAimLimit = 450;
constexpr int kAfterFrames = 20;  // state 8 ends on its 21st frame
constexpr int kHnapalmSoundRelease = 38, kHnapalmSoundBlast = 47;  // own bank
constexpr int kHandRight = 8, kHandLeft = 11;

// The shots-only masks: an explosion that has struck a fighter meets shots only.
uint32_t hnapalmShotsOnly(int side) { return side ? 0x54014u : 0xa8028u; }

// A point of a hand: the part's matrix translated by (0, dy, dz) along the
// part's own axes (its position when the model has no such part).
void handPoint(const PL_DATA* pl, int part, float dy, float dz, float* p) {
    const MT_DATA* mt = pl->motion;
    if (!mt || part < 0 || part >= MT_PART_MAX) {
        faPartPosition(pl, part, p);
        return;
    }
    const float* m = mt->matrix[part];
    for (int k = 0; k < 3; ++k) p[k] = m[12 + k] + dy * m[4 + k] + dz * m[8 + k];
}

void hnapalmPlace(EFF_WORK* e, float x, float y, float z) {
    e->pos[0] = x;
    e->pos[1] = y;
    e->pos[2] = z;
}

// A flash (or, fizzling, a smoke puff) at the bomb.
void hnapalmFlash(const FA_DATA* fa, bool large) {
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[15], 2, large ? EFF_NO_SCALE : EFF_NO_SCALE | EFF_AWAY);
    if (!e) return;
    e->flags &= ~EFF_TOWARD;
    hnapalmPlace(e, fa->posX, fa->posY, 0.0f);
    e->scaleX = e->scaleY = large ? 3.84f : 1.92f;
    effSetWorkF(e, 1, large ? 0.0f : 0.2f);
    effSetWorkF(e, 3, large ? 5.0f : 0.0f);
    e->work[4] = uint16_t(int16_t(-16));
    e->func = timeFadeEffect;
}

struct Napalm {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int16_t savedPower;
    float size = 1.0f;
    float targetR = kHnapalmRadius, attackR = kHnapalmRadius;
    float trail = 0.2f;
    int16_t counter = 0;
    int16_t flight = kHnapalmFlight;
    int16_t endTimer = 0;
    uint16_t chargeAngle = 0;
    bool armed = false;
    EFF_WORK fire[3]{};
    DOTS* clouds[2] = {nullptr, nullptr};
    uint8_t done[2] = {0, 0};
    bool over = false;  // the move ends

    void deleteFire() {
        for (EFF_WORK& e : fire)
            if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING)) deleteDrawList(&e.head);
    }
    void eraseClouds() { eraseDot(clouds, done, 2); }
    uint16_t toOpponent() const {
        const PL_DATA* opp = pl->opponent;
        return opp ? faDirectionTo(fa, opp->posX, opp->posY) : uint16_t(fa->rotY & 0xfff);
    }

    // The entry action of a new state.
    void enter(uint16_t cue) {
        fa->priv[1] = cue;
        switch (cue) {
        case NAPALM_SPARKS: counter = 0; break;
        case NAPALM_CHARGE: {
            fa->rotY = pl->rotY;
            if (EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[8], side, 0)) {
                handPoint(pl, kHandRight, 0.32f, -0.64f, e->pos);
                e->scaleX = e->scaleY = 0.064f;
                e->rot -= 45.0f;
                effSetWorkF(e, 1, 0.3f);
                effSetWorkF(e, 3, 5.0f);
                e->work[4] = uint16_t(int16_t(-16));
                e->func = timeFadeEffect;
            }
            break;
        }
        case NAPALM_FLIGHT: release(); break;
        case NAPALM_DETONATE:
            fa->threat = FA_THREAT_CLOSE;
            deleteFire();
            fa->priv[0] = int32_t(targetR);
            fa->power = int16_t(fa->priv[2]);
            fa->rotY = toOpponent();
            armed = true;
            counter = 0;
            plSound(pl, kHnapalmSoundBlast, 0);
            bombAnimationStart(bombAnimationTask, fa, 80);
            targetR = attackR = size * kHnapalmRadius;
            hnapalmFlash(fa, false);
            break;
        case NAPALM_FIZZLE:
            fa->threat = FA_THREAT_NONE;
            armed = false;
            for (EFF_WORK& e : fire)
                if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING)) effectToEndAnimation(&e);
            break;
        case NAPALM_LARGE:
            fa->threat = FA_THREAT_CLOSE;
            deleteFire();
            fa->priv[0] = int32_t(targetR);
            fa->power = int16_t(fa->priv[3]);
            fa->rotY = toOpponent();
            armed = true;
            counter = 0;
            if (BOMB_WORK* w = static_cast<BOMB_WORK*>(faFreeProcess(napalmBombTask2, 4096))) {
                w->slot = fa;
                w->percent = 100;
            }
            size *= 1.3f;
            targetR = attackR = size * kHnapalmRadius;
            hnapalmFlash(fa, true);
            break;
        case NAPALM_AFTER:
            fa->threat = FA_THREAT_NONE;
            armed = false;
            break;
        default: break;
        }
    }

    void release() {
        fa->rotY = pl->rotY;
        float hand[3];
        faAttackPartPosition(pl, hand);
        fa->posX = hand[0];
        fa->posY = hand[1];
        fa->posZ = 0.0f;
        if (pl->ctrlMode == 1 && pl->opponent) {
            const PL_DATA* opp = pl->opponent;
            int a = vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff;
            const int d = (a - int(fa->rotY)) & 0xfff;
            if (d < 2048 && d > kHnapalmAimLimit)
                a = (fa->rotY + kHnapalmAimLimit) & 0xfff;
            else if (d >= 2048 && d < 4096 - kHnapalmAimLimit)
                a = (fa->rotY - kHnapalmAimLimit) & 0xfff;
            fa->rotY = uint16_t(a);
        }
        fa->threat = FA_THREAT_SHOT;
        plSound(pl, kHnapalmSoundRelease, 0);
        for (EFF_WORK& e : fire)
            if (effectSet(&e, &ylvaneEffectInfo[1], side, EFF_NO_SCALE)) {
                hnapalmPlace(&e, fa->posX, fa->posY, 0.0f);
                e.rot = faDegrees(fa->rotY);
                e.scaleX = e.scaleY = 0.0f;
            }
        flightScale();
        const float at[3] = {fa->posX, fa->posY, 0.0f};
        const float rot[3] = {0.0f, 0.0f, 360.0f - faDegrees(fa->rotY)};
        for (int b = 0; b < 2; ++b) {
            clouds[b] = setDots(at, nullptr, 500.0f, 1000.0f, rot, 20.0f, -30.0f, napalmColor[b], 5);
            if (clouds[b]) clouds[b]->state |= PARTICLE_RISE;
        }
        armed = true;
        counter = 0;
    }

    // The fire ball and its two flames along the path.
    void flightScale() {
        for (int k = 0; k < 3; ++k) {
            EFF_WORK& e = fire[k];
            float s = trail - 0.1f * float(k);
            if (s < 0.0f) s = 0.0f;
            e.scaleX = e.scaleY = s * 32.0f * 0.2f;
            const float back = (size + 0.2f) * float(k) * napalmSpcOffset[k];
            hnapalmPlace(&e, fa->posX - back * fa->velX, fa->posY - back * fa->velY, 0.0f);
        }
    }

    // An explosion's course by its counter: turned at the opponent and armed
    // until `armedUntil`, its circles growing by `grow` from `growFrom` on;
    // unarmed until `endAt`; then its clouds erased and the after-glow entered
    // (true: a new state).
    bool blast(int armedUntil, int growFrom, float grow, int endAt) {
        if (counter <= armedUntil) {
            fa->rotY = toOpponent();
            if (counter >= growFrom) {
                targetR += grow;
                attackR = targetR;
            }
            return false;
        }
        if (counter <= endAt) {
            armed = false;
            return false;
        }
        eraseClouds();
        fa->cue = NAPALM_AFTER;
        enter(NAPALM_AFTER);
        return true;
    }

    // The state's work of one moving frame; true when it entered a new state.
    bool work() {
        const uint16_t st = uint16_t(fa->priv[1]);
        switch (st) {
        case NAPALM_WIND:
        case NAPALM_SPARKS:
        case NAPALM_CHARGE:
            if (faOwnerHit(fa)) {
                over = true;
                return false;
            }
            if (st == NAPALM_SPARKS && counter % 4 == 0) {
                const struct {
                    int part;
                    float dz;
                } hands[2] = {{kHandRight, -0.64f}, {kHandLeft, 0.64f}};
                for (const auto& h : hands)
                    if (EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[4], side, EFF_END_ANIM)) {
                        e->flags &= ~EFF_TOWARD;
                        handPoint(pl, h.part, 0.32f, h.dz, e->pos);
                        e->scaleX = e->scaleY = 0.64f;
                    }
            }
            if (st == NAPALM_CHARGE) {
                const float b = (180.0f - float(chargeAngle) * 0.087890625f) * 0.01745329f;
                const float r = (360.0f - faDegrees(fa->rotY)) * 0.01745329f;
                const float v0[3] = {10.0f, 15.0f * std::cos(b), 15.0f * std::sin(b)};
                const float v[3] = {v0[0] * std::cos(r) - v0[1] * std::sin(r), v0[0] * std::sin(r) + v0[1] * std::cos(r),
                                    v0[2]};
                if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
                    e->flags &= ~EFF_TOWARD;
                    float hand[3];
                    faPartPosition(pl, kHandRight, hand);
                    hnapalmPlace(e, hand[0] + v[0], hand[1] + v[1], hand[2] + v[2]);
                    e->scaleX = e->scaleY = 1.92f;
                    for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, v[k]);
                    e->work[4] = 0x5004;
                    e->func = moveAppearEffect;
                }
                chargeAngle = uint16_t((chargeAngle + 0xa00) & 0xfff);
            }
            return false;
        case NAPALM_FLIGHT: {
            if (--flight < 1) {
                fa->cue = NAPALM_FIZZLE;
                enter(NAPALM_FIZZLE);
                return true;
            }
            trail = size * 0.2f;
            targetR = kHnapalmRadius;
            attackR = targetR * 1.0f;
            fa->priv[0] = int32_t(kHnapalmRadius);
            fa->power = savedPower;
            faSetVelocity(fa, kHnapalmSpeed);
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            flightScale();
            if (counter % 4 == 0)
                if (EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[2], side, EFF_NO_SCALE | EFF_AWAY)) {
                    e->flags &= ~EFF_TOWARD;
                    hnapalmPlace(e, fa->posX, fa->posY, 1.0f);
                    e->scaleX = 2.56f;
                    e->scaleY = 0.64f;
                    effSetWorkF(e, 1, fa->velX * 0.1f);
                    effSetWorkF(e, 2, fa->velY * 0.1f);
                    e->work[4] = 256;
                    e->rot = faDegrees(uint16_t((fa->rotY + 0x400) & 0xfff));
                    e->func = hyperRing;
                }
            return false;
        }
        case NAPALM_DETONATE: return blast(4, 3, 180.0f, 8);
        case NAPALM_FIZZLE: {
            int out = 0;
            for (const EFF_WORK& e : fire)
                if (!(e.flags & EFF_IN_USE)) ++out;
            if (out == 3) {
                eraseClouds();
                over = true;
            } else {
                hnapalmFlash(fa, false);
            }
            return false;
        }
        case NAPALM_LARGE: return blast(16, 9, 100.0f, 20);
        case NAPALM_AFTER:
            if (++endTimer > kAfterFrames) over = true;
            return false;
        default: return false;
        }
    }

    // What the last frame's circles met.
    void read() {
        const FA_READ r = faRead(fa);
        const bool flying = fa->priv[1] == NAPALM_FLIGHT;
        if (r.clash && flying) {
            armed = false;
            deleteFire();
            fa->cue = faStruckByWakeUp(fa) ? NAPALM_FIZZLE : NAPALM_LARGE;
        }
        if (r.strike) {
            if (r.strike == FA_MET_FIGHTER) damageFire(pl);
            if (flying) {
                armed = false;
                deleteFire();
                bombAnimationStart(bombAnimationTask, fa, 80);
                hnapalmFlash(fa, false);
                fa->cue = NAPALM_AFTER;
                eraseClouds();
            } else {
                fa->attackMask = hnapalmShotsOnly(side);
            }
        }
    }
};

}  // namespace

void hyperRing(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->scaleX += 0.2f;
    e->scaleY += 0.1f;
    const int a = int(int32_t(e->work[4])) - 8;
    e->work[4] = uintptr_t(uint32_t(a));
    e->alpha = int16_t(a);
    if (a < 0) deleteDrawList(&e->head);
}

void hyperNapalm(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 4)) return;
    Napalm m{fa, pl, pl->side & 1, fa->power};
    fa->cls = FA_CLS_SPECIAL;
    fa->priv[0] = fa->priv[1] = 0;
    int lastCue = -1;
    // A slot freed under the bomb (or handed out again) is no longer its own:
    // it lets go of it and only puts its own records away.
    const uint32_t use = fa->serial;
    auto lost = [&] { return fa->status == 0 || fa->serial != use; };
    m.enter(NAPALM_WIND);
    while (!m.over) {
        if (lost()) break;
        if (timeStop) {
            TSNextProcess(1);
        } else {
            if (!(timeSlow & 1)) {
                if (m.work()) continue;
                if (m.over) break;
                ++m.counter;
            }
            if (fa->priv[1] == NAPALM_FLIGHT && (timeSlow == 0 || (timeSlow & 1)))
                for (DOTS*& d : m.clouds) {
                    if (!faDotsLive(d)) {
                        d = nullptr;
                        continue;
                    }
                    const float g = m.size + 0.3f;
                    d->pos[0] = fa->posX;
                    d->pos[1] = fa->posY;
                    d->spawnRadius = g * 500.0f;
                    d->keepRadius = g * 1000.0f;
                    d->speed = g * -30.0f;
                }
            const bool live = m.armed && m.size > 0.01f;
            if (live) {
                faRegister2(fa, m.targetR, m.attackR, fa->rotY);
                fa->radius = m.targetR;
            } else {
                fa->targetId = fa->attackId = -1;
            }
            lastCue = fa->cue;
            TSNextProcess(1);
            faDotsForget(m.clouds, 2);
            if (live) m.read();
        }
        if (fa->cue != lastCue) {
            lastCue = fa->cue;
            m.enter(fa->cue);
        }
    }
    const bool own = !lost();
    if (own) {
        fa->targetId = fa->attackId = -1;
        fa->radius = -1.0f;
        fa->threat = FA_THREAT_NONE;
    }
    EFF_WORK* records[3] = {&m.fire[0], &m.fire[1], &m.fire[2]};
    faReleaseOwn(records, 3);
    if (m.clouds[0] || m.clouds[1]) m.eraseClouds();
    // The end signal her action waits for; a bomb given up in the wind-up
    // reports nothing.
    if (own && !lost() && fa->priv[1] >= NAPALM_FLIGHT) fa->cue = NAPALM_FIZZLE;
}

// ---- the large explosion -------------------------------------------------------------------

void napalmBombTask2(void* work) {
    TSTakeArgument();
    const auto* args = static_cast<const BOMB_WORK*>(work);
    const FA_DATA* slot = args ? args->slot : nullptr;
    if (!slot || !slot->owner) return;
    const PL_DATA* pl = slot->owner;
    const float f = float(args->percent) / 100.0f, g = f * 0.4f;
    plSound(pl, kHnapalmSoundBlast, 0);
    const int side = pl->side & 1;
    const float centre[3] = {slot->posX, slot->posY, slot->posZ};
    {
        const float rot[3] = {0.0f, 0.0f, 0.0f};
        const uint8_t inner[4] = {255, 255, 255, 0}, outer[4] = {255, 255, 255, 255};
        if (LINES* l = setLines(centre, nullptr, 100.0f, 1000.0f, rot, 91.0f, -50.0f, 400.0f, inner, outer, 20))
            l->state |= PARTICLE_ONE_SHOT;
    }
    int alpha = 128;
    const float quadRot[2][3] = {{45.0f, 67.5f, 0.0f}, {45.5f, 160.5f, 0.0f}};
    const float grow[2] = {160.0f, 200.0f};
    float quadScale[2] = {1.0f, 1.0f};
    int counter = 0, rings = 0;
    static const float kCorners[4][3] = {{1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}};
    while (alpha > 0) {
        const bool moving = faMovingFrame();
        if (moving) {
            if (counter == 10 || counter == 14) {
                for (int k = 0; k < 8; ++k) {
                    const int a = (512 * k + 256 * rings) & 0xfff;
                    float dx, dy;
                    faDirection(uint16_t(a), &dx, &dy);
                    const float r = float(rings + 1) * 300.0f + 100.0f;
                    if (EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[1], side, EFF_NO_SCALE)) {
                        hnapalmPlace(e, centre[0] + dx * r, centre[1] + dy * r, 0.0f);
                        e->scaleX = e->scaleY = float(2 - rings) * g * 32.0f * 0.2f;
                        for (int i = 1; i <= 3; ++i) effSetWorkF(e, i, 0.0f);
                        e->work[4] = 0x5010;
                        e->func = moveAppearEffect;
                        e->alpha = 0;
                        e->rot = faDegrees(uint16_t(a));
                    }
                }
                ++rings;
            }
            ++counter;
            alpha -= 8;
        }
        const EFFECT_INFO* row = &ylvaneEffectInfo[8];
        const float* uv = effTexture(row, 0);
        const EFFECT_COORD* frame = effTextureFrame(row, 0);
        for (int q = 0; q < 2; ++q) {
            if (moving) quadScale[q] += grow[q];
            if (!uv || !frame || effectSceneID[side] < 0 || alpha <= 0) continue;
            POLY_WORK* p = SetPolyFT4(nullptr, uv, int(uint32_t(effectSceneID[side]) | frame->texture), alpha);
            if (!p) continue;
            p->bias = 0.0f;
            const float s[3] = {quadScale[q], quadScale[q], quadScale[q]};
            setPolyMatrix(p, nullptr, centre, quadRot[q], s);
            std::memcpy(p->vertex, kCorners, sizeof p->vertex);
            decideSortPos(p, centre, &kCorners[0][0]);
            p->flags = 6;
            for (auto& c : p->color) c[0] = c[1] = c[2] = c[3] = 255;
        }
        TSNextProcess(1);
    }
    for (int n = 8; n > 0;) {
        TSNextProcess(1);
        if (faMovingFrame()) --n;
    }
}
