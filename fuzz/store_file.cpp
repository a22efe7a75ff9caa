// The settings store's file reader on arbitrary bytes: every group loads, a
// damaged file is moved aside, and what is then written reads back. The store
// works on a file layer held in memory: no disk, no syncing, so a run takes
// microseconds however many writes it makes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_store.h"
#include "platform/store.h"
#include "runtime/reg.h"

namespace {

fuzzsupport::MemoryFiles g_files;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("KS_QUIET", "1", 1);
    plat::storeSetDirectory("/ks-fuzz-store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_files.files.clear();
    g_files.files["/ks-fuzz-store/settings.ini"] = std::string(reinterpret_cast<const char*>(data), size);
    plat::storeSetFiles(&g_files);  // drops the tree: the next call reads the input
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

    // What the store holds now was written by it: it must read back whole.
    plat::storeReload();
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_INPUTDEVICE, &key) != plat::STORE_OK) std::abort();
    uint32_t word = 0;
    static const char* names[] = {"Stick1", "Stick2", "Button1", "Button2", "Start1", "Start2"};
    for (int i = 0; i < INPUT_WORD_COUNT; ++i) {
        if (plat::storeQueryDword(key, names[i], &word) != plat::STORE_OK || word != words[i]) std::abort();
    }
    plat::storeSetFiles(nullptr);
    return 0;
}
