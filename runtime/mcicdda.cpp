// CD music through command strings, interpreted over plat's music player.
#include "runtime/mcicdda.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"

// Playback requests become text commands: the wrappers in the lower half format one, send() runs
// it through mciSendString, and that splits it into lower-cased words and picks a handler by the
// first word, which calls plat's music functions. The result code lands in mcierr and any answer
// text in szReturnString, both overwritten by the next command, so a caller must read them before
// sending again. OpenCDAudio has to succeed first, because every command but "open" is refused
// unless the player is open and the second word matches the alias held in cd.
char szReturnString[128];
uint32_t mcierr = 0;

namespace {

// The one device: open while the music player is open under this alias.
struct CdDevice {
    std::string alias;
    std::string timeFormat = "msf";
};
CdDevice cd;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Cuts the text to fit and always terminates it: with len 4, "playing" becomes "pla". A null or
// zero-length buffer is not an error; the answer is just dropped.
uint32_t reply(char* out, unsigned len, const std::string& text) {
    if (out && len) {
        size_t n = text.size() < len - 1 ? text.size() : len - 1;
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return MCIERR_OK;
}

// The whole word must be a decimal number, so "7" passes and "7x" fails. v may be overwritten even
// on failure.
bool number(const std::string& s, long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// "from 6" and "to 7": the track byte of a position.
bool position(const std::vector<std::string>& t, size_t& i, int& track) {
    // On entry i is at the keyword. Success moves it past keyword and number; failure leaves it
    // alone.
    long v = 0;
    if (i + 1 >= t.size() || !number(t[i + 1], v) || v < 0) return false;
    // Only the low byte counts, so 263 (0x107) means track 7.
    track = static_cast<int>(v & 0xFF);
    i += 2;
    return true;
}

// t and raw hold the same words at the same indexes, t in lower case. Keywords and the alias come
// from t, but the device name is opened from raw to keep its case. Without an "alias" word the
// device name serves as alias.
uint32_t doOpen(const std::vector<std::string>& t, const std::vector<std::string>& raw) {
    if (t.size() < 2) return MCIERR_MISSING_PARAMETER;
    std::string type, alias = t[1];
    for (size_t i = 2; i < t.size(); ++i) {
        if (t[i] == "type" && i + 1 < t.size()) {
            type = t[++i];
        } else if (t[i] == "alias" && i + 1 < t.size()) {
            alias = t[++i];
        } else if (t[i] != "shareable") {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    if (type != "cdaudio") return MCIERR_INVALID_DEVICE_NAME;
    // There is one device only: a second open fails whichever alias it gives, and the alias just
    // decides the error code.
    if (plat::musicIsOpen()) return alias == cd.alias ? MCIERR_DUPLICATE_ALIAS : MCIERR_HARDWARE;
    if (!plat::musicOpen(raw[1].c_str())) return MCIERR_HARDWARE;
    cd.alias = alias;
    cd.timeFormat = "msf";
    return MCIERR_OK;
}

uint32_t doSet(const std::vector<std::string>& t) {
    if (t.size() >= 5 && t[2] == "time" && t[3] == "format") {
        if (t[4] != "tmsf" && t[4] != "msf" && t[4] != "milliseconds" && t[4] != "ms") return MCIERR_BAD_TIME_FORMAT;
        // The format is only stored for "status time format"; doPlay reads positions the same way
        // whatever is set.
        cd.timeFormat = t[4] == "ms" ? "milliseconds" : t[4];
        return MCIERR_OK;
    }
    if (t.size() >= 4 && t[2] == "door" && (t[3] == "open" || t[3] == "closed")) {
        plat::musicSetDoorOpen(t[3] == "open");
        return MCIERR_OK;
    }
    return MCIERR_UNRECOGNIZED_KEYWORD;
}

uint32_t doPlay(const std::vector<std::string>& t, bool notify) {
    // -1 marks a missing "from", which becomes the current track below; 0 marks a missing "to" and
    // is passed on as no end given.
    int from = -1, to = 0;
    for (size_t i = 2; i < t.size();) {
        if (t[i] == "from") {
            if (!position(t, i, from)) return MCIERR_MISSING_PARAMETER;
        } else if (t[i] == "to") {
            if (!position(t, i, to)) return MCIERR_MISSING_PARAMETER;
        } else {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    const int tracks = plat::musicTrackCount();
    if (tracks == 0) return MCIERR_DEVICE_NOT_READY;
    if (from < 0) from = plat::musicCurrentTrack();
    if (!plat::musicTrackIsAudio(from)) return MCIERR_OUTOFRANGE;
    // "to" may be one past the last track, so that a single last track can be played: with 12
    // tracks, "from 12 to 13" passes while "to 12" and "to 14" are refused.
    if (to != 0 && (to <= from || to > tracks + 1)) return MCIERR_OUTOFRANGE;
    return plat::musicPlay(from, to, notify) ? MCIERR_OK : MCIERR_HARDWARE;
}

uint32_t doStatus(const std::vector<std::string>& t, char* out, unsigned len) {
    std::string item;
    // Rejoins the words after the alias with single spaces, so spacing in the command does not
    // matter to the comparisons.
    for (size_t i = 2; i < t.size(); ++i) item += (i > 2 ? " " : "") + t[i];
    const bool media = plat::musicTrackCount() > 0;
    if (item == "media present") return reply(out, len, media ? "true" : "false");
    if (item == "ready") return reply(out, len, media ? "true" : "false");
    if (item == "number of tracks") {
        if (!media) return MCIERR_DEVICE_NOT_READY;
        return reply(out, len, std::to_string(plat::musicTrackCount()));
    }
    if (item == "current track") {
        if (!media) return MCIERR_DEVICE_NOT_READY;
        return reply(out, len, std::to_string(plat::musicCurrentTrack()));
    }
    if (item == "mode") {
        // The order matters: an open door is reported before a missing disc, and playing is asked
        // about only when there are tracks.
        const char* mode = plat::musicDoorOpen() ? "open" : !media ? "not ready" : plat::musicPlaying() ? "playing" : "stopped";
        return reply(out, len, mode);
    }
    if (item == "time format") return reply(out, len, cd.timeFormat);
    if (t.size() == 5 && t[2] == "type" && t[3] == "track") {
        long n = 0;
        if (!number(t[4], n)) return MCIERR_MISSING_PARAMETER;
        if (!media) return MCIERR_DEVICE_NOT_READY;
        if (n < 1 || n > plat::musicTrackCount()) return MCIERR_OUTOFRANGE;
        return reply(out, len, plat::musicTrackIsAudio(static_cast<int>(n)) ? "audio" : "other");
    }
    return MCIERR_UNRECOGNIZED_KEYWORD;
}

}  // namespace

uint32_t mciSendString(const char* command, char* out, unsigned len, void*) {
    // Cleared before any check, so a failed command leaves an empty answer and not the previous
    // one.
    if (out && len) out[0] = '\0';
    if (!command) return MCIERR_MISSING_COMMAND_STRING;
    std::vector<std::string> raw, t;
    bool notify = false;
    const char* p = command;
    while (*p) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        const char* s = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        // Reached when only trailing blanks were left.
        if (p == s) break;
        std::string word(s, p);
        std::string low = lower(word);
        // "wait" and "notify" are taken out wherever they stand, so the handlers' fixed word
        // positions hold and they need not know either word.
        if (low == "wait") continue;
        if (low == "notify") {
            notify = true;
            continue;
        }
        raw.push_back(word);
        t.push_back(low);
    }
    if (t.empty()) return MCIERR_MISSING_COMMAND_STRING;
    // Handled before the alias check, since no alias exists until a device is open.
    if (t[0] == "open") return doOpen(t, raw);
    if (t.size() < 2 || !plat::musicIsOpen() || lower(cd.alias) != t[1]) return MCIERR_INVALID_DEVICE_NAME;
    if (t[0] == "set") return doSet(t);
    if (t[0] == "play") return doPlay(t, notify);
    if (t[0] == "stop") {
        plat::musicStop();
        return MCIERR_OK;
    }
    if (t[0] == "close") {
        plat::musicClose();
        // Forgets the alias and puts the time format back to "msf".
        cd = CdDevice{};
        return MCIERR_OK;
    }
    if (t[0] == "status") return doStatus(t, out, len);
    return MCIERR_UNRECOGNIZED_COMMAND;
}

namespace {
uint32_t send(const char* command, void* window = nullptr) {
    mcierr = mciSendString(command, szReturnString, sizeof szReturnString, window);
    return mcierr;
}
}  // namespace

const char* cdDriveName() { return "music"; }

// Returns 0 when ready, 3 when the music directory is missing, 1 when the open is refused, and 2
// when the time format is refused, in which case the device is closed again.
int OpenCDAudio() {
    const char* drive = cdDriveName();
    if (!plat::dirExists(drive)) return 3;
    char cmd[160];
    std::snprintf(cmd, sizeof cmd, "open %s type cdaudio alias ks_cdrom", drive);
    if (send(cmd)) return 1;
    if (send("set ks_cdrom time format tmsf")) {
        // The close overwrites mcierr, so the error that caused the failure is kept and put back.
        uint32_t err = mcierr;
        send("close ks_cdrom");
        mcierr = err;
        return 2;
    }
    return 0;
}

// Track 3 sends "from 3 to 4", ending where the next track starts. The audio check runs first and
// is a command itself, so it replaces mcierr and szReturnString.
int PlayCDAudio(int track) {
    if (!IsCDAudioTrack(track)) return 1;
    char cmd[64];
    std::snprintf(cmd, sizeof cmd, "play ks_cdrom from %d to %d", track, track + 1);
    return send(cmd) ? 1 : 0;
}

// Plays the track once, like PlayCDAudio, but with "notify", which doPlay hands to
// plat::musicPlay; nothing here starts it again.
int PlayCDAudioRepeat(int track, void* notifyWindow) {
    if (!IsCDAudioTrack(track)) return 1;
    char cmd[64];
    std::snprintf(cmd, sizeof cmd, "play ks_cdrom from %d to %d notify", track, track + 1);
    return send(cmd, notifyWindow) ? 1 : 0;
}

// Sends no "to", so play is not bounded to the one track.
int PlayCDAudioEx(int track, void* notifyWindow) {
    if (!IsCDAudioTrack(track)) return 1;
    char cmd[64];
    std::snprintf(cmd, sizeof cmd, "play ks_cdrom from %d notify", track);
    return send(cmd, notifyWindow) ? 1 : 0;
}

int StopCDAudio() { return send("stop ks_cdrom wait") ? 1 : 0; }

int CloseCDAudio() { return send("close ks_cdrom") ? 1 : 0; }

void InterruptCDAudio() {}

namespace {
bool replyIs(const char* word) {
    // Equal lengths are checked first, which rules out prefixes and keeps std::equal within both
    // strings.
    return std::strlen(szReturnString) == std::strlen(word) &&
           std::equal(word, word + std::strlen(word), szReturnString,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

int IsCDInsert() {
    if (send("status ks_cdrom media present wait")) return 0;
    return replyIs("true") ? 1 : 0;
}

// Gives 0 for a data track, and also for a number out of range, no disc or a closed device.
int IsCDAudioTrack(int track) {
    char cmd[64];
    std::snprintf(cmd, sizeof cmd, "status ks_cdrom type track %d", track);
    if (send(cmd)) return 0;
    return replyIs("audio") ? 1 : 0;
}

// 0 stands for any failure; a disc without tracks is refused by doStatus, so it ends up as 0 too.
int GetTracks() {
    if (send("status ks_cdrom number of tracks")) return 0;
    return std::atoi(szReturnString);
}

int GetCurrentTrack() {
    if (send("status ks_cdrom current track")) return 0;
    return std::atoi(szReturnString);
}

int GetDiscStatus(char* buffer) {
    if (!buffer || send("status ks_cdrom mode")) return 1;
    // Copies all 128 bytes however short the text is, so the caller's buffer must be at least that
    // large. It is left untouched on failure.
    std::memcpy(buffer, szReturnString, sizeof szReturnString);
    return 0;
}

// The device must be open for the door commands too, as they go through the same alias check.
int DiscEject() { return send("set ks_cdrom door open wait") ? 1 : 0; }

int DiscInsert() { return send("set ks_cdrom door closed wait") ? 1 : 0; }
