// The window and device set-up (display modes, driver name, input devices, the
// opening picture), the window commands (pause, exit question, screenshots) and
// the accelerator keys.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>

#include "VXLlib/NgrAppWindow.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "game/mother.h"
#include "runtime/PadScript.h"
#include "runtime/reg.h"
#include "support/game_session.h"
#include "support/select_screen.h"

namespace window_test {

namespace {

namespace hl = plat::headless;
namespace fs = std::filesystem;
using kstest::GameSession;

// Keeps the order in which the platform lists the boxes, so callers take back() as the latest one.
// An empty result has no back(), hence the emptiness checks before some of the calls.
std::vector<std::string> boxTexts(const char* caption) {
    std::vector<std::string> out;
    for (const auto& b : hl::messageBoxes())
        if (b.caption == caption) out.push_back(b.text);
    return out;
}

// A box's own text, without the English line under it.
std::string ownText(const std::string& shown) { return shown.substr(0, shown.rfind('\n')); }

// Stores the display name and window mode that a later init() reads. A failed ASSERT here leaves
// this helper but not the calling test, which runs on with the failure noted.
void storeDevice(const char* name, int windowMode) {
    DEVICE_DATA dev{};
    std::snprintf(dev.name, sizeof dev.name, "%s", name);
    dev.windowMode = windowMode;
    ASSERT_EQ(regSaveDevice(&dev), 0);
}

// Calls the window set-up directly through init(), without starting the whole game, and lets a
// test choose between the stored window mode and a forced one.
class WindowSetupTest : public GameSession {
protected:
    WindowSetupTest() { drawEveryFrame = true; }
    void TearDown() override {
        NgrCloseWindow();
        // -1 forces neither mode. Without this a full screen or window forced by one test would
        // also decide the mode of the next.
        _ngr_ForcedWindowMode = -1;
        GameSession::TearDown();
    }
    int init() { return NgrInitWindow(nullptr, nullptr, "", 1, 0); }
};

// ---- display modes --------------------------------------------------------------------------

TEST_F(WindowSetupTest, FullScreenModeChoiceAndPacing) {
    // ok is the result of init(), paced the expected refresh_not_60Hz and match the expected
    // refresh_match. The rate is compared for accepted modes alone.
    struct Case {
        const char* name;
        std::vector<plat::DisplayMode> modes;
        int ok, paced, match, rate;
    };
    std::vector<plat::DisplayMode> many;
    // The widths start at 800, so none of these 150 entries is a 640 x 480 mode. The one added
    // after them is entry 151 and falls outside the 100 that are kept.
    for (int i = 0; i < 150; ++i) many.push_back({800 + i, 600, 32, 60});
    std::vector<plat::DisplayMode> late = many;
    late.push_back({640, 480, 16, 60});  // beyond the 100 modes kept
    const Case cases[] = {
        {"60 Hz", {{640, 480, 16, 60}}, 1, 0, 1, 60},
        {"75 Hz only", {{640, 480, 16, 75}}, 1, 1, 0, 75},
        {"72 Hz counts only at 384 lines", {{640, 480, 16, 72}, {640, 480, 32, 60}}, 1, 1, 0, 72},
        {"60 Hz among others", {{640, 480, 16, 85}, {640, 480, 16, 60}}, 1, 0, 1, 60},
        {"no 16-bit mode", {{640, 480, 32, 60}, {512, 384, 16, 60}}, 0, 1, 0, 60},
        {"mode past the first 100", late, 0, 1, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NgrCloseWindow();
        shutdownGame();
        // Each case gets a new platform, so the boxes and display modes of the case before it do
        // not count. The modes must be set after this and before init() looks at them.
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        hl::setDisplayModes(c.modes);
        // 0 forces full screen, where the display modes decide the outcome. A window would open
        // with any list.
        _ngr_ForcedWindowMode = 0;
        EXPECT_EQ(init(), c.ok);
        EXPECT_EQ(refresh_not_60Hz, c.paced);
        EXPECT_EQ(refresh_match, c.match);
        EXPECT_LE(numberOfDisplayMode, NGR_MAX_DISPLAY_MODES);
        const auto boxes = boxTexts(szAppName);
        if (c.ok) {
            EXPECT_EQ(_ngr_RefreshRate, c.rate);
            // A good mode may still raise boxes about something else, so this one text is ruled
            // out and not boxes in general.
            for (const std::string& b : boxes) EXPECT_NE(ownText(b), "Display Mode [ 640 x 480 16bit ] is not supported!!");
        } else {
            EXPECT_EQ(window_initialize, 0);
            // Asserted because back() on an empty list is undefined.
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(ownText(boxes.back()), "Display Mode [ 640 x 480 16bit ] is not supported!!");
        }
    }
}

TEST_F(WindowSetupTest, AWindowIgnoresDisplayModesAndIsAlwaysPaced) {
    // An empty list would make full screen fail, so a successful init() shows that a window does
    // not depend on it.
    hl::setDisplayModes({});
    _ngr_ForcedWindowMode = 1;
    ASSERT_EQ(init(), 1);
    EXPECT_EQ(refresh_not_60Hz, 1);
    EXPECT_EQ(_ngr_ScreenSize[0], 640);
    EXPECT_EQ(_ngr_ScreenSize[1], 480);
    ASSERT_NE(_ngr_d3dDevice, nullptr);
    EXPECT_EQ(_ngr_d3dDevice->width(), 640);
    EXPECT_TRUE(hl::windowOpened());
    // A second call changes nothing.
    EXPECT_EQ(init(), 1);
}

// Full screen refuses an empty driver name; a stored empty name is never handed
// to it (the default display is used, with a message), and a window ignores it.
TEST_F(WindowSetupTest, FullScreenNeedsADriverNameAWindowDoesNot) {
    storeDevice("", 0);
    // The notice about the empty name goes to stderr and not to a message box, so it has to be
    // captured to be checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(init(), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"DDevice\" is empty; using the default display"), std::string::npos) << said;
    EXPECT_STREQ(DeviceName, DEFAULT_DEVICE_NAME);
    EXPECT_EQ(window_mode, 0);
    // init() has already put the default name in place of the empty one, so the refusal can only
    // be reached by calling DDInit() directly.
    EXPECT_EQ(DDInit(""), 0);
    EXPECT_EQ(ownText(boxTexts(szAppName).back()), "Direct3Dをサポートするビデオカードが必要です");
    NgrCloseWindow();

    storeDevice("", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(init(), 1);
    // The text is not needed, but the capture must be ended: googletest allows one stderr capture
    // at a time.
    testing::internal::GetCapturedStderr();
    NgrCloseWindow();

    storeDevice("any display (display)", 0);
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(window_mode, 0);
}

TEST_F(WindowSetupTest, InputDeviceFailuresStopTheSetUp) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing and have to work
        // through globals and the platform calls.
        void (*prepare)();
        const char* message;
    };
    const Case cases[] = {
        {"no keyboard", [] { hl::setKeyboardPresent(false); }, "Key Boardが認識できません"},
        {"button number beyond the joystick's",
         [] {
             hl::setJoystickCount(1, 2);
             uint32_t words[INPUT_WORD_COUNT];
             // Starting from the default words means that just the three joystick words changed
             // below can cause the failure.
             regDefaultInputDevice(words);
             words[IN_STICK1] = 0;
             words[IN_BUTTON1] = 0x00050607;  // joystick buttons 5, 6, 7 of a 2-button pad
             words[IN_START1] = 0x00000001;
             ASSERT_EQ(regSaveInputDevice(words), 0);
         },
         "Joystickが認識できません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NgrCloseWindow();
        shutdownGame();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        c.prepare();
        EXPECT_EQ(init(), 0);
        ASSERT_FALSE(boxTexts(szAppName).empty());
        EXPECT_EQ(ownText(boxTexts(szAppName).back()), c.message);
    }
    // The whole start-up ends with -1.
    NgrCloseWindow();
    ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
    hl::setKeyboardPresent(false);
    // start() goes through the whole start-up, which must stop at the same failure and pass it on
    // as the exit code.
    EXPECT_FALSE(start());
    EXPECT_EQ(exitCode(), -1);
}

TEST_F(WindowSetupTest, ChangingTheWindowModeRebuildsOrGoesBack) {
    hl::setDisplayModes({{640, 480, 16, 60}});
    _ngr_ForcedWindowMode = 1;
    ASSERT_EQ(init(), 1);
    EXPECT_EQ(refresh_not_60Hz, 1);
    // The switch succeeds because the list holds a 16-bit 640 x 480 mode. At exactly 60 Hz the
    // pacing is turned off as well.
    EXPECT_EQ(NgrD3DSetWindowMode(0), 1);
    EXPECT_EQ(NgrD3DGetWindowMode(), 0);
    EXPECT_EQ(refresh_not_60Hz, 0);
    ASSERT_NE(_ngr_d3dDevice, nullptr);

    // Back to a window, then a full screen that cannot be had: the window stays.
    NgrD3DSetWindowMode(1);
    // The list is replaced while the window is up, so the next switch finds no 16-bit mode.
    // Afterwards the mode, the pacing and the device must all be those of a window again.
    hl::setDisplayModes({{640, 480, 32, 60}});
    NgrD3DSetWindowMode(0);
    EXPECT_EQ(NgrD3DGetWindowMode(), 1);
    EXPECT_EQ(refresh_not_60Hz, 1);
    EXPECT_NE(_ngr_d3dDevice, nullptr);
    EXPECT_EQ(ownText(boxTexts(szAppName).back()), "Display Mode [ 640 x 480 16bit ] is not supported!!");
}

// Every box of the set-up and the quit question: the game's own text, then one
// plain English line saying what happened and what the buttons do.
TEST_F(WindowSetupTest, EveryBoxShowsItsTextThenOneEnglishLine) {
    // raise brings up the box and may capture the fixture, hence std::function. text is a
    // std::string because one case builds its text from a path known only at run time.
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* caption;
        std::string text;
        std::string english;
    };
    // Resolved once, before the loop restarts the platform. It stays right because each restart is
    // given the same data folder.
    const std::string picture = "Cannot read bitmap file\n" + plat::resolvePath("opening.bmp");
    const Case cases[] = {
        {"no 16-bit mode",
         [this] {
             hl::setDisplayModes({{640, 480, 32, 60}});
             _ngr_ForcedWindowMode = 0;
             init();
         },
         szAppName, "Display Mode [ 640 x 480 16bit ] is not supported!!",
         "The display has no 640 x 480 mode. OK ends the game."},
        {"no display named for full screen",
         [this] {
             hl::setDisplayModes({{640, 480, 16, 60}});
             _ngr_ForcedWindowMode = 0;
             init();
             // The init() before it must raise no box itself, since exactly one is expected. It
             // replaces an empty name, so the refusal needs this direct call.
             DDInit("");
         },
         szAppName, "Direct3Dをサポートするビデオカードが必要です",
         "Full screen needs a display, and the Device setting names none. OK ends the game."},
        {"no keyboard",
         [this] {
             hl::setKeyboardPresent(false);
             init();
         },
         szAppName, "Key Boardが認識できません", "No keyboard was found. OK ends the game."},
        {"a joystick button beyond the joystick's",
         [this] {
             hl::setJoystickCount(1, 2);
             uint32_t words[INPUT_WORD_COUNT];
             regDefaultInputDevice(words);
             words[IN_STICK1] = 0;
             words[IN_BUTTON1] = 0x00050607;
             words[IN_START1] = 0x00000001;
             regSaveInputDevice(words);
             init();
         },
         szAppName, "Joystickが認識できません",
         "A joystick the input settings name cannot be used. OK ends the game."},
        {"no opening picture",
         [this] {
             fs::remove(data.file("opening.bmp"));
             start();
         },
         szAppName, picture, "The opening picture cannot be read. OK plays on without it."},
        {"the quit question",
         [this] {
             start();
             // Commands are ignored until a frame has run, so without this one the question would
             // never come up.
             runFrames(1);
             // The answer has to be waiting before the key is handled, because the box opens
             // inside step(). Cancel lets the game play on.
             hl::queueBoxAnswer(plat::IDCANCEL);
             hl::pushEvent({plat::EventType::KeyDown, NGR_KEY_ESCAPE, plat::KMOD_SHIFT});
             step(1);
         },
         "終了確認", "ゲームを終了します。", "Quit the game? OK quits, Cancel plays on."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NgrCloseWindow();
        // Some cases force full screen, and those that call start() need the choice left open
        // again.
        _ngr_ForcedWindowMode = -1;
        shutdownGame();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        // The data folder is shared by all the cases. One deletes the picture and another stores
        // joystick words that cannot work, so both are written afresh on each pass; otherwise a
        // later case would meet a box that belongs to an earlier one.
        kstest::writeBitmap24(data.file("opening.bmp"), 640, 480, [](int, int) { return 0x204060u; });
        uint32_t words[INPUT_WORD_COUNT];
        regDefaultInputDevice(words);
        ASSERT_EQ(regSaveInputDevice(words), 0);
        // The capture starts after the preparation, so the text holds just what raise() and the
        // calls under it print.
        testing::internal::CaptureStderr();
        c.raise();
        const std::string said = testing::internal::GetCapturedStderr();
        const auto boxes = boxTexts(c.caption);
        // Exactly one box: a second one with the same caption would mean that the case set off
        // another failure too.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.text + "\n" + c.english);
        // The terminal gets the English on one line, with the keys.
        EXPECT_NE(said.find("message box: "), std::string::npos) << said;
        // The terminal line puts the key help straight after the English sentence, so this also
        // checks that no line break comes between them.
        EXPECT_NE(said.find(c.english + " [Return: OK"), std::string::npos) << said;
    }
}

// ---- the opening picture ---------------------------------------------------------------------

uint32_t openingColour(int x, int y) { return (static_cast<uint32_t>(x & 0xFF) << 16) | ((y & 0xFF) << 8) | 0x40; }

TEST_F(WindowSetupTest, OpeningPictureShowsUntilTheFirstFrame) {
    // Red follows x and green follows y, so a mirrored, flipped or shifted picture misses at one
    // of the points below. At (321, 123) the colour is 0x417B40, since 321 & 0xFF is 0x41.
    kstest::writeBitmap24(data.file("opening.bmp"), 640, 480, openingColour);
    ASSERT_TRUE(start());
    EXPECT_TRUE(boxTexts(szAppName).empty());
    // The start-up presents the picture once, before any game frame has run.
    ASSERT_EQ(hl::presentCount(), 1);
    int w = 0, h = 0;
    const auto& shown = hl::presentedFrame(&w, &h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {321, 123}, {639, 479}})
        EXPECT_EQ(kstest::pixel(shown, w, x, y), kstest::rgb565(openingColour(x, y))) << x << "," << y;
    // It stays through the first frame (whose swap is only recorded) and goes with the second.
    ASSERT_EQ(runFrames(1), 1);
    EXPECT_EQ(hl::presentCount(), 1);
    ASSERT_EQ(runFrames(1), 1);
    EXPECT_EQ(hl::presentCount(), 2);
}

TEST_F(WindowSetupTest, MissingOrDamagedOpeningPictureIsReportedAndTheGameGoesOn) {
    struct Case {
        const char* name;
        void (*write)(const std::string& path);
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}},
        {"wrong size", [](const std::string& p) { kstest::writeBitmap24(p, 320, 240, openingColour); }},
        {"truncated",
         [](const std::string& p) {
             kstest::writeBitmap24(p, 640, 480, openingColour);
             // Keeps the 54 header bytes and 100 of the 480 rows, 192054 bytes in all. The header
             // still promises a full picture.
             fs::resize_file(p, 54 + 640 * 3 * 100);
         }},
        {"not a bitmap", [](const std::string& p) { std::ofstream(p) << "GIF89a not a bitmap at all"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shutdownGame();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        // The folder outlives the pass, so the file of the case before must go. The "missing" case
        // writes nothing and relies on this.
        fs::remove(data.file("opening.bmp"));
        c.write(data.file("opening.bmp"));
        ASSERT_TRUE(start());
        const auto boxes = boxTexts(szAppName);
        ASSERT_EQ(boxes.size(), 1u);
        // The text as the game has it, then the file it could not read.
        EXPECT_EQ(ownText(boxes[0]), "Cannot read bitmap file\n" + plat::resolvePath("opening.bmp"));
        // A picture that cannot be read is not shown at all, whereas a good one has been presented
        // once by this point.
        EXPECT_EQ(hl::presentCount(), 0);
        EXPECT_EQ(runFrames(3), 3);
    }
}

// The reader alone, on crafted files.
TEST(BitmapReaderTest, AcceptsOnlyUncompressed24BitPicturesOfTheAskedSize) {
    kstest::TempDir dir;
    const std::string path = dir.file("p.bmp");
    // A single red pixel at (1, 0) on blue. Swapped axes or upside-down rows would move it away
    // from px[1].
    auto colour = [](int x, int y) -> uint32_t { return x == 1 && y == 0 ? 0xFF0000u : 0x0000FFu; };
    kstest::writeBitmap24(path, 4, 3, colour);
    // These bytes are the base of each variant below, so every variant differs from a readable
    // file in one known way.
    std::string good = kstest::readWholeFile(path);

    std::vector<uint16_t> px;
    std::string why;
    ASSERT_TRUE(NgrReadBitmap24(path.c_str(), 4, 3, &px, &why)) << why;
    EXPECT_EQ(px[1], 0xF800);  // (1, 0): row 0 is the top row of the picture
    EXPECT_EQ(px[0], 0x001F);

    // A top-down file (negative height) gives the same picture.
    {
        std::string td = good;
        const int32_t negH = -3;
        // Byte 22 of the file holds the signed 32-bit height. A negative height means that the
        // rows are stored from the top down.
        std::memcpy(&td[22], &negH, 4);
        const size_t row = 12;  // 4 x 3 bytes
        // The rows are taken from the untouched copy, in reverse: row 0 comes from row 2. Reading
        // from td would pick up rows already replaced. At 12 bytes a row needs no padding, which
        // would be due if it were not a multiple of 4.
        for (int y = 0; y < 3; ++y) td.replace(54 + row * y, row, good.substr(54 + row * (2 - y), row));
        kstest::writeWholeFile(path, td);
        std::vector<uint16_t> px2;
        ASSERT_TRUE(NgrReadBitmap24(path.c_str(), 4, 3, &px2, &why)) << why;
        EXPECT_EQ(px2, px);
    }

    // One change to the good file: bytes are written over it at an offset, and then it may be cut
    // to a length.
    struct Bad {
        const char* name;
        size_t at;
        std::vector<uint8_t> bytes;  // written at `at` (little-endian values)
        size_t truncate;             // 0: keep the length
    };
    // The offset 0xFFFFFFF0 plus the 36 bytes of pixels wraps round to 20 in 32 bits, so it also
    // tests the width of the sum. The last two cases write the "BM" that is already there, so just
    // the cut matters: 54 + 12 * 2 + 5 = 83 of 90 bytes, two rows and part of the third.
    const Bad bad[] = {
        {"magic", 0, {'B', 'A'}, 0},
        {"32 bits", 28, {32, 0}, 0},
        {"compressed", 30, {1, 0, 0, 0}, 0},
        {"two planes", 26, {2, 0}, 0},
        {"width", 18, {5, 0, 0, 0}, 0},
        {"height", 22, {4, 0, 0, 0}, 0},
        {"pixel offset past the end", 10, {0xF0, 0xFF, 0xFF, 0xFF}, 0},
        {"info header size huge", 14, {0xFF, 0xFF, 0xFF, 0x7F}, 0},
        {"info header size small", 14, {12, 0, 0, 0}, 0},
        {"short pixels", 0, {'B', 'M'}, 54 + 12 * 2 + 5},
        {"header only", 0, {'B', 'M'}, 40},
    };
    for (const Bad& b : bad) {
        std::string data = good;
        for (size_t i = 0; i < b.bytes.size(); ++i) data[b.at + i] = static_cast<char>(b.bytes[i]);
        if (b.truncate) data.resize(b.truncate);
        kstest::writeWholeFile(path, data);
        // Emptied each time, so a text found below must come from this call and not from the case
        // before.
        why.clear();
        EXPECT_FALSE(NgrReadBitmap24(path.c_str(), 4, 3, &px, &why)) << b.name;
        EXPECT_FALSE(why.empty()) << b.name;
    }
    // Longer than any such picture: refused without reading it all.
    kstest::writeWholeFile(path, good + std::string(1 << 20, '\0'));
    // The front of the file is a correct picture, so its length is the one reason to refuse it.
    EXPECT_FALSE(NgrReadBitmap24(path.c_str(), 4, 3, &px, &why));
    EXPECT_FALSE(NgrReadBitmap24(dir.file("none.bmp").c_str(), 4, 3, &px, &why));
}

// ---- keys and commands -------------------------------------------------------------------------

TEST(AcceleratorTest, KeysBecomeCommands) {
    struct Case {
        uint32_t key, mods;
        int taken;
        uint32_t command;
    };
    const Case cases[] = {
        {NGR_KEY_ESCAPE, 0, 1, NGR_CMD_PAUSE},
        {NGR_KEY_ESCAPE, plat::KMOD_SHIFT, 1, NGR_CMD_EXIT},
        {NGR_KEY_F12, 0, 1, NGR_CMD_SNAPSHOT},
        {NGR_KEY_F9, 0, 1, NGR_CMD_MENU},
        {NGR_KEY_F8, 0, 1, NGR_CMD_F8},
        {0x2C, 0, 0, 0},  // Z: a game key, not a command
        {0x44, 0, 0, 0},  // F10
    };
    // This test has no fixture to reset the flag, and a pause left over from another test would
    // change which keys are taken.
    fAppPaused = 0;
    for (const Case& c : cases) {
        plat::Event cmd;
        EXPECT_EQ(NgrTranslateAccelerator({plat::EventType::KeyDown, c.key, c.mods}, &cmd), c.taken) << c.key;
        // The event is looked at only when the key was taken. For the others nothing is expected
        // of it.
        if (c.taken) {
            EXPECT_EQ(cmd.type, plat::EventType::Command);
            EXPECT_EQ(cmd.code, c.command);
        }
        // The release of the same key is not taken, so one press gives one command.
        EXPECT_EQ(NgrTranslateAccelerator({plat::EventType::KeyUp, c.key, c.mods}, &cmd), 0);
    }
    plat::Event cmd;
    EXPECT_EQ(NgrTranslateAccelerator({plat::EventType::Char, 'f', 0}, &cmd), 0);
}

// Puts each test into a running game that is past its first frame, because commands before that
// are ignored. key() sends a press and steps once, which is when the command is carried out.
class CommandTest : public GameSession {
protected:
    CommandTest() { drawEveryFrame = true; }
    void SetUp() override {
        GameSession::SetUp();
        ASSERT_TRUE(start());
        ASSERT_EQ(runFrames(4), 4);  // frames 0..2 presented
    }
    void key(uint32_t code, uint32_t mods = 0) {
        hl::pushEvent({plat::EventType::KeyDown, code, mods});
        step(1);
    }
    // Yellow pixels of the shown frame inside and outside the pause text's box.
    std::pair<int, int> yellow() {
        int w = 0, h = 0;
        const auto& f = hl::presentedFrame(&w, &h);
        int in = 0, out = 0;
        // 0xFFE0 is full red and full green without blue in 5-6-5. The box runs from x 250 to 429
        // and y 240 to 287, and a yellow pixel anywhere else counts as outside.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (kstest::pixel(f, w, x, y) == 0xFFE0) (x >= 250 && x < 250 + 5 * 36 && y >= 240 && y < 288 ? in : out)++;
        return {in, out};
    }
};

TEST_F(CommandTest, EscPausesWithPauseTextUntilEscOrAClick) {
    const int presents = hl::presentCount();
    key(NGR_KEY_ESCAPE);
    EXPECT_EQ(fAppPaused, 1);
    // Pausing presents exactly one more picture, the frame with the text on it.
    EXPECT_EQ(hl::presentCount(), presents + 1);
    auto [in, out] = yellow();
    EXPECT_GT(in, 2000) << "no PAUSE text";
    // No yellow elsewhere means that the count inside the box comes from the text and not from the
    // game's own picture.
    EXPECT_EQ(out, 0);

    // Frozen: no frame, and keys do nothing but the ones that end the pause.
    const uint32_t frame = ksFrameNo;
    // step() reports the frames that ran, and while paused none do.
    EXPECT_EQ(step(10), 0);
    key(NGR_KEY_F12);
    key(NGR_KEY_F9);
    key(0x2C);
    hl::pushEvent({plat::EventType::Char, 'f', 0});
    step(1);
    EXPECT_EQ(fps_flag, -1);
    EXPECT_EQ(ksFrameNo, frame);
    EXPECT_EQ(fAppPaused, 1);
    // F9 sets this flag in a running game, so 0 here shows that the key was ignored during the
    // pause.
    EXPECT_EQ(fAppDispMenu, 0);

    key(NGR_KEY_ESCAPE);
    EXPECT_EQ(fAppPaused, 0);
    EXPECT_EQ(yellow().first, 0);  // the frame is shown again without the text
    EXPECT_EQ(runFrames(2), 2);

    // Shift+Esc ends it as Esc does (no exit question), and so does a click.
    key(NGR_KEY_ESCAPE);
    ASSERT_EQ(fAppPaused, 1);
    key(NGR_KEY_ESCAPE, plat::KMOD_SHIFT);
    EXPECT_EQ(fAppPaused, 0);
    EXPECT_TRUE(boxTexts("終了確認").empty());
    key(NGR_KEY_ESCAPE);
    ASSERT_EQ(fAppPaused, 1);
    hl::pushEvent({plat::EventType::MouseButtonDown, 1, 0});
    step(1);
    EXPECT_EQ(fAppPaused, 0);
    EXPECT_EQ(runFrames(1), 1);
}

TEST_F(CommandTest, F9PausesWithoutTheText) {
    key(NGR_KEY_F9);
    EXPECT_EQ(fAppPaused, 1);
    EXPECT_EQ(fAppDispMenu, 1);
    EXPECT_EQ(yellow().first, 0);
    EXPECT_EQ(step(5), 0);
    // Esc ends this pause as well and has to clear both flags. A menu flag left set would outlive
    // the pause.
    key(NGR_KEY_ESCAPE);
    EXPECT_EQ(fAppPaused, 0);
    EXPECT_EQ(fAppDispMenu, 0);
}

TEST_F(CommandTest, ShiftEscAsksBeforeEnding) {
    // Queued before the key, because the question is asked and answered within the single step
    // that key() makes.
    hl::queueBoxAnswer(plat::IDOK);
    key(NGR_KEY_ESCAPE, plat::KMOD_SHIFT);
    ASSERT_EQ(boxTexts("終了確認").size(), 1u);
    // After OK the next step of the loop reports the end with 0.
    EXPECT_EQ(ksFrameLoopStep(), 0);
    EXPECT_EQ(bIsMainLoop, 0);
}

TEST_F(CommandTest, F12WritesTheFirstFreeImageOnlyWhenTheFolderExists) {
    // The image path is relative, so a folder here could be mistaken for the one in the data
    // folder and would spoil the check below that nothing was written here.
    ASSERT_FALSE(fs::exists("image")) << "the tests' working folder must not hold an image folder";
    // Player 1 joins, and the first round's fighters and display come up.
    motherTest.barrierShow = 0;
    std::string err;
    ASSERT_TRUE(padScriptParse(kstest::joinAndSelect(130), "join", &err)) << err;
    // The limit of 1000 frames turns a round that never starts into a failed assertion rather than
    // an endless loop.
    for (int i = 0; i < 1000 && playFlag != -1; ++i) runFrames(1);
    ASSERT_EQ(playFlag, -1);
    key(NGR_KEY_F12);
    // A snapshot without the folder writes nothing and does not create the folder.
    EXPECT_FALSE(fs::exists(data.file("image")));
    EXPECT_FALSE(fs::exists("image"));

    fs::create_directory(data.file("image"));
    // Names 00 to 02 are taken, so the next shot must go to 03 and leave 04 alone.
    for (int i = 0; i < 3; ++i) kstest::writeWholeFile(data.file("image/image0" + std::to_string(i) + ".bmp"), "x");
    key(NGR_KEY_F12);
    const std::string shot = kstest::readWholeFile(data.file("image/image03.bmp"));
    // The 54 header bytes and 921600 bytes of pixels. A row of 640 * 3 = 1920 bytes is a multiple
    // of 4 and needs no padding.
    ASSERT_EQ(shot.size(), 54u + 640 * 480 * 3);
    EXPECT_EQ(shot.compare(0, 2, "BM"), 0);
    EXPECT_FALSE(fs::exists(data.file("image/image04.bmp")));
    // The presented game frame, bottom row first.
    const uint16_t* front = _ngr_d3dDevice->frontBuffer();
    int mismatches = 0, lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint16_t p = front[y * 640 + x];
            // The file starts with the bottom row, so y 479 begins at byte 54 and y 0 at 54 + 479
            // * 1920 = 919734. Within a pixel the order is blue, green, red.
            const size_t at = 54 + static_cast<size_t>(479 - y) * 640 * 3 + x * 3;
            const uint8_t b = static_cast<uint8_t>(shot[at]), g = static_cast<uint8_t>(shot[at + 1]),
                          r = static_cast<uint8_t>(shot[at + 2]);
            // The 5-6-5 parts are shifted up and the low bits stay 0, so white 0xFFFF is stored as
            // F8, FC, F8 and not as three times FF.
            if (b != ((p & 0x1F) << 3) || g != ((p >> 3) & 0xFC) || r != ((p >> 8) & 0xF8)) ++mismatches;
            if (p != 0) ++lit;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Two black pictures would match as well, so the comparison counts for something only if
    // enough of the frame is lit.
    EXPECT_GT(lit, 1000) << "the frame should show the pad display";
    key(NGR_KEY_F12);
    EXPECT_TRUE(fs::exists(data.file("image/image04.bmp")));

    // With all 100 names taken nothing more is written.
    for (int i = 5; i < 100; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "image/image%02d.bmp", i);
        kstest::writeWholeFile(data.file(name), "x");
    }
    EXPECT_EQ(FrontbufferSnapShot(), 0);
}

TEST_F(CommandTest, CommandsBeforeTheFirstFrameAreIgnored) {
    // SetUp() has already run four frames, so the game is started over to get back to the time
    // before the first one.
    shutdownGame();
    ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
    ASSERT_TRUE(start());
    key(NGR_KEY_ESCAPE);
    EXPECT_EQ(fAppPaused, 0);
    key(NGR_KEY_ESCAPE, plat::KMOD_SHIFT);
    // No answer was queued, and none is needed: the command is dropped before the question is
    // asked.
    EXPECT_TRUE(boxTexts("終了確認").empty());
}

}  // namespace

}  // namespace window_test
