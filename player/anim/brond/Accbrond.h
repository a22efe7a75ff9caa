// Brond's attachment machines (accBrond): nine small state machines, each
// started and ended by a pair of bits of the side's accBrondFlag, that swap
// attachments in for his arms, chest and shoulder pads, open them, slide his rods
// out and bend his fins, then fold everything back. The poses live in
// Accbronddata.cpp.
#pragma once

#include <cstdint>

#include "player/anim/Accmain.h"

// Start and end bits of accBrondFlag, per machine.
enum : int32_t {
    ACC_BROND_ARM_A_START = 1,          // 1: forearm 7 swapped, its claws open
    ACC_BROND_ARM_A_END = 2,
    ACC_BROND_CANNON1_START = 4,        // 3: chest swapped, cannon pose 1
    ACC_BROND_CANNON1_END = 8,
    ACC_BROND_CANNON2_START = 0x10,     // 4: chest swapped, cannon pose 2
    ACC_BROND_CANNON2_END = 0x20,
    ACC_BROND_MISSILE_START = 0x40,     // 5: shoulder pads swapped for the pods
    ACC_BROND_MISSILE_END = 0x80,
    ACC_BROND_SLIDER_A_START = 0x100,   // 6: rod 25 slides out
    ACC_BROND_SLIDER_A_END = 0x200,
    ACC_BROND_SLIDER_B_START = 0x400,   // 7: rod 42 slides out
    ACC_BROND_SLIDER_B_END = 0x800,
    ACC_BROND_BEND_A_START = 0x1000,    // 8: fin 51 bends
    ACC_BROND_BEND_A_END = 0x2000,
    ACC_BROND_BEND_B_START = 0x4000,    // 9: fin 50 bends
    ACC_BROND_BEND_B_END = 0x8000,
    ACC_BROND_ARM_B_START = 0x10000,    // 2: forearm 10 swapped, its claws open
    ACC_BROND_ARM_B_END = 0x20000,
};

// Poses (rotations in degrees (x, y, z), translations in model units).
extern const float brondPairOpen[2][3];      // claws 27, 28 (and 44, 45)
extern const float brondCannonPose1[2][3];   // 53, 55
extern const float brondCannonPose2[2][3];   // 54, 56
extern const float brondMissileOpen[4][3];   // rotations of 31, 32, 48, 49
extern const float brondMissileOut[4][3];    // translations of 31, 32, 48, 49
extern const float brondMissileIn[4][3];
extern const float brondSliderOut[2][3];     // translations of 25, 42
extern const float brondSliderIn[2][3];
extern const float brondBent[3];             // rotation of 50 or 51
