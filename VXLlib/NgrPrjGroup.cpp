/*
 * Keeps the model matrix and its stack, the camera, the perspective and the light as shared
 * globals, and derives a per-model cache from them. Changes to the model matrix, camera, mirror or
 * light direction clear caluc_iparm_flag; NgrCalcIParm then rebuilds the cache when it is next
 * called. The projection matrix is built once both NgrLookAt and NgrPerspective have been called,
 * in either order. Code that writes these globals directly must clear the flag itself, or later
 * calls work with stale values.
 */
#include "VXLlib/NgrPrjGroup.h"

#include <cstring>

#include "VXLlib/Invmtx.h"
#include "VXLlib/Mtxbymtx.h"
#include "VXLlib/NgrMathFuncs.h"
#include "VXLlib/NgrViewMtx.h"
#include "platform/plat.h"

// All zeros at program start, and rotating, scaling or translating zeros gives zeros again, so an
// identity or another matrix must be loaded first.
float _transmtx[4][4];
float _stack_transmtx[NGR_MATRIX_STACK_DEPTH][4][4];
// Index of the next free stack slot, and so also the number of saved matrices, 0 to
// NGR_MATRIX_STACK_DEPTH.
int32_t _slevel = 0;

float _cop[4] = {0, 0, 0, 1};
float _dop[4] = {0, 0, 1, 0};
float s_upvect[3] = {0, 1, 0};
float s_fov = 45.0f;
float s_aspect = 1.33333f;
float _znear = 1.0f;
float _znear_thresh = 1.05f;
float _zfar = 0.0f;
uint16_t _oow_zfar = 0xFFFF;
int32_t Occure_NgrLookAt = 0;
int32_t Occure_NgrPerspective = 0;
int32_t miller_mode = 0;

float _project_mtx[4][4];
float _inv_project_mtx[4][4];
float _fov_parm = 0.0f;

int32_t caluc_iparm_flag = 0;
float _prjmtx[4][4];
float _ptrmtx0[4], _ptrmtx1[4], _ptrmtx2[4], _ptrmtx3[4];
float _icop[4];
float _ildv[4];
float _oo_scale = 1.0f;
int32_t _scale_flag = 0;

float _ldv[4] = {0, 0, 0, 0};
float _ldif = -1.0f;
float _lamb = -1.0f;
float _ambient = 0.0f;
uint8_t _light_color[3] = {255, 255, 255};
float _flight_color[3] = {1, 1, 1};
int32_t _light_color_mode = 0;

namespace {

constexpr float kDegToRad = 0.0174533f;

float* row(int r) {
    return _transmtx[r];
}

// row a = ca row a + sa row b, row b = cb row b + sb row a (all four columns).
void mixRows(int a, int b, float ca, float sa, float cb, float sb) {
    for (int j = 0; j < 4; ++j) {
        // Both old values are read before either row is written, because each new row needs the
        // other's old value.
        const float va = row(a)[j], vb = row(b)[j];
        row(a)[j] = ca * va + sa * vb;
        row(b)[j] = cb * vb + sb * va;
    }
}

// Adds k times an axis row to the translation row. The move therefore follows the model's current
// axes and is stretched by its current scale.
void addRow(int from, float k) {
    for (int j = 0; j < 4; ++j) _transmtx[3][j] += k * _transmtx[from][j];
}

// After the matrix or the mirror changed: the inverse follows.
void finishProjection() {
    // Negating column 0 flips the projected x. It has to come before the inversion so that the
    // inverse includes the mirror.
    if (miller_mode == 1)
        for (int i = 0; i < 4; ++i) _project_mtx[i][0] = -_project_mtx[i][0];
    NgrInvmtx4(_project_mtx[0], _inv_project_mtx[0]);
}

void rebuildProjection() {
    NgrViewMtx(_project_mtx[0], _cop, _dop, s_upvect, s_fov, s_aspect, _znear);
    finishProjection();
}

// p (three components, w 1) x m.
void pointTimes(float* out, const float* p, const float* m) {
    const float v[4] = {p[0], p[1], p[2], 1.0f};
    NgrMtxbyvect(out, m, v);
}

}  // namespace

void NgrLoadIdentity() {
    NgrInit_mtx(_transmtx[0]);
    caluc_iparm_flag = 0;
}

void NgrLoadMatrixf(const float* m) {
    NgrCp_mtx(_transmtx[0], m);
    caluc_iparm_flag = 0;
}

void NgrMultMatrixf(const float* m) {
    // The model matrix is both an input and the output here, so NgrMtxbymtx must cope with that
    // overlap.
    NgrMtxbymtx(_transmtx[0], _transmtx[0], m);
    caluc_iparm_flag = 0;
}

void NgrGetMatrixf(float* out) {
    NgrCp_mtx(out, _transmtx[0]);
}

void NgrPushMatrix() {
    // The stack holds 20 matrices; a push beyond them is a caller error and is
    // ignored (the matching pop then restores an older matrix).
    if (_slevel >= NGR_MATRIX_STACK_DEPTH) {
        static bool warned = false;
        if (!warned) {
            plat::debugf("matrix stack full (%d): push ignored\n", NGR_MATRIX_STACK_DEPTH);
            warned = true;
        }
        caluc_iparm_flag = 0;
        return;
    }
    // The current matrix is only copied, so work continues from it after the push.
    std::memcpy(_stack_transmtx[_slevel], _transmtx, sizeof _transmtx);
    ++_slevel;
    caluc_iparm_flag = 0;
}

void NgrPopMatrix() {
    caluc_iparm_flag = 0;
    // With nothing saved, the current matrix stays as it is.
    if (_slevel <= 0) return;
    --_slevel;
    std::memcpy(_transmtx, _stack_transmtx[_slevel], sizeof _transmtx);
}

void NgrInitTransParm() {
    // Emptying the stack also discards pushes that were never popped.
    NgrInit_mtx(_transmtx[0]);
    _slevel = 0;
    caluc_iparm_flag = 0;
}

// The values repeat the initialisers at the top of this file; a change to one set must be made in
// the other as well.
void NgrResetTransform() {
    std::memset(_transmtx, 0, sizeof _transmtx);
    std::memset(_stack_transmtx, 0, sizeof _stack_transmtx);
    _slevel = 0;
    const float cop[4] = {0, 0, 0, 1}, dop[4] = {0, 0, 1, 0}, up[3] = {0, 1, 0};
    std::memcpy(_cop, cop, sizeof _cop);
    std::memcpy(_dop, dop, sizeof _dop);
    std::memcpy(s_upvect, up, sizeof s_upvect);
    s_fov = 45.0f;
    s_aspect = 1.33333f;
    _znear = 1.0f;
    _znear_thresh = 1.05f;
    _zfar = 0.0f;
    _oow_zfar = 0xFFFF;
    Occure_NgrLookAt = 0;
    Occure_NgrPerspective = 0;
    miller_mode = 0;
    std::memset(_project_mtx, 0, sizeof _project_mtx);
    std::memset(_inv_project_mtx, 0, sizeof _inv_project_mtx);
    _fov_parm = 0.0f;
    caluc_iparm_flag = 0;
    std::memset(_prjmtx, 0, sizeof _prjmtx);
    // The size is written out because v is a pointer, so sizeof v would not give the array's size;
    // each array listed has four floats.
    for (float* v : {_ptrmtx0, _ptrmtx1, _ptrmtx2, _ptrmtx3, _icop, _ildv, _ldv}) std::memset(v, 0, 4 * sizeof(float));
    _oo_scale = 1.0f;
    _scale_flag = 0;
    _ldif = -1.0f;
    _lamb = -1.0f;
    _ambient = 0.0f;
    _light_color[0] = _light_color[1] = _light_color[2] = 255;
    _flight_color[0] = _flight_color[1] = _flight_color[2] = 1.0f;
    _light_color_mode = 0;
}

void NgrTranslatef(float x, float y, float z) {
    // Only row 3 is written and only rows 0 to 2 are read, so the sum can be formed in place.
    for (int j = 0; j < 4; ++j)
        _transmtx[3][j] += x * _transmtx[0][j] + y * _transmtx[1][j] + z * _transmtx[2][j];
    caluc_iparm_flag = 0;
}

void NgrTranslateXf(float x) {
    addRow(0, x);
    caluc_iparm_flag = 0;
}

void NgrTranslateYf(float y) {
    addRow(1, y);
    caluc_iparm_flag = 0;
}

void NgrTranslateZf(float z) {
    addRow(2, z);
    caluc_iparm_flag = 0;
}

void NgrRotateXf(float degrees) {
    const float c = NgrCosf(degrees * kDegToRad), s = NgrSinf(degrees * kDegToRad);
    mixRows(1, 2, c, s, c, -s);
    caluc_iparm_flag = 0;
}

void NgrRotateYf(float degrees) {
    const float c = NgrCosf(degrees * kDegToRad), s = NgrSinf(degrees * kDegToRad);
    // The sine signs are the reverse of those for x and z, because the row pair 0, 2 runs against
    // the cyclic order x, y, z. At 90 degrees x turns to y about z, y to z about x, and here z to
    // x.
    mixRows(0, 2, c, -s, c, s);
    caluc_iparm_flag = 0;
}

void NgrRotateZf(float degrees) {
    const float c = NgrCosf(degrees * kDegToRad), s = NgrSinf(degrees * kDegToRad);
    mixRows(0, 1, c, s, c, -s);
    caluc_iparm_flag = 0;
}

void NgrScalef(float s) {
    // Row 3 is left out, so the model grows about its own origin without moving.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) _transmtx[i][j] *= s;
    caluc_iparm_flag = 0;
}

void NgrLookAt(const float* eye, const float* direction, const float* up) {
    for (int i = 0; i < 3; ++i) {
        _cop[i] = eye[i];
        _dop[i] = direction[i];
        s_upvect[i] = up[i];
    }
    // With w 1 the eye is moved by a matrix's translation row; the direction's w 0 keeps it free
    // of translation.
    _cop[3] = 1.0f;
    _dop[3] = 0.0f;
    Occure_NgrLookAt = 1;
    // Until the perspective is known, the camera is only stored; NgrPerspective then does the
    // build.
    if (Occure_NgrPerspective) rebuildProjection();
    caluc_iparm_flag = 0;
}

void NgrPerspective(float fov, float aspect, float znear) {
    s_fov = fov;
    s_aspect = aspect;
    _znear = znear;
    _znear_thresh = 1.05f * znear;
    // A plain perspective removes an earlier far plane.
    _zfar = 0.0f;
    _oow_zfar = 0xFFFF;
    Occure_NgrPerspective = 1;
    if (Occure_NgrLookAt) rebuildProjection();
    caluc_iparm_flag = 0;
}

void NgrPerspectiveWithZfar(float fov, float aspect, float znear, float zfar) {
    // Must come first, since it resets the two far-plane values set below.
    NgrPerspective(fov, aspect, znear);
    _zfar = zfar;
    _oow_zfar = NgrF32toF16(zfar / znear);
}

int NgrSetMillerMode(int mode) {
    const int old = miller_mode;
    miller_mode = mode;
    if ((old == 0 && mode == 1) || (old == 1 && mode == 0)) {
        // Changing the sign of column 0 switches the mirror on or off without a rebuild. Before
        // the camera and perspective are set the matrix is still zero, and finishProjection
        // applies the mirror when it is built.
        for (int i = 0; i < 4; ++i) _project_mtx[i][0] = -_project_mtx[i][0];
        // Keep the inverse in step, so screen-to-world follows the mirror too.
        if (Occure_NgrLookAt && Occure_NgrPerspective)
            NgrInvmtx4(_project_mtx[0], _inv_project_mtx[0]);
    }
    caluc_iparm_flag = 0;
    return old;
}

int NgrGetMillerMode() {
    return miller_mode;
}

uint16_t NgrF32toF16(float x) {
    if (!(x >= 1.0f)) return 0;  // negative, below 1, or not a number
    if (x >= 65536.0f) return 0xFFFF;
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // The range checks above leave values from 1 to just under 65536, so the unbiased exponent is
    // 0 to 15 and fits in four bits.
    const uint32_t exponent = ((bits >> 23) & 0xFF) - 127;
    const uint32_t mantissa = (bits >> 12) & 0x7FF;
    return static_cast<uint16_t>((exponent << 12) | mantissa);
}

void NgrCalcIParm() {
    if (caluc_iparm_flag == 1) return;
    NgrMtxbymtx(_prjmtx[0], _project_mtx[0], _transmtx[0]);  // model x projection
    // Storing the columns separately lets one projected coordinate be computed as a dot product
    // with the point.
    for (int i = 0; i < 4; ++i) {
        _ptrmtx0[i] = _prjmtx[i][0];
        _ptrmtx1[i] = _prjmtx[i][1];
        _ptrmtx2[i] = _prjmtx[i][2];
        _ptrmtx3[i] = _prjmtx[i][3];
    }

    // The inverse of the model matrix (rotation, translation and a uniform scale).
    const float s = _transmtx[0][0] * _transmtx[0][0] + _transmtx[0][1] * _transmtx[0][1] +
                    _transmtx[0][2] * _transmtx[0][2];
    // s is the squared length of the first row, which stands for all three because the scale is
    // uniform. The tolerance keeps rounding errors from many rotations from counting as a scale. A
    // row of zero length has no inverse, so the matrix must not be zero here.
    const bool unscaled = 0.999f < s && s < 1.001f;
    const float k = unscaled ? 1.0f : 1.0f / s;
    float inv[4][4];
    for (int i = 0; i < 3; ++i) {
        // The transpose undoes the rotation, and dividing by the squared scale undoes the scale.
        // For scale 2, s is 4, k is 0.25 and an entry 2 becomes 0.5.
        for (int j = 0; j < 3; ++j) inv[i][j] = _transmtx[j][i] * k;
        inv[i][3] = 0.0f;
    }
    // The inverse translation is the negated translation taken through the inverse rotation and
    // scale, so the block above must be filled first.
    for (int j = 0; j < 3; ++j)
        inv[3][j] = -(_transmtx[3][0] * inv[0][j] + _transmtx[3][1] * inv[1][j] +
                      _transmtx[3][2] * inv[2][j]);
    inv[3][3] = 1.0f;

    NgrMtxbyvect(_icop, inv[0], _cop);
    // w is forced to 0 so that the model's position cannot alter the light direction.
    const float ldv[4] = {_ldv[0], _ldv[1], _ldv[2], 0.0f};
    NgrMtxbyvect(_ildv, inv[0], ldv);
    if (unscaled) {
        _oo_scale = 1.0f;
        _scale_flag = 0;
    } else {
        _scale_flag = 1;
        _oo_scale = NgrMOOSqrt(s);
        // For scale 2, the inverse halves the direction and _oo_scale is 0.5, so multiplying by 2
        // restores the length that lighting depends on.
        const float scale = 1.0f / _oo_scale;  // the light keeps its length
        for (int i = 0; i < 3; ++i) _ildv[i] *= scale;
    }
    caluc_iparm_flag = 1;
}

int NgrProjectToScreen(const float* p, float* out) {
    NgrCalcIParm();
    const float w = p[0] * _ptrmtx3[0] + p[1] * _ptrmtx3[1] + p[2] * _ptrmtx3[2] + _ptrmtx3[3];
    // Tested before the divisions, so points behind the eye or too near it never reach them, given
    // a positive znear.
    if (w <= _znear_thresh) return 0;
    out[0] = (p[0] * _ptrmtx0[0] + p[1] * _ptrmtx0[1] + p[2] * _ptrmtx0[2] + _ptrmtx0[3]) / w;
    out[1] = (p[0] * _ptrmtx1[0] + p[1] * _ptrmtx1[1] + p[2] * _ptrmtx1[2] + _ptrmtx1[3]) / w;
    out[2] = _znear / w;
    return 1;
}

void NgrTransToWorld(const float* p, float* out) {
    float r[4];
    pointTimes(r, p, _transmtx[0]);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

void NgrScreenToWorld(const float* s, float* out) {
    const float a = s[2] / _znear;
    const float v[4] = {s[0] * a, s[1] * a, _znear, a};
    float r[4];
    NgrMtxbyvect(r, _inv_project_mtx[0], v);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

void NgrLightDirect(const float* v) {
    _ldv[0] = v[0];
    _ldv[1] = v[1];
    _ldv[2] = v[2];
    _ldv[3] = 0.0f;
    // The cached model-space direction depends on this vector. The light levels and colours below
    // are not part of the cache, so their setters leave the flag alone.
    caluc_iparm_flag = 0;
}

void NgrLightDiffusec(uint8_t level) {
    _ldif = static_cast<float>(level) / 255.0f;
}

void NgrLightDiffusef(float level) {
    _ldif = level / 255.0f;
}

void NgrLightAmbientc(uint8_t level) {
    NgrLightAmbientf(static_cast<float>(level));
}

void NgrLightAmbientf(float level) {
    // Kept in two forms: _lamb scaled to 0..1 and _ambient as passed, so 51 gives 0.2 and 51.
    _lamb = level / 255.0f;
    _ambient = level;
}

void NgrLightColor(const uint8_t* rgb) {
    for (int i = 0; i < 3; ++i) {
        _light_color[i] = rgb[i];
        _flight_color[i] = static_cast<float>(rgb[i]) / 255.0f;
    }
}

int NgrLightColorMode(int mode) {
    const int old = _light_color_mode;
    _light_color_mode = mode;
    return old;
}
