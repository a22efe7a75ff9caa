/*
 * Builds the combined camera and perspective matrix for row vectors, which is why the translation
 * sits in row 3 and the camera axes fill columns. The factors are assembled and multiplied in
 * double precision and narrowed to float only on output.
 */
#include "VXLlib/NgrViewMtx.h"

#include <cmath>

#include "VXLlib/Exproduc.h"
#include "VXLlib/Mtxbymtx.h"
#include "VXLlib/NgrPrjGroup.h"

void initmtx(double* m, int flag) {
    const double d = flag == 1 ? -1.0 : 1.0;
    // In a 4 x 4 array the indices 0, 5, 10 and 15 are the diagonal, the multiples of 5.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? d : 0.0;
}

void setsubmtx(double* m, int row0, int col0, int row1, int col1, const double* values) {
    for (int r = row0; r <= row1; ++r)
        for (int c = col0; c <= col1; ++c) m[r * 4 + c] = *values++;
}

void setsubvect(double* values, const double* m, int row0, int col0, int row1, int col1) {
    for (int r = row0; r <= row1; ++r)
        for (int c = col0; c <= col1; ++c) *values++ = m[r * 4 + c];
}

void NgrViewMtx(float* out, const float* eye, const float* direction, const float* up, float fov,
                float aspect, float znear) {
    const double dir[3] = {direction[0], direction[1], direction[2]};
    const double upv[3] = {up[0], up[1], up[2]};
    double x[3], y[3];
    // up must not be parallel to direction, since their cross product would then be zero and give
    // no X axis. direction itself is not normalised, so its length scales the depth.
    NgrExproductd(x, dir, upv);
    NgrVect_normald(x);
    NgrExproductd(y, x, dir);
    NgrVect_normald(y);

    double t[16], r[16], p[16], tr[16], result[16];
    initmtx(t, 0);
    const double negEye[3] = {-static_cast<double>(eye[0]), -static_cast<double>(eye[1]),
                              -static_cast<double>(eye[2])};
    setsubmtx(t, 3, 0, 3, 2, negEye);

    initmtx(r, 0);
    setsubmtx(r, 0, 0, 2, 0, x);
    setsubmtx(r, 0, 1, 2, 1, y);
    setsubmtx(r, 0, 2, 2, 2, dir);

    // fov is in degrees, and 0.0174532925 converts to radians. A fov of 90 gives tan(45 degrees) =
    // 1, so f = 1.
    const double f = 1.0 / std::tan(static_cast<double>(fov) * 0.5 * 0.0174532925);
    for (double& e : p) e = 0.0;
    p[0] = f;
    p[5] = static_cast<double>(aspect) * f;
    p[11] = 1.0;
    p[14] = static_cast<double>(znear);

    NgrMtxbymtxd(tr, r, t, 4);       // T x R
    NgrMtxbymtxd(result, p, tr, 4);  // (T x R) x P
    for (int i = 0; i < 16; ++i) out[i] = static_cast<float>(result[i]);
    _fov_parm = static_cast<float>(f);
}
