// Every stage on screen: a match of two stand-in fighters in front of each
// stage, played through the fighter, camera, stage and drawing processes into
// the software device, pictured on the first frame of the fight view. Each
// picture is written to build/tests/stage_NN.bmp (the view to look at when
// changing the scenery).
#include <cstdlib>
#include <string>
#include <vector>

#include "game/state/world.h"
#include "player/player.h"
#include "stage/Haikei.h"
#include "stage_fixture.h"

namespace {

using sttest::StageData;

class StageScreen : public StageData {};

TEST_F(StageScreen, Look) {
    const char* only = std::getenv("KS_STAGE");
    bool first = true;
    for (int stage = 1; stage < 16; ++stage) {
        if (only && std::atoi(only) != stage) continue;
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        startMatch(stage, FT_RAVO, FT_FENRO);
        untilFight();
        char name[32];
        std::snprintf(name, sizeof name, "stage_%02d.bmp", stage);
        snapshot(name);
    }
}

}  // namespace
