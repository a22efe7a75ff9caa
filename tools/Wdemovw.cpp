// The win/lose camera editor.
#include "tools/Wdemovw.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/Ngru3Dfunction.h"
#include "game/profile.h"
#include "state/world.h"
#include "platform/store.h"
#include "player/anim/Accmain.h"
#include "player/anim/facectrl.h"
#include "player/player.h"
#include "state/records.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "tools/modelv.h"
#include "tools/viewerText.h"

// Lets a user pick a fighter and costume, then shape a camera path round a target point while the
// fighter's motion plays. The path lives in globals that the wdv functions and the editor share:
// integer points that play and file output read, and float handles that the point being edited is
// computed from. The process body loops over choosing, then editing or playing, and draws text,
// axes and model on each pass. wdvReset has to run before the path is used, because the zeroed
// globals start with a count of 0. The current index is kept by the caller, so it must take over
// what wdvInsert and wdvDelete return.
WDV_PATH sprainData;
// Runs parallel to sprainData.point: insert and delete shift both arrays together, or a point
// would be re-placed from another point's handle.
WDV_ANGLE angleData[WDV_POINTS];
float camTrg[3];
const char* const sprainName[2] = {"B SPRAIN", "3 next functions"};

// The caller has to set its own current index to 0 as well, since only one point remains; choose
// does so.
void wdvReset() {
    sprainData.count = 1;
    for (int i = 0; i < WDV_POINTS; ++i) {
        sprainData.point[i][0] = sprainData.point[i][1] = sprainData.point[i][2] = 0;
        angleData[i] = WDV_ANGLE{0.0f, 0.0f, 1000.0f};
    }
    camTrg[0] = camTrg[1] = camTrg[2] = 0.0f;
}

int wdvInsert(int cur) {
    const int n = sprainData.count;
    if (n >= WDV_POINTS || cur < 0 || cur >= n) return cur;  // full: refused
    // Copies from the end downwards so that no entry is overwritten before it has moved. With 3
    // points and cur 0, 2 goes to 3 and 1 to 2, then point 0 is copied into 1, the count becomes 4
    // and 1 is returned.
    for (int i = n; i > cur + 1; --i) {
        std::memcpy(sprainData.point[i], sprainData.point[i - 1], sizeof sprainData.point[i]);
        angleData[i] = angleData[i - 1];
    }
    std::memcpy(sprainData.point[cur + 1], sprainData.point[cur], sizeof sprainData.point[cur]);
    angleData[cur + 1] = angleData[cur];
    sprainData.count = n + 1;
    return cur + 1;
}

int wdvDelete(int cur) {
    const int n = sprainData.count;
    // The last remaining point is never removed: the answer is then 0. A cur outside the path
    // changes nothing and comes back as given.
    if (n <= 1 || cur < 0 || cur >= n) return n <= 1 ? 0 : cur;
    for (int i = cur; i < WDV_POINTS - 1; ++i) {
        std::memcpy(sprainData.point[i], sprainData.point[i + 1], sizeof sprainData.point[i]);
        angleData[i] = angleData[i + 1];
    }
    sprainData.count = n - 1;
    // Reads the lowered count: deleting point 2 of 3 leaves 2 points and returns 1, while deleting
    // point 0 returns 0, now the former point 1.
    return cur < sprainData.count ? cur : sprainData.count - 1;
}

int wdvNext(int cur) { return cur + 1 < sprainData.count ? cur + 1 : 0; }
int wdvPrev(int cur) { return cur > 0 ? cur - 1 : sprainData.count - 1; }

// Spherical placement: height is sin(pitch) x dist, and the remainder is laid out in the ground
// plane by yaw. Handle (0, 0, 1000) gives an offset of about (-1000, 0, 0), pitch 90 puts the eye
// straight above the target, and yaw 90 puts it at about z +1000.
void wdvPlacePoint(int cur, float* offset) {
    const WDV_ANGLE& h = angleData[cur];
    constexpr float kRad = 3.14159f / 180.0f;
    const float a = (180.0f - h.pitch) * kRad;
    const float yaw = h.yaw * kRad;
    const float x0 = std::cos(a) * h.dist;
    offset[0] = x0 * std::cos(yaw);
    offset[1] = std::sin(a) * h.dist;
    offset[2] = -x0 * std::sin(yaw);
    // The stored point drops its fraction, while the caller gets the exact offset, so the edited
    // view can differ from the played one by less than a unit per axis.
    for (int k = 0; k < 3; ++k) sprainData.point[cur][k] = int32_t(camTrg[k] + offset[k]);
}

void wdvCurvePoint(int type, int32_t t, float* out) {
    // The count is clamped to 1..100 because it is the divisor below and bounds the reads from the
    // point array.
    const int n = sprainData.count < 1 ? 1 : sprainData.count > WDV_POINTS ? WDV_POINTS : sprainData.count;
    if (type == 0) {
        splineLoop12(t, sprainData.point, n, out);
        return;
    }
    // The cubic reads four points from the segment on: hand it that window.
    int seg = (t >> 12) % n;
    // A negative time gives a negative remainder in C++, which would index before the array.
    if (seg < 0) seg += n;
    CAMERA_POINTS w{};
    w.count = 4;
    // The window wraps over the end of the path. With 5 points and t = 17000, the segment is 4,
    // the points are 4, 0, 1, 2 and the time within the segment is 616.
    for (int m = 0; m < 4; ++m) std::memcpy(w.point[m], sprainData.point[(seg + m) % n], sizeof w.point[m]);
    sprainFcurve(t & (WDV_STEP - 1), &w, out);
}

// With 3 points the end is 8192. At speed 100 the 82nd call reaches 8200, is set back to 8192 and
// counts the first held frame; the 121st held frame returns false. Landing exactly on the end
// doesn't count as held. At speed 0 a path of two or more points never gets past its end, so the
// hold never starts.
bool wdvPlayStep(int32_t* time, int* hold, int speed) {
    *time += speed;
    const int32_t end = sprainData.count * WDV_STEP - WDV_STEP;
    if (*time > end) {
        *time = end;
        ++*hold;
    }
    return *hold <= WDV_END_HOLD;
}

// Out-of-range input is forced into a valid name: the fighter is clamped to 0..12 and the costume
// keeps its low two bits. Fighter 11 with costume 2 gives camDatb2.tmp.
std::string wdvFileName(int fighter, int costume) {
    const auto digit = [](int v) { return char(v < 10 ? '0' + v : 'a' + (v - 10)); };
    std::string name = "camDat00.tmp";
    name[6] = digit(fighter < 0 ? 0 : fighter > 12 ? 12 : fighter);
    name[7] = digit(costume & 3);
    return name;
}

// The table starts with six numbers: speed, spline type, target x, y, z and point count. Three
// numbers per point follow, so a path of 2 points yields 12. The target loses its fraction here.
std::string wdvPathText(int fighter, int costume, int speed, int type) {
    const std::string name = wdvFileName(fighter, costume);
    std::string s = "/* カメラスピード／スプラインモード／注視点／データの数／データ */\n";
    char buf[160];
    // The table's two characters are taken from the file name, so both get the same clamping.
    std::snprintf(buf, sizeof buf, "static const int sprainData%c%c[] = { %5d, %d, ", name[6], name[7], speed, type);
    s += buf;
    std::snprintf(buf, sizeof buf, " %5d, %5d, %5d,", int(camTrg[0]), int(camTrg[1]), int(camTrg[2]));
    s += buf;
    const int n = sprainData.count < 0 ? 0 : sprainData.count > WDV_POINTS ? WDV_POINTS : sprainData.count;
    std::snprintf(buf, sizeof buf, " %d,\n", n);
    s += buf;
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "                       %6d, %6d, %6d,\n", sprainData.point[i][0],
                      sprainData.point[i][1], sprainData.point[i][2]);
        s += buf;
    }
    s += "};\n";
    return s;
}

int wdvWritePath(plat::StoreFiles& files, int fighter, int costume, int speed, int type) {
    if (sprainData.count < 2) return 1;
    const std::string name = wdvFileName(fighter, costume);
    // The text goes to a side file first, so a failed write doesn't leave a half-written table
    // under the final name. Both failure paths remove the side file.
    const std::string tmp = name + ".part";
    if (files.writeFile(tmp, wdvPathText(fighter, costume, speed, type)) != 0) {
        files.remove(tmp);
        return 2;
    }
    if (files.rename(tmp, name) != 0) {
        files.remove(tmp);
        return 2;
    }
    return 0;
}

void outToFile2(int fighter, int costume, int speed, uint8_t type) {
    switch (wdvWritePath(plat::storeSystemFiles(), fighter, costume, speed, type)) {
        case 1: std::fputs("出力するには数が足りません\n", stdout); break;
        case 2: std::fputs("ファイルの作成に失敗しました。\n", stdout); break;
        default: std::fputs("ファイルの作成が終了しました。\n", stdout); break;
    }
    std::fflush(stdout);
}

// ---- the editor --------------------------------------------------------------------------

namespace {

constexpr float kWdemoUp[3] = {0.0f, 1.0f, 0.0f};
constexpr float kWdemoLight[3] = {0.5f, 0.3f, 1.0f};
constexpr uint8_t kWdemoWhite[3] = {255, 255, 255};

// phase is 0 while choosing and 1 while editing; line is 0 for the fighter row and 1 for the
// costume row. cop is the eye and dop the view direction. hand and face hold the next part to try,
// not the one on show.
struct EDITOR {
    int phase, line;
    int fighter, costume;
    int action, loaded;
    int key, keys, rest;
    int ambient;
    int cur, playing, hold, speed;
    int32_t time;
    uint8_t type;
    int16_t repeat;
    int hand[2], handTimer, face, faceTimer;
    float cop[3], dop[3];
    // Handed to MTSetAnim, and modelText later measures mt1data.nowKey against it, so the list has
    // to stay in place while the motion plays.
    MOT_ANIM list[MV_KEY_ROWS];
};

// Rebuilds the key list for the current action and starts it from the beginning. When no keys come
// back, mt1data is left alone and motion() does nothing.
void load(EDITOR& e) {
    e.keys = modelvBuildKeys(e.list, *motTblP[e.fighter], e.fighter, e.action);
    e.loaded = e.action;
    if (e.keys > 0) MTSetAnim(&mt1data, e.list);
    e.key = 0;
    e.rest = 0;
}

void choose(EDITOR& e) {
    const uint32_t trg = p1CtrlTrg;
    if (trg & (PAD_UP | PAD_DOWN)) e.line ^= 1;
    const int d = (trg & PAD_RIGHT) ? 1 : (trg & PAD_LEFT) ? -1 : 0;
    if (e.line == 0) e.fighter = modelvStep(e.fighter, d, FIGHTER_NUM);
    else e.costume = modelvStep(e.costume, d, 4);
    if (trg & PAD_GUARD) {
        // The model is set up before load, which starts an animation on mt1data, and before
        // pl1data is passed to the accessory process.
        MTInit(&mt1data, e.fighter, e.costume);
        pl1data.side = 0;
        pl1data.fighter = uint16_t(e.fighter);
        pl1data.status = 0;
        pl1data.motion = &mt1data;
        pl1data.costume = uint8_t(e.costume);
        e.action = 0;
        load(e);
        TSCreateProcess(PROC_ACCESSORY, 4096, 0, &pl1data);
        wdvReset();
        e.cur = 0;
        e.speed = WDV_SPEED;
        e.type = 0;
        e.playing = 0;
        e.phase = 1;
    }
}

// Pitch and distance respond to player 1's up and down independently of the rest. The chain after
// them carries out one command a frame, the earliest match winning: holding left or right blocks
// insert, play, target moves and file output.
void edit(EDITOR& e) {
    const bool shift = (p1Ctrl & PAD_STRONG) != 0;
    repeatCtrl(p1Ctrl, p1CtrlOld, 0, &e.repeat);  // taken first; drives nothing
    const uint16_t rep2 = repeatCtrl(p2Ctrl, p2CtrlOld, 0, &e.repeat);
    WDV_ANGLE& h = angleData[e.cur];
    if (p1Ctrl & PAD_UP) (shift ? h.dist : h.pitch) -= shift ? 10.0f : 1.0f;
    if (p1Ctrl & PAD_DOWN) (shift ? h.dist : h.pitch) += shift ? 10.0f : 1.0f;
    const uint32_t t1 = p1CtrlTrg, t2 = p2CtrlTrg;
    if (p1Ctrl & PAD_LEFT) {
        h.yaw += 1.0f;
    } else if (p1Ctrl & PAD_RIGHT) {
        h.yaw -= 1.0f;
    } else if (t1 & PAD_GUARD) {
        e.cur = shift ? wdvDelete(e.cur) : wdvInsert(e.cur);
    } else if (t1 & PAD_WEAK) {
        e.cur = shift ? wdvPrev(e.cur) : wdvNext(e.cur);
    } else if (t2 & PAD_GUARD) {
        e.playing = 1;
        e.time = 0;
        e.hold = 0;
        // Restarts the motion so that it begins together with the camera path.
        load(e);
    } else if (rep2 & PAD_WEAK) {
        e.speed = shift ? (e.speed > 0 ? e.speed - 1 : 0) : e.speed + 1;
    } else if (t2 & PAD_STRONG) {
        e.type ^= 1;
    } else if (p2Ctrl & PAD_UP) {
        // Moving the target shifts the current point with it, because camera() re-places that
        // point every frame. The others keep their stored positions until they become current
        // again.
        camTrg[shift ? 2 : 1] += 1.0f;
    } else if (p2Ctrl & PAD_DOWN) {
        camTrg[shift ? 2 : 1] -= 1.0f;
    } else if (p2Ctrl & PAD_RIGHT) {
        camTrg[0] -= 1.0f;
    } else if (p2Ctrl & PAD_LEFT) {
        camTrg[0] += 1.0f;
    } else if (t1 & (PAD_WOLF_START | PAD_START)) {
        e.action = modelvStep(e.action, shift ? -1 : 1, MV_ACTIONS);
        load(e);
    } else if (t2 & (PAD_WOLF_START | PAD_START)) {
        if (shift) outToFile2(e.fighter, e.costume, e.speed, e.type);
        else e.ambient = e.ambient == 255 ? 127 : 255;
    }
}

void motion(EDITOR& e) {
    if (e.keys <= 0) return;
    // rest grows only on frames where MTChangeAnim returns 0; the 301st of them restarts the
    // motion.
    if (MTChangeAnim(&mt1data, 1) == 0 && ++e.rest > 300) {
        MTSetAnim(&mt1data, e.list);
        e.rest = 0;
    }
}

// While editing, the view comes from the current handle and the point is rewritten on every frame.
// While playing, the eye comes from the curve and is turned towards the target. On the frame that
// ends play, the eye stays where it last was.
void camera(EDITOR& e) {
    char buf[64];
    if (!e.playing) {
        float off[3];
        wdvPlacePoint(e.cur, off);
        for (int k = 0; k < 3; ++k) {
            e.cop[k] = camTrg[k] + off[k];
            e.dop[k] = -off[k];
        }
    } else {
        if (wdvPlayStep(&e.time, &e.hold, e.speed)) {
            wdvCurvePoint(e.type, e.time, e.cop);
        } else {
            e.playing = 0;
        }
        viewerColour(255, 255, 255);
        std::snprintf(buf, sizeof buf, "TIME: %d", e.time);
        viewerPrint(19, 1, buf);
        for (int k = 0; k < 3; ++k) e.dop[k] = camTrg[k] - e.cop[k];
    }
    const float len = std::sqrt(e.dop[0] * e.dop[0] + e.dop[1] * e.dop[1] + e.dop[2] * e.dop[2]);
    // With the eye exactly on the target there is no direction to normalise, so the view falls
    // back to +z instead of dividing by zero.
    if (len > 0.0f)
        for (float& c : e.dop) c /= len;
    else
        e.dop[0] = e.dop[1] = 0.0f, e.dop[2] = 1.0f;
}

void texts(EDITOR& e) {
    char buf[96];
    viewerColour(255, 255, 255);
    std::snprintf(buf, sizeof buf, "SHIFT: %3u", unsigned((p1Ctrl & PAD_STRONG) ? 1 : 0));
    viewerPrint(25, 30, buf);
    std::snprintf(buf, sizeof buf, "DATA : %d", sprainData.count);
    viewerPrint(26, 30, buf);
    std::snprintf(buf, sizeof buf, "SPEED: %d", e.speed);
    viewerPrint(27, 30, buf);
    // Rows 2 to 23 hold the first 22 points; later ones still exist but aren't listed. The current
    // point is red.
    for (int i = 0; i < sprainData.count && i + 2 < 24; ++i) {
        viewerColour(255, i == e.cur ? 0 : 255, i == e.cur ? 0 : 255);
        for (int k = 0; k < 3; ++k) {
            std::snprintf(buf, sizeof buf, "%d", sprainData.point[i][k]);
            viewerPrint(i + 2, 25 + 6 * k, buf);
        }
    }
    viewerColour(255, 255, 255);
    std::snprintf(buf, sizeof buf, "TRG DIST:%g", double(angleData[e.cur].dist));
    viewerPrint(27, 1, buf);
    std::snprintf(buf, sizeof buf, "SPRAIN TYPE:%s", sprainName[e.type & 1]);
    viewerPrint(29, 1, buf);
    const char* axis[3] = {"TRG X:", "TRG Y:", "TRG Z:"};
    for (int k = 0; k < 3; ++k) {
        std::snprintf(buf, sizeof buf, "%s%g", axis[k], double(camTrg[k]));
        viewerPrint(25 + k, 15, buf);
    }
}

// Draws three lines through the target, one along each axis, from -2000 to 2000.
void marker() {
    static const uint8_t targetColor[2][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    NgrTextureID(-1);
    for (int axis = 0; axis < 3; ++axis) {
        float seg[2][3] = {{camTrg[0], camTrg[1], camTrg[2]}, {camTrg[0], camTrg[1], camTrg[2]}};
        seg[0][axis] = -2000.0f;
        seg[1][axis] = 2000.0f;
        NgruDraw3DLine(seg, targetColor, nullptr);
    }
    NgrTextureID(0);
}

void model(EDITOR& e) {
    NgrLookAt(e.cop, e.dop, kWdemoUp);
    setLightData(kWdemoWhite, kWdemoLight, 255, uint8_t(e.ambient));
    MTCalc(&mt1data);
    // Two passes: parts for which MTCheck gives 1 are drawn first, then those giving 4 with
    // blending on, so that they blend over what is already there. Parts with other results aren't
    // drawn.
    for (int r = 0; r < mt1data.objectNum; ++r)
        if (MTCheck(&mt1data, r) == 1) MTPut(&mt1data.node[r].head);
    NgrAlphaBlendingMode(1);
    for (int r = 0; r < mt1data.objectNum; ++r)
        if (MTCheck(&mt1data, r) == 4) MTPut(&mt1data.node[r].head);
    NgrAlphaBlendingMode(0);
    NgrTextureID(0);
}

void modelText(EDITOR& e) {
    char buf[64];
    viewerColour(255, 255, 255);
    std::snprintf(buf, sizeof buf, "PLAYER      %s", profile[e.fighter][PROF_NAME]);
    viewerPrint(1, 0, buf);
    std::snprintf(buf, sizeof buf, "PLAYER COL  %d", e.costume);
    viewerPrint(2, 0, buf);
    // The lines below read the action and mt1data, which choose fills in only on confirmation.
    if (e.phase == 0) return;
    // White for actions below MV_COMBO_FIRST, cyan from there on.
    viewerColour(e.loaded == e.action && e.action < MV_COMBO_FIRST ? 255 : 0, 255, 255);
    viewerPrint(3, 0, actionName[e.action].name);
    if (mt1data.nowKey) {
        const long at = mt1data.nowKey - e.list;
        // A key pointer outside the list leaves the previously shown number standing.
        if (at >= 0 && at < MV_KEY_ROWS) e.key = int(at);
    }
    viewerColour(255, 255, 255);
    std::snprintf(buf, sizeof buf, "MOTION    %d", e.key);
    viewerPrint(4, 0, buf);
    std::snprintf(buf, sizeof buf, "MAX       %d", mt1data.stepNum);
    viewerPrint(5, 0, buf);
    std::snprintf(buf, sizeof buf, "NOW       %d", mt1data.stepDone);
    viewerPrint(6, 0, buf);
}

void handsAndFaces(EDITOR& e) {
    if (--e.handTimer < 0) {
        for (int h = 0; h < 2; ++h) {
            // A result of 0 ends the run of parts for that hand: part 0 is put back and counting
            // resumes at 1. The two hands advance separately, so their runs may differ in length.
            if (changeHandPartCore(&pl1data, h, e.hand[h]) == 0) {
                changeHandPartCore(&pl1data, h, 0);
                e.hand[h] = 1;
            } else {
                ++e.hand[h];
            }
        }
        // Counting from 30 to below zero takes 31 frames between hand changes; the face timer's
        // 100 likewise gives 101.
        e.handTimer = 30;
    }
    if (--e.faceTimer < 0) {
        if (e.face >= mt1data.faceNum) e.face = 0;
        changeFaceTex(&mt1data, e.face);
        ++e.face;
        e.faceTimer = 100;
    }
    char buf[32];
    viewerColour(255, 255, 255);
    const char* label[5] = {"R HAND", "L HAND", "COUNT", "FACE", "COUNT"};
    const int value[5] = {e.hand[0], e.hand[1], e.handTimer, e.face, e.faceTimer};
    const int line[5] = {8, 9, 10, 12, 13};
    for (int i = 0; i < 5; ++i) {
        viewerPrint(line[i], 0, label[i]);
        std::snprintf(buf, sizeof buf, "%d", value[i]);
        viewerPrint(line[i], 7, buf);
    }
}

}  // namespace

void winlosev(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    std::fputs("勝ち負け視点ビューワー\n", stdout);
    std::fflush(stdout);
    gameFlag = 0;
    viewNumber = 5;
    static EDITOR e;
    // The static editor outlives a run of the process, so it is cleared here before the starting
    // values are set.
    e = EDITOR{};
    e.ambient = 127;
    e.hand[0] = e.hand[1] = 1;
    e.handTimer = 100;
    e.face = 1;
    e.faceTimer = 100;
    e.speed = WDV_SPEED;
    e.cop[2] = -1000.8f;
    e.dop[2] = 1.0f;
    wdvReset();
    viewerColour(255, 255, 255);
    NgrPerspective(33.4f, 1.333333f, 1.0f);
    NgrLoadIdentity();
    setLightData(kWdemoWhite, kWdemoLight, 255, 127);
    for (int k = 0; k < 3; ++k) mt1data.rootPos[k] = mt1data.rootRot[k] = 0.0f;
    TSNextProcess(1);
    for (;;) {
        if (e.phase == 0) {
            choose(e);
            modelText(e);
        } else {
            // Editing is skipped during play, so the path can't change under the curve; player 1's
            // guard then stops play instead of inserting a point.
            if (!e.playing) edit(e);
            else if (p1CtrlTrg & PAD_GUARD) e.playing = 0;
            motion(e);
            texts(e);
            // Has to come before model, which looks through the eye and direction set here.
            camera(e);
            marker();
            model(e);
            modelText(e);
            handsAndFaces(e);
        }
        TSNextProcess(1);
    }
}
