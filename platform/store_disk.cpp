// The real disk under the settings store: reads that refuse anything but a
// regular file, writes flushed to the device, renames with the folder synced,
// symbolic links followed to their end, and the advisory lock (flock).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "platform/store_detail.h"

namespace plat {

namespace store_detail {
namespace {

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

class SystemFiles final : public StoreFiles {
public:
    int read(const std::string& path, size_t limit, std::string* text) override {
        text->clear();
        // Opened without waiting, so a named pipe in the file's place cannot hold
        // the start; anything but a regular file is refused before a byte is read.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return errno;
        struct stat sb;
        const int statErr = ::fstat(fd, &sb) == 0 ? 0 : errno;
        if (statErr || !S_ISREG(sb.st_mode)) {
            const int err = statErr ? statErr : S_ISDIR(sb.st_mode) ? EISDIR : STORE_NOT_REGULAR;
            ::close(fd);
            return err;
        }
        char buf[8192];
        int err = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            if (n == 0) break;
            text->append(buf, static_cast<size_t>(n));
            if (text->size() > limit) break;
        }
        ::close(fd);
        return err;
    }

    int makeDirs(const std::string& dir) override {
        std::string cur;
        size_t pos = 0;
        while (pos <= dir.size()) {
            size_t next = dir.find('/', pos);
            if (next == std::string::npos) next = dir.size();
            cur = dir.substr(0, next);
            pos = next + 1;
            if (cur.empty() || cur == "." || cur == "..") continue;
            if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        }
        struct stat sb;
        if (::stat(dir.c_str(), &sb) != 0) return errno;
        return S_ISDIR(sb.st_mode) ? 0 : ENOTDIR;
    }

    int writeFile(const std::string& path, const std::string& text) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        if (!writeAll(fd, text) || ::fsync(fd) != 0) {
            int err = errno;
            ::close(fd);
            return err;
        }
        return ::close(fd) == 0 ? 0 : errno;
    }

    int rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) return errno;
        // The new name must survive a power cut too: sync the folder.
        const size_t slash = to.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string(".") : to.substr(0, slash ? slash : 1);
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return 0;
    }

    int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

    bool exists(const std::string& path) override {
        struct stat sb;
        return ::stat(path.c_str(), &sb) == 0;
    }

    int list(const std::string& dir, std::vector<std::string>* names) override {
        names->clear();
        DIR* d = ::opendir(dir.c_str());
        if (!d) return errno;
        while (const struct dirent* e = ::readdir(d)) names->emplace_back(e->d_name);
        ::closedir(d);
        return 0;
    }

    int lock(const std::string& path, int waitMs, int* handle) override {
        *handle = -1;
        // Opened without waiting (a named pipe in its place must not hold the
        // start), and refused unless it is a regular file.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
        if (fd < 0) return errno;
        struct stat sb;
        if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
            ::close(fd);
            return STORE_NOT_REGULAR;
        }
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMs);
        int pauseMs = 1;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                *handle = fd;
                return 0;
            }
            if (errno == EINTR) continue;
            const int err = errno;
            const Clock::time_point now = Clock::now();
            if (err != EWOULDBLOCK || now >= until) {
                ::close(fd);
                return err;
            }
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(pauseMs), until - now));
            pauseMs = std::min(pauseMs * 2, 16);
        }
    }

    std::string resolve(const std::string& path) override {
        std::string p = path;
        for (int hop = 0; hop < 40; ++hop) {
            struct stat sb;
            if (::lstat(p.c_str(), &sb) != 0 || !S_ISLNK(sb.st_mode)) return p;
            char target[PATH_MAX];
            const ssize_t n = ::readlink(p.c_str(), target, sizeof target - 1);
            if (n <= 0) return p;
            std::string next(target, static_cast<size_t>(n));
            if (next[0] != '/') {
                const size_t slash = p.rfind('/');
                if (slash != std::string::npos) next = p.substr(0, slash + 1) + next;
            }
            p = next;
        }
        return path;  // a loop of links: the link itself is replaced
    }

    void unlock(int handle) override {
        if (handle >= 0) ::close(handle);  // closing lets the lock go
    }
};

}  // namespace
}  // namespace store_detail

StoreFiles& storeSystemFiles() {
    static store_detail::SystemFiles sys;
    return sys;
}

}  // namespace plat
