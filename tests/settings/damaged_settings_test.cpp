// Damaged settings files as a start meets them: a good file the game wrote, with
// a few values of a player's own, damaged one way per case. Each case names what
// the game says (each message once, naming the file, though the start loads the
// ranking twice), what it keeps of the file and what the screens are then given:
// the ranking name entry can place a new time in, the display name the window
// set-up opens, the unlock flags and the settings block values. The start
// writes nothing but the groups it has to create, and the first write over a
// damaged file keeps the file as it was beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "platform/store.h"
#include "runtime/reg.h"
#include "support/store_sandbox.h"

namespace damaged_settings_test {

namespace {

// What the start loaded.
struct Loaded {
    int32_t flags[SPFLAG_COUNT] = {};
    DEVICE_DATA dev{};
};

class DamagedSettings : public ::testing::Test {
protected:
    kstest::StoreSandbox box;
    kstest::TempDir dataTmp;

    void SetUp() override { ASSERT_TRUE(plat::init({plat::Backend::Headless, dataTmp.path()})); }
    void TearDown() override { plat::shutdown(); }

    // The file of a player who has played a while: difficulty 6, a window,
    // Zhal unlocked, fighter 1's best time "ACE" 30000.
    std::string playedFile() {
        std::memset(GameSetting, 0, sizeof GameSetting);
        EXPECT_EQ(regCreateMissingGroups(), 0);
        EXPECT_EQ(regLoadSetting(), 0);
        GameSetting[SET_DIFFICULTY] = 6;
        EXPECT_EQ(regSaveSetting(), 0);
        int32_t flags[SPFLAG_COUNT] = {1, 1, 0, 0};
        EXPECT_EQ(regSaveSpFlags(flags), 0);
        DEVICE_DATA dev{};
        std::snprintf(dev.name, sizeof dev.name, "%s", DEFAULT_DEVICE_NAME);
        dev.windowMode = 1;
        EXPECT_EQ(regSaveDevice(&dev), 0);
        regSetDefaultRanking();
        rankData.entry[1][0] = {{'A', 'C', 'E', 0}, 30000};
        EXPECT_EQ(regSaveRanking(), 0);
        return box.readFile();
    }

    // The loads of a start, in its order: the missing groups, the window set-up's
    // device, the settings, the ranking (start-up and the master sequence each
    // load it), the unlock flags of the settings block.
    static Loaded start() {
        Loaded out;
        std::memset(GameSetting, 0, sizeof GameSetting);
        std::memset(&rankData, 0, sizeof rankData);
        regCreateMissingGroups();
        regLoadDevice(&out.dev);
        regLoadSetting();
        regLoadRanking();
        regLoadRanking();
        regLoadSpFlags(out.flags);
        return out;
    }
};

std::string hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char b[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 8 == 0) out += ' ';
        std::snprintf(b, sizeof b, "%02x", bytes[i]);
        out += b;
    }
    return out;
}

size_t lineStart(const std::string& text, const std::string& head) {
    const size_t at = text.find(head);
    EXPECT_NE(at, std::string::npos) << head;
    return at;
}

// The text with the line starting `head` replaced by `line` (no line break).
std::string replaceLine(const std::string& text, const std::string& head, const std::string& line) {
    const size_t at = lineStart(text, head);
    return text.substr(0, at) + line + text.substr(text.find('\n', at));
}

std::vector<uint8_t> storedTable() {
    std::vector<uint8_t> bytes(RANK_DATA_SIZE);
    regEncodeRanking(rankData, bytes.data());
    return bytes;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool shownAsDefault(int f) {
    return std::strcmp(rankData.entry[f][0].name, "QUE") == 0 && rankData.entry[f][0].time == 36000u &&
           std::strcmp(rankData.entry[f][2].name, "MEV") == 0 && rankData.entry[f][2].time == 108000u;
}
bool aceKept() { return std::strcmp(rankData.entry[1][0].name, "ACE") == 0 && rankData.entry[1][0].time == 30000u; }

TEST_F(DamagedSettings, EachDamageIsReportedOnceAndTheRestKept) {
    const std::string good = playedFile();
    const std::string rankingHead = "\"ranking\" = binary";
    regSetDefaultRanking();
    rankData.entry[1][0] = {{'A', 'C', 'E', 0}, 30000};
    const std::vector<uint8_t> table = storedTable();
    auto withEntry = [&](int f, int k, const char* name, uint32_t time) {
        std::vector<uint8_t> t = table;
        std::memset(&t[24 * f + 8 * k], 0, 4);
        std::memcpy(&t[24 * f + 8 * k], name, std::strlen(name));
        for (int i = 0; i < 4; ++i) t[24 * f + 8 * k + 4 + i] = uint8_t(time >> (8 * i));
        return replaceLine(good, rankingHead, rankingHead + hex(t));
    };
    const size_t cutAtRanking = lineStart(good, rankingHead);

    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> says;  // each once
        std::function<void(const Loaded&)> shows;
        bool groupsMade = false;  // groups missing from the file are written
    };
    const std::string longName(DEVICE_NAME_SIZE, 'd');
    const std::string tableHex = hex(table);
    // The ranking line with its hex digit at byte `at` replaced by `c`.
    auto rankingWith = [&](size_t at, char c) {
        const size_t digit = lineStart(good, rankingHead) + rankingHead.size() +
                             hex(std::vector<uint8_t>(table.begin(), table.begin() + at)).size() + (at % 8 == 0 ? 1 : 0);
        std::string text = good;
        text[digit] = c;
        return text;
    };
    const size_t cutAfter50 =
        cutAtRanking + rankingHead.size() + hex(std::vector<uint8_t>(table.begin(), table.begin() + 50)).size() + 1;
    const std::string deviceSection = "[Software\\QUELT\\KS3030\\Device]";
    const std::string flagSection = "[Software\\QUELT\\KS3030\\SpFlags]";
    const Case cases[] = {
        {"an empty display name", replaceLine(good, "\"DDevice\"", "\"DDevice\" = string \"\""),
         {"\"DDevice\" is empty; using the default display"},
         [](const Loaded& l) {
             EXPECT_STREQ(l.dev.name, DEFAULT_DEVICE_NAME);
             EXPECT_EQ(l.dev.windowMode, 1);
         }},
        {"a display name too long for its field",
         replaceLine(good, "\"DDevice\"", "\"DDevice\" = string \"" + longName + "\""),
         {"\"DDevice\" is longer than 127 bytes; using the default display"},
         [](const Loaded& l) { EXPECT_STREQ(l.dev.name, DEFAULT_DEVICE_NAME); }},
        {"a Setting section without DEMOSOUND", replaceLine(good, "\"DEMOSOUND\"", ""),
         {"Setting: \"DEMOSOUND\" is missing; it stays 0"},
         [](const Loaded&) {
             EXPECT_EQ(GameSetting[SET_DEMOSOUND], 0) << "a silent attract loop";
             EXPECT_EQ(GameSetting[SET_DIFFICULTY], 6);
         }},
        {"an SpFlags section without Story", replaceLine(good, "\"Story\"", ""),
         {"SpFlags: \"Story\" is missing; it stays 0"},
         [](const Loaded& l) {
             EXPECT_EQ(l.flags[SPF_STORY], 0) << "story mode stays locked";
             EXPECT_EQ(l.flags[SPF_ZHAL], 1);
         }},
        {"a table of zero bytes",
         replaceLine(good, rankingHead, rankingHead + hex(std::vector<uint8_t>(RANK_DATA_SIZE, 0))),
         {"Ranking: fighter/place 0/1, 0/2, 0/3, 1/1,"},
         [](const Loaded&) {
             for (int f = 0; f < RANK_FIGHTERS; ++f) EXPECT_TRUE(shownAsDefault(f)) << f;
         }},
        {"an empty name and initials name entry refuses",
         replaceLine(good, rankingHead,
                     rankingHead + [&] {
                         std::vector<uint8_t> t = table;
                         std::memcpy(&t[24 * 3 + 8 * 1], "\0\0\0\0", 4);
                         std::memcpy(&t[24 * 8 + 8 * 2], "KKK", 3);
                         return hex(t);
                     }()),
         {},
         [](const Loaded&) {
             EXPECT_STREQ(rankData.entry[3][1].name, "");
             EXPECT_EQ(rankData.entry[3][1].time, 72000u);
             EXPECT_STREQ(rankData.entry[8][2].name, "KKK");
             EXPECT_TRUE(aceKept());
         }},
        {"a clear time of 0", withEntry(12, 0, "ABC", 0),
         {"Ranking: fighter/place 12/1: a clear time of 0, which no clear time beats; each takes its default place, "
          "and every other place is kept"},
         [](const Loaded&) {
             EXPECT_TRUE(shownAsDefault(12));
             EXPECT_TRUE(aceKept());
         }},
        {"a first place slower than the third", withEntry(1, 0, "ACE", 200000),
         {"Ranking: the places of fighter 1 are out of order; they are put in order"},
         [](const Loaded&) {
             EXPECT_STREQ(rankData.entry[1][2].name, "ACE") << "the player's place is kept, last";
             EXPECT_EQ(rankData.entry[1][2].time, 200000u);
             EXPECT_STREQ(rankData.entry[1][0].name, "LTC");
         }},
        {"a second Ranking section of zeros",
         good + "\n[Software\\QUELT\\KS3030\\Ranking]\n" + rankingHead +
             hex(std::vector<uint8_t>(RANK_DATA_SIZE, 0)) + "\n",
         {"[Software\\QUELT\\KS3030\\Ranking] is given again (first at line",
          "\"ranking\" is given again (first at line"},
         [](const Loaded&) { EXPECT_TRUE(aceKept()); }},
        {"the Ranking section without its value", replaceLine(good, rankingHead, ""),
         {"Ranking: no \"ranking\" value; the default table is shown"},
         [](const Loaded&) { EXPECT_TRUE(shownAsDefault(1)); }},
        {"a table cut short after 64 bytes",
         replaceLine(good, rankingHead, rankingHead + hex(std::vector<uint8_t>(table.begin(), table.begin() + 64))),
         {"Ranking: \"ranking\" is 64 of 312 bytes; the places it does not reach keep the defaults"},
         [](const Loaded&) {
             EXPECT_TRUE(aceKept()) << "fighters 0 and 1 are whole in the 64 bytes";
             EXPECT_TRUE(shownAsDefault(2));
         }},
        {"a bad byte in the ranking line", rankingWith(60, 'g'),
         {"\"ranking\" holds a byte that is no hex digit in fighter/place 2/2 (bytes 56 to 63); that record takes "
          "its default, and every other record is kept"},
         [](const Loaded&) {
             EXPECT_TRUE(aceKept()) << "the places beside the damage stay";
             EXPECT_TRUE(shownAsDefault(3));
         }},
        {"a NUL in the ranking line", rankingWith(200, '\0'),
         {"\"ranking\" holds a NUL byte in fighter/place 8/2 (bytes 200 to 207); that record takes its default, and "
          "every other record is kept"},
         [](const Loaded&) { EXPECT_TRUE(aceKept()); }},
        {"the file cut at the start of the Ranking line", good.substr(0, cutAtRanking),
         {"the section [Software\\QUELT\\KS3030\\Setting] is missing",
          "the section [Software\\QUELT\\KS3030\\SpFlags] is missing", "Ranking: no \"ranking\" value"},
         [](const Loaded& l) {
             EXPECT_EQ(l.dev.windowMode, 1) << "the groups before the cut stay";
             EXPECT_EQ(GameSetting[SET_DIFFICULTY], 4);
             EXPECT_EQ(l.flags[SPF_ZHAL], 0);
             EXPECT_EQ(l.flags[SPF_STORY], 1);
         },
         true},
        {"the file cut inside the Ranking line", good.substr(0, cutAfter50),
         {"the file ends inside this line: \"ranking\" ends inside fighter/place 2/1 (bytes 48 to 55); what of it "
          "the line holds is left out, and every whole record before it is kept",
          "the section [Software\\QUELT\\KS3030\\Setting] is missing"},
         [](const Loaded& l) {
             EXPECT_EQ(l.dev.windowMode, 1) << "the groups before the cut stay";
             EXPECT_TRUE(aceKept()) << "and the places before the cut";
         },
         true},
        {"a stray byte before the Device section", replaceLine(good, deviceSection, "\x01" + deviceSection),
         {"text before the section name; the section line is left out, and the values under it go to the one section "
          "each belongs in (\"DDevice\", \"WindowMode\", \"WindowSize\" to [Software\\QUELT\\KS3030\\Device])"},
         [](const Loaded& l) { EXPECT_EQ(l.dev.windowMode, 1) << "still a window"; }},
        {"the SpFlags section line without its bracket",
         replaceLine(good, flagSection, flagSection.substr(0, flagSection.size() - 1)),
         {"unterminated section name; the section line is left out, and the values under it go to the one section "
          "each belongs in (\"Story\", \"Zhal\", \"Solen\", \"Ravo\" to [Software\\QUELT\\KS3030\\SpFlags])"},
         [](const Loaded& l) { EXPECT_EQ(l.flags[SPF_ZHAL], 1) << "Zhal stays unlocked"; }},
        {"a difficulty past the hardest", replaceLine(good, "\"Difficulty\"", "\"Difficulty\" = dword 9"),
         {"Setting: \"Difficulty\" = 9 is outside 0..7; using 4"},
         [](const Loaded&) { EXPECT_EQ(GameSetting[SET_DIFFICULTY], 4); }},
        {"an unlock flag of 2", replaceLine(good, "\"Zhal\"", "\"Zhal\" = dword 2"),
         {"SpFlags: \"Zhal\" = 2 is outside 0..1; using 0"},
         [](const Loaded& l) { EXPECT_EQ(l.flags[SPF_ZHAL], 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.writeFile(c.file);
        plat::storeReload();
        for (const auto& f : std::filesystem::directory_iterator(box.dir()))
            if (f.path().filename().string().rfind("settings.ini.corrupt-", 0) == 0) std::filesystem::remove(f);
        testing::internal::CaptureStderr();
        const Loaded l = start();
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.groupsMade) {
            // The one write of a load: the groups the file lacks. The file as it
            // was stays beside it when anything in it was damaged.
            EXPECT_NE(box.readFile(), c.file);
        } else {
            EXPECT_EQ(box.readFile(), c.file) << "the start writes nothing";
        }
        for (const std::string& s : c.says) {
            EXPECT_EQ(count(said, s), 1u) << "\"" << s << "\" in:\n" << said;
        }
        // Every line said names the file.
        for (size_t at = 0; at < said.size();) {
            EXPECT_EQ(said.compare(at, box.file().size() + 2, box.file() + ": "), 0) << said.substr(at);
            const size_t end = said.find('\n', at);
            at = end == std::string::npos ? said.size() : end + 1;
        }
        c.shows(l);
        // Whatever the damage, no row shown is one name entry could not write,
        // and the window set-up is never handed an empty display name.
        for (int f = 0; f < RANK_FIGHTERS; ++f) EXPECT_EQ(regRankRowFault(rankData.entry[f]), nullptr) << f;
        EXPECT_NE(l.dev.name[0], '\0');
        EXPECT_GE(GameSetting[SET_TIME_LIMIT], 1);
    }
}

// The good file itself is read without a word, as the player left it.
TEST_F(DamagedSettings, TheGoodFileSaysNothing) {
    box.writeFile(playedFile());
    plat::storeReload();
    testing::internal::CaptureStderr();
    const Loaded l = start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(aceKept());
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 6);
    EXPECT_EQ(l.flags[SPF_ZHAL], 1);
    EXPECT_EQ(l.dev.windowMode, 1);
}

// The real disk, read-only: every write fails as on a read-only folder (which
// a test run as root cannot make with permissions).
class ReadOnlyFiles final : public plat::StoreFiles {
public:
    int read(const std::string& path, size_t limit, std::string* text) override {
        return disk().read(path, limit, text);
    }
    int makeDirs(const std::string& dir) override { return disk().makeDirs(dir); }
    int writeFile(const std::string&, const std::string&) override { return EROFS; }
    int rename(const std::string&, const std::string&) override { return EROFS; }
    int remove(const std::string&) override { return EROFS; }
    bool exists(const std::string& path) override { return disk().exists(path); }
    int list(const std::string& dir, std::vector<std::string>* names) override { return disk().list(dir, names); }
    int lock(const std::string& path, int waitMs, int* handle) override {
        return disk().lock(path, waitMs, handle);
    }
    void unlock(int handle) override { disk().unlock(handle); }

private:
    static plat::StoreFiles& disk() { return plat::storeSystemFiles(); }
};

// In a folder that cannot be written the start plays with what it read and
// the defaults of what it lacks, and says once that the settings are kept for
// the session only; nothing claims a write.
TEST_F(DamagedSettings, AReadOnlyFolderSaysNothingIsWritten) {
    const std::string good = playedFile();
    const std::string cut = good.substr(0, lineStart(good, "\"ranking\" = binary"));
    box.writeFile(replaceLine(cut, "\"DDevice\"", "garbage"));
    ReadOnlyFiles readOnly;
    plat::storeSetFiles(&readOnly);
    testing::internal::CaptureStderr();
    const Loaded l = start();
    const std::string said = testing::internal::GetCapturedStderr();
    plat::storeSetFiles(nullptr);
    EXPECT_EQ(count(said, "settings are kept for this session only"), 1u) << said;
    EXPECT_NE(said.find("(" + std::string(std::strerror(EROFS)) + ")"), std::string::npos) << said;
    EXPECT_EQ(said.find("written"), std::string::npos) << said;
    EXPECT_EQ(said.find("is kept in"), std::string::npos) << said;
    EXPECT_EQ(l.dev.windowMode, 1);
    EXPECT_STREQ(l.dev.name, DEFAULT_DEVICE_NAME);
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 4);
    EXPECT_EQ(l.flags[SPF_STORY], 1);
    EXPECT_EQ(box.readFile(), replaceLine(cut, "\"DDevice\"", "garbage"));
}

// The README's "Settings" table is what the game does: for every value with a
// range there, the default is the game's, the range's ends are read back as
// written, and a value past the range is reported, naming the file and the
// value, and played with the default.
TEST_F(DamagedSettings, HandEditedValuesAreReadAsTheReadmeSays) {
    const std::string readme = kstest::readWholeFile(std::string(KS_SOURCE_DIR) + "/README.md");
    const std::regex row(R"(\| `(Setting|SpFlags)` \| ((?:`\w+`(?:, )?)+) \| (\d+)-(\d+) \| ([\d, ]+) \|)");
    int checked = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), row); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string section = m[1];
        const long lo = std::stol(m[3]), hi = std::stol(m[4]);
        std::vector<std::string> names, defaults;
        const std::string nameList = m[2], defaultList = m[5];
        const std::regex quotedName("`(\\w+)`"), number("\\d+");
        for (auto n = std::sregex_iterator(nameList.begin(), nameList.end(), quotedName); n != std::sregex_iterator(); ++n)
            names.push_back((*n)[1]);
        for (auto d = std::sregex_iterator(defaultList.begin(), defaultList.end(), number);
             d != std::sregex_iterator(); ++d)
            defaults.push_back(d->str());
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            const long def = std::stol(defaults[defaults.size() == 1 ? 0 : i]);
            SCOPED_TRACE(name);
            const SETTING_GROUP& group = kSettingGroups[section == "Setting" ? GROUP_SETTING : GROUP_SPFLAGS];
            int row = -1;
            for (int k = 0; k < group.count; ++k)
                if (name == group.rows[k].name) row = k;
            ASSERT_GE(row, 0) << "a row of the settings list";
            EXPECT_EQ(group.rows[row].value, def) << "the README's default is the list's";
            EXPECT_EQ(group.rows[row].lo, lo) << "the README's range is the list's";
            EXPECT_EQ(group.rows[row].hi, hi);
            for (long v : {lo, hi, hi + 1}) {
                std::string file = "[Software\\QUELT\\KS3030\\" + section + "]\n";
                for (int k = 0; k < group.count; ++k)
                    file += "\"" + std::string(group.rows[k].name) + "\" = dword " +
                            std::to_string(k == row ? v : long(group.rows[k].value)) + "\n";
                box.writeFile(file);
                plat::storeReload();
                testing::internal::CaptureStderr();
                int32_t values[std::max<int>(SETTING_COUNT, SPFLAG_COUNT)] = {};
                if (section == "Setting") {
                    ASSERT_EQ(regLoadSetting(), 0);
                    std::memcpy(values, GameSetting, sizeof GameSetting);
                } else {
                    ASSERT_EQ(regLoadSpFlags(values), 0);
                }
                const int32_t got = values[row];
                const std::string said = testing::internal::GetCapturedStderr();
                if (v <= hi) {
                    EXPECT_EQ(got, v);
                    EXPECT_EQ(said, "");
                } else {
                    EXPECT_EQ(got, def) << "the README's default";
                    EXPECT_EQ(said, box.file() + ": " + section + ": \"" + name + "\" = " + std::to_string(v) +
                                        " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                                        "; using " + std::to_string(def) + "\n");
                }
            }
            ++checked;
        }
    }
    // Every row with a range has its line in the README (the table against every
    // value of the file: tests/startup/settings_table_test.cpp).
    int ranged = 0;
    for (const SETTING_GROUP& group : kSettingGroups)
        for (int k = 0; k < group.count; ++k)
            ranged += group.rows[k].lo != INT32_MIN || group.rows[k].hi != INT32_MAX;
    EXPECT_EQ(checked, ranged);
}

}  // namespace

}  // namespace damaged_settings_test
