// The teaching (how-to-play) demo and its captions.
#pragma once

#include <cstdint>

struct GAME_DISP;
struct PL_DATA;

// Plays the next teaching lesson (the one after teachKind): its own match of
// Dorak (side 1) against Nessa (side 2) on stage 0, both played as people by
// recorded pad words, captions while side 2's cues stop time; returns after
// the 15-frame fade-out with everything it started gone and both records left
// to the CPU. teachFlag is set while it runs. Must be called from a process
// (it waits frame by frame).
void teachDemo();

// The lessons: 0 dash, 1 guard, 2 charge, shown in turn.
constexpr int TEACH_KIND_NUM = 3;
// The lesson shown last (2 at start, so the first lesson after boot is 0).
extern int8_t teachKind;
// Frames of the running lesson's recordings played so far (0 during its set-up).
extern int32_t teachPlayFrames;

// One recorded entry: a pad word held for `frames` frames; the entry whose
// count is TEACH_END (pad word 0) ends its list.
struct TEACH_ENTRY {
    uint16_t pad;
    uint16_t frames;
};
constexpr uint16_t TEACH_END = 0xFFFF;
// Two bits of the recordings beside the pad bits: a spare bit the recorder left
// on many words (always cleared before use), and side 2's caption cue (side 1's
// cue bit is passed on like any other bit).
constexpr uint16_t TEACH_PAD_SPARE = 0x0001;
constexpr uint16_t TEACH_PAD_CUE = 0x0004;
// The bits of the sampled pad word a recorded word replaces: lever and buttons.
constexpr uint32_t TEACH_PAD_REPLACED = 0xF0F0;
// The recordings, side x 3 + lesson.
extern const TEACH_ENTRY* const ctrlData[2 * TEACH_KIND_NUM];

// One side's playback: the list, the entry being played and the frames it has
// left, and the side's record and pad words (current, previous, newly pressed).
struct TEACH_SIDE {
    const TEACH_ENTRY* list;
    int32_t index;
    uint16_t word;  // the recorded word being played
    int32_t left;   // frames it has left
    PL_DATA* pl;
    uint32_t* ctrl;
    uint32_t* old;
    uint32_t* trg;
};
// Binds side 0 or 1 to its record and pad words and loads the list's first
// entry (its word becomes the side's pad word). A count below 1 is played as 1.
void teachSideStart(TEACH_SIDE* s, int side, const TEACH_ENTRY* list);
// One frame of a side: the previous word from the record, the next entry when
// the current one is spent, the pad word (the recorded lever and buttons over
// the sampled word's other bits, the spare bit cleared; side 2's cue bit of the
// sampled word dropped), the newly pressed word, and the word pushed into the
// key history. False when the list's end marker was reached (nothing written).
bool teachSideStep(TEACH_SIDE* s);
// Side 2's caption cue on this frame: its recorded word rises to the cue bit.
bool teachCueRises(const TEACH_SIDE& side2);
// A caption cue of the lesson: while time runs the caption moves to its next
// line (the first cue of a lesson starts at item lesson x 3, line 0); in any
// case a free process toggling time stop (changeTimeStop) starts.
void teachCue(int lesson);
// The positioning assist of lesson 1's item 4, line 1 while time runs: both
// fighters pulled 20 units a frame toward their places, `flags` collecting
// bit 1 started, 2 side 1 in place, 4 side 2 in place (7 ends it).
void teachAssist(uint8_t* flags);
// Body of the free process (type 3) that toggles time stop: it clears a stop
// and ends, or sets one and waits until it is cleared.
void changeTimeStop(void* work);

// Switches only tests set: a recording in place of the built-in one, by
// side x 3 + lesson (null: the built-in).
struct TEACH_TEST {
    const TEACH_ENTRY* lists[2 * TEACH_KIND_NUM];
};
extern TEACH_TEST teachTest;
// The lesson state back to its program-start values.
void teachReset();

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
