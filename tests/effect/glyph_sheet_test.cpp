// The caption glyphs on screen: a word and the digits drawn as the 3D captions
// draw them (the caption view, opaque letters then their glow over them) into
// the software device; build/tests/caption_glyphs.bmp is the view to look at
// when changing the letters. The faces show the chrome's bright sky and warm
// ground, the bevels are lit from the upper left, and the glow brightens them.
#include <gtest/gtest.h>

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
#include "support/game_state.h"
#include "support/library_state.h"

namespace glyph_sheet_test {

namespace {

constexpr int W = 320, H = 240;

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

}  // namespace

}  // namespace glyph_sheet_test
