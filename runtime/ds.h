// Sound effects: 16 banks of up to 51 short WAVE sounds loaded at start-up from the
// scrambled archive "wave\se.arc" in the install folder into static buffers of our
// mixer, and the per-frame cue list that plays them.
//
// Game code never plays a sound directly: it queues cues (plSound, soundOnSE and
// their stop twins in sound.h) and the frame loop carries the frame's cues out
// after the frame's replay (dsPlayCue, then dsInitCue).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

// Results of InitDS.
enum : uint32_t {
    DS_OK = 0,
    DSERR_ALLOCATED = plat::AUDIOERR_ALLOCATED,  // the device is in use by another program
    DSERR_NODRIVER = plat::AUDIOERR_NODRIVER,    // no sound driver
};

// The banks: a fighter's sounds are in the bank of its fighter number, Ondrei's
// third and fourth forms have banks of their own, and the last bank holds the
// common sounds ("ETC").
enum SE_BANK : int {
    SE_BANK_RAVO = 0,
    SE_BANK_SOLEN,
    SE_BANK_DORAK,
    SE_BANK_TAMURON,
    SE_BANK_VORLASH,
    SE_BANK_LIREL,
    SE_BANK_ONDREI,
    SE_BANK_ZHAL,
    SE_BANK_BROND,
    SE_BANK_IKARUMI,
    SE_BANK_NESSA,
    SE_BANK_FENRO,
    SE_BANK_YLVANE,
    SE_BANK_ONDREI3,  // 13: Ondrei's third form
    SE_BANK_ONDREI4,  // 14: Ondrei's fourth form
    SE_BANK_COMMON,   // 15
};

enum {
    DS_BANKS = SE_BANK_COMMON + 1,
    DS_SOUNDS = 51,  // sounds 0..50 of a bank
    DS_CUES = 64,    // cues a frame
    DS_LOOPS = 5,    // looping sounds
    DS_RING = 64,    // entries of each debug history ring
};

// A static sound buffer of our mixer; 0 when the sound is absent.
using DSBUFFER = plat::SoundHandle;

// The WAVE format as the "fmt " chunk gives it (the first 14 bytes are required;
// wBitsPerSample is derived from the block size when the chunk stops short of it).
struct DS_WAVEFORMAT {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
};

// A looping sound: after its first play it repeats from `offset` (bytes) until it
// is stopped. The restart is done by our mixer; `stopped` mirrors the last
// dsplay (0) or dsstop (1) of the sound.
struct LOOP_START {
    int stopped;
    uint32_t offset;
    DSBUFFER buffer;
};

// The archive's bytes, held while any sound's image lies in them (ds.cpp).
struct DS_ARCHIVE_HOLD;

// A loaded sound's unscrambled WAVE image, read in place from the archive: its
// first 16 bytes (scrambled in the archive) kept here unscrambled, the rest where
// they lie. The image holds the archive's bytes (viewed, so never copied) until
// UnloadDS_SE or a second load of the same sound lets it go; the sound's buffer
// plays its samples in place meanwhile. Only the loader fills and empties one, so
// it cannot be copied, and it needs no clean-up at exit.
struct DS_IMAGE {
    DS_IMAGE() = default;
    DS_IMAGE(const DS_IMAGE&) = delete;
    DS_IMAGE& operator=(const DS_IMAGE&) = delete;

    explicit operator bool() const { return hold != nullptr; }
    uint32_t size() const { return bytes; }
    // Byte i of the unscrambled image; 0 past its end.
    uint8_t operator[](uint32_t i) const { return i >= bytes ? 0 : i < 16 ? head[i] : rest[i]; }

    uint8_t head[16] = {};          // the first 16 bytes, unscrambled (the first `bytes` of them used)
    const uint8_t* rest = nullptr;  // the image as the archive holds it (bytes 16.. read from here)
    uint32_t bytes = 0;
    DS_ARCHIVE_HOLD* hold = nullptr;  // null: no image
};

extern const char* const aszName3[DS_BANKS];  // "RAV" .. "ETC"
extern const char cryptstring[33];            // the archive's scrambling key
extern DSBUFFER plSE[DS_BANKS][DS_SOUNDS];
extern DS_IMAGE pfbuf[DS_BANKS][DS_SOUNDS];   // the unscrambled WAVE images, kept until unloading
extern int aiPlayCue[DS_CUES];
extern int iCuePos;
extern LOOP_START acLoopStart[DS_LOOPS];
extern const int aiLoopSound[DS_LOOPS][2];    // bank and sound of each loop row

// Device and loading.
uint32_t InitDS(void* window);  // DS_OK or the device's error
void EndDS();
int LoadDS_SE(void* unused, int bank);  // 0, or 1 when there is no install folder
void UnloadDS_SE(int bank);
// Finds the archive entry whose name occurs in `path` and returns its unscrambled
// image in a new block (delete[]) and its size; *image stays null when the entry is
// missing or damaged. The archive is viewed whole (at most 256 MiB) and indexed by
// name once per archive session, so lookups cost no file work. LoadDS_SE finds its
// sounds the same way and keeps them in place (DS_IMAGE) instead of copies.
void Load(const char* path, uint8_t** image, uint32_t* size);
// An archive session: between dsOpenArchive and dsCloseArchive the archive under
// the install folder is viewed and indexed once, and every Load and LoadDS_SE uses
// that index (start-up loads all 16 banks in one session). Sessions nest. Outside
// one, each Load and each LoadDS_SE views the archive for itself. A missing
// archive is reported when a session finds none.
void dsOpenArchive();
void dsCloseArchive();

// One entry of a sound archive as the loader reads it.
struct DS_ARCHIVE_ENTRY {
    char name[10];               // NUL-terminated
    uint32_t offset;             // of its data in the file
    std::vector<uint8_t> image;  // the data, unscrambled
};
// Reads the archive at `path` (a game path or a host path) as the loader does and
// lists its entries in order: 0; 1 when the file cannot be read; 2 when an entry
// runs past the end (the entries before it are listed). *why says what went wrong.
int dsReadArchive(const char* path, std::vector<DS_ARCHIVE_ENTRY>* entries, std::string* why);
// Why the last DSParseWave refused its image ("" after a success).
const char* dsParseWhy();
// 1 when everything asked for (non-null outputs) was found inside `imageLen` bytes.
int DSParseWave(const uint8_t* image, uint32_t imageLen, DS_WAVEFORMAT* format, const uint8_t** samples,
                uint32_t* size);
int DSFillSoundBuffer(DSBUFFER buffer, const uint8_t* samples, uint32_t size);
DSBUFFER DSLoadSoundBuffer(void* unused, const uint8_t* image, uint32_t imageLen);

// Playing.
void dsplay(int bank, int n);
void dsstop(int bank, int n, int unused = 0);
int dsisplaying(int bank, int n);

// The cue list. A cue is bank x 100 + sound, plus DS_CUE_STOP for a stop.
enum { DS_CUE_STOP = 10000 };
constexpr int dsCue(int bank, int n, bool stop = false) { return bank * 100 + n + (stop ? DS_CUE_STOP : 0); }
void dsInitCue();
int dsSetCue(int bank, int n, int stop);
int dsPlayCue();

// Writes the three history rings to "dsrecent.txt".
void dsRecentList();

// Marks loop row `row`'s sound to restart from its offset; 1 when installed.
int DSSetupNotification(int row, uint32_t size);
// Takes the stop notices of the row's sound (end reached or stopped) since the last
// call; the restart itself needs no help from here.
int DSHandleNotifications(int row);
