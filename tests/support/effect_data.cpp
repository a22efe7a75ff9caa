#include "support/effect_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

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
        const std::string mine = shared + ".part" + std::to_string(::getpid());
        fs::create_directories(mine + "/BIN", ec);
        if (!write(mine)) {
            ADD_FAILURE() << "the generated " << kind << " files cannot be written";
            fs::remove_all(mine, ec);
            return mine;  // holds nothing: the copies find no files
        }
        // The first process to finish publishes its folder; the others drop theirs.
        fs::rename(mine, shared, ec);
        if (ec) {
            fs::remove_all(mine, ec);
        } else {
            // The folders of this program's earlier builds are stale: they go.
            for (const auto& e : fs::directory_iterator(base, ec)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(prefix, 0) == 0 && e.path().string() != shared && name.find(".part") == std::string::npos)
                    fs::remove_all(e.path(), ec);
            }
        }
    }
    return shared;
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
