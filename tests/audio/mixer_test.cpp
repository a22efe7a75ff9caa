// Our mixer: levels, rate conversion, sample formats, master gain, restarts,
// looping from an offset and stops that always stop.
#include <atomic>
#include <cstdlib>
#include <thread>

#include "audio_fixture.h"

namespace mixer_test {

namespace {

using audiotest::AudioTest;
using audiotest::pcm16;
using plat::headless::mixAudio;

class MixerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ASSERT_EQ(plat::audioStart(), plat::AUDIO_OK);
    }

    plat::SoundHandle make(const plat::PcmFormat& fmt, const std::vector<uint8_t>& bytes) {
        plat::SoundHandle h = plat::soundCreate(fmt, static_cast<uint32_t>(bytes.size()));
        EXPECT_NE(h, plat::NO_SOUND);
        EXPECT_TRUE(plat::soundWrite(h, bytes.data(), static_cast<uint32_t>(bytes.size())));
        return h;
    }
    plat::SoundHandle make16(const std::vector<int16_t>& v, uint32_t rate = 44100) {
        return make({1, 16, rate}, pcm16(v));
    }
    static std::vector<int16_t> left(const std::vector<int16_t>& st) {
        std::vector<int16_t> l;
        for (size_t i = 0; i < st.size(); i += 2) l.push_back(st[i]);
        return l;
    }
};

TEST_F(MixerTest, NativeRateMonoComesOutUnchangedOnBothChannels) {
    plat::SoundHandle h = make16({1000, -2000, 31129, -31129, 7});  // up to the limiter's ceiling
    ASSERT_TRUE(plat::soundPlay(h));
    std::vector<int16_t> out = mixAudio(7);
    const std::vector<int16_t> want = {1000, 1000, -2000, -2000, 31129, 31129, -31129, -31129, 7, 7, 0, 0, 0, 0};
    EXPECT_EQ(out, want);
    EXPECT_FALSE(plat::soundIsPlaying(h));
    EXPECT_EQ(plat::soundTakeStopNotices(h), 1u);
}

TEST_F(MixerTest, Rate22050IsDoubledWithMidpoints) {
    plat::SoundHandle h = make16({0, 1000, 3000, -1000}, 22050);
    plat::soundPlay(h);
    std::vector<int16_t> l = left(mixAudio(10));
    // each source frame, then the midpoint to the next; the last one is held
    const std::vector<int16_t> want = {0, 500, 1000, 2000, 3000, 1000, -1000, -1000, 0, 0};
    EXPECT_EQ(l, want);
}

TEST_F(MixerTest, Rate11025GivesQuarterSteps) {
    plat::SoundHandle h = make16({0, 4000}, 11025);
    plat::soundPlay(h);
    std::vector<int16_t> l = left(mixAudio(9));
    const std::vector<int16_t> want = {0, 1000, 2000, 3000, 4000, 4000, 4000, 4000, 0};
    EXPECT_EQ(l, want);
}

TEST_F(MixerTest, EightBitAndStereoSources) {
    // 8-bit unsigned: 0x80 is silence, one step is 256
    plat::SoundHandle b8 = make({1, 8, 44100}, {0x80, 0xF0, 0x10, 0x81});
    plat::soundPlay(b8);
    EXPECT_EQ(left(mixAudio(4)), (std::vector<int16_t>{0, 28672, -28672, 256}));

    // 16-bit stereo keeps its channels apart
    plat::SoundHandle st = make({2, 16, 44100}, pcm16({100, -100, 200, -200}));
    plat::soundPlay(st);
    EXPECT_EQ(mixAudio(3), (std::vector<int16_t>{100, -100, 200, -200, 0, 0}));

    // 8-bit stereo at half rate: both conversions at once
    plat::SoundHandle b8s = make({2, 8, 22050}, {0x90, 0x70, 0xA0, 0x60});
    plat::soundPlay(b8s);
    EXPECT_EQ(mixAudio(4), (std::vector<int16_t>{4096, -4096, 6144, -6144, 8192, -8192, 8192, -8192}));
}

TEST_F(MixerTest, MasterGainScalesEverythingAndMuteSilences) {
    plat::SoundHandle a = make16({10000, 10000, 10000});
    plat::SoundHandle b = make16({15000, 15000, -15000});
    plat::setMasterVolume(5);
    plat::soundPlay(a);
    EXPECT_EQ(left(mixAudio(1)), std::vector<int16_t>{5000});
    plat::setMasterVolume(10);
    plat::soundPlay(a);
    plat::soundPlay(b);  // sums add up
    EXPECT_EQ(left(mixAudio(3)), (std::vector<int16_t>{25000, 25000, -5000}));
    plat::soundPlay(a);
    plat::setMasterMute(true);
    EXPECT_EQ(left(mixAudio(1)), std::vector<int16_t>{0});
    plat::setMasterMute(false);
    plat::setMasterVolume(42);  // clamped to the scale
    EXPECT_EQ(plat::masterVolume(), 10);
    plat::setMasterVolume(-3);
    EXPECT_EQ(plat::masterVolume(), 0);
}

// Sums that would pass full scale are limited, never clipped: no output sample
// reaches the 16-bit bounds or the ceiling; the gain drops only as far as it
// must and comes back once the loud part is over.
TEST_F(MixerTest, LimiterKeepsLoudSumsBelowFullScale) {
    std::vector<int16_t> square(4410);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 32767 : -32768;
    std::vector<plat::SoundHandle> voices;
    for (int v = 0; v < 4; ++v) voices.push_back(make16(square));
    for (plat::SoundHandle h : voices) ASSERT_TRUE(plat::soundPlay(h));
    const std::vector<int16_t> loud = mixAudio(4410);
    int atCeiling = 0;
    for (int16_t s : loud) {
        ASSERT_LE(std::abs(static_cast<int>(s)), 31129);
        if (std::abs(static_cast<int>(s)) == 31129) ++atCeiling;
    }
    EXPECT_GT(atCeiling, 4000) << "the limiter took too much";
    // The first frame of a sum four times full scale: the ceiling, not less.
    EXPECT_EQ(loud[0], -31129);

    // Half a second later the gain is back: a quiet sound passes exactly.
    mixAudio(22050);
    plat::SoundHandle quiet = make16({1234, -4321, 20000});
    plat::soundPlay(quiet);
    EXPECT_EQ(left(mixAudio(3)), (std::vector<int16_t>{1234, -4321, 20000}));

    // A single sound up to the ceiling is never touched, a louder one is held at it.
    plat::SoundHandle full = make16({32767, -32768, 16000});
    plat::soundPlay(full);
    const std::vector<int16_t> held = left(mixAudio(3));
    EXPECT_EQ(held[0], 31129);
    EXPECT_GE(held[1], -31129);
    EXPECT_LT(held[2], 16000);  // still recovering
    EXPECT_GT(held[2], 15000);
}

TEST_F(MixerTest, PlayingAPlayingSoundRestartsIt) {
    plat::SoundHandle h = make16({1, 2, 3, 4, 5, 6});
    plat::soundPlay(h);
    EXPECT_EQ(left(mixAudio(3)), (std::vector<int16_t>{1, 2, 3}));
    plat::soundPlay(h);
    EXPECT_EQ(left(mixAudio(4)), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(plat::soundTakeStopNotices(h), 1u);  // the first play ended there
}

TEST_F(MixerTest, LoopRepeatsFromItsOffsetUntilStopped) {
    plat::SoundHandle h = make16({10, 11, 12, 13, 14, 15});
    ASSERT_TRUE(plat::soundSetLoop(h, 4 * 2));  // from the fifth frame (bytes)
    plat::soundPlay(h);
    EXPECT_EQ(left(mixAudio(12)), (std::vector<int16_t>{10, 11, 12, 13, 14, 15, 14, 15, 14, 15, 14, 15}));
    EXPECT_TRUE(plat::soundIsPlaying(h));
    plat::soundStop(h);
    EXPECT_EQ(left(mixAudio(3)), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_FALSE(plat::soundIsPlaying(h));
    // a new play starts again from the beginning, not from the offset
    plat::soundPlay(h);
    EXPECT_EQ(left(mixAudio(2)), (std::vector<int16_t>{10, 11}));
}

TEST_F(MixerTest, StopRightAtTheRestartStops) {
    plat::SoundHandle h = make16({10, 11, 12, 13});
    ASSERT_TRUE(plat::soundSetLoop(h, 2));
    plat::soundPlay(h);
    mixAudio(4);  // exactly the end: the restart to the offset has just happened
    EXPECT_TRUE(plat::soundIsPlaying(h));
    plat::soundStop(h);
    EXPECT_EQ(left(mixAudio(4)), (std::vector<int16_t>{0, 0, 0, 0}));
    EXPECT_FALSE(plat::soundIsPlaying(h));
}

TEST_F(MixerTest, LoopOffsetOutsideTheBufferIsRefused) {
    plat::SoundHandle h = make16({1, 2, 3});
    EXPECT_FALSE(plat::soundSetLoop(h, 6));
    EXPECT_FALSE(plat::soundSetLoop(h, 1000));
    EXPECT_TRUE(plat::soundSetLoop(h, 5));  // rounds down to frame 2
    plat::soundPlay(h);
    EXPECT_EQ(left(mixAudio(5)), (std::vector<int16_t>{1, 2, 3, 3, 3}));
}

TEST_F(MixerTest, StopsAlwaysWinAgainstTheAudioThread) {
    // The audio thread mixes without pause while the game thread plays and stops a
    // looping sound: after each stop the sound must stay stopped, and blocks mixed
    // after the stop must be silent.
    std::vector<int16_t> v(64, 1000);
    plat::SoundHandle h = make16(v);
    ASSERT_TRUE(plat::soundSetLoop(h, 0));
    std::atomic<bool> run{true};
    std::atomic<int> blocks{0};
    std::atomic<int> loudAfter{0};
    std::atomic<int> silentFrom{1 << 30};
    std::thread audio([&] {
        while (run) {
            std::vector<int16_t> out = mixAudio(16);
            int idx = blocks.load();
            bool loud = false;
            for (int16_t s : out) loud |= s != 0;
            if (loud && idx >= silentFrom.load()) ++loudAfter;
            ++blocks;
        }
    });
    for (int round = 0; round < 200; ++round) {
        silentFrom = 1 << 30;
        plat::soundPlay(h);
        int seen = blocks;
        while (blocks < seen + 2) std::this_thread::yield();
        plat::soundStop(h);
        silentFrom = blocks.load() + 2;  // the block in flight may predate the stop
        EXPECT_FALSE(plat::soundIsPlaying(h));
        int after = blocks;
        while (blocks < after + 4) std::this_thread::yield();
        EXPECT_FALSE(plat::soundIsPlaying(h));
    }
    run = false;
    audio.join();
    EXPECT_EQ(loudAfter.load(), 0);
}

TEST_F(MixerTest, TheClockDrivesTheMixerHeadless) {
    std::vector<int16_t> v(44100, 500);  // one second
    plat::SoundHandle h = make16(v);
    plat::soundPlay(h);
    plat::headless::advanceClock(900);
    EXPECT_TRUE(plat::soundIsPlaying(h));
    plat::headless::advanceClock(200);
    EXPECT_FALSE(plat::soundIsPlaying(h));
}

TEST_F(MixerTest, AViewPlaysTheCallersSamplesAsACopyWould) {
    const std::vector<uint8_t> st8 = {0x80, 0xFF, 0x00, 0x40, 0xC0, 0x80};  // 8-bit stereo, 22050 Hz
    const std::vector<uint8_t> mono16 = pcm16({1000, -2000, 31129, 7});
    plat::SoundHandle copy = make({2, 8, 22050}, st8);
    plat::soundPlay(copy);
    plat::soundPlay(make16({1000, -2000, 31129, 7}));
    const std::vector<int16_t> want = mixAudio(9);
    plat::audioStop();
    ASSERT_EQ(plat::audioStart(), plat::AUDIO_OK);
    plat::SoundHandle a = plat::soundCreateView({2, 8, 22050}, st8.data(), static_cast<uint32_t>(st8.size()));
    plat::SoundHandle b = plat::soundCreateView({1, 16, 44100}, mono16.data(), static_cast<uint32_t>(mono16.size()));
    ASSERT_NE(a, plat::NO_SOUND);
    EXPECT_EQ(plat::soundSize(b), mono16.size());
    EXPECT_FALSE(plat::soundWrite(b, mono16.data(), 2));  // the samples are the caller's
    plat::soundPlay(a);
    plat::soundPlay(b);
    EXPECT_EQ(mixAudio(9), want);
    EXPECT_EQ(plat::soundCreateView({1, 16, 44100}, nullptr, 4), plat::NO_SOUND);
    EXPECT_EQ(plat::soundCreateView({1, 16, 44100}, mono16.data(), 0), plat::NO_SOUND);
}

TEST_F(MixerTest, BuffersNeedAStartedDeviceAndASupportedFormat) {
    EXPECT_EQ(plat::soundCreate({1, 24, 44100}, 30), plat::NO_SOUND);
    EXPECT_EQ(plat::soundCreate({3, 16, 44100}, 30), plat::NO_SOUND);
    EXPECT_EQ(plat::soundCreate({1, 16, 100}, 30), plat::NO_SOUND);
    EXPECT_EQ(plat::soundCreate({1, 16, 44100}, 0), plat::NO_SOUND);
    plat::SoundHandle h = plat::soundCreate({1, 16, 44100}, 4);
    EXPECT_FALSE(plat::soundWrite(h, "abcdef", 6));  // more than the buffer holds
    plat::soundRelease(h);
    EXPECT_FALSE(plat::soundPlay(h));
    plat::audioStop();
    EXPECT_EQ(plat::soundCreate({1, 16, 44100}, 4), plat::NO_SOUND);
}

}  // namespace

}  // namespace mixer_test
