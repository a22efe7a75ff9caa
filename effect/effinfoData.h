// The rows of the effect-info tables as written down (effect/effectTables.h):
// the common table and each fighter's, in roster order. The game's tables
// (effect/Effinfo.cpp) are made from them, and the generator paints the pictures
// their frames name from the same data.
//
// Rows the moves name have the animations they rely on: EF008's 14 cells of 3
// ticks, EF102's loop on frames 5 to 9, EF807's opening and loop, EFC01's six
// cells of four ticks, the 16 positions of the lightning ribbons and of EF914
// and EF516, the 27 of EF513, start positions 24 of EFB06, 22 of EF607 and 8 of
// EF401, and so on.
#pragma once

#include "effect/effectTables.h"

namespace efftab {

// Flag words of the rows.
inline constexpr uint32_t T = EFF_TRANSLUCENT | EFF_TOWARD;                // 3: translucent, towards the camera
inline constexpr uint32_t TA = EFF_TRANSLUCENT | EFF_AWAY;                 // 5: translucent, away from the camera
inline constexpr uint32_t T4 = T | EFF_LAYOUT_FOUR;                        // 0x23: four mirrored quarters
inline constexpr uint32_t TA4 = TA | EFF_LAYOUT_FOUR;                      // 0x25
inline constexpr uint32_t T2W = T | EFF_LAYOUT_WIDE;                       // 0xb: two halves side by side
inline constexpr uint32_t TA2W = TA | EFF_LAYOUT_WIDE;                     // 0xd
inline constexpr uint32_t T2T = T | EFF_LAYOUT_TALL;                       // 0x13: two halves one above the other
inline constexpr uint32_t TZ = T | EFF_TIME_STOP | EFF_TIME_SLOW;          // 0x183: runs through stopped time

// Strings the generated kinds cannot say.
inline constexpr uint8_t kEF001[] = {0, 127, 0x80};
inline constexpr uint8_t kEF001End[] = {0, 0x81};
inline constexpr uint8_t kEF102[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xfb,  // then 5..9 over and over
                                     15, 16, 17, 18, 19, 0xfb};  // the nova stance's own flame
inline constexpr uint8_t kEF102End[] = {10, 11, 12, 13, 14, 0x81};
inline constexpr uint8_t kEF806[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 0xff};  // index 16 holds
inline constexpr uint8_t kEF807[] = {15, 14, 13, 12, 11, 10, 9, 8,                      // opens
                              0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,    // then turns
                              4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 0xe0};
inline constexpr uint8_t kEFA08[] = {0, 1, 2, 3, 4, 5, 6, 7, 0xfb};  // then 3..7 over and over
inline constexpr uint8_t kEFA08End[] = {2, 1, 0, 0x81};
inline constexpr uint8_t kEFB18[] = {0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 0x80};
inline constexpr uint8_t kEFB19[] = {8, 8, 9, 0x80};
// Rows that hold a move's own run of pictures after the pictures the others
// share: the shared loop, then the run's own string, which its move puts its
// sprites on (effectOwnRun) and which loops on itself. EF608's gusts follow
// the blade's one tick in the row's own string.
inline constexpr uint8_t kEF608[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 0xf4};  // then 1..6 over and over
inline constexpr uint8_t kEF802[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x80,
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 0xf4};
inline constexpr uint8_t kEFD01[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0x80,
                                     8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 0xf0};
inline constexpr uint8_t kEF913[] = {0, 1, 2, 3, 4, 5, 0x80, 6, 7, 8, 9, 10, 11, 0xfa};
inline constexpr uint8_t kEFA12[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0x80,
                                     6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 0xf4};

// ---- common (scene slot 2) ------------------------------------------------------------

inline constexpr std::array<RowDef, 20> commonDefs = {
    row("EF001", 1, C256, T4, custom(kEF001), custom(kEF001End)),  // barrier bubble
    row("EF002", 4, C128, T, loop(4, 2)),                            // dash trail, flash spikes
    row("EF003", 4, C128, T, loop(4, 2)),                           // quick-dash flare, ray shape
    row("EF004", 4, C128, T, loop(4, 2)),                            // dash-turn trail
    row("EF005", 6, C64, T, loop(6, 2)),                            // glow
    row("EF006", 6, C128, T, once(6, 2)),                           // ring
    row("EF007", 8, C128, T, once(8, 2)),                            // hit spark
    row("EF008", 14, C128, T, once(14, 3)),                         // explosion
    row("EF009", 6, C64, T2W, once(6, 2)),                          // directional guard spark
    row("EF010", 8, C128, T, once(8, 3)),                           // guard spark, ripple, counter flash
    row("EF011", 4, C32, T, loop(4, 2)),                            // small glow
    row("EF012", 6, C32, T, loop(6, 2)),                            // twinkle
    row("EF013", 6, C128, T, once(6, 2)),                            // impact spark
    row("EF014", 8, C64, T, once(8, 3)),                            // smoke puff
    row("EF015", 8, C128, T, once(8, 2)),                           // blast ring, glitter
    row("EF016", 6, C128, T, loop(6, 2)),                           // break flash, streaks, dark disc
    row("EF017", 4, C32, T, loop(4, 2)),                            // particle
    row("EF018", 6, C64, T, loop(6, 2)),                            // halo
    row("EF019", 8, C128, T, loop(8, 2)),                           // charge ring, barrier guard
    endRow(),
};

// ---- Ravo: fire ----------------------------------------------------------------------

inline constexpr std::array<RowDef, 14> ravoDefs = {
    row("EF101", 8, C128, T, loop(8, 2)),                           // phoenix fire
    // The fire in a hand; after its pictures and their dying, the nova stance's
    // own flame, twice the size.
    row("EF102", 20, C128, T, custom(kEF102), custom(kEF102End)).grownFrom(15),
    row("EF103", 8, C128, T, loop(8, 2)),                           // fire shot, hit flame
    row("EF104", 6, C64, T, loop(6, 2)),                            // flame trail
    row("EF105", 8, C128, T, once(8, 2)),                           // flame burst
    row("EF106", 6, C64, T, loop(6, 2)),                            // flaming hand of the win pose
    row("EF107", 6, C64, T, loop(6, 2)),                            // ember glow
    none("EF108"), none("EF109"), none("EF110"), none("EF111"), none("EF112"),
    row("EF113", 4, C128, T, loop(4, 2)),                           // flame cones
    endRow(),
};

// ---- Solen: ice ----------------------------------------------------------------------

inline constexpr std::array<RowDef, 25> solenDefs = {
    row("EF201", 8, C64, T, once(8, 2)),                            // ice mote, frost puff: 16 ticks, then gone
    row("EF202", 9, C64, T, once(9, 1)),                            // prison shard, a tumbling ice block: nine frames, then gone
    none("EF203"), none("EF204"),
    row("EF205", 6, C64, T, loop(6, 2)),                            // ice crystal; hidden, the carrier of a model item
    row("EF206", 4, C64, T, once(4, 1)),                            // ice piece, needle trail: four frames
    none("EF207"),
    row("EF208", 6, C128, T, loop(6, 2)),                           // ice shot, ice shell, the blizzard egg
    none("EF209"),
    row("EF210", 1, C64, T, loop(1)),                               // glint in the casting hand
    none("EF211"), none("EF212"), none("EF213"), none("EF214"), none("EF215"), none("EF216"),
    none("EF217"), none("EF218"), none("EF219"), none("EF220"), none("EF221"), none("EF222"),
    row("EF223", 6, C64, T, once(6, 2)),                            // frost burst
    row("EF224", 6, C64, T, once(6, 2)),                            // freezing mist
    endRow(),
};

// ---- Dorak: lightning ------------------------------------------------------------------
//
// Pictures as the moves use them: the beam elements, the chain links and the
// aura's bolt quads lie along their picture's width on whole 256-texel cells
// (an element or a link is one picture long); the limb sparks stand on tall
// cells, so that the size byte (+0x10 of the first frame) they scale by makes
// one spark as long as its limb; the aura's landing flash loops, and with its
// end animation a glow plays once; the streaks and limb sparks delete
// themselves when their animation ends.

inline constexpr std::array<RowDef, 15> dorakDefs = {
    row("EF301", 4, C256, T, loop(8, 2)).withFrames(8),             // beam element, neon edge, tail carrier
    row("EF302", 6, C128, T, loop(6, 3), once(6, 3)),              // electric flash (once: 18 ticks)
    row("EF303", 6, C64, T, loop(6, 2)),                            // charged ball
    row("EF304", 4, C256, T, loop(4, 2)),                           // bolt: the aura's quads, ribbons, chain links
    row("EF305", 6, C64, T, loop(6, 2)),                            // lance
    row("EF306", 6, CTALL, T, loop(6, 3)),                          // blade of light
    none("EF307"),
    row("EF308", 4, C128, T, loop(4, 2)),                           // flash ring
    row("EF309", 8, CTALL, T, once(8, 2)),                          // limb spark, the construct's bolts
    row("EF310", 4, C64, T, once(4, 1)),                            // streak
    row("EF311", 4, C64, T, loop(4, 2)),                            // dash glow
    row("EF312", 8, C64, EFF_TRANSLUCENT, loop(8, 2)),              // ribbon segments
    row("EF313", 4, C64, EFF_TRANSLUCENT, loop(4)),                 // ribbon tip
    none("EF314"),
    endRow(),
};

// ---- Tamuron: spirit fire ------------------------------------------------------------------

inline constexpr std::array<RowDef, 29> tamuronDefs = {
    row("EF401", 12, C64, T, loop(8, 2), once(4, 2, 8)),            // blue flame, dying
    none("EF402"),
    row("EF403", 10, C128, T, loop(10)),                            // seal signs (held by their move)
    row("EF404", 4, C64, T, loop(4, 2)),                            // gathered bead
    row("EF405", 2, CTALL, T, loop(2, 4)),                          // talisman, its flash
    none("EF406"), none("EF407"), none("EF408"), none("EF409"), none("EF410"),
    row("EF411", 4, C32, T, loop(4, 3)),                            // resting bead
    row("EF412", 6, C64, T, loop(6, 2)),                            // will-o'-wisp
    row("EF413", 8, C64, T, loop(8, 4)),                            // letters
    none("EF414"),
    row("EF415", 2, C128, T, loop(2, 4)),                           // sigil
    row("EF416", 8, C64, T, loop(8, 1)),                            // lightning
    none("EF417"), none("EF418"), none("EF419"), none("EF420"), none("EF421"),
    row("EF422", 6, C128, T4, loop(6, 2)),                          // ring, hit-flash manager
    row("EF423", 6, C128, TA2W, loop(6, 2)),                        // lightning column
    row("EF424", 6, C128, T, once(6, 2)),                           // impact, pillar
    row("EF425", 6, C128, T, once(6, 2)),                           // blue flame, blue flash
    none("EF426"), none("EF427"), none("EF428"),
    endRow(),
};

// ---- Vorlash: gravity ------------------------------------------------------------------

inline constexpr std::array<RowDef, 21> vorlashDefs = {
    row("EF501", 1, C128, T, loop(1), once(1)),                     // field core, rings, hammer heads
    row("EF502", 6, C64, T, once(6, 3)),                            // rock burst, crush glow
    row("EF503", 6, C128, T, loop(6, 4), once(6, 2)),               // gravity well
    row("EF504", 12, C64, T, back(12, 4, 16), reversed(once(4, 2, 8))),  // stack swirl
    none("EF505"), none("EF506"),
    row("EF507", 6, C64, T, loop(6, 2)),                            // dark orb
    none("EF508"),
    row("EF509", 1, C64, T, loop(1)),                               // shot, field halo
    none("EF510"), none("EF511"), none("EF512"),
    row("EF513", 8, C64, T, once(8, 4)),                            // forked lightning, eruptions
    row("EF514", 6, C64, T, once(6, 2)),                            // wall spark
    row("EF515", 6, C128, T, once(6, 2)),                           // ring
    row("EF516", 8, C64, T, loop(8, 2)),                            // rays
    row("EF517", 16, C64, EFF_TRANSLUCENT, loop(16)),               // ribbon segments
    row("EF518", 4, C64, EFF_TRANSLUCENT, loop(4)),                 // ribbon tip
    row("EF519", 1, C128, T, loop(1)),                              // impact flash, wall ripple
    row("EF520", 1, C64, T, hold(1)),                               // rock debris, sparks
    endRow(),
};

// ---- Lirel: wind -----------------------------------------------------------------------

inline constexpr std::array<RowDef, 28> lirelDefs = {
    row("EF601", 4, C64, T, loop(4, 2)),                            // blade
    row("EF602", 6, C64, T, loop(6, 2)),                            // breeze glow
    row("EF603", 1, C64, T, loop(1)),                               // ribbon texture
    row("EF604", 6, C64, T, once(6, 2)),                            // gust
    none("EF605"), none("EF606"),
    row("EF607", 12, C64, T, loop(12, 2), reversed(once(6, 2, 6))),  // glow and tail
    // The wind: its first picture the blade her throw's whirl and her dash
    // attack take; the earth gale's own gusts after it, twice the size.
    row("EF608", 7, C64, T2W, custom(kEF608), once(6, 2, 1)).grownFrom(1),
    none("EF609"), none("EF610"),
    row("EF611", 4, C256, TA, loop(12, 2)).withFrames(12),          // rings
    none("EF612"), none("EF613"), none("EF614"), none("EF615"),
    row("EF616", 6, C64, T, once(6, 2)),                            // sparks
    none("EF617"), none("EF618"), none("EF619"), none("EF620"), none("EF621"),
    row("EF622", 1, C64, T, loop(1)),                               // leaves
    none("EF623"), none("EF624"), none("EF625"), none("EF626"), none("EF627"),
    endRow(),
};

// ---- Ondrei: light -----------------------------------------------------------------------

inline constexpr std::array<RowDef, 19> ondreiDefs = {
    row("EF701", 6, C128, T, loop(6, 2)),                           // sparkle trail, light flash
    row("EF702", 6, C64, T, loop(6, 2)),                            // halo
    row("EF703", 4, C128, T4, once(4, 3)),                          // cross flash
    row("EF704", 12, C64, T, loop(8, 2), once(4, 4, 8)),            // light orb, fading
    row("EF705", 4, C128, T, loop(4, 2)),                           // head flash
    none("EF706"), none("EF707"),
    row("EF708", 4, C64, T2T, loop(4, 2)),                          // arrow
    row("EF709", 2, C64, 0, loop(2)),                               // beam cap and body
    row("EF710", 12, C128, T, hold(8, 2), once(4, 4, 8)),           // bow
    none("EF711"), none("EF712"), none("EF713"), none("EF714"),
    row("EF715", 6, C32, T, loop(6, 2)),                            // sparkles
    row("EF716", 6, C64, T, once(6, 2)),                            // light burst
    none("EF717"), none("EF718"),
    endRow(),
};

// ---- Zhal: time -----------------------------------------------------------------------

inline constexpr std::array<RowDef, 14> zhalDefs = {
    row("EF801", 6, C64, T, loop(6, 2)),                            // clock orb
    // The time layer and the scent's puffs; after them the destiny's own
    // after-images, twice the size.
    row("EF802", 24, C64, TZ, custom(kEF802), once(12, 2)).grownFrom(12),
    row("EF803", 6, C64, T, once(6, 2)),                            // tick spark
    row("EF804", 6, C128, T, once(6, 2)),                           // time ring
    row("EF805", 4, C64, T, loop(4, 3)),                            // afterglow
    row("EF806", 8, C128, TZ, custom(kEF806)),                      // hand of the clock; its held last cell the scent cloud
    row("EF807", 16, C128, T, custom(kEF807), once(8, 3, 8)),       // the dial behind
    none("EF808"), none("EF809"), none("EF810"), none("EF811"), none("EF812"),
    row("EF813", 8, C128, T, once(8, 3)),                           // shudder flash
    endRow(),
};

// ---- Brond: machine -----------------------------------------------------------------------

inline constexpr std::array<RowDef, 22> brondDefs = {
    row("EF901", 4, C64, T, loop(4, 2)),                            // plasma carrier
    row("EF902", 4, C128, T, loop(4, 2)),                           // plasma core
    row("EF903", 8, C128, T, once(8, 2)),                           // pile blast
    row("EF904", 9, C64, T, once(9, 4)),                            // smoke
    row("EF905", 2, C32, T, loop(2, 3)),                            // cartridge
    row("EF906", 6, C64, T, once(6, 2)),                            // sparks
    none("EF907"), none("EF908"),
    row("EF909", 6, C128, T, loop(6, 2)),                           // plasma ball
    row("EF910", 4, C64, T, loop(4, 2)),                            // shot
    none("EF911"), none("EF912"),
    row("EF913", 12, C64, T, custom(kEF913), once(6, 2)).grownFrom(6, 4),  // exhaust, muzzle flash; the boost arm's flame
    row("EF914", 8, C64, T, loop(8, 2)),                            // catch sparks
    row("EF915", 6, C64, T, loop(6, 2)),                            // powder
    none("EF916"), none("EF917"), none("EF918"), none("EF919"), none("EF920"),
    row("EF921", 8, C32, T, loop(8)),                               // spark
    endRow(),
};

// ---- Ikarumi: darkness ---------------------------------------------------------------------

inline constexpr std::array<RowDef, 21> ikarumiDefs = {
    none("EFA01"),
    row("EFA02", 6, C64, T, loop(6, 2)),                            // dark sparkles
    none("EFA03"),
    row("EFA04", 2, C128, T, loop(2, 3)),                           // dagger
    row("EFA05", 6, C64, T, loop(6, 2)),                            // dark orb
    row("EFA06", 4, C64, T2W, loop(4, 2)),                          // wedge
    none("EFA07"),
    row("EFA08", 8, C64, T, custom(kEFA08), custom(kEFA08End)),     // hand glow
    row("EFA09", 6, C64, T, once(6, 3)),                            // smoke
    none("EFA10"), none("EFA11"),
    row("EFA12", 12, C128, TA4, custom(kEFA12), once(6, 2)).grownFrom(6),  // cloud disc; the shady cloud
    row("EFA13", 6, C128, T4, loop(6, 2)),                          // ring
    none("EFA14"),
    row("EFA15", 6, C64, T, once(6, 2)),                            // sweep spark
    row("EFA16", 6, C64, T, loop(6, 2)),                            // aura
    none("EFA17"),
    row("EFA18", 8, C64, EFF_TRANSLUCENT, loop(8, 2)),              // ribbon segments
    row("EFA19", 4, C64, EFF_TRANSLUCENT, loop(4)),                 // ribbon tip
    row("EFA20", 8, C128, T, once(8, 2)),                           // burst
    endRow(),
};

// ---- Nessa: song ---------------------------------------------------------------------

inline constexpr std::array<RowDef, 22> nessaDefs = {
    row("EFB01", 6, C64, T, loop(6, 2)),                            // note glow
    row("EFB02", 4, C64, T, loop(4, 3)),                            // note
    row("EFB03", 1, C64, T, loop(1)).placed(2006, 0, 96),           // ripple (also the wave's texture)
    row("EFB04", 6, C64, T, loop(6, 2)),                            // chime
    row("EFB05", 6, C64, T, loop(6, 2)),                            // sparkle
    row("EFB06", 8, C64, T, loop(8, 4)),                            // fairy dust
    none("EFB07"),
    row("EFB08", 6, C64, T, loop(6, 2)),                            // sparkles, light flash
    none("EFB09"), none("EFB10"), none("EFB11"), none("EFB12"), none("EFB13"),
    row("EFB14", 2, C128, T, loop(2, 4)),                           // key
    row("EFB15", 4, C256, T, loop(8, 3)).withFrames(8),             // the disc's ring of light, fairy dash
    row("EFB16", 4, C64, T, loop(4, 2)),                            // code
    row("EFB17", 4, C256, T, loop(4, 2)),                           // fairy
    row("EFB18", 10, C64, T, custom(kEFB18)),                       // trail
    row("EFB19", 10, C64, T, custom(kEFB19)).sharing(17),           // trail, its tail
    row("EFB20", 2, C128, T, loop(2, 2)),                           // noise
    none("EFB21"),
    endRow(),
};

// ---- Fenro: water ---------------------------------------------------------------------

inline constexpr std::array<RowDef, 29> fenroDefs = {
    row("EFC01", 6, C64, T, once(6, 4)),                            // water burst
    none("EFC02"),
    row("EFC03", 8, C128, T, once(8, 3)),                           // wall splash
    row("EFC04", 8, C64, T, loop(8)),                               // blades, bubble
    row("EFC05", 2, C256, T, loop(2, 3)),                           // the serpent's head segment
    row("EFC06", 6, C64, T, loop(6, 2)),                            // water mass
    none("EFC07"),
    none("EFC08"),  // named, and left empty: the head points take no sprite
    none("EFC09"), none("EFC10"), none("EFC11"),
    row("EFC12", 6, C128, T4, once(6, 4)),                          // rings and spray
    none("EFC13"),
    row("EFC14", 6, C64, T, once(6)),                               // spray
    row("EFC15", 2, C256, T, loop(2, 3)),                           // the serpent's body segments
    none("EFC16"), none("EFC17"), none("EFC18"), none("EFC19"), none("EFC20"), none("EFC21"),
    none("EFC22"), none("EFC23"),
    row("EFC24", 6, C64, T, once(6, 2)),                            // splash
    none("EFC25"),
    row("EFC26", 6, C128, T, once(6, 2)),                           // water burst, droplets
    none("EFC27"),
    row("EFC28", 6, C64, T, once(6, 2)),                            // mist
    endRow(),
};

// ---- Ylvane: flame -----------------------------------------------------------------------

inline constexpr std::array<RowDef, 10> ylvaneDefs = {
    // Hand flames; after them the flame chaser's own blaze, twice the size.
    row("EFD01", 16, C64, T, custom(kEFD01), once(8, 2)).grownFrom(8),
    row("EFD02", 8, C128, T, loop(8, 2)),                           // fire
    row("EFD03", 6, C128, T4, loop(6, 2)),                          // fire ring
    row("EFD04", 6, C64, T, loop(6, 2)),                            // embers
    row("EFD05", 6, C128, T, loop(6, 2)),                           // sparks, hit flame
    row("EFD06", 8, C64, T, loop(8, 2), once(8, 3)),                // heads
    row("EFD07", 6, C64, T, once(6, 2)),                            // sparks
    row("EFD08", 4, C128, T, loop(4, 2)),                           // centre
    row("EFD09", 4, C64, T, loop(4, 2)),                            // glow
    endRow(),
};

#define KS_BUILD(T) \
    inline constexpr auto T##Built = build<size_t(framesOf(T##Defs)), size_t(bytesOf(T##Defs))>(T##Defs)
KS_BUILD(common);
KS_BUILD(ravo);
KS_BUILD(solen);
KS_BUILD(dorak);
KS_BUILD(tamuron);
KS_BUILD(vorlash);
KS_BUILD(lirel);
KS_BUILD(ondrei);
KS_BUILD(zhal);
KS_BUILD(brond);
KS_BUILD(ikarumi);
KS_BUILD(nessa);
KS_BUILD(fenro);
KS_BUILD(ylvane);
#undef KS_BUILD

}  // namespace efftab
