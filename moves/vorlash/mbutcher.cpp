// Vorlash's meteo butcher rock (row 39), the rocks of his command grab: while
// he rises with his victim five rocks climb out of the depths around him; on
// his keys rock 0 and then rock 1 are hurled at the opponent, rocks 2 to 4
// gather close above him (cue 3) and are hurled together (cue 4, damage kind
// 8). The lead rock of that volley bursts on the opponent in a ring of
// fragments and an eruption of lightning.
//
// Unlike the common move frame: no start-up guard, no target circle, no
// published threat; a contact registers one attack circle of 200 for its frame
// only. A rock that burst alone (rocks 0 and 1) falls away once its burst
// sprite is gone unless the volley's burst has taken its fragments; the lead
// rock flies on homing for at most kLeadFlight running frames and falls away
// beyond the arena's bounds or at the round's end; the rocks not yet thrown
// fall away when he is hit before cue 4.
#include <cmath>
#include <cstring>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

constexpr int kMbutcherRocks = 5;
constexpr int kLead = 2;
constexpr float kMbutcherDeg = 0.087890625f;
constexpr float kMbutcherPi = 3.14159265f;
constexpr int kMbutcherFlight = 80;   // 40 running frames
constexpr int kLeadFlight = -240;     // the lead rock gives up 160 running frames later
constexpr float kMbutcherContact = 200.0f;
constexpr float kMbutcherFallY = -8000.0f;

enum : int { MBUTCHER_SND_RISE = 44, SND_BURST = 42 };
enum : int { RK_RISE = 0, RK_GATHER = 1, RK_THROWN = 2, RK_BURST = 3, RK_FALL = 4, RK_DONE = 5 };

constexpr uint8_t kParts[8] = {1, 2, 1, 1, 2, 1, 1, 2};
constexpr uint8_t kDust[4] = {128, 48, 48, 255};

struct ROCK {
    EM_ITEM* item = nullptr;
    int state = RK_DONE;
    float aim[3] = {}, vel[3] = {}, spin[2] = {};
    int flight = 0;
    DOTS* dust = nullptr;
    EFF_WORK burst{};
    float frag[3] = {};
};

bool running() { return faMovingFrame(); }

void unitOfDegrees(float degrees, float* c, float* s) {
    const float r = (180.0f - degrees) * kMbutcherPi / 180.0f;
    *c = std::cos(r);
    *s = std::sin(r);
}

}  // namespace

// Moves (x2, y2) out to distance d from (x1, y1) when it is nearer.
void mbKeepMinDist(float x1, float y1, float& x2, float& y2, float d) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len >= d) return;
    if (len > 0.0f) {
        x2 = x1 + dx / len * d;
        y2 = y1 + dy / len * d;
    } else {
        x2 = x1 + d;  // on the point itself: out along +x
    }
}

namespace {

void mbGoTarget(float* pos, const float* vel, float* rot, const float* spin) {
    if (!running()) return;
    for (int k = 0; k < 3; ++k) pos[k] += vel[k];
    rot[0] += spin[0];
    rot[1] += spin[1];
}

int mbNearTarget(float* pos, float* vel, float* aim, float* rot, float* spin) {
    const bool near = getDistance2D(pos[0], pos[1], aim[0], aim[1]) < 800.0f;
    if (near && running()) {
        for (int k = 0; k < 3; ++k) vel[k] -= vel[k] / 4.0f;
        if (std::fabs(spin[0]) >= 0.5f) spin[0] -= spin[0] / 16.0f;
        if (std::fabs(spin[1]) >= 0.25f) spin[1] -= spin[1] / 16.0f;
    }
    mbGoTarget(pos, vel, rot, spin);
    mbKeepMinDist(pos[0], pos[2], aim[0], aim[2], 400.0f);
    return near ? 0 : 1;
}

void mbLastMove(ROCK* rocks) {
    const bool run = running();
    const float k = run ? 1.0f : 0.0f, a = run ? 1.0f / 32.0f : 0.0f, b = run ? 1.0f / 48.0f : 0.0f;
    for (int i = 0; i < kMbutcherRocks; ++i) {
        ROCK& r = rocks[i];
        if (!r.item) continue;
        for (int c = 0; c < 3; ++c) r.item->trans[c] += r.frag[c] * k;
        r.frag[0] += (0.0f - r.frag[0]) * a;
        r.frag[1] += (-96.0f - r.frag[1]) * b;
        r.frag[2] += (0.0f - r.frag[2]) * a;
        r.item->rot[0] += r.spin[0] * k;
        r.item->rot[1] += r.spin[1] * k;
        r.spin[0] -= r.spin[0] * a;
        r.spin[1] -= r.spin[1] * b;
    }
}

uint16_t dirTo(const float* from, const PL_DATA* opp) {
    return uint16_t(vecAcchi2Kocchi(from[0], from[1], opp->posX, opp->posY) & 0xfff);
}

void mbutcherFinish(ROCK& r) {
    r.state = RK_DONE;
    EMFree(r.item);
    r.item = nullptr;
}

// One meteo butcher: its rocks rise around him, are thrown one by one on his
// cues, and the last volley follows the lead rock into the final burst.
struct MeteoButcher {
    FA_DATA* fa;
    PL_DATA* pl;
    PL_DATA* opp;
    int side;
    ROCK rock[kMbutcherRocks];
    EFF_WORK* own[kMbutcherRocks];
    bool finalBurst = false;

    MeteoButcher(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), opp(p->opponent), side(p->side & 1) {}
    MeteoButcher(const MeteoButcher&) = delete;
    MeteoButcher& operator=(const MeteoButcher&) = delete;

    // The rocks, far out and low, each rising toward a point around him in a
    // trail of dust.
    void setUp() {
        for (int i = 0; i < kMbutcherRocks; ++i) own[i] = &rock[i].burst;
        for (int i = 0; i < kMbutcherRocks; ++i) {
            ROCK& r = rock[i];
            const int part = kParts[ksRand() & 7];
            r.item = pl->effectModels ? EMBasicSet(pl->effectModels, part, 0) : nullptr;
            if (!r.item) {
                r.state = RK_DONE;
                continue;
            }
            const int rr = ksRand() % 600;
            if (i & 1) {
                const float s = float(rr - 100);
                r.item->trans[0] = fa->posX - 3.0f * s;
                r.aim[0] = fa->posX - s;
            } else {
                const float s = float(rr + 100);
                r.item->trans[0] = fa->posX + 3.0f * s;
                r.aim[0] = fa->posX + s;
            }
            const float t = float(ksRand() % 200 - 100);
            r.item->trans[2] = fa->posZ + 3.0f * t;
            r.aim[2] = fa->posZ + t;
            r.item->trans[1] = kMbutcherFallY;
            r.aim[1] = float(ksRand() % 800 + 500);
            mbKeepMinDist(fa->posX, fa->posZ, r.aim[0], r.aim[2], 400.0f);
            for (float& v : r.item->rot) v = float(ksRand() % 360);
            for (float& v : r.item->scale) v = 2.0f;
            float dx, dy;
            faDirection(uint16_t(vecAcchi2Kocchi(r.item->trans[0], r.item->trans[1], r.aim[0], r.aim[1]) & 0xfff),
                        &dx, &dy);
            r.vel[0] = 160.0f * dx;
            r.vel[1] = 160.0f * dy;
            r.vel[2] = 0.0f;
            r.spin[0] = float(ksRand() % 30 - 15);
            r.spin[1] = 0.0f;
            r.state = RK_RISE;
            const float rot[3] = {0.0f, 0.0f, -90.0f};
            r.dust = setDots(r.item->trans, nullptr, 300.0f, 800.0f, rot, 20.0f, -20.0f, kDust, 8);
        }
        plSound(pl, MBUTCHER_SND_RISE, 0);
        fa->priv[0] = 0;
    }

    void throwRock(ROCK& r) {
        if (!r.item) return;
        r.state = RK_THROWN;
        r.flight = kMbutcherFlight;
        r.vel[0] = r.vel[1] = r.vel[2] = 0.0f;
        fa->rotY = dirTo(r.item->trans, opp);
    }
    bool burstSprite(ROCK& r, uint32_t flags) {
        if (effectSet(&r.burst, &vorlashEffectInfo[1], side, flags)) {
            std::memcpy(r.burst.pos, r.item->trans, sizeof r.burst.pos);
            r.burst.scaleX = r.burst.scaleY = 6.4f;
            return true;
        }
        return false;
    }
    int heldItems() const {
        int n = 0;
        for (const ROCK& r : rock)
            if (r.item) ++n;
        return n;
    }

    // The lead rock strikes: the volley bursts outward around it, the first
    // two rocks join it, and every piece flies apart with thunder.
    void theFinalBurst() {
        finalBurst = true;
        ROCK& lead = rock[kLead];
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), lead.item->trans[0],
                                         lead.item->trans[1], kMbutcherContact));
        const float leadVy = lead.vel[1];
        for (int j = 2; j < kMbutcherRocks; ++j) {
            ROCK& r = rock[j];
            if (r.state == RK_DONE) continue;
            r.state = RK_BURST;
            const float a = float((j - 2) * 120 + ksRand() % 60 - 30);
            float c, s;
            unitOfDegrees(a, &c, &s);
            r.vel[0] = 80.0f * c;
            r.vel[1] = leadVy;
            r.vel[2] = 80.0f * s;
            if (r.item) {
                if (burstSprite(r, 0)) r.burst.rot = float(ksRand() % 360);
                for (float& v : r.item->scale) v = 1.7f;
            }
        }
        const float relink[2] = {1.4f, 1.2f};
        for (int j = 0; j < 2; ++j)
            if (EM_ITEM* it = rock[j].item) {
                EMLinkPart(it, EM_OPAQUE);
                std::memcpy(it->trans, lead.item->trans, sizeof it->trans);
                for (float& v : it->scale) v = relink[j];
            }
        for (int j = 0; j < kMbutcherRocks; ++j) {
            ROCK& r = rock[j];
            if (!r.item) continue;
            const float s = float((ksRand() & 0x7f) + 128) * 32.0f / 256.0f;
            const float b = float((ksRand() % 72) * 2 + j * 72);
            float c, sn;
            unitOfDegrees(b, &c, &sn);
            r.frag[0] = s * c;
            r.frag[1] = s;
            r.frag[2] = s * sn;
            r.spin[0] = float(ksRand() % 40 - 20);
            r.spin[1] = float(ksRand() % 10 - 5);
        }
        const float rot[3] = {0.0f, 0.0f, 90.0f}, scale[3] = {1.0f, 1.0f, 1.0f};
        initEmissonThunder(side, lead.item->trans, rot, scale, 2);
        plSound(pl, SND_BURST, 0);
        impactCameraFlag = 8;
    }

    // A thrown rock up to the lead: homing on the opponent (the lead carrying
    // the volley with it), bursting on contact, falling once its flight is over.
    void steer(ROCK& r, int i) {
        const uint16_t want = dirTo(r.item->trans, opp);
        int diff = int(want) - int(fa->rotY & 0xfff);
        while (diff > 2047) diff -= 4096;
        while (diff < -2048) diff += 4096;
        if (diff >= -32 && diff <= 32)
            fa->rotY = want;
        else
            fa->rotY = uint16_t((int(fa->rotY & 0xfff) + (diff > 0 ? 32 : -32)) & 0xfff);
        float dx, dy;
        faDirection(fa->rotY, &dx, &dy);
        r.vel[0] += (200.0f * dx - r.vel[0]) * 0.5f;
        r.vel[1] += (200.0f * dy - r.vel[1]) * 0.5f;
        if (i == kLead)
            for (int j = 3; j < kMbutcherRocks; ++j)
                if (rock[j].state == RK_THROWN) std::memcpy(rock[j].vel, r.vel, sizeof r.vel);
        setAstDropEff(uint16_t(side), &vorlashEffectInfo[19], r.item->trans, r.vel, int16_t((ksRand() & 3) * 2), 0.25f,
                      3, r.vel[1] - 24.0f);
        if (getDistance2D(r.item->trans[0], r.item->trans[1], opp->posX, opp->posY) < kMbutcherContact) {
            if (i < kLead) {
                r.state = RK_BURST;
                fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), r.item->trans[0],
                                                 r.item->trans[1], kMbutcherContact));
                burstSprite(r, EFF_NO_SCALE);
                EMUnlinkPart(r.item, EM_OPAQUE);
                plSound(pl, SND_BURST, 0);
                impactCameraFlag = 5;
            } else {
                theFinalBurst();
            }
        } else if (r.flight <= 0) {
            if (i < kLead) {
                r.state = RK_FALL;
            } else {
                for (int j = 3; j < kMbutcherRocks; ++j)
                    if (rock[j].state == RK_THROWN) rock[j].state = RK_FALL;
                // The lead flies on homing, but not for ever, nor out of the arena or the round.
                if (r.flight < kLeadFlight || faOutOfBounds(fa) || faRoundOver()) r.state = RK_FALL;
            }
        }
    }

    void thrown(ROCK& r, int i) {
        r.flight -= 2;
        if (i <= kLead) {
            steer(r, i);
        } else if (rock[kLead].state != RK_THROWN && r.flight <= 0) {
            r.state = RK_FALL;  // a follower without its lead
        }
        if (r.state == RK_THROWN) {
            mbGoTarget(r.item->trans, r.vel, r.item->rot, r.spin);
            if (i == kLead) {
                fa->posX = r.item->trans[0];
                fa->posY = r.item->trans[1];
            }
        }
    }

    void burstFrame(ROCK& r, int i) {
        if (r.burst.flags & EFF_IN_USE)
            for (int k = 0; k < 3; ++k) r.burst.pos[k] += r.vel[k];
        if (i < kLead) {
            for (float& v : r.vel) v -= v / 8.0f;
            // Burst alone, its sprite gone: it falls away unless the volley carries it.
            if (!finalBurst && !(r.burst.flags & EFF_IN_USE)) r.state = RK_FALL;
        } else {
            for (float& v : r.vel) v -= v / 4.0f;
            if (r.burst.flags & EFF_IN_USE) {
                r.burst.scaleX += (1.5f - r.burst.scaleX * 5.0f / 32.0f) / 8.0f;
                r.burst.scaleY += (1.5f - r.burst.scaleY * 5.0f / 32.0f) / 8.0f;
            }
        }
        if (r.item->trans[1] < kMbutcherFallY && (i != kLead || heldItems() == 1)) mbutcherFinish(r);
    }

    // The rising dust follows its rock until the rock tops out.
    void followDust(ROCK& r) {
        if (!isDrawListed(&r.dust->head) || (r.dust->state & PARTICLE_FINISHED)) {
            r.dust = nullptr;
        } else if (r.item) {
            std::memcpy(r.dust->pos, r.item->trans, sizeof r.dust->pos);
            r.dust->rot[2] = float(vecAcchi2Kocchi(0.0f, 0.0f, r.vel[0], -r.vel[1])) * kMbutcherDeg;
            if (r.state != RK_RISE || r.vel[1] < 20.0f) {
                r.dust->state |= PARTICLE_ONE_SHOT;
                r.dust = nullptr;
            }
        }
    }

    void rockFrame(int i) {
        ROCK& r = rock[i];
        if (!r.item || r.state > RK_FALL) return;
        if (r.state == RK_RISE) {
            mbNearTarget(r.item->trans, r.vel, r.aim, r.item->rot, r.spin);
        } else if (r.state == RK_GATHER) {
            for (int k = 0; k < 3; ++k) {
                r.vel[k] = (r.aim[k] - r.item->trans[k]) / 4.0f;
                r.item->trans[k] += r.vel[k];
            }
        } else if (r.state == RK_THROWN) {
            thrown(r, i);
        } else if (r.state == RK_BURST) {
            burstFrame(r, i);
        } else if (r.state == RK_FALL) {
            mbGoTarget(r.item->trans, r.vel, r.item->rot, r.spin);
            r.vel[0] += (0.0f - r.vel[0]) / 16.0f;
            r.vel[1] += (-96.0f - r.vel[1]) / 16.0f;
            r.vel[2] += (0.0f - r.vel[2]) / 16.0f;
            if (r.item->trans[1] < kMbutcherFallY) mbutcherFinish(r);
        }
        if (r.dust) followDust(r);
    }

    // His cues: the first and second rocks thrown, the rest gathered above
    // him, then thrown together; hit before cue 4, the unthrown fall.
    void cueStages() {
        const int stage = fa->priv[0];
        if (stage < 4 && (pl->status & PL_ST_BEING_HIT)) {
            static const int kFirstUnthrown[4] = {0, 1, 2, 2};
            for (int i = kFirstUnthrown[stage]; i < kMbutcherRocks; ++i)
                if (rock[i].item && rock[i].state < RK_THROWN) rock[i].state = RK_FALL;
            fa->priv[0] = 4;
        } else if (stage == 0 && fa->cue >= 1) {
            throwRock(rock[0]);
            fa->priv[0] = 1;
        } else if (stage == 1 && fa->cue >= 2) {
            throwRock(rock[1]);
            fa->priv[0] = 2;
        } else if (stage == 2 && fa->cue >= 3) {
            fa->priv[0] = 3;
            for (int i = 2; i < kMbutcherRocks; ++i) {
                ROCK& r = rock[i];
                if (!r.item) continue;
                r.aim[0] = pl->posX + (r.aim[0] - pl->posX) / 6.0f;
                r.aim[2] = pl->posZ + (r.aim[2] - pl->posZ) / 6.0f;
                r.aim[1] = pl->posY + 400.0f + (r.aim[1] - pl->posY - 400.0f) / 6.0f;
                for (int k = 0; k < 3; ++k) r.vel[k] = (r.aim[k] - r.item->trans[k]) / 4.0f;
                r.state = RK_GATHER;
            }
        } else if (stage == 3 && fa->cue >= 4) {
            fa->priv[0] = 4;
            fa->atkKind = DAM_BLOW2;
            for (int i = 2; i < kMbutcherRocks; ++i) throwRock(rock[i]);
        }
    }

    bool over() const {
        for (const ROCK& r : rock)
            if (r.state != RK_DONE || r.dust) return false;
        return true;
    }
};

}  // namespace

void meteoButcherRock(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !pl->opponent) return;
    faSetUp(fa);
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    MeteoButcher m(fa, pl);
    m.setUp();

    for (;;) {
        if (running()) {
            for (int i = 0; i < kMbutcherRocks; ++i) m.rockFrame(i);
            m.cueStages();
        }
        // Every frame: the end, or the fragments of the volley's burst.
        if (m.over()) break;
        if (m.rock[kLead].state == RK_BURST && m.heldItems() > 0) mbLastMove(m.rock);
        TSNextProcess(1);
    }
    for (ROCK& r : m.rock)
        if (r.dust) r.dust->state |= PARTICLE_ONE_SHOT;
    faReleaseOwn(m.own, kMbutcherRocks);
}
