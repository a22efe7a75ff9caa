// Stage backgrounds: what the runtime calls of the stage until the stages land.
#pragma once

#include <cstdint>

extern uint8_t burstMode;    // the stage's burst flag (0 for every stage); with drawFlag it
                             // makes the frame begin with dispScene
extern uint8_t darknessFlag; // 1 while Ikarumi's darkness is active

// Depth test off, the stage's first background models and the background shell
// list, depth test back on. Replaces the frame's clear and scene begin while
// burstMode and drawFlag are both set.
void dispScene();
// Clear colour black, the stage's fog table freed, fog off. Once at start-up.
void haikeiEffectReset();
// The stage's and the camera's globals back to their program-start values:
// burstMode, darknessFlag, pworldBgFlag, the camera's (globalKey, viewNumber,
// stgViewNum, cameraTargetPlayer, cameraDistance, the impact shake, faceCheckFlag)
// and no fog table (a table the stage made is freed). Leaves the renderer's clear
// colour and fog mode alone (haikeiEffectReset sets those).
void stageReset();
// Loads a stage's scene and starts its texture animations; 0 when done. The stage
// data and the effect-model set are the stage table's row and the side's set.
int initSceneHaikei(void* stageData, int stageIndex, void* effectModels);

// The rain of stage 13: moves and draws the drops in the 2D space; the in-match
// display calls it once a frame while stageNumber is 13.
void drawRain();

// The stage process and its background sub-processes (types 11 and 20, majors 65
// and 66).
void haikeiMainTask(void* work);
void haikeiSubTask(void* work);
