// The opening fights' scripts (thDemoTask1: Dorak against Ondrei, unit thdemo2;
// thDemoTask2: Ravo against Solen, unit thdemo): one process per fighter places
// it, turns it, dashes it and fires its special moves on exact values of
// demoTimer, through the CPU opponent's primitives, while the fight's camera
// films it. A step runs only on the frame of its key; a step whose side is still
// busy with its previous step on that frame is skipped.
#pragma once

#include <cstdint>

#include "player/anim/Accmain.h"

struct PL_DATA;

// Placements (x, y, z in arena units) and dash directions (4096ths of a turn).
extern const float startDorakPos[3][3];
extern const int16_t startDorakAng[2];
extern const float startOndreiPos[4][3];
extern const float startRavoPos[11][3];
extern const int16_t startRavoAng[4];
extern const float startSolenPos[11][3];
extern const int16_t startSolenAng[4];

// The frames on which Dorak's and Ondrei's glides arrive.
constexpr int16_t DORAK_GLIDE_END = 1120;
constexpr int16_t ONDREI_GLIDE_END = 1112;
// Dashes of the second fight run this much faster than a plain dash.
constexpr float DEMO_DASH_SPEED_UP = 1.35f;
// The bits a script ORs into its side's accessoryFlag: the gated pieces snap to
// rest and stop following.
constexpr int32_t DEMO_ACC_BITS = ACC_FOLLOW_START | ACC_FOLLOW_STOP;

// Sets the position and stops the fighter (the three speeds zero).
void setPlPos(PL_DATA* pl, float x, float y, float z);

// ---- shared by both fights' scripts ----------------------------------------------

// The script process of either fight: binds the record to its think record,
// yields a frame, starts the think record afresh, then runs `side1` (for
// pl1data) or `side2` once a frame for ever.
void thDemoRun(void (*side1)(PL_DATA*), void (*side2)(PL_DATA*));
// Places the fighter at a table entry.
void setPlPosAt(PL_DATA* pl, const float (&pos)[3]);
// Turns the fighter at once to face the point (x, y).
void faceTo(PL_DATA* pl, float x, float y);
// A dash toward an absolute direction, requested without waiting for its end;
// the fast form speeds the dash's action speed up by DEMO_DASH_SPEED_UP.
void demoDash(PL_DATA* pl, int16_t dir);
void demoDashFast(PL_DATA* pl, int16_t dir);
// A turn difference wrapped into -2048..2047.
int demoWrapTurn(int d);
// One frame of an ease of a 12-bit rotation toward `target` by a sixteenth of the
// way, the short way round.
uint16_t demoEaseTurn(uint16_t now, int target);
// The per-frame step of a glide from `from` to `to` that arrives on frame `end`
// when started on frame `now`: a frame count below one (a start on or past the
// frame) is taken as one, so the glide arrives at once.
void demoGlideStep(const float* from, const float (&to)[3], int16_t now, int16_t end, float* step);
// One frame of a glide: the fighter moved by the step. The glide alone carries
// it: its own speeds (a dash's momentum, still slowing under friction after the
// dash has ended) are held at 0, or its movement would add them to the steps
// and the glide would miss its target.
void demoGlideFrame(PL_DATA* pl, const float* step);
