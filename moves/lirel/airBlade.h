// The blade ribbons: a ribbon between a head and a tail point that trails
// behind them over the last n frames, as Lirel's wind blades and Solen's ice
// spear draw it. The caller keeps the two histories (n points of 3 floats each,
// oldest first) and calls airBladeSet once a frame.
#pragma once

#include <cstdint>

// A zero drift (the stored points stay where they were left).
extern const float noSpeed[3];

// Flag of airBladeSet: the newest segment is drawn too.
constexpr int AIR_BLADE_NEWEST = 0x8000;

// Fills the first n entries of both histories with the head and the tail point.
void airBladeInit(const float* head, const float* tail, int n, float* headHistory, float* tailHistory);

// Unless time stands or the frame is an odd slow-motion frame, shifts both
// histories by one entry (each stored point also moved by `drift`) and stores
// the new head and tail last; then draws the ribbon for this frame: one
// untextured shaded quad per pair of consecutive entries, the alpha rising by
// 255 / m from the oldest segment, the head side's alpha shifted right by
// `shift1` and the tail side's by `shift2`. The segment at `hidden` has its
// oldest edge transparent and older segments are not drawn; the newest segment
// only with AIR_BLADE_NEWEST in `flags`. `colours` holds four RGBA colours
// (newer head, newer tail, older tail, older head); the alpha bytes drawn last
// are written into it.
void airBladeSet(const float* head, const float* tail, int n, int m, int hidden, uint8_t* colours, float* headHistory,
                 float* tailHistory, int shift1, int shift2, const float* drift, int flags, int unused);
