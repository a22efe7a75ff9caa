// Lirel's compiled-in accessory descriptions (the bow and the skirt), built at
// compile time from her layouts (player/anim/standin/AccessoryRig.h and
// player/anim/standin/AccessorySwing.h).
#include "player/anim/Accbuild.h"
#include "player/anim/Accswing.h"

namespace {

using namespace accbuild;

constexpr ClothLists kLirelBow = clothLists(5, 1);
constexpr ClothLists kLirelSkirt = ringLists(5, 5);

// The counts the routines are written for.
static_assert(kLirelBow.baseNum == 7 && kLirelBow.aroundNum == 7);
static_assert(kLirelSkirt.baseNum == 10 && kLirelSkirt.aroundNum == 9);

}  // namespace

// The bow behind her waist, then the skirt her legs push.
constinit const MIME_DATA mimeLirel[2] = {mimeRow(1, flagsOf(5, 1), kLirelBow), mimeRow(5, flagsOf(5, 5), kLirelSkirt)};
