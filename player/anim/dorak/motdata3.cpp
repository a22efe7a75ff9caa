// Dorak's compiled-in motions, generated at compile time from the record kDorakMotion.
#include "player/anim/fighterMotdata.h"
#include "player/anim/dorak/dorakMotion.h"

KS_FIGHTER_MOTION(3, standin::kDorakMotion)

namespace {

// The hovering pose of the opening fight: built on Dorak's own stance, the
// whole body tilted forward a little, the head bowed, both arms hanging open
// away from the body with the elbows soft and the hands turned out, the right
// knee drawn up and the left leg hanging with its toes pointed.
constexpr MOT_AP demoHoverPose() {
    using namespace standin::motiondetail;
    standin::Body b = stance(standin::kDorakMotion.style);
    set(b.root, 6);
    spine(b, 4, 6, 24);
    arm(b, 0, 12, 38, -28, 14, 20);
    arm(b, 1, 8, 42, -22, 14, 20);
    leg(b, 0, -58, 92, 30, 6);
    leg(b, 1, -10, 34, 42, -4);
    set(b.part[5], 4);
    return toPose(b);
}

constexpr MOT_AP kDemoHoverPose = demoHoverPose();

}  // namespace

constinit const MOT_ANIM motp3demo1Anim[2] = {{&kDemoHoverPose, 1, 0}, {nullptr, 0, 0}};
