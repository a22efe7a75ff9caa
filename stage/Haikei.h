// The stages: the stage table and the stage process.
//
// Every match is fought in front of one of 16 stages, a row of stageData: the
// background scene, its texture animation, the clear colour, the light and the
// fog. initSceneHaikei loads the stage's background scene into the background
// effect-model set bgData before the match; the stage process (haikeiMainTask,
// type 11, major 65, created after the camera) applies the row's colour, light
// and fog, starts the backdrop swap a match with Zhal or Ikarumi needs, and runs
// the stage's main routine for the rest of the match: it starts the background
// sub-processes (stage/haikeiSub.h) that build and animate the stage's models,
// steps the stage's texture animation and keeps the roll angle. Time stop and
// the held frames of slow motion freeze all of it.
#pragma once

#include <cstdint>

#include "effect/Emctrl.h"
#include "runtime/Texanim.h"

constexpr int STAGE_NUM = 16;

// One stage: its background scene, texture animation, clear colour, light and fog.
struct STAGE_DATA {
    char modelFile[32];    // background scene in BIN/
    char texAnimFile[32];  // multi-texture file of the texture animation in BIN/
    uint8_t burst;         // 1: the first background parts replace the frame clear (0 in every row)
    int16_t firstDrawn;    // background items the burst path draws
    uint8_t clearColor[3];
    float lightDirection[3];  // toward the stage's light, handed to the library as it stands
    uint8_t lightColor[3];    // 255, 255, 255: plain white light
    uint8_t diffuse;
    uint8_t ambient;
    uint8_t fog;              // 1: fog on
    uint8_t fogColor[3];
    float fogNear, fogFar, fogPower;
};

// The 16 stages, indexed by stageNumber.
extern const STAGE_DATA stageData[STAGE_NUM];
// The texture-animation scripts of each stage (null-terminated lists), null for
// a stage without texture animation.
extern const TEX_ANIM_SCRIPT* const* const stageTexAnimTable[STAGE_NUM];
// The stage the tables are read for: stageNumber, or stage 0 outside 0..15.
int haikeiStage();

// ---- the stage's globals ------------------------------------------------------------------

extern EM_DATA bgData;              // the background's effect-model set
extern TEX_ANIM_SYSTEM bgTaData;    // the background's texture animation
extern uint8_t* bgFogTable;         // fog table of the current stage, null when none
extern uint8_t bgDispSw;            // 1 while the background is swapped out or hidden
extern uint8_t texAnimSw;           // 1: the main routines step the texture animation
extern uint8_t reverseFlag;         // roll target: 0 or 1 (only the background viewer sets it)
extern int16_t reverseRoll;         // background roll, 12-bit turn
extern const int16_t rollTarget[2];  // {0, 2048}
extern uint8_t burstMode;           // the row's burst byte (0 for every stage)
extern int16_t firstDrawNumber;     // the row's first-drawn count
extern float stageMoveDirection[3];  // stage 4: lateral step of this frame
extern float stageMovePosition[3];   // stage 4: lateral position and vertical shake
extern int16_t stageMoveNumber;      // stage 4: next track segment
extern int16_t dispCtrlNum;          // debug readout cursor (0: off)
extern int16_t dispCursor;
extern int16_t dispBackUp[EM_ITEM_MAX];  // flags of items the readout hid, -1 none
extern uint8_t darknessFlag;        // 1 while Ikarumi's darkness is active

// Stage 1's gate schedule and stage 4's track.
extern const int16_t gateDataTable[10];
extern const int32_t st4TestData[22][3];
extern const float st4PositOffset[33];
extern const float cloudSetNumber[3];

// ---- loading and the process ---------------------------------------------------------------

// Loads stage `stage` of `table` into the set (the match flow passes stageData,
// stageNumber and &bgData): stage 0 only resets the set's items; another stage
// reads its scene (fatal "Bg Data Read Error." when it cannot) and starts its
// texture animation (fatal "Replace Texture Overflow." when refused). A set
// whose items are still held by a running process is left alone (a message says
// so). Always 0.
int initSceneHaikei(const STAGE_DATA* table, int stage, EM_DATA* set);
// Clear colour black, the stage's fog table freed (fog off), the backdrop down.
void haikeiEffectReset();
// The stage process (type 11). It never ends by itself.
void haikeiMainTask(void* work);
// The background sub-process (type 20; stage/haikeiSub.h).
void haikeiSubTask(void* work);
// One frame of the roll toward rollTarget[reverseFlag] (32 a frame); returns the
// angle difference it worked from.
int rollControl();
// The view-change hook of the stage and camera processes; it does nothing.
void changeViewDisp(int32_t view, int32_t stage);
// The burst path (no stage uses it): initScene lists the background's shell
// items from firstDrawNumber on in list 2; dispScene draws the first ones and
// the list with the depth test off, in place of the frame clear.
void initScene();
void dispScene();
// The debug keys and readout of the background items (the game's key code is
// always 0, so it does nothing in play).
void displayControl();

// The stage's and the camera's globals back to their program-start values
// (nothing loaded, every item free, no fog table, the camera's work). Leaves
// the renderer's clear colour and fog mode alone (haikeiEffectReset sets those).
void stageReset();

// ---- rain (stage 13) -----------------------------------------------------------------------

// Empties the rain store.
void initRain();
// Moves and draws the drops in the 2D space; the in-match display calls it once a
// frame while stageNumber is 13.
void drawRain();
// A drop at (x, y) in the 2D space moving by (speedX, speedY) a frame: 0, or -1
// when the store is full.
int16_t setRain(float x, float y, float speedX, float speedY);
