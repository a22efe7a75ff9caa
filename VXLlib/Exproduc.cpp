/*
 * Takes cross products, dot products and unit vectors of three-component arrays in float and
 * double, with no state shared between calls.
 */
#include "VXLlib/Exproduc.h"

#include <cmath>

#include "VXLlib/NgrMathFuncs.h"

// The three locals hold the whole result before the first store, which is what lets out be a or b.
void NgrExproduct(float* out, const float* a, const float* b) {
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void NgrExproductd(double* out, const double* a, const double* b) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

float NgrScalarProduct(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double NgrScalarProductd(const double* a, const double* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void NgrVect_normal(float* v) {
    const float k = NgrMOOSqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    v[0] *= k;
    v[1] *= k;
    v[2] *= k;
}

// The vector must have a non-zero length: 0 / 0 would make its components NaN.
void NgrVect_normald(double* v) {
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
}
