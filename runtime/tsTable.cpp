// The process types: row n-1 is type n, an entry function and its major priority.
// The major priority fixes the order of processes within a frame (smaller first):
// the master and attract sequences, input and the CPU opponent, the fighters,
// separation, special moves, hit check, camera, stage, barrier, effects, combo
// counters, accessories, drawing, captions, the in-match display, story scenes
// and last the screen fades.
#include "runtime/tsTable.h"

const TS_TABLE tsTable[TS_TYPES] = {
    {MotherTask, 0},           // 1
    {DemoTask, 2},             // 2
    {FreeProcess, 112},        // 3
    {FadeOutTask, 127},        // 4
    {FadeInTask, 127},         // 5
    {player1Task, 32},         // 6
    {player2Task, 33},         // 7
    {plCtrlTask, 30},          // 8
    {awayTask, 34},            // 9
    {cameraMainTask, 64},      // 10
    {haikeiMainTask, 65},      // 11
    {kekkaiFlushTask, 67},     // 12
    {kekkaiSurfaceTask, 68},   // 13
    {HitCheckTask, 48},        // 14
    {p1ShotTask, 40},          // 15
    {p2ShotTask, 40},          // 16
    {DrawTask, 120},           // 17
    {EFBarrierTask, 80},       // 18
    {GameDisplayTask, 124},    // 19
    {haikeiSubTask, 66},       // 20
    {EFChargeTask, 80},        // 21
    {EFDashTask1P, 80},        // 22
    {EFDashTask2P, 80},        // 23
    {shootSparkRain, 80},      // 24
    {comboTask1P, 104},        // 25
    {comboTask2P, 104},        // 26
    {renenfuManageTask, 39},   // 27
    {thunderBoltTask, 80},     // 28
    {fugojutsuFireTask, 80},   // 29
    {thinkTask, 30},           // 30
    {bonjiTask, 80},           // 31
    {ABAEffectTask, 80},       // 32
    {eraseEffTask, 80},        // 33
    {modelMesTask, 122},       // 34
    {episodeDispTask, 116},    // 35
    {attention, 0},            // 36
    {throwCameraTask, 80},     // 37
    {ondreiWingTask, 88},      // 38
    {soundTask, 0},            // 39
    {accessoryTask, 112},      // 40
    {cartridgeTask, 88},       // 41
    {mtLightAnimTask, 116},    // 42
    {kekkaiMainTask, 66},      // 43
    {kekkaiLineTask, 67},      // 44
    {perfectWorldTask, 113},   // 45
    {worldTask, 112},          // 46
    {twilightTask, 112},       // 47
    {darknessTask, 112},       // 48
    {ikarumiDashTask1P, 80},   // 49
    {ikarumiDashTask2P, 80},   // 50
    {EFKekkaiHitTask, 80},     // 51
    {kekkaiSurfaceTask2, 68},  // 52
    {storyDemoTask, 126},      // 53
    {EFSWallTask, 80},         // 54
    {EFKekkaiHitTask2, 80},    // 55
    {thDemoTask1, 30},         // 56
    {thDemoTask2, 30},         // 57
};
