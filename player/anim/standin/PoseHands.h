// How many hand pairs each fighter's script hands to its entrance, win and lose
// poses: the stand-in motions carry exactly one key flagged 0x40 per pair (the
// script takes the next {left, right} pair on the first frame of each), and none
// where the script hands no table. The tables themselves belong to the scripts
// (fighters/script.cpp, Ondrei's other forms in fighters/ondrei/ondrei.cpp); a
// fighter test checks these counts against them.
#pragma once

#include <cstdint>

#include "state/records.h"

namespace standin {

// Pairs per pose row of one fighter; 0 where the row is handed no table.
struct PoseHandPairs {
    int8_t start;  // START0, START1
    int8_t won0, won1, won2, wonS;
    int8_t lost0, lost1, lostS;
};
constexpr PoseHandPairs kPoseHandPairs[FIGHTER_NUM] = {
    {6, 3, 6, 8, 8, 6, 5, 2},      // Ravo
    {1, 0, 1, 0, 2, 4, 0, 1},      // Solen
    {10, 2, 3, 1, 4, 5, 4, 5},     // Dorak
    {2, 1, 1, 1, 3, 0, 0, 4},      // Tamuron
    {3, 2, 7, 3, 3, 0, 4, 0},      // Vorlash
    {5, 3, 5, 1, 3, 6, 2, 6},      // Lirel
    {3, 3, 5, 5, 3, 4, 6, 3},      // Ondrei (WONS and LOSTS: his first form's own)
    {1, 0, 2, 4, 0, 4, 1, 3},      // Zhal
    {8, 3, 10, 5, 7, 12, 5, 12},   // Brond
    {4, 1, 1, 2, 1, 2, 3, 1},      // Ikarumi
    {1, 2, 1, 3, 1, 1, 6, 5},      // Nessa
    {1, 8, 8, 4, 2, 2, 4, 4},      // Fenro
    {1, 2, 0, 0, 0, 0, 3, 0},      // Ylvane
};
// Ondrei's poses of his other forms, actions 61..69.
constexpr int8_t kOndreiFormHandPairs[9] = {3, 0, 0, 2, 2, 5, 3, 0, 3};

// The pairs handed to action `a` of a fighter, or -1 for a row that is not a
// pose handed a table (or none) by the script. Dorak's 69 is a lose pose handed
// none.
constexpr int poseHandPairs(int fighter, int a) {
    if (fighter < 0 || fighter >= FIGHTER_NUM) return -1;
    const PoseHandPairs& p = kPoseHandPairs[fighter];
    switch (a) {
    case ACT_START0:
    case ACT_START1: return p.start;
    case ACT_WON0: return p.won0;
    case ACT_WON1: return p.won1;
    case ACT_WON2: return p.won2;
    case ACT_WONS: return p.wonS;
    case ACT_LOST0: return p.lost0;
    case ACT_LOST1: return p.lost1;
    case ACT_LOSTS: return p.lostS;
    default: break;
    }
    if (fighter == FT_ONDREI && a >= ACT_ONDREI2_WON0 && a <= ACT_ONDREI2_LOSTS)
        return kOndreiFormHandPairs[a - ACT_ONDREI2_WON0];
    if (fighter == FT_DORAK && a == ACT_SPECIAL20) return 0;
    return -1;
}

}  // namespace standin
