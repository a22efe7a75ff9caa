// The god phoenix's bird of flame, its poses and the flames that ride on it
// (godPhoenixModel.h).
#include "moves/ravo/godPhoenixModel.h"

#include <cmath>
#include <cstring>

#include "VXLlib/Exproduc.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Draw.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "player/plsub.h"
#include "state/records.h"
#include "state/world.h"

namespace godPhoenixModel {

// ---- the tables ------------------------------------------------------------------------------

constexpr float k12 = 1.0f / 12.0f, k16 = 1.0f / 16.0f, k24 = 1.0f / 24.0f;

// poseChase reads row p for part p, and row 0 only keeps the index equal to the part number. At
// rate 1/12, part 3 leaving its first x angle of 50 for -40 turns by -90 / 12 = -7.5 on the first
// moving frame, then by less each time, so a pose is approached and not snapped to.
const POSE emPartPrefireAng = {
    {{0, 0, 0}, 0},           {{0, 0, -60}, k12}, {{0, 0, 0}, k12},  {{-40, -30, 0}, k12},
    {{40, 30, 0}, k12},       {{-20, 0, 0}, k12}, {{20, 0, 0}, k12},
};
const POSE emPartFireAng = {
    {{0, 0, 0}, 0},          {{0, 0, 0}, 1.0f / 6}, {{0, 0, 0}, k12},       {{50, 0, 0}, 0.25f},
    {{-50, 0, 0}, 0.25f},    {{20, 0, 0}, 1.0f / 6}, {{-20, 0, 0}, 1.0f / 6},
};
const POSE emPartFlyAng = {
    {{0, 0, 0}, 0},     {{0, 0, 10}, k16}, {{0, 0, 0}, k16}, {{-20, 0, 0}, k16},
    {{20, 0, 0}, k16},  {{-10, 0, 0}, k16}, {{10, 0, 0}, k16},
};
const POSE emPartFlyAngDemo = {
    {{0, 0, 0}, 0},     {{0, 0, 10}, k16}, {{0, 0, 0}, k16}, {{-28, 0, 0}, k16},
    {{28, 0, 0}, k16},  {{-12, 0, 0}, k24}, {{12, 0, 0}, k24},
};
const POSE emPartHitAng = {
    {{0, 0, 0}, 0},      {{0, 0, -60}, 0.125f}, {{0, 0, 0}, k16}, {{55, 0, 0}, k16},
    {{-55, 0, 0}, k16},  {{70, 0, 0}, k16},     {{-70, 0, 0}, k16},
};

const float emPartFirstAng[kParts][3] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {50, 10, 0}, {-50, -10, 0}, {60, 0, 0}, {-60, 0, 0},
};

// Rows 4 and 5, and rows 6 and 7, are pairs mirrored in z. A row of alpha weight 0 still gathers
// onto the bird but fades on the way, since its target (0 x model alpha) >> 8 is 0; gpFireOperate2
// then deletes it in mode 1 or 2.
const GP_EFF_ROW gpEffFire[kFires] = {
    {2, 224, -280, -20, 0, 0.3f, 0.3f, 0}, {2, 0, -140, 20, 0, 0.2f, 0.2f, 0},
    {2, 160, 20, 0, 0, 0.6f, 0.6f, 0},     {2, 0, 180, -100, 0, 0.4f, 0.4f, 0},
    {5, 256, 40, 0, 140, 0.6f, 0.4f, 0},   {6, 256, 40, 0, -140, 0.6f, 0.4f, 0},
    {3, 0, 40, 0, 140, 0.3f, 0.3f, 0},     {4, 0, 40, 0, -140, 0.3f, 0.3f, 0},
};
const GP_EFF_ROW gpEffFireball[kFireballs] = {
    {2, 192, 360, -120, 0, 0.25f, 0.25f, 12},   {2, 160, 540, -180, 0, 0.3f, 0.3f, 18},
    {2, 224, 220, -80, 80, 0.2f, 0.2f, 6},      {2, 192, 340, -150, 110, 0.25f, 0.25f, 12},
    {2, 160, 460, -240, 140, 0.3f, 0.3f, 18},   {2, 224, 220, -80, -80, 0.2f, 0.2f, 6},
    {2, 192, 340, -150, -110, 0.25f, 0.25f, 12}, {2, 160, 460, -240, -140, 0.3f, 0.3f, 18},
    {5, 224, 240, 0, 100, 0.2f, 0.2f, 4},       {5, 224, 360, 0, 80, 0.25f, 0.25f, 12},
    {5, 192, 320, -20, 220, 0.25f, 0.25f, 6},   {5, 192, 440, -20, 250, 0.3f, 0.3f, 15},
    {6, 224, 240, 0, -100, 0.2f, 0.2f, 4},      {6, 224, 360, 0, -80, 0.25f, 0.25f, 12},
    {6, 192, 320, -20, -220, 0.25f, 0.25f, 6},  {6, 192, 440, -20, -250, 0.3f, 0.3f, 15},
};
// The entries index f.fireball with no range check, so they must stay below kFireballs. A null
// fireball in a pair is allowed and leaves the angle as it was.
const uint8_t gpEffFireballAngCalc[kFireballs][2] = {
    {0, 1}, {0, 1}, {2, 4}, {2, 4}, {2, 4}, {5, 7}, {5, 7}, {5, 7},
    {8, 9}, {8, 9}, {10, 11}, {10, 11}, {12, 13}, {12, 13}, {14, 15}, {14, 15},
};
// gpFirechipStart needs the closing -1: it looks at the entry after the one just used to know that
// a round is over.
const int8_t gpEffFirechipStarter[9] = {1, 4, 9, 13, 1, 7, 11, 15, -1};
const uint8_t gpBombQue[6][2] = {{0, 0}, {0, 8}, {0, 12}, {1, 6}, {1, 7}, {0, 0}};
const float gpFireballPhase[kFireballs] = {-120, -240, 0,    -120, -240, 0,    -120, -240,
                                           -120, -240, -160, -280, -120, -240, -160, -280};

namespace {

constexpr float kDeg = 0.01745328f;        // degrees to radians
constexpr float kUnit = 0.087890625f;      // degrees per 4096th of a turn
constexpr float kScale = 6.4f;

// The plane angle (degrees) of a 4096ths angle.
float planeDeg(int a) { return 180.0f - float(a) * kUnit; }

float ownerF(const EFF_WORK* e, int i) { return effWorkF(e, i); }
void setOwnerF(EFF_WORK* e, int i, float v) { effSetWorkF(e, i, v); }
int ownerI(const EFF_WORK* e, int i) { return int(int32_t(uint32_t(e->work[i]))); }
void setOwnerI(EFF_WORK* e, int i, int v) { e->work[i] = uint32_t(int32_t(v)); }

// Work slots 0 to 2 hold the velocity as floats, and slot 3 is left for the integer alpha of the
// hand and victim flames. The erase callbacks read the same slots, so the layout must agree.
void setVelocity(EFF_WORK* e, float x, float y, float z) {
    setOwnerF(e, 0, x);
    setOwnerF(e, 1, y);
    setOwnerF(e, 2, z);
}

// A freshly taken item: no matrix computed yet.
void clearMatrices(EM_ITEM* it) {
    // Element 15 of a computed affine matrix is 1, so the zero left here is how itemPoint knows
    // that the matrix has not been filled yet.
    std::memset(it->worldMatrix, 0, sizeof it->worldMatrix);
    std::memset(it->childMatrix, 0, sizeof it->childMatrix);
    std::memset(it->pos, 0, sizeof it->pos);
}

// The pulse of fire k: (1 + 0.1 cos w, 1 + 0.1 sin w), w the plane angle of
// flamePhase + 512 k.
void firePulse(int flamePhase, int k, float* p) {
    // 512 units are 45 degrees, so the eight fires are spread over a full turn and do not swell
    // together. With flamePhase 0, fire 0 has w = 180 and gets (0.9, 1.0); fire 2 has w = 90 and
    // gets (1.0, 1.1).
    const float w = planeDeg(flamePhase + 512 * k) * kDeg;
    p[0] = 1.0f + 0.1f * std::cos(w);
    p[1] = 1.0f + 0.1f * std::sin(w);
}

float wrap180(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

}  // namespace

// ---- the model -------------------------------------------------------------------------------

bool itemPoint(const EM_ITEM* item, float x, float y, float z, float* out) {
    if (!item || item->childMatrix[15] == 0.0f) return false;
    float m[16];
    // The matrix stack does the transform: after the translate, elements 12 to 14 are the point
    // itself in the world. The push and pop keep the current matrix as it was for other users.
    NgrPushMatrix();
    NgrLoadMatrixf(item->childMatrix);
    NgrTranslatef(x, y, z);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    out[0] = m[12];
    out[1] = m[13];
    out[2] = m[14];
    return true;
}

void modelSetUp(GP_MODEL& m, const PL_DATA* ravo) {
    std::memset(&m, 0, sizeof m);
    for (int p = 0; p < kParts; ++p) {
        m.part[p] = EMBasicSet(ravo->effectModels, emPartTbl[p], EM_NO_SHADING);
        if (m.part[p]) clearMatrices(m.part[p]);
    }
    // Nothing hangs below a missing pivot or body.
    for (int p = 1; p < kParts; ++p) {
        EM_ITEM* parent = m.part[emPartParent[p]];
        // Part 2 needs part 1, and parts 3 and up need both, whatever their direct parent is. A
        // part that fails this keeps its item but gets no parent.
        const bool chain = (p < 2 || m.part[1]) && (p < 3 || m.part[2]);
        if (m.part[p] && parent && chain) m.part[p]->parent = parent;
    }
    m.pos[0][0] = ravo->posX;
    m.pos[0][1] = ravo->posY;
    m.pos[0][2] = ravo->posZ;
    m.ang[0][0] = float(ravo->rotX) * kUnit;
    m.ang[0][1] = float(ravo->rotY) * kUnit;
    for (int p = 1; p < kParts; ++p)
        for (int k = 0; k < 3; ++k) {
            m.pos[p][k] = emPartOffset[p][k];
            m.ang[p][k] = emPartFirstAng[p][k];
        }
}

void modelShow(GP_MODEL& m) {
    for (int p = 0; p < kParts; ++p) {
        if (!m.part[p]) continue;
        if (p < 2) {
            EMLinkPart(m.part[p], EM_OWN_XYZ);
        } else {
            EMLinkPart(m.part[p], EM_OWN_XYZ | EM_TRANSLUCENT);
            m.part[p]->alpha = 32;
        }
    }
}

void gpEmOperate(GP_MODEL& m, float d) {
    // d is applied here and not kept in m.scale, so gpFireOperate2 can follow m.scale and apply d
    // itself without counting it twice.
    if (EM_ITEM* root = m.part[0])
        for (int k = 0; k < 3; ++k) root->scale[k] = m.scale[k] * d;
    for (int p = 0; p < kParts; ++p) {
        EM_ITEM* it = m.part[p];
        if (!it) continue;
        for (int k = 0; k < 3; ++k) {
            it->trans[k] = m.pos[p][k];
            it->rot[k] = m.ang[p][k];
        }
        it->alpha = int16_t(m.alpha & 0xff);
    }
}

void poseChase(GP_MODEL& m, const POSE& pose, float r, float k) {
    // Each moving frame closes the fraction rate x k of what is left, and r = 0 holds the angles.
    // The product has to stay at 1 or less, or the part swings past its target.
    for (int p = 1; p < kParts; ++p)
        for (int a = 0; a < 3; ++a) m.ang[p][a] += (pose[p].ang[a] - m.ang[p][a]) * pose[p].rate * k * r;
}

void modelFree(GP_MODEL& m) {
    // Children first, so no freed item is left as another's parent.
    for (int p = kParts - 1; p >= 0; --p)
        if (m.part[p]) {
            EMFree(m.part[p]);
            m.part[p] = nullptr;
        }
}

void getTargetAng(float* ang, const FA_DATA* slot) {
    const float vx = slot->velX, vy = slot->velY;
    // The absolute values fold every flight direction into one quadrant, so x is steepness alone,
    // from 0 when level to -90 when vertical, climbing or diving. Velocity (100, 100) gives 180 +
    // 135 = 315, wrapped to -45; the heading below gives 135.
    ang[0] = wrap180(180.0f - std::atan2(-std::fabs(vy), -std::fabs(vx)) / kDeg);
    ang[1] = wrap180(180.0f - std::atan2(vy, vx) / kDeg);
}

// ---- the flames ------------------------------------------------------------------------------

void flameSetUp(GP_FLAMES& f, const PL_DATA* ravo, const float* hand) {
    std::memset(static_cast<void*>(&f), 0, sizeof f);
    const int side = ravo->side & 1;
    for (int i = 0; i < kFireballs; ++i) {
        f.fireballPhase[i] = gpFireballPhase[i];
        EFF_WORK* e = effectSet(&f.fireballRec[i], &ravoEffectInfo[0], side, 0);
        if (!e) continue;
        e->pos[0] = ravo->posX;
        e->pos[1] = ravo->posY;
        e->pos[2] = ravo->posZ;
        e->scaleX = e->scaleY = 0.0f;
        e->alpha = 0;
        e->depthBias = 0.01f;
        f.fireball[i] = e;
    }
    f.handPair[0] = 1.0f;
    f.handPair[1] = 0.0f;
    if (EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[1], side, 0)) {
        std::memcpy(e->pos, hand, sizeof e->pos);
        e->scaleX = f.handPair[0] * kScale;
        e->scaleY = f.handPair[1] * kScale;
        setVelocity(e, 0, 0, 0);
        setOwnerI(e, 3, 0);
        e->alpha = 0;
        f.handFlame = e;
    }
}

void gpHandFireOperate(EFF_WORK* e, const float* point, float* pair, float r) {
    if (!e) return;
    int target = ownerI(e, 3);
    if (r != 0.0f) {
        // Both factors close an eighth of their gap to 0.4. The alpha step is cut to a whole
        // number, so it goes 0, 28, 52 and comes to rest at 217, where 7 x 0.125 gives no further
        // step.
        pair[0] += (0.4f - pair[0]) * 0.125f;
        pair[1] += (0.4f - pair[1]) * 0.125f;
        target += int(float(224 - target) * 0.125f);
    }
    setOwnerI(e, 3, target);
    // What it keeps is the hand's last movement, backwards: once let go it
    // drifts on the way it trailed.
    setVelocity(e, e->pos[0] - point[0], e->pos[1] - point[1], e->pos[2] - point[2]);
    // Must come after the velocity, which needs the old position.
    std::memcpy(e->pos, point, sizeof e->pos);
    e->scaleX = pair[0] * kScale;
    e->scaleY = pair[1] * kScale;
    e->alpha = int16_t(target);
}

// The alpha loses an eighth a call: from 217 it goes to 190, 167 and on to 60 at the tenth call,
// where the flame is deleted. Without the limit of 64 the whole-number step would become 0 at 7
// and the flame would stay.
void eraseHandEff(EFF_WORK* e) {
    int target = ownerI(e, 3);
    target += int(float(-target) * 0.125f);
    setOwnerI(e, 3, target);
    for (int k = 0; k < 3; ++k) e->pos[k] += ownerF(e, k);
    e->alpha = int16_t(target);
    if (target < 64) deleteDrawList(&e->head);
}

void letGoHandFlame(GP_FLAMES& f) {
    if (!f.handFlame) return;
    // Once the pointer is dropped flamesDelete can no longer reach this flame, so from here on the
    // callback is what removes it.
    f.handFlame->func = eraseHandEff;
    f.handFlame = nullptr;
}

void spawnFire(GP_FLAMES& f, int k, const PL_DATA* ravo, const float* hand, int fanAngle, float d) {
    if (k < 0 || k >= kFires) return;
    f.firePair[k][0] = f.firePair[k][1] = 0.4f;
    EFF_WORK* e = effectSet(&f.fireRec[k], &ravoEffectInfo[1], ravo->side & 1, EFF_TOWARD);
    f.fire[k] = e;
    if (!e) return;
    std::memcpy(e->pos, hand, sizeof e->pos);
    e->scaleX = e->scaleY = 0.4f * d * kScale;
    e->alpha = 192;
    float dx, dy;
    faDirection(uint16_t(fanAngle & 0xfff), &dx, &dy);
    // The aim is the point 800 from Ravo along the fan angle, not that angle taken from the hand,
    // so fires thrown from a moving hand still open as one fan round him.
    float v[3] = {ravo->posX + 800.0f * dx - hand[0], ravo->posY + 800.0f * dy - hand[1], 0.0f};
    NgrVect_normal(v);
    // Whole-number arithmetic: fire 3 gets 30 + 30 / 8 = 33 and fire 7 gets 30 + 70 / 8 = 38, so
    // later fires fly faster.
    const float speed = float(30 + k * 10 / 8);
    setVelocity(e, v[0] * speed, v[1] * speed, 0.0f);
    e->rot = 270.0f - std::atan2(v[1] * speed, v[0] * speed) / kDeg;
    e->offsetY = 24.0f;
    e->depthBias = 0.01f;
}

void gpFireOperate(GP_FLAMES& f, int count, float r, int flamePhase, float d) {
    for (int k = 0; k < count && k < kFires; ++k) {
        EFF_WORK* e = f.fire[k];
        if (!e) continue;
        if (r != 0.0f) {
            for (int a = 0; a < 3; ++a) {
                const float v = ownerF(e, a);
                // The step is taken before the speed loses a sixteenth: a fire thrown at 30 moves
                // 30, then 28.125, and covers at most 16 x 30 = 480 in all.
                e->pos[a] += v;
                setOwnerF(e, a, v - v / 16.0f);
            }
            e->rot -= e->rot / 16.0f;
        }
        float pulse[2];
        firePulse(flamePhase, k, pulse);
        e->scaleX = f.firePair[k][0] * pulse[0] * d * kScale;
        e->scaleY = f.firePair[k][1] * pulse[1] * d * kScale;
    }
}

int gpFireOperate2(GP_FLAMES& f, int count, const GP_MODEL& m, float r, int flamePhase, int mode, const float* disp,
                   float d) {
    const float k = mode == 0 ? 0.125f : 0.25f;
    const float shrink = attractDemoFlag == 1 && mode == 2 ? 0.7f : 1.0f;
    int remain = 0;
    for (int j = 0; j < count && j < kFires; ++j) {
        EFF_WORK* e = f.fire[j];
        if (!e) continue;
        const GP_EFF_ROW& row = gpEffFire[j];
        float t[3];
        if (!itemPoint(m.part[row.part], row.x, row.y, row.z, t)) {
            // Its part is not there: the fire is left alone.
            ++remain;
            continue;
        }
        // The target is the row's share of the model alpha: weight 224 at model alpha 192 gives
        // 168, so a fire at 192 drops by 3. The shift rounds down, so a fall reaches its target
        // exactly while a rise stops up to 7 short.
        if (r != 0.0f) e->alpha = int16_t(e->alpha + ((((row.alpha * m.alpha) >> 8) - e->alpha) >> 3));
        float v[3];
        for (int a = 0; a < 3; ++a) {
            // v is the chase step alone. disp moves the fire even on a stopped frame, and is left
            // out of the stored velocity and of the angle below.
            v[a] = (t[a] - e->pos[a]) * k * r;
            e->pos[a] += v[a] + (disp ? disp[a] : 0.0f);
            setOwnerF(e, a, v[a]);
        }
        f.firePair[j][0] += (row.scaleX * m.scale[0] * shrink - f.firePair[j][0]) * 0.125f * r;
        f.firePair[j][1] += (row.scaleY * m.scale[1] * shrink - f.firePair[j][1]) * 0.125f * r;
        float pulse[2];
        firePulse(flamePhase, j, pulse);
        e->scaleX = f.firePair[j][0] * pulse[0] * d * kScale;
        e->scaleY = f.firePair[j][1] * pulse[1] * d * kScale;
        if (mode == 1) {
            // On a stopped frame v is zero and atan2 would return 0, which would snap the fire to
            // -90.
            if (r != 0.0f) {
                float rot = 270.0f - std::atan2(v[1], v[0]) / kDeg;
                while (rot >= 180.0f) rot -= 360.0f;
                while (rot < -180.0f) rot += 360.0f;
                e->rot = rot;
            }
        } else {
            e->rot -= e->rot * 0.125f * r;
        }
        // Mode 0 keeps faded fires, so those of weight 0 stay until a later mode clears them. The
        // null makes later calls skip the fire.
        if (mode != 0 && e->alpha < 16) {
            deleteDrawList(&e->head);
            f.fire[j] = nullptr;
            continue;
        }
        ++remain;
    }
    return remain;
}

void gpEffFireballOperate(GP_FLAMES& f, const GP_MODEL& m, const float* disp, bool moving) {
    for (int i = 0; i < kFireballs; ++i) {
        EFF_WORK* e = f.fireball[i];
        if (!e) continue;
        const GP_EFF_ROW& row = gpEffFireball[i];
        const float w = (180.0f - f.fireballPhase[i]) * kDeg;
        float t[3];
        // The circle lies in the x and z of the part's frame. Fireball 0 at phase -120 has w =
        // 300, so it sits at row.x + 6 and row.z - 10.4. Until the part's matrix is computed, the
        // fireball stays put with the alpha 0 of flameSetUp.
        if (!itemPoint(m.part[row.part], row.x + row.radius * std::cos(w), row.y, row.z + row.radius * std::sin(w), t))
            continue;
        for (int a = 0; a < 3; ++a) {
            if (moving) e->pos[a] += (t[a] - e->pos[a]) * 0.5f;
            if (disp) e->pos[a] += disp[a];
        }
        e->alpha = int16_t(((row.alpha * m.alpha) >> 8) & 0xff);
        e->scaleX = row.scaleX * m.scale[0] * kScale;
        e->scaleY = row.scaleY * m.scale[1] * kScale;
        const EFF_WORK* a = f.fireball[gpEffFireballAngCalc[i][0]];
        const EFF_WORK* b = f.fireball[gpEffFireballAngCalc[i][1]];
        if (a && b) e->rot = float(vecAcchi2Kocchi(b->pos[0], b->pos[1], a->pos[0], a->pos[1])) * kUnit;
    }
}

void gpFirechipStart(const FA_DATA* slot, GP_FLAMES& f, int& index, int& delay, float r, float d) {
    // After a full round the delay of 4 goes 2, 0, -2, so two moving frames pass without a chip
    // and the third can shed again. Within a round it stays negative.
    if (r != 0.0f) delay -= 2;
    if (delay >= 0) return;
    if (index < 0 || index >= int(sizeof gpEffFirechipStarter) || gpEffFirechipStarter[index] < 0) index = 0;
    const EFF_WORK* from = f.fireball[gpEffFirechipStarter[index]];
    // It waits on a fireball that is not there, or not yet lit.
    if (!from || from->alpha == 0) return;
    const PL_DATA* owner = slot ? slot->owner : nullptr;
    EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[4], owner ? owner->side & 1 : 0, 0);
    if (!e) return;
    std::memcpy(e->pos, from->pos, sizeof e->pos);
    e->scaleX = e->scaleY = 0.6f * d * kScale;
    e->alpha = 160;
    e->rot = from->rot;
    e->func = eraseChipfireEff;
    // Back along its fireball's line: the chips fall behind the stream.
    const float a = from->rot * kDeg;
    setVelocity(e, 15.0f * std::cos(a), -15.0f * std::sin(a), 0.0f);
    ++index;
    if (gpEffFirechipStarter[index] < 0) {
        index = 0;
        delay = 4;
    }
}

void victimFlameStart(GP_FLAMES& f, const PL_DATA* ravo, const PL_DATA* victim) {
    f.victimPair[0] = f.victimPair[1] = 0.0f;
    EFF_WORK* e = effectSet(&f.victimRec, &ravoEffectInfo[2], ravo->side & 1, EFF_TOWARD);
    f.victimFlame = e;
    if (!e) return;
    e->pos[0] = victim->posX;
    e->pos[1] = victim->posY;
    e->pos[2] = victim->posZ;
    e->scaleX = e->scaleY = 0.0f;
    setOwnerI(e, 3, 0);
    e->alpha = 0;
}

void victimFlameGrow(GP_FLAMES& f, const PL_DATA* victim, float r) {
    EFF_WORK* e = f.victimFlame;
    if (!e) return;
    for (float& p : f.victimPair) p += (1.0f - p) / 36.0f * r;
    int target = ownerI(e, 3);
    // The shift cuts the step to a whole number: the alpha goes 0, 10, 19 and levels off at 145,
    // where 15 >> 4 is 0.
    target += (160 - target) >> 4;
    setOwnerI(e, 3, target);
    e->pos[0] = victim->posX;
    e->pos[1] = victim->posY;
    e->pos[2] = victim->posZ;
    e->scaleX = f.victimPair[0] * kScale;
    e->scaleY = f.victimPair[1] * kScale;
    e->alpha = int16_t(target);
}

void victimFlameFade(GP_FLAMES& f) {
    EFF_WORK* e = f.victimFlame;
    if (!e) return;
    int target = ownerI(e, 3);
    // A negative value shifts downward, so 145 goes to 126 and the alpha does reach 0. The record
    // itself is left for flamesDelete.
    target += (0 - target) >> 3;
    setOwnerI(e, 3, target);
    e->alpha = int16_t(target);
}

void flamesDelete(GP_FLAMES& f) {
    auto drop = [](EFF_WORK*& e) {
        // A record may have ended by itself while the pointer remained, so it is deleted only
        // while still in use.
        if (e && (e->flags & EFF_IN_USE)) deleteDrawList(&e->head);
        e = nullptr;
    };
    for (EFF_WORK*& e : f.fireball) drop(e);
    for (EFF_WORK*& e : f.fire) drop(e);
    drop(f.victimFlame);
    drop(f.handFlame);
}

int ownRecords(GP_FLAMES& f, EFF_WORK** out) {
    // Writes 16 + 8 + 1 = 25 pointers, so out must have room for that many. The hand flame and the
    // chips come from the shared pool and are not among them.
    int n = 0;
    for (EFF_WORK& e : f.fireballRec) out[n++] = &e;
    for (EFF_WORK& e : f.fireRec) out[n++] = &e;
    out[n++] = &f.victimRec;
    return n;
}

void eraseChipfireEff(EFF_WORK* e) {
    for (int k = 0; k < 3; ++k) e->pos[k] += ownerF(e, k);
    // Loses a sixteenth a call: 160, 150, 141. Below 16 the shift gives 0 and the alpha holds, so
    // this callback alone does not end the chip.
    e->alpha = int16_t(e->alpha - (e->alpha >> 4));
}

void eraseBombfireEff(EFF_WORK* e) {
    for (int k = 0; k < 3; ++k) {
        // Each call keeps 31/32 of the velocity, so a burst travels at most 32 times its first
        // step.
        const float v = ownerF(e, k);
        e->pos[k] += v;
        setOwnerF(e, k, v - v / 32.0f);
    }
}

}  // namespace godPhoenixModel
