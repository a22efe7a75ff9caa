// The unlock flags: story mode and the three hidden fighters.
#include <cstring>

#include "runtime/reg.h"

namespace {

const SETTING_GROUP& kFlags = kSettingGroups[GROUP_SPFLAGS];

int writeFlags(const plat::StoreKey& key, const int32_t* flags) { return regWriteRows(key, kFlags, flags) ? 0 : 4; }

}  // namespace

int regNewSpFlags(int32_t flags[SPFLAG_COUNT]) {
    if (!flags) return 1;
    for (int i = 0; i < SPFLAG_COUNT; ++i) flags[i] = kSpFlagRows[i].value;
    RegBatch batch;
    plat::StoreKey key;
    int rc = regRecreateKey(REG_KEY_SPFLAGS, &key);
    if (rc != 0) return rc;
    rc = writeFlags(key, flags);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : 1;
}

int regLoadSpFlags(int32_t flags[SPFLAG_COUNT]) {
    if (!flags) return 1;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_SPFLAGS, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        regReportMissing(REG_KEY_SPFLAGS);
        return regNewSpFlags(flags) == 0 ? 0 : 1;
    }
    // The flags start at 0: a flag that is missing stays locked. A flag is set
    // or clear; anything else (a damaged or edited store) counts as its
    // default, so garbage never unlocks a fighter.
    for (int i = 0; i < SPFLAG_COUNT; ++i) flags[i] = 0;
    regLoadRows(key, kFlags, flags);
    plat::storeCloseKey(&key);
    return 0;
}

int regSaveSpFlags(int32_t flags[SPFLAG_COUNT]) {
    if (!flags) return 1;
    RegBatch batch;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_SPFLAGS, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        // Recreating resets the record to the defaults: the flags being saved (a game
        // was just cleared) must survive that.
        int32_t keep[SPFLAG_COUNT];
        std::memcpy(keep, flags, sizeof keep);
        int rc = regNewSpFlags(flags);
        std::memcpy(flags, keep, sizeof keep);
        if (rc != 0) return 1;
        if (plat::storeOpenKey(REG_KEY_SPFLAGS, &key) != plat::STORE_OK) return 2;
    }
    int rc = writeFlags(key, flags);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : 4;
}
