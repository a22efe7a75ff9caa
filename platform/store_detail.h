// The settings store's own wiring, shared by its files and nothing else: the
// tree in memory and the store's state, and what each file offers the others.
//   store.cpp           the calls of store.h, the tree's keys, where the file is
//   store_format.cpp    the file's text: writing it and reading it line by line
//   store_merge.cpp     a write laid over what another copy wrote meanwhile
//   store_lock.cpp      the folder's lock and its fallback
//   store_write.cpp     the atomic write, and a write waiting for the lock
//   store_recovery.cpp  reading the file, damaged files and what writes cut short left
//   store_disk.cpp      the real disk (StoreFiles)
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/store.h"

namespace plat::store_detail {

inline constexpr const char* kFileName = "settings.ini";
// Each writer's temporary files: the store's name, this suffix and the process
// id (the file being written), and after them what the file holds and what it
// replaces as it goes into the file's place (swapName).
inline constexpr const char* kTempSuffix = ".tmp-";
// The file that serialises the writers of one folder (flock).
inline constexpr const char* kLockName = "settings.lock";
inline constexpr const char* kAppFolder = "kirelan-surge-3030";
// A real store is a few kilobytes; anything past this is not ours.
inline constexpr size_t kMaxFileBytes = 1u << 20;
// How long a call waits for another program's lock: the first time, and once
// a wait has run out (until the lock is had again).
inline constexpr int kLockWaitMs = 1000;
inline constexpr int kLockRetryMs = 50;
// How many times a write merges again over another copy's save made while it
// wrote before it gives way to them (each needs a whole save of another copy
// within the moment between this one's read and its rename).
inline constexpr int kMergeRounds = 4;
// The copies of damaged files kept beside the file: the newest few.
inline constexpr size_t kAsideKept = 3;

struct Value {
    std::string name;
    StoreType type = StoreType::None;
    std::string data;  // raw bytes; strings without their NUL
};

struct Key {
    std::string path;  // as created
    std::vector<Value> values;
};

// Keys by folded path, so sections come out sorted and lookups ignore case.
using Tree = std::map<std::string, Key>;

enum { kOpCount = 6 };

// A value that is a table of records (storeSetRecords).
struct RecordRule {
    size_t bytes = 0;
    StoreRecordMend mend = nullptr;
};
// The name a rule of key `path` (folded) and value `name` is found by.
std::string ruleName(const std::string& foldedPath, const std::string& name);

struct State {
    std::mutex m;
    bool loaded = false;
    Tree tree;
    std::string dirOverride;
    bool failArmed[kOpCount] = {};
    int failSkip[kOpCount] = {};
    bool writeErrorReported = false;
    // The file is there but cannot be read: it is not overwritten this session.
    bool keepFile = false;
    // The tree as each open batch found it (outermost first), and the changes
    // counted when the outermost one began (a batch without changes writes nothing).
    std::vector<Tree> batch;
    unsigned long changes = 0;
    unsigned long changesAtBatch = 0;
    StoreFiles* files = nullptr;  // null: the real disk
    unsigned writeCount = 0;
    // The tree was read from a file that was there (not a first start, not a
    // file moved aside or left alone).
    bool fileRead = false;
    // What storeReport printed since the file was read: each text once.
    std::set<std::string> reported;
    // The tree as this copy last read or wrote the file: what it changed since
    // is what its next write lays over the file as it then stands.
    Tree base;
    // Merge rules by folded key path and value name.
    std::map<std::string, StoreMergeRule> rules;
    // The values that are tables of records, by folded key path and value name.
    std::map<std::string, RecordRule> records;
    // The key each registered value name belongs to, by folded name ("": to
    // more than one).
    std::map<std::string, std::string> homes;
    // A write of the tree waits for the folder's lock; the last wait for it ran
    // out (later calls wait less until it is had again).
    bool pending = false;
    bool lockBusy = false;
    bool exitHookSet = false;
    // What was said of the lock: each text once while the store uses one
    // folder, but that another copy holds it, once each time it is found so.
    std::set<std::string> lockSaid;
    bool busySaid = false;
    // The files this program has put into the file's place (a fresh name each).
    unsigned swapSeq = 0;
};

// ---- store.cpp ------------------------------------------------------------------------
State& st();
// Whether the call of kind `op` fails now (storeFailNext).
bool injected(StoreOp op);
std::string fold(const std::string& s);
bool sameName(const std::string& a, const std::string& b);
// "a\\b\\\\c\\" -> "a\b\c": empty components are dropped.
std::string normalizePath(const char* path);
bool hasDescendants(const Tree& tree, const std::string& folded);
// Adds a key and every missing parent.
void addKey(Tree& tree, const std::string& path);
std::string configDir();
std::string filePath();
// The file layer in use.
StoreFiles& files();
std::string describe(int err);

// ---- store_format.cpp -----------------------------------------------------------------
std::string serialize(const Tree& tree);
void putValue(Key& key, Value v);
// What parsing a whole file noticed: "line N: text".
using Notes = std::vector<std::string>;
// Reads a whole file into *tree; returns the number of lines whose content a
// rewrite of the file would lose or change.
int parse(const std::string& text, Tree* tree, Notes* notes);

// ---- store_merge.cpp ------------------------------------------------------------------
const Value* findValue(const Key& key, const std::string& name);
Tree merge(const Tree& base, const Tree& ours, const Tree& theirs);
// A save found outside the file's place laid over the file where that takes
// nothing from it; the values it holds otherwise are named in *notTaken.
Tree mergeFound(const Tree& file, const Tree& found, std::vector<std::string>* notTaken);

// ---- store_lock.cpp -------------------------------------------------------------------
// The folder's readers and writers one at a time: held while the file is read,
// merged and written, never longer. The lock is the folder's own, which the
// copies of every user who may read the folder share, and then settings.lock
// (all that earlier versions take). Each waits for another program up to
// kLockWaitMs (kLockRetryMs once a wait has run out, `waitMs` when given),
// then gives up: Busy. A settings.lock that cannot be a lock gives way to one
// in the runtime folder. A folder that is not there (nothing to read yet, and a
// write makes it first) or no lock anywhere: None, and the store goes on without.
class FolderLock {
public:
    enum Hold { Held, Busy, None };

    FolderLock(StoreFiles& fs, const std::string& dir, int waitMs = -1);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Hold hold() const { return hold_; }
    // What another copy holds (Busy), or the lock held.
    const std::string& path() const { return path_; }
    // False where neither the folder's own lock nor a settings.lock other
    // users may open could be had: the copies of other users are not kept out.
    bool shared() const { return !unshared_; }

private:
    StoreFiles& fs_;
    int handle_ = -1;  // settings.lock or the runtime folder's, while held
    int folder_ = -1;  // the folder's own
    bool folderHeld_ = false, fileHeld_ = false, unshared_ = false;
    Hold hold_ = None;
    std::string path_;

    void busy(const std::string& path, int waitMs);
};

// ---- store_write.cpp ------------------------------------------------------------------
enum class Wrote { Done, Pending, Failed };
uint64_t textHash(const std::string& text);
// What the name of a writer's temporary file says (readTempName): the writer's
// process; for a file that went into the file's place (`swap`), the hash of the
// text the writer put in it and of the text it was to replace.
struct TempName {
    long pid = 0;
    bool swap = false;
    uint64_t mine = 0, replaces = 0;
};
// The name beside `path` under which a file holding `text` goes into the
// place of one holding `replaces`.
std::string swapName(const std::string& path, const std::string& text, const std::string& replaces);
// Reads the name of a temporary file of the store `prefix` (a file name);
// false for any other name.
bool readTempName(const std::string& name, const std::string& prefix, TempName* out);
struct Stored;
// Writes this program's changes (`base` to `tree`) over the file as `found`
// shows it (`theirs`, its tree); the caller holds the folder's lock.
bool writeLocked(const Tree& base, const Tree& tree, Stored found, Tree theirs);
// Reads the file again and writes this program's changes over it (merge);
// Pending while another program holds the lock. `waitMs` as FolderLock's.
Wrote writeTree(const Tree& tree, int waitMs = -1);
// The write waiting for the lock, made now if the lock is free (no wait).
void retryPending();

// ---- store_recovery.cpp ---------------------------------------------------------------
// Prints "<file>: text" once while the tree read from the file lives.
void reportOnce(const std::string& text);
// What a read of the file found.
struct Stored {
    int err = 0;       // ENOENT when there is none; another errno when it cannot be read (said by the caller)
    int damaged = 0;   // lines a rewrite loses or changes (each said once)
    std::string text;  // the file as it stands, when read
};
// The file as it stands on disk (or `path`, which held it). What is damaged
// in it is said once.
Stored readStored(Tree* tree, const std::string& path);
// The damaged file a write is about to replace, kept beside it.
void keepAside(const std::string& path, const std::string& text);
// The temporary file of another program's write under way beside the file
// (the end of its links), or "".
std::string writeUnderWay();
// Reads the file into the tree (the store's first use, or after a reload).
void loadTree();

}  // namespace plat::store_detail
