// Compiled-in accessory data of Tamuron, Lirel, Zhal and Nessa, built at compile
// time from the layouts the scene generator also uses (content/AccessorySwing.h
// and content/AccessoryRig.h), so every vertex number and rest position names
// the vertex the generator writes.
#include "content/FighterRig.h"
#include "player/Accpose.h"
#include "player/Accswing.h"

namespace {

using content::ClothMime;
using content::RingMime;

struct BuiltMime {
    uint8_t baseNum = 0;
    uint8_t aroundNum = 0;
    bool keeps = true;
    int8_t base[content::CLOTH_MAX_BASE] = {};
    int8_t keep[content::CLOTH_MAX_BASE] = {};
    float affect[content::CLOTH_MAX_BASE][3] = {};
    MIME_AROUND_DATA around[content::CLOTH_MAX_MOVING] = {};
    uint8_t move[content::CLOTH_MAX_BASE + content::CLOTH_MAX_MOVING] = {};
    uint8_t belong[content::CLOTH_MAX_BASE + 1][2] = {};  // the legs' classes, ended by class 5
};

// A plain cloth piece (content/AccessoryRig.h).
constexpr BuiltMime cloth(int fighter, int part) {
    const ClothMime m = content::clothMime(*content::clothOf(fighter, part));
    BuiltMime b{};
    b.baseNum = uint8_t(m.baseNum);
    b.aroundNum = uint8_t(m.aroundNum);
    int n = 0;
    for (int i = 0; i < m.baseNum; ++i) {
        b.base[i] = m.base[i];
        b.keep[i] = m.keep[i];
        for (int j = 0; j < 3; ++j) b.affect[i][j] = m.affect[i][j];
        if (m.legClass[i] >= 0) {
            b.belong[n][0] = uint8_t(m.base[i]);
            b.belong[n][1] = uint8_t(m.legClass[i]);
            ++n;
        }
    }
    b.belong[n][0] = 0;
    b.belong[n][1] = 5;
    for (int i = 0; i < m.aroundNum; ++i)
        b.around[i] = MIME_AROUND_DATA{m.aroundVertex[i], m.link1[i], m.link2[i], m.weight1[i], m.weight2[i]};
    for (int i = 0; i < m.baseNum + m.aroundNum; ++i) b.move[i] = m.move[i];
    return b;
}

// A ring piece (content/AccessorySwing.h).
constexpr BuiltMime rings(int fighter, int part) {
    const RingMime m = content::ringMime(fighter, part);
    BuiltMime b{};
    b.baseNum = uint8_t(m.baseNum);
    b.aroundNum = uint8_t(m.aroundNum);
    b.keeps = m.keeps;
    for (int i = 0; i < m.baseNum; ++i) {
        b.base[i] = m.base[i];
        b.keep[i] = m.keep[i];
        for (int j = 0; j < 3; ++j) b.affect[i][j] = m.affect[i][j];
    }
    b.belong[0][1] = 5;
    for (int i = 0; i < m.aroundNum; ++i)
        b.around[i] = MIME_AROUND_DATA{m.aroundVertex[i], m.link1[i], m.link2[i], m.weight1[i], m.weight2[i]};
    for (int i = 0; i < m.baseNum + m.aroundNum; ++i) b.move[i] = m.move[i];
    return b;
}

constexpr uint8_t flagsOf(int fighter, int part) { return content::clothOf(fighter, part)->flags; }

constexpr BuiltMime kTamuronSash = cloth(3, 1);
constexpr BuiltMime kTamuronSleeve = cloth(3, 7);
constexpr BuiltMime kLirelBow = cloth(5, 1);
constexpr BuiltMime kLirelSkirt = rings(5, 5);
constexpr BuiltMime kZhalHair = rings(7, 60);
constexpr BuiltMime kZhalCoat = cloth(7, 61);
constexpr BuiltMime kNessaTail = rings(10, 55);
constexpr BuiltMime kNessaBustle = cloth(10, 1);
constexpr BuiltMime kNessaEar = cloth(10, 57);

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

#define KS_MIME(part, flags, b)                                                                                   \
    MIME_DATA {                                                                                                   \
        uint8_t(part), b.baseNum, b.aroundNum, uint8_t(flags), b.base, b.keeps ? b.keep : nullptr, b.affect,    \
            b.around, b.move, {0.0625f, 0.0625f, 0.0625f}, { 0.7f, 0.7f, 0.7f }                                   \
    }

template <int N>
struct Rest {
    float v[N][3] = {};
};
template <int N>
constexpr Rest<N> restOf(const content::RingLayout& L) {
    Rest<N> r{};
    for (int i = 0; i < N; ++i) {
        const content::RingPoint p = content::ringVertex(L, i);
        for (int j = 0; j < 3; ++j) r.v[i][j] = p.v[j];
    }
    return r;
}
constexpr Rest<11> kZhalRest = restOf<11>(content::zhalHair());
constexpr Rest<57> kNessaRest = restOf<57>(content::nessaTail());
static_assert(content::zhalHair().count == 11 && content::nessaTail().count == 57);

}  // namespace

// Tamuron: a sash on the pelvis, then the sleeves on both forearms (the left one
// with the lists of the right).
constinit const MIME_DATA mimeTamuron[3] = {KS_MIME(1, flagsOf(3, 1), kTamuronSash),
                                            KS_MIME(7, flagsOf(3, 7), kTamuronSleeve),
                                            KS_MIME(10, flagsOf(3, 7), kTamuronSleeve)};
// Lirel: the bow behind her waist, then the skirt her legs push.
constinit const MIME_DATA mimeLirel[2] = {KS_MIME(1, flagsOf(5, 1), kLirelBow), KS_MIME(5, flagsOf(5, 5), kLirelSkirt)};
// Zhal: the hair, the coat and its inner side (the coat's lists on part 62).
constinit const MIME_DATA mimeZhal[3] = {KS_MIME(60, flagsOf(7, 60), kZhalHair), KS_MIME(61, flagsOf(7, 61), kZhalCoat),
                                         KS_MIME(62, flagsOf(7, 61), kZhalCoat)};
// Nessa: both tails with one set of lists, the bustle, both ears with one set.
constinit const MIME_DATA mimeNessa[5] = {
    KS_MIME(55, flagsOf(10, 55), kNessaTail), KS_MIME(56, flagsOf(10, 55), kNessaTail),
    KS_MIME(1, flagsOf(10, 1), kNessaBustle), KS_MIME(57, flagsOf(10, 57), kNessaEar),
    KS_MIME(58, flagsOf(10, 57), kNessaEar)};

// The rows of a rest table, one at a time or eight from row i on.
#define KS_REST(t, i) {t.v[i][0], t.v[i][1], t.v[i][2]}
#define KS_REST8(t, i)                                                                                            \
    KS_REST(t, i), KS_REST(t, i + 1), KS_REST(t, i + 2), KS_REST(t, i + 3), KS_REST(t, i + 4), KS_REST(t, i + 5), \
        KS_REST(t, i + 6), KS_REST(t, i + 7)
constinit const float zhalMoveData[11][3] = {KS_REST8(kZhalRest, 0), KS_REST(kZhalRest, 8), KS_REST(kZhalRest, 9),
                                             KS_REST(kZhalRest, 10)};
constinit const int8_t* const zhalMovePointDataP[2] = {content::kZhalHairSeg1, content::kZhalHairSeg2};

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
constinit const int8_t* const nessaMovePointP[4] = {content::kNessaTailSeg[0], content::kNessaTailSeg[1],
                                                    content::kNessaTailSeg[2], content::kNessaTailSeg[3]};
