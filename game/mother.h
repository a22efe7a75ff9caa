// The master sequence of the game.
#pragma once

#include <cstdint>

#include "game/state/world.h"

// ---- the master sequence ------------------------------------------------------------
// Process type 1 (major priority 0), created once by start-up with an 8192-byte
// stack: runs the whole game sequence. Until the master sequence lands it plays
// one match after the other (play1Round), each between the next two fighters of
// the roster, and sets the free-play and combo-count switches as the game does.
void MotherTask(void* work);
// Plays one match: sets up both fighter records from matchFighter and
// matchCostume (controlled as matchController says: player 1 human, player 2
// CPU unless a test changes it; the human side plays as COND_NOWPLAYING), creates
// the match's processes (input or CPU opponent per side, both fighters,
// separation, hit check, arena barrier, camera, drawing and the in-match display,
// which counts the round clock) and plays matchRounds rounds of matchRoundFrames
// fighting frames each, with a 60-frame intro and a 120-frame round end (a
// knock-out ends a round once the beaten fighter's reaction has settled it, and
// the next round revives both fighters); the round goes to the fighter left
// standing, or at time over to the one with more vital (rounds won). Returns 0
// when the match is over. The caller removes the match's processes.
int play1Round();
// The fighters, costumes, rounds and round length of the next match (until the
// select screen and the round rules land).
extern int32_t matchFighter[2];
// 1 (the default): the first match of a game opens with the arena barrier
// building itself round the human fighter's entrance, as a game with a player
// does; 0 starts every match inside the finished cube (tests that script the
// fight frame by frame).
extern int32_t matchBarrierShow;
extern int32_t matchCostume[2];
// Who controls each side of the next match: 0 the pad (a human), 1 the computer.
extern int32_t matchController[2];
extern int32_t matchRounds;
extern int32_t matchRoundFrames;
// Process type 35: the episode caption, drawn every frame while episodeDispTime
// counts down to 0.
void episodeDispTask(void* work);
extern int32_t episodeDispTime;  // frames the episode caption still shows
// The match flow's globals back to their program-start values: the next match's
// set-up (matchFighter Ravo against Fenro, costumes 0, player 1 human and player 2
// the computer, 2 rounds of 3600 frames, the barrier's opening on), no episode
// caption, the in-match display's clock and switches (playTimer 0, gameTime 100,
// dispFlag 0, no sheet) and the notice overlay's game-over times and previous
// round phase. The world flags have their own reset (worldReset, game/state/world.h).
void motherReset();
// The episode caption of the current episode (drawEpisodeCaption, runtime/Ascii);
// sets dispEpisode when it is drawn.
void drawEpisode();
// After a cleared game: the four unlock bytes of systemRam and of the store become
// 1, and the replacement textures and the font are set up again.
void episodeClear();
