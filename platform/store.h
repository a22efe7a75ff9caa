// The persistent settings store: a tree of keys with named values, kept for the
// current user. Keys are paths of names joined by backslashes
// ("Software\QUELT\KS3030\Setting"); key and value names compare without regard
// to ASCII case and keep the case they were created with.
//
// The whole tree lives in memory and is written through to one UTF-8 text file on
// every change (the game writes rarely). The file is
//     <dir>/settings.ini
// where <dir> is, in order of precedence: the folder given to storeSetDirectory,
// $KS_CONFIG_DIR, $XDG_CONFIG_HOME/kirelan-surge-3030, ~/.config/kirelan-surge-3030.
//
// File format (format 1):
//     # comment lines start with '#' or ';'; blank lines are ignored
//     [Software\QUELT\KS3030\Setting]          one section per key (path)
//     "Difficulty" = dword 4                   decimal, or hex with 0x
//     "DDevice" = string "text"                escaped: \\ \" \n \r \t \xHH
//     "ranking" = binary 51554500a08c0000 4c.. hex pairs, written in groups of eight
//                                              bytes (blanks anywhere are allowed)
// Section names escape '%', '[', ']', control bytes and invalid UTF-8 as %HH.
// A key without values is written as an empty section; keys that only hold
// subkeys are implied by their subkeys' sections.
//
// Writes are atomic: the new file is written to a temporary file of this
// writer's own (settings.ini.tmp-<pid>) beside the file, flushed to disk,
// given the permissions of the file it replaces (mode, and owner and group
// where allowed; a new file 0666 less the umask), renamed to a fresh name that
// says what it holds and what it replaces (settings.ini.tmp-<pid>-<n>-<the
// 64-bit FNV-1a hash of its text>-<that of the text it replaces>, in hex), put
// in the old one's place (below), and the folder is synced. A settings.ini
// that is a symbolic link stays one: the temporary file goes beside the
// link's target and takes the target's place. A batch (storeBeginBatch ..
// storeEndBatch) gathers any number of changes into one such write, so a group
// of values, or a whole first store, is on disk either whole or not at all. Temporary files found
// when the file is read are what writes cut short left (the file each was to
// replace is whole): those of programs no longer running are removed, all but
// a save of another copy that such a program had taken out of the file's place
// (under a name of the second kind, holding neither of the texts it names).
// That is merged into the file where it loses nothing of the file's
// (mergeFound, store_detail.h), and kept beside the file as
// settings.ini.kept-<time> where the file holds one of its values otherwise;
// said, naming whose save it is.
//
// Several programs may use one folder, of one user or of several. Their reads
// and writes take turns on an advisory lock of the folder itself (which every
// user who may read the folder can take), and of the file settings.lock in it
// (the lock of earlier versions; made as a settings file is, 0666 less the
// umask, in the folder's group, and taken read-only by a user who may not
// write it; one of this user's that earlier versions made for its owner alone
// is opened up so), held only while the file is read, merged and written.
// Each write reads the file again and lays over it only what this program
// changed since it last read or wrote it: the values it set or removed;
// everything else stays as the file has it. A value that both changed is
// merged by the rule given for it (storeSetMergeRule), otherwise the writer's
// own wins. The tree in memory stays the program's own view: what others
// wrote is read at the next start (storeReload).
// A write never puts back a file older than one another program wrote after
// it was read (one that shares no lock with this program, say, or that saved
// while this program was stopped): the new file is swapped into the file's
// place in one step and what comes out is read back; if it is not the file
// the write was merged over, it is put back in place first, and the write
// merges again over the file as it then stands. Where the file system cannot
// swap two names the file is read again just before the rename instead. A
// file that changes at every turn, or comes out unreadable, is kept in place,
// and the program says that the settings it changed are not saved; so it says
// when the file cannot be read as a write finds it, and leaves it.
// No call waits for the lock much more than a second: when another program
// holds it that long (one stopped while it saved, say), the store says so once
// and goes on. A read then reads the file without it (every write is a rename,
// so the file is always whole); a write waits in memory (storePending) and is
// made by a later call of the store once the lock is free, at the latest when
// the program ends, which says so if it still cannot be made. A settings.lock
// that cannot be a lock (a folder, a named pipe, a file this user cannot
// open) is reported once, and a lock file in the runtime folder named after the
// settings folder serves instead. A folder that cannot be locked, where no
// settings.lock that other users may open serves either, is reported once:
// other users' copies are then not kept out, and a write waits (as for the
// lock) while another running program's temporary file shows its write under
// way.
//
// A file that is not a regular file (a folder, a named pipe, a device) or
// cannot be read is reported and left alone: the store starts empty and
// nothing is written over it for the session. A file larger than any store is
// moved aside as settings.ini.corrupt-<time>. Otherwise reading costs only what
// is damaged, and writes nothing: a line that does not read whole is reported
// once with its number and left out; a binary value damaged part-way keeps its
// bytes before the damage (a shorter value), a table of records every record
// the damage is not in (storeSetRecords); the values under a section line
// that does not read go to the one key their name belongs to where it belongs
// to one (storeSetValueHome), and are left out with it otherwise. A value given
// twice keeps its first (a section given twice adds its values to the first's).
// The first write over a damaged file keeps the file as it was beside it, as
// settings.ini.corrupt-<time> (one copy of each content, the newest few).
// The disk is reached through a file layer (StoreFiles) that tests and fuzzing
// may replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cerrno>
#include <string>
#include <vector>

namespace plat {

// Value types, numbered as the stored values of the original were.
enum class StoreType : uint32_t { None = 0, String = 1, Binary = 3, Dword = 4 };

// Results of the store calls; 0 is success.
enum : int {
    STORE_OK = 0,
    STORE_NOT_FOUND = 1,     // no such key or value
    STORE_MORE_DATA = 2,     // the buffer is too small; *size holds the size needed
    STORE_WRITE_FAILED = 3,  // the file could not be written; nothing was changed
    STORE_INVALID = 4,       // bad argument (null name, closed key, the root key...)
    STORE_FAILED = 5,        // an injected failure (tests)
};
// What StoreFiles::read gives for a path that is not a regular file.
enum : int { STORE_NOT_REGULAR = -2 };

// An open key. Keys are found by path on every call, so a handle whose key has
// been deleted meanwhile simply finds nothing (STORE_NOT_FOUND).
struct StoreKey {
    std::string path;
    bool open = false;
};

// Opens an existing key.
int storeOpenKey(const char* path, StoreKey* key);
// Opens a key, creating it and any missing parents; *created (may be null) tells
// whether it was newly created.
int storeCreateKey(const char* path, StoreKey* key, bool* created);
void storeCloseKey(StoreKey* key);
// Deletes a key with all its subkeys and values. STORE_NOT_FOUND when missing.
int storeDeleteKey(const char* path);

// Reads a value. With data null: reports type and size only. Otherwise *size is
// the buffer's capacity: a value that fits is copied to the start of the buffer
// (the rest of the buffer is left alone) and *size becomes its size; a value that
// does not fit gives STORE_MORE_DATA, leaves the buffer untouched and sets *size
// to the size needed. Strings are reported with a terminating NUL counted in
// their size. type and size may be null when not wanted (size is needed with data).
int storeQueryValue(const StoreKey& key, const char* name, StoreType* type, void* data, uint32_t* size);
// Writes (creates or replaces) a value. Strings are given without their NUL
// (size = byte count; a NUL at the end of the given bytes is dropped).
int storeSetValue(const StoreKey& key, const char* name, StoreType type, const void* data, uint32_t size);
int storeDeleteValue(const StoreKey& key, const char* name);

// Conveniences over the two calls above.
int storeSetDword(const StoreKey& key, const char* name, uint32_t value);
int storeSetString(const StoreKey& key, const char* name, const std::string& value);
int storeSetBinary(const StoreKey& key, const char* name, const void* data, uint32_t size);
// STORE_NOT_FOUND also when the value is not a DWORD.
int storeQueryDword(const StoreKey& key, const char* name, uint32_t* value);

// ---- location --------------------------------------------------------------------
// Uses `dir` for the store from now on (empty: back to the environment's choice).
// The tree in memory is dropped and read again from the new place on next use.
void storeSetDirectory(const std::string& dir);
std::string storeDirectory();
std::string storeFilePath();
// Drops the tree in memory (and a write waiting for the lock); the next call
// reads the file again.
void storeReload();

// ---- what the file held --------------------------------------------------------------
// True when the store was read from a file that was there: false on a first
// start, and when the file was moved aside or could not be read.
bool storeFileRead();
// Reports a fault of what the file holds on the debug output as
// "<file>: text", once for each text while the store read from the file lives
// (a value loaded again is not reported again).
void storeReport(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- programs sharing a folder ----------------------------------------------------------
// Merges a value this program changed with the value another program wrote
// meanwhile, both of the same type: `base` is the value as this program last
// read or wrote it (null when it had none), `ours` what it writes now, `theirs`
// what the file holds now. Returns the value to write.
using StoreMergeRule = std::string (*)(const std::string* base, const std::string& ours, const std::string& theirs);
// The rule for value `name` of key `path` (null: none, this program's value wins).
void storeSetMergeRule(const char* path, const char* name, StoreMergeRule rule);
// Value `name` belongs under key `path` alone: read under a section line that
// does not read (or before any section) it goes there. A name given two keys
// belongs to neither.
void storeSetValueHome(const char* path, const char* name);
// True while a write waits for the folder's lock.
bool storePending();

// ---- values that are tables of records -----------------------------------------------------
// Value `name` of key `path` is a table of records of `recordBytes` bytes at
// fixed places. `mend` puts the default of record `index` into *record (which
// holds the record's bytes as read) and returns the record's name for the
// reports ("fighter/place 4/2").
using StoreRecordMend = std::string (*)(size_t index, std::string* record);
// Read from a binary line damaged part-way, such a value keeps every record
// whose bytes read: each character of the line that is no hex digit stands
// for the digit it replaced (where the writer puts a blank, for that blank),
// and a record holding one is mended; a line that ends inside a record keeps
// every whole record before it. Each record mended or left out is said once.
void storeSetRecords(const char* path, const char* name, size_t recordBytes, StoreRecordMend mend);

// ---- batches ----------------------------------------------------------------------------
// Changes made between storeBeginBatch and storeEndBatch are kept in memory and
// written in one atomic write when the outermost batch ends with keep = true:
// STORE_OK, or STORE_WRITE_FAILED when the write failed (every change of the batch
// is then undone). keep = false undoes the changes of the innermost batch and
// writes nothing. Batches nest; every begin needs its end. While a batch is open
// the calls above report STORE_OK for changes that are not on disk yet.
void storeBeginBatch();
int storeEndBatch(bool keep = true);
bool storeInBatch();

// ---- the file layer -----------------------------------------------------------------------
// What the store asks of the disk. Every call returns 0 or an errno value.
class StoreFiles {
public:
    virtual ~StoreFiles() = default;
    // The whole file into *text, stopping once more than `limit` bytes were read;
    // STORE_NOT_REGULAR (nothing read) for anything but a regular file.
    virtual int read(const std::string& path, size_t limit, std::string* text) = 0;
    // The folder and its missing parents.
    virtual int makeDirs(const std::string& dir) = 0;
    // Creates or truncates `path` and writes `text`; on the real disk it is
    // flushed to the device before this returns.
    virtual int writeFile(const std::string& path, const std::string& text) = 0;
    // Renames, replacing `to`; on the real disk the folder is synced after.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Puts `from` in the place of `to` in one step and leaves at `from` what
    // stood there: 0, *displaced true. Where nothing stood at `to`, `from`
    // takes the place (0, *displaced false) unless another file takes it first
    // (EEXIST). ENOSYS where the layer or its file system cannot swap two
    // names; the default. On the real disk the folder is synced after.
    virtual int swap(const std::string&, const std::string&, bool* displaced) {
        *displaced = false;
        return ENOSYS;
    }
    // The file a write of `path` replaces: the end of its chain of symbolic
    // links, or `path` itself.
    virtual std::string resolve(const std::string& path) { return path; }
    virtual int remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The names in a folder (ENOSYS: the layer cannot list; only the older
    // temporary name is then looked for).
    virtual int list(const std::string&, std::vector<std::string>*) { return ENOSYS; }
    // Takes the advisory lock of `path` (creating the file as a settings file
    // is made, in its folder's group), waiting up to `waitMs` for another
    // holder, and holds it until unlock(*handle): 0; EWOULDBLOCK when another
    // still holds it; another errno, or STORE_NOT_REGULAR, when `path` cannot
    // serve as a lock. A layer without other programs has nothing to wait for.
    virtual int lock(const std::string&, int /*waitMs*/, int* handle) {
        *handle = 0;
        return 0;
    }
    // The same for the folder `dir` itself, a lock every user who may read the
    // folder can take; ENOENT when there is no such folder. A handle below 0
    // needs no unlock.
    virtual int lockFolder(const std::string&, int /*waitMs*/, int* handle) {
        *handle = -1;
        return 0;
    }
    virtual void unlock(int) {}
    // Whether the lock held through `handle` (lock) is one that other users'
    // copies may take too: its file is open to others than its owner.
    virtual bool lockShared(int /*handle*/) { return true; }
    // The name of the user who owns `path` ("" where the layer cannot tell).
    virtual std::string owner(const std::string&) { return ""; }
    // Gives `path`, just written to replace `like`, the permissions of `like`
    // (the end of its links): its mode, and its owner and group where this user
    // may give them; where `like` is not there, the mode of a new file (0666
    // less the umask).
    virtual int keepPermissions(const std::string& /*like*/, const std::string& /*path*/) { return 0; }
};
// The real disk (the default layer).
StoreFiles& storeSystemFiles();
// Uses `layer` from now on (null: the real disk); the tree in memory is dropped.
// The layer must outlive its use.
void storeSetFiles(StoreFiles* layer);
// Store files written since the program started (temporary files finished; tests).
unsigned storeWriteCount();

// ---- injectable failures (tests) -----------------------------------------------------
enum class StoreOp {
    Open,            // storeOpenKey
    Create,          // storeCreateKey
    Delete,          // storeDeleteKey
    Set,             // storeSetValue
    Write,           // the file write behind any change (the change is rolled back)
    InterruptWrite,  // the write stops after the temporary file: as if the power went
};
// The call of kind `op` after `skip` successful ones fails once.
void storeFailNext(StoreOp op, int skip = 0);
void storeClearFailures();

}  // namespace plat
