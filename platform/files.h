// Files and paths. The game names its files Windows-style (".\BIN\P1SCN.BIN",
// "wave\se.arc"); here backslashes become slashes and every component is looked up
// case-insensitively, so such a name finds BIN/p1scn.bin on a case-sensitive disk.
#pragma once

#include <cstdio>
#include <string>

namespace plat {

// Maps a game path to a host path. Relative paths are taken from the data folder
// (plat::dataDir()) unless they exist relative to the working directory. Each
// existing component is matched case-insensitively; components that do not exist
// are kept as written (so the result can be used to create a file).
std::string resolvePath(const char* gamePath);

// fopen on the resolved path.
FILE* openFile(const char* gamePath, const char* mode);

bool fileExists(const char* gamePath);
bool dirExists(const char* gamePath);

}  // namespace plat
