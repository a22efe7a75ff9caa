// The attract loop's order of screens pass after pass, with its screens replaced
// by recorders that each take a frame: the sign and opening schedule, region
// 'A''s signature screens and refused joining, the story announcement and the
// "GAME OVER" / "DEMO PLAY" line, the white fade-in after an opening, a full
// process table; and the signature screens' built-in pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "VXLlib/NgrSetMemTexture.h"
#include "game/Announce.h"
#include "game/demo.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "support/recording_device.h"
#include "support/store_sandbox.h"

namespace demo_task_test {

namespace {

// What the loop called, with the pass number at the call.
struct Call {
    std::string what;
    int value;
    int pass;
};
std::vector<Call> calls;
// Per frame of a recorded demo match: the line the message process printed on
// the frame before (0 none, 1 "GAME OVER", 2 "DEMO PLAY") and announceFlag.
struct DemoFrame {
    int pass, line, announce;
};
std::vector<DemoFrame> demoFrames;
int demoLength(int pass) { return pass == 1 ? 800 : 150; }

void note(const char* what, int value) { calls.push_back({what, value, demoCount}); }
void sign() {
    note("sign", 0);
    TSNextProcess(1);
}
void signature(int n) {
    note("signature", n * 10 + canNotStart);
    TSNextProcess(1);
    canNotStart = 0;
}
int opening(int row) {
    note("opening", row);
    attractDemoFlag = 1;
    TSNextProcess(1);
    return 0;
}
void title() {
    note("title", attractDemoFlag);
    TSNextProcess(1);
}
void teach() { note("teach", 0); }
void demo() {
    note("demo", announceFlag);
    goFadeIn(30);  // the announcement waits for the match's fade-in
    for (int f = 0; f < demoLength(demoCount); ++f) {
        ascColor[0][0] = ascColor[0][2] = 0;
        TSNextProcess(1);
        const int line = ascColor[0][0] == 255 ? 1 : ascColor[0][2] == 255 ? 2 : 0;
        demoFrames.push_back({demoCount, line, announceFlag});
    }
    TSDealJob(TS_ALL_GAME, TS_JOB_KILL);  // as the demo match ends
}
void ranking() {
    note("ranking", 0);
    TSNextProcess(1);
}

void idle(void*) {
    for (;;) TSNextProcess(1);
}

class DemoLoop : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        TSInit();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, kstest::displayDataDir()}));
        kstest::resetCommandBuffer();
        NgrSetD3DDevice(&dev);
        NgrD3DSetZMax(65000.0f);
        Ngr2DForceMode(1, 384, 240);  // the game's 2D space, whatever an earlier test left
        systemRam.region = 'J';
        initAscii();  // no font in this folder: the text has no size
        attractSteps = ATTRACT_STEPS{sign, signature, opening, title, teach, demo, ranking};
        calls.clear();
        demoFrames.clear();
    }
    void TearDown() override { kstest::closeGameSession(); }
    void frame() {
        NgrD3DBeginScene();
        TSServeProcess();
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        TSSortProcess();
        dev.reset();
    }
    // Runs the loop until `passes` passes have reached their ranking; true when
    // they did. canNotStart is watched on every frame.
    bool runPasses(int passes) {
        if (!TSCreateProcess(PROC_DEMO, 4096, 0, nullptr)) return false;
        for (int f = 0; f < 20000; ++f) {
            frame();
            if (canNotStart) sawCanNotStart = true;
            if (!calls.empty() && calls.back().what == "ranking" && calls.back().pass == passes) return true;
        }
        return false;
    }
    std::vector<Call> of(const char* what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }

    kstest::RecordingDevice dev{384, 240};
    bool sawCanNotStart = false;
};

TEST_F(DemoLoop, TheSignComesBeforeEveryFourthPassAndTheOpeningFightsFollowTheUnlocks) {
    struct Case {
        const char* name;
        int8_t solen, ravo;
        int eighthRow;  // the fight of passes 1, 9, 17
    };
    const Case cases[] = {{"both unlocked", 1, 1, 1}, {"Solen locked", 0, 1, 0}, {"Ravo locked", 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSInit();
        calls.clear();
        demoCount = 0;
        selSolenFlag = c.solen;
        selRavoFlag = c.ravo;
        ASSERT_TRUE(runPasses(17));
        std::vector<int> signs, rows, openings;
        for (const Call& s : of("sign")) signs.push_back(s.pass);
        EXPECT_EQ(signs, (std::vector<int>{0, 4, 8, 12, 16})) << "before passes 1, 5, 9, 13, 17";
        for (const Call& o : of("opening")) {
            openings.push_back(o.pass);
            rows.push_back(o.value);
        }
        EXPECT_EQ(openings, (std::vector<int>{1, 5, 9, 13, 17}));
        const int r = c.eighthRow;
        EXPECT_EQ(rows, (std::vector<int>{r, 0, r, 0, r}));
        // The title fades in from white exactly after an opening fight, and the
        // flag is down again by the next pass.
        for (const Call& t : of("title")) EXPECT_EQ(t.value, t.pass % 4 == 1 ? 1 : 0) << "pass " << t.pass;
        EXPECT_TRUE(of("signature").empty()) << "region 'J' shows no signature screen";
        EXPECT_FALSE(sawCanNotStart) << "region 'J' never refuses joining";
        EXPECT_EQ(of("teach").size(), 17u);
        EXPECT_EQ(of("ranking").size(), 17u);
    }
}

TEST_F(DemoLoop, RegionAShowsItsSignatureScreensAndRefusesJoiningBeforeTheLastOfEachPass) {
    systemRam.region = 'A';
    canNotStart = 1;  // as the master sequence leaves it on an entry after a game
    ASSERT_TRUE(runPasses(2));
    std::vector<std::string> order;
    for (const Call& c : calls) order.push_back(c.what + " " + std::to_string(c.value));
    const std::vector<std::string> want = {
        "signature 21",  // screen 2 on entry, joining refused
        "sign 0",        "signature 0",  "opening 0", "title 1", "signature 21", "teach 0", "demo 0", "ranking 0",
        "signature 10",  // pass 2: screen 1
        "title 0",       "signature 21", "teach 0",   "demo 0",  "ranking 0"};
    EXPECT_EQ(order, want);
}

// The master sequence enters the attract refusing joining in region 'A' from
// the boot on: the very first pass starts with signature screen 2.
TEST_F(DemoLoop, RegionAsFirstAttractAfterTheBootStartsWithSignatureScreenTwo) {
    kstest::StoreSandbox store;  // the boot reads the ranking
    systemRam.region = 'A';
    ASSERT_TRUE(TSCreateProcess(PROC_MOTHER, 65536, 0, nullptr));
    for (int f = 0; f < 400 && calls.empty(); ++f) frame();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().what, "signature");
    EXPECT_EQ(calls.front().value, 21) << "screen 2, joining refused";
}

TEST_F(DemoLoop, RegionAWithJoiningAllowedOnEntryStartsWithThePass) {
    systemRam.region = 'A';
    ASSERT_TRUE(runPasses(1));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().what, "sign");
}

TEST_F(DemoLoop, ANewEntryGoesOnFromThePassCountTheLastOneReached) {
    ASSERT_TRUE(runPasses(2));
    TSInit();  // a join kills the loop and all it started
    calls.clear();
    ASSERT_TRUE(runPasses(5));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().what, "title") << "pass 3 has neither the sign nor an opening fight";
    EXPECT_EQ(calls.front().pass, 3);
    ASSERT_EQ(of("sign").size(), 1u);
    EXPECT_EQ(of("sign")[0].pass, 4) << "the sign before pass 5";
    ASSERT_EQ(of("opening").size(), 1u);
    EXPECT_EQ(of("opening")[0].pass, 5);
}

TEST_F(DemoLoop, TheStoryAnnouncementComesOnOddPassesAndTheMessageOnlyAfterIt) {
    storyOkFlag = 1;
    ASSERT_TRUE(runPasses(2));
    const std::vector<Call> demos = of("demo");
    ASSERT_EQ(demos.size(), 2u);
    EXPECT_EQ(demos[0].value, 1) << "pass 1 announces story mode";
    EXPECT_EQ(demos[1].value, 0) << "pass 2 does not";
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<int> lines;
        bool announced = false;
        for (const DemoFrame& f : demoFrames) {
            if (f.pass != pass) continue;
            if (f.announce) {
                announced = true;
                EXPECT_EQ(f.line, 0) << "no message while the announcement shows";
            } else if (f.line) {
                lines.push_back(f.line);
            }
        }
        EXPECT_EQ(announced, pass == 1);
        // GAME OVER for 60 frames, then DEMO PLAY for 60, then GAME OVER again.
        ASSERT_GE(lines.size(), 121u);
        for (size_t i = 0; i < 121; ++i) EXPECT_EQ(lines[i], i < 60 || i == 120 ? 1 : 2) << "line frame " << i;
    }
}

TEST_F(DemoLoop, NoAnnouncementWhileStoryModeIsLockedOrInEventMode) {
    for (int mode = 0; mode < 2; ++mode) {
        TSInit();
        calls.clear();
        demoCount = 0;
        storyOkFlag = uint8_t(mode);
        eventMode = uint8_t(mode);
        ASSERT_TRUE(runPasses(1));
        ASSERT_EQ(of("demo").size(), 1u);
        EXPECT_EQ(of("demo")[0].value, 0) << (mode ? "event mode" : "story locked");
    }
}

TEST_F(DemoLoop, AFullProcessTableLosesTheAnnouncementAndTheMessageButNotThePass) {
    storyOkFlag = 1;
    announceFlag = 1;  // left up by an announcement a join cut short
    ASSERT_NE(TSCreateProcess(PROC_DEMO, 4096, 0, nullptr), nullptr);
    while (TSCreateProcess2(PROC_FREE, idle, 0, 100, nullptr)) {
    }
    for (int f = 0; f < 3000 && of("ranking").size() < 2; ++f) frame();
    ASSERT_EQ(of("ranking").size(), 2u) << "both passes ran";
    ASSERT_EQ(of("demo").size(), 2u);
    EXPECT_EQ(of("demo")[0].value, 0) << "no announcement was made, so none is waited for";
    bool message = false;
    for (const DemoFrame& f : demoFrames)
        if (f.pass == 2 && f.line) message = true;
    EXPECT_TRUE(message) << "with room again the next pass shows its message";
}

// ---- the built-in pictures ---------------------------------------------------------

uint32_t u32(const std::array<uint8_t, SIGN_BLOCK_BYTES>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(SignatureBlocks, EachIsOneTaggedTextureOf33840Bytes) {
    const std::array<uint8_t, SIGN_BLOCK_BYTES>* blocks[3] = {&fbi, &eco0, &eco1};
    const int32_t lengths[3] = {fbi_len, eco0_len, eco1_len};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto& b = *blocks[k];
        EXPECT_EQ(lengths[k], 33840);
        EXPECT_EQ(b[0], 0x40);
        EXPECT_EQ(u32(b, 1), 1u) << "one texture";
        EXPECT_EQ(b[5], 0x41);
        EXPECT_EQ(u32(b, 6), 1056u);
        const uint32_t info[6] = {128, 128, 1, 1, 3, 11};  // sides, levels, aspect, ARGB 1555
        for (int i = 0; i < 6; ++i) EXPECT_EQ(u32(b, 10 + 4 * size_t(i)), info[i]) << "info word " << i;
        EXPECT_EQ(u32(b, 10 + 1052), 32768u) << "the texel byte count";
        EXPECT_EQ(b[1066], 0x42);
        EXPECT_EQ(u32(b, 1067), 32768u);
        EXPECT_EQ(b[33839], 0xFF);
        // A picture: clear corners, opaque and varied in the middle.
        auto at = [&b](int x, int row) { return uint16_t(b[1071 + 2 * (row * 128 + x)] | b[1072 + 2 * (row * 128 + x)] << 8); };
        EXPECT_EQ(at(0, 0), 0);
        EXPECT_EQ(at(127, 127), 0);
        EXPECT_NE(at(64, 64) & 0x8000, 0);
        EXPECT_NE(at(64, 64), at(64, 10));
    }
    EXPECT_NE(std::memcmp(fbi.data(), eco0.data(), fbi.size()), 0);
    EXPECT_NE(std::memcmp(eco0.data(), eco1.data(), eco0.size()), 0);
}

TEST(SignatureBlocks, TheTextureReaderTakesEachAs128By128) {
    kstest::RecordingDevice dev{384, 240};
    kstest::resetCommandBuffer();
    NgrSetD3DDevice(&dev);
    for (const auto* b : {&fbi, &eco0, &eco1}) EXPECT_GE(NgrSetMemTexture(b->data(), SIGN_BLOCK_BYTES), 0);
    NgrD3DDrawBufferedPrimitive();
    int uploads = 0;
    for (const kstest::DeviceCall& c : dev.of(kstest::DeviceCall::Upload)) {
        EXPECT_EQ(c.w, 128);
        EXPECT_EQ(c.h, 128);
        ++uploads;
    }
    EXPECT_EQ(uploads, 3);
    NgrResetScene();
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
}

TEST(NoticeTexts, EachRegionsLinesHaveTheirWidthAndTheTitleLinesTheirs) {
    struct Case {
        uint8_t region;
        int lines, width;
    };
    const Case cases[] = {{'J', 8, 24}, {'A', 9, 26}, {'O', 11, 33}, {'E', 11, 33}};
    for (const Case& c : cases) {
        const char* const* list = noticeTbl[noticeIndex(c.region)];
        int n = 0;
        for (; list[n]; ++n) EXPECT_EQ(std::strlen(list[n]), size_t(c.width)) << c.region << " line " << n;
        EXPECT_EQ(n, c.lines) << c.region;
    }
    EXPECT_EQ(std::strlen(titleLegal[0]), 34u);
    EXPECT_EQ(std::strlen(titleLegal[1]), 19u);
}

}  // namespace

}  // namespace demo_task_test
