// The draw lists and the drawing process.
//
// The lists keep their nodes in arrays of their own (one per buffer), in
// drawing order, rather than through the nodes' next fields: so a node that
// lies in the memory of a process that has ended can leave its list without
// being read. Every insertion draws a serial number; a pass walks a copy of the
// list taken when it starts and visits a node only while the list still holds
// it under the same serial, so a callback may delete its own node or others,
// and nodes made during the walk wait for the next pass.
#include "effect/Draw.h"

#include <algorithm>
#include <cmath>

#include "VXLlib/Ngr.h"
#include "effect/Direct.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "platform/plat.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tsmem.h"
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/world.h"

int8_t nowListNo = 0;
uint32_t drawType = DRAW_TYPE_ALL;
uint8_t connectAgain = 0;
uint8_t preTimeStop = 0;
uint8_t preTimeSlow = 0;
EFF_WORK* autoEffP[AUTO_EFF_MAX];
uint8_t drawPosFlag = 0;
DRAW_NODE_WATCH drawNodeWatch = nullptr;
uint8_t drawzBufferFlag = 0;
uint8_t drawWorkFlag = 0;

namespace {

// One buffer of a list.
struct Buffer {
    DRAW_LIST* node[DRAW_LIST_MAX];
    uint32_t serial[DRAW_LIST_MAX];
    int count;
};
Buffer opaqueList;       // list 0
Buffer alphaList[2];     // list 1
Buffer shellList[2];     // list 2
uint32_t serialCounter = 0;

// Nodes that lie in a process's memory, with that process.
constexpr int OWNED_MAX = 1024;
struct Owned {
    const DRAW_LIST* node;
    TS_HANDLE owner;
};
Owned owned[OWNED_MAX];
int ownedNum = 0;

// A copy of a buffer for one walk.
struct Walk {
    DRAW_LIST* node[DRAW_LIST_MAX];
    uint32_t serial[DRAW_LIST_MAX];
    int count;
};
// The walks of the passes (a callback never starts another pass).
Walk walkA, walkB;

Buffer& bufferOf(int list, int buffer) {
    if (list == 0) return opaqueList;
    return list == 1 ? alphaList[buffer & 1] : shellList[buffer & 1];
}
// The buffer an insertion or removal of that list uses now.
Buffer& currentOf(int list) { return bufferOf(list, nowListNo); }

uint32_t drawKindOf(const DRAW_LIST* node) { return node->kind & ~DRAW_LIST_BITS; }

int indexIn(const Buffer& b, const DRAW_LIST* node) {
    for (int i = 0; i < b.count; ++i)
        if (b.node[i] == node) return i;
    return -1;
}

void removeAt(Buffer& b, int i) {
    for (int k = i + 1; k < b.count; ++k) {
        b.node[k - 1] = b.node[k];
        b.serial[k - 1] = b.serial[k];
    }
    --b.count;
}

void insertAt(Buffer& b, int i, DRAW_LIST* node) {
    for (int k = b.count; k > i; --k) {
        b.node[k] = b.node[k - 1];
        b.serial[k] = b.serial[k - 1];
    }
    b.node[i] = node;
    b.serial[i] = ++serialCounter;
    ++b.count;
}

// Where a sorted insertion goes: in front of the first node of equal or greater
// depth, or with connectAgain behind the nodes of equal depth.
int sortedIndex(const Buffer& b, float depth) {
    int i = 0;
    if (connectAgain) {
        while (i < b.count && b.node[i]->depth <= depth) ++i;
    } else {
        while (i < b.count && b.node[i]->depth < depth) ++i;
    }
    return i;
}

bool inPool(const DRAW_LIST* node) {
    const auto* p = reinterpret_cast<const uint8_t*>(node);
    const auto* lo = reinterpret_cast<const uint8_t*>(&effWork[0]);
    const auto* hi = reinterpret_cast<const uint8_t*>(&effWork[EFF_WORK_MAX]);
    return p >= lo && p < hi;
}

// The process whose memory (its work area or its machine stack) holds the
// address, or 0.
TS_HANDLE drawOwnerOf(const void* at) {
    const auto p = reinterpret_cast<uintptr_t>(at);
    int page = -1;
    const auto block = reinterpret_cast<uintptr_t>(tsMemoryBlock);
    if (p >= block && p < block + sizeof tsMemoryBlock) {
        page = static_cast<int>((p - block) / TS_PAGE_SIZE);
    } else {
        void* base = nullptr;
        size_t size = 0, guard = 0;
        tsMachineArena(&base, &size, &guard);
        const auto arena = reinterpret_cast<uintptr_t>(base);
        if (base && p >= arena && p < arena + size) page = static_cast<int>((p - arena) / TS_MSTACK_SCALE);
    }
    if (page < 0) return 0;
    for (TCB& t : tsCtrlBlock) {
        if (!(t.flag & TCB_USED) || t.stackPage < 0) continue;
        const int pages = static_cast<int>(t.stackSize / TS_PAGE_SIZE);
        if (page >= t.stackPage && page < t.stackPage + pages) return TSGetHandle(&t);
    }
    return 0;
}

bool ownerGone(TS_HANDLE owner) {
    const TCB* t = TSHandleToTCB(owner);
    return !t || (t->flag & TCB_DEAD);
}

void forget(const DRAW_LIST* node) {
    for (int i = 0; i < ownedNum; ++i) {
        if (owned[i].node != node) continue;
        owned[i] = owned[--ownedNum];
        return;
    }
}

void dropAutoEff(const DRAW_LIST* node) {
    for (EFF_WORK*& p : autoEffP)
        if (p && &p->head == node) p = nullptr;
}

// Nodes whose process has ended or been killed leave every list; their memory
// is not read.
void dropOrphans() {
    for (int i = 0; i < ownedNum;) {
        if (!ownerGone(owned[i].owner)) {
            ++i;
            continue;
        }
        const DRAW_LIST* node = owned[i].node;
        for (Buffer* b : {&opaqueList, &alphaList[0], &alphaList[1], &shellList[0], &shellList[1]}) {
            const int k = indexIn(*b, node);
            if (k >= 0) removeAt(*b, k);
        }
        dropAutoEff(node);
        owned[i] = owned[--ownedNum];
    }
}

// Takes a node out of the buffer it is found in (without releasing anything).
bool unlink(Buffer& b, DRAW_LIST* node) {
    const int i = indexIn(b, node);
    if (i < 0) return false;
    removeAt(b, i);
    node->kind &= ~DRAW_IN_LIST;
    forget(node);
    return true;
}

bool listedAnywhere(const DRAW_LIST* node) {
    for (const Buffer* b : {&opaqueList, &alphaList[0], &alphaList[1], &shellList[0], &shellList[1]})
        if (indexIn(*b, node) >= 0) return true;
    return false;
}

// Links a node into a buffer by the list's rule (front, or sorted).
bool link(Buffer& b, int list, DRAW_LIST* node) {
    if (b.count >= DRAW_LIST_MAX) return false;
    insertAt(b, list == 0 ? 0 : sortedIndex(b, node->depth), node);
    return true;
}

void takeCopy(const Buffer& b, Walk& w) {
    w.count = b.count;
    for (int i = 0; i < b.count; ++i) {
        w.node[i] = b.node[i];
        w.serial[i] = b.serial[i];
    }
}

// Whether the buffer still holds the walk's node i under the same serial.
bool stillThere(const Buffer& b, const Walk& w, int i) {
    const DRAW_LIST* node = w.node[i];
    for (int k = 0; k < b.count; ++k)
        if (b.node[k] == node) return b.serial[k] == w.serial[i];
    return false;
}

// ---- releasing ----------------------------------------------------------------------

void releaseEffect(EFF_WORK* e) {
    if (e->flags & EFF_PRIVATE_ANIM) {
        if (e->anim[0]) *const_cast<uint8_t*>(e->anim[0]) = 0xff;
    }
    if (e->flags & EFF_LIGHTNING) {
        // The particle points of a lightning ribbon sit in the bytes of colours 2 and 3.
        for (int i = 0; i < 8; ++i) {
            const uint8_t index = e->color[2 + i / 4][i % 4];
            if (index != 0xff) freePosWork(index);
        }
    }
    e->flags = EFF_FREEING | EFF_HIDDEN;
    e->age = 2;
    if (inPool(&e->head)) {
        --effWorkUseNum;
        return;
    }
    for (EFF_WORK*& p : autoEffP) {
        if (p != e) continue;
        p = nullptr;
        return;
    }
    plat::debugOut("draw list broken\n");
}

void freePoints(const uint8_t* point, int n) {
    for (int i = 0; i < n && i < 32; ++i) freePosWork(point[i]);
}

void release(DRAW_LIST* node) {
    switch (drawKindOf(node)) {
    case DRAW_KIND_EFFECT: releaseEffect(reinterpret_cast<EFF_WORK*>(node)); break;
    case DRAW_KIND_LINES: {
        auto* l = reinterpret_cast<LINES*>(node);
        freePoints(l->point, l->count);
        break;
    }
    case DRAW_KIND_DOTS: {
        auto* d = reinterpret_cast<DOTS*>(node);
        freePoints(d->point, d->count);
        if (!(d->state & 0x10)) {
            for (int i = (d->count < 32 ? d->count : 32) - 1; i >= 0; --i) {
                if (d->sprite[i]) deleteDrawList(&d->sprite[i]->head);
                d->sprite[i] = nullptr;
            }
        }
        d->state = 0;
        break;
    }
    case DRAW_KIND_ELECTRIC: {
        auto* a = reinterpret_cast<ELECTRIC*>(node);
        freePoints(a->point, a->middle + 2);
        break;
    }
    default: break;
    }
}

// ---- depth ----------------------------------------------------------------------------

const float* positionOf(DRAW_LIST* node) {
    switch (drawKindOf(node)) {
    case DRAW_KIND_LINE: return reinterpret_cast<LINE*>(node)->pos;
    case DRAW_KIND_LINES: return reinterpret_cast<LINES*>(node)->pos;
    case DRAW_KIND_DOT: return reinterpret_cast<DOT*>(node)->pos;
    case DRAW_KIND_DOTS: return reinterpret_cast<DOTS*>(node)->pos;
    case DRAW_KIND_ELECTRIC: return reinterpret_cast<ELECTRIC*>(node)->pos;
    case DRAW_KIND_POWDER: return reinterpret_cast<POWDER*>(node)->pos;
    case DRAW_KIND_RING: return reinterpret_cast<RING*>(node)->pos;
    default: return nullptr;
    }
}

void effectDepth(EFF_WORK* e) {
    float d[3] = {e->pos[0] - cameraPosition[0], e->pos[1] - cameraPosition[1], e->pos[2] - cameraPosition[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len > 0.0f)
        for (float& c : d) c /= len;
    const uint32_t ray = e->flags & (EFF_TOWARD | EFF_AWAY);
    float move = -e->rayOffset;  // towards the camera
    if (ray == EFF_TOWARD) move = -(350.0f + e->rayOffset);
    if (ray == EFF_AWAY) move = 350.0f + e->rayOffset;
    for (int k = 0; k < 3; ++k) e->viewPos[k] = e->pos[k] + d[k] * move;
    float out[3];
    if (NgrProjectToScreen(e->viewPos, out)) {
        e->screenX = out[0];
        e->screenY = out[1];
        e->head.depth = out[2] + e->depthBias;
    } else {
        e->head.depth = -1.0f;
    }
}

// ---- the passes -------------------------------------------------------------------

bool callbackRuns(const EFF_WORK* e) {
    if (preTimeStop) return (e->flags & EFF_TIME_STOP) != 0;
    if (preTimeSlow & 1) return (e->flags & EFF_TIME_SLOW) != 0;
    return true;
}

// The callbacks of the sprites of one buffer.
void runCallbacks(Buffer& b, Walk& w) {
    takeCopy(b, w);
    for (int i = 0; i < w.count; ++i) {
        if (!stillThere(b, w, i) || drawKindOf(w.node[i]) != DRAW_KIND_EFFECT) continue;
        EFF_WORK* e = reinterpret_cast<EFF_WORK*>(w.node[i]);
        if (e->func && callbackRuns(e)) e->func(e);
    }
}

void drawSprite(EFF_WORK* e) {
    e->head.depth -= e->depthBias;
    if (e->flags & EFF_FLAT)
        EffectDraw3D(e);
    else
        EffectDraw(e);
}

bool frozenNow() { return timeStop != 0; }
bool slowHeldNow() { return (timeSlow & 1) != 0; }

void putModelPart(DRAW_LIST* node) {
    if (node->depth >= 0.0f && node->depth <= 1.0f) MTPut(node);
}

void debugLabels(DRAW_LIST* node) {
    if (drawPosFlag) dispDrawListInfo(node, 0);
    if (drawzBufferFlag) dispDrawListInfo(node, 1);
    if (drawWorkFlag) dispDrawListInfo(node, 2);
}

int listedOf(const DRAW_LIST* pool, size_t stride, int n) {
    int used = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(pool);
    for (int i = 0; i < n; ++i)
        if (reinterpret_cast<const DRAW_LIST*>(p + stride * size_t(i))->kind & DRAW_IN_LIST) ++used;
    return used;
}

void poolReadout() {
    int points = 0;
    for (const POS_WORK& p : posWork)
        if (p.use) ++points;
    const struct {
        const char* label;
        int used, size;
    } rows[] = {
        {"  EFFECT :", effWorkUseNum, EFF_WORK_MAX},
        {"    POLY :", listedOf(&polyWork[0].head, sizeof(POLY_WORK), POLY_WORK_MAX), POLY_WORK_MAX},
        {"    LINE :", listedOf(&lineWork[0].head, sizeof(LINE), LINE_WORK_MAX), LINE_WORK_MAX},
        {"   LINES :", listedOf(&linesWork[0].head, sizeof(LINES), LINES_WORK_MAX), LINES_WORK_MAX},
        {"     DOT :", listedOf(&dotWork[0].head, sizeof(DOT), DOT_WORK_MAX), DOT_WORK_MAX},
        {"    DOTS :", listedOf(&dotsWork[0].head, sizeof(DOTS), DOTS_WORK_MAX), DOTS_WORK_MAX},
        {"POS WORK :", points, POS_WORK_MAX},
    };
    float y = float(windowSizeY) - float(ascNormalSize);
    for (const auto& r : rows) {
        ascPosition[0] = 8.0f;
        ascPosition[1] = y;
        pstr(r.label);
        pdec(r.used);
        pstr("/");
        pdec(r.size);
        y -= float(ascNormalSize);
    }
}

void listFighter(PL_DATA* pl, int list) {
    if (!pl->motion || (pl->status & PL_ST_STOP_UNTARGET)) return;
    MT_DATA* mt = pl->motion;
    const int want = list == 0 ? 1 : 4;
    for (int row = 0; row < mt->objectNum; ++row)
        if (MTCheck(mt, row) == want) insertDrawList(&mt->node[row].head, DRAW_KIND_MODEL_PART, list);
}

// The items of an effect-model set of the list's classes (class 1 or 4; the
// background also 0x20 or 0x40); EMCheck computes each item it classes.
void listModels(EM_DATA* set, int list, bool background) {
    if (!set) return;
    for (int i = 0; i < EM_ITEM_MAX; ++i) {
        const uint32_t cls = EMCheck(set, i);
        const bool take = list == 0 ? (cls == EM_OPAQUE || (background && cls == EM_BG_OPAQUE))
                                    : (cls == EM_TRANSLUCENT || (background && cls == EM_BG_TRANSLUCENT));
        if (take) insertDrawList(&set->item[i].head, DRAW_KIND_EM_ITEM, list);
    }
}

// Everything the drawing process lists each frame into one list: the stage's
// items, each fighter's parts and effect models, the common models.
void listFrame(int list) {
    if (!bgDispSw) listModels(&bgData, list, true);
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        listFighter(pl, list);
        listModels(pl->effectModels, list, false);
    }
    listModels(&emCommon, list, false);
}

// How far from the eye an item of the stage may reach: the distance to its
// bounding box's centre plus the box's half diagonal, in the world. Small for a
// prop near the camera, largest for the sky and the ground that enclose the
// arena.
float stageReach(const EM_ITEM* item) {
    const float* m = item->worldMatrix;
    auto world = [m](const float* p, float* out) {
        for (int k = 0; k < 3; ++k) out[k] = p[0] * m[k] + p[1] * m[4 + k] + p[2] * m[8 + k] + m[12 + k];
    };
    float c[3];
    world(item->centre, c);
    float radius2 = 0.0f;
    for (const auto& corner : item->corner) {
        float w[3];
        world(corner, w);
        const float d2 = (w[0] - c[0]) * (w[0] - c[0]) + (w[1] - c[1]) * (w[1] - c[1]) + (w[2] - c[2]) * (w[2] - c[2]);
        radius2 = std::max(radius2, d2);
    }
    const float e[3] = {c[0] - _cop[0], c[1] - _cop[1], c[2] - _cop[2]};
    return std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]) + std::sqrt(radius2);
}

bool ofStage(const DRAW_LIST* node) {
    if (drawKindOf(node) != DRAW_KIND_EM_ITEM) return false;
    const auto* item = reinterpret_cast<const EM_ITEM*>(node);
    return item >= bgData.item && item < bgData.item + EM_ITEM_MAX;
}

bool isStageItem(const DRAW_LIST* node) {
    if (drawKindOf(node) != DRAW_KIND_EM_ITEM) return false;
    const auto* item = reinterpret_cast<const EM_ITEM*>(node);
    return item >= bgData.item && item < bgData.item + EM_ITEM_MAX && (item->flags & EM_BG_OPAQUE);
}

// The opaque pass draws the stage's items one after another (the frame lists
// them first, and the list is drawn newest first). Nothing is blended in this
// pass and the depth test keeps the nearer fragment, so their order does not
// change the picture; drawn near to far, most hidden pixels of the far ones
// fail the depth test before they are textured. Each run of stage items in the
// walk is put in that order (a stable sort: items that reach equally far keep
// their order).
void stageNearToFar(Walk& w) {
    struct Entry {
        float reach;
        DRAW_LIST* node;
        uint32_t serial;
    };
    static Entry run[DRAW_LIST_MAX];
    for (int i = 0; i < w.count;) {
        if (!isStageItem(w.node[i])) {
            ++i;
            continue;
        }
        int end = i;
        while (end < w.count && isStageItem(w.node[end])) ++end;
        const int n = end - i;
        for (int k = 0; k < n; ++k)
            run[k] = {stageReach(reinterpret_cast<const EM_ITEM*>(w.node[i + k])), w.node[i + k], w.serial[i + k]};
        std::stable_sort(run, run + n, [](const Entry& a, const Entry& b) { return a.reach < b.reach; });
        for (int k = 0; k < n; ++k) {
            w.node[i + k] = run[k].node;
            w.serial[i + k] = run[k].serial;
        }
        i = end;
    }
}

void putModel(DRAW_LIST* node, int list) {
    auto* item = reinterpret_cast<EM_ITEM*>(node);
    debugLabels(node);
    if (node->depth < 0.0f || node->depth > 1.0f) return;
    const uint32_t both = list == 0 ? (EM_OPAQUE | EM_ENV_OPAQUE) : (EM_TRANSLUCENT | EM_ENV_TRANSLUCENT);
    const uint32_t background = list == 0 ? EM_BG_OPAQUE : EM_BG_TRANSLUCENT;
    if (item->flags & both)
        EMPut(item, both);
    else if (item->flags & background)
        EMPut(item, background);
}

}  // namespace

// ---- the lists ----------------------------------------------------------------------

int insertDrawList(DRAW_LIST* node, uint32_t kind, int list) {
    dropOrphans();
    if (!node || list < 0 || list > 2) return 0;
    // One kind bit among the accepted ones.
    if (kind == 0 || (kind & (kind - 1)) != 0 || (kind & ~drawType) != 0) return 0;
    // A node is in one list at a time. A kind word that says "listed" while no
    // list holds the node is a left-over (its list was emptied around it).
    if ((node->kind & DRAW_IN_LIST) && listedAnywhere(node)) return 0;
    Buffer& b = currentOf(list);
    if (b.count >= DRAW_LIST_MAX) return 0;
    const TS_HANDLE owner = drawOwnerOf(node);
    if (owner && ownedNum >= OWNED_MAX) return 0;
    if (kind == DRAW_KIND_EFFECT && !inPool(node)) {
        int slot = -1;
        for (int i = 0; i < AUTO_EFF_MAX && slot < 0; ++i)
            if (!autoEffP[i]) slot = i;
        if (slot < 0) return 0;
        autoEffP[slot] = reinterpret_cast<EFF_WORK*>(node);
    }
    node->kind = kind | uint32_t(list) | DRAW_IN_LIST;
    node->next = nullptr;
    link(b, list, node);
    if (owner) owned[ownedNum++] = {node, owner};
    return 1;
}

void deleteDrawList(DRAW_LIST* node) {
    dropOrphans();
    if (!node) return;
    const int list = int(node->kind & DRAW_LIST_NUMBER);
    if (list > 2) return;
    if (!unlink(currentOf(list), node)) return;
    release(node);
}

int drawListCount(int list) {
    dropOrphans();
    if (list < 0 || list > 2) return 0;
    return currentOf(list).count;
}

DRAW_LIST* drawListNode(int list, int i) {
    dropOrphans();
    if (list < 0 || list > 2) return nullptr;
    const Buffer& b = currentOf(list);
    return i >= 0 && i < b.count ? b.node[i] : nullptr;
}

int isDrawListed(const DRAW_LIST* node) {
    dropOrphans();
    return node && listedAnywhere(node) ? 1 : 0;
}

void initDrawList() {
    // The nodes still listed (in memory that is still theirs) are told they left.
    dropOrphans();
    for (Buffer* b : {&opaqueList, &alphaList[0], &alphaList[1], &shellList[0], &shellList[1]}) {
        for (int i = 0; i < b->count; ++i) b->node[i]->kind &= ~DRAW_IN_LIST;
        b->count = 0;
    }
    ownedNum = 0;
    for (EFF_WORK& e : effWork) {
        e.head.kind = 0;
        e.flags = 0;
    }
    for (auto& block : otherAnim) block[0][0] = 0xff;
    effWorkUseNum = 0;
    for (EFF_WORK*& p : autoEffP) p = nullptr;
    nowListNo = 0;
    drawType = DRAW_TYPE_ALL;
    for (POLY_WORK& p : polyWork) p.head.kind = 0;
    for (LINE& l : lineWork) l.head.kind = 0;
    for (LINES& l : linesWork) l.head.kind = 0;
    for (DOT& d : dotWork) d.head.kind = 0;
    for (DOTS& d : dotsWork) {
        d.head.kind = 0;
        for (EFF_WORK*& s : d.sprite) s = nullptr;
    }
    for (POS_WORK& p : posWork) p.use = 0;
    for (POWDER& p : powderWork) p.head.kind = 0;
    for (RING& r : ringWork) r.head.kind = 0;
    for (ELECTRIC& a : electricWork) a.head.kind = 0;
    effectCurvesInit();
    preTimeStop = 0;
    preTimeSlow = 0;
    effDefScaleFlag = 0;
    connectAgain = 0;
}

void zBufferCalculate(int list, int buffer) {
    dropOrphans();
    if (list < 0 || list > 2) return;
    Buffer& b = bufferOf(list, buffer);
    NgrPushMatrix();
    NgrLoadIdentity();
    for (int i = 0; i < b.count; ++i) {
        DRAW_LIST* node = b.node[i];
        const uint32_t kind = drawKindOf(node);
        if (kind == DRAW_KIND_EFFECT) {
            effectDepth(reinterpret_cast<EFF_WORK*>(node));
        } else if (kind == DRAW_KIND_MODEL_PART || kind == DRAW_KIND_EM_ITEM) {
            // Their own matrix computation set it.
        } else if (kind & DRAW_KIND_POLY) {
            node->depth += reinterpret_cast<POLY_WORK*>(node)->bias;
        } else if (kind == DRAW_KIND_DOTS && !(reinterpret_cast<DOTS*>(node)->state & 0x10)) {
            node->depth = -1.0f;
        } else if (const float* pos = positionOf(node)) {
            float out[3];
            node->depth = NgrProjectToScreen(pos, out) ? out[2] : -1.0f;
        }
    }
    NgrPopMatrix();
}

void drawNonAlpha() {
    dropOrphans();
    // Deleted pool records count down; the pass that finds 0 frees the record.
    for (int i = EFF_WORK_MAX - 1; i >= 0; --i) {
        EFF_WORK& e = effWork[i];
        if (!(e.flags & EFF_FREEING)) continue;
        if (e.age <= 0)
            e.flags = 0;
        else
            --e.age;
    }
    // The callbacks of the opaque sprites, then of every translucent one (the
    // previous buffer holds them all, the new ones included); while that list
    // is walked nowListNo names it, so the callbacks find their own nodes there.
    runCallbacks(opaqueList, walkA);
    nowListNo ^= 1;
    runCallbacks(alphaList[nowListNo & 1], walkA);
    nowListNo ^= 1;
    if (drawPosFlag || drawzBufferFlag || drawWorkFlag) poolReadout();
    zBufferCalculate(0, 0);
    takeCopy(opaqueList, walkA);
    stageNearToFar(walkA);
    for (int i = 0; i < walkA.count; ++i) {
        if (!stillThere(opaqueList, walkA, i)) continue;
        DRAW_LIST* node = walkA.node[i];
        const uint32_t kind = drawKindOf(node);
        const DRAW_NODE_WATCH watch = drawNodeWatch;
        const bool stage = watch && ofStage(node);
        if (watch) watch(node, kind, stage, false);
        if (kind == DRAW_KIND_EFFECT) {
            drawSprite(reinterpret_cast<EFF_WORK*>(node));
        } else if (kind == DRAW_KIND_MODEL_PART) {
            putModelPart(node);
            deleteDrawList(node);
        } else if (kind == DRAW_KIND_EM_ITEM) {
            putModel(node, 0);
            deleteDrawList(node);
        } else if (kind & DRAW_KIND_POLY) {
            auto* poly = reinterpret_cast<POLY_WORK*>(node);
            drawPoly(poly);
            if (!frozenNow() || (poly->flags & POLY_ONE_FRAME)) deleteDrawList(node);
        }
        if (watch) watch(node, kind, stage, true);
    }
}

void drawAlpha() {
    dropOrphans();
    const int prev = (nowListNo ^ 1) & 1;
    const int cur = nowListNo & 1;
    zBufferCalculate(1, prev);
    // Everything translucent joins this frame's buffer, behind the nodes of equal
    // depth already there (the fighters' parts listed this frame).
    connectAgain = 1;
    Buffer& from = alphaList[prev];
    Buffer& to = alphaList[cur];
    for (int i = 0; i < from.count; ++i) {
        if (!link(to, 1, from.node[i])) {
            // No room: the node leaves the lists.
            from.node[i]->kind &= ~DRAW_IN_LIST;
            forget(from.node[i]);
            dropAutoEff(from.node[i]);
        }
    }
    connectAgain = 0;
    from.count = 0;

    NgrAlphaBlendingMode(1);
    NgrSetDepthMode(2);
    takeCopy(to, walkB);
    for (int i = 0; i < walkB.count; ++i) {
        if (!stillThere(to, walkB, i)) continue;
        DRAW_LIST* node = walkB.node[i];
        const uint32_t kind = drawKindOf(node);
        const DRAW_NODE_WATCH watch = drawNodeWatch;
        const bool stage = watch && ofStage(node);
        if (watch) watch(node, kind, stage, false);
        switch (kind) {
        case DRAW_KIND_EFFECT: {
            auto* e = reinterpret_cast<EFF_WORK*>(node);
            const bool opaque = !(e->flags & EFF_TRANSLUCENT);
            if (opaque) {
                NgrAlphaBlendingMode(0);
                NgrTextureID(0);
            }
            drawSprite(e);
            NgrAlphaBlendingMode(1);
            break;
        }
        case DRAW_KIND_MODEL_PART:
            putModelPart(node);
            deleteDrawList(node);
            break;
        case DRAW_KIND_EM_ITEM:
            putModel(node, 1);
            deleteDrawList(node);
            break;
        case DRAW_KIND_POWDER:
            drawPowder(reinterpret_cast<POWDER*>(node));
            if (reinterpret_cast<POWDER*>(node)->life < 0) deleteDrawList(node);
            break;
        case DRAW_KIND_RING:
            drawRing(reinterpret_cast<RING*>(node));
            if (reinterpret_cast<RING*>(node)->life < 0 && !frozenNow() && !slowHeldNow()) deleteDrawList(node);
            break;
        case DRAW_KIND_LINE: {
            auto* line = reinterpret_cast<LINE*>(node);
            drawLine(line);
            if (!frozenNow() || (line->flags & 2)) deleteDrawList(node);
            break;
        }
        case DRAW_KIND_DOT: {
            auto* dot = reinterpret_cast<DOT*>(node);
            drawDot(dot);
            if (!frozenNow() || (dot->flags & 2)) deleteDrawList(node);
            break;
        }
        case DRAW_KIND_ELECTRIC:
            drawElectric(reinterpret_cast<ELECTRIC*>(node));
            if (!frozenNow() && !slowHeldNow()) deleteDrawList(node);
            break;
        case DRAW_KIND_LINES:
            drawLines(reinterpret_cast<LINES*>(node));  // removes a finished burst
            break;
        case DRAW_KIND_DOTS:
            drawDots(reinterpret_cast<DOTS*>(node));  // removes a finished cloud
            break;
        default:
            if (kind & DRAW_KIND_POLY) {
                auto* poly = reinterpret_cast<POLY_WORK*>(node);
                if (poly->flags & POLY_DEPTH_LESS) NgrSetDepthMode(1);
                drawPoly(poly);
                if (!frozenNow() || (poly->flags & POLY_ONE_FRAME)) deleteDrawList(node);
                NgrSetDepthMode(2);
            }
            break;
        }
        if (watch) watch(node, kind, stage, true);
        NgrSetColorAlphaValue(255.0f);
    }
    NgrAlphaBlendingMode(0);
    NgrTextureID(0);
    NgrSetDepthMode(1);
    preTimeStop = timeStop;
    preTimeSlow = timeSlow;
}

void drawBgShell() {
    dropOrphans();
    const int prev = (nowListNo ^ 1) & 1;
    Buffer& from = shellList[prev];
    Buffer& to = shellList[nowListNo & 1];
    zBufferCalculate(2, prev);
    connectAgain = 1;
    for (int i = 0; i < from.count; ++i) {
        if (!link(to, 2, from.node[i])) {
            from.node[i]->kind &= ~DRAW_IN_LIST;
            forget(from.node[i]);
        }
    }
    connectAgain = 0;
    from.count = 0;
    // The stage's shell items; nothing leaves this list here.
    takeCopy(to, walkB);
    for (int i = 0; i < walkB.count; ++i) {
        if (!stillThere(to, walkB, i)) continue;
        DRAW_LIST* node = walkB.node[i];
        if (drawKindOf(node) != DRAW_KIND_EM_ITEM || node->depth < 0.0f || node->depth > 1.0f) continue;
        EMPut(reinterpret_cast<EM_ITEM*>(node), EM_BG_SHELL);
    }
}

void dispDrawListInfo(DRAW_LIST* node, int mode) {
    if (!node) return;
    const uint32_t kind = drawKindOf(node);
    const float* at = nullptr;
    uint8_t colour[3];
    if (kind == DRAW_KIND_EFFECT) {
        at = reinterpret_cast<EFF_WORK*>(node)->viewPos;
        colour[0] = 255, colour[1] = 255, colour[2] = 127;
    } else if (kind == DRAW_KIND_EM_ITEM) {
        at = reinterpret_cast<const float*>(node + 1);
        colour[0] = 127, colour[1] = 255, colour[2] = 255;
    } else {
        return;
    }
    NgrSetColorAlphaValue(255.0f);
    ascPriority = 3;
    for (auto& c : ascColor) {
        c[0] = colour[0];
        c[1] = colour[1];
        c[2] = colour[2];
        c[3] = 255;
    }
    LOCATE3D(at[0], at[1], at[2]);
    if (mode == 0) {
        const float* pos = kind == DRAW_KIND_EFFECT ? reinterpret_cast<EFF_WORK*>(node)->pos : at;
        pstr("(");
        pdec(int(pos[0]));
        pstr(",");
        pdec(int(pos[1]));
        pstr(")");
    } else if (mode == 1) {
        pdecF(node->depth);
    } else {
        pstr("0x");
        phex32(unsigned(reinterpret_cast<uintptr_t>(node)));
    }
}

// ---- the drawing process ----------------------------------------------------------------

void drawFighterParts() {
    listFighter(&pl1data, 0);
    listFighter(&pl2data, 0);
    listFighter(&pl1data, 1);
    listFighter(&pl2data, 1);
}

void drawFrame() {
    EMCalcFinClear();
    if (drawFlag) {
        nowListNo ^= 1;
        // Opaque: the stage's items, each fighter's parts and effect models,
        // the common models; then translucent, the same sources into this
        // frame's buffer.
        listFrame(0);
        drawNonAlpha();
        listFrame(1);
        drawAlpha();
        if (hitFlag) {
            NgrSetDepthMode(0);
            drawHitFrame();
            NgrSetDepthMode(1);
            NgrTextureID(0);
        }
    }
    hitBuffClear();
}

void DrawTask(void*) {
    TSSetEventMask(1, TS_EV_END);
    for (;;) {
        TS_EVENT ev{};
        if (!TSGetEvent(&ev)) {
            TSNextProcess(1);
            continue;
        }
        if (ev.kind == TS_EV_CREATE) {
            TSNextProcess(1);
        } else if (ev.kind == TS_EV_END) {
            return;
        } else if (ev.kind == TS_EV_WAKE) {
            drawFrame();
        }
    }
}
