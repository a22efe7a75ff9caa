// Zhal's compiled-in accessory data (the hair, the coat and its inner side),
// built at compile time from his layouts (player/anim/standin/AccessorySwing.h
// and player/anim/standin/AccessoryRig.h), so every vertex number and rest
// position names the vertex the generator writes.
#include "player/anim/standin/FighterRig.h"
#include "player/anim/Accbuild.h"
#include "player/anim/Accswing.h"

namespace {

using namespace accbuild;

constexpr ClothLists kZhalHair = ringLists(7, 60);
constexpr ClothLists kZhalCoat = clothLists(7, 61);

// The counts the routines are written for.
static_assert(kZhalHair.baseNum == 1 && kZhalHair.aroundNum == 6);
static_assert(kZhalCoat.baseNum == 4 && kZhalCoat.aroundNum == 14);

constexpr Rest<11> kZhalRest = restOf<11>(standin::zhalHair());
static_assert(standin::zhalHair().count == 11);

}  // namespace

// The hair, the coat and its inner side (the coat's lists on part 62).
constinit const MIME_DATA mimeZhal[3] = {mimeRow(60, flagsOf(7, 60), kZhalHair),
                                         mimeRow(61, flagsOf(7, 61), kZhalCoat),
                                         mimeRow(62, flagsOf(7, 61), kZhalCoat)};

constinit const float zhalMoveData[11][3] = {KS_REST8(kZhalRest, 0), KS_REST(kZhalRest, 8), KS_REST(kZhalRest, 9),
                                             KS_REST(kZhalRest, 10)};
constinit const int8_t* const zhalMovePointDataP[2] = {standin::kZhalHairSeg1, standin::kZhalHairSeg2};

// The coat's bottom corners on each side are pushed by the leg on that side.
static_assert(kZhalCoat.belong[4][1] == 5, "belong list length");
constinit const uint8_t zhalMoveBelong0[][2] = {
    {kZhalCoat.belong[0][0], kZhalCoat.belong[0][1]}, {kZhalCoat.belong[1][0], kZhalCoat.belong[1][1]},
    {kZhalCoat.belong[2][0], kZhalCoat.belong[2][1]}, {kZhalCoat.belong[3][0], kZhalCoat.belong[3][1]},
    {kZhalCoat.belong[4][0], kZhalCoat.belong[4][1]},
};
// The coat trails with large rates, so its push factors are small.
constinit const float zhalMimeRate[12] = {0, 30, 0.0002f, 0.0003f, 0.00001f, 20, 30, 0, 0.0003f, 0.0003f, 0.00015f, 0};
