// Ondrei's arc angel (row 95): light gathers round him; on his cue a wide cone
// of light opens from a point 500 in front of him and narrows into a beam that
// reaches the arena walls, turned with him as he steers. Its hit area is a chain
// of circles growing along the cone out to the walls: it strikes the opponent
// every frame he stands in it, with a pause after each hit, while a second chain
// sweeps away his shots. The ending cue, a hit on Ondrei or the opponent's
// finishing wall crash fades it out.
//
// The drawing: five spinning triangles and falling sparkles while the light
// gathers; the beam as flat gouraud polygons (the body, the glow bands along its
// edges and the rounded back), with streaks running along it; and, in the 'J'
// region, a great cross of light behind him. Every polygon is untextured, its
// corners and colours written directly.
//
// In detail: the light gathers on cue 0 (the triangles and EF701 sparkles,
// kiraEffFunc). From cue 1 the cone (flag 4, bias 0.8 - 0.4 x side, 625 - 20 x
// side toward the eye, scaled by its distance; a back fan of six steps over 180
// - 2c degrees) narrows over its first 21 counted frames (H and L 900 to 300, c
// 22.5 to 7.5 degrees), fading in to 256 and settling at 128; its streaks
// (flowEffFunc) run while its alpha is at least 127. From its 22nd counted
// frame two chains of circles (the slot's, and a sweep record's that strikes
// only shots and special targets) alternate frame by frame along its direction
// (rotY from the second private word, steered by his action), each circle
// touching the last, out past the wall (16 at most). A hit on the opponent
// switches the body chain to the sweep's mask for 6 counted frames (7 in slow
// motion); below 30 vitality, and from the end cue, the kind is 16. Cue 2, a
// hit on Ondrei or the opponent's finishing wall crash (also while gathering)
// fade it out by 16 a counted frame; it returns two frames after its alpha
// reaches 0.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/kekkai.h"
#include "player/pldam.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

constexpr float kArcangelDeg = 0.087890625f;  // degrees of one direction unit
constexpr float kArcangelRad = 0.017453292519943f;
constexpr float kOrigin = 500.0f;        // the beam starts this far in front of him
constexpr float kLength = 10000.0f;      // the drawn beam's length
constexpr int kArcangelPause = 6;                // counted frames after a hit (7 in slow motion)
constexpr int kChainMax = 16;            // circles a chain adds at most (the walls stop it long before)
constexpr uint32_t kSweepMask[2] = {0xa8028, 0x54014};  // the opponent's shots and special targets only
constexpr uint32_t kArcangelSpecialMask[2] = {0xa222a, 0x51115};
constexpr int kCrossPartA = 6, kCrossPartB = 9;

enum : uint16_t { ARCANGEL_CUE_GATHER = 0, CUE_BEAM = 1, ARCANGEL_CUE_END = 2 };

// The colours by costume (0 and 3 alike): solid, fading to clear, and the
// gathering triangles' (a bright tip, clear ends).
struct Palette {
    uint8_t solid[4][4];
    uint8_t fade[4][4];
    uint8_t gather[3][4];
};
constexpr Palette kPalette[3] = {
    {{{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
     {{255, 255, 255, 255}, {255, 255, 255, 255}, {191, 63, 255, 0}, {191, 63, 255, 0}},
     {{255, 255, 255, 255}, {255, 255, 255, 0}, {255, 255, 255, 0}}},
    {{{255, 0, 51, 255}, {255, 0, 51, 255}, {255, 0, 51, 255}, {255, 0, 51, 255}},
     {{255, 0, 51, 255}, {255, 0, 51, 255}, {127, 15, 127, 0}, {127, 15, 127, 0}},
     {{255, 0, 51, 255}, {255, 0, 51, 0}, {255, 0, 51, 0}}},
    {{{255, 255, 244, 255}, {255, 255, 244, 255}, {255, 255, 244, 255}, {255, 255, 244, 255}},
     {{255, 255, 244, 255}, {255, 255, 244, 255}, {144, 144, 0, 0}, {144, 144, 0, 0}},
     {{255, 255, 244, 255}, {255, 255, 244, 0}, {255, 255, 244, 0}}},
};
const Palette& paletteOf(const PL_DATA* pl) {
    static constexpr int kByCostume[4] = {0, 1, 2, 0};
    return kPalette[kByCostume[pl->costume & 3]];
}

// The beam's scale by its distance from the eye.
constexpr float kScaleD[9] = {10000.0f, 5000.0f, 4500.0f, 4000.0f, 3000.0f, 2000.0f, 1000.0f, 500.0f, 75.0f};
constexpr float kScaleS[9] = {1.0f, 1.0f, 1.0f, 1.0f, 0.9f, 0.8f, 0.6f, 0.45f, 0.1f};

// (x, y) turned by deg degrees about z.
void turn(float deg, float x, float y, float* out) {
    const float c = std::cos(deg * kArcangelRad), s = std::sin(deg * kArcangelRad);
    out[0] = x * c - y * s;
    out[1] = x * s + y * c;
    out[2] = 0.0f;
}

struct Shape {
    float centre[3];
    float rotZ;
    float scale;
    int alpha;
    int16_t flags;
    float bias;
};

// One flat untextured polygon of three or four corners with their colours,
// placed by the shape.
void polygon(const Shape& sh, const float (*v)[3], int corners, const uint8_t (*colour)[4]) {
    POLY_WORK* p = corners == 3 ? SetPolyGT3(nullptr, nullptr, -1, sh.alpha) : SetPolyGT4(nullptr, nullptr, -1, sh.alpha);
    if (!p) return;
    p->bias = sh.bias;
    p->flags = sh.flags;
    for (int i = 0; i < corners; ++i) {
        std::memcpy(p->vertex[i], v[i], sizeof p->vertex[i]);
        std::memcpy(p->color[i], colour[i], 4);
    }
    const float rot[3] = {0.0f, 0.0f, sh.rotZ};
    const float scale[3] = {sh.scale, sh.scale, sh.scale};
    setPolyMatrix(p, nullptr, sh.centre, rot, scale);
    decideSortPos(p, sh.centre, p->vertex[0]);
}

void quad(const Shape& sh, const float* a, const float* b, const float* c, const float* d, const uint8_t (*colour)[4]) {
    float v[4][3];
    std::memcpy(v[0], a, sizeof v[0]);
    std::memcpy(v[1], b, sizeof v[1]);
    std::memcpy(v[2], c, sizeof v[2]);
    std::memcpy(v[3], d, sizeof v[3]);
    polygon(sh, v, 4, colour);
}

// The unit vector from a toward b (zero when they meet).
void unitToward(const float* a, const float* b, float* u) {
    float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i) u[i] = n > 0.0f ? d[i] / n : 0.0f;
}

// The drawing state: the gathering triangles and the eased shape of the beam.
struct Gather {
    float x, y;       // the far corner (x, +-y)
    float angle;      // degrees
    float spin;       // degrees a counted frame (never 0)
};

struct Beam {
    float H = 900.0f;     // the edge offset
    float L = 900.0f;     // the glow width
    float c = 22.5f;      // the half-angle, degrees
    float cross = 300.0f; // the cross's half-size
    int h = 0;            // the gathering triangles' alpha
    Gather tri[5];
};

void beamPrepare(Beam& b) {
    for (int i = 0; i < 5; ++i) {
        Gather& g = b.tri[i];
        g.x = float(800 + 50 * (ksRand() & 7));
        g.y = float(75 + 20 * (ksRand() & 7));
        g.angle = float(72 * i + ksRand() % 72);
        do g.spin = float(5 - ksRand() % 11);
        while (g.spin == 0.0f);
    }
}

// The gathering light round Ondrei: the spinning triangles and, on counted
// frames with an even count, a sparkle falling in.
void drawGathering(Beam& b, const PL_DATA* pl, bool counted, int l) {
    const Palette& pal = paletteOf(pl);
    if (counted) b.h = std::min(b.h + 16, 256);
    Shape sh{{pl->posX, pl->posY, pl->posZ}, 0.0f, 1.0f, b.h, 0, 0.0f};
    for (Gather& g : b.tri) {
        if (counted) g.angle += g.spin;
        sh.rotZ = g.angle;
        const float v[3][3] = {{0.0f, 0.0f, 0.0f}, {g.x, g.y, 0.0f}, {g.x, -g.y, 0.0f}};
        polygon(sh, v, 3, pal.gather);
    }
    if (!counted || (l & 1)) return;
    EFF_WORK* e = effectSet(nullptr, &ondreiEffectInfo[0], pl->side & 1, 0);
    if (!e) return;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 1.6f;
    e->flags &= ~EFF_TOWARD;
    e->func = kiraEffFunc;
    e->work[0] = reinterpret_cast<uintptr_t>(pl);
    float p[3];
    turn(float(ksRand() % 360), float(500 + 20 * (ksRand() & 15)), 0.0f, p);
    effSetWorkF(e, 1, p[0]);
    effSetWorkF(e, 2, p[1]);
    effSetWorkF(e, 3, 0.0f);
}

float beamScale(const float* centre) {
    const float d[3] = {cameraPosition[0] - centre[0], cameraPosition[1] - centre[1], cameraPosition[2] - centre[2]};
    const float D = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (D > 5000.0f) return 1.0f;
    return std::clamp(EffectCalcScale(D, kScaleD, kScaleS, 9), 0.08f, 1.0f);
}

// The beam (while its alpha is not 0): the body, the glow bands, the rounded
// back, a streak a frame while it shines at full, and the cross.
void arcangelDrawBeam(const Beam& b, FA_DATA* fa, const PL_DATA* pl, float ux, float uy) {
    const Palette& pal = paletteOf(pl);
    const int side = pl->side & 1;
    const int alpha = fa->priv[0];
    Shape sh{};
    sh.centre[0] = pl->posX + kOrigin * ux;
    sh.centre[1] = pl->posY + kOrigin * uy;
    sh.centre[2] = pl->posZ;
    float toEye[3];
    unitToward(sh.centre, cameraPosition, toEye);
    const float lift = 625.0f - 20.0f * float(side);
    for (int i = 0; i < 3; ++i) sh.centre[i] += lift * toEye[i];
    sh.rotZ = 180.0f - float(fa->rotY) * kArcangelDeg;
    sh.scale = beamScale(sh.centre);
    sh.alpha = alpha;
    sh.flags = POLY_DEPTH_LESS;
    sh.bias = 0.8f - 0.4f * float(side);

    const float H = b.H, L = b.L, c = b.c;
    const float o0[3] = {0.0f, 0.0f, 0.0f}, o1[3] = {kLength, 0.0f, 0.0f};
    for (int half = 0; half < 2; ++half) {
        const float sgn = half ? -1.0f : 1.0f;
        float e0[3], e1[3], f0[3], f1[3];
        turn(sgn * c, kLength, sgn * H, e1);
        turn(sgn * c, 0.0f, sgn * H, e0);
        turn(sgn * c, kLength, sgn * (H + L), f1);
        turn(sgn * c, 0.0f, sgn * (H + L), f0);
        quad(sh, o0, o1, e1, e0, pal.solid);  // the body
        quad(sh, e0, e1, f1, f0, pal.fade);   // the glow band
    }
    // The rounded back: six steps from one cone edge round to the other.
    const float step = (180.0f - 2.0f * c) / 6.0f;
    float E[3], F[3];
    turn(c, 0.0f, H, E);
    turn(c, 0.0f, H + L, F);
    for (int j = 1; j <= 6; ++j) {
        float E2[3], F2[3];
        turn(c + float(j) * step, 0.0f, H, E2);
        turn(c + float(j) * step, 0.0f, H + L, F2);
        const float tri[3][3] = {{0.0f, 0.0f, 0.0f}, {E[0], E[1], 0.0f}, {E2[0], E2[1], 0.0f}};
        polygon(sh, tri, 3, pal.solid);
        quad(sh, E, E2, F2, F, pal.fade);
        std::memcpy(E, E2, sizeof E);
        std::memcpy(F, F2, sizeof F);
    }

    if (alpha >= 127)
        if (EFF_WORK* e = effectSet(nullptr, &ondreiEffectInfo[0], side, EFF_HIDDEN)) {
            e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
            e->scaleX = 0.64f;
            e->scaleY = 6.4f;
            e->flags &= ~EFF_TOWARD;
            e->alpha = 63;
            e->func = flowEffFunc;
            const int along = 32 * (ksRand() & 0x7f);
            int w = int((float(along) * std::tan(c * kArcangelRad) + H + L) * 0.8f * sh.scale) >> 5;
            w = std::max(w, 1);
            const int across = 32 * (w - ksRand() % (2 * w));
            effSetWorkF(e, 0, float(along));
            effSetWorkF(e, 1, float(across));
            faEffSlotSet(e, 3, fa);
        }

    if (systemRam.region != 'J') return;
    float a[3], bp[3];
    faPartPosition(pl, kCrossPartA, a);
    faPartPosition(pl, kCrossPartB, bp);
    Shape cr{};
    for (int i = 0; i < 3; ++i) cr.centre[i] = (a[i] + bp[i]) * 0.5f;
    float away[3];
    unitToward(cameraPosition, cr.centre, away);
    for (int i = 0; i < 3; ++i) cr.centre[i] += 100.0f * away[i];
    cr.scale = 1.0f;
    cr.alpha = std::min(alpha, 128);
    const float x = b.cross, far = 750.0f;
    const float sq[4][3] = {{x, -x, 0}, {-x, -x, 0}, {-x, x, 0}, {x, x, 0}};
    polygon(cr, sq, 4, pal.solid);
    const float arms[4][4][3] = {
        {{x, x, 0}, {-x, x, 0}, {-x, far, 0}, {x, far, 0}},
        {{x, -x, 0}, {-x, -x, 0}, {-x, -far, 0}, {x, -far, 0}},
        {{x, -x, 0}, {x, x, 0}, {far, x, 0}, {far, -x, 0}},
        {{-x, -x, 0}, {-x, x, 0}, {-far, x, 0}, {-far, -x, 0}},
    };
    for (const auto& arm : arms) polygon(cr, arm, 4, pal.fade);
}

// The beam's chains for this frame (the slot's and the sweep's), from the
// origin b0 along u; the slot's ends past a wall. Returns the slot's entry.
void buildChains(FA_DATA* fa, FA_DATA& sweep, const float* b0, float ux, float uy, float r0, float c) {
    const float k = std::tan(c * kArcangelRad);
    const uint16_t dir = fa->rotY & 0xfff;
    float r = r0, g = r0;
    fa->posX = sweep.posX = b0[0];
    fa->posY = sweep.posY = b0[1];
    uint16_t sweepId;
    if (tsSysTime & 1) {
        fa->posX += r * ux;
        fa->posY += r * uy;
        r *= 1.0f + k;
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, fa->posX, fa->posY, r));
        sweepId = setAttack(&sweep, sweep.attackMask, dir, b0[0], b0[1], 0.0f);
    } else {
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, b0[0], b0[1], 0.0f));
        sweep.posX += g * ux;
        sweep.posY += g * uy;
        g *= 1.0f + k;
        sweepId = setAttack(&sweep, sweep.attackMask, dir, sweep.posX, sweep.posY, g);
    }
    const float half = kekkaiWidth * 0.5f;
    for (int n = 0; n < kChainMax && std::fabs(fa->posX) < half && std::fabs(fa->posY) < half; ++n) {
        fa->posX += r * ux;
        fa->posY += r * uy;
        r += 2.0f * r * k / (1.0f - k);
        fa->posX += r * ux;
        fa->posY += r * uy;
        addAttack(uint16_t(fa->attackId), fa->posX, fa->posY, r);
        sweep.posX += g * ux;
        sweep.posY += g * uy;
        g += 2.0f * g * k / (1.0f - k);
        sweep.posX += g * ux;
        sweep.posY += g * uy;
        addAttack(sweepId, sweep.posX, sweep.posY, g);
    }
    fa->posX = b0[0];
    fa->posY = b0[1];
}

}  // namespace

void kiraEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    float v[3] = {-effWorkF(e, 1), -effWorkF(e, 2), -effWorkF(e, 3)};
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0.0f)
        for (float& x : v) x /= n;
    effSetWorkF(e, 1, effWorkF(e, 1) + 30.0f * v[0]);
    effSetWorkF(e, 2, effWorkF(e, 2) + 30.0f * v[1]);
    if (pl) {
        e->pos[0] = pl->posX + effWorkF(e, 1);
        e->pos[1] = pl->posY + effWorkF(e, 2);
    }
    if (e->age > 5) deleteDrawList(&e->head);
}

void flowEffFunc(EFF_WORK* e) {
    const FA_DATA* fa = faEffSlot(e, 3);
    if (!fa) {
        deleteDrawList(&e->head);
        return;
    }
    const float a = float(fa->rotY) * kArcangelDeg;
    float p[3];
    turn(180.0f - a, effWorkF(e, 0), effWorkF(e, 1), p);
    e->pos[0] = fa->posX + p[0];
    e->pos[1] = fa->posY + p[1];
    e->pos[2] = 0.0f;
    effSetWorkF(e, 0, effWorkF(e, 0) + 100.0f);
    e->rot = a + 90.0f;
    e->flags &= ~EFF_HIDDEN;
    const float edge = 0.75f * kekkaiWidth;
    if (fa->priv[0] <= 63 || std::fabs(e->pos[0]) > edge || std::fabs(e->pos[1]) > edge || e->age > 10)
        deleteDrawList(&e->head);
}

void arcAngel(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->velX = fa->velY = 0.0f;
    fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->priv[0] = 0;
    const uint32_t specialMask = fa->attackMask ? fa->attackMask : kArcangelSpecialMask[side];
    FA_DATA sweep = *fa;  // the second attack record: the sweep chain
    sweep.attackMask = kSweepMask[side];
    Beam beam;
    beamPrepare(beam);
    if (!faWaitingGuard(fa, 3, FA_ANY_SPECIAL, FA_WAIT_OUT_STOP)) return;

    float r0 = 0.0f;
    int pause = 0, phase = 0, l = 0;
    uint16_t lastCue = ARCANGEL_CUE_GATHER;
    bool done = false;
    for (;;) {
        const bool counted = !(timeSlow & 1);
        fa->rotY = uint16_t(fa->priv[1] & 0xfff);
        float ux, uy;
        faDirection(fa->rotY, &ux, &uy);

        if (fa->cue == CUE_BEAM) {
            if (lastCue != CUE_BEAM) {
                l = 0;
                fa->threat = FA_THREAT_NONE;
            }
            if (counted) {
                beam.H -= (beam.H - 300.0f) * 0.1f;
                beam.L -= (beam.L - 300.0f) * 0.1f;
                beam.c -= (beam.c - 7.5f) / 7.0f;
                beam.cross -= (beam.cross - 100.0f) * 0.2f;
                if (phase == 0) {
                    fa->priv[0] += 16;
                    if (fa->priv[0] >= 256) fa->priv[0] = 256, phase = 3;
                } else if (phase == 1) {
                    fa->priv[0] -= 4;
                    if (fa->priv[0] <= 128) fa->priv[0] = 128, phase = -1;
                } else {
                    --phase;  // 3 and 2 hold the full light; below 1 the alpha stays
                }
            }
            const float b0[3] = {pl->posX + kOrigin * ux, pl->posY + kOrigin * uy, 0.0f};
            fa->posX = sweep.posX = b0[0];
            fa->posY = sweep.posY = b0[1];
            if (beam.H < 360.0f) r0 = (beam.H + beam.L) * 0.8f;
            if (pause > 0 && counted) --pause;
            if (pause == 0) fa->attackMask = specialMask;
            if (r0 != 0.0f) {
                const PL_DATA* opp = pl->opponent;
                if (opp && opp->vital < fa->power) fa->atkKind = DAM_BLOW6;
                buildChains(fa, sweep, b0, ux, uy, r0, beam.c);
            }
        } else if (fa->cue == ARCANGEL_CUE_END) {
            r0 = 0.0f;
            fa->threat = FA_THREAT_NONE;
            if (counted) fa->priv[0] -= 16;
            if (fa->priv[0] <= 0) {
                fa->priv[0] = 0;
                TSNextProcess(2);
                return;
            }
        }

        if (fa->cue == ARCANGEL_CUE_GATHER) drawGathering(beam, pl, counted, l);
        if (fa->priv[0] != 0) arcangelDrawBeam(beam, fa, pl, ux, uy);

        lastCue = done ? uint16_t(ARCANGEL_CUE_END) : fa->cue;
        if (counted) ++l;
        TSNextProcess(1);

        if (r0 != 0.0f)
            if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                const PL_DATA* who = static_cast<const PL_DATA*>(h->target);
                if (who && who->side < 2) {  // a fighter (a slot keeps its class there)
                    fa->attackMask = kSweepMask[side];
                    pause = timeSlow ? kArcangelPause + 1 : kArcangelPause;
                }
            }
        while (timeStop) TSNextProcess(1);

        if (fa->cue == ARCANGEL_CUE_END && lastCue != ARCANGEL_CUE_END) {
            pause = 0;
            fa->atkKind = DAM_BLOW6;
        }
        const PL_DATA* opp = pl->opponent;
        // Ondrei hit, the end cue or the opponent's finishing wall crash.
        if ((pl->status & PL_ST_BEING_HIT) || fa->cue == ARCANGEL_CUE_END || (opp && wallCrashFlag[opp->side & 1]))
            done = true;
        if (done) {
            fa->cue = ARCANGEL_CUE_END;
            lastCue = ARCANGEL_CUE_END;
        }
    }
}
