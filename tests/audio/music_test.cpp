// CD music: the command interpreter over the music player, the music block with
// its looping, stops and fades, and the master volume.
#include "audio_fixture.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "runtime/mixer.h"

namespace music_test {

namespace {

using audiotest::AudioTest;

class MusicTest : public AudioTest {
protected:
    int notices = 0;
    uint32_t frameNo = 0;

    void SetUp() override {
        AudioTest::SetUp();
        writeTracks(2, 10, 4.0);
        ASSERT_EQ(OpenCDAudio(), 0);
        ASSERT_EQ(StopCDAudio(), 0);
        guStartVolume = mixerMasterVolume(MIXER_GET, 0);
        ASSERT_EQ(guStartVolume, 10);
    }

    // One pass of the frame loop: pending window messages (the music notice goes to
    // the window procedure's handling), the music block after the replay, then the
    // frame's time (16, 17, 17 ms: 60 frames a second).
    void frame() {
        plat::Event ev;
        while (plat::peekEvent(ev)) {
            if (ev.type == plat::EventType::MusicDone) {
                ++notices;
                soundBgmNotify(ev.code);
            }
        }
        soundBgmBlock();
        plat::headless::advanceClock(frameNo++ % 3 == 0 ? 16 : 17);
    }
    void runMs(uint32_t ms) {
        uint32_t end = plat::ticks() + ms;
        while (static_cast<int32_t>(plat::ticks() - end) < 0) frame();
    }
    static bool playing() { return plat::musicPlaying(); }
};

TEST_F(MusicTest, MusicFivePlaysTrackSixAndLoopsOnTheFinishedNotice) {
    soundOnBGM(5);
    frame();
    EXPECT_EQ(gBgmNo, -1);
    EXPECT_TRUE(playing());
    EXPECT_EQ(GetCurrentTrack(), 6);
    runMs(3900);
    EXPECT_EQ(notices, 0);
    runMs(300);  // the 4-second track ended and was started again
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(playing());
    EXPECT_EQ(GetCurrentTrack(), 6);
    runMs(4000);
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(playing());
}

TEST_F(MusicTest, WithoutLoopingATrackPlaysToTheStartOfTheNext) {
    bNoLoopBGM = 1;
    soundOnBGM(5);
    frame();
    runMs(4200);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(playing());
    EXPECT_EQ(GetCurrentTrack(), 7);
}

TEST_F(MusicTest, ZeroAndNumbersAboveTwentySevenStop) {
    for (int n : {0, 28, 99}) {
        SCOPED_TRACE(n);
        soundOnBGM(5);
        frame();
        ASSERT_TRUE(playing());
        soundOnBGM(n);
        frame();
        EXPECT_FALSE(playing());
        notices = 0;
        runMs(5000);
        EXPECT_EQ(notices, 0);  // a stop never posts a finished notice
        EXPECT_FALSE(playing());
    }
}

TEST_F(MusicTest, AStopAfterTheEndButBeforeTheNoticeIsCollectedWins) {
    soundOnBGM(5);
    frame();
    plat::headless::advanceClock(4500);  // the end passes inside a long pause
    soundOnBGM(0);
    soundBgmBlock();
    runMs(1000);
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(playing());
}

TEST_F(MusicTest, FadeOfSixtyStepsEveryThreeHundredMsAndStops) {
    soundOnBGM(5);
    frame();
    runMs(500);
    soundFadeOutBGM(60);
    const uint32_t t0 = plat::ticks();
    frame();
    struct Change {
        uint32_t at;
        int volume;
    };
    std::vector<Change> changes;
    int last = plat::masterVolume();
    uint32_t stoppedAt = 0;
    while (plat::ticks() - t0 < 4000) {
        frame();
        if (plat::masterVolume() != last) {
            last = plat::masterVolume();
            changes.push_back({plat::ticks() - t0, last});
        }
        if (!stoppedAt && !playing()) stoppedAt = plat::ticks() - t0;
    }
    // 9, 8, ..., 1 one step every 300 ms (the first step sets 10 again), then the
    // stop; the frame after the stop restores the volume to 10. Each step waits for
    // the first frame past its time and counts the next from there, so a step takes
    // 300 ms plus at most one frame.
    ASSERT_EQ(changes.size(), 10u);
    EXPECT_GE(changes[0].at, 600u);
    EXPECT_LE(changes[0].at, 670u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(changes[i].volume, 9 - i);
        if (i == 0) continue;
        EXPECT_GE(changes[i].at - changes[i - 1].at, 300u) << i;
        EXPECT_LE(changes[i].at - changes[i - 1].at, 317u) << i;
    }
    EXPECT_EQ(stoppedAt, changes[8].at);  // the step that sets 1 also stops the track
    EXPECT_GE(stoppedAt, 3000u);
    EXPECT_LE(stoppedAt, 3200u);
    EXPECT_EQ(changes[9].volume, 10);
    EXPECT_LE(changes[9].at - stoppedAt, 17u);
    EXPECT_EQ(notices, 0);
}

TEST_F(MusicTest, AFadeAndANewTrackInOneFrameKeepTheTrack) {
    soundOnBGM(5);
    frame();
    runMs(200);
    soundFadeOutBGM(60);
    soundOnBGM(7);
    frame();
    EXPECT_EQ(GetCurrentTrack(), 8);
    for (int i = 0; i < 200; ++i) {  // well past the fade's length
        frame();
        ASSERT_EQ(plat::masterVolume(), 10);
    }
    EXPECT_TRUE(playing());
}

TEST_F(MusicTest, AFadeStartedInAnEarlierFrameIsDroppedByANewTrack) {
    soundOnBGM(5);
    frame();
    soundFadeOutBGM(60);
    frame();
    runMs(700);
    EXPECT_LT(plat::masterVolume(), 10);
    soundOnBGM(3);
    frame();
    EXPECT_EQ(plat::masterVolume(), 10);
    runMs(4000);
    EXPECT_EQ(plat::masterVolume(), 10);
    EXPECT_TRUE(playing());
    EXPECT_EQ(GetCurrentTrack(), 4);
}

TEST_F(MusicTest, ARequestDuringTheSilentAttractStartsAfterIt) {
    soundOnBGM(2);
    frame();
    ASSERT_TRUE(playing());
    gameFlag = 1;
    systemRam.demoSound = 0;
    plat::setMasterVolume(4);
    frame();  // the silence stops the music and restores the volume
    EXPECT_FALSE(playing());
    EXPECT_EQ(plat::masterVolume(), 10);
    soundOnBGM(5);
    soundFadeOutBGM(10);
    runMs(1000);
    EXPECT_FALSE(playing());
    EXPECT_EQ(gBgmNo, 5);  // still pending
    EXPECT_EQ(gBgmFadeout, 10);
    soundOnBGM(9);  // replaced before the silence ends
    runMs(100);
    systemRam.demoSound = 1;
    frame();
    EXPECT_TRUE(playing());
    EXPECT_EQ(GetCurrentTrack(), 10);
    EXPECT_EQ(gBgmNo, -1);
}

TEST_F(MusicTest, TheSilentAttractSwallowsTheFinishedNotice) {
    soundOnBGM(5);
    frame();
    gameFlag = 1;
    systemRam.demoSound = 0;
    // a notice arriving in the silence does not restart the track
    EXPECT_EQ(soundBgmNotify(1), 1);
    EXPECT_TRUE(playing());
    EXPECT_EQ(GetCurrentTrack(), 6);
    gameFlag = -1;
    EXPECT_EQ(soundBgmNotify(2), 0);  // other codes are not ours
    EXPECT_EQ(GetCurrentTrack(), 6);
}

TEST_F(MusicTest, TheMasterGainAppliesToTheMusic) {
    soundOnBGM(1);  // track 2: bytes 0x82, i.e. 2 x 256
    frame();
    EXPECT_EQ(plat::headless::mixAudio(1)[0], 512);
    mixerMasterVolume(MIXER_SET, 5);
    EXPECT_EQ(plat::headless::mixAudio(1)[0], 256);
}

// ---- the command strings -----------------------------------------------------------

TEST_F(MusicTest, CommandStringsAndTheirReplies) {
    struct Case {
        const char* command;
        uint32_t error;
        const char* reply;
    };
    const Case cases[] = {
        {"status ks_cdrom media present wait", 0, "true"},
        {"status ks_cdrom number of tracks", 0, "10"},
        {"status ks_cdrom type track 1", 0, "other"},
        {"status ks_cdrom type track 2", 0, "audio"},
        {"status ks_cdrom type track 11", MCIERR_OUTOFRANGE, ""},
        {"status ks_cdrom mode", 0, "stopped"},
        {"STATUS KS_CDROM TIME FORMAT", 0, "tmsf"},
        {"play ks_cdrom from 1 to 2 notify", MCIERR_OUTOFRANGE, ""},
        {"play ks_cdrom from 4 to 4", MCIERR_OUTOFRANGE, ""},
        {"play ks_cdrom from 10 to 12", MCIERR_OUTOFRANGE, ""},
        {"play ks_cdrom from", MCIERR_MISSING_PARAMETER, ""},
        {"play ks_cdrom from 4 to 5 notify", 0, ""},
        {"status ks_cdrom mode", 0, "playing"},
        {"status ks_cdrom current track", 0, "4"},
        {"play other from 4 to 5", MCIERR_INVALID_DEVICE_NAME, ""},
        {"rewind ks_cdrom", MCIERR_UNRECOGNIZED_COMMAND, ""},
        {"status ks_cdrom colour", MCIERR_UNRECOGNIZED_KEYWORD, ""},
        {"set ks_cdrom time format smpte", MCIERR_BAD_TIME_FORMAT, ""},
        {"open music type cdaudio alias ks_cdrom", MCIERR_DUPLICATE_ALIAS, ""},
        {"stop ks_cdrom wait", 0, ""},
        {"status ks_cdrom mode", 0, "stopped"},
        {"set ks_cdrom door open wait", 0, ""},
        {"status ks_cdrom mode", 0, "open"},
        {"status ks_cdrom media present", 0, "false"},
        {"play ks_cdrom from 4 to 5", MCIERR_DEVICE_NOT_READY, ""},
        {"set ks_cdrom door closed wait", 0, ""},
        {"status ks_cdrom media present", 0, "true"},
        {"play ks_cdrom from 10", 0, ""},
        {"close ks_cdrom", 0, ""},
        {"status ks_cdrom mode", MCIERR_INVALID_DEVICE_NAME, ""},
        {"", MCIERR_MISSING_COMMAND_STRING, ""},
        {"open music type waveaudio alias ks_cdrom", MCIERR_INVALID_DEVICE_NAME, ""},
        {"open nowhere type cdaudio alias ks_cdrom", MCIERR_HARDWARE, ""},
    };
    for (const Case& c : cases) {
        char reply[128] = "junk";
        EXPECT_EQ(mciSendString(c.command, reply, sizeof reply, nullptr), c.error) << c.command;
        EXPECT_STREQ(reply, c.reply) << c.command;
    }
    char small[3];
    ASSERT_EQ(OpenCDAudio(), 0);
    EXPECT_EQ(mciSendString("status ks_cdrom media present", small, sizeof small, nullptr), 0u);
    EXPECT_STREQ(small, "tr");  // cut to the buffer
}

TEST_F(MusicTest, TheCdFunctions) {
    EXPECT_EQ(IsCDInsert(), 1);
    EXPECT_EQ(GetTracks(), 10);
    EXPECT_EQ(IsCDAudioTrack(1), 0);
    EXPECT_EQ(IsCDAudioTrack(7), 1);
    EXPECT_EQ(PlayCDAudio(1), 1);
    EXPECT_EQ(PlayCDAudio(11), 1);
    EXPECT_EQ(PlayCDAudio(3), 0);
    char mode[128];
    EXPECT_EQ(GetDiscStatus(mode), 0);
    EXPECT_STREQ(mode, "playing");
    EXPECT_EQ(GetDiscStatus(nullptr), 1);
    // the Ex form plays on to the end of the disc: track 9, then 10
    EXPECT_EQ(PlayCDAudioEx(9, nullptr), 0);
    runMs(4200);
    EXPECT_EQ(GetCurrentTrack(), 10);
    EXPECT_TRUE(playing());
    EXPECT_EQ(notices, 0);
    bNoLoopBGM = 1;
    runMs(4000);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(playing());
    EXPECT_EQ(DiscEject(), 0);
    EXPECT_EQ(IsCDInsert(), 0);
    EXPECT_EQ(GetTracks(), 0);
    EXPECT_EQ(DiscInsert(), 0);
    EXPECT_EQ(GetTracks(), 10);
    EXPECT_EQ(CloseCDAudio(), 0);
    EXPECT_EQ(StopCDAudio(), 1);  // no device any more
    EXPECT_EQ(GetCurrentTrack(), 0);
}

TEST_F(MusicTest, TheLastTrackLoopsToo) {
    soundOnBGM(9);  // track 10, the last one on this disc
    frame();
    EXPECT_EQ(GetCurrentTrack(), 10);
    runMs(4200);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(playing());
    EXPECT_EQ(GetCurrentTrack(), 10);
}

TEST_F(MusicTest, NoDriveMeansNoMusicAndNoTrouble) {
    CloseCDAudio();
    kstest::TempDir empty;
    ASSERT_TRUE(plat::init({plat::Backend::Headless, empty.path()}));
    EXPECT_EQ(OpenCDAudio(), 3);
    soundOnBGM(5);
    frame();
    EXPECT_FALSE(playing());
    EXPECT_EQ(GetCurrentTrack(), 0);
}

// A track the player refuses plays nothing; the message names the file as it is
// on this machine, and --check-data's look at a track (musicTrackPlayable) says
// the same of it.
TEST_F(MusicTest, ABadTrackFileIsRefused) {
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"a RIFF size past the end", {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF size"},
        {"an empty file", {}, "empty (0 bytes)"},
    };
    const std::string path = data.path() + "/music/track06.wav";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string err;
        ASSERT_TRUE(content::writeBinaryFile(path, c.bytes, err));
        testing::internal::CaptureStderr();
        soundOnBGM(5);
        frame();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(playing());
        if (audiotest::debugOnStderr()) {
            EXPECT_NE(log.find("music: " + path + ": refused: " + c.why), std::string::npos) << log;
            EXPECT_EQ(log.find('\\'), std::string::npos) << log;
        }
        std::string why;
        EXPECT_FALSE(plat::musicTrackPlayable(path, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    EXPECT_TRUE(plat::musicTrackPlayable(data.path() + "/music/track05.wav", nullptr));
}

// ---- master volume ------------------------------------------------------------------

TEST_F(MusicTest, MasterVolumeGetSetRestore) {
    EXPECT_EQ(mixerMasterVolume(MIXER_SET, 3), 0);
    EXPECT_EQ(plat::masterVolume(), 3);
    plat::setMasterMute(true);
    EXPECT_EQ(mixerMasterVolume(MIXER_GET, 0), 3);  // saves 3 and the mute
    EXPECT_EQ(mixerMasterVolume(MIXER_SET, 8), 0);
    EXPECT_FALSE(plat::masterMute());  // a set switches mute off
    EXPECT_EQ(mixerMasterVolume(MIXER_RESTORE, 0), 0);
    EXPECT_EQ(plat::masterVolume(), 3);
    EXPECT_TRUE(plat::masterMute());

    plat::headless::failMixer(true);
    EXPECT_EQ(mixerMasterVolume(MIXER_GET, 0), MMSYSERR_NODRIVER);
    EXPECT_EQ(mixerMasterVolume(MIXER_SET, 10), MMSYSERR_NODRIVER);
    EXPECT_EQ(mixerMasterVolume(MIXER_RESTORE, 0), MMSYSERR_NODRIVER);
    EXPECT_EQ(plat::masterVolume(), 3);
}

TEST_F(MusicTest, WithoutAMixerTheStartVolumeReadsSix) {
    plat::headless::failMixer(true);
    guStartVolume = mixerMasterVolume(MIXER_GET, 0);
    EXPECT_EQ(guStartVolume, 6);
    soundOnBGM(5);
    frame();
    soundFadeOutBGM(20);
    runMs(1500);  // the fade runs its course without a mixer and stops the track
    EXPECT_FALSE(playing());
}

}  // namespace

}  // namespace music_test
