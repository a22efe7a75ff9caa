// Ylvane's flame chaser (row 17): while she casts, four flames rise beside her
// and eight spread out from her (sound 50); once her motion has played out
// (cue 1, her effect timer set to 420) two flames wind down round her body in
// spirals while parts of her model flash, and each dash she makes leaves a row
// of standing flames (one every 12 counts of the dash, at her part 13): hidden
// until 40, shown, armed from 52 to 90 (radius 100, growing 0.05 a frame), each
// striking the opponent once, painting fire and a flash when he is being hit.
// The first flame to appear after a dash has ended sounds 45. When her effect
// timer has run out the spirals end, and the move ends once no spiral or
// standing flame is left. flameChaserFlag is set while it runs. Its rising,
// spreading and standing flames show the chaser's own blaze, the run of
// pictures EFD01 holds after the hand flames (effectOwnRun).
//
// The standing flames strike through a private pool of eight records a side
// (flameChaserFA), copies of the slot registered with the hit check directly:
// no process runs them and the CPU opponent does not see them. A flame's life
// count is its pool record's second private word.
//
// The cast's flames are made on frames that are not slowed only, so slow motion
// never makes a rising flame twice or sixteen spreading flames. Her records
// leave the draw lists before the move returns.
#include <algorithm>
#include <cstring>

#include "VXLlib/Ngr.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/ownRun.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/mtctrl.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"

FLAME_CHASER_WORK flameChaserWork[2];
FA_DATA flameChaserFA[2][FLAME_CHASER_FLAMES];

namespace {

constexpr int kRising = 4, kSpreading = 8;
constexpr int kFchaserSpirals = 2, kSpiralRecords = 3, kSpiralHistory = 6;
constexpr float kSpiralRadius = 175.0f;
constexpr int kShowAt = 40, kArmedAfter = 50, kSpentAt = 90;
constexpr float kFchaserFlameRadius = 100.0f;
constexpr int kDashStep = 12;
constexpr int kFchaserSoundCast = 50, kSoundFlame = 45;  // own bank

constexpr int8_t kPat0111[] = {0, 1, 1, 1, -2};
constexpr int8_t kPat1001[] = {1, 0, 0, 1, -2};
constexpr int8_t kPat1110[] = {1, 1, 1, 0, -2};
constexpr int8_t kPat0011[] = {0, 0, 1, 1, -2};
constexpr int8_t kPat0110[] = {0, 1, 1, 0, -2};
constexpr int16_t kFlashFrames = 0x7fff, kFlashShaded = -2;

// Her model's flash while the aura lasts: 17 parts, four-frame patterns.
const MT_LIGHT_ANIM kWearFlash[] = {
    {4, kFlashFrames, kFlashShaded, kPat0111},   {3, kFlashFrames, kFlashShaded, kPat1001},
    {5, kFlashFrames, kFlashShaded, kPat1001},   {2, kFlashFrames, kFlashShaded, kPat1110},
    {1, kFlashFrames, kFlashShaded, kPat0011},   {6, kFlashFrames, kFlashShaded, kPat0110},
    {7, kFlashFrames, kFlashShaded, kPat1001},   {8, kFlashFrames, kFlashShaded, kPat1110},
    {9, kFlashFrames, kFlashShaded, kPat0110},   {10, kFlashFrames, kFlashShaded, kPat1001},
    {11, kFlashFrames, kFlashShaded, kPat1110},  {12, kFlashFrames, kFlashShaded, kPat0110},
    {13, kFlashFrames, kFlashShaded, kPat1001},  {14, kFlashFrames, kFlashShaded, kPat1110},
    {15, kFlashFrames, kFlashShaded, kPat0110},  {16, kFlashFrames, kFlashShaded, kPat1001},
    {17, kFlashFrames, kFlashShaded, kPat1110},  {-1, 0, 0, nullptr},
};

constexpr int kDashPart = 13;

bool dashing(uint16_t action) { return action >= ACT_DASH && action <= ACT_QDASH_T; }
bool fchaserListed(const EFF_WORK& e) { return (e.flags & EFF_IN_USE) != 0; }
// On its end animations.
bool onEnd(const EFF_WORK& e) { return e.anim[0] == e.animEnd[0]; }
// To its end animations; a row without any ends its sprite at once.
void fchaserToEnd(EFF_WORK& e) {
    if (e.animEnd[0])
        effectToEndAnimation(&e);
    else
        deleteDrawList(&e.head);
}

struct ChaserSpiral {
    EFF_WORK rec[kSpiralRecords]{};
    float history[kSpiralHistory][3]{};
};

struct Chaser {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int counter = 0;
    int rising = 0;
    uint16_t lastAction = 0;
    bool dashEnded = false;
    bool ending = false;
    EFF_WORK standing[FLAME_CHASER_FLAMES]{};
    ChaserSpiral spiral[kFchaserSpirals];

    FA_DATA* pool(int k) { return &flameChaserFA[side][k]; }

    void risingFlame() {
        static constexpr int kAB[kRising][2] = {{5, -5}, {-5, 5}, {5, 5}, {-5, -5}};
        const int* ab = kAB[rising++];
        EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[0], side, 0);  // EFD01
        if (!e) return;
        effectOwnRun(e);  // the chaser's own blaze
        e->pos[0] = pl->posX + 32.0f * float(ab[0]);
        e->pos[1] = pl->posY - 192.0f;
        e->pos[2] = 32.0f * float(ab[1]);
        e->scaleX = e->scaleY = 2.56f;
        e->alpha = 0;
        e->work[1] = 0;
        e->func = upFade;
    }

    void spreadingFlames() {
        for (int k = 0; k < kSpreading; ++k) {
            EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[0], side, 0);  // EFD01
            if (!e) continue;
            effectOwnRun(e);
            e->pos[0] = pl->posX;
            e->pos[1] = pl->posY;
            e->pos[2] = 0.0f;
            e->scaleX = e->scaleY = 2.56f;
            float dx, dy;
            faDirection(uint16_t((k * 512) & 0xfff), &dx, &dy);  // 180 - 45k degrees
            effSetWorkF(e, 1, 32.0f * dx);
            effSetWorkF(e, 2, 32.0f * dy);
            e->func = spreadFlame;
        }
    }

    // The head's place: her part 0's frame scaled by 1/32, up by the height,
    // turned by the angle, out by the radius.
    void placeHead(ChaserSpiral& s) {
        EFF_WORK& h = s.rec[0];
        const MT_DATA* mt = pl->motion;
        float out[3] = {pl->posX, pl->posY, pl->posZ};
        if (mt) {
            NgrPushMatrix();
            NgrLoadMatrixf(mt->matrix[0]);
            NgrScalef(1.0f / 32.0f);
            NgrTranslateYf(effWorkF(&h, 2));
            NgrRotateYf(effWorkF(&h, 1));
            NgrTranslateXf(kSpiralRadius);
            const float origin[3] = {0.0f, 0.0f, 0.0f};
            NgrTransToWorld(origin, out);
            NgrPopMatrix();
        }
        std::copy(out, out + 3, h.pos);
    }

    void wearSetUp() {
        lastAction = pl->action;
        for (int i = 0; i < kFchaserSpirals; ++i) {
            ChaserSpiral& s = spiral[i];
            for (int k = 0; k < kSpiralRecords; ++k) {
                EFF_WORK& e = s.rec[k];
                if (!effectSet(&e, &ylvaneEffectInfo[4], side, 0)) continue;  // EFD05
                e.pos[0] = e.pos[1] = e.pos[2] = 0.0f;
                e.scaleX = e.scaleY = (0.2f - 0.03f * float(k)) * 6.4f;
                e.alpha = 0;
                e.func = wearEffFunc;
            }
            effSetWorkF(&s.rec[0], 1, float(ksRand() % 360));
            effSetWorkF(&s.rec[0], 2, i == 0 ? 300.0f : 0.0f);
            placeHead(s);
            for (auto& p : s.history) std::copy(s.rec[0].pos, s.rec[0].pos + 3, p);
        }
        if (pl->motion) MTSetLightAnim(pl->motion, kWearFlash, side);
    }

    void spirals() {
        for (ChaserSpiral& s : spiral) {
            EFF_WORK& h = s.rec[0];
            for (int k = kSpiralHistory - 1; k > 0; --k) std::copy(s.history[k - 1], s.history[k - 1] + 3, s.history[k]);
            std::copy(h.pos, h.pos + 3, s.history[0]);
            placeHead(s);
            float height = effWorkF(&h, 2) - 7.0f;
            effSetWorkF(&h, 1, effWorkF(&h, 1) + 10.0f);
            if (height < -200.0f) {
                if (h.alpha != 0) h.alpha = int16_t(std::max(0, h.alpha - 32));
            } else if (height < 200.0f) {
                if (h.alpha != 256) h.alpha = int16_t(std::min(256, h.alpha + 32));
            }
            if (height < -300.0f) {
                effSetWorkF(&h, 1, float(ksRand() % 360));
                height = 300.0f;
            }
            effSetWorkF(&h, 2, height);
            for (int k = 1; k < kSpiralRecords; ++k) {
                const float* p = s.history[k == 1 ? 2 : 5];
                std::copy(p, p + 3, s.rec[k].pos);
                s.rec[k].alpha = h.alpha;
            }
        }
    }

    void placeFlame() {
        int k = 0;
        while (k < FLAME_CHASER_FLAMES && fchaserListed(standing[k])) ++k;
        if (k >= FLAME_CHASER_FLAMES) return;
        EFF_WORK& e = standing[k];
        if (!effectSet(&e, &ylvaneEffectInfo[0], side, EFF_HIDDEN)) return;  // EFD01
        effectOwnRun(&e);
        float p[3];
        faPartPosition(pl, kDashPart, p);
        e.pos[0] = p[0];
        e.pos[1] = p[1];
        e.pos[2] = 0.0f;
        e.scaleX = e.scaleY = 1.92f;
        FA_DATA* r = pool(k);
        r->status = 0;
        r->posX = p[0];
        r->posY = p[1];
        r->priv[1] = 0;
        r->targetId = r->attackId = -1;
    }

    void dashRow() {
        if (dashing(pl->action) && !ending) {
            counter += timeSlow ? 1 : (counter & 1) ? 1 : 2;
            if (counter % kDashStep == 0) placeFlame();
        } else {
            counter = 0;
        }
    }

    void standingFlames() {
        const bool moving = !(timeSlow & 1);
        const PL_DATA* opp = pl->opponent;
        for (int k = 0; k < FLAME_CHASER_FLAMES; ++k) {
            EFF_WORK& e = standing[k];
            FA_DATA* r = pool(k);
            if (!fchaserListed(e) || onEnd(e)) continue;
            if (moving) r->priv[1] += 2;
            if ((pl->status & PL_ST_BEING_HIT) && r->priv[1] <= kShowAt) {
                deleteDrawList(&e.head);
                continue;
            }
            if (r->priv[1] == kShowAt) {
                e.flags &= ~EFF_HIDDEN;
                e.frame = 0;
                if (dashEnded) {
                    plSound(pl, kSoundFlame, 0);
                    dashEnded = false;
                }
            }
            if (r->priv[1] > kArmedAfter) {
                if (moving) {
                    e.scaleX += 0.05f;
                    e.scaleY += 0.05f;
                }
                const uint16_t dir =
                    opp ? uint16_t(vecAcchi2Kocchi(r->posX, r->posY, opp->posX, opp->posY) & 0xfff) : r->rotY;
                r->targetId = int16_t(setTarget(r, r->targetType, r->ownerTag, r->posX, r->posY, kFchaserFlameRadius));
                r->attackId = int16_t(setAttack(r, r->attackMask, dir, r->posX, r->posY, kFchaserFlameRadius));
            }
        }
    }

    bool anyInUse() const {
        for (const ChaserSpiral& s : spiral)
            for (const EFF_WORK& e : s.rec)
                if (fchaserListed(e)) return true;
        for (const EFF_WORK& e : standing)
            if (fchaserListed(e)) return true;
        return false;
    }

    void readFlames() {
        for (int k = 0; k < FLAME_CHASER_FLAMES; ++k) {
            EFF_WORK& e = standing[k];
            FA_DATA* r = pool(k);
            if (!fchaserListed(e) || onEnd(e) || r->priv[1] <= kArmedAfter) continue;
            const FA_READ m = faRead(r);
            if (r->status & FA_ST_HIT) {
                fchaserToEnd(e);
                continue;
            }
            if (m.strike) {
                if (m.strike == FA_MET_FIGHTER) {
                    damageFire(pl);
                    if (const HIT_INFO* h = getHitInfo(r->attackId))
                        if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {  // EF008
                            f->pos[0] = h->x;
                            f->pos[1] = h->y;
                            f->pos[2] = 0.0f;
                            f->scaleX = f->scaleY = 4.8f;
                        }
                }
                fchaserToEnd(e);
                continue;
            }
            if (r->priv[1] >= kSpentAt) fchaserToEnd(e);
        }
    }

    void release() {
        EFF_WORK* own[kFchaserSpirals * kSpiralRecords + FLAME_CHASER_FLAMES];
        int n = 0;
        for (ChaserSpiral& s : spiral)
            for (EFF_WORK& e : s.rec) own[n++] = &e;
        for (EFF_WORK& e : standing) own[n++] = &e;
        faReleaseOwn(own, n);
    }
};

}  // namespace

void flameChaser(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    flameChaserWork[side].flameChaserFlag = 1;
    for (FA_DATA& r : flameChaserFA[side]) r = *fa;
    Chaser C{fa, pl, side};
    bool over = false;

    // The cast, until her motion has played out.
    while (fa->cue == CHASER_CUE_CAST) {
        const bool moving = !(timeSlow & 1);
        if (C.counter > 3) {
            if (moving) {
                if (C.counter % 3 == 0 && C.rising < kRising) C.risingFlame();
                if (C.counter == 40) C.spreadingFlames();
                if (C.counter == 4) plSound(pl, kFchaserSoundCast, 0);
            }
        } else if (pl->action < ACT_SPECIAL1) {
            over = true;
            break;
        }
        if (moving) ++C.counter;
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) {
            over = true;
            break;
        }
        while (timeStop) TSNextProcess(1);
    }

    if (!over) {
        C.wearSetUp();
        for (;;) {
            if (!(timeSlow & 1)) C.spirals();
            C.dashRow();
            C.standingFlames();
            if (pl->effectTimer == 0 && !C.ending) {
                for (ChaserSpiral& s : C.spiral)
                    for (EFF_WORK& e : s.rec)
                        if (fchaserListed(e) && !onEnd(e)) fchaserToEnd(e);
                C.ending = true;
            }
            if (C.ending && !C.anyInUse()) break;
            if (!C.ending && dashing(C.lastAction) && !dashing(pl->action)) C.dashEnded = true;
            C.lastAction = pl->action;
            TSNextProcess(1);
            C.readFlames();
            while (timeStop) TSNextProcess(1);
        }
        if (pl->motion) MTFinLightAnim(pl->motion);
    }
    for (FA_DATA& r : flameChaserFA[side]) r.targetId = r.attackId = -1;
    C.release();
    flameChaserWork[side].flameChaserFlag = 0;
}

// ---- the callbacks ---------------------------------------------------------------------------

void upFade(EFF_WORK* e) {
    e->pos[1] += 10.0f;
    if (effWorkF(e, 1) == 0.0f) {
        e->alpha = int16_t(std::min(255, e->alpha + 16));
    } else {
        e->alpha = int16_t(e->alpha - 16);
        if (e->alpha <= 0) {
            deleteDrawList(&e->head);
            return;
        }
    }
    if (e->age == 20) effSetWorkF(e, 1, 1.0f);
}

void spreadFlame(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->alpha = int16_t(e->alpha - 16);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

void wearEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = e->slot == 0 ? &pl1data : &pl2data;
    if (pl->status & PL_ST_STOP_UNTARGET)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
}
