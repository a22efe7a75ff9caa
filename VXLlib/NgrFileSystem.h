// The scene stream: one byte stream over a file that can switch, between two
// records, into a decoded MR block and back. The scene and multi-texture
// readers see one continuous sequence of bytes. One stream for the program;
// a reader opens it, reads one file and closes it.
#pragma once

#include <cstddef>
#include <cstdint>

// Opens the file for binary reading, in file mode; 1, or 0 when it cannot be
// opened. Game paths (".\BIN\P1SCN.BIN") are mapped by plat::openFile.
int NgrFSfopen(const char* path);
// The next byte as 0..255, or -1 at the end of the file (file mode) or of the
// decoded block (block mode).
int NgrFSfgetc();
// Reads `count` items of `size` bytes; returns the number of whole items read.
// In block mode a partial item at the end of the block stays unread.
size_t NgrFSfread(void* buf, size_t size, size_t count);
// Decodes the next `packedSize` bytes of the file as an MR block and reads on
// in its decoded bytes. 1 on success; 0 when the block is unreadable (the
// stream then stays in file mode, after the bytes consumed).
int NgrFSSetMRCompress(uint32_t packedSize);
// Leaves block mode (freeing the block); reading goes on in the file right
// after the packed bytes. Does nothing in file mode.
void NgrFSResetMRCompress();
// Closes the file and frees a decoded block still held.
void NgrFSfclose();

// Bytes the stream can still deliver: the rest of the decoded block in block
// mode, the rest of the file in file mode (0 when nothing is open). Readers
// bound item sizes with it before allocating.
int64_t NgrFSBytesLeft();
// 1 while a decoded block is being read.
int NgrFSInBlock();
// The path given to the last successful NgrFSfopen ("" when none), for messages.
const char* NgrFSPath();
