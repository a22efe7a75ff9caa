/*
 * Sets up the global state the effect tests share and takes it down again, so that a test does not
 * depend on what ran before it. Set-up resets the game state and process kernel, attaches a
 * device, fixes the projection and camera and empties the draw lists. A test then places sprites
 * and runs a frame; the recording side reads the resulting commands back from the buffer, while
 * the picture side executes them on the software device.
 */
#include "effect_fixture.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrScene.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "player/Hitcheck.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace fxtest {

void EffectTest::SetUp() {
    kstest::resetGameState();
    TSInit();
    NgrSetD3DDevice(&dev);
    kstest::resetCommandBuffer();
    kstest::resetRenderState(0);
    NgrD3DSetZMax(65000.0f);
    NgrPerspective(90.0f, 1.0f, 1.0f);
    const float eye[3] = {0, 0, 0}, dir[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    NgrLoadIdentity();
    for (float& c : cameraPosition) c = 0.0f;
    NgrD3DInitBuffer();
    initDrawList();
    drawFlag = 1;
}

// The circles have radius 10 and centres at x = -10 and x = 10, so they meet at x = 0. The side
// numbers are crossed: a is target 1 and attacks 2, b is target 2 and attacks 1.
void meetShots(FA_DATA& a, FA_DATA& b, float y) {
    playFlag = 1;
    a.targetId = int16_t(setTarget(&a, 1, 0, -10, y, 10));
    b.targetId = int16_t(setTarget(&b, 2, 0, 10, y, 10));
    a.attackId = int16_t(setAttack(&a, 2, 0, -10, y, 10));
    b.attackId = int16_t(setAttack(&b, 1, 0, 10, y, 10));
    hitCheckPass();
}

void PictureTest::SetUp() {
    kstest::resetGameState();
    ksSrand(1);  // the numbers a freshly started program draws, whatever ran before
    TSInit();
    kstest::resetCommandBuffer();
    NgrSetD3DDevice(dev.get());
    kstest::resetRenderState(0);
    NgrClipWindow(-1, 0, 0, 0);
    NgrD3DSetZMax(65000.0f);
    NgrPerspective(60.0f, float(W) / float(H), 10.0f);
    const float eye[3] = {0, 0, 0};
    placeCamera(eye);
    initDrawList();
    drawFlag = 1;
}

void PictureTest::TearDown() {
    pl1data.motion = nullptr;
    pl2data.motion = nullptr;
    initDrawList();
    NgrResetScene();
    // Runs what is still buffered while the buffer and the device are there; the next two calls
    // drop them.
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
    TSInit();
    kstest::resetGameState();
}

void PictureTest::placeCamera(const float* eye) {
    const float dir[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    NgrLoadIdentity();
    for (int k = 0; k < 3; ++k) cameraPosition[k] = eye[k];
}

bool PictureTest::loadEffectScene(const char* file, int slot) {
    const std::string path = kstest::effectDataDir() + "/BIN/" + file;
    const int id = NgrReadSceneInfBin(path.c_str());
    if (id < 0) return false;
    effectSceneID[slot] = id;
    NgrD3DDrawBufferedPrimitive();  // the uploads
    return true;
}

void PictureTest::drawPicture(uint8_t r, uint8_t g, uint8_t b) {
    NgrClearColor(r, g, b, 0);
    NgrD3DBeginScene();
    NgrClear();
    drawFrame();
    NgrD3DEndScene();
    // The commands queued above run here, so presenting has to come after it.
    NgrD3DDrawBufferedPrimitive();
    dev->present();
}

void EffectTest::TearDown() {
    TSInit();
    initDrawList();
    NgrResetScene();
    NgrD3DFreeBuffer();
    // The device is a member of the fixture, so the library must let go of it before the fixture
    // is destroyed.
    NgrSetD3DDevice(nullptr);
    kstest::resetGameState();
}

std::vector<Prim> EffectTest::recorded() {
    std::vector<Prim> out;
    // Word 1 of a record is its length in words and leads to the next record.
    for (const uint32_t* p = buffer_base; p != nullptr && p < buffer_stack; p += p[1]) {
        // A length of 0 would keep the walk on the same record for ever.
        if (p[1] < 2) break;
        if (p[0] != NGR_OP_DRAWPRIMITIVE) continue;
        // Word 2 is the primitive type, word 4 the vertex count, and the vertices start at word 6.
        Prim prim{p[2], {}};
        const auto* v = reinterpret_cast<const plat::TLVertex*>(p + 6);
        prim.v.assign(v, v + p[4]);
        out.push_back(std::move(prim));
    }
    return out;
}

void EffectTest::clearRecords() { NgrD3DInitBuffer(); }

void EffectTest::loadCommonScene() {
    const std::string path = kstest::effectDataDir() + "/BIN/p0effect.bin";
    const int scene = NgrReadSceneInfBin(path.c_str());
    ASSERT_GE(scene, 0);
    effectSceneID[0] = effectSceneID[1] = effectSceneID[2] = scene;
}

EFF_WORK* EffectTest::sprite(const EFFECT_INFO* row, float x, float y, float z, uint32_t flags, int slot) {
    EFF_WORK* e = effectSet(nullptr, row, slot, flags);
    if (!e) return nullptr;
    e->pos[0] = x;
    e->pos[1] = y;
    e->pos[2] = z;
    e->scaleX = e->scaleY = 1.0f;
    return e;
}

int EffectTest::frameDraws() {
    clearRecords();
    drawFrame();
    return int(recorded().size());
}

TestRow::TestRow(const uint8_t* anim, const uint8_t* end, uint32_t flags) {
    for (int i = 0; i < 4; ++i) frame[i] = EFFECT_COORD{0, 0, int16_t(64 * i), 0, 64, 64, 4, 2001};
    // The row points at this object's own frames, so a copy of a TestRow would still refer to the
    // original's.
    row = EFFECT_INFO{frame, {anim}, {end}, flags, "TEST"};
    for (int l = 1; l < 4; ++l) {
        // Layout 0 uses layer 0 alone, the four-layer layout fills them all, and any other layout
        // adds just layer 1.
        const bool used = (flags & EFF_LAYOUT) == EFF_LAYOUT_FOUR || (l == 1 && (flags & EFF_LAYOUT) != 0);
        row.anim[l] = used ? anim : nullptr;
        row.animEnd[l] = used ? end : nullptr;
    }
}

}  // namespace fxtest
