// Two copies of the game on one settings folder: each save reads the file again
// and writes only what that copy changed, so a ranking place, an unlock or a
// setting another copy saved meanwhile stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// The real disk under a copy that stops itself (as Ctrl-Z stops it) once,
// in the middle of a save: after its temporary file is written, or as it is
// about to put it in the file's place. `canSwap` false: a file system that
// cannot swap two names.
struct StoppingFiles final : plat::StoreFiles {
    enum Where { AfterTheTemporaryFile, BeforeReplacing };
    plat::StoreFiles& disk = plat::storeSystemFiles();
    Where where = BeforeReplacing;
    bool canSwap = true, armed = false;

    void stopHere(Where at) {
        if (!armed || at != where) return;
        armed = false;
        ::raise(SIGSTOP);
    }
    int read(const std::string& p, size_t n, std::string* t) override { return disk.read(p, n, t); }
    int makeDirs(const std::string& d) override { return disk.makeDirs(d); }
    int writeFile(const std::string& p, const std::string& t) override {
        const int err = disk.writeFile(p, t);
        if (err == 0 && p.find(".tmp-") != std::string::npos) stopHere(AfterTheTemporaryFile);
        return err;
    }
    int rename(const std::string& a, const std::string& b) override {
        stopHere(BeforeReplacing);
        return disk.rename(a, b);
    }
    int swap(const std::string& a, const std::string& b, bool* displaced) override {
        *displaced = false;
        if (!canSwap) return ENOSYS;
        stopHere(BeforeReplacing);
        return disk.swap(a, b, displaced);
    }
    std::string resolve(const std::string& p) override { return disk.resolve(p); }
    int remove(const std::string& p) override { return disk.remove(p); }
    bool exists(const std::string& p) override { return disk.exists(p); }
    int list(const std::string& d, std::vector<std::string>* n) override { return disk.list(d, n); }
    int lock(const std::string& p, int w, int* h) override { return disk.lock(p, w, h); }
    int lockFolder(const std::string& d, int w, int* h) override { return disk.lockFolder(d, w, h); }
    void unlock(int h) override { disk.unlock(h); }
    int keepPermissions(const std::string& like, const std::string& p) override {
        return disk.keepPermissions(like, p);
    }
};

// Ends the children of a test whatever becomes of it.
struct Reapers {
    std::vector<pid_t> pids;
    ~Reapers() {
        for (pid_t pid : pids) {
            if (pid <= 0) continue;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Two users share a settings folder that the second may write but not read
// (group write and search only, as drop folders are set up): the second
// user's copy can neither lock the folder nor list it. The first copy is
// stopped in the middle of a save (a changed setting); meanwhile the second
// clears the game (an unlock and a ranking place) and saves; then the first
// goes on. Both saves are in the file: a save never puts back a file older
// than one another copy wrote meanwhile. Becoming two other users takes root;
// elsewhere the test is skipped with a message. The shared lock file's case
// waits out the second a stopped holder costs, asleep.
TEST_F(TwoCopies, ACopyStoppedInItsSaveUndoesNoSaveOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users' copies need a test that may become them (root)";
    constexpr uid_t kOwner = 4311, kDropper = 4312;
    constexpr gid_t kGroup = 4310;
    struct Case {
        const char* what;
        bool oldLockFile;  // a settings.lock only its owner may open, as earlier versions made it
        StoppingFiles::Where where;
        bool canSwap;
        const char* secondSays;  // of settings.lock
    } cases[] = {
        {"settings.lock as earlier versions made it: no lock keeps the second out", true,
         StoppingFiles::BeforeReplacing, true, "/settings.lock cannot serve as the lock of the settings folder"},
        {"settings.lock made now: the second waits for it", false, StoppingFiles::BeforeReplacing, true,
         "/settings.lock (one that is stopped?); going on without waiting for it"},
        {"a file system that cannot swap two names, stopped after the temporary file", true,
         StoppingFiles::AfterTheTemporaryFile, false, "/settings.lock cannot serve as the lock of the settings folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the temp folder, which every user reaches: the settings folder,
        // and a runtime folder for each user's lock where one serves.
        std::string top = (std::filesystem::temp_directory_path() / "ks-drop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(top.data()), nullptr);
        struct Remove {
            std::string dir;
            ~Remove() { std::filesystem::remove_all(dir); }
        } remove{top};
        const std::string shared = top + "/settings", runtime = top + "/runtime";
        ASSERT_EQ(::chmod(top.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(shared.c_str(), 0730), 0);
        ASSERT_EQ(::chown(shared.c_str(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0730), 0);
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(runtime.c_str(), 01777), 0);
        const std::string saidA = box.dir() + "/first.said", saidB = box.dir() + "/second.said";
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        Reapers reapers;
        std::fflush(nullptr);
        // The first user's copy: its first start, then a save it is stopped in.
        const pid_t first = ::fork();
        if (first == 0) {
            const int out = ::open(saidA.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            ::dup2(out, 2);
            ::umask(002);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            if (::setgid(kGroup) != 0 || ::setuid(kOwner) != 0) _exit(2);
            if (c.oldLockFile) {
                const int fd = ::open((shared + "/settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (fd < 0 || ::fchmod(fd, 0600) != 0) _exit(3);
                ::close(fd);
            }
            static StoppingFiles stopping;
            stopping.where = c.where;
            stopping.canSwap = c.canSwap;
            plat::storeSetFiles(&stopping);
            plat::storeSetDirectory(shared);
            if (regCreateMissingGroups() != 0) _exit(4);
            Copy copy;
            copy.load();
            stopping.armed = true;
            GameSetting[SET_DIFFICULTY] = 7;
            _exit(regSaveSetting() == 0 && !stopping.armed ? 0 : 5);
        }
        reapers.pids.push_back(first);
        ASSERT_GT(first, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
        ASSERT_TRUE(WIFSTOPPED(status)) << status << "\n" << kstest::readWholeFile(saidA);
        // The second user's copy: it starts, clears the game and saves.
        const pid_t second = ::fork();
        if (second == 0) {
            const int out = ::open(saidB.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            ::dup2(out, 2);
            ::umask(002);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            if (::setgid(kGroup) != 0 || ::setuid(kDropper) != 0) _exit(2);
            plat::storeSetDirectory(shared);
            Copy copy;
            copy.load();
            enter(4, "WXB", 5000);
            bool ok = regSaveRanking() == 0;
            plat::storeBeginBatch();
            ok = regCreateSpflag() == 0 && ok;
            int32_t flags[SPFLAG_COUNT] = {1, 1, 1, 1};
            ok = regSaveSpFlags(flags) == 0 && ok;
            ok = plat::storeEndBatch() == plat::STORE_OK && ok;
            char byte = 1;
            if (::write(saved[1], &byte, 1) != 1) _exit(3);
            // A save waiting for the lock is made by a later call once the first goes on.
            for (int t = 0; t < 300 && plat::storePending(); ++t) {
                ::usleep(10000);
                plat::storeFileRead();
            }
            _exit(ok && !plat::storePending() ? 0 : 4);
        }
        reapers.pids.push_back(second);
        ASSERT_GT(second, 0);
        char byte = 0;
        ASSERT_EQ(::read(saved[0], &byte, 1), 1);
        ::kill(first, SIGCONT);
        for (pid_t& pid : reapers.pids) {
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            pid = 0;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        ::close(saved[0]);
        ::close(saved[1]);
        const std::string said = kstest::readWholeFile(saidA) + kstest::readWholeFile(saidB);
        SCOPED_TRACE(said);
        plat::storeSetDirectory(shared);
        const std::string text = kstest::readWholeFile(shared + "/settings.ini");
        SCOPED_TRACE(text);
        const Stored s = readBack();
        EXPECT_EQ(s.settings[SET_DIFFICULTY], 7) << "the first's save";
        EXPECT_TRUE(placeIs(s.ranking.entry[4][0], "WXB", 5000)) << "the second's ranking place";
        for (int f : {SPF_ZHAL, SPF_SOLEN, SPF_RAVO}) EXPECT_EQ(s.flags[f], 1) << "the second's unlock " << f;
        EXPECT_NE(text.find("\"spflag\" = dword 1"), std::string::npos);
        EXPECT_NE(kstest::readWholeFile(saidB).find(c.secondSays), std::string::npos);
        for (const char* lost : {"cannot be saved", "not saved"}) EXPECT_EQ(said.find(lost), std::string::npos);
        plat::storeSetDirectory(box.dir());
    }
}

}  // namespace
}  // namespace two_copies_test
