// Master volume.
#include "runtime/mixer.h"

#include <algorithm>

#include "platform/audio.h"

// Keeps the volume and mute read by a get, so that a restore can undo later sets; before the first
// get, a restore applies 10 with mute off.
MIXER_SAVED mcdv = {10, 10};
int mcdm = 0;

int mixerMasterVolume(int operation, int value) {
    // Leaving here keeps the values an earlier get saved.
    if (!plat::masterVolumeAvailable()) return MMSYSERR_NODRIVER;
    switch (operation) {
        case MIXER_GET:
            mcdv.left = mcdv.right = plat::masterVolume();
            mcdm = plat::masterMute() ? 1 : 0;
            return std::max(mcdv.left, mcdv.right);
        case MIXER_SET:
            plat::setMasterVolume(value);
            plat::setMasterMute(false);
            return 0;
        case MIXER_RESTORE:
            // A get stores one volume in both channels, so the larger is that volume.
            plat::setMasterVolume(std::max(mcdv.left, mcdv.right));
            plat::setMasterMute(mcdm != 0);
            return 0;
        default:
            return 0;
    }
}
