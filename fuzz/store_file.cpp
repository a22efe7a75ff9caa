// The settings store's file reader on arbitrary bytes: every group loads, a
// damaged line costs only itself, the loads write nothing but the groups the
// file lacks, and what is then written reads back. Then the same bytes stand
// for what another copy of the game wrote meanwhile: a saved ranking place and
// unlock are merged into them, and the result reads back with both. The store works on a file layer held in memory: no disk, no syncing, so
// a run takes microseconds however many writes it makes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "memory_store.h"
#include "platform/store.h"
#include "runtime/reg.h"

namespace {

fuzzsupport::MemoryFiles g_files;
constexpr const char* kFile = "/ks-fuzz-store/settings.ini";

// With KS_FUZZ_SEEDS set: a whole store as the game writes it, the same with a
// player's place and unlock, one with a bad line and a missing value, and one
// with a stray byte before a section line and a bad digit in the ranking line;
// then the program ends.
void writeSeedsIfAsked() {
    const char* dir = std::getenv("KS_FUZZ_SEEDS");
    if (!dir || !*dir) return;
    std::vector<std::string> seeds;
    g_files.files.clear();
    plat::storeSetFiles(&g_files);
    regCreateMissingGroups();
    seeds.push_back(g_files.files[kFile]);
    regLoadRanking();
    rankData.entry[4][0] = {{'A', 'C', 'E', 0}, 1234};
    regSaveRanking();
    int32_t flags[SPFLAG_COUNT] = {1, 0, 1, 0};
    regSaveSpFlags(flags);
    seeds.push_back(g_files.files[kFile]);
    std::string damaged = seeds.back();
    static const char kNulLine[] = "\"Difficulty\" = dword 1\x00\n";  // a NUL inside a line
    damaged.insert(damaged.find("\"VS_CPU\""), std::string(kNulLine, sizeof kNulLine - 1));
    damaged.erase(damaged.find("\"DEMOSOUND\""), damaged.find('\n', damaged.find("\"DEMOSOUND\"")) -
                                                      damaged.find("\"DEMOSOUND\"") + 1);
    seeds.push_back(damaged);
    std::string strays = seeds[1];
    strays.insert(strays.find("[Software\\QUELT\\KS3030\\Device]"), "\x01");
    strays[strays.find("\"ranking\" = binary") + 40] = 'g';
    seeds.push_back(strays);
    plat::storeSetFiles(nullptr);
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
    ::setenv("KS_QUIET", "1", 1);
    plat::storeSetDirectory("/ks-fuzz-store");
    writeSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_files.files.clear();
    const std::string input(reinterpret_cast<const char*>(data), size);
    g_files.files[kFile] = input;
    plat::storeSetFiles(&g_files);  // drops the tree: the next call reads the input
    bool whole = true;
    for (const char* path : {REG_KEY_SETTING, REG_KEY_RANKING, REG_KEY_SPFLAGS, REG_KEY_DEVICE, REG_KEY_INPUTDEVICE}) {
        plat::StoreKey group;
        whole = whole && plat::storeOpenKey(path, &group) == plat::STORE_OK;
    }
    regCreateMissingGroups();
    regLoadSetting();
    regLoadRanking();
    int32_t flags[SPFLAG_COUNT] = {};
    regLoadSpFlags(flags);
    DEVICE_DATA dev{};
    regLoadDevice(&dev);
    uint32_t words[INPUT_WORD_COUNT];
    regDefaultInputDevice(words);
    regLoadInputDevice(words);
    char buffer[REG_PATH_MAX];
    regInstallDir(buffer);
    regGetMuteki();

    // Read again, the store gives the words the load gave: those it holds, and
    // the defaults of those it lacks.
    const std::string after = g_files.files[kFile];
    plat::storeReload();
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_INPUTDEVICE, &key) != plat::STORE_OK) std::abort();
    uint32_t word = 0, defaults[INPUT_WORD_COUNT];
    regDefaultInputDevice(defaults);
    static const char* names[] = {"Stick1", "Stick2", "Button1", "Button2", "Start1", "Start2"};
    for (int i = 0; i < INPUT_WORD_COUNT; ++i) {
        if (plat::storeQueryDword(key, names[i], &word) != plat::STORE_OK) word = defaults[i];
        if (word != words[i]) std::abort();
    }
    // A file that held every group is as it was: the loads wrote nothing.
    if (whole && after != input) std::abort();

    // Another copy wrote the input meanwhile: this copy's new place and unlock
    // are merged into it and are there when the file is read again.
    g_files.files[kFile] = input;
    rankData.entry[6][0] = {{'Z', '9', '?', 0}, 1};
    flags[SPF_RAVO] = 1;
    if (regSaveRanking() != 0 || regSaveSpFlags(flags) != 0) std::abort();
    plat::storeReload();
    regSetDefaultRanking();
    regLoadRanking();
    bool kept = false;
    for (const RANK_ENTRY& e : rankData.entry[6]) kept = kept || (std::memcmp(e.name, "Z9?", 4) == 0 && e.time == 1);
    if (!kept) std::abort();
    int32_t merged[SPFLAG_COUNT] = {};
    regLoadSpFlags(merged);
    if (merged[SPF_RAVO] != 1) std::abort();
    plat::storeSetFiles(nullptr);
    return 0;
}
