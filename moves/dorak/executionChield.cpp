// One of the four satellites of Dorak's execution (row 30): a glow on its
// corner of the construct and a spark that starts at Dorak's hand, joined by
// lightning ribbons between the hand, the construct's centre and the corner.
// It registers nothing and cannot be struck; it follows the construct's phase
// word and ends by setting its state word to 8. Its two sprites lie on its own
// stack and leave the lists before it returns.
#include <cmath>
#include <cstring>

#include "VXLlib/Exproduc.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "moves/dorak/execution.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

constexpr int kRibbon = 6;  // quads of a ribbon, at most
constexpr int kSourceFirst = 8, kHand = 11;

enum : int32_t { ST_CHARGING = 0, ST_FIRED = 1, ST_WITHDRAWING = 3, ST_BROKEN_OFF = 4, ST_DETONATED = 6, ST_FADING = 7 };

bool counting() { return faMovingFrame(); }

}  // namespace

// A lightning ribbon from S to E for this frame: two to six overlapping quads
// of the bolt texture, lying across the line of sight; flag 1 a wide one.
void setThunderEff(const FA_DATA* fa, const float* S, const float* E, int flag, uint16_t* choice) {
    if (timeStop) return;
    const float d[3] = {E[0] - S[0], E[1] - S[1], E[2] - S[2]};
    const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    int n = int(L / 256.0f);
    n = n < 2 ? 2 : n > kRibbon ? kRibbon : n;
    const float step[3] = {d[0] / float(n + 1), d[1] / float(n + 1), d[2] / float(n + 1)};
    const float h = (flag ? L / 192.0f + 0.2f : L / 8192.0f + 0.2f) * 256.0f;
    const float a[3] = {S[0] - cameraPosition[0], S[1] - cameraPosition[1], S[2] - cameraPosition[2]};
    const float b[3] = {E[0] - cameraPosition[0], E[1] - cameraPosition[1], E[2] - cameraPosition[2]};
    float w[3];
    NgrExproduct(w, a, b);
    const float wl = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    for (float& c : w) c = wl > 0.0f ? c / wl * h : 0.0f;
    static const uint8_t kWhite[4][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                                         {255, 255, 255, 255}};
    const int side = fa->owner ? fa->owner->side & 1 : 0;
    for (int i = 0; i < n; ++i) {
        float base[3], v[4][3];
        for (int k = 0; k < 3; ++k) {
            base[k] = S[k] + float(i) * step[k];
            v[0][k] = base[k] - w[k];
            v[1][k] = base[k] - w[k] + 2.0f * step[k];
            v[2][k] = base[k] + w[k] + 2.0f * step[k];
            v[3][k] = base[k] + w[k];
        }
        if (counting()) choice[i] = uint16_t(ksRand() & 7);
        dorak::boltQuad(side, choice[i], v, kWhite, 0);
    }
}

// Moves the start point P toward the end and draws the ribbon from it.
void eraseThunderEff(const FA_DATA* fa, float* P, const float* end, float* v, int flag, uint16_t* choice) {
    for (int k = 0; k < 3; ++k) {
        const float g = end[k] - P[k];
        if (std::fabs(g) < 200.0f)
            v[k] = (v[k] + g) / 2.0f;
        else
            v[k] += (0.2f * g - v[k]) / 2.0f;
    }
    if (counting())
        for (int k = 0; k < 3; ++k) P[k] += v[k] * (flag ? 0.75f : 1.0f);
    setThunderEff(fa, P, end, flag, choice);
}

namespace {

// One satellite: its glow A at its corner of the construct and its spark B
// at his hand, the ribbon of lightning between them.
struct Satellite {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int k;
    EXEC_CHIELD_LINK link;
    float cornerAt[3];
    bool motherGone = false;
    const float* centre;
    EFF_WORK A, B;
    float source[3] = {0, 0, 0};
    float P[3] = {0, 0, 0};
    uint16_t choice[kRibbon] = {};
    float v[3] = {0.0f, 0.0f, 0.0f};
    float sA = 0.0f, sB = 0.0f;
    int fade = 0;
    int sourcePart = kSourceFirst;
    // The frame's factors of distance, whether it counts, the construct's phase.
    float fA = 1.0f, fB = 1.0f;
    bool counted = false;
    int32_t ph = 0;

    explicit Satellite(FA_DATA* f)
        : fa(f), pl(f->owner), side(f->owner->side & 1), k(f->priv[3]),
          link(execChieldLink[f->owner->side & 1][execSlotIndex(f)]), cornerAt{f->posX, f->posY, f->posZ},
          centre(&f->posX) {}

    // The construct's corner and phase; once the construct is gone the corner
    // stays where it was last and the phase reads as finishing.
    int32_t phase() {
        const FA_DATA* m = link.mother.get();
        if (!m) {
            motherGone = true;
            return EXEC_PHASE_FINISHING;
        }
        const float* c = execCorner[side][execSlotIndex(m)][link.corner & 3];
        for (int i = 0; i < 3; ++i) cornerAt[i] = c[i];
        return m->priv[2];
    }

    // The glow at his body and the spark at his hand, both still unseen.
    void setUp() {
        std::memset(&A, 0, sizeof A);
        std::memset(&B, 0, sizeof B);
        std::memcpy(source, dorak::partPos(pl, kSourceFirst), sizeof source);
        if (effectSet(&A, &dorakEffectInfo[2], side, 0)) {
            std::memcpy(A.pos, source, sizeof source);
            A.scaleX = A.scaleY = 0.0f;
            A.offsetY = 24.0f;
            changeAnimPat(&A, 0);
            A.alpha = 63;
        }
        std::memcpy(P, dorak::partPos(pl, kHand), sizeof P);
        if (effectSet(&B, &dorakEffectInfo[1], side, 0)) {
            std::memcpy(B.pos, P, sizeof P);
            B.scaleX = B.scaleY = 0.0f;
            B.frame = uint16_t(3 * k);
        }
    }

    // The glow turned toward the centre from where it is anchored.
    void turnA(const float* from) {
        A.rot = dorak::degOf(uint32_t(vecAcchi2Kocchi(from[0], from[1], centre[0], centre[1]))) + 90.0f;
    }
    void scaleA() { A.scaleX = A.scaleY = sA * fA * 6.4f; }
    void putB(const float* at) {
        std::memcpy(B.pos, at, 3 * sizeof(float));
        B.scaleX = B.scaleY = sB * fB * 6.4f;
    }

    // Charging: the glow drifts from his body and grows, the spark at his hand.
    void charging() {
        if (counted) {
            sA += (0.7f - sA) / 16.0f;
            A.alpha = int16_t(A.alpha + (255 - A.alpha) / 12);
            fa->velX -= fa->velX / 12.0f;
            fa->velY -= fa->velY / 12.0f;
            fa->work2 -= fa->work2 / 12.0f;
            std::memcpy(P, dorak::partPos(pl, kHand), sizeof P);
            sB += (0.25f - sB) / 16.0f;
        }
        const float* s = dorak::partPos(pl, sourcePart);
        A.pos[0] = s[0] + fa->velX;
        A.pos[1] = s[1] + fa->velY;
        A.pos[2] = s[2] + fa->work2;
        turnA(cornerAt);
        scaleA();
        putB(P);
        if (ph == EXEC_PHASE_WITHDRAWING || motherGone) {
            fa->priv[0] = ST_BROKEN_OFF;
        } else if (ph == EXEC_PHASE_FIRED) {
            sourcePart = kHand;
            fa->priv[0] = ST_FIRED;
        }
    }

    // Fired: the glow rides its corner; satellite 0 draws the ribbon from his
    // hand to the centre.
    void fired() {
        std::memcpy(A.pos, cornerAt, sizeof cornerAt);
        turnA(cornerAt);
        if (counted) {
            sA += (0.6f - sA) / 4.0f;
            std::memcpy(P, dorak::partPos(pl, kHand), sizeof P);
        }
        scaleA();
        if (k == 0) setThunderEff(fa, dorak::partPos(pl, kHand), centre, 0, choice);
        putB(P);
        if (ph == EXEC_PHASE_DETONATED) {
            fa->priv[0] = ST_DETONATED;
            sB = 0.5f;
        } else if (ph == EXEC_PHASE_WITHDRAWING || motherGone) {
            fa->priv[0] = ST_WITHDRAWING;
            sB = 0.5f;
        }
    }

    // Withdrawing: the ribbon closes on the centre and the glow fades.
    void withdrawing() {
        if (counted) {
            sA += (0.6f - sA) / 4.0f;
            if (A.alpha >= 5) A.alpha = int16_t(A.alpha - 5);
        }
        scaleA();
        eraseThunderEff(fa, P, centre, v, 0, choice);
        const float D = getDistance3Dvec3(centre, P);
        std::memcpy(A.pos, cornerAt, sizeof cornerAt);
        turnA(cornerAt);
        putB(P);
        if (ph == EXEC_PHASE_DETONATED) {
            fa->priv[0] = ST_DETONATED;
        } else if (A.alpha < 10 && D < 10.0f) {
            deleteDrawList(&A.head);
            fade = 16;
            fa->priv[0] = ST_FADING;
        }
    }

    // Broken off before the launch: the glow shrinks back into his body.
    void brokenOff() {
        const float* s = dorak::partPos(pl, kSourceFirst);
        std::memcpy(A.pos, s, 3 * sizeof(float));
        turnA(s);
        if (counted) {
            sA -= sA / 4.0f;
            if (A.alpha >= 15) A.alpha = int16_t(A.alpha - 15);
            sB -= sB / 8.0f;
        }
        scaleA();
        putB(dorak::partPos(pl, kHand));
        if (A.alpha < 15 && ph == EXEC_PHASE_FINISHING) {
            deleteDrawList(&A.head);
            deleteDrawList(&B.head);
            fa->priv[0] = EXEC_CHIELD_ENDED;
        }
    }

    // Detonated: the glow swells and fades, a wide ribbon closing on its corner.
    void detonated() {
        std::memcpy(A.pos, cornerAt, sizeof cornerAt);
        turnA(cornerAt);
        if (counted) {
            sA += (1.8f - sA) / 4.0f;
            if (A.alpha >= 12) A.alpha = int16_t(A.alpha - 12);
        }
        scaleA();
        eraseThunderEff(fa, P, cornerAt, v, 1, choice);
        putB(P);
        const float D = getDistance3Dvec3(cornerAt, P);
        if (A.alpha < 36 && D < 30.0f) {
            deleteDrawList(&A.head);
            fade = 16;
            fa->priv[0] = ST_FADING;
        }
    }

    // Fading: the spark goes out once the construct is finishing.
    void fading() {
        putB(P);
        if (counted) {
            B.alpha = int16_t(B.alpha - (B.alpha >> 2));
            fade -= 2;
        }
        if (fade < 0 && ph == EXEC_PHASE_FINISHING) {
            deleteDrawList(&B.head);
            fa->priv[0] = EXEC_CHIELD_ENDED;
        }
    }

    void frame() {
        const float d = plDistance();
        fA = d >= 800.0f ? 1.0f : 0.5f + 0.000625f * d;
        fB = d >= 800.0f ? 1.0f : 0.6f + 0.0005f * d;
        counted = counting();
        ph = phase();
        switch (fa->priv[0]) {
        case ST_CHARGING: charging(); break;
        case ST_FIRED: fired(); break;
        case ST_WITHDRAWING: withdrawing(); break;
        case ST_BROKEN_OFF: brokenOff(); break;
        case ST_DETONATED: detonated(); break;
        case ST_FADING: fading(); break;
        default: break;
        }
    }
};

}  // namespace

void executionChield(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    Satellite s(fa);
    fa->cls = FA_CLS_SPECIAL;
    fa->targetId = fa->attackId = -1;
    fa->priv[0] = ST_CHARGING;
    s.setUp();

    TSNextProcess(1);
    {
        const float* now = dorak::partPos(pl, kSourceFirst);
        fa->velX = (now[0] - s.source[0]) * 0.125f;
        fa->velY = (now[1] - s.source[1]) * 0.125f;
        fa->work2 = (now[2] - s.source[2]) * 0.125f;
    }

    for (;;) {
        s.frame();
        if (fa->priv[0] == EXEC_CHIELD_ENDED) break;
        TSNextProcess(1);
    }
    EFF_WORK* own[2] = {&s.A, &s.B};
    for (EFF_WORK* e : own)
        if (e->flags & EFF_IN_USE) deleteDrawList(&e->head);
    faWaitUnlinked(own, 2);
}
