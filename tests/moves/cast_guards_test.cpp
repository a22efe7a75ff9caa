// The start-up guards of the moves, case by case, on the move bench: each move
// launched from its casting action, the caster leaving it (for neutral) on the
// last frame its guard reads him and on the frame after, and a hit on him in
// the guard and after it. Leaving in the guard ends the move; after it only the
// hand guard and the cue guard that reads the action until the cue end it;
// every other move waits on for a cue that will not come, until a hit on him
// ends it.
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/brond/brondMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/brondActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/zhalActions.h"

namespace cast_guards_test {
namespace {

using mbench::MoveBench;

struct GuardCase {
    const char* name;
    int fighter;
    uint16_t casting;
    int row;
    int lastRead;       // the last frame (the move's first run is frame 1) on which leaving ends it
    bool leftLaterEnds;  // past its guard, leaving still ends it
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

// Waiting guards read the caster after each yield: frames 2 to 4 for three
// frames, 2 to 5 for four; the moves that test the action in their own first
// four frames read it on frames 1 to 4.
const GuardCase kCases[] = {
    {"BurstEndWaiting3", FT_RAVO, RAVO_BURST_END, MV_BURST_END, 4, false},
    {"GodPhoenixWaiting3", FT_RAVO, RAVO_GOD_PHOENIX, MV_GOD_PHOENIX, 4, false},
    {"GravityBulletHand", FT_VORLASH, ACT_SHOOT_S0, MV_GRAVITY_BULLET, 4, true},
    {"GravityFieldWaiting3Casting", FT_VORLASH, VORLASH_GRAVITY_FIELD, MV_GRAVITY_MOTHER, 4, false},
    {"MeteoHammerWaiting3", FT_VORLASH, VORLASH_METEO_HAMMER, MV_METEO_HAMMER, 4, false},
    {"AirCrescentWaiting4", FT_LIREL, LIREL_AIR_CRESCENT, MV_AIR_CRESCENT, 5, false},
    {"TriCrescentWaiting4", FT_LIREL, LIREL_TRI_CRESCENT, MV_TRI_CRESCENT, 5, false},
    {"AirSlasherWaiting4ThenHand", FT_LIREL, ACT_SHOOT_S0, MV_AIR_SLASHER, 5, true},
    {"SylpheedSlashFirstFour", FT_LIREL, LIREL_SYLPHEED_SLASH, MV_SYLPHEED_SLASH, 4, false},
    {"MistralTrapFirstFour", FT_LIREL, LIREL_MISTRAL_TRAP, MV_MISTRAL_TRAP, 4, false},
    {"VortexStreamWaiting3", FT_LIREL, LIREL_VORTEX_STREAM, MV_VORTEX_STREAM, 4, false},
    {"ShiningArrowFirstFour", FT_ONDREI, ACT_SHOOT_S0, MV_SHINING_ARROW, 4, false},
    {"PrismReflecterWaiting4", FT_ONDREI, ONDREI_PRISM_REFLECTER, MV_PRISM_REFLECTER, 4, false},
    {"PrismSealWaiting3", FT_ONDREI, ONDREI_SEAL, MV_PRISM_SEAL_MOTHER, 4, false},
    {"ArcAngelWaiting3", FT_ONDREI, ONDREI_ARC_ANGEL, MV_ARC_ANGEL, 4, false},
    {"RingHand", FT_ONDREI, ONDREI_RING, MV_ONDREI_RING, 1, true},
    {"ChainsWaitingEveryFrame", FT_ZHAL, ZHAL_CHAIN_SWORD, MV_IMASHIME, 4, false},
    {"TowMissileCueToTheCue", FT_BROND, ACT_SHOOT_S0, MV_TOW_MISSILE, 5, true},
    {"AllRangeMissileFirstFour", FT_BROND, BROND_ALL_RANGE_MISSILE, MV_ALL_RANGE_MISSILE, 4, false},
    {"PlasmaCannonWaitingOutStop", FT_BROND, BROND_PLASMA_CANNON, MV_PLASMA_CANNON, 4, false},
    {"StanChorederWaitingOutStop", FT_BROND, BROND_STAN_CHOREDER, MV_STAN_CHOREDER, 4, false},
    {"BoostArmWaiting3", FT_BROND, BROND_BOOST_ARM, MV_BOOST_ARM_MOTHER, 4, false},
    {"CrackerWaitingOutStopBrond", FT_BROND, BROND_CRACKER, MV_CRACKER_PARENT, 4, false},
};

constexpr int kEnds = 200;   // frames a move may take to end (fading, sparks finishing)
constexpr int kWaits = 40;   // frames a waiting move must still live

class CastGuard : public MoveBench, public ::testing::WithParamInterface<GuardCase> {
protected:
    FA_DATA* cast() {
        const GuardCase& c = GetParam();
        start(c.fighter, FT_RAVO, 2400.0f);
        return launch(0, c.casting, c.row, DAM_BLOW4, 100);
    }
    // The caster leaves his action so that the move sees it on its n-th run
    // (its first comes in the second frame after the launch).
    void leaveOnFrame(int n) {
        frames(n);
        mbench::bodyStands[0] = ACT_NEUTRAL;
    }
    // A hit on the caster: he stays in his reaction until the move has ended.
    bool hitEnds(FA_DATA* fa) {
        pl1data.status |= PL_ST_BEING_HIT;
        const bool ended = endsWithin(fa, kEnds);
        pl1data.status &= ~PL_ST_BEING_HIT;
        return ended;
    }
    bool endsWithin(FA_DATA* fa, int limit) { return until([&] { return fa->status == 0; }, limit) < limit; }
};

TEST_P(CastGuard, LeavingOnTheGuardsLastReadEndsIt) {
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    leaveOnFrame(GetParam().lastRead);
    EXPECT_TRUE(endsWithin(fa, kEnds));
}

TEST_P(CastGuard, LeavingAfterTheGuardEndsItOnlyAsItsRuleSays) {
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    leaveOnFrame(GetParam().lastRead + 1);
    if (GetParam().leftLaterEnds) {
        EXPECT_TRUE(endsWithin(fa, kEnds));
        return;
    }
    frames(kWaits);
    ASSERT_NE(fa->status, 0u) << "it waits on for its cue";
    EXPECT_TRUE(hitEnds(fa)) << "a hit on him ends it";
}

TEST_P(CastGuard, AHitInTheGuardEndsIt) {
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    frames(2);
    EXPECT_TRUE(hitEnds(fa));
}

INSTANTIATE_TEST_SUITE_P(Moves, CastGuard, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GuardCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace cast_guards_test
