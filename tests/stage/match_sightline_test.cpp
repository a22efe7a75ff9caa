// No stage's scenery hides a fighter in a real fight: two CPUs fight a match on
// a stage as the game runs one (the match flow, the fight view, the stage's
// animations), and every fourth fighting frame in the fight view each
// fighter's points in the picture are tested against the stage's opaque parts
// (tests/support/occlusion.h). Neither fighter is wholly, more than half or
// more than a third hidden for more than a second, nor partly hidden by the
// scenery and, with his points under the timer, over a third. The same looks
// count the frames on which a head lies under the in-match display's top band
// (the timer, the faces) or above the picture: the fight view trails fighters
// who rise fast and frames a fighter hanging above the other close under the
// timer (stage/README.md), but a head stays there at most 3 s, and on at most
// a third of the looks; how long one stays under the timer itself is reported,
// the view's own framing. Logic only: no frame is drawn.
//
// A long test: seven stages play the first 600 fighting frames of a match (with
// its set-up about 1100 frames a stage; about 2 s of CPU a stage under the
// sanitizers). The whole match of every stage, three rounds of up to 30 s, runs
// with KS_CPU_SOAK=sightline and prints each stage's figures (stage/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ai/Think.h"
#include "game/mother.h"
#include "runtime/sysram.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "state/world.h"
#include "support/framing.h"
#include "support/match_session.h"
#include "support/occlusion.h"

namespace match_sightline_test {

namespace {

constexpr int kEvery = 4;         // frames between two looks
constexpr int kSecond = 60;       // frames
constexpr int kShortFight = 600;  // fighting frames of the short form

// Who fights on each stage: every fighter at least once, the burliest and the
// smallest among them (Ondrei in his first form keeps off stage 5).
struct Bout {
    int a, b;
};
constexpr Bout kBouts[STAGE_NUM] = {
    {FT_RAVO, FT_FENRO},    {FT_YLVANE, FT_BROND},  {FT_DORAK, FT_NESSA},  {FT_TAMURON, FT_LIREL},
    {FT_VORLASH, FT_ZHAL},  {FT_LIREL, FT_IKARUMI}, {FT_ONDREI, FT_SOLEN}, {FT_ZHAL, FT_DORAK},
    {FT_BROND, FT_TAMURON}, {FT_IKARUMI, FT_RAVO},  {FT_NESSA, FT_YLVANE}, {FT_FENRO, FT_VORLASH},
    {FT_YLVANE, FT_ONDREI}, {FT_SOLEN, FT_FENRO},   {FT_NESSA, FT_BROND},  {FT_LIREL, FT_RAVO},
};

// A run of looks on which something held, in frames: the one running and the
// longest, with where the longest was (`at()` says where, asked only then).
struct Spell {
    int now = 0, longest = 0, count = 0;
    std::string where;
    template <class At>
    void look(bool holds, const At& at) {
        if (holds && now == 0) ++count;
        now = holds ? now + kEvery : 0;
        if (now > longest) longest = now, where = at();
    }
};

// How far the fight view's look-at point trails the fighters' midpoint.
float centreLag() {
    float d = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float g = centerPosTarget[k] - centerPosition[k];
        d += g * g;
    }
    return std::sqrt(d);
}
// A look-at point this far from the fighters' midpoint is still catching up with
// them (the fight views close a tenth of the gap a frame).
constexpr float kLag = 100.0f;

struct Sight {
    int fightFrames = 0, looks = 0, underBandLooks = 0, underTimerLooks = 0;
    int underBandLagging = 0;  // of the looks with a head under the band, those while the view catches up
    float deepest = 0.0f;      // how far a head reached into the band: rows of the display's 240
    // Any fighter wholly hidden, more than half, more than a third hidden by the
    // scenery; partly hidden by it and, with the timer, over a third; a head
    // under the band; a head under the timer.
    Spell hidden, mostly, third, thirdWithTimer, underBand, underTimer;
};

class MatchSightline : public kstest::MatchSession {
protected:
    void SetUp() override {
        MatchSession::SetUp();
        thinkTest.standStill = 0;
        motherTest.roundsToWin = 2;
        motherTest.roundFrames = 1800;
    }

    // Plays stage `stage`'s bout between two CPUs at the strongest setting until
    // `fightFrames` fighting frames have run or the match ends, looking every
    // kEvery frames while the fight view runs.
    Sight fight(int stage, int fightFrames) {
        Sight s;
        motherTest.stage = stage;
        fighter[0] = kBouts[stage].a;
        fighter[1] = kBouts[stage].b;
        play("");
        if (HasFatalFailure()) return s;
        EXPECT_EQ(stageNumber, stage);
        bothCpu();
        systemRam.difficulty = 7;
        episode = 8;
        PL_DATA* const pls[2] = {&pl1data, &pl2data};
        for (int f = 0; f < 6 * 2200 && s.fightFrames < fightFrames; ++f) {
            runFrames(1);
            if (playFlag != 1) {
                const bool over = pl1data.roundsWon >= maxWin || pl2data.roundsWon >= maxWin;
                if (s.fightFrames > 0 && over) break;
                continue;
            }
            ++s.fightFrames;
            if (s.fightFrames % kEvery) continue;
            const bool fightView = viewNumber == stgViewNum;
            const kstest::Point3 eye = {cameraPosition[0], cameraPosition[1], cameraPosition[2]};
            kstest::FighterSight sight[2];
            bool under = false, timer = false;
            if (fightView) {
                ++s.looks;
                for (int k = 0; k < 2; ++k) {
                    sight[k] = kstest::fighterSight(pls[k], eye);
                    const kstest::OnScreen top = kstest::headTop(pls[k]);
                    timer = timer || kstest::underTimer(top);
                    if (!top.front || top.y <= kstest::displayBottom(top.x)) continue;
                    under = true;
                    s.deepest = std::max(s.deepest, (top.y - kstest::displayBottom(top.x)) * 120.0f);
                }
                s.underBandLooks += under ? 1 : 0;
                s.underTimerLooks += timer ? 1 : 0;
                if (under && centreLag() > kLag) ++s.underBandLagging;
            }
            const int worse = sight[1].hidden * sight[0].inPicture > sight[0].hidden * sight[1].inPicture ? 1 : 0;
            const auto at = [&] {
                const int k = worse;
                char text[200];
                std::snprintf(text, sizeof text,
                              "fight frame %d: side %d at %.0f %.0f behind part %d, the eye at %.0f %.0f %.0f",
                              s.fightFrames, k, pls[k]->posX, pls[k]->posY, sight[k].blocker, eye[0], eye[1],
                              eye[2]);
                return std::string(text);
            };
            s.hidden.look(sight[0].whollyHidden() || sight[1].whollyHidden(), at);
            s.mostly.look(sight[0].mostlyHidden() || sight[1].mostlyHidden(), at);
            s.third.look(sight[0].thirdHidden() || sight[1].thirdHidden(), at);
            s.thirdWithTimer.look(sight[0].thirdHiddenWithTimer() || sight[1].thirdHiddenWithTimer(), at);
            const auto heights = [&] {
                char band[120];
                std::snprintf(band, sizeof band, "fight frame %d, heights %.0f and %.0f", s.fightFrames, pl1data.posY,
                              pl2data.posY);
                return std::string(band);
            };
            s.underBand.look(under, heights);
            s.underTimer.look(timer, heights);
        }
        return s;
    }
};

void report(int stage, const Sight& s) {
    const auto share = [&](int n) { return s.looks ? 100.0 * n / s.looks : 0.0; };
    std::printf("stage %2d: %d fighting frames, %d looks; wholly hidden %d spells, longest %d frames; more than half "
                "hidden %d spells, longest %d (%s); more than a third %d spells, longest %d (%s); a third with the "
                "timer %d spells, longest %d (%s); a head under the top band on %d looks (%.1f%%, %d while the view "
                "caught up; %.0f rows deep at most), %d spells, longest %d frames (%s); under the timer on %d looks "
                "(%.1f%%), %d spells, longest %d frames (%s)\n",
                stage, s.fightFrames, s.looks, s.hidden.count, s.hidden.longest, s.mostly.count, s.mostly.longest,
                s.mostly.where.c_str(), s.third.count, s.third.longest, s.third.where.c_str(), s.thirdWithTimer.count,
                s.thirdWithTimer.longest, s.thirdWithTimer.where.c_str(), s.underBandLooks, share(s.underBandLooks),
                s.underBandLagging, s.deepest, s.underBand.count, s.underBand.longest, s.underBand.where.c_str(),
                s.underTimerLooks, share(s.underTimerLooks), s.underTimer.count, s.underTimer.longest,
                s.underTimer.where.c_str());
}

void expectSeen(const Sight& s, int fightFrames) {
    EXPECT_GE(s.fightFrames, fightFrames) << "the fight ran";
    EXPECT_GT(s.looks, s.fightFrames / kEvery / 2) << "the fight view ran most of the fight";
    EXPECT_LE(s.hidden.longest, kSecond) << "a fighter wholly hidden, the longest at " << s.hidden.where;
    EXPECT_LE(s.mostly.longest, kSecond) << "a fighter more than half hidden, the longest at " << s.mostly.where;
    EXPECT_LE(s.third.longest, kSecond) << "a fighter more than a third hidden, the longest at " << s.third.where;
    EXPECT_LE(s.thirdWithTimer.longest, kSecond)
        << "a fighter more than a third hidden by the scenery and the timer, the longest at " << s.thirdWithTimer.where;
    // A view that stopped following, or a band grown down, would keep a head
    // there.
    EXPECT_LE(s.underBand.longest, 3 * kSecond) << "a head under the top display, the longest at "
                                                << s.underBand.where;
    EXPECT_LE(3 * s.underBandLooks, s.looks) << "looks with a head under the top display";
}

// CI's share: the stages whose scenery stands or moves nearest the fight (the
// gates of stage 1, the canyon of stage 4, the lantern towers of stage 6, the
// wheel of stage 8, the shrine of stage 11, the streets of stage 12, the ship of
// stage 13), both fight views among them.
constexpr int kCiStages[] = {1, 4, 6, 8, 11, 12, 13};

class ShortFight : public MatchSightline, public ::testing::WithParamInterface<int> {};

TEST_P(ShortFight, NoPropHidesAFighterInARealFight) {
    const int stage = GetParam();
    const Sight s = fight(stage, kShortFight);
    ASSERT_FALSE(HasFatalFailure());
    report(stage, s);
    expectSeen(s, kShortFight);
}

std::string stageName(const ::testing::TestParamInfo<int>& i) { return "Stage" + std::to_string(i.param); }

INSTANTIATE_TEST_SUITE_P(Stages, ShortFight, ::testing::ValuesIn(kCiStages), stageName);

// The whole match of every stage (KS_CPU_SOAK=sightline).
class WholeMatch : public MatchSightline, public ::testing::WithParamInterface<int> {};

TEST_P(WholeMatch, NoPropHidesAFighterInARealFight) {
    const char* mode = std::getenv("KS_CPU_SOAK");
    if (!mode || std::strcmp(mode, "sightline") != 0) GTEST_SKIP() << "set KS_CPU_SOAK=sightline";
    const int stage = GetParam();
    const Sight s = fight(stage, 3 * 1800);
    ASSERT_FALSE(HasFatalFailure());
    report(stage, s);
    expectSeen(s, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, WholeMatch, ::testing::Range(0, STAGE_NUM), stageName);

}  // namespace

}  // namespace match_sightline_test
