// Ready-made per-frame callbacks for effect sprites: a creator puts one into
// `func` after effectSet and fills the owner words, and the sprite then moves,
// grows or fades by itself (run by the drawing process's opaque pass, under
// its time-stop and slow-motion rules) and deletes itself when it is over.
//
// Owner words (EFF_WORK::work, read with effWorkF where a float is kept):
//
// | callback           | word 0        | word 1          | word 2            | word 3              | word 4 |
// |--------------------|---------------|-----------------|-------------------|---------------------|--------|
// | timeFadeEffect     | -             | size step (f)   | -                 | start delay, ticks (f) | alpha step (s16, low half) |
// | moveAppearEffect   | -             | velocity x (f)  | velocity y (f)    | velocity z (f)      | bits 0-7 fade-out step, 8-15 fade-in step, 16-23 phase (0 fading in) |
// | rollMoveEffect     | -             | direction, degrees (f) | speed (f)  | vertical speed (f)  | bits 0-15 shrink of scaleX, 16-31 of scaleY, hundredths a tick |
// | nearTargetEffect   | FA_DATA slot (set by nearTargetSlot) | turn about y (f) | second turn about y (f) | angle about z (f) | distance (s32, low half); the slot's serial (high half) |
#pragma once

#include <cstdint>

#include "effect/Effect.h"

// After `age` passes the start delay: alpha and both scales grow by their
// steps; removed when alpha leaves 0..256 or a scale falls below 0.
void timeFadeEffect(EFF_WORK* e);
// Moves by its velocity; fades in to 255, then out, and is removed below 0.
void moveAppearEffect(EFF_WORK* e);
// Flies along a direction in the arena plane with gravity on its vertical
// speed, shrinking; removed when a scale falls below 0.
void rollMoveEffect(EFF_WORK* e);
// Orbits a special-move slot: closes in to 170 while the slot's phase (its
// fourth private word) is 5 or less, then recedes and fades out. A slot that
// has been freed or handed out again counts as ending, and the orbit then keeps
// its last place.
void nearTargetEffect(EFF_WORK* e);
// Names the slot the orbit follows (word 0, and its serial in word 4's high
// half) and its starting distance, so that the orbit reads the slot only while
// it is still the use it had now.
void nearTargetSlot(EFF_WORK* e, const FA_DATA* slot, int32_t distance);

// The packed word 4 of moveAppearEffect and rollMoveEffect.
constexpr uintptr_t moveAppearWord(int fadeIn, int fadeOut) {
    return (uintptr_t(fadeIn & 0xff) << 8) | uintptr_t(fadeOut & 0xff);
}
constexpr uintptr_t rollShrinkWord(int shrinkX, int shrinkY) {
    return (uintptr_t(shrinkY & 0xffff) << 16) | uintptr_t(shrinkX & 0xffff);
}
