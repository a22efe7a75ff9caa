// Zhal's destiny after-images on the move bench: none when his action goes in
// the start-up frames, only image 1 with one free record, the images on the
// points his action writes, and their fade through a time stop.
#include <gtest/gtest.h>

#include <vector>

#include "moves/move_bench.h"
#include "moves/zhal/zhalMoves.h"
#include "player/moveRows.h"
#include "state/actions/zhalActions.h"

namespace zhal_unmei_test {
namespace {

using mbench::MoveBench;

class Unmei : public MoveBench {
protected:
    void TearDown() override {
        for (EFF_WORK* e : filler_) deleteDrawList(&e->head);
        MoveBench::TearDown();
    }
    // The images' move for Zhal (player 1, in his double image).
    FA_DATA* images() {
        start(FT_ZHAL, FT_RAVO);
        FA_DATA* fa = launch(0, ZHAL_DESTINY, MV_UNMEI, 0, 0);
        float* u = unmeiWork[0].unmeiPos;
        const float at[6] = {100.0f, 200.0f, 0.0f, -300.0f, 400.0f, 0.0f};
        for (int i = 0; i < 6; ++i) u[i] = at[i];
        return fa;
    }
    static std::vector<EFF_WORK*> shown() { return sprites(zhalEffectInfo[1]); }
    // Takes every free pool record but `keep`.
    void fillPool(int keep) {
        while (EFF_WORK* e = effectSet(nullptr, &zhalEffectInfo[1], 2, EFF_HIDDEN)) filler_.push_back(e);
        for (int i = 0; i < keep && !filler_.empty(); ++i) {
            deleteDrawList(&filler_.back()->head);
            filler_.pop_back();
        }
    }
    std::vector<EFF_WORK*> filler_;
};

// Out of his action within the start-up frames: no image at all.
TEST_F(Unmei, LeavingTheActionInTheStartUpMakesNoImage) {
    FA_DATA* fa = images();
    ASSERT_NE(fa, nullptr);
    frame();
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(6);
    EXPECT_EQ(fa->status, 0u);
    EXPECT_TRUE(shown().empty());
}

// Two images on their points, fading in by 16; the end mark fades them out by
// 32 a frame, through a time stop.
TEST_F(Unmei, TheImagesFollowTheirPointsAndFadeOnThroughATimeStop) {
    FA_DATA* fa = images();
    ASSERT_NE(fa, nullptr);
    frames(5);
    std::vector<EFF_WORK*> s = shown();
    ASSERT_EQ(s.size(), 2u);
    for (EFF_WORK* e : s) {
        const int i = int(e->work[4]);
        EXPECT_FLOAT_EQ(e->pos[0], unmeiWork[0].unmeiPos[3 * i]) << i;
        EXPECT_FLOAT_EQ(e->pos[1], unmeiWork[0].unmeiPos[3 * i + 1]) << i;
        EXPECT_GT(e->alpha, 0);
    }
    frames(20);
    EXPECT_EQ(s[0]->alpha, 255);
    timeStop = 1;
    fa->priv[3] = UNMEI_END;
    frame();
    EXPECT_EQ(s[0]->alpha, 255 - 32);
    frames(8);
    EXPECT_TRUE(shown().empty()) << "gone 8 frames after the end mark";
    EXPECT_EQ(fa->status, 0u);
}

// With one free record only image 1 shows.
TEST_F(Unmei, WithOneFreeRecordOnlyImageOneShows) {
    FA_DATA* fa = images();
    ASSERT_NE(fa, nullptr);
    fillPool(1);
    frames(5);
    const std::vector<EFF_WORK*> s = shown();
    int live = 0;
    for (EFF_WORK* e : s)
        if (e->func == unmeiEffFunc) {
            ++live;
            EXPECT_EQ(e->work[4], 1u);
        }
    EXPECT_EQ(live, 1);
}

}  // namespace
}  // namespace zhal_unmei_test
