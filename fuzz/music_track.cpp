// The music player's track reader on arbitrary files: the file is track 2 of the
// "disc", played and mixed for a moment.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/WaveWriter.h"
#include "fuzz_support.h"
#include "platform/audio.h"
#include "platform/headless/headless_audio.h"
#include "platform/plat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The two seeds differ in channels, rate and sample size, so both sample widths are reached
    // from the start.
    fuzzsupport::writeSeedsIfAsked(
        {content::makeWave(content::WaveFormat{1, 11025, 16}, std::vector<uint8_t>(400, 5)),
         content::makeWave(content::WaveFormat{2, 8000, 8}, std::vector<uint8_t>(100, 0x70))});
    ::setenv("KS_QUIET", "1", 1);
    const std::string& dir = fuzzsupport::workDir("music");
    ::mkdir((dir + "/music").c_str(), 0700);
    // The headless backend lets the target pull the mix itself, without a sound device.
    plat::init({plat::Backend::Headless, dir});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = fuzzsupport::workDir("music") + "/music";
    // The number in the name must match the track given to musicPlay below.
    if (!fuzzsupport::saveBytes(dir + "/track02.wav", data, size)) return 0;
    if (plat::musicOpen(dir.c_str())) {
        plat::musicPlay(2, 0, true);
        // Mixing has to happen between play and stop, as it is what draws samples from the track.
        plat::headless::mixAudio(2048);
        plat::musicCurrentTrack();
        plat::musicStop();
        plat::musicClose();
    }
    return 0;
}
