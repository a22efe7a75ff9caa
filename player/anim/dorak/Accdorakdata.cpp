// Dorak's compiled-in accessory description (his cloth), built at compile time
// from his cloth layout (player/anim/standin/AccessoryRig.h).
#include "player/anim/Accbuild.h"

namespace {

using namespace accbuild;

constexpr ClothLists kDorakCloth = clothLists(2, 1);

}  // namespace

constinit const MIME_DATA mimeDorak[1] = {mimeRow(1, flagsOf(2, 1), kDorakCloth)};
