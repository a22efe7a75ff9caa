// The key and button assignment: stick, buttons and start word of each player.
#include <cstring>

#include "platform/plat.h"
#include "runtime/reg.h"

namespace {

constexpr const char* kInputWordNames[INPUT_WORD_COUNT] = {"Stick1", "Stick2", "Button1", "Button2", "Start1", "Start2"};
// Up, left, down, right on the arrow keys; Z guard, X weak, C strong; S start.
constexpr uint32_t kInputWordDefaults[INPUT_WORD_COUNT] = {0xC8CBD0CD, 0xC8CBD0CD, 0x012C2D2E,
                                                  0x012C2D2E, 0x0001001F, 0x0001001F};

// Read under a damaged section line, these values go to the input group.
[[maybe_unused]] const bool kInputHomesSet = [] {
    for (const char* value : kInputWordNames) plat::storeSetValueHome(REG_KEY_INPUTDEVICE, value);
    return true;
}();

int writeWords(const plat::StoreKey& key, const uint32_t* words) {
    for (int i = 0; i < INPUT_WORD_COUNT; ++i) {
        if (plat::storeSetDword(key, kInputWordNames[i], words[i]) != plat::STORE_OK) return 4;
    }
    return 0;
}

}  // namespace

void regDefaultInputDevice(uint32_t words[INPUT_WORD_COUNT]) {
    if (words) std::memcpy(words, kInputWordDefaults, sizeof kInputWordDefaults);
}

int regNewInputDevice(uint32_t words[INPUT_WORD_COUNT]) {
    if (!words) return 1;
    regDefaultInputDevice(words);
    RegBatch batch;
    plat::StoreKey key;
    int rc = regRecreateKey(REG_KEY_INPUTDEVICE, &key);
    if (rc != 0) return rc;
    rc = writeWords(key, words);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : 1;
}

int regLoadInputDevice(uint32_t words[INPUT_WORD_COUNT]) {
    if (!words) return 1;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_INPUTDEVICE, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        regReportMissing(REG_KEY_INPUTDEVICE);
        return regNewInputDevice(words) == 0 ? 0 : 1;
    }
    // Every word is usable as it stands: key codes are bytes and button numbers are
    // checked against the joystick when the assignment is applied. A word that is
    // missing or not a dword takes its default (left as it was, it could be
    // unset, or a 0 that hands the keys to a joystick there may not be).
    // Nothing is written.
    for (int i = 0; i < INPUT_WORD_COUNT; ++i) {
        if (regReadDword(key, kInputWordNames[i], &words[i])) continue;
        const bool there =
            plat::storeQueryValue(key, kInputWordNames[i], nullptr, nullptr, nullptr) != plat::STORE_NOT_FOUND;
        words[i] = kInputWordDefaults[i];
        plat::storeReport("InputDevice: \"%s\" %s; its default 0x%08X is used", kInputWordNames[i],
                          there ? "is not a dword" : "is missing", kInputWordDefaults[i]);
    }
    plat::storeCloseKey(&key);
    return 0;
}

int regSaveInputDevice(uint32_t words[INPUT_WORD_COUNT]) {
    if (!words) return 1;
    RegBatch batch;
    plat::StoreKey key;
    if (plat::storeOpenKey(REG_KEY_INPUTDEVICE, &key) != plat::STORE_OK) {
        plat::storeCloseKey(&key);
        uint32_t keep[INPUT_WORD_COUNT];
        std::memcpy(keep, words, sizeof keep);
        int rc = regNewInputDevice(words);
        std::memcpy(words, keep, sizeof keep);
        if (rc != 0) return 1;
        if (plat::storeOpenKey(REG_KEY_INPUTDEVICE, &key) != plat::STORE_OK) return 2;
    }
    int rc = writeWords(key, words);
    plat::storeCloseKey(&key);
    if (rc != 0) return rc;
    return batch.commit() == plat::STORE_OK ? 0 : 4;
}
