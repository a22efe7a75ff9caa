// The stand-in fighters' heads: the neck, the skull with the face picture on
// its front, the nose, the ears, Brond's eye band, and the hair, each
// fighter's own in each costume: a shell over the skull with its own edge,
// volume and hanging length, and the style's pieces (flames, spikes, horns,
// waves, tails, buns, a braid, a knot, a helmet).
#pragma once

#include <cstdint>

#include "content/FighterMeshKit.h"
#include "player/anim/standin/FighterRig.h"

namespace content {

// Where the hair meets the forehead, as the face picture paints it under the
// hair's own edge.
enum Hairline : uint8_t {
    HAIRLINE_NONE,      // no hair: shaven, or a helmet
    HAIRLINE_BACK,      // combed back off the forehead
    HAIRLINE_LEVEL,     // a fringe cut level above the brows
    HAIRLINE_SWEPT,     // a fringe swept across to one side
    HAIRLINE_PEAK,      // slicked back to a widow's peak
    HAIRLINE_PARTED,    // parted in the middle, falling to the temples
    HAIRLINE_LOCKS,     // pointed locks over the forehead
    HAIRLINE_OVER_EYE,  // a long lock over the right eye
};
Hairline fighterHairline(const standin::Rig& g);

// The mesh of part 4, the head, appended to the part being built.
void fighterHeadMesh(fighterkit::Body& b, const standin::Rig& g, const standin::RigPart& q);

}  // namespace content
