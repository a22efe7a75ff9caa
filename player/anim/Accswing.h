// Swing chains: long accessories that swing behind the turns of the body (Lirel's
// ribbon, Zhal's hair, Nessa's tails).
//
// Each frame the change of a body direction, as three angles, is compressed
// (2 sqrt), eased into a delay line and handed down a chain of segments, segment
// k reading the line 4k frames back; every segment integrates its drive into a
// damped angle triple. The body terms add offsets from the fighter's facing, the
// lift of the hips and the spread of the legs. The routines pose ribbon parts
// with the angles, or hand them to the segment poser movePartDataLimitHair.
#pragma once

#include <cstdint>

#include "player/anim/Accmain.h"

constexpr int ACC_SWING_SEGMENTS = 5;  // the longest chain (Lirel's ribbon)
constexpr int ACC_SWING_DELAY = 4;     // frames of delay from one segment to the next

// The constants of one kind of chain.
struct ACC_SWING_PARAM {
    int32_t segments;
    float clamp[3];       // drive limit per axis after the compression (0: none)
    float inputEase;      // delay-line input easing
    float firstEase;      // segment 0's drive easing (later segments ease by 1/2)
    float damping;        // of the segment angles, each frame
    float yLimit;         // segment y angles kept within +-yLimit (0: none)
    float facingMax;      // the facing term's maximum
    float hipShare[4];    // subtracted from Q0..Q3, times the hip lift
    bool lean;            // the lean term is computed
    float legShare[4];    // added to Q0..Q3, times the leg spread
};
extern const ACC_SWING_PARAM accSwingLirel;
extern const ACC_SWING_PARAM accSwingZhal;
extern const ACC_SWING_PARAM accSwingNessa;

// One chain (zero at set-up, kept on the routine's stack).
struct ACC_SWING {
    const ACC_SWING_PARAM* param;
    float prev[3];                                           // body angles of the previous frame
    float delay[ACC_SWING_DELAY * ACC_SWING_SEGMENTS][3];    // entry 0 newest
    float drive[ACC_SWING_SEGMENTS][3];                      // smoothed drive per segment
    float angle[ACC_SWING_SEGMENTS][3];                      // the segments' angles (degrees)
};

// The body terms of a routine: this frame's z offset, lean and per-segment extra
// z (reset every frame), and last frame's z and lean.
struct ACC_BODY {
    float z;
    float lean;
    float q[4];
    float zPrev;
    float leanPrev;
};

// The three body angles (degrees, in [-180, 180)) of a direction: about x from
// (s.y, s.z), about y from (s.x, s.z), about z from (s.y, s.x).
void accBodyAngles(const float* s, float* out);
// Zeroes the chain and takes the body angles of the direction as the previous ones.
void accSwingInit(ACC_SWING* chain, const ACC_SWING_PARAM* param, const float* dir);
// One frame of the chain with this frame's direction.
void accSwingUpdate(ACC_SWING* chain, const float* dir);
// The body terms of this frame: facing rotY (0..4095), the rotation triples of
// parts 2, 1, 3 and 5 (a null triple reads as zero). Resets z, lean and q first.
void accBodyTerms(ACC_BODY* body, const ACC_SWING_PARAM* param, uint16_t rotY, const float* abdomen,
                  const float* pelvis, const float* chest, const float* hip);
// The rotation triples the body terms read: parts 2, 1, 3 and 5 of the motion
// (null where a part has none).
struct ACC_BODY_PARTS {
    const float* abdomen;
    const float* pelvis;
    const float* chest;
    const float* hip;
};
ACC_BODY_PARTS accBodyParts(MT_DATA* mt);
inline void accBodyTerms(ACC_BODY* body, const ACC_SWING_PARAM* param, uint16_t rotY, const ACC_BODY_PARTS& parts) {
    accBodyTerms(body, param, rotY, parts.abdomen, parts.pelvis, parts.chest, parts.hip);
}
// The drive record the segment poser takes: {lean, 0, z} and {leanPrev, 0, zPrev}.
void accBodyDrive(const ACC_BODY* body, float* now, float* prev);

// Lirel's ribbon: the rotation triples of her five ribbon parts from the chain
// and the body terms (x untouched, negative z halved); then zPrev = z.
void accRibbonPose(float* const* ribbon, const ACC_SWING* chain, ACC_BODY* body);

// ---- data of the three fighters ------------------------------------------------------

extern const MIME_DATA mimeLirel[2];
extern const MIME_DATA mimeZhal[3];
extern const MIME_DATA mimeNessa[5];
// Zhal's hair: rest positions of its 11 vertices and the two segments' vertex lists.
extern const float zhalMoveData[11][3];
extern const int8_t* const zhalMovePointDataP[2];
// Zhal's coat: the legs' belong pairs and parameters.
extern const uint8_t zhalMoveBelong0[][2];
extern const float zhalMimeRate[12];
// Nessa's tails: rest positions of each tail's 57 vertices, and the four
// segments' vertex lists both tails share.
extern const float nessaDefaultL[57][3];
extern const float nessaDefaultR[57][3];
extern const float (*const nessaMoveDataP[2])[3];
extern const int8_t* const nessaMovePointP[4];
