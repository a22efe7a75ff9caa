// Two copies of the game on one settings folder: each save reads the file again
// and writes only what that copy changed, so a ranking place, an unlock or a
// setting another copy saved meanwhile stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "platform/store.h"
#include "runtime/reg.h"
#include "support/store_sandbox.h"

namespace two_copies_test {
namespace {

class TwoCopies : public ::testing::Test {
protected:
    kstest::StoreSandbox box;
    kstest::TempDir dataTmp;

    void SetUp() override {
        ASSERT_TRUE(plat::init({plat::Backend::Headless, dataTmp.path()}));
        ASSERT_EQ(regCreateMissingGroups(), 0);
    }
    void TearDown() override { plat::shutdown(); }
};

// What a copy loads at its start.
struct Copy {
    int32_t flags[SPFLAG_COUNT] = {};
    void load() {
        plat::storeReload();
        ASSERT_EQ(regLoadSetting(), 0);
        ASSERT_EQ(regLoadRanking(), 0);
        ASSERT_EQ(regLoadSpFlags(flags), 0);
    }
};

// As name entry writes a new place.
void enter(int fighter, const char* name, uint32_t time) {
    RANK_ENTRY* row = rankData.entry[fighter];
    int place = 0;
    while (place < RANK_PLACES && !regRankBeats(time, row[place].time)) ++place;
    ASSERT_LT(place, RANK_PLACES);
    for (int k = RANK_PLACES - 1; k > place; --k) row[k] = row[k - 1];
    std::memset(row[place].name, 0, 4);
    std::memcpy(row[place].name, name, std::strlen(name));
    row[place].time = time;
}

struct Stored {
    RANK_DATA ranking;
    int32_t flags[SPFLAG_COUNT];
    int32_t settings[SETTING_COUNT];
};

Stored readBack() {
    Stored out{};
    plat::storeReload();
    EXPECT_EQ(regLoadRanking(), 0);
    out.ranking = rankData;
    EXPECT_EQ(regLoadSpFlags(out.flags), 0);
    EXPECT_EQ(regLoadSetting(), 0);
    std::memcpy(out.settings, GameSetting, sizeof out.settings);
    return out;
}

bool placeIs(const RANK_ENTRY& e, const char* name, uint32_t time) {
    return std::strcmp(e.name, name) == 0 && e.time == time;
}

// One copy loads; the other saves (here, a second load and save in between:
// the store of this process is the other copy until the first saves); then the
// first saves. Both saves are in the file.
TEST_F(TwoCopies, EachSaveKeepsWhatTheOtherSaved) {
    struct Case {
        const char* what;
        std::function<void()> first, other;
        std::function<void(const Stored&)> check;
    } cases[] = {
        {"both enter initials for one fighter",
         [] {
             enter(3, "ACE", 10000);
             EXPECT_EQ(regSaveRanking(), 0);
         },
         [] {
             enter(3, "BOB", 20000);
             EXPECT_EQ(regSaveRanking(), 0);
         },
         [](const Stored& s) {
             EXPECT_TRUE(placeIs(s.ranking.entry[3][0], "ACE", 10000));
             EXPECT_TRUE(placeIs(s.ranking.entry[3][1], "BOB", 20000));
             EXPECT_TRUE(placeIs(s.ranking.entry[3][2], "QUE", 36000));
         }},
        {"each enters for another fighter, the later one's time the shorter",
         [] {
             enter(0, "ZED", 500);
             EXPECT_EQ(regSaveRanking(), 0);
         },
         [] {
             enter(12, "AMY", 90000);
             EXPECT_EQ(regSaveRanking(), 0);
         },
         [](const Stored& s) {
             EXPECT_TRUE(placeIs(s.ranking.entry[0][0], "ZED", 500));
             EXPECT_TRUE(placeIs(s.ranking.entry[12][2], "AMY", 90000));
         }},
        {"both clear and unlock a different fighter",
         [] {
             int32_t flags[SPFLAG_COUNT] = {1, 0, 1, 0};
             EXPECT_EQ(regSaveSpFlags(flags), 0);
         },
         [] {
             int32_t flags[SPFLAG_COUNT] = {1, 1, 0, 0};
             EXPECT_EQ(regSaveSpFlags(flags), 0);
         },
         [](const Stored& s) {
             EXPECT_EQ(s.flags[SPF_ZHAL], 1);
             EXPECT_EQ(s.flags[SPF_SOLEN], 1);
             EXPECT_EQ(s.flags[SPF_RAVO], 0);
         }},
        {"one saves a ranking, the other a setting",
         [] {
             enter(5, "ACE", 10000);
             EXPECT_EQ(regSaveRanking(), 0);
         },
         [] {
             GameSetting[SET_DIFFICULTY] = 7;
             EXPECT_EQ(regSaveSetting(), 0);
         },
         [](const Stored& s) {
             EXPECT_TRUE(placeIs(s.ranking.entry[5][0], "ACE", 10000));
             EXPECT_EQ(s.settings[SET_DIFFICULTY], 7);
         }},
        {"both change a setting: each keeps the one it changed, the later wins the same one",
         [] {
             GameSetting[SET_VS_CPU] = 3;
             GameSetting[SET_TIME_LIMIT] = 4;
             EXPECT_EQ(regSaveSetting(), 0);
         },
         [] {
             GameSetting[SET_DIFFICULTY] = 1;
             GameSetting[SET_TIME_LIMIT] = 1;
             EXPECT_EQ(regSaveSetting(), 0);
         },
         [](const Stored& s) {
             EXPECT_EQ(s.settings[SET_DIFFICULTY], 1);
             EXPECT_EQ(s.settings[SET_VS_CPU], 3);
             EXPECT_EQ(s.settings[SET_TIME_LIMIT], 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::storeReload();
        ASSERT_EQ(plat::storeDeleteKey(REG_KEY_PRODUCT), plat::STORE_OK);
        ASSERT_EQ(regCreateMissingGroups(), 0);
        // The first copy's start: its store in memory, kept aside as the file
        // changes under it.
        Copy first;
        first.load();
        const std::string firstView = box.readFile();
        // The other copy starts and saves.
        Copy other;
        other.load();
        c.other();
        const std::string afterOther = box.readFile();
        // The first copy's memory as it was: its view of the file, unchanged since
        // it loaded. Here: load that view, then put the other's file back under it.
        box.writeFile(firstView);
        first.load();
        box.writeFile(afterOther);
        c.first();
        c.check(readBack());
    }
}

// Two real programs on one folder, started together, both loading before either
// saves, each entering a place and unlocking a fighter: both are in the file,
// every time.
TEST_F(TwoCopies, TwoProcessesSavingAtOnceKeepBoth) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        plat::storeReload();
        ASSERT_EQ(plat::storeDeleteKey(REG_KEY_PRODUCT), plat::STORE_OK);
        ASSERT_EQ(regCreateMissingGroups(), 0);
        int loaded[2], go[2];
        ASSERT_EQ(::pipe(loaded), 0);
        ASSERT_EQ(::pipe(go), 0);
        pid_t pids[2];
        for (int c = 0; c < 2; ++c) {
            pids[c] = ::fork();
            if (pids[c] == 0) {
                int32_t flags[SPFLAG_COUNT] = {};
                plat::storeReload();
                regLoadRanking();
                regLoadSpFlags(flags);
                char byte = 1;
                if (::write(loaded[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) _exit(2);
                enter(7, c ? "TWO" : "ONE", uint32_t(1000 + 10 * c));
                flags[c ? SPF_SOLEN : SPF_ZHAL] = 1;
                const bool ok = regSaveRanking() == 0 && regSaveSpFlags(flags) == 0;
                _exit(ok ? 0 : 1);
            }
        }
        char byte = 0;
        for (int c = 0; c < 2; ++c) ASSERT_EQ(::read(loaded[0], &byte, 1), 1);
        kstest::runChildren(go[1], {pids[0], pids[1]});
        for (int fd : {loaded[0], loaded[1], go[0], go[1]}) ::close(fd);
        const Stored s = readBack();
        SCOPED_TRACE(box.readFile());
        EXPECT_TRUE(placeIs(s.ranking.entry[7][0], "ONE", 1000));
        EXPECT_TRUE(placeIs(s.ranking.entry[7][1], "TWO", 1010));
        EXPECT_EQ(s.flags[SPF_ZHAL], 1);
        EXPECT_EQ(s.flags[SPF_SOLEN], 1);
    }
}

// A copy stopped (Ctrl-Z, SIGSTOP) while it held the settings lock holds no
// other copy's start more than about a second: the start says so and goes on
// with the file as it stands; a save waits in memory until the stopped copy is
// gone, and is made then. The start's second of waiting is spent asleep.
TEST_F(TwoCopies, ACopyStoppedHoldingTheLockHoldsNoStart) {
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const std::string lock = box.dir() + "/settings.lock";
    const pid_t stopped = ::fork();
    if (stopped == 0) {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        char byte = 1;
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked[1], &byte, 1) != 1) _exit(1);
        ::raise(SIGSTOP);
        _exit(0);
    }
    // Ends the stopped copy whatever becomes of the test (a pid of 0 or less is
    // no process of the test's own: nothing is sent then).
    struct Reaper {
        pid_t pid;
        void reap() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = 0;
        }
        ~Reaper() { reap(); }
    } reaper{stopped};
    ASSERT_GT(stopped, 0);
    char byte = 0;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    ::close(locked[0]);
    ::close(locked[1]);

    testing::internal::CaptureStderr();
    const auto t0 = std::chrono::steady_clock::now();
    Copy copy;
    copy.load();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    int32_t cleared[SPFLAG_COUNT] = {1, 1, 1, 1};
    EXPECT_EQ(regSaveSpFlags(cleared), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(took, 1.5) << "the start goes on";
    EXPECT_EQ(copy.flags[SPF_STORY], 1);
    EXPECT_NE(said.find("settings store: another copy of the game holds " + lock), std::string::npos) << said;
    EXPECT_TRUE(plat::storePending());
    EXPECT_NE(box.readFile().find("\"Ravo\" = dword 0"), std::string::npos);

    reaper.reap();
    testing::internal::CaptureStderr();
    plat::storeFileRead();  // any later call of the store makes the save
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(plat::storePending());
    EXPECT_NE(box.readFile().find("\"Ravo\" = dword 1"), std::string::npos);
}

}  // namespace
}  // namespace two_copies_test
