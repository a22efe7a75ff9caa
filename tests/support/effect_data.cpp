#include "support/effect_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/AttractContent.h"
#include "content/DisplayContent.h"
#include "content/EndingContent.h"
#include "content/EffectContent.h"
#include "content/EffectModelContent.h"
#include "content/FighterContent.h"
#include "content/NoticeContent.h"
#include "content/SelectContent.h"
#include "content/StageContent.h"
#include "content/StoryContent.h"
#include "content/FontContent.h"
#include "content/generate.h"

namespace kstest {

namespace fs = std::filesystem;

namespace {

// The folders of links this process made, removed when it ends.
struct RunFolders {
    std::vector<std::string> paths;
    ~RunFolders() {
        std::error_code ec;
        for (const std::string& p : paths) fs::remove_all(p, ec);
    }
};

RunFolders& runFolders() {
    static RunFolders folders;
    return folders;
}

// The process a folder's name ends with (".part<pid>", ".run<pid>") is gone.
bool ownerGone(const std::string& name) {
    for (const char* mark : {".part", ".run"}) {
        const size_t at = name.rfind(mark);
        if (at == std::string::npos) continue;
        const long pid = std::strtol(name.c_str() + at + std::strlen(mark), nullptr, 10);
        return pid > 0 && pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }
    return false;
}

// `to` made to hold a hard link to (or, where the file system has none, a copy
// of) every file of `from`; false when any of them cannot be had, as when
// `from` is taken away meanwhile.
bool linkTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    fs::recursive_directory_iterator it(from, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path rel = it->path().lexically_relative(from);
        if (it->is_directory(ec)) {
            fs::create_directories(to / rel, ec);
            continue;
        }
        fs::create_hard_link(it->path(), to / rel, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(it->path(), to / rel, fs::copy_options::overwrite_existing, ec);
        }
    }
    return !ec && fs::is_directory(to / "BIN", ec);
}

}  // namespace

std::string sharedFolder(const std::string& kind, bool (*write)(const std::string&)) {
    std::error_code ec;
    std::string base;
    if (const char* t = std::getenv("KS_TEST_TMP"); t && *t)
        base = t;
    else
        base = fs::temp_directory_path().string();
    // Keyed by the build folder, the generator's library and the time it was built, so that every
    // test program of the build shares one folder and a rebuilt generator (its
    // own code or the game's tables it reads) makes a fresh one. Without the
    // library (a program moved elsewhere), by the program itself.
    fs::path key = fs::path(KS_BINARY_DIR) / "lib" / "libks_content.a";
    if (!fs::exists(key, ec)) key = fs::read_symlink("/proc/self/exe", ec);
    const auto built = fs::last_write_time(key, ec).time_since_epoch().count();
    // The build folder is part of the name: two build trees (a plain and a
    // sanitizer build, say) testing at once must not sweep each other's folders.
    const std::string prefix = kind + "-" + key.filename().string() + "-" +
                               std::to_string(std::hash<std::string>{}(KS_BINARY_DIR) & 0xffffffu) + "-";
    const std::string shared = base + "/" + prefix + std::to_string(built);
    if (!fs::exists(shared, ec)) {
        const std::string part = shared + ".part" + std::to_string(::getpid());
        fs::remove_all(part, ec);
        fs::create_directories(part + "/BIN", ec);
        if (write(part)) {
            // The first process to finish publishes its folder; the others drop theirs.
            fs::rename(part, shared, ec);
            if (!ec) {
                // The folders of earlier builds go, and those of processes that
                // ended without removing theirs: every process reads a folder
                // of links of its own, which no removal here changes.
                for (const auto& e : fs::directory_iterator(base, ec)) {
                    const std::string name = e.path().filename().string();
                    if (name.rfind(prefix, 0) != 0 || e.path().string() == shared) continue;
                    const bool someones = name.find(".part") != std::string::npos || name.find(".run") != std::string::npos;
                    if (!someones || ownerGone(name)) fs::remove_all(e.path(), ec);
                }
            }
        } else {
            ADD_FAILURE() << "the generated " << kind << " files cannot be written";
            fs::remove_all(part, ec);
            return part;  // holds nothing: the copies find no files
        }
        fs::remove_all(part, ec);
    }
    // This process's own folder: links to the published files, or, when they
    // went before it had them all (a newer build's process removed them), files
    // it writes itself.
    const std::string mine = shared + ".run" + std::to_string(::getpid());
    runFolders().paths.push_back(mine);
    if (!linkTree(shared, mine)) {
        fs::remove_all(mine, ec);
        fs::create_directories(mine + "/BIN", ec);
        if (!write(mine)) ADD_FAILURE() << "the generated " << kind << " files cannot be written";
    }
    return mine;
}

namespace {

bool writeEffects(const std::string& dir) {
    std::string err;
    bool ok = content::writeEffectContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeEffectModelContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeStageContent(dir, err);
    EXPECT_TRUE(ok) << err;
    return ok;
}

bool writeFighters(const std::string& dir) {
    std::string err;
    const bool ok = content::writeFighterContent(dir, err);
    EXPECT_TRUE(ok) << err;
    return ok;
}

// Copies the files of folder/BIN into dataDir/BIN (made when missing).
bool copyBin(const std::string& folder, const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir + "/BIN", ec);
    for (const auto& f : fs::directory_iterator(folder + "/BIN", ec)) {
        fs::copy_file(f.path(), dataDir + "/BIN/" + f.path().filename().string(), fs::copy_options::overwrite_existing,
                      ec);
        if (ec) return false;
    }
    return !ec && fs::exists(folder + "/BIN");
}

}  // namespace

bool writeDisplay(const std::string& dir) {
    std::string err;
    bool ok = content::writeDisplayContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeNoticeContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeSelectContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeEndingContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeAttractContent(dir, err);
    EXPECT_TRUE(ok) << err;
    return ok;
}

const std::string& effectDataDir() {
    static const std::string dir = sharedFolder("effects", writeEffects);
    return dir;
}

const std::string& fighterDataDir() {
    static const std::string dir = sharedFolder("fighters", writeFighters);
    return dir;
}

const std::string& displayDataDir() {
    static const std::string dir = sharedFolder("display", writeDisplay);
    return dir;
}

bool writeStory(const std::string& dir) {
    std::string err;
    bool ok = content::writeStoryContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeEndingContent(dir, err);
    EXPECT_TRUE(ok) << err;
    ok = ok && content::writeFontContent(dir, err);
    EXPECT_TRUE(ok) << err;
    return ok;
}

const std::string& storyDataDir() {
    static const std::string dir = sharedFolder("story", writeStory);
    return dir;
}

bool copyEffectData(const std::string& dataDir) { return copyBin(effectDataDir(), dataDir); }
bool copyFighterData(const std::string& dataDir) { return copyBin(fighterDataDir(), dataDir); }
bool copyDisplayData(const std::string& dataDir) { return copyBin(displayDataDir(), dataDir); }

std::string generatedDataFolder(const std::string& scratch) {
    const char* made = std::getenv("KS_GENERATED_DATA");
    std::error_code ec;
    if (made && *made && fs::is_directory(made, ec)) return made;
    std::string err;
    EXPECT_TRUE(content::generateAll(scratch, err)) << err;
    return scratch;
}

}  // namespace kstest
