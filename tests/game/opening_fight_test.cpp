// Both opening fights played whole in a headless game, started by openingStart
// from a process of the test (as the attract sequence starts them), with the
// fighters' and their moves' state hashed at the camera's cut times and
// compared with tests/game/opening<N>_checksums.txt. KS_UPDATE_GOLDEN=1 writes
// them anew when a change of the fights is intended (the camera of a fight moves
// its fighters and stops time, so its landing changes them). Shots of each
// fight are drawn into a sheet at half size, against
// tests/game/golden_opening<N>.bmp: Dorak's rise, his flight, the close shot of
// his hands clasped before him, the fly-away from him over the clouds below the
// stage, the roll past Ondrei, the ray, his pull-up out of his dive, his face as
// he gathers the thunder, the eye sunk to his waist on his hands gathering it,
// the pull-back as he rises (twice), the last shot starting at his waist, his
// sword raised between the logo's shots, and from above; Ravo's narrow cut-in
// on his fist before his belt, the close-up of Ravo, Solen's narrow cut-in on
// his fist before his belt, the orbit, Ravo's defeat, a spline flight, the phoenix; and of the
// second also the surface with the ship's hull, the colossus, both dashes across
// the first shot, the defeat's start, the phoenix's rise, the blizzard and the
// logo landing before the city's gate. The second fight's shots that aim at a
// fighter show him (his head, or a hand where they look at his hips).
// The first fight is also played without Ondrei's script: Dorak waits for a
// prism that never comes, and the fight ends on its frame all the same.
//
// Long tests: each plays its fight's every frame (1680 or 3000) because the
// scripts act on exact frames; only the shots are drawn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/demo.h"
#include "game/mother.h"
#include "state/world.h"
#include "game/thdemo.h"
#include "game/thdemoCamera1.h"
#include "platform/headless/headless.h"
#include "player/player.h"
#include "state/records.h"
#include "runtime/Tssvc.h"
#include "program/mainx.h"
#include "runtime/tsTypes.h"
#include "support/checksum_file.h"
#include "support/game_session.h"
#include "stage/camera.h"
#include "support/framing.h"
#include "support/golden_bmp.h"

namespace opening_fight_test {

namespace {

int openingRow = 0;
int openingResult = -1;
int16_t openingEnd = -1;

// The attract sequence's part: one opening fight, then nothing.
void openingDriver(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    openingResult = openingStart(openingRow);
    openingEnd = demoTimer;
    for (;;) TSNextProcess(1);
}

using kstest::fnv;
template <class T>
uint64_t mix(uint64_t h, const T& v) {
    return fnv(h, &v, sizeof v);
}

// What the scripts move: both fighters' place, turn, speeds, actions and status,
// and every slot in use (move, cue, place).
uint64_t fightHash() {
    uint64_t h = 14695981039346656037ull;
    for (const PL_DATA* p : {&pl1data, &pl2data}) {
        h = mix(h, p->posX), h = mix(h, p->posY), h = mix(h, p->posZ);
        h = mix(h, p->rotX), h = mix(h, p->rotY), h = mix(h, p->rotZ);
        h = mix(h, p->speedX), h = mix(h, p->speedY), h = mix(h, p->speedZ);
        h = mix(h, p->action), h = mix(h, p->request), h = mix(h, p->status);
        h = mix(h, p->vital), h = mix(h, p->damKind);
    }
    for (const FA_DATA* slots : {fa1data, fa2data})
        for (int k = 0; k < FA_SLOT_NUM; ++k) {
            const FA_DATA& s = slots[k];
            if (!s.status) continue;
            h = mix(h, k), h = mix(h, s.move), h = mix(h, s.cue), h = mix(h, s.posX), h = mix(h, s.posY);
        }
    h = mix(h, autoRotateFlag);
    return h;
}

// The hand parts of a fighter's model.
constexpr int kRightHand = 8, kLeftHand = 11;

// The first fight's last segment cuts to the falling logo: its eye stands
// on the logo's axis.
bool logoShot() { return cameraPosition[0] == 0.0f && cameraPosition[1] == 0.0f && cameraPosition[2] == -4000.0f; }

class OpeningFight : public kstest::GameSession {
protected:
    // Starts the game, replaces the boot's master process by the driver of
    // opening fight `row` and plays it to its end, calling `frame` after every
    // frame of the fight and hashing the cut times.
    // The frames of `looks` are drawn, at half size into the sheet.
    void play(int row, const std::vector<int16_t>& cuts, const std::function<void()>& frame,
              const std::vector<int16_t>& looks = {}) {
        sheet_ = kstest::HalfSheet(640, 480, int(looks.size()));
        ASSERT_TRUE(start());
        ASSERT_EQ(runFrames(3), 3);
        TSDealJob(PROC_MOTHER, TS_JOB_KILL);
        openingRow = row;
        openingResult = -1;
        openingEnd = -1;
        ASSERT_NE(TSCreateProcess2(PROC_DEMO, openingDriver, 4096, 2, nullptr), nullptr);
        size_t next = 0, look = 0;
        for (int f = 0; f < 4000 && openingResult < 0; ++f) {
            // A shot is drawn at the end of two frames (the frame before is
            // neither hashed nor seen by `frame`).
            const bool drawn = look < looks.size() && demoTimer > 0 && demoTimer + 2 == looks[look];
            ASSERT_EQ(drawn ? runFramesToLook(2) : runFrames(1), drawn ? 2 : 1);
            if (openingResult >= 0) break;
            if (drawn && demoTimer == looks[look]) {
                int w = 0, h = 0;
                const std::vector<uint16_t>& px = plat::headless::presentedFrame(&w, &h);
                ASSERT_EQ(w, sheet_.width());
                sheet_.add(px.data());
                ++look;
            }
            frame();
            if (next < cuts.size() && demoTimer == cuts[next]) {
                char line[64];
                std::snprintf(line, sizeof line, "%d %04d %016llx\n", row, int(demoTimer),
                              static_cast<unsigned long long>(fightHash()));
                got_ << line;
                ++next;
            }
        }
        EXPECT_EQ(next, cuts.size()) << "every cut time seen";
        EXPECT_EQ(look, looks.size()) << "every shot drawn";
    }
    // The drawn shots against tests/game/golden_opening<row>.bmp.
    void compareShots(int row) {
        const kstest::GoldenCheck g = kstest::checkGoldenFrame(
            "tests/game/golden_opening" + std::to_string(row) + ".bmp", sheet_.data(), sheet_.width(), sheet_.height());
        if (g.result != kstest::GoldenResult::Written) {
            EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
        }
    }
    void compare(int row) {
        const std::string golden =
            std::string(KS_SOURCE_DIR) + "/tests/game/opening" + std::to_string(row) + "_checksums.txt";
        if (kstest::writeOrCompareChecksums(golden, "# fight demoTimer state-hash (tests/game/opening_fight_test.cpp)",
                                            got_.str()))
            GTEST_SKIP() << "wrote " << golden;
    }

private:
    std::ostringstream got_;
    kstest::HalfSheet sheet_{640, 480, 6};
};

TEST_F(OpeningFight, DorakAgainstOndreiPlaysToItsEndAt1680) {
    // The camera's cut times, and the frame before the end.
    const std::vector<int16_t> cuts = {320, 416, 512, 656, 680, 704, 800, 830, 960, 1040, 1120, 1340, 1472, 1679};
    bool placed = false, ondreiExempt = true, ondreiGone = false;
    // Where the glides leave the fighters for the frames they arrive on (seen
    // after the frame before): the glides' targets, Dorak's x 500 short, as the
    // camera's shot from 1040 moves him back that far while he glides.
    float dorakArrived[3] = {NAN, NAN, NAN}, ondreiArrived[3] = {NAN, NAN, NAN};
    // The close shots on Dorak from 1340 (the logo's shots aside): the eye stays
    // outside him, and his head is in the picture where the shot shows his face
    // (1340), his rise (from 1384) and the whole of him from above (from 1592);
    // between them the eye sinks to his waist and starts the last shot there, on
    // his hands gathering the thunder before his belly: both hands are in the
    // picture from the frame he has turned from his dash to his stance until his
    // rise, and in the last shot until the lightning sword's swing lifts them
    // overhead (1512) and again once its cut has come down (1573).
    int closeFrames = 0;
    std::vector<int> eyeInside, headOut, handsOut;
    const auto showsHead = [](int t) { return t <= 1343 || (t >= 1384 && t < 1472) || t >= 1592; };
    const auto showsHands = [](int t) {
        return (t >= 1359 && t < 1384) || (t >= 1472 && t < 1512) || (t >= 1573 && t < 1592);
    };
    // The ray shot ends following Dorak's dash attack, which dives on Ondrei
    // from above: from the frame after its strike his head is in the picture as
    // he pulls up out of the dive.
    std::vector<int> pullUpHeadOut;
    play(0, cuts, [&] {
        if (demoTimer >= 1299 && demoTimer < 1340 && !kstest::inPicture(kstest::headOnScreen(&pl1data)))
            pullUpHeadOut.push_back(demoTimer);
        if (demoTimer == 1) placed = pl1data.posY == startDorakPos[0][1] && pl2data.posY == startOndreiPos[0][1];
        if (demoTimer == DORAK_GLIDE_END - 1)
            dorakArrived[0] = pl1data.posX, dorakArrived[1] = pl1data.posY, dorakArrived[2] = pl1data.posZ;
        if (demoTimer == ONDREI_GLIDE_END - 1)
            ondreiArrived[0] = pl2data.posX, ondreiArrived[1] = pl2data.posY, ondreiArrived[2] = pl2data.posZ;
        if (demoTimer > 0 && demoTimer < 704) ondreiExempt &= (pl2data.status & PL_ST_STOP_UNTARGET) != 0;
        if (demoTimer == 1340) ondreiGone = pl2data.posY < -9900.0f && (pl2data.status & PL_ST_STOP_UNTARGET);
        if (demoTimer >= 1340 && demoTimer < 1680 && !logoShot()) {
            ++closeFrames;
            if (kstest::partHolding(&pl1data, {cameraPosition[0], cameraPosition[1], cameraPosition[2]}) >= 0)
                eyeInside.push_back(demoTimer);
            if (showsHead(demoTimer) && !kstest::inPicture(kstest::headOnScreen(&pl1data))) headOut.push_back(demoTimer);
            if (showsHands(demoTimer) && !(kstest::inPicture(kstest::partOnScreen(&pl1data, kRightHand)) &&
                                           kstest::inPicture(kstest::partOnScreen(&pl1data, kLeftHand))))
                handsOut.push_back(demoTimer);
        }
    }, {300, 560, 690, 760, 1000, 1250, 1320, 1342, 1365, 1420, 1440, 1500, 1548, 1628});
    EXPECT_EQ(openingResult, 0) << "no side joined";
    EXPECT_EQ(openingEnd, 1680);
    EXPECT_TRUE(placed);
    EXPECT_TRUE(ondreiExempt) << "Ondrei keeps the time-stop exemption until 704";
    EXPECT_TRUE(ondreiGone) << "and is sent out of the picture at 1340";
    constexpr float kNear = 1.0f;
    EXPECT_NEAR(dorakArrived[0], startDorakPos[1][0] - 500.0f, kNear);
    EXPECT_NEAR(dorakArrived[1], startDorakPos[1][1], kNear);
    EXPECT_NEAR(dorakArrived[2], startDorakPos[1][2], kNear);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ondreiArrived[k], startOndreiPos[3][k], kNear) << "axis " << k;
    EXPECT_TRUE(pullUpHeadOut.empty()) << "Dorak's head out of the ray shot's end on " << pullUpHeadOut.size()
                                       << " frames from " << pullUpHeadOut[0];
    EXPECT_GT(closeFrames, 200);
    EXPECT_TRUE(eyeInside.empty()) << "the eye inside Dorak on " << eyeInside.size() << " frames from " << eyeInside[0];
    EXPECT_TRUE(headOut.empty()) << "Dorak's head out of the picture on " << headOut.size() << " frames from " << headOut[0];
    EXPECT_TRUE(handsOut.empty()) << "a hand of Dorak's out of the picture on " << handsOut.size() << " frames from "
                                  << handsOut[0];
    compare(0);
    compareShots(0);
}

TEST_F(OpeningFight, WithoutAPrismDorakWaitsAndTheFightStillEndsAt1680) {
    // Ondrei's script taken away in the fight's set-up (Dorak's started again
    // in its place): Ondrei never fires the prism, Dorak waits in his pose
    // in place from 830 on, and the fight ends on its frame all the same.
    bool replaced = false, moved = false;
    int calls = 0;
    play(0, {}, [&] {
        if (++calls == 5) {  // the scripts have begun; demoTimer is still 0
            ASSERT_EQ(demoTimer, 0);
            ASSERT_EQ(TSCountActiveProcess(PROC_TH_DEMO1), 2);
            replaced = true;
            TSDealJob(PROC_TH_DEMO1, TS_JOB_KILL);
            ASSERT_NE(TSCreateProcess2(PROC_TH_DEMO1, thDemoTask1, 4096, 30, &pl1data), nullptr);
        }
        if (demoTimer > 0)
            moved |= pl1data.posX != startDorakPos[0][0] || pl1data.posY != startDorakPos[0][1] ||
                     pl1data.action == ACT_DASH || pl1data.action == ACT_DASH_T;
    });
    EXPECT_TRUE(replaced);
    EXPECT_FALSE(moved) << "Dorak neither dashes nor glides";
    EXPECT_EQ(openingResult, 0);
    EXPECT_EQ(openingEnd, 1680);
}

TEST_F(OpeningFight, RavoAgainstSolenPlaysToItsEndAt3000AndRavoCanBeHitFrom1894) {
    const std::vector<int16_t> cuts = {331,  579,  600,  621,  641,  662,  1035, 1056, 1159, 1242, 1325, 1553,
                                       1635, 1770, 1894, 1998, 2029, 2319, 2439, 2559, 2650, 2703, 2999};
    int firstHittable = -1;
    bool exemptUntilPlaced = true;
    // The shots that aim at a fighter show him (their first frame, which may
    // still show the shot before, aside): the close-ups his head, their narrow
    // cut-ins a hand of his before his hips (they look at the hips); the orbit
    // the head of one of the two, whichever it looks toward; Ravo's defeat his
    // head; the special-move shots the mover's head until they turn to the
    // effect (the phoenix's from its 41st frame, the blizzard's from its 62nd);
    // the spline flights round the seabed one head or the other, but where the
    // last one pans between the two (2051-2052), where it looks at the spot
    // Solen's script sends him to while he still recovers from his ice lance
    // away from it and the lance drives Ravo off one edge while Solen leaves the
    // other (2153-2171), and where it looks at the place Ravo was driven from
    // (2205-2231).
    // The eye never enters a fighter once both are placed.
    struct Aim {
        int16_t from, to;  // the shot's frames
        const PL_DATA* who;  // the one shown, or null for either
    };
    const Aim aims[] = {{1160, 1241, &pl1data}, {1243, 1324, &pl2data}, {1326, 1552, nullptr},
                        {1554, 1634, &pl1data}, {1636, 1769, nullptr}, {1771, 1893, nullptr},
                        {1895, 1997, nullptr},  {1999, 2028, nullptr},  {2030, 2050, nullptr},
                        {2053, 2152, nullptr},  {2172, 2204, nullptr},  {2232, 2318, nullptr},
                        {2320, 2359, &pl1data}, {2440, 2500, &pl2data}};
    const auto headIn = [](const PL_DATA* p) { return kstest::inPicture(kstest::headOnScreen(p)); };
    const auto handIn = [](const PL_DATA* p) {
        return kstest::inPicture(kstest::partOnScreen(p, kRightHand)) ||
               kstest::inPicture(kstest::partOnScreen(p, kLeftHand));
    };
    int aimed = 0;
    std::vector<int> notShown, eyeInside;
    play(1, cuts, [&] {
        if (demoTimer == 0) return;
        if (firstHittable < 0 && !(pl1data.status & PL_ST_UNTARGET)) firstHittable = demoTimer;
        if (demoTimer < 662) exemptUntilPlaced &= (pl1data.status & PL_ST_STOP_UNTARGET) != 0;
        if (demoTimer < 700) exemptUntilPlaced &= (pl2data.status & PL_ST_STOP_UNTARGET) != 0;
        const std::array<float, 3> eye = {cameraPosition[0], cameraPosition[1], cameraPosition[2]};
        if (demoTimer >= 700 && demoTimer < 2650 &&
            (kstest::partHolding(&pl1data, eye) >= 0 || kstest::partHolding(&pl2data, eye) >= 0))
            eyeInside.push_back(demoTimer);
        for (const Aim& a : aims) {
            if (demoTimer < a.from || demoTimer > a.to) continue;
            ++aimed;
            bool shown;
            if (!a.who)
                shown = headIn(&pl1data) || headIn(&pl2data);
            else if (a.from < 1325 && thdemoCamera1::cameraInterrupt(demoTimer - (a.from - 1)))
                shown = handIn(a.who);
            else
                shown = headIn(a.who);
            if (!shown) notShown.push_back(demoTimer);
        }
    }, {100, 450, 850, 925, 1185, 1200, 1271, 1400, 1600, 1630, 2100, 2350, 2400, 2475, 2900});
    EXPECT_EQ(openingResult, 0);
    EXPECT_EQ(openingEnd, 3000);
    EXPECT_EQ(firstHittable, 1894);
    EXPECT_TRUE(exemptUntilPlaced);
    EXPECT_GT(aimed, 500);
    EXPECT_TRUE(notShown.empty()) << "the fighter a shot aims at out of the picture on " << notShown.size()
                                  << " frames from " << notShown[0];
    EXPECT_TRUE(eyeInside.empty()) << "the eye inside a fighter on " << eyeInside.size() << " frames from "
                                   << eyeInside[0];
    compare(1);
    compareShots(1);
}

}  // namespace

}  // namespace opening_fight_test
