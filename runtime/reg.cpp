// Game settings, ranking, install folder and the two loose values under Setting.
#include "runtime/reg.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/plat.h"

int32_t GameSetting[SETTING_COUNT];

#define KS_INITIAL_VALUE(index, name, def, lo, hi, where, added) {name, def},
const INITIAL_VALUE InitialValue[SETTING_COUNT] = {KS_SETTING_ROWS(KS_INITIAL_VALUE)};
#undef KS_INITIAL_VALUE

namespace {

// The hidden invincibility mode is on while a value of this one-character name
// exists under Setting with at most 4 bytes of data (any type, any content).
constexpr const char* kMutekiValue = "M";

constexpr const char* kSpflagValue = "spflag";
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

bool regWriteRows(const plat::StoreKey& key, const SETTING_GROUP& group, const int32_t* values) {
    for (int i = 0; i < group.count; ++i)
        if (plat::storeSetDword(key, group.rows[i].name, static_cast<uint32_t>(values[i])) != plat::STORE_OK)
            return false;
    return true;
}

void regKeepField(const char* group, const char* name, const char* why, int32_t* field, int32_t lo, int32_t hi,
                  int32_t def) {
    if (*field >= lo && *field <= hi) {
        plat::storeReport("%s: \"%s\" %s; it stays %d", group, name, why, *field);
        return;
    }
    plat::storeReport("%s: \"%s\" %s; it would stay %d, outside %d..%d, so %d is used", group, name, why, *field,
                      lo, hi, def);
    *field = def;
}

void regLoadRows(const plat::StoreKey& key, const SETTING_GROUP& group, int32_t* values) {
    for (int i = 0; i < group.count; ++i) {
        const SETTING_ROW& row = group.rows[i];
        if (regReadDword(key, row.name, &values[i])) {
            regCheckRange(group.group, row.name, &values[i], row.lo, row.hi, row.value);
            continue;
        }
        const bool there = plat::storeQueryValue(key, row.name, nullptr, nullptr, nullptr) != plat::STORE_NOT_FOUND;
        regKeepField(group.group, row.name, there ? "is not a dword" : "is missing", &values[i], row.lo, row.hi,
                     row.value);
    }
}

void regReportMissing(const char* path) {
    if (!plat::storeFileRead()) return;  // a first start: nothing was there to lose
    plat::storeReport("the section [%s] is missing (was the file cut short?); it gets its defaults", path);
}

// ---- Setting --------------------------------------------------------------------------------

namespace {

// Writes every setting from `values`; -3 when one cannot be written.
int writeSettings(const plat::StoreKey& key, const int32_t* values) {
    return regWriteRows(key, kSettingGroups[GROUP_SETTING], values) ? 0 : -3;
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
    regLoadRows(key, kSettingGroups[GROUP_SETTING], GameSetting);
    plat::storeCloseKey(&key);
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

bool regRankNameRefused(const char* name) {
    static const char* const refused[] = {"KKK", "SEX", "   ", "  ", " ", ""};
    for (const char* r : refused)
        if (std::strcmp(name, r) == 0) return true;
    return false;
}

bool regRankBeats(uint32_t time, uint32_t old) {
    const uint32_t n = time & RANK_TIME_FRAMES, o = old & RANK_TIME_FRAMES;
    if (n != o) return n < o;
    return !(time & RANK_TIME_MARKER) || (old & RANK_TIME_MARKER);
}

bool regRankOutOfOrder(const RANK_ENTRY& up, const RANK_ENTRY& down) {
    return regRankBeats(down.time, up.time) && !regRankBeats(up.time, down.time);
}

const char* regRankPlaceFault(const RANK_ENTRY& e) {
    if ((e.time & RANK_TIME_FRAMES) == 0) return "a clear time of 0";
    if (strnlen(e.name, 4) == 4) return "initials without their NUL";
    return nullptr;
}

const char* regRankRowFault(const RANK_ENTRY row[RANK_PLACES]) {
    for (int k = 0; k < RANK_PLACES; ++k) {
        if (const char* why = regRankPlaceFault(row[k])) return why;
        if (k > 0 && regRankOutOfOrder(row[k - 1], row[k])) return "places out of order";
    }
    return nullptr;
}

namespace {

// A place's default: "QUE" 36000, "LTC" 72000, "MEV" 108000 by its row.
RANK_ENTRY defaultPlace(int k) { return defaultRanking().entry[0][k]; }

// Puts a fighter's places in order, best first, keeping equal ones as they
// stand; true when anything moved.
bool sortRow(RANK_ENTRY row[RANK_PLACES]) {
    bool moved = false;
    for (int k = 1; k < RANK_PLACES; ++k) {
        for (int j = k; j > 0; --j) {
            if (!regRankOutOfOrder(row[j - 1], row[j])) break;
            std::swap(row[j], row[j - 1]);
            moved = true;
        }
    }
    return moved;
}

}  // namespace

RANK_REPAIR regDecodeRanking(const uint8_t* in, size_t size, RANK_DATA* data) {
    RANK_REPAIR out;
    uint8_t image[RANK_DATA_SIZE];
    regEncodeRanking(*data, image);
    if (size > RANK_DATA_SIZE) size = RANK_DATA_SIZE;
    if (size) std::memcpy(image, in, size);
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        RANK_ENTRY* row = data->entry[f];
        for (int k = 0; k < RANK_PLACES; ++k) {
            const uint8_t* p = image + 24 * f + 8 * k;
            RANK_ENTRY& e = row[k];
            const uint64_t bit = uint64_t(1) << (RANK_PLACES * f + k);
            std::memcpy(e.name, p, 4);
            uint32_t t = 0;
            for (int i = 0; i < 4; ++i) t |= static_cast<uint32_t>(p[4 + i]) << (8 * i);
            e.time = t;
            // A time no clear time beats would keep name entry shut for ever.
            if ((e.time & RANK_TIME_FRAMES) == 0) {
                out.replaced |= bit;
                e = defaultPlace(k);
            }
            if (strnlen(e.name, 4) == 4) out.terminated |= bit;
            for (size_t i = std::min<size_t>(strnlen(e.name, 4), 3); i < 4; ++i) e.name[i] = '\0';
        }
        // Name entry gives a new time the first place it beats and moves the
        // ones below down: on places out of order that would drop a better time
        // and keep a worse one, so they are put in order first.
        if (sortRow(row)) out.sorted |= 1u << f;
    }
    return out;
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

namespace {

// "f/k, f/k" for the places of `places` (bit 3 f + k), fighter and place
// counted as the screens count them (place 1 the best).
std::string rankPlaces(uint64_t places) {
    std::string out;
    for (int f = 0; f < RANK_FIGHTERS; ++f)
        for (int k = 0; k < RANK_PLACES; ++k)
            if (places & (uint64_t(1) << (RANK_PLACES * f + k)))
                out += (out.empty() ? "" : ", ") + std::to_string(f) + "/" + std::to_string(k + 1);
    return out;
}

// Says once what the load of the ranking mended, each place with its own reason.
void reportRepair(const RANK_REPAIR& r, uint32_t size) {
    if (size < RANK_DATA_SIZE) {
        plat::storeReport("Ranking: \"%s\" is %u of %d bytes; the places it does not reach keep the defaults",
                          kRankingValue, size, RANK_DATA_SIZE);
    }
    if (r.replaced) {
        plat::storeReport("Ranking: fighter/place %s: a clear time of 0, which no clear time beats; each takes "
                          "its default place, and every other place is kept",
                          rankPlaces(r.replaced).c_str());
    }
    if (r.terminated) {
        plat::storeReport("Ranking: fighter/place %s: initials without their NUL; each keeps its first three "
                          "characters, which end there",
                          rankPlaces(r.terminated).c_str());
    }
    if (r.sorted) {
        std::string fighters;
        for (int f = 0; f < RANK_FIGHTERS; ++f)
            if (r.sorted & (1u << f)) fighters += (fighters.empty() ? "" : ", ") + std::to_string(f);
        plat::storeReport("Ranking: the places of fighter %s are out of order; they are put in order, best first, "
                          "so that name entry places a new time right",
                          fighters.c_str());
    }
}

}  // namespace

int regLoadRanking() {
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_RANKING, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        regReportMissing(REG_KEY_RANKING);
        return regNewRanking() == 0 ? 0 : -1;
    }
    // The stored bytes are laid over the default table (a short value fills only
    // its first bytes), each place kept but those regDecodeRanking mends. A
    // value of another type, or longer than the table, gives the whole default
    // table. Nothing is written here: the stored value stays for the next name
    // entry to replace.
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
        reportRepair(regDecodeRanking(image, size, &rankData), size);
    }
    return 0;
}

// ---- two programs on one store ----------------------------------------------------------------

namespace {

RANK_DATA decodedRanking(const std::string& value) {
    RANK_DATA d = defaultRanking();
    regDecodeRanking(reinterpret_cast<const uint8_t*>(value.data()), value.size(), &d);
    return d;
}

bool holds(const RANK_ENTRY row[RANK_PLACES], const RANK_ENTRY& e) {
    for (int k = 0; k < RANK_PLACES; ++k)
        if (row[k].time == e.time && std::memcmp(row[k].name, e.name, 4) == 0) return true;
    return false;
}

// The places this program entered since it last read the ranking (those of
// `ours` that `base` lacks) are placed into the ranking another program wrote
// meanwhile, each as name entry places a time; the other's places stay.
std::string mergeRanking(const std::string* base, const std::string& ours, const std::string& theirs) {
    const RANK_DATA b = base ? decodedRanking(*base) : defaultRanking();
    const RANK_DATA o = decodedRanking(ours);
    RANK_DATA t = decodedRanking(theirs);
    for (int f = 0; f < RANK_FIGHTERS; ++f) {
        RANK_ENTRY* row = t.entry[f];
        for (const RANK_ENTRY& e : o.entry[f]) {
            if (holds(b.entry[f], e) || holds(row, e)) continue;
            int place = 0;
            while (place < RANK_PLACES && !regRankBeats(e.time, row[place].time)) ++place;
            if (place == RANK_PLACES) continue;
            for (int k = RANK_PLACES - 1; k > place; --k) row[k] = row[k - 1];
            row[place] = e;
        }
    }
    std::string out(RANK_DATA_SIZE, '\0');
    regEncodeRanking(t, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

// A place of the stored ranking line that holds damage: the default place
// (the store keeps every other place as it reads).
std::string mendRankingPlace(size_t index, std::string* record) {
    constexpr size_t kPlaces = RANK_FIGHTERS * RANK_PLACES;
    if (index >= kPlaces) {
        record->assign(sizeof(RANK_ENTRY), '\0');
        return "the bytes past the table";
    }
    uint8_t image[RANK_DATA_SIZE];
    regEncodeRanking(defaultRanking(), image);
    record->assign(reinterpret_cast<const char*>(image) + index * sizeof(RANK_ENTRY), sizeof(RANK_ENTRY));
    return "fighter/place " + rankPlaces(uint64_t(1) << index);
}

// An unlock either program made stays made.
std::string mergeFlag(const std::string*, const std::string& ours, const std::string& theirs) {
    std::string out = ours;
    for (size_t i = 0; i < out.size() && i < theirs.size(); ++i) out[i] = static_cast<char>(out[i] | theirs[i]);
    return out;
}

// The store's rules for these groups: how two copies' saves merge, and which
// values belong to one group alone (read under a damaged section line, they
// go there).
[[maybe_unused]] const bool kStoreRulesSet = [] {
    plat::storeSetMergeRule(REG_KEY_RANKING, kRankingValue, mergeRanking);
    plat::storeSetRecords(REG_KEY_RANKING, kRankingValue, sizeof(RANK_ENTRY), mendRankingPlace);
    for (const SETTING_ROW& row : kSpFlagRows) plat::storeSetMergeRule(REG_KEY_SPFLAGS, row.name, mergeFlag);
    for (const SETTING_GROUP& group : kSettingGroups)
        for (int i = 0; i < group.count; ++i) plat::storeSetValueHome(group.key, group.rows[i].name);
    for (const char* name : {kSpflagValue, kMutekiValue}) plat::storeSetValueHome(REG_KEY_SETTING, name);
    plat::storeSetValueHome(REG_KEY_RANKING, kRankingValue);
    plat::storeSetValueHome(REG_KEY_PRODUCT, kDestDirValue);
    return true;
}();

}  // namespace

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
    int32_t keepSetting[SETTING_COUNT];
    std::memcpy(keepSetting, GameSetting, sizeof keepSetting);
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
    plat::storeSetDword(key, kSpflagValue, 1);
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
