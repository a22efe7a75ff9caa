// The fighter profiles the select screen shows, one row per fighter in roster
// order: NAME (the display name in capitals), AGE, SEX, BLOOD, KIR (the
// fighter's power), COUNTRY, GROUP ("NOTHING", "VEY" or "ARMY"). Constexpr data:
// the generator letters the names from it too.
#pragma once

#include "state/records.h"

constexpr int PROFILE_COLUMNS = 7;
enum : int { PROF_NAME, PROF_AGE, PROF_SEX, PROF_BLOOD, PROF_KIR, PROF_COUNTRY, PROF_GROUP };

inline constexpr const char* profile[FIGHTER_NUM][PROFILE_COLUMNS] = {
    {"RAVO", "27", "MALE", "B", "FLAME", "UNKNOWN", "NOTHING"},
    {"SOLEN", "24", "MALE", "A", "ICE", "NORWAY", "VEY"},
    {"DORAK", "19", "MALE", "O", "PLASMA", "JAPAN", "NOTHING"},
    {"TAMURON", "58", "MALE", "A", "SPIRIT", "TIBET", "NOTHING"},
    {"VORLASH", "31", "MALE", "B", "GRAVITY", "RUSSIA", "ARMY"},
    {"LIREL", "16", "FEMALE", "AB", "PSYCHIC", "FRANCE", "VEY"},
    {"ONDREI", "33", "MALE", "O", "HOLY", "ITALY", "VEY"},
    {"ZHAL", "40", "MALE", "AB", "TIME", "EGYPT", "ARMY"},
    {"BROND", "45", "MALE", "O", "MACHINE", "GERMANY", "ARMY"},
    {"IKARUMI", "22", "FEMALE", "A", "DARKNESS", "JAPAN", "ARMY"},
    {"NESSA", "14", "FEMALE", "B", "SOUND", "IRELAND", "NOTHING"},
    {"FENRO", "28", "MALE", "A", "WATER", "BRAZIL", "VEY"},
    {"YLVANE", "26", "FEMALE", "O", "LIGHT", "FINLAND", "NOTHING"},
};
