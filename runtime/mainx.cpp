// Start-up, frame loop and shutdown.
#include "runtime/mainx.h"

SYSTEM_RAM systemRam;

int bIsMainLoop = 0;
int bAppInit = 0;
int nose_flag = 0;
int dipad_flag = 0;
int muteki_use = 0;
int muteki_flag = -1;
int fps_flag = -1;
