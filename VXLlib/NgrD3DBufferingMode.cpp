/*
 * Records drawing work as a stream of dword records in one fixed block and later replays it in
 * order on the device. The _Buff functions append records that begin with the operation and the
 * total length; NgrD3DDrawBufferedPrimitive walks them by that length and then rewinds the block.
 * Consecutive primitive lists of one type can grow a single record. Texel copies and freed texture
 * sets belong to their record until it is replayed or discarded, while materials, fill
 * descriptions and output slots are held as bare addresses that must stay valid until the replay.
 */
#include "VXLlib/NgrD3DBufferingMode.h"

#include <cstring>
#include <unordered_map>


#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrDrawTriangle.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/memory.h"
#include "platform/plat.h"

// Null until NgrD3DInitBuffer runs; openRecord calls it on demand, so recording needs no set-up.
uint32_t* buffer_base = nullptr;
// The next free dword. Everything from buffer_base up to here is pending.
uint32_t* buffer_stack = nullptr;
// Operation of the latest record, dropped ones included, or -1 after a reset or a replay. Merging
// depends on it: a render state recorded between two lists keeps them in separate records, so the
// state applies to the second one only.
int32_t before_command = -1;
// Head of the draw record a following list may extend. Other records and the replay leave it as it
// is, so it means something only while before_command is the draw operation.
uint32_t* primitive_base = nullptr;
int32_t before_primitivetype = -1;
// The number the next recorded upload gets. It is counted while recording, so a caller has its
// texture number before the replay loads the texture.
int32_t texture_num = 0;
// Whether the replay has a scene open. Recording never changes it, and it carries over from one
// replay to the next.
int32_t BeginScene = 0;

namespace {

// Pointers are kept at their native size, as whole dwords.
constexpr uint32_t kPtrDwords = (sizeof(void*) + 3) / 4;
constexpr uint32_t kVertexDwords = sizeof(plat::TLVertex) / 4;

// Operation, length, primitive type, vertex type, vertex count and flags; the vertices follow
// directly.
constexpr uint32_t kPrimitiveHead = 6;
// The texel address sits at dword 9 in both upload records, which lets discardPending free either
// kind with the same code. With 8-byte pointers this record is 11 dwords long and the next one 15.
constexpr uint32_t kUploadDwords = 9 + kPtrDwords;                 // op 9
constexpr uint32_t kSystemUploadDwords = 9 + 3 * kPtrDwords;       // op 10
constexpr uint32_t kOverWriteDwords = 5 + 2 * kPtrDwords;          // op 3
constexpr uint32_t kFreeSetDwords = 3 + 2 * kPtrDwords;            // op 13

// Warned about a full block since the last replay.
bool overflowWarned = false;

// Texel blocks: each has a head with its size before the texels (16 bytes, so
// the texels keep malloc's alignment). Freed blocks of at least kMinKept bytes
// are kept, up to kKeptBytes in all, for the next request of the same size
// (where the heap does not keep freed blocks itself, plat::heapKeepsFreedBlocks):
// the textures a game loads are freed when their uploads are replayed, and the
// next game loads the same ones. A kept block is marked unaddressable in a
// sanitizer build until it is handed out again. Memory only: the bytes a block
// is handed out with are never read before they are written.
struct TexelBlockHead {
    // Size of the texels alone, without this head; it is also the key under which a freed block is
    // kept.
    size_t bytes;
    size_t unused;
};
static_assert(sizeof(TexelBlockHead) == 16);
// 16 KiB is, for example, a texture of 128 x 64 texels at two bytes each; smaller blocks go
// straight back to the heap.
constexpr size_t kMinKept = size_t{16} << 10;
constexpr size_t kKeptBytes = size_t{16} << 20;

// The byte total must equal the sum of the sizes in the map, heads not counted, so allocation and
// release change both together.
struct KeptTexelBlocks {
    std::unordered_multimap<size_t, TexelBlockHead*> blocks;  // by size
    size_t bytes = 0;
};
// Never destroyed, so a block freed at the program's exit is still kept.
KeptTexelBlocks& keptTexelBlocks() {
    static KeptTexelBlocks* const kept = new KeptTexelBlocks;
    return *kept;
}

// Copied bytewise because a pointer field may start at a dword that is not aligned for a pointer.
void putPtr(uint32_t* at, const void* ptr) {
    std::memcpy(at, &ptr, sizeof ptr);
}

template <typename T>
T* getPtr(const uint32_t* at) {
    void* ptr;
    std::memcpy(&ptr, at, sizeof ptr);
    return static_cast<T*>(ptr);
}

// Room left in dwords. The block must exist, since both pointers are null before that.
size_t freeDwords() {
    return NGR_BUFFER_DWORDS - static_cast<size_t>(buffer_stack - buffer_base);
}

// A record that does not fit into the block is dropped: nothing is written past
// the block, and the records made so far still replay in order. A dropped record
// also ends list merging, so nothing joins a primitive across the gap.
void dropRecord(uint32_t op) {
    // One message until the next replay or new block, however many records are dropped.
    if (!overflowWarned) {
        plat::debugf("command buffer full: records of this frame are dropped\n");
        overflowWarned = true;
    }
    before_command = static_cast<int32_t>(op);
    primitive_base = nullptr;
}

// Opens a record of `length` dwords for `op`, or returns null when it is dropped.
uint32_t* openRecord(uint32_t op, size_t length) {
    // The length counts the two head dwords as well. On return the rest of the record still holds
    // whatever the block held before, so the caller has to fill it before the replay.
    if (buffer_base == nullptr) NgrD3DInitBuffer();
    if (length > freeDwords()) {
        dropRecord(op);
        return nullptr;
    }
    uint32_t* rec = buffer_stack;
    rec[0] = op;
    rec[1] = static_cast<uint32_t>(length);
    buffer_stack += length;
    before_command = static_cast<int32_t>(op);
    return rec;
}

// Frees what pending records own (the texel copies of uploads), without replaying.
void discardPending() {
    if (buffer_base == nullptr) return;
    for (uint32_t* p = buffer_base; p < buffer_stack;) {
        const uint32_t len = p[1];
        // A length below 2 could not cover the head, and 0 would loop forever; one beyond the
        // pending part would read past it.
        if (len < 2 || len > static_cast<size_t>(buffer_stack - p)) break;
        if (p[0] == NGR_OP_LOADTEXTURE || p[0] == NGR_OP_LOADTEXTURETOSYSTEM)
            NgrTexelBlockFree(getPtr<uint16_t>(p + 9));
        if (p[0] == NGR_OP_FREEMULTITEXTURE) {  // the set's arrays belong to the record
            plat::SysTexId* surface = getPtr<plat::SysTexId>(p + 3);
            plat::SysTexId* texture = getPtr<plat::SysTexId>(p + 3 + kPtrDwords);
            // Both fields may point to the same array, which must be freed once only.
            if (surface != texture) NgruCfree(surface);
            NgruCfree(texture);
        }
        p += len;
    }
}

// The texels an upload of the caller's block reads: as many as the upload will
// read, no more than the caller has.
uint32_t uploadCount(int width, int height, const uint16_t* texels, size_t texelCount) {
    size_t want = 0;
    // Tested before the casts, as a negative size would turn into a huge unsigned one. A 64 x 64
    // upload wants 4096 texels; with only 1000 supplied the count is 1000, and with 5000 it stays
    // 4096.
    if (width > 0 && height > 0) want = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t n = texels != nullptr ? (texelCount < want ? texelCount : want) : 0;
    // The count has to fit the single dword the record keeps for it.
    if (n > 0xFFFFFFFFu) n = 0xFFFFFFFFu;
    return static_cast<uint32_t>(n);
}

// The texel copy of an upload: uploadCount texels, in a block of their own.
uint16_t* copyTexels(int width, int height, const uint16_t* texels, size_t texelCount, size_t* copied) {
    const uint32_t n = uploadCount(width, height, texels, texelCount);
    // A count of 0 still yields a block, so the record owns something it can free like any other.
    uint16_t* copy = static_cast<uint16_t*>(NgrTexelBlockAlloc(n * sizeof(uint16_t)));
    if (n > 0) std::memcpy(copy, texels, n * sizeof(uint16_t));
    *copied = n;
    return copy;
}

void fillUploadHead(uint32_t* rec, int width, int height, int format, int mipmapMode,
                    int smallLod, int largeLod, uint32_t count, const uint16_t* copy) {
    rec[2] = static_cast<uint32_t>(width);
    rec[3] = static_cast<uint32_t>(height);
    rec[4] = static_cast<uint32_t>(format);
    rec[5] = static_cast<uint32_t>(mipmapMode);
    rec[6] = static_cast<uint32_t>(smallLod);
    rec[7] = static_cast<uint32_t>(largeLod);
    rec[8] = count;
    putPtr(rec + 9, copy);
}

void openSceneIfClosed(plat::Device3D* dev) {
    // Makes opening idempotent: a begin record after an upload has already opened the scene does
    // nothing more.
    if (BeginScene) return;
    if (dev != nullptr) dev->beginScene();
    BeginScene = 1;
}

}  // namespace

// Returns the address just behind the head, so the block must go back through NgrTexelBlockFree
// and never straight to the heap. Only an exact size match reuses a kept block; a kept 32 KiB
// block does not serve a request for 20 KiB.
void* NgrTexelBlockAlloc(size_t bytes) {
    KeptTexelBlocks& kept = keptTexelBlocks();
    TexelBlockHead* head = nullptr;
    if (auto it = kept.blocks.find(bytes); it != kept.blocks.end()) {
        head = it->second;
        kept.blocks.erase(it);
        kept.bytes -= bytes;
        // The block has to be addressable again before the caller writes texels into it.
        NgruCmarkKept(head + 1, bytes, false);
    } else {
        head = static_cast<TexelBlockHead*>(NgruCmalloc(sizeof(TexelBlockHead) + bytes));
        head->bytes = bytes;
    }
    return head + 1;
}

// Accepts null. Other pointers must come from NgrTexelBlockAlloc, because the size is read from
// the head in front of them.
void NgrTexelBlockFree(void* block) {
    if (block == nullptr) return;
    TexelBlockHead* head = static_cast<TexelBlockHead*>(block) - 1;
    KeptTexelBlocks& kept = keptTexelBlocks();
    const size_t bytes = head->bytes;
    // The total is tested with this block included: eight blocks of 2 MiB fill the 16 MiB exactly,
    // and a ninth goes back to the heap.
    if (bytes < kMinKept || kept.bytes + bytes > kKeptBytes || plat::heapKeepsFreedBlocks()) {
        NgruCfree(head);
        return;
    }
    // Only the texels are marked, as the head must stay readable for the next reuse.
    NgruCmarkKept(block, bytes, true);
    kept.bytes += bytes;
    kept.blocks.emplace(bytes, head);
}

// An existing block is released first, along with what its pending records own. The texture
// numbering and the scene flag are left alone, as they follow the device's textures and scene and
// not the block.
uint32_t* NgrD3DInitBuffer() {
    if (buffer_base != nullptr) NgrD3DFreeBuffer();
    buffer_base = static_cast<uint32_t*>(NgruCmalloc(NGR_BUFFER_BYTES));
    buffer_stack = buffer_base;
    before_command = -1;
    primitive_base = nullptr;
    before_primitivetype = -1;
    overflowWarned = false;
    return buffer_base;
}

void NgrD3DFreeBuffer() {
    // Has to come before the block is freed, since the addresses of the owned texels are stored in
    // it.
    discardPending();
    NgruCfree(buffer_base);
    buffer_base = nullptr;
    buffer_stack = nullptr;
    before_command = -1;
    primitive_base = nullptr;
    before_primitivetype = -1;
}

// The vertices are copied, so the caller may reuse its array at once. Null vertices record an
// empty primitive, and the result is 0 even when the record was dropped.
int NgrD3DDrawPrimitive_Buff(uint32_t primitiveType, uint32_t vertexType,
                             const plat::TLVertex* vertices, uint32_t count, uint32_t flags) {
    if (vertices == nullptr) count = 0;
    const size_t vertexDwords = static_cast<size_t>(count) * kVertexDwords;

    // Point, line and triangle lists join a list of the same type recorded just
    // before them; strips and fans always stand alone. The merged record keeps its
    // first vertex type and flags.
    if (before_command == NGR_OP_DRAWPRIMITIVE && primitive_base != nullptr &&
        before_primitivetype <= static_cast<int32_t>(plat::PT_TRIANGLELIST) &&
        before_primitivetype == static_cast<int32_t>(primitiveType)) {
        if (vertexDwords <= freeDwords()) {
            if (count > 0) std::memcpy(buffer_stack, vertices, vertexDwords * 4);
            buffer_stack += vertexDwords;
            // Length and count must grow together: the replay steps by the first and draws by the
            // second. With 8-dword vertices, a triangle record of 30 dwords and 3 vertices becomes
            // 54 dwords and 6 vertices.
            primitive_base[1] += static_cast<uint32_t>(vertexDwords);
            primitive_base[4] += count;
            return 0;
        }
        dropRecord(NGR_OP_DRAWPRIMITIVE);
        return 0;
    }

    uint32_t* rec = openRecord(NGR_OP_DRAWPRIMITIVE, kPrimitiveHead + vertexDwords);
    if (rec == nullptr) return 0;
    rec[2] = primitiveType;
    rec[3] = vertexType;
    rec[4] = count;
    rec[5] = flags;
    if (count > 0) std::memcpy(rec + kPrimitiveHead, vertices, vertexDwords * 4);
    primitive_base = rec;
    before_primitivetype = static_cast<int32_t>(primitiveType);
    return 0;
}

// Reserves room for one triangle inside the block, which saves a copy. The caller must fill all
// three vertices before the replay, because they are already counted in the record. The address is
// good until the block is rewound or freed, and null means the triangle was dropped.
plat::TLVertex* NgrD3DTriangle_Buff() {
    constexpr size_t kTriangleDwords = 3 * kVertexDwords;
    if (before_command == NGR_OP_DRAWPRIMITIVE && primitive_base != nullptr &&
        before_primitivetype == static_cast<int32_t>(plat::PT_TRIANGLELIST)) {
        if (kTriangleDwords > freeDwords()) {
            dropRecord(NGR_OP_DRAWPRIMITIVE);
            return nullptr;
        }
        auto* room = reinterpret_cast<plat::TLVertex*>(buffer_stack);
        buffer_stack += kTriangleDwords;
        primitive_base[1] += static_cast<uint32_t>(kTriangleDwords);
        primitive_base[4] += 3;
        return room;
    }
    uint32_t* rec = openRecord(NGR_OP_DRAWPRIMITIVE, kPrimitiveHead + kTriangleDwords);
    if (rec == nullptr) return nullptr;
    rec[2] = plat::PT_TRIANGLELIST;
    rec[3] = plat::VT_TLVERTEX;
    rec[4] = 3;
    rec[5] = 0;
    primitive_base = rec;
    before_primitivetype = static_cast<int32_t>(plat::PT_TRIANGLELIST);
    return reinterpret_cast<plat::TLVertex*>(rec + kPrimitiveHead);
}

int NgrD3DSetRenderState_Buff(uint32_t state, uint32_t value) {
    if (uint32_t* rec = openRecord(NGR_OP_RENDERSTATE, 4)) {
        rec[2] = state;
        rec[3] = value;
    }
    return 0;
}

// Stores the addresses of the set's arrays, not their contents, so the arrays must live until the
// replay. Freeing the set through NgrFreeMulti3dfTexture_Buff keeps this order, as that record
// comes later in the stream. Returns 0 when dropped.
int NgrOverWriteMultiTexture_Buff(int target, const TEXTURE_ANIM_INFO* set, int frame) {
    uint32_t* rec = openRecord(NGR_OP_OVERWRITEMULTITEXTURE, kOverWriteDwords);
    if (rec == nullptr) return 0;
    rec[2] = static_cast<uint32_t>(target);
    rec[3] = static_cast<uint32_t>(set != nullptr ? set->count : 0);
    putPtr(rec + 4, set != nullptr ? set->surface : nullptr);
    putPtr(rec + 4 + kPtrDwords, set != nullptr ? set->texture : nullptr);
    rec[4 + 2 * kPtrDwords] = static_cast<uint32_t>(frame);
    return 1;
}

// The rectangles are copied behind the four head dwords; null rectangles record a count of 0.
int NgrD3DViewPortClear_Buff(uint32_t count, const plat::ClearRect* rects, uint32_t flags) {
    if (rects == nullptr) count = 0;
    const size_t rectDwords = static_cast<size_t>(count) * (sizeof(plat::ClearRect) / 4);
    if (uint32_t* rec = openRecord(NGR_OP_VIEWPORTCLEAR, 4 + rectDwords)) {
        rec[2] = count;
        rec[3] = flags;
        if (count > 0) std::memcpy(rec + 4, rects, rectDwords * 4);
    }
    return 0;
}

// Only the address is kept. The colour is read at replay, so a change made to the material before
// then shows in this clear colour too.
int NgrD3DBackBufferSetMaterial_Buff(const NGR_MATERIAL* material) {
    if (uint32_t* rec = openRecord(NGR_OP_SETMATERIAL, 2 + kPtrDwords)) putPtr(rec + 2, material);
    return 0;
}

int NgrD3DBeginScene_Buff() {
    openRecord(NGR_OP_BEGINSCENE, 2);
    return 0;
}

int NgrD3DEndScene_Buff() {
    openRecord(NGR_OP_ENDSCENE, 2);
    return 0;
}

void NgrSwapBuffers_Buff(int wait) {
    if (uint32_t* rec = openRecord(NGR_OP_SWAPBUFFERS, 3)) rec[2] = static_cast<uint32_t>(wait);
}

// Takes over the texels in every case: the record frees them after the upload, and a dropped
// record frees them here. They must come from NgrTexelBlockAlloc.
int NgrD3DLoadTextureSurfOwned_Buff(int width, int height, int format, int mipmapMode, int smallLod,
                                    int largeLod, uint16_t* texels, size_t texelCount) {
    uint32_t* rec = openRecord(NGR_OP_LOADTEXTURE, kUploadDwords);
    if (rec == nullptr) {  // no number is handed out for a dropped upload
        NgrTexelBlockFree(texels);
        return -1;
    }
    fillUploadHead(rec, width, height, format, mipmapMode, smallLod, largeLod,
                   uploadCount(width, height, texels, texelCount), texels);
    // Every kept upload takes the next number, so uploads must be replayed in the order they were
    // recorded for the numbers to match the table.
    return texture_num++;
}

int NgrD3DLoadTextureSurf_Buff(int width, int height, int format, int mipmapMode, int smallLod,
                               int largeLod, const uint16_t* texels, size_t texelCount) {
    size_t copied;
    uint16_t* copy = copyTexels(width, height, texels, texelCount, &copied);
    return NgrD3DLoadTextureSurfOwned_Buff(width, height, format, mipmapMode, smallLod, largeLod, copy, copied);
}

// Hands out no texture number; the two output addresses are passed on at replay, so they must
// still be valid then and hold no result before it. The texels are taken over even when 0 is
// returned.
int NgrD3DLoadTextureSurfToSystemOwned_Buff(int width, int height, int format, int mipmapMode,
                                            int smallLod, int largeLod, uint16_t* texels,
                                            size_t texelCount, plat::SysTexId* surfaceOut,
                                            plat::SysTexId* textureOut) {
    uint32_t* rec = openRecord(NGR_OP_LOADTEXTURETOSYSTEM, kSystemUploadDwords);
    if (rec == nullptr) {
        NgrTexelBlockFree(texels);
        return 0;
    }
    fillUploadHead(rec, width, height, format, mipmapMode, smallLod, largeLod,
                   uploadCount(width, height, texels, texelCount), texels);
    putPtr(rec + 9 + kPtrDwords, surfaceOut);
    putPtr(rec + 9 + 2 * kPtrDwords, textureOut);
    return 1;
}

int NgrD3DLoadTextureSurfToSystem_Buff(int width, int height, int format, int mipmapMode,
                                       int smallLod, int largeLod, const uint16_t* texels,
                                       size_t texelCount, plat::SysTexId* surfaceOut,
                                       plat::SysTexId* textureOut) {
    size_t copied;
    uint16_t* copy = copyTexels(width, height, texels, texelCount, &copied);
    return NgrD3DLoadTextureSurfToSystemOwned_Buff(width, height, format, mipmapMode, smallLod, largeLod, copy,
                                                   copied, surfaceOut, textureOut);
}

// Leaves texture_num as it is, so a released number is not handed out again until all textures are
// released.
void NgrD3DReleaseTexture_Buff(int textureNumber) {
    if (uint32_t* rec = openRecord(NGR_OP_RELEASETEXTURE, 3))
        rec[2] = static_cast<uint32_t>(textureNumber);
}

void NgrD3DReleaseAllTextures_Buff() {
    // Numbers start again at 0, as the replayed release sets the table's count to
    // 0 at the same point of the stream.
    if (openRecord(NGR_OP_RELEASEALLTEXTURES, 2) != nullptr) texture_num = 0;
}

int NgrFreeMulti3dfTexture_Buff(TEXTURE_ANIM_INFO* set) {
    if (set == nullptr) return 1;
    uint32_t* rec = openRecord(NGR_OP_FREEMULTITEXTURE, kFreeSetDwords);
    if (rec == nullptr) return 0;  // the set stays with the caller
    rec[2] = static_cast<uint32_t>(set->count);
    putPtr(rec + 3, set->surface);
    putPtr(rec + 3 + kPtrDwords, set->texture);
    // The arrays now belong to the record; the caller's record is free at once.
    set->count = 0;
    // Clearing the caller's pointers stops a second free of arrays that the record now owns.
    set->surface = nullptr;
    set->texture = nullptr;
    return 1;
}

// The fill description is read at replay, so it must outlive the record.
void NgrD3DZBufferClear(const NGR_BLTFX* fx) {
    if (uint32_t* rec = openRecord(NGR_OP_ZBUFFERCLEAR, 2 + kPtrDwords)) putPtr(rec + 2, fx);
}

// Runs the pending records in order and empties the block. Without a device the drawing calls are
// skipped, but the texture operations still run and the texel copies are still freed. An absent
// block is simply an empty stream, and the result is 1 in each case.
int NgrD3DDrawBufferedPrimitive() {
    plat::Device3D* dev = _ngr_d3dDevice;
    uint32_t* const end = buffer_stack;
    for (uint32_t* p = buffer_base; p != nullptr && p < end;) {
        const uint32_t op = p[0];
        const uint32_t len = p[1];
        // The same length check as in discardPending: a broken length ends the replay instead of
        // running past the pending records.
        if (len < 2 || len > static_cast<size_t>(end - p)) break;
        switch (op) {
        case NGR_OP_DRAWPRIMITIVE:
            // The recorded vertex type and flags are not passed on; type, vertices and count are
            // all the device gets.
            if (dev != nullptr)
                dev->drawPrimitive(p[2], reinterpret_cast<const plat::TLVertex*>(p + kPrimitiveHead),
                                   p[4]);
            break;
        case NGR_OP_RENDERSTATE:
            if (dev != nullptr) dev->setRenderState(p[2], p[3]);
            break;
        case NGR_OP_OVERWRITEMULTITEXTURE: {
            TEXTURE_ANIM_INFO set;
            set.count = static_cast<int32_t>(p[3]);
            set.surface = getPtr<plat::SysTexId>(p + 4);
            set.texture = getPtr<plat::SysTexId>(p + 4 + kPtrDwords);
            NgrD3DOverWriteMultiTexture(static_cast<int>(p[2]), &set,
                                        static_cast<int>(p[4 + 2 * kPtrDwords]));
            break;
        }
        case NGR_OP_VIEWPORTCLEAR:
            if (dev != nullptr)
                dev->clear(reinterpret_cast<const plat::ClearRect*>(p + 4), p[2], p[3]);
            break;
        case NGR_OP_SETMATERIAL: {
            const NGR_MATERIAL* m = getPtr<const NGR_MATERIAL>(p + 2);
            if (dev != nullptr && m != nullptr)
                dev->setClearColor(m->diffuse[0], m->diffuse[1], m->diffuse[2]);
            break;
        }
        case NGR_OP_BEGINSCENE:
            openSceneIfClosed(dev);
            break;
        case NGR_OP_ENDSCENE:
            // An end without an open scene is ignored, so the device sees balanced begin and end
            // calls.
            if (BeginScene) {
                if (dev != nullptr) dev->endScene();
                BeginScene = 0;
            }
            break;
        case NGR_OP_SWAPBUFFERS:
            NgrD3DSwapBuffers(static_cast<int>(p[2]));
            break;
        case NGR_OP_LOADTEXTURE: {
            uint16_t* copy = getPtr<uint16_t>(p + 9);
            // Uploads run inside a scene and open one if the stream has not done so yet.
            openSceneIfClosed(dev);
            NgrD3DLoadTextureSurf(static_cast<int>(p[2]), static_cast<int>(p[3]),
                                  static_cast<int>(p[4]), static_cast<int>(p[5]),
                                  static_cast<int>(p[6]), static_cast<int>(p[7]), copy, p[8]);
            // The record's ownership ends here. The rewind after the loop keeps discardPending
            // from finding this block again.
            NgrTexelBlockFree(copy);
            break;
        }
        case NGR_OP_LOADTEXTURETOSYSTEM: {
            uint16_t* copy = getPtr<uint16_t>(p + 9);
            NgrD3DLoadTextureSurfToSystem(
                static_cast<int>(p[2]), static_cast<int>(p[3]), static_cast<int>(p[4]),
                static_cast<int>(p[5]), static_cast<int>(p[6]), static_cast<int>(p[7]), copy, p[8],
                getPtr<plat::SysTexId>(p + 9 + kPtrDwords),
                getPtr<plat::SysTexId>(p + 9 + 2 * kPtrDwords));
            NgrTexelBlockFree(copy);
            break;
        }
        case NGR_OP_RELEASETEXTURE:
            NgrD3DReleaseTexture(static_cast<int>(p[2]));
            break;
        case NGR_OP_RELEASEALLTEXTURES:
            NgrD3DReleaseAllTextures();
            break;
        case NGR_OP_FREEMULTITEXTURE: {
            TEXTURE_ANIM_INFO set;
            set.count = static_cast<int32_t>(p[2]);
            set.surface = getPtr<plat::SysTexId>(p + 3);
            set.texture = getPtr<plat::SysTexId>(p + 3 + kPtrDwords);
            NgrD3DFreeMulti3dfTexture(&set);
            break;
        }
        case NGR_OP_ZBUFFERCLEAR: {
            const NGR_BLTFX* fx = getPtr<const NGR_BLTFX>(p + 2);
            // The low 16 bits map to a depth from 0 to 1: 0xFFFF gives 1.0 and 0x8000 about 0.5.
            if (dev != nullptr && fx != nullptr)
                dev->depthFill(static_cast<float>(fx->fillDepth & 0xFFFFu) / 65535.0f);
            break;
        }
        default:
            break;  // unknown operations are skipped by their length
        }
        p += len;
    }
    // The old dwords stay in the block and are overwritten by the next records. Resetting
    // before_command makes the next list open a record of its own instead of extending one already
    // replayed.
    buffer_stack = buffer_base;
    before_command = -1;
    overflowWarned = false;
    return 1;
}

namespace {

// Picks three corners by index from the caller's arrays. Texture coordinates are passed on only if
// the caller gave some and a texture is selected at this moment; otherwise the triangle is drawn
// without them.
int drawCorners(const float (*points)[3], const float* plane, const uint8_t (*colours)[4],
                const float (*uvs)[2], int a, int b, int c) {
    const float* vertices[3] = {points[a], points[b], points[c]};
    const uint8_t* cols[3] = {colours[a], colours[b], colours[c]};
    const bool textured = uvs != nullptr && NgrGetTextureID() != -1;
    const float* coords[3] = {nullptr, nullptr, nullptr};
    if (textured) {
        coords[0] = uvs[a];
        coords[1] = uvs[b];
        coords[2] = uvs[c];
    }
    return NgrDrawTriangleN(0, vertices, plane, cols, textured ? coords : nullptr, nullptr);
}

}  // namespace

// Splits the four corners along the diagonal from 0 to 2, so they must be given in order around
// the outline. Only the second triangle's result is returned.
int NgruDraw3DRectangle(const float (*points)[3], const float* plane, const uint8_t (*colours)[4],
                        const float (*uvs)[2]) {
    drawCorners(points, plane, colours, uvs, 0, 1, 2);
    return drawCorners(points, plane, colours, uvs, 0, 3, 2);
}

// Uses the first three entries of each array, with the same texture rule as the rectangle.
int NgruDraw3DTriangle(const float (*points)[3], const float* plane, const uint8_t (*colours)[4],
                       const float (*uvs)[2]) {
    return drawCorners(points, plane, colours, uvs, 0, 1, 2);
}
