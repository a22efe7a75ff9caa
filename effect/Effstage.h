// The stage sprites' effect-info rows: one table per stage, each ended by a row
// named "END_EFFECT_INFO". Their pictures are those of the stage's effect scene
// (stageEffectFile, scene slot 3).
#pragma once

#include "effect/Effect.h"

extern const EFFECT_INFO stage1EffectInfo[2];
extern const EFFECT_INFO stage2EffectInfo[2];  // "BE201": stages 1, 3 and 10
extern const EFFECT_INFO stage3EffectInfo[3];  // "BE301", "BE302" (smoke): stage 2
extern const EFFECT_INFO stage5EffectInfo[5];  // "BE501" (ground fires), "BE502".."BE504" (sky flashes): stage 4
extern const EFFECT_INFO stage6EffectInfo[2];  // "BE601" (the sun): stage 5
extern const EFFECT_INFO stage7EffectInfo[2];
extern const EFFECT_INFO stage8EffectInfo[2];
extern const EFFECT_INFO stage9EffectInfo[2];  // "BE901": no user
extern const EFFECT_INFO stageAEffectInfo[2];
extern const EFFECT_INFO stageBEffectInfo[2];
extern const EFFECT_INFO stageCEffectInfo[2];  // "BEC01": stage 11
extern const EFFECT_INFO stageDEffectInfo[2];  // "BED01": stage 12
extern const EFFECT_INFO stageEEffectInfo[2];
extern const EFFECT_INFO stageFEffectInfo[2];
extern const EFFECT_INFO stageGEffectInfo[2];
// The table of each stage (stage 3 repeats stage 2's); nothing reads it.
extern const EFFECT_INFO* const stageEffectInfo[16];

// Frames of a stage row, or of a stage frame table; -1 for one the stage tables
// do not hold.
int stageEffectInfoFrames(const EFFECT_INFO* row);
int stageEffectCoordFrames(const EFFECT_COORD* coord);
