// Matrix products. Points are row vectors multiplied on the left (v' = v M); a
// matrix is 16 floats in row order with its translation in elements 12, 13, 14
// (a float[4][4] passes as m[0]). Applying A and then B is the product A x B.
#pragma once

void NgrInit_mtx(float* m);
void NgrCp_mtx(float* dst, const float* src);
// out = b x a (b applied first); out may be a or b.
void NgrMtxbymtx(float* out, const float* a, const float* b);
// out = v x m for four components (w 1 for a point, 0 for a direction); out may be v.
void NgrMtxbyvect(float* out, const float* m, const float* v);
// The same for n x n and n-element doubles (the temporary comes from the heap).
void NgrMtxbymtxd(double* out, const double* a, const double* b, int n);
void NgrMtxbyvectd(double* out, const double* m, const double* v, int n);
