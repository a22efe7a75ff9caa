// The stored ranking: an empty store, odd and damaged places, a short or
// damaged value and a full table's round trip. Each place is kept where it
// stands but what would break name entry, and a damaged value stays stored
// until a name entry saves anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "platform/store.h"
#include "runtime/reg.h"
#include "support/store_sandbox.h"

namespace ranking_store_test {
namespace {

class RankingStore : public ::testing::Test {
protected:
    kstest::StoreSandbox box;
    kstest::TempDir dataTmp;

    void SetUp() override {
        ASSERT_TRUE(plat::init({plat::Backend::Headless, dataTmp.path()}));
        regSetDefaultRanking();
    }
    void TearDown() override { plat::shutdown(); }

    static void store(const std::vector<uint8_t>& bytes) {
        plat::StoreKey k;
        ASSERT_EQ(plat::storeCreateKey(REG_KEY_RANKING, &k, nullptr), plat::STORE_OK);
        ASSERT_EQ(plat::storeSetBinary(k, "ranking", bytes.data(), uint32_t(bytes.size())), plat::STORE_OK);
        plat::storeCloseKey(&k);
    }
    static std::vector<uint8_t> stored() {
        plat::StoreKey k;
        std::vector<uint8_t> out(400);
        uint32_t size = uint32_t(out.size());
        plat::StoreType type;
        if (plat::storeOpenKey(REG_KEY_RANKING, &k) != plat::STORE_OK) return {};
        if (plat::storeQueryValue(k, "ranking", &type, out.data(), &size) != plat::STORE_OK) size = 0;
        plat::storeCloseKey(&k);
        out.resize(size);
        return out;
    }
    static std::vector<uint8_t> fullTable() {
        RANK_DATA d{};
        for (int f = 0; f < RANK_FIGHTERS; ++f)
            for (int p = 0; p < RANK_PLACES; ++p) {
                std::memcpy(d.entry[f][p].name, p == 2 ? "Z?\0" : "K 9", 4);
                d.entry[f][p].time = uint32_t(1000 * f + p + 1) | (p == 1 ? uint32_t(RANK_TIME_MARKER) : 0u);
            }
        std::vector<uint8_t> bytes(RANK_DATA_SIZE);
        regEncodeRanking(d, bytes.data());
        return bytes;
    }
    static void expectDefaults() {
        for (int f = 0; f < RANK_FIGHTERS; ++f) {
            EXPECT_STREQ(rankData.entry[f][0].name, "QUE");
            EXPECT_EQ(rankData.entry[f][2].time, 108000u);
        }
    }
};

TEST_F(RankingStore, EmptyStoreGetsTheDefaults) {
    rankData.entry[0][0].time = 1;
    EXPECT_EQ(regLoadRanking(), 0);
    expectDefaults();
    EXPECT_EQ(stored().size(), size_t(RANK_DATA_SIZE)) << "the defaults are written for the next start";
}

TEST_F(RankingStore, AKeyWithoutTheValueGivesTheDefaults) {
    plat::StoreKey k;
    ASSERT_EQ(plat::storeCreateKey(REG_KEY_RANKING, &k, nullptr), plat::STORE_OK);
    plat::storeCloseKey(&k);
    std::memset(&rankData, 0, sizeof rankData);  // a table no clear time would beat
    EXPECT_EQ(regLoadRanking(), 0);
    expectDefaults();
}

RANK_ENTRY place(const char* name, uint32_t time) {
    RANK_ENTRY e{};
    std::memcpy(e.name, name, std::strlen(name));
    e.time = time;
    return e;
}

std::string hexOf(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::vector<uint8_t> encodedTable(const RANK_DATA& d) {
    std::vector<uint8_t> bytes(RANK_DATA_SIZE);
    regEncodeRanking(d, bytes.data());
    return bytes;
}

RANK_DATA defaultTable() {
    regSetDefaultRanking();
    return rankData;
}

RANK_ENTRY rawPlace(const std::string& name, uint32_t time) {
    RANK_ENTRY e{};
    std::memcpy(e.name, name.data(), std::min<size_t>(name.size(), 4));
    e.time = time;
    return e;
}

// A stored ranking keeps every place as it stands, odd initials among them
// (the ranking font skips what it lacks, and name entry never reads them):
// initials name entry would refuse, lower case, signs, bytes past ASCII, none
// at all. Only what would break name entry or a reader is mended, place by
// place, each said once with its own reason, naming the file: a clear time of
// 0 (no time beats it) takes the default place, initials without their NUL keep
// three characters, places out of order are put in order; a short value fills
// only its first bytes; a bad byte in the ranking line costs the place it is
// in, which takes its default, and a line the file ends inside keeps its whole
// places.
TEST_F(RankingStore, EveryPlaceIsKeptButWhatWouldBreakNameEntry) {
    const std::vector<uint8_t> full = fullTable();
    RANK_DATA good{};
    regDecodeRanking(full.data(), full.size(), &good);

    RANK_DATA odd = good;  // kept byte for byte
    const std::string oddNames[][RANK_PLACES] = {
        {"KKK", "SEX", ""}, {" ", "   ", "a$%"}, {"\xff\x80", "\x01\x02\x03", "!"}, {"AB", "\x7f", "~~~"}};
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < RANK_PLACES; ++k) odd.entry[f][k] = rawPlace(oddNames[f][k], 100 * f + 10 * k + 1);

    RANK_DATA unordered = good, unorderedKept = good;
    unordered.entry[2][0] = place("AAB", 5000);
    unordered.entry[2][1] = place("ABC", 1800);
    unordered.entry[2][2] = place("XYZ", 3600 | RANK_TIME_MARKER);
    unorderedKept.entry[2][0] = place("ABC", 1800);
    unorderedKept.entry[2][1] = place("XYZ", 3600 | RANK_TIME_MARKER);
    unorderedKept.entry[2][2] = place("AAB", 5000);

    RANK_DATA noTime = good, noTimeKept = good;
    noTime.entry[4][1].time = 0;  // replaced by "LTC" 72000, which then goes last
    noTime.entry[9][0].time = RANK_TIME_MARKER;
    std::memcpy(noTime.entry[9][0].name, "k!", 3);  // odd initials with it: the time replaces the place
    noTimeKept.entry[4][1] = good.entry[4][2];
    noTimeKept.entry[4][2] = place("LTC", 72000);
    noTimeKept.entry[9][0] = good.entry[9][1];
    noTimeKept.entry[9][1] = good.entry[9][2];
    noTimeKept.entry[9][2] = place("QUE", 36000);

    RANK_DATA unterminated = good, unterminatedKept = good;
    std::memcpy(unterminated.entry[5][0].name, "WXYZ", 4);
    std::memcpy(unterminatedKept.entry[5][0].name, "WXY", 4);

    RANK_DATA cutKept = defaultTable();  // 100 bytes: fighters 0..3 whole, fighter 4's first name
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < RANK_PLACES; ++k) cutKept.entry[f][k] = good.entry[f][k];
    RANK_DATA wholeKept = cutKept;  // a line ending inside fighter 4's first place: the whole places before it
    std::memcpy(cutKept.entry[4][0].name, good.entry[4][0].name, 4);
    RANK_DATA badKept = good;  // damage in fighter 4's first place: the default place there, put in order
    badKept.entry[4][0] = good.entry[4][1];
    badKept.entry[4][1] = good.entry[4][2];
    badKept.entry[4][2] = place("QUE", 36000);

    const std::string section = "[Software\\QUELT\\KS3030\\Ranking]\n\"ranking\" = binary ";
    const std::string fullHex = hexOf(full), first100 = fullHex.substr(0, 200);
    const std::string short100 = "Ranking: \"ranking\" is 100 of 312 bytes; the places it does not reach keep the defaults";
    const std::string reordered4 =
        "Ranking: the places of fighter 4 are out of order; they are put in order, best first, so that name entry "
        "places a new time right";
    struct Case {
        const char* what;
        std::string file;
        RANK_DATA kept;
        std::vector<std::string> says;  // every line said, in order
    } cases[] = {
        {"odd initials", section + hexOf(encodedTable(odd)) + "\n", odd, {}},
        {"places out of order", section + hexOf(encodedTable(unordered)) + "\n", unorderedKept,
         {"Ranking: the places of fighter 2 are out of order; they are put in order, best first, so that name "
          "entry places a new time right"}},
        {"times of 0", section + hexOf(encodedTable(noTime)) + "\n", noTimeKept,
         {"Ranking: fighter/place 4/2, 9/1: a clear time of 0, which no clear time beats; each takes its default "
          "place, and every other place is kept",
          "Ranking: the places of fighter 4, 9 are out of order; they are put in order, best first, so that name "
          "entry places a new time right"}},
        {"initials without their NUL", section + hexOf(encodedTable(unterminated)) + "\n", unterminatedKept,
         {"Ranking: fighter/place 5/1: initials without their NUL; each keeps its first three characters, which end "
          "there"}},
        {"a value cut inside a row", section + first100 + "\n", cutKept, {short100}},
        {"a bad byte in the line", section + first100 + "x" + fullHex.substr(201) + "\n", badKept,
         {"line 2: \"ranking\" holds a byte that is no hex digit in fighter/place 4/1 (bytes 96 to 103); that record "
          "takes its default, and every other record is kept",
          reordered4}},
        {"a NUL in the line", section + first100 + std::string(1, '\0') + fullHex.substr(201) + "\n", badKept,
         {"line 2: \"ranking\" holds a NUL byte in fighter/place 4/1 (bytes 96 to 103); that record takes its "
          "default, and every other record is kept",
          reordered4}},
        {"the file ending inside the line", section + first100 + "5", wholeKept,
         {"line 2: the file ends inside this line: \"ranking\" ends inside fighter/place 4/1 (bytes 96 to 103); what of "
          "it the line holds is left out, and every whole record before it is kept",
          "Ranking: \"ranking\" is 96 of 312 bytes; the places it does not reach keep the defaults"}},
        {"a duplicated section",
         section + fullHex + "\n" + section + hexOf(encodedTable(defaultTable())) + "\n", good,
         {"line 3: the section [Software\\QUELT\\KS3030\\Ranking] is given again (first at line 1); its values join "
          "the first's",
          "line 4: \"ranking\" is given again (first at line 2); the first is kept"}},
        {"all zero", section + hexOf(std::vector<uint8_t>(RANK_DATA_SIZE, 0)) + "\n", defaultTable(),
         {"Ranking: fighter/place 0/1, 0/2, 0/3, 1/1, 1/2, 1/3, 2/1, 2/2, 2/3, 3/1, 3/2, 3/3, 4/1, 4/2, 4/3, 5/1, "
          "5/2, 5/3, 6/1, 6/2, 6/3, 7/1, 7/2, 7/3, 8/1, 8/2, 8/3, 9/1, 9/2, 9/3, 10/1, 10/2, 10/3, 11/1, 11/2, 11/3, "
          "12/1, 12/2, 12/3: a clear time of 0, which no clear time beats; each takes its default place, and every "
          "other place is kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.writeFile(c.file);
        plat::storeReload();
        std::memset(&rankData, 0, sizeof rankData);
        testing::internal::CaptureStderr();
        EXPECT_EQ(regLoadRanking(), 0);
        EXPECT_EQ(regLoadRanking(), 0);  // start-up and the master sequence both load it
        const std::string said = testing::internal::GetCapturedStderr();
        for (int f = 0; f < RANK_FIGHTERS; ++f)
            for (int k = 0; k < RANK_PLACES; ++k) {
                SCOPED_TRACE("fighter " + std::to_string(f) + " place " + std::to_string(k + 1));
                EXPECT_EQ(std::memcmp(rankData.entry[f][k].name, c.kept.entry[f][k].name, 4), 0)
                    << rankData.entry[f][k].name;
                EXPECT_EQ(rankData.entry[f][k].time, c.kept.entry[f][k].time);
            }
        std::string expect;
        for (const std::string& line : c.says) expect += box.file() + ": " + line + "\n";
        EXPECT_EQ(said, expect);
        EXPECT_EQ(box.readFile(), c.file) << "loading writes nothing";
    }
    // The next save writes what was kept, and reads back as it was saved.
    box.writeFile(cases[0].file);
    plat::storeReload();
    ASSERT_EQ(regLoadRanking(), 0);
    EXPECT_EQ(regSaveRanking(), 0);
    EXPECT_EQ(stored(), encodedTable(odd));
}

// One bad byte of the ranking line as the store writes it costs the one place
// it falls in (which takes its default), at the first, a middle or the last
// place; a line the file ends inside keeps every whole place before the end.
// What the load mended is what the next save writes: here a save of another
// group, which writes the store's tree as it was read.
TEST_F(RankingStore, OneBadByteCostsOnlyItsPlaceThroughASave) {
    const RANK_DATA defaults = defaultTable();
    RANK_DATA table{};  // every byte of a place unlike its default's, each default fitting in order where it stands
    for (int f = 0; f < RANK_FIGHTERS; ++f)
        for (int k = 0; k < RANK_PLACES; ++k) {
            const char name[4] = {char('A' + f), char('a' + k), 'Z', '\0'};
            table.entry[f][k] = place(name, uint32_t((k == 2 ? 100000 : 30000 * (k + 1)) + f) | RANK_TIME_MARKER);
        }
    rankData = table;
    ASSERT_EQ(regSaveRanking(), 0);
    const std::string file = box.readFile();
    const std::string lead = "\"ranking\" = binary";
    const size_t line = file.find(lead);
    ASSERT_NE(line, std::string::npos) << file;
    auto digitOf = [&](size_t byte) {  // where the first digit of a byte of the value stands in the file
        size_t digits = 0;
        for (size_t i = line + lead.size(); i < file.size() && file[i] != '\n'; ++i)
            if (std::isxdigit(static_cast<unsigned char>(file[i])) && digits++ == 2 * byte) return i;
        return std::string::npos;
    };
    auto keptOf = [&] {
        int kept = 0;
        for (int f = 0; f < RANK_FIGHTERS; ++f)
            for (int k = 0; k < RANK_PLACES; ++k)
                kept += std::memcmp(&rankData.entry[f][k], &table.entry[f][k], sizeof(RANK_ENTRY)) == 0;
        return kept;
    };
    enum Damage { kDigit, kNul, kCut, kNulForBlank };
    const char* const what[] = {"a bad hex digit", "a NUL", "the file ending", "a NUL for the blank"};
    struct Case {
        Damage damage;
        size_t byte;
    };
    std::vector<Case> cases;
    for (Damage d : {kDigit, kNul, kCut})
        for (size_t byte : {0, 8, 100, 156, 200, 311}) cases.push_back({d, byte});
    for (size_t byte : {0, 96}) cases.push_back({kNulForBlank, byte});
    std::string figures;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(what[c.damage]) + " at ranking byte " + std::to_string(c.byte));
        const size_t at = digitOf(c.byte), spot = c.byte / sizeof(RANK_ENTRY);
        ASSERT_NE(at, std::string::npos);
        std::string damaged = file;
        switch (c.damage) {
            case kDigit: damaged[at] = 'g'; break;
            case kNul: damaged[at] = '\0'; break;
            case kCut: damaged.resize(at + 1); break;
            case kNulForBlank: damaged[at - 1] = '\0'; break;
        }
        const int expect = c.damage == kCut ? int(spot) : c.damage == kNulForBlank ? 39 : 38;
        box.writeFile(damaged);
        plat::storeReload();
        testing::internal::CaptureStderr();
        ASSERT_EQ(regLoadRanking(), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(keptOf(), expect);
        const std::string named =
            "fighter/place " + std::to_string(spot / RANK_PLACES) + "/" + std::to_string(spot % RANK_PLACES + 1);
        if (c.damage != kNulForBlank) {
            EXPECT_NE(said.find(box.file() + ": line "), std::string::npos) << said;
            EXPECT_NE(said.find(named), std::string::npos) << said;
        }
        if (c.damage == kDigit || c.damage == kNul) {
            const RANK_ENTRY mended = rankData.entry[spot / RANK_PLACES][spot % RANK_PLACES];
            EXPECT_EQ(std::memcmp(&mended, &defaults.entry[0][spot % RANK_PLACES], sizeof mended), 0);
        }
        // A save of another group writes the table as it was read, whole.
        plat::StoreKey other;
        ASSERT_EQ(plat::storeCreateKey(REG_KEY_SPFLAGS, &other, nullptr), plat::STORE_OK);
        ASSERT_EQ(plat::storeSetDword(other, "Zhal", 1), plat::STORE_OK);
        plat::storeCloseKey(&other);
        plat::storeReload();
        std::memset(&rankData, 0, sizeof rankData);
        testing::internal::CaptureStderr();
        ASSERT_EQ(regLoadRanking(), 0);
        const std::string again = testing::internal::GetCapturedStderr();
        EXPECT_EQ(again.find(": line "), std::string::npos) << "the saved line reads whole: " << again;
        EXPECT_EQ(keptOf(), expect) << "through the save";
        figures += " " + std::to_string(keptOf());
    }
    RecordProperty("places_kept", figures);  // of 39: a digit, a NUL, a cut at each byte; a NUL for two blanks
}

TEST_F(RankingStore, FullTableRoundTrip) {
    const std::vector<uint8_t> bytes = fullTable();
    store(bytes);
    EXPECT_EQ(regLoadRanking(), 0);
    EXPECT_STREQ(rankData.entry[7][0].name, "K 9");
    EXPECT_STREQ(rankData.entry[7][2].name, "Z?");
    EXPECT_EQ(rankData.entry[7][1].time, 7002u | RANK_TIME_MARKER);
    EXPECT_EQ(regSaveRanking(), 0);
    plat::storeReload();
    EXPECT_EQ(stored(), bytes) << "saved byte for byte as it was read";
}

}  // namespace
}  // namespace ranking_store_test
