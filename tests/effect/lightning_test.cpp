// Electric arcs, lightning ribbons and the hit flash.
#include <cmath>
#include <cstring>

#include "effect/Direct.h"
#include "effect_fixture.h"
#include "runtime/krand.h"
#include "state/records.h"
#include "state/world.h"

namespace lightning_test {

namespace {

using fxtest::EffectTest;

// The line segments recorded since the last clear.
int recordedLines(const std::vector<fxtest::Prim>& prims) {
    // Each segment is two vertices, so halving the vertex count of the line lists gives the
    // segments; other primitives are ignored.
    int n = 0;
    for (const auto& p : prims)
        if (p.type == plat::PT_LINELIST) n += int(p.v.size()) / 2;
    return n;
}

int pointsInUse() {
    int n = 0;
    for (const POS_WORK& p : posWork) n += p.use ? 1 : 0;
    return n;
}

int listedPolys() {
    int n = 0;
    for (const POLY_WORK& p : polyWork) n += (p.head.kind & DRAW_IN_LIST) ? 1 : 0;
    return n;
}

const float kStart[3] = {0, 0, -500};
const float kRot[3] = {0, 0, 0};
const uint8_t kWhite[3] = {255, 255, 255};

using Electric = EffectTest;

TEST_F(Electric, RefusedOnOddSlowFramesOnly) {
    timeSlow = 1;
    // An odd timeSlow refuses the arc and leaves no point taken; 2 is even and lets the same call
    // through.
    EXPECT_EQ(setElectric(kStart, kRot, kWhite, nullptr, 100, 3, 5, 2), nullptr);
    EXPECT_EQ(pointsInUse(), 0);
    timeSlow = 2;
    EXPECT_NE(setElectric(kStart, kRot, kWhite, nullptr, 100, 3, 5, 2), nullptr);
    timeSlow = 0;
    EXPECT_NE(setElectric(kStart, kRot, kWhite, nullptr, 100, 3, 5, 2), nullptr);
}

TEST_F(Electric, MiddlePointsCappedAndFreedWithTheArc) {
    ELECTRIC* a = setElectric(kStart, kRot, kWhite, nullptr, 400, 40, 5, 2);
    ASSERT_NE(a, nullptr);
    // The 40 middle points asked for are cut to 30. Start and end come on top, which makes 32
    // points and, below, 31 segments.
    EXPECT_EQ(a->middle, 30);
    EXPECT_EQ(pointsInUse(), 32);
    // Midpoint of start and end, the end along the rotated +x axis.
    EXPECT_NEAR(a->pos[0], 200.0f, 1e-3f);
    EXPECT_NEAR(a->pos[2], -500.0f, 1e-3f);
    // One frame: 31 segments drawn, then the arc and its points are gone.
    clearRecords();
    drawFrame();
    EXPECT_EQ(recordedLines(recorded()), 31);
    EXPECT_FALSE(a->head.kind & DRAW_IN_LIST);
    EXPECT_EQ(pointsInUse(), 0);
}

TEST_F(Electric, ShortOfPointsOrArcsGivesNull) {
    // Leave one particle point free: an arc needs two.
    for (int i = 0; i < POS_WORK_MAX - 1; ++i) posWork[i].use = 1;
    EXPECT_EQ(setElectric(kStart, kRot, kWhite, nullptr, 100, 3, 5, 2), nullptr);
    EXPECT_EQ(pointsInUse(), POS_WORK_MAX - 1) << "the one point taken is given back";
    EXPECT_EQ(drawListCount(1), 0);
    // Take back the marks set by hand, as the arcs below need real points: three each, 48 for
    // sixteen.
    for (POS_WORK& p : posWork) p.use = 0;
    // 16 arcs, then null.
    for (int i = 0; i < ELECTRIC_WORK_MAX; ++i) ASSERT_NE(setElectric(kStart, kRot, kWhite, nullptr, 100, 1, 5, 2), nullptr);
    EXPECT_EQ(setElectric(kStart, kRot, kWhite, nullptr, 100, 1, 5, 2), nullptr);
}

TEST_F(Electric, FreezesWhileTimeStands) {
    ELECTRIC* a = setElectric(kStart, kRot, kWhite, nullptr, 300, 4, 20, 2);
    ASSERT_NE(a, nullptr);
    // An arc lives for one drawing; stopped time holds it in the list, and the exact comparison
    // below shows that its points are not placed anew.
    timeStop = 1;
    drawFrame();
    ASSERT_TRUE(a->head.kind & DRAW_IN_LIST) << "kept while time is stopped";
    float before[6][3];
    for (int i = 0; i < 6; ++i) {
        const POS_WORK& p = posWork[a->point[i]];
        before[i][0] = p.x, before[i][1] = p.y, before[i][2] = p.z;
        EXPECT_LT(p.x, 99999.0f) << "placed on its first drawing";
    }
    drawFrame();
    for (int i = 0; i < 6; ++i) {
        const POS_WORK& p = posWork[a->point[i]];
        EXPECT_EQ(p.x, before[i][0]);
        EXPECT_EQ(p.y, before[i][1]);
        EXPECT_EQ(p.z, before[i][2]);
    }
    timeStop = 0;
    drawFrame();
    EXPECT_FALSE(a->head.kind & DRAW_IN_LIST);
}

TEST_F(Electric, SegmentColoursDarkenWithinTheMask) {
    const uint8_t colour[3] = {10, 200, 255};
    const uint8_t mask[3] = {0x3f, 0x3f, 0};
    ASSERT_NE(setElectric(kStart, kRot, colour, mask, 300, 8, 5, 2), nullptr);
    clearRecords();
    drawFrame();
    const auto prims = recorded();
    ASSERT_EQ(recordedLines(prims), 9);
    for (const auto& p : prims)
        for (const auto& v : p.v) {
            const uint32_t c = v.color;
            const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
            // The mask bounds how much is taken off a channel. Red 10 less as much as 63 would
            // wrap in a byte, to 203 for instance, so it has to stop at 0; green stays within 137
            // to 200, and blue, with mask 0, is unchanged.
            EXPECT_LE(r, 10) << "darkened, never wrapped round";
            EXPECT_GE(g, 200 - 0x3f);
            EXPECT_LE(g, 200);
            EXPECT_EQ(b, 255);
        }
}

using Ribbon = EffectTest;

TEST_F(Ribbon, OnlyForTheThreeLightningFighters) {
    const float at[3] = {0, 0, -800}, dir[3] = {1, 0, 0}, size[2] = {100, 20};
    struct {
        uint16_t fighter;
        const char* row;
    } cases[] = {{FT_RAVO, nullptr},     {FT_BROND, nullptr},       {FT_YLVANE, nullptr},
                 {FT_DORAK, "EF312"},    {FT_VORLASH, "EF517"},     {FT_IKARUMI, "EFA18"}};
    for (const auto& c : cases) {
        // Each round starts from empty pools; otherwise the five points of the previous ribbon
        // would spoil the counts.
        initDrawList();
        pl2data.fighter = c.fighter;
        pl2data.side = 1;
        EFF_WORK* e = setElectric2(&pl2data, at, dir, size, 5);
        if (!c.row) {
            EXPECT_EQ(e, nullptr) << c.fighter;
            EXPECT_EQ(pointsInUse(), 0);
            continue;
        }
        ASSERT_NE(e, nullptr) << c.fighter;
        EXPECT_STREQ(reinterpret_cast<const EFFECT_INFO*>(e->work[0])->name, c.row);
        EXPECT_EQ(e->slot, 1);
        EXPECT_EQ(e->work[4], 5u);
        EXPECT_EQ(e->frame, ELEC_NO_END);
        EXPECT_EQ(e->alpha, 256);
        EXPECT_TRUE(e->flags & EFF_LIGHTNING);
        EXPECT_TRUE(e->flags & EFF_HIDDEN);
        EXPECT_FALSE(e->flags & EFF_TIME_STOP);
        EXPECT_EQ(pointsInUse(), 5);
    }
    pl2data.fighter = FT_VORLASH;
    EXPECT_EQ(setElectric2(&pl2data, at, dir, size, 0), nullptr) << "no points asked";
    // Short of particle points: a shorter ribbon; none at all: no ribbon. Only the
    // first 255 points serve (index 0xFF means none).
    initDrawList();
    // Points 253 and 254 are the only free ones below index 255. The ribbon asks for five, gets
    // these two, and the entry after them reads 0xff; the next call finds none, whatever is free
    // above them.
    for (int i = 0; i < POS_WORK_MAX; ++i) posWork[i].use = i < 253 ? 1 : 0;
    EFF_WORK* e = setElectric2(&pl2data, at, dir, size, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->work[4], 2u);
    EXPECT_EQ(elecPoint(e, 2), 0xff);
    EXPECT_EQ(setElectric2(&pl2data, at, dir, size, 5), nullptr);
    EXPECT_EQ(effWorkUseNum, 1) << "the refused ribbon's sprite is given back";
    for (POS_WORK& p : posWork) p.use = 0;
}

TEST_F(Ribbon, TwoTrianglesASegmentAndItsPointsGoWithIt) {
    loadCommonScene();
    const float at[3] = {0, 0, -800}, dir[3] = {3, 0, 0}, size[2] = {100, 20};
    pl1data.fighter = FT_DORAK;
    pl1data.side = 0;
    EFF_WORK* e = setElectric2(&pl1data, at, dir, size, 12);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->work[4], 8u) << "at most 8 points";
    EXPECT_EQ(pointsInUse(), 8);
    elec(e);
    // Twelve points asked become eight, and eight segments of two triangles each give the 16.
    EXPECT_EQ(listedPolys(), 16);
    EXPECT_NEAR(effWorkF(e, 1), 1.0f, 1e-6f) << "the direction is kept normalised";
    for (int k = 0; k < 8; ++k) EXPECT_LE(elecChoice(e, k), k == 7 ? 3 : 15);
    // Taking the sprite off the draw list has to free the points too, as the ribbon is their only
    // holder.
    deleteDrawList(&e->head);
    EXPECT_EQ(pointsInUse(), 0);
}

TEST_F(Ribbon, SegmentsKeepTheirLength) {
    loadCommonScene();
    const float at[3] = {0, 0, -800}, dir[3] = {0, 1, 0}, size[2] = {100, 0};
    pl1data.fighter = FT_VORLASH;
    pl1data.side = 0;
    EFF_WORK* e = setElectric2(&pl1data, at, dir, size, 4);
    ASSERT_NE(e, nullptr);
    elec(e);
    // Half width 0: both triangles of a segment run from one end of it to the other.
    int n = 0;
    for (const POLY_WORK& p : polyWork) {
        if (!(p.head.kind & DRAW_IN_LIST)) continue;
        ++n;
        // Vertices 0 and 1 are the ends of a segment here, so their distance is the segment
        // length, the 100 given in size[0]. With four points there are 4 x 2 = 8 triangles.
        const float dx = p.vertex[1][0] - p.vertex[0][0], dy = p.vertex[1][1] - p.vertex[0][1],
                    dz = p.vertex[1][2] - p.vertex[0][2];
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 100.0f, 0.05f);
    }
    EXPECT_EQ(n, 8);
}

TEST_F(Ribbon, FadesOutAfterItsEndTime) {
    const float at[3] = {0, 0, -800}, size[2] = {100, 20};
    pl1data.fighter = FT_IKARUMI;
    pl1data.side = 0;
    EFF_WORK* e = setElectric2(&pl1data, at, nullptr, size, 3);
    ASSERT_NE(e, nullptr);
    // The end time is written by hand and age is moved by hand, as elec is called directly rather
    // than through drawFrame. Age 10 equals the end time and still shows full alpha.
    e->frame = 10;
    e->age = 10;
    elec(e);
    EXPECT_EQ(e->alpha, 256);
    // Each tick past the end takes 64 off 256: ages 11, 12 and 13 give 192, 128 and 64. Age 14
    // reaches 0, which frees the sprite and its points.
    const int16_t expect[] = {192, 128, 64};
    for (int16_t a : expect) {
        ++e->age;
        elec(e);
        EXPECT_EQ(e->alpha, a);
    }
    ++e->age;
    elec(e);
    EXPECT_FALSE(e->flags & EFF_IN_USE);
    EXPECT_EQ(pointsInUse(), 0);
}

using Flash = EffectTest;

TEST_F(Flash, RisesHoldsAndFadesWithItsSpikes) {
    const float at[3] = {0, 0, -600};
    const uint8_t colour[3] = {255, 200, 40};
    EFF_WORK* m = setFlash(at, 300, colour, 10, -64);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(tamuronEffectInfo[21].name, "EF422");
    EXPECT_EQ(m->coord, tamuronEffectInfo[21].coord);
    EXPECT_TRUE(m->flags & EFF_HIDDEN);
    EXPECT_EQ(m->scaleY, 64.0f) << "the step's size";
    EXPECT_EQ(effWorkF(m, 2), 300.0f);
    EXPECT_EQ(effWorkF(m, 3), 5.0f);
    // The spikes are ordinary sprites in the same pool, told apart by their callback flashEffFunc.
    std::vector<EFF_WORK*> spikes;
    for (EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.func == flashEffFunc) spikes.push_back(&e);
    ASSERT_EQ(spikes.size(), 5u);
    for (EFF_WORK* s : spikes) {
        EXPECT_EQ(s->slot, -1);
        // Each spike points back at the main sprite, whose end it has to follow.
        EXPECT_EQ(reinterpret_cast<EFF_WORK*>(s->work[0]), m);
        EXPECT_GE(effWorkF(s, 2), 0.84f - 1e-6f);
        EXPECT_LE(effWorkF(s, 2), 1.16f + 1e-6f);
        EXPECT_EQ(s->color[0][1], 200);
        EXPECT_FALSE(s->flags & EFF_TOWARD);
    }
    // Ticks 1..4 rise to 255, which holds until age 10; the fourth fade tick ends it.
    const int expect[] = {64, 128, 192, 255, 255, 255, 255, 255, 255, 255, 191, 127, 63};
    // 4 x 64 = 256 is cut to 255 on the fourth tick. The value holds through the tenth, then falls
    // to 191, 127 and 63; the next step would give -1, so the flash ends instead of showing it.
    for (int want : expect) {
        drawFrame();
        ASSERT_TRUE(m->flags & EFF_IN_USE);
        EXPECT_EQ(m->alpha, want);
    }
    drawFrame();
    EXPECT_FALSE(m->flags & EFF_IN_USE);
    // The spikes get one more frame, since they may be run before the main sprite in the frame
    // that ends it.
    drawFrame();
    for (EFF_WORK* s : spikes) EXPECT_FALSE(s->flags & EFF_IN_USE) << "the spikes go with it";
}

TEST_F(Flash, RunsThroughStoppedTime) {
    const float at[3] = {0, 0, -600};
    // A step of 255 reaches full alpha in a single tick, and with the short time of 2 the flash
    // ends within a few frames although timeStop stays 1.
    EFF_WORK* m = setFlash(at, 100, nullptr, 2, 255);
    ASSERT_NE(m, nullptr);
    timeStop = 1;
    drawFrame();
    drawFrame();
    EXPECT_EQ(m->alpha, 255);
    for (int i = 0; i < 4 && (m->flags & EFF_IN_USE); ++i) drawFrame();
    EXPECT_FALSE(m->flags & EFF_IN_USE);
}

TEST_F(Flash, FullPoolGivesNull) {
    // Every sprite of the pool is taken first, so setFlash cannot even get its main sprite and has
    // to return null.
    for (int i = 0; i < EFF_WORK_MAX; ++i) ASSERT_NE(sprite(&commonEffectInfo[4], 0, 0, -100), nullptr);
    const float at[3] = {0, 0, -600};
    EXPECT_EQ(setFlash(at, 100, nullptr, 2, 255), nullptr);
}

// Both makers return null even with ordinary arguments, so a caller cannot take null from them as
// a sign of a full pool.
TEST(PowderAndRing, MakersListNothing) {
    const float at[3] = {0, 0, 0};
    const uint8_t c[4] = {255, 255, 255, 255};
    EXPECT_EQ(setPowder(at, 40, c, 10), nullptr);
    EXPECT_EQ(setRing(at, 40, 0, c, c, 10), nullptr);
    for (const POWDER& p : powderWork) EXPECT_FALSE(p.head.kind & DRAW_IN_LIST);
    for (const RING& r : ringWork) EXPECT_FALSE(r.head.kind & DRAW_IN_LIST);
}

}  // namespace

}  // namespace lightning_test
