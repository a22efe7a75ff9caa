// The draw lists and the drawing process.
//
// Everything drawn in 3D during play, apart from the stage's fixed background
// shell, goes through three lists of drawable records: effect sprites,
// polygons, lines, particle clouds, lightning, effect-model items and the parts
// of both fighters' models. Every record begins with a DRAW_LIST head, followed
// by its world position (pos, three floats), so that one list can hold every
// kind. Any process may add a record or take it out during the frame; once a
// frame the drawing process (type 17, major 120, after all game logic) lists
// the fighters' model parts anew, runs the effect sprites' callbacks, computes
// every record's depth, draws the opaque list and then the translucent list
// from the farthest node to the nearest.
//
// The lists:
// - 0, opaque: one buffer, unsorted; a new node goes to the front, so the list
//   is drawn from the newest node to the oldest.
// - 1, translucent: two buffers; nowListNo names the current one; kept in
//   ascending depth (far to near).
// - 2, background shell: two buffers like list 1, filled by the stage and drawn
//   by drawBgShell.
//
// A record that lies in a process's memory (on its stack or in its work area)
// is remembered with that process: once the process has ended or been killed
// the record leaves its list without being read again, so no list ever holds
// memory that a later process may reuse.
#pragma once

#include <cstdint>

// Head of every drawable record.
struct DRAW_LIST {
    DRAW_LIST* next;  // kept for the record layout; the lists hold their own order
    uint32_t kind;    // bits 0-1 the list number, DRAW_IN_LIST while listed, one kind bit
    float depth;      // sort depth: the projected depth (near / view distance: 1 at the
                      // near plane, smaller farther away) plus the kind's bias; -1 when
                      // the point does not project
};

// Kind bits (one per record) and the bits the lists add.
enum : uint32_t {
    DRAW_LIST_NUMBER = 0x3,    // the list the node is in
    DRAW_IN_LIST = 0x4,        // set while the node is listed
    DRAW_LIST_BITS = 0x7,
    DRAW_KIND_EFFECT = 0x8,    // EFF_WORK effect sprite: stays listed until deleted
    DRAW_KIND_MODEL_PART = 0x10,  // part draw entry of a fighter model, listed every frame
    DRAW_KIND_EM_ITEM = 0x20,  // effect-model item
    DRAW_KIND_POLY3 = 0x40,    // POLY_WORK textured triangle
    DRAW_KIND_POLY4 = 0x80,    // POLY_WORK textured quad
    DRAW_KIND_POLY_GT3 = 0x100,  // POLY_WORK shaded textured triangle
    DRAW_KIND_POLY_GT4 = 0x200,  // POLY_WORK shaded textured quad
    DRAW_KIND_POWDER = 0x400,
    DRAW_KIND_RING = 0x800,
    DRAW_KIND_LINE = 0x1000,
    DRAW_KIND_LINES = 0x2000,
    DRAW_KIND_DOT = 0x4000,
    DRAW_KIND_DOTS = 0x8000,
    DRAW_KIND_ELECTRIC = 0x10000,
    DRAW_KIND_POLY = DRAW_KIND_POLY3 | DRAW_KIND_POLY4 | DRAW_KIND_POLY_GT3 | DRAW_KIND_POLY_GT4,
    DRAW_TYPE_ALL = 0x1fff8,
};

// Nodes one buffer of a list holds at most.
constexpr int DRAW_LIST_MAX = 2048;
// Effect records outside the pool that may be listed at once.
constexpr int AUTO_EFF_MAX = 256;

struct EFF_WORK;

extern int8_t nowListNo;        // current buffer (0, 1) of lists 1 and 2
extern uint32_t drawType;       // kinds accepted, DRAW_TYPE_ALL
extern uint8_t connectAgain;    // while set, a sorted insertion goes behind equal depths
extern uint8_t preTimeStop;     // timeStop and timeSlow at the end of the last translucent
extern uint8_t preTimeSlow;     // pass: the callbacks follow them
extern EFF_WORK* autoEffP[AUTO_EFF_MAX];  // listed effect records outside the pool
// Debug readouts (only the developer tilt menu sets them): node positions,
// depths and addresses beside each node, and the pool counters.
extern uint8_t drawPosFlag;
extern uint8_t drawzBufferFlag;
extern uint8_t drawWorkFlag;

// Called round every node the opaque and translucent passes draw (before with
// `after` false, then with true), with the node's kind and whether it is one of
// the stage's items: a tool or test that counts what each kind of node puts
// into the frame's command buffer sets it; null (the start value) for the game.
using DRAW_NODE_WATCH = void (*)(const DRAW_LIST* node, uint32_t kind, bool stage, bool after);
extern DRAW_NODE_WATCH drawNodeWatch;

// Lists a node as `kind` (one kind bit) in list 0, 1 or 2: 1 when listed, 0 when
// refused (a null node, an unknown list or kind, a node that is already listed,
// a full list, or an effect record outside the pool when autoEffP is full).
// List 0 takes it at the front; lists 1 and 2 (buffer nowListNo) in ascending
// depth, in front of equal depths (behind them while connectAgain is set).
int insertDrawList(DRAW_LIST* node, uint32_t kind, int list);
// Takes a node out of its list and releases what it holds (an effect sprite
// becomes hidden and, from the pool, free again three opaque passes later).
// Nothing happens for a null node or one its list does not hold.
void deleteDrawList(DRAW_LIST* node);
// Empties every list and pool and rebuilds the depth-to-scale curves; the match
// set-up, the opening fights, the teaching demo and the viewers call it.
void initDrawList();

// The drawing process (type 17).
void DrawTask(void* work);
// One frame of the drawing process's work (without waiting for the next).
void drawFrame();
// The frame's opaque and translucent passes.
void drawNonAlpha();
void drawAlpha();
// Computes the depth of every node of one buffer of a list.
void zBufferCalculate(int list, int buffer);
// Re-sorts and draws the background shell list (the stage's background pass).
void drawBgShell();
// Debug label of one node: mode 0 its position, 1 its depth, 2 its address.
void dispDrawListInfo(DRAW_LIST* node, int mode);

// Lists the drawn parts of both fighters' models as the drawing process does:
// parts of class 1 into list 0, of class 4 into list 1, player 1 first; a
// fighter whose status has 0x200000 is left out.
void drawFighterParts();
// Nodes of a list: list 0, or the current buffer of list 1 or 2.
int drawListCount(int list);
// Node i of that list in drawing order; null past the end.
DRAW_LIST* drawListNode(int list, int i);
// 1 while some list holds the node.
int isDrawListed(const DRAW_LIST* node);
