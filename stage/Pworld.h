// The backdrop swap: while Zhal stops time or slows it down, the stage fades out
// behind a translucent box around the arena and a flat backdrop of Zhal's own
// (grey for stopped time, amber for slow motion) scrolls behind the fighters;
// while Ikarumi's darkness is on, the stage fades to black the same way. When the
// world runs normally again the box fades in once more and the stage comes back.
//
// One swap process per mode runs through a match: the stage process starts mode
// 0 when either fighter is Zhal and mode 1 when either is Ikarumi. With both the
// first swap to start takes the inner box, a second one meanwhile the outer box.
#pragma once

#include <cstdint>

#include "runtime/Texanim.h"  // pworldBgFlag: set here, cleared with the replacement textures

extern uint8_t pworldStatus;  // layers taken by running swaps: bit 1 the inner box, bit 0 the outer
extern uint8_t inOutFlag[2];  // layer of the time swap (0) and the darkness swap (1): 1 inner, 0 outer
extern uint8_t bgDispSw;      // 1 while the stage background is swapped out (the draw process leaves it out)

// Modes of the swap process (the first word of its work area).
enum : int32_t {
    PWORLD_TIME = 0,      // time stop and slow motion: the backdrop
    PWORLD_DARKNESS = 1,  // Ikarumi's darkness: black
};

// The backdrops in Zhal's effect scene, 256 x 256 texels each.
constexpr int PWORLD_STOP_TEXTURE = 0x7fc;  // stopped time: a grey frozen world
constexpr int PWORLD_SLOW_TEXTURE = 0x7fd;  // slow motion: an amber one
// Eye depth of the backdrop quad.
constexpr float PWORLD_DEPTH = 10000.0f;

// Fade colours (red, green, blue) of time stop, slow motion and darkness.
extern const uint8_t perfectC[3];
extern const uint8_t twilightC[3];
extern const uint8_t darknessC[3];
// The z factor of each corner of each face of the box (faces and corners as the
// arena cube's), for the inner and the outer box.
extern const float rateTable[6][4];
extern const float rateTable2[6][4];

// Draws the backdrop while it is up: a 256 x 256 texel window whose origin moves
// with the camera's x and y. The frame loop calls it every frame before the
// processes run.
void dispPworld();

// The swap process (type 45, major 113): work word 0 is the mode (PWORLD_*; any
// other value ends the process at once).
void perfectWorldTask(void* work);
// One whole fade: the box in `colour` fades in by `step` a frame, the callback
// runs at full strength (the inner box waits while the outer one is taken,
// unless time stops in a fade that does not pause), then the box fades out. A
// pausing fade stands still while time is stopped and on every other frame of
// slow motion. `entry` names the caller's layer (inOutFlag). The fourth and fifth
// arguments are not used.
void pworldFadeSub(int step, void (*callback)(), const uint8_t* colour, int, int, int pauses, int entry);
// The swaps at a fade's full point: the stage out and the stopped-time backdrop
// up (1), the slow-motion backdrop (2), black (3); and the stage back in when
// time runs and the darkness is gone (otherwise black stays, the backdrop goes).
void backGroundOff1();
void backGroundOff2();
void backGroundOff3();
void backGroundOn();
// The backdrop quad with Zhal's stopped-time or slow-motion texture (Zhal on
// player 1 first, else on player 2); both clear pworldBgFlag first, and leave the
// quad as it was when nobody plays Zhal.
void initPworld();
void initTwilight();
// The layers one step down: pworldStatus shifted right, each taken layer lowered.
void pworldStatusShift();

// The swap's globals back to their program-start values (part of stageReset).
void pworldReset();
