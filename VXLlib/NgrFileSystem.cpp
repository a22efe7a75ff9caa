// The scene stream over a file, with its MR block mode.
#include "VXLlib/NgrFileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VXLlib/NgrMRDecode.h"
#include "platform/files.h"

namespace {

FILE* fp;
int compress_mode;          // 0 reading the file, 1 reading a decoded block
unsigned char* comp_data;   // the decoded block, owned by the stream
unsigned char* comp_ptr;    // read position in it
int32_t comp_length;        // bytes of the block not yet read
int comp_size;              // the block's decoded size
int64_t file_size;          // size of the open file, for NgrFSBytesLeft
std::string path_open;

void dropBlock() {
    NgrMRRelease(comp_data, comp_size);  // kept by the decoder for the next block
    comp_data = nullptr;
    comp_size = 0;
    comp_ptr = nullptr;
    comp_length = 0;
    compress_mode = 0;
}

}  // namespace

int NgrFSfopen(const char* path) {
    FILE* f = path ? plat::openFile(path, "rb") : nullptr;
    if (!f) return 0;
    if (fp) NgrFSfclose();
    fp = f;
    dropBlock();
    file_size = -1;
    if (std::fseek(fp, 0, SEEK_END) == 0) {
        long end = std::ftell(fp);
        if (end >= 0) file_size = end;
    }
    std::fseek(fp, 0, SEEK_SET);
    path_open = path;
    return 1;
}

int NgrFSfgetc() {
    if (compress_mode) {
        if (comp_length <= 0) return -1;
        --comp_length;
        return *comp_ptr++;
    }
    if (!fp) return -1;
    int c = std::fgetc(fp);
    return c == EOF ? -1 : c;
}

size_t NgrFSfread(void* buf, size_t size, size_t count) {
    if (compress_mode) {
        if (size == 0 || comp_length <= 0) return 0;
        if (size * count > size_t(comp_length)) count = size_t(comp_length) / size;
        size_t n = size * count;
        std::memcpy(buf, comp_ptr, n);
        comp_ptr += n;
        comp_length -= int32_t(n);
        return count;
    }
    if (!fp || size == 0 || count == 0) return 0;
    return std::fread(buf, size, count, fp);
}

int NgrFSSetMRCompress(uint32_t packedSize) {
    if (!fp) return 0;
    int len = 0;
    unsigned char* block = NgrMRDecode(fp, packedSize, &len);
    if (!block) return 0;
    // Blocks do not nest: a block opened inside another replaces it.
    dropBlock();
    comp_data = block;
    comp_size = len;
    comp_ptr = block;
    comp_length = len;
    compress_mode = 1;
    return 1;
}

void NgrFSResetMRCompress() {
    if (compress_mode) dropBlock();
}

void NgrFSfclose() {
    dropBlock();
    if (fp) std::fclose(fp);
    fp = nullptr;
    file_size = -1;
}

int64_t NgrFSBytesLeft() {
    if (compress_mode) return comp_length > 0 ? comp_length : 0;
    if (!fp) return 0;
    long pos = std::ftell(fp);
    if (file_size < 0 || pos < 0) return INT64_MAX;  // not seekable: unknown
    return file_size > pos ? file_size - pos : 0;
}

int NgrFSInBlock() { return compress_mode; }

const char* NgrFSPath() { return path_open.c_str(); }
