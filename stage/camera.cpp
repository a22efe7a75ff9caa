// The camera's globals. The camera process itself has not landed.
#include "stage/camera.h"

int globalKey = 0;
int32_t viewNumber = 0;
int32_t stgViewNum = 0;
PL_DATA* cameraTargetPlayer = nullptr;
float cameraDistance = 0.0f;
uint8_t impactCameraFlag = 0;
uint8_t impactCameraDir = 0;
int8_t faceCheckFlag = 0;
