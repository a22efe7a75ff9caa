// The effect-model viewer's lists: the part numbers of each set's scene and the
// names of their texture groups. They follow the effect-model scenes part for
// part (a test checks them against the scenes the data generator writes).
#include "tools/Emodelv.h"

namespace {

// Fighters: the sixteen shared shapes, then the fighter's own models.
constexpr uint8_t kNone[] = {0};
// The closing 0 is what emodelvModelCount stops at, so 0 can't serve as a part number. The
// fighters without shapes of their own share this one list.
constexpr uint8_t kBase[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0};
// Indexed by part number minus one, not by place in the part list: part 5 is entry 4, "BEAST
// HEAD". A part added to the list needs its name at that entry.
constexpr const char* kBaseNames[] = {"CRESCENT", "ORB",  "RING",  "SHELL", "BEAST HEAD", "BODY",
                                      "TAIL",     "ICE",  "DISC",  "SPEAR", "NEEDLE",     "SHARD",
                                      "STAR",     "CUBE", "SPIKE", "WING"};
// Keeps the name table's entry for an empty set non-null. The text is not reached through
// emodelvModelName, as the count of such a set is 0.
constexpr const char* kNoNames[] = {""};
// Fighters with models of their own shapes.
constexpr uint8_t kRavo[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
// The viewer's draw picks parts 1 to 9 of this set by number for its moving texture, so
// renumbering these parts means changing that test too.
constexpr const char* kRavoNames[] = {"BEAST HEAD", "PALM",    "FINGER 1",  "FINGER 1 TIP", "THUMB",
                                      "THUMB TIP",  "FINGER 2", "FINGER 2 TIP", "FINGER 3",  "FINGER 3 TIP",
                                      "PHOENIX",    "WING R",  "WING L",    "WING TIP R",   "WING TIP L"};
constexpr uint8_t kSolen[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
// Part 9, "FROST DISC", is one of the two parts the viewer maps on themselves. It is found there
// by set and part number, not by name.
constexpr const char* kSolenNames[] = {"FROST RING", "ICE CROWN", "ICE CAGE", "ICE LANCE", "SERPENT HEAD", "BODY",
                                       "TAIL",       "ICE CASE",  "FROST DISC", "ICE SPEAR", "NEEDLE",     "SHARD"};
constexpr uint8_t kVorlash[] = {1, 2, 3, 4, 5, 6, 0};
constexpr const char* kVorlashNames[] = {"BOULDER", "ROCK", "RARE ROCK", "ROCK 2", "ROCK 3", "METEOR"};
constexpr uint8_t kLirel[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
constexpr const char* kLirelNames[] = {"FIELD STONE", "BRANCH",     "PLANK",    "GRASS",    "ROOF TILE",
                                       "WIND WISP",   "FLAT STONE", "DRY GRASS", "TILE HALF"};
constexpr uint8_t kIkarumi[] = {1, 2, 0};
constexpr const char* kIkarumiNames[] = {"COFFIN HALF", "STAKE"};

// The common set: four models, then the caption glyphs (digits, then letters,
// each an opaque block and its glow).
constexpr uint8_t kCommon[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                               21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                               41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                               61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 0};
// After the four models, each glyph takes two parts. Digit d is part 5 + 2d with its glow one
// higher, so 9 is parts 23 and 24. Letters follow from part 25, which puts Z at 75 and 76.
constexpr const char* kCommonNames[] = {
    "LIGHT RING", "ORB",       "CRYSTAL",   "PANEL",     "CAP 0",     "CAP 0 GLOW", "CAP 1",     "CAP 1 GLOW",
    "CAP 2",      "CAP 2 GLOW", "CAP 3",    "CAP 3 GLOW", "CAP 4",    "CAP 4 GLOW", "CAP 5",     "CAP 5 GLOW",
    "CAP 6",      "CAP 6 GLOW", "CAP 7",    "CAP 7 GLOW", "CAP 8",    "CAP 8 GLOW", "CAP 9",     "CAP 9 GLOW",
    "CAP A",      "CAP A GLOW", "CAP B",    "CAP B GLOW", "CAP C",    "CAP C GLOW", "CAP D",     "CAP D GLOW",
    "CAP E",      "CAP E GLOW", "CAP F",    "CAP F GLOW", "CAP G",    "CAP G GLOW", "CAP H",     "CAP H GLOW",
    "CAP I",      "CAP I GLOW", "CAP J",    "CAP J GLOW", "CAP K",    "CAP K GLOW", "CAP L",     "CAP L GLOW",
    "CAP M",      "CAP M GLOW", "CAP N",    "CAP N GLOW", "CAP O",    "CAP O GLOW", "CAP P",     "CAP P GLOW",
    "CAP Q",      "CAP Q GLOW", "CAP R",    "CAP R GLOW", "CAP S",    "CAP S GLOW", "CAP T",     "CAP T GLOW",
    "CAP U",      "CAP U GLOW", "CAP V",    "CAP V GLOW", "CAP W",    "CAP W GLOW", "CAP X",     "CAP X GLOW",
    "CAP Y",      "CAP Y GLOW", "CAP Z",    "CAP Z GLOW"};
// The logo: the four pieces, then their mirror copies four places later.
constexpr uint8_t kLogo[] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
// The order matters: each mirror has to stay EMV_LOGO_ENV_OFFSET entries after its piece, since
// the viewer finds it by that distance alone.
constexpr const char* kLogoNames[] = {"KIRELAN",        "SURGE 3030",        "EMBLEM",        "3030",
                                      "KIRELAN MIRROR", "SURGE 3030 MIRROR", "EMBLEM MIRROR", "3030 MIRROR"};

}  // namespace

// Indexed by set number, in step with emNameTblC and emvSetName. A set moved in one table has to
// move in all three, or parts would be shown under another set's names.
const uint8_t* const emNameTbl[EMV_SETS] = {kRavo, kSolen, kNone, kBase, kVorlash, kLirel, kBase, kBase,
                                            kBase, kIkarumi, kBase, kBase, kNone, kCommon, kLogo};
const char* const* const emNameTblC[EMV_SETS] = {kRavoNames, kSolenNames, kNoNames, kBaseNames, kVorlashNames,
                                                 kLirelNames, kBaseNames, kBaseNames, kBaseNames, kIkarumiNames,
                                                 kBaseNames, kBaseNames, kNoNames, kCommonNames, kLogoNames};
const char* const emvSetName[EMV_SETS] = {"RAVO",  "SOLEN",   "DORAK", "TAMURON", "VORLASH",
                                          "LIREL", "ONDREI",  "ZHAL",  "BROND",   "IKARUMI",
                                          "NESSA", "FENRO",   "YLVANE", "COMMON", "LOGO"};

// Counts up to the closing 0, giving 76 for the common set. An unknown set gives 0, the same
// answer as an empty one. The limit of 255 stops the walk on a list with no end mark within that
// length.
int emodelvModelCount(int set) {
    if (set < 0 || set >= EMV_SETS) return 0;
    int n = 0;
    while (n < 255 && emNameTbl[set][n]) ++n;
    // The logo lists 8 parts and shows 4. This relies on the logo list holding at least as many
    // entries as the offset.
    return set == EMV_LOGO_SET ? n - EMV_LOGO_ENV_OFFSET : n;
}

// The index is checked against the shown count, so the logo's mirror entries 4 to 7 give ""
// although they are in the list. The text returned is a constant and must not be freed.
const char* emodelvModelName(int set, int i) {
    if (set < 0 || set >= EMV_SETS || i < 0 || i >= emodelvModelCount(set)) return "";
    // Two steps: the index gives a part number, and the part number less one gives the name. Set
    // 9, index 1 is part 2, so entry 1, "STAKE".
    return emNameTblC[set][emNameTbl[set][i] - 1];
}
