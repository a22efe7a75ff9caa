// The generator's sound content: the sound-effect archive and the music tracks,
// synthesized from code (deterministic, no samples from anywhere).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/WaveWriter.h"

namespace content {

// Sound archive: <dataDir>/wave/se.arc with all 16 banks x 51 entries
// ("RAV00.wav" .. "ETC50.wav").
bool writeSoundArchive(const std::string& dataDir, std::string& err);

// Music: <dataDir>/music/track02.wav .. track28.wav (music 1..27 plays track n + 1;
// track 1 is the data track and has no file).
bool writeMusicTracks(const std::string& dataDir, std::string& err);

// The pieces, for tests and tools.
inline constexpr int kSoundBanks = 16;
inline constexpr int kSoundsPerBank = 51;
inline constexpr int kFirstMusicTrack = 2;
inline constexpr int kLastMusicTrack = 28;
extern const char* const kSoundBankNames[kSoundBanks];  // "RAV" .. "ETC"

// The archive entry name of sound n of a bank ("RAV07.wav").
std::string soundEntryName(int bank, int n);
// The WAVE file of one sound effect; the five looping sounds are longer than their
// restart offsets and loop seamlessly from there.
std::vector<uint8_t> synthSoundEffect(int bank, int n);
// The whole archive image.
std::vector<uint8_t> buildSoundArchive();
// The WAVE file of one music track (2..28): a short loop, 16-bit mono 11025 Hz.
std::vector<uint8_t> synthMusicTrack(int track);

}  // namespace content
