// Compiled-in accessory data of Tamuron, Lirel, Zhal and Nessa, built at compile
// time from the layouts the scene generator also uses (player/anim/standin/AccessorySwing.h
// and player/anim/standin/AccessoryRig.h), so every vertex number and rest position names
// the vertex the generator writes.
#include "player/anim/standin/FighterRig.h"
#include "player/anim/Accbuild.h"
#include "player/anim/Accpose.h"
#include "player/anim/Accswing.h"

namespace {

using namespace accbuild;

constexpr ClothLists kTamuronSash = clothLists(3, 1);
constexpr ClothLists kTamuronSleeve = clothLists(3, 7);
constexpr ClothLists kLirelBow = clothLists(5, 1);
constexpr ClothLists kLirelSkirt = ringLists(5, 5);
constexpr ClothLists kZhalHair = ringLists(7, 60);
constexpr ClothLists kZhalCoat = clothLists(7, 61);
constexpr ClothLists kNessaTail = ringLists(10, 55);
constexpr ClothLists kNessaBustle = clothLists(10, 1);
constexpr ClothLists kNessaEar = clothLists(10, 57);

// The counts the routines are written for.
static_assert(kTamuronSash.baseNum == 2 && kTamuronSash.aroundNum == 8);
static_assert(kTamuronSleeve.baseNum == 4 && kTamuronSleeve.aroundNum == 6);
static_assert(kLirelBow.baseNum == 7 && kLirelBow.aroundNum == 7);
static_assert(kLirelSkirt.baseNum == 10 && kLirelSkirt.aroundNum == 9);
static_assert(kZhalHair.baseNum == 1 && kZhalHair.aroundNum == 6);
static_assert(kZhalCoat.baseNum == 4 && kZhalCoat.aroundNum == 14);
static_assert(kNessaTail.baseNum == 16 && kNessaTail.aroundNum == 23);
static_assert(kNessaBustle.baseNum == 2 && kNessaBustle.aroundNum == 13);
static_assert(kNessaEar.baseNum == 2 && kNessaEar.aroundNum == 5);

template <int N>
struct Rest {
    float v[N][3] = {};
};
template <int N>
constexpr Rest<N> restOf(const standin::RingLayout& L) {
    Rest<N> r{};
    for (int i = 0; i < N; ++i) {
        const standin::RingPoint p = standin::ringVertex(L, i);
        for (int j = 0; j < 3; ++j) r.v[i][j] = p.v[j];
    }
    return r;
}
constexpr Rest<11> kZhalRest = restOf<11>(standin::zhalHair());
constexpr Rest<57> kNessaRest = restOf<57>(standin::nessaTail());
static_assert(standin::zhalHair().count == 11 && standin::nessaTail().count == 57);

}  // namespace

// Tamuron: a sash on the pelvis, then the sleeves on both forearms (the left one
// with the lists of the right).
constinit const MIME_DATA mimeTamuron[3] = {mimeRow(1, flagsOf(3, 1), kTamuronSash),
                                            mimeRow(7, flagsOf(3, 7), kTamuronSleeve),
                                            mimeRow(10, flagsOf(3, 7), kTamuronSleeve)};
// Lirel: the bow behind her waist, then the skirt her legs push.
constinit const MIME_DATA mimeLirel[2] = {mimeRow(1, flagsOf(5, 1), kLirelBow), mimeRow(5, flagsOf(5, 5), kLirelSkirt)};
// Zhal: the hair, the coat and its inner side (the coat's lists on part 62).
constinit const MIME_DATA mimeZhal[3] = {mimeRow(60, flagsOf(7, 60), kZhalHair),
                                         mimeRow(61, flagsOf(7, 61), kZhalCoat),
                                         mimeRow(62, flagsOf(7, 61), kZhalCoat)};
// Nessa: both tails with one set of lists, the bustle, both ears with one set.
constinit const MIME_DATA mimeNessa[5] = {
    mimeRow(55, flagsOf(10, 55), kNessaTail), mimeRow(56, flagsOf(10, 55), kNessaTail),
    mimeRow(1, flagsOf(10, 1), kNessaBustle), mimeRow(57, flagsOf(10, 57), kNessaEar),
    mimeRow(58, flagsOf(10, 57), kNessaEar)};

// The rows of a rest table, one at a time or eight from row i on.
#define KS_REST(t, i) {t.v[i][0], t.v[i][1], t.v[i][2]}
#define KS_REST8(t, i)                                                                                            \
    KS_REST(t, i), KS_REST(t, i + 1), KS_REST(t, i + 2), KS_REST(t, i + 3), KS_REST(t, i + 4), KS_REST(t, i + 5), \
        KS_REST(t, i + 6), KS_REST(t, i + 7)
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

// Both tails have one shape.
#define KS_NESSA_REST                                                                                             \
    {                                                                                                             \
        KS_REST8(kNessaRest, 0), KS_REST8(kNessaRest, 8), KS_REST8(kNessaRest, 16), KS_REST8(kNessaRest, 24),     \
            KS_REST8(kNessaRest, 32), KS_REST8(kNessaRest, 40), KS_REST8(kNessaRest, 48), KS_REST(kNessaRest, 56) \
    }
constinit const float nessaDefaultL[57][3] = KS_NESSA_REST;
constinit const float nessaDefaultR[57][3] = KS_NESSA_REST;
#undef KS_NESSA_REST
#undef KS_REST8
#undef KS_REST
constinit const float (*const nessaMoveDataP[2])[3] = {nessaDefaultL, nessaDefaultR};
constinit const int8_t* const nessaMovePointP[4] = {standin::kNessaTailSeg[0], standin::kNessaTailSeg[1],
                                                    standin::kNessaTailSeg[2], standin::kNessaTailSeg[3]};
