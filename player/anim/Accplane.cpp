// The plane operation: while a special move holds a fighter, its body parts are
// swapped group by group, one group a frame, for an alternative set of parts that
// stands at the fighter's position at the move's angles; when the move ends the
// ordinary parts come back.
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

namespace {

constexpr int kBrondLeftArmPart = 7;
constexpr int kBrondRightArmPart = 10;
constexpr int kMaxGroups = 64;

void link(MT_DATA* mt, int flags, int part) {
    if (part > 0) MTLink(mt, flags, part, 0);
}

void unlink(MT_DATA* mt, int flags, int part) {
    if (part > 0) MTUnlink(mt, flags, part, 0);
}

bool linked(const MT_DATA* mt, int part) { return (mt->mtd[mt->change[part]].flag & MT_LINK) != 0; }

// The alternative parts' placement for this frame: the fighter's position, the
// side's angles about X and Y, upside down about Z.
void computeRoot(PL_DATA* pl, int root, const float* scale) {
    const float pos[3] = {pl->posX, pl->posY, pl->posZ};
    const float rot[3] = {accPlaneAng[pl->side][0], accPlaneAng[pl->side][1], 180.0f};
    MTCalcPart(pl->motion, root, pos, rot, scale);
}

// The value triple of a row's source (static entry or channel), or null.
float* sourceTriple(MT_DATA* mt, int8_t src, float (*table)[3]) {
    if (src > 0) return table[src];
    if (src < 0) return mt->value[-src - 1];
    return nullptr;
}

// Swaps the entry at position i of a list set in, or back out.
void swapIn(MT_DATA* mt, const int8_t* d, const int8_t* p, const int8_t* c, const int8_t* u, int i, int rootPos) {
    unlink(mt, u[i] | MT_LINK, d[i]);
    link(mt, i == rootPos ? c[i] : c[i] | MT_LINK, p[i]);
}
void swapOut(MT_DATA* mt, const int8_t* d, const int8_t* p, const int8_t* c, int i, int rootPos) {
    unlink(mt, i == rootPos ? c[i] : c[i] | MT_LINK, p[i]);
    link(mt, c[i] | MT_LINK, d[i]);
}

bool valid(const PL_DATA* pl) { return pl && pl->side <= 1 && pl->fighter < FIGHTER_NUM && pl->motion; }

}  // namespace

void planeOperate(PL_DATA* pl, int32_t* flag) {
    if (!valid(pl)) {
        *flag &= ~(ACC_PLANE_START | ACC_PLANE_END);
        return;
    }
    MT_DATA* mt = pl->motion;
    changeHandPart(pl, 0);
    const int f = pl->fighter;
    const int8_t* d = defaultDataP[f];
    const int8_t* p = planeDataP[f];
    const int8_t* c = changeDataP[f];
    const int8_t* u = f == FT_BROND ? changeDataBrondP[3] : c;
    if (!d || !p || !c || !u || p[2] <= 0) {
        *flag &= ~(ACC_PLANE_START | ACC_PLANE_END);
        return;
    }
    const int root = p[2];
    const int row = mt->change[root];
    float scale[3] = {1.0f, 1.0f, 1.0f};
    if (const float* s = sourceTriple(mt, mt->mtd[row].scale, mt->scale))
        for (int j = 0; j < 3; ++j) scale[j] = s[j];
    if (float* t = sourceTriple(mt, mt->mtd[row].trans, mt->trans))
        for (int j = 0; j < 3; ++j) t[j] = planeOffsetPos[f][j];

    // Swapping in, one group a frame.
    int i = 2, last = 2;
    for (;;) {
        for (; d[i] > 0; ++i) {
            swapIn(mt, d, p, c, u, i, 2);
            last = i;
        }
        if (d[i] == 0) ++i;  // the separator
        computeRoot(pl, root, scale);
        TSNextProcess(1);
        if (d[i] < 0 || (*flag & ACC_PLANE_END)) break;
    }
    // Holding until the end is asked for.
    do {
        computeRoot(pl, root, scale);
        TSNextProcess(1);
    } while (!(*flag & ACC_PLANE_END));
    // Restoring, all at once.
    for (int k = last; k >= 2; --k)
        if (d[k] > 0) swapOut(mt, d, p, c, k, 2);
    *flag &= ~(ACC_PLANE_START | ACC_PLANE_END);
}

namespace {

// One of Brond's list sets and how far it has been swapped.
struct BrondSet {
    const int8_t* d;
    const int8_t* p;
    const int8_t* c;
    int cursor = 2;          // next position to swap in
    bool waiting = false;    // an arm that was away when the operation began
    int keyPart = 0;         // the arm's own part (0 for the body)
    int groups = 0;          // groups swapped in
    int start[kMaxGroups] = {};
    int end[kMaxGroups] = {};

    bool ended() const { return !d || d[cursor] < 0; }
    // Swaps the next group in (an arm that is away only waits).
    void step(MT_DATA* mt, int rootPos) {
        if (ended()) return;
        if (waiting) {
            if (!linked(mt, keyPart)) return;
            waiting = false;
        }
        const int first = cursor;
        for (; d[cursor] > 0; ++cursor) swapIn(mt, d, p, c, c, cursor, rootPos);
        if (cursor > first && groups < kMaxGroups) {
            start[groups] = first;
            end[groups] = cursor - 1;
            ++groups;
        }
        if (d[cursor] == 0) ++cursor;
    }
    // Swaps the last group swapped in back out.
    void unstep(MT_DATA* mt, int rootPos) {
        if (groups == 0) return;
        --groups;
        for (int k = end[groups]; k >= start[groups]; --k)
            if (d[k] > 0) swapOut(mt, d, p, c, k, rootPos);
    }
};

}  // namespace

void planeOperateBrond(PL_DATA* pl, int32_t* flag) {
    if (!valid(pl)) {
        *flag &= ~(ACC_PLANE_START | ACC_PLANE_END);
        return;
    }
    MT_DATA* mt = pl->motion;
    changeHandPart(pl, 0);
    BrondSet set[3];
    for (int s = 0; s < 3; ++s) {
        set[s].d = defaultDataBrondP[s];
        set[s].p = planeDataBrondP[s];
        set[s].c = changeDataBrondP[s];
        if (!set[s].d || !set[s].p || !set[s].c) set[s].d = nullptr;
    }
    set[1].keyPart = kBrondLeftArmPart;
    set[2].keyPart = kBrondRightArmPart;
    for (int s = 1; s < 3; ++s) set[s].waiting = !linked(mt, set[s].keyPart);
    int root = 0, rootPos = -1;
    if (set[0].d)
        for (int k = 2; set[0].p[k] != -1; ++k)
            if (set[0].p[k] != 0) {
                root = set[0].p[k];
                rootPos = k;
                break;
            }
    if (root <= 0) {
        *flag &= ~(ACC_PLANE_START | ACC_PLANE_END);
        return;
    }
    const float scale[3] = {1.0f, 1.0f, 1.0f};

    // Swapping in: the body one group a frame, the arms along with it.
    for (;;) {
        set[0].step(mt, rootPos);
        set[1].step(mt, -1);
        set[2].step(mt, -1);
        computeRoot(pl, root, scale);
        TSNextProcess(1);
        if (set[0].ended() || (*flag & ACC_PLANE_END)) break;
    }
    // Holding: the arms finish their lists; the last frame does not wait.
    for (;;) {
        set[1].step(mt, -1);
        set[2].step(mt, -1);
        computeRoot(pl, root, scale);
        if (*flag & ACC_PLANE_END) break;
        TSNextProcess(1);
    }
    // Restoring: one body group a frame, each with the arms' groups in reverse.
    while (set[0].groups > 0 || set[1].groups > 0 || set[2].groups > 0) {
        set[2].unstep(mt, -1);
        set[1].unstep(mt, -1);
        set[0].unstep(mt, rootPos);
        computeRoot(pl, root, scale);
        TSNextProcess(1);
    }
    // Then every ordinary part of the generic lists back, every alternative out.
    const int8_t* d = defaultDataP[FT_BROND];
    const int8_t* p = planeDataP[FT_BROND];
    const int8_t* c = changeDataP[FT_BROND];
    if (d && p && c)
        for (int k = 2; d[k] != -1; ++k) {
            if (d[k] == 0) continue;
            unlink(mt, c[k] | MT_LINK, p[k]);
            link(mt, c[k] | MT_LINK, d[k]);
        }
    *flag &= ~(ACC_PLANE_START | ACC_PLANE_END);
}
