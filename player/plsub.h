// The fighter's frame machinery, called by every action routine: the per-frame
// step (plPutObj), movement (plMove), turning, aiming, the cancel window, the
// choice of the next action and small geometry helpers.
//
// Angles are u16 turns of 4096 units; a direction d points along (cos a, sin a)
// with a = 180 degrees - d x 360 / 4096, so d = 0 points to -x, 1024 to +y, 2048
// to +x and 3072 to -y. Turning works in 16-bit fixed point (d x 16), by at most
// 128 units a frame.
#pragma once

#include <cstdint>

struct PL_DATA;

// The per-frame step: copies the fighter into its model, registers its body
// target and at most one attack, takes the action speed at its flagged key and
// yields one frame (the fighter's only yield); keeps the fighter frozen through
// time stop and slow motion. 1 when the fighter was hit this frame.
int32_t plPutObj(PL_DATA* pl);
// Moves the fighter: pulls of some special moves, position from speed, then
// acceleration or friction (speed / 16 when the acceleration is 0), and the
// arena clamp with the wall bits 0x10000000 (x) and 0x20000000 (y).
void plMove(PL_DATA* pl);
// Turn toward the opponent (with autoRotateFlag) or the walking direction, by at
// most 128 units a frame, or at once when `instant` is non-zero.
void plRotateY(PL_DATA* pl, uint16_t instant);
void plRotateX(PL_DATA* pl, uint16_t instant);
// Turn toward a given angle by at most 128 units (plRotateY2 also rights the roll).
void plRotateY2(PL_DATA* pl, uint16_t angle);
void plRotateX2(PL_DATA* pl, uint16_t angle);
// Aims with the lever: turns the yaw toward the lever's direction by at most
// `maxTurn` units. Nothing in AUTO mode, while status 0x800 is set or without lever.
void setShootVec(PL_DATA* pl, int32_t maxTurn);

// The cancel window: 1 when the running action must end now because a new action
// was requested (the first 4 checked frames of an action).
int32_t dashCheck(PL_DATA* pl);
// 1 when a recent press wrote a new request; commands are looked for only when
// `allowCommands` is non-zero.
int32_t dashCheckSub(PL_DATA* pl, int32_t allowCommands);
// Sets the request of the next action; the last thing an action routine does.
void getNextAction(PL_DATA* pl);

// Distance between the two fighters in x/y (from their models' root positions).
float plDistance();
// Direction from point 1 to point 2, 0..4095.
int32_t vecAcchi2Kocchi(float x1, float y1, float x2, float y2);
float getDistance2D(float x1, float y1, float x2, float y2);
float getDistance2Dvec3(const float* a, const float* b);
float getDistance3D(float x1, float y1, float z1, float x2, float y2, float z2);
float getDistance3Dvec3(const float* a, const float* b);

// Turns a 12-bit angle toward a target by at most 128 units (or at once).
uint16_t plTurnAngle(uint16_t now, uint16_t target, int instant);
// The unit vector of a direction.
void plDirVector(int32_t direction, float* x, float* y);
// An offset in a fighter's own frame turned into the world: by its pitch, then
// its facing, then its roll, about the model's own axes.
void plOffsetToWorld(const PL_DATA* by, const float* offset, float* out);
