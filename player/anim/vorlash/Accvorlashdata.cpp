// Vorlash's compiled-in accessory description (his tail), built at compile time
// from his cloth layout (player/anim/standin/AccessoryRig.h).
#include "player/anim/Accbuild.h"

namespace {

using namespace accbuild;

constexpr ClothLists kVorlashTail = clothLists(4, 1);

}  // namespace

constinit const MIME_DATA mimeVorlash[1] = {mimeRow(1, flagsOf(4, 1), kVorlashTail)};
