// The master volume on a 0..10 scale: our mixer's process-wide gain (the system's
// volume is never touched).
#pragma once

enum { MIXER_GET = 0, MIXER_SET = 1, MIXER_RESTORE = 2 };
enum { MMSYSERR_NODRIVER = 6 };  // no mixer or no output device

// The values a "get" saved for a later "restore".
struct MIXER_SAVED {
    int left, right;  // volume per channel, 0..10
};
extern MIXER_SAVED mcdv;
extern int mcdm;  // mute

// MIXER_GET saves the volume and mute and returns the volume (the larger channel);
// MIXER_SET sets both channels to `value` (0..10) and switches mute off, returns 0;
// MIXER_RESTORE writes the saved values back, returns 0. Without a mixer every
// operation returns MMSYSERR_NODRIVER at once (so a get yields 6).
int mixerMasterVolume(int operation, int value);
