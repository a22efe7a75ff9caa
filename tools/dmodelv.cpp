// The reaction viewer.
#include "tools/dmodelv.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "tools/modelv.h"
#include "tools/viewerText.h"

const char* const dmodelvSetName[DMV_SETS] = {"DAMAGE", "THROW", "GUARD", "KAIHI"};
const int16_t maxTbl[DMV_SETS] = {114, 22, 13, 13};

namespace {

template <size_t N>
const MOT_ANIM* pick(const std::array<const MOT_ANIM*, N>& t, int m) {
    // A second bound besides maxTbl: if a set's limit were larger than its table, the extra
    // motions would come back null instead of reading past the array.
    return m >= 0 && size_t(m) < N ? t[size_t(m)] : nullptr;
}

}  // namespace

const MOT_ANIM* dmodelvMotion(int set, int m) {
    if (set < 0 || set >= DMV_SETS || m < 0 || m >= maxTbl[set]) return nullptr;
    switch (set) {
        case 0: return pick(motDMTbl, m);
        case 1: return pick(motDTTbl, m);
        case 2: return pick(motNGTbl, m);
        default: return pick(motAGTbl, m);
    }
}

// Copies rows up to and including the first without a pose, so a motion of 3 posed rows returns 4.
// The end row is counted because the copy must end the same way for playback.
int dmodelvBuildKeys(MOT_ANIM* out, const MOT_ANIM* src) {
    if (!src) return 0;
    int n = 0;
    while (n < MV_KEY_ROWS) {
        out[n] = src[n];
        if (!src[n++].pose) return n;
    }
    out[MV_KEY_ROWS - 1] = MOT_ANIM{nullptr, 0, 0};  // full without its end row
    return MV_KEY_ROWS;
}

// ---- the viewer ----------------------------------------------------------------------

namespace {

constexpr int kReactionFighter = 12;
constexpr float kDmodelEye[3] = {0.0f, 0.0f, -1000.8f};
constexpr float kDmodelUp[3] = {0.0f, 1.0f, 0.0f};
constexpr float kDmodelLight[3] = {0.5f, 0.3f, 1.0f};
constexpr uint8_t kDmodelWhite[3] = {255, 255, 255};
constexpr int kRows = 32;

// The viewer's whole state. motion is the number shown and loaded the one whose rows are in list;
// they differ after a jump by ten. steps and refresh are requests that view uses up while play is
// 0, and rest counts the frames since the motion ended.
struct DMODEL_VIEWER {
    int phase, line;
    int set, costume;
    int motion, loaded;
    int play;
    int key, keys;
    int steps, refresh, rest;
    int ambient;
    int16_t repeat;
    float eye[3];
    MOT_ANIM list[MV_KEY_ROWS];
};

void scene(const DMODEL_VIEWER& v) {
    NgrPerspective(33.4f, 1.333333f, 1.0f);
    // The view direction is the unit vector from the eye to the origin, so the eye must not sit on
    // the origin. It starts at z -1000.8 and moves by 10, passing from about -0.8 to 9.2, after
    // which the view looks back the other way.
    const float len = std::sqrt(v.eye[0] * v.eye[0] + v.eye[1] * v.eye[1] + v.eye[2] * v.eye[2]);
    const float dop[3] = {-v.eye[0] / len, -v.eye[1] / len, -v.eye[2] / len};
    NgrLookAt(v.eye, dop, kDmodelUp);
    setLightData(kDmodelWhite, kDmodelLight, 255, uint8_t(v.ambient));
}

// A motion without keys gives keys 0: the earlier list and animation are left as they were, and
// view returns before it advances anything.
void load(DMODEL_VIEWER& v) {
    v.keys = dmodelvBuildKeys(v.list, dmodelvMotion(v.set, v.motion));
    v.loaded = v.motion;
    if (v.keys > 0) MTSetAnim(&mt1data, v.list);
    v.key = 0;
    v.rest = 0;
}

void choose(DMODEL_VIEWER& v) {
    const uint32_t trg = p1CtrlTrg;
    if (trg & (PAD_UP | PAD_DOWN)) v.line ^= 1;
    const int d = (trg & PAD_RIGHT) ? 1 : (trg & PAD_LEFT) ? -1 : 0;
    if (v.line == 0) v.set = modelvStep(v.set, d, DMV_SETS);
    else v.costume = modelvStep(v.costume, d, 4);
    if (trg & PAD_GUARD) {
        // The model is set up for the chosen costume before load starts a motion on it.
        MTInit(&mt1data, kReactionFighter, v.costume);
        v.motion = 0;
        load(v);
        v.play = 1;
        v.phase = 1;
    }
}

void view(DMODEL_VIEWER& v) {
    const uint16_t rep = repeatCtrl(p1Ctrl, p1CtrlOld, 0, &v.repeat);
    const int keyMax = modelvKeyCount(v.list) - 1;
    const int count = maxTbl[v.set];
    // One long else-if chain: a frame acts on one branch only, and player 1's lever, with its
    // repeat, comes before every button.
    if (rep & PAD_LEVER) {
        if (!v.play) {
            if (rep & PAD_UP) {
                if (v.key > 0) --v.key;
                v.refresh = 1;
            } else if (rep & PAD_DOWN) {
                if (v.key < keyMax) ++v.key;
                v.refresh = 1;
            } else if (rep & PAD_LEFT) {
                // Left passes 1 and right -1, the same sense as stepping the motion number below.
                // The edit goes into the working list only.
                modelvEditFrames(&v.list[v.key], 1);
            } else {
                modelvEditFrames(&v.list[v.key], -1);
            }
        } else if (rep & PAD_UP) {
            // Up and down move the number by ten without loading, so the old motion plays on until
            // guard is pressed; left and right load at once.
            v.motion = modelvStep(v.motion, 10, count);
        } else if (rep & PAD_DOWN) {
            v.motion = modelvStep(v.motion, -10, count);
        } else {
            v.motion = modelvStep(v.motion, (rep & PAD_LEFT) ? 1 : -1, count);
            load(v);
        }
    } else if (p1CtrlTrg & PAD_GUARD) {
        // Loading again copies the source rows afresh, which drops the frame counts edited so far.
        load(v);
    } else if (p1CtrlTrg & PAD_WEAK) {
        v.ambient = v.ambient == 127 ? 255 : 127;
    } else if (p1CtrlTrg & PAD_STRONG) {
        v.phase = 0;
        return;
    } else if (p2CtrlTrg & PAD_GUARD) {
        v.play = 0;
        // Each press asks for one step, so the motion stays paused between presses.
        v.steps = 1;
    } else if (p2CtrlTrg & PAD_WEAK) {
        v.play = 1;
    } else if (p2CtrlTrg & PAD_STRONG) {
        // Restarts from the working list without rebuilding it, so edited frame counts are kept.
        if (v.keys > 0) MTSetAnim(&mt1data, v.list);
    } else if (p2Ctrl & PAD_LEVER) {
        if (p2Ctrl & PAD_UP) mt1data.rootRot[0] += 1.0f;
        if (p2Ctrl & PAD_DOWN) mt1data.rootRot[0] -= 1.0f;
        if (p2Ctrl & PAD_RIGHT) mt1data.rootRot[1] += 1.0f;
        if (p2Ctrl & PAD_LEFT) mt1data.rootRot[1] -= 1.0f;
    } else if (p1Ctrl & PAD_WOLF_START) {
        v.eye[2] += 10.0f;
    } else if (p2Ctrl & PAD_WOLF_START) {
        v.eye[2] -= 10.0f;
    }

    if (v.keys <= 0) return;
    bool advanced = false;
    int result = 1;
    if (!v.play) {
        // While paused, a newly selected key is set as the start of the animation and its pose
        // applied once; refresh then falls to 0.
        if (v.refresh > 0) {
            MTSetAnim(&mt1data, &v.list[v.key]);
            MTSetAngle(&mt1data, &v.list[v.key]);
            --v.refresh;
        }
        if (v.steps > 0) {
            result = MTChangeAnim(&mt1data, 1);
            advanced = true;
            --v.steps;
        }
    } else {
        result = MTChangeAnim(&mt1data, 1);
        advanced = true;
    }
    if (advanced) {
        if (result == 0) {
            // A result of 0 is taken as the end of the motion. The last pose is held for 300 such
            // frames and the 301st starts the list again.
            if (++v.rest > 300) {
                MTSetAnim(&mt1data, v.list);
                v.rest = 0;
                v.key = 0;
            }
        } else if (mt1data.stepDone == 0 && v.key < keyMax) {
            ++v.key;
        }
    }
}

void draw(const DMODEL_VIEWER& v) {
    scene(v);
    MTCalc(&mt1data);
    for (int r = 0; r < mt1data.objectNum; ++r)
        if (MTCheck(&mt1data, r) == 1) MTPut(&mt1data.node[r].head);
}

void text(DMODEL_VIEWER& v) {
    char buf[64];
    viewerColour(v.phase == 0 && v.line == 0 ? 0 : 255, 255, 255);
    std::snprintf(buf, sizeof buf, "PLAYER      %s", dmodelvSetName[v.set]);
    viewerPrint(1, 0, buf);
    viewerColour(v.phase == 0 && v.line == 1 ? 0 : 255, 255, 255);
    std::snprintf(buf, sizeof buf, "PLAYER COL  %d", v.costume);
    viewerPrint(2, 0, buf);
    if (v.phase == 0) return;
    viewerColour(v.loaded == v.motion ? 255 : 0, 255, 255);
    std::snprintf(buf, sizeof buf, "%d", v.motion);
    viewerPrint(3, 0, buf);
    if (!v.play) {
        viewerColour(255, 255, 255);
        viewerPrint(3, 13, "EDIT!");
        const int count = modelvKeyCount(v.list);
        // Scrolls the list so the selected key stays visible: with key 40, first is 9 and rows 9
        // to 40 are shown, the selected one at the bottom.
        const int first = v.key > kRows - 1 ? v.key - (kRows - 1) : 0;
        for (int i = 0; i < kRows && first + i < count; ++i) {
            const int k = first + i;
            viewerColour(255, k == v.key ? 0 : 255, k == v.key ? 0 : 255);
            std::snprintf(buf, sizeof buf, "%2d", k);
            viewerPrint(1 + i, 30, buf);
            std::snprintf(buf, sizeof buf, "%3d", v.list[k].frames);
            viewerPrint(1 + i, 33, buf);
        }
    } else if (mt1data.nowKey) {
        // While playing, the key number comes from the animation's own position in the list, so a
        // pause starts editing at the key being played. The range check ignores a pointer that is
        // not into this list.
        const long at = mt1data.nowKey - v.list;
        if (at >= 0 && at < MV_KEY_ROWS) v.key = int(at);
    }
    viewerColour(255, 255, 255);
    std::snprintf(buf, sizeof buf, "MOTION    %d", v.key);
    viewerPrint(4, 0, buf);
    std::snprintf(buf, sizeof buf, "MAX       %d", mt1data.stepNum);
    viewerPrint(5, 0, buf);
    std::snprintf(buf, sizeof buf, "NOW       %d", mt1data.stepDone);
    viewerPrint(6, 0, buf);
}

}  // namespace

void dmodelv(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    std::fputs("DMODELVIEWER\n", stdout);
    std::fflush(stdout);
    // Static because mt1data keeps pointing into v.list between frames; the assignment below
    // clears what an earlier run left.
    static DMODEL_VIEWER v;
    v = DMODEL_VIEWER{};
    v.ambient = 127;
    std::memcpy(v.eye, kDmodelEye, sizeof v.eye);
    viewerColour(255, 255, 255);
    NgrLoadIdentity();
    scene(v);
    for (int k = 0; k < 3; ++k) mt1data.rootPos[k] = mt1data.rootRot[k] = 0.0f;
    TSNextProcess(1);
    for (;;) {
        if (v.phase == 0) {
            choose(v);
        } else {
            view(v);
            // view may have just gone back to phase 0, in which case the model is not drawn this
            // frame.
            if (v.phase == 1) draw(v);
        }
        text(v);
        TSNextProcess(1);
    }
}
