// The game's sound calls: effect cues by fighter and common bank, and the music
// requests carried out once a frame by the music block.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- effects ---------------------------------------------------------------------
// Sound n of the common bank 15. Starts are muted in the silent attract (the attract
// sequence with demo sound off); stops never are.
void soundOnSE(int n);
void soundOffSE(int n);

// The bank of a fighter's sounds: the fighter number, except Ondrei (fighter 6) in
// his forms 2 and 3 (the record's costume byte), who has banks 13 and 14.
int plSoundBank(int fighter, int costume);
// Queues a start (muted in the silent attract) or a stop of sound n of `bank`.
void plSoundCue(int bank, int n, int stop);

// plSound (fighter record or null, n): sound n of the owner's bank, the common bank
// for a null owner. plSoundOff: the stop twin (a null owner stops in the common
// bank). Any record type with the fighter record's `fighter` and `costume` fields.
template <class Record>
inline void plSound(Record* pl, int n, int = 0) {
    plSoundCue(pl ? plSoundBank(pl->fighter, pl->costume) : 15, n, 0);
}
inline void plSound(std::nullptr_t, int n, int = 0) { plSoundCue(15, n, 0); }
template <class Record>
inline void plSoundOff(Record* pl, int n) {
    plSoundCue(pl ? plSoundBank(pl->fighter, pl->costume) : 15, n, 1);
}
inline void plSoundOff(std::nullptr_t, int n) { plSoundCue(15, n, 1); }

// True in the attract sequence with demo sound off: no effects, no music.
int soundSilentAttract();
// Whether the attract sequence runs is the match flow's to say: start-up installs
// its answer here (without one the attract never counts as running).
void soundSetAttractQuery(int (*attractRunning)());
// Process type 39 (major 0): takes its create event, drops whatever else is
// queued, stops taking wake and create events and ends.
void soundTask(void* work);

void soundInit();
void soundBuffClear();
void soundEnd();
void soundVolInit();

// ---- music -----------------------------------------------------------------------
extern int gBgmNo;         // requested music: 1..27 plays track n + 1, 0 or above 27 stops; -1 none
extern int gBgmFadeout;    // requested fade-out in 50 ms units; 0 none
extern int bNoLoopBGM;     // set: a track that ends is not restarted
extern int guStartVolume;  // master volume at start-up (0..10)

void soundOnBGM(int n);
void soundFadeOutBGM(int n);

// The music block of the frame loop, once a frame right after the replay: starts or
// stops the requested music, runs a fade-out over the master volume and restores
// the volume when no fade runs.
void soundBgmBlock();
// The window procedure's handling of a finished-music notice (plat::EventType::
// MusicDone with its code): code 1 restarts the track that just ended, unless the
// attract is silent or bNoLoopBGM is set. Returns 1 when the notice was taken (the
// silent attract swallows it), 0 when it goes on to the default handling.
int soundBgmNotify(uint32_t code);
