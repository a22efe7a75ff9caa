// Files and paths. The game names its files Windows-style (".\BIN\P1SCN.BIN",
// "wave\se.arc"); here backslashes become slashes and every component is looked up
// case-insensitively, so such a name finds BIN/p1scn.bin on a case-sensitive disk.
#pragma once

#include <cstddef>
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

// Host paths, taken as they stand (no lookup): the files a user names on the
// command line, the text model files, screenshots.
FILE* openHostFile(const char* hostPath, const char* mode);
// The absolute, normalised form of a host path, for messages ("" when the
// working folder cannot be read).
std::string absoluteHostPath(const std::string& hostPath);

// A new file in the machine's temporary folder holding `size` bytes, its name
// starting with `stem`: the file's path, or "" when it could not be made whole
// (nothing is left behind then). The caller removes it (removeHostFile).
std::string writeTempFile(const char* stem, const void* bytes, size_t size);
// Removes a host file; false when it could not be removed.
bool removeHostFile(const std::string& hostPath);

}  // namespace plat
