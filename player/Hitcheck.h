// The hit check.
//
// Everything that can hit or be hit (the two fighters and every special-move
// object) registers anew each frame one or more circles in the arena's x/y plane,
// as a target (hurtable) or an attack, each entry with a 32-bit mask. Once a frame
// the hit-check process pairs every target entry with every attack entry whose
// mask shares a bit, tests their circles, marks the victim (status bit 0x20000)
// and writes one result for each side. On the next frame the owners read their
// results by the id they were given at registration: the victim through
// getDamInfo, the attacker through getHitInfo.
//
// Ids are the entries' indices, handed out from 0 each frame; they are valid for
// the frame in which they were given and for reading that frame's results on the
// next frame. Registration is closed (id 0xffff) outside round phases 1 and 2.
//
// An owner is a fighter record (PL_DATA) or a special-move slot (FA_DATA); the
// hit check uses only their common head (the status word first, the power at the
// same place in both), read through hitOwnerStatus and hitOwnerPower.
#pragma once

#include <cstdint>

constexpr int HIT_ENTRY_MAX = 64;   // target entries, attack entries per frame
constexpr int HIT_CIRCLE_MAX = 64;  // target circles, attack circles per frame
constexpr int HIT_RESULT_MAX = 24;  // results of one pass (each side)
constexpr uint16_t HIT_NO_ID = 0xffff;

// One circle; an entry's circles are a list, newest first.
struct HIT_CIRCLE {
    HIT_CIRCLE* next;
    float x, y, r;
};

// One registered entry.
struct HIT_DATA {
    void* owner;         // PL_DATA or FA_DATA
    HIT_CIRCLE* circle;  // head of its circle list
    uint32_t mask;       // target type of a target, attack mask of an attack
    uint16_t zero;       // always 0
    uint16_t tag;        // target: the owner's process type; attack: its direction
};

// The result for the side that was hit. Valid only until the next pass of the
// hit check (the end of the frame after the one in which the circles were
// registered): copy what is needed before yielding.
struct DAMAGE_INFO {
    void* attacker;      // the attack's owner (PL_DATA or FA_DATA)
    int32_t attackType;  // getAttackType of the attack mask
    uint16_t targetId;   // the target entry that was hit
    float x, y;          // contact point
    uint16_t direction;  // the attack entry's tag
    int16_t power;       // the attacker's power at the time of the hit
    uint32_t status;     // the attacker's status word at the time of the hit
};

// The result for the attacking side. Valid only until the next pass, as above.
struct HIT_INFO {
    void* target;        // the target's owner
    uint32_t mask;       // the mask bits target and attack shared
    uint16_t attackId;   // the attack entry that hit
    float x, y;          // contact point
};

// Debug overlay of the hit circles; only the developer tilt menu sets it, and a
// new hit-check process clears it.
extern int32_t hitFlag;

// Angle in degrees of the debug overlay, +5 per drawn frame.
extern float frameRotation;

// Registers a target entry with its first circle for this frame; its id, or
// 0xffff (nothing registered) outside round phases 1 and 2. A 65th entry or
// circle of the frame is the fatal overflow report.
uint16_t setTarget(void* owner, uint32_t type, uint16_t tag, float x, float y, float r);
// Adds a circle to a target entry registered this frame. 0xffff, or an id that
// this frame's registration did not hand out, does nothing.
void addTarget(uint16_t id, float x, float y, float r);
// The same for attacks; `direction` is the attack's 12-bit angle.
uint16_t setAttack(void* owner, uint32_t mask, uint16_t direction, float x, float y, float r);
void addAttack(uint16_t id, float x, float y, float r);

// The first result of the last pass for this target (or attack) id; null for a
// negative id (0xffff read as -1) or when there is none. See the lifetime notes
// on DAMAGE_INFO and HIT_INFO.
DAMAGE_INFO* getDamInfo(int16_t targetId);
HIT_INFO* getHitInfo(int16_t attackId);

// Attack class of an attack mask: 1 and 2 fighters' close attacks, 4 and 8 normal
// shots, 16 and 32 special moves; 0 for every other mask.
int32_t getAttackType(uint32_t mask);

// Empties the four registration buffers and restarts both id counters; the
// results stay readable. The drawing process calls it last every frame.
void hitBuffClear();

// One pass: pairs every target with every attack and writes the results. The
// hit-check process runs it once a frame.
void hitCheckPass();

// The hit check back to its program-start state (part of plReset): buffers,
// results and id counters empty, the overlay off.
void hitCheckReset();

// 1 when a circle of the target list touches a circle of the attack list
// (touching counts); the two pointers are left at the circles that met and
// (cx, cy) receives the contact point.
int checkHit(HIT_CIRCLE** target, HIT_CIRCLE** attack, float* cx, float* cy);

// The fatal overflow report: 0 "targetDataBuffer OVER", 1 "attackDataBuffer
// OVER", 2 "InfomationBuffer OVER", 3 "targetHitBuffer OVER", 4
// "attackHitBuffer OVER". Shows the message, waits for player 1 in a real window
// and ends the program.
[[noreturn]] void hitCheckError(int n);
// The message of an overflow number (null outside 0..4).
const char* hitCheckErrorText(int n);

// Debug overlay: an octagon per registered circle, attacks in red, targets in
// yellow.
void drawHitFrame();

// The hit-check process (type 14).
void HitCheckTask(void* work);

// Registration state, for the debug overlay and tests.
int hitTargetCount();
int hitAttackCount();
const HIT_DATA* hitTargetEntry(int id);
const HIT_DATA* hitAttackEntry(int id);
int hitResultCount();

// The common head of fighter records and special-move slots.
uint32_t* hitOwnerStatus(void* owner);
int16_t hitOwnerPower(const void* owner);
