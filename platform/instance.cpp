// Single-instance lock. The lock is an flock on a file in the runtime directory;
// the kernel drops it when the process ends however it ends, so a crashed game
// never blocks the next start.
#include "platform/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/plat.h"

namespace plat {

namespace {

int g_lockFd = -1;

std::string lockPath() {
    if (const char* p = std::getenv("KS_INSTANCE_LOCK"); p && *p) return p;
    return runtimeLockFile("kirelan-surge-3030");
}

}  // namespace

std::string runtimeLockFile(const std::string& stem) {
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r) return std::string(r) + "/" + stem + ".lock";
    const char* t = std::getenv("TMPDIR");
    const std::string dir = t && *t ? t : "/tmp";
    // The temp folder is shared between users: one lock per user.
    return dir + "/" + stem + "-" + std::to_string(static_cast<unsigned long>(::getuid())) + ".lock";
}

bool acquireSingleInstance() {
    if (g_lockFd >= 0) return true;
    std::string path = lockPath();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Without a lock file the game still runs; only the second-copy test is lost.
        debugf("single instance: cannot open the lock file %s (%s); not checking for another copy\n",
               path.c_str(), std::strerror(errno));
        return true;
    }
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return false;
        debugf("single instance: cannot lock %s (%s); not checking for another copy\n", path.c_str(),
               std::strerror(err));
        return true;
    }
    g_lockFd = fd;
    return true;
}

void releaseSingleInstance() {
    if (g_lockFd < 0) return;
    ::flock(g_lockFd, LOCK_UN);
    ::close(g_lockFd);
    g_lockFd = -1;
}

}  // namespace plat
