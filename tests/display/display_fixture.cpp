/*
 * Builds a small, repeatable fight around a device the test supplies, and turns what the display
 * draws back into quads a test can compare. Drawing goes through a command buffer: gameDispFrame
 * records into it, and replay() runs it into the recording device and decodes the resulting calls.
 * A test therefore calls build(), then frame() or frames(), then replay(). The game's state is
 * global and shared between tests, so both set-up and tear-down reset it.
 */
#include "display/display_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "content/FontContent.h"
#include "game/Attend.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "stage/camera.h"
#include "state/world.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace disptest {

namespace {

bool writeDisplayData(const std::string& path) {
    std::string err;
    const bool ok = content::writeFontContent(path, err);
    EXPECT_TRUE(ok) << err;
    // The display's pictures are written once the fonts have succeeded. The expectation above
    // reports the error text without stopping, so the result still reaches sharedFolder.
    return ok && kstest::writeDisplay(path);
}

}  // namespace

const std::string& displayDataDir() {
    static const std::string dir = kstest::sharedFolder("display-font", writeDisplayData);
    return dir;
}

void resetDisplayWorld(plat::Device3D* dev) {
    plat::InitOptions opt;
    opt.backend = plat::Backend::Headless;
    opt.dataDir = displayDataDir();
    ASSERT_TRUE(plat::init(opt));
    kstest::resetGameState();
    NgrResetScene();
    kstest::resetCommandBuffer();
    // The device stays the caller's and must live until closeDisplayWorld detaches it.
    NgrSetD3DDevice(dev);
    kstest::resetRenderState(0);
    Ngr2DForceMode(1, 384, 240);
    NgrLoadIdentity();
    initReplaceTexture2();
    NgrD3DInitBuffer();
    systemRam = SYSTEM_RAM{};
    // The region must be set before initAscii, which chooses the notice sheet by it.
    systemRam.region = 'J';
    systemRam.roundTime = 1;  // 60 seconds
    systemRam.vsCpu = 2;
    systemRam.vsHuman = 2;
    initAscii();
    tsSysTime = 0;
    initAttention();

    // Player 1 a person (Ravo), player 2 the computer (Fenro), a fresh round.
    PL_DATA* pl[2] = {&pl1data, &pl2data};
    for (int s = 0; s < 2; ++s) {
        PL_DATA* p = pl[s];
        p->status = 0;
        p->side = uint16_t(s);
        p->fighter = s == 0 ? FT_RAVO : FT_FENRO;
        p->controller = uint8_t(s);
        p->condition = s == 0 ? COND_NOWPLAYING : COND_NOTPLAYING;
        p->ctrlMode = 0;
        p->roundsWon = 0;
        p->winStreak = 0;
        p->barrierStock = 0;
        p->vital = 1000;
        p->gauge = 1000;
        // Full vital goes with a cap of 1000. The stored-image test raises the cap by the vital
        // lost: 640 left goes with 1360.
        p->gaugeCap = 1000;
        p->attackBonus = 0;
        p->action = ACT_NEUTRAL;
        p->bodyRadius = 200;
        p->targetId = -1;
        p->posX = s == 0 ? -400.0f : 400.0f;
        p->posY = p->posZ = 0.0f;
        p->savedPlayTime = 0;
    }
    gameFlag = -1;
    playFlag = 0;
    cntCount = -1;
    viewNumber = 0;
    episode = 1;
}

void closeDisplayWorld() {
    initReplaceTexture2();
    NgrResetScene();
    // Leftover commands are replayed while the buffer and the device are both still there, so this
    // comes before the two calls that give them up.
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
    tsSysTime = 0;
    plat::shutdown();
    kstest::resetGameState();
}

void DisplayTest::SetUp() {
    resetDisplayWorld(&dev);
    NgrD3DDrawBufferedPrimitive();  // the fonts' uploads
    dev.reset();
}

void DisplayTest::TearDown() { closeDisplayWorld(); }

void DisplayTest::build(bool textures) {
    w = GAME_DISP{};
    // Zeroing alone would leave 0, which can be a real texture number, so "none" is written as -1.
    // Without textures these values reach gameDispBuild as they are.
    w.texSheet = w.texFace[0] = w.texFace[1] = -1;
    w.texTeach[0] = w.texTeach[1] = w.texTeach[2] = -1;
    if (textures) gameDispLoadTextures(&w);
    gameDispBuild(&w);
}

void DisplayTest::frame() { gameDispFrame(&w); }

void DisplayTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
        // The counter moves after the drawing: frames(3) from 0 draws at 0, 1 and 2 and leaves it
        // at 3.
        ++tsSysTime;
    }
}

std::vector<Quad> DisplayTest::replay() {
    dev.reset();
    NgrD3DDrawBufferedPrimitive();
    std::vector<Quad> out;
    uint32_t texture = 0;
    bool blended = false;
    // Calls are read in order, so a quad takes the texture and blend state last set before it.
    // Draws other than four-corner strips, such as lines, are passed over.
    for (const kstest::DeviceCall& c : dev.calls) {
        if (c.kind == kstest::DeviceCall::RenderState && c.a == plat::RS_TEXTUREHANDLE) texture = c.b;
        if (c.kind == kstest::DeviceCall::RenderState && c.a == plat::RS_ALPHAREF) blended = c.b < 129;
        if (c.kind != kstest::DeviceCall::Draw || c.a != plat::PT_TRIANGLESTRIP || c.vertices.size() != 4) continue;
        const plat::TLVertex* v = c.vertices.data();  // strip order: corners 0, 1, 3, 2
        Quad q;
        q.x0 = v[0].sx;
        // The device counts y downwards from the top of its 240 rows, so sy 55 becomes 185 in 2D
        // units.
        q.y0 = 240.0f - v[0].sy;
        q.x1 = v[3].sx;
        q.y1 = 240.0f - v[3].sy;
        q.u0 = v[0].tu * 256.0f;
        q.v0 = v[0].tv * 256.0f;
        q.u1 = v[3].tu * 256.0f;
        q.v1 = v[3].tv * 256.0f;
        q.color[0] = v[0].color;
        q.color[1] = v[1].color;
        // Vertices 2 and 3 change places here to turn strip order back into corner order.
        q.color[2] = v[3].color;
        q.color[3] = v[2].color;
        q.z = v[0].sz;
        q.texture = texture;
        q.blended = blended;
        out.push_back(q);
    }
    return out;
}

Rect rectOf(const DISP_SPRITE& s) { return {s.xy[0][0], s.xy[0][1], s.xy[2][0] - s.xy[0][0], s.xy[2][1] - s.xy[0][1]}; }

Rect texelsOf(const DISP_SPRITE& s) {
    return {s.uv[0][0], s.uv[0][1], s.uv[2][0] - s.uv[0][0], s.uv[2][1] - s.uv[0][1]};
}

// The bytes are widened before shifting, since a red of 128 or more moved up 24 bits would reach
// an int's sign bit. Red 255, green 64, blue 64, alpha 255 gives 0xff4040ff, whereas a Quad's
// colour has alpha on top: 0xffff4040.
uint32_t colourOf(const DISP_SPRITE& s, int k) {
    return uint32_t(s.rgba[k][0]) << 24 | uint32_t(s.rgba[k][1]) << 16 | uint32_t(s.rgba[k][2]) << 8 | s.rgba[k][3];
}

}  // namespace disptest
