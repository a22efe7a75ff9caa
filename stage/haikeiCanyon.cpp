// The background animations of stages 4, 12 and 13: the canyon run with its sky
// flashes, streaming cliff segments, ground fires and sparks; the night city's
// cars on their courses with their search-light beams; the ship with its
// twitching parts and splashes, and the drifting clouds.
#include "stage/haikeiCanyon.h"

#include <cmath>
#include <cstdlib>

#include "effect/Effstage.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "VXLlib/NgrPrjGroup.h"
#include "state/world.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/haikeiAnim.h"
#include "stage/haikeiData.h"

// ---- tables ---------------------------------------------------------------------------------

const EFFECT_INFO* const st4EffData[3] = {&stage5EffectInfo[1], &stage5EffectInfo[2], &stage5EffectInfo[3]};

// Fixes every control point at y -4800, the height BG13_ROAD_Y gives in part units (-150 x 32).
#define KS_C(x, z) {x, -4800, z}
const CAR_COURSE courseData1 = {10, {KS_C(-777, -40828), KS_C(7927, -35196), KS_C(13943, -22908), KS_C(13047, -11388),
                                     KS_C(8311, -1404), KS_C(-649, 8452), KS_C(-11785, 12676), KS_C(-22281, 12676),
                                     KS_C(-34825, 6148), KS_C(-40969, -6396)}};
const CAR_COURSE courseData2 = {10, {KS_C(-640, -38396), KS_C(6784, -33788), KS_C(11904, -22524), KS_C(11392, -12540),
                                     KS_C(6528, -2684), KS_C(-1920, 6404), KS_C(-12288, 10628), KS_C(-22272, 10628),
                                     KS_C(-33536, 4100), KS_C(-38912, -6908)}};
const CAR_COURSE courseData3 = {10, {KS_C(-36484, -9728), KS_C(-30596, 896), KS_C(-22276, 6016), KS_C(-13700, 6400),
                                     KS_C(-4228, 2560), KS_C(3324, -5120), KS_C(7804, -14336), KS_C(7932, -22528),
                                     KS_C(3068, -31104), KS_C(-6276, -36608)}};
const CAR_COURSE courseData4 = {10, {KS_C(-32256, -7296), KS_C(-29056, -768), KS_C(-22400, 3968), KS_C(-14208, 4224),
                                     KS_C(-5376, 640), KS_C(1664, -6272), KS_C(6144, -15360), KS_C(6144, -22400),
                                     KS_C(1280, -30208), KS_C(-6528, -34560)}};
#undef KS_C
// Indexed by lane, like carModelTable. Lanes 4 to 7 reuse the four courses with another car: lanes
// 0 and 4 both drive courseData1, with the models of list A and list B.
const CAR_COURSE* const courseDataTable[8] = {&courseData1, &courseData2, &courseData3, &courseData4,
                                              &courseData1, &courseData2, &courseData3, &courseData4};

const float lightPosit[2][3][3] = {{{0, 0, 0}, {1, 0.15f, 0}, {1, -0.15f, 0}},
                                   {{0, 0, 0}, {1, 0, 0.15f}, {1, 0, -0.15f}}};
// The fourth component drops from 64 at the lamp to 0 at both far corners, so the beam fades out
// along its length.
const uint8_t lightC[3][4] = {{255, 255, 192, 64}, {255, 255, 192, 0}, {255, 255, 192, 0}};

const float tankerPartsTable[3][3] = {
    {-70.9715f, 13.9577f, 558.64f}, {-84.1997f, -44.84f, 454.515f}, {-157.624f, 47.3793f, 320.969f}};
const float tankerSplashTable[2][3] = {{-6656.0f, -9600.0f, 13248.0f}, {3840.0f, -9600.0f, 30720.0f}};
const float tankerSplashScale[2] = {1.5f, 2.5f};
// Quiet frames before each burst. stageDEffectSub throws a drop while its counter is 92 to 101,
// then resets at 102, so a full cycle takes 102 unfrozen frames with ten tries at a drop.
const int tankerTimer[2] = {91, 91};
const int tankerDir[2] = {2560, 3072};

namespace {

constexpr uint32_t kCanyonDrawClasses = EM_BG_SHELL | EM_BG_OPAQUE | EM_BG_TRANSLUCENT;

bool canyonFightView() { return viewNumber == CAM_VIEW_FIGHT2 || viewNumber == CAM_VIEW_FIGHT3; }

// `flags` must be the item's own row flags, since they decide how the part is linked again once
// the fight view ends. A null item is skipped.
void hideWhileFighting(EM_ITEM* it, uint32_t flags) {
    if (!it) return;
    if (canyonFightView())
        EMUnlinkPart(it, kCanyonDrawClasses);
    else
        EMLinkPart(it, flags);
}

// Slots 1 to 3 are the ones stage4fire2 and stageDsplash read back as x, y and z speed. Slot 0
// stays free for stage4fire's call count and slot 4 for the splash's remaining life.
void setVelocity(EFF_WORK* e, float x, float y, float z) {
    effSetWorkF(e, 1, x);
    effSetWorkF(e, 2, y);
    effSetWorkF(e, 3, z);
}

// Sparks and drops are created with EFF_HIDDEN set; this call at the start of their callback is
// what first shows them, and it keeps them in step with the background switch afterwards.
void followBackground(EFF_WORK* e) {
    if (bgDispSw)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~uint32_t(EFF_HIDDEN);
}

void paint(EFF_WORK* e, uint8_t r, uint8_t g, uint8_t b) {
    for (auto& corner : e->color) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
    }
}

}  // namespace

// ---- stage 4: the sky --------------------------------------------------------------------------

void stage4EffectSub(int, float*) {
    // Captured by reference and advanced only on unfrozen frames, so a freeze delays the next
    // flash instead of skipping it. The first flash comes at once, as 0 % 60 is 0.
    int n = 0;
    haikeiRunGroup(
        bg5ModelData, nullptr, false, [](HAIKEI_GROUP&) {},
        [&](HAIKEI_GROUP&) {
            if (n % 60 == 0) {
                // One of sixteen directions, 22.5 degrees apart. A ksRand() of 20000 gives 9, so a
                // = 2304 (202.5 degrees) and haikeiDirection uses phi = -22.5. The scaling expects
                // ksRand() below 32768; the table index below depends on the same range.
                const int a = ((ksRand() * 16) >> 15) * 256;
                float c, s;
                haikeiDirection(a, c, s);
                const EFFECT_INFO* row = st4EffData[(ksRand() * 3) >> 15];
                if (EFF_WORK* e = effectSet(nullptr, row, 3, 0x280)) {
                    e->pos[0] = 13000.0f * c;
                    e->pos[1] = 7000.0f;
                    e->pos[2] = 13000.0f * s;
                    e->scaleX = e->scaleY = 64.0f;
                    e->flags &= ~uint32_t(EFF_TOWARD);
                    e->func = haikeiEffectFunc;
                }
            }
            ++n;
        });
}

// ---- stage 4: a cliff segment ------------------------------------------------------------------

void stage4AEffectSub(int index, float* words) {
    // Routine indices 20 to 52 select the 33 entries of gakeModelTable; the spawn below adds the
    // same 20 back.
    const int s = index - 20;
    if (s < 0 || s >= int(sizeof gakeModelTable / sizeof gakeModelTable[0]) || !words) return;
    const HAIKEI_MODEL* list = gakeModelTable[s];
    HAIKEI_GROUP g{};
    if (initHaikeiModel(list, nullptr, &g) != 0) return;
    EM_ITEM* root = g.item[0];
    for (int k = 0; k < 3; ++k) root->trans[k] = words[k];
    bool spawned = false;
    int fire = 0;
    const int rows = haikeiModelCount(list);
    for (;;) {
        if (!haikeiFrozen()) {
            root->rot[2] = haikeiRollDegrees();
            // x accumulates the shared direction while y is copied from the shared position, so
            // all live segments keep one height but retain their own sideways offsets.
            root->trans[0] += stageMoveDirection[0];
            root->trans[1] = stageMovePosition[1];
            root->trans[2] -= 64.0f;
            if (root->trans[2] < -68656.0f) {
                releaseHaikeiModel(&g);
                return;
            }
            // Only segments from entry 8 on create a successor, once each. It is placed 19584
            // behind this one's current z, so the spacing holds even when a failed creation is
            // tried again on a later frame. At 64 units a frame, one segment length passes in 306
            // unfrozen frames.
            if (s >= 8 && !spawned && root->trans[2] < 68544.0f) {
                const int next = stageMoveNumber >= 0 && stageMoveNumber < 33 ? stageMoveNumber : 9;
                if (haikeiSubCreate(float(next + 20), root->trans[0] + st4PositOffset[next], stageMovePosition[1],
                                    root->trans[2] + 19584.0f)) {
                    // Advanced only after a successful creation, so a failure doesn't drop a
                    // segment from the sequence.
                    stageMoveNumber = int16_t(next + 1);
                    spawned = true;
                }
                // Entries 9 to 23 form the repeating loop of fifteen segments. Entry 24 holds the
                // same list as entry 9, so after 23 the canyon continues with the cliff that the
                // table would have given next.
                if (stageMoveNumber > 23) stageMoveNumber = 9;
            } else if (root->trans[2] < -9808.0f) {
                // The near walls stand aside in the close fight views.
                for (int i = 1; i <= 4 && i < rows; ++i) hideWhileFighting(g.item[i], uint16_t(list[i].flags));
            }
            // Starting from 0, the first try comes on the first unfrozen frame; later ones follow
            // after 121 to 360 frames. The timer restarts before the distance test, so a try
            // within 10000 of z 0 is dropped, not postponed.
            if (--fire < 0) {
                fire = 120 + ((ksRand() * 240) >> 15);
                if (std::abs(int(root->trans[2])) > 10000) {
                    // Both draws reduce to ksRand() >> 3, giving 0 to 4095: a full turn for the
                    // angle, and a distance in world units for the radius. A draw of 16384 gives a
                    // = 2048, phi = 0 and the direction (1, 0).
                    const int a = (ksRand() << 7) >> 10;
                    const float r = float((ksRand() << 7) >> 10);
                    float c, sn;
                    haikeiDirection(a, c, sn);
                    if (EFF_WORK* e = effectSet(nullptr, &stage5EffectInfo[0], 3, 0x880)) {
                        e->pos[0] = root->trans[0] + r * c;
                        e->pos[1] = ST4_FLOOR_Y;
                        e->pos[2] = root->trans[2] + r * sn;
                        e->scaleX = e->scaleY = 38.4f;
                        e->flags &= ~uint32_t(EFF_TOWARD);
                        e->func = stage4fire;
                        e->work[0] = 0;
                    }
                }
            }
        }
        haikeiNextFrame();
    }
}

// Moves the fire with the same x and z steps as its cliff segment, so it stays on its spot of the
// canyon floor. Sparks can come only during its first nine calls; the count also rises while the
// fire is outside the z window, so those calls are lost.
void stage4fire(EFF_WORK* e) {
    if (!e) return;
    followBackground(e);
    e->pos[0] += stageMoveDirection[0];
    e->pos[2] -= 64.0f;
    e->scaleY += 0.3f;
    const uintptr_t count = ++e->work[0];
    if (count >= 10 || !(e->pos[2] > -15000.0f && e->pos[2] < 50000.0f)) return;
    const int b = ((ksRand() * 128) >> 15) * 32;
    const float f = float((ksRand() * 8) >> 15);
    float c, s;
    haikeiDirection(b, c, s);
    effSetWorkF(e, 1, c);
    effSetWorkF(e, 3, s);
    if (EFF_WORK* spark = effectSet(nullptr, &commonEffectInfo[16], 2, 0x880)) {
        spark->pos[0] = e->pos[0] + 500.0f * c;
        spark->pos[1] = e->pos[1];
        spark->pos[2] = e->pos[2] + 500.0f * s;
        spark->scaleX = spark->scaleY = 19.2f;
        paint(spark, 255, 63, 0);
        spark->flags |= EFF_HIDDEN;
        spark->flags &= ~uint32_t(EFF_TOWARD);
        spark->func = stage4fire2;
        // The initial rise is 48 to 78 units a call in steps of 2; the outward speed f is 0 to 7
        // along the same direction as the 500 unit offset.
        setVelocity(spark, f * c, float(48 + 2 * ((ksRand() * 16) >> 15)), f * s);
    }
    // The first three calls can add a second, slower-rising spark. It reuses c, s and f, so the
    // pair leaves from the same point in the same direction.
    if (count < 4) {
        if (EFF_WORK* spark = effectSet(nullptr, &commonEffectInfo[7], 2, 0x880)) {
            spark->pos[0] = e->pos[0] + 500.0f * c;
            spark->pos[1] = e->pos[1];
            spark->pos[2] = e->pos[2] + 500.0f * s;
            spark->scaleX = spark->scaleY = 12.8f;
            spark->flags |= EFF_HIDDEN;
            spark->func = stage4fire2;
            setVelocity(spark, f * c, 32.0f, f * s);
        }
    }
}

// Gravity takes 1 from the upward speed after each move. A spark starting at 48 climbs 1176 units
// in 48 calls and drops below the floor, where it is deleted, after about 98. The scroll steps are
// added separately so that its arc stays relative to the moving canyon.
void stage4fire2(EFF_WORK* e) {
    if (!e) return;
    followBackground(e);
    for (int k = 0; k < 3; ++k) e->pos[k] += effWorkF(e, 1 + k);
    effSetWorkF(e, 2, effWorkF(e, 2) - 1.0f);
    e->pos[0] += stageMoveDirection[0];
    e->pos[2] -= 64.0f;
    if (e->pos[1] < ST4_FLOOR_Y) deleteDrawList(&e->head);
}

// ---- stage 12: the traffic -----------------------------------------------------------------------

void stageCEffectSub(int, float*) {
    int interval = 30, counter = 0, lastLane = -1;
    haikeiRunGroup(
        bg13ModelData, bg13EffectData, true, [](HAIKEI_GROUP&) {},
        [&](HAIKEI_GROUP&) {
            // The first car is requested on the 31st unfrozen frame. After that the gap is 121,
            // 181, 241 or 301 frames.
            if (++counter <= interval) return;
            int lane = (ksRand() * 8) >> 15;
            // A repeated lane moves to the next course and folds into 0 to 3: 6 becomes 3, and 7
            // becomes 0. The result always differs from the lane just drawn.
            if (lane == lastLane) lane = (lane + 1) & 3;
            lastLane = lane;
            // The lane number travels in the x argument; stageC1EffectSub reads it from words[0]
            // and takes its real position from the course.
            haikeiSubCreate(44.0f, float(lane), 0.0f, 0.0f);
            interval = 120 + 60 * ((ksRand() * 4) >> 15);
            counter = 0;
        });
}

void stageC1EffectSub(int, float* words) {
    const int lane = words ? int(words[0]) : -1;
    if (lane < 0 || lane >= 8) return;
    HAIKEI_GROUP g{};
    if (initHaikeiModel(carModelTable[lane], nullptr, &g) != 0) return;
    const CAR_COURSE* course = courseDataTable[lane];
    // With 4096 to a curve segment, the car starts half a segment in and leaves at 40960, ten
    // segments. Advancing by step + 1, which is 101 to 140, it drives for 278 to 386 unfrozen
    // frames.
    int32_t t = CAR_START;
    const int32_t step = 100 + ((ksRand() * 40) >> 15);
    EM_ITEM* root = g.item[0];
    haikeiCurve12(t, course->point, course->count, root->trans);
    // Its first heading: along the course from just behind its start.
    float previous[3];
    // This lies exactly one frame's advance behind the start, so the first pass has a real
    // displacement to derive a heading from.
    haikeiCurve12(t - step - 1, course->point, course->count, previous);
    static const float lampOffset[2][3] = {{900.0f, 20.0f, 300.0f}, {900.0f, 30.0f, -300.0f}};
    for (;;) {
        const bool moving = !haikeiFrozen();
        if (moving) {
            root->rot[2] = haikeiRollDegrees();
            haikeiCurve12(t, course->point, course->count, root->trans);
            // The difference runs from the new position back to the last one, so it must be taken
            // before `previous` is overwritten further down. Frozen frames change neither, and the
            // heading holds.
            const float dx = previous[0] - root->trans[0], dz = previous[2] - root->trans[2];
            root->rot[1] = float(vecAcchi2Kocchi(0.0f, 0.0f, dx, dz)) * 360.0f / 4096.0f;
            t += step + 1;
        }
        // Computed on frozen frames too, because each beam lasts one frame and must be issued
        // again to stay visible. The matrix stack turns the lamp offset by the car's yaw; push and
        // pop leave the caller's matrix as it was.
        float lamp[2][3];
        for (int i = 0; i < 2; ++i) {
            float m[16], p[3];
            NgrPushMatrix();
            NgrLoadIdentity();
            NgrRotateYf(root->rot[1]);
            NgrTranslatef(lampOffset[i][0], lampOffset[i][1], lampOffset[i][2]);
            getNowMatrixPos(p, m);
            NgrPopMatrix();
            for (int k = 0; k < 3; ++k) lamp[i][k] = root->trans[k] + p[k];
        }
        if (moving)
            for (int k = 0; k < 3; ++k) previous[k] = root->trans[k];
        if (!bgDispSw && !darknessFlag) {
            const float rotation[3] = {5.0f, root->rot[1], 0.0f};
            const float scale[3] = {4000.0f, 4000.0f, 4000.0f};
            for (auto& p : lamp) setSearchLight(p, rotation, scale);
        }
        haikeiNextFrame();
        if (t >= CAR_END) {
            releaseHaikeiModel(&g);
            return;
        }
    }
}

// The unit triangle has its tip at the lamp. At the car's scale of 4000 the beam reaches 4000
// units and is 1200 wide at its end (0.15 x 4000 to either side). If no polygon is available, the
// beam is simply left out for that frame.
void setSearchLight(const float* position, const float* rotation, const float* scale) {
    POLY_WORK* p = SetPolyGT3(nullptr, nullptr, -1, 0x100);
    if (!p) return;
    p->bias = 0.0f;
    setPolyMatrix(p, nullptr, position, rotation, scale);
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 3; ++k) p->vertex[v][k] = lightPosit[0][v][k];
    decideSortPos(p, position, &lightPosit[0][0][0]);
    p->flags = POLY_ONE_FRAME | POLY_DEPTH_LESS;
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 4; ++k) p->color[v][k] = lightC[v][k];
}

// ---- stage 13: the ship -----------------------------------------------------------------------

void stageDEffectSub(int, float*) {
    int timer[3] = {0, 0, 0};
    // Both sources start inside their burst window, five counts apart: the first has six tries at
    // a drop left before its reset, the second one.
    int splash[2] = {95, 100};
    haikeiRunGroup(
        bg14ModelData, nullptr, true,
        [](HAIKEI_GROUP& g) {
            // Items 1 to 3 are the undrawn nodes that carry the first crane, the radar and the
            // second crane, so moving or turning a node takes its part along.
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c) g.item[k + 1]->trans[c] = tankerPartsTable[k][c];
        },
        [&](HAIKEI_GROUP& g) {
            for (int k = 0; k < 3; ++k) {
                float& yaw = g.item[k + 1]->rot[1];
                // Each part jumps to a yaw of 0 to 29 degrees, then falls back by 5 a frame,
                // starting on the same frame. A draw of 23 shows as 18, 13, 8, 3, 0 unless a new
                // jump, due within ten frames, interrupts it.
                if (--timer[k] < 0) {
                    timer[k] = (ksRand() * 10) >> 15;
                    yaw = float((ksRand() * 30) >> 15);
                }
                yaw = yaw - 5.0f < 0.0f ? 0.0f : yaw - 5.0f;
            }
            for (int k = 0; k < 2; ++k) {
                if (++splash[k] > tankerTimer[k] + 10) {
                    splash[k] = 0;
                    continue;
                }
                if (splash[k] <= tankerTimer[k]) continue;
                // Spreads the drops about 45 degrees to either side of the source's direction: for
                // 2560 the angle runs from 2048 to 3071.
                const int a = (tankerDir[k] - 512 + ((ksRand() << 6) >> 11)) & 0xfff;
                const float f = float((ksRand() << 3) >> 12);
                float c, s;
                haikeiDirection(a, c, s);
                EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[16], 2, 0x880);
                if (!e) continue;
                e->pos[0] = tankerSplashTable[k][0] + 500.0f * c;
                e->pos[1] = tankerSplashTable[k][1];
                e->pos[2] = tankerSplashTable[k][2] + 500.0f * s;
                e->scaleX = e->scaleY = tankerSplashScale[k] * 6.4f;
                e->flags |= EFF_HIDDEN;
                e->flags &= ~uint32_t(EFF_TOWARD);
                e->func = stageDsplash;
                setVelocity(e, f * c, float(150 + 2 * ((ksRand() * 16) >> 15)), f * s);
                effSetWorkF(e, 4, 256.0f);
            }
        });
}

// A drop ends by fading, not by reaching the sea. Its life of 256 loses 2 a call and becomes its
// alpha: 254 first, 0 on the 128th call, deletion on the next. Even the slowest drop, starting at
// 150 and losing 2 a call, is then still 2944 above its source.
void stageDsplash(EFF_WORK* e) {
    if (!e) return;
    followBackground(e);
    for (int k = 0; k < 3; ++k) e->pos[k] += effWorkF(e, 1 + k);
    effSetWorkF(e, 2, effWorkF(e, 2) - 2.0f);
    const float life = effWorkF(e, 4) - 2.0f;
    effSetWorkF(e, 4, life);
    if (life < 0.0f)
        deleteDrawList(&e->head);
    else
        e->alpha = int16_t(life);
}

// ---- stage 13: a cloud ---------------------------------------------------------------------------

void stageD1EffectSub(int index, float* words) {
    // Indices 45 to 50 pick six table entries. Entries 0 to 2 keep the procession going by
    // creating one another in a ring; entries 3 to 5 drift across once and leave no successor.
    const int c = index - 45;
    if (c < 0 || c >= 6 || !words) return;
    const HAIKEI_MODEL* list = cloudModelTable[c];
    HAIKEI_GROUP g{};
    if (initHaikeiModel(list, nullptr, &g) != 0) return;
    EM_ITEM* root = g.item[0];
    for (int k = 0; k < 3; ++k) root->trans[k] = words[k];
    const uint32_t lowFlags = uint16_t(list[2].flags);
    bool spawned = false;
    for (;;) {
        // Placed before the freeze test so that a view change during a time stop still hides or
        // restores the low part.
        hideWhileFighting(g.item[2], lowFlags);
        if (!haikeiFrozen()) {
            root->rot[2] = haikeiRollDegrees();
            root->trans[0] -= 128.0f;
            if (root->trans[0] < -51202.56f) {
                releaseHaikeiModel(&g);
                return;
            }
            // The successor starts 43840 farther along x at the same height and depth, about 342
            // frames of drift behind. `spawned` takes the creation's result, so a failure is
            // retried on the next unfrozen frame.
            if (root->trans[0] < 38400.0f && !spawned && c < 3) {
                const int next = c + 1 == 3 ? 0 : c + 1;
                spawned = haikeiSubCreate(float(next + 45), root->trans[0] + 43840.0f, root->trans[1], root->trans[2]);
            }
        }
        haikeiNextFrame();
    }
}

// ---- callbacks no routine installs ---------------------------------------------------------------

void stage5moveLtoR(EFF_WORK* e) {
    if (!e) return;
    e->pos[0] -= 10.0f;
    if (e->pos[0] < -12000.0f) deleteDrawList(&e->head);
}

// Needs work[0] to hold the pointer to the curve's points and work[4] the current parameter. Each
// call advances 128, a 32nd of a curve segment, and the sprite is turned along the line between
// the two sampled points.
void stageEspark(EFF_WORK* e) {
    if (!e) return;
    const auto* course = reinterpret_cast<const CAMERA_POINTS*>(e->work[0]);
    const int32_t t = int32_t(e->work[4]);
    float before[3], after[3];
    sprain2curve12(t, course, before);
    sprain2curve12(t + 128, course, after);
    for (int k = 0; k < 3; ++k) e->pos[k] = after[k];
    e->rot = float((vecAcchi2Kocchi(before[0], before[1], after[0], after[1]) + 1024) & 0xfff) * 360.0f / 4096.0f;
    e->flags &= ~uint32_t(EFF_HIDDEN);
    e->work[4] = uintptr_t(t + 128);
    if (t + 128 > 10240) deleteDrawList(&e->head);
}
