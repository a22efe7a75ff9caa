// The accessory motion variants: Ondrei's wing morph within its own wing, the
// legs' push on a coat, Ylvane's and Lirel's limiters, the hair poser, the
// angle-driven and pushed chases and the small helpers.
#include <vector>

#include "acc_fixture.h"
#include "player/anim/Accmove.h"

namespace variants_test {

namespace {

using namespace acctest;

std::vector<int8_t> iota8(int from, int n) {
    std::vector<int8_t> v;
    for (int i = 0; i < n; ++i) v.push_back(int8_t(from + i));
    return v;
}

// ---- Ondrei's wing morph --------------------------------------------------------------

struct Wings {
    ONDREI_WING_STEP first;
    ONDREI_WING_STEP second;
    float guard[4][3];
};

struct MorphCase {
    const char* name;
    int rows;       // of the strip: 2 x rows vertices, 2 x (rows - 1) triangles
    int moveLen;    // base + around vertices of the piece
    int lastMoved;  // vertices below this are morphed (unless their move entry differs)
};

TEST(OndreiMorph, StaysWithinItsWingsStepsAndTheBoundsOfTheMesh) {
    const MorphCase cases[] = {
        {"a wing of 9 + 9 vertices on a mesh of 28 triangles", 15, 18, 18},
        {"a mesh of 10 triangles", 6, 18, 10},
        {"a move list longer than the shape", 15, 24, ONDREI_SHAPE_NUM},
    };
    for (const MorphCase& c : cases) {
        Strip strip(c.rows);
        std::vector<uint8_t> move;
        for (int v = 0; v < c.moveLen; ++v) move.push_back(uint8_t(v));
        move[5] = 7;  // entry 5 names another vertex: vertex 5 is not part of the shape
        const std::vector<int8_t> base = iota8(0, c.moveLen / 2);
        const MIME_DATA d{57, uint8_t(c.moveLen / 2), uint8_t(c.moveLen - c.moveLen / 2), 0, base.data(), nullptr,
                          nullptr, nullptr, move.data(), {}, {}};
        float target[ONDREI_SHAPE_NUM][3];
        for (int v = 0; v < ONDREI_SHAPE_NUM; ++v) {
            target[v][0] = 10.0f + float(v);
            target[v][1] = -float(v);
            target[v][2] = 3.0f;
        }
        const std::vector<std::array<float, 3>> start = strip.vertex;
        Wings w;
        for (auto& s : w.second) s[0] = s[1] = s[2] = 777.0f;
        for (auto& g : w.guard) g[0] = g[1] = g[2] = 777.0f;
        int32_t counter = -5;
        setMovePartSpeedOndrei(&strip.part, w.first, &d, target, &counter, 4);
        EXPECT_EQ(counter, 4) << c.name;
        while (counter > 0) movePartDataOndrei(&strip.part, w.first, &d, &counter);
        EXPECT_EQ(counter, 0);
        for (int v = 0; v < int(strip.vertex.size()); ++v) {
            const bool morphed = v < c.lastMoved && v != 5;
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(strip.vertex[size_t(v)][size_t(j)], morphed ? target[v][j] : start[size_t(v)][size_t(j)],
                            1e-4)
                    << c.name << ": vertex " << v;
        }
        // The other wing's steps and whatever lies behind them are untouched.
        for (auto& s : w.second) EXPECT_EQ(s[0], 777.0f) << c.name;
        for (auto& g : w.guard) EXPECT_EQ(g[2], 777.0f) << c.name;
    }
}

TEST(OndreiMorph, NoFramesReachTheShapeInOneCall) {
    Strip strip(15);
    std::vector<uint8_t> move;
    for (int v = 0; v < 18; ++v) move.push_back(uint8_t(v));
    const std::vector<int8_t> base = iota8(0, 9);
    const MIME_DATA d{58, 9, 9, 0, base.data(), nullptr, nullptr, nullptr, move.data(), {}, {}};
    float target[ONDREI_SHAPE_NUM][3] = {};
    ONDREI_WING_STEP step;
    int32_t counter = 3;
    setMovePartSpeedOndrei(&strip.part, step, &d, target, &counter, 0);
    EXPECT_EQ(counter, 0);
    movePartDataOndrei(&strip.part, step, &d, &counter);
    for (int v = 0; v < 18; ++v) EXPECT_EQ(strip.v(v)[1], 0.0f) << v;
}

// ---- the legs' push -------------------------------------------------------------------

TEST(LegPush, EachClassTakesItsLimitsAndTheListEndsAtClassFive) {
    // Solen's parameters; the first leg forward 30 and out 40, the second back 20
    // and out 40 the other way:
    //   F: FX 1.5, FY -1.5, FB 0, FZ 4 + (40 - 30) x 0.05 x 40 = 24, FBZ 4
    //   S: SX 0, SY 0, SB -2, SZ -4 - 20 = -24, SBZ -4
    const float first[3] = {-30.0f, 0.0f, 40.0f};
    const float second[3] = {20.0f + 360.0f, 0.0f, -40.0f};  // angles are wrapped first
    struct Case {
        int cls;
        float before[3];
        float after[3];
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 0, -24}},
        {1, {0, 0, 0}, {-2, 0, -4}},
        {2, {0, 0, 0}, {1.5f, -1.5f, 24}},
        {2, {3, -4, 30}, {3, -4, 30}},  // already beyond every limit
        {3, {0, 0, 0}, {0, 0, 4}},
        {4, {0, 0, 0}, {0, 0, 0}},       // FB lies not below 0: x stays; z to the middle
        {4, {1, 1, 1}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        Strip strip(5);
        const int8_t base[] = {8, 9, 6};
        const float rate[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
        const uint8_t belong[][2] = {{8, uint8_t(c.cls)}, {9, 5}, {6, 2}};
        const uint8_t move[] = {8, 9, 6};
        const MIME_DATA d{49, 3, 0, 4, base, nullptr, rate, nullptr, move, {}, {}};
        MIME_BASE b[3] = {};
        float m[16];
        identity(m);
        accInitBasePoint(&strip.part, &d, m, b);
        for (int j = 0; j < 3; ++j) b[0].offset[j] = c.before[j];
        strip.part.vertex[9][0] = strip.part.vertex[6][0] = 55.0f;  // marks: not rewritten
        movePartDataLimit(&strip.part, b, &d, first, second, belong, solenMimeRate);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(b[0].offset[j], c.after[j], 1e-4) << "class " << c.cls << " axis " << j;
            EXPECT_NEAR(strip.v(8)[j], b[0].rest[j] + c.after[j], 1e-4);
        }
        EXPECT_EQ(strip.v(9)[0], 55.0f);  // after the end pair
        EXPECT_EQ(strip.v(6)[0], 55.0f);
    }
}

// ---- Ylvane's and Lirel's limiters -----------------------------------------------------

TEST(Limiters, YlvanesThreeLimitersBendByTheBodysAngles) {
    // Vertices 8 (z 0), 9 (z 1) and 7 moved to z -1.
    struct Case {
        int which;
        float a[3];
        float d8[3], d9[3], d7[3];  // moves from rest
    };
    const Case cases[] = {
        {1, {10, 0, 0}, {-0.8f, -0.4f, 0}, {-0.8f, -0.4f, 0}, {-0.8f, -0.4f, 0}},
        {1, {0, 0, 10}, {0, 0, 0.6f}, {0, 0, 1.2f}, {0, 0, 0.3f}},
        {1, {0, 0, -10}, {0, 0, -0.6f}, {0, 0, -0.3f}, {0, 0, -1.2f}},
        {2, {-100, 0, 30}, {1.8f, -3.0f, 1.2f}, {1.8f, -3.0f, 1.2f}, {1.8f, -3.0f, 1.2f}},
        {2, {-50, 0, 10}, {0.9f, -1.0f, 0.2f}, {0.9f, -1.0f, 0.2f}, {0.9f, -1.0f, 0.2f}},
        {2, {20, 0, -5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {3, {-100, 0, -10}, {1.8f, -1.8f, -0.5f}, {1.8f, -1.8f, -0.5f}, {1.8f, -1.8f, -0.5f}},
        {3, {5, 0, 5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Strip strip(5);
        strip.part.vertex[7][2] = -1.0f;
        const int8_t base[] = {8, 9, 7};
        const float rate[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
        const uint8_t move[] = {8, 9, 7};
        const MIME_DATA d{56, 3, 0, 0, base, nullptr, rate, nullptr, move, {}, {}};
        MIME_BASE b[3] = {};
        float m[16];
        identity(m);
        accInitBasePoint(&strip.part, &d, m, b);
        if (c.which == 1) movePartDataLimitYlvane(&strip.part, c.a, &d, b);
        if (c.which == 2) movePartDataLimitYlvane2(&strip.part, c.a, &d, b);
        if (c.which == 3) movePartDataLimitYlvane3(&strip.part, c.a, &d, b);
        const float* moves[3] = {c.d8, c.d9, c.d7};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(strip.v(base[i])[j] - b[i].rest[j], moves[i][j], 1e-4)
                    << "limiter " << c.which << " vertex " << int(base[i]) << " axis " << j;
    }
}

TEST(Limiters, LirelsSkirtRestsWithTheLegsDownAndOpensWithALegRaised) {
    Strip strip(41);  // 82 vertices: the skirt's listed vertices 24 to 81 exist
    const int8_t base[] = {25, 26, 39, 40, 24, 28, 34, 38, 70, 81};
    float rate[10][3];
    for (auto& r : rate) r[0] = r[1] = r[2] = 1.0f;
    const uint8_t move[] = {25, 26, 39, 40, 24, 28, 34, 38, 70, 81};
    const MIME_DATA d{5, 10, 0, 0, base, nullptr, rate, nullptr, move, {}, {}};
    MIME_BASE b[10] = {};
    float m[16];
    identity(m);
    accInitBasePoint(&strip.part, &d, m, b);
    for (int i = 0; i < 10; ++i) strip.part.vertex[base[i]][0] = 9.0f;  // away from rest
    const float down1[3] = {0, 0, -5}, down2[3] = {10, 0, 5};
    movePartDataLimitLirel(&strip.part, down1, down2, &d, b);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(strip.v(base[i])[j], b[i].rest[j], 1e-5) << int(base[i]);
    // The first leg raised 30 degrees: k1 = -0.39; its own vertices move out by
    // 0.39 and down... up by k1; the front vertex 24 by its weight 0.2.
    const float up1[3] = {-30, 0, 0};
    movePartDataLimitLirel(&strip.part, up1, down2, &d, b);
    EXPECT_NEAR(strip.v(25)[0] - b[0].rest[0], 0.39f, 1e-4);
    EXPECT_NEAR(strip.v(25)[1] - b[0].rest[1], -0.39f, 1e-4);
    EXPECT_NEAR(strip.v(39)[0] - b[2].rest[0], 0.0f, 1e-5);
    EXPECT_NEAR(strip.v(24)[0] - b[4].rest[0], 0.39f * 0.2f, 1e-4);
    EXPECT_NEAR(strip.v(28)[0] - b[5].rest[0], 0.39f * 0.8f, 1e-4);
}

// ---- the hair poser -------------------------------------------------------------------

TEST(HairPoser, ZeroAnglesGiveTheRestAndTurnsAccumulate) {
    Strip strip(4);
    float rest[8][3];
    for (int v = 0; v < 8; ++v)
        for (int j = 0; j < 3; ++j) rest[v][j] = strip.v(v)[j];
    for (int v = 0; v < 8; ++v) strip.part.vertex[v][0] = 5.0f;
    const int8_t seg0[] = {2, 3, -1}, seg1[] = {4, 5, -1}, seg2[] = {6, 7, -1};
    const int8_t* lists[] = {seg0, seg1, seg2};
    float angles[3][3] = {};
    const float body[3] = {0, 0, 0};
    const float extra[2] = {0, 0};
    NgrInitTransParm();
    movePartDataLimitHair(&strip.part, rest, angles, body, body, extra, 3, lists);
    for (int v = 2; v < 8; ++v)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(strip.v(v)[j], rest[v][j], 1e-5) << v;
    EXPECT_EQ(strip.v(0)[0], 5.0f);  // in no segment
    // A quarter turn about z from the body's mean turns every segment; an extra
    // quarter after the first turns the later ones further.
    const float b1[3] = {0, 0, 60}, b2[3] = {0, 0, 120};
    const float extraZ[2] = {90, 0};
    movePartDataLimitHair(&strip.part, rest, angles, b1, b2, extraZ, 3, lists);
    EXPECT_NEAR(strip.v(4)[0], 0.0f, 1e-4);   // (0, -2, 0) turned 90 + 90 degrees
    EXPECT_NEAR(strip.v(4)[1], 2.0f, 1e-4);
    EXPECT_NEAR(strip.v(2)[0], 1.0f, 1e-4);   // (0, -1, 0) turned 90
    EXPECT_NEAR(strip.v(2)[1], 0.0f, 1e-4);
    EXPECT_GE(strip.part.bbox[7][1], 2.0f);   // the box grew to the posed vertices
    EXPECT_EQ(_slevel, 0);
}

// ---- chases driven by angles or pushes --------------------------------------------------

TEST(PushedChases, AnglesAndPushesSetTheTargets) {
    Strip strip(3);
    const int8_t base[] = {4};
    const float rate[1][3] = {{1, 2, 4}};
    const uint8_t move[] = {4};
    const MIME_DATA d{1, 1, 0, 0, base, nullptr, rate, nullptr, move, {}, {}};
    MIME_BASE b[1] = {};
    float m[16];
    identity(m);
    accInitBasePoint(&strip.part, &d, m, b);
    const float push[3] = {2, 0, 0};
    const float ref[3] = {1, 0, 0};
    movePartDataOld(&strip.part, b, &d, push, ref);  // d = (1, 0, 0): along the reference
    EXPECT_NEAR(b[0].offset[0], 0.0f, 1e-6);
    EXPECT_NEAR(b[0].offset[1], 2.0f * 0.125f, 1e-6);
    EXPECT_NEAR(b[0].offset[2], 4.0f * 0.125f, 1e-6);
    EXPECT_NEAR(strip.v(4)[1], -2.0f + 0.25f, 1e-6);
    b[0] = MIME_BASE{b[0].rest[0], b[0].rest[1], b[0].rest[2], 1};
    const float down[3] = {0, -1, 0};
    movePartData2(&strip.part, b, &d, push, down, 4.0f);  // (1, -4, 0) x rate / 8
    EXPECT_NEAR(b[0].offset[0], 0.125f, 1e-6);
    EXPECT_NEAR(b[0].offset[1], -1.0f, 1e-6);
    movePartData2(&strip.part, b, &d, push, nullptr, 4.0f);
    EXPECT_NEAR(b[0].offset[1], -1.0f * 0.875f, 1e-6);
    const float all[3] = {0.5f, 0.5f, 0.5f};
    setPartMove(&strip.part, &d, b, all);
    EXPECT_NEAR(strip.v(4)[1], -2.0f + 0.5f, 1e-6);
}

// ---- helpers ------------------------------------------------------------------------

TEST(AccMoveHelpers, FrontOrBackOfTheFighter) {
    PL_DATA pl{};
    pl.posX = 100.0f;
    pl.posY = 50.0f;
    struct Case {
        uint16_t rotY;
        float fromX, fromY;
        int expect;
    };
    // Yaw 0 faces -x: coming from +x is moving forward.
    const Case cases[] = {
        {0, 130, 50, 1},     {0, 70, 50, -1},     {0, 100, 80, 0},   {0, 100, 50, 0},
        {2048, 70, 50, 1},   {2048, 130, 50, -1}, {1024, 100, 20, 1}, {0, 130, 60, 1},
        {0, 130, 90, 0},
    };
    for (const Case& c : cases) {
        pl.rotY = c.rotY;
        EXPECT_EQ(checkFrontBack(&pl, c.fromX, c.fromY), c.expect) << c.rotY << " " << c.fromX << " " << c.fromY;
    }
}

TEST(AccMoveHelpers, WingStepsStopWithTimeAndOtherHelpers) {
    float cur[3] = {0, 0, 0};
    const float target[3] = {100, -100, 4};
    float step[3];
    timeStop = 1;
    changeOndreiWing(cur, target, step, 0.25f, 10.0f);
    EXPECT_EQ(cur[0], 0.0f);
    timeStop = 0;
    timeSlow = 3;  // a slowed frame
    changeOndreiWing(cur, target, step, 0.25f, 10.0f);
    EXPECT_EQ(cur[0], 0.0f);
    timeSlow = 2;
    changeOndreiWing(cur, target, step, 0.25f, 10.0f);
    EXPECT_EQ(cur[0], 10.0f);   // clamped step
    EXPECT_EQ(cur[1], -10.0f);
    EXPECT_EQ(cur[2], 1.0f);
    timeSlow = 0;

    const int16_t list[] = {22, 23, 26, -1, 40};
    EXPECT_EQ(checkAction(23, list), 23);
    EXPECT_EQ(checkAction(40, list), 0xffff);
    EXPECT_EQ(checkAction(0, list), 0xffff);

    float a[3] = {1, 2, 3}, b2[3] = {0, 0, 0};
    float* current[2] = {a, b2};
    const float targets[2][3] = {{5, 2, 3}, {1, 1, 1}};
    float out[2][3];
    getChgSpeed(out, targets, current, 2, 4);
    EXPECT_EQ(out[0][0], 1.0f);
    EXPECT_EQ(out[1][2], 0.25f);
    getChgSpeed(out, targets, current, 2, 0);
    EXPECT_EQ(out[0][0], 4.0f);
}

}  // namespace

}  // namespace variants_test
