// The effect viewer.
#include "tools/Effview.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru3Dfunction.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Effstage.h"
#include "game/profile.h"
#include "platform/files.h"
#include "player/anim/mtctrl.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "state/world.h"
#include "tools/viewerText.h"

// Runs an interactive browser for effect tables: the user pages through sets and rows, sees one
// effect at a time and can edit its animation numbers and drawing values frame by frame. The
// global effview holds the working copy: EffectSetAnimRepeat or EffectSetAllAnim copies a row's
// strings into it, then initParm fills the per-frame values from the limits those copies found, so
// that order matters. EffectViewer is the endless main loop. Each pass draws text and effect, lets
// input() change the selection or effview, then copies the current frame's values from effview
// into the shown effect.
EFFVIEW_WORK effview;

// Set numbers form one range: those below EV_FIRST_STAGE_SET index effectInfo directly, the rest
// are rebased to index stageEffectInfo. A number outside both gives nullptr, which effviewRowCount
// turns into zero rows.
const EFFECT_INFO* effviewTable(int set) {
    if (set >= 0 && set < EV_FIRST_STAGE_SET) return effectInfo[set];
    if (set >= EV_FIRST_STAGE_SET && set < EV_SETS) return stageEffectInfo[set - EV_FIRST_STAGE_SET];
    return nullptr;
}

// Counts up to the row flagged EFF_END_ROW, which is not counted itself. The limit of 256 ends the
// walk if no such row comes earlier.
int effviewRowCount(int set) {
    const EFFECT_INFO* t = effviewTable(set);
    int n = 0;
    while (t && n < 256 && !(t[n].flags & EFF_END_ROW)) ++n;
    return n;
}

// The caller's buffer must hold 8 bytes. Character sets use set + 1 as a hex digit and rows count
// from 1, so set 6, row 8 gives "EF709"; the common set keeps digit 0. Row numbers are held to
// 0..99, so row 98 and every later one read 99.
void effviewLabel(int set, int row, char* out) {
    char digit = '0';
    if (set >= 0 && set < EV_COMMON_SET) digit = "0123456789ABCDEF"[set + 1];
    else if (set >= EV_FIRST_STAGE_SET && set < EV_SETS) digit = "0123456789ABCDEFG"[set - EV_COMMON_SET];
    const int n = row + 1 < 0 ? 0 : row + 1 > 99 ? 99 : row + 1;
    std::snprintf(out, 8, "%s%c%02d", set >= EV_FIRST_STAGE_SET ? "BE" : "EF", digit, n);
}

// A row can lie inside the table and still be refused: EF709 (set 6, row 8) counts as having no
// data, so show() creates nothing for it.
bool effviewHasData(int set, int row) {
    if (row < 0 || row >= effviewRowCount(set)) return false;
    char label[8];
    effviewLabel(set, row, label);
    return std::strcmp(label, "EF709") != 0;
}

// Moves within the stage sets or within the others, never across. The second "+ count) % count" is
// needed because % keeps the sign in C++: from set 0 with delta -1 the inner result is -1, which
// becomes count - 1, the last set of the group.
int effviewSetStep(int set, int delta, bool stageMode) {
    const int first = stageMode ? EV_FIRST_STAGE_SET : 0;
    const int count = stageMode ? EV_SETS - EV_FIRST_STAGE_SET : EV_FIRST_STAGE_SET;
    return first + (((set - first + delta) % count) + count) % count;
}

void effviewWrapRow(int* set, int* row, bool stageMode) {
    // A set without rows is passed over; after a whole round the row is 0.
    for (int guard = 0; guard < EV_SETS; ++guard) {
        // Stepping back lands on the last row of the previous set. If that set is empty the row
        // becomes -1 again, so the next pass steps back once more; going forward, row 0 of an
        // empty set fails the upper test in the same way.
        if (*row < 0) {
            *set = effviewSetStep(*set, -1, stageMode);
            *row = effviewRowCount(*set) - 1;
        } else if (*row >= effviewRowCount(*set)) {
            *set = effviewSetStep(*set, 1, stageMode);
            *row = 0;
        } else {
            return;
        }
    }
    *row = 0;
}

// Reduces a wanted slot to one the set really has. Slot 2 exists for set 6 alone, and when both
// files have the same name there is no separate second version, so the answer is 0. Common and
// stage sets always get 0.
int effviewSlot(int set, int slot) {
    if (set < 0 || set >= EV_COMMON_SET || slot < 0 || slot > 2) return 0;
    if (slot == 2 && set != 6) return 0;
    const char* a = effectFile[set][0];
    const char* b = effectFile[set][1];
    if (a && b && std::strcmp(a, b) == 0) return 0;
    return slot;
}

// Steps through a ring made of the numbers from minimum to maximum plus one blank. With limits 0
// and 5, going up from 5 gives blank and then 0; going down from 0 gives blank and then 5.
uint8_t effviewStepFrame(uint8_t b, int dir) {
    const EFFVIEW_WORK& w = effview;
    if (dir < 0) {
        if (b == EV_BLANK) return uint8_t(w.maxAnimationNo);
        if (b > w.minAnimationNo) return uint8_t(b - 1);
        return EV_BLANK;
    }
    if (b == EV_BLANK) return uint8_t(w.minAnimationNo);
    if (b < w.maxAnimationNo) return uint8_t(b + 1);
    return EV_BLANK;
}

// ---- the working strings ---------------------------------------------------------------

namespace {

// The texture limits start at opposite ends so that the first divisor seen can pull both in. A
// string that yields no divisor leaves the minimum at 128, which is then what initParm scales
// from.
void resetLimits() {
    effview.minAnimationNo = effview.maxAnimationNo = 0;
    effview.minTextureSize = 128;
    effview.maxTextureSize = 1;
    effview.startEndAnimNum = EV_NO_END_ANIM;
}

void widen(const EFFECT_INFO* row, uint8_t b) {
    if (b == EV_BLANK) return;
    // The highest number is raised before the coord test, so a number without a coord entry can
    // still be reached when stepping frames.
    if (b > effview.maxAnimationNo) effview.maxAnimationNo = b;
    // A negative count from effectInfoFrames means the row has to be looked up among the stage
    // tables instead. The count guards the coord read below.
    const int frames = effectInfoFrames(row) >= 0 ? effectInfoFrames(row) : stageEffectInfoFrames(row);
    if (!row->coord || b >= frames) return;
    const int size = row->coord[b].divisor;
    if (size < effview.minTextureSize) effview.minTextureSize = size;
    if (size > effview.maxTextureSize) effview.maxTextureSize = size;
}

// Copies src up to its first negative byte, at most room bytes; returns the
// count and the end byte in *end (0x80 when none was met).
int copyMain(const EFFECT_INFO* row, const uint8_t* src, uint8_t* dst, int room, uint8_t* end) {
    int n = 0;
    *end = EV_LOOP;
    // The scan goes on after dst is full, so that the end byte is still found when the string is
    // longer than the room. Bytes that were not copied do not widen the limits.
    for (int i = 0; i < EV_ANIM_LEN; ++i) {
        if (src[i] & 0x80) {
            *end = src[i];
            break;
        }
        if (n < room) {
            dst[n++] = src[i];
            widen(row, src[i]);
        }
    }
    return n;
}

}  // namespace

// Builds looping copies of the main strings and points the effect at them, so later edits to
// effview.anim act on the shown effect. A row without channel 0 returns before anything is
// changed. With e null only the working strings and limits are built.
void EffectSetAnimRepeat(EFF_WORK* e, const EFFECT_INFO* row) {
    if (!row || !row->anim[0]) return;
    resetLimits();
    if (e) e->frame = 0;
    for (int ch = 0; ch < 4; ++ch) {
        uint8_t* dst = effview.anim[ch];
        if (!row->anim[ch]) {
            if (e) e->anim[ch] = nullptr;
            continue;
        }
        // The room keeps the padding and its end byte inside the string.
        uint8_t end = EV_LOOP;
        int n = copyMain(row, row->anim[ch], dst, EV_ANIM_LEN - 1 - EV_ANIM_PAD, &end);
        // An end byte that would delete or hold the effect becomes a pause followed by a loop, so
        // the effect keeps replaying. For example 3 4 5 EV_HOLD turns into 3 4 5, then EV_ANIM_PAD
        // more 5s, then EV_LOOP; with EV_DELETE the padding is blank.
        if (end == EV_DELETE || end == EV_HOLD) {
            const uint8_t fill = end == EV_DELETE ? EV_BLANK : (n > 0 ? dst[n - 1] : EV_BLANK);
            for (int i = 0; i < EV_ANIM_PAD; ++i) dst[n++] = fill;
            dst[n++] = EV_LOOP;
        } else {
            dst[n++] = end;
        }
        // Filling the tail removes what a longer earlier string left behind. At the fullest, n
        // equals EV_ANIM_LEN here and the length is 0.
        std::memset(dst + n, EV_LOOP, size_t(EV_ANIM_LEN - n));
        if (e) {
            e->anim[ch] = dst;
            e->animEnd[ch] = dst;
        }
    }
}

// Joins each channel's main string and end string into one loop. A channel whose two pointers are
// equal is not rebuilt and keeps its present working string, so EffectSetAnimRepeat must have run
// for the same row first, as show() makes sure.
void EffectSetAllAnim(EFF_WORK* e, const EFFECT_INFO* row) {
    if (!row) return;
    if (e) e->frame = 0;
    for (int ch = 0; ch < 4; ++ch) {
        uint8_t* dst = effview.anim[ch];
        if (!row->anim[ch]) {
            if (e) e->anim[ch] = nullptr;
            continue;
        }
        if (row->anim[ch] != row->animEnd[ch]) {
            resetLimits();
            uint8_t end = EV_LOOP;
            constexpr int kRoom = EV_ANIM_LEN - 1 - EV_ANIM_PAD;
            int n = copyMain(row, row->anim[ch], dst, kRoom, &end);
            // Marks where the end string begins, which editText uses to colour the ribbon. With 3
            // main frames and 2 end frames this is 3, the end frames sit at 3 and 4, and the
            // blanks start at 5.
            effview.startEndAnimNum = n;
            if (row->animEnd[ch]) n += copyMain(row, row->animEnd[ch], dst + n, kRoom - n, &end);
            for (int i = 0; i < EV_ANIM_PAD; ++i) dst[n++] = EV_BLANK;
            dst[n++] = EV_LOOP;
            std::memset(dst + n, EV_LOOP, size_t(EV_ANIM_LEN - n));
        }
        if (e) {
            e->anim[ch] = dst;
            e->animEnd[ch] = dst;
        }
    }
}

// Sets every position back to white, opaque, unrotated and centred, dropping earlier edits. The
// scale follows the smallest texture size: 32 gives 4.8, or 2.4 for the four names listed. Call it
// after the strings are built, since that is what finds the size.
void initParm(const EFFECT_INFO* row) {
    float s = float(effview.minTextureSize) * 0.15f;
    if (row && row->name)
        for (const char* half : {"EF501", "EF703", "EF708", "EF909"})
            if (std::strcmp(row->name, half) == 0) s *= 0.5f;
    for (int i = 0; i < EV_ANIM_LEN; ++i) {
        for (uint8_t& c : effview.color[i]) c = 255;
        effview.scale[i][0] = effview.scale[i][1] = s;
        effview.rotate[i] = 0.0f;
        effview.center[i][0] = effview.center[i][1] = 0.0f;
        effview.alpha[i] = 255;
    }
}

// ---- loading ------------------------------------------------------------------------------

namespace {

char effFile[64];
char modelFile[64];

int loadScene(const char* name) {
    if (!name) return -1;
    const std::string path = std::string(".\\BIN\\") + name;
    return NgrReadSceneInfBin(plat::resolvePath(path.c_str()).c_str());
}

// Appends a name to a list separated by spaces. The 63 matches the 64-byte buffers effFile and
// modelFile and leaves room for the terminator; a longer list is cut off.
void note(char* to, const char* name) {
    if (!name) return;
    if (to[0]) std::strncat(to, " ", 63 - std::strlen(to));
    std::strncat(to, name, 63 - std::strlen(to));
}

}  // namespace

// Loads the scenes of one set and rebuilds the two name lists that title() prints. A name is
// listed only if its load gave a non-negative result, so an empty list shows as NONE.
int readEffect(int set) {
    effFile[0] = modelFile[0] = '\0';
    if (set >= 0 && set < EV_COMMON_SET) {
        const char* const* files = effectFile[set];
        // Slots 0 and 1 both start with the first file's scene; a second file then replaces the
        // entry for slot 1 below.
        if (files[0] && (effectSceneID[0] = effectSceneID[1] = loadScene(files[0])) >= 0) note(effFile, files[0]);
        if (files[1]) {
            if (set == 6 && files[2]) effectSceneID[2] = loadScene(files[2]);
            if ((effectSceneID[1] = loadScene(files[1])) >= 0 && std::strcmp(files[0], files[1]) != 0)
                note(effFile, files[1]);
        }
        if (modelData[set][0].scene && loadScene(modelData[set][0].scene) >= 0) note(modelFile, modelData[set][0].scene);
    } else if (set == EV_COMMON_SET) {
        if ((effectSceneID[0] = effectSceneID[1] = loadScene(commonEffectFile)) >= 0) note(effFile, commonEffectFile);
        if (loadScene("emcommon.bin") >= 0) note(modelFile, "emcommon.bin");
    } else if (set >= EV_FIRST_STAGE_SET && set < EV_SETS) {
        const int s = set - EV_FIRST_STAGE_SET;
        if (stageEffectFile[s] && (effectSceneID[0] = effectSceneID[1] = loadScene(stageEffectFile[s])) >= 0)
            note(effFile, stageEffectFile[s]);
        if (stageData[s].modelFile[0] && loadScene(stageData[s].modelFile) >= 0) note(modelFile, stageData[s].modelFile);
    }
    return 0;
}

// ---- the viewer ---------------------------------------------------------------------------

namespace {

constexpr const char* kParmLabel[EV_PARMS] = {" COLOR R:", " COLOR G:", " COLOR B:", " SCALE X:", " SCALE Y:",
                                              "ROTATION:", "CENTER X:", "CENTER Y:", "   ALPHA:"};
// Indexed like kParmLabel and EFF_VIEWER::parm. storeParms and loadParms use the same order
// through fixed numbers, so a change of order must be made in all of them.
constexpr float kParmStep[EV_PARMS] = {1.0f, 1.0f, 1.0f, 0.025f, 0.025f, 1.0f, 1.0f, 1.0f, 1.0f};

// What the viewer keeps between frames. parm is only a copy of the current frame's values in
// effview, and line picks the entry being edited. shown may be null, when the row has no data or
// no effect could be created, so it is tested before use.
struct EFF_VIEWER {
    int set, row;
    int stage, edit, slot, line;
    float parm[EV_PARMS];
    int rows[EV_SETS];
    int counter;
    EFF_REF shown;
    uint8_t marker[3];
    int16_t repeat;
};

void camera() {
    fov = 63.0f;
    initCameraWork();
    const float eye[3] = {0.0f, 0.0f, -1500.0f};
    const float trg[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        cameraPosition[i] = eye[i];
        targetPosition[i] = trg[i];
    }
    const float d[3] = {trg[0] - eye[0], trg[1] - eye[1], trg[2] - eye[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Normalises the view direction; here the distance is 1500 and the result is (0, 0, 1). Eye
    // and target must differ, or this divides by zero.
    for (int i = 0; i < 3; ++i) cameraVector[i] = d[i] / len;
    NgrLookAt(cameraPosition, cameraVector, upperDirection);
}

// Replaces the displayed effect with the one for the current set, row and slot. The slot is
// checked again first because the new set may not have the old one.
void show(EFF_VIEWER& v) {
    if (EFF_WORK* old = v.shown) deleteDrawList(&old->head);
    v.shown = nullptr;
    v.slot = effviewSlot(v.set, v.slot);
    if (!effviewHasData(v.set, v.row)) return;
    const EFFECT_INFO* row = &effviewTable(v.set)[v.row];
    EFF_WORK* e = effectSet(nullptr, row, v.slot, 0);
    if (!e) return;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    // The size comes from effview, which the main loop copies into the effect after input().
    e->scaleX = e->scaleY = 0.0f;
    e->flags &= ~uint32_t(EFF_TOWARD | EFF_AWAY | EFF_TIME_STOP | EFF_TIME_SLOW);
    EffectSetAnimRepeat(e, row);
    effview.animPattern = 0;
    initParm(row);
    v.shown = e;
}

// The reference is dropped before the draw list is initialised, so the show() that follows does
// not try to delete an effect from the old list. Loading comes after NgrResetScene so that the new
// scenes are not part of what is reset.
void changeSet(EFF_VIEWER& v) {
    v.shown = nullptr;
    NgrResetScene();
    initDrawList();
    initAscii();
    camera();
    readEffect(v.set);
    v.counter = 0;
}

void title(const EFF_VIEWER& v) {
    char buf[96];
    if (v.set < EV_COMMON_SET) std::snprintf(buf, sizeof buf, "%s EFFECT", profile[v.set][PROF_NAME]);
    else if (v.set == EV_COMMON_SET) std::snprintf(buf, sizeof buf, "COMMON EFFECT");
    else std::snprintf(buf, sizeof buf, "STAGE %d EFFECT", v.set - EV_COMMON_SET);
    if (v.set != EV_COMMON_SET && v.slot == 2) std::strncat(buf, " (3P)", sizeof buf - std::strlen(buf) - 1);
    else if (v.set != EV_COMMON_SET && v.slot == 1) std::strncat(buf, " (2P)", sizeof buf - std::strlen(buf) - 1);
    viewerColour(255, 255, 255);
    viewerAt(1, 1);
    // One more character every 3 frames, starting over after 180: at counter 30 the value is 10.
    const int shown = (v.counter / 3) % 60;
    pstrOrder(buf, shown);
    if (shown < int(std::strlen(buf))) pstr("\x7f");
    viewerAt(1, 39);
    pstrR(effFile[0] ? effFile : "NONE");
    viewerAt(2, 39);
    pstrR(modelFile[0] ? modelFile : "NONE");
    viewerAt(3, 39);
    pstrR("0 0.0");
    char label[8];
    effviewLabel(v.set, v.row, label);
    // On for 10 frames and off for 10, outside edit mode only. Both forms are four characters wide
    // on each side, so the centred label does not shift.
    const bool blink = !v.edit && (v.counter / 10) % 2 == 0;
    std::snprintf(buf, sizeof buf, "%s%s%s", blink ? "<   " : "    ", label, blink ? "   >" : "    ");
    viewerAt(24, 0);
    pstrC(buf);
}

void editText(const EFF_VIEWER& v, const EFF_WORK* e) {
    char buf[64];
    viewerColour(255, 255, 255);
    viewerAt(4, 1);
    std::snprintf(buf, sizeof buf, "ANIMATION NO:%d", e->frame);
    pstr(buf);
    for (int i = 0; i < EV_PARMS; ++i) {
        // Only the blue part differs: 0 makes the selected line yellow, the others stay white.
        viewerColour(255, i == v.line ? 255 : 255, i == v.line ? 0 : 255);
        viewerAt(6 + i, 1);
        std::snprintf(buf, sizeof buf, "%s%8.3f", kParmLabel[i], double(v.parm[i]));
        pstr(buf);
    }
    // The ribbon of channel 0 centred on the current frame.
    for (int k = -12; k <= 12; ++k) {
        const int i = e->frame + k;
        // Positions outside the string and end bytes leave a gap, so the current frame stays at
        // column 20 even near either end.
        if (i < 0 || i >= EV_ANIM_LEN) continue;
        const uint8_t b = effview.anim[0][i];
        if (b & 0x80) continue;
        if (k == 0) viewerColour(255, 255, 0);
        else if (i >= effview.startEndAnimNum) viewerColour(0, 255, 255);
        else viewerColour(255, 255, 255);
        if (b == EV_BLANK) std::snprintf(buf, sizeof buf, "N");
        else std::snprintf(buf, sizeof buf, "%X", b & 0xF);
        viewerAt(28, 20 + k);
        pstr(buf);
    }
}

void storeParms(const EFF_VIEWER& v, int f) {
    for (int c = 0; c < 3; ++c) {
        const float x = v.parm[c];
        // Clamping comes before the conversion, since a float outside 0..255 cannot be converted
        // to uint8_t reliably. parm itself may reach 256, but loadParms reads the stored 255 back
        // in the same pass of the main loop.
        effview.color[f][c] = uint8_t(x < 0 ? 0 : x > 255 ? 255 : x);
    }
    effview.scale[f][0] = v.parm[3];
    effview.scale[f][1] = v.parm[4];
    effview.rotate[f] = v.parm[5];
    effview.center[f][0] = v.parm[6];
    effview.center[f][1] = v.parm[7];
    effview.alpha[f] = int32_t(v.parm[8] < 0 ? 0 : v.parm[8] > 255 ? 255 : v.parm[8]);
}

void loadParms(EFF_VIEWER& v, int f) {
    for (int c = 0; c < 3; ++c) v.parm[c] = effview.color[f][c];
    v.parm[3] = effview.scale[f][0];
    v.parm[4] = effview.scale[f][1];
    v.parm[5] = effview.rotate[f];
    v.parm[6] = effview.center[f][0];
    v.parm[7] = effview.center[f][1];
    v.parm[8] = float(effview.alpha[f]);
}

void input(EFF_VIEWER& v) {
    const uint32_t trg = p1CtrlTrg;
    // Held directions repeat through rep, for rows and edits, while changing set needs a fresh
    // press from trg.
    const uint16_t rep = repeatCtrl(p1Ctrl, p1CtrlOld, 0, &v.repeat);
    EFF_WORK* e = v.shown;
    const int oldSet = v.set, oldRow = v.row;
    if (!v.edit) {
        // The row may leave the table here; effviewWrapRow near the end of this method turns that
        // into a move to the neighbouring set.
        if (rep & PAD_LEFT) --v.row;
        else if (rep & PAD_RIGHT) ++v.row;
        else if (trg & PAD_UP) v.set = effviewSetStep(v.set, 1, v.stage), v.row = 0;
        else if (trg & PAD_DOWN) v.set = effviewSetStep(v.set, -1, v.stage), v.row = 0;
    } else if (e) {
        const int f = e->frame < EV_ANIM_LEN ? e->frame : 0;
        if (p1Ctrl & PAD_GUARD) {
            if (rep & PAD_LEFT) v.parm[v.line] -= kParmStep[v.line];
            else if (rep & PAD_RIGHT) v.parm[v.line] += kParmStep[v.line];
            else if (rep & PAD_UP) v.line = v.line > 0 ? v.line - 1 : 0;
            else if (rep & PAD_DOWN) v.line = v.line < EV_PARMS - 1 ? v.line + 1 : EV_PARMS - 1;
            // Writing all values even when only the line moved is harmless, because the main loop
            // loaded parm from the current frame at the end of its last pass.
            storeParms(v, f);
        } else if (rep & PAD_LEFT) {
            if (e->frame > 0) --e->frame;
        } else if (rep & PAD_RIGHT) {
            // Channel 0 sets the length: the frame does not advance onto its end byte.
            if (f + 1 < EV_ANIM_LEN && !(effview.anim[0][f + 1] & 0x80)) ++e->frame;
        } else if (rep & (PAD_UP | PAD_DOWN)) {
            for (int ch = 0; ch < 4; ++ch)
                if (e->anim[ch] && !(effview.anim[ch][f] & 0x80))
                    effview.anim[ch][f] = effviewStepFrame(effview.anim[ch][f], (rep & PAD_UP) ? -1 : 1);
        }
        // While the second pad holds guard, the current frame's values are copied to every
        // position.
        if (p2Ctrl & PAD_GUARD)
            for (int i = 0; i < EV_ANIM_LEN; ++i) {
                std::memcpy(effview.color[i], effview.color[f], 4);
                effview.scale[i][0] = effview.scale[f][0];
                effview.scale[i][1] = effview.scale[f][1];
                effview.rotate[i] = effview.rotate[f];
                effview.center[i][0] = effview.center[f][0];
                effview.center[i][1] = effview.center[f][1];
                effview.alpha[i] = effview.alpha[f];
            }
    }
    if (!v.stage && (trg & PAD_WEAK) && e) {
        effview.animPattern ^= 1;
        const EFFECT_INFO* row = &effviewTable(v.set)[v.row];
        if (effview.animPattern) EffectSetAllAnim(e, row);
        else EffectSetAnimRepeat(e, row);
        // The rebuilt strings may have a different smallest texture size, so the scale is worked
        // out afresh; edited values are lost.
        initParm(row);
    }
    if ((trg & PAD_STRONG) && e) {
        v.edit ^= 1;
        timeStop = uint8_t(v.edit);
        e->frame = 0;
    }
    if (trg & (PAD_WOLF_START | PAD_START)) {
        // Slot 2 falls back to 0 outside set 6, so the button cycles 0, 1, 0 there and 0, 1, 2, 0
        // in set 6. A set with one shared file stays at 0.
        v.slot = effviewSlot(v.set, (v.slot + 1) % 3);
        show(v);
    }
    if (trg & 0x4) {  // pad bit 0x4 (a pad script can give it): the stage tables
        v.stage ^= 1;
        v.row = 0;
        v.edit = 0;
        timeStop = 0;
        effview.animPattern = 0;
        // The two groups share no set number, so this always counts as a set change and the scenes
        // are reloaded below.
        v.set = v.stage ? EV_FIRST_STAGE_SET : EV_COMMON_SET;
    }
    if (p2CtrlTrg & PAD_WEAK) NgrSetTexturePointSample(!NgrGetTexturePointSample());
    // Wrapping must come before the comparisons, as it can change the set. changeSet then runs
    // before show, which needs the new set's scenes and a fresh draw list.
    effviewWrapRow(&v.set, &v.row, v.stage);
    if (v.set != oldSet) changeSet(v);
    if (v.set != oldSet || v.row != oldRow) show(v);
}

}  // namespace

void EffectViewer(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    static EFF_VIEWER v;
    // The static object would otherwise keep the state of an earlier run.
    v = EFF_VIEWER{};
    v.set = EV_COMMON_SET;
    NgrClearColor(0, 0, 127, 255);
    timeStop = 0;
    camera();
    initDrawList();
    readEffect(v.set);
    for (int s = 0; s < EV_SETS; ++s) v.rows[s] = effviewRowCount(s);
    show(v);
    TSNextProcess(1);
    for (;;) {
        nowListNo = int8_t(nowListNo ^ 1);
        ++v.counter;
        title(v);
        EFF_WORK* e = v.shown;
        viewerColour(255, 255, 255);
        viewerAt(26, 1);
        pstr(!e ? "NO EFFECT DATA" : effview.animPattern ? "ALL ANIMATION" : "NORMAL ANIMATION");
        if (v.edit && e) editText(v, e);
        // The three bytes wrap modulo 256 at different speeds, so the point drawn below keeps
        // changing colour.
        v.marker[0] = uint8_t(v.marker[0] - 2);
        v.marker[1] = uint8_t(v.marker[1] + 4);
        v.marker[2] = uint8_t(v.marker[2] - 8);
        static constexpr float kPoint[3] = {0.0f, 0.0f, -1.0f};
        const uint8_t c[4] = {v.marker[0], v.marker[1], v.marker[2], 255};
        NgrLoadIdentity();
        NgruDraw3DPoint(kPoint, c, nullptr);
        drawNonAlpha();
        drawAlpha();
        input(v);
        // Read again because input() may have replaced or removed the effect that e pointed to.
        if ((e = v.shown) != nullptr) {
            const int f = e->frame < EV_ANIM_LEN ? e->frame : 0;
            loadParms(v, f);
            e->slot = v.slot;
            for (auto& corner : e->color) {
                corner[0] = effview.color[f][0];
                corner[1] = effview.color[f][1];
                corner[2] = effview.color[f][2];
            }
            // With a stored scale of 4.8 this gives 4.8 * 32 * 0.2 = 30.72.
            e->scaleX = effview.scale[f][0] * 32.0f * 0.2f;
            e->scaleY = effview.scale[f][1] * 32.0f * 0.2f;
            e->rot = effview.rotate[f];
            e->offsetX = effview.center[f][0];
            e->offsetY = effview.center[f][1];
            e->alpha = int16_t(effview.alpha[f]);
        }
        TSNextProcess(1);
    }
}
