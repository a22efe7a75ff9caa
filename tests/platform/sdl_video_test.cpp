// The SDL window service's choice of display (built only with SDL).
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef KS_HAVE_SDL
#include "platform/sdl/sdl_video.h"

namespace {

using plat::sdl::driverShowsAWindow;

// SDL's own fall-backs without a display show nothing; a driver the user chose
// is the display asked for, whatever it is.
TEST(SdlVideoTest, OffscreenAndDummyDriversCountAsNoDisplayUnlessChosen) {
    struct Case {
        const char* driver;
        const char* chosen;
        bool shows;
    };
    const Case cases[] = {
        {"x11", nullptr, true},           {"wayland", nullptr, true},      {"KMSDRM", nullptr, true},
        {"offscreen", nullptr, false},    {"dummy", nullptr, false},       {"Offscreen", "", false},
        {"offscreen", "offscreen", true}, {"dummy", "dummy", true},        {"dummy", "x11,dummy", true},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver ? c.driver : "(none)") + " / " + (c.chosen ? c.chosen : "(none)"));
        EXPECT_EQ(driverShowsAWindow(c.driver, c.chosen), c.shows);
    }
}

// Chosen by the user, the dummy driver opens the window service.
TEST(SdlVideoTest, ChosenDummyDriverOpens) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string keep = saved ? saved : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_NE(plat::sdl::makeVideo(), nullptr);
    if (saved) {
        ::setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    } else {
        ::unsetenv("SDL_VIDEODRIVER");
    }
}

}  // namespace
#endif
namespace sdl_video_test {


}  // namespace sdl_video_test
