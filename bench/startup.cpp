// Start-up work: everything ksStartup does besides its two-second pause (the
// start sound's one-second hold and the second's sleep after it). Headless,
// the two pass on the virtual clock, so the time measured is the work alone:
// the window and device, the sixteen sound banks from the archive, the
// settings, the kernel, the font and the root process.
//
// The goal is at most 200 ms beyond the pause. Padded: the archive with empty
// entries in front of the sounds (100,000 and 400,000), each of which a lookup
// that scans from the start would read again for every one of the 816 sounds; the
// archive is read and indexed once, so the work grows with its size only.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/SeArcWriter.h"
#include "content/SoundContent.h"
#include "content/WaveWriter.h"
#include "content/generate.h"
#include "program/mainx.h"

namespace {

namespace fs = std::filesystem;

const std::string& dataDir() {
    static const std::string dir = [] {
        const std::string d = (fs::temp_directory_path() / ("ks-bench-startup-" + std::to_string(::getpid()))).string();
        std::string err;
        if (!content::generateAll(d, err)) return std::string();
        return d;
    }();
    return dir;
}

void writeArchive(int padding) {
    std::vector<uint8_t> bytes;
    if (padding > 0) {
        content::SeArcWriter pad;
        for (int i = 0; i < padding; ++i) pad.addRaw("PAD" + std::to_string(i % 1000000), 0, {});
        bytes = pad.bytes();
    }
    const std::vector<uint8_t> sounds = content::buildSoundArchive();
    bytes.insert(bytes.end(), sounds.begin(), sounds.end());
    std::string err;
    content::writeBinaryFile(dataDir() + "/wave/se.arc", bytes, err);
}

void BM_Startup(benchmark::State& state) {
    if (dataDir().empty()) {
        state.SkipWithError("the data folder cannot be made");
        return;
    }
    const int padding = static_cast<int>(state.range(0));
    writeArchive(padding);
    ::setenv("KS_QUIET", "1", 1);
    KS_OPTIONS opt;
    opt.headless = true;
    opt.frames = 1;
    opt.dataDir = dataDir();
    opt.configDir = dataDir() + "/config";
    for (auto _ : state) {
        int code = 0;
        if (!ksStartup(opt, &code)) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        ksShutdown();
        state.ResumeTiming();
    }
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(dataDir() + "/wave/se.arc")) / 1e6;
    state.counters["padding_entries"] = padding;
}
BENCHMARK(BM_Startup)->Arg(0)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!dataDir().empty()) fs::remove_all(dataDir());
    return 0;
}
