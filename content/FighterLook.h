// Each stand-in fighter's look: the fabrics its materials are painted as, its
// emblem, its build (how wide the body meshes are made) and what it wears
// round the hips and to set its outline apart at fight distance, in both
// costumes. Read by the body meshes (content/FighterBody.cpp) and the
// painted materials (content/FighterPaint.cpp).
#pragma once

#include <cstdint>

#include "player/anim/standin/FighterRig.h"
#include "state/records.h"

namespace content {
namespace fighterlook {

// ---- each fighter's look -------------------------------------------------------------

enum Fabric : uint8_t { FAB_CLOTH, FAB_LEATHER, FAB_METAL, FAB_ROBE, FAB_SUIT };

// What a fighter wears round the hips over the belt (the hip cloth's mesh).
enum HipWear : uint8_t {
    HIP_BELT,    // the belt alone
    HIP_ROBE,    // a closed robe flaring to the shins
    HIP_COAT,    // the long skirts of a coat, open in front, to below the knees
    HIP_FLAPS,   // a cloth flap hanging in front and one behind
    HIP_TUTU,    // a short flared skirt
    HIP_ARMOUR,  // plated tassets round the hips
};

// The build of a fighter's body meshes: factors on the widths of the chest
// (across and front to back), the waist, the arms and the legs, the mass over
// the shoulders (the trapezius and the deltoids: 1 none beyond the arm's
// round), the hips' width and the chest's fullness in front (the pectorals or
// the bust). Joints and the attack parts (hands, feet) keep their places and
// sizes.
struct FighterBuild {
    float chest = 1.0f, depth = 1.0f, waist = 1.0f, arm = 1.0f, leg = 1.0f;
    float shoulder = 1.0f, hips = 1.0f, pecs = 1.0f;
};

struct FighterLook {
    Fabric main, second, accent, trim;
    uint8_t emblem;  // 0 none, 1 flame, 2 star, 3 bolt, 4 circle, 5 diamond, 6 cross
    FighterBuild build;
    HipWear hip;
    HipWear hipC;  // the "c" costume's hip wear
};

// The builds: Dorak broad and top-heavy with a neck sunk in his shoulders,
// Vorlash tall and brawny, Ravo a fighter's V from wide shoulders to a narrow
// waist, Fenro a swimmer's long back over narrow hips, Solen and Zhal lean,
// Ondrei slim, Lirel, Ikarumi and Nessa slight, Ylvane an athlete.
inline constexpr FighterBuild kAthlete{1.04f, 1.0f, 0.95f, 1.05f, 1.0f, 1.05f, 1.0f, 1.0f},
    kVee{1.12f, 1.02f, 0.84f, 1.1f, 0.98f, 1.25f, 0.9f, 1.15f},
    kSwimmer{1.08f, 0.9f, 0.8f, 0.92f, 0.9f, 1.1f, 0.82f, 1.0f},
    kLean{0.96f, 0.92f, 0.88f, 0.9f, 0.94f, 1.0f, 0.95f, 0.9f},
    kSlim{0.9f, 0.86f, 0.86f, 0.84f, 0.88f, 0.9f, 0.95f, 0.8f},
    kBrawler{1.12f, 1.08f, 1.02f, 1.2f, 1.1f, 1.2f, 1.0f, 1.15f},
    kBrute{1.3f, 1.4f, 1.12f, 1.45f, 1.18f, 1.6f, 1.05f, 1.45f},
    kSlight{0.95f, 0.84f, 0.78f, 0.8f, 0.82f, 0.9f, 1.08f, 1.0f},
    kHeavy{1.16f, 1.22f, 1.18f, 1.22f, 1.22f, 1.2f, 1.1f, 1.0f},
    kStout{1.06f, 1.12f, 1.12f, 1.02f, 1.0f, 1.05f, 1.1f, 0.9f};

inline constexpr FighterLook kFighterLooks[13] = {
    {FAB_SUIT, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, 1, kVee, HIP_BELT, HIP_BELT},       // Ravo
    {FAB_CLOTH, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, 2, kLean, HIP_BELT, HIP_COAT},     // Solen
    {FAB_LEATHER, FAB_CLOTH, FAB_METAL, FAB_CLOTH, 3, kBrute, HIP_BELT, HIP_FLAPS},   // Dorak
    {FAB_ROBE, FAB_ROBE, FAB_CLOTH, FAB_METAL, 4, kStout, HIP_ROBE, HIP_COAT},        // Tamuron
    {FAB_SUIT, FAB_LEATHER, FAB_METAL, FAB_METAL, 5, kBrawler, HIP_BELT, HIP_ARMOUR}, // Vorlash
    {FAB_CLOTH, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, 2, kSlight, HIP_BELT, HIP_BELT},    // Lirel
    {FAB_ROBE, FAB_CLOTH, FAB_METAL, FAB_CLOTH, 6, kSlim, HIP_BELT, HIP_BELT},        // Ondrei
    {FAB_CLOTH, FAB_SUIT, FAB_METAL, FAB_CLOTH, 4, kLean, HIP_COAT, HIP_ROBE},        // Zhal
    {FAB_METAL, FAB_METAL, FAB_METAL, FAB_METAL, 0, kHeavy, HIP_ARMOUR, HIP_ARMOUR},  // Brond
    {FAB_SUIT, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, 5, kSlight, HIP_COAT, HIP_COAT},     // Ikarumi
    {FAB_CLOTH, FAB_SUIT, FAB_LEATHER, FAB_CLOTH, 2, kSlight, HIP_TUTU, HIP_TUTU},    // Nessa
    {FAB_SUIT, FAB_CLOTH, FAB_LEATHER, FAB_CLOTH, 4, kSwimmer, HIP_BELT, HIP_FLAPS},  // Fenro
    {FAB_METAL, FAB_METAL, FAB_LEATHER, FAB_CLOTH, 6, kAthlete, HIP_BELT, HIP_ARMOUR}, // Ylvane
};

// The two colours of a fighter's own beside its palette, in the picture of
// tones (content/FighterMeshKit.h): Tamuron's prayer beads are lacquered wood
// with a red tassel, jade with a gold one in the "c" costume; the others'
// are a dark ink and a pale one.
inline constexpr standin::Rgb8 kToneInk{40, 24, 20}, kTonePale{250, 240, 225};
inline constexpr standin::Rgb8 kTamuronBeads[2][2] = {{{176, 74, 38}, {200, 40, 34}}, {{60, 140, 96}, {230, 190, 70}}};
inline standin::Rgb8 toneColour(int fighter, bool costume, int k) {
    if (fighter == FT_TAMURON) return kTamuronBeads[costume ? 1 : 0][k];
    return k == 0 ? kToneInk : kTonePale;
}

inline bool costumeLook(const standin::Rig& g) { return g.variant == standin::RIG_COSTUME; }
inline HipWear hipOf(const standin::Rig& g) {
    return costumeLook(g) ? kFighterLooks[g.fighter].hipC : kFighterLooks[g.fighter].hip;
}

// What sets a fighter's outline apart at fight distance, where faces and
// fingers no longer show (bits; the plain costume, then the "c" costume).
enum Outline : uint8_t {
    OUTLINE_COLLAR = 1,      // a high collar standing round the back of the neck
    OUTLINE_PAULDRONS = 2,   // broad guards over both shoulders
    OUTLINE_SPIKES = 4,      // spikes on the shoulder guards (the "c" plates too)
    OUTLINE_SASH = 8,        // a sash knotted at the left hip, its ends hanging
    OUTLINE_LEFT_GUARD = 16, // one guard, over the left shoulder
    OUTLINE_BAGGY = 32,      // wide trousers billowing over the knees, gathered at the ankles
    OUTLINE_FINS = 64,       // fins standing back from the forearms, the calves and the back
    OUTLINE_CRYSTALS = 128,  // ice crystals rising from both shoulders
};
inline constexpr uint8_t kFighterOutline[13][2] = {
    {OUTLINE_SASH | OUTLINE_BAGGY, OUTLINE_SASH | OUTLINE_BAGGY}, // Ravo
    {OUTLINE_COLLAR | OUTLINE_CRYSTALS, OUTLINE_COLLAR | OUTLINE_CRYSTALS}, // Solen
    {OUTLINE_LEFT_GUARD | OUTLINE_SPIKES, OUTLINE_SPIKES},        // Dorak
    {0, 0},                                                       // Tamuron
    {OUTLINE_PAULDRONS | OUTLINE_SPIKES, OUTLINE_SPIKES},         // Vorlash
    {0, 0},                                                       // Lirel
    {0, 0},                                                       // Ondrei
    {OUTLINE_COLLAR | OUTLINE_PAULDRONS, OUTLINE_COLLAR | OUTLINE_PAULDRONS}, // Zhal
    {0, 0},                                                       // Brond
    {OUTLINE_COLLAR, OUTLINE_COLLAR},                             // Ikarumi
    {0, 0},                                                       // Nessa
    {OUTLINE_SASH | OUTLINE_FINS, OUTLINE_SASH | OUTLINE_FINS},   // Fenro
    {OUTLINE_PAULDRONS, 0},                                       // Ylvane
};
inline uint8_t outlineOf(const standin::Rig& g) { return kFighterOutline[g.fighter][costumeLook(g) ? 1 : 0]; }

}  // namespace fighterlook
}  // namespace content
