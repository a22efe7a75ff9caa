// Camera paths: the two curve evaluators, the 235 path records and their shot
// tables (counts, the rows the game gives, no eye inside a fighter or below its
// feet), the story shot tables, and a path flown round a fighter.
#include <array>
#include <initializer_list>
#include <set>
#include <string>

#include "camera_fixture.h"

namespace path_test {

namespace {

using camtest::CameraTest;

// Builds a point list for the curve tests. The count doubles as the write index, so it ends as the
// number of rows given, and entries past it stay zero from the initialiser. The list must fit the
// record's point array, as no bound is checked here.
CAMERA_POINTS points(std::initializer_list<std::array<int32_t, 3>> list) {
    CAMERA_POINTS p{};
    for (const auto& q : list) {
        p.point[p.count][0] = q[0];
        p.point[p.count][1] = q[1];
        p.point[p.count][2] = q[2];
        ++p.count;
    }
    return p;
}

TEST(CameraCurve, TheQuadraticSplineMeetsItsMidpointsAndItsKnownValues) {
    float out[3];
    const CAMERA_POINTS line = points({{0, 0, 0}, {4096, 0, 0}, {8192, 0, 0}});
    sprain2curve12(2048, &line, out);
    EXPECT_EQ(out[0], 4096.0f);
    sprain2curve12(0, &line, out);
    EXPECT_EQ(out[0], 2048.0f) << "a segment starts at the midpoint of its first two points";
    // Two equal points have themselves as midpoint, so doubling the first point of a list makes
    // the curve start exactly on it instead of halfway to the next.
    const CAMERA_POINTS twice = points({{7, -3, 11}, {7, -3, 11}, {500, 500, 500}});
    sprain2curve12(0, &twice, out);
    EXPECT_EQ(out[0], 7.0f);
    EXPECT_EQ(out[1], -3.0f);
    EXPECT_EQ(out[2], 11.0f);
    // With one point, the three blended points are the same one, so the time must not matter, be
    // it negative or far past the end; the wrap of the index has to cope with both.
    const CAMERA_POINTS one = points({{-885, 195, -740}});
    for (int32_t t : {0, 1, 2047, 4095, 100000, -5}) {
        sprain2curve12(t, &one, out);
        EXPECT_EQ(out[0], -885.0f) << t;
        EXPECT_EQ(out[2], -740.0f) << t;
    }
    // The list is read cyclically: segment 2 of three points blends 2, 0 and 1.
    sprain2curve12(2 * 4096, &line, out);
    EXPECT_EQ(out[0], 4096.0f);  // the midpoint of 8192 and 0
    // A count of zero gives the index nothing to wrap round, so this case has to be answered
    // without taking a remainder by the count.
    const CAMERA_POINTS none{};
    sprain2curve12(300, &none, out);
    EXPECT_EQ(out[0], 0.0f) << "an empty list gives the origin";
}

// Segment i of the cubic starts on point i+1 itself, not on a midpoint, and the list wraps here
// too: segment 4 of five points starts on point 0.
TEST(CameraCurve, TheCubicPassesThroughItsSecondPoint) {
    const CAMERA_POINTS p = points({{0, 0, 0}, {100, 10, -5}, {300, 40, 20}, {350, 90, 0}, {-200, 0, 60}});
    float out[3];
    for (int i = 0; i < 5; ++i) {
        sprainFcurve(i * 4096, &p, out);
        const int j = (i + 1) % 5;
        EXPECT_NEAR(out[0], float(p.point[j][0]), 1e-3f) << i;
        EXPECT_NEAR(out[1], float(p.point[j][1]), 1e-3f) << i;
        EXPECT_NEAR(out[2], float(p.point[j][2]), 1e-3f) << i;
    }
    // Halfway on a straight line it is halfway between the middle two points.
    const CAMERA_POINTS line = points({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}});
    // Time 2048 is halfway through segment 0, which runs from point 1 to point 2: between 100 and
    // 200 that is 150.
    sprainFcurve(2048, &line, out);
    EXPECT_NEAR(out[0], 150.0f, 1e-3f);
}

TEST(CameraPathData, TheRecordsHaveTheGamesCountsAndFormat) {
    int byCount[CAMERA_POINTS_MAX + 1] = {};
    std::set<std::string> names;
    for (const CAMERA_PATH& p : cameraPathData) {
        // ASSERT rather than EXPECT, because the count indexes byCount just below: a bad one has
        // to end the test before it is used.
        ASSERT_GE(p.points.count, 1);
        ASSERT_LE(p.points.count, 7);
        ++byCount[p.points.count];
        EXPECT_EQ(p.speed, 100);
        EXPECT_EQ(p.curveKind, 0);
        names.insert(cameraPathName(&p));
    }
    // 122, 93, 18 and 2 add up to 235, which leaves no record with 2, 5 or 6 points.
    EXPECT_EQ(byCount[1], 122);
    EXPECT_EQ(byCount[7], 93);
    EXPECT_EQ(byCount[4], 18);
    EXPECT_EQ(byCount[3], 2);
    // A repeated name would make the set smaller than the table. Names have to differ because a
    // lookup by name can return just one record.
    EXPECT_EQ(names.size(), size_t(CAMERA_PATH_NUM));
    EXPECT_EQ(cameraPathByName("nope"), nullptr);
    // The first and last names tie the names to the record order: one dropped or inserted in
    // between would shift the last.
    EXPECT_STREQ(cameraPathName(&cameraPathData[0]), "winCamera11");
    EXPECT_STREQ(cameraPathName(&cameraPathData[CAMERA_PATH_NUM - 1]), "storyCameraD3");
    for (const char* n : {"winCamera7B4", "loseCamera7A3", "neutralCameraD1", "player2CameraD3", "loseCameraD3"})
        EXPECT_NE(cameraPathByName(n), nullptr) << n;
}

// The expected numbers are written out here, not derived from the table, so a wanted change to one
// of these rows has to be made in both places.
TEST(CameraPathData, TheRowsTheGameGivesAreKept) {
    const CAMERA_PATH* w = cameraPathByName("winCamera11");
    ASSERT_NE(w, nullptr);
    const int32_t look[3] = {-80, 100, 5};
    // Repeated points steer the quadratic spline. The doubled first point makes it start exactly
    // there, and the tripled fourth point fills all three places of segment 3, which holds the
    // curve still at (-455, -210, -345) for that segment.
    const int32_t pts[7][3] = {{500, 2500, -500},   {500, 2500, -500},   {50, 350, -200}, {-455, -210, -345},
                               {-455, -210, -345}, {-455, -210, -345}, {-496, 44, 50}};
    EXPECT_EQ(w->points.count, 7);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w->lookOffset[k], look[k]);
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(w->points.point[i][k], pts[i][k]) << i;
    const CAMERA_PATH* l = cameraPathByName("loseCamera11");
    EXPECT_EQ(l->points.count, 1);
    EXPECT_EQ(l->lookOffset[0], -25);
    EXPECT_EQ(l->lookOffset[2], -20);
    EXPECT_EQ(l->points.point[0][0], -885);
    EXPECT_EQ(l->points.point[0][1], 195);
    EXPECT_EQ(l->points.point[0][2], -740);
    const CAMERA_PATH* s = cameraPathByName("storyCamera12");
    EXPECT_EQ(s->points.count, 4);
    EXPECT_EQ(s->points.point[0][0], 2000);
    EXPECT_EQ(s->points.point[1][2], 500);
    EXPECT_EQ(s->points.point[3][0], -496);
    const CAMERA_PATH* t1 = cameraPathByName("player1Camera21");
    const CAMERA_PATH* t2 = cameraPathByName("player2Camera21");
    EXPECT_EQ(t1->lookOffset[1], 110);
    EXPECT_EQ(t1->points.point[0][0], -447);
    EXPECT_EQ(t1->points.point[0][2], -248);
    EXPECT_EQ(t2->points.point[0][0], -224);
    EXPECT_EQ(t2->points.point[0][1], 19);
    EXPECT_EQ(t2->points.point[0][2], 460);
}

// A record is empty when its look offset and its counted points are zero; entries past the count
// are not looked at. The pointer is read without a check, so it must not be null.
bool allZero(const CAMERA_PATH* p) {
    for (int k = 0; k < 3; ++k)
        if (p->lookOffset[k]) return false;
    for (int i = 0; i < p->points.count; ++i)
        for (int k = 0; k < 3; ++k)
            if (p->points.point[i][k]) return false;
    return true;
}

TEST(CameraPathData, FortyTwoTalkRecordsAreEmptyAndNoTableUsesThem) {
    int empty = 0;
    for (const CAMERA_PATH& p : cameraPathData) {
        if (!allZero(&p)) continue;
        ++empty;
        // Searching backwards from position 0 can match at the start alone, so a result of 0 means
        // that the name begins with "player".
        EXPECT_EQ(std::string(cameraPathName(&p)).rfind("player", 0), 0u) << cameraPathName(&p);
    }
    EXPECT_EQ(empty, 42);
    for (const char* n : {"player1Camera11", "player1Camera12", "player1Camera13", "player2Camera11",
                          "player2Camera12", "player2Camera13"})
        EXPECT_TRUE(allZero(cameraPathByName(n))) << n;
    // An empty record would put the eye on its look-at point, which leaves no direction to look
    // in, so a story row must not name one. Both sides are read in each of the three tables, so
    // neither may be null, even in playerClearData.
    for (const auto* table : {&playerStartData, &enemyStartData, &playerClearData})
        for (const auto& row : *table)
            for (const STORY_CAMERA_ENTRY& e : row) {
                EXPECT_FALSE(allZero(e.pathSide0)) << cameraPathName(e.pathSide0);
                EXPECT_FALSE(allZero(e.pathSide1)) << cameraPathName(e.pathSide1);
            }
}

// The box a fighter's body fills in its own frame, for a fighter of the given
// height factor (the stand-in fighters are about 820 units tall).
bool insideBody(const float* e, float h) {
    // The point is relative to the fighter's position, which lies at mid-body: the box reaches 430
    // up and 430 down. At factor 1.1 it spans 187 in x, 253 in z and 473 in y to either side. A
    // point exactly on a face counts as outside.
    return std::fabs(e[0]) < 170.0f * h && std::fabs(e[2]) < 230.0f * h && e[1] > -430.0f * h && e[1] < 430.0f * h;
}

TEST(CameraPathData, EveryUsedPathKeepsTheEyeOutOfTheFighterAndAboveItsFeet) {
    // Indexed by fighter number, so the order must follow the FT_ values.
    constexpr float kHeight[FIGHTER_NUM] = {1.0f, 1.05f, 1.0f, 0.94f, 1.08f, 0.95f, 1.0f,
                                            1.02f, 1.1f, 1.0f, 0.9f,  1.0f, 1.03f};
    auto check = [&](const CAMERA_PATH* p, int fighter) {
        const int32_t end = cameraPathEnd(p);
        // The loop runs one step past the end so that the end itself is tested even when it is no
        // multiple of the speed: with end 14336 and speed 100, t goes 14300, then 14400, which is
        // cut back to 14336. A failed ASSERT leaves just this lambda, so the remaining paths are
        // still checked.
        for (int32_t t = 0; t <= end + p->speed; t += p->speed) {
            float e[3];
            cameraPathPoint(p, t < end ? t : end, e);
            ASSERT_FALSE(insideBody(e, kHeight[fighter])) << cameraPathName(p) << " t " << t;
            // This limit is not scaled by height. Even for the factor 0.9 the box reaches down to
            // -387, so -250 stays above the feet at all the heights listed.
            ASSERT_GE(e[1], -250.0f) << cameraPathName(p) << " t " << t;
        }
    };
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        for (const CAMERA_PATH* p : winDemoCamera1[f]) check(p, f);
        for (const CAMERA_PATH* p : loseDemoCamera1[f]) check(p, f);
        for (const STORY_CAMERA_ENTRY& e : playerStartData[f]) check(e.pathSide0, f), check(e.pathSide1, f);
        for (const STORY_CAMERA_ENTRY& e : playerClearData[f]) check(e.pathSide0, f);
    }
    // The row number here is the player's fighter, not the one being framed, so it cannot pick the
    // height. The box for a smaller factor lies wholly inside the box for a larger one, so passing
    // for the tallest covers the others.
    for (int h = 0; h < FIGHTER_NUM; ++h)
        for (const STORY_CAMERA_ENTRY& e : enemyStartData[h]) {
            check(e.pathSide0, FT_BROND);  // any fighter may take them: the tallest
            check(e.pathSide1, FT_BROND);
        }
}

// Several columns of a row may share one path: for fighter 3, columns 0 and 1 both give
// loseCamera41, and columns 3 and 9 both give loseCamera43. Ondrei's names carry an extra letter,
// A or B, before the last digit.
TEST(CameraPathData, TheShotTablesPickTheFightersOwnPaths) {
    auto name = [](const CAMERA_PATH* p) { return std::string(cameraPathName(p)); };
    EXPECT_EQ(name(winDemoCamera1[0][0]), "neutralCamera11");
    EXPECT_EQ(name(winDemoCamera1[0][1]), "winCamera11");
    EXPECT_EQ(name(winDemoCamera1[0][5]), "winCamera11");
    EXPECT_EQ(name(winDemoCamera1[12][13]), "winCameraD4");
    EXPECT_EQ(name(winDemoCamera1[FT_ONDREI][6]), "winCamera7A1");
    EXPECT_EQ(name(winDemoCamera1[FT_ONDREI][13]), "winCamera7B4");
    EXPECT_EQ(name(winDemoCamera1[FT_ZHAL][10]), "winCamera81");
    EXPECT_EQ(name(winDemoCamera1[FT_ZHAL][11]), "winCamera81");
    EXPECT_EQ(name(winDemoCamera1[FT_ZHAL][13]), "winCamera83");
    EXPECT_EQ(name(loseDemoCamera1[3][0]), "loseCamera41");
    EXPECT_EQ(name(loseDemoCamera1[3][1]), "loseCamera41");
    EXPECT_EQ(name(loseDemoCamera1[3][3]), "loseCamera43");
    EXPECT_EQ(name(loseDemoCamera1[3][9]), "loseCamera43");
    EXPECT_EQ(name(loseDemoCamera1[FT_ONDREI][4]), "loseCamera7A1");
    EXPECT_EQ(name(loseDemoCamera1[FT_ONDREI][9]), "loseCamera7B3");
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        // Fighter f is written as f + 1 in the path names, going on with letters after 9, so
        // fighter 12 is D. The digit follows "winCamera" at index 9 and "loseCamera" at index 10.
        const char digit = "123456789ABCD"[f];
        // Column 0 is left out because it holds a neutralCamera path, whose name has its digit
        // elsewhere.
        for (int k = 1; k < WIN_CAMERA_KINDS; ++k) {
            const std::string n = name(winDemoCamera1[f][k]);
            EXPECT_EQ(n[9], digit) << f << " " << k << " " << n;
        }
        for (const CAMERA_PATH* p : loseDemoCamera1[f]) EXPECT_EQ(name(p)[10], digit) << f;
    }
}

TEST(CameraPathData, TheStoryTablesFollowTheGamesRows) {
    auto name = [](const CAMERA_PATH* p) { return std::string(cameraPathName(p)); };
    for (int e = 0; e < STORY_EPISODE_NUM; ++e) {
        const STORY_CAMERA_ENTRY& s = playerStartData[FT_SOLEN][e];
        EXPECT_EQ(name(s.pathSide0), "player1Camera21");
        EXPECT_EQ(name(s.pathSide1), "player2Camera21");
        EXPECT_EQ(s.talkAction, ACT_TALK0);
    }
    EXPECT_EQ(playerStartData[FT_SOLEN][3].talkParameter, 12);
    // Solen's CPU opponents along the story route.
    const char digits[] = {'A', '7', '6', '4', '5', '3', '8', '1'};  // fighters 9, 6, 5, 3, 4, 2, 7, 0
    // The array holds one digit per episode, in route order, and must be as long as
    // STORY_EPISODE_NUM. "player2Camera" has 13 letters, so the fighter's digit is at index 13.
    // The first fighter's talk records are among the empty ones, hence the 3 expected in place of
    // the 1.
    for (int e = 0; e < STORY_EPISODE_NUM; ++e) {
        const std::string n = name(enemyStartData[FT_SOLEN][e].pathSide1);
        if (digits[e] == '1')
            EXPECT_EQ(n[13], '3') << "Ravo has no talk shot of his own: framed as Dorak";
        else
            EXPECT_EQ(n[13], digits[e]) << e << " " << n;
        EXPECT_GE(enemyStartData[FT_SOLEN][e].talkAction, ACT_WON0);
        EXPECT_LE(enemyStartData[FT_SOLEN][e].talkAction, ACT_WON2);
    }
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (const STORY_CAMERA_ENTRY& c : playerClearData[f]) EXPECT_EQ(name(c.pathSide0).rfind("storyCamera", 0), 0u);
}

// The end, 14336, is three and a half segments of 4096. Steps of 100 from 0 reach 14300 as the
// last value below it, which makes 143 steps plus the frame at 0.
TEST(CameraPathData, ASevenPointPathRuns144Frames) {
    const CAMERA_PATH* p = cameraPathByName("winCamera11");
    int frames = 0;
    for (int32_t t = 0; t < cameraPathEnd(p); t += p->speed) ++frames;
    EXPECT_EQ(cameraPathEnd(p), 14336);
    EXPECT_EQ(frames, 144);
}

using PathFlight = CameraTest;

// Half a turn about y flips x and z and leaves y alone. The path's point (-885, 195, -740) becomes
// (885, 195, 740), and with the fighter at (-400, 200, 0) the eye lands on (485, 395, 740).
TEST_F(PathFlight, APathFliesRoundItsFighterInTheFightersFrame) {
    // Player 2 faces +x (turned half round): its path's front (-x) is the world's +x.
    fov = 63.0f;
    initCameraWork();
    camtest::place(&pl2data, -400.0f, 200.0f, 0.0f);
    const CAMERA_PATH* p = cameraPathByName("loseCamera11");
    float look[3];
    const float off[3] = {float(p->lookOffset[0]), float(p->lookOffset[1]), float(p->lookOffset[2])};
    // The look offset is turned here, before the call: playersView adds the fighter's position to
    // it without turning it again, which puts the look-at x at -400 + 25 = -375.
    cameraTurnOffset(&pl2data, off, look, false);
    // Handed on from one call to the next within a flight. It is unset here, so the call at time 0
    // must not depend on what it holds.
    float previous[3];
    playersView(&pl2data, p, 0, previous, look);
    EXPECT_NEAR(cameraPosition[0], -400.0f + 885.0f, 0.5f);
    EXPECT_NEAR(cameraPosition[1], 200.0f + 195.0f, 0.5f);
    EXPECT_NEAR(cameraPosition[2], 740.0f, 0.5f);
    EXPECT_NEAR(centerPosition[0], -400.0f + 25.0f, 0.5f);
    EXPECT_NEAR(upperRotation[1], 180.0f, 1e-3f);
    EXPECT_NEAR(upperDirection[1], 1.0f, 1e-5f) << "a level fighter keeps the camera upright";
    // A second frame of a one-point path does not move: the step is zero.
    playersView(&pl2data, p, 100, previous, look);
    EXPECT_NEAR(previous[0], 0.0f, 1e-3f);
    EXPECT_TRUE(camtest::projectionFinite());
}

// With zero offsets the eye and the look-at point both fall on the fighter, so no direction can be
// computed from them. The first placement, from z -1000 to the origin, supplies the direction (0,
// 0, 1) that has to survive.
TEST_F(PathFlight, AnEmptyTalkRecordKeepsTheLastViewDirection) {
    fov = 63.0f;
    initCameraWork();
    const float eye[3] = {0, 0, -1000}, o[3] = {0, 0, 0};
    cameraPositionSet(stageData, 0, eye, o, upperRotation);
    const CAMERA_PATH* p = cameraPathByName("player1Camera11");
    const float look[3] = {0, 0, 0};
    float previous[3];
    playersView(&pl1data, p, 0, previous, look);
    EXPECT_EQ(cameraVector[2], 1.0f);
    EXPECT_TRUE(camtest::projectionFinite());
}

}  // namespace

}  // namespace path_test
