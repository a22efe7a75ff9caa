// Files and paths. The game names its files Windows-style (".\BIN\P1SCN.BIN",
// "wave\se.arc"); here backslashes become slashes and every component is looked up
// case-insensitively, so such a name finds BIN/p1scn.bin on a case-sensitive disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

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

enum class ViewResult {
    Ok,
    Missing,     // no such file
    Unreadable,  // not a plain file, or reading failed
    TooLarge,    // more than the reader's limit (*fileBytes says how large)
};

// A file's bytes, read-only, for a reader that looks at them once. The file is
// mapped into memory where the system allows it (its pages are read when first
// touched, several at a time), else read whole. The bytes stay valid while the
// view lives; the file must not be cut short meanwhile.
class FileView {
public:
    FileView() = default;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    FileView(FileView&& o) noexcept { *this = std::move(o); }
    FileView& operator=(FileView&& o) noexcept;
    ~FileView() { close(); }

    const uint8_t* data() const { return data_; }  // never null
    size_t size() const { return size_; }

private:
    friend ViewResult viewHostFile(const char*, uint64_t, FileView*, uint64_t*);
    void close();
    const uint8_t* data_ = reinterpret_cast<const uint8_t*>("");
    size_t size_ = 0;
    size_t mapped_ = 0;               // bytes mapped (0: not a mapping)
    std::unique_ptr<uint8_t[]> read_;  // the bytes read, where mapping was refused
};

// Views the file at a host path (a game path: viewFile) of at most `maxBytes`
// bytes; *view is emptied first. `fileBytes`, when given, gets the file's size.
ViewResult viewHostFile(const char* hostPath, uint64_t maxBytes, FileView* view, uint64_t* fileBytes = nullptr);
ViewResult viewFile(const char* gamePath, uint64_t maxBytes, FileView* view, uint64_t* fileBytes = nullptr);

}  // namespace plat
