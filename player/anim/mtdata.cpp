// Compiled-in model trees of the stand-in fighters: 13 fighters in their plain and
// "c" models and Ondrei's two extra forms, built at compile time from the rig
// description shared with the scene generator (player/anim/standin/FighterRig.h).
//
// Rows are in tree order (depth first from the root, children by part index),
// followed by the rows of parts that are in no tree. Joint offsets are the rig's
// at its scale (standin::rigUnit), as the meshes are. Every body part has a
// rotation channel; accessory pieces have static translations and rotations.
#include "player/anim/standin/FighterRig.h"
#include "player/anim/mtctrl.h"
#include "player/anim/mtdata.h"

static_assert(standin::RIG_TURNED == MT_TURNED, "the rig's turned flag is the row's");

namespace {

using standin::Rig;
using standin::RIG_PARTS;

struct BuiltTree {
    int32_t chanelNum = standin::RIG_CHANNELS;
    int32_t objectNum = RIG_PARTS;
    MT_PART mtd[RIG_PARTS] = {};
    float trans[RIG_PARTS + 1][3] = {};
    float rotate[RIG_PARTS + 1][3] = {};
    float scale[RIG_PARTS + 1][3] = {};
    uint8_t chield[MT_CHILD_MAX] = {};
    uint8_t change[RIG_PARTS] = {};
};

constexpr bool nonZero(const float* v) { return v[0] != 0.0f || v[1] != 0.0f || v[2] != 0.0f; }

constexpr BuiltTree buildTree(int fighter, int variant) {
    const Rig g = standin::makeRig(fighter, variant);
    BuiltTree b{};

    // Row order: depth first from part 0, then the parts in no tree.
    int order[RIG_PARTS] = {};
    int rows = 0;
    int stack[RIG_PARTS] = {};
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const int p = stack[--top];
        order[rows++] = p;
        for (int c = RIG_PARTS - 1; c > 0; --c)  // pushed in reverse: popped by part index
            if (g.part[c].inTree && g.part[c].parent == p) stack[top++] = c;
    }
    bool placed[RIG_PARTS] = {};
    for (int i = 0; i < rows; ++i) placed[order[i]] = true;
    for (int p = 0; p < RIG_PARTS; ++p)
        if (!placed[p]) order[rows++] = p;
    for (int r = 0; r < RIG_PARTS; ++r) b.change[order[r]] = uint8_t(r);

    // Child list: a shared 0 for the leaves, then each parent's children.
    int len = 1;
    int nT = 0, nR = 0, nS = 0;
    for (int r = 0; r < RIG_PARTS; ++r) {
        const int p = order[r];
        const standin::RigPart& q = g.part[p];
        MT_PART& row = b.mtd[r];
        row.part = int16_t(standin::rigScenePart(g, p));
        row.flag = q.flags;
        if (p == 0) {
            row.trans = -1;  // channel 0
            row.rotate = -2; // channel 1
        } else if (q.inTree) {
            if (q.channel == 0 || nonZero(q.t)) {
                row.trans = int8_t(++nT);
                for (int j = 0; j < 3; ++j) b.trans[nT][j] = q.t[j] * standin::rigUnit(q);
            }
            if (q.channel > 0) {
                row.rotate = int8_t(-(q.channel + 1));
            } else {
                row.rotate = int8_t(++nR);
                for (int j = 0; j < 3; ++j) b.rotate[nR][j] = q.r[j];
            }
            if (q.staticScale) {
                row.scale = int8_t(++nS);
                for (int j = 0; j < 3; ++j) b.scale[nS][j] = q.scale;
            }
        }
        bool any = false;
        for (int c = 1; c < RIG_PARTS; ++c)
            if (g.part[c].inTree && g.part[c].parent == p) any = true;
        if (!any) {
            row.child = 0;
            continue;
        }
        row.child = uint8_t(len);
        for (int c = 1; c < RIG_PARTS; ++c)
            if (g.part[c].inTree && g.part[c].parent == p) b.chield[len++] = uint8_t(b.change[c] + 1);
        b.chield[len++] = 0;
    }
    b.chield[len] = 255;
    return b;
}

}  // namespace

#define KS_MODEL_TREE(stem, fighter, variant)                                                          \
    namespace {                                                                                        \
    constexpr BuiltTree built##stem = buildTree(fighter, variant);                                     \
    }                                                                                                  \
    const int32_t chanelNum##stem = built##stem.chanelNum;                                             \
    const int32_t objectNum##stem = built##stem.objectNum;                                             \
    constinit const MT_TREE mtData##stem = {&chanelNum##stem, &objectNum##stem, built##stem.mtd, built##stem.trans, \
                                  built##stem.rotate,  built##stem.scale,  built##stem.chield,         \
                                  built##stem.change};

KS_MODEL_TREE(p1scn, 0, 0)
KS_MODEL_TREE(p1cscn, 0, 1)
KS_MODEL_TREE(p2scn, 1, 0)
KS_MODEL_TREE(p2cscn, 1, 1)
KS_MODEL_TREE(p3scn, 2, 0)
KS_MODEL_TREE(p3cscn, 2, 1)
KS_MODEL_TREE(p4scn, 3, 0)
KS_MODEL_TREE(p4cscn, 3, 1)
KS_MODEL_TREE(p5scn, 4, 0)
KS_MODEL_TREE(p5cscn, 4, 1)
KS_MODEL_TREE(p6scn, 5, 0)
KS_MODEL_TREE(p6cscn, 5, 1)
KS_MODEL_TREE(p7scn, 6, 0)
KS_MODEL_TREE(p7cscn, 6, 1)
KS_MODEL_TREE(p8scn, 7, 0)
KS_MODEL_TREE(p8cscn, 7, 1)
KS_MODEL_TREE(p9scn, 8, 0)
KS_MODEL_TREE(p9cscn, 8, 1)
KS_MODEL_TREE(pascn, 9, 0)
KS_MODEL_TREE(pacscn, 9, 1)
KS_MODEL_TREE(pbscn, 10, 0)
KS_MODEL_TREE(pbcscn, 10, 1)
KS_MODEL_TREE(pcscn, 11, 0)
KS_MODEL_TREE(pccscn, 11, 1)
KS_MODEL_TREE(pdscn, 12, 0)
KS_MODEL_TREE(pdcscn, 12, 1)
KS_MODEL_TREE(pescn, 6, 2)
KS_MODEL_TREE(pecscn, 6, 3)
