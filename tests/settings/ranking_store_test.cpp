// The stored ranking: an empty store, damaged places, a short value and a full
// table's round trip. Each good place is kept where it stands, and a damaged
// value stays stored until a name entry saves anew.
#include <gtest/gtest.h>

#include <algorithm>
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

// A stored ranking with damage in it keeps every good place where it stands: a
// place name entry could not have written is replaced alone by its default, a
// fighter's places out of order are put in order (name entry needs them so to
// place a new time), a short value fills only its first bytes; each repair is
// said once, naming the file.
TEST_F(RankingStore, EveryGoodPlaceIsKept) {
    const std::vector<uint8_t> full = fullTable();
    RANK_DATA good{};
    regDecodeRanking(full.data(), full.size(), &good);

    RANK_DATA oneBad = good, oneBadKept = good;
    oneBad.entry[0][0] = place("ABC", 1800);
    oneBad.entry[0][1] = place("XYZ", 3600);
    oneBad.entry[0][2] = place("KKK", 5000);
    oneBadKept.entry[0][0] = place("ABC", 1800);
    oneBadKept.entry[0][1] = place("XYZ", 3600);
    oneBadKept.entry[0][2] = place("MEV", 108000);

    RANK_DATA unordered = good, unorderedKept = good;
    unordered.entry[2][0] = place("AAB", 5000);
    unordered.entry[2][1] = place("ABC", 1800);
    unordered.entry[2][2] = place("XYZ", 3600 | RANK_TIME_MARKER);
    unorderedKept.entry[2][0] = place("ABC", 1800);
    unorderedKept.entry[2][1] = place("XYZ", 3600 | RANK_TIME_MARKER);
    unorderedKept.entry[2][2] = place("AAB", 5000);

    RANK_DATA noTime = good, noTimeKept = good;
    noTime.entry[4][1].time = 0;  // replaced by "LTC" 72000, which then goes last
    noTimeKept.entry[4][1] = good.entry[4][2];
    noTimeKept.entry[4][2] = place("LTC", 72000);

    RANK_DATA cutKept = defaultTable();  // 100 bytes: fighters 0..3 whole, fighter 4's first name
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < RANK_PLACES; ++k) cutKept.entry[f][k] = good.entry[f][k];
    std::memcpy(cutKept.entry[4][0].name, good.entry[4][0].name, 4);

    const std::string section = "[Software\\QUELT\\KS3030\\Ranking]\n\"ranking\" = binary ";
    struct Case {
        const char* what;
        std::string file;
        RANK_DATA kept;
        std::vector<std::string> says;
    } cases[] = {
        {"one bad place among good ones", section + hexOf(encodedTable(oneBad)) + "\n", oneBadKept,
         {"Ranking: places name entry never writes (initials name entry refuses) are replaced by the default "
          "place: fighter/place 0/3; every other place is kept"}},
        {"places out of order", section + hexOf(encodedTable(unordered)) + "\n", unorderedKept,
         {"Ranking: the places of fighter 2 are out of order; they are put in order, best first, so that name "
          "entry places a new time right"}},
        {"a time of 0", section + hexOf(encodedTable(noTime)) + "\n", noTimeKept,
         {"(a clear time of 0) are replaced by the default place: fighter/place 4/2;",
          "the places of fighter 4 are out of order"}},
        {"a value cut inside a row",
         section + hexOf(std::vector<uint8_t>(full.begin(), full.begin() + 100)) + "\n", cutKept,
         {"Ranking: \"ranking\" is 100 of 312 bytes; the places it does not reach keep the defaults"}},
        {"a duplicated section",
         section + hexOf(full) + "\n" + section + hexOf(encodedTable(defaultTable())) + "\n", good,
         {"line 3: the section [Software\\QUELT\\KS3030\\Ranking] is given again (first at line 1)",
          "line 4: \"ranking\" is given again (first at line 2); the first is kept"}},
        {"all zero", section + hexOf(std::vector<uint8_t>(RANK_DATA_SIZE, 0)) + "\n", defaultTable(),
         {"Ranking: places name entry never writes (initials name entry refuses) are replaced by the default "
          "place: fighter/place 0/1, 0/2, 0/3, 1/1"}},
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
                EXPECT_STREQ(rankData.entry[f][k].name, c.kept.entry[f][k].name);
                EXPECT_EQ(rankData.entry[f][k].time, c.kept.entry[f][k].time);
                EXPECT_EQ(std::memcmp(rankData.entry[f][k].name, c.kept.entry[f][k].name, 4), 0);
            }
        for (const std::string& s : c.says) {
            const size_t at = said.find(s);
            EXPECT_NE(at, std::string::npos) << s << "\nin\n" << said;
            EXPECT_EQ(at, said.rfind(s)) << "said once";
            const size_t lineStart = said.rfind('\n', at) + 1;
            EXPECT_EQ(said.compare(lineStart, box.file().size(), box.file()), 0) << "names the file";
        }
        if (c.says.size() == 1 && std::string(c.what) != "a duplicated section")
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // The next save writes what was kept, and reads back as it was saved.
    box.writeFile(cases[0].file);
    plat::storeReload();
    ASSERT_EQ(regLoadRanking(), 0);
    EXPECT_EQ(regSaveRanking(), 0);
    EXPECT_EQ(stored(), encodedTable(oneBadKept));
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
