// The settings file written: the merged tree to a temporary file of this
// writer's own, put in the place of the file (the end of its links) under the
// folder's lock, merged again over a save another copy made meanwhile; a
// write waiting for the lock, made later or at the exit.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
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

// Another copy's save came out of the file's place into `swapped`: it goes
// back in. What comes out then is this write's own file (`text`), which goes;
// or the save of a third copy made meanwhile, which stays under this name for
// the next start of the game to merge (said). False when the save cannot be
// put back: it stays where it is, for the next start to merge (said).
bool putBack(const std::string& path, const std::string& swapped, const std::string& text) {
    StoreFiles& fs = files();
    bool back = false;
    if (int err = fs.swap(swapped, path, &back)) {
        debugf("settings store: cannot put back in %s the save another copy of the game made there while this "
               "one saved (%s); this copy's settings are saved, that save stays in %s, and the next start of "
               "the game merges it\n",
               path.c_str(), describe(err).c_str(), swapped.c_str());
        return false;
    }
    if (!back) return true;  // the place was free: the save went in, nothing came out
    std::string held;
    const int err = fs.read(swapped, kMaxFileBytes, &held);
    if (err == 0 && held == text) {
        fs.remove(swapped);
    } else if (err == 0) {
        debugf("settings store: as this copy of the game put another's save back in %s, the save of a third "
               "came out; it stays in %s, and the next start of the game merges it\n",
               path.c_str(), swapped.c_str());
    } else {
        debugf("settings store: what came out of %s as this copy put back the save of another cannot be read "
               "(%s); it stays in %s\n",
               path.c_str(), describe(err).c_str(), swapped.c_str());
    }
    return true;
}

}  // namespace

uint64_t textHash(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// <file>.tmp-<pid>-<n>-<hash of its text>-<hash of the text it replaces>
std::string swapName(const std::string& path, const std::string& text, const std::string& replaces) {
    char tail[64];
    std::snprintf(tail, sizeof tail, "-%u-%016llx-%016llx", ++st().swapSeq,
                  static_cast<unsigned long long>(textHash(text)), static_cast<unsigned long long>(textHash(replaces)));
    return path + kTempSuffix + std::to_string(::getpid()) + tail;
}

bool readTempName(const std::string& name, const std::string& prefix, TempName* out) {
    *out = TempName{};
    auto digits = [](const std::string& t, const char* set) {
        return !t.empty() && t.find_first_not_of(set) == std::string::npos;
    };
    const std::string lead = prefix + kTempSuffix;
    if (name.compare(0, lead.size(), lead) != 0) return false;
    const std::string rest = name.substr(lead.size());
    const size_t dash = rest.find('-');
    const std::string pid = rest.substr(0, dash);
    if (pid.size() > 9 || !digits(pid, "0123456789")) return false;
    out->pid = std::strtol(pid.c_str(), nullptr, 10);
    if (dash == std::string::npos) return out->pid > 0;
    // -<n>-<16 hex digits>-<16 hex digits>
    const std::string tail = rest.substr(dash + 1);
    const size_t cut = tail.find('-');
    constexpr const char* kHex = "0123456789abcdef";
    if (cut == std::string::npos || cut > 9 || !digits(tail.substr(0, cut), "0123456789")) return false;
    const std::string hashes = tail.substr(cut + 1);
    if (hashes.size() != 33 || hashes[16] != '-' || !digits(hashes.substr(0, 16), kHex) ||
        !digits(hashes.substr(17), kHex))
        return false;
    out->swap = true;
    out->mine = std::strtoull(hashes.substr(0, 16).c_str(), nullptr, 16);
    out->replaces = std::strtoull(hashes.substr(17).c_str(), nullptr, 16);
    return out->pid > 0;
}

// Writes what this copy changed since it last read or wrote the file (`base`
// to `tree`) over the file as `found` shows it (`theirs`, its tree), as one
// atomic replacement with the permissions of the file it replaces; the caller
// holds the folder's lock. Another copy that shares no lock with this one
// (another user's, where no lock serves them both) may save in between, and
// so may any copy while this one is stopped: the new file is swapped into
// place and the one that comes out read back. When that is not the file this
// write was merged over, it is another copy's save: it is put back in place
// first, and this write merges again over the file as it then stands. Each
// round writes a file of its own under a name that says what it holds and what
// it replaces, so no save of another copy is ever under a name that a start
// would remove (a start merges it). Where the file system cannot swap, the
// file is read again just before the rename.
bool writeLocked(const Tree& base, const Tree& tree, Stored found, Tree theirs) {
    StoreFiles& fs = files();
    const std::string path = fs.resolve(filePath());
    const std::string tmp = path + kTempSuffix + std::to_string(::getpid());
    for (int round = 0;; ++round) {
        if (found.err == 0 && found.damaged) keepAside(path, found.text);
        const std::string text = serialize(merge(base, tree, theirs));
        if (int err = fs.writeFile(tmp, text)) {
            fs.remove(tmp);
            reportWriteError("write", tmp, err);
            return false;
        }
        ++st().writeCount;
        if (int err = fs.keepPermissions(path, tmp))
            reportOnce("cannot give the new file the permissions of the one it replaces (" + describe(err) +
                       "); it is left readable by its owner alone");
        if (injected(StoreOp::InterruptWrite)) return false;  // the temp file stays, as after a crash
        // The file goes into place under a name that says what it holds and
        // what it replaces, so that whatever stands under it when the program
        // ends, a later start knows what it is (store_recovery.cpp).
        const std::string swapped = swapName(path, text, found.text);
        if (int err = fs.rename(tmp, swapped)) {
            fs.remove(tmp);
            reportWriteError("rename", tmp, err);
            return false;
        }
        const bool lastRound = round + 1 >= kMergeRounds;
        bool displaced = false;
        int err = fs.swap(swapped, path, &displaced);
        if (err == ENOSYS) {
            Tree now;
            Stored there = readStored(&now, path);
            if (!sameFile(found, there)) {
                fs.remove(swapped);
                if (there.err != 0 && there.err != ENOENT) {
                    giveWay(path, "its file cannot be read (" + describe(there.err) + ")");
                    return false;
                }
                if (lastRound) {
                    giveWay(path, "the file changed again at every turn");
                    return false;
                }
                found = std::move(there);
                theirs = std::move(now);
                continue;
            }
            err = fs.rename(swapped, path);
        }
        if (err == EEXIST && !lastRound) {  // another copy's file took the free place first
            fs.remove(swapped);
            theirs.clear();
            found = readStored(&theirs, path);
            if (found.err == 0) continue;
        }
        if (err) {
            fs.remove(swapped);
            reportWriteError("replace", path, err);
            return false;
        }
        st().writeErrorReported = false;
        if (!displaced) return true;
        Tree was;
        const Stored out = readStored(&was, swapped);
        if (sameFile(found, out)) {
            fs.remove(swapped);
            return true;
        }
        // Another copy saved after this one read the file: its save came out.
        // Back in place first; then this write merges again over the file.
        if (!putBack(path, swapped, text)) return true;  // this copy's save stays in place
        if (out.err != 0) {
            giveWay(path, "its file cannot be read (" + describe(out.err) + ")");
            return false;
        }
        if (lastRound) {
            giveWay(path, "the file changed again at every turn");
            return false;
        }
        theirs.clear();
        found = readStored(&theirs, path);
        if (found.err == ENOENT) {
            theirs.clear();
        } else if (found.err != 0) {
            giveWay(path, "its file cannot be read (" + describe(found.err) + ")");
            return false;
        }
    }
}

namespace {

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
        // Nothing is written over what cannot be read: it may be another copy's save.
        debugf("settings store: cannot read %s as it stands now (%s); it is left as it is and the settings "
               "changed now are not saved\n",
               filePath().c_str(), describe(stored.err).c_str());
        return Wrote::Failed;
    }
    if (!writeLocked(s.base, tree, std::move(stored), std::move(theirs))) return Wrote::Failed;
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
