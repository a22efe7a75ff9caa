// The master sequence of the game.
#include "game/mother.h"

int8_t gameFlag = 0;
int8_t playFlag = 0;
uint8_t timeStop = 0;
uint8_t timeSlow = 0;
int16_t gameTimer = 0;
uint8_t koFlag = 0;
uint8_t drawFlag = 0;
uint16_t autoRotateFlag = 0;
int32_t stageNumber = 0;
uint8_t episode = 1;
uint8_t storyOkFlag = 0;
uint8_t storyFlag = 0;
int32_t storyDemoTime = 0;
uint8_t dispEpisode = 0;
uint8_t freePlayFlag = 0;
uint8_t creditNotDisp = 0;
uint8_t wolfFlag = 0;
uint8_t attractDemoFlag = 0;
int16_t demoTimer = 0;
uint8_t teachFlag = 0;
uint8_t csFlag = 0;
uint8_t cubeGrow = 0;
uint8_t cubeFirstFlag = 0;
uint8_t debugFlag = 0;
uint8_t statusFlag = 0;
