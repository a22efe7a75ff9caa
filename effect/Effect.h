// The effects services: effect sprites made from rows of the effect-info
// tables, polygons, lines, particle clouds, flashes, and the effects started
// when shots meet or vanish.
//
// An effect sprite is a textured rectangle at a 3D point, drawn facing the
// camera (or, with EFF_FLAT, lying in its plane), animated by a byte string
// that names a frame per tick, with four corner colours, a constant alpha, a
// size, a rotation and an optional per-frame callback. Sprites live in a pool
// of 256 records (effectSet with a null record) or in records owned by their
// caller; the drawing process draws them (effect/Draw.h).
//
// Animation strings, one byte per tick: 0..126 a frame of the row's frame
// table, 127 blank (the layer draws nothing this tick), and as the byte after
// the current one: 0x80 start again at index 0, 0x81 delete the sprite,
// 0x82..0xFF jump back by 256 minus the byte (0xFF holds the last frame). Only
// layer 0 drives the index; the other layers are read at the same index and
// have the same length and terminator. The tables are checked when a sprite is
// made from them, and a sprite whose index lands on a bad byte is stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "effect/Draw.h"

struct LINE;
struct FA_DATA;
struct PL_DATA;

// One frame of an effect: a texel rectangle on a texture of an effect scene
// (24 bytes in the data's own layout).
struct EFFECT_COORD {
    float x, y;             // centre of the frame rectangle in sprite units
    int16_t u, v;           // texel position
    int16_t width, height;  // texel size; a negative value mirrors the frame
    uint8_t divisor;        // texels per sprite unit: the rectangle reaches
                            // width / divisor to each side of the centre
    uint32_t texture;       // texture number within the effect scene (2001 on)
};

// One row of an effect-info table (compiled-in data).
struct EFFECT_INFO {
    const EFFECT_COORD* coord;  // frame table; null marks an empty row
    const uint8_t* anim[4];     // animation string of each layer (null: layer unused)
    const uint8_t* animEnd[4];  // end animation of each layer
    uint32_t flags;             // EFF_* bits the row gives its sprites (EFF_END_ROW
                                // on the row that ends a table)
    const char* name;
};

// Flag bits of an effect record (EFF_WORK::flags). Bits 0-5 and 7-8 come from the
// effect-info row, the rest from the caller.
enum : uint32_t {
    EFF_TRANSLUCENT = 0x1,   // listed in the translucent list, drawn with blending
    EFF_TOWARD = 0x2,        // drawn 350 units plus rayOffset towards the camera; with
                             // EFF_DEPTH_CURVE also depth curve 1
    EFF_AWAY = 0x4,          // 350 units plus rayOffset away from the camera; with
                             // EFF_DEPTH_CURVE curve 4 (both bits: rayOffset only)
    EFF_LAYOUT = 0x38,       // layer layout: 0 one layer, 0x8 two side by side,
    EFF_LAYOUT_WIDE = 0x8,   // 0x10 two one above the other, 0x20 four quarters
    EFF_LAYOUT_TALL = 0x10,
    EFF_LAYOUT_FOUR = 0x20,
    EFF_HIDDEN = 0x40,       // not drawn, but animated and called back
    EFF_TIME_STOP = 0x80,    // keeps running while time is stopped
    EFF_TIME_SLOW = 0x100,   // keeps running on the frames slow motion holds
    EFF_NO_CULL = 0x200,     // drawn also when too near or off screen
    EFF_NO_SCALE = 0x400,    // no depth scaling
    EFF_DEPTH_CURVE = 0x800, // depth scaling by curve 1 (EFF_TOWARD) or 4 (EFF_AWAY)
    EFF_DEPTH_BIG = 0x1000,  // depth scaling by curve 3
    EFF_END_ANIM = 0x2000,   // plays the end animations
    EFF_FLAT = 0x4000,       // lies in its plane instead of facing the camera
    EFF_BLEND = 0x8000,      // ordinary blending; clear: additive
    EFF_IN_USE = 0x10000,
    EFF_FREEING = 0x20000,   // deleted; a pool record is free again three passes later
    EFF_PRIVATE_ANIM = 0x40000,  // the animations are a private copy (changeAnimPat)
    EFF_LIGHTNING = 0x80000, // holds particle points; its animation does not advance
    EFF_END_ROW = 0x200000,  // row flag of a table's closing row
};

// An effect sprite (168 bytes in the data's own layout; the owner words are
// pointer-sized here).
struct EFF_WORK {
    DRAW_LIST head;          // kind DRAW_KIND_EFFECT
    float pos[3];            // world position
    float screenX, screenY;  // projected screen position of viewPos (about -1 to 1)
    float depthBias;         // added to the projected depth for sorting only
    float viewPos[3];        // pos moved along the camera ray: the point drawn
    uint8_t color[4][4];     // RGBA of the corners: lower-left, lower-right, upper-right, upper-left
    float scaleX, scaleY;    // size factors of the frame rectangle
    float rot;               // degrees, in the screen plane (flat: about the plane's normal)
    float offsetX, offsetY;  // shift of the frame rectangle from the frame's centre
    float rayOffset;         // extra shift along the camera ray
    int32_t slot;            // effect scene: 0 player 1, 1 player 2, 2 common, 3 stage;
                             // -1 the ray triangle (owner record in work[0])
    const EFFECT_COORD* coord;
    const uint8_t* anim[4];
    const uint8_t* animEnd[4];
    uint16_t frame;          // index into the animation strings
    int32_t age;             // ticks since made; while being freed, the countdown
    int16_t alpha;           // 0..255; 0 hides the sprite
    uint32_t flags;          // EFF_* bits
    void (*func)(EFF_WORK*); // per-frame callback
    uintptr_t work[5];       // owner words
    uint32_t serial;         // counts the times the record was made anew (for EFF_REF)
};

// A sprite kept across frames by someone other than its own callback: reads as
// the sprite while it is still the use of its record it had when the reference
// was taken, and as null once it has been deleted or its record made anew (a
// pooled record is handed out again once freed).
class EFF_REF {
public:
    EFF_REF() = default;
    EFF_REF(std::nullptr_t) {}
    EFF_REF(EFF_WORK* e) : e_(e), serial_(e ? e->serial : 0) {}
    EFF_WORK* get() const {
        return e_ && (e_->flags & EFF_IN_USE) && !(e_->flags & EFF_FREEING) && e_->serial == serial_ ? e_ : nullptr;
    }
    operator EFF_WORK*() const { return get(); }
    EFF_WORK* operator->() const { return get(); }

private:
    EFF_WORK* e_ = nullptr;
    uint32_t serial_ = 0;
};

// An owner word read and written as a float (its low 32 bits hold the bits).
inline float effWorkF(const EFF_WORK* e, int i) {
    const uint32_t bits = static_cast<uint32_t>(e->work[i]);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
inline void effSetWorkF(EFF_WORK* e, int i, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    e->work[i] = bits;
}

// A textured triangle or quad of one frame. Callers fill bias, flags, vertices
// and colours after SetPolyFT3/SetPolyFT4 and place it with setPolyMatrix and
// decideSortPos.
struct POLY_WORK {
    DRAW_LIST head;
    float pos[3];            // not used
    float bias;              // added to the sort depth by every depth pass
    float matrix[16];
    int32_t texture;         // -1 none
    int16_t alpha;
    int16_t flags;           // POLY_* bits (effect/Poly.h)
    float vertex[4][3];      // model space
    float plane[4];
    float uv[4][2];
    uint8_t color[4][4];     // RGBA per corner
};

// A burst of moving line particles, and a cloud of moving sprite particles
// (effect/Poly.h has the bits of `state`). Callers may move the origin (pos),
// change the keep radius and set the state bits 0x1 (particles that leave their
// band are not renewed, so the effect dies out), 0x4 and 0x8 (moving through time
// stop and slow motion) and, for a cloud, 0x20 and 0x40 (rising, sinking).
// Particle positions are relative to the origin in the frame rotated by `rot`.
struct LINES {
    DRAW_LIST head;
    float pos[3];
    uint8_t point[32];
    float spawnRadius, keepRadius, speedAbs;
    float rot[3];
    float cone;              // 180 degrees minus the cone angle, in radians
    float speed;             // distance moved towards the origin a tick
    float length;
    uint8_t color[2][4];     // inner and outer end of each line
    uint16_t count;
    int16_t state;
};
struct DOTS {
    DRAW_LIST head;
    float pos[3];
    uint8_t point[32];
    float spawnRadius, keepRadius, speedAbs;
    float rot[3];
    float cone;
    float speed;
    EFF_WORK* sprite[32];
    uint8_t color[4];
    uint16_t count;
    int16_t state;
};

// ---- the effect pool and its animation blocks -------------------------------------------

constexpr int EFF_WORK_MAX = 256;
constexpr int OTHER_ANIM_MAX = 256;
constexpr int OTHER_ANIM_LEN = 96;  // bytes per layer of a private animation block

extern EFF_WORK effWork[EFF_WORK_MAX];
// Private animation blocks: 4 layers of 96 bytes; a block is free while its first
// byte is negative.
extern uint8_t otherAnim[OTHER_ANIM_MAX][4][OTHER_ANIM_LEN];
extern int32_t effWorkUseNum;   // pooled records in use
extern uint8_t effDefScaleFlag; // while set no sprite is depth-scaled

// ---- the effect-info tables (effect/Effinfo.cpp) -----------------------------------------

// Each table ends with a row named "END_EFFECT_INFO" (flags EFF_END_ROW). Moves
// pass the address of a row, so row numbers are fixed; empty rows (no frames)
// keep the numbering.
extern const EFFECT_INFO commonEffectInfo[20];
extern const EFFECT_INFO ravoEffectInfo[14];
extern const EFFECT_INFO solenEffectInfo[25];
extern const EFFECT_INFO dorakEffectInfo[15];
extern const EFFECT_INFO tamuronEffectInfo[29];
extern const EFFECT_INFO vorlashEffectInfo[21];
extern const EFFECT_INFO lirelEffectInfo[28];
extern const EFFECT_INFO ondreiEffectInfo[19];
extern const EFFECT_INFO zhalEffectInfo[14];
extern const EFFECT_INFO brondEffectInfo[22];
extern const EFFECT_INFO ikarumiEffectInfo[21];
extern const EFFECT_INFO nessaEffectInfo[22];
extern const EFFECT_INFO fenroEffectInfo[29];
extern const EFFECT_INFO ylvaneEffectInfo[10];
// The 13 fighters' tables in roster order, then commonEffectInfo.
constexpr int EFFECT_TABLE_NUM = 14;
extern const EFFECT_INFO* const effectInfo[EFFECT_TABLE_NUM];

// Frames in the frame table of a compiled-in row (the effect tables and the
// stage's), -1 for a row the tables do not hold; the same for a frame table.
int effectInfoFrames(const EFFECT_INFO* row);
int effectInfoCoordFrames(const EFFECT_COORD* coord);
// Checks a row's animation strings (and end animations): every string is
// terminated within 255 bytes and holds at least one frame byte before its
// terminator, frame bytes name frames below `frames` (when frames >= 0), no jump
// reaches before index 0, the layers of a row have the same length and
// terminator, and a multi-layer row draws no layer where layer 0 is blank. An
// empty row passes. false with the reason in `why` (when given).
bool effectInfoCheck(const EFFECT_INFO* row, int frames, const char** why = nullptr);

// ---- effect scenes -----------------------------------------------------------------

// Scene ids of the effect textures: player 1, player 2, common, stage (-1 none).
extern int32_t effectSceneID[4];
// Effect scene file of each fighter and costume, and of each stage (null: none).
// The common effect scene (slot 2).
extern const char* const commonEffectFile;
extern const char* const effectFile[13][4];
extern const char* const stageEffectFile[16];
// Loads the effect scenes of the coming match from BIN: slot 2 "p0effect.bin",
// slot 0 and 1 the files of both players' fighters and costumes, slot 3 the
// stage's file when it has one. A file that does not load is fatal.
void readEffectTexture();

// The last effect record and polygon made (callers keep them here).
extern EFF_WORK* tmpEffectP;
extern POLY_WORK* tmpPolyP;

// The effects' globals back to their program-start values: every list and pool
// empty (initDrawList), no last record or polygon, no effect scenes, both
// effect-model sets empty, the debug readouts off, every clash and vanish slot
// free.
void effectReset();

// ---- effect sprites --------------------------------------------------------------------

// An effect sprite from a row, in the caller's record or (null) the first free
// record of the pool; null when the row is empty or refused by the check, no
// pool record is free, the caller's record is still listed or the list refuses
// it. The sprite is listed (translucent rows in list 1), takes the row's frames
// and animations and scene slot, gets depth -1, all corner colours and the alpha
// 255, no callback, rotation, offsets, bias and age 0, and flags |= row flags |
// flags | EFF_IN_USE (a given EFF_TOWARD clears EFF_AWAY and the reverse); with
// EFF_END_ANIM it starts on its end animations. Position, scale and owner
// words stay as the caller left them; the record's serial counts on, so references
// (EFF_REF) to its former use read null.
EFF_WORK* effectSet(EFF_WORK* work, const EFFECT_INFO* row, int slot, uint32_t flags);
// Switches a sprite to another row (frames, animations from index 0, layout bits,
// scene slot), releasing a private animation copy; a sprite switched to an empty
// or refused row is stopped (deleted).
void EffectChange(EFF_WORK* work, const EFFECT_INFO* row, int slot);
// Gives a sprite a private copy of its animations, each run of equal frames
// held n ticks (n = 0: the frames in reverse order); 0 when no private block is
// free (nothing changes), else 1.
int changeAnimPat(EFF_WORK* work, int n);
// Puts the sprite on its row's end animations from their first frame (a private
// copy of its animations is given back); nothing when it is on them already.
void effectToEndAnimation(EFF_WORK* work);
// The camera-facing and the flat drawer; each also advances the animation.
void EffectDraw(EFF_WORK* work);
void EffectDraw3D(EFF_WORK* work);

// ---- spline and interpolation ----------------------------------------------------------

// Natural cubic spline through (x[i], y[i]), n capped at 16: fills table[n] with
// the second derivative / 6 at each knot. The knots must rise strictly: 0 (the
// table all zero, so the curve runs straight between the knots) when they do
// not, else 1.
int maketable(const float* x, const float* y, float* table, int n);
// The spline's value at t; y[0] at or below x[0], y[n-1] at or above x[n-1].
float spline(float t, const float* x, const float* y, const float* table, int n);
// The interpolating polynomial through the points (Neville's scheme), n capped
// at 16; a point whose knot repeats an earlier one is left out.
float EffectCalcScale(float t, const float* x, const float* y, int n);
// The depth-to-scale curves (1 to 4) of the sprites at a depth; initDrawList
// sets them up (effectCurvesInit).
float effectDepthScale(int curve, float depth);
void effectCurvesInit();

// ---- the other services ------------------------------------------------------------------

// The texture coordinates (4 pairs, polyTexture) of the frame that layer 0 of the
// row shows at animation index |index|: (u, v), (u + w, v), (u + w, v + h),
// (u, v + h), or for a negative index mirrored across the diagonal. Null when
// the index does not name a frame of the row. The caller ORs the frame's texture
// (effTextureFrame) with the scene id.
const float* effTexture(const EFFECT_INFO* row, int index);
// The frame that layer 0 of the row shows at animation index |index|, or null.
const EFFECT_COORD* effTextureFrame(const EFFECT_INFO* row, int index);

// A polygon for this frame: textured triangle or quad (FT) or their shaded
// twins (GT), drawn alike. The plane (4 floats) and the texture coordinates (3 or
// 4 pairs, in texels) are copied when given; without coordinates the texture is
// -1. alpha 255 lists it in the opaque list, any other value (256: full strength,
// still sorted with the translucent ones) in the translucent list. Null when all
// 512 records are listed (tmpPolyP then null too). The caller fills bias, flags,
// corners and colours, then setPolyMatrix and decideSortPos.
POLY_WORK* SetPolyFT3(const float* plane, const float* uvs, int texture, int alpha);
POLY_WORK* SetPolyFT4(const float* plane, const float* uvs, int texture, int alpha);
POLY_WORK* SetPolyGT3(const float* plane, const float* uvs, int texture, int alpha);
POLY_WORK* SetPolyGT4(const float* plane, const float* uvs, int texture, int alpha);
// The polygon's matrix: the base (or identity), translate, rotate about x, y,
// z (degrees), scale uniformly by scale[0].
void setPolyMatrix(POLY_WORK* poly, const float* base, const float* trans, const float* rot, const float* scale);
// The polygon's sort depth: the farthest of its projected corners (1 when none
// projects); the translation is not read.
void decideSortPos(POLY_WORK* poly, const float* trans, const float* vertices);
// The face plane (unit normal and distance) through the first three vertices,
// flipped when asked; kept in polySpe until the next call.
const float* calcSpe(const float* vertices, int flip);

// A line between two points for this frame; null when the pool is full.
LINE* setLine(const float* points, const uint8_t* colour0, const uint8_t* colour1);
// A burst of up to 32 line particles around the origin (rotated by rot, degrees
// about x, y, z): particles appear between |speed| and the spawn radius (within
// the cone of coneAngle degrees around +x when it is 90 or less, else in every
// direction), move `speed` a tick towards the origin (outwards when negative)
// and are renewed when they leave the band |speed| .. keep radius; each is a line
// `length` long pointing away from the origin, colour0 at the particle. Null
// when no burst record is free or the list refuses it.
LINES* setLines(const float* origin, const void* unused, float spawnRadius, float keepRadius, const float* rot,
                float coneAngle, float speed, float length, const uint8_t* colour0, const uint8_t* colour1,
                int count);
// The same for a cloud of sprite particles (common "EF017") of one colour.
DOTS* setDots(const float* origin, const void* unused, float spawnRadius, float keepRadius, const float* rot,
              float coneAngle, float speed, const uint8_t* colour, int count);
// The hit flash: a hidden manager sprite whose alpha rises by alphaStep a tick
// (at most 255) while its age is below hold (always when hold is negative),
// then falls by it until the manager goes, and five fading spikes of about
// `size` units in the colour around the position that follow it. The manager,
// or null when the pool is full.
EFF_WORK* setFlash(const float* position, int size, const uint8_t* colour, int hold, int alphaStep);
// The electric discharge effect at a position (effect/Watereff): modes 0 and 1
// one emission-thunder process, mode 2 three (modes 2, 3, 4), any other mode
// none; the emission is turned by rotation (degrees) and scaled by scale (null:
// 1).
void initEmissonThunder(int slot, const float* position, const float* rotation, const float* scale, int mode);
// An electric arc for this frame (effect/Direct.h): jittered segments from the
// start along +x turned by rot (degrees about x, y, z) for `length`, with
// `middle` middle points (at most 30), the start jittering by `jitter` and the
// end by jitter x jitterGrowth; each segment is the colour darkened at random
// by the mask (none when null). Null on an odd slow-motion frame, when all 16
// arcs are listed or fewer than 2 particle points are free.
struct ELECTRIC;
ELECTRIC* setElectric(const float* start, const float* rot, const uint8_t* colour, const uint8_t* colourMask,
                      float length, int middle, float jitter, float jitterGrowth);
// A lightning ribbon of Dorak, Vorlash or Ikarumi (null for any other owner):
// up to 8 kinked segments of size[0] units, size[1] half wide, from the
// position along the direction (random when null), textured with the owner's
// ribbon row. A hidden sprite whose callback rebuilds the ribbon each frame;
// its `frame` is the end time (0xFFFF: none), after which it fades out. Null
// when the pool or the particle points are full.
EFF_WORK* setElectric2(PL_DATA* owner, const float* position, const float* direction, const float* size,
                       int points);
// The clash effect of a slot struck by another shot, and the vanish effect of a
// slot that struck a guard or a barrier.
void shotOutSel(FA_DATA* slot);
void shotOutSel2(FA_DATA* slot);
// The extra effect of the fighter's current win or lose pose (effect/Wleffect.h).
void WinLostEffect(PL_DATA* pl);

// The charge effect process (type 21).
void EFChargeTask(void* work);

// The shot clash and vanish effect process (type 33, major 80).
void eraseEffTask(void* work);
// Frees every slot of the shot clash and vanish effects (once per match).
void initEraseEffWork();
