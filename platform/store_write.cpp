// The settings file written: the merged tree to a temporary file of this
// writer's own, renamed over the file (the end of its links) under the
// folder's lock; a write waiting for the lock, made later or at the exit.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/plat.h"
#include "platform/store_detail.h"

namespace plat::store_detail {

namespace {

void reportWriteError(const std::string& what, const std::string& path, int err) {
    State& s = st();
    if (s.writeErrorReported) return;
    s.writeErrorReported = true;
    debugf("settings store: cannot %s %s (%s); settings are kept for this session only\n", what.c_str(),
           path.c_str(), describe(err).c_str());
}

// Writes `tree` over the file (the end of its links) as one atomic
// replacement with the permissions of the file it replaces; the caller holds
// the folder's lock.
bool writeLocked(const Tree& tree) {
    State& s = st();
    StoreFiles& fs = files();
    const std::string path = fs.resolve(filePath());
    const std::string tmp = path + kTempSuffix + std::to_string(::getpid());
    if (int err = fs.writeFile(tmp, serialize(tree))) {
        fs.remove(tmp);
        reportWriteError("write", tmp, err);
        return false;
    }
    ++s.writeCount;
    if (int err = fs.keepPermissions(path, tmp))
        reportOnce("cannot give the new file the permissions of the one it replaces (" + describe(err) +
                   "); it is left readable by its owner alone");
    if (injected(StoreOp::InterruptWrite)) return false;  // the temp file stays, as after a crash
    if (int err = fs.rename(tmp, path)) {
        fs.remove(tmp);
        reportWriteError("replace", path, err);
        return false;
    }
    s.writeErrorReported = false;
    return true;
}

void flushAtExit();

// Without a lock shared with other users, another copy's write under way
// (its temporary file), waited on like the lock: "" once there is none.
std::string otherWrite(int waitMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::milliseconds(waitMs < 0 ? (st().lockBusy ? kLockRetryMs : kLockWaitMs) : waitMs);
    for (;;) {
        std::string other = writeUnderWay();
        if (other.empty() || Clock::now() >= until) return other;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

// Reads the file again and writes this program's changes over it (merge). The
// tree in memory stays this program's own view, which becomes the new base: what
// another program wrote is in the file, and the records this program keeps in
// memory were never loaded from it, so a later save of theirs must not count the
// other's values as changes of its own. While another program holds the lock
// the write waits (Pending) for a later call; `waitMs` as FolderLock's.
Wrote writeTree(const Tree& tree, int waitMs) {
    State& s = st();
    const std::string dir = configDir();
    if (injected(StoreOp::Write)) return Wrote::Failed;
    if (s.keepFile) return Wrote::Failed;  // reported when it was found unreadable
    StoreFiles& fs = files();
    if (int err = fs.makeDirs(dir)) {
        reportWriteError("create the folder", dir, err);
        return Wrote::Failed;
    }
    FolderLock lock(fs, dir, waitMs);
    std::string waitFor;
    if (lock.hold() == FolderLock::Busy) {
        waitFor = lock.path() + " is free";
    } else if (!lock.shared()) {
        if (const std::string other = otherWrite(waitMs); !other.empty())
            waitFor = "the write under way in " + other + " is done";
    }
    if (!waitFor.empty()) {
        if (!s.pending)
            debugf("settings store: the settings changed now are saved to %s once %s\n", filePath().c_str(),
                   waitFor.c_str());
        s.pending = true;
        if (!s.exitHookSet) {
            s.exitHookSet = true;
            std::atexit(flushAtExit);
        }
        return Wrote::Pending;
    }
    Tree theirs;
    const Stored stored = readStored(&theirs);
    if (stored.err == ENOENT) {
        theirs.clear();
    } else if (stored.err != 0) {
        theirs = s.base;  // nothing of another copy can be seen: this copy's view stands
    } else if (stored.damaged) {
        keepAside(fs.resolve(filePath()), stored.text);
    }
    if (!writeLocked(merge(s.base, tree, theirs))) return Wrote::Failed;
    s.base = tree;
    if (s.pending) {
        s.pending = false;
        s.busySaid = false;  // a later wait is said again
        debugf("settings store: the lock is free again; the settings waiting for it are saved to %s\n",
               filePath().c_str());
    }
    return Wrote::Done;
}

// The write waiting for the lock, made now if the lock is free (no wait).
void retryPending() {
    State& s = st();
    if (!s.pending || !s.batch.empty()) return;
    if (writeTree(s.tree, 0) == Wrote::Failed) s.pending = false;  // said by the write
}

namespace {

// At the end of the program: a write still waiting gets one more wait.
void flushAtExit() {
    std::lock_guard<std::mutex> lock(st().m);
    State& s = st();
    if (!s.pending || !s.loaded) return;
    if (writeTree(s.tree, kLockWaitMs) == Wrote::Pending) {
        debugf("settings store: another copy of the game still holds the lock; the settings changed since "
               "cannot be saved to %s\n",
               filePath().c_str());
    }
    s.pending = false;
}

}  // namespace

}  // namespace plat::store_detail
