// Every notice of the overlay as it reads on screen: its pieces drawn from the
// generated sprite font and notice sheets through the software device (at twice
// the layout's size, so a texel is a pixel) and the notice's own strip of the
// frame compared with a stored picture. One picture a notice, each a crop a few
// hundred pixels wide and 30 high; KS_UPDATE_GOLDEN=1 writes them anew.
#include <algorithm>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "display/display_fixture.h"
#include "game/Attend.h"
#include "platform/soft/soft_device.h"
#include "runtime/Ascii.h"
#include "runtime/sysram.h"
#include "support/golden_bmp.h"

namespace notice_golden_test {

namespace {

constexpr int W = 768, H = 480, kScale = 2;  // the 384 x 240 layout at two pixels a unit

struct Notice {
    std::string name;
    bool sheet;  // drawn from the notice sheet (else the sprite font)
    std::vector<DISP_SPRITE> pieces;
};

class NoticeGolden : public ::testing::Test {
protected:
    void SetUp() override { disptest::resetDisplayWorld(&dev); }
    void TearDown() override { disptest::closeDisplayWorld(); }

    // The notices of side 0 as the overlay builds them (the sprite font's with
    // `font`), their digit pieces showing 7; the banners are side 1's, which
    // stand on side 0's half.
    static std::vector<Notice> notices(bool font, const std::string& suffix = "") {
        const ATTENTION_PRIM& a = attentionPrim;
        auto pieces = [](const DISP_SPRITE* p, int n, int digitAt = -1) {
            std::vector<DISP_SPRITE> v(p, p + n);
            if (digitAt >= 0) attentionDigit(&v[size_t(digitAt)], 7);
            return v;
        };
        std::vector<Notice> out;
        if (font) {
            std::vector<DISP_SPRITE> count = {a.continueString[0], a.continueCount[0]};
            attentionDigit(&count[1], 7);
            out = {
                {"push_start", false, {a.pushStart[0]}},
                {"insert_coin", false, {a.insertCoin[0]}},
                {"cannot_join", false, {a.cannotJoin[0]}},
                {"game_over", false, {a.gameOver[0]}},
                {"continue", false, count},
                {"insert", false, pieces(a.insert[0], 3, 1)},
                {"add", false, pieces(a.add[0], 3, 1)},
                {"to_start", false, pieces(a.toStart[0], 2)},
                {"to_continue", false, pieces(a.toContinue[0], 2)},
            };
        }
        out.push_back({"wait" + suffix, true, pieces(a.wait[0], 4)});
        out.push_back({"story" + suffix, true, {a.story[1]}});
        out.push_back({"challenger" + suffix, true, {a.challenger[1]}});
        out.push_back({"beginner" + suffix, true, {a.beginner[1]}});
        return out;
    }

    // One empty frame: the replay that carries the textures' uploads to the
    // device (a texture drawn in the frame of its upload is not there yet).
    static void settle() {
        NgrD3DBeginScene();
        NgrD3DEndScene();
        NgrSwapBuffers_Buff(1);
        NgrD3DDrawBufferedPrimitive();
    }

    // Draws the pieces over a dark plate and compares the strip they cover.
    void check(const Notice& n) {
        SCOPED_TRACE(n.name);
        NgrClearColor(24, 28, 56, 0);
        NgrClear();
        NgrD3DBeginScene();
        NgrTextureID(n.sheet ? ascTexID : NgrGetSceneTextureID(ascSceneID | 2001));
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const DISP_SPRITE& p : n.pieces) {
            NgruDraw2DGradRectangle(p.xy, p.priority, p.rgba, p.uv);
            const disptest::Rect r = disptest::rectOf(p);
            x0 = std::min(x0, r.x), x1 = std::max(x1, r.x + r.w);
            y0 = std::min(y0, r.y), y1 = std::max(y1, r.y + r.h);
        }
        NgrD3DEndScene();
        NgrSwapBuffers_Buff(1);
        NgrD3DDrawBufferedPrimitive();
        // The pieces' box and two units round it, in frame pixels (row 0 at the top).
        const int left = std::max(0, int(x0 - 2) * kScale), right = std::min(W, int(x1 + 2) * kScale);
        const int top = std::max(0, int(240 - y1 - 2) * kScale), bottom = std::min(H, int(240 - y0 + 2) * kScale);
        ASSERT_LT(left, right);
        ASSERT_LT(top, bottom);
        const int w = right - left, h = bottom - top;
        std::vector<uint16_t> crop(size_t(w) * size_t(h));
        const uint16_t* frame = dev.frontBuffer();
        for (int y = 0; y < h; ++y)
            std::copy_n(frame + size_t(top + y) * W + size_t(left), w, crop.begin() + long(y) * w);
        const kstest::GoldenCheck g = kstest::checkGoldenFrame("tests/display/golden_notice_" + n.name + ".bmp",
                                                               crop.data(), w, h);
        if (g.result == kstest::GoldenResult::Written) return;
        EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
    }

    plat::SoftDevice dev{W, H};
};

TEST_F(NoticeGolden, EveryNoticeReadsAsStored) {
    ASSERT_GE(ascTexID, 0);
    settle();
    for (const Notice& n : notices(true)) check(n);
    // The other notice sheet: its wait notice and banners in its own layout.
    systemRam.region = 'A';
    initAscii();
    ASSERT_EQ(overseaFile, 1);
    attentionWork.overseaFlag = 1;
    initAttentionPrim();
    settle();
    for (const Notice& n : notices(false, "_b")) check(n);
}

}  // namespace

}  // namespace notice_golden_test
