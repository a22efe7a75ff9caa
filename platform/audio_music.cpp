// The music player standing in for the CD drive: a folder of trackNN.wav files.
// Runs on the game thread; only the samples of the track being played live in the
// mixer. A track is loaded whole when it starts (stand-in tracks are a few seconds;
// a file above kMaxTrackBytes is refused).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/detail.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "platform/video.h"

namespace plat {

namespace {

constexpr long kMaxTrackBytes = 64L * 1024 * 1024;
constexpr int kMaxTracks = 99;

struct Music {
    bool open = false;
    bool door = false;
    std::string folder;
    int tracks = 0;
    int current = 1;
    int to = 0;
    bool notify = false;
    bool playing = false;
};

Music& mu() {
    static Music m;
    return m;
}

std::string trackPath(int track) { return musicTrackFile(mu().folder, track); }

int scanTracks() {
    int last = 0;
    for (int t = 1; t <= kMaxTracks; ++t) {
        if (fileExists(trackPath(t).c_str())) last = t;
    }
    return last;
}

// A track file read whole and parsed as the mixer takes it: false with *why.
bool readTrack(const std::string& hostPath, std::vector<uint8_t>& image, PcmFormat& fmt, const uint8_t*& data,
               uint32_t& bytes, std::string* why) {
    FILE* f = openHostFile(hostPath.c_str(), "rb");
    if (!f) {
        *why = "cannot open";
        return false;
    }
    long len = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) len = std::ftell(f);
    if (len < 0 || len > kMaxTrackBytes || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        *why = "unreadable or larger than " + std::to_string(kMaxTrackBytes) + " bytes";
        return false;
    }
    image.resize(static_cast<size_t>(len));
    size_t got = len ? std::fread(image.data(), 1, image.size(), f) : 0;
    std::fclose(f);
    if (got != image.size()) {
        *why = "short read";
        return false;
    }
    const char* refused = nullptr;
    if (!detail::parseWave(image.data(), image.size(), fmt, data, bytes, refused)) {
        *why = std::string("refused: ") + (len == 0 ? "empty (0 bytes)" : refused);
        return false;
    }
    return true;
}

bool loadTrack(int track, PcmFormat& fmt, std::vector<uint8_t>& samples) {
    // The messages name the file as it is on this machine.
    const std::string path = resolvePath(trackPath(track).c_str());
    std::vector<uint8_t> image;
    const uint8_t* data = nullptr;
    uint32_t bytes = 0;
    std::string why;
    if (!readTrack(path, image, fmt, data, bytes, &why)) {
        debugf("music: %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    samples.assign(data, data + bytes);
    return true;
}

bool startTrack(int track) {
    PcmFormat fmt;
    std::vector<uint8_t> samples;
    if (!loadTrack(track, fmt, samples)) return false;
    detail::mixer().startMusic(fmt, std::move(samples));
    return true;
}

}  // namespace

namespace detail {

void musicReset() { mu() = Music{}; }

void musicPump() {
    Music& m = mu();
    if (!mixer().takeMusicEnded() || !m.playing) return;
    while (m.current + 1 < m.to) {  // the next track of a longer play
        ++m.current;
        if (startTrack(m.current)) return;
    }
    m.playing = false;
    m.current = m.to;
    if (m.notify) postEvent({EventType::MusicDone, 1, 0});
}

}  // namespace detail

// Commands only bring the mixer up to the clock: a play or a stop discards an end
// not yet collected, so a stale finished notice can never undo them. Queries
// collect it first.
bool musicOpen(const char* folder) {
    detail::audioSync();
    if (!folder || !dirExists(folder)) return false;
    Music& m = mu();
    detail::mixer().stopMusic();
    m = Music{};
    m.open = true;
    m.folder = folder;
    m.tracks = scanTracks();
    return true;
}

void musicClose() {
    detail::audioSync();
    detail::mixer().stopMusic();
    mu() = Music{};
}

bool musicIsOpen() { return mu().open; }

int musicTrackCount() {
    const Music& m = mu();
    return m.open && !m.door ? m.tracks : 0;
}

bool musicTrackIsAudio(int track) {
    return track >= 2 && track <= musicTrackCount() && fileExists(trackPath(track).c_str());
}

bool musicPlay(int fromTrack, int toTrack, bool notify) {
    detail::audioSync();
    Music& m = mu();
    if (!m.open || m.door) return false;
    int end = m.tracks + 1;
    if (toTrack <= 0 || toTrack > end) toTrack = end;
    if (fromTrack < 2 || fromTrack >= toTrack) return false;
    detail::mixer().stopMusic();
    m.playing = false;
    if (!startTrack(fromTrack)) return false;
    m.current = fromTrack;
    m.to = toTrack;
    m.notify = notify;
    m.playing = true;
    return true;
}

void musicStop() {
    detail::audioSync();
    detail::mixer().stopMusic();
    mu().playing = false;
}

bool musicPlaying() {
    detail::pumpAudio();
    return mu().playing;
}

int musicCurrentTrack() {
    detail::pumpAudio();
    return mu().current;
}

void musicSetDoorOpen(bool open) {
    detail::audioSync();
    Music& m = mu();
    if (!m.open) return;
    if (open) {
        detail::mixer().stopMusic();
        m.playing = false;
    } else if (m.door) {
        m.tracks = scanTracks();
    }
    m.door = open;
}

bool musicDoorOpen() { return mu().door; }

std::string musicTrackFile(const std::string& folder, int track) {
    char name[16];
    std::snprintf(name, sizeof name, "track%02d.wav", track);
    return folder + "\\" + name;
}

bool musicTrackPlayable(const std::string& hostPath, std::string* why) {
    std::vector<uint8_t> image;
    PcmFormat fmt;
    const uint8_t* data = nullptr;
    uint32_t bytes = 0;
    std::string whyNot;
    if (readTrack(hostPath, image, fmt, data, bytes, &whyNot)) return true;
    if (why) *why = whyNot;
    return false;
}

}  // namespace plat
