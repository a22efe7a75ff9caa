// Nessa's light pillar on the move bench: its attack circle grows 600, 700 ...
// and stays at 1500 from the tenth frame of the rays, with no target circle;
// after a hit on the opponent it spares him 20 frames while it still strikes
// shots; on its fading cue, or her leaving the requiem, it stops attacking and
// its slot, circle and waves go.
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/Srequiem.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"

namespace nessa_pillar_test {
namespace {

using mbench::MoveBench;

class Pillar : public MoveBench {
protected:
    // The pillar raised (through the start-up guard, gathering) with the
    // opponent `d` away in his own main loop.
    FA_DATA* raise(float d) {
        start(FT_NESSA, FT_RAVO, d);
        autoRotateFlag = 0;
        FA_DATA* fa = launch(0, NESSA_SAINT_REQUIEM, MV_SAINT_REQUIEM_PARENT, DAM_BLOW4, 180);
        if (!fa) return nullptr;
        fa->attackMask = 0xa622a;
        watched = fa;
        frames(6);
        return fa;
    }
};

// The rays: 100 a frame from 500; the attack circle follows up to 1500 and
// no target circle is ever registered. Gathering showed sparkles; the rays
// bring the circle and the waves.
TEST_F(Pillar, TheAttackCircleGrowsTo1500FromTheTenthFrame) {
    FA_DATA* fa = raise(4000.0f);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(seen.attacks, 0) << "gathering";
    EXPECT_FALSE(spritesWith(requiemFx::kiraEffFunc).empty()) << "sparkles fly in";
    fa->cue = 1;
    for (int n = 1; n <= 14; ++n) {
        frame();
        SCOPED_TRACE(n);
        EXPECT_EQ(seen.attacks, 1);
        EXPECT_EQ(seen.targets, 0);
        EXPECT_EQ(seen.attackR, std::min(500.0f + 100.0f * float(n), 1500.0f));
        EXPECT_EQ(fa->threat, FA_THREAT_CLOSE);
    }
    EXPECT_EQ(cueCount(FT_NESSA, 44), 1);
    EXPECT_EQ(spritesWith(requiemFx::circleEffFunc).size(), 1u);
    EXPECT_FALSE(spritesWith(requiemFx::waveEffFunc).empty());
    EXPECT_EQ(fa->rotY, 14 * 64) << "the spin";
}

// A hit on the opponent is read the next frame and spares him until the pause
// of 20 moving frames has run out: he is struck again 20 frames after the
// first hit; in between a shot is still struck.
TEST_F(Pillar, AfterAHitTheOpponentIsSpared20FramesButShotsAreStruck) {
    FA_DATA* fa = raise(800.0f);
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    std::vector<int> hits;
    int shotStrikes = 0;
    for (int n = 1; n <= 60 && hits.size() < 2; ++n) {
        pl2data.posX = pl1data.posX - 800.0f;
        pl2data.posY = pl1data.posY;
        const int16_t vital = pl2data.vital;
        if (mbench::decoy) mbench::decoy->status &= ~FA_ST_HIT;
        frame();
        if (pl2data.vital < vital) {
            hits.push_back(n);
            if (hits.size() == 1) startDecoy(1, FA_CLS_SHOT, pl1data.posX, pl1data.posY + 400.0f);
        } else if (mbench::decoy && (mbench::decoy->status & FA_ST_HIT)) {
            ++shotStrikes;
        }
    }
    stopDecoy();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1] - hits[0], 20) << "the pause counts from the frame after the hit";
    EXPECT_GT(shotStrikes, 0) << "shots are struck meanwhile";
}

// Its fading cue, or a hit on her, end the attacks; the slot, the circle and
// the waves are gone within the 16 frames of the fade. Her leaving the
// requiem first does not: the rays strike on until the hit.
TEST_F(Pillar, FadingEndsTheAttacksAndFreesEverything) {
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "left the requiem, then hit" : "cue 2");
        TearDown();
        SetUp();
        FA_DATA* fa = raise(4000.0f);
        ASSERT_NE(fa, nullptr);
        const FA_REF ref(fa);
        fa->cue = 1;
        frames(12);
        if (hit) {
            mbench::bodyStands[0] = ACT_NEUTRAL;
            int on = 0;
            for (int i = 0; i < 10; ++i) {
                frame();
                on += seen.attacks;
            }
            EXPECT_EQ(on, 10) << "out of the requiem the rays strike on";
            ASSERT_NE(ref.get(), nullptr);
            pl1data.status |= PL_ST_BEING_HIT;
        } else {
            fa->cue = 2;
        }
        int attacks = 0;
        const int took = until([&] {
            attacks += seen.attacks;
            return ref.get() == nullptr;
        }, 40);
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_LE(took, 20);
        EXPECT_LE(attacks, 1) << "at most the frame of the cue or the hit";
        frames(2);
        EXPECT_TRUE(spritesWith(requiemFx::circleEffFunc).empty());
        EXPECT_TRUE(spritesWith(requiemFx::waveEffFunc).empty());
    }
}

}  // namespace
}  // namespace nessa_pillar_test
