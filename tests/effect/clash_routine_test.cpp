// The clash and vanish routines run in their processes: every cell of the clash
// grid for both shot kinds runs to its end and hands every slot back; the
// routines with companions, modes and mechanics of their own; the water sprites,
// the facing quads, rings and emissions, and the emission thunder.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "effect/eraseeff.h"
#include "effect_fixture.h"
#include "moves/ravo/ravoMoves.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

namespace clash_routine_test {

using namespace fxtest;

namespace {

// Runs the clash and vanish routines as processes and checks how long they live, what they spawn
// and what they leave behind. start() fills a free effect slot and starts its process, frame()
// then serves, draws and sorts once, and runOut() repeats that until no effect process remains.
// Because new processes wait for a sort, tests call frame() once before expecting a routine to
// have run. The later tests call sprite callbacks and shape builders directly and read the shared
// pools and draw lists.
class Routine : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        pl1data.side = 0;
        pl2data.side = 1;
        initEraseEffWork();
    }
    // Starts a routine in its process (first run after the next sort).
    static void start(ERASE_EFF_FUNC f, int mode = 0, int side = 0, float vx = 8, float vy = 2, float z = 0) {
        // The slot stays taken until the routine ends and hands it back, which slotsFree() checks
        // later. Position, speed and direction are fixed here unless a test passes its own, so
        // expected numbers in the tests rest on these defaults.
        ERASE_EFF_DATA* d = searchEraseEffWork();
        ASSERT_NE(d, nullptr);
        d->pos[0] = 30;
        d->pos[1] = 200;
        d->pos[2] = z;
        d->vel[0] = vx;
        d->vel[1] = vy;
        d->vel[2] = 0;
        d->dir = 2048;
        d->side = int16_t(side);
        d->param = side;
        d->mode = int16_t(mode);
        d->func = f;
        ASSERT_EQ(startEraseEffTask(d, false), 1);
    }
    static void frame() {
        // The order matters: drawing sees what the routines have just listed, and sorting last
        // lets in the processes started during this frame, which then run for the first time in
        // the next one.
        TSServeProcess();
        drawFrame();
        TSSortProcess();
    }
    static int processes() { return TSCountActiveProcess(PROC_ERASE_EFF); }
    // Frames until no effect process is left (limit when one never ends).
    static int runOut(int limit = 600) {
        // The sorting frame is not counted, so a routine that ends in its first run gives 1. A
        // result equal to the limit means that something was still alive; callers therefore test
        // for less than 600.
        int n = 0;
        frame();  // sorted in
        while (processes() > 0 && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    static bool slotsFree() {
        // Nonzero flags mark a slot as taken; a single one left over is enough to fail.
        for (const ERASE_EFF_DATA& d : eraseEffData)
            if (d.flags) return false;
        return true;
    }
    static FA_DATA& shot(int side, int fighter, int move, uint16_t cls) {
        PL_DATA& pl = side == 0 ? pl1data : pl2data;
        pl.fighter = uint16_t(fighter);
        FA_DATA& fa = side == 0 ? fa1data[0] : fa2data[0];
        // Each side reuses its first shot record, so it is wiped to keep the previous pair's state
        // out of this one. A side can thus hold one shot at a time.
        std::memset(&fa, 0, sizeof fa);
        fa.status = 1;
        fa.cls = cls;
        fa.move = uint16_t(move);
        fa.owner = &pl;
        fa.posX = side == 0 ? -40.0f : 40.0f;
        fa.posY = 150.0f;
        // The two shots start 80 apart and head for each other, side 0 to the right and side 1 to
        // the left.
        fa.velX = side == 0 ? 14.0f : -14.0f;
        fa.velY = 2.0f;
        fa.rotY = side == 0 ? 2048 : 0;
        return fa;
    }
    static void meet(FA_DATA& a, FA_DATA& b) { fxtest::meetShots(a, b, 150); }
};

// ---- every meeting -----------------------------------------------------------------------------

TEST_F(Routine, EveryPairOfShotsRunsItsClashToTheEnd) {
    // Plain shots, plain move shots (first row) and moves of the second row.
    struct Kind {
        int move;
        uint16_t cls;
    } kinds[] = {{MV_NORMAL_SHOT, FA_CLS_SHOT}, {MV_AIR_CRESCENT, FA_CLS_SPECIAL}, {MV_SPARK_RAIN, FA_CLS_SPECIAL}};
    for (const Kind& k : kinds)
        for (int r = 0; r < ERASE_ELEMENTS; ++r)
            for (int c = 0; c < ERASE_ELEMENTS; ++c) {
                // r and c go in as the fighter numbers of the two players, which is how a shot
                // gets its element here. The trace names the cell, as the loops share one set of
                // assertions.
                SCOPED_TRACE(::testing::Message() << "move " << k.move << " elements " << r << " " << c);
                // Processes, draw lists and effect slots all start fresh for each cell, so that a
                // leftover is charged to the cell that made it.
                TSInit();
                initDrawList();
                initEraseEffWork();
                FA_DATA& a = shot(0, r, k.move, k.cls);
                FA_DATA& b = shot(1, c, k.move, k.cls);
                meet(a, b);
                shotOutSel(&a);
                shotOutSel(&b);
                const int frames = runOut();
                ASSERT_LT(frames, 600) << "a routine never ends";
                // Slots are checked as soon as the processes are gone, the draw lists only after
                // 60 more frames, because sprites may outlive the process that made them.
                EXPECT_TRUE(slotsFree());
                for (int f = 0; f < 60; ++f) frame();  // sprites that end with their animations
                EXPECT_EQ(drawListCount(0) + drawListCount(1), 0) << "nothing is left listed";
            }
    // And every vanish.
    for (const Kind& k : kinds)
        for (int r = 0; r < ERASE_ELEMENTS; ++r) {
            TSInit();
            initDrawList();
            initEraseEffWork();
            // A vanish takes a single shot and needs no meeting beforehand.
            shotOutSel2(&shot(0, r, k.move, k.cls));
            ASSERT_LT(runOut(), 600) << "vanish of element " << r;
            EXPECT_TRUE(slotsFree());
        }
}

// ---- companions and modes ------------------------------------------------------------------------

TEST_F(Routine, SpkBomShowsNothingOfItsOwn) {
    start(SpkBom);
    frame();  // sorted in
    // Taken after the sort but before SpkBom's first run, so the comparison covers just what that
    // run adds.
    const int before = effWorkUseNum;
    frame();  // SpkBom runs: starts its two companions and ends
    EXPECT_EQ(effWorkUseNum, before) << "no sprite of its own";
    EXPECT_EQ(processes(), 2) << "Spk and Bom";
    // The companions were sorted in at the end of the previous frame, so this is their first run.
    frame();
    EXPECT_GT(effWorkUseNum, 0) << "the companions carry the effect";
    EXPECT_LT(runOut(), 600);
}

TEST_F(Routine, BomInModeOneShowsHalfTheFlames) {
    for (int mode : {0, 1}) {
        TSInit();
        initDrawList();
        start(Bom, mode);
        frame();
        frame();
        // One sprite plus three per flame: 1 + 4 * 3 = 13 in mode 0 and 1 + 2 * 3 = 7 in mode 1.
        // The count covers the whole pool, so the pool has to be empty at the start of each pass.
        EXPECT_EQ(effWorkUseNum, mode == 1 ? 1 + 2 * 3 : 1 + 4 * 3) << "mode " << mode;
    }
}

TEST_F(Routine, WbstFStartsItsLoneSpritesWithTheShotsVelocity) {
    start(WbstF, 0, 0, 12, 0);
    frame();
    frame();
    int lones = 0;
    for (const EFF_WORK& e : effWork) {
        if (!(e.flags & EFF_IN_USE)) continue;
        // Sprites carry no name, so a row is recognised by its frame table; these two rows are the
        // lone sprites.
        if (e.coord != ylvaneEffectInfo[2].coord && e.coord != ylvaneEffectInfo[4].coord) continue;
        ++lones;
        const LONE_TYPE* t = reinterpret_cast<const LONE_TYPE*>(e.work[0]);
        ASSERT_NE(t, nullptr);
        // work[0] holds the sprite's type record and work[4] its counter; a type with a life of 20
        // would have to show 18 here.
        EXPECT_EQ(intptr_t(e.work[4]), t->life - 2) << "the moving growth phase";
    }
    EXPECT_EQ(lones, 2);
    int rising = 0;
    for (const EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.coord == fenroEffectInfo[27].coord) ++rising;
    EXPECT_EQ(rising, 8) << "four flames of two, straight up";
}

TEST_F(Routine, TheTalismanCompanionIgnoresTheVelocity) {
    pl1data.fighter = FT_TAMURON;
    // The first frame sorts IbrkFu in, the second runs it and the third gives the companion its
    // first run; both must still be alive then.
    start(IbrkFu, 0, 0, 40, 0);
    frame();
    frame();  // IbrkFu runs, Fu is made
    frame();
    ASSERT_EQ(processes(), 2);
    EXPECT_LT(runOut(), 600);
}

// ---- routines of their own ---------------------------------------------------------------------

TEST_F(Routine, RollLastsFiftyRunningFrames) {
    start(Roll);
    frame();
    int lived = 0;
    // Counts the frames that show a sprite of Roll's. The first frame without one ends the loop
    // before the increment, so 50 means frames 1 to 50 showed it and frame 51 did not.
    for (; lived < 200; ++lived) {
        frame();
        bool rollSprites = false;
        for (int i = 0; i < drawListCount(1); ++i) {
            // Roll draws from records outside the shared pool, so an effect node whose address
            // lies outside effWork is taken as its own. The cast works because the list node is
            // the head of the record.
            const DRAW_LIST* n = drawListNode(1, i);
            if ((n->kind & DRAW_KIND_EFFECT) && !(reinterpret_cast<const EFF_WORK*>(n) >= effWork &&
                                                  reinterpret_cast<const EFF_WORK*>(n) < effWork + EFF_WORK_MAX))
                rollSprites = true;  // its own records
        }
        if (!rollSprites) break;
    }
    EXPECT_EQ(lived, 50);
}

TEST_F(Routine, BomHWithTheEffectPoolFullStillStartsBothHalves) {
    // The empty body is intended: effectSet is called until it returns null, which is when the
    // pool is full.
    while (effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
    }
    start(BomH);
    frame();
    frame();  // BomH runs: no wreck
    EXPECT_EQ(processes(), 2) << "the two Exp halves";
}

TEST_F(Routine, BomTRerollsItsBurstsOnlyOnRunningFrames) {
    pl1data.fighter = FT_BROND;
    start(BomT, 0, 0, 0, 0);
    frame();
    auto lengths = [] {
        std::vector<float> out;
        for (const POLY_WORK& p : polyWork) {
            if (!(p.head.kind & DRAW_IN_LIST)) continue;
            // Measures from corner 0 to corner 2, so corners 30 and 40 apart in x and y give 50.
            // Rounding hides float noise and sorting makes the result independent of the order in
            // the pool.
            const float dx = p.vertex[0][0] - p.vertex[2][0], dy = p.vertex[0][1] - p.vertex[2][1];
            out.push_back(std::round(std::hypot(dx, dy)));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // From here frame() is written out in its three steps, so that the polygons can be read
    // between the serve that lists them and the draw.
    TSServeProcess();
    const std::vector<float> a = lengths();
    ASSERT_EQ(a.size(), 3u) << "three rhombi";
    drawFrame();
    TSSortProcess();
    // Set after the draw and sort, so the next serve is the first one that sees the stop.
    timeStop = 1;
    TSServeProcess();
    const std::vector<float> b = lengths();
    EXPECT_EQ(a, b) << "kept during a time stop";
    drawFrame();
    TSSortProcess();
    timeStop = 0;
    TSServeProcess();
    // Passes if any one of the three lengths differs from those held during the stop.
    EXPECT_NE(lengths(), b) << "rerolled on a running frame";
    drawFrame();
    TSSortProcess();
    EXPECT_LT(runOut(), 600);
}

TEST_F(Routine, DrkLKeepsItsTrailAtDepthZero) {
    pl1data.fighter = FT_IKARUMI;
    // The start depth of 80 differs from the expected 0, so a trail that took over the routine's
    // depth would be caught.
    start(DrkL, 0, 0, 10, 0, 80.0f);
    frame();
    bool seen = false;
    for (int f = 0; f < 20; ++f) {
        frame();
        for (const EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.coord == ikarumiEffectInfo[14].coord) {
                EXPECT_EQ(e.pos[2], 0.0f);
                // Hidden sprites are checked for depth too, but at least one must have been
                // visible, or the test would pass with no trail on show.
                seen = seen || !(e.flags & EFF_HIDDEN);
            }
    }
    EXPECT_TRUE(seen);
    EXPECT_LT(runOut(), 600);
}

TEST_F(Routine, FuWndHalvesAndTheWindSprite) {
    pl2data.fighter = FT_TAMURON;
    pl1data.fighter = FT_LIREL;
    // The mode picks the half: 1 is the wind sprite for the fighter on side 0, and 0 with side 1
    // is the half for FT_TAMURON there.
    start(FuWnd, 1, 0);
    const int wind = runOut();
    EXPECT_EQ(wind, 26) << "the wind sprite shrinks below 0.1 in 25 frames, and is removed";
    start(FuWnd, 0, 1);
    EXPECT_LT(runOut(), 600);
    EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);
}

// ---- water sprites -----------------------------------------------------------------------------

TEST_F(Routine, TheArenaClampPullsAPointOntoTheWall) {
    kekkaiWidth = 4000.0f;
    // The walls stand at half the width, so 2500.5 goes to 2000 and -2300.2 to -2000. The third
    // coordinate is not clamped.
    float out[3] = {2500.5f, -2300.2f, 7};
    EXPECT_EQ(gpKekkaiHitCheck(out), 1);
    EXPECT_EQ(out[0], 2000.0f);
    EXPECT_EQ(out[1], -2000.0f);
    EXPECT_EQ(out[2], 7.0f);
    // Less than one whole unit past the wall does not count: 2000.9 is reported as inside and left
    // unrounded.
    float edge[3] = {2000.9f, 0, 0};
    EXPECT_EQ(gpKekkaiHitCheck(edge), 0);
    EXPECT_EQ(edge[0], 2000.9f);
}

TEST_F(Routine, ASplashAtTheBarrierIsSetBackWithoutMoving) {
    kekkaiWidth = 4000.0f;
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The rise is taken from the height still to go: (420 - 100) / 32 = 10 per run. The x of 2300
    // is past the wall at 2000, so the first run only sets the splash back.
    const float at[3] = {2300, 100, 0}, base[3] = {0, 0, 0}, off[3] = {2300, 420, 0};
    EFF_WORK* e = setSplashEff(2, &fenroEffectInfo[0], m, at, base, off, 0.5f, 0.5f, 1.0f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(effWorkF(e, 2), 10.0f) << "(T - position) / 32";
    e->func(e);
    EXPECT_EQ(e->pos[0], 2000.0f);
    EXPECT_EQ(e->pos[1], 100.0f);
    EXPECT_EQ(effWorkF(e, 2), 10.0f) << "nor slows";
    EXPECT_EQ(e->alpha, 220);
    // Moved inside the arena, the splash runs normally: it first rises by the old speed, 100 + 10
    // = 110, and then the speed eases a sixteenth of the way to -10, giving 10 - 20 / 16 = 8.75.
    e->pos[0] = 0;
    e->func(e);
    EXPECT_EQ(e->pos[1], 110.0f);
    EXPECT_EQ(effWorkF(e, 2), 10.0f + (-10.0f - 10.0f) / 16.0f);
}

TEST_F(Routine, SlowingDropsShrinkAndAreDeletedOrGrow) {
    const float at[3] = {0, 0, -300}, vel[3] = {0, 0, 0};
    setAstDropEff(2, &commonEffectInfo[13], at, vel, 0, 0.5f, 7, -4.0f);
    // The setter's result is not used here, so the rock is looked up as the one sprite in use.
    EFF_WORK* rock = nullptr;
    for (EFF_WORK& e : effWork)
        if (e.flags & EFF_IN_USE) rock = &e;
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->func, weSpeedDown32D) << "kind 7 counts as 3";
    EXPECT_TRUE(rock->flags & EFF_AWAY);
    rock->age = 17;
    int frames = 0;
    // Each run multiplies the scale by 0.97 and the sprite goes once scale / 6.4 is 0.1 or less.
    // From a size of 0.5 that takes 53 runs, as 0.5 * 0.97^53 is the first value below 0.1; hence
    // more than 50 frames.
    while (isDrawListed(&rock->head) && frames < 200) {
        const float before = rock->scaleY;
        rock->func(rock);
        if (isDrawListed(&rock->head)) {
            EXPECT_FLOAT_EQ(rock->scaleY, before * 0.97f);
        }
        ++frames;
    }
    EXPECT_LE(rock->scaleY / 6.4f, 0.1f);
    EXPECT_GT(frames, 50);

    EFF_WORK* drop = setDropEffCore(2, &commonEffectInfo[13], at, vel, -8, 0.2f, 0.2f);
    ASSERT_NE(drop, nullptr);
    // The callback is swapped by hand to try the other behaviour: this one grows the drop by 2
    // percent a run.
    drop->func = weSpeedDown8;
    const float s = drop->scaleX;
    drop->func(drop);
    EXPECT_FLOAT_EQ(drop->scaleX, s * 1.02f);
}

TEST_F(Routine, AColourThreeRingFollowsItsDropForTwentyFiveFrames) {
    const float at[3] = {0, 0, -300}, vel[3] = {10, 0, 0};
    EFF_WORK* drop = setDropEff(2, at, vel, 3);
    ASSERT_NE(drop, nullptr);
    // The drop keeps the address of its ring in work[0] and moves it along while it holds it.
    DOTS* ring = reinterpret_cast<DOTS*>(drop->work[0]);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->color[0], 192);
    EXPECT_EQ(ring->color[1], 0);
    for (int f = 0; f < 25; ++f) {
        // The callback is called directly, so the age it goes by has to be set here.
        drop->age = f;
        drop->func(drop);
        EXPECT_EQ(ring->pos[0], drop->pos[0]);
    }
    // At age 25 the drop lets go: the ring becomes one-shot, to end by itself, and work[0] is
    // cleared so that the drop no longer reaches it.
    drop->age = 25;
    drop->func(drop);
    EXPECT_TRUE(ring->state & PARTICLE_ONE_SHOT);
    EXPECT_EQ(drop->work[0], 0u);
}

// ---- shapes ------------------------------------------------------------------------------------

TEST_F(Routine, ARingOfFourQuadsFromNinetyDegrees) {
    // Inner radius, outer radius and starting angle in degrees. Four quads take 90 degrees each,
    // so the first runs from (0, 200) on the outer edge round to (-200, 0).
    const float radii[3] = {100, 200, 90};
    uint8_t colours[16];
    std::memset(colours, 200, sizeof colours);
    setCirclePoly(radii, 128, nullptr, nullptr, nullptr, colours, 4);
    std::vector<const POLY_WORK*> quads;
    for (int i = 0; i < drawListCount(1); ++i) quads.push_back(reinterpret_cast<const POLY_WORK*>(drawListNode(1, i)));
    ASSERT_EQ(quads.size(), 4u);
    // Find the first by its starting corner: R1 at 90 degrees.
    const POLY_WORK* first = nullptr;
    for (const POLY_WORK* q : quads)
        if (std::fabs(q->vertex[0][0]) < 0.01f && std::fabs(q->vertex[0][1] - 200.0f) < 0.01f) first = q;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->vertex[1][1], 100.0f, 0.01f) << "R0 at 90";
    EXPECT_NEAR(first->vertex[2][0], -100.0f, 0.01f) << "R0 at 180";
    EXPECT_NEAR(first->vertex[3][0], -200.0f, 0.01f) << "R1 at 180";
    EXPECT_EQ(first->flags, POLY_ONE_FRAME | POLY_DEPTH_LESS);
    // Each quad's end is another's start: the ring closes.
    for (const POLY_WORK* q : quads) {
        // A quad's corner 3 is its outer end and corner 0 its outer start. Comparing each with all
        // the others needs no assumption about the order in the list.
        bool joined = false;
        for (const POLY_WORK* o : quads)
            joined = joined || (std::fabs(q->vertex[3][0] - o->vertex[0][0]) < 0.05f &&
                                std::fabs(q->vertex[3][1] - o->vertex[0][1]) < 0.05f);
        EXPECT_TRUE(joined);
    }
}

TEST_F(Routine, SixEmissionRaysTouch) {
    const float radii[2] = {300, 450}, pos[2] = {0, 200};
    // 150 degrees turned into radians. Both rings get the same angle.
    const float eta[2] = {(180.0f - 30.0f) * 0.01745328f, (180.0f - 30.0f) * 0.01745328f};
    // A sixth of a turn, so th1 is the ray next to th0 and their edges should coincide.
    const float step = 6.28318f / 6.0f;
    // Three corners of three floats for each array: corner 0 at index 0, corner 1 at 3 and corner
    // 2 at 6.
    float a0[9], b0[9], a1[9], b1[9];
    const float th0[2] = {3.14159f, 3.14159f}, th1[2] = {3.14159f + step, 3.14159f + step};
    setEmissionBaseData(radii, pos, eta, th0, a0, b0);
    setEmissionBaseData(radii, pos, eta, th1, a1, b1);
    // Ray 0's first corner (ring 0) is ray 1's last.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a0[k], b1[6 + k], 0.5f);
    // Ray 0's ring-1 edge meets ray 1's too.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a0[3 + k], a1[6 + k], 0.5f);
    setEmissionPoly(2, nullptr, emissonInitData[0], nullptr, nullptr, nullptr, 200, 0, nullptr, 6);
    EXPECT_EQ(drawListCount(1), 12) << "two triangles a ray";
}

TEST_F(Routine, EmissionThunderModes) {
    const float at[3] = {0, 0, 0}, rot[3] = {0, 0, 90};
    struct Case {
        // Modes 0 and 1 start one process and mode 2 starts three; 3 and -1 lie outside that range
        // and must start none. The count is taken before any frame, so it shows what was started
        // and not what survived.
        int mode, processes;
    } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 0}, {-1, 0}};
    for (const Case& c : cases) {
        TSInit();
        initEmissonThunder(0, at, rot, nullptr, c.mode);
        EXPECT_EQ(TSCountActiveProcess(PROC_FREE), c.processes) << "mode " << c.mode;
    }
    TSInit();
    initEmissonThunder(0, at, rot, nullptr, 0);
    frame();
    int frames = 0;
    // The sorting frame before the loop is not counted. The loop spells out frame() so that the 12
    // listed pieces can be counted after the serve and before the draw.
    while (TSCountActiveProcess(PROC_FREE) > 0 && frames < 100) {
        TSServeProcess();
        if (frames == 0) {
            EXPECT_EQ(drawListCount(0) + drawListCount(1), 12);
        }
        drawFrame();
        TSSortProcess();
        ++frames;
    }
    EXPECT_EQ(frames, 27);
}

}  // namespace

}  // namespace clash_routine_test
