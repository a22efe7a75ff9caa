// The generated data the tests share (support/effect_data.h): each process reads
// a folder of links of its own, which outlives the published folder (a newer
// build's publication removes it under processes still running); a publication
// removes earlier builds' folders and those of ended processes, never a live
// process's; a process that cannot link the published files writes its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/effect_data.h"
#include "support/store_sandbox.h"

namespace shared_data_test {

namespace {

namespace fs = std::filesystem;

int writes = 0;

bool writeProbe(const std::string& dir) {
    ++writes;
    kstest::writeWholeFile(dir + "/BIN/probe.bin", "probe " + std::to_string(writes));
    return true;
}

// The shared folders made under a temporary folder of the test's own.
class SharedData : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* t = std::getenv("KS_TEST_TMP")) saved_ = t, hadTmp_ = true;
        ::setenv("KS_TEST_TMP", tmp_.path().c_str(), 1);
        writes = 0;
    }
    void TearDown() override {
        if (hadTmp_)
            ::setenv("KS_TEST_TMP", saved_.c_str(), 1);
        else
            ::unsetenv("KS_TEST_TMP");
    }
    // The published folder of a process's folder (its name less ".run<pid>").
    static std::string published(const std::string& mine) { return mine.substr(0, mine.rfind(".run")); }

    kstest::TempDir tmp_;

private:
    std::string saved_;
    bool hadTmp_ = false;
};

TEST_F(SharedData, EachProcessReadsLinksOfItsOwnThatOutliveThePublishedFolder) {
    const std::string mine = kstest::sharedFolder("probe", writeProbe);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(mine, published(mine) + ".run" + std::to_string(::getpid()));
    EXPECT_EQ(kstest::readWholeFile(published(mine) + "/BIN/probe.bin"), "probe 1");
    // A newer build's process removes the folder while this one still reads.
    fs::remove_all(published(mine));
    EXPECT_EQ(kstest::readWholeFile(mine + "/BIN/probe.bin"), "probe 1");
    // The next process (the same call again) writes and publishes it anew.
    EXPECT_EQ(kstest::sharedFolder("probe", writeProbe), mine);
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(fs::exists(published(mine) + "/BIN/probe.bin"));
}

TEST_F(SharedData, APublicationRemovesEarlierBuildsAndEndedProcessesButNoLiveOnes) {
    const std::string mine = kstest::sharedFolder("probe", writeProbe);
    const std::string now = published(mine);
    const std::string earlier = now.substr(0, now.rfind('-') + 1) + "12345";  // another build time
    // A process that has ended, and one that runs (the one that started us).
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string ended = ".run" + std::to_string(child), live = ".run" + std::to_string(::getppid());
    const struct {
        std::string folder;
        bool kept;
    } cases[] = {
        {earlier, false},
        {earlier + ended, false},
        {now + ".part" + std::to_string(child), false},
        {earlier + live, true},
        {now + live, true},
        {tmp_.path() + "/probe-font-" + now.substr(now.rfind('/') + 7), true},  // another kind's
    };
    for (const auto& c : cases) {
        fs::create_directories(c.folder + "/BIN");
        kstest::writeWholeFile(c.folder + "/BIN/probe.bin", "old");
        ASSERT_TRUE(fs::exists(c.folder + "/BIN/probe.bin"));
    }
    fs::remove_all(now);  // so that this call publishes
    kstest::sharedFolder("probe", writeProbe);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(c.folder), c.kept) << c.folder;
    EXPECT_TRUE(fs::exists(mine + "/BIN/probe.bin"));
}

// The published folder is there but its files cannot all be linked (here it
// holds none): the process writes files of its own.
TEST_F(SharedData, AProcessThatCannotLinkThePublishedFilesWritesItsOwn) {
    const std::string mine = kstest::sharedFolder("probe", writeProbe);
    fs::remove_all(published(mine));
    fs::create_directories(published(mine));
    EXPECT_EQ(kstest::sharedFolder("probe", writeProbe), mine);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(kstest::readWholeFile(mine + "/BIN/probe.bin"), "probe 2");
    EXPECT_FALSE(fs::exists(published(mine) + "/BIN")) << "nothing is written into the published folder";
}

}  // namespace

}  // namespace shared_data_test
