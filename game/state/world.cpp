// The world flags and their start values.
#include "game/state/world.h"

// Defines the program's shared flags and counters and lets a caller put them back. Each start
// value stands twice, in its definition and in worldReset, so a flag added or changed here must be
// changed in both places.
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
uint8_t ndFlag = 0;
uint8_t suddendeath = 0;
int32_t cntCount = -1;

void worldReset() {
    gameFlag = 0;
    playFlag = 0;
    timeStop = 0;
    timeSlow = 0;
    gameTimer = 0;
    koFlag = 0;
    drawFlag = 0;
    autoRotateFlag = 0;
    stageNumber = 0;
    // Counts from 1: drawMessageJ takes episode - 1 as a table index, so 0 would select no
    // dialogue.
    episode = 1;
    storyOkFlag = 0;
    storyFlag = 0;
    storyDemoTime = 0;
    dispEpisode = 0;
    freePlayFlag = 0;
    creditNotDisp = 0;
    wolfFlag = 0;
    attractDemoFlag = 0;
    demoTimer = 0;
    teachFlag = 0;
    csFlag = 0;
    cubeGrow = 0;
    cubeFirstFlag = 0;
    debugFlag = 0;
    statusFlag = 0;
    ndFlag = 0;
    suddendeath = 0;
    // 0 is a countdown value, so "no offer" needs -1.
    cntCount = -1;
}
