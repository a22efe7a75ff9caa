// Every fighter's stand-in motion record (player/anim/<name>/<name>Motion.h)
// by fighter number, for what reads the motions by fighter: the shared
// reactions (the victims' sides of the fighters' own moves, motdata.cpp), the
// tests and the tools. A fighter's compiled-in motions are built from its own
// record (its motdata<N>.cpp), and the shared vocabulary (standin/) knows no
// fighter.
#pragma once

#include "player/anim/brond/brondMotion.h"
#include "player/anim/dorak/dorakMotion.h"
#include "player/anim/fenro/fenroMotion.h"
#include "player/anim/ikarumi/ikarumiMotion.h"
#include "player/anim/lirel/lirelMotion.h"
#include "player/anim/nessa/nessaMotion.h"
#include "player/anim/ondrei/ondreiMotion.h"
#include "player/anim/ravo/ravoMotion.h"
#include "player/anim/solen/solenMotion.h"
#include "player/anim/standin/FighterMotion.h"
#include "player/anim/tamuron/tamuronMotion.h"
#include "player/anim/vorlash/vorlashMotion.h"
#include "player/anim/ylvane/ylvaneMotion.h"
#include "player/anim/zhal/zhalMotion.h"

namespace standin {

// Every fighter's record, in fighter number order.
constexpr const MotionTraits* kFighterMotion[FIGHTER_NUM] = {
    &kRavoMotion,  &kSolenMotion,   &kDorakMotion, &kTamuronMotion, &kVorlashMotion,
    &kLirelMotion, &kOndreiMotion,  &kZhalMotion,  &kBrondMotion,   &kIkarumiMotion,
    &kNessaMotion, &kFenroMotion,   &kYlvaneMotion,
};
constexpr bool fighterMotionInOrder() {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        if (kFighterMotion[f]->fighter != f) return false;
    return true;
}
static_assert(fighterMotionInOrder(), "kFighterMotion: a record out of its fighter's place");

// The record of fighter `fighter` (FT_*).
constexpr const MotionTraits& motionOf(int fighter) { return *kFighterMotion[fighter]; }

// What FighterMotion.h and PoseBuild.h read from a record, by fighter number.
constexpr ListSpec actionList(int fighter, int a) { return actionList(motionOf(fighter), a); }
constexpr bool ownKeys(int fighter, int a, ListSpec& l) { return ownKeys(motionOf(fighter), a, l); }
constexpr int poseHandPairs(int fighter, int a) {
    return fighter >= 0 && fighter < FIGHTER_NUM ? poseHandPairs(motionOf(fighter), a) : -1;
}
constexpr const ThrowTiming& throwTiming(int fighter, int throwNo) { return throwTiming(motionOf(fighter), throwNo); }
constexpr int throwHoldOf(int fighter) { return motionOf(fighter).throwHold; }

}  // namespace standin
