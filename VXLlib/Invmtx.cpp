/*
 * Inverts small matrices by applying the same column operations to a copy of the source and to an
 * identity matrix, which has become the inverse once the copy is reduced to the identity.
 */
#include "VXLlib/Invmtx.h"

#include <cmath>

void NgrInvmtx(const float* src, float* dst, int n) {
    if (n < 1 || n > 4) return;
    float a[4][4], r[4][4];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            a[i][j] = src[i * n + j];
            r[i][j] = (i == j) ? 1.0f : 0.0f;
        }
    for (int p = 0; p < n; ++p) {
        // The largest entry of row p becomes the pivot, so {0, 1, 1, 0} swaps its columns instead
        // of dividing by zero.
        int best = p;
        for (int c = p + 1; c < n; ++c)
            if (std::fabs(a[p][c]) > std::fabs(a[p][best])) best = c;
        if (best != p)
            for (int i = 0; i < n; ++i) {
                float t = a[i][p];
                a[i][p] = a[i][best];
                a[i][best] = t;
                t = r[i][p];
                r[i][p] = r[i][best];
                r[i][best] = t;
            }
        const float pivot = a[p][p];
        for (int i = p; i < n; ++i) a[i][p] /= pivot;
        for (int i = 0; i < n; ++i) r[i][p] /= pivot;
        for (int j = 0; j < n; ++j) {
            if (j == p) continue;
            // f is kept before its cell is cleared; rows above p already hold zero in column p, so
            // a needs updating only below.
            const float f = a[p][j];
            a[p][j] = 0;
            for (int i = p + 1; i < n; ++i) a[i][j] -= f * a[i][p];
            for (int i = 0; i < n; ++i) r[i][j] -= f * r[i][p];
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) dst[i * n + j] = r[i][j];
}

void NgrInvmtx2(const float* src, float* dst) { NgrInvmtx(src, dst, 2); }
void NgrInvmtx3(const float* src, float* dst) { NgrInvmtx(src, dst, 3); }
void NgrInvmtx4(const float* src, float* dst) { NgrInvmtx(src, dst, 4); }
