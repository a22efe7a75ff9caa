// The data files' checks: whole at start-up, decoded in full on request.
#include "runtime/dataCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <memory>
#include <vector>

#include "VXLlib/Ng3df.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrScene.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "runtime/ds.h"

namespace {

enum class Kind { Scene, Texture, Bitmap, Archive, Music, Other };

Kind kindOf(const char* path) {
    const char* dot = std::strrchr(path, '.');
    if (!dot) return Kind::Other;
    auto is = [dot](const char* ext) { return strcasecmp(dot, ext) == 0; };
    if (is(".bin")) return Kind::Scene;
    if (is(".3df")) return Kind::Texture;
    if (is(".bmp")) return Kind::Bitmap;
    if (is(".arc")) return Kind::Archive;
    if (is(".wav")) return Kind::Music;
    return Kind::Other;
}

struct Closer {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, Closer>;

// The file opened and its size; false with *why when it is missing or empty.
bool openSized(const char* path, File* f, int64_t* size, std::string* why) {
    f->reset(plat::openHostFile(path, "rb"));
    if (!*f) {
        *why = "not found";
        return false;
    }
    *size = -1;
    if (std::fseek(f->get(), 0, SEEK_END) == 0) *size = std::ftell(f->get());
    std::fseek(f->get(), 0, SEEK_SET);
    if (*size < 0) {
        *why = "cannot be read";
        return false;
    }
    if (*size == 0) {
        *why = "is empty (0 bytes): the file is cut short";
        return false;
    }
    return true;
}

bool readU32(FILE* f, uint32_t* v) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// A scene file's records at the file's own level: each record's tag and value
// read, each compressed block's stated length inside the file (its contents are
// not decoded), each plain section's items ending inside the file.
bool sceneWhole(const char* path, std::string* why) {
    File f;
    int64_t size = 0;
    if (!openSized(path, &f, &size, why)) return false;
    FILE* fp = f.get();
    auto left = [&] { return size - int64_t(std::ftell(fp)); };
    auto fail = [&](const std::string& what) {
        *why = what + " at byte " + std::to_string(std::ftell(fp)) + " of " + std::to_string(size);
        return false;
    };
    // The packed block's tree and symbol count come before its code bits.
    constexpr uint32_t kBlockHead = 512 * 2 + 4;
    for (;;) {
        const int tag = std::fgetc(fp);
        if (tag == EOF) return true;
        uint32_t value = 0;
        if (!readU32(fp, &value)) return fail("the file ends inside a record");
        switch (tag) {
        case 240:
            if (value < kBlockHead || int64_t(value) > left())
                return fail("a compressed block of " + std::to_string(value) + " bytes does not fit (" +
                            std::to_string(left()) + " left)");
            std::fseek(fp, long(value), SEEK_CUR);
            break;
        case 0:
        case 32:
        case 64:
            // n objects, each a run of items (tag, length, bytes) closed by item 255.
            if (int64_t(value) > left()) return fail(std::to_string(value) + " items cannot fit");
            for (uint32_t done = 0; done < value;) {
                const int item = std::fgetc(fp);
                if (item == EOF) return fail("the file ends inside a section");
                if (item == 255) {
                    ++done;
                    continue;
                }
                uint32_t len = 0;
                if (!readU32(fp, &len)) return fail("the file ends inside an item");
                if (int64_t(len) > left()) return fail("an item of " + std::to_string(len) + " bytes runs past the end");
                std::fseek(fp, long(len), SEEK_CUR);
            }
            break;
        default:
            break;
        }
    }
}

// A .3df file's header, and the texels it states inside the file.
bool textureWhole(const char* path, std::string* why, bool decode) {
    File f;
    int64_t size = 0;
    if (!openSized(path, &f, &size, why)) return false;
    f.reset();
    Gu3dfInfo info{};
    if (!Ngu3dfGetInfo(path, &info)) {
        *why = "the .3df header cannot be read";
        return false;
    }
    const int64_t stated = Ngu3dfFileBytes(path, &info);
    if (stated > size) {
        *why = "the header states " + std::to_string(info.texel_bytes) + " bytes of texels, " +
               std::to_string(stated) + " bytes in all; the file holds " + std::to_string(size);
        return false;
    }
    if (!decode) return true;
    std::vector<uint8_t> texels(info.texel_bytes);
    info.data = texels.data();
    if (!Ngu3dfLoad(path, &info)) {
        *why = "the texels are cut short or cannot be read";
        return false;
    }
    return true;
}

bool archiveWhole(const char* path, std::string* why, bool decode) {
    File f;
    int64_t size = 0;
    if (!openSized(path, &f, &size, why)) return false;
    f.reset();
    std::vector<DS_ARCHIVE_ENTRY> entries;
    if (dsReadArchive(path, &entries, why) != 0) return false;
    if (!decode) return true;
    for (const DS_ARCHIVE_ENTRY& e : entries) {
        DS_WAVEFORMAT format{};
        const uint8_t* samples = nullptr;
        uint32_t length = 0;
        if (!DSParseWave(e.image.data(), uint32_t(e.image.size()), &format, &samples, &length)) {
            *why = std::string("entry \"") + e.name + "\": " + dsParseWhy();
            return false;
        }
    }
    return true;
}

bool bitmapWhole(const char* path, std::string* why) {
    File f;
    int64_t size = 0;
    if (!openSized(path, &f, &size, why)) return false;
    f.reset();
    std::vector<uint16_t> pixels;
    return NgrReadBitmap24(path, 640, 480, &pixels, why);
}

// The scene read by the game's own loader; what it records (its textures'
// uploads) is dropped without reaching a device.
bool sceneLoads(const char* path, std::string* why) {
    if (!sceneWhole(path, why)) return false;
    if (!buffer_base) NgrD3DInitBuffer();
    const int id = NgrReadSceneInfBin(path);
    NgrResetScene();
    plat::Device3D* device = _ngr_d3dDevice;
    NgrSetD3DDevice(nullptr);
    NgrD3DDrawBufferedPrimitive();
    NgrSetD3DDevice(device);
    if (id < 0) {
        *why = "the scene loader refuses it (see the line above)";
        return false;
    }
    return true;
}

bool check(const char* path, std::string* why, bool decode) {
    switch (kindOf(path)) {
    case Kind::Scene:
        return decode ? sceneLoads(path, why) : sceneWhole(path, why);
    case Kind::Texture:
        return textureWhole(path, why, decode);
    case Kind::Archive:
        return archiveWhole(path, why, decode);
    case Kind::Music: {
        // A track is read whole when it starts playing, so whole is decoded here:
        // the music player's own check.
        File f;
        int64_t size = 0;
        if (!openSized(path, &f, &size, why)) return false;
        f.reset();
        return plat::musicTrackPlayable(path, why);
    }
    case Kind::Bitmap:
        if (decode) return bitmapWhole(path, why);
        [[fallthrough]];
    case Kind::Other: {
        File f;
        int64_t size = 0;
        return openSized(path, &f, &size, why);
    }
    }
    return false;
}

}  // namespace

bool dataFileWhole(const std::string& hostPath, std::string* why) { return check(hostPath.c_str(), why, false); }
bool dataFileLoads(const std::string& hostPath, std::string* why) { return check(hostPath.c_str(), why, true); }
