// The master sequence of the game, the match and round loop, and the choice of
// opponent and stage.
//
// MotherTask (process type 1, major priority 0) owns the game from the first frame
// to the last: the attract sequence, joining, the select screen, the opponent, the
// match (play1Round) and what follows a decided match. Every wait a join may cut
// short is a bargeInBreath.
#pragma once

#include <cstdint>

#include "state/world.h"

struct PL_DATA;

// ---- the master sequence -----------------------------------------------------------

extern int8_t enemyTableNumber;  // the route (0..4) of the current game, drawn once per attract pass
extern int8_t selZhalFlag;       // fighters 7, 1 and 0 unlocked (copies of settings bytes 27..29)
extern int8_t selSolenFlag;
extern int8_t selRavoFlag;
extern uint8_t canNotStart;      // joining refused (region 'A' after every game)
extern uint8_t eventMode;        // both sides start together, game over after every match (never set)
extern int8_t bargeInPlayer;     // 1 or 2: the side whose join bargeInBreath reported last
extern uint8_t vsFlag;           // both sides are people in this match
extern uint8_t attentionFlag;    // the notice overlay is on
extern uint8_t faFlag;           // developer readouts and the switch that holds vitals full:
extern uint8_t ndFlag;           // cleared at boot, set by no path of the game
extern uint8_t demoCount;        // passes of the attract sequence since boot
extern uint8_t nonWaitVSync;     // set at boot, never read

// Process type 1: the whole game sequence; never returns.
void MotherTask(void* work);
// The join test of one side: 1 when the side joined (or continued) on this frame.
int8_t checkBargeIn(PL_DATA* pl);
// Waits up to n frames (at least one); during a game with players returns 1 or 2 as
// soon as player 1 or player 2 joins (player 1 tested first), else 0 after the n
// frames. In the attract sequence a plain wait.
int8_t bargeInBreath(int n);
// Free play: both sides tested; 1 when a side joined on this frame.
int checkFreePlay();
// Starts the attract sequence and returns once a side has joined and every
// process of the attract sequence is gone.
void demoStart();
// The push-start screen of a game that needs credits (never in free play).
void pushStart();
// A side's play ends: a person who lost goes to the continue countdown ...
void lostPlayer(PL_DATA* pl);
// ... and a side whose countdown ran out (or any side once the game is cleared)
// is no longer played.
void deadPlayer(PL_DATA* pl);
// The clean-up between a game and the attract sequence (both directions): the
// stage effects, the replacement textures and the sprite font.
void game2Demo();
void demo2Game();
// Kills every game process (all but the master and the caller) and takes every
// record out of the draw lists while the victims' memory is still theirs, so
// that no listed record outlives its process.
void killGameProcesses();
// Routes of the current unlocks: 1 + one per unlock flag, each flag counted as a
// boolean (1..5).
int routeCount();

// What the master sequence asks of the program layer: the credit calls and the
// hidden invincibility switch. Start-up installs them; without them no credit is
// ever held and the switch is off.
struct MOTHER_SERVICES {
    int (*checkNeedCoin)(int side, int continuing);  // non-zero: the side holds the credit
    int (*subCredit)(int side, int continuing);      // takes a credit
    int (*checkExitDemo)();                          // a credit ends the attract sequence
    int (*invincible)();                             // the hidden invincibility is on
    const int* credit;                               // credits per side ([2])
    const int* resCoin;                              // reserved coins per side ([2])
};
void motherSetServices(const MOTHER_SERVICES& services);
// 1 while the program's hidden invincibility switch is on.
int motherInvincible();
// The program's credit test of a side (non-zero: the side holds the credit it
// needs; `continuing` 1 for a continuing side), and its credits and reserved
// coins of a credit index 0 or 1 (0 without the program).
int motherCheckNeedCoin(int side, int continuing);
int motherCredit(int index);
int motherResCoin(int index);

// ---- the match and round loop ----------------------------------------------------

extern uint8_t maxWin;            // rounds that win the match (1..5)
extern int16_t episodeDispTime;   // frames the episode caption still shows

// Plays one whole match: 1 when a side joined (or the abort chord ended the game),
// 0 when the match was decided (or a demo match ended).
int play1Round();
// The verdict of a round (adds the round wins): 0 the person beat the CPU, 1 the
// CPU beat the person, 2 a draw against the CPU, 3 and 4 player 1 or player 2 beat
// the other person, 5 a draw between people. Fills *winner and *loser where the
// verdict names them (left alone otherwise).
int16_t checkWinner(PL_DATA** winner, PL_DATA** loser);
// 1 when this frame's pads end a game of a person against the CPU (the abort
// chord): in a game with players, not in debug mode, in free play and not between
// two people, both pads newly press exactly guard, weak and strong together.
int abortChord();
// The body of the time-over process (a free process).
void dispTimeOverTask(void* work);
// Walks both fighters back to their start points (sudden death).
void suddendeathStandBy();
// One step of a fighter's walk towards (tx, ty); state collects the axes reached
// (bits 0x03 y, 0x0C x) and is returned.
uint8_t movePlayer(PL_DATA* pl, float tx, float ty, uint8_t* state);
// The interruption screen after a join: "ANOTHER CHALLENGER APPEARS!".
void newChallenger();
// The music of a match.
void choiseBGM();
// Music and the looping sound effects stopped.
void soundAllStop();
// Process type 35: the episode caption while episodeDispTime counts down.
void episodeDispTask(void* work);
// The episode caption of the current episode; sets dispEpisode when it is drawn.
void drawEpisode();
// Called before each match (nothing to do).
void setPlayerSound();
// The match music per fighter (CD tracks).
extern const int16_t bgmTbl[13];

// ---- opponent and stage ----------------------------------------------------------

constexpr int ROUTE_NUM = 5;
constexpr int EPISODE_NUM = 8;
extern const int16_t enemyPlayerTbl[13][ROUTE_NUM][EPISODE_NUM];
extern const int16_t enemyStageTbl[13][ROUTE_NUM][EPISODE_NUM];
extern const int16_t storyPlayerTbl[13][EPISODE_NUM];
extern const int16_t storyStageTbl[13][EPISODE_NUM];
extern const int16_t demoPlayerTbl[13];
extern const int16_t demoStageTbl[12];
// One opening fight of the attract sequence.
struct OPENING_DATA {
    int16_t fighter[2];
    int16_t stage;
    int16_t view;
    int16_t task;     // the process type of its script
    int16_t frames;
    int16_t music;
};
extern const OPENING_DATA openingTbl[2];
extern uint16_t demoLastP1Number;  // fighters and stage of the previous demo match
extern uint16_t demoLastP2Number;
extern int16_t demoLastStage;

// The CPU side's fighter, costume and the stage from the route (or the story route).
void selectEnemy(PL_DATA* cpu, int route);
// The stage of a match between two people, drawn from the demo stages.
void selectVersusStage();
// The fighters and stage of the next demo match (never those of the previous one).
void selectDemoMatch();
// One demo match of two CPU fighters for the attract sequence.
void playDemo();
// One of the two scripted opening fights; 1 when a side joined during it.
int openingStart(int row);

// ---- episode clear and the win and lose shots ------------------------------------

extern int32_t judge;      // verdict of the last decided match (6 in event mode)
extern PL_DATA* winnerP;   // its winner and loser
extern PL_DATA* loserP;
extern int32_t cntCount;   // continue countdown shown by the caption and notices; -1 none
// Per side: the fighter and the mode it played when it lost (a continue starts
// from them), the beginner guard stock (5 at select in AUTO mode, one less per
// won match, never below 1), continued into this match (cntStart,
// state/world.h), its story bit when it joined, and the story scene of its
// episode shown.
extern uint16_t cntPlNumber[2];
extern uint8_t cntAutoFlag[2];
extern uint8_t cntAutoCount[2];
extern uint8_t cntStoryFlag[2];
extern uint8_t preDemoFlag[2];
// Books a decided match: 0 the person beat the CPU, 1 the CPU beat the person, 2
// a draw against the CPU (the person is the loser), 3 and 4 a person beat a
// person (the loser ends at once when continues are off), 5 a draw between
// people (player 1's record the winner).
void savePlNumber(int verdict, PL_DATA* winner, PL_DATA* loser);
// After a decided match: 0 the next opponent, 1 back to the attract sequence, 2 to
// the select screen.
int episodeClear();
// The unlocks of a cleared game: the "spflag" value, settings bytes 26..29 and the
// four stored unlock flags all 1 (they reach the game at its next start), written
// in one atomic write. 0; otherwise nothing reached the disk and the player has
// been told.
int unlockAll();
// A victory (view 5) or defeat (view 6) shot of a fighter; 1 when a side joined
// during it (only with joinTest). A round's victory shot lasts 200 frames without
// a pose; the match's starts the winner's pose 220 frames in and lasts the pose's
// length; a defeat shot (region 'J' only) poses at once. A person's start press
// ends the shot and the running caption.
int waitCameraTime(int view, PL_DATA* pl, int joinTest);
// The victory pose of the winner (sets cameraStoryFlag, the shot kind of view 5).
uint16_t choiseWonMotion(PL_DATA* winner);
// The defeat pose of the loser (sets cameraStoryFlag, the shot kind of view 6).
uint16_t choiseLostMotion(PL_DATA* loser);
// The shot length of a pose for the fighter (and Ondrei's form); 200 for a pose
// the tables have no row for.
int cameraPoseLength(const PL_DATA* pl, int pose);
// Shot lengths: rows WON0, WON1, WON2, LOST0, LOST1 by fighter, column 13 Ondrei's
// second-form poses 61..65; rows WONS, LOSTS by fighter, column 13 his second
// form's 68 and 69, column 14 his third form's 66 and 67.
extern const int16_t cameraTimeTbl[5][14];
extern const int16_t cameraTimeTblS[2][15];
// The hand model each fighter shows during a shot.
extern const int8_t handTbl[13];
// Each fighter's rivals (three entries, repeated to fill).
extern const int8_t specialEnemyTbl[13][3];

// ---- for tests -----------------------------------------------------------------

// Switches only tests set (before the game starts); the game leaves them at their
// start values, so every match is the game's own.
struct MOTHER_TEST {
    int32_t enemy;        // the CPU opponent of every match; -1 the route's
    int32_t roundsToWin;  // 0: the settings'
    int32_t roundFrames;  // fighting frames of a round but a sudden-death one; 0: the round clock's
    int32_t barrierShow;  // 0: no match opens with the barrier's build
    int32_t stage;        // the stage of every match against the CPU; -1 the route's
};
extern MOTHER_TEST motherTest;

// The match flow's globals back to their program-start values (the world flags
// have their own reset, worldReset).
void motherReset();
