// The game's sound calls and the music block.
#include "runtime/sound.h"

#include "platform/plat.h"
#include "runtime/Tssvc.h"
#include "runtime/ds.h"
#include "runtime/sysram.h"
#include "runtime/mcicdda.h"
#include "runtime/mixer.h"

int gBgmNo = -1;
int gBgmFadeout = 0;
int bNoLoopBGM = 0;
int guStartVolume = 10;

namespace {
int (*g_attractRunning)() = nullptr;
}  // namespace

void soundSetAttractQuery(int (*attractRunning)()) { g_attractRunning = attractRunning; }

int soundSilentAttract() {
    return g_attractRunning && g_attractRunning() && (systemRam.demoSound & 0x0F) == 0;
}

void soundOnSE(int n) {
    if (soundSilentAttract()) return;
    dsSetCue(SE_BANK_COMMON, n, 0);
}

void soundOffSE(int n) { dsSetCue(SE_BANK_COMMON, n, 1); }

int plSoundBank(int fighter, int costume) {
    const int bank = SE_BANK_RAVO + fighter;
    if (bank == SE_BANK_ONDREI && costume == 2) return SE_BANK_ONDREI3;
    if (bank == SE_BANK_ONDREI && costume == 3) return SE_BANK_ONDREI4;
    return bank;
}

void plSoundCue(int bank, int n, int stop) {
    if (!stop && soundSilentAttract()) return;
    dsSetCue(bank, n, stop);
}

// Process type PROC_SOUND: nothing to do. Takes its create event, drops whatever else is
// queued, stops taking wake and create events and ends.
void soundTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
}

void soundInit() {}
void soundBuffClear() {}
void soundEnd() {}
void soundVolInit() {}

void soundOnBGM(int n) { gBgmNo = n; }
void soundFadeOutBGM(int n) { gBgmFadeout = n; }

namespace {

// The fade-out in progress, kept between frames.
struct Fade {
    int timeLeft = 0;  // ms; 0 = no fade
    int step = 0;      // ms per volume unit
    int volume = 0;    // the next volume to set
    uint32_t next = 0; // time of the next step
};
Fade fade;

bool pastTime(uint32_t now, uint32_t when) { return static_cast<int32_t>(now - when) > 0; }

}  // namespace

void soundBgmBlock() {
    if (soundSilentAttract()) {  // requests wait until the silence ends
        StopCDAudio();
        mixerMasterVolume(MIXER_SET, guStartVolume);
        fade.timeLeft = 0;
        return;
    }
    const bool start = gBgmNo >= 1 && gBgmNo <= BGM_NUM;
    if (start) {
        PlayCDAudioRepeat(gBgmNo + 1, nullptr);
        mixerMasterVolume(MIXER_SET, guStartVolume);
        fade.timeLeft = 0;
    } else if (gBgmNo == 0 || gBgmNo > BGM_NUM) {
        StopCDAudio();
        mixerMasterVolume(MIXER_SET, guStartVolume);
        fade.timeLeft = 0;
    }
    if (gBgmFadeout > 0 && guStartVolume > 0) {
        fade.timeLeft = gBgmFadeout * 50;
        fade.step = fade.timeLeft / guStartVolume;
        fade.volume = guStartVolume;
        fade.next = plat::ticks() + static_cast<uint32_t>(fade.step);
    }
    if (fade.timeLeft > 0) {
        if (start) {
            fade.timeLeft = 0;  // a new track drops the fade
        } else {
            const uint32_t now = plat::ticks();
            if (pastTime(now, fade.next)) {
                fade.timeLeft -= fade.step;
                if (fade.volume >= 0) mixerMasterVolume(MIXER_SET, fade.volume--);
                if (fade.volume < 1) {
                    fade.timeLeft = 0;
                    StopCDAudio();
                }
                fade.next = now + static_cast<uint32_t>(fade.step);
            }
        }
    } else {
        mixerMasterVolume(MIXER_SET, guStartVolume);
    }
    gBgmNo = -1;
    gBgmFadeout = 0;
}

int soundBgmNotify(uint32_t code) {
    if (code != 1) return 0;
    if (soundSilentAttract()) return 1;
    if (!bNoLoopBGM) PlayCDAudioRepeat(GetCurrentTrack() - 1, nullptr);
    return 0;
}
