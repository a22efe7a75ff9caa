// Effect models: the sets, their items, matrices, depths and drawing.
#include "effect/Emctrl.h"

#include <cstring>
#include <string>

#include "VXLlib/Ngr.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "player/anim/mtctrl.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"

// Manages five sets of placed 3D parts, from loading a scene to drawing its items. A loader fills
// a set's ids and resets its items, EMSearch or EMBasicSet hands an item to the running process,
// and EMFree gives it back. EMCalc or EMCheck works out an item's matrices and sort depth, which
// EMPut later draws from; EMCalcPut does both at once. Parent matrices are cached under
// EM_COMPUTED, so EMCalcFinClear has to run between frames. The holders table remembers who took
// each item, which lets loaders refuse to replace a scene still in use.
const char* const emCommonFile = "emcommon.bin";
const char* const emLogoFile = "logo.bin";

EM_DATA em1data = {-1, -1, -1, {}};
EM_DATA em2data = {-1, -1, -1, {}};
EM_DATA emCommon = {-1, -1, -1, {}};
EM_DATA emCommon2 = {-1, -1, -1, {}};

namespace {

constexpr int kSets = 5;
// An ancestor chain longer than this is a loop in the parents.
constexpr int kChainMax = 64;

// The position of a set here is also its row in holders. EMCalcFinClear walks this list too, so a
// set missing from it would keep its computed marks.
EM_DATA* const allSets[kSets] = {&emCommon, &emCommon2, &em1data, &em2data, &bgData};
// The process that took each item of each set (0: taken outside any process).
TS_HANDLE holders[kSets][EM_ITEM_MAX];

// The last serial given to a take (EM_REF); never 0 and never reset, so a
// reference kept from an earlier take never matches a later one.
uint32_t lastSerial = 0;

// Finds the set by address range, and the item's offset in it gives the slot. Null for an item
// outside the five sets, which callers must allow for.
TS_HANDLE* holderOf(const EM_ITEM* item) {
    for (int s = 0; s < kSets; ++s) {
        const EM_ITEM* first = &allSets[s]->item[0];
        if (item >= first && item < first + EM_ITEM_MAX) return &holders[s][item - first];
    }
    return nullptr;
}

// A handle that no longer resolves counts as dead, as does a process still present but flagged
// TCB_DEAD.
bool processAlive(TS_HANDLE h) {
    const TCB* t = TSHandleToTCB(h);
    return t && !(t->flag & TCB_DEAD);
}

void identity(float* m) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// The current matrix times a diagonal scale on the model's own axes.
void scaleAxes(const float* s) {
    // Equal factors take the plain scale call, and a factor of 1 needs no call at all. Unequal
    // ones go through a full matrix.
    if (s[0] == s[1] && s[1] == s[2]) {
        if (s[0] != 1.0f) NgrScalef(s[0]);
        return;
    }
    float d[16];
    identity(d);
    d[0] = s[0];
    d[5] = s[1];
    d[10] = s[2];
    NgrMultMatrixf(d);
}

// Translation, rotations (each skipped at 0 degrees), scale.
void doMatrixCalc(const float* trans, const float* rot, const float* scale) {
    if (trans) NgrTranslatef(trans[0], trans[1], trans[2]);
    if (rot) {
        if (rot[0] != 0.0f) NgrRotateXf(rot[0]);
        if (rot[1] != 0.0f) NgrRotateYf(rot[1]);
        if (rot[2] != 0.0f) NgrRotateZf(rot[2]);
    }
    if (scale) scaleAxes(scale);
}

// Same steps as doMatrixCalc with the rotations multiplied in the opposite order, which gives
// another orientation as soon as two angles are nonzero.
void doMatrixCalcZYX(const float* trans, const float* rot, const float* scale) {
    if (trans) NgrTranslatef(trans[0], trans[1], trans[2]);
    if (rot) {
        if (rot[2] != 0.0f) NgrRotateZf(rot[2]);
        if (rot[1] != 0.0f) NgrRotateYf(rot[1]);
        if (rot[0] != 0.0f) NgrRotateXf(rot[0]);
    }
    if (scale) scaleAxes(scale);
}

// The item's own transform applied to the current matrix (none without 0x2 or
// 0x1000).
void applyOwn(const EM_ITEM* a) {
    if (a->flags & EM_OWN_XYZ)
        doMatrixCalc(a->trans, a->rot, a->scale);
    else if (a->flags & EM_OWN_ZYX)
        doMatrixCalcZYX(a->trans, a->rot, a->scale);
}

// A given world matrix without the part scale.
void givenChild(EM_ITEM* a) {
    // Scaling by 1/32 cancels the part scale contained in the owner's matrix, so children do not
    // inherit it. The push and pop keep the caller's current matrix untouched.
    NgrPushMatrix();
    NgrLoadMatrixf(a->worldMatrix);
    NgrScalef(1.0f / EM_PART_SCALE);
    NgrGetMatrixf(a->childMatrix);
    NgrPopMatrix();
    a->flags |= EM_COMPUTED;
}

// The parents' matrices, computed once a frame; leaves the parent's child
// matrix as the current matrix.
void motherMatrixCalc(EM_ITEM* item) {
    EM_ITEM* chain[kChainMax];
    int n = 0;
    // Collects ancestors from the nearest upwards and stops at one whose childMatrix is already
    // known, since nothing above it matters then.
    for (EM_ITEM* a = item->parent; a; a = a->parent) {
        if (n == kChainMax || a == item) {
            // A loop in the parents: the item hangs at the top of what was walked.
            plat::debugOut("EMCalc: the parents of an effect-model item form a loop\n");
            break;
        }
        chain[n++] = a;
        if (a->flags & EM_COMPUTED) break;
        if (a->flags & EM_GIVEN_MATRIX) {
            givenChild(a);
            break;
        }
        if (!a->parent) break;
    }
    // Goes from the topmost ancestor down, so each applies its transform on top of its parent's. A
    // computed one replaces the current matrix with its stored result; a topmost one that is not
    // computed builds on the matrix current at the call.
    for (int i = n - 1; i >= 0; --i) {
        EM_ITEM* a = chain[i];
        if (a->flags & EM_COMPUTED) {
            NgrLoadMatrixf(a->childMatrix);
        } else {
            applyOwn(a);
            NgrGetMatrixf(a->childMatrix);
            a->flags |= EM_COMPUTED;
        }
    }
}

bool project(const float* p, float* out) {
    if (NgrProjectToScreen(p, out)) return true;
    // The marker overwrites all three values, so a failed projection leaves no earlier screen
    // position behind.
    out[0] = out[1] = out[2] = EM_NO_PROJECTION;
    return false;
}

constexpr uint32_t kTranslucentBits = EM_TRANSLUCENT | EM_BG_TRANSLUCENT | EM_ENV_TRANSLUCENT;

// The depth under the current matrix; 2 or -2 when nothing projected.
float zbuffOf(EM_ITEM* item) {
    // Every corner starts as not projected, because the loop below may skip or fail on some of
    // them.
    for (auto& c : item->corner) c[3] = c[4] = c[5] = EM_NO_PROJECTION;
    const bool centre = project(item->centre, item->centreScreen);
    // An opaque item sorts by its centre, or by 0 when that does not project. It therefore never
    // yields the 2 or -2 that marks an item as not projected.
    if (!(item->flags & kTranslucentBits)) return centre ? item->centreScreen[2] : 0.0f;
    const bool far = (item->flags & EM_FAR_DEPTH) != 0;
    // The start value lies beyond the depth range, so the first accepted corner replaces it.
    // EM_FAR_DEPTH keeps the smallest depth, other items the largest.
    float depth = far ? 2.0f : -2.0f;
    auto take = [&](float z) {
        if (far ? z < depth : z > depth) depth = z;
    };
    bool mirrored[8] = {};
    for (int i = 0; i < 8; ++i) {
        if (mirrored[i]) continue;
        float* c = item->corner[i];
        if (!project(c, c + 3)) continue;
        take(c[5]);
        if (!centre) continue;
        // Corners i and 7 - i are taken as opposite, so one is estimated by reflecting the other
        // through the projected centre and is not projected itself. With a centre depth of 0.5 and
        // a corner at 0.4, the opposite gets 2 * 0.5 - 0.4 = 0.6.
        float* o = item->corner[7 - i];
        for (int k = 0; k < 3; ++k) o[3 + k] = 2.0f * item->centreScreen[k] - c[3 + k];
        mirrored[7 - i] = true;
        // A reflected depth can fall outside 0 to 1; it stays stored in the corner but does not
        // count for sorting.
        if (o[5] >= 0.0f && o[5] <= 1.0f) take(o[5]);
    }
    return depth;
}

// The matrices of the item and its raw depth (2 or -2: nothing projected).
float calcRaw(EM_ITEM* item) {
    // The item itself is recomputed on every call; EM_COMPUTED spares work for its ancestors and
    // children alone. An item with none of the three matrix flags takes the current matrix as it
    // is, without the part scale, and its childMatrix is not written.
    NgrPushMatrix();
    if (item->parent) motherMatrixCalc(item);
    if (item->flags & EM_OWN_XYZ) {
        doMatrixCalc(item->trans, item->rot, item->scale);
        NgrGetMatrixf(item->childMatrix);
        item->flags |= EM_COMPUTED;
        // Applied after childMatrix is saved, so the 32 reaches the drawn part but not the
        // children.
        NgrScalef(EM_PART_SCALE);
    } else if (item->flags & EM_OWN_ZYX) {
        doMatrixCalcZYX(item->trans, item->rot, item->scale);
        NgrGetMatrixf(item->childMatrix);
        item->flags |= EM_COMPUTED;
        NgrScalef(EM_PART_SCALE);
    } else if (item->flags & EM_GIVEN_MATRIX) {
        givenChild(item);
        // Loading the owner's matrix discards whatever the parents left as the current matrix.
        NgrLoadMatrixf(item->worldMatrix);
    }
    NgrGetMatrixf(item->worldMatrix);
    item->pos[0] = item->worldMatrix[12];
    item->pos[1] = item->worldMatrix[13];
    item->pos[2] = item->worldMatrix[14];
    const float depth = zbuffOf(item);
    NgrPopMatrix();
    return depth;
}

bool envDrawable(const EM_ITEM* item) {
    return item->envPart != 0 && item->envTexture != 0 && item->envScale[0] != 0.0f && item->envScale[1] != 0.0f &&
           item->envScale[2] != 0.0f;
}

void EMDispNormal(EM_ITEM* item, uint32_t classes) {
    // An item drawn for its environment bits alone stops here, so its part is not drawn.
    if (!(classes & EM_CLASS_BITS)) return;
    if (classes & (EM_TRANSLUCENT | EM_BG_TRANSLUCENT | EM_CLASS_100)) NgrSetColorAlphaValue(float(item->alpha));
    if (item->flags & EM_NSP)
        NgrDrawScenePartNSP(item->part);
    else
        NgrDrawScenePart(item->part);
}

void EMDispEnv(EM_ITEM* item, uint32_t classes) {
    NgrPushMatrix();
    scaleAxes(item->envScale);
    // The depth is taken again under the layer's scale and replaces the one stored for the part.
    item->head.depth = zbuffOf(item);
    if (classes & EM_ENV_TRANSLUCENT) NgrSetColorAlphaValue(float(item->envAlpha));
    NgrDrawScenePartEnvMapping(item->envPart, item->envTexture);
    NgrPopMatrix();
}

// Both layers or the part alone, under the current matrix.
void dispLayers(EM_ITEM* item, uint32_t drawn) {
    if ((drawn & (EM_ENV_OPAQUE | EM_ENV_TRANSLUCENT)) && envDrawable(item)) {
        // A layer no larger than the part on any axis is drawn before it, a larger one after it.
        // Scales of 1, 1, 1 put the layer first; 1, 1.05, 1 put the part first.
        const bool envFirst = item->envScale[0] <= 1.0f && item->envScale[1] <= 1.0f && item->envScale[2] <= 1.0f;
        if (envFirst) {
            EMDispEnv(item, drawn);
            EMDispNormal(item, drawn);
        } else {
            EMDispNormal(item, drawn);
            EMDispEnv(item, drawn);
        }
    } else {
        EMDispNormal(item, drawn);
    }
}

void shading(int partId, bool off) {
    // Part number 0 means no part, so an id holding just a scene is skipped.
    if ((partId & 0xffff) != 0) NgrSetNoShadingToScenePart(partId, off ? 1 : 0);
}

// Loads a scene into a set: refused (a message, nothing changes) while some
// item is live; a file that does not load is fatal.
bool loadSet(EM_DATA* em, const char* file, int owner) {
    const std::string path = std::string(".\\BIN\\") + file;
    // Checked before reading, so a refusal leaves the old scene and its items usable. On success
    // the items are still the old ones, and the caller must run EMInitWork.
    if (const int live = EMLiveItems(em)) {
        plat::debugf("EMInit: %s not loaded: %d items of the set are still in use\n", path.c_str(), live);
        return false;
    }
    const int id = NgrReadSceneInfBin(plat::resolvePath(path.c_str()).c_str());
    if (id < 0) {
        plat::debugOut("シーンデータの読み込みに失敗しました。\n");
        plat::debugf("ファイル名：%s\n", path.c_str());
        readErrorReport(path.c_str());
    }
    em->owner = owner;
    em->sceneId = id;
    em->texSet = -1;
    return true;
}

}  // namespace

// ---- loading -------------------------------------------------------------------------

int EMLiveItems(const EM_DATA* em) {
    if (!em) return 0;
    int live = 0;
    for (const EM_ITEM& it : em->item) {
        if (!(it.flags & EM_TAKEN)) continue;
        const TS_HANDLE* h = holderOf(&it);
        // An item counts as live when its holder is unknown or 0, since nothing can show that its
        // user has ended. Items left behind by a dead process do not block a reload.
        if (!h || *h == 0 || processAlive(*h)) ++live;
    }
    return live;
}

void EMInitWork(EM_DATA* em) {
    if (!em) return;
    for (EM_ITEM& it : em->item) {
        it.head.next = nullptr;
        it.head.kind = DRAW_KIND_EM_ITEM;
        it.head.depth = 0.0f;
        std::memset(it.corner, 0, sizeof it.corner);
        std::memset(it.centre, 0, sizeof it.centre);
        std::memset(it.centreScreen, 0, sizeof it.centreScreen);
        for (int k = 0; k < 3; ++k) {
            it.trans[k] = it.rot[k] = 0.0f;
            it.scale[k] = 1.0f;
            it.envScale[k] = 1.0f;
        }
        // Reads the set's scene id, so this has to run after the id is stored. The low 16 bits
        // must be 0 there, or EMSearch would see a part in every item.
        it.part = em->sceneId;
        it.flags = 0;
        it.alpha = 255;
        it.parent = nullptr;
        it.envPart = 0;
        it.envTexture = 0;
        it.envAlpha = 255;
        if (TS_HANDLE* h = holderOf(&it)) *h = 0;
    }
}

void EMInit(EM_DATA* em, int fighter, int costume) {
    if (!em) return;
    // The costume wraps to 0..3, so 5 uses row 1. A fighter number out of range gives no row and
    // empties the set.
    const MODEL_DATA* row =
        fighter >= 0 && fighter < FIGHTER_NUM ? &modelData[fighter][costume & 3] : nullptr;
    if (!row || !row->effect) {
        if (const int live = EMLiveItems(em)) {
            plat::debugf("EMInit: the set is not emptied: %d items are still in use\n", live);
            return;
        }
        em->owner = -1;
        em->sceneId = -1;
        em->texSet = -1;
        EMInitWork(em);
        return;
    }
    if (!loadSet(em, row->effect, fighter)) return;
    if (row->effectTex) {
        const std::string path = std::string(".\\BIN\\") + row->effectTex;
        const int set = readReplaceTexture2(path.c_str());
        if (set < 0) {
            plat::debugOut("モデルテクスチャーアニメーションデータの読み込みに失敗しました。\n");
            plat::debugf("ファイル名：%s\n", path.c_str());
            readErrorReport(path.c_str());
        }
        em->texSet = int16_t(set);
    }
    EMInitWork(em);
}

void EMInitCommon() {
    if (loadSet(&emCommon, emCommonFile, 2)) EMInitWork(&emCommon);
}

void EMInitLogo() {
    if (loadSet(&emCommon2, emLogoFile, 2)) EMInitWork(&emCommon2);
}

// ---- taking and freeing ------------------------------------------------------------------

EM_ITEM* EMSearch(EM_DATA* em) {
    // A set without a scene has no parts to place.
    if (!em || em->sceneId < 0) return nullptr;
    for (EM_ITEM& it : em->item) {
        // All three conditions must hold, so clearing the flags by hand does not release an item
        // that still has a part or a parent.
        if (it.flags != 0 || emPartNumber(&it) != 0 || it.parent) continue;
        it.flags = EM_TAKEN;
        // Skips 0 when the counter wraps, because EM_REF reads serial 0 as no take.
        if (++lastSerial == 0) ++lastSerial;
        it.serial = lastSerial;
        for (int k = 0; k < 3; ++k) it.centre[k] = it.centreScreen[k] = 0.0f;
        if (TS_HANDLE* h = holderOf(&it)) *h = TSGetHandle(TSGetTCBPointer());
        return &it;
    }
    return nullptr;
}

EM_ITEM* EMBasicSet(EM_DATA* em, int part, uint32_t flags) {
    EM_ITEM* it = EMSearch(em);
    if (!it) return nullptr;
    // Or-ing keeps the EM_TAKEN bit that EMSearch has just set.
    it->flags |= flags ? flags : (EM_OWN_XYZ | EM_OPAQUE);
    for (float& s : it->scale) s = 1.0f;
    if (part) {
        if (flags & EM_NO_SHADING) shading(em->sceneId | part, true);
        EMSetItem(it, part);
    }
    return it;
}

// Transform, alpha and envScale keep their last values, and the next EMSearch does not reset them.
// Whoever takes the item must set those it relies on; EMBasicSet resets scale alone.
void EMFree(EM_ITEM* item) {
    if (!item) return;
    // The scene id in the upper bits stays, so a later EMSetItem needs just the part number.
    item->part &= ~0xffff;
    item->flags = 0;
    item->parent = nullptr;
    item->envPart = 0;
    item->envTexture = 0;
    if (TS_HANDLE* h = holderOf(item)) *h = 0;
}

// ---- parts and bounding boxes ------------------------------------------------------------

void EMSetCenterCore(EM_ITEM* item, const float (*box)[3]) {
    float c[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) {
            item->corner[i][k] = box[i][k];
            c[k] += box[i][k];
        }
    // With four corners at x = 0 and four at x = 8 the sum is 32, and the centre lies at 4.
    for (int k = 0; k < 3; ++k) item->centre[k] = c[k] / 8.0f;
}

void EMSetCenter(EM_ITEM* item) {
    if (!item || emPartNumber(item) == 0) return;
    if (const NGR_PART* p = NgrGetScenePart(item->part)) EMSetCenterCore(item, p->bbox);
}

void EMSetCenterEnv(EM_ITEM* item) {
    if (!item || (item->envPart & 0xffff) == 0) return;
    if (const NGR_PART* p = NgrGetScenePart(item->envPart)) EMSetCenterCore(item, p->bbox);
}

void EMSetItem(EM_ITEM* item, int part) {
    if (!item) return;
    item->part = (item->part & ~0xffff) | (part & 0xffff);
    EMSetCenter(item);
}

void EMSetEnvItemID(EM_ITEM* item, int partId) {
    if (!item) return;
    item->envPart = partId;
    // The environment part supplies the bounding box only while the item has no part of its own.
    if (emPartNumber(item) == 0) EMSetCenterEnv(item);
}

void EMLinkPart(EM_ITEM* item, uint32_t flags) {
    if (!item) return;
    item->flags |= flags;
    if (flags & EM_NO_SHADING) {
        shading(item->part, true);
        shading(item->envPart, true);
    }
    if (emPartNumber(item) != 0)
        EMSetCenter(item);
    else
        EMSetCenterEnv(item);
}

void EMUnlinkPart(EM_ITEM* item, uint32_t flags) {
    if (!item) return;
    item->flags &= ~flags;
    if (flags & EM_NO_SHADING) {
        shading(item->part, false);
        shading(item->envPart, false);
    }
}

// ---- matrices, depth and drawing ---------------------------------------------------------

float EMPutGetZbuff(EM_ITEM* item) {
    if (!item) return -1.0f;
    NgrPushMatrix();
    NgrLoadMatrixf(item->worldMatrix);
    const float depth = zbuffOf(item);
    NgrPopMatrix();
    return depth;
}

void EMCalc(EM_ITEM* item) {
    if (!item) return;
    const float depth = calcRaw(item);
    // Both markers become -1. The exact comparison works because zbuffOf returns the start value
    // unchanged.
    item->head.depth = depth == 2.0f || depth == -2.0f ? -1.0f : depth;
}

uint32_t EMCheck(EM_DATA* em, int index) {
    if (!em || index < 0 || index >= EM_ITEM_MAX) return 0;
    EM_ITEM* it = &em->item[index];
    if (emPartNumber(it) == 0) return 0;
    // The first matching test wins, so an item gets one class even with several bits set.
    // EM_OPAQUE with EM_ENV_TRANSLUCENT gives EM_TRANSLUCENT, and EM_ENV_OPAQUE alone gives
    // EM_OPAQUE.
    const uint32_t f = it->flags;
    uint32_t cls = 0;
    if (f & EM_BG_OPAQUE)
        cls = EM_BG_OPAQUE;
    else if (f & (EM_BG_TRANSLUCENT | EM_TRANSLUCENT | EM_ENV_TRANSLUCENT))
        cls = (f & EM_BG_TRANSLUCENT) ? EM_BG_TRANSLUCENT : EM_TRANSLUCENT;
    else if (f & (EM_OPAQUE | EM_ENV_OPAQUE))
        cls = EM_OPAQUE;
    else if (f & EM_CLASS_80)
        cls = EM_CLASS_80;
    else if (f & (EM_CLASS_100 | EM_BG_SHELL))
        cls = (f & EM_CLASS_100) ? EM_CLASS_100 : EM_BG_SHELL;
    if (cls) EMCalc(it);
    return cls;
}

// Draws under the stored worldMatrix, so the item must have been computed beforehand, for example
// by EMCheck.
void EMPut(EM_ITEM* item, uint32_t classes) {
    if (!item || !(classes & EM_DRAW_BITS)) return;
    NgrPushMatrix();
    NgrLoadMatrixf(item->worldMatrix);
    dispLayers(item, classes & item->flags);
    NgrPopMatrix();
}

void EMCalcPut(EM_ITEM* item, uint32_t classes) {
    if (!item || classes == 0) return;
    const float depth = calcRaw(item);
    const uint32_t drawn = classes & item->flags;
    NgrPushMatrix();
    NgrLoadMatrixf(item->worldMatrix);
    if (depth != 2.0f && depth != -2.0f) {
        item->head.depth = depth;
        if (drawn & EM_DRAW_BITS) dispLayers(item, drawn);
    } else {
        item->head.depth = -1.0f;
        // With nothing projected the part is skipped, but the environment layer is still drawn,
        // and EMDispEnv then overwrites the -1 with its own depth.
        if ((drawn & (EM_ENV_OPAQUE | EM_ENV_TRANSLUCENT)) && envDrawable(item)) EMDispEnv(item, drawn);
    }
    NgrPopMatrix();
}

void EMCalcFinClear() {
    // A mark left standing would make children hang under last frame's parent matrix.
    for (EM_DATA* set : allSets)
        for (EM_ITEM& it : set->item) it.flags &= ~EM_COMPUTED;
}

void getNowMatrixPos(float* position, float* matrix) {
    float m[16];
    NgrGetMatrixf(m);
    if (matrix) std::memcpy(matrix, m, sizeof m);
    if (position) {
        position[0] = m[12];
        position[1] = m[13];
        position[2] = m[14];
    }
}

void emClear(EM_DATA* set) {
    if (!set) return;
    // Holders live outside the set, so the memset below does not reach them.
    for (EM_ITEM& it : set->item)
        if (TS_HANDLE* h = holderOf(&it)) *h = 0;
    std::memset(static_cast<void*>(set), 0, sizeof *set);
    set->owner = -1;
    // While this is -1, EMSearch hands out nothing. That matters because the zeroed items lack the
    // start values, such as scale 1 and the draw kind, which EMInitWork sets after a load.
    set->sceneId = -1;
    set->texSet = -1;
}

void emReset() {
    for (EM_DATA* set : {&em1data, &em2data, &emCommon, &emCommon2}) emClear(set);
}
