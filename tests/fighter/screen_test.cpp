// Two fighters on screen: the fighter processes, the camera and the drawing
// process run frame by frame into the software device, and the two stand-in
// fighters show up where they stand, each in its own colours, once the camera's
// round-start fly-in has handed over to the fight view.
#include <cstdlib>
#include <cstring>
#include <string>

#include "player/anim/standin/FighterRig.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fighter_fixture.h"
#include "game/mother.h"
#include "platform/soft/soft_device.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"

namespace screen_test {

namespace {

using ftest::FighterData;

constexpr int W = 320, H = 240;

struct Rgb {
    int r, g, b;
};
Rgb rgbOf(uint16_t p) { return {((p >> 11) & 31) * 255 / 31, ((p >> 5) & 63) * 255 / 63, (p & 31) * 255 / 31}; }

class ScreenTest : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        NgrSetD3DDevice(&soft);
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        drawFlag = 1;  // the match flow turns drawing on
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
    }
    void TearDown() override {
        drawFlag = 0;
        FighterData::TearDown();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
    }
    // One frame as the frame loop runs it: clear, processes, present.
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
    // Pixels in the columns [x0, x1) that are not background, and how many of
    // them are closest to each colour.
    int drawn(int x0, int x1) const {
        int n = 0;
        const uint16_t* f = soft.frontBuffer();
        for (int y = 0; y < H; ++y)
            for (int x = x0; x < x1; ++x) n += f[y * W + x] != 0 ? 1 : 0;
        return n;
    }
    // Mean colour of the drawn pixels in the columns.
    Rgb mean(int x0, int x1) const {
        long r = 0, g = 0, b = 0, n = 0;
        const uint16_t* f = soft.frontBuffer();
        for (int y = 0; y < H; ++y)
            for (int x = x0; x < x1; ++x) {
                if (f[y * W + x] == 0) continue;
                const Rgb c = rgbOf(f[y * W + x]);
                r += c.r;
                g += c.g;
                b += c.b;
                ++n;
            }
        return n ? Rgb{int(r / n), int(g / n), int(b / n)} : Rgb{0, 0, 0};
    }
    void snapshotOnFailure(const char* name) {
        if (!::testing::Test::HasFailure()) return;
        const std::string path = std::string(KS_BINARY_DIR) + "/tests/" + name;
        NgrD3DSnapShot(&soft, path.c_str());
        ADD_FAILURE() << "the frame is in " << path;
    }

    plat::SoftDevice soft{W, H};
};

TEST_F(ScreenTest, TwoDistinctFightersStandInTheArena) {
    pl1data.fighter = FT_RAVO;   // red
    pl2data.fighter = FT_FENRO;  // blue
    for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_CAMERA_MAIN, PROC_DRAW})
        ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
    TSSortProcess();
    autoRotateFlag = 1;
    // The fly-in's 92 frames, then the glide into the fight view.
    for (int i = 0; i < 200; ++i) screenFrame();

    // Player 1 stands at x = +400, which the camera on the -z side shows on the left.
    const int left = drawn(0, W / 2 - 3), right = drawn(W / 2 + 3, W), middle = drawn(W / 2 - 3, W / 2 + 3);
    EXPECT_GT(left, 150);
    EXPECT_GT(right, 150);
    EXPECT_EQ(middle, 0);  // 800 apart: nothing between them
    const Rgb a = mean(0, W / 2), b = mean(W / 2, W);
    EXPECT_GT(a.r, a.b + 20) << "Ravo is mostly red";
    EXPECT_GT(b.b, b.r + 20) << "Fenro is mostly blue";
    // They move: the idle bob changes the picture within a second.
    std::vector<uint16_t> before(soft.frontBuffer(), soft.frontBuffer() + W * H);
    for (int i = 0; i < 20; ++i) screenFrame();
    EXPECT_NE(std::memcmp(before.data(), soft.frontBuffer(), before.size() * 2), 0);
    snapshotOnFailure("two_fighters.actual.bmp");
}

TEST_F(ScreenTest, EffectSpritesDrawInDepthOrderWithTheFighters) {
    pl1data.fighter = FT_RAVO;
    pl2data.fighter = FT_FENRO;
    for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_CAMERA_MAIN, PROC_DRAW})
        ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
    TSSortProcess();
    readEffectTexture();
    // The fly-in's 92 frames, then the glide into the fight view.
    for (int i = 0; i < 200; ++i) screenFrame();
    timeStop = 1;  // the fighters hold still, so frames can be compared
    screenFrame();
    const std::vector<uint16_t> plain(soft.frontBuffer(), soft.frontBuffer() + W * H);
    // Player 1's pixels (he stands on the left), and the background round him.
    auto changed = [&](bool onFighter) {
        int n = 0;
        for (int i = 0; i < W * H; ++i) {
            if ((i % W) >= W / 2 || (plain[size_t(i)] != 0) != onFighter) continue;
            n += soft.frontBuffer()[i] != plain[size_t(i)] ? 1 : 0;
        }
        return n;
    };
    const int fighterPixels = drawn(0, W / 2);
    ASSERT_GT(fighterPixels, 150);
    // A glow drawn towards the camera covers him; one drawn away from it is hidden
    // where he stands in front of it.
    for (uint32_t ray : {uint32_t(EFF_TOWARD), uint32_t(EFF_AWAY)}) {
        EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[17], 2, ray | EFF_NO_SCALE);  // "EF018"
        ASSERT_NE(e, nullptr);
        e->pos[0] = pl1data.posX;
        e->pos[1] = pl1data.posY;
        e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = 40.0f;
        screenFrame();
        if (ray == EFF_TOWARD) {
            EXPECT_GT(changed(true), fighterPixels / 2) << "drawn over the fighter";
        } else {
            EXPECT_LT(changed(true), fighterPixels / 10) << "hidden behind the fighter";
        }
        EXPECT_GT(changed(false), 400) << "and lit round him";
        deleteDrawList(&e->head);
        screenFrame();
    }
    timeStop = 0;
    snapshotOnFailure("effects_and_fighters.actual.bmp");
}

TEST_F(ScreenTest, FacesChangeOnTheFaceTexture) {
    pl1data.fighter = FT_SOLEN;
    pl2data.fighter = FT_BROND;
    for (int type : {PROC_PLAYER1, PROC_PLAYER2}) ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
    TSSortProcess();
    for (int i = 0; i < 3; ++i) screenFrame();
    // Both fighters play their neutral face on the frame being recorded.
    int overwrites = 0;
    TSServeProcess();
    for (const uint32_t* p = buffer_base; p && p < buffer_stack; p += p[1]) {
        if (p[1] < 2) break;
        overwrites += p[0] == NGR_OP_OVERWRITEMULTITEXTURE ? 1 : 0;
    }
    TSSortProcess();
    EXPECT_EQ(overwrites, 2);
    NgrD3DDrawBufferedPrimitive();
}

}  // namespace

}  // namespace screen_test
