// Sound effects: loading the banks from the archive, playing and stopping, the cue
// list and its debug history.
//
// Archive entries and WAVE images are untrusted: an entry whose stated length runs
// past the end of the archive ends the search there (nothing after it can be
// found), a WAVE whose RIFF or chunk sizes run past its entry is refused; each
// refusal is reported with the archive and entry named, and the other sounds load.
//
// Looping sounds are restarted by our mixer itself (plat::soundSetLoop), in the
// same pass that finds the end, so a stop always stops.
#include "runtime/ds.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/files.h"
#include "platform/plat.h"
#include "runtime/reg.h"
#include "runtime/sound.h"

const char* const aszName3[DS_BANKS] = {"RAV", "SOL", "DOR", "TAM", "VOR", "LIR", "OND", "ZHA",
                                        "BRO", "IKA", "NES", "FEN", "YLV", "ON3", "ON4", "ETC"};
const char cryptstring[33] = "Amber Quill Games 7718 (R) Lumox";

DSBUFFER plSE[DS_BANKS][DS_SOUNDS];
uint8_t* pfbuf[DS_BANKS][DS_SOUNDS];
int aiPlayCue[DS_CUES];
int iCuePos;

// Restart offsets in bytes of the sound's own format.
LOOP_START acLoopStart[DS_LOOPS] = {{0, 18408, 0}, {0, 3600, 0}, {0, 17884, 0}, {0, 52280, 0}, {0, 578, 0}};
const int aiLoopSound[DS_LOOPS][2] = {{SE_BANK_COMMON, SE_CHARGE_1P}, {SE_BANK_IKARUMI, 41}, {SE_BANK_IKARUMI, 42},
                                      {SE_BANK_IKARUMI, 46}, {SE_BANK_VORLASH, 40}};

namespace {

enum { RING_SET = 0, RING_PLAYED = 1, RING_STOPPED = 2 };
int dsRecent[3][DS_RING][2];  // (bank, sound) per ring
int dsRecentPos[3];

const char* parseWhy = "";  // why the last DSParseWave failed

void recordRing(int ring, int bank, int n) {
    int& pos = dsRecentPos[ring];
    dsRecent[ring][pos][0] = bank;
    dsRecent[ring][pos][1] = n;
    pos = (pos + 1) % DS_RING;
}

bool validSound(int bank, int n) { return bank >= 0 && bank < DS_BANKS && n >= 0 && n < DS_SOUNDS; }

int loopRow(int bank, int n) {
    for (int r = 0; r < DS_LOOPS; ++r) {
        if (aiLoopSound[r][0] == bank && aiLoopSound[r][1] == n) return r;
    }
    return -1;
}

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool archivePath(std::string& out) {
    char dir[REG_PATH_MAX];
    if (regInstallDir(dir) != 0) return false;
    out = std::string(dir) + "wave\\se.arc";
    return true;
}

}  // namespace

uint32_t InitDS(void*) { return plat::audioStart(); }

void EndDS() { plat::audioStop(); }

void Load(const char* path, uint8_t** image, uint32_t* size) {
    if (!image) return;
    *image = nullptr;
    if (size) *size = 0;
    std::string arc;
    if (!path || !archivePath(arc)) return;
    FILE* f = plat::openFile(arc.c_str(), "rb");
    if (!f) return;
    // Headers are read one by one and the data between them skipped: no buffering,
    // each header costs one seek and one small read.
    std::setvbuf(f, nullptr, _IONBF, 0);
    long fileLen = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) fileLen = std::ftell(f);
    if (fileLen < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return;
    }
    uint64_t at = 0;
    for (;;) {
        uint8_t h[16];
        if (std::fread(h, 1, sizeof h, f) != sizeof h) break;
        at += sizeof h;
        for (int i = 0; i < 16; ++i) h[i] ^= static_cast<uint8_t>(cryptstring[i]);
        char name[10];
        std::memcpy(name, h, 9);
        name[9] = '\0';
        const uint32_t len = le32(h + 12);
        if (len > static_cast<uint64_t>(fileLen) - at) {
            static uint64_t reportedAt = ~0ull;  // one report per damaged spot
            if (reportedAt != at) {
                reportedAt = at;
                plat::debugf("%s: entry \"%s\" states %u bytes but only %llu remain; entries from here on are lost\n",
                             arc.c_str(), name, len, static_cast<unsigned long long>(fileLen - at));
            }
            break;
        }
        if (name[0] != '\0' && std::strstr(path, name)) {
            uint8_t* buf = new (std::nothrow) uint8_t[len ? len : 1];
            if (!buf) break;
            if (std::fread(buf, 1, len, f) != len) {
                delete[] buf;
                break;
            }
            for (uint32_t i = 0; i < 16 && i < len; ++i) buf[i] ^= static_cast<uint8_t>(cryptstring[16 + i]);
            *image = buf;
            if (size) *size = len;
            break;
        }
        if (std::fseek(f, static_cast<long>(len), SEEK_CUR) != 0) break;
        at += len;
    }
    std::fclose(f);
}

int DSParseWave(const uint8_t* image, uint32_t imageLen, DS_WAVEFORMAT* format, const uint8_t** samples,
                uint32_t* size) {
    parseWhy = "";
    if (!image || imageLen < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) {
        parseWhy = "not a RIFF/WAVE image";
        return 0;
    }
    const uint64_t end = 8ull + le32(image + 4);
    if (end > imageLen) {
        parseWhy = "RIFF size runs past the end of the entry";
        return 0;
    }
    bool wantFmt = format != nullptr, wantData = samples != nullptr || size != nullptr;
    uint64_t at = 12;
    while ((wantFmt || wantData) && at + 8 <= end) {
        const uint8_t* ck = image + at;
        const uint32_t len = le32(ck + 4);
        if (at + 8 + len > end) {
            parseWhy = "a chunk runs past the end of the RIFF data";
            return 0;
        }
        const uint8_t* body = ck + 8;
        if (wantFmt && std::memcmp(ck, "fmt ", 4) == 0 && len >= 14) {
            format->wFormatTag = le16(body);
            format->nChannels = le16(body + 2);
            format->nSamplesPerSec = le32(body + 4);
            format->nAvgBytesPerSec = le32(body + 8);
            format->nBlockAlign = le16(body + 12);
            format->wBitsPerSample = len >= 16 ? le16(body + 14)
                                     : format->nChannels ? static_cast<uint16_t>(format->nBlockAlign / format->nChannels * 8)
                                                         : 0;
            wantFmt = false;
        } else if (wantData && std::memcmp(ck, "data", 4) == 0) {
            if (samples) *samples = body;
            if (size) *size = len;
            wantData = false;
        }
        at += 8ull + len + (len & 1);
    }
    if (wantFmt || wantData) {
        parseWhy = wantFmt ? "no usable fmt chunk" : "no data chunk";
        return 0;
    }
    return 1;
}

int DSFillSoundBuffer(DSBUFFER buffer, const uint8_t* samples, uint32_t size) {
    if (!buffer || !samples) return 0;
    return plat::soundWrite(buffer, samples, size) ? 1 : 0;
}

namespace {

// A buffer in the WAVE's own format; 0 when the format is not PCM we can play.
DSBUFFER createBuffer(const DS_WAVEFORMAT& fmt, uint32_t size) {
    plat::PcmFormat pf;
    pf.channels = fmt.nChannels;
    pf.bitsPerSample = fmt.wBitsPerSample;
    pf.samplesPerSec = fmt.nSamplesPerSec;
    if (fmt.wFormatTag != 1 || !plat::pcmFormatSupported(pf) || fmt.nBlockAlign != pf.channels * (pf.bitsPerSample / 8))
        return 0;
    return plat::soundCreate(pf, size);
}

}  // namespace

DSBUFFER DSLoadSoundBuffer(void*, const uint8_t* image, uint32_t imageLen) {
    DS_WAVEFORMAT fmt{};
    const uint8_t* samples = nullptr;
    uint32_t size = 0;
    if (!DSParseWave(image, imageLen, &fmt, &samples, &size)) return 0;
    DSBUFFER b = createBuffer(fmt, size);
    if (b && !DSFillSoundBuffer(b, samples, size)) {
        plat::soundRelease(b);
        b = 0;
    }
    return b;
}

int LoadDS_SE(void*, int bank) {
    if (bank < 0 || bank >= DS_BANKS || !plat::audioStarted()) return 0;
    char dir[REG_PATH_MAX];
    if (regInstallDir(dir) != 0) return 1;
    const std::string folder = std::string(dir) + "wave\\";
    const std::string arc = folder + "se.arc";
    for (int n = 0; n < DS_SOUNDS; ++n) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "%s%02d.wav", aszName3[bank], n);
        const std::string path = folder + entry;
        uint8_t* image = nullptr;
        uint32_t imageLen = 0;
        Load(path.c_str(), &image, &imageLen);
        if (!image) continue;
        DS_WAVEFORMAT fmt{};
        const uint8_t* samples = nullptr;
        uint32_t size = 0;
        if (!DSParseWave(image, imageLen, &fmt, &samples, &size)) {
            plat::debugf("LoadDS_SE: %s: entry %s refused: %s\n", arc.c_str(), entry, parseWhy);
            delete[] image;
            continue;
        }
        DSBUFFER b = createBuffer(fmt, size);
        if (!b) {
            plat::debugf("LoadDS_SE: %s: entry %s refused: not a playable PCM format (%u channels, %u bits, %u Hz)\n",
                         arc.c_str(), entry, fmt.nChannels, fmt.wBitsPerSample, fmt.nSamplesPerSec);
            delete[] image;
            continue;
        }
        if (!DSFillSoundBuffer(b, samples, size)) {
            plat::soundRelease(b);
            plat::debugf("LoadDS_SE:CreateSoundBuffer Failed - %s\n", path.c_str());
            delete[] image;
            continue;
        }
        if (plSE[bank][n]) plat::soundRelease(plSE[bank][n]);  // loaded twice: the new one wins
        delete[] pfbuf[bank][n];
        plSE[bank][n] = b;
        pfbuf[bank][n] = image;
        int row = loopRow(bank, n);
        if (row >= 0) DSSetupNotification(row, size);
    }
    return 0;
}

void UnloadDS_SE(int bank) {
    if (bank < 0 || bank >= DS_BANKS) return;
    for (int n = 0; n < DS_SOUNDS; ++n) {
        if (plSE[bank][n]) {
            int row = loopRow(bank, n);
            if (row >= 0) acLoopStart[row].buffer = 0;
            plat::soundRelease(plSE[bank][n]);
            plSE[bank][n] = 0;
        }
        delete[] pfbuf[bank][n];
        pfbuf[bank][n] = nullptr;
    }
}

int DSSetupNotification(int row, uint32_t size) {
    if (row < 0 || row >= DS_LOOPS) return 0;
    LOOP_START& ls = acLoopStart[row];
    ls.buffer = plSE[aiLoopSound[row][0]][aiLoopSound[row][1]];
    if (!ls.buffer) return 0;
    if (ls.offset >= size || !plat::soundSetLoop(ls.buffer, ls.offset)) {
        plat::debugf("DSSetupNotification: %s%02d.wav: restart offset %u is not inside its %u bytes; it plays once\n",
                     aszName3[aiLoopSound[row][0]], aiLoopSound[row][1], ls.offset, size);
        return 0;
    }
    return 1;
}

int DSHandleNotifications(int row) {
    if (row < 0 || row >= DS_LOOPS || !acLoopStart[row].buffer) return 0;
    return static_cast<int>(plat::soundTakeStopNotices(acLoopStart[row].buffer));
}

int dsisplaying(int bank, int n) {
    if (!validSound(bank, n) || !plSE[bank][n]) return 0;
    return plat::soundIsPlaying(plSE[bank][n]) ? 1 : 0;
}

void dsstop(int bank, int n, int) {
    if (!validSound(bank, n)) return;
    DSBUFFER b = plSE[bank][n];
    if (!b) return;
    int row = loopRow(bank, n);
    if (row >= 0) acLoopStart[row].stopped = 1;
    if (!plat::soundStop(b)) plat::debugf("dsstop failed - Player:%d  SE:%d\n", bank, n);
    recordRing(RING_STOPPED, bank, n);
}

void dsplay(int bank, int n) {
    if (!validSound(bank, n)) return;
    if (dsisplaying(bank, n)) dsstop(bank, n, 0);
    DSBUFFER b = plSE[bank][n];
    if (!b) return;
    bool ok = plat::soundPlay(b);
    recordRing(RING_PLAYED, bank, n);
    if (!ok) plat::debugf("dsplay failed - Player:%d  SE:%d\n", bank, n);
    if (bank == SE_BANK_COMMON && n == SE_START) plat::sleep(1000);  // the start sound holds the caller a second
    int row = loopRow(bank, n);
    if (row >= 0) acLoopStart[row].stopped = 0;
}

void dsInitCue() { iCuePos = 0; }

int dsSetCue(int bank, int n, int stop) {
    if (iCuePos < DS_CUES) {
        aiPlayCue[iCuePos++] = dsCue(bank, n, stop != 0);
        recordRing(RING_SET, bank, n);
    }
    return 0;
}

int dsPlayCue() {
    for (int i = 0; i < iCuePos; ++i) {
        const int c = aiPlayCue[i];
        if (c >= DS_CUE_STOP) {
            dsstop((c - DS_CUE_STOP) / 100, c % 100, 0);
        } else {
            dsplay(c / 100, c % 100);
        }
    }
    return 0;
}

void dsRecentList() {
    FILE* f = plat::openFile("dsrecent.txt", "w+");
    if (!f) return;
    std::fprintf(f, "pi[0] = %d\npi[1] = %d\npi[2] = %d\n\n", dsRecentPos[0], dsRecentPos[1], dsRecentPos[2]);
    for (int i = 0; i < DS_RING; ++i) {
        std::fprintf(f, "%2d  %2d:%2d  %2d:%2d  %2d:%2d\n", i, dsRecent[RING_SET][i][0], dsRecent[RING_SET][i][1],
                     dsRecent[RING_PLAYED][i][0], dsRecent[RING_PLAYED][i][1], dsRecent[RING_STOPPED][i][0],
                     dsRecent[RING_STOPPED][i][1]);
    }
    std::fclose(f);
}
