// Ondrei's accessories: two wings (parts 57 the left and 58 the right) and a
// robe on the pelvis (part 1).
//
// Each wing runs a small state machine that picks a target rotation and
// translation for its part (rest, walking or dashing forward or backward,
// falling, lying down, flapping, settling, rolled up in a barrier burst, spread
// for a special move) and eases the part toward it with a clamped step; it
// shrinks the wing away when he is knocked out or hidden and regrows it on
// command; the wing meshes are rolled up while a barrier burst runs. The wings'
// transparency pulses all the time. The robe is a gated piece that follows the
// body in the close camera views and on the follow flags.
//
// One-frame commands come through accOndreiFlag (one word per side): the
// routine takes the word and clears it at the start of each frame, so each bit
// acts once, in the routine's next turn, whether or not a wing looks at it.
#pragma once

#include <cstdint>

#include "player/anim/Accmain.h"
#include "player/anim/Accmove.h"

struct MT_DATA;

// accOndreiFlag bits.
enum : int32_t {
    ONDREI_SPREAD = 1,         // spread the wings (the special move starts)
    ONDREI_SPREAD_END = 2,     // end the spread
    ONDREI_REGROW = 4,         // regrow the wings
    ONDREI_FLAP = 8,           // flap (only while attractDemoFlag is 1)
    ONDREI_HIDE = 0x10,        // hide the wings at once
};

// Wing states.
enum : int32_t {
    WING_NORMAL = 0,
    WING_SHRINK = 1,   // shrinking away
    WING_FALL = 2,
    WING_DOWN = 3,     // lying down
    WING_REGROW = 4,
    WING_FLAP = 5,
    WING_SETTLE = 6,
    WING_BURST = 7,    // rolled up in a barrier burst
    WING_SPREAD = 8,
};

// Target index n of the tables: 0 rest, 1 walking forward, 2 dashing forward, 3
// walking backward, 4 dashing backward, 5 and 6 falling or down (one side, the
// other), 7 regrowing and flapping, 8 settling, 9 barrier burst, 10 spread.
constexpr int WING_TARGETS = 11;
// Per wing and target: rotation (degrees) and translation of the wing's part.
extern const float wingAngTarget[2][WING_TARGETS][3];
extern const float wingPosTarget[2][WING_TARGETS][3];

// Received damage kinds (lists ended by -1).
extern const int16_t downAction[];
extern const int16_t frontDownAction[];
extern const int16_t backDownAction[];
extern const int16_t frontDownKOAction[];
extern const int16_t backDownKOAction[];
extern const int16_t fallAction[];
extern const int16_t frontFallAction[];
extern const int16_t backFallAction[];
extern const int16_t frontFallKOAction[];
extern const int16_t backFallKOAction[];

// Wing shapes: for wing w the default shape is entry 2w, the rolled shape 2w + 1.
extern const float (*const ondreiDefaultL)[3];
extern const float (*const ondreiRollL)[3];
extern const float (*const ondreiDefaultR)[3];
extern const float (*const ondreiRollR)[3];
extern const float (*const ondreiMoveDataP[4])[3];

// Pieces: 0 the robe on part 1, 1 and 2 the wing meshes (57, 58; one set of
// lists), which are only morphed.
extern const MIME_DATA mimeOndrei[3];

// Frames of a wing morph.
constexpr int32_t WING_MORPH_FRAMES = 8;

// One wing, kept on the routine's stack.
struct ONDREI_WING {
    float* R = nullptr;  // rotation, translation and scale triples of the part
    float* T = nullptr;  // (null when the row has no such source)
    float* S = nullptr;
    int32_t state = WING_NORMAL;
    int32_t counter = 0;        // frames of the timed states
    float q = 1.0f;             // scale factor
    int32_t shapeCounter = 0;   // frames left of a mesh morph
    float angStep[3] = {0, 0, 0};
    float posStep[3] = {0, 0, 0};
    ONDREI_WING_STEP morph = {};  // the morph's steps
};

// The transparency pulse of both wings.
struct ONDREI_ALPHA {
    float a = 192.0f;
    bool up = false;
    float low = 64.0f;
    float high = 192.0f;
    float rate = 128.0f / 30.0f;
};

// What a wing's state step reads in one frame.
struct ONDREI_FRAME {
    int32_t flags = 0;       // this frame's commands
    int32_t direction = 0;   // 1 forward, -1 backward, 0 sideways or still
    float distance = 0.0f;   // distance moved since the last frame
    uint32_t status = 0;     // the fighter's status
    uint16_t damKind = 0;    // received damage kind, this frame and the last
    uint16_t prevDamKind = 0;
};

// The pulse rate of a costume: 128 over 30, 30, 40 or 25 frames (a costume
// beyond 3 pulses like costume 0).
float ondreiAlphaRate(int costume);
// The wing of part 57 + w: its triples, at the rest pose, full size.
void ondreiWingInit(ONDREI_WING* wing, int w, MT_DATA* mt);
// One frame of wing w's state machine. Entering and leaving the barrier burst
// starts a morph of the wing's mesh (its work and description) to the rolled
// and back to the default shape; a knock-out and a regrow change the pulse's
// low bound.
void ondreiWingStep(ONDREI_WING* wing, int w, const ONDREI_FRAME& f, ONDREI_ALPHA* alpha, MIME_WORK* work,
                    const MIME_DATA* data);
// One morph frame of the wing's mesh while its shape counter runs.
void ondreiWingMorph(ONDREI_WING* wing, MIME_WORK* work, const MIME_DATA* data);
// One frame of the pulse (held while time is stopped or on a slowed frame).
void ondreiAlphaStep(ONDREI_ALPHA* alpha);
