// The caption letters on screen: words and the digits drawn as the 3D captions
// draw them (the caption view, opaque letters then their glow over them) into
// the software device; build/tests/caption_glyphs.bmp is the view to look at
// when changing the letters, and the whole alphabet at the captions' angles is
// a golden picture. The faces show the chrome's bright sky and warm ground, the
// bevels are lit from the upper left, and the glow brightens them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrScene.h"
#include "content/EffectModelContent.h"
#include "effect/Draw.h"
#include "effect/Emctrl.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "runtime/Tssvc.h"
#include "support/effect_data.h"
#include "support/golden_bmp.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace glyph_sheet_test {

namespace {

constexpr int W = 1008, H = 768;

class GlyphSheet : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        TSInit();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, kstest::effectDataDir()}));
        kstest::resetCommandBuffer();
        NgrSetD3DDevice(&dev);
        kstest::resetRenderState(0);
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        EMInitCommon();
        // The textures are there once their uploads have been carried out.
        NgrD3DDrawBufferedPrimitive();
    }
    void TearDown() override {
        NgrResetScene();
        NgrD3DDrawBufferedPrimitive();
        NgrD3DFreeBuffer();
        NgrSetD3DDevice(nullptr);
        plat::shutdown();
        kstest::resetGameState();
    }
    // One caption line of letters at height y (caption units), drawn as the
    // caption process draws: opaque letters, then the glow with blending.
    void line(const std::string& text, float y, int glowAlpha) {
        std::vector<EM_ITEM*> opaque, glow;
        const float pitch = 0.6f;
        for (size_t i = 0; i < text.size(); ++i) {
            EM_ITEM* o = EMBasicSet(&emCommon, content::captionPart(text[i], false), 0x282);
            EM_ITEM* g = EMBasicSet(&emCommon, content::captionPart(text[i], true), 0x302);
            ASSERT_TRUE(o && g);
            o->trans[0] = pitch * (float(text.size()) - 1.0f) / 2.0f - pitch * float(i);
            o->trans[1] = y;
            for (float& s : o->scale) s = 0.0045f;
            g->parent = o;
            g->alpha = int16_t(glowAlpha);
            opaque.push_back(o);
            glow.push_back(g);
        }
        NgrPushMatrix();
        NgrLoadIdentity();
        // The caption view's letters stand 5 units in front of its eye at z -500
        // (a row's letters are 0.6 apart).
        NgrTranslateZf(-495.0f);
        for (EM_ITEM* o : opaque) EMCalcPut(o, EM_CLASS_80);
        NgrAlphaBlendingMode(1);
        for (EM_ITEM* g : glow) EMCalcPut(g, EM_CLASS_100);
        NgrAlphaBlendingMode(0);
        NgrTextureID(0);
        NgrPopMatrix();
    }

    plat::SoftDevice dev{W, H};
};

TEST_F(GlyphSheet, CaptionLettersAreLitChromeBlocksWithTheirGlow) {
    NgrPerspective(60.0f, 4.0f / 3.0f, 1.0f);
    const float eye[3] = {0, 0, -500}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    NgrClearColor(20, 24, 40, 0);
    NgrClear();
    NgrD3DBeginScene();
    NgrSetDepthMode(2);
    EMCalcFinClear();
    line("READY", 1.3f, 95);
    line("GAME OVER", 0.3f, 95);
    line("0123456789", -0.7f, 95);
    line("KO", -1.7f, 255);
    NgrD3DEndScene();
    NgrD3DDrawBufferedPrimitive();
    dev.present();
    const std::string path = std::string(KS_BINARY_DIR) + "/tests/caption_glyphs.bmp";
    NgrD3DSnapShot(&dev, path.c_str());
    const uint16_t* f = dev.frontBuffer();
    const uint16_t clear = f[0];
    int drawn = 0;
    std::set<uint16_t> colours;
    for (int i = 0; i < W * H; ++i) {
        if (f[i] == clear) continue;
        ++drawn;
        colours.insert(f[i]);
    }
    EXPECT_GT(drawn, W * H / 12) << "four lines of letters";
    EXPECT_GT(colours.size(), 60u) << "chrome, bevels and glow: many shades";
    // READY reads from left to right: its R (the first letter) is on the left.
    int leftmost = W, rightmost = 0;
    for (int y = 0; y < H / 4; ++y)
        for (int x = 0; x < W; ++x)
            if (f[y * W + x] != clear) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_LT(leftmost, W / 2);
    EXPECT_GT(rightmost, W / 2);
}

// Every letter and digit of the captions at the angles the captions turn
// through (READY tumbling about x and turning about y into GO, CONTINUE
// spinning, the result lines rising tilted about x), at the smallest caption
// size (the 0.003 rows in the caption view): each must read as itself. Each
// tile is the caption view of the game's 640 x 480 screen cut down to the
// tile round a letter at its middle. Bands of two rows from the top: upright;
// turned 35 and 65 degrees about y; tilted 35, 65 and -35 degrees about x.
TEST_F(GlyphSheet, EveryCaptionLetterReadsAsItselfAtTheTurnsAngles) {
    constexpr int kTileW = 56, kTileH = 64, kPerRow = 18;
    static_assert(kPerRow * kTileW <= W && 12 * kTileH <= H);
    // The game's caption view: 60 degrees across 640 pixels.
    const float tileFov = 2.0f * std::atan(std::tan(30.0f * 3.14159265f / 180.0f) * kTileW / 640.0f) * 180.0f /
                          3.14159265f;
    const float eye[3] = {0, 0, -500}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    NgrClearColor(20, 24, 40, 0);
    NgrClear();
    NgrD3DBeginScene();
    NgrSetDepthMode(2);
    EMCalcFinClear();
    struct Turn {
        float aboutX, aboutY;
    };
    const Turn turns[] = {{0, 0}, {0, 35}, {0, 65}, {35, 0}, {65, 0}, {-35, 0}};
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int tile = 0;
    for (const Turn& t : turns) {
        for (char c : letters) {
            const int x0 = (tile % kPerRow) * kTileW, y0 = (tile / kPerRow) * kTileH;
            ++tile;
            NgrClipWindow(x0, y0, x0 + kTileW, y0 + kTileH);
            NgrPerspective(tileFov, float(kTileW) / float(kTileH), 1.0f);
            NgrLookAt(eye, dir, up);
            EM_ITEM* o = EMBasicSet(&emCommon, content::captionPart(c, false), 0x282);
            EM_ITEM* g = EMBasicSet(&emCommon, content::captionPart(c, true), 0x302);
            ASSERT_TRUE(o && g);
            for (float& k : o->scale) k = 0.003f;
            g->parent = o;
            g->alpha = 95;
            NgrPushMatrix();
            NgrLoadIdentity();
            NgrTranslateZf(-495.0f);
            NgrRotateXf(t.aboutX);
            NgrRotateYf(t.aboutY);
            EMCalcPut(o, EM_CLASS_80);
            NgrAlphaBlendingMode(1);
            EMCalcPut(g, EM_CLASS_100);
            NgrAlphaBlendingMode(0);
            NgrTextureID(0);
            NgrPopMatrix();
            EMFree(g);
            EMFree(o);
        }
        NgrD3DDrawBufferedPrimitive();  // a band at a time: the frame's buffer holds less
    }
    NgrClipWindow(-1, 0, 0, 0);
    NgrD3DEndScene();
    NgrD3DDrawBufferedPrimitive();
    dev.present();
    const kstest::GoldenCheck check =
        kstest::checkGoldenFrame("tests/effect/golden_caption_letters.bmp", dev.frontBuffer(), W, H);
    if (check.result == kstest::GoldenResult::Written) GTEST_SKIP() << check.message;
    EXPECT_EQ(check.result, kstest::GoldenResult::Same) << check.message;
}

}  // namespace

}  // namespace glyph_sheet_test
