// The draw lists and the drawing process. Until the effects land, the lists hold
// the fighters' model parts: an opaque list drawn in insertion order and a
// translucent list drawn from the farthest node to the nearest.
#include "effect/Draw.h"

#include <algorithm>

#include "VXLlib/Ngr.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

namespace {

struct List {
    DRAW_LIST* node[DRAW_LIST_MAX];
    TS_HANDLE owner[DRAW_LIST_MAX];  // the process whose memory holds the node, 0 none
    int count;
};
List lists[2];

bool ownerGone(TS_HANDLE owner) {
    if (owner == 0) return false;
    const TCB* t = TSHandleToTCB(owner);
    return !t || (t->flag & TCB_DEAD);
}

// Drops the entries whose owning process has ended or been killed. Their nodes lie
// in that process's memory, which may already be reused: they are not touched.
void dropOrphans() {
    for (List& l : lists) {
        int n = 0;
        for (int i = 0; i < l.count; ++i) {
            if (ownerGone(l.owner[i])) continue;
            l.node[n] = l.node[i];
            l.owner[n] = l.owner[i];
            ++n;
        }
        l.count = n;
    }
}

void removeAt(List& l, int i) {
    std::copy(l.node + i + 1, l.node + l.count, l.node + i);
    std::copy(l.owner + i + 1, l.owner + l.count, l.owner + i);
    --l.count;
}

// After the frame's drawing: everything but the effect sprites leaves the lists.
void dropFrameNodes() {
    for (List& l : lists) {
        int n = 0;
        for (int i = 0; i < l.count; ++i) {
            DRAW_LIST* node = l.node[i];
            if ((node->kind & ~DRAW_LIST_BITS) == DRAW_KIND_EFFECT) {
                l.node[n] = node;
                l.owner[n] = l.owner[i];
                ++n;
                continue;
            }
            node->kind &= ~DRAW_LIST_BITS;
        }
        l.count = n;
    }
}

void drawNode(DRAW_LIST* n) {
    if ((n->kind & ~DRAW_LIST_BITS) == DRAW_KIND_LINE) {
        drawLine(reinterpret_cast<LINE*>(n));
        return;
    }
    if ((n->kind & ~DRAW_LIST_BITS) == DRAW_KIND_POLY3 || (n->kind & ~DRAW_LIST_BITS) == DRAW_KIND_POLY4) {
        drawPoly(reinterpret_cast<POLY_WORK*>(n));
        return;
    }
    // Effect sprites are drawn by the effects (not here yet).
    if ((n->kind & ~DRAW_LIST_BITS) != DRAW_KIND_MODEL_PART) return;
    // Parts behind the camera or not projected this frame are not drawn.
    if (n->depth < 0.0f || n->depth > 1.0f) return;
    MTPut(n);
}

void addFighter(PL_DATA* pl, int list) {
    if (!pl->motion || (pl->status & PL_ST_STOP_UNTARGET)) return;
    MT_DATA* mt = pl->motion;
    const int want = list == 0 ? 1 : 4;
    for (int row = 0; row < mt->objectNum; ++row)
        if (MTCheck(mt, row) == want) addDrawList(&mt->node[row].head, list);
}

}  // namespace

int addDrawList(DRAW_LIST* node, int list) { return addDrawListOwned(node, list, 0); }

int addDrawListOwned(DRAW_LIST* node, int list, TS_HANDLE owner) {
    dropOrphans();
    if (!node || list < 0 || list > 1 || (node->kind & DRAW_IN_LIST)) return 0;
    List& l = lists[list];
    if (l.count >= DRAW_LIST_MAX) return 0;
    l.node[l.count] = node;
    l.owner[l.count] = owner;
    ++l.count;
    node->next = nullptr;
    node->kind |= uint32_t(list) | DRAW_IN_LIST;
    return 1;
}

int isDrawListed(const DRAW_LIST* node) {
    dropOrphans();
    if (!node) return 0;
    for (const List& l : lists)
        for (int i = 0; i < l.count; ++i)
            if (l.node[i] == node) return 1;
    return 0;
}

void deleteDrawList(DRAW_LIST* node) {
    dropOrphans();
    if (!node || !(node->kind & DRAW_IN_LIST)) return;
    for (List& l : lists) {
        for (int i = 0; i < l.count; ++i) {
            if (l.node[i] != node) continue;
            removeAt(l, i);
            break;
        }
    }
    node->kind &= ~DRAW_LIST_BITS;
}

void clearDrawList() {
    dropOrphans();
    for (List& l : lists) {
        for (int i = 0; i < l.count; ++i)
            l.node[i]->kind &= ~DRAW_LIST_BITS;
        l.count = 0;
    }
}

void effectReset() {
    clearDrawList();
    for (List& l : lists) l = {};
    for (POLY_WORK& p : polyWork) p = {};
    tmpPolyP = nullptr;
    tmpEffectP = nullptr;
    for (int32_t& id : effectSceneID) id = -1;
    em1data = em2data = bgData = EM_DATA{-1, -1, -1};
}

int drawListCount(int list) {
    dropOrphans();
    return list == 0 || list == 1 ? lists[list].count : 0;
}

void drawDrawList() {
    dropOrphans();
    for (int i = 0; i < lists[0].count; ++i) drawNode(lists[0].node[i]);
    List& t = lists[1];
    // A larger depth value is nearer the camera: draw the smallest first (the
    // owners travel with their nodes).
    int order[DRAW_LIST_MAX];
    for (int i = 0; i < t.count; ++i) order[i] = i;
    std::stable_sort(order, order + t.count, [&t](int a, int b) { return t.node[a]->depth < t.node[b]->depth; });
    DRAW_LIST* node[DRAW_LIST_MAX];
    TS_HANDLE owner[DRAW_LIST_MAX];
    for (int i = 0; i < t.count; ++i) {
        node[i] = t.node[order[i]];
        owner[i] = t.owner[order[i]];
    }
    std::copy(node, node + t.count, t.node);
    std::copy(owner, owner + t.count, t.owner);
    if (t.count > 0) {
        const int old = NgrAlphaBlendingMode(1);
        for (int i = 0; i < t.count; ++i) drawNode(t.node[i]);
        NgrAlphaBlendingMode(old > 0 ? old : 0);
    }
}

void drawFighterParts() {
    addFighter(&pl1data, 0);
    addFighter(&pl2data, 0);
    addFighter(&pl1data, 1);
    addFighter(&pl2data, 1);
}

void drawFrame() {
    drawFighterParts();
    drawDrawList();
    if (hitFlag) {
        const int old = NgrSetDepthMode(0);
        drawHitFrame();
        NgrSetDepthMode(old);
    }
    dropFrameNodes();
    hitBuffClear();
}

void DrawTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    for (;;) {
        drawFrame();
        TSNextProcess(1);
    }
}
