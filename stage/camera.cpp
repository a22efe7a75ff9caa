// The camera process, its view table, the frame step every view shares and the
// camera's globals.
#include "stage/camera.h"

#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "player/kekkai.h"
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"
#include "stage/cameraPath.h"
#include "stage/cameraStart.h"
#include "stage/cameraWork.h"
#include "state/records.h"
#include "state/world.h"

// ---- globals ---------------------------------------------------------------------------

int globalKey = 0;
int32_t viewNumber = 0;
int32_t viewNumOld = 0;
int32_t stgViewNum = 0;
const int32_t stageViewType[16] = {2, 2, 3, 2, 2, 2, 3, 3, 3, 2, 3, 3, 3, 2, 3, 2};
PL_DATA* cameraTargetPlayer = nullptr;
uint8_t cameraChangeFlag = 0;
uint8_t cameraReturnFlag = 0;
uint8_t cameraControlFlag = 0;
uint8_t startCameraFlag = 0;
uint8_t impactCameraFlag = 0;
uint8_t impactCameraDir = 0;
int8_t cameraStoryFlag = 0;
uint8_t cameraDemoType = 0;
float cameraPosition[3] = {0, 0, 0};
float cameraVector[3] = {0, 0, 1};
float upperDirection[3] = {0, 1, 0};
float cameraDistance = 0.0f;
int8_t faceCheckFlag = 0;

float fov = 0.0f;
float rate = 1.1f;
float clip = 10.0f;
int32_t demoView = 0;
float cameraPosTarget[3] = {0, 0, 0};
float centerPosition[3] = {0, 0, 0};
float centerPosTarget[3] = {0, 0, 0};
float targetPosition[3] = {0, 0, 0};
float cameraPosVector[3] = {0, 0, 0};
float centerPosVector[3] = {0, 0, 0};
float upperRotation[3] = {0, 0, 0};
float cameraDirection = 0.0f;
float centerRate = 0.0f;
float cameraRateXY = 0.0f;
float cameraRateZnear = 0.0f;
float cameraRateZfar = 0.0f;
float centerSpeed = 0.0f;
float cameraSpeed = 0.0f;
int32_t count = 0;
uint8_t impactStatus = 0;
float impactValue = 0.0f;
float impactVector = 0.0f;
float cameraImpactPosition[3] = {0, 0, 0};
uint8_t lightColor[3] = {255, 255, 255};
float initLVect[3] = {0, 0, 0};
uint8_t cameraDebug = 0;



void cameraReset() {
    globalKey = 0;
    viewNumber = viewNumOld = stgViewNum = 0;
    cameraTargetPlayer = nullptr;
    cameraChangeFlag = cameraReturnFlag = cameraControlFlag = startCameraFlag = 0;
    impactCameraFlag = impactCameraDir = 0;
    cameraStoryFlag = 0;
    cameraDemoType = 0;
    faceCheckFlag = 0;
    cameraDebug = 0;
    for (int k = 0; k < 3; ++k) {
        cameraPosition[k] = cameraPosTarget[k] = centerPosition[k] = centerPosTarget[k] = 0.0f;
        targetPosition[k] = cameraPosVector[k] = centerPosVector[k] = upperRotation[k] = 0.0f;
        cameraImpactPosition[k] = initLVect[k] = 0.0f;
        cameraVector[k] = k == 2 ? 1.0f : 0.0f;
        upperDirection[k] = k == 1 ? 1.0f : 0.0f;
        lightColor[k] = 255;
    }
    cameraDistance = 0.0f;
    fov = 0.0f;
    rate = 1.1f;
    clip = 10.0f;
    demoView = 0;
    cameraDirection = 0.0f;
    centerRate = cameraRateXY = cameraRateZnear = cameraRateZfar = 0.0f;
    centerSpeed = cameraSpeed = 0.0f;
    count = 0;
    impactStatus = 0;
    impactValue = impactVector = 0.0f;
    cameraStartReset();
}

// ---- the view table --------------------------------------------------------------------

// The scripted step cameras share one routine, which picks the script by the view.
#define KS_SCRIPT_ROW {init28Sub, init28Sub, view28Sub}

const CAMERA_ROUTINE cameraRoutines[CAMERA_VIEW_NUM] = {
    {init0Sub, init0Sub1, view0Sub},                   // 0 free follow
    {init1Sub, init1Sub, view1Sub},                    // 1 orbit
    {init2Sub, init2Sub1, view2Sub},                   // 2 fight view, stage type 2
    {init3Sub, init3Sub1, view3Sub},                   // 3 fight view, stage type 3
    {init4Sub, init4Sub, view4Sub},                    // 4 fixed
    {init5Sub, init5Sub, view5Sub},                    // 5 victory shot
    {init6Sub, init6Sub, view6Sub},                    // 6 defeat shot
    {init7Sub, init7Sub, view7Sub},                    // 7 round-start fly-in
    {init8Sub, init8Sub, view8Sub},                    // 8 episode clear, loser
    {init9Sub, init9Sub, view9Sub},                    // 9 wall knock-out
    {init10Sub, init10Sub, view10Sub},                 // 10 Lirel's throw
    {init11Sub, init11Sub, view11Sub},                 // 11 throws of Tamuron or Ondrei, Ikarumi's SPECIAL7
    {init12Sub, init12Sub, view12Sub},                 // 12 throws of Tamuron, Ondrei or Nessa
    KS_SCRIPT_ROW,                                     // 13 scripted: Ylvane's and Nessa's throws
    {init14Sub, init14Sub, view14Sub},                 // 14 Vorlash's SPECIAL6
    {init15Sub, init15Sub, view15Sub},                 // 15 Vorlash's throw
    {init16Sub, init16Sub, view16Sub},                 // 16 Brond's throw
    {init17Sub, init17Sub, view17Sub},                 // 17 Zhal's SPECIAL5, Brond's SPECIAL4
    KS_SCRIPT_ROW,                                     // 18 scripted: Dorak's SPECIAL11
    {init19Sub, init19Sub, view19Sub},                 // 19 Ylvane's SPECIAL5
    {init20Sub, init20Sub, view20Sub},                 // 20 Fenro's throw
    {init21Sub, init21Sub, view21Sub},                 // 21 Ikarumi's throw
    {init22Sub, init22Sub, view22Sub},                 // 22 Zhal's throw, first variant
    {init23Sub, init23Sub, view23Sub},                 // 23 Zhal's throw, second variant
    KS_SCRIPT_ROW,                                     // 24 scripted: splash
    {init25Sub, init25Sub, view25Sub},                 // 25 eased follow of the midpoint
    KS_SCRIPT_ROW,                                     // 26 scripted: throw
    KS_SCRIPT_ROW,                                     // 27 scripted: Ravo's and Dorak's throws
    KS_SCRIPT_ROW,                                     // 28 scripted: throw
    KS_SCRIPT_ROW,                                     // 29 scripted: Solen's throw
    {init30Sub, init30Sub, view30Sub},                 // 30 Vorlash's SPECIAL9
    KS_SCRIPT_ROW,                                     // 31 scripted: Ikarumi's SPECIAL2
    {init32Sub, init32Sub, matchAttract1CameraSub},         // 32 first opening fight
    {init32Sub, init32Sub, matchAttract2CameraSub},         // 33 second opening fight
    {init32Sub, init32Sub, view32Sub},                 // 34 empty (never run)
    {matchInitTeachSub, matchInitTeachSub, matchTeachCameraSub},      // 35 teaching demo
    {init36Sub, init36Sub, view36Sub},                 // 36 cube build
    {init37Sub, init37Sub, view37Sub},                 // 37 attract close-up
    {init38Sub, init38Sub, view38Sub},                 // 38 story talk
    {init39Sub, init39Sub, view39Sub},                 // 39 episode clear, winner
};

#undef KS_SCRIPT_ROW

void init32Sub() {}
void view32Sub() {}

// ---- the process -----------------------------------------------------------------------

namespace {

// The stage's fight view (2 unless the stage's is 3).
int32_t fightView() { return stgViewNum == CAM_VIEW_FIGHT3 ? CAM_VIEW_FIGHT3 : CAM_VIEW_FIGHT2; }

// A view number the table can run: outside 0..39, and the empty row 34 (whose
// routine would return at once, so that the camera never waited for a frame),
// read as the fight view.
int32_t runnableView(int32_t view) {
    return view >= 0 && view < CAMERA_VIEW_NUM && view != CAM_VIEW_EMPTY ? view : fightView();
}

// The developer keys (globalKey is never set by the game).
void cameraKeyCheck() {
    switch (globalKey) {
    case ' ':
        cameraDebug = uint8_t(!cameraDebug);
        break;
    case 'V':
    case 'v':
        if (faceCheckFlag) break;
        viewNumber = viewNumber >= 0 && viewNumber < CAM_VIEW_LOSE ? viewNumber + 1 : 0;
        if (viewNumber == CAM_VIEW_WIN) cameraTargetPlayer = &pl1data;
        if (viewNumber == CAM_VIEW_LOSE) cameraTargetPlayer = &pl2data;
        break;
    case 'Z':
    case 'z':
        faceCheckFlag = int8_t(!faceCheckFlag);
        break;
    default:
        break;
    }
}

// The developer face check: the eye close in front of player 1's body part 1,
// upright along the part's own axis.
void faceCheckSub() {
    float a[16], b[16], e[16], c[16];
    getPartPosByMatrix(&pl1data, 1, 0.0f, 1.0f, 0.0f, a);
    getPartPosByMatrix(&pl1data, 1, 0.0f, 2.0f, 0.0f, b);
    getPartPosByMatrix(&pl1data, 1, 5.0f, 0.0f, -4.0f, e);
    getPartPosByMatrix(&pl1data, 1, 0.0f, 0.0f, 0.0f, c);
    float up[3] = {a[12] - b[12], a[13] - b[13], a[14] - b[14]};
    const float len = std::sqrt(up[0] * up[0] + up[1] * up[1] + up[2] * up[2]);
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k) upperDirection[k] = up[k] / len;
    for (float& r : upperRotation) r = -1.0f;
    cameraPositionSet(stageData, stageNumber, &e[12], &c[12], upperRotation);
    for (float& r : upperRotation) r = 0.0f;
}

}  // namespace

void subBreath() {
    viewNumOld = viewNumber;
    TSNextProcess(1);
    cameraKeyCheck();
    if (faceCheckFlag) faceCheckSub();
    cameraChangeFlag = 0;
    viewNumber = runnableView(viewNumber);
    if (viewNumOld == CAM_VIEW_WALL_KO) {
        // The wall knock-out stays until something other than a fight view replaces it.
        if (viewNumber == CAM_VIEW_FIGHT2 || viewNumber == CAM_VIEW_FIGHT3) viewNumber = CAM_VIEW_WALL_KO;
    } else if (viewNumber != viewNumOld) {
        cameraChangeFlag = 1;
    }
}

void setLightData(const uint8_t* colour, const float* direction, uint8_t diffuse, uint8_t ambient) {
    if (colour[0] == 255 && colour[1] == 255 && colour[2] == 255) {
        NgrLightColorMode(0);
    } else {
        NgrLightColor(colour);
        NgrLightColorMode(1);
    }
    float light[3];
    stageLightVector(direction, light);
    NgrLightDirect(light);
    NgrLightDiffusec(diffuse);
    NgrLightAmbientc(ambient);
}

void initCameraWork() {
    NgrPerspectiveWithZfar(fov, CAMERA_ASPECT, 10.0f, 90000.0f);
    NgrLoadIdentity();
    setLightData(lightColor, initLVect, 255, 255);
    for (int k = 0; k < 3; ++k) {
        upperRotation[k] = 0.0f;
        upperDirection[k] = k == 1 ? 1.0f : 0.0f;
    }
}

void cameraMainTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);

    startCameraFlag = 0;
    impactCameraFlag = 0;
    impactStatus = 0;
    cameraStoryFlag = 0;
    cameraDemoType = 0;
    demoView = -1;
    fov = 63.0f;
    initCameraWork();
    stgViewNum = stageViewType[haikeiStage()];

    // The start view: the fly-in, or the cube build when the arena builds itself
    // (round the human's fighter); the teaching demo's own view; during attract
    // demos the view the opening fight's set-up wrote.
    if (!attractDemoFlag) {
        viewNumber = CAM_VIEW_FLYIN;
        if (cubeGrow) {
            viewNumber = CAM_VIEW_CUBE_BUILD;
            cameraTargetPlayer = pl1data.controller == 0 ? &pl1data : &pl2data;
        }
    }
    if (teachFlag) viewNumber = CAM_VIEW_TEACH;
    viewNumber = runnableView(viewNumber);
    viewNumOld = viewNumber;
    cameraRoutines[viewNumber].init();
    changeViewDisp(viewNumber, stageNumber);
    faceCheckFlag = 0;

    for (;;) {
        cameraReturnFlag = 0;
        cameraControlFlag = 0;
        const uint32_t frame = tsSysTime;
        cameraRoutines[runnableView(viewNumber)].view();
        // A routine that came back without a frame passing must not make the
        // camera loop on the spot.
        if (tsSysTime == frame) TSNextProcess(1);
        viewNumber = runnableView(viewNumber);
        const CAMERA_ROUTINE& next = cameraRoutines[viewNumber];
        if (cameraReturnFlag)
            next.init();
        else
            next.reinit();
    }
}

