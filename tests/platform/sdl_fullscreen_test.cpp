// Full screen on an X server without a window manager (a kiosk, a bare server):
// the window covers the whole display and shows the whole picture, scaled with
// its aspect kept, as the window shows it unscaled. Run on a private Xvfb, the
// pictures read back with xwd; skipped, saying why, where neither can be run.
// It costs some 5 s, most of it waiting: the X server starts in about a second
// and each window is shown a while before it is read; listed in
// tests/ctest_cost.txt, so it runs in a process of its own, first.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef KS_HAVE_SDL
#include "platform/sdl/sdl_video.h"
#include "support/store_sandbox.h"
#endif

extern char** environ;

#ifdef KS_HAVE_SDL
// LeakSanitizer, for this program (the one test program that loads the
// system's GL stack): what the system's libraries keep until the process
// ends is not ours. libdbus, which SDL's X11 video starts (this SDL has no way
// to shut it down); the GL libraries that SDL's accelerated renderer loads
// (SDL_CreateRenderer: the dispatch libraries, Mesa's GLX, its driver and the
// LLVM it compiles with), whose one-time set-ups hold their blocks for good.
// They are named by library, so a leak is let pass only where one of them is
// on its stack: the game's own window and renderer code is still checked.
// Those libraries are built without frame pointers, which the fast unwinder
// follows: it stops at the sanitizer's own frame, and no library could be
// named. Here every allocation's stack is walked whole (this program's cases
// allocate little but through Mesa: the full-screen check takes about 3 s of
// CPU more).
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGL.so\n"
           "leak:libGLX.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n";
}
extern "C" __attribute__((used)) const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif

namespace sdl_fullscreen_test {

#ifdef KS_HAVE_SDL
namespace {

// The first of `names` found on PATH, or "".
std::string onPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string file = dir + "/" + name;
        if (::access(file.c_str(), X_OK) == 0) return file;
    }
    return "";
}

// A private X server of the given size, with no window manager; its display
// number chosen by the server itself.
class XServer {
public:
    XServer(int w, int h) {
        const std::string xvfb = onPath("Xvfb");
        if (xvfb.empty()) {
            why_ = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            why_ = "no pipe for Xvfb's display number";
            return;
        }
        const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            pid_ = -1;
            why_ = "Xvfb cannot be started";
            return;
        }
        // The server writes its display number once it listens (10 s at most).
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb started but no X display answered";
            return;
        }
        display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }
    const std::string& whyNot() const { return why_; }

private:
    pid_t pid_ = -1;
    std::string display_, why_;
};

// What xwd reads of a window: its place on the screen and its pixels (0xRRGGBB).
struct Shot {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int px_, int py) const { return px[size_t(py) * size_t(w) + size_t(px_)]; }
};

uint32_t be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// The window titled `title` on `display`, through xwd (false when it cannot be read).
bool shoot(const std::string& xwd, const std::string& display, const std::string& title, const std::string& file,
           Shot* shot) {
    const std::string cmd = "DISPLAY=" + display + " " + xwd + " -silent -name '" + title + "' > " + file;
    if (std::system(cmd.c_str()) != 0) return false;
    const std::string d = kstest::readWholeFile(file);
    if (d.size() < 100) return false;
    const uint32_t header = be32(d, 0), w = be32(d, 16), h = be32(d, 20), byteOrder = be32(d, 28);
    const uint32_t bitsPerPixel = be32(d, 44), bytesPerLine = be32(d, 48), colours = be32(d, 76);
    if ((bitsPerPixel != 32 && bitsPerPixel != 24) || w == 0 || h == 0) return false;
    const size_t bytes = bitsPerPixel / 8;
    const size_t start = header + size_t(colours) * 12;
    if (d.size() < start + size_t(bytesPerLine) * h) return false;
    shot->w = int(w);
    shot->h = int(h);
    shot->x = int(be32(d, 88));
    shot->y = int(be32(d, 92));
    shot->px.resize(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // Blue, green, red from the low byte up (or the reverse).
            const size_t p = start + size_t(y) * bytesPerLine + size_t(x) * bytes;
            const size_t r = byteOrder == 0 ? p + 2 : p + bytes - 3, b = byteOrder == 0 ? p : p + bytes - 1;
            const uint32_t v =
                (uint32_t(uint8_t(d[r])) << 16) | (uint32_t(uint8_t(d[p + (byteOrder == 0 ? 1 : bytes - 2)])) << 8) |
                uint8_t(d[b]);
            shot->px[size_t(y) * w + x] = v;
        }
    return true;
}

// The picture: 8 x 6 blocks of 80 x 80 pixels, each its own colour.
constexpr int kW = 640, kH = 480, kBlock = 80;
uint16_t blockColour(int bx, int by) {
    const int r = 4 + bx * 3, g = 8 + by * 10, b = (bx + by) % 2 ? 28 : 6;
    return uint16_t((r << 11) | (g << 5) | b);
}
uint32_t rgb888(uint16_t c) {
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}
bool near(uint32_t a, uint32_t b) {
    for (int s : {0, 8, 16})
        if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > 6) return false;
    return true;
}

// Shows the picture until what the window shows has settled (the server maps
// the window a little after it is made).
void showFor(plat::Video& video, const std::vector<uint16_t>& picture, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        plat::Event ev;
        while (video.pollEvent(ev)) {
        }
        video.present(picture.data(), kW, kH);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(SdlFullScreen, ShowsTheWholePictureScaledWithoutAWindowManager) {
    const std::string xwd = onPath("xwd");
    if (xwd.empty()) GTEST_SKIP() << "xwd is not installed (Debian package x11-apps): nothing can read the screen";
    constexpr int kScreenW = 1280, kScreenH = 800;  // wider than 4:3: bars left and right
    XServer server(kScreenW, kScreenH);
    if (server.display().empty()) GTEST_SKIP() << server.whyNot() << ": full screen is not checked";

    // The SDL window on that server alone.
    struct Env {
        const char* name;
        std::string saved;
        bool was;
    };
    std::vector<Env> env;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        env.push_back({name, v ? v : "", v != nullptr});
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);

    std::vector<uint16_t> picture(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) picture[size_t(y) * kW + x] = blockColour(x / kBlock, y / kBlock);
    kstest::TempDir dir;
    const std::string title = "ks3030 full screen check";
    Shot windowed, full;
    {
        std::unique_ptr<plat::Video> video = plat::sdl::makeVideo();
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(video->openWindow(title.c_str(), kW, kH, false));
        showFor(*video, picture, 300);
        ASSERT_TRUE(shoot(xwd, server.display(), title, dir.file("window.xwd"), &windowed));
        video->closeWindow();
        ASSERT_TRUE(video->openWindow(title.c_str(), kW, kH, true));
        showFor(*video, picture, 300);
        ASSERT_TRUE(shoot(xwd, server.display(), title, dir.file("full.xwd"), &full));
    }
    for (const Env& e : env) {
        if (e.was) {
            ::setenv(e.name, e.saved.c_str(), 1);
        } else {
            ::unsetenv(e.name);
        }
    }

    // The window shows the picture as it is.
    ASSERT_EQ(windowed.w, kW);
    ASSERT_EQ(windowed.h, kH);
    // Full screen: the whole display, the picture as large as fits with its
    // aspect kept, black bars beside it.
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    ASSERT_EQ(full.w, kScreenW);
    ASSERT_EQ(full.h, kScreenH);
    const double scale = std::min(double(kScreenW) / kW, double(kScreenH) / kH);
    const int shownW = int(kW * scale + 0.5), shownH = int(kH * scale + 0.5);
    const int left = (kScreenW - shownW) / 2, top = (kScreenH - shownH) / 2;
    int blocks = 0;
    for (int by = 0; by < kH / kBlock; ++by)
        for (int bx = 0; bx < kW / kBlock; ++bx) {
            SCOPED_TRACE(std::to_string(bx) + "," + std::to_string(by));
            const int cx = bx * kBlock + kBlock / 2, cy = by * kBlock + kBlock / 2;
            const uint32_t want = windowed.at(cx, cy);
            EXPECT_TRUE(near(want, rgb888(blockColour(bx, by)))) << std::hex << want;
            // The block's middle and the points a quarter block from it, scaled.
            for (const auto& [dx, dy] : {std::pair{0, 0}, {-kBlock / 4, -kBlock / 4}, {kBlock / 4, kBlock / 4}}) {
                const int sx = left + int((cx + dx) * scale), sy = top + int((cy + dy) * scale);
                EXPECT_TRUE(near(full.at(sx, sy), want)) << std::hex << full.at(sx, sy) << " for " << want;
            }
            ++blocks;
        }
    EXPECT_EQ(blocks, 48);
    for (int y : {0, kScreenH / 2, kScreenH - 1}) {
        EXPECT_EQ(full.at(0, y), 0u) << "the bar left of the picture";
        EXPECT_EQ(full.at(kScreenW - 1, y), 0u) << "the bar right of the picture";
        EXPECT_NE(full.at(left + 2, y), 0u) << "the picture's left edge";
        EXPECT_NE(full.at(left + shownW - 3, y), 0u) << "the picture's right edge";
    }
}

}  // namespace
#endif

}  // namespace sdl_fullscreen_test
