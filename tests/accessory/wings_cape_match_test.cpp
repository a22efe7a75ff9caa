// Ondrei against Ylvane in a short match: both fighter processes with their
// scripts, their accessory processes started by them, the fighters walking at
// each other. Their accessories move.
#include <cstring>
#include <vector>

#include "VXLlib/NgrPrjGroup.h"
#include "acc_fixture.h"
#include "player/anim/ondrei/Accondrei.h"
#include "player/anim/Accroutine.h"
#include "player/anim/ylvane/Accylvane.h"
#include "runtime/tsTypes.h"

namespace wings_cape_match_test {

namespace {

using namespace acctest;

class WingsAndCapeMatch : public AccData {
protected:
    void SetUp() override {
        AccData::SetUp();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
    }
    void TearDown() override {
        AccData::TearDown();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
    }
    static std::vector<float> verts(PL_DATA* pl, int part) {
        NGR_PART* m = mesh(pl, part);
        return std::vector<float>(&m->vertex[0][0], &m->vertex[0][0] + 3 * m->vertex_num);
    }
    // A vertex of a part carried into the world by the part's matrix.
    static std::array<float, 3> world(PL_DATA* pl, int part, int v) {
        const float* m = pl->motion->matrix[part];
        const float* p = mesh(pl, part)->vertex[v];
        std::array<float, 3> w{};
        for (int j = 0; j < 3; ++j) w[size_t(j)] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
        return w;
    }
};

TEST_F(WingsAndCapeMatch, BothFightersAccessoriesMoveWhileTheyWalk) {
    pl1data.fighter = FT_ONDREI;
    pl2data.fighter = FT_YLVANE;
    ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
    ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
    TSSortProcess();
    // A close view: the pieces gated by the camera follow the body, and the
    // fighters are near enough for Ylvane's cape to trail.
    viewNumber = 5;
    NgrLoadIdentity();
    NgrPerspective(60.0f, 4.0f / 3.0f, 50.0f);
    const float eye[3] = {0.0f, 400.0f, -2500.0f}, dir[3] = {0.0f, 0.0f, 1.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    NgrLookAt(eye, dir, up);
    for (int i = 0; i < 4; ++i) frame();
    ASSERT_EQ(TSCountActiveProcess(PROC_ACCESSORY), 2);
    EXPECT_GT(mt2data.node[mt2data.change[56]].head.depth, YLVANE_CAPE_NEAR);
    const auto robe = verts(&pl1data, 1);
    const auto cape = verts(&pl2data, 56);
    const auto flap = verts(&pl2data, 59);
    const auto tabard = verts(&pl2data, 1);
    const float* R = accPartRotation(&mt1data, 57);
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R[1], 0.0f);  // the rest pose
    const int alpha = MTGetAlpha(&mt1data, 57);
    // The wing's tip in his chest's own frame (its matrix turns and scales
    // uniformly).
    auto tipFromChest = [] {
        const auto tip = world(&pl1data, 57, 3);
        const float* c = mt1data.matrix[3];
        const float d[3] = {tip[0] - c[12], tip[1] - c[13], tip[2] - c[14]};
        const float s2 = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
        std::array<float, 3> local{};
        for (int r = 0; r < 3; ++r)
            local[size_t(r)] = (d[0] * c[4 * r] + d[1] * c[4 * r + 1] + d[2] * c[4 * r + 2]) / s2;
        return local;
    };
    const auto tip0 = tipFromChest();

    // Ondrei walks forward at his walking speed, Ylvane backs away.
    pl1data.request = ACT_MOVE_R;
    pl2data.request = ACT_MOVE_R;
    const float x1 = pl1data.posX, x2 = pl2data.posX;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_LT(pl1data.posX, x1 - 200.0f);
    EXPECT_LT(pl2data.posX, x2 - 200.0f);

    // Ondrei: the robe trails, the wings swing back toward the walking pose and
    // pulse.
    EXPECT_NE(verts(&pl1data, 1), robe);
    EXPECT_LT(R[1], -5.0f);
    EXPECT_NE(MTGetAlpha(&mt1data, 57), alpha);
    const auto tip1 = tipFromChest();
    EXPECT_GT(dist(tip0.data(), tip1.data()), 0.5f);  // model units
    // Ylvane: the cape trails, its inner side with it; the flaps go with her
    // legs and the tabard follows her body.
    EXPECT_NE(verts(&pl2data, 56), cape);
    EXPECT_EQ(verts(&pl2data, 57), verts(&pl2data, 56));
    EXPECT_NE(verts(&pl2data, 59), flap);
    EXPECT_NE(verts(&pl2data, 1), tabard);
}

}  // namespace

}  // namespace wings_cape_match_test
