// The README's "Settings" table against every value the game's store may
// write: what a first start writes, then every save the game has (each group's,
// name entry's ranking, a cleared game's unlocks). Every value written has its
// row and no row names a value never written; a row's default is what the
// first start writes ("none" for a value it does not), and a row of the
// settings list states the list's range, so neither a new value nor a changed
// default or range can leave the table behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/mother.h"
#include "runtime/reg.h"
#include "support/game_session.h"

namespace settings_table_test {

namespace {

// One value as the table lists it.
struct Listed {
    std::string range, def;
};
// Section -> value -> its row's cells.
using Table = std::map<std::string, std::map<std::string, Listed>>;
// Section -> value -> the rest of its line in the file ("dword 4", "binary ...").
using File = std::map<std::string, std::map<std::string, std::string>>;

std::vector<std::string> splitList(const std::string& cell) {
    std::vector<std::string> out;
    std::stringstream in(cell);
    for (std::string item; std::getline(in, item, ',');) {
        item.erase(0, item.find_first_not_of(' '));
        out.push_back(item);
    }
    return out;
}

// The rows of the README's "Settings" table; each value named once.
Table readmeTable() {
    const std::string readme = kstest::readWholeFile(std::string(KS_SOURCE_DIR) + "/README.md");
    const size_t from = readme.find("\n## Settings\n");
    EXPECT_NE(from, std::string::npos);
    const std::string section = readme.substr(from, readme.find("\n## ", from + 1) - from);
    const std::regex row(R"(\n\| `(\w+)` \| ((?:`\w+`(?:, )?)+) \| ([^|\n]+) \| ([^|\n]+) \| [^|\n]+ \|)");
    const std::regex quoted("`(\\w+)`");
    Table table;
    for (auto it = std::sregex_iterator(section.begin(), section.end(), row); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string names = m[2];
        std::vector<std::string> values;
        for (auto n = std::sregex_iterator(names.begin(), names.end(), quoted); n != std::sregex_iterator(); ++n)
            values.push_back((*n)[1]);
        const std::vector<std::string> defaults = splitList(m[4]);
        // One default for all, or one each, unless the value is one (the ranking's default is a list).
        EXPECT_TRUE(values.size() == 1 || defaults.size() == 1 || defaults.size() == values.size()) << m.str();
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string def = values.size() == 1 || defaults.size() == 1 ? std::string(m[4]) : defaults[i];
            EXPECT_TRUE(table[m[1]].emplace(values[i], Listed{m[3], def}).second) << values[i] << " listed twice";
        }
    }
    return table;
}

File parseFile(const std::string& text) {
    const std::string prefix = "[" REG_KEY_PRODUCT "\\";
    const std::regex value(R"re(^"(\w+)" = (.*)$)re");
    File file;
    std::string section;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.rfind(prefix, 0) == 0 && line.back() == ']')
            section = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        else if (std::regex_match(line, m, value))
            file[section][m[1]] = m[2];
    }
    return file;
}

const SETTING_ROW* listRow(const std::string& section, const std::string& name) {
    for (const SETTING_GROUP& group : kSettingGroups)
        if (section == group.group)
            for (int k = 0; k < group.count; ++k)
                if (name == group.rows[k].name) return &group.rows[k];
    return nullptr;
}

// The ranking's stated default ("QUE 36000, LTC 72000, MEV 108000") as the
// hexadecimal bytes of one fighter's three places.
std::string rankingHex(const std::string& def) {
    std::string hex;
    for (const std::string& place : splitList(def)) {
        char initials[4] = {};
        unsigned long time = 0;
        EXPECT_EQ(std::sscanf(place.c_str(), "%3s %lu", initials, &time), 2) << place;
        char bytes[64];
        std::snprintf(bytes, sizeof bytes, "%02x%02x%02x00%02x%02x%02x%02x", unsigned(initials[0]),
                      unsigned(initials[1]), unsigned(initials[2]), unsigned(time & 0xFF), unsigned((time >> 8) & 0xFF),
                      unsigned((time >> 16) & 0xFF), unsigned((time >> 24) & 0xFF));
        hex += bytes;
    }
    return hex;
}

class SettingsTable : public kstest::GameSession {};

// The value of a dword line ("dword 0x0001001F").
uint32_t dwordOf(const std::string& stored) { return static_cast<uint32_t>(std::stoul(stored.substr(6), nullptr, 0)); }

TEST_F(SettingsTable, ListsEveryValueTheStoreWritesWithItsDefault) {
    ASSERT_TRUE(start());
    const File first = parseFile(store.readFile());
    ASSERT_EQ(first.size(), 5u) << store.readFile();
    // Every save of the game, each of a record as the start loaded it.
    DEVICE_DATA dev{};
    uint32_t words[INPUT_WORD_COUNT] = {};
    int32_t flags[SPFLAG_COUNT] = {};
    ASSERT_EQ(regLoadDevice(&dev), 0);
    ASSERT_EQ(regLoadInputDevice(words), 0);
    ASSERT_EQ(regLoadSpFlags(flags), 0);
    EXPECT_EQ(regSaveSetting(), 0);
    EXPECT_EQ(regSaveRanking(), 0);
    EXPECT_EQ(regSaveSpFlags(flags), 0);
    EXPECT_EQ(regSaveDevice(&dev), 0);
    EXPECT_EQ(regSaveInputDevice(words), 0);
    EXPECT_EQ(unlockAll(), 0);
    const File file = parseFile(store.readFile());
    const Table table = readmeTable();

    for (const auto& [section, values] : file) {
        for (const auto& [name, stored] : values) {
            SCOPED_TRACE(section + " " + name);
            const auto s = table.find(section);
            ASSERT_TRUE(s != table.end() && s->second.count(name)) << "the README's table lacks it";
            const Listed& listed = s->second.at(name);
            const auto f = first.find(section);
            if (f == first.end() || !f->second.count(name)) {
                EXPECT_EQ(listed.def, "none") << "a first start does not write it";
                if (stored.rfind("dword ", 0) == 0 && listed.range.find_first_not_of("0123456789") == std::string::npos) {
                    EXPECT_EQ(std::to_string(dwordOf(stored)), listed.range) << "the one value written";
                }
                continue;
            }
            const std::string& atFirst = f->second.at(name);
            if (atFirst.rfind("dword ", 0) == 0) {
                char* end = nullptr;
                const long def = std::strtol(listed.def.c_str(), &end, 0);
                EXPECT_EQ(*end, '\0') << "the default is a number: " << listed.def;
                EXPECT_EQ(static_cast<uint32_t>(def), dwordOf(atFirst)) << "the README's default is the file's";
            } else if (atFirst.rfind("binary ", 0) == 0) {
                std::string bytes = atFirst.substr(7);
                bytes.erase(std::remove(bytes.begin(), bytes.end(), ' '), bytes.end());
                EXPECT_EQ(std::to_string(bytes.size() / 2) + " bytes", listed.range);
                EXPECT_EQ(bytes.substr(0, 48), rankingHex(listed.def)) << "the default places";
            }
            if (const SETTING_ROW* row = listRow(section, name)) {
                const bool any = row->lo == INT32_MIN && row->hi == INT32_MAX;
                EXPECT_EQ(listed.range, any ? "any" : std::to_string(row->lo) + "-" + std::to_string(row->hi))
                    << "the README's range is the settings list's";
            }
        }
    }
    // Nothing listed that the store does not write.
    for (const auto& [section, values] : table)
        for (const auto& [name, listed] : values) {
            const auto s = file.find(section);
            EXPECT_TRUE(s != file.end() && s->second.count(name)) << section << " " << name << " is no value of the file";
        }
}

}  // namespace

}  // namespace settings_table_test
