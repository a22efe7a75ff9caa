// The start-up guards of Fenro's, Ikarumi's, Nessa's and Ylvane's moves, one
// row each on the move bench: the guard's form and its last frame (leaving the
// casting action up to then ends the move before it has made anything; a frame
// later the move is past its guard), then the caster leaving her casting
// action past the guard, with the cue the row names written first: the move
// goes on waiting in the hand (or, where the move's own rule says so, ends),
// and a hit on her ends it.
#include <string>

#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ylvaneActions.h"

namespace cast_guards_more_test {

namespace {

using mbench::MoveBench;

// The guard's form: the waiting guard (it yields first, then counts `frames`
// moving frames, ending when she is below the specials or hit); the same test
// made from its very first frame over four counted frames (the shady cloud,
// the atomic burner); the cue guard (it yields first; four frames in which
// leaving the casting action ends it); the hand guard (in the hand, leaving
// the casting action ends it on any frame).
enum Form { WAITING, FIRST_FOUR, CUE, HAND };

constexpr uint16_t kNoCue = 0xffff;

struct GuardCase {
    const char* name;
    int fighter;
    int row;
    uint16_t casting;
    Form form;
    int frames;          // the guard's frames
    uint16_t cue;        // written past the guard, before she leaves (kNoCue: none)
    uint16_t leaveTo;    // the action she leaves to past the guard
    bool goesOn;         // past the guard, out of the casting action, it goes on
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

constexpr GuardCase kCases[] = {
    // Fenro
    {"HydroBlade", FT_FENRO, MV_HYDRO_BLADE, FENRO_HYDRO_BLADE, WAITING, 4, kNoCue, ACT_NEUTRAL, true},
    {"HydroSpiral", FT_FENRO, MV_HYDRO_SPIRAL, ACT_SHOOT_S0, CUE, 4, 1, ACT_NEUTRAL, true},
    {"HydroSpiralNoCueYet", FT_FENRO, MV_HYDRO_SPIRAL, ACT_SHOOT_S0, CUE, 4, kNoCue, ACT_NEUTRAL, true},
    {"AquaSplash", FT_FENRO, MV_AQUA_SPLASH, FENRO_AQUA_SPLASH, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    {"AquaGimlet", FT_FENRO, MV_AQUA_GIMLET_MOTHER, FENRO_AQUA_GIMLET, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    {"BubbleMine", FT_FENRO, MV_BUBBLE_MINE, FENRO_BUBBLE_MINE, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    {"LiquidTeeth", FT_FENRO, MV_LIQUID_TEETH_PARENT, FENRO_LIQUID_TEETH, WAITING, 3, 1, ACT_NEUTRAL, true},
    // Ikarumi
    {"ShadyCloudWaiting", FT_IKARUMI, MV_SHADY_CLOUD, IKARUMI_SHADY_CLOUD, FIRST_FOUR, 4, kNoCue, ACT_NEUTRAL, true},
    {"ShadyCloudCharging", FT_IKARUMI, MV_SHADY_CLOUD, IKARUMI_SHADY_CLOUD, FIRST_FOUR, 4, 1, ACT_NEUTRAL, true},
    {"BlackSunWaiting", FT_IKARUMI, MV_BLACK_SUN, IKARUMI_BLACK_SUN, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    {"BlackSunHeld", FT_IKARUMI, MV_BLACK_SUN, IKARUMI_BLACK_SUN, WAITING, 3, 1, ACT_NEUTRAL, true},
    {"DaggersShadow", FT_IKARUMI, MV_DAGGERS_SHADOW_PARENT, IKARUMI_DAGGERS_SHADOW, WAITING, 3, 1, ACT_NEUTRAL, true},
    {"DarkWedge", FT_IKARUMI, MV_DARK_WEDGE, IKARUMI_DARK_WEDGE, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    // Nessa
    {"SaintRequiem", FT_NESSA, MV_SAINT_REQUIEM_PARENT, NESSA_SAINT_REQUIEM, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    {"TyrantNoise", FT_NESSA, MV_TYRANT_NOISE, NESSA_TYRANT_NOISE, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    {"BrutalHarp", FT_NESSA, MV_BRUTAL_HARP_PARENT, NESSA_BRUTAL_HARP, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    // Ylvane
    {"AtomicBurner", FT_YLVANE, MV_ATOMIC_BURNER, YLVANE_ATOMIC_BURNER, FIRST_FOUR, 4, kNoCue, ACT_NEUTRAL, true},
    {"BlazeShotInTheHand", FT_YLVANE, MV_BLAZE_SHOT_MOTHER, ACT_SHOOT_S0, HAND, 4, kNoCue, YLVANE_FLARE_BLAST,
     false},
    {"Bomber", FT_YLVANE, MV_BOMBER_PARENT, YLVANE_BOMBER, WAITING, 3, kNoCue, ACT_NEUTRAL, true},
    {"FlareBlastToASpecial", FT_YLVANE, MV_FLARE_BLAST, YLVANE_FLARE_BLAST, WAITING, 4, kNoCue, YLVANE_HYPER_NAPALM,
     true},
    {"FlareBlastOutOfTheSpecials", FT_YLVANE, MV_FLARE_BLAST, YLVANE_FLARE_BLAST, WAITING, 4, kNoCue, ACT_NEUTRAL,
     false},
    {"HyperNapalm", FT_YLVANE, MV_HYPER_NAPALM, YLVANE_HYPER_NAPALM, WAITING, 4, 1, ACT_NEUTRAL, true},
};

// The last bench frame after the launch on which leaving still ends the move
// (the move first runs in the first frame after its launch).
int lastGuardFrame(const GuardCase& c) { return c.form == FIRST_FOUR ? c.frames : c.frames + 1; }

class CastWait : public MoveBench, public ::testing::WithParamInterface<GuardCase> {
protected:
    // The row's move launched for player 1 in its casting action.
    FA_REF cast() {
        const GuardCase& c = GetParam();
        start(c.fighter, FT_RAVO, 2400.0f);
        pl1data.rotY = 0;
        return launch(0, c.casting, c.row, DAM_BLOW4, 200);
    }
    // Frames until the move has ended (limit: it has not).
    int untilEnded(const FA_REF& move, int limit) {
        return until([&] { return !move.get(); }, limit);
    }
    // Player 1 takes a blow for two frames.
    void hit() {
        pl1data.status |= PL_ST_BEING_HIT;
        frames(2);
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
};

// Leaving the casting action (to a neutral stance) up to the guard's last
// frame ends the move.
TEST_P(CastWait, LeavingInTheGuardEndsIt) {
    const GuardCase& c = GetParam();
    const FA_REF move = cast();
    ASSERT_TRUE(move.get());
    frames(lastGuardFrame(c) - 1);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    EXPECT_LT(untilEnded(move, 120), 120) << "the guard ends it";
}

// Past the guard's last frame the move keeps its own course: out of the
// casting action it waits on (or ends where its own rule says so), and a hit
// on her ends it.
TEST_P(CastWait, PastTheGuardItKeepsItsOwnCourse) {
    const GuardCase& c = GetParam();
    const FA_REF move = cast();
    ASSERT_TRUE(move.get());
    frames(lastGuardFrame(c));
    if (c.form == HAND) {
        mbench::bodyStands[0] = c.leaveTo;
        EXPECT_LT(untilEnded(move, 120), 120) << "in the hand, the hand guard holds on every frame";
        return;
    }
    if (c.cue != kNoCue) {
        frames(3);
        move.get()->cue = c.cue;
    }
    frames(3);
    ASSERT_TRUE(move.get()) << "past its guard";
    mbench::bodyStands[0] = c.leaveTo;
    if (!c.goesOn) {
        EXPECT_LT(untilEnded(move, 120), 120) << "its own rule ends it";
        return;
    }
    frames(60);
    ASSERT_TRUE(move.get()) << "out of the casting action it waits on";
    hit();
    EXPECT_LT(untilEnded(move, 300), 300) << "a hit on her ends it";
}

INSTANTIATE_TEST_SUITE_P(Moves, CastWait, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GuardCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace cast_guards_more_test
