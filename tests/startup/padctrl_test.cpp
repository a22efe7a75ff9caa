// The per-frame pad sampling, the pad script and its reader, the command-line
// options, and a deterministic whole run driven by a pad script.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/mother.h"
#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "player/player.h"
#include "player/plctrl.h"
#include "program/mainx.h"
#include "runtime/Ascii.h"
#include "runtime/PadScript.h"
#include "runtime/di.h"
#include "support/game_session.h"
#include "support/store_sandbox.h"

namespace padctrl_test {

namespace {

// ---- setSystemCtrl --------------------------------------------------------------------------

class PadSamplingTest : public ::testing::Test {
protected:
    // The sampling works on globals, so every test of this fixture begins by clearing the ones it
    // depends on. One order matters: systemRam is zeroed before the cabinet letter is stored, as
    // the memset would wipe the letter.
    void SetUp() override {
        // The old words must start at zero as well as the current ones. A bit left in p1Ctrl by an
        // earlier test would be handed down to p1CtrlOld by the first sample, which would then
        // count the button as held and not as newly pressed.
        p1Ctrl = p1CtrlOld = p1CtrlTrg = p2Ctrl = p2CtrlOld = p2CtrlTrg = 0;
        std::memset(&systemRam, 0, sizeof systemRam);
        systemRam.cabinet = 'I';
        plReset();  // empty key histories
        worldReset();
        // Controller 0 lets a side's pad word into its key history; the value 1, set in one test
        // below, has zeros pushed instead.
        pl1data.controller = pl2data.controller = 0;
        fps_flag = -1;
        ksFrameNo = 0;
    }
    void TearDown() override {
        // The loaded script is global too, so it is dropped here and cannot feed its words to a
        // later test.
        padScriptClear();
        plReset();
        worldReset();
        ksFrameNo = 0;
    }
    // Samples frame `frame` of the loaded script.
    void sample(uint32_t frame) {
        // The frame number picks the script line in force, so it has to be set before the
        // sampling. Sampling one frame twice is allowed: the words repeat, but the histories are
        // pushed again.
        ksFrameNo = frame;
        setSystemCtrl();
    }
};

// The old word is the current word of the sample before, and the newly pressed word keeps the bits
// that are set now and were clear then. On frame 1 player 1 goes from 1000 to 1010, which leaves
// 0010, PAD_WEAK.
TEST_F(PadSamplingTest, OldAndNewlyPressedWordsFollowTheCurrentOnes) {
    ASSERT_TRUE(padScriptParse("0 1000 0080\n1 1010 0080\n2 0010 0000\n3 2030 0040\n", "t", nullptr));
    struct Row {
        uint32_t p1, p1Old, p1Trg, p2, p2Old, p2Trg;
    };
    const Row rows[] = {
        {PAD_UP, 0, PAD_UP, PAD_GUARD, 0, PAD_GUARD},
        {PAD_UP | PAD_WEAK, PAD_UP, PAD_WEAK, PAD_GUARD, PAD_GUARD, 0},  // held bits are not new
        {PAD_WEAK, PAD_UP | PAD_WEAK, 0, 0, PAD_GUARD, 0},  // releases are not new either
        {PAD_RIGHT | PAD_WEAK | PAD_STRONG, PAD_WEAK, PAD_RIGHT | PAD_STRONG, PAD_START, 0, PAD_START},
    };
    // The frames have to run in order with no clearing between them, because each row's old words
    // come from the sample before it. Frame 3 shows why: 2030 after 0010 gives 2020 as newly
    // pressed, PAD_RIGHT and PAD_STRONG.
    for (uint32_t f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        sample(f);
        const Row& r = rows[f];
        EXPECT_EQ(p1Ctrl, r.p1);
        EXPECT_EQ(p1CtrlOld, r.p1Old);
        EXPECT_EQ(p1CtrlTrg, r.p1Trg);
        EXPECT_EQ(p2Ctrl, r.p2);
        EXPECT_EQ(p2CtrlOld, r.p2Old);
        EXPECT_EQ(p2CtrlTrg, r.p2Trg);
    }
}

// Index 0 of a history is the newest entry, and a push moves the older ones up by one. Frames 1
// and 2 fill indexes 1 and 0; the zero at index 2 shows that frame 0's PAD_UP was not pushed.
TEST_F(PadSamplingTest, KeyHistoriesArePushedOnlyWhileARoundIsOn) {
    ASSERT_TRUE(padScriptParse("0 1000 2000\n1 4000 8000\n2 0010 0020\n", "t", nullptr));
    sample(0);  // no round: nothing is pushed
    EXPECT_EQ(key1data[0], 0);
    playFlag = -1;  // the round's intro counts as on
    sample(1);
    playFlag = 1;
    sample(2);
    EXPECT_EQ(key1data[0], PAD_WEAK);
    EXPECT_EQ(key1data[1], PAD_DOWN);
    EXPECT_EQ(key1data[2], 0);
    EXPECT_EQ(key2data[0], PAD_STRONG);
    EXPECT_EQ(key2data[1], PAD_LEFT);

    // A CPU side's history gets 0 whatever the pad says.
    pl2data.controller = 1;
    // Frame 2 is sampled a second time, so player 2's pad still says 0020. PAD_STRONG moving to
    // index 1 behind a zero shows that a CPU side's history still advances, with an empty word.
    sample(2);
    EXPECT_EQ(key2data[0], 0);
    EXPECT_EQ(key2data[1], PAD_STRONG);
}

// Player 2's word 30f0 has six buttons down, so the zeros expected for player 2 cannot come from
// an idle pad.
TEST_F(PadSamplingTest, CabinetESilencesPlayerTwo) {
    ASSERT_TRUE(padScriptParse("0 1010 30f0\n", "t", nullptr));
    systemRam.cabinet = 'E';
    // Histories are pushed only during a round. Without this the zero in key2data[0] would prove
    // nothing; player 1's word in key1data[0] confirms that the push took place.
    playFlag = 1;
    sample(0);
    EXPECT_EQ(p1Ctrl, PAD_UP | PAD_WEAK);
    EXPECT_EQ(p2Ctrl, 0u);
    EXPECT_EQ(p2CtrlOld, 0u);
    EXPECT_EQ(p2CtrlTrg, 0u);
    EXPECT_EQ(key1data[0], PAD_UP | PAD_WEAK);
    EXPECT_EQ(key2data[0], 0);
}

// The pad sampling is input only: with the frame-rate display on it neither
// counts a frame nor touches the text state; the frame-rate text is a step of
// its own, which does both.
TEST_F(PadSamplingTest, SamplingDrawsNothingTheFrameRateTextIsItsOwnStep) {
    ASSERT_TRUE(padScriptParse("0 1000 0000\n", "t", nullptr));
    fps_flag = 1;
    fps = 0;
    // The deadline is put far ahead so that the count is not closed during the test, and the
    // single frame counted by dispFps can still be read from fps.
    dwCountNew = plat::ticks() + 100000;  // the second of the count is not over
    // The priority, position and colours get values that differ from the ones dispFps leaves (1,
    // ascNormalSize and 255 or 127), so a write by either step is visible.
    ascPriority = 3;
    ascPosition[0] = ascPosition[1] = -5.0f;
    std::memset(ascColor, 0, sizeof ascColor);
    sample(0);
    EXPECT_EQ(p1Ctrl, PAD_UP);
    EXPECT_EQ(fps, 0) << "a frame counted by the pad sampling";
    EXPECT_EQ(ascPriority, 3);
    EXPECT_EQ(ascPosition[0], -5.0f);
    EXPECT_EQ(ascColor[0][0], 0);

    dispFps();
    EXPECT_EQ(fps, 1);
    EXPECT_EQ(ascPriority, 1);
    EXPECT_EQ(ascPosition[0], static_cast<float>(ascNormalSize)) << "one glyph from the left";
    // All corners must carry the same colour. The memset above left them at zero, so a corner that
    // dispFps skipped fails here.
    for (const auto& corner : ascColor) {
        EXPECT_EQ(corner[0], 255);
        EXPECT_EQ(corner[1], 127);
        EXPECT_EQ(corner[2], 127);
        EXPECT_EQ(corner[3], 255);
    }
    // TearDown does not touch this flag, so it is switched off here for tests outside the fixture.
    fps_flag = -1;
}

// ---- the pad script reader ------------------------------------------------------------------

TEST(PadScriptTest, WordsHoldFromTheirFrameUntilTheNextLine) {
    // One text covers the forms the reader accepts: comment and blank lines, a comment after the
    // fields, hex words with or without 0x or 0X, leading spaces and a tab as separator. Frame
    // numbers are decimal: the line for 12 takes effect at frame 12.
    ASSERT_TRUE(padScriptParse("# header\n\n5 0x1000 0  # up\n9 ffff 0X8000\n  12\t0010 0020\n", "t", nullptr));
    struct Want {
        uint32_t frame, p1, p2;
    };
    // The frames come in pairs around each script line: 4 and 5, 8 and 9, 11 and 12. Before the
    // first line both words are 0, and frame 1000000 shows that the last line holds on with no
    // end.
    const Want wants[] = {{0, 0, 0},           {4, 0, 0},           {5, 0x1000, 0},
                          {8, 0x1000, 0},      {9, 0xFFFF, 0x8000}, {11, 0xFFFF, 0x8000},
                          {12, 0x10, 0x20},    {1000000, 0x10, 0x20}};
    for (const Want& w : wants) {
        // Both start at 1, so a reader that left them unwritten before the first line would fail
        // the rows that expect 0.
        uint32_t a = 1, b = 1;
        padScriptWords(w.frame, &a, &b);
        EXPECT_EQ(a, w.p1) << "frame " << w.frame;
        EXPECT_EQ(b, w.p2) << "frame " << w.frame;
    }
    EXPECT_TRUE(padScriptActive());
    padScriptClear();
    EXPECT_FALSE(padScriptActive());
}

TEST(PadScriptTest, BadScriptsAreRefusedNamingTheFileAndLine) {
    struct Case {
        std::string text;
        const char* error;  // the message starts with this
    };
    // Some rows sit on a limit: 2147483648 is one more than a signed 32-bit number holds, and
    // 10000 in hex needs 17 bits. Blank lines are counted, which puts the overlong line at 4. The
    // NUL row gives its length, 13, because a string built from the bare literal would end at the
    // NUL.
    const Case cases[] = {
        {"0 0 0\n0 1 1\n", "s.txt:2: frame numbers must increase"},
        {"5 0 0\n3 0 0\n", "s.txt:2: frame numbers must increase"},
        {"1 2\n", "s.txt:1: expected FRAME P1WORD P2WORD"},
        {"1 2 3 4\n", "s.txt:1: more than three fields"},
        {"x 0 0\n", "s.txt:1: bad frame number"},
        {"-1 0 0\n", "s.txt:1: bad frame number"},
        {"2147483648 0 0\n", "s.txt:1: bad frame number"},
        {"1 10000 0\n", "s.txt:1: bad pad word"},   // more than 16 bits
        {"1 0x 0\n", "s.txt:1: bad pad word"},
        {"1 0 12g\n", "s.txt:1: bad pad word"},
        {"\n\n1 0 0\n" + std::string(PAD_SCRIPT_MAX_LINE + 1, ' ') + "\n", "s.txt:4: line too long"},
        {std::string("1 0 0\n2 0\0 0\n", 13), "s.txt:2: NUL byte in the line"},
    };
    for (const Case& c : cases) {
        // The good script is loaded anew for each row, so the check for 0x1234 below tests that
        // row's refusal and not what an earlier one left.
        ASSERT_TRUE(padScriptParse("0 1234 0\n", "good", nullptr));
        std::string err;
        EXPECT_FALSE(padScriptParse(c.text, "s.txt", &err)) << c.text;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test and the message may go on after the expected text.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << "got: " << err;
        // A refused script leaves the loaded one alone.
        uint32_t a = 0, b = 0;
        padScriptWords(0, &a, &b);
        EXPECT_EQ(a, 0x1234u);
    }
    padScriptClear();
}

TEST(PadScriptTest, FilesAreBoundedAndMissingFilesNamed) {
    kstest::TempDir dir;
    std::string err;
    EXPECT_FALSE(padScriptLoad(dir.file("none.txt").c_str(), &err));
    EXPECT_NE(err.find("none.txt"), std::string::npos);

    const std::string big = dir.file("big.txt");
    {
        std::ofstream out(big, std::ios::binary);
        const std::string line = "# " + std::string(60, 'x') + "\n";
        // A line is 63 bytes: two, sixty x's and the newline. Writing goes on while the total is
        // at or below the limit, so the file ends between 1 and 63 bytes above it. The lines are
        // comments, so no field can be the cause of the refusal.
        for (size_t written = 0; written <= PAD_SCRIPT_MAX_BYTES; written += line.size()) out << line;
    }
    EXPECT_FALSE(padScriptLoad(big.c_str(), &err));
    EXPECT_NE(err.find("too large"), std::string::npos) << err;

    const std::string ok = dir.file("ok.txt");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(ok) << "3 0040 0080\n";
    ASSERT_TRUE(padScriptLoad(ok.c_str(), &err)) << err;
    uint32_t a = 0, b = 0;
    padScriptWords(3, &a, &b);
    EXPECT_EQ(a, 0x40u);
    EXPECT_EQ(b, 0x80u);
    padScriptClear();
}

// ---- options ------------------------------------------------------------------------------

TEST(OptionsTest, CommandLinesAreReadOrRefused) {
    struct Case {
        std::vector<const char*> args;
        // 0 means the game may run, 1 that help was asked for, and a negative value that the
        // command line is refused.
        int result;
    };
    // Frames count from 0, so a run of 300 can take its screenshot at 299, while frame 10 of a
    // 10-frame run is refused. Fighters are given by name in either case or by number up to 12,
    // and raster threads are accepted at 16 but not at 0 or 17.
    const Case cases[] = {
        {{}, 0},
        {{"--help"}, 1},
        {{"--headless", "--frames", "300"}, 0},
        {{"--headless", "--frames=300", "--screenshot-frame", "299", "--screenshot-out", "a.bmp"}, 0},
        {{"--headless"}, -1},                                           // a headless run needs an end
        {{"--frames"}, -1},                                             // missing value
        {{"--frames", "-3"}, -1},
        {{"--frames", "12x"}, -1},
        {{"--screenshot-frame", "3"}, -1},                              // without a file
        {{"--screenshot-out", "a.bmp"}, -1},                            // without a frame
        {{"--frames", "10", "--screenshot-frame", "10", "--screenshot-out", "a.bmp"}, -1},
        {{"--bogus"}, -1},
        {{"--window", "--data-dir", "d", "--config-dir", "c", "--pad-script", "p"}, 0},
        {{"--fighters", "Lirel,12"}, 0},
        {{"--fighters", "lirel"}, -1},                                  // one fighter
        {{"--fighters", "lirel,13"}, -1},                               // past the roster
        {{"--fighters", "lirel,bob"}, -1},
        {{"--fighters", ",zhal"}, -1},
        // A value that is missing is refused, not taken from the next option.
        {{"--data-dir", "--frames", "5"}, -1},
        {{"--config-dir", "--headless", "--frames", "5"}, -1},
        {{"--pad-script", "--window"}, -1},
        {{"--screenshot-out", "--screenshot-frame", "3"}, -1},
        {{"--fighters", "--window"}, -1},
        {{"--frames", "--window"}, -1},
        {{"--data-dir=--odd-folder"}, 0},  // such a value is given with "="
        {{"--raster-threads", "16"}, 0},
        {{"--raster-threads", "0"}, -1},
        {{"--raster-threads", "17"}, -1},
        {{"--raster-threads", "--window"}, -1},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("ks3030")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        // Fresh options for each row keep the values parsed from one command line out of the next.
        KS_OPTIONS opt;
        std::string msg;
        EXPECT_EQ(ksParseOptions(static_cast<int>(argv.size()), argv.data(), &opt, &msg), c.result)
            << (c.args.empty() ? "(none)" : c.args[0]) << " " << msg;
        if (c.result < 0) {
            EXPECT_FALSE(msg.empty());
        }
    }

    // Both ways of giving a value, as the next argument and after "=", are mixed in one line to
    // show that they work together. NESSA becomes fighter number 10, while 3 is taken as the
    // number itself.
    std::vector<const char*> full{"ks3030",       "--headless",    "--frames",     "300", "--pad-script", "p.txt",
                                  "--data-dir",   "/d",            "--config-dir", "/c",  "--fullscreen",
                                  "--screenshot-frame", "7", "--screenshot-out", "o.bmp", "--fighters=NESSA,3",
                                  "--raster-threads=3"};
    KS_OPTIONS opt;
    std::string msg;
    ASSERT_EQ(ksParseOptions(static_cast<int>(full.size()), const_cast<char**>(full.data()), &opt, &msg), 0) << msg;
    EXPECT_TRUE(opt.headless);
    EXPECT_EQ(opt.frames, 300);
    EXPECT_EQ(opt.padScript, "p.txt");
    EXPECT_EQ(opt.dataDir, "/d");
    EXPECT_EQ(opt.configDir, "/c");
    EXPECT_EQ(opt.windowMode, 0);
    EXPECT_EQ(opt.screenshotFrame, 7);
    EXPECT_EQ(opt.screenshotOut, "o.bmp");
    EXPECT_EQ(opt.fighters[0], 10);
    EXPECT_EQ(opt.fighters[1], 3);
    EXPECT_EQ(opt.rasterThreads, 3);
}

// Without a display the game names the one cause its build can have, and how
// to run all the same: a build with SDL2 has a display that does not answer; one
// without it opens no window at all, and says how to get one.
TEST(OptionsTest, NoDisplaySaysTheOneCauseTheBuildHas) {
    struct Case {
        bool withSdl;
        std::vector<std::string> says, saysNot;
    };
    const Case kCases[] = {
        {true, {"no X11 or Wayland display answers."}, {"SDL2", " or built"}},
        {false,
         {"built without SDL2, so it opens no window.", "apt-get install libsdl2-dev", "build again"},
         {"X11", "Wayland"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.withSdl);
        // The build kind is passed as an argument, so both texts can be tested whichever way this
        // test program was built.
        const std::string text = ksNoDisplayText(c.withSdl);
        EXPECT_EQ(text.rfind("ks3030: no display can be opened: ", 0), 0u) << text;
        EXPECT_NE(text.find("For a run without a display use: ks3030 --headless --frames N\n"), std::string::npos)
            << text;
        for (const std::string& say : c.says) EXPECT_NE(text.find(say), std::string::npos) << say << "\n" << text;
        for (const std::string& no : c.saysNot) EXPECT_EQ(text.find(no), std::string::npos) << no << "\n" << text;
    }
}

TEST(OptionsTest, RasterThreadsByDefault) {
    struct Case {
        bool headless;
        int asked;
        unsigned hardware;
        int threads;
    };
    // Asked 0 means no number was given: a headless run then gets 1 thread and a windowed one 2,
    // or 1 if the machine has one or does not say. A number that was given is kept even above the
    // hardware's count, as in 16 on a machine with 2.
    constexpr Case kCases[] = {
        {true, 0, 8, 1}, {false, 0, 8, 2}, {false, 0, 1, 1}, {false, 0, 0, 1},  // 0: the machine did not say
        {true, 4, 8, 4}, {false, 1, 8, 1}, {false, 16, 2, 16},
    };
    for (const Case& c : kCases) {
        KS_OPTIONS opt;
        opt.headless = c.headless;
        opt.rasterThreads = c.asked;
        EXPECT_EQ(ksRasterThreads(opt, c.hardware), c.threads) << c.headless << " " << c.asked << " " << c.hardware;
    }
}

// ---- a whole run ------------------------------------------------------------------------------

class ScriptedRunTest : public kstest::GameSession {
protected:
    // A whole headless run of 400 frames with the script (player 1 joins at frame
    // 130 and the match is set up without the barrier's build); returns the
    // screenshot of frame 399.
    std::string runWith(const std::string& script, const std::string& shot) {
        const std::string path = run.file("pads.txt");
        std::ofstream(path) << script;
        motherTest.barrierShow = 0;
        KS_OPTIONS opt;
        opt.headless = true;
        opt.frames = 400;
        opt.padScript = path;
        // The last of the 400 frames, since they count from 0.
        opt.screenshotFrame = 399;
        opt.screenshotOut = run.file(shot);
        opt.dataDir = data.path();
        opt.requireData = false;  // the fighters only
        // An ASSERT cannot be used here, as it returns without a value and this function returns a
        // string.
        EXPECT_EQ(WinMain(opt), 0);
        return kstest::readWholeFile(opt.screenshotOut);
    }
};

TEST_F(ScriptedRunTest, SameScriptSameScreenshotAndThePadsShow) {
    const std::string script = "0 0 0\n10 3010 0\n20 0 80c0\n130 0040 0\n131 0 0\n380 1010 4020\n";
    const std::string a = runWith(script, "a.bmp");
    const std::string b = runWith(script, "b.bmp");
    // A BMP's two headers take 14 + 40 bytes, and 640 by 480 pixels at 3 bytes each take 921600,
    // so the file has 921654 bytes.
    ASSERT_EQ(a.size(), 54u + 640 * 480 * 3);
    EXPECT_EQ(a.compare(0, 2, "BM"), 0);
    // The strings are compared inside EXPECT_TRUE so that a failure does not print two pictures of
    // 900 KB.
    EXPECT_TRUE(a == b) << "two runs of the same script differ";
    // This script keeps the join at frame 130 and drops the other presses. The first script's last
    // line, from frame 380, is still held at frame 399, so the two screenshots have different pad
    // words to show.
    const std::string c = runWith("0 0 0\n130 0040 0\n131 0 0\n", "c.bmp");
    EXPECT_FALSE(a == c) << "the pad words do not show";
}

TEST_F(ScriptedRunTest, RefusedScriptEndsTheRunBeforeItStarts) {
    const std::string path = run.file("bad.txt");
    // Frame 2 after frame 4 breaks the rising order, so the reader refuses the script. WinMain
    // must then return 2 with no window opened.
    std::ofstream(path) << "4 0 0\n2 0 0\n";
    KS_OPTIONS opt;
    opt.headless = true;
    opt.frames = 5;
    opt.padScript = path;
    opt.dataDir = data.path();
    opt.requireData = false;
    EXPECT_EQ(WinMain(opt), 2);
    EXPECT_FALSE(plat::headless::windowOpened());
}

}  // namespace

}  // namespace padctrl_test
