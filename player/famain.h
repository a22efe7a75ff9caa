// Special-move slots: every projectile, beam, trap or other object a fighter puts
// into the arena runs on a slot of its player's 20.
#pragma once

#include <cstdint>

struct PL_DATA;

constexpr int FA_SLOT_NUM = 20;

// One slot. Its leading fields have the types and order of the head of PL_DATA,
// so that the hit check and the damage code treat fighters and slots alike.
struct FA_DATA {
    uint32_t status;      // 0 free, 1 in use, further bits as in the fighter record
    uint16_t cls;         // 2 small shot, 3 special (the place of PL_DATA::side)
    uint16_t move;        // row of the special-move table
    uint16_t cue;         // phase cue written by the owner's action
    uint16_t counter;     // move-specific counter
    uint16_t ownerTag;    // process type of the shot process, 15 + owner side
    uint16_t atkKind;     // damage kind dealt
    uint16_t damKind;
    uint16_t rotX, rotY, rotZ;  // rotY is the direction of travel
    int16_t targetId, attackId;
    int16_t power;
    uint32_t targetType, attackMask;
    float posX, posY, posZ;
    float velX, work0, velY, work1, work2, work3;  // the places of the record's speeds
    PL_DATA* owner;       // the owning fighter
    float radius;         // published radius of the object, -1 none
    uint16_t threat;      // kind of threat for the CPU opponent
    int32_t priv[4];      // move-private words
};

extern FA_DATA fa1data[FA_SLOT_NUM];
extern FA_DATA fa2data[FA_SLOT_NUM];

// The first free slot of a player's 20, prepared (class 2 x index, no threat,
// radius -1, private words 0) but not yet marked used; the owner's status bit
// 0x80000 is cleared. Null when all are used, and the owner's 0x80000 is set.
FA_DATA* searchFA(FA_DATA* slots);
