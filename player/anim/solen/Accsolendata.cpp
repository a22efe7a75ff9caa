// Solen's compiled-in accessory descriptions (the two coat tails his legs push),
// built at compile time from his cloth layout (player/anim/standin/AccessoryRig.h).
#include "player/anim/Accbuild.h"

namespace {

using namespace accbuild;

constexpr ClothLists kSolenTail = clothLists(1, 49);

}  // namespace

// Both coat tails share one set of lists.
constinit const MIME_DATA mimeSolen[2] = {mimeRow(49, flagsOf(1, 49), kSolenTail),
                                          mimeRow(50, flagsOf(1, 49), kSolenTail)};

// The belong list names the base vertices the legs push (two of them), then the
// end pair.
static_assert(kSolenTail.belong[2][1] == 5, "belong list length");
constinit const uint8_t solenMoveBelong[][2] = {
    {kSolenTail.belong[0][0], kSolenTail.belong[0][1]}, {kSolenTail.belong[1][0], kSolenTail.belong[1][1]},
    {kSolenTail.belong[2][0], kSolenTail.belong[2][1]},
};

constinit const float solenMimeRate[12] = {0, 30, 0.05f, 0.1f, 0.002f, 20, 30, 0, 0.1f, 0.1f, 0.05f, 0};
