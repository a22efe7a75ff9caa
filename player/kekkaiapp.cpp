// The barrier's show: its appearance at the start of a match and the three flash
// processes (sweep, face flash, shattering wall).
#include <cmath>
#include <cstdint>

#include "VXLlib/Ngr.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "state/world.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"

// Draws and times the glowing effects of the arena cube: its forming at the start of a match, the
// white sweeps and flashes on its faces, and the bursting of a wall into shards. The appearance
// loops inside the calling process; while shown, it rebuilds the shared kekkaiPoint corners each
// frame and draws them shifted by kekkaiPosition, until it clears cubeGrow. Each flash is a
// process of its own, whose starter packs the face with a side or table row into the creation
// argument. A shattering wall sets its bit in kekkaiStatus, which ends a sweep still crossing that
// face.
float kekkaiWidth2 = 0.0f;
float kekkaiPosition[3] = {0.0f, 0.0f, 0.0f};
uint8_t cubeMoveFlag = 0;
int32_t kekkaiAppearFlag = 0;
float flushTrans[3] = {0.0f, 0.0f, 0.0f};
float flushRotate[3] = {0.0f, 0.0f, 0.0f};
float flushScale[3] = {1.0f, 1.0f, 1.0f};

const int32_t kekkaiStageData[13] = {4, 1, 1, 4, 3, 2, 4, 4, 3, 4, 3, 3, 3};

const uint8_t kekkaiSurfaceColor[KEKKAI_STAGE_NUM][4] = {
    {0, 0, 127, 255},  {127, 63, 0, 255}, {0, 73, 127, 255}, {127, 63, 0, 255},   // 0..3
    {0, 0, 127, 255},  {0, 127, 0, 255},  {0, 0, 127, 255},  {0, 0, 127, 255},    // 4..7
    {0, 73, 127, 255}, {0, 127, 0, 255},  {127, 63, 0, 255}, {0, 0, 127, 255},    // 8..11
    {127, 0, 0, 255},  {0, 0, 127, 255},  {0, 127, 35, 255}, {127, 0, 0, 255},    // 12..15
};

const uint8_t WhiteC[4] = {255, 255, 255, 255};

// Directions: 0 +x, 1 +z, 2 -x, 3 -z, 4 +y, 5 -y.
const int32_t kekkaiMoveLine[24][5] = {
    {4, 2, 1, 5, 0}, {0, 4, 0, 1, 4}, {5, 0, 4, 0, 5}, {2, 5, 5, 4, 1},  // face 0 (-z)
    {4, 1, 0, 4, 3}, {3, 4, 3, 0, 7}, {5, 3, 7, 3, 4}, {1, 5, 4, 7, 0},  // face 1 (-x)
    {4, 0, 3, 7, 2}, {2, 4, 2, 3, 6}, {5, 2, 6, 2, 7}, {0, 5, 7, 6, 3},  // face 2 (+z)
    {4, 3, 2, 6, 1}, {1, 4, 1, 2, 5}, {5, 1, 5, 1, 6}, {3, 5, 6, 5, 2},  // face 3 (+x)
    {1, 2, 5, 6, 4}, {0, 1, 4, 5, 7}, {3, 0, 7, 4, 6}, {2, 3, 6, 7, 5},  // face 4 (+y)
    {1, 0, 0, 3, 1}, {2, 1, 1, 0, 2}, {3, 2, 2, 1, 3}, {0, 3, 3, 2, 0},  // face 5 (-y)
};

// Entry [a][face][b] equals 4 x face + 2 x b + a, so it must stay in step with the row order of
// kekkaiMoveLine. For face 3 with a = 1 and b = 1 it gives row 15.
const int32_t kekkaiLineFlash[2][6][2] = {
    {{0, 2}, {4, 6}, {8, 10}, {12, 14}, {16, 18}, {20, 22}},
    {{1, 3}, {5, 7}, {9, 11}, {13, 15}, {17, 19}, {21, 23}},
};

const int32_t kekkaiSurfaceData2[6] = {0, 0, 3, 1, 4, 0};
const float kekkaiSurfaceAdj[6][3] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
const float kekkaiSurfaceDir[6][3] = {{0, 0, 270}, {0, 90, 0}, {0, 0, 270}, {0, 90, 0}, {90, 0, 270}, {90, 0, 270}};

// The shards' 270 degree turn about z fits these triangles to their cell. Template 0, centred at
// (0.25, 0.25) of the cell, then covers (1,0), (0,0), (0,1), and template 1, centred at (0.75,
// 0.75), covers the other half. Templates 2 and 3 split a cell along the other diagonal, so a
// change here must go with adjX, adjY and kekkaiSurfaceDir.
const float flashPosit[4][3][3] = {
    {{0.25f, 0.75f, 0}, {0.25f, -0.25f, 0}, {-0.75f, -0.25f, 0}},
    {{0.75f, 0.25f, 0}, {-0.25f, -0.75f, 0}, {-0.25f, 0.25f, 0}},
    {{-0.25f, 0.75f, 0}, {0.75f, -0.25f, 0}, {-0.25f, -0.25f, 0}},
    {{0.25f, 0.25f, 0}, {0.25f, -0.75f, 0}, {-0.75f, 0.25f, 0}},
};
const float adjX[4] = {-1, 1, -1, 1};
const float adjY[4] = {-1, 1, 1, -1};

namespace {

constexpr float kKekkaiappDegToRad = 3.14159265358979f / 180.0f;

// One flat untextured polygon of 3 or 4 corners, every vertex the given RGB
// with vertex alpha 255. Placed with `trans`, `rot` and `scale` (the arena
// flash transform when null), sorted by its corners. Null when no node is free.
POLY_WORK* flatPoly(int n, const float (*v)[3], const uint8_t* rgb, int16_t alpha, int16_t flags, float bias,
                    const float* plane = nullptr, const float* trans = nullptr, const float* rot = nullptr,
                    const float* scale = nullptr) {
    POLY_WORK* p = n == 3 ? SetPolyFT3(plane, nullptr, -1, alpha) : SetPolyFT4(plane, nullptr, -1, alpha);
    // Callers ignore the null result, so a polygon that finds no free node is simply left out.
    if (!p) return nullptr;
    p->bias = bias;
    p->flags = flags;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) p->vertex[i][k] = v[i][k];
        p->color[i][0] = rgb[0];
        p->color[i][1] = rgb[1];
        p->color[i][2] = rgb[2];
        p->color[i][3] = 255;
    }
    const float* t = trans ? trans : flushTrans;
    setPolyMatrix(p, nullptr, t, rot ? rot : flushRotate, scale ? scale : flushScale);
    decideSortPos(p, t, &v[0][0]);
    return p;
}

void barrierLine(const float* a, const float* b, const uint8_t* c0, const uint8_t* c1) {
    const float pts[6] = {a[0], a[1], a[2], b[0], b[1], b[2]};
    // The line is skipped when setLine returns null.
    if (LINE* l = setLine(pts, c0, c1)) l->flags |= 2;
}

// The fighter the appearance follows: player 1 when human, else player 2.
PL_DATA* focusFighter() { return pl1data.controller == 0 ? &pl1data : &pl2data; }

int fighterSide(const PL_DATA* pl) { return pl->side & 1; }

// Takes the process's creation argument (a number) and drops what else is queued.
uintptr_t takeCreation() {
    TS_EVENT ev{};
    uintptr_t arg = 0;
    while (TSGetEvent(&ev))
        if (ev.kind == TS_EV_CREATE) arg = ev.param;
    // Without a creation event this is 0, which the shatter process unpacks as side 0 and face 0.
    // With several, the last one counts.
    return arg;
}

}  // namespace

// ---- the appearance ---------------------------------------------------------------

void getPartPosByMatrix(const PL_DATA* pl, int16_t part, float x, float y, float z, float* out) {
    NgrPushMatrix();
    const MT_DATA* mt = pl ? pl->motion : nullptr;
    // A missing motion or a part outside the table falls back to the identity matrix, so the
    // result is then the point (x, y, z) itself.
    if (mt && part >= 0 && part < MT_PART_MAX)
        NgrLoadMatrixf(mt->matrix[part]);
    else
        NgrLoadIdentity();
    NgrTranslatef(x, y, z);
    NgrGetMatrixf(out);
    NgrPopMatrix();
}

void getKekkaiPosition(const PL_DATA* pl, float* out) {
    out[0] = out[1] = out[2] = 0.0f;
    if (!pl) return;
    // A fighter number beyond the roster gets mode 0, which leaves the point at the origin.
    const int mode = pl->fighter < FIGHTER_NUM ? kekkaiStageData[pl->fighter] : 0;
    float m[16];
    switch (mode) {
    case 1:
        getPartPosByMatrix(pl, 11, 0.0f, 0.32f, 0.64f, m);
        out[0] = m[12], out[1] = m[13], out[2] = m[14];
        break;
    case 2:
        getPartPosByMatrix(pl, 8, 0.0f, 0.32f, -0.64f, m);
        out[0] = m[12], out[1] = m[13], out[2] = m[14];
        break;
    case 3: {
        float a[16], b[16];
        getPartPosByMatrix(pl, 11, 0.0f, 0.32f, 0.64f, a);
        getPartPosByMatrix(pl, 8, 0.0f, 0.32f, -0.64f, b);
        // Elements 12 to 14 of each matrix hold the translation, so this averages the two world
        // positions.
        for (int k = 0; k < 3; ++k) out[k] = (a[12 + k] + b[12 + k]) / 2.0f;
        break;
    }
    case 4:
        // Side 0 takes the point towards -x and side 1 towards +x: a side 0 fighter at x = 500
        // gives 350.
        out[0] = fighterSide(pl) == 0 ? pl->posX - 150.0f : pl->posX + 150.0f;
        break;
    default:
        break;
    }
}

// Borrows kekkaiWidth for the call and puts it back, but kekkaiPoint keeps the appearance's size.
// Code that needs corners matching kekkaiWidth has to call setKekkaiData afterwards.
void setKekkaiData2() {
    const float saved = kekkaiWidth;
    kekkaiWidth = kekkaiWidth2;
    setKekkaiData();
    kekkaiWidth = saved;
}

void drawKekkaiData(const float* angles, int mode) {
    // 0x3a has bits 1, 3, 4 and 5 set, which are the four walls the fighters can strike.
    kekkaiLineStatus |= 0x3a;
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrRotateXf(angles[0]);
    NgrRotateYf(angles[1]);
    // The corners are rotated in place, so kekkaiPoint must be rebuilt before each call or the
    // turns add up. A dispKekkaiSurface call that follows uses the rotated corners as well.
    for (auto& p : kekkaiPoint) {
        float r[3];
        NgrTransToWorld(p, r);
        for (int k = 0; k < 3; ++k) p[k] = r[k];
    }
    NgrPopMatrix();
    const uint8_t(*group)[4] = kekkaiColorN[kekkaiColorTable[kekkaiStage()]];
    const uint8_t* atCorner = (mode & 1) ? kekkaiMakeColor[0] : group[2];
    const uint8_t* atMiddle = (mode & 1) ? kekkaiMakeColor[1] : group[3];
    for (const auto& e : kekkaiConnect) {
        float a[3], b[3], m[3];
        for (int k = 0; k < 3; ++k) {
            const float pa = kekkaiPoint[e[0]][k], pb = kekkaiPoint[e[1]][k];
            // Each edge is drawn as two halves meeting at its midpoint, so the colour runs from
            // the corner colour to the middle colour and back.
            m[k] = pa + (pb - pa) / 2.0f + kekkaiPosition[k];
            a[k] = pa + kekkaiPosition[k];
            b[k] = pb + kekkaiPosition[k];
        }
        barrierLine(a, m, atCorner, atMiddle);
        barrierLine(b, m, atCorner, atMiddle);
    }
}

void dispKekkaiSurface(const uint8_t* colour, int16_t alpha) {
    for (const auto& face : kekkaiSurfaceData) {
        float v[4][3];
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) v[i][k] = kekkaiPoint[face[i]][k] + kekkaiPosition[k];
        flatPoly(4, v, colour, alpha, 3, 1000.0f, calcSpe(&v[0][0], 1));
    }
}

// Blocks its process until cubeGrow is cleared, giving up control once a frame. If cubeGrow is
// already 0 on entry, the loop is skipped and only the closing flashes are started.
void appearKekkaiSub() {
    PL_DATA* const f = focusFighter();
    const int side = fighterSide(f);
    kekkaiWidth2 = 0.0f;
    cubeMoveFlag = 0;
    kekkaiAppearFlag = 0;
    cubeFirstFlag = 1;
    getKekkaiPosition(f, kekkaiPosition);

    int alpha = 192;             // of the faces
    float drift[3] = {0, 0, 0};  // per frame
    float grow = 90.0f;          // degrees
    float growStep = 0.05f;
    int growFrames = 0;
    LINES* burst = nullptr;

    auto follow = [&] {
        float p[3];
        getKekkaiPosition(f, p);
        for (int k = 0; k < 3; ++k) {
            // Keeps the fighter's movement of this frame as a speed, so that phase 3 can carry on
            // from it without a jerk.
            drift[k] = p[k] - kekkaiPosition[k];
            kekkaiPosition[k] = p[k];
        }
    };
    auto shrink = [&] {
        // Closes a sixteenth of the gap to 40 each frame, from either side: a width of 0 becomes
        // 2.5, then about 4.84.
        kekkaiWidth2 += (40.0f - kekkaiWidth2) / 16.0f;
        // The burst is made once and then moved along with the cube. If setLines returns null, the
        // next frame tries again. With alpha still at 192 the two colours get alpha 192 and 64.
        if (!burst) {
            const uint8_t(*group)[4] = kekkaiColorN[kekkaiColorTable[kekkaiStage()]];
            const uint8_t c0[4] = {group[0][0], group[0][1], group[0][2], uint8_t(alpha)};
            const uint8_t c1[4] = {group[1][0], group[1][1], group[1][2], uint8_t(alpha - 128)};
            const float rot[3] = {0, 0, 0};
            burst = setLines(kekkaiPosition, nullptr, 300.0f, 600.0f, rot, 360.0f, 16, 70, c0, c1, 32);
        } else {
            for (int k = 0; k < 3; ++k) burst->pos[k] = kekkaiPosition[k];
            burst->keepRadius += (1800.0f - burst->keepRadius) / 32.0f;
        }
    };

    while (cubeGrow) {
        // Until the entrance action sets cubeMoveFlag, nothing moves or is drawn and the loop only
        // waits.
        if (cubeMoveFlag) {
            switch (kekkaiAppearFlag) {
            case 0:
                follow();
                break;
            case 1:
                follow();
                shrink();
                break;
            case 3:
                for (int k = 0; k < 3; ++k) {
                    kekkaiPosition[k] += drift[k];
                    // The speed loses 1/32 per frame, so the cube coasts at most 32 times its
                    // first step: 10 units per frame carry it no further than 320.
                    drift[k] *= 0.96875f;
                }
                shrink();
                break;
            case 2: {
                alpha -= 6;
                if (alpha < 0) alpha = 0;
                for (int k = 0; k < 3; ++k) {
                    // The wanted speed is a sixteenth of the way back to the origin, and drift
                    // closes a quarter of the difference each frame. The cube thus bends smoothly
                    // out of its old course instead of turning at once.
                    const float target = -kekkaiPosition[k] / 16.0f;
                    drift[k] += (target - drift[k]) * 0.25f;
                    kekkaiPosition[k] += drift[k];
                }
                // As grow falls from 90 to 0 degrees, s rises from 0 to 1 and the width from 40 to
                // its cap of 4000. The step widens by 0.02 a frame, so the growth takes about 93
                // frames.
                const float s = 1.0f - std::sin(grow * kKekkaiappDegToRad);
                kekkaiWidth2 = s * s * 4000.0f + 40.0f;
                if (kekkaiWidth2 > 4000.0f) kekkaiWidth2 = 4000.0f;
                growStep += 0.02f;
                grow -= growStep;
                if (grow < 0.0f) grow = 0.0f;
                ++growFrames;
                // In the last few frames each new growFrames value picks another face to flash.
                if (kekkaiWidth2 >= 3200.0f) setFlashSurface(growFrames % 6, side);
                if (burst) {
                    burst->state |= 1;  // its lines die out
                    // Dropping the pointer keeps later frames from writing to a burst that is
                    // dying out.
                    burst = nullptr;
                }
                // The width nears 4000 ever more slowly, so 3920 already counts as complete. This
                // frame is still drawn before the loop ends.
                if (kekkaiWidth2 >= 3920.0f) cubeGrow = 0;
                break;
            }
            default:
                break;
            }
            // The corners must be rebuilt first, because the two draw calls below read
            // kekkaiPoint.
            setKekkaiData2();
            const float none[3] = {0, 0, 0};
            drawKekkaiData(none, 0);
            if (alpha > 0) dispKekkaiSurface(kekkaiSurfaceColor[kekkaiStage()], int16_t(alpha));
        }
        TSNextProcess(1);
    }
    // Faces 1 to 5 flash while the sweeps are started in the opposite order, 5 to 1; face 0 gets
    // neither.
    for (int i = 1; i <= 5; ++i) {
        setFlashSurface(i, side);
        setFlashLine(6 - i);
    }
}

// ---- the flash sweep --------------------------------------------------------------

namespace {

// One front of a sweep: a pair of points running along two edges.
struct SweepFront {
    int cornerA, dirA;  // point A: from this corner in this direction
    int cornerB, dirB;  // point B
    float t;            // 0..200 along the current leg
    int legs;           // legs finished
    void point(float* outA, float* outB, float at) const {
        calcKekkaiFlush(cornerA, dirA, outA, at, 200.0f);
        calcKekkaiFlush(cornerB, dirB, outB, at, 200.0f);
    }
};

struct Sweep {
    int face;
    int row;
    SweepFront lead, trail;
    int mode;  // 1 while the lead has turned the corner and the trail has not
};

void sweepStart(Sweep& s, uintptr_t arg) {
    s.face = int(arg & 0xffff);
    s.row = int(arg >> 16);
    if (s.row < 0 || s.row > 23) s.row = 0;
    const int32_t* r = kekkaiMoveLine[s.row];
    s.lead = SweepFront{r[2], r[0], r[2], r[1], 0.0f, 0};
    s.trail = s.lead;
    // The trail starts one step behind the lead, which makes the band a tenth of an edge wide.
    s.trail.t = -20.0f;
    s.mode = 0;
}

// Moves a front by a tenth of an edge. Each front flips mode at its first turn, so mode is 1 only
// from the lead's turn until the trail's, which is a single frame here.
void sweepAdvance(Sweep& s, SweepFront& f) {
    f.t += 20.0f;
    if (f.t < 200.0f) return;
    f.t -= 200.0f;
    if (++f.legs > 1) {
        f.t = 200.0f;  // rests at the far corner
        return;
    }
    // Second leg: both points converge on the corner opposite the start.
    const int32_t* r = kekkaiMoveLine[s.row];
    s.mode ^= 1;
    // Swapping the directions makes the points meet. In row 0, A goes from corner 1 up to 5 and
    // then along -x to 4, while B goes along -x to 0 and then up to 4.
    f.cornerA = r[3];
    f.dirA = r[1];
    f.cornerB = r[4];
    f.dirB = r[0];
}

// One frame of a sweep; false when it is over.
bool sweepFrame(Sweep& s) {
    const float tt = s.trail.t < 0.0f ? 0.0f : s.trail.t;
    // The band brightens with the lead's way along the first leg and fades along the second: 0 to
    // 180, then 200 down to 0.
    const float a = s.lead.legs == 0 ? s.lead.t : 200.0f - s.lead.t;
    const int16_t alpha = int16_t(a);
    float q[4][3];
    if (s.mode == 0) {
        // Both fronts on one leg: one quad from the lead to the trail.
        s.lead.point(q[0], q[1], s.lead.t);
        // The trail's points are stored in reverse so that the four corners run round the quad
        // instead of crossing.
        s.trail.point(q[3], q[2], tt);
        flatPoly(4, q, WhiteC, alpha, 6, 0.0f);
    } else {
        // The lead has turned the corner: a quad on each leg.
        s.lead.point(q[0], q[1], s.lead.t);
        s.lead.point(q[3], q[2], 0.0f);
        flatPoly(4, q, WhiteC, alpha, 6, 0.0f);
        // The trail is still on its first leg here, so 200 is the corner where the lead turned.
        s.trail.point(q[0], q[1], 200.0f);
        s.trail.point(q[3], q[2], tt);
        flatPoly(4, q, WhiteC, alpha, 6, 0.0f);
    }
    sweepAdvance(s, s.lead);
    sweepAdvance(s, s.trail);
    // The trail finishes last, so it decides the end; the lead rests at the far corner meanwhile.
    return s.trail.legs <= 1;
}

}  // namespace

void setFlashLine(int face) {
    if (face < 0 || face > 5) return;
    // Scales a 15-bit random number to 0 or 1.
    const int a = (ksRand() * 2) >> 15;
    const int b = (ksRand() * 2) >> 15;
    const int row = kekkaiLineFlash[a][face][b];
    // The face goes in the low 16 bits and the row above them, as sweepStart unpacks them.
    TSCreateProcess(PROC_KEKKAI_FLUSH, 4096, 0, reinterpret_cast<void*>(uintptr_t(face) + uintptr_t(row) * 65536u));
}

void kekkaiFlushTask(void*) {
    Sweep s{};
    bool started = false;
    for (;;) {
        TS_EVENT ev{};
        while (TSGetEvent(&ev)) {
            if (ev.kind == TS_EV_CREATE) {
                sweepStart(s, ev.param);
                started = true;
            } else if (ev.kind == TS_EV_WAKE && started) {
                // Checked before drawing, so no band crosses a wall that is already gone.
                if (kekkaiStatus & (1u << s.face)) return;  // the face has shattered
                if (!sweepFrame(s)) return;
            }
        }
        TSNextProcess(1);
    }
}

// ---- the face flash ---------------------------------------------------------------

void setFlashSurface(int face, int side) {
    if (cameraDistance < 800.0f || face < 0 || face > 5) return;
    // Side sits in the low four bits and the face above: face 3 and side 1 give 49.
    TSCreateProcess(PROC_KEKKAI_SURFACE, 4096, 0,
                    reinterpret_cast<void*>(uintptr_t(side & 15) + 16u * uintptr_t(face)));
}

void kekkaiSurfaceTask(void*) {
    float v[4][3] = {};
    int alpha = 192;
    int step = 192 / 7;
    bool started = false;
    for (;;) {
        TS_EVENT ev{};
        while (TSGetEvent(&ev)) {
            if (ev.kind == TS_EV_CREATE) {
                const int face = int(ev.param >> 4);
                if (face < 0 || face > 5) return;
                // The corners are copied once, so later changes to kekkaiPoint do not move a
                // running flash.
                for (int i = 0; i < 4; ++i)
                    for (int k = 0; k < 3; ++k) {
                        const float c = kekkaiPoint[kekkaiSurfaceData[face][i]][k];
                        v[i][k] = c > 0.0f ? c + 1.0f : c < 0.0f ? c - 1.0f : c;  // 1 unit outward
                    }
                started = true;
            } else if (ev.kind == TS_EV_WAKE && started) {
                flatPoly(4, v, WhiteC, int16_t(alpha), 2, 1000.0f);
                // The fade starts fast and slows down: 192, 165, 140, 117 and so on to 0, which
                // makes 13 draws at one wake per frame.
                alpha -= step;
                step -= 2;
                if (step < 1) step = 1;
            }
        }
        if (alpha < 0) return;
        TSNextProcess(1);
    }
}

// ---- the shattering wall ----------------------------------------------------------

namespace {

constexpr int kShardNum = 98;

struct Shard {
    float centre[3];
    float velocity[3];
    float rot[3];
    float spin[3];
    int delay;
};

// Corrects by one turn only, which is enough for the small spin steps added each frame.
float wrap360(float a) {
    if (a > 360.0f) return a - 360.0f;
    if (a < 0.0f) return a + 360.0f;
    return a;
}

}  // namespace

// Zero, negative and NaN distances give no delay. A distance of 1000 gives 3 frames, and the cap
// limits the result to 127.
int kekkaiShardDelay(float distance) {
    // The distance is taken as a 16-bit number: held within its range instead of
    // wrapping (the opening's barrier is 50000 units wide).
    if (!(distance > 0.0f)) return 0;
    const int d = distance >= 32767.0f ? 32767 : int(distance);
    return d >> 8;
}

void setFlashSurface2(int face, int side) {
    if (face < 0 || face > 5) return;
    TSCreateProcess(PROC_KEKKAI_SURFACE2, 12288, 0,
                    reinterpret_cast<void*>(uintptr_t(side & 15) + 16u * uintptr_t(face)));
}

void kekkaiSurfaceTask2(void*) {
    const uintptr_t arg = takeCreation();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    const int side = int(arg & 15);
    const int face = int(arg >> 4);
    if (face < 0 || face > 5) return;
    kekkaiStatus |= uint8_t(1u << face);
    soundOnSE(SE_WALL_BREAK);
    const PL_DATA* breaker = side == 0 ? &pl1data : &pl2data;

    // At a width of 4000 a cell is about 571 units, so the first shard's centre lies about 143
    // units from the base corner along both axes.
    const float cell = kekkaiWidth / 7.0f;
    const float half = cell / 2.0f;
    const float quarter = cell / 4.0f;
    const float scale[3] = {cell, cell, 1.0f};
    const float* base = kekkaiPoint[kekkaiSurfaceData2[face]];
    const float* normal = kekkaiSurfaceAdj[face];

    Shard shard[kShardNum];
    for (int k = 0; k < 7; ++k)
        for (int j = 0; j < 7; ++j)
            for (int t = 0; t < 2; ++t) {
                // Two shards per cell give indices 0 to 97. The index mod 4 selects both template
                // and offsets, so neighbouring cells in a row are split along different diagonals.
                const int n = 2 * (7 * k + j) + t;
                Shard& s = shard[n];
                const float u = float(j) * cell + half + quarter * adjX[n % 4];
                const float v = float(k) * cell + half + quarter * adjY[n % 4];
                if (face == 0 || face == 2) {
                    s.centre[0] = base[0] + u, s.centre[1] = base[1] + v, s.centre[2] = base[2] + normal[2];
                } else if (face == 1 || face == 3) {
                    s.centre[0] = base[0] + normal[0], s.centre[1] = base[1] + u, s.centre[2] = base[2] + v;
                } else {
                    s.centre[0] = base[0] + u, s.centre[1] = base[1] + normal[1], s.centre[2] = base[2] + v;
                }
                const float d[3] = {s.centre[0] - breaker->posX, s.centre[1] - breaker->posY,
                                    s.centre[2] - breaker->posZ};
                const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                for (int a = 0; a < 3; ++a) {
                    // A shard right at the breaker flies straight out of the wall.
                    s.velocity[a] = (len > 0.0f ? d[a] / len : normal[a]) * 24.0f;
                    s.rot[a] = kekkaiSurfaceDir[face][a];
                    // Whole degrees per frame, 0 to 5 for a 15-bit random number, so some shards
                    // do not turn about an axis.
                    s.spin[a] = float((ksRand() * 6) >> 15);
                }
                s.delay = kekkaiShardDelay(len);
            }

    int alpha = 192;
    int step = 192 / 8;
    for (;;) {
        const bool slowed = (timeSlow & 1) != 0;
        for (int n = 0; n < kShardNum; ++n) {
            Shard& s = shard[n];
            flatPoly(3, flashPosit[n % 4], WhiteC, int16_t(alpha), 6, 0.0f, nullptr, s.centre, s.rot, scale);
            // In slow motion the shards are still drawn, but flight, delay and fade all stand
            // still.
            if (slowed) continue;
            if (s.delay > 0) {
                --s.delay;
                continue;
            }
            for (int a = 0; a < 3; ++a) {
                s.centre[a] += s.velocity[a];
                s.rot[a] = wrap360(s.rot[a] + s.spin[a]);
            }
        }
        // timeStop alone holds only the fade; the shards keep flying.
        if (!timeStop && !slowed) {
            alpha -= step;
            step -= 2;
            // Without this floor the step would reach 0 with alpha at 36 and then turn negative,
            // and the wall would brighten again instead of ending. As it is, the fade takes 49
            // frames when nothing holds it.
            if (step < 1) step = 1;
        }
        TSNextProcess(1);
        if (alpha < 0) return;
    }
}

// Process type 44 keeps its row in the process table, but nothing creates it: the
// edge runners are drawn by drawKekkaiWork inside the barrier's own process.
void kekkaiLineTask(void*) {}
