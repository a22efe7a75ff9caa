// Files and paths: game-style names (".\BIN\P1SCN.BIN", "wave\se.arc") to host
// paths on a case-sensitive disk.
//
// Resolution rules:
// - backslashes become slashes; "." components (the ".\" prefix) are dropped;
// - each component that exists is matched case-insensitively (ASCII); an exact
//   match wins, otherwise the first match in byte order, so the result does not
//   depend on the order the directory lists its entries;
// - components that do not exist are kept as written (the result can be created);
// - a relative path is taken from the working directory when it exists there
//   (or, for a file about to be created, when its folder exists there and not in
//   the data folder), otherwise from the data folder plat::dataDir().
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/plat.h"

namespace plat {

namespace {

std::vector<std::string> splitComponents(const std::string& path) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : path) {
        if (ch == '/') {
            if (!cur.empty() && cur != ".") out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(ch);
        }
    }
    if (!cur.empty() && cur != ".") out.push_back(cur);
    return out;
}

std::string joinPath(const std::string& base, const std::string& name) {
    if (base.empty() || base == ".") return name;
    if (base.back() == '/') return base + name;
    return base + "/" + name;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The name of `comp` as it is on disk inside `dir`, or false when there is none.
bool matchComponent(const std::string& dir, const std::string& comp, std::string* found) {
    if (comp == "..") {
        *found = comp;
        return exists(joinPath(dir, comp));
    }
    if (exists(joinPath(dir, comp))) {
        *found = comp;
        return true;
    }
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    std::string best;
    while (struct dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, comp.c_str()) != 0) continue;
        if (!any || best.compare(e->d_name) > 0) best = e->d_name;
        any = true;
    }
    ::closedir(d);
    if (any) *found = best;
    return any;
}

// Walks the components from `base`; returns how many leading ones exist.
size_t resolveUnder(const std::string& base, const std::vector<std::string>& comps, std::string* out) {
    std::string cur = base;
    size_t matched = 0;
    bool missing = false;
    for (const std::string& c : comps) {
        std::string name = c;
        if (!missing && matchComponent(cur, c, &name)) {
            ++matched;
        } else {
            missing = true;
            name = c;
        }
        cur = joinPath(cur, name);
    }
    *out = cur;
    return matched;
}

}  // namespace

std::string resolvePath(const char* gamePath) {
    if (!gamePath || !*gamePath) return std::string();
    std::string path(gamePath);
    for (char& ch : path) {
        if (ch == '\\') ch = '/';
    }
    std::vector<std::string> comps = splitComponents(path);
    std::string out;
    if (path[0] == '/') {
        resolveUnder("/", comps, &out);
        return out;
    }
    if (comps.empty()) return ".";

    std::string fromCwd, fromData;
    size_t inCwd = resolveUnder(".", comps, &fromCwd);
    if (inCwd == comps.size()) return fromCwd;
    const std::string& data = dataDir();
    if (data.empty() || data == ".") return fromCwd;
    size_t inData = resolveUnder(data, comps, &fromData);
    if (inData == comps.size()) return fromData;
    // Neither holds the whole path: the one that holds more of it decides (a
    // new file's folder; a path that names the data folder from the working
    // one), the data folder where they hold as much.
    return inCwd > inData ? fromCwd : fromData;
}

FILE* openFile(const char* gamePath, const char* mode) {
    std::string host = resolvePath(gamePath);
    if (host.empty() || !mode) return nullptr;
    return std::fopen(host.c_str(), mode);
}

bool fileExists(const char* gamePath) {
    std::string host = resolvePath(gamePath);
    struct stat st;
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dirExists(const char* gamePath) {
    std::string host = resolvePath(gamePath);
    struct stat st;
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FILE* openHostFile(const char* hostPath, const char* mode) {
    if (hostPath == nullptr || mode == nullptr) return nullptr;
    return std::fopen(hostPath, mode);
}

std::string absoluteHostPath(const std::string& hostPath) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(hostPath, ec);
    return ec ? std::string() : p.lexically_normal().string();
}

std::string writeTempFile(const char* stem, const void* bytes, size_t size) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec || stem == nullptr || (bytes == nullptr && size > 0)) return std::string();
    std::string name = (dir / (std::string(stem) + "XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return std::string();
    const char* at = static_cast<const char*>(bytes);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, at + done, size - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    const bool closed = ::close(fd) == 0;
    if (done == size && closed) return name;
    ::unlink(name.c_str());
    return std::string();
}

bool removeHostFile(const std::string& hostPath) {
    return !hostPath.empty() && ::unlink(hostPath.c_str()) == 0;
}

FileView& FileView::operator=(FileView&& o) noexcept {
    if (this != &o) {
        close();
        data_ = o.data_;
        size_ = o.size_;
        mapped_ = o.mapped_;
        read_ = std::move(o.read_);
        o.data_ = reinterpret_cast<const uint8_t*>("");
        o.size_ = o.mapped_ = 0;
    }
    return *this;
}

void FileView::close() {
    if (mapped_ != 0) ::munmap(const_cast<uint8_t*>(data_), mapped_);
    read_.reset();
    data_ = reinterpret_cast<const uint8_t*>("");
    size_ = mapped_ = 0;
}

ViewResult viewHostFile(const char* hostPath, uint64_t maxBytes, FileView* view, uint64_t* fileBytes) {
    if (view == nullptr) return ViewResult::Unreadable;
    view->close();
    if (fileBytes != nullptr) *fileBytes = 0;
    if (hostPath == nullptr) return ViewResult::Missing;
    const int fd = ::open(hostPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ViewResult::Missing : ViewResult::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return ViewResult::Unreadable;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (fileBytes != nullptr) *fileBytes = size;
    if (size > maxBytes || size > SIZE_MAX / 2) {
        ::close(fd);
        return ViewResult::TooLarge;
    }
    if (size == 0) {
        ::close(fd);
        return ViewResult::Ok;
    }
    void* at = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (at != MAP_FAILED) {
        ::close(fd);
        view->data_ = static_cast<const uint8_t*>(at);
        view->size_ = view->mapped_ = static_cast<size_t>(size);
        return ViewResult::Ok;
    }
    // No mapping: read it, keeping what was read before a short read.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    size_t got = 0;
    while (bytes && got < size) {
        const ssize_t n = ::read(fd, bytes.get() + got, static_cast<size_t>(size) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return ViewResult::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!bytes) return ViewResult::Unreadable;
    view->data_ = bytes.get();
    view->size_ = got;
    view->read_ = std::move(bytes);
    return ViewResult::Ok;
}

ViewResult viewFile(const char* gamePath, uint64_t maxBytes, FileView* view, uint64_t* fileBytes) {
    if (gamePath == nullptr) return viewHostFile(nullptr, maxBytes, view, fileBytes);
    return viewHostFile(resolvePath(gamePath).c_str(), maxBytes, view, fileBytes);
}

}  // namespace plat
