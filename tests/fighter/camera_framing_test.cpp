// The fighters' size against the camera's own tables, logic only: each fighter
// in its stance, with its parts' boxes from the loaded model, where a round
// starts them or where the victory shot holds the winner. No eye of the fly-in,
// of the cube build's close-up and flight, or of a victory or defeat path comes
// within the near plane of a part, and the victory shot looks at the winner's
// head and shoulders.
#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <vector>

#include "fighter_fixture.h"
#include "player/anim/mtctrl.h"
#include "player/kekkai.h"
#include "player/state/records.h"
#include "stage/cameraPath.h"
#include "stage/cameraStart.h"
#include "stage/cameraWork.h"

namespace camera_framing_test {

namespace {

using ftest::FighterData;
using Vec = std::array<float, 3>;

constexpr float kNear = 10.0f;  // the camera's near plane (arena units)

class CameraFraming : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        for (auto& m : mt) m = std::make_unique<MT_DATA>();
    }
    void TearDown() override {
        for (PL_DATA* pl : {&pl1data, &pl2data}) pl->motion = nullptr;
        FighterData::TearDown();
    }
    // Fighter f on `side` in its stance, at x and facing as a round starts it
    // (side 0 at +400 facing -x, side 1 at -400 facing +x), or at `x`.
    PL_DATA* stand(int side, int f, float x) {
        PL_DATA* pl = side == 0 ? &pl1data : &pl2data;
        MT_DATA* m = mt[size_t(side)].get();
        EXPECT_EQ(MTInit(m, f, 0), 0);
        const MOT_ANIM* stance = (*motTblP[f])[ACT_NEUTRAL];
        MTSetAngle(m, stance);
        MTSetAnim(m, stance);
        pl->motion = m;
        pl->fighter = uint16_t(f);
        pl->side = uint16_t(side);
        pl->posX = x;
        pl->posY = pl->posZ = 0.0f;
        pl->rotX = pl->rotZ = 0;
        pl->rotY = side == 0 ? 0 : 2048;
        m->rootPos[0] = x;
        m->rootPos[1] = m->rootPos[2] = 0.0f;
        m->rootRot[0] = m->rootRot[2] = 0.0f;
        m->rootRot[1] = side == 0 ? 0.0f : 180.0f;
        MTCalc(m);
        return pl;
    }
    // The drawn part of a fighter whose box (grown by the near plane) holds
    // the point, or -1.
    static int partHolding(const PL_DATA* pl, const Vec& e) {
        const MT_DATA* m = pl->motion;
        for (int r = 0; r < m->objectNum; ++r) {
            if (MTCheck(const_cast<MT_DATA*>(m), r) == 0 || m->mtd[r].part == 0) continue;
            const NGR_PART* part = NgrGetScenePart(m->sceneId | m->mtd[r].part);
            if (!part) continue;
            const float* x = m->matrix[m->rowPart[r]];
            // The point in the part's frame (the axes carry one scale).
            float local[3];
            for (int k = 0; k < 3; ++k) {
                const float* a = x + 4 * k;
                const float s2 = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
                local[k] = ((e[0] - x[12]) * a[0] + (e[1] - x[13]) * a[1] + (e[2] - x[14]) * a[2]) / s2;
            }
            const float grow = kNear / std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
            bool in = true;
            for (int k = 0; k < 3 && in; ++k) {
                float lo = part->bbox[0][k], hi = part->bbox[0][k];
                for (const auto& c : part->bbox) lo = std::min(lo, c[k]), hi = std::max(hi, c[k]);
                in = local[k] > lo - grow && local[k] < hi + grow;
            }
            if (in) return m->rowPart[r];
        }
        return -1;
    }
    // The world height of the top of a part's box.
    static float topOf(const PL_DATA* pl, int p) {
        const MT_DATA* m = pl->motion;
        const NGR_PART* part = NgrGetScenePart(m->sceneId | m->mtd[m->change[p]].part);
        float top = -1e9f;
        const float* x = m->matrix[p];
        for (const auto& c : part->bbox) top = std::max(top, c[0] * x[1] + c[1] * x[5] + c[2] * x[9] + x[13]);
        return top;
    }
    std::unique_ptr<MT_DATA> mt[2];
};

// The cube build's eyes, frame by frame, for the featured fighter `pl` playing
// its entrance as the start action does (its keys' cues set the barrier's
// appearance stages): the close-up glides until the cube grows, then the eye
// flies its side's steps. `each` sees every frame's eye with the fighter posed.
template <class Each>
void cubeBuild(PL_DATA* pl, Each each) {
    MT_DATA* m = pl->motion;
    const MOT_ANIM* entrance = (*motTblP[pl->fighter])[ACT_START0];
    MTSetAngle(m, entrance);
    MTSetAnim(m, entrance);
    MTCalc(m);
    cameraStartReset();
    const DEMO_POSE& pose = demoData[pl->fighter];
    float x[16];
    getPartPosByMatrix(pl, int16_t(pose.part), pose.eye[0], pose.eye[1], pose.eye[2], x);
    std::copy(x + 12, x + 15, cameraPosition);
    getPartPosByMatrix(pl, int16_t(pose.part), pose.eye2[0], pose.eye2[1], pose.eye2[2], x);
    std::copy(x + 12, x + 15, cameraPosTarget);
    getPartPosByMatrix(pl, int16_t(pose.part), 0, 0, 0, x);
    std::copy(x + 12, x + 15, centerPosition);
    CUBE_CAMERA_STEP* steps = demoCameraDataP[pl->side & 1]->step;
    steps[CUBE_CAMERA_STEPS - 2].point[2] = -1230.0f;
    KEKKAI_DEMO_WORK w{};
    w.fighter = pl;
    w.step = steps;
    w.last = steps + CUBE_CAMERA_STEPS - 1;
    kekkaiAppearFlag = 0;
    cubeMoveFlag = 0;
    const MOT_ANIM* seen = nullptr;
    for (int n = 0; n < kekkaiBuildTimer[pl->fighter]; ++n) {
        MTCalc(m);
        if (m->nowKey && m->nowKey != seen) {
            seen = m->nowKey;
            const int f = uint16_t(seen->flags);
            if (f & MTK_CUE80) kekkaiAppearFlag = 1;
            if (f & MTK_CUE100) kekkaiAppearFlag = 3;
            if (f & MTK_CUE200) kekkaiAppearFlag = 2;
        }
        kekkaiDemoView(&w);
        each(n, Vec{cameraPosition[0], cameraPosition[1], cameraPosition[2]});
        MTChangeAnim(m, 1);
    }
    kekkaiAppearFlag = 0;
}

TEST_F(CameraFraming, NoRoundStartEyeEntersAFighter) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        release();
        // Each fighter against the one after it, on both sides in turn.
        const int g = (f + 1) % FIGHTER_NUM;
        for (int featured = 0; featured < 2; ++featured) {
            PL_DATA* a = stand(0, featured == 0 ? f : g, 400.0f);
            PL_DATA* b = stand(1, featured == 0 ? g : f, -400.0f);
            // The fly-in's eye stands before the arena on either stage type.
            for (float z : {-1180.0f, -1229.99f}) {
                const Vec e{0.0f, 50.0f, z};
                EXPECT_EQ(partHolding(a, e), -1);
                EXPECT_EQ(partHolding(b, e), -1);
            }
            // The cube build, the featured fighter playing its entrance: the
            // first frame whose eye is in a part of either fighter.
            int frame = -1, side = -1, part = -1;
            Vec at{};
            cubeBuild(featured == 0 ? a : b, [&](int n, const Vec& e) {
                for (const PL_DATA* pl : {a, b})
                    if (frame < 0 && (part = partHolding(pl, e)) >= 0) frame = n, side = pl->side, at = e;
            });
            EXPECT_EQ(frame, -1) << "featured side " << featured << ": the eye in part " << part << " of side "
                                 << side << " at " << at[0] << " " << at[1] << " " << at[2];
            release();
        }
    }
}

TEST_F(CameraFraming, VictoryAndDefeatPathsStayOutsideAndTheVictoryShotFramesHeadAndShoulders) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        release();
        const PL_DATA* pl = stand(0, f, 0.0f);  // the winner stands at the arena's centre
        auto eyesOutside = [&](const CAMERA_PATH* p) {
            for (int32_t t = 0; t <= cameraPathEnd(p); t += p->speed) {
                Vec e{};
                cameraPathPoint(p, t, e.data());
                ASSERT_EQ(partHolding(pl, e), -1) << cameraPathName(p) << " t " << t;
            }
        };
        const float shoulders = pl->motion->pos[6][1], head = topOf(pl, 4);
        for (int kind = 0; kind <= 4; ++kind) {
            const CAMERA_PATH* p = winDemoCamera1[f][kind];
            eyesOutside(p);
            const float look = float(p->lookOffset[1]);
            EXPECT_GT(look, shoulders - 40.0f) << cameraPathName(p) << ": below the shoulders (" << shoulders << ")";
            EXPECT_LT(look, head) << cameraPathName(p) << ": above the head (" << head << ")";
        }
        for (int kind = 0; kind <= 3; ++kind) eyesOutside(loseDemoCamera1[f][kind]);
    }
}

}  // namespace

}  // namespace camera_framing_test
