// Building the view-projection matrix from the camera and the perspective, in
// double precision.
#pragma once

// out (16 floats) = T x R x P: the translation by -eye, the rotation onto the
// camera axes (X = direction x up, Y = X x direction, both normalised; Z the
// direction as passed) and the perspective with f = cot(fov / 2): P[0][0] = f,
// P[1][1] = aspect x f, P[2][3] = 1, P[3][2] = znear. A world point becomes
// (f vx, aspect f vy, znear, vz) for its camera coordinates v; there is no far
// plane. Also sets _fov_parm = f.
void NgrViewMtx(float* out, const float* eye, const float* direction, const float* up, float fov,
                float aspect, float znear);

// 4 x 4 double helpers: identity (minus the identity when flag is 1); write the
// block rows row0..row1, columns col0..col1 from a packed list; read it out.
void initmtx(double* m, int flag);
void setsubmtx(double* m, int row0, int col0, int row1, int col1, const double* values);
void setsubvect(double* values, const double* m, int row0, int col0, int row1, int col1);
