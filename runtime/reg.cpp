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
    plat::storeReport("%s: \"%s\" = %d is outside %d..%d; using %d", group, name, *field, lo, hi, def);
    *field = def;
}

void regReportMissing(const char* path) {
    if (!plat::storeFileRead()) return;  // a first start: nothing was there to lose
    plat::storeReport("the section [%s] is missing (was the file cut short?); it gets its defaults", path);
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
        regReportMissing(REG_KEY_SETTING);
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

bool regRankNameRefused(const char* name) {
    static const char* const refused[] = {"KKK", "SEX", "   ", "  ", " ", ""};
    for (const char* r : refused)
        if (std::strcmp(name, r) == 0) return true;
    return false;
}

const char* regRankRowFault(const RANK_ENTRY row[RANK_PLACES]) {
    for (int k = 0; k < RANK_PLACES; ++k) {
        const RANK_ENTRY& e = row[k];
        if (!regRankNameValid(e.name)) return "initials outside the name-entry set";
        char name[4];
        std::memcpy(name, e.name, 4);
        if (regRankNameRefused(name)) return "initials name entry refuses";
        if ((e.time & RANK_TIME_FRAMES) == 0) return "a clear time of 0";
        if (k == 0) continue;
        // Name entry keeps the places in order: a place above holds a shorter
        // time, or an equal one that carries the marker only if the lower one does.
        const uint32_t up = row[k - 1].time & RANK_TIME_FRAMES, down = e.time & RANK_TIME_FRAMES;
        const bool upMarked = row[k - 1].time & RANK_TIME_MARKER, downMarked = e.time & RANK_TIME_MARKER;
        if (up > down || (up == down && upMarked && !downMarked)) return "places out of order";
    }
    return nullptr;
}

int regDecodeRanking(const uint8_t* in, size_t size, RANK_DATA* data, const char** fault) {
    if (fault) *fault = nullptr;
    uint32_t refused = 0;
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        RANK_ENTRY row[RANK_PLACES];
        const char* why = "the value ends before this fighter's places";
        if (size >= size_t(24) * (f + 1)) {
            for (int k = 0; k < RANK_PLACES; ++k) {
                const uint8_t* p = in + 24 * f + 8 * k;
                RANK_ENTRY& e = row[k];
                std::memcpy(e.name, p, 4);
                uint32_t t = 0;
                for (int i = 0; i < 4; ++i) t |= static_cast<uint32_t>(p[4 + i]) << (8 * i);
                e.time = t;
            }
            why = regRankRowFault(row);
        }
        if (why) {
            refused |= 1u << f;
            if (fault && !*fault) *fault = why;
            continue;
        }
        for (int k = 0; k < RANK_PLACES; ++k) {
            RANK_ENTRY& e = data->entry[f][k];
            e = row[k];
            for (size_t i = std::strlen(e.name); i < 4; ++i) e.name[i] = '\0';
        }
    }
    return static_cast<int>(refused);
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
        regReportMissing(REG_KEY_RANKING);
        return regNewRanking() == 0 ? 0 : -1;
    }
    // Each fighter's three places are taken when name entry could have written
    // them, and otherwise get the defaults; a value of another type, or longer
    // than the table, gives the whole default table. Nothing is written here:
    // the stored value stays for the next name entry to replace.
    regSetDefaultRanking();
    plat::StoreType type = plat::StoreType::None;
    uint8_t image[RANK_DATA_SIZE];
    uint32_t size = RANK_DATA_SIZE;
    const int found = plat::storeQueryValue(key, kRankingValue, &type, image, &size);
    plat::storeCloseKey(&key);
    if (found == plat::STORE_NOT_FOUND) {
        plat::storeReport("Ranking: no \"%s\" value; the default table is shown", kRankingValue);
    } else if (found != plat::STORE_OK || type != plat::StoreType::Binary) {
        plat::storeReport("Ranking: \"%s\" is not %d bytes of binary data; the default table is shown",
                          kRankingValue, RANK_DATA_SIZE);
    } else {
        const char* fault = nullptr;
        const uint32_t refused = static_cast<uint32_t>(regDecodeRanking(image, size, &rankData, &fault));
        if (refused) {
            std::string fighters;
            int n = 0;
            for (int f = 0; f < RANK_FIGHTERS; ++f)
                if (refused & (1u << f)) fighters += (n++ ? ", " : "") + std::to_string(f);
            plat::storeReport("Ranking: \"%s\" (%u of %d bytes) holds what name entry never writes (%s); "
                              "%s %s the default places",
                              kRankingValue, size, RANK_DATA_SIZE, fault, n > 1 ? "fighters" : "fighter",
                              (fighters + (n > 1 ? " get" : " gets")).c_str());
        }
    }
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
        if (!there) regReportMissing(path);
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
