/*
 * Draws scene parts by id and builds a drawable part from a polygon description. NgrMakePart first
 * runs checkDescription, which validates the indices and counts the triangles, then
 * part_mem_alloc, which sizes the arrays from that count, and then fills them polygon by polygon.
 * The walks over the polygons keep two cursors, `at` into the polygon list and `corner` into the
 * per-corner normal and uv indices, and must step them alike.
 */
#include "VXLlib/NgrPartCntl.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrDispPart.h"
#include "VXLlib/NgrDispPartNSP.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/plat.h"

void NgrSceneTextureID(int textureId) {
    // -1 is passed on as it is, without a scene lookup.
    NgrTextureID(textureId == -1 ? -1 : NgrGetSceneTextureID(textureId));
}

void NgrDrawScenePart(int partId) {
    if (NGR_PART* p = NgrGetScenePart(partId)) NgrDispPart(p);
}

void NgrDrawScenePartNSP(int partId) {
    if (NGR_PART* p = NgrGetScenePart(partId)) NgrDispPartNSP(p);
}

void NgrDrawScenePartEnvMapping(int partId, int textureId) {
    if (NGR_PART* p = NgrGetScenePart(partId)) NgrDrawPartEnvMapping(p, NgrGetSceneTextureID(textureId));
}

// ---- the part builder ----------------------------------------------------------

namespace {

template <typename T>
T* allocZeroedArray(size_t n) {
    T* a = static_cast<T*>(NgruCmalloc(sizeof(T) * (n > 0 ? n : 1)));
    std::memset(a, 0, sizeof(T) * (n > 0 ? n : 1));
    return a;
}

// Counts the smooth polygons that use their face normal at every corner, marked by a negative
// index at the first corner. part_mem_alloc adds this number to normal_num, and NgrMakePart
// appends one normal for each, so both must apply the same test or the array is too short.
int polygonsWithoutNormals(const NGR_PART_DFILE* d) {
    if (!(d->option & NGR_DFILE_SMOOTH)) return 0;
    int n = 0, corner = 0, at = 0;
    for (int p = 0; p < d->polygon_num; ++p) {
        const int count = d->polygon[at];
        if (d->normal_index[corner] < 0) ++n;
        corner += count;
        at += 2 + count;
    }
    return n;
}

// Why the description cannot be built, or null; counts the triangles.
const char* checkDescription(const NGR_PART_DFILE* d, int* triangles) {
    if (d->vertex_num < 0 || d->vertex_num > 0x7FFF || d->polygon_num < 0 || d->color_num < 0 ||
        d->color_num > 0x7FFF || d->normal_num < 0 || d->uv_num < 0 || d->uv_num > 0x7FFF || d->slot_num < 0)
        return "a count out of range";
    const bool coloured = d->option & NGR_DFILE_COLORED;
    const bool smooth = d->option & NGR_DFILE_SMOOTH;
    const bool textured = d->option & NGR_DFILE_TEXTURED;
    long tris = 0, at = 0, corner = 0;
    for (int p = 0; p < d->polygon_num; ++p) {
        const int n = d->polygon[at];
        // The count comes first because it bounds the reads below and the step to the next
        // polygon.
        if (n < 3 || n > 0x7FFF) return "a polygon of fewer than three vertices";
        if (coloured && (d->polygon[at + 1] < 0 || d->polygon[at + 1] >= d->color_num))
            return "a colour index out of range";
        for (int k = 0; k < n; ++k)
            if (d->polygon[at + 2 + k] < 0 || d->polygon[at + 2 + k] >= d->vertex_num)
                return "a vertex index out of range";
        // The first corner decides: if it is negative, the polygon's other normal indices are not
        // looked at.
        if (smooth && d->normal_index[corner] >= 0)
            for (int k = 0; k < n; ++k)
                if (d->normal_index[corner + k] < 0 || d->normal_index[corner + k] >= d->normal_num)
                    return "a normal index out of range";
        // Slot 0 means no texture; the uv indices of such a polygon are read neither here nor in
        // NgrMakePart.
        if (textured && d->texture_slot[p] != 0) {
            if (d->texture_slot[p] >= d->slot_num) return "a texture slot out of range";
            if (d->slot_texture[d->texture_slot[p]] < -0x8000 || d->slot_texture[d->texture_slot[p]] > 0x7FFF)
                return "a texture index out of range";
            for (int k = 0; k < n; ++k)
                if (d->uv_index[corner + k] < 0 || d->uv_index[corner + k] >= d->uv_num)
                    return "a uv index out of range";
        }
        tris += n - 2;
        if (tris > 0x7FFF) return "too many triangles";
        at += 2 + n;
        corner += n;
    }
    // Appended face normals share the int16_t index range with the given ones. Counting them steps
    // by the polygon sizes, so it has to wait until the loop has checked those.
    if (smooth && d->normal_num + polygonsWithoutNormals(d) > 0x7FFF) return "too many normals";
    *triangles = int(tris);
    return nullptr;
}

}  // namespace

// Expects a cleared part, since arrays the description does not call for are not assigned and must
// already be null. Given normals and uv coordinates get room even when the part is neither smooth
// nor textured.
void part_mem_alloc(const NGR_PART_DFILE* d, NGR_PART* p, int triangles) {
    const size_t t = size_t(triangles);
    p->plane = allocZeroedArray<float[4]>(t);
    p->color_index = allocZeroedArray<int16_t>(t);
    p->vertex_index = allocZeroedArray<int16_t[3]>(t);
    p->edge_index = allocZeroedArray<int16_t[3]>(t);
    p->vertex = allocZeroedArray<float[3]>(size_t(d->vertex_num));
    const bool coloured = d->option & NGR_DFILE_COLORED;
    p->color = allocZeroedArray<uint8_t[3]>(coloured ? size_t(d->color_num) : 1);
    if (d->option & NGR_DFILE_SMOOTH) {
        p->normal_index = allocZeroedArray<int16_t[3]>(t);
        p->normal = allocZeroedArray<float[3]>(size_t(d->normal_num + polygonsWithoutNormals(d)));
    } else if (d->normal_num > 0) {
        p->normal = allocZeroedArray<float[3]>(size_t(d->normal_num));
    }
    if (d->option & NGR_DFILE_TEXTURED) {
        p->texture_index = allocZeroedArray<int16_t>(t);
        p->uv_index = allocZeroedArray<int16_t[3]>(t);
    }
    if (d->uv_num > 0) p->uv = allocZeroedArray<float[2]>(size_t(d->uv_num));
}

// Returns 0, or -1 with an empty part and nothing allocated when the check fails. Arrays the part
// held before must be freed by the caller first, because their pointers are overwritten.
int NgrMakePart(const NGR_PART_DFILE* d, NGR_PART* part) {
    *part = NGR_PART{};
    int triangles = 0;
    if (const char* why = checkDescription(d, &triangles)) {
        plat::debugf("NgrMakePart: %s\n", why);
        return -1;
    }
    NGR_PART& p = *part;
    const bool coloured = d->option & NGR_DFILE_COLORED;
    const bool smooth = d->option & NGR_DFILE_SMOOTH;
    const bool textured = d->option & NGR_DFILE_TEXTURED;
    p.color_flag = coloured ? 1 : 0;
    p.shading = smooth ? 1 : 0;
    p.textured = textured ? 1 : 0;
    p.mapping = 0;
    p.triangle_num = int16_t(triangles);
    part_mem_alloc(d, &p, triangles);

    std::map<std::pair<int, int>, int16_t> edges;  // (lower, higher vertex) -> number
    // Numbers an edge by its two vertices in either direction, so triangles that meet share it. A
    // first polygon 0 1 2 3 gives its triangles the edges 0 1 2 and 2 3 4: the diagonal 2-0 is
    // found again as 0-2.
    auto edge = [&](int a, int b) {
        const auto key = std::make_pair(a < b ? a : b, a < b ? b : a);
        auto it = edges.find(key);
        if (it == edges.end()) it = edges.emplace(key, int16_t(edges.size())).first;
        return it->second;
    };
    int t = 0, at = 0, corner = 0;
    // Face normals go in behind the given ones: with 10 given, the first polygon lacking its own
    // takes number 10.
    int16_t nextNormal = int16_t(d->normal_num);
    for (int poly = 0; poly < d->polygon_num; ++poly) {
        const int n = d->polygon[at];
        const int32_t* vi = d->polygon + at + 2;
        const float* fn = d->face_normal[poly];
        const float* first = d->vertex[vi[0]];
        // The fourth value makes the plane equation zero at the first vertex: normal (0, 0, 1)
        // through z = 5 gives -5.
        const float plane[4] = {fn[0], fn[1], fn[2], -(fn[0] * first[0] + fn[1] * first[1] + fn[2] * first[2])};
        const bool ownNormals = smooth && d->normal_index[corner] >= 0;
        int16_t faceNormal = -1;
        if (smooth && !ownNormals) {
            faceNormal = nextNormal++;
            std::memcpy(p.normal[faceNormal], fn, sizeof(float[3]));
        }
        // A fan around corner 0: a quad gives corners 0 1 2 and 0 2 3, both with the polygon's
        // plane and colour.
        for (int j = 1; j + 1 < n; ++j, ++t) {
            const int c[3] = {0, j, j + 1};  // corners of the polygon
            std::memcpy(p.plane[t], plane, sizeof plane);
            p.color_index[t] = int16_t(coloured ? d->polygon[at + 1] : 0);
            for (int k = 0; k < 3; ++k) p.vertex_index[t][k] = int16_t(vi[c[k]]);
            for (int k = 0; k < 3; ++k) p.edge_index[t][k] = edge(vi[c[k]], vi[c[(k + 1) % 3]]);
            if (textured) {
                const int slot = d->texture_slot[poly];
                p.texture_index[t] = int16_t(slot == 0 ? -1 : d->slot_texture[slot]);
                for (int k = 0; k < 3; ++k)
                    p.uv_index[t][k] = int16_t(slot == 0 ? -1 : d->uv_index[corner + c[k]]);
            }
            if (smooth)
                for (int k = 0; k < 3; ++k)
                    p.normal_index[t][k] = ownNormals ? int16_t(d->normal_index[corner + c[k]]) : faceNormal;
        }
        at += 2 + n;
        corner += n;
    }
    p.edge_num = int16_t(edges.size() > 0x7FFF ? 0x7FFF : edges.size());

    // Bounding box: corner i takes x from the maximum when bit 0 is set, y when
    // bit 1 is, z when bit 2 is, else from the minimum.
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    // The first vertex sets both limits, so the box does not stretch to the origin; without
    // vertices it stays at zero.
    for (int i = 0; i < d->vertex_num; ++i)
        for (int k = 0; k < 3; ++k) {
            const float v = d->vertex[i][k];
            if (i == 0 || v < lo[k]) lo[k] = v;
            if (i == 0 || v > hi[k]) hi[k] = v;
        }
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) p.bbox[i][k] = (i >> k) & 1 ? hi[k] : lo[k];

    if (coloured) {
        p.color_num = int16_t(d->color_num);
        for (int i = 0; i < d->color_num; ++i)
            for (int k = 0; k < 3; ++k) {
                // Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The test below sends
                // NaN and negatives to 0, since converting a float outside the uint8_t range is
                // undefined.
                const float v = std::floor(d->color[i][k] * 255.0f + 0.5f);
                p.color[i][k] = uint8_t(!(v > 0.0f) ? 0 : v >= 255.0f ? 255 : v);
            }
    } else {
        // One white entry, for the colour index 0 given to the triangles above.
        p.color_num = 1;
        p.color[0][0] = p.color[0][1] = p.color[0][2] = 255;
    }
    p.vertex_num = int16_t(d->vertex_num);
    if (d->vertex_num > 0) std::memcpy(p.vertex, d->vertex, sizeof(float[3]) * size_t(d->vertex_num));
    // Fills the first normal_num entries only, so the face normals appended behind them stay.
    if (d->normal_num > 0 && p.normal != nullptr)
        std::memcpy(p.normal, d->normal, sizeof(float[3]) * size_t(d->normal_num));
    p.normal_num = p.normal != nullptr ? (smooth ? nextNormal : int16_t(d->normal_num)) : 0;
    p.uv_num = int16_t(d->uv_num);
    if (d->uv_num > 0) std::memcpy(p.uv, d->uv, sizeof(float[2]) * size_t(d->uv_num));
    return 0;
}
