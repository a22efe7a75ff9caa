// The fighter's frame machinery: the per-frame step, movement, turning and the
// choice of the next action.
#pragma once

#include <cstdint>

struct PL_DATA;

// The per-frame step: copies the fighter into its model, computes the model,
// takes the action speed at its flagged key, yields one frame; 1 when the
// fighter was hit this frame.
int32_t plPutObj(PL_DATA* pl);
// Moves the fighter by its speed (speed decays by friction when the acceleration
// is 0) and clamps it into the arena.
void plMove(PL_DATA* pl);
// Turn toward the opponent (or the walking direction without autoRotateFlag) by
// at most 128 units a frame, or at once when `instant` is non-zero.
void plRotateY(PL_DATA* pl, uint16_t instant);
void plRotateX(PL_DATA* pl, uint16_t instant);
void plRotateY2(PL_DATA* pl, uint16_t angle);
void plRotateX2(PL_DATA* pl, uint16_t angle);
// Sets the request of the next action when an action ends.
void getNextAction(PL_DATA* pl);
// Direction from point 1 to point 2 in 4096ths of a turn.
int32_t vecAcchi2Kocchi(float x1, float y1, float x2, float y2);
float getDistance2D(float x1, float y1, float x2, float y2);
// Turns a 12-bit angle toward a target by at most 128 units (or at once).
uint16_t plTurnAngle(uint16_t now, uint16_t target, int instant);
