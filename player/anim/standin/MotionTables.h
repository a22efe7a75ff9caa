// Each fighter's motion record (player/anim/<name>/<name>Motion.h) laid out by
// fighter number, as the poses and the key lists read them: the styles (with
// the plain style of the shared reactions after the thirteen fighters), the
// bearings, the carriages and the throw timings.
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
#include "player/anim/standin/MotionTraits.h"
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

// The styles by fighter, and the plain style of the shared reactions.
constexpr int kReactionStyle = FIGHTER_NUM;
constexpr MotionStyle kMotionStyle[FIGHTER_NUM + 1] = {
    kRavoMotion.style,  kSolenMotion.style,  kDorakMotion.style, kTamuronMotion.style, kVorlashMotion.style,
    kLirelMotion.style, kOndreiMotion.style, kZhalMotion.style,  kBrondMotion.style,   kIkarumiMotion.style,
    kNessaMotion.style, kFenroMotion.style,  kYlvaneMotion.style,
    // the shared reactions
    {.lean = 4, .guardZ = 35, .guardX = 15, .elbow = -100, .rear = 25, .thighF = 15, .thighB = 12,
     .knee = 30, .bob = 0.30f, .idle = 30, .head = 0, .family = 0, .flair = 1.0f},
};

// The bearings by fighter; the shared reactions take none.
constexpr Bearing kBearing[FIGHTER_NUM + 1] = {
    kRavoMotion.bearing,  kSolenMotion.bearing,  kDorakMotion.bearing, kTamuronMotion.bearing,
    kVorlashMotion.bearing, kLirelMotion.bearing, kOndreiMotion.bearing, kZhalMotion.bearing,
    kBrondMotion.bearing, kIkarumiMotion.bearing, kNessaMotion.bearing, kFenroMotion.bearing,
    kYlvaneMotion.bearing,
    // the shared reactions
    {.legs = LEGS_STYLE, .crouch = 0, .width = 0, .split = 0, .rock = 0, .trail = 0, .stride = 0,
     .tuck = 0, .nod = 0, .tilt = 0, .keepLeadThigh = false},
};

// The carriages by fighter.
constexpr Carriage kCarriage[FIGHTER_NUM] = {
    kRavoMotion.carriage,  kSolenMotion.carriage,  kDorakMotion.carriage, kTamuronMotion.carriage,
    kVorlashMotion.carriage, kLirelMotion.carriage, kOndreiMotion.carriage, kZhalMotion.carriage,
    kBrondMotion.carriage, kIkarumiMotion.carriage, kNessaMotion.carriage, kFenroMotion.carriage,
    kYlvaneMotion.carriage,
};

// The throw hold of a style's fighter; the shared reactions' style has none.
constexpr int throwHoldOf(int style) {
    return style >= 0 && style < FIGHTER_NUM ? int(kFighterMotion[style]->throwHold) : HOLD_NONE;
}

// The throw timing of a fighter's THROW0 (throw 0) or THROW1 (throw 1): THROW1
// takes THROW0's where it has no keys of its own.
constexpr const ThrowTiming& throwTiming(int fighter, int throwNo) {
    const ThrowTiming* t = kFighterMotion[fighter]->throwTiming;
    return throwNo == 1 && t[1].n > 0 ? t[1] : t[0];
}

}  // namespace standin
