// The stored ranking: an empty store, a short value, damaged initials and a full
// table's round trip. Each fighter's places are taken whole or refused for the
// defaults, and a refused value stays stored until a name entry saves anew.
#include <gtest/gtest.h>

#include <cstring>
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

// A damaged fighter's places are refused for the defaults, and so are those a
// short value does not reach whole; every other fighter keeps its own.
TEST_F(RankingStore, DamagedPlacesAreRefusedAndTheRestKept) {
    std::vector<uint8_t> shortValue = fullTable();
    shortValue.resize(100);               // fighters 0..3 whole, 4 cut
    std::vector<uint8_t> badLetter = fullTable();
    badLetter[24 * 5 + 8 * 1 + 1] = 'a';  // lower case is not in the entry set
    std::vector<uint8_t> noNul = fullTable();
    noNul[24 * 12 + 8 * 0 + 3] = 'Q';     // "K 9" of the last fighter without its NUL
    std::vector<uint8_t> control = fullTable();
    control[0] = 0x07;
    struct Case {
        const std::vector<uint8_t>& bytes;
        int firstRefused, lastRefused;
    } cases[] = {{shortValue, 4, 12}, {badLetter, 5, 5}, {noNul, 12, 12}, {control, 0, 0}};
    for (const Case& c : cases) {
        store(c.bytes);
        rankData.entry[3][1].time = 5;
        testing::internal::CaptureStderr();
        EXPECT_EQ(regLoadRanking(), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(box.file()), std::string::npos) << said;
        for (int f = 0; f < RANK_FIGHTERS; ++f) {
            SCOPED_TRACE(f);
            const bool refused = f >= c.firstRefused && f <= c.lastRefused;
            EXPECT_STREQ(rankData.entry[f][0].name, refused ? "QUE" : "K 9");
            EXPECT_EQ(rankData.entry[f][2].time, refused ? 108000u : uint32_t(1000 * f + 3));
        }
        EXPECT_EQ(stored(), c.bytes) << "the stored value stays until a name entry saves";
    }
    // The next save replaces it.
    rankData.entry[0][0] = {{'N', 'E', 'W', 0}, 77};
    EXPECT_EQ(regSaveRanking(), 0);
    regSetDefaultRanking();
    EXPECT_EQ(regLoadRanking(), 0);
    EXPECT_STREQ(rankData.entry[0][0].name, "NEW");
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
