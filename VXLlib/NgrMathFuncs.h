// Fast scalar functions of the library: inverse square root by the bit trick,
// sine and cosine by octant reduction and short polynomials (single precision).
#pragma once

// An approximation of 1 / sqrt(x) (relative error below 1e-5 after two Newton steps).
float NgrMOOSqrt(float x);
// Sine and cosine of x radians; any float is safe (NaN and the infinities give NaN).
float NgrSinf(float x);
float NgrCosf(float x);
// The polynomials behind them, accurate on 0..pi/4.
float tsin(float y);
float t_cos(float y);
