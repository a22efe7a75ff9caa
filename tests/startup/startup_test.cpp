// Start-up, the frame loop and shutdown, run in-process on the headless backend:
// the single-instance test, the settings block, the root process's first frame,
// minimised windows, sound failures, the start pause, the exit question and the
// application window procedure's characters.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "VXLlib/NgrAppWindow.h"
#include "game/mother.h"
#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/instance.h"
#include "platform/plat.h"
#include "platform/store.h"
#include "runtime/Tssvc.h"
#include "runtime/ds.h"
#include "runtime/reg.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "support/game_session.h"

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

TEST_F(StartupTest, SecondCopyEndsAtOnceBeforeOpeningAnything) {
    OtherCopy other(lockPath());
    ASSERT_TRUE(other.locked());
    EXPECT_FALSE(start());
    EXPECT_EQ(exitCode(), 0);
    EXPECT_FALSE(hl::windowOpened());
    EXPECT_TRUE(hl::messageBoxes().empty());
    EXPECT_FALSE(plat::musicIsOpen());
    EXPECT_FALSE(std::filesystem::exists(store.file())) << "the settings were touched";
    EXPECT_EQ(hl::presentCount(), 0);
}

// The same as a whole program: another process holds the lock.
TEST_F(StartupTest, SecondCopyOfTheProgramExitsZeroWithoutTouchingItsSettings) {
    const std::string exe = std::string(KS_BINARY_DIR) + "/bin/ks3030";
    ASSERT_TRUE(std::filesystem::exists(exe));
    const std::string cfg = run.file("cfg");
    auto runProgram = [&] {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("KS_QUIET", "1", 1);
            ::execl(exe.c_str(), exe.c_str(), "--headless", "--frames", "3", "--config-dir", cfg.c_str(),
                    "--data-dir", data.path().c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        OtherCopy other(lockPath());
        ASSERT_TRUE(other.locked());
        EXPECT_EQ(runProgram(), 0);
        EXPECT_FALSE(std::filesystem::exists(cfg + "/settings.ini"));
    }
    // Alone, the same run starts up and writes its default settings.
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(std::filesystem::exists(cfg + "/settings.ini"));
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
    };
    const Case cases[] = {
        {plat::AUDIOERR_ALLOCATED,
         "DirectSoundは既に別のアプリケーションにより使用されています。\n効果音及び音声は再生できません。"},
        {plat::AUDIOERR_NODRIVER,
         "DirectSound用サウンドドライバが見つかりません。\n効果音及び音声は再生できません。"},
        {plat::AUDIOERR_GENERIC, "DirectSoundの初期化に失敗しました。\n効果音及び音声は再生できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        shutdownGame();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
        hl::failAudioStart(c.code);
        ASSERT_TRUE(start());
        const auto boxes = boxesCaptioned(szKS3030App);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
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
    EXPECT_EQ(questions()[0].text, "ゲームを終了します。");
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
