// CD music: the command strings of the CD-audio device (alias ks_cdrom), carried
// out by a small command interpreter over our music player, which plays the
// folder "music" of the data folder as the disc (track n = music\trackNN.wav).
#pragma once

#include <cstdint>

// Errors of mciSendString (0 = success).
enum : uint32_t {
    MCIERR_OK = 0,
    MCIERR_UNRECOGNIZED_KEYWORD = 259,
    MCIERR_UNRECOGNIZED_COMMAND = 261,
    MCIERR_HARDWARE = 262,
    MCIERR_INVALID_DEVICE_NAME = 263,
    MCIERR_OUTOFRANGE = 265,
    MCIERR_MISSING_COMMAND_STRING = 267,
    MCIERR_MISSING_PARAMETER = 273,
    MCIERR_DEVICE_NOT_READY = 276,
    MCIERR_DUPLICATE_ALIAS = 289,
    MCIERR_BAD_TIME_FORMAT = 293,
};

// Carries out one command string, writes its reply (NUL-terminated, at most
// replyLen - 1 characters) and returns 0 or an error. Understood:
//   open <drive> type cdaudio alias <alias>   set <alias> time format tmsf|msf|milliseconds
//   play <alias> [from <t>] [to <t>] [notify]  set <alias> door open|closed
//   stop <alias>   close <alias>
//   status <alias> media present | type track <t> | number of tracks | current track | mode
// "wait" is accepted anywhere. Positions are track numbers (the track byte of a
// tmsf position). With "notify", a play that runs to its end posts a MusicDone
// event with code 1 to the main loop; a stop or another play never posts one.
// The notify window is not needed (there is one main loop) and is ignored.
uint32_t mciSendString(const char* command, char* reply, unsigned replyLen, void* notifyWindow);

extern char szReturnString[128];  // reply buffer of the calls below
extern uint32_t mcierr;           // the last error

// The "drive" the device opens: a folder, taken from the data folder.
const char* cdDriveName();

// 0 on success; 3 no drive, 1 the open failed, 2 the time format could not be set.
int OpenCDAudio();
// Track t to the start of t + 1; 1 when t is not an audio track or on an error.
int PlayCDAudio(int track);
int PlayCDAudioRepeat(int track, void* notifyWindow);  // the same with the finished notice
int PlayCDAudioEx(int track, void* notifyWindow);      // from t to the end of the disc, with the notice
int StopCDAudio();                                     // 1 on error
int CloseCDAudio();
void InterruptCDAudio();
int IsCDInsert();               // 1 when a disc is present
int IsCDAudioTrack(int track);  // 1 for an audio track
int GetTracks();                // 0 on error
int GetCurrentTrack();          // 0 on error
int GetDiscStatus(char* buffer);  // the mode text into buffer (128 bytes); 1 for a null buffer or on error
int DiscEject();
int DiscInsert();
