// The model matrix and its stack, the camera and perspective, the per-model
// transform cache and the light parameters. Points are row vectors (v' = v M);
// a matrix is 16 floats in row order with its translation in row 3 (a
// float[4][4] passes as m[0]). Model-matrix operations act on the model's own
// axes; angles are degrees.
#pragma once

#include <cstdint>

enum : int { NGR_MATRIX_STACK_DEPTH = 20 };

extern float _transmtx[4][4];
extern float _stack_transmtx[NGR_MATRIX_STACK_DEPTH][4][4];
extern int32_t _slevel;

extern float _cop[4];      // eye point, w 1
extern float _dop[4];      // view direction, w 0
extern float s_upvect[3];
extern float s_fov;        // degrees
extern float s_aspect;
extern float _znear;
extern float _znear_thresh;  // 1.05 x znear: nearer points are not projected
extern float _zfar;          // 0 = none
extern uint16_t _oow_zfar;   // 0xFFFF = no far plane
extern int32_t Occure_NgrLookAt;
extern int32_t Occure_NgrPerspective;
extern int32_t miller_mode;

extern float _project_mtx[4][4];
extern float _inv_project_mtx[4][4];
extern float _fov_parm;

// Per-model cache, valid while caluc_iparm_flag is 1 (NgrCalcIParm fills it).
extern int32_t caluc_iparm_flag;
extern float _prjmtx[4][4];  // model matrix x view-projection
extern float _ptrmtx0[4], _ptrmtx1[4], _ptrmtx2[4], _ptrmtx3[4];  // its columns
extern float _icop[4];       // eye point in model space
extern float _ildv[4];       // light direction in model space
extern float _oo_scale;      // 1 / the model's uniform scale
extern int32_t _scale_flag;

// Lights.
extern float _ldv[4];        // light direction (w stays 0)
extern float _ldif;          // diffuse level 0..1, -1 until set
extern float _lamb;          // ambient level 0..1, -1 until set
extern float _ambient;       // ambient level as passed, 0..255
extern uint8_t _light_color[3];
extern float _flight_color[3];
extern int32_t _light_color_mode;

// Helpers of the per-model cache, shared by the triangle pipeline and part display.
// A row of a matrix (or a plane) applied to a point: m . (v, 1).
inline float ngrDot4(const float* m, const float* v) { return v[0] * m[0] + v[1] * m[1] + v[2] * m[2] + m[3]; }
// True when the eye (in model space) is on the front side of the plane.
inline bool ngrFacesCamera(const float* plane) {
    return plane[0] * _icop[0] + plane[1] * _icop[1] + plane[2] * _icop[2] + plane[3] > 0.0f;
}
// What every screen vertex the library draws carries: no specular colour, and
// its depth pushed this far back.
constexpr uint32_t kNgrSpecular = 0xFF000000u;
constexpr float kNgrDepthBias = 0.00391f;
// Corner k of a quad goes to strip position kNgrStripOrder[k].
constexpr int kNgrStripOrder[4] = {0, 1, 3, 2};

// A colour channel as the colour word holds it: truncated, and clamped to 0..255
// so that a negative or oversized value (an unset light, NaN) cannot spill into
// the neighbouring channels.
inline uint32_t ngrChannel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint32_t>(v);
}

// I = max(0, n . light) x diffuse + ambient, at most 1 (n in model space).
inline float ngrIntensity(const float* n) {
    float d = n[0] * _ildv[0] + n[1] * _ildv[1] + n[2] * _ildv[2];
    if (d < 0.0f) d = 0.0f;
    const float i = d * _ldif + _lamb;
    return i > 1.0f ? 1.0f : i;
}

// Model matrix.
void NgrLoadIdentity();
void NgrLoadMatrixf(const float* m);
void NgrMultMatrixf(const float* m);  // model = m x model
void NgrGetMatrixf(float* out);
// A push onto a full stack (20 matrices) is ignored with one warning on stderr.
void NgrPushMatrix();
void NgrPopMatrix();  // nothing on an empty stack
void NgrInitTransParm();
// The model matrix and its stack, the camera, the projection, the per-model
// cache and the light back to their program-start values (a zero model matrix,
// no camera or perspective set), so that a library opened again in the same
// process computes what it computed the first time.
void NgrResetTransform();
void NgrTranslatef(float x, float y, float z);
void NgrTranslateXf(float x);
void NgrTranslateYf(float y);
void NgrTranslateZf(float z);
void NgrRotateXf(float degrees);
void NgrRotateYf(float degrees);
void NgrRotateZf(float degrees);
void NgrScalef(float s);

// Camera and projection.
void NgrLookAt(const float* eye, const float* direction, const float* up);
void NgrPerspective(float fov, float aspect, float znear);
void NgrPerspectiveWithZfar(float fov, float aspect, float znear, float zfar);
int NgrSetMillerMode(int mode);
int NgrGetMillerMode();
uint16_t NgrF32toF16(float x);
void NgrCalcIParm();
// out = projected x, y and znear / w of p; 0 (out unchanged) when w <= 1.05 x znear.
int NgrProjectToScreen(const float* p, float* out);
void NgrTransToWorld(const float* p, float* out);
void NgrScreenToWorld(const float* s, float* out);

// Lights.
void NgrLightDirect(const float* v);
void NgrLightDiffusec(uint8_t level);
void NgrLightDiffusef(float level);
void NgrLightAmbientc(uint8_t level);
void NgrLightAmbientf(float level);
void NgrLightColor(const uint8_t* rgb);
int NgrLightColorMode(int mode);
