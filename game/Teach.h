// The teaching (how-to-play) demo and its captions.
#pragma once

#include <cstdint>

struct GAME_DISP;

// Plays the teaching demo: its own match with recorded pad words fed to both
// fighters through their key histories; teachFlag is set while it runs.
void teachDemo();

// The lesson the demo talks about (-1 none, 0..7) and the sentence of the lesson.
// The demo's script sets them; the caption block moves to the next lesson when
// the lesson has no further sentence.
extern int8_t teachItem;
extern int8_t sentenceNo;

// The caption block's state, kept by the in-match display.
struct TEACH_CAPTION {
    uint8_t panelY;       // the panel's y position (10 down, (H - 72) / 2 up)
    uint32_t stopFrames;  // frames time has stood still (0 while it runs); drives the blinking
    uint8_t circleHeld;   // the circle sign was shown last frame and guard is held
    int32_t press[3];     // the buttons' press offsets (guard, weak, strong): 0 up .. -8 down
};

// The caption block's start: the panel down at 10, nothing pressed.
void teachCaptionInit(TEACH_CAPTION* t);
// Whether the blinking pieces are hidden this frame (bit 2 of the stop counter).
bool teachBlinkOff(const TEACH_CAPTION* t);
// Panel motion and the lesson's advance (drawing step 2, first).
void teachCaptionMove(TEACH_CAPTION* t, int layoutH);
// The lever direction the picture shows: 0 none, 1 up, then clockwise to 8.
int teachLeverDirection();
// Step 2: the panel, lever, circle sign and arrows, lesson marker, title and
// sentence, the buttons with their press arrows and labels.
void teachCaptionDraw(TEACH_CAPTION* t, const GAME_DISP* w);
// Step 6: the panel's two blended shades (blending already on, no texture).
void teachCaptionShade(const TEACH_CAPTION* t);
// Step 8: the red pointer at the part of player 1's column a lesson talks about.
void teachCaptionPointer(const TEACH_CAPTION* t, const GAME_DISP* w);
// The pointer's tip for this frame; false when no pointer is shown.
bool teachPointerTip(const GAME_DISP* w, float* x, float* y);
