// Ylvane's cape and leg cloth on the stand-in model: when the cape trails and
// when it only settles back, its inner side, the flaps posed from the legs
// alone, and the tabard gated by the camera.
#include <functional>
#include <string>
#include <vector>

#include "acc_fixture.h"
#include "player/anim/Accroutine.h"
#include "player/anim/ylvane/Accylvane.h"

namespace ylvane_test {

namespace {

using namespace acctest;

using Verts = std::vector<std::array<float, 3>>;

class YlvaneRoutine : public AccData {
protected:
    void SetUp() override {
        AccData::SetUp();
        pl = load(FT_YLVANE);
        // The hip cloth turned like the chest: the cape is not bent.
        std::fill(rot(3), rot(3) + 3, 0.0f);
        std::fill(rot(5), rot(5) + 3, 0.0f);
        std::fill(rot(12), rot(12) + 3, 0.0f);
        std::fill(rot(15), rot(15) + 3, 0.0f);
        pl->request = ACT_NEUTRAL;
    }
    float* rot(int part) { return accPartRotation(pl->motion, part); }
    Verts verts(int part) const {
        NGR_PART* m = mesh(pl, part);
        Verts v;
        for (int i = 0; i < m->vertex_num; ++i) v.push_back({m->vertex[i][0], m->vertex[i][1], m->vertex[i][2]});
        return v;
    }
    // The cape's base vertices less their rest points.
    Verts capeOffsets(const Verts& rest) const {
        NGR_PART* m = mesh(pl, 56);
        const MIME_DATA& d = mimeYlvane[0];
        Verts o;
        for (int i = 0; i < d.baseNum; ++i) {
            const float* v = m->vertex[d.base[i]];
            const float* r = rest[size_t(d.base[i])].data();
            o.push_back({v[0] - r[0], v[1] - r[1], v[2] - r[2]});
        }
        return o;
    }
    static float largest(const Verts& o) {
        float m = 0.0f;
        for (const auto& v : o) m = std::max({m, std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
        return m;
    }
    // One frame with the body moved by (dx, dy); `before` runs after the model
    // is computed and before the accessory's turn.
    void run(float dx, float dy, const std::function<void()>& before = nullptr) {
        place(pl, pl->posX + dx, pl->posY + dy);
        if (before) before();
        frame();
    }

public:
    // The depth of the cape's draw node, as the model computation left it.
    float& capeDepth() {
        MT_DATA* mt = pl->motion;
        return mt->node[mt->change[56]].head.depth;
    }

    PL_DATA* pl = nullptr;
};

TEST_F(YlvaneRoutine, TheCapeOnlySettlesInTheStillViewWhileSheTalksOrWhenItIsTooNear) {
    struct Case {
        const char* name;
        std::function<void(YlvaneRoutine*)> hold;  // applied on every frame of the case
        bool trails;
    };
    const Case cases[] = {
        {"an ordinary view", [](YlvaneRoutine*) { viewNumber = 0; }, true},
        {"the close view 5", [](YlvaneRoutine*) { viewNumber = 5; }, true},
        {"the still view 38", [](YlvaneRoutine*) { viewNumber = YLVANE_CAPE_STILL_VIEW; }, false},
        {"asked to talk", [](YlvaneRoutine* t) { t->pl->request = ACT_TALK0; }, false},
        {"asked for the second talk", [](YlvaneRoutine* t) { t->pl->request = ACT_TALK1; }, false},
        {"asked to walk", [](YlvaneRoutine* t) { t->pl->request = ACT_MOVE_R; }, true},
        {"drawn just at the near limit", [](YlvaneRoutine* t) { t->capeDepth() = YLVANE_CAPE_NEAR; }, false},
        {"drawn just beyond it", [](YlvaneRoutine* t) { t->capeDepth() = 0.02f; }, true},
    };
    const Verts rest = verts(56);
    startAccessory(pl);
    frame();  // set-up, then the first step waits a frame
    for (const Case& c : cases) {
        viewNumber = 0;
        pl->request = ACT_NEUTRAL;
        // Trailing behind the body first.
        for (int i = 0; i < 12; ++i) run(35.0f, 0.0f, [&] { capeDepth() = 1.0f; });
        ASSERT_GT(largest(capeOffsets(rest)), 0.05f) << c.name;
        // Then moving on under the case's condition.
        for (int i = 0; i < 40; ++i) run(35.0f, 0.0f, [&] { capeDepth() = 1.0f; c.hold(this); });
        const Verts before = capeOffsets(rest);
        run(35.0f, 0.0f, [&] { capeDepth() = 1.0f; c.hold(this); });
        const Verts after = capeOffsets(rest);
        if (c.trails) {
            EXPECT_GT(largest(after), 0.05f) << c.name;
            continue;
        }
        // Settling: the offsets lose one eighth a frame, whatever the body does.
        EXPECT_LT(largest(after), 0.05f) << c.name;
        for (size_t i = 0; i < after.size(); ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(after[i][size_t(j)], before[i][size_t(j)] * 0.875f, 1e-5f) << c.name << " " << i;
    }
    viewNumber = 0;
}

TEST_F(YlvaneRoutine, TheBodysBendShapesTheCapeAndTheInnerSideIsItsMirror) {
    const Verts rest = verts(56);
    startAccessory(pl);
    frame();
    viewNumber = YLVANE_CAPE_STILL_VIEW;
    for (int i = 0; i < 80; ++i) run(0.0f, 0.0f);
    EXPECT_LT(largest(capeOffsets(rest)), 1e-3f);
    // Her hips turned 20 degrees about z against the chest push the cape's base
    // vertices along z, more on its positive side; the length limits hold them.
    rot(5)[2] = 20.0f;
    run(0.0f, 0.0f);
    const Verts o = capeOffsets(rest);
    const MIME_DATA& d = mimeYlvane[0];
    bool somePositive = false;
    for (int i = 0; i < d.baseNum; ++i) {
        const float rz = rest[size_t(d.base[i])][2];
        EXPECT_GT(o[size_t(i)][2], 0.0f) << i;
        if (rz > 0.0f) {
            somePositive = true;
            EXPECT_GT(o[size_t(i)][2], 20.0f * 0.06f - 0.6f) << i;
        }
        const float len = dist(rest[size_t(d.base[i])].data(), rest[size_t(uint8_t(d.keep[i]))].data());
        EXPECT_LE(dist(mesh(pl, 56)->vertex[d.base[i]], mesh(pl, 56)->vertex[uint8_t(d.keep[i])]),
                  len * 1.05f + 1e-4f);
    }
    EXPECT_TRUE(somePositive);
    // The inner side shows exactly the cape's vertices, its planes reversed.
    viewNumber = 0;
    for (int i = 0; i < 6; ++i) run(-30.0f, 20.0f, [&] { capeDepth() = 1.0f; });
    EXPECT_EQ(verts(57), verts(56));
    NGR_PART* out = mesh(pl, 56);
    NGR_PART* in = mesh(pl, 57);
    int reversed = 0;
    for (int t = 0; t < out->triangle_num; ++t) {
        bool moved = false;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < d.baseNum + d.aroundNum; ++i) moved = moved || out->vertex_index[t][k] == d.move[i];
        if (!moved) continue;
        for (int j = 0; j < 4; ++j) EXPECT_EQ(in->plane[t][j], -out->plane[t][j]) << t;
        ++reversed;
    }
    EXPECT_GT(reversed, 0);
    rot(5)[2] = 0.0f;
}

TEST_F(YlvaneRoutine, TheFlapsFollowTheLegsAloneAndTheHiddenOnesArePosedToo) {
    const Verts rest59 = verts(59);
    const Verts rest61 = verts(61);
    startAccessory(pl);
    frame();
    // Parts 60 and 62 are neither computed nor drawn from the set-up on.
    EXPECT_FALSE(linked(pl, 60, MT_LINK));
    EXPECT_FALSE(linked(pl, 62, MT_LINK));
    EXPECT_FALSE(linked(pl, 60, MT_OPAQUE));
    EXPECT_TRUE(linked(pl, 59, MT_LINK | MT_OPAQUE));
    EXPECT_TRUE(linked(pl, 61, MT_LINK | MT_OPAQUE));
    for (int i = 0; i < 5; ++i) run(40.0f, 10.0f);
    // Legs straight: the first leg's flaps at rest; the second leg's kept at
    // least 1.05 times their rest length from their keep vertices.
    EXPECT_EQ(verts(59), rest59);
    const MIME_DATA& d = mimeYlvane[4];
    for (int i = 0; i < d.baseNum; ++i) {
        const float len = dist(rest61[size_t(d.base[i])].data(), rest61[size_t(uint8_t(d.keep[i]))].data());
        EXPECT_GE(dist(mesh(pl, 61)->vertex[d.base[i]], mesh(pl, 61)->vertex[uint8_t(d.keep[i])]),
                  len * 1.05f - 1e-4f)
            << i;
    }
    // Legs raised: the flaps lift with them; the hidden flaps are posed alike.
    rot(12)[0] = -60.0f;
    rot(15)[0] = -45.0f;
    rot(15)[2] = -30.0f;
    run(0.0f, 0.0f);
    EXPECT_NE(verts(59), rest59);
    EXPECT_NE(verts(61), rest61);
    EXPECT_EQ(verts(60), verts(59));
    EXPECT_EQ(verts(62), verts(61));
    // The first leg's flap: x by 60 x 0.018 x rate 1.5 before the length limits
    // take some of it back.
    const MIME_DATA& f = mimeYlvane[2];
    const float* tip = mesh(pl, 59)->vertex[f.base[0]];
    EXPECT_GT(tip[0] - rest59[size_t(f.base[0])][0], 0.5f);
    EXPECT_LE(tip[0] - rest59[size_t(f.base[0])][0], 60.0f * 0.018f * 1.5f + 1e-4f);
    // However the body moves, the same leg angles give the same flaps.
    const Verts raised59 = verts(59), raised61 = verts(61);
    for (int i = 0; i < 8; ++i) run(-50.0f, 35.0f);
    EXPECT_EQ(verts(59), raised59);
    EXPECT_EQ(verts(61), raised61);
    // A full turn of the leg counts as no turn.
    rot(12)[0] = 300.0f;
    run(0.0f, 0.0f);
    EXPECT_EQ(verts(59), raised59);
    rot(12)[0] = 0.0f;
    run(0.0f, 0.0f);
    EXPECT_EQ(verts(59), rest59);
}

TEST_F(YlvaneRoutine, TheTabardFollowsOnlyInTheCloseViews) {
    const Verts rest = verts(1);
    startAccessory(pl);
    frame();
    accessoryFlag[0] = ACC_FOLLOW_ON;  // the camera alone decides
    for (int i = 0; i < 4; ++i) run(30.0f, 0.0f);
    EXPECT_EQ(verts(1), rest);
    EXPECT_EQ(accessoryFlag[0], ACC_FOLLOW_ON);
    viewNumber = 6;
    run(30.0f, 0.0f);  // a snap frame
    EXPECT_EQ(verts(1), rest);
    for (int i = 0; i < 4; ++i) run(30.0f, 0.0f);
    EXPECT_NE(verts(1), rest);
    viewNumber = 0;
    run(30.0f, 0.0f);  // back to rest, and left there
    for (int i = 0; i < 3; ++i) run(30.0f, 0.0f);
    const Verts now = verts(1);
    const MIME_DATA& d = mimeYlvane[6];
    for (int i = 0; i < d.baseNum; ++i)
        EXPECT_LT(dist(now[size_t(d.base[i])].data(), rest[size_t(d.base[i])].data()), 1e-5f) << i;
    accessoryFlag[0] = 0;
}

}  // namespace

}  // namespace ylvane_test
