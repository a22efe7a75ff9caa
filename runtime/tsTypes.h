// The process types of the game: type n is row n-1 of the program's tsTable, an
// entry function and its major priority. The major priority fixes the order of
// processes within a frame (smaller first): the master and attract sequences,
// input and the CPU opponent, the fighters, separation, special moves, hit check,
// camera, stage, barrier, effects, combo counters, accessories, drawing,
// captions, the in-match display, story scenes and last the screen fades.
//
// Code names a type by its PROC_* constant, never by its number. The entry
// functions are declared by the subsystems that own them.
#pragma once

// X(type, NAME, entry function, major priority), one row per type, in order.
#define KS_PROCESS_TYPES(X) \
    X( 1, MOTHER,          MotherTask,            0) \
    X( 2, DEMO,            DemoTask,              2) \
    X( 3, FREE,            FreeProcess,         112) \
    X( 4, FADE_OUT,        FadeOutTask,         127) \
    X( 5, FADE_IN,         FadeInTask,          127) \
    X( 6, PLAYER1,         player1Task,          32) \
    X( 7, PLAYER2,         player2Task,          33) \
    X( 8, PL_CTRL,         plCtrlTask,           30) \
    X( 9, AWAY,            awayTask,             34) \
    X(10, CAMERA_MAIN,     cameraMainTask,       64) \
    X(11, HAIKEI_MAIN,     haikeiMainTask,       65) \
    X(12, KEKKAI_FLUSH,    kekkaiFlushTask,      67) \
    X(13, KEKKAI_SURFACE,  kekkaiSurfaceTask,    68) \
    X(14, HIT_CHECK,       HitCheckTask,         48) \
    X(15, P1_SHOT,         p1ShotTask,           40) \
    X(16, P2_SHOT,         p2ShotTask,           40) \
    X(17, DRAW,            DrawTask,            120) \
    X(18, EF_BARRIER,      EFBarrierTask,        80) \
    X(19, GAME_DISPLAY,    GameDisplayTask,     124) \
    X(20, HAIKEI_SUB,      haikeiSubTask,        66) \
    X(21, EF_CHARGE,       EFChargeTask,         80) \
    X(22, EF_DASH_1P,      EFDashTask1P,         80) \
    X(23, EF_DASH_2P,      EFDashTask2P,         80) \
    X(24, SHOOT_SPARK_RAIN, shootSparkRain,       80) \
    X(25, COMBO_1P,        comboTask1P,         104) \
    X(26, COMBO_2P,        comboTask2P,         104) \
    X(27, RENENFU_MANAGE,  renenfuManageTask,    39) \
    X(28, THUNDER_BOLT,    thunderBoltTask,      80) \
    X(29, FUGOJUTSU_FIRE,  fugojutsuFireTask,    80) \
    X(30, THINK,           thinkTask,            30) \
    X(31, BONJI,           bonjiTask,            80) \
    X(32, ABA_EFFECT,      ABAEffectTask,        80) \
    X(33, ERASE_EFF,       eraseEffTask,         80) \
    X(34, MODEL_MES,       modelMesTask,        122) \
    X(35, EPISODE_DISP,    episodeDispTask,     116) \
    X(36, ATTENTION,       attention,             0) \
    X(37, THROW_CAMERA,    throwCameraTask,      80) \
    X(38, ONDREI_WING,     ondreiWingTask,       88) \
    X(39, SOUND,           soundTask,             0) \
    X(40, ACCESSORY,       accessoryTask,       112) \
    X(41, CARTRIDGE,       cartridgeTask,        88) \
    X(42, MT_LIGHT_ANIM,   mtLightAnimTask,     116) \
    X(43, KEKKAI_MAIN,     kekkaiMainTask,       66) \
    X(44, KEKKAI_LINE,     kekkaiLineTask,       67) \
    X(45, PERFECT_WORLD,   perfectWorldTask,    113) \
    X(46, WORLD,           worldTask,           112) \
    X(47, TWILIGHT,        twilightTask,        112) \
    X(48, DARKNESS,        darknessTask,        112) \
    X(49, IKARUMI_DASH_1P, ikarumiDashTask1P,    80) \
    X(50, IKARUMI_DASH_2P, ikarumiDashTask2P,    80) \
    X(51, EF_KEKKAI_HIT,   EFKekkaiHitTask,      80) \
    X(52, KEKKAI_SURFACE2, kekkaiSurfaceTask2,   68) \
    X(53, STORY_DEMO,      storyDemoTask,       126) \
    X(54, EF_SWALL,        EFSWallTask,          80) \
    X(55, EF_KEKKAI_HIT2,  EFKekkaiHitTask2,     80) \
    X(56, TH_DEMO1,        thDemoTask1,          30) \
    X(57, TH_DEMO2,        thDemoTask2,          30)

enum PROCESS_TYPE : int {
#define KS_PROCESS_TYPE_ENUM(n, name, entry, major) PROC_##name = n,
    KS_PROCESS_TYPES(KS_PROCESS_TYPE_ENUM)
#undef KS_PROCESS_TYPE_ENUM
};
