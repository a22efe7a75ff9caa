// Stage backgrounds: the stage table and what the runtime calls of the stage
// until the stages land.
#pragma once

#include <cstdint>

constexpr int STAGE_NUM = 16;

// One stage: its background scene, texture animation, clear colour, light and fog.
struct STAGE_DATA {
    char modelFile[32];    // background scene in BIN/
    char texAnimFile[32];  // multi-texture file of the texture animation in BIN/
    uint8_t burst;         // 1: the first background parts replace the frame clear (0 in every row)
    int16_t firstDrawn;    // background items the burst path draws
    uint8_t clearColor[3];
    float lightDirection[3];
    uint8_t lightColor[3];  // 255, 255, 255: plain white light
    uint8_t diffuse;
    uint8_t ambient;
    uint8_t fog;            // 1: fog on
    uint8_t fogColor[3];
    float fogNear, fogFar, fogPower;
};

// The 16 stages, indexed by stageNumber.
extern const STAGE_DATA stageData[STAGE_NUM];
// The stage the tables are read for: stageNumber, or stage 0 outside 0..15.
int haikeiStage();

extern uint8_t burstMode;    // the stage's burst flag (0 for every stage); with drawFlag it
                             // makes the frame begin with dispScene
extern uint8_t darknessFlag; // 1 while Ikarumi's darkness is active
extern uint8_t bgDispSw;     // 1 while the stage background is swapped out

// Depth test off, the stage's first background models and the background shell
// list, depth test back on. Replaces the frame's clear and scene begin while
// burstMode and drawFlag are both set.
void dispScene();
// Clear colour black, the stage's fog table freed, fog off. Once at start-up.
void haikeiEffectReset();
// The stage's and the camera's globals back to their program-start values:
// burstMode, darknessFlag, pworldBgFlag, the camera's work (view numbers and
// flags, target, eye and look-at point, rates, shake, projection values,
// developer modes), bgDispSw and no fog table (a table the stage made is freed). Leaves the
// renderer's clear colour and fog mode alone (haikeiEffectReset sets those).
void stageReset();
// Loads a stage's scene and starts its texture animations; 0 when done. The stage
// data and the effect-model set are the stage table's row and the side's set.
int initSceneHaikei(void* table, int stageIndex, void* effectModels);
// The camera's view-change hook: called by the stage process and by the camera
// process when each starts; it does nothing.
void changeViewDisp(int32_t view, int32_t stage);

// The rain of stage 13: moves and draws the drops in the 2D space; the in-match
// display calls it once a frame while stageNumber is 13.
void drawRain();

// The stage process and its background sub-processes (types 11 and 20, majors 65
// and 66).
void haikeiMainTask(void* work);
void haikeiSubTask(void* work);
