// Brond's accessories: nine attachment machines driven by the start and end bits
// of his side's accBrondFlag, the counter-turn of his shoulder pads, and his tail
// (the plane operation, with his own variant while an arm is away, then a reset
// of the machines).
//
// Machines 1 to 4 swap an attachment in for an ordinary part (forearm 7, forearm
// 10, the chest twice) and ease its pieces open; machine 5 swaps the shoulder pads
// for missile pods that open and push their racks out; machines 6 and 7 slide a
// rod out of the backpack while its point stretches down; machines 8 and 9 bend a
// fin. Each stays out for its timer unless its end bit or a hit ends it, then
// folds back and, for the swaps, puts the ordinary part back. While time stands
// still (or on a slowed frame) the machines wait, timers included.
#include "player/anim/brond/Accbrond.h"

#include "player/anim/Accmove.h"
#include "player/anim/Accroutine.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "state/world.h"

namespace {

enum : int16_t { IDLE = 0, OUT = 1, BACK = 2 };

constexpr float kEase = 0.25f;
constexpr float kZero[4][3] = {};

// A swap machine (1 to 4).
struct SwapMachine {
    int32_t start = 0, end = 0;
    int ordinary = 0;              // the part the attachment stands in for
    int parts[5] = {};             // the attachment's parts
    int partNum = 0;
    int root = 0;                  // the attachment's root part
    int rootRow = 0;               // its row counted from 1 (0: not in the model)
    int parent = -1;               // the part it hangs from (-1: none)
    float* rot[2] = {};            // the two rotations it opens
    const float (*target)[3] = nullptr;
    int32_t frames = 0;            // frames of the closing motion
    int16_t backTimer = 0;         // timer of the return
    int16_t threshold = 0;         // the closing motion runs while the timer is below it
    bool cannon = false;           // machines 3 and 4: the timer stops below 0
    const SwapMachine* waitFor = nullptr;  // machine 3 swaps back only once machine 4 is idle
    int16_t state = IDLE, timer = 0;
    float step[2][3] = {};
};

// The missile pods (machine 5).
struct MissileMachine {
    int rootRow[2] = {};     // rows of 30 and 47 counted from 1
    int parent[2] = {-1, -1};
    float* rot[4] = {};      // 31, 32, 48, 49
    float* trans[4] = {};
    int16_t state = IDLE, timer = 0;
    float rotStep[4][3] = {};
    float transStep[4][3] = {};
};

// A sliding rod (machines 6 and 7).
struct SliderMachine {
    int32_t start = 0, end = 0;
    int piece = 0;
    float* trans = nullptr;
    const float* out = nullptr;
    const float* in = nullptr;
    int16_t state = IDLE, timer = 0;
    float step[3] = {};
    float offset[3] = {};    // the rod's point and bottom corners sit at rest + offset (only y moves)
    float speed = 0.0f;      // per frame, added to offset y while sliding out, taken off while coming back
};

// A bending fin (machines 8 and 9).
struct BendMachine {
    int32_t start = 0, end = 0;
    float* rot = nullptr;
    int16_t state = IDLE, timer = 0;
    float step[3] = {};
};

struct Brond {
    PL_DATA* pl = nullptr;
    MT_DATA* mt = nullptr;
    int32_t* flag = nullptr;
    MIME_WORK work[2] = {};
    SwapMachine swap[4];
    MissileMachine missile;
    SliderMachine slider[2];
    BendMachine bend[2];
    float* padRot[2] = {};     // 29, 46
    float* armRot[2] = {};     // 6, 9
    float* rot5[8] = {};       // 50, 51, 53, 54, 55, 56, 27, 28: cleared by the reset
    float spare[4][3] = {};    // stands in for a triple the model lacks
    int spareNext = 0;
};

// ---- model look-ups ---------------------------------------------------------------------

// Row of a part counted from 1, found in the row-to-part table; 0 when absent.
int rowOf(const MT_DATA* mt, int part) {
    for (int r = 0; r < mt->objectNum && r < MT_PART_MAX; ++r)
        if (mt->rowPart[r] == part) return r + 1;
    return 0;
}

// The part whose children include the row (counted from 1); -1 when none does.
int parentOf(const MT_DATA* mt, int row) {
    if (row <= 0) return -1;
    for (int r = 0; r < mt->objectNum && r < MT_PART_MAX; ++r)
        for (int i = mt->mtd[r].child; i < MT_CHILD_MAX; ++i) {
            const int c = mt->chield[i];
            if (c == 0 || c == 255) break;
            if (c == row) return mt->rowPart[r];
        }
    return -1;
}

bool brondPartLinked(const MT_DATA* mt, int part) {
    const int row = mt->change[part];
    return row < mt->objectNum && (mt->mtd[row].flag & MT_LINK);
}

// A triple of the model, or a spare one when the part has no such source, so that
// a model without it still runs the machines.
float* triple(Brond& b, float* t) {
    if (t) return t;
    float* s = b.spare[b.spareNext];
    b.spareNext = (b.spareNext + 1) % 4;
    return s;
}
float* rotationOf(Brond& b, int part) { return triple(b, accPartRotation(b.mt, part)); }
float* translationOf(Brond& b, int part) { return triple(b, accPartTranslation(b.mt, part)); }

void set3(float* d, const float* s) {
    for (int j = 0; j < 3; ++j) d[j] = s[j];
}
void add3(float* d, const float* s) {
    for (int j = 0; j < 3; ++j) d[j] += s[j];
}
// Each triple moves by (target - current) x 1/4, or is set to the target.
void easeTo(float* const* cur, const float (*target)[3], int n, bool exact) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 3; ++j)
            cur[i][j] = exact ? target[i][j] : cur[i][j] + (target[i][j] - cur[i][j]) * kEase;
}

bool beingHit(const PL_DATA* pl) { return (pl->status & PL_ST_BEING_HIT) != 0; }

// ---- swap machines ----------------------------------------------------------------------

void swapIn(MT_DATA* mt, const SwapMachine& m) {
    MTUnlink(mt, MT_OPAQUE, m.ordinary, 0);
    for (int i = 0; i < m.partNum; ++i) MTLink(mt, MT_OPAQUE | MT_LINK, m.parts[i], 0);
    // The attachment gets its matrices this very frame.
    if (m.rootRow > 0 && m.parent >= 0) calcAccFirst(mt, m.parent, m.rootRow);
}

void swapBack(MT_DATA* mt, const SwapMachine& m) {
    for (int i = 0; i < m.partNum; ++i) MTUnlink(mt, MT_OPAQUE | MT_LINK, m.parts[i], 0);
    MTLink(mt, MT_OPAQUE, m.ordinary, 0);
}

void runSwap(Brond& b, SwapMachine& m) {
    int32_t& f = *b.flag;
    switch (m.state) {
    case IDLE:
        if (f & m.start) {
            swapIn(b.mt, m);
            m.timer = 260;
            f &= ~m.start;
            m.state = OUT;
        }
        break;
    case OUT:
        // The pieces ease open over 10 frames and are set exactly on the 11th.
        m.timer = int16_t(m.timer - 2);
        if (m.timer + 2 >= 240) easeTo(m.rot, m.target, 2, m.timer < 240);
        if ((f & m.end) || m.timer <= 0 || beingHit(b.pl)) {
            if (f & m.start) {  // started again: deploy anew from this pose
                f &= ~m.end;
                m.state = IDLE;
            } else {
                getChgSpeed(m.step, kZero, m.rot, 2, m.frames);
                m.timer = m.backTimer;
                m.state = BACK;
            }
        }
        break;
    case BACK:
        if (!m.cannon) {
            m.timer = int16_t(m.timer - 2);
            if (m.timer < m.threshold)
                for (int i = 0; i < 2; ++i) add3(m.rot[i], m.step[i]);
        } else if (m.timer >= 0) {
            m.timer = int16_t(m.timer - 2);
            if (m.timer < m.threshold)
                for (int i = 0; i < 2; ++i) {
                    if (m.timer < 0)
                        set3(m.rot[i], kZero[0]);
                    else
                        add3(m.rot[i], m.step[i]);
                }
        }
        if (f & m.start) {
            f &= ~m.end;
            m.state = IDLE;
        } else if (m.timer <= 0 && (!m.waitFor || m.waitFor->state == IDLE)) {
            swapBack(b.mt, m);
            f &= ~m.end;
            for (int i = 0; i < 2; ++i) set3(m.rot[i], kZero[0]);
            m.state = IDLE;
        }
        break;
    default:
        m.state = IDLE;
        break;
    }
}

// ---- the missile pods ---------------------------------------------------------------------

constexpr int kPadParts[2] = {29, 46};
constexpr int kPodParts[6] = {30, 31, 32, 47, 48, 49};

void runMissile(Brond& b) {
    MissileMachine& m = b.missile;
    MT_DATA* mt = b.mt;
    int32_t& f = *b.flag;
    switch (m.state) {
    case IDLE:
        if (f & ACC_BROND_MISSILE_START) {
            for (int p : kPadParts) MTUnlink(mt, MT_OPAQUE, p, 0);
            for (int p : kPodParts) MTLink(mt, MT_OPAQUE | MT_LINK, p, 0);
            for (int i = 0; i < 4; ++i) set3(m.trans[i], brondMissileIn[i]);
            for (int k = 0; k < 2; ++k)
                if (m.rootRow[k] > 0 && m.parent[k] >= 0) calcAccFirst(mt, m.parent[k], m.rootRow[k]);
            m.timer = 280;
            f &= ~ACC_BROND_MISSILE_START;
            m.state = OUT;
        }
        break;
    case OUT:
        // 10 frames the lids open, then 10 frames the racks slide out.
        if (m.timer >= 260) {
            m.timer = int16_t(m.timer - 2);
            easeTo(m.rot, brondMissileOpen, 4, m.timer < 260);
        } else if (m.timer >= 240) {
            m.timer = int16_t(m.timer - 2);
            easeTo(m.trans, brondMissileOut, 4, m.timer < 240);
        } else {
            m.timer = int16_t(m.timer - 2);
        }
        if ((f & ACC_BROND_MISSILE_END) || m.timer <= 0 || beingHit(b.pl)) {
            getChgSpeed(m.rotStep, kZero, m.rot, 4, 10);
            getChgSpeed(m.transStep, brondMissileIn, m.trans, 4, 10);
            m.timer = 20;
            m.state = BACK;
        }
        break;
    case BACK:
        m.timer = int16_t(m.timer - 2);
        for (int i = 0; i < 4; ++i) {
            add3(m.rot[i], m.rotStep[i]);
            add3(m.trans[i], m.transStep[i]);
        }
        if (m.timer <= 0) {
            for (int p : kPodParts) MTUnlink(mt, MT_OPAQUE | MT_LINK, p, 0);
            for (int p : kPadParts) MTLink(mt, MT_OPAQUE, p, 0);
            f &= ~ACC_BROND_MISSILE_END;
            for (int i = 0; i < 4; ++i) {
                set3(m.rot[i], kZero[0]);
                set3(m.trans[i], brondMissileIn[i]);
            }
            m.state = IDLE;
        }
        break;
    default:
        m.state = IDLE;
        break;
    }
}

// ---- the sliding rods --------------------------------------------------------------------

void moveRod(Brond& b, const SliderMachine& m) {
    MIME_WORK& w = b.work[m.piece];
    setPartMove(w.part, &mimeBrond[m.piece], w.base, m.offset);
}

void runSlider(Brond& b, SliderMachine& m) {
    int32_t& f = *b.flag;
    switch (m.state) {
    case IDLE:
        if (f & m.start) {
            for (int j = 0; j < 3; ++j) m.step[j] = (m.out[j] - m.trans[j]) / 5.0f;
            m.offset[1] = 0.0f;
            moveRod(b, m);
            m.speed = -2.4f;
            m.timer = 250;
            f &= ~m.start;
            m.state = OUT;
        }
        break;
    case OUT:
        // Five frames out: the rod rises to its place while its point reaches 12 down.
        if (m.timer > 240) {
            m.timer = int16_t(m.timer - 2);
            m.offset[1] += m.speed;
            moveRod(b, m);
            add3(m.trans, m.step);
        } else {
            m.timer = int16_t(m.timer - 2);
        }
        if ((f & m.end) || m.timer <= 0 || beingHit(b.pl)) {
            // Back over 10 frames from wherever the point got to (1.2 a frame from
            // the full stretch), so a rod ended early does not overshoot its rest.
            m.speed = m.offset[1] / 10.0f;
            m.timer = 20;
            for (int j = 0; j < 3; ++j) m.step[j] = (m.in[j] - m.trans[j]) / 10.0f;
            m.state = BACK;
        }
        break;
    case BACK:
        m.timer = int16_t(m.timer - 2);
        m.offset[1] -= m.speed;
        moveRod(b, m);
        add3(m.trans, m.step);
        if (m.timer <= 0) {
            f &= ~m.end;
            m.offset[1] = 0.0f;
            moveRod(b, m);
            set3(m.trans, m.in);
            m.state = IDLE;
        }
        break;
    default:
        m.state = IDLE;
        break;
    }
}

// ---- the bending fins ----------------------------------------------------------------------

void runBend(Brond& b, BendMachine& m) {
    int32_t& f = *b.flag;
    switch (m.state) {
    case IDLE:
        if (f & m.start) {
            f &= ~m.start;
            m.state = OUT;
            m.timer = 250;
        }
        break;
    case OUT:
        if (m.timer >= 240) {
            m.timer = int16_t(m.timer - 2);
            float* r[1] = {m.rot};
            const float t[1][3] = {{brondBent[0], brondBent[1], brondBent[2]}};
            easeTo(r, t, 1, m.timer < 240);
        } else {
            m.timer = int16_t(m.timer - 2);
        }
        if ((f & m.end) || m.timer <= 0 || beingHit(b.pl)) {
            for (int j = 0; j < 3; ++j) m.step[j] = -m.rot[j] / 20.0f;
            m.timer = 40;
            m.state = BACK;
        }
        break;
    case BACK:
        // An imprisoning hold keeps the fin where it is until it lets go.
        if (b.pl->damKind != DAM_PRISON && b.pl->damKind != DAM_PRISON_BACK) {
            m.timer = int16_t(m.timer - 2);
            add3(m.rot, m.step);
        }
        if (m.timer <= 0) {
            f &= ~m.end;
            set3(m.rot, kZero[0]);
            m.state = IDLE;
        }
        break;
    default:
        m.state = IDLE;
        break;
    }
}

// ---- set-up, counter-turn, tail -------------------------------------------------------------

void setup(Brond& b, PL_DATA* pl) {
    b.pl = pl;
    b.mt = pl->motion;
    b.flag = &accBrondFlag[pl->side];
    MT_DATA* mt = b.mt;

    // The rods: their rest points are the mesh as loaded (no chase follows, so the
    // matrix given for the world points is the model's root).
    for (int i = 0; i < 2; ++i)
        if (mimeDataInit(&mimeBrond[i], &b.work[i], pl) == 0)
            accInitBasePoint(b.work[i].part, &mimeBrond[i], mt->matrix[0], b.work[i].base);

    // The attachment roots stand where the parts they replace stand.
    static constexpr int kRoots[5] = {26, 52, 30, 47, 43};
    static constexpr int kReplaced[5] = {7, 3, 29, 46, 10};
    int rootRow[5] = {}, parent[5] = {};
    for (int i = 0; i < 5; ++i) {
        rotationCopy(mt, kReplaced[i], kRoots[i]);
        rootRow[i] = rowOf(mt, kRoots[i]);
        parent[i] = parentOf(mt, rootRow[i]);
    }

    struct SwapSpec {
        int32_t start, end;
        int ordinary;
        int parts[5];
        int partNum;
        int rootIndex;  // into kRoots
        int rot[2];
        const float (*target)[3];
        int32_t frames;
        int16_t backTimer, threshold;
        bool cannon;
    };
    static constexpr SwapSpec kSwap[4] = {
        {ACC_BROND_ARM_A_START, ACC_BROND_ARM_A_END, 7, {26, 27, 28}, 3, 0, {27, 28}, brondPairOpen, 20, 70, 40, false},
        {ACC_BROND_ARM_B_START, ACC_BROND_ARM_B_END, 10, {43, 44, 45}, 3, 4, {44, 45}, brondPairOpen, 20, 70, 40, false},
        {ACC_BROND_CANNON1_START, ACC_BROND_CANNON1_END, 3, {52, 53, 54, 55, 56}, 5, 1, {53, 55}, brondCannonPose1, 20,
         50, 40, true},
        {ACC_BROND_CANNON2_START, ACC_BROND_CANNON2_END, 3, {52, 53, 54, 55, 56}, 5, 1, {54, 56}, brondCannonPose2, 30,
         70, 60, true},
    };
    for (int k = 0; k < 4; ++k) {
        const SwapSpec& s = kSwap[k];
        SwapMachine& m = b.swap[k];
        m.start = s.start;
        m.end = s.end;
        m.ordinary = s.ordinary;
        m.partNum = s.partNum;
        for (int i = 0; i < s.partNum; ++i) m.parts[i] = s.parts[i];
        m.root = kRoots[s.rootIndex];
        m.rootRow = rootRow[s.rootIndex];
        m.parent = parent[s.rootIndex];
        for (int i = 0; i < 2; ++i) m.rot[i] = rotationOf(b, s.rot[i]);
        m.target = s.target;
        m.frames = s.frames;
        m.backTimer = s.backTimer;
        m.threshold = s.threshold;
        m.cannon = s.cannon;
    }
    b.swap[2].waitFor = &b.swap[3];

    MissileMachine& mm = b.missile;
    for (int k = 0; k < 2; ++k) {
        mm.rootRow[k] = rootRow[2 + k];
        mm.parent[k] = parent[2 + k];
    }
    static constexpr int kMissile[4] = {31, 32, 48, 49};
    for (int i = 0; i < 4; ++i) {
        mm.rot[i] = rotationOf(b, kMissile[i]);
        mm.trans[i] = translationOf(b, kMissile[i]);
    }

    static constexpr int kRods[2] = {25, 42};
    for (int k = 0; k < 2; ++k) {
        SliderMachine& s = b.slider[k];
        s.start = k == 0 ? ACC_BROND_SLIDER_A_START : ACC_BROND_SLIDER_B_START;
        s.end = k == 0 ? ACC_BROND_SLIDER_A_END : ACC_BROND_SLIDER_B_END;
        s.piece = k;
        s.trans = translationOf(b, kRods[k]);
        s.out = brondSliderOut[k];
        s.in = brondSliderIn[k];
    }

    b.bend[0].start = ACC_BROND_BEND_A_START;
    b.bend[0].end = ACC_BROND_BEND_A_END;
    b.bend[0].rot = rotationOf(b, 51);
    b.bend[1].start = ACC_BROND_BEND_B_START;
    b.bend[1].end = ACC_BROND_BEND_B_END;
    b.bend[1].rot = rotationOf(b, 50);

    b.padRot[0] = rotationOf(b, 29);
    b.padRot[1] = rotationOf(b, 46);
    b.armRot[0] = rotationOf(b, 6);
    b.armRot[1] = rotationOf(b, 9);
    static constexpr int kCleared[8] = {50, 51, 53, 54, 55, 56, 27, 28};
    for (int i = 0; i < 8; ++i) b.rot5[i] = rotationOf(b, kCleared[i]);
}

void runMachines(Brond& b) {
    for (SwapMachine& m : b.swap) runSwap(b, m);
    runMissile(b);
    for (SliderMachine& m : b.slider) runSlider(b, m);
    for (BendMachine& m : b.bend) runBend(b, m);
}

// The shoulder pads (and the pods that share their sources) turn against the
// upper arms' swing.
void counterTurn(Brond& b) {
    for (int k = 0; k < 2; ++k) {
        b.padRot[k][0] = -setRotDiff(b.armRot[k][2]);
        b.padRot[k][1] = -setRotDiff(b.armRot[k][1]);
    }
}

// After the plane operation: most machines forget where they were. Machines 2 and
// 7 and their triples are left alone, no part is brondPartLinked or unlinked, and the rods'
// vertices stay as they are.
void resetAfterPlane(Brond& b) {
    for (int k : {0, 2, 3}) b.swap[k].state = b.swap[k].timer = 0;
    b.missile.state = b.missile.timer = 0;
    b.slider[0].state = b.slider[0].timer = 0;
    for (BendMachine& m : b.bend) m.state = m.timer = 0;
    *b.flag = 0;
    for (float* r : b.rot5) set3(r, kZero[0]);
    for (int i = 0; i < 4; ++i) {
        set3(b.missile.rot[i], kZero[0]);
        set3(b.missile.trans[i], brondMissileIn[i]);
    }
    set3(b.slider[0].trans, brondSliderIn[0]);
}

void tail(Brond& b) {
    int32_t& f = accessoryFlag[b.pl->side];
    if (f & ACC_PLANE_START) {
        // With an arm away (fired off) the arms' sets wait for it.
        if (brondPartLinked(b.mt, 10) && brondPartLinked(b.mt, 7))
            planeOperate(b.pl, &f);
        else
            planeOperateBrond(b.pl, &f);
        resetAfterPlane(b);
    } else if (f & ACC_PLANE_END) {
        f &= ~ACC_PLANE_END;
    }
}

}  // namespace

void accBrond(PL_DATA* pl) {
    Brond b;
    setup(b, pl);
    for (;;) {
        if (!timeStop && !(timeSlow & 1)) runMachines(b);
        counterTurn(b);
        tail(b);
        TSNextProcess(1);
    }
}
