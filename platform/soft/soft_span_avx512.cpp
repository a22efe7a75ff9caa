// The span code of soft_span_sse2.cpp built a third time, for processors with
// AVX-512 (F, VL, BW and DQ): the eight-pixel groups of the AVX2 build, with
// the pass masks of their depth tests in mask registers and the frame and
// depth words written by masked stores (a group with blending off reads
// neither row, and a partly covered group takes no select). The compiler also
// has sixteen more vector registers, so a group spills less. The operations
// on the pixels are those of the AVX2 build, so the pixels are the same bit
// for bit (tests/softdev/simd_test.cpp compares the paths and the scalar
// reference). The functions carry the AVX-512 target (still no contraction of
// the set-up's arithmetic); the device calls them only when the processor has
// it (haveAvx512).
// GCC 12 reports the undefined pass-through operand of its own unmasked
// AVX-512 intrinsics as (maybe) used uninitialized; the same source is
// checked for that warning in its SSE2 and AVX2 builds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include "platform/soft/soft_span.h"

#if KS_SOFT_SSE2

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>

#include "platform/soft/soft_plane.h"

// Everything the headers define is built for the baseline above; only the
// code below carries the AVX-512 target.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,avx512f,avx512vl,avx512bw,avx512dq"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512vl,avx512bw,avx512dq")
#endif

#define KS_SOFT_AVX2_PASS 1
#define KS_SOFT_AVX512_PASS 1
#define pickSpanSse2 pickSpanAvx512
#define pickRowsSse2 pickRowsAvx512
#define pickDepthSse2 pickDepthAvx512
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
