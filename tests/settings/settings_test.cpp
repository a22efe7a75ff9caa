// The settings groups over the store: defaults on a clean machine, what loading
// keeps and what it refuses, the install folder, the loose values, and the
// return codes when the store fails.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "platform/store.h"
#include "runtime/reg.h"
#include "support/store_sandbox.h"

namespace settings_test {

namespace {

using plat::StoreKey;

// Googletest builds a new fixture object for each test, so the sandbox and the data folder are new
// each time. GameSetting and rankData are globals that outlive a test, which is why SetUp resets
// both by hand. A new global record that the reg functions fill would need the same treatment
// there.
class SettingsTest : public ::testing::Test {
protected:
    kstest::StoreSandbox box;
    kstest::TempDir dataTmp;

    void SetUp() override {
        // The data folder handed in here is more than scratch space: regInstallDir falls back to
        // it when the store has no usable DestDir, and the install folder test compares against
        // this path.
        ASSERT_TRUE(plat::init({plat::Backend::Headless, dataTmp.path()}));
        // Zero is what a global holds at program start. Several tests depend on it, since a
        // setting missing from the file leaves its field as it was.
        std::memset(GameSetting, 0, sizeof GameSetting);
        // The ranking starts from its defaults rather than from zero, so a test can change one or
        // two entries and still know what the rest of the table holds.
        regSetDefaultRanking();
    }
    void TearDown() override { plat::shutdown(); }

    // Returns the key by value, so the check has to be an EXPECT: a googletest ASSERT works only
    // in a function returning void. A failed create is reported and the test goes on with whatever
    // handle it got.
    static StoreKey key(const char* path) {
        StoreKey k;
        EXPECT_EQ(plat::storeCreateKey(path, &k, nullptr), plat::STORE_OK);
        return k;
    }
    // Opens and does not create, so asking about a key cannot bring it into being.
    static bool keyExists(const char* path) {
        StoreKey k;
        return plat::storeOpenKey(path, &k) == plat::STORE_OK;
    }
    static uint32_t stored(const char* path, const char* name) {
        StoreKey k;
        // The start value marks "nothing read". With it a check against 0, as for Ravo, also shows
        // that the key could be opened, which a start value of 0 would hide.
        uint32_t v = 0xDEADBEEF;
        if (plat::storeOpenKey(path, &k) == plat::STORE_OK) plat::storeQueryDword(k, name, &v);
        return v;
    }
    // Writes only the values named, so the group may be left incomplete on purpose. The ASSERT in
    // the loop ends this helper and not the calling test.
    static void writeSettings(const std::vector<std::pair<const char*, uint32_t>>& values) {
        StoreKey k = key(REG_KEY_SETTING);
        for (const auto& [name, v] : values) ASSERT_EQ(plat::storeSetDword(k, name, v), plat::STORE_OK);
    }
};

// The settings' defaults, from the settings list.
std::vector<int32_t> defaultSettings() {
    // Taken from kSettingRows, so a changed default is followed here without an edit. The clean
    // store test also checks several defaults as plain numbers, and those do need one.
    std::vector<int32_t> out;
    for (const SETTING_ROW& row : kSettingRows) out.push_back(row.value);
    return out;
}
// In the order of the IN_ indices: the two sticks, the two buttons, the two starts. Both words of
// a pair have the same default, so a test that must tell the two apart has to store different
// values.
const uint32_t kDefaultInput[INPUT_WORD_COUNT] = {0xC8CBD0CD, 0xC8CBD0CD, 0x012C2D2E,
                                                  0x012C2D2E, 0x0001001F, 0x0001001F};

// Checks only the record in memory, whatever the store holds, so it also serves where the store
// failed. Each fighter has the same three rows, with times in steps of 36000. The string compare
// needs the NUL after the three initials.
void expectDefaultRanking(const RANK_DATA& r) {
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        EXPECT_STREQ(r.entry[f][0].name, "QUE");
        EXPECT_EQ(r.entry[f][0].time, 36000u);
        EXPECT_STREQ(r.entry[f][1].name, "LTC");
        EXPECT_EQ(r.entry[f][1].time, 72000u);
        EXPECT_STREQ(r.entry[f][2].name, "MEV");
        EXPECT_EQ(r.entry[f][2].time, 108000u);
    }
}

TEST_F(SettingsTest, CleanStoreGetsEveryGroupWithItsDefaults) {
    // InitialValue and kSettingRows are two tables with the same order and values. Other tests
    // take a name from one and a default from the other by the same index, so they must not drift
    // apart.
    for (int i = 0; i < SETTING_COUNT; ++i) EXPECT_EQ(InitialValue[i].value, kSettingRows[i].value) << i;

    EXPECT_EQ(regLoadSetting(), 0);
    EXPECT_EQ(regLoadRanking(), 0);
    int32_t flags[SPFLAG_COUNT] = {};
    EXPECT_EQ(regLoadSpFlags(flags), 0);
    DEVICE_DATA dev;
    // Filled with a byte that is neither 0 nor a NUL, so the zeros and the end of the name checked
    // below must come from the load.
    std::memset(&dev, 0x55, sizeof dev);
    EXPECT_EQ(regLoadDevice(&dev), 0);
    uint32_t words[INPUT_WORD_COUNT] = {};
    EXPECT_EQ(regLoadInputDevice(words), 0);

    EXPECT_EQ(std::vector<int32_t>(GameSetting, GameSetting + SETTING_COUNT), defaultSettings());
    // Plain numbers from here on: the compare above takes both sides from the program's own list
    // and would follow a default changed by mistake.
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 4);
    EXPECT_EQ(GameSetting[SET_VS_CPU], 2);
    EXPECT_EQ(GameSetting[SET_VS_HUMAN], 2);
    EXPECT_EQ(GameSetting[SET_TIME_LIMIT] - 1, 1);  // the round-time index
    EXPECT_EQ(GameSetting[SET_DEMOSOUND], 1);
    expectDefaultRanking(rankData);
    EXPECT_EQ(flags[SPF_STORY], 1);
    EXPECT_EQ(flags[SPF_ZHAL], 0);
    EXPECT_EQ(flags[SPF_SOLEN], 0);
    EXPECT_EQ(flags[SPF_RAVO], 0);
    EXPECT_STREQ(dev.name, "ﾌﾟﾗｲﾏﾘ ﾃﾞｨｽﾌﾟﾚｲ ﾄﾞﾗｲﾊﾞ (display)");
    // The length is in UTF-8 bytes, not characters: 20 half-width katakana of 3 bytes make 60,
    // three spaces 3 and "(display)" 9, together 72. A source file saved in another encoding would
    // fail here.
    EXPECT_EQ(std::strlen(dev.name), 72u);
    EXPECT_EQ(dev.windowMode, 0);
    EXPECT_EQ(dev.windowSize, 0);
    EXPECT_EQ(std::vector<uint32_t>(words, words + INPUT_WORD_COUNT),
              std::vector<uint32_t>(kDefaultInput, kDefaultInput + INPUT_WORD_COUNT));

    // All five groups were written and come back from the file.
    plat::storeReload();
    for (const char* k : {REG_KEY_SETTING, REG_KEY_RANKING, REG_KEY_SPFLAGS, REG_KEY_DEVICE, REG_KEY_INPUTDEVICE}) {
        EXPECT_TRUE(keyExists(k)) << k;
    }
    EXPECT_EQ(stored(REG_KEY_SETTING, "TimeLimit"), 2u);
    EXPECT_EQ(stored(REG_KEY_SPFLAGS, "Story"), 1u);
    EXPECT_EQ(stored(REG_KEY_INPUTDEVICE, "Start2"), 0x0001001Fu);
    // Both records are wiped first, so that what the second load gives must come from the reloaded
    // store and not from the first load.
    std::memset(GameSetting, 0, sizeof GameSetting);
    std::memset(&dev, 0, sizeof dev);
    EXPECT_EQ(regLoadSetting(), 0);
    EXPECT_EQ(GameSetting[SET_VERSION], 100);
    EXPECT_EQ(regLoadDevice(&dev), 0);
    EXPECT_STREQ(dev.name, DEFAULT_DEVICE_NAME);
}

// The first start writes its whole store in one atomic write; the loads that follow
// find every group and write nothing.
TEST_F(SettingsTest, FirstStoreIsWrittenWholeInOneWrite) {
    // Neither value is a default (4 and 36000), so a function that filled the records while
    // creating the groups would be caught below.
    GameSetting[SET_DIFFICULTY] = 6;
    rankData.entry[0][0].time = 5;
    // Writes are counted as a difference from here, so the test does not depend on how many came
    // before.
    const unsigned writes = plat::storeWriteCount();
    EXPECT_EQ(regCreateMissingGroups(), 0);
    EXPECT_EQ(plat::storeWriteCount(), writes + 1);
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 6);  // the records are left alone
    EXPECT_EQ(rankData.entry[0][0].time, 5u);
    // Drops what the store holds in memory, so the checks below see what reached the file.
    plat::storeReload();
    EXPECT_EQ(stored(REG_KEY_SETTING, "Version"), 100u);
    EXPECT_EQ(stored(REG_KEY_SPFLAGS, "Ravo"), 0u);
    EXPECT_EQ(stored(REG_KEY_DEVICE, "WindowSize"), 0u);
    EXPECT_EQ(stored(REG_KEY_INPUTDEVICE, "Start2"), 0x0001001Fu);
    EXPECT_TRUE(keyExists(REG_KEY_RANKING));

    EXPECT_EQ(regLoadSetting(), 0);
    EXPECT_EQ(regLoadRanking(), 0);
    int32_t flags[SPFLAG_COUNT] = {};
    EXPECT_EQ(regLoadSpFlags(flags), 0);
    DEVICE_DATA dev{};
    EXPECT_EQ(regLoadDevice(&dev), 0);
    uint32_t words[INPUT_WORD_COUNT] = {};
    EXPECT_EQ(regLoadInputDevice(words), 0);
    EXPECT_EQ(regCreateMissingGroups(), 0);  // nothing missing: nothing written
    EXPECT_EQ(plat::storeWriteCount(), writes + 1);

    // A store that lost two groups gets both back in one write; the others stay.
    ASSERT_EQ(plat::storeSetDword(key(REG_KEY_SETTING), "Difficulty", 1), 0);
    ASSERT_EQ(plat::storeDeleteKey(REG_KEY_SPFLAGS), 0);
    ASSERT_EQ(plat::storeDeleteKey(REG_KEY_INPUTDEVICE), 0);
    // Counted after the changes above, whose own writes must not be mixed up with the one under
    // test.
    const unsigned before = plat::storeWriteCount();
    EXPECT_EQ(regCreateMissingGroups(), 0);
    EXPECT_EQ(plat::storeWriteCount(), before + 1);
    EXPECT_EQ(stored(REG_KEY_SETTING, "Difficulty"), 1u);
    EXPECT_EQ(stored(REG_KEY_SPFLAGS, "Story"), 1u);
    EXPECT_EQ(stored(REG_KEY_INPUTDEVICE, "Stick1"), 0xC8CBD0CDu);

    // When that write fails nothing is half made: the loads make each group.
    ASSERT_EQ(plat::storeDeleteKey(REG_KEY_DEVICE), 0);
    ASSERT_EQ(plat::storeDeleteKey(REG_KEY_RANKING), 0);
    plat::storeFailNext(plat::StoreOp::Write);
    // Two groups are missing, so keeping one and losing the other would be possible. Both must be
    // absent after the failure: a group left there empty would count as present, and a later load
    // would not fill in its defaults.
    EXPECT_EQ(regCreateMissingGroups(), 1);
    EXPECT_FALSE(keyExists(REG_KEY_DEVICE));
    EXPECT_FALSE(keyExists(REG_KEY_RANKING));
}

// Creating or saving a group is one write of the whole group.
TEST_F(SettingsTest, EveryGroupIsWrittenInOneWrite) {
    int32_t flags[SPFLAG_COUNT] = {1, 1, 0, 0};
    DEVICE_DATA dev{};
    uint32_t words[INPUT_WORD_COUNT] = {};
    // The ten calls take different arguments, so each is wrapped in a function without any. The
    // lambdas hold the local records by reference, and what a "new" call puts in a record is what
    // the "save" call after it writes.
    struct Case {
        const char* what;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"new setting", [] { return regNewSetting(); }},
        {"save setting", [] { return regSaveSetting(); }},
        {"new ranking", [] { return regNewRanking(); }},
        {"save ranking", [] { return regSaveRanking(); }},
        {"new flags", [&] { return regNewSpFlags(flags); }},
        {"save flags", [&] { return regSaveSpFlags(flags); }},
        {"new device", [&] { return regNewDevice(&dev); }},
        {"save device", [&] { return regSaveDevice(&dev); }},
        {"new input", [&] { return regNewInputDevice(words); }},
        {"save input", [&] { return regSaveInputDevice(words); }},
    };
    // The order of the table matters: each "new" call makes the key that the "save" call after it
    // finds. Saving with the key missing takes another path and is tried separately after the
    // loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned writes = plat::storeWriteCount();
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(plat::storeWriteCount(), writes + 1);
    }
    // A save of a group that is missing recreates it and writes it, still once.
    ASSERT_EQ(plat::storeDeleteKey(REG_KEY_SPFLAGS), 0);
    const unsigned writes = plat::storeWriteCount();
    // The "new flags" call has put the array back to 1, 0, 0, 0. Setting Zhal again tells the
    // caller's values from the defaults that recreating the group would give.
    flags[SPF_ZHAL] = 1;
    EXPECT_EQ(regSaveSpFlags(flags), 0);
    EXPECT_EQ(plat::storeWriteCount(), writes + 1);
    EXPECT_EQ(stored(REG_KEY_SPFLAGS, "Zhal"), 1u);
}

// A value missing from a group that is there, or one that does not fit, leaves
// its field as it was (0 at start-up for the settings; the unlock flags start
// at 0): a Setting group without DEMOSOUND gives demo sound 0, a silent attract
// loop, and one without Story leaves story mode locked. Where 0 would break the
// game the default stands in: a rounds-to-win count or round time of 0, a key
// word (left 0 it would hand player 1's keys to a joystick). Each is said once,
// naming the file, and the load writes nothing: the file stays as it was.
TEST_F(SettingsTest, MissingValuesLeaveTheirFieldsAndNothingIsWritten) {
    const std::string setting = "[Software\\QUELT\\KS3030\\Setting]\n";
    // Builds a complete Setting group but for one value, in the order of kSettingRows. With all
    // the others present, the line about the missing one is the only message the load may print.
    auto allBut = [&](const char* left) {
        std::string text = setting;
        for (const SETTING_ROW& row : kSettingRows)
            if (std::strcmp(row.name, left) != 0)
                text += "\"" + std::string(row.name) + "\" = dword " + std::to_string(row.value) + "\n";
        return text;
    };
    // The text in file is used twice: it is loaded, and it is compared byte for byte afterwards.
    // The lines in says must stand in the order the loader prints them, because the whole output
    // is compared.
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> says;  // each line, after the file's name
        std::function<void()> check;
    } cases[] = {
        {"no DEMOSOUND", allBut("DEMOSOUND"), {"Setting: \"DEMOSOUND\" is missing; it stays 0"},
         [] {
             // Done inside the check because the loop runs each check twice, and both loads must
             // start from the same state.
             std::memset(GameSetting, 0, sizeof GameSetting);  // as at start-up
             EXPECT_EQ(regLoadSetting(), 0);
             EXPECT_EQ(GameSetting[SET_DEMOSOUND], 0) << "a silent attract loop";
             EXPECT_EQ(GameSetting[SET_DIFFICULTY], 4);
         }},
        {"no DEMOSOUND, loaded again", allBut("DEMOSOUND"), {"Setting: \"DEMOSOUND\" is missing; it stays 17"},
         [] {
             // Shows that a missing value keeps whatever the field held and is not set to 0. The
             // number in the message is the field's present content, hence "it stays 17" here and
             // "it stays 0" above.
             GameSetting[SET_DEMOSOUND] = 17;  // what an earlier load gave
             EXPECT_EQ(regLoadSetting(), 0);
             EXPECT_EQ(GameSetting[SET_DEMOSOUND], 17);
         }},
        {"the rounds and the round time missing", setting + "\"Difficulty\" = dword 6\n",
         {"Setting: \"VS_CPU\" is missing; it stays 0", "Setting: \"VS_HUMAN\" is missing; it stays 0",
          "Setting: \"TimeLimit\" is missing; it stays 0",
          "Setting: \"VOL_SE\" is missing; it stays 0", "Setting: \"VOL_BGM\" is missing; it stays 0",
          "Setting: \"STEREO\" is missing; it stays 0", "Setting: \"USE_CDDA\" is missing; it stays 0",
          "Setting: \"DEMOSOUND\" is missing; it stays 0", "Setting: \"Version\" is missing; it stays 0"},
         [] {
             std::memset(GameSetting, 0, sizeof GameSetting);
             EXPECT_EQ(regLoadSetting(), 0);
             EXPECT_EQ(GameSetting[SET_DIFFICULTY], 6);
             // Missing and out of range are treated differently. A missing VS_CPU leaves the 0
             // that was there, while a stored 6 gives the default 2, as the range test below
             // shows.
             EXPECT_EQ(GameSetting[SET_VS_CPU], 0) << "one-round matches";
             EXPECT_EQ(GameSetting[SET_VS_HUMAN], 0);
             EXPECT_EQ(GameSetting[SET_TIME_LIMIT], 0) << "the round keeps its length";
             EXPECT_EQ(GameSetting[SET_VOL_SE], 0);
         }},
        {"no Story", "[Software\\QUELT\\KS3030\\SpFlags]\n\"Zhal\" = dword 1\n\"Solen\" = dword 0\n\"Ravo\" = dword 1\n",
         {"SpFlags: \"Story\" is missing; it stays 0"},
         [] {
             // Seeded with 7 to show a difference from the settings: Story comes back as 0 and not
             // 7, so the loader clears the flags before it reads them and the caller's old content
             // does not survive.
             int32_t flags[SPFLAG_COUNT] = {7, 7, 7, 7};
             EXPECT_EQ(regLoadSpFlags(flags), 0);
             EXPECT_EQ(std::vector<int32_t>(flags, flags + SPFLAG_COUNT), (std::vector<int32_t>{0, 1, 0, 1}));
         }},
        {"a key word missing, one of another type",
         "[Software\\QUELT\\KS3030\\InputDevice]\n\"Stick1\" = dword 0xC8CBD0CB\n\"Button1\" = string \"x\"\n",
         {"InputDevice: \"Stick2\" is missing; its default 0xC8CBD0CD is used",
          "InputDevice: \"Button1\" is not a dword; its default 0x012C2D2E is used",
          "InputDevice: \"Button2\" is missing; its default 0x012C2D2E is used",
          "InputDevice: \"Start1\" is missing; its default 0x0001001F is used",
          "InputDevice: \"Start2\" is missing; its default 0x0001001F is used"},
         [] {
             uint32_t words[INPUT_WORD_COUNT];
             std::memset(words, 0, sizeof words);  // a 0 would hand the keys to a joystick
             EXPECT_EQ(regLoadInputDevice(words), 0);
             EXPECT_EQ(words[IN_STICK1], 0xC8CBD0CBu);  // as stored
             // Covers both ways to lose a word: Button1 is there as a string and the other four
             // are absent. All five get their defaults, while Stick1, which differs from its
             // default in the last byte, is kept.
             for (int i = IN_STICK2; i < INPUT_WORD_COUNT; ++i) EXPECT_EQ(words[i], kDefaultInput[i]) << i;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.writeFile(c.file);
        // The file was changed behind the store's back. Without the reload the store could go on
        // using what it holds from the case before.
        plat::storeReload();
        const unsigned writes = plat::storeWriteCount();
        testing::internal::CaptureStderr();
        c.check();
        // The second load is there to show that a complaint is printed once and not at each load:
        // says lists each line a single time, yet the output of both calls is compared with it.
        c.check();
        const std::string said = testing::internal::GetCapturedStderr();
        std::string expect;
        for (const std::string& line : c.says) expect += box.file() + ": " + line + "\n";
        EXPECT_EQ(said, expect);
        EXPECT_EQ(plat::storeWriteCount(), writes);
        EXPECT_EQ(box.readFile(), c.file) << "the file stays as it was";
    }
}

TEST_F(SettingsTest, LoadedSettingsOutsideTheirRangeFallBackToTheDefault) {
    // The stored value is unsigned, as in the file, and the loaded one signed, as in the record.
    // So 0xFFFFFFFF is -1 to the loader, and 0x80000000 is a large negative number that fails the
    // lower bound.
    struct Case {
        int index;
        uint32_t stored;
        int32_t loaded;
    };
    // Most rows sit on an edge of a range. Difficulty takes 0 to 7, so 8 gives its default 4; a
    // volume takes 0 to 255, so 256 gives 100. Values outside are replaced by the default and not
    // clamped to the nearest bound. Version has no range here: 0xFFFFFFFF is kept as -1.
    const Case cases[] = {
        {SET_DIFFICULTY, 0, 0},       {SET_DIFFICULTY, 7, 7},         {SET_DIFFICULTY, 8, 4},
        {SET_DIFFICULTY, 0xFFFFFFFF, 4},
        {SET_VS_CPU, 1, 1},           {SET_VS_CPU, 5, 5},             {SET_VS_CPU, 0, 0},
        {SET_VS_CPU, 6, 2},           {SET_VS_HUMAN, 0, 0},           {SET_VS_HUMAN, 4, 4},
        {SET_TIME_LIMIT, 1, 1},       {SET_TIME_LIMIT, 4, 4},         {SET_TIME_LIMIT, 0, 0},
        {SET_TIME_LIMIT, 5, 2},       {SET_TIME_LIMIT, 0x80000000, 2},
        {SET_VOL_SE, 0, 0},           {SET_VOL_SE, 255, 255},         {SET_VOL_SE, 256, 100},
        {SET_VOL_BGM, 1000, 100},     {SET_STEREO, 0, 0},             {SET_STEREO, 2, 1},
        {SET_USE_CDDA, 7, 0},         {SET_DEMOSOUND, 0x10, 0x10},    {SET_DEMOSOUND, 300, 1},
        {SET_VERSION, 0xFFFFFFFF, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(InitialValue[c.index].name) + " = " + std::to_string(c.stored));
        // Each pass writes one value and the check looks only at that index. What the group holds
        // from earlier rows does not matter.
        writeSettings({{InitialValue[c.index].name, c.stored}});
        std::memset(GameSetting, 0, sizeof GameSetting);
        EXPECT_EQ(regLoadSetting(), 0);
        EXPECT_EQ(GameSetting[c.index], c.loaded);
    }
    // A missing TimeLimit leaves 0 (round-time index 255, the round keeps its
    // length), a missing VS_CPU 0 (a one-round match).
    ASSERT_EQ(plat::storeDeleteKey(REG_KEY_SETTING), plat::STORE_OK);
    writeSettings({{"Difficulty", 3}});
    std::memset(GameSetting, 0, sizeof GameSetting);
    EXPECT_EQ(regLoadSetting(), 0);
    EXPECT_EQ(GameSetting[SET_TIME_LIMIT], 0);
    EXPECT_EQ(GameSetting[SET_VS_CPU], 0);
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 3);
    // A value of another type does not fit: the field stays as it was, and the
    // file keeps what was written.
    StoreKey k = key(REG_KEY_SETTING);
    // "7" would be a valid difficulty if it were converted. The field must keep its 5, which shows
    // that the loader goes by the stored type and does not parse text.
    ASSERT_EQ(plat::storeSetString(k, "Difficulty", "7"), plat::STORE_OK);
    GameSetting[SET_DIFFICULTY] = 5;
    testing::internal::CaptureStderr();
    EXPECT_EQ(regLoadSetting(), 0);
    // Position 0 means this line must come first in the output. Whatever is said after it, about
    // the values still missing from the group, is not looked at.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find(box.file() +
                                                          ": Setting: \"Difficulty\" is not a dword; it stays 5\n"),
              0u);
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 5);
    plat::StoreType type = plat::StoreType::None;
    // Data and size are null because only the type is wanted. It must still be a string: the load
    // must not replace the value it refused.
    EXPECT_EQ(plat::storeQueryValue(k, "Difficulty", &type, nullptr, nullptr), plat::STORE_OK);
    EXPECT_EQ(type, plat::StoreType::String);
}

TEST_F(SettingsTest, RankingIsStoredByteExactAndReadBack) {
    // 1234 is 0x04D2, so its two low bytes differ and the byte order shows in the image below: D2
    // 04 00 00, low byte first.
    rankData.entry[0][0] = {{'A', 'B', 'C', 0}, 1234};
    rankData.entry[12][2] = {{'Z', 0, 0, 0}, 0xFFFFFFFBu};  // the marker and every frame bit
    EXPECT_EQ(regSaveRanking(), 0);  // the key is missing: recreated, then the caller's table is written

    StoreKey k;
    ASSERT_EQ(plat::storeOpenKey(REG_KEY_RANKING, &k), plat::STORE_OK);
    // Eight bytes more than the record needs, so a value stored one entry too long would show as a
    // wrong size and not as a failed query.
    uint8_t image[RANK_DATA_SIZE + 8];
    uint32_t size = sizeof image;
    plat::StoreType type;
    ASSERT_EQ(plat::storeQueryValue(k, "ranking", &type, image, &size), plat::STORE_OK);
    EXPECT_EQ(type, plat::StoreType::Binary);
    // 13 fighters with 3 places each are 39 entries, and an entry is 4 bytes of name plus 4 of
    // time: 39 * 8 = 312. A change to this layout would make rankings already stored unreadable as
    // they are.
    ASSERT_EQ(size, 312u);
    const uint8_t first[8] = {'A', 'B', 'C', 0, 0xD2, 0x04, 0, 0};
    EXPECT_EQ(std::memcmp(image, first, 8), 0);
    // 72000 is 0x00011940, low byte first. This entry was not touched by the test, so it shows
    // that the defaults around a changed entry are stored too.
    const uint8_t second[8] = {'L', 'T', 'C', 0, 0x40, 0x19, 0x01, 0};  // 72000
    EXPECT_EQ(std::memcmp(image + 8, second, 8), 0);
    const uint8_t last[8] = {'Z', 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF};
    // Entry [12][2] is number 12 * 3 + 2 = 38, so it starts at 38 * 8 = 304 and is the last of the
    // 312 bytes.
    EXPECT_EQ(std::memcmp(image + 304, last, 8), 0);

    // Overwrites the table in memory, so that the entries checked below can only have come back
    // from the store.
    regSetDefaultRanking();
    EXPECT_EQ(regLoadRanking(), 0);
    EXPECT_STREQ(rankData.entry[0][0].name, "ABC");
    EXPECT_EQ(rankData.entry[0][0].time, 1234u);
    EXPECT_EQ(rankData.entry[12][2].time, 0xFFFFFFFBu);
    EXPECT_STREQ(rankData.entry[5][1].name, "LTC");
}

// A short table fills only its first bytes; a long one, or one of another type,
// gives the defaults; initials without their NUL keep their first three. The
// stored value stays as it was.
TEST_F(SettingsTest, ShortLongAndUnterminatedRankings) {
    StoreKey k = key(REG_KEY_RANKING);
    // Twelve bytes are one whole entry of 8 and the 4 bytes of the next entry's name. The cut
    // falls inside an entry, before its time.
    const uint8_t shortValue[12] = {'A', 'B', 'C', 0, 1, 0, 0, 0, 'X', 'Y', 'Z', 0};
    std::vector<uint8_t> longValue(400, 0);
    std::vector<uint8_t> unterminated(RANK_DATA_SIZE, 'W');
    struct Case {
        const char* what;
        const uint8_t* bytes;
        uint32_t size;
    } cases[] = {{"short", shortValue, sizeof shortValue},
                 {"long", longValue.data(), 400},
                 {"names without their NUL", unterminated.data(), RANK_DATA_SIZE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A mark that must be gone after the load. In the long case nothing is copied from the
        // store, so it would still be there if the loader did not put in the defaults first.
        rankData.entry[0][0] = {{'O', 'L', 'D', 0}, 7};
        ASSERT_EQ(plat::storeSetBinary(k, "ranking", c.bytes, c.size), plat::STORE_OK);
        EXPECT_EQ(regLoadRanking(), 0);
        if (c.bytes == shortValue) {
            // A short value fills only its first bytes: fighter 0's first place,
            // and the initials of its second over the default time.
            EXPECT_STREQ(rankData.entry[0][0].name, "ABC");
            EXPECT_EQ(rankData.entry[0][0].time, 1u);
            EXPECT_STREQ(rankData.entry[0][1].name, "XYZ");
            EXPECT_EQ(rankData.entry[0][1].time, 72000u);
            // Puts the two entries changed by the short value back, so the shared check below
            // proves that the rest of the table held the defaults.
            rankData.entry[0][0] = {{'Q', 'U', 'E', 0}, 36000};
            rankData.entry[0][1] = {{'L', 'T', 'C', 0}, 72000};
        }
        if (c.bytes == unterminated.data()) {
            for (int f = 0; f < RANK_FIGHTERS; ++f)
                for (int p = 0; p < RANK_PLACES; ++p) {
                    // Four bytes are compared, so the NUL counts. All four stored bytes were W,
                    // which means the loader itself ended the name.
                    EXPECT_EQ(std::memcmp(rankData.entry[f][p].name, "WWW", 4), 0);
                    // The letter W is 0x57, and four of them make this time. It is accepted as it
                    // is: only the names are repaired, the times have no range check.
                    EXPECT_EQ(rankData.entry[f][p].time, 0x57575757u);
                }
            regSetDefaultRanking();
        }
        expectDefaultRanking(rankData);
        uint32_t size = 0;
        plat::StoreType type;
        // With no buffer only the size is asked for. It must still be the 12, 400 or 312 bytes
        // written above, so the load did not store a repaired table.
        ASSERT_EQ(plat::storeQueryValue(k, "ranking", &type, nullptr, &size), plat::STORE_OK);
        EXPECT_EQ(size, c.size) << "the stored value stays";
    }

    // A value of another type is no ranking.
    rankData.entry[0][0] = {{'O', 'L', 'D', 0}, 7};
    ASSERT_EQ(plat::storeSetString(k, "ranking", "ABC"), plat::STORE_OK);
    EXPECT_EQ(regLoadRanking(), 0);
    expectDefaultRanking(rankData);
}

TEST_F(SettingsTest, InstallFolderEndsInASeparatorAndFitsItsBuffer) {
    const std::string data = dataTmp.path() + "/";
    struct Case {
        std::string stored;  // "" = no DestDir value
        std::string expect;
    };
    const std::string s258(258, 'a'), s259(259, 'b'), s258sep = std::string(258, 'c') + "\\";
    // A path that ends in either kind of slash is left alone; otherwise a backslash is added, even
    // after a path written with forward slashes. The buffer takes 260 bytes with the NUL, so 259
    // characters fit only when the last is already a separator.
    const Case cases[] = {
        {"C:\\Games\\KS3030", "C:\\Games\\KS3030\\"},
        {"C:\\Games\\KS3030\\", "C:\\Games\\KS3030\\"},
        {"/opt/ks3030/", "/opt/ks3030/"},
        {"/opt/ks3030", "/opt/ks3030\\"},
        {s258, s258 + "\\"},    // 258 + separator + NUL = 260
        {s258sep, s258sep},     // already ends in one
        {s259, data},           // 259 + separator does not fit: counts as missing
        {std::string(300, 'd'), data},
        {"", data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.size());
        // The result is not checked, because on the first pass there is no key to delete. Starting
        // without the key keeps the DestDir of one case out of the next.
        plat::storeDeleteKey(REG_KEY_PRODUCT);
        if (!c.stored.empty()) {
            ASSERT_EQ(plat::storeSetString(key(REG_KEY_PRODUCT), "DestDir", c.stored), 0);
        }
        // The filler is not 0, so the string compare below works only if the function wrote the
        // NUL itself.
        std::vector<char> buffer(REG_PATH_MAX, '\x7f');  // exactly the size: ASan sees any overrun
        EXPECT_EQ(regInstallDir(buffer.data()), 0);
        EXPECT_EQ(std::string(buffer.data()), c.expect);
    }
    // No product key at all, or a DestDir that is no string: the data folder.
    plat::storeDeleteKey("Software");
    char buffer[REG_PATH_MAX];
    EXPECT_EQ(regInstallDir(buffer), 0);
    EXPECT_EQ(std::string(buffer), data);
    ASSERT_EQ(plat::storeSetDword(key(REG_KEY_PRODUCT), "DestDir", 1), 0);
    EXPECT_EQ(regInstallDir(buffer), 0);
    EXPECT_EQ(std::string(buffer), data);
    EXPECT_EQ(regInstallDir(nullptr), 1);
}

TEST_F(SettingsTest, InstallFolderWithoutAnyFolderThatFits) {
    // Init is called a second time with another folder, so the first one has to be shut down. The
    // fixture's TearDown then closes this second one.
    plat::shutdown();
    // The folder is 301 characters long and cannot fit in 260. With no DestDir stored either, both
    // sources are out and the call returns 2, unlike the 1 it gives for a null buffer.
    ASSERT_TRUE(plat::init({plat::Backend::Headless, "/" + std::string(300, 'x')}));
    std::vector<char> buffer(REG_PATH_MAX);
    EXPECT_EQ(regInstallDir(buffer.data()), 2);
    ASSERT_EQ(plat::storeSetString(key(REG_KEY_PRODUCT), "DestDir", "/srv/ks"), 0);
    EXPECT_EQ(regInstallDir(buffer.data()), 0);
    EXPECT_STREQ(buffer.data(), "/srv/ks\\");
}

TEST_F(SettingsTest, InvincibilityValueAndTheClearMark) {
    EXPECT_EQ(regGetMuteki(), 0);      // no Setting key
    EXPECT_EQ(regCreateSpflag(), -1);  // nor here
    ASSERT_EQ(regLoadSetting(), 0);
    EXPECT_EQ(regGetMuteki(), 0);
    EXPECT_EQ(regCreateSpflag(), 0);
    // The mark goes into the Setting group and not into SpFlags, which is why the call above
    // returned -1 while the Setting key was missing.
    EXPECT_EQ(stored(REG_KEY_SETTING, "spflag"), 1u);

    StoreKey k = key(REG_KEY_SETTING);
    struct Case {
        plat::StoreType type;
        std::string data;
        int on;
    };
    // Only the length of "m" decides: up to 4 bytes is on, more is off. The type and the content
    // play no part, so a dword of zero and an empty binary value both count as on.
    const Case cases[] = {
        {plat::StoreType::Dword, std::string(4, '\0'), 1},
        {plat::StoreType::Binary, "", 1},
        {plat::StoreType::String, "abc", 1},   // 4 bytes with the NUL
        {plat::StoreType::String, "abcd", 0},  // 5
        {plat::StoreType::Binary, "12345", 0},
    };
    for (const Case& c : cases) {
        // The size passed for a string is without its NUL, 3 for "abc", but the store counts the
        // NUL too. That is what puts "abc" at 4 bytes and "abcd" over the limit at 5.
        ASSERT_EQ(plat::storeSetValue(k, "m", c.type, c.data.data(), static_cast<uint32_t>(c.data.size())), 0);
        EXPECT_EQ(regGetMuteki(), c.on) << c.data;
    }
    // The value was written as "m". That deleting "M" succeeds shows that the store matches names
    // without regard to case.
    ASSERT_EQ(plat::storeDeleteValue(k, "M"), 0);
    ASSERT_EQ(plat::storeSetDword(k, "X", 1), 0);  // another one-letter name does nothing
    EXPECT_EQ(regGetMuteki(), 0);
}

TEST_F(SettingsTest, DeleteAllTakesSettingAndRanking) {
    ASSERT_EQ(regLoadSetting(), 0);
    ASSERT_EQ(regLoadRanking(), 0);
    int32_t flags[SPFLAG_COUNT];
    ASSERT_EQ(regLoadSpFlags(flags), 0);
    EXPECT_EQ(regDeleteAll(), 0);
    EXPECT_FALSE(keyExists(REG_KEY_SETTING));
    EXPECT_FALSE(keyExists(REG_KEY_RANKING));
    EXPECT_TRUE(keyExists(REG_KEY_SPFLAGS));
    // A second call finds neither key and reports 1, so a caller can tell "deleted" from "nothing
    // there to delete".
    EXPECT_EQ(regDeleteAll(), 1);
}

// A stored flag counts only if it is exactly 0 or 1; anything else gives that flag's default. So
// Story with 5 becomes 1, while Zhal with 2 becomes 0. Treating any nonzero value as set would
// wrongly unlock Zhal and Ravo.
TEST_F(SettingsTest, UnlockFlagsAreZeroOrOne) {
    StoreKey k = key(REG_KEY_SPFLAGS);
    ASSERT_EQ(plat::storeSetDword(k, "Story", 5), 0);
    ASSERT_EQ(plat::storeSetDword(k, "Zhal", 2), 0);
    ASSERT_EQ(plat::storeSetDword(k, "Solen", 1), 0);
    ASSERT_EQ(plat::storeSetDword(k, "Ravo", 0xFFFFFFFF), 0);
    int32_t flags[SPFLAG_COUNT] = {};
    EXPECT_EQ(regLoadSpFlags(flags), 0);
    EXPECT_EQ(flags[SPF_STORY], 1);
    EXPECT_EQ(flags[SPF_ZHAL], 0);
    EXPECT_EQ(flags[SPF_SOLEN], 1);
    EXPECT_EQ(flags[SPF_RAVO], 0);

    // Saving after a cleared game keeps what is saved, even when the key went missing.
    ASSERT_EQ(plat::storeDeleteKey(REG_KEY_SPFLAGS), 0);
    int32_t cleared[SPFLAG_COUNT] = {1, 1, 1, 1};
    EXPECT_EQ(regSaveSpFlags(cleared), 0);
    // Recreating the group goes through its defaults, where Ravo is 0. The caller's array must
    // come out of the save unchanged, or a cleared game would lose its unlocks.
    EXPECT_EQ(cleared[SPF_RAVO], 1);
    int32_t back[SPFLAG_COUNT] = {};
    EXPECT_EQ(regLoadSpFlags(back), 0);
    EXPECT_EQ(std::vector<int32_t>(back, back + 4), std::vector<int32_t>({1, 1, 1, 1}));
}

TEST_F(SettingsTest, DeviceRecordIsChecked) {
    StoreKey k = key(REG_KEY_DEVICE);
    DEVICE_DATA dev;
    std::strcpy(dev.name, "before");
    dev.windowMode = dev.windowSize = 0;

    // The longest name that fits: 127 characters and the NUL fill the 128 bytes of the field.
    const std::string fits(DEVICE_NAME_SIZE - 1, 'n');
    ASSERT_EQ(plat::storeSetString(k, "DDevice", fits), 0);
    ASSERT_EQ(plat::storeSetDword(k, "WindowMode", 1), 0);
    ASSERT_EQ(plat::storeSetDword(k, "WindowSize", 1), 0);
    EXPECT_EQ(regLoadDevice(&dev), 0);
    EXPECT_EQ(std::string(dev.name), fits);
    EXPECT_EQ(dev.windowMode, 1);
    EXPECT_EQ(dev.windowSize, 1);

    // A name that does not fit (no room for the NUL, not a string) leaves the
    // record's name; an empty one cannot be used. Where the record holds no
    // name either (the window set-up hands in an empty one), the default name
    // stands in. The stored value stays as it was.
    ASSERT_EQ(plat::storeSetString(k, "DDevice", std::string(DEVICE_NAME_SIZE, 'x')), 0);
    ASSERT_EQ(plat::storeSetDword(k, "WindowMode", 5), 0);
    ASSERT_EQ(plat::storeSetDword(k, "WindowSize", 7), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(regLoadDevice(&dev), 0);
    EXPECT_EQ(std::string(dev.name), fits);
    EXPECT_EQ(dev.windowMode, 1);  // a window
    // The record held 1 before this load, so the 0 shows that a stored 7 gives the default and
    // does not leave the old value, as a missing WindowSize would.
    EXPECT_EQ(dev.windowSize, 0);
    DEVICE_DATA empty{};
    EXPECT_EQ(regLoadDevice(&empty), 0);
    EXPECT_STREQ(empty.name, DEFAULT_DEVICE_NAME);
    ASSERT_EQ(plat::storeSetString(k, "DDevice", ""), 0);
    // With an empty stored name the loader falls back on the record's own name. Here that has no
    // NUL within its array, so it must count as no name and must not be read past its end.
    std::memset(dev.name, 'z', sizeof dev.name);  // a record handed in without a NUL
    EXPECT_EQ(regLoadDevice(&dev), 0);
    EXPECT_STREQ(dev.name, DEFAULT_DEVICE_NAME);
    ASSERT_EQ(plat::storeSetDword(k, "DDevice", 1), 0);
    std::strcpy(dev.name, "before");
    EXPECT_EQ(regLoadDevice(&dev), 0);
    EXPECT_STREQ(dev.name, "before");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"DDevice\" is longer than 127 bytes"), std::string::npos) << said;
    EXPECT_NE(said.find("\"DDevice\" is empty"), std::string::npos) << said;
    EXPECT_NE(said.find("\"DDevice\" is not a string"), std::string::npos) << said;

    // A missing value leaves the record's field as it was, but a name the
    // display set-up cannot use gives the default; nothing is written.
    ASSERT_EQ(plat::storeDeleteValue(k, "DDevice"), 0);
    ASSERT_EQ(plat::storeDeleteValue(k, "WindowSize"), 0);
    plat::storeReload();
    // Taken after the deletes and the reload, so it is the state that the two loads below must
    // leave untouched.
    const std::string file = box.readFile();
    std::strcpy(dev.name, "mine");
    dev.windowSize = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(regLoadDevice(&dev), 0);
    EXPECT_STREQ(dev.name, "mine");
    EXPECT_EQ(dev.windowSize, 1);
    std::memset(dev.name, 'z', sizeof dev.name);  // no NUL: no name
    EXPECT_EQ(regLoadDevice(&dev), 0);
    EXPECT_STREQ(dev.name, DEFAULT_DEVICE_NAME);
    // Two loads but only three lines: the WindowSize complaint is not repeated. DDevice is named
    // twice because the outcome differs, first the record's own name and then the default.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              box.file() + ": Device: \"DDevice\" is missing; the display stays \"mine\"\n" + box.file() +
                  ": Device: \"WindowSize\" is missing; it stays 1\n" + box.file() +
                  ": Device: \"DDevice\" is missing; using the default display\n");
    EXPECT_EQ(box.readFile(), file);

    std::strcpy(dev.name, "mine");
    dev.windowMode = 1;
    EXPECT_EQ(regSaveDevice(&dev), 0);
    DEVICE_DATA back{};
    EXPECT_EQ(regLoadDevice(&back), 0);
    EXPECT_STREQ(back.name, "mine");
    EXPECT_EQ(back.windowMode, 1);
}

// The words have no range check: a stored 0 is kept, although a missing word gets its default. The
// loader must therefore tell "stored as 0" from "not there" by the query's result and not by the
// value.
TEST_F(SettingsTest, InputWordsAreKeptAsStored) {
    StoreKey k = key(REG_KEY_INPUTDEVICE);
    ASSERT_EQ(plat::storeSetDword(k, "Stick2", 0), 0);
    ASSERT_EQ(plat::storeSetDword(k, "Button2", 0x00000102), 0);
    uint32_t words[INPUT_WORD_COUNT];
    regDefaultInputDevice(words);
    EXPECT_EQ(regLoadInputDevice(words), 0);
    EXPECT_EQ(words[IN_STICK1], 0xC8CBD0CDu);
    EXPECT_EQ(words[IN_STICK2], 0u);
    EXPECT_EQ(words[IN_BUTTON2], 0x102u);
    words[IN_START1] = 0x00010039;  // space bar
    EXPECT_EQ(regSaveInputDevice(words), 0);
    EXPECT_EQ(stored(REG_KEY_INPUTDEVICE, "Start1"), 0x00010039u);
}

// Each failure of the store and the code it gives; the record always ends up
// with the defaults (create) or the caller's values (save).
TEST_F(SettingsTest, CreateReturnCodes) {
    // One expected code per group. Setting and ranking report failures as negative numbers, the
    // other three as positive ones. The skip count is how many operations of that kind succeed
    // before one fails.
    struct Case {
        const char* what;
        plat::StoreOp op;
        int skip;
        int setting, ranking, spflags, device, input;
    };
    // Reading down a column shows how much a code tells. The settings give -3 and the flags 4
    // whichever value fails, while the device gives 3, 4 or 5 for its first, second or third. The
    // ranking is a single value, so a failure of the second write is not reached and it returns 0.
    const Case cases[] = {
        {"cannot create", plat::StoreOp::Create, 0, -1, -1, 1, 1, 1},
        {"cannot delete the old key", plat::StoreOp::Delete, 0, -2, -2, 2, 2, 2},
        {"first value write fails", plat::StoreOp::Set, 0, -3, -3, 4, 3, 4},
        {"second value write fails", plat::StoreOp::Set, 1, -3, 0, 4, 4, 4},
        {"third value write fails", plat::StoreOp::Set, 2, -3, 0, 4, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Existing keys, so that a failing delete leaves them there.
        for (const char* k : {REG_KEY_SETTING, REG_KEY_RANKING, REG_KEY_SPFLAGS, REG_KEY_DEVICE, REG_KEY_INPUTDEVICE}) {
            key(k);
        }
        std::memset(GameSetting, 0x7B, sizeof GameSetting);
        // Armed again before each of the five calls, because a failure is used up when it strikes.
        // It comes after the keys are made, or the set-up itself would fail.
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regNewSetting(), c.setting);
        EXPECT_EQ(std::vector<int32_t>(GameSetting, GameSetting + SETTING_COUNT), defaultSettings());

        std::memset(&rankData, 0x7B, sizeof rankData);
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regNewRanking(), c.ranking);
        expectDefaultRanking(rankData);

        int32_t flags[SPFLAG_COUNT] = {9, 9, 9, 9};
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regNewSpFlags(flags), c.spflags);
        EXPECT_EQ(std::vector<int32_t>(flags, flags + 4), std::vector<int32_t>({1, 0, 0, 0}));

        DEVICE_DATA dev;
        std::memset(&dev, 0x7B, sizeof dev);
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regNewDevice(&dev), c.device);
        EXPECT_STREQ(dev.name, DEFAULT_DEVICE_NAME);
        EXPECT_EQ(dev.windowMode, 0);
        EXPECT_EQ(dev.windowSize, 0);

        uint32_t words[INPUT_WORD_COUNT] = {};
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regNewInputDevice(words), c.input);
        EXPECT_EQ(std::vector<uint32_t>(words, words + INPUT_WORD_COUNT),
                  std::vector<uint32_t>(kDefaultInput, kDefaultInput + INPUT_WORD_COUNT));
        // A failure that did not strike stays armed, as for a group with fewer writes than the
        // skip count. It must not hit the set-up of the next case.
        plat::storeClearFailures();
    }
}

TEST_F(SettingsTest, LoadAndSaveReturnCodes) {
    // Load of a missing group whose creation fails: failure, but the defaults are in.
    plat::storeFailNext(plat::StoreOp::Create);
    EXPECT_EQ(regLoadSetting(), -1);
    EXPECT_EQ(GameSetting[SET_TIME_LIMIT], 2);
    plat::storeFailNext(plat::StoreOp::Create);
    EXPECT_EQ(regLoadRanking(), -1);
    int32_t flags[SPFLAG_COUNT] = {};
    plat::storeFailNext(plat::StoreOp::Create);
    EXPECT_EQ(regLoadSpFlags(flags), 1);
    EXPECT_EQ(flags[SPF_STORY], 1);
    DEVICE_DATA dev{};
    plat::storeFailNext(plat::StoreOp::Create);
    EXPECT_EQ(regLoadDevice(&dev), 1);
    EXPECT_STREQ(dev.name, DEFAULT_DEVICE_NAME);
    uint32_t words[INPUT_WORD_COUNT] = {};
    plat::storeFailNext(plat::StoreOp::Create);
    EXPECT_EQ(regLoadInputDevice(words), 1);
    EXPECT_EQ(words[IN_BUTTON1], 0x012C2D2Eu);

    // Save: recreate fails (-1/1), reopen fails (-2/2), a write fails (-3/4/3).
    struct SaveCase {
        const char* what;
        bool keyThere;
        plat::StoreOp op;
        int skip;
        int setting, ranking, spflags, device, input;
    };
    // With the key missing, a save opens, creates and opens again. Skipping one open therefore
    // hits the reopen. A skip of 99 is beyond what a save reaches, so the last row runs without a
    // failure.
    const SaveCase cases[] = {
        {"recreate fails", false, plat::StoreOp::Create, 0, -1, -1, 1, 1, 1},
        {"reopen fails", false, plat::StoreOp::Open, 1, -2, -2, 2, 2, 2},
        {"a write fails", true, plat::StoreOp::Set, 0, -3, -3, 4, 3, 4},
        {"all well, key missing", false, plat::StoreOp::Open, 99, 0, 0, 0, 0, 0},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* k : {REG_KEY_SETTING, REG_KEY_RANKING, REG_KEY_SPFLAGS, REG_KEY_DEVICE, REG_KEY_INPUTDEVICE}) {
            if (c.keyThere) {
                key(k);
            } else {
                plat::storeDeleteKey(k);
            }
        }
        // 1 differs from the default of Difficulty (4) and of VOL_SE (100). If recreating the
        // group leaked its defaults into the caller's record, the two checks after the save would
        // show it.
        for (int i = 0; i < SETTING_COUNT; ++i) GameSetting[i] = 1;
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regSaveSetting(), c.setting);
        EXPECT_EQ(GameSetting[SET_DIFFICULTY], 1);  // the caller's record, not the defaults
        EXPECT_EQ(GameSetting[SET_VOL_SE], 1);

        rankData.entry[3][0].time = 77;
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regSaveRanking(), c.ranking);
        EXPECT_EQ(rankData.entry[3][0].time, 77);

        int32_t f[SPFLAG_COUNT] = {1, 1, 0, 1};
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regSaveSpFlags(f), c.spflags);
        EXPECT_EQ(f[SPF_ZHAL], 1);

        DEVICE_DATA d{};
        std::strcpy(d.name, "card");
        d.windowMode = 1;
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regSaveDevice(&d), c.device);
        EXPECT_STREQ(d.name, "card");

        uint32_t w[INPUT_WORD_COUNT] = {1, 2, 3, 4, 5, 6};
        plat::storeFailNext(c.op, c.skip);
        EXPECT_EQ(regSaveInputDevice(w), c.input);
        EXPECT_EQ(w[5], 6u);
        plat::storeClearFailures();

        // Only the row without a failure looks into the store: after a failed save these checks
        // would have nothing certain to compare with.
        if (c.setting == 0) {
            EXPECT_EQ(stored(REG_KEY_SETTING, "Difficulty"), 1u);
            EXPECT_EQ(stored(REG_KEY_SPFLAGS, "Zhal"), 1u);
            EXPECT_EQ(stored(REG_KEY_INPUTDEVICE, "Start2"), 6u);
        }
    }
    EXPECT_EQ(regSaveSpFlags(nullptr), 1);
    EXPECT_EQ(regLoadDevice(nullptr), 1);
}

TEST_F(SettingsTest, UnwritableStoreStillGivesTheDefaults) {
    std::string blocker = box.dir() + "/blocker";
    kstest::writeWholeFile(blocker, "x");
    // The parent of this folder is a regular file, so the folder cannot be made. Unlike clearing
    // write permission, this also works when the tests run as root.
    plat::storeSetDirectory(blocker + "/config");
    testing::internal::CaptureStderr();
    // The same codes as when creating the key fails, here from a real file system error and not an
    // armed one.
    EXPECT_EQ(regLoadSetting(), -1);
    EXPECT_EQ(regLoadRanking(), -1);
    int32_t flags[SPFLAG_COUNT] = {};
    EXPECT_EQ(regLoadSpFlags(flags), 1);
    DEVICE_DATA dev{};
    EXPECT_EQ(regLoadDevice(&dev), 1);
    uint32_t words[INPUT_WORD_COUNT] = {};
    EXPECT_EQ(regLoadInputDevice(words), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 4);
    expectDefaultRanking(rankData);
    EXPECT_EQ(flags[SPF_STORY], 1);
    EXPECT_STREQ(dev.name, DEFAULT_DEVICE_NAME);
    EXPECT_EQ(words[IN_STICK1], 0xC8CBD0CDu);
}

// A line that cannot be read costs that line only: the settings around it
// stay, and the load writes nothing.
TEST_F(SettingsTest, DamagedLineCostsThatLineOnly) {
    // The escape ends after 01 because g is not a hex digit, so the third line is one control
    // character followed by "garbage".
    const std::string text = "[Software\\QUELT\\KS3030\\Setting]\n\"Difficulty\" = dword 7\n\x01garbage\n";
    box.writeFile(text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(regLoadSetting(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    // Searched for and not compared whole, because the file holds only Difficulty and the load
    // also has the other settings to complain about.
    EXPECT_NE(err.find(box.file() + ": line 3: not a section, value or comment; the line is left out"),
              std::string::npos)
        << err;
    EXPECT_EQ(GameSetting[SET_DIFFICULTY], 7);
    EXPECT_EQ(box.readFile(), text);
}

}  // namespace

}  // namespace settings_test
