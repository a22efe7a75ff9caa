// The scene database and the binary scene loader.
//
// A scene file is read as a stream of 5-byte records {tag, u32 value}: 0, 32
// and 64 open the parts, part tree and texture sections, 240 and 241 open and
// close an MR-compressed block, anything else is passed over. Every length and
// index in the file is checked before it is used; a file that does not hold
// together is refused with a message naming it, and takes no slot. What can be
// drawn is not refused: a part whose untextured triangles have no colour table
// to name (modelling tools write such parts) draws them in a neutral grey, with
// one warning naming the file and the part.
#include "VXLlib/NgrScene.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrBackGround.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrFileSystem.h"
#include "platform/plat.h"

int32_t _ngr_max_vertex = 0;
int32_t _ngr_max_normal = 0;

// The part display's work area is sized by the maxima above and must be made
// anew after every load and reset. The part display owns it; when that unit is
// not linked into a program, nothing draws parts and there is nothing to free.
void NgrFreeDispPartArea() __attribute__((weak));

namespace {

constexpr uint32_t PART_HEADER_BYTES = 164;
constexpr uint32_t TREE_HEADER_BYTES = 28;
constexpr uint32_t TEXINFO_BYTES = 1056;
constexpr uint32_t TEX4BIT_BYTES = 64;

// The database.
int scene_count;                       // loaded scenes: the slot the next load fills
int32_t scene_set[NGR_MAX_SCENE];
std::string scene_file[NGR_MAX_SCENE];  // the file each loaded slot came from
// IDs said to be missing since the scenes were last reset: each is said once,
// however often it is asked for (a screen asks every frame). Bounded: past it,
// nothing more is said.
std::set<unsigned> missing_said;
constexpr size_t kMissingSaid = 4096;
int32_t part_num[NGR_MAX_SCENE];
NGR_PART** part[NGR_MAX_SCENE];
int32_t tree_num[NGR_MAX_SCENE];
NGR_PART_TREE** tree[NGR_MAX_SCENE];
int32_t scene_texture_num[NGR_MAX_SCENE];
int32_t* mipmapID[NGR_MAX_SCENE];

void freeDispPartArea() {
    if (NgrFreeDispPartArea) NgrFreeDispPartArea();
}

void loadError(const char* name, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void loadError(const char* name, const char* fmt, ...) {
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    std::fprintf(stderr, "Error %s : %s\n", name, text);
}

void loadWarning(const char* name, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void loadWarning(const char* name, const char* fmt, ...) {
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    std::fprintf(stderr, "Warning %s : %s\n", name, text);
}

// ---- reading items ----------------------------------------------------------

bool readU32(const NgrSceneSource& src, uint32_t* v) {
    uint8_t b[4];
    if (src.read(b, 4) != 4) return false;
    *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// The next item's tag and data size (0 for the end item 255). False, after a
// message, when the stream ends first or the item's data runs past its end.
bool nextItem(const NgrSceneSource& src, const char* what, int* tag, uint32_t* size) {
    *tag = src.getc();
    *size = 0;
    if (*tag < 0) {
        loadError(src.name, "ends inside the %s section", what);
        return false;
    }
    if (*tag == 255) return true;
    if (!readU32(src, size)) {
        loadError(src.name, "ends inside an item of the %s section", what);
        return false;
    }
    if (int64_t(*size) > src.left()) {
        loadError(src.name, "item %d of %u bytes runs past the end", *tag, *size);
        return false;
    }
    return true;
}

// Reads `size` bytes (already known to be there) into a new block.
void* readBlock(const NgrSceneSource& src, uint32_t size) {
    void* p = NgruCmalloc(size);
    if (size > 0 && src.read(p, size) != size) {
        NgruCfree(p);
        return nullptr;
    }
    return p;
}

// The same into a texel block (NgrTexelBlockAlloc), for an upload to take.
uint16_t* readTexels(const NgrSceneSource& src, uint32_t size) {
    void* p = NgrTexelBlockAlloc(size);
    if (size > 0 && src.read(p, size) != size) {
        NgrTexelBlockFree(p);
        return nullptr;
    }
    return static_cast<uint16_t*>(p);
}

bool skip(const NgrSceneSource& src, uint32_t size) {
    uint8_t scratch[1024];
    while (size > 0) {
        size_t n = size < sizeof scratch ? size : sizeof scratch;
        if (src.read(scratch, n) != n) return false;
        size -= uint32_t(n);
    }
    return true;
}

// Reads an item of at most `cap` bytes into a zeroed buffer of `cap` bytes.
bool readFixed(const NgrSceneSource& src, uint8_t* buf, uint32_t cap, uint32_t size) {
    std::memset(buf, 0, cap);
    uint32_t n = size < cap ? size : cap;
    if (src.read(buf, n) != n) return false;
    return skip(src, size - n);
}

int16_t s16at(const uint8_t* b, size_t at) { return int16_t(uint16_t(b[at] | (b[at + 1] << 8))); }
uint32_t u32at(const uint8_t* b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// ---- parts ------------------------------------------------------------------

// Byte sizes of the arrays a part's items supplied, by item tag (2..12).
struct ItemSizes {
    uint32_t bytes[13];
};

// The array of a part item (2..12).
void* partArray(const NGR_PART* p, int tag) {
    switch (tag) {
    case 2: return p->plane;
    case 3: return p->color_index;
    case 4: return p->texture_index;
    case 5: return p->vertex_index;
    case 6: return p->edge_index;
    case 7: return p->normal_index;
    case 8: return p->uv_index;
    case 9: return p->vertex;
    case 10: return p->color;
    case 11: return p->normal;
    case 12: return p->uv;
    default: return nullptr;
    }
}

// Makes `data` the array of a part item (2..12).
void setPartArray(NGR_PART* p, int tag, void* data) {
    switch (tag) {
    case 2: p->plane = static_cast<float(*)[4]>(data); break;
    case 3: p->color_index = static_cast<int16_t*>(data); break;
    case 4: p->texture_index = static_cast<int16_t*>(data); break;
    case 5: p->vertex_index = static_cast<int16_t(*)[3]>(data); break;
    case 6: p->edge_index = static_cast<int16_t(*)[3]>(data); break;
    case 7: p->normal_index = static_cast<int16_t(*)[3]>(data); break;
    case 8: p->uv_index = static_cast<int16_t(*)[3]>(data); break;
    case 9: p->vertex = static_cast<float(*)[3]>(data); break;
    case 10: p->color = static_cast<uint8_t(*)[3]>(data); break;
    case 11: p->normal = static_cast<float(*)[3]>(data); break;
    case 12: p->uv = static_cast<float(*)[2]>(data); break;
    default: break;
    }
}

void parsePartHeader(NGR_PART* p, const uint8_t* b) {
    p->color_flag = b[0];
    p->shading = b[1];
    p->textured = b[2];
    p->mapping = b[3];
    std::memcpy(p->bbox, b + 4, sizeof p->bbox);
    p->triangle_num = s16at(b, 100);
    p->edge_num = s16at(b, 102);
    p->vertex_num = s16at(b, 132);
    p->color_num = s16at(b, 140);
    p->normal_num = s16at(b, 148);
    p->uv_num = s16at(b, 156);
}

bool indicesIn(const int16_t (*idx)[3], int count, int limit) {
    for (int t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k)
            if (idx[t][k] < 0 || idx[t][k] >= limit) return false;
    return true;
}

// The colour of an untextured triangle in a part without a colour table.
constexpr uint8_t kNeutralGrey[3] = {128, 128, 128};

// True when the triangle is drawn without a texture and so reads the colour
// table: every triangle of an untextured part, and a textured part's triangles
// without a texture (an environment-mapped part never reads it). Still the
// file's numbering here: a texture index of 0 or less is no texture.
bool readsColour(const NGR_PART* p, int t) {
    if (p->mapping & NGR_MAPPING_ENV) return false;
    return !p->textured || p->texture_index[t] <= 0;
}

// Why a part cannot be drawn safely, or null when it can. `colourless` is set
// when triangles that read the colour table find a table of 0 entries: the part
// can still be drawn, in grey (greyColourTable).
const char* checkPart(const NGR_PART* p, const ItemSizes& sz, bool* colourless) {
    *colourless = false;
    const int T = p->triangle_num, V = p->vertex_num, C = p->color_num, N = p->normal_num, U = p->uv_num;
    if (T < 0 || V < 0 || C < 0 || N < 0 || U < 0) return "a negative count";
    const bool env = (p->mapping & NGR_MAPPING_ENV) != 0;
    const bool texUse = p->textured || env;

    // Present arrays hold their count; the ones drawing reads must be present.
    struct Need {
        int tag;
        uint64_t bytes;
        bool required;
        const char* what;
    };
    const Need needs[] = {
        {2, 16ull * T, true, "face planes"},
        {3, 2ull * T, true, "colour indices"},
        {4, env ? 2ull : 2ull * T, texUse, "texture indices"},
        {5, 6ull * T, true, "vertex index triples"},
        {6, 6ull * T, false, "edge index triples"},
        // Smooth shading reads the normals; an environment-mapped part with any
        // shading byte reads the triples to find them.
        {7, 6ull * T, p->shading == NGR_SHADING_SMOOTH || (env && p->shading != 0), "normal index triples"},
        {8, 6ull * T, texUse, "uv index triples"},
        {9, 12ull * V, true, "vertices"},
        {10, 3ull * C, true, "colours"},
        {11, 12ull * N, true, "normals"},
        {12, 8ull * U, true, "texture coordinates"},
    };
    static char why[96];
    for (const Need& n : needs) {
        bool present = partArray(p, n.tag) != nullptr;
        if (present ? sz.bytes[n.tag] < n.bytes : (n.required && n.bytes > 0)) {
            std::snprintf(why, sizeof why, "too few %s", n.what);
            return why;
        }
    }
    if (p->vertex_index && !indicesIn(p->vertex_index, T, V)) return "a vertex index out of range";
    // The colour table is read only for a triangle drawn without a texture
    // (readsColour). Only those indices must lie in the table; a textured corner
    // is white whatever its index says, so a part without colours may name colour
    // 0 there. A part without colours whose triangles read them is drawn grey.
    if (p->color_index) {
        for (int t = 0; t < T; ++t) {
            if (!readsColour(p, t) || (p->color_index[t] >= 0 && p->color_index[t] < C)) continue;
            if (C != 0) return "a colour index out of range";
            *colourless = true;
        }
    }
    if (p->uv_index && !indicesIn(p->uv_index, T, U)) return "a uv index out of range";
    if (p->normal_index)
        for (int t = 0; t < T; ++t) {
            if (p->normal_index[t][0] < 0) continue;  // no vertex normals
            if (!indicesIn(&p->normal_index[t], 1, N)) return "a normal index out of range";
        }
    return nullptr;
}

// Gives a part without colours a table of one neutral grey, which every
// triangle that reads the table names.
void greyColourTable(NGR_PART* p) {
    NgruCfree(p->color);
    p->color = static_cast<uint8_t(*)[3]>(NgruCmalloc(sizeof kNeutralGrey));
    std::memcpy(p->color[0], kNeutralGrey, sizeof kNeutralGrey);
    p->color_num = 1;
    for (int t = 0; t < p->triangle_num; ++t)
        if (readsColour(p, t)) p->color_index[t] = 0;
}

bool readParts(const NgrSceneSource& src, int s, uint32_t n) {
    if (int64_t(n) > src.left()) {
        loadError(src.name, "%u parts cannot fit in the file", n);
        return false;
    }
    if (part[s]) {  // a second parts section replaces the first
        for (int i = 0; i < part_num[s]; ++i) {
            if (part[s][i]) NgrFreePart(part[s][i]);
            NgruCfree(part[s][i]);
        }
        NgruCfree(part[s]);
    }
    part[s] = static_cast<NGR_PART**>(NgruCmalloc(n * sizeof(NGR_PART*)));
    std::memset(part[s], 0, n * sizeof(NGR_PART*));
    part_num[s] = int32_t(n);

    NGR_PART* cur = nullptr;
    ItemSizes sz{};
    for (uint32_t done = 0; done < n;) {
        int tag;
        uint32_t size;
        if (!nextItem(src, "parts", &tag, &size)) return false;
        if (tag == 1) {
            if (cur) {
                loadError(src.name, "part %u has two headers", done + 1);
                return false;
            }
            if (size < PART_HEADER_BYTES) {
                loadError(src.name, "part %u header of %u bytes", done + 1, size);
                return false;
            }
            uint8_t head[PART_HEADER_BYTES];
            if (!readFixed(src, head, PART_HEADER_BYTES, size)) return false;
            cur = static_cast<NGR_PART*>(NgruCmalloc(sizeof(NGR_PART)));
            std::memset(cur, 0, sizeof *cur);
            part[s][done] = cur;
            parsePartHeader(cur, head);
        } else if (tag >= 2 && tag <= 12) {
            if (!cur) {
                loadError(src.name, "part %u item %d comes before its header", done + 1, tag);
                return false;
            }
            void* data = readBlock(src, size);
            if (!data) return false;
            NgruCfree(partArray(cur, tag));
            setPartArray(cur, tag, data);
            sz.bytes[tag] = size;
        } else if (tag == 255) {
            if (!cur) {
                loadError(src.name, "part %u has no header", done + 1);
                return false;
            }
            bool colourless = false;
            if (const char* why = checkPart(cur, sz, &colourless)) {
                loadError(src.name, "part %u has %s", done + 1, why);
                return false;
            }
            if (colourless) {
                loadWarning(src.name, "part %u has triangles drawn without a texture but no colour table: drawn grey",
                            done + 1);
                greyColourTable(cur);
            }
            if (cur->vertex_num > _ngr_max_vertex) _ngr_max_vertex = cur->vertex_num;
            if (cur->normal_num > _ngr_max_normal) _ngr_max_normal = cur->normal_num;
            cur = nullptr;
            sz = {};
            ++done;
        } else if (!skip(src, size)) {  // an item this section does not know
            return false;
        }
    }
    return true;
}

// ---- trees ------------------------------------------------------------------

void parseTreeHeader(NGR_PART_TREE* t, const uint8_t* b) {
    t->command_num = s16at(b, 0);
    t->part_num = uint16_t(s16at(b, 8));
    t->const_num = s16at(b, 16);
    t->param_num = s16at(b, 24);
}

bool readTrees(const NgrSceneSource& src, int s, uint32_t n) {
    if (int64_t(n) > src.left()) {
        loadError(src.name, "%u part trees cannot fit in the file", n);
        return false;
    }
    if (tree[s]) {
        for (int i = 0; i < tree_num[s]; ++i) NgrFreePartTree(tree[s][i]);
        NgruCfree(tree[s]);
    }
    tree[s] = static_cast<NGR_PART_TREE**>(NgruCmalloc(n * sizeof(NGR_PART_TREE*)));
    std::memset(tree[s], 0, n * sizeof(NGR_PART_TREE*));
    tree_num[s] = int32_t(n);

    NGR_PART_TREE* cur = nullptr;
    uint32_t bytes[37] = {};
    for (uint32_t done = 0; done < n;) {
        int tag;
        uint32_t size;
        if (!nextItem(src, "part tree", &tag, &size)) return false;
        if (tag == 33) {
            if (cur) {
                loadError(src.name, "part tree %u has two headers", done + 1);
                return false;
            }
            if (size < TREE_HEADER_BYTES) {
                loadError(src.name, "part tree %u header of %u bytes", done + 1, size);
                return false;
            }
            uint8_t head[TREE_HEADER_BYTES];
            if (!readFixed(src, head, TREE_HEADER_BYTES, size)) return false;
            cur = static_cast<NGR_PART_TREE*>(NgruCmalloc(sizeof(NGR_PART_TREE)));
            std::memset(cur, 0, sizeof *cur);
            tree[s][done] = cur;
            parseTreeHeader(cur, head);
        } else if (tag >= 34 && tag <= 36) {
            if (!cur) {
                loadError(src.name, "part tree %u item %d comes before its header", done + 1, tag);
                return false;
            }
            uint8_t* data = static_cast<uint8_t*>(readBlock(src, size));
            if (!data) return false;
            bytes[tag] = size;
            if (tag == 34) {
                NgruCfree(cur->command);
                cur->command = reinterpret_cast<NGR_PART_COMMAND*>(data);
            } else if (tag == 36) {
                NgruCfree(cur->constant);
                cur->constant = reinterpret_cast<float*>(data);
            } else {
                // Part numbers, kept in the pointer slots until they are resolved.
                uint32_t count = size / 4;
                NGR_PART** list = static_cast<NGR_PART**>(NgruCmalloc(count * sizeof(NGR_PART*)));
                for (uint32_t i = 0; i < count; ++i)
                    list[i] = reinterpret_cast<NGR_PART*>(intptr_t(int32_t(u32at(data, 4 * i))));
                NgruCfree(data);
                NgruCfree(cur->part);
                cur->part = list;
            }
        } else if (tag == 255) {
            if (!cur) {
                loadError(src.name, "part tree %u has no header", done + 1);
                return false;
            }
            const char* why = nullptr;
            if (cur->command_num < 0 || cur->const_num < 0)
                why = "a negative count";
            else if ((cur->command ? bytes[34] : 0) < 4u * uint32_t(cur->command_num))
                why = "too few commands";
            else if ((cur->part ? bytes[35] : 0) < 4u * uint32_t(cur->part_num))
                why = "too few part numbers";
            else if ((cur->constant ? bytes[36] : 0) < 4u * uint32_t(cur->const_num))
                why = "too few constants";
            if (why) {
                loadError(src.name, "part tree %u has %s", done + 1, why);
                return false;
            }
            cur = nullptr;
            std::memset(bytes, 0, sizeof bytes);
            ++done;
        } else if (!skip(src, size)) {
            return false;
        }
    }
    return true;
}

// ---- textures ---------------------------------------------------------------

void parseTextureInfo(Gu3dfInfo* info, const uint8_t* b) {
    info->width = u32at(b, 0);
    info->height = u32at(b, 4);
    info->small_lod = int32_t(u32at(b, 8));
    info->large_lod = int32_t(u32at(b, 12));
    info->aspect = int32_t(u32at(b, 16));
    info->format = int32_t(u32at(b, 20));
    std::memcpy(info->table.raw, b + 24, sizeof info->table.raw);
    info->texel_bytes = u32at(b, 1052);
}

void parse4bitInfo(NGu3df4bitInfo* h, const uint8_t* b) {
    h->width = u32at(b, 0);
    h->height = u32at(b, 4);
    h->small_lod = int32_t(u32at(b, 8));
    h->large_lod = int32_t(u32at(b, 12));
    h->aspect = int32_t(u32at(b, 16));
    h->packing = int32_t(u32at(b, 20));
    for (int i = 0; i < 16; ++i) h->table[i] = uint16_t(s16at(b, size_t(24 + 2 * i)));
    h->data = nullptr;
    h->length = int32_t(u32at(b, 60));
}

// ---- the file stream as an item source ----------------------------------------

size_t fsRead(void* dst, size_t n) { return NgrFSfread(dst, 1, n); }
int64_t fsLeft() { return NgrFSBytesLeft(); }

NgrSceneSource fileSource(const char* path) {
    return NgrSceneSource{path, NgrFSfgetc, fsRead, fsLeft, false};
}

int createSceneTexture(void* ctx, int index, const Gu3dfInfo* info, uint16_t* texels, size_t texelCount,
                       int mipmapMode) {
    int s = *static_cast<int*>(ctx);
    int n = NgrD3DLoadTextureSurfOwned_Buff(int(info->width), int(info->height), info->format, mipmapMode,
                                            info->small_lod, info->large_lod, texels, texelCount);
    if (n >= 0) mipmapID[s][index] = n;
    return n;
}

bool readTextures(const NgrSceneSource& src, int s, uint32_t n) {
    if (int64_t(n) > src.left()) {
        loadError(src.name, "%u textures cannot fit in the file", n);
        return false;
    }
    NgruCfree(mipmapID[s]);
    mipmapID[s] = static_cast<int32_t*>(NgruCmalloc(n * sizeof(int32_t)));
    std::memset(mipmapID[s], 0, n * sizeof(int32_t));
    scene_texture_num[s] = int32_t(n);
    return NgrReadTextureSection(src, n, createSceneTexture, &s);
}

void freeSlot(int s) {
    if (part[s]) {
        for (int i = 0; i < part_num[s]; ++i) {
            if (part[s][i]) NgrFreePart(part[s][i]);
            NgruCfree(part[s][i]);
        }
        NgruCfree(part[s]);
    }
    if (tree[s]) {
        for (int i = 0; i < tree_num[s]; ++i) NgrFreePartTree(tree[s][i]);
        NgruCfree(tree[s]);
    }
    NgruCfree(mipmapID[s]);
    part[s] = nullptr;
    tree[s] = nullptr;
    mipmapID[s] = nullptr;
    part_num[s] = tree_num[s] = scene_texture_num[s] = 0;
    scene_set[s] = 0;
}

// The checks that need the whole scene: texture indices and tree part numbers.
bool checkScene(const char* name, int s) {
    for (int i = 0; i < part_num[s]; ++i) {
        const NGR_PART* p = part[s][i];
        if (!p->textured || (p->mapping & NGR_MAPPING_ENV)) continue;
        for (int t = 0; t < p->triangle_num; ++t)
            if (p->texture_index[t] > scene_texture_num[s]) {
                loadError(name, "part %d names texture %d of %d", i + 1, p->texture_index[t], scene_texture_num[s]);
                return false;
            }
    }
    for (int i = 0; i < tree_num[s]; ++i) {
        const NGR_PART_TREE* t = tree[s][i];
        for (int k = 0; k < t->part_num; ++k) {
            int p = NgrPartNumberOf(t->part[k]);
            if (p < 1 || p > part_num[s]) {
                loadError(name, "part tree %d names part %d of %d", i + 1, p, part_num[s]);
                return false;
            }
        }
    }
    return true;
}

bool loadInto(const char* path, int s) {
    NgrSceneSource src = fileSource(path);
    for (;;) {
        int tag = NgrFSfgetc();
        if (tag < 0) break;
        uint32_t value;
        if (NgrFSfread(&value, 4, 1) != 1) {
            loadError(path, "ends inside a record");
            return false;
        }
        // Records are little-endian; so is every machine this runs on.
        switch (tag) {
        case 0:
            if (value > 0 && !readParts(src, s, value)) return false;
            break;
        case 32:
            if (value > 0 && !readTrees(src, s, value)) return false;
            break;
        case 64:
            if (value > 0 && !readTextures(src, s, value)) return false;
            break;
        case 240:
            if (!NgrFSSetMRCompress(value)) {
                loadError(path, "compressed block of %u bytes is unreadable", value);
                return false;
            }
            break;
        case 241:
            NgrFSResetMRCompress();
            break;
        default:
            break;
        }
    }
    return checkScene(path, s);
}

}  // namespace

// ---- texture sections, shared with the memory and multi-texture readers ---------

bool NgrReadTextureSection(const NgrSceneSource& src, uint32_t n, NgrTextureCreateFn create, void* ctx) {
    if (int64_t(n) > src.left()) {
        loadError(src.name, "%u textures cannot fit in the file", n);
        return false;
    }
    Gu3dfInfo* info = static_cast<Gu3dfInfo*>(NgruCmalloc(sizeof(Gu3dfInfo)));
    NGu3df4bitInfo head;
    uint64_t have = 0;  // bytes of texels the description holds
    bool ok = true;
    bool fresh = true;
    for (uint32_t done = 0; ok && done < n;) {
        if (fresh) {
            // Each texture starts from a clean description.
            std::memset(info, 0, sizeof *info);
            std::memset(&head, 0, sizeof head);
            have = 0;
            fresh = false;
        }
        int tag;
        uint32_t size;
        if (!nextItem(src, "texture", &tag, &size)) {
            ok = false;
            break;
        }
        switch (tag) {
        case 65: {
            if (size > TEXINFO_BYTES) {
                if (src.memoryBlock)
                    std::fprintf(stderr, "Error illigal mem texture info length : %04X - %s\n", size, src.name);
                else
                    std::fprintf(stderr, "Error illigal texture info length : %d - %s\n", int(size), src.name);
                ok = false;
                break;
            }
            uint8_t b[TEXINFO_BYTES];
            if (!readFixed(src, b, TEXINFO_BYTES, size)) {
                ok = false;
                break;
            }
            void* keep = info->data;
            parseTextureInfo(info, b);
            info->data = keep;
            break;
        }
        case 66: {
            uint16_t* data = readTexels(src, size);
            if (!data) {
                ok = false;
                break;
            }
            NgrTexelBlockFree(info->data);
            info->data = data;
            have = size;
            break;
        }
        case 67: {
            if (size > TEX4BIT_BYTES) {
                if (src.memoryBlock)
                    std::fprintf(stderr, "Error illigal mem texture info length : %04Xd - %s\n", size, src.name);
                else
                    std::fprintf(stderr, "Error illigal texture info length : % d - %s\n", int(size), src.name);
                ok = false;
                break;
            }
            uint8_t b[TEX4BIT_BYTES];
            if (!readFixed(src, b, TEX4BIT_BYTES, size)) {
                ok = false;
                break;
            }
            parse4bitInfo(&head, b);
            break;
        }
        case 68: {
            if (head.length < 0 || uint32_t(head.length) > size) {
                loadError(src.name, "texture %u: %d packed bytes in an item of %u", done + 1, head.length, size);
                ok = false;
                break;
            }
            void* packed = readBlock(src, size);
            if (!packed) {
                ok = false;
                break;
            }
            head.data = packed;
            void* old = info->data;
            texconvert_I4toARGB(&head, info);
            if (info->data != old) {
                NgrTexelBlockFree(old);
                have = info->texel_bytes;
            }
            head.data = nullptr;
            NgruCfree(packed);
            break;
        }
        case 255: {
            const uint64_t need = uint64_t(info->width) * info->height * 2;
            if (!info->data || need > have) {
                loadError(src.name, "texture %u has %llu bytes of texels for %u x %u", done + 1,
                          (unsigned long long)(info->data ? have : 0), info->width, info->height);
                ok = false;
                break;
            }
            int mipmapMode = info->small_lod == info->large_lod ? 0 : 2;
            uint16_t* texels = static_cast<uint16_t*>(info->data);
            info->data = nullptr;
            int r = create(ctx, int(done), info, texels, size_t(have / 2), mipmapMode);
            if (r < 0) {
                ok = false;
                break;
            }
            ++done;
            fresh = true;
            break;
        }
        default:
            if (!skip(src, size)) ok = false;
            break;
        }
    }
    NgrTexelBlockFree(info->data);
    NgruCfree(info);
    return ok;
}

void texconvert_I4toARGB(const NGu3df4bitInfo* h, Gu3dfInfo* info) {
    info->width = h->width;
    info->height = h->height;
    info->small_lod = h->small_lod;
    info->large_lod = h->large_lod;
    info->aspect = h->aspect;
    if (h->length < 0 || (h->length > 0 && !h->data)) return;
    const uint8_t* in = static_cast<const uint8_t*>(h->data);
    const size_t len = size_t(h->length);
    if (h->packing == 241) {
        uint16_t* out = static_cast<uint16_t*>(NgrTexelBlockAlloc(len * 2));
        for (size_t i = 0; i < len; ++i)
            out[i] = uint16_t(((in[i] >> 4) << 12) | (h->table[in[i] & 15] & 0x0FFF));
        info->format = NGU3DF_ARGB4444;
        info->data = out;
        info->texel_bytes = uint32_t(len * 2);
    } else if (h->packing == 240) {
        uint16_t* out = static_cast<uint16_t*>(NgrTexelBlockAlloc(len * 4));
        for (size_t i = 0; i < len; ++i) {
            out[2 * i] = h->table[in[i] & 15];
            out[2 * i + 1] = h->table[in[i] >> 4];
        }
        info->format = NGU3DF_ARGB1555;
        info->data = out;
        info->texel_bytes = uint32_t(len * 4);
    }
}

// ---- the database ---------------------------------------------------------------

int NgrReadSceneInfBin(const char* path) {
    if (scene_count >= NGR_MAX_SCENE) {
        std::fprintf(stderr, "Error : Over the capacity of scene database!!\n");
        return -1;
    }
    freeDispPartArea();
    if (!NgrFSfopen(path)) {
        std::fprintf(stderr, "%s : %s\n", path ? path : "(null)", std::strerror(errno));
        return -1;
    }
    const int s = scene_count;
    // An empty file is a file cut short before its first record.
    bool ok = NgrFSBytesLeft() != 0;
    if (!ok) loadError(path, "is empty (0 bytes): the file is cut short");
    ok = ok && loadInto(path, s);
    NgrFSfclose();
    if (!ok) {
        freeSlot(s);
        return -1;
    }
    for (int i = 0; i < part_num[s]; ++i) NgrSetTextureIDtoPart(part[s][i], mipmapID[s]);
    for (int i = 0; i < tree_num[s]; ++i) NgrSetPartAddToPartTree(tree[s][i], part[s]);
    scene_set[s] = 1;
    scene_file[s] = path;
    ++scene_count;
    return s << 24;
}

void NgrResetScene() {
    missing_said.clear();
    if (scene_count == 0) {
        NgrD3DReleaseAllTextures_Buff();
        return;
    }
    for (int s = 0; s < NGR_MAX_SCENE; ++s)
        if (scene_set[s]) freeSlot(s);
    scene_count = 0;
    _ngr_max_vertex = 0;
    _ngr_max_normal = 0;
    NgrD3DReleaseAllTextures_Buff();
    freeDispPartArea();
}

namespace {

// The slot and item of an ID, or false for an ID no loaded scene holds.
bool locate(int id, int base, const int32_t (&counts)[NGR_MAX_SCENE], const char* what, int* s, int* index) {
    *s = id >> 24;
    *index = (id & 0xFFFFFF) - base - 1;
    if (*s < 0 || *s >= NGR_MAX_SCENE || !scene_set[*s] || *index < 0 || *index >= counts[*s]) {
        if (missing_said.size() < kMissingSaid && missing_said.insert(unsigned(id)).second) {
            if (*s >= 0 && *s < NGR_MAX_SCENE && scene_set[*s])
                plat::debugf("no %s with the id %08X: %s holds %d\n", what, unsigned(id), scene_file[*s].c_str(),
                             counts[*s]);
            else
                plat::debugf("no %s with the id %08X: no scene is loaded in its slot\n", what, unsigned(id));
        }
        return false;
    }
    return true;
}

}  // namespace

NGR_PART* NgrGetScenePart(int partId) {
    int s, i;
    return locate(partId, 0, part_num, "part", &s, &i) ? part[s][i] : nullptr;
}

NGR_PART_TREE* NgrGetScenePartTree(int treeId) {
    int s, i;
    return locate(treeId, 1000, tree_num, "part tree", &s, &i) ? tree[s][i] : nullptr;
}

int NgrGetSceneTextureID(int textureId) {
    if (textureId == -1) return -1;
    int s, i;
    return locate(textureId, 2000, scene_texture_num, "texture", &s, &i) ? mipmapID[s][i] : -1;
}

int NgrSceneBackgroundInit(int textureId, float z) { return NgrBackgroundInit(NgrGetSceneTextureID(textureId), z); }

int NgrSceneCount() { return scene_count; }

int NgrScenePartNum(int scene) {
    return scene >= 0 && scene < NGR_MAX_SCENE && scene_set[scene] ? part_num[scene] : 0;
}

int NgrSceneTreeNum(int scene) {
    return scene >= 0 && scene < NGR_MAX_SCENE && scene_set[scene] ? tree_num[scene] : 0;
}

int NgrSceneTextureNum(int scene) {
    return scene >= 0 && scene < NGR_MAX_SCENE && scene_set[scene] ? scene_texture_num[scene] : 0;
}

void NgrSetNoShadingToScenePart(int partId, int on) {
    if (NGR_PART* p = NgrGetScenePart(partId)) NgrSetNoShadingToPart(p, on);
}

void NgrSetNoShadingToPart(NGR_PART* p, int on) {
    if (on)
        p->shading |= NGR_SHADING_NOSHADING;
    else
        p->shading &= uint8_t(~NGR_SHADING_NOSHADING);
}

void NgrSetAAtoPart(NGR_PART* p, int on) {
    if (on)
        p->mapping |= NGR_MAPPING_AA;
    else
        p->mapping &= uint8_t(~NGR_MAPPING_AA);
}

void NgrSetTextureIDtoPart(NGR_PART* p, const int32_t* numbers) {
    if (!p->textured || (p->mapping & NGR_MAPPING_ENV) || !p->texture_index) return;
    for (int t = 0; t < p->triangle_num; ++t) {
        int i = p->texture_index[t];
        p->texture_index[t] = int16_t(i > 0 ? numbers[i - 1] : -1);
    }
}

void NgrSetPartAddToPartTree(NGR_PART_TREE* t, NGR_PART** parts) {
    for (int k = 0; k < t->part_num; ++k) t->part[k] = parts[NgrPartNumberOf(t->part[k]) - 1];
}

void NgrFreePart(NGR_PART* p) {
    for (int tag = 2; tag <= 12; ++tag) {
        NgruCfree(partArray(p, tag));
        setPartArray(p, tag, nullptr);
    }
}

void NgrFreePartTree(NGR_PART_TREE* t) {
    if (!t) return;
    NgruCfree(t->command);
    NgruCfree(t->part);
    NgruCfree(t->constant);
    NgruCfree(t);
}
