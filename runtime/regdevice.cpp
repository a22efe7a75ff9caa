// The display device: driver name and window mode.
#include <cstring>
#include <string>

#include "platform/plat.h"
#include "runtime/reg.h"

const char* const DEFAULT_DEVICE_NAME = "ﾌﾟﾗｲﾏﾘ ﾃﾞｨｽﾌﾟﾚｲ ﾄﾞﾗｲﾊﾞ (display)";

namespace {

constexpr const char* kName = "DDevice";
constexpr const char* kMode = "WindowMode";
constexpr const char* kSize = "WindowSize";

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
    // A name the display set-up cannot use (empty, too long for the field, not a
    // string) gives the default name: full screen refuses an empty one, and the
    // stored value stays as it is. A value that is missing takes its default,
    // and the group is made whole again on disk.
    char name[DEVICE_NAME_SIZE];
    uint32_t size = sizeof name;
    plat::StoreType type = plat::StoreType::None;
    const int nameRc = plat::storeQueryValue(key, kName, &type, name, &size);
    bool whole = nameRc != plat::STORE_NOT_FOUND;
    std::memset(dev->name, 0, sizeof dev->name);
    if (nameRc == plat::STORE_OK && type == plat::StoreType::String && name[0] != '\0') {
        std::memcpy(dev->name, name, size);
    } else {
        std::strncpy(dev->name, DEFAULT_DEVICE_NAME, sizeof dev->name - 1);
        if (nameRc == plat::STORE_MORE_DATA) {
            plat::storeReport("Device: \"%s\" is longer than %d bytes; using the default display", kName,
                              DEVICE_NAME_SIZE - 1);
        } else if (nameRc != plat::STORE_NOT_FOUND) {
            plat::storeReport("Device: \"%s\" is %s; using the default display", kName,
                              type == plat::StoreType::String ? "empty" : "not a string");
        }
    }
    if (!regReadDword(key, kMode, &dev->windowMode)) {
        dev->windowMode = 0;
        whole = false;
    }
    if (!regReadDword(key, kSize, &dev->windowSize)) {
        dev->windowSize = 0;
        whole = false;
    }
    dev->name[sizeof dev->name - 1] = '\0';
    if (!whole) {
        plat::storeReport("Device: the section lacks values; the defaults fill them");
        RegBatch batch;
        if (writeDevice(key, dev) == 0) batch.commit();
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
