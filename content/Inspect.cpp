// The inspection command: loads a file with the game's reader (so a file it
// accepts is one the game accepts) and prints what the reader made of it.
#include "content/Inspect.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Ng3df.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrMulti3dftextureManager.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSet3DfTexture.h"
#include "content/Tex3dfWriter.h"
#include "platform/files.h"
#include "runtime/ds.h"

namespace content {

namespace {

// The fields stand in the order of words 2 to 7 of an upload record, small LOD before large,
// because recordedUploads fills them by position.
struct Upload {
    uint32_t op, w, h, format, mipmapMode, smallLod, largeLod;
};

// The texture uploads the reader recorded, in order.
std::vector<Upload> recordedUploads() {
    std::vector<Upload> out;
    // Word 0 of a record is its operation and word 1 its length in words, header included, so
    // adding p[1] reaches the next record.
    for (const uint32_t* p = buffer_base; p && p < buffer_stack; p += p[1]) {
        // A length below 2 cannot cover the header, and a length of 0 would keep the loop on the
        // same record for ever.
        if (p[1] < 2) break;
        if (p[0] == NGR_OP_LOADTEXTURE || p[0] == NGR_OP_LOADTEXTURETOSYSTEM)
            out.push_back({p[0], p[2], p[3], p[4], p[5], p[6], p[7]});
    }
    return out;
}

// Drops what the reader recorded: nothing reaches a device.
void discardRecords() {
    // The flush runs with no device set, then the previous device is put back. Callers that need
    // the uploads must copy them with recordedUploads first.
    plat::Device3D* dev = _ngr_d3dDevice;
    NgrSetD3DDevice(nullptr);
    NgrD3DDrawBufferedPrimitive();
    NgrSetD3DDevice(dev);
}

std::string formatText(uint32_t code) {
    // An empty name means the code is not a known format; the number is printed either way.
    const char* name = formatName3df(int32_t(code));
    return std::to_string(code) + (*name ? std::string(" ") + name : std::string(" (unknown)"));
}

void printTexture(FILE* out, const char* what, int n, int id, const Upload& u) {
    std::fprintf(out, "%s %d (id %d): %u x %u, format %s, lod %u..%u%s\n", what, n, id, u.w, u.h,
                 formatText(u.format).c_str(), u.largeLod, u.smallLod, u.mipmapMode ? ", mip-mapped" : "");
}

// text may be at most 8 characters, the size of buf. A file shorter than text does not match, as
// the count read is compared too.
bool startsWith(const char* path, const char* text) {
    FILE* f = plat::openFile(path, "rb");
    if (!f) return false;
    char buf[8] = {};
    size_t n = std::fread(buf, 1, std::strlen(text), f);
    std::fclose(f);
    return n == std::strlen(text) && std::memcmp(buf, text, n) == 0;
}

int inspect3df(const char* path, FILE* out) {
    // The game's loader decides whether the file is accepted; the header details are fetched
    // separately, only for printing.
    if (NgrSet3DfTexture(path) < 0) return 1;
    discardRecords();
    Gu3dfInfo info{};
    Ngu3dfGetInfo(path, &info);
    std::fprintf(out, "%s: .3df texture, %u x %u, format %s, lod %d..%d (%d level%s), %u texel bytes\n", path,
                 info.width, info.height, formatText(uint32_t(info.format)).c_str(), info.large_lod, info.small_lod,
                 info.small_lod - info.large_lod + 1, info.small_lod == info.large_lod ? "" : "s", info.texel_bytes);
    return 0;
}

// Turns a part pointer from a tree back into its 1-based number by comparing it with each part of
// the scene; 0 means it is not among them.
int partNumber(int scene, const NGR_PART* p) {
    for (int i = 1; i <= NgrScenePartNum(scene); ++i)
        if (NgrGetScenePart((scene << 24) | i) == p) return i;
    return 0;
}

int inspectScene(const char* path, FILE* out) {
    const int base = NgrReadSceneInfBin(path);
    if (base < 0) return 1;
    // The scene number sits in the bits from 24 up, and the object id is or-ed in below: with base
    // 0x01000000, part 3 is 0x01000003 and tree 3 is base | 1003.
    const int s = base >> 24;
    const int parts = NgrScenePartNum(s), trees = NgrSceneTreeNum(s), textures = NgrSceneTextureNum(s);
    // Copied now, since the uploads are gone once the records are discarded.
    std::vector<Upload> ups = recordedUploads();

    if (parts == 0 && trees == 0 && textures > 0) {
        // A texture section only: a multi-texture file, read as the game reads it.
        NgrResetScene();
        // Clears the uploads of the first load, or the second load's frames would be counted on
        // top of them.
        discardRecords();
        TEXTURE_ANIM_INFO set{};
        int r = NgrReadMulti3dfTexture(path, &set);
        ups = recordedUploads();
        // Freed before r is tested, so the refused case releases the set as well; ups holds its
        // own copies.
        NgrFreeMulti3dfTexture_Buff(&set);
        discardRecords();
        if (r < 0) return 1;
        std::fprintf(out, "%s: multi-texture file, %zu frame%s\n", path, ups.size(), ups.size() == 1 ? "" : "s");
        for (size_t i = 0; i < ups.size(); ++i) printTexture(out, "frame", int(i + 1), int(2001 + i), ups[i]);
        return 0;
    }

    std::fprintf(out, "%s: scene file, %d part%s, %d part tree%s, %d texture%s\n", path, parts,
                 parts == 1 ? "" : "s", trees, trees == 1 ? "" : "s", textures, textures == 1 ? "" : "s");
    for (int i = 1; i <= parts; ++i) {
        const NGR_PART* p = NgrGetScenePart(base | i);
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            // Corner 0 starts both limits and the other seven corners widen them, giving an
            // axis-aligned box.
            lo[k] = hi[k] = p->bbox[0][k];
            for (int c = 1; c < 8; ++c) {
                lo[k] = p->bbox[c][k] < lo[k] ? p->bbox[c][k] : lo[k];
                hi[k] = p->bbox[c][k] > hi[k] ? p->bbox[c][k] : hi[k];
            }
        }
        std::fprintf(out,
                     "part %d (id %d): %d vertices, %d triangles, %d normals, %d uvs, %d colours; "
                     "shading %d, textured %d, mapping %d; box (%g, %g, %g) - (%g, %g, %g)\n",
                     i, i, p->vertex_num, p->triangle_num, p->normal_num, p->uv_num, p->color_num, p->shading,
                     p->textured, p->mapping, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    }
    for (int i = 1; i <= trees; ++i) {
        const NGR_PART_TREE* t = NgrGetScenePartTree(base | (1000 + i));
        std::string list;
        // The tree holds pointers, so each is shown as the number its part has in the list above;
        // 0 marks one that was not found.
        for (int k = 0; k < t->part_num; ++k) list += " " + std::to_string(partNumber(s, t->part[k]));
        std::fprintf(out, "tree %d (id %d): %d commands, %d parts (%s ), %d constants, %d parameters\n", i, 1000 + i,
                     t->command_num, t->part_num, list.c_str(), t->const_num, t->param_num);
    }
    // Texture i is paired with the i-th recorded upload, so the loop also stops when there are
    // fewer uploads than textures.
    for (int i = 1; i <= textures && size_t(i) <= ups.size(); ++i)
        printTexture(out, "texture", i, 2000 + i, ups[size_t(i - 1)]);
    // Reset only after the last print, because the parts and trees above are read through pointers
    // into the scene.
    NgrResetScene();
    discardRecords();
    return 0;
}

// The first bytes of a file (fewer when it is shorter).
std::vector<uint8_t> head(const char* path, size_t n) {
    std::vector<uint8_t> b(n);
    FILE* f = plat::openFile(path, "rb");
    if (!f) return {};
    // Cut to the bytes really read, so callers can tell a short file by its size; a file that does
    // not open gives an empty vector.
    b.resize(std::fread(b.data(), 1, n, f));
    std::fclose(f);
    return b;
}

bool isWave(const std::vector<uint8_t>& h) {
    // Bytes 4 to 7 hold the RIFF size and are not compared.
    return h.size() >= 12 && std::memcmp(h.data(), "RIFF", 4) == 0 && std::memcmp(h.data() + 8, "WAVE", 4) == 0;
}

// A sound archive starts with a scrambled header whose name is printable text
// (up to its NUL) and whose stated length fits in the file.
bool isSoundArchive(const char* path, const std::vector<uint8_t>& h) {
    if (h.size() < 16) return false;
    uint8_t plain[16];
    // The header is unscrambled by XOR with the first 16 bytes of cryptstring; the name starts at
    // byte 0 and the length is at bytes 12 to 15.
    for (int i = 0; i < 16; ++i) plain[i] = h[size_t(i)] ^ uint8_t(cryptstring[i]);
    // The first character must be visible, which also turns away an empty name; later ones may be
    // spaces.
    if (plain[0] < 0x21 || plain[0] > 0x7E) return false;
    for (int i = 0; i < 9 && plain[i] != 0; ++i)
        if (plain[i] < 0x20 || plain[i] > 0x7E) return false;
    const uint32_t len = uint32_t(plain[12]) | uint32_t(plain[13]) << 8 | uint32_t(plain[14]) << 16 |
                         uint32_t(plain[15]) << 24;
    FILE* f = plat::openFile(path, "rb");
    if (!f) return false;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::fclose(f);
    // Testing size first covers a failed seek (-1) and keeps the subtraction from wrapping. A
    // 100-byte file allows a length of up to 84.
    return size >= 16 && len <= uint64_t(size) - 16;
}

// "PCM 16-bit stereo 22050 Hz, 17640 frames (0.800 s)", or why the game refuses it.
std::string describeWave(const uint8_t* image, size_t size, uint32_t* dataBytes) {
    // Callers set *dataBytes beforehand, as a refusal leaves it untouched. inspectWave recognises
    // a refusal by the text's opening word, so that wording must stay in step.
    DS_WAVEFORMAT fmt{};
    const uint8_t* samples = nullptr;
    uint32_t bytes = 0;
    if (!DSParseWave(image, uint32_t(size), &fmt, &samples, &bytes))
        return std::string("refused: ") + dsParseWhy();
    *dataBytes = bytes;
    char text[160];
    const char* channels = fmt.nChannels == 1 ? "mono" : fmt.nChannels == 2 ? "stereo" : "channels";
    // For other formats a block need not be one sample frame, so bytes are shown and no duration
    // is worked out.
    if (fmt.wFormatTag != 1) {
        std::snprintf(text, sizeof text, "format %u (not PCM), %u channel(s), %u Hz, %u data bytes", fmt.wFormatTag,
                      fmt.nChannels, fmt.nSamplesPerSec, bytes);
        return text;
    }
    // 70560 bytes at 4 bytes a frame are 17640 frames, or 0.800 s at 22050 Hz. A zero block size
    // counts as 1 and a zero rate gives 0.0 s, so neither divides by zero.
    const uint32_t frameBytes = fmt.nBlockAlign ? fmt.nBlockAlign : 1;
    const uint32_t frames = bytes / frameBytes;
    const std::string layout =
        fmt.nChannels <= 2 ? std::string(channels) : std::to_string(fmt.nChannels) + " " + channels;
    std::snprintf(text, sizeof text, "PCM %u-bit %s %u Hz, %u frames (%.3f s)", fmt.wBitsPerSample, layout.c_str(),
                  fmt.nSamplesPerSec, frames, fmt.nSamplesPerSec ? double(frames) / fmt.nSamplesPerSec : 0.0);
    return text;
}

int inspectWave(const char* path, FILE* out) {
    FILE* f = plat::openFile(path, "rb");
    if (!f) return 1;
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    uint32_t data = 0;
    const std::string what = describeWave(bytes.data(), bytes.size(), &data);
    std::fprintf(out, "%s: WAVE file, %s\n", path, what.c_str());
    // rfind from position 0 tests only the start of the text. The refusal then goes to stderr as
    // well, and the command fails.
    if (what.rfind("refused", 0) == 0) {
        std::fprintf(stderr, "%s: %s\n", path, what.c_str());
        return 1;
    }
    return 0;
}

// The restart offset of a looping sound, by its entry name; -1 when it does not loop.
long loopOffsetOf(const char* name) {
    // Each loop row gives a name index and a number, put together as the name plus two digits and
    // ".wav" (7 becomes "07.wav"). The match is exact, including case, and the same row of
    // acLoopStart holds the offset.
    for (int r = 0; r < DS_LOOPS; ++r) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "%s%02d.wav", aszName3[aiLoopSound[r][0]], aiLoopSound[r][1]);
        if (std::strcmp(entry, name) == 0) return long(acLoopStart[r].offset);
    }
    return -1;
}

int inspectArchive(const char* path, FILE* out) {
    std::vector<DS_ARCHIVE_ENTRY> entries;
    std::string why;
    const int r = dsReadArchive(path, &entries, &why);
    // Result 1 means nothing can be listed. Result 2 still lists the entries, adds the damage note
    // at the end and returns 0.
    if (r == 1) {
        std::fprintf(stderr, "%s: %s\n", path, why.c_str());
        return 1;
    }
    std::fprintf(out, "%s: sound archive, %zu entr%s\n", path, entries.size(), entries.size() == 1 ? "y" : "ies");
    for (const DS_ARCHIVE_ENTRY& e : entries) {
        uint32_t data = 0;
        std::string what = describeWave(e.image.data(), e.image.size(), &data);
        const long loop = loopOffsetOf(e.name);
        if (loop >= 0) what += ", loops from byte " + std::to_string(loop);
        std::fprintf(out, "%-9s at %u, %zu bytes: %s\n", *e.name ? e.name : "(no name)", e.offset, e.image.size(),
                     what.c_str());
    }
    if (r == 2) std::fprintf(out, "damaged: %s\n", why.c_str());
    return 0;
}

}  // namespace

int inspect(const char* path, FILE* out) {
    // Loading a texture records into this buffer, so it must exist before a reader runs; later
    // calls reuse it.
    if (!buffer_base) NgrD3DInitBuffer();
    const std::vector<uint8_t> h = head(path, 16);
    int r;
    // Fixed signatures are tested first, then the archive's plausibility check. Anything else,
    // including a file that cannot be opened, goes to the scene reader, which has the last word.
    if (isWave(h)) {
        r = inspectWave(path, out);
    } else if (startsWith(path, "3df v")) {
        r = inspect3df(path, out);
    } else if (isSoundArchive(path, h)) {
        r = inspectArchive(path, out);
    } else {
        r = inspectScene(path, out);
    }
    // Also covers the handlers' early returns, so no records remain for the next call.
    discardRecords();
    return r;
}

}  // namespace content
