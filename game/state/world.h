// The world flags: the game phase, the round phase and timer, the time flags,
// the stage and episode, and the switches of the attract, story and teaching
// sequences. The match flow (game/) sets them; every subsystem reads them.
#pragma once

#include <cstdint>

extern int8_t gameFlag;       // 1 attract and demo, -1 a game with players, 0 the viewers
extern int8_t playFlag;       // round phase: 0 set-up, -1 intro (lever only), 1 fight, 2 round over, 3 settled
extern uint8_t timeStop;      // 1 while time is stopped
extern uint8_t timeSlow;      // counts up while slow motion runs; odd frames stand still
extern int16_t gameTimer;     // frames left in the round
extern uint8_t koFlag;        // a knock-out decided the round
extern uint8_t drawFlag;
extern uint16_t autoRotateFlag;
extern int32_t stageNumber;   // 0..15
extern uint8_t episode;       // opponent number on the route, 1..8 (above 8 after the last)
extern uint8_t storyOkFlag;
extern uint8_t storyFlag;     // bit 0 player 1, bit 1 player 2
extern int32_t storyDemoTime;
extern uint8_t dispEpisode;
extern uint8_t freePlayFlag;
extern uint8_t creditNotDisp;
extern uint8_t wolfFlag;
extern uint8_t attractDemoFlag;
extern int16_t demoTimer;
extern uint8_t teachFlag;
extern uint8_t csFlag;
extern uint8_t cubeGrow;
extern uint8_t cubeFirstFlag;
extern uint8_t debugFlag;
extern uint8_t statusFlag;
extern uint8_t ndFlag;        // developer switch (vitals held full, round clock stopped); never set in play
extern uint8_t suddendeath;   // the running round is a sudden-death round
extern int32_t cntCount;      // continue countdown in frames while a continue offer is up; -1 none

// Every world flag back to its value at program start.
void worldReset();
