// The views that show one fighter alone: the victory shot (view 5) and the
// defeat shot (view 6) after a round, the episode clear's push-in on the loser
// (view 8) and orbit round the winner (view 39), and the story talk shot (view
// 38). The other fighter is kept out of the shot with the hide mark.
#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "runtime/di.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// One 4096th of a turn in degrees, 360 / 4096, so a rotation of 1024 gives 90.
constexpr float kWinDegPerUnit = 0.087890625f;
constexpr float kWinRadPerDeg = 0.01745328f;
constexpr float kShotFov = 33.4f;
constexpr float kFightFov = 63.0f;

void winSet3(float* v, float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// Changes just the hide bit, so the fighter's other status bits survive. Each view that hides a
// fighter has to call show before it ends, or the mark stays on into the next view.
void hide(PL_DATA* pl) { pl->status |= PL_ST_HIDDEN; }
void show(PL_DATA* pl) { pl->status &= ~uint32_t(PL_ST_HIDDEN); }

// Keeps a fighter number past the end of the tables from indexing outside them; such a fighter
// uses row 0.
int fighterIndex(const PL_DATA* pl) { return pl->fighter < FIGHTER_NUM ? pl->fighter : 0; }

// The path's look offset turned by the fighter's x, then y rotation.
void lookOffset(const PL_DATA* pl, const CAMERA_PATH* path, float* out) {
    const float look[3] = {float(path->lookOffset[0]), float(path->lookOffset[1]), float(path->lookOffset[2])};
    cameraTurnOffset(pl, look, out, false);
}

// The entry's path of the clear shot; the tables count episodes from 1 and the
// shot belongs to the episode before the current one. An episode outside the
// table (none before the first) takes the fighter's first victory path.
const CAMERA_PATH* clearPath(const PL_DATA* pl) {
    // Episode 2 reads row 0 and episode 3 row 1, while episode 1 gives -1 and takes the fallback,
    // as does a row without a path.
    const int e = int(episode) - 2;
    if (e < 0 || e >= STORY_EPISODE_NUM) return winDemoCamera1[fighterIndex(pl)][5];
    const CAMERA_PATH* p = playerClearData[fighterIndex(pl)][e].pathSide0;
    return p ? p : winDemoCamera1[fighterIndex(pl)][5];
}

// The start value is where the path parameter begins: 0 for the victory shot, 30 for the defeat
// shot, which therefore joins its path part-way.
void shotEntry(int32_t start) {
    winSet3(cameraPosition, 0, 0, 0);
    winSet3(targetPosition, 0, 0, 0);
    count = start;
    fov = kShotFov;
    cameraPerspective(fov);
}

}  // namespace

// ---- view 5: the victory shot ----------------------------------------------------------------

void init5Sub() { shotEntry(0); }

// Runs along the path until count reaches its end, then leaves the eye where the last path frame
// put it and goes on stepping frames until another view is asked for.
void view5Sub() {
    PL_DATA* p = cameraTarget();
    PL_DATA* o = cameraOpponent(p);
    hide(o);
    // A flag outside the table falls back to kind 0. Kind 5 is the clear shot, whose path depends
    // on the episode as well as the fighter.
    const int kind = cameraStoryFlag >= 0 && cameraStoryFlag < WIN_CAMERA_KINDS ? cameraStoryFlag : 0;
    const CAMERA_PATH* path = kind == 5 ? clearPath(p) : winDemoCamera1[fighterIndex(p)][kind];
    float look[3], previous[3] = {0, 0, 0};
    lookOffset(p, path, look);
    const int32_t end = cameraPathEnd(path);
    const uint32_t skip = PAD_START | PAD_WOLF_START;
    do {
        if (count < end) {
            const uint32_t pad = p->side ? p2Ctrl : p1Ctrl;
            // The skip works in the clear shot alone. It jumps to the end of the path, and
            // playersView still runs once below, so the closing frame is shown.
            if (kind == 5 && (pad & skip))
                count = end;
            else
                count += path->speed;
            playersView(p, path, count, previous, look);
        }
        subBreath();
    } while (viewNumber == viewNumOld);
    show(o);
    cameraReturnFlag = 1;
}

// ---- view 6: the defeat shot -----------------------------------------------------------------

void init6Sub() { shotEntry(30); }

void view6Sub() {
    PL_DATA* p = cameraTarget();
    PL_DATA* o = cameraOpponent(p);
    hide(o);
    const int kind = cameraStoryFlag >= 0 && cameraStoryFlag < LOSE_CAMERA_KINDS ? cameraStoryFlag : 0;
    const CAMERA_PATH* path = loseDemoCamera1[fighterIndex(p)][kind];
    // Read once on entry: the up direction keeps the tilt the fighter had then, even if the
    // fighter turns during the shot.
    upperRotation[0] = float(p->rotX) * kWinDegPerUnit;
    upperRotation[1] = float(p->rotY) * kWinDegPerUnit;
    upperRotation[2] = float(p->rotZ) * kWinDegPerUnit;
    float look[3], previous[3] = {0, 0, 0}, step[3] = {0, 0, 0};
    lookOffset(p, path, look);
    const int32_t end = cameraPathEnd(path);
    do {
        if (count < end) {
            count += path->speed;
            playersView(p, path, count, previous, look);
            // Remembered on each path frame so that the coasting below starts from the path's last
            // movement; the sign is flipped because the step gets added to the eye.
            for (int k = 0; k < 3; ++k) step[k] = -previous[k];
        } else {
            // The eye coasts on, each frame by half of its last step.
            for (int k = 0; k < 3; ++k) {
                // The step is added before it is halved, so a last step of 8 moves the eye by 8,
                // 4, 2 and so on, approaching 16 in total.
                cameraPosition[k] += step[k];
                step[k] /= 2.0f;
            }
            // The last path step may have carried count past the end; this settles it exactly
            // there.
            count = end;
            cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
        }
        subBreath();
    } while (viewNumber == viewNumOld);
    show(o);
    cameraReturnFlag = 1;
}

// ---- view 8: the episode clear's push-in on the loser --------------------------------------

void init8Sub() {
    // The look-at point turns slowly toward the loser: with a gap of 400, a rate of 40 closes 10
    // in the first frame.
    centerRate = 40.0f;
    cameraRateXY = 40.0f;
    cameraRateZnear = cameraRateZfar = 10.0f;
    winSet3(upperRotation, 0, 0, 0);
    fov = kFightFov;
    cameraPerspective(fov);
    centerSpeed = cameraSpeed = 0.0f;
}

void view8Sub() {
    PL_DATA* p = cameraTarget();
    PL_DATA* w = cameraOpponent(p);
    // Taken once, so the look-at point eases to where the loser was on entry and does not follow
    // later movement.
    winSet3(centerPosTarget, p->posX, p->posY, p->posZ);
    hide(w);
    // The push adds to the target, so it has to start from the current eye or the picture would
    // jump.
    for (int k = 0; k < 3; ++k) cameraPosTarget[k] = cameraPosition[k];
    // Larger than the limit, so the first frame pushes in before any distance has been measured.
    float d = 99999.0f;
    do {
        if (d > 500.0f) {
            float v[3] = {0, 0, 0};
            const float dx = centerPosition[0] - cameraPosition[0], dy = centerPosition[1] - cameraPosition[1],
                        dz = centerPosition[2] - cameraPosition[2];
            const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
            // With the eye exactly on the look-at point there is no direction; v stays zero and
            // the division by zero is avoided.
            if (len > 0.0f) winSet3(v, dx / len, dy / len, dz / len);
            for (int k = 0; k < 3; ++k) {
                // Two units a frame along the line of sight. Writing the eye together with its
                // target leaves the easing step no gap to close, so only the look-at point eases.
                cameraPosTarget[k] += 2.0f * v[k];
                cameraPosition[k] = cameraPosTarget[k];
            }
        }
        traceCamera2();
        subBreath();
        // Measured after the easing and without depth, unlike the push direction, which uses all
        // three axes. If the look-at point drifts beyond 500 again, the push resumes.
        const float dx = centerPosition[0] - cameraPosition[0], dy = centerPosition[1] - cameraPosition[1];
        d = std::sqrt(dx * dx + dy * dy);
    } while (viewNumber == viewNumOld);
    show(w);
}

// ---- view 39: the episode clear's orbit round the winner -------------------------------------

void init39Sub() {}

// Here the target fighter is the one hidden and its opponent is orbited. Eye and look-at point are
// written directly each frame, without easing, so the shot stays locked to the winner even if it
// moves.
void view39Sub() {
    PL_DATA* p = cameraTarget();
    PL_DATA* w = cameraOpponent(p);
    hide(p);
    int32_t angle = 0;
    do {
        const float look[3] = {w->posX, w->posY, w->posZ};
        // Three units are about 0.26 degrees, so a full orbit takes about 1365 frames; the mask
        // wraps the angle at 4096.
        angle = (angle + 3) & 4095;
        const float a = (180.0f - float(angle) * kWinDegPerUnit) * kWinRadPerDeg;
        float m[16];
        // The library's matrix stack is used as a calculator for the tilted orbit point; push and
        // pop must stay paired so the current matrix is left as it was.
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrRotateXf(30.0f);
        NgrTranslatef(std::cos(a) * 1500.0f, 0.0f, std::sin(a) * 1500.0f);
        NgrGetMatrixf(m);
        NgrPopMatrix();
        for (int k = 0; k < 3; ++k) {
            centerPosition[k] = look[k];
            // Elements 12 to 14 hold the translation, which is the eye's offset from the winner.
            cameraPosition[k] = look[k] + m[12 + k];
        }
        cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
        subBreath();
    } while (viewNumber == viewNumOld);
    show(p);
}

// ---- view 38: the story talk shot -----------------------------------------------------------

void init38Sub() {
    centerRate = 8.0f;
    cameraRateXY = 8.0f;
    cameraRateZnear = 6.0f;
    cameraRateZfar = 4.0f;
}

// Cuts to a still frame whenever the speaker changes, then puts back the eye and look-at point
// found on entry. The loop does not test viewNumber: it ends on storyDemoTime, and the fight view
// then replaces whatever view was requested meanwhile.
void view38Sub() {
    float savedEye[3], savedLook[3];
    for (int k = 0; k < 3; ++k) {
        savedEye[k] = cameraPosition[k];
        savedLook[k] = centerPosition[k];
    }
    // Matches no speaker number, so the first valid speaker counts as a change and gets framed.
    int last = -1;
    bool framed = false;
    PL_DATA* p = nullptr;
    for (int counter = 0;; ++counter) {
        // A number above 1 names no fighter and keeps the current framing, but it is still stored
        // in last, so the same speaker coming back is framed afresh.
        if (int(talkPlID) != last && talkPlID <= 1) {
            p = talkPlID ? &pl2data : &pl1data;
            PL_DATA* o = cameraOpponent(p);
            const int e = episode >= 1 && episode <= STORY_EPISODE_NUM ? episode - 1 : 0;
            // The two tables are indexed differently: with controller 0 by the speaker's own
            // fighter, otherwise by the opponent's.
            const STORY_CAMERA_ENTRY& entry =
                p->controller == 0 ? playerStartData[fighterIndex(p)][e] : enemyStartData[fighterIndex(o)][e];
            const CAMERA_PATH* path = p->side ? entry.pathSide1 : entry.pathSide0;
            // The speaker may carry the hide mark from the previous cut, when the other fighter
            // was talking.
            show(p);
            hide(o);
            if (!framed) {
                framed = true;
                fov = kShotFov;
                cameraPerspective(fov);
            }
            if (path) {
                float look[3], eye[3];
                // Only the path's first point is used, as a fixed eye offset turned with the
                // fighter; the shot does not travel along the path.
                const float first[3] = {float(path->points.point[0][0]), float(path->points.point[0][1]),
                                        float(path->points.point[0][2])};
                lookOffset(p, path, look);
                cameraTurnOffset(p, first, eye, false);
                const float pos[3] = {p->posX, p->posY, p->posZ};
                for (int k = 0; k < 3; ++k) {
                    centerPosition[k] = pos[k] + look[k];
                    cameraPosition[k] = pos[k] + eye[k];
                }
                upperRotation[0] = float(p->rotX) * kWinDegPerUnit;
                upperRotation[1] = float(p->rotY) * kWinDegPerUnit;
                upperRotation[2] = float(p->rotZ) * kWinDegPerUnit;
                cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
            }
        }
        last = int(talkPlID);
        subBreath();
        // Tested after the frame step, so the shot lasts at least 11 frames even when the time is
        // already zero on entry.
        if (storyDemoTime == 0 && counter + 1 > 10) break;
    }
    for (int k = 0; k < 3; ++k) {
        // Position and target are restored together, so no gap is left over from the talk shot for
        // the easing to close.
        cameraPosition[k] = cameraPosTarget[k] = savedEye[k];
        centerPosition[k] = centerPosTarget[k] = savedLook[k];
    }
    // Stays null if no valid speaker ever came up, and then nobody was hidden. Otherwise both
    // marks are cleared, whichever fighter spoke last.
    if (p) {
        show(p);
        show(cameraOpponent(p));
    }
    winSet3(upperRotation, 0, 0, 0);
    fov = kFightFov;
    cameraPerspective(fov);
    viewNumber = stgViewNum;
    cameraChangeFlag = 1;
    cameraReturnFlag = 1;
}
