// Explosions and tails.
#include "effect/Fblast.h"

#include <cmath>

#include "effect/Poly.h"
#include "effect/eraseeff.h"
#include "player/plsub.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

// Plays explosions from timetables and runs sprite tails behind a moving point. bombAnimationStart
// creates a process and fills its two work words; the process copies them, then goes round bombRun
// once a frame: carry out at most one due row, step the flame fans, yield, look at the cloud,
// advance the clock. Rows stand in rising time order before the BOMB_END_TIME row, because only
// the next row is ever tested. Tails have no process of their own: tailsInit comes first,
// tailsMain once per step, then tailsEndAlpha or tailsEnd, with the same every throughout.
const BOMB_DATA bombData[15] = {
    {0, BOMB_GLOW, 0, 160, 0},      {1, BOMB_CLOUD, 0, 100, 0},     {2, BOMB_GLOW, 0, 100, 480},
    {3, BOMB_FAN, 0, 100, 480},     {4, BOMB_GLOW, 2731, 100, 480}, {5, BOMB_FAN, 2731, 100, 480},
    {6, BOMB_GLOW, 1366, 100, 480}, {7, BOMB_FAN, 1366, 100, 480},  {8, BOMB_GLOW, 3414, 100, 480},
    {9, BOMB_FAN, 3414, 100, 480},  {10, BOMB_GLOW, 683, 100, 480}, {11, BOMB_FAN, 683, 100, 480},
    {12, BOMB_GLOW, 2048, 100, 480}, {13, BOMB_FAN, 2048, 100, 480}, {BOMB_END_TIME, 0, 0, 0, 0},
};

// The three fans stand a third of a turn apart (683, 2048, 3414 of 4096), and the outer glows lie
// halfway between them (0, 1366, 2731).
const BOMB_DATA bombData2[8] = {
    {0, BOMB_GLOW, 0, 160, 0},      {2, BOMB_GLOW, 0, 100, 480},    {4, BOMB_FAN, 3414, 100, 480},
    {6, BOMB_GLOW, 1366, 100, 480}, {8, BOMB_FAN, 683, 100, 480},   {10, BOMB_GLOW, 2731, 100, 480},
    {12, BOMB_FAN, 2048, 100, 480}, {BOMB_END_TIME, 0, 0, 0, 0},
};

const uint8_t fireData2[4] = {255, 255, 0, 255};

namespace {

constexpr float kFblastDegToRad = 0.01745328f;
// 4096 angle units make a full turn, so 1024 units are 90 degrees.
constexpr float kUnitToDeg = 360.0f / 4096.0f;

enum : uint8_t { FAN_IDLE = 0, FAN_RUNNING = 1, FAN_DONE = 2 };

// The state tells whether fire may go to doFire: an idle fan has not been through initFire yet,
// and a done one has already been erased.
struct Fan {
    FIRE_WORK fire;
    uint8_t state;
};

// What the explosion reads of its slot when it carries out a row. The slot is
// followed while it stays in the use it had when the explosion started; once
// its move frees it (or it is handed out again) the explosion stays where the
// slot was last seen.
struct SlotView {
    FA_REF ref;
    float pos[3] = {0, 0, 0};
    int direction = 0;
    PL_DATA* owner = nullptr;

    explicit SlotView(FA_DATA* slot) : ref(slot) {
        if (slot) take(slot);
    }
    void take(const FA_DATA* s) {
        pos[0] = s->posX, pos[1] = s->posY, pos[2] = s->posZ;
        direction = s->rotY;
        owner = s->owner;
    }
    void refresh() {
        // When the reference yields nothing, position, direction and owner keep their last values,
        // so later rows still have a place to play at.
        if (const FA_DATA* s = ref.get()) take(s);
    }
    int side() const { return owner ? owner->side : 0; }
};

// Only the explosion's clock asks this. Fans are stepped on every pass, and a row that is already
// due is carried out even while the clock stands.
bool running() { return !timeStop && !(timeSlow & 1); }

// Both explosions share this loop; Large picks the table, the fan capacity, the glow flags and
// whether a cloud is awaited. The work words are read once at the start, so later writes to them
// change nothing. Without arguments it runs at the origin at 100 percent.
template <bool Large>
void bombRun(void* work) {
    TSTakeArgument();
    const auto* args = static_cast<const BOMB_WORK*>(work);
    SlotView slot(args ? args->slot : nullptr);
    const float s = float(args ? args->percent : 100) / 100.0f;
    const BOMB_DATA* table = Large ? bombData : bombData2;
    // This is capacity, not the number of fans: bombData has six fan rows and bombData2 three.
    constexpr int kFans = Large ? 8 : 3;

    Fan fans[kFans];
    for (Fan& f : fans) f.state = FAN_IDLE;
    int fanCount = 0;
    int32_t t = 0;
    int next = 0;
    DOTS* cloud = nullptr;
    bool cloudEnded = !Large;  // the small explosion has no cloud to wait for
    bool cloudMade = false;

    for (;;) {
        const BOMB_DATA& row = table[next];
        // The end row is never carried out: the table stops there.
        if (row.time != BOMB_END_TIME && t >= row.time) {
            // Reading the slot afresh for each row makes a moving shot leave its glows and fans
            // along its path; what is already placed is not moved here.
            slot.refresh();
            const int d = (slot.direction + row.angle) & 0xfff;
            // The 12-bit angle runs the opposite way from cos and sin and starts at -x: d = 0
            // gives 180 degrees (-x), 1024 gives 90 (+y), 2048 gives 0 (+x).
            const float a = (180.0f - float(d) * kUnitToDeg) * kFblastDegToRad;
            const float c = std::cos(a), sn = std::sin(a);
            const float dist = float(row.distance) * s;
            const float point[3] = {slot.pos[0] + c * dist, slot.pos[1] + sn * dist, 0.0f};
            switch (row.kind) {
            case BOMB_GLOW:
                if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, Large ? uint32_t(EFF_NO_SCALE) : 0u)) {
                    e->pos[0] = point[0];
                    e->pos[1] = point[1];
                    // Each later row lies one unit further along z, so overlapping glows do not
                    // share a depth.
                    e->pos[2] = float(next + 2);
                    // For the first row at 50 percent this is 160 / 100 x 0.5 x 6.4 = 5.12.
                    e->scaleX = e->scaleY = float(row.size) / 100.0f * s * 6.4f;
                    e->flags &= ~EFF_TOWARD;
                    if (Large) e->work[0] = reinterpret_cast<uintptr_t>(slot.owner);
                }
                break;
            case BOMB_FAN:
                if (fanCount < kFans) {
                    // The velocity uses the same cos and sin as the offset, so the flames leave
                    // along the line from the slot to their starting point.
                    const float velocity[3] = {c * 60.0f * s, sn * 60.0f * s, 0.0f};
                    initFire(&fans[fanCount].fire, point, velocity, slot.direction, 1, 3, 0, slot.side());
                    fans[fanCount].state = FAN_RUNNING;
                    ++fanCount;
                }
                break;
            case BOMB_CLOUD:
                if (Large && !cloudMade) {
                    cloudMade = true;
                    const float rot[3] = {0, 0, 0};
                    // A cone angle of 91 makes setDots scatter the particles in all directions.
                    // The negative speed drives them outwards, from within 500 units to the
                    // 1000-unit limit at full scale.
                    cloud = setDots(slot.pos, nullptr, 500.0f * s, 1000.0f * s, rot, 91.0f, -50.0f * s, fireData2,
                                    20);
                    // The flags must follow setDots, which clears the state. Without the one-shot
                    // flag, particles would be placed anew and the cloud would not run out.
                    if (cloud)
                        cloud->state |= PARTICLE_ONE_SHOT | PARTICLE_RISE;
                    else
                        cloudEnded = true;  // no cloud to wait for
                }
                break;
            default: break;
            }
            ++next;
        }

        // Finished fans are counted again on every pass, so done is a total and not the number
        // that ended on this frame.
        int done = 0;
        for (Fan& f : fans) {
            if (f.state == FAN_RUNNING && doFire(&f.fire) == 0) {
                eraseFire(&f.fire);
                f.state = FAN_DONE;
            }
            if (f.state == FAN_DONE) ++done;
        }

        TSNextProcess(1);

        // The cloud has ended once it is marked finished, or once it has left
        // the lists by any other way (its record may then serve another cloud).
        if (Large && cloud && !cloudEnded) {
            if ((cloud->state & PARTICLE_FINISHED) || !(cloud->head.kind & DRAW_IN_LIST)) {
                cloudEnded = true;
                cloud = nullptr;
            }
        }
        if (running()) ++t;

        // The large explosion needs all six fans spent and its cloud ended; the small one needs
        // its three fans.
        if (Large ? (cloudEnded && done > 5) : done >= 3) return;
        // Past the last row with every fan spent and nothing left to wait for.
        if (table[next].time == BOMB_END_TIME && cloudEnded && done == fanCount) return;
    }
}

// The result is used as a divisor in i % every, so 0 or a negative value becomes 1, which gives
// every element a sprite.
int everyOf(int every) { return every < 1 ? 1 : every; }


}  // namespace

void bombAnimationTask(void* work) { bombRun<true>(work); }
void bombAnimationTask2(void* work) { bombRun<false>(work); }

BOMB_WORK* bombAnimationStart(TS_ENTRY entry, FA_DATA* slot, int percent) {
    auto* w = static_cast<BOMB_WORK*>(TSCreateProcess2(PROC_FREE, entry, BOMB_STACK, BOMB_PRIORITY, nullptr));
    if (!w) return nullptr;
    // The process reads these two words when it first runs, so they have to be filled in before
    // that.
    w->slot = slot;
    w->percent = percent;
    return w;
}

void bombAnimationSub(EFF_WORK* e) {
    if (e) e->pos[1] -= 30.0f;
}

// ---- tails -------------------------------------------------------------------------------

void tailsInit(int count, TAILS* tail, const float* start, float offsetX, float offsetY, uint16_t slot,
               const EFFECT_INFO* row, float scale, float ratio, int8_t alphaStep, int every, int angle) {
    if (!tail || !start) return;
    every = everyOf(every);
    float f = scale;
    for (int i = 0; i < count; ++i) {
        TAILS& el = tail[i];
        for (int k = 0; k < 3; ++k) el.prev[k] = start[k];
        el.state = TAIL_RUNNING;
        if (i % every == 0) {
            EFF_WORK* e = &el.sprite;
            if (effectSet(e, row, slot, 0)) {
                for (int k = 0; k < 3; ++k) e->pos[k] = start[k];
                e->scaleX = e->scaleY = f * 6.4f;
            }
            e->rot = float(angle) * kUnitToDeg;
            e->offsetX = offsetX;
            e->offsetY = offsetY;
            // The fade goes by element index, not by sprite: with alphaStep 20 and every 2, the
            // second sprite is element 2 and loses 40.
            e->alpha = int16_t(e->alpha - i * alphaStep);
            e->flags &= ~EFF_TOWARD;
        }
        // The scale shrinks on elements without a sprite too. With scale 1, ratio 0.9 and every 2,
        // the second sprite gets 0.81, not 0.9.
        el.scale = f;
        f *= ratio;
    }
}

void tailsMain(int count, TAILS* tail, const float* head, float scale, int every, int angleOffset) {
    if (!tail || !head || count < 1) return;
    every = everyOf(every);
    // Whole units are compared: a move from 10.2 to 10.9 on both axes keeps the old heading, while
    // 9.9 to 10.1 on either axis counts as travel.
    const bool still = std::trunc(head[0]) == std::trunc(tail[0].prev[0]) &&
                       std::trunc(head[1]) == std::trunc(tail[0].prev[1]);
    const int H = vecAcchi2Kocchi(0.0f, 0.0f, head[0] - tail[0].prev[0], head[1] - tail[0].prev[1]);
    // Going from the end towards the head lets each element read its predecessor's old place
    // before that is overwritten. In the other order the whole chain would collapse onto one
    // point.
    for (int i = count - 1; i >= 1; --i) {
        TAILS& el = tail[i];
        const TAILS& ahead = tail[i - 1];
        // An element that shares an x or a y with its predecessor takes the head's heading instead
        // of one worked out from the two points.
        const int D = (el.prev[0] != ahead.prev[0] && el.prev[1] != ahead.prev[1])
                          ? vecAcchi2Kocchi(el.prev[0], el.prev[1], ahead.prev[0], ahead.prev[1])
                          : H;
        for (int k = 0; k < 3; ++k) el.prev[k] = ahead.prev[k];
        if (i % every == 0) {
            EFF_WORK& e = el.sprite;
            // el.scale already contains the scale given to tailsInit, and this one multiplies it:
            // 2 there and 1 here gives the head 2 x 6.4 = 12.8.
            e.scaleX = e.scaleY = scale * el.scale * 6.4f;
            if (!still) e.rot = float((D + angleOffset) & 0xfff) * kUnitToDeg;
            for (int k = 0; k < 3; ++k) e.pos[k] = el.prev[k];
        }
    }
    // Element 0 has no predecessor and takes the new position itself. It carries a sprite whatever
    // every is, since 0 % every is 0.
    TAILS& h = tail[0];
    for (int k = 0; k < 3; ++k) h.prev[k] = head[k];
    h.sprite.scaleX = h.sprite.scaleY = scale * h.scale * 6.4f;
    if (!still) h.sprite.rot = float((H + angleOffset) & 0xfff) * kUnitToDeg;
    for (int k = 0; k < 3; ++k) h.sprite.pos[k] = head[k];
}

int tailsEndAlpha(TAILS* tail, int step, int count, int every) {
    if (!tail) return 0;
    every = everyOf(every);
    int gone = 0;
    for (int i = 0; i < count; ++i) {
        if (i % every != 0) {
            ++gone;
            continue;
        }
        EFF_WORK& e = tail[i].sprite;
        const int a = e.alpha - step;
        // The alpha stops at 0: 30 less a step of 40 becomes 0, and the element counts as gone in
        // this and every later call.
        if (a <= 0) {
            e.alpha = 0;
            ++gone;
        } else {
            e.alpha = int16_t(a);
        }
    }
    return gone;
}

int tailsEnd(int count, TAILS* tail, int every) {
    if (!tail) return 0;
    every = everyOf(every);
    int counted = 0;
    for (int i = 0; i < count; ++i) {
        TAILS& el = tail[i];
        // An element moves on by one state per call and is counted only from the call after it
        // became gone. One with a sprite therefore needs at least three calls, one without needs
        // two.
        switch (el.state) {
        case TAIL_RUNNING:
            if (i % every != 0) {
                el.state = TAIL_GONE;
            } else {
                if (el.sprite.flags & EFF_IN_USE) effectToEndAnimation(&el.sprite);
                el.state = TAIL_ENDING;
            }
            break;
        case TAIL_ENDING:
            if (!(el.sprite.flags & EFF_IN_USE)) el.state = TAIL_GONE;
            break;
        default: ++counted; break;
        }
    }
    return counted;
}

// The wait between passes gives the end animations time to play out; a tail with sprites takes at
// least two frames here.
void tailsEndLoop(int count, TAILS* tail, int every) {
    while (tailsEnd(count, tail, every) < count) TSNextProcess(1);
}
