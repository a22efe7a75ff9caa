// The camera of the first opening fight (view 32): Dorak's entrance in his dark
// aura, Ondrei's prism and ray, the dash and the strikes, shot by shot at the cut
// times and at the fight's events, then the flashes to the falling title logo and
// the white fade-out. Also the aura itself (doDorakShadow) and the falling logo
// both opening fights end on (titleLogoAnimationTask).
#include "game/thdemo2Camera.h"

#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "ai/Think.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Watereff.h"
#include "game/demo.h"
#include "game/thdemoCamera.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/world.h"

namespace thdemo2Camera {

// Each shot of attract1CameraSub uses up one entry in turn, so a shot added or dropped needs its
// entry added or dropped too. Several times, such as 512, 830 and 1340, are also keys in the
// fighters' scripts and have to move together with them. The closing 0 makes beforeCut() false
// once the last shot is done.
const int16_t demoTimeTable[DEMO_CUT_NUM] = {320, 416, 512, 656, 680, 704, 800, 830,
                                             960, 1040, 1120, 1340, 1472, 1680, 0};

// World points, used in fours by linearFixed: eye from 0 to 2 with look-at from 1 to 3, then 4 to
// 6 with 5 to 7. Entries 8 and 9 are the still view for the logo flashes, straight along falling
// z.
const float cameraTarget[10][3] = {
    {-4000, -3000, 2800}, {-2300, 1200, 8500}, {-800, -700, 1600}, {0, 2400, 8500}, {2400, -900, 300},
    {5200, -50, 8400},    {3000, 1200, -4500}, {5600, 200, 1400},  {0, 0, -4000},   {0, 0, -8000},
};

// Offsets from Dorak's part points, with the eye's at even indices and the look-at's at odd ones.
// The part is chosen by the shot, not by the table, so an entry makes sense only with the part its
// caller names.
const float cameraMatrixOffsetDorak[28][3] = {
    {-2, 0, 0},    {0, -0.5f, 0}, {-12, 1, 0},      {0, -0.5f, 0}, {-8, 4, -8},   {2, 0, 2},     {-26, 4, 26},
    {-2, 0, 2},    {3, -0.5f, -4}, {3, 0, 0},       {1, -0.5f, -4}, {0, 0, 0},    {4, -0.5f, -4}, {0, 0, -4},
    {4, -0.5f, 0}, {0, 0, 0},     {-8, 4, 24},      {0, 0, 0},     {3, -4, 0},    {0, -4, 1},    {6, 0.75f, 0},
    {0, 0, 1},     {64, 32, 0},   {0, 4, 0},        {6, 0, -4},    {0, 0, 0},     {12.6f, -7.2f, 6.3f}, {0, 0, 0},
};

const float cameraMatrixOffsetOndrei[16][3] = {
    {7, 3, 2}, {0, 0, 0}, {-2, -12, 20}, {0, 0, 0}, {-12, -28, 20}, {0, 0, 0}, {-32, 2, -24}, {0, 0, 0},
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0},     {0, 0, 0}, {0, 0, 0},      {0, 0, 0}, {0, 0, 0},     {0, 0, 0},
};

const float cameraMatrixOffsetChange[2][3] = {{4, -2, 0}, {-5, -16, -3}};

// Lengths in frames of the alternating fight and logo pictures: 42 of fight, 24 of logo, 12 of
// fight and so on. The 40 spans add up to 322 frames, more than the 208 between cuts 1472 and
// 1680.
const int16_t flashTimeTable[FLASH_NUM] = {42, 24, 12, 18, 10, 12, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                                           6,  6,  6,  6,  6,  6,  6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};

}  // namespace thdemo2Camera

const int16_t logoModelData[LOGO_PIECE_NUM] = {3, 1, 2, 3};
// The x of each piece; titleLogoAnimationTask adds 100 on placing it, so the first stands at -844.
const float logoModelPosition[LOGO_PIECE_NUM] = {-944, -272, 336, 944};

namespace thdemo2Camera {
namespace {

PL_DATA& dorak() { return pl1data; }
PL_DATA& ondrei() { return pl2data; }

const float* D(int k) { return cameraMatrixOffsetDorak[k]; }
const float* O(int k) { return cameraMatrixOffsetOndrei[k]; }
const float* C(int k) { return thdemo2Camera::cameraTarget[k]; }

// The part point of a fighter with an offset from the tables.
void partPoint(const PL_DATA& pl, int part, const float* offset, float* out) { demoPartPoint(&pl, part, offset, out); }

void position(const PL_DATA& pl, float* out) { out[0] = pl.posX, out[1] = pl.posY, out[2] = pl.posZ; }

void midpoint(float* out) {
    out[0] = (pl1data.posX + pl2data.posX) * 0.5f;
    out[1] = (pl1data.posY + pl2data.posY) * 0.5f;
    out[2] = (pl1data.posZ + pl2data.posZ) * 0.5f;
}

// The point the close shots of the strikes look at: x and z of Dorak's part 2,
// y of his part 1.
void strikePoint(float* out) {
    float a[3], b[3];
    cameraPartPosition(&dorak(), 2, a);
    cameraPartPosition(&dorak(), 1, b);
    out[0] = a[0], out[1] = b[1], out[2] = a[2];
}

// An Ondrei slot of a move, found once and then followed while it stays in that use.
struct OndreiSlot {
    FA_REF ref;
    int16_t row;
    FA_DATA* get() {
        // The search is repeated on each call until it finds a slot, and starts again if the slot
        // held has since gone out of that use. Callers must therefore expect null on any frame,
        // even after a hit.
        if (!ref.get()) ref = FA_REF(checkSelectFa(&dorak(), ondrei().slots ? ondrei().slots : fa2data, row, nullptr));
        return ref.get();
    }
};

// The shot's state between its segments: the eye and look-at with their speed
// vectors, and the cut cursor.
struct Shot {
    // These values outlive a shot. Several shots set only some of them and carry on from the eye,
    // look-at or speed the shot before left, so reordering shots changes their starting pictures.
    float eye[3] = {0, 0, 0};
    float look[3] = {0, 0, 0};
    float eyeSpeed[3] = {0, 0, 0};
    float lookSpeed[3] = {0, 0, 0};
    int cut = 0;

    int16_t cutTime() const { return demoTimeTable[cut < DEMO_CUT_NUM ? cut : DEMO_CUT_NUM - 1]; }
    // Frames left to the cut (below 1 taken as 1 by the step routines).
    int framesToCut() const { return cutTime() - demoTimer; }
    bool beforeCut() const { return demoTimer < cutTime(); }
    void next() {
        // The cursor stops on the last entry instead of running off the table.
        if (cut < DEMO_CUT_NUM - 1) ++cut;
    }
    // Takes its points as arguments so that the logo flashes can show another view without
    // disturbing the eye and look-at of the running shot.
    void apply(const float* e, const float* l) {
        setCameraPos(cameraPosition, e);
        setCameraPos(centerPosition, l);
        cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
    }
    void applyAndWait() {
        apply(eye, look);
        subBreath();
    }
};

// The rotation stays in force from shot to shot, so a shot that tilts or rolls the picture relies
// on a later one calling this again to level it.
void setUpper(float x) {
    upperRotation[0] = x;
    upperRotation[1] = upperRotation[2] = 0.0f;
}

void zero(float* v) { v[0] = v[1] = v[2] = 0.0f; }

// A linear shot between two part points of one fighter for eye and look-at.
void linearOnPart(Shot& s, const PL_DATA& pl, int eyePart, int eyeFrom, int eyeTo, int lookPart, int lookFrom,
                  int lookTo) {
    // The goal point is dropped here, since the constant step alone carries the camera. Both ends
    // are measured once, as the shot starts, so the camera does not follow the part if the fighter
    // moves afterwards.
    float end[3];
    setCameraPosMatrixSpeed(&pl, eyePart, D(eyeFrom), s.eye, eyePart, D(eyeTo), end, s.eyeSpeed,
                            s.framesToCut());
    setCameraPosMatrixSpeed(&pl, lookPart, D(lookFrom), s.look, lookPart, D(lookTo), end, s.lookSpeed,
                            s.framesToCut());
    // Shows first and steps after, so the starting point is seen and the last picture lies one
    // step short of the goal. With 96 frames to the cut, the last one is shown after 95 steps.
    while (s.beforeCut()) {
        s.applyAndWait();
        setCameraPosAddSpeed(s.eye, s.eyeSpeed);
        setCameraPosAddSpeed(s.look, s.lookSpeed);
    }
    s.next();
}

void linearFixed(Shot& s, int eyeFrom, int eyeTo, int lookFrom, int lookTo) {
    setCameraPos(s.eye, C(eyeFrom));
    setCameraPos(s.look, C(lookFrom));
    setCameraSpeed(s.eyeSpeed, C(eyeFrom), C(eyeTo), s.framesToCut());
    setCameraSpeed(s.lookSpeed, C(lookFrom), C(lookTo), s.framesToCut());
    while (s.beforeCut()) {
        s.applyAndWait();
        setCameraPosAddSpeed(s.eye, s.eyeSpeed);
        setCameraPosAddSpeed(s.look, s.lookSpeed);
    }
    s.next();
}

// Eye and look-at start on two part points of Dorak's part 1 and close an eighth
// of the gap to two others every frame.
void shiftOnDorak(Shot& s, int eyeFrom, int eyeTo, int lookFrom, int lookTo) {
    // Both goals are fixed on Dorak's pose at the start. The gap shrinks to 7/8 per frame: over
    // the 24 frames from 656 to 680 about 4 percent of it is left, so the move looks settled by
    // the cut without depending on the frame count.
    float eyeTarget[3], lookTarget[3];
    partPoint(dorak(), 1, D(eyeFrom), s.eye);
    partPoint(dorak(), 1, D(eyeTo), eyeTarget);
    partPoint(dorak(), 1, D(lookFrom), s.look);
    partPoint(dorak(), 1, D(lookTo), lookTarget);
    while (s.beforeCut()) {
        setCameraPosByShift(s.eye, eyeTarget, 1.0f / 8);
        setCameraPosByShift(s.look, lookTarget, 1.0f / 8);
        s.applyAndWait();
    }
    s.next();
}

// The prism shot: the eye follows Ondrei's prism once it threatens, until Dorak
// sets off; then it drifts while the picture rolls as Dorak rises.
void prismShot(Shot& s) {
    // Only the speeds start afresh; eye and look-at begin where the shot before left them and ease
    // toward these points on Ondrei until the prism threatens.
    float eyeTarget[3], lookTarget[3];
    partPoint(ondrei(), 0, O(4), eyeTarget);
    partPoint(ondrei(), 0, O(5), lookTarget);
    zero(s.eyeSpeed);
    zero(s.lookSpeed);
    float start[3];
    // Dorak holds still while he waits for the prism, so the first change in his position marks
    // his break-out. That first loop watches him and not the cut time; if he sets off late, the
    // drift below gets fewer frames.
    position(dorak(), start);
    OndreiSlot prism{nullptr, MV_PRISM_SEAL_MOTHER};
    for (;;) {
        FA_DATA* fa = prism.get();
        if (!fa || fa->threat == 0) {
            setCameraPosBySpeed(s.eye, eyeTarget, s.eyeSpeed, 1.0f / 32);
            setCameraPosBySpeed(s.look, lookTarget, s.lookSpeed, 1.0f / 12);
        } else {
            // One array serves two goals: the look-at needs the prism's own point, so z is
            // replaced by -1200 for the eye only after the look-at has been moved.
            eyeTarget[0] = fa->posX, eyeTarget[1] = fa->posY, eyeTarget[2] = fa->posZ;
            setCameraPosBySpeed(s.look, eyeTarget, s.eyeSpeed, 1.0f / 4);
            eyeTarget[2] = -1200.0f;
            setCameraPosByShift(s.eye, eyeTarget, 1.0f / 32);
        }
        s.applyAndWait();
        if (dorak().posX != start[0] || dorak().posY != start[1] || dorak().posZ != start[2]) break;
    }
    float roll = 0.0f;
    while (s.beforeCut()) {
        // The x and y drift dies away by a 64th per frame. In z the eye is drawn to -300: the
        // wanted speed is a sixteenth of the gap, and the speed closes a sixteenth of its
        // difference from that. At z -1200 and speed 0, the gap of 900 asks for 56.25 and gives
        // about 3.5.
        s.eyeSpeed[0] *= 0.984375f;
        s.eyeSpeed[1] *= 0.984375f;
        s.eyeSpeed[2] += ((-300.0f - s.eye[0]) / 16.0f - s.eyeSpeed[2]) / 16.0f;
        setCameraPosAddSpeed(s.eye, s.eyeSpeed);
        float target[3];
        position(dorak(), target);
        setCameraPosBySpeed(s.look, target, s.lookSpeed, 1.0f / 16);
        if (dorak().posY > ROLL_START_Y) {
            // The value roll is a rate, not an angle: it grows by ROLL_STEP per frame and is
            // itself added to the rotation. The picture thus turns faster and faster until
            // ROLL_MAX, then at a steady rate; ROLL_MAX does not limit the angle reached.
            roll += ROLL_STEP;
            if (roll > ROLL_MAX) roll = ROLL_MAX;
            upperRotation[0] += roll;
        }
        s.applyAndWait();
    }
    s.next();
}

// The ray shot, from 1120: its parts end at the fight's events (the ray's
// release, Dorak's dash, the hits), the last at 1340. `o` is the look-at's offset
// from Ondrei and `mid` the fighters' midpoint, both as the sweep before left them.
void rayShot(Shot& s, float* o, const float* mid) {
    // The eye leaves with the speed measured on the sweep's last frame, so the motion runs on
    // across the cut, with an extra pull in z.
    s.eyeSpeed[2] -= 12.0f;
    const float zero3[3] = {0, 0, 0};
    OndreiSlot ray{nullptr, MV_SEEKER_RAY};
    // Stays true once the ray has been seen, so the eye's vertical drift keeps dying down even if
    // the slot is gone later.
    bool found = false;
    while (dorak().request != ACT_DASH_T) {
        FA_DATA* fa = ray.get();
        if (fa) found = true;
        // Until the slot's cue is 2, the look-at goes on settling onto Ondrei exactly as in the
        // sweep. After that it chases the ray, closing fast, while the eye moves over Dorak. Its z
        // goal is set 12 below its present z every frame, so it keeps travelling that way.
        if (!fa || fa->cue != 2) {
            setCameraPosBySpeed(o, zero3, s.lookSpeed, 1.0f / 8);
            position(ondrei(), s.look);
            setCameraPosAddSpeed(s.look, o);
            if (found) s.eyeSpeed[1] *= 0.984375f;
            setCameraPosAddSpeed(s.eye, s.eyeSpeed);
        } else {
            const float slot[3] = {fa->posX, fa->posY, fa->posZ};
            setCameraPosBySpeed(s.look, slot, s.lookSpeed, 1.0f / 2);
            const float target[3] = {dorak().posX, dorak().posY, s.eye[2] - 12.0f};
            setCameraPosBySpeed(s.eye, target, s.eyeSpeed, 1.0f / 32);
        }
        s.applyAndWait();
    }
    while (dorak().action == ACT_DASH_T) {
        const float eyeTarget[3] = {dorak().posX, dorak().posY, s.eye[2] - 6.0f};
        setCameraPosBySpeed(s.eye, eyeTarget, s.eyeSpeed, 1.0f / 32);
        // Height and x follow Dorak, but z stays at the midpoint of the sweep's last frame.
        const float lookTarget[3] = {dorak().posX, dorak().posY, mid[2]};
        setCameraPosBySpeed(s.look, lookTarget, s.lookSpeed, 1.0f / 4);
        s.applyAndWait();
    }
    while (!(ondrei().status & PL_ST_BEING_HIT)) {
        float t[3];
        partPoint(dorak(), 0, D(16), t);
        // The goal is pulled a quarter of the way from the part point back to Dorak's position in
        // x and y: a point 8 to one side of him becomes 6. In z the eye follows three times more
        // slowly than in x and y.
        t[0] += (dorak().posX - t[0]) * 0.25f;
        t[1] += (dorak().posY - t[1]) * 0.25f;
        setCameraPosBySpeedCore(&s.eye[0], t[0], &s.eyeSpeed[0], 1.0f / 16);
        setCameraPosBySpeedCore(&s.eye[1], t[1], &s.eyeSpeed[1], 1.0f / 16);
        setCameraPosBySpeedCore(&s.eye[2], t[2], &s.eyeSpeed[2], 1.0f / 48);
        float target[3];
        position(ondrei(), target);
        setCameraPosBySpeed(s.look, target, s.lookSpeed, 1.0f / 12);
        s.applyAndWait();
    }
    // The look-at's old speed, gained while following Dorak, is thrown away so that it does not
    // carry over into the turn to Ondrei; only a small push in z is given.
    s.lookSpeed[0] = s.lookSpeed[1] = 0.0f, s.lookSpeed[2] = 6.0f;
    while (dorak().request != ACT_ABA) {
        setCameraPosAddSpeed(s.eye, s.eyeSpeed);
        float target[3];
        position(ondrei(), target);
        setCameraPosBySpeed(s.look, target, s.lookSpeed, 1.0f / 6);
        s.applyAndWait();
    }
    // The same flag as before the counter-attack is awaited a second time. If it is still set when
    // ACT_ABA is requested, this part is passed over at once.
    while (!(ondrei().status & PL_ST_BEING_HIT)) {
        float eyeTarget[3], lookTarget[3];
        partPoint(ondrei(), 3, O(6), eyeTarget);
        setCameraPosBySpeed(s.eye, eyeTarget, s.eyeSpeed, 1.0f / 16);
        strikePoint(lookTarget);
        setCameraPosBySpeed(s.look, lookTarget, s.lookSpeed, 1.0f / 32);
        s.applyAndWait();
    }
    // Of this shot's parts, only this last one looks at the cut time. If the events come late the
    // shot overruns 1340 and the next shot, whose step is worked out on its start, has less time.
    while (s.beforeCut()) {
        float t[3];
        strikePoint(t);
        setCameraPosBySpeedCore(&s.eye[0], t[0], &s.eyeSpeed[0], 1.0f / 48);
        setCameraPosBySpeedCore(&s.eye[1], t[1], &s.eyeSpeed[1], 1.0f / 12);
        setCameraPosBySpeedCore(&s.eye[2], t[2], &s.eyeSpeed[2], 1.0f / 32);
        // The look-at aims 100 lower in x than the eye's goal. If both closed in on the same
        // point, there would be no viewing direction left.
        const float lookTarget[3] = {t[0] - 100.0f, t[1], t[2]};
        setCameraPosBySpeed(s.look, lookTarget, s.lookSpeed, 1.0f / 24);
        s.applyAndWait();
    }
    s.next();
}

}  // namespace
}  // namespace thdemo2Camera

// Runs straight through the shots with one Shot, whose cursor moves on once per shot. It changes
// the projection and effDefScaleFlag for the fight and puts them back in its last lines, so an
// early return would leave them changed.
void attract1CameraSub() {
    using namespace thdemo2Camera;
    Shot s;
    effDefScaleFlag = 1;
    NgrPerspective(60.0f, 1.333333f, 1.0f);
    goFadeIn(180);
    subBreath();
    zero(s.eye);
    zero(s.look);
    setUpper(0.0f);
    s.apply(s.eye, s.look);
    while (dorak().request != ACT_SPECIAL20) subBreath();

    // The part points are read once, as the shot starts, which is why Dorak's request is waited
    // for first.
    linearOnPart(s, dorak(), 3, 0, 2, 3, 1, 3);  // until 320
    linearFixed(s, 0, 2, 1, 3);                   // 416
    linearFixed(s, 4, 6, 5, 7);                   // 512
    setUpper(30.0f);
    {  // 656: eye on Dorak's part 0, look-at on his part 1
        float end[3];
        setCameraPosMatrixSpeed(&dorak(), 0, D(4), s.eye, 0, D(6), end, s.eyeSpeed, s.framesToCut());
        setCameraPosMatrixSpeed(&dorak(), 1, D(5), s.look, 1, D(7), end, s.lookSpeed, s.framesToCut());
        while (s.beforeCut()) {
            s.applyAndWait();
            setCameraPosAddSpeed(s.eye, s.eyeSpeed);
            setCameraPosAddSpeed(s.look, s.lookSpeed);
        }
        s.next();
    }
    setUpper(0.0f);
    shiftOnDorak(s, 8, 10, 9, 11);   // 680
    shiftOnDorak(s, 12, 14, 13, 15); // 704
    {  // 800: from Dorak's part 1 across to Ondrei's part 0, each axis at its own rate
        // The look-at is not touched and stays where the shot before left it. The eye's goal is
        // taken on frame 704, before Ondrei's script moves him on 800, and is not measured again.
        // The slower rate in y makes the eye cross sideways well before it changes height.
        float target[3];
        partPoint(dorak(), 1, cameraMatrixOffsetChange[0], s.eye);
        partPoint(ondrei(), 0, cameraMatrixOffsetChange[1], target);
        zero(s.eyeSpeed);
        while (s.beforeCut()) {
            setCameraPosBySpeedCore(&s.eye[0], target[0], &s.eyeSpeed[0], 1.0f / 16);
            setCameraPosBySpeedCore(&s.eye[1], target[1], &s.eyeSpeed[1], 1.0f / 54);
            setCameraPosBySpeedCore(&s.eye[2], target[2], &s.eyeSpeed[2], 1.0f / 16);
            s.applyAndWait();
        }
        s.next();
    }
    {  // 830: on Ondrei, looking at his part 3
        float target[3];
        // The call supplies the start, the goal and a first speed; from then on the speed is
        // steered toward the goal instead of staying constant. The look-at is read from the part
        // each frame, so unlike the eye it follows Ondrei's motion.
        setCameraPosMatrixSpeed(&ondrei(), 0, O(0), s.eye, 0, O(2), target, s.eyeSpeed, s.framesToCut());
        while (s.beforeCut()) {
            setCameraPosBySpeed(s.eye, target, s.eyeSpeed, 1.0f / 48);
            cameraPartPosition(&ondrei(), 3, s.look);
            s.applyAndWait();
        }
        s.next();
    }
    prismShot(s);  // 830 .. 960
    // Declared outside the sweeps because rayShot needs the value of the last sweep frame.
    float mid[3];
    {  // 1040: an eighth of a turn round the fighters
        // Levels the picture that prismShot left rolled.
        setUpper(0.0f);
        s.look[2] = 0.0f;
        float a = 2.7488914f;
        // The sweep is spread over the frames really left, so a late start turns in larger steps
        // and still covers the same angle by 1040. The floor of 1 keeps a start on or past the cut
        // from dividing by zero or turning backwards.
        const float da = SWEEP_1040 / float(s.framesToCut() < 1 ? 1 : s.framesToCut());
        midpoint(s.look);
        zero(s.lookSpeed);
        while (s.beforeCut()) {
            // The eye is worked out round the origin and then moved by the midpoint, which is
            // taken anew each frame so that the circle stays with the fighters.
            rollCamera(s.eye, a, 0.53f, 0.8f);
            midpoint(mid);
            setCameraPosAddSpeed(s.eye, mid);
            float target[3];
            position(dorak(), target);
            setCameraPosBySpeed(s.look, target, s.lookSpeed, 1.0f / 32);
            s.applyAndWait();
            a += da;
        }
        s.next();
    }
    float o[3];
    {  // 1120: a sixth of a turn back, on Ondrei; the camera moves Dorak aside meanwhile
        float a = 0.39269876f;
        const float da = SWEEP_1120 / float(s.framesToCut() < 1 ? 1 : s.framesToCut());
        // This moves the fighter himself, not just the picture, so his script and its distance
        // checks see it too. The glide only adds steps to his position, so the shift survives it.
        // With the 700 given back after the loop he ends 200 further along x; the two lines must
        // be changed together.
        dorak().posX -= 500.0f;
        for (int k = 0; k < 3; ++k) {
            const float d[3] = {dorak().posX, dorak().posY, dorak().posZ};
            const float n[3] = {ondrei().posX, ondrei().posY, ondrei().posZ};
            s.look[k] = (3.0f * d[k] + n[k]) / 4.0f;
            o[k] = n[k] - s.look[k];
        }
        float last[3];
        setCameraPos(last, s.eye);
        while (s.beforeCut()) {
            rollCamera(s.eye, a, 0.5f, 0.45f);
            midpoint(mid);
            setCameraPosAddSpeed(s.eye, mid);
            // The sweep sets the eye directly and does not use this speed; it is measured for
            // rayShot to carry on with. The old position has to be stored after the subtraction,
            // or the speed would come out as 0.
            for (int k = 0; k < 3; ++k) s.eyeSpeed[k] = s.eye[k] - last[k];
            setCameraPos(last, s.eye);
            const float zero3[3] = {0, 0, 0};
            setCameraPosBySpeed(o, zero3, s.lookSpeed, 1.0f / 8);
            position(ondrei(), s.look);
            setCameraPosAddSpeed(s.look, o);
            s.applyAndWait();
            a -= da;
        }
        dorak().posX += 700.0f;
        s.next();
    }
    rayShot(s, o, mid);  // 1120 .. 1340
    {  // 1472: close on Dorak, rolling slowly once the targets change
        float eyeTarget[3], lookTarget[3];
        setCameraPosMatrixSpeed(&dorak(), 1, D(18), s.eye, 1, D(20), eyeTarget, s.eyeSpeed, s.framesToCut());
        setCameraPosMatrixSpeed(&dorak(), 1, D(19), s.look, 1, D(21), lookTarget, s.lookSpeed, s.framesToCut());
        setUpper(-20.0f);
        float rate = 1.0f / 16;
        for (int k = 0; s.beforeCut(); ++k) {
            setCameraPosBySpeed(s.eye, eyeTarget, s.eyeSpeed, rate);
            setCameraPosBySpeed(s.look, lookTarget, s.lookSpeed, rate);
            // The goals change once, to points measured on Dorak as he stands then, and at an
            // eighth of the rate, so the eye pulls away slowly. The roll begins a frame later: in
            // a full 132 frames it runs for 89 and brings the tilt from -20 to -8.875.
            if (k == 42) {
                partPoint(dorak(), 1, D(22), eyeTarget);
                partPoint(dorak(), 1, D(23), lookTarget);
                rate = 1.0f / 128;
            }
            if (k > 42) upperRotation[0] += 0.125f;
            s.applyAndWait();
        }
        s.next();
    }
    {  // 1680: the fight and the falling logo in turn, then the white fade-out
        setUpper(0.0f);
        startTitleLogo(LOGO_BASE_FIGHT0);
        float end[3];
        setCameraPosMatrixSpeed(&dorak(), 1, D(24), s.eye, 1, D(26), end, s.eyeSpeed, s.framesToCut());
        setCameraPosMatrixSpeed(&dorak(), 1, D(25), s.look, 1, D(27), end, s.lookSpeed, s.framesToCut());
        // The fade starts FADE_FRAMES before the cut, so that the two end together.
        const int16_t fadeAt = int16_t(s.cutTime() - FADE_FRAMES);
        int counter = 0, flash = 0;
        while (s.beforeCut()) {
            // The count is raised as a span begins, so odd means fight and even means logo: the
            // first span sets 42 frames and flash 1, the second 24 and flash 2. Past the table
            // flash stays at 40, which is even, so the picture stays on the logo.
            if (counter <= 0) {
                counter = flashTimeTable[flash < FLASH_NUM ? flash : FLASH_NUM - 1];
                if (flash < FLASH_NUM) ++flash;
                const bool logo = (flash & 1) == 0;
                timeStop = logo ? 1 : 0;
                bgDispSw = logo ? 1 : 0;
            }
            if (flash & 1)
                s.apply(s.eye, s.look);
            else
                s.apply(C(8), C(9));
            // The fight's camera moves on behind the logo pictures too, so each return to the
            // fight shows it further along its path.
            setCameraPosAddSpeed(s.eye, s.eyeSpeed);
            setCameraPosAddSpeed(s.look, s.lookSpeed);
            --counter;
            if (demoTimer == fadeAt) goFadeOutW(FADE_FRAMES);
            subBreath();
        }
        s.next();
    }
    s.applyAndWait();
    NgrPerspective(fov, 1.3333334f, clip);
    effDefScaleFlag = 0;
}

// ---- Dorak's dark aura ---------------------------------------------------------------------

void doDorakShadow(void*) {
    using namespace thdemo2Camera;
    float A[8] = {10, 0, 15, 90, 720, 0, 10, 90};
    float B[8] = {360, -2, 20, 90, 1080, -2, 10, 90};
    static const uint8_t inner[16] = {0, 0, 0, 255, 0, 0, 0, 127, 0, 0, 0, 127, 0, 0, 0, 255};
    static const uint8_t outer[16] = {0, 0, 0, 127, 0, 0, 0, 63, 0, 0, 0, 63, 0, 0, 0, 127};
    static const float rotate[3] = {0, 0, 90}, scale[3] = {1, 1, 1};
    int alpha = 191;
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    const PL_DATA& pl = dorak();
    // Measured once: the aura stays where Dorak hovered and does not go with him when he leaves.
    float P[3], Q[3], M[3];
    cameraPartPosition(&pl, 14, P);
    cameraPartPosition(&pl, 17, Q);
    for (int k = 0; k < 3; ++k) M[k] = (P[k] + Q[k]) / 2.0f;
    const float y0 = pl.posY;
    const EFFECT_INFO* row = &commonEffectInfo[2];
    for (;;) {
        // Dorak back below where he started would drive the alpha up: the shape
        // never gets more opaque than fully.
        const int16_t shown = int16_t(alpha > 255 ? 255 : alpha);
        setEmissionPoly(2, row, A, P, rotate, scale, shown, 0, inner, 3);
        setEmissionPoly(2, row, A, Q, rotate, scale, shown, 0, inner, 3);
        setEmissionPoly(2, row, B, M, rotate, scale, shown, 0, outer, 3);
        if (pl.posY != y0) {
            // The whole rise since the start is added again every frame, so the growth and fading
            // speed up as he climbs. At 240 above the start d is 10: A[0] gains 60 and alpha loses
            // 10 per frame. A rise under 24 takes nothing off alpha, as int(d) is 0. The process
            // ends once alpha is below 0.
            const float d = (pl.posY - y0) / 24.0f;
            A[0] += 6 * d, A[4] += 12 * d, B[0] += 9 * d, B[4] += 15 * d;
            A[2] += 0.05f * d, A[6] += 0.1f * d, B[2] += 0.07f * d, B[6] += 0.15f * d;
            alpha -= int(d);
            if (alpha < 0) return;
        }
        TSNextProcess(1);
    }
}

// ---- the falling logo ----------------------------------------------------------------------

void logoPieceInit(LOGO_PIECE* p, int index, float startDepth) {
    p->delay = LOGO_PIECE_DELAY * index;
    for (int k = 0; k < 2; ++k) {
        // A draw of 16383 scales to 4 and gives -4, while 16384 scales to 5 and gives 4, so each
        // direction covers half of 0 to 32767.
        p->spin[k] = ksRand() * 10 / 32768 < 5 ? -4.0f : 4.0f;
        // Wound back by 125 steps of spin, so that after 125 steps the piece is level again. For
        // spin 4 it starts at -500; the first step gives -496, wrapped to -136, the second -132,
        // wrapped to 228.
        p->rot[k] = -125.0f * p->spin[k];
    }
    p->depth = startDepth;
}

// A piece waits out its delay, falls, and then rests: at or below the base it returns early and is
// not turned again.
void logoPieceStep(LOGO_PIECE* p, float base) {
    if (p->delay > 0) {
        --p->delay;
        return;
    }
    if (p->depth <= base) return;
    for (int k = 0; k < 2; ++k) {
        float& r = p->rot[k];
        r += p->spin[k];
        if (r < 0.0f)
            r += 360.0f;
        else if (r > 360.0f)
            r -= 360.0f;
    }
    p->depth -= LOGO_FALL_STEP;
    if (p->depth <= base) {
        // The last step may pass the base, so depth and both rotations are set exactly and the
        // piece comes to rest level.
        p->depth = base;
        p->rot[0] = p->rot[1] = 0.0f;
    }
}

void titleLogoAnimationTask(void* work) {
    const float base = float(*static_cast<const int32_t*>(work));
    const float startDepth = base + LOGO_FALL;
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    LOGO_PIECE piece[LOGO_PIECE_NUM];
    for (int i = 0; i < LOGO_PIECE_NUM; ++i) {
        LOGO_PIECE& p = piece[i];
        // Without the logo scene, or without a free item, the piece stays away.
        p.item = emCommon2.sceneId < 0 ? nullptr
                                       : EMBasicSet(&emCommon2, logoModelData[i], EM_OWN_XYZ | EM_CLASS_80 | EM_NO_SHADING);
        // Done even for a piece without an item, since the loop below steps all pieces and would
        // otherwise read unset fields.
        logoPieceInit(&p, i, startDepth);
        if (!p.item) continue;
        p.item->trans[0] = logoModelPosition[i] + 100.0f;
        p.item->trans[1] = 300.0f;
        for (float& s : p.item->scale) s = 0.5f;
        p.item->rot[2] = 0.0f;
    }
    for (;;) {
        for (LOGO_PIECE& p : piece) {
            logoPieceStep(&p, base);
            if (!p.item) continue;
            p.item->trans[2] = p.depth;
            p.item->rot[0] = p.rot[0];
            p.item->rot[1] = p.rot[1];
            // Each piece is put with an identity matrix, and the push and pop give back the matrix
            // that was current before.
            NgrPushMatrix();
            NgrLoadIdentity();
            EMCalcPut(p.item, EM_CLASS_80);
            NgrPopMatrix();
        }
        TSNextProcess(1);
    }
}

void* startTitleLogo(int32_t baseDepth) {
    void* work = TSCreateProcess2(PROC_FREE, titleLogoAnimationTask, 4096, 119, nullptr);
    // The task reads this value when it first runs, so it has to be written before the caller
    // yields. If no process could be created, null is returned and no logo falls; the first
    // fight's camera ignores that and carries on.
    if (work) *static_cast<int32_t*>(work) = baseDepth;
    return work;
}
