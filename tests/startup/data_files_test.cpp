// Every file of the generated data folder taken away in turn, in one process: a
// file the game needs stops the start with one message naming it (exit status
// 4); the few it can do without are exactly the sound archive, the music, the
// test animation and the developer tools' font, and --check-data decodes every
// one of both lists that is there. ks3030_data_files runs the program itself on
// a few of these folders and on the damaged files.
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

// A game path as the folder spells it ("BIN/plsel.bin").
std::string onDisk(std::string f) {
    if (f.rfind(".\\", 0) == 0) f.erase(0, 2);
    std::replace(f.begin(), f.end(), '\\', '/');
    return f;
}

// The game looks for a file in the working folder before the data folder: a
// test runs in an empty one, so that its looks are short (the tests' own folder
// is large) and find nothing there.
class InEmptyFolder {
public:
    InEmptyFolder() { fs::current_path(empty_.path()); }
    ~InEmptyFolder() {
        std::error_code ec;
        fs::current_path(home_, ec);
    }

private:
    fs::path home_ = fs::current_path();
    kstest::TempDir empty_;
};

TEST_F(DataFiles, EveryFileTheGameNeedsMissingStopsTheStartNamingIt) {
    kstest::TempDir scratch, links;
    const std::string full = kstest::generatedDataFolder(scratch.path());
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(full))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), full).generic_string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 40u);

    // The needed list and the spare one, in the folder's own spelling: every
    // file of the folder is in exactly one of them (so --check-data, which reads
    // both, checks every file), and the spare ones are the sound archive, the
    // music, the test animation and the developer tools' font.
    std::set<std::string> needed, spareList;
    for (const std::string& f : ksRequiredDataFiles()) needed.insert(onDisk(f));
    for (const std::string& f : ksSpareDataFiles()) spareList.insert(onDisk(f));
    const std::regex spare("^(wave/.*|music/.*|BIN/testanim\\.bin|BIN/tmfonts\\.bin)$");
    for (const std::string& f : files) {
        EXPECT_EQ(needed.count(f) == 0, std::regex_match(f, spare)) << f;
        EXPECT_NE(needed.count(f), spareList.count(f)) << f;
    }
    EXPECT_EQ(spareList.size(), 30u);

    // A folder of links to every file; each case takes one link away.
    for (const std::string& f : files) {
        fs::create_directories(fs::path(links.file(f)).parent_path());
        linkTo(full + "/" + f, links.file(f));
    }
    const InEmptyFolder here;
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

// --check-data on folders of links to the generated files, each case with some
// files damaged or taken away: every problem is a line naming the file's path,
// the count says what was read, and the spare files that are not there are
// named on a line of their own without making a problem of it.
TEST_F(DataFiles, CheckDataListsEveryProblem) {
    kstest::TempDir scratch;
    const std::string full = kstest::generatedDataFolder(scratch.path());
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(full))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), full).generic_string());
    const InEmptyFolder here;
    const std::string all = std::to_string(ksRequiredDataFiles().size() + ksSpareDataFiles().size());
    auto half = [](std::string* b) { b->resize(b->size() / 2); };
    auto empty = [](std::string* b) { b->clear(); };
    struct Change {
        const char* file;
        std::function<void(std::string*)> damage;  // null: the file taken away
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        int status;
        std::string count;                  // the count line's figures
        std::vector<std::string> problems;  // each problem line's start, after the folder
        const char* absent;                 // the line of spare files not there ("" none)
    } cases[] = {
        {"the generated folder", {}, 0, all + " files checked", {}, ""},
        // Every kind of problem at once (each pass decodes the whole folder).
        {"damaged, emptied and missing files",
         {{"BIN/plsel.bin", half}, {"BIN/ascii01b.3df", half}, {"BIN/tmfonts.bin", half},
          {"music/track03.wav", half}, {"music/track04.wav", empty}, {"BIN/black.bin", nullptr},
          {"wave/se.arc", nullptr}},
         KS_EXIT_NO_DATA, all + " files checked",
         {"BIN/plsel.bin: ", "BIN/ascii01b.3df: ", "BIN/tmfonts.bin: ", "music/track03.wav: refused",
          "music/track04.wav: is empty", "BIN/black.bin: not found", "wave/se.arc: not found"},
         ""},
        {"music tracks and the test set taken away",
         {{"music/track05.wav", nullptr}, {"music/track06.wav", nullptr}, {"music/track28.wav", nullptr},
          {"BIN/testanim.bin", nullptr}},
         0, ": 0 with problems", {},
         "BIN/testanim.bin (the texture-animation test set, which no path of the game reads), "
         "music/track05.wav .. track06.wav, track28.wav (silence where that music plays)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kstest::TempDir links;
        for (const std::string& f : files) {
            fs::create_directories(fs::path(links.file(f)).parent_path());
            linkTo(full + "/" + f, links.file(f));
        }
        for (const Change& ch : c.changes) {
            fs::remove(links.file(ch.file));
            if (ch.damage) damagedCopy(full + "/" + ch.file, links.file(ch.file), ch.damage);
        }
        KS_OPTIONS o;
        o.dataDir = links.path();
        o.platformReady = true;
        ASSERT_TRUE(plat::init({plat::Backend::Headless, links.path()}));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = ksCheckData(o);
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        plat::shutdown();
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(c.count), std::string::npos) << out;
        for (const std::string& line : c.problems)
            EXPECT_NE(("\n" + out).find("\n" + links.path() + "/" + line), std::string::npos) << line << "\n" << out;
        const size_t lines = size_t(std::count(out.begin(), out.end(), '\n'));
        EXPECT_EQ(lines, c.problems.size() + 1 + (*c.absent ? 1 : 0)) << out;
        EXPECT_EQ(out.find("not there, and the game goes on without them: ") != std::string::npos, *c.absent != 0)
            << out;
        EXPECT_NE(out.find(c.absent), std::string::npos) << out;
    }
}

// A data folder that is empty, is a file, does not exist or holds only the
// music is said to be so in one line, with status 4.
TEST_F(DataFiles, CheckDataSaysOnceThatTheFolderHoldsNoData) {
    kstest::TempDir scratch;
    const InEmptyFolder here;
    kstest::writeWholeFile(scratch.file("a-file"), "not a folder");
    fs::create_directories(scratch.file("empty"));
    fs::create_directories(scratch.file("music-only/music"));
    kstest::writeWholeFile(scratch.file("music-only/music/track02.wav"), "");
    const struct {
        const char* folder;
        const char* said;
    } cases[] = {
        {"empty", " holds none of the game's files"},
        {"a-file", " is not a folder but a file"},
        {"none-such", " does not exist"},
        {"music-only", " holds none of the game's files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        KS_OPTIONS o;
        o.dataDir = scratch.file(c.folder);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = ksCheckData(o);
        const std::string out = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, KS_EXIT_NO_DATA);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_EQ(out.rfind("ks3030: the data folder " + scratch.file(c.folder) + c.said, 0), 0u) << out;
        EXPECT_NE(out.find("ks3030-mkdata --out DIR"), std::string::npos) << out;
    }
}

}  // namespace

}  // namespace data_files_test
