// The background's model groups and sub-processes.
//
// The moving parts of a stage are groups of parts of its background scene,
// placed as items of bgData, plus a few effect sprites fixed to them. A group is
// described by a compiled-in model list and an optional sprite list
// (stage/haikeiData.h) and is built, animated and released by one background
// sub-process (haikeiSubTask, type 20, major 66) that runs one routine of
// stageSubTbl. Item i of a group is the item of row i of its model list; the
// anchors of its sprites follow.
//
// Units: a root item (parent -1) is scaled by 32, so the translations of its
// descendants and the vertices of the scene's parts are in 1/32 of the arena's
// units, as the fighters' models are.
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "VXLlib/NgrScene.h"
#include "effect/Emctrl.h"

// One row of a model list: a part of the background scene placed as an item. A
// list ends at the first row with a negative part.
struct HAIKEI_MODEL {
    int16_t part;    // part number in the scene; 0 an empty node that only carries a transform
    int16_t flags;   // item flags (2 an undrawn node, 8 hidden until linked, 0x220 opaque,
                     // 0x240 translucent, 0x2240 translucent sorted by its farthest corner)
    int16_t parent;  // index of the parent row, -1 for a root
    uint8_t view2;   // 1: shown in fight view 2
    uint8_t view3;   // 1: shown in fight view 3
    uint8_t view37;  // 1: shown in the close-up view 37
    uint8_t spare;
};

// One row of a sprite list: an effect sprite on an anchor item. A list ends at
// the first row without a description.
struct HAIKEI_EFFECT {
    const EFFECT_INFO* info;
    float position[3];  // the anchor's position relative to its parent
    float scale[2];     // the sprite's scale is this x 32 x 0.2
    int16_t rotation;   // 12-bit turn
    int16_t alpha;
    int16_t parent;     // model-list row of the anchor's parent, -1 none
};

// A built group (kept by the routine that builds it).
constexpr int HAIKEI_GROUP_MAX = 60;
struct HAIKEI_GROUP {
    EM_ITEM* item[HAIKEI_GROUP_MAX];
    EFF_WORK* sprite[HAIKEI_GROUP_MAX];
    int itemNum;
    int spriteNum;
};

// The routines of the sub-process: (sub-routine index, the creator's three words).
using HAIKEI_SUB = void (*)(int index, float* words);
constexpr int STAGE_SUB_NUM = 55;
// 55 routines by sub-routine index, then a null entry.
extern const HAIKEI_SUB stageSubTbl[STAGE_SUB_NUM + 1];
// The model list whose view bytes rule each stage's first group.
extern const HAIKEI_MODEL* const stageDispSwitchTable[16];

// The background sub-process (type 20): its work area holds {index as f32, w1,
// w2, w3}, written by its creator.
void haikeiSubTask(void* work);
// Creates a sub-process with the four words; false when the kernel has no room.
bool haikeiSubCreate(float index, float w1, float w2, float w3);

// Builds a group into bgData: 0, or non-zero when the list needs more than 60
// items or the set has none free (everything taken so far is freed again). With
// sprites null the sprite list is not used. A sprite the effect pool cannot give
// is skipped (its anchor is still made).
int initHaikeiModel(const HAIKEI_MODEL* models, const HAIKEI_EFFECT* sprites, EM_ITEM** items,
                    EFF_WORK** spriteOut, int* itemCount, int* spriteCount);
int initHaikeiModel(const HAIKEI_MODEL* models, const HAIKEI_EFFECT* sprites, HAIKEI_GROUP* group);
// Frees the items (last first) and deletes the sprites (last first) when given.
void releaseHaikeiModel(EM_ITEM** items, EFF_WORK** sprites, int itemCount, int spriteCount);
void releaseHaikeiModel(HAIKEI_GROUP* group);
// The per-frame sprite update: each sprite follows its anchor's computed
// position and counter-turns by the roll.
void mainHaikeiModel(EM_ITEM** items, EFF_WORK** sprites, int itemCount, int spriteCount);
void mainHaikeiModel(HAIKEI_GROUP* group);
// Applies the view bytes of the stage's stageDispSwitchTable list to the items.
void changeViewSub(EM_ITEM** items);
// Sprite callbacks: hidden while the background is switched off; smoke puffs
// that drift, grow and fade.
void haikeiEffectFunc(EFF_WORK* sprite);
void haikeiEffectFunc2(EFF_WORK* sprite);
// Edits the colour of triangle `index` of a scene part (mode: 0, 1, 2 set red,
// green or blue; 4, 5, 6 add to it; 7 adds to all three; others set all three;
// additions wrap); 1 when it did, 0 for a part or index that does not exist.
int partsColorAccess(int partId, int index, int mode, int red, int green, int blue);
// The part partsColorAccess looked up last.
extern NGR_PART* freeParts;

// Helpers of the unit that no stage calls. A row of fixed sprites (position and
// scale in part units, alpha); a list ends at the first row whose x or y is 0.
struct HAIKEI_FIX_EFFECT {
    float position[3];
    float scale[2];
    int16_t alpha;
};
// Makes one sprite of `info` in scene slot `slot` per row, at 32 x its position,
// scaled by 6.4; a sprite the pool cannot give is skipped.
void haikeiInitEffect(const HAIKEI_FIX_EFFECT* rows, const EFFECT_INFO* info, int slot);
// A row of texture coordinates: pair `index` of a part and a (u, v); a list ends
// at the first negative index.
struct HAIKEI_UV_MOVE {
    int16_t index;
    float u, v;
};
// Sets (textureSetMoveI) or moves by (textureOffsetMoveI) the listed pairs of the
// part; pairs the part does not have are left out.
void textureSetMoveI(int partId, const HAIKEI_UV_MOVE* rows);
void textureOffsetMoveI(int partId, const HAIKEI_UV_MOVE* rows);
// Moves the first `count` pairs (at most the part's) by the step; once the first
// pair's v passes 512 (or -512) every v is brought back by 512, except a v that
// would then fall below 0 (rise above 512), which keeps its place.
void textureOffsetMoveA(int partId, const float* step, int count);

// The routines of stageSubTbl, the per-stage animations (stage/haikeiSub.cpp).
void stage0EffectSub(int index, float* words);
void stage1EffectSub(int index, float* words);
void stage2EffectSub(int index, float* words);
void stage4EffectSub(int index, float* words);
void stage5EffectSub(int index, float* words);
void stage6EffectSub(int index, float* words);
void stage7EffectSub(int index, float* words);
void stage8EffectSub(int index, float* words);
void stage9EffectSub(int index, float* words);
void stageBEffectSub(int index, float* words);
void stageCEffectSub(int index, float* words);
void stage1AEffectSub(int index, float* words);
void stageDEffectSub(int index, float* words);
void stage4AEffectSub(int index, float* words);
void stageC1EffectSub(int index, float* words);
void stageD1EffectSub(int index, float* words);
void stageEEffectSub(int index, float* words);
void stageFEffectSub(int index, float* words);
