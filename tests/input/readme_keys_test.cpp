// The README's key tables are what the game does: every pad row read back from
// the keyboard and the joystick words the README gives, every window key through
// the accelerator table and the window procedure.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "VXLlib/NgrAppWindow.h"
#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "program/mainx.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "support/store_sandbox.h"

namespace readme_keys_test {

namespace {

namespace hl = plat::headless;

// The README's "Keys" section.
std::string keysSection() {
    const std::string text = kstest::readWholeFile(std::string(KS_SOURCE_DIR) + "/README.md");
    // The match begins at the newline before the heading, which the row patterns need, as they
    // start with a newline too.
    const size_t from = text.find("\n### Keys\n");
    // An empty section cannot pass for a good one: the first test then finds no joystick words and
    // the second counts no rows.
    if (from == std::string::npos) return "";
    // The search for the end starts one character on, or it would find this heading's own newline
    // and #. Where no later line starts with #, find gives npos and substr takes the rest of the
    // text.
    return text.substr(from, text.find("\n#", from + 1) - from);
}

// The keys the README names, as PC set-1 codes (0x80 added for the arrows).
const std::map<std::string, uint8_t> kKeyCodes = {
    {"Up", 0xC8}, {"Right", 0xCD}, {"Down", 0xD0}, {"Left", 0xCB}, {"Z", 0x2C},  {"X", 0x2D},
    {"C", 0x2E},  {"S", 0x1F},     {"Esc", 0x01},  {"F9", 0x43},   {"F12", 0x58}, {"Return", 0x1C},
};

// Gives the first capture group of each match in the cell, in order, so that a cell with Up and
// Right in backquotes becomes {"Up", "Right"}.
std::vector<std::string> listed(const std::string& cell, const std::regex& item) {
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), item); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

class ReadmeKeys : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plat::init({plat::Backend::Headless, "."})); }
    void TearDown() override {
        // Input is let go while the platform is still up. This also runs after the window key
        // test, which does not call InitDI.
        CleanupDI();
        plat::shutdown();
    }
    static void releaseAll() {
        for (int k = 0; k < 256; ++k) hl::setKey(static_cast<uint8_t>(k), false);
    }
};

TEST_F(ReadmeKeys, ThePadTableIsTheKeyMap) {
    const std::string text = keysSection();
    // Player 2's joystick words, as the README gives them.
    uint32_t words[INPUT_WORD_COUNT];
    // The defaults put player 1 on the keyboard; the loop below then replaces player 2's three
    // words with the README's.
    regDefaultInputDevice(words);
    for (const auto& [name, index] : {std::pair{"Stick2", IN_STICK2}, {"Button2", IN_BUTTON2}, {"Start2", IN_START2}}) {
        std::smatch m;
        // The \s+ lets the README break the line between the equals sign and the number.
        const std::regex said("`" + std::string(name) + "` =\\s+`(0x[0-9A-Fa-f]+|\\d+)`");
        ASSERT_TRUE(std::regex_search(text, m, said)) << name;
        // Base 0 goes by the prefix: 0x00000102 is read as hex, a plain 7 as decimal.
        words[index] = static_cast<uint32_t>(std::stoul(m[1], nullptr, 0));
    }
    // The joysticks have to be there before InitDI takes stock of them. It takes two, since a
    // single one serves player 1 and leaves player 2's word empty.
    hl::setJoystickCount(2, 8);
    InitDI(nullptr);
    ASSERT_EQ(SetupDIConfig(2, &words[IN_STICK1], &words[IN_BUTTON1], &words[IN_START1]), 0);

    // Four columns: what the row is for, the keys, the joystick part, and the pad bits in hex. The
    // match ends at the last bar, not at the newline, so the next row still has the newline it
    // must start with.
    const std::regex row(R"(\n\| ([a-z ,]+) \| ((?:`\w+`(?:, )?)+) \| (the stick|button \d+) \| ((?:`[0-9A-F]+`(?:, )?)+) \|)");
    const std::regex quoted("`(\\w+)`");
    int checked = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        SCOPED_TRACE(m[1].str());
        const std::vector<std::string> keys = listed(m[2], quoted), bits = listed(m[4], quoted);
        // Keys and bits are paired by position, so a cell with one entry too few would send
        // bits[i] past its end.
        ASSERT_EQ(keys.size(), bits.size());
        // The stick's directions in the README's order of the lever: up, right, down, left.
        const int stick[4][2] = {{0, -1000}, {1000, 0}, {0, 1000}, {-1000, 0}};
        for (size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(keys[i]);
            const uint32_t bit = static_cast<uint32_t>(std::stoul(bits[i], nullptr, 16));
            // Checked first because at() throws on a key that is not in the map.
            ASSERT_TRUE(kKeyCodes.count(keys[i]));
            // One key is down at a time and the whole word is compared, so a stray extra bit fails
            // as well as a missing one.
            releaseAll();
            hl::setKey(kKeyCodes.at(keys[i]), true);
            EXPECT_EQ(ReadJoystickInput(0), bit) << "player 1's key";
            releaseAll();
            plat::JoyState js{};
            if (m[3] == "the stick") {
                ASSERT_LT(i, 4u);
                js.x = stick[i][0];
                js.y = stick[i][1];
            } else {
                // "button " is seven characters long, so "button 3" leaves "3" and sets
                // buttons[3].
                js.buttons[std::stoi(m[3].str().substr(7))] = 0x80;
            }
            hl::setJoystick(1, js);
            EXPECT_EQ(ReadJoystickInput(1), bit) << "player 2's joystick";
            // The lever is centred and the buttons are let go, so nothing carries over into the
            // next key.
            hl::setJoystick(1, plat::JoyState{});
            ++checked;
        }
    }
    // A row that no longer fits the pattern is skipped without a word; the count is what brings
    // that to light.
    EXPECT_EQ(checked, 8) << "four lever directions, guard, weak, strong and start";
}

TEST_F(ReadmeKeys, TheWindowKeysDoWhatTheTableSays) {
    const std::string text = keysSection();
    // The first cell must begin with a backquote, which keeps the pad table's rows out. Keys
    // joined by + or a comma stay together as one string, and the branches below compare that
    // whole string.
    const std::regex row(R"(\n\| ((?:`\w+`(?:\+|, )?)+) \| ([^|\n]+) \|)");
    int checked = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        const std::string keys = (*it)[1], what = (*it)[2];
        SCOPED_TRACE(keys);
        // Sends a key press through the accelerator table and gives the command it turns into. The
        // check is an EXPECT because gtest's ASSERT returns without a value, which a lambda
        // returning a code cannot do.
        auto command = [](uint32_t code, uint32_t mods) {
            plat::Event cmd;
            EXPECT_EQ(NgrTranslateAccelerator({plat::EventType::KeyDown, code, mods}, &cmd), 1);
            return cmd.code;
        };
        if (keys == "`Esc`") {
            // rfind from position 0 can match only at the start, so this tests a prefix and the
            // README may go on after it.
            EXPECT_EQ(what.rfind("pauses, \"PAUSE\"", 0), 0u);
            EXPECT_EQ(command(kKeyCodes.at("Esc"), 0), uint32_t{NGR_CMD_PAUSE});
        } else if (keys == "`F9`") {
            EXPECT_EQ(what.rfind("pauses without the text", 0), 0u);
            EXPECT_EQ(command(kKeyCodes.at("F9"), 0), uint32_t{NGR_CMD_MENU});
        } else if (keys == "`Shift`+`Esc`") {
            EXPECT_EQ(what.rfind("asks before ending, as closing the window does", 0), 0u);
            EXPECT_EQ(command(kKeyCodes.at("Esc"), plat::KMOD_SHIFT), uint32_t{NGR_CMD_EXIT});
            // bAppInit is raised just for the close event and lowered before the ASSERT below,
            // which could leave the test early. The exit command is then read from the event
            // queue, not from a return value.
            bAppInit = 1;
            AppWndProc({plat::EventType::Close, 0, 0});
            bAppInit = 0;
            plat::Event posted;
            ASSERT_TRUE(plat::peekEvent(posted));
            EXPECT_EQ(posted.code, uint32_t{NGR_CMD_EXIT});
        } else if (keys == "`F12`") {
            EXPECT_EQ(what.rfind("writes `image/imageNN.bmp`", 0), 0u);
            EXPECT_EQ(command(kKeyCodes.at("F12"), 0), uint32_t{NGR_CMD_SNAPSHOT});
        } else if (keys == "`f`") {
            EXPECT_EQ(what, "shows the frame rate");
            // The key flips the sign, so 1 becomes -1. The flag outlives the test and is therefore
            // put back.
            const int32_t before = fps_flag;
            AppWndProc({plat::EventType::Char, 'f', 0});
            EXPECT_EQ(fps_flag, -before);
            fps_flag = before;
        } else if (keys == "`Return`, `Esc`") {
            EXPECT_EQ(what.rfind("answer a message box: OK, and Cancel (OK where it has no Cancel)", 0), 0u);
            EXPECT_EQ(plat::messageBoxKeyAnswer(kKeyCodes.at("Return"), plat::MB_OKCANCEL), plat::IDOK);
            EXPECT_EQ(plat::messageBoxKeyAnswer(kKeyCodes.at("Esc"), plat::MB_OKCANCEL), plat::IDCANCEL);
            EXPECT_EQ(plat::messageBoxKeyAnswer(kKeyCodes.at("Esc"), plat::MB_OK), plat::IDOK);
        } else {
            ADD_FAILURE() << "a key the test does not know: " << keys;
            // An unknown row has already failed by now, and is left out of the count of known
            // ones.
            continue;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

}  // namespace

}  // namespace readme_keys_test
