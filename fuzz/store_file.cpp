// The settings store's file reader on arbitrary bytes: every group loads, a
// damaged file is moved aside, and what is then written reads back.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store.h"
#include "runtime/reg.h"

namespace {

std::string& dir() {
    static std::string d = [] {
        ::setenv("KS_QUIET", "1", 1);
        char tmpl[] = "/tmp/ks-fuzz-store-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made) std::abort();
        return std::string(made);
    }();
    return d;
}

void clearDir() {
    if (DIR* d = ::opendir(dir().c_str())) {
        while (struct dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") ::unlink((dir() + "/" + name).c_str());
        }
        ::closedir(d);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clearDir();
    plat::storeSetDirectory(dir());
    if (FILE* f = std::fopen((dir() + "/settings.ini").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    regLoadSetting();
    regLoadRanking();
    int32_t flags[SPFLAG_COUNT] = {};
    regLoadSpFlags(flags);
    DEVICE_DATA dev{};
    regLoadDevice(&dev);
    uint32_t words[INPUT_WORD_COUNT] = {};
    regLoadInputDevice(words);
    char buffer[REG_PATH_MAX];
    regInstallDir(buffer);
    regGetMuteki();

    // What the store holds now was written by it: it must read back whole.
    plat::storeReload();
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_INPUTDEVICE, &key) != plat::STORE_OK) std::abort();
    uint32_t word = 0;
    for (int i = 0; i < INPUT_WORD_COUNT; ++i) {
        static const char* names[] = {"Stick1", "Stick2", "Button1", "Button2", "Start1", "Start2"};
        if (plat::storeQueryDword(key, names[i], &word) == plat::STORE_OK && word != words[i]) std::abort();
    }
    return 0;
}
