// The routine contract: the camera and flag gate, the tail, and the routines of
// the chase-only fighters running in their accessory process on the stand-in
// models.
#include <vector>

#include "acc_fixture.h"
#include "player/anim/Accroutine.h"

namespace routine_test {

namespace {

using namespace acctest;

// ---- the gate as a table --------------------------------------------------------------

struct GateFrame {
    int32_t view;
    int32_t setFlags;   // ORed into accessoryFlag before the frame
    ACC_GATE expect;
    int32_t flagsAfter;
};
struct GateCase {
    const char* name;
    bool flagAware;
    int32_t firstView;  // the view at set-up
    std::vector<GateFrame> frames;
};

TEST(AccGate, CameraCutsAndFollowFlagsDecideEachFrame) {
    const GateCase cases[] = {
        {"cut from view 5 to a view outside the list", true, 5,
         {{5, 0, ACC_GATE_FOLLOW, 0}, {0, 0, ACC_GATE_SNAP, 0}, {0, 0, ACC_GATE_IDLE, 0}, {0, 0, ACC_GATE_IDLE, 0}}},
        {"cut into view 38", false, 0,
         {{0, 0, ACC_GATE_IDLE, 0}, {38, 0, ACC_GATE_SNAP, 0}, {38, 0, ACC_GATE_FOLLOW, 0}}},
        {"a cut between two listed views keeps following", false, 5,
         {{6, 0, ACC_GATE_FOLLOW, 0}, {38, 0, ACC_GATE_FOLLOW, 0}}},
        {"start and stop together (0x14)", true, 0,
         {{0, 0x14, ACC_GATE_SNAP, 0x18}, {0, 0, ACC_GATE_SNAP, 0}, {0, 0, ACC_GATE_IDLE, 0}}},
        {"start, follow, stop", true, 0,
         {{0, 4, ACC_GATE_SNAP, 8}, {0, 0, ACC_GATE_FOLLOW, 8}, {0, 0, ACC_GATE_FOLLOW, 8},
          {0, 0x10, ACC_GATE_SNAP, 0}, {0, 0, ACC_GATE_IDLE, 0}}},
        {"bit 8 and view 5 on both frames", true, 5, {{5, 8, ACC_GATE_FOLLOW, 8}}},
        {"a camera-only routine does not read the flags", false, 0,
         {{0, 0x1c, ACC_GATE_IDLE, 0x1c}, {5, 0, ACC_GATE_SNAP, 0x1c}}},
        {"other bits pass through", true, 0, {{0, 0x23, ACC_GATE_IDLE, 0x23}, {0, 4, ACC_GATE_SNAP, 0x2b}}},
    };
    PL_DATA pl{};
    pl.side = 1;
    for (const GateCase& c : cases) {
        accessoryFlag[1] = 0;
        int32_t prev = c.firstView;
        int n = 0;
        for (const GateFrame& f : c.frames) {
            viewNumber = f.view;
            accessoryFlag[1] |= f.setFlags;
            const ACC_GATE g = accGate(&pl, prev, c.flagAware);
            if (g != ACC_GATE_IDLE && c.flagAware) accGateDone(&pl);
            EXPECT_EQ(g, f.expect) << c.name << ", frame " << n;
            EXPECT_EQ(accessoryFlag[1], f.flagsAfter) << c.name << ", frame " << n;
            prev = viewNumber;
            ++n;
        }
    }
    accessoryFlag[1] = 0;
    viewNumber = 0;
}

// ---- the routines in their process ------------------------------------------------------

class RoutineTest : public AccData {
protected:
    // True when every base vertex of the piece sits on its rest point.
    static bool atRest(PL_DATA* pl, const MIME_DATA& d, const std::vector<std::array<float, 3>>& rest) {
        NGR_PART* m = mesh(pl, d.part);
        for (int i = 0; i < d.baseNum; ++i)
            if (dist(m->vertex[d.base[i]], rest[size_t(i)].data()) > 1e-5f) return false;
        return true;
    }
    static std::vector<std::array<float, 3>> restOf(PL_DATA* pl, const MIME_DATA& d) {
        NGR_PART* m = mesh(pl, d.part);
        std::vector<std::array<float, 3>> r;
        for (int i = 0; i < d.baseNum; ++i) r.push_back({m->vertex[d.base[i]][0], m->vertex[d.base[i]][1], m->vertex[d.base[i]][2]});
        return r;
    }
    static std::vector<float> vertices(PL_DATA* pl, int part) {
        NGR_PART* m = mesh(pl, part);
        return std::vector<float>(&m->vertex[0][0], &m->vertex[0][0] + 3 * m->vertex_num);
    }
    // One frame with the fighter moved by (dx, dy).
    static void run(PL_DATA* pl, float dx, float dy) {
        place(pl, pl->posX + dx, pl->posY + dy);
        frame();
    }
};

TEST_F(RoutineTest, RavosGatedPiecesSnapFollowAndFreeze) {
    PL_DATA* pl = load(FT_RAVO);
    const auto coat = restOf(pl, mimeRavo[0]);
    const auto hair = restOf(pl, mimeRavo[1]);
    startAccessory(pl);
    // Outside the listed views the pieces are not touched, however the body moves.
    for (int i = 0; i < 4; ++i) run(pl, 30.0f, 20.0f);
    EXPECT_TRUE(atRest(pl, mimeRavo[0], coat));
    // Bit 4: a snap frame, then the pieces follow in every view.
    accessoryFlag[0] |= ACC_FOLLOW_START;
    run(pl, 30.0f, 20.0f);
    EXPECT_TRUE(atRest(pl, mimeRavo[0], coat));
    EXPECT_EQ(accessoryFlag[0], ACC_FOLLOW_ON);
    for (int i = 0; i < 6; ++i) run(pl, 40.0f, 0.0f);
    EXPECT_FALSE(atRest(pl, mimeRavo[0], coat));
    EXPECT_FALSE(atRest(pl, mimeRavo[1], hair));
    // Bit 0x10: back to rest at once, and frozen there while the body moves.
    accessoryFlag[0] |= ACC_FOLLOW_STOP;
    run(pl, 40.0f, 0.0f);
    EXPECT_TRUE(atRest(pl, mimeRavo[0], coat));
    EXPECT_TRUE(atRest(pl, mimeRavo[1], hair));
    EXPECT_EQ(accessoryFlag[0], 0);
    for (int i = 0; i < 3; ++i) run(pl, 40.0f, 0.0f);
    EXPECT_TRUE(atRest(pl, mimeRavo[0], coat));
    // In camera view 5 the pieces follow again after one snap frame.
    viewNumber = 5;
    run(pl, 40.0f, 0.0f);
    EXPECT_TRUE(atRest(pl, mimeRavo[0], coat));
    run(pl, 40.0f, 0.0f);
    EXPECT_FALSE(atRest(pl, mimeRavo[0], coat));
}

TEST_F(RoutineTest, VorlashsTailFollowsOnlyInTheListedViews) {
    PL_DATA* pl = load(FT_VORLASH);
    const auto tail = restOf(pl, mimeVorlash[0]);
    startAccessory(pl);
    frame();
    accessoryFlag[0] = ACC_FOLLOW_START;  // not read by a camera-only routine
    for (int i = 0; i < 3; ++i) run(pl, 30.0f, 0.0f);
    EXPECT_TRUE(atRest(pl, mimeVorlash[0], tail));
    EXPECT_EQ(accessoryFlag[0], ACC_FOLLOW_START);
    viewNumber = 38;
    for (int i = 0; i < 5; ++i) run(pl, 30.0f, 0.0f);
    // The tail trails behind the motion (toward -x of the world) and keeps its
    // length within five percent of its rest length.
    NGR_PART* m = mesh(pl, 1);
    const MIME_DATA& d = mimeVorlash[0];
    const MT_DATA* mt = pl->motion;
    const float* M = mt->matrix[1];
    for (int i = 0; i < d.baseNum; ++i) {
        const float* v = m->vertex[d.base[i]];
        const float* r = tail[size_t(i)].data();
        const float dx = (v[0] - r[0]) * M[0] + (v[1] - r[1]) * M[4] + (v[2] - r[2]) * M[8];
        EXPECT_LT(dx, 0.0f) << i;
        const float len = dist(r, m->vertex[uint8_t(d.keep[i])]);
        EXPECT_LE(dist(v, m->vertex[uint8_t(d.keep[i])]), len * 1.05f + 1e-4f);
        EXPECT_GE(dist(v, m->vertex[uint8_t(d.keep[i])]), len * 0.95f - 1e-4f);
    }
    // Standing still, the tail settles back at rest.
    for (int i = 0; i < 200; ++i) run(pl, 0.0f, 0.0f);
    for (int i = 0; i < d.baseNum; ++i) EXPECT_LT(dist(m->vertex[d.base[i]], tail[size_t(i)].data()), 1e-3f);
}

TEST_F(RoutineTest, SolensTailsTrailEveryFrameAndHisLegsPushThem) {
    PL_DATA* pl = load(FT_SOLEN);
    const auto rest0 = restOf(pl, mimeSolen[0]);
    const auto rest1 = restOf(pl, mimeSolen[1]);
    startAccessory(pl);
    for (int i = 0; i < 6; ++i) run(pl, 30.0f, 0.0f);  // no gate: view 0 follows too
    EXPECT_FALSE(atRest(pl, mimeSolen[0], rest0));
    EXPECT_FALSE(atRest(pl, mimeSolen[1], rest1));
    for (int i = 0; i < 300; ++i) run(pl, 0.0f, 0.0f);
    EXPECT_LT(dist(mesh(pl, 49)->vertex[mimeSolen[0].base[0]], rest0[0].data()), 1e-3f);
    // The first leg swung back 40 degrees pushes the front point of the tails
    // (class 3) by up to its back limit, 40 x 0.1 at its rate 0.4, toward the
    // piece's -x; the length limit takes a little of it back.
    MT_DATA* mt = pl->motion;
    float* leg = mt->value[-mt->mtd[mt->change[12]].rotate - 1];
    leg[0] = 40.0f;
    for (int i = 0; i < 3; ++i) run(pl, 0.0f, 0.0f);
    const float* v = mesh(pl, 49)->vertex[mimeSolen[0].base[0]];
    EXPECT_LT(v[0] - rest0[0][0], -1.2f);
    EXPECT_GE(v[0] - rest0[0][0], -1.6f - 1e-4f);
    // A point the belong list does not name is not pushed.
    const float* side = mesh(pl, 49)->vertex[mimeSolen[0].base[2]];
    EXPECT_LT(dist(side, rest0[2].data()), 1e-3f);
    leg[0] = 0.0f;
}

TEST_F(RoutineTest, IkarumisInnerCapeIsAlwaysTheOuterCapeTurnedAround) {
    PL_DATA* pl = load(FT_IKARUMI);
    const auto rest = restOf(pl, mimeIkarumi[0]);
    const auto inner = vertices(pl, 54);
    startAccessory(pl);
    for (int i = 0; i < 8; ++i) run(pl, -35.0f, 10.0f);
    EXPECT_FALSE(atRest(pl, mimeIkarumi[0], rest));
    NGR_PART* out = mesh(pl, 53);
    NGR_PART* in = mesh(pl, 54);
    ASSERT_EQ(out->vertex_num, in->vertex_num);
    for (int v = 0; v < out->vertex_num; ++v)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(in->vertex[v][j], out->vertex[v][j]) << v;
    int reversed = 0;
    for (int t = 0; t < out->triangle_num; ++t) {
        bool moved = false;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < mimeIkarumi[0].baseNum + mimeIkarumi[0].aroundNum; ++i)
                moved = moved || out->vertex_index[t][k] == mimeIkarumi[0].move[i];
        if (!moved) continue;
        for (int j = 0; j < 4; ++j) EXPECT_EQ(in->plane[t][j], -out->plane[t][j]) << t;
        ++reversed;
    }
    EXPECT_GT(reversed, 0);
    // The inner cape's own work was set up but is never chased: its vertices only
    // ever come from the outer cape.
    EXPECT_NE(inner, vertices(pl, 54));
}

TEST_F(RoutineTest, TheTailClearsALoneEndBitAndRunsThePlaneOperationOnTheStartBit) {
    PL_DATA* pl = load(FT_FENRO);
    startAccessory(pl);
    frame();
    accessoryFlag[0] = ACC_PLANE_END | 0x40;
    frame();
    EXPECT_EQ(accessoryFlag[0], 0x40);
    // Every routine, pending ones included, starts the plane operation on bit 1.
    for (int f : {int(FT_FENRO), int(FT_TAMURON), int(FT_DORAK)}) {
        TearDown();
        SetUp();
        pl = load(f);
        startAccessory(pl);
        frame();
        accessoryFlag[0] = ACC_PLANE_START;
        frame();
        EXPECT_FALSE(linked(pl, 2, MT_LINK)) << f;  // the first group is swapped
        accessoryFlag[0] |= ACC_PLANE_END;
        frame();
        frame();
        EXPECT_TRUE(linked(pl, 2, MT_LINK | MT_OPAQUE)) << f;
        EXPECT_EQ(accessoryFlag[0], 0) << f;
    }
}

TEST_F(RoutineTest, TheProcessEmptiesItsSidesPoolsAndFlagsWhenItStarts) {
    PL_DATA* pl = load(FT_RAVO);
    baseDataP1P = baseData1P + 50;
    accessoryFlag[0] = 0x7f;
    startAccessory(pl);
    frame();
    EXPECT_EQ(baseDataP1P - baseData1P, mimeRavo[0].baseNum + mimeRavo[1].baseNum);
    EXPECT_EQ(accessoryFlag[0], 0);
}

}  // namespace

}  // namespace routine_test
