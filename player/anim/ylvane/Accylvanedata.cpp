// Ylvane's compiled-in accessory descriptions, built at compile time from her
// cloth layout (player/anim/standin/AccessoryRig.h).
#include "player/anim/Accbuild.h"
#include "player/anim/ylvane/Accylvane.h"

namespace {

constexpr accbuild::ClothLists kCape = accbuild::clothLists(12, 56);
constexpr accbuild::ClothLists kFlap = accbuild::clothLists(12, 59);
constexpr accbuild::ClothLists kTabard = accbuild::clothLists(12, 1);

constexpr uint8_t flagsOf(int part) { return standin::clothOf(12, part)->flags; }

static_assert(kCape.baseNum == 5 && kCape.aroundNum == 7, "cape counts");
static_assert(kFlap.baseNum == 4 && kFlap.aroundNum == 3, "flap counts");
static_assert(kTabard.baseNum == 8 && kTabard.aroundNum == 11, "tabard counts");
// The inner side and the other flaps take the lists of the cape and of the
// first flap: their meshes must be laid out alike.
static_assert(accbuild::clothLists(12, 57).base[4] == kCape.base[4] &&
                  accbuild::clothLists(12, 62).around[2].vertex == kFlap.around[2].vertex,
              "twin layouts");

}  // namespace

constinit const MIME_DATA mimeYlvane[7] = {
    accbuild::mimeRow(56, flagsOf(56), kCape),   accbuild::mimeRow(57, flagsOf(57), kCape),
    accbuild::mimeRow(59, flagsOf(59), kFlap),   accbuild::mimeRow(60, flagsOf(60), kFlap),
    accbuild::mimeRow(61, flagsOf(61), kFlap),   accbuild::mimeRow(62, flagsOf(62), kFlap),
    accbuild::mimeRow(1, flagsOf(1), kTabard),
};
