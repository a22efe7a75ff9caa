// Entry functions of the 57 process types and their rows in tsTable.
//
// Each entry belongs to the subsystem that runs the process; the kernel only
// calls it. An entry receives the process's work area and ends the process by
// returning.
#pragma once

#include "runtime/Tssvc.h"

void MotherTask(void* work);            // type  1, major 0
void DemoTask(void* work);              // type  2, major 2
void FreeProcess(void* work);           // type  3, major 112
void FadeOutTask(void* work);           // type  4, major 127
void FadeInTask(void* work);            // type  5, major 127
void player1Task(void* work);           // type  6, major 32
void player2Task(void* work);           // type  7, major 33
void plCtrlTask(void* work);            // type  8, major 30
void awayTask(void* work);              // type  9, major 34
void cameraMainTask(void* work);        // type 10, major 64
void haikeiMainTask(void* work);        // type 11, major 65
void kekkaiFlushTask(void* work);       // type 12, major 67
void kekkaiSurfaceTask(void* work);     // type 13, major 68
void HitCheckTask(void* work);          // type 14, major 48
void p1ShotTask(void* work);            // type 15, major 40
void p2ShotTask(void* work);            // type 16, major 40
void DrawTask(void* work);              // type 17, major 120
void EFBarrierTask(void* work);         // type 18, major 80
void GameDisplayTask(void* work);       // type 19, major 124
void haikeiSubTask(void* work);         // type 20, major 66
void EFChargeTask(void* work);          // type 21, major 80
void EFDashTask1P(void* work);          // type 22, major 80
void EFDashTask2P(void* work);          // type 23, major 80
void shootSparkRain(void* work);        // type 24, major 80
void comboTask1P(void* work);           // type 25, major 104
void comboTask2P(void* work);           // type 26, major 104
void renenfuManageTask(void* work);     // type 27, major 39
void thunderBoltTask(void* work);       // type 28, major 80
void fugojutsuFireTask(void* work);     // type 29, major 80
void thinkTask(void* work);             // type 30, major 30
void bonjiTask(void* work);             // type 31, major 80
void ABAEffectTask(void* work);         // type 32, major 80
void eraseEffTask(void* work);          // type 33, major 80
void modelMesTask(void* work);          // type 34, major 122
void episodeDispTask(void* work);       // type 35, major 116
void attention(void* work);             // type 36, major 0
void throwCameraTask(void* work);       // type 37, major 80
void ondreiWingTask(void* work);        // type 38, major 88
void soundTask(void* work);             // type 39, major 0
void accessoryTask(void* work);         // type 40, major 112
void cartridgeTask(void* work);         // type 41, major 88
void mtLightAnimTask(void* work);       // type 42, major 116
void kekkaiMainTask(void* work);        // type 43, major 66
void kekkaiLineTask(void* work);        // type 44, major 67
void perfectWorldTask(void* work);      // type 45, major 113
void worldTask(void* work);             // type 46, major 112
void twilightTask(void* work);          // type 47, major 112
void darknessTask(void* work);          // type 48, major 112
void ikarumiDashTask1P(void* work);     // type 49, major 80
void ikarumiDashTask2P(void* work);     // type 50, major 80
void EFKekkaiHitTask(void* work);       // type 51, major 80
void kekkaiSurfaceTask2(void* work);    // type 52, major 68
void storyDemoTask(void* work);         // type 53, major 126
void EFSWallTask(void* work);           // type 54, major 80
void EFKekkaiHitTask2(void* work);      // type 55, major 80
void thDemoTask1(void* work);           // type 56, major 30
void thDemoTask2(void* work);           // type 57, major 30
