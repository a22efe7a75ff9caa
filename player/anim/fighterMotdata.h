// Instantiation of one fighter's compiled-in motions (used by player/anim/<fighter>/motdata?.cpp,
// one unit per fighter, from the fighter's motion record): the poses and key lists generated
// at compile time by player/anim/standin/FighterMotion.h, the fighter's motion table motP?Tbl
// and its guard, special-guard and avoid lists.
#pragma once

#include "player/anim/standin/FighterMotion.h"
#include "player/anim/mtctrl.h"

// The guard lists of each fighter (reached through motNGTbl, motSGTbl, motAGTbl).
#define KS_DECLARE_GUARD_LISTS(D)                                      \
    extern const MOT_ANIM motngp##D##Anim[standin::MOT_GUARD_LEN];    \
    extern const MOT_ANIM motsgp##D##Anim[standin::MOT_GUARD_LEN];    \
    extern const MOT_ANIM motagp##D##Anim[standin::MOT_GUARD_LEN];
KS_DECLARE_GUARD_LISTS(1)
KS_DECLARE_GUARD_LISTS(2)
KS_DECLARE_GUARD_LISTS(3)
KS_DECLARE_GUARD_LISTS(4)
KS_DECLARE_GUARD_LISTS(5)
KS_DECLARE_GUARD_LISTS(6)
KS_DECLARE_GUARD_LISTS(7)
KS_DECLARE_GUARD_LISTS(8)
KS_DECLARE_GUARD_LISTS(9)
KS_DECLARE_GUARD_LISTS(A)
KS_DECLARE_GUARD_LISTS(B)
KS_DECLARE_GUARD_LISTS(C)
KS_DECLARE_GUARD_LISTS(D)
#undef KS_DECLARE_GUARD_LISTS

#define KS_GUARD_LIST(name, keys, list)                                                          \
    constinit const MOT_ANIM name[standin::MOT_GUARD_LEN] = {                                            \
        keys.key[std::size_t(keys.start[list])], keys.key[std::size_t(keys.start[list]) + 1],             \
        keys.key[std::size_t(keys.start[list]) + 2], keys.key[std::size_t(keys.start[list]) + 3]};

// The motions of the fighter of digit D from its record M (k<Fighter>Motion).
#define KS_FIGHTER_MOTION(D, M)                                                                   \
    namespace {                                                                                   \
    constexpr auto posesP##D = standin::buildPoses(M);                                            \
    constexpr auto keysP##D = standin::buildKeys<standin::countKeys(M)>(M, posesP##D);            \
    static_assert(standin::actionList(M, standin::LIST_NG).n + 1 == standin::MOT_GUARD_LEN);      \
    static_assert(standin::actionList(M, standin::LIST_SG).n + 1 == standin::MOT_GUARD_LEN);      \
    static_assert(standin::actionList(M, standin::LIST_AG).n + 1 == standin::MOT_GUARD_LEN);      \
    }                                                                                             \
    constinit const MOT_TBL motP##D##Tbl = standin::buildTable(keysP##D.key, keysP##D.start);               \
    KS_GUARD_LIST(motngp##D##Anim, keysP##D, standin::LIST_NG)                                    \
    KS_GUARD_LIST(motsgp##D##Anim, keysP##D, standin::LIST_SG)                                    \
    KS_GUARD_LIST(motagp##D##Anim, keysP##D, standin::LIST_AG)
