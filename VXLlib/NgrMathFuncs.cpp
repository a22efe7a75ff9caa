#include "VXLlib/NgrMathFuncs.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

float NgrMOOSqrt(float x) {
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = 0x5F3759DF - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    y = y * (1.5f - 0.5f * x * y * y);
    y = y * (1.5f - 0.5f * x * y * y);
    return y;
}

float tsin(float y) {
    const float y2 = y * y;
    const float y3 = y2 * y;
    const float y5 = y3 * y2;
    const float y7 = y5 * y2;
    return (42.0f * (120.0f * y - 20.0f * y3 + y5) - y7) * 0.000198413f;
}

float t_cos(float y) {
    const float y2 = y * y;
    const float y4 = y2 * y2;
    const float y6 = y4 * y2;
    return (30.0f * (24.0f - 12.0f * y2 + y4) - y6) * 0.00138889f;
}

namespace {

constexpr float kHalfPi = 1.5708f;
constexpr float kPi = 3.14159f;
constexpr float kThreeHalfPi = 4.71239f;
constexpr float kTwoPi = 6.28319f;

// Splits |x| into its octant and the angle within its turn, then evaluates the
// sine (or cosine) of |x| from the octant's polynomial.
float octantValue(float a, bool cosine) {
    if (a != a) return a;  // NaN stays NaN
    // An infinite angle has no sine or cosine (and no octant to convert).
    if (std::isinf(a)) return std::numeric_limits<float>::quiet_NaN();
    // Far beyond any angle the game uses, single precision holds no fraction of a
    // turn; fold the angle first so the octant number stays in range.
    if (a >= 16777216.0f) a = std::fmod(a, kTwoPi);
    const int k = static_cast<int>(a * 1.27324f);
    const int o = k % 8;
    const float r = a - static_cast<float>(k / 8) * kTwoPi;
    if (!cosine) {
        switch (o) {
        case 0: return tsin(r);
        case 1: return t_cos(kHalfPi - r);
        case 2: return t_cos(r - kHalfPi);
        case 3: return tsin(kPi - r);
        case 4: return -tsin(r - kPi);
        case 5: return -t_cos(kThreeHalfPi - r);
        case 6: return -t_cos(r - kThreeHalfPi);
        default: return -tsin(kTwoPi - r);
        }
    }
    switch (o) {
    case 0: return t_cos(r);
    case 1: return tsin(kHalfPi - r);
    case 2: return -tsin(r - kHalfPi);
    case 3: return -t_cos(kPi - r);
    case 4: return -t_cos(r - kPi);
    case 5: return -tsin(kThreeHalfPi - r);
    case 6: return tsin(r - kThreeHalfPi);
    default: return t_cos(kTwoPi - r);
    }
}

}  // namespace

float NgrSinf(float x) {
    const float s = octantValue(std::fabs(x), false);
    return x < 0 ? -s : s;
}

float NgrCosf(float x) {
    return octantValue(std::fabs(x), true);
}
