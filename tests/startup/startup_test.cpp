// Start-up, the frame loop and shutdown, run in-process on the headless backend:
// the single-instance test, the settings block, the root process's first frame,
// minimised windows, sound failures, the start pause, the exit question and the
// application window procedure's characters.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "VXLlib/NgrAppWindow.h"
#include "game/mother.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"
#include "platform/instance.h"
#include "platform/plat.h"
#include "platform/store.h"
#include "runtime/Tssvc.h"
#include "runtime/ds.h"
#include "runtime/reg.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "support/game_session.h"

namespace startup_test {

namespace {

namespace hl = plat::headless;
using kstest::GameSession;

class StartupTest : public GameSession {};

std::vector<hl::RecordedBox> boxesCaptioned(const char* caption) {
    std::vector<hl::RecordedBox> out;
    for (const auto& b : hl::messageBoxes())
        if (b.caption == caption) out.push_back(b);
    return out;
}

// Holds the single-instance lock as another copy of the game would.
class OtherCopy {
public:
    explicit OtherCopy(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherCopy() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

// ---- single instance ------------------------------------------------------------------

// ksStartup as a run with a window would call it (the platform is headless all the same).
bool startWindowed(const std::string& dataDir, KS_OPTIONS opt, int* code) {
    opt.headless = false;
    opt.platformReady = true;
    opt.requireData = false;
    opt.dataDir = dataDir;
    return ksStartup(opt, code);
}

TEST_F(StartupTest, SecondCopyEndsAtOnceBeforeOpeningAnything) {
    OtherCopy other(lockPath());
    ASSERT_TRUE(other.locked());
    int code = -7;
    EXPECT_FALSE(startWindowed(data.path(), {}, &code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(hl::windowOpened());
    EXPECT_TRUE(hl::messageBoxes().empty());
    EXPECT_FALSE(plat::musicIsOpen());
    EXPECT_FALSE(std::filesystem::exists(store.file())) << "the settings were touched";
    EXPECT_EQ(hl::presentCount(), 0);
}

// A second copy that was to write a screenshot has not written it: not a success.
TEST_F(StartupTest, SecondCopyAskedForAScreenshotReportsItUnwritten) {
    OtherCopy other(lockPath());
    ASSERT_TRUE(other.locked());
    KS_OPTIONS opt;
    opt.frames = 10;
    opt.screenshotFrame = 5;
    opt.screenshotOut = run.file("shot.bmp");
    int code = -7;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(startWindowed(data.path(), opt, &code));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("another copy is running"), std::string::npos) << err;
    EXPECT_NE(err.find("shot.bmp"), std::string::npos) << err;
    EXPECT_FALSE(hl::windowOpened());
}

// A headless run opens no device: it runs beside a game in a window and leaves
// the lock to it.
TEST_F(StartupTest, HeadlessRunTakesNoPartInTheSingleInstanceTest) {
    {
        OtherCopy other(lockPath());
        ASSERT_TRUE(other.locked());
        ASSERT_TRUE(start());
        EXPECT_EQ(runFrames(3), 3);
        shutdownGame();
    }
    ASSERT_TRUE(start());
    OtherCopy window(lockPath());
    EXPECT_TRUE(window.locked()) << "the headless run took the lock";
}

// The same as whole programs: another process holds the lock.
TEST_F(StartupTest, SecondCopyOfTheProgramExitsZeroWithoutTouchingItsSettings) {
    const std::string exe = std::string(KS_BINARY_DIR) + "/bin/ks3030";
    ASSERT_TRUE(std::filesystem::exists(exe));
    const std::string cfg = run.file("cfg");
    const std::string shot = run.file("shot.bmp");
    kstest::TempDir scratch;
    const std::string full = kstest::generatedDataFolder(scratch.path());
    auto runProgram = [&](std::vector<std::string> args) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("KS_QUIET", "1", 1);
            // A window on SDL's dummy driver, chosen as a user would choose it.
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            args.insert(args.begin(), {exe, "--frames", "3", "--config-dir", cfg, "--data-dir", full});
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            _exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        OtherCopy other(lockPath());
        ASSERT_TRUE(other.locked());
        EXPECT_EQ(runProgram({"--window"}), 0);
        EXPECT_FALSE(std::filesystem::exists(cfg + "/settings.ini"));
        // Asked for a screenshot it cannot write: not a success.
        EXPECT_EQ(runProgram({"--window", "--screenshot-frame", "2", "--screenshot-out", shot}), 2);
        EXPECT_FALSE(std::filesystem::exists(shot));
        // Headless, it runs beside the other copy and writes its screenshot.
        EXPECT_EQ(runProgram({"--headless", "--screenshot-frame", "2", "--screenshot-out", shot}), 0);
        EXPECT_TRUE(std::filesystem::exists(shot));
        std::filesystem::remove_all(cfg);
    }
    // Alone, the same run starts up and writes its default settings.
    EXPECT_EQ(runProgram({"--window"}), 0);
    EXPECT_TRUE(std::filesystem::exists(cfg + "/settings.ini"));
}

// ---- the data folder -------------------------------------------------------------------

TEST_F(StartupTest, IncompleteDataFolderIsOneMessageNamingTheFolderAndTheFile) {
    {
        kstest::TempDir scratch;
        std::filesystem::copy(kstest::generatedDataFolder(scratch.path()), data.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    const std::vector<std::string> needed = ksRequiredDataFiles();
    ASSERT_GE(needed.size(), 4u);
    EXPECT_EQ(needed[0], "opening.bmp");
    // Every file the list names is one the generator writes.
    for (const std::string& f : needed) EXPECT_TRUE(plat::fileExists(f.c_str())) << f;

    // The whole folder: the game starts.
    KS_OPTIONS opt;
    opt.requireData = true;
    ASSERT_TRUE(start(opt));
    shutdownGame();
    std::filesystem::remove(store.file());
    plat::storeReload();

    struct Case {
        const char* remove;  // relative to the data folder; "*" the whole folder's contents
        const char* named;
    };
    const Case cases[] = {
        {"*", "opening.bmp"},
        {"BIN/ascii384.bin", "BIN/ascii384.bin"},
        {"BIN/p7c3face.bin", "BIN/p7c3face.bin"},
        {"BIN/pdscn.bin", "BIN/pdscn.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        kstest::TempDir copy;
        std::filesystem::copy(data.path(), copy.path(), std::filesystem::copy_options::recursive);
        if (std::string(c.remove) == "*") {
            for (const auto& e : std::filesystem::directory_iterator(copy.path())) std::filesystem::remove_all(e);
        } else {
            std::filesystem::remove(copy.file(c.remove));
        }
        ASSERT_TRUE(plat::init({plat::Backend::Headless, copy.path()}));
        KS_OPTIONS o;
        o.headless = true;
        o.platformReady = true;
        o.dataDir = copy.path();
        int code = -7;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ksStartup(o, &code));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, KS_EXIT_NO_DATA);
        const auto boxes = boxesCaptioned(szAppName);
        ASSERT_EQ(boxes.size(), 1u);
        const std::string& text = boxes[0].text;
        EXPECT_NE(text.find(copy.path()), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("missing ") + c.named), std::string::npos) << text;
        EXPECT_NE(text.find("make run"), std::string::npos) << text;
        EXPECT_NE(text.find("ks3030-mkdata --out DIR"), std::string::npos) << text;
        EXPECT_NE(text.find("--data-dir"), std::string::npos) << text;
        EXPECT_NE(log.find(std::string("missing ") + c.named), std::string::npos) << log;
        EXPECT_FALSE(hl::windowOpened());
        EXPECT_FALSE(std::filesystem::exists(store.file())) << "the settings were touched";
        OtherCopy other(lockPath());
        EXPECT_TRUE(other.locked()) << "the lock was kept";
    }
}

// Without the sound archive or the music the game goes on silent, and says so.
TEST_F(StartupTest, MissingSoundArchiveAndMusicAreNamed) {
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nose_flag, 0);
    EXPECT_NE(log.find("no archive"), std::string::npos) << log;
    EXPECT_NE(log.find("se.arc"), std::string::npos) << log;
    EXPECT_NE(log.find("music: no folder"), std::string::npos) << log;
    // Said once, not once a bank.
    EXPECT_EQ(log.find("se.arc"), log.rfind("se.arc")) << log;
    shutdownGame();

    // A music folder without tracks is named as well; with the archive there,
    // nothing is said of it.
    std::filesystem::create_directories(data.file("music"));
    kstest::writeCommonSounds(data.path(), {0});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    const std::string second = testing::internal::GetCapturedStderr();
    EXPECT_NE(second.find("holds no tracks"), std::string::npos) << second;
    EXPECT_EQ(second.find("se.arc"), std::string::npos) << second;
}

// ---- the settings block -----------------------------------------------------------------

TEST_F(StartupTest, SettingsBlockIsBuiltByteForByteFromTheStore) {
    struct Case {
        const char* name;
        void (*prepare)();
        uint8_t bytes[32];
    };
    static const Case cases[] = {
        {"defaults", [] {},
         {0, 0, 0, 0, 0, 'J', 0, 0, 0x11, 0, 100, 100, 0, 0, 1, 'I',  //
          0, 0, 0, 0, 0, 0, 4, 1, 2, 2, 1, 0, 0, 0, 0, 0}},
        {"stored values",
         [] {
             regSetDeffaultSetting();
             GameSetting[SET_DIFFICULTY] = 7;
             GameSetting[SET_VS_CPU] = 3;
             GameSetting[SET_VS_HUMAN] = 1;
             GameSetting[SET_TIME_LIMIT] = 4;
             GameSetting[SET_VOL_SE] = 200;
             GameSetting[SET_VOL_BGM] = 50;
             GameSetting[SET_DEMOSOUND] = 0x10;
             ASSERT_EQ(regSaveSetting(), 0);
             int32_t flags[SPFLAG_COUNT] = {0, 1, 1, 1};
             ASSERT_EQ(regSaveSpFlags(flags), 0);
         },
         {0, 0, 0, 0, 0, 'J', 0, 0, 0x11, 0, 200, 50, 0, 0, 0x10, 'I',  //
          0, 0, 0, 0, 0, 0, 7, 3, 3, 1, 0, 1, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shutdownGame();
        plat::storeDeleteKey(REG_KEY_PRODUCT);
        c.prepare();
        ASSERT_TRUE(start());
        uint8_t block[32];
        std::memcpy(block, &systemRam, sizeof block);
        for (int i = 0; i < 32; ++i) EXPECT_EQ(block[i], c.bytes[i]) << "offset " << i;
    }
}

// ---- the store of a first start ---------------------------------------------------------

// The real disk, with every change counted; in a child it can end the process
// without a word before change `killAt` (as kill -9 would), or in the middle of
// it (`torn`: half the text written).
struct KillingFiles final : plat::StoreFiles {
    int killAt = -1;
    bool torn = false;
    int changes = 0;
    std::vector<std::string> log;

    void change(const std::string& what, const std::string& path, const std::string* text = nullptr) {
        log.push_back(what + " " + std::filesystem::path(path).filename().string());
        if (changes++ != killAt) return;
        if (torn && text) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                [[maybe_unused]] ssize_t n = ::write(fd, text->data(), text->size() / 2);
                ::close(fd);
            }
        }
        _exit(137);
    }
    plat::StoreFiles& disk() { return plat::storeSystemFiles(); }
    int read(const std::string& p, size_t limit, std::string* text) override { return disk().read(p, limit, text); }
    int makeDirs(const std::string& d) override {
        change("mkdir", d);
        return disk().makeDirs(d);
    }
    int writeFile(const std::string& p, const std::string& text) override {
        change("write", p, &text);
        return disk().writeFile(p, text);
    }
    int rename(const std::string& from, const std::string& to) override {
        change("rename", from);
        return disk().rename(from, to);
    }
    int remove(const std::string& p) override {
        change("remove", p);
        return disk().remove(p);
    }
    bool exists(const std::string& p) override { return disk().exists(p); }
    int list(const std::string& d, std::vector<std::string>* names) override { return disk().list(d, names); }
    int lock(const std::string& p, int waitMs, int* handle) override { return disk().lock(p, waitMs, handle); }
    void unlock(int handle) override { disk().unlock(handle); }
};

// The window set-up's box for an input assignment it cannot use.
bool inputBoxShown() {
    for (const auto& b : boxesCaptioned(szAppName))
        if (b.text.find("認識できません") != std::string::npos) return true;
    return false;
}

// Every group with every value, as the game reads them.
void expectWholeStore(const std::string& file) {
    const std::string text = kstest::readWholeFile(file);
    for (const char* name : {"\"Difficulty\"", "\"Version\"", "\"ranking\"", "\"Story\"", "\"Ravo\"", "\"DDevice\"",
                             "\"WindowSize\"", "\"Stick1\"", "\"Start2\""})
        EXPECT_NE(text.find(name), std::string::npos) << name << " missing from\n" << text;
}

// A first start killed between any two of its store changes (and in the middle of
// writing one) starts again: no box, every group whole, no stray temporary file.
TEST_F(StartupTest, FirstStartKilledAtAnyStoreWriteStartsAgainWithAWholeStore) {
    KillingFiles counting;
    plat::storeSetFiles(&counting);
    ASSERT_TRUE(start());
    ASSERT_EQ(runFrames(3), 3);
    shutdownGame();
    plat::storeSetFiles(nullptr);
    const int changes = counting.changes;
    ASSERT_GE(changes, 2);
    // The whole first store is one write: the temporary file and its rename.
    EXPECT_EQ(std::count_if(counting.log.begin(), counting.log.end(),
                            [](const std::string& op) { return op.rfind("write", 0) == 0; }),
              1)
        << ::testing::PrintToString(counting.log);
    expectWholeStore(store.file());

    for (int at = 0; at < changes; ++at) {
        for (bool torn : {false, true}) {
            SCOPED_TRACE(counting.log[at] + (torn ? " (torn)" : ""));
            std::filesystem::remove_all(store.dir());
            std::filesystem::create_directories(store.dir());
            plat::storeReload();
            hl::messageBoxes();
            const pid_t pid = ::fork();
            if (pid == 0) {
                KillingFiles killer;
                killer.killAt = at;
                killer.torn = torn;
                plat::storeSetFiles(&killer);
                KS_OPTIONS opt;
                if (start(opt)) {
                    runFrames(3);
                    shutdownGame();
                }
                _exit(0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 137) << "the kill point was not reached";

            // Started again: the game runs, and what it finds is made whole.
            plat::storeReload();
            ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
            ASSERT_TRUE(start());
            EXPECT_FALSE(inputBoxShown());
            EXPECT_EQ(runFrames(3), 3);
            shutdownGame();
            for (const auto& e : std::filesystem::directory_iterator(store.dir()))
                EXPECT_EQ(e.path().filename().string().rfind("settings.ini.tmp", 0), std::string::npos)
                    << "a temporary file stayed: " << e.path();
            expectWholeStore(store.file());
            // ... and stays so: the next start writes nothing.
            const unsigned writes = plat::storeWriteCount();
            plat::storeReload();
            ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
            ASSERT_TRUE(start());
            shutdownGame();
            EXPECT_EQ(plat::storeWriteCount(), writes);
        }
    }
}

// A store left with an input group of one value (a kill in the middle of the old
// group-by-value writes) starts without the joystick box: the missing words
// take their defaults. The start writes the groups the file lacks, and leaves
// the input group as it was.
TEST_F(StartupTest, InputGroupWithOneValueStartsWithTheDefaultKeys) {
    const std::string input = "[Software\\QUELT\\KS3030\\InputDevice]\n\"Stick1\" = dword 0xC8CBD0CD\n";
    store.writeFile(input);
    plat::storeReload();
    ASSERT_TRUE(start());
    EXPECT_FALSE(inputBoxShown());
    EXPECT_EQ(runFrames(3), 3);
    shutdownGame();
    const std::string text = store.readFile();
    EXPECT_NE(text.find(input), std::string::npos) << text;
    for (const char* name : {"\"Difficulty\"", "\"ranking\"", "\"Story\"", "\"WindowSize\""})
        EXPECT_NE(text.find(name), std::string::npos) << name << " missing from\n" << text;
}

// ---- the root process and the frame ------------------------------------------------------

std::vector<std::pair<uint32_t, uint32_t>> g_rootRuns;  // (frame, tsSysTime) of each run of type 1
void recordRootRuns(TCB* tcb, int, int stage) {
    if (stage == 0 && tcb != nullptr && tcb->id == PROC_MOTHER) g_rootRuns.emplace_back(ksFrameNo, tsSysTime);
}

TEST_F(StartupTest, RootProcessFirstRunsInTheSecondFrameAndFramesShowOneLater) {
    ASSERT_TRUE(start());
    g_rootRuns.clear();
    TSSetDebugHook(recordRootRuns);
    EXPECT_EQ(TSCountActiveProcess(PROC_MOTHER), 1);

    ASSERT_EQ(runFrames(1), 1);
    EXPECT_TRUE(g_rootRuns.empty());
    EXPECT_EQ(bAppInit, 1);
    // The first frame's end and swap are only recorded: nothing presented yet.
    EXPECT_EQ(_ngr_PresentCount, 0u);

    ASSERT_EQ(runFrames(3), 3);
    ASSERT_EQ(g_rootRuns.size(), 2u);
    EXPECT_EQ(g_rootRuns[0].first, 1u);   // the second frame
    EXPECT_EQ(g_rootRuns[0].second, 1u);
    EXPECT_EQ(g_rootRuns[1].first, 3u);   // after the boot's two-frame wait
    EXPECT_EQ(_ngr_PresentCount, 3u);     // frames 0 to 2, carried out by frames 1 to 3
    EXPECT_EQ(freePlayFlag, 1);           // the master sequence runs in free play
    TSSetDebugHook(nullptr);
}

TEST_F(StartupTest, NoFrameRunsWhileMinimisedAndOneMessageIsHandledPerPass) {
    ASSERT_TRUE(start());
    ASSERT_EQ(runFrames(2), 2);

    hl::pushEvent({plat::EventType::Minimized, 0, 0});
    EXPECT_EQ(step(1), 0);  // the message itself
    const uint32_t sys = tsSysTime;
    const int presents = hl::presentCount();
    EXPECT_EQ(step(25), 0);
    EXPECT_EQ(tsSysTime, sys) << "a process advanced while minimised";
    EXPECT_EQ(hl::presentCount(), presents);

    hl::pushEvent({plat::EventType::Restored, 0, 0});
    EXPECT_EQ(step(1), 0);
    EXPECT_EQ(step(1), 1);

    // Three pending messages: three passes without a frame, then the frame.
    for (int i = 0; i < 3; ++i) hl::pushEvent({plat::EventType::Char, 'x', 0});
    EXPECT_EQ(step(3), 0);
    EXPECT_EQ(step(1), 1);
}

// ---- sound -----------------------------------------------------------------------------

TEST_F(StartupTest, WithoutSoundOneBoxExplainsWhyAndTheGameGoesOnSilently) {
    struct Case {
        uint32_t code;
        const char* text;
        const char* english;  // the line under it, and on the terminal
    };
    const Case cases[] = {
        {plat::AUDIOERR_ALLOCATED,
         "DirectSoundは既に別のアプリケーションにより使用されています。\n効果音及び音声は再生できません。",
         "Another program is using the sound device: no sound effects or voices. OK plays on silently."},
        {plat::AUDIOERR_NODRIVER,
         "DirectSound用サウンドドライバが見つかりません。\n効果音及び音声は再生できません。",
         "No sound driver was found: no sound effects or voices. OK plays on silently."},
        {plat::AUDIOERR_GENERIC, "DirectSoundの初期化に失敗しました。\n効果音及び音声は再生できません。",
         "The sound device could not be started: no sound effects or voices. OK plays on silently."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        shutdownGame();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        hl::failAudioStart(c.code);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(start());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("message box: ") + c.english + " [Return: OK]\n"), std::string::npos) << err;
        const auto boxes = boxesCaptioned(szKS3030App);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, std::string(c.text) + "\n" + c.english);
        EXPECT_EQ(boxes[0].flags & 0xF0u, static_cast<unsigned>(plat::MB_ICONEXCLAMATION));
        EXPECT_EQ(nose_flag, 1);

        // The game runs on; the cues queued are never played nor flushed.
        dsSetCue(SE_BANK_COMMON, 1, 0);
        EXPECT_EQ(runFrames(5), 5);
        EXPECT_GE(iCuePos, 1);
        EXPECT_EQ(aiPlayCue[0], dsCue(SE_BANK_COMMON, 1));
        EXPECT_EQ(boxesCaptioned(szKS3030App).size(), 1u);
    }
}

TEST_F(StartupTest, WithSoundNoBoxAndTheCuesAreFlushedEachFrame) {
    ASSERT_TRUE(start());
    EXPECT_EQ(nose_flag, 0);
    EXPECT_TRUE(boxesCaptioned(szKS3030App).empty());
    dsSetCue(SE_BANK_COMMON, 1, 0);
    ASSERT_EQ(runFrames(1), 1);
    EXPECT_EQ(iCuePos, 0);
}

TEST_F(StartupTest, StartPauseIsTwoSecondsOrOneWithTheHiddenMode) {
    kstest::writeCommonSounds(data.path(), {0, 5});
    struct Case {
        bool hidden;
        uint32_t pauseMs;
    };
    for (const Case c : {Case{false, 2000}, Case{true, 1000}}) {
        SCOPED_TRACE(c.hidden);
        shutdownGame();
        plat::storeDeleteKey(REG_KEY_PRODUCT);
        if (c.hidden) {
            regSetDeffaultSetting();
            ASSERT_EQ(regSaveSetting(), 0);
            plat::StoreKey key;
            ASSERT_EQ(plat::storeOpenKey(REG_KEY_SETTING, &key), plat::STORE_OK);
            ASSERT_EQ(plat::storeSetDword(key, "M", 1), plat::STORE_OK);
        }
        const uint32_t before = plat::ticks();
        ASSERT_TRUE(start());
        EXPECT_EQ(plat::ticks() - before, c.pauseMs);
        EXPECT_EQ(muteki_use, c.hidden ? 1 : 0);
        EXPECT_EQ(nose_flag, 0);
        EXPECT_NE(plSE[SE_BANK_COMMON][SE_START], 0);
    }
}

// ---- the window procedure ------------------------------------------------------------------

TEST_F(StartupTest, ClosingAsksFirstAndOnlyOkEndsTheLoop) {
    ASSERT_TRUE(start());
    auto questions = [] { return boxesCaptioned("終了確認"); };

    // Before the first frame a close request is ignored.
    hl::pushEvent({plat::EventType::Close, 0, 0});
    EXPECT_EQ(step(2), 1);
    EXPECT_TRUE(questions().empty());

    // Cancel: the game goes on.
    hl::queueBoxAnswer(plat::IDCANCEL);
    hl::pushEvent({plat::EventType::Close, 0, 0});
    EXPECT_EQ(step(2), 0);  // the close, then the posted question
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0].text, "ゲームを終了します。\nQuit the game? OK quits, Cancel plays on.");
    EXPECT_EQ(questions()[0].flags & 0x0Fu, static_cast<unsigned>(plat::MB_OKCANCEL));
    EXPECT_EQ(runFrames(2), 2);

    // OK: the confirmation ends the loop after its own message.
    hl::queueBoxAnswer(plat::IDOK);
    hl::pushEvent({plat::EventType::Close, 0, 0});
    EXPECT_EQ(step(2), 0);
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_NE(bIsMainLoop, 0);
    EXPECT_EQ(ksFrameLoopStep(), 0);  // command 9902
    EXPECT_EQ(bIsMainLoop, 0);
    EXPECT_EQ(step(3), 0);
}

TEST_F(StartupTest, TheQuitQuestionAnswersToReturnAndEsc) {
    ASSERT_TRUE(start());
    ASSERT_EQ(runFrames(1), 1);
    const plat::Event shiftEsc{plat::EventType::KeyDown, plat::KEY_ESCAPE, plat::KMOD_SHIFT};
    // Esc cancels: the game goes on.
    hl::pushEvent(shiftEsc);
    hl::pushEvent({plat::EventType::KeyDown, plat::KEY_ESCAPE, 0});
    EXPECT_EQ(step(1), 0);
    ASSERT_EQ(boxesCaptioned("終了確認").size(), 1u);
    EXPECT_EQ(boxesCaptioned("終了確認")[0].answer, plat::IDCANCEL);
    EXPECT_EQ(runFrames(2), 2);
    EXPECT_FALSE(fAppPaused);  // the box took the Esc: no pause menu
    // Return confirms: the loop ends.
    hl::pushEvent(shiftEsc);
    hl::pushEvent({plat::EventType::KeyDown, plat::KEY_RETURN, 0});
    EXPECT_EQ(step(1), 0);
    EXPECT_EQ(boxesCaptioned("終了確認").back().answer, plat::IDOK);
    EXPECT_EQ(ksFrameLoopStep(), 0);
    EXPECT_EQ(bIsMainLoop, 0);
}

TEST_F(StartupTest, CharactersFlipTheFrameRateAndInvincibilitySwitches) {
    ASSERT_TRUE(start());
    ASSERT_EQ(runFrames(1), 1);
    auto type = [this](char c) {
        hl::pushEvent({plat::EventType::Char, static_cast<uint32_t>(c), 0});
        step(1);
    };
    EXPECT_EQ(fps_flag, -1);
    type('f');
    EXPECT_EQ(fps_flag, 1);
    type('f');
    EXPECT_EQ(fps_flag, -1);

    // Without the hidden mode the invincibility key does nothing.
    ASSERT_EQ(muteki_use, 0);
    type(MUTEKI_KEY);
    EXPECT_EQ(muteki_flag, -1);
    muteki_use = 1;
    type(MUTEKI_KEY);
    EXPECT_EQ(muteki_flag, 1);
    type(MUTEKI_KEY);
    EXPECT_EQ(muteki_flag, -1);
}

TEST_F(StartupTest, FrameRateDisplayCountsFramesPerSecondOfTheClock) {
    ASSERT_TRUE(start());  // full screen at 60 Hz: the display's refresh paces the frames
    fps_flag = 1;
    const uint32_t t0 = plat::ticks();
    while (plat::ticks() - t0 < 3100) ASSERT_EQ(runFrames(1), 1);
    EXPECT_STREQ(fpsbuf, "60");
}

TEST_F(StartupTest, ShutdownReleasesTheWindowDeviceAndLock) {
    ASSERT_TRUE(start());
    ASSERT_EQ(runFrames(3), 3);
    EXPECT_TRUE(hl::windowOpened());
    EXPECT_NE(_ngr_d3dDevice, nullptr);
    shutdownGame();
    EXPECT_FALSE(hl::windowOpened());
    EXPECT_EQ(_ngr_d3dDevice, nullptr);
    EXPECT_EQ(window_initialize, 0);
    // The lock is free again: another copy could start now.
    OtherCopy other(lockPath());
    EXPECT_TRUE(other.locked());
}

}  // namespace

}  // namespace startup_test
