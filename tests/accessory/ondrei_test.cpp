// Ondrei's wings: the state machine driven by the command bits, the status and
// the received damage kind; the poses it eases toward; the transparency pulse;
// the mesh rolled up in a barrier burst; and the routine in its process on the
// stand-in model.
#include <string>
#include <vector>

#include "acc_fixture.h"
#include "player/anim/ondrei/Accondrei.h"
#include "player/anim/Accroutine.h"
#include "player/damKind.h"

namespace ondrei_test {

namespace {

using namespace acctest;

// A wing whose triples are local arrays and whose mesh is not loaded (a
// refused piece): the machine alone.
struct LoneWing {
    float R[3] = {0, 0, 0};
    float T[3] = {-0.725f, -1.1f, 0.75f};
    float S[3] = {1, 1, 1};
    ONDREI_WING wing;
    ONDREI_ALPHA alpha;
    MIME_WORK work{};
    LoneWing() {
        wing.R = R;
        wing.T = T;
        wing.S = S;
    }
    void step(const ONDREI_FRAME& f, int w = 0) { ondreiWingStep(&wing, w, f, &alpha, &work, &mimeOndrei[1 + w]); }
};

class WingMachine : public ::testing::Test {
protected:
    void SetUp() override { worldReset(); }
    void TearDown() override { worldReset(); }
};

ONDREI_FRAME frameOf(int32_t flags, uint32_t status = 0, uint16_t dam = 0, uint16_t prevDam = 0) {
    ONDREI_FRAME f;
    f.flags = flags;
    f.status = status;
    f.damKind = dam;
    f.prevDamKind = prevDam;
    return f;
}

// ---- transitions ------------------------------------------------------------------------

struct Transition {
    const char* name;
    int32_t state, counter;
    bool demo;  // attractDemoFlag = 1
    ONDREI_FRAME in;
    int32_t wantState, wantCounter;
    float wantLow;      // the pulse's low bound after the frame
    int32_t wantMorph;  // frames of morph started
};

TEST_F(WingMachine, CommandsStatusAndDamageKindsMoveTheWingBetweenItsStates) {
    const uint32_t KO = PL_ST_KO, B1 = PL_ST_BURST_FIRST, B2 = PL_ST_BURST, HIT = PL_ST_BEING_HIT;
    const Transition table[] = {
        // normal: the exits in their order
        {"nothing happens", WING_NORMAL, 0, false, frameOf(0), WING_NORMAL, 0, 64, 0},
        {"flap in the attract demo", WING_NORMAL, 13, true, frameOf(ONDREI_FLAP), WING_FLAP, 0, 64, 0},
        {"flap outside the attract demo", WING_NORMAL, 0, false, frameOf(ONDREI_FLAP), WING_NORMAL, 0, 64, 0},
        {"hide", WING_NORMAL, 0, false, frameOf(ONDREI_HIDE), WING_SHRINK, 0, 64, 0},
        {"hide before regrow", WING_NORMAL, 0, false, frameOf(ONDREI_HIDE | ONDREI_REGROW), WING_SHRINK, 0, 64, 0},
        {"hide before spread", WING_NORMAL, 0, false, frameOf(ONDREI_HIDE | ONDREI_SPREAD), WING_SHRINK, 0, 64, 0},
        {"spread", WING_NORMAL, 0, false, frameOf(ONDREI_SPREAD), WING_SPREAD, 0, 64, 0},
        {"spread before a knock-out", WING_NORMAL, 0, false, frameOf(ONDREI_SPREAD, KO), WING_SPREAD, 0, 64, 0},
        {"knock-out", WING_NORMAL, 0, false, frameOf(0, KO), WING_SHRINK, 0, 0, 0},
        {"knock-out before a fall", WING_NORMAL, 0, false, frameOf(0, KO, DAM_WALL_CEILING), WING_SHRINK, 0, 0, 0},
        {"falling", WING_NORMAL, 0, false, frameOf(0, 0, DAM_WALL_LOWER_BACK), WING_FALL, 0, 64, 0},
        {"fall before a burst", WING_NORMAL, 0, false, frameOf(0, B1, DAM_WALL_CEILING_BACK), WING_FALL, 0, 64, 0},
        {"down", WING_NORMAL, 0, false, frameOf(0, 0, DAM_WALL_SLIDE_FLOOR_BACK), WING_DOWN, 0, 64, 0},
        {"a knock-out fall kind is no fall", WING_NORMAL, 0, false, frameOf(0, 0, DAM_KO_CEILING_BACK),
         WING_NORMAL, 0, 64, 0},
        {"burst", WING_NORMAL, 0, false, frameOf(0, B1), WING_BURST, 0, 64, WING_MORPH_FRAMES},
        {"only the burst's later phase", WING_NORMAL, 0, false, frameOf(0, B2), WING_NORMAL, 0, 64, 0},
        {"end of a spread in normal", WING_NORMAL, 0, false, frameOf(ONDREI_SPREAD_END | ONDREI_REGROW), WING_NORMAL,
         0, 64, 0},
        // shrinking
        {"regrow", WING_SHRINK, 5, false, frameOf(ONDREI_REGROW), WING_REGROW, 0, 64, 0},
        {"shrunk, no regrow", WING_SHRINK, 5, false, frameOf(ONDREI_SPREAD | ONDREI_HIDE, KO, DAM_WALL_FLOOR),
         WING_SHRINK, 5, 64, 0},
        // falling: exits only on a frame whose damage kind changed
        {"fall kind held", WING_FALL, 0, false, frameOf(0, 0, DAM_WALL_CEILING, DAM_WALL_CEILING), WING_FALL, 0, 64, 0},
        {"fall to another fall", WING_FALL, 0, false, frameOf(0, 0, DAM_WALL_CEILING_BACK, DAM_WALL_CEILING),
         WING_FALL, 0, 64, 0},
        {"fall to down", WING_FALL, 0, false, frameOf(0, 0, DAM_WALL_FLOOR, DAM_WALL_CEILING), WING_DOWN, 0, 64, 0},
        {"fall ends", WING_FALL, 9, false, frameOf(0, 0, 0, DAM_WALL_CEILING), WING_FLAP, 0, 64, 0},
        {"a down kind held stays falling", WING_FALL, 0, false, frameOf(0, 0, DAM_WALL_FLOOR, DAM_WALL_FLOOR),
         WING_FALL, 0, 64, 0},
        {"no kind, unchanged, stays falling", WING_FALL, 0, false, frameOf(0, 0, 0, 0), WING_FALL, 0, 64, 0},
        // lying down
        {"down kind held", WING_DOWN, 0, false, frameOf(0, 0, 0, 0), WING_DOWN, 0, 64, 0},
        {"down to another down", WING_DOWN, 0, false, frameOf(0, 0, DAM_WALL_FLOOR_BACK, DAM_WALL_FLOOR),
         WING_DOWN, 0, 64, 0},
        {"getting up", WING_DOWN, 7, false, frameOf(0, 0, 0, DAM_WALL_FLOOR), WING_FLAP, 0, 64, 0},
        {"down to a fall", WING_DOWN, 7, false, frameOf(0, 0, DAM_WALL_CEILING, DAM_WALL_FLOOR), WING_FLAP, 0, 64, 0},
        // timed states
        {"regrowing", WING_REGROW, 31, false, frameOf(0), WING_REGROW, 32, 64, 0},
        {"regrown", WING_REGROW, 32, false, frameOf(0), WING_SETTLE, 0, 64, 0},
        {"flapping", WING_FLAP, 5, false, frameOf(0), WING_FLAP, 6, 64, 0},
        {"flapped", WING_FLAP, 6, false, frameOf(0), WING_SETTLE, 0, 64, 0},
        {"settling", WING_SETTLE, 11, false, frameOf(0), WING_SETTLE, 12, 64, 0},
        {"settled", WING_SETTLE, 12, false, frameOf(0), WING_NORMAL, 13, 64, 0},
        {"settling takes no command", WING_SETTLE, 0, false, frameOf(ONDREI_HIDE, KO), WING_SETTLE, 1, 64, 0},
        // barrier burst
        {"burst, first phase", WING_BURST, 0, false, frameOf(0, B1), WING_BURST, 0, 64, 0},
        {"burst, later phase", WING_BURST, 0, false, frameOf(0, B2), WING_BURST, 0, 64, 0},
        {"burst over", WING_BURST, 0, false, frameOf(0, 0, DAM_WALL_FLOOR), WING_NORMAL, 0, 64, WING_MORPH_FRAMES},
        // spread
        {"spread held", WING_SPREAD, 0, false, frameOf(ONDREI_SPREAD | ONDREI_HIDE, KO), WING_SPREAD, 0, 64, 0},
        {"spread ends", WING_SPREAD, 0, false, frameOf(ONDREI_SPREAD_END), WING_NORMAL, 0, 64, 0},
        {"spread broken by a hit", WING_SPREAD, 0, false, frameOf(0, HIT), WING_NORMAL, 0, 64, 0},
        // a state the machine does not have
        {"no such state", 9, 3, false, frameOf(ONDREI_HIDE | ONDREI_REGROW, KO | B1, DAM_WALL_CEILING, 0), 9, 3, 64, 0},
    };
    for (const Transition& t : table) {
        LoneWing g;
        g.wing.state = t.state;
        g.wing.counter = t.counter;
        attractDemoFlag = t.demo ? 1 : 0;
        g.step(t.in);
        EXPECT_EQ(g.wing.state, t.wantState) << t.name;
        EXPECT_EQ(g.wing.counter, t.wantCounter) << t.name;
        EXPECT_EQ(g.alpha.low, t.wantLow) << t.name;
        EXPECT_EQ(g.wing.shapeCounter, t.wantMorph) << t.name;
    }
}

TEST_F(WingMachine, ScaleShrinksToNothingAndRegrowsInThirtyThreeFrames) {
    LoneWing g;
    g.step(frameOf(ONDREI_HIDE));
    EXPECT_FLOAT_EQ(g.S[0], 0.01f);  // hidden at once
    EXPECT_FLOAT_EQ(g.S[2], 0.01f);
    LoneWing k;
    k.step(frameOf(0, PL_ST_KO));  // knocked out: shrinks from the next frame on
    EXPECT_EQ(k.S[0], 1.0f);
    for (int i = 0; i < 40; ++i) k.step(frameOf(0));
    EXPECT_LT(k.S[1], 0.1f);
    EXPECT_FLOAT_EQ(k.S[1], k.wing.q);
    // Regrowing: 33 frames, then the scale snaps to 1 and the wing settles for 13
    // frames before it is back to normal.
    k.step(frameOf(ONDREI_REGROW));
    ASSERT_EQ(k.wing.state, WING_REGROW);
    EXPECT_FLOAT_EQ(k.alpha.low, 64.0f);
    int frames = 0;
    float last = k.wing.q;
    while (k.wing.state == WING_REGROW && frames < 100) {
        k.step(frameOf(0));
        ++frames;
        if (k.wing.state == WING_REGROW) {
            EXPECT_GT(k.wing.q, last);
            EXPECT_LT(k.wing.q, 1.0f);
        }
        last = k.wing.q;
    }
    EXPECT_EQ(frames, 33);
    EXPECT_EQ(k.wing.state, WING_SETTLE);
    EXPECT_EQ(k.S[0], 1.0f);
    frames = 0;
    while (k.wing.state == WING_SETTLE && frames < 100) {
        k.step(frameOf(0));
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(k.wing.state, WING_NORMAL);
    // A flap after a fall lasts 7 frames.
    k.step(frameOf(0, 0, DAM_WALL_CEILING, 0));
    k.step(frameOf(0, 0, 0, DAM_WALL_CEILING));
    ASSERT_EQ(k.wing.state, WING_FLAP);
    frames = 0;
    while (k.wing.state == WING_FLAP && frames < 100) {
        k.step(frameOf(0));
        ++frames;
    }
    EXPECT_EQ(frames, 7);
}

// ---- poses ------------------------------------------------------------------------------

struct PoseCase {
    const char* name;
    int wing;
    int32_t direction;
    float distance;
    float wantR[3];  // after one frame from the rest pose
    float wantT[3];
};

TEST_F(WingMachine, WalkingAndDashingPickTheirPosesByDirectionAndSpeed) {
    const PoseCase cases[] = {
        // toward target 1 at 1/8, steps at most 6 degrees and 0.05
        {"walk forward at exactly 24", 0, 1, 24.0f, {0, -1.25f, 0}, {-0.725f, -1.1f, 0.75f}},
        {"walk forward, the right wing", 1, 1, 30.0f, {0, 1.25f, 0}, {-0.725f, -1.1f, 0.70f}},
        // toward target 2 at 1/4, at most 12 degrees and 0.1
        {"dash forward at exactly 37", 0, 1, 37.0f, {-5.0f, -2.5f, 0}, {-0.725f, -1.1f, 0.75f}},
        {"walk backward", 0, -1, 24.0f, {0, 2.5f, 0}, {-0.725f, -1.1f, 0.75f}},
        {"walk backward, the right wing", 1, -1, 24.0f, {0, -2.5f, 0}, {-0.725f, -1.1f, 0.70f}},
        {"dash backward", 1, -1, 40.0f, {2.5f, -7.5f, 0}, {-0.725f, -1.1f, 0.75f}},
        {"just under walking speed", 0, 1, 23.99f, {0, 0, 0}, {-0.725f, -1.1f, 0.75f}},
        {"sideways at any speed", 0, 0, 80.0f, {0, 0, 0}, {-0.725f, -1.1f, 0.75f}},
    };
    for (const PoseCase& c : cases) {
        LoneWing g;
        ONDREI_FRAME f;
        f.direction = c.direction;
        f.distance = c.distance;
        g.step(f, c.wing);
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(g.R[j], c.wantR[j]) << c.name << " R" << j;
            EXPECT_FLOAT_EQ(g.T[j], c.wantT[j]) << c.name << " T" << j;
        }
    }
    // Held long enough, the pose reaches its target.
    LoneWing g;
    ONDREI_FRAME f;
    f.direction = 1;
    f.distance = 40.0f;
    for (int i = 0; i < 200; ++i) g.step(f);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(g.R[j], wingAngTarget[0][2][j], 1e-3f);
}

TEST_F(WingMachine, StoppedTimeHoldsPoseAndScaleButTheCountersRun) {
    LoneWing g;
    g.wing.state = WING_SHRINK;
    g.wing.q = 0.5f;
    timeStop = 1;
    g.step(frameOf(0, 0, DAM_KO_CEILING_BACK));
    EXPECT_EQ(g.wing.q, 0.5f);
    EXPECT_EQ(g.R[0], 0.0f);
    // Regrowing goes on growing, and its counter runs, while the pose holds.
    g.step(frameOf(ONDREI_REGROW));
    g.step(frameOf(0));
    EXPECT_GT(g.wing.q, 0.5f);
    EXPECT_EQ(g.wing.counter, 1);
    EXPECT_EQ(g.R[1], 0.0f);
    // Odd slowed frames stand still like a time stop; even ones move.
    timeStop = 0;
    timeSlow = 3;
    g.wing.state = WING_FLAP;
    g.wing.counter = 0;
    g.step(frameOf(0));
    EXPECT_EQ(g.R[1], 0.0f);
    EXPECT_EQ(g.wing.counter, 1);
    timeSlow = 4;
    g.step(frameOf(0));
    EXPECT_FLOAT_EQ(g.R[1], 24.0f);  // 90 / 3, clamped to 24
}

// ---- the pulse ---------------------------------------------------------------------------

TEST_F(WingMachine, ThePulseRunsBetweenItsBoundsAtTheCostumesRate) {
    struct Case {
        int costume;
        int period;
    };
    for (const Case& c : {Case{0, 30}, Case{1, 30}, Case{2, 40}, Case{3, 25}, Case{7, 30}}) {
        ONDREI_ALPHA a;
        a.rate = ondreiAlphaRate(c.costume);
        EXPECT_FLOAT_EQ(a.rate, 128.0f / float(c.period)) << c.costume;
        int down = 0;
        while (!a.up && down < 200) {
            ondreiAlphaStep(&a);
            ++down;
            EXPECT_GE(a.a, 64.0f);
        }
        EXPECT_EQ(a.a, 64.0f);
        // A half pulse takes its period, give or take the rounding of the rate.
        EXPECT_GE(down, c.period) << c.costume;
        EXPECT_LE(down, c.period + 1) << c.costume;
        int up = 0;
        while (a.up && up < 200) {
            ondreiAlphaStep(&a);
            ++up;
            EXPECT_LE(a.a, 192.0f);
        }
        EXPECT_EQ(a.a, 192.0f);
        EXPECT_EQ(up, down) << c.costume;
    }
    // A knock-out lets it fall to 0; it still rises back to 192.
    ONDREI_ALPHA a;
    a.low = 0.0f;
    int n = 0;
    while (!a.up && n < 200) {
        ondreiAlphaStep(&a);
        ++n;
    }
    EXPECT_EQ(a.a, 0.0f);
    EXPECT_GE(n, 45);
    EXPECT_LE(n, 46);
    while (a.up && n < 400) {
        ondreiAlphaStep(&a);
        ++n;
    }
    EXPECT_EQ(a.a, 192.0f);
    // Stopped time holds it.
    const float held = a.a;
    timeStop = 1;
    ondreiAlphaStep(&a);
    EXPECT_EQ(a.a, held);
}

// ---- the routine in its process -----------------------------------------------------------

class OndreiRoutine : public AccData {
protected:
    static std::vector<std::array<float, 3>> verts(PL_DATA* pl, int part) {
        NGR_PART* m = mesh(pl, part);
        std::vector<std::array<float, 3>> v;
        for (int i = 0; i < m->vertex_num; ++i) v.push_back({m->vertex[i][0], m->vertex[i][1], m->vertex[i][2]});
        return v;
    }
    // The largest distance of the wing's vertices from a shape.
    static float offShape(PL_DATA* pl, int part, const float (*shape)[3]) {
        NGR_PART* m = mesh(pl, part);
        float worst = 0.0f;
        for (int v = 0; v < ONDREI_SHAPE_NUM; ++v) worst = std::max(worst, dist(m->vertex[v], shape[v]));
        return worst;
    }
    static void run(PL_DATA* pl, float dx = 0.0f, float dy = 0.0f) {
        place(pl, pl->posX + dx, pl->posY + dy);
        frame();
    }
};

TEST_F(OndreiRoutine, TheWingMeshesAreTheDefaultShapesAndRollUpInABurst) {
    PL_DATA* pl = load(FT_ONDREI);
    const auto rest57 = verts(pl, 57);
    // The default shapes are the meshes as loaded.
    EXPECT_LT(offShape(pl, 57, ondreiDefaultL), 1e-5f);
    EXPECT_LT(offShape(pl, 58, ondreiDefaultR), 1e-5f);
    startAccessory(pl);
    run(pl);
    EXPECT_EQ(verts(pl, 57), rest57);
    // A barrier burst rolls both wings up in 8 frames; the roots stay.
    pl->status |= PL_ST_BURST_FIRST;
    for (int i = 0; i < 7; ++i) run(pl);
    EXPECT_GT(offShape(pl, 57, ondreiRollL), 0.1f);
    run(pl);
    EXPECT_LT(offShape(pl, 57, ondreiRollL), 1e-4f);
    EXPECT_LT(offShape(pl, 58, ondreiRollR), 1e-4f);
    for (int v : {18, 19}) EXPECT_EQ(dist(mesh(pl, 57)->vertex[v], rest57[size_t(v)].data()), 0.0f);
    // The planes follow the rolled mesh.
    NGR_PART* m = mesh(pl, 57);
    for (int t = 0; t < m->triangle_num; ++t) {
        const float* p0 = m->vertex[m->vertex_index[t][0]];
        EXPECT_NEAR(m->plane[t][0] * p0[0] + m->plane[t][1] * p0[1] + m->plane[t][2] * p0[2] + m->plane[t][3], 0.0f,
                    1e-3f)
            << t;
    }
    // Held there through the burst's later phase; unrolled in 8 frames once the
    // burst is over.
    pl->status = (pl->status & ~PL_ST_BURST_FIRST) | PL_ST_BURST;
    for (int i = 0; i < 10; ++i) run(pl);
    EXPECT_LT(offShape(pl, 57, ondreiRollL), 1e-4f);
    pl->status &= ~PL_ST_BURST;
    for (int i = 0; i < 8; ++i) run(pl);
    EXPECT_LT(offShape(pl, 57, ondreiDefaultL), 1e-4f);
    EXPECT_LT(offShape(pl, 58, ondreiDefaultR), 1e-4f);
    // A burst that starts again while the wings unroll rolls them from where
    // they are, again in 8 frames.
    pl->status |= PL_ST_BURST_FIRST;
    run(pl);
    pl->status &= ~PL_ST_BURST_FIRST;
    for (int i = 0; i < 3; ++i) run(pl);
    pl->status |= PL_ST_BURST_FIRST;
    for (int i = 0; i < 8; ++i) run(pl);
    EXPECT_LT(offShape(pl, 57, ondreiRollL), 1e-4f);
    pl->status &= ~PL_ST_BURST_FIRST;
    for (int i = 0; i < 8; ++i) run(pl);
    EXPECT_LT(offShape(pl, 57, ondreiDefaultL), 1e-4f);
}

TEST_F(OndreiRoutine, CommandsActOnceAndTheWingsPoseScaleAndPulse) {
    PL_DATA* pl = load(FT_ONDREI, 1, 2);
    MT_DATA* mt = pl->motion;
    float* T = accPartTranslation(mt, 58);
    float* S = accPartScale(mt, 57);
    ASSERT_NE(T, nullptr);
    ASSERT_NE(S, nullptr);
    accOndreiFlag[1] = ONDREI_HIDE;  // left over from before: cleared at set-up
    startAccessory(pl);
    run(pl);
    EXPECT_EQ(accOndreiFlag[1], 0);
    EXPECT_EQ(S[0], 1.0f);
    EXPECT_FLOAT_EQ(T[2], 0.75f);  // the rest pose
    // The pulse of costume 2 (40 frames a half), applied to both wings.
    const float rate = 128.0f / 40.0f;
    EXPECT_EQ(MTGetAlpha(mt, 57), int(192.0f - rate));
    EXPECT_EQ(MTGetAlpha(mt, 58), MTGetAlpha(mt, 57));
    // Hide and regrow in one frame: hidden, and the regrow is lost.
    accOndreiFlag[1] = ONDREI_HIDE | ONDREI_REGROW;
    run(pl);
    EXPECT_EQ(accOndreiFlag[1], 0);
    EXPECT_FLOAT_EQ(S[0], 0.01f);
    for (int i = 0; i < 5; ++i) run(pl);
    EXPECT_LT(S[0], 0.01f);
    // A regrow command: full size after 33 frames.
    accOndreiFlag[1] = ONDREI_REGROW;
    for (int i = 0; i < 33; ++i) run(pl);
    EXPECT_LT(S[0], 1.0f);
    run(pl);
    EXPECT_EQ(S[0], 1.0f);
    EXPECT_EQ(S[2], 1.0f);
    for (int i = 0; i < 20; ++i) run(pl);  // settled
    // Walking sideways of his facing leaves the rest pose; walking backward
    // (player 2 faces +x) moves the right wing's translation toward -0.75.
    for (int i = 0; i < 60; ++i) run(pl, 0.0f, 30.0f);
    EXPECT_NEAR(T[2], 0.75f, 1e-3f);
    const float z = T[2];
    run(pl, -30.0f, 0.0f);
    EXPECT_FLOAT_EQ(T[2], z - 0.05f);
    // Stopped time: the pulse holds, yet the alpha is still written each frame.
    timeStop = 1;
    const int held = MTGetAlpha(mt, 57);
    MTSetAlpha(mt, 57, 0);
    run(pl);
    EXPECT_EQ(MTGetAlpha(mt, 57), held);
    run(pl);
    EXPECT_EQ(MTGetAlpha(mt, 57), held);
    timeStop = 0;
}

TEST_F(OndreiRoutine, AKnockOutShrinksTheWingsAndTheRobeIsGated) {
    PL_DATA* pl = load(FT_ONDREI);
    MT_DATA* mt = pl->motion;
    const auto robe = verts(pl, 1);
    startAccessory(pl);
    pl->status |= PL_ST_KO;
    int least = 255;
    for (int i = 0; i < 100; ++i) {
        run(pl);
        least = std::min(least, MTGetAlpha(mt, 57));
    }
    EXPECT_EQ(least, 0);  // the pulse falls to nothing
    EXPECT_LT(accPartScale(mt, 58)[1], 0.01f);
    // Outside the close views the robe is not touched however he moves; bit 8 of
    // the follow flags makes it follow.
    for (int i = 0; i < 4; ++i) run(pl, 30.0f, 0.0f);
    EXPECT_EQ(verts(pl, 1), robe);
    accessoryFlag[0] = ACC_FOLLOW_START;
    run(pl, 30.0f, 0.0f);
    EXPECT_EQ(accessoryFlag[0], ACC_FOLLOW_ON);
    for (int i = 0; i < 4; ++i) run(pl, 30.0f, 0.0f);
    EXPECT_NE(verts(pl, 1), robe);
    // Its base vertices keep within two percent of their rest distance to their
    // keep vertices.
    NGR_PART* m = mesh(pl, 1);
    const MIME_DATA& d = mimeOndrei[0];
    for (int i = 0; i < d.baseNum; ++i) {
        const float* k = m->vertex[uint8_t(d.keep[i])];
        const float len = dist(robe[size_t(d.base[i])].data(), robe[size_t(uint8_t(d.keep[i]))].data());
        EXPECT_LE(dist(m->vertex[d.base[i]], k), len * 1.02f + 1e-4f) << i;
        EXPECT_GE(dist(m->vertex[d.base[i]], k), len * 0.98f - 1e-4f) << i;
    }
}

}  // namespace

}  // namespace ondrei_test
