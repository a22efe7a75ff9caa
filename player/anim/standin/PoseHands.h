// How many hand pairs a fighter's script hands to its entrance, win and lose
// poses: the stand-in motions carry exactly one key flagged 0x40 per pair (the
// script takes the next {left, right} pair on the first frame of each), and none
// where the script hands no table. The tables themselves belong to the scripts
// (fighters/script.cpp, Ondrei's other forms in fighters/ondrei/ondrei.cpp); the
// counts are each fighter's motion record's (player/anim/<name>/<name>Motion.h),
// and a fighter test checks them against the tables.
#pragma once

#include <cstdint>

#include "state/records.h"
#include "state/required.h"

namespace standin {

// Pairs per pose row of one fighter; 0 where the row is handed no table.
struct PoseHandPairs {
    Required<int8_t> start;  // START0, START1
    Required<int8_t> won0, won1, won2, wonS;
    Required<int8_t> lost0, lost1, lostS;
};

// The pairs a fighter hands to pose rows of its own (its other forms' poses, a
// pose handed none), or -1 for a row that is none of them.
using OwnHandPairs = int (*)(int a);

// The pairs handed to action `a` of a fighter with these pairs and rows of its
// own (none: null), or -1 for a row that is not a pose handed a table (or none)
// by the script.
constexpr int poseHandPairs(const PoseHandPairs& p, OwnHandPairs more, int a) {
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
    return more ? more(a) : -1;
}

}  // namespace standin
