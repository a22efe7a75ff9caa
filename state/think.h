// The think record of a CPU side: what the opponent keeps of its decisions from
// frame to frame. The fighter record points at it (`think`), so the fighter core
// and the fighters' scripts read what the CPU has chosen (the special it takes
// at the next cancel point, a move's follow-up) from here; the opponent itself
// (ai/Think.h) fills it.
#pragma once

#include <cstdint>

// The slots of the roll log (TH_DATA::rollLog), one per 8x8 table; the names of
// the slots are the opponent's (ai/Think.h).
constexpr int ROLL_LOG_NUM = 13;

// The last threshold and roll of one 8x8 table (127 / 127 before its first roll).
struct TH_ROLL {
    int8_t threshold;
    int8_t roll;
};

// The think record of a side, in thData[side]; the fighter record's `think`
// points at it once thinkInitialize has run.
struct TH_DATA {
    const char* label;       // the blocking routine now running (first row of the panel)
    const char* message;     // the last decision or reaction
    int8_t hyperCharged;     // 1 once the hyper charge has been used this round
    uint16_t pendingAction;  // special (50..69) the running attack or combo takes at its cancel point; 0 none
    int8_t comboLink;        // 1 while a combo routine chooses a special finisher
    int8_t dashBlocked;      // 1 while an enemy area move makes quick dashes unsafe
    int8_t counterMark;      // 1 when the counter watch answered a shot or special (panel only)
    int16_t counterTimer;    // frames left of the counter watch's hold-off
    int16_t guardTimer;      // frames before the shot defence may guard again
    int16_t quickDashTimer;  // frames before another quick-dash attack
    int16_t noReaction;      // 1 while the last near or counter check did nothing (panel only)
    int32_t enemyDist2;      // squared distance to the enemy, each frame; -1 before the first
    int32_t enemyActTime;    // frames the enemy has kept its action (0 on the frame it changed)
    uint16_t enemyAction;    // the enemy's action as seen at the last frame
    // The follow-up a move routine chose for a fighter action with key-frame
    // branches (Brond's rocket fist: 2 the second strike, 1 the wire boost).
    int8_t followUp;
    int8_t nearHandled;      // 1 once the near check answered the enemy's current close attack
    TH_ROLL* rollEntry;      // the log entry the next 8x8 roll writes
    TH_ROLL rollLog[ROLL_LOG_NUM];
    int16_t rollIndex;       // slot of the last selected log entry (red on the panel)
};
