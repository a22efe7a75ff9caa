// The draw lists and the drawing process.
//
// Every drawable record starts with a DRAW_LIST node header. Each frame the
// drawing process puts the fighters' model parts into the opaque list and the
// depth-sorted translucent list and draws both; the model parts are drawn by the
// motion engine (MTPut).
#pragma once

#include <cstdint>

#include "runtime/Tssvc.h"

// Node header of every drawable record.
struct DRAW_LIST {
    DRAW_LIST* next;  // managed by the draw list
    uint32_t kind;    // what the node is (16: a fighter's model part); the list ORs in
                      // its list number (bits 0-1) and the in-list bit DRAW_IN_LIST
    float depth;      // projected depth; the translucent list is drawn from the
                      // smallest value (farthest) to the largest (nearest)
};

enum : uint32_t {
    DRAW_KIND_EFFECT = 8,       // effect sprite: stays listed until deleted
    DRAW_KIND_MODEL_PART = 16,
    DRAW_IN_LIST = 4,
    DRAW_LIST_BITS = 7,  // the list number and the in-list bit
};

// Capacity of each list per frame.
constexpr int DRAW_LIST_MAX = 512;

// Inserts a node into the opaque list (list 0) or the depth-sorted translucent
// list (list 1); 0 when the list is full, the node is already in a list or the
// list number is unknown, else 1. Nodes leave the lists after the frame's
// drawing, except effect sprites (DRAW_KIND_EFFECT), which stay until deleted.
int addDrawList(DRAW_LIST* node, int list);
// The same for a node that lives in memory of a process (its stack, for a record
// a process holds itself): the entry remembers the process and is dropped,
// without the node being read again, as soon as that process has ended or been
// killed. A handle of 0 means no owner (as addDrawList).
int addDrawListOwned(DRAW_LIST* node, int list, TS_HANDLE owner);
// 1 while the node is in a list (found in the lists, whatever its kind word says).
int isDrawListed(const DRAW_LIST* node);
// Takes the node out of its draw list; a null node or one in no list is ignored.
void deleteDrawList(DRAW_LIST* node);
// Empties both lists (the nodes leave their lists, effect sprites included).
void clearDrawList();
// The draw lists and the effect pools made ready for a match: every list empty,
// every pooled record free.
void initDrawList();
// Draws the opaque list in insertion order, then the translucent list from the
// farthest to the nearest node with blending on. Model parts are drawn only when
// their depth lies within 0 to 1.
void drawDrawList();
// Number of nodes in a list this frame.
int drawListCount(int list);

// The drawing process (type 17).
void DrawTask(void* work);
// Puts the parts of both fighters' models into the lists: rows that MTCheck
// answers 1 into the opaque list, 4 into the translucent list; a fighter whose
// status has 0x200000 is left out.
void drawFighterParts();
// One frame of the drawing process without the yield: fills the lists, draws and
// empties them, and clears the hit-check buffers.
void drawFrame();
