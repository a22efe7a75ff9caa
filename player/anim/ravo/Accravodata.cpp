// Ravo's compiled-in accessory descriptions (the coat tail and the lock of hair),
// built at compile time from his cloth layout (player/anim/standin/AccessoryRig.h).
#include "player/anim/Accbuild.h"

namespace {

using namespace accbuild;

constexpr ClothLists kRavoCoat = clothLists(0, 1);
constexpr ClothLists kRavoHair = clothLists(0, 52);

}  // namespace

constinit const MIME_DATA mimeRavo[2] = {mimeRow(1, flagsOf(0, 1), kRavoCoat),
                                         mimeRow(52, flagsOf(0, 52), kRavoHair)};
