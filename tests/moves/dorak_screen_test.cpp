// Dorak's moves on screen: both fighters in the arena, the camera and the
// drawing process running into the software device. Each test leaves its most
// lit frame in the build folder's tests (dorak_<move>.bmp).
#include <string>
#include <vector>

#include "dorak_fixture.h"
#include "platform/soft/soft_device.h"
#include "stage/camera.h"
#include "state/actions/dorakActions.h"

namespace dorak_screen_test {

namespace {

constexpr int W = 320, H = 240;

class DorakScreen : public ftest::FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        kstest::resetGameState();
        NgrSetD3DDevice(&soft);
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        recordsReset();
        drawFlag = 1;
        playFlag = 1;
        autoRotateFlag = 1;
        kekkaiWidth = 4000.0f;
    }
    void TearDown() override {
        drawFlag = 0;
        initDrawList();
        FighterData::TearDown();
        recordsReset();
        kstest::resetGameState();
    }
    void screenFrame() {
        NgrClearColor(0, 0, 0, 0);
        NgrClear();
        NgrD3DBeginScene();
        TSServeProcess();
        TSSortProcess();
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        soft.present();
    }
    // Dorak and Fenro `d` apart in the fight view.
    void arena(float d) {
        pl1data.fighter = FT_DORAK;
        pl2data.fighter = FT_FENRO;
        for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_HIT_CHECK, PROC_CAMERA_MAIN, PROC_DRAW})
            ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        readEffectTexture();
        for (int i = 0; i < 120; ++i) screenFrame();
        pl1data.posX = d / 2;
        pl2data.posX = -d / 2;
        pl1data.posY = pl2data.posY = 0.0f;
        for (int i = 0; i < 100; ++i) screenFrame();
    }
    // Pixels lit in the lightning's colours: white-hot, or its blue or yellow.
    int electric() const {
        int n = 0;
        for (int i = 0; i < W * H; ++i) {
            const uint16_t p = soft.frontBuffer()[i];
            const int r = ((p >> 11) & 31) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
            const bool white = r > 200 && g > 200 && b > 170;
            const bool blue = b > 200 && b > r + 40;
            const bool yellow = r > 200 && g > 180 && b < 140;
            n += white || blue || yellow ? 1 : 0;
        }
        return n;
    }
    // Runs `frames` frames and keeps the frame with the most lightning.
    int brightest(int frames, const char* name) {
        int most = 0;
        for (int i = 0; i < frames; ++i) {
            screenFrame();
            const int n = electric();
            if (n > most) {
                most = n;
                NgrD3DSnapShot(&soft, (std::string(KS_BINARY_DIR) + "/tests/" + name).c_str());
            }
        }
        return most;
    }

    plat::SoftDevice soft{W, H};
};

TEST_F(DorakScreen, TheBoltAndTheBallAreDrawnAsLightning) {
    arena(2400);
    const int before = electric();
    pl1data.request = ACT_SHOOT_S0;
    screenFrame();
    pl1data.request = ACT_NEUTRAL;
    EXPECT_GT(brightest(60, "dorak_trigger.bmp"), before + 300);
}

TEST_F(DorakScreen, TheExecutionLashesItsVictimWithBolts) {
    arena(1400);
    const int before = electric();
    pl1data.request = DORAK_EXECUTION;
    screenFrame();
    pl1data.request = ACT_NEUTRAL;
    EXPECT_GT(brightest(160, "dorak_execution.bmp"), before + 300);
}

TEST_F(DorakScreen, TheSwordLeavesItsTrail) {
    arena(2400);
    const int before = electric();
    pl1data.request = DORAK_LIGHTNING_SWORD;
    screenFrame();
    pl1data.request = ACT_NEUTRAL;
    EXPECT_GT(brightest(50, "dorak_sword.bmp"), before + 300);
}

}  // namespace

}  // namespace dorak_screen_test
