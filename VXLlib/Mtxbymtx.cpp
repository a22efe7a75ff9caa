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

void NgrMtxbymtx(float* out, const float* a, const float* b) {
    float t[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += b[i * 4 + k] * a[k * 4 + j];
            t[i * 4 + j] = s;
        }
    std::memcpy(out, t, sizeof t);
}

void NgrMtxbyvect(float* out, const float* m, const float* v) {
    float t[4];
    for (int i = 0; i < 4; ++i) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += v[k] * m[k * 4 + i];
        t[i] = s;
    }
    std::memcpy(out, t, sizeof t);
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
