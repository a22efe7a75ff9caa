// The wide copies' entry points in a build that leaves those copies out: the
// fuzz build (cmake/ks.cmake, ks_span_copies), whose one drawing target replays
// into the software device only to drive the readers. There the AVX2 and
// AVX-512 picks hand out the SSE2 functions, which give the same bits, and the
// two copies of soft_span_sse2.cpp are not compiled. Every other build compiles
// the copies and not this file.
#include "platform/soft/soft_span.h"

#if KS_SOFT_SSE2

namespace plat::soft {

SpanFn pickSpanAvx2(const SpanKinds& k) { return pickSpanSse2(k); }
DepthFn pickDepthAvx2(uint32_t zMask) { return pickDepthSse2(zMask); }
RowsFn pickRowsAvx2(const SpanKinds& k, bool persp) { return pickRowsSse2(k, persp); }

SpanFn pickSpanAvx512(const SpanKinds& k) { return pickSpanSse2(k); }
DepthFn pickDepthAvx512(uint32_t zMask) { return pickDepthSse2(zMask); }
RowsFn pickRowsAvx512(const SpanKinds& k, bool persp) { return pickRowsSse2(k, persp); }

}  // namespace plat::soft

#endif  // KS_SOFT_SSE2
