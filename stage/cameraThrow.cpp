// The throw and special-move views: each places the eye relative to the thrower,
// the opponent or the line between them (often by the side the opponent is on,
// or by chance), and changes its framing when the throw connects, the opponent is
// hit or the move signals through cameraControlFlag. Every frame ends with the
// easing step (unless the view places the camera itself) and the frame step.
#include "stage/cameraThrow.h"

#include <algorithm>
#include <cmath>

#include "player/anim/mtctrl.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsense.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/actions/vorlashActions.h"
#include "state/records.h"
#include "state/world.h"

const float throwData[4][3] = {{-384, 384, -384}, {384, -384, -384}, {-384, -384, -384}, {384, 384, -384}};
const int16_t view20BaseDir[4] = {256, 1792, 2304, 3940};
const float view23CameraPosOffset[7][3] = {{30, 10, 0}, {30, 0, 0}, {30, 0, 0}, {30, 0, 0},
                                           {30, 0, 0},  {13, 0, 0}, {30, 0, 0}};
const int32_t view23CutKeys[7] = {1, 13, 21, 29, 36, 44, 49};
const float view30PositX[4] = {-1, -1, 1, 1};
const float view30PositY2[4] = {-1, 1, -1, 1};
const float view30PositY[4] = {-1650, 1650, -1650, 1650};

bool throwViewSide16(int32_t a) { return a <= 512 || a >= 1536; }
bool throwViewSide(int32_t a) { return throwViewSide16(a) && (a <= 2560 || a >= 3584); }

namespace {

constexpr float kThrowDegPerUnit = 0.087890625f;  // degrees per 4096th of a turn

struct Fighters {
    PL_DATA* thr;  // the thrower (the featured fighter)
    PL_DATA* opp;  // its opponent
};

Fighters fighters() {
    PL_DATA* t = cameraTarget();
    return {t, cameraOpponent(t)};
}

bool throwBrondFights() { return pl1data.fighter == FT_BROND || pl2data.fighter == FT_BROND; }

void throwSet3(float* v, float x, float y, float z) { v[0] = x, v[1] = y, v[2] = z; }
void throwCopy3(float* to, const float* from) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }
void position(const PL_DATA* pl, float* out) { throwSet3(out, pl->posX, pl->posY, pl->posZ); }

// The entry of a view: its rates, up rotation (0, upY, 0), field of view 63.
void entry(float centre, float xy, float znear, float zfar, float upY = 0.0f) {
    centerRate = centre;
    cameraRateXY = xy;
    cameraRateZnear = znear;
    cameraRateZfar = zfar;
    centerSpeed = cameraSpeed = 0.0f;
    throwSet3(upperRotation, 0.0f, upY, 0.0f);
    fov = 63.0f;
    cameraPerspective(fov);
}

// Heading from a to b in the x-y plane (4096ths).
int32_t heading(const PL_DATA* a, const PL_DATA* b) { return vecAcchi2Kocchi(a->posX, a->posY, b->posX, b->posY); }

// out = the fighter's position + the heading's unit vector x length in x and y,
// and the fighter's z + dz.
void around(const PL_DATA* pl, int32_t h, float length, float dz, float* out) {
    float x, y;
    cameraHeadingOffset(h, length, &x, &y);
    throwSet3(out, pl->posX + x, pl->posY + y, pl->posZ + dz);
}

// The easing step and the frame step; true when the view has changed.
bool frameEnds() {
    traceCamera2();
    subBreath();
    return viewNumber != viewNumOld;
}

// The thrower's own attack connecting (status 0x10000). The bit the grab left
// set does not count: it must have been clear once during the view.
class Connection {
public:
    bool made(const PL_DATA* pl) {
        if (!(pl->status & PL_ST_CONNECTED)) {
            armed_ = true;
            return false;
        }
        return armed_;
    }

private:
    bool armed_ = false;
};

bool hit(const PL_DATA* pl) { return (pl->status & PL_ST_HIT) != 0; }

// A view that ends by itself hands over to the stage's fight view.
void backToFight() {
    viewNumber = stgViewNum;
    cameraChangeFlag = 1;
}

}  // namespace

// ---- view 10: Lirel's throw --------------------------------------------------------------

void cycloneParamSet() {
    const PL_DATA* thr = cameraTarget();
    position(thr, centerPosTarget);
    position(thr, cameraPosTarget);
    cameraPosTarget[2] -= 800.0f;
}

void init10Sub() {
    // The rates stay as the previous view left them.
    centerSpeed = cameraSpeed = 0.0f;
    throwSet3(upperRotation, 0, 0, 0);
    fov = 63.0f;
    cameraPerspective(fov);
}

void view10Sub() {
    const Fighters f = fighters();
    bool struck = false;
    do {
        if (!struck && hit(f.opp)) {
            struck = true;
            init2SubCam();
        }
        if (struck)
            sub2Sub();
        else
            cycloneParamSet();
    } while (!frameEnds());
}

// ---- view 11: Tamuron's or Ondrei's throw, Ikarumi's SPECIAL7 ---------------------------

void init11Sub() { entry(10, 10, 10, 10); }

void view11Sub() {
    const Fighters f = fighters();
    const float s = throwBrondFights() ? 1.2f : 1.0f;
    const int r = ksRand() >> 13;
    bool struck = false;
    do {
        if (hit(f.opp)) struck = true;
        if (!struck) {
            calcCenterPoint(f.thr, f.opp, centerPosTarget);
            for (int k = 0; k < 3; ++k) cameraPosTarget[k] = centerPosTarget[k] + throwData[r][k] * s;
        } else {
            position(f.opp, centerPosTarget);
            const float o[3] = {320.0f * s, 0.0f, -160.0f * s};
            float d[3];
            cameraTurn(o, 0.0f, 0.0f, 360.0f - float(f.thr->rotY) * kThrowDegPerUnit, d);
            position(f.thr, cameraPosTarget);
            for (int k = 0; k < 3; ++k) cameraPosTarget[k] += d[k];
        }
    } while (!frameEnds());
}

// ---- view 12: Tamuron's, Ondrei's or Nessa's throw --------------------------------------

void init12Sub() { entry(3, 3, 10, 10, 1.0f); }

void view12Sub() {
    const Fighters f = fighters();
    const float k = throwBrondFights() ? 14.4f : 12.0f;
    do {
        view22calcCenter();
        // Beyond the opponent on the line from the thrower; the eye does not ease.
        float at[3], x, y;
        cameraPartPosition(f.opp, 4, at);
        cameraHeadingOffset(heading(f.thr, f.opp), 32.0f * k, &x, &y);
        throwSet3(cameraPosTarget, at[0] + x, at[1] + y, at[2] - 32.0f * k);
        throwCopy3(cameraPosition, cameraPosTarget);
    } while (!frameEnds());
}

// ---- view 14: Vorlash's SPECIAL6 ---------------------------------------------------------

void init14Sub() {
    entry(8, 20, 20, 20);
    throwSet3(cameraPosVector, 0, 0, 0);
    throwSet3(centerPosVector, 0, 0, 0);
    position(cameraTarget(), centerPosTarget);
}

void view14Sub() {
    const Fighters f = fighters();
    const float k = throwBrondFights() ? 9.6f : 8.0f;
    int32_t h = (heading(f.thr, f.opp) + 3072) & 4095;
    do {
        float cx, cy;
        if (f.thr->action == VORLASH_BUTCHER_CLIMB) {
            h = (heading(f.thr, f.opp) + 3072) & 4095;
            cameraHeadingOffset(h, 32.0f * k, &cx, &cy);
            calcCenterPoint(f.thr, f.opp, centerPosTarget);
            cameraPosTarget[0] = centerPosTarget[0] + cx;
            cameraPosTarget[1] = std::max(f.thr->posY, 600.0f) + 32.0f * k;
            cameraPosition[1] = cameraPosTarget[1];
            cameraPosTarget[2] = centerPosTarget[2] - 64.0f * k;
        } else {
            // The follow-up: looking down on the opponent falling away.
            cameraHeadingOffset(h, 32.0f * k, &cx, &cy);
            centerPosTarget[0] = (f.thr->posX + f.opp->posX) / 2.0f;
            centerPosTarget[1] = std::min((f.thr->posY + 1600.0f + f.opp->posY) / 2.0f, f.thr->posY);
            centerPosTarget[2] = (f.thr->posZ + f.opp->posZ) / 2.0f;
            cameraPosTarget[0] = centerPosTarget[0] + cx;
            cameraPosTarget[1] = std::max(f.thr->posY, 600.0f) + 96.0f * k;
            cameraPosTarget[2] = centerPosTarget[2] - 48.0f * k;
        }
    } while (!frameEnds());
}

// ---- view 15: Vorlash's throw ------------------------------------------------------------

namespace {
float signOf(float v) { return v > 0.0f ? 1.0f : -1.0f; }
}  // namespace

void init15Sub() {
    entry(8, 20, 5, 5);
    throwSet3(cameraPosVector, 0, 0, 0);
    throwSet3(centerPosVector, 0, 0, 0);
    const PL_DATA* thr = cameraTarget();
    throwSet3(cameraPosition, thr->posX + 160.0f * signOf(thr->posX), thr->posY + 480.0f * signOf(thr->posY),
         thr->posZ - 320.0f);
    position(thr, centerPosTarget);
}

void view15Sub() {
    const Fighters f = fighters();
    const float k = throwBrondFights() ? 6.0f : 5.0f;
    do {
        calcCenterPoint(f.thr, f.opp, centerPosTarget);
        throwSet3(cameraPosTarget, centerPosTarget[0] + 32.0f * k * signOf(f.thr->posX),
             centerPosTarget[1] + 96.0f * k * signOf(f.thr->posY), centerPosTarget[2] - 64.0f * k);
    } while (!frameEnds());
}

// ---- view 16: Brond's throw --------------------------------------------------------------

namespace {

// From beyond the opponent when it is to the side, else from behind the thrower.
void view16Eye(const Fighters& f, float sideDepth, float behindDepth) {
    const int32_t a = heading(f.thr, f.opp);
    if (throwViewSide16(a)) {
        around(f.opp, a, 448.0f, -sideDepth, cameraPosTarget);
    } else {
        around(f.thr, a + 512, -640.0f, -behindDepth, cameraPosTarget);
    }
}

}  // namespace

void init16Sub() { entry(3, 3, 3, 3); }

void view16Sub() {
    const Fighters f = fighters();
    calcCenterPoint(f.thr, f.opp, centerPosTarget);
    view16Eye(f, 448.0f, 320.0f);
    int phase = 0, after = 0;
    for (;;) {
        if (phase == 2) {
            calcCenterPoint(f.thr, f.opp, centerPosTarget);
            view16Eye(f, 256.0f, 448.0f);
        }
        if (frameEnds()) return;
        if (phase == 0 && hit(f.opp)) {
            phase = 1;
        } else if (phase == 1 && ++after >= 3) {
            phase = 2;
        }
    }
}

// ---- view 17: Zhal's SPECIAL5, Brond's SPECIAL4 ------------------------------------------

namespace {

void view17Eye(const Fighters& f, float side) {
    const int32_t a = heading(f.thr, f.opp);
    if (throwViewSide(a))
        around(f.opp, a, side, -side, cameraPosTarget);
    else
        around(f.thr, a + 384, -640.0f, -320.0f, cameraPosTarget);
}

}  // namespace

void init17Sub() { entry(4, 4, 4, 4); }

void view17Sub() {
    const Fighters f = fighters();
    position(f.thr, centerPosTarget);
    view17Eye(f, 384.0f);
    while (!frameEnds()) {
        calcCenterPoint(f.thr, f.opp, centerPosTarget);
        view17Eye(f, 448.0f);
    }
}

// ---- view 19: Ylvane's SPECIAL5 ----------------------------------------------------------

namespace {

// The move's object nearest the thrower (the thrower itself once none runs).
void view19Object(PL_DATA* thr, float* out) {
    if (const FA_DATA* fa = checkSelectFa(thr, thr->slots, MV_ATOMIC_BURNER, nullptr))
        throwSet3(out, fa->posX, fa->posY, fa->posZ);
    else
        position(thr, out);
}

constexpr float kView19Dolly = 30.0f;
constexpr float kView19Near = 1000.0f;

}  // namespace

void init19Sub() { entry(10, 10, 10, 10); }

void view19Sub() {
    const Fighters f = fighters();
    const bool side = throwViewSide(heading(f.thr, f.opp));
    const int32_t o = side ? 0 : 384;
    view19Object(f.thr, centerPosTarget);
    // A straight dolly toward the look-at point, 30 units a frame.
    float u[3] = {0.0f, 0.0f, 0.0f};
    {
        const float d[3] = {centerPosition[0] - cameraPosition[0], centerPosition[1] - cameraPosition[1],
                            centerPosition[2] - cameraPosition[2]};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (len > 0.0f && std::isfinite(len))
            for (int k = 0; k < 3; ++k) u[k] = d[k] / len;
    }
    int phase = 0;
    for (;;) {
        if (phase == 0) {
            const float d[3] = {centerPosition[0] - cameraPosition[0], centerPosition[1] - cameraPosition[1],
                                centerPosition[2] - cameraPosition[2]};
            if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) > kView19Near) {
                for (int k = 0; k < 3; ++k) cameraPosition[k] += u[k] * kView19Dolly;
                throwCopy3(cameraPosTarget, cameraPosition);
                cameraPositionSet(stageData, stageNumber, cameraPosition, centerPosition, upperRotation);
                subBreath();
                if (viewNumber != viewNumOld) return;
                continue;
            }
            phase = 1;
        }
        if (phase == 1) {
            float obj[3];
            view19Object(f.thr, obj);
            throwCopy3(centerPosTarget, obj);
            const int32_t h = vecAcchi2Kocchi(obj[0], obj[1], f.opp->posX, f.opp->posY) + o;
            around(f.thr, h, side ? 640.0f : -640.0f, -320.0f, cameraPosTarget);
        } else {
            calcCenterPoint(f.thr, f.opp, centerPosTarget);
            const int32_t h = heading(f.thr, f.opp) + o;
            if (side)
                around(f.opp, h, 640.0f, -800.0f, cameraPosTarget);
            else
                around(f.thr, h, -640.0f, -320.0f, cameraPosTarget);
        }
        if (frameEnds()) return;
        if (phase == 1 && cameraControlFlag) {
            cameraControlFlag = 0;
            phase = 2;
        }
    }
}

// ---- view 20: Fenro's throw --------------------------------------------------------------

void init20Sub() { entry(3, 3, 3, 3); }

void view20Sub() {
    const Fighters f = fighters();
    const float k = throwBrondFights() ? 22.5f : 15.0f;
    float r = 14.0f;
    const int32_t facing = f.thr->rotY;
    const int32_t base = view20BaseDir[ksRand() >> 13];
    const int32_t h = (facing + base - 128 + (ksRand() >> 7)) & 4095;
    Connection connection;
    const PL_DATA* followed = f.opp;
    bool connected = false;
    for (;;) {
        if (!connected) {
            cameraPartPosition(f.opp, 1, centerPosTarget);
            float x, y;
            cameraHeadingOffset(h, 32.0f * k, &x, &y);
            throwSet3(cameraPosTarget, centerPosTarget[0] + x, centerPosTarget[1] + y, centerPosTarget[2] - 32.0f * k);
        } else {
            // Close on the fighter the eye was nearer to, drawing back slowly.
            calcCenterPoint(f.thr, f.opp, centerPosTarget);
            around(followed, h, 32.0f * r, -224.0f, cameraPosTarget);
            throwCopy3(cameraPosition, cameraPosTarget);
            r += 0.2f;
        }
        if (frameEnds()) return;
        if (!connected && connection.made(f.thr)) {
            connected = true;
            const int32_t d = (h - facing) & 4095;
            followed = d <= 1024 || d > 3072 ? f.opp : f.thr;
        }
    }
}

// ---- view 21: Ikarumi's throw ------------------------------------------------------------

void init21Sub() { entry(4, 10, 10, 10); }

void view21Sub() {
    const Fighters f = fighters();
    const float k = throwBrondFights() ? 18.0f : 15.0f;
    const int32_t h = (f.thr->rotY - 512 + (ksRand() >> 5)) & 4095;
    float ox, oy;
    cameraHeadingOffset(h, 32.0f * k, &ox, &oy);
    const int variant = ksRand() >> 14;
    bool held = false;
    for (;;) {
        calcCenterPoint(f.thr, f.opp, centerPosTarget);
        if (variant == 0) {
            if (!held) {
                throwSet3(cameraPosTarget, f.thr->posX + ox, f.thr->posY + oy, f.thr->posZ - 32.0f * k);
                throwCopy3(cameraPosition, cameraPosTarget);
            } else {
                throwCopy3(cameraPosTarget, cameraPosition);
            }
        } else {
            throwSet3(cameraPosTarget, f.opp->posX - ox, f.opp->posY - oy, f.opp->posZ - 32.0f * k);
            throwCopy3(cameraPosition, cameraPosTarget);
        }
        if (frameEnds()) return;
        if (variant == 0 && cameraControlFlag) {
            cameraControlFlag = 0;
            held = true;
        }
    }
}

// ---- views 22 and 23: Zhal's throw -------------------------------------------------------

void init22Sub() { entry(4, 10, 10, 10); }

void view22Sub() {
    const Fighters f = fighters();
    Connection connection;
    for (;;) {
        view22calcCenter();
        if (frameEnds()) return;
        if (connection.made(f.thr)) {
            backToFight();
            return;
        }
    }
}

void init23Sub() { entry(4, 10, 10, 10, 1.0f); }

namespace {

// Which key of its key list the fighter's running motion is on (-1 without one).
int32_t keyIndex(const PL_DATA* pl) {
    const MT_DATA* mt = pl->motion;
    if (!mt || !mt->firstKey || !mt->nowKey) return -1;
    return int32_t(mt->nowKey - mt->firstKey);
}

bool cutKey(int32_t key) {
    for (int32_t k : view23CutKeys)
        if (key == k) return true;
    return false;
}

}  // namespace

void view23Sub() {
    const Fighters f = fighters();
    Connection connection;
    int cuts = 0;
    int32_t lastKey = keyIndex(f.thr);
    bool following = false;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    bool changed = false;
    for (;;) {
        view22calcCenter();
        if (following) {
            throwSet3(cameraPosTarget, f.opp->posX + offset[0], f.opp->posY + offset[1], f.opp->posZ + offset[2]);
            throwCopy3(cameraPosition, cameraPosTarget);
        }
        if (frameEnds()) {
            changed = true;
            break;
        }
        const int32_t key = keyIndex(f.thr);
        if (key != lastKey && cutKey(key) && cuts < 7) {
            // A cut to a point beside the thrower's body, upright as the thrower.
            upperRotation[0] = float(f.thr->rotX) * kThrowDegPerUnit;
            upperRotation[1] = float(f.thr->rotY) * kThrowDegPerUnit;
            upperRotation[2] = float(f.thr->rotZ) * kThrowDegPerUnit;
            float eye[3];
            cameraPartFramePoint(f.thr, VIEW23_PART, view23CameraPosOffset[cuts], eye);
            // The last cut stays in front of the fight plane.
            if (cuts == 6 && cameraPosition[2] > 0.0f) eye[2] = -eye[2];
            throwCopy3(cameraPosition, eye);
            throwCopy3(cameraPosTarget, eye);
            if (following) throwSet3(offset, eye[0] - f.opp->posX, eye[1] - f.opp->posY, eye[2] - f.opp->posZ);
            if (++cuts == 7) break;
        }
        lastKey = key;
        if (!following && connection.made(f.thr)) {
            following = true;
            throwSet3(offset, cameraPosition[0] - f.opp->posX, cameraPosition[1] - f.opp->posY,
                 cameraPosition[2] - f.opp->posZ);
        }
    }
    // The fight view starts from the last cut's eye.
    throwCopy3(cameraPosition, cameraPosTarget);
    calcCenterPoint(f.thr, f.opp, centerPosTarget);
    throwCopy3(centerPosition, centerPosTarget);
    if (!changed) backToFight();
}

// ---- view 25: eased follow of the midpoint -----------------------------------------------

void init25Sub() { entry(4, 10, 10, 10); }

void view25Sub() {
    const Fighters f = fighters();
    do calcCenterPoint(f.thr, f.opp, centerPosTarget);
    while (!frameEnds());
}

// ---- view 30: Vorlash's SPECIAL9 ---------------------------------------------------------

void init30Sub() { entry(10, 10, 10, 10); }

void view30Sub() {
    const Fighters f = fighters();
    const int q = (f.thr->posX < 0.0f ? 2 : 0) + (f.thr->posY < 0.0f ? 1 : 0);
    const int32_t h = ksRand() >> 3;
    float cx, cy;
    cameraAngleVector(h, &cx, &cy);
    throwSet3(cameraPosTarget, ((kekkaiWidth + 100.0f) / 2.0f - 350.0f) * view30PositX[q], f.thr->posY + cx * 350.0f,
         -350.0f);
    // Four phases, each started by one of the move's signals.
    for (int phase = 0;;) {
        calcCenterPoint(f.thr, f.opp, centerPosTarget);
        if (phase == 1) {
            throwCopy3(cameraPosition, cameraPosTarget);
            position(f.thr, centerPosTarget);
            throwCopy3(centerPosition, centerPosTarget);
        } else if (phase == 3) {
            throwSet3(upperRotation, 0, 0, 0);
            cameraPosition[1] = cameraPosTarget[1] = (kekkaiWidth / 2.0f + 100.0f) * view30PositY2[q];
            throwCopy3(centerPosition, centerPosTarget);
        }
        if (frameEnds()) break;
        if (cameraControlFlag) {
            cameraControlFlag = 0;
            if (++phase == 4) break;
        }
    }
    // Whatever was asked for meanwhile, the fight view follows.
    backToFight();
}
