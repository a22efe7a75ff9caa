// The effect-model viewer: the effect models of a fighter, of the common set or
// of the logo shown one at a time in front of a fixed camera, lit or unlit,
// blended or not, turned and moved with player 2's pad. A process body that
// ends only when the chosen set has no models.
#pragma once

#include <cstdint>

// Sets 0..12 the fighters, 13 the common models, 14 the logo.
constexpr int EMV_SETS = 15;
constexpr int EMV_COMMON_SET = 13;
constexpr int EMV_LOGO_SET = 14;
// In the logo set, the entry this many places after a model names its
// environment-mapped copy.
constexpr int EMV_LOGO_ENV_OFFSET = 4;

// The part numbers of each set's models, ended by 0, and their texture-group
// names (shown as the model's name), one per part number.
extern const uint8_t* const emNameTbl[EMV_SETS];
extern const char* const* const emNameTblC[EMV_SETS];
// The set names: the 13 fighters in capitals, "COMMON", "LOGO".
extern const char* const emvSetName[EMV_SETS];

// The models a set shows (the logo's environment copies are not counted).
int emodelvModelCount(int set);
// The texture-group name of model index i of a set, "" outside the list.
const char* emodelvModelName(int set, int i);

// The process body.
void emodelv(void* work);
