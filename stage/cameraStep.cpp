// The scripted step cameras (views 13, 18, 24, 26, 27, 28, 29 and 31): the
// scripts, the block choice and the routine that plays a script step by step.
#include "stage/cameraStep.h"

#include <cmath>

#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// One full turn is 4096 units, so the factor is 360 / 4096; a rotation of 1024 units becomes 90
// degrees.
constexpr float kStepDegPerUnit = 0.087890625f;  // degrees per 4096th of a turn
// The distance from the arena's vertical centre line the wall flags keep to.
constexpr float kWallReach = 3000.0f;

// The step's frame counter of the count test.
int32_t stepCounter = 0;

}  // namespace

// ---- the end tests ------------------------------------------------------------------------

int view28Func0() { return 0; }

int view28Func1() { return 1; }

// An end test takes no arguments, so the opponent is looked up afresh at each call. While there is
// no hit it returns without yielding, and the step keeps its pace of one frame a pass.
int view28Func2() {
    const PL_DATA* opp = cameraOpponent(cameraTarget());
    if (!(opp->status & PL_ST_HIT)) return 0;
    // Two frames pass before the next step.
    subBreath();
    // The waiting happens inside the test, so stepFrame does not run for these two frames. The
    // view may change meanwhile, which is why view28Sub compares the view number after the test
    // and not before it.
    subBreath();
    return 1;
}

int view28Func3() {
    // The signal is cleared when it is seen, so one signal ends one step; left set, it would also
    // end the next step that waits for it.
    if (!cameraControlFlag) return 0;
    cameraControlFlag = 0;
    return 1;
}

// view28Sub loads the counter from stepFrames when a step starts. The decrement comes before the
// comparison: a count of 5 gives 4, 3, 2, 1, 0, -1, so the sixth call ends the step.
int view28Func4() { return --stepCounter < 0 ? 1 : 0; }

// ---- the scripts --------------------------------------------------------------------------

namespace {

// The values follow the member order of CAM_DATA. Both model parts are fixed at 4 and the look
// offset at zero, so a script's look-at point is its anchor itself; only the eye gets an offset.
#define KS_STEP(flags, rc, rxy, rnear, rfar, eye, look, end, frames, ex, ey, ez) \
    {flags, rc, rxy, rnear, rfar, eye, look, 4, 4, end, frames, {ex, ey, ez}, {0.0f, 0.0f, 0.0f}, {0, 0}}

// The scripts below use these three combinations or 0, so their steps neither pull points in to
// the wall reach nor ask for a cut at the end, and mirroring stays allowed.
constexpr uint32_t E = CAM_STEP_EASE;
constexpr uint32_t RE = CAM_STEP_ROLL | CAM_STEP_EASE;
constexpr uint32_t ROLL = CAM_STEP_ROLL;

// Blocks 0 and 1 set the eye off from the opponent, 2 and 3 from the featured fighter. When the
// hit lands, y and z of the offset halve (400 to 200) while x stays, and the rates change with the
// step.
const CAM_DATA ravo0[] = {KS_STEP(E, 10, 10, 10, 10, 1, 2, view28Func2, 0, -400, 400, 400),
                          KS_STEP(E, 3, 3, 3, 3, 1, 2, view28Func0, 0, -400, 200, 200)};
const CAM_DATA ravo1[] = {KS_STEP(E, 10, 10, 10, 10, 1, 2, view28Func2, 0, -400, -400, 400),
                          KS_STEP(E, 3, 3, 3, 3, 1, 2, view28Func0, 0, -400, -200, 200)};
const CAM_DATA ravo2[] = {KS_STEP(E, 10, 10, 10, 10, 0, 1, view28Func2, 0, 400, 400, 400),
                          KS_STEP(E, 4, 4, 4, 4, 0, 2, view28Func0, 0, 400, 200, 200)};
const CAM_DATA ravo3[] = {KS_STEP(E, 10, 10, 10, 10, 0, 1, view28Func2, 0, 400, 400, -400),
                          KS_STEP(E, 4, 4, 4, 4, 0, 2, view28Func0, 0, 400, 200, -200)};

// With no flags the camera is put on its targets each frame instead of easing, and the single step
// holds until the view changes.
const CAM_DATA solen0[] = {KS_STEP(0, 10, 10, 15, 15, 1, 2, view28Func0, 0, -500, 300, 300)};
const CAM_DATA solen1[] = {KS_STEP(0, 10, 10, 15, 15, 1, 2, view28Func0, 0, -500, 300, -300)};
const CAM_DATA solen2[] = {KS_STEP(0, 10, 10, 15, 15, 0, 2, view28Func0, 0, 500, 300, 300)};
const CAM_DATA solen3[] = {KS_STEP(0, 10, 10, 15, 15, 0, 2, view28Func0, 0, 500, 300, -300)};

// The same shots as ravo0 to ravo3; only the second step of the first two blocks differs, with
// rates of 4 instead of 3.
const CAM_DATA dorak0[] = {KS_STEP(E, 10, 10, 10, 10, 1, 2, view28Func2, 0, -400, 400, 400),
                           KS_STEP(E, 4, 4, 4, 4, 1, 2, view28Func0, 0, -400, 200, 200)};
const CAM_DATA dorak1[] = {KS_STEP(E, 10, 10, 10, 10, 1, 2, view28Func2, 0, -400, -400, 400),
                           KS_STEP(E, 4, 4, 4, 4, 1, 2, view28Func0, 0, -400, -200, 200)};
const CAM_DATA dorak2[] = {KS_STEP(E, 10, 10, 10, 10, 0, 1, view28Func2, 0, 400, 400, 400),
                           KS_STEP(E, 4, 4, 4, 4, 0, 2, view28Func0, 0, 400, 200, 200)};
const CAM_DATA dorak3[] = {KS_STEP(E, 10, 10, 10, 10, 0, 1, view28Func2, 0, 400, 400, -400),
                           KS_STEP(E, 4, 4, 4, 4, 0, 2, view28Func0, 0, 400, 200, -200)};

// In the first two blocks the step after the hit drops the ease flag, so the camera jumps to the
// new offset; the other two go on easing, at rates of 10. Both steps follow the fighter's
// rotation.
const CAM_DATA execution0[] = {KS_STEP(RE, 15, 15, 15, 15, 1, 2, view28Func2, 0, -600, 100, 100),
                               KS_STEP(ROLL, 15, 15, 15, 15, 1, 2, view28Func0, 0, -500, 150, 150)};
const CAM_DATA execution1[] = {KS_STEP(RE, 15, 15, 15, 15, 1, 2, view28Func2, 0, -600, 100, -100),
                               KS_STEP(ROLL, 15, 15, 15, 15, 1, 2, view28Func0, 0, -500, 150, -150)};
const CAM_DATA execution2[] = {KS_STEP(RE, 15, 15, 15, 15, 0, 2, view28Func2, 0, 600, 100, 100),
                               KS_STEP(RE, 10, 10, 10, 10, 0, 2, view28Func0, 0, 400, 100, 100)};
const CAM_DATA execution3[] = {KS_STEP(RE, 15, 15, 15, 15, 0, 2, view28Func2, 0, 600, 100, -100),
                               KS_STEP(RE, 10, 10, 10, 10, 0, 2, view28Func0, 0, 400, 100, -100)};

// The first step waits for the moves' signal, the second for the hit. The third keeps the eye
// target where the second left it, so its eye offset is not read, while the look-at point goes on
// following the opponent.
const CAM_DATA mirrors0[] = {KS_STEP(RE, 15, 15, 15, 15, 0, 2, view28Func3, 0, 700, 0, 300),
                             KS_STEP(E, 10, 10, 10, 10, 1, 1, view28Func2, 0, 700, 300, 300),
                             KS_STEP(E, 10, 10, 15, 15, 3, 1, view28Func0, 0, 700, 300, 300)};
const CAM_DATA mirrors1[] = {KS_STEP(RE, 15, 15, 15, 15, 0, 2, view28Func3, 0, 700, 0, -300),
                             KS_STEP(E, 10, 10, 10, 10, 1, 1, view28Func2, 0, 700, 300, -300),
                             KS_STEP(E, 10, 10, 15, 15, 3, 1, view28Func0, 0, 700, 300, -300)};

// The first step lasts six frames (count 5), the second until the hit. The last keeps the eye
// target and has no ease flag, so the eye is set straight onto that kept target while the look-at
// point follows the midpoint.
const CAM_DATA splash0[] = {KS_STEP(RE, 10, 10, 15, 15, 1, 2, view28Func4, 5, -600, 300, 600),
                            KS_STEP(E, 10, 10, 15, 15, 1, 2, view28Func2, 0, -300, 150, 300),
                            KS_STEP(0, 10, 10, 15, 15, 3, 2, view28Func0, 0, -400, 400, 400)};
const CAM_DATA splash1[] = {KS_STEP(RE, 10, 10, 15, 15, 1, 2, view28Func4, 5, -600, -300, 600),
                            KS_STEP(E, 10, 10, 15, 15, 1, 2, view28Func2, 0, -300, -150, 300),
                            KS_STEP(0, 10, 10, 15, 15, 3, 2, view28Func0, 0, -400, -400, 400)};
const CAM_DATA splash2[] = {KS_STEP(E, 10, 10, 15, 15, 0, 1, view28Func2, 0, 400, 400, 400),
                            KS_STEP(E, 10, 10, 15, 15, 0, 1, view28Func2, 0, 400, 400, 400),
                            KS_STEP(E, 10, 10, 15, 15, 3, 2, view28Func0, 0, 400, 400, 400)};
const CAM_DATA splash3[] = {KS_STEP(E, 10, 10, 15, 15, 0, 1, view28Func2, 0, 400, 400, 400),
                            KS_STEP(E, 10, 10, 15, 15, 0, 1, view28Func2, 0, 400, 400, -400),
                            KS_STEP(E, 10, 10, 15, 15, 3, 2, view28Func0, 0, 400, 400, -400)};

// Here all four blocks look at the midpoint from the start, where ravo2 and ravo3 look at the
// opponent until the hit.
const CAM_DATA ylvane0[] = {KS_STEP(E, 10, 10, 10, 10, 1, 2, view28Func2, 0, -400, 400, 400),
                            KS_STEP(E, 2, 2, 2, 2, 1, 2, view28Func0, 0, -400, 200, 200)};
const CAM_DATA ylvane1[] = {KS_STEP(E, 10, 10, 10, 10, 1, 2, view28Func2, 0, -400, -400, 400),
                            KS_STEP(E, 2, 2, 2, 2, 1, 2, view28Func0, 0, -400, -200, 200)};
const CAM_DATA ylvane2[] = {KS_STEP(E, 10, 10, 10, 10, 0, 2, view28Func2, 0, 400, 400, 400),
                            KS_STEP(E, 2, 2, 2, 2, 0, 2, view28Func0, 0, 400, 200, 200)};
const CAM_DATA ylvane3[] = {KS_STEP(E, 10, 10, 10, 10, 0, 2, view28Func2, 0, 400, 400, -400),
                            KS_STEP(E, 2, 2, 2, 2, 0, 2, view28Func0, 0, 400, 200, -200)};

// One step, eye from the featured fighter and look-at point on the opponent; its test never
// passes, so it ends only with the view.
const CAM_DATA kekkaiBreak[] = {KS_STEP(E, 10, 10, 15, 15, 0, 1, view28Func0, 0, -400, 400, 400)};

#undef KS_STEP

// The step count is taken from the array's own size, so adding or removing a step in a script
// keeps the count right. view28Sub relies on it to stay inside the array.
template <int N>
constexpr CAM_BLOCK block(const CAM_DATA (&steps)[N]) {
    return {steps, N};
}

}  // namespace

// The order within a table matters: bySector counts on blocks 0 and 1 standing on the opponent and
// 2 and 3 on the thrower.
const CAM_BLOCK camRavoThrowTable[4] = {block(ravo0), block(ravo1), block(ravo2), block(ravo3)};
const CAM_BLOCK camSolenThrowTable[4] = {block(solen0), block(solen1), block(solen2), block(solen3)};
const CAM_BLOCK camDorakThrowTable[4] = {block(dorak0), block(dorak1), block(dorak2), block(dorak3)};
// Keeps the same order, opponent blocks first, because the choice for view 18 also picks a pair by
// facing.
const CAM_BLOCK camDorakExecutionTable2[4] = {block(execution0), block(execution1), block(execution2),
                                              block(execution3)};
// This table has two entries, so it may be indexed with random2 but not with random4.
const CAM_BLOCK camIkarumiMirrorsTable1[2] = {block(mirrors0), block(mirrors1)};
const CAM_BLOCK camFenroSplashTable[4] = {block(splash0), block(splash1), block(splash2), block(splash3)};
const CAM_BLOCK camYlvaneThrowTable[4] = {block(ylvane0), block(ylvane1), block(ylvane2), block(ylvane3)};
const CAM_BLOCK camKekkaiBreakTable[4] = {block(kekkaiBreak), block(kekkaiBreak), block(kekkaiBreak),
                                          block(kekkaiBreak)};

// ---- the choice of a script ---------------------------------------------------------------

namespace {

// A random block 0..3 and 0..1: the top bits of the game's 15-bit random number.
int random4() { return ksRand() >> 13; }
// A draw of 20000 gives 20000 >> 14 = 1 here and 20000 >> 13 = 2 in random4.
int random2() { return ksRand() >> 14; }

// The facing's eighth of a turn, the first centred on 0.
int sectorOf(uint16_t facing) { return ((facing + 256) & 4095) >> 9; }

// A throw seen from the side the thrower faces: either side when it faces along
// the x axis, blocks 2 and 3 (on the thrower) or 0 and 1 (on the opponent) as it
// turns one way or the other.
int bySector(int s) {
    // Sector 0 covers facings 3840 to 4095 and 0 to 255, sector 4 covers 1792 to 2303.
    if (s == 0 || s == 4) return random4();
    // A facing of 1024 is sector 2 and gives block 2 or 3; a facing of 3072 is sector 6 and gives
    // block 0 or 1.
    return s < 4 ? 2 + random2() : random2();
}

}  // namespace

// Each choice draws one random number, except the wall view, which draws none. The result points
// into the constant tables, so the caller may hold it for the whole script.
const CAM_BLOCK* chooseCameraScript(int32_t view, uint16_t facing) {
    const int s = sectorOf(facing);
    switch (view) {
    case 13:
        return &camYlvaneThrowTable[bySector(s)];
    case 18:
        // Unlike bySector, sectors 0 and 4 are not left to chance between the two pairs: a facing
        // of 0 gives block 2 or 3.
        return &camDorakExecutionTable2[s <= 4 ? 2 + random2() : random2()];
    case 24:
        return &camFenroSplashTable[random2()];
    case 27:
        return &camRavoThrowTable[bySector(s)];
    case 29:
        return &camSolenThrowTable[random4()];
    case 31:
        return &camIkarumiMirrorsTable1[random2()];
    // The four entries of this table are the same block, so there is nothing to draw.
    case CAM_VIEW_WALL_KO:
        return &camKekkaiBreakTable[0];
    default:
        // A view number without a case of its own ends up here.
        return &camDorakThrowTable[random4()];
    }
}

// ---- playing a script ---------------------------------------------------------------------

namespace {

void stepCopy3(float* to, const float* from) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }

// The point an anchor follows this frame; false for the kinds with no anchor.
bool anchorPoint(int16_t kind, int16_t part, const PL_DATA* p, const PL_DATA* o, float* out) {
    // eyeTarget deals with the part and flat kinds before it calls this, so those cases serve the
    // look-at point, which takes the part's position without applying its matrix to the offset.
    switch (kind) {
    case CAM_ANCHOR_PLAYER:
    case CAM_ANCHOR_PLAYER_PART:
    case CAM_ANCHOR_PLAYER_FLAT:
        cameraPartPosition(p, part, out);
        return true;
    case CAM_ANCHOR_ENEMY:
    case CAM_ANCHOR_ENEMY_PART:
        cameraPartPosition(o, part, out);
        return true;
    case CAM_ANCHOR_CENTER:
        // Needs this frame's midpoint, which stepFrame computes before it asks for an anchor.
        stepCopy3(out, targetPosition);
        return true;
    default:
        // The callers do not check the result, so the point is given a defined value here too.
        out[0] = out[1] = out[2] = 0.0f;
        return false;
    }
}

// `offset` turned by the featured fighter's three rotations.
void turnByFighter(const PL_DATA* p, const float* offset, float* out) { cameraTurnOffset(p, offset, out, true); }

// `offset` turned about z by (360 - the fighter's facing in degrees).
void turnByFacing(const PL_DATA* pl, const float* offset, float* out) {
    // A facing of 1024 units is 90 degrees and gives a turn of 270.
    cameraTurn(offset, 0.0f, 0.0f, 360.0f - float(pl->rotY) * kStepDegPerUnit, out);
}

// The eye target of a step's frame; `mirrored` turns the offset to (x, -y, -z)
// for the rest of the step once the eye would stand behind the fight plane.
void eyeTarget(const CAM_DATA* s, const PL_DATA* p, const PL_DATA* o, bool& mirrored) {
    const int16_t kind = s->eyeAnchor;
    float at[3], d[3];
    switch (kind) {
    case CAM_ANCHOR_KEEP:
    case CAM_ANCHOR_END:
        // The target is left alone, so an easing step goes on toward the last one and a cutting
        // step stays on it.
        return;
    case CAM_ANCHOR_PLAYER_PART:
        // The part and flat kinds return before the mirror test, so their offsets are used as
        // written whatever side the eye lands on.
        cameraPartPoint(p, s->eyePart, s->eyeOffset, cameraPosTarget);
        return;
    case CAM_ANCHOR_ENEMY_PART:
        cameraPartPoint(o, s->eyePart, s->eyeOffset, cameraPosTarget);
        return;
    case CAM_ANCHOR_PLAYER_FLAT:
        turnByFacing(p, s->eyeOffset, d);
        cameraPosTarget[0] = p->posX + d[0], cameraPosTarget[1] = p->posY + d[1], cameraPosTarget[2] = p->posZ + d[2];
        return;
    case CAM_ANCHOR_ENEMY_FLAT:
        // Turned by the opponent's own facing, while the plain opponent anchor below is turned by
        // the featured fighter's rotations.
        turnByFacing(o, s->eyeOffset, d);
        cameraPosTarget[0] = o->posX + d[0], cameraPosTarget[1] = o->posY + d[1], cameraPosTarget[2] = o->posZ + d[2];
        return;
    default:
        break;
    }
    anchorPoint(kind, s->eyePart, p, o, at);
    // The range test relies on the player, enemy and centre kinds being numbered 0 to 2 in a row.
    const bool mirrorable = kind >= CAM_ANCHOR_PLAYER && kind <= CAM_ANCHOR_CENTER && !(s->stepFlags & CAM_STEP_NO_MIRROR);
    // The second pass runs only when the first has just switched to the mirrored offset. If
    // turning leaves the offset as it is and the anchor is at z 0, (-400, 400, 400) lands at z
    // 400, so the second pass places the eye with (-400, -400, -400).
    for (int pass = 0; pass < 2; ++pass) {
        const float offset[3] = {s->eyeOffset[0], mirrored ? -s->eyeOffset[1] : s->eyeOffset[1],
                                 mirrored ? -s->eyeOffset[2] : s->eyeOffset[2]};
        // The featured fighter's rotations turn the offset even when the anchor is the opponent or
        // the midpoint.
        turnByFighter(p, offset, d);
        for (int k = 0; k < 3; ++k) cameraPosTarget[k] = at[k] + d[k];
        // Behind the fight plane (z > 0) the step turns to the mirrored offset.
        if (mirrored || !mirrorable || cameraPosTarget[2] <= 0.0f) break;
        // The caller keeps this flag across the frames of the step, so the eye does not flip back
        // and forth when it hovers near the plane.
        mirrored = true;
    }
}

// x and y of `v` pulled in to `reach` from the arena's vertical centre line along
// the heading of `from`, when `from` stands further out.
void keepWithin(float* v, const float* from, float reach) {
    const float d = std::sqrt(from[0] * from[0] + from[1] * from[1]);
    // Returning here also keeps the division below away from a zero distance, as the reach is
    // positive.
    if (!(d > reach)) return;
    // With from at (3000, 4000) the distance is 5000, and a reach of 3000 puts v at (1800, 2400).
    // The former x and y of v do not count, and z is untouched.
    v[0] = from[0] / d * reach;
    v[1] = from[1] / d * reach;
}

void stepFrame(const CAM_DATA* s, const PL_DATA* p, const PL_DATA* o, bool& mirrored) {
    // Without the flag the rotation is not written here, so a step that follows a rolling one
    // starts with the tilt that one left.
    if (s->stepFlags & CAM_STEP_ROLL) {
        upperRotation[0] = float(p->rotX) * kStepDegPerUnit;
        upperRotation[1] = float(p->rotY) * kStepDegPerUnit;
        upperRotation[2] = float(p->rotZ) * kStepDegPerUnit;
    }
    // Comes first because the midpoint anchor and the look-at wall limit below both read
    // targetPosition.
    calcCenterPoint(p, o, targetPosition);
    eyeTarget(s, p, o, mirrored);
    // The distance tested is that of the eye's present position, not of the new target, so this
    // must run before the eye is moved.
    if (s->stepFlags & CAM_STEP_EYE_WALL) keepWithin(cameraPosTarget, cameraPosition, kWallReach);
    if (s->centerAnchor != CAM_ANCHOR_KEEP && s->centerAnchor != CAM_ANCHOR_END) {
        float at[3], d[3];
        anchorPoint(s->centerAnchor, s->centerPart, p, o, at);
        turnByFighter(p, s->centerOffset, d);
        for (int k = 0; k < 3; ++k) centerPosTarget[k] = at[k] + d[k];
    }
    if (s->stepFlags & CAM_STEP_LOOK_WALL) keepWithin(centerPosTarget, targetPosition, kWallReach);
    if (s->stepFlags & CAM_STEP_EASE) {
        traceCamera2();
    } else {
        // The current points are moved along with the targets, so a later easing step starts from
        // where the cut put the camera.
        stepCopy3(cameraPosition, cameraPosTarget);
        stepCopy3(centerPosition, centerPosTarget);
        cameraPositionSet(stageData, stageNumber, cameraPosTarget, centerPosTarget, upperRotation);
    }
}

}  // namespace

// Nothing is prepared at entry, since view28Sub loads the rates and targets itself.
void init28Sub() {}

// Runs for the life of the view, giving up control once a frame through subBreath, and returns
// when the view changes or an end step has had its frame.
void view28Sub() {
    PL_DATA* p = cameraTarget();
    const PL_DATA* o = cameraOpponent(p);
    // The view this script was asked for: a change seen by any of the frame steps
    // (the hit test takes three) ends it.
    const int32_t view = viewNumber;
    centerRate = 10.0f;
    cameraRateXY = 10.0f;
    cameraRateZnear = 15.0f;
    cameraRateZfar = 15.0f;
    calcCenterPoint(p, o, targetPosition);
    // The block is chosen once from the facing at entry; turning later in the move does not switch
    // scripts.
    const CAM_BLOCK* block = chooseCameraScript(view, p->rotY);

    // The loop has no bound of its own: a step is left only if another follows it in the block,
    // which keeps the index in range.
    for (int32_t i = 0;;) {
        const CAM_DATA* s = &block->step[i];
        centerRate = s->centerRate;
        cameraRateXY = s->cameraRateXY;
        cameraRateZnear = s->cameraRateZnear;
        cameraRateZfar = s->cameraRateZfar;
        // Set before the first frame of the step, as view28Func4 counts down from it.
        stepCounter = s->stepFrames;
        // Each step starts with its offset as written; a flip in the step before does not carry
        // over.
        bool mirrored = false;
        const bool last = s->eyeAnchor == CAM_ANCHOR_END || s->centerAnchor == CAM_ANCHOR_END;
        if (last) {
            // The fight view is requested before the frame is drawn, and the step still gets that
            // one frame before the return below.
            viewNumber = stgViewNum;
            cameraChangeFlag = 1;
        }
        bool next = false;
        while (!next) {
            stepFrame(s, p, o, mirrored);
            subBreath();
            // The last block step holds whatever its test says.
            if (!last && s->endTest && s->endTest() && i + 1 < block->count) next = true;
            // Checked even when the end test has passed, so a view change during the test's own
            // waiting ends the script before another step starts.
            if (last || viewNumber != view || viewNumber != viewNumOld) {
                // Clears the tilt of a rolling step so that it does not carry into the next view.
                upperRotation[0] = upperRotation[1] = upperRotation[2] = 0.0f;
                // Only the flags of the step running at the end count, not those of earlier steps.
                if (s->stepFlags & CAM_STEP_CUT_OUT) cameraReturnFlag = 1;
                return;
            }
        }
        ++i;
    }
}
