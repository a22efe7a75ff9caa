// The compiled-in model trees, one per model file (the stem of the file name).
#pragma once

#include <cstdint>

// Declares the tree objects that mtdata.cpp builds at compile time, so other units can take their
// addresses; reading a tree's members also needs mtctrl.h.
struct MT_TREE;

// The extern matters to the definitions too: a namespace-scope const is otherwise local to its
// unit, so mtdata.cpp includes this header before defining them.
#define KS_DECLARE_MODEL_TREE(stem)        \
    extern const int32_t chanelNum##stem; \
    extern const int32_t objectNum##stem; \
    extern const MT_TREE mtData##stem;

// Keep the stems in step with the KS_MODEL_TREE rows; p1scn here yields chanelNump1scn,
// objectNump1scn and mtDatap1scn.
KS_DECLARE_MODEL_TREE(p1scn)
KS_DECLARE_MODEL_TREE(p1cscn)
KS_DECLARE_MODEL_TREE(p2scn)
KS_DECLARE_MODEL_TREE(p2cscn)
KS_DECLARE_MODEL_TREE(p3scn)
KS_DECLARE_MODEL_TREE(p3cscn)
KS_DECLARE_MODEL_TREE(p4scn)
KS_DECLARE_MODEL_TREE(p4cscn)
KS_DECLARE_MODEL_TREE(p5scn)
KS_DECLARE_MODEL_TREE(p5cscn)
KS_DECLARE_MODEL_TREE(p6scn)
KS_DECLARE_MODEL_TREE(p6cscn)
KS_DECLARE_MODEL_TREE(p7scn)
KS_DECLARE_MODEL_TREE(p7cscn)
KS_DECLARE_MODEL_TREE(p8scn)
KS_DECLARE_MODEL_TREE(p8cscn)
KS_DECLARE_MODEL_TREE(p9scn)
KS_DECLARE_MODEL_TREE(p9cscn)
KS_DECLARE_MODEL_TREE(pascn)
KS_DECLARE_MODEL_TREE(pacscn)
KS_DECLARE_MODEL_TREE(pbscn)
KS_DECLARE_MODEL_TREE(pbcscn)
KS_DECLARE_MODEL_TREE(pcscn)
KS_DECLARE_MODEL_TREE(pccscn)
KS_DECLARE_MODEL_TREE(pdscn)
KS_DECLARE_MODEL_TREE(pdcscn)
KS_DECLARE_MODEL_TREE(pescn)
KS_DECLARE_MODEL_TREE(pecscn)

#undef KS_DECLARE_MODEL_TREE
