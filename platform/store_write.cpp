// The settings file written: the merged tree to a temporary file of this
// writer's own, put in the place of the file (the end of its links) under the
// folder's lock, merged again over a save another copy made meanwhile; a
// write waiting for the lock, made later or at the exit.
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

// Whether `now` is the file a write was merged over (`then`). A file that
// could not be read then cannot be told from another: the write stands.
bool sameFile(const Stored& then, const Stored& now) {
    if (then.err != 0 && then.err != ENOENT) return true;
    return then.err == now.err && then.text == now.text;
}

// A save of another copy, made while this one wrote, that this one cannot
// merge with: it stays, and this copy's changes are not saved.
void giveWay(const std::string& path, const std::string& why) {
    debugf("settings store: another copy of the game saved %s while this one did, and %s; its save is kept and "
           "the settings changed now are not saved\n",
           path.c_str(), why.c_str());
}

// Writes what this copy changed since it last read or wrote the file (the
// store's base, to `tree`) over the file as `found` shows it (`theirs`, its
// tree), as one atomic replacement with the permissions of the file it
// replaces; the caller holds the folder's lock. Another copy that shares no
// lock with this one (another user's, where the folder cannot be locked) may
// save in between, and so may any copy while this one is stopped: the file is
// swapped into place and the one that comes out read back, and when that is
// not the file this write was merged over, it is another copy's save, which
// this write merges again and swaps into place in its turn. Where the file
// system cannot swap, the file is read again just before the rename.
bool writeLocked(const Tree& tree, Stored found, Tree theirs) {
    State& s = st();
    StoreFiles& fs = files();
    const std::string path = fs.resolve(filePath());
    const std::string tmp = path + kTempSuffix + std::to_string(::getpid());
    for (int round = 0;; ++round) {
        if (found.err == 0 && found.damaged) keepAside(path, found.text);
        const std::string text = serialize(merge(s.base, tree, theirs));
        if (int err = fs.writeFile(tmp, text)) {
            fs.remove(tmp);
            reportWriteError("write", tmp, err);
            return false;
        }
        ++s.writeCount;
        if (int err = fs.keepPermissions(path, tmp))
            reportOnce("cannot give the new file the permissions of the one it replaces (" + describe(err) +
                       "); it is left readable by its owner alone");
        if (injected(StoreOp::InterruptWrite)) return false;  // the temp file stays, as after a crash
        const bool lastRound = round + 1 >= kMergeRounds;
        bool displaced = false;
        int err = fs.swap(tmp, path, &displaced);
        if (err == ENOSYS) {
            Tree now;
            Stored there = readStored(&now, path);
            if (!sameFile(found, there)) {
                if (there.err != 0 && there.err != ENOENT) {
                    fs.remove(tmp);
                    giveWay(path, "its file cannot be read (" + describe(there.err) + ")");
                    return false;
                }
                if (lastRound) {
                    fs.remove(tmp);
                    giveWay(path, "the file changed again at every turn");
                    return false;
                }
                found = std::move(there);
                theirs = std::move(now);
                continue;
            }
            err = fs.rename(tmp, path);
        }
        if (err == EEXIST && !lastRound) {  // another copy's file took the free place first
            theirs.clear();
            found = readStored(&theirs, path);
            if (found.err == 0) continue;
        }
        if (err) {
            fs.remove(tmp);
            reportWriteError("replace", path, err);
            return false;
        }
        s.writeErrorReported = false;
        if (!displaced) return true;
        Tree was;
        Stored out = readStored(&was, tmp);
        if (sameFile(found, out)) {
            fs.remove(tmp);
            return true;
        }
        // Another copy saved after this one read the file: its file came out.
        if (out.err != 0 || lastRound) {
            bool back = false;
            if (fs.swap(tmp, path, &back) == 0) fs.remove(tmp);  // theirs back in place, this copy's out
            giveWay(path, out.err != 0 ? "its file cannot be read (" + describe(out.err) + ")"
                                       : std::string("the file changed again at every turn"));
            return false;
        }
        found = Stored{0, 0, text};  // this write's file stands in the place now
        if (out.damaged) keepAside(path, out.text);
        theirs = std::move(was);
    }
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
    Stored stored = readStored(&theirs, filePath());
    if (stored.err == ENOENT) {
        theirs.clear();
    } else if (stored.err != 0) {
        theirs = s.base;  // nothing of another copy can be seen: this copy's view stands
    }
    if (!writeLocked(tree, std::move(stored), std::move(theirs))) return Wrote::Failed;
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
