// Damage kinds: what a hit does to its victim. An attack deals its atkKind; the
// victim's damKind is that kind, plus one when the hit came from behind, and the
// damage code reacts by it (player/pldam.h). Every kind below DAM_KIND_NUM comes
// as a pair: the front reaction (even) and the back reaction (the _BACK kind,
// odd). Kinds DAM_THROW and above are throws: the thrower's catch deals the kind
// of its throw, which chooses the victim's being-thrown reaction; a throw kind
// gets no front and back.
//
// Some kinds are never dealt by an attack: the reactions choose them themselves
// (the wall impacts and the knock-out falls, the spear's second phase and the
// stages of the wall throw). No attack deals a kind between DAM_KIND_NUM and
// DAM_THROW.
#pragma once

#include <cstdint>

enum DAMAGE_KIND : uint16_t {
    // Flinches: a short push (speed 20) and the victim's hit voice; a weak
    // attack's and a combo's first hits. In a reaction they become DAM_BLOW6.
    DAM_FLINCH1 = 0, DAM_FLINCH1_BACK,
    DAM_FLINCH2, DAM_FLINCH2_BACK,
    DAM_FLINCH3, DAM_FLINCH3_BACK,      // with the pained face
    // Knock-back flights, escaped by an avoid: speed 76, 88 and 104 (a pair
    // each), slowed by the victim's weight; the flight may end against a wall.
    DAM_BLOW1, DAM_BLOW1_BACK,          // 6
    DAM_BLOW2, DAM_BLOW2_BACK,          // a strong attack's blow
    DAM_BLOW3, DAM_BLOW3_BACK,          // 10
    DAM_BLOW4, DAM_BLOW4_BACK,          // the usual special-move object
    DAM_BLOW5, DAM_BLOW5_BACK,          // 14: the dash attack's body
    DAM_BLOW6, DAM_BLOW6_BACK,          // a light hit during a reaction; most throw effects
    DAM_BARRIER, DAM_BARRIER_BACK,      // 18: the barrier's body attack
    // Wall impacts, chosen when a flight meets the arena wall.
    DAM_WALL_BOUNCE, DAM_WALL_BOUNCE_BACK,    // 20: a bounce off the wall in front
    DAM_WALL_CEILING, DAM_WALL_CEILING_BACK,  // 22
    DAM_WALL_FLOOR, DAM_WALL_FLOOR_BACK,      // 24
    DAM_WALL_UPPER, DAM_WALL_UPPER_BACK,      // 26: the upper half of a side wall
    DAM_WALL_LOWER, DAM_WALL_LOWER_BACK,      // 28: the lower half, sliding down to the floor
    DAM_WALL_SLIDE_FLOOR, DAM_WALL_SLIDE_FLOOR_BACK,  // 30: the floor after the slide
    // The knock-out blow (chosen by the damage, or dealt by one special move) and
    // the knock-out falls from the walls.
    DAM_KO, DAM_KO_BACK,                      // 32
    DAM_KO_CEILING, DAM_KO_CEILING_BACK,      // 34
    DAM_KO_FLOOR, DAM_KO_FLOOR_BACK,          // 36
    DAM_KO_SIDE, DAM_KO_SIDE_BACK,            // 38: a side wall
    DAM_KO_SIDE_FLOOR, DAM_KO_SIDE_FLOOR_BACK,  // 40: the floor after a side wall
    // The kinds of single special moves: holds, pulls and blows of their own.
    DAM_MISTRAL, DAM_MISTRAL_BACK,      // 42: spun for 60 frames (Lirel's mistral trap)
    DAM_CARRY, DAM_CARRY_BACK,          // 44: a carried blow, speed 88 (Ylvane's flare blast)
    DAM_MAGNET, DAM_MAGNET_BACK,        // 46: pulled in at the move's cue (Dorak's magnet anchor)
    DAM_CAPTURE, DAM_CAPTURE_BACK,      // 48: held until its owner is hit (Ondrei's seal, Ikarumi's black sun)
    DAM_BIND, DAM_BIND_BACK,            // 50: held to the end of the motion (Tamuron's binding spell)
    DAM_ROLL, DAM_ROLL_BACK,            // 52: rolled toward the arena centre (Lirel's vortex stream)
    DAM_SPIN_BLOW, DAM_SPIN_BLOW_BACK,  // 54: a blow of speed 104 that spins the victim (Lirel's throw)
    DAM_BUTCHER, DAM_BUTCHER_BACK,      // 56: struck down to the floor (Vorlash's butcher, Tamuron's ring)
    DAM_ROSARY, DAM_ROSARY_BACK,        // 58: held by Tamuron's rosary strike
    // Pushes: the flinches without the victim's voice (a push of power 0).
    DAM_PUSH1, DAM_PUSH1_BACK,          // 60
    DAM_PUSH2, DAM_PUSH2_BACK,
    DAM_PUSH3, DAM_PUSH3_BACK,          // with the pained face
    DAM_SHOT, DAM_SHOT_BACK,            // 66: the normal shot
    DAM_CANNON, DAM_CANNON_BACK,        // 68: caught in Brond's plasma cannon
    DAM_PILE, DAM_PILE_BACK,            // 70: pinned to Brond's boost arm
    DAM_PILE_BLOW, DAM_PILE_BLOW_BACK,  // 72: the boost arm's blow, speed 120
    DAM_BUBBLE, DAM_BUBBLE_BACK,        // 74: caught in Fenro's bubble mine
    DAM_PRISON, DAM_PRISON_BACK,        // 76: frozen in place for 100 frames (Solen's ice prison)
    DAM_COFFIN, DAM_COFFIN_BACK,        // 78: frozen until its owner is hit (Ikarumi's mirrors coffin)
    DAM_CARRY2, DAM_CARRY2_BACK,        // 80: a carried blow, speed 76
    DAM_CARRIED_FLINCH, DAM_CARRIED_FLINCH_BACK,  // 82: a flinch that leaves the victim's speed alone
    DAM_VORTEX, DAM_VORTEX_BACK,        // 84: held in Lirel's vortex
    DAM_NOISE, DAM_NOISE_BACK,          // 86: shaken by Nessa's noise
    DAM_HELD, DAM_HELD_BACK,            // 88: held, as the held target, until its owner is hit
    DAM_CHAIN, DAM_CHAIN_BACK,          // 90: bound by Zhal's chains
    DAM_FLIGHT, DAM_FLIGHT_BACK,        // 92: the knock-out flight without the knock-out
    DAM_HEAT, DAM_HEAT_BACK,            // 94: held in Ravo's triangle heat
    DAM_BURST_END, DAM_BURST_END_BACK,  // 96: held by Ravo's burst end until he is hit
    DAM_SPEAR, DAM_SPEAR_BACK,          // 98: held on Solen's ice spear
    DAM_SPEAR2, DAM_SPEAR2_BACK,        // 100: the spear's second phase (chosen by the reaction)
    DAM_GOD_PHOENIX, DAM_GOD_PHOENIX_BACK,  // 102: held by Ravo's god phoenix
    DAM_CARRIED_FLINCH1, DAM_CARRIED_FLINCH1_BACK,  // 104: flinches inside Ylvane's fire ring
    DAM_CARRIED_FLINCH2, DAM_CARRIED_FLINCH2_BACK,
    DAM_CARRIED_FLINCH3, DAM_CARRIED_FLINCH3_BACK,  // with the pained face
    DAM_BLIZZARD_TOOTH, DAM_BLIZZARD_TOOTH_BACK,    // 110: held in Solen's blizzard tooth
    DAM_RING, DAM_RING_BACK,            // 112: held by Ondrei's ring until he is hit
    DAM_CHAIN_LINKS, DAM_CHAIN_LINKS_BACK,  // 114: pulled as Zhal's chain links run
    DAM_EXECUTION, DAM_EXECUTION_BACK,  // 116: held by Dorak's execution until he is hit
    DAM_KIND_NUM,                       // 118: the first kind that gets no reaction

    // Throws: the kind names the being-thrown reaction.
    DAM_THROW = 200,
    DAM_THROW_FLICK = DAM_THROW,        // any throw shaken off
    DAM_THROW_VORLASH,                  // 201: Vorlash's catch
    DAM_THROW_BUTCHER,                  // 202: Vorlash's butcher special
    DAM_THROW_BUTCHER2,                 // 203: its second stage
    DAM_THROW_WALL,                     // 204: Vorlash's wall special; the stages it moves to:
    DAM_THROW_WALL_SIDE,                // 205: slammed against a side wall
    DAM_THROW_WALL_CEILING,             // 206: against the ceiling
    DAM_THROW_WALL_SIDE2,               // 207: against a side wall by his second slam
    DAM_THROW_WALL_FLOOR,               // 208: onto the floor
    DAM_THROW_YLVANE,                   // 209: Ylvane's catch
    DAM_THROW_DORAK,                    // 210: held as by Ravo's catch (dealt by nothing)
    DAM_THROW_LIREL,                    // 211
    DAM_THROW_ONDREI,                   // 212
    DAM_THROW_TAMURON,                  // 213
    DAM_THROW_BROND,                    // 214
    DAM_THROW_FENRO,                    // 215
    DAM_THROW_IKARUMI,                  // 216: the catches of Ikarumi and Dorak
    DAM_THROW_NESSA,                    // 217
    DAM_THROW_ZHAL,                     // 218
    DAM_THROW_RAVO,                     // 219
    DAM_THROW_SOLEN,                    // 220
    DAM_THROW_NEGATIVE,                 // 221: Ikarumi's draining special
};
static_assert(DAM_BARRIER == 18 && DAM_KO == 32 && DAM_SHOT == 66 && DAM_EXECUTION == 116 && DAM_KIND_NUM == 118,
              "one pair per line, in order");
static_assert(DAM_THROW_NEGATIVE == 221, "one throw kind per line, in order");
