// Game paths to host paths: separators, case, the working directory before the
// data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/plat.h"
#include "support/store_sandbox.h"

namespace files_test {

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    kstest::TempDir tmp;
    std::string work, data;
    std::string oldCwd;

    void SetUp() override {
        char buf[PATH_MAX];
        ASSERT_NE(::getcwd(buf, sizeof buf), nullptr);
        oldCwd = buf;
        work = tmp.file("work");
        data = tmp.file("data");
        fs::create_directories(work + "/Image");
        fs::create_directories(data + "/BIN");
        fs::create_directories(data + "/Wave");
        fs::create_directories(data + "/only_in_data");
        touch(data + "/BIN/P1Scn.bin", "scene");
        touch(data + "/Wave/SE.ARC", "archive");
        touch(data + "/BIN/same.txt", "data copy");
        fs::create_directories(work + "/bin");
        touch(work + "/bin/SAME.TXT", "work copy");
        ASSERT_EQ(::chdir(work.c_str()), 0);
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data}));
    }
    void TearDown() override {
        plat::shutdown();
        ASSERT_EQ(::chdir(oldCwd.c_str()), 0);
    }
    static void touch(const std::string& path, const std::string& text) { kstest::writeWholeFile(path, text); }
};

TEST_F(FilesTest, GamePathsFindTheirFiles) {
    struct Case {
        std::string game;
        std::string host;
    };
    const Case cases[] = {
        // From the data folder, matched without regard to case.
        {".\\BIN\\p1scn.bin", data + "/BIN/P1Scn.bin"},
        {"bin\\P1SCN.BIN", data + "/BIN/P1Scn.bin"},
        {"wave\\se.arc", data + "/Wave/SE.ARC"},
        {".\\.\\BIN\\\\P1SCN.BIN", data + "/BIN/P1Scn.bin"},
        // The working directory wins when the file is there.
        {".\\BIN\\same.txt", "bin/SAME.TXT"},
        // A new file: its folder decides; missing parts stay as written.
        {"image\\image00.bmp", "Image/image00.bmp"},
        {"only_in_data\\New.File", data + "/only_in_data/New.File"},
        {"nowhere\\X.BIN", data + "/nowhere/X.BIN"},
        {"BIN\\missing.bin", data + "/BIN/missing.bin"},
        // Absolute paths (an install folder from the store) are matched the same way.
        {data + "/wave\\Se.Arc", data + "/Wave/SE.ARC"},
        {tmp.path() + "\\DATA\\bin\\p1scn.BIN", data + "/BIN/P1Scn.bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::resolvePath(c.game.c_str()), c.host) << c.game;
    }
    EXPECT_EQ(plat::resolvePath(""), "");
    EXPECT_EQ(plat::resolvePath(nullptr), "");
}

// A data folder given relative to the working folder: a path through it (the
// sound archive's, the install folder being the data folder) names it once,
// whether or not what lies under it is there.
TEST_F(FilesTest, APathThroughARelativeDataFolderNamesItOnce) {
    plat::shutdown();
    fs::create_directories(work + "/D36/BIN");
    touch(work + "/D36/BIN/p1scn.bin", "scene");
    ASSERT_TRUE(plat::init({plat::Backend::Headless, "D36"}));
    EXPECT_EQ(plat::resolvePath("D36/wave\\se.arc"), "D36/wave/se.arc");
    EXPECT_EQ(plat::resolvePath("D36/bin\\P1SCN.BIN"), "D36/BIN/p1scn.bin");
    EXPECT_EQ(plat::resolvePath("BIN\\P1SCN.BIN"), "D36/BIN/p1scn.bin");
}

TEST_F(FilesTest, ExactNameWinsOverOtherCases) {
    touch(data + "/BIN/a.txt", "lower");
    touch(data + "/BIN/A.TXT", "upper");
    EXPECT_EQ(plat::resolvePath("BIN\\a.txt"), data + "/BIN/a.txt");
    EXPECT_EQ(plat::resolvePath("BIN\\A.TXT"), data + "/BIN/A.TXT");
    EXPECT_EQ(plat::resolvePath("BIN\\A.txt"), data + "/BIN/A.TXT");  // first in byte order
}

TEST_F(FilesTest, OpenAndProbe) {
    FILE* f = plat::openFile(".\\BIN\\P1SCN.BIN", "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(buf, "scene");
    EXPECT_EQ(plat::openFile("BIN\\none.bin", "rb"), nullptr);
    EXPECT_EQ(plat::openFile(nullptr, "rb"), nullptr);

    FILE* w = plat::openFile("image\\image00.bmp", "wb");
    ASSERT_NE(w, nullptr);
    std::fclose(w);
    EXPECT_TRUE(fs::exists(work + "/Image/image00.bmp"));

    EXPECT_TRUE(plat::fileExists("wave\\se.arc"));
    EXPECT_FALSE(plat::fileExists("wave"));
    EXPECT_TRUE(plat::dirExists("IMAGE"));
    EXPECT_TRUE(plat::dirExists(".\\bin"));
    EXPECT_FALSE(plat::dirExists("image\\image00.bmp"));
    EXPECT_FALSE(plat::dirExists("nothing"));
    EXPECT_FALSE(plat::fileExists(""));
}

// A host path is taken as it stands: no other case, no data folder.
TEST_F(FilesTest, HostPathsAreTakenAsWritten) {
    FILE* f = plat::openHostFile((data + "/BIN/P1Scn.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(plat::openHostFile((data + "/bin/p1scn.bin").c_str(), "rb"), nullptr);
    EXPECT_EQ(plat::openHostFile("BIN/P1Scn.bin", "rb"), nullptr);  // only in the data folder
    EXPECT_EQ(plat::openHostFile(nullptr, "rb"), nullptr);
    EXPECT_EQ(plat::absoluteHostPath("bin/../Image"), (fs::current_path() / "Image").string());
}

TEST_F(FilesTest, TemporaryFileHoldsItsBytesUntilRemoved) {
    const std::string bytes("scene\0bytes", 11);
    const std::string name = plat::writeTempFile("ks_files_test_", bytes.data(), bytes.size());
    ASSERT_FALSE(name.empty());
    EXPECT_NE(fs::path(name).filename().string().find("ks_files_test_"), std::string::npos);
    EXPECT_EQ(kstest::readWholeFile(name), bytes);
    EXPECT_TRUE(plat::removeHostFile(name));
    EXPECT_FALSE(fs::exists(name));
    EXPECT_FALSE(plat::removeHostFile(name));
    const std::string empty = plat::writeTempFile("ks_files_test_", nullptr, 0);
    ASSERT_FALSE(empty.empty());
    EXPECT_EQ(fs::file_size(empty), 0u);
    EXPECT_TRUE(plat::removeHostFile(empty));
}

TEST_F(FilesTest, FileViewsHoldTheBytesOrSayWhyNot) {
    plat::FileView v;
    uint64_t size = 0;
    ASSERT_EQ(plat::viewFile(".\\wave\\se.arc", 100, &v, &size), plat::ViewResult::Ok);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.data()), v.size()), "archive");
    EXPECT_EQ(size, 7u);
    plat::FileView moved = std::move(v);  // the bytes go with the view
    EXPECT_EQ(moved.size(), 7u);
    EXPECT_EQ(v.size(), 0u);
    EXPECT_EQ(plat::viewFile("wave\\se.arc", 6, &moved, &size), plat::ViewResult::TooLarge);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(moved.size(), 0u);  // emptied, not left holding the old file
    EXPECT_EQ(plat::viewFile("wave\\none.arc", 100, &v), plat::ViewResult::Missing);
    EXPECT_EQ(plat::viewHostFile(data.c_str(), 100, &v), plat::ViewResult::Unreadable);  // a folder
    touch(tmp.file("empty"), "");
    ASSERT_EQ(plat::viewHostFile(tmp.file("empty").c_str(), 100, &v), plat::ViewResult::Ok);
    EXPECT_EQ(v.size(), 0u);
    EXPECT_NE(v.data(), nullptr);
}

}  // namespace

}  // namespace files_test
