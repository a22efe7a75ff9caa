// The real disk under the settings store: reads that refuse anything but a
// regular file, writes flushed to the device and given the permissions of the
// file they replace, renames and swaps with the folder synced, symbolic links
// followed to their end, and the advisory locks (flock) of a file and of a
// folder.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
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

// Takes the advisory lock of the open file `fd`, waiting up to `waitMs` for
// another holder: 0 (the lock is had), or an errno (EWOULDBLOCK: still held
// elsewhere). `fd` is closed unless the lock is had.
int takeLock(int fd, int waitMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMs);
    int pauseMs = 1;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        const int err = errno;
        const Clock::time_point now = Clock::now();
        if (err != EWOULDBLOCK || now >= until) {
            ::close(fd);
            return err;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(pauseMs), until - now));
        pauseMs = std::min(pauseMs * 2, 16);
    }
}

// The mask of a new file's mode, read without changing it where the system
// tells it (umask itself sets the mask as it reads it).
mode_t currentUmask() {
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found) return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The folder holding `path`.
std::string diskFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

// A new name must survive a power cut too: the folder holding `path` is synced.
void syncFolderOf(const std::string& path) {
    const int dfd = ::open(diskFolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// Opens the lock file `path` without waiting (a named pipe in its place must
// not hold the start). A new one is made as a settings file is made, 0666 less
// the umask, and takes its folder's group, so every user who may write the
// folder may take it; one this user may not write is opened to read, which is
// all an advisory lock needs.
int openLockFile(const std::string& path) {
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666);
    if (fd >= 0) {
        // A folder's group that is none of this user's leaves the file in the one it was made with.
        struct stat folder, made;
        if (::stat(diskFolderOf(path).c_str(), &folder) == 0 && ::fstat(fd, &made) == 0 &&
            made.st_gid != folder.st_gid)
            (void)::fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);  // there already (or a link to make it through)
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags);
    // One of this user's that earlier versions made for its owner alone (0600)
    // is opened up to the mode and group a new one gets, so the other users of
    // the folder may take it too.
    struct stat sb;
    if (fd >= 0 && ::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_uid == ::geteuid()) {
        const mode_t want = 0666 & ~currentUmask();
        if ((sb.st_mode & want) != want) (void)::fchmod(fd, (sb.st_mode & 07777) | want);
        struct stat folder;
        if (::stat(diskFolderOf(path).c_str(), &folder) == 0 && sb.st_gid != folder.st_gid)
            (void)::fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
    }
    return fd;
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
        syncFolderOf(to);
        return 0;
    }

    int swap(const std::string& from, const std::string& to, bool* displaced) override {
        *displaced = false;
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
            *displaced = true;
        } else if (errno != ENOENT) {
            return errno == EINVAL || errno == ENOSYS ? ENOSYS : errno;  // EINVAL: the file system cannot
        } else if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
            return errno == EINVAL || errno == ENOSYS ? ENOSYS : errno;
        }
        syncFolderOf(to);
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
        // Refused unless it is a regular file.
        const int fd = openLockFile(path);
        if (fd < 0) return errno;
        struct stat sb;
        if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
            ::close(fd);
            return STORE_NOT_REGULAR;
        }
        const int err = takeLock(fd, waitMs);
        if (err == 0) *handle = fd;
        return err;
    }

    // The folder opened to read (which any user who may read it can), so the
    // lock on it is one every user's copies share.
    int lockFolder(const std::string& dir, int waitMs, int* handle) override {
        *handle = -1;
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        const int err = takeLock(fd, waitMs);
        if (err == 0) *handle = fd;
        return err;
    }

    int keepPermissions(const std::string& like, const std::string& path) override {
        struct stat sb;
        mode_t mode = 0666 & ~currentUmask();
        if (::stat(like.c_str(), &sb) == 0) {
            mode = sb.st_mode & 0777;
            // Owner and group as they were where this user may give them (one
            // who owns neither keeps the file's group where it is one of theirs).
            if ((sb.st_uid != ::geteuid() || sb.st_gid != ::getegid()) &&
                ::chown(path.c_str(), sb.st_uid, sb.st_gid) != 0)
                (void)::chown(path.c_str(), static_cast<uid_t>(-1), sb.st_gid);
        }
        return ::chmod(path.c_str(), mode) == 0 ? 0 : errno;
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

    bool lockShared(int handle) override {
        struct stat sb;
        return ::fstat(handle, &sb) == 0 && (sb.st_mode & (S_IRGRP | S_IROTH)) != 0;
    }

    std::string owner(const std::string& path) override {
        struct stat sb;
        if (::lstat(path.c_str(), &sb) != 0) return "";
        char buf[1024];
        struct passwd pw, *found = nullptr;
        if (::getpwuid_r(sb.st_uid, &pw, buf, sizeof buf, &found) == 0 && found) return found->pw_name;
        return "uid " + std::to_string(sb.st_uid);
    }
};

}  // namespace
}  // namespace store_detail

StoreFiles& storeSystemFiles() {
    static store_detail::SystemFiles sys;
    return sys;
}

}  // namespace plat
