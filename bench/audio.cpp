// Audio: the cost of one SDL-sized output block with many voices playing, and of
// loading all sixteen effect banks from the generated archive at start-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/SoundContent.h"
#include "platform/audio.h"
#include "platform/headless/headless_audio.h"
#include "platform/plat.h"
#include "runtime/ds.h"

namespace {

// 1024 frames (23 ms of output) with `voices` looping sounds of mixed formats.
void BM_MixBlock(benchmark::State& state) {
    plat::init({plat::Backend::Headless, "."});
    plat::audioStart();
    const int voices = static_cast<int>(state.range(0));
    const plat::PcmFormat formats[] = {{1, 8, 11025}, {2, 16, 22050}, {1, 16, 44100}, {2, 8, 32000}};
    std::vector<uint8_t> bytes(40000, 0x55);
    for (int i = 0; i < voices; ++i) {
        plat::SoundHandle h = plat::soundCreate(formats[i % 4], static_cast<uint32_t>(bytes.size()));
        plat::soundWrite(h, bytes.data(), static_cast<uint32_t>(bytes.size()));
        plat::soundSetLoop(h, 0);
        plat::soundPlay(h);
    }
    for (auto _ : state) benchmark::DoNotOptimize(plat::headless::mixAudio(1024));
    state.SetItemsProcessed(state.iterations() * 1024);
    plat::shutdown();
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Arg(64);

void BM_LoadAllBanks(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "ks-bench-audio").string();
    std::string err;
    if (!content::writeSoundArchive(dir, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    ::setenv("KS_CONFIG_DIR", dir.c_str(), 1);  // no stored install folder: the data folder
    plat::init({plat::Backend::Headless, dir});
    InitDS(nullptr);
    for (auto _ : state) {
        dsOpenArchive();  // as start-up does: the archive read once for all banks
        for (int b = 0; b < DS_BANKS; ++b) LoadDS_SE(nullptr, b);
        dsCloseArchive();
        state.PauseTiming();
        for (int b = 0; b < DS_BANKS; ++b) UnloadDS_SE(b);
        state.ResumeTiming();
    }
    plat::shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadAllBanks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
