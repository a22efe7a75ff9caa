// Effect models: 3D parts of binary scene files placed as items of a set.
//
// A set holds one loaded scene and 60 items. An item names one part of the
// set's scene, carries a transform (or a world matrix its owner gives), may hang
// under a parent item and may add an environment-mapped layer. The drawing
// process lists the items of the loaded sets every frame by their draw class;
// moves, stages and captions take items, fill them and free them again.
//
// Sets: em1data and em2data (the fighters', reached through PL_DATA), emCommon
// (common models, "emcommon.bin"), emCommon2 (the logo, "logo.bin") and the
// stage's bgData (stage/Haikei.h).
//
// Matrices: an item with its own transform (EM_OWN_XYZ or EM_OWN_ZYX) is drawn
// under parent x translate x rotate x scale x 32 (the part scale); its children
// hang under the matrix without the part scale (childMatrix). Parents are
// computed once a frame (EM_COMPUTED, cleared by EMCalcFinClear).
#pragma once

#include <cstddef>
#include <cstdint>

#include "effect/Draw.h"

// Item flags (EM_ITEM::flags); the class bits are also the draw classes EMCheck
// returns and EMPut draws.
enum : uint32_t {
    EM_OPAQUE = 0x1,             // class 1: opaque part
    EM_OWN_XYZ = 0x2,            // own matrix: trans, rotation about x, y, z, scale
    EM_TRANSLUCENT = 0x4,        // class 4: translucent part
    EM_TAKEN = 0x8,
    EM_BG_SHELL = 0x10,          // class 0x10: background shell part
    EM_BG_OPAQUE = 0x20,         // class 0x20: opaque background part
    EM_BG_TRANSLUCENT = 0x40,    // class 0x40: translucent background part
    EM_CLASS_80 = 0x80,          // drawn only by callers that draw items themselves
    EM_CLASS_100 = 0x100,        // the same, translucent
    EM_NO_SHADING = 0x200,       // part and environment layer drawn unlit
    EM_COMPUTED = 0x400,         // matrices computed this frame
    EM_GIVEN_MATRIX = 0x800,     // worldMatrix is given by the owner
    EM_OWN_ZYX = 0x1000,         // own matrix with the rotation order z, y, x
    EM_FAR_DEPTH = 0x2000,       // translucent depth from the farthest corner
    EM_ENV_OPAQUE = 0x4000,      // environment layer drawn with the opaque part
    EM_ENV_TRANSLUCENT = 0x8000, // translucent environment layer (envAlpha)
    EM_NSP = 0x10000,            // the part is drawn without face culling
    EM_CLASS_BITS = 0x1f5,       // the classes EMDispNormal draws
    EM_DRAW_BITS = 0xc1f5,       // the classes EMPut draws
};

constexpr int EM_ITEM_MAX = 60;
constexpr float EM_PART_SCALE = 32.0f;
// The projection of a corner or centre that did not project.
constexpr float EM_NO_PROJECTION = 739.8166f;

// One placed part.
struct EM_ITEM {
    DRAW_LIST head;            // kind DRAW_KIND_EM_ITEM; depth the sort depth
    float pos[3];              // translation of worldMatrix
    uint32_t flags;            // EM_* bits
    float centre[3];           // centre of the part's bounding box, part space
    float centreScreen[3];     // its projection (screen x, y, depth)
    float corner[8][6];        // bounding-box corners in part space, each with its projection
    float worldMatrix[16];     // the matrix the part is drawn with (part scale included)
    float childMatrix[16];     // without the part scale; children hang under it
    float trans[3];
    float rot[3];              // degrees about x, y, z
    float scale[3];
    int32_t part;              // scene id | part number (from 1); number 0 = no part
    int32_t envPart;           // part id of the environment layer, 0 none
    int32_t envTexture;        // its texture (a scene texture id), 0 none
    int16_t alpha;             // constant alpha of the translucent classes
    int16_t envAlpha;          // constant alpha of the translucent environment layer
    EM_ITEM* parent;
    float envScale[3];         // scale of the environment layer relative to the part
    uint32_t serial;           // the take the item is in (EMSearch numbers them), for EM_REF
};

// One set.
struct EM_DATA {
    int32_t owner;    // fighter number, 2 for the common and logo sets, -1 when nothing is loaded
    int32_t sceneId;  // the loaded scene, -1 none
    int16_t texSet;   // replacement-texture set, -1 none
    EM_ITEM item[EM_ITEM_MAX];
};

// The files of the common and logo sets.
extern const char* const emCommonFile;  // "emcommon.bin"
extern const char* const emLogoFile;    // "logo.bin"

extern EM_DATA em1data;
extern EM_DATA em2data;
extern EM_DATA bgData;  // the stage's set

// Loads the common effect-model set (the captions' letters among it), and the
// logo set of the opening fights.
void EMInitCommon();
void EMInitLogo();
extern EM_DATA emCommon;
extern EM_DATA emCommon2;

// An item kept across frames by someone other than its taker: reads as the item
// while it is still in the take it was in when the reference was made, and as
// null once the item has been freed (and perhaps taken again by someone else).
class EM_REF {
public:
    EM_REF() = default;
    EM_REF(std::nullptr_t) {}
    EM_REF(EM_ITEM* item) : item_(item), serial_(item ? item->serial : 0) {}
    EM_ITEM* get() const {
        return item_ && serial_ != 0 && (item_->flags & EM_TAKEN) && item_->serial == serial_ ? item_ : nullptr;
    }
    operator EM_ITEM*() const { return get(); }
    EM_ITEM* operator->() const { return get(); }

private:
    EM_ITEM* item_ = nullptr;
    uint32_t serial_ = 0;
};

// The part number of an item (0: no part).
inline int emPartNumber(const EM_ITEM* item) { return item->part & 0xffff; }

// ---- loading -------------------------------------------------------------------

// Loads a fighter's effect-model scene (and its replacement textures) for a
// costume from the model table; a fighter whose row names none gets an empty
// set. A file that does not load is fatal. A set with items still held by a
// running process is not loaded again (a message says so).
void EMInit(EM_DATA* em, int fighter, int costume);
// emCommon from "emcommon.bin", emCommon2 from "logo.bin", as EMInit.
void EMInitCommon();
void EMInitLogo();
// Every item free and at its start values (part = the set's scene id).
void EMInitWork(EM_DATA* em);
// Items of the set that are taken by a process that still runs (or outside any
// process): a loader must not reset them.
int EMLiveItems(const EM_DATA* em);

// ---- taking and freeing ----------------------------------------------------------

// The first free item, taken (flags EM_TAKEN, centre cleared, a new serial);
// null when all 60 are in use.
EM_ITEM* EMSearch(EM_DATA* em);
// EMSearch, then flags |= `flags` (EM_OWN_XYZ | EM_OPAQUE when 0), scale 1 and
// the part (unlit first when the flags have EM_NO_SHADING); null when none is free.
EM_ITEM* EMBasicSet(EM_DATA* em, int part, uint32_t flags);
// Frees the item: no part, no flags, no parent, no environment layer.
void EMFree(EM_ITEM* item);

// ---- parts and bounding boxes -------------------------------------------------------

void EMSetItem(EM_ITEM* item, int part);
void EMSetEnvItemID(EM_ITEM* item, int partId);
// Adds flags and refreshes the bounding box; with EM_NO_SHADING the part and the
// environment part become unlit.
void EMLinkPart(EM_ITEM* item, uint32_t flags);
// Clears flags; with EM_NO_SHADING the parts are lit again.
void EMUnlinkPart(EM_ITEM* item, uint32_t flags);
void EMSetCenter(EM_ITEM* item);
void EMSetCenterEnv(EM_ITEM* item);
// Copies the eight corners (part space) and sets the centre to their mean.
void EMSetCenterCore(EM_ITEM* item, const float (*box)[3]);

// ---- matrices, depth and drawing ------------------------------------------------------

// The draw class of item `index` (0x20, 0x40, 4, 1, 0x80, 0x100, 0x10, or 0 for
// none, a free item or an index above 59); a class computes the item first.
uint32_t EMCheck(EM_DATA* em, int index);
// Matrices and depth of the item on top of the current model matrix.
void EMCalc(EM_ITEM* item);
// Computes and draws the classes of `classes` the item has.
void EMCalcPut(EM_ITEM* item, uint32_t classes);
// Draws the classes of `classes` the item has with its stored matrix.
void EMPut(EM_ITEM* item, uint32_t classes);
// Clears the computed mark of the items of every set (start of each drawing frame).
void EMCalcFinClear();
// The sort depth of the item under its world matrix (corners projected).
float EMPutGetZbuff(EM_ITEM* item);

// The matrix stack's current matrix: position (its translation) and the matrix.
void getNowMatrixPos(float* position, float* matrix);

// A set back to program start: nothing loaded, every item zero.
void emClear(EM_DATA* set);
// The fighters', common and logo sets back to program start (the stage's reset
// clears bgData).
void emReset();
