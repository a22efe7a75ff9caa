// The model table: per fighter and costume the model tree, the scene file, the
// face-texture set and the effect-model files. Costumes 0 and 2 use the plain
// model and face, costumes 1 and 3 the "c" ones; Ondrei's costumes 2 and 3 have
// forms of their own.
#include "player/anim/mtctrl.h"
#include "player/anim/mtdata.h"

#define KS_MODEL_ROWS(d, em, emc, tex)                                                  \
    {                                                                                   \
        {&mtDatap##d##scn, "p" #d "scn.bin", "p" #d "face.bin", em, tex},               \
            {&mtDatap##d##cscn, "p" #d "cscn.bin", "p" #d "cface.bin", emc, nullptr},   \
            {&mtDatap##d##scn, "p" #d "scn.bin", "p" #d "face.bin", em, tex},           \
            {&mtDatap##d##cscn, "p" #d "cscn.bin", "p" #d "cface.bin", emc, nullptr},   \
    }

const MODEL_DATA modelData[FIGHTER_NUM][4] = {
    KS_MODEL_ROWS(1, "p1mf.bin", "p1mf.bin", "p1mftex.bin"),
    KS_MODEL_ROWS(2, "p2mf.bin", "p2mf.bin", nullptr),
    KS_MODEL_ROWS(3, nullptr, nullptr, nullptr),
    KS_MODEL_ROWS(4, "p4mf.bin", "p4mfc.bin", nullptr),
    KS_MODEL_ROWS(5, "p5mf.bin", "p5mf.bin", nullptr),
    KS_MODEL_ROWS(6, "p6mf.bin", "p6mf.bin", nullptr),
    {
        {&mtDatap7scn, "p7scn.bin", "p7face.bin", "p7mf.bin", nullptr},
        {&mtDatap7cscn, "p7cscn.bin", "p7cface.bin", "p7mf.bin", nullptr},
        {&mtDatapescn, "pescn.bin", "p7c2face.bin", "p7mfc2.bin", nullptr},
        {&mtDatapecscn, "pecscn.bin", "p7c3face.bin", "p7mf.bin", nullptr},
    },
    KS_MODEL_ROWS(8, "p8mf.bin", "p8mf.bin", nullptr),
    KS_MODEL_ROWS(9, "p9mf.bin", "p9mf.bin", nullptr),
    KS_MODEL_ROWS(a, "pamf.bin", "pamf.bin", nullptr),
    KS_MODEL_ROWS(b, "pbmf.bin", "pbmf.bin", nullptr),
    KS_MODEL_ROWS(c, "pcmf.bin", "pcmf.bin", nullptr),
    KS_MODEL_ROWS(d, nullptr, nullptr, nullptr),
};
