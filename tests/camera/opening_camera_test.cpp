// The camera of the first opening fight (view 32) run on its own: the fighters'
// records are set by the test instead of the fight scripts, demoTimer is moved on
// a frame at a time as the attract process does. The prism shot holding until
// Dorak moves (and never following a slot that went to another move), the roll,
// the two sweeps, the flashes between the fight and the frozen logo, the white
// fade-out, Dorak's aura, and the falling logo's pieces.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "camera_fixture.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "game/demo.h"
#include "game/thdemo2Camera.h"
#include "player/moveRows.h"
#include "stage/Pworld.h"

namespace opening_camera_test {

namespace {

using camtest::CameraTest;
using camtest::dist3;

constexpr float kPi = 3.14159265f;

class OpeningCamera : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        gameFlag = 1;
        pl1data.fighter = FT_DORAK;
        pl2data.fighter = FT_ONDREI;
        pl1data.slots = fa1data;
        pl2data.slots = fa2data;
        camtest::place(&pl1data, 0.0f, -11300.0f);
        camtest::place(&pl2data, -2800.0f, -9500.0f);
        pl1data.request = ACT_SPECIAL20;  // Dorak's pose request of the fight's first frame
        demoTimer = 0;
        startInView(CAM_VIEW_OPENING1, 2);
    }
    // One frame of the fight: demoTimer moves on first, as the attract process
    // does it before anything else runs.
    void tick() {
        ++demoTimer;
        frame();
    }
    void runTo(int t) {
        while (demoTimer < t) tick();
    }
    // The part points of a fighter without a model: the offset itself, turned
    // half a turn about x as every offset of the tables is (y and z change sign).
    static std::array<float, 3> ondreiOffset(int k) {
        const float* o = thdemo2Camera::cameraMatrixOffsetOndrei[k];
        return {o[0], -o[1], -o[2]};
    }
    // Dorak sets off: the prism shot's first part ends on the next frame.
    static void dorakMoves(float y) { pl1data.posY = y; }
    // Through the ray shot's events at once: Dorak dashes, Ondrei is hit, Dorak
    // strikes (each part ends on its event).
    void passTheRayShot() {
        runTo(thdemo2Camera::CUT_RAY);
        pl1data.request = ACT_DASH_T;
        pl2data.status |= PL_ST_BEING_HIT;
        tick();
        pl1data.request = ACT_ABA;
    }
};

FA_DATA& ondreiSlot(int i, uint16_t move, float x, float y, uint16_t threat) {
    FA_DATA& fa = fa2data[i];
    std::memset(&fa, 0, sizeof fa);
    fa.status = FA_ST_USED;
    fa.move = move;
    fa.posX = x, fa.posY = y;
    fa.threat = threat;
    fa.serial = 7;
    fa.owner = &pl2data;
    return fa;
}

TEST_F(OpeningCamera, ThePrismShotHoldsUntilDorakMovesAndFollowsOnlyTheThreateningPrism) {
    // No prism, then one that does not threaten: the eye settles on Ondrei's part
    // point and stays there long past the shot's cut.
    runTo(900);
    ondreiSlot(3, MV_PRISM_SEAL_MOTHER, 900.0f, -8000.0f, 0);
    runTo(1300);
    EXPECT_LT(dist3(cameraPosition, ondreiOffset(4).data()), 1.0f);
    EXPECT_LT(dist3(centerPosition, ondreiOffset(5).data()), 1.0f);
    EXPECT_EQ(upperRotation[0], 0.0f);

    // Threatening: the eye heads for the prism, pulled out to z -1200.
    fa2data[3].threat = 2;
    runTo(1400);
    EXPECT_NEAR(cameraPosition[2], -1200.0f, 150.0f);
    EXPECT_GT(cameraPosition[0], 300.0f);

    // The slot freed and handed to another move of Ondrei's: it is not the prism
    // any more, and the eye settles where the prism last drew it.
    FA_DATA& reused = ondreiSlot(3, MV_SEEKER_RAY, -3000.0f, -6000.0f, 2);
    reused.serial = 8;
    runTo(1800);
    const float lastPrism[3] = {900.0f, -8000.0f, -1200.0f};
    EXPECT_LT(dist3(cameraPosition, lastPrism), 5.0f);

    // Dorak sets off: the shot ends on that frame, and the next frame looks at
    // Ondrei from the later shots (their cuts long past).
    const float held[3] = {centerPosition[0], centerPosition[1], centerPosition[2]};
    tick();
    EXPECT_LT(dist3(centerPosition, held), 1.0f);
    dorakMoves(-11290.0f);
    tick();
    tick();
    EXPECT_GT(dist3(centerPosition, held), 1000.0f);
}

TEST_F(OpeningCamera, TheRollStartsOnceDorakRisesAboveMinus11000AndGrowsToTwoDegreesAFrame) {
    runTo(850);
    dorakMoves(-11200.0f);  // moved, but still below the mark
    runTo(870);
    EXPECT_EQ(upperRotation[0], 0.0f);
    dorakMoves(-10990.0f);
    float before = upperRotation[0];
    for (int i = 1; i <= 24; ++i) {
        tick();
        EXPECT_FLOAT_EQ(upperRotation[0] - before, std::fmin(0.125f * float(i), 2.0f)) << "frame " << i;
        before = upperRotation[0];
    }
}

TEST_F(OpeningCamera, TheSweepsTurnAnEighthThenASixthOfATurnRoundTheFighters) {
    runTo(831);
    dorakMoves(-11000.0f);
    struct Sweep {
        int from, to;
        float start, turn;  // angle of the first frame, the whole sweep (signed)
    } sweeps[] = {{960, 1040, 2.7488914f, thdemo2Camera::SWEEP_1040},
                  {1040, 1120, 0.39269876f, -thdemo2Camera::SWEEP_1120}};
    runTo(959);
    for (const Sweep& s : sweeps) {
        std::vector<float> angle;
        while (demoTimer < s.to - 1) {
            tick();
            const float mid[3] = {(pl1data.posX + pl2data.posX) / 2, 0, (pl1data.posZ + pl2data.posZ) / 2};
            angle.push_back(std::atan2(cameraPosition[2] - mid[2], cameraPosition[0] - mid[0]));
        }
        ASSERT_EQ(int(angle.size()), s.to - s.from);
        EXPECT_NEAR(std::remainder(angle[0] - s.start, 2 * kPi), 0.0f, 1e-4f) << s.from;
        const float step = s.turn / float(s.to - s.from);
        for (size_t i = 1; i < angle.size(); ++i)
            EXPECT_NEAR(std::remainder(angle[i] - angle[i - 1], 2 * kPi), step, 1e-4f) << s.from << " + " << i;
    }
    EXPECT_NEAR(thdemo2Camera::SWEEP_1040 * 8, 2 * kPi, 1e-4f);
    EXPECT_NEAR(thdemo2Camera::SWEEP_1120 * 6, 2 * kPi, 1e-4f);
}

TEST_F(OpeningCamera, ASweepStartedLateStillTurnsItsWholeSixthBeforeItsCut) {
    // The prism shot held until 1100: the 1040 sweep's cut has passed (it runs no
    // frame), the 1120 sweep starts with 19 frames left and turns its sixth in them.
    runTo(1100);
    dorakMoves(-11000.0f);  // seen on the next frame, which is the sweep's first
    std::vector<float> angle;
    while (demoTimer < thdemo2Camera::CUT_RAY - 1) {
        tick();
        ASSERT_TRUE(camtest::finite3(cameraPosition)) << demoTimer;
        const float mid[2] = {(pl1data.posX + pl2data.posX) / 2, (pl1data.posZ + pl2data.posZ) / 2};
        angle.push_back(std::atan2(cameraPosition[2] - mid[1], cameraPosition[0] - mid[0]));
    }
    ASSERT_EQ(angle.size(), 19u);
    EXPECT_NEAR(std::remainder(angle[0] - 0.39269876f, 2 * kPi), 0.0f, 1e-4f);
    for (size_t i = 1; i < angle.size(); ++i)
        EXPECT_NEAR(std::remainder(angle[i] - angle[i - 1], 2 * kPi), -thdemo2Camera::SWEEP_1120 / 19, 1e-4f) << i;
}

TEST_F(OpeningCamera, TheLastShotFlashesToTheFrozenLogoAndFadesToWhite) {
    runTo(831);
    dorakMoves(-11000.0f);
    passTheRayShot();
    runTo(thdemo2Camera::CUT_LOGO - 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0);
    // Phases of fight (time running) and logo (time stopped, background hidden).
    std::vector<int> phases;
    int fadeStartedAt = -1;
    while (demoTimer < thdemo2Camera::FIGHT0_END) {
        tick();
        const bool logo = timeStop != 0;
        EXPECT_EQ(bgDispSw, timeStop) << demoTimer;
        const float* alternate = thdemo2Camera::cameraTarget[8];
        EXPECT_EQ(dist3(cameraPosition, alternate) == 0.0f, logo) << demoTimer;
        if (phases.empty()) {
            EXPECT_FALSE(logo) << "the shot opens on the fight";
        }
        const bool inLogo = !phases.empty() && phases.size() % 2 == 0;  // odd places are the logo's
        if (phases.empty() || inLogo != logo)
            phases.push_back(1);
        else
            ++phases.back();
        if (fadeStartedAt < 0 && TSCountActiveProcess(PROC_FADE_OUT) > 0) fadeStartedAt = demoTimer;
    }
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 1);  // the falling logo
    const std::vector<int> start(phases.begin(), phases.begin() + 7);
    EXPECT_EQ(start, (std::vector<int>{42, 24, 12, 18, 10, 12, 6}));
    EXPECT_EQ(fadeStartedAt, thdemo2Camera::FIGHT0_END - thdemo2Camera::FADE_FRAMES);
}

// The aura's polygons of the given alpha made so far (nothing draws them away here).
int auraPolygons(int16_t alpha) {
    int n = 0;
    for (const POLY_WORK& p : polyWork) n += p.alpha == alpha ? 1 : 0;
    return n;
}

TEST_F(OpeningCamera, DoraksAuraStaysWhileHeStandsAndFadesOutAsHeRises) {
    initDrawList();
    ASSERT_NE(TSCreateProcess2(PROC_FREE, doDorakShadow, 4096, 41, nullptr), nullptr);
    TSSortProcess();
    tick();
    EXPECT_EQ(auraPolygons(191), 3 * 3 * 2);  // three shapes of three rays, two triangles each
    runTo(demoTimer + 60);
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 1);
    // Below where he started the shapes would only darken: never past opaque.
    initDrawList();
    pl1data.posY -= 2400.0f;
    runTo(demoTimer + 3);
    EXPECT_GT(auraPolygons(255), 0);
    pl1data.posY += 2400.0f;  // back at the start: the alpha rose by 100 a frame meanwhile
    // Rising 480 above the start takes 20 off the alpha a frame: from 491 it is
    // gone in 25 frames.
    pl1data.posY += 480.0f;
    const int frames = framesUntil([] { return TSCountActiveProcess(PROC_FREE) == 0; }, 100);
    EXPECT_EQ(frames, 25);
}

TEST(OpeningLogo, APieceUnwindsFromFiveHundredDegreesToSquareIn125FramesTwentyApart) {
    ksSrand(5);
    constexpr float base = float(LOGO_BASE_FIGHT0), start = base + LOGO_FALL;
    LOGO_PIECE piece[LOGO_PIECE_NUM];
    for (int i = 0; i < LOGO_PIECE_NUM; ++i) {
        logoPieceInit(&piece[i], i, start);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(piece[i].rot[k], piece[i].spin[k] > 0 ? -500.0f : 500.0f);
    }
    int landed[LOGO_PIECE_NUM] = {-1, -1, -1, -1};
    for (int frame = 1; frame <= 200; ++frame)
        for (int i = 0; i < LOGO_PIECE_NUM; ++i) {
            LOGO_PIECE& p = piece[i];
            logoPieceStep(&p, base);
            const int moved = frame - LOGO_PIECE_DELAY * i;  // frames of fall so far
            if (moved <= 0) {
                EXPECT_EQ(p.depth, start);
                continue;
            }
            if (landed[i] < 0 && p.depth == base) landed[i] = frame;
            if (moved < 125) {
                EXPECT_EQ(p.depth, start - LOGO_FALL_STEP * float(moved)) << i << " at " << frame;
                for (int k = 0; k < 2; ++k) {
                    // Spinning: the rotation keeps to -500 + spin x frames, give or take whole turns.
                    const float want = -125.0f * p.spin[k] + p.spin[k] * float(moved);
                    EXPECT_NEAR(std::remainder(p.rot[k] - want, 360.0f), 0.0f, 1e-3f) << i << " at " << frame;
                }
            } else {
                EXPECT_EQ(p.depth, base);
                EXPECT_EQ(p.rot[0], 0.0f);
                EXPECT_EQ(p.rot[1], 0.0f);
            }
        }
    for (int i = 0; i < LOGO_PIECE_NUM; ++i) EXPECT_EQ(landed[i], 125 + LOGO_PIECE_DELAY * i) << i;
}

}  // namespace

}  // namespace opening_camera_test
