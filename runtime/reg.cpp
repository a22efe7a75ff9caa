// Game settings, ranking, install folder and the two loose values under Setting.
#include "runtime/reg.h"

#include <cstring>
#include <string>

#include "platform/plat.h"

int32_t GameSetting[SETTING_COUNT];

const INITIAL_VALUE InitialValue[SETTING_COUNT] = {
    {"Difficulty", 4}, {"VS_CPU", 2},   {"VS_HUMAN", 2},  {"TimeLimit", 2}, {"VOL_SE", 100},
    {"VOL_BGM", 100},  {"STEREO", 1},   {"USE_CDDA", 0},  {"DEMOSOUND", 1}, {"Version", 100},
};

namespace {

// The ranges a loaded setting must lie in; outside, its default is used. Difficulty
// indexes the CPU tables, the round-time index the clock table (45, 60, 80, 99 s),
// the rounds to win the five win-mark slots; the others end up in single bytes.
struct Range {
    int32_t lo, hi;
};
constexpr Range kSettingRange[SETTING_COUNT] = {
    {0, 7}, {1, 5}, {1, 5}, {1, 4}, {0, 255}, {0, 255}, {0, 1}, {0, 1}, {0, 255}, {INT32_MIN, INT32_MAX},
};

// The hidden invincibility mode is on while a value of this one-character name
// exists under Setting with at most 4 bytes of data (any type, any content).
constexpr const char* kMutekiValue = "M";

constexpr const char* kRankingValue = "ranking";
constexpr const char* kDestDirValue = "DestDir";

constexpr RANK_DATA defaultRanking() {
    RANK_DATA d{};
    constexpr const char* names[RANK_PLACES] = {"QUE", "LTC", "MEV"};
    constexpr uint32_t times[RANK_PLACES] = {36000, 72000, 108000};  // 10, 20, 30 minutes
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        for (int k = 0; k < RANK_PLACES; ++k) {
            for (int i = 0; i < 4; ++i) d.entry[f][k].name[i] = names[k][i];
            d.entry[f][k].time = times[k];
        }
    }
    return d;
}

}  // namespace

RANK_DATA rankData = defaultRanking();

// ---- helpers shared by the reg units ------------------------------------------------------

int regRecreateKey(const char* path, plat::StoreKey* key) {
    plat::storeDeleteKey(path);
    bool created = false;
    if (plat::storeCreateKey(path, key, &created) != plat::STORE_OK) return 1;
    if (!created) {
        plat::storeCloseKey(key);
        return 2;
    }
    return 0;
}

bool regReadDword(const plat::StoreKey& key, const char* name, uint32_t* field) {
    uint32_t v = 0;
    if (plat::storeQueryDword(key, name, &v) != plat::STORE_OK) return false;
    *field = v;
    return true;
}

bool regReadDword(const plat::StoreKey& key, const char* name, int32_t* field) {
    uint32_t v = 0;
    if (!regReadDword(key, name, &v)) return false;
    *field = static_cast<int32_t>(v);
    return true;
}

void regCheckRange(const char* group, const char* name, int32_t* field, int32_t lo, int32_t hi, int32_t def) {
    if (*field >= lo && *field <= hi) return;
    plat::debugf("%s: \"%s\" = %d is outside %d..%d; using %d\n", group, name, *field, lo, hi, def);
    *field = def;
}

// ---- Setting --------------------------------------------------------------------------------

namespace {

void checkSettings() {
    for (int i = 0; i < SETTING_COUNT; ++i) {
        regCheckRange("Setting", InitialValue[i].name, &GameSetting[i], kSettingRange[i].lo, kSettingRange[i].hi,
                      InitialValue[i].value);
    }
}

// Writes every setting from `values`; -3 when one cannot be written.
int writeSettings(const plat::StoreKey& key, const int32_t* values) {
    for (int i = 0; i < SETTING_COUNT; ++i) {
        if (plat::storeSetDword(key, InitialValue[i].name, static_cast<uint32_t>(values[i])) != plat::STORE_OK) {
            return -3;
        }
    }
    return 0;
}

}  // namespace

void regSetDeffaultSetting() {
    for (int i = 0; i < SETTING_COUNT; ++i) GameSetting[i] = InitialValue[i].value;
}

int regNewSetting() {
    // The record gets the defaults whatever happens to the store.
    regSetDeffaultSetting();
    RegBatch batch;
    plat::StoreKey key;
    int rc = regRecreateKey(REG_KEY_SETTING, &key);
    if (rc != 0) return -rc;
    rc = writeSettings(key, GameSetting);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : -1;
}

int regLoadSetting() {
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_SETTING, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        return regNewSetting() == 0 ? 0 : -1;
    }
    for (int i = 0; i < SETTING_COUNT; ++i) regReadDword(key, InitialValue[i].name, &GameSetting[i]);
    plat::storeCloseKey(&key);
    checkSettings();
    return 0;
}

int regSaveSetting() {
    RegBatch batch;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_SETTING, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        // Recreating fills the record with the defaults; what is saved is the caller's.
        int32_t keep[SETTING_COUNT];
        std::memcpy(keep, GameSetting, sizeof keep);
        int rc = regNewSetting();
        std::memcpy(GameSetting, keep, sizeof keep);
        if (rc != 0) return -1;
        if (plat::storeOpenKey(REG_KEY_SETTING, &key) != plat::STORE_OK) return -2;
    }
    int rc = writeSettings(key, GameSetting);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : -3;
}

// ---- Ranking --------------------------------------------------------------------------------

void regEncodeRanking(const RANK_DATA& data, uint8_t out[RANK_DATA_SIZE]) {
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        for (int k = 0; k < RANK_PLACES; ++k) {
            uint8_t* p = out + 24 * f + 8 * k;
            const RANK_ENTRY& e = data.entry[f][k];
            std::memcpy(p, e.name, 4);
            uint32_t t = static_cast<uint32_t>(e.time);
            for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<uint8_t>(t >> (8 * i));
        }
    }
}

bool regRankNameValid(const char name[4]) {
    for (int i = 0; i < 4; ++i) {
        const char c = name[i];
        if (c == '\0') return true;
        if (i == 3) return false;  // three characters, then the NUL
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '?' || c == ' ';
        if (!ok) return false;
    }
    return false;
}

bool regDecodeRanking(const uint8_t in[RANK_DATA_SIZE], RANK_DATA* data) {
    RANK_DATA out{};
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        for (int k = 0; k < RANK_PLACES; ++k) {
            const uint8_t* p = in + 24 * f + 8 * k;
            RANK_ENTRY& e = out.entry[f][k];
            std::memcpy(e.name, p, 4);
            if (!regRankNameValid(e.name)) return false;
            for (size_t i = std::strlen(e.name); i < 4; ++i) e.name[i] = '\0';
            uint32_t t = 0;
            for (int i = 0; i < 4; ++i) t |= static_cast<uint32_t>(p[4 + i]) << (8 * i);
            e.time = t;
        }
    }
    *data = out;
    return true;
}

void regSetDefaultRanking() { rankData = defaultRanking(); }

int regNewRanking() {
    regSetDefaultRanking();
    RegBatch batch;
    plat::StoreKey key;
    int rc = regRecreateKey(REG_KEY_RANKING, &key);
    if (rc != 0) return -rc;
    uint8_t image[RANK_DATA_SIZE];
    regEncodeRanking(rankData, image);
    rc = plat::storeSetBinary(key, kRankingValue, image, RANK_DATA_SIZE) == plat::STORE_OK ? 0 : -3;
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : -1;
}

int regLoadRanking() {
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_RANKING, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        return regNewRanking() == 0 ? 0 : -1;
    }
    // The whole 312 bytes of the table or nothing: any other type or size, or an
    // entry that is not valid, gives the defaults. The stored value is left for
    // the next name entry to replace, so nothing is written here.
    plat::StoreType type = plat::StoreType::None;
    uint32_t size = 0;
    const int found = plat::storeQueryValue(key, kRankingValue, &type, nullptr, &size);
    bool loaded = false;
    if (found == plat::STORE_OK && type == plat::StoreType::Binary && size == RANK_DATA_SIZE) {
        uint8_t image[RANK_DATA_SIZE];
        uint32_t cap = RANK_DATA_SIZE;
        if (plat::storeQueryValue(key, kRankingValue, &type, image, &cap) == plat::STORE_OK &&
            cap == RANK_DATA_SIZE && regDecodeRanking(image, &rankData)) {
            loaded = true;
        } else {
            plat::debugf("Ranking: the stored table has a damaged entry; using the default table\n");
        }
    } else if (found == plat::STORE_OK) {
        plat::debugf("Ranking: the stored table is not %d bytes of binary data; using the default table\n",
                     RANK_DATA_SIZE);
    }
    plat::storeCloseKey(&key);
    if (!loaded) regSetDefaultRanking();
    return 0;
}

int regSaveRanking() {
    RegBatch batch;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_RANKING, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        RANK_DATA keep = rankData;
        int rc = regNewRanking();
        rankData = keep;
        if (rc != 0) return -1;
        if (plat::storeOpenKey(REG_KEY_RANKING, &key) != plat::STORE_OK) return -2;
    }
    uint8_t image[RANK_DATA_SIZE];
    regEncodeRanking(rankData, image);
    int rc = plat::storeSetBinary(key, kRankingValue, image, RANK_DATA_SIZE) == plat::STORE_OK ? 0 : -3;
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : -3;
}

// ---- install folder, delete-all, the loose values ---------------------------------------------

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Copies `dir` with a separator at the end; false when that does not fit.
bool putDir(char* buffer, const char* dir, size_t len, char sep) {
    bool hasSep = len > 0 && isSeparator(dir[len - 1]);
    size_t need = len + (hasSep ? 0 : 1) + 1;
    if (len == 0 || need > REG_PATH_MAX) return false;
    std::memcpy(buffer, dir, len);
    if (!hasSep) buffer[len++] = sep;
    buffer[len] = '\0';
    return true;
}

}  // namespace

int regInstallDir(char* buffer) {
    if (!buffer) return 1;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_PRODUCT, &key) == plat::STORE_OK) {
        char value[REG_PATH_MAX];
        uint32_t size = sizeof value;
        plat::StoreType type = plat::StoreType::None;
        int rc = plat::storeQueryValue(key, kDestDirValue, &type, value, &size);
        plat::storeCloseKey(&key);
        if (rc == plat::STORE_OK && type == plat::StoreType::String) {
            if (putDir(buffer, value, std::strlen(value), '\\')) return 0;
        }
        bool tooLong = rc == plat::STORE_MORE_DATA || (rc == plat::STORE_OK && value[0]);
        if (type == plat::StoreType::String && tooLong) {
            plat::debugf("DestDir: the stored folder is longer than %d characters; using the data folder\n",
                         REG_PATH_MAX - 2);
        }
    }
    // Nothing installs this port into a folder of its own: the data folder holds wave\.
    const std::string& data = plat::dataDir();
    return putDir(buffer, data.c_str(), data.size(), '/') ? 0 : 2;
}

int regCreateMissingGroups() {
    const int32_t keepSetting[SETTING_COUNT] = {GameSetting[0], GameSetting[1], GameSetting[2], GameSetting[3],
                                                GameSetting[4], GameSetting[5], GameSetting[6], GameSetting[7],
                                                GameSetting[8], GameSetting[9]};
    const RANK_DATA keepRanking = rankData;
    auto missing = [](const char* path) {
        plat::StoreKey key;
        const bool there = plat::storeOpenKey(path, &key) == plat::STORE_OK;
        plat::storeCloseKey(&key);
        return !there;
    };
    RegBatch batch;
    int rc = 0;
    if (missing(REG_KEY_SETTING) && regNewSetting() != 0) rc = 1;
    if (missing(REG_KEY_RANKING) && regNewRanking() != 0) rc = 1;
    int32_t flags[SPFLAG_COUNT];
    if (missing(REG_KEY_SPFLAGS) && regNewSpFlags(flags) != 0) rc = 1;
    DEVICE_DATA dev;
    if (missing(REG_KEY_DEVICE) && regNewDevice(&dev) != 0) rc = 1;
    uint32_t words[INPUT_WORD_COUNT];
    if (missing(REG_KEY_INPUTDEVICE) && regNewInputDevice(words) != 0) rc = 1;
    std::memcpy(GameSetting, keepSetting, sizeof keepSetting);
    rankData = keepRanking;
    if (rc != 0) return 1;  // the batch is undone: the loads make each group
    return batch.commit() == plat::STORE_OK ? 0 : 1;
}

int regDeleteAll() {
    plat::storeDeleteKey(REG_KEY_SETTING);
    if (plat::storeDeleteKey(REG_KEY_RANKING) != plat::STORE_OK) return 1;
    return 0;
}

int regCreateSpflag() {
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_SETTING, &key) != plat::STORE_OK) return -1;
    plat::storeSetDword(key, "spflag", 1);
    plat::storeCloseKey(&key);
    return 0;
}

int regGetMuteki() {
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_SETTING, &key) != plat::STORE_OK) return 0;
    uint32_t size = 0;
    int rc = plat::storeQueryValue(key, kMutekiValue, nullptr, nullptr, &size);
    plat::storeCloseKey(&key);
    return rc == plat::STORE_OK && size <= 4 ? 1 : 0;
}
