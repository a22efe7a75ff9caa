// Lists of the plane operation for the stand-in fighters, built at compile time
// from the rig: every part the operation swaps is replaced by its flattened copy
// (player/anim/standin/AccessoryRig.h), in six groups from the hips down to the feet, each
// piece with the body part it hangs from. Position 2 puts the root of the copies
// (64) in place of the pelvis; the flattened pelvis follows at position 3.
#include "player/anim/standin/FighterRig.h"
#include "player/anim/Accmain.h"

namespace {

using standin::Rig;
using standin::RIG_PLANE_ROOT;

constexpr int kListMax = 112;
constexpr int kGroups = 6;

struct PlaneLists {
    int8_t d[kListMax] = {};
    int8_t p[kListMax] = {};
    int8_t c[kListMax] = {};
    int len = 0;

    constexpr void put(int dv, int pv, int cv) {
        d[len] = int8_t(dv);
        p[len] = int8_t(pv);
        c[len] = int8_t(cv);
        ++len;
    }
};

// The group of a body part: hips, chest and arms, forearms and hands, thighs,
// shins, feet; a piece goes with the body part it hangs from.
constexpr int groupOf(const Rig& g, int p) {
    while (p >= standin::RIG_BODY && g.part[p].parent > 0) p = g.part[p].parent;
    switch (p) {
    case 1: case 2: case 5: return 0;
    case 3: case 4: case 6: case 9: return 1;
    case 7: case 8: case 10: case 11: return 2;
    case 12: case 15: return 3;
    case 13: case 16: return 4;
    case 14: case 17: return 5;
    default: return 1;
    }
}

// Which parts a list set covers: all, the body without the arms, one arm.
enum Cover { ALL, BODY, ARM_A, ARM_B };

constexpr bool covers(Cover k, const Rig& g, int p) {
    int top = p;
    while (top >= standin::RIG_BODY && g.part[top].parent > 0) top = g.part[top].parent;
    const bool a = top == 6 || top == 7 || top == 8;
    const bool b = top == 9 || top == 10 || top == 11;
    switch (k) {
    case ALL: return true;
    case BODY: return !a && !b;
    case ARM_A: return a;
    case ARM_B: return b;
    }
    return false;
}

// A copy is drawn as its source is, in a frame of its own (never turned).
constexpr int drawFlags(const Rig& g, int p) { return g.part[p].flags & ~(2 | standin::RIG_TURNED); }

constexpr PlaneLists build(int fighter, Cover cover) {
    // The "c" model carries every part of the plain one and more.
    const Rig g = standin::makeRig(fighter, standin::RIG_COSTUME);
    PlaneLists l{};
    l.put(-1, -1, -1);
    l.put(0, 0, 0);
    bool first = true;
    for (int grp = 0; grp < kGroups; ++grp) {
        bool any = false;
        for (int p = 1; p < RIG_PLANE_ROOT; ++p) {
            if (!standin::rigPlaneCovered(g, p) || groupOf(g, p) != grp || !covers(cover, g, p)) continue;
            if (!any && !first) l.put(0, 0, 0);
            if (first && p == 1) l.put(1, RIG_PLANE_ROOT, drawFlags(g, 1));  // the root in the pelvis's place
            l.put(p, standin::rigPlanePart(g, p), drawFlags(g, p));
            any = true;
            first = false;
        }
    }
    l.put(0, 0, 0);
    l.put(-1, -1, -1);
    return l;
}

#define KS_PLANE(n, f) constexpr PlaneLists kPlane##n = build(f, ALL);
KS_PLANE(0, 0)
KS_PLANE(1, 1)
KS_PLANE(2, 2)
KS_PLANE(3, 3)
KS_PLANE(4, 4)
KS_PLANE(5, 5)
KS_PLANE(6, 6)
KS_PLANE(7, 7)
KS_PLANE(8, 8)
KS_PLANE(9, 9)
KS_PLANE(10, 10)
KS_PLANE(11, 11)
KS_PLANE(12, 12)
#undef KS_PLANE
constexpr PlaneLists kBrondBody = build(8, BODY);
constexpr PlaneLists kBrondArmA = build(8, ARM_A);
constexpr PlaneLists kBrondArmB = build(8, ARM_B);

static_assert(kPlane0.len <= kListMax && kPlane8.len <= kListMax, "plane lists fit");
static_assert(kPlane0.p[2] == RIG_PLANE_ROOT && kBrondBody.p[2] == RIG_PLANE_ROOT, "the root stands at position 2");

}  // namespace

constinit const int8_t* const planeDataP[14] = {kPlane0.p, kPlane1.p, kPlane2.p, kPlane3.p, kPlane4.p,
                                      kPlane5.p, kPlane6.p, kPlane7.p, kPlane8.p, kPlane9.p,
                                      kPlane10.p, kPlane11.p, kPlane12.p, nullptr};
constinit const int8_t* const defaultDataP[14] = {kPlane0.d, kPlane1.d, kPlane2.d, kPlane3.d, kPlane4.d,
                                        kPlane5.d, kPlane6.d, kPlane7.d, kPlane8.d, kPlane9.d,
                                        kPlane10.d, kPlane11.d, kPlane12.d, nullptr};
constinit const int8_t* const changeDataP[14] = {kPlane0.c, kPlane1.c, kPlane2.c, kPlane3.c, kPlane4.c,
                                       kPlane5.c, kPlane6.c, kPlane7.c, kPlane8.c, kPlane9.c,
                                       kPlane10.c, kPlane11.c, kPlane12.c, nullptr};
constinit const int8_t* const planeDataBrondP[3] = {kBrondBody.p, kBrondArmA.p, kBrondArmB.p};
constinit const int8_t* const defaultDataBrondP[3] = {kBrondBody.d, kBrondArmA.d, kBrondArmB.d};
// The fourth list: the unlink flags of Brond's generic lists.
constinit const int8_t* const changeDataBrondP[4] = {kBrondBody.c, kBrondArmA.c, kBrondArmB.c, kPlane8.c};
constinit const float planeOffsetPos[13][3] = {};
