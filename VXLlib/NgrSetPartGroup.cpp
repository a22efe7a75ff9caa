/*
 * Reads and writes single parts as text, and loads a text scene description into a scene slot.
 * Lines come through NgruCfgets, and TextReader adds range checks and messages naming the file.
 * NgrReadPart and NgrWritePart share one line order, so a change to either needs the same change
 * in the other. NgrReadSceneInf gathers parts, trees and textures in a TextScene, writes them out
 * in the binary scene format with empty parts, and has NgrReadSceneInfBin load that. Only then do
 * the real parts move into the loaded records, since the textures get their numbers during the
 * load.
 */
#include "VXLlib/NgrSetPartGroup.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/Ng3df.h"
#include "VXLlib/NgrDispPart.h"
#include "VXLlib/NgrPartTreeGroup.h"
#include "platform/files.h"
#include "platform/plat.h"

// Returns the next line that has a word and is no comment, leading blanks included. A line
// starting with "#$" is handed back with its '#'. A size below 2 is refused because such a buffer
// holds no text, and the loop would take each read for a blank line.
char* NgruCfgets(char* line, int size, FILE* file) {
    if (line == nullptr || size < 2 || file == nullptr) return nullptr;
    for (;;) {
        if (std::fgets(line, size, file) == nullptr) return nullptr;
        const size_t len = std::strlen(line);
        // With a 512-byte buffer a line of 600 characters comes back as its first 511, and the
        // other 89 are dropped. A last line without a newline is complete and needs no skipping.
        if (len > 0 && line[len - 1] != '\n' && !std::feof(file)) {
            // A line longer than the buffer: its rest is not a line of its own.
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {
            }
        }
        const char* w = line;
        while (*w == ' ' || *w == '\t' || *w == '\r' || *w == '\n' || *w == '\f' || *w == '\v') ++w;
        if (*w == '\0') continue;                 // no word
        if (w[0] == '#' && w[1] != '$') continue;  // a comment
        return line;
    }
}

// Backslashes become slashes in a copy, so the caller's path keeps its own spelling for messages.
FILE* NgrOpenTextFile(const char* path, const char* mode) {
    if (path == nullptr) return nullptr;
    std::string host(path);
    for (char& c : host)
        if (c == '\\') c = '/';
    return plat::openHostFile(host.c_str(), mode);
}

namespace {

// Numbers that overflow ("1e39") or name no number ("inf", "nan") are refused.
bool finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// Reads the counted lines of a text file, reporting the first problem with the
// file's name.
struct TextReader {
    FILE* f;
    const char* path;
    char line[512];

    bool next() {
        if (NgruCfgets(line, sizeof line, f) != nullptr) return true;
        return bad("ends early");
    }
    // The result is false in every case, so a caller can report and fail in one return statement.
    bool bad(const char* what) {
        plat::debugf("%s : %s\n", path, what);
        return false;
    }
    // The next line's first integer, within lo..hi.
    bool count(int* out, int lo, int hi, const char* what) {
        if (!next()) return false;
        if (std::sscanf(line, "%d", out) != 1 || *out < lo || *out > hi) return bad(what);
        return true;
    }
    bool floats(float* out, int n) {
        if (!next()) return false;
        // Numbers after the n-th are ignored. An n other than 2 or 3 leaves got at -1 and the line
        // is refused.
        int got = n == 2   ? std::sscanf(line, "%f %f", &out[0], &out[1])
                  : n == 3 ? std::sscanf(line, "%f %f %f", &out[0], &out[1], &out[2])
                           : -1;
        if (got != n) return bad("a line of numbers cannot be read");
        return finite(out, n) || bad("a number is not finite");
    }
};

template <typename T>
T* allocArray(size_t n) {
    // An empty table still asks for one element, so a count of 0 never requests a block of zero
    // bytes.
    return static_cast<T*>(NgruCmalloc(sizeof(T) * (n > 0 ? n : 1)));
}

bool inRange(int v, int n) {
    return v >= 0 && v < n;
}

// Why the part cannot be drawn safely, or null.
const char* checkTextPart(const NGR_PART& p) {
    // Texture indices are not checked here: a part file does not know the size of the scene's
    // texture table, so NgrReadSceneInf compares them.
    const bool env = (p.mapping & NGR_MAPPING_ENV) != 0;
    for (int t = 0; t < p.triangle_num; ++t) {
        for (int k = 0; k < 3; ++k)
            if (!inRange(p.vertex_index[t][k], p.vertex_num)) return "a vertex index out of range";
        if (!inRange(p.color_index[t], p.color_num)) return "a colour index out of range";
        // A negative first entry means the triangle has no vertex normals, so its other two
        // entries are not looked at.
        if (p.normal_index != nullptr && p.normal_index[t][0] >= 0)
            for (int k = 0; k < 3; ++k)
                if (!inRange(p.normal_index[t][k], p.normal_num)) return "a normal index out of range";
        if (p.uv_index != nullptr)
            for (int k = 0; k < 3; ++k) {
                // A triangle without a texture may carry no uv indices (-1).
                const int u = p.uv_index[t][k];
                // With 4 uvs, index 4 is refused for any part, while -1 is refused only for an
                // environment-mapped one.
                if (u >= p.uv_num || (u < 0 && env)) return "a uv index out of range";
            }
    }
    return nullptr;
}

}  // namespace

int NgrReadPart(const char* path, NGR_PART* part) {
    FILE* f = NgrOpenTextFile(path, "r");
    if (f == nullptr) {
        std::perror(path);
        return -1;
    }
    TextReader r{f, path, {}};
    NGR_PART p{};
    // Every parse failure leaves through this lambda, so the file is closed and the arrays are
    // freed in one place below. The record starts zeroed, which keeps arrays not reached yet null
    // for NgrFreePart.
    bool ok = [&]() -> bool {
        int flags[4];
        if (!r.next()) return false;
        if (std::sscanf(r.line, "%d %d %d %d", &flags[0], &flags[1], &flags[2], &flags[3]) != 4)
            return r.bad("the flags line cannot be read");
        for (int v : flags)
            if (v < 0 || v > 255) return r.bad("a flag out of range");
        p.color_flag = uint8_t(flags[0]);
        p.shading = uint8_t(flags[1]);
        p.textured = uint8_t(flags[2]);
        p.mapping = uint8_t(flags[3]);
        // This is a comparison, not a bit test: shading 3 has the smooth bit set but brings
        // neither normal indices nor a normal table. NgrWritePart uses the same test, so both
        // agree on which numbers a line holds.
        const bool smooth = p.shading == 1;
        const bool textured = p.textured == 1;
        const bool env = (p.mapping & NGR_MAPPING_ENV) != 0;
        if (p.textured > 1) return r.bad("textured must be 0 or 1");
        if (env && !textured) return r.bad("an environment-mapped part must be textured");
        for (auto& corner : p.bbox)
            if (!r.floats(corner, 3)) return false;
        int tris, edges;
        // The counts are stored as int16_t, hence the upper limit of 0x7FFF here and for the
        // tables below.
        if (!r.count(&tris, 0, 0x7FFF, "a bad triangle count")) return false;
        if (!r.count(&edges, 0, 0x7FFF, "a bad edge count")) return false;
        p.triangle_num = int16_t(tris);
        p.edge_num = int16_t(edges);
        p.plane = allocArray<float[4]>(size_t(tris));
        p.color_index = allocArray<int16_t>(size_t(tris));
        p.vertex_index = allocArray<int16_t[3]>(size_t(tris));
        if (smooth) p.normal_index = allocArray<int16_t[3]>(size_t(tris));
        if (textured) {
            p.texture_index = allocArray<int16_t>(env ? 1 : size_t(tris));
            p.uv_index = allocArray<int16_t[3]>(size_t(tris));
        }
        for (int t = 0; t < tris; ++t) {
            float* pl = p.plane[t];
            int colour = 0, texture = 0;
            if (!r.next()) return false;
            const int got = std::sscanf(r.line, "%f %f %f %f %d %d", &pl[0], &pl[1], &pl[2], &pl[3], &colour, &texture);
            // The texture number is required only for a textured part. On other parts a sixth
            // number may be present; it is range-checked and then dropped.
            if (got < (textured ? 6 : 5)) return r.bad("a triangle line cannot be read");
            if (!finite(pl, 4)) return r.bad("a number is not finite");
            if (colour < -0x8000 || colour > 0x7FFF || texture < -0x8000 || texture > 0x7FFF)
                return r.bad("an index out of range");
            p.color_index[t] = int16_t(colour);
            // An environment-mapped part has a single entry, which each triangle line overwrites,
            // so the last line decides.
            if (textured) p.texture_index[env ? 0 : t] = int16_t(texture);
            int v[12];
            if (!r.next()) return false;
            const int n = std::sscanf(r.line, "%d %d %d %d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3],
                                      &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
            // A line holds three vertex and three edge indices, then three normal indices if
            // smooth, then three uv indices if textured: 6, 9 or 12 numbers.
            if (n < 6 + (smooth ? 3 : 0) + (textured ? 3 : 0)) return r.bad("a triangle's indices cannot be read");
            // The loop stops at n because the entries of v after the last number read are not set.
            for (int k = 0; k < 12 && k < n; ++k)
                if (v[k] < -0x8000 || v[k] > 0x7FFF) return r.bad("an index out of range");
            // Edge indices are passed over and edge_index stays null. In a smooth textured part
            // the normals are v[6] to v[8] and the uvs v[9] to v[11]; without normals the uvs
            // start at v[6].
            int at = 6;  // after the vertex and edge indices
            for (int k = 0; k < 3; ++k) p.vertex_index[t][k] = int16_t(v[k]);
            if (smooth) {
                for (int k = 0; k < 3; ++k) p.normal_index[t][k] = int16_t(v[at + k]);
                at += 3;
            }
            if (textured)
                for (int k = 0; k < 3; ++k) p.uv_index[t][k] = int16_t(v[at + k]);
        }
        int n;
        if (!r.count(&n, 0, 0x7FFF, "a bad vertex count")) return false;
        p.vertex_num = int16_t(n);
        p.vertex = allocArray<float[3]>(size_t(n));
        for (int i = 0; i < n; ++i)
            if (!r.floats(p.vertex[i], 3)) return false;
        if (!r.count(&n, 0, 0x7FFF, "a bad colour count")) return false;
        p.color_num = int16_t(n);
        p.color = allocArray<uint8_t[3]>(size_t(n));
        for (int i = 0; i < n; ++i) {
            int c[3];
            if (!r.next()) return false;
            if (std::sscanf(r.line, "%d %d %d", &c[0], &c[1], &c[2]) != 3) return r.bad("a colour cannot be read");
            for (int k = 0; k < 3; ++k) {
                if (c[k] < 0 || c[k] > 255) return r.bad("a colour channel out of range");
                p.color[i][k] = uint8_t(c[k]);
            }
        }
        if (smooth) {
            if (!r.count(&n, 0, 0x7FFF, "a bad normal count")) return false;
            p.normal_num = int16_t(n);
            p.normal = allocArray<float[3]>(size_t(n));
            for (int i = 0; i < n; ++i)
                if (!r.floats(p.normal[i], 3)) return false;
        }
        if (textured) {
            if (!r.count(&n, 0, 0x7FFF, "a bad uv count")) return false;
            p.uv_num = int16_t(n);
            p.uv = allocArray<float[2]>(size_t(n));
            for (int i = 0; i < n; ++i)
                if (!r.floats(p.uv[i], 2)) return false;
        }
        // The check has to wait until here, since the triangles' indices come before the tables
        // they point into.
        if (const char* why = checkTextPart(p)) return r.bad(why);
        return true;
    }();
    std::fclose(f);
    // A part that fails to parse leaves the caller a zeroed record with nothing to free. When the
    // file cannot be opened, the caller's record is not touched at all.
    if (!ok) {
        NgrFreePart(&p);
        *part = NGR_PART{};
        return -1;
    }
    *part = p;
    // The maxima rise only for an accepted part and are never lowered here. The arrays now belong
    // to the caller's record.
    if (p.vertex_num > _ngr_max_vertex) _ngr_max_vertex = p.vertex_num;
    if (p.normal_num > _ngr_max_normal) _ngr_max_normal = p.normal_num;
    return 0;
}

// Writes the lines in the order NgrReadPart expects. The headings start with '#' and no '$' after
// it, so NgruCfgets skips them. Coordinates are rounded to the printed decimals, so a value read
// back can differ slightly.
int NgrWritePart(const char* path, const NGR_PART* p) {
    FILE* f = NgrOpenTextFile(path, "w");
    if (f == nullptr) {
        std::perror(path);
        return -1;
    }
    const bool smooth = p->shading == 1;
    const bool textured = p->textured != 0;
    const bool env = (p->mapping & NGR_MAPPING_ENV) != 0;
    std::fprintf(f, "#OPTIONS\n");
    std::fprintf(f, "%d %d %d %d\n", p->color_flag, p->shading, p->textured, p->mapping);
    std::fprintf(f, "#cube including this object\n");
    for (const auto& c : p->bbox) std::fprintf(f, "%12.7f %12.7f %12.7f\n", c[0], c[1], c[2]);
    std::fprintf(f, "#TRIANGLE data\n");
    std::fprintf(f, "%4d\n", p->triangle_num);
    std::fprintf(f, "%4d\n", p->edge_num);
    for (int t = 0; t < p->triangle_num; ++t) {
        const float* pl = p->plane[t];
        std::fprintf(f, "%9.6f %9.6f %9.6f %9.6f", pl[0], pl[1], pl[2], pl[3]);
        std::fprintf(f, " %4d", p->color_index[t]);
        // An environment-mapped part repeats its one entry on every triangle line, which the
        // reader folds back into one.
        if (textured) std::fprintf(f, " %4d", p->texture_index != nullptr ? p->texture_index[env ? 0 : t] : -1);
        std::fprintf(f, "\n");
        const int16_t* v = p->vertex_index[t];
        std::fprintf(f, "%4d %4d %4d", v[0], v[1], v[2]);
        // A part read from text has no edge indices: zeros stand in.
        const int16_t none[3] = {0, 0, 0};
        const int16_t* e = p->edge_index != nullptr ? p->edge_index[t] : none;
        // The reader counts six numbers before any normal or uv index, so these three places must
        // be filled.
        std::fprintf(f, " %4d %4d %4d", e[0], e[1], e[2]);
        const int16_t missing[3] = {-1, -1, -1};
        if (smooth) {
            // Without normal indices the line gets -1 three times, which the reader takes as a
            // triangle with no vertex normals.
            const int16_t* n = p->normal_index != nullptr ? p->normal_index[t] : missing;
            std::fprintf(f, " %4d %4d %4d", n[0], n[1], n[2]);
        }
        if (textured) {
            const int16_t* u = p->uv_index != nullptr ? p->uv_index[t] : missing;
            std::fprintf(f, " %4d %4d %4d", u[0], u[1], u[2]);
        }
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "#Vertex Coordinate\n");
    std::fprintf(f, "%4d\n", p->vertex_num);
    for (int i = 0; i < p->vertex_num; ++i)
        std::fprintf(f, "%12.6f %12.6f %12.6f\n", p->vertex[i][0], p->vertex[i][1], p->vertex[i][2]);
    std::fprintf(f, "#Color Table\n");
    std::fprintf(f, "%4d\n", p->color_num);
    for (int i = 0; i < p->color_num; ++i)
        std::fprintf(f, "%3d %3d %3d\n", p->color[i][0], p->color[i][1], p->color[i][2]);
    if (smooth) {
        std::fprintf(f, "#Normal vector for Gouraud shading\n");
        std::fprintf(f, "%4d\n", p->normal_num);
        for (int i = 0; i < p->normal_num; ++i)
            std::fprintf(f, "%12.6f %12.6f %12.6f\n", p->normal[i][0], p->normal[i][1], p->normal[i][2]);
    }
    if (textured) {
        std::fprintf(f, "#Texture coordinate\n");
        std::fprintf(f, "%4d\n", p->uv_num);
        for (int i = 0; i < p->uv_num; ++i) std::fprintf(f, "%12.6f %12.6f\n", p->uv[i][0], p->uv[i][1]);
    }
    const bool written = std::ferror(f) == 0;
    // The error flag is taken beforehand because the stream is gone after fclose. Closing flushes
    // the last data and can fail itself, for instance on a full disk, so both results count, and
    // fclose stands first so that it runs either way.
    if (std::fclose(f) != 0 || !written) {
        std::perror(path);
        return -1;
    }
    return 0;
}

// ---- the text scene description ----------------------------------------------------

namespace {

// The pieces of a text scene, read before the scene takes its slot.
struct TextScene {
    std::vector<NGR_PART> parts;
    std::vector<NGR_PART_TREE*> trees;
    std::vector<Gu3dfInfo> textures;  // by table position; data null where none was named

    // Frees whatever the scene still owns, so an early return needs no cleanup of its own. A part
    // handed on elsewhere must first be cleared here, and a copy of this struct would free the
    // same arrays twice.
    ~TextScene() {
        for (NGR_PART& p : parts) NgrFreePart(&p);
        for (NGR_PART_TREE* t : trees) NgrFreePartTree(t);
        for (Gu3dfInfo& t : textures) NgruCfree(t.data);
    }
};

void put(std::vector<uint8_t>& b, const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    b.insert(b.end(), p, p + n);
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    // The lowest byte goes first: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A record is a tag and a 32-bit value, five bytes in all; here the value is the number of things
// in a section.
void record(std::vector<uint8_t>& b, uint8_t tag, uint32_t value) {
    b.push_back(tag);
    put32(b, value);
}

// An item has the same five-byte start, but its value is the length of the data that follows.
void item(std::vector<uint8_t>& b, uint8_t tag, const void* data, size_t n) {
    b.push_back(tag);
    put32(b, uint32_t(n));
    put(b, data, n);
}

// The scene as a binary scene file: a placeholder for every part (the parts read
// from text take the placeholders' records once the scene is loaded), the trees
// and the textures in table order.
std::vector<uint8_t> binaryScene(const TextScene& s) {
    std::vector<uint8_t> b;
    if (!s.parts.empty()) {
        record(b, 0, uint32_t(s.parts.size()));
        const uint8_t header[164] = {};
        // One empty part is written per real one, each closed by tag 255, so that the part numbers
        // in the trees match records in the loaded scene.
        for (size_t i = 0; i < s.parts.size(); ++i) {
            item(b, 1, header, sizeof header);
            b.push_back(255);
        }
    }
    if (!s.trees.empty()) {
        record(b, 32, uint32_t(s.trees.size()));
        for (const NGR_PART_TREE* t : s.trees) {
            // The four counts sit at offsets 0, 8, 16 and 24 of the tree header, and the bytes
            // between them stay zero.
            uint8_t header[28] = {};
            std::memcpy(header + 0, &t->command_num, 2);
            std::memcpy(header + 8, &t->part_num, 2);
            std::memcpy(header + 16, &t->const_num, 2);
            std::memcpy(header + 24, &t->param_num, 2);
            item(b, 33, header, sizeof header);
            item(b, 34, t->command, sizeof(NGR_PART_COMMAND) * size_t(t->command_num));
            std::vector<uint8_t> numbers;
            // The entries are read as part numbers, which holds only while NgrSetPartAddToPartTree
            // has not run on these trees.
            for (int k = 0; k < t->part_num; ++k) put32(numbers, uint32_t(NgrPartNumberOf(t->part[k])));
            item(b, 35, numbers.data(), numbers.size());
            if (t->const_num > 0) item(b, 36, t->constant, sizeof(float) * size_t(t->const_num));
            b.push_back(255);
        }
    }
    if (!s.textures.empty()) {
        record(b, 64, uint32_t(s.textures.size()));
        for (const Gu3dfInfo& t : s.textures) {
            // The description is six 32-bit fields, the raw table, a zero word and the texel byte
            // count, in this fixed order. It goes out before the texels it describes.
            std::vector<uint8_t> info;
            put32(info, t.width);
            put32(info, t.height);
            put32(info, uint32_t(t.small_lod));
            put32(info, uint32_t(t.large_lod));
            put32(info, uint32_t(t.aspect));
            put32(info, uint32_t(t.format));
            put(info, t.table.raw, sizeof t.table.raw);
            put32(info, 0);
            put32(info, t.texel_bytes);
            item(b, 65, info.data(), info.size());
            item(b, 66, t.data, t.texel_bytes);
            b.push_back(255);
        }
    }
    return b;
}

// Loads the binary form through a temporary file; the slot, or -1.
int loadBinary(const std::vector<uint8_t>& bytes, const char* path) {
    const std::string name = plat::writeTempFile("ks_text_scene_", bytes.data(), bytes.size());
    if (name.empty()) {
        plat::debugf("%s : no temporary file for the scene\n", path);
        return -1;
    }
    const int slot = NgrReadSceneInfBin(name.c_str());
    // The file is removed whether the load succeeded or not.
    plat::removeHostFile(name);
    return slot;
}

// "data\scene\a.inf" gives "data\scene", and a bare "a.inf" gives ".", so a folder name can be
// appended in both cases.
std::string directoryOf(const char* path) {
    const std::string p(path);
    const size_t cut = p.find_last_of("\\/");
    return cut == std::string::npos ? std::string(".") : p.substr(0, cut);
}

}  // namespace

int NgrReadSceneInf(const char* path) {
    // The parts read below can raise the maximum counts by which the display sizes its work area.
    // The call comes first, so it happens even when the load is then refused.
    NgrFreeDispPartArea();
    if (NgrSceneCount() >= NGR_MAX_SCENE) {
        plat::debugf("Error : Over the capacity of scene database!!\n");
        return -1;
    }
    FILE* f = NgrOpenTextFile(path, "r");
    if (f == nullptr) {
        plat::debugf("%s : %s\n", path, std::strerror(errno));
        return -1;
    }
    const std::string dir = directoryOf(path);
    TextScene scene;
    TextReader r{f, path, {}};
    // For failures while the file is open; the TextScene frees the pieces read so far. After the
    // fclose below, a plain return of -1 takes its place.
    auto fail = [&]() {
        std::fclose(f);
        return -1;
    };
    char word[64], name[128];
    // This calls NgruCfgets directly and not r.next(), because the end of the file between
    // commands is the normal end and no error to report.
    while (NgruCfgets(r.line, sizeof r.line, f) != nullptr) {
        if (std::sscanf(r.line, "%63s", word) != 1) continue;
        if (std::strcmp(word, "$PARTS") == 0) {
            int n;
            if (!r.count(&n, 0, 0x7FFF, "a bad part count")) return fail();
            for (int i = 0; i < n; ++i) {
                if (!r.next()) return fail();
                if (std::sscanf(r.line, "%127s", name) != 1) return fail();
                // In a scene file "data\a.inf" the name "car" stands for "data\part\car.dtg". A
                // further $PARTS or $TREE command adds to the lists, so numbering runs on.
                const std::string file = dir + "\\part\\" + name + ".dtg";
                NGR_PART p{};
                if (NgrReadPart(file.c_str(), &p) != 0) return fail();
                scene.parts.push_back(p);
            }
        } else if (std::strcmp(word, "$TREE") == 0) {
            int n;
            if (!r.count(&n, 0, 0x7FFF, "a bad tree count")) return fail();
            for (int i = 0; i < n; ++i) {
                if (!r.next()) return fail();
                if (std::sscanf(r.line, "%127s", name) != 1) return fail();
                const std::string file = dir + "\\tree\\" + name + ".mod";
                NGR_PART_TREE* t = NgrReadPartTree(file.c_str());
                if (t == nullptr) return fail();
                scene.trees.push_back(t);
            }
        } else if (std::strcmp(word, "$TEXTURE") == 0) {
            int lines = 0, size = 0;
            if (!r.next()) return fail();
            // The first number is how many lines follow, the second the size of the table. The
            // load passes only if each position is named exactly once: "2 3" leaves a position
            // empty and is refused after the loop.
            if (std::sscanf(r.line, "%d %d", &lines, &size) != 2 || lines < 0 || size < 0 || size > 0x7FFF) {
                r.bad("a bad texture count");
                return fail();
            }
            // A second $TEXTURE command replaces the table, unlike parts and trees, so the earlier
            // texels are released first.
            for (Gu3dfInfo& t : scene.textures) NgruCfree(t.data);
            scene.textures.assign(size_t(size), Gu3dfInfo{});
            for (int i = 0; i < lines; ++i) {
                int position = 0, unused = 0;
                if (!r.next()) return fail();
                // Name and position are enough; the third number may be missing and is not used.
                if (std::sscanf(r.line, "%127s %d %d", name, &position, &unused) < 2 || position < 1 ||
                    position > size) {
                    r.bad("a texture line names no position of the table");
                    return fail();
                }
                Gu3dfInfo& t = scene.textures[size_t(position - 1)];
                if (t.data != nullptr) {
                    r.bad("a position of the texture table is named twice");
                    return fail();
                }
                const std::string file = dir + "\\texture\\" + name + ".3df";
                std::string host = file;
                for (char& c : host)
                    if (c == '\\') c = '/';
                if (!Ngu3dfGetInfo(host.c_str(), &t)) {
                    plat::debugf("Error %s : Not found!\n", file.c_str());
                    return fail();
                }
                // At least one byte is requested, since null data is what marks a position as not
                // named yet.
                t.data = NgruCmalloc(t.texel_bytes > 0 ? t.texel_bytes : 1);
                if (!Ngu3dfLoad(host.c_str(), &t)) {
                    plat::debugf("Error %s : texel data cut short or unreadable\n", file.c_str());
                    return fail();
                }
            }
        } else {
            plat::debugf("Illigal command in %s : %s", path, r.line);
            return fail();
        }
    }
    std::fclose(f);
    for (const Gu3dfInfo& t : scene.textures)
        if (t.data == nullptr) {
            plat::debugf("%s : a position of the texture table names no texture\n", path);
            return -1;
        }
    // Texture indices count from 1, so with 3 textures 3 passes and 4 is refused; zero and
    // negative ones later become -1. The test comes before the load, so a bad part takes no slot,
    // and it keeps NgrSetTextureIDtoPart within the numbers array. Environment-mapped parts are
    // left out because that call does not convert them.
    for (const NGR_PART& p : scene.parts) {
        if (!p.textured || (p.mapping & NGR_MAPPING_ENV)) continue;
        for (int t = 0; t < p.triangle_num; ++t)
            if (p.texture_index[t] > int(scene.textures.size())) {
                plat::debugf("%s : a part names texture %d of %zu\n", path, p.texture_index[t], scene.textures.size());
                return -1;
            }
    }

    const int slot = loadBinary(binaryScene(scene), path);
    if (slot < 0) return -1;
    // The parts read from text take the places of the placeholders (whose
    // records the trees already point at), with their texture indices turned
    // into the scene's texture numbers.
    std::vector<int32_t> numbers;
    // Texture IDs start at 2001 within a slot, so i = 0 in slot 1 asks for 0x010007D1.
    for (size_t i = 0; i < scene.textures.size(); ++i)
        numbers.push_back(NgrGetSceneTextureID(slot | int(2001 + i)));
    for (size_t i = 0; i < scene.parts.size(); ++i) {
        NGR_PART* held = NgrGetScenePart(slot | int(i + 1));
        // Only the placeholder's arrays go. Its record keeps its address, which the trees hold.
        NgrFreePart(held);
        *held = scene.parts[i];
        // The scene owns the arrays from here on. Without this clearing, the TextScene would free
        // them again on return.
        scene.parts[i] = NGR_PART{};
        // With the numbers {7, 9}, a texture index of 2 becomes 9 and an index of 0 becomes -1.
        NgrSetTextureIDtoPart(held, numbers.data());
    }
    return slot;
}
