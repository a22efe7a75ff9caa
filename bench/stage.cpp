// The frame cost of a match in front of each stage: both stand-in fighters, the
// camera, stage and drawing processes on the 640 x 480 software device, played
// frame by frame as the frame loop plays it (the fight view after the fly-in;
// the drawing of the picture included). Each stage is timed with its background
// animations running (gates, cars, clouds, fires, flare, rain feed ...) and
// with the background sub-processes held where they stand, for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"
#include "content/generate.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "fighters/fighters.h"
#include "game/mother.h"
#include "state/world.h"
#include "moves/moves.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Texanim.h"
#include "program/mainx.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "tools/Tiltmenu.h"

namespace {

constexpr int W = 640, H = 480;

const std::string& dataDir() {
    static std::string dir = [] {
        const std::string d = std::filesystem::temp_directory_path().string() + "/ks-bench-stage";
        std::string err;
        if (!content::generateAll(d, err)) std::fprintf(stderr, "bench_stage: %s\n", err.c_str());
        return d;
    }();
    return dir;
}

struct Session {
    std::unique_ptr<plat::SoftDevice> soft = std::make_unique<plat::SoftDevice>(W, H);

    Session() {
        ksInstallServices();
        plat::init({plat::Backend::Headless, dataDir()});
        resetAll();
        TSInit();
        NgrD3DInitBuffer();
        texture_num = 0;
        BeginScene = 0;
        NgrClearTextureTable();
        NgrSetD3DDevice(soft.get());
        _alpha_blending_mode = 0;
        alpha_blend_function = plat::BLEND_INVSRCALPHA;
        _color_alpha = 255.0f;
        DepthMode = 0;
        texmap_mode = 1;
        crent_mipmap_id = -1;
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        NgrInitTransParm();
    }
    ~Session() {
        TSInit();
        initDrawList();
        initReplaceTexture2();
        NgrResetScene();
        NgrD3DDrawBufferedPrimitive();
        NgrD3DFreeBuffer();
        NgrSetD3DDevice(nullptr);
        resetAll();
        plat::shutdown();
    }
    static void resetAll() {
        resetSubsystems();
    }
    void startMatch(int stage) {
        stageNumber = stage;
        pl1data.fighter = FT_RAVO;
        pl2data.fighter = FT_FENRO;
        pl2data.controller = 1;
        gameFlag = -1;
        playFlag = -1;
        autoRotateFlag = 1;
        haikeiEffectReset();
        initDrawList();
        readEffectTexture();
        EMInitCommon();
        initSceneHaikei(stageData, stageNumber, &bgData);
        drawFlag = 1;
        for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_CAMERA_MAIN, PROC_HAIKEI_MAIN, PROC_DRAW})
            TSCreateProcess(type, 4096, 0, nullptr);
        TSSortProcess();
    }
    void frame() {
        NgrClear();
        NgrD3DBeginScene();
        TSServeProcess();
        TSSortProcess();
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        soft->present();
    }
};

// state.range(0): the stage; state.range(1): 1 with the animations, 0 held.
void BM_StageFrame(benchmark::State& state) {
    const int stage = int(state.range(0));
    const bool animated = state.range(1) != 0;
    Session s;
    s.startMatch(stage);
    for (int n = 0; n < 400; ++n) {
        s.frame();
        if (n > 10 && !startCameraFlag) break;
    }
    for (int n = 0; n < 30; ++n) s.frame();
    if (!animated) TSDealJob(PROC_HAIKEI_SUB, TS_JOB_LOCK);
    for (auto _ : state) s.frame();
    state.SetLabel(animated ? "animated" : "held");
}

void stages(benchmark::internal::Benchmark* b) {
    for (int stage = 1; stage < STAGE_NUM; ++stage)
        for (int animated : {1, 0}) b->Args({stage, animated});
}

BENCHMARK(BM_StageFrame)->Apply(stages)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
