// Camera paths: the curve evaluators and the frame step that flies a path
// round a fighter. The records and shot tables are in cameraData.cpp.
#include "stage/cameraPath.h"

#include "VXLlib/NgrPrjGroup.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/world.h"

namespace {

// Angles count 4096 units to a full turn, so one unit is 360 / 4096 degrees.
constexpr float kPathDegPerUnit = 0.087890625f;

// The segment t starts in, within 0..n-1 (a negative parameter counts back).
int32_t segment(int32_t t, int32_t n) {
    // The shift rounds down, so t = -1 with four points gives -1 here and wraps to segment 3,
    // while its fraction t & 4095 is 4095, the very end of that segment. n must be above zero.
    const int32_t i = (t >> 12) % n;
    return i < 0 ? i + n : i;
}

}  // namespace

void splineLoop12(int32_t t, const int32_t (*points)[3], int n, float* out) {
    if (!points || n <= 0) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    const int32_t i = segment(t, n);
    const int32_t j = i + 1 == n ? 0 : i + 1;
    const int32_t k = j + 1 == n ? 0 : j + 1;
    // The weights are 12-bit fixed point, 4096 standing for one. At f = 0 they are 2048, 2048 and
    // 0, the midpoint of the first two points; at f = 2048 they are 512, 3072 and 512. The 64-bit
    // type leaves room for weight times coordinate.
    const int64_t f = t & 4095;
    const int64_t w0 = ((4096 - f) * (4096 - f) / 2) >> 12;
    const int64_t w1 = (((4096 - f) * f) >> 12) + 2048;
    const int64_t w2 = (f * f / 2) >> 12;
    for (int c = 0; c < 3; ++c)
        out[c] = float((w0 * points[i][c] + w1 * points[j][c] + w2 * points[k][c]) >> 12);
}

void sprain2curve12(int32_t t, const CAMERA_POINTS* points, float* out) {
    const int32_t n = points ? points->count : 0;
    if (n <= 0 || n > CAMERA_POINTS_MAX) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    splineLoop12(t, points->point, n, out);
}

void sprainFcurve(int32_t t, const CAMERA_POINTS* points, float* out) {
    const int32_t n = points ? points->count : 0;
    if (n <= 0 || n > CAMERA_POINTS_MAX) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    const float u = float(t & 4095) / 4096.0f;
    int32_t idx[4];
    idx[0] = segment(t, n);
    // The modulo lets a list shorter than four points reuse its points.
    for (int m = 1; m < 4; ++m) idx[m] = (idx[m - 1] + 1) % n;
    // Lagrange weights for nodes at -1, 0, 1 and 2. At u = 0 only the second is 1, so segment i
    // starts exactly on point i + 1; at u = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float w[4] = {-u * (u - 1.0f) * (u - 2.0f) / 6.0f, (u - 2.0f) * (u - 1.0f) * (u + 1.0f) / 2.0f,
                        -u * (u + 1.0f) * (u - 2.0f) / 2.0f, u * (u - 1.0f) * (u + 1.0f) / 6.0f};
    for (int c = 0; c < 3; ++c) {
        float v = 0.0f;
        for (int m = 0; m < 4; ++m) v += w[m] * float(points->point[idx[m]][c]);
        out[c] = v;
    }
}

void cameraPathPoint(const CAMERA_PATH* path, int32_t t, float* out) {
    if (!path) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    if (path->curveKind == 0)
        sprain2curve12(t, &path->points, out);
    else
        sprainFcurve(t, &path->points, out);
}

// Half a lap of the closed loop: four points end at 8192, after segments 0 and 1.
int32_t cameraPathEnd(const CAMERA_PATH* path) { return path ? path->points.count * 2048 : 0; }

void cameraTurnOffset(const PL_DATA* pl, const float* offset, float* out, bool turnZ) {
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrRotateXf(float(pl->rotX) * kPathDegPerUnit);
    NgrRotateYf(float(pl->rotY) * kPathDegPerUnit);
    if (turnZ) NgrRotateZf(float(pl->rotZ) * kPathDegPerUnit);
    // Coming after the rotations, the translation is turned by them, so the matrix's translation
    // column holds the turned offset.
    NgrTranslatef(offset[0], offset[1], offset[2]);
    float m[16];
    NgrGetMatrixf(m);
    NgrPopMatrix();
    out[0] = m[12], out[1] = m[13], out[2] = m[14];
}

void playersView(const PL_DATA* pl, const CAMERA_PATH* path, int32_t t, float* previous, const float* look) {
    const float pos[3] = {pl->posX, pl->posY, pl->posZ};
    // Setting position and target together places the look-at point at once, with no easing.
    for (int k = 0; k < 3; ++k) centerPosition[k] = centerPosTarget[k] = pos[k] + look[k];
    upperRotation[0] = float(pl->rotX) * kPathDegPerUnit;
    upperRotation[1] = float(pl->rotY) * kPathDegPerUnit;
    upperRotation[2] = float(pl->rotZ) * kPathDegPerUnit;
    // cameraPosTarget holds an offset from the fighter here, not a world position, so the
    // difference taken below leaves out the fighter's own movement.
    for (int k = 0; k < 3; ++k) previous[k] = cameraPosTarget[k];
    float point[3];
    cameraPathPoint(path, t, point);
    cameraTurnOffset(pl, point, cameraPosTarget, true);
    for (int k = 0; k < 3; ++k) {
        cameraPosition[k] = pos[k] + cameraPosTarget[k];
        previous[k] -= cameraPosTarget[k];
    }
    cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
}
