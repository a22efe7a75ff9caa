// The effect viewer: every row of the compiled-in effect tables (the 13
// fighters', the common table and the 16 stages') played one at a time in front
// of a fixed camera. A developer freezes a row, steps its animation frames,
// changes the frame numbers of its four channels and tunes a colour, scale,
// rotation, centre and alpha per frame on a working copy (nothing is saved).
// A process body that never ends.
#pragma once

#include <cstdint>

struct EFFECT_INFO;
struct EFF_WORK;

// The effect sets: 0..12 the fighters, 13 the common table, 14..29 the stages.
constexpr int EV_SETS = 30;
constexpr int EV_COMMON_SET = 13;
constexpr int EV_FIRST_STAGE_SET = 14;
// Bytes of a working animation string (a channel).
constexpr int EV_ANIM_LEN = 256;
// Bytes appended after a string that deletes or holds at its end.
constexpr int EV_ANIM_PAD = 30;
// The start of the end animation when there is none (normal mode).
constexpr int EV_NO_END_ANIM = 500;
// Frame bytes of the strings.
constexpr uint8_t EV_BLANK = 0x7F;
constexpr uint8_t EV_LOOP = 0x80;
constexpr uint8_t EV_DELETE = 0x81;
constexpr uint8_t EV_HOLD = 0xFF;
// The parameter lines of edit mode.
constexpr int EV_PARMS = 9;

// The working copy: four animation strings the shown effect points into, the
// limits gathered from them, and the per-frame parameters.
struct EFFVIEW_WORK {
    uint8_t anim[4][EV_ANIM_LEN];
    int minAnimationNo, maxAnimationNo;
    int minTextureSize, maxTextureSize;
    int startEndAnimNum;
    int animPattern;  // 0 normal, 1 all
    uint8_t color[EV_ANIM_LEN][4];
    float scale[EV_ANIM_LEN][2];
    float rotate[EV_ANIM_LEN];
    float center[EV_ANIM_LEN][2];
    int32_t alpha[EV_ANIM_LEN];
};
extern EFFVIEW_WORK effview;

// The table of a set (null for a set without one) and its rows before the end row.
const EFFECT_INFO* effviewTable(int set);
int effviewRowCount(int set);
// The row label: "EF" or "BE", the set digit (0 common, set + 1 for fighters as
// a hexadecimal digit, set - 13 for stages with "G" for set 29) and the row
// number + 1 in two digits. out holds at least 8 bytes.
void effviewLabel(int set, int row, char* out);
// Whether a set's row is shown: a valid row that is not "EF709".
bool effviewHasData(int set, int row);
// The next or previous set (delta +1 / -1) wrapping over 0..13, or over 14..29
// in stage mode.
int effviewSetStep(int set, int delta, bool stageMode);
// A row moved past either end of its set goes to the previous set's last row or
// the next set's first row (sets wrap as effviewSetStep).
void effviewWrapRow(int* set, int* row, bool stageMode);
// The texture slot a set may use: 0 for the common and stage sets, 2 only for
// fighter 6, and 0 when the fighter's first two effect files are one file.
int effviewSlot(int set, int slot);
// A frame byte stepped down (-1: blank -> maxAnimationNo, above min -> -1, else
// blank) or up (+1: blank -> minAnimationNo, below max -> +1, else blank).
uint8_t effviewStepFrame(uint8_t b, int dir);

// Loads a set's effect scenes and model scene; returns 0.
int readEffect(int set);
// The working strings from a row (normal: each channel to its end byte, a delete
// or hold end padded with 30 bytes and a loop byte; all: the main bytes, the end
// animation, 30 blanks and a loop byte) and the effect pointed at them. A string
// that does not fit its 256 bytes is cut and still ends with its end byte.
void EffectSetAnimRepeat(EFF_WORK* e, const EFFECT_INFO* row);
void EffectSetAllAnim(EFF_WORK* e, const EFFECT_INFO* row);
// Every frame's parameters back to white, the row's scale, no turn, no shift,
// opaque.
void initParm(const EFFECT_INFO* row);

// The process body.
void EffectViewer(void* work);
