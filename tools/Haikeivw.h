// The stage viewer: one of the 16 stages with its animated background, its stage
// process and the arena cube's edges, the camera's eye and target flown with both
// pads. A process body (run by a free process) that never ends; only the
// program's developer option starts it.
#pragma once

#include <cstdint>

// The per-frame moves of the six held inputs: down, left, right, up, weak, strong.
constexpr int HV_MOVES = 6;
extern const float positAddData[HV_MOVES][3];

// Player 2's bits that put the eye and the target back (no device sets them;
// a pad script can).
enum : uint32_t { HV_PAD_EYE_HOME = 0x4, HV_PAD_TARGET_HOME = 0x1 };

// Where the eye starts and returns to.
inline constexpr float HV_EYE_HOME[3] = {0.0f, 0.0f, -7000.0f};

// The frame's command: of the inputs present, the last listed wins.
enum : int {
    HV_NONE,
    HV_NEXT_STAGE,      // player 1 newly presses guard
    HV_PREV_STAGE,      // player 2 newly presses guard
    HV_MOVE_EYE,        // player 1 holds a direction or button (row of positAddData)
    HV_MOVE_TARGET,     // player 2 holds one
    HV_EYE_HOME_CMD,
    HV_TARGET_HOME_CMD,
    HV_REVERSE,         // player 2 newly presses start
};
struct HV_COMMAND {
    int kind;
    int row;  // positAddData row of a move
};
// The command of the pad words as they are now (p1Ctrl, p1CtrlTrg, p2Ctrl, p2CtrlTrg).
HV_COMMAND haikeiViewerCommand();
// Carries out a command other than a stage change on the eye, the target and
// reverseFlag; returns the stage step (+1, -1) for a stage change, else 0.
int haikeiViewerApply(const HV_COMMAND& cmd);
// The stage after a step, kept in 0..15 by its low 4 bits.
inline int haikeiStageStep(int stage, int step) { return (stage + step) & 15; }

// The viewer's stage load: textures, the stage scene and the stage process.
void haikeiViewerLoad();
// One frame of the viewer's drawing: camera, stage models by class, cube edges.
void haikeiViewerDraw();
// The process body.
void haikeiViewer(void* work);
// Four lines of status from the top of the screen (nothing calls it).
void dispHaikeiStatus();
