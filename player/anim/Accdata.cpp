// Compiled-in accessory descriptions of the stand-in fighters, built at compile
// time from the cloth layout that the scene generator also uses
// (player/anim/standin/AccessoryRig.h), so every vertex number names a vertex of the mesh.
#include "player/anim/Accbuild.h"

namespace {

using namespace accbuild;

constexpr ClothLists kRavoCoat = clothLists(0, 1);
constexpr ClothLists kRavoHair = clothLists(0, 52);
constexpr ClothLists kSolenTail = clothLists(1, 49);
constexpr ClothLists kDorakCloth = clothLists(2, 1);
constexpr ClothLists kVorlashTail = clothLists(4, 1);
constexpr ClothLists kIkarumiCape = clothLists(9, 53);

}  // namespace

constinit const MIME_DATA mimeRavo[2] = {mimeRow(1, flagsOf(0, 1), kRavoCoat),
                                         mimeRow(52, flagsOf(0, 52), kRavoHair)};
// Both coat tails share one set of lists.
constinit const MIME_DATA mimeSolen[2] = {mimeRow(49, flagsOf(1, 49), kSolenTail),
                                          mimeRow(50, flagsOf(1, 49), kSolenTail)};
constinit const MIME_DATA mimeDorak[1] = {mimeRow(1, flagsOf(2, 1), kDorakCloth)};
constinit const MIME_DATA mimeVorlash[1] = {mimeRow(1, flagsOf(4, 1), kVorlashTail)};
// Piece 1 is the inner side of the cape: the lists of piece 0 on part 54.
constinit const MIME_DATA mimeIkarumi[2] = {mimeRow(53, flagsOf(9, 53), kIkarumiCape),
                                            mimeRow(54, flagsOf(9, 53), kIkarumiCape)};

// The belong lists name the base vertices the legs push (two of Solen's, all
// eight of Ikarumi's), then the end pair.
static_assert(kSolenTail.belong[2][1] == 5 && kIkarumiCape.belong[8][1] == 5, "belong list lengths");
constinit const uint8_t solenMoveBelong[][2] = {
    {kSolenTail.belong[0][0], kSolenTail.belong[0][1]}, {kSolenTail.belong[1][0], kSolenTail.belong[1][1]},
    {kSolenTail.belong[2][0], kSolenTail.belong[2][1]},
};
constinit const uint8_t ikarumiMoveBelong[][2] = {
    {kIkarumiCape.belong[0][0], kIkarumiCape.belong[0][1]}, {kIkarumiCape.belong[1][0], kIkarumiCape.belong[1][1]},
    {kIkarumiCape.belong[2][0], kIkarumiCape.belong[2][1]}, {kIkarumiCape.belong[3][0], kIkarumiCape.belong[3][1]},
    {kIkarumiCape.belong[4][0], kIkarumiCape.belong[4][1]}, {kIkarumiCape.belong[5][0], kIkarumiCape.belong[5][1]},
    {kIkarumiCape.belong[6][0], kIkarumiCape.belong[6][1]}, {kIkarumiCape.belong[7][0], kIkarumiCape.belong[7][1]},
    {kIkarumiCape.belong[8][0], kIkarumiCape.belong[8][1]},
};

constinit const float solenMimeRate[12] = {0, 30, 0.05f, 0.1f, 0.002f, 20, 30, 0, 0.1f, 0.1f, 0.05f, 0};
// Ikarumi's cape trails with large rates, so its push factors are small.
constinit const float ikarumiMimeRate[12] = {0, 30, 0.0002f, 0.0003f, 0.00001f, 20, 30, 0, 0.0003f, 0.0003f, 0.00015f, 0};
