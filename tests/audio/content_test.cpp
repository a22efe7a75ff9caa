// The generated sound content: complete, well-formed, distinct, small and the same
// on every run.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "audio_fixture.h"
#include "content/SoundContent.h"

namespace content_test {

namespace {

using audiotest::AudioTest;

// Decodes the archive by hand instead of through Load, so the byte layout itself is checked: a
// 16-byte scrambled header, then the WAVE, entry after entry.
TEST(SoundContent, ArchiveHoldsEveryEntryOnceAndIsDeterministic) {
    const std::vector<uint8_t> a = content::buildSoundArchive();
    EXPECT_EQ(a, content::buildSoundArchive());
    EXPECT_LT(a.size(), 4u * 1024 * 1024);
    // walk the entries
    std::set<std::string> names;
    std::set<std::vector<uint8_t>> sounds;
    size_t at = 0;
    while (at + 16 <= a.size()) {
        uint8_t h[16];
        // The key starts afresh for every entry: its first 16 bytes cover the header, the next 16
        // the head of the WAVE. The rest of the WAVE is plain.
        for (int i = 0; i < 16; ++i) h[i] = a[at + i] ^ static_cast<uint8_t>(cryptstring[i]);
        std::string name(reinterpret_cast<const char*>(h), 9);
        // The length is little-endian in bytes 12 to 15. The top byte is widened first, since
        // shifting it as an int could reach the sign bit.
        uint32_t len = h[12] | (h[13] << 8) | (h[14] << 16) | (static_cast<uint32_t>(h[15]) << 24);
        // Must stay fatal: the slice below would run past the end of the archive.
        ASSERT_LE(at + 16 + len, a.size()) << name;
        std::vector<uint8_t> wave(a.begin() + static_cast<long>(at + 16), a.begin() + static_cast<long>(at + 16 + len));
        for (int i = 0; i < 16; ++i) wave[i] ^= static_cast<uint8_t>(cryptstring[16 + i]);
        DS_WAVEFORMAT fmt{};
        const uint8_t* samples = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(DSParseWave(wave.data(), len, &fmt, &samples, &size), 1) << name;
        EXPECT_EQ(fmt.wFormatTag, 1);
        EXPECT_GT(size, 1000u) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
        // Only the samples are compared, so two entries differing just in their headers would
        // count as one sound.
        sounds.insert(std::vector<uint8_t>(samples, samples + size));
        at += 16 + len;
    }
    // The loop also ends when fewer than 16 bytes remain; this catches such a leftover tail.
    EXPECT_EQ(at, a.size());
    EXPECT_EQ(names.size(), 816u);
    EXPECT_EQ(sounds.size(), 816u);  // no two sounds alike
    EXPECT_TRUE(names.count("RAV00.wav"));
    EXPECT_TRUE(names.count("ETC50.wav"));
    EXPECT_TRUE(names.count("ON412.wav"));
}

// Every stand-in sound and track peaks below full scale (at most -1 dBFS), so the
// mixer has room for the sums it makes.
TEST(SoundContent, EverySoundPeaksBelowFullScale) {
    // The parse check is an EXPECT because a fatal ASSERT cannot be used in a lambda that returns
    // a value.
    auto peakOf = [](const std::vector<uint8_t>& w) {
        DS_WAVEFORMAT fmt{};
        const uint8_t* s = nullptr;
        uint32_t size = 0;
        EXPECT_EQ(DSParseWave(w.data(), static_cast<uint32_t>(w.size()), &fmt, &s, &size), 1);
        double peak = 0;
        if (fmt.wBitsPerSample == 8) {
            // 8-bit samples are unsigned around 128: byte 0 gives 1.0, byte 255 gives 127/128.
            for (uint32_t i = 0; i < size; ++i) peak = std::max(peak, std::abs(s[i] - 128) / 128.0);
        } else {
            for (uint32_t i = 0; i + 1 < size; i += 2)
                peak = std::max(peak, std::abs(static_cast<int16_t>(s[i] | (s[i + 1] << 8))) / 32768.0);
        }
        return peak;
    };
    double loudest = 0;
    for (int bank = 0; bank < DS_BANKS; ++bank) {
        for (int n = 0; n < DS_SOUNDS; ++n) {
            const double p = peakOf(content::synthSoundEffect(bank, n));
            // -1 dBFS is 10^(-1/20), about 0.8913. In 8 bits a swing of 114 passes (0.8906) and
            // 115 fails (0.8984).
            EXPECT_LE(p, 0.8913) << content::soundEntryName(bank, n);
            loudest = std::max(loudest, p);
        }
    }
    EXPECT_GT(loudest, 0.5);  // not made quiet
    for (int t = 2; t <= 28; ++t) EXPECT_LE(peakOf(content::synthMusicTrack(t)), 0.8913) << t;
}

TEST(SoundContent, LoopingSoundsAreLongerThanTheirRestartOffsets) {
    for (int r = 0; r < DS_LOOPS; ++r) {
        std::vector<uint8_t> w = content::synthSoundEffect(aiLoopSound[r][0], aiLoopSound[r][1]);
        DS_WAVEFORMAT fmt{};
        uint32_t size = 0;
        const uint8_t* samples = nullptr;
        ASSERT_EQ(DSParseWave(w.data(), static_cast<uint32_t>(w.size()), &fmt, &samples, &size), 1);
        // Both are byte counts: a restart offset of 578 needs more than 4578 bytes of samples.
        EXPECT_GT(size, acLoopStart[r].offset + 4000u) << r;
        // A restart inside a frame would split a sample; with 2-byte frames, 578 is the start of
        // frame 289.
        EXPECT_EQ(acLoopStart[r].offset % fmt.nBlockAlign, 0u) << r;
    }
}

class MusicContent : public AudioTest {};

TEST_F(MusicContent, TracksTwoToTwentyEightAreShortLoopsThePlayerTakes) {
    std::string err;
    ASSERT_TRUE(content::writeMusicTracks(data.path(), err)) << err;
    EXPECT_FALSE(std::filesystem::exists(data.path() + "/music/track01.wav"));
    uint64_t total = 0;
    for (int t = 2; t <= 28; ++t) {
        char name[512];
        std::snprintf(name, sizeof name, "%s/music/track%02d.wav", data.path().c_str(), t);
        ASSERT_TRUE(std::filesystem::exists(name)) << name;
        total += std::filesystem::file_size(name);
    }
    EXPECT_LT(total, 3u * 1024 * 1024);
    EXPECT_EQ(content::synthMusicTrack(5), content::synthMusicTrack(5));
    EXPECT_NE(content::synthMusicTrack(5), content::synthMusicTrack(6));
    ASSERT_EQ(OpenCDAudio(), 0);
    // 28 although only 27 files exist: the missing track 1 still counts.
    EXPECT_EQ(GetTracks(), 28);
    // No stop between the calls: each track must be accepted while the one before is still set to
    // repeat.
    for (int t = 2; t <= 28; ++t) EXPECT_EQ(PlayCDAudioRepeat(t, nullptr), 0) << t;
    EXPECT_EQ(GetCurrentTrack(), 28);
}

}  // namespace

}  // namespace content_test
