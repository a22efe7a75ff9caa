// The sound archive's reader on arbitrary files: the index the loader builds, the
// lookups of every bank's sounds, the WAVE images they find and the buffers made
// from them; and the listing the inspection uses.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/SeArcWriter.h"
#include "content/WaveWriter.h"
#include "fuzz_support.h"
#include "platform/audio.h"
#include "platform/plat.h"
#include "platform/store.h"
#include "runtime/ds.h"

namespace {

fuzzsupport::Bytes archive(bool damaged) {
    content::SeArcWriter arc;
    std::string err;
    arc.add("ETC00.wav", content::makeWave(content::WaveFormat{2, 22050, 16}, std::vector<uint8_t>(64, 3)), err);
    arc.add("ETC20.wav", content::makeWave(content::WaveFormat{1, 22050, 16}, std::vector<uint8_t>(18500, 9)), err);
    arc.add("RAV01.wav", content::makeWave(content::WaveFormat{1, 11025, 8}, std::vector<uint8_t>(33, 0x90)), err);
    if (damaged) arc.addRaw("RAV02.wav", 0x7FFFFFF0, std::vector<uint8_t>(20, 1));
    return arc.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked({archive(false), archive(true)});
    ::setenv("KS_QUIET", "1", 1);
    const std::string& dir = fuzzsupport::workDir("arc");
    ::mkdir((dir + "/wave").c_str(), 0700);
    plat::storeSetDirectory(dir + "/config");  // no stored install folder: the data folder
    plat::init({plat::Backend::Headless, dir});
    InitDS(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::workDir("arc") + "/wave/se.arc";
    if (!fuzzsupport::saveBytes(path, data, size)) return 0;
    dsOpenArchive();
    LoadDS_SE(nullptr, SE_BANK_COMMON);
    LoadDS_SE(nullptr, SE_BANK_RAVO);
    dsCloseArchive();
    dsplay(SE_BANK_COMMON, 20);
    UnloadDS_SE(SE_BANK_COMMON);
    UnloadDS_SE(SE_BANK_RAVO);

    std::vector<DS_ARCHIVE_ENTRY> entries;
    std::string why;
    if (dsReadArchive(path.c_str(), &entries, &why) != 1) {
        for (const DS_ARCHIVE_ENTRY& e : entries) {
            DS_WAVEFORMAT fmt{};
            const uint8_t* samples = nullptr;
            uint32_t bytes = 0;
            if (DSParseWave(e.image.data(), uint32_t(e.image.size()), &fmt, &samples, &bytes) &&
                (samples < e.image.data() || samples + bytes > e.image.data() + e.image.size()))
                std::abort();  // the samples must lie inside the entry
        }
    }
    return 0;
}
