// View 33: the camera of the second opening fight, Ravo against Solen. One
// routine films the whole fight from the camera process, cutting at the times
// of its table: fly-overs of the stage, the fighters' entrance, close-ups that
// cut to a narrow fixed view three times, a turn and an eighth round the pair,
// Ravo's defeat, five flights on one spline round Solen's ice, a shot on each
// fighter's special move, the push through the arena and the falling logo with
// the white fade-out.
#include "game/thdemoCamera1.h"

#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "game/demo.h"
#include "game/thdemoCamera.h"
#include "player/anim/Accmain.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "stage/cameraWork.h"
#include "state/world.h"

namespace thdemoCamera1 {

const DEMO_SPLINE cameraPosSolenLost = {
    21,
    {{-500, 200, 0},     {1100, -500, -400}, {1100, -500, -600}, {1300, 1100, -400}, {1300, 1300, 200},
     {800, 1100, 400},   {-200, -400, 600},  {-200, 0, 600},     {-100, 2248, 900},  {-100, 2448, 1200},
     {200, 2648, 1000},  {300, 2448, 800},   {200, 2048, -1200}, {0, 2048, -1000},   {0, 2048, -800},
     {1800, 1600, -500}, {1950, 1600, -400}, {2000, 1600, -400}, {2000, 1600, -400}, {2000, 1600, -400},
     {-500, 200, 0}},
};
const DEMO_SPLINE centerPosSolenLost = {
    21,
    {{-600, 300, 0},    {-600, 300, 400},  {-600, 300, 400},  {-500, 300, -300}, {-400, 200, -300},
     {200, -500, 0},    {360, -500, 0},    {700, 2024, 0},    {700, 2024, 0},    {840, 2024, 0},
     {-1000, 2120, 0},  {-1200, 2180, 0},  {-1200, 2180, 0},  {840, 2024, 0},    {840, 2024, 0},
     {330, 2100, 400},  {330, 2100, 400},  {330, 2100, 400},  {330, 2100, 400},  {330, 2100, 400},
     {-600, 300, 0}},
};

const uint8_t cameraInterruptTable[88] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 10
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 20
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 30
    0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  // 40
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0,  // 50
    0, 0, 0, 1, 1, 1, 1, 1, 1, 1,  // 60
    1, 1, 1, 0, 0, 0, 0, 0, 0, 0,  // 70
    0, 0, 0, 0, 0, 0, 0, 0,        // 80
};

int cameraInterrupt(int k) {
    constexpr int n = int(sizeof cameraInterruptTable);
    return k >= 0 && k < n ? cameraInterruptTable[k] : 0;
}

namespace {

using V3 = float[3];

// The fixed points C0..C39 (C0, C10 and C11 are not used by the shots).
constexpr V3 cameraTarget[40] = {
    {0, 2048, -2500},      {0, 2048, 0},          {100, 1792, -6144},     {-256, 1792, 0},
    {100, 1792, -800},     {-256, 2656, 1900},    {0, 2816, 1280},        {-960, 3072, -1000},
    {-1280, 3072, -200},   {-1280, 3072, -1000},  {0, 0, -4000},          {0, 0, 0},
    {-3000, 15000, 16000}, {-12000, 25000, 32000}, {600, 10200, -3800},   {-14400, 19600, 32000},
    {13000, -5000, -9000}, {-3000, -3000, 0},     {3000, -5000, -12000},  {-3000, 1000, 0},
    {2400, -8370, 6370},   {-80, -6230, 10600},   {3200, -9000, 4000},    {0, -1500, 13000},
    {3000, -3000, -7000},  {0, 0, 0},             {2000, -4000, -7000},   {-1000, 0, 0},
    {-4250, -2600, -4000}, {-2400, -1600, 0},     {-2700, -3500, -3000},  {-3000, -2000, 0},
    {0, 0, -3000},         {0, 0, 0},             {0, 0, -700},           {0, 0, 0},
    {0, 0, -1400},         {0, 0, 0},             {0, 0, 4000},           {0, 0, 0},
};

// Close-ups, in the frame of the fighter's part 0 (moving shot: eye 0 to 2,
// look-at 1 to 3) and of part 1 (the narrow fixed view: eye 4, look-at 5).
constexpr V3 cameraMatrixOffsetRavo[6] = {{4, -4, -16}, {0, -4, 0},     {20, -3, -12},
                                          {0, -3, 0},   {7, -3.5, -3.5}, {0, 0.5, 0}};
constexpr V3 cameraMatrixOffsetSolen[6] = {{9, -2, -9}, {0, -4, 0},   {15, 0, 14},
                                           {0, -3.5, 0}, {7, 2.6, 7}, {0.5, 0, 0}};
// Ravo's defeat, on his part 0: eye 0 to 2, look-at 1 to 3.
constexpr V3 cameraMatrixOffsetRavoLost[4] = {{4, -3, -6}, {0, -4, 0}, {9, -3, -18}, {0, -2, 0}};
// The special-move shots: eye offsets from the fighter's position, one per cut
// (the last eased into).
constexpr V3 cameraMatrixOffsetPhoenix[4] = {
    {600, 100, -600}, {1000, -400, -900}, {600, -800, -1000}, {1200, -600, -1400}};
constexpr V3 cameraMatrixOffsetBlizzard[4] = {
    {-1000, 0, -200}, {-100, -200, -800}, {600, 0, -1400}, {-400, 0, -1100}};

// Frame marks of the special-move shots' cuts (the fourth starts the ease) and
// the field of view of each of the first three.
constexpr int32_t generationStep[4] = {0, 20, 41, 62};
constexpr float specialFov[3] = {40.0f, 50.0f, 60.0f};
// The frame on which the wait resets Ravo's action.
constexpr int32_t demoTimerTable[1] = {803};

// Effect-model parts the special-move shots look at: the phoenix's body in
// Ravo's set, the blizzard's fang in Solen's.
constexpr int kPhoenixPart = 11;
constexpr int kBlizzardPart = 5;
// Model parts the shots aim at.
constexpr int kPartRoot = 0;
constexpr int kPartPelvis = 1;
constexpr int kPartChest = 3;
constexpr int kPartHead = 4;
constexpr int kPartLeftHand = 11;
// The orbit: a turn and an eighth from -45 degrees.
constexpr float kOrbitStart = -0.7853975f;
constexpr float kOrbitTurn = 7.0685778f;
// Frames of the fade-ins and of the white fade-out.
constexpr int kFirstFade = 120;
constexpr int kLongFade = 40;
constexpr int kCutFade = 8;
constexpr int kWhiteFade = 40;
// Base depth of the falling logo in this fight, and its process.
constexpr int32_t kLogoDepth = 0;
constexpr int kLogoStack = 4096;
constexpr int kLogoMajor = 119;

// The fighters of this fight.
PL_DATA* ravo() { return &pl1data; }
PL_DATA* solen() { return &pl2data; }

void projection(float degrees) { NgrPerspective(degrees, 1.333333f, 1.0f); }

void apply(const float* eye, const float* look) {
    cameraPositionSet(stageData, stageNumber, eye, look, upperRotation);
}
void apply() { apply(cameraPosition, centerPosition); }

// A fade-in of k frames at a shot's start, then one frame.
void fadeIn(int k) {
    goFadeIn(k);
    cameraBreath();
}

int framesTo(int16_t cut) { return int(cut) - int(demoTimer); }

// The view is still the one shown: nothing in the fight asks for another, but a
// routine of the view table ends once the view changes.
bool on() { return viewNumber == CAM_VIEW_OPENING2; }
// A timed shot goes on: the view is shown and its cut not reached.
bool before(int16_t cut) { return on() && demoTimer < cut; }

// The world position of a fighter's model part.
void partPosition(const PL_DATA* pl, int part, float* out) { cameraPartPosition(pl, part, out); }

// The part point of a fighter's model part with an offset from the tables.
void partPoint(const PL_DATA* pl, int part, const float* offset, float* out) {
    demoPartPoint(pl, part, offset, out);
}

void fighterPosition(const PL_DATA* pl, float* out) { out[0] = pl->posX, out[1] = pl->posY, out[2] = pl->posZ; }

// The camera's working vectors: a step of a linear move or the speed of an ease,
// one for the eye and one for the look-at; the last fly-over hands its steps on
// to the entrance as speeds.
struct VIEW_STATE {
    float eyeStep[3] = {0, 0, 0};
    float lookStep[3] = {0, 0, 0};
};

// A fixed-point shot: eye from a to b and look-at from c to d, arriving on the
// cut; the start points are applied first.
void fixedShot(VIEW_STATE& v, int a, int b, int c, int d, int16_t cut) {
    const int n = framesTo(cut);
    setCameraPos(cameraPosition, cameraTarget[a]);
    setCameraPos(centerPosition, cameraTarget[c]);
    setCameraSpeed(v.eyeStep, cameraTarget[a], cameraTarget[b], n);
    setCameraSpeed(v.lookStep, cameraTarget[c], cameraTarget[d], n);
    apply();
    while (before(cut)) {
        setCameraPosAddSpeed(cameraPosition, v.eyeStep);
        setCameraPosAddSpeed(centerPosition, v.lookStep);
        apply();
        cameraBreath();
    }
}

// Speed eases of eye and look-at toward two fixed points until the cut.
void easeShot(VIEW_STATE& v, int eye, int look, float rate, int16_t cut) {
    while (before(cut)) {
        setCameraPosBySpeed(cameraPosition, cameraTarget[eye], v.eyeStep, rate);
        setCameraPosBySpeed(centerPosition, cameraTarget[look], v.lookStep, rate);
        apply();
        cameraBreath();
    }
}

// A linear move of eye and look-at on a fighter's part 0 (offsets eye 0 to 2,
// look-at 1 to 3) arriving on the cut; the point starts at its first offset.
void partLinearStart(VIEW_STATE& v, const PL_DATA* pl, const V3* offset, int16_t cut) {
    const int n = framesTo(cut);
    float end[3];
    setCameraPosMatrixSpeed(pl, kPartRoot, offset[0], cameraPosition, kPartRoot, offset[2], end, v.eyeStep, n);
    setCameraPosMatrixSpeed(pl, kPartRoot, offset[1], centerPosition, kPartRoot, offset[3], end, v.lookStep, n);
}

// A close-up: the moving shot on part 0, cut three times for ten frames to the
// narrow view fixed at the pelvis points of the shot's first frame (it does not
// follow the fighter).
void closeUp(VIEW_STATE& v, const PL_DATA* pl, const V3* offset, int16_t cut) {
    partLinearStart(v, pl, offset, cut);
    float fixedEye[3], fixedLook[3];
    partPoint(pl, kPartPelvis, offset[4], fixedEye);
    partPoint(pl, kPartPelvis, offset[5], fixedLook);
    for (int k = 0; before(cut); ++k) {
        setCameraPosAddSpeed(cameraPosition, v.eyeStep);
        setCameraPosAddSpeed(centerPosition, v.lookStep);
        if (cameraInterrupt(k) == 0) {
            projection(60.0f);
            apply();
        } else {
            projection(30.0f);
            apply(fixedEye, fixedLook);
        }
        cameraBreath();
    }
}

// A shot on a fighter's special move: hard cuts at frames 0, 20 and 41 to eye
// offsets from the fighter (fields of view 40, 50, 60), from frame 62 an ease
// toward the last offset that follows the fighter; the look-at by `look`.
template <class LOOK>
void specialShot(PL_DATA* pl, const V3* offset, int part, int16_t cut, LOOK look) {
    int g = 0;
    EM_REF item;
    float current[3] = {0, 0, 0}, speed[3] = {0, 0, 0};
    for (int k = 0; before(cut); ++k) {
        // The handle reads null once the move frees its item: look again (only
        // an item of this part is ever taken for it).
        if (!item) item = EM_REF(searchEMPart(pl->effectModels, part));
        float at[3];
        fighterPosition(pl, at);
        if (g < 3 && k == generationStep[g]) {
            setCameraPos(current, offset[g]);
            for (int c = 0; c < 3; ++c) cameraPosition[c] = at[c] + current[c];
            projection(specialFov[g]);
            ++g;
        } else if (g == 3 && k >= generationStep[3]) {
            setCameraPosBySpeed(current, offset[3], speed, 1.0f / 16);
            for (int c = 0; c < 3; ++c) cameraPosition[c] = at[c] + current[c];
        }
        look(k, item.get());
        apply();
        cameraBreath();
    }
}

// Starts the falling logo at the fight's base depth.
void startLogo() {
    void* work = TSCreateProcess2(PROC_FREE, titleLogoAnimationTask, kLogoStack, kLogoMajor, nullptr);
    if (work) std::memcpy(work, &kLogoDepth, sizeof kLogoDepth);
}

}  // namespace

}  // namespace thdemoCamera1

void cameraBreath() {
    if (demoTimer == thdemoCamera1::demoTimerTable[0]) {
        pl1data.request = ACT_NEUTRAL;  // Ravo
        pl1data.action = ACT_NEUTRAL;
    }
    subBreath();
}

EM_ITEM* searchEMPart(EM_DATA* set, int part) {
    if (!set) return nullptr;
    for (EM_ITEM& it : set->item)
        if ((it.flags & EM_TAKEN) && emPartNumber(&it) == part) return &it;
    return nullptr;
}

namespace thdemoCamera1 {

namespace {

// The shot list, left early when the view changes.
void shots() {
    PL_DATA* const r = ravo();
    PL_DATA* const s = solen();
    const int16_t* cut = demoTimeTable;
    VIEW_STATE v;

    effDefScaleFlag = 1;
    projection(60.0f);
    for (float& a : upperRotation) a = 0.0f;
    fadeIn(kFirstFade);
    if (!on()) return;

    // The fly-overs: high over the stage, then four quick passes low along it,
    // each from a fade-in.
    constexpr struct {
        int eyeFrom, eyeTo, lookFrom, lookTo, fade;
    } passes[5] = {{12, 14, 13, 15, 0},
                   {16, 18, 17, 19, kLongFade},
                   {20, 22, 21, 23, kCutFade},
                   {24, 26, 25, 27, kCutFade},
                   {28, 30, 29, 31, kCutFade}};
    for (const auto& p : passes) {
        if (p.fade) fadeIn(p.fade);
        fixedShot(v, p.eyeFrom, p.eyeTo, p.lookFrom, p.lookTo, *cut++);
        if (!on()) return;
    }

    // The entrance: eased in from afar, keeping the last pass's steps as speeds.
    fadeIn(kCutFade);
    setCameraPos(cameraPosition, cameraTarget[2]);
    setCameraPos(centerPosition, cameraTarget[3]);
    apply();
    easeShot(v, 4, 5, 1.0f / 6, *cut++);
    easeShot(v, 4, 5, 1.0f / 3, *cut++);
    if (!on()) return;
    cameraPosition[1] = cameraTarget[4][1];
    cameraPosition[2] = cameraTarget[4][2];
    v = VIEW_STATE{};
    autoRotateFlag = 0;
    r->rotX = s->rotX = 0;
    easeShot(v, 6, 7, 1.0f / 32, *cut++);
    easeShot(v, 8, 9, 1.0f / 24, *cut++);
    if (!on()) return;

    // Ravo's close-up, in his other hands, Solen out of the picture.
    changeHandPartCore(r, 0, 6);
    changeHandPartCore(r, 1, 3);
    accessoryFlag[r->side & 1] |= ACC_FOLLOW_START;
    s->status |= PL_ST_HIDDEN;
    closeUp(v, r, cameraMatrixOffsetRavo, *cut++);
    changeHandPart(r, 0);
    accessoryFlag[r->side & 1] |= ACC_FOLLOW_STOP;
    s->status &= ~uint32_t(PL_ST_HIDDEN);
    projection(60.0f);

    // Solen's close-up, Ravo out of the picture.
    changeHandPart(s, 3);
    r->status |= PL_ST_HIDDEN;
    closeUp(v, s, cameraMatrixOffsetSolen, *cut++);
    changeHandPart(s, 0);
    r->status &= ~uint32_t(PL_ST_HIDDEN);
    projection(60.0f);
    if (!on()) return;

    // The orbit: a turn and an eighth round the pair, rising and dipping.
    {
        setCameraPos(centerPosition, cameraTarget[1]);
        float a = kOrbitStart;
        const int n = framesTo(*cut);
        const float da = kOrbitTurn / float(n < 1 ? 1 : n);
        while (before(*cut)) {
            const float c = std::cos(a);
            cameraPosition[0] = c * 1024.0f;
            cameraPosition[1] = c * 600.0f + 2048.0f;
            cameraPosition[2] = std::sin(a) * 1024.0f;
            centerPosition[0] = c * -400.0f;
            centerPosition[1] = c * -100.0f + 2048.0f;
            apply();
            a += da;
            cameraBreath();
        }
        ++cut;
    }

    // Ravo's defeat.
    accessoryFlag[r->side & 1] |= ACC_FOLLOW_START;
    partLinearStart(v, r, cameraMatrixOffsetRavoLost, *cut);
    while (before(*cut)) {
        setCameraPosAddSpeed(cameraPosition, v.eyeStep);
        setCameraPosAddSpeed(centerPosition, v.lookStep);
        apply();
        cameraBreath();
    }
    ++cut;
    accessoryFlag[r->side & 1] |= ACC_FOLLOW_STOP;
    if (!on()) return;

    // Five flights on one spline round Solen's ice: one parameter runs on
    // across the cuts, only its speed changes.
    int32_t t = splineStart;
    for (int32_t step : sprainDataStep) {
        while (before(*cut)) {
            splineLoop12(t, cameraPosSolenLost.point, cameraPosSolenLost.n, cameraPosition);
            splineLoop12(t, centerPosSolenLost.point, centerPosSolenLost.n, centerPosition);
            apply();
            t += step;
            cameraBreath();
        }
        ++cut;
    }
    if (!on()) return;

    // Ravo's phoenix: his hand, his middle, then the bird.
    specialShot(r, cameraMatrixOffsetPhoenix, kPhoenixPart, *cut++, [r](int k, EM_ITEM* item) {
        if (k >= generationStep[2] && item) {
            // 200 ahead of the bird in its frame without the x32 part scale (the
            // frame its flames ride in): the drawing matrix would put the point
            // thousands of units off, on empty water.
            static constexpr float ahead[3] = {-200, 0, 0};
            setCameraPosMatrix(item->childMatrix, ahead, centerPosition);
        } else {
            partPosition(r, k >= generationStep[1] && k < generationStep[2] ? kPartPelvis : kPartLeftHand,
                         centerPosition);
        }
    });
    if (!on()) return;
    // Solen's blizzard: her head, her hand, her chest, then the fang while it shows.
    projection(60.0f);
    specialShot(s, cameraMatrixOffsetBlizzard, kBlizzardPart, *cut++, [s](int k, EM_ITEM* item) {
        if (k < generationStep[1])
            partPosition(s, kPartHead, centerPosition);
        else if (k < generationStep[2])
            partPosition(s, kPartLeftHand, centerPosition);
        else if (k < generationStep[3])
            partPosition(s, kPartChest, centerPosition);
        else if (item && (item->flags & (EM_OPAQUE | EM_TRANSLUCENT)))
            setCameraPos(centerPosition, item->pos);
    });

    if (!on()) return;
    // The push into the arena: half a linear move, then closing in by eighths.
    projection(60.0f);
    {
        const int n = framesTo(*cut);
        setCameraPos(cameraPosition, cameraTarget[32]);
        setCameraPos(centerPosition, cameraTarget[33]);
        setCameraSpeed(v.eyeStep, cameraTarget[32], cameraTarget[34], 2 * n);
        setCameraSpeed(v.lookStep, cameraTarget[33], cameraTarget[35], 2 * n);
        effDefScaleFlag = 0;
        for (int k = 0; before(*cut); ++k) {
            if (k < 25) {
                setCameraPosAddSpeed(cameraPosition, v.eyeStep);
                setCameraPosAddSpeed(centerPosition, v.lookStep);
            } else {
                setCameraPosByShift(cameraPosition, cameraTarget[34], 1.0f / 8);
                setCameraPosByShift(centerPosition, cameraTarget[35], 1.0f / 8);
            }
            apply();
            cameraBreath();
        }
        ++cut;
    }
    v = VIEW_STATE{};
    easeShot(v, 36, 37, 1.0f / 32, *cut++);
    if (!on()) return;
    // Through the middle of the arena: until the eye has crossed z = 0.
    do {
        setCameraPosByShift(cameraPosition, cameraTarget[38], 1.0f / 64);
        setCameraPosByShift(centerPosition, cameraTarget[39], 1.0f / 64);
        apply();
        cameraBreath();
    } while (on() && cameraPosition[2] < 0.0f);

    if (!on()) return;

    // The falling logo, seen back along z, and the white fade-out on the last
    // 40 frames of the fight.
    startLogo();
    r->status |= PL_ST_HIDDEN | PL_ST_NO_CLAMP;
    s->posY = -10000.0f;
    const int16_t last = *cut;
    const int fadeFrame = last > fightEnd ? fightEnd - kWhiteFade : last - kWhiteFade;
    do {
        setCameraPosByShift(cameraPosition, cameraTarget[38], 1.0f / 48);
        setCameraPosByShift(centerPosition, cameraTarget[39], 1.0f / 48);
        apply();
        if (demoTimer == fadeFrame) goFadeOutW(kWhiteFade);
        cameraBreath();
    } while (on() && demoTimer < last && demoTimer < fightEnd);
}

void shotList() {
    shots();
    NgrPerspective(fov, 1.3333334f, clip);
    effDefScaleFlag = 0;
}

}  // namespace

}  // namespace thdemoCamera1

void attract2CameraSub() { thdemoCamera1::shotList(); }
