// Replacement-texture sets and texture animation.
//
// Animated surfaces are textures of a loaded scene whose pixels are overwritten,
// frame by frame, with the frames of a multi-texture file (a replacement-texture
// set). Up to 16 sets are loaded at a time, taken in order and freed all
// together. A TEX_ANIM_SYSTEM runs up to 16 channels over one set, each channel
// overwriting one target texture as its script says. The overwrites are recorded
// into the frame command buffer.
//
// A script is an array of 8-byte records. The first is the header, whose value
// is the target texture number (ORed with the system's scene number, e.g. 2006
// for the scene's sixth texture). Then frame records (a frame of the set, 2001
// for its first, shown for `frames` passes of the owner) and commands: stop (the
// channel ends, the last frame stays on the texture), mark (remember this place)
// and jump (go back to the record after the mark; before any mark, to the first
// record after the header). Marks and jumps take no frame of their own.
#pragma once

#include <cstdint>

#include "VXLlib/NgrMulti3dftextureManager.h"

enum : int {
    TEX_ANIM_MAX_SETS = 16,
    TEX_ANIM_MAX_CHANNELS = 16,
    // Commands a channel passes in one pass before it is stopped as a script that
    // loops without ever reaching a frame (a mark followed by a jump).
    TEX_ANIM_MAX_STEPS = 256,
};

// Script commands (the record's value).
enum : int16_t {
    TEX_ANIM_STOP = -1,
    TEX_ANIM_MARK = -2,
    TEX_ANIM_JUMP = -3,
};

// One script record, 8 bytes.
struct TEX_ANIM_SCRIPT {
    int16_t value;   // a frame (2001 up), a command, or in the header the target texture
    int16_t high;    // 0 after a frame or in the header, -1 after a command
    int32_t frames;  // passes to show the frame; unused for commands and the header
};
static_assert(sizeof(TEX_ANIM_SCRIPT) == 8, "a script record is 8 bytes");

// Record builders for script tables.
constexpr TEX_ANIM_SCRIPT texAnimHeader(int16_t target) { return {target, 0, 0}; }
constexpr TEX_ANIM_SCRIPT texAnimFrame(int16_t frame, int32_t frames) { return {frame, 0, frames}; }
constexpr TEX_ANIM_SCRIPT texAnimStop() { return {TEX_ANIM_STOP, -1, 0}; }
constexpr TEX_ANIM_SCRIPT texAnimMark() { return {TEX_ANIM_MARK, -1, 0}; }
constexpr TEX_ANIM_SCRIPT texAnimJump() { return {TEX_ANIM_JUMP, -1, 0}; }

// One channel of an animation system.
struct TEX_ANIM_CHANNEL {
    uint8_t active;
    int32_t target;                  // scene number | the header's value
    const TEX_ANIM_SCRIPT* cursor;   // the record being shown
    int32_t framesLeft;              // passes left for it after this one
    const TEX_ANIM_SCRIPT* mark;     // where a jump returns to (the header at first)
    int16_t lastFrame;               // -1 (kept for the record's layout)
};

// One user's animation system (the stage keeps one).
struct TEX_ANIM_SYSTEM {
    int32_t sceneId;     // ORed with every script's target texture number
    int16_t setNumber;   // the multi-texture set, 1..16
    TEX_ANIM_CHANNEL channel[TEX_ANIM_MAX_CHANNELS];
};

extern TEXTURE_ANIM_INFO textureAnimInfo[TEX_ANIM_MAX_SETS];  // set n is entry n - 1
extern uint16_t textureUseNumber;                             // sets loaded
// 1 while the stage's flat backdrop replaces the stage (the backdrop swap of
// stage/Pworld raises it); it lives here because releasing the textures takes
// the backdrop down with them.
extern uint8_t pworldBgFlag;

// Frees every loaded set (last first, recorded); no set is loaded afterwards,
// unless the command block is full: the set whose free it refuses stays loaded
// with those below it, and the next call frees them.
void initReplaceTexture2();
// initReplaceTexture2, then frees all scenes and textures, turns point sampling
// off and takes the 2D backdrop down.
void releaseReplaceTexture();
// Loads a multi-texture file (a game path such as ".\BIN\name.bin") into the
// next set: its number 1..16, or -1 when 16 sets are loaded (nothing is read
// then). A file that cannot be read is the fatal data error.
int readReplaceTexture2(const char* path);
// Loads the file as a new set and starts one channel per script of the
// null-terminated list. 0; -1 when no set is free (nothing started), or when the
// list holds more than 16 scripts (the first 16 run, the rest are refused).
int initTexAnimSystem(const char* path, int sceneId, TEX_ANIM_SYSTEM* system,
                      const TEX_ANIM_SCRIPT* const* scripts);
// Advances every active channel by one pass; the owner calls it once a frame.
void mainTexAnimSystem(TEX_ANIM_SYSTEM* system);
