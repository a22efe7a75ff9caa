// The ranking table as the game loads it: arbitrary bytes as the stored
// "ranking" value, loaded as the ranking screen and name entry see it. Every
// fighter's places must be ones name entry can place a new time among (no time
// of 0, in order, initials ending in their NUL), and a saved table reads back
// as it was. The store works on a file layer held in memory.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "memory_store.h"
#include "platform/store.h"
#include "runtime/reg.h"

namespace {

fuzzsupport::MemoryFiles g_files;

std::vector<uint8_t> encoded(const RANK_DATA& d) {
    std::vector<uint8_t> out(RANK_DATA_SIZE);
    regEncodeRanking(d, out.data());
    return out;
}

// With KS_FUZZ_SEEDS set: a default table, one of other names and times, and
// both cut short; then the program ends.
void writeSeedsIfAsked() {
    const char* dir = std::getenv("KS_FUZZ_SEEDS");
    if (!dir || !*dir) return;
    regSetDefaultRanking();
    const std::vector<uint8_t> defaults = encoded(rankData);
    RANK_DATA other = rankData;
    for (int f = 0; f < RANK_FIGHTERS; ++f)
        for (int k = 0; k < RANK_PLACES; ++k) {
            std::memcpy(other.entry[f][k].name, k == 1 ? "Z?\0" : "A 9", 4);
            other.entry[f][k].time = uint32_t(5000 * f + 100 * k + 1) | (k == 2 ? uint32_t(RANK_TIME_MARKER) : 0u);
        }
    const std::vector<uint8_t> mixed = encoded(other);
    const std::vector<std::vector<uint8_t>> seeds = {
        defaults, mixed, std::vector<uint8_t>(defaults.begin(), defaults.begin() + 100),
        std::vector<uint8_t>(RANK_DATA_SIZE, 0)};
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string path = std::string(dir) + "/seed-" + std::to_string(i);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(seeds[i].data(), 1, seeds[i].size(), f) != seeds[i].size()) std::exit(1);
        std::fclose(f);
    }
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    writeSeedsIfAsked();
    ::setenv("KS_QUIET", "1", 1);
    plat::storeSetDirectory("/ks-fuzz-ranking");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    g_files.files.clear();
    plat::storeSetFiles(&g_files);
    plat::StoreKey key;
    if (plat::storeCreateKey(REG_KEY_RANKING, &key, nullptr) != plat::STORE_OK) std::abort();
    if (plat::storeSetBinary(key, "ranking", data, uint32_t(size)) != plat::STORE_OK) std::abort();
    plat::storeCloseKey(&key);

    regLoadRanking();
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        if (regRankRowFault(rankData.entry[f]) != nullptr) std::abort();
        for (int k = 0; k < RANK_PLACES; ++k) {
            const char* name = rankData.entry[f][k].name;
            for (size_t i = strnlen(name, 4); i < 4; ++i)
                if (name[i] != '\0') std::abort();  // nothing after the initials' NUL
        }
    }
    const RANK_DATA loaded = rankData;
    if (regSaveRanking() != 0) std::abort();
    plat::storeReload();
    regSetDefaultRanking();
    regLoadRanking();
    if (std::memcmp(&loaded, &rankData, sizeof loaded) != 0) std::abort();
    plat::storeSetFiles(nullptr);
    return 0;
}
