// The model viewer.
#include "tools/modelv.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "effect/Draw.h"
#include "game/profile.h"
#include "player/anim/Accmain.h"
#include "player/anim/facectrl.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"
#include "tools/viewerText.h"

namespace {

// The chains by fighter group: weak attack first, then the combo motions.
struct Chain {
    // How many entries of m are in use; the rest are zero.
    int n;
    int m[4];
};
// Indexed by chainGroup, then by combo row counted from MV_COMBO_FIRST: fighter 4 with action 73
// takes kChains[1][1], motions 26, 36, 37.
constexpr Chain kChains[3][3] = {
    // fighters 2, 3, 5, 6, 10
    {{4, {26, 30, 31, 32}}, {3, {26, 33, 34}}, {3, {26, 30, 36}}},
    // fighters 4, 8
    {{2, {26, 30}}, {3, {26, 36, 37}}, {3, {26, 36, 37}}},
    // fighters 0, 1, 7, 9, 11, 12
    {{3, {26, 30, 31}}, {2, {26, 33}}, {3, {26, 30, 36}}},
};

int chainGroup(int fighter) {
    switch (fighter) {
        case 2: case 3: case 5: case 6: case 10: return 0;
        case 4: case 8: return 1;
        default: return 2;
    }
}

}  // namespace

// Returns 0 for an action that is not a combo row and leaves motions untouched; modelvBuildKeys
// tells the two cases apart by that 0.
int modelvComboChain(int fighter, int action, int motions[4]) {
    if (action < MV_COMBO_FIRST || action >= MV_ACTIONS) return 0;
    const Chain& c = kChains[chainGroup(fighter)][action - MV_COMBO_FIRST];
    for (int i = 0; i < c.n; ++i) motions[i] = c.m[i];
    return c.n;
}

// An ordinary action is handled as a chain of one motion, so both cases share the copying loop.
int modelvBuildKeys(MOT_ANIM* out, const MOT_TBL& table, int fighter, int action) {
    int chain[4] = {0, 0, 0, 0};
    int links = modelvComboChain(fighter, action, chain);
    const bool combo = links > 0;
    if (!combo) {
        links = 1;
        // An action outside the list falls back to motion 0.
        chain[0] = action >= 0 && action < MV_ACTIONS ? actionName[action].number : 0;
    }
    int n = 0;
    // No increment here: link moves on only at a branch point. Every pass adds at least one row,
    // so the loop ends at the latest when out is full.
    for (int link = 0; link < links && n < MV_KEY_ROWS;) {
        const int motion = chain[link];
        const MOT_ANIM* src = motion >= 0 && motion < ACTION_NUM ? table[size_t(motion)] : nullptr;
        if (!src) break;
        bool next = false;
        for (const MOT_ANIM* k = src; n < MV_KEY_ROWS; ++k) {
            // An end row also cuts a combo short if its motion had no branch row before it; the
            // later motions are then left out.
            if (!k->pose) {  // the end row ends the list
                out[n++] = *k;
                return n;
            }
            // Outside combos the branch flag is copied through like any other.
            if (combo && (k->flags & MTK_BRANCH)) {
                // The branch point: one frame on the pose before, then the next motion
                // of the chain (the last motion starts again).
                out[n] = MOT_ANIM{n > 0 ? out[n - 1].pose : k->pose, 1, int16_t(k->flags & ~MTK_BRANCH)};
                ++n;
                next = true;
                break;
            }
            out[n++] = *k;
        }
        if (next && link + 1 < links) ++link;
        // The last motion's branch point: copying goes on from its first row.
    }
    if (n == 0) return 0;
    // Reached when the rows ran out or a later motion of the chain was missing. After 6 copied
    // rows and a missing motion, the end row becomes row 6 and n is 7; a full list gives up its
    // last key instead.
    if (n >= MV_KEY_ROWS || out[n - 1].pose) {
        // Full without its end row: the last row ends the motion.
        if (n >= MV_KEY_ROWS) n = MV_KEY_ROWS;
        else ++n;
        out[n - 1] = MOT_ANIM{nullptr, 0, 0};
    }
    return n;
}

// The end row has no pose and is left alone, since its fields do not describe a key. The upper
// limit is the largest value an int16_t holds.
void modelvEditFrames(MOT_ANIM* key, int delta) {
    if (!key || !key->pose) return;
    const int v = key->frames + delta;
    key->frames = int16_t(v < 1 ? 1 : v > 0x7FFF ? 0x7FFF : v);
}

int modelvKeyCount(const MOT_ANIM* keys) {
    int n = 0;
    while (n < MV_KEY_ROWS && keys[n].pose) ++n;
    return n;
}

// ---- the viewer --------------------------------------------------------------------

namespace {

constexpr float kEye[3] = {0.0f, 0.0f, -1000.8f};
constexpr float kUp[3] = {0.0f, 1.0f, 0.0f};
constexpr float kLight[3] = {0.5f, 0.3f, 1.0f};
constexpr uint8_t kWhiteLight[3] = {255, 255, 255};

// The whole state of the viewer, passed by reference to each step of the frame.
struct MODEL_VIEWER {
    int phase;  // 0 choosing, 1 viewing
    int line;   // choosing cursor
    int fighter, costume;
    // action is the row shown, loaded the row list was built from; they differ after a jump of ten
    // until the next load.
    int action, loaded;
    int play;   // 1 play, 0 pattern
    // The selected row, and the rows in list with the end row counted. keys at 0 stops all motion
    // in view.
    int key, keys;
    // Frames still to step in pattern mode, pose resets still to do, and frames counted since the
    // motion ended.
    int steps, refresh, rest;
    int ambient;
    int edit;
    // The shape each hand tries next, not the one it shows.
    int hand[2];
    int handTimer;
    int face, faceTimer;
    int16_t repeat;
    float eye[3];
    MOT_ANIM list[MV_KEY_ROWS];
};

void scene(const MODEL_VIEWER& v) {
    NgrPerspective(33.4f, 1.333333f, 1.0f);
    // view moves only z, by 10 at a time from -1000.8, so it passes from about -0.8 to about 9.2
    // and the length divided by does not become 0.
    const float len = std::sqrt(v.eye[0] * v.eye[0] + v.eye[1] * v.eye[1] + v.eye[2] * v.eye[2]);
    const float dop[3] = {-v.eye[0] / len, -v.eye[1] / len, -v.eye[2] / len};
    NgrLookAt(v.eye, dop, kUp);
    setLightData(kWhiteLight, kLight, 255, uint8_t(v.ambient));
}

// Rebuilds the list from the fighter's table and starts it at its first row, so edited frame
// counts are lost. When no rows come back, the motion engine keeps what it had.
void load(MODEL_VIEWER& v) {
    v.keys = modelvBuildKeys(v.list, *motTblP[v.fighter], v.fighter, v.action);
    v.loaded = v.action;
    if (v.keys > 0) MTSetAnim(&mt1data, v.list);
    v.key = 0;
    v.rest = 0;
}

void choose(MODEL_VIEWER& v) {
    const uint32_t trg = p1CtrlTrg;
    // Two lines only, so up and down both just switch to the other.
    if (trg & (PAD_UP | PAD_DOWN)) v.line ^= 1;
    const int d = (trg & PAD_RIGHT) ? 1 : (trg & PAD_LEFT) ? -1 : 0;
    if (v.line == 0) v.fighter = modelvStep(v.fighter, d, FIGHTER_NUM);
    else v.costume = modelvStep(v.costume, d, 4);
    if (trg & PAD_GUARD) {
        // The model must be set up before load hands it a motion, and pl1data filled in before the
        // accessory process gets its address. No step sets phase back to 0, so this runs once per
        // start of the viewer.
        MTInit(&mt1data, v.fighter, v.costume);
        pl1data.side = 0;
        pl1data.fighter = uint16_t(v.fighter);
        pl1data.status = 0;
        pl1data.motion = &mt1data;
        pl1data.costume = uint8_t(v.costume);
        v.action = 0;
        load(v);
        v.play = 1;
        v.phase = 1;
        TSCreateProcess(PROC_ACCESSORY, 4096, 0, &pl1data);
    }
}

// Handles one input a frame, then advances the motion. With edit on, the first pad's lever works
// on the action or key list; with edit off, it moves the model.
void view(MODEL_VIEWER& v) {
    if (!v.edit) {
        if (p1Ctrl & PAD_UP) mt1data.rootPos[1] += 2.0f;
        if (p1Ctrl & PAD_DOWN) mt1data.rootPos[1] -= 2.0f;
        if (p1Ctrl & PAD_LEFT) mt1data.rootPos[0] += 2.0f;
        if (p1Ctrl & PAD_RIGHT) mt1data.rootPos[0] -= 2.0f;
    }
    const uint16_t rep = repeatCtrl(p1Ctrl, p1CtrlOld, 0, &v.repeat);
    // The index of the last key, or -1 when the list has none.
    const int keyMax = modelvKeyCount(v.list) - 1;
    // A lever repeat comes first in this chain, so the buttons below are not looked at in the same
    // frame.
    if (rep & PAD_LEVER) {
        if (v.edit) {
            if (!v.play) {
                if (rep & PAD_UP) {
                    if (v.key > 0) --v.key;
                    // Asks for the newly selected key's pose to be set further down, in this same
                    // frame.
                    v.refresh = 1;
                } else if (rep & PAD_DOWN) {
                    if (v.key < keyMax) ++v.key;
                    v.refresh = 1;
                } else if (rep & PAD_LEFT) {
                    // Changes the working list only. Left lengthens the key and right shortens it.
                    modelvEditFrames(&v.list[v.key], 1);
                } else if (rep & PAD_RIGHT) {
                    modelvEditFrames(&v.list[v.key], -1);
                }
            } else if (rep & PAD_UP) {
                // Jumps of ten change only the row shown: 70 + 10 wraps to 5 of 75. A step by one
                // or the guard button then loads it.
                v.action = modelvStep(v.action, 10, MV_ACTIONS);
            } else if (rep & PAD_DOWN) {
                v.action = modelvStep(v.action, -10, MV_ACTIONS);
            } else {
                v.action = modelvStep(v.action, (rep & PAD_LEFT) ? 1 : -1, MV_ACTIONS);
                load(v);
            }
        }
    } else if (p1CtrlTrg & PAD_GUARD) {
        load(v);
    } else if (p1CtrlTrg & PAD_WEAK) {
        v.ambient = v.ambient == 127 ? 255 : 127;
    } else if (p1CtrlTrg & PAD_STRONG) {
        v.edit ^= 1;
    } else if (p2CtrlTrg & PAD_GUARD) {
        v.play = 0;
        v.steps = 1;
    } else if (p2CtrlTrg & PAD_WEAK) {
        v.play = 1;
    } else if (p2CtrlTrg & PAD_STRONG) {
        // Starts again from the first row with the edited frame counts kept, unlike load.
        if (v.keys > 0) {
            MTSetAnim(&mt1data, v.list);
            MTSetAngle(&mt1data, v.list);
        }
    } else if (p2Ctrl & PAD_LEVER) {
        if (p2Ctrl & PAD_UP) mt1data.rootRot[0] += 1.0f;
        if (p2Ctrl & PAD_DOWN) mt1data.rootRot[0] -= 1.0f;
        if (p2Ctrl & PAD_RIGHT) mt1data.rootRot[1] += 1.0f;
        if (p2Ctrl & PAD_LEFT) mt1data.rootRot[1] -= 1.0f;
    } else if (p1Ctrl & (PAD_WOLF_START | PAD_START)) {
        v.eye[2] += 10.0f;
    } else if (p2Ctrl & (PAD_WOLF_START | PAD_START)) {
        v.eye[2] -= 10.0f;
    }

    // The motion.
    if (v.keys <= 0) return;
    bool advanced = false;
    int result = 1;
    if (!v.play) {
        // Done before the step, so that a step asked for in the same frame starts from the
        // selected key.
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
    // Without this test, a pattern-mode frame that does not step would move key on as well.
    if (advanced) {
        if (result == 0) {
            // A result of 0 is taken as the motion's end: the model is held there for 300 frames,
            // and the 301st restarts the list.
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

// Cycles through hand shapes and faces on two separate countdowns. The test is below zero, so a
// timer of 30 gives a change every 31 calls and 100 one every 101.
void handsAndFaces(MODEL_VIEWER& v) {
    if (--v.handTimer < 0) {
        for (int h = 0; h < 2; ++h) {
            // A return of 0 is taken as the end of the shapes: the hand goes back to shape 0 and
            // will try 1 next.
            if (changeHandPartCore(&pl1data, h, v.hand[h]) == 0) {
                changeHandPartCore(&pl1data, h, 0);
                v.hand[h] = 1;
            } else {
                ++v.hand[h];
            }
        }
        v.handTimer = 30;
    }
    if (--v.faceTimer < 0) {
        // Checked before use, so the face passed on stays below faceNum whenever the model has
        // faces.
        if (v.face >= mt1data.faceNum) v.face = 0;
        changeFaceTex(&mt1data, v.face);
        ++v.face;
        v.faceTimer = 100;
    }
}

void draw(MODEL_VIEWER& v) {
    scene(v);
    MTCalc(&mt1data);
    // Two passes over the parts: those MTCheck rates 1 first, then those it rates 4 with blending
    // on. Other parts are not drawn.
    for (int r = 0; r < mt1data.objectNum; ++r)
        if (MTCheck(&mt1data, r) == 1) MTPut(&mt1data.node[r].head);
    NgrAlphaBlendingMode(1);
    for (int r = 0; r < mt1data.objectNum; ++r)
        if (MTCheck(&mt1data, r) == 4) MTPut(&mt1data.node[r].head);
    // Blending and texture are put back before text runs in the same frame.
    NgrAlphaBlendingMode(0);
    NgrTextureID(0);
}

void text(MODEL_VIEWER& v) {
    char buf[64];
    // The line under the cursor loses its red while choosing; once viewing, neither does.
    viewerColour(v.phase == 0 && v.line == 0 ? 0 : 255, 255, 255);
    std::snprintf(buf, sizeof buf, "PLAYER      %s", profile[v.fighter][PROF_NAME]);
    viewerPrint(1, 0, buf);
    viewerColour(v.phase == 0 && v.line == 1 ? 0 : 255, 255, 255);
    std::snprintf(buf, sizeof buf, "PLAYER COL  %d", v.costume);
    viewerPrint(2, 0, buf);
    if (v.phase == 0 || !v.edit) return;
    // The name keeps its red only while the list belongs to the action shown and is not a combo.
    const bool own = v.loaded == v.action && v.action < MV_COMBO_FIRST;
    viewerColour(own ? 255 : 0, 255, 255);
    viewerPrint(3, 0, actionName[v.action].name);
    if (!v.play) {
        viewerColour(255, 255, 255);
        viewerPrint(3, 13, "EDIT!");
        const int count = modelvKeyCount(v.list);
        // A window of 30 rows that scrolls to keep the selected key in sight: key 35 starts it at
        // row 6 and stands last.
        const int first = v.key > 29 ? v.key - 29 : 0;
        for (int i = 0; i < 30 && first + i < count; ++i) {
            const int k = first + i;
            viewerColour(255, k == v.key ? 0 : 255, k == v.key ? 0 : 255);
            std::snprintf(buf, sizeof buf, "%2d", k);
            viewerPrint(1 + i, 30, buf);
            std::snprintf(buf, sizeof buf, "%3d", v.list[k].frames);
            viewerPrint(1 + i, 33, buf);
        }
    } else if (mt1data.nowKey) {
        // During play, key follows the engine's pointer into list, so pattern mode starts at the
        // key last shown. A pointer outside the list is ignored.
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
    std::snprintf(buf, sizeof buf, "R HAND %d", v.hand[0]);
    viewerPrint(8, 0, buf);
    std::snprintf(buf, sizeof buf, "L HAND %d", v.hand[1]);
    viewerPrint(9, 0, buf);
    std::snprintf(buf, sizeof buf, "COUNT  %d", v.handTimer);
    viewerPrint(10, 0, buf);
    std::snprintf(buf, sizeof buf, "FACE   %d", v.face);
    viewerPrint(12, 0, buf);
    std::snprintf(buf, sizeof buf, "COUNT  %d", v.faceTimer);
    viewerPrint(13, 0, buf);
}

}  // namespace

void modelv(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    std::fputs("MODELVIEWER\n", stdout);
    gameFlag = 0;
    viewNumber = 5;
    // Static, so list stays in place while mt1data holds pointers into it; the assignment below
    // clears what an earlier run left.
    static MODEL_VIEWER v;
    v = MODEL_VIEWER{};
    v.ambient = 127;
    v.edit = 1;
    v.hand[0] = v.hand[1] = 1;
    v.handTimer = 100;
    v.face = 1;
    v.faceTimer = 100;
    std::memcpy(v.eye, kEye, sizeof v.eye);
    viewerColour(255, 255, 255);
    NgrLoadIdentity();
    scene(v);
    for (int k = 0; k < 3; ++k) mt1data.rootPos[k] = mt1data.rootRot[k] = 0.0f;
    TSNextProcess(1);
    for (;;) {
        if (v.phase == 0) {
            choose(v);
        } else {
            // Input and motion come first, then hands and faces, so draw shows this frame's state
            // and text is printed after the model.
            view(v);
            handsAndFaces(v);
            draw(v);
        }
        text(v);
        // Gives up control once per pass; without it this endless loop would hold the processor.
        TSNextProcess(1);
    }
}
