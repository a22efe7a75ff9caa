// What the accessory routines share: the chase step and the snap-to-rest step of
// one piece, the camera and flag gate, the tail that runs the plane operation,
// and the triples of a part that routines pose directly.
//
// Every routine takes the fighter record and never returns: it sets its pieces
// up (mimeDataInit), then each frame runs its own steps, the tail, keeps this
// frame's camera view as the previous one and yields one frame.
#pragma once

#include <cstdint>

#include "player/anim/Accmain.h"

// Camera views in which gated pieces follow the body: 5, 6, 38, ended by -1.
extern const int32_t doMimeView[4];

// The limit step of a chase: none, the length limits, or the legs' push.
enum ACC_LIMIT_KIND : int { ACC_LIMIT_NONE = 0, ACC_LIMIT_LENGTH, ACC_LIMIT_LEGS };
struct ACC_LIMIT {
    ACC_LIMIT_KIND kind = ACC_LIMIT_NONE;
    float shrink = 0.0f;                  // ACC_LIMIT_LENGTH
    float stretch = 0.0f;
    const float* first = nullptr;         // ACC_LIMIT_LEGS: the two leg rotations,
    const float* second = nullptr;        // read each frame
    const uint8_t (*belong)[2] = nullptr;
    const float* param = nullptr;
};
inline ACC_LIMIT accLengthLimit(float shrink, float stretch) {
    ACC_LIMIT l;
    l.kind = ACC_LIMIT_LENGTH;
    l.shrink = shrink;
    l.stretch = stretch;
    return l;
}
inline ACC_LIMIT accLegLimit(const float* first, const float* second, const uint8_t (*belong)[2],
                             const float* param) {
    ACC_LIMIT l;
    l.kind = ACC_LIMIT_LEGS;
    l.first = first;
    l.second = second;
    l.belong = belong;
    l.param = param;
    return l;
}

// The chase: front vectors, base motion, part motion, the lagging chase, the
// limit step, the bounding box, the around vertices and the planes. A refused
// piece is left alone.
void accChaseStep(MIME_WORK* work, const MIME_DATA* data, const ACC_LIMIT& limit);
// Snap to rest: base motion, every base vertex back on its rest point, then the
// limit step, the bounding box, the around vertices and the planes.
void accSnapStep(MIME_WORK* work, const MIME_DATA* data, const ACC_LIMIT& limit);

// What the gate decides for this frame.
enum ACC_GATE : int { ACC_GATE_IDLE = 0, ACC_GATE_FOLLOW, ACC_GATE_SNAP };
// Follow when this and the previous view are both in doMimeView (or, for a
// flag-aware routine, when accessoryFlag has bit 8 without 0x10); otherwise snap
// when either view is in the list (or bit 4 or 0x10 is set); otherwise idle.
ACC_GATE accGate(const PL_DATA* pl, int32_t prevView, bool flagAware);
// The flag bookkeeping of a flag-aware routine after its gated pieces, on frames
// that were not idle: bit 4 becomes bit 8; else bit 0x10 clears 8 and 0x10.
void accGateDone(const PL_DATA* pl);
// The gated step of `count` pieces with the length limits; the gate's decision.
ACC_GATE accGatedStep(const PL_DATA* pl, MIME_WORK* work, const MIME_DATA* data, int count, int32_t prevView,
                      bool flagAware, float shrink, float stretch);

// The tail of every routine: with bit 1 of the side's accessoryFlag the plane
// operation runs (for many frames); otherwise a lone bit 2 is cleared.
void accTail(PL_DATA* pl);

// The rotation, translation and scale triples of a part: the channel value for
// a negative source, the static entry of the model copy otherwise; null when the
// row has no such source.
float* accPartRotation(MT_DATA* mt, int part);
float* accPartTranslation(MT_DATA* mt, int part);
float* accPartScale(MT_DATA* mt, int part);
