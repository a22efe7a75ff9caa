// The background's model groups and sub-processes.
#include "stage/haikeiSub.h"

#include <cmath>

#include "VXLlib/Ngr.h"
#include "runtime/Tssvc.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/haikeiData.h"
#include "state/world.h"

// Background groups live inside sub-processes: a creator leaves an index and three words in a new
// process's work area, and haikeiSubTask copies them out and runs the routine this table holds for
// that index. A routine builds its group with initHaikeiModel, which turns list rows into items of
// bgData and fixes each sprite to an anchor item. While it runs, mainHaikeiModel carries the
// anchors' positions over to the sprites, and releaseHaikeiModel hands everything back at the end.
// The sprite callbacks follow bgDispSw, and changeViewSub follows viewNumber. The remaining
// functions edit triangle colours and texture coordinates of scene parts in place.
const HAIKEI_SUB stageSubTbl[STAGE_SUB_NUM + 1] = {
    stage0EffectSub,  stage1EffectSub,  stage2EffectSub,  stage1EffectSub,  stage4EffectSub,  // 0..4
    stage5EffectSub,  stage6EffectSub,  stage7EffectSub,  stage8EffectSub,  stage9EffectSub,  // 5..9
    stage1EffectSub,  stageBEffectSub,  stageCEffectSub,                                      // 10..12
    stage1AEffectSub, stage1AEffectSub, stage1AEffectSub, stage1AEffectSub, stage1AEffectSub,  // 13..17
    stage1AEffectSub, stageDEffectSub,                                                          // 18, 19
    stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub,  // 20..24
    stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub,  // 25..29
    stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub,  // 30..34
    stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub,  // 35..39
    stage4AEffectSub, stage4AEffectSub, stage4AEffectSub, stage4AEffectSub,                    // 40..43
    stageC1EffectSub,                                                                           // 44
    stageD1EffectSub, stageD1EffectSub, stageD1EffectSub, stageD1EffectSub, stageD1EffectSub,  // 45..49
    stageD1EffectSub, stageEEffectSub,  stageFEffectSub,  stage4AEffectSub, stage4AEffectSub,  // 50..54
    nullptr,
};

// Indexed by haikeiStage(). Entries 1, 3 and 10 share one list because those stages also share
// stage1EffectSub; an entry must name the list its stage's routine builds, or changeViewSub would
// apply the view bytes to the wrong items.
const HAIKEI_MODEL* const stageDispSwitchTable[16] = {
    bg2ModelData, bg2ModelData,  bg3ModelData,  bg2ModelData,  bg5ModelData,  bg6ModelData,
    bg7ModelData, bg8ModelData,  bg9ModelData,  bg10ModelData, bg2ModelData,  bg12ModelData,
    bg13ModelData, bg14ModelData, bg15ModelData, bg16ModelData,
};

namespace {

constexpr float kRootScale = 32.0f;

void setScale(EM_ITEM* it, float s) {
    for (float& c : it->scale) c = s;
}

}  // namespace

// ---- the sub-process ----------------------------------------------------------------------

bool haikeiSubCreate(float index, float w1, float w2, float w3) {
    // The call returns the new process's work area, so the words are stored after creation, in the
    // order haikeiSubTask reads them back.
    auto* w = static_cast<float*>(TSCreateProcess(PROC_HAIKEI_SUB, 4096, 0, nullptr));
    if (!w) return false;
    w[0] = index;
    w[1] = w1;
    w[2] = w2;
    w[3] = w3;
    return true;
}

void haikeiSubTask(void* work) {
    const float* w = static_cast<const float*>(work);
    // The index travels as a float and is range-checked before the cast, since converting NaN or a
    // huge value to int is undefined. 54.0 selects entry 54; 55.0 and NaN both become -1.
    const float f = w ? w[0] : 0.0f;
    // An index outside the table (or not a number) runs nothing.
    const int index = f >= 0.0f && f < float(STAGE_SUB_NUM) ? int(f) : -1;
    // Copied before TSTakeArgument, so the routine works on this local array and not on the work
    // area. The array stays valid for the routine's whole run, because the routine is called from
    // here.
    float words[3] = {w ? w[1] : 0.0f, w ? w[2] : 0.0f, w ? w[3] : 0.0f};
    TSTakeArgument();
    if (index < 0 || !stageSubTbl[index]) return;
    stageSubTbl[index](index, words);
}

// Stage 0 shows nothing.
void stage0EffectSub(int, float*) {}

// ---- groups --------------------------------------------------------------------------------

void releaseHaikeiModel(EM_ITEM** items, EFF_WORK** sprites, int itemCount, int spriteCount) {
    if (items)
        for (int i = itemCount - 1; i >= 0; --i) {
            EMFree(items[i]);
            items[i] = nullptr;
        }
    // Until this loop has run, a sprite's work[0] still names an anchor freed above, so
    // mainHaikeiModel must not be called in between.
    if (sprites)
        for (int j = spriteCount - 1; j >= 0; --j) {
            if (sprites[j]) deleteDrawList(&sprites[j]->head);
            sprites[j] = nullptr;
        }
}

void releaseHaikeiModel(HAIKEI_GROUP* g) {
    if (!g) return;
    releaseHaikeiModel(g->item, g->sprite, g->itemNum, g->spriteNum);
    // With both counts at zero, a second release of the same group finds nothing to do.
    g->itemNum = g->spriteNum = 0;
}

// Works in two passes: all items are made first and parents are linked afterwards, because a row
// may name a later row as its parent. Anchors follow the model rows in the same array and share
// its 60 slots: with 17 rows, the anchor of sprite 1 is item 18.
int initHaikeiModel(const HAIKEI_MODEL* models, const HAIKEI_EFFECT* sprites, EM_ITEM** items,
                    EFF_WORK** spriteOut, int* itemCount, int* spriteCount) {
    int itemsMade = 0;
    // Captures itemsMade by reference, so it frees exactly the items that exist at the moment of
    // failure.
    auto fail = [&]() {
        releaseHaikeiModel(items, nullptr, itemsMade, 0);
        if (itemCount) *itemCount = 0;
        if (spriteCount) *spriteCount = 0;
        return 1;
    };
    if (itemCount) *itemCount = 0;
    if (spriteCount) *spriteCount = 0;
    if (!models || !items) return 1;
    int rows = 0;
    for (; models[rows].part >= 0; ++rows) {
        if (rows >= HAIKEI_GROUP_MAX) return fail();
        // The cast through uint16_t keeps a flag value with its top bit set from being
        // sign-extended into the upper half.
        EM_ITEM* it = EMBasicSet(&bgData, models[rows].part, uint16_t(models[rows].flags));
        if (!it) return fail();
        items[itemsMade++] = it;
        for (int k = 0; k < 3; ++k) it->trans[k] = it->rot[k] = 0.0f;
        setScale(it, models[rows].parent == -1 ? kRootScale : 1.0f);
    }
    int spriteRows = 0;
    if (spriteOut && sprites) {
        for (; sprites[spriteRows].info; ++spriteRows) {
            const HAIKEI_EFFECT& row = sprites[spriteRows];
            if (itemsMade >= HAIKEI_GROUP_MAX) return fail();
            EFF_WORK* e = effectSet(nullptr, row.info, 3, EFF_TIME_STOP);
            // Stored even when null, so that sprite j always pairs with item rows + j.
            spriteOut[spriteRows] = e;
            if (e) {
                for (float& p : e->pos) p = 0.0f;
                e->scaleX = row.scale[0] * 32.0f * 0.2f;
                e->scaleY = row.scale[1] * 32.0f * 0.2f;
                if (stageNumber == 2) e->depthBias = -0.1f;
                // Cleared for every sprite here; a routine that wants the flag sets it again after
                // the build, as stages 1 and 2 do for sprite 0.
                e->flags &= ~EFF_TOWARD;
                // 1024 becomes 90 degrees. This angle lasts only until the first mainHaikeiModel,
                // which overwrites it with the roll.
                e->rot = float(row.rotation) * 360.0f / 4096.0f;
                e->alpha = row.alpha;
                e->func = haikeiEffectFunc;
            }
            EM_ITEM* anchor = EMBasicSet(&bgData, 0, EM_OWN_XYZ);
            if (!anchor) {
                // The sprites made so far go with the group.
                for (int j = spriteRows; j >= 0; --j)
                    if (spriteOut[j]) deleteDrawList(&spriteOut[j]->head), spriteOut[j] = nullptr;
                return fail();
            }
            items[itemsMade++] = anchor;
            for (int k = 0; k < 3; ++k) {
                anchor->trans[k] = row.position[k];
                anchor->rot[k] = 0.0f;
            }
            setScale(anchor, row.parent == -1 ? kRootScale : 1.0f);
            // mainHaikeiModel reads this pointer back, so the anchor has to live as long as its
            // sprite is being updated.
            if (e) e->work[0] = reinterpret_cast<uintptr_t>(anchor);
        }
    }
    // Parents: a row may name any row of its list (a row that names itself or one
    // outside the list hangs at the root level).
    for (int i = 0; i < rows; ++i) {
        const int p = models[i].parent;
        if (p >= 0 && p < rows && p != i) items[i]->parent = items[p];
    }
    for (int j = 0; j < spriteRows; ++j) {
        const int p = sprites[j].parent;
        if (p >= 0 && p < rows) items[rows + j]->parent = items[p];
    }
    // Includes the anchors, so that a release by this count frees them too.
    if (itemCount) *itemCount = rows + spriteRows;
    if (spriteCount) *spriteCount = spriteRows;
    return 0;
}

int initHaikeiModel(const HAIKEI_MODEL* models, const HAIKEI_EFFECT* sprites, HAIKEI_GROUP* g) {
    if (!g) return 1;
    for (auto& p : g->item) p = nullptr;
    for (auto& p : g->sprite) p = nullptr;
    return initHaikeiModel(models, sprites, g->item, sprites ? g->sprite : nullptr, &g->itemNum, &g->spriteNum);
}

void mainHaikeiModel(EM_ITEM** /*items*/, EFF_WORK** sprites, int /*itemCount*/, int spriteCount) {
    if (!sprites) return;
    for (int j = 0; j < spriteCount; ++j) {
        EFF_WORK* e = sprites[j];
        if (!e) continue;
        auto* anchor = reinterpret_cast<EM_ITEM*>(e->work[0]);
        if (!anchor) continue;
        // The anchor is computed from an identity matrix so that the caller's current matrix does
        // not enter its position; push and pop give the caller its matrix back.
        NgrPushMatrix();
        NgrLoadIdentity();
        EMCalc(anchor);
        NgrPopMatrix();
        for (int k = 0; k < 3; ++k) e->pos[k] = anchor->pos[k];
        // A roll of 1024 (90 degrees) gives 270; a roll of 0 gives 360, which is the same angle as
        // 0.
        e->rot = 360.0f - float(reverseRoll) * 360.0f / 4096.0f;
    }
}

void mainHaikeiModel(HAIKEI_GROUP* g) {
    if (g) mainHaikeiModel(g->item, g->sprite, g->itemNum, g->spriteNum);
}

void changeViewSub(EM_ITEM** items) {
    if (!items) return;
    // -1 stands for any other view: the view bytes are then ignored and every item of the list is
    // linked.
    int column = -1;
    if (viewNumber == CAM_VIEW_FIGHT2) column = 0;
    if (viewNumber == CAM_VIEW_FIGHT3) column = 1;
    if (viewNumber == CAM_VIEW_CLOSEUP) column = 2;
    const HAIKEI_MODEL* list = stageDispSwitchTable[haikeiStage()];
    for (int i = 0; list && list[i].part >= 0 && i < HAIKEI_GROUP_MAX; ++i) {
        if (!items[i]) continue;
        const uint8_t shown = column == 0 ? list[i].view2 : (column == 1 ? list[i].view3 : list[i].view37);
        if (column >= 0 && shown == 0)
            EMUnlinkPart(items[i], EM_BG_SHELL | EM_BG_OPAQUE | EM_BG_TRANSLUCENT);
        else
            EMLinkPart(items[i], uint16_t(list[i].flags));
    }
}

// ---- sprite callbacks -----------------------------------------------------------------------

void haikeiEffectFunc(EFF_WORK* e) {
    if (!e) return;
    // The flag is written both ways on each call, so a sprite reappears by itself once the
    // background is switched on again.
    if (bgDispSw)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
}

// Words 1 and 2 are the drift in x and y, 3 the growth and 4 the remaining life, which is also the
// alpha. Stage 2 starts life at 255: 31 calls bring it to 7, and the 32nd goes below 0 and deletes
// the puff.
void haikeiEffectFunc2(EFF_WORK* e) {
    if (!e) return;
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->scaleX += effWorkF(e, 3);
    e->scaleY += effWorkF(e, 3);
    float life = effWorkF(e, 4) - 8.0f;
    if (life < 0.0f) {
        effSetWorkF(e, 4, 0.0f);
        deleteDrawList(&e->head);
        // Leaves at once so that nothing below writes to the deleted record.
        return;
    }
    effSetWorkF(e, 4, life);
    e->alpha = int16_t(life);
    haikeiEffectFunc(e);
}

// ---- part colours ----------------------------------------------------------------------------

NGR_PART* freeParts = nullptr;

// Goes from the triangle to its colour number and edits that colour entry in the scene part
// itself. Other triangles using the same entry change with it, and the new colour stays until
// something writes it again.
int partsColorAccess(int partId, int index, int mode, int red, int green, int blue) {
    freeParts = NgrGetScenePart(partId);
    NGR_PART* p = freeParts;
    if (!p || index < 0 || index >= p->triangle_num || !p->color_index || !p->color) return 0;
    const int c = p->color_index[index];
    if (c < 0 || c >= p->color_num) return 0;
    uint8_t* rgb = p->color[c];
    // Wraps in both directions: 250 + 10 gives 4, and 5 - 10 gives 251.
    auto add = [](uint8_t& v, int d) { v = uint8_t((v + d) & 0xff); };
    switch (mode & 0xff) {
    case 0: rgb[0] = uint8_t(red); break;
    case 1: rgb[1] = uint8_t(green); break;
    case 2: rgb[2] = uint8_t(blue); break;
    case 4: add(rgb[0], red); break;
    case 5: add(rgb[1], green); break;
    case 6: add(rgb[2], blue); break;
    case 7:
        add(rgb[0], red);
        add(rgb[1], green);
        add(rgb[2], blue);
        break;
    default:
        rgb[0] = uint8_t(red);
        rgb[1] = uint8_t(green);
        rgb[2] = uint8_t(blue);
        break;
    }
    return 1;
}

// ---- helpers no stage calls -------------------------------------------------------------------

void haikeiInitEffect(const HAIKEI_FIX_EFFECT* rows, const EFFECT_INFO* info, int slot) {
    if (!rows || !info) return;
    // The row limit is tested first, so a full array of 60 rows needs no end row.
    for (int i = 0; i < HAIKEI_GROUP_MAX && rows[i].position[0] != 0.0f && rows[i].position[1] != 0.0f; ++i) {
        EFF_WORK* e = effectSet(nullptr, info, slot, 0);
        if (!e) continue;
        for (int k = 0; k < 3; ++k) e->pos[k] = rows[i].position[k] * 32.0f;
        e->scaleX = rows[i].scale[0] * 6.4f;
        e->scaleY = rows[i].scale[1] * 6.4f;
        e->alpha = rows[i].alpha;
    }
}

namespace {

// The part's texture coordinates, or null; `pairs` receives how many it has.
float (*partUvs(int partId, int& pairs))[2] {
    NGR_PART* p = NgrGetScenePart(partId);
    // A non-null result therefore means at least one pair, which textureOffsetMoveA relies on when
    // it reads uv[0].
    pairs = p && p->uv ? p->uv_num : 0;
    return pairs > 0 ? p->uv : nullptr;
}

// Rows are applied in order: if an index is listed twice, adding moves that pair twice, while
// setting keeps the last row's values.
void moveUvs(int partId, const HAIKEI_UV_MOVE* rows, bool add) {
    int pairs = 0;
    float (*uv)[2] = partUvs(partId, pairs);
    if (!uv || !rows) return;
    for (int i = 0; rows[i].index >= 0 && i < 4096; ++i) {
        if (rows[i].index >= pairs) continue;
        float* t = uv[rows[i].index];
        t[0] = add ? t[0] + rows[i].u : rows[i].u;
        t[1] = add ? t[1] + rows[i].v : rows[i].v;
    }
}

}  // namespace

void textureSetMoveI(int partId, const HAIKEI_UV_MOVE* rows) { moveUvs(partId, rows, false); }

void textureOffsetMoveI(int partId, const HAIKEI_UV_MOVE* rows) { moveUvs(partId, rows, true); }

void textureOffsetMoveA(int partId, const float* step, int count) {
    int pairs = 0;
    float (*uv)[2] = partUvs(partId, pairs);
    if (!uv || !step || count <= 0) return;
    const int n = count < pairs ? count : pairs;
    for (int i = 0; i < n; ++i) {
        uv[i][0] += step[0];
        uv[i][1] += step[1];
    }
    // Pair 0 alone decides, so the moved pairs wrap in the same call and the texture does not tear
    // between them. If pair 0 reaches 513 it returns to 1, while a pair at 500 would become -12
    // and is put back to 500. Only v is wrapped; u keeps growing with the step.
    if (uv[0][1] > 512.0f) {
        for (int i = 0; i < n; ++i) {
            uv[i][1] -= 512.0f;
            if (uv[i][1] < 0.0f) uv[i][1] += 512.0f;
        }
    } else if (uv[0][1] < -512.0f) {
        for (int i = 0; i < n; ++i) {
            uv[i][1] += 512.0f;
            if (uv[i][1] > 512.0f) uv[i][1] -= 512.0f;
        }
    }
}
