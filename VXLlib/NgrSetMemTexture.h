// Textures compiled into the program: a texture section of the scene format held
// in memory, read through the memory stream.
#pragma once

#include <cstdint>

// The memory stream: reads a block of memory the caller keeps.
int NgrMemFSfopen(const void* data, int length);  // always 1
// The next byte as 0..255, or -1 when no bytes are left.
int NgrMemFSfgetc();
// Copies min(size x count, bytes left) bytes, partial items included, and
// returns the number of bytes copied (not items); -1 when no bytes are left.
int NgrMemFSfread(void* dst, int size, int count);
void NgrMemFSfclose();

// Creates the textures of the texture section(s) in the block; returns the
// number of the last texture created, or -1 (a bad block, a failed creation,
// or a block without textures).
int NgrSetMemTexture(const void* data, int length);
