// The single-instance lock: a second holder is refused while the first lives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/instance.h"
#include "support/store_sandbox.h"

namespace instance_test {

namespace {

// Another copy of the game, seen from the lock file: a separate process that
// tries to take the lock. Returns 1 when it got it.
int otherCopyGetsLock(const std::string& path) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstanceTest : public ::testing::Test {
protected:
    kstest::TempDir tmp;
    void TearDown() override {
        plat::releaseSingleInstance();
        ::unsetenv("KS_INSTANCE_LOCK");
    }
};

TEST_F(InstanceTest, HolderKeepsOthersOutUntilItLetsGo) {
    std::string lock = tmp.file("ks.lock");
    ::setenv("KS_INSTANCE_LOCK", lock.c_str(), 1);
    ASSERT_TRUE(plat::acquireSingleInstance());
    EXPECT_TRUE(std::filesystem::exists(lock));
    EXPECT_TRUE(plat::acquireSingleInstance());  // asking again is harmless
    EXPECT_EQ(otherCopyGetsLock(lock), 0);
    plat::releaseSingleInstance();
    EXPECT_EQ(otherCopyGetsLock(lock), 1);
}

TEST_F(InstanceTest, SecondCopyIsRefused) {
    std::string lock = tmp.file("ks.lock");
    ::setenv("KS_INSTANCE_LOCK", lock.c_str(), 1);
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);  // the first copy
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(plat::acquireSingleInstance());
    ::close(fd);  // the first copy ends
    EXPECT_TRUE(plat::acquireSingleInstance());
}

TEST_F(InstanceTest, LockFileLivesInTheRuntimeFolder) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", tmp.path().c_str(), 1);
    ASSERT_TRUE(plat::acquireSingleInstance());
    EXPECT_EQ(otherCopyGetsLock(tmp.file("kirelan-surge-3030.lock")), 0);
    if (old) {
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace

}  // namespace instance_test
