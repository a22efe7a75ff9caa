// A picture of the pose effects and an explosion, drawn headless through the
// drawing process, the command buffer and the software device: Ravo's flaming
// hand with its sparks and Vorlash's lightning ribbons beside a large
// explosion. The frame is written to build/tests/effect_pose.bmp and checked
// against a stored image (KS_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrScene.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Fblast.h"
#include "effect/Wleffect.h"
#include "state/world.h"
#include "platform/soft/soft_device.h"
#include "player/anim/mtctrl.h"
#include "state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "support/effect_data.h"
#include "effect_fixture.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "support/golden_bmp.h"

namespace pose_picture_test {

namespace {

class PosePicture : public fxtest::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // The arena's plane (z = 0) seen from 1600 in front.
        const float eye[3] = {0, 0, 1600};
        placeCamera(eye);
        ksSrand(33);
    }
    static void load(const char* file, int slot) { ASSERT_TRUE(loadEffectScene(file, slot)) << file; }
    // A fighter whose every part stands at `at`, unturned.
    static void stand(PL_DATA* pl, MT_DATA* mt, int side, uint16_t fighter, const float* at) {
        pl->side = uint16_t(side);
        pl->fighter = fighter;
        pl->action = ACT_WON0;
        pl->motion = mt;
        pl->posX = at[0], pl->posY = at[1], pl->posZ = at[2];
        for (int p = 0; p < MT_PART_MAX; ++p) {
            float* m = mt->matrix[p];
            for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
            for (int k = 0; k < 3; ++k) mt->pos[p][k] = m[12 + k] = at[k];
        }
    }
    void frame() {
        TSSortProcess();
        TSServeProcess();
        drawPicture(10, 10, 24);
    }
    // Pixels of a box brighter than the background.
    int lit(int x0, int y0, int x1, int y1) const {
        const uint16_t* f = dev->frontBuffer();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint16_t p = f[y * W + x];
                n += (((p >> 11) & 31) + ((p >> 5) & 63) / 2 + (p & 31)) > 24 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(PosePicture, HandFireRibbonsAndAnExplosion) {
    load("p1effect.bin", 0);  // Ravo
    load("p5effect.bin", 1);  // Vorlash
    load("p0effect.bin", 2);
    // Ravo on the left, Vorlash on the right, the explosion between and behind.
    const float ravoAt[3] = {-560, -100, 0}, vorlashAt[3] = {560, -50, 0};
    stand(&pl1data, &mt1data, 0, FT_RAVO, ravoAt);
    stand(&pl2data, &mt2data, 1, FT_VORLASH, vorlashAt);
    WinLostEffect(&pl1data);
    WinLostEffect(&pl2data);
    FA_DATA* slot = &fa1data[0];
    slot->status = 1;
    slot->posX = 0, slot->posY = 250, slot->posZ = 0;
    slot->rotY = 512;
    slot->owner = &pl1data;
    ASSERT_NE(bombAnimationStart(bombAnimationTask, slot, 50), nullptr);
    for (int f = 0; f < 9; ++f) frame();

    const std::string out = std::string(KS_BINARY_DIR) + "/tests/effect_pose.bmp";
    NgrD3DSnapShot(dev.get(), out.c_str());
    EXPECT_GT(lit(0, 0, W / 3, H), 60) << "Ravo's hand and sparks";
    EXPECT_GT(lit(2 * W / 3, 0, W, H), 200) << "Vorlash's ribbons";
    EXPECT_GT(lit(W / 3, 0, 2 * W / 3, H), 400) << "the explosion";

    const kstest::GoldenCheck g = kstest::checkGoldenFrameNear("tests/effect/golden_pose.bmp", dev->frontBuffer(), W, H);
    if (g.result == kstest::GoldenResult::Written) GTEST_SKIP() << g.message;
    ASSERT_NE(g.result, kstest::GoldenResult::Missing) << g.message;
    EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message << "; the frame is in " << out;
}

}  // namespace

}  // namespace pose_picture_test
