// The in-match display.
#pragma once

#include <cstdint>

struct PL_DATA;

// Draws, for this frame, the combo counter of the side being hit (`pl`): `hits`
// hits in the colour (r, g, b), and `damage` (negative: no damage line) in the
// colour (dr, dg, db).
void dispCombo(PL_DATA* pl, int32_t hits, uint8_t r, uint8_t g, uint8_t b, int32_t damage, uint8_t dr,
               uint8_t dg, uint8_t db);

// The in-match display (type 19, major 124).
void GameDisplayTask(void* work);
