// The flicker over a fighter's whole body that Dorak's thunder break and Lirel's
// dance run through the light flash (MTSetLightAnim): parts 4, 3, 5, 2 and 1,
// then each limb's three parts in turn, each lit up and shaded frame by frame
// on a four-frame pattern of its own, for at most `frames` frames, ending shaded.
#pragma once

#include <array>
#include <cstdint>

#include "player/anim/mtctrl.h"

namespace bodyFlicker {
// A byte a frame, 0 lit up, 1 shaded, -2 from the start again.
inline constexpr int8_t kHead[] = {0, 1, 1, 1, -2};
inline constexpr int8_t kA[] = {1, 0, 0, 1, -2};
inline constexpr int8_t kB[] = {1, 1, 1, 0, -2};
inline constexpr int8_t kC[] = {0, 0, 1, 1, -2};
inline constexpr int8_t kD[] = {0, 1, 1, 0, -2};
inline constexpr int16_t kEndShaded = -2;
}  // namespace bodyFlicker

// The flicker's list, ended by part -1.
constexpr std::array<MT_LIGHT_ANIM, 18> moveBodyFlicker(int16_t frames) {
    using namespace bodyFlicker;
    return {{{4, frames, kEndShaded, kHead},  {3, frames, kEndShaded, kA},  {5, frames, kEndShaded, kA},
             {2, frames, kEndShaded, kB},     {1, frames, kEndShaded, kC},  {6, frames, kEndShaded, kD},
             {7, frames, kEndShaded, kA},     {8, frames, kEndShaded, kB},  {9, frames, kEndShaded, kD},
             {10, frames, kEndShaded, kA},    {11, frames, kEndShaded, kB}, {12, frames, kEndShaded, kD},
             {13, frames, kEndShaded, kA},    {14, frames, kEndShaded, kB}, {15, frames, kEndShaded, kD},
             {16, frames, kEndShaded, kA},    {17, frames, kEndShaded, kB}, {-1, 0, 0, nullptr}}};
}
