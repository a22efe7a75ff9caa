// The records every subsystem shares: the fighter record (PL_DATA, one per
// player in pl1data and pl2data) and the special-move slot (FA_DATA, 20 per
// player in fa1data and fa2data), with the vocabularies of their fields: status
// bits, action numbers and fighter numbers.
//
// Records are plain data: the fighter core (player/) owns their life cycle, the
// rest of the game reads and writes their fields directly.
#pragma once

#include <cstddef>
#include <cstdint>

struct MT_DATA;
struct EM_DATA;
struct TH_DATA;
struct FACE_DATA;
struct FA_DATA;

// Status bits of PL_DATA::status.
enum : uint32_t {
    PL_ST_HELD = 0x20,              // caught by a holding special move
    PL_ST_SOFT_SCALE = 0x40,        // the next scaled hit is reduced by 20 percent instead of 30
    PL_ST_COUNTER = 0x80,           // counter mark: hits count 1.2 times
    PL_ST_BODY_ATTACK_DONE = 0x100, // the body attack of this action has been issued
    PL_ST_BURST = 0x200,            // barrier burst running
    PL_ST_BURST_FIRST = 0x400,      // first phase of the barrier burst
    PL_ST_NO_CANCEL = 0x800,        // the next action gets no cancel window
    PL_ST_BODY_ATTACK = 0x1000,     // body attack issued this frame
    PL_ST_SPEED_TAKEN = 0x2000,     // the action speed of this action has been taken
    PL_ST_STRONG_QUEUED = 0x4000,   // a strong follow-up is queued
    PL_ST_WEAK_QUEUED = 0x8000,     // a weak follow-up is queued
    PL_ST_CONNECTED = 0x10000,      // my attack connected in this action
    PL_ST_HIT = 0x20000,            // hit this frame
    PL_ST_NO_CLAMP = 0x40000,       // no arena clamp
    PL_ST_SPECIAL_REFUSED = 0x80000,
    PL_ST_KO = 0x100000,            // knocked out
    PL_ST_STOP_UNTARGET = 0x200000, // stays untargetable through a time stop (and is not drawn)
    PL_ST_HIDDEN = 0x200000,        // the same bit as the camera's hide mark: kept out of a one-fighter shot
    PL_ST_KEEP_MOTION = 0x400000,   // the script does not start the action's motion
    PL_ST_REACTION = 0x800000,      // in a damage reaction
    PL_ST_BARRIER = 0x1000000,      // barrier up
    PL_ST_GUARD = 0x2000000,        // guarding
    PL_ST_BEING_HIT = 0x4000000,    // being hit (the fighter's special moves abort)
    PL_ST_UNTARGET = 0x8000000,     // untargetable
    PL_ST_WALL_X = 0x10000000,      // clamped at an x wall this frame
    PL_ST_WALL_Y = 0x20000000,      // clamped at a y wall this frame
    PL_ST_PUSH_Y = 0x40000000,      // y moved by the shared push speed
    PL_ST_PUSH_X = 0x80000000,      // x moved by the shared push speed
};

// Action numbers (requests, current actions and motion-table indices).
enum : uint16_t {
    ACT_NEUTRAL = 0,
    ACT_START0 = 1,
    ACT_START1 = 2,
    ACT_TALK0 = 3,
    ACT_TALK1 = 4,
    ACT_WON0 = 5,
    ACT_WON1 = 6,
    ACT_WON2 = 7,
    ACT_LOST0 = 8,
    ACT_LOST1 = 9,
    ACT_MOVE_R = 10,
    ACT_MOVE_L = 11,
    ACT_MOVE_U = 12,
    ACT_MOVE_D = 13,
    ACT_MOVE_RU = 14,
    ACT_MOVE_RD = 15,
    ACT_MOVE_LU = 16,
    ACT_MOVE_LD = 17,
    ACT_DASH = 18,
    ACT_DASH_T = 19,
    ACT_QDASH = 20,
    ACT_QDASH_T = 21,
    ACT_GUARD = 22,
    ACT_BGUARD = 23,
    ACT_NCHARGE = 24,
    ACT_HCHARGE = 25,
    ACT_ATTACK_W = 26,
    ACT_ATTACK_S = 27,
    ACT_DATTACK_W = 28,
    ACT_DATTACK_S = 29,
    ACT_COMBO_A1 = 30,
    ACT_COMBO_A2 = 31,
    ACT_COMBO_A3 = 32,
    ACT_COMBO_B1 = 33,
    ACT_COMBO_B2 = 34,
    ACT_COMBO_B3 = 35,
    ACT_COMBO_C1 = 36,
    ACT_COMBO_C2 = 37,
    ACT_COMBO_C3 = 38,
    ACT_SHOOT_W = 39,
    ACT_SHOOT_S0 = 40,
    ACT_SHOOT_S1 = 41,
    ACT_CATCH = 42,
    ACT_THROW0 = 43,
    ACT_THROW1 = 44,
    ACT_ABA = 45,
    ACT_REVERSAL0 = 46,
    ACT_REVERSAL1 = 47,
    ACT_WAIT = 48,
    ACT_DUMMY = 49,
    ACT_SPECIAL1 = 50,
    ACT_SPECIAL20 = 69,
    // Ondrei's own win and lose poses in his second form (61..65, 68, 69) and his
    // third (66, 67), in the numbers of his special actions.
    ACT_ONDREI2_WON0 = 61,
    ACT_ONDREI2_WON1 = 62,
    ACT_ONDREI2_WON2 = 63,
    ACT_ONDREI2_LOST0 = 64,
    ACT_ONDREI2_LOST1 = 65,
    ACT_ONDREI3_WONS = 66,
    ACT_ONDREI3_LOSTS = 67,
    ACT_ONDREI2_WONS = 68,
    ACT_ONDREI2_LOSTS = 69,
    ACT_WONS = 70,
    ACT_LOSTS = 71,
};
constexpr int ACTION_NUM = 72;

// Fighter numbers, in roster order.
enum : uint16_t {
    FT_RAVO = 0,
    FT_SOLEN = 1,
    FT_DORAK = 2,
    FT_TAMURON = 3,
    FT_VORLASH = 4,
    FT_LIREL = 5,
    FT_ONDREI = 6,
    FT_ZHAL = 7,
    FT_BROND = 8,
    FT_IKARUMI = 9,
    FT_NESSA = 10,
    FT_FENRO = 11,
    FT_YLVANE = 12,
};
constexpr int FIGHTER_NUM = 13;

// Side conditions (PL_DATA::condition): whether a person plays the side, and in
// which phase; the names are the debug readout's.
enum : uint8_t {
    COND_NOTPLAYING = 0,  // no person plays the side (the CPU plays it, or it is idle)
    COND_FIRSTSTART = 1,  // a person pressed start to join; the select screen takes the side
    COND_NOWPLAYING = 2,  // a person plays the side
    COND_CONTINUE = 3,    // the person lost: the continue countdown runs, the CPU plays meanwhile
    COND_CONTSTART = 4,   // the person pressed start during the countdown
};

// The fighter record. The fields up to attackMask are the common head that the
// special-move slot repeats, so the hit check treats fighters and slots alike.
// The 32-bit original was 256 bytes; here the pointers take their native size,
// so the record is larger (see the static assertion in player.cpp); the field
// order is the original's.
struct PL_DATA {
    uint32_t status;        // PL_ST_* bits ("STUS")
    uint16_t side;          // 0 for pl1data, 1 for pl2data
    uint16_t fighter;       // 0..12
    uint16_t request;       // requested action
    uint16_t action;        // current action
    uint16_t ownerTag;      // the fighter's process type, PROC_PLAYER1 or PROC_PLAYER2
    uint16_t atkKind;       // damage kind dealt by the current attack ("ATK")
    uint16_t damKind;       // damage kind last received ("DAM")
    uint16_t rotX;          // pitch, 4096 per turn ("XVEC")
    uint16_t rotY;          // yaw: 0 faces -x, 1024 +y, 2048 +x ("YVEC")
    uint16_t rotZ;          // roll ("ZVEC")
    int16_t targetId;       // this frame's body target registration, -1 none
    int16_t attackId;       // this frame's attack registration, -1 none
    int16_t power;          // damage of the current attack
    uint32_t targetType;    // hit-check target type of the body
    uint32_t attackMask;    // hit-check attack mask of the close attack

    float posX, posY, posZ;  // position in arena units ("XPOS", "YPOS")
    float speedX, accelX, speedY, accelY, speedZ, accelZ;  // per frame ("XSPD", "YSPD")
    float* rootPos;         // the motion work's root position
    float* rootRot;         // the motion work's root rotation (degrees)

    uint8_t controller;     // 0 human, 1 CPU
    uint8_t condition;      // COND_*
    uint8_t ctrlMode;       // 0 NORMAL, 1 AUTO
    int8_t cmdExtra;        // extra frames for every command window
    uint8_t roundsWon;
    uint8_t episodeReached;
    uint8_t winStreak;
    uint8_t barrierStock;   // automatic barriers left in AUTO mode
    uint8_t costume;        // 0..3

    int16_t vital;          // 1000 at round start; below 0 knocked out
    int16_t gauge;          // power gauge
    int16_t actionFrames;   // frames spent in the current action
    int16_t bodyRadius;     // radius of the body circle
    int16_t attackPart;     // part index centring the close attack circle
    int16_t continueCount;  // continue countdown
    int16_t attackRadius;   // radius of the close attack circle
    int16_t originAction;   // the button action that started the current attack
    int16_t attackBonus;    // per mille
    int16_t damageTotal;
    int16_t scaledHits;
    int16_t comboHits;
    int16_t effectTimer;    // frames of a special state, counted down by the step
    int16_t gaugeCap;       // maximum of gauge
    int16_t cancelCount;    // below 4 the action may still be cancelled
    int16_t knockback;
    int16_t facePos;        // position in the current face sequence, in bytes
    int16_t faceExpr;       // current face expression
    int16_t faceTimer;      // hold counter of the face sequence

    uint16_t aimDir;        // attack direction of the last hit received ("DDIRC")
    uint16_t padLevel;      // this frame's pad word
    uint16_t padOld;        // previous frame's pad word
    uint16_t padTrig;       // newly pressed this frame
    uint16_t padTrig1, padTrig2, padTrig3;  // newly pressed 1, 2 and 3 frames before

    int32_t param[4];       // action parameters
    float actSpeedX, actSpeedY;  // lunge or dash vector of the current action
    float pushX, pushY;          // shared push speed
    int32_t savedPlayTime;

    FA_DATA* slots;         // the player's 20 special-move slots
    FA_DATA* heldSlot;      // a slot kept across two actions
    uint32_t heldSerial;    // the held slot's use when it was kept (its serial)
    uint16_t* keyHistory;   // 60 pad words, newest first
    MT_DATA* motion;        // mt1data or mt2data
    EM_DATA* effectModels;  // em1data or em2data
    PL_DATA* opponent;
    TH_DATA* think;         // the CPU think record of this side
    FACE_DATA* faces;       // the face set
};

extern PL_DATA pl1data;
extern PL_DATA pl2data;

// ---- special-move slots ------------------------------------------------------------

constexpr int FA_SLOT_NUM = 20;

// Status bits of a slot (beyond 1, in use); the hit check sets 0x20000 as in the
// fighter record.
enum : uint32_t {
    FA_ST_USED = 0x1,
    FA_ST_HIT = 0x20000,        // my target was hit this frame
    FA_ST_NO_CIRCLE = 0x8000000, // no hit circles (a normal shot knocked away)
};

// Attack classes a move gives its slot (cls).
enum : uint16_t {
    FA_CLS_SHOT = 2,     // a small shot (the normal shot)
    FA_CLS_SPECIAL = 3,  // a special
};

// One slot. Its leading fields have the types and order of the head of PL_DATA,
// so that the hit check and the damage code treat fighters and slots alike.
struct FA_DATA {
    uint32_t status;      // 0 free, 1 in use, further bits as in the fighter record
    uint16_t cls;         // 2 small shot, 3 special (the place of PL_DATA::side)
    uint16_t move;        // row of the special-move table
    uint16_t cue;         // phase cue written by the owner's action (1 = release)
    uint16_t counter;     // move-specific counter
    uint16_t ownerTag;    // process type of the shot process, PROC_P1_SHOT + owner side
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
    uint16_t threat;      // kind of threat for the CPU opponent: 0 none, 1 flying, 2 placed, 3 close
    int32_t priv[4];      // move-private words
    uint32_t serial;      // counts the times the slot was handed out (for FA_REF)
};

extern FA_DATA fa1data[FA_SLOT_NUM];
extern FA_DATA fa2data[FA_SLOT_NUM];

// Both fighter records and both players' slots back to their program-start
// values (all zero: no fighter, no motion, every slot free and never used).
void recordsReset();

// A slot kept across frames: reads as the slot while it is still in the use it
// had when the reference was taken, and as null once it has been freed or handed
// out again (so a stale reference never names another move's slot).
class FA_REF {
public:
    FA_REF() = default;
    FA_REF(std::nullptr_t) {}
    FA_REF(FA_DATA* slot) : slot_(slot), serial_(slot ? slot->serial : 0) {}
    FA_DATA* get() const { return slot_ && slot_->status != 0 && slot_->serial == serial_ ? slot_ : nullptr; }
    operator FA_DATA*() const { return get(); }
    FA_DATA* operator->() const { return get(); }

private:
    FA_DATA* slot_ = nullptr;
    uint32_t serial_ = 0;
};

