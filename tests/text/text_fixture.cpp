/*
 * Puts the text library into a known state for a test and turns the recorded device calls back
 * into quads and strings that can be compared. SetUp starts the headless platform on the shared
 * font folder, then resets the library's globals around the recording device. Text calls queue
 * commands, and replay runs them into the device's call log. From that log quads collects the
 * four-corner strips, which spell maps to characters. TearDown undoes the set-up in reverse, with
 * the platform last.
 */
#include "text/text_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "content/FontContent.h"
#include "content/TestAnimation.h"
#include "content/SceneWriter.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "program/mainx.h"
#include "support/effect_data.h"
#include "support/library_state.h"

namespace texttest {

namespace {

// This process's folder under the test temporary folder (tests run in parallel
// processes), removed when the process ends.
struct ProcessDir {
    std::filesystem::path path;
    ProcessDir() {
        const char* base = std::getenv("KS_TEST_TMP");
        // An unset or empty variable falls back to the system's temporary folder.
        path = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        path /= "text-" + std::to_string(::getpid());
    }
    ~ProcessDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& processDir() {
    static ProcessDir dir;
    return dir.path;
}

}  // namespace

// Reusing a name within one process deletes what the earlier call left there.
std::string freshDir(const std::string& name) {
    const std::filesystem::path dir = processDir() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The static runs the generators at most once per process; later calls return the same path.
const std::string& fontDataDir() {
    static const std::string dir = kstest::sharedFolder("fontdata", [](const std::string& d) {
        std::string err;
        bool ok = content::writeFontContent(d, err);
        EXPECT_TRUE(ok) << err;
        ok = ok && content::writeTestAnimation(d, err);
        EXPECT_TRUE(ok) << err;
        return ok;
    });
    return dir;
}

void useDataDir(const std::string& dir) {
    plat::InitOptions opt;
    opt.backend = plat::Backend::Headless;
    opt.dataDir = dir;
    ASSERT_TRUE(plat::init(opt));
}

void resetLibrary(plat::Device3D* dev) {
    NgrResetScene();
    kstest::resetCommandBuffer();
    NgrSetD3DDevice(dev);
    kstest::resetRenderState(0);  // start-up switches blending off
    Ngr2DForceMode(1, 384, 240);
    NgrLoadIdentity();

    initReplaceTexture2();
    NgrD3DInitBuffer();
    systemRam = SYSTEM_RAM{};
    // These globals outlive a test, so a text position or layout left by one would otherwise carry
    // into the next.
    ascSceneID = -1;
    ascTexID = -1;
    ascKind = 0;
    ascPosition[0] = ascPosition[1] = 0;
    pl1data.controller = pl2data.controller = 0;
    worldReset();
}

void TextTest::SetUp() {
    useDataDir(fontDataDir());
    resetLibrary(&dev);
}

void TextTest::TearDown() {
    initReplaceTexture2();
    NgrResetScene();
    // The frees above are queued commands, so they must be replayed while the buffer and device
    // are still attached.
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
    plat::shutdown();
}

void TextTest::startText(uint8_t region) {
    systemRam.region = region;
    initAscii();
    replay();
    // Drops the calls logged by the font set-up, so a test sees just its own.
    dev.reset();
}

void TextTest::replay() {
    dev.reset();
    NgrD3DDrawBufferedPrimitive();
}

std::vector<Quad> TextTest::quads() const {
    std::vector<Quad> out;
    uint32_t texture = 0;
    for (const kstest::DeviceCall& c : dev.calls) {
        // The handle stays in force until the next change, so several draws can share one; it is 0
        // before the first.
        if (c.kind == kstest::DeviceCall::RenderState && c.a == plat::RS_TEXTUREHANDLE) texture = c.b;
        if (c.kind != kstest::DeviceCall::Draw || c.a != plat::PT_TRIANGLESTRIP || c.vertices.size() != 4) continue;
        // Strip order 0, 1, 3, 2 of the corners.
        const plat::TLVertex* v = c.vertices.data();
        Quad q;
        q.x0 = v[0].sx;
        // Screen y grows downwards and text y upwards from the bottom of 240 lines: sy 16 gives
        // 224.
        q.y0 = 240.0f - v[0].sy;
        q.x1 = v[3].sx;
        q.y1 = 240.0f - v[3].sy;
        q.u0 = v[0].tu * 256.0f;
        q.v0 = v[0].tv * 256.0f;
        q.u1 = v[3].tu * 256.0f;
        q.v1 = v[3].tv * 256.0f;
        q.color[0] = v[0].color;
        q.color[1] = v[1].color;
        q.color[2] = v[3].color;
        q.color[3] = v[2].color;
        q.z = v[0].sz;
        q.texture = texture;
        out.push_back(q);
    }
    return out;
}

uint32_t TextTest::handleOfScene(int sceneTextureId) const { return handleOfNumber(NgrGetSceneTextureID(sceneTextureId)); }

uint32_t TextTest::handleOfNumber(int textureNumber) const { return dev.textureHandle(textureNumber); }

// Rounds each quad to its cell and glyph; cells without a quad stay blank, and a later quad on the
// same cell wins. With u0 36 and v0 16 the column is 2 and the row 1, so the character is 32 + 10
// + 2 = 44, a comma.
std::string spell(const std::vector<Quad>& q, float startX, float w, int cells) {
    std::string s(static_cast<size_t>(cells), ' ');
    for (const Quad& g : q) {
        const int at = static_cast<int>((g.x0 - startX) / w + 0.5f);
        if (at < 0 || at >= cells) continue;
        const int col = static_cast<int>(g.u0 / 18.0f + 0.5f), row = static_cast<int>(g.v0 / 16.0f + 0.5f);
        s[static_cast<size_t>(at)] = static_cast<char>(32 + row * 10 + col);
    }
    return s;
}

}  // namespace texttest
