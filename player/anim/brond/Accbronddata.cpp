// Brond's compiled-in accessory data: the two sliding rods (their bottom corners
// and point, vertices 1, 3, 5, 7 and 8 of the rod mesh the scene generator
// writes, player/anim/standin/FighterRig.h) and the poses of his attachment machines.
#include "player/anim/standin/FighterRig.h"
#include "player/anim/brond/Accbrond.h"

namespace {

static_assert(standin::makeRig(8, standin::RIG_PLAIN).part[25].mesh == standin::MESH_PILE &&
                  standin::makeRig(8, standin::RIG_PLAIN).part[42].mesh == standin::MESH_PILE &&
                  standin::makeRig(8, standin::RIG_COSTUME).part[25].mesh == standin::MESH_PILE,
              "Brond's sliding pieces are rods");

constexpr int8_t kRodBase[5] = {1, 3, 5, 7, 8};
constexpr uint8_t kRodMove[5] = {1, 3, 5, 7, 8};
constexpr float kRodRate[5][3] = {};  // the rods are moved, never chased

}  // namespace

constinit const MIME_DATA mimeBrond[2] = {
    {25, 5, 0, 0, kRodBase, nullptr, kRodRate, nullptr, kRodMove, {0, 0, 0}, {0, 0, 0}},
    {42, 5, 0, 0, kRodBase, nullptr, kRodRate, nullptr, kRodMove, {0, 0, 0}, {0, 0, 0}},
};

constinit const float brondPairOpen[2][3] = {{0, 0, -30}, {0, 0, 30}};
constinit const float brondCannonPose1[2][3] = {{0, -20, -70}, {0, 20, -70}};
constinit const float brondCannonPose2[2][3] = {{0, -40, 40}, {0, 40, 40}};
constinit const float brondMissileOpen[4][3] = {{0, 0, -60}, {0, 0, 0}, {0, 0, -60}, {0, 0, 0}};
constinit const float brondMissileOut[4][3] = {
    {-0.025f, -0.925f, 0.575f}, {-3.675f, -1.225f, -0.025f}, {-0.025f, -0.925f, -0.575f}, {-3.675f, -1.225f, 0.025f}};
constinit const float brondMissileIn[4][3] = {
    {-0.025f, -0.925f, 0.575f}, {0.125f, -1.225f, -0.025f}, {-0.025f, -0.925f, -0.575f}, {0.125f, -1.225f, 0.025f}};
constinit const float brondSliderOut[2][3] = {{0, 5.75f, 1.65f}, {0, 5.75f, -1.65f}};
constinit const float brondSliderIn[2][3] = {{0, -0.25f, 1.65f}, {0, -0.25f, -1.65f}};
constinit const float brondBent[3] = {0, 0, -90};
