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
#include <vector>

#include "platform/files.h"
#include "platform/plat.h"
#include "runtime/fatal.h"
#include "runtime/reg.h"
#include "runtime/sound.h"

const char* const aszName3[DS_BANKS] = {"RAV", "SOL", "DOR", "TAM", "VOR", "LIR", "OND", "ZHA",
                                        "BRO", "IKA", "NES", "FEN", "YLV", "ON3", "ON4", "ETC"};
const char cryptstring[33] = "Amber Quill Games 7718 (R) Lumox";

DSBUFFER plSE[DS_BANKS][DS_SOUNDS];
DS_IMAGE pfbuf[DS_BANKS][DS_SOUNDS];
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

bool archivePath(std::string& out) {
    char dir[REG_PATH_MAX];
    if (regInstallDir(dir) != 0) return false;
    out = std::string(dir) + "wave\\se.arc";
    return true;
}

}  // namespace

uint32_t InitDS(void*) { return plat::audioStart(); }

void EndDS() { plat::audioStop(); }

// An archive's bytes and how many hold them: the index of an open session and
// every image in them.
struct DS_ARCHIVE_HOLD {
    plat::FileView bytes;
    uint32_t holders = 0;
};

namespace {

DS_ARCHIVE_HOLD* holdArchive(DS_ARCHIVE_HOLD* h) {
    ++h->holders;
    return h;
}

void releaseArchive(DS_ARCHIVE_HOLD* h) {
    if (h != nullptr && --h->holders == 0) delete h;
}

// Lets an image go (its sound's buffer released first).
void releaseImage(DS_IMAGE& image) {
    releaseArchive(image.hold);
    image.hold = nullptr;
    image.rest = nullptr;
    image.bytes = 0;
    std::memset(image.head, 0, sizeof image.head);
}

// A read of the archive beyond this is refused: the game's own holds a few
// megabytes; a file this large is not a sound archive.
constexpr uint64_t kMaxArchiveBytes = 256ull << 20;

// The archive viewed once and indexed by entry name. A lookup finds the
// first entry, in archive order, whose name occurs anywhere in the requested path,
// as a scan from the start would: every substring of the path with the length of
// some entry name is looked up, and the earliest entry among the hits wins.
//
// Names (at most 9 bytes) are keys of 16 bytes, zero-padded; a flat hash table
// with open addressing, at most half full, holds the first entry of each name.
// Building it and looking up cost the same per entry whatever the archive's size.
struct ArchiveIndex {
    ArchiveIndex() = default;
    ArchiveIndex(const ArchiveIndex&) = delete;
    ArchiveIndex& operator=(const ArchiveIndex&) = delete;
    ~ArchiveIndex() { releaseArchive(held); }

    std::string arc;  // the archive's game path ("...wave\\se.arc")
    bool present = false;
    DS_ARCHIVE_HOLD* held = holdArchive(new DS_ARCHIVE_HOLD);  // the bytes, held while the session is open
    const plat::FileView& bytes() const { return held->bytes; }
    struct Entry {
        uint64_t key[2];  // the name
        uint32_t offset;  // of the entry's data in `bytes`
        uint32_t length;
    };
    std::vector<Entry> entries;
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<uint32_t> slots;  // entry numbers; a power of two of them
    bool lengthUsed[10] = {};     // which name lengths occur

    void build(const std::string& path);
    const Entry* find(const char* requested) const;

private:
    static void makeKey(const char* name, size_t len, uint64_t key[2]) {
        uint8_t b[16] = {};
        std::memcpy(b, name, len);
        std::memcpy(key, b, 16);
    }
    size_t home(const uint64_t key[2]) const {
        uint64_t h = key[0] * 0x9E3779B97F4A7C15ull ^ (key[1] + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        return static_cast<size_t>(h) & (slots.size() - 1);
    }
    // The slot holding `key`, or the free slot where it would go.
    size_t slotOf(const uint64_t key[2]) const {
        size_t i = home(key);
        while (slots[i] != kEmpty && (entries[slots[i]].key[0] != key[0] || entries[slots[i]].key[1] != key[1]))
            i = (i + 1) & (slots.size() - 1);
        return i;
    }
    void index();
};

// Views a whole archive file, at most kMaxArchiveBytes, without copying it (the
// pages of the sounds not looked up are never read); false with *why when it
// cannot be read (*missing when it is not there).
bool readArchiveFile(const char* path, plat::FileView* bytes, std::string* why, bool* missing) {
    *missing = false;
    uint64_t fileLen = 0;
    switch (plat::viewFile(path, kMaxArchiveBytes, bytes, &fileLen)) {
    case plat::ViewResult::Ok:
        return true;
    case plat::ViewResult::Missing:
        *missing = true;
        *why = "not found";
        return false;
    case plat::ViewResult::TooLarge:
        *why = std::to_string(fileLen) + " bytes, more than a sound archive holds (" +
               std::to_string(kMaxArchiveBytes) + ")";
        return false;
    case plat::ViewResult::Unreadable:
        break;
    }
    *why = "cannot be read";
    return false;
}

// Walks the entries of an archive's bytes in order: fn(name, offset, length) for
// each. An entry that states more bytes than remain ends the walk: false, with
// *lost saying which (nothing after it can be found).
template <class F>
bool walkEntries(const plat::FileView& bytes, F&& fn, std::string* lost) {
    const uint64_t total = bytes.size();
    uint64_t at = 0;
    while (total - at >= 16) {
        uint8_t h[16];
        for (int i = 0; i < 16; ++i) h[i] = bytes.data()[at + i] ^ static_cast<uint8_t>(cryptstring[i]);
        at += 16;
        char name[10];
        std::memcpy(name, h, 9);
        name[9] = '\0';
        const uint32_t len = le32(h + 12);
        if (len > total - at) {
            *lost = "entry \"" + std::string(name) + "\" states " + std::to_string(len) + " bytes but only " +
                    std::to_string(total - at) + " remain; entries from here on are lost";
            return false;
        }
        fn(name, static_cast<uint32_t>(at), len);
        at += len;
    }
    return true;
}

void ArchiveIndex::build(const std::string& path) {
    arc = path;
    std::string why;
    bool missing = false;
    if (!readArchiveFile(arc.c_str(), &held->bytes, &why, &missing)) {
        if (missing) {
            reportToUser(("sound effects: no archive " + plat::resolvePath(arc.c_str()) +
                          "; the game goes on without sound effects")
                             .c_str());
        } else {
            plat::debugf("%s: %s; the game goes on without sound effects\n", arc.c_str(), why.c_str());
        }
        return;
    }
    if (held->bytes.size() == 0) {
        reportToUser(("sound effects: the archive " + plat::resolvePath(arc.c_str()) +
                      " is empty (0 bytes); the game goes on without sound effects")
                         .c_str());
        return;
    }
    present = true;
    std::string lost;
    const bool whole = walkEntries(
        held->bytes,
        [this](const char* name, uint32_t offset, uint32_t length) {
            Entry e{};
            makeKey(name, std::strlen(name), e.key);
            e.offset = offset;
            e.length = length;
            entries.push_back(e);
        },
        &lost);
    if (!whole) plat::debugf("%s: %s\n", arc.c_str(), lost.c_str());
    index();
}

void ArchiveIndex::index() {
    size_t cap = 16;
    while (cap < 2 * entries.size()) cap *= 2;
    slots.assign(cap, kEmpty);
    for (uint32_t n = 0; n < entries.size(); ++n) {
        const Entry& e = entries[n];
        const size_t len = strnlen(reinterpret_cast<const char*>(e.key), 16);
        if (len == 0) continue;  // a nameless entry is found by no path
        uint32_t& slot = slots[slotOf(e.key)];
        if (slot != kEmpty) continue;  // the first entry of a name wins
        slot = n;
        lengthUsed[len] = true;
    }
}

const ArchiveIndex::Entry* ArchiveIndex::find(const char* requested) const {
    if (slots.empty()) return nullptr;
    const size_t n = std::strlen(requested);
    uint32_t best = kEmpty;
    for (size_t len = 1; len <= 9; ++len) {
        if (!lengthUsed[len]) continue;
        for (size_t i = 0; i + len <= n; ++i) {
            uint64_t key[2];
            makeKey(requested + i, len, key);
            const uint32_t hit = slots[slotOf(key)];
            if (hit < best) best = hit;
        }
    }
    return best != kEmpty ? &entries[best] : nullptr;
}

// The index of the archive session (start-up's loading of all banks), if one is open.
ArchiveIndex* g_session = nullptr;
int g_sessionDepth = 0;

}  // namespace

int dsReadArchive(const char* path, std::vector<DS_ARCHIVE_ENTRY>* entries, std::string* why) {
    entries->clear();
    why->clear();
    plat::FileView bytes;
    bool missing = false;
    if (!path || !readArchiveFile(path, &bytes, why, &missing)) return 1;
    const bool whole = walkEntries(
        bytes,
        [&](const char* name, uint32_t offset, uint32_t length) {
            DS_ARCHIVE_ENTRY e;
            std::memcpy(e.name, name, sizeof e.name);
            e.offset = offset;
            e.image.assign(bytes.data() + offset, bytes.data() + offset + length);
            for (uint32_t i = 0; i < 16 && i < length; ++i) e.image[i] ^= static_cast<uint8_t>(cryptstring[16 + i]);
            entries->push_back(std::move(e));
        },
        why);
    return whole ? 0 : 2;
}

const char* dsParseWhy() { return parseWhy; }

void dsOpenArchive() {
    if (g_sessionDepth++ > 0) return;
    g_session = new ArchiveIndex;
    std::string arc;
    if (archivePath(arc)) g_session->build(arc);
}

void dsCloseArchive() {
    if (g_sessionDepth == 0 || --g_sessionDepth > 0) return;
    delete g_session;
    g_session = nullptr;
}

void Load(const char* path, uint8_t** image, uint32_t* size) {
    if (!image) return;
    *image = nullptr;
    if (size) *size = 0;
    if (!path) return;
    // Outside a session the archive is read for this one lookup.
    dsOpenArchive();
    const ArchiveIndex& index = *g_session;
    if (const ArchiveIndex::Entry* e = index.present ? index.find(path) : nullptr) {
        uint8_t* buf = new (std::nothrow) uint8_t[e->length ? e->length : 1];
        if (buf) {
            if (e->length) std::memcpy(buf, index.bytes().data() + e->offset, e->length);
            for (uint32_t i = 0; i < 16 && i < e->length; ++i) buf[i] ^= static_cast<uint8_t>(cryptstring[16 + i]);
            *image = buf;
            if (size) *size = e->length;
        }
    }
    dsCloseArchive();
}

namespace {

// An image whose first 16 bytes may lie apart from the rest: `head` gives bytes
// 0..15, `image` the others (the same pointer for an image in one piece).
struct WaveBytes {
    const uint8_t* head;
    const uint8_t* image;
    uint64_t len;
    uint8_t at(uint64_t i) const { return i < 16 ? head[i] : image[i]; }
    uint32_t le32At(uint64_t i) const {
        return static_cast<uint32_t>(at(i)) | (static_cast<uint32_t>(at(i + 1)) << 8) |
               (static_cast<uint32_t>(at(i + 2)) << 16) | (static_cast<uint32_t>(at(i + 3)) << 24);
    }
    uint16_t le16At(uint64_t i) const { return static_cast<uint16_t>(at(i) | (at(i + 1) << 8)); }
    bool is(uint64_t i, const char* id) const {
        for (int k = 0; k < 4; ++k)
            if (at(i + k) != static_cast<uint8_t>(id[k])) return false;
        return true;
    }
};

int parseWave(const WaveBytes& w, DS_WAVEFORMAT* format, const uint8_t** samples, uint32_t* size) {
    parseWhy = "";
    if (!w.head || !w.image || w.len < 12 || !w.is(0, "RIFF") || !w.is(8, "WAVE")) {
        parseWhy = "not a RIFF/WAVE image";
        return 0;
    }
    const uint64_t end = 8ull + w.le32At(4);
    if (end > w.len) {
        parseWhy = "RIFF size runs past the end of the entry";
        return 0;
    }
    bool wantFmt = format != nullptr, wantData = samples != nullptr || size != nullptr;
    uint64_t at = 12;
    while ((wantFmt || wantData) && at + 8 <= end) {
        const uint32_t len = w.le32At(at + 4);
        if (at + 8 + len > end) {
            parseWhy = "a chunk runs past the end of the RIFF data";
            return 0;
        }
        const uint64_t body = at + 8;  // at least 20: a chunk's body never lies in the first 16 bytes
        if (wantFmt && w.is(at, "fmt ") && len >= 14) {
            format->wFormatTag = w.le16At(body);
            format->nChannels = w.le16At(body + 2);
            format->nSamplesPerSec = w.le32At(body + 4);
            format->nAvgBytesPerSec = w.le32At(body + 8);
            format->nBlockAlign = w.le16At(body + 12);
            format->wBitsPerSample = len >= 16 ? w.le16At(body + 14)
                                     : format->nChannels ? static_cast<uint16_t>(format->nBlockAlign / format->nChannels * 8)
                                                         : 0;
            wantFmt = false;
        } else if (wantData && w.is(at, "data")) {
            if (samples) *samples = w.image + body;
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

}  // namespace

int DSParseWave(const uint8_t* image, uint32_t imageLen, DS_WAVEFORMAT* format, const uint8_t** samples,
                uint32_t* size) {
    return parseWave(WaveBytes{image, image, imageLen}, format, samples, size);
}

int DSFillSoundBuffer(DSBUFFER buffer, const uint8_t* samples, uint32_t size) {
    if (!buffer || !samples) return 0;
    return plat::soundWrite(buffer, samples, size) ? 1 : 0;
}

namespace {

// The mixer's form of the WAVE's format; false when it is not PCM we can play.
bool playableFormat(const DS_WAVEFORMAT& fmt, plat::PcmFormat* pf) {
    pf->channels = fmt.nChannels;
    pf->bitsPerSample = fmt.wBitsPerSample;
    pf->samplesPerSec = fmt.nSamplesPerSec;
    return fmt.wFormatTag == 1 && plat::pcmFormatSupported(*pf) &&
           fmt.nBlockAlign == pf->channels * (pf->bitsPerSample / 8);
}

// A buffer in the WAVE's own format; 0 when the format is not PCM we can play.
DSBUFFER createBuffer(const DS_WAVEFORMAT& fmt, uint32_t size) {
    plat::PcmFormat pf;
    return playableFormat(fmt, &pf) ? plat::soundCreate(pf, size) : 0;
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
    // The archive is viewed once for the bank (once for all banks at start-up).
    struct Session {
        Session() { dsOpenArchive(); }
        ~Session() { dsCloseArchive(); }
    } session;
    const ArchiveIndex& index = *g_session;
    for (int n = 0; n < DS_SOUNDS; ++n) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "%s%02d.wav", aszName3[bank], n);
        const std::string path = folder + entry;
        // The entry Load would copy out, read where it lies.
        const ArchiveIndex::Entry* e = index.present ? index.find(path.c_str()) : nullptr;
        if (!e) continue;
        const uint8_t* at = index.bytes().data() + e->offset;
        uint8_t head[16] = {};
        for (uint32_t i = 0; i < 16 && i < e->length; ++i) head[i] = at[i] ^ static_cast<uint8_t>(cryptstring[16 + i]);
        DS_WAVEFORMAT fmt{};
        const uint8_t* samples = nullptr;
        uint32_t size = 0;
        if (!parseWave(WaveBytes{head, at, e->length}, &fmt, &samples, &size)) {
            plat::debugf("LoadDS_SE: %s: entry %s refused: %s\n", arc.c_str(), entry, parseWhy);
            continue;
        }
        // The buffer plays the samples where they lie in the archive, whose bytes
        // the image holds until the buffer is released (UnloadDS_SE, or a second
        // load of the same sound).
        plat::PcmFormat pf;
        DSBUFFER b = playableFormat(fmt, &pf) ? plat::soundCreateView(pf, samples, size) : 0;
        if (!b) {
            plat::debugf("LoadDS_SE: %s: entry %s refused: not a playable PCM format (%u channels, %u bits, %u Hz)\n",
                         arc.c_str(), entry, fmt.nChannels, fmt.wBitsPerSample, fmt.nSamplesPerSec);
            continue;
        }
        if (plSE[bank][n]) plat::soundRelease(plSE[bank][n]);  // loaded twice: the new one wins
        releaseImage(pfbuf[bank][n]);
        plSE[bank][n] = b;
        DS_IMAGE& image = pfbuf[bank][n];
        std::memcpy(image.head, head, sizeof head);
        image.rest = at;
        image.bytes = e->length;
        image.hold = holdArchive(index.held);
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
        releaseImage(pfbuf[bank][n]);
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
