// Ylvane's throw effect, driven by its cues as her throw writes them, with the
// drawing pass playing the effects' animations: her hand glows at the grip, the
// face fire, flash and cry at the blow, the end once her glows have died down (or
// at its next look when the blow came with the grip), a hit on her; and the face
// fire's four bursts of sparks in their colours.
#include <algorithm>
#include <vector>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "fighter/own_script_fight.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/common/throwCue.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/ds.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace ylvane_test {

namespace {

class YlvaneThrowFx : public ftest::OwnScriptFight {
protected:
    void TearDown() override {
        drawFlag = 0;
        OwnScriptFight::TearDown();
    }
    // Ylvane holding Ravo with the drawing pass running, and her throw effect's
    // slot with its program.
    FA_DATA* effect() {
        pl1data.fighter = FT_YLVANE;
        pl2data.fighter = FT_RAVO;
        for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_HIT_CHECK, PROC_CAMERA_MAIN, PROC_DRAW})
            if (!TSCreateProcess(type, 4096, 0, nullptr)) return nullptr;
        readEffectTexture();
        drawFlag = 1;
        TSSortProcess();
        steps(3);
        apart(300);
        return effectSlot(MV_YLVANE_THROW_EFFECT);
    }
    // A frame, keeping the sound cues queued in it.
    std::vector<int> cues;
    void cueStep() {
        dsInitCue();
        step();
        cues.insert(cues.end(), aiPlayCue, aiPlayCue + iCuePos);
    }
};

TEST_F(YlvaneThrowFx, TheBlowSetsTheFaceAlightAndItEndsOnceHerGlowsHaveDiedDown) {
    FA_DATA* fa = effect();
    ASSERT_NE(fa, nullptr);
    steps(5);
    EXPECT_EQ(sprites(ylvaneEffectInfo[4]).size(), 0u) << "nothing before the grip";
    fa->cue = THROW_CUE_FIRST;
    steps(20);
    ASSERT_NE(fa->status, 0u) << "alight while she holds the victim";
    fa->cue = THROW_CUE_SECOND;
    cueStep();
    const std::vector<EFF_WORK*> fire = sprites(ylvaneEffectInfo[4]);
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0]->func, faceFireFunc);
    EXPECT_FLOAT_EQ(fire[0]->scaleX, 3.2f);
    EXPECT_FLOAT_EQ(fire[0]->rayOffset, -60.0f);
    EXPECT_FALSE(fire[0]->flags & (EFF_TIME_STOP | EFF_TIME_SLOW)) << "it rests in a time stop and on still frames";
    EXPECT_EQ(reinterpret_cast<PL_DATA*>(fire[0]->work[0]), &pl2data);
    const std::vector<EFF_WORK*> flash = sprites(commonEffectInfo[7]);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_FLOAT_EQ(flash[0]->scaleX, 6.4f);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), dsCue(plSoundBank(FT_YLVANE, 0), 47)), 1);
    // Her glows die down (their end animations) and then it ends.
    const int frames = until([&] { return fa->status == 0; }, 60);
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 60);
    steps(2);
    EXPECT_EQ(sprites(ylvaneEffectInfo[4]).size(), 1u) << "the face fire outlives it";
}

TEST_F(YlvaneThrowFx, TheBlowWithTheGripInOneFrameEndsItAtItsNextLook) {
    FA_DATA* fa = effect();
    ASSERT_NE(fa, nullptr);
    steps(3);
    fa->cue = THROW_CUE_SECOND;
    step();
    EXPECT_EQ(sprites(ylvaneEffectInfo[4]).size(), 1u) << "the face fire all the same";
    EXPECT_LE(until([&] { return fa->status == 0; }, 5), 2) << "no glow to wait for";
}

TEST_F(YlvaneThrowFx, AHitOnHerBeforeTheGripEndsItAtOnceAndAfterTheBlowChangesNothing) {
    FA_DATA* fa = effect();
    ASSERT_NE(fa, nullptr);
    steps(3);
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_LE(until([&] { return fa->status == 0; }, 5), 2);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(sprites(ylvaneEffectInfo[4]).size(), 0u);
    TearDown();
    SetUp();

    // After the blow the glows are dying down already: it ends as it would.
    int unhurt = 0, hurt = 0;
    for (const bool hit : {false, true}) {
        fa = effect();
        ASSERT_NE(fa, nullptr);
        fa->cue = THROW_CUE_FIRST;
        steps(10);
        fa->cue = THROW_CUE_SECOND;
        step();
        if (hit) pl1data.status |= PL_ST_BEING_HIT;
        (hit ? hurt : unhurt) = until([&] { return fa->status == 0; }, 60);
        pl1data.status &= ~PL_ST_BEING_HIT;
        TearDown();
        SetUp();
    }
    EXPECT_EQ(hurt, unhurt);
}

// Four bursts of sparks eight calls apart (a burst that finds no cloud is tried
// again eight calls later), in their colours in turn, and the fire dies down at
// the age of 30.
TEST_F(YlvaneThrowFx, TheFaceFireThrowsFourBurstsInTheirColoursAndDiesDownAtThirty) {
    start(FT_YLVANE, FT_RAVO);
    apart(300);
    EFF_WORK* f = effectSet(nullptr, &ylvaneEffectInfo[4], 0, 0);
    ASSERT_NE(f, nullptr);
    f->func = faceFireFunc;
    f->work[0] = reinterpret_cast<uintptr_t>(&pl2data);
    effSetWorkF(f, 1, 0.0f);
    f->work[4] = 0;
    // Every cloud taken but one at the second try.
    for (DOTS& d : dotsWork) d.head.kind |= DRAW_IN_LIST;
    std::vector<std::vector<int>> colours;
    std::vector<int> calls;
    for (int call = 0; call < 40; ++call) {
        if (call == 16) dotsWork[0].head.kind &= ~DRAW_IN_LIST;  // one free again
        if (call == 8) dotsWork[1].head.kind &= ~DRAW_IN_LIST;
        for (DOTS& d : dotsWork) d.state = 0;
        const auto before = f->work[4];
        f->age = call;
        faceFireFunc(f);
        if (f->work[4] != before) {
            calls.push_back(call);
            for (const DOTS& d : dotsWork)
                if (d.state & 1) colours.push_back({d.color[0], d.color[1], d.color[2]});
            for (DOTS& d : dotsWork) d.head.kind |= DRAW_IN_LIST;  // keep it taken
        }
        if (call == 29) {
            EXPECT_NE(f->anim[0], f->animEnd[0]);
        }
        if (call == 30) {
            EXPECT_EQ(f->anim[0], f->animEnd[0]) << "dying down at 30";
        }
    }
    for (DOTS& d : dotsWork) d.head.kind &= ~DRAW_IN_LIST;
    EXPECT_EQ(calls, (std::vector<int>{8, 16})) << "none free on call 0; one each on 8 and 16";
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], (std::vector<int>{192, 0, 0})) << "dark red first";
    EXPECT_EQ(colours[1], (std::vector<int>{255, 192, 0})) << "then orange-yellow";
    const unsigned char* third = faceFireColour(2);
    const unsigned char* fourth = faceFireColour(3);
    EXPECT_EQ((std::vector<int>{third[0], third[1], third[2], fourth[0], fourth[1], fourth[2]}),
              (std::vector<int>{255, 127, 0, 255, 127, 63}));
}

}  // namespace

}  // namespace ylvane_test
