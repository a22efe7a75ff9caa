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
extern uint8_t suddendeath;   // the running round is a sudden-death round
// The side that talks in the running story scene (0 player 1, 1 player 2,
// TALK_NOBODY none); the talk shot (camera view 38) frames it.
extern uint16_t talkPlID;
enum : uint16_t { TALK_NOBODY = 0xFFFF };
// Per side: continued into this match (the CPU plays one difficulty column lower).
extern uint8_t cntStart[2];


// Every world flag back to its value at program start.
void worldReset();

struct PL_DATA;

// What the match flow (game/) does for the subsystems below it: the story scene
// of the coming moment, the combo caption, and the camera's shots of the two
// opening fights and of the teaching demo. Start-up hands them down; without
// them there is no story scene (4), no caption, and those shots stand still.
struct MATCH_HOOKS {
    int32_t (*checkInsertDemo)();
    void (*dispCombo)(PL_DATA* pl, int32_t hits, uint8_t r, uint8_t g, uint8_t b, int32_t damage, uint8_t dr,
                      uint8_t dg, uint8_t db);
    void (*attract1CameraSub)();
    void (*attract2CameraSub)();
    void (*initTeachSub)();
    void (*teachCameraSub)();
};
void worldSetMatchHooks(const MATCH_HOOKS& hooks);
// The hooks' calls (see MATCH_HOOKS and game/Story.h, game/Gamedisp.h, game/demo.h).
int32_t matchCheckInsertDemo();
void matchDispCombo(PL_DATA* pl, int32_t hits, uint8_t r, uint8_t g, uint8_t b, int32_t damage, uint8_t dr, uint8_t dg,
                    uint8_t db);
void matchAttract1CameraSub();
void matchAttract2CameraSub();
void matchInitTeachSub();
void matchTeachCameraSub();
