// Vectors of three components: cross and dot products and normalisation, in
// single and double precision. Results may be written over an input.
#pragma once

void NgrExproduct(float* out, const float* a, const float* b);
void NgrExproductd(double* out, const double* a, const double* b);
float NgrScalarProduct(const float* a, const float* b);
double NgrScalarProductd(const double* a, const double* b);
// v times the fast inverse length; a zero vector stays zero.
void NgrVect_normal(float* v);
// v divided by its exact length.
void NgrVect_normald(double* v);
