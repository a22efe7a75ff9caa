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

#include <algorithm>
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
    EXPECT_NE(said.find("settings store: another copy of the game kept " + lock + " through a wait of 1000 ms"),
              std::string::npos)
        << said;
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
// in the middle of a save: after its temporary file is written, as it is
// about to put it in the file's place, or just after it swapped it in.
// `canSwap` false: a file system that cannot swap two names.
struct StoppingFiles final : kstest::DiskFiles {
    enum Where { AfterTheTemporaryFile, BeforeReplacing, AfterTheExchange };
    Where where = BeforeReplacing;
    bool canSwap = true, armed = false;
    std::string file;  // the settings file

    void stopHere(Where at) {
        if (!armed || at != where) return;
        armed = false;
        ::raise(SIGSTOP);
    }
    int writeFile(const std::string& p, const std::string& t) override {
        const int err = disk.writeFile(p, t);
        if (err == 0 && p.find(".tmp-") != std::string::npos) stopHere(AfterTheTemporaryFile);
        return err;
    }
    int rename(const std::string& a, const std::string& b) override {
        if (b == file) stopHere(BeforeReplacing);
        return disk.rename(a, b);
    }
    int swap(const std::string& a, const std::string& b, bool* displaced) override {
        *displaced = false;
        if (!canSwap) return ENOSYS;
        stopHere(BeforeReplacing);
        const int err = disk.swap(a, b, displaced);
        if (*displaced) stopHere(AfterTheExchange);
        return err;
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
// goes on. Both saves are in the file, every row: a save never puts back a
// file older than one another copy wrote meanwhile, nor writes into one.
// Where settings.lock is the first user's (one earlier versions made for its
// owner alone is opened up at the first user's start), the second waits for
// it and saves once the first goes on; where it is a third user's, which
// neither may open, nothing keeps the second out and its save is made while
// the first is stopped. Becoming two other users takes root; elsewhere the
// test is skipped with a message. It takes about ten seconds, nearly all of
// them asleep: the rows with a lock the second waits for wait out the second
// a stopped holder costs, and every save syncs the disk (listed in
// tests/ctest_cost.txt, so it runs in a process of its own, first).
TEST_F(TwoCopies, ACopyStoppedInItsSaveUndoesNoSaveOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users' copies need a test that may become them (root)";
    constexpr uid_t kOwner = 4311, kDropper = 4312;
    constexpr gid_t kGroup = 4310;
    enum LockFile { NewLock, OwnersOldLock, ThirdUsersOldLock };
    struct Case {
        const char* what;
        LockFile lockFile;
        mode_t umask;
        StoppingFiles::Where where;
        bool canSwap;
        const char* secondSays;  // of settings.lock
    } cases[] = {
        {"settings.lock made now: the second waits for it", NewLock, 002, StoppingFiles::BeforeReplacing, true,
         "/settings.lock through a wait of 1000 ms; going on without waiting for it"},
        {"the first user's settings.lock as earlier versions made it, opened up at its start", OwnersOldLock, 002,
         StoppingFiles::BeforeReplacing, true, "/settings.lock through a wait of 1000 ms"},
        {"umask 022, files 644, the first user's old settings.lock, stopped at the temporary file", OwnersOldLock,
         022, StoppingFiles::AfterTheTemporaryFile, true, "/settings.lock through a wait of 1000 ms"},
        {"umask 022, files 644, the first user's old settings.lock, stopped after the exchange", OwnersOldLock, 022,
         StoppingFiles::AfterTheExchange, true, "/settings.lock through a wait of 1000 ms"},
        {"umask 022, files 644, a third user's old settings.lock: no lock keeps the second out, stopped at the "
         "temporary file",
         ThirdUsersOldLock, 022, StoppingFiles::AfterTheTemporaryFile, true,
         "/settings.lock cannot serve as the lock of the settings folder"},
        {"umask 022, files 644, a third user's old settings.lock, stopped after the exchange", ThirdUsersOldLock, 022,
         StoppingFiles::AfterTheExchange, true, "/settings.lock cannot serve as the lock of the settings folder"},
        {"umask 002, a third user's old settings.lock, stopped before replacing", ThirdUsersOldLock, 002,
         StoppingFiles::BeforeReplacing, true, "/settings.lock cannot serve as the lock of the settings folder"},
        {"a file system that cannot swap two names, stopped after the temporary file", ThirdUsersOldLock, 002,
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
        const std::string lockFile = shared + "/settings.lock";
        ASSERT_EQ(::chmod(top.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(shared.c_str(), 0730), 0);
        ASSERT_EQ(::chown(shared.c_str(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0730), 0);
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(runtime.c_str(), 01777), 0);
        if (c.lockFile == ThirdUsersOldLock) {
            kstest::writeWholeFile(lockFile, "");
            ASSERT_EQ(::chmod(lockFile.c_str(), 0600), 0);
        }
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
            ::umask(c.umask);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            if (::setgid(kGroup) != 0 || ::setuid(kOwner) != 0) _exit(2);
            if (c.lockFile == OwnersOldLock) {
                const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (fd < 0 || ::fchmod(fd, 0600) != 0) _exit(3);
                ::close(fd);
            }
            static StoppingFiles stopping;
            stopping.where = c.where;
            stopping.canSwap = c.canSwap;
            stopping.file = shared + "/settings.ini";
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
            ::umask(c.umask);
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
        for (const char* never : {"cannot be saved", "not saved", "left readable by its owner alone", "stopped?",
                                  "cannot write", "holds a save of another copy"})
            EXPECT_EQ(said.find(never), std::string::npos) << never;
        // Said only where true: the second's copies share no lock with the
        // first's where settings.lock is a third user's.
        EXPECT_EQ(said.find("so the copies of the game of other users on it are not kept out") != std::string::npos,
                  c.lockFile == ThirdUsersOldLock);
        struct stat lock;
        ASSERT_EQ(::stat(lockFile.c_str(), &lock), 0);
        if (c.lockFile != ThirdUsersOldLock) {
            EXPECT_EQ(lock.st_mode & 0777, 0666 & ~c.umask) << "settings.lock as a new one is made";
        }
        struct stat file;
        ASSERT_EQ(::stat((shared + "/settings.ini").c_str(), &file), 0);
        EXPECT_EQ(file.st_mode & 0777, 0666 & ~c.umask);
        for (const auto& e : std::filesystem::directory_iterator(shared))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        plat::storeSetDirectory(box.dir());
    }
}

// The real disk under a copy whose save another copy's save overtakes: just
// after this copy's temporary file is written, the other's file takes the
// settings file's place, as the other's rename would put it there. The copy
// then ends without a word (as kill -9 ends it) just after step `killAfter`
// of its save.
struct OvertakenFiles final : kstest::DiskFiles {
    enum Step { Write, Exchange, SwapBack, WriteAgain, ExchangeAgain, Never };
    Step killAfter = Never;
    std::string file, others;  // the settings file, and the other copy's save
    int writes = 0, swaps = 0;

    void after(Step step) {
        if (step == killAfter) _exit(137);
    }
    int writeFile(const std::string& p, const std::string& t) override {
        const int err = disk.writeFile(p, t);
        if (p.find(".tmp-") == std::string::npos) return err;
        if (++writes == 1) {
            kstest::writeWholeFile(file + ".other", others);
            ::rename((file + ".other").c_str(), file.c_str());
        }
        after(writes == 1 ? Write : WriteAgain);
        return err;
    }
    int swap(const std::string& a, const std::string& b, bool* displaced) override {
        const int err = disk.swap(a, b, displaced);
        ++swaps;
        after(swaps == 1 ? Exchange : swaps == 2 ? SwapBack : ExchangeAgain);
        return err;
    }
};

// A copy saves a ranking place while another copy (sharing no lock with it)
// clears the game: a ranking place, the unlocks, "spflag", and in the second
// half of the cases a setting (which no part of the game saves, but a file
// may hold one changed by hand). The first is killed just after each step
// of its save (its file written, swapped into place, the other's put back,
// its file written again over the other's, swapped in again) and the game
// starts again: the other's save is never lost. Where the first was killed
// holding the other's save, the start merges it into the file and says so;
// a setting of it that the file holds otherwise cannot be told older or
// newer, so that save is kept beside the file, said. Every start says what happened
// to what it found, and nothing else.
TEST_F(TwoCopies, ACopyKilledAtAnyStepOfItsSaveLosesNoSaveOfAnother) {
    using Step = OvertakenFiles::Step;
    struct Case {
        Step killAfter;
        bool firstSaved;   // the first's place is in the file
        const char* said;  // what the start says ("": nothing)
    } cases[] = {
        {Step::Write, false, "removed {dir}/settings.ini.tmp-{pid}, left by a write that did not finish"},
        {Step::Exchange, true,
         "holds a save of another copy of the game (user root's) that a copy which ended in the middle of its own "
         "save (process {pid}) had taken out of {dir}/settings.ini's place; it is merged into the file"},
        {Step::SwapBack, false, "removed {dir}/settings.ini.tmp-{pid}-"},
        {Step::WriteAgain, false, "removed {dir}/settings.ini.tmp-{pid}, left by a write that did not finish"},
        {Step::ExchangeAgain, true, ""},
        {Step::Never, true, ""},
    };
    auto fill = [&](std::string text, pid_t pid) {
        for (auto [from, to] : {std::pair<std::string, std::string>{"{dir}", box.dir()}, {"{pid}", std::to_string(pid)}})
            for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
        return text;
    };
    for (bool otherSetting : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(int(c.killAfter)) + (otherSetting ? " (the other saves a setting too)" : ""));
            for (const auto& e : std::filesystem::directory_iterator(box.dir())) std::filesystem::remove(e.path());
            plat::storeReload();
            ASSERT_EQ(regCreateMissingGroups(), 0);
            const std::string before = box.readFile();
            // The other copy's save, made over the file as it stands.
            Copy other;
            other.load();
            enter(4, "WXB", 5000);
            ASSERT_EQ(regSaveRanking(), 0);
            plat::storeBeginBatch();
            ASSERT_EQ(regCreateSpflag(), 0);
            int32_t flags[SPFLAG_COUNT] = {1, 1, 1, 1};
            ASSERT_EQ(regSaveSpFlags(flags), 0);
            if (otherSetting) {
                GameSetting[SET_VS_CPU] = 3;
                ASSERT_EQ(regSaveSetting(), 0);
            }
            ASSERT_EQ(plat::storeEndBatch(), plat::STORE_OK);
            const std::string others = box.readFile();
            box.writeFile(before);

            std::fflush(nullptr);
            const pid_t first = ::fork();
            if (first == 0) {
                static OvertakenFiles overtaken;
                overtaken.killAfter = c.killAfter;
                overtaken.file = box.file();
                overtaken.others = others;
                plat::storeSetFiles(&overtaken);
                Copy copy;
                copy.load();
                enter(2, "AAA", 7000);
                _exit(regSaveRanking() == 0 ? 0 : 1);
            }
            ASSERT_GT(first, 0);
            int status = 0;
            ASSERT_EQ(::waitpid(first, &status, 0), first);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), c.killAfter == Step::Never ? 0 : 137) << "the step was reached";

            // The game starts again.
            testing::internal::CaptureStderr();
            const Stored s = readBack();
            const std::string said = testing::internal::GetCapturedStderr();
            const std::string text = box.readFile();
            SCOPED_TRACE(text);
            EXPECT_TRUE(placeIs(s.ranking.entry[4][0], "WXB", 5000)) << "the other's ranking place";
            for (int f : {SPF_ZHAL, SPF_SOLEN, SPF_RAVO}) EXPECT_EQ(s.flags[f], 1) << "the other's unlock " << f;
            EXPECT_NE(text.find("\"spflag\" = dword 1"), std::string::npos);
            EXPECT_EQ(placeIs(s.ranking.entry[2][0], "AAA", 7000), c.firstSaved) << "the first's place";
            std::string says = fill(c.said, first);
            // The other's setting: in the file, or (taken out by the first and
            // not told older) in the save kept beside it.
            const bool keptBeside = otherSetting && c.killAfter == Step::Exchange;
            if (keptBeside) {
                EXPECT_EQ(s.settings[SET_VS_CPU], 2);
                says = fill("it is merged into the file but for Software\\QUELT\\KS3030\\Setting\\VS_CPU: that save "
                            "is kept as {dir}/settings.ini.kept-",
                            first);
            } else {
                EXPECT_EQ(s.settings[SET_VS_CPU], otherSetting ? 3 : 2) << "the other's setting";
            }
            if (says.empty()) {
                EXPECT_EQ(said, "");
            } else {
                EXPECT_NE(said.find(says), std::string::npos) << said;
                EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            }
            int kept = 0;
            for (const auto& e : std::filesystem::directory_iterator(box.dir())) {
                const std::string name = e.path().filename().string();
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
                if (name.find(".kept-") == std::string::npos) continue;
                ++kept;
                EXPECT_NE(kstest::readWholeFile(e.path()).find("\"VS_CPU\" = dword 3"), std::string::npos);
            }
            EXPECT_EQ(kept, keptBeside ? 1 : 0);
            // ... and the next start finds nothing more to say or do.
            const unsigned writes = plat::storeWriteCount();
            testing::internal::CaptureStderr();
            readBack();
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            EXPECT_EQ(plat::storeWriteCount(), writes);
        }
    }
}

}  // namespace
}  // namespace two_copies_test
