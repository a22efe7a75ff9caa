// The game's sound calls: effect cues by fighter and common bank, and the music
// requests carried out once a frame by the music block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/ds.h"

// ---- effects ---------------------------------------------------------------------
// Sounds of the common bank (soundOnSE), by what they sound for.
enum : int {
    SE_START = 0,           // the start sound of the program
    SE_SELECT_MOVE = 1,     // the select screen: a cursor move or a mode toggle
    SE_CHALLENGER = 2,      // a side joins during a game ("ANOTHER CHALLENGER APPEARS!")
    SE_SELECT_DECIDE = 2,   // the same sound for every decision of the select screen
    SE_CAPTION = 3,         // the CONTINUE caption arrives and its digit changes
    SE_READY = 4,           // the round's "READY"
    SE_GO = 5,              // the round's "GO"; also the start sound of the hidden mode
    SE_DASH = 6,            // a dash or quick dash sets off
    SE_DASH_CIRCLE = 7,     // a circling dash sets off
    SE_BARRIER = 8,         // a barrier raised
    SE_BARRIER_BREAK = 9,   // a barrier broken
    SE_FLINCH = 10,         // hit: a flinch or a push
    SE_SHOT_HIT = 11,       // knocked back by a normal shot
    SE_BLOW_LIGHT = 12,     // knocked back, speed 76
    SE_BLOW_HEAVY = 13,     // knocked back harder; the knock-out flight
    SE_WALL_HIT = 15,       // struck against the arena wall
    SE_SHOT = 16,           // a normal shot fired
    SE_BARRIER_BLOW = 17,   // knocked back by a barrier's body
    SE_GUARD = 18,          // a guard
    SE_BARRIER_GUARD = 19,  // deflected by a barrier
    SE_CHARGE_1P = 20,      // the charge of player 1 (a loop), of player 2 (21)
    SE_CHARGE_2P = 21,
    SE_HYPER_CHARGE = 22,   // with the charge, the hyper charge
    SE_THROW_CRASH = 23,    // a thrown victim crashes down (Vorlash's throw)
    SE_DARK_LIFT = 23,      // the same sound lifts Ikarumi's thrown victim in the dark
    SE_THROWN = 24,         // caught by a throw
    SE_WALL_BREAK = 25,     // a wall of the arena shatters
    SE_CLASH = 26,          // shots clash, or a shot vanishes on a guard
    SE_WAKE_UP = 27,        // the wake-up attack's burst
    SE_HOLY_PURGE = 32,     // Nessa's holy purge flies off
    SE_HOLY_PURGE_RING = 33,  // its five lights set round it
    SE_GRAB_DASH = 38,      // a grabbing dash sets off (Vorlash's wall grab)
    SE_YLVANE_BURST = 41,   // Ylvane's voice at a barrier burst
    SE_VORLASH_POSE = 43,   // the event sound of Vorlash's win and lose poses
};

// Voices every fighter's bank holds at the same number (plSound).
enum : int {
    VOICE_KO = 0,       // knocked out
    VOICE_WEAK = 1,     // the weak attack's and a combo's first steps
    VOICE_STRONG = 2,   // the strong attack's, a combo's later steps and the wake-up attack's
    VOICE_ABA = 3,      // the dash attack's
    VOICE_THROWN = 5,   // the first blow of a carrying throw (the next ones 6, 7, ...)
    VOICE_HIT = 6,      // a flinch
    VOICE_BLOW = 7,     // knocked back
    VOICE_WALL = 8,     // struck against the arena wall
};

// Sound n of the common bank. Starts are muted in the silent attract (the attract
// sequence with demo sound off); stops never are.
void soundOnSE(int n);
void soundOffSE(int n);

// The bank of a fighter's sounds: the fighter's own (SE_BANK_RAVO + fighter), except
// Ondrei in his forms 2 and 3 (the record's costume byte), who has SE_BANK_ONDREI3 and
// SE_BANK_ONDREI4.
int plSoundBank(int fighter, int costume);
// Queues a start (muted in the silent attract) or a stop of sound n of `bank`.
void plSoundCue(int bank, int n, int stop);

// plSound (fighter record or null, n): sound n of the owner's bank, the common bank
// for a null owner. plSoundOff: the stop twin (a null owner stops in the common
// bank). Any record type with the fighter record's `fighter` and `costume` fields.
template <class Record>
inline void plSound(Record* pl, int n, int = 0) {
    plSoundCue(pl ? plSoundBank(pl->fighter, pl->costume) : SE_BANK_COMMON, n, 0);
}
inline void plSound(std::nullptr_t, int n, int = 0) { plSoundCue(SE_BANK_COMMON, n, 0); }
template <class Record>
inline void plSoundOff(Record* pl, int n) {
    plSoundCue(pl ? plSoundBank(pl->fighter, pl->costume) : SE_BANK_COMMON, n, 1);
}
inline void plSoundOff(std::nullptr_t, int n) { plSoundCue(SE_BANK_COMMON, n, 1); }

// True in the attract sequence with demo sound off: no effects, no music.
int soundSilentAttract();
// Whether the attract sequence runs is the match flow's to say: start-up installs
// its answer here (without one the attract never counts as running).
void soundSetAttractQuery(int (*attractRunning)());
// Process type PROC_SOUND (major 0): takes its create event, drops whatever else is
// queued, stops taking wake and create events and ends.
void soundTask(void* work);

void soundInit();
void soundBuffClear();
void soundEnd();
void soundVolInit();

// ---- music -----------------------------------------------------------------------
// The pieces of music, 1..BGM_NUM: piece n is CD track n + 1 (music\trackNN.wav;
// track 1 is the disc's data track).
constexpr int BGM_NUM = 27;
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
