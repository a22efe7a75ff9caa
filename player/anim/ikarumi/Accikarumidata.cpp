// Ikarumi's compiled-in accessory descriptions (the cape her legs push and its
// inner side), built at compile time from her cloth layout
// (player/anim/standin/AccessoryRig.h).
#include "player/anim/Accbuild.h"

namespace {

using namespace accbuild;

constexpr ClothLists kIkarumiCape = clothLists(9, 53);

}  // namespace

// Piece 1 is the inner side of the cape: the lists of piece 0 on part 54.
constinit const MIME_DATA mimeIkarumi[2] = {mimeRow(53, flagsOf(9, 53), kIkarumiCape),
                                            mimeRow(54, flagsOf(9, 53), kIkarumiCape)};

// The belong list names the base vertices the legs push (all eight), then the
// end pair.
static_assert(kIkarumiCape.belong[8][1] == 5, "belong list length");
constinit const uint8_t ikarumiMoveBelong[][2] = {
    {kIkarumiCape.belong[0][0], kIkarumiCape.belong[0][1]}, {kIkarumiCape.belong[1][0], kIkarumiCape.belong[1][1]},
    {kIkarumiCape.belong[2][0], kIkarumiCape.belong[2][1]}, {kIkarumiCape.belong[3][0], kIkarumiCape.belong[3][1]},
    {kIkarumiCape.belong[4][0], kIkarumiCape.belong[4][1]}, {kIkarumiCape.belong[5][0], kIkarumiCape.belong[5][1]},
    {kIkarumiCape.belong[6][0], kIkarumiCape.belong[6][1]}, {kIkarumiCape.belong[7][0], kIkarumiCape.belong[7][1]},
    {kIkarumiCape.belong[8][0], kIkarumiCape.belong[8][1]},
};

// The cape trails with large rates, so its push factors are small.
constinit const float ikarumiMimeRate[12] = {0, 30, 0.0002f, 0.0003f, 0.00001f, 20, 30, 0, 0.0003f, 0.0003f, 0.00015f, 0};
