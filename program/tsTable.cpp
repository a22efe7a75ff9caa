// The process types: the entry functions of every subsystem, in the order of
// runtime/tsTypes.h.
#include "program/tsTable.h"

#include "ai/Think.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fighters/fighters.h"
#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "stage/camera.h"

const TS_TABLE tsTable[TS_TYPES] = {
#define KS_TS_ROW(n, name, entry, major) {entry, major},
    KS_PROCESS_TYPES(KS_TS_ROW)
#undef KS_TS_ROW
};

// The list names every type once, in order, with nothing left out.
namespace {
constexpr int kTypeNumbers[] = {
#define KS_TS_NUMBER(n, name, entry, major) n,
    KS_PROCESS_TYPES(KS_TS_NUMBER)
#undef KS_TS_NUMBER
};
constexpr bool denseAndInOrder() {
    for (int i = 0; i < TS_TYPES; ++i)
        if (kTypeNumbers[i] != i + 1) return false;
    return true;
}
static_assert(sizeof kTypeNumbers / sizeof kTypeNumbers[0] == TS_TYPES, "one row per process type");
static_assert(denseAndInOrder(), "process types are numbered 1.. in order");
}  // namespace
