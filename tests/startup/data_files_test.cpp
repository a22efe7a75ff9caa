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
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "program/mainx.h"
#include "runtime/dataCheck.h"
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

// Copies `file` of `from` into `to` damaged by `damage` (the bytes in, the bytes out).
void damagedCopy(const std::string& from, const std::string& to, const std::function<void(std::string*)>& damage) {
    std::string bytes = kstest::readWholeFile(from);
    damage(&bytes);
    fs::create_directories(fs::path(to).parent_path());
    kstest::writeWholeFile(to, bytes);
}

// Each kind of file cut short or emptied is found whole-or-not by the start-up's
// cheap check, naming what is wrong; a file whose sizes hold but whose contents
// do not decode passes it, and only the full check (--check-data) finds it.
TEST_F(DataFiles, CutFilesOfEachKindAreFoundAtStartAndGarbledOnesByTheFullCheck) {
    kstest::TempDir scratch, bad;
    const std::string full = kstest::generatedDataFolder(scratch.path());
    auto cutTo = [](size_t n) { return [n](std::string* b) { b->resize(std::min(n, b->size())); }; };
    auto cutBy = [](size_t n) { return [n](std::string* b) { b->resize(b->size() - n); }; };
    struct Case {
        const char* file;
        std::function<void(std::string*)> damage;
        const char* whole;  // what the start-up check says ("" passes)
        const char* loads;  // what the full check says ("" passes)
    } cases[] = {
        {"BIN/rankdata.bin", cutTo(0), "is empty (0 bytes): the file is cut short", "is empty"},
        {"BIN/rankdata.bin", cutTo(3), "the file ends inside a record at byte", "the file ends inside a record"},
        {"BIN/rankdata.bin", cutBy(1), "a compressed block of", "a compressed block of"},
        {"BIN/ascii01a.3df", cutTo(0), "is empty (0 bytes): the file is cut short", "is empty"},
        {"BIN/ascii01a.3df", cutTo(20), "the .3df header cannot be read", "the .3df header cannot be read"},
        {"BIN/ascii01a.3df", cutBy(2), "bytes in all; the file holds", "bytes in all"},
        {"wave/se.arc", cutBy(3), "states", "states"},
        {"wave/se.arc", cutTo(0), "is empty (0 bytes): the file is cut short", "is empty"},
        {"BIN/pdscn.bin", [](std::string* b) { std::fill(b->begin() + 5, b->begin() + 5 + 1024, '\xff'); }, "",
         "the scene loader refuses it"},
        {"BIN/ascii384.bin", [](std::string*) {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = bad.file(c.file);
        damagedCopy(full + "/" + c.file, path, c.damage);
        std::string why;
        testing::internal::CaptureStderr();
        EXPECT_EQ(dataFileWhole(path, &why), !*c.whole);
        if (*c.whole) {
            EXPECT_NE(why.find(c.whole), std::string::npos) << why;
        }
        why.clear();
        EXPECT_EQ(dataFileLoads(path, &why), !*c.loads);
        if (*c.loads) {
            EXPECT_NE(why.find(c.loads), std::string::npos) << why;
        }
        testing::internal::GetCapturedStderr();
    }
}

// --check-data on the good folder says nothing is wrong (status 0); on a folder
// with damaged files it lists each, one line each with the file's path, and
// gives status 4.
TEST_F(DataFiles, CheckDataListsEveryProblem) {
    kstest::TempDir scratch, links;
    const std::string full = kstest::generatedDataFolder(scratch.path());
    for (const auto& e : fs::recursive_directory_iterator(full)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), full).generic_string();
        fs::create_directories(fs::path(links.file(rel)).parent_path());
        linkTo(e.path().string(), links.file(rel));
    }
    KS_OPTIONS o;
    o.dataDir = links.path();
    o.platformReady = true;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1) {
            for (const char* f : {"BIN/plsel.bin", "BIN/ascii01b.3df", "wave/se.arc"}) {
                fs::remove(links.file(f));
                damagedCopy(full + "/" + f, links.file(f), [](std::string* b) { b->resize(b->size() / 2); });
            }
        }
        ASSERT_TRUE(plat::init({plat::Backend::Headless, links.path()}));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = ksCheckData(o);
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        plat::shutdown();
        EXPECT_EQ(status, pass ? KS_EXIT_NO_DATA : 0) << out;
        EXPECT_NE(out.find(pass ? ": 3 with problems\n" : ": 0 with problems\n"), std::string::npos) << out;
        if (pass) {
            for (const char* f : {"BIN/plsel.bin: ", "BIN/ascii01b.3df: ", "wave/se.arc: "})
                EXPECT_NE(out.find(links.path() + "/" + f), std::string::npos) << f << "\n" << out;
        }
    }
}

}  // namespace

}  // namespace data_files_test
