// The SSE2 span code of soft_span_sse2.cpp built a second time for processors
// with AVX2: the rows of triangles go eight pixels at a time (shadeGroup8,
// rowAvx2), everything else is the same source in VEX encoding. Every half of
// a wide group computes what the SSE2 code computes for its four pixels, so
// the pixels are the same bit for bit (tests/softdev/simd_test.cpp compares
// the two and the scalar reference). The functions carry the AVX2 target
// (no FMA: the set-up's arithmetic stays uncontracted); the device calls them
// only when the processor has AVX2 (haveAvx2).
#include "platform/soft/soft_span.h"

#if KS_SOFT_SSE2

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>

#include "platform/soft/soft_plane.h"

// Everything the headers define is built for the baseline above; only the
// code below carries the AVX2 target.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#define KS_SOFT_AVX2_PASS 1
#define pickSpanSse2 pickSpanAvx2
#define pickRowsSse2 pickRowsAvx2
#define pickDepthSse2 pickDepthAvx2
#include "platform/soft/soft_span_sse2.cpp"
#undef pickSpanSse2
#undef pickRowsSse2
#undef pickDepthSse2

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif

#endif  // KS_SOFT_SSE2
