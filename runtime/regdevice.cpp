// The display device: driver name and window mode.
#include <cstring>
#include <string>
#include <utility>

#include "platform/plat.h"
#include "runtime/reg.h"

const char* const DEFAULT_DEVICE_NAME = "ﾌﾟﾗｲﾏﾘ ﾃﾞｨｽﾌﾟﾚｲ ﾄﾞﾗｲﾊﾞ (display)";

namespace {

constexpr const char* kName = "DDevice";
constexpr const char* kMode = "WindowMode";
constexpr const char* kSize = "WindowSize";

// Read under a damaged section line, these values go to the device group.
[[maybe_unused]] const bool kDeviceHomesSet = [] {
    for (const char* value : {kName, kMode, kSize}) plat::storeSetValueHome(REG_KEY_DEVICE, value);
    return true;
}();

void setDefaults(DEVICE_DATA* dev) {
    std::memset(dev->name, 0, sizeof dev->name);
    std::strncpy(dev->name, DEFAULT_DEVICE_NAME, sizeof dev->name - 1);
    dev->windowMode = 0;
    dev->windowSize = 0;
}

// 0, or 3, 4, 5 for the value that could not be written.
int writeDevice(const plat::StoreKey& key, const DEVICE_DATA* dev) {
    std::string name(dev->name, strnlen(dev->name, sizeof dev->name));
    if (plat::storeSetString(key, kName, name) != plat::STORE_OK) return 3;
    if (plat::storeSetDword(key, kMode, static_cast<uint32_t>(dev->windowMode)) != plat::STORE_OK) return 4;
    if (plat::storeSetDword(key, kSize, static_cast<uint32_t>(dev->windowSize)) != plat::STORE_OK) return 5;
    return 0;
}

}  // namespace

int regNewDevice(DEVICE_DATA* dev) {
    if (!dev) return 1;
    setDefaults(dev);
    RegBatch batch;
    plat::StoreKey key;
    int rc = regRecreateKey(REG_KEY_DEVICE, &key);
    if (rc != 0) return rc;
    rc = writeDevice(key, dev);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : 1;
}

int regLoadDevice(DEVICE_DATA* dev) {
    if (!dev) return 1;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_DEVICE, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        regReportMissing(REG_KEY_DEVICE);
        return regNewDevice(dev) == 0 ? 0 : 1;
    }
    // A value that is missing or does not fit (a name too long for the field,
    // not a string; a mode that is not a dword) leaves the record's field as it
    // was. A name the display set-up cannot use (empty: full screen refuses it;
    // or without its NUL) gives the default name. Nothing is written.
    char name[DEVICE_NAME_SIZE];
    uint32_t size = sizeof name;
    plat::StoreType type = plat::StoreType::None;
    const int nameRc = plat::storeQueryValue(key, kName, &type, name, &size);
    std::string why;
    if (nameRc == plat::STORE_OK && type == plat::StoreType::String && name[0] != '\0') {
        std::memset(dev->name, 0, sizeof dev->name);
        std::memcpy(dev->name, name, size);
    } else if (nameRc == plat::STORE_NOT_FOUND) {
        why = "is missing";
    } else if (nameRc == plat::STORE_MORE_DATA) {
        why = "is longer than " + std::to_string(DEVICE_NAME_SIZE - 1) + " bytes";
    } else {
        why = type == plat::StoreType::String ? "is empty" : "is not a string";
    }
    if (!why.empty()) {
        if (dev->name[0] != '\0' && strnlen(dev->name, sizeof dev->name) < sizeof dev->name) {
            plat::storeReport("Device: \"%s\" %s; the display stays \"%s\"", kName, why.c_str(), dev->name);
        } else {
            plat::storeReport("Device: \"%s\" %s; using the default display", kName, why.c_str());
            std::memset(dev->name, 0, sizeof dev->name);
            std::strncpy(dev->name, DEFAULT_DEVICE_NAME, sizeof dev->name - 1);
        }
    }
    for (auto [value, field] : {std::pair{kMode, &dev->windowMode}, std::pair{kSize, &dev->windowSize}}) {
        if (regReadDword(key, value, field)) continue;
        const bool there = plat::storeQueryValue(key, value, nullptr, nullptr, nullptr) != plat::STORE_NOT_FOUND;
        regKeepField("Device", value, there ? "is not a dword" : "is missing", field, INT32_MIN, INT32_MAX, 0);
    }
    plat::storeCloseKey(&key);
    // Any non-zero mode means a window; it is kept as 1.
    if (dev->windowMode != 0 && dev->windowMode != 1) dev->windowMode = 1;
    regCheckRange("Device", kSize, &dev->windowSize, 0, 1, 0);
    return 0;
}

int regSaveDevice(DEVICE_DATA* dev) {
    if (!dev) return 1;
    RegBatch batch;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_DEVICE, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        DEVICE_DATA keep = *dev;
        int rc = regNewDevice(dev);
        *dev = keep;
        if (rc != 0) return 1;
        if (plat::storeOpenKey(REG_KEY_DEVICE, &key) != plat::STORE_OK) return 2;
    }
    int rc = writeDevice(key, dev);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : 3;
}
