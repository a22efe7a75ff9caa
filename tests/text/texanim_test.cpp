// Replacement-texture sets and the script-driven texture animation: what each
// pass overwrites, the stop, mark and jump commands, the faults (a script of
// commands only, too many scripts, too many sets) and freeing the sets.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "content/TestAnimation.h"
#include "platform/files.h"
#include "runtime/Ascii.h"
#include "content/SceneWriter.h"
#include "runtime/Texanim.h"
#include "text/text_fixture.h"

// The 2D backdrop's switch, which releasing the sets takes down.
extern uint8_t pworldBgFlag;

namespace texanim_test {

namespace {

constexpr int kFrames = 20;  // frames 2001..2020 of the test set
constexpr int kSide = 8;

class TexAnimTest : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        const std::string dir = texttest::freshDir("texanim");
        std::filesystem::create_directories(dir + "/BIN");
        // A set of 20 frames, each filled with its own texel value, and a scene
        // of six textures of the same size to animate.
        std::vector<content::SceneTexture> frames;
        for (int i = 0; i < kFrames; ++i) {
            std::vector<uint16_t> t(kSide * kSide, static_cast<uint16_t>(0x8000 | i));
            frames.push_back(content::SceneTexture::argb(kSide, kSide, 11, t));
        }
        content::saveFile(dir + "/BIN/anim.bin", content::writeMultiTexture(frames, content::Compression::Whole));
        content::Scene scene;
        for (int i = 0; i < 6; ++i) {
            std::vector<uint16_t> t(kSide * kSide, 0x7FFF);
            scene.textures.push_back(content::SceneTexture::argb(kSide, kSide, 11, t));
        }
        content::saveFile(dir + "/BIN/stage.bin", content::writeScene(scene));
        texttest::useDataDir(dir);
        sceneId = NgrReadSceneInfBin(plat::resolvePath(".\\BIN\\stage.bin").c_str());
        ASSERT_EQ(sceneId, 0);
        replay();
    }

    // Replays the frame and returns, per target texture number, the frame of
    // the set it was last overwritten with this frame (2001...).
    std::map<int, int> pass() {
        replay();
        for (const auto& c : dev.of(kstest::DeviceCall::CreateSystem)) frameOfId[c.result] = 2001 + int(frameOfId.size());
        std::map<int, int> shown;
        for (const auto& c : dev.of(kstest::DeviceCall::Overwrite)) {
            EXPECT_EQ(c.result, 1u) << "overwrite of slot " << c.slot;
            shown[c.slot] = frameOfId.at(c.b);
        }
        return shown;
    }
    int textureNumber(int n) const { return NgrGetSceneTextureID(sceneId | n); }

    int sceneId = -1;
    TEX_ANIM_SYSTEM sys{};
    std::map<uint32_t, int> frameOfId;  // system texture id -> frame
};

TEST_F(TexAnimTest, MarkAndJumpTakeNoFrameOfTheirOwn) {
    // 2016 for one pass, then 2001, 2002, 2003 three passes each, for ever.
    const TEX_ANIM_SCRIPT script[] = {texAnimHeader(2006),  texAnimFrame(2016, 1), texAnimMark(),
                                      texAnimFrame(2001, 3), texAnimFrame(2002, 3), texAnimFrame(2003, 3),
                                      texAnimJump()};
    const TEX_ANIM_SCRIPT* scripts[] = {script, nullptr};
    ASSERT_EQ(initTexAnimSystem(".\\BIN\\anim.bin", sceneId, &sys, scripts), 0);
    EXPECT_EQ(sys.setNumber, 1);
    EXPECT_EQ(sys.channel[0].target, sceneId | 2006);
    EXPECT_EQ(sys.channel[0].lastFrame, -1);
    const int target = textureNumber(2006);
    std::vector<int> onTexture;
    int current = 0;
    for (int frame = 0; frame < 31; ++frame) {
        if (frame > 0) mainTexAnimSystem(&sys);
        std::map<int, int> shown = pass();
        EXPECT_LE(shown.size(), 1u);
        if (shown.count(target)) current = shown[target];
        onTexture.push_back(current);
    }
    std::vector<int> want = {2016};
    for (int cycle = 0; cycle < 4; ++cycle)
        for (int f : {2001, 2002, 2003})
            for (int k = 0; k < 3; ++k) want.push_back(f);
    want.resize(31);
    EXPECT_EQ(onTexture, want);
}

TEST_F(TexAnimTest, JumpWithoutAMarkLoopsFromTheFirstFrameAndStopKeepsTheLast) {
    const TEX_ANIM_SCRIPT loop[] = {texAnimHeader(2001), texAnimFrame(2004, 2), texAnimFrame(2005, 1), texAnimJump()};
    const TEX_ANIM_SCRIPT once[] = {texAnimHeader(2002), texAnimFrame(2010, 1), texAnimFrame(2011, 2), texAnimStop()};
    const TEX_ANIM_SCRIPT* scripts[] = {loop, once, nullptr};
    ASSERT_EQ(initTexAnimSystem(".\\BIN\\anim.bin", sceneId, &sys, scripts), 0);
    std::vector<int> a, b;
    int curA = 0, curB = 0;
    for (int frame = 0; frame < 9; ++frame) {
        if (frame > 0) mainTexAnimSystem(&sys);
        std::map<int, int> shown = pass();
        if (shown.count(textureNumber(2001))) curA = shown[textureNumber(2001)];
        if (shown.count(textureNumber(2002))) {
            curB = shown[textureNumber(2002)];
            b.push_back(frame);
        }
        a.push_back(curA);
        if (frame == 3) {
            EXPECT_FALSE(sys.channel[1].active);
        }
    }
    EXPECT_EQ(a, (std::vector<int>{2004, 2004, 2005, 2004, 2004, 2005, 2004, 2004, 2005}));
    // 2010 at pass 0, 2011 at pass 1, then the stop: nothing more is written and
    // 2011 stays on the texture.
    EXPECT_EQ(b, (std::vector<int>{0, 1}));
    EXPECT_EQ(curB, 2011);
    EXPECT_TRUE(sys.channel[0].active);
    EXPECT_FALSE(sys.channel[1].active);
}

TEST_F(TexAnimTest, AScriptOfCommandsOnlyIsStoppedNotLoopedForever) {
    // After its first frame the script reaches a mark followed by a jump: the
    // jump returns to the mark, whose next record is the jump again.
    const TEX_ANIM_SCRIPT stuck[] = {texAnimHeader(2003), texAnimFrame(2007, 1), texAnimMark(), texAnimJump()};
    const TEX_ANIM_SCRIPT fine[] = {texAnimHeader(2004), texAnimFrame(2008, 1), texAnimFrame(2009, 1), texAnimJump()};
    const TEX_ANIM_SCRIPT* scripts[] = {stuck, fine, nullptr};
    ASSERT_EQ(initTexAnimSystem(".\\BIN\\anim.bin", sceneId, &sys, scripts), 0);
    pass();
    testing::internal::CaptureStderr();
    mainTexAnimSystem(&sys);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("mainTexAnimSystem: channel 0"), std::string::npos) << err;
    EXPECT_NE(err.find("loops without a frame; stopped"), std::string::npos) << err;
    EXPECT_FALSE(sys.channel[0].active);
    // The other channel runs on.
    EXPECT_TRUE(sys.channel[1].active);
    std::map<int, int> shown = pass();
    EXPECT_EQ(shown.count(textureNumber(2003)), 0u);
    EXPECT_EQ(shown[textureNumber(2004)], 2009);
    mainTexAnimSystem(&sys);
    shown = pass();
    EXPECT_EQ(shown[textureNumber(2004)], 2008);
}

TEST_F(TexAnimTest, SeventeenScriptsAreRefusedBeyondTheSixteenthChannel) {
    std::vector<std::vector<TEX_ANIM_SCRIPT>> bodies;
    std::vector<const TEX_ANIM_SCRIPT*> scripts;
    for (int k = 0; k < 17; ++k)
        bodies.push_back({texAnimHeader(static_cast<int16_t>(2001 + k % 6)),
                          texAnimFrame(static_cast<int16_t>(2001 + k), 1), texAnimStop()});
    for (auto& b : bodies) scripts.push_back(b.data());
    scripts.push_back(nullptr);
    TEX_ANIM_SYSTEM guard[2] = {};  // the record after sys must stay untouched
    testing::internal::CaptureStderr();
    EXPECT_EQ(initTexAnimSystem(".\\BIN\\anim.bin", sceneId, &guard[0], scripts.data()), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("more than 16 scripts"), std::string::npos) << err;
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(guard[0].channel[k].active) << k;
    for (const TEX_ANIM_CHANNEL& ch : guard[1].channel) EXPECT_FALSE(ch.active);
    EXPECT_EQ(guard[1].sceneId, 0);
    // The sixteen that run made their first overwrite.
    replay();
    EXPECT_EQ(dev.count(kstest::DeviceCall::Overwrite), 16);
}

TEST_F(TexAnimTest, SeventeenthSetIsRefusedAndSetsAreFreedTogether) {
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(readReplaceTexture2(".\\BIN\\anim.bin"), n);
    EXPECT_EQ(textureUseNumber, 16);
    // Refused before anything is read: a missing file is not even looked at.
    EXPECT_EQ(readReplaceTexture2(".\\BIN\\missing.bin"), -1);
    const TEX_ANIM_SCRIPT script[] = {texAnimHeader(2001), texAnimFrame(2001, 1), texAnimStop()};
    const TEX_ANIM_SCRIPT* scripts[] = {script, nullptr};
    sys.setNumber = 77;
    EXPECT_EQ(initTexAnimSystem(".\\BIN\\anim.bin", sceneId, &sys, scripts), -1);
    EXPECT_EQ(sys.setNumber, 77);
    EXPECT_EQ(textureUseNumber, 16);
    replay();
    EXPECT_EQ(dev.liveSystemTextures(), 16u * kFrames);

    // All sets go at once, and the table is taken from the start again.
    initReplaceTexture2();
    EXPECT_EQ(textureUseNumber, 0);
    for (const TEXTURE_ANIM_INFO& set : textureAnimInfo) EXPECT_EQ(set.count, 0);
    replay();
    EXPECT_EQ(dev.liveSystemTextures(), 0u);
    EXPECT_EQ(readReplaceTexture2(".\\BIN\\anim.bin"), 1);
}

TEST_F(TexAnimTest, SetsWhoseFreeAFullBlockRefusesStayLoadedUntilTheNextCall) {
    ASSERT_EQ(readReplaceTexture2(".\\BIN\\anim.bin"), 1);
    ASSERT_EQ(readReplaceTexture2(".\\BIN\\anim.bin"), 2);
    replay();
    const plat::SysTexId* arrays[2] = {textureAnimInfo[0].texture, textureAnimInfo[1].texture};
    // A frame that filled the command block: no free record fits.
    testing::internal::CaptureStderr();
    while (size_t(buffer_stack - buffer_base) + 4 <= size_t{NGR_BUFFER_DWORDS})
        NgrD3DSetRenderState_Buff(plat::RS_ALPHAREF, 1);
    initReplaceTexture2();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(textureUseNumber, 2) << "both sets stay with the table";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(textureAnimInfo[i].texture, arrays[i]);
        EXPECT_EQ(textureAnimInfo[i].count, kFrames);
    }
    replay();
    EXPECT_EQ(dev.liveSystemTextures(), 2u * kFrames);
    // The next load goes above them instead of over the arrays of set 1.
    EXPECT_EQ(readReplaceTexture2(".\\BIN\\anim.bin"), 3);
    EXPECT_EQ(textureAnimInfo[0].texture, arrays[0]);

    // With room again every set goes, and the table starts over.
    initReplaceTexture2();
    EXPECT_EQ(textureUseNumber, 0);
    replay();
    EXPECT_EQ(dev.liveSystemTextures(), 0u);
    EXPECT_EQ(readReplaceTexture2(".\\BIN\\anim.bin"), 1);
}

TEST_F(TexAnimTest, ReleaseFreesSetsScenesAndTheBackdrop) {
    ASSERT_EQ(readReplaceTexture2(".\\BIN\\anim.bin"), 1);
    pworldBgFlag = 1;
    NgrSetTexturePointSample(1);
    releaseReplaceTexture();
    EXPECT_EQ(textureUseNumber, 0);
    EXPECT_EQ(NgrSceneCount(), 0);
    EXPECT_EQ(NgrGetTexturePointSample(), 0);
    EXPECT_EQ(pworldBgFlag, 0);
    replay();
    EXPECT_EQ(dev.liveSystemTextures(), 0u);
    EXPECT_EQ(dev.count(kstest::DeviceCall::ReleaseAll), 1);
}

TEST_F(TexAnimTest, GeneratedTestSetPlaysOverAMatchingTexture) {
    // The generator's test set: 8 frames of 64 x 64 over a 64 x 64 texture.
    texttest::useDataDir(texttest::fontDataDir());
    content::Scene scene;
    scene.textures.push_back(content::SceneTexture::argb(64, 64, 11, std::vector<uint16_t>(64 * 64, 0x8000)));
    const std::string dir = texttest::freshDir("testanim");
    content::saveFile(dir + "/target.bin", content::writeScene(scene));
    const int target = NgrReadSceneInfBin((dir + "/target.bin").c_str());
    ASSERT_GE(target, 0);
    const TEX_ANIM_SCRIPT script[] = {texAnimHeader(2001),  texAnimFrame(2001, 1), texAnimFrame(2002, 1),
                                      texAnimFrame(2003, 1), texAnimFrame(2004, 1), texAnimFrame(2005, 1),
                                      texAnimFrame(2006, 1), texAnimFrame(2007, 1), texAnimFrame(2008, 1),
                                      texAnimJump()};
    const TEX_ANIM_SCRIPT* scripts[] = {script, nullptr};
    ASSERT_EQ(initTexAnimSystem(".\\BIN\\testanim.bin", target, &sys, scripts), 0);
    std::vector<int> seen;
    for (int frame = 0; frame < 10; ++frame) {
        if (frame > 0) mainTexAnimSystem(&sys);
        replay();
        for (const auto& c : dev.of(kstest::DeviceCall::CreateSystem)) {
            EXPECT_EQ(c.w, 64);
            EXPECT_EQ(c.h, 64);
            frameOfId[c.result] = 2001 + int(frameOfId.size());
        }
        for (const auto& c : dev.of(kstest::DeviceCall::Overwrite)) {
            EXPECT_EQ(c.result, 1u);
            seen.push_back(frameOfId.at(c.b));
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2001, 2002}));
    EXPECT_EQ(textureAnimInfo[0].count, content::kTestAnimFrames);
}

class TexAnimFatalTest : public texttest::TextTest {};

TEST_F(TexAnimFatalTest, AnUnreadableSetIsAReadError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    startText();
    EXPECT_EXIT(readReplaceTexture2(".\\BIN\\no_such_set.bin"), testing::ExitedWithCode(READ_ERROR_EXIT_STATUS),
                "置き換えテクスチャの読み込みをしくりました\n(.|\n)*READ ERROR!! Replace Texture Read Error\\. "
                "\\(\\.\\\\BIN\\\\no_such_set\\.bin\\)");
}

}  // namespace

}  // namespace texanim_test
