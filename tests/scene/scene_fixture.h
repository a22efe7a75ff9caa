// The fixture of the loader tests: an empty scene database, a fresh command
// buffer and the recording device as the library's device.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrScene.h"
#include "scene_files.h"
#include "support/library_state.h"
#include "support/recording_device.h"

namespace scenetest {

// An op-9 or op-10 record as the loaders left it in the command buffer.
struct Upload {
    uint32_t op, w, h, format, mipmapMode, smallLod, largeLod, texelCount;
    std::vector<uint16_t> texels;
};

inline std::vector<Upload> recordedUploads() {
    std::vector<Upload> out;
    for (const uint32_t* p = buffer_base; p && p < buffer_stack; p += p[1]) {
        if (p[1] < 2) break;
        if (p[0] != NGR_OP_LOADTEXTURE && p[0] != NGR_OP_LOADTEXTURETOSYSTEM) continue;
        Upload u{p[0], p[2], p[3], p[4], p[5], p[6], p[7], p[8], {}};
        const uint16_t* copy;
        std::memcpy(&copy, p + 9, sizeof copy);
        if (copy) u.texels.assign(copy, copy + u.texelCount);
        out.push_back(std::move(u));
    }
    return out;
}

// A scene file of no parts, trees or textures: one record that changes nothing
// (an empty file is refused as one cut short).
inline std::vector<uint8_t> noScene() { return {241, 0, 0, 0, 0}; }

class SceneTest : public kstest::RecordingLibraryTest {
protected:
    // Loads bytes written to a temporary file; the result of NgrReadSceneInfBin.
    int load(const std::vector<uint8_t>& bytes, const std::string& name = "scene.bin") {
        path = writeTemp(name, bytes);
        return NgrReadSceneInfBin(path.c_str());
    }
    // Same, capturing what the loader wrote on stderr.
    int loadCapturing(const std::vector<uint8_t>& bytes, std::string* err, const std::string& name = "scene.bin") {
        path = writeTemp(name, bytes);
        ::testing::internal::CaptureStderr();
        int r = NgrReadSceneInfBin(path.c_str());
        *err = ::testing::internal::GetCapturedStderr();
        return r;
    }

    std::string path;
};

}  // namespace scenetest
