// Helpers shared by the scene-file tests: temporary files and byte edits.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "content/SceneWriter.h"

namespace scenetest {

// A path under the test temporary folder (KS_TEST_TMP, else the system's), in a
// folder of this process (CTest runs test programs side by side) that is removed
// when the process ends.
inline std::string tmpPath(const std::string& name) {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            const char* base = std::getenv("KS_TEST_TMP");
            path = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
            path /= "scene-" + std::to_string(getpid());
            std::filesystem::create_directories(path);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return (dir.path / name).string();
}

inline std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string p = tmpPath(name);
    content::saveFile(p, bytes);
    return p;
}

inline void putLE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + size_t(i)) = uint8_t(v >> (8 * i));
}

inline uint32_t getLE32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(b.at(at + size_t(i))) << (8 * i);
    return v;
}

// Position of the first occurrence of `needle` in `hay` at or after `from`.
inline size_t find(const std::vector<uint8_t>& hay, const std::vector<uint8_t>& needle, size_t from = 0) {
    for (size_t i = from; i + needle.size() <= hay.size(); ++i)
        if (std::memcmp(hay.data() + i, needle.data(), needle.size()) == 0) return i;
    return std::string::npos;
}

}  // namespace scenetest
