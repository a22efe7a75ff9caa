// The select screen's own state shared by its flow (Plsel.cpp) and its drawing
// (plselDraw.cpp): the flying panels and the cursor blink.
#pragma once

#include <cstdint>

#include "state/records.h"

struct PLSEL_PANEL {
    float home[3];     // the panel's place over the grid
    float pos[3];      // where it is
    float rot[3];      // its turn about x, y and z in degrees
    float target[3];   // where it flies to
    float iconOfs[2];  // its icon's offset from (windowSizeX / 2, 72)
};
extern PLSEL_PANEL plselPanel[FIGHTER_NUM];
extern int32_t plselBlink;  // the cursor colour, 0..128
// The screen's clocks: frames left to choose fighters (899 at every (re)start, -1
// once stopped) and to choose modes (599).
extern int32_t plselSelectTimer, plselModeTimer;

// The panels' home places and icon offsets from the grid.
void plselPanelHome();
// The panels back to their start places and turns, flying home.
void plselPanelStart();
// The panels fly off the grid (the mode phase).
void plselPanelAway();
// One frame of the panels flying home; true once every shown panel has arrived
// and none turned this frame.
bool plselPanelsIn();
// One frame of the panels flying away.
void plselPanelsOut();
// The icon grid with the cursors.
void plselDrawGrid();
// The challenger announcement, one frame.
void plselDrawAnnounce();
// The black cover of the screen's first frame.
void plselDrawCover();
// The cursor's fighter of a side, -1 when its cell holds none.
int plselCursorFighter(int side);
// A side is active: joining, or its fighter chosen and its mode pending.
bool plselActive(const PL_DATA* pl);
