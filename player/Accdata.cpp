// Compiled-in accessory descriptions of the stand-in fighters, built at compile
// time from the cloth layout that the scene generator also uses
// (content/AccessoryRig.h), so every vertex number names a vertex of the mesh.
#include "content/FighterRig.h"
#include "player/Accmain.h"

namespace {

using content::ClothMime;
using content::ClothPiece;

struct BuiltMime {
    uint8_t baseNum = 0;
    uint8_t aroundNum = 0;
    int8_t base[content::CLOTH_MAX_BASE] = {};
    int8_t keep[content::CLOTH_MAX_BASE] = {};
    float affect[content::CLOTH_MAX_BASE][3] = {};
    MIME_AROUND_DATA around[content::CLOTH_MAX_MOVING] = {};
    uint8_t move[content::CLOTH_MAX_BASE + content::CLOTH_MAX_MOVING] = {};
    uint8_t belong[content::CLOTH_MAX_BASE + 1][2] = {};  // the legs' classes, ended by class 5
};

constexpr BuiltMime build(int fighter, int part) {
    const ClothPiece* s = content::clothOf(fighter, part);
    const ClothMime m = content::clothMime(*s);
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

constexpr uint8_t flagsOf(int fighter, int part) { return content::clothOf(fighter, part)->flags; }

constexpr BuiltMime kRavoCoat = build(0, 1);
constexpr BuiltMime kRavoHair = build(0, 52);
constexpr BuiltMime kSolenTail = build(1, 49);
constexpr BuiltMime kDorakCloth = build(2, 1);
constexpr BuiltMime kVorlashTail = build(4, 1);
constexpr BuiltMime kIkarumiCape = build(9, 53);

#define KS_MIME(part, flags, b)                                                                           \
    MIME_DATA {                                                                                           \
        uint8_t(part), b.baseNum, b.aroundNum, uint8_t(flags), b.base, b.keep, b.affect, b.around, b.move, \
            {0.0625f, 0.0625f, 0.0625f}, { 0.7f, 0.7f, 0.7f }                                             \
    }

}  // namespace

constinit const MIME_DATA mimeRavo[2] = {KS_MIME(1, flagsOf(0, 1), kRavoCoat), KS_MIME(52, flagsOf(0, 52), kRavoHair)};
// Both coat tails share one set of lists.
constinit const MIME_DATA mimeSolen[2] = {KS_MIME(49, flagsOf(1, 49), kSolenTail), KS_MIME(50, flagsOf(1, 49), kSolenTail)};
constinit const MIME_DATA mimeDorak[1] = {KS_MIME(1, flagsOf(2, 1), kDorakCloth)};
constinit const MIME_DATA mimeVorlash[1] = {KS_MIME(1, flagsOf(4, 1), kVorlashTail)};
// Piece 1 is the inner side of the cape: the lists of piece 0 on part 54.
constinit const MIME_DATA mimeIkarumi[2] = {KS_MIME(53, flagsOf(9, 53), kIkarumiCape),
                                  KS_MIME(54, flagsOf(9, 53), kIkarumiCape)};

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
