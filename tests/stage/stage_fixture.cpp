/*
 * Builds a playable stage on the headless platform and steps its processes by hand. SetUp must
 * come first, because it starts the platform and hands the device to the renderer; then startMatch
 * or startStage fills the global game records, loads the stage and creates the processes. After
 * that, frame() runs one step, replays the buffered draw commands and presents, while pass() runs
 * the same step with drawing off and presents nothing. Pictures are read back from the device's
 * front buffer, so they show the last presented frame.
 */
#include "stage_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrScene.h"
#include "content/FighterContent.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Texanim.h"
#include "runtime/Tsmem.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/world.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace sttest {

void StageData::SetUpTestSuite() {
    // data_ is static and shared by every suite built on this fixture, so a later suite reuses the
    // first one's folder.
    if (data_) return;
    data_ = std::make_unique<kstest::TempDir>();
    ASSERT_TRUE(kstest::copyFighterData(data_->path()));
    ASSERT_TRUE(kstest::copyEffectData(data_->path()));
}

const std::string& StageData::dataDir() { return data_->path(); }

void StageData::SetUp() {
    ASSERT_TRUE(plat::init({plat::Backend::Headless, data_->path()}));
    kstest::resetGameState();
    TSInit();
    kstest::resetCommandBuffer();
    NgrSetD3DDevice(soft.get());
    kstest::resetRenderState(0);
    NgrClipWindow(-1, 0, 0, 0);
    NgrD3DSetZMax(65000.0f);
    NgrInitTransParm();
}

void StageData::TearDown() {
    TSInit();
    initDrawList();
    initReplaceTexture2();
    NgrResetScene();
    // The buffered commands are replayed and freed while the device is still set; the device
    // pointer is then cleared before the fixture destroys soft, which owns it.
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
    kstest::resetGameState();
    plat::shutdown();
}

void StageData::startMatch(int stage, int a, int b) {
    stageNumber = stage;
    pl1data.fighter = uint16_t(a);
    pl2data.fighter = uint16_t(b);
    pl2data.controller = 1;
    gameFlag = -1;
    playFlag = -1;
    autoRotateFlag = 1;
    // As the match flow sets a match up.
    haikeiEffectReset();
    initDrawList();
    readEffectTexture();
    EMInitCommon();
    initSceneHaikei(stageData, stageNumber, &bgData);
    drawFlag = 1;
    for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_CAMERA_MAIN, PROC_HAIKEI_MAIN, PROC_DRAW})
        ASSERT_NE(TSCreateProcess(type, 4096, 0, nullptr), nullptr);
    // frame() and pass() serve before they sort, so the new processes need sorting here for the
    // first step.
    TSSortProcess();
}

void StageData::startStage(int stage, int a, int b) {
    stageNumber = stage;
    pl1data.fighter = uint16_t(a);
    pl2data.fighter = uint16_t(b);
    pl1data.roundsWon = pl2data.roundsWon = 0;
    haikeiEffectReset();
    initDrawList();
    initSceneHaikei(stageData, stageNumber, &bgData);
    ASSERT_NE(TSCreateProcess(PROC_HAIKEI_MAIN, 4096, 0, nullptr), nullptr);
    TSSortProcess();
}

void StageData::pass() {
    TSServeProcess();
    TSSortProcess();
    // A pass is never presented, and the next frame clears the whole picture:
    // its commands are replayed for their states and textures only.
    plat::setDrawing(false);
    NgrD3DDrawBufferedPrimitive();
    // The drawing switch outlives this call, so it is turned back on for a later frame().
    plat::setDrawing(true);
}

// Slots of tsCtrlBlock can be reused, so creation order comes from sorting by serial, not from the
// slot index. The four floats are copied out of each process's stack, so the result stays valid
// after later steps; a process of this type needs at least 16 bytes there.
std::vector<std::vector<float>> StageData::madeLastPass(int type) {
    std::vector<const TCB*> made;
    for (const TCB& t : tsCtrlBlock)
        if ((t.flag & TCB_USED) && (t.flag & TCB_FIRST) && !(t.flag & TCB_DEAD) && t.id == type) made.push_back(&t);
    std::sort(made.begin(), made.end(), [](const TCB* a, const TCB* b) { return a->serial < b->serial; });
    std::vector<std::vector<float>> out;
    for (const TCB* t : made) {
        const float* w = static_cast<const float*>(t->stackBase);
        out.push_back({w[0], w[1], w[2], w[3]});
    }
    return out;
}

void StageData::frame() {
    NgrClear();
    NgrD3DBeginScene();
    TSServeProcess();
    TSSortProcess();
    NgrD3DEndScene();
    NgrD3DDrawBufferedPrimitive();
    soft->present();
}

int StageData::untilFight(int limit) {
    // Nobody looks at the fly-in's pictures: only the last frame is drawn.
    plat::setDrawing(false);
    int n = 0;
    for (; n < limit; ++n) {
        frame();
        // The flag is first looked at when n is 11, after twelve frames. Leaving then gives 12 +
        // 30 = 42 frames, which is n + 31.
        if (n > 10 && !startCameraFlag) break;
    }
    // The READY and GO caption of the round (100 frames) ends after the fly-in
    // has handed over: the fight starts with the camera on its way to the
    // stage's fight view.
    for (int k = 0; k < 30; ++k) {
        plat::setDrawing(k == 29);
        frame();
    }
    plat::setDrawing(true);
    return n + 31;
}

std::vector<uint16_t> StageData::picture() const {
    return std::vector<uint16_t>(soft->frontBuffer(), soft->frontBuffer() + W * H);
}

void StageData::snapshot(const std::string& name) const {
    const std::string path = std::string(KS_BINARY_DIR) + "/tests/" + name;
    NgrD3DSnapShot(soft.get(), path.c_str());
}

// Compares only up to the shorter picture's length; surplus pixels are not counted, and an empty
// picture gives 0.
int differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

// Unpacks 5-6-5 bits and scales each channel by its own maximum, rounding down: 0x8410 holds 16,
// 32, 16 and gives 131, 129, 131, so a mid grey comes out slightly uneven.
void rgbOf(uint16_t p, int& r, int& g, int& b) {
    r = ((p >> 11) & 31) * 255 / 31;
    g = ((p >> 5) & 63) * 255 / 63;
    b = (p & 31) * 255 / 31;
}

}  // namespace sttest
