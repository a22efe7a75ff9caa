// Tamuron's rosary (row 34): ten prayer beads in a slot of their own for the
// whole match. At rest they hang from his left hand as a swinging chain; his
// SPECIAL3 gathers them into a spinning ring at the hand and throws it. A ring
// that strikes a fighter who takes the hit locks onto him, a bolt falls on it
// and a real strike follows; otherwise it flies back to the hand. The program
// never ends by itself: its process goes with the match's processes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/fudaDraw.h"
#include "moves/tamuron/tamuronMoves.h"
#include "moves/tamuron/turnWithin.h"
#include "player/Hitcheck.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/world.h"

KOURAIJYU_WORK kouraijyuWork[2];

namespace {

constexpr int kBeads = 10;
constexpr float kRestRadius = 120.0f;
// Angles run 4096 to a turn, so this is about 13 degrees a moving frame and some 27 frames for a
// full turn of the ring.
constexpr int kKouraijyuSpin = 150;
constexpr float kThrowSpeed = 70.0f;
constexpr float kBackSpeed = 50.0f;
constexpr int kKouraijyuAimLimit = 400;
constexpr int kOutFrames = 50;
constexpr float kHome = 150.0f;       // back at the hand within this
constexpr float kFlightRadius = 80.0f;
constexpr float kStrikeRadius = 120.0f;
constexpr float kScatterEnd = 4000.0f;
constexpr float kLink = 19.2f;
constexpr float kLeap = 200.0f;     // a hand moving further in a frame has leapt
constexpr float kKouraijyuDegPerUnit = 0.087890625f;
constexpr int kKouraijyuSoundThrow = 40;
constexpr int kSoundBolt = 39;
constexpr int kStrikePower = 220;
constexpr int kBoltPieces = 13;

// The bolt's colour cycle: red, green, blue and the frames each holds.
constexpr uint8_t sparkColor[3][4] = {{255, 255, 255, 2}, {0, 0, 255, 1}, {0, 0, 0, 2}};
constexpr float kKouraijyuSquare[4][3] = {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}};

// The shorter way round from one angle to the other, -2048 to 2047: from 4000 to 100 the masked
// difference 196 stays, from 100 to 4000 the masked 3900 becomes -196. An exact half turn comes
// out as -2048, which fly() treats apart.
int signedDiff(int to, int from) {
    int d = (to - from) & 0xfff;
    return d > 2047 ? d - 4096 : d;
}

void setColour(EFF_WORK* e, const uint8_t* c) {
    for (auto& v : e->color) {
        v[0] = c[0];
        v[1] = c[1];
        v[2] = c[2];
    }
}

}  // namespace

// A bead's spark fades by 32 a tick and goes.
void tamaSpark(EFF_WORK* e) {
    e->alpha = int16_t(e->alpha - 32);
    if (e->alpha < 0) deleteDrawList(&e->head);
}

// The bolt's mother: its colour cycles through sparkColor (owner word 0 the
// ticks left, 1 the entry) while it grows.
void flashEffectSub(EFF_WORK* e) {
    // Signed before the subtraction, so a 0 becomes -1 and moves on instead of wrapping to a huge
    // count. makeSpark() starts at 1 tick left on entry 0, so the first call goes straight to
    // entry 1.
    intptr_t tick = intptr_t(e->work[0]) - 1;
    if (tick <= 0) {
        const uintptr_t i = (e->work[1] + 1) % 3;
        e->work[1] = i;
        tick = sparkColor[i][3];
        setColour(e, sparkColor[i]);
    }
    e->work[0] = uintptr_t(tick);
    // The test comes before the step, so from 0 the scale runs 3, 6, 9 and stays at 9.
    if (e->scaleX < 6.4f) {
        e->scaleX += 3.0f;
        e->scaleY += 3.0f;
    }
}

// A piece of the bolt's column follows its mother (owner word 0) and goes with it.
void lookMotherEffect(EFF_WORK* e) {
    const EFF_WORK* mother = reinterpret_cast<const EFF_WORK*>(e->work[0]);
    if (!mother || !(mother->flags & EFF_IN_USE) || (mother->flags & EFF_FREEING)) {
        deleteDrawList(&e->head);
        return;
    }
    e->alpha = mother->alpha;
    // Corner 0 can stand for all four because setColour() paints the mother's corners alike.
    for (auto& v : e->color) std::memcpy(v, mother->color[0], 4);
    if (e->scaleX < 3.84f) e->scaleX += 1.5f;
}

namespace {

// Lives on the stack of the slot's process and holds what the phases share. fa->cue moves the
// rosary out of rest() and gathered(), while fa->priv[0] publishes the current phase. spin and
// radius shape the ring wherever roll() draws it; the centre is the hand while it is held and the
// slot's position once it is thrown. Each phase method loops and yields until its phase is over,
// so no two run at once.
struct Rosary {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EFF_WORK bead[kBeads] = {};
    EFF_WORK bolt{};
    float point[kBeads][3] = {};
    // Angle of each link relative to the one above it, so a turn high in the chain carries
    // everything below it along. link[0] is the fixed base angle the first link is measured from.
    uint16_t link[kBeads] = {};
    float last[3] = {};
    int spin = 0;
    float radius = kRestRadius;
    float growth = 0.0f;
    int turnStep = 64;
    int flight = 0;
    bool sparks = false;
    int pillarAlpha = 0;
    float pillarPos[3] = {};
    float pillarScale = 200.0f;

    // The body position is written first and stands as the answer when there is no model. That
    // return comes before the push, which keeps the matrix stack balanced.
    void hand(float* out) const {
        out[0] = pl->posX;
        out[1] = pl->posY;
        out[2] = pl->posZ;
        if (!pl->motion) return;
        const float zero[3] = {0, 0, 0};
        NgrPushMatrix();
        NgrLoadMatrixf(pl->motion->matrix[8]);
        NgrTranslatef(0.0f, 0.32f, -0.64f);
        NgrTransToWorld(zero, out);
        NgrPopMatrix();
    }
    void make() {
        for (EFF_WORK& b : bead) {
            if (!effectSet(&b, &tamuronEffectInfo[10], side, EFF_NO_SCALE)) continue;
            b.flags &= ~EFF_TOWARD;
            b.scaleX = b.scaleY = 0.768f * 32.0f * 0.2f;
            b.work[4] = reinterpret_cast<uintptr_t>(pl);
        }
    }
    // Beads that never got an effect are skipped. A size of 0.768 gives a scale of 4.9152, the
    // same as make(), and 3.2 gives 20.48.
    void change(int row, float size) {
        for (EFF_WORK& b : bead) {
            if (!(b.flags & EFF_IN_USE)) continue;
            EffectChange(&b, &tamuronEffectInfo[row], side);
            b.flags &= ~EFF_TOWARD;
            b.scaleX = b.scaleY = size * 32.0f * 0.2f;
        }
    }
    // Called on stopped frames too, so the beads vanish and return together with him. Only the
    // phases at the hand also obey the accessory flag; a ring in flight ignores it.
    void hide(bool restful) {
        const bool hidden = (pl->status & PL_ST_HIDDEN) || (restful && (accessoryFlag[side] & ACC_PLANE_START));
        for (EFF_WORK& b : bead) {
            if (hidden)
                b.flags |= EFF_HIDDEN;
            else
                b.flags &= ~EFF_HIDDEN;
        }
    }

    // The resting chain hanging from the hand, swinging after its movement.
    void chain() {
        float h[3];
        hand(h);
        // A hand that leaps (he is set down for a new round, or his model is
        // posed for the first time in the match) does not whip the chain round.
        if (getDistance2D(h[0], h[1], last[0], last[1]) > kLeap) std::memcpy(last, h, sizeof h);
        // Points from the hand back to where it was a frame ago, the way a dragged chain trails.
        const int d = vecAcchi2Kocchi(h[0], h[1], last[0], last[1]);
        const float v = std::min(getDistance2D(h[0], h[1], last[0], last[1]), 40.0f);
        std::memcpy(point[0], h, sizeof h);
        int a = link[0];
        for (int i = 1; i < kBeads; ++i) {
            const int prev = a;
            a += link[i];
            // The faster the hand, the larger the share of the difference a link turns: 1/512 at
            // speed 2, 1/25 at the cap of 40. The test for 2 also keeps the divisor from being
            // computed with a zero speed.
            if (v >= 2.0f) a += signedDiff(d, a) / (1024 / int(v));
            // Gravity: a sixteenth of the way towards straight down. A link at 2048 turns by 64;
            // one less than 16 units off is no longer pulled, as the division gives 0.
            a += signedDiff(3072, a) / 16;
            a &= 0xfff;
            link[i] = uint16_t((a - prev) & 0xfff);
            float dx, dy;
            faDirection(uint16_t(a), &dx, &dy);
            point[i][0] = point[i - 1][0] + kLink * dx;
            point[i][1] = point[i - 1][1] + kLink * dy;
            // Half a sine wave along the chain: nothing at the hand, the full 32 near bead 5,
            // about 10 at bead 9. Odd and even beads go opposite ways, so the chain opens into two
            // strands.
            const float sway = 32.0f * std::sin(17.9f * float(i) * 0.01745328f);
            point[i][2] = h[2] + (i & 1 ? -sway : sway) * 0.4f;
        }
        std::memcpy(last, h, sizeof h);
        for (int i = 0; i < kBeads; ++i) {
            std::memcpy(bead[i].pos, point[i], sizeof point[i]);
            // The sideways spread goes into the drawn position only. Put into point[], it would
            // add up from bead to bead.
            bead[i].pos[0] += (i & 1 ? 1.0f : -1.0f) * 32.0f * std::sin(17.9f * float(i) * 0.01745328f);
        }
    }
    // The ring of beads round a centre.
    void roll(const float* c) {
        const bool spark = sparks && tsSysTime % 6 == 0;
        for (int i = 0; i < kBeads; ++i) {
            // A tenth of a turn is 409.6, so the gap between the last bead and the first is
            // slightly wider, 415. The mask also copes with spin running negative in comeBack().
            const uint16_t a = uint16_t((spin + 409 * i) & 0xfff);
            float dx, dy;
            faDirection(a, &dx, &dy);
            EFF_WORK& b = bead[i];
            b.pos[0] = c[0] + radius * dx;
            // Half the radius in both height and depth tilts the ring and leaves it half as high
            // as it is wide.
            b.pos[1] = c[1] + 0.5f * radius * dy;
            b.pos[2] = c[2] + 0.5f * radius * dy;
            b.work[0] = a;
            if (!spark) continue;
            EFF_WORK* s = effectSet(nullptr, &tamuronEffectInfo[11], side, 0);
            if (!s) continue;
            s->pos[0] = b.pos[0] + 10.0f * float(ksRand() % 16 - 8);
            s->pos[1] = b.pos[1] + 10.0f * float(ksRand() % 16 - 8);
            s->pos[2] = 0.0f;
            s->scaleX = s->scaleY = 1.92f;
            s->rot = float(a) * kKouraijyuDegPerUnit;
            s->flags &= ~EFF_TOWARD;
            s->func = tamaSpark;
        }
    }
    void rollAtHand() {
        float h[3];
        hand(h);
        roll(h);
    }
    void rollAtSlot() {
        const float c[3] = {fa->posX, fa->posY, fa->posZ};
        roll(c);
    }

    // Every way back to rest ends here. The cue has to be reset as well, or rest() would fall
    // straight through into another gathering.
    void toRest() {
        fa->cue = JYUZU_CUE_REST;
        fa->priv[0] = JYUZU_REST;
        fa->threat = 0;
        fa->power = 0;
        fa->targetId = fa->attackId = -1;
        radius = kRestRadius;
        spin = 0;
        sparks = false;
        change(10, 0.768f);
    }

    void makeSpark(float x, float y) {
        if (!effectSet(&bolt, &tamuronEffectInfo[15], side, EFF_NO_SCALE)) return;
        bolt.pos[0] = x;
        bolt.pos[1] = y;
        bolt.pos[2] = 0.0f;
        bolt.scaleX = bolt.scaleY = 0.0f;
        bolt.flags &= ~EFF_TOWARD;
        bolt.func = flashEffectSub;
        bolt.work[0] = 1;
        bolt.work[1] = 0;
        // Thirteen pieces stacked 128 apart, at offsets 64 to 1600, each holding a pointer to the
        // bolt. Without the bolt there is no column, hence the early return above.
        for (int k = 0; k < kBoltPieces; ++k) {
            EFF_WORK* e = effectSet(nullptr, &tamuronEffectInfo[22], side, EFF_NO_SCALE | EFF_AWAY);
            if (!e) continue;
            e->pos[0] = x;
            e->pos[1] = y;
            e->pos[2] = 2.0f;
            e->scaleX = 0.0f;
            e->scaleY = 3.84f;
            e->flags &= ~EFF_TOWARD;
            e->offsetY = 64.0f + 128.0f * float(k);
            e->func = lookMotherEffect;
            e->work[0] = reinterpret_cast<uintptr_t>(&bolt);
            e->work[1] = 2;
            e->frame = uint16_t((k + 1) % 4);
        }
    }
    // The polygon lasts a single frame, so lockOn() has to call this again for each frame the
    // pillar shows.
    void drawPillar() {
        float uvs[8];
        const int32_t tex = fudaTexture(&tamuronEffectInfo[23], side, uvs);
        POLY_WORK* p = SetPolyFT4(nullptr, uvs, tex, std::min(pillarAlpha, 256));
        if (!p) return;
        const float rot[3] = {67.5f, 0.0f, 0.0f};
        const float scale[3] = {pillarScale, pillarScale, 1.0f};
        setPolyMatrix(p, nullptr, pillarPos, rot, scale);
        std::memcpy(p->vertex, kKouraijyuSquare, sizeof p->vertex);
        p->flags = POLY_ONE_FRAME | POLY_DEPTH_LESS;
        for (auto& c : p->color) c[0] = c[1] = c[2] = c[3] = 255;
        decideSortPos(p, pillarPos, &kKouraijyuSquare[0][0]);
    }

    // ---- the phases ---------------------------------------------------------------------

    void rest() {
        while (fa->cue == JYUZU_CUE_REST) {
            hide(true);
            if (faMovingFrame()) chain();
            TSNextProcess(1);
        }
        change(3, 3.2f);
        fa->priv[0] = JYUZU_GATHERED;
    }
    // False when he dropped it (the rosary is back at rest).
    bool gathered() {
        while (fa->cue == JYUZU_CUE_GATHER) {
            hide(true);
            if (faMovingFrame()) {
                // Being hit or falling back to an action below the specials loses the gathered
                // ring. toRest() runs before the return, so the caller only has to start over.
                if ((pl->status & PL_ST_BEING_HIT) || pl->action < ACT_SPECIAL1) {
                    toRest();
                    return false;
                }
                spin += kKouraijyuSpin;
            }
            // Drawn on stopped frames as well, but spin advances only on moving ones: the ring
            // stays with the hand without turning.
            rollAtHand();
            TSNextProcess(1);
        }
        return true;
    }
    void throwOut() {
        float h[3];
        hand(h);
        fa->posX = h[0];
        fa->posY = h[1];
        fa->posZ = 0.0f;
        fa->rotY = pl->rotY;
        if (pl->ctrlMode != 0 && pl->opponent) {
            const int aim = vecAcchi2Kocchi(pl->posX, pl->posY, pl->opponent->posX, pl->opponent->posY);
            fa->rotY = turnWithin(pl->rotY, aim, kKouraijyuAimLimit);
        }
        faSetVelocity(fa, kThrowSpeed);
        fa->threat = 1;
        // The same slot serves every throw, so the mark of an earlier hit must not carry over.
        fa->status &= ~FA_ST_HIT;
        plSound(pl, kKouraijyuSoundThrow);
        flight = 0;
        fa->priv[0] = JYUZU_THROWN;
    }
    // The flight out and back; the next phase, or JYUZU_REST when it is home.
    int32_t fly() {
        bool scatter = false;
        for (;;) {
            hide(false);
            if (timeStop) {
                TSNextProcess(1);
                // A hit on him during a time stop is remembered and acted on once time runs again.
                if (pl->status & PL_ST_BEING_HIT) scatter = true;
                continue;
            }
            if (faMovingFrame()) {
                if (fa->priv[0] == JYUZU_BACK) {
                    // The first frame back may turn 65 units, the next 66 and so on. The
                    // tightening curve keeps a ring that misses the hand from circling it at a
                    // constant distance.
                    ++turnStep;
                    float h[3];
                    hand(h);
                    if (getDistance2D(fa->posX, fa->posY, h[0], h[1]) < kHome) {
                        toRest();
                        return JYUZU_REST;
                    }
                    const int want = vecAcchi2Kocchi(fa->posX, fa->posY, h[0], h[1]);
                    const int diff = signedDiff(want, fa->rotY);
                    // Straight behind, neither side is shorter, so chance picks one.
                    const bool left = diff > 0 || (diff == -2048 && (ksRand() & 1));
                    // Within one step the heading is taken exactly; a full step would overshoot
                    // and make the ring weave.
                    if (std::abs(diff) <= turnStep)
                        fa->rotY = uint16_t(want & 0xfff);
                    else
                        fa->rotY = uint16_t((fa->rotY + (left ? turnStep : -turnStep)) & 0xfff);
                    faSetVelocity(fa, kBackSpeed);
                }
                spin += kKouraijyuSpin;
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                rollAtSlot();
                ++flight;
            }
            // Tested after the move and before registering, so a ring about to scatter can no
            // longer strike.
            if (scatter) return JYUZU_SCATTER;
            faRegister(fa, kFlightRadius);
            TSNextProcess(1);
            // The answer to the registration made before the yield. A fighter who is now being hit
            // is locked at once, ahead of the clash test below; one who is not, such as after a
            // guard, makes the ring scatter.
            if (const HIT_INFO* hit = getHitInfo(fa->attackId)) {
                const PL_DATA* who = static_cast<const PL_DATA*>(hit->target);
                if (who && who->side < 2) {
                    if (who->status & PL_ST_BEING_HIT) return JYUZU_LOCKED;
                    scatter = true;
                }
            }
            if (faRead(fa).clash || (pl->status & PL_ST_BEING_HIT)) scatter = true;
            if (fa->priv[0] == JYUZU_THROWN && flight >= kOutFrames) {
                fa->priv[0] = JYUZU_BACK;
                turnStep = 64;
            }
        }
    }
    // Runs on a count of moving frames: the bolt at 20, the strike at 40, then life falls from 255
    // by 20 a frame and ends the phase at count 53. The ring meanwhile widens from 120 to 384 in
    // nine frames.
    void lockOn() {
        fa->priv[0] = JYUZU_LOCKED;
        fa->threat = 2;
        fa->rotY = 3072;
        fa->atkKind = DAM_BLOW2;
        faUnregister(fa);
        fa->threat = 2;
        int life = 255, count = 0;
        bool following = true;
        pillarAlpha = 0;
        pillarScale = 200.0f;
        while (life > 0) {
            if (!faMovingFrame()) {
                TSNextProcess(1);
                continue;
            }
            spin += kKouraijyuSpin;
            radius = std::min(radius + 32.0f, 384.0f);
            // Ring and pillar follow the opponent up to the strike, so it lands where he stands;
            // afterwards they stay on that spot.
            if (following && pl->opponent) {
                fa->posX = pillarPos[0] = pl->opponent->posX;
                fa->posY = pillarPos[1] = pl->opponent->posY;
                pillarPos[2] = pl->opponent->posZ;
                // The pillar starts at count 20 and is drawn 20 times, ending at alpha 16 and
                // scale 4200 as the following stops.
                if (pillarAlpha > 0) {
                    pillarAlpha -= 12;
                    pillarScale += 200.0f;
                    drawPillar();
                }
            }
            rollAtSlot();
            TSNextProcess(1);
            // Cleared after each yield, so the strike registered at count 40 lasts one frame.
            fa->attackId = -1;
            ++count;
            if (count == 20) {
                makeSpark(fa->posX, fa->posY);
                pillarAlpha = 256;
                sparks = true;
                plSound(pl, kSoundBolt);
                impactCameraFlag = 5;
                impactCameraDir = 0;
            } else if (count == 40) {
                // The real strike: once, straight down on the victim.
                fa->power = kStrikePower;
                fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY,
                                                 kStrikeRadius));
                fa->radius = kStrikeRadius;
                following = false;
                damageEffect(pl, &tamuronEffectInfo[15], side, 0.3f, 3, 10);
            } else if (count > 40) {
                life -= 20;
            }
        }
        // The column pieces notice that the mother is going and delete themselves.
        if (isDrawListed(&bolt.head)) deleteDrawList(&bolt.head);
    }
    // The radius grows by 160, then 192, 224 and so on. From 120 it passes 4000 after 12 moving
    // frames, and sooner after a lock, which leaves it at 384.
    void scatterOut() {
        fa->priv[0] = JYUZU_SCATTER;
        faUnregister(fa);
        growth = 160.0f;
        while (radius <= kScatterEnd) {
            hide(false);
            if (!faMovingFrame()) {
                TSNextProcess(1);
                continue;
            }
            spin += kKouraijyuSpin;
            rollAtSlot();
            TSNextProcess(1);
            radius += growth;
            growth += 32.0f;
        }
    }
    // The small resting beads close in on the hand, turning the other way. The centre changes from
    // the slot to the hand while the ring is still over 4000 in radius, and 160 a frame brings it
    // in.
    void comeBack() {
        fa->priv[0] = JYUZU_BACK;
        change(10, 0.768f);
        sparks = false;
        while (radius >= kRestRadius) {
            hide(false);
            if (!faMovingFrame()) {
                TSNextProcess(1);
                continue;
            }
            spin -= kKouraijyuSpin;
            rollAtHand();
            TSNextProcess(1);
            radius -= 160.0f;
        }
        toRest();
    }
};

}  // namespace

void kouraijyu(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    fa->targetId = fa->attackId = -1;
    Rosary r{fa, pl, pl->side & 1};
    r.link[0] = 2048;
    // Set before the first chain(), which would otherwise measure the hand's movement from the
    // origin.
    r.hand(r.last);
    r.make();
    r.toRest();
    for (;;) {
        r.rest();
        if (!r.gathered()) continue;
        r.throwOut();
        const int32_t next = r.fly();
        // A ring that flew home has already been through toRest(). The other outcomes both scatter
        // and come back, a lock merely puts the strike first.
        if (next == JYUZU_REST) continue;
        if (next == JYUZU_LOCKED) r.lockOn();
        r.scatterOut();
        r.comeBack();
    }
}
