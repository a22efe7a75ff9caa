// Nessa's compiled-in accessory data (both tails, the bustle and both ears),
// built at compile time from her layouts (player/anim/standin/AccessorySwing.h
// and player/anim/standin/AccessoryRig.h), so every vertex number and rest
// position names the vertex the generator writes.
#include "player/anim/standin/FighterRig.h"
#include "player/anim/Accbuild.h"
#include "player/anim/Accswing.h"

namespace {

using namespace accbuild;

constexpr ClothLists kNessaTail = ringLists(10, 55);
constexpr ClothLists kNessaBustle = clothLists(10, 1);
constexpr ClothLists kNessaEar = clothLists(10, 57);

// The counts the routines are written for.
static_assert(kNessaTail.baseNum == 16 && kNessaTail.aroundNum == 23);
static_assert(kNessaBustle.baseNum == 2 && kNessaBustle.aroundNum == 13);
static_assert(kNessaEar.baseNum == 2 && kNessaEar.aroundNum == 5);

constexpr Rest<57> kNessaRest = restOf<57>(standin::nessaTail());
static_assert(standin::nessaTail().count == 57);

}  // namespace

// Both tails with one set of lists, the bustle, both ears with one set.
constinit const MIME_DATA mimeNessa[5] = {
    mimeRow(55, flagsOf(10, 55), kNessaTail), mimeRow(56, flagsOf(10, 55), kNessaTail),
    mimeRow(1, flagsOf(10, 1), kNessaBustle), mimeRow(57, flagsOf(10, 57), kNessaEar),
    mimeRow(58, flagsOf(10, 57), kNessaEar)};

// Both tails have one shape.
#define KS_NESSA_REST                                                                                             \
    {                                                                                                             \
        KS_REST8(kNessaRest, 0), KS_REST8(kNessaRest, 8), KS_REST8(kNessaRest, 16), KS_REST8(kNessaRest, 24),     \
            KS_REST8(kNessaRest, 32), KS_REST8(kNessaRest, 40), KS_REST8(kNessaRest, 48), KS_REST(kNessaRest, 56) \
    }
constinit const float nessaDefaultL[57][3] = KS_NESSA_REST;
constinit const float nessaDefaultR[57][3] = KS_NESSA_REST;
#undef KS_NESSA_REST
constinit const float (*const nessaMoveDataP[2])[3] = {nessaDefaultL, nessaDefaultR};
constinit const int8_t* const nessaMovePointP[4] = {standin::kNessaTailSeg[0], standin::kNessaTailSeg[1],
                                                    standin::kNessaTailSeg[2], standin::kNessaTailSeg[3]};
