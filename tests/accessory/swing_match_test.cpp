// The accessories of Tamuron, Lirel, Zhal and Nessa in a short match: both
// fighter processes with their scripts, the fighters walking, attacking and (for
// Tamuron) dashing in; every piece's mesh and every posed part must visibly move.
#include <cmath>
#include <map>
#include <vector>

#include "actions/action_fixture.h"
#include "player/anim/Accpose.h"
#include "stage/camera.h"

namespace swing_match_test {

namespace {

using act::DOWN;
using act::LEFT;
using act::RIGHT;
using act::S;
using act::UP;
using act::W;

// Least largest change of a vertex (model units): the plainly chased pieces lag
// by a 96th of the part's motion, the swung, pushed and hanging ones by far more.
constexpr float kChased = 0.005f;
constexpr float kSwung = 0.5f;

class SwingMatch : public act::ActionTest {
protected:
    static NGR_PART* mesh(int part) {
        MT_DATA* mt = &mt1data;
        return NgrGetScenePart(mt->sceneId | mt->mtd[mt->change[part]].part);
    }
    static std::vector<float> vertices(int part) {
        NGR_PART* m = mesh(part);
        if (!m) return {};
        return std::vector<float>(&m->vertex[0][0], &m->vertex[0][0] + 3 * m->vertex_num);
    }
    static std::vector<float> triple(const float* t) { return t ? std::vector<float>(t, t + 3) : std::vector<float>{}; }

    // Largest change of each watched mesh (model units) and triple over the frames.
    std::map<int, float> meshMove, tripleMove;
    std::map<int, std::vector<float>> meshRest;
    std::map<int, std::pair<const float*, std::vector<float>>> tripleRest;

    void watchMesh(int part) { meshRest[part] = vertices(part); }
    void watchTriple(int key, const float* t) { tripleRest[key] = {t, triple(t)}; }
    void frame(uint16_t pad = 0) {
        step(pad);
        for (auto& [part, rest] : meshRest) {
            const auto now = vertices(part);
            float& m = meshMove[part];
            for (size_t i = 0; i < now.size() && i < rest.size(); ++i) m = std::max(m, std::fabs(now[i] - rest[i]));
        }
        for (auto& [key, rest] : tripleRest) {
            const auto now = triple(rest.first);
            float& m = tripleMove[key];
            for (size_t i = 0; i < now.size(); ++i) m = std::max(m, std::fabs(now[i] - rest.second[i]));
        }
    }
    void play() {
        apart(700);
        viewNumber = 5;  // a camera view in which the gated pieces follow
        for (uint16_t lever : {RIGHT, UP, LEFT, DOWN, uint16_t(UP | RIGHT)})
            for (int i = 0; i < 20; ++i) frame(lever);
        for (uint16_t button : {W, S}) {
            frame(button);
            for (int i = 0; i < 60; ++i) frame();
        }
    }
};

TEST_F(SwingMatch, TamuronsSashSleevesAndSpinMove) {
    begin(FT_TAMURON, FT_FENRO);
    for (int p : {1, 7, 10}) watchMesh(p);
    const ACC_POSE_PART ring = accPosePart(&mt1data, 49);
    ASSERT_NE(ring.trans, nullptr);
    watchTriple(49, ring.trans);
    play();
    EXPECT_EQ(tripleMove[49], 0.0f);  // no spin outside the dash attack
    apart(700);
    pl1data.gauge = 900;
    frame(UP);
    frame(UP | S);
    ASSERT_EQ(pl1data.action, ACT_ABA);
    for (int i = 0; i < 80; ++i) frame();
    EXPECT_GT(meshMove[1], kChased);
    for (int p : {7, 10}) EXPECT_GT(meshMove[p], kSwung) << "part " << p;
    EXPECT_GT(tripleMove[49], 1.0f);
    // The attack is over: the ring is back at rest.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(ring.trans[j], accTamuronSpinTrs[0][j], 1e-4f);
}

TEST_F(SwingMatch, LirelsRibbonBowAndSkirtMove) {
    begin(FT_LIREL, FT_FENRO);
    for (int p : {1, 5}) watchMesh(p);
    for (int p = 56; p <= 60; ++p) watchTriple(p, mt1data.rotate[mt1data.mtd[mt1data.change[p]].rotate]);
    play();
    EXPECT_GT(meshMove[1], kChased);
    EXPECT_GT(meshMove[5], kSwung);
    for (int p = 56; p <= 60; ++p) EXPECT_GT(tripleMove[p], 0.5f) << "ribbon part " << p;
}

TEST_F(SwingMatch, ZhalsHairAndCoatMove) {
    begin(FT_ZHAL, FT_FENRO);
    for (int p : {60, 61, 62}) watchMesh(p);
    play();
    for (int p : {60, 61, 62}) EXPECT_GT(meshMove[p], kSwung) << "part " << p;
}

TEST_F(SwingMatch, NessasTailsBustleAndEarsMove) {
    begin(FT_NESSA, FT_FENRO);
    for (int p : {55, 56, 1, 57, 58}) watchMesh(p);
    play();
    for (int p : {55, 56}) EXPECT_GT(meshMove[p], kSwung) << "part " << p;
    for (int p : {1, 57, 58}) EXPECT_GT(meshMove[p], kChased) << "part " << p;
}

}  // namespace

}  // namespace swing_match_test
