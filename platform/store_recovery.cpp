// Reading the settings file, and what is found in its place: damage said
// once and kept beside the file at the first write over it, a file too large
// moved aside, one that cannot be read left alone, and the temporary files of
// writes cut short cleared away.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "platform/store_detail.h"

namespace plat::store_detail {

// Prints "<file>: text" once while the tree read from the file lives.
void reportOnce(const std::string& text) {
    State& s = st();
    if (!s.reported.insert(text).second) return;
    debugf("%s: %s\n", filePath().c_str(), text.c_str());
}

namespace {

std::string timeStamp() {
    char stamp[32] = "unknown";
    std::time_t now = std::time(nullptr);
    struct tm tmv;
    if (::localtime_r(&now, &tmv)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
    return stamp;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The copies of damaged files beside `path` (names, oldest first).
std::vector<std::string> asideCopies(const std::string& path) {
    const std::string prefix = nameOf(path) + ".corrupt-";
    std::vector<std::string> names, out;
    if (files().list(folderOf(path), &names) != 0) return out;
    for (const std::string& name : names)
        if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

// A name beside the file, of the kind `tag` (".corrupt-"), for a copy that is
// not there yet.
std::string asideName(const std::string& path, const char* tag = ".corrupt-") {
    StoreFiles& fs = files();
    const std::string stamp = timeStamp();
    std::string aside = path + tag + stamp;
    for (int n = 1; fs.exists(aside) && n < 1000; ++n) aside = path + tag + stamp + "-" + std::to_string(n);
    return aside;
}

// Keeps the newest kAsideKept copies beside `path`, `kept` among them.
void pruneAside(const std::string& path, const std::string& kept) {
    std::vector<std::string> older;
    for (const std::string& name : asideCopies(path))
        if (name != nameOf(kept)) older.push_back(name);
    for (size_t i = 0; i + kAsideKept < older.size() + 1; ++i) files().remove(folderOf(path) + "/" + older[i]);
}

void moveAside(const std::string& path, const std::string& why) {
    const std::string aside = asideName(path);
    if (int err = files().rename(path, aside); err == 0) {
        debugf("settings store: %s cannot be read (%s); moved aside to %s; starting with default settings\n",
               path.c_str(), why.c_str(), aside.c_str());
        pruneAside(path, aside);
    } else {
        debugf("settings store: %s cannot be read (%s) and cannot be moved aside (%s); starting with default "
               "settings\n",
               path.c_str(), why.c_str(), std::strerror(err));
    }
}

}  // namespace

// The damaged file a write is about to replace, kept beside it: once for each
// content (a copy that holds it already stands), the newest few.
void keepAside(const std::string& path, const std::string& text) {
    StoreFiles& fs = files();
    for (const std::string& name : asideCopies(path)) {
        std::string held;
        const std::string copy = folderOf(path) + "/" + name;
        if (fs.read(copy, text.size(), &held) == 0 && held == text) {
            reportOnce("the file as it was before its damaged lines were left out is kept in " + copy);
            return;
        }
    }
    const std::string aside = asideName(path);
    if (int err = fs.writeFile(aside, text); err == 0) {
        reportOnce("the file as it was before its damaged lines were left out is kept in " + aside);
        pruneAside(path, aside);
    } else {
        fs.remove(aside);
        reportOnce("the file as it was cannot be kept in " + aside + " (" + std::strerror(err) + ")");
    }
}

// The file as it stands on disk (or `path`, which held it). What is damaged
// in it is said once.
Stored readStored(Tree* tree, const std::string& path) {
    Stored out;
    std::string text;
    const int err = files().read(path, kMaxFileBytes, &text);
    if (err != 0) {
        out.err = err == ENOTDIR ? ENOENT : err;
        return out;
    }
    if (text.size() > kMaxFileBytes) {
        out.err = EFBIG;
        return out;
    }
    Notes notes;
    out.damaged = parse(text, tree, &notes);
    for (const std::string& n : notes) reportOnce(n);
    out.text = std::move(text);
    return out;
}

namespace {

// Whether process `pid` still runs (one of another user's too).
bool running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

// Whether the writer of a temporary file has ended: a program no longer
// running, or one before this program that had its process id. Another
// program's write under way keeps its files.
bool ended(long pid) { return pid == ::getpid() || !running(pid); }

void removeUnfinished(const std::string& tmp) {
    if (files().remove(tmp) == 0)
        debugf("settings store: removed %s, left by a write that did not finish\n", tmp.c_str());
}

// The save of another copy that `tmp` holds, taken out of the file's place by
// a copy (process `pid`) that ended before it put it back, laid over the file
// as it stands (mergeFound): what the file holds otherwise keeps the save
// beside it. Said either way, naming whose save it is; silent only when the
// file holds all of it already.
void adopt(const std::string& tmp, const std::string& text, long pid) {
    StoreFiles& fs = files();
    const std::string path = filePath();
    std::string whose = fs.owner(tmp);
    whose = whose.empty() ? "" : " (user " + whose + "'s)";
    const std::string what = tmp + " holds a save of another copy of the game" + whose +
                             " that a copy which ended in the middle of its own save (process " +
                             std::to_string(pid) + ") had taken out of " + path + "'s place";
    Tree file;
    const Stored now = readStored(&file, path);
    if (now.err == ENOENT) {
        file.clear();
    } else if (now.err != 0) {
        debugf("settings store: %s; %s cannot be read (%s), so it is left as it is\n", what.c_str(), path.c_str(),
               describe(now.err).c_str());
        return;
    }
    Tree found;
    Notes notes;
    const int damaged = parse(text, &found, &notes);
    std::vector<std::string> notTaken;
    const Tree merged = mergeFound(file, found, &notTaken);
    const bool adds = serialize(merged) != serialize(file);
    if (!adds && notTaken.empty() && damaged == 0) {
        fs.remove(tmp);
        return;
    }
    if (adds && !writeLocked(file, merged, now, file)) {
        debugf("settings store: %s; it cannot be merged into the file now, so it is left as it is\n", what.c_str());
        return;
    }
    std::string said = what + (adds ? "; it is merged into the file" : "");
    if (notTaken.empty() && damaged == 0) {
        fs.remove(tmp);
    } else {
        std::string values;
        for (const std::string& v : notTaken) values += (values.empty() ? "" : ", ") + v;
        if (damaged) values += std::string(values.empty() ? "" : ", and ") + std::to_string(damaged) + " damaged line(s)";
        const std::string kept = asideName(path, ".kept-");
        said += std::string(adds ? " but for " : "; the file holds otherwise ") + values;
        if (int err = fs.rename(tmp, kept); err == 0) {
            said += ": that save is kept as " + kept;
        } else {
            said += ": that save stays in " + tmp + " (" + describe(err) + ")";
        }
    }
    debugf("settings store: %s\n", said.c_str());
}

// What a copy that ended in its save left under a name that says what it
// holds (readTempName): its own file, not put in the file's place (removed,
// as a write that did not finish); the file its finished write replaced
// (removed); or a save of another copy that it had taken out of the file's
// place (adopted).
void settle(const std::string& tmp, const TempName& name) {
    std::string text;
    const int err = files().read(tmp, kMaxFileBytes, &text);
    if (err != 0 || text.size() > kMaxFileBytes) {
        debugf("settings store: cannot read %s (%s), left by a copy of the game that ended in the middle of its "
               "save; it is left as it is\n",
               tmp.c_str(), err != 0 ? describe(err).c_str() : "too large");
        return;
    }
    const uint64_t hash = textHash(text);
    if (hash == name.mine) {
        removeUnfinished(tmp);
    } else if (hash == name.replaces) {
        files().remove(tmp);
    } else {
        adopt(tmp, text, name.pid);
    }
}

// Clears what writes cut short left beside the file (and beside the end of
// its links): the temporary files of programs that ended (the file each was to
// replace is whole), and the saves of other copies they held, merged into it.
void clearLeftovers() {
    StoreFiles& fs = files();
    std::vector<std::string> spots = {filePath()};
    if (const std::string end = fs.resolve(spots[0]); end != spots[0]) spots.push_back(end);
    for (const std::string& file : spots) {
        const std::string dir = folderOf(file), prefix = nameOf(file), older = prefix + ".tmp";
        std::vector<std::string> names;
        if (fs.list(dir, &names) != 0) names = {older};
        for (const std::string& name : names) {
            const std::string tmp = dir + "/" + name;
            TempName t;
            if (name == older) {  // the one name of older versions
                if (fs.exists(tmp)) removeUnfinished(tmp);
            } else if (readTempName(name, prefix, &t) && ended(t.pid)) {
                if (t.swap) {
                    settle(tmp, t);
                } else {
                    removeUnfinished(tmp);
                }
            }
        }
    }
}

}  // namespace

std::string writeUnderWay() {
    StoreFiles& fs = files();
    const std::string file = fs.resolve(filePath());
    const std::string dir = folderOf(file), prefix = nameOf(file);
    std::vector<std::string> names;
    if (fs.list(dir, &names) != 0) return "";
    for (const std::string& name : names) {
        TempName t;
        if (readTempName(name, prefix, &t) && !ended(t.pid)) return dir + "/" + name;
    }
    return "";
}

// Reads the file into the tree. Reading writes nothing: what is damaged costs
// only itself and is said; the first write over the file keeps a copy of it.
void loadTree() {
    State& s = st();
    s.tree.clear();
    s.base.clear();
    s.loaded = true;
    s.batch.clear();
    s.pending = false;
    s.fileRead = false;
    s.reported.clear();
    s.keepFile = false;
    const std::string dir = configDir();
    const std::string path = filePath();
    FolderLock lock(files(), dir);
    // Without the lock a write of another copy may be under way: its files stay.
    if (lock.hold() != FolderLock::Busy) clearLeftovers();
    Tree tree;
    const Stored stored = readStored(&tree, path);
    if (stored.err == ENOENT) return;
    if (stored.err == EFBIG) {
        moveAside(files().resolve(path), "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    if (stored.err != 0) {
        s.keepFile = true;
        debugf("settings store: cannot read %s (%s); using default settings and leaving the file alone\n",
               path.c_str(), describe(stored.err).c_str());
        return;
    }
    s.tree = tree;
    s.base = std::move(tree);
    s.fileRead = true;
}

}  // namespace plat::store_detail
