// No stage's scenery hides a fighter from the fight camera: on every stage the
// two fighters are led through the arena (to its floor and ceiling corners, its
// side walls, apart and together, stacked one above the other) while the stage,
// the camera's round start and its fight view run as in a match, and every few
// frames each fighter's points in the picture are tested against the stage's
// opaque parts (tests/support/occlusion.h). Neither fighter is wholly hidden,
// nor more than half, nor more than a third hidden, for more than a second; the
// stages whose scenery moves (the gates of stages 1 and 10, the canyon of stage
// 4) are followed through a gate's passage and along the track. Logic only: no frame is drawn.
// The canyon of stage 4, whose walls the track brings closest to the arena at
// moments a tour can miss, is followed along its whole loop alone: no opaque
// piece of it ever enters the box of the arena and of the fight camera's eye.
// Once the fight view has settled on a fighter at the ceiling (above the other,
// across the arena, beside it), the top of his head lies below the in-match
// display's top band (the timer, the faces) in both fight views.
//
// Long tests: each stage plays some 1000 frames, the canyon's loop 4600.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "state/world.h"
#include "platform/plat.h"
#include "state/records.h"
#include "runtime/Tssvc.h"
#include "effect/Emctrl.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "stage/haikeiData.h"
#include "stage_fixture.h"
#include "support/framing.h"
#include "support/occlusion.h"

namespace sightline_test {

namespace {

// The fighters' tour: where each stands at the end of a leg (x, y of player 1,
// then of player 2). Positions keep the body radius inside the barrier's walls.
struct Leg {
    float p1[2], p2[2];
};
constexpr float kEdge = 1800.0f;
constexpr Leg kTour[] = {
    {{kEdge, -kEdge}, {-kEdge, -kEdge}},     // the floor's corners
    {{kEdge, kEdge}, {-kEdge, kEdge}},       // the ceiling's corners
    {{-kEdge, kEdge}, {kEdge, -kEdge}},      // across the arena
    {{0, kEdge}, {0, -kEdge}},               // one above the other
    {{-kEdge, 0}, {-1400, 0}},               // both at a side wall
    {{kEdge, 0}, {1400, 0}},                 // and the other
    {{kEdge, kEdge}, {1400, 1400}},          // together in each corner
    {{-kEdge, -kEdge}, {-1400, -1400}},
    {{-kEdge, kEdge}, {-1400, 1400}},
    {{kEdge, -kEdge}, {1400, -1400}},
    {{0, 0}, {400, 400}},                    // at the middle
    {{-400, -kEdge}, {400, -kEdge}},         // on the floor, close
};
constexpr int kMoveFrames = 40, kHoldFrames = 30;  // a leg: the walk, then the camera settles
constexpr int kEvery = 4;                          // frames between two looks

// A leg walked: both fighters from where they stand to the leg's ends in
// kMoveFrames frames, then held there; at(f) puts them where frame f has them.
class LegWalk {
public:
    explicit LegWalk(const Leg& leg) : to_{leg.p1, leg.p2} {
        for (int s = 0; s < 2; ++s) from_[s][0] = side(s)->posX, from_[s][1] = side(s)->posY;
    }
    void at(int f) const {
        const float t = f < kMoveFrames ? float(f) / kMoveFrames : 1.0f;
        for (int s = 0; s < 2; ++s) {
            side(s)->posX = from_[s][0] + (to_[s][0] - from_[s][0]) * t;
            side(s)->posY = from_[s][1] + (to_[s][1] - from_[s][1]) * t;
            side(s)->posZ = 0.0f;
        }
    }

private:
    static PL_DATA* side(int s) { return s ? &pl2data : &pl1data; }
    float from_[2][2];
    const float* to_[2];
};
constexpr int kSecond = 60;

using sttest::StageData;

class StageSightline : public StageData, public ::testing::WithParamInterface<int> {};

TEST_P(StageSightline, NoPropHidesAFighterForMoreThanASecond) {
    const int stage = GetParam();
    plat::setDrawing(false);
    startMatch(stage, FT_RAVO, FT_FENRO);
    for (int n = 0; n < 400 && (n < 10 || startCameraFlag); ++n) frame();
    ASSERT_EQ(startCameraFlag, 0) << "the round start hands over to the fight view";
    playFlag = 1;
    PL_DATA* const pls[2] = {&pl1data, &pl2data};
    int hiddenFor[2] = {0, 0}, mostlyFor[2] = {0, 0}, thirdFor[2] = {0, 0}, longestHidden = 0, longestMostly = 0,
        longestThird = 0, looks = 0;
    std::string worst = "nowhere";
    const int laps = stage == 1 || stage == 10 || stage == 4 ? 2 : 1;  // a gate's passage, the track's bends
    for (int lap = 0; lap < laps; ++lap)
        for (const Leg& leg : kTour) {
            const LegWalk walk(leg);
            for (int f = 1; f <= kMoveFrames + kHoldFrames; ++f) {
                walk.at(f);
                frame();
                if (f % kEvery) continue;
                ++looks;
                const kstest::Point3 eye = {cameraPosition[0], cameraPosition[1], cameraPosition[2]};
                for (int s = 0; s < 2; ++s) {
                    const kstest::FighterSight sight = kstest::fighterSight(pls[s], eye);
                    hiddenFor[s] = sight.whollyHidden() ? hiddenFor[s] + kEvery : 0;
                    mostlyFor[s] = sight.mostlyHidden() ? mostlyFor[s] + kEvery : 0;
                    thirdFor[s] = sight.thirdHidden() ? thirdFor[s] + kEvery : 0;
                    longestHidden = std::max(longestHidden, hiddenFor[s]);
                    longestThird = std::max(longestThird, thirdFor[s]);
                    if (mostlyFor[s] > longestMostly) {
                        longestMostly = mostlyFor[s];
                        char at[160];
                        std::snprintf(at, sizeof at, "side %d at %.0f %.0f behind part %d, the eye at %.0f %.0f %.0f", s,
                                      pls[s]->posX, pls[s]->posY, sight.blocker, eye[0], eye[1], eye[2]);
                        worst = at;
                    }
                }
            }
        }
    plat::setDrawing(true);
    EXPECT_GT(looks, 150);
    EXPECT_LE(longestHidden, kSecond) << "frames a fighter was wholly hidden; the longest mostly hidden: " << worst;
    EXPECT_LE(longestMostly, kSecond) << "frames a fighter was mostly hidden: " << worst;
    EXPECT_LE(longestThird, kSecond) << "frames a fighter was more than a third hidden";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSightline, ::testing::Range(0, STAGE_NUM));

// ---- the wheel stage's far views -------------------------------------------------------------

// Stage 8's fight view looks from before the arena through the fighters toward
// a point far behind it, with its great wheel turning beyond that point. Once
// the view has drawn back so far that the fighters are small in the picture,
// only the stage's backdrop (sky, ground, the far cliffs, moons and stars) may stand
// in front of a fighter, behind him or close round him: rays from the eye
// through his box in the picture, grown by a margin, meet none of the stage's
// props (the wheel and its hub, the crystals, the rocks, the arches ...). The
// wheel turns where the stage puts it, right of the picture's middle at the
// fighters' height, so a fighter on his way across the picture may pass it:
// never for more than half a second, and on at most one far look in ten.
constexpr uint64_t kWheelBackdrop = uint64_t(1) << BG9_SKY | uint64_t(1) << BG9_GROUND | uint64_t(1) << BG9_CLIFFS |
                                    uint64_t(1) << BG9_MOONS | uint64_t(1) << BG9_STARS;
constexpr float kFarEye = 1500.0f;       // the eye at least this far from the look-at point
constexpr float kAroundPixels = 24.0f;   // the margin round a fighter, pixels of a 480-line picture
constexpr int kAroundGrid = 6;           // rays a side of the grown box

// Where the two stand: apart every way round the picture's middle (across it,
// one above the other, corner to corner, one on the floor and one high), and
// together at the floor, the ceiling and the walls.
constexpr Leg kWheelLegs[] = {
    {{-kEdge, 0}, {kEdge, 0}},         {{-900, -kEdge}, {900, -kEdge}}, {{-900, kEdge}, {900, kEdge}},
    {{0, kEdge}, {0, -kEdge}},         {{-kEdge, -kEdge}, {kEdge, kEdge}}, {{kEdge, -kEdge}, {-kEdge, kEdge}},
    {{-kEdge, -kEdge}, {-600, 600}},   {{kEdge, -kEdge}, {600, 600}},    {{-600, -kEdge}, {1200, kEdge}},
    {{-kEdge, 0}, {0, 0}},             {{kEdge, -kEdge}, {1400, -1400}}, {{-kEdge, kEdge}, {-1400, 1400}},
    {{-kEdge, kEdge}, {kEdge, -kEdge}}, {{kEdge, 0}, {-kEdge, 0}},
};

using Vec = kstest::Point3;
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) {
    const float n = std::sqrt(dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}

// The prop nearest round a fighter in the picture: the part a ray from the eye
// through his grown box meets (0: none), and how many rays met one.
struct Around {
    int prop = 0, rays = 0;
};
Around propsAround(const PL_DATA* pl, const Vec& eye, const Vec& look) {
    // The picture's plane at unit depth: x along `right`, y along `up`.
    const Vec ahead = unit(minus(look, eye)), right = unit(cross(ahead, {0, 1, 0})), up = cross(right, ahead);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    int seen = 0;
    for (const Vec& c : kstest::fighterPoints(pl)) {
        if (!kstest::inPicture(kstest::worldOnScreen(c.data()))) continue;
        const Vec d = minus(c, eye);
        const float z = dot(d, ahead), at[2] = {dot(d, right) / z, dot(d, up) / z};
        for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], at[k]), hi[k] = std::max(hi[k], at[k]);
        ++seen;
    }
    Around a;
    if (seen == 0) return a;
    const float grow = kAroundPixels / 240.0f * std::tan(fov / 2 * 3.14159265f / 180);
    for (float& v : lo) v -= grow;
    for (float& v : hi) v += grow;
    for (int i = 0; i < kAroundGrid; ++i)
        for (int j = 0; j < kAroundGrid; ++j) {
            const float x = lo[0] + (hi[0] - lo[0]) * float(i) / (kAroundGrid - 1);
            const float y = lo[1] + (hi[1] - lo[1]) * float(j) / (kAroundGrid - 1);
            constexpr float kFar = 60000.0f;
            const Vec far = {eye[0] + (ahead[0] + right[0] * x + up[0] * y) * kFar,
                             eye[1] + (ahead[1] + right[1] * x + up[1] * y) * kFar,
                             eye[2] + (ahead[2] + right[2] * x + up[2] * y) * kFar};
            if (const int part = kstest::stageBlocking(eye, far, kWheelBackdrop)) a.prop = part, ++a.rays;
        }
    return a;
}

class WheelStage : public StageData {};

TEST_F(WheelStage, TheFarViewsShowNoPropRoundAFighter) {
    plat::setDrawing(false);
    startMatch(8, FT_BROND, FT_TAMURON);
    for (int n = 0; n < 400 && (n < 10 || startCameraFlag); ++n) frame();
    ASSERT_EQ(startCameraFlag, 0) << "the round start hands over to the fight view";
    playFlag = 1;
    PL_DATA* const pls[2] = {&pl1data, &pl2data};
    int farLooks = 0, crowded = 0, byPart[64] = {}, spell[2] = {0, 0}, longest = 0;
    std::string first;
    for (const Leg& leg : kWheelLegs) {
        const LegWalk walk(leg);
        for (int f = 1; f <= kMoveFrames + kHoldFrames; ++f) {
            walk.at(f);
            frame();
            if (f % kEvery || viewNumber != stgViewNum) continue;
            const Vec eye = {cameraPosition[0], cameraPosition[1], cameraPosition[2]};
            const Vec look = {centerPosition[0], centerPosition[1], centerPosition[2]};
            const Vec gap = minus(look, eye);
            if (dot(gap, gap) < kFarEye * kFarEye) {
                spell[0] = spell[1] = 0;
                continue;
            }
            ++farLooks;
            for (int s = 0; s < 2; ++s) {
                const Around a = propsAround(pls[s], eye, look);
                spell[s] = a.prop ? spell[s] + kEvery : 0;
                longest = std::max(longest, spell[s]);
                if (a.prop == 0) continue;
                ++byPart[a.prop & 63];
                if (crowded++ == 0) {
                    char at[200];
                    std::snprintf(at, sizeof at, "side %d at %.0f %.0f: part %d on %d rays, the eye at %.0f %.0f %.0f", s,
                                  pls[s]->posX, pls[s]->posY, a.prop, a.rays, eye[0], eye[1], eye[2]);
                    first = at;
                }
            }
        }
    }
    plat::setDrawing(true);
    EXPECT_GT(farLooks, 100);
    std::string parts;
    for (int p = 0; p < 64; ++p)
        if (byPart[p]) parts += " part " + std::to_string(p) + " " + std::to_string(byPart[p]) + " times;";
    EXPECT_LE(longest, kSecond / 2) << "frames a prop stood round a fighter in the far view:" << parts
                                    << " the first: " << first;
    EXPECT_LE(10 * crowded, farLooks) << "looks with a prop round a fighter in the far view (of " << farLooks
                                      << "):" << parts << " the first: " << first;
}

// ---- the top display ----------------------------------------------------------------------

// Where the two stand once the fight view has settled: a fighter at the ceiling
// framed with one far below, across the arena, beside the other, in a corner.
constexpr Leg kHigh[] = {
    {{0, kEdge}, {0, -kEdge}},   {{600, kEdge}, {-600, -kEdge}}, {{0, kEdge}, {0, 0}},
    {{-kEdge, kEdge}, {kEdge, -kEdge}}, {{kEdge, kEdge}, {-kEdge, kEdge}}, {{-400, kEdge}, {400, kEdge}},
    {{-kEdge, kEdge}, {-1400, 1400}},
};

struct Framing {
    int stage;
    uint16_t a, b;
};
class TopDisplay : public StageData, public ::testing::WithParamInterface<Framing> {};

TEST_P(TopDisplay, AFighterAtTheCeilingIsFramedBelowTheTopDisplay) {
    const Framing& c = GetParam();
    plat::setDrawing(false);
    startMatch(c.stage, c.a, c.b);
    for (int n = 0; n < 400 && (n < 10 || startCameraFlag); ++n) frame();
    ASSERT_EQ(startCameraFlag, 0) << "the round start hands over to the fight view";
    playFlag = 1;
    PL_DATA* const pls[2] = {&pl1data, &pl2data};
    int looked = 0;
    for (const Leg& leg : kHigh) {
        const LegWalk walk(leg);
        for (int f = 1; f <= kMoveFrames + 2 * kHoldFrames; ++f) {
            walk.at(f);
            frame();
        }
        for (const PL_DATA* pl : pls) {
            const kstest::OnScreen top = kstest::headTop(pl);
            ++looked;
            EXPECT_TRUE(top.front && top.y <= kstest::displayBottom(top.x))
                << "side " << pl->side << " at " << pl->posX << " " << pl->posY << " (the other at "
                << pl->opponent->posX << " " << pl->opponent->posY << "): the head's top at " << top.x << " " << top.y
                << " of the picture, the display's bottom there " << kstest::displayBottom(top.x) << " (view " << viewNumber
                << ")";
        }
    }
    plat::setDrawing(true);
    EXPECT_EQ(looked, 2 * int(std::size(kHigh)));
}

// One stage of each fight view (2: stage 0, 3: stage 2), and the burliest
// fighter, whose framing's nearest distance is longer.
INSTANTIATE_TEST_SUITE_P(Views, TopDisplay,
                         ::testing::Values(Framing{0, FT_RAVO, FT_FENRO}, Framing{2, FT_RAVO, FT_FENRO},
                                           Framing{2, FT_BROND, FT_YLVANE}));

// Whether the triangle meets the box lo..hi (the separating-axis test: the box's
// axes, the triangle's plane and the nine cross products of their edges).
bool triangleMeetsBox(const kstest::Point3 (&v)[3], const kstest::Point3& lo, const kstest::Point3& hi) {
    kstest::Point3 c, h, p[3];
    for (int k = 0; k < 3; ++k) c[k] = (lo[k] + hi[k]) / 2, h[k] = (hi[k] - lo[k]) / 2;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) p[i][k] = v[i][k] - c[k];
    auto separates = [&](const kstest::Point3& a) {
        float mn = 1e30f, mx = -1e30f;
        for (const auto& q : p) {
            const float d = q[0] * a[0] + q[1] * a[1] + q[2] * a[2];
            mn = std::min(mn, d), mx = std::max(mx, d);
        }
        const float r = h[0] * std::fabs(a[0]) + h[1] * std::fabs(a[1]) + h[2] * std::fabs(a[2]);
        return mn > r || mx < -r;
    };
    const kstest::Point3 e[3] = {{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]},
                                 {p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]},
                                 {p[0][0] - p[2][0], p[0][1] - p[2][1], p[0][2] - p[2][2]}};
    const kstest::Point3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& a : axes)
        if (separates(a)) return false;
    const kstest::Point3 n = {e[0][1] * e[1][2] - e[0][2] * e[1][1], e[0][2] * e[1][0] - e[0][0] * e[1][2],
                              e[0][0] * e[1][1] - e[0][1] * e[1][0]};
    if (separates(n)) return false;
    for (const auto& a : axes)
        for (const auto& d : e)
            if (separates({a[1] * d[2] - a[2] * d[1], a[2] * d[0] - a[0] * d[2], a[0] * d[1] - a[1] * d[0]})) return false;
    return true;
}

class CanyonLoop : public StageData {};

TEST_F(CanyonLoop, TheCanyonNeverEntersTheArenaOrTheFightCamerasPlace) {
    // The fighters' positions stay 200 inside the barrier; the fight view's eye
    // stays between their midpoint and its reference point, at most 6000 before
    // the arena. A box round both, with a margin.
    const kstest::Point3 lo = {-2100, -2100, -6000}, hi = {2100, 2100, 2100};
    startStage(4);
    // A segment passes in 306 frames: from the first segments the stage lays
    // through the track's loop (segments 9 to 23) to its return to segment 9.
    constexpr int kLoop = 22 * 306;
    int looks = 0, inside = 0;
    std::string first;
    for (int f = 0; f < kLoop; ++f) {
        pass();
        if (f % 6) continue;
        ++looks;
        for (int i = 0; i < EM_ITEM_MAX; ++i) {
            EM_ITEM& it = bgData.item[i];
            if (!(EMCheck(&bgData, i) & (EM_BG_OPAQUE | EM_OPAQUE))) continue;
            const NGR_PART* part = NgrGetScenePart(it.part);
            if (!part) continue;
            for (int t = 0; t < part->triangle_num; ++t) {
                kstest::Point3 v[3];
                for (int k = 0; k < 3; ++k) {
                    const float* q = part->vertex[part->vertex_index[t][k]];
                    v[k] = kstest::affinePoint(it.worldMatrix, {q[0], q[1], q[2]});
                }
                if (!triangleMeetsBox(v, lo, hi)) continue;
                if (inside++ == 0) {
                    char at[128];
                    std::snprintf(at, sizeof at, "frame %d: part %d near %.0f %.0f %.0f", f, int(it.part & 0xffff), v[0][0],
                                  v[0][1], v[0][2]);
                    first = at;
                }
            }
        }
        EMCalcFinClear();
    }
    EXPECT_GT(looks, 1100);
    EXPECT_EQ(inside, 0) << "triangles of the canyon in the fight's box, the first: " << first;
}

}  // namespace

}  // namespace sightline_test
