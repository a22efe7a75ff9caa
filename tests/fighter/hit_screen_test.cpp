// The hit and charge effects on screen: both fighters in the arena, the camera
// and the drawing process running into the software device. Time is stopped so
// the fighters hold still, and the effects belong to Zhal (the struck fighter,
// or the one charging), whose effects run through his own stopped time. Each
// test writes its frame to the build folder's tests (hit_effect.bmp,
// charge_effect.bmp).
#include <cstring>
#include <string>
#include <vector>

#include "effect/Dameff.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fighter_fixture.h"
#include "game/mother.h"
#include "platform/soft/soft_device.h"
#include "player/player.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/world.h"

namespace hit_screen_test {

namespace {

using ftest::FighterData;

constexpr int W = 320, H = 240;

class EffectScreen : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        NgrSetD3DDevice(&soft);
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        drawFlag = 1;
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
    }
    void TearDown() override {
        timeStop = 0;
        drawFlag = 0;
        initDrawList();
        FighterData::TearDown();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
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
    // The fighters in the fight view, then time stopped.
    void arena(int p1, int p2) {
        pl1data.fighter = uint16_t(p1);
        pl2data.fighter = uint16_t(p2);
        for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_CAMERA_MAIN, PROC_DRAW})
            ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        readEffectTexture();
        for (int i = 0; i < 200; ++i) screenFrame();
        timeStop = 1;
        screenFrame();
        screenFrame();
        plain.assign(soft.frontBuffer(), soft.frontBuffer() + W * H);
    }
    // Pixels that differ from the still frame, and how many of them are mostly
    // the given channel mix (r, g, b weights).
    int changed() const {
        int n = 0;
        for (int i = 0; i < W * H; ++i) n += soft.frontBuffer()[i] != plain[size_t(i)] ? 1 : 0;
        return n;
    }
    int changedWhere(bool (*test)(int r, int g, int b)) const {
        int n = 0;
        for (int i = 0; i < W * H; ++i) {
            const uint16_t p = soft.frontBuffer()[i];
            if (p == plain[size_t(i)]) continue;
            const int r = ((p >> 11) & 31) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
            n += test(r, g, b) ? 1 : 0;
        }
        return n;
    }
    void snapshot(const char* name) {
        const std::string path = std::string(KS_BINARY_DIR) + "/tests/" + name;
        NgrD3DSnapShot(&soft, path.c_str());
        if (::testing::Test::HasFailure()) ADD_FAILURE() << "the frame is in " << path;
    }

    plat::SoftDevice soft{W, H};
    std::vector<uint16_t> plain;
};

bool fiery(int r, int g, int b) { return r > 150 && b < r - 80 && g * 4 < r * 3; }  // red to orange, not gold
bool cyan(int r, int g, int b) { return g > r + 30 && b > r + 30; }

TEST_F(EffectScreen, AFireHitBurnsOnTheStruckFighter) {
    arena(FT_RAVO, FT_ZHAL);
    pl2data.status |= PL_ST_BEING_HIT;
    pl2data.damKind = 1;
    damageEffect2(&pl1data);
    int most = 0;
    for (int i = 0; i < 14; ++i) {
        screenFrame();
        const int c = changedWhere(fiery);
        if (c > most) {
            most = c;
            snapshot("hit_effect.bmp");
        }
    }
    EXPECT_GT(most, 150) << "the flames show in fire colours on him";
    pl2data.status &= ~PL_ST_BEING_HIT;
    for (int i = 0; i < 60; ++i) screenFrame();
    EXPECT_EQ(changedWhere(fiery), 0) << "and are gone";
}

TEST_F(EffectScreen, ChargingGlowsWithSpikesRingsAndLines) {
    arena(FT_ZHAL, FT_RAVO);
    pl1data.action = ACT_NCHARGE;
    ASSERT_NE(TSCreateProcess(PROC_EF_CHARGE, 4096, 0, &pl1data), nullptr);
    TSSortProcess();
    for (int i = 0; i < 12; ++i) screenFrame();
    pl1data.action = ACT_NCHARGE;
    screenFrame();
    const int c = changed();
    EXPECT_GT(c, 1500) << "the spikes and rings cover much of the screen";
    EXPECT_GT(changedWhere(cyan), 1000) << "cyan light";
    snapshot("charge_effect.bmp");
    EXPECT_EQ(TSCountActiveProcess(PROC_EF_CHARGE), 1);
}

}  // namespace

}  // namespace hit_screen_test
