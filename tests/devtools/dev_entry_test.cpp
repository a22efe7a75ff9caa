// The developer entry: the option names a known screen, and the debug select's
// entry sets the debug flag after the master sequence has cleared it on its
// first frame, so that the master sequence runs the debug select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/mainx.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/world.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "support/store_sandbox.h"
#include "tools/devScreen.h"

namespace dev_entry_test {

namespace {

int parse(std::vector<std::string> args, KS_OPTIONS* opt) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string message;
    return ksParseOptions(int(argv.size()), argv.data(), opt, &message);
}

TEST(DevEntry, OptionNamesAKnownScreen) {
    KS_OPTIONS opt;
    EXPECT_EQ(parse({"ks3030", "--dev-screen", "stage"}, &opt), 0);
    EXPECT_EQ(opt.devScreen, "stage");
    EXPECT_EQ(parse({"ks3030", "--dev-screen", "select"}, &opt), 0);
    EXPECT_EQ(parse({"ks3030", "--dev-screen", "model"}, &opt), 0);
    EXPECT_EQ(parse({"ks3030", "--dev-screen", "nosuch"}, &opt), -1);
    EXPECT_EQ(parse({"ks3030", "--dev-screen"}, &opt), -1);
    EXPECT_EQ(parse({"ks3030"}, &opt), 0);
    EXPECT_TRUE(opt.devScreen.empty());
    EXPECT_EQ(devScreenFind(nullptr), -1);
    EXPECT_FALSE(devScreenStart(-1));
}

class DebugSelectEntry : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        TSInit();
    }
    void TearDown() override {
        TSInit();
        debugFlag = 0;
        RecordingLibraryTest::TearDown();
    }
    kstest::StoreSandbox store;
};

TEST_F(DebugSelectEntry, FlagIsSetAfterTheMasterSequenceBoots) {
    debugFlag = 0;
    ASSERT_TRUE(devScreenStart(devScreenFind("select")));
    TSSortProcess();
    TSServeProcess();  // the master sequence's boot clears the flag; the entry sets it
    TSSortProcess();
    EXPECT_EQ(debugFlag, 1);
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0);  // the entry has ended
    EXPECT_EQ(TSCountActiveProcess(PROC_MOTHER), 1);
}

}  // namespace

}  // namespace dev_entry_test
