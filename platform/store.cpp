// The settings store's calls (store.h): keys and values of the tree in
// memory, each change written through, batches, the rules the game registers,
// and where the file is. The file's text, the merge, the lock, the write and
// the reading of damaged files have files of their own (store_detail.h).
#include "platform/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/store_detail.h"

namespace plat {

namespace store_detail {

// The static is built on first use, so the store works even when called while other statics are
// still being constructed. Its mutex m guards the rest of the state: the public calls lock it, and
// the helpers here expect it to be held already.
State& st() {
    static State s;
    return s;
}

// Works with storeFailNext: a skip of 2 lets two calls of that operation through and fails the
// third. The caller must hold the store's lock, since the counters change here.
bool injected(StoreOp op) {
    State& s = st();
    int i = static_cast<int>(op);
    if (!s.failArmed[i]) return false;
    if (s.failSkip[i] > 0) {
        --s.failSkip[i];
        return false;
    }
    // Disarmed as it fires, so one arming fails one call.
    s.failArmed[i] = false;
    return true;
}

namespace {

char foldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Folds ASCII letters only and leaves other bytes, such as those of UTF-8 text, as they are. The
// result doesn't depend on the locale and has the same length as the input, which sameName relies
// on.
std::string fold(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = foldChar(c);
    return out;
}

// The path must come already folded; only the name is folded here. The newline keeps the two parts
// from running together, so path "a" with name "bc" differs from path "ab" with name "c".
std::string ruleName(const std::string& foldedPath, const std::string& name) { return foldedPath + '\n' + fold(name); }

bool sameName(const std::string& a, const std::string& b) { return a.size() == b.size() && fold(a) == fold(b); }

// Drops empty components, so "\A\\B\" becomes "A\B" and a path of backslashes alone becomes the
// empty string, which stands for the root. Case is kept as given; lookups fold it later. The path
// must not be null.
std::string normalizePath(const char* path) {
    std::string out, comp;
    auto flush = [&] {
        if (comp.empty()) return;
        if (!out.empty()) out.push_back('\\');
        out += comp;
        comp.clear();
    };
    for (const char* p = path; *p; ++p) {
        if (*p == '\\') {
            flush();
        } else {
            comp.push_back(*p);
        }
    }
    flush();
    return out;
}

// Relies on the tree being sorted by folded path, which puts the keys under one prefix next to
// each other. The trailing backslash matters: without it "ab" would count as a child of "a". A
// lower_bound is needed because a sibling such as "a-b" sorts between "a" and "a\b".
bool hasDescendants(const Tree& tree, const std::string& folded) {
    std::string prefix = folded.empty() ? std::string() : folded + "\\";
    auto it = tree.lower_bound(prefix);
    // With the root the prefix is empty and matches everything, the root's own entry included, so
    // that entry has to be passed over.
    if (folded.empty()) {
        for (; it != tree.end(); ++it) {
            if (!it->first.empty()) return true;
        }
        return false;
    }
    return it != tree.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

// Adds missing ancestors along with the key: "A\B" creates "a" and then "a\b", each keeping the
// spelling given here. A key that already exists keeps its first spelling and its values.
void addKey(Tree& tree, const std::string& path) {
    size_t pos = 0;
    for (;;) {
        size_t next = path.find('\\', pos);
        std::string part = path.substr(0, next);
        std::string f = fold(part);
        if (tree.find(f) == tree.end()) tree[f].path = part;
        if (next == std::string::npos) break;
        pos = next + 1;
    }
}

// The first source that is set wins: the override, KS_CONFIG_DIR, XDG_CONFIG_HOME, then the home
// directory. The first two name the folder itself, while the others get the app folder appended. A
// relative XDG_CONFIG_HOME is ignored. It is worked out anew on each call.
std::string configDir() {
    State& s = st();
    if (!s.dirOverride.empty()) return s.dirOverride;
    if (const char* d = std::getenv("KS_CONFIG_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/') return std::string(x) + "/" + kAppFolder;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return home + "/.config/" + kAppFolder;
}

std::string filePath() { return configDir() + "/" + kFileName; }

// The state holds only a pointer to a replacement layer, so the layer must outlive its use here.
StoreFiles& files() {
    State& s = st();
    return s.files ? *s.files : storeSystemFiles();
}

// STORE_NOT_REGULAR is the store's own code and not an errno value, so strerror has no text for
// it.
std::string describe(int err) { return err == STORE_NOT_REGULAR ? "not a regular file" : std::strerror(err); }

}  // namespace store_detail

using namespace store_detail;

namespace {

// Call with the lock held and before taking pointers into the tree. The first call loads the file;
// later ones give a write that is still waiting another try.
void ensureLoaded() {
    if (!st().loaded) {
        loadTree();
    } else {
        retryPending();
    }
}

// Drops the tree in memory and a write waiting for the lock; a new folder or
// file layer starts the lock's story anew too.
void dropTree(bool newFolder) {
    State& s = st();
    s.loaded = false;
    s.tree.clear();
    // An open batch goes with the tree, so a later storeEndBatch finds none and returns
    // STORE_INVALID. The registered rules, records and homes are left alone and apply to the next
    // load.
    s.batch.clear();
    s.base.clear();
    s.pending = false;
    if (!newFolder) return;
    s.writeErrorReported = false;
    s.lockBusy = false;
    s.busySaid = false;
    s.lockSaid.clear();
}

// The pointer leads into the given tree and dies when commit replaces that tree, so a change must
// look the key up again in its copy.
Key* findKey(Tree& tree, const std::string& path) {
    auto it = tree.find(fold(path));
    return it == tree.end() ? nullptr : &it->second;
}

// Applies `change` to a copy of the tree and keeps it only when the file was
// written (or the write waits for the lock); inside a batch the file is
// written when the batch ends.
template <class F>
int commit(F&& change) {
    State& s = st();
    Tree copy = s.tree;
    int rc = change(copy);
    if (rc != STORE_OK) return rc;
    // Only Wrote::Failed abandons the change, leaving the tree and the change count as they were.
    // Inside a batch the write is skipped altogether.
    if (s.batch.empty() && writeTree(copy) == Wrote::Failed) return STORE_WRITE_FAILED;
    s.tree = std::move(copy);
    // storeEndBatch compares this count to tell whether the batch changed anything.
    ++s.changes;
    return STORE_OK;
}

}  // namespace

int storeOpenKey(const char* path, StoreKey* key) {
    if (!path || !key) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    // Cleared first, so a failed open leaves a closed handle and not one still on its earlier key.
    key->open = false;
    if (injected(StoreOp::Open)) return STORE_FAILED;
    ensureLoaded();
    std::string p = normalizePath(path);
    if (!p.empty() && !findKey(st().tree, p)) return STORE_NOT_FOUND;
    // The handle holds a path, not a pointer. It outlives reloads and deletions; later calls look
    // the key up again and return STORE_NOT_FOUND if it is gone.
    key->path = p;
    key->open = true;
    return STORE_OK;
}

int storeCreateKey(const char* path, StoreKey* key, bool* created) {
    if (!path || !key) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    key->open = false;
    if (created) *created = false;
    if (injected(StoreOp::Create)) return STORE_FAILED;
    ensureLoaded();
    std::string p = normalizePath(path);
    // The root and existing keys are opened without a write, and `created` stays false.
    if (p.empty() || findKey(st().tree, p)) {
        key->path = p;
        key->open = true;
        return STORE_OK;
    }
    int rc = commit([&](Tree& t) {
        addKey(t, p);
        return STORE_OK;
    });
    if (rc != STORE_OK) return rc;
    key->path = p;
    key->open = true;
    if (created) *created = true;
    return STORE_OK;
}

void storeCloseKey(StoreKey* key) {
    if (!key) return;
    key->open = false;
    key->path.clear();
}

int storeDeleteKey(const char* path) {
    if (!path) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    std::string p = normalizePath(path);
    // The root can't be deleted.
    if (p.empty()) return STORE_INVALID;
    if (injected(StoreOp::Delete)) return STORE_FAILED;
    ensureLoaded();
    if (!findKey(st().tree, p)) return STORE_NOT_FOUND;
    return commit([&](Tree& t) {
        std::string f = fold(p);
        std::string prefix = f + "\\";
        t.erase(f);
        // Deleting "a" takes "a\b" and "a\b\c" but leaves "ab", as the prefix ends in a backslash.
        // The sorted order lets the loop stop at the first key outside it.
        for (auto it = t.lower_bound(prefix); it != t.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
            it = t.erase(it);
        }
        return STORE_OK;
    });
}

int storeQueryValue(const StoreKey& key, const char* name, StoreType* type, void* data, uint32_t* size) {
    if (!key.open || !name || (data && !size)) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    Key* k = findKey(st().tree, key.path);
    if (!k) return STORE_NOT_FOUND;
    const Value* v = findValue(*k, name);
    if (!v) return STORE_NOT_FOUND;
    // Strings are stored without their terminator but reported with it: "abc" needs 4 bytes.
    size_t need = v->data.size() + (v->type == StoreType::String ? 1 : 0);
    if (need > 0xFFFFFFFFu) return STORE_INVALID;
    if (type) *type = v->type;
    // Null data asks for the size and type alone.
    if (!data) {
        if (size) *size = static_cast<uint32_t>(need);
        return STORE_OK;
    }
    // A short buffer gets no bytes, but `size` and `type` are set so the caller can retry with
    // enough room.
    if (need > *size) {
        *size = static_cast<uint32_t>(need);
        return STORE_MORE_DATA;
    }
    if (!v->data.empty()) std::memcpy(data, v->data.data(), v->data.size());
    if (v->type == StoreType::String) static_cast<char*>(data)[v->data.size()] = '\0';
    *size = static_cast<uint32_t>(need);
    return STORE_OK;
}

int storeSetValue(const StoreKey& key, const char* name, StoreType type, const void* data, uint32_t size) {
    if (!key.open || !name || (size && !data)) return STORE_INVALID;
    if (type != StoreType::Dword && type != StoreType::String && type != StoreType::Binary) return STORE_INVALID;
    if (type == StoreType::Dword && size != 4) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    if (injected(StoreOp::Set)) return STORE_FAILED;
    ensureLoaded();
    if (!findKey(st().tree, key.path)) return STORE_NOT_FOUND;
    Value v;
    v.name = name;
    v.type = type;
    if (size) v.data.assign(static_cast<const char*>(data), size);
    // One trailing NUL is dropped, so "abc" gives the same stored value whether passed as 3 bytes
    // or as 4 with its terminator. storeQueryValue adds it back.
    if (type == StoreType::String && !v.data.empty() && v.data.back() == '\0') v.data.pop_back();
    return commit([&](Tree& t) {
        // The key is sure to be in the copy: it was found above under the same lock.
        putValue(*findKey(t, key.path), std::move(v));
        return STORE_OK;
    });
}

int storeDeleteValue(const StoreKey& key, const char* name) {
    if (!key.open || !name) return STORE_INVALID;
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    Key* k = findKey(st().tree, key.path);
    if (!k || !findValue(*k, name)) return STORE_NOT_FOUND;
    return commit([&](Tree& t) {
        auto& vals = findKey(t, key.path)->values;
        for (auto it = vals.begin(); it != vals.end(); ++it) {
            if (sameName(it->name, name)) {
                vals.erase(it);
                break;
            }
        }
        return STORE_OK;
    });
}

int storeSetDword(const StoreKey& key, const char* name, uint32_t value) {
    // Least significant byte first whatever the host's order, so 0x01020304 is stored as 04 03 02
    // 01. storeQueryDword puts it together the same way.
    unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                          static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return storeSetValue(key, name, StoreType::Dword, b, 4);
}

int storeSetString(const StoreKey& key, const char* name, const std::string& value) {
    // One below the 32-bit limit, leaving room for the terminator that storeQueryValue counts.
    if (value.size() > 0xFFFFFFFEu) return STORE_INVALID;
    return storeSetValue(key, name, StoreType::String, value.data(), static_cast<uint32_t>(value.size()));
}

int storeSetBinary(const StoreKey& key, const char* name, const void* data, uint32_t size) {
    return storeSetValue(key, name, StoreType::Binary, data, size);
}

// Takes no lock itself, since storeQueryValue does and the mutex isn't recursive. `value` is
// written only on success.
int storeQueryDword(const StoreKey& key, const char* name, uint32_t* value) {
    if (!value) return STORE_INVALID;
    StoreType type = StoreType::None;
    unsigned char b[4];
    uint32_t size = sizeof b;
    int rc = storeQueryValue(key, name, &type, b, &size);
    // A value over four bytes can't be a dword, so it is reported as not found.
    if (rc == STORE_MORE_DATA) return STORE_NOT_FOUND;
    if (rc != STORE_OK) return rc;
    // The size alone isn't enough: the string "abc" also fills four bytes.
    if (type != StoreType::Dword || size != 4) return STORE_NOT_FOUND;
    *value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
             static_cast<uint32_t>(b[3]) << 24;
    return STORE_OK;
}

bool storeFileRead() {
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    return st().fileRead;
}

void storeReport(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    reportOnce(buf);
}

void storeSetDirectory(const std::string& dir) {
    std::lock_guard<std::mutex> lock(st().m);
    st().dirOverride = dir;
    dropTree(true);
}

std::string storeDirectory() {
    std::lock_guard<std::mutex> lock(st().m);
    return configDir();
}

std::string storeFilePath() {
    std::lock_guard<std::mutex> lock(st().m);
    return filePath();
}

// Nothing is read here; the next call that needs the tree loads it. What is known about the lock
// and reported errors is kept, as the folder is the same.
void storeReload() {
    std::lock_guard<std::mutex> lock(st().m);
    dropTree(false);
}

void storeBeginBatch() {
    std::lock_guard<std::mutex> lock(st().m);
    ensureLoaded();
    // Only the outermost batch records the count, so changes made in nested batches count towards
    // its write.
    if (st().batch.empty()) st().changesAtBatch = st().changes;
    // A full copy of the tree per level, which storeEndBatch restores when that level is
    // discarded.
    st().batch.push_back(st().tree);
}

int storeEndBatch(bool keep) {
    std::lock_guard<std::mutex> lock(st().m);
    State& s = st();
    if (s.batch.empty()) return STORE_INVALID;
    Tree before = std::move(s.batch.back());
    s.batch.pop_back();
    if (!keep) {
        s.tree = std::move(before);
        return STORE_OK;
    }
    // A kept inner batch just drops its snapshot; discarding the outer one still undoes its
    // changes.
    if (!s.batch.empty()) return STORE_OK;  // the outermost batch writes
    if (s.changes == s.changesAtBatch) return STORE_OK;  // nothing to write
    if (writeTree(s.tree) == Wrote::Failed) {
        // A failed write undoes the whole batch, so memory doesn't hold changes that the caller
        // was told had failed.
        s.tree = std::move(before);
        return STORE_WRITE_FAILED;
    }
    return STORE_OK;
}

bool storeInBatch() {
    std::lock_guard<std::mutex> lock(st().m);
    return !st().batch.empty();
}

// Registering again replaces the rule and a null rule removes it. The tree isn't loaded, so rules
// can be set before the first read.
void storeSetMergeRule(const char* path, const char* name, StoreMergeRule rule) {
    if (!path || !name) return;
    std::lock_guard<std::mutex> lock(st().m);
    const std::string k = ruleName(fold(normalizePath(path)), name);
    if (rule) {
        st().rules[k] = rule;
    } else {
        st().rules.erase(k);
    }
}

void storeSetRecords(const char* path, const char* name, size_t recordBytes, StoreRecordMend mend) {
    if (!path || !name) return;
    std::lock_guard<std::mutex> lock(st().m);
    const std::string k = ruleName(fold(normalizePath(path)), name);
    if (recordBytes && mend) {
        st().records[k] = {recordBytes, mend};
    } else {
        st().records.erase(k);
    }
}

void storeSetValueHome(const char* path, const char* name) {
    if (!path || !name) return;
    std::lock_guard<std::mutex> lock(st().m);
    const std::string home = normalizePath(path);
    auto [it, first] = st().homes.emplace(fold(name), home);
    // Same key in another case is no conflict. Homes "A" and then "B" leave an empty string, and
    // the entry stays in the map so that a later "A" doesn't become the home again.
    if (!first && fold(it->second) != fold(home)) it->second.clear();  // two keys: neither
}

// Only reports; unlike calls that go through ensureLoaded, it doesn't retry the write.
bool storePending() {
    std::lock_guard<std::mutex> lock(st().m);
    return st().pending;
}

void storeSetFiles(StoreFiles* layer) {
    std::lock_guard<std::mutex> lock(st().m);
    st().files = layer;
    dropTree(true);
}

unsigned storeWriteCount() {
    std::lock_guard<std::mutex> lock(st().m);
    return st().writeCount;
}

void storeFailNext(StoreOp op, int skip) {
    std::lock_guard<std::mutex> lock(st().m);
    int i = static_cast<int>(op);
    // The operation indexes fixed arrays, so values outside them are ignored.
    if (i < 0 || i >= kOpCount) return;
    st().failArmed[i] = true;
    st().failSkip[i] = skip < 0 ? 0 : skip;
}

void storeClearFailures() {
    std::lock_guard<std::mutex> lock(st().m);
    for (int i = 0; i < kOpCount; ++i) {
        st().failArmed[i] = false;
        st().failSkip[i] = 0;
    }
}

}  // namespace plat
