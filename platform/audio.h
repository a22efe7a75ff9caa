// Audio: our own small mixer for the sound effects, the music player that stands
// in for the CD drive, and the master volume.
//
// Everything is mixed into one 44100 Hz 16-bit stereo output: the SDL backend feeds
// it to the sound card from SDL's audio thread; headless (and SDL without a usable
// device) the mixer is advanced by the clock instead, so a test can sleep on the
// virtual clock and find sounds finished, or pull output samples itself
// (headless/headless_audio.h).
//
// All calls are made from the game thread. The mixer's state is shared with the
// audio thread under one lock; nothing here calls back into game code from that
// thread: notices (a sound stopped, a music track finished) are collected by the
// game thread when it pumps its events.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// ---- the effects device ---------------------------------------------------------
// Result codes of audioStart(). The values are those the game tests for.
enum : uint32_t {
    AUDIO_OK = 0,
    AUDIOERR_ALLOCATED = 0x8878000Au,  // the device is in use by another program
    AUDIOERR_NODRIVER = 0x88780078u,   // no sound driver / no output device
    AUDIOERR_GENERIC = 0x80004005u,    // any other failure
};

// The output format of the mixer.
enum : int { AUDIO_OUTPUT_RATE = 44100, AUDIO_OUTPUT_CHANNELS = 2 };

// Takes the effects device for the game: AUDIO_OK, or one of the errors above (the
// game then runs without sound effects). audioStop releases every sound buffer.
// A failed start is also written to the debug output in the machine's terms
// (audioFailureText).
uint32_t audioStart();
void audioStop();
bool audioStarted();
// What a result of audioStart means on this machine ("no audio output device ...");
// null for AUDIO_OK.
const char* audioFailureText(uint32_t code);

// ---- sound buffers ---------------------------------------------------------------
// A static buffer of PCM samples in the sound's own format: 8-bit unsigned or
// 16-bit signed little-endian, mono or stereo, any rate (resampled on output).
struct PcmFormat {
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
    uint32_t samplesPerSec = 22050;
};

using SoundHandle = int32_t;  // 0 = no buffer
enum : SoundHandle { NO_SOUND = 0 };

// True when the mixer can play this format.
bool pcmFormatSupported(const PcmFormat& fmt);

// A silent buffer of `bytes` bytes (whole frames are played; a trailing partial
// frame is ignored). NO_SOUND when the device is not started, the format is not
// supported or the size is 0.
SoundHandle soundCreate(const PcmFormat& fmt, uint32_t bytes);
// Copies `bytes` bytes to the start of the buffer; false for an unknown handle or
// more bytes than the buffer holds.
bool soundWrite(SoundHandle h, const void* data, uint32_t bytes);
// A buffer that plays `bytes` bytes of the caller's samples where they lie, without
// a copy: the samples must stay unchanged until the buffer is released (or the
// device stopped). soundWrite refuses such a buffer. NO_SOUND as for soundCreate,
// and for null samples.
SoundHandle soundCreateView(const PcmFormat& fmt, const void* samples, uint32_t bytes);
void soundRelease(SoundHandle h);
uint32_t soundSize(SoundHandle h);  // 0 for an unknown handle

// Plays the buffer once from its start; a play of a playing sound restarts it.
bool soundPlay(SoundHandle h);
// Stops the sound where it is. A stop always stops, also a looping sound.
bool soundStop(SoundHandle h);
bool soundIsPlaying(SoundHandle h);
// Marks the buffer to loop: when it reaches its end while playing it goes on from
// `restartOffset` (bytes, rounded down to a whole frame) instead of stopping. The
// restart happens inside the mixer, in the same pass that reached the end, so a
// stop can never be overtaken by a restart. False when the offset is not inside
// the buffer.
bool soundSetLoop(SoundHandle h, uint32_t restartOffset);
// The stop/end notice: how many times the sound has stopped (reached its end or
// been stopped while playing) since the last call.
uint32_t soundTakeStopNotices(SoundHandle h);

// ---- the music player (the CD drive) ------------------------------------------------
// The "disc" is a folder of WAVE files: track n is "trackNN.wav" (two digits) in it.
// Track 1 is the data track and never plays; the disc has as many tracks as the
// highest numbered file present.
bool musicOpen(const char* folder);  // false when the folder does not exist
// The game path of track `track`'s file in `folder`: folder\trackNN.wav.
std::string musicTrackFile(const std::string& folder, int track);
void musicClose();
bool musicIsOpen();
int musicTrackCount();
bool musicTrackIsAudio(int track);
// Plays the tracks from `fromTrack` up to (not including) `toTrack`, one after the
// other from their starts; toTrack 0 = to the end of the disc. When the last of them
// has played to its end the player stops, its current track becomes `toTrack` (the
// position just past the play), and with `notify` a MusicDone event with code 1 is
// posted to the main loop. False when the first track cannot be loaded.
bool musicPlay(int fromTrack, int toTrack, bool notify);
// Stops the music. A stop never posts a finished notice.
void musicStop();
bool musicPlaying();
int musicCurrentTrack();
// The disc tray: while open, there is no media and nothing plays.
void musicSetDoorOpen(bool open);
bool musicDoorOpen();
// Whether the player would play the track file at the host path `hostPath`: read
// whole within its size limit, a RIFF/WAVE file of PCM the mixer plays. False
// with *why (a short text) otherwise; the check the player makes at each start.
bool musicTrackPlayable(const std::string& hostPath, std::string* why);

// ---- master volume -------------------------------------------------------------------
// A process-wide gain on a 0..10 scale (linear in amplitude, 10 = unchanged) and a
// mute switch, applied by our mixer to everything it plays: effects and music. The
// system's own volume is never touched. Starts at 10, not muted.
bool masterVolumeAvailable();
int masterVolume();
void setMasterVolume(int level);  // clamped to 0..10
bool masterMute();
void setMasterMute(bool on);

}  // namespace plat
