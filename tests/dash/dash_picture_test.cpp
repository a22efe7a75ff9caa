// Three dash attacks on screen: the fighters in the arena, the camera and the
// drawing process running into the software device; player 1 dashes in and
// the frame is taken a few frames into the strike, with the flash and the
// fighter's own trail: Solen's ice crystals, Brond's ribbon, Ikarumi's dark orb.
// Lirel's throw whirlwind is taken the same way. Each frame is left in the
// build's tests folder (dash_<fighter>.bmp, throw_lirel.bmp) and checked against
// a stored image (KS_UPDATE_GOLDEN=1 writes them anew).
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "dash_fixture.h"
#include "platform/soft/soft_device.h"
#include "support/golden_bmp.h"
#include "support/library_state.h"

namespace dash_picture_test {

namespace {

constexpr int W = 320, H = 240;

class DashPicture : public ftest::FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        NgrSetD3DDevice(&soft);
        kstest::resetRenderState(0);
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        kstest::resetGameState();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        ksSrand(21);
        autoRotateFlag = 1;
        playFlag = 1;
        gameFlag = -1;
        drawFlag = 1;
    }
    void TearDown() override {
        drawFlag = 0;
        initDrawList();
        FighterData::TearDown();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        for (FA_DATA* slots : {fa1data, fa2data})
            for (int i = 0; i < FA_SLOT_NUM; ++i) slots[i].status = 0;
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
    // The fighters face to face in the fight view; then player 1's dash attack,
    // `into` frames after its strike cue (0x80).
    void dashAttack(int p1, int p2, int into) {
        pl1data.fighter = uint16_t(p1);
        pl2data.fighter = uint16_t(p2);
        for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_HIT_CHECK, PROC_CAMERA_MAIN, PROC_DRAW})
            ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        readEffectTexture();
        EMInitCommon();
        for (int i = 0; i < 60; ++i) screenFrame();
        // Apart, so that the strike is seen whole.
        pl1data.posX = 500.0f;
        pl2data.posX = -500.0f;
        pl1data.posY = pl2data.posY = 0.0f;
        for (int i = 0; i < 60; ++i) screenFrame();
        pl1data.request = p1 == FT_TAMURON ? ACT_THROW1 : ACT_ABA;
        screenFrame();
        pl1data.request = ACT_NEUTRAL;
        const FA_DATA* fa = nullptr;
        for (FA_DATA& s : fa1data)
            if (s.status && s.move == MV_RAVO_ABA + p1) fa = &s;
        ASSERT_NE(fa, nullptr) << "the dash attack's program";
        int n = 0;
        while (fa->cue != ABA_CUE_STRIKE && n++ < 60) screenFrame();
        ASSERT_EQ(fa->cue, ABA_CUE_STRIKE);
        for (int i = 0; i < into; ++i) screenFrame();
    }
    // Pixels brighter than the dark arena: the lights of the effects.
    int bright() const {
        int n = 0;
        for (int i = 0; i < W * H; ++i) {
            const uint16_t p = soft.frontBuffer()[i];
            n += (((p >> 11) & 31) + ((p >> 5) & 63) / 2 + (p & 31)) > 60 ? 1 : 0;
        }
        return n;
    }
    void golden(const std::string& name) {
        const std::string out = std::string(KS_BINARY_DIR) + "/tests/" + name;
        NgrD3DSnapShot(&soft, out.c_str());
        const std::string path = std::string(KS_SOURCE_DIR) + "/tests/dash/golden_" + name;
        const char* update = std::getenv("KS_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            ASSERT_EQ(NgrD3DSnapShot(&soft, path.c_str()), 1);
            GTEST_SKIP() << "golden image written: " << path;
        }
        std::vector<uint16_t> want;
        ASSERT_TRUE(kstest::readFrameBmp(path, want, W, H)) << "missing " << path << " (KS_UPDATE_GOLDEN=1 writes it)";
        int different = 0;
        for (int i = 0; i < W * H; ++i) different += kstest::channelDiff565(want[size_t(i)], soft.frontBuffer()[i]) > 1;
        EXPECT_LE(different, W * H / 500) << "the frame is in " << out;
    }

    plat::SoftDevice soft{W, H};
};

TEST_F(DashPicture, SolensTrailOfIce) {
    dashAttack(FT_SOLEN, FT_RAVO, 6);
    EXPECT_GT(bright(), 300);
    golden("dash_solen.bmp");
}

TEST_F(DashPicture, BrondsSweptRibbon) {
    dashAttack(FT_BROND, FT_RAVO, 6);
    EXPECT_GT(bright(), 300);
    golden("dash_brond.bmp");
}

TEST_F(DashPicture, IkarumisDarkOrbWithItsEchoesAndArcs) {
    dashAttack(FT_IKARUMI, FT_RAVO, 3);
    EXPECT_GT(bright(), 300);
    golden("dash_ikarumi.bmp");
}

// Lirel's throw, 50 frames into the swing: the whirlwind of wind blades open
// round her and her victim.
TEST_F(DashPicture, LirelsThrowWhirlwind) {
    pl1data.fighter = FT_LIREL;
    pl2data.fighter = FT_RAVO;
    for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_HIT_CHECK, PROC_CAMERA_MAIN, PROC_DRAW})
        ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
    TSSortProcess();
    readEffectTexture();
    EMInitCommon();
    for (int i = 0; i < 60; ++i) screenFrame();
    pl1data.posX = 100.0f;
    pl2data.posX = -100.0f;
    screenFrame();
    pl1data.request = ACT_CATCH;
    screenFrame();
    pl1data.request = ACT_NEUTRAL;
    for (int i = 0; i < 40 && pl1data.action != ACT_THROW0; ++i) screenFrame();
    ASSERT_EQ(pl1data.action, ACT_THROW0);
    pl1data.request = ACT_NEUTRAL;
    for (int i = 0; i < 50; ++i) screenFrame();
    ASSERT_EQ(pl1data.action, ACT_THROW0);
    EXPECT_GT(bright(), 3000);
    golden("throw_lirel.bmp");
}

}  // namespace

}  // namespace dash_picture_test
