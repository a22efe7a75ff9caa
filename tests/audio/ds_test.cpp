// Sound effects: the cue list, bank choice, the silent attract, loading from the
// archive (and refusing damaged entries), looping rows and the device failures.
#include <filesystem>

#include "audio_fixture.h"
#include "content/SoundContent.h"
#include "platform/headless/headless.h"
#include "platform/store.h"
#include "runtime/Tssvc.h"
#include "runtime/reg.h"
#include "runtime/tsTypes.h"

namespace ds_test {

namespace {

using audiotest::AudioTest;
using audiotest::rampWave;

// A record with the fighter record's two fields that choose the bank.
struct Owner {
    uint16_t fighter;
    uint8_t costume;
};

class DsTest : public AudioTest {
protected:
    void startAndLoad(int bank) {
        ASSERT_EQ(InitDS(nullptr), DS_OK);
        ASSERT_EQ(LoadDS_SE(nullptr, bank), 0);
    }
    std::vector<int> cues() const { return std::vector<int>(aiPlayCue, aiPlayCue + iCuePos); }
};

// ---- cues --------------------------------------------------------------------------

TEST_F(DsTest, SixtyFifthCueOfAFrameIsDropped) {
    Owner ravo{0, 0};
    for (int i = 0; i < 70; ++i) plSound(&ravo, i % 51);
    ASSERT_EQ(iCuePos, DS_CUES);
    EXPECT_EQ(aiPlayCue[0], 0);
    EXPECT_EQ(aiPlayCue[63], 63 % 51);
    dsInitCue();
    EXPECT_EQ(iCuePos, 0);
    soundOffSE(3);
    EXPECT_EQ(cues(), std::vector<int>{dsCue(SE_BANK_COMMON, 3, true)});
}

TEST_F(DsTest, PlSoundChoosesTheOwnersBank) {
    struct Case {
        const Owner* owner;
        int n;
        int cue;
    };
    static const Owner ravo{0, 0}, ondrei0{6, 0}, ondrei1{6, 1}, ondrei2{6, 2}, ondrei3{6, 3}, ylvane2{12, 2};
    const Case cases[] = {
        {nullptr, 5, dsCue(SE_BANK_COMMON, 5)},   {&ravo, 7, dsCue(SE_BANK_RAVO, 7)},
        {&ondrei0, 9, dsCue(SE_BANK_ONDREI, 9)},  {&ondrei1, 9, dsCue(SE_BANK_ONDREI, 9)},
        {&ondrei2, 9, dsCue(SE_BANK_ONDREI3, 9)}, {&ondrei3, 9, dsCue(SE_BANK_ONDREI4, 9)},
        {&ylvane2, 1, dsCue(SE_BANK_YLVANE, 1)},
    };
    for (const Case& c : cases) {
        dsInitCue();
        plSound(c.owner, c.n);
        ASSERT_EQ(iCuePos, 1);
        EXPECT_EQ(aiPlayCue[0], c.cue) << "fighter " << (c.owner ? c.owner->fighter : -1);
        dsInitCue();
        plSoundOff(c.owner, c.n);
        EXPECT_EQ(aiPlayCue[0], c.cue + DS_CUE_STOP);
    }
    dsInitCue();
    plSound(nullptr, 2, 0);
    soundOnSE(4);
    EXPECT_EQ(cues(), (std::vector<int>{dsCue(SE_BANK_COMMON, 2), dsCue(SE_BANK_COMMON, 4)}));
}

TEST_F(DsTest, SilentAttractQueuesOnlyStops) {
    Owner ravo{0, 0};
    gameFlag = 1;
    systemRam.demoSound = 0xF0;  // only the low nibble counts
    plSound(&ravo, 1);
    plSound(nullptr, 2);
    soundOnSE(3);
    plSoundOff(&ravo, 4);
    soundOffSE(5);
    EXPECT_EQ(cues(), (std::vector<int>{dsCue(SE_BANK_RAVO, 4, true), dsCue(SE_BANK_COMMON, 5, true)}));
    // with demo sound on, or in a game, starts are queued again
    dsInitCue();
    systemRam.demoSound = 0x01;
    soundOnSE(3);
    systemRam.demoSound = 0;
    gameFlag = -1;
    soundOnSE(6);
    EXPECT_EQ(cues(), (std::vector<int>{dsCue(SE_BANK_COMMON, 3), dsCue(SE_BANK_COMMON, 6)}));
}

TEST_F(DsTest, CuesPlayInQueueOrder) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("RAV01.wav", rampWave(20000), err));
    ASSERT_TRUE(arc.add("RAV02.wav", rampWave(20000), err));
    writeArchive(arc);
    startAndLoad(SE_BANK_RAVO);
    // a start then a stop of one sound in a frame: it ends stopped
    dsSetCue(SE_BANK_RAVO, 1, 0);
    dsSetCue(SE_BANK_RAVO, 1, 1);
    // a stop then a start: it ends playing
    dsSetCue(SE_BANK_RAVO, 2, 1);
    dsSetCue(SE_BANK_RAVO, 2, 0);
    EXPECT_EQ(dsPlayCue(), 0);
    EXPECT_EQ(dsisplaying(SE_BANK_RAVO, 1), 0);
    EXPECT_EQ(dsisplaying(SE_BANK_RAVO, 2), 1);
    // out-of-range cues are ignored
    dsInitCue();
    dsSetCue(-1, 3, 0);
    dsSetCue(SE_BANK_RAVO, 99, 0);
    dsSetCue(20, 1, 1);
    EXPECT_EQ(dsPlayCue(), 0);
}

// ---- loading -------------------------------------------------------------------------

TEST_F(DsTest, EntriesAreFoundByNameWhateverTheFolder) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("ETC01.wav", rampWave(100, 11025, 0x10), err));
    ASSERT_TRUE(arc.add("RAV07.wav", rampWave(100, 11025, 0x20), err));
    ASSERT_TRUE(arc.add("RAV07.wav", rampWave(100, 11025, 0x30), err));  // the first match wins
    writeArchive(arc);
    uint8_t* image = nullptr;
    uint32_t size = 0;
    Load("C:\\anything\\at all\\RAV07.wav", &image, &size);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(size, 144u);
    EXPECT_EQ(std::memcmp(image, "RIFF", 4), 0);  // the first 16 bytes are unscrambled
    EXPECT_EQ(std::memcmp(image + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(image[44], 0x20);
    delete[] image;
    Load("wave\\RAV08.wav", &image, &size);
    EXPECT_EQ(image, nullptr);

    startAndLoad(SE_BANK_RAVO);
    EXPECT_NE(plSE[SE_BANK_RAVO][7], 0);
    EXPECT_EQ(plSE[SE_BANK_RAVO][6], 0);
    ASSERT_TRUE(pfbuf[SE_BANK_RAVO][7]);
    EXPECT_EQ(pfbuf[SE_BANK_RAVO][7].size(), 144u);
    EXPECT_EQ(pfbuf[SE_BANK_RAVO][7][44], 0x20);
    UnloadDS_SE(SE_BANK_RAVO);
    EXPECT_EQ(plSE[SE_BANK_RAVO][7], 0);
    EXPECT_FALSE(pfbuf[SE_BANK_RAVO][7]);
}

// The index finds what a scan from the start would: the first entry, in archive
// order, whose name occurs anywhere in the path asked for, names of any length.
TEST_F(DsTest, IndexFindsTheFirstEntryWhoseNameOccursInThePath) {
    struct Entry {
        const char* name;
        uint8_t mark;
    };
    const Entry entries[] = {{"07.wav", 0x11}, {"RAV07.wav", 0x22}, {"ETC", 0x33}, {"X", 0x44}, {"RAV08.wav", 0x55}};
    content::SeArcWriter arc;
    std::string err;
    for (const Entry& e : entries) ASSERT_TRUE(arc.add(e.name, rampWave(50, 11025, e.mark), err));
    arc.addRaw("", 44, rampWave(0));  // an empty name is found by no path
    writeArchive(arc);
    struct Case {
        const char* path;
        int mark;  // -1: nothing found
    };
    const Case cases[] = {
        {"wave\\RAV07.wav", 0x11},      // "07.wav" comes first in the archive
        {"wave\\RAV08.wav", 0x55},
        {"wave\\ETC01.wav", 0x33},      // a name inside the path
        {"C:\\X\\nothing.bin", 0x44},   // ... also in the folder part
        {"wave\\ZZZ.wav", -1},
        {"", -1},
    };
    dsOpenArchive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        uint8_t* image = nullptr;
        uint32_t size = 0;
        Load(c.path, &image, &size);
        if (c.mark < 0) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(size, 44u + 50u);
        EXPECT_EQ(image[44], c.mark);
        delete[] image;
    }
    dsCloseArchive();
}

// Within a session the archive is read once: lookups after the file went away
// still find their entries; a new session reads it again.
TEST_F(DsTest, SessionReadsTheArchiveOnce) {
    content::SeArcWriter arc;
    std::string err;
    // Many empty entries before the ones asked for: a scan would read them all for
    // each lookup; the index reads them once.
    for (int i = 0; i < 100000; ++i) arc.addRaw("E" + std::to_string(i), 0, {});
    ASSERT_TRUE(arc.add("RAV07.wav", rampWave(50, 11025, 0x66), err));
    writeArchive(arc);
    ASSERT_EQ(InitDS(nullptr), DS_OK);
    dsOpenArchive();
    dsOpenArchive();  // sessions nest
    std::filesystem::remove(data.path() + "/wave/se.arc");
    EXPECT_EQ(LoadDS_SE(nullptr, SE_BANK_RAVO), 0);
    EXPECT_NE(plSE[SE_BANK_RAVO][7], 0);
    dsCloseArchive();
    uint8_t* image = nullptr;
    Load("RAV07.wav", &image, nullptr);
    ASSERT_NE(image, nullptr);  // the outer session still holds it
    delete[] image;
    dsCloseArchive();
    Load("RAV07.wav", &image, nullptr);
    EXPECT_EQ(image, nullptr);  // read anew: gone
}

// A loaded sound's image is its entry unscrambled, read where it lies: byte for
// byte what Load copies out, kept after its session and after the archive file is
// gone, until its bank is unloaded; two sessions' images hold their own bytes.
TEST_F(DsTest, ALoadedImageIsItsEntryReadInPlace) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("RAV01.wav", rampWave(7, 11025, 0x21), err));
    ASSERT_TRUE(arc.add("RAV02.wav", rampWave(3000, 22050, 0x42), err));
    ASSERT_TRUE(arc.add("ETC05.wav", rampWave(100, 11025, 0x63), err));
    writeArchive(arc);
    ASSERT_EQ(InitDS(nullptr), DS_OK);
    ASSERT_EQ(LoadDS_SE(nullptr, SE_BANK_RAVO), 0);
    ASSERT_EQ(LoadDS_SE(nullptr, SE_BANK_COMMON), 0);  // a session of its own
    const int sounds[][2] = {{SE_BANK_RAVO, 1}, {SE_BANK_RAVO, 2}, {SE_BANK_COMMON, 5}};
    for (const auto& s : sounds) {
        uint8_t* copy = nullptr;
        uint32_t size = 0;
        char name[16];
        std::snprintf(name, sizeof name, "%s%02d.wav", aszName3[s[0]], s[1]);
        Load(name, &copy, &size);
        ASSERT_NE(copy, nullptr) << name;
        const DS_IMAGE& image = pfbuf[s[0]][s[1]];
        ASSERT_TRUE(image) << name;
        ASSERT_EQ(image.size(), size) << name;
        for (uint32_t i = 0; i < size; ++i) ASSERT_EQ(image[i], copy[i]) << name << " byte " << i;
        EXPECT_EQ(image[size], 0) << name;  // past the end
        delete[] copy;
    }
    std::filesystem::remove(data.path() + "/wave/se.arc");
    UnloadDS_SE(SE_BANK_RAVO);
    EXPECT_FALSE(pfbuf[SE_BANK_RAVO][2]);
    const DS_IMAGE& left = pfbuf[SE_BANK_COMMON][5];
    ASSERT_TRUE(left);
    EXPECT_EQ(left[0], 'R');
    EXPECT_EQ(left[44], 0x63);
    EXPECT_EQ(left[left.size() - 1], 0x63 + 99);
    dsplay(SE_BANK_COMMON, 5);
    EXPECT_EQ(dsisplaying(SE_BANK_COMMON, 5), 1);
}

TEST_F(DsTest, TheArchiveIsFoundUnderTheStoredInstallFolder) {
    kstest::TempDir install;
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("RAV07.wav", rampWave(100), err));
    ASSERT_TRUE(content::writeBinaryFile(install.path() + "/Wave/SE.ARC", arc.bytes(), err)) << err;
    plat::StoreKey key;
    ASSERT_EQ(plat::storeCreateKey(REG_KEY_PRODUCT, &key, nullptr), plat::STORE_OK);
    ASSERT_EQ(plat::storeSetString(key, "DestDir", install.path()), plat::STORE_OK);  // no trailing separator
    plat::storeCloseKey(&key);
    startAndLoad(SE_BANK_RAVO);
    EXPECT_NE(plSE[SE_BANK_RAVO][7], 0);
}

TEST_F(DsTest, ArchiveBytesAreScrambledWithTheKey) {
    content::SeArcWriter arc;
    std::string err;
    std::vector<uint8_t> wave = rampWave(10);
    ASSERT_TRUE(arc.add("ON300.wav", wave, err));
    const std::vector<uint8_t>& b = arc.bytes();
    ASSERT_EQ(b.size(), 16 + wave.size());
    const char* name = "ON300.wav";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(b[i] ^ cryptstring[i], name[i]);
    EXPECT_EQ(b[12] ^ cryptstring[12], static_cast<int>(wave.size()));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b[16 + i] ^ cryptstring[16 + i], wave[i]);
    EXPECT_EQ(b[16 + 16], wave[16]);  // the rest is plain
    EXPECT_FALSE(arc.add("TOOLONGNAME", wave, err));
}

// A WAVE with its header fields patched.
std::vector<uint8_t> patched(std::vector<uint8_t> w, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return w;
}

TEST_F(DsTest, DamagedEntriesAreRefusedAndTheRestLoad) {
    const std::vector<uint8_t> good = rampWave(200);
    std::vector<uint8_t> shortFmt = good;
    shortFmt = patched(shortFmt, 16, 12);  // fmt of 12 bytes: too short
    struct Case {
        const char* what;
        std::vector<uint8_t> wave;
    };
    const Case cases[] = {
        {"RIFF size past the entry", patched(good, 4, 100000)},
        {"data chunk past the RIFF data", patched(good, 40, 100000)},
        {"fmt chunk past the RIFF data", patched(good, 16, 0x7FFFFFF0)},
        {"fmt too short", shortFmt},
        {"not a WAVE", std::vector<uint8_t>(64, 0x55)},
        {"24-bit samples", [&] {
             std::vector<uint8_t> w = good;
             w[34] = 24;
             return w;
         }()},
        {"shorter than its scrambled head", std::vector<uint8_t>{'R', 'I', 'F', 'F', 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int b = 0; b < DS_BANKS; ++b) UnloadDS_SE(b);
        content::SeArcWriter arc;
        std::string err;
        ASSERT_TRUE(arc.add("RAV02.wav", good, err));
        ASSERT_TRUE(arc.add("RAV03.wav", c.wave, err));
        ASSERT_TRUE(arc.add("RAV04.wav", good, err));
        writeArchive(arc);
        testing::internal::CaptureStderr();
        startAndLoad(SE_BANK_RAVO);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(plSE[SE_BANK_RAVO][2], 0);
        EXPECT_EQ(plSE[SE_BANK_RAVO][3], 0);
        EXPECT_FALSE(pfbuf[SE_BANK_RAVO][3]);
        EXPECT_NE(plSE[SE_BANK_RAVO][4], 0);
        if (audiotest::debugOnStderr()) {
            EXPECT_NE(log.find("se.arc"), std::string::npos) << log;
            EXPECT_NE(log.find("RAV03.wav"), std::string::npos) << log;
        }
        dsplay(SE_BANK_RAVO, 3);  // an absent sound does nothing
        EXPECT_EQ(dsisplaying(SE_BANK_RAVO, 3), 0);
    }
}

TEST_F(DsTest, AnEntryLongerThanTheArchiveEndsTheSearch) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("RAV02.wav", rampWave(200), err));
    arc.addRaw("RAV03.wav", 0x7FFFFFFF, rampWave(200));
    ASSERT_TRUE(arc.add("RAV04.wav", rampWave(200), err));
    writeArchive(arc);
    testing::internal::CaptureStderr();
    startAndLoad(SE_BANK_RAVO);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(plSE[SE_BANK_RAVO][2], 0);
    EXPECT_EQ(plSE[SE_BANK_RAVO][3], 0);
    EXPECT_EQ(plSE[SE_BANK_RAVO][4], 0);  // behind the damage: cannot be reached
    if (audiotest::debugOnStderr()) {
        EXPECT_NE(log.find("se.arc"), std::string::npos) << log;
        EXPECT_NE(log.find("RAV03.wav"), std::string::npos) << log;
        // reported once, not for every sound looked up behind it
        EXPECT_EQ(log.find("RAV03.wav"), log.rfind("RAV03.wav")) << log;
    }
}

TEST_F(DsTest, NoArchiveLeavesEverySoundAbsent) {
    ASSERT_EQ(InitDS(nullptr), DS_OK);
    EXPECT_EQ(LoadDS_SE(nullptr, SE_BANK_COMMON), 0);
    for (int n = 0; n < DS_SOUNDS; ++n) EXPECT_EQ(plSE[SE_BANK_COMMON][n], 0);
    dsplay(SE_BANK_COMMON, 1);
    dsstop(SE_BANK_COMMON, 1);
}

TEST_F(DsTest, TheGeneratedArchiveLoadsEverySound) {
    std::string err;
    ASSERT_TRUE(content::writeSoundArchive(data.path(), err)) << err;
    ASSERT_EQ(InitDS(nullptr), DS_OK);
    for (int b = 0; b < DS_BANKS; ++b) ASSERT_EQ(LoadDS_SE(nullptr, b), 0);
    int loaded = 0;
    for (int b = 0; b < DS_BANKS; ++b)
        for (int n = 0; n < DS_SOUNDS; ++n) loaded += plSE[b][n] != 0;
    EXPECT_EQ(loaded, DS_BANKS * DS_SOUNDS);
    for (int r = 0; r < DS_LOOPS; ++r) EXPECT_EQ(acLoopStart[r].buffer, plSE[aiLoopSound[r][0]][aiLoopSound[r][1]]);
}

// ---- playing -------------------------------------------------------------------------

TEST_F(DsTest, ReplayingAPlayingSoundRestartsIt) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("ETC05.wav", content::makeWave(content::WaveFormat{1, 44100, 16},
                                                       audiotest::pcm16({100, 200, 300, 400, 500, 600})),
                        err));
    writeArchive(arc);
    startAndLoad(SE_BANK_COMMON);
    dsplay(SE_BANK_COMMON, 5);
    EXPECT_EQ(plat::headless::mixAudio(3)[4], 300);
    EXPECT_EQ(dsisplaying(SE_BANK_COMMON, 5), 1);
    dsplay(SE_BANK_COMMON, 5);
    std::vector<int16_t> out = plat::headless::mixAudio(2);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[2], 200);
}

TEST_F(DsTest, TheStartSoundHoldsTheCallerOneSecond) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("ETC00.wav", rampWave(100), err));
    ASSERT_TRUE(arc.add("ETC05.wav", rampWave(100), err));
    writeArchive(arc);
    startAndLoad(SE_BANK_COMMON);
    uint32_t t0 = plat::ticks();
    dsplay(SE_BANK_COMMON, SE_GO);
    EXPECT_EQ(plat::ticks(), t0);
    dsplay(SE_BANK_COMMON, SE_START);
    EXPECT_EQ(plat::ticks(), t0 + 1000);
}

TEST_F(DsTest, LoopRowsRepeatFromTheirOffsetUntilStopped) {
    // Every row with the generated sound: it is longer than its restart offset.
    content::SeArcWriter arc;
    std::string err;
    for (int r = 0; r < DS_LOOPS; ++r) {
        int bank = aiLoopSound[r][0], n = aiLoopSound[r][1];
        ASSERT_TRUE(arc.add(content::soundEntryName(bank, n), content::synthSoundEffect(bank, n), err));
    }
    writeArchive(arc);
    ASSERT_EQ(InitDS(nullptr), DS_OK);
    for (int b : {SE_BANK_VORLASH, SE_BANK_IKARUMI, SE_BANK_COMMON}) ASSERT_EQ(LoadDS_SE(nullptr, b), 0);
    for (int r = 0; r < DS_LOOPS; ++r) {
        SCOPED_TRACE(r);
        int bank = aiLoopSound[r][0], n = aiLoopSound[r][1];
        ASSERT_NE(acLoopStart[r].buffer, 0);
        dsplay(bank, n);
        EXPECT_EQ(acLoopStart[r].stopped, 0);
        plat::headless::advanceClock(10000);  // far past its length
        EXPECT_EQ(dsisplaying(bank, n), 1);
        EXPECT_EQ(DSHandleNotifications(r), 0);  // restarted inside the mixer, never stopped
        dsstop(bank, n);
        EXPECT_EQ(acLoopStart[r].stopped, 1);
        EXPECT_EQ(dsisplaying(bank, n), 0);
        plat::headless::advanceClock(5000);
        EXPECT_EQ(dsisplaying(bank, n), 0);
        EXPECT_EQ(DSHandleNotifications(r), 1);
    }
}

TEST_F(DsTest, ALoopStartsOverFromItsOffsetInTheSamples) {
    // Bank 4 sound 40 restarts from byte 578: a 16-bit mono sound at 44100 Hz whose
    // frame k holds k, so the output shows where it went on from.
    std::vector<int16_t> v(400);
    for (int i = 0; i < 400; ++i) v[i] = static_cast<int16_t>(i);
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("VOR40.wav", content::makeWave(content::WaveFormat{1, 44100, 16}, audiotest::pcm16(v)), err));
    writeArchive(arc);
    startAndLoad(SE_BANK_VORLASH);
    dsplay(SE_BANK_VORLASH, 40);
    std::vector<int16_t> out = plat::headless::mixAudio(402);
    EXPECT_EQ(out[2 * 399], 399);
    EXPECT_EQ(out[2 * 400], 289);  // 578 bytes = frame 289
    EXPECT_EQ(out[2 * 401], 290);
}

TEST_F(DsTest, ALoopOffsetBeyondTheSoundPlaysItOnce) {
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("VOR40.wav", rampWave(100), err));  // 100 bytes < 578
    writeArchive(arc);
    testing::internal::CaptureStderr();
    startAndLoad(SE_BANK_VORLASH);
    std::string log = testing::internal::GetCapturedStderr();
    if (audiotest::debugOnStderr()) {
        EXPECT_NE(log.find("VOR40.wav"), std::string::npos);
    }
    dsplay(SE_BANK_VORLASH, 40);
    plat::headless::advanceClock(100);
    EXPECT_EQ(dsisplaying(SE_BANK_VORLASH, 40), 0);
}

// ---- the device ------------------------------------------------------------------------

TEST_F(DsTest, DeviceFailuresReturnTheirCodes) {
    const uint32_t codes[] = {DSERR_ALLOCATED, DSERR_NODRIVER, plat::AUDIOERR_GENERIC};
    content::SeArcWriter arc;
    std::string err;
    ASSERT_TRUE(arc.add("ETC01.wav", rampWave(100), err));
    writeArchive(arc);
    for (uint32_t code : codes) {
        plat::headless::failAudioStart(code);
        EXPECT_EQ(InitDS(nullptr), code);
        EXPECT_EQ(LoadDS_SE(nullptr, SE_BANK_COMMON), 0);
        EXPECT_EQ(plSE[SE_BANK_COMMON][1], 0);  // nothing loads without the device
    }
    EXPECT_EQ(DSERR_ALLOCATED, 0x8878000Au);
    EXPECT_EQ(DSERR_NODRIVER, 0x88780078u);
    plat::headless::failAudioStart(plat::AUDIO_OK);
    EXPECT_EQ(InitDS(nullptr), DS_OK);
    EXPECT_EQ(LoadDS_SE(nullptr, SE_BANK_COMMON), 0);
    EXPECT_NE(plSE[SE_BANK_COMMON][1], 0);
    UnloadDS_SE(SE_BANK_COMMON);
    EndDS();
}

// The platform's own word on a failed start speaks of this machine's situation;
// the game's boxes keep their own texts.
TEST_F(DsTest, FailedDeviceIsExplainedInTheMachinesTerms) {
    struct Case {
        uint32_t code;
        const char* says;
    };
    const Case cases[] = {
        {plat::AUDIOERR_NODRIVER, "no audio output device"},
        {plat::AUDIOERR_ALLOCATED, "in use by another program"},
        {plat::AUDIOERR_GENERIC, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_NE(std::string(plat::audioFailureText(c.code)).find(c.says), std::string::npos);
        EXPECT_EQ(std::string(plat::audioFailureText(c.code)).find("Direct"), std::string::npos);
        plat::headless::failAudioStart(c.code);
        testing::internal::CaptureStderr();
        EXPECT_EQ(InitDS(nullptr), c.code);
        const std::string log = testing::internal::GetCapturedStderr();
        if (audiotest::debugOnStderr()) {
            EXPECT_NE(log.find(c.says), std::string::npos) << log;
        }
    }
    EXPECT_EQ(plat::audioFailureText(plat::AUDIO_OK), nullptr);
}

TEST_F(DsTest, RecentListWritesTheThreeRings) {
    kstest::TempDir work;
    ASSERT_TRUE(plat::init({plat::Backend::Headless, work.path()}));
    dsSetCue(3, 4, 0);
    dsRecentList();
    std::string text = kstest::readWholeFile(work.path() + "/dsrecent.txt");
    EXPECT_EQ(text.rfind("pi[0] = ", 0), 0u) << text;
    EXPECT_NE(text.find("\n\n 0  "), std::string::npos) << text;
    EXPECT_NE(text.find("63  "), std::string::npos);
}

}  // namespace

// ---- the sound process ---------------------------------------------------------------

namespace {

TEST(SoundTask, EndsInItsFirstRun) {
    TSInit();
    void* work = TSCreateProcess(PROC_SOUND, 4096, 0, nullptr);
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(TSCountActiveProcess(PROC_SOUND), 1);
    TSSortProcess();  // a new process joins the run list at the sort
    EXPECT_EQ(TSServeProcess(), 1);
    TSSortProcess();
    EXPECT_EQ(TSCountActiveProcess(PROC_SOUND), 0);
    TSInit();
}

}  // namespace

}  // namespace ds_test
