// Lirel's wind moves on the move bench, cued by hand as her actions cue them:
// the mistral trap (its flight and hanging, a catch that deals nothing, the
// shady cloud let through and another shot erasing it), the sylpheed dance (41
// + timer + 40 frames, the light flash, the whirlwinds of its release), the
// earth gale (the corridor as a table of points with the crossing and distance
// helpers, no push before its cue, one gale per player, at most 22 pieces of
// debris, the wind's sound stopped) and the vortex stream (the direction of its
// key, one contact, 60 pulls and one final blow).
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "ai/Think.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/lirelMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/lirelActions.h"

namespace lirel_wind_test {
namespace {

using mbench::MoveBench;

class LirelWind : public MoveBench {
protected:
    // Lirel (player 1, a bench body facing -x) against Ravo `d` away, standing
    // in a bench body too, or (`ravoLives`) on his own main loop, where he
    // reacts to what strikes him and is moved by the wind.
    void both(float d, bool ravoLives = false) {
        start(FT_LIREL, FT_RAVO, d, true, !ravoLives);
        pl1data.rotY = 0;
    }
    bool lives(const FA_DATA* fa, uint32_t serial) const { return fa->status && fa->serial == serial; }
};

// ---- the mistral trap ------------------------------------------------------------------

class MistralTrap : public LirelWind {
protected:
    // No command asks for action 52 today: the trap from its action on the bench.
    FA_DATA* thrown(float d, bool ravoLives = false) {
        both(d, ravoLives);
        fa = launch(0, LIREL_MISTRAL_TRAP, MV_MISTRAL_TRAP, DAM_MISTRAL, 0);
        if (!fa) return nullptr;
        frames(6);
        cues.clear();
        fa->cue = 1;
        frame();
        return fa;
    }
    FA_DATA* fa = nullptr;
};

// Out of everyone's way: 22 frames of flight slowing from 32 to 10 (473
// units), then hanging (drifting another 55) until its 300 frames are over.
TEST_F(MistralTrap, FliesSlowsAndHangsThreeHundredFrames) {
    ASSERT_NE(thrown(3000.0f), nullptr);
    pl2data.posY = 3000.0f;
    EXPECT_EQ(cueCount(FT_LIREL, 41), 1);
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    const float x0 = fa->posX;
    const uint32_t serial = fa->serial;
    const int flying = until([&] { return fa->threat != FA_THREAT_SHOT; }, 40);
    EXPECT_NEAR(float(flying), 22.0f, 1.0f);
    EXPECT_NEAR(x0 - fa->posX, 473.0f - 32.0f, 40.0f) << "the flight along her facing";
    EXPECT_EQ(fa->threat, FA_THREAT_OBJECT);
    const int hanging = until([&] { return !lives(fa, serial) || fa->threat == FA_THREAT_NONE; }, 400);
    EXPECT_NEAR(float(hanging), 300.0f, 3.0f);
}

// A catch puts Ravo into the caught reaction and deals nothing; the ball stays
// on him until the reaction ends.
TEST_F(MistralTrap, ACatchDealsNothingAndHoldsUntilTheReactionEnds) {
    ASSERT_NE(thrown(600.0f, true), nullptr);
    const int16_t vital = pl2data.vital;
    const uint32_t serial = fa->serial;
    const int n = until([&] { return pl2data.damKind == DAM_MISTRAL || pl2data.damKind == DAM_MISTRAL_BACK; }, 80);
    ASSERT_LT(n, 80) << "caught";
    EXPECT_EQ(pl2data.vital, vital) << "the ball deals nothing";
    frames(5);
    EXPECT_TRUE(lives(fa, serial)) << "held on him";
    EXPECT_LT(std::hypot(fa->posX - pl2data.posX, fa->posY - pl2data.posY), 200.0f);
    until([&] { return !lives(fa, serial); }, 200);
    EXPECT_FALSE(lives(fa, serial));
    EXPECT_NE(pl2data.damKind == DAM_MISTRAL || pl2data.damKind == DAM_MISTRAL_BACK, true);
}

// Ikarumi's shady cloud (row 93) lets the ball pass; any other shot erases it.
class MistralMeets : public MistralTrap {
protected:
    bool passes(int row) {
        if (!thrown(3000.0f)) return false;
        pl2data.posY = 3000.0f;
        startDecoy(1, FA_CLS_SPECIAL, fa->posX - 250.0f, fa->posY);
        mbench::decoy->move = uint16_t(row);
        const uint32_t serial = fa->serial;
        frames(20);
        return lives(fa, serial) && fa->threat != FA_THREAT_NONE;
    }
};

TEST_F(MistralMeets, TheShadyCloudLetsItPass) { EXPECT_TRUE(passes(MV_SHADY_CLOUD)); }
TEST_F(MistralMeets, AnotherShotErasesIt) { EXPECT_FALSE(passes(MV_NORMAL_SHOT)); }

// ---- the sylpheed dance -------------------------------------------------------------------

class SylpheedDance : public LirelWind {
protected:
    FA_DATA* dance() {
        both(3000.0f);
        pl1data.effectTimer = 1000;
        fa = launch(0, LIREL_SYLPHEED_DANCE, MV_SYLPHEED_DANCE, DAM_FLINCH1, 0);
        return fa;
    }
    // The winds' distance from her in their vertical planes.
    float radius() const {
        const auto w = sprites(lirelEffectInfo[10]);
        if (w.empty()) return -1.0f;
        return std::hypot(w[0]->pos[0] - pl1data.posX, w[0]->pos[2] - pl1data.posZ);
    }
    FA_DATA* fa = nullptr;
};

// 41 frames closing in from 800 to 160, the dance while her timer runs (her
// body flashing), 40 spreading out.
TEST_F(SylpheedDance, ItLasts41PlusTheTimerPlus40Frames) {
    ASSERT_NE(dance(), nullptr);
    const uint32_t serial = fa->serial;
    until([&] { return !sprites(lirelEffectInfo[10]).empty(); }, 10);  // the guard
    EXPECT_EQ(sprites(lirelEffectInfo[10]).size(), 4u);
    int closing = 1;  // the frame they appeared on
    while (!pl1data.motion->lightList && closing < 60) {
        pl1data.effectTimer = 1000;
        frame();
        ++closing;
    }
    EXPECT_EQ(closing, 41);
    EXPECT_NE(pl1data.motion->lightList, nullptr) << "her body flashes";
    // Her timer runs down by itself, one a fighting frame.
    constexpr int kTimer = 30;
    pl1data.effectTimer = kTimer;
    for (int i = 0; i < kTimer - 1; ++i) {
        frame();
        EXPECT_NEAR(radius(), 160.0f, 1.0f);
    }
    const int spreading = until([&] { return !lives(fa, serial); }, 80);
    EXPECT_NEAR(float(spreading), 41.0f, 1.0f);
    EXPECT_EQ(pl1data.motion->lightList, nullptr);
    EXPECT_TRUE(sprites(lirelEffectInfo[10]).empty());
}

// A timer stopped at once (a cancel) spreads the winds out straight away.
TEST_F(SylpheedDance, AStoppedTimerSpreadsItOutAtOnce) {
    ASSERT_NE(dance(), nullptr);
    const uint32_t serial = fa->serial;
    until([&] { return !sprites(lirelEffectInfo[10]).empty(); }, 10);
    pl1data.effectTimer = 0;
    const int n = until([&] { return !lives(fa, serial); }, 80);
    EXPECT_LT(n, 5);
    EXPECT_EQ(pl1data.motion->lightList, nullptr);
}

// A cue above 1 while she dances releases four whirlwinds, which strike for 39
// frames and then shrink away.
TEST_F(SylpheedDance, ItsReleaseSendsFourWhirlwinds) {
    ASSERT_NE(dance(), nullptr);
    pl2data.posY = 3000.0f;
    for (int i = 0; i < 50; ++i) {
        pl1data.effectTimer = 1000;
        frame();
    }
    fa->cue = 2;
    frames(3);
    EXPECT_EQ(countSlots(MV_SYLPHEED_STORM), 4);
    watched = slotOf(MV_SYLPHEED_STORM);
    ASSERT_NE(watched, nullptr);
    int armed = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        if (seen.attacks) ++armed;
    }
    EXPECT_NEAR(float(armed), 38.0f, 2.0f);
    EXPECT_EQ(countSlots(MV_SYLPHEED_STORM), 0);
}

// ---- the earth gale ---------------------------------------------------------------------

TEST(EarthGaleCorridor, CrossingAndDistanceHelpers) {
    struct Case {
        float a[2], b[2], dx, dy;
        int32_t cross;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 100, 0, 256},       // the point one step along
        {{0, 0}, {-50, 0}, 100, 0, -128},      // behind the start
        {{0, 0}, {30, 999}, 100, 0, 76},       // only the projection counts
        {{10, 10}, {10, 10}, 0, 0, 0x7fffffff},  // no direction
    };
    for (const Case& c : cases) EXPECT_EQ(calcCrossPos(c.a, c.b, c.dx, c.dy), c.cross) << c.b[0] << " " << c.b[1];
    const float p[2] = {0.0f, 0.0f}, q[2] = {3.9f, -4.9f};
    EXPECT_EQ(getDist2(p, q), 3 * 3 + 4 * 4) << "whole-unit differences";
}

// Lirel (player 1) facing -x: the corridor runs from 8000 behind the arena's
// centre (+x) to 4000 ahead of it (-x), 2500 to each side.
TEST(EarthGaleCorridor, TheCorridorAsATableOfPoints) {
    const PL_DATA savedLirel = pl1data, savedOther = pl2data;
    const EARTH_GALE_WORK savedWork = earthGaleWork[0];
    pl1data.side = 0;
    pl1data.fighter = FT_LIREL;
    pl2data.opponent = &pl1data;
    EARTH_GALE_WORK& w = earthGaleWork[0];
    w.earthGaleCtrlFlag = w.earthGaleCheckFlag = 1;
    w.earthGalePos1[0] = 8000.0f, w.earthGalePos1[1] = 0.0f;
    w.earthGalePos2[0] = -4000.0f, w.earthGalePos2[1] = 0.0f;
    w.direction = 0;
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},         {2000, 2000, true},    {-2000, -2000, true}, {0, 2499, true},
        {0, 2501, false},     {-3990, 0, true},      {-4100, 0, false},    {7990, 0, true},
        {8100, 0, false},     {2000, -2600, false},
    };
    for (const Case& c : cases) {
        pl2data.posX = c.x, pl2data.posY = c.y;
        EXPECT_EQ(checkEarthGaleArea(&pl2data), c.inside ? 0 : 0xffff) << c.x << " " << c.y;
    }
    pl2data.posX = pl2data.posY = 0.0f;
    w.earthGaleCheckFlag = 0;
    EXPECT_EQ(checkEarthGaleArea(&pl2data), 0xffff) << "the wind does not blow yet";
    earthGaleWork[0] = savedWork;
    pl1data = savedLirel;
    pl2data = savedOther;
}

class EarthGale : public LirelWind {
protected:
    FA_DATA* gale() {
        both(2400.0f, true);
        fa = launch(0, LIREL_EARTH_GALE, MV_EARTH_GALE, DAM_BLOW4, 140);
        return fa;
    }
    FA_DATA* fa = nullptr;
};

// No push before cue 1; then Ravo is driven along the wind; one gale per
// player; at most 22 pieces of debris; the wind's sound stops with the gale.
TEST_F(EarthGale, PushesFromItsCueWithAtMost22PiecesAndStopsItsWind) {
    ASSERT_NE(gale(), nullptr);
    const uint32_t serial = fa->serial;
    frames(6);
    EXPECT_EQ(earthGaleWork[0].earthGaleCtrlFlag, 1);
    EXPECT_EQ(checkEarthGaleArea(&pl2data), 0xffff) << "no push before cue 1";
    FA_DATA* second = launch(0, LIREL_EARTH_GALE, MV_EARTH_GALE, DAM_BLOW4, 140);
    ASSERT_NE(second, nullptr);
    frames(2);
    EXPECT_EQ(second->status, 0u) << "a second gale returns at once";
    cues.clear();
    fa->cue = 1;
    frame();
    EXPECT_EQ(cueCount(FT_LIREL, 46), 1);
    EXPECT_EQ(checkEarthGaleArea(&pl2data), earthGaleWork[0].direction);
    std::set<std::pair<const FA_DATA*, uint32_t>> debris;
    const float x0 = pl2data.posX;
    int n = 0;
    for (; n < 340 && lives(fa, serial); ++n) {
        frame();
        for (int k = 0; FA_DATA* d = slotOf(MV_EARTH_GALE2, 0, k); ++k) debris.insert({d, d->serial});
        if (n == 40) { EXPECT_LT(pl2data.posX, x0 - 50.0f) << "driven along the wind (-x)"; }
    }
    EXPECT_FALSE(lives(fa, serial));
    EXPECT_GT(debris.size(), 0u);
    EXPECT_LE(debris.size(), 22u);
    EXPECT_EQ(earthGaleWork[0].earthGaleCtrlFlag, 0);
    EXPECT_EQ(earthGaleWork[0].earthGaleCheckFlag, 0);
    const int stop = dsCue(plSoundBank(FT_LIREL, 0), 46, true);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), stop), 1) << "the wind stopped";
    until([&] { return countSlots(MV_EARTH_GALE2) == 0; }, 200);
    EXPECT_EQ(countSlots(MV_EARTH_GALE2), 0) << "every piece ends";
}

// ---- the vortex stream --------------------------------------------------------------------

class VortexStream : public LirelWind {
protected:
    FA_DATA* loose(float d, uint16_t facing = 0) {
        both(d, true);
        pl1data.rotY = facing;
        fa = launch(0, LIREL_VORTEX_STREAM, MV_VORTEX_STREAM, DAM_VORTEX, 300);
        if (!fa) return nullptr;
        frames(5);
        fa->priv[0] = facing;
        fa->cue = 1;
        return fa;
    }
    FA_DATA* fa = nullptr;
};

// The column keeps the direction of the key frame while she turns.
TEST_F(VortexStream, ItKeepsTheDirectionOfItsKey) {
    ASSERT_NE(loose(3000.0f), nullptr);
    pl2data.posY = 3000.0f;
    frames(10);
    pl1data.rotY = 1024;
    frames(15);
    const auto rings = sprites(lirelEffectInfo[10]);
    ASSERT_GT(rings.size(), 3u);
    for (const EFF_WORK* r : rings) {
        if (r->flags & EFF_HIDDEN) continue;
        EXPECT_LT(std::fabs(r->pos[1] - fa->posY), 120.0f) << "along -x, not turned with her";
        EXPECT_LE(r->pos[0], fa->posX + 1.0f);
    }
}

// A catch: one contact (kind 84), 60 pulls, one final blow of 300 and kind 52;
// then the ending writes cue 2 and the slot ends.
TEST_F(VortexStream, ACatchGivesOneContactSixtyPullsAndOneFinalBlow) {
    ASSERT_NE(loose(1400.0f), nullptr);
    const uint32_t serial = fa->serial;
    const int16_t vital = pl2data.vital;
    int contacts = 0, finals = 0, armedAt = -1, cue2At = -1;
    uint16_t lastKind = pl2data.damKind;
    for (int i = 0; i < 220 && lives(fa, serial); ++i) {
        const uint32_t before = pl2data.status;
        frame();
        if (armedAt < 0 && fa->attackId >= 0) armedAt = i;
        if (cue2At < 0 && fa->cue == 2) cue2At = i;
        const bool struck = (pl2data.status & PL_ST_BEING_HIT) && (!(before & PL_ST_BEING_HIT) || pl2data.damKind != lastKind);
        if (struck && (pl2data.damKind == DAM_VORTEX || pl2data.damKind == DAM_VORTEX_BACK)) ++contacts;
        if (struck && (pl2data.damKind == DAM_ROLL || pl2data.damKind == DAM_ROLL_BACK)) ++finals;
        lastKind = pl2data.damKind;
    }
    EXPECT_GE(armedAt, 0) << "armed";
    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(vital - pl2data.vital, 300) << "the contact deals nothing, the final blow 300";
    EXPECT_GT(cue2At, armedAt + 60);
    EXPECT_FALSE(lives(fa, serial));
}

// Out of her actions 54 and 60 before the key frame, the stream waits on for
// it; a hit on her then turns it to its ending, which frees its slot.
TEST_F(VortexStream, BeforeItsKeyOnlyAHitEndsIt) {
    both(3000.0f, true);
    fa = launch(0, LIREL_VORTEX_STREAM, MV_VORTEX_STREAM, DAM_VORTEX, 300);
    ASSERT_NE(fa, nullptr);
    const uint32_t serial = fa->serial;
    frames(6);
    ASSERT_TRUE(lives(fa, serial));
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(40);
    ASSERT_TRUE(lives(fa, serial)) << "out of her action it waits for the key";
    EXPECT_EQ(fa->cue, 0);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    pl1data.status &= ~PL_ST_BEING_HIT;
    const int n = until([&] { return !lives(fa, serial); }, 60);
    EXPECT_LT(n, 20);
    EXPECT_TRUE(sprites(lirelEffectInfo[10]).empty()) << "no ring left";
}

}  // namespace
}  // namespace lirel_wind_test
