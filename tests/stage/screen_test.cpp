// Every stage on screen: a match of two stand-in fighters in front of each
// stage, played through the fighter, camera, stage and drawing processes into
// the software device, pictured when the fight starts (build/tests/stage_NN.bmp
// is the view to look at when changing the scenery). Each picture shows the
// fighters in front of a stage that covers the screen with painted, textured
// scenery; no two stages look alike (but stages 1 and 10, one place with one
// start: the table gives them the same scene, light and first gate); four
// stages are checked against stored pictures (KS_UPDATE_GOLDEN=1 writes them).
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "VXLlib/NgrD3DSnapShot.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage_fixture.h"
#include "state/world.h"
#include "support/golden_bmp.h"

namespace screen_test {

namespace {

using sttest::StageData;

class StageScreen : public StageData {};

TEST_F(StageScreen, EveryStageIsAPlaceWithTheFightersInFrontOfIt) {
    std::vector<std::vector<uint16_t>> pictures(STAGE_NUM);
    for (int stage = 1; stage < STAGE_NUM; ++stage) {
        SCOPED_TRACE(stage);
        if (stage > 1) {
            TearDown();
            SetUp();
        }
        startMatch(stage, FT_RAVO, FT_FENRO);
        untilFight();
        char name[32];
        std::snprintf(name, sizeof name, "stage_%02d.bmp", stage);
        snapshot(name);
        pictures[size_t(stage)] = picture();
        // Everything held still: the same frame again is the same picture.
        TSDealJob(PROC_CAMERA_MAIN, TS_JOB_LOCK);
        timeStop = 1;
        frame();
        frame();
        const std::vector<uint16_t> all = picture();
        frame();
        EXPECT_LT(sttest::differing(all, picture()), W * H / 200);
        // Without the fighters, then without the stage.
        pl1data.status |= PL_ST_STOP_UNTARGET;
        pl2data.status |= PL_ST_STOP_UNTARGET;
        frame();
        const std::vector<uint16_t> stageOnly = picture();
        bgDispSw = 1;
        frame();
        frame();
        const std::vector<uint16_t> nothing = picture();
        EXPECT_GT(sttest::differing(all, stageOnly), W * H / 50) << "the fighters stand in front";
        EXPECT_GT(sttest::differing(stageOnly, nothing), W * H * 7 / 10) << "the stage fills the screen";
        // Painted and textured, not flat: many colours, light and dark.
        std::set<uint16_t> colours(stageOnly.begin(), stageOnly.end());
        EXPECT_GT(colours.size(), 300u);
        int dark = 0, bright = 0;
        for (uint16_t p : stageOnly) {
            int r, g, b;
            sttest::rgbOf(p, r, g, b);
            const int l = (r * 3 + g * 6 + b) / 10;
            dark += l < 60 ? 1 : 0;
            bright += l > 120 ? 1 : 0;
        }
        EXPECT_GT(dark + bright, W * H / 10);
        EXPECT_GT(bright, W * H / 200) << "something in it is lit";
        timeStop = 0;
        bgDispSw = 0;
    }
    for (int a = 1; a < STAGE_NUM; ++a)
        for (int b = a + 1; b < STAGE_NUM; ++b) {
            // Stages 1 and 10 are one place with one start (the same scene,
            // light and first gate), seen from their own fight views: they
            // differ as much as two other stages do.
            EXPECT_GT(sttest::differing(pictures[size_t(a)], pictures[size_t(b)]), W * H / 3)
                << "stages " << a << " and " << b;
        }
    // The stored pictures of four stages.
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    for (int stage : {2, 5, 12, 13}) {
        SCOPED_TRACE(stage);
        char name[64];
        std::snprintf(name, sizeof name, "/tests/stage/golden_stage%02d.bmp", stage);
        const std::string path = std::string(KS_SOURCE_DIR) + name;
        const std::vector<uint16_t>& got = pictures[size_t(stage)];
        if (update && *update) {
            std::snprintf(name, sizeof name, "stage_%02d.bmp", stage);
            std::vector<uint8_t> f;
            std::FILE* in = std::fopen((std::string(KS_BINARY_DIR) + "/tests/" + name).c_str(), "rb");
            ASSERT_NE(in, nullptr);
            int c;
            while ((c = std::fgetc(in)) != EOF) f.push_back(uint8_t(c));
            std::fclose(in);
            std::FILE* out = std::fopen(path.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(f.data(), 1, f.size(), out);
            std::fclose(out);
            continue;
        }
        std::vector<uint16_t> want;
        ASSERT_TRUE(kstest::readFrameBmp(path, want, W, H)) << "missing " << path << " (KS_UPDATE_GOLDEN=1 writes it)";
        int different = 0;
        for (size_t i = 0; i < want.size(); ++i) different += kstest::channelDiff565(want[i], got[i]) > 1 ? 1 : 0;
        EXPECT_LT(different, W * H / 200) << "the picture is in build/tests/stage_" << stage << ".bmp";
    }
}

}  // namespace

}  // namespace screen_test
