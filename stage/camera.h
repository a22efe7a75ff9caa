// The camera: the camera process and the globals the rest of the game reads and
// writes.
#pragma once

#include <cstdint>

struct PL_DATA;

extern int globalKey;               // read by the camera's and the stage's key checks; always 0
extern int32_t viewNumber;          // the view (0..39) the camera shows this frame
extern int32_t stgViewNum;          // the fight view of the current stage
extern PL_DATA* cameraTargetPlayer; // the fighter the close-up and throw views follow
extern float cameraDistance;        // eye-to-look-at distance this frame
extern uint8_t impactCameraFlag;    // impact-shake request (row of the shake table)
extern uint8_t impactCameraDir;     // 0 an impact across y, 1 across x
extern int8_t faceCheckFlag;        // face-check mode (debug keys only)
extern uint8_t startCameraFlag;     // 1 while the round-start shot runs; the round loop waits for it

// The camera process (type 10). Until the views land it holds one fixed view that
// frames the arena, and sets the light of the scene; when the match opens with
// the barrier's build, its round-start shot (startCameraFlag) watches the build
// for 280 frames and then ends it (cubeGrow 0).
void cameraMainTask(void* work);
// One frame of the fixed view: projection, eye, look direction and light.
void cameraFixedView();
