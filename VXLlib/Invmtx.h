// Matrix inversion by Gauss-Jordan elimination on columns with column pivoting.
// A singular matrix is not detected: its result holds non-finite values.
#pragma once

// dst = inverse of the n x n matrix src (n from 1 to 4, rows of n floats);
// other sizes leave dst untouched. dst may be src.
void NgrInvmtx(const float* src, float* dst, int n);
void NgrInvmtx2(const float* src, float* dst);
void NgrInvmtx3(const float* src, float* dst);
void NgrInvmtx4(const float* src, float* dst);
