// Platform core: backend choice, clocks, debug output and message boxes.
#include "platform/plat.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/detail.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/video.h"

namespace plat {

namespace {

struct Core {
    bool up = false;
    Backend backend = Backend::Headless;
    std::string dataDir = ".";
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    uint32_t virtualMs = 0;
    std::deque<Event> posted;
};

Core& core() {
    static Core c;
    return c;
}

FILE* debugStream() {
    static FILE* f = [] {
        const char* path = std::getenv("KS_DEBUG_LOG");
        if (path && *path) {
            if (FILE* lf = std::fopen(path, "a")) return lf;
        }
        return stderr;
    }();
    return f;
}

bool quiet() {
    static bool q = [] {
        const char* v = std::getenv("KS_QUIET");
        return v && *v && *v != '0';
    }();
    return q;
}

}  // namespace

namespace headless {
void advanceVirtualClock(uint32_t ms);
}

bool init(const InitOptions& opt) {
    Core& c = core();
    if (c.up) shutdown();
    c.backend = opt.backend;
    c.dataDir = opt.dataDir.empty() ? std::string(".") : opt.dataDir;
    c.start = std::chrono::steady_clock::now();
    c.virtualMs = 0;
    c.posted.clear();
    if (opt.backend == Backend::Headless) headless::reset();
    if (!detail::initVideo(opt)) return false;
    if (!detail::initInput(opt)) {
        detail::shutdownVideo();
        return false;
    }
    if (!detail::initAudio(opt)) {
        detail::shutdownInput();
        detail::shutdownVideo();
        return false;
    }
    c.up = true;
    return true;
}

void shutdown() {
    Core& c = core();
    if (!c.up) return;
    detail::shutdownAudio();
    detail::shutdownInput();
    detail::shutdownVideo();
    c.up = false;
}

Backend backend() { return core().backend; }
const std::string& dataDir() { return core().dataDir; }

uint32_t ticks() {
    Core& c = core();
    if (c.backend == Backend::Headless) return c.virtualMs;
    auto d = std::chrono::steady_clock::now() - c.start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

void sleep(uint32_t ms) {
    Core& c = core();
    if (c.backend == Backend::Headless) {
        c.virtualMs += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void waitUntil(uint32_t tick) {
    Core& c = core();
    if (c.backend == Backend::Headless) {
        if (static_cast<int32_t>(tick - c.virtualMs) > 0) c.virtualMs = tick;
        return;
    }
    const int32_t left = static_cast<int32_t>(tick - ticks());
    if (left <= 0) return;
    detail::sleepUntil(c.start + std::chrono::milliseconds(tick));
}

namespace detail {

void sleepUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    // Most of the wait in one sleep that ends shortly before the deadline (a sleep
    // may overshoot by the timer's slack), then the rest in short sleeps: the
    // processor is left alone, and the deadline is met within a tenth of a
    // millisecond.
    constexpr auto kMargin = microseconds(1000);
    constexpr auto kStep = microseconds(100);
    auto now = steady_clock::now();
    if (deadline - now > kMargin) {
        std::this_thread::sleep_until(deadline - kMargin);
        now = steady_clock::now();
    }
    while (now < deadline) {
        std::this_thread::sleep_for(std::min<steady_clock::duration>(deadline - now, kStep));
        now = steady_clock::now();
    }
}

}  // namespace detail

namespace headless {
void advanceVirtualClock(uint32_t ms) { core().virtualMs += ms; }
}  // namespace headless

namespace {

std::mutex debugMutex;
bool debugLineOpen = false;  // the last text written did not end its line

void writeDebug(const char* text, bool ownLine) {
    if (quiet() || !text || !*text) return;
    std::lock_guard<std::mutex> lock(debugMutex);
    // A message starts on a line of its own, even after a line of progress dots.
    if (ownLine && debugLineOpen && text[0] != '\n') std::fputc('\n', debugStream());
    std::fputs(text, debugStream());
    std::fflush(debugStream());
    debugLineOpen = text[std::strlen(text) - 1] != '\n';
}

}  // namespace

void debugOut(const char* text) { writeDebug(text, false); }

bool debugOutputIsStderr() { return !quiet() && debugStream() == stderr; }

void vdebugf(const char* fmt, va_list ap) {
    char buf[1024];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    writeDebug(buf, true);
}

void debugf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vdebugf(fmt, ap);
    va_end(ap);
}

std::string messageBoxLine(const char* text, unsigned flags, const char* english) {
    std::string line = english ? english : (text ? text : "");
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line += (flags & 0xF) == MB_OKCANCEL ? " [Return: OK, Esc: Cancel]" : " [Return: OK]";
    return line;
}

int messageBoxKeyAnswer(uint32_t keyCode, unsigned flags) {
    if (keyCode == KEY_RETURN || keyCode == KEY_PAD_ENTER) return IDOK;
    if (keyCode == KEY_ESCAPE) return (flags & 0xF) == MB_OKCANCEL ? IDCANCEL : IDOK;
    return 0;
}

int messageBox(const char* text, const char* caption, unsigned flags, const char* english) {
    debugf("[%s] %s\n", caption ? caption : "", text ? text : "");
    // Said on the terminal too: the box may sit where nobody sees it (behind the
    // window, on another display) and its own text may not be the user's language.
    std::fprintf(stderr, "message box: %s\n", messageBoxLine(text, flags, english).c_str());
    std::fflush(stderr);
    return video().messageBox(text ? text : "", caption ? caption : "", flags);
}

void postEvent(const Event& ev) { core().posted.push_back(ev); }

bool peekEvent(Event& ev) {
    detail::pumpAudio();
    Core& c = core();
    if (!c.posted.empty()) {
        ev = c.posted.front();
        c.posted.pop_front();
        return true;
    }
    return video().pollEvent(ev);
}

}  // namespace plat
