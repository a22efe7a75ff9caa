// Real frames for the benchmarks, made by the game itself: the game runs
// headless on the stand-in data folder (as ks3030-mkdata writes it) with a pad
// script (player 1 against the CPU), and chosen frames are captured as the
// device sees them (FrameStream) by a device standing in front of the software
// device. A headless game draws only the frames it is asked for, and in the
// others the part display records none of the plain parts' triangles, so the
// capture asks the game to draw the frames around each one it captures: a
// captured frame holds everything the game draws on a display
// (tests/softdev/capture_test.cpp compares the two). The game is
// deterministic, so the same build captures the same frames every time.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "VXLlib/NgrAppWindow.h"
#include "bench/frame_stream.h"
#include "content/generate.h"
#include "game/mother.h"
#include "platform/instance.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "platform/store.h"
#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "state/records.h"

namespace bench {

// Forwards every call to the game's device and keeps what a capture needs: the
// texels of every slot and system texture, the render states and the clear
// colour. Between two presents it records the calls of the frame asked for.
class CaptureDevice final : public plat::Device3D {
public:
    explicit CaptureDevice(plat::SoftDevice& real) : real_(real) {
        for (uint32_t s = 0; s < plat::RS_COUNT; ++s) rs_[s] = real.renderState(s);
        slots_.resize(plat::MAX_TEXTURE_SLOTS);
    }

    // Captures the frame drawn after the next present.
    void arm() { armed_ = true; }
    // Off: the calls that only make pixels (draws, clears, depth fills) are
    // captured but not passed on, so the device draws nothing (the game sends
    // the same calls whatever the device makes of them).
    void passPixelsOn(bool on) { pixels_ = on; }
    std::vector<FrameStream> frames;
    int unknownTextures = 0;  // captured choices of a texture the device never saw uploaded

    int width() const override { return real_.width(); }
    int height() const override { return real_.height(); }
    void beginScene() override { real_.beginScene(); }
    void endScene() override { real_.endScene(); }
    void setRenderState(uint32_t state, uint32_t value) override {
        if (state < plat::RS_COUNT) rs_[state] = value;
        if (capturing_) {
            StreamCmd c;
            c.kind = StreamCmd::State;
            c.a = state;
            c.b = state == plat::RS_TEXTUREHANDLE ? textureOf(value) : value;
            cur_.cmds.push_back(std::move(c));
        }
        real_.setRenderState(state, value);
    }
    void drawPrimitive(uint32_t type, const plat::TLVertex* v, uint32_t count) override {
        if (capturing_ && v != nullptr) {
            StreamCmd c;
            c.kind = StreamCmd::Draw;
            c.a = type;
            c.verts.assign(v, v + count);
            cur_.cmds.push_back(std::move(c));
        }
        if (pixels_) real_.drawPrimitive(type, v, count);
    }
    void clear(const plat::ClearRect* rects, uint32_t count, uint32_t flags) override {
        if (capturing_) {
            StreamCmd c;
            c.kind = StreamCmd::Clear;
            c.b = flags;
            if (rects != nullptr) c.rects.assign(rects, rects + count);
            if (rects != nullptr && count == 0) c.b = 0;  // nothing to clear
            cur_.cmds.push_back(std::move(c));
        }
        if (pixels_) real_.clear(rects, count, flags);
    }
    void setClearColor(float r, float g, float b) override {
        clear_[0] = r, clear_[1] = g, clear_[2] = b;
        if (capturing_) {
            StreamCmd c;
            c.kind = StreamCmd::ClearColor;
            c.f[0] = r, c.f[1] = g, c.f[2] = b;
            cur_.cmds.push_back(std::move(c));
        }
        real_.setClearColor(r, g, b);
    }
    void depthFill(float depth) override {
        if (capturing_) {
            StreamCmd c;
            c.kind = StreamCmd::DepthFill;
            c.f[0] = depth;
            cur_.cmds.push_back(std::move(c));
        }
        if (pixels_) real_.depthFill(depth);
    }
    uint32_t uploadTexture(int slot, int w, int h, plat::TexFormat fmt, const uint16_t* texels,
                           size_t texelCount) override {
        const uint32_t handle = real_.uploadTexture(slot, w, h, fmt, texels, texelCount);
        if (slot >= 0 && slot < plat::MAX_TEXTURE_SLOTS) {
            Slot& s = slots_[slot];
            s = Slot{};
            if (handle != 0) {
                s.handle = handle;
                s.tex = StreamTexture{w, h, fmt, std::vector<uint16_t>(texels, texels + static_cast<size_t>(w) * h)};
            }
        }
        if (capturing_) uploadedInFrame_ = true;
        return handle;
    }
    uint32_t textureHandle(int slot) const override { return real_.textureHandle(slot); }
    plat::SysTexId createSystemTexture(int w, int h, plat::TexFormat fmt, const uint16_t* texels,
                                       size_t texelCount) override {
        const plat::SysTexId id = real_.createSystemTexture(w, h, fmt, texels, texelCount);
        if (id != 0)
            system_[id] = StreamTexture{w, h, fmt, std::vector<uint16_t>(texels, texels + static_cast<size_t>(w) * h)};
        return id;
    }
    void releaseSystemTexture(plat::SysTexId id) override {
        system_.erase(id);
        real_.releaseSystemTexture(id);
    }
    bool overwriteTexture(int slot, plat::SysTexId src) override {
        const bool ok = real_.overwriteTexture(slot, src);
        if (ok) {
            slots_[slot].tex.texels = system_[src].texels;
            ++slots_[slot].version;
        }
        return ok;
    }
    void releaseTexture(int slot) override {
        if (slot >= 0 && slot < plat::MAX_TEXTURE_SLOTS) slots_[slot] = Slot{};
        real_.releaseTexture(slot);
    }
    void releaseAllTextures() override {
        for (Slot& s : slots_) s = Slot{};
        real_.releaseAllTextures();
    }
    void present() override {
        real_.present();
        if (capturing_) {
            capturing_ = false;
            if (uploadedInFrame_) std::fprintf(stderr, "capture: the frame uploads textures (left out)\n");
            frames.push_back(std::move(cur_));
        }
        if (armed_) {
            armed_ = false;
            startCapture();
        }
    }
    const uint16_t* frontBuffer() const override { return real_.frontBuffer(); }
    const uint16_t* backBuffer() const override { return real_.backBuffer(); }
    bool tellsFrameChanges() const override { return real_.tellsFrameChanges(); }

private:
    struct Slot {
        uint32_t handle = 0;
        int version = 0;
        StreamTexture tex;
    };

    void startCapture() {
        capturing_ = true;
        uploadedInFrame_ = false;
        cur_ = FrameStream{};
        cur_.width = width();
        cur_.height = height();
        index_.clear();
        for (uint32_t s = 0; s < plat::RS_COUNT; ++s)
            cur_.states[s] = s == plat::RS_TEXTUREHANDLE ? textureOf(rs_[s]) : rs_[s];
        std::copy(clear_, clear_ + 3, cur_.clearColor);
    }

    // A device handle as the stream's texture number (index + 1; 0 for none or
    // a handle that names no texture), the slot's texels taken as they are now.
    uint32_t textureOf(uint32_t handle) {
        if (handle == 0) return 0;
        const Slot& s = slots_[(handle - 1) % plat::MAX_TEXTURE_SLOTS];
        if (s.handle != handle) {
            ++unknownTextures;
            return 0;
        }
        const uint64_t key = (static_cast<uint64_t>(handle) << 20) | static_cast<uint64_t>(s.version);
        auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        cur_.textures.push_back(s.tex);
        const uint32_t n = static_cast<uint32_t>(cur_.textures.size());
        index_[key] = n;
        return n;
    }

    plat::SoftDevice& real_;
    uint32_t rs_[plat::RS_COUNT] = {};
    float clear_[3] = {0, 0, 0};
    std::vector<Slot> slots_;
    std::unordered_map<plat::SysTexId, StreamTexture> system_;
    bool armed_ = false, capturing_ = false, uploadedInFrame_ = false, pixels_ = true;
    FrameStream cur_;
    std::unordered_map<uint64_t, uint32_t> index_;
};

// Player 1 (Ravo, the pad script) against the CPU (Fenro): the entrance, then
// guarding, dashes, combos, a catch and its throw, flight in every direction.
// The fight script's first fighting frame (the entrance and the barrier's build
// before it), and READY's length before the fight.
constexpr long kScriptFightFrom = 400;
constexpr long kReadyFrames = 100;

inline const char* fightScript() {
    return "0 0 0\n400 0080 0\n430 4080 0\n431 6080 0\n432 2080 0\n433 3080 0\n434 1080 0\n435 9080 0\n"
           "436 8080 0\n437 c080 0\n438 0080 0\n470 0 0\n480 00b0 0\n540 0 0\n550 1030 0\n552 0 0\n"
           "590 0030 0\n591 0 0\n603 0010 0\n604 0 0\n640 0010 0\n641 0 0\n646 0010 0\n647 0 0\n"
           "654 0020 0\n655 0 0\n700 0010 0\n701 0 0\n707 0020 0\n708 0 0\n750 0090 0\n751 0 0\n"
           "900 8000 0\n930 9000 0\n960 1000 0\n990 3000 0\n1020 2000 0\n1050 6000 0\n1080 4000 0\n"
           "1110 c000 0\n1140 0 0\n1180 0020 0\n1181 0 0\n";
}

// The fight script with every frame number moved by `by`.
inline std::string shiftedFightScript(long by) {
    std::string out, line;
    const std::string script = fightScript();
    size_t at = 0;
    while (at < script.size()) {
        const size_t end = script.find('\n', at);
        line = script.substr(at, end - at);
        at = end == std::string::npos ? script.size() : end + 1;
        long frame = 0;
        char words[64] = {};
        if (std::sscanf(line.c_str(), "%ld %63[^\n]", &frame, words) != 2) continue;
        out += std::to_string(frame + by) + " " + words + "\n";
    }
    return out;
}

// The fight frames the benchmarks capture and time, counted as runGame counts
// them from the first round's READY (350 to 1,100 frames into the fight), and
// the frames the game runs for them.
inline const std::vector<int> kCaptureFrames = {450, 600, 750, 900, 1050, 1200};
constexpr int kCaptureGameFrames = 1250;

struct GameRun {
    std::vector<FrameStream> frames;  // the captured frames, in order
    bool ok = false;
};

// How the game is asked to draw. The benchmark's way: the start-up's drawn
// frames, the few around each frame captured. A test's reference: every frame
// from the first capture on, set straight on the rendering library, as a game
// on a display draws them (the device left to draw no pixel of them: the
// reference is what the game sends).
enum class Drawn { AroundCaptures, EveryFrameFromTheFirst };

// Runs the game headless for `total` frames and captures the frames in `at`
// (frame numbers, ascending, below total). dataDir: a data folder written
// before (read only); empty: one is generated for the run.
inline GameRun runGame(const std::vector<int>& at, int total, const std::string& dataDir = {},
                       Drawn drawn = Drawn::AroundCaptures) {
    namespace fs = std::filesystem;
    GameRun out;
    static int runs = 0;
    const std::string dir =
        (fs::temp_directory_path() / ("ks-bench-" + std::to_string(::getpid()) + "-" + std::to_string(runs++))).string();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir + "/config", ec);
    std::string data = dataDir;
    if (data.empty()) {
        data = dir;
        std::string err;
        if (!content::generateAll(dir, err)) {
            std::fprintf(stderr, "capture: no stand-in data: %s\n", err.c_str());
            return out;
        }
    }
    // Player 1 joins in the attract pass; the fight script follows once the first
    // round is under way.
    std::ofstream(dir + "/pads.txt") << "0 0 0\n200 0040 0\n201 0 0\n";
    ::setenv("KS_INSTANCE_LOCK", (dir + "/instance.lock").c_str(), 1);
    ::setenv("KS_CONFIG_DIR", (dir + "/config").c_str(), 1);
    plat::storeSetDirectory(dir + "/config");

    // Ravo against Fenro, two rounds of 60 s to win, the barrier's build first.
    motherTest.enemy = FT_FENRO;
    motherTest.roundsToWin = 2;
    motherTest.roundFrames = 60 * 60;
    motherTest.barrierShow = 1;

    // The frames drawn: from one before the present that starts a capture
    // (its commands are recorded during the frame before) to a few after.
    std::vector<uint32_t> drawnFrom;
    auto drawnNear = [&drawnFrom](uint32_t frame) {
        for (uint32_t from : drawnFrom)
            if (frame + 1 >= from && frame <= from + 3) return true;
        return false;
    };
    if (plat::init({plat::Backend::Headless, data})) {
        KS_OPTIONS opt;
        opt.headless = true;
        opt.platformReady = true;
        opt.dataDir = data;
        opt.configDir = dir + "/config";
        opt.frames = -1;
        opt.fighters[0] = FT_RAVO;
        opt.fighters[1] = FT_FENRO;
        opt.padScript = dir + "/pads.txt";
        if (drawn == Drawn::AroundCaptures) opt.drawnFrames = drawnNear;
        int exitCode = 0;
        plat::SoftDevice* soft = nullptr;
        if (ksStartup(opt, &exitCode) && (soft = dynamic_cast<plat::SoftDevice*>(_ngr_d3dDevice)) != nullptr) {
            // The capture device stands in front from here on, so that it sees
            // the textures the match loads (the stage's, the fighters', the
            // display's) and a captured frame carries them.
            CaptureDevice capture(*soft);
            capture.passPixelsOn(drawn == Drawn::AroundCaptures);
            NgrSetD3DDevice(&capture);
            // Up to the first round's READY; the script's frame kScriptFightFrom is
            // the round's first fighting frame.
            for (int i = 0; i < 4000 && playFlag != -1; ++i)
                if (!ksFrameLoopStep()) break;
            const long shift = long(ksFrameNo) - 1 + kReadyFrames - kScriptFightFrom;
            std::string err;
            if (playFlag != -1 || shift < 0 || !padScriptParse(shiftedFightScript(shift), "fight", &err)) {
                std::fprintf(stderr, "capture: the first round did not begin %s\n", err.c_str());
                NgrSetD3DDevice(soft);
                ksShutdown();
                plat::shutdown();
                plat::releaseSingleInstance();
                return out;
            }
            while (long(ksFrameNo) < shift)
                if (!ksFrameLoopStep()) break;
            size_t next = 0;
            out.ok = true;
            for (int f = 0; f < total; ++f) {
                if (next < at.size() && at[next] == f + 1) {
                    capture.arm();  // this frame's present starts the capture of the next
                    drawnFrom.push_back(_ngr_PresentCount);
                    if (drawn == Drawn::EveryFrameFromTheFirst && next == 0) {
                        const uint32_t from = _ngr_PresentCount > 2 ? _ngr_PresentCount - 2 : 0;
                        NgrSetDrawnFrames([from](uint32_t frame) { return frame >= from; });
                    }
                    ++next;
                }
                const uint32_t first = ksFrameNo;
                for (int pass = 0; pass < 64 && ksFrameNo == first; ++pass)
                    if (!ksFrameLoopStep()) break;
                if (ksFrameNo == first) {
                    std::fprintf(stderr, "capture: the game stopped at frame %d\n", f);
                    out.ok = false;
                    break;
                }
            }
            NgrSetD3DDevice(soft);
            if (capture.unknownTextures != 0)
                std::fprintf(stderr, "capture: %d texture choices name a texture uploaded before the capture device\n",
                             capture.unknownTextures);
            out.frames = std::move(capture.frames);
            ksShutdown();
        } else {
            std::fprintf(stderr, "capture: the game did not start\n");
        }
        plat::shutdown();
    } else {
        std::fprintf(stderr, "capture: the headless platform did not start\n");
    }
    plat::releaseSingleInstance();
    ::unsetenv("KS_INSTANCE_LOCK");
    ::unsetenv("KS_CONFIG_DIR");
    fs::remove_all(dir, ec);
    if (out.frames.size() != at.size()) out.ok = false;
    return out;
}

}  // namespace bench
