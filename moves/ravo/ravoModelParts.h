// The part trees of Ravo's effect models as his moves assemble them: which
// mesh of his effect-model set each item shows, its parent and its offset from
// the parent (arena units). The moves place the items by these tables and the
// data generator shapes the meshes to them (finger segments reach the next
// joint, the phoenix's wings meet their tips), so the two always agree.
#pragma once

#include <cstdint>

namespace ravoModelParts {

// The flame rush's head.
inline constexpr int16_t headMesh = 1;

namespace phoenix {
constexpr int kParts = 7;  // 0 root, 1 pivot, 2 body, 3/4 wings, 5/6 wing tips
inline constexpr int16_t emPartTbl[kParts] = {0, 0, 11, 12, 13, 14, 15};
inline constexpr int8_t emPartParent[kParts] = {-1, 0, 1, 2, 2, 3, 4};
inline constexpr float emPartOffset[kParts][3] = {
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {-68.9504f, 5.1232f, 38.8224f},
    {-68.9504f, 5.1232f, -38.8224f},
    {-44.4704f, -4.5152f, 239.2256f},
    {-44.4704f, -4.5152f, -239.2256f},
};
}  // namespace phoenix

namespace hand {
// 0 root, 1 arm, 2 palm; finger bases 3, 5, 7, 9 on the palm, each tip
// (base + 1) on its base.
constexpr int kParts = 11;
inline constexpr int16_t emPartTbl[kParts] = {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline constexpr int8_t emPartParent[kParts] = {-1, 0, 1, 2, 3, 2, 5, 2, 7, 2, 9};
inline constexpr float emPartOffset[kParts][3] = {
    {0, 0, 0},
    {0, 0, 0},
    {0, 100, 0},
    {42.2016f, 207.107f, 0.2688f},
    {30.672f, 133.533f, 74.1504f},
    {93.2672f, 94.6592f, -30.2624f},
    {54.4192f, 31.9264f, -68.3072f},
    {-32.2944f, 207.565f, 13.8208f},
    {-25.152f, 173.843f, -4.9344f},
    {-101.648f, 181.958f, -3.1552f},
    {-65.3984f, 142.269f, -4.624f},
};
}  // namespace hand

}  // namespace ravoModelParts
