// Zhal's chain sword and its replay send the same chain with the same dial
// behind it; what tells the replay apart is the flash where the chain sets
// off. Drawn through the software device as the chain draws them (the dial at
// scale 9.6, the flash at 6.4), nine frames on (where the moves sheet's second
// shot falls after the release), the flash must still light a good patch of
// the screen and be warm where the dial is cold blue.
#include <gtest/gtest.h>

#include <cstdint>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect_fixture.h"
#include "state/records.h"

namespace replay_flash_test {

namespace {

struct Look {
    int lit = 0;          // pixels lit above the backdrop
    double warmth = 0.0;  // mean red minus blue of those pixels, 0..1
};

class ReplayFlash : public fxtest::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        pl1data.side = 0;
        pl1data.fighter = FT_ZHAL;
        ASSERT_TRUE(loadEffectScene("p8effect.bin", 0));
    }

    // The row drawn alone at `scale` 800 ahead, `frames` frames on; taken away after.
    Look look(const EFFECT_INFO* row, float scale, int frames) {
        EFF_WORK* e = effectSet(nullptr, row, 0, 0);
        EXPECT_NE(e, nullptr);
        if (!e) return {};
        e->pos[0] = e->pos[1] = 0.0f;
        e->pos[2] = -800.0f;
        e->scaleX = e->scaleY = scale;
        for (int f = 0; f < frames; ++f) drawPicture(0, 0, 0);
        Look l;
        double warm = 0.0;
        const uint16_t* px = dev->frontBuffer();
        for (int i = 0; i < W * H; ++i) {
            const int r = (px[i] >> 11) & 31, g = (px[i] >> 5) & 63, b = px[i] & 31;
            if (r + g / 2 + b <= 24) continue;
            ++l.lit;
            warm += double(r - b) / 31.0;
        }
        if (l.lit) l.warmth = warm / l.lit;
        deleteDrawList(&e->head);
        return l;
    }
};

TEST_F(ReplayFlash, NineFramesOnTheFlashStillShowsWarmBesideTheColdDial) {
    const Look flash = look(&zhalEffectInfo[12], 6.4f, 10);
    const Look dial = look(&zhalEffectInfo[6], 9.6f, 10);
    std::printf("flash %d px warmth %.2f, dial %d px warmth %.2f\n", flash.lit, flash.warmth, dial.lit, dial.warmth);
    EXPECT_GT(flash.lit, W * H / 50) << "the flash has faded before the chain reaches its mark";
    EXPECT_GT(flash.warmth - dial.warmth, 0.15) << "the flash takes the dial's colour";
}

}  // namespace

}  // namespace replay_flash_test
