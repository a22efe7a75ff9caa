// The settings list: every DWORD setting the game keeps in the store's groups
// "Setting" and "SpFlags", one row each: its index, value name, default, the
// range a loaded value must lie in (outside it the default is used), where the
// settings block keeps it, and what start-up adds on the way. Where is
// AT(byte, field): the block's byte `byte`, which this row names `field`
// (systemRam.field, runtime/sysram.h); NOWHERE: loaded, not used. The store
// (runtime/reg.h), the settings block, the README's "Settings" table check and
// the tests read these rows: a new setting, in the block or not, is one row.
// A "TimeLimit" of 0 gives the round-time index 255, which leaves the round's
// length as it was (100 seconds at first); rounds to win of 0 make a match of
// one round (the match flow plays at least one).
//   X(index, name, default, lo, hi, where, added)
#pragma once

#include <climits>

#define KS_SETTING_ROWS(X)                                                                                 \
    X(SET_DIFFICULTY, "Difficulty", 4, 0, 7, AT(22, difficulty), 0)       /* the CPU tables, 0..7 */         \
    X(SET_VS_CPU, "VS_CPU", 2, 0, 5, AT(24, vsCpu), 0)                    /* rounds to win against the CPU */ \
    X(SET_VS_HUMAN, "VS_HUMAN", 2, 0, 5, AT(25, vsHuman), 0)              /* rounds to win in versus */      \
    X(SET_TIME_LIMIT, "TimeLimit", 2, 0, 4, AT(23, roundTime), -1)        /* index: 45, 60, 80, 99 s */     \
    X(SET_VOL_SE, "VOL_SE", 100, 0, 255, AT(10, volSe), 0)                /* copied, not read */             \
    X(SET_VOL_BGM, "VOL_BGM", 100, 0, 255, AT(11, volBgm), 0)             /* copied, not read */             \
    X(SET_STEREO, "STEREO", 1, 0, 1, NOWHERE, 0)                                                             \
    X(SET_USE_CDDA, "USE_CDDA", 0, 0, 1, NOWHERE, 0)                                                         \
    X(SET_DEMOSOUND, "DEMOSOUND", 1, 0, 255, AT(14, demoSound), 0)        /* low nibble 0: silent attract */ \
    X(SET_VERSION, "Version", 100, INT32_MIN, INT32_MAX, NOWHERE, 0)
// The unlock flags: story mode and the three hidden fighters.
#define KS_SPFLAG_ROWS(X)                                          \
    X(SPF_STORY, "Story", 1, 0, 1, AT(26, storyUnlocked), 0)       \
    X(SPF_ZHAL, "Zhal", 0, 0, 1, AT(27, zhalUnlocked), 0)          \
    X(SPF_SOLEN, "Solen", 0, 0, 1, AT(28, solenUnlocked), 0)       \
    X(SPF_RAVO, "Ravo", 0, 0, 1, AT(29, ravoUnlocked), 0)
