// The effect-model viewer.
#include "tools/Emodelv.h"

#include <cmath>
#include <cstdio>

#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Draw.h"
#include "effect/Emctrl.h"
#include "player/anim/facectrl.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "tools/viewerText.h"

namespace {

constexpr float kEmodelEye[3] = {0.0f, 0.0f, -1000.8f};
constexpr float kEmodelUp[3] = {0.0f, 1.0f, 0.0f};
constexpr float kEmodelLight[3] = {1.0f, 1.0f, 1.0f};
constexpr uint8_t kEmodelWhite[3] = {255, 255, 255};
constexpr int kLogoEnvTexture = 2004;

// The viewer's whole state, carried from frame to frame. item is null whenever nothing could be
// placed or the model has been released, so every use of it is tested first. z lives here and not
// only in the item, so a model placed later takes over the distance already set with the pad.
struct EMODEL_VIEWER {
    int phase;  // 0 choosing, 1 viewing
    int set, colour, model;
    int lightFlag, alphaFlag;
    EM_ITEM* item;
    float z;
    int texTimer, texFrame;
    int16_t rep;
};

// Sets 0 to 12 all share em1data, so loading one fighter replaces another. Only the common set and
// the logo have scene data of their own.
EM_DATA& setData(int set) { return set == EMV_LOGO_SET ? emCommon2 : set == EMV_COMMON_SET ? emCommon : em1data; }

void line(int row, const char* text) {
    viewerColour(255, 255, 255);
    viewerPrint(row, 0, text);
}

// Needs the set's scene loaded first, since the item is made from that scene. The model index is
// turned into a part number through emNameTbl. When no item can be had, v.item stays null, and
// view and draw then pass over it.
void place(EMODEL_VIEWER& v) {
    EM_DATA& em = setData(v.set);
    const int part = emNameTbl[v.set][v.model];
    const bool logo = v.set == EMV_LOGO_SET;
    v.item = EMBasicSet(&em, part, logo ? 0x8006u : 6u);
    // Each new model starts on the blended side, whatever the last one was switched to, because
    // draw picks the translucent class while this is 0.
    v.alphaFlag = 0;
    if (!v.item) return;
    for (int i = 0; i < 3; ++i) v.item->trans[i] = v.item->rot[i] = 0.0f;
    // The logo's pieces face +z, toward the opening fights' logo shots: turned to
    // face this camera.
    if (logo) v.item->rot[1] = 180.0f;
    v.item->trans[2] = v.z;
    const float s = logo ? 0.15f : 1.0f;
    for (float& k : v.item->scale) k = s;
    v.item->alpha = 127;
    if (logo) {
        // The environment copy is found by position in the list: model index 1 takes entry 5,
        // which is part 6, the mirror of part 2. The part number is joined to the scene's id by
        // OR.
        EMSetEnvItemID(v.item, em.sceneId | emNameTbl[v.set][v.model + EMV_LOGO_ENV_OFFSET]);
        v.item->envTexture = em.sceneId | kLogoEnvTexture;
        v.item->envAlpha = 127;
        for (float& k : v.item->envScale) k = 1.0f;
    }
}

// Clearing the pointer keeps a freed item from being used again, and makes a second call harmless.
void release(EMODEL_VIEWER& v) {
    if (v.item) EMFree(v.item);
    v.item = nullptr;
}

// false when the set has no models.
bool choose(EMODEL_VIEWER& v) {
    // Adding EMV_SETS - 1 before the remainder steps back without going negative: from set 0, (0 +
    // 14) % 15 gives 14.
    if (p1CtrlTrg & PAD_LEFT) v.set = (v.set + EMV_SETS - 1) % EMV_SETS;
    else if (p1CtrlTrg & PAD_RIGHT) v.set = (v.set + 1) % EMV_SETS;
    // Adding 3 modulo 4 is one step down, so colour 0 goes to 3.
    if (p2CtrlTrg & PAD_GUARD) v.colour = (v.colour + 3) % 4;
    else if (p2CtrlTrg & PAD_LEFT) v.colour = (v.colour + 1) % 4;
    // The count is tested before anything is loaded. A set with an empty list, such as 2 or 12,
    // returns false, and that ends the process. Otherwise the scene is loaded first, because place
    // builds its item from it.
    if (p1CtrlTrg & PAD_GUARD) {
        if (emodelvModelCount(v.set) <= 0) return false;
        if (v.set == EMV_COMMON_SET) EMInitCommon();
        else if (v.set == EMV_LOGO_SET) EMInitLogo();
        else EMInit(&em1data, v.set, v.colour);
        v.model = 0;
        place(v);
        v.phase = 1;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "PLAYER      %s", emvSetName[v.set]);
    line(1, buf);
    std::snprintf(buf, sizeof buf, "COLOR       %d", v.colour);
    line(2, buf);
    return true;
}

// One long else-if chain, so a frame does one thing: change model, go back, switch light, switch
// blending, or else turn and move. Player 2's pad is therefore ignored on a frame where player 1's
// input takes a branch.
void view(EMODEL_VIEWER& v) {
    const uint16_t rep = repeatCtrl(p1Ctrl, p1CtrlOld, 0, &v.rep);
    const bool logo = v.set == EMV_LOGO_SET;
    // Taken before the model may be released. The branches that release it never touch this copy,
    // which would then point at a freed item.
    EM_ITEM* it = v.item;
    if (rep & (PAD_LEFT | PAD_RIGHT)) {
        const int to = (rep & PAD_LEFT) ? v.model - 1 : v.model + 1;
        // The list does not wrap. A step past either end is dropped and the present model stays as
        // it is.
        if (to >= 0 && to < emodelvModelCount(v.set)) {
            release(v);
            v.model = to;
            place(v);
        }
    } else if (p1CtrlTrg & PAD_STRONG) {
        release(v);
        v.phase = 0;
        return;
    } else if (p1CtrlTrg & PAD_WEAK) {
        v.lightFlag ^= 1;
        if (it) {
            if (v.lightFlag) EMLinkPart(it, EM_NO_SHADING);
            else EMUnlinkPart(it, EM_NO_SHADING);
        }
    } else if (p1CtrlTrg & PAD_GUARD) {
        v.alphaFlag ^= 1;
        if (it) {
            const uint32_t on = logo ? 0x4001u : EM_OPAQUE, off = logo ? 0x8004u : EM_TRANSLUCENT;
            // Takes out the bits of one drawing class and puts in the other's, leaving the rest.
            // For a logo piece 0x8006 becomes 0x4003, and the next press brings back 0x8006. draw
            // has to ask for the class set here.
            it->flags = (it->flags & ~(v.alphaFlag ? off : on)) | (v.alphaFlag ? on : off);
        }
    } else if (it) {
        if (p2Ctrl & PAD_UP) it->rot[0] += 1.0f;
        if (p2Ctrl & PAD_DOWN) it->rot[0] -= 1.0f;
        if (p2Ctrl & PAD_RIGHT) it->rot[1] += 1.0f;
        if (p2Ctrl & PAD_LEFT) it->rot[1] -= 1.0f;
        // The eye is on the negative z side looking toward +z, so guard pushes the model away and
        // weak brings it nearer.
        if (p2Ctrl & PAD_GUARD) v.z += 10.0f;
        if (p2Ctrl & PAD_WEAK) v.z -= 10.0f;
        it->trans[2] = v.z;
    }
}

void draw(EMODEL_VIEWER& v) {
    const float len = std::sqrt(kEmodelEye[0] * kEmodelEye[0] + kEmodelEye[1] * kEmodelEye[1] + kEmodelEye[2] * kEmodelEye[2]);
    // The unit vector from the eye to the origin, here (0, 0, 1).
    const float dop[3] = {-kEmodelEye[0] / len, -kEmodelEye[1] / len, -kEmodelEye[2] / len};
    NgrLookAt(kEmodelEye, dop, kEmodelUp);
    setLightData(kEmodelWhite, kEmodelLight, 255, 127);
    const int part = emNameTbl[v.set][v.model];
    // Only the first nine parts of set 0 have a moving texture. The timer starts at 10 and is
    // reloaded with 1, so the first change comes on the eleventh such draw and later ones on every
    // second. Other models leave the timer alone, as the count down is tested last.
    if (v.set == 0 && part >= 1 && part <= 9 && --v.texTimer < 0) {
        // The next frame is tried first. A result of 0 sends the count back to frame 0, and the
        // call below then sets whichever frame was settled on.
        if (changeAnimTex(&em1data, 0, v.texFrame + 1) == 0) v.texFrame = 0;
        else ++v.texFrame;
        changeAnimTex(&em1data, 0, v.texFrame);
        v.texTimer = 1;
    }
    EM_ITEM* it = v.item;
    if (!it) return;
    EMCalcFinClear();
    NgrLoadIdentity();
    const bool logo = v.set == EMV_LOGO_SET;
    const bool selfEnv = (v.set == 11 && part == 4) || (v.set == 1 && part == 9);
    if (selfEnv) {
        // Mapped on itself: the part's own copy as the environment layer.
        it->envPart = it->part;
        it->envTexture = setData(v.set).sceneId | (v.set == 11 ? 2005 : 2002);
        // Written again on every frame, because view's toggle sets the plain classes while this
        // part has to be put with the environment ones.
        if (v.alphaFlag) it->flags = (it->flags & ~0x8005u) | EM_ENV_OPAQUE;
        else it->flags = (it->flags & ~0x4005u) | EM_ENV_TRANSLUCENT;
        NgrAlphaBlendingMode(1);
        EMCalcPut(it, v.alphaFlag ? EM_ENV_OPAQUE : EM_ENV_TRANSLUCENT);
    } else {
        NgrAlphaBlendingMode(v.alphaFlag ? 0 : 1);
        EMCalcPut(it, v.alphaFlag ? (logo ? 0x4001u : EM_OPAQUE) : (logo ? 0x8004u : EM_TRANSLUCENT));
    }
    NgrAlphaBlendingMode(0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "PLAYER      %s", emvSetName[v.set]);
    line(1, buf);
    std::snprintf(buf, sizeof buf, "MODEL       %s", emodelvModelName(v.set, v.model));
    line(2, buf);
}

}  // namespace

void emodelv(void*) {
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    std::fputs("EMODELVIEWER\n", stdout);
    std::fflush(stdout);
    NgrPerspective(33.4f, 1.333333f, 1.0f);
    setLightData(kEmodelWhite, kEmodelLight, 255, 127);
    static EMODEL_VIEWER v;
    // The static outlives a run of the process, so it is cleared here for the viewer to start
    // again at the choosing phase.
    v = EMODEL_VIEWER{};
    v.texTimer = 10;
    TSNextProcess(1);
    for (;;) {
        if (v.phase == 0) {
            if (!choose(v)) return;
        } else {
            view(v);
            // view may have released the model and gone back to choosing, so the phase is tested
            // again before drawing.
            if (v.phase == 1) draw(v);
        }
        TSNextProcess(1);
    }
}
