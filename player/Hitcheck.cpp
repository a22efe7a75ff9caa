// The hit check: registration buffers, the pass, results, the overflow report and
// the debug overlay.
#include "player/Hitcheck.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "VXLlib/Ngr.h"
#include "platform/plat.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/fatal.h"
#include "state/world.h"

// The hit check reads fighters and slots through their common head.
static_assert(offsetof(PL_DATA, status) == 0 && offsetof(FA_DATA, status) == 0);
// hitOwnerPower reads whichever struct owns an entry at PL_DATA's offset of power, so moving the
// field in only one of them would corrupt the damage figure.
static_assert(offsetof(PL_DATA, power) == offsetof(FA_DATA, power));
static_assert(offsetof(PL_DATA, side) == offsetof(FA_DATA, cls));

int32_t hitFlag = 0;
float frameRotation = 0.0f;

namespace {


// Entries hold the head of a circle list that lives in the circle buffers below, so the counts of
// both are reset together; clearing one alone would leave heads pointing at reused circles.
HIT_DATA targetDataBuff[HIT_ENTRY_MAX];
HIT_DATA attackDataBuff[HIT_ENTRY_MAX];
HIT_CIRCLE targetHitBuff[HIT_CIRCLE_MAX];
HIT_CIRCLE attackHitBuff[HIT_CIRCLE_MAX];
DAMAGE_INFO damageInfoBuff[HIT_RESULT_MAX];
HIT_INFO hitInfoBuff[HIT_RESULT_MAX];

// Fill counts of the six buffers.
int targetDataUsed = 0, attackDataUsed = 0;
int targetHitUsed = 0, attackHitUsed = 0;
int damageInfoUsed = 0, hitInfoUsed = 0;

// The next id to hand out. Outside the pass it equals the entry count, which is why an id can
// index the entry buffer directly; the pass also uses both counters while looping and leaves them
// at the counts again.
uint16_t targetID = 0;
uint16_t attackID = 0;

// In other states of playFlag new entries get HIT_NO_ID, which addCircle quietly drops, so callers
// need not test the state themselves.
bool registrationOpen() { return playFlag == 1 || playFlag == 2; }

// Shared by setTarget and setAttack: takes one circle and one entry from the given buffers and
// returns the entry's index as its id. Both capacity checks come before the play state check, so a
// full buffer is reported even while registration is closed.
uint16_t registerEntry(HIT_DATA* entries, int& entriesUsed, HIT_CIRCLE* circles, int& circlesUsed,
                       uint16_t& counter, int entryOverflow, int circleOverflow, void* owner, uint32_t mask,
                       uint16_t tag, float x, float y, float r) {
    if (entriesUsed >= HIT_ENTRY_MAX) hitCheckError(entryOverflow);
    if (circlesUsed >= HIT_CIRCLE_MAX) hitCheckError(circleOverflow);
    if (!registrationOpen()) return HIT_NO_ID;
    HIT_CIRCLE* c = &circles[circlesUsed++];
    // Buffer slots are reused without being wiped, so the old link must be cut or the list would
    // run on into circles of an earlier registration.
    c->next = nullptr;
    c->x = x;
    c->y = y;
    c->r = r;
    HIT_DATA* e = &entries[entriesUsed++];
    e->owner = owner;
    e->circle = c;
    e->mask = mask;
    e->zero = 0;
    e->tag = tag;
    return counter++;
}

// Adds a further circle to an existing entry by putting it at the head of the list. checkHit
// therefore tries the newest circle first, and the one from registration last.
void addCircle(HIT_DATA* entries, int entriesUsed, HIT_CIRCLE* circles, int& circlesUsed, int circleOverflow,
               uint16_t id, float x, float y, float r) {
    if (circlesUsed >= HIT_CIRCLE_MAX) hitCheckError(circleOverflow);
    if (id == HIT_NO_ID) return;
    // Only an entry registered this frame takes circles: a stale id would link
    // the circle into an entry nobody filled.
    if (id >= entriesUsed) {
        plat::debugf("hit check: circle for unknown entry %u ignored\n", unsigned(id));
        return;
    }
    HIT_CIRCLE* c = &circles[circlesUsed++];
    c->x = x;
    c->y = y;
    c->r = r;
    c->next = entries[id].circle;
    entries[id].circle = c;
}

void drawOctagon(float x, float y, float r, float rotation, const uint8_t (*colours)[4]) {
    NgrLoadIdentity();
    NgrTranslatef(x, y, 0.0f);
    NgrRotateZf(rotation);
    // Corners at multiples of 45 degrees.
    static const float k = 0.70710678f;
    // The first corner is repeated as the ninth so that edge 7 can read corner i + 1 and close the
    // shape.
    const float corner[9][2] = {{1, 0}, {k, k}, {0, 1}, {-k, k}, {-1, 0}, {-k, -k}, {0, -1}, {k, -k}, {1, 0}};
    for (int i = 0; i < 8; ++i) {
        const float pts[2][3] = {{corner[i][0] * r, corner[i][1] * r, 0.0f},
                                 {corner[i + 1][0] * r, corner[i + 1][1] * r, 0.0f}};
        NgruDraw3DLine(pts, colours, nullptr);
    }
}

}  // namespace

// The pass writes PL_ST_HIT through this pointer, so it must lead into the live owner; an entry
// without an owner yields null and is skipped there.
uint32_t* hitOwnerStatus(void* owner) {
    return owner ? reinterpret_cast<uint32_t*>(static_cast<char*>(owner) + offsetof(PL_DATA, status)) : nullptr;
}

int16_t hitOwnerPower(const void* owner) {
    return owner ? *reinterpret_cast<const int16_t*>(static_cast<const char*>(owner) + offsetof(PL_DATA, power))
                 : 0;
}

// The type is stored as the entry's mask and meets an attack's mask bit by bit in the pass. The 0
// and 3 are the hitCheckErrorText numbers for a full entry and circle buffer; attacks use 1 and 4.
uint16_t setTarget(void* owner, uint32_t type, uint16_t tag, float x, float y, float r) {
    return registerEntry(targetDataBuff, targetDataUsed, targetHitBuff, targetHitUsed, targetID, 0, 3, owner,
                         type, tag, x, y, r);
}

void addTarget(uint16_t id, float x, float y, float r) {
    addCircle(targetDataBuff, targetDataUsed, targetHitBuff, targetHitUsed, 3, id, x, y, r);
}

uint16_t setAttack(void* owner, uint32_t mask, uint16_t direction, float x, float y, float r) {
    return registerEntry(attackDataBuff, attackDataUsed, attackHitBuff, attackHitUsed, attackID, 1, 4, owner,
                         mask, direction, x, y, r);
}

void addAttack(uint16_t id, float x, float y, float r) {
    addCircle(attackDataBuff, attackDataUsed, attackHitBuff, attackHitUsed, 4, id, x, y, r);
}

// Finds the result for an id from setTarget. The pass lets a target be hit once, so the first
// match is the only one. The record stays readable after hitBuffClear, until the next pass starts
// overwriting it.
DAMAGE_INFO* getDamInfo(int16_t targetId) {
    if (targetId < 0) return nullptr;
    for (int i = 0; i < damageInfoUsed; ++i)
        if (damageInfoBuff[i].targetId == uint16_t(targetId)) return &damageInfoBuff[i];
    return nullptr;
}

HIT_INFO* getHitInfo(int16_t attackId) {
    if (attackId < 0) return nullptr;
    for (int i = 0; i < hitInfoUsed; ++i)
        if (hitInfoBuff[i].attackId == uint16_t(attackId)) return &hitInfoBuff[i];
    return nullptr;
}

// Compares the whole mask, not single bits: 0x41005 gives 8, but the same mask with one bit more
// or less gives 0.
int32_t getAttackType(uint32_t mask) {
    switch (mask) {
    case 0x802a02: return 1;
    case 0x401501: return 2;
    case 0x8200a: return 4;
    case 0x41005: return 8;
    case 0xa222a: return 16;
    case 0x51115: return 32;
    default: return 0;
    }
}

// Full reset, results included, unlike hitBuffClear, which only rewinds the registrations.
void hitCheckReset() {
    hitFlag = 0;
    frameRotation = 0.0f;
    for (HIT_DATA* entries : {targetDataBuff, attackDataBuff})
        for (int i = 0; i < HIT_ENTRY_MAX; ++i) entries[i] = {};
    for (HIT_CIRCLE* circles : {targetHitBuff, attackHitBuff})
        for (int i = 0; i < HIT_CIRCLE_MAX; ++i) circles[i] = {};
    for (DAMAGE_INFO& d : damageInfoBuff) d = {};
    for (HIT_INFO& h : hitInfoBuff) h = {};
    targetDataUsed = attackDataUsed = 0;
    targetHitUsed = attackHitUsed = 0;
    damageInfoUsed = hitInfoUsed = 0;
    targetID = attackID = 0;
}

// Only the counts go back to zero; the old contents stay but are not read, since loops and lookups
// stop at the counts. Results are left alone so that owners can still fetch them.
void hitBuffClear() {
    targetDataUsed = attackDataUsed = 0;
    targetHitUsed = attackHitUsed = 0;
    targetID = attackID = 0;
}

// On entry the pointers are list heads; on a hit they become the two circles that met, and on a
// miss nothing is written. Circles that just touch count as a hit. With an attack circle of radius
// 1 at x = 0 and a target circle of radius 3 at x = 2 on the same height, s is 4 and the contact x
// is 0 + 1 * 2 / 4 = 0.5.
int checkHit(HIT_CIRCLE** target, HIT_CIRCLE** attack, float* cx, float* cy) {
    for (HIT_CIRCLE* t = *target; t; t = t->next) {
        for (HIT_CIRCLE* a = *attack; a; a = a->next) {
            const float dx = t->x - a->x;
            const float dy = t->y - a->y;
            const float s = t->r + a->r;
            if (s * s < dx * dx + dy * dy) continue;
            // The contact point lies on the line between the centres, at the
            // attack circle's share of the summed radii. Two points (both radii
            // 0 on the same centre) meet at the attack centre.
            if (s != 0.0f) {
                *cx = a->x + a->r * dx / s;
                *cy = a->y + a->r * dy / s;
            } else {
                *cx = a->x;
                *cy = a->y;
            }
            *target = t;
            *attack = a;
            return 1;
        }
    }
    return 0;
}

// Tests targets against attacks in registration order. Since a hit uses up both entries, the
// earliest registered pair that meets wins, and a later target cannot be struck by an attack
// already spent.
void hitCheckPass() {
    // Last frame's results are dropped only now.
    damageInfoUsed = 0;
    hitInfoUsed = 0;
    targetID = 0;
    for (int ti = 0; ti < targetDataUsed; ++ti, ++targetID) {
        HIT_DATA& T = targetDataBuff[ti];
        attackID = 0;
        for (int ai = 0; ai < attackDataUsed; ++ai, ++attackID) {
            HIT_DATA& A = attackDataBuff[ai];
            // At least one common bit is needed: an attack of 0x41005 against a target type of 0x5
            // leaves 0x5, which is also what the attacker's HIT_INFO reports.
            const uint32_t m = T.mask & A.mask;
            if (m == 0) continue;
            // Copies of the heads, because checkHit moves the pointers it is given and the
            // entries' own lists must stay whole for the next pairs.
            HIT_CIRCLE* tc = T.circle;
            HIT_CIRCLE* ac = A.circle;
            float cx = 0.0f, cy = 0.0f;
            if (!checkHit(&tc, &ac, &cx, &cy)) continue;
            if (damageInfoUsed >= HIT_RESULT_MAX || hitInfoUsed >= HIT_RESULT_MAX) hitCheckError(2);
            if (uint32_t* st = hitOwnerStatus(T.owner)) *st |= PL_ST_HIT;
            DAMAGE_INFO& d = damageInfoBuff[damageInfoUsed++];
            d.attacker = A.owner;
            d.attackType = getAttackType(A.mask);
            // The loop index is the id setTarget returned, which is what getDamInfo searches for;
            // attackId below works the same way.
            d.targetId = uint16_t(ti);
            d.x = cx;
            d.y = cy;
            d.direction = A.tag;
            d.power = hitOwnerPower(A.owner);
            const uint32_t* ast = hitOwnerStatus(A.owner);
            // A snapshot taken now: if the attacker was itself struck as an earlier target in this
            // pass, it already contains PL_ST_HIT.
            d.status = ast ? *ast : 0;
            HIT_INFO& h = hitInfoBuff[hitInfoUsed++];
            h.target = T.owner;
            h.mask = m;
            h.attackId = uint16_t(ai);
            h.x = cx;
            h.y = cy;
            // Each entry takes part in at most one hit a frame.
            A.mask = 0;
            // The inner loop runs on, but with an empty mask the remaining attacks fail the mask
            // test. Both masks are cleared last because getAttackType needs the attack's mask
            // intact.
            T.mask = 0;
        }
    }
    attackID = uint16_t(attackDataUsed);
}

const char* hitCheckErrorText(int n) {
    static const char* const text[5] = {"targetDataBuffer OVER", "attackDataBuffer OVER", "InfomationBuffer OVER",
                                        "targetHitBuffer OVER", "attackHitBuffer OVER"};
    return n >= 0 && n < 5 ? text[n] : nullptr;
}

// Draws the message with the text settings forced to known values, then hands it to fatalExit. An
// unknown number gives an empty message but still ends there.
void hitCheckError(int n) {
    const char* msg = hitCheckErrorText(n);
    if (!msg) msg = "";
    // The cursor from the text size in force, then the normal size.
    ascPosition[0] = float(ascDispSize[0]);
    ascPosition[1] = float(windowSizeY - 2 * ascDispSize[1]);
    ascDispSize[0] = ascNormalSize;
    ascDispSize[1] = ascNormalSize * maskSizeRate[0] / maskSizeRate[1];
    ascKind = 0;
    for (auto& corner : ascColor)
        for (uint8_t& c : corner) c = 255;
    ascPriority = 1;
    pstr(msg);
    NgrSwapBuffers_Buff(1);
    fatalExit(msg, FATAL_EXIT_HIT_OVERFLOW, FATAL_HOLD_UNTIL_PRESS);
}

// Draws the circles registered so far, so it shows nothing once hitBuffClear has run. The matrix
// is pushed because drawOctagon loads the identity, and the texture is put back afterwards.
void drawHitFrame() {
    NgrPushMatrix();
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    static const uint8_t red[2][4] = {{255, 0, 0, 255}, {255, 0, 0, 255}};
    static const uint8_t yellow[2][4] = {{255, 255, 0, 255}, {255, 255, 0, 255}};
    for (int i = 0; i < attackHitUsed; ++i)
        drawOctagon(attackHitBuff[i].x, attackHitBuff[i].y, attackHitBuff[i].r, frameRotation, red);
    // Half of the 45 degree corner step, so a target's corners fall between those of an attack
    // circle at the same place.
    for (int i = 0; i < targetHitUsed; ++i)
        drawOctagon(targetHitBuff[i].x, targetHitBuff[i].y, targetHitBuff[i].r, frameRotation + 22.5f, yellow);
    frameRotation += 5.0f;
    NgrTextureID(oldTex);
    NgrPopMatrix();
}

// Handles every waiting event before yielding. TS_EV_CREATE empties the registrations for new ones
// and TS_EV_WAKE runs the pass over what has been registered since, so results depend on the
// events arriving in that order.
void HitCheckTask(void*) {
    if (TCB* me = TSGetTCBPointer()) me->flag |= TCB_FPSTATE;
    TSSetEventMask(1, TS_EV_END);
    for (;;) {
        TS_EVENT ev{};
        while (TSGetEvent(&ev)) {
            switch (ev.kind) {
            case TS_EV_WAKE:
                hitCheckPass();
                break;
            case TS_EV_CREATE:
                hitFlag = 0;
                hitBuffClear();
                break;
            case TS_EV_END:
                return;
            default:
                break;
            }
        }
        TSNextProcess(1);
    }
}

int hitTargetCount() { return targetDataUsed; }
int hitAttackCount() { return attackDataUsed; }
// After a pass, an entry that took part in a hit shows a mask of 0 here.
const HIT_DATA* hitTargetEntry(int id) { return id >= 0 && id < targetDataUsed ? &targetDataBuff[id] : nullptr; }
const HIT_DATA* hitAttackEntry(int id) { return id >= 0 && id < attackDataUsed ? &attackDataBuff[id] : nullptr; }
// Damage and hit records are added in pairs, so one count serves for both.
int hitResultCount() { return damageInfoUsed; }
