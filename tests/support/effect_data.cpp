#include "support/effect_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "content/EffectContent.h"
#include "content/EffectModelContent.h"
#include "content/StageContent.h"

namespace kstest {

namespace fs = std::filesystem;

const std::string& effectDataDir() {
    static std::string dir;
    if (!dir.empty()) return dir;
    std::error_code ec;
    std::string base;
    if (const char* t = std::getenv("KS_TEST_TMP"); t && *t)
        base = t;
    else
        base = fs::temp_directory_path().string();
    // Keyed by this program and the time it was built: a rebuilt generator
    // makes a rebuilt program, and so a fresh folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const auto built = fs::last_write_time(exe, ec).time_since_epoch().count();
    const std::string shared = base + "/effects-" + exe.filename().string() + "-" + std::to_string(built);
    if (!fs::exists(shared + "/BIN/p0effect.bin", ec)) {
        fs::create_directories(base, ec);
        const std::string mine = shared + ".part" + std::to_string(::getpid());
        std::string err;
        EXPECT_TRUE(content::writeEffectContent(mine, err)) << err;
        EXPECT_TRUE(content::writeEffectModelContent(mine, err)) << err;
        EXPECT_TRUE(content::writeStageContent(mine, err)) << err;
        // The first process to finish publishes its folder; the others drop theirs.
        fs::rename(mine, shared, ec);
        if (ec) {
            fs::remove_all(mine, ec);
        } else {
            // The folders of this program's earlier builds are stale: they go.
            const std::string prefix = "effects-" + exe.filename().string() + "-";
            for (const auto& e : fs::directory_iterator(base, ec)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(prefix, 0) == 0 && e.path().string() != shared && name.find(".part") == std::string::npos)
                    fs::remove_all(e.path(), ec);
            }
        }
    }
    dir = shared;
    return dir;
}

bool copyEffectData(const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir + "/BIN", ec);
    for (const auto& f : fs::directory_iterator(effectDataDir() + "/BIN", ec)) {
        fs::copy_file(f.path(), dataDir + "/BIN/" + f.path().filename().string(), fs::copy_options::overwrite_existing,
                      ec);
        if (ec) return false;
    }
    return true;
}

}  // namespace kstest
