// The settings folder's lock: the readers and writers of one folder, of every
// user, take turns on the folder's own lock and on settings.lock, waiting
// about a second at most; a lock file in the runtime folder serves where
// settings.lock cannot.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/instance.h"
#include "platform/plat.h"
#include "platform/store_detail.h"

namespace plat::store_detail {

namespace {

// Says a text of the lock or of a waiting write once while the store uses its folder.
void sayOnce(const std::string& text) {
    if (st().lockSaid.insert(text).second) debugf("settings store: %s\n", text.c_str());
}

// The lock in the runtime folder that serves a folder whose settings.lock
// cannot: named after the folder, so every copy on it finds the same one.
std::string runtimeLockFor(const std::string& dir) {
    std::string key = dir;
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
        key = real;
        std::free(real);
    }
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ull;
    char name[64];
    std::snprintf(name, sizeof name, "%s-settings-%016llx", kAppFolder, static_cast<unsigned long long>(h));
    return runtimeLockFile(name);
}

}  // namespace

FolderLock::FolderLock(StoreFiles& fs, const std::string& dir, int waitMs) : fs_(fs) {
    State& s = st();
    if (waitMs < 0) waitMs = s.lockBusy ? kLockRetryMs : kLockWaitMs;
    const int folderErr = fs_.lockFolder(dir, waitMs, &folder_);
    if (folderErr == ENOENT || folderErr == ENOTDIR) return;  // no folder yet
    if (folderErr == EWOULDBLOCK) {
        folder_ = -1;
        busy(dir, waitMs);
        return;
    }
    folderHeld_ = folderErr == 0;
    if (!folderHeld_) folder_ = -1;
    // Without the folder's own lock, other users' copies are kept out only by
    // a lock they can take too: said once where there is none.
    auto unshared = [&](const std::string& why) {
        unshared_ = true;
        sayOnce(dir + " cannot be locked (" + describe(folderErr) + ")" + why +
                ", so the copies of the game of other users on it are not kept out; a save waits while another "
                "copy's write is under way");
    };
    std::string path = dir + "/" + kLockName;
    int err = fs_.lock(path, waitMs, &handle_);
    // Without settings.lock (the folder went meanwhile, or no lock file serves),
    // the folder's own lock is what is held, if anything.
    auto folderAlone = [&] {
        hold_ = folderHeld_ ? Held : None;
        if (folderHeld_) s.lockBusy = false;
        path_ = dir;
    };
    if (err == ENOENT || err == ENOTDIR) {
        if (!folderHeld_) unshared("");
        folderAlone();
        return;
    }
    bool ownFile = true;  // settings.lock itself, not the runtime folder's lock
    if (err != 0 && err != EWOULDBLOCK) {
        const std::string other = runtimeLockFor(dir);
        sayOnce(path + " cannot serve as the lock of the settings folder (" + describe(err) + "); " + other +
                " serves instead");
        path = other;
        ownFile = false;
        err = fs_.lock(path, waitMs, &handle_);
        if (err != 0 && err != EWOULDBLOCK) {
            if (!folderHeld_) {
                sayOnce(other + " cannot serve either (" + describe(err) +
                        "); the settings are read and written without a lock");
                unshared("");
            }
            folderAlone();
            return;
        }
    }
    if (err == EWOULDBLOCK) {
        handle_ = -1;
        if (folderHeld_ && folder_ >= 0) fs_.unlock(folder_);
        folderHeld_ = false;
        busy(path, waitMs);
        return;
    }
    fileHeld_ = true;
    path_ = path;
    hold_ = Held;
    s.lockBusy = false;
    if (!folderHeld_) {
        if (!ownFile) {
            unshared(" and the lock that serves instead is this user's own");
        } else if (!fs_.lockShared(handle_)) {
            unshared(" and only its owner may open " + path);
        }
    }
}

FolderLock::~FolderLock() {
    if (fileHeld_) fs_.unlock(handle_);
    if (folderHeld_ && folder_ >= 0) fs_.unlock(folder_);
}

// Another copy holds `path` and has not let it go within `waitMs`: said once
// until the lock is had again.
void FolderLock::busy(const std::string& path, int waitMs) {
    State& s = st();
    path_ = path;
    hold_ = Busy;
    s.lockBusy = true;
    if (!s.busySaid) {
        const std::string held = waitMs > 0 ? "kept " + path + " through a wait of " + std::to_string(waitMs) + " ms"
                                            : "holds " + path;
        debugf("settings store: another copy of the game %s; going on without waiting for it\n", held.c_str());
    }
    s.busySaid = true;
}

}  // namespace plat::store_detail
