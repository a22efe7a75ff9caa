// TEMPORARY until the settings store's reg.cpp is merged.
#include <cstring>
#include <string>

#include "platform/plat.h"
#include "runtime/ds_pending_reg.h"

int regInstallDir(char* buffer) {
    if (!buffer) return 1;
    std::string d = plat::dataDir();
    if (d.empty() || d.back() != '/') d += '/';
    if (d.size() + 1 > REG_PATH_MAX) return 2;
    std::memcpy(buffer, d.c_str(), d.size() + 1);
    return 0;
}
