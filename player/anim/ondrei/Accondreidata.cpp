// Ondrei's compiled-in accessory data: the wings' target poses, the damage
// kinds their machine looks for, the wing shapes (made at compile time from the
// wing layout of player/anim/standin/AccessoryRig.h, so the default shape is the mesh as
// the scene generator writes it) and the descriptions of his three pieces.
#include "player/anim/Accbuild.h"
#include "player/anim/ondrei/Accondrei.h"
#include "player/damKind.h"

constinit const float wingAngTarget[2][WING_TARGETS][3] = {
    {{0, 0, 0},
     {0, -10, 0},
     {-20, -10, 0},
     {0, 20, 0},
     {-10, 30, 0},
     {-50, -35, 0},
     {-10, 80, 0},
     {35, 90, 45},
     {-75, -30, -50},
     {-10, 75, 0},
     {20, 20, 30}},
    {{0, 0, 0},
     {0, 10, 0},
     {20, 10, 0},
     {0, -20, 0},
     {10, -30, 0},
     {50, 35, 0},
     {10, -80, 0},
     {-35, -90, 45},
     {75, 30, -50},
     {45, -160, -10},
     {-20, -20, 30}},
};

constinit const float wingPosTarget[2][WING_TARGETS][3] = {
    {{-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-3.795f, -1.1f, -4.45f},
     {-0.725f, -1.45f, 1.1f}},
    {{-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, -0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, -0.75f},
     {-0.725f, -1.1f, 0.75f},
     {-0.725f, -1.1f, -0.75f},
     {-0.725f, -1.1f, -0.75f},
     {-0.725f, -1.1f, -0.75f},
     {-0.725f, -1.1f, -0.75f},
     {-3.375f, -1.1f, -3.45f},
     {-0.725f, -1.45f, -1.1f}},
};

constinit const int16_t downAction[] = {DAM_WALL_FLOOR, DAM_WALL_FLOOR_BACK, DAM_WALL_SLIDE_FLOOR,
                                        DAM_WALL_SLIDE_FLOOR_BACK, -1};
constinit const int16_t frontDownAction[] = {DAM_WALL_FLOOR_BACK, DAM_WALL_SLIDE_FLOOR, -1};
constinit const int16_t backDownAction[] = {DAM_WALL_FLOOR, DAM_WALL_SLIDE_FLOOR_BACK, -1};
constinit const int16_t frontDownKOAction[] = {DAM_KO_FLOOR_BACK, DAM_KO_SIDE_FLOOR, -1};
constinit const int16_t backDownKOAction[] = {DAM_KO_FLOOR, DAM_KO_SIDE_FLOOR_BACK, -1};
constinit const int16_t fallAction[] = {DAM_WALL_CEILING, DAM_WALL_CEILING_BACK, DAM_WALL_UPPER, DAM_WALL_UPPER_BACK,
                                        DAM_WALL_LOWER, DAM_WALL_LOWER_BACK, -1};
constinit const int16_t frontFallAction[] = {DAM_WALL_CEILING_BACK, DAM_WALL_UPPER, DAM_WALL_LOWER, -1};
constinit const int16_t backFallAction[] = {DAM_WALL_CEILING, DAM_WALL_UPPER_BACK, DAM_WALL_LOWER_BACK, -1};
constinit const int16_t frontFallKOAction[] = {DAM_KO_CEILING_BACK, DAM_KO_SIDE, -1};
constinit const int16_t backFallKOAction[] = {DAM_KO_CEILING, DAM_KO_SIDE_BACK, -1};

namespace {

static_assert(standin::WING_VERTICES == ONDREI_SHAPE_NUM, "a wing shape covers the wing mesh");

struct WingShape {
    float v[ONDREI_SHAPE_NUM][3] = {};
};

constexpr WingShape shape(int side, bool rolled) {
    WingShape s{};
    for (int v = 0; v < ONDREI_SHAPE_NUM; ++v) standin::wingVertex(side, v, rolled, s.v[v]);
    return s;
}

constexpr WingShape kShapes[4] = {shape(0, false), shape(0, true), shape(1, false), shape(1, true)};

// A wing mesh: the outer layer's outline (0 .. 8) are the base vertices, the
// inner layer's (9 .. 17) hang each on the outer vertex above it, and the move
// list names vertex v at entry v, so the morph reaches all eighteen; the roots
// (18, 19) never move. The wings are only morphed: no length limits.
constexpr int kOutline = standin::WING_OUTLINE;
static_assert(2 * kOutline + 2 == ONDREI_SHAPE_NUM, "two layers and two roots");

struct WingLists {
    int8_t base[kOutline] = {};
    float affect[kOutline][3] = {};
    MIME_AROUND_DATA around[kOutline] = {};
    uint8_t move[2 * kOutline] = {};
};

constexpr WingLists wingLists() {
    WingLists l{};
    for (int i = 0; i < kOutline; ++i) {
        l.base[i] = int8_t(i);
        l.around[i] = MIME_AROUND_DATA{int8_t(kOutline + i), int8_t(i), -1, 1.0f, 0.0f};
    }
    for (int v = 0; v < 2 * kOutline; ++v) l.move[v] = uint8_t(v);
    return l;
}

constexpr WingLists kWing = wingLists();
constexpr accbuild::ClothLists kRobe = accbuild::clothLists(6, 1);
static_assert(kRobe.baseNum == 10 && kRobe.aroundNum == 23, "robe counts");

constexpr MIME_DATA wingRow(int part) {
    return MIME_DATA{uint8_t(part), uint8_t(kOutline), uint8_t(kOutline), 0, kWing.base, nullptr, kWing.affect,
                     kWing.around, kWing.move, {0.0625f, 0.0625f, 0.0625f}, {0.7f, 0.7f, 0.7f}};
}

}  // namespace

constinit const float (*const ondreiDefaultL)[3] = kShapes[0].v;
constinit const float (*const ondreiRollL)[3] = kShapes[1].v;
constinit const float (*const ondreiDefaultR)[3] = kShapes[2].v;
constinit const float (*const ondreiRollR)[3] = kShapes[3].v;
constinit const float (*const ondreiMoveDataP[4])[3] = {kShapes[0].v, kShapes[1].v, kShapes[2].v, kShapes[3].v};

constinit const MIME_DATA mimeOndrei[3] = {accbuild::mimeRow(1, kRobe.flags, kRobe), wingRow(57), wingRow(58)};
