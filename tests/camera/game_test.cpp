// The camera in the whole game, headless: the first match of a game opens with
// the cube build round player 1's entrance, a later one with the fly-in; then the
// fight view frames both fighters (Ravo in red on the left, Fenro in blue on the
// right) at fixed frames of the picture. Every fighter's throw is shown by its
// throw camera, with both heads in the picture while the throw holds the two,
// made in the arena's middle from either side, on the floor and in a corner of
// the ceiling.
//
// Long test: the throws are 52 whole games of some 600 frames each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "platform/headless/headless.h"
#include "runtime/PadScript.h"
#include "player/player.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "support/game_session.h"
#include "support/framing.h"
#include "support/match_session.h"
#include "support/select_screen.h"

namespace game_test {

namespace {


// A fighter in the fight view covers some 150 to 800 pixels of its colour
// (the fewest with its back to the stage's light).
constexpr int kFighterPixels = 120;

// A colour's pixels in the left and the right half of the presented picture,
// between the text at the top and the pad display at the bottom.
struct Halves {
    int left = 0, right = 0;
};

template <class Pred>
Halves find(Pred pred) {
    int w = 0, h = 0;
    const std::vector<uint16_t>& f = plat::headless::presentedFrame(&w, &h);
    Halves n;
    for (int y = 60; y < h * 3 / 4; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t p = f[size_t(y) * w + x];
            const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, bl = (p & 31) * 255 / 31;
            if (pred(r, g, bl)) ++(x < w / 2 ? n.left : n.right);
        }
    return n;
}

class CameraGame : public kstest::GameSession {
protected:
    // Player 1 joins the game from the attract pass and chooses Ravo against Fenro; returns the
    // frames run until the match's opening shot (the camera's start flag) begins.
    // The CPU stands still, so that each fighter stays on its side of the picture.
    int joinUntilTheOpeningShot() {
        motherTest.enemy = FT_FENRO;
        thinkTest.standStill = 1;
        KS_OPTIONS opt;
        opt.fighters[0] = FT_RAVO;
        opt.fighters[1] = FT_FENRO;
        if (!start(opt)) return -1;
        std::string err;
        if (!padScriptParse(kstest::joinAndSelect(200), "join", &err)) return -1;
        kstest::SelectOpener opener(FT_RAVO, -1);
        int n = 0;
        while (!startCameraFlag && n < 4000) {
            opener.step();
            n += runFrames(1);
        }
        return startCameraFlag ? n : -1;
    }
};

bool ravoRed(int r, int g, int b) { return r > 150 && g < 90 && b < 90; }
bool fenroBlue(int r, int g, int b) { return b > 120 && r < 80 && b > g; }

TEST_F(CameraGame, TheFirstMatchOpensWithTheCubeBuildThenTheFightViewFramesBoth) {
    ASSERT_GE(joinUntilTheOpeningShot(), 0);
    ASSERT_EQ(runFrames(2), 2);
    EXPECT_EQ(viewNumber, CAM_VIEW_CUBE_BUILD);
    EXPECT_EQ(startCameraFlag, 1);
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    int built = 3;
    while (startCameraFlag && built < 400) built += runFrames(1);
    EXPECT_NEAR(built, 272, 3) << "Ravo's build shot lasts 270 frames";
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    for (int at : {420, 480, 540}) {
        SCOPED_TRACE(at);
        runFramesToLook(at - built);
        built = at;
        const Halves red = find(ravoRed), blue = find(fenroBlue);
        EXPECT_GT(red.left, kFighterPixels) << "Ravo on the left";
        EXPECT_LT(red.right, red.left / 20);
        EXPECT_GT(blue.right, kFighterPixels) << "Fenro on the right";
        EXPECT_LT(blue.left, blue.right / 20);
    }
}

TEST_F(CameraGame, AMatchInsideTheFinishedCubeOpensWithTheFlyIn) {
    motherTest.barrierShow = 0;
    ASSERT_GE(joinUntilTheOpeningShot(), 0);
    ASSERT_EQ(runFrames(2), 2);
    EXPECT_EQ(viewNumber, CAM_VIEW_FLYIN);
    int shown = 3;
    while (startCameraFlag && shown < 200) shown += runFrames(1);
    EXPECT_NEAR(shown, 94, 2);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    runFramesToLook(60);
    const Halves red = find(ravoRed), blue = find(fenroBlue);
    EXPECT_GT(red.left, kFighterPixels);
    EXPECT_GT(blue.right, kFighterPixels);
}

}  // namespace

// ---- throws -----------------------------------------------------------------------------

namespace {

// Where a throw is made: the thrower and the victim put in reach of each
// other 20 frames before the grab (guard and weak together, at fight time
// 120), and who throws (0: player 1, 1: player 2; both sides are people, the
// victim does nothing).
struct ThrowPlace {
    const char* name;
    float thrower[2], victim[2];
    int side;
};
const ThrowPlace kThrowPlaces[] = {
    {"middle", {150, 0}, {-150, 0}, 0},
    {"middle, from the left", {-150, 0}, {150, 0}, 1},
    {"floor", {300, -1800}, {0, -1800}, 0},
    {"ceiling's corner", {-1800, 1800}, {-1500, 1600}, 0},
};
constexpr uint32_t kGrab = 120;
constexpr int kThrowPlaceNum = int(std::size(kThrowPlaces));

// Each thrower's throw cameras, and the frames a throw of his may leave a head
// out of the picture while the throw holds the two, and after the blow (the
// most any of his four throws does, so that a throw that loses a head for
// longer shows). The throwers' own motions keep the heads in: the victim is
// held out at arm's length, the blow knocks it away folded round the blow (its
// head over its hips, trailing the flight that shots beside it follow), a
// victim that meets a wall folds off it, and the thrower follows through
// leaning after his victim. What remains is each camera's own aim, which
// mostly loses a whole fighter, not just a head:
// - Lirel (6): her view 10 stands 800 before her while she swings her victim
//   round her at arm's length (held straight, its head stays in); after the
//   release the flight outruns the view's eye.
// - Solen (29): view 29 cuts its eye to 500 beside the flung victim and looks
//   at the midpoint; from the ceiling's corner the blow sends the victim down
//   across the arena and Solen, left in the corner, leaves the top of the
//   picture whole.
// - Dorak (24): view 27's last step eases its eye toward a point beside the
//   victim, looking at the midpoint; from the ceiling's corner the victim
//   thrown down outruns the eye and leaves the side of the picture whole.
// - Tamuron (10) and Ondrei (11): views 11 and 12 keep their eye by the
//   midpoint, which runs after the flung victim; the thrower, left at the
//   other end, leaves the side of the picture whole for a sixth of a second.
// - Vorlash (12, and 1 during the hold): view 15, an eye some 600 from the
//   midpoint, sees him cast his victim into the ceiling or the floor and
//   loses him whole before the fight view takes over (and passes the
//   victim's head for a frame as its eye sets out from the ceiling).
// - Zhal (1) and Ylvane (1 during the hold, 2 after): a head on the edge for
//   a frame or two at a ceiling's corner, where her view 13 eases its eye
//   after the two.
struct ThrowCase {
    uint16_t fighter;
    std::vector<int32_t> views;
    int held, afterBlow;
    uint16_t victim = FT_FENRO;  // Ravo for Fenro himself
};
const ThrowCase kThrowers[FIGHTER_NUM] = {
    {FT_RAVO, {27}, 0, 0},       {FT_SOLEN, {29}, 0, 29},    {FT_DORAK, {27}, 0, 24, FT_VORLASH},
    {FT_TAMURON, {11, 12}, 0, 10},
    {FT_VORLASH, {15}, 1, 12},   {FT_LIREL, {10}, 0, 6},     {FT_ONDREI, {11, 12}, 0, 11}, {FT_ZHAL, {22, 23}, 0, 1},
    {FT_BROND, {16}, 0, 0},      {FT_IKARUMI, {21}, 0, 0},   {FT_NESSA, {12, 13}, 0, 0},  {FT_FENRO, {20}, 0, 0},
    {FT_YLVANE, {13}, 1, 2},
};

// The fighters held by a throw: no farther apart than this.
constexpr float kHeld = 400.0f;

// Every fighter's throw (the thrower against Fenro, or Ravo for Fenro's own;
// Dorak's lightning throw against Vorlash, as the arcade brings them together),
// in the arena's middle from either side, on the floor and in a corner of the
// ceiling:
// the throw is shown by the thrower's throw camera, a shot of its own whose eye
// stays outside both fighters and which keeps both heads in the picture while
// the throw holds the two, and after the blow for all but the frames the
// thrower's camera loses one by its own aim; then the fight view comes back.
class ThrowGame : public kstest::MatchSession, public ::testing::WithParamInterface<int> {};

// The presented picture's middle band (below the text, above the pad display).
std::vector<uint16_t> band() {
    int w = 0, h = 0;
    const std::vector<uint16_t>& f = plat::headless::presentedFrame(&w, &h);
    return std::vector<uint16_t>(f.begin() + 60 * w, f.begin() + (h * 3 / 4) * w);
}

// Pixels of the fighters (not the black behind them).
double lit(const std::vector<uint16_t>& b) {
    long n = 0;
    for (uint16_t p : b) {
        const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, bl = (p & 31) * 255 / 31;
        n += r + g + bl > 120 ? 1 : 0;
    }
    return double(n) / double(b.size());
}

// Pixels that differ between two pictures.
double changed(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    long n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return double(n) / double(a.size());
}

TEST_P(ThrowGame, TheThrowIsShownByItsThrowCameraWithBothHeadsInThePicture) {
    const ThrowCase& c = kThrowers[GetParam() / kThrowPlaceNum];
    const ThrowPlace& place = kThrowPlaces[GetParam() % kThrowPlaceNum];
    SCOPED_TRACE(place.name);
    // One throw in eight shows no camera of its own (the shared random number
    // decides): such a match is played again with the generator seeded anew
    // just before the grab.
    int32_t fight = -1;
    std::vector<uint16_t> before;
    PL_DATA* const thrower = place.side ? &pl2data : &pl1data;
    PL_DATA* const victim = place.side ? &pl1data : &pl2data;
    uint32_t now = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) {
            TearDown();
            std::filesystem::remove_all(data.path() + "/BIN");
            SetUp();
        }
        fighter[place.side] = c.fighter;
        fighter[1 - place.side] = c.fighter == FT_FENRO ? uint16_t(FT_RAVO) : c.victim;
        secondPerson = true;
        char script[64];
        std::snprintf(script, sizeof script, "%u %s\n%u 0 0\n", kGrab, place.side ? "0 0090" : "0090 0", kGrab + 1);
        play(script);
        until(kGrab - 20);
        thrower->posX = place.thrower[0], thrower->posY = place.thrower[1];
        victim->posX = place.victim[0], victim->posY = place.victim[1];
        untilToLook(kGrab - 2);
        ASSERT_TRUE(viewNumber == CAM_VIEW_FIGHT2 || viewNumber == CAM_VIEW_FIGHT3);
        fight = viewNumber;
        before = band();
        if (attempt > 0) ksSrand(uint32_t(7919 * attempt));
        now = kGrab + 20;
        untilToLook(now);
        ASSERT_EQ(thrower->action, ACT_THROW0) << "the grab held";
        if (viewNumber != fight) break;
    }
    EXPECT_NE(std::find(c.views.begin(), c.views.end(), viewNumber), c.views.end()) << "view " << viewNumber;
    EXPECT_EQ(cameraTargetPlayer, thrower);
    const std::vector<uint16_t> during = band();
    EXPECT_GT(lit(during), 0.08) << "the fighters in the shot";
    EXPECT_GT(changed(before, during), 0.3) << "a shot of its own";
    // Frame by frame while the throw camera films (the longest throws last
    // about 160 frames): its eye never inside a fighter, both heads in the
    // picture while the throw holds the two together, and after the blow for
    // all but the frames of the thrower's allowance.
    int held = 0, heldOut = 0, afterOut = 0;
    float worst = 0.0f;
    std::string first;
    bool apart = false;  // once apart after the hold, the two are no longer held
    for (uint32_t f = now + 1; f <= now + 170; ++f) {
        until(f);
        if (viewNumber == fight) continue;
        const std::array<float, 3> eye{cameraPosition[0], cameraPosition[1], cameraPosition[2]};
        apart = apart || (held > 0 && std::hypot(thrower->posX - victim->posX, thrower->posY - victim->posY) >= kHeld);
        const bool holds = !apart && std::hypot(thrower->posX - victim->posX, thrower->posY - victim->posY) < kHeld;
        held += holds ? 1 : 0;
        bool out = false;
        for (const PL_DATA* pl : {&pl1data, &pl2data}) {
            EXPECT_EQ(kstest::partHolding(pl, eye), -1) << "frame " << f << ": the eye inside side " << pl->side;
            const kstest::OnScreen h = kstest::headOnScreen(pl);
            const float beyond = h.front ? std::max(std::fabs(h.x), std::fabs(h.y)) : 9.0f;
            if (beyond >= 1.0f) out = true, worst = std::max(worst, beyond);
        }
        if (out && first.empty()) first = "; the first at frame " + std::to_string(f) + (holds ? ", held" : "");
        if (out) ++(holds ? heldOut : afterOut);
    }
    EXPECT_GT(held, 10) << "the throw holds the two";
    EXPECT_LE(heldOut, c.held) << "frames of the hold with a head out of the picture, up to " << worst << first;
    EXPECT_LE(afterOut, c.afterBlow) << "frames after the blow with a head out of the picture, up to " << worst << first;
    EXPECT_NE(thrower->action, ACT_THROW0);
    EXPECT_EQ(viewNumber, fight) << "the fight view again";
}

std::string throwCaseName(const ::testing::TestParamInfo<int>& i) {
    static const char* const kNames[FIGHTER_NUM] = {"Ravo",  "Solen", "Dorak",   "Tamuron", "Vorlash", "Lirel", "Ondrei",
                                                    "Zhal",  "Brond", "Ikarumi", "Nessa",   "Fenro",   "Ylvane"};
    static const char* const kPlaceWords[kThrowPlaceNum] = {"Middle", "MiddleFromTheLeft", "Floor", "CeilingsCorner"};
    return std::string(kNames[kThrowers[i.param / kThrowPlaceNum].fighter]) + kPlaceWords[i.param % kThrowPlaceNum];
}

INSTANTIATE_TEST_SUITE_P(Throwers, ThrowGame, ::testing::Range(0, FIGHTER_NUM * kThrowPlaceNum), throwCaseName);

}  // namespace

}  // namespace game_test
