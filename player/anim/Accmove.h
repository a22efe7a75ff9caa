// Accessory motion variants: chases driven by angles or by a push, Ondrei's wing
// morph, skirts and coats pushed aside by the legs, Ylvane's cloth limiters, the
// hair segment poser, and the small helpers the accessory routines share.
//
// They work on the framework's records (Accmain.h) and write mesh vertices in the
// part's model space; unless stated otherwise a base vertex ends at its rest
// position plus its offset. Angles are in degrees.
#pragma once

#include <cstdint>

#include "player/anim/Accmain.h"

// Vertices of one wing shape.
constexpr int ONDREI_SHAPE_NUM = 20;
// The morph steps of one wing: one triple per shape vertex.
using ONDREI_WING_STEP = float[ONDREI_SHAPE_NUM][3];

// Angle-driven chase: the base vertices swing toward angles between the push
// (less their own motion) and a reference direction, eased by 1/8.
void movePartDataOld(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* push,
                     const float* reference);
// Pushed chase: offset eases by 1/8 toward (push / 2 - motion + direction x
// length) x rate; `direction` may be null.
void movePartData2(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* push,
                   const float* direction, float length);

// Ondrei's wing morph. The first sets *counter to `frames` and, for each shape
// vertex v whose move-list entry is v, its step toward target v so that the shape
// is reached in `frames` calls of the second (in one call when frames is 0). The
// second adds the steps and counts *counter down. Both touch only vertices below
// the smallest of the mesh's triangle count, the move-list length and the shape
// size, and keep the steps in the wing's own step array.
void setMovePartSpeedOndrei(NGR_PART* part, ONDREI_WING_STEP step, const MIME_DATA* data,
                            const float (*target)[3], int32_t* counter, int32_t frames);
void movePartDataOndrei(NGR_PART* part, ONDREI_WING_STEP step, const MIME_DATA* data, int32_t* counter);

// A coat or skirt that two legs (their rotation triples) push aside. `belong`
// pairs {vertex, class 0..4} end with a pair of class 5; `param` holds P0..P11.
// Then the length limits 0.05 / 0.05.
void movePartDataLimit(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* first,
                       const float* second, const uint8_t (*belong)[2], const float* param);

// Ylvane's cloth bent by the angles A of a body part, each with its length limits.
void movePartDataLimitYlvane(NGR_PART* part, const float* a, const MIME_DATA* data, MIME_BASE* base);
void movePartDataLimitYlvane2(NGR_PART* part, const float* a, const MIME_DATA* data, MIME_BASE* base);
void movePartDataLimitYlvane3(NGR_PART* part, const float* a, const MIME_DATA* data, MIME_BASE* base);

// Lirel's skirt pushed by two legs with rotations r1 and r2.
extern const int16_t baseLirelRLeg[];
extern const int16_t baseLirelLLeg[];
extern const int16_t baseLirelFront[];
extern const float baseLirelFrontRate[6][2];
void movePartDataLimitLirel(NGR_PART* part, const float* r1, const float* r2, const MIME_DATA* data,
                            MIME_BASE* base);

// A chain of rigid segments around the model origin: each listed vertex v of
// segment s becomes its rest position `rest[v]` turned by the segment's angles
// (plus the mean of the two body rotations, and the extra Z angles of the
// segments before it); the part's bounding box grows to contain it.
void movePartDataLimitHair(NGR_PART* part, const float (*rest)[3], const float (*angles)[3],
                           const float* body1, const float* body2, const float* extraZ, int32_t segments,
                           const int8_t* const* lists);

// out[i] = (target[i] - *current[i]) / frames (frames 0 counts as 1).
void getChgSpeed(float (*out)[3], const float (*target)[3], float* const* current, int32_t count,
                 int32_t frames);
// Every base vertex to rest + offset.
void setPartMove(NGR_PART* part, const MIME_DATA* data, MIME_BASE* base, const float* offset);
// 1 when the fighter moved from the point within 45 degrees of its facing, -1
// within 45 degrees of the opposite direction, 0 otherwise or when it did not move.
int checkFrontBack(const PL_DATA* pl, float x, float y);
// Moves `current` toward `target` by (target - current) x rate per axis, each
// step clamped into [-maximum, maximum]; nothing while time is stopped or on a
// slowed frame.
void changeOndreiWing(float* current, const float* target, float* step, float rate, float maximum);
// The action number when the list (ended by a negative value) holds it, else 0xffff.
int checkAction(int action, const int16_t* list);
