// The CPU opponent's sensing (distances, angles, the slots that threaten it or lie
// in its way) and its action requests and waits.
#include <cmath>
#include <cstdint>

#include "ai/Think.h"
#include "player/plsense.h"
#include "player/plsub.h"
#include "state/records.h"
#include "state/world.h"

// ---- sensing ---------------------------------------------------------------------------------

namespace {

// Tells the CPU fighter what the opponent's slots put in its way, and moves the fighter by writing
// p->request and then spending frames in thinkBreath. The sensing functions walk the opponent's
// slot table, filter it by status and threat, and answer at once. Angles run 4096 to a turn, so
// 1024 is a quarter. The action functions block: setNewAction and setNewActionSp start a move, and
// several waits build on them. They answer 1 when done, 3 on a hit, and 0 when a start or wait did
// not come off. Each waiting loop tests for a hit before it spends a frame.
bool inUse(const FA_DATA& fa) { return fa.status != 0; }

// Whether an object at s lies within 400 units of the segment a..b, its foot
// point on the segment (the end b included).
bool blocksLine(const float a[2], const float b[2], const float s[2]) {
    // The step is a quarter of the segment and t counts 256ths of a step, so 1024 is exactly b.
    // From (0,0) to (800,0) the step is 200; an object at (500,300) gives t = 640, foot point
    // (500,0) and squared distance 90000, under 160000, so it blocks.
    const float vx = (b[0] - a[0]) / 4.0f, vy = (b[1] - a[1]) / 4.0f;
    const int32_t t = calcCrossPos(a, s, vx, vy);
    if (t < 0 || t > 1024) return false;
    const float f[2] = {a[0] + vx * float(t) / 256.0f, a[1] + vy * float(t) / 256.0f};
    return getDist2(f, s) < 160000;
}

// The front checks stay quiet for Zhal while his time stop runs and for Solen in
// his effect-timer state.
bool frontQuiet(const PL_DATA* p) {
    return (p->fighter == FT_ZHAL && timeStop) || (p->fighter == FT_SOLEN && p->effectTimer > 0);
}

// Stops at the first opponent slot that blocks the line. Threat 2 counts on every call, threat 1
// only with flying set, and classes below minCls are passed over. No opponent or no slot table
// reads as a clear line.
int32_t frontScan(PL_DATA* p, const float from[2], const float to[2], int minCls, bool flying) {
    const PL_DATA* e = p->opponent;
    if (!e || !e->slots) return 0;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        const FA_DATA& fa = e->slots[i];
        if (!inUse(fa) || fa.cls < minCls) continue;
        if (!(fa.threat == 2 || (flying && fa.threat == 1))) continue;
        const float s[2] = {fa.posX, fa.posY};
        if (blocksLine(from, to, s)) return 1;
    }
    return 0;
}

int32_t frontCheck(PL_DATA* p, int minCls) {
    if (frontQuiet(p) || !p->opponent) return 0;
    const float a[2] = {p->posX, p->posY};
    const float b[2] = {p->opponent->posX, p->opponent->posY};
    return frontScan(p, a, b, minCls, true);
}

}  // namespace

// Signed shortest turn from a to b, from -2048 to 2047. The mask wraps the difference into one
// turn first: a = 4000 and b = 100 give -3900, which masks to 196, a small positive turn. An exact
// half turn comes out as -2048.
int16_t get2AngleDiff(int16_t a, int16_t b) {
    int d = (int(b) - int(a)) & 0xFFF;
    if (d > 2047) d -= 4096;
    return int16_t(d);
}

int32_t checkFrontObstacle(PL_DATA* p) { return frontCheck(p, FA_CLS_SHOT); }
int32_t checkFrontObstacle2(PL_DATA* p) { return frontCheck(p, FA_CLS_SPECIAL); }

// Tests a line the caller chooses instead of the one to the opponent, and counts threat 2 only, so
// slots of threat 1 do not block it.
int32_t checkFrontObstacle3(PL_DATA* p, const float from[2], const float to[2]) {
    if (frontQuiet(p)) return 0;
    return frontScan(p, from, to, FA_CLS_SHOT, false);
}

int8_t checkFrontRenenfu(PL_DATA* p, float* outDist) {
    // This return comes before *outDist is written, so a caller must look at the result before it
    // reads the distance. On the later returns without a find it holds 99999.9.
    if (p->fighter == FT_ZHAL && timeStop) return 0;
    *outDist = 99999.9f;
    const PL_DATA* e = p->opponent;
    if (!e || !e->slots) return 0;
    int8_t found = 0;
    const float a[2] = {p->posX, p->posY};
    const float b[2] = {e->posX, e->posY};
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        const FA_DATA& fa = e->slots[i];
        if (!inUse(fa) || fa.move != 27 || fa.threat != 2) continue;
        const float s[2] = {fa.posX, fa.posY};
        if (!blocksLine(a, b, s)) continue;
        found = 1;
        const float d = getDistance2D(p->posX, p->posY, fa.posX, fa.posY);
        // The scan goes on after a find, because the caller gets the nearest blocking slot's
        // distance and slot order says nothing about distance.
        if (d < *outDist) *outDist = d;
    }
    return found;
}

// Finds the threat 1 slot that is soonest to pass the fighter, judged from its present velocity.
// Both outputs are written only when a slot is returned; on null they keep what the caller had in
// them.
FA_DATA* checkFaTime(PL_DATA* p, int32_t* outTime, int32_t* outDist2) {
    if (timeStop) return nullptr;
    const PL_DATA* e = p->opponent;
    if (!e || !e->slots) return nullptr;
    int32_t best = SENSE_NONE;
    FA_DATA* found = nullptr;
    const float me[2] = {p->posX, p->posY};
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        FA_DATA& fa = e->slots[i];
        if (!inUse(fa) || fa.threat != 1) continue;
        const int32_t d = vecAcchi2Kocchi(0.0f, 0.0f, fa.velX, fa.velY);
        // Turns 4096ths of a turn into radians, 0.087890625 being 360 / 4096. An angle of 1024
        // gives 180 - 90 = 90 degrees, which puts the point one radius from the centre along +y.
        // Timing from that point instead of the centre takes the object's size into account.
        const double rad = (180.0 - double(d) * 0.087890625) * 3.14159265358979323846 / 180.0;
        const float lead[2] = {fa.posX + fa.radius * float(std::cos(rad)), fa.posY + fa.radius * float(std::sin(rad))};
        const int32_t t = calcCrossPos(lead, me, fa.velX, fa.velY) / 256;
        // t is in whole frames, and the division cuts toward zero. Values down to -2 are kept, so
        // an object that has just passed still counts, and a negative t beats a positive one. On a
        // tie the earlier slot stays.
        if (t < best && t > -3) best = t, found = &fa;
    }
    if (!found) return nullptr;
    *outTime = best;
    // The distance is measured from the object's centre, moved on by best frames, to where the
    // fighter stands now; the fighter's own movement is not foreseen.
    const float dx = found->posX + float(best) * found->velX - p->posX;
    const float dy = found->posY + float(best) * found->velY - p->posY;
    *outDist2 = senseClampS32(senseTrunc(double(dx) * dx + double(dy) * dy));
    return found;
}

// Bends a walking direction round the nearest threat 2 object. dir comes back unchanged unless
// that object is within its radius plus 400 units and less than a quarter turn off dir.
uint16_t checkLeftFa(PL_DATA* p, uint16_t dir) {
    if (timeStop) return dir;
    const PL_DATA* e = p->opponent;
    if (!e || !e->slots) return dir;
    const FA_DATA* near = nullptr;
    int64_t bestD = SENSE_NONE;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        const FA_DATA& fa = e->slots[i];
        if (!inUse(fa) || fa.threat != 2) continue;
        const int64_t d = senseDist2(p->posX, p->posY, fa.posX, fa.posY);
        if (d < bestD) near = &fa, bestD = d;
    }
    if (!near) return dir;
    const int64_t r = senseTrunc(double(near->radius) + 400.0);
    if (bestD > r * r) return dir;
    const int32_t a = vecAcchi2Kocchi(p->posX, p->posY, near->posX, near->posY);
    const int16_t diff = get2AngleDiff(int16_t(a), int16_t(dir));
    if (diff >= 1024 || diff <= -1024) return dir;
    // Turns a quarter away from the object, to the side dir already leans to. With a = 1000, dir =
    // 1300 gives 2024, while dir = 800 gives 4072, the same as -24. The sum is not wrapped, so it
    // can pass 4095.
    return uint16_t(a + (diff < 0 ? 3072 : 1024));
}

// ---- action requests and waits ------------------------------------------------------------------

namespace {

bool thinksubBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }

void thinksubRelease(PL_DATA* p) { p->request = ACT_NEUTRAL; }

// Release and forget the move's origin and the queued special.
void dropAll(PL_DATA* p) {
    thinksubRelease(p);
    p->originAction = 0;
    p->think->pendingAction = 0;
}

// The waiting tail of setNewActionW and setNewActionWsp (its first test sees a
// hit that ended the start).
uint8_t waitNeutral(PL_DATA* p) {
    // The body runs before the test, so at least one frame passes even if the fighter is already
    // neutral.
    do {
        if (p->request == p->action) thinksubRelease(p);
        if (thinksubBeingHit(p)) {
            p->originAction = 0;
            p->think->pendingAction = 0;
            return 3;
        }
        thinkBreath(p);
    } while (p->action != ACT_NEUTRAL);
    thinksubRelease(p);
    return 1;
}

}  // namespace

// Holds the request until the fighter's action matches it, with no time limit, then releases it.
// It answers 1 or 3 and never 0, so a caller testing for 0 goes on after a hit and must test for
// the hit again itself.
uint8_t setNewAction(PL_DATA* p, uint16_t action) {
    p->request = action;
    do {
        if (thinksubBeingHit(p)) {
            dropAll(p);
            return 3;
        }
        thinkBreath(p);
    } while (p->action != p->request);
    thinksubRelease(p);
    return 1;
}

uint8_t setNewActionW(PL_DATA* p, uint16_t action) {
    if (setNewAction(p, action) == 0) return 0;
    return waitNeutral(p);
}

// Queues the special through setNextAction and pendingAction while keeping the plain request
// neutral on each pass. A hit or an opponent that cannot be targeted clears the queue. A 1 also
// comes back when the fighter is neutral after a frame, so it does not prove that the special ran.
uint8_t setNewActionSp(PL_DATA* p, uint16_t action) {
    setNextAction(p, int16_t(action));
    p->think->pendingAction = action;
    for (;;) {
        thinksubRelease(p);
        if (thinksubBeingHit(p)) {
            p->originAction = 0;
            p->think->pendingAction = 0;
            return 3;
        }
        if (p->opponent->status & PL_ST_UNTARGET) {
            dropAll(p);
            return 0;
        }
        thinkBreath(p);
        if (p->action == action || p->action == ACT_NEUTRAL) return 1;
    }
}

uint8_t setNewActionWsp(PL_DATA* p, uint16_t action) {
    // A hit during the start comes back as 0 here, unlike in setNewActionW; 3 can only come from
    // the wait for neutral.
    if (setNewActionSp(p, action) != 1) return 0;
    return waitNeutral(p);
}

// Keeps the action requested for the given number of frames, counted after it has started. The
// count is tested at the end of a pass, so zero or a negative number still holds it for one frame.
uint8_t waitNewAction(PL_DATA* p, uint16_t action, int16_t frames) {
    if (setNewAction(p, action) == 0) return 0;
    int n = frames;
    do {
        p->request = action;
        if (thinksubBeingHit(p)) {
            thinksubRelease(p);
            return 3;
        }
        thinkBreath(p);
        --n;
    } while (n > 0);
    thinksubRelease(p);
    return 1;
}

uint8_t waitEnemyActTime(PL_DATA* p, uint16_t action, int16_t frames) {
    if (setNewAction(p, action) == 0) return 0;
    p->request = action;
    // Read after the fighter's own start, so a change of the enemy's action during that start is
    // not noticed; the wait follows whatever the enemy is doing by now.
    const uint16_t e = p->opponent->action;
    for (;;) {
        if (thinksubBeingHit(p)) {
            thinksubRelease(p);
            return 3;
        }
        thinkBreath(p);
        const uint16_t now = p->opponent->action;
        if (p->think->enemyActTime >= frames || now != e || now == ACT_NEUTRAL) break;
    }
    thinksubRelease(p);
    return 1;
}

// Has no time limit: it lasts until the enemy's action differs from the one at entry, or a hit
// ends it. The request is left as it was unless there is a hit.
uint8_t waitEnemyAction(PL_DATA* p) {
    const uint16_t e = p->opponent->action;
    do {
        if (thinksubBeingHit(p)) {
            thinksubRelease(p);
            return 3;
        }
        thinkBreath(p);
    } while (p->opponent->action == e);
    return 1;
}

// Watches the fighter's own action, not the opponent's, for up to 300 frames. The change is tested
// before the hit, so a hit that also changed the action answers 1.
uint8_t waitTargetAction(PL_DATA* p) {
    const uint16_t a = p->action;
    for (int limit = 300; limit > 0; --limit) {
        if (p->action != a) return 1;
        if (thinksubBeingHit(p)) {
            thinksubRelease(p);
            return 3;
        }
        thinkBreath(p);
    }
    return 0;
}

uint8_t waitNormalAction(PL_DATA* p) {
    p->think->label = "RETURN TO NEUTRAL";
    for (int limit = 300; limit > 0; --limit) {
        thinksubRelease(p);
        // Tested before a frame is spent, so a fighter already neutral returns at once.
        if (p->action == ACT_NEUTRAL) return 1;
        if (thinksubBeingHit(p)) {
            thinksubRelease(p);
            return 3;
        }
        thinkBreath(p);
    }
    return 0;
}

uint8_t setWaitTime(PL_DATA* p) {
    p->think->label = "AFTER WAIT";
    // The clamp keeps the index within 0 to 31 for any gameLevel. A table value of zero or less
    // skips the loop and returns 1 without spending a frame.
    const int level = gameLevel < 0 ? 0 : gameLevel > 31 ? 31 : gameLevel;
    for (int i = 0; i < waitLevelTime[level]; ++i) {
        if (thinksubBeingHit(p)) {
            thinksubRelease(p);
            return 3;
        }
        // The shot and counter checks run on each frame of the pause, so the fighter can still
        // react during it. Their answers are not used.
        checkNearFa(p);
        checkCounter(p);
        thinkBreath(p);
    }
    return 1;
}
