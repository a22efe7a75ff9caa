// The world flags and their start values.
#include "state/world.h"

// Holds the shared flags as plain globals and routes calls from lower subsystems up to the match
// flow through one table of function pointers. Each forwarding function tests its own pointer
// first, so it can be called before the table is set or when only some entries are filled.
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
uint8_t suddendeath = 0;
// Cannot start at 0 like its neighbours, because 0 means player 1 is talking.
uint16_t talkPlID = TALK_NOBODY;
uint8_t cntStart[2] = {0, 0};

namespace {
// The empty braces make every pointer null, which the forwarders test for.
MATCH_HOOKS g_match{};
}  // namespace

// Repeats the initial values above by hand, so a new flag or changed start value must be entered
// in both places. The hooks stay installed.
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
    suddendeath = 0;
    talkPlID = TALK_NOBODY;
    cntStart[0] = cntStart[1] = 0;
}

// Copies the whole table: the caller's struct may go away afterwards, and a null entry removes the
// hook set before.
void worldSetMatchHooks(const MATCH_HOOKS& hooks) { g_match = hooks; }

int32_t matchCheckInsertDemo() { return g_match.checkInsertDemo ? g_match.checkInsertDemo() : 4; }

void matchDispCombo(PL_DATA* pl, int32_t hits, uint8_t r, uint8_t g, uint8_t b, int32_t damage, uint8_t dr, uint8_t dg,
                    uint8_t db) {
    if (g_match.dispCombo) g_match.dispCombo(pl, hits, r, g, b, damage, dr, dg, db);
}

void matchAttract1CameraSub() {
    if (g_match.attract1CameraSub) g_match.attract1CameraSub();
}

void matchAttract2CameraSub() {
    if (g_match.attract2CameraSub) g_match.attract2CameraSub();
}

void matchInitTeachSub() {
    if (g_match.initTeachSub) g_match.initTeachSub();
}

void matchTeachCameraSub() {
    if (g_match.teachCameraSub) g_match.teachCameraSub();
}
