// Ravo's own actions that have landed.
#pragma once

struct PL_DATA;

// SHOOT_S0 / SHOOT_S1: the fire shot (row 99) for 300 of the gauge; while he
// holds the nova stance the nova shot (60) instead.
void flame1(PL_DATA* pl);

namespace ravoScript {
// THROW0 / THROW1: the throw, with the blaze core (row 105) as its effect.
void throw_(PL_DATA* pl);
}  // namespace ravoScript
