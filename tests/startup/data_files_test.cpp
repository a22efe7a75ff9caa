// Every file of the generated data folder taken away in turn, in one process: a
// file the game needs stops the start with one message naming it (exit status
// 4); the few it can do without are exactly the sound archive, the music, the
// test animation and the developer tools' font. ks3030_data_files runs the
// program itself on a few of these folders and on the damaged files.
//
// Longer than a unit check (about 440 starts, each stopped at the data check):
// one process instead of one program start per file, which cost about 0.3 s each
// under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "program/mainx.h"
#include "support/effect_data.h"
#include "support/store_sandbox.h"

namespace data_files_test {

namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

// Only the start-up's data check runs: no fighters' files, a sandboxed store
// that the refused starts must not touch.
class DataFiles : public ::testing::Test {
protected:
    kstest::StoreSandbox store;
    void TearDown() override { plat::shutdown(); }
};

// A hard link where the file system allows it (a symbolic one costs every look
// at the file a second path walk), a symbolic one elsewhere.
void linkTo(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::create_symlink(from, to);
}

TEST_F(DataFiles, EveryFileTheGameNeedsMissingStopsTheStartNamingIt) {
    kstest::TempDir scratch, links;
    const std::string full = kstest::generatedDataFolder(scratch.path());
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(full))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), full).generic_string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 40u);

    // The needed list, in the folder's own spelling.
    std::set<std::string> needed;
    for (std::string f : ksRequiredDataFiles()) {
        if (f.rfind(".\\", 0) == 0) f.erase(0, 2);
        std::replace(f.begin(), f.end(), '\\', '/');
        needed.insert(f);
    }
    const std::regex spare("^(wave/.*|music/.*|BIN/testanim\\.bin|BIN/tmfonts\\.bin)$");
    for (const std::string& f : files) EXPECT_EQ(needed.count(f) == 0, std::regex_match(f, spare)) << f;

    // A folder of links to every file; each case takes one link away.
    for (const std::string& f : files) {
        fs::create_directories(fs::path(links.file(f)).parent_path());
        linkTo(full + "/" + f, links.file(f));
    }
    // The game looks for a file in the working folder before the data folder: an
    // empty one keeps those looks short (the tests' own folder is large).
    kstest::TempDir empty;
    struct BackHome {
        fs::path home = fs::current_path();
        ~BackHome() {
            std::error_code ec;
            fs::current_path(home, ec);
        }
    } backHome;
    fs::current_path(empty.path());
    int checked = 0;
    for (const std::string& f : files) {
        if (!needed.count(f)) continue;
        SCOPED_TRACE(f);
        fs::remove(links.file(f));
        ASSERT_TRUE(plat::init({plat::Backend::Headless, links.path()}));
        KS_OPTIONS o;
        o.headless = true;
        o.platformReady = true;
        o.requireData = true;
        o.dataDir = links.path();
        int code = -7;
        testing::internal::CaptureStderr();
        const bool started = ksStartup(o, &code);
        const std::string log = testing::internal::GetCapturedStderr();
        linkTo(full + "/" + f, links.file(f));
        ASSERT_FALSE(started);
        EXPECT_EQ(code, KS_EXIT_NO_DATA);
        const std::string said = "missing " + f + ".";
        EXPECT_NE(log.find(said), std::string::npos) << log;
        ASSERT_EQ(hl::messageBoxes().size(), 1u);
        EXPECT_NE(hl::messageBoxes()[0].text.find(said), std::string::npos) << hl::messageBoxes()[0].text;
        ++checked;
    }
    EXPECT_FALSE(fs::exists(store.file())) << "a refused start touched the settings";
    EXPECT_EQ(size_t(checked), needed.size());
}

}  // namespace

}  // namespace data_files_test
