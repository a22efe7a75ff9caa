// The stages' compiled-in data: the model and sprite lists of the background
// groups, and the texture-animation scripts of each stage.
//
// Each background scene's parts are numbered by the enums below; the lists name
// them, and the generator (content/StageContent) builds the scenes in this
// numbering, so the two always agree. Part geometry is in 1/32 of the arena's
// units around the group's root.
#pragma once

#include <cstdint>

#include "runtime/Texanim.h"
#include "stage/haikeiSub.h"

// ---- bg2.bin: stages 1, 3, 10 (sky citadel; the gates of the flight) -------------------
enum : int16_t {
    BG2_SKY = 1, BG2_CLOUDS, BG2_ISLAND, BG2_KEEP, BG2_SPIRE, BG2_RING, BG2_TOWERS, BG2_HALO, BG2_BEACON,
    BG2_BRIDGE,
    BG2_GATE_A, BG2_DOOR_A_L, BG2_DOOR_A_R,  // 11..13: the first gate (doors at z 0)
    BG2_GATE_B, BG2_DOOR_B_L, BG2_DOOR_B_R,  // 14..16: gate bodies of the flight sit at z 539
    BG2_GATE_C, BG2_DOOR_C_L,                // 17, 18
    BG2_LIGHT1, BG2_LIGHT2, BG2_LIGHT3,      // 19..21: the pulsing red lights (triangle 9 recoloured)
    BG2_DOOR_C_R, BG2_GATE_D, BG2_DOOR_D_L, BG2_DOOR_D_R,
    BG2_GATE_E, BG2_DOOR_E_L, BG2_DOOR_E_R,  // the launch gate
    BG2_LAUNCH_DECK, BG2_STAR_VEIL,          // the launch gate's surroundings
    BG2_PART_NUM = BG2_STAR_VEIL,
};

// ---- bg3.bin: stage 2 (volcanic forge) -----------------------------------------------
enum : int16_t {
    BG3_SKY = 1, BG3_LAVA, BG3_CRAGS, BG3_VOLCANO, BG3_FORGE, BG3_STACK1, BG3_STACK2, BG3_GANTRY, BG3_CHAIN,
    BG3_CRUCIBLE, BG3_MOLTEN, BG3_LAVAFALL, BG3_PILLARS, BG3_BRIDGE, BG3_EMBERS, BG3_FORGE_GLOW, BG3_PIPES,
    BG3_STATUES, BG3_RIDGE,
    BG3_PART_NUM = BG3_RIDGE,
};

// ---- bg5.bin: stage 4 (burning canyon run) ---------------------------------------------
enum : int16_t {
    BG5_SKY = 1, BG5_MESAS, BG5_GLOW, BG5_MOON, BG5_SMOKE, BG5_CLOUDS, BG5_RUINS, BG5_FAR_FLOOR,
    BG5_CLIFF_A, BG5_CLIFF_B, BG5_CLIFF_C, BG5_CLIFF_D, BG5_CLIFF_E, BG5_CLIFF_F, BG5_CLIFF_G, BG5_CLIFF_H,
    BG5_CLIFF_I, BG5_CLIFF_J, BG5_CLIFF_K,
    BG5_BOULDERS, BG5_HOODOOS, BG5_ARCH, BG5_WRECK, BG5_PYLONS, BG5_BURNING, BG5_CRYSTALS,
    BG5_PART_NUM = BG5_CRYSTALS,
};
// The lateral bend of each cliff style (part units): the segment's back end
// (z -306) lies this far to the side, its front end (z +306) on its axis.
constexpr int BG5_CLIFF_NUM = 11;
constexpr float BG5_SEGMENT_LENGTH = 612.0f;  // 19584 / 32
constexpr float BG5_FLOOR_Y = -255.0f;        // the canyon floor (the ground fires' height / 32)

// ---- bg6.bin: stage 5 (sky islands in the sun) -------------------------------------------
enum : int16_t {
    BG6_SKY = 1, BG6_CLOUD_FLOOR, BG6_MAIN_ISLE, BG6_TEMPLE, BG6_COLUMNS, BG6_STAIRS, BG6_WATERFALL, BG6_TREES,
    BG6_ARCH,
    BG6_ISLET1, BG6_ISLET2, BG6_ISLET3, BG6_ISLET4, BG6_ISLET5, BG6_ISLET6, BG6_ISLET7, BG6_ISLET8,
    BG6_ROCK1, BG6_ROCK2, BG6_ROCK3, BG6_ROCK4, BG6_OBELISK1, BG6_OBELISK2, BG6_OBELISK3, BG6_OBELISK4,
    BG6_FAR_ISLES, BG6_HIGH_CLOUDS, BG6_STATUE, BG6_BANNERS, BG6_POOL,
    BG6_PART_NUM = BG6_POOL,
};

// ---- bg7.bin: stage 6 (lantern towers at night) --------------------------------------------
enum : int16_t {
    BG7_SKY = 1, BG7_GROUND, BG7_TOWER1, BG7_TOWER2, BG7_TOWER3, BG7_TOWER4, BG7_TOWER5, BG7_TOWER6,
    BG7_TOWER7, BG7_TOWER8, BG7_TOWER9, BG7_TOWER10, BG7_TOWER11, BG7_TOWER12, BG7_BRIDGES, BG7_LANTERNS,
    BG7_WALL, BG7_GATEHOUSE, BG7_MOUNTAINS, BG7_RIVER, BG7_HOUSES, BG7_TREES, BG7_MOON_GLOW, BG7_BALLOONS,
    BG7_PAGODA, BG7_STAIRS, BG7_BELL, BG7_FLAGS, BG7_ROCKS,
    BG7_PART_NUM = BG7_ROCKS,
};

// ---- bg8.bin: stage 7 (the colossus ruins) ------------------------------------------------
enum : int16_t {
    BG8_SKY = 1, BG8_FLOOR, BG8_COLOSSUS_L, BG8_COLOSSUS_R, BG8_HEAD, BG8_COLONNADE, BG8_BROKEN, BG8_BRAZIERS,
    BG8_FLAMES, BG8_STEPS, BG8_ALTAR, BG8_OBELISKS, BG8_WALLS, BG8_ARCHES, BG8_VINES, BG8_DUNES, BG8_PYRAMID,
    BG8_SPHINX, BG8_RUBBLE, BG8_POOLS, BG8_BANNERS, BG8_STARS, BG8_MOON, BG8_DUST, BG8_TORCHES, BG8_RELIEFS,
    BG8_GATE, BG8_STATUES, BG8_CANOPY,
    BG8_PART_NUM = BG8_CANOPY,
};

// ---- bg9.bin: stage 8 (crystal world and its great wheel) --------------------------------------
enum : int16_t {
    BG9_SKY = 1, BG9_GROUND, BG9_WHEEL, BG9_WHEEL_STAND, BG9_CRYSTALS1, BG9_CRYSTALS2, BG9_CRYSTALS3,
    BG9_CRYSTALS4, BG9_CRYSTALS5, BG9_CRYSTALS6, BG9_SPIRES, BG9_FLOATERS, BG9_MOONS, BG9_ARCHES, BG9_POOL,
    BG9_GLOW, BG9_RINGS, BG9_ROOTS, BG9_SHARDS, BG9_MONOLITH, BG9_MIST, BG9_BRIDGE, BG9_DOME, BG9_PETALS,
    BG9_CLIFFS, BG9_GEMS, BG9_AURORA, BG9_WHEEL_GEMS, BG9_STARS,
    BG9_PART_NUM = BG9_STARS,
};

// ---- bg10.bin: stage 9 (the great fan of the works) -----------------------------------------
enum : int16_t {
    BG10_SKY = 1, BG10_GROUND, BG10_FAN_TOWER, BG10_FAN_HEAD, BG10_FAN_BLADES, BG10_FACTORY1, BG10_FACTORY2,
    BG10_FACTORY3, BG10_CHIMNEYS, BG10_TANKS, BG10_PIPES, BG10_CRANE, BG10_CATWALKS, BG10_GLOW, BG10_SMOKE,
    BG10_LAMPS, BG10_SILOS, BG10_RAILS, BG10_CONTAINERS, BG10_FURNACE, BG10_HAZE, BG10_FAR_WORKS, BG10_GRATE,
    BG10_SIGNS, BG10_CABLES,
    BG10_PART_NUM = BG10_CABLES,
};

// ---- bg12.bin: stage 11 (snow shrine under the moon) --------------------------------------------
enum : int16_t {
    BG12_SKY = 1, BG12_AURORA, BG12_TERRACE, BG12_MOUNTAINS, BG12_PEAKS, BG12_SHRINE, BG12_TORII1, BG12_TORII2,
    BG12_TORII3, BG12_LANTERNS, BG12_LANTERN_GLOW, BG12_PINES1, BG12_PINES2, BG12_PINES3, BG12_STEPS,
    BG12_BELL_TOWER, BG12_ROCKS, BG12_FROZEN_LAKE, BG12_SNOW_DRIFTS, BG12_PAGODA, BG12_BRIDGE, BG12_FENCE,
    BG12_CLOUDS, BG12_ICICLES, BG12_STATUES, BG12_FAR_PINES, BG12_CAIRNS, BG12_MIST, BG12_FALLS,
    BG12_PART_NUM = BG12_FALLS,
};

// ---- bg13.bin: stage 12 (the city at night and its traffic) ---------------------------------------
enum : int16_t {
    BG13_SKY = 1, BG13_GROUND, BG13_ROADS, BG13_TOWER1, BG13_TOWER2, BG13_TOWER3, BG13_TOWER4, BG13_TOWER5,
    BG13_TOWER6, BG13_TOWER7, BG13_TOWER8, BG13_NEON, BG13_BILLBOARD, BG13_LAMPS, BG13_SKYLINE, BG13_BRIDGE,
    BG13_RIVER, BG13_ANTENNAS, BG13_BEACONS, BG13_PLAZA, BG13_HALO, BG13_BLOCKS,
    BG13_CAR_A, BG13_CAR_B, BG13_CAR_C, BG13_CAR_LIGHTS_A, BG13_CAR_LIGHTS_B, BG13_CAR_LIGHTS_C,
    BG13_PART_NUM = BG13_CAR_LIGHTS_C,
};
constexpr float BG13_ROAD_Y = -150.0f;  // the cars' height (-4800 / 32)

// ---- bg14.bin: stage 13 (the ship on the stormy sea) -----------------------------------------
enum : int16_t {
    BG14_SKY = 1, BG14_SEA, BG14_HULL, BG14_DECK, BG14_BRIDGE, BG14_CRANE1, BG14_RADAR, BG14_CRANE2,
    BG14_FUNNEL, BG14_SHIP_LIGHTS, BG14_LIGHTHOUSE, BG14_BEAM, BG14_ROCKS, BG14_BUOYS, BG14_CRESTS,
    BG14_STORM_GLOW, BG14_FAR_SHIP, BG14_CLIFFS, BG14_SPRAY, BG14_MASTS,
    BG14_CLOUD_A, BG14_CLOUD_A_LOW, BG14_CLOUD_B, BG14_CLOUD_B_LOW, BG14_CLOUD_C, BG14_CLOUD_C_LOW,
    BG14_PART_NUM = BG14_CLOUD_C_LOW,
};
constexpr float BG14_SEA_Y = -300.0f;  // the splashes' height / 32
// Textures the stage overwrites at its start (0x7fa, 0x7fb) with frames of its
// multi-texture file (0x81f, 0x80e).
constexpr int BG14_TEXTURE_NUM = 43;

// ---- bg15.bin: stage 14 (the rift) -------------------------------------------------------
enum : int16_t {
    BG15_SKY = 1, BG15_PLATFORM, BG15_MONOLITHS, BG15_RING, BG15_SHARDS, BG15_STAIRS, BG15_PRISMS, BG15_VORTEX,
    BG15_ARCS, BG15_FLOATERS, BG15_PILLARS, BG15_GRID, BG15_ORB, BG15_HALO,
    BG15_PART_NUM = BG15_HALO,
};

// ---- bg16.bin: stage 15 (the sunken city) ------------------------------------------------------
enum : int16_t {
    BG16_SKY = 1, BG16_SEABED, BG16_TEMPLE, BG16_DOME, BG16_COLUMNS, BG16_ARCHES, BG16_KELP1, BG16_KELP2,
    BG16_KELP3, BG16_CORAL1, BG16_CORAL2, BG16_SHAFTS, BG16_STATUE, BG16_WRECK, BG16_ROCKS, BG16_BUBBLES,
    BG16_TOWERS, BG16_STAIRS, BG16_WALLS, BG16_FISH, BG16_RAYS, BG16_SHELLS, BG16_ANCHOR, BG16_AMPHORAE,
    BG16_TRENCH, BG16_GLOW, BG16_VENTS, BG16_ROOTS, BG16_FAR_RUINS,
    BG16_PART_NUM = BG16_FAR_RUINS,
};

// ---- the model lists ------------------------------------------------------------------------

namespace haikeirow {

inline constexpr int16_t N = 2;          // an undrawn node with its own matrix
inline constexpr int16_t H = 8;          // taken, not drawn until linked
inline constexpr int16_t O = 0x220;      // opaque background part, unlit (its colours are painted)
inline constexpr int16_t T = 0x240;      // translucent background part, unlit
inline constexpr int16_t F = 0x2240;     // translucent, sorted by its farthest corner

constexpr HAIKEI_MODEL R(int16_t part, int16_t flags, int16_t parent) { return {part, flags, parent, 1, 1, 1, 0}; }
// A row hidden in the close fight view 3 (tall pieces near the arena).
constexpr HAIKEI_MODEL R3(int16_t part, int16_t flags, int16_t parent) { return {part, flags, parent, 1, 0, 1, 0}; }
inline constexpr HAIKEI_MODEL ROOT = {0, N, -1, 1, 1, 1, 0};
inline constexpr HAIKEI_MODEL END = {-1, 0, -1, 0, 0, 0, 0};

}  // namespace haikeirow

namespace haikeirow {

// ---- bg2: the citadel (arrival) and the gates -----------------------------------------------

inline constexpr HAIKEI_MODEL bg2ModelData[18] = {
    ROOT,
    R(0, N, 0),  // 1: the turning ring's node
    R(BG2_SKY, O, 0),       R(BG2_CLOUDS, O, 0),  R(BG2_ISLAND, O, 0), R(BG2_KEEP, O, 0),
    R(BG2_SPIRE, O, 0),     R(BG2_RING, O, 1),    R(BG2_TOWERS, O, 0), R(BG2_HALO, T, 0),
    R(BG2_LIGHT1, O, 1),    R(BG2_LIGHT2, O, 1),  R(BG2_LIGHT3, O, 1),
    R(0, N, 0),  // 13: the beacon's spinning node
    R(BG2_BEACON, O, 13),
    R(0, N, 0),  // 15: the dock's node
    R(BG2_BRIDGE, H, 15),  // 16: the landing bridge, shown on arrival
    END,
};

// Gate lists: 1 the gate body, 2 and 3 the nodes the door halves slide on, 4 and
// 5 the door halves (4 rests open on the +x side, the picture's left, 5 on the
// -x side; the flight slides them in to close the gate and out again).
#define KS_GATE(body, left, right) \
    { ROOT, R(body, O, 0), R(0, N, 0), R(0, N, 0), R(left, O, 2), R(right, O, 3), END }
inline constexpr HAIKEI_MODEL bg2AModelData[7] = KS_GATE(BG2_GATE_A, BG2_DOOR_A_L, BG2_DOOR_A_R);
inline constexpr HAIKEI_MODEL bg2BModelData[7] = KS_GATE(BG2_GATE_B, BG2_DOOR_B_L, BG2_DOOR_B_R);
inline constexpr HAIKEI_MODEL bg2CModelData[7] = KS_GATE(BG2_GATE_C, BG2_DOOR_C_L, BG2_DOOR_C_R);
inline constexpr HAIKEI_MODEL bg2DModelData[7] = KS_GATE(BG2_GATE_D, BG2_DOOR_D_L, BG2_DOOR_D_R);
#undef KS_GATE
// The launch gate: also the launch deck and the star veil round the arena,
// hung on node 6.
inline constexpr HAIKEI_MODEL bg2EModelData[10] = {
    ROOT, R(BG2_GATE_E, O, 0), R(0, N, 0), R(0, N, 0), R(BG2_DOOR_E_L, O, 2), R(BG2_DOOR_E_R, O, 3),
    R(0, N, 0), R(BG2_LAUNCH_DECK, O, 6), R(BG2_STAR_VEIL, O, 6), END,
};


// ---- bg3: the forge --------------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg3ModelData[22] = {
    ROOT,
    R(0, N, 0),  // 1: the swinging crucible's pivot
    R(BG3_SKY, O, 0),      R(BG3_LAVA, O, 0),       R(BG3_CRAGS, O, 0),    R(BG3_VOLCANO, O, 0),
    R(BG3_FORGE, O, 0),    R(BG3_STACK1, O, 0),     R(BG3_STACK2, O, 0),   R(BG3_GANTRY, O, 0),
    R(BG3_CHAIN, O, 1),    R(BG3_CRUCIBLE, O, 1),   R(BG3_MOLTEN, T, 1),   R(BG3_LAVAFALL, T, 0),
    R3(BG3_PILLARS, O, 0), R(BG3_BRIDGE, O, 0),     R(BG3_EMBERS, F, 0),   R(BG3_FORGE_GLOW, T, 0),
    R(BG3_PIPES, O, 0),    R(BG3_STATUES, O, 0),    R(BG3_RIDGE, O, 0),
    END,
};

// ---- bg5: the canyon --------------------------------------------------------------------------

// A segment's canyon follows the track the stage flies (a quadratic B-spline
// through the segments' axes): from its back end, half-way to the segment behind
// (`bg5CliffShift`, the lateral offset of this segment from that one), through
// its own axis, to half-way to the segment ahead (`bg5CliffNext`, the offset of
// the next segment). The styles that are followed by two different offsets in
// the track's loop (C, I, J) take their mean, so their canyon meets the next
// segment's a little aside.
inline constexpr float bg5CliffShift[BG5_CLIFF_NUM] = {
    0.0f,     // A
    0.0f,     // B
    -81.6f,   // C
    -163.2f,  // D
    -244.8f,  // E
    -244.8f,  // F
    -489.6f,  // G
    -489.6f,  // H
    244.8f,   // I
    489.6f,   // J
    489.6f,   // K
};
inline constexpr float bg5CliffNext[BG5_CLIFF_NUM] = {
    0.0f,     // A: A
    -81.6f,   // B: C
    -326.4f,  // C: G or D
    -244.8f,  // D: F or E
    -81.6f,   // E: C
    -163.2f,  // F: D
    -489.6f,  // G: H
    244.8f,   // H: I
    244.8f,   // I: J or A
    367.2f,   // J: K or I
    489.6f,   // K: J
};

inline constexpr HAIKEI_MODEL bg5ModelData[10] = {
    ROOT,
    R(BG5_SKY, O, 0),   R(BG5_MESAS, O, 0),  R(BG5_GLOW, T, 0), R(BG5_MOON, O, 0),
    R(BG5_SMOKE, F, 0), R(BG5_CLOUDS, T, 0), R(BG5_RUINS, O, 0), R(BG5_FAR_FLOOR, O, 0),
    END,
};
#define KS_CLIFF(cliff, a, b, c) \
    { ROOT, R(cliff, O, 0), R(a, O, 0), R(b, O, 0), c, END }
inline constexpr HAIKEI_MODEL bg5AModelData[6] = KS_CLIFF(BG5_CLIFF_A, BG5_BOULDERS, BG5_PYLONS, R(0, N, 0));
inline constexpr HAIKEI_MODEL bg5BModelData[6] = KS_CLIFF(BG5_CLIFF_B, BG5_HOODOOS, BG5_BURNING, R(BG5_CRYSTALS, O, 0));
inline constexpr HAIKEI_MODEL bg5CModelData[6] = KS_CLIFF(BG5_CLIFF_C, BG5_BOULDERS, BG5_WRECK, R(0, N, 0));
inline constexpr HAIKEI_MODEL bg5DModelData[6] = KS_CLIFF(BG5_CLIFF_D, BG5_HOODOOS, BG5_PYLONS, R(BG5_BURNING, O, 0));
inline constexpr HAIKEI_MODEL bg5EModelData[6] = KS_CLIFF(BG5_CLIFF_E, BG5_ARCH, BG5_BOULDERS, R(0, N, 0));
inline constexpr HAIKEI_MODEL bg5FModelData[6] = KS_CLIFF(BG5_CLIFF_F, BG5_CRYSTALS, BG5_HOODOOS, R(0, N, 0));
inline constexpr HAIKEI_MODEL bg5GModelData[6] = KS_CLIFF(BG5_CLIFF_G, BG5_WRECK, BG5_BURNING, R(BG5_BOULDERS, O, 0));
inline constexpr HAIKEI_MODEL bg5HModelData[6] = KS_CLIFF(BG5_CLIFF_H, BG5_PYLONS, BG5_HOODOOS, R(0, N, 0));
inline constexpr HAIKEI_MODEL bg5IModelData[6] = KS_CLIFF(BG5_CLIFF_I, BG5_BOULDERS, BG5_ARCH, R(0, N, 0));
inline constexpr HAIKEI_MODEL bg5JModelData[6] = KS_CLIFF(BG5_CLIFF_J, BG5_BURNING, BG5_CRYSTALS, R(0, N, 0));
inline constexpr HAIKEI_MODEL bg5KModelData[6] = KS_CLIFF(BG5_CLIFF_K, BG5_HOODOOS, BG5_WRECK, R(BG5_PYLONS, O, 0));
#undef KS_CLIFF
// Every part of the canyon under one root (a developer list; no stage uses it).
inline constexpr HAIKEI_MODEL bg5TESTModelData[31] = {
    ROOT,
    R(1, O, 0),  R(2, O, 0),  R(3, T, 0),  R(4, O, 0),  R(5, F, 0),  R(6, T, 0),  R(7, O, 0),  R(8, O, 0),
    R(9, O, 0),  R(10, O, 0), R(11, O, 0), R(12, O, 0), R(13, O, 0), R(14, O, 0), R(15, O, 0), R(16, O, 0),
    R(17, O, 0), R(18, O, 0), R(19, O, 0), R(20, O, 0), R(21, O, 0), R(22, O, 0), R(23, O, 0), R(24, O, 0),
    R(25, O, 0), R(26, O, 0), R(0, N, 0),  R(0, N, 0),  R(0, N, 0),
    END,
};

// ---- bg6: the sky islands ---------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg6ModelData[34] = {
    ROOT,
    R(0, N, 0),  // 1: the inner ring of islets (turns)
    R(0, N, 0),  // 2: the outer ring of rocks and obelisks (turns faster)
    R(BG6_SKY, O, 0),       R(BG6_CLOUD_FLOOR, O, 0), R(BG6_MAIN_ISLE, O, 0), R(BG6_TEMPLE, O, 0),
    R(BG6_COLUMNS, O, 0),   R(BG6_STAIRS, O, 0),      R(BG6_WATERFALL, T, 0), R(BG6_TREES, O, 0),
    R(BG6_ARCH, O, 0),
    R(BG6_ISLET1, O, 1),    R(BG6_ISLET2, O, 1),      R(BG6_ISLET3, O, 1),    R(BG6_ISLET4, O, 1),
    R(BG6_ISLET5, O, 1),    R(BG6_ISLET6, O, 1),      R(BG6_ISLET7, O, 1),    R(BG6_ISLET8, O, 1),
    R(BG6_ROCK1, O, 2),     R(BG6_ROCK2, O, 2),       R(BG6_ROCK3, O, 2),     R(BG6_ROCK4, O, 2),
    R(BG6_OBELISK1, O, 2),  R(BG6_OBELISK2, O, 2),    R(BG6_OBELISK3, O, 2),  R(BG6_OBELISK4, O, 2),
    R(BG6_FAR_ISLES, O, 0), R(BG6_HIGH_CLOUDS, F, 0), R(BG6_STATUE, O, 0),    R(BG6_BANNERS, O, 0),
    R(BG6_POOL, T, 0),
    END,
};

// ---- bg7: the lantern towers ------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg7ModelData[32] = {
    ROOT,
    R(BG7_SKY, O, 0),       R(BG7_GROUND, O, 0),    R(BG7_TOWER1, O, 0),    R(BG7_TOWER2, O, 0),
    R(BG7_TOWER3, O, 0),    R(BG7_TOWER4, O, 0),    R(BG7_TOWER5, O, 0),    R(BG7_TOWER6, O, 0),
    R(BG7_TOWER7, O, 0),    R(BG7_TOWER8, O, 0),    R(BG7_TOWER9, O, 0),    R(BG7_TOWER10, O, 0),
    R(BG7_TOWER11, O, 0),   R(BG7_TOWER12, O, 0),   R(BG7_BRIDGES, O, 0),   R(BG7_LANTERNS, T, 0),
    R(BG7_WALL, O, 0),      R(BG7_GATEHOUSE, O, 0), R(BG7_MOUNTAINS, O, 0), R(BG7_RIVER, O, 0),
    R(BG7_HOUSES, O, 0),    R(BG7_TREES, O, 0),     R(BG7_MOON_GLOW, T, 0), R(BG7_BALLOONS, O, 0),
    R(BG7_PAGODA, O, 0),    R(BG7_STAIRS, O, 0),    R(BG7_BELL, O, 0),      R(BG7_FLAGS, O, 0),
    R(BG7_ROCKS, O, 0),     R(0, N, 0),
    END,
};

// ---- bg8: the colossus ruins -------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg8ModelData[32] = {
    ROOT,
    R(BG8_SKY, O, 0),       R(BG8_FLOOR, O, 0),   R(BG8_COLOSSUS_L, O, 0), R(BG8_COLOSSUS_R, O, 0),
    R(BG8_HEAD, O, 0),      R(BG8_COLONNADE, O, 0), R(BG8_BROKEN, O, 0),   R(BG8_BRAZIERS, O, 0),
    R(BG8_FLAMES, T, 0),    R(BG8_STEPS, O, 0),   R(BG8_ALTAR, O, 0),      R(BG8_OBELISKS, O, 0),
    R(BG8_WALLS, O, 0),     R(BG8_ARCHES, O, 0),  R(BG8_VINES, O, 0),      R(BG8_DUNES, O, 0),
    R(BG8_PYRAMID, O, 0),   R(BG8_SPHINX, O, 0),  R(BG8_RUBBLE, O, 0),     R(BG8_POOLS, T, 0),
    R(BG8_BANNERS, O, 0),   R(BG8_STARS, O, 0),   R(BG8_MOON, O, 0),       R(BG8_DUST, F, 0),
    R(BG8_TORCHES, O, 0),   R(BG8_RELIEFS, O, 0), R(BG8_GATE, O, 0),       R(BG8_STATUES, O, 0),
    R(BG8_CANOPY, O, 0),    R(0, N, 0),
    END,
};

// ---- bg9: the crystal world -------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg9ModelData[33] = {
    ROOT,
    R(0, N, 0),  // 1: the great wheel's place
    R(0, N, 1),  // 2: the wheel, turning about x
    R(BG9_SKY, O, 0),        R(BG9_GROUND, O, 0),     R(BG9_WHEEL, O, 2),      R(BG9_WHEEL_STAND, O, 1),
    R(BG9_CRYSTALS1, O, 0),  R(BG9_CRYSTALS2, O, 0),  R(BG9_CRYSTALS3, O, 0),  R(BG9_CRYSTALS4, O, 0),
    R(BG9_CRYSTALS5, O, 0),  R(BG9_CRYSTALS6, O, 0),  R(BG9_SPIRES, O, 0),     R(BG9_FLOATERS, O, 0),
    R(BG9_MOONS, O, 0),      R(BG9_ARCHES, O, 0),     R(BG9_POOL, T, 0),       R(BG9_GLOW, T, 0),
    R(BG9_RINGS, O, 0),      R(BG9_ROOTS, O, 0),      R(BG9_SHARDS, O, 0),     R(BG9_MONOLITH, O, 0),
    R(BG9_MIST, F, 0),       R(BG9_BRIDGE, O, 0),     R(BG9_DOME, O, 0),       R(BG9_PETALS, O, 0),
    R(BG9_CLIFFS, O, 0),     R(BG9_GEMS, O, 0),       R(BG9_AURORA, T, 0),     R(BG9_WHEEL_GEMS, O, 2),
    R(BG9_STARS, O, 0),
    END,
};

// ---- bg10: the works and the great fan ---------------------------------------------------------

inline constexpr HAIKEI_MODEL bg10ModelData[30] = {
    ROOT,
    R(0, N, 0),  // 1: the fan's place
    R(0, N, 1),  // 2: the fan's head, yawing slowly
    R(0, N, 2),  // 3: the blades, spinning about x
    R(BG10_SKY, O, 0),       R(BG10_GROUND, O, 0),    R(BG10_FAN_TOWER, O, 1), R(BG10_FAN_HEAD, O, 2),
    R(BG10_FAN_BLADES, O, 3), R(BG10_FACTORY1, O, 0), R(BG10_FACTORY2, O, 0), R(BG10_FACTORY3, O, 0),
    R(BG10_CHIMNEYS, O, 0),  R(BG10_TANKS, O, 0),     R(BG10_PIPES, O, 0),     R(BG10_CRANE, O, 0),
    R(BG10_CATWALKS, O, 0),  R(BG10_GLOW, T, 0),      R(BG10_SMOKE, F, 0),     R(BG10_LAMPS, O, 0),
    R(BG10_SILOS, O, 0),     R(BG10_RAILS, O, 0),     R(BG10_CONTAINERS, O, 0), R(BG10_FURNACE, O, 0),
    R(BG10_HAZE, T, 0),      R(BG10_FAR_WORKS, O, 0), R(BG10_GRATE, O, 0),     R(BG10_SIGNS, O, 0),
    R(BG10_CABLES, O, 0),
    END,
};

// ---- bg12: the snow shrine --------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg12ModelData[34] = {
    ROOT,
    R(0, N, 0),  // 1: the terrace's place
    R(0, N, 0),  // 2: the sky, turning slowly
    R(BG12_SKY, O, 2),        R(BG12_AURORA, T, 2),     R(BG12_TERRACE, O, 1),    R(BG12_MOUNTAINS, O, 0),
    R(BG12_PEAKS, O, 0),      R(BG12_SHRINE, O, 1),     R(BG12_TORII1, O, 1),     R(BG12_TORII2, O, 1),
    R(BG12_TORII3, O, 1),     R(BG12_LANTERNS, O, 1),   R(BG12_LANTERN_GLOW, T, 1), R(BG12_PINES1, O, 1),
    R(BG12_PINES2, O, 1),     R(BG12_PINES3, O, 1),     R(BG12_STEPS, O, 1),      R(BG12_BELL_TOWER, O, 1),
    R(BG12_ROCKS, O, 1),      R(BG12_FROZEN_LAKE, O, 0), R(BG12_SNOW_DRIFTS, O, 1), R(BG12_PAGODA, O, 0),
    R(BG12_BRIDGE, O, 1),     R(BG12_FENCE, O, 1),      R(BG12_CLOUDS, F, 0),     R(BG12_ICICLES, O, 1),
    R(BG12_STATUES, O, 1),    R(BG12_FAR_PINES, O, 0),  R(BG12_CAIRNS, O, 1),     R(BG12_MIST, F, 0),
    R(BG12_FALLS, T, 0),      R(0, N, 0),
    END,
};

// ---- bg13: the city at night -------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg13ModelData[26] = {
    ROOT,
    R(BG13_SKY, O, 0),     R(BG13_GROUND, O, 0),    R(BG13_ROADS, O, 0),    R(BG13_TOWER1, O, 0),
    R(BG13_TOWER2, O, 0),  R(BG13_TOWER3, O, 0),    R(BG13_TOWER4, O, 0),   R(BG13_TOWER5, O, 0),
    R(BG13_TOWER6, O, 0),  R(BG13_TOWER7, O, 0),    R(BG13_TOWER8, O, 0),   R(BG13_NEON, O, 0),
    R(BG13_BILLBOARD, O, 0), R(BG13_LAMPS, O, 0),   R(BG13_SKYLINE, O, 0),  R(BG13_BRIDGE, O, 0),
    R(BG13_RIVER, O, 0),   R(BG13_ANTENNAS, O, 0),  R(BG13_BEACONS, O, 0),  R(BG13_PLAZA, O, 0),
    R(BG13_HALO, F, 0),    R(BG13_BLOCKS, O, 0),    R(0, N, 0),             R(0, N, 0),
    END,
};
// Cars: the body, and its lamps (the beams are drawn by the car's routine).
inline constexpr HAIKEI_MODEL bg13AModelData[4] = {ROOT, R(BG13_CAR_A, O, 0), R(BG13_CAR_LIGHTS_A, T, 0), END};
inline constexpr HAIKEI_MODEL bg13BModelData[4] = {ROOT, R(BG13_CAR_B, O, 0), R(BG13_CAR_LIGHTS_B, T, 0), END};
inline constexpr HAIKEI_MODEL bg13CModelData[4] = {ROOT, R(BG13_CAR_C, O, 0), R(BG13_CAR_LIGHTS_C, T, 0), END};

// ---- bg14: the ship on the stormy sea ------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg14ModelData[25] = {
    ROOT,
    R(0, N, 0),  // 1..3: the ship's three twitching parts
    R(0, N, 0),
    R(0, N, 0),
    R(BG14_SKY, O, 0),        R(BG14_SEA, O, 0),        R(BG14_HULL, O, 0),      R(BG14_DECK, O, 0),
    R(BG14_BRIDGE, O, 0),     R(BG14_CRANE1, O, 1),     R(BG14_RADAR, O, 2),     R(BG14_CRANE2, O, 3),
    R(BG14_FUNNEL, O, 0),     R(BG14_SHIP_LIGHTS, T, 0), R(BG14_LIGHTHOUSE, O, 0), R(BG14_BEAM, F, 0),
    R(BG14_ROCKS, O, 0),      R(BG14_BUOYS, O, 0),      R(BG14_CRESTS, T, 0),    R(BG14_STORM_GLOW, T, 0),
    R(BG14_FAR_SHIP, O, 0),   R(BG14_CLIFFS, O, 0),     R(BG14_MASTS, O, 0),      R(BG14_SPRAY, T, 0),
    END,
};
// Clouds: the bank, and a low part hidden in the fight views 2 and 3.
inline constexpr HAIKEI_MODEL bg14AModelData[4] = {ROOT, R(BG14_CLOUD_A, F, 0), {BG14_CLOUD_A_LOW, F, 0, 0, 0, 1, 0}, END};
inline constexpr HAIKEI_MODEL bg14BModelData[4] = {ROOT, R(BG14_CLOUD_B, F, 0), {BG14_CLOUD_B_LOW, F, 0, 0, 0, 1, 0}, END};
inline constexpr HAIKEI_MODEL bg14CModelData[4] = {ROOT, R(BG14_CLOUD_C, F, 0), {BG14_CLOUD_C_LOW, F, 0, 0, 0, 1, 0}, END};

// ---- bg15: the rift -------------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg15ModelData[16] = {
    ROOT,
    R(0, N, 0),  // 1: the turning ring of monoliths
    R(BG15_SKY, O, 0),   R(BG15_PLATFORM, O, 0), R(BG15_MONOLITHS, O, 1), R(BG15_RING, O, 1),
    R(BG15_SHARDS, O, 0), R(BG15_STAIRS, O, 0),  R(BG15_PRISMS, O, 1),    R(BG15_VORTEX, T, 0),
    R(BG15_ARCS, T, 0),  R(BG15_FLOATERS, O, 0), R(BG15_PILLARS, O, 0),   R(BG15_HALO, T, 0),
    R(BG15_ORB, O, 0),   // 14: the mirror orb, drawn environment-mapped by the stage's routine
    END,
};

// ---- bg16: the sunken city ----------------------------------------------------------------------

inline constexpr HAIKEI_MODEL bg16ModelData[32] = {
    ROOT,
    R(BG16_SKY, O, 0),     R(BG16_SEABED, O, 0),  R(BG16_TEMPLE, O, 0),  R(BG16_DOME, O, 0),
    R(BG16_COLUMNS, O, 0), R(BG16_ARCHES, O, 0),  R(BG16_KELP1, O, 0),   R(BG16_KELP2, O, 0),
    R(BG16_KELP3, O, 0),   R(BG16_CORAL1, O, 0),  R(BG16_CORAL2, O, 0),  R(BG16_SHAFTS, F, 0),
    R(BG16_STATUE, O, 0),  R(BG16_WRECK, O, 0),   R(BG16_ROCKS, O, 0),   R(BG16_BUBBLES, T, 0),
    R(BG16_TOWERS, O, 0),  R(BG16_STAIRS, O, 0),  R(BG16_WALLS, O, 0),   R(BG16_FISH, O, 0),
    R(BG16_RAYS, O, 0),    R(BG16_SHELLS, O, 0),  R(BG16_ANCHOR, O, 0),  R(BG16_AMPHORAE, O, 0),
    R(BG16_TRENCH, O, 0),  R(BG16_GLOW, T, 0),    R(BG16_VENTS, O, 0),   R(BG16_ROOTS, O, 0),
    R(BG16_FAR_RUINS, O, 0), R(0, N, 0),
    END,
};

inline constexpr const HAIKEI_MODEL* gakeModelTable[33] = {
    bg5KModelData, bg5JModelData, bg5IModelData, bg5AModelData, bg5BModelData, bg5CModelData, bg5DModelData,
    bg5FModelData, bg5DModelData, bg5EModelData, bg5CModelData, bg5GModelData, bg5HModelData, bg5IModelData,
    bg5JModelData, bg5KModelData, bg5JModelData, bg5IModelData, bg5AModelData, bg5BModelData, bg5CModelData,
    bg5DModelData, bg5FModelData, bg5DModelData, bg5EModelData, bg5CModelData, bg5GModelData, bg5HModelData,
    bg5IModelData, bg5JModelData, bg5KModelData, bg5JModelData, bg5IModelData,
};
inline constexpr const HAIKEI_MODEL* carModelTable[8] = {bg13AModelData, bg13BModelData, bg13CModelData, bg13AModelData,
                                              bg13BModelData, bg13CModelData, bg13AModelData, bg13BModelData};
inline constexpr const HAIKEI_MODEL* cloudModelTable[6] = {bg14CModelData, bg14BModelData, bg14AModelData,
                                                bg14CModelData, bg14BModelData, bg14AModelData};

}  // namespace haikeirow

using haikeirow::bg2ModelData;
using haikeirow::bg2AModelData;
using haikeirow::bg2BModelData;
using haikeirow::bg2CModelData;
using haikeirow::bg2DModelData;
using haikeirow::bg2EModelData;
using haikeirow::bg3ModelData;
using haikeirow::bg5CliffShift;
using haikeirow::bg5CliffNext;
using haikeirow::bg5ModelData;
using haikeirow::bg5AModelData;
using haikeirow::bg5BModelData;
using haikeirow::bg5CModelData;
using haikeirow::bg5DModelData;
using haikeirow::bg5EModelData;
using haikeirow::bg5FModelData;
using haikeirow::bg5GModelData;
using haikeirow::bg5HModelData;
using haikeirow::bg5IModelData;
using haikeirow::bg5JModelData;
using haikeirow::bg5KModelData;
using haikeirow::bg5TESTModelData;
using haikeirow::bg6ModelData;
using haikeirow::bg7ModelData;
using haikeirow::bg8ModelData;
using haikeirow::bg9ModelData;
using haikeirow::bg10ModelData;
using haikeirow::bg12ModelData;
using haikeirow::bg13ModelData;
using haikeirow::bg13AModelData;
using haikeirow::bg13BModelData;
using haikeirow::bg13CModelData;
using haikeirow::bg14ModelData;
using haikeirow::bg14AModelData;
using haikeirow::bg14BModelData;
using haikeirow::bg14CModelData;
using haikeirow::bg15ModelData;
using haikeirow::bg16ModelData;
using haikeirow::gakeModelTable;
using haikeirow::carModelTable;
using haikeirow::cloudModelTable;

// The sprite lists (the empty ones hold only their end row).
extern const HAIKEI_EFFECT bg2EffectData[2];
extern const HAIKEI_EFFECT bg2AEffectData[1];
extern const HAIKEI_EFFECT bg3EffectData[2];
extern const HAIKEI_EFFECT bg5EffectData[1];
extern const HAIKEI_EFFECT bg6EffectData[2];
extern const HAIKEI_EFFECT bg7EffectData[1];
extern const HAIKEI_EFFECT bg8EffectData[1];
extern const HAIKEI_EFFECT bg9EffectData[1];
extern const HAIKEI_EFFECT bg10EffectData[1];
extern const HAIKEI_EFFECT bg12EffectData[2];
extern const HAIKEI_EFFECT bg13EffectData[2];
extern const HAIKEI_EFFECT bg14EffectData[1];
extern const HAIKEI_EFFECT bg15EffectData[1];
extern const HAIKEI_EFFECT bg16EffectData[1];

// Rows of a model list before its end row.
constexpr int haikeiModelCount(const HAIKEI_MODEL* list) {
    int n = 0;
    while (list && list[n].part >= 0) ++n;
    return n;
}

// A scene and its lists, for the generator and the tests.
struct HAIKEI_SCENE {
    const char* file;                   // "bg2.bin" ...
    int partNum;                        // parts the scene holds at least
    const HAIKEI_MODEL* const* lists;   // null-terminated
    const char* texAnimFile;            // null when no stage animates its textures
    const TEX_ANIM_SCRIPT* const* scripts;  // null-terminated, or null
};

// ---- texture animation ----------------------------------------------------------------------
// The scripts of each stage's list (stageTexAnimTable, stage/Haikei.h); frames
// count from 2001, the first frame of the stage's multi-texture file.

namespace haikeiscript {

// A script of `frames` frames (first frame `first`) shown `hold` passes each,
// looping; its target is scene texture 2000 + target.
template <int Frames>
struct Loop {
    TEX_ANIM_SCRIPT rec[Frames + 3];
    constexpr Loop(int target, int first, int hold) : rec{} {
        rec[0] = texAnimHeader(int16_t(2000 + target));
        rec[1] = texAnimMark();
        for (int f = 0; f < Frames; ++f) rec[2 + f] = texAnimFrame(int16_t(first + f), hold);
        rec[Frames + 2] = texAnimJump();
    }
};

// A script that plays its frames forth and back.
template <int Frames>
struct PingPong {
    TEX_ANIM_SCRIPT rec[2 * Frames + 1];
    constexpr PingPong(int target, int first, int hold) : rec{} {
        rec[0] = texAnimHeader(int16_t(2000 + target));
        int n = 1;
        for (int f = 0; f < Frames; ++f) rec[n++] = texAnimFrame(int16_t(first + f), hold);
        for (int f = Frames - 2; f >= 1; --f) rec[n++] = texAnimFrame(int16_t(first + f), hold);
        rec[n] = texAnimJump();
    }
};

// bg2tx.bin: the aurora, the ring's running lights, the halo and the cloud sheen.
inline constexpr Loop<8> st2a(1, 2001, 6);
inline constexpr Loop<4> st2b(2, 2009, 4);
inline constexpr PingPong<6> st2c(3, 2013, 5);
inline constexpr Loop<8> st2d(4, 2019, 8);
// bg5tx.bin: the fire glow on the horizon, the embers in the canyon's cracks.
inline constexpr PingPong<6> st5a(1, 2001, 4);
inline constexpr Loop<6> st5b(2, 2007, 5);
// bg7tx.bin: the lanterns' windows flicker.
inline constexpr Loop<6> st7a(1, 2001, 5);
// bg9tx.bin: the crystals pulse, the aurora ripples.
inline constexpr PingPong<8> st9a(1, 2001, 4);
inline constexpr Loop<8> st9b(2, 2009, 6);
// bg10tx.bin: the hazard lights, the furnace mouth.
inline constexpr Loop<4> st10a(1, 2001, 8);
inline constexpr PingPong<6> st10b(2, 2005, 4);
// bg12tx.bin: the aurora.
inline constexpr Loop<8> st12a(1, 2001, 8);
// bg13tx.bin: the neon signs, the billboard's pictures.
inline constexpr Loop<4> st13a(1, 2001, 6);
inline constexpr Loop<4> st13b(2, 2005, 90);
// bg14tx.bin: the waves, the lightning, the lighthouse lamp, the ship's lights,
// the crests; frames 2062 and 2079 are the ship's night paint.
inline constexpr Loop<8> st14a(1, 2001, 5);
inline constexpr Loop<12> st14b(2, 2009, 6);
inline constexpr Loop<6> st14c(3, 2021, 4);
inline constexpr Loop<4> st14d(4, 2027, 10);
inline constexpr Loop<8> st14e(5, 2031, 4);
// bg15tx.bin: the vortex, the grid, the runes, the halo, the sky, the prisms.
inline constexpr Loop<8> st15a(1, 2001, 3);
inline constexpr Loop<6> st15b(2, 2009, 6);
inline constexpr PingPong<5> st15c(3, 2015, 6);
inline constexpr Loop<6> st15d(4, 2020, 4);
inline constexpr Loop<8> st15e(5, 2026, 8);
inline constexpr PingPong<4> st15f(6, 2034, 5);
// bg16tx.bin: the light's caustics on the sea bed.
inline constexpr Loop<8> st16a(1, 2001, 5);

}  // namespace haikeiscript

inline constexpr const TEX_ANIM_SCRIPT* st2TaTable[5] = {haikeiscript::st2a.rec, haikeiscript::st2b.rec, haikeiscript::st2c.rec, haikeiscript::st2d.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st5TaTable[3] = {haikeiscript::st5a.rec, haikeiscript::st5b.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st7TaTable[2] = {haikeiscript::st7a.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st9TaTable[3] = {haikeiscript::st9a.rec, haikeiscript::st9b.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st10TaTable[3] = {haikeiscript::st10a.rec, haikeiscript::st10b.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st12TaTable[2] = {haikeiscript::st12a.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st13TaTable[3] = {haikeiscript::st13a.rec, haikeiscript::st13b.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st14TaTable[6] = {haikeiscript::st14a.rec, haikeiscript::st14b.rec, haikeiscript::st14c.rec, haikeiscript::st14d.rec, haikeiscript::st14e.rec, nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st15TaTable[7] = {haikeiscript::st15a.rec, haikeiscript::st15b.rec, haikeiscript::st15c.rec, haikeiscript::st15d.rec, haikeiscript::st15e.rec, haikeiscript::st15f.rec,
                                               nullptr};
inline constexpr const TEX_ANIM_SCRIPT* st16TaTable[2] = {haikeiscript::st16a.rec, nullptr};


namespace haikeilists {

inline constexpr const HAIKEI_MODEL* bg2Lists[] = {bg2ModelData,  bg2AModelData, bg2BModelData, bg2CModelData,
                                        bg2DModelData, bg2EModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg3Lists[] = {bg3ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg5Lists[] = {bg5ModelData,  bg5AModelData, bg5BModelData, bg5CModelData, bg5DModelData,
                                        bg5EModelData, bg5FModelData, bg5GModelData, bg5HModelData, bg5IModelData,
                                        bg5JModelData, bg5KModelData, bg5TESTModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg6Lists[] = {bg6ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg7Lists[] = {bg7ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg8Lists[] = {bg8ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg9Lists[] = {bg9ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg10Lists[] = {bg10ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg12Lists[] = {bg12ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg13Lists[] = {bg13ModelData, bg13AModelData, bg13BModelData, bg13CModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg14Lists[] = {bg14ModelData, bg14AModelData, bg14BModelData, bg14CModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg15Lists[] = {bg15ModelData, nullptr};
inline constexpr const HAIKEI_MODEL* bg16Lists[] = {bg16ModelData, nullptr};

}  // namespace haikeilists

constexpr int HAIKEI_SCENE_NUM = 13;
inline constexpr HAIKEI_SCENE haikeiScenes[HAIKEI_SCENE_NUM] = {
    {"bg2.bin", BG2_PART_NUM, haikeilists::bg2Lists, "bg2tx.bin", st2TaTable},
    {"bg3.bin", BG3_PART_NUM, haikeilists::bg3Lists, nullptr, nullptr},
    {"bg5.bin", BG5_PART_NUM, haikeilists::bg5Lists, "bg5tx.bin", st5TaTable},
    {"bg6.bin", BG6_PART_NUM, haikeilists::bg6Lists, nullptr, nullptr},
    {"bg7.bin", BG7_PART_NUM, haikeilists::bg7Lists, "bg7tx.bin", st7TaTable},
    {"bg8.bin", BG8_PART_NUM, haikeilists::bg8Lists, nullptr, nullptr},
    {"bg9.bin", BG9_PART_NUM, haikeilists::bg9Lists, "bg9tx.bin", st9TaTable},
    {"bg10.bin", BG10_PART_NUM, haikeilists::bg10Lists, "bg10tx.bin", st10TaTable},
    {"bg12.bin", BG12_PART_NUM, haikeilists::bg12Lists, "bg12tx.bin", st12TaTable},
    {"bg13.bin", BG13_PART_NUM, haikeilists::bg13Lists, "bg13tx.bin", st13TaTable},
    {"bg14.bin", BG14_PART_NUM, haikeilists::bg14Lists, "bg14tx.bin", st14TaTable},
    {"bg15.bin", BG15_PART_NUM, haikeilists::bg15Lists, "bg15tx.bin", st15TaTable},
    {"bg16.bin", BG16_PART_NUM, haikeilists::bg16Lists, "bg16tx.bin", st16TaTable},
};

// Stage 13's start-up overwrites: texture 0x7fb with frame 0x80e, 0x7fa with 0x81f.
constexpr int BG14_OVERWRITE_TEXTURE1 = 0x7fb;
constexpr int BG14_OVERWRITE_FRAME1 = 0x80e;
constexpr int BG14_OVERWRITE_TEXTURE2 = 0x7fa;
constexpr int BG14_OVERWRITE_FRAME2 = 0x81f;
// Stage 14's environment-mapped part and texture.
constexpr int BG15_ENV_TEXTURE = 0x7d7;
