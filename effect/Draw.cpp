// The draw lists and the drawing process. Until the effects land, the lists hold
// the fighters' model parts: an opaque list drawn in insertion order and a
// translucent list drawn from the farthest node to the nearest.
#include "effect/Draw.h"

#include <algorithm>

#include "VXLlib/Ngr.h"
#include "effect/Poly.h"
#include "player/Hitcheck.h"
#include "player/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

namespace {

struct List {
    DRAW_LIST* node[DRAW_LIST_MAX];
    int count;
};
List lists[2];

void drawNode(DRAW_LIST* n) {
    if ((n->kind & ~DRAW_LIST_BITS) == DRAW_KIND_LINE) {
        drawLine(reinterpret_cast<LINE*>(n));
        return;
    }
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

int addDrawList(DRAW_LIST* node, int list) {
    if (!node || list < 0 || list > 1 || (node->kind & DRAW_IN_LIST)) return 0;
    List& l = lists[list];
    if (l.count >= DRAW_LIST_MAX) return 0;
    l.node[l.count++] = node;
    node->next = nullptr;
    node->kind |= uint32_t(list) | DRAW_IN_LIST;
    return 1;
}

void deleteDrawList(DRAW_LIST* node) {
    if (!node || !(node->kind & DRAW_IN_LIST)) return;
    for (List& l : lists) {
        for (int i = 0; i < l.count; ++i) {
            if (l.node[i] != node) continue;
            std::copy(l.node + i + 1, l.node + l.count, l.node + i);
            --l.count;
            break;
        }
    }
    node->kind &= ~DRAW_LIST_BITS;
}

void clearDrawList() {
    for (List& l : lists) {
        for (int i = 0; i < l.count; ++i)
            l.node[i]->kind &= ~DRAW_LIST_BITS;
        l.count = 0;
    }
}

int drawListCount(int list) { return list == 0 || list == 1 ? lists[list].count : 0; }

void drawDrawList() {
    for (int i = 0; i < lists[0].count; ++i) drawNode(lists[0].node[i]);
    List& t = lists[1];
    // A larger depth value is nearer the camera: draw the smallest first.
    std::stable_sort(t.node, t.node + t.count,
                     [](const DRAW_LIST* a, const DRAW_LIST* b) { return a->depth < b->depth; });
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
    clearDrawList();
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
