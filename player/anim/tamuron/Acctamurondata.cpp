// Tamuron's compiled-in accessory descriptions (the sash and both sleeves), built
// at compile time from his cloth layout (player/anim/standin/AccessoryRig.h).
#include "player/anim/Accbuild.h"
#include "player/anim/Accpose.h"

namespace {

using namespace accbuild;

constexpr ClothLists kTamuronSash = clothLists(3, 1);
constexpr ClothLists kTamuronSleeve = clothLists(3, 7);

// The counts the routines are written for.
static_assert(kTamuronSash.baseNum == 2 && kTamuronSash.aroundNum == 8);
static_assert(kTamuronSleeve.baseNum == 4 && kTamuronSleeve.aroundNum == 6);

}  // namespace

// A sash on the pelvis, then the sleeves on both forearms (the left one with the
// lists of the right).
constinit const MIME_DATA mimeTamuron[3] = {mimeRow(1, flagsOf(3, 1), kTamuronSash),
                                            mimeRow(7, flagsOf(3, 7), kTamuronSleeve),
                                            mimeRow(10, flagsOf(3, 7), kTamuronSleeve)};
