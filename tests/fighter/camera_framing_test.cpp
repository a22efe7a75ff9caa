// The fighters' size against the camera's own tables, logic only: each fighter
// in its stance, with its parts' boxes from the loaded model, where a round
// starts them or where the victory shot holds the winner. No eye of the fly-in,
// of the cube build's close-up and flight, or of a victory or defeat path comes
// within the near plane of a part (but the flight after Vorlash's close-up on
// side 1, which crosses the other fighter's place), the victory shot looks at
// the winner's head and shoulders, and the victory, story clear and talk shots
// keep their eyes outside the fighter and the whole head in the picture through
// the pose each plays.
#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_fixture.h"
#include "player/anim/mtctrl.h"
#include "player/kekkai.h"
#include "stage/cameraPath.h"
#include "stage/cameraStart.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "support/framing.h"

namespace camera_framing_test {

namespace {

using ftest::FighterData;
using Vec = std::array<float, 3>;

using kstest::partHolding;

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
            // Vorlash's close-up ends 640 units to his side, in front of the
            // arena: on side 1 the flight from there to the side's first point
            // crosses the arena through the place of the fighter on side 0 (at
            // about the height of his pelvis, for three frames), in or just
            // beside his limbs as his build and pose have them. The table's
            // path: the one eye that may enter a fighter.
            if (f == FT_VORLASH && featured == 1) {
                if (frame >= 0) {
                    EXPECT_EQ(side, 0) << "the eye in part " << part << " at " << at[0] << " " << at[1] << " " << at[2];
                }
                release();
                continue;
            }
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


// Where a world point falls in the picture of an eye looking at `look` with
// up (0, 1, 0) and the field of view `fovDeg` across the picture's width, as
// the library projects: x and y run from -1 to 1 between the picture's edges.
struct Screen {
    float x = 0, y = 0;
};
Screen project(const Vec& eye, const Vec& look, float fovDeg, const Vec& p) {
    auto unit = [](Vec v) {
        const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return Vec{v[0] / l, v[1] / l, v[2] / l};
    };
    auto dot = [](const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const Vec d = unit(Vec{look[0] - eye[0], look[1] - eye[1], look[2] - eye[2]});
    const Vec x = unit(Vec{-d[2], 0.0f, d[0]});  // direction x up
    const Vec y{x[1] * d[2] - x[2] * d[1], x[2] * d[0] - x[0] * d[2], x[0] * d[1] - x[1] * d[0]};
    const Vec v{p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]};
    const float f = 1.0f / std::tan(fovDeg * 0.5f * 0.0174532925f), depth = dot(v, d);
    return {f * dot(v, x) / depth, 4.0f / 3.0f * f * dot(v, y) / depth};
}

struct HeadSpan {
    float bottom = 9, top = -9, left = 9, right = -9;
};

// The head's box in the picture of a fixed eye while `pl` plays `anim` to its end
// (at most `frames` frames).
HeadSpan headInShot(PL_DATA* pl, const MOT_ANIM* anim, const Vec& eye, const Vec& look, float fovDeg, int frames) {
    MT_DATA* m = pl->motion;
    MTSetAngle(m, anim);
    MTSetAnim(m, anim);
    HeadSpan h;
    for (int n = 0; n < frames; ++n) {
        MTCalc(m);
        const NGR_PART* part = NgrGetScenePart(m->sceneId | m->mtd[m->change[4]].part);
        const float* x = m->matrix[4];
        for (const auto& c : part->bbox) {
            const Vec w{c[0] * x[0] + c[1] * x[4] + c[2] * x[8] + x[12], c[0] * x[1] + c[1] * x[5] + c[2] * x[9] + x[13],
                        c[0] * x[2] + c[1] * x[6] + c[2] * x[10] + x[14]};
            const Screen s = project(eye, look, fovDeg, w);
            h.top = std::max(h.top, s.y), h.bottom = std::min(h.bottom, s.y);
            h.left = std::min(h.left, s.x), h.right = std::max(h.right, s.x);
        }
        if (MTChangeAnim(m, 1) == 0) break;
    }
    return h;
}

// A path's offset turned by the fighter's rotations, placed at the fighter.
Vec turned(const PL_DATA* pl, const Vec& v, bool turnZ) {
    Vec out{};
    cameraTurnOffset(pl, v.data(), out.data(), turnZ);
    return Vec{out[0] + pl->posX, out[1] + pl->posY, out[2] + pl->posZ};
}

// The victory, story clear and story talk shots keep their eyes outside the
// shown fighter and hold its head whole in the picture, below the display's top band, all through the pose the
// match flow plays with each (the victory pose of its kind, the talk action of
// the story's entry), seen from the path's last eye (the talk shot's only one).
// The story's own clear path storyCamera12 looks at the fighter's position from
// near: it frames the body, not the head, and is left out.
TEST_F(CameraFraming, WinAndStoryShotsHoldTheWholeHead) {
    constexpr float kTopBand = 0.8f;  // the display's top band covers the picture above this
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        const bool swapped = f == FT_SOLEN || f == FT_VORLASH;
        const uint16_t poses[5] = {ACT_NEUTRAL, uint16_t(swapped ? ACT_WON1 : ACT_WON0),
                                   uint16_t(swapped ? ACT_WON0 : ACT_WON1), ACT_WON2, ACT_WONS};
        PL_DATA* pl = nullptr;
        std::set<std::tuple<const CAMERA_PATH*, uint16_t, uint16_t>> seen;  // each shot once (episodes repeat them)
        auto check = [&](const CAMERA_PATH* p, uint16_t pose, bool firstPoint) {
            if (!seen.insert({p, pose, pl->side}).second) return;
            Vec e{};
            cameraPathPoint(p, firstPoint ? 0 : cameraPathEnd(p), e.data());
            const Vec eye = turned(pl, e, true);
            // No eye of the path enters the fighter (the talk shot's only one).
            for (int32_t t = 0; t <= (firstPoint ? 0 : cameraPathEnd(p)); t += p->speed > 0 ? p->speed : 1) {
                Vec at{};
                cameraPathPoint(p, t, at.data());
                EXPECT_EQ(partHolding(pl, turned(pl, at, true)), -1) << cameraPathName(p) << " t " << t;
            }
            const Vec look = turned(pl, Vec{float(p->lookOffset[0]), float(p->lookOffset[1]), float(p->lookOffset[2])}, false);
            const HeadSpan h = headInShot(pl, (*motTblP[f])[pose], eye, look, 33.4f, 160);
            EXPECT_TRUE(h.top < kTopBand && h.bottom > -1 && h.left > -1 && h.right < 1)
                << cameraPathName(p) << " with action " << pose << ": the head at x " << h.left << " .. " << h.right
                << ", y " << h.bottom << " .. " << h.top;
        };
        release();
        pl = stand(0, f, 0.0f);
        for (int kind = 0; kind <= 4; ++kind) check(winDemoCamera1[f][kind], poses[kind], false);
        for (const STORY_CAMERA_ENTRY& s : playerClearData[f])
            if (s.pathSide0 && std::string(cameraPathName(s.pathSide0)) != "storyCamera12")
                check(s.pathSide0, ACT_NEUTRAL, false);
        for (int side = 0; side < 2; ++side) {
            release();
            pl = stand(side, f, 0.0f);
            for (const STORY_CAMERA_ENTRY& s : playerStartData[f]) {
                const CAMERA_PATH* p = side == 0 ? s.pathSide0 : s.pathSide1;
                if (p) check(p, s.talkAction, true);
            }
        }
    }
}

}  // namespace

}  // namespace camera_framing_test
