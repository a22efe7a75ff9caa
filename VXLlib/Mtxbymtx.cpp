#include "VXLlib/Mtxbymtx.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void NgrInit_mtx(float* m) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void NgrCp_mtx(float* dst, const float* src) {
    std::memmove(dst, src, 16 * sizeof(float));
}

namespace {

// A row of four floats worked on side by side: each lane is rounded as the
// same operation on one float would be.
typedef float MtxbymtxRow __attribute__((vector_size(16)));

MtxbymtxRow mtxbymtxLoad(const float* p) {
    MtxbymtxRow r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

// v x m: the sum over k of v[k] times row k of m, lane j in the order of the
// element-by-element sum (0 + v0 m0j + v1 m1j + v2 m2j + v3 m3j).
MtxbymtxRow mtxbymtxRowTimes(MtxbymtxRow v, MtxbymtxRow m0, MtxbymtxRow m1, MtxbymtxRow m2, MtxbymtxRow m3) {
    MtxbymtxRow s = {0.0f, 0.0f, 0.0f, 0.0f};
    s += v[0] * m0;
    s += v[1] * m1;
    s += v[2] * m2;
    s += v[3] * m3;
    return s;
}

}  // namespace

// Both read whole rows and write whole rows, after every read (out may be an
// input).
void NgrMtxbymtx(float* out, const float* a, const float* b) {
    const MtxbymtxRow a0 = mtxbymtxLoad(a), a1 = mtxbymtxLoad(a + 4), a2 = mtxbymtxLoad(a + 8),
                      a3 = mtxbymtxLoad(a + 12);
    const MtxbymtxRow t0 = mtxbymtxRowTimes(mtxbymtxLoad(b), a0, a1, a2, a3);
    const MtxbymtxRow t1 = mtxbymtxRowTimes(mtxbymtxLoad(b + 4), a0, a1, a2, a3);
    const MtxbymtxRow t2 = mtxbymtxRowTimes(mtxbymtxLoad(b + 8), a0, a1, a2, a3);
    const MtxbymtxRow t3 = mtxbymtxRowTimes(mtxbymtxLoad(b + 12), a0, a1, a2, a3);
    std::memcpy(out, &t0, sizeof t0);
    std::memcpy(out + 4, &t1, sizeof t1);
    std::memcpy(out + 8, &t2, sizeof t2);
    std::memcpy(out + 12, &t3, sizeof t3);
}

void NgrMtxbyvect(float* out, const float* m, const float* v) {
    const MtxbymtxRow t = mtxbymtxRowTimes(mtxbymtxLoad(v), mtxbymtxLoad(m), mtxbymtxLoad(m + 4),
                                           mtxbymtxLoad(m + 8), mtxbymtxLoad(m + 12));
    std::memcpy(out, &t, sizeof t);
}

static double* workArea(int elements) {
    void* p = std::malloc(sizeof(double) * static_cast<size_t>(elements > 0 ? elements : 1));
    if (p == nullptr) {
        std::perror("Memorry allocation");
        std::exit(-1);
    }
    return static_cast<double*>(p);
}

void NgrMtxbymtxd(double* out, const double* a, const double* b, int n) {
    if (n <= 0) return;
    double* t = workArea(n * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0;
            for (int k = 0; k < n; ++k) s += b[i * n + k] * a[k * n + j];
            t[i * n + j] = s;
        }
    std::memcpy(out, t, sizeof(double) * static_cast<size_t>(n * n));
    std::free(t);
}

void NgrMtxbyvectd(double* out, const double* m, const double* v, int n) {
    if (n <= 0) return;
    double* t = workArea(n);
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (int k = 0; k < n; ++k) s += v[k] * m[k * n + i];
        t[i] = s;
    }
    std::memcpy(out, t, sizeof(double) * static_cast<size_t>(n));
    std::free(t);
}
